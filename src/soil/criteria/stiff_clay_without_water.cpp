// Reese's stiff clay without free water, static and cyclic: the quarter-power curve up to
// 16 y50, stretched by the number of cycles. Two criteria share it: one as published and one
// in which the user gives an initial subgrade modulus k whose straight line caps the curve.
// Two steps: a node's curve is prepared once per load case (again when the deflection changes
// its sign class on sloping ground), and each iteration evaluates only p(y).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "core/error_catalogue.h"
#include "core/messages.h"
#include "soil/criteria/criteria.h"
#include "soil/equivalent_depth.h"
#include "soil/py_frame.h"
#include "soil/soil_properties.h"
#include "soil/stiff_clay_coefficients.h"

namespace vgo {

namespace {

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// What tells the two criteria apart.
struct Variant {
  // True selects the criterion with a user subgrade modulus, whose straight line k x y caps the
  // curve and also sets the small-deflection modulus in Prepare.
  bool with_k;
  // Strength_Warning picks index 0 or 1 in US customary units and 2 or 3 in SI; the codes are
  // stored negated and passed as they are to Add_Warning.
  std::array<int, 4> warnings;  // c low and high in US customary units, then in SI
};

constexpr Variant kWithoutK{
    false, {-kWarningStiffClayLowUS, -kWarningStiffClayHighUS, -kWarningStiffClayLowSI, -kWarningStiffClayHighSI}};
constexpr Variant kWithK{
    true, {-kWarningStiffClayKLowUS, -kWarningStiffClayKHighUS, -kWarningStiffClayKLowSI, -kWarningStiffClayKHighSI}};

// eps50 by strength band at 1,000, 2,000 and 4,000 psf (rounded as published).
double Default_Epsilon50(int iunits, double c) {
  // The band limits are compared with c in the model's stress unit, so c = 10 in US customary
  // units falls in the second band and gives eps50 = 0.007.
  const std::array<double, 3> below = iunits == i_USCS ? std::array<double, 3>{6.94, 13.88, 27.78}
                                                       : std::array<double, 3>{47.8927, 95.7854, 191.5708};
  if (c < below[0]) return 0.011;
  if (c < below[1]) return 0.007;
  if (c < below[2]) return 0.005;
  return 0.004;
}

// Everything of a point's curve that does not depend on the deflection.
struct Stiff_Clay_Dry_Curve {
  bool cyclic = false;
  bool with_k = false;
  double x = 0.0;
  double k = 0.0, kx = 0.0;
  double pct = 0.0, pcd = 0.0, pu = 0.0;
  double y50 = 0.0, yu = 0.0, yl = 0.0;
  double stretch = 1.0;  // cyclic: 1 + 0.6 log10 N
};

// The curve is 0.5 pu (y/y50)^0.25, which reaches pu at y = 16 y50 since 16^0.25 = 2; the cyclic
// curve stretches y50, so with N = 100 (stretch 2.2) pu is reached at 35.2 y50.
double Stiff_Clay_Dry_P(const Stiff_Clay_Dry_Curve& s, double y) {
  double power_curve;
  if (s.cyclic) {
    power_curve = 0.5 * s.pu * std::pow(y / (s.stretch * s.y50), 0.25);
    // Written as a negated test so that a NaN from pow also returns pu.
    if (!(power_curve < s.pu)) return s.pu;
  } else {
    if (y > s.yu) return s.pu;
    power_curve = 0.5 * s.pu * std::pow(y / s.y50, 0.25);
  }
  // The power curve rises without bound in slope at the origin, so near zero the line kx y is the
  // smaller and sets the initial stiffness.
  return s.with_k ? std::min(power_curve, s.kx * y) : power_curve;
}

// A node's values for the load case.
struct Stiff_Clay_Dry_Node {
  Stiff_Clay_Dry_Curve s;
  // Store_Secant_Modulus receives these two values with the deflection and the curve's p.
  double threshold = 0.0;         // the small-deflection threshold of the secant modulus
  double limiting_modulus = 0.0;  // the modulus below it
  int warning = 0;                // the strength-range warning added at every pass, 0 for none
  int slope_class = 0;
};

// The iteration's step at one node.
void Evaluate_Stiff_Clay_Dry_Node(Engine_State& state, const PY_Point& pt, const Stiff_Clay_Dry_Node& node) {
  const double y = Relative_Deflection(state, pt);
  Store_Secant_Modulus(state, pt, y, Stiff_Clay_Dry_P(node.s, y), node.threshold, node.limiting_modulus);
  Apply_Soil_Movement_Load(state, pt);
}

// Writes the same message to the runtime and report channels before stopping; the variant with k
// splits the solution sentence over two lines.
void Stop_Zero_Cohesion(Engine_State& state, bool with_k) {
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {Error_Head(kStiffClayZeroCohesion), "", "An error was detected in the input data.",
                           "Problem:  Zero was input for cohesion of stiff clay without free water.", ""});
    if (with_k) {
      Write_Lines(*channel, {"Solution:  Please check the values of soil shear strength and revise ", "the input data.", ""});
    } else {
      Write_Lines(*channel, {"Solution:  Please check the values of soil shear strength and revise the input data.", ""});
    }
  }
  Stop_With_Error(state, kStiffClayZeroCohesion);
}

