// Whole runs of inputs that once ended with a verdict nothing supported, or with an error that
// hid its cause: each is now refused with the end code of its error and words that name the
// cause (the section, the line, the layer, the depth or the value and its range), or, for a
// gap between soil layers, runs with a warning that says what became of the gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using Changes = std::vector<std::pair<std::string, std::string>>;

std::string Changed_Fixture(const std::string& name, const Changes& changes) {
  std::string text = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
  for (const auto& [from, to] : changes) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << name << ": " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// The number of the line of `text` on which `needle` begins, counted here from the text itself.
int Line_Of(const std::string& text, const std::string& needle) {
  const std::size_t at = text.find(needle);
  EXPECT_NE(at, std::string::npos) << needle;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

struct Refused_Case {
  const char* name;
  const char* fixture;
  Changes changes;
  int end_code;
  // Words of the block, and the line of the input data file each is to name: `line_of`, when
  // not empty, is the text that begins on that line, and "@" in a word stands for its number.
  std::vector<std::string> words;
  std::string line_of = {};
  // The block goes to the runtime file too (else the runtime file has its head line alone).
  bool in_runtime = true;
};

std::string With_Line(std::string word, int line) {
  const std::size_t at = word.find('@');
  if (at != std::string::npos) word.replace(at, 1, std::to_string(line));
  return word;
}

const std::string kSoftClayLayer = "SOIL LAYERS\n1\n1 0 45\n110 500 0.02\n110 800 0.01\n";
const std::string kLRFDLoads =
    "LRFD LOADS\n2\n1 1 10000 100000 100000 0\n2 2 8000 50000 50000 2\n1 0 5\n2 10 0\n";
const std::string kLRFDFactors =
    "LRFD FACTORS AND CASES\n2\n1 1.25 1.75 0 0 0 0 0 0 0 0 0 0 0 0.9 0.75\nStrength I\n"
    "2 0.9 0 0 0 0 0 0\n  0 0 0 0 0 1.5 1.0 0.9\n  Service combination\n";
const std::string kUnitsRange = ",\n          outside its range: 1 (US customary units), 2 (SI units) or 3 (general units).";

TEST(RefusedInputs, EndWithTheErrorThatNamesTheirCause) {
  const std::string stands = "          It stands in the record on line @ of the input data file.";
  const std::string lrfd_end =
      "Line @ of the input data file; accepted there: \"END\" after the sections \"LRFD LOADS\" and \"LRFD "
      "FACTORS AND CASES\", both of which a run with \"UseLRFD YES\" needs.";
  const std::vector<Refused_Case> cases = {
      // An LRFD run takes its loads and its combinations from these two sections alone.
      {"LRFD run without LRFD LOADS", "keyword_lrfd_two_sections.vgo", {{kLRFDLoads, ""}}, 198,
       {"**** Input Data Error No. 98 ****", "Problem:  The input data file has no section \"LRFD LOADS\".",
        lrfd_end},
       "END\n"},
      {"LRFD run without its combinations", "keyword_lrfd_two_sections.vgo", {{kLRFDFactors, ""}}, 194,
       {"**** Input Data Error No. 94 ****",
        "Problem:  The input data file has no section \"LRFD FACTORS AND CASES\".", lrfd_end},
       "END\n"},
      {"LRFD run without either", "keyword_lrfd_two_sections.vgo", {{kLRFDLoads, ""}, {kLRFDFactors, ""}}, 198,
       {"Problem:  The input data file has no section \"LRFD LOADS\"."}},
      // An analysis of computed bending stiffness with no thrust has no curve to read it from.
      {"previous version, type 3, no thrusts", "previous_soft_clay_sand.dat",
       {{"2 1 0 0 0\n", "2 3 0 0 0\n"}, {"100 2.54E-7 0.5\n", "100 2.54E-7 0.5\n1\n0          thrusts\n"}}, 195,
       {"Problem:  The number of axial thrusts is 0,\n          outside its range: 1 to 100 (the sections' bending "
        "stiffness is computed at each thrust).",
        stands},
       "0          thrusts"},
      // User p-y points in increasing deflection, in both the keyword and the untagged format.
      {"keyword user p-y points out of order", "keyword_elastic_plastic_pipe.vgo",
       {{kSoftClayLayer, "SOIL LAYERS\n1\n14 0 45\n110 3\n0 0\n0.5 100\n0.2 200\n110 3\n0 0\n0.1 100\n0.5 200\n"}},
       195,
       {"Problem:  The deflection y of point 3 of user p-y curve 1 (layer 1) is 2.0000E-01,\n          outside its range: "
        "above 5.0000E-01, the deflection of point 2 (the points of a curve are given in increasing deflection).",
        stands},
       "0.2 200\n"},
      {"untagged user p-y points out of order", "untagged_user_curves_sand.dat", {{"0.5 6000\n", "0.05 6000\n"}}, 195,
       {"Problem:  The deflection y of point 3 of user p-y curve 2 is 5.0000E-02,\n          outside its range: above "
        "1.0000E-01, the deflection of point 2 (the points of a curve are given in increasing deflection).",
        stands},
       "0.05 6000\n"},
      {"untagged user p-y points of equal deflection", "untagged_user_curves_sand.dat", {{"0.5 1500\n", "0.1 1500\n"}},
       195, {"Problem:  The deflection y of point 3 of user p-y curve 1 is 1.0000E-01,\n          outside its range: above 1.0000E-01"}},
      // The strand pattern, like the grade, selects from a fixed list.
      {"strand pattern 7", "keyword_prestressed_square_pile.vgo",
       {{"1          pattern: square", "7          pattern: square"}}, 195,
       {"INPUT ERROR - Unrecognized strand pattern 7 in section 1.",
        "Strand patterns are 0 (on a circle), 1 (on a square, the pair on the y faces) and"},
       "", false},
      {"strand pattern -1", "keyword_prestressed_square_pile.vgo",
       {{"1          pattern: square", "-1         pattern: square"}}, 195,
       {"INPUT ERROR - Unrecognized strand pattern -1 in section 1."}, "", false},
      // The codes of the older formats' options record.
      {"untagged units code 0", "untagged_soft_clay_sand.dat", {{"1 1 0 0 0\n", "0 1 0 0 0\n"}}, 192,
       {"**** Input Data Error No. 92 ****", "Problem:  The units code of the options record is 0" + kUnitsRange, stands},
       "0 1 0 0 0\n"},
      {"untagged units code 4", "untagged_soft_clay_sand.dat", {{"1 1 0 0 0\n", "4 1 0 0 0\n"}}, 192,
       {"Problem:  The units code of the options record is 4" + kUnitsRange}},
      {"untagged units code -1", "untagged_soft_clay_sand.dat", {{"1 1 0 0 0\n", "-1 1 0 0 0\n"}}, 192,
       {"Problem:  The units code of the options record is -1" + kUnitsRange}},
      {"untagged units code 1000000", "untagged_soft_clay_sand.dat", {{"1 1 0 0 0\n", "1000000 1 0 0 0\n"}}, 192,
       {"Problem:  The units code of the options record is 1000000" + kUnitsRange}},
      {"previous-version units code 5", "previous_soft_clay_sand.dat", {{"2 1 0 0 0\n", "5 1 0 0 0\n"}}, 192,
       {"Problem:  The units code of the options record is 5" + kUnitsRange, stands}, "5 1 0 0 0\n"},
      {"untagged analysis type 0", "untagged_soft_clay_sand.dat", {{"1 1 0 0 0\n", "1 0 0 0 0\n"}}, 192,
       {"Problem:  The analysis type of the options record is 0,\n          outside its range: 1 to 5.", stands}, "1 0 0 0 0\n"},
      {"untagged analysis type 6", "untagged_soft_clay_sand.dat", {{"1 1 0 0 0\n", "1 6 0 0 0\n"}}, 192,
       {"Problem:  The analysis type of the options record is 6,\n          outside its range: 1 to 5."}},
      {"previous-version analysis type 6", "previous_soft_clay_sand.dat", {{"2 1 0 0 0\n", "2 6 0 0 0\n"}}, 192,
       {"Problem:  The analysis type of the options record is 6,\n          outside its range: 1 to 5."}},
      // The untagged solution record holds the ranges of the previous version's.
      {"untagged iteration limit -100", "untagged_soft_clay_sand.dat", {{"100 1.0E-5 10.0\n", "-100 1.0E-5 10.0\n"}},
       164,
       {"**** Input Data Error No. 64 ****", "Input value for iteration limit is outside the range of 40 to 1000.",
        "The input value is -100, on line @ of the input data file."},
       "-100 1.0E-5"},
      {"untagged tolerance 0", "untagged_soft_clay_sand.dat", {{"100 1.0E-5 10.0\n", "100 0 10.0\n"}}, 165,
       {"Input value of convergence tolerance is too small (less than 1E-10 inches).",
        "The input value is 0.0000E+00, on line @ of the input data file."},
       "100 0 10.0"},
      {"untagged tolerance 0.01", "untagged_soft_clay_sand.dat", {{"100 1.0E-5 10.0\n", "100 0.01 10.0\n"}}, 166,
       {"The input value is 1.0000E-02, on line @ of the input data file."}, "100 0.01 10.0"},
      {"previous-version SI tolerance 2.6E-5", "previous_soft_clay_sand.dat",
       {{"100 2.54E-7 0.5\n", "100 2.6E-5 0.5\n"}}, 168,
       {"Input value of convergence tolerance too large (more than 2.54E-5 meters). ",
        "The input value is 2.6000E-05, on line @ of the input data file."},
       "100 2.6E-5"},
      // General units have no default eps50 or k.
      {"general units, soft clay without eps50", "keyword_elastic_plastic_pipe.vgo",
       {{"Units USCS\n", "Units GENERAL\n"}, {"110 500 0.02\n110 800 0.01\n", "110 500 0\n110 800 0\n"}}, 195,
       {"**** Input Data Error No. 95 ****", "Problem:  No value of Epsilon-50 greater than zero was input",
        "          for soil layer number 1, of soil model Soft Clay, in general units.",
        "          General units have no default value of Epsilon-50."}},
      {"general units, soft clay without eps50 at its bottom", "keyword_elastic_plastic_pipe.vgo",
       {{"Units USCS\n", "Units GENERAL\n"}, {"110 800 0.01\n", "110 800 0\n"}}, 195,
       {"          for soil layer number 1, of soil model Soft Clay, in general units."}},
      {"general units, stiff clay without eps50", "keyword_elastic_plastic_pipe.vgo",
       {{"Units USCS\n", "Units GENERAL\n"}, {kSoftClayLayer, "SOIL LAYERS\n1\n3 0 45\n110 2000 0\n110 3000 0\n"}},
       195, {"          for soil layer number 1, of soil model Stiff Clay w/o Free Water, in general units."}},
      {"general units, sand without k", "keyword_elastic_plastic_pipe.vgo",
       {{"Units USCS\n", "Units GENERAL\n"}, {kSoftClayLayer, "SOIL LAYERS\n1\n5 0 45\n110 32 0\n110 34 0\n"}}, 195,
       {"Problem:  No value of the p-y subgrade modulus k greater than zero was input",
        "          for soil layer number 1, of soil model Sand (Reese, et al.), in general units."}},
      {"general units, untagged soft clay without eps50", "untagged_soft_clay_sand.dat",
       {{"1 1 0 0 0\n", "3 1 0 0 0\n"}, {"0 400 0 0.02\n20 600 0 0.01\n", "0 400 0 0\n20 600 0 0\n"}}, 195,
       {"          for soil layer number 1, of soil model Soft Clay, in general units."}},
      // Overlapping layers, in the keyword and the untagged format.
      {"keyword layers overlapping", "keyword_elastic_plastic_pipe.vgo",
       {{kSoftClayLayer, "SOIL LAYERS\n2\n1 0 30\n110 500 0.02\n110 600 0.02\n1 20 60\n110 600 0.02\n110 800 0.01\n"}},
       195,
       {"Problem:  Soil layer 2 begins at a depth of 20.000 ft, above the bottom of soil layer 1",
        "          at 30.000 ft: the two layers overlap from 20.000 ft to 30.000 ft.",
        "          Layer 2 is given on line @ of the input data file."},
       "1 20 60\n"},
      {"untagged layers overlapping", "untagged_soft_clay_sand.dat", {{"5 20 70 90\n", "5 15 70 90\n"}}, 195,
       {"Problem:  Soil layer 2 begins at a depth of 15.000 ft, above the bottom of soil layer 1",
        "          Layer 2 is given on line @ of the input data file."},
       "5 15 70 90\n"},
  };
  for (const Refused_Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = Changed_Fixture(c.fixture, c.changes);
    const int line = c.line_of.empty() ? 0 : Line_Of(input, c.line_of);
    const testing::Finished_Run run = testing::Run_Whole_Input(input);
    EXPECT_EQ(run.end_code, c.end_code);
    for (const std::string& word : c.words) {
      const std::string expected = With_Line(word, line);
      EXPECT_NE(run.report.find(expected), std::string::npos) << expected << "\n" << run.report.substr(0, 20000);
      if (c.in_runtime) {
        EXPECT_NE(run.runtime.find(expected), std::string::npos) << expected << "\n" << run.runtime;
      }
    }
    // A refused run reports no verdict and no result.
    EXPECT_EQ(run.report.find("have passed"), std::string::npos);
    EXPECT_EQ(run.report.find("Computed Values of Pile Loading"), std::string::npos);
  }
}

// The runs that the new refusals must not touch: both LRFD sections given, points in order,
// the eps50 and k given in general units, layers that meet.
TEST(RefusedInputs, TheirSoundNeighboursStillRun) {
  const std::vector<std::pair<const char*, Changes>> runs = {
      {"keyword_lrfd_two_sections.vgo", {}},
      {"keyword_elastic_plastic_pipe.vgo",
       {{kSoftClayLayer, "SOIL LAYERS\n1\n14 0 45\n110 3\n0 0\n0.2 100\n0.5 200\n110 3\n0 0\n0.1 100\n0.5 200\n"}}},
      {"untagged_soft_clay_sand.dat", {{"1 1 0 0 0\n", "3 1 0 0 0\n"}}},
      {"keyword_elastic_plastic_pipe.vgo",
       {{kSoftClayLayer, "SOIL LAYERS\n2\n1 0 20\n110 500 0.02\n110 600 0.02\n1 20 60\n110 600 0.02\n110 800 0.01\n"}}},
      {"untagged_soft_clay_sand.dat", {}},
  };
  for (const auto& [fixture, changes] : runs) {
    SCOPED_TRACE(fixture);
    const testing::Finished_Run run = testing::Run_Whole_Input(Changed_Fixture(fixture, changes));
    // A normal end (warnings make it negative).
    EXPECT_LE(run.end_code, 0) << run.runtime;
    EXPECT_EQ(run.report.find("POSSIBLE INPUT DATA ERROR ****\n\nSoil layer"), std::string::npos);
  }
}

// A gap between two layers is closed by moving the lower layer's top up to the bottom of the
// layer above, as every layer top is made continuous; the warning names both layers and the
// depths, and the run is the run of the layers as moved.
TEST(RefusedInputs, AGapBetweenLayersRunsWithAWarningThatSaysWhatBecameOfIt) {
  const std::string gap = "SOIL LAYERS\n2\n1 0 20\n110 500 0.02\n110 600 0.02\n1 25 60\n110 600 0.02\n110 800 0.01\n";
  const testing::Finished_Run run = testing::Run_Whole_Input(
      Changed_Fixture("keyword_elastic_plastic_pipe.vgo", {{kSoftClayLayer, gap}}));
  EXPECT_EQ(run.end_code, 0) << run.runtime;
  const std::string warning =
      "\n**** Warning - POSSIBLE INPUT DATA ERROR ****\n\n"
      "Soil layer 2 begins at a depth of 25.000 ft, below the bottom of soil layer 1 at 20.000 ft.\n"
      "Layer 2 is taken to begin at 20.000 ft, so that the layers meet: from 20.000 ft to 25.000 ft\n"
      "the soil model of layer 2 is used, with soil properties interpolated\n"
      "between those of the bottom of layer 1 and the top of layer 2.\n"
      "Please check your data.\n";
  EXPECT_NE(run.report.find(warning), std::string::npos) << run.report.substr(0, 12000);
  EXPECT_NE(run.runtime.find(warning), std::string::npos) << run.runtime;
  // The echo prints the top as moved.
  const std::size_t layer2 = run.report.find("\nLayer 2 is ", run.report.find("Soil and Rock Layering Information"));
  ASSERT_NE(layer2, std::string::npos);
  const std::size_t top = run.report.find("Distance from top of pile to top of layer", layer2);
  ASSERT_NE(top, std::string::npos);
  EXPECT_NE(run.report.substr(top, 80).find("20.000 ft"), std::string::npos) << run.report.substr(top, 80);

  // The older formats name the strength rows instead of the layer's two points.
  const testing::Finished_Run untagged = testing::Run_Whole_Input(
      Changed_Fixture("untagged_soft_clay_sand.dat", {{"5 20 70 90\n", "5 22 70 90\n"}}));
  EXPECT_EQ(untagged.end_code, 0) << untagged.runtime;
  EXPECT_NE(untagged.report.find("Soil layer 2 begins at a depth of 22.000 ft, below the bottom of soil layer 1 at "
                                 "20.000 ft.\nLayer 2 is taken to begin at 20.000 ft, so that the layers meet: from "
                                 "20.000 ft to 22.000 ft\nthe soil model of layer 2 is used, with the soil properties "
                                 "of the\nsoil strength rows at each depth.\n"),
            std::string::npos);
}

}  // namespace
}  // namespace vgo

