// The concrete, rebar and strand records of a section: their error blocks, exact as the report
// receives them, and the refusals of counts, bundles and patterns that the tables or the
// placement cannot take.
#include "input/section_materials.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/input_test_support.h"
#include "input/sections_reader.h"

namespace vgo {
namespace {

using testing::Joined;
using testing::Stop_Lines;

// One drilled shaft (type 1, diameter 36) or one circular prestressed pile (type 5, diameter
// 24), each with default concrete, followed by the lines of the case.
const std::vector<std::string> kShaft = {"1", "1", "1", "10", "36", "4000", "0.75"};
const std::vector<std::string> kDefaultConcrete = {"Use default concrete tensile strength",
                                                   "Use internal stress-strain curve for concrete"};
const std::vector<std::string> kPrestressed = {"1", "1", "5", "10", "24", "6000", "0.75"};

// One section read and its outcome. name labels the failure trace, lines become the input file one
// per line, error is the expected i_ErrorNumber, and report is the whole expected report text,
// compared exactly.
struct Case {
  const char* name;
  std::vector<std::string> lines;
  int error;
  std::string report;
};

// Concatenates the parts in the order given, so a line's place in the input file is its index plus
// one. For example, kShaft, kDefaultConcrete and one more line put that line at 10.
std::vector<std::string> Lines(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Builds the error 92 block: the head line, a blank line, the problem and the solution, then the
// stop lines of code INP00092. Cases that expect this block expect i_ErrorNumber 192, as the
// INP00095 blocks go with 195.
std::string Block_92(const std::string& problem, const std::string& solution) {
  return Joined({"**** Input Data Error No. 92 ****", "", "Problem:  " + problem, "Solution: " + solution}) +
         Stop_Lines("INP00092");
}

// The SECTIONS records of the lines read in US customary units.
std::unique_ptr<Engine_State> Read_Section_Lines(const std::vector<std::string>& lines) {
  // Every line, the last included, ends with a newline, so the reader sees each one as a complete
  // line.
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  auto state = testing::State_With_Input(text);
  // The units are set on the fresh state after the input is attached and before the read, so the
  // records are read as US customary.
  state->options.IUNITS = i_USCS;
  Read_Sections_Data(*state);
  return state;
}

// Each case gets its own state, so no error number, report or runtime text carries from one case
// to the next.
void Run_Cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = Read_Section_Lines(c.lines);
    EXPECT_EQ(state->run.i_ErrorNumber, c.error);
    EXPECT_EQ(state->files.report.text(), c.report);
    // The host shows the runtime file: an error of the section records gives it the same
    // lines under the error's head line.
    if (c.error == 195) {
      // The expected report minus its trailing INP00095 stop lines. The runtime file must hold two
      // blank lines, the head line, then exactly these lines. The cut assumes c.report ends with
      // those stop lines, which every 195 case here builds it to do.
      const std::string own = c.report.substr(0, c.report.size() - Stop_Lines("INP00095").size());
      EXPECT_EQ(state->files.runtime.text(), "\n\n**** Input Data Error No. 95 ****\n" + own);
    }
  }
}

// A phrase line of these records that holds none of its phrases: the record's own lines, then
// the line of the input data file and the phrases accepted there; the runtime file gets the
// error's head line and that location. The phrases that are not the ones of the record, such
// as the tensile strength followed by a curve phrase the record does not know, end there.
TEST(SectionPhrases, UnrecognizedPhraseIsError95LocatedInBothFiles) {
  // line is the input line of the bad phrase, where the reader is expected to stop. accepted is
  // the list of phrases the location line names for that line.
  struct Phrase_Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> own;  // the block's lines before the location
    int line;
    std::string accepted;
  };
  const std::string tensile = "\"Use default concrete tensile strength\" or \"Override concrete tensile strength\"";
  const std::string curve = "\"Use internal stress-strain curve for concrete\" or \"Input stress-strain curve for concrete\"";
  const std::string continuation =
      "\"No rebar\", \"Rebar Arrangement Same As Section Above\" or \"Rebar Arrangement Not Same As Section Above\"";
  const std::vector<Phrase_Case> cases = {
      {"tensile strength phrase", Lines({kShaft, {"Use default concrete tensile strength."}}),
       {"", "INPUT ERROR - Unrecognized command for concrete tensile strength option"}, 8, tensile},
      {"phrase with leading blank", Lines({kShaft, {" Use default concrete tensile strength"}}),
       {"", "INPUT ERROR - Unrecognized command for concrete tensile strength option"}, 8, tensile},
      {"stress-strain phrase",
       Lines({kShaft, {"Override concrete tensile strength", "450", "Use internal stress-strain curve"}}),
       {"", "INPUT ERROR - Unrecognized input for concrete stress-strain option"}, 10, curve},
      // A tensile strength record after the default phrase is read as the curve phrase.
      {"tensile strength after the default phrase",
       Lines({kShaft, {"Use default concrete tensile strength", "450", "Use internal stress-strain curve for concrete"}}),
       {"", "INPUT ERROR - Unrecognized input for concrete stress-strain option"}, 9, curve},
      {"continuation phrase", Lines({kShaft, kDefaultConcrete, {"Rebar Arrangement Similar To Section Above"}}),
       {"", "INPUT ERROR - Unrecognized command for rebar continuation from section above option"}, 10, continuation},
      {"arrangement phrase",
       Lines({kShaft, kDefaultConcrete, {"Rebar Arrangement Same As Section Above", "Rebar in spiral   "}}),
       {"", "INPUT ERROR - Unrecognized rebar arrangement for section 1:", "Rebar in spiral"}, 11,
       "\"Rebar in circle\" or \"Rebar in noncircular pattern\""},
      {"strand phrase", Lines({kPrestressed, kDefaultConcrete, {"Autoposition strand"}}),
       {"INPUT ERROR - Unrecognized input for strand no. 1", "", "Unrecognized strand input for section 1:",
        "Autoposition strand"},
       10, "\"Autoposition strands\" or \"Manually-positioned strands\""},
      {"strand phrase with a tab", Lines({kPrestressed, kDefaultConcrete, {"Autoposition\tstrands"}}),
       {"INPUT ERROR - Unrecognized input for strand no. 1", "", "Unrecognized strand input for section 1:",
        "Autoposition<TAB>strands"},
       10, "\"Autoposition strands\" or \"Manually-positioned strands\""},
  };
  for (const Phrase_Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = Read_Section_Lines(c.lines);
    // The location line ends with a period after the accepted phrases, as each expected block
    // requires.
    const std::string location =
        "Line " + std::to_string(c.line) + " of the input data file; accepted there: " + c.accepted + ".";
    std::string own;
    for (const std::string& line : c.own) own += line + "\n";
    EXPECT_EQ(state->run.i_ErrorNumber, 195);
    EXPECT_EQ(state->files.report.text(), own + location + "\n" + Stop_Lines("INP00095"));
    // Unlike the report, the runtime file gets only the head line and the location, not the
    // record's own lines.
    EXPECT_EQ(state->files.runtime.text(), "\n\n**** Input Data Error No. 95 ****\n\n" + location + "\n");
    // The input is left at the offending line, so nothing after it was read.
    EXPECT_EQ(state->files.input.line_number(), c.line);
  }
}

