// The API sand criterion against the published closed forms worked by hand in the test (C1, C2,
// C3, the shallow and deep resistances, A by depth and the hyperbolic tangent), the sloping
// wedge, the default modulus, the layer's resistance summed at yu, errors 1, 2 and 13, warning
// 303, the layering correction and the printed curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "soil/criteria/criteria.h"
#include "soil/sand_coefficients.h"
#include "soil/soil_properties.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::Plotted_PY_Points;
using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kAPISand = 6;
constexpr int kSand = 5;
constexpr double kGamma = 60.0 / 1728.0;
constexpr double kPi = std::numbers::pi;
constexpr double kB = 24.0;
double Single(float v) { return static_cast<double>(v); }

// A 24 in pile, 480 in in 40 increments (a node every 12 in), in one API sand layer of 35
// degrees, 60 pcf and k = 90 pci.
PY_Harness API_Pile(double phi = 35.0, double k = 90.0, int iunits = 1) {
  PY_Harness h(480.0, 40, iunits);
  const Soil_Values v{0.0, 0.0, phi, 0.0, kGamma};
  h.layer(kAPISand, 0.0, 480.0, v, v);
  h.pile_width(kB);
  h.state().soil_layers.rd_KpyTop[1] = k;
  h.state().soil_layers.rd_KpyBottom[1] = k;
  return h;
}

// The curve at depth x as the API recommendation writes it, for phi = 35 degrees, 60 pcf.
struct Hand_Curve {
  double C1, C2, C3, pus, pud, pu, A, kx;
  double p(double y) const { return A * pu * std::tanh(kx * y / (A * pu)); }
};

Hand_Curve Hand(double x, bool cyclic = false, double k = 90.0, double slope = 0.0, double sign = 1.0) {
  const double g = kGamma, phi = 35.0 * kPi / 180.0, K0 = Single(0.4f);
  const double a = phi / 2.0, beta = kPi / 4.0 + a;
  const double tb = std::tan(beta), tp = std::tan(phi), ta = std::tan(a);
  const double Kp = tb * tb, Ka0 = std::pow(std::tan(kPi / 4.0 - a), 2);
  Hand_Curve c{};
  double Ka = Ka0;
  c.C1 = tb * (K0 * ((1.0 / std::cos(a) + 1.0) * std::sin(beta) * tp - ta) + Kp * ta);
  if (slope == 0.0) {
    c.pus = (c.C1 * x + (Kp - Ka) * kB) * g * x;
  } else {
    const double theta = std::fabs(slope);
    const double D = std::pow(std::cos(theta), 2) - std::pow(std::cos(phi), 2);
    Ka = std::cos(theta) * (std::cos(theta) - std::sqrt(D)) / (std::cos(theta) + std::sqrt(D));
    const double r0 = std::tan(theta) * tb;
    const double f = sign * slope > 0.0 ? 1.0 + r0 : 1.0 - r0;
    const double r = r0 / f, G = 1.0 + (4.0 * r - 3.0) * r * r;
    const double tbp = std::tan(beta - phi);
    const double side = K0 * x * tp * std::sin(beta) / (tbp * std::cos(a));
    const double base = K0 * x * tb * (tp * std::sin(beta) - ta);
    c.pus = g * x * (G * side + tb * (kB + x * ta * tb / f) / (f * tbp) + G * base - Ka * kB);
  }
  c.C2 = Kp - Ka;
  c.C3 = Kp * Kp * (Kp + K0 * tp) - Ka;
  c.pud = kB * g * x * (K0 * tp * std::pow(tb, 4) + Ka0 * (std::pow(tb, 8) - 1.0));
  c.pu = std::min(c.pus, c.pud);
  c.A = cyclic ? Single(0.9f) : std::max(Single(0.9f), 3.0 - Single(0.8f) * x / kB);
  c.kx = k * x;
  return c;
}

constexpr int kNode36 = 4;

