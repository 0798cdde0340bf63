// The sand criterion of Reese, Cox and Koop against the published formulas worked by hand in
// the test (wedge and flow-around resistances, A and B, the four pieces of the curve), the
// sloping-ground factor, the default subgrade modulus, errors 8, 9 and 13, warning 302, the
// not-a-number ends and the printed curve with its marks and footnotes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "soil/criteria/criteria.h"
#include "soil/sand_coefficients.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::Plotted_PY_Points;
using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kSand = 5;
constexpr double kGamma = 60.0 / 1728.0;
constexpr double kPi = std::numbers::pi;
double Single(float v) { return static_cast<double>(v); }

// A 24 in pile, 480 in in 40 increments, in one sand layer of 35 degrees, 60 pcf, k = 90 pci.
PY_Harness Sand_Pile(double phi = 35.0, double k = 90.0, int iunits = 1) {
  PY_Harness h(480.0, 40, iunits);
  const Soil_Values v{0.0, 0.0, phi, 0.0, iunits == 1 ? kGamma : 10.0};
  h.layer(kSand, 0.0, 480.0, v, v);
  h.pile_width(24.0);
  h.state().soil_layers.rd_KpyTop[1] = k;
  h.state().soil_layers.rd_KpyBottom[1] = k;
  return h;
}

// The curve at depth x (flat ground unless a slope and the sign of the deflection are given),
// worked from the formulas as published, b = 24, phi = 35, gamma = 60 pcf, k = 90.
struct Hand_Curve {
  double Pst, Psd, pu, pm, yu, ym, m, n, C, yk, kx;
  double p(double y) const {
    double v = y <= yk && y < ym ? kx * y : y <= ym ? C * std::pow(y, 1.0 / n) : y <= yu ? pm + m * (y - ym) : pu;
    return std::min(v, kx * y);
  }
};

Hand_Curve Hand(double x, double slope = 0.0, double sign = 1.0, double k = 90.0) {
  const double b = 24.0, g = kGamma, phi = 35.0 * kPi / 180.0, K0 = Single(0.4f);
  const double a = phi / 2.0, beta = kPi / 4.0 + a;
  const double tb = std::tan(beta), tp = std::tan(phi), ta = std::tan(a), tbp = std::tan(beta - phi);
  const double Ka0 = std::pow(std::tan(kPi / 4.0 - a), 2);
  const double theta = std::fabs(slope);
  double Ka = Ka0;
  if (theta > 0.0) {
    const double D = std::cos(theta) * std::cos(theta) - std::cos(phi) * std::cos(phi);
    Ka = std::cos(theta) * (std::cos(theta) - std::sqrt(D)) / (std::cos(theta) + std::sqrt(D));
  }
  Hand_Curve c{};
  const double side = K0 * x * tp * std::sin(beta) / (tbp * std::cos(a));
  const double base = K0 * x * tb * (tp * std::sin(beta) - ta);
  if (theta == 0.0) {
    c.Pst = g * x * (side + tb * (b + x * tb * ta) / tbp + base - Ka * b);
  } else {
    const double r0 = std::tan(theta) * tb;
    const double f = sign * slope > 0.0 ? 1.0 + r0 : 1.0 - r0;
    const double r = r0 / f, G = 1.0 + (4.0 * r - 3.0) * r * r;
    c.Pst = g * x * (G * side + tb * (b + x * ta * tb / f) / (f * tbp) + G * base - Ka * b);
  }
  c.Psd = b * g * x * (K0 * tp * std::pow(tb, 4) + Ka0 * (std::pow(tb, 8) - 1.0));
  const double Ps = std::min(c.Pst, c.Psd);
  // x / b = 3.5 at 84 in: halfway between the table values at 3 and 4.
  const double A = (Single(1.06f) + Single(0.90f)) / 2.0, B = (Single(0.71f) + Single(0.53f)) / 2.0;
  c.yu = 3.0 * b / 80.0;
  c.ym = b / 60.0;
  c.pu = A * Ps;
  c.pm = B * Ps;
  c.m = (c.pu - c.pm) / (c.yu - c.ym);
  c.n = c.pm / (c.m * c.ym);
  c.C = c.pm / std::pow(c.ym, 1.0 / c.n);
  c.kx = k * x;
  c.yk = std::pow(c.C / c.kx, c.n / (c.n - 1.0));
  return c;
}

