// The API sand criterion (API RP-2A, 1987), static and cyclic: the closed-form shallow and deep
// resistances, A by depth, and the hyperbolic-tangent curve p = A pu tanh(k x y / (A pu)),
// with the sloping-ground wedge and the layering correction. Two steps: a node's curve is
// prepared once per load case (again when the deflection changes its sign class on sloping
// ground), and each iteration evaluates only p(y).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "soil/criteria/criteria.h"
#include "soil/equivalent_depth.h"
#include "soil/py_frame.h"
#include "soil/sand_coefficients.h"
#include "soil/soil_properties.h"

namespace vgo {

namespace {

constexpr double Single(float v) { return static_cast<double>(v); }

constexpr double kSmallDeflection = 1.0E-14;
constexpr double kSignTolerance = 1.0E-14;
constexpr double kFlatGround = 1.0E-10;
// Above the ground surface (and at it) the curve has no resistance.
constexpr double kAtSurface = 1.0E-10;
const double kK0 = Single(0.4f);
const double kDeepA = Single(0.9f);
const double kAGradient = Single(0.8f);

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// What the curve of one node needs, none of it depending on the deflection.
struct API_Sand_Curve {
  double x = 0.0;   // depth of the curve
  double kx = 0.0;  // initial modulus, also the limiting modulus at very small deflection
  double A = 0.0;
  double pu = 0.0;
};

double API_Sand_P(const API_Sand_Curve& c, double y) {
  if (c.x < kAtSurface) return 0.0;
  const double Apu = c.A * c.pu;
  // With no ultimate resistance (a zero friction angle at the layer's first node) the curve
  // is 0 everywhere, the limit of the tangent form.
  if (Apu == 0.0) return 0.0;
  return Apu * std::tanh(c.kx * y / Apu);
}

// The shallow wedge's coefficient C1 of the flat-ground resistance (C1 x + (Kp - Ka) b) gamma x.
double Shallow_Wedge_C1(double alpha, double beta, double phi, double Kp) {
  return std::tan(beta) * (kK0 * ((1.0 / std::cos(alpha) + 1.0) * std::sin(beta) * std::tan(phi) - std::tan(alpha)) +
                           Kp * std::tan(alpha));
}

// The values the printed block shows besides the curve.
struct API_Sand_Print {
  double k = 0.0;
  double C1 = 0.0, C2 = 0.0, C3 = 0.0;
  double pus = 0.0, pud = 0.0;
  bool default_k = false;
};

void Stop_Zero_Friction_Angle(Engine_State& state, int L) {
  const std::string layer = "curve using the API sand criteria for layer " + fmt::I0(L) + ".";
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {Error_Head(kApiSandZeroFrictionAngle), "", "An error was detected in the input data when computing a p-y.",
                           layer, "", "Problem:  Zero was input for the friction angle for sand.", "",
                           "Solution:  Check the friction angle values and revise the ",
                           "data to correct this problem.", ""});
  }
  Stop_With_Error(state, kApiSandZeroFrictionAngle);
}

void Stop_Slope_Over_Friction(Engine_State& state, int L) {
  const std::string layer = "curve using the API criteria for sand for layer " + fmt::I0(L) + ".";
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {Error_Head(kApiSandSlopeOverFriction), "", "An error was detected in the input data when computing a p-y.",
                           layer, "",
                           "Problem:  The angle of the ground slope can not be greater ",
                           "than the internal friction angle of the sand.", "",
                           "Solution:  Set the value for slope angle to be less than ", "the angle of friction."});
  }
  Stop_With_Error(state, kApiSandSlopeOverFriction);
}

// k of the layer at depth z, linear between its top and bottom values; 0 where the input
// gives none (the layer then holds 0 for both and the internal default applies).
double Layer_Subgrade_Modulus(Engine_State& state, int L, double z, bool& by_default) {
  auto& layers = state.soil_layers;
  const auto l = static_cast<std::size_t>(L);
  auto& top = layers.rd_KpyTop[l];
  auto& bottom = layers.rd_KpyBottom[l];
  by_default = top <= 0.0;
  if (by_default) top = bottom = 0.0;
  const double thickness = layers.XLayerBottom[l] - layers.XLayerTop[l];
  if (top == bottom || thickness == 0.0) return top;
  return top + (bottom - top) * (z - layers.XLayerTop[l]) / thickness;
}

