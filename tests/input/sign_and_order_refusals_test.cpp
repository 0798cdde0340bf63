// Values whose sign or order has no meaning are refused where they are read, in each of the
// three formats: the block names the value, what it belongs to, the value as read and the line
// of its record. The values with a meaning of either sign still run, and a mirrored input (every
// lateral load and soil movement negated) gives the mirrored pile, as the symmetric curves ask.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

// Three inputs that carry every value concerned: two soil layers, one of user p-y curves; two
// p-y modifier rows; a distributed load of two points; a load case of type 1 and one of type 3;
// a tip shear curve; soil movements. US customary in the keyword and previous-version formats,
// SI in the untagged one.
const std::string kKeyword = R"(VARNOP6
TITLE
Elastic-plastic pipe pile in soft clay




OPTIONS
Units USCS
UseLRFD NO
ComputeKmatrix NO
UseTipShear YES
UseSoilMovement YES
UsePYModifiers YES
ComputeEIOnly NO
Loading STATIC
MaxIterations 200
MaxDeflection 10.0
Tolerance 1.0E-4
Increments 100
PrintSummaryOnly NO
PrintIncrement 5
PrintPYCurves NO
ComputeInteraction NO
SECTIONS
1
1          elastic pipe, plastic moment 2.4E6 in-lb
12
40
3
29000000
2400000
2400000
24
24
0.5
0.5
36.9
36.9
2549
2549
SOIL LAYERS
2
1 0 20
110 500 0.02
110 600 0.02
14 20 45
50 3
0 0
0.5 500
2.0 800
50 3
0 0
0.5 800
2.0 1200
TIP SHEAR
2
1 0 0
2 1.0 1000
GROUPEFF
2
1 0 1.0 1.0
2 20 0.8 1.0
SOIL MOVEMENTS
2
1 0 0.1
2 240 0
LOADING
2
1 1 10000 0 50000 1
2 3 10000 1.0E9 0 1
2
1 0 10
2 240 0
END
)";

const std::string kPreviousVersion = R"(VARNOP5
Previous-version run: pipe in soft clay over user curves, modifiers, types 1 and 3, tip shear, soil movement
1 1 0 0 1
100 2 0.0 60.0 0.0
0 24 1942 27.8 2.9E7
60 24 1942 27.8 2.9E7
2 2 2 2 2
1 0 20 0 0
14 20 70 0 0
0 50
70 50
0 400 0 0.02 0
20 600 0 0.01 0
0 1.0 1.0
20 0.8 1.0
20 3
0 0
0.5 500
2.0 800
70 3
0 0
0.5 800
2.0 1200
2 1 0
0 10
240 0
2
1 10000 0 0
3 10000 1.0E9 0
2
0 0
1.0 1000
2 1 0
100 1.0E-5 10.0
2
0 0.1
240 0
)";

const std::string kUntagged = R"(Untagged SI pile: user curves over sand, modifiers, loads of types 1 and 3, tip shear, soil movement
2 1 0 0 1
60 2 0.0 15.0 0.0
0 0.6 0.0064 0.28 2.5E7
15 0.6 0.0064 0.28 2.5E7
2 2 2 2 2
14 0 5 0
5 5 15 0
0 9
15 9
5 0 34 0
15 0 34 0
0 1.0 1.0
5 0.8 1.0
0 3
0 0
0.01 20
0.05 60
5 2
0 0
0.05 100
2 1 0
0 5
5 0
2
1 100 0 500
3 100 1.0E5 0
2
0 0
0.01 50
5 1 0
200 1.0E-7 0.1
3
0 0.01 5 0.005 15 0
)";

struct Format {
  const char* name;
  const std::string* input;
};

const Format kKeywordFormat{"keyword", &kKeyword};
const Format kPreviousFormat{"previous-version", &kPreviousVersion};
const Format kUntaggedFormat{"untagged", &kUntagged};

std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  std::string out = text;
  const std::size_t at = out.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) out.replace(at, from.size(), to);
  return out;
}

// The line of `text` that the change of `from` into `to` altered: the first line of `to` that
// differs from the same line of `from`.
int Changed_Line(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(to);
  EXPECT_NE(at, std::string::npos) << to;
  int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  std::size_t k = 0;
  while (k < from.size() && k < to.size() && from[k] == to[k]) {
    if (to[k] == '\n') ++line;
    ++k;
  }
  return line;
}

const std::string kStands = "\n          It stands in the record on line ";

std::string Range(const std::string& what, const std::string& value, const std::string& range) {
  return "Problem:  " + what + " is " + value + ",\n          outside its range: " + range + ".";
}

