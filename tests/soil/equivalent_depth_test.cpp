// The layering correction: the closed-form examples, the stepped rules against a fine
// integration of the same resistance, the resets of the resistances above, the degenerate
// cases, and two identical soft clay layers through the criterion itself.
#include "soil/equivalent_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "soil/criteria/criteria.h"
#include "soil/sand_coefficients.h"
#include "soil/soil_properties.h"
#include "soil/stiff_clay_coefficients.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::PY_Harness;
using testing::Soil_Values;

constexpr int kSoftClay = 1, kStfClyBW = 2, kStfClyAW = 3, kStfClyAK = 4, kSand = 5, kAPISand = 6, kLiqSand = 7,
              kCemSilt = 11;

// Layer 1 of sand over a layer 2 of the model under test; the resistance of layer 1 is R.
PY_Harness Over_One_Layer(int code, double R) {
  PY_Harness h(100.0, 10);
  h.layer(kSand, 0.0, 40.0, {}, {});
  h.layer(code, 40.0, 100.0, {}, {});
  h.state().soil_layers.rd_LayerUltimateResistance[1] = R;
  return h;
}

double Placed(PY_Harness& h, int L = 2) {
  Compute_Equivalent_Depth(h.state(), L);
  return h.state().soil_layers.rd_EquivalentDepth[L];
}

void Set_Clay(PY_Harness& h, double b, double c, double ca, double gamma) {
  auto& py = h.state().py;
  py.rd_PointDiameter = b;
  py.rd_PointCohesion = c;
  py.rd_PointAvgCohesion = ca;
  py.rd_PointAvgUnitWeight = gamma;
}

TEST(EquivalentDepth, ClosedFormClayExamples) {
  PY_Harness none = Over_One_Layer(kSoftClay, 0.0);
  Set_Clay(none, 1.0, 1.0, 1.0, 0.01);
  EXPECT_EQ(Placed(none), 0.0);

  PY_Harness soft = Over_One_Layer(kSoftClay, 3.255);
  Set_Clay(soft, 1.0, 1.0, 1.0, 0.01);
  EXPECT_NEAR(Placed(soft), 1.0, 1.0E-12);

  for (int code : {kStfClyAW, kStfClyAK}) {
    PY_Harness stiff = Over_One_Layer(code, 6.51);
    Set_Clay(stiff, 1.0, 2.0, 2.0, 0.02);
    EXPECT_NEAR(Placed(stiff), 1.0, 1.0E-12) << code;
  }
}