// The slope factor of the wedge. Deflection and slope of one sign: the pile moves toward
// falling ground and the wedge shrinks (f = 1 + r0); against the slope it grows. A node at rest
// under a positive slope takes the falling-ground factor; where the signs do not settle it, the
// factor of the previous node stands.
double Slope_Factor(double deflection, double slope, double r0, double previous) {
  const bool positive_slope = slope > kSignTolerance;
  if (deflection > kSignTolerance) return positive_slope ? 1.0 + r0 : 1.0 - r0;
  if (deflection < -kSignTolerance) return positive_slope ? 1.0 - r0 : 1.0 + r0;
  if (deflection == 0.0 && positive_slope) return 1.0 + r0;
  return previous;
}

// What the slope factor makes of the deflection at the node; on flat ground it is not read.
// Where the signs do not settle the factor, the previous node's class decides, and the frame
// compares the classes of every node of the layer.
int Slope_Class(const Engine_State& state, double Y) {
  return Sloping_Ground_Class(state, Y, kSignTolerance, kFlatGround);
}

// A node's values for the load case.
struct API_Sand_Node {
  API_Sand_Curve c;
  bool friction_warning = false;  // added at every pass
  int slope_class = 0;
};

// The iteration's step at one node.
void Evaluate_API_Sand_Node(Engine_State& state, const PY_Point& pt, const API_Sand_Curve& c) {
  const double y = Relative_Deflection(state, pt);
  Store_Secant_Modulus(state, pt, y, API_Sand_P(c, y), kSmallDeflection, c.kx);
  Apply_Soil_Movement_Load(state, pt);
}

void Print_API_Sand_Block(Engine_State& state, const PY_Point& pt, const API_Sand_Curve& c, const API_Sand_Print& v,
                          double gamma) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const auto& geometry = state.geometry;
  const auto& py = state.py;
  const std::string length = PY_Length_Unit(units);
  const std::string force_per_length = PY_Force_Per_Length_Unit(units);
  using F = PY_Value_Form;
  Write_PY_Title(report, {state.options.b_Cyclic ? "p-y Curve Computed Using API Sand Criteria for Cyclic Loading"
                                                 : "p-y Curve Computed Using API Sand Criteria for Static Loading"});
  Write_PY_Value_Line(report, "Soil Layer Number           = ", pt.L);
  Write_PY_Value_Line(report, "Depth below pile head       = ", pt.z, F::F12_3, length);
  Write_PY_Value_Line(report, "Depth below ground surface  = ", pt.xg, F::F12_3, length);
  Write_PY_Value_Line(report, "Ground Slope Angle          = ", Degrees(geometry.rd_GroundSlope), F::F12_3, "degrees");
  Write_PY_Value_Line(report, "Pile Batter                 = ", Degrees(geometry.rd_BatterAngle), F::F12_3, "degrees");
  Write_PY_Value_Line(report, "Effective Slope             = ", Degrees(geometry.rd_EffectiveSlope), F::F12_3,
                      "degrees");
  Write_PY_Value_Line(report, "Equivalent Depth (see note) = ", c.x, F::F12_3, length);
  Write_PY_Value_Line(report, "Diameter                    = ", py.rd_PointDiameter, F::F12_3, length);
  Write_PY_Value_Line(report, "Friction Angle phi          = ", Degrees(py.rd_PointPhi), F::F12_3, "deg.");
  Write_PY_Value_Line(report, "Avg. Eff. Unit Wt.          = ", gamma, F::F12_5, PY_Unit_Weight_Unit(units));
  Write_PY_Value_Line(report, "k                           = ", v.k, F::F12_3, PY_Unit_Weight_Unit(units));
  Write_PY_Value_Line(report, "C1                          = ", v.C1, F::F12_5);
  Write_PY_Value_Line(report, "C2                          = ", v.C2, F::F12_5);
  Write_PY_Value_Line(report, "C3                          = ", v.C3, F::F12_5);
  Write_PY_Value_Line(report, "A                           = ", c.A, F::F12_5);
  Write_PY_Value_Line(report, "Pus                         = ", v.pus, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "Pud                         = ", v.pud, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "Pu                          = ", c.pu, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "p-multiplier                = ", pt.pm, F::F12_5);
  Write_PY_Value_Line(report, "y-multiplier                = ", pt.ym, F::F12_5);
  report.end_line();
  Write_PY_Depth_Note(state, pt.L);
  report.end_line();
  report.line("        y, " + length + "             p, " + force_per_length);
  report.line("----------------    -----------------");
  Write_PY_Curve_Depth_Record(state, pt);
}

