// The LRFD load report: factored loads from the totals by type with every factor taking part,
// the "Factored Load =" line of the positive factors, the batter transformation, and the
// distinct thrusts with each combination's index. Expected values are worked by hand.
#include "input/lrfd_load_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Lines_Of;

// True when some line equals the given one exactly, trailing spaces included.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// rfind from position 0 can only match at the start, which makes this a prefix test.
bool Has_Line_Starting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

// Appends one LRFD load in the pre-incremented slot, so the first load goes in slot 1 when the
// count starts at 0. Shear, moment and axial take the horizontal, moment and vertical values.
void Add_Load(Engine_State& s, int type, double horizontal, double moment, double vertical) {
  auto& lrfd = s.lrfd;
  const int i = ++lrfd.i_Number_of_LRFD_Loads;
  lrfd.i_LRFDLoadType[i] = type;
  lrfd.rd_LRFDShear[i] = horizontal;
  lrfd.rd_LRFDMoment[i] = moment;
  lrfd.rd_LRFDAxial[i] = vertical;
}

// Appends a combination in which only the listed types get factors, stored [type][combination];
// the other types keep what the state holds. The resistance factors default to 0.9, and the name
// is "Combination c".
int Add_Combination(Engine_State& s, std::initializer_list<std::pair<int, double>> factors, double phi_m = 0.9,
                    double phi_v = 0.9) {
  auto& lrfd = s.lrfd;
  const int c = ++lrfd.i_Number_of_LRFD_Combinations;
  for (const auto& [type, factor] : factors) lrfd.rd_LoadFactor[type][c] = factor;
  lrfd.rd_ResistanceFactorMoment[c] = phi_m;
  lrfd.rd_ResistanceFactorShear[c] = phi_v;
  lrfd.LRFD_Combination_Name[c] = "Combination " + std::to_string(c);
  return c;
}

TEST(LRFDLoadReport, FactoredLoadsTakeEveryFactorAndPrintOnlyThePositiveOnes) {
  auto state = testing::Make_State();
  auto& s = *state;
  s.options.IUNITS = i_USCS;
  Add_Load(s, 1, 100.0, 1000.0, 5000.0);   // DL
  Add_Load(s, 2, 200.0, 2000.0, 1000.0);   // LL
  Add_Load(s, 1, 50.0, 0.0, 0.0);          // a second DL adds to its total
  Add_Load(s, 14, 9999.0, 9999.0, 9999.0); // no such type: no text, no total
  Add_Combination(s, {{1, 1.25}, {2, 1.75}});
  Add_Combination(s, {{1, 0.0}, {2, 1.6}, {3, -1.0}}, 0.0, 0.0);
  Compute_And_Print_LRFD_Loads(s);
  const auto& lrfd = s.lrfd;
  EXPECT_DOUBLE_EQ(lrfd.rd_FactoredShear[1], 1.25 * 150.0 + 1.75 * 200.0);
  EXPECT_DOUBLE_EQ(lrfd.rd_FactoredMoment[1], 1.25 * 1000.0 + 1.75 * 2000.0);
  EXPECT_DOUBLE_EQ(lrfd.rd_FactoredAxial[1], 1.25 * 5000.0 + 1.75 * 1000.0);
  EXPECT_DOUBLE_EQ(lrfd.rd_FactoredShear[2], 1.6 * 200.0);
  const std::vector<std::string> lines = Lines_Of(s.files.report.text());
  EXPECT_TRUE(Has(lines, "Factored Load =  1.25*DL + 1.75*LL "));
  EXPECT_TRUE(Has(lines, "Factored Load =  + 1.60*LL "));
  // A factor not given prints 0.75 in the combination's block, as stored in the summary.
  EXPECT_TRUE(Has(lines, "Structural Resistance Factor for Flexure = 0.750"));
  // The combination row has 13 type columns, each showing "--" for a factor not above zero,
  // followed by the two resistance factors and the name.
  EXPECT_TRUE(Has_Line_Starting(lines, "  2     --    1.60    --     --     --     --     --     --     --     --     "
                                       "--     --     --    0.00   0.00   Combination 2"))
      << s.files.report.text();
  EXPECT_TRUE(Has(lines, "Factored Horizontal Force = " + std::string(18, ' ') + "537.50 lbs"));
  EXPECT_TRUE(Has(lines, "Factored Moment           = " + std::string(17, ' ') + "4750.00 in-lbs"));
  // The type-14 load is listed without a type text and counts nowhere.
  EXPECT_TRUE(Has(lines, "        4" + std::string(17, ' ') + "9999.00" + std::string(17, ' ') + "9999.00" +
                             std::string(17, ' ') + "9999.00" + std::string(13, ' ') + "0"));
  // Each load row shows its number, its type text, the three values and its point count, here 0.
  EXPECT_TRUE(Has(lines, "        1" + std::string(15, ' ') + "Dead Load   (DL)" + std::string(18, ' ') + "100.00" +
                             std::string(17, ' ') + "1000.00" + std::string(17, ' ') + "5000.00" +
                             std::string(13, ' ') + "0"));
  // The per-type total row sums both DL loads and ends with the count of loads of that type, 2.
  EXPECT_TRUE(Has(lines, "Dead Loads   (DL)" + std::string(18, ' ') + "150.00" + std::string(17, ' ') + "1000.00" +
                             std::string(17, ' ') + "5000.00" + std::string(11, ' ') + "2"));
  // No batter: no transformation block.
  EXPECT_FALSE(Has(lines, "Factored Loads Transformed for Pile Batter by Load Combination:"));
}

