// User-input p-y curves: the curve at a point is interpolated by depth between the two curves
// the user gave for the layer, one at its top and one at its bottom, each read at the
// deflection of the point. The curves are in the model's units, not scaled by the pile width.
// The integrated resistance follows the last values of the two curves. Two steps: a node's
// pair of curves is prepared once per load case, and each iteration evaluates only p(y).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/depth_rounding.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "soil/criteria/criteria.h"
#include "soil/py_frame.h"

namespace vgo {

namespace {

constexpr double Single(float v) { return static_cast<double>(v); }

constexpr double kSmallDeflection = 1.0E-14;
constexpr double kSameDepth = 1.0E-6;

// One user curve: its depth and points 1..n (n clamped to the table).
struct User_Curve {
  double depth = 0.0;
  int n = 0;
  const User_PY_Curves::Curve_Rows* Y = nullptr;
  const User_PY_Curves::Curve_Rows* P = nullptr;
  double y(int k) const { return (*Y)[static_cast<std::size_t>(k)]; }
  double p(int k) const { return (*P)[static_cast<std::size_t>(k)]; }
  // The resistance beyond the last point; a curve with no point has none.
  double last_p() const { return n > 0 ? p(n) : 0.0; }
};

User_Curve Curve_Of(const Engine_State& state, int j) {
  const auto& curves = state.user_py_curves;
  User_Curve c;
  Checked_In_Range(j, 1, kMaxUserPYCurves, "user p-y curve of a layer");
  const auto at = static_cast<std::size_t>(j);
  c.depth = curves.rd_UserCurveP[at][0];
  c.n = Checked_Count(curves.i_UserCurvePoints[at], kMaxUserCurvePoints, "user p-y curve points");
  c.Y = &curves.rd_UserCurveY[at];
  c.P = &curves.rd_UserCurveP[at];
  return c;
}

// The resistance on one curve at deflection y: flat beyond the last point, straight from the
// origin to the first point below it, linear between points. Where two points share a
// deflection the later one holds at that deflection; a curve with no point resists nothing.
double Interpolate_User_py_Value(const User_Curve& c, double y) {
  const int n = c.n;
  if (n == 0) return 0.0;
  auto later_at_same_deflection = [&c, n](int k) {
    while (k < n && c.y(k + 1) == c.y(k)) ++k;
    return c.p(k);
  };
  if (y == c.y(1)) return later_at_same_deflection(1);
  if (y > c.y(n)) return c.p(n);
  if (y < c.y(1)) return c.y(1) != 0.0 ? c.p(1) * y / c.y(1) : c.p(1);
  int k = n;
  for (int m = 2; m <= n - 1; ++m) {
    if (c.y(m - 1) < y && y <= c.y(m)) {
      k = m;
      break;
    }
  }
  if (y == c.y(k) && k < n && c.y(k + 1) == c.y(k)) return later_at_same_deflection(k);
  const double dy = c.y(k) - c.y(k - 1);
  if (dy == 0.0) return c.p(k);
  return c.p(k - 1) + (y - c.y(k - 1)) * (c.p(k) - c.p(k - 1)) / dy;
}

// w1 + (x - x1) (w2 - w1) / (x2 - x1) with x inside x1..x2, otherwise 0. Where the two ends
// coincide the first value holds.
double Interpolate_Linear_In_Range(double x, double x1, double x2, double w1, double w2) {
  if (x < x1 || x > x2) return 0.0;
  if (x2 == x1) return w1;
  return w1 + (x - x1) * (w2 - w1) / (x2 - x1);
}

// Everything of a node that does not depend on its deflection.
struct User_PY_Node {
  User_Curve top;
  User_Curve bottom;
  double z = 0.0;
  double pu = 0.0;  // by depth between the curves' last values
};

double User_PY_P(const User_PY_Node& k, double y) {
  const double p1 = Interpolate_User_py_Value(k.top, y);
  const double p2 = Interpolate_User_py_Value(k.bottom, y);
  return Interpolate_Linear_In_Range(k.z, k.top.depth, k.bottom.depth, p1, p2);
}

// The curves' last values at the node's depth, by depth (extrapolated outside them).
double Ultimate_By_Depth(const User_PY_Node& k) {
  const double D1 = k.top.depth;
  const double D2 = k.bottom.depth;
  const double P1 = k.top.last_p();
  return std::fabs(D2 - D1) > kSameDepth ? P1 + (k.z - D1) * (k.bottom.last_p() - P1) / (D2 - D1) : P1;
}

User_PY_Node Prepare_User_PY_Node(const Engine_State& state, const PY_Point& pt) {
  User_PY_Node k;
  k.top = Curve_Of(state, 2 * pt.L - 1);
  k.bottom = Curve_Of(state, 2 * pt.L);
  const double D1 = k.top.depth;
  const double D2 = k.bottom.depth;
  // A node on a curve's depth (to within rounding) is at that depth: the layer's top node on a
  // boundary typed on a node may lie a rounding step above the top curve, where the plain
  // range test would give it no resistance at all.
  const Depth_Rounding along = Depths_Of(state);
  k.z = along.on(pt.z, D1) ? D1 : along.on(pt.z, D2) ? D2 : pt.z;
  k.pu = Ultimate_By_Depth(k);
  return k;
}

// The iteration's step at one node.
void Evaluate_User_PY_Node(Engine_State& state, const PY_Point& pt, const User_PY_Node& k) {
  auto& nodes = state.pile_nodes;
  const double y = Relative_Deflection(state, pt);
  // A node at rest keeps its modulus and its node load.
  if (y < kSmallDeflection) return;
  const double p = User_PY_P(k, y);
  nodes.rd_SoilModulus[pt.i] = pt.pm * p / (pt.ym * y);
  Apply_Soil_Movement_Load(state, pt);
}

void Print_User_PY_Block(Engine_State& state, const PY_Point& pt, double b) {
  auto& report = state.files.report;
  const auto& units = state.units;
  using F = PY_Value_Form;
  Write_PY_Title(report, {"p-y Curve Computed by Interpolation Between User-input Curves"});
  Write_PY_Value_Line(report, "Soil Layer Number           = ", pt.L);
  Write_PY_Value_Line(report, "Depth below pile head       = ", pt.s, F::F12_3, units.Unit_Length);
  Write_PY_Value_Line(report, "Depth below ground surface  = ", pt.xg, F::F12_3, units.Unit_Length);
  Write_PY_Value_Line(report, "Pile diameter               = ", b, F::F12_3, units.Unit_Length);
  Write_PY_Value_Line(report, "p-multiplier                = ", pt.pm, F::F12_3);
  Write_PY_Value_Line(report, "y-multiplier                = ", pt.ym, F::F12_3);
  report.end_line();
  std::string& line = report.open_line();
  line += "        y, ";
  line += units.Unit_Length.substr(0, 2);
  line += "        p, ";
  line += PY_Force_Per_Length_Unit(units);
  report.end_line();
  report.line("----------------    ----------------");
  Write_PY_Curve_Depth_Record(state, pt);
}

// Zero, a small fixed deflection, then multiples of the pile width out to half of it.
std::array<double, 17> Printed_Deflections(double b) {
  static const std::array<double, 12> kNear{
      Single(0.00625f), Single(0.0125f), Single(0.01875f), Single(0.025f),  Single(0.03125f), Single(0.0375f),
      Single(0.04375f), Single(0.05f),   Single(0.05625f), Single(0.0625f), Single(0.06875f), Single(0.075f)};
  std::array<double, 17> y{};
  y[1] = Single(0.001f);
  for (std::size_t k = 0; k < kNear.size(); ++k) y[k + 2] = b * kNear[k];
  y[14] = b * Single(0.2f);
  y[15] = b * Single(0.375f);
  y[16] = 0.5 * b;
  return y;
}

// Nothing of the curves depends on the deflection.
struct User_PY_Law {
  using Node = User_PY_Node;
  static constexpr PY_Law_Hooks kHooks{};
  Engine_State& state;
  int L;
  Layer_Resistance_Sum resistance{};

  bool Prepare(const PY_Point& pt, Node& k) {
    const double b = state.py.rd_PointDiameter;
    Start_Layer_Resistance(state, pt);
    k = Prepare_User_PY_Node(state, pt);
    // The resistance the layer carries below: the curves' last values, by depth.
    resistance.Add(state, pt, k.pu, [&](double dz) {
      User_PY_Node there = k;
      there.z = k.z + dz;
      return Ultimate_By_Depth(there);
    });
    if (In_Print_Mode(state)) {
      Print_User_PY_Block(state, pt, b);
      const std::array<double, 17> y = Printed_Deflections(b);
      for (int m = 1; m <= 17; ++m) {
        const double yk = y[static_cast<std::size_t>(m - 1)];
        const double p = User_PY_P(k, yk);
        Write_PY_Curve_Point(state, pt, m, pt.ym * yk, pt.pm * p, PY_Row_Form::Fixed);
      }
    }
    return true;
  }
  void Evaluate(const PY_Point& pt, const Node& k) { Evaluate_User_PY_Node(state, pt, k); }
};

}  // namespace

void Compute_PY_User_Input(Engine_State& state, int L) {
  Run_PY_Pass<User_PY_Law>(state, L);
}

}  // namespace vgo
