// The cemented silt criterion against its formulas worked by hand in the test: the sand wedge
// and flow-around resistances scaled by A, Matlock's cohesive part, the four pieces of the
// curve (with the peak above pu where A is small), the default k and eps50, errors 10, 11, 48
// and runtime error 23, and the printed curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "soil/criteria/criteria.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::Plotted_PY_Points;
using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kCementedSilt = 11;
constexpr double kGamma = 60.0 / 1728.0;
constexpr double kPi = std::numbers::pi;
constexpr double kB = 24.0;
double Single(float v) { return static_cast<double>(v); }

// A 24 in pile, 480 in in 40 increments (a node every 12 in), in one cemented silt layer of
// cohesion c psi, 30 degrees, 60 pcf and k = 100 pci.
PY_Harness Silt_Pile(double c, double phi = 30.0, double k = 100.0, int iunits = 1) {
  PY_Harness h(480.0, 40, iunits);
  const Soil_Values v{c, 0.0, phi, 0.0, kGamma};
  h.layer(kCementedSilt, 0.0, 480.0, v, v);
  h.pile_width(kB);
  h.state().soil_layers.rd_KpyTop[1] = k;
  h.state().soil_layers.rd_KpyBottom[1] = k;
  return h;
}

// The static A and B tables of sand at r = x/b.
double Table(double r, const std::array<float, 10>& Y) {
  const std::array<double, 10> X{0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
  if (r >= 6.0) return Single(Y[9]);
  std::size_t k = 1;
  while (r > X[k]) ++k;
  return Single(Y[k - 1]) + (r - X[k - 1]) * (Single(Y[k]) - Single(Y[k - 1])) / (X[k] - X[k - 1]);
}
constexpr std::array<float, 10> kAStatic{2.83f, 2.48f, 2.11f, 1.76f, 1.48f, 1.23f, 1.06f, 0.90f, 0.88f, 0.88f};
constexpr std::array<float, 10> kBStatic{2.14f, 1.83f, 1.54f, 1.27f, 1.05f, 0.86f, 0.71f, 0.53f, 0.50f, 0.50f};

struct Hand_Curve {
  double Pu_phi, Pu_c, A, B, pu, pm, yu, ym, m, n, Cbar, yk, kx;
  double p(double y) const {
    const double v = y <= yk ? kx * y : y <= ym ? Cbar * std::pow(y, 1.0 / n) : y <= yu ? pm + m * (y - ym) : pu;
    return std::min(v, kx * y);
  }
};

// Flat ground, phi = 30 degrees, J = 0.5; a 24 in pile in 60 pcf unless given. The flow
// around the pile is taken at the true depth xg, the rest at the depth of the curve x.
Hand_Curve Hand(double x, double c, double k = 100.0, double b = kB, double g = kGamma, double xg = -1.0) {
  if (xg < 0.0) xg = x;
  const double phi = 30.0 * kPi / 180.0, K0 = Single(0.4f);
  const double a = phi / 2.0, beta = kPi / 4.0 + a;
  const double tb = std::tan(beta), tp = std::tan(phi), ta = std::tan(a), tbp = std::tan(beta - phi);
  const double Ka = std::pow(std::tan(kPi / 4.0 - a), 2);
  const double side = K0 * x * tp * std::sin(beta) / (tbp * std::cos(a));
  const double base = K0 * x * tb * (tp * std::sin(beta) - ta);
  const double Pst = g * x * (side + tb * (b + x * tb * ta) / tbp + base - Ka * b);
  const double Psd = b * g * xg * (K0 * tp * std::pow(tb, 4) + Ka * (std::pow(tb, 8) - 1.0));
  Hand_Curve h{};
  h.Pu_phi = std::min(Pst, Psd);
  const double Np = 3.0 + g * x / c + 0.5 * x / b;
  h.Pu_c = Np < 9.0 ? Np * c * b : 9.0 * c * b;
  h.A = Table(x / b, kAStatic);
  h.B = Table(x / b, kBStatic);
  h.yu = 3.0 * b / 80.0;
  h.ym = b / 60.0;
  h.pu = h.A * h.Pu_phi + h.Pu_c;
  h.pm = 1.5 * (h.Pu_phi + h.Pu_c);
  h.m = (h.pu - h.pm) / (h.yu - h.ym);
  h.n = h.pm / (h.ym * h.m);
  h.Cbar = h.pm / std::pow(h.ym, 1.0 / h.n);
  h.kx = k * x;
  h.yk = std::pow(h.Cbar / h.kx, h.n / (h.n - 1.0));
  return h;
}

double Modulus(PY_Harness h, int node, double y) {
  h.deflection(node, y);
  h.compute(&Compute_PY_Cemented_Silt, 1);
  EXPECT_EQ(h.error(), 0);
  return h.modulus(node);
}

constexpr int kNode24 = 3;

TEST(CementedSilt, HandCheckedCurveAtOneDepth) {
  // c = 0.5 psi at 24 in: the peak lies below pu, and the curve rises through all four pieces.
  const Hand_Curve c = Hand(24.0, 0.5);
  ASSERT_LT(c.pm, c.pu);
  ASSERT_LT(c.yk, c.ym);
  // The limiting modulus, the initial line, the parabola, the straight line, the plateau.
  for (double y : {1.0E-15, 0.05, 0.2, 0.6, 2.0}) {
    const double expected = y < 1.0E-14 ? c.kx : c.p(y) / y;
    EXPECT_NEAR(Modulus(Silt_Pile(0.5), kNode24, y), expected, 1.0E-6 * expected) << y;
  }
  EXPECT_EQ(c.p(0.05), c.kx * 0.05);
}

// The peak is 1.5 times the two unscaled parts; where A is small it lies above pu, the curve
// peaks on its initial line and falls from there to pu at yu.
TEST(CementedSilt, PeakAbovePuWhereAIsSmall) {
  const Hand_Curve c = Hand(120.0, 3.0);  // x/b = 5: A = 0.88
  ASSERT_GT(c.pm, c.pu);
  EXPECT_LT(c.n, 0.0);
  constexpr int kNode120 = 11;
  EXPECT_NEAR(Modulus(Silt_Pile(3.0), kNode120, c.ym) * c.ym, c.pm, 1.0E-6 * c.pm);
  EXPECT_NEAR(Modulus(Silt_Pile(3.0), kNode120, 0.6) * 0.6, c.pm + c.m * (0.6 - c.ym), 1.0E-6 * c.pm);
  EXPECT_NEAR(Modulus(Silt_Pile(3.0), kNode120, 5.0) * 5.0, c.pu, 1.0E-6 * c.pu);
  // The highest point is where the initial line meets the parabola.
  EXPECT_GT(c.kx * c.yk, c.pm);
  EXPECT_NEAR(Modulus(Silt_Pile(3.0), kNode120, c.yk) * c.yk, c.kx * c.yk, 1.0E-6 * c.kx * c.yk);
}

TEST(CementedSilt, DefaultSubgradeModulusIsTheSumOfItsClayAndSandParts) {
  struct Case {
    int iunits;
    bool cyclic;
    double c, phi, gamma, k;
  };
  const Case cases[] = {
      {1, false, 10.0, 33.0, 0.06, 590.0},           // 500 + 90
      {1, true, 30.0, 40.0, 0.04, 800.0 + 125.0},    // cyclic, below water
      {1, false, 3.0, 30.0, 0.04, 250.0 + 20.0},
      {2, false, 100.0, 35.0, 13.0, Single(271447.2f) + Single(24430.24f)},
      {2, true, 40.0, 37.0, 12.225, Single(27144.71f) + Single(33930.9f)},
      {3, false, 10.0, 33.0, 0.06, 0.0},
  };
  for (const Case& t : cases) {
    PY_Harness h(480.0, 40, t.iunits);
    const Soil_Values v{t.c, 0.0, t.phi, 0.0, t.gamma};
    h.layer(kCementedSilt, 0.0, 480.0, v, v);
    h.pile_width(kB);
    h.state().options.b_Cyclic = t.cyclic;
    h.deflection(kNode24, 0.0);
    h.compute(&Compute_PY_Cemented_Silt, 1);
    ASSERT_EQ(h.error(), 0);
    EXPECT_NEAR(h.modulus(kNode24), t.k * 24.0, 1.0E-9 * t.k * 24.0) << t.iunits << " " << t.c;
  }
}

TEST(CementedSilt, ZeroCohesionBelowTheLayerTopIsInputError48) {
  PY_Harness h = Silt_Pile(0.0);
  h.all_deflections(0.1);
  h.compute(&Compute_PY_Cemented_Silt, 1);
  EXPECT_EQ(h.error(), 148);
  const Lines block{"**** Input Data Error No. 48 ****",
                    "",
                    "Problem: A negative or zero value of cohesion was input for ",
                    "a soil defined as a silt.",
                    "",
                    "Layer = 1, Depth =   12.00000000, c =  0.000E+00",
                    "",
                    "Solution:  Please revise and correct the input data.  ",
                    "Both cohesion and friction angle should be non-zero for silt soils."};
  EXPECT_EQ(h.runtime(), block);
  Lines report = block;
  report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number INP00048"});
  EXPECT_EQ(h.report(), report);
  // At the layer's top the zero cohesion passed.
  EXPECT_EQ(h.modulus(1), 0.0);
  EXPECT_EQ(h.modulus(2), 50000.0);
}

TEST(CementedSilt, ZeroFrictionAngleIsInputError10) {
  PY_Harness h = Silt_Pile(3.0, 0.0);
  h.compute(&Compute_PY_Cemented_Silt, 1);
  EXPECT_EQ(h.error(), 110);
  const Lines block{"**** Input Data Error No. 10 ****", "",
                    "Problem:  A negative or zero value was input for the friction angle for a silt.", "",
                    "Solution:  Please revise and correct the input data.  ",
                    "Both cohesion and friction angle must be non-zero for the cemented silt soil."};
  EXPECT_EQ(h.runtime(), block);
  Lines report = block;
  report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number INP00010"});
  EXPECT_EQ(h.report(), report);
}

TEST(CementedSilt, SlopeBeyondTheFrictionAngleIsRuntimeError23InAnyLayer) {
  PY_Harness h(480.0, 40);
  const Soil_Values v{3.0, 0.0, 19.0, 0.0, kGamma};
  h.layer(kCementedSilt, 0.0, 48.0, v, v);
  h.layer(kCementedSilt, 48.0, 480.0, v, v);
  h.pile_width(kB);
  h.state().geometry.rd_EffectiveSlope = 20.0 * kPi / 180.0;
  h.compute(&Compute_PY_Cemented_Silt, 2);
  EXPECT_EQ(h.error(), 223);
  const Lines block{"**** Runtime Error No. 23 ****",
                    "",
                    "A runtime error occurred due to the ground slope angle being",
                    "greater than the friction angle for silt for layer 2.",
                    "",
                    "Problem:  The angle of the ground slope can not be greater ",
                    "than the internal friction angle of silt.",
                    "",
                    "Solution:  Set the value for slope angle to be less than ",
                    "the angle of friction or convert the layer into an equivalent",
                    "strength clay layer.",
                    ""};
  EXPECT_EQ(h.runtime(), block);
  Lines report = block;
  report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number RUN00023"});
  EXPECT_EQ(h.report(), report);
}

TEST(CementedSilt, SlopeAtTheFrictionAngleWithoutCohesionIsInputError11) {
  PY_Harness h = Silt_Pile(0.0);
  h.state().geometry.rd_EffectiveSlope = 30.0 * kPi / 180.0;
  h.compute(&Compute_PY_Cemented_Silt, 1);
  EXPECT_EQ(h.error(), 111);
  const Lines block{"**** Input Data Error No. 11 ****",
                    "",
                    "An error was detected in the input data when computing a p-y.",
                    "curve using the criteria for silt for layer 1.",
                    "",
                    "Problem:  The angle of the ground slope can not be greater ",
                    "than the internal friction angle of cohesionless silt.",
                    "",
                    "Solution:  Set the value for slope angle to be less than ",
                    "the angle of friction.",
                    ""};
  EXPECT_EQ(h.runtime(), block);
  Lines report = block;
  report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number INP00011"});
  EXPECT_EQ(h.report(), report);
}

std::string Value(const char* label, const char* form, double value, const char* unit = "") {
  char text[128];
  std::snprintf(text, sizeof text, form, value);
  std::string line = std::string(label) + text;
  if (*unit != '\0') line += std::string(" ") + unit;
  return line;
}

TEST(CementedSilt, PrintedCurve) {
  PY_Harness h = Silt_Pile(0.5);
  h.print(&Compute_PY_Cemented_Silt, 1, {24.0});
  ASSERT_EQ(h.error(), 0);
  const Hand_Curve c = Hand(24.0, 0.5);
  const Lines expected{"",
                       "",
                       "p-y Curve Computed Using the Static Criteria for Cemented Silt",
                       "",
                       "Soil Layer Number           =            1",
                       "Depth below pile head       =       24.000 in",
                       "Depth below ground surface  =       24.000 in",
                       "Equivalent Depth, x         =       24.000 in",
                       "Pile Diameter, B            =       24.000 in",
                       "Cohesion, c                 =        0.500 lbs/in**2",
                       "Angle of Friction, phi      =       30.000 deg.",
                       "Avg. Eff. Unit Weight       =      0.03472 lbs/in**3",
                       "k (interp. from input)      =      100.000 lbs/in**3",
                       "Epsilon50 (interp.)         =      0.02000",
                       "x/B ratio                   =        1.000",
                       Value("A parameter = fn(x/B)       = ", "%12.5f", c.A),
                       Value("B parameter = fn(x/B)       = ", "%12.5f", c.B),
                       Value("m                           = ", "%12.5f", c.m),
                       Value("n                           = ", "%12.5f", c.n),
                       Value("Cbar                        = ", "%12.5f", c.Cbar),
                       Value("yk                          = ", "%12.5f", c.yk, "in"),
                       Value("Pu                          = ", "%12.3f", c.Pu_c, "lbs/in"),
                       Value("Pc                          = ", "%12.3f", c.Pu_phi, "lbs/in"),
                       "ym = b/60                   =      0.40000 in",
                       Value("pm                          = ", "%12.3f", c.pm, "lbs/in"),
                       "yu = 3b/80                  =      0.90000 in",
                       Value("Pu,c                        = ", "%12.3f", c.Pu_c, "lbs/in"),
                       Value("Pu,phi                      = ", "%12.3f", c.Pu_phi, "lbs/in"),
                       "p-multiplier                =      1.00000",
                       "y-multiplier                =      1.00000",
                       "",
                       "        y, in             p, lbs/in",
                       "----------------    -----------------"};
  const Lines report = h.report();
  ASSERT_EQ(report.size(), expected.size() + 17u);
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(expected.size())), expected);

  const Lines plot = h.plot();
  EXPECT_EQ(plot[0], "  2.4000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in cemented silt, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[1].substr(30), std::string(50, ' ') + "Line 8( 1): y, p, for cemented c-phi");
  std::vector<double> ys(17, 0.0);
  for (int j = 2; j <= 13; ++j) ys[static_cast<std::size_t>(j - 1)] = (j - 1) * c.ym / 12.0;
  ys[13] = c.yu;
  for (int j = 15; j <= 17; ++j) ys[static_cast<std::size_t>(j - 1)] = c.yu + (j - 14) * kB;
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  for (std::size_t j = 0; j < 17; ++j) {
    EXPECT_NEAR(points[j].first, ys[j], 1.0E-7 * (1.0 + ys[j])) << j + 1;
    EXPECT_NEAR(points[j].second, c.p(ys[j]), 1.0E-7 * (1.0 + c.p(ys[j]))) << j + 1;
  }
}