TEST(APISand, HandCheckedStaticCurveAtOneDepth) {
  const Hand_Curve c = Hand(36.0);
  // At 1.5 b the shallow resistance controls and A = 3 - 0.8 x 1.5.
  ASSERT_LT(c.pus, c.pud);
  EXPECT_NEAR(c.A, 1.8, 1.0E-7);
  // The limiting modulus, the nearly straight start, the bend and the plateau of the tangent.
  for (double y : {1.0E-15, 0.05, 0.2, 3.0}) {
    PY_Harness h = API_Pile();
    h.deflection(kNode36, y);
    h.compute(&Compute_PY_API_Sand, 1);
    ASSERT_EQ(h.error(), 0);
    const double expected = y < 1.0E-14 ? c.kx : c.p(y) / y;
    EXPECT_NEAR(h.modulus(kNode36), expected, 1.0E-6 * expected) << y;
    // At the ground surface the curve has no resistance.
    EXPECT_EQ(h.modulus(1), 0.0) << y;
  }
}

TEST(APISand, CyclicLoadingAndDeepStaticLoadingTakeAOfPointNine) {
  for (bool cyclic : {true, false}) {
    // 0.2 in at 36 in cyclic, and at 84 in (3.5 b, beyond 2.625 b) static.
    const double x = cyclic ? 36.0 : 84.0;
    PY_Harness h = API_Pile();
    h.state().options.b_Cyclic = cyclic;
    const int node = static_cast<int>(x / 12.0) + 1;
    h.deflection(node, 0.2);
    h.compute(&Compute_PY_API_Sand, 1);
    const Hand_Curve c = Hand(x, cyclic);
    EXPECT_NEAR(c.A, 0.9, 1.0E-7);
    EXPECT_NEAR(h.modulus(node), c.p(0.2) / 0.2, 1.0E-6 * c.p(0.2) / 0.2) << cyclic;
  }
  // Static A is exactly 1 at 2.5 b.
  EXPECT_NEAR(Hand(60.0).A, 1.0, 1.0E-7);
}

TEST(APISand, SlopingGroundScalesTheWedgeBySign) {
  for (double sign : {1.0, -1.0}) {
    PY_Harness h = API_Pile();
    h.state().geometry.rd_EffectiveSlope = 0.15;
    h.deflection(kNode36, sign * 0.2);
    h.compute(&Compute_PY_API_Sand, 1);
    ASSERT_EQ(h.error(), 0);
    const Hand_Curve c = Hand(36.0, false, 90.0, 0.15, sign);
    EXPECT_NEAR(h.modulus(kNode36), c.p(0.2) / 0.2, 1.0E-6 * c.p(0.2) / 0.2) << sign;
  }
  // Deflection and slope of one sign: the pile moves toward falling ground and meets less soil.
  EXPECT_LT(Hand(36.0, false, 90.0, 0.15, 1.0).pus, Hand(36.0).pus);
  EXPECT_GT(Hand(36.0, false, 90.0, 0.15, -1.0).pus, Hand(36.0).pus);
}

TEST(APISand, TheLayerResistanceSumsTheCurveAtYu) {
  PY_Harness h = API_Pile();
  h.all_deflections(0.1);
  h.compute(&Compute_PY_API_Sand, 1);
  // By Simpson's rule over each increment (the point at the ground surface adds nothing).
  const auto pyu = [](double x) { return x > 0.0 ? Hand(x).p(3.0 * kB / 80.0) : 0.0; };
  double expected = 0.0;
  for (int i = 2; i <= 41; ++i) {
    const double x = 12.0 * (i - 1);
    expected += 12.0 * (pyu(x - 12.0) + 4.0 * pyu(x - 6.0) + pyu(x)) / 6.0;
  }
  EXPECT_NEAR(h.resistance(1), expected, 1.0E-9 * expected);
}

TEST(APISand, DefaultSubgradeModulus) {
  const double k35 = Single(1.209829e-07f) * std::pow(35.0, Single(5.694468f));
  // No k at the top: the default at every point, and the layer holds 0 for both values.
  PY_Harness h = API_Pile(35.0, -1.0);
  h.state().soil_layers.rd_KpyBottom[1] = 300.0;
  h.deflection(kNode36, 1.0E-15);
  h.compute(&Compute_PY_API_Sand, 1);
  EXPECT_EQ(h.state().soil_layers.rd_KpyTop[1], 0.0);
  EXPECT_EQ(h.state().soil_layers.rd_KpyBottom[1], 0.0);
  EXPECT_NEAR(h.modulus(kNode36), k35 * 36.0, 1.0E-9 * k35 * 36.0);
  // A positive top and 0 at the bottom: interpolated, and the default only at the bottom.
  PY_Harness t = API_Pile(35.0, 90.0);
  t.state().soil_layers.rd_KpyBottom[1] = 0.0;
  t.all_deflections(1.0E-15);
  t.compute(&Compute_PY_API_Sand, 1);
  EXPECT_NEAR(t.modulus(40), 90.0 * (1.0 - 468.0 / 480.0) * 468.0, 1.0E-9);
  EXPECT_NEAR(t.modulus(41), k35 * 480.0, 1.0E-9 * k35 * 480.0);
}

