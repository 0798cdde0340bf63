// The massive rock criterion in SI against values computed here from its formulas: the
// Hoek-Brown strength, the flow-around resistance at depth and the wedge at the surface, the
// hyperbola and its modulus at rest; the true depth below softer layers; Input Data Error 95
// for a layer without strength or modulus, Runtime Error 20 for a layer of no thickness; no
// not-a-number on the degenerate paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "soil/criteria/criteria.h"
#include "soil/py_dispatch.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kSoftClay = 1, kMassRock = 16;
constexpr double kGamma = 10.0;  // kN/m3
constexpr double kEI = 2.0E6;    // kN m2

double Single(float v) { return static_cast<double>(v); }

void Expect_Relative(double actual, double expected, double tolerance = 1.0E-6) {
  EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << "expected " << expected;
}

// A 1 m shaft, 20 m long in 40 increments (nodes every 0.5 m), E I = 2e6 kN m2, in one massive
// rock layer of qu = `qu` kPa and rock modulus `Er` kPa.
PY_Harness Rock_Shaft(double qu = 20000.0, double Er = 5.0E6) {
  PY_Harness h(20.0, 40, 2);
  const Soil_Values v{qu, 0.0, 0.0, 0.0, kGamma};
  h.layer(kMassRock, 0.0, 20.0, v, v);
  h.state().soil_layers.rd_KpyTop[1] = h.state().soil_layers.rd_KpyBottom[1] = Er;
  for (int i = 1; i <= 41; ++i) h.state().pile_nodes.rd_NodeEI[i] = kEI;
  return h;
}

int Node(double z) { return static_cast<int>(z / 0.5 + 0.5) + 1; }

struct Hand_Curve {
  double pw, pf, pu, Ki;
  double p(double y) const { return y / (1.0 / Ki + y / pu); }
};

// The method's formulas with the rock mass of GSI 42, mi = 6, Poisson's ratio 0.4.
Hand_Curve Hand(double qu, double Er, double b, double xg, double EI) {
  const double pi = std::numbers::pi;
  const double K0 = 1.0 - std::sin(pi / 4.0);
  const double mb = 6.0 * std::exp(-2.0714285714285716);
  const double s = std::exp(-6.444444444444445);
  const double a = 0.5 + (std::exp(-2.8) - Single(0.0012726338f)) * Single(0.16666667f);
  const double x = xg == 0.0 ? Single(2.54E-6f) : xg;
  const double s3 = kGamma * x;
  const double s1 = s3 + qu * std::pow(mb * s3 / qu + s, a);
  const double D = s1 - s3;
  const double sn = s3 + D * D / (2.0 * D + 0.5 * mb * qu);
  const double tau = (sn - s3) * std::sqrt(1.0 + mb * qu / (2.0 * D));
  const double phi = pi / 2.0 - std::asin(2.0 * tau / D);
  const double c = tau - sn * std::tan(phi);
  const double alpha = phi / 2.0, beta = pi / 4.0 + phi / 2.0;
  const double Ka = std::pow(std::tan(pi / 4.0 - alpha), 2.0);
  const double sqrtKa = std::fabs(std::tan(pi / 4.0 - alpha));
  const double sv = std::max(s3, Single(1.0E-5f));
  const double q = sv + 0.5 * kGamma * xg;
  const double F = (c + K0 * q * std::tan(phi)) * xg * std::tan(beta) / std::cos(alpha);
  const double T = (2.0 * xg * std::tan(beta) * std::tan(alpha) + b) * c;
  const double A1 = (sv + kGamma * xg) * b;
  const double A2 = (2.0 * sv + kGamma * xg) * xg * std::tan(beta) * std::tan(alpha);
  const double A3 = K0 * xg * q * std::tan(beta) / std::cos(alpha);
  const double W = ((A1 + A2) * std::tan(beta) + 2.0 * F * std::cos(beta) * std::cos(alpha) + T) /
                   (std::sin(beta) - std::tan(phi) * std::cos(beta));
  Hand_Curve k{};
  k.pw = (2.0 * F * std::cos(alpha) + W * std::tan(phi) + T / std::cos(beta)) * std::sin(beta) + W * std::cos(beta) -
         2.0 * A3 * std::sin(alpha) -
         std::max(0.0, K0 * b * kGamma * (xg - 2.0 * c / (kGamma * sqrtKa) + sv / kGamma));
  k.pf = b * (pi / 4.0 * s1 - Ka * sv + 2.0 * c * sqrtKa + 2.0 / 3.0 * Single(0.45f) * std::sqrt(qu));
  k.pu = std::min(k.pw, k.pf);
  const double Em = Er * std::exp(Single(1.9354838f)) / 100.0;
  k.Ki = Em * (b / Single(0.3048f)) * std::exp(Single(-0.8f)) * std::pow(EI / (Em * std::pow(b, 4.0)), Single(0.284f));
  return k;
}