const std::string kRotation = "0 or above (a pile-head spring holds the rotation back, 0 leaves the head free)";
const std::string kPMultiplier = "0 or above (0 takes the soil's resistance away there)";
const std::string kYMultiplier = "above 0 (the pile's deflection is divided by it)";
const std::string kResistance = "0 or above (the soil resists the deflection, it does not push the pile on)";
const std::string kTipForce = "0 or above (the tip resists its displacement, it does not push the pile on)";
std::string Below(const std::string& before) {
  return "at or below " + before + ", the depth of the row before (the rows are given from the top down)";
}

struct Refusal {
  const Format* format;
  const char* value;
  std::string from;
  std::string to;  // the changed record, whose line the block names
  std::string problem;
};

TEST(SignAndOrderRefusals, EachValueIsRefusedWhereItIsReadWithItsValueAndLine) {
  const std::string lrfd = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/keyword_lrfd_two_sections.vgo");
  const Format lrfd_format{"keyword LRFD", &lrfd};
  const std::vector<Refusal> cases = {
      // A negative rotational stiffness (load type 3).
      {&kKeywordFormat, "rotational stiffness", "2 3 10000 1.0E9 0 1", "2 3 10000 -1.0E9 0 1",
       Range("The rotational stiffness of load case 2 (load type 3)", "-1.0000E+09", kRotation)},
      {&kPreviousFormat, "rotational stiffness", "3 10000 1.0E9 0", "3 10000 -1.0E9 0",
       Range("The rotational stiffness of load case 2 (load type 3)", "-1.0000E+09", kRotation)},
      {&kUntaggedFormat, "rotational stiffness", "3 100 1.0E5 0", "3 100 -1.0E5 0",
       Range("The rotational stiffness of load case 2 (load type 3)", "-1.0000E+05", kRotation)},
      // Negative p- and y-multipliers, and a y-multiplier of 0.
      {&kKeywordFormat, "p-multiplier", "2 20 0.8 1.0", "2 20 -0.8 1.0",
       Range("The p-multiplier of p-y modifier row 2", "-8.0000E-01", kPMultiplier)},
      {&kPreviousFormat, "p-multiplier", "20 0.8 1.0", "20 -0.8 1.0",
       Range("The p-multiplier of p-y modifier row 2", "-8.0000E-01", kPMultiplier)},
      {&kUntaggedFormat, "p-multiplier", "5 0.8 1.0", "5 -0.9 1.0",
       Range("The p-multiplier of p-y modifier row 2", "-9.0000E-01", kPMultiplier)},
      {&kKeywordFormat, "y-multiplier", "2 20 0.8 1.0", "2 20 0.8 -1.0",
       Range("The y-multiplier of p-y modifier row 2", "-1.0000E+00", kYMultiplier)},
      {&kPreviousFormat, "y-multiplier", "20 0.8 1.0", "20 0.8 -1.0",
       Range("The y-multiplier of p-y modifier row 2", "-1.0000E+00", kYMultiplier)},
      {&kUntaggedFormat, "y-multiplier", "5 0.8 1.0", "5 0.8 -1.0",
       Range("The y-multiplier of p-y modifier row 2", "-1.0000E+00", kYMultiplier)},
      {&kKeywordFormat, "y-multiplier 0 at the ground", "1 0 1.0 1.0", "1 0 1.0 0",
       Range("The y-multiplier of p-y modifier row 1", "0.0000E+00", kYMultiplier)},
      {&kPreviousFormat, "y-multiplier 0", "20 0.8 1.0", "20 0.8 0",
       Range("The y-multiplier of p-y modifier row 2", "0.0000E+00", kYMultiplier)},
      {&kUntaggedFormat, "y-multiplier 0 at the ground", "0 1.0 1.0", "0 1.0 0.0",
       Range("The y-multiplier of p-y modifier row 1", "0.0000E+00", kYMultiplier)},
      // A user p-y curve with a negative resistance, a tip shear curve with a negative force.
      {&kKeywordFormat, "user p-y resistance", "0.5 500\n", "0.5 -500\n",
       Range("The resistance p of point 2 of user p-y curve 3 (layer 2)", "-5.0000E+02", kResistance)},
      {&kPreviousFormat, "user p-y resistance", "0.5 800\n", "0.5 -800\n",
       Range("The resistance p of point 2 of user p-y curve 2", "-8.0000E+02", kResistance)},
      {&kUntaggedFormat, "user p-y resistance", "0.05 60\n", "0.05 -60\n",
       Range("The resistance p of point 3 of user p-y curve 1", "-6.0000E+01", kResistance)},
      {&kKeywordFormat, "tip shear force", "2 1.0 1000", "2 1.0 -1000",
       Range("The shear force of point 2 of the tip shear curve", "-1.0000E+03", kTipForce)},
      {&kPreviousFormat, "tip shear force", "1.0 1000\n", "1.0 -1000\n",
       Range("The shear force of point 2 of the tip shear curve", "-1.0000E+03", kTipForce)},
      {&kUntaggedFormat, "tip shear force", "0.01 50\n", "0.01 -50\n",
       Range("The shear force of point 2 of the tip shear curve", "-5.0000E+01", kTipForce)},
      // Depth tables out of order: a row above the one before.
      {&kKeywordFormat, "modifier depths", "2 20 0.8 1.0", "2 -70 0.8 1.0",
       Range("The depth of p-y modifier row 2", "-7.0000E+01", Below("0.0000E+00"))},
      {&kPreviousFormat, "modifier depths", "20 0.8 1.0", "-70 0.8 1.0",
       Range("The depth of p-y modifier row 2", "-7.0000E+01", Below("0.0000E+00"))},
      {&kUntaggedFormat, "modifier depths", "5 0.8 1.0", "-5 0.8 1.0",
       Range("The depth of p-y modifier row 2", "-5.0000E+00", Below("0.0000E+00"))},
      {&kKeywordFormat, "distributed load depths", "2 240 0\nEND", "2 -120 0\nEND",
       Range("The depth of distributed load point 2", "-1.2000E+02", Below("0.0000E+00"))},
      {&kPreviousFormat, "distributed load depths", "240 0\n2\n", "-120 0\n2\n",
       Range("The depth of distributed load point 2", "-1.2000E+02", Below("0.0000E+00"))},
      {&kUntaggedFormat, "distributed load depths", "5 0\n2\n", "-5 0\n2\n",
       Range("The depth of distributed load point 2", "-5.0000E+00", Below("0.0000E+00"))},
      {&lrfd_format, "LRFD distributed load depths", "1 0 5\n2 10 0\n", "1 0 5\n2 -10 0\n",
       Range("The depth of point 2 of the distributed load of LRFD load 2", "-1.0000E+01", Below("0.0000E+00"))},
      {&kKeywordFormat, "soil movement depths", "2 240 0\nLOADING", "2 -10 0\nLOADING",
       Range("The depth of soil movement point 2", "-1.0000E+01", Below("0.0000E+00"))},
      {&kPreviousFormat, "soil movement depths", "0 0.1\n240 0\n", "0 0.1\n-10 0\n",
       Range("The depth of soil movement point 2", "-1.0000E+01", Below("0.0000E+00"))},
      // The untagged pairs are one record: the third depth is the one out of order.
      {&kUntaggedFormat, "soil movement depths", "0 0.01 5 0.005 15 0", "0 0.01 5 0.005 2 0",
       Range("The depth of soil movement point 3", "2.0000E+00", Below("5.0000E+00"))},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(std::string(c.format->name) + ": " + c.value + ": " + c.to);
    const std::string input = Replaced(*c.format->input, c.from, c.to);
    const testing::Finished_Run run = testing::Run_Whole_Input(input);
    EXPECT_EQ(run.end_code, 195);
    const std::string block = "**** Input Data Error No. 95 ****\n\n" + c.problem + kStands +
                              std::to_string(Changed_Line(input, c.from, c.to)) + " of the input data file.\n\n" +
                              "Solution: Correct the value in the input data file.\n";
    EXPECT_NE(run.report.find(block), std::string::npos) << block << "\n----\n" << run.report.substr(0, 30000);
    EXPECT_NE(run.runtime.find(block), std::string::npos) << block << "\n----\n" << run.runtime;
    // Refused as read: no echo of the soil, no iteration, no modulus that is not a number.
    EXPECT_EQ(run.runtime.find("Iteration"), std::string::npos);
    EXPECT_EQ(run.report.find("not-a-number"), std::string::npos);
    EXPECT_EQ(run.report.find("Computed Values of Pile Loading"), std::string::npos);
  }
}