// The strength-range warning of strength c, 0 for none.
int Strength_Warning(int iunits, const Variant& v, double c) {
  // Only US customary and SI units are checked; any other unit code gives no warning.
  if (iunits == i_USCS) {
    if (c < 3.472222) return v.warnings[0];
    if (c > 55.55556) return v.warnings[1];
  } else if (iunits == i_SI) {
    if (c < 23.94) return v.warnings[2];
    if (c > 383.04) return v.warnings[3];
  }
  return 0;
}

// A label of the published criterion: at its own length, "= " in column 56.
std::string Wide_Label(std::string_view label) {
  // resize pads a shorter label with spaces or cuts a longer one to 55 characters, so "= " always
  // starts at column 56.
  std::string text(label);
  text.resize(55, ' ');
  return text + "= ";
}

void Print_Block_Without_K(Engine_State& state, const PY_Point& pt, const Stiff_Clay_Dry_Curve& s, double c,
                           double gamma, double eps50) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const auto& geometry = state.geometry;
  // The published block prints the length unit cut to two characters, and y50 below with three.
  const std::string length2 = units.Unit_Length.substr(0, 2);
  const std::string length3 = units.Unit_Length.substr(0, 3);
  const std::string force_per_length = PY_Force_Per_Length_Unit(units);
  using F = PY_Value_Form;
  auto line = [&](std::string_view label, double value, F form, std::string_view unit = {}) {
    Write_PY_Value_Line(report, Wide_Label(label), value, form, unit);
  };
  Write_PY_Title(report, {s.cyclic ? "p-y Curve Computed Using Cyclic Criteria for Stiff Clay without Free Water"
                                   : "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water"});
  Write_PY_Value_Line(report, Wide_Label("Soil Layer Number         "), pt.L);
  // This block prints pt.z as the depth below pile head.
  line("Depth below pile head     ", pt.z, F::F12_3, length2);
  line("Depth below ground surface", pt.xg, F::F12_3, length2);
  line("Ground Slope Angle        ", Degrees(geometry.rd_GroundSlope), F::F12_3, "degrees");
  line("Pile Batter Angle         ", Degrees(geometry.rd_BatterAngle), F::F12_3, "degrees");
  line("Effective Slope           ", Degrees(geometry.rd_EffectiveSlope), F::F12_3, "degrees");
  line("Equivalent Depth          ", s.x, F::F12_3, length2);
  line("Diameter                  ", state.py.rd_PointDiameter, F::F12_3, length2);
  line("Undrained cohesion, c     ", c, F::F12_5, PY_Stress_Unit(units));
  line("Average Eff. Unit Weight  ", gamma, F::F12_5, PY_Unit_Weight_Unit(units));
  line("Epsilon-50                ", eps50, F::F12_5);
  line("Pct                       ", s.pct, F::F12_3, force_per_length);
  line("Pcd                       ", s.pcd, F::F12_3, force_per_length);
  line("Pu                        ", s.pu, F::F12_3, force_per_length);
  line("y50                       ", s.y50, F::F12_3, length3);
  line("p-multiplier              ", pt.pm, F::F12_5);
  line("y-multiplier              ", pt.ym, F::F12_5);
  if (s.cyclic) line("Number of cycles of loading ", state.options.rd_NumberOfCycles, F::F12_0);
  // The published block leaves two empty lines before the column heads, while the block with k
  // leaves one only for cyclic curves.
  report.empty_lines(2);
  report.line("        y, " + length2 + "            p, " + force_per_length);
  report.line("----------------    -----------------");
}

