// Matlock's soft clay criterion against hand-computed values: the ultimate resistance and
// secant moduli of the static and cyclic curves, the limiting modulus, the eps50 defaults,
// the sloping-ground factor, the integrated resistance, input error 12 and the printed curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "soil/criteria/criteria.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::Plotted_PY_Points;
using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kSoftClay = 1;
// 60 pcf in pounds per cubic inch.
constexpr double kGamma = 60.0 / 1728.0;

// A 24 in pile, 480 in long in 40 increments (nodes every 12 in), in one soft clay layer of
// c = 5 psi, 60 pcf and eps50 0.01: y50 = 0.6 in, Xr = 720 / (0.8333 + 2.5) = 216 in.
PY_Harness Clay_Pile(int iunits = 1) {
  PY_Harness h(480.0, 40, iunits);
  const Soil_Values v{5.0, 0.01, 0.0, 0.0, kGamma};
  h.layer(kSoftClay, 0.0, 480.0, v, v);
  h.pile_width(24.0);
  return h;
}

// Node of depth z on that pile.
int Node(double z) { return static_cast<int>(z / 12.0) + 1; }

// Matlock's pu at depth x for the pile above, capped at 9 b c.
double Hand_Pu(double x) {
  const double F = 3.0 + kGamma * x / 5.0 + 0.5 * x / 24.0;
  return std::min(F, 9.0) * 24.0 * 5.0;
}

TEST(SoftClay, HandCheckedStaticCurve) {
  PY_Harness h = Clay_Pile();
  EXPECT_DOUBLE_EQ(Hand_Pu(120.0), 760.0);
  h.deflection(Node(120.0), 0.3);   // on the cube-root part
  h.deflection(Node(132.0), 10.0);  // beyond 8 y50: p = pu
  h.deflection(Node(240.0), 10.0);  // F = 9.667 is capped: pu = 9 b c
  h.deflection(Node(96.0), 4.8);    // exactly 8 y50: the cube-root curve gives pu
  h.compute(&Compute_PY_Soft_Clay, 1);
  ASSERT_EQ(h.error(), 0);
  EXPECT_NEAR(h.modulus(Node(120.0)), 1005.354, 5.0E-4);
  EXPECT_DOUBLE_EQ(h.modulus(Node(132.0)), 800.0 / 10.0);
  EXPECT_DOUBLE_EQ(h.modulus(Node(240.0)), 1080.0 / 10.0);
  // The cube root is taken with the single-precision third, so 8^(1/3) is 2 to seven digits.
  EXPECT_NEAR(h.modulus(Node(96.0)), Hand_Pu(96.0) / 4.8, Hand_Pu(96.0) / 4.8 * 1.0E-7);
}

TEST(SoftClay, CyclicPlateauAndResidual) {
  PY_Harness h = Clay_Pile();
  h.state().options.b_Cyclic = true;
  h.all_deflections(5.4);  // 9 y50
  h.deflection(Node(120.0), 0.3);
  h.compute(&Compute_PY_Soft_Clay, 1);
  // Up to 3 y50 the cyclic curve is the static one.
  EXPECT_NEAR(h.modulus(Node(120.0)), 1005.354, 5.0E-4);
  // x = 108 = Xr / 2, pu = 720: p = 0.72 pu (1 + 0.5) / 2 = 0.54 pu.
  EXPECT_NEAR(h.modulus(Node(108.0)), 0.54 * 720.0 / 5.4, 1.0E-9);
  // At and below Xr the plateau 0.72 pu.
  EXPECT_NEAR(h.modulus(Node(216.0)), 0.72 * 1080.0 / 5.4, 1.0E-9);
  EXPECT_NEAR(h.modulus(Node(360.0)), 0.72 * 1080.0 / 5.4, 1.0E-9);
  // Beyond 15 y50 above Xr the residual 0.72 pu x / Xr.
  PY_Harness far = Clay_Pile();
  far.state().options.b_Cyclic = true;
  far.all_deflections(12.0);
  far.compute(&Compute_PY_Soft_Clay, 1);
  EXPECT_NEAR(far.modulus(Node(108.0)), 0.72 * 720.0 * 108.0 / 216.0 / 12.0, 1.0E-9);
}