// The values whose sign has a meaning, each changed in one input: they still run to a normal
// end, as before (the inputs are those of the differential run's list of unchanged results).
TEST(SignAndOrderRefusals, MeaningfulSignsStillRun) {
  struct Kept {
    const Format* format;
    const char* value;
    std::string from;
    std::string to;
  };
  const std::vector<Kept> cases = {
      {&kKeywordFormat, "negative shear and moment", "1 1 10000 0 50000 1", "1 1 -10000 -100000 50000 1"},
      {&kKeywordFormat, "negative slope, deflection and moment (types 2, 4 and 5)",
       "2\n1 1 10000 0 50000 1\n2 3 10000 1.0E9 0 1\n",
       "4\n1 1 10000 0 50000 1\n2 2 -10000 -0.001 0 1\n3 4 -0.2 -50000 0 1\n4 5 -0.2 -0.001 0 1\n"},
      {&kKeywordFormat, "tension thrust", "1 1 10000 0 50000 1", "1 1 10000 0 -50000 1"},
      {&kKeywordFormat, "negative ground slope", "\nEND", "\nPILE BATTER AND SLOPE\n-5\n0\nEND"},
      {&kKeywordFormat, "p-multiplier 0", "2 20 0.8 1.0", "2 20 0 1.0"},
      {&kKeywordFormat, "rotational stiffness 0", "2 3 10000 1.0E9 0 1", "2 3 10000 0 0 1"},
      {&kKeywordFormat, "two modifier rows at one depth", "2 20 0.8 1.0", "2 0 0.8 1.0"},
      {&kPreviousFormat, "negative shear and moment", "1 10000 0 0\n", "1 -10000 -100000 0\n"},
      {&kPreviousFormat, "tension thrust", "1 10000 0 0\n", "1 10000 0 -50000\n"},
      {&kPreviousFormat, "negative ground slope", "100 2 0.0 60.0 0.0", "100 2 0.0 60.0 -5.0"},
      {&kPreviousFormat, "p-multiplier 0", "20 0.8 1.0", "20 0 1.0"},
      {&kUntaggedFormat, "negative shear and moment", "1 100 0 500", "1 -100 -50 500"},
      {&kUntaggedFormat, "tension thrust", "1 100 0 500", "1 100 0 -500"},
      {&kUntaggedFormat, "negative ground slope", "60 2 0.0 15.0 0.0", "60 2 0.0 15.0 -5.0"},
      {&kUntaggedFormat, "p-multiplier 0", "5 0.8 1.0", "5 0 1.0"},
  };
  for (const Kept& c : cases) {
    SCOPED_TRACE(std::string(c.format->name) + ": " + c.value);
    const testing::Finished_Run run = testing::Run_Whole_Input(Replaced(*c.format->input, c.from, c.to));
    EXPECT_EQ(run.end_code, 0) << run.runtime.substr(0, 4000);
    EXPECT_EQ(run.report.find("Input Data Error"), std::string::npos);
  }
}

