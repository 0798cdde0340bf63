// Soil properties at a depth: the strength at layer interfaces by class pair, the averages
// from the ground surface, the point interpolations and every error block with its order.
#include "soil/soil_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kSoftClay = 1, kStiffClay = 2, kSand = 5, kWeakRock = 8, kPiedmont = 10, kCemSilt = 11,
              kUser = 14, kMassRock = 16;

Soil_Values Strength(double c) { return Soil_Values{.c = c}; }

// Two layers meeting at depth 10: the upper one's strength ca at its bottom, the lower one's
// cb at its top, both layers with a different value at their far end.
PY_Harness Two_Layers(int above, double ca, int below, double cb, double pile_length = 100.0) {
  PY_Harness h(pile_length);
  h.layer(above, 0.0, 10.0, Strength(ca + 7.0), Strength(ca));
  h.layer(below, 10.0, 20.0, Strength(cb), Strength(cb + 7.0));
  return h;
}

const Lines kStopLine(const char* name) {
  return {"", "", std::string("Varno ended prematurely due to input error number ") + name};
}

Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(StrengthAtInterface, RulesByClassPair) {
  struct Case {
    int above;
    double ca;
    int below;
    double cb;
    double expected;
  };
  const Case cases[] = {
      {kSoftClay, 2.0, kStiffClay, 4.0, 3.0},    // cohesive over cohesive: the mean
      {kSoftClay, 2.0, kWeakRock, 100.0, 52.0},  // cohesive over rock: 2c stands for the clay
      {kWeakRock, 100.0, kSoftClay, 2.0, 52.0},  // rock over cohesive
      {kWeakRock, 100.0, kWeakRock, 200.0, 150.0},
      {kSand, 0.0, kSoftClay, 2.0, 2.0},  // the cohesive side's value alone
      {kSoftClay, 2.0, kSand, 0.0, 2.0},
      {kWeakRock, 100.0, kSand, 0.0, 100.0},
      {kSoftClay, 2.0, kUser, 9.0, 2.0},
      {kUser, 9.0, kWeakRock, 100.0, 100.0},
      {kCemSilt, 3.0, kSoftClay, 5.0, 4.0},  // cemented silt with c > 0 is cohesive
      {kCemSilt, 0.0, kSoftClay, 5.0, 5.0},  // with c = 0 cohesionless
      // No rule for the pair: the lower layer's value.
      {kMassRock, 10.0, kSoftClay, 2.0, 2.0},
      {kSoftClay, 2.0, kMassRock, 10.0, 10.0},
      {kCemSilt, 0.0, kSand, 1.0, 1.0},
      {kSand, 1.0, kSand, 3.0, 3.0},
      {kPiedmont, 6.0, kUser, 8.0, 8.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.above) + " over " + std::to_string(c.below));
    PY_Harness h = Two_Layers(c.above, c.ca, c.below, c.cb);
    EXPECT_DOUBLE_EQ(C(h.state(), 10.0), c.expected);
    EXPECT_TRUE(h.state().py.b_AtInterface);
    EXPECT_EQ(h.error(), 0);
    EXPECT_TRUE(h.report().empty());
  }
}

TEST(StrengthAtInterface, AtThePileTipTheUpperLayersValue) {
  PY_Harness h = Two_Layers(kSoftClay, 2.0, kStiffClay, 4.0, 10.0);
  EXPECT_DOUBLE_EQ(C(h.state(), 10.0), 2.0);
  EXPECT_TRUE(h.state().py.b_AtInterface);
  // A lower layer without a rule does not matter at the tip either.
  PY_Harness rock = Two_Layers(kSoftClay, 2.0, kMassRock, 10.0, 10.0);
  EXPECT_DOUBLE_EQ(C(rock.state(), 10.0), 2.0);
}

