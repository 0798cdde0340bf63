// The cemented silt criterion, for soil with both cohesion and friction: the sand wedge and
// flow-around resistances scaled by A plus Matlock's cohesive resistance, on the four-piece
// curve of the sand criterion with its peak at 1.5 times the two unscaled parts. The default
// subgrade modulus adds a clay part by strength and a sand part by friction angle. Two steps: a
// node's curve is prepared once per load case (again when the deflection changes its sign
// class on sloping ground), and each iteration evaluates only p(y).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "core/depth_rounding.h"
#include "core/error_catalogue.h"
#include "core/field_writers.h"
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
const double kK0 = Single(0.4f);

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// eps50 by strength band; it is printed only and plays no part in the curve.
double Default_Epsilon50(int iunits, double c, double eps50) {
  struct Band {
    float below;
    double eps50;
  };
  static constexpr std::array<Band, 4> kUS{{{3.47222f, 0.02}, {6.9444f, 0.01}, {13.8889f, 0.005}, {27.7778f, 0.005}}};
  static constexpr std::array<Band, 4> kSI{{{23.9401f, 0.02}, {47.8803f, 0.01}, {95.7605f, 0.005}, {191.521f, 0.005}}};
  if (iunits != i_USCS && iunits != i_SI) return eps50;
  for (const Band& band : iunits == i_USCS ? kUS : kSI) {
    if (c < Single(band.below)) return band.eps50;
  }
  return 0.004;
}

// The default k: a clay part by strength and loading plus a sand part by friction angle and
// by whether the soil lies above the water table. General units have no default.
double Default_Subgrade_Modulus(int iunits, bool cyclic, double c, double phi_degrees, double gamma) {
  if (iunits != i_USCS && iunits != i_SI) return 0.0;
  const bool us = iunits == i_USCS;
  static constexpr std::array<float, 3> kStrengthUS{6.94f, 13.88f, 27.78f};
  static constexpr std::array<float, 3> kStrengthSI{47.8927f, 95.7854f, 191.5708f};
  static constexpr std::array<float, 4> kClayStaticUS{250.0f, 500.0f, 1000.0f, 2000.0f};
  static constexpr std::array<float, 4> kClayCyclicUS{100.0f, 200.0f, 400.0f, 800.0f};
  static constexpr std::array<float, 4> kClayStaticSI{67861.8f, 135723.6f, 271447.2f, 542894.4f};
  static constexpr std::array<float, 4> kClayCyclicSI{27144.71f, 54289.4f, 108578.9f, 217157.7f};
  const auto& limits = us ? kStrengthUS : kStrengthSI;
  std::size_t band = 0;
  while (band < limits.size() && !(c < Single(limits[band]))) ++band;
  const auto& clay = us ? (cyclic ? kClayCyclicUS : kClayStaticUS) : (cyclic ? kClayCyclicSI : kClayStaticSI);

  static constexpr std::array<float, 3> kAboveUS{25.0f, 90.0f, 225.0f};
  static constexpr std::array<float, 3> kBelowUS{20.0f, 60.0f, 125.0f};
  static constexpr std::array<float, 3> kAboveSI{6786.18f, 24430.24f, 61075.6f};
  static constexpr std::array<float, 3> kBelowSI{5428.94f, 16286.83f, 33930.9f};
  const bool above_water = gamma > (us ? Single(0.045f) : Single(12.225f));
  const auto& sand = us ? (above_water ? kAboveUS : kBelowUS) : (above_water ? kAboveSI : kBelowSI);
  const std::size_t friction = phi_degrees <= 30.0 ? 0 : phi_degrees <= 36.0 ? 1 : 2;
  return Single(clay[band]) + Single(sand[friction]);
}

// What the curve of one node needs, none of it depending on the deflection.
struct Cemented_Silt_Curve {
  double kx = 0.0;  // initial modulus, also the limiting modulus at very small deflection
  double pu = 0.0, yu = 0.0;
  double pm = 0.0, ym = 0.0;  // the peak, which may lie above pu where A is below 1.5
  double m = 0.0, n = 0.0, Cbar = 0.0, yk = 0.0;
};