// Dense along the first b/60, where the curve bends, then yu and three widths beyond it.
std::array<double, 17> Printed_Deflections(double b) {
  std::array<double, 17> y{};
  for (int j = 2; j <= 13; ++j) y[static_cast<std::size_t>(j - 1)] = (j - 1) * b / 720.0;
  const double yu = 3.0 * b / 80.0;
  y[13] = yu;
  for (int j = 15; j <= 17; ++j) y[static_cast<std::size_t>(j - 1)] = yu + (j - 14) * b;
  return y;
}

struct API_Sand_Law {
  using Node = API_Sand_Node;
  static constexpr PY_Law_Hooks kHooks{.repeat_warnings = true, .still_current = true};
  Engine_State& state;
  int L;
  double previous_f = 0.0;

  Layer_Resistance_Sum resistance{};

  bool Prepare(const PY_Point& pt, Node& node) {
    const auto& nodes = state.pile_nodes;
    const auto& geometry = state.geometry;
    auto& py = state.py;
    const bool cyclic = state.options.b_Cyclic;
    if (state.run.i_ErrorNumber > 0) return false;
    Start_Layer_Resistance(state, pt);
    const double b = py.rd_PointDiameter;
    const double gamma = Compute_Avg_Eff_Unit_Weight(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    const double phi_degrees = Interpolate_Friction_Angle_At_Depth(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    const double phi = phi_degrees * std::numbers::pi / 180.0;
    node.friction_warning = phi_degrees < 20.0 || phi_degrees > 48.0;
    if (node.friction_warning) Add_Warning(state.warnings, -kWarningAPISandFriction);
    API_Sand_Print v;
    v.k = Layer_Subgrade_Modulus(state, L, pt.z, v.default_k);
    // The first node may sit on a boundary where the sand has no friction angle yet.
    if (!pt.first && phi < 1.0E-10) {
      Stop_Zero_Friction_Angle(state, L);
      return false;
    }

    const double alpha = phi / 2.0;
    const double beta = std::numbers::pi / 4.0 + alpha;
    const double Ka0 = std::pow(std::tan(std::numbers::pi / 4.0 - alpha), 2);
    const double Kp = std::pow(std::tan(beta), 2);
    py.rd_PointAvgUnitWeight = gamma;
    py.rd_PointPhi = phi;
    py.rd_PointAlpha = alpha;
    py.rd_PointBeta = beta;
    py.rd_PointK0 = kK0;
    py.rd_PointKa = Ka0;
    py.rd_PointKp = Kp;
    py.rd_PointDepthBelowGround = pt.xg;
    if (Needs_Equivalent_Depth(state, pt)) {
      // The layer is placed by what this criterion sums, the curve at yu of its own pu and A
      // (flat ground, the sand's own k; general units, which have no default k, stop below).
      double k = v.k;
      if (k == 0.0 && (state.options.IUNITS == i_USCS || state.options.IUNITS == i_SI)) {
        k = Default_K_API_Sand(state, phi, gamma, state.options.IUNITS);
      }
      const double C1 = Shallow_Wedge_C1(alpha, beta, phi, Kp);
      const double C3 = Kp * Kp * (Kp + kK0 * std::tan(phi)) - Ka0;
      Compute_Equivalent_Depth(state, L, [k, b, gamma, C1, C3, Kp, Ka0, cyclic](double x) {
        API_Sand_Curve there;
        there.x = x;
        there.pu = std::min((C1 * x + (Kp - Ka0) * b) * gamma * x, C3 * b * gamma * x);
        there.kx = k * x;
        there.A = cyclic ? kDeepA : std::max(kDeepA, 3.0 - kAGradient * x / b);
        return API_Sand_P(there, 3.0 * b / 80.0);
      });
    }
    API_Sand_Curve c;
    c.x = Curve_Depth(state, pt);

    const double S = geometry.rd_EffectiveSlope;
    const double theta = std::fabs(S);
    const double tp = std::tan(phi), tb = std::tan(beta);
    v.C1 = Shallow_Wedge_C1(alpha, beta, phi, Kp);
    double Ka = Ka0;
    if (theta <= kFlatGround) {
      v.pus = (v.C1 * c.x + (Kp - Ka) * b) * gamma * c.x;
    } else {
      const double D = std::pow(std::cos(theta), 2) - std::pow(std::cos(phi), 2);
      // A slope at or beyond phi gives no real Ka, in any layer.
      if (D < 1.0E-10) {
        Stop_Slope_Over_Friction(state, L);
        return false;
      }
      Ka = std::cos(theta) * (std::cos(theta) - std::sqrt(D)) / (std::cos(theta) + std::sqrt(D));
      const double r0 = std::tan(theta) * tb;
      const double f = Slope_Factor(Deflection_For_Slope_Sign(state, pt), S, r0, previous_f);
      previous_f = f;
      v.pus = f > 1.0E-20 ? Sloping_Sand_Wedge(c.x, b, gamma, phi, Ka, r0, f) : Flat_Sand_Wedge(c.x, b, gamma, phi, Ka);
      if (f <= 1.0E-10) v.pus = Sand_Flow_Resistance(c.x, b, gamma, phi);
    }
    v.C2 = Kp - Ka;
    v.C3 = Kp * Kp * (Kp + kK0 * tp) - Ka;
    v.pud = theta <= kFlatGround ? v.C3 * b * gamma * c.x : Sand_Flow_Resistance(c.x, b, gamma, phi);
    c.pu = std::min(v.pus, v.pud);

    if (v.k == 0.0) {
      v.k = Default_K_API_Sand(state, phi, gamma, state.options.IUNITS);
      if (state.run.i_ErrorNumber > 0) return false;
    }
    c.kx = v.k * (py.i_RockLayerCount > 0 ? pt.xg : c.x);
    c.A = cyclic ? kDeepA : std::max(kDeepA, 3.0 - kAGradient * c.x / b);
    const double yu = 3.0 * b / 80.0;

    // The layer's resistance sums the curve at yu, not pu.
    const double pyu = API_Sand_P(c, yu);
    resistance.Add(state, pt, pyu, [&](double dz) {
      API_Sand_Curve there = c;
      there.x = c.x + dz;
      const double x = there.x;
      double pus = 0.0;
      if (theta <= kFlatGround) {
        pus = (v.C1 * x + (Kp - Ka) * b) * gamma * x;
      } else {
        const double r0 = std::tan(theta) * tb;
        pus = previous_f > 1.0E-20 ? Sloping_Sand_Wedge(x, b, gamma, phi, Ka, r0, previous_f)
                                   : Flat_Sand_Wedge(x, b, gamma, phi, Ka);
        if (previous_f <= 1.0E-10) pus = Sand_Flow_Resistance(x, b, gamma, phi);
      }
      const double pud = theta <= kFlatGround ? v.C3 * b * gamma * x : Sand_Flow_Resistance(x, b, gamma, phi);
      there.pu = std::min(pus, pud);
      there.kx = v.k * (py.i_RockLayerCount > 0 ? pt.xg + dz : x);
      there.A = cyclic ? kDeepA : std::max(kDeepA, 3.0 - kAGradient * x / b);
      return API_Sand_P(there, yu);
    });
    Replace_Resistance_Above_Pile_Head(state, pt, 0.0, pyu);

    if (In_Print_Mode(state)) {
      Print_API_Sand_Block(state, pt, c, v, gamma);
      Print_PY_Curve(state, pt, Printed_Deflections(b), [&c](double y) { return API_Sand_P(c, y); }, PY_Row_Form::Fixed);
      if (v.default_k) {
        Write_Lines(state.files.report, {"", "The above p-y curve was computed using the internal default value of k.", ""});
      }
      return true;
    }
    node.c = c;
    node.slope_class = Slope_Class(state, nodes.rd_Deflection[pt.i]);
    return true;
  }
  bool Still_Current(const Node& node, int i) const {
    return node.slope_class == Slope_Class(state, state.pile_nodes.rd_Deflection[i]);
  }
  void Repeat_Warnings(const Node& node) {
    if (node.friction_warning) Add_Warning(state.warnings, -kWarningAPISandFriction);
  }
  void Evaluate(const PY_Point& pt, const Node& node) { Evaluate_API_Sand_Node(state, pt, node.c); }
};

}  // namespace

void Compute_PY_API_Sand(Engine_State& state, int L) {
  Run_PY_Pass<API_Sand_Law>(state, L);
}

}  // namespace vgo