TEST(MassiveRock, HandCheckedAtOneDepthAtRestOnTheRiseAndNearTheLimit) {
  const Hand_Curve k = Hand(20000.0, 5.0E6, 1.0, 5.0, kEI);
  ASSERT_LT(k.pf, k.pw);  // flow around the pile governs at depth
  const double y_ref = k.pu / k.Ki;
  for (double y : {0.0, 0.3 * y_ref, 30.0 * y_ref}) {
    PY_Harness h = Rock_Shaft();
    h.deflection(Node(5.0), y);
    h.compute(&Compute_PY_Massive_Rock, 1);
    ASSERT_EQ(h.error(), 0);
    Expect_Relative(h.modulus(Node(5.0)), y == 0.0 ? k.Ki : k.p(y) / y);
  }
  // Near the limit the resistance approaches pu.
  EXPECT_GT(k.p(30.0 * y_ref), 0.96 * k.pu);
}

TEST(MassiveRock, WedgeGovernsAtTheSurfaceOfAWeakRockMass) {
  // At the ground surface the strength is taken 2.54e-6 m down, the wedge at depth 0.
  const Hand_Curve k = Hand(1000.0, 5.0E6, 1.0, 0.0, kEI);
  ASSERT_LT(k.pw, k.pf);
  PY_Harness h = Rock_Shaft(1000.0);
  const double y = 2.0 * k.pu / k.Ki;
  h.deflection(1, y);
  h.compute(&Compute_PY_Massive_Rock, 1);
  ASSERT_EQ(h.error(), 0);
  Expect_Relative(h.modulus(1), k.p(y) / y);
}

TEST(MassiveRock, MultipliersAndSoilMovement) {
  PY_Harness h = Rock_Shaft();
  auto& s = h.state();
  h.multipliers(0.5, 2.0);
  s.soil_movement.i_Number_of_Soil_Movement_Points = 2;
  h.deflection(Node(5.0), 0.003);
  s.pile_nodes.rd_NodeSoilMovement[Node(5.0)] = 0.001;
  s.pile_nodes.rd_NodeLoad[Node(5.0)] = 7.0;
  h.compute(&Compute_PY_Massive_Rock, 1);
  const Hand_Curve k = Hand(20000.0, 5.0E6, 1.0, 5.0, kEI);
  Expect_Relative(h.modulus(Node(5.0)), 0.5 * k.p(0.001) / 0.001 / 2.0);
  // At rest the modulus is Ki over the y-multiplier.
  Expect_Relative(h.modulus(Node(10.0)), Hand(20000.0, 5.0E6, 1.0, 10.0, kEI).Ki / 2.0);
  // The rock's push: its movement times the modulus (no distributed load).
  Expect_Relative(h.node_load(Node(5.0)), 0.001 * h.modulus(Node(5.0)));
}

TEST(MassiveRock, BelowSofterLayersTheTrueDepthIsUsed) {
  // Soft clay to 5.25 m (between nodes, since no interface rule joins clay and massive rock).
  PY_Harness h(20.0, 40, 2);
  const Soil_Values clay{50.0, 0.01, 0.0, 0.0, kGamma};
  const Soil_Values rock{20000.0, 0.0, 0.0, 0.0, kGamma};
  h.layer(kSoftClay, 0.0, 5.25, clay, clay);
  h.layer(kMassRock, 5.25, 20.0, rock, rock);
  h.state().soil_layers.rd_KpyTop[2] = h.state().soil_layers.rd_KpyBottom[2] = 5.0E6;
  for (int i = 1; i <= 41; ++i) h.state().pile_nodes.rd_NodeEI[i] = kEI;
  h.all_deflections(0.002);
  PY_Criterion_Dispatch(h.state());
  ASSERT_EQ(h.error(), 0);
  const Hand_Curve k = Hand(20000.0, 5.0E6, 1.0, 5.5, kEI);
  Expect_Relative(h.modulus(Node(5.5)), k.p(0.002) / 0.002);
  EXPECT_EQ(h.state().soil_layers.rd_EquivalentDepth[2], -10000.0);
}

