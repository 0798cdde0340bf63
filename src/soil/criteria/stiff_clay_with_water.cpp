// Reese's stiff clay below free water (1975), static and cyclic: the wedge and flow-around
// resistances with the empirical A_s and A_c, defaults for k and eps50 by strength band, the
// sloping-ground factor, the layering correction, and the initial straight line k x y as an
// upper bound of the curve. Two steps: a node's curve is prepared once per load case (again
// when the deflection changes its sign class on sloping ground), and each iteration evaluates
// only p(y).
#include <algorithm>
#include <array>
#include <cmath>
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

constexpr double kSmallDeflection = 1.0E-14;

// eps50 by strength band at 1,000, 2,000 and 4,000 psf.
double Default_Epsilon50(int iunits, double c) {
  const std::array<double, 3> below = iunits == i_USCS ? std::array<double, 3>{6.944445, 13.88889, 27.77778}
                                                       : std::array<double, 3>{47.88026, 95.76052, 191.5210};
  if (c < below[0]) return 0.011;
  if (c < below[1]) return 0.007;
  if (c < below[2]) return 0.005;
  return 0.004;
}

// The resistance left at large deflection, as a fraction of pc.
double Residual_Factor(bool cyclic, double As, double Ac) {
  return cyclic ? 0.936 * Ac - 0.4182 * As : 0.5 * std::sqrt(6.0 * As) - 0.411 - 0.75 * As;
}

// Everything of a point's curve that does not depend on the deflection.
struct Stiff_Clay_Water_Curve {
  bool cyclic = false;
  double x = 0.0;
  double k = 0.0;
  double kx = 0.0;
  double y50 = 0.0;
  double As = 0.0, Ac = 0.0;
  double pct = 0.0, pcd = 0.0, pc = 0.0;
  double pu = 0.0;
  double yp = 0.0;  // cyclic: 4.1 As y50
};

// The curve before the initial straight line caps it.
double Reese_P(const Stiff_Clay_Water_Curve& s, double y) {
  const double pc = s.pc, y50 = s.y50;
  if (!s.cyclic) {
    const double Asy = s.As * y50;
    if (y <= Asy) return 0.5 * pc * std::sqrt(y / y50);
    if (y <= 6.0 * Asy) return pc * (0.5 * std::sqrt(y / y50) - 0.055 * std::pow((y - Asy) / Asy, 1.25));
    if (y <= 18.0 * Asy) return 0.5 * pc * std::sqrt(6.0 * s.As) - 0.411 * pc - 0.0625 * pc * (y - 6.0 * Asy) / y50;
    return s.pu;
  }
  const double yp = s.yp;
  if (y <= 0.6 * yp) return s.Ac * pc * (1.0 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
  if (y <= 1.8 * yp) return 0.936 * s.Ac * pc - 0.085 * pc * (y - 0.6 * yp) / y50;
  return s.pu;
}

double Stiff_Clay_Water_P(const Stiff_Clay_Water_Curve& s, double y) { return std::min(Reese_P(s, y), s.kx * y); }

// A node's values for the load case.
struct Stiff_Clay_Water_Node {
  Stiff_Clay_Water_Curve s;
  int warning = 0;  // the strength-range warning added at every pass, 0 for none
  int slope_class = 0;
};

// The iteration's step at one node.
void Evaluate_Stiff_Clay_Water_Node(Engine_State& state, const PY_Point& pt, const Stiff_Clay_Water_Curve& s) {
  const double y = Relative_Deflection(state, pt);
  Store_Secant_Modulus(state, pt, y, Stiff_Clay_Water_P(s, y), kSmallDeflection, s.kx);
  Apply_Soil_Movement_Load(state, pt);
}

void Stop_Zero_Cohesion(Engine_State& state) {
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {Error_Head(kStiffClayWithWaterZeroCohesion), "",
                           "An error was detected in the input data used to compute p-y curves in ",
                           "stiff clay with free water.", "",
                           "Problem:  Zero was input for the cohesion of a stiff clay. ", "",
                           "Solution:  Check and compare the values of shear strength and revise the ",
                           "input so that the strength values are correct for the soil types specified.", ""});
  }
  Stop_With_Error(state, kStiffClayWithWaterZeroCohesion);
}

// The strength-range warning of strength c, 0 for none.
int Strength_Warning(int iunits, double c) {
  if (iunits == i_USCS) {
    if (c < 3.472222) return -kWarningStiffClayWaterLowUS;
    if (c > 55.55556) return -kWarningStiffClayWaterHighUS;
  } else if (iunits == i_SI) {
    if (c < 23.94013) return -kWarningStiffClayWaterLowSI;
    if (c > 383.0421) return -kWarningStiffClayWaterHighSI;
  }
  return 0;
}

