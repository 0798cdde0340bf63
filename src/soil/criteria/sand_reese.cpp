// The sand criterion of Reese, Cox and Koop (1974), static and cyclic: wedge and flow-around
// resistances with the sloping-ground correction, the coefficients A and B by depth, and the
// curve of an initial straight line, a parabola, a straight line and a plateau. Two steps: a
// node's curve is prepared once per load case (again when the deflection changes its sign
// class on sloping ground), and each iteration evaluates only p(y).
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

constexpr double kSmallDeflection = 1.0E-14;
constexpr double kSignTolerance = 1.0E-14;
// Slopes within this of zero are flat ground for the wedge.
constexpr double kFlatGround = 1.0E-15;
const double kK0 = static_cast<double>(0.4f);

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

struct Sand_Curve {
  double x = 0.0;
  double kx = 0.0;  // initial modulus k x
  double Pst = 0.0, Psd = 0.0, Ps = 0.0;
  double A = 0.0, B = 0.0;
  double pu = 0.0, yu = 0.0;
  double pm = 0.0, ym = 0.0;
  double m = 0.0, n = 0.0, C = 0.0, yk = 0.0, pk = 0.0;
};

struct Sand_P {
  double p;
  bool initial_line;  // on the initial straight line
  bool limited;       // cut down to k x y
};

Sand_P Sand_P_Of(const Sand_Curve& s, double y) {
  Sand_P r{0.0, false, false};
  double p;
  if (y <= s.yk && y < s.ym) {
    p = s.kx * y;
    r.initial_line = true;
  } else if (y <= s.ym) {
    p = s.n == 0.0 ? 0.0 : s.C * std::pow(y, 1.0 / s.n);
  } else if (y <= s.yu) {
    p = s.pm + s.m * (y - s.ym);
  } else {
    p = s.pu;
  }
  r.limited = s.kx * y < p;
  r.p = std::min(p, s.kx * y);
  return r;
}

// The block's own lines name no place: the line after them names the layer and the depth
// whose interpolated friction angle is 0, so that the strength row to correct can be found.
void Stop_Zero_Friction_Angle(Engine_State& state, int L, double z) {
  std::string place = "          The friction angle is 0 in soil layer " + fmt::I0(L) + " at a depth of ";
  fmt::put_ES(place, z, 12, 4);
  place += " " + PY_Length_Unit(state.units) + " below the pile head.";
  Write_Lines(state.files.runtime, {Error_Head(kReeseSandZeroFrictionAngle), "",
                                    "An error was detected in the input data for friction angle.",
                                    "Problem:  Zero was input for the friction angle for a sand when computing ",
                                    "          a p-y curve using the Reese et al. criteria.", place, "",
                                    "Solution: Check values of soil strength values and revise the input data.", ""});
  Stop_With_Error(state, kReeseSandZeroFrictionAngle);
}

void Stop_Slope_Over_Friction(Engine_State& state, int L) {
  const std::string layer = "the Reese sand criteria for layer " + fmt::I0(L) + ".";
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {Error_Head(kReeseSandSlopeOverFriction), "",
                           "An error was found in the input data when computing a p-y curve using ", layer, "",
                           "Problem:  The angle of the ground slope can not be greater than the ",
                           "internal friction angle of the sand.", "",
                           "Solution:  Set the value for slope angle to be less than the angle of friction."});
  }
  Stop_With_Error(state, kReeseSandSlopeOverFriction);
}

void Warn_Friction_Angle(Engine_State& state) {
  Write_Lines(state.files.runtime, {"", "**** Warning ****", "",
                                    "An unreasonable value for friction angle was input for a Reese sand layer. ",
                                    "The input value is either smaller than 20 degrees or higher than 48 degrees.",
                                    "The input data should be checked for correctness.", "",
                                    "The input value for friction angle was used in computations.", ""});
  Add_Warning(state.warnings, -kWarningSandFriction);
}

