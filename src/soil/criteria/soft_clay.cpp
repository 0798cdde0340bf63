// Matlock's soft clay criterion (1970), static and cyclic, with the sloping-ground factor, the
// layering correction, default eps50 by strength band and the limiting modulus at very small
// deflection. Only the curve and its report lines are here; the frame does the rest. Two
// steps: a node's curve constants are prepared once per load case (again when the deflection
// changes its sign on sloping ground), and each iteration evaluates only p(y).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "soil/criteria/criteria.h"
#include "soil/equivalent_depth.h"
#include "soil/py_frame.h"
#include "soil/soil_properties.h"

namespace vgo {

namespace {

constexpr double Single(float v) { return static_cast<double>(v); }

// The cube-root exponent in single precision.
const double kCubeRoot = Single(1.0f / 3.0f);
// At rest the modulus is the curve's slope at 1e-5 y50: 0.5 (1e-5)^(1/3) pu over 3e-5 y50, one
// third of the secant modulus there. Below 1e-5 y50 it runs in a straight line from that value
// to the secant at 1e-5 y50, so that it has no step where the curve takes over: a step there
// makes the nodes near the deflection's zero crossing flip between the two moduli, and a pile
// without axial load cannot converge at a tolerance of 1e-6 in.
constexpr double kSmallDeflection = 1.0E-5;
constexpr double kLimitNumerator = 0.01077217;
constexpr double kLimitDenominator = 3.0E-5;
// Shear strengths above 1,250 psf are beyond what the criterion was derived for.
const double kStrongClayUS = Single(8.680555f);
const double kStrongClaySI = Single(59.85032f);
constexpr double kCyclicFactor = 0.72;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// eps50 by strength band at 500, 1,000, 2,000 and 4,000 psf; general units have no default.
double Default_Epsilon50(int iunits, double c, double eps50) {
  struct Band {
    double below;
    double eps50;
  };
  static constexpr std::array<Band, 4> kUS{{{3.472222, 0.02}, {6.944445, 0.01}, {13.88889, 0.005}, {27.77778, 0.005}}};
  static constexpr std::array<Band, 4> kSI{{{23.94013, 0.02}, {47.88026, 0.01}, {95.76051, 0.005}, {191.5210, 0.005}}};
  if (iunits != i_USCS && iunits != i_SI) return eps50;
  for (const Band& band : iunits == i_USCS ? kUS : kSI) {
    if (c < band.below) return band.eps50;
  }
  return 0.004;
}

struct Soft_Clay_Curve {
  double y50 = 0.0;
  double x = 0.0;
  double Xr = 0.0;
  double pu = 0.0;
  double pc = 0.0;  // cyclic plateau
  double pr = 0.0;  // cyclic residual above Xr
  double ultimate = 0.0;  // counted in the layer's integrated resistance
  double es_lim = 0.0;
  // The products the curve compares with and scales by, each computed once as the curve's
  // formulas write them (Finish_Curve), so that p(y) is the same to the last bit.
  double small = 0.0;    // kSmallDeflection y50
  double three = 0.0;    // 3 y50
  double eight = 0.0;    // 8 y50
  double half_pu = 0.0;  // 0.5 pu
  double p_small = 0.0;  // p at 1e-5 y50
  // From the limiting modulus to the multiplied secant at 1e-5 y50 (Small_Deflection_Rise):
  // the multipliers are the point's, fixed with the curve.
  double rise = 0.0;
  bool cyclic = false;
};

// The cube root of the relative deflection 1e-5 y50 / y50, kept with its argument: that
// quotient is 1e-5 or one of its neighbours for every y50, so a pass takes the cube root once
// or twice and not at every node. The same argument gives the same root, to the last bit.
struct Small_Deflection_Root {
  double ratio = std::numeric_limits<double>::quiet_NaN();  // equal to no argument
  double root = 0.0;
  double operator()(double r) {
    if (r != ratio) {
      ratio = r;
      root = std::pow(r, kCubeRoot);
    }
    return root;
  }
};

void Finish_Curve(Soft_Clay_Curve& k, Small_Deflection_Root& small_root) {
  k.small = kSmallDeflection * k.y50;
  k.three = 3.0 * k.y50;
  k.eight = 8.0 * k.y50;
  k.half_pu = 0.5 * k.pu;
  k.p_small = k.half_pu * small_root(k.small / k.y50);
}

// The cube root is taken only on the branches that use it: it is most of an iteration's cost.
inline double Soft_Clay_P(const Soft_Clay_Curve& k, double y) {
  if (y < k.small) return k.es_lim * y;
  if (y <= k.three) return k.half_pu * std::pow(y / k.y50, kCubeRoot);
  if (!k.cyclic) return y <= k.eight ? k.half_pu * std::pow(y / k.y50, kCubeRoot) : k.pu;
  const double y50 = k.y50;
  if (k.x >= k.Xr) return k.pc;
  if (y <= 15.0 * y50) return k.pc + (k.pr - k.pc) * (y - 3.0 * y50) / (12.0 * y50);
  return k.pr;
}

// The secant modulus at relative deflection y. Below 1e-5 y50 it runs from the limiting
// modulus at rest (whatever the multipliers) to the multiplied secant at 1e-5 y50, the value
// the curve gives there; a deflection that is not a number takes the limiting modulus, as the
// comparisons of the curve do.
inline double Soft_Clay_Modulus(const Soft_Clay_Curve& k, const PY_Point& pt, double y) {
  if (y >= k.small) return pt.pm * Soft_Clay_P(k, y) / (pt.ym * y);
  if (!(y > 0.0)) return k.es_lim;
  return k.es_lim + k.rise * (y / k.small);
}
double Small_Deflection_Rise(const Soft_Clay_Curve& k, const PY_Point& pt) {
  const double at_small = pt.pm * k.p_small / (pt.ym * k.small);
  return at_small - k.es_lim;
}

// The ultimate resistance is lowered where the ground slopes down in the direction the pile
// moves and raised where it slopes up against it.
double Slope_Factor(const Engine_State& state, const PY_Point& pt) {
  const double S = state.geometry.rd_EffectiveSlope;
  const double Y = Deflection_For_Slope_Sign(state, pt);
  const double theta = std::fabs(S);
  if (std::fabs(Y) <= kNoSlope || std::fabs(S) <= kNoSlope) return 1.0;
  const bool same_sign = (Y > kNoSlope && S > kNoSlope) || (Y < -kNoSlope && S < -kNoSlope);
  if (same_sign) return 1.0 / (1.0 + std::tan(theta));
  return std::cos(theta) * Single(0.7071068f) / std::cos(theta + std::numbers::pi / 4.0);
}

// A node's values for the load case.
struct Soft_Clay_Node {
  Soft_Clay_Curve k;
  int warning = 0;      // the strength-range warning added at every pass, 0 for none
  int slope_class = 0;  // of the deflection the curve was prepared with
};

// The iteration's step at one node: false when the run stops. It runs at every node of every
// iteration, so it is put in the pass driver's loop, not called from it.
[[gnu::always_inline]] inline bool Evaluate_Soft_Clay_Node(Engine_State& state, const PY_Point& pt, const Soft_Clay_Curve& k) {
  state.pile_nodes.rd_SoilModulus[pt.i] = Soft_Clay_Modulus(k, pt, Relative_Deflection(state, pt));
  if (Stop_If_Modulus_Not_A_Number(state, pt)) return false;
  Apply_Soil_Movement_Load(state, pt);
  return true;
}

void Stop_Zero_Cohesion(Engine_State& state, const PY_Point& pt, double c) {
  const auto& nodes = state.pile_nodes;
  const std::string where = "Layer no. = " + fmt::I0(pt.L) + ", Node no. = " + fmt::I0(pt.i) +
                            ", Top node in layer = " + fmt::I0(nodes.ITOP) + ", Elevation = ";
  const std::string at_position = where + F_Or_ES(pt.s, 10, 3) + ", c(x) = " + F_Or_ES(c, 10, 3);
  const std::string at_depth = where + F_Or_ES(pt.z, 10, 3) + ", c(x) = " + F_Or_ES(c, 10, 3) +
                               ", Pile length = " + F_Or_ES(state.geometry.rd_PileLength, 10, 3);
  const std::string range = ", ITOP = " + fmt::I0(nodes.ITOP) + ", IBOT = " + fmt::I0(nodes.IBOT);
  const std::string header = Error_Head(kSoftClayZeroCohesion);
  auto block = [&](Text_Channel& channel) {
    Write_Lines(channel, {header, "",
                          "An error was detected that is related to an incompatibility between the input ",
                          "data defining soil layering and soil shear strength values when computing a ",
                          "p-y curve using the Matlock soft clay criteria.", "",
                          "Problem:  A negative or zero value of cohesion was input for a soft clay soil.", "",
                          "Solution:  Please compare the depth values for soil layering and soil shear ",
                          "strength values and revise the input data.", ""});
  };
  block(state.files.runtime);
  state.files.runtime.line(at_position);
  block(state.files.report);
  state.files.report.line(at_depth);
  state.files.report.line(range);
  Stop_With_Error(state, kSoftClayZeroCohesion);
}

void Print_Soft_Clay_Block(Engine_State& state, const PY_Point& pt, const Soft_Clay_Curve& k, double c,
                           double gamma, double eps50) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const auto& geometry = state.geometry;
  const bool cycles = state.options.rd_NumberOfCycles >= 2.0;
  const std::string length = PY_Length_Unit(units);
  using F = PY_Value_Form;
  Write_PY_Title(report, {cycles ? "p-y Curve Computed Using the Soft Clay Criteria for Cyclic Loading Conditions"
                                 : "p-y Curve Computed Using the Soft Clay Criteria for Static Loading Conditions"});
  Write_PY_Value_Line(report, "Soil Layer Number           = ", pt.L);
  Write_PY_Value_Line(report, "Depth below pile head       = ", pt.z, F::F12_3, length);
  Write_PY_Value_Line(report, "Depth below ground surface  = ", pt.xg, F::F12_3, length);
  Write_PY_Value_Line(report, "Ground Slope Angle          = ", Degrees(geometry.rd_GroundSlope), F::F12_3, "degrees");
  Write_PY_Value_Line(report, "Pile Batter                 = ", Degrees(geometry.rd_BatterAngle), F::F12_3, "degrees");
  Write_PY_Value_Line(report, "Effective Slope             = ", Degrees(geometry.rd_EffectiveSlope), F::F12_3,
                      "degrees");
  Write_PY_Value_Line(report, "Equivalent Depth            = ", k.x, F::F12_3, length);
  Write_PY_Value_Line(report, "Pile Diameter               = ", state.py.rd_PointDiameter, F::F12_3, length);
  Write_PY_Value_Line(report, "Cohesion, c                 = ", c, F::F12_3, PY_Stress_Unit(units));
  Write_PY_Value_Line(report, "Avg Eff Unit Weight         = ", gamma, F::F12_5, PY_Unit_Weight_Unit(units));
  Write_PY_Value_Line(report, "Epsilon50 parameter         = ", eps50, F::F12_5);
  Write_PY_Value_Line(report, "Default J parameter         = ", state.soil_profile.rd_JParameter, F::F12_3);
  Write_PY_Value_Line(report, "Y50                         = ", k.y50, F::F12_5, length);
  Write_PY_Value_Line(report, "p-multiplier                = ", pt.pm, F::F12_5);
  Write_PY_Value_Line(report, "y-multiplier                = ", pt.ym, F::F12_5);
  if (cycles) {
    Write_PY_Value_Line(report, "Number of cycles of loading = ", state.options.rd_NumberOfCycles, F::F12_0);
    Write_PY_Value_Line(report, "Xr                          = ", k.Xr, F::F12_3, length);
  }
  Write_PY_Column_Header(state, true);
  Write_PY_Curve_Depth_Record(state, pt);
}

// Seventeen deflections from 0 to 20 y50: dense along the cube-root part, then the ends of
// the static and cyclic branches.
std::array<double, 17> Printed_Deflections(double y50) {
  std::array<double, 17> y{};
  y[1] = 0.008 * y50;
  for (int k = 3; k <= 14; ++k) y[static_cast<std::size_t>(k - 1)] = (k - 2) * 0.25 * y50;
  y[14] = 8.0 * y50;
  y[15] = 15.0 * y50;
  y[16] = 20.0 * y50;
  return y;
}

struct Soft_Clay_Law {
  using Node = Soft_Clay_Node;
  static constexpr PY_Law_Hooks kHooks{.repeat_warnings = true, .still_current = true, .nodes_can_change = true};
  Engine_State& state;
  int L;
  Soft_Clay_Curve previous{};
  Small_Deflection_Root small_root{};