TEST(APISand, GeneralUnitsWithTheDefaultKIsRuntimeError13) {
  PY_Harness h = API_Pile(35.0, 0.0, 3);
  h.all_deflections(0.1);
  h.compute(&Compute_PY_API_Sand, 1);
  EXPECT_EQ(h.error(), 213);
  const Lines report = h.report();
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report[2], "**** Runtime Error No. 13 ****");
  EXPECT_EQ(report.back(), "Varno ended prematurely due to input error number RUN00013");
  // The criterion returns at once: not even the point in hand gets a modulus.
  EXPECT_EQ(h.modulus(1), 50000.0);
}

TEST(APISand, ZeroFrictionAngleIsInputError1FromTheSecondNode) {
  PY_Harness h = API_Pile(0.0);
  h.all_deflections(0.1);
  h.compute(&Compute_PY_API_Sand, 1);
  EXPECT_EQ(h.error(), 101);
  const Lines block{"**** Input Data Error No. 1 ****",
                    "",
                    "An error was detected in the input data when computing a p-y.",
                    "curve using the API sand criteria for layer 1.",
                    "",
                    "Problem:  Zero was input for the friction angle for sand.",
                    "",
                    "Solution:  Check the friction angle values and revise the ",
                    "data to correct this problem.",
                    ""};
  EXPECT_EQ(h.runtime(), block);
  Lines report = block;
  report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number INP00001"});
  EXPECT_EQ(h.report(), report);
  // The first node is accepted with no resistance; the second is not reached.
  EXPECT_EQ(h.modulus(1), 0.0);
  EXPECT_EQ(h.modulus(2), 50000.0);
}

// As for the Reese sand: no real active coefficient at a slope at or beyond phi, in any layer.
TEST(APISand, SlopeAtOrBeyondTheFrictionAngleIsInputError2InEveryLayer) {
  struct Slope_Case {
    int L;
    double slope_degrees;
    int error;
  };
  for (const Slope_Case c : {Slope_Case{1, 30.0, 102}, Slope_Case{2, 30.0, 102}, Slope_Case{2, -44.0, 102},
                             Slope_Case{2, 29.9, 0}}) {
    SCOPED_TRACE(std::to_string(c.L) + " " + std::to_string(c.slope_degrees));
    PY_Harness h(480.0, 40);
    const Soil_Values v{0.0, 0.0, 30.0, 0.0, kGamma};
    h.layer(kAPISand, 0.0, 48.0, v, v);
    h.layer(kAPISand, 48.0, 480.0, v, v);
    h.pile_width(kB);
    for (int L : {1, 2}) h.state().soil_layers.rd_KpyTop[L] = h.state().soil_layers.rd_KpyBottom[L] = 90.0;
    h.state().geometry.rd_EffectiveSlope = c.slope_degrees * kPi / 180.0;
    h.all_deflections(0.5);
    h.compute(&Compute_PY_API_Sand, c.L);
    EXPECT_EQ(h.error(), c.error);
    if (c.error == 0) {
      EXPECT_TRUE(h.report().empty());
      continue;
    }
    const Lines block{"**** Input Data Error No. 2 ****",
                      "",
                      "An error was detected in the input data when computing a p-y.",
                      "curve using the API criteria for sand for layer " + std::to_string(c.L) + ".",
                      "",
                      "Problem:  The angle of the ground slope can not be greater ",
                      "than the internal friction angle of the sand.",
                      "",
                      "Solution:  Set the value for slope angle to be less than ",
                      "the angle of friction."};
    EXPECT_EQ(h.runtime(), block);
    Lines report = block;
    report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number INP00002"});
    EXPECT_EQ(h.report(), report);
  }
}

TEST(APISand, FrictionAngleOutsideTwentyToFortyEightIsWarning303WithoutText) {
  for (double phi : {48.0, 48.5, 19.5}) {
    PY_Harness h = API_Pile(phi);
    h.all_deflections(0.1);
    h.compute(&Compute_PY_API_Sand, 1);
    EXPECT_EQ(h.error(), 0);
    EXPECT_EQ(h.state().warnings.i_WarningCount[303], phi == 48.0 ? 0 : 41) << phi;
    EXPECT_TRUE(h.runtime().empty());
  }
}

