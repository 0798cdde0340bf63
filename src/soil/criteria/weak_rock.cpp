// Reese's weak rock criterion (1997): a straight line of the rock mass modulus Kir up to yA,
// then a quarter-power curve capped at the ultimate resistance. The depth of the curve runs
// from the top of the rock mass (this layer and the weak rock or vuggy limestone directly
// above it), never from an equivalent depth. Two steps: a node's curve is prepared once per
// load case, and each iteration evaluates only p(y).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "core/plot_records.h"
#include "soil/criteria/criteria.h"
#include "soil/py_frame.h"
#include "soil/soil_models.h"
#include "soil/soil_properties.h"

namespace vgo {

namespace {

constexpr double Single(float v) { return static_cast<double>(v); }

// alpha_r = 1 - RQD / 150 with the divisor held as its single-precision reciprocal.
const double kPerRQD = Single(0.0066666668f);
// Compressive strengths outside 100..1,000 psi (689.5..6,895 kPa) are beyond the tests the
// criterion rests on.
constexpr double kWeakQuUS = 100.0, kStrongQuUS = 1000.0;
constexpr double kWeakQuSI = 689.5, kStrongQuSI = 6895.0;
// Recommended range of k_rm.
const double kSmallKrm = Single(0.00005f), kLargeKrm = Single(0.0005f);
// Every point after the first must have strength.
constexpr double kNoStrength = 1.0E-10;
// Keeps the depth into the rock mass off zero at its top.
constexpr double kDepthOffset = 1.0E-8;
// The exponent of yA is 1.333 as the method gives it, not 4/3.
constexpr double kYAExponent = 1.333;

// What a node's curve needs besides the deflection.
struct Weak_Rock_Curve {
  double qu = 0.0;
  double rqd = 0.0;
  double Eir = 0.0;
  double krm = 0.0;
  double gamma = 0.0;
  double alpha_r = 0.0;
  double xr = 0.0;
  double pur = 0.0;
  double Kir = 0.0;
  double yrm = 0.0;
  double yA = 0.0;
  // pur / (2 yrm^0.25 Kir) not positive: no yA, and the rock resists nothing at the node.
  bool degenerate = false;
};

double Weak_Rock_P(const Weak_Rock_Curve& k, double y) {
  if (k.degenerate) return 0.0;
  if (y < k.yA) return k.Kir * y;
  return std::min(k.pur, 0.5 * k.pur * std::pow(y / k.yrm, 0.25));
}

// A node's values for the load case.
struct Weak_Rock_Node {
  Weak_Rock_Curve k;
  int strength_warning = 0;  // added at every pass, 0 for none
  int krm_warning = 0;       // likewise
};

// The iteration's step at one node. A node without a curve says so at every pass.
void Evaluate_Weak_Rock_Node(Engine_State& state, const PY_Point& pt, const Weak_Rock_Curve& k) {
  if (k.degenerate) state.files.runtime.line(" ERROR 2 BEFORE EQN 11");
  auto& Es = state.pile_nodes.rd_SoilModulus[pt.i];
  const double y = Relative_Deflection(state, pt);
  if (k.degenerate) {
    Es = 0.0;
  } else if (y < k.yA) {
    Es = k.Kir;
  } else {
    Es = pt.pm * Weak_Rock_P(k, y) / (pt.ym * y);
  }
  Apply_Soil_Movement_Load(state, pt);
}

// Depth into the rock mass: from the top of this layer, plus every weak rock or vuggy
// limestone layer directly above it.
double Depth_Into_Rock_Mass(const Engine_State& state, int L, double z) {
  const auto& layers = state.soil_layers;
  double xr = z + kDepthOffset - layers.XLayerTop[L];
  for (int j = L - 1; j >= 1; --j) {
    const Soil_Model* model = Soil_Model_Of_Code(layers.KSOIL[j]);
    if (model == nullptr || !model->rock_mass) break;
    xr += layers.XLayerBottom[j] - layers.XLayerTop[j];
  }
  return xr;
}

// An error block to the runtime message file and then to the report, then the stop.
void Weak_Rock_Error(Engine_State& state, Run_Error error, std::initializer_list<std::string_view> lines) {
  const std::string header = Error_Head(error);
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    channel->line(header);
    Write_Lines(*channel, lines);
  }
  Stop_With_Error(state, error);
}

void Stop_Input_Strength_Not_Positive(Engine_State& state, int L) {
  const std::string layer = "Solution:  Check the input values for layer " + fmt::I0(L);
  Weak_Rock_Error(state, kWeakRockInputStrengthNotPositive, {"", "Problem:   The input value for compressive strength is less than or equal to zero.", "", layer});
}

void Stop_Strength_Not_Positive(Engine_State& state) {
  Weak_Rock_Error(state, kWeakRockStrengthNotPositive, {"", "An error was detected when computing the p-y curve for weak rock.",
                   "Problem:   The input value for the compressive strength of a weak rock was ",
                   "           input as negative or zero (0).", "",
                   "Solution:  Check the depth values for soil layering and soil shear strength ",
                   "           values and correct the input data.", ""});
}

// k_rm, and the initial rock modulus, not positive: a curve without a reference deflection
// or without stiffness.
void Stop_Curve_Without_Stiffness(Engine_State& state, int L, std::string_view problem) {
  const std::string layer = "Solution: Check the input values for layer " + fmt::I0(L);
  Weak_Rock_Error(state, kWeakRockCurveWithoutStiffness, {"", problem, "", layer, ""});
}

void Stop_Krm_Not_Positive(Engine_State& state, int L) {
  const std::string layer =
      "Solution:  Check the input values for the week rock properties in the soil layer " + fmt::I0(L);
  Weak_Rock_Error(state, kWeakRockKrmNotPositive, {"", "An error was detected when computing the p-y curve for weak rock.     ",
                   "Problem:  The input value for k_rm is less than or equal to 0. ", "", layer, ""});
}

void Print_Weak_Rock_Block(Engine_State& state, const PY_Point& pt, const Weak_Rock_Curve& k) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const std::string& length = units.Unit_Length;
  const std::string stress = PY_Stress_Unit(units);
  const std::string force_per_length = PY_Force_Per_Length_Unit(units);
  using F = PY_Value_Form;
  Write_PY_Title(report, {"p-y Curve Computed Using Weak Rock Criteria"});
  Write_PY_Value_Line(report, "Soil Layer Number                = ", pt.L);
  Write_PY_Value_Line(report, "Depth below ground surface       = ", pt.xg, F::F12_3, length);
  Write_PY_Value_Line(report, "Diameter                         = ", state.py.rd_PointDiameter, F::F12_3, length);
  Write_PY_Value_Line(report, "Unconfined Compressive Strength  = ", k.qu, F::F12_3, stress);
  Write_PY_Value_Line(report, "Gamma Avg                        = ", k.gamma, F::F12_5, PY_Unit_Weight_Unit(units));
  Write_PY_Value_Line(report, "Xr                               = ", k.xr, F::F12_3, length);
  Write_PY_Value_Line(report, "RQD                              = ", k.rqd, F::F12_3, "%");
  Write_PY_Value_Line(report, "Eir                              = ", k.Eir, F::F12_0, stress);
  Write_PY_Value_Line(report, "Pu                               = ", k.pur, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "k_rm                             = ", k.krm, F::F12_5);
  Write_PY_Value_Line(report, "K_ir                             = ", k.Kir, F::ES12_5, force_per_length);
  Write_PY_Value_Line(report, "Alpha_r                          = ", k.alpha_r, F::F12_3);
  Write_PY_Value_Line(report, "Yu                               = ", 3.0 * state.py.rd_PointDiameter / 80.0, F::F12_5,
                      length);
  Write_PY_Value_Line(report, "Yrm                              = ", k.yrm, F::F12_5, length);
  Write_PY_Value_Line(report, "Y_A                              = ", k.yA, F::ES12_5, length);
  Write_PY_Value_Line(report, "p-multiplier                     = ", pt.pm, F::F12_5);
  Write_PY_Value_Line(report, "y-multiplier                     = ", pt.ym, F::F12_5);
  report.line("        y, " + PY_Length_Unit(units) + "            p, " + force_per_length);
  report.line("----------------    -----------------");
  Write_PY_Curve_Depth_Record(state, pt);
}