// Subgrade modulus of the layer at depth z: linear between its top and bottom values, or the
// internal default when the top value is not positive (the layer then holds 0 for both).
double Subgrade_Modulus(Engine_State& state, int L, double z, double phi, double gamma, bool& by_default) {
  auto& layers = state.soil_layers;
  auto& top = layers.rd_KpyTop[static_cast<std::size_t>(L)];
  auto& bottom = layers.rd_KpyBottom[static_cast<std::size_t>(L)];
  by_default = top <= 0.0;
  if (by_default) {
    top = 0.0;
    bottom = 0.0;
    return Default_K_API_Sand(state, phi, gamma, state.options.IUNITS);
  }
  const double thickness = layers.XLayerBottom[static_cast<std::size_t>(L)] - layers.XLayerTop[static_cast<std::size_t>(L)];
  if (top == bottom || thickness == 0.0) return top;
  return top + (bottom - top) * (z - layers.XLayerTop[static_cast<std::size_t>(L)]) / thickness;
}

// What the curve takes of the friction angle alone: the same at every node of a layer of one
// friction angle, so it is computed again only where phi changes.
struct Friction_Terms {
  double phi = 0.0;
  bool computed = false;
  double alpha = 0.0, beta = 0.0;
  double Ka0 = 0.0;              // tan**2(45 degrees - phi/2)
  double cos_phi_squared = 0.0;
  double Kp = 0.0;               // tan**2(beta)
  double tb = 0.0, tp = 0.0, ta = 0.0, tbp = 0.0;  // tan of beta, phi, alpha, beta - phi
  double sin_beta = 0.0, cos_alpha = 0.0;
  double tb4 = 0.0, tb8 = 0.0;  // tan(beta)**4, **8
};

void Update_Friction_Terms(Friction_Terms& t, double phi) {
  if (t.computed && t.phi == phi) return;
  t.phi = phi;
  t.computed = true;
  t.alpha = phi / 2.0;
  t.beta = std::numbers::pi / 4.0 + t.alpha;
  t.Ka0 = std::pow(std::tan(std::numbers::pi / 4.0 - t.alpha), 2);
  t.cos_phi_squared = std::pow(std::cos(phi), 2);
  t.tb = std::tan(t.beta);
  t.tp = std::tan(phi);
  t.ta = std::tan(t.alpha);
  t.tbp = std::tan(t.beta - phi);
  t.Kp = std::pow(t.tb, 2);
  t.sin_beta = std::sin(t.beta);
  t.cos_alpha = std::cos(t.alpha);
  t.tb4 = std::pow(t.tb, 4);
  t.tb8 = std::pow(t.tb, 8);
}

// The wedge resistance, corrected for sloping ground: the slope factor f shrinks the wedge when
// the pile moves toward falling ground (deflection and slope of one sign) and grows it when
// the pile pushes into rising ground.
double Wedge_Resistance(const Engine_State& state, const PY_Point& pt, const Friction_Terms& t, double x,
                        double gamma, double Ka, double& f) {
  const double b = state.py.rd_PointDiameter;
  const double S = state.geometry.rd_EffectiveSlope;
  const double theta = std::fabs(S);
  const double tb = t.tb, tp = t.tp, ta = t.ta, tbp = t.tbp;
  const double shallow_side = kK0 * x * tp * t.sin_beta / (tbp * t.cos_alpha);
  const double shallow_base = kK0 * x * tb * (tp * t.sin_beta - ta);
  f = 1.0;
  if (theta <= kFlatGround) return gamma * x * (shallow_side + tb * (b + x * tb * ta) / tbp + shallow_base - Ka * b);
  const double r0 = std::tan(theta) * tb;
  const double Y = Deflection_For_Slope_Sign(state, pt);
  const bool same_sign = (Y > kSignTolerance && S > kSignTolerance) || (Y < kSignTolerance && S < kSignTolerance);
  f = same_sign ? 1.0 + r0 : 1.0 - r0;
  if (!(f > 1.0E-20)) return gamma * x * (shallow_side + tb * (b + x * tb * ta) / tbp + shallow_base - Ka * b);
  const double r = r0 / f;
  const double g = 1.0 + (4.0 * r - 3.0) * r * r;
  return gamma * x * (g * shallow_side + tb * (b + x * ta * tb / f) / (f * tbp) + g * shallow_base - Ka * b);
}