TEST(SoftClay, LimitingModulusAtVerySmallDeflection) {
  PY_Harness h = Clay_Pile();
  auto& modifiers = h.state().py_modifiers;
  modifiers.i_Number_of_PY_Modifiers = 2;
  modifiers.rd_ModifierDepth = {0.0, 0.0, 480.0};
  modifiers.rd_PMultiplier = {0.0, 0.5, 0.5};
  modifiers.rd_YMultiplier = {0.0, 2.0, 2.0};
  const double y50 = 2.5 * 0.01 * 24.0;
  h.deflection(Node(108.0), 0.0);
  h.deflection(Node(120.0), 2.0 * 1.0E-6 * y50);  // relative deflection 1e-6 y50
  h.compute(&Compute_PY_Soft_Clay, 1);
  // At rest the limiting modulus, whatever the multipliers; at 1e-6 y50 a tenth of the way to
  // the multiplied secant at 1e-5 y50, 0.5 / 2 x 3 es_lim.
  const double es_lim = 0.01077217 * Hand_Pu(108.0) / (3.0E-5 * y50);
  EXPECT_DOUBLE_EQ(h.modulus(Node(108.0)), es_lim);
  const double es_lim_120 = 0.01077217 * 760.0 / (3.0E-5 * y50);
  const double secant_120 = 0.5 * 760.0 * std::pow(1.0E-5, static_cast<double>(1.0f / 3.0f)) / (1.0E-5 * y50);
  EXPECT_NEAR(h.modulus(Node(120.0)), es_lim_120 + 0.1 * (0.25 * secant_120 - es_lim_120), 1.0E-6 * es_lim_120);
  // Multipliers of 1: just below 1e-5 y50 the secant at 1e-5 y50 (no step), half-way there
  // the mean of the limiting modulus and that secant, 2/3 of the secant.
  PY_Harness plain = Clay_Pile();
  plain.deflection(Node(120.0), 1.0E-5 * y50 * (1.0 - 1.0E-12));
  plain.deflection(Node(132.0), 1.0E-5 * y50);
  plain.deflection(Node(144.0), 0.5E-5 * y50);
  plain.compute(&Compute_PY_Soft_Clay, 1);
  const double secant = 0.5 * 800.0 * std::pow(1.0E-5, static_cast<double>(1.0f / 3.0f)) / (1.0E-5 * y50);
  EXPECT_NEAR(plain.modulus(Node(132.0)), secant, secant * 1.0E-9);
  EXPECT_NEAR(plain.modulus(Node(120.0)) / secant_120, 1.0, 1.0E-9);
  const double secant_144 = 0.5 * 840.0 * std::pow(1.0E-5, 1.0 / 3.0) / (1.0E-5 * y50);
  EXPECT_NEAR(plain.modulus(Node(144.0)) / secant_144, 2.0 / 3.0, 1.0E-6);
}

