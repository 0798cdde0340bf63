// The run sequence with steps of the test's own: format dispatch, the ICOM 2 branch, and how
// the run ends with warnings and errors.
#include <gtest/gtest.h>

#include <string>

#include "control/run_steps.h"
#include "core/messages.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Make_State;
using testing::Run_Folder;

Clock_Reading Fixed_Clock() { return {2026, 6, 30, 9, 15, 0}; }

// What the reader steps saw: which reader ran and the first line it could read.
std::string g_reader;
std::string g_first_line;
int g_sections_computed = 0;

void Note_Reader(Engine_State& state, const char* name) {
  g_reader = name;
  state.files.input.read_line(g_first_line);
  state.options.ICOM = 1;
  state.options.IUNITS = 1;
}

Run_Steps Recording_Steps() {
  Run_Steps steps;
  steps.clock = &Fixed_Clock;
  steps.read_keyword = [](Engine_State& s) { Note_Reader(s, "keyword"); };
  steps.read_previous_version = [](Engine_State& s) { Note_Reader(s, "previous"); };
  steps.read_untagged = [](Engine_State& s) { Note_Reader(s, "untagged"); };
  return steps;
}

struct Dispatch_Case {
  const char* input;
  const char* reader;
  const char* first_line;
  const char* tag;
};

TEST(RunSequence, FormatTagSelectsTheReader) {
  const Dispatch_Case cases[] = {
      {"VARNOP6\nTITLE\n", "keyword", "TITLE", "VARNOP6"},
      {"  VARNOP6  remarks after the tag\nnext\n", "keyword", "next", "VARNOP6"},
      {"'VARNOP5'\nrecord 2\n", "previous", "record 2", "VARNOP5"},
      {"VARNOP5,1,2\r\nrecord 2\r\n", "previous", "record 2", "VARNOP5"},
      {"Pile under bridge pier\n1 2 3\n", "untagged", "Pile under bridge pier", "Pile   "},
      // The tag field holds seven characters, so a longer first value is cut to them.
      {"VARNOP66\nx\n", "keyword", "x", "VARNOP6"},
      {", first value empty\n2\n", "untagged", ", first value empty", "3      "},
      {"\n\n  \n", "untagged", "", "3      "},
      // A UTF-8 byte-order mark before the first line is not part of it, in every format.
      {"\xEF\xBB\xBFVARNOP6\nTITLE\n", "keyword", "TITLE", "VARNOP6"},
      {"\xEF\xBB\xBF'VARNOP5'\nrecord 2\n", "previous", "record 2", "VARNOP5"},
      {"\xEF\xBB\xBFPile under bridge pier\n1 2 3\n", "untagged", "Pile under bridge pier", "Pile   "},
      // Only at the very start: a mark on a later line is text.
      {"\n\xEF\xBB\xBFVARNOP6\n", "untagged", "", "\xEF\xBB\xBFVARN"},
  };
  for (const Dispatch_Case& c : cases) {
    Run_Folder folder;
    folder.Write_Standard_Names();
    folder.Write("input.dat", c.input);
    auto state = Make_State();
    g_reader.clear();
    g_first_line = "(nothing read)";
    Run_Analysis(*state, Recording_Steps());
    EXPECT_EQ(g_reader, c.reader) << c.input;
    EXPECT_EQ(g_first_line, c.first_line) << c.input;
    EXPECT_EQ(state->run.format_tag, c.tag) << c.input;
  }
}