// A tip within rounding of the boundary (a billionth of the pile length) is on it, the upper
// layer's last node as the layer map has it, and takes the upper value from either side. A tip
// clearly below it is the lower layer's node and takes that layer's own value, clearly above
// the upper layer's: the lengths of the length study fall there (0.85 in single precision
// times 18 m is 15.3000004 m), and a massive rock below sand reads its own qu.
TEST(StrengthAtInterface, ATipOnTheBoundaryIsTheUpperLayersAndClearlyBelowItTheLowerLayers) {
  const double on_below = 10.0 * (1.0 + 5.0E-10);
  const double on_above = 10.0 * (1.0 - 5.0E-10);
  const double below = 10.0 + 4.0E-7;
  const double above = 10.0 - 4.0E-7;
  struct Case {
    int above;
    double ca;
    int below;
    double cb;
    double tip;
    double expected;
    bool at_interface;
  };
  const Case cases[] = {
      {kSand, 0.0, kMassRock, 100.0, on_below, 0.0, true},
      {kSoftClay, 2.0, kStiffClay, 4.0, on_below, 2.0, true},
      {kSoftClay, 2.0, kStiffClay, 4.0, on_above, 2.0, true},
      // The rock's own value, 100 at its top rising by 0.7 a unit of depth.
      {kSand, 0.0, kMassRock, 100.0, below, 100.0 + 0.7 * 4.0E-7, false},
      {kSoftClay, 2.0, kStiffClay, 4.0, below, 4.0 + 0.7 * 4.0E-7, false},
      {kSand, 0.0, kMassRock, 100.0, above, 0.7 * 4.0E-7, false},
      {kSoftClay, 2.0, kStiffClay, 4.0, above, 2.0 + 0.7 * 4.0E-7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.above) + " over " + std::to_string(c.below) + " at " + std::to_string(c.tip));
    PY_Harness h = Two_Layers(c.above, c.ca, c.below, c.cb, c.tip);
    EXPECT_NEAR(C(h.state(), c.tip), c.expected, 1.0E-12);
    EXPECT_EQ(h.state().py.b_AtInterface, c.at_interface);
    EXPECT_EQ(h.error(), 0);
  }
}

// On the interface to within a billionth of the pile length (1E-7 on this pile of 100), in
// the layer's own values beyond it.
TEST(StrengthAtInterface, WithinRoundingOfTheInterfaceAndAwayFromIt) {
  PY_Harness h = Two_Layers(kSoftClay, 2.0, kStiffClay, 4.0);
  EXPECT_DOUBLE_EQ(C(h.state(), 10.0 + 5.0E-8), 3.0);
  EXPECT_TRUE(h.state().py.b_AtInterface);
  EXPECT_DOUBLE_EQ(C(h.state(), 10.0 - 9.0E-8), 3.0);
  EXPECT_NEAR(C(h.state(), 10.0 + 5.0E-7), 4.0 + 0.7 * 5.0E-7, 1.0E-12);
  EXPECT_FALSE(h.state().py.b_AtInterface);
  EXPECT_NEAR(C(h.state(), 10.0 - 5.0E-7), 2.0 + 0.7 * 5.0E-7, 1.0E-12);
  EXPECT_FALSE(h.state().py.b_AtInterface);
  // Inside layer 1 (9.0 at 0, 2.0 at 10): linear, and the flag is cleared again.
  EXPECT_DOUBLE_EQ(C(h.state(), 5.0), 5.5);
  EXPECT_FALSE(h.state().py.b_AtInterface);
  EXPECT_DOUBLE_EQ(C(h.state(), 15.0), 7.5);
}

TEST(StrengthAtInterface, AProfileRowThatIsNoBoundaryGivesThePlainValue) {
  // Older formats give free rows by depth: a row at 10 inside one layer is no interface.
  PY_Harness h;
  h.layer(kSoftClay, 0.0, 20.0, Strength(1.0), Strength(5.0));
  auto& profile = h.state().soil_profile;
  profile.i_Number_of_Profile_Points = 3;
  profile.rd_ProfileDepth = {0.0, 0.0, 10.0, 20.0};
  profile.rd_Cohesion = {0.0, 1.0, 3.0, 5.0};
  EXPECT_DOUBLE_EQ(C(h.state(), 10.0), 3.0);
  EXPECT_TRUE(h.state().py.b_AtInterface);
  EXPECT_NEAR(C(h.state(), 10.0 + 5.0E-7), 3.0000001, 1.0E-12);
  EXPECT_EQ(h.error(), 0);
}

