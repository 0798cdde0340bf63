// Equivalent depths by soil model. Each rule integrates the ultimate resistance of its own
// criterion from the ground surface down, in closed form where the criterion's pu allows it
// and by steps otherwise, and solves for the depth where the integral reaches the resistance
// of the layers above.
#include "soil/equivalent_depth.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/depth_rounding.h"
#include "core/internal_checks.h"
#include "soil/py_frame.h"
#include "soil/sand_coefficients.h"
#include "soil/soil_models.h"
#include "soil/soil_properties.h"
#include "soil/stiff_clay_coefficients.h"

namespace vgo {

namespace {

// A running sum of resistances this large is taken as a sign of runaway values upstream.
constexpr double kRunawaySum = 1.0E20;
constexpr double kRestartSum = 100.0;

// Divisions of a rule: a zero divisor marks the whole rule as degenerate.
class Guarded_Division {
 public:
  double operator()(double numerator, double divisor) {
    if (divisor == 0.0) {
      degenerate_ = true;
      return 0.0;
    }
    return numerator / divisor;
  }
  bool degenerate() const { return degenerate_; }

 private:
  bool degenerate_ = false;
};

struct Rule_Inputs {
  double R;  // integrated resistance of the layers above
  bool cyclic;
  double J;
  const PY_Context& v;
};

// The positive root of A X^2 + B X = R.
double Quadratic_Depth(double A, double B, double R, Guarded_Division& div) {
  return div(std::sqrt(B * B + 4.0 * A * R) - B, 2.0 * A);
}

// The positive root of a X^3 + b2 X^2 = T (a, b2, T > 0) at or below the upper bound X: the
// left side is convex and rising for X > 0, so Newton's steps from above fall to the root
// without overshooting.
double Cubic_Depth(double a, double b2, double T, double X, Guarded_Division& div) {
  for (int step = 0; step < 200; ++step) {
    const double next = X - div(a * X * X * X + b2 * X * X - T, 3.0 * a * X * X + 2.0 * b2 * X);
    if (!(next < X)) break;
    X = next;
  }
  return X;
}

// Cyclic soft clay: what the criterion counts in the layer's integrated resistance, the
// resistance left at large deflection, 0.72 pu x / Xr above Xr and 0.72 pu below it, with pu
// rising as 3 b c + (gamma b + J c) x to 9 b c at X1 = 6 b c / (gamma b + J c) <= Xr.
double Cyclic_Soft_Clay_Depth(const Rule_Inputs& in, Guarded_Division& div) {
  const double b = in.v.rd_PointDiameter, c = in.v.rd_PointCohesion, gamma = in.v.rd_PointAvgUnitWeight;
  if (!(in.R > 0.0)) return 0.0;
  const double slope = gamma * b + in.J * c;
  const double X1 = div(6.0 * b * c, slope);
  const double Xr = std::max(2.5 * b, X1);
  const double Pmax = 0.72 * 9.0 * b * c;
  // Up to X1, to Xr and beyond.
  const double R1 = 0.72 * (1.5 * b * c * X1 * X1 + slope * X1 * X1 * X1 / 3.0) / Xr;
  const double R2 = R1 + Pmax * (Xr * Xr - X1 * X1) / (2.0 * Xr);
  if (in.R > R2) return Xr + div(in.R - R2, Pmax);
  if (in.R > R1) return std::sqrt(X1 * X1 + 2.0 * Xr * div(in.R - R1, Pmax));
  return Cubic_Depth(slope / 3.0, 1.5 * b * c, in.R * Xr / 0.72, X1, div);
}

// Matlock's pu = (3 c + gamma x) b + J c x up to the depth X1 where it reaches 9 b c.
double Soft_Clay_Depth(const Rule_Inputs& in, Guarded_Division& div) {
  if (in.cyclic) return Cyclic_Soft_Clay_Depth(in, div);
  const double b = in.v.rd_PointDiameter, c = in.v.rd_PointCohesion, gamma = in.v.rd_PointAvgUnitWeight;
  const double X1 = div(6.0 * b * c, 0.5 * c + gamma * b);
  const double Pmax = 9.0 * b * c;
  const double R1 = X1 * (b * (3.0 * c + in.J * X1 * gamma) + 0.25 * c * X1);
  if (in.R > R1) return X1 + div(in.R - R1, Pmax);
  return Quadratic_Depth(0.25 * c + 0.5 * b * gamma, 3.0 * b * c, in.R, div);
}

// Stiff clay without free water: the wedge resistance with the average strength ca up to X1,
// the flow-around resistance 9 b c below.
double Stiff_Clay_Without_Water_Depth(const Rule_Inputs& in, Guarded_Division& div) {
  const double b = in.v.rd_PointDiameter, c = in.v.rd_PointCohesion, ca = in.v.rd_PointAvgCohesion;
  const double gamma = in.v.rd_PointAvgUnitWeight;
  const double X1 = div((9.0 * c - 3.0 * ca) * b, 0.5 * ca + gamma * b);
  const double R1 = X1 * ((0.25 * X1 + 3.0 * b) * ca + 0.5 * gamma * X1 * b);
  if (in.R > R1) return X1 + div(in.R - R1, 9.0 * b * c);
  return Quadratic_Depth(0.25 * ca + 0.5 * gamma * b, 3.0 * b * ca, in.R, div);
}

// The step where a running sum first passes R, placed by linear interpolation within it.
double Depth_Within_Step(double xk, double D, double S, double S_before, double R, Guarded_Division& div) {
  return xk - div(D * (S - R), S - S_before);
}

// The depth where the integral of pu from the ground surface reaches R, by Simpson's rule in
// steps of b/50 down to 10 b, of b/10 below and of a thousandth of the depth from 100 b on (the
// layer's own sum is of the same order, so an identical layer below is placed where it lies);
// within the step that passes R the part-step's own Simpson sum is solved for its end. A pu
// that builds no R within a million widths (none, or not a number) marks the rule degenerate.
double Depth_By_Simpson(double R, const Resistance_At_Depth& pu, double b, Guarded_Division& div) {
  if (!(R > 0.0)) return 0.0;
  if (!(b > 0.0)) return div(0.0, 0.0);
  double S = 0.0;
  double a = 0.0;
  double p_a = pu(0.0);
  while (a < 1.0E6 * b) {
    const double D = a < 10.0 * b ? b / 50.0 : std::max(b / 10.0, a / 1000.0);
    const double p_end = pu(a + D);
    const double step = D / 6.0 * (p_a + 4.0 * pu(a + D / 2.0) + p_end);
    if (S + step >= R) {
      double lo = a, hi = a + D;
      for (int n = 0; n < 60; ++n) {
        const double X = (lo + hi) / 2.0;
        const double part = (X - a) / 6.0 * (p_a + 4.0 * pu((a + X) / 2.0) + pu(X));
        (S + part < R ? lo : hi) = X;
      }
      return (lo + hi) / 2.0;
    }
    S += step;
    a += D;
    p_a = p_end;
  }
  return div(0.0, 0.0);
}

// Stiff clay below free water: what its criterion counts in the layer's resistance on flat
// ground, the wedge resistance, capped at the flow-around resistance 11 c b, times the factor
// of A_s (A_c) at the same depth, integrated by Simpson's rule.
double Stiff_Clay_With_Water_Depth(const Rule_Inputs& in, Guarded_Division& div) {
  const double b = in.v.rd_PointDiameter, c = in.v.rd_PointCohesion, ca = in.v.rd_PointAvgCohesion;
  const double gamma = in.v.rd_PointAvgUnitWeight;
  const bool cyclic = in.cyclic;
  const auto pu = [&](double x) {
    const double As = Stiff_Clay_As(x / b);
    const double F = cyclic ? 0.936 * Stiff_Clay_Ac(x / b) - 0.4182 * As : 0.5 * std::sqrt(6.0 * As) - 0.411 - 0.75 * As;
    return F * std::min((gamma * b + 2.83 * ca) * x + 2.0 * ca * b, 11.0 * c * b);
  };
  return Depth_By_Simpson(in.R, pu, b, div);
}

// The coefficients of the sand wedge: shallow resistance gamma x (C1 x + C2 b), deep C3 gamma b x.
struct Sand_Wedge {
  double C1, C2, C3, Xs, D;
};

Sand_Wedge Sand_Wedge_Of(const PY_Context& v, Guarded_Division& div) {
  const double phi = v.rd_PointPhi, alpha = v.rd_PointAlpha, beta = v.rd_PointBeta;
  const double K0 = v.rd_PointK0, Ka = v.rd_PointKa, Kp = v.rd_PointKp;
  Sand_Wedge w{};
  w.C1 = std::tan(beta) *
         (Kp * std::tan(alpha) + K0 * (std::tan(phi) * std::sin(beta) * (1.0 / std::cos(alpha) + 1.0) - std::tan(alpha)));
  w.C2 = Kp - Ka;
  w.C3 = Kp * Kp * (Kp + K0 * std::tan(phi)) - Ka;
  w.Xs = div((w.C3 - w.C2) * v.rd_PointDiameter, w.C1);
  w.D = w.Xs / 500.0;
  return w;
}

// Sand (and API sand): A times the wedge resistance, by trapezoids in 500 steps down to Xs;
// below it the deep resistance with A at its last value.
double Sand_Depth(const Rule_Inputs& in, Guarded_Division& div) {
  const double b = in.v.rd_PointDiameter, gamma = in.v.rd_PointAvgUnitWeight;
  const Sand_Wedge w = Sand_Wedge_Of(in.v, div);
  double S = 0.0;
  double p_before = 0.0;
  for (int k = 1; k <= 500; ++k) {
    const double xk = k * w.D;
    const double r = div(xk, b);
    const double A = Interpolate_Ten_Point_Table(xk, b, Sand_A_Table(in.cyclic), kSandDepthRatios);
    const double p = A * gamma * b * b * (w.C1 * r * r + w.C2 * r);
    const double S_before = S;
    S += w.D * (p_before + p) / 2.0;
    p_before = p;
    if (S > in.R) return Depth_Within_Step(xk, w.D, S, S_before, in.R, div);
  }
  return w.Xs + div(in.R - S, 0.88 * w.C3 * gamma * b * in.v.rd_PointDepthBelowGround);
}

// Cemented silt: what its criterion counts in the layer's resistance on flat ground, A times
// the lesser of the sand wedge and the flow-around resistance plus Matlock's cohesive
// resistance with J, capped at 9 c b, integrated by Simpson's rule.
double Cemented_Silt_Depth(const Rule_Inputs& in, Guarded_Division& div) {
  const double b = in.v.rd_PointDiameter, c = in.v.rd_PointCohesion, gamma = in.v.rd_PointAvgUnitWeight;
  const double phi = in.v.rd_PointPhi, Ka = in.v.rd_PointKa;
  const double J = in.J;
  const bool cyclic = in.cyclic;
  const auto pu = [&](double x) {
    const double A = Interpolate_Ten_Point_Table(x, b, Sand_A_Table(cyclic), kSandDepthRatios);
    const double Pu_phi = std::min(Flat_Sand_Wedge(x, b, gamma, phi, Ka), Sand_Flow_Resistance(x, b, gamma, phi));
    const double Pu_c = c > 0.0 ? std::min((3.0 + gamma * x / c + J * x / b) * c * b, 9.0 * c * b) : 0.0;
    return A * Pu_phi + Pu_c;
  };
  return Depth_By_Simpson(in.R, pu, b, div);
}

using Depth_Rule = double (*)(const Rule_Inputs&, Guarded_Division&);

Depth_Rule Rule_Of_Model(int code) {
  const Soil_Model* model = Soil_Model_Of_Code(code);
  switch (model != nullptr ? model->layering_rule : Layering_Rule::None) {
    case Layering_Rule::Soft_Clay: return &Soft_Clay_Depth;
    case Layering_Rule::Stiff_Clay_Without_Water: return &Stiff_Clay_Without_Water_Depth;
    case Layering_Rule::Stiff_Clay_With_Water: return &Stiff_Clay_With_Water_Depth;
    case Layering_Rule::Sand: return &Sand_Depth;
    case Layering_Rule::Cemented_Silt: return &Cemented_Silt_Depth;
    case Layering_Rule::None: break;
  }
  return nullptr;
}

// The integrated resistance of the layers above L. A layer that holds almost nothing takes
// the copy the liquefied sand criterion keeps of its own value (0 for any other layer).
double Resistance_Above(Soil_Layer_Table& layers, int L) {
  double R = 0.0;
  for (int j = 1; j < L; ++j) {
    auto& own = layers.rd_LayerUltimateResistance[static_cast<std::size_t>(j)];
    if (own < 0.01) own = layers.rd_SavedUltimateResistance[static_cast<std::size_t>(j)];
    R += own;
    if (R > kRunawaySum) R = kRestartSum;
  }
  return R;
}

}  // namespace

namespace {

// Weighs the layers above L (a layer of a model without a rule too), takes the layer's own
// point values and stores what the rule gives.
void Place_Layer(Engine_State& state, int L, const std::function<double(const Rule_Inputs&, Guarded_Division&)>& rule) {
  auto& layers = state.soil_layers;
  // Only a layer below the first has layers above it to weigh.
  Checked_In_Range(L, 2, kMaxLayerSlots, "layer below the first");
  const double R = Resistance_Above(layers, L);
  if (!rule) return;
  Guarded_Division div;
  // A first node on the layer's top (to within rounding) takes the interface rule's strength
  // for its own curve, a mean of both layers at some pairs; the layer itself is placed by its
  // own soil, as it is when its first node lies a hair below the top.
  PY_Context own = state.py;
  const auto& nodes = state.pile_nodes;
  const int first = nodes.ITOP;
  if (first >= 1 && first <= kMaxNodeIndex) {
    const double z = In_Print_Mode(state) ? nodes.rd_NodePosition[static_cast<std::size_t>(first)]
                                          : nodes.rd_NodeDepth[static_cast<std::size_t>(first)];
    if (Depths_Of(state).on(z, layers.XLayerTop[static_cast<std::size_t>(L)])) {
      const bool flag = state.py.b_AtInterface;
      own.rd_PointCohesion = Strength_Of_Lower_Layer(state, z);
      state.py.b_AtInterface = flag;
    }
  }
  const Rule_Inputs in{R, state.options.b_Cyclic, state.soil_profile.rd_JParameter, own};
  double X = rule(in, div);
  if (div.degenerate() || !std::isfinite(X)) {
    X = layers.XLayerTop[static_cast<std::size_t>(L)] - state.geometry.rd_GroundSurfaceDepth;
  }
  layers.rd_EquivalentDepth[static_cast<std::size_t>(L)] = std::max(X, 0.0);
}

}  // namespace

void Compute_Equivalent_Depth(Engine_State& state, int L) {
  Checked_In_Range(L, 2, kMaxLayerSlots, "layer below the first");
  const Depth_Rule rule = Rule_Of_Model(state.soil_layers.KSOIL[static_cast<std::size_t>(L)]);
  // A model without a rule gives an empty function: the layers above are weighed all the same.
  Place_Layer(state, L, rule);
}

void Compute_Equivalent_Depth(Engine_State& state, int L, const Resistance_At_Depth& own_resistance) {
  Place_Layer(state, L, [&](const Rule_Inputs& in, Guarded_Division& div) {
    return Depth_By_Simpson(in.R, own_resistance, in.v.rd_PointDiameter, div);
  });
}

}  // namespace vgo
