// Input errors that locate themselves, in whole runs of each format: the unrecognised line
// with its line number (the tag line counted) and what is accepted there, the missing soil
// section behind error 18, a record that cannot be read, and the untagged format's own limit
// in error 55. Each block must stand whole in the runtime file and in the report.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

struct Located_Case {
  const char* name;
  const char* fixture;
  std::vector<std::pair<std::string, std::string>> changes;  // each occurs once in the fixture
  int end_code;
  std::vector<std::string> block;
  // What the runtime file holds when it is not the block itself: the error's head line and
  // the line that locates it, under a report block of its own.
  std::vector<std::string> runtime_block = {};
};

std::string Changed_Fixture(const Located_Case& c) {
  std::string text = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + c.fixture);
  for (const auto& [from, to] : c.changes) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) continue;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string Padded(std::string line) {
  line.resize(256, ' ');
  return line;
}

const std::string kKeyword = "keyword_pipe_subgrade_studies.vgo";
const std::string kPrevious = "previous_soft_clay_sand.dat";
const std::string kUntagged = "untagged_soft_clay_sand.dat";
const std::string kConcrete = "keyword_concrete_sections.vgo";

const std::string kKeywordAccepted =
    " of the input data file; accepted there: a section keyword in capitals from column 1, or \"END\".";

class LocatedErrors : public ::testing::TestWithParam<Located_Case> {};