TEST(StrengthAtProfileBottom, LastValueWithinRoundingElseInputError5) {
  PY_Harness h;
  h.layer(kSoftClay, 0.0, 20.0, Strength(1.0), Strength(6.0));
  EXPECT_DOUBLE_EQ(C(h.state(), 20.0), 6.0);
  EXPECT_DOUBLE_EQ(C(h.state(), 20.0 + 9.0E-8), 6.0);
  EXPECT_EQ(h.error(), 0);

  EXPECT_EQ(C(h.state(), 20.5), 0.0);
  EXPECT_EQ(h.error(), 105);
  const Lines block = {"**** Input Data Error No. 5 ****",
                       "",
                       "An error was detected that is related to an incompatibility",
                       "between the input data defining pile embedment depth and soil ",
                       "shear strength values versus depth.",
                       "",
                       "Problem:  The value for a pile station depth is   2.0500E+01",
                       "This depth is below the deepest extent of the input curve for",
                       "soil shear strength versus depth at     20.000",
                       "",
                       "Solution:  Please revise the input data by either extending ",
                       "the maximum depth for soil shear strength or shorten the ",
                       "pile to be wholly within the defined soil layers.",
                       ""};
  EXPECT_EQ(h.report(), Concat(block, kStopLine("INP00005")));
  EXPECT_EQ(h.runtime(), block);
}

TEST(StrengthErrors, ZeroDepthStepGivesInputError60) {
  // A first layer of zero thickness: a depth above it has no step to interpolate over.
  PY_Harness h;
  h.layer(kSoftClay, 0.0, 0.0, Strength(1.0), Strength(1.0));
  h.layer(kSoftClay, 0.0, 10.0, Strength(1.0), Strength(2.0));
  EXPECT_EQ(C(h.state(), -1.0), 0.0);
  EXPECT_EQ(h.error(), 160);
  const Lines block = {"**** Input Data Error No. 60 ****",
                       "",
                       "An error was found in the strength of soil input data when interpolating ",
                       "to obtain values of cohesion or uniaxial compressive strength.",
                       "",
                       "Problem:  The depth increment between the upper and lower soil depths in a ",
                       "layer is zero.  The depth of computation is     -1.000",
                       "",
                       "Solution:  Examine the program output file to find the depth in question",
                       "and correct the soil layer depth values. ",
                       ""};
  EXPECT_EQ(h.report(), Concat(block, kStopLine("INP00060")));
  EXPECT_EQ(h.runtime(), block);
}

TEST(StrengthErrors, ALayerCodeOfNoModelAtAnInterfaceGivesRuntimeError24) {
  PY_Harness h = Two_Layers(kSoftClay, 2.0, 0, 4.0);
  EXPECT_EQ(C(h.state(), 10.0), 0.0);
  EXPECT_EQ(h.error(), 224);
  const Lines dump = {"",
                      "",
                      " ***** Runtime Error No. 24 *****",
                      "",
                      " Error in f_c, please report by email to the maintainers of this engine",
                      "",
                      " X value for f(c) = 1.000000000000000E+01",
                      " Soil types: 1 = cohesive, 2 = cohesionless, 3 = rock, 4= user input)",
                      " Soil type above        = 1",
                      " Soil type below        = 0",
                      " cohesionless           = 2",
                      " cohesive               = 1",
                      " JBOT index             = 2",
                      " At tip condition       = F",
                      " KSOIL(jbot/2)          = 1",
                      " KSOIL(JBOT/2+1)        = 0"};
  EXPECT_EQ(h.report(), Concat(dump, kStopLine("RUN00024")));
  // The runtime file gets the dump's head line as the report has it.
  EXPECT_EQ(h.runtime(), (Lines{"", "", " ***** Runtime Error No. 24 *****"}));
}