// The depth in sand of 35 degrees and 60 pcf at which the resistance integrated from the
// ground surface reaches R: A times the shallow wedge gamma x (C1 x + C2 b), A by x / b from
// the sand table, integrated by Simpson's rule in fine steps and solved by bisection.
// The depth at which the API sand of these values (k 90) builds R from the ground surface:
// what the criterion sums, its curve at yu = 3 b / 80, by a fine Simpson sum.
double API_Sand_Depth_Of_Resistance(double R) {
  const auto p_yu = [](double x) { return x < 1.0E-10 ? 0.0 : Hand(x).p(3.0 * kB / 80.0); };
  const auto integral = [&p_yu](double X) {
    const int n = 20000;
    const double d = X / n;
    double sum = p_yu(0.0) + p_yu(X);
    for (int k = 1; k < n; ++k) sum += (k % 2 == 1 ? 4.0 : 2.0) * p_yu(k * d);
    return sum * d / 3.0;
  };
  double low = 0.0, high = 480.0;
  for (int step = 0; step < 60; ++step) {
    const double mid = (low + high) / 2.0;
    (integral(mid) < R ? low : high) = mid;
  }
  return (low + high) / 2.0;
}

// Below a layer of sand the curve is taken at the equivalent depth of the layer's top plus
// the depth into the layer.
TEST(APISand, LayerTwoUsesTheEquivalentDepth) {
  PY_Harness h(480.0, 40);
  const Soil_Values v{0.0, 0.0, 35.0, 0.0, kGamma};
  h.layer(kSand, 0.0, 120.0, v, v);
  h.layer(kAPISand, 120.0, 480.0, v, v);
  h.pile_width(kB);
  auto& layers = h.state().soil_layers;
  for (int L : {1, 2}) layers.rd_KpyTop[L] = layers.rd_KpyBottom[L] = 90.0;
  h.all_deflections(0.2);
  h.compute(&Compute_PY_Sand_Reese, 1);
  h.compute(&Compute_PY_API_Sand, 2);
  ASSERT_EQ(h.error(), 0);
  // The Reese sand layer above holds its pu = A min(Pst, Psd) by Simpson's rule over the
  // increments between its nodes 1 to 10 (0 to 108 in, 12 in apart) and over the 12 in down to
  // its bottom at 120 in.
  const double phi = 35.0 * kPi / 180.0, K0 = Single(0.4f), a = phi / 2.0, beta = kPi / 4.0 + a;
  const double tb = std::tan(beta), tp = std::tan(phi), ta = std::tan(a), tbp = std::tan(beta - phi);
  const double Ka = std::pow(std::tan(kPi / 4.0 - a), 2);
  const auto reese_pu = [&](double x) {
    const double Pst = kGamma * x *
                       (K0 * x * tp * std::sin(beta) / (tbp * std::cos(a)) + tb * (kB + x * tb * ta) / tbp +
                        K0 * x * tb * (tp * std::sin(beta) - ta) - Ka * kB);
    const double Psd = kB * kGamma * x * (K0 * tp * std::pow(tb, 4) + Ka * (std::pow(tb, 8) - 1.0));
    return Interpolate_Ten_Point_Table(x, kB, Sand_A_Table(false), kSandDepthRatios) * std::min(Pst, Psd);
  };
  double R = 0.0;
  for (int i = 2; i <= 10; ++i) {
    const double x = 12.0 * (i - 1);
    R += 12.0 * (reese_pu(x - 12.0) + 4.0 * reese_pu(x - 6.0) + reese_pu(x)) / 6.0;
  }
  R += 12.0 * (reese_pu(108.0) + 4.0 * reese_pu(114.0) + reese_pu(120.0)) / 6.0;
  const double X = layers.rd_EquivalentDepth[2];
  // The API sand is placed by what it sums itself, its curve at yu, not by the Reese sand's
  // pu; the engine's Simpson steps of b / 50 cross the bends of A and of pu within a step.
  const double expected_X = API_Sand_Depth_Of_Resistance(R);
  EXPECT_NEAR(X, expected_X, 1.0E-6 * expected_X);
  const Hand_Curve c = Hand(156.0 - 120.0 + X);
  EXPECT_NEAR(h.modulus(14), c.p(0.2) / 0.2, 1.0E-6 * c.p(0.2) / 0.2);
}