// Negative distributed loads and soil movements, with negative shears: every lateral action of
// an input negated gives, node for node, the pile of the input mirrored (same depths, deflection,
// moment, shear and soil reaction negated), since the soil, the tip and the head spring resist
// alike either way.
TEST(SignAndOrderRefusals, NegativeLoadsAndMovementsGiveTheMirroredPile) {
  struct Mirror {
    const Format* format;
    std::vector<std::pair<std::string, std::string>> negations;
  };
  const std::vector<Mirror> mirrors = {
      {&kKeywordFormat,
       {{"1 1 10000 0 50000 1", "1 1 -10000 0 50000 1"}, {"2 3 10000 1.0E9", "2 3 -10000 1.0E9"},
        {"1 0 10\n", "1 0 -10\n"}, {"1 0 0.1\n", "1 0 -0.1\n"}}},
      {&kPreviousFormat,
       {{"1 10000 0 0\n", "1 -10000 0 0\n"}, {"3 10000 1.0E9", "3 -10000 1.0E9"}, {"0 10\n", "0 -10\n"},
        {"0 0.1\n", "0 -0.1\n"}}},
      {&kUntaggedFormat,
       {{"1 100 0 500", "1 -100 0 500"}, {"3 100 1.0E5", "3 -100 1.0E5"}, {"0 5\n", "0 -5\n"},
        {"0 0.01 5 0.005", "0 -0.01 5 -0.005"}}},
  };
  for (const Mirror& m : mirrors) {
    SCOPED_TRACE(m.format->name);
    std::string negated = *m.format->input;
    for (const auto& [from, to] : m.negations) negated = Replaced(negated, from, to);
    const testing::Finished_Run given = testing::Run_Whole_Input(*m.format->input);
    const testing::Finished_Run mirrored = testing::Run_Whole_Input(negated);
    ASSERT_EQ(given.end_code, 0) << given.runtime.substr(0, 4000);
    ASSERT_EQ(mirrored.end_code, 0) << mirrored.runtime.substr(0, 4000);
    const auto a = testing::Plotted_Node_Records(given.plot);
    const auto b = testing::Plotted_Node_Records(mirrored.plot);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    double largest = 0.0;
    for (const auto& record : a) largest = std::max(largest, std::fabs(record[1]));
    ASSERT_GT(largest, 0.0);
    for (std::size_t k = 0; k < a.size(); ++k) {
      ASSERT_EQ(a[k].size(), b[k].size());
      EXPECT_EQ(a[k][0], b[k][0]) << "record " << k;
      for (std::size_t v = 1; v < a[k].size(); ++v) {
        EXPECT_NEAR(a[k][v], -b[k][v], 1e-6 * std::max(1.0, std::fabs(a[k][v]))) << "record " << k << " value " << v;
      }
    }
  }
}

}  // namespace
}  // namespace vgo