void Print_Block(Engine_State& state, const PY_Point& pt, const Stiff_Clay_Water_Curve& s, double c, double ca,
                 double gamma, double eps50) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const std::string length = PY_Length_Unit(units);
  const std::string stress = PY_Stress_Unit(units);
  const std::string per_volume = PY_Unit_Weight_Unit(units);
  const std::string force_per_length = std::string(units.Unit_Force_Per_Length.substr(
      0, units.Unit_Force_Per_Length.find_last_not_of(' ') + 1));
  using F = PY_Value_Form;
  Write_PY_Title(report, {s.cyclic ? "p-y Curve Computed Using Cyclic Criteria for Stiff Clay with Free Water"
                                   : "p-y Curve Computed Using Static Criteria for Stiff Clay with Free Water"});
  Write_PY_Value_Line(report, "Soil Layer Number           = ", pt.L);
  Write_PY_Value_Line(report, "Depth below pile head       = ", pt.xg + state.geometry.rd_GroundSurfaceDepth, F::F12_3,
                      length);
  Write_PY_Value_Line(report, "Depth below ground surface  = ", pt.xg, F::F12_3, length);
  Write_PY_Value_Line(report, "Equivalent Depth            = ", s.x, F::F12_3, length);
  Write_PY_Value_Line(report, "Diameter                    = ", state.py.rd_PointDiameter, F::F12_3, length);
  Write_PY_Value_Line(report, "c (at curve depth)          = ", c, F::F12_3, stress);
  Write_PY_Value_Line(report, "Avergage c                  = ", ca, F::F12_3, stress);
  Write_PY_Value_Line(report, "Average Eff. Unit Weight    = ", gamma, F::F12_5, per_volume);
  Write_PY_Value_Line(report, "k                           = ", s.k, F::F12_3, per_volume);
  Write_PY_Value_Line(report, "Epsilon50                   = ", eps50, F::F12_5);
  Write_PY_Value_Line(report, "y50                         = ", s.y50, F::F12_3, length);
  Write_PY_Value_Line(report, "As                          = ", s.As, F::F12_3);
  Write_PY_Value_Line(report, s.cyclic ? "Ac                          = " : "Ac (not used)               = ", s.Ac,
                      F::F12_5);
  Write_PY_Value_Line(report, "pct                         = ", s.pct, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "pcd                         = ", s.pcd, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "pc                          = ", s.pc, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "pu                          = ", s.pu, F::F12_3, force_per_length);
  Write_PY_Value_Line(report, "p-multiplier                = ", pt.pm, F::F12_5);
  Write_PY_Value_Line(report, "y-multiplier                = ", pt.ym, F::F12_5);
  if (s.cyclic) {
    Write_PY_Value_Line(report, "Number of Cycles of Loading = ", state.options.rd_NumberOfCycles, F::F12_0);
  }
  report.end_line();
  report.line("        y, " + length + "             p, " + PY_Force_Per_Length_Unit(units));
  report.line("----------------    -----------------");
  Write_PY_Curve_Depth_Record(state, pt);
}

// Static: dense along the rising branches to 6 As y50, then the falling line to 18 As y50 and
// far out. Cyclic: dense to the peak region at 0.6 yp, then the falling line and far out.
std::array<double, 17> Printed_Deflections(const Stiff_Clay_Water_Curve& s) {
  std::array<double, 17> y{};
  const double unit = s.cyclic ? s.yp : s.As * s.y50;
  const double step = s.cyclic ? 0.05 : 0.5;
  for (int k = 1; k <= 13; ++k) y[static_cast<std::size_t>(k - 1)] = (k - 1) * step * unit;
  const std::array<double, 4> tail = s.cyclic ? std::array<double, 4>{1.0, 1.4, 1.8, 20.0}
                                              : std::array<double, 4>{10.0, 14.0, 18.0, 200.0};
  for (std::size_t k = 0; k < tail.size(); ++k) y[13 + k] = tail[k] * unit;
  return y;
}

struct Stiff_Clay_Water_Law {
  using Node = Stiff_Clay_Water_Node;
  static constexpr PY_Law_Hooks kHooks{.repeat_warnings = true, .still_current = true};
  Engine_State& state;
  int L;
  // The running mean of c from the layer's first point down: its sum and previous point.
  double sum = 0.0, z_previous = 0.0, c_previous = 0.0, z_first = 0.0;

  Layer_Resistance_Sum resistance{};