double Cemented_Silt_P(const Cemented_Silt_Curve& s, double y) {
  double p;
  if (y <= s.yk) {
    p = s.kx * y;
  } else if (y <= s.ym) {
    p = s.n == 0.0 ? 0.0 : s.Cbar * std::pow(y, 1.0 / s.n);
  } else if (y <= s.yu) {
    p = s.pm + s.m * (y - s.ym);
  } else {
    p = s.pu;
  }
  return std::min(p, s.kx * y);
}

// The values the printed block shows besides the curve.
struct Cemented_Silt_Print {
  double x = 0.0;
  double c = 0.0, phi = 0.0, gamma = 0.0, k = 0.0, eps50 = 0.0;
  double A = 0.0, B = 0.0;
  double Pu_c = 0.0, Pu_phi = 0.0;
};

void Write_Both(Engine_State& state, std::initializer_list<std::string_view> lines) {
  Write_Lines(state.files.runtime, lines);
  Write_Lines(state.files.report, lines);
}

void Stop_Cohesion_Not_Positive(Engine_State& state, int L, double z, double c) {
  const std::string where = "Layer = " + fmt::I0(L) + ", Depth = " + F_Or_ES(z, 13, 8) + ", c = " + fmt::ES(c, 10, 3);
  Write_Both(state, {Error_Head(kSiltCohesionNotPositive), "", "Problem: A negative or zero value of cohesion was input for ",
                     "a soil defined as a silt.", "", where, "", "Solution:  Please revise and correct the input data.  ",
                     "Both cohesion and friction angle should be non-zero for silt soils."});
  Stop_With_Error(state, kSiltCohesionNotPositive);
}

void Stop_Friction_Angle_Not_Positive(Engine_State& state) {
  Write_Both(state, {Error_Head(kSiltFrictionAngleNotPositive), "",
                     "Problem:  A negative or zero value was input for the friction angle for a silt.", "",
                     "Solution:  Please revise and correct the input data.  ",
                     "Both cohesion and friction angle must be non-zero for the cemented silt soil."});
  Stop_With_Error(state, kSiltFrictionAngleNotPositive);
}

void Stop_Slope_Over_Friction(Engine_State& state, int L) {
  const std::string layer = "greater than the friction angle for silt for layer " + fmt::I0(L) + ".";
  Write_Both(state, {Error_Head(kSiltSlopeOverFrictionRuntime), "", "A runtime error occurred due to the ground slope angle being", layer,
                     "", "Problem:  The angle of the ground slope can not be greater ",
                     "than the internal friction angle of silt.", "",
                     "Solution:  Set the value for slope angle to be less than ",
                     "the angle of friction or convert the layer into an equivalent", "strength clay layer.", ""});
  Stop_With_Error(state, kSiltSlopeOverFrictionRuntime);
}

void Stop_Cohesionless_Slope_Over_Friction(Engine_State& state, int L) {
  const std::string layer = "curve using the criteria for silt for layer " + fmt::I0(L) + ".";
  Write_Both(state, {Error_Head(kSiltSlopeOverFriction), "", "An error was detected in the input data when computing a p-y.",
                     layer, "", "Problem:  The angle of the ground slope can not be greater ",
                     "than the internal friction angle of cohesionless silt.", "",
                     "Solution:  Set the value for slope angle to be less than ", "the angle of friction.", ""});
  Stop_With_Error(state, kSiltSlopeOverFriction);
}

// k of the layer at depth z: linear between its top and bottom values (a bottom of 0 takes
// the top's in place), or the default where the top value is not positive.
double Subgrade_Modulus(Engine_State& state, int L, double z, double c, double phi_degrees, double gamma, bool cyclic) {
  auto& layers = state.soil_layers;
  const auto l = static_cast<std::size_t>(L);
  auto& top = layers.rd_KpyTop[l];
  auto& bottom = layers.rd_KpyBottom[l];
  if (!(top > 0.0)) return Default_Subgrade_Modulus(state.options.IUNITS, cyclic, c, phi_degrees, gamma);
  if (bottom == 0.0) bottom = top;
  const double thickness = layers.XLayerBottom[l] - layers.XLayerTop[l];
  if (top == bottom || thickness == 0.0) return top;
  return top + (bottom - top) * (z - layers.XLayerTop[l]) / thickness;
}

