// The liquefied sand criterion of Rollins et al.: an empirical power-law curve defined in
// kilonewtons per metre against millimetres, its coefficients growing with the effective
// overburden, scaled by a pile-width factor and capped at 15 kN/m. It has no layering
// correction of its own but keeps a copy of its layer's integrated resistance, which the
// correction of the layers below reads. Two steps: a node's curve is prepared once per load
// case, and each iteration evaluates only p(y).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/messages.h"
#include "soil/criteria/criteria.h"
#include "soil/py_frame.h"
#include "soil/soil_properties.h"

namespace vgo {

namespace {

constexpr double Single(float v) { return static_cast<double>(v); }

// At and above the ground surface the overburden term takes a token depth.
constexpr double kAtSurface = 1.0E-7;
constexpr double kSurfaceDepth = 1.0E-4;
// The curve was fitted in SI: 1 kN/m in lb/in, 15 kN/m in lb/in and 1 in in mm.
const double kPoundsPerInchPerKNPerM = Single(5.710147f);
const double kCapUS = Single(85.65221f);
constexpr double kCapSI = 15.0;
const double kMillimetresPerInch = Single(25.4f);
// The overburden term is 1 + 0.1 gamma z with gamma z in kPa; a US gamma z is in psi, and
// 1 psi is 4.4482216152605 N over 0.0254 m squared. 0.036 pci, a rounding of 10 kN/m3
// (0.036839 pci), would set the deflections of US runs 2.6% apart from those of SI runs.
constexpr double kKilopascalsPerPsi = 4.4482216152605 / (0.0254 * 0.0254) / 1000.0;

// The printed deflections: 0.25 mm to 150 mm, or 0.01 in to 6 in.
constexpr std::array<double, 17> kPrintedSI{0.00025, 0.0025, 0.005,  0.01,   0.015, 0.02,   0.025,  0.0375, 0.05,
                                            0.0625,  0.075,  0.0875, 0.1,    0.1125, 0.125, 0.1375, 0.15};
constexpr std::array<double, 17> kPrintedUS{0.01, 0.1, 0.2, 0.4, 0.6, 0.8, 1.0, 1.5, 2.0,
                                            2.5,  3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0};

// What the curve of one node needs, none of it depending on the deflection.
struct Liquefied_Sand_Curve {
  int iunits = 0;
  double A = 0.0, B = 0.0, C = 0.0;
  double Pd = 0.0;  // pile-width factor
  double pu = 0.0;  // upper limit
};

Liquefied_Sand_Curve Liquefied_Sand_Curve_At(int iunits, double b, double gamma, double xg) {
  const double zz = xg > kAtSurface ? xg : kSurfaceDepth;
  auto coefficients = [](Liquefied_Sand_Curve& c, double t) {
    c.A = 3.0E-7 * std::pow(t, Single(6.05f));
    c.B = Single(2.80f) * std::pow(t, Single(0.11f));
    c.C = Single(2.85f) * std::pow(t, Single(-0.41f));
  };
  Liquefied_Sand_Curve c;
  c.iunits = iunits;
  if (iunits == i_USCS) {
    coefficients(c, 1.0 + Single(0.1f) * kKilopascalsPerPsi * gamma * zz);
    c.Pd = Single(3.81f) * std::log(Single(0.0254f) * b) + Single(5.6f);
    c.pu = std::min(kCapUS, kPoundsPerInchPerKNPerM * c.A * c.Pd * std::pow(150.0 * c.B, c.C));
  } else {
    coefficients(c, 1.0 + Single(0.1f) * gamma * zz);
    c.Pd = Single(3.81f) * std::log(b) + Single(5.6f);
    c.pu = std::min(kCapSI, c.A * c.Pd * std::pow(150.0 * c.B, c.C));
  }
  return c;
}

// p at deflection y, limited to pu. General units take the SI curve, as the sections take
// their SI rules: a curve fitted in kN/m against mm has no unit-free form, and a layer that
// resisted nothing would be no model of the sand at all.
double Liquefied_Sand_P(const Liquefied_Sand_Curve& c, double y) {
  const double p = c.iunits == i_USCS
                       ? kPoundsPerInchPerKNPerM * c.A * c.Pd * std::pow(kMillimetresPerInch * c.B * y, c.C)
                       : c.A * c.Pd * std::pow(1000.0 * c.B * y, c.C);
  return std::min(p, c.pu);
}

// The deflections of the printed curve, SI in general units.
const std::array<double, 17>& Printed_Deflections(int iunits) { return iunits == i_USCS ? kPrintedUS : kPrintedSI; }

// The secant modulus pm p / y / ym. At zero relative deflection the secant is 0/0; the node
// then takes the secant at the first printed deflection, the stiffest the curve shows.
double Liquefied_Sand_Modulus(const Liquefied_Sand_Curve& c, const PY_Point& pt, double y) {
  if (y == 0.0) y = Printed_Deflections(c.iunits)[0];
  return pt.pm * Liquefied_Sand_P(c, y) / y / pt.ym;
}

// The iteration's step at one node.
void Evaluate_Liquefied_Sand_Node(Engine_State& state, const PY_Point& pt, const Liquefied_Sand_Curve& c) {
  state.pile_nodes.rd_SoilModulus[pt.i] = Liquefied_Sand_Modulus(c, pt, Relative_Deflection(state, pt));
  Apply_Soil_Movement_Load(state, pt);
}

std::string Liquefied_Sand_Label(std::string_view label) {
  std::string text(label);
  text.resize(55, ' ');
  return text + "= ";
}

void Print_Liquefied_Sand_Block(Engine_State& state, const PY_Point& pt, const Liquefied_Sand_Curve& c, double gamma) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const std::string length = PY_Length_Unit(units);
  const std::string force_per_length = PY_Force_Per_Length_Unit(units);
  using F = PY_Value_Form;
  auto line = [&](std::string_view label, double value, F form, std::string_view unit = {}) {
    Write_PY_Value_Line(report, Liquefied_Sand_Label(label), value, form, unit);
  };
  Write_PY_Title(report, {"p-y Curve Computed Using Liquefied Sand Criteria"});
  report.end_line();
  line("Depth below ground surface", pt.xg, F::F12_3, length);
  line("Diameter", state.py.rd_PointDiameter, F::F12_3, length);
  line("Gamma Avg", gamma, F::F12_5, PY_Unit_Weight_Unit(units));
  line("Upper limit Pu", c.pu, F::F12_3, force_per_length);
  line("p-multiplier", pt.pm, F::F12_5);
  line("y-multiplier", pt.ym, F::F12_5);
  report.end_line();
  report.line("        y, " + length + "            p, " + force_per_length);
  report.line("----------------    -----------------");
  Write_PY_Curve_Depth_Record(state, pt);
}

// Nothing of the curve depends on the deflection.
struct Liquefied_Sand_Law {
  using Node = Liquefied_Sand_Curve;
  static constexpr PY_Law_Hooks kHooks{};
  Engine_State& state;
  int L;