constexpr int kNode84 = 8;

double Modulus_At_84(double y, double slope = 0.0) {
  PY_Harness h = Sand_Pile();
  h.state().geometry.rd_EffectiveSlope = slope;
  h.deflection(kNode84, y);
  h.compute(&Compute_PY_Sand_Reese, 1);
  EXPECT_EQ(h.error(), 0);
  return h.modulus(kNode84);
}

TEST(SandReese, HandCheckedStaticCurveAtOneDepth) {
  const Hand_Curve c = Hand(84.0);
  // The worked example lies in the first case: the initial line meets the parabola below ym.
  ASSERT_LT(c.yk, c.ym);
  EXPECT_NEAR(c.Pst, 967.1024, 1.0E-3);
  EXPECT_NEAR(c.Psd, 3765.542, 1.0E-3);
  for (double y : {0.01, 0.2, 0.6, 2.0}) {
    const double expected = c.p(y) / y;
    EXPECT_NEAR(Modulus_At_84(y), expected, 1.0E-6 * expected) << y;
  }
  // Very small deflections take the initial modulus k x.
  EXPECT_DOUBLE_EQ(Modulus_At_84(1.0E-15), 90.0 * 84.0);
}

TEST(SandReese, SlopingGroundScalesTheWedgeBySign) {
  for (double slope : {0.15, -0.15}) {
    const Hand_Curve c = Hand(84.0, slope, 1.0);
    EXPECT_NEAR(Modulus_At_84(2.0, slope), c.pu / 2.0, 1.0E-6 * c.pu) << slope;
  }
  // Deflection and slope of one sign: the pile moves toward falling ground and meets less soil.
  EXPECT_LT(Hand(84.0, 0.15).Pst, Hand(84.0).Pst);
  EXPECT_GT(Hand(84.0, -0.15).Pst, Hand(84.0).Pst);
}

TEST(SandReese, CyclicLoadingChangesOnlyTheTables) {
  PY_Harness h = Sand_Pile();
  h.state().options.b_Cyclic = true;
  h.state().options.rd_NumberOfCycles = 1.0;
  h.deflection(kNode84, 2.0);
  h.compute(&Compute_PY_Sand_Reese, 1);
  const double A = (Single(0.94f) + Single(0.90f)) / 2.0;
  EXPECT_NEAR(h.modulus(kNode84), A * Hand(84.0).Pst / 2.0, 1.0E-9);
}

TEST(SandReese, PointAtTheGroundSurfaceHasNoResistance) {
  PY_Harness h = Sand_Pile();
  h.all_deflections(0.3);
  h.compute(&Compute_PY_Sand_Reese, 1);
  EXPECT_EQ(h.modulus(1), 0.0);
  EXPECT_EQ(h.error(), 0);
}

// Below a layer that gives no unit weight (frozen soil or massive rock in the keyword format)
// the first node of the sand has no overburden: it resists nothing, as at the ground surface,
// and the nodes below it keep their hand-worked moduli.
TEST(SandReese, PointWithoutOverburdenHasNoResistance) {
  PY_Harness h(480.0, 40);
  const Soil_Values weightless{0.0, 0.0, 35.0, 0.0, 0.0};
  const Soil_Values sand{0.0, 0.0, 35.0, 0.0, kGamma};
  h.layer(kSand, 0.0, 84.0, weightless, weightless).layer(kSand, 84.0, 480.0, sand, sand);
  h.pile_width(24.0);
  for (int L : {1, 2}) h.state().soil_layers.rd_KpyTop[L] = h.state().soil_layers.rd_KpyBottom[L] = 90.0;
  h.state().py.i_RockLayerCount = 1;  // the true depth, as below frozen soil
  h.all_deflections(0.2);
  h.compute(&Compute_PY_Sand_Reese, 2);
  ASSERT_EQ(h.error(), 0);
  EXPECT_EQ(h.modulus(kNode84), 0.0);
  // One increment lower (96 in) the average unit weight is 60 pcf over the last 12 in.
  EXPECT_GT(h.modulus(kNode84 + 1), 0.0);
  EXPECT_TRUE(std::isfinite(h.modulus(kNode84 + 1)));
}