// The modulus from rest to 3e-5 y50 in steps of 1e-7 y50 at one node, with and without
// multipliers, against the rule written here with exact thirds: no value is out of line with
// its neighbours, and none steps at 1e-5 y50.
TEST(SoftClay, TheModulusHasNoStepAtOneHundredThousandthOfY50) {
  const double y50 = 2.5 * 0.01 * 24.0;
  const double pu = Hand_Pu(120.0);
  const double es_lim = 0.5 * std::pow(1.0E-5, 1.0 / 3.0) * pu / (3.0E-5 * y50);
  for (const auto& [pm, ym] : {std::pair{1.0, 1.0}, std::pair{0.5, 2.0}, std::pair{1.5, 0.8}}) {
    SCOPED_TRACE(pm);
    PY_Harness h = Clay_Pile();
    h.multipliers(pm, ym);
    double previous = 0.0;
    for (int k = 0; k <= 300; ++k) {
      const double y = k * 1.0E-7 * y50;  // relative deflection
      h.deflection(Node(120.0), ym * y);
      h.compute(&Compute_PY_Soft_Clay, 1);
      ASSERT_EQ(h.error(), 0);
      const double secant = pm * 0.5 * pu * std::pow(std::max(y, 1.0E-5 * y50) / y50, 1.0 / 3.0) /
                            (ym * std::max(y, 1.0E-5 * y50));
      const double expected = y < 1.0E-5 * y50 ? es_lim + (secant - es_lim) * y / (1.0E-5 * y50) : secant;
      const double Es = h.modulus(Node(120.0));
      EXPECT_NEAR(Es, expected, 1.0E-6 * expected) << k;
      // Between neighbours at most the ramp's step, 1 / 100 of (3 pm / ym - 1) es_lim, or the
      // secant's fall over 1e-7 y50 beyond 1e-5 y50 (2/3 of a hundredth at most).
      if (k > 0) {
        EXPECT_LE(std::fabs(Es - previous), 0.011 * std::max(3.0 * pm / ym, 1.0) * es_lim) << k;
      }
      previous = Es;
    }
  }
}

// The secant modulus of the one-step rule, written out here as the criterion defines it: every
// branch of the static and cyclic curves, taken with multipliers, must match it to the last
// bit (the evaluation only skips work that a branch does not use).
TEST(SoftClay, SecantModulusOnEveryBranchIsTheOneStepRuleToTheLastBit) {
  const double pm = 0.5;
  const double ym = 2.0;
  const double b = 24.0;
  const double c = 5.0;
  const double y50 = 2.5 * 0.01 * b;
  const double Xr = 6.0 * b * c / (kGamma * b + 0.5 * c);
  const double third = static_cast<double>(1.0f / 3.0f);
  const auto one_step = [&](bool cyclic, double x, double deflection) {
    const double pu = Hand_Pu(x);
    const double es_lim = 0.01077217 * pu / (3.0E-5 * y50);
    const double small = 1.0E-5 * y50;
    const double y = std::fabs(deflection) / ym;
    double p = 0.0;
    if (y < 1.0E-5 * y50) {
      p = es_lim * y;
    } else {
      const double cube = 0.5 * pu * std::pow(y / y50, third);
      if (y <= 3.0 * y50) {
        p = cube;
      } else if (!cyclic) {
        p = y <= 8.0 * y50 ? cube : pu;
      } else if (x >= Xr) {
        p = 0.72 * pu;
      } else {
        p = y <= 15.0 * y50 ? 0.72 * pu + (0.72 * pu * x / Xr - 0.72 * pu) * (y - 3.0 * y50) / (12.0 * y50)
                            : 0.72 * pu * x / Xr;
      }
    }
    if (y >= small) return pm * p / (ym * y);
    if (!(y > 0.0)) return es_lim;
    // Below 1e-5 y50 from es_lim at rest to the multiplied secant at 1e-5 y50.
    const double at_small = pm * (0.5 * pu * std::pow(small / y50, third)) / (ym * small);
    return es_lim + (at_small - es_lim) * (y / small);
  };
  struct Case {
    double z;
    double y_over_y50;  // relative deflection, before the y-multiplier stretches it
  };
  // Below, at and above 1e-5 y50; the cube-root part and its ends; beyond 8 y50; the cyclic
  // ramp and residual above Xr, the plateau below; a negative deflection.
  const Case cases[] = {{12.0, 0.0},   {24.0, 1.0E-6}, {36.0, 1.0E-5}, {48.0, 2.0E-5}, {60.0, 0.37},
                        {72.0, 1.0},   {84.0, 3.0},    {96.0, 5.5},    {108.0, 8.0},   {120.0, 8.5},
                        {132.0, 14.0}, {144.0, 15.0},  {156.0, 21.0},  {228.0, 9.0},   {240.0, -2.5},
                        {252.0, -6.0}, {300.0, 40.0}};
  for (const bool cyclic : {false, true}) {
    PY_Harness h = Clay_Pile();
    h.state().options.b_Cyclic = cyclic;
    h.multipliers(pm, ym);
    for (const Case& k : cases) h.deflection(Node(k.z), ym * k.y_over_y50 * y50);
    h.compute(&Compute_PY_Soft_Clay, 1);
    ASSERT_EQ(h.error(), 0);
    for (const Case& k : cases) {
      EXPECT_EQ(h.modulus(Node(k.z)), one_step(cyclic, k.z, ym * k.y_over_y50 * y50))
          << "cyclic " << cyclic << ", z " << k.z << ", y/y50 " << k.y_over_y50;
    }
  }
  // A deflection that is not a number takes the limiting modulus, as the rule's comparisons do.
  PY_Harness h = Clay_Pile();
  h.deflection(Node(120.0), std::nan(""));
  h.compute(&Compute_PY_Soft_Clay, 1);
  EXPECT_EQ(h.modulus(Node(120.0)), one_step(false, 120.0, std::nan("")));
}

