// The loess criterion: a hyperbolic curve whose initial modulus and ultimate resistance come
// from the cone tip resistance of the layer, reduced near the pile head and degraded by the
// number of cycles of loading. No layering correction and no integrated resistance. Two steps: a node's curve is prepared once per load case, and each
// iteration evaluates only p(y).
#include <array>
#include <cmath>
#include <string>

#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "soil/criteria/criteria.h"
#include "soil/criteria/labelled_lines.h"
#include "soil/py_frame.h"

namespace vgo {

namespace {

constexpr double Single(float v) { return static_cast<double>(v); }

// Reference deflection: 0.117 in, or 0.0029718 m (general units take the metric value).
const double kReferenceUS = Single(0.117f);
const double kReferenceOther = Single(0.0029718f);
const double kUltimateFactor = Single(0.409f);
const double kCycleFactor = Single(0.24f);
const double kShapeFactor = Single(0.1f);
// The criterion was derived for 1 to 10 cycles; a little above 10 is let through.
constexpr double kMostCycles = 10.1;

// Everything of a node that does not depend on its deflection.
struct Loess_Curve {
  double qc = 0.0;   // cone tip resistance after the pile-head reduction
  double pu0 = 0.0;  // ultimate stress
  double pu = 0.0;   // ultimate resistance, force per length
  double Ei = 0.0;   // initial modulus
  double yr = 0.0;   // reference deflection
};

double Loess_P(const Loess_Curve& k, double y) {
  return k.Ei * y / (1.0 + (1.0 + kShapeFactor * std::exp(-y / k.yr)) * y / k.yr);
}

// The secant modulus at relative deflection y. At y = 0 the curve's slope is Ei, the limit of
// p / y, where the formula itself would give 0 / 0.
double Loess_Modulus(const Loess_Curve& k, const PY_Point& pt, double y) {
  if (y == 0.0) return pt.pm * k.Ei / pt.ym;
  return pt.pm * (Loess_P(k, y) / y) / pt.ym;
}

// qc at depth z, linear between the layer's two profile points; a layer of no thickness has
// the value of its top point.
double Interpolate_Layer_Qc(const Engine_State& state, int L, double z) {
  const auto& profile = state.soil_profile;
  const auto top = static_cast<std::size_t>(2 * L - 1);
  const auto bottom = static_cast<std::size_t>(2 * L);
  const double d_top = profile.rd_ProfileDepth[top];
  const double d_bottom = profile.rd_ProfileDepth[bottom];
  const double qc_top = profile.rd_ConeTipResistance[top];
  if (d_bottom == d_top) return qc_top;
  return qc_top + (z - d_top) / (d_bottom - d_top) * (profile.rd_ConeTipResistance[bottom] - qc_top);
}

// The number of cycles the curve is degraded for: its magnitude, and at least one cycle (a
// static run with no cycles given holds 0, whose logarithm would leave no resistance at all).
double Cycles_Used(double cycles) { return std::fabs(cycles) < 1.0 ? 1.0 : std::fabs(cycles); }

Loess_Curve Prepare_Loess_Curve(const Engine_State& state, const PY_Point& pt, double b) {
  Loess_Curve k;
  k.yr = state.options.IUNITS == i_USCS ? kReferenceUS : kReferenceOther;
  k.qc = Interpolate_Layer_Qc(state, pt.L, pt.z);
  // Near the head the soil is shallow along the pile, not below the ground: half the resistance
  // at the head, rising in a straight line to the full value at two widths, never above it, so
  // that p_u has no step at 2b.
  if (pt.s < 2.0 * b) k.qc *= pt.s / (4.0 * b) + 0.5;
  k.pu0 = kUltimateFactor * k.qc;
  k.pu = b * k.pu0 / (1.0 + kCycleFactor * std::log(Cycles_Used(state.options.rd_NumberOfCycles)));
  k.Ei = k.pu / k.yr;
  return k;
}

void Stop_Cycles_Out_Of_Range(Engine_State& state, int L, double cycles) {
  auto& report = state.files.report;
  report.empty_lines(2);
  report.line(Error_Head(kLoessCyclesOutOfRange));
  report.end_line();
  report.line("PROBLEM: Soil layer " + fmt::I0(L) +
              " is a loess and the input value for the number of cycles of loading = " + F_Or_ES(cycles, 12, 1));
  report.line("This value is greater than 10. The soil model for loess is valid only for 1 to 10 cycles of loading. ");
  report.line("SOLUTION: Revise the input data so that the number of cycles of loading is in the range of 1 to 10.");
  report.end_line();
  Stop_With_Error(state, kLoessCyclesOutOfRange);
}

void Print_Loess_Block(Engine_State& state, const PY_Point& pt, const Loess_Curve& k, double b) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const std::string length = PY_Length_Unit(units);
  const std::string stress = PY_Stress_Unit(units);
  const double cycles = state.options.rd_NumberOfCycles;
  using F = PY_Value_Form;
  Write_PY_Title(report, {"p-y Curve for Loess"});
  Write_PY_Value_Line(report, Label_At_Column_56("Soil Layer Number"), pt.L);
  Write_PY_Value_Line(report, Label_At_Column_56("Depth below pile head"), pt.z, F::F12_3, length);
  Write_PY_Value_Line(report, Label_At_Column_56("Depth below Ground Surface"), pt.xg, F::F12_3, length);
  Write_PY_Value_Line(report, Label_At_Column_56("Shaft Diameter"), b, F::F12_3, length);
  Write_PY_Value_Line(report,
                      Label_At_Column_56(pt.s < 2.0 * b ? "Depth Adj. Cone tip resistance" : "Cone tip resistance"),
                      k.qc, F::F12_3, stress);
  Write_PY_Value_Line(report, Label_At_Column_56("Initial Modulus, Ei"), k.Ei, F::F12_3, stress);
  Write_PY_Value_Line(report, Label_At_Column_56("p_u0"), k.pu0, F::F12_3, stress);
  Write_PY_Value_Line(report, Label_At_Column_56("p_u"), k.pu, F::F12_3, PY_Force_Per_Length_Unit(units));
  // The count the curve was degraded for, where fewer than one cycle was given.
  Write_PY_Value_Line(report, Label_At_Column_56("Number of Cycles of Loading"),
                      std::fabs(cycles) < 1.0 ? 1.0 : cycles, F::F12_0, "cycles");
  Write_PY_Value_Line(report, Label_At_Column_56("p-multiplier"), pt.pm, F::F12_5);
  Write_PY_Value_Line(report, Label_At_Column_56("y-multiplier"), pt.ym, F::F12_5);
  report.end_line();
  Write_Tabbed_PY_Column_Header(state);
  Write_PY_Curve_Depth_Record(state, pt);
}

// Seventeen deflections as multiples of the reference deflection, out to 50 yr.
std::array<double, 17> Printed_Deflections(double yr) {
  static constexpr std::array<double, 17> kRatios{0.0, 0.25, 0.5, 0.75, 1.0,  1.5,  2.0,  3.0, 4.0,
                                                  6.0, 8.0,  12.0, 16.0, 23.0, 30.0, 40.0, 50.0};
  std::array<double, 17> y{};
  for (std::size_t k = 0; k < y.size(); ++k) y[k] = kRatios[k] * yr;
  return y;
}

// Nothing of the curve depends on the deflection.
struct Loess_Law {
  using Node = Loess_Curve;
  static constexpr PY_Law_Hooks kHooks{};
  Engine_State& state;
  int L;

  bool Prepare(const PY_Point& pt, Node& k) {
    if (state.run.i_ErrorNumber > 0) return false;
    const double b = state.py.rd_PointDiameter;
    k = Prepare_Loess_Curve(state, pt, b);
    if (In_Print_Mode(state)) {
      Print_Loess_Block(state, pt, k, b);
      Print_PY_Curve(state, pt, Printed_Deflections(k.yr), [&k](double y) { return Loess_P(k, y); });
    }
    return true;
  }
  void Evaluate(const PY_Point& pt, const Node& k) {
    state.pile_nodes.rd_SoilModulus[pt.i] = Loess_Modulus(k, pt, Relative_Deflection(state, pt));
    Apply_Soil_Movement_Load(state, pt);
  }
};

}  // namespace

void Compute_PY_Loess(Engine_State& state, int L) {
  const double cycles = state.options.rd_NumberOfCycles;
  if (std::fabs(cycles) > kMostCycles) {
    Stop_Cycles_Out_Of_Range(state, L, cycles);
    return;
  }
  Run_PY_Pass<Loess_Law>(state, L);
}

}  // namespace vgo