// A modulus that is not a number in the curve's own branch stops through the error stop:
// the criterion's line, then the stop line with the name of end code 99.
TEST(SandReese, ModulusThatIsNotANumberStopsWith99AndTheStopLine) {
  PY_Harness h = Sand_Pile(std::nan(""));
  h.deflection(kNode84, 0.2);
  h.compute(&Compute_PY_Sand_Reese, 1);
  EXPECT_EQ(h.error(), 99);
  const Lines report = h.report();
  ASSERT_EQ(report.size(), 4u);
  EXPECT_EQ(report[0].rfind("The value of soil modulus computed in Reese Sand is not-a-number for node ", 0), 0u);
  EXPECT_EQ(Lines(report.begin() + 1, report.end()),
            (Lines{"", "", "Varno ended prematurely due to input error number RUN00099"}));
  EXPECT_EQ(h.runtime(), (Lines{"", "", report[0]}));
}

TEST(SandReese, DefaultSubgradeModulus) {
  struct Case {
    int iunits;
    double phi_degrees, gamma, k;
  };
  const Case cases[] = {
      {1, 40.0, 0.03, Single(1.209829e-07f) * std::pow(40.0, Single(5.694468f))},
      {1, 40.5, 0.0, Single(160.54745f)},
      {1, 45.0, 1.0, Single(160.54745f)},
      {2, 30.0, 12.225, Single(3.2840464e-05f) * std::pow(30.0, Single(5.694468f))},
      {2, 41.0, 12.225, Single(43580.15f)},
      {2, 30.0, 12.3, Single(4.141749e-06f) * std::pow(30.0, Single(6.416118f))},
      {2, 41.0, 12.3, Single(78739.01f)},
  };
  for (const Case& c : cases) {
    PY_Harness h;
    EXPECT_NEAR(Default_K_API_Sand(h.state(), c.phi_degrees * kPi / 180.0, c.gamma, c.iunits), c.k, c.k * 1.0E-12)
        << c.iunits << " " << c.phi_degrees;
  }
  // The default at 40 degrees meets the cap within the precision of the fit.
  PY_Harness h;
  EXPECT_NEAR(Default_K_API_Sand(h.state(), 40.0 * kPi / 180.0, 0.0, 1), 160.54745, 0.05);
  // A layer whose k is not positive uses the default at every point and holds 0 afterwards.
  PY_Harness layer = Sand_Pile(35.0, -5.0);
  layer.state().soil_layers.rd_KpyBottom[1] = 300.0;
  layer.deflection(kNode84, 1.0E-15);
  layer.compute(&Compute_PY_Sand_Reese, 1);
  EXPECT_EQ(layer.state().soil_layers.rd_KpyTop[1], 0.0);
  EXPECT_EQ(layer.state().soil_layers.rd_KpyBottom[1], 0.0);
  const double k35 = Single(1.209829e-07f) * std::pow(35.0, Single(5.694468f));
  EXPECT_NEAR(layer.modulus(kNode84), k35 * 84.0, 1.0E-9 * k35 * 84.0);
}

TEST(SandReese, SubgradeModulusLinearInTheLayer) {
  PY_Harness h = Sand_Pile(35.0, 60.0);
  h.state().soil_layers.rd_KpyBottom[1] = 120.0;
  h.deflection(kNode84, 1.0E-15);
  h.compute(&Compute_PY_Sand_Reese, 1);
  EXPECT_NEAR(h.modulus(kNode84), (60.0 + 60.0 * 84.0 / 480.0) * 84.0, 1.0E-9);
}