// Which way the pile moves against the slope. Deflection and slope count as positive above
// the tolerance: of one sign, the pile moves toward falling ground.
enum class Slope_Sense { Same, Opposite, Unsettled };

Slope_Sense Sense_Of(double deflection, double slope, double tolerance) {
  const bool same = (deflection > tolerance && slope > tolerance) || (deflection < tolerance && slope < tolerance);
  const bool opposite = (deflection > tolerance && slope < tolerance) || (deflection < tolerance && slope > tolerance);
  return same ? Slope_Sense::Same : opposite ? Slope_Sense::Opposite : Slope_Sense::Unsettled;
}

// Where the pieces meet: n and Cbar of the parabola through (ym, pm) with the slope m of the
// line to (yu, pu), and yk where the parabola meets the initial line k x y. At and above the
// ground surface the parabola of the node before stands.
void Set_Curve_Parameters(Cemented_Silt_Curve& s, const Cemented_Silt_Curve& previous, double x, double b) {
  if (!(x > 0.0)) {
    s.m = previous.m;
    s.n = previous.n;
    s.Cbar = previous.Cbar;
    s.yk = 2.0 * b;
    return;
  }
  s.m = (s.pu - s.pm) / (s.yu - s.ym);
  s.n = s.pm / (s.ym * s.m);
  s.Cbar = s.n == 0.0 ? 0.0 : s.pm / std::pow(s.ym, 1.0 / s.n);
  s.yk = s.kx == 0.0 ? 0.0 : std::pow(s.Cbar / s.kx, s.n / (s.n - 1.0));
}

// What the two slope factors make of the deflection at the node: the cohesionless part's
// compares it with 1e-14, the cohesive part's with 1e-20 (where the signs do not settle that
// one, the previous node's class decides, and the frame compares the classes of every node of
// the layer). On flat ground neither is read.
int Slope_Class(const Engine_State& state, double Y) {
  if (!Ground_Slopes(state)) return -1;
  return 8 * Deflection_Class(Y, kSignTolerance) + Deflection_Class(Y, kNoSlope);
}

// A node's values for the load case. Under cyclic loading the curve of the text may rise above
// the static curve of the same point: its peak pm is the static one while the cyclic A lowers
// pu, so the parabola below ym climbs more steeply. Cycles never strengthen a soil, so a cyclic
// node also holds the static curve and takes the smaller resistance at every deflection.
struct Cemented_Silt_Node {
  Cemented_Silt_Curve s;
  Cemented_Silt_Curve static_s;
  bool cyclic = false;
  int slope_class = 0;
};

double Cemented_Silt_Node_P(const Cemented_Silt_Node& node, double y) {
  const double p = Cemented_Silt_P(node.s, y);
  return node.cyclic ? std::min(p, Cemented_Silt_P(node.static_s, y)) : p;
}

// The iteration's step at one node.
void Evaluate_Cemented_Silt_Node(Engine_State& state, const PY_Point& pt, const Cemented_Silt_Node& node) {
  const double y = Relative_Deflection(state, pt);
  const double limit = node.cyclic ? std::min(node.s.kx, node.static_s.kx) : node.s.kx;
  Store_Secant_Modulus(state, pt, y, Cemented_Silt_Node_P(node, y), kSmallDeflection, limit);
  Apply_Soil_Movement_Load(state, pt);
}