void Print_Block_With_K(Engine_State& state, const PY_Point& pt, const Stiff_Clay_Dry_Curve& s, double c,
                        double gamma, double eps50) {
  auto& report = state.files.report;
  const auto& units = state.units;
  // Static curves trim the units; cyclic curves write them in fixed widths: force in 3
  // characters, length in 2, the exponent digit in 1 and the length of y50 in 3.
  const bool fixed = s.cyclic;
  // Each fixed unit is built from the cut force and length units plus the power sign and one
  // character of the square or cube name.
  const std::string length = fixed ? units.Unit_Length.substr(0, 2) : PY_Length_Unit(units);
  const std::string force_per_length =
      fixed ? units.Unit_Force.substr(0, 3) + units.Unit_Slash + length : PY_Force_Per_Length_Unit(units);
  const std::string stress = fixed ? force_per_length + units.Unit_Power + units.Unit_Square.substr(0, 1)
                                   : PY_Stress_Unit(units);
  const std::string per_volume = fixed ? force_per_length + units.Unit_Power + units.Unit_Cube.substr(0, 1)
                                       : PY_Unit_Weight_Unit(units);
  const std::string y50_length = fixed ? units.Unit_Length.substr(0, 3) : length;
  using F = PY_Value_Form;
  Write_PY_Title(report, {s.cyclic ? "p-y Curve Computed Using Cyclic Criteria for Stiff Clay without Free Water"
                                   : "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water",
                          "With Option of Defining Initial k"});
  Write_PY_Value_Line(report, "Soil Layer Number           = ", pt.L);
  Write_PY_Value_Line(report, "Depth below pile head       = ", pt.z, F::F12_3, length);
  Write_PY_Value_Line(report, "Depth below ground surface  = ", pt.xg, F::F12_3, length);
  Write_PY_Value_Line(report, "Equivalent Depth            = ", s.x, F::F12_3, length);
  Write_PY_Value_Line(report, "Diameter                    = ", state.py.rd_PointDiameter, F::F12_3, length);
  Write_PY_Value_Line(report, "Undrained cohesion, c       = ", c, F::F12_5, stress);
  Write_PY_Value_Line(report, "Average Eff. Unit Weight    = ", gamma, F::F12_5, per_volume);
  Write_PY_Value_Line(report, "k                           = ", s.k, F::F12_0, per_volume);
  Write_PY_Value_Line(report, "Epsilon-50                  = ", eps50, F::F12_5);
  Write_PY_Value_Line(report, "Pct                         = ", s.pct, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "Pcd                         = ", s.pcd, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "Pu                          = ", s.pu, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "y50                         = ", s.y50, F::F12_3, y50_length);
  Write_PY_Value_Line(report, "p-multiplier                = ", pt.pm, F::F12_5);
  Write_PY_Value_Line(report, "y-multiplier                = ", pt.ym, F::F12_5);
  if (s.cyclic) {
    Write_PY_Value_Line(report, "Number of Cycles of Loading = ", state.options.rd_NumberOfCycles, F::F12_0);
    report.end_line();
  }
  report.line("        y, " + length + "            p, " + force_per_length);
  report.line("----------------    -----------------");
}