// A depth given twice where no two layers meet is a step of the profile: the upper rows hold
// above it and the lower ones below; on it, the deepest row at the top of a layer and the
// shallowest elsewhere. No internal error.
TEST(StrengthAtAStep, TheUpperRowsHoldAboveTheLowerBelowAndTheLayersSideOnIt) {
  PY_Harness h;
  h.layer(kSoftClay, 0.0, 20.0, Strength(1.0), Strength(5.0));
  auto& profile = h.state().soil_profile;
  profile.i_Number_of_Profile_Points = 6;
  profile.rd_ProfileDepth = {0.0, 0.0, 0.0, 10.0, 10.0, 10.0, 20.0};
  profile.rd_Cohesion = {0.0, 9.0, 8.0, 1.0, 2.0, 3.0, 4.0};
  const struct {
    double z;
    double c;
  } cases[] = {
      {0.0, 8.0},            // the layer's top: the deeper of the two rows there
      {5.0, 4.5},            // between the deeper row at 0 and the shallowest at 10
      {10.0, 1.0},           // within the layer: the shallowest of the three rows at 10
      {10.0 - 5.0E-8, 1.0},  // within rounding of the step
      {15.0, 3.5},           // below the step: the deepest row at 10 and the row at 20
      {20.0, 4.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(C(h.state(), c.z), c.c) << c.z;
    EXPECT_EQ(h.error(), 0) << c.z;
  }
  EXPECT_TRUE(h.report().empty());
}

// Every column of the profile keeps to the strength's row at a step where no two layers meet,
// the step of the older formats' free rows inside a layer: the shallowest row on it within the
// layer, the deepest at the layer's top. At an interface the columns keep their own rule: the
// mean of both layers' values where both are given, the lower layer's k_rm.
TEST(ProfileColumnsAtAStep, EveryColumnTakesTheStrengthsRow) {
  PY_Harness h;
  h.layer(kSoftClay, 0.0, 20.0, Strength(1.0), Strength(5.0));
  h.layer(kSoftClay, 20.0, 30.0, Strength(5.0), Strength(5.0));
  auto& profile = h.state().soil_profile;
  profile.i_Number_of_Profile_Points = 6;
  profile.rd_ProfileDepth = {0.0, 0.0, 10.0, 10.0, 20.0, 20.0, 30.0};
  profile.rd_Cohesion = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  profile.rd_FrictionAngle = {0.0, 20.0, 22.0, 26.0, 28.0, 30.0, 32.0};
  profile.rd_Epsilon50 = {0.0, 0.02, 0.018, 0.01, 0.008, 0.006, 0.004};
  profile.rd_RQD = {0.0, 10.0, 20.0, 40.0, 50.0, 70.0, 80.0};
  Engine_State& s = h.state();
  const double on_step = 10.0 * (1.0 + 1.0E-12);  // a rounding step below the row
  for (const double z : {10.0, on_step}) {
    SCOPED_TRACE(z);
    EXPECT_DOUBLE_EQ(C(s, z), 2.0);
    EXPECT_DOUBLE_EQ(Interpolate_Friction_Angle_At_Depth(s, z), 22.0);
    EXPECT_DOUBLE_EQ(Interpolate_Epsilon50_At_Depth(s, z), 0.018);
    EXPECT_DOUBLE_EQ(Interpolate_RQD_At_Depth(s, z), 20.0);
    EXPECT_DOUBLE_EQ(Interpolate_Krm_At_Depth(s, z), 0.018);
  }
  // Beyond rounding the plain interpolation of the rows below the step.
  EXPECT_NEAR(Interpolate_Friction_Angle_At_Depth(s, 10.0 + 1.0E-6), 26.0 + 2.0E-7, 1.0E-9);
  // The interface at 20: the mean where both are given, the lower layer's k_rm.
  EXPECT_DOUBLE_EQ(Interpolate_Friction_Angle_At_Depth(s, 20.0), 29.0);
  EXPECT_DOUBLE_EQ(Interpolate_Epsilon50_At_Depth(s, 20.0), 0.007);
  EXPECT_DOUBLE_EQ(Interpolate_Krm_At_Depth(s, 20.0), 0.006);
  EXPECT_EQ(h.error(), 0);
}

// The layering correction places a layer by its own soil: at its top, where the interface rule
// gives the node the mean of two clays, the layer's own row.
TEST(StrengthOfLowerLayer, TheLowerLayersOwnRowAtAnInterfaceElseTheStrength) {
  PY_Harness h = Two_Layers(kSoftClay, 2.0, kStiffClay, 4.0);
  EXPECT_DOUBLE_EQ(C(h.state(), 10.0), 3.0);
  EXPECT_DOUBLE_EQ(Strength_Of_Lower_Layer(h.state(), 10.0), 4.0);
  EXPECT_DOUBLE_EQ(Strength_Of_Lower_Layer(h.state(), 10.0 * (1.0 - 1.0E-12)), 4.0);
  EXPECT_DOUBLE_EQ(Strength_Of_Lower_Layer(h.state(), 15.0), 7.5);
  PY_Harness rock = Two_Layers(kWeakRock, 100.0, kSoftClay, 2.0);
  EXPECT_DOUBLE_EQ(C(rock.state(), 10.0), 52.0);
  EXPECT_DOUBLE_EQ(Strength_Of_Lower_Layer(rock.state(), 10.0), 2.0);
}

// Shear strength 2 at 0, 4 at 10 (layer 1), 6 from 10 to 20 (layer 2); unit weights alike.
PY_Harness Averaging_Profile() {
  PY_Harness h;
  h.layer(kSoftClay, 0.0, 10.0, Soil_Values{.c = 2.0, .gamma = 0.0}, Soil_Values{.c = 4.0, .gamma = 0.04});
  h.layer(kStiffClay, 10.0, 20.0, Soil_Values{.c = 6.0, .gamma = 0.05}, Soil_Values{.c = 6.0, .gamma = 0.05});
  return h;
}

TEST(AverageShearStrength, TrapezoidsFromTheSurface) {
  PY_Harness h = Averaging_Profile();
  auto& s = h.state();
  // (2 + 4) / 2 x 10 = 30 over the first layer; the repeated depth adds nothing.
  EXPECT_DOUBLE_EQ(Compute_Average_Shear_Strength(s, 10.0), 3.0);
  // + 6 x 5 in the second layer: 60 / 15.
  EXPECT_DOUBLE_EQ(Compute_Average_Shear_Strength(s, 15.0), 4.0);
  // Part way into the first segment: (2 + 3) / 2 x 5 / 5.
  EXPECT_DOUBLE_EQ(Compute_Average_Shear_Strength(s, 5.0), 2.5);
  // At the surface: the strength there; above the surface: 0.
  EXPECT_DOUBLE_EQ(Compute_Average_Shear_Strength(s, 0.0), 2.0);
  h.ground_surface(2.0);
  EXPECT_EQ(Compute_Average_Shear_Strength(s, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(Compute_Average_Shear_Strength(s, 2.0), 2.4);
  EXPECT_EQ(h.error(), 0);
}

TEST(AverageShearStrength, BelowTheLastPointInputError3AfterTheSum) {
  PY_Harness h = Averaging_Profile();
  // 30 + 0 + 60 over 25.
  EXPECT_DOUBLE_EQ(Compute_Average_Shear_Strength(h.state(), 25.0), 3.6);
  EXPECT_EQ(h.error(), 103);
  const Lines block = {"**** Input Data Error No. 3 ****",
                       "",
                       "An error was detected that is related to an incompatibility",
                       "between the input data defining the embedment of the pile and",
                       "the maximum depth of the soil shear strength data.",
                       "",
                       "The value for a pile station depth is   2.5000E+01",
                       "This depth is below the deepest extent of the input data for",
                       "soil shear strength versus depth.",
                       "",
                       "Solution:",
                       "Please revise the input data by either extending the maximum",
                       "depth for soil shear strength or shorten the pile to correct",
                       "this problem.",
                       ""};
  EXPECT_EQ(h.runtime(), block);
  EXPECT_EQ(h.report(), Concat(block, kStopLine("INP00003")));
}

TEST(AverageUnitWeight, TrapezoidsFromTheSurfaceAndTheFirstPositiveValueThere) {
  PY_Harness h = Averaging_Profile();
  auto& s = h.state();
  EXPECT_DOUBLE_EQ(Compute_Avg_Eff_Unit_Weight(s, 0.0), 0.04);
  EXPECT_DOUBLE_EQ(Compute_Avg_Eff_Unit_Weight(s, 10.0), 0.02);
  EXPECT_DOUBLE_EQ(Compute_Avg_Eff_Unit_Weight(s, 20.0), (0.2 + 0.5) / 20.0);
  // No positive value at all: the last point's.
  auto& weights = s.unit_weights;
  for (int k = 1; k <= 4; ++k) weights.rd_EffUnitWeight[k] = k == 4 ? -0.01 : 0.0;
  EXPECT_DOUBLE_EQ(Compute_Avg_Eff_Unit_Weight(s, 0.0), -0.01);
  EXPECT_EQ(h.error(), 0);
}

TEST(AverageUnitWeight, ConstantProfileTenBelowTheGround) {
  PY_Harness h;
  h.layer(kSand, 5.0, 30.0, Soil_Values{.gamma = 0.04}, Soil_Values{.gamma = 0.04});
  EXPECT_DOUBLE_EQ(Compute_Avg_Eff_Unit_Weight(h.state(), 15.0), 0.04);
}

TEST(AverageUnitWeight, BelowTheLastPointInputError15RuntimeFileFirst) {
  PY_Harness h = Averaging_Profile();
  EXPECT_DOUBLE_EQ(Compute_Avg_Eff_Unit_Weight(h.state(), 25.0), 0.7 / 25.0);
  EXPECT_EQ(h.error(), 115);
  const Lines block = {"**** Input Data Error No. 15 ****",
                       "",
                       "An error was detected related to an incompatibility between ",
                       "the data defining pile embedment depth and effective unit ",
                       "weights versus depth.",
                       "",
                       "The value for a pile station depth is   2.5000E+01",
                       "This depth is below the deepest extent of the input curve for",
                       "effective unit weight versus depth.",
                       "",
                       "Solution:",
                       "Please revise the input data by either extending the maximum",
                       "depth for effective unit weight or shorten the length of pile",
                       "to be within the range of defined soil properties.",
                       ""};
  EXPECT_EQ(h.runtime(), block);
  EXPECT_EQ(h.report(), Concat(block, kStopLine("INP00015")));
}

TEST(Averages, AnEmptyProfileHasNoDepthWithinIt) {
  PY_Harness h;
  EXPECT_EQ(Compute_Avg_Eff_Unit_Weight(h.state(), 5.0), 0.0);
  EXPECT_EQ(h.error(), 115);
}

// Layer 1 from 0 to 10, layer 2 from 10 to 20, one column set per layer end.
PY_Harness Two_Layers_Of(const Soil_Values& top1, const Soil_Values& bottom1, const Soil_Values& top2,
                         const Soil_Values& bottom2, double pile_length = 100.0) {
  PY_Harness h(pile_length);
  h.layer(kSand, 0.0, 10.0, top1, bottom1);
  h.layer(kSand, 10.0, 20.0, top2, bottom2);
  return h;
}

TEST(FrictionAngle, InterfaceMeanOrTheGivenSideAndTheUpperAtThePileLength) {
  struct Case {
    double above, below, pile_length, expected;
  };
  const Case cases[] = {{30.0, 0.0, 100.0, 30.0}, {30.0, 36.0, 100.0, 33.0}, {0.0, 36.0, 100.0, 36.0},
                        {30.0, 36.0, 10.0, 30.0}, {0.0, 36.0, 10.0, 0.0}};
  for (const Case& c : cases) {
    PY_Harness h = Two_Layers_Of({.phi = 20.0}, {.phi = c.above}, {.phi = c.below}, {.phi = 40.0}, c.pile_length);
    EXPECT_DOUBLE_EQ(Interpolate_Friction_Angle_At_Depth(h.state(), 10.0), c.expected);
  }
  PY_Harness h = Two_Layers_Of({.phi = 20.0}, {.phi = 30.0}, {.phi = 36.0}, {.phi = 40.0});
  EXPECT_DOUBLE_EQ(Interpolate_Friction_Angle_At_Depth(h.state(), 5.0), 25.0);
  EXPECT_DOUBLE_EQ(Interpolate_Friction_Angle_At_Depth(h.state(), 20.0), 40.0);
  EXPECT_DOUBLE_EQ(Interpolate_Friction_Angle_At_Depth(h.state(), 0.0), 20.0);
  EXPECT_EQ(h.error(), 0);
}

TEST(FrictionAngle, BelowTheProfileInputError4ReportFirst) {
  PY_Harness h = Two_Layers_Of({.phi = 20.0}, {.phi = 30.0}, {.phi = 36.0}, {.phi = 40.0});
  EXPECT_EQ(Interpolate_Friction_Angle_At_Depth(h.state(), 20.25), 0.0);
  EXPECT_EQ(h.error(), 104);
  const Lines block = {"**** Input Data Error No. 4 ****",
                       "",
                       "An error was detected that is related to an incompatibility",
                       "between the input data defining the embedment of the pile and",
                       "the maximum depth of the soil shear strength data.",
                       "",
                       "Problem:  The value for a pile station depth is   2.0250E+01",
                       "This depth is below the deepest extent of the input data for",
                       "soil friction angle versus depth.",
                       "",
                       "Solution:  Please revise the input data by either extending ",
                       "the maximum depth for soil friction angle or shorten the ",
                       "pile to correct this problem.",
                       ""};
  EXPECT_EQ(h.report(), Concat(block, kStopLine("INP00004")));
  EXPECT_EQ(h.runtime(), block);
}

TEST(Epsilon50, ZeroOutsideTheProfileAndTheInterfaceRules) {
  PY_Harness h = Two_Layers_Of({.eps50 = 0.02}, {.eps50 = 0.01}, {.eps50 = 0.005}, {.eps50 = 0.004}, 10.0);
  auto& s = h.state();
  EXPECT_EQ(Interpolate_Epsilon50_At_Depth(s, 25.0), 0.0);
  EXPECT_DOUBLE_EQ(Interpolate_Epsilon50_At_Depth(s, 10.0), 0.01);  // the pile length: the upper value
  s.geometry.rd_PileLength = 20.0;
  EXPECT_DOUBLE_EQ(Interpolate_Epsilon50_At_Depth(s, 10.0), 0.0075);
  EXPECT_DOUBLE_EQ(Interpolate_Epsilon50_At_Depth(s, 15.0), 0.0045);
  EXPECT_EQ(h.error(), 0);
}

TEST(RQD, InterfaceMeanWithoutThePileLengthException) {
  PY_Harness h = Two_Layers_Of({.rqd = 40.0}, {.rqd = 50.0}, {.rqd = 70.0}, {.rqd = 80.0}, 10.0);
  EXPECT_DOUBLE_EQ(Interpolate_RQD_At_Depth(h.state(), 10.0), 60.0);
  EXPECT_DOUBLE_EQ(Interpolate_RQD_At_Depth(h.state(), 2.5), 42.5);
  EXPECT_EQ(h.error(), 0);
}

TEST(RQD, OutsideZeroToHundredInputError49RuntimeFileFirst) {
  PY_Harness h = Two_Layers_Of({.rqd = 100.5}, {.rqd = 100.5}, {.rqd = 70.0}, {.rqd = 80.0});
  EXPECT_EQ(Interpolate_RQD_At_Depth(h.state(), 5.0), 0.0);
  EXPECT_EQ(h.error(), 149);
  const Lines block = {"**** Input Data Error No. 49 ****",
                       "",
                       "Problem:  The interpolated value of RQD used for p-y curves in weak rock ",
                       "was found to be invalid because it was either less than zero or more than ",
                       "100 percent.",
                       "",
                       "Solution:  Check your input data and revise in the data for RQD.",
                       "",
                       "The interpolated value of RQD =   1.0050E+02 %",
                       ""};
  EXPECT_EQ(h.runtime(), block);
  EXPECT_EQ(h.report(), Concat(block, kStopLine("INP00049")));
}

TEST(RQD, BelowTheProfileInputError31ReportFirst) {
  PY_Harness h = Two_Layers_Of({.rqd = 40.0}, {.rqd = 50.0}, {.rqd = 70.0}, {.rqd = 80.0});
  EXPECT_EQ(Interpolate_RQD_At_Depth(h.state(), 30.0), 0.0);
  EXPECT_EQ(h.error(), 131);
  const Lines block = {"**** Input Data Error No. 31 ****",
                       "",
                       "An error was detected that is related to an incompatibility",
                       "between the input data defining the embedment of the pile and",
                       "the maximum depth of the soil shear strength data.",
                       "",
                       "Problem:  The value for a pile station depth is   3.0000E+01",
                       "This depth is below the deepest extent of the input data for",
                       "RQD versus depth.",
                       "",
                       "Solution:  Revise the input data by either extending the ",
                       "maximum depth for RQD or shorten the pile to correct this ",
                       "problem.",
                       ""};
  EXPECT_EQ(h.report(), Concat(block, kStopLine("INP00031")));
  EXPECT_EQ(h.runtime(), block);
}

TEST(Krm, TheLowerLayersValueAtAnInterfaceExceptAtThePileLength) {
  PY_Harness h = Two_Layers_Of({.eps50 = 1.0E-4}, {.eps50 = 2.0E-4}, {.eps50 = 4.0E-4}, {.eps50 = 5.0E-4});
  auto& s = h.state();
  EXPECT_DOUBLE_EQ(Interpolate_Krm_At_Depth(s, 10.0), 4.0E-4);
  EXPECT_DOUBLE_EQ(Interpolate_Krm_At_Depth(s, 5.0), 1.5E-4);
  EXPECT_DOUBLE_EQ(Interpolate_Krm_At_Depth(s, 20.0), 5.0E-4);
  EXPECT_EQ(Interpolate_Krm_At_Depth(s, 20.5), 0.0);
  EXPECT_EQ(Interpolate_Krm_At_Depth(s, -1.0), 0.0);
  s.geometry.rd_PileLength = 10.0;
  EXPECT_DOUBLE_EQ(Interpolate_Krm_At_Depth(s, 10.0), 2.0E-4);
}

TEST(WeakRockModulus, LinearInTheLayerAndRuntimeError20ForZeroThickness) {
  PY_Harness h;
  h.layer(kWeakRock, 0.0, 10.0, {}, {});
  h.layer(kWeakRock, 10.0, 10.0, {}, {});
  auto& layers = h.state().soil_layers;
  layers.rd_KpyTop[1] = 1000.0;
  layers.rd_KpyBottom[1] = 3000.0;
  EXPECT_DOUBLE_EQ(Interpolate_Weak_Rock_Eir(h.state(), 1, 2.5), 1500.0);
  EXPECT_EQ(h.error(), 0);
  EXPECT_EQ(Interpolate_Weak_Rock_Eir(h.state(), 2, 10.0), 0.0);
  EXPECT_EQ(h.error(), 220);
  // The stop line comes first, then the block, to the report only.
  EXPECT_EQ(h.report(), Concat(kStopLine("RUN00020"),
                               {"**** Runtime Error No. 20 ****", "",
                                "Problem:  The top and bottom elevations for weak rock layer are equal.",
                                "Solution: Correct the input data for elevations defining weak rock layer.", ""}));
  // The stop comes before the block: the runtime file's head line is that of the stop's name.
  EXPECT_EQ(h.runtime(), (Lines{"", "", "**** Runtime Error No. 20 ****"}));
}

TEST(TenPointTable, LinearBetweenPointsFirstSegmentExtendedLastValueBeyond) {
  const std::array<double, 10> X = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0};
  const std::array<double, 10> Y = {0.0, 1.0, 4.0, 9.0, 16.0, 25.0, 36.0, 49.0, 64.0, 81.0};
  struct Case {
    double x, b, expected;
  };
  const Case cases[] = {{5.0, 2.0, 6.5}, {0.0, 1.0, 0.0}, {-2.0, 2.0, -1.0}, {4.0, 1.0, 16.0},
                        {9.0, 1.0, 81.0}, {8.5, 1.0, 72.5}, {30.0, 3.0, 81.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Interpolate_Ten_Point_Table(c.x, c.b, Y, X), c.expected) << c.x << " / " << c.b;
  }
}

}  // namespace
}  // namespace vgo
