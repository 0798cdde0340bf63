// Whole runs of inputs with the mistakes newcomers make, each refused with an error whose
// words name its cause (the line, the value, the section) in the report and in the runtime
// file, which the host shows; never a run that reads a value other than the one written.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using Changes = std::vector<std::pair<std::string, std::string>>;

std::string Changed(const std::string& path, const Changes& changes) {
  std::string text = testing::Read_File(path);
  for (const auto& [from, to] : changes) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

const std::string kPipe = std::string(VGO_FIXTURES_DIR) + "/runs/keyword_pipe_subgrade_studies.vgo";
const std::string kShaft = std::string(VGO_SOURCE_DIR) + "/examples/drilled-shaft-soft-clay/shaft.inp";

// The drilled shaft of the example in SI units: 12 m long, 900 mm across, f'c 30,000 kPa,
// twelve 28.7 mm bars under 75 mm of cover.
Changes SI_Shaft(const std::string& diameter, const std::string& fc) {
  return {{"Units USCS", "Units SI"},
          {"40         length, ft", "12"},
          {"36         diameter, in", diameter},
          {"4000       concrete strength, psi", fc},
          {"0.75       maximum aggregate size, in", "19"},
          {"60000      bar yield stress, psi", "414000"},
          {"29000000   bar modulus, psi", "200000000"},
          {"1.128      bar diameter, in", "28.7"},
          {"1.0        bar area, sq in", "645"},
          {"3          cover, in", "75"},
          {"110 400 0.02\n110 1200 0.01", "17 19 0.02\n17 57 0.01"},
          {"1 0 45", "1 0 14"},
          {"1 1 60000 0 100000 1", "1 1 270 0 450 1"}};
}

const std::string kPipeSection = "SECTIONS\n1\n1          steel pipe\n4\n60\n24\n0.5\n36000\n29000000\n";

struct Cause_Case {
  const char* name;
  std::string file;
  Changes changes;
  int end_code;
  // Lines (or parts of lines) that both the report and the runtime file hold.
  std::vector<std::string> words;
};

TEST(InputErrorCauses, EachNamesItsLineAndValueInBothFiles) {
  const std::string note_1 = "Note:     Line 1 of the input data file, \"";
  const std::string note_2 = "\", is not a format tag (\"VARNOP6\" or \"VARNOP5\" in capitals);\n"
                             "          the file was read as the untagged format, whose line 1 is the title.\n";
  const std::string no_sections =
      "Problem:  No pile section is given: the input data file has no \"SECTIONS\" section,\n"
      "          or it gives 0 sections.\n"
      "Solution: Give the sections of the pile, 1 to 10 of them, in a \"SECTIONS\" section.\n";
  const std::vector<Cause_Case> cases = {
      // The reference's layout of the line puts the last digit of 1000 in column 21.
      {"cycles past column 20",
       kPipe,
       {{"Loading STATIC\n", "Loading CYCLIC   1000\n"}},
       193,
       {"Problem:  The input record at line 16 could not be read.\n"
        "          Columns 15-20 should hold the number of cycles, but the line from column 15 reads \"   1000\", "
        "which goes on past column 20.\n"}},
      {"pipe wall of 0",
       kPipe,
       {{"0.5\n36000", "0\n36000"}},
       195,
       {"INPUT ERROR - Section 1: the pipe wall thickness is  0.000000E+00, which must be greater than zero and "
        "less than half the outside diameter,  2.400000E+01.\nLine 31 of the input data file holds that value.\n"}},
      // A comma separates values: "0,5" is the value 0 and a remark.
      {"decimal comma in the pipe wall",
       kPipe,
       {{"0.5\n36000", "0,5\n36000"}},
       195,
       {"INPUT ERROR - Section 1: the pipe wall thickness is  0.000000E+00,", "Line 31 of the input data file holds that value.\n"}},
      {"section 2 first",
       kPipe,
       {{"1          steel pipe", "2          steel pipe"}},
       195,
       {"SECTION DATA OUT-OF-ORDER\n\nExpecting section number 1, but section number 2 was found\n"
        "Line 27 of the input data file holds that value.\n"}},
      {"f'c in MPa in an SI file",
       kShaft,
       SI_Shaft("900", "30"),
       195,
       {"INPUT ERROR - Section 1: the compressive strength of concrete is  3.000000E+01,",
        "Line 31 of the input data file holds that value.\n"}},
      // 0.9 mm across: the bars do not fit, found once the last bar record (line 44) is read.
      {"diameter in m where mm are asked",
       kShaft,
       SI_Shaft("0.9", "30000"),
       195,
       {"INPUT ERROR - The bars of section 1 do not fit on a circle in the section.\n",
        "Line 44 of the input data file was the last line read.\n"}},
      {"tab in an OPTIONS phrase line",
       kPipe,
       {{"UseLRFD NO\n", "UseLRFD NO\t\n"}},
       195,
       {"UseLRFD NO<TAB>\nLine 10 of the input data file; accepted there: \"UseLRFD YES\" or \"UseLRFD NO\".\n"}},
      {"format tag in lower case",
       kPipe,
       {{"VARNOP6\n", "varnop5\n"}},
       193,
       {note_1 + "varnop5" + note_2}},
      {"format tag with a blank",
       kPipe,
       {{"VARNOP6\n", "VARNOP 6\n"}},
       193,
       {note_1 + "VARNOP 6" + note_2}},
      {"0 sections", kPipe, {{kPipeSection, "SECTIONS\n0\n"}}, 117, {"**** Input Data Error No. 17 ****\n\n" + no_sections}},
      {"no SECTIONS section", kPipe, {{kPipeSection, ""}}, 117, {"**** Input Data Error No. 17 ****\n\n" + no_sections}},
      {"blank line between sections",
       kPipe,
       {{"SOIL LAYERS\n", "\nSOIL LAYERS\n"}},
       199,
       {"The following line is unrecognized or is out-of-order\n\n(The line is blank.)\n"
        "Line 34 of the input data file; accepted there: a section keyword in capitals from column 1, or \"END\".\n"}},
      {"escape inside a value",
       kPipe,
       {{"MaxIterations 200\n", "MaxIterations 2\x1b[2J00\n"}},
       193,
       {"Problem:  The input record at line 17 could not be read.\n"
        "          Value 2 of the record should be an integer, but reads \"2<code 27>[2J00\".\n"}},
  };
  for (const Cause_Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::Finished_Run run = testing::Run_Whole_Input(Changed(c.file, c.changes));
    EXPECT_EQ(run.end_code, c.end_code) << run.report;
    for (const std::string& words : c.words) {
      EXPECT_NE(run.report.find(words), std::string::npos) << words << "\n----\n" << run.report;
      EXPECT_NE(run.runtime.find(words), std::string::npos) << words << "\n----\n" << run.runtime;
    }
    // No control byte of the input reaches a file a terminal may show.
    for (const std::string* text : {&run.report, &run.runtime}) {
      EXPECT_EQ(text->find('\x1b'), std::string::npos);
      EXPECT_EQ(text->find('\t'), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vgo