std::string Fixed_Row(double y, double p) {
  char row[64];
  std::snprintf(row, sizeof row, "%15.4f%17.3f", y, p);
  return row;
}

TEST(APISand, PrintedCurve) {
  PY_Harness h = API_Pile();
  h.print(&Compute_PY_API_Sand, 1, {36.0});
  ASSERT_EQ(h.error(), 0);
  const Hand_Curve c = Hand(36.0);
  const Lines report = h.report();
  const Lines expected_head{"",
                            "",
                            "p-y Curve Computed Using API Sand Criteria for Static Loading",
                            "",
                            "Soil Layer Number           =            1",
                            "Depth below pile head       =       36.000 in",
                            "Depth below ground surface  =       36.000 in",
                            "Ground Slope Angle          =        0.000 degrees",
                            "Pile Batter                 =        0.000 degrees",
                            "Effective Slope             =        0.000 degrees",
                            "Equivalent Depth (see note) =       36.000 in",
                            "Diameter                    =       24.000 in",
                            "Friction Angle phi          =       35.000 deg.",
                            "Avg. Eff. Unit Wt.          =      0.03472 lbs/in**3",
                            "k                           =       90.000 lbs/in**3",
                            "C1                          =      2.97045",
                            "C2                          =      3.41918",
                            "C3                          =     53.79345",
                            "A                           =      1.80000",
                            "Pus                         =      236.246 lbs/in",
                            "Pud                         =     1613.804 lbs/in",
                            "Pu                          =      236.246 lbs/in",
                            "p-multiplier                =      1.00000",
                            "y-multiplier                =      1.00000",
                            "",
                            "This p-y curve is computed using the equivalent depth.",
                            "",
                            "        y, in             p, lbs/in",
                            "----------------    -----------------"};
  ASSERT_EQ(report.size(), expected_head.size() + 17u);
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(expected_head.size())), expected_head);

  std::vector<double> ys(17, 0.0);
  for (int j = 2; j <= 13; ++j) ys[static_cast<std::size_t>(j - 1)] = (j - 1) * kB / 720.0;
  ys[13] = 0.9;
  for (int j = 15; j <= 17; ++j) ys[static_cast<std::size_t>(j - 1)] = 0.9 + (j - 14) * kB;
  for (std::size_t j = 0; j < 17; ++j) {
    EXPECT_EQ(report[expected_head.size() + j], Fixed_Row(ys[j], c.p(ys[j]))) << j + 1;
  }
  const Lines plot = h.plot();
  EXPECT_EQ(plot[0], "  3.6000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in API sand, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[1].substr(80), "Line 8( 1): y, p, for API sand");
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  for (std::size_t j = 0; j < 17; ++j) {
    EXPECT_NEAR(points[j].first, ys[j], 1.0E-7 * (1.0 + ys[j])) << j + 1;
    EXPECT_NEAR(points[j].second, c.p(ys[j]), 1.0E-7 * (1.0 + c.p(ys[j]))) << j + 1;
  }
}

TEST(APISand, PrintedCurveWithTheDefaultKBelowRock) {
  PY_Harness h = API_Pile(35.0, 0.0);
  h.state().options.b_Cyclic = true;
  h.state().py.i_RockLayerCount = 1;
  h.print(&Compute_PY_API_Sand, 1, {36.0});
  ASSERT_EQ(h.error(), 0);
  const Lines report = h.report();
  const double k35 = Single(1.209829e-07f) * std::pow(35.0, Single(5.694468f));
  char k_line[80];
  std::snprintf(k_line, sizeof k_line, "k                           = %12.3f lbs/in**3", k35);
  EXPECT_EQ(report[2], "p-y Curve Computed Using API Sand Criteria for Cyclic Loading");
  EXPECT_EQ(report[14], k_line);
  EXPECT_EQ(report[18], "A                           =      0.90000");
  EXPECT_EQ(report[25], "This layer is below one or more layers of rock.  In this case, the ");
  EXPECT_EQ(report[27], "surface is used when computing the p-y curve.  ");
  EXPECT_EQ(Lines(report.end() - 3, report.end()),
            (Lines{"", "The above p-y curve was computed using the internal default value of k.", ""}));
}

}  // namespace
}  // namespace vgo