// 0, yA, then from yA towards 16 yrm in steps, and 16 and 20 yrm.
std::array<double, 17> Printed_Deflections(const Weak_Rock_Curve& k) {
  static constexpr std::array<double, 13> kFractions{0.02, 0.04, 0.06, 0.08, 0.1, 0.2, 0.3,
                                                     0.4,  0.5,  0.6,  0.7,  0.8, 0.9};
  std::array<double, 17> y{};
  y[1] = k.yA;
  for (std::size_t j = 0; j < kFractions.size(); ++j) y[j + 2] = k.yA + kFractions[j] * (16.0 * k.yrm - k.yA);
  y[15] = 16.0 * k.yrm;
  y[16] = 20.0 * k.yrm;
  return y;
}

struct Weak_Rock_Law {
  using Node = Weak_Rock_Node;
  static constexpr PY_Law_Hooks kHooks{.repeat_warnings = true};
  Engine_State& state;
  int L;

  Layer_Resistance_Sum resistance{};

  bool Prepare(const PY_Point& pt, Node& node) {
    auto& py = state.py;
    const int iunits = state.options.IUNITS;
    Start_Layer_Resistance(state, pt);
    const double b = py.rd_PointDiameter;
    Weak_Rock_Curve& k = node.k;
    k.qu = C(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    py.rd_PointCohesion = k.qu;
    if (!py.b_AtInterface) {
      if (iunits == i_USCS && k.qu < kWeakQuUS) node.strength_warning = -kWarningWeakRockLowUS;
      if (iunits == i_USCS && k.qu > kStrongQuUS) node.strength_warning = -kWarningWeakRockHighUS;
      if (node.strength_warning != 0) Add_Warning(state.warnings, node.strength_warning);
      if (k.qu <= 0.0) {
        Stop_Input_Strength_Not_Positive(state, L);
        return false;
      }
      if (iunits == i_SI && k.qu < kWeakQuSI) node.strength_warning = -kWarningWeakRockLowSI;
      if (iunits == i_SI && k.qu > kStrongQuSI) node.strength_warning = -kWarningWeakRockHighSI;
      if (iunits == i_SI && node.strength_warning != 0) Add_Warning(state.warnings, node.strength_warning);
    }
    k.rqd = Interpolate_RQD_At_Depth(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    k.Eir = Interpolate_Weak_Rock_Eir(state, L, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    // A rock without initial modulus has no straight line to start its curve.
    if (k.Eir <= 0.0) {
      Stop_Curve_Without_Stiffness(state, L, "Problem:  The input value for Eir for weak rock is less than or equal to zero.");
      return false;
    }
    k.alpha_r = 1.0 - kPerRQD * k.rqd;
    if (!pt.first && k.qu < kNoStrength) {
      Stop_Strength_Not_Positive(state);
      return false;
    }
    k.gamma = Compute_Avg_Eff_Unit_Weight(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    py.rd_PointAvgUnitWeight = k.gamma;
    k.krm = Interpolate_Krm_At_Depth(state, pt.z);
    if (k.krm <= 0.0) {
      Stop_Curve_Without_Stiffness(state, L, "Problem:  The input value for k_rm for weak rock is less than or equal to zero.");
      return false;
    }
    if (k.krm < kSmallKrm) node.krm_warning = -kWarningSmallKrm;
    if (k.krm > kLargeKrm) node.krm_warning = -kWarningLargeKrm;
    if (node.krm_warning != 0) Add_Warning(state.warnings, node.krm_warning);

    k.xr = Depth_Into_Rock_Mass(state, L, pt.z);
    if (k.xr <= 3.0 * b) {
      k.pur = k.alpha_r * k.qu * b * (1.0 + 1.4 * k.xr / b);
      k.Kir = k.Eir * (100.0 + 400.0 * k.xr / (3.0 * b));
    } else {
      k.pur = 5.2 * k.alpha_r * k.qu * b;
      k.Kir = 500.0 * k.Eir;
    }
    resistance.Add(state, pt, k.pur, [&](double dz) {
      const double xr = k.xr + dz;
      return xr <= 3.0 * b ? k.alpha_r * k.qu * b * (1.0 + 1.4 * xr / b) : 5.2 * k.alpha_r * k.qu * b;
    });

    k.yrm = k.krm * b;
    if (k.yrm <= 0.0) {
      Stop_Krm_Not_Positive(state, L);
      return false;
    }
    const double ratio = k.pur / (2.0 * std::pow(k.yrm, 0.25) * k.Kir);
    // No strength (an interface node or a first node that no check catches) or no stiffness:
    // yA is not defined, and the node takes no resistance rather than a not-a-number.
    k.degenerate = !(ratio > 0.0);
    if (!k.degenerate) k.yA = std::pow(ratio, kYAExponent);

    if (In_Print_Mode(state)) {
      if (k.degenerate) state.files.runtime.line(" ERROR 2 BEFORE EQN 11");
      Print_Weak_Rock_Block(state, pt, k);
      Print_PY_Curve(state, pt, Printed_Deflections(k), [&k](double y) { return Weak_Rock_P(k, y); });
      state.files.report.end_line();
    }
    return true;
  }
  void Repeat_Warnings(const Node& node) {
    if (node.strength_warning != 0) Add_Warning(state.warnings, node.strength_warning);
    if (node.krm_warning != 0) Add_Warning(state.warnings, node.krm_warning);
  }
  void Evaluate(const PY_Point& pt, const Node& node) { Evaluate_Weak_Rock_Node(state, pt, node.k); }
};

}  // namespace

void Compute_PY_Weak_Rock(Engine_State& state, int L) {
  if (state.options.rd_NumberOfCycles <= 0.0) state.options.rd_NumberOfCycles = 1.0;
  Run_PY_Pass<Weak_Rock_Law>(state, L);
}

}  // namespace vgo