// The wedge's slope correction compares the deflection with the sign tolerance.
int Slope_Class(const Engine_State& state, double Y) {
  return Sloping_Ground_Class(state, Y, kSignTolerance, kFlatGround);
}

// A node's values for the load case.
struct Sand_Node {
  Sand_Curve s;
  bool friction_warning = false;  // written and added at every pass
  int slope_class = 0;
};

// The iteration's step at one node: false when the run stops.
bool Evaluate_Sand_Node(Engine_State& state, const PY_Point& pt, const Sand_Curve& s) {
  const double y = Relative_Deflection(state, pt);
  Store_Secant_Modulus(state, pt, y, Sand_P_Of(s, y).p, kSmallDeflection, s.kx);
  if (y >= kSmallDeflection && std::isnan(state.pile_nodes.rd_SoilModulus[pt.i])) {
    Stop_For_Modulus_Not_A_Number(state, pt, kModulusNotANumberEnd, "The value of soil modulus computed in Reese Sand is not-a-number for node ");
    return false;
  }
  if (Stop_If_Modulus_Not_A_Number(state, pt, kReeseSandModulusNotANumber)) return false;
  Apply_Soil_Movement_Load(state, pt);
  return true;
}

// Where the curve pieces meet: n and C of the parabola through (ym, pm) with the slope m of
// the straight line, and yk where the parabola meets the initial line k x y.
void Set_Curve_Parameters(Sand_Curve& s, const Sand_Curve& previous, double b) {
  if (s.x < 0.0) {
    s.m = previous.m;
    s.n = previous.n;
    s.C = previous.C;
    s.pk = previous.pk;
    s.yk = 2.0 * b;
    return;
  }
  s.m = (s.pu - s.pm) / (s.yu - s.ym);
  // At the ground surface, and wherever no overburden bears on the point (a frozen-soil or
  // massive-rock layer above, which gives no unit weight), the curve resists nothing.
  if (s.x == 0.0 || s.pm == 0.0) {
    s.n = s.C = s.yk = s.pk = 0.0;
    return;
  }
  s.n = s.pm / (s.m * s.ym);
  s.C = s.pm / std::pow(s.ym, 1.0 / s.n);
  // With n = 1 the parabola is a straight line through the origin and meets k x y nowhere
  // else; the curve then starts its parabola at ym.
  s.yk = s.n == 1.0 ? s.ym : std::pow(s.C / s.kx, s.n / (s.n - 1.0));
  s.pk = s.C * std::pow(s.yk, 1.0 / s.n);
}

std::string Sand_Label(std::string_view label) {
  std::string text(label);
  text.resize(55, ' ');
  return text + "= ";
}