TEST(ReadConcreteData, CurveErrors) {
  Run_Cases({
      {"curve numbered 1, 2, 4",
       Lines({kShaft,
              {"Use default concrete tensile strength", "Input stress-strain curve for concrete", "3", "1 0.001 2000",
               "2 0.002 4000", "4 0.0038 3400"}}),
       195,
       Joined({"", "INPUT ERROR - Sequence error encountered when reading concrete stress-strain curve", "",
               "Expecting line no. 3 but line no. 4 was read", "Line 13 of the input data file was the last line read.", "", ""}) +
           Stop_Lines("INP00095")},
      {"101 curve points",
       Lines({kShaft, {"Use default concrete tensile strength", "Input stress-strain curve for concrete", "101"}}),
       192,
       Block_92("The number of points of the concrete stress-strain curve in the input, 101, exceeds the limit of 100.",
                "Reduce the number of points of the concrete stress-strain curve to 100 or fewer.")},
  });
}

TEST(ReadRebarData, CirclesThatCannotBeBuilt) {
  const std::vector<std::string> circle = {"Rebar Arrangement Not Same As Section Above", "Rebar in circle", "60000",
                                           "29000000"};
  Run_Cases({
      {"bundle of 4",
       Lines({kShaft, kDefaultConcrete, circle, {"4", "6", "1.0", "0.79", "3", "0"}}),
       192,
       Block_92("The number of bars per bundle of section 1 in the input, 4, is outside the allowed range of 1 to 3.",
                "Correct the input value to one of 1 to 3.")},
      {"bundle of 0",
       Lines({kShaft, kDefaultConcrete, circle, {"0", "6", "1.0", "0.79", "3", "0"}}),
       192,
       Block_92("The number of bars per bundle of section 1 in the input, 0, is outside the allowed range of 1 to 3.",
                "Correct the input value to one of 1 to 3.")},
      {"no positions",
       Lines({kShaft, kDefaultConcrete, circle, {"3", "0", "1.0", "0.79", "3", "0"}}),
       192,
       Block_92("The number of bar positions on the circle of section 1 in the input, 0, is outside the allowed "
                "range of 1 to 100.",
                "Correct the input value to one of 1 to 100.")},
      {"303 bars",
       Lines({kShaft, kDefaultConcrete, circle, {"3", "101", "1.0", "0.79", "3", "0"}}),
       192,
       Block_92("The number of reinforcing bars of section 1 in the input, 303, exceeds the limit of 300.",
                "Reduce the number of reinforcing bars of section 1 to 300 or fewer.")},
      {"circle of negative radius",
       Lines({kShaft, kDefaultConcrete, circle, {"1", "6", "1.0", "0.79", "18", "0"}}),
       195,
       Joined({"", "INPUT ERROR - The bars of section 1 do not fit on a circle in the section.",
               "The radius of the circle through the bar centres, (diameter - bar diameter)/2 - cover,",
               "is  -5.0000E-01, which is not greater than zero.", "Line 19 of the input data file was the last line read."}) +
           Stop_Lines("INP00095")},
      {"301 listed bars",
       Lines({kShaft, kDefaultConcrete,
              {"Rebar Arrangement Not Same As Section Above", "Rebar in noncircular pattern", "60000", "29000000",
               "301"}}),
       192,
       Block_92("The number of reinforcing bars of section 1 in the input, 301, exceeds the limit of 300.",
                "Reduce the number of reinforcing bars of section 1 to 300 or fewer.")},
  });
}

