// The massive (hard) rock criterion: the Hoek-Brown strength of the rock mass turned into an
// equivalent friction angle and cohesion at each depth, the smaller of a wedge and a
// flow-around resistance, and a hyperbolic curve whose initial modulus grows with the rock mass
// modulus and the pile's bending stiffness. It has no printed form. Two steps: a node's curve
// is prepared once per load case (again when the node's bending stiffness changes, as a
// nonlinear analysis changes it), and each iteration evaluates only p(y).
//
// The curve is evaluated at the true depth below the ground: the layering correction has no
// rule for rock, and a rock mass does not take its depth from the softer layers above it.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <string>

#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "soil/criteria/criteria.h"
#include "soil/py_frame.h"
#include "soil/soil_properties.h"

namespace vgo {

namespace {

constexpr double Single(float v) { return static_cast<double>(v); }

constexpr double kPi = std::numbers::pi;
constexpr double kSmallDeflection = 1.0E-14;
// The strength formulas need a depth off zero at the ground surface itself (0.0001 in, or
// 2.54e-6 m); general units have no such depth.
const double kSurfaceDepthUS = Single(1.0E-4f);
const double kSurfaceDepthSI = Single(2.54E-6f);
// Least vertical stress of the wedge.
const double kLeastVerticalStress = Single(1.0E-5f);
// Reference width of the initial modulus: one foot.
const double kReferenceWidthSI = Single(0.3048f);
constexpr double kReferenceWidthOther = 12.0;
const double kStiffnessExponent = Single(0.284f);
const double kFlowCoefficient = Single(0.45f);

// The rock mass of geological strength index 42, Hoek-Brown mi = 6 and Poisson's ratio 0.4.
struct Rock_Mass_Constants {
  double K0 = 1.0 - std::sin(kPi / 4.0);
  double mb = 6.0 * std::exp(-58.0 / 28.0);
  double s = std::exp(-58.0 / 9.0);
  double a = 0.5 + (std::exp(-2.8) - Single(0.0012726338f)) * Single(1.0f / 6.0f);
  double Em_per_Er = std::exp(Single(1.9354838f)) / 100.0;
  double poisson_factor = std::exp(Single(-0.8f));
};

// What a node's curve needs besides the deflection.
struct Massive_Rock_Curve {
  double pu = 0.0;
  double Ki = 0.0;
  double c_prime = 0.0;
};

// The hyperbola. A rock mass without stiffness or strength at the node carries nothing.
double Massive_Rock_P(const Massive_Rock_Curve& k, double y) {
  if (!(k.Ki > 0.0) || !(k.pu > 0.0)) return 0.0;
  return y / (1.0 / k.Ki + y / k.pu);
}

struct Point_Inputs {
  double b = 0.0;
  double gamma = 0.0;
  double qu = 0.0;
  double Er = 0.0;
  double x = 0.0;   // depth of the strength formulas
  double xg = 0.0;  // depth below the ground of the wedge
  double EI = 0.0;
  double bref = 0.0;
};

Massive_Rock_Curve Make_Massive_Rock_Curve(const Rock_Mass_Constants& r, const Point_Inputs& in, double& beta) {
  const double b = in.b, gamma = in.gamma, qu = in.qu, xg = in.xg;
  // Hoek-Brown strength at the depth, as an equivalent friction angle and cohesion. Unit
  // weights are never negative, so neither is the confining stress.
  const double sigma3 = std::max(0.0, gamma * in.x);
  const double sigma1 = sigma3 + qu * std::pow(r.mb * sigma3 / qu + r.s, r.a);
  const double D = sigma1 - sigma3;
  const double sigma_n = sigma3 + D * D / (2.0 * D + 0.5 * r.mb * qu);
  const double tau = (sigma_n - sigma3) * std::sqrt(1.0 + r.mb * qu / (2.0 * D));
  const double phi = kPi / 2.0 - std::asin(std::clamp(2.0 * tau / D, -1.0, 1.0));
  const double c = tau - sigma_n * std::tan(phi);
  const double alpha = phi / 2.0;
  beta = kPi / 4.0 + phi / 2.0;
  const double tan_active = std::tan(kPi / 4.0 - alpha);
  const double Ka = tan_active * tan_active;
  const double sqrtKa = std::fabs(tan_active);

  // Wedge.
  const double K0 = r.K0;
  const double sv = std::max(sigma3, kLeastVerticalStress);
  const double q = sv + 0.5 * gamma * xg;
  const double tb = std::tan(beta), ta = std::tan(alpha), tp = std::tan(phi);
  const double ca = std::cos(alpha), sa = std::sin(alpha), cb = std::cos(beta), sb = std::sin(beta);
  const double F = (c + K0 * q * tp) * xg * tb / ca;
  const double T = (2.0 * xg * tb * ta + b) * c;
  const double A1 = (sv + gamma * xg) * b;
  const double A2 = (2.0 * sv + gamma * xg) * xg * tb * ta;
  const double A3 = K0 * xg * q * tb / ca;
  const double W = ((A1 + A2) * tb + 2.0 * F * cb * ca + T) / (sb - tp * cb);
  // The active thrust on the back of the wedge; without unit weight its limit as gamma -> 0.
  const double active = gamma > 0.0 ? K0 * b * gamma * (xg - 2.0 * c / (gamma * sqrtKa) + sv / gamma)
                                    : K0 * b * (sv - 2.0 * c / sqrtKa);
  const double pw = (2.0 * F * ca + W * tp + T / cb) * sb + W * cb - 2.0 * A3 * sa - std::max(0.0, active);

  // Flow around the pile.
  const double pf =
      b * (kPi / 4.0 * sigma1 - Ka * sv + 2.0 * c * sqrtKa + 2.0 / 3.0 * kFlowCoefficient * std::sqrt(qu));

  Massive_Rock_Curve k;
  k.pu = std::min(pf, pw);
  k.c_prime = c;
  const double Em = in.Er * r.Em_per_Er;
  const double relative_stiffness = b > 0.0 ? in.EI / (Em * std::pow(b, 4)) : 0.0;
  k.Ki = relative_stiffness > 0.0
             ? Em * (b / in.bref) * r.poisson_factor * std::pow(relative_stiffness, kStiffnessExponent)
             : 0.0;
  return k;
}

// A node's values for the load case.
struct Massive_Rock_Node {
  Massive_Rock_Curve k;
  double EI = 0.0;  // the node's bending stiffness the curve was prepared with
};

// The iteration's step at one node.
void Evaluate_Massive_Rock_Node(Engine_State& state, const PY_Point& pt, const Massive_Rock_Curve& k) {
  const double y = Relative_Deflection(state, pt);
  state.pile_nodes.rd_SoilModulus[pt.i] = y < kSmallDeflection ? k.Ki / pt.ym : pt.pm * Massive_Rock_P(k, y) / y / pt.ym;
  Apply_Soil_Movement_Load(state, pt);
}

// A massive rock layer without strength or modulus would resist nothing and still let the
// run end normally.
void Stop_Strength_Or_Modulus_Not_Positive(Engine_State& state, int L, double qu, double Er) {
  const std::string values = "          Layer " + fmt::I0(L) + ":  qu = " + fmt::ES(qu, 12, 4) +
                             ",  rock modulus = " + fmt::ES(Er, 12, 4);
  const std::string layer = "Solution: Check the input values for layer " + fmt::I0(L);
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    channel->line(Error_Head_Five(kMassiveRockNotPositive));
    Write_Lines(*channel, {"",
                           "Problem:  The uniaxial compressive strength and the rock modulus of a massive rock",
                           "          layer must both be greater than zero.", values, "", layer, ""});
  }
  Stop_With_Error(state, kMassiveRockNotPositive);
}

struct Massive_Rock_Law {
  using Node = Massive_Rock_Node;
  static constexpr PY_Law_Hooks kHooks{.still_current = true, .begin_preparing_pass = true};
  Engine_State& state;
  int L;
  Point_Inputs in{};