  Layer_Resistance_Sum resistance{};

  bool Prepare(const PY_Point& pt, Node& node) {
    auto& py = state.py;
    const int iunits = state.options.IUNITS;
    const double J = state.soil_profile.rd_JParameter;
    Start_Layer_Resistance(state, pt);
    const double b = py.rd_PointDiameter;
    const double c = C(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    const double gamma = Compute_Avg_Eff_Unit_Weight(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    py.rd_PointCohesion = c;
    py.rd_PointAvgUnitWeight = gamma;
    if (!py.b_AtInterface) {
      if (iunits == i_USCS && c > kStrongClayUS) node.warning = -kWarningSoftClayHighUS;
      if (iunits == i_SI && c > kStrongClaySI) node.warning = -kWarningSoftClayHighSI;
      if (node.warning != 0) Add_Warning(state.warnings, node.warning);
    }
    double eps50 = Interpolate_Epsilon50_At_Depth(state, pt.z);
    if (eps50 <= 0.0) eps50 = Default_Epsilon50(iunits, c, eps50);
    Soft_Clay_Curve k;
    k.cyclic = state.options.b_Cyclic;
    k.y50 = 2.5 * eps50 * b;
    // The first point of a layer may sit on a boundary where the strength is still that of
    // the layer above; every later point must have strength.
    if (!pt.first && c < 1.0E-10) {
      Stop_Zero_Cohesion(state, pt, c);
      return false;
    }
    if (Needs_Equivalent_Depth(state, pt)) Compute_Equivalent_Depth(state, L);
    k.x = Curve_Depth(state, pt);
    // Xr: the depth where the flow-around resistance takes over from the wedge. With neither
    // weight nor strength there is no wedge term, and Xr is its lower bound.
    const double wedge = gamma * b + J * c;
    k.Xr = wedge != 0.0 ? std::max(2.5 * b, 6.0 * b * c / wedge) : 2.5 * b;
    if (In_Print_Mode(state)) Print_Soft_Clay_Block(state, pt, k, c, gamma, eps50);

    const double slope_factor = Ground_Slopes(state) ? Slope_Factor(state, pt) : 1.0;
    auto pu_at_depth = [&](double x) {
      double F = 3.0 + gamma * x / c + J * x / b;
      if (Ground_Slopes(state)) F *= slope_factor;
      return F < 9.0 ? F * b * c : 9.0 * b * c;
    };
    k.pu = pu_at_depth(k.x);
    k.pc = kCyclicFactor * k.pu;
    k.pr = kCyclicFactor * k.pu * k.x / k.Xr;
    k.es_lim = kLimitNumerator * k.pu / (kLimitDenominator * k.y50);
    Finish_Curve(k, small_root);
    k.rise = Small_Deflection_Rise(k, pt);

    // Under cyclic loading the layer counts the resistance its curve keeps at large
    // deflection, once at each depth: the residual above Xr, the plateau below. The layering
    // correction inverts the integral of the same resistance.
    auto ultimate_at_depth = [&](double x, double pu) {
      return !k.cyclic ? pu : x < k.Xr ? kCyclicFactor * pu * x / k.Xr : kCyclicFactor * pu;
    };
    k.ultimate = !k.cyclic ? k.pu : k.x < k.Xr ? k.pr : k.pc;
    resistance.Add(state, pt, k.ultimate, [&](double dz) {
      const double x = k.x + dz;
      return ultimate_at_depth(x, pu_at_depth(x));
    });
    Replace_Resistance_Above_Pile_Head(state, pt, k.cyclic ? 0.0 : 3.0 * b * c, k.ultimate);
    previous = k;

    if (In_Print_Mode(state)) {
      Print_PY_Curve(state, pt, Printed_Deflections(k.y50), [&k](double y) { return Soft_Clay_P(k, y); });
      return true;
    }
    node.k = k;
    node.slope_class = Sloping_Ground_Class(state, state.pile_nodes.rd_Deflection[pt.i]);
    return true;
  }
  // On flat ground no node needs to be looked at.
  bool Nodes_Can_Change() const { return Ground_Slopes(state); }
  bool Still_Current(const Node& node, int i) const {
    return node.slope_class == Sloping_Ground_Class(state, state.pile_nodes.rd_Deflection[i]);
  }
  void Repeat_Warnings(const Node& node) {
    if (node.warning != 0) Add_Warning(state.warnings, node.warning);
  }
  bool Evaluate(const PY_Point& pt, const Node& node) { return Evaluate_Soft_Clay_Node(state, pt, node.k); }
};

}  // namespace

void Compute_PY_Soft_Clay(Engine_State& state, int L) {
  Run_PY_Pass<Soft_Clay_Law>(state, L);
}

}  // namespace vgo