  Layer_Resistance_Sum resistance{};

  bool Prepare(const PY_Point& pt, Node& c) {
    if (state.run.i_ErrorNumber > 0) return false;
    auto& layers = state.soil_layers;
    auto& py = state.py;
    const int iunits = state.options.IUNITS;
    const auto l = static_cast<std::size_t>(L);
    Start_Layer_Resistance(state, pt);
    const double gamma = Compute_Avg_Eff_Unit_Weight(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    py.rd_PointAvgUnitWeight = gamma;
    c = Liquefied_Sand_Curve_At(iunits, py.rd_PointDiameter, gamma, pt.xg);

    resistance.Add(state, pt, c.pu, [&](double dz) {
      return Liquefied_Sand_Curve_At(iunits, py.rd_PointDiameter, gamma, pt.xg + dz).pu;
    });
    layers.rd_SavedUltimateResistance[l] = layers.rd_LayerUltimateResistance[l];

    if (In_Print_Mode(state)) {
      Print_Liquefied_Sand_Block(state, pt, c, gamma);
      Print_PY_Curve(state, pt, Printed_Deflections(iunits), [&c](double yk) { return Liquefied_Sand_P(c, yk); });
      state.files.report.empty_lines(2);
    }
    return true;
  }
  void Evaluate(const PY_Point& pt, const Node& c) { Evaluate_Liquefied_Sand_Node(state, pt, c); }
};

}  // namespace

void Compute_PY_Liquefied_Sand(Engine_State& state, int L) {
  if (state.options.rd_NumberOfCycles <= 0.0) state.options.rd_NumberOfCycles = 1.0;
  Run_PY_Pass<Liquefied_Sand_Law>(state, L);
}

}  // namespace vgo