void Print_Sand_Block(Engine_State& state, const PY_Point& pt, const Sand_Curve& s, double k, double gamma,
                      double Ka0) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const auto& geometry = state.geometry;
  const auto& py = state.py;
  const bool cyclic = state.options.b_Cyclic;
  const std::string length = PY_Length_Unit(units);
  const std::string force_per_length = PY_Force_Per_Length_Unit(units);
  const std::string per_volume = PY_Unit_Weight_Unit(units);
  using F = PY_Value_Form;
  auto line = [&](std::string_view label, double value, F form, std::string_view unit = {}) {
    Write_PY_Value_Line(report, Sand_Label(label), value, form, unit);
  };
  Write_PY_Title(report, {cyclic ? "p-y Curve in Sand Computed Using Reese Criteria for Cyclic Loading Conditions"
                                 : "p-y Curve in Sand Computed Using Reese Criteria for Static Loading Conditions"});
  Write_PY_Value_Line(report, Sand_Label("Soil Layer Number"), pt.L);
  line("Depth below pile head", pt.z, F::F12_3, length);
  line("Depth below ground surface", pt.xg, F::F12_3, length);
  line("Ground Slope Angle", Degrees(geometry.rd_GroundSlope), F::F12_3, "degrees");
  line("Pile Batter", Degrees(geometry.rd_BatterAngle), F::F12_3, "degrees");
  line("Effective Slope", Degrees(geometry.rd_EffectiveSlope), F::F12_3, "degrees");
  line("Equivalent Depth (see note)", s.x, F::F12_3, length);
  line("Pile Diameter b", py.rd_PointDiameter, F::F12_3, length);
  line("Angle of Friction", Degrees(py.rd_PointPhi), F::F12_3, "deg.");
  line("Avg. Eff. Unit Weight", gamma, F::F12_5, per_volume);
  line("kpy", k, F::F12_3, per_volume);
  line("K active", Ka0, F::F12_3);
  line("K passive", py.rd_PointKp, F::F12_3);
  line("K0", kK0, F::F12_3);
  line("Pst", s.Pst, F::F12_3, force_per_length);
  line("Psd", s.Psd, F::F12_3, force_per_length);
  line(s.Psd <= s.Pst ? "Ps = Psd (deep controls)" : "Ps = Pst (shallow controls)", s.Ps, F::F12_3,
       force_per_length);
  line(cyclic ? "A (cyclic)" : "A (static)", s.A, F::F12_4);
  line(cyclic ? "B (cyclic)" : "B (static)", s.B, F::F12_4);
  line("C = pm/(ym^(1/n))", s.C, F::F12_4);
  line("n = pm/(m ym)", s.n, F::F12_4);
  line("m = (pu-pm)/(yu-ym)", s.m, F::F12_4);
  line("yk = [c/(kx)]^(n/(n-1))", s.yk, F::F12_4, length);
  line("pk", s.pk, F::F12_3, force_per_length);
  line("ym = b/60", s.ym, F::F12_4, length);
  line("pm = B ps", s.pm, F::F12_3, force_per_length);
  line("yu = 3b/80", s.yu, F::F12_4, length);
  line("pu = A Ps", s.pu, F::F12_3, force_per_length);
  line("Es,lim", s.kx, F::F12_3, force_per_length + units.Unit_Slash + length);
  line("p-multiplier", pt.pm, F::F12_5);
  line("y-multiplier", pt.ym, F::F12_5);
  report.end_line();
  Write_PY_Depth_Note(state, pt.L);
  report.end_line();
  std::string header = "         y, " + length;
  fmt::put_T(header, 26);
  header += "p, " + force_per_length;
  report.line(header);
  report.line("----------------    -----------------");
  Write_PY_Curve_Depth_Record(state, pt);
}

// Deflections of the printed points, placed by where the initial line meets the curve: on the
// parabola (yk below ym), on the straight line (yk between ym and yu) or beyond it.
std::array<double, 17> Printed_Deflections(const Sand_Curve& s, double b) {
  std::array<double, 17> y{};
  auto at = [&y](int j) -> double& { return y[static_cast<std::size_t>(j - 1)]; };
  if (s.yk <= s.ym) {
    at(2) = s.yk;
    for (int j = 3; j <= 12; ++j) at(j) = s.yk + (j - 2) * (s.ym - s.yk) / 11.0;
    at(13) = s.ym;
    at(14) = 13.0 * b / 480.0;
    at(15) = s.yu;
    for (int j = 16; j <= 17; ++j) at(j) = s.yu + (j - 15) * b / 2.0;
  } else if (s.yk <= s.yu) {
    const double yi = (s.pu - s.m * s.yu) / (s.kx - s.m);
    for (int j = 2; j <= 14; ++j) at(j) = yi + (j - 2) * (s.yu - yi) / 11.0;
    at(15) = s.yu;
    for (int j = 16; j <= 17; ++j) at(j) = s.yu + (j - 15) * b / 2.0;
  } else {
    const double y1 = s.pu / s.kx;
    at(2) = y1 / 14.0;
    for (int j = 3; j <= 14; ++j) at(j) = (j - 1) * y1 / 14.0;
    at(15) = y1;
    for (int j = 16; j <= 17; ++j) at(j) = y1 + (j - 15) * b / 2.0;
  }
  return y;
}