TEST(MassiveRock, NoStrengthOrNoModulusIsInputError95NamingTheLayer) {
  struct Case {
    double qu, Er;
    const char* values;
  };
  const Case cases[] = {{0.0, 5.0E6, "          Layer 1:  qu =   0.0000E+00,  rock modulus =   5.0000E+06"},
                        {20000.0, 0.0, "          Layer 1:  qu =   2.0000E+04,  rock modulus =   0.0000E+00"}};
  for (const Case& c : cases) {
    PY_Harness h = Rock_Shaft(c.qu, c.Er);
    h.all_deflections(0.001);
    h.compute(&Compute_PY_Massive_Rock, 1);
    EXPECT_EQ(h.error(), 195);
    const Lines block{"***** Input Data Error No. 95 *****",
                      "",
                      "Problem:  The uniaxial compressive strength and the rock modulus of a massive rock",
                      "          layer must both be greater than zero.",
                      c.values,
                      "",
                      "Solution: Check the input values for layer 1",
                      ""};
    EXPECT_EQ(h.runtime(), block);
    Lines report = block;
    report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number INP00095"});
    EXPECT_EQ(h.report(), report);
    EXPECT_EQ(h.modulus(1), 50000.0);
  }
}

TEST(MassiveRock, LayerOfNoThicknessIsRuntimeError20AtItsFirstPoint) {
  PY_Harness h(20.0, 40, 2);
  const Soil_Values rock{20000.0, 0.0, 0.0, 0.0, kGamma};
  h.layer(kMassRock, 0.0, 0.0, rock, rock);
  h.state().soil_layers.rd_KpyTop[1] = h.state().soil_layers.rd_KpyBottom[1] = 5.0E6;
  h.compute(&Compute_PY_Massive_Rock, 1);
  EXPECT_EQ(h.error(), 220);
  EXPECT_EQ(h.report(), (Lines{"", "", "Varno ended prematurely due to input error number RUN00020",
                               "**** Runtime Error No. 20 ****", "",
                               "Problem:  The top and bottom elevations for massive rock layer are equal.",
                               "          The top and bottom elevations for layer 1 =   0.0000E+00", "", "",
                               "Solution: Correct the input data for elevations defining the massive rock layer.", ""}));
  EXPECT_EQ(h.modulus(1), 50000.0);
}

TEST(MassiveRock, DegeneratePathsGiveNumbers) {
  struct Case {
    const char* what;
    double gamma, EI, width;
  };
  const Case cases[] = {{"no unit weight", 0.0, kEI, 1.0}, {"no bending stiffness", kGamma, 0.0, 1.0},
                        {"no width", kGamma, kEI, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PY_Harness h(20.0, 40, 2);
    const Soil_Values rock{20000.0, 0.0, 0.0, 0.0, c.gamma};
    h.layer(kMassRock, 0.0, 20.0, rock, rock);
    h.state().soil_layers.rd_KpyTop[1] = h.state().soil_layers.rd_KpyBottom[1] = 5.0E6;
    h.pile_width(c.width);
    for (int i = 1; i <= 41; ++i) h.state().pile_nodes.rd_NodeEI[i] = c.EI;
    h.all_deflections(0.001);
    h.deflection(3, 0.0);
    h.compute(&Compute_PY_Massive_Rock, 1);
    ASSERT_EQ(h.error(), 0);
    for (int i = 1; i <= 41; ++i) {
      EXPECT_TRUE(std::isfinite(h.modulus(i))) << i;
      EXPECT_GE(h.modulus(i), 0.0) << i;
    }
    EXPECT_TRUE(std::isfinite(h.resistance(1)));
    if (c.EI == 0.0 || c.width == 0.0) {
      EXPECT_EQ(h.modulus(5), 0.0);
    }
  }
}

}  // namespace
}  // namespace vgo