  // Bitwise: the curve must have been made from exactly this stiffness.
  bool Still_Current(const Node& node, int i) const {
    return std::bit_cast<std::uint64_t>(node.EI) == std::bit_cast<std::uint64_t>(state.pile_nodes.rd_NodeEI[i]);
  }
  void Begin_Preparing_Pass() {
    in.bref = state.options.IUNITS == i_SI ? kReferenceWidthSI : kReferenceWidthOther;
  }
  Layer_Resistance_Sum resistance{};

  bool Prepare(const PY_Point& pt, Node& node) {
    const auto& nodes = state.pile_nodes;
    auto& py = state.py;
    const int iunits = state.options.IUNITS;
    const Rock_Mass_Constants rock;
    Start_Layer_Resistance(state, pt);
    in.b = py.rd_PointDiameter;
    in.gamma = Compute_Avg_Eff_Unit_Weight(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    py.rd_PointAvgUnitWeight = in.gamma;
    in.qu = C(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    in.Er = Interpolate_Rock_Layer_Property(state, L, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    if (!(in.qu > 0.0) || !(in.Er > 0.0)) {
      Stop_Strength_Or_Modulus_Not_Positive(state, L, in.qu, in.Er);
      return false;
    }
    in.xg = pt.xg;
    in.x = pt.xg;
    if (in.x == 0.0) in.x = iunits == i_USCS ? kSurfaceDepthUS : iunits == i_SI ? kSurfaceDepthSI : 0.0;
    in.EI = nodes.rd_NodeEI[pt.i];
    const Massive_Rock_Curve k = Make_Massive_Rock_Curve(rock, in, py.rd_PointBeta);

    resistance.Add(state, pt, k.pu, [&](double dz) {
      Point_Inputs there = in;
      there.xg = in.xg + dz;
      there.x = there.xg;
      if (there.x == 0.0) there.x = iunits == i_USCS ? kSurfaceDepthUS : iunits == i_SI ? kSurfaceDepthSI : 0.0;
      double beta = py.rd_PointBeta;
      return Make_Massive_Rock_Curve(rock, there, beta).pu;
    });
    Replace_Resistance_Above_Pile_Head(state, pt, 3.0 * k.c_prime * in.b, k.pu);
    node = Massive_Rock_Node{k, in.EI};
    return true;
  }
  void Evaluate(const PY_Point& pt, const Node& node) { Evaluate_Massive_Rock_Node(state, pt, node.k); }
};

}  // namespace

// Massive rock prints no curve.
void Compute_PY_Massive_Rock(Engine_State& state, int L) {
  if (In_Print_Mode(state)) return;
  Run_PY_Pass<Massive_Rock_Law>(state, L);
}

}  // namespace vgo
