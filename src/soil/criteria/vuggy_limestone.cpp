// The vuggy limestone (strong rock) criterion: a stiff bilinear curve governed by the shear
// strength su = qu / 2, rising to b su at 0.0024 b and then dropping to a small residual. It
// also runs once before the first solution of every case, at zero deflection, so that the
// first solution already sees the rock's initial modulus. Two steps: a node's curve is prepared
// once per load case, and each iteration evaluates only p(y).
#include <array>
#include <cmath>
#include <string>

#include "core/depth_rounding.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "soil/criteria/criteria.h"
#include "soil/py_frame.h"
#include "soil/soil_properties.h"

namespace vgo {

namespace {

constexpr double Single(float v) { return static_cast<double>(v); }

const double kFirstBreak = Single(0.0004f);   // y1 / b
const double kFirstResistance = Single(0.8f);  // p1 / (b su)
constexpr double kInitialModulus = 2000.0;     // Ei / su
constexpr double kSecondSlope = 100.0;         // slope of the second line / su
constexpr double kSmallDeflection = 1.0E-14;
// Compressive strengths outside 1,000..2,500 psi (6,895..17,237.5 kPa).
constexpr double kWeakQuUS = 1000.0, kStrongQuUS = 2500.0;
constexpr double kWeakQuSI = 6895.0, kStrongQuSI = 17237.5;

// What a node's curve needs besides the deflection.
struct Vuggy_Curve {
  double su = 0.0;
  double Ei = 0.0;
  double y1 = 0.0;
  double p1 = 0.0;
  double y2 = 0.0;
  double residual = 0.0;  // beyond y2
};

Vuggy_Curve Make_Vuggy_Curve(double b, double su, double gamma, double xg) {
  Vuggy_Curve k;
  k.su = su;
  k.Ei = kInitialModulus * su;
  k.y1 = kFirstBreak * b;
  k.p1 = kFirstResistance * b * su;
  // The second line rises from p1 to b su. Without strength the curve is flat at 0, and the
  // break stays where it would be, at 0.0024 b.
  k.y2 = su != 0.0 ? k.y1 + (b * su - k.p1) / (kSecondSlope * su) : k.y1 + b * (1.0 - kFirstResistance) / kSecondSlope;
  k.residual = 0.5 * gamma * b * xg;
  return k;
}

double Vuggy_P(const Vuggy_Curve& k, double y) {
  if (y < k.y1) return k.Ei * y;
  if (y <= k.y2) return k.p1 + kSecondSlope * k.su * (y - k.y1);
  return k.residual;
}

// A node's values for the load case.
struct Vuggy_Node {
  Vuggy_Curve k;
  bool strength_warning = false;  // added at every pass
};

// The iteration's step at one node: the rock pushes by the deflection relative to its own
// movement, as every soil does.
void Evaluate_Vuggy_Node(Engine_State& state, const PY_Point& pt, const Vuggy_Curve& k) {
  const double y = Relative_Deflection(state, pt);
  state.pile_nodes.rd_SoilModulus[pt.i] = y < kSmallDeflection ? k.Ei / pt.ym : pt.pm * Vuggy_P(k, y) / y / pt.ym;
  Apply_Soil_Movement_Load(state, pt);
}

void Print_Vuggy_Block(Engine_State& state, const PY_Point& pt, double qu) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const std::string length = PY_Length_Unit(units);
  using F = PY_Value_Form;
  Write_PY_Title(report, {"p-y Curve for Vuggy Limestone (Strong Rock) Criteria"});
  Write_PY_Value_Line(report, "Soil Layer Number             = ", pt.L);
  Write_PY_Value_Line(report, "Depth below pile head         = ", pt.z, F::F12_3, length);
  Write_PY_Value_Line(report, "Depth below Ground Surface    = ", pt.xg, F::F12_3, length);
  Write_PY_Value_Line(report, "Shaft Diameter                = ", state.py.rd_PointDiameter, F::F12_3, length);
  Write_PY_Value_Line(report, "Uniaxial Compressive Strength = ", qu, F::F12_3, PY_Stress_Unit(units));
  Write_PY_Value_Line(report, "p-multiplier                  = ", pt.pm, F::F12_5);
  Write_PY_Value_Line(report, "y-multiplier                  = ", pt.ym, F::F12_5);
  std::string header = "        y, " + length;
  fmt::put_T(header, 22);
  header += "p, " + PY_Force_Per_Length_Unit(units);
  report.line(header);
  report.line("---------------   ---------------");
  Write_PY_Curve_Depth_Record(state, pt);
}

// 0, y1, fourteen steps along the second line and y2; the drop beyond y2 is not shown.
std::array<double, 17> Printed_Deflections(const Vuggy_Curve& k) {
  const double step = (k.y2 - k.y1) / 15.0;
  std::array<double, 17> y{};
  y[1] = k.y1;
  for (int j = 3; j <= 16; ++j) y[static_cast<std::size_t>(j - 1)] = k.y1 + (j - 2) * step;
  y[16] = k.y2;
  return y;
}

struct Vuggy_Law {
  using Node = Vuggy_Node;
  static constexpr PY_Law_Hooks kHooks{.repeat_warnings = true};
  Engine_State& state;
  int L;

  bool Prepare(const PY_Point& pt, Node& node) {
    auto& py = state.py;
    const int iunits = state.options.IUNITS;
    const double b = py.rd_PointDiameter;
    const double su = C(state, pt.z) / 2.0;
    py.rd_PointCohesion = su;
    if (state.run.i_ErrorNumber > 0) return false;
    const double gamma = Compute_Avg_Eff_Unit_Weight(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    py.rd_PointAvgUnitWeight = gamma;
    const double qu = 2.0 * su;
    if (Depths_Of(state).below(pt.z, state.soil_layers.XLayerTop[L])) {
      node.strength_warning = (iunits == i_USCS && (qu < kWeakQuUS || qu > kStrongQuUS)) ||
                              (iunits == i_SI && (qu < kWeakQuSI || qu > kStrongQuSI));
      if (node.strength_warning) Add_Warning(state.warnings, -kWarningVuggyStrength);
    }
    node.k = Make_Vuggy_Curve(b, su, gamma, pt.xg);
    if (In_Print_Mode(state)) {
      Print_Vuggy_Block(state, pt, qu);
      const Vuggy_Curve& k = node.k;
      Print_PY_Curve(state, pt, Printed_Deflections(k), [&k](double y) { return Vuggy_P(k, y); });
    }
    return true;
  }
  void Repeat_Warnings(const Node& node) {
    if (node.strength_warning) Add_Warning(state.warnings, -kWarningVuggyStrength);
  }
  void Evaluate(const PY_Point& pt, const Node& node) { Evaluate_Vuggy_Node(state, pt, node.k); }
};

}  // namespace

void Compute_PY_Vuggy_Limestone(Engine_State& state, int L) {
  Run_PY_Pass<Vuggy_Law>(state, L);
}

}  // namespace vgo