// Below 2 m of liquefied sand the silt takes its curves at the depth where its own resistance,
// the one its layer sums, integrated from the surface down, reaches what the liquefied sand
// holds.
TEST(CementedSilt, BelowLiquefiedSandAtTheEquivalentDepth) {
  constexpr double b = 0.6, g = 10.0, c = 20.0, k = 20000.0;
  PY_Harness h(10.0, 20, 2);
  h.layer(7, 0.0, 2.0, Soil_Values{0.0, 0.0, 30.0, 0.0, g}, Soil_Values{0.0, 0.0, 30.0, 0.0, g});
  h.layer(kCementedSilt, 2.0, 10.0, Soil_Values{c, 0.0, 30.0, 0.0, g}, Soil_Values{c, 0.0, 30.0, 0.0, g});
  h.pile_width(b);
  auto& layers = h.state().soil_layers;
  layers.rd_KpyTop[2] = layers.rd_KpyBottom[2] = k;
  h.all_deflections(0.01);
  h.compute(&Compute_PY_Liquefied_Sand, 1);
  h.compute(&Compute_PY_Cemented_Silt, 2);
  ASSERT_EQ(h.error(), 0);

  // The liquefied sand's pu at the nodes at 0, 0.5, 1 and 1.5 m, and on to the layer's bottom.
  auto pu = [&](double xg) {
    const double t = 1.0 + Single(0.1f) * g * (xg > 1.0E-7 ? xg : 1.0E-4);
    const double A = 3.0E-7 * std::pow(t, Single(6.05f)), B = Single(2.80f) * std::pow(t, Single(0.11f));
    const double C = Single(2.85f) * std::pow(t, Single(-0.41f));
    return std::min(15.0, A * (Single(3.81f) * std::log(b) + Single(5.6f)) * std::pow(150.0 * B, C));
  };
  double R = 0.0;
  for (int i = 2; i <= 4; ++i) R += 0.5 * (pu(0.5 * (i - 2)) + pu(0.5 * (i - 1))) / 2.0;
  R += (2.0 - 1.5) * pu(1.5);
  EXPECT_NEAR(layers.rd_LayerUltimateResistance[1], R, 1.0E-9 * R);

  const double phi = 30.0 * kPi / 180.0, a = phi / 2.0, beta = kPi / 4.0 + a, K0 = Single(0.4f);
  const double Kp = std::pow(std::tan(beta), 2), Ka = std::pow(std::tan(kPi / 4.0 - a), 2);
  const double C1 = std::tan(beta) * (Kp * std::tan(a) + K0 * (std::tan(phi) * std::sin(beta) * (1.0 / std::cos(a) + 1.0) -
                                                               std::tan(a)));
  const double C2 = Kp - Ka, C3 = Kp * Kp * (Kp + K0 * std::tan(phi)) - Ka;
  (void)C3;
  // What the silt's criterion sums: A times the lesser of the wedge and the flow around the
  // pile, plus Matlock's cohesive resistance (J 0.5) up to 9 c b; a fine Simpson sum of it.
  const auto silt_pu = [&](double x) {
    const double r = x / b;
    const double Pst = g * b * b * (C1 * r * r + C2 * r);
    const double tb = std::tan(beta);
    const double Psd = b * g * x * (K0 * std::tan(phi) * std::pow(tb, 4) + Ka * (std::pow(tb, 8) - 1.0));
    return Table(r, kAStatic) * std::min(Pst, Psd) + std::min((3.0 + g * x / c + 0.5 * r) * c * b, 9.0 * c * b);
  };
  const auto integral = [&silt_pu](double to) {
    const int n = 20000;
    const double d = to / n;
    double sum = silt_pu(0.0) + silt_pu(to);
    for (int k = 1; k < n; ++k) sum += (k % 2 == 1 ? 4.0 : 2.0) * silt_pu(k * d);
    return sum * d / 3.0;
  };
  double low = 0.0, high = 10.0;
  for (int step = 0; step < 60; ++step) {
    const double mid = (low + high) / 2.0;
    (integral(mid) < R ? low : high) = mid;
  }
  const double X = (low + high) / 2.0;
  ASSERT_GT(X, 0.0);
  EXPECT_NEAR(layers.rd_EquivalentDepth[2], X, 1.0E-7 * X);
  const Hand_Curve curve = Hand(2.5 - 2.0 + X, c, k, b, g, 2.5);
  EXPECT_NEAR(h.modulus(6), curve.p(0.01) / 0.01, 1.0E-6 * curve.p(0.01) / 0.01);
}