// Batters of 0 and 1.0E-7 rad are not above the 1.0E-6 threshold and leave the loads as given,
// while 10 degrees rotates them. Worked for 10 degrees: the shear is 1000*cos = 984.81, the axial
// is -1000*sin = -173.65 because the vertical load is 0, and the moment stays at 20.
TEST(LRFDLoadReport, BatterTurnsTheLoadsIntoShearAndThrust) {
  for (const double batter : {0.0, 1.0E-7, 10.0 * std::numbers::pi / 180.0}) {
    auto state = testing::Make_State();
    auto& s = *state;
    s.options.IUNITS = i_SI;
    s.geometry.rd_BatterAngle = batter;
    Add_Load(s, 5, 1000.0, 20.0, 0.0);
    Add_Combination(s, {{5, 1.0}});
    Compute_And_Print_LRFD_Loads(s);
    const std::vector<std::string> lines = Lines_Of(s.files.report.text());
    const bool turned = batter > 1.0E-6;
    EXPECT_EQ(Has(lines, "Factored Loads Transformed for Pile Batter by Load Combination:"), turned);
    if (!turned) {
      EXPECT_EQ(s.lrfd.rd_FactoredShear[1], 1000.0);
      EXPECT_EQ(s.lrfd.rd_FactoredAxial[1], 0.0);
      continue;
    }
    EXPECT_NEAR(s.lrfd.rd_FactoredShear[1], 984.8078, 1.0E-4);
    EXPECT_NEAR(s.lrfd.rd_FactoredAxial[1], -173.6482, 1.0E-4);
    EXPECT_EQ(s.lrfd.rd_FactoredMoment[1], 20.0);
    EXPECT_TRUE(Has(lines, "Pile PileBatter =  10.000 degrees"));
    EXPECT_TRUE(Has(lines, "   T(1,1) =  Cos(PileBatter) =   0.9848   T(1,2) = Sin(PileBatter) =   0.1736"));
    // The transformed row has blank space where a type text would go, then the shear, moment,
    // axial and the combination's name.
    EXPECT_TRUE(Has_Line_Starting(lines, "        1" + std::string(7, ' ') + std::string(13, ' ') + "984.81" +
                                             std::string(14, ' ') + "20.00" + std::string(12, ' ') + "-173.65" +
                                             "Combination 1"));
  }
}