TEST(ReadStrandsData, OrderGradeSizeAndPatternErrors) {
  // grade, size, count, force, loss, cover, pattern
  auto autoposition = [](const char* grade, const char* size, const char* count, const char* cover,
                         const char* pattern) {
    return Lines({kPrestressed, kDefaultConcrete,
                  {"Autoposition strands", grade, size, count, "100000", "0.2", cover, pattern}});
  };
  // The two fit cases agree with a strand diameter of 0.5 for grade 1, size 3. On the square (24 -
  // 0.5)/2 - 12 = -0.25, and on the circle (24 - 0.5)/2 - 11.75 = 0; a radius of exactly zero is
  // refused too. Patterns 1 and 2 are the square ones, which take 1 strand or at least 4.
  Run_Cases({
      {"manual strands numbered 1, 3",
       Lines({kPrestressed, kDefaultConcrete,
              {"Manually-positioned strands", "1", "2", "90000", "0.15", "1 1 3 5 0", "3 1 3 -5 0"}}),
       195, Joined({"INPUT ERROR - Input out-of-order for strand no. ", "Line 16 of the input data file was the last line read."}) + Stop_Lines("INP00095")},
      {"grade 6", autoposition("6", "0", "12", "2", "0"), 195,
       Joined({"", "INPUT ERROR - Unrecognized strand grade 6 in section 1. Strand grades are 0 to 5.", "Line 17 of the input data file was the last line read."}) +
           Stop_Lines("INP00095")},
      {"size 8 of grade 1", autoposition("1", "8", "12", "2", "0"), 195,
       Joined({"", "INPUT ERROR - Unrecognized size index 8 of strand no. 1 in section 1.",
               "Strands of grade 1 have size indices 0 to 7.", "Line 17 of the input data file was the last line read."}) +
           Stop_Lines("INP00095")},
      {"grade -1 of a listed strand",
       Lines({kPrestressed, kDefaultConcrete,
              {"Manually-positioned strands", "1", "2", "90000", "0.15", "1 1 3 5 0", "2 -1 3 -5 0"}}),
       195,
       Joined({"", "INPUT ERROR - Unrecognized strand grade -1 in section 1. Strand grades are 0 to 5.", "Line 16 of the input data file was the last line read."}) +
           Stop_Lines("INP00095")},
      {"151 strands", autoposition("1", "3", "151", "2", "0"), 192,
       Block_92("The number of prestressing strands of section 1 in the input, 151, exceeds the limit of 150.",
                "Reduce the number of prestressing strands of section 1 to 150 or fewer.")},
      {"two strands on a square", autoposition("1", "3", "2", "2", "1"), 195,
       Joined({"", "INPUT ERROR - 2 strands cannot be placed on a square pattern in section 1. Give 1 or at least 4 "
                   "strands.",
               "Line 17 of the input data file was the last line read."}) +
           Stop_Lines("INP00095")},
      {"three strands on a square", autoposition("1", "3", "3", "2", "2"), 195,
       Joined({"", "INPUT ERROR - 3 strands cannot be placed on a square pattern in section 1. Give 1 or at least 4 "
                   "strands.",
               "Line 17 of the input data file was the last line read."}) +
           Stop_Lines("INP00095")},
      {"square too small", autoposition("1", "3", "8", "12", "2"), 195,
       Joined({"", "INPUT ERROR - The strands of section 1 do not fit in the section.",
               "The half-side of the square through the strand centres, (width - strand diameter)/2 - cover,",
               "is  -2.5000E-01, which is not greater than zero.", "Line 17 of the input data file was the last line read."}) +
           Stop_Lines("INP00095")},
      {"circle too small", autoposition("1", "3", "8", "11.75", "0"), 195,
       Joined({"", "INPUT ERROR - The strands of section 1 do not fit in the section.",
               "The radius of the circle through the strand centres, (diameter - strand diameter)/2 - cover,",
               "is   0.0000E+00, which is not greater than zero.", "Line 17 of the input data file was the last line read."}) +
           Stop_Lines("INP00095")},
  });
}