// From the first signs of resistance to the end of the curve at 16 y50, then beyond it to
// the last deflection of the loading.
std::array<double, 17> Printed_Deflections(const Stiff_Clay_Dry_Curve& s) {
  // The fractions fill y[1] through y[14] as fractions of yu, so y[0] stays 0 and the first
  // printed point is the origin.
  static constexpr std::array<double, 14> kFractions{1.0E-5, 5.0E-5, 1.0E-4, 5.0E-4, 0.001, 0.005, 0.01,
                                                     0.025,  0.05,   0.075,  0.1,    0.25,  0.5,   1.0};
  std::array<double, 17> y{};
  for (std::size_t k = 0; k < kFractions.size(); ++k) y[k + 1] = s.yu * kFractions[k];
  // Static: yl = 20 y50, so with yu = 16 y50 the midpoint prints at 18 y50.
  y[15] = (s.yu + s.yl) / 2.0;
  y[16] = s.yl;
  return y;
}

struct Stiff_Clay_Dry_Law {
  using Node = Stiff_Clay_Dry_Node;
  // Both hooks are on: a node's warning is added again on each pass, and Still_Current decides
  // whether a prepared node can be reused.
  static constexpr PY_Law_Hooks kHooks{.repeat_warnings = true, .still_current = true};
  Engine_State& state;
  int L;
  const Variant& v;
  // The number of cycles after Compute_Stiff_Clay_Without_Water has raised it where needed; its
  // log10 sets the cyclic stretch and last printed deflection.
  double N = 0.0;

  bool Still_Current(const Node& node, int i) const {
    // A node must be prepared again if it was prepared under the other variant or if its
    // deflection now falls in another sloping-ground class.
    return node.s.with_k == v.with_k && node.slope_class == Sloping_Ground_Class(state, state.pile_nodes.rd_Deflection[i]);
  }
  Layer_Resistance_Sum resistance{};