void Print_Cemented_Silt_Block(Engine_State& state, const PY_Point& pt, const Cemented_Silt_Curve& s,
                               const Cemented_Silt_Print& v) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const std::string length = PY_Length_Unit(units);
  const std::string force_per_length = PY_Force_Per_Length_Unit(units);
  const std::string per_volume = PY_Unit_Weight_Unit(units);
  using F = PY_Value_Form;
  Write_PY_Title(report, {state.options.b_Cyclic ? "p-y Curve Computed Using the Cyclic Criteria for Cemented Silt"
                                                 : "p-y Curve Computed Using the Static Criteria for Cemented Silt"});
  Write_PY_Value_Line(report, "Soil Layer Number           = ", pt.L);
  Write_PY_Value_Line(report, "Depth below pile head       = ", pt.z, F::F12_3, length);
  Write_PY_Value_Line(report, "Depth below ground surface  = ", pt.xg, F::F12_3, length);
  Write_PY_Value_Line(report, "Equivalent Depth, x         = ", v.x, F::F12_3, length);
  Write_PY_Value_Line(report, "Pile Diameter, B            = ", state.py.rd_PointDiameter, F::F12_3, length);
  Write_PY_Value_Line(report, "Cohesion, c                 = ", v.c, F::F12_3, PY_Stress_Unit(units));
  Write_PY_Value_Line(report, "Angle of Friction, phi      = ", Degrees(v.phi), F::F12_3, "deg.");
  Write_PY_Value_Line(report, "Avg. Eff. Unit Weight       = ", v.gamma, F::F12_5, per_volume);
  Write_PY_Value_Line(report, "k (interp. from input)      = ", v.k, F::F12_3, per_volume);
  Write_PY_Value_Line(report, "Epsilon50 (interp.)         = ", v.eps50, F::F12_5);
  Write_PY_Value_Line(report, "x/B ratio                   = ", v.x / state.py.rd_PointDiameter, F::F12_3);
  Write_PY_Value_Line(report, "A parameter = fn(x/B)       = ", v.A, F::F12_5);
  Write_PY_Value_Line(report, "B parameter = fn(x/B)       = ", v.B, F::F12_5);
  Write_PY_Value_Line(report, "m                           = ", s.m, F::F12_5);
  Write_PY_Value_Line(report, "n                           = ", s.n, F::F12_5);
  Write_PY_Value_Line(report, "Cbar                        = ", s.Cbar, F::F12_5);
  Write_PY_Value_Line(report, "yk                          = ", s.yk, F::F12_5, length);
  Write_PY_Value_Line(report, "Pu                          = ", v.Pu_c, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "Pc                          = ", v.Pu_phi, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "ym = b/60                   = ", s.ym, F::F12_5, length);
  Write_PY_Value_Line(report, "pm                          = ", s.pm, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "yu = 3b/80                  = ", s.yu, F::F12_5, length);
  Write_PY_Value_Line(report, "Pu,c                        = ", v.Pu_c, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "Pu,phi                      = ", v.Pu_phi, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "p-multiplier                = ", pt.pm, F::F12_5);
  Write_PY_Value_Line(report, "y-multiplier                = ", pt.ym, F::F12_5);
  report.end_line();
  report.line("        y, " + length + "             p, " + force_per_length);
  report.line("----------------    -----------------");
  Write_PY_Curve_Depth_Record(state, pt);
}

// Dense up to the peak at ym, then yu and three widths beyond it.
std::array<double, 17> Printed_Deflections(const Cemented_Silt_Curve& s, double b) {
  std::array<double, 17> y{};
  for (int j = 2; j <= 13; ++j) y[static_cast<std::size_t>(j - 1)] = (j - 1) * s.ym / 12.0;
  y[13] = s.yu;
  for (int j = 15; j <= 17; ++j) y[static_cast<std::size_t>(j - 1)] = s.yu + (j - 14) * b;
  return y;
}

struct Cemented_Silt_Law {
  using Node = Cemented_Silt_Node;
  static constexpr PY_Law_Hooks kHooks{.still_current = true};
  Engine_State& state;
  int L;
  Cemented_Silt_Curve previous{};
  Cemented_Silt_Curve previous_static{};
  // The cohesive slope factor where the signs do not settle it: no correction.
  double previous_mc = 1.0;

  Layer_Resistance_Sum resistance{};