TEST(SandReese, GeneralUnitsWithTheDefaultKIsRuntimeError13) {
  PY_Harness h = Sand_Pile(35.0, 0.0, 3);
  h.all_deflections(0.1);
  h.compute(&Compute_PY_Sand_Reese, 1);
  EXPECT_EQ(h.error(), 213);
  const Lines block{"",
                    "",
                    "**** Runtime Error No. 13 ****",
                    "",
                    "Problem:  General units have been selected for use in computations in      ",
                    "combination with default values of k for a layer classified as API sand    ",
                    "criteria. This combination of data cannot be used because Varno cannot     ",
                    "compute default values of subgrade modulus in general units.               ",
                    "",
                    "Solution:  You must select either US customary for SI units for the        ",
                    "units of computation to use a default value for subgrade subgrade modulus  ",
                    "for the API sand criteria or enter an appropriate proper value by entering ",
                    "a non-zero for k."};
  EXPECT_EQ(h.runtime(), block);
  Lines report = block;
  report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number RUN00013"});
  EXPECT_EQ(h.report(), report);
  // The point in hand is finished with k = 0; the next stops.
  EXPECT_EQ(h.modulus(1), 0.0);
  EXPECT_EQ(h.modulus(2), 50000.0);
}

TEST(SandReese, ZeroFrictionAngleIsInputError8) {
  PY_Harness h = Sand_Pile(0.0);
  h.compute(&Compute_PY_Sand_Reese, 1);
  EXPECT_EQ(h.error(), 108);
  EXPECT_EQ(h.runtime(), (Lines{"**** Input Data Error No. 8 ****", "",
                                "An error was detected in the input data for friction angle.",
                                "Problem:  Zero was input for the friction angle for a sand when computing ",
                                "          a p-y curve using the Reese et al. criteria.",
                                "          The friction angle is 0 in soil layer 1 at a depth of   0.0000E+00 in below the pile head.",
                                "",
                                "Solution: Check values of soil strength values and revise the input data.", ""}));
  EXPECT_EQ(h.report(), (Lines{"", "", "Varno ended prematurely due to input error number INP00008"}));
}

// A slope at or beyond the friction angle leaves the wedge no real active coefficient: the
// layer that meets it, whichever it is, stops the run naming itself; a slope just below passes.
TEST(SandReese, SlopeAtOrBeyondTheFrictionAngleIsInputError9InEveryLayer) {
  struct Slope_Case {
    int L;
    double slope_degrees;
    int error;
  };
  for (const Slope_Case c : {Slope_Case{1, 30.0, 109}, Slope_Case{1, -31.0, 109}, Slope_Case{2, 30.0, 109},
                             Slope_Case{2, 31.0, 109}, Slope_Case{2, -44.0, 109}, Slope_Case{2, 29.9, 0}}) {
    SCOPED_TRACE(std::to_string(c.L) + " " + std::to_string(c.slope_degrees));
    PY_Harness h(480.0, 40);
    const Soil_Values v{0.0, 0.0, 30.0, 0.0, kGamma};
    h.layer(kSand, 0.0, 48.0, v, v);
    h.layer(kSand, 48.0, 480.0, v, v);
    h.pile_width(24.0);
    for (int L : {1, 2}) h.state().soil_layers.rd_KpyTop[L] = h.state().soil_layers.rd_KpyBottom[L] = 90.0;
    h.state().geometry.rd_EffectiveSlope = c.slope_degrees * kPi / 180.0;
    h.all_deflections(0.5);
    h.compute(&Compute_PY_Sand_Reese, c.L);
    EXPECT_EQ(h.error(), c.error);
    if (c.error == 0) {
      EXPECT_TRUE(h.report().empty());
      continue;
    }
    const Lines block{"**** Input Data Error No. 9 ****",
                      "",
                      "An error was found in the input data when computing a p-y curve using ",
                      "the Reese sand criteria for layer " + std::to_string(c.L) + ".",
                      "",
                      "Problem:  The angle of the ground slope can not be greater than the ",
                      "internal friction angle of the sand.",
                      "",
                      "Solution:  Set the value for slope angle to be less than the angle of friction."};
    EXPECT_EQ(h.runtime(), block);
    Lines report = block;
    report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number INP00009"});
    EXPECT_EQ(h.report(), report);
  }
}