TEST(EquivalentDepth, SoftClayBeyondX1StaticAndCyclic) {
  // b = 1, c = 1, gamma = 0.01: X1 = 6 / 0.51.
  const double X1 = 6.0 / 0.51;
  struct Case {
    bool cyclic;
    double R;
    double X;
  };
  const double R1_static = X1 * (3.0 + 0.5 * X1 * 0.01 + 0.25 * X1);
  // Cyclic: the integral of the residual 0.72 pu x / Xr, here with Xr = X1 (above 2.5 b).
  const double R1_cyclic = 0.72 * (1.5 * X1 + X1 * X1 / 6.0 + X1 * X1 * 0.01 / 3.0);
  const Case cases[] = {
      {false, 100.0, X1 + (100.0 - R1_static) / 9.0},
      {true, 40.0, X1 + (40.0 - R1_cyclic) / (0.72 * 9.0)},
      // Below R1: 0.72 (1.5 X^2 + 0.51 X^3 / 3) / X1 = R, at X = 1 and X = 5.
      {true, 0.72 * (1.5 + 0.51 / 3.0) / X1, 1.0},
      {true, 0.72 * (1.5 * 25.0 + 0.51 * 125.0 / 3.0) / X1, 5.0},
      {true, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    PY_Harness h = Over_One_Layer(kSoftClay, c.R);
    h.state().options.b_Cyclic = c.cyclic;
    Set_Clay(h, 1.0, 1.0, 1.0, 0.01);
    EXPECT_NEAR(Placed(h), c.X, 1.0E-12) << c.cyclic << " " << c.R;
  }
  // A weak clay under heavy soil: b = 1, c = 0.1, gamma = 1 reach 9 b c at X1 = 0.6 / 1.05,
  // above Xr = 2.5 b; between them the residual 0.72 x 9 b c x / Xr.
  {
    const double X1w = 0.6 / 1.05, Xr = 2.5, Pmax = 0.72 * 0.9;
    const double R1 = 0.72 * (1.5 * 0.1 * X1w * X1w + 1.05 * X1w * X1w * X1w / 3.0) / Xr;
    const double R2 = R1 + Pmax * (Xr * Xr - X1w * X1w) / (2.0 * Xr);
    const Case weak[] = {{true, R1 + Pmax * (2.25 - X1w * X1w) / (2.0 * Xr), 1.5}, {true, R2 + 1.5 * Pmax, 4.0}};
    for (const Case& c : weak) {
      PY_Harness h = Over_One_Layer(kSoftClay, c.R);
      h.state().options.b_Cyclic = true;
      Set_Clay(h, 1.0, 0.1, 0.1, 1.0);
      EXPECT_NEAR(Placed(h), c.X, 1.0E-12) << c.R;
    }
  }
  // Stiff clay without free water beyond its X1 = (18 - 6) / 1.02.
  PY_Harness stiff = Over_One_Layer(kStfClyAW, 200.0);
  Set_Clay(stiff, 1.0, 2.0, 2.0, 0.02);
  const double X1s = 12.0 / 1.02;
  const double R1s = X1s * ((0.25 * X1s + 3.0) * 2.0 + 0.5 * 0.02 * X1s);
  EXPECT_NEAR(Placed(stiff), X1s + (200.0 - R1s) / 18.0, 1.0E-12);
}

// The integral from 0 to X of f by the midpoint rule in many steps.
template <class F>
double Integral(F f, double X, int steps = 200000) {
  double sum = 0.0;
  const double d = X / steps;
  for (int k = 0; k < steps; ++k) sum += f((k + 0.5) * d) * d;
  return sum;
}

// What the criterion sums, the wedge capped at the flow-around resistance 11 c b times the
// factor at the same depth, placed where its integral lies, above X1 and below it.
TEST(EquivalentDepth, StiffClayWithFreeWaterAgainstItsIntegral) {
  const double b = 24.0, c = 10.0, ca = 8.0, gamma = 0.035;
  for (bool cyclic : {false, true}) {
    SCOPED_TRACE(cyclic);
    auto pu = [&](double x) {
      const double As = Stiff_Clay_As(x / b);
      const double F = cyclic ? 0.936 * Stiff_Clay_Ac(x / b) - 0.4182 * As : 0.5 * std::sqrt(6.0 * As) - 0.411 - 0.75 * As;
      return F * std::min((gamma * x + 2.0 * ca) * b + 2.83 * ca * x, 11.0 * c * b);
    };
    const double X1 = (11.0 * c - 2.0 * ca) * b / (gamma * b + 2.83 * ca);
    for (double target : {0.4 * X1, 1.7 * X1}) {
      PY_Harness h = Over_One_Layer(kStfClyBW, Integral(pu, target));
      h.state().options.b_Cyclic = cyclic;
      Set_Clay(h, b, c, ca, gamma);
      EXPECT_NEAR(Placed(h), target, 1.0E-6 * target);
    }
  }
}

// Point values of a sand of friction angle phi (degrees) on flat ground.
void Set_Sand(PY_Harness& h, double b, double phi_degrees, double gamma, double c, double xg) {
  auto& py = h.state().py;
  const double phi = phi_degrees * std::numbers::pi / 180.0;
  py.rd_PointDiameter = b;
  py.rd_PointCohesion = c;
  py.rd_PointAvgUnitWeight = gamma;
  py.rd_PointPhi = phi;
  py.rd_PointAlpha = phi / 2.0;
  py.rd_PointBeta = std::numbers::pi / 4.0 + phi / 2.0;
  py.rd_PointK0 = static_cast<double>(0.4f);
  py.rd_PointKa = std::pow(std::tan(std::numbers::pi / 4.0 - phi / 2.0), 2);
  py.rd_PointKp = std::pow(std::tan(std::numbers::pi / 4.0 + phi / 2.0), 2);
  py.rd_PointDepthBelowGround = xg;
}

TEST(EquivalentDepth, SandAndCementedSiltAgainstTheirIntegrals) {
  const double b = 24.0, phi = 35.0 * std::numbers::pi / 180.0, gamma = 0.035, c = 2.0, xg = 300.0;
  const double alpha = phi / 2.0, beta = std::numbers::pi / 4.0 + alpha, K0 = static_cast<double>(0.4f);
  const double Ka = std::pow(std::tan(std::numbers::pi / 4.0 - alpha), 2), Kp = std::pow(std::tan(beta), 2);
  // The shallow sand wedge gamma x (C1 x + C2 b) and where it meets the deep C3 gamma b x.
  const double C1 = std::tan(beta) * (Kp * std::tan(alpha) +
                                      K0 * (std::tan(phi) * std::sin(beta) * (1.0 / std::cos(alpha) + 1.0) - std::tan(alpha)));
  const double C2 = Kp - Ka;
  const double C3 = Kp * Kp * (Kp + K0 * std::tan(phi)) - Ka;
  const double Xs = (C3 - C2) * b / C1;
  for (int code : {kSand, kAPISand}) {
    for (bool cyclic : {false, true}) {
      SCOPED_TRACE(std::to_string(code) + (cyclic ? " cyclic" : " static"));
      auto pu = [&](double x) {
        const double A = Interpolate_Ten_Point_Table(x, b, Sand_A_Table(cyclic), kSandDepthRatios);
        return A * gamma * x * (C1 * x + C2 * b);
      };
      const double target = 0.3 * Xs;
      PY_Harness h = Over_One_Layer(code, Integral(pu, target));
      h.state().options.b_Cyclic = cyclic;
      Set_Sand(h, b, 35.0, gamma, 0.0, xg);
      EXPECT_NEAR(Placed(h), target, 0.005 * target);
      const double extra = 1.0E6;
      PY_Harness deep = Over_One_Layer(code, Integral(pu, Xs) + extra);
      deep.state().options.b_Cyclic = cyclic;
      Set_Sand(deep, b, 35.0, gamma, 0.0, xg);
      const double deep_pu = 0.88 * C3 * gamma * b * xg;
      EXPECT_NEAR(Placed(deep), Xs + extra / deep_pu, 0.005 * Xs);
    }
  }
  // Cemented silt by what its criterion sums: A times the lesser of the wedge and the flow
  // around the pile, plus Matlock's cohesive resistance (J 0.5) up to 9 c b, at every depth.
  const double tb = std::tan(beta);
  const double flow = K0 * std::tan(phi) * std::pow(tb, 4) + Ka * (std::pow(tb, 8) - 1.0);
  for (bool cyclic : {false, true}) {
    SCOPED_TRACE(cyclic ? "silt cyclic" : "silt static");
    auto pu = [&](double x) {
      const double A = Interpolate_Ten_Point_Table(x, b, Sand_A_Table(cyclic), kSandDepthRatios);
      const double cohesive = std::min((3.0 + gamma * x / c + 0.5 * x / b) * c * b, 9.0 * c * b);
      return A * std::min(gamma * x * (C1 * x + C2 * b), b * gamma * x * flow) + cohesive;
    };
    for (double target : {0.3 * Xs, 1.5 * Xs, 12.0 * b}) {
      PY_Harness h = Over_One_Layer(kCemSilt, Integral(pu, target));
      h.state().options.b_Cyclic = cyclic;
      Set_Sand(h, b, 35.0, gamma, c, xg);
      EXPECT_NEAR(Placed(h), target, 1.0E-6 * target) << target;
    }
  }
}

TEST(EquivalentDepth, ResistancesAboveSmallValuesLiquefiedCopiesAndRunawaySums) {
  PY_Harness h(100.0, 10);
  for (int L = 1; L <= 4; ++L) h.layer(L == 2 ? kLiqSand : kSand, (L - 1) * 20.0, L * 20.0, {}, {});
  h.layer(kSoftClay, 80.0, 100.0, {}, {});
  auto& layers = h.state().soil_layers;
  layers.rd_LayerUltimateResistance[1] = 0.005;  // almost nothing, no liquefied copy: 0
  layers.rd_LayerUltimateResistance[2] = 0.004;  // the liquefied layer's copy replaces it
  layers.rd_SavedUltimateResistance[2] = 2.0;
  layers.rd_LayerUltimateResistance[3] = 1.0;
  layers.rd_LayerUltimateResistance[4] = 0.255;
  Set_Clay(h, 1.0, 1.0, 1.0, 0.01);
  // R = 0 + 2 + 1 + 0.255 = 3.255: X = 1.
  EXPECT_NEAR(Placed(h, 5), 1.0, 1.0E-12);
  EXPECT_EQ(layers.rd_LayerUltimateResistance[1], 0.0);
  EXPECT_EQ(layers.rd_LayerUltimateResistance[2], 2.0);
  // A sum beyond 1e20 restarts from 100 and goes on adding.
  layers.rd_LayerUltimateResistance[1] = 6.0E19;
  layers.rd_LayerUltimateResistance[2] = 6.0E19;
  layers.rd_LayerUltimateResistance[3] = 3.0;
  layers.rd_LayerUltimateResistance[4] = 2.0;
  const double X1 = 6.0 / 0.51;
  const double R1 = X1 * (3.0 + 0.5 * X1 * 0.01 + 0.25 * X1);
  EXPECT_NEAR(Placed(h, 5), X1 + (105.0 - R1) / 9.0, 1.0E-12);
}

TEST(EquivalentDepth, ModelsWithoutARuleKeepTheirValueButResetTheLayersAbove) {
  PY_Harness h = Over_One_Layer(kLiqSand, 0.003);
  h.state().soil_layers.rd_EquivalentDepth[2] = -10000.0;
  EXPECT_EQ(Placed(h), -10000.0);
  EXPECT_EQ(h.state().soil_layers.rd_LayerUltimateResistance[1], 0.0);
}

TEST(EquivalentDepth, DegenerateRulesTakeTheTrueDepthAndNoDepthIsNegative) {
  // No strength and no weight: X1 divides by zero.
  PY_Harness zero = Over_One_Layer(kSoftClay, 50.0);
  zero.ground_surface(4.0);
  Set_Clay(zero, 1.0, 0.0, 0.0, 0.0);
  EXPECT_EQ(Placed(zero), 36.0);
  // A resistance above that is not a number.
  PY_Harness nan = Over_One_Layer(kSoftClay, std::numeric_limits<double>::quiet_NaN());
  Set_Clay(nan, 1.0, 1.0, 1.0, 0.01);
  EXPECT_EQ(Placed(nan), 40.0);
  // A sand layer of zero width.
  PY_Harness narrow = Over_One_Layer(kSand, 50.0);
  Set_Sand(narrow, 0.0, 35.0, 0.035, 0.0, 50.0);
  EXPECT_EQ(Placed(narrow), 40.0);
  // Stiff clay with free water and nothing above: the interpolation in the first half step
  // would place the top half a step above the ground.
  PY_Harness bw = Over_One_Layer(kStfClyBW, 0.0);
  Set_Clay(bw, 24.0, 10.0, 8.0, 0.035);
  EXPECT_EQ(Placed(bw), 0.0);
  // A layer that builds no resistance at any depth (stiff clay with free water of no strength:
  // its flow-around cap is 0) cannot reach what lies above it.
  PY_Harness none = Over_One_Layer(kStfClyBW, 50.0);
  none.ground_surface(4.0);
  Set_Clay(none, 24.0, 0.0, 0.0, 0.035);
  EXPECT_EQ(Placed(none), 36.0);
  // The resistance a criterion hands in is a number nowhere.
  PY_Harness lost = Over_One_Layer(kAPISand, 50.0);
  Set_Sand(lost, 24.0, 35.0, 0.035, 0.0, 50.0);
  Compute_Equivalent_Depth(lost.state(), 2, [](double) { return std::numeric_limits<double>::quiet_NaN(); });
  EXPECT_EQ(lost.state().soil_layers.rd_EquivalentDepth[2], 40.0);
}

// The integrated resistance of the upper layer and the inversion of the lower layer's rule
// describe one curve under either loading: the pu of the static curve, the resistance left
// at large deflection of the cyclic one (Xr = 216 in here, so a boundary at 120 in lies
// above it and one at 240 in below it).
TEST(EquivalentDepth, TwoIdenticalSoftClayLayersPlaceTheSecondAtItsTrueDepth) {
  for (double boundary : {120.0, 240.0}) {
    for (bool cyclic : {false, true}) {
      SCOPED_TRACE(std::to_string(boundary) + (cyclic ? " cyclic" : " static"));
      PY_Harness h(480.0, 80);
      const Soil_Values v{5.0, 0.01, 0.0, 0.0, 60.0 / 1728.0};
      h.layer(kSoftClay, 0.0, boundary, v, v);
      h.layer(kSoftClay, boundary, 480.0, v, v);
      h.pile_width(24.0);
      h.state().options.b_Cyclic = cyclic;
      h.all_deflections(0.2);
      h.compute(&Compute_PY_Soft_Clay, 1);
      h.compute(&Compute_PY_Soft_Clay, 2);
      ASSERT_EQ(h.error(), 0);
      EXPECT_NEAR(h.state().soil_layers.rd_EquivalentDepth[2], boundary, 0.01 * boundary);
    }
  }
}

}  // namespace
}  // namespace vgo