  bool Prepare(const PY_Point& pt, Node& node) {
    const auto& nodes = state.pile_nodes;
    const auto& layers = state.soil_layers;
    const auto& geometry = state.geometry;
    auto& py = state.py;
    const int iunits = state.options.IUNITS;
    const bool cyclic = state.options.b_Cyclic;
    const double J = state.soil_profile.rd_JParameter;
    const auto l = static_cast<std::size_t>(L);
    if (state.run.i_ErrorNumber > 0) return false;
    Start_Layer_Resistance(state, pt);
    py.rd_PointDepthBelowGround = pt.xg;
    const double b = py.rd_PointDiameter;
    Cemented_Silt_Print v;
    v.c = C(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    // A zero cohesion is accepted at the layer's top, where the strength may still be that of
    // a cohesionless layer above.
    if (v.c < 1.0E-10 && Depths_Of(state).below(pt.z, layers.XLayerTop[l])) {
      Stop_Cohesion_Not_Positive(state, L, pt.z, v.c);
      return false;
    }
    v.gamma = Compute_Avg_Eff_Unit_Weight(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    v.eps50 = Interpolate_Epsilon50_At_Depth(state, pt.z);
    if (v.eps50 <= 0.0) v.eps50 = Default_Epsilon50(iunits, v.c, v.eps50);
    const double phi_degrees = Interpolate_Friction_Angle_At_Depth(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    v.phi = phi_degrees * std::numbers::pi / 180.0;
    const double phi = v.phi;
    if (phi < 1.0E-10) {
      Stop_Friction_Angle_Not_Positive(state);
      return false;
    }
    v.k = Subgrade_Modulus(state, L, pt.z, v.c, phi_degrees, v.gamma, cyclic);

    const double alpha = phi / 2.0;
    const double beta = std::numbers::pi / 4.0 + alpha;
    const double S = geometry.rd_EffectiveSlope;
    const double theta = std::fabs(S);
    if (theta > phi) {
      Stop_Slope_Over_Friction(state, L);
      return false;
    }
    const double D = std::pow(std::cos(theta), 2) - std::pow(std::cos(phi), 2);
    if (D < 1.0E-10 && v.c <= 0.0) {
      Stop_Cohesionless_Slope_Over_Friction(state, L);
      return false;
    }
    const double Ka0 = std::pow(std::tan(std::numbers::pi / 4.0 - alpha), 2);
    double Ka = Ka0;
    if (theta > 1.0E-10) Ka = std::cos(theta) * (std::cos(theta) - std::sqrt(D)) / (std::cos(theta) + std::sqrt(D));
    py.rd_PointCohesion = v.c;
    py.rd_PointAvgUnitWeight = v.gamma;
    py.rd_PointPhi = phi;
    py.rd_PointAlpha = alpha;
    py.rd_PointBeta = beta;
    py.rd_PointK0 = kK0;
    py.rd_PointKa = Ka;
    py.rd_PointKp = std::pow(std::tan(std::numbers::pi / 4.0 + alpha), 2);
    if (Needs_Equivalent_Depth(state, pt)) Compute_Equivalent_Depth(state, L);
    Ka = py.rd_PointKa;
    v.x = Curve_Depth(state, pt);
    const double x = v.x;

    Cemented_Silt_Curve s;
    s.kx = v.k * x;
    // The cohesionless part: the wedge on this ground, the flow around the pile on flat ground
    // at the true depth.
    const double deflection = Deflection_For_Slope_Sign(state, pt);
    double f = 1.0;
    double Pst = Flat_Sand_Wedge(x, b, v.gamma, phi, Ka);
    if (theta > kNoSlope) {
      const double r0 = std::tan(theta) * std::tan(beta);
      const Slope_Sense sense = Sense_Of(deflection, S, kSignTolerance);
      f = sense == Slope_Sense::Same ? 1.0 + r0 : sense == Slope_Sense::Opposite ? 1.0 - r0 : 1.0;
      if (f > 1.0E-20) Pst = Sloping_Sand_Wedge(x, b, v.gamma, phi, Ka, r0, f);
    }
    py.rd_PointKa = Ka0;
    const double Psd = Sand_Flow_Resistance(pt.xg, b, v.gamma, phi);
    if (f <= 1.0E-10 && theta > 1.0E-10) Pst = Psd;
    v.Pu_phi = std::min(Pst, Psd);

    // The cohesive part, Matlock's with J. A zero cohesion leaves gamma x / c without a finite
    // value; the test on Np then gives 9 c b, which is 0.
    double Np = 3.0 + v.gamma * x / v.c + J * x / b;
    if (theta > kNoSlope) {
      const Slope_Sense sense = Sense_Of(deflection, S, kNoSlope);
      if (sense == Slope_Sense::Same) previous_mc = 1.0 / (1.0 + std::tan(theta));
      if (sense == Slope_Sense::Opposite) {
        previous_mc = Single(0.70710677f) * std::cos(theta) / std::cos(theta + std::numbers::pi / 4.0);
      }
      Np *= previous_mc;
    }
    v.Pu_c = Np < 9.0 ? Np * v.c * b : 9.0 * v.c * b;

    v.A = Interpolate_Ten_Point_Table(x, b, Sand_A_Table(cyclic), kSandDepthRatios);
    v.B = Interpolate_Ten_Point_Table(x, b, Sand_B_Table(cyclic), kSandDepthRatios);
    s.yu = 3.0 * b / 80.0;
    s.pu = v.A * v.Pu_phi + v.Pu_c;

    resistance.Add(state, pt, s.pu, [&](double dz) {
      const double x_there = x + dz;
      double Pst_there = Flat_Sand_Wedge(x_there, b, v.gamma, phi, Ka);
      if (theta > kNoSlope && f > 1.0E-20) {
        Pst_there = Sloping_Sand_Wedge(x_there, b, v.gamma, phi, Ka, std::tan(theta) * std::tan(beta), f);
      }
      const double Psd_there = Sand_Flow_Resistance(pt.xg + dz, b, v.gamma, phi);
      if (f <= 1.0E-10 && theta > 1.0E-10) Pst_there = Psd_there;
      double Np_there = 3.0 + v.gamma * x_there / v.c + J * x_there / b;
      if (theta > kNoSlope) Np_there *= previous_mc;
      const double Pu_c = Np_there < 9.0 ? Np_there * v.c * b : 9.0 * v.c * b;
      return Interpolate_Ten_Point_Table(x_there, b, Sand_A_Table(cyclic), kSandDepthRatios) *
                 std::min(Pst_there, Psd_there) +
             Pu_c;
    });
    Replace_Resistance_Above_Pile_Head(state, pt, 3.0 * v.c * b, s.pu);

    s.ym = b / 60.0;
    s.pm = 1.5 * (v.Pu_phi + v.Pu_c);
    Set_Curve_Parameters(s, previous, x, b);
    previous = s;

    Cemented_Silt_Node here{s, {}, cyclic, Slope_Class(state, nodes.rd_Deflection[pt.i])};
    if (cyclic) {
      // The static curve of the point: its own A and default k; pm and the resistances stand.
      Cemented_Silt_Curve& st = here.static_s;
      st.kx = Subgrade_Modulus(state, L, pt.z, v.c, phi_degrees, v.gamma, false) * x;
      st.yu = s.yu;
      st.pu = Interpolate_Ten_Point_Table(x, b, Sand_A_Table(false), kSandDepthRatios) * v.Pu_phi + v.Pu_c;
      st.ym = s.ym;
      st.pm = s.pm;
      Set_Curve_Parameters(st, previous_static, x, b);
      previous_static = st;
    }

    if (In_Print_Mode(state)) {
      Print_Cemented_Silt_Block(state, pt, s, v);
      Print_PY_Curve(state, pt, Printed_Deflections(s, b), [&here](double y) { return Cemented_Silt_Node_P(here, y); });
      return true;
    }
    node = here;
    return true;
  }
  bool Still_Current(const Node& node, int i) const {
    return node.slope_class == Slope_Class(state, state.pile_nodes.rd_Deflection[i]);
  }
  void Evaluate(const PY_Point& pt, const Node& node) { Evaluate_Cemented_Silt_Node(state, pt, node); }
};

}  // namespace

void Compute_PY_Cemented_Silt(Engine_State& state, int L) {
  Run_PY_Pass<Cemented_Silt_Law>(state, L);
}

}  // namespace vgo