namespace vgo {
namespace {

// The value printed after `label` in the first block after `from` of the report.
double Printed_Value_After(const std::string& report, const std::string& from, const std::string& label) {
  const std::size_t block = report.find(from);
  EXPECT_NE(block, std::string::npos) << from;
  if (block == std::string::npos) return 0.0;
  const std::size_t at = report.find(label, block);
  EXPECT_NE(at, std::string::npos) << label;
  return at == std::string::npos ? 0.0 : std::stod(report.substr(at + label.size(), 12));
}

// A soft clay layer thinner than an increment (10.10 to 10.15 ft, between nodes at 120.0 and
// 124.8 in) under a stronger soft clay: its printed curve is placed by the layering correction,
// as a node of it would be, not at its depth below the ground (121.5 in).
TEST(PrintedPYCurves, ALayerThatHoldsNoNodeIsPlacedByTheLayeringCorrection) {
  const std::string soil =
      "SOIL LAYERS\n3\n1 0 10.10\n110 2000 0.01\n110 2000 0.01\n1 10.10 10.15\n110 500 0.02\n110 500 0.02\n"
      "1 10.15 45\n110 500 0.02\n110 800 0.01\n";
  const testing::Finished_Run run = testing::Run_Whole_Input(Changed_Fixture(
      "keyword_elastic_plastic_pipe.vgo", {{"PrintPYCurves NO\n", "PrintPYCurves YES\n"},
                                           {kSoftClayLayer, soil},
                                           {"END\n", "DEPTHS OF PRINTED P-Y CURVES\n1\n1 10.125\nEND\n"}}));
  // A normal end, with the warning of a soft clay stronger than the criterion's range above.
  ASSERT_EQ(run.end_code, -3041) << run.runtime;
  // The hand calculation, in pounds and inches: b = 24, gamma = 110 / 1728, J = 0.5.
  const double b = 24.0, gamma = 110.0 / 1728.0, J = 0.5;
  // Layer 1 (c = 2000 psf): pu = 3 c b + (gamma b + J c) x, below its limit 9 b c all the way
  // (which it reaches only at 236 in), summed to its bottom at 121.2 in (nodes every 4.8 in,
  // the last at 120 in), exactly for a straight pu.
  const double c1 = 2000.0 / 144.0, bottom = 121.2;
  const double slope = gamma * b + J * c1;
  const double R = 3.0 * c1 * b * bottom + slope * bottom * bottom / 2.0;
  // Layer 2 (c = 500 psf): R is beyond R1, so X = X1 + (R - R1) / (9 b c).
  const double c2 = 500.0 / 144.0;
  const double X1 = 6.0 * b * c2 / (0.5 * c2 + gamma * b);
  const double R1 = X1 * (b * (3.0 * c2 + J * X1 * gamma) + 0.25 * c2 * X1);
  ASSERT_GT(R, R1);
  const double X = X1 + (R - R1) / (9.0 * b * c2);
  const double printed = Printed_Value_After(run.report, "Soil Layer Number           =            2",
                                             "Equivalent Depth            = ");
  // The curve's depth is 0.3 in into the layer; the report prints three decimals.
  EXPECT_NEAR(printed, X + 0.3, 0.002) << "hand calculation " << X + 0.3;
  EXPECT_GT(printed, 2.0 * 121.5);
}

}  // namespace
}  // namespace vgo