TEST(SandReese, FrictionAngleOutsideTwentyToFortyEightIsWarning302AtEveryPoint) {
  for (double phi : {48.0, 48.001, 19.9}) {
    PY_Harness h(20.0, 1);
    const Soil_Values v{0.0, 0.0, phi, 0.0, 0.04};
    h.layer(kSand, 0.0, 20.0, v, v);
    h.state().soil_layers.rd_KpyTop[1] = h.state().soil_layers.rd_KpyBottom[1] = 90.0;
    h.all_deflections(0.1);
    h.compute(&Compute_PY_Sand_Reese, 1);
    EXPECT_EQ(h.error(), 0);
    const int expected = phi == 48.0 ? 0 : 2;
    EXPECT_EQ(h.state().warnings.i_WarningCount[302], expected) << phi;
    const Lines block{"",
                      "**** Warning ****",
                      "",
                      "An unreasonable value for friction angle was input for a Reese sand layer. ",
                      "The input value is either smaller than 20 degrees or higher than 48 degrees.",
                      "The input data should be checked for correctness.",
                      "",
                      "The input value for friction angle was used in computations.",
                      ""};
    Lines runtime;
    for (int k = 0; k < expected; ++k) runtime.insert(runtime.end(), block.begin(), block.end());
    EXPECT_EQ(h.runtime(), runtime) << phi;
  }
}

std::string Sand_Line(const std::string& label, const std::string& rest) {
  return label + std::string(55 - label.size(), ' ') + "= " + rest;
}