TEST(RunSequence, SectionPropertiesOnlyRunWritesTwoLinesPerSectionAndEndsNormally) {
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", "VARNOP6\n");
  auto state = Make_State();
  Run_Steps steps;
  steps.clock = &Fixed_Clock;
  steps.read_keyword = [](Engine_State& s) {
    s.options.ICOM = 2;
    s.options.IUNITS = 2;
    s.sections.i_Number_of_Sections = 2;
  };
  steps.compute_section = [](Engine_State& s) {
    ++g_sections_computed;
    EXPECT_EQ(s.run.i_Current_Section, g_sections_computed);
  };
  steps.set_up_load_case = [](Engine_State&) { FAIL() << "no load case in an EI-only run"; };
  g_sections_computed = 0;
  EXPECT_EQ(Run_Analysis(*state, steps), 0);
  EXPECT_EQ(g_sections_computed, 2);
  EXPECT_EQ(folder.Read("run.msg"),
            "Computing nonlinear bending stiffness of section 1\n"
            "Completed computing nonlinear bending stiffness of section 1\n\n"
            "Computing nonlinear bending stiffness of section 2\n"
            "Completed computing nonlinear bending stiffness of section 2\n\n"
            "\nThe analysis ended normally. \n\n");
  const std::string plot = folder.Read("plot.plt");
  EXPECT_EQ(plot, "    2    2    0    0" + std::string(60, ' ') + "Line 1 : ICOM, IUNITS, KYL, KXX\n" +
                      "    2" + std::string(75, ' ') + "Line 2 : Total number of sections\n");
  const std::string report = folder.Read("report.out");
  EXPECT_EQ(report.rfind(std::string(80, '='), 0), 0u);
  EXPECT_NE(report.find("\nThe analysis ended normally. \n\n"), std::string::npos);
}

struct Warning_Case {
  int codes[3];
  int error;  // a stop the reader raises after its warnings, 0 for none
  int end_code;
};

TEST(RunSequence, EndCodeFromWarningsAndErrors) {
  static const Warning_Case* current = nullptr;
  const Warning_Case cases[] = {
      {{-302, -302, 0}, 0, -302},
      {{-3041, -302, 0}, 0, -300},
      {{-302, 0, 0}, 112, 112},
  };
  for (const Warning_Case& c : cases) {
    Run_Folder folder;
    folder.Write_Standard_Names();
    folder.Write("input.dat", "VARNOP6\n");
    auto state = Make_State();
    current = &c;
    Run_Steps steps;
    steps.clock = &Fixed_Clock;
    steps.read_keyword = [](Engine_State& s) {
      s.options.ICOM = 1;
      s.options.IUNITS = 1;
      s.solution.i_Number_of_Increments = 40;
      for (int code : current->codes) {
        if (code != 0) Add_Warning(s.warnings, code);
      }
    };
    steps.echo_input = [](Engine_State& s) {
      if (current->error != 0) Stop_With_Error(s, Input_Error(current->error - 100));
    };
    EXPECT_EQ(Run_Analysis(*state, steps), c.end_code);
    const std::string runtime = folder.Read("run.msg");
    const std::string report = folder.Read("report.out");
    EXPECT_NE(runtime.find("\n\nThe analysis ended with one or more warning messages.\n\n\n"), std::string::npos);
    EXPECT_NE(report.find("Summary of Warning Messages"), std::string::npos);
    if (c.error != 0) {
      const auto stop = report.find("Varno ended prematurely due to input error number INP00012\n");
      const auto ended = report.find("\nThe analysis ended due to an error. \n");
      const auto summary = report.find("Summary of Warning Messages");
      ASSERT_NE(stop, std::string::npos);
      ASSERT_NE(ended, std::string::npos);
      EXPECT_LT(stop, ended);
      EXPECT_LT(ended, summary);
      EXPECT_EQ(report.find("The analysis ended normally."), std::string::npos);
    } else {
      EXPECT_EQ(report.find("The analysis ended"), std::string::npos);
    }
  }
}