// The resistance of one node under static or cyclic loading at deflection y.
double Silt_Resistance(double c, double phi, double k, bool cyclic, int node, double y) {
  PY_Harness h = Silt_Pile(c, phi, k);
  h.state().options.b_Cyclic = cyclic;
  return Modulus(std::move(h), node, y) * y;
}

// Cycles never strengthen a soil: on a grid of depths and deflections, for soils whose cyclic
// curve of the text climbs above the static one below ym (its peak is the static one while the
// cyclic A lowers pu), the cyclic resistance is at or below the static resistance of the same
// point, and where the text's cyclic curve is the lower one (at and past yu) it stands.
TEST(CementedSilt, TheCyclicCurveNeverLiesAboveTheStaticCurve) {
  struct Soil {
    double c;  // psi
    double phi;
    double k;  // pci; 0 takes the defaults, which are lower under cyclic loading
  };
  const Soil soils[] = {{100.0 / 144.0, 30.0, 1000.0}, {3.0, 35.0, 500.0}, {0.5, 25.0, 0.0}, {10.0, 38.0, 2000.0}};
  int lower_past_yu = 0;
  for (const Soil& soil : soils) {
    for (int node = 2; node <= 21; node += 3) {
      for (double y : {1.0E-4, 0.005, 0.02, 0.1, 0.2, 0.3, 0.5, 0.9, 1.5, 3.0}) {
        const double p_static = Silt_Resistance(soil.c, soil.phi, soil.k, false, node, y);
        const double p_cyclic = Silt_Resistance(soil.c, soil.phi, soil.k, true, node, y);
        EXPECT_LE(p_cyclic, p_static * (1.0 + 1.0E-12)) << soil.c << " " << node << " " << y;
        if (y >= 3.0 * kB / 80.0 && p_cyclic < p_static * (1.0 - 1.0E-6)) ++lower_past_yu;
      }
    }
  }
  // Past yu the cyclic curve is its own plateau, A pu with the cyclic A: below the static one.
  EXPECT_GT(lower_past_yu, 0);
}

}  // namespace
}  // namespace vgo