// The eps50 a printed curve reports, with the layer's eps50 0 and the given strength.
std::string Printed_Epsilon50(int iunits, double c, double eps50 = 0.0) {
  PY_Harness h(20.0, 10, iunits);
  const Soil_Values v{c, eps50, 0.0, 0.0, 10.0};
  h.layer(kSoftClay, 0.0, 20.0, v, v);
  h.print(&Compute_PY_Soft_Clay, 1, {10.0});
  for (const std::string& line : h.report()) {
    if (line.rfind("Epsilon50 parameter", 0) == 0) return line.substr(30);
  }
  return "(none)";
}

TEST(SoftClay, DefaultEpsilon50ByStrengthBandAndUnitSystem) {
  struct Case {
    int iunits;
    double c;
    const char* eps50;
  };
  const Case cases[] = {
      {2, 10.0, "     0.02000"},      {2, 30.0, "     0.01000"},      {2, 50.0, "     0.00500"},
      {2, 100.0, "     0.00500"},     {2, 200.0, "     0.00400"},     {1, 3.4, "     0.02000"},
      {1, 500.0 / 144.0, "     0.01000"}, {1, 10.0, "     0.00500"}, {1, 20.0, "     0.00500"},
      {1, 30.0, "     0.00400"},      {3, 30.0, "     0.00000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Printed_Epsilon50(c.iunits, c.c), c.eps50) << c.iunits << " " << c.c;
  }
  // An input eps50 is kept.
  EXPECT_EQ(Printed_Epsilon50(1, 3.4, 0.007), "     0.00700");
}

TEST(SoftClay, StrengthWarningsAwayFromInterfaces) {
  for (int iunits : {1, 2}) {
    PY_Harness h(20.0, 10, iunits);
    const Soil_Values strong{iunits == 1 ? 8.7 : 60.0, 0.01, 0.0, 0.0, 0.01};
    const Soil_Values weak{iunits == 1 ? 8.6 : 59.8, 0.01, 0.0, 0.0, 0.01};
    h.layer(kSoftClay, 0.0, 10.0, strong, strong);
    h.layer(kSoftClay, 10.0, 20.0, weak, weak);
    h.all_deflections(0.1);
    h.compute(&Compute_PY_Soft_Clay, 1);
    h.compute(&Compute_PY_Soft_Clay, 2);
    const auto& counts = h.state().warnings.i_WarningCount;
    // Layer 1 holds nodes at 0..8; node 6 at the interface of layer 2 is skipped.
    EXPECT_EQ(counts[3041], iunits == 1 ? 5 : 0);
    EXPECT_EQ(counts[3042], iunits == 2 ? 5 : 0);
    EXPECT_EQ(h.error(), 0);
  }
}

TEST(SoftClay, SlopingGroundFactorBeforeTheCap) {
  struct Case {
    double slope;
    double deflection;
    double factor;
  };
  const double t = std::tan(0.2);
  const Case cases[] = {{0.2, 10.0, 1.0 / (1.0 + t)}, {-0.2, -10.0, 1.0 / (1.0 + t)}, {-0.2, 10.0, 1.0 / (1.0 - t)},
                        {0.2, -10.0, 1.0 / (1.0 - t)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slope * c.deflection);
    PY_Harness h = Clay_Pile();
    h.state().geometry.rd_EffectiveSlope = c.slope;
    h.all_deflections(c.deflection);
    h.compute(&Compute_PY_Soft_Clay, 1);
    const double F120 = (3.0 + kGamma * 120.0 / 5.0 + 0.5 * 120.0 / 24.0) * c.factor;
    EXPECT_NEAR(h.modulus(Node(120.0)), F120 * 120.0 / 10.0, 1.0E-5);
    // At 240 in the flat-ground F = 9.667 is capped, but the factor comes first.
    const double F240 = (3.0 + kGamma * 240.0 / 5.0 + 0.5 * 240.0 / 24.0) * c.factor;
    EXPECT_NEAR(h.modulus(Node(240.0)), std::min(F240, 9.0) * 120.0 / 10.0, 1.0E-5);
  }
}

TEST(SoftClay, PrintedCurveOnSlopingGroundTakesTheSignOfTheNearestNode) {
  const double t = std::tan(0.2);
  for (double sign : {1.0, -1.0}) {
    PY_Harness h = Clay_Pile();
    h.state().geometry.rd_EffectiveSlope = 0.2;
    h.all_deflections(-sign);
    h.deflection(Node(120.0), sign);  // the node nearest 118 in
    h.print(&Compute_PY_Soft_Clay, 1, {118.0});
    const double F = (3.0 + kGamma * 118.0 / 5.0 + 0.5 * 118.0 / 24.0) / (sign > 0.0 ? 1.0 + t : 1.0 - t);
    const auto points = Plotted_PY_Points(h.plot());
    ASSERT_EQ(points.size(), 17u);
    EXPECT_NEAR(points[16].second, F * 120.0, 1.0E-4) << sign;
  }
}

TEST(SoftClay, IntegratedResistanceStaticAndCyclic) {
  // Layer 1 from 0 to 48 in holds the nodes at 0, 12, 24, 36 (pu 360, 400, 440, 480).
  for (bool cyclic : {false, true}) {
    PY_Harness h(480.0, 40);
    const Soil_Values v{5.0, 0.01, 0.0, 0.0, kGamma};
    h.layer(kSoftClay, 0.0, 48.0, v, v);
    h.layer(kSoftClay, 48.0, 480.0, v, v);
    h.pile_width(24.0);
    h.state().options.b_Cyclic = cyclic;
    h.all_deflections(0.1);
    h.compute(&Compute_PY_Soft_Clay, 1);
    // To the layer's bottom at 48 in, the integral of pu = 360 + 10 x / 3 (Simpson's rule is
    // exact for it): static 360 x 48 + 5 x 48^2 / 3; cyclic, every depth above Xr = 216, the
    // residual 0.72 pu x / 216 alone, (180 x 48^2 + 10 x 48^3 / 9) / 300.
    EXPECT_NEAR(h.resistance(1), cyclic ? 1792.0 : 21120.0, 1.0E-9);
  }
  // Ground above the pile head: layer 1 gets (3 b c + pu) / 2 times its thickness.
  PY_Harness h(480.0, 40);
  const Soil_Values v{5.0, 0.01, 0.0, 0.0, kGamma};
  h.layer(kSoftClay, -12.0, 48.0, v, v);
  h.layer(kSoftClay, 48.0, 480.0, v, v);
  h.pile_width(24.0);
  h.compute(&Compute_PY_Soft_Clay, 1);
  EXPECT_NEAR(h.resistance(1), (360.0 + Hand_Pu(48.0)) / 2.0 * 60.0, 1.0E-9);
}

TEST(SoftClay, ZeroStrengthAtTheFirstNodeIsAcceptedAndAtTheSecondIsInputError12) {
  PY_Harness first(100.0, 10);
  first.layer(kSoftClay, 0.0, 100.0, {0.0, 0.01, 0.0, 0.0, 0.01}, {10.0, 0.01, 0.0, 0.0, 0.01});
  first.all_deflections(0.1);
  first.compute(&Compute_PY_Soft_Clay, 1);
  EXPECT_EQ(first.error(), 0);
  EXPECT_EQ(first.modulus(1), 0.0);

  PY_Harness h(100.0, 10);
  const Soil_Values none{0.0, 0.01, 0.0, 0.0, 0.01};
  h.layer(kSoftClay, 0.0, 100.0, none, none);
  h.state().pile_nodes.rd_NodeDepth[2] = 9.5;  // a battered pile: depth and position differ
  h.all_deflections(0.1);
  h.compute(&Compute_PY_Soft_Clay, 1);
  EXPECT_EQ(h.error(), 112);
  const Lines block{"**** Input Data Error No. 12 ****",
                    "",
                    "An error was detected that is related to an incompatibility between the input ",
                    "data defining soil layering and soil shear strength values when computing a ",
                    "p-y curve using the Matlock soft clay criteria.",
                    "",
                    "Problem:  A negative or zero value of cohesion was input for a soft clay soil.",
                    "",
                    "Solution:  Please compare the depth values for soil layering and soil shear ",
                    "strength values and revise the input data.",
                    ""};
  Lines runtime = block;
  runtime.push_back("Layer no. = 1, Node no. = 2, Top node in layer = 1, Elevation =     10.000, c(x) =      0.000");
  EXPECT_EQ(h.runtime(), runtime);
  Lines report = block;
  report.push_back(
      "Layer no. = 1, Node no. = 2, Top node in layer = 1, Elevation =      9.500, c(x) =      0.000, Pile length =    "
      "100.000");
  report.push_back(", ITOP = 1, IBOT = 11");
  report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number INP00012"});
  EXPECT_EQ(h.report(), report);
  // The nodes after the failing one keep their moduli.
  EXPECT_EQ(h.modulus(3), 50000.0);
}

TEST(SoftClay, GeneralUnitsWithoutEps50GiveANotANumberModulusAtRest) {
  // No default eps50 in general units: y50 = 0, and a node at rest has no secant modulus.
  PY_Harness h(20.0, 10, 3);
  const Soil_Values v{1.0, 0.0, 0.0, 0.0, 0.01};
  h.layer(kSoftClay, 0.0, 20.0, v, v);
  h.all_deflections(0.5);
  h.deflection(4, 0.0);
  h.compute(&Compute_PY_Soft_Clay, 1);
  EXPECT_EQ(h.error(), 99);
  EXPECT_EQ(h.report(), (Lines{"The computed value of soil modulus is not-a-number for node 4", "", "",
                               "Varno ended prematurely due to input error number RUN00099"}));
  // The runtime file names the end by the same line, not by a head of runtime error 99.
  EXPECT_EQ(h.runtime(), (Lines{"", "", "The computed value of soil modulus is not-a-number for node 4"}));
  // Deflected nodes above it took p = pu.
  EXPECT_NEAR(h.modulus(3), std::min(3.0 + 0.01 * 4.0 + 0.5 * 4.0, 9.0) / 0.5, 1.0E-12);
}

TEST(SoftClay, PrintedStaticCurve) {
  PY_Harness h = Clay_Pile();
  h.print(&Compute_PY_Soft_Clay, 1, {120.0});
  ASSERT_EQ(h.error(), 0);
  const Lines report = h.report();
  const Lines expected_block{"",
                             "",
                             "p-y Curve Computed Using the Soft Clay Criteria for Static Loading Conditions",
                             "",
                             "Soil Layer Number           =            1",
                             "Depth below pile head       =      120.000 in",
                             "Depth below ground surface  =      120.000 in",
                             "Ground Slope Angle          =        0.000 degrees",
                             "Pile Batter                 =        0.000 degrees",
                             "Effective Slope             =        0.000 degrees",
                             "Equivalent Depth            =      120.000 in",
                             "Pile Diameter               =       24.000 in",
                             "Cohesion, c                 =        5.000 lbs/in**2",
                             "Avg Eff Unit Weight         =      0.03472 lbs/in**3",
                             "Epsilon50 parameter         =      0.01000",
                             "Default J parameter         =        0.500",
                             "Y50                         =      0.60000 in",
                             "p-multiplier                =      1.00000",
                             "y-multiplier                =      1.00000",
                             "",
                             "        y, in            p, lbs/in",
                             "----------------    -----------------"};
  ASSERT_EQ(report.size(), expected_block.size() + 17);
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(expected_block.size())), expected_block);
  const Lines plot = h.plot();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  1.2000000E+02   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. 1");
  const double y50 = 0.6;
  const double ys[17] = {0.0,       0.008 * y50, 0.25 * y50, 0.5 * y50, 0.75 * y50, 1.0 * y50,
                         1.25 * y50, 1.5 * y50,  1.75 * y50, 2.0 * y50, 2.25 * y50, 2.5 * y50,
                         2.75 * y50, 3.0 * y50,  8.0 * y50,  15.0 * y50, 20.0 * y50};
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  for (int k = 0; k < 17; ++k) {
    const double p = k == 0 ? 0.0 : k >= 15 ? 760.0 : 380.0 * std::cbrt(ys[k] / y50);
    EXPECT_NEAR(points[static_cast<std::size_t>(k)].first, ys[k], 1.0E-7 * (1.0 + ys[k])) << k;
    EXPECT_NEAR(points[static_cast<std::size_t>(k)].second, p, 1.0E-6 * (1.0 + p)) << k;
  }
}