TEST(SandReese, PrintedCurveWithItsMarkAndFootnote) {
  PY_Harness h = Sand_Pile();
  h.print(&Compute_PY_Sand_Reese, 1, {84.0});
  ASSERT_EQ(h.error(), 0);
  const Hand_Curve c = Hand(84.0);
  const Lines report = h.report();
  ASSERT_EQ(report.size(), 4u + 31u + 3u + 2u + 17u + 2u + 2u);
  EXPECT_EQ(report[2], "p-y Curve in Sand Computed Using Reese Criteria for Static Loading Conditions");
  EXPECT_EQ(report[4], Sand_Line("Soil Layer Number", "           1"));
  EXPECT_EQ(report[10], Sand_Line("Equivalent Depth (see note)", "      84.000 in"));
  EXPECT_EQ(report[12], Sand_Line("Angle of Friction", "      35.000 deg."));
  EXPECT_EQ(report[13], Sand_Line("Avg. Eff. Unit Weight", "     0.03472 lbs/in**3"));
  EXPECT_EQ(report[14], Sand_Line("kpy", "      90.000 lbs/in**3"));
  EXPECT_EQ(report[15], Sand_Line("K active", "       0.271"));
  EXPECT_EQ(report[16], Sand_Line("K passive", "       3.690"));
  EXPECT_EQ(report[17], Sand_Line("K0", "       0.400"));
  EXPECT_EQ(report[18], Sand_Line("Pst", "     967.102 lbs/in"));
  EXPECT_EQ(report[19], Sand_Line("Psd", "    3765.542 lbs/in"));
  EXPECT_EQ(report[20], Sand_Line("Ps = Pst (shallow controls)", "     967.102 lbs/in"));
  EXPECT_EQ(report[21], Sand_Line("A (static)", "      0.9800"));
  EXPECT_EQ(report[22], Sand_Line("B (static)", "      0.6200"));
  EXPECT_EQ(report[28], Sand_Line("ym = b/60", "      0.4000 in"));
  EXPECT_EQ(report[32], Sand_Line("Es,lim", "    7560.000 lbs/in/in"));
  EXPECT_EQ(report[34], Sand_Line("y-multiplier", "     1.00000"));
  EXPECT_EQ(report[35], "");
  EXPECT_EQ(report[36], "This p-y curve is computed using the equivalent depth.");
  EXPECT_EQ(report[37], "");
  EXPECT_EQ(report[38], "         y, in" + std::string(11, ' ') + "p, lbs/in");  // p, at column 26
  EXPECT_EQ(report[39], "----------------    -----------------");
  // Point 2 lies on the initial straight line and is marked; no other point is.
  for (int j = 1; j <= 17; ++j) {
    const std::string& row = report[static_cast<std::size_t>(39 + j)];
    EXPECT_EQ(row.size() > 4 && row.substr(row.size() - 4) == "   *", j == 2) << j << ": " << row;
  }
  EXPECT_EQ(Lines(report.end() - 4, report.end()),
            (Lines{"", "* p value(s) computed using p = k * Eff x * y ", "", ""}));

  const Lines plot = h.plot();
  EXPECT_EQ(plot[0], "  8.4000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in sand, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[1].substr(80), "Line 8( 1): y, p, for sand");
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  std::vector<double> ys(17);
  ys[1] = c.yk;
  for (int j = 3; j <= 12; ++j) ys[static_cast<std::size_t>(j - 1)] = c.yk + (j - 2) * (c.ym - c.yk) / 11.0;
  ys[12] = c.ym;
  ys[13] = 13.0 * 24.0 / 480.0;
  ys[14] = c.yu;
  ys[15] = c.yu + 12.0;
  ys[16] = c.yu + 24.0;
  for (std::size_t j = 0; j < 17; ++j) {
    EXPECT_NEAR(points[j].first, ys[j], 1.0E-7 * (1.0 + ys[j])) << j + 1;
    EXPECT_NEAR(points[j].second, c.p(ys[j]), 1.0E-7 * (1.0 + c.p(ys[j]))) << j + 1;
  }
}

TEST(SandReese, PrintedCurveWithDefaultKBelowRockAndAtTheFarPoints) {
  // Shallow sand with the default k, cyclic, below rock: the depth below the ground is used.
  PY_Harness h = Sand_Pile(30.0, 0.0);
  h.state().options.b_Cyclic = true;
  h.state().py.i_RockLayerCount = 1;
  h.print(&Compute_PY_Sand_Reese, 1, {6.0});
  ASSERT_EQ(h.error(), 0);
  const Lines report = h.report();
  EXPECT_EQ(report[2], "p-y Curve in Sand Computed Using Reese Criteria for Cyclic Loading Conditions");
  EXPECT_EQ(report[21], Sand_Line("A (cyclic)", "      0.8400"));
  EXPECT_EQ(report[36], "This layer is below one or more layers of rock.  In this case, the ");
  EXPECT_EQ(report[38], "surface is used when computing the p-y curve.  ");
  EXPECT_EQ(Lines(report.end() - 3, report.end()),
            (Lines{"", "The above p-y curve was computed using internal default values of k.", ""}));
}

TEST(SandReese, PrintedDeflectionsByWhereTheInitialLineMeetsTheCurve) {
  // k = 14: yk between ym and yu; k = 0.5: the initial line reaches pu only beyond yu, and
  // every point before it is cut to k x y and marked.
  for (double k : {14.0, 0.5}) {
    SCOPED_TRACE(k);
    PY_Harness h = Sand_Pile(35.0, k);
    h.print(&Compute_PY_Sand_Reese, 1, {84.0});
    const Hand_Curve c = Hand(84.0, 0.0, 1.0, k);
    std::vector<double> ys(17);
    if (k == 14.0) {
      ASSERT_TRUE(c.ym < c.yk && c.yk < c.yu);
      const double yi = (c.pu - c.m * c.yu) / (c.kx - c.m);
      for (int j = 2; j <= 14; ++j) ys[static_cast<std::size_t>(j - 1)] = yi + (j - 2) * (c.yu - yi) / 11.0;
      ys[14] = c.yu;
      ys[15] = c.yu + 12.0;
      ys[16] = c.yu + 24.0;
    } else {
      ASSERT_GT(c.yk, c.yu);
      const double y1 = c.pu / c.kx;
      for (int j = 2; j <= 14; ++j) ys[static_cast<std::size_t>(j - 1)] = (j == 2 ? 1 : j - 1) * y1 / 14.0;
      ys[14] = y1;
      ys[15] = y1 + 12.0;
      ys[16] = y1 + 24.0;
      const Lines report = h.report();
      for (int j = 2; j <= 17; ++j) {
        if (j == 15) continue;  // exactly where the line reaches pu
        const std::string& row = report[static_cast<std::size_t>(39 + j)];
        EXPECT_EQ(row.substr(row.size() - 4) == "   *", j <= 14) << j << ": " << row;
      }
    }
    const auto points = Plotted_PY_Points(h.plot());
    ASSERT_EQ(points.size(), 17u);
    for (std::size_t j = 0; j < 17; ++j) {
      EXPECT_NEAR(points[j].first, ys[j], 1.0E-7 * (1.0 + ys[j])) << j + 1;
      EXPECT_NEAR(points[j].second, c.p(ys[j]), 1.0E-7 * (1.0 + c.p(ys[j]))) << j + 1;
    }
  }
}

}  // namespace
}  // namespace vgo