  bool Prepare(const PY_Point& pt, Node& node) {
    const auto& nodes = state.pile_nodes;
    auto& py = state.py;
    Start_Layer_Resistance(state, pt);
    const double b = py.rd_PointDiameter;
    const double c = C(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;
    // The first point may sit on a boundary where the strength is still that of the layer
    // above; every later point must have strength.
    if (!pt.first && c < 1.0E-10) {
      Stop_Zero_Cohesion(state);
      return false;
    }
    if (!py.b_AtInterface) node.warning = Strength_Warning(state.options.IUNITS, c);
    if (node.warning != 0) Add_Warning(state.warnings, node.warning);
    const double gamma = Compute_Avg_Eff_Unit_Weight(state, pt.z);
    if (state.run.i_ErrorNumber > 0) return false;

    // The mean strength of the layer from its first point down. A printed depth has no node
    // of its own, so the printed depths of the layer serve as the points of the mean.
    const double z_here = In_Print_Mode(state) ? pt.z : nodes.rd_NodeDepth[pt.i];
    double ca = c;
    if (pt.first) {
      sum = 0.0;
      z_first = z_here;
    } else {
      const double zp = In_Print_Mode(state) ? z_previous : nodes.rd_NodeDepth[pt.i - 1];
      sum += (pt.z - zp) * (c_previous + c) / 2.0;
      const double z0 = In_Print_Mode(state) ? z_first : nodes.rd_NodeDepth[nodes.ITOP];
      if (pt.z - z0 != 0.0) ca = sum / (pt.z - z0);
    }
    z_previous = z_here;
    c_previous = c;
    if (L == 1) {
      ca = Compute_Average_Shear_Strength(state, pt.z);
      if (state.run.i_ErrorNumber > 0) return false;
    }

    Stiff_Clay_Water_Curve s;
    s.cyclic = state.options.b_Cyclic;
    s.k = Stiff_Clay_Subgrade_Modulus(state, L, pt.z, c, Missing_K::Zero_Or_Less);
    const double eps50 = Stiff_Clay_Epsilon50(state, L, pt.z, c, &Default_Epsilon50);
    if (state.run.i_ErrorNumber > 0) return false;

    py.rd_PointCohesion = c;
    py.rd_PointAvgCohesion = ca;
    py.rd_PointAvgUnitWeight = gamma;
    if (Needs_Equivalent_Depth(state, pt)) Compute_Equivalent_Depth(state, L);
    s.x = Curve_Depth(state, pt);

    s.As = Stiff_Clay_As(s.x / b);
    s.Ac = Stiff_Clay_Ac(s.x / b);
    s.kx = s.k * s.x;
    const double f = Stiff_Clay_Slope_Factor(Deflection_For_Slope_Sign(state, pt), state.geometry.rd_EffectiveSlope);
    s.pct = ((gamma * b + 2.83 * ca) * s.x + 2.0 * ca * b) * f;
    s.pcd = 11.0 * c * b;
    s.y50 = eps50 * b;
    s.pc = std::min(s.pct, s.pcd);
    s.pu = Residual_Factor(s.cyclic, s.As, s.Ac) * s.pc;
    s.yp = 4.1 * s.As * s.y50;

    if (In_Print_Mode(state)) Print_Block(state, pt, s, c, ca, gamma, eps50);

    resistance.Add(state, pt, s.pu, [&](double dz) {
      const double x = s.x + dz;
      const double pc = std::min(((gamma * b + 2.83 * ca) * x + 2.0 * ca * b) * f, s.pcd);
      return Residual_Factor(s.cyclic, Stiff_Clay_As(x / b), Stiff_Clay_Ac(x / b)) * pc;
    });
    // Above the pile head the layer's resistance is the mean of this point's and the
    // surface's, where the wedge of the mean strength 2 ca b carries the factor of x = 0.
    const double pu_surface = Residual_Factor(s.cyclic, Stiff_Clay_As(0.0), Stiff_Clay_Ac(0.0)) *
                              std::min(2.0 * ca * b * f, s.pcd);
    Replace_Resistance_Above_Pile_Head(state, pt, pu_surface, s.pu);

    if (In_Print_Mode(state)) {
      Print_PY_Curve(state, pt, Printed_Deflections(s), [&s](double y) { return Stiff_Clay_Water_P(s, y); },
                     s.cyclic ? PY_Row_Form::Fixed : PY_Row_Form::Field_Writers);
      return true;
    }
    node.s = s;
    node.slope_class = Sloping_Ground_Class(state, nodes.rd_Deflection[pt.i]);
    return true;
  }
  bool Still_Current(const Node& node, int i) const {
    return node.slope_class == Sloping_Ground_Class(state, state.pile_nodes.rd_Deflection[i]);
  }
  void Repeat_Warnings(const Node& node) {
    if (node.warning != 0) Add_Warning(state.warnings, node.warning);
  }
  void Evaluate(const PY_Point& pt, const Node& node) { Evaluate_Stiff_Clay_Water_Node(state, pt, node.s); }
};

}  // namespace

void Compute_PY_Stiff_Clay_With_Free_Water(Engine_State& state, int L) {
  Run_PY_Pass<Stiff_Clay_Water_Law>(state, L);
}

}  // namespace vgo