TEST_P(LocatedErrors, NameTheLineOrTheMissingSectionInBothFiles) {
  const Located_Case& c = GetParam();
  const testing::Finished_Run run = testing::Run_Whole_Input(Changed_Fixture(c));
  EXPECT_EQ(run.end_code, c.end_code);
  std::string block;
  for (const std::string& line : c.block) block += line + "\n";
  std::string runtime_block;
  for (const std::string& line : c.runtime_block.empty() ? c.block : c.runtime_block) runtime_block += line + "\n";
  EXPECT_NE(run.runtime.find(runtime_block), std::string::npos) << run.runtime;
  EXPECT_NE(run.report.find(block), std::string::npos) << run.report;
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, LocatedErrors,
    ::testing::Values(
        Located_Case{"KeywordMisspelled",
                     kKeyword.c_str(),
                     {{"SOIL LAYERS\n", "SOIL LAYER\n"}},
                     199,
                     {"", "", "***** INPUT ERROR *****", "", "The following line is unrecognized or is out-of-order", "",
                      Padded("SOIL LAYER"), "Line 34" + kKeywordAccepted, "", ""}},
        // A section that reads fewer lines than the file gives leaves the next one out of order.
        Located_Case{"KeywordLineOutOfOrder",
                     kKeyword.c_str(),
                     {{"110 100\nLOADING", "110 100\n110 100\nLOADING"}},
                     199,
                     {"", "", "***** INPUT ERROR *****", "", "The following line is unrecognized or is out-of-order", "",
                      Padded("110 100"), "Line 39" + kKeywordAccepted, "", ""}},
        Located_Case{"KeywordUnitsPhrase",
                     kKeyword.c_str(),
                     {{"Units USCS\n", "Units FEET\n"}},
                     199,
                     {"", "", "***** INPUT ERROR *****", "", "The following line is unrecognized or is out-of-order", "",
                      Padded("Units FEET"),
                      "Line 9 of the input data file; accepted there: \"Units USCS\", \"Units SI\" or \"Units GENERAL\".",
                      "", ""}},
        Located_Case{"KeywordWithoutSoilLayers",
                     kKeyword.c_str(),
                     {{"SOIL LAYERS\n1\n13 0 70\n110 100\n110 100\n", ""}},
                     118,
                     {"**** Input Data Error No. 18 ****", "",
                      "Problem: The depth at the bottom of the lowermost soil layer is   0.0000E+00",
                      "         This depth is higher than the tip of the pile at   6.0000E+01.",
                      "Solution: Increase the depth of the soil profile or shorten the pile length.",
                      "No soil layer is given: the input data file has no \"SOIL LAYERS\" section, or it gives 0 layers."}},
        Located_Case{"PreviousVersionUnreadable",
                     kPrevious.c_str(),
                     {{"100 2 0.0 18.0 0.0\n", "100 2 0.0 I8.0 0.0\n"}},
                     193,
                     {"**** Input Data Error No. 93 ****", "", "Problem:  The input record at line 4 could not be read.",
                      "          Value 4 of the record should be a number, but reads \"I8.0\".",
                      "Solution: Correct that record of the input data file."}},
        Located_Case{"UntaggedUnreadable",
                     kUntagged.c_str(),
                     {{"1 40000 0 0\n", "1 40000 O 0\n"}},
                     193,
                     {"**** Input Data Error No. 93 ****", "", "Problem:  The input record at line 19 could not be read.",
                      "          Value 3 of the record should be a number, but reads \"O\".",
                      "Solution: Correct that record of the input data file."}},
        Located_Case{"UntaggedNoIncrements",
                     kUntagged.c_str(),
                     {{"100 2 0.0 60.0 0.0\n", "0 2 0.0 60.0 0.0\n"}},
                     155,
                     {"**** Input Data Error No. 55 ****", "", "Problem:  The number of pile increments is less than 1.",
                      "The input value is 0, on line 3 of the input data file.", "", "Solution: Increase the number of pile increments to 1 or more, preferably more than 100 increments."}},
        Located_Case{"UntaggedWithoutLayers",
                     kUntagged.c_str(),
                     {{"2 3 4 0 0\n1 0 20 0\n5 20 70 90\n", "0 3 4 0 0\n"}},
                     118,
                     {"**** Input Data Error No. 18 ****", "",
                      "Problem: The depth at the bottom of the lowermost soil layer is   0.0000E+00",
                      "         This depth is higher than the tip of the pile at   6.0000E+01.",
                      "Solution: Increase the depth of the soil profile or shorten the pile length.",
                      "No soil layer is given: the number of soil layers in the input data file is 0."}},
        // The tensile strength record follows "Override concrete tensile strength" alone:
        // after the default phrase it is taken as the curve phrase.
        Located_Case{"KeywordTensileStrengthAfterTheDefault",
                     kConcrete.c_str(),
                     {{"Use default concrete tensile strength\nUse internal stress-strain curve for concrete\nRebar "
                       "Arrangement Not Same As Section Above\nRebar in noncircular",
                       "Use default concrete tensile strength\n450\nUse internal stress-strain curve for concrete\n"
                       "Rebar Arrangement Not Same As Section Above\nRebar in noncircular"}},
                     195,
                     {"", "INPUT ERROR - Unrecognized input for concrete stress-strain option",
                      "Line 35 of the input data file; accepted there: \"Use internal stress-strain curve for concrete\" "
                      "or \"Input stress-strain curve for concrete\".",
                      "", "", "Varno ended prematurely due to input error number INP00095"},
                     {"", "", "**** Input Data Error No. 95 ****", "",
                      "Line 35 of the input data file; accepted there: \"Use internal stress-strain curve for concrete\" "
                      "or \"Input stress-strain curve for concrete\".",
                      "", "The analysis ended due to an error. "}},
        Located_Case{"KeywordMassiveRock",
                     kKeyword.c_str(),
                     {{"13 0 70\n110 100\n110 100\n", "16 0 70\n"}},
                     195,
                     {"***** Input Data Error No. 95 *****", "",
                      "Problem:  Soil layer 1 (line 36 of the input data file) is of soil model 16 (Hard Rock).",
                      "          The keyword input format has no record for the uniaxial compressive",
                      "          strength and the rock modulus of a massive rock layer.", "",
                      "Solution: Give the soil layers in the previous-version (VARNOP5) or the untagged input",
                      "          format: the modulus values of a layer record carry the rock modulus, the",
                      "          strength (c) column of the strength rows carries the compressive strength qu.", ""}},
        // Analysis type 5 reads the section records as types 2 and 3 do.
        Located_Case{"UntaggedType5WithoutSections",
                     kUntagged.c_str(),
                     {{"\n1 1 0 0 0\n", "\n1 5 0 0 0\n"}},
                     193,
                     {"**** Input Data Error No. 93 ****", "",
                      "Problem:  The input data file ended after its line 22, where a further record was expected.",
                      "          Expected: record 18 of the untagged format, the section records.",
                      "Solution: Give the records that the input data file lacks."}},
        Located_Case{"PreviousVersionType5WithoutSections",
                     kPrevious.c_str(),
                     {{"\n2 1 0 0 0\n", "\n2 5 0 0 0\n"}},
                     193,
                     {"**** Input Data Error No. 93 ****", "",
                      "Problem:  The input data file ended after its line 22, where a further record was expected.",
                      "          Expected: record 18 of the previous-version format, the number of sections.",
                      "Solution: Give the records that the input data file lacks."}},
        // Layer 1's record is short of its modulus and takes the code of layer 2 from line 8;
        // layer 2's record then begins on the unit weights of line 9.
        Located_Case{"UntaggedShortLayerRecord",
                     kUntagged.c_str(),
                     {{"1 0 20 0\n", "1 0 20\n"}},
                     192,
                     {"**** Input Data Error No. 92 ****", "",
                      "Problem:  The soil-model code of layer 2 in the input, 0, is outside the allowed range of 1 to 16.",
                      "          Being read: record 6 of the untagged format, the layer records.",
                      "          The last record read began on line 9 and ran on to line 10.",
                      "          An earlier record began on line 7 and ran on to line 8.",
                      "          A free-format record short of values takes them from the lines that follow.",
                      "Solution: Correct the input value to one of 1 to 16."}},
        // A load record short of its axial load takes the tip shear count of line 20; the
        // options record of line 21 is then read as a tip shear count of 2, the solution
        // record as the first point, and the file ends before the second.
        Located_Case{"UntaggedShortLoadRecord",
                     kUntagged.c_str(),
                     {{"1 40000 0 0\n", "1 40000 0\n"}},
                     193,
                     {"**** Input Data Error No. 93 ****", "",
                      "Problem:  The input data file ended after its line 22, where a further record was expected.",
                      "          Expected: record 13 of the untagged format, the tip shear points.",
                      "          An earlier record began on line 19 and ran on to line 20.",
                      "          A free-format record short of values takes them from the lines that follow.",
                      "Solution: Give the records that the input data file lacks."}},
        // The layer record of line 36 takes its bottom from line 37, the unit weights at the
        // top from line 38, and those at the bottom meet the next keyword.
        Located_Case{"KeywordShortLayerRecord",
                     kKeyword.c_str(),
                     {{"13 0 70\n", "13 0\n"}},
                     193,
                     {"**** Input Data Error No. 93 ****", "",
                      "Problem:  The input record at line 39 could not be read.",
                      "          Value 1 of the record should be a number, but reads \"LOADING\".",
                      "          Being read: the SOIL LAYERS section, which began on line 34.",
                      "          An earlier record began on line 36 and ran on to line 37.",
                      "          A free-format record short of values takes them from the lines that follow.",
                      "Solution: Correct that record of the input data file."}},
        // Without a section the pile has no length: the missing sections are named before a
        // printed depth is compared with the tip, which would otherwise be blamed.
        Located_Case{"KeywordPrintedCurvesWithoutSections",
                     kKeyword.c_str(),
                     {{"SECTIONS\n1\n1          steel pipe\n4\n60\n24\n0.5\n36000\n29000000\n", ""},
                      {"PrintPYCurves NO\n", "PrintPYCurves YES\n"},
                      {"0\nEND\n", "0\nDEPTHS OF PRINTED P-Y CURVES\n1\n1 5\nEND\n"}},
                     117,
                     {"**** Input Data Error No. 17 ****", "",
                      "Problem:  No pile section is given: the input data file has no \"SECTIONS\" section,",
                      "          or it gives 0 sections."}},
        // A layer typed upside down is refused on its own record, before its top becomes the
        // ground surface that a printed depth or the soil profile would be held to.
        Located_Case{"KeywordLayerUpsideDown",
                     kKeyword.c_str(),
                     {{"13 0 70\n", "13 70 0\n"},
                      {"PrintPYCurves NO\n", "PrintPYCurves YES\n"},
                      {"0\nEND\n", "0\nDEPTHS OF PRINTED P-Y CURVES\n1\n1 5\nEND\n"}},
                     195,
                     {"**** Input Data Error No. 95 ****", "",
                      "Problem:  The depth of the bottom of soil layer 1 is 0.0000E+00,",
                      "          outside its range: at or below the top of the layer, given as 7.0000E+01.",
                      "          It stands in the record on line 36 of the input data file.", "",
                      "Solution: Correct the value in the input data file."}},
        // Record 3 short of its ground slope takes the first property row's depth, and every
        // record after it runs a line late until the counts record reads no unit weight and
        // no curve: the error names the record that ran on.
        Located_Case{"PreviousVersionRecordShortOfAValue",
                     kPrevious.c_str(),
                     {{"100 2 0.0 18.0 0.0\n", "100 2 0.0 18.0\n"}},
                     107,
                     {"**** Input Data Error No. 7 ****", "",
                      "Problem:  Number of points defining effective unit weight vs. depth is",
                      "          zero and number of input p-y curves is also zero.", "",
                      "Solution: Please input data for soil layering vs. depth, effective unit",
                      "          weight vs. depth, and shear strength vs. depth to use internally",
                      "          generated p-y curves.",
                      "          Being read: record 5 of the previous-version format, the counts record.",
                      "          An earlier record began on line 4 and ran on to line 5.",
                      "          A free-format record short of values takes them from the lines that follow."}},
        // A value too small for four exponent columns keeps its E beside the limits it is
        // held to.
        Located_Case{"KeywordValueOfThreeExponentDigits",
                     kKeyword.c_str(),
                     {{"MaxDeflection 10.0\n", "MaxDeflection 9.999889E-321\n"}},
                     195,
                     {"**** Input Data Error No. 95 ****", "",
                      "Problem:  Solution control: the deflection limit is 9.999889E-321,",
                      "          outside its allowed range, from 1.0E-10 to 1.0E+10."}},
        // The 8-bit CSI (155), alone or as UTF-8, is shown by its code on the refused line, as
        // the other control characters are; UTF-8 text and a Latin-1 letter stay as they are.
        Located_Case{"KeywordOptionWithC1Bytes",
                     kKeyword.c_str(),
                     {{"UseLRFD NO\n", "UseLRFD N\x9bO caf\xc3\xa9 \xc2\x9b \xe9\n"}},
                     195,
                     {"", "INPUT ERROR - Unrecognized command for LRFD analysis option",
                      "UseLRFD N<code 155>O caf\xc3\xa9 <code 155> \xe9",
                      "Line 10 of the input data file; accepted there: \"UseLRFD YES\" or \"UseLRFD NO\"."},
                     {"**** Input Data Error No. 95 ****", "", "UseLRFD N<code 155>O caf\xc3\xa9 <code 155> \xe9",
                      "Line 10 of the input data file; accepted there: \"UseLRFD YES\" or \"UseLRFD NO\"."}}),
    [](const ::testing::TestParamInfo<Located_Case>& info) { return std::string(info.param.name); });

// A title in UTF-8 is the user's text: the report echoes it byte for byte.
TEST(LocatedErrorsText, AUTF8TitleIsEchoedAsItIsWritten) {
  const std::string title = "Pieu en acier \xc3\xa0 Montr\xc3\xa9" "al, \xe2\x80\x9c" "essai\xe2\x80\x9d \xf0\x9f\x8f\x97";
  Located_Case c{"title", kKeyword.c_str(),
                 {{"Steel pipe in an elastic subgrade: length study and pile-head stiffness\n", title + "\n"}},
                 0, {}};
  const testing::Finished_Run run = testing::Run_Whole_Input(Changed_Fixture(c));
  EXPECT_EQ(run.end_code, 0);
  EXPECT_NE(run.report.find("\n" + title + " "), std::string::npos) << run.report.substr(0, 3000);
}

}  // namespace
}  // namespace vgo