// Combinations 1, 3 and 4 give an axial of 100 lb, and combination 2 gives 100 + 150 = 250. That
// leaves two distinct thrusts, stored in kips as 0.1 and 0.25. Each combination's index names its
// thrust's slot: 1 for 100 lb and 2 for 250 lb.
TEST(LRFDLoadReport, DistinctThrustsInKipsWithTheIndexOfEachCombination) {
  auto state = testing::Make_State();
  auto& s = *state;
  s.options.IUNITS = i_USCS;
  Add_Load(s, 1, 0.0, 0.0, 100.0);
  Add_Load(s, 2, 0.0, 0.0, 150.0);
  Add_Combination(s, {{1, 1.0}});
  Add_Combination(s, {{1, 1.0}, {2, 1.0}});
  Add_Combination(s, {{1, 1.0}});
  Add_Combination(s, {{1, 1.0}});
  Compute_And_Print_LRFD_Loads(s);
  EXPECT_EQ(s.lrfd_thrusts.i_Number_of_LRFD_Thrusts, 2);
  EXPECT_DOUBLE_EQ(s.lrfd_thrusts.rd_LRFD_Thrust[2], 0.25);
  EXPECT_EQ(s.axial_thrusts.i_Number_of_Axial_Thrusts, 2);
  EXPECT_DOUBLE_EQ(s.axial_thrusts.Axial_Thrust[1], 0.1);
  EXPECT_DOUBLE_EQ(s.axial_thrusts.Axial_Thrust[2], 0.25);
  EXPECT_EQ(s.lrfd_thrusts.i_Combination_Thrust_Index[1], 1);
  EXPECT_EQ(s.lrfd_thrusts.i_Combination_Thrust_Index[2], 2);
  EXPECT_EQ(s.lrfd_thrusts.i_Combination_Thrust_Index[3], 1);
  EXPECT_EQ(s.lrfd_thrusts.i_Combination_Thrust_Index[4], 1);
  const std::vector<std::string> lines = Lines_Of(s.files.report.text());
  // The list prints in the input's units, before the conversion to kips.
  EXPECT_TRUE(Has(lines, "Number of Unique Axial Thrust Values = 2"));
  EXPECT_TRUE(Has(lines, "   1         100.000"));
  EXPECT_TRUE(Has(lines, "   2         250.000"));
}


// The distributed points of a load print in the unit the profile is used in: inches along the
// pile in US runs (the distributed profile is read in inches), metres in SI runs.
TEST(LRFDLoadReport, DistributedPointsPrintWithTheLengthUnitTheyAreUsedIn) {
  // Pairs a unit system with the unit line expected under the distributed-point heading.
  struct Case {
    int units;
    const char* unit_line;
  };
  for (const Case& c : {Case{i_USCS, "                  in               lb/inch   "},
                        Case{i_SI, "                  m                kN/m      "}}) {
    auto state = testing::Make_State();
    auto& s = *state;
    s.options.IUNITS = c.units;
    Add_Load(s, 1, 10.0, 0.0, 0.0);
    auto& lrfd = s.lrfd;
    // Sets two points of load 1 directly, indexed [point][load], because Add_Load gives a load no
    // points.
    lrfd.i_Number_of_LRFD_Dist_Points[1] = 2;
    lrfd.rd_LRFDDistDepth[1][1] = 0.0;
    lrfd.rd_LRFDDistLoad[1][1] = 5.0;
    lrfd.rd_LRFDDistDepth[2][1] = 120.0;
    lrfd.rd_LRFDDistLoad[2][1] = 2.5;
    Add_Combination(s, {{1, 1.0}});
    Compute_And_Print_LRFD_Loads(s);
    const std::vector<std::string> lines = Lines_Of(s.files.report.text());
    // Lines are found relative to the heading: the count line sits two above it, and the unit
    // line, the rule and both points follow in the four below, which the size check ensures exist.
    const auto heading = std::find(lines.begin(), lines.end(), "Point           Depth          Distributed Load");
    ASSERT_NE(heading, lines.end());
    ASSERT_GE(lines.end() - heading, 5);
    EXPECT_EQ(*(heading - 2), "Number of Distributed Loading Points Input for Load Group 1 = 2");
    EXPECT_EQ(*(heading + 1), c.unit_line);
    EXPECT_EQ(*(heading + 2), "-----     ----------------     ----------------");
    EXPECT_EQ(*(heading + 3), "   1                 0.00                 5.00");
    EXPECT_EQ(*(heading + 4), "   2               120.00                 2.50");
  }
}

}  // namespace
}  // namespace vgo