  bool Prepare(const PY_Point& pt, Node& node) {
    const auto& nodes = state.pile_nodes;
    auto& py = state.py;
    auto& options = state.options;
    Start_Layer_Resistance(state, pt);
    const double b = py.rd_PointDiameter;
    const double c = C(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    // The layer's first point may sit on a boundary where c is still that of the layer above, so
    // only later points are stopped for zero strength.
    if (!pt.first && c < 1.0E-10) {
      Stop_Zero_Cohesion(state, v.with_k);
      return false;
    }
    // At an interface the node keeps whatever warning it already held, and that value is added
    // again below.
    if (!py.b_AtInterface) node.warning = Strength_Warning(options.IUNITS, v, c);
    if (node.warning != 0) Add_Warning(state.warnings, node.warning);
    // Set at the layer's first point before Compute_Average_Shear_Strength is called.
    if (pt.first) py.rd_PointAvgCohesion = c;
    const double cs = Compute_Average_Shear_Strength(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    const double gamma = Compute_Avg_Eff_Unit_Weight(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    const double eps50 = Stiff_Clay_Epsilon50(state, L, pt.z, c, &Default_Epsilon50);
    if (state.run.i_ErrorNumber > 0) return false;

    py.rd_PointCohesion = c;
    py.rd_PointAvgUnitWeight = gamma;
    if (Needs_Equivalent_Depth(state, pt)) Compute_Equivalent_Depth(state, L);
    Stiff_Clay_Dry_Curve s;
    s.cyclic = options.b_Cyclic;
    s.with_k = v.with_k;
    s.x = Curve_Depth(state, pt);
    if (v.with_k) {
      s.k = Stiff_Clay_Subgrade_Modulus(state, L, pt.z, c, Missing_K::Exactly_Zero);
      s.kx = s.k * s.x;
    }
    const double f = Stiff_Clay_Slope_Factor(Deflection_For_Slope_Sign(state, pt), state.geometry.rd_EffectiveSlope);
    // With f = 1 the wedge term starts at 3 b c at x = 0 and meets the flow-around limit 9 b c at
    // x = 6 b c / (gamma b + 0.5 c); below that depth pu = pcd.
    s.pct = ((gamma * b + 0.5 * c) * s.x + 3.0 * b * c) * f;
    s.pcd = 9.0 * b * c;
    s.pu = std::min(s.pct, s.pcd);

    // The same wedge and flow-around formula gives the layer's resistance at a depth dz past this
    // point's curve depth.
    resistance.Add(state, pt, s.pu, [&](double dz) {
      return std::min(((gamma * b + 0.5 * c) * (s.x + dz) + 3.0 * b * c) * f, s.pcd);
    });
    // Above the pile head the surface value is the wedge at x = 0, 3 cs b, using the mean strength
    // cs.
    Replace_Resistance_Above_Pile_Head(state, pt, 3.0 * cs * b, s.pu);

    // Example: eps50 = 0.005 and b = 24 give y50 = 0.3 and yu = 4.8.
    s.y50 = 2.5 * eps50 * b;
    s.yu = 16.0 * s.y50;
    // Example: N = 10 gives stretch 1.6; with one cycle the stretch is 1 and the cyclic curve
    // meets the static one.
    s.stretch = 1.0 + 0.6 * std::log10(N);
    // Since 16 + 9.6 log10 N = 16 stretch, the cyclic yl is 1.25 times the deflection where the
    // cyclic curve reaches pu, and the static 20 y50 is likewise 1.25 yu.
    s.yl = s.cyclic ? 18.75 * (16.0 + 9.6 * std::log10(N)) * s.y50 / 15.0 : 20.0 * s.y50;

    if (In_Print_Mode(state)) {
      if (v.with_k) {
        Print_Block_With_K(state, pt, s, c, gamma, eps50);
      } else {
        Print_Block_Without_K(state, pt, s, c, gamma, eps50);
      }
      // The depth record follows either block here, written once for both variants.
      Write_PY_Curve_Depth_Record(state, pt);
      Print_PY_Curve(state, pt, Printed_Deflections(s), [&s](double y) { return Stiff_Clay_Dry_P(s, y); });
      return true;
    }
    node.s = s;
    if (v.with_k) {
      node.threshold = 1.0E-14;
      // Below the threshold the modulus is the slope of the initial line kx.
      node.limiting_modulus = s.kx;
    } else {
      // Below 2e-5 b the secant of the static curve at that deflection.
      node.threshold = 2.0E-5 * b;
      // This is p(t)/t for the static curve at t = 2e-5 b: 0.5 pu (t/y50)^0.25 / t rearranges to
      // the expression here, and it is used for cyclic curves too.
      node.limiting_modulus = 0.5 * s.pu * std::pow(s.y50 / node.threshold, 0.75) / s.y50;
    }
    node.slope_class = Sloping_Ground_Class(state, nodes.rd_Deflection[pt.i]);
    return true;
  }
  void Repeat_Warnings(const Node& node) {
    if (node.warning != 0) Add_Warning(state.warnings, node.warning);
  }
  void Evaluate(const PY_Point& pt, const Node& node) { Evaluate_Stiff_Clay_Dry_Node(state, pt, node); }
};

void Compute_Stiff_Clay_Without_Water(Engine_State& state, int L, const Variant& v) {
  const auto& nodes = state.pile_nodes;
  auto& options = state.options;
  // A layer with no pile nodes has nothing to prepare or evaluate.
  if (nodes.IBOT < nodes.ITOP) return;
  // One cycle at least; the variant with k only replaces a number of cycles not given.
  if (v.with_k ? options.rd_NumberOfCycles == 0.0 : options.rd_NumberOfCycles < 1.0) options.rd_NumberOfCycles = 1.0;
  // The law copies the number of cycles only after it has been raised, so the stretch and yl use
  // the corrected value.
  Stiff_Clay_Dry_Law law{state, L, v, options.rd_NumberOfCycles};
  Run_PY_Pass(state, L, law);
}

}  // namespace

void Compute_PY_Stiff_Clay_Without_Free_Water(Engine_State& state, int L) {
  Compute_Stiff_Clay_Without_Water(state, L, kWithoutK);
}

void Compute_PY_Stiff_Clay_Without_Free_Water_K(Engine_State& state, int L) {
  Compute_Stiff_Clay_Without_Water(state, L, kWithK);
}

}  // namespace vgo
