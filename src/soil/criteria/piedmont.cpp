// The Piedmont residual soil criterion: an initial modulus from one field test of the layer
// (standard penetration, cone, dilatometer or pressuremeter), linear to 0.001 b, softening
// logarithmically to 0.0375 b and constant beyond. No layering correction, no integrated
// resistance, no error and no warning (general units, which have no modulus for it, are refused
// at input). Two steps: a node's curve is prepared once per load
// case, and each iteration evaluates only p(y).
#include <array>
#include <cmath>
#include <string>

#include "soil/criteria/criteria.h"
#include "soil/criteria/labelled_lines.h"
#include "soil/py_frame.h"

namespace vgo {

namespace {

constexpr double Single(float v) { return static_cast<double>(v); }

// Coefficients from the test value to Ei. The blow-count coefficient holds for pounds and
// inches; 151.68466 is 22 times 6.894757 for kilonewtons and metres.
constexpr double kBlowCountUS = 22.0;
const double kBlowCountSI = Single(151.68466f);
const double kCone = Single(0.118f);
const double kDilatometer = Single(0.076f);
const double kPressuremeter = Single(0.235f);

const double kLinearEnd = Single(0.001f);
const double kPlateauStart = Single(0.0375f);
const double kSoftening = Single(0.23f);
// 1 - 0.23 x 3.624 with 3.624 for ln 37.5: the plateau lies 0.05 percent above the end of the
// softening branch.
const double kPlateauFactor = 1.0 - Single(0.23f) * Single(3.624f);
const double kSmallDeflection = Single(1.0E-14f);

// The curve was fitted in pounds and inches with p = Ei b y, which is a force, not a force per
// length: it holds with y in inches only, so y enters as its number of inches. One inch in the
// run's length unit: exact for inches, 0.0254 m in SI. The threshold at rest is a deflection
// in inches too, so every branch gives an SI run the US result for the same pile.
double Inch_In_Run_Units(int iunits) { return iunits == i_SI ? 0.0254 : 1.0; }

enum Field_Test { kSPT = 1, kCPT = 2, kDMT = 3, kPMT = 4 };

// Everything of a node that does not depend on its deflection.
struct Piedmont_Curve {
  double Ei = 0.0;
  double b = 0.0;
  double inch = 1.0;   // one inch in the run's length unit
  double small = 0.0;  // the deflection below which the curve's slope at rest is taken
  double y1 = 0.0;  // end of the straight line
  double yu = 0.0;  // start of the plateau
  double pu = 0.0;
};

double Piedmont_P(const Piedmont_Curve& k, double y) {
  if (y < k.y1) return k.Ei * k.b * (y / k.inch);
  if (y < k.yu) return k.Ei * k.b * (y / k.inch) * (1.0 - kSoftening * std::log(1000.0 * y / k.b));
  return k.pu;
}

// Below the threshold the slope of the straight line, without the p-multiplier.
double Piedmont_Modulus(const Piedmont_Curve& k, const PY_Point& pt, double y) {
  if (y < k.small) return k.Ei * k.b / k.inch / pt.ym;
  return pt.pm * Piedmont_P(k, y) / y / pt.ym;
}

// The test value at depth z, linear between the layer's two profile points (a layer of no
// thickness has its top value), times the test's coefficient. General units (refused at input)
// and a test type outside 1..4 form no modulus.
double Field_Test_Modulus(const Engine_State& state, int L, double z) {
  const auto& profile = state.soil_profile;
  const int iunits = state.options.IUNITS;
  const auto top = static_cast<std::size_t>(2 * L - 1);
  const auto bottom = static_cast<std::size_t>(2 * L);
  if (iunits != i_USCS && iunits != i_SI) return 0.0;
  const Soil_Property_Profile::Point_Array* column = nullptr;
  double coefficient = 0.0;
  switch (profile.i_FieldTestType[top]) {
    case kSPT:
      column = &profile.rd_N60;
      coefficient = iunits == i_USCS ? kBlowCountUS : kBlowCountSI;
      break;
    case kCPT:
      column = &profile.rd_ConeTipResistance;
      coefficient = kCone;
      break;
    case kDMT:
      column = &profile.rd_DilatometerModulus;
      coefficient = kDilatometer;
      break;
    case kPMT:
      column = &profile.rd_PressuremeterModulus;
      coefficient = kPressuremeter;
      break;
    default:
      return 0.0;
  }
  const double d_top = profile.rd_ProfileDepth[top];
  const double d_bottom = profile.rd_ProfileDepth[bottom];
  const double v_top = (*column)[top];
  const double value =
      d_bottom == d_top ? v_top : v_top + (z - d_top) * ((*column)[bottom] - v_top) / (d_bottom - d_top);
  return value * coefficient;
}

Piedmont_Curve Prepare_Piedmont_Curve(const Engine_State& state, const PY_Point& pt, double b) {
  Piedmont_Curve k;
  k.Ei = Field_Test_Modulus(state, pt.L, pt.z);
  k.b = b;
  k.inch = Inch_In_Run_Units(state.options.IUNITS);
  k.small = kSmallDeflection * k.inch;
  k.y1 = kLinearEnd * b;
  k.yu = kPlateauStart * b;
  k.pu = kPlateauFactor * k.Ei * b * (k.yu / k.inch);
  return k;
}

void Print_Piedmont_Block(Engine_State& state, const PY_Point& pt, const Piedmont_Curve& k) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const std::string length = PY_Length_Unit(units);
  using F = PY_Value_Form;
  Write_PY_Title(report, {"p-y Curve for Piedmont Residual Soil Criteria"});
  Write_PY_Value_Line(report, Label_At_Column_56("Soil Layer Number"), pt.L);
  Write_PY_Value_Line(report, Label_At_Column_56("Depth below pile head"), pt.z, F::F12_3, length);
  Write_PY_Value_Line(report, Label_At_Column_56("Depth below Ground Surface"), pt.xg, F::F12_3, length);
  Write_PY_Value_Line(report, Label_At_Column_56("Shaft Diameter"), k.b, F::F12_3, length);
  Write_PY_Value_Line(report, Label_At_Column_56("Initial Modulus from Field Tests"), k.Ei, F::F12_3,
                      PY_Stress_Unit(units));
  Write_PY_Value_Line(report, Label_At_Column_56("p-multiplier"), pt.pm, F::F12_5);
  Write_PY_Value_Line(report, Label_At_Column_56("y-multiplier"), pt.ym, F::F12_5);
  report.end_line();
  Write_Tabbed_PY_Column_Header(state);
  Write_PY_Curve_Depth_Record(state, pt);
}

// Fifteen equal steps to the start of the plateau, the plateau's start again, and one pile
// width beyond it.
std::array<double, 17> Printed_Deflections(const Piedmont_Curve& k) {
  std::array<double, 17> y{};
  for (int j = 1; j <= 15; ++j) y[static_cast<std::size_t>(j - 1)] = (j - 1) * k.yu / 15.0;
  y[15] = k.yu;
  y[16] = k.yu + k.b;
  return y;
}

// Nothing of the curve depends on the deflection.
struct Piedmont_Law {
  using Node = Piedmont_Curve;
  static constexpr PY_Law_Hooks kHooks{};
  Engine_State& state;
  int L;

  bool Prepare(const PY_Point& pt, Node& k) {
    if (state.run.i_ErrorNumber > 0) return false;
    k = Prepare_Piedmont_Curve(state, pt, state.py.rd_PointDiameter);
    if (In_Print_Mode(state)) {
      Print_Piedmont_Block(state, pt, k);
      Print_PY_Curve(state, pt, Printed_Deflections(k), [&k](double y) { return Piedmont_P(k, y); });
    }
    return true;
  }
  void Evaluate(const PY_Point& pt, const Node& k) {
    state.pile_nodes.rd_SoilModulus[pt.i] = Piedmont_Modulus(k, pt, Relative_Deflection(state, pt));
    Apply_Soil_Movement_Load(state, pt);
  }
};

}  // namespace

void Compute_PY_Piedmont_Residual(Engine_State& state, int L) {
  Run_PY_Pass<Piedmont_Law>(state, L);
}

}  // namespace vgo