// A second run in one process starts from the renewed state: the first run's warning, its
// tables and its deflections are gone, and the registry has every text pending again.
TEST(RunSequence, SecondRunStartsFromTheRenewedState) {
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", "VARNOP6\n");
  auto state = Make_State();
  Run_Steps steps;
  steps.clock = &Fixed_Clock;
  steps.compute_section = [](Engine_State&) {};
  steps.read_keyword = [](Engine_State& s) {
    s.options.ICOM = 2;
    s.options.IUNITS = 3;
    Add_Warning(s.warnings, -400);
  };
  EXPECT_EQ(Run_Analysis(*state, steps), -400);
  state->geometry.rd_GroundSlope = 0.25;
  state->pile_nodes.rd_Deflection[5] = 3.0;
  testing::Renew_State(state);
  steps.read_keyword = [](Engine_State& s) { s.options.ICOM = 2; };
  EXPECT_EQ(Run_Analysis(*state, steps), 0);
  EXPECT_EQ(state->geometry.rd_GroundSlope, 0.0);
  EXPECT_EQ(state->pile_nodes.rd_Deflection[5], 0.0);
  for (bool pending : state->warnings.b_WarningTextPending) EXPECT_TRUE(pending);
  EXPECT_EQ(state->run.version_text.size(), 8u);
  EXPECT_EQ(state->soil_layers.rd_EquivalentDepth[1], kEquivalentDepthNotComputed);
}

// A computation that the input asks for and the steps of the run lack is a fault: the run ends
// with it before any case is solved, in the runtime file and the report alike, and never
// with a result computed without the step.
TEST(RunSequence, ARunThatNeedsAMissingStepEndsWithTheInternalFault) {
  struct Case {
    void (*reader)(Engine_State&);
    const char* what;
  };
  const Case cases[] = {
      {[](Engine_State& s) { s.options.ICOM = 4; }, "the user-specified moment-stiffness curves"},
      {[](Engine_State& s) { s.options.ICOM = 3; }, "the moment-curvature analysis of the pile sections"},
      {[](Engine_State& s) { s.options.ICOM = 2; }, "the moment-curvature analysis of the pile sections"},
      {[](Engine_State& s) {
         s.options.ICOM = 1;
         s.options.ComputeKmatrix = true;
       },
       "the pile-head stiffness matrix"},
      {[](Engine_State& s) {
         s.options.ICOM = 1;
         s.load_cases.i_Number_of_Load_Cases = 2;
         s.load_cases.b_LengthStudy[2] = true;
       },
       "the pile-head deflection versus pile length study"},
  };
  for (const Case& c : cases) {
    Run_Folder folder;
    folder.Write_Standard_Names();
    folder.Write("input.dat", "VARNOP6\n");
    auto state = Make_State();
    Run_Steps steps;
    steps.clock = &Fixed_Clock;
    steps.read_keyword = c.reader;
    EXPECT_EQ(Run_Analysis(*state, steps), 291) << c.what;
    for (const std::string& text : {folder.Read("run.msg"), folder.Read("report.out")}) {
      const std::string block = "**** Runtime Error No. 91 ****\n\n"
                                "Problem:  The analysis met an internal fault: the steps of the run have no step for " +
                                std::string(c.what) + "\n";
      EXPECT_NE(text.find(block), std::string::npos) << text;
      EXPECT_EQ(text.find("Computing lateral response"), std::string::npos);
    }
  }

  // "Frz Soil" has no criterion by design, and a layer of it needs no step.
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", "VARNOP6\n");
  auto state = Make_State();
  Run_Steps steps;
  steps.clock = &Fixed_Clock;
  steps.read_keyword = [](Engine_State& s) {
    s.options.ICOM = 1;
    s.soil_layers.i_Number_of_Layers = 1;
    s.soil_layers.KSOIL[1] = 15;  // Frz Soil
  };
  // It goes on to the node set-up, which refuses this empty pile (no increments: Runtime Error
  // No. 92), not to the fault.
  EXPECT_EQ(Run_Analysis(*state, steps), 292);
  const std::string runtime = folder.Read("run.msg");
  EXPECT_NE(runtime.find("**** Runtime Error No. 92 ****\n\n"
                         "Problem:  The number of pile increments in the input, 0, is outside the limits of 1 to 500.\n"),
            std::string::npos)
      << runtime;
  EXPECT_EQ(runtime.find("internal fault"), std::string::npos);
}

}  // namespace
}  // namespace vgo