void Print_Sand_Curve(Engine_State& state, const PY_Point& pt, const Sand_Curve& s, bool default_k) {
  auto& report = state.files.report;
  const double b = state.py.rd_PointDiameter;
  const std::array<double, 17> y = Printed_Deflections(s, b);
  bool footnote = false;
  for (int j = 1; j <= 17; ++j) {
    double yj = y[static_cast<std::size_t>(j - 1)];
    const Sand_P r = Sand_P_Of(s, yj);
    double p = r.p;
    std::string_view mark;
    if (j >= 16 && r.limited) {
      // Far points cut to k x y would fall off the plateau: print the plateau from y1 on.
      yj = s.pu / s.kx + (j - 16) * b;
      p = s.pu;
      footnote = true;
    } else if (j >= 2 && (r.limited || r.initial_line)) {
      mark = "   *";
      footnote = true;
    }
    Write_PY_Curve_Point(state, pt, j, pt.ym * yj, pt.pm * p, PY_Row_Form::Field_Writers, mark);
  }
  if (footnote) Write_Lines(report, {"", "* p value(s) computed using p = k * Eff x * y "});
  if (default_k) {
    Write_Lines(report, {"", "The above p-y curve was computed using internal default values of k.", ""});
  } else {
    report.empty_lines(2);
  }
}

struct Sand_Law {
  using Node = Sand_Node;
  static constexpr PY_Law_Hooks kHooks{.repeat_warnings = true, .still_current = true, .nodes_can_change = true, .begin_preparing_pass = true};
  Engine_State& state;
  int L;
  // The slope is the pile's and the friction angle usually the layer's: neither changes
  // from node to node as often as the nodes do.
  double theta = 0.0;
  double cos_theta = 0.0;
  double cos_theta_squared = 0.0;
  Friction_Terms friction{};
  Sand_Curve previous{};

  Layer_Resistance_Sum resistance{};