// Another pattern code places no strand: the strands keep their steel and the positions
// they held.
// A pattern outside 0 to 2 would place no strand, leaving every strand at the centre: it is
// refused, as an unknown grade is, before any strand is placed.
TEST(ReadStrandsData, UnknownPatternIsRefusedLikeAnUnknownGrade) {
  // Both sides of the range 0 to 2 are tried: 3 above it and -1 below it.
  for (const char* pattern : {"3", "-1"}) {
    SCOPED_TRACE(pattern);
    std::string text;
    for (const std::string& line :
         Lines({kPrestressed, kDefaultConcrete, {"Autoposition strands", "1", "3", "4", "100000", "0.2", "2", pattern}})) {
      text += line + "\n";
    }
    auto state = testing::State_With_Input(text);
    state->options.IUNITS = i_USCS;
    // Section 1's strand 2 is given an x of 4.5 after the input is attached and before the read.
    // An unchanged value after the refusal shows that the refusal came before any strand was
    // placed.
    state->sections.record[1].Record_Bar_Arrays.rd_X[2] = 4.5;
    Read_Sections_Data(*state);
    EXPECT_EQ(state->run.i_ErrorNumber, 195);
    // Only the pattern message is matched, as a substring, since the rest of the block is not
    // fixed here. The whole report is printed when the message is missing.
    EXPECT_NE(state->files.report.text().find(std::string("INPUT ERROR - Unrecognized strand pattern ") + pattern +
                                              " in section 1.\nStrand patterns are 0 (on a circle), 1 (on a square, "
                                              "the pair on the y faces) and\n2 (on a square, the pair on the x faces).\n"),
              std::string::npos)
        << state->files.report.text();
    // Four strands were asked for, so strand 2 is one the placement would have set; it still holds
    // the seeded x.
    EXPECT_EQ(state->sections.record[1].Record_Bar_Arrays.rd_X[2], 4.5);
  }
}

}  // namespace
}  // namespace vgo