TEST(SoftClay, PrintedTitleFollowsTheNumberOfCyclesAndTheCurveTheLoading) {
  for (double cycles : {1.0, 100.0}) {
    PY_Harness h = Clay_Pile();
    h.state().options.b_Cyclic = true;
    h.state().options.rd_NumberOfCycles = cycles;
    h.print(&Compute_PY_Soft_Clay, 1, {108.0});
    const Lines report = h.report();
    if (cycles < 2.0) {
      EXPECT_EQ(report[2], "p-y Curve Computed Using the Soft Clay Criteria for Static Loading Conditions");
      EXPECT_EQ(report[19], "");
    } else {
      EXPECT_EQ(report[2], "p-y Curve Computed Using the Soft Clay Criteria for Cyclic Loading Conditions");
      EXPECT_EQ(report[19], "Number of cycles of loading =         100.");
      EXPECT_EQ(report[20], "Xr                          =      216.000 in");
    }
    // The curve is cyclic either way: 15 y50 and 20 y50 give the residual at x = Xr / 2.
    const auto points = Plotted_PY_Points(h.plot());
    ASSERT_EQ(points.size(), 17u);
    EXPECT_NEAR(points[15].second, 0.72 * 720.0 / 2.0, 1.0E-4);
    EXPECT_NEAR(points[16].second, 0.72 * 720.0 / 2.0, 1.0E-4);
    EXPECT_NEAR(points[14].second, 0.72 * 720.0 * (1.0 + (0.5 - 1.0) * 5.0 / 12.0), 1.0E-4);
  }
}

}  // namespace
}  // namespace vgo