  bool Prepare(const PY_Point& pt, Node& node) {
    const auto& nodes = state.pile_nodes;
    auto& py = state.py;
    const bool cyclic = state.options.b_Cyclic;
    Start_Layer_Resistance(state, pt);
    const double b = py.rd_PointDiameter;
    const double gamma = Compute_Avg_Eff_Unit_Weight(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    const double phi_degrees = Interpolate_Friction_Angle_At_Depth(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    const double phi = phi_degrees * std::numbers::pi / 180.0;
    py.rd_PointAvgUnitWeight = gamma;
    bool default_k = false;
    const double k = Subgrade_Modulus(state, L, pt.z, phi, gamma, default_k);
    if (phi < 1.0E-10) {
      Stop_Zero_Friction_Angle(state, L, pt.z);
      return false;
    }
    node.friction_warning = phi_degrees < 20.0 || phi_degrees > 48.0;
    if (node.friction_warning) Warn_Friction_Angle(state);

    Update_Friction_Terms(friction, phi);
    const double Ka0 = friction.Ka0;
    double Ka = Ka0;
    const double D = cos_theta_squared - friction.cos_phi_squared;
    // A slope at or beyond phi gives no real Ka, in any layer.
    if (D < 1.0E-10) {
      Stop_Slope_Over_Friction(state, L);
      return false;
    }
    if (theta > 1.0E-10) Ka = cos_theta * (cos_theta - std::sqrt(D)) / (cos_theta + std::sqrt(D));
    py.rd_PointPhi = phi;
    py.rd_PointAlpha = friction.alpha;
    py.rd_PointBeta = friction.beta;
    py.rd_PointK0 = kK0;
    py.rd_PointKa = Ka;
    py.rd_PointKp = friction.Kp;
    py.rd_PointDepthBelowGround = pt.xg;
    if (Needs_Equivalent_Depth(state, pt)) Compute_Equivalent_Depth(state, L);

    Sand_Curve s;
    s.x = Curve_Depth(state, pt);
    s.kx = k * s.x;
    double f = 1.0;
    s.Pst = Wedge_Resistance(state, pt, friction, s.x, gamma, Ka, f);
    // Flow around the pile at the true depth below the ground, on flat ground.
    py.rd_PointKa = Ka0;
    s.Psd = b * gamma * pt.xg * (kK0 * friction.tp * friction.tb4 + Ka0 * (friction.tb8 - 1.0));
    if (f <= 1.0E-10 && theta > 1.0E-10) s.Pst = s.Psd;
    s.Ps = std::min(s.Pst, s.Psd);
    s.A = Interpolate_Ten_Point_Table(s.x, b, Sand_A_Table(cyclic), kSandDepthRatios);
    s.B = Interpolate_Ten_Point_Table(s.x, b, Sand_B_Table(cyclic), kSandDepthRatios);
    s.yu = 3.0 * b / 80.0;
    s.pu = s.A * s.Ps;
    s.ym = b / 60.0;
    s.pm = s.B * s.Ps;

    resistance.Add(state, pt, s.pu, [&](double dz) {
      const double x = s.x + dz;
      double f_there = 1.0;
      double Pst = Wedge_Resistance(state, pt, friction, x, gamma, Ka, f_there);
      const double Psd = b * gamma * (pt.xg + dz) * (kK0 * friction.tp * friction.tb4 + Ka0 * (friction.tb8 - 1.0));
      if (f_there <= 1.0E-10 && theta > 1.0E-10) Pst = Psd;
      return Interpolate_Ten_Point_Table(x, b, Sand_A_Table(cyclic), kSandDepthRatios) * std::min(Pst, Psd);
    });
    Replace_Resistance_Above_Pile_Head(state, pt, 0.0, s.pu);
    Set_Curve_Parameters(s, previous, b);
    previous = s;

    if (In_Print_Mode(state)) {
      Print_Sand_Block(state, pt, s, k, gamma, Ka0);
      Print_Sand_Curve(state, pt, s, default_k);
      return true;
    }
    node.s = s;
    node.slope_class = Slope_Class(state, nodes.rd_Deflection[pt.i]);
    return true;
  }
  // On flat ground no node needs to be looked at.
  bool Nodes_Can_Change() const { return Ground_Slopes(state, kFlatGround); }
  bool Still_Current(const Node& node, int i) const {
    return node.slope_class == Slope_Class(state, state.pile_nodes.rd_Deflection[i]);
  }
  void Begin_Preparing_Pass() {
    theta = std::fabs(state.geometry.rd_EffectiveSlope);
    cos_theta = std::cos(theta);
    cos_theta_squared = std::pow(cos_theta, 2);
  }
  void Repeat_Warnings(const Node& node) {
    if (node.friction_warning) Warn_Friction_Angle(state);
  }
  bool Evaluate(const PY_Point& pt, const Node& node) { return Evaluate_Sand_Node(state, pt, node.s); }
};

}  // namespace

void Compute_PY_Sand_Reese(Engine_State& state, int L) {
  Run_PY_Pass<Sand_Law>(state, L);
}

}  // namespace vgo
