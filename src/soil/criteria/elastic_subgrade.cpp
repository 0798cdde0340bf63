// The elastic subgrade criterion: the straight p-y line p = k b y, with the subgrade modulus k
// of the layer interpolated at the depth of the point. No layering correction and no integrated
// resistance. Two steps: a node's line is prepared once per load
// case, and each iteration evaluates only p(y).
#include <array>
#include <string>

#include "soil/criteria/criteria.h"
#include "soil/criteria/labelled_lines.h"
#include "soil/py_frame.h"

namespace vgo {

namespace {

const double kSmallDeflection = static_cast<double>(1.0E-14f);

// Everything of a node that does not depend on its deflection.
struct Elastic_Subgrade_Line {
  double k = 0.0;        // subgrade modulus at the depth, force per length cubed
  double modulus = 0.0;  // k b, the slope of the p-y line
};

double Elastic_Subgrade_P(const Elastic_Subgrade_Line& line, double y) { return line.modulus * y; }

// The line's slope; below the threshold without the p-multiplier.
double Elastic_Subgrade_Modulus(const Elastic_Subgrade_Line& line, const PY_Point& pt, double y) {
  if (y < kSmallDeflection) return line.modulus / pt.ym;
  return pt.pm * Elastic_Subgrade_P(line, y) / y / pt.ym;
}

// k at depth z on the line through the layer's two profile points, extended beyond them; a
// layer of no thickness has the value of its top point.
double Interpolate_Layer_Subgrade(const Engine_State& state, int L, double z) {
  const auto& profile = state.soil_profile;
  const auto top = static_cast<std::size_t>(2 * L - 1);
  const auto bottom = static_cast<std::size_t>(2 * L);
  const double d1 = profile.rd_ProfileDepth[top];
  const double d2 = profile.rd_ProfileDepth[bottom];
  const double k1 = profile.rd_ElasticSubgrade[top];
  if (d2 == d1) return k1;
  return k1 + (z - d1) * (profile.rd_ElasticSubgrade[bottom] - k1) / (d2 - d1);
}

Elastic_Subgrade_Line Prepare_Elastic_Subgrade_Line(const Engine_State& state, const PY_Point& pt, double b) {
  Elastic_Subgrade_Line line;
  line.k = Interpolate_Layer_Subgrade(state, pt.L, pt.z);
  line.modulus = line.k * b;
  return line;
}

void Print_Elastic_Subgrade_Block(Engine_State& state, const PY_Point& pt, const Elastic_Subgrade_Line& line,
                                  double b) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const std::string length = PY_Length_Unit(units);
  using F = PY_Value_Form;
  Write_PY_Title(report, {"p-y Curve for Elastic Subgrade"});
  Write_PY_Value_Line(report, Label_At_Column_56("Soil Layer Number"), pt.L);
  Write_PY_Value_Line(report, Label_At_Column_56("Depth below pile head"), pt.z, F::F12_3, length);
  Write_PY_Value_Line(report, Label_At_Column_56("Depth below Ground Surface"), pt.xg, F::F12_3, length);
  Write_PY_Value_Line(report, Label_At_Column_56("Shaft Diameter"), b, F::F12_3, length);
  Write_PY_Value_Line(report, Label_At_Column_56("Elastic Subgrade Modulus"), line.k, F::F12_3,
                      PY_Unit_Weight_Unit(units));
  Write_PY_Value_Line(report, Label_At_Column_56("p-multiplier"), pt.pm, F::F12_5);
  Write_PY_Value_Line(report, Label_At_Column_56("y-multiplier"), pt.ym, F::F12_5);
  report.end_line();
  Write_Tabbed_PY_Column_Header(state);
  Write_PY_Curve_Depth_Record(state, pt);
}

// Sixteen equal steps from 0 to two pile widths.
std::array<double, 17> Printed_Deflections(double b) {
  std::array<double, 17> y{};
  for (int j = 1; j <= 17; ++j) y[static_cast<std::size_t>(j - 1)] = (j - 1) * b / 8.0;
  return y;
}

// Nothing of the line depends on the deflection.
struct Elastic_Subgrade_Law {
  using Node = Elastic_Subgrade_Line;
  static constexpr PY_Law_Hooks kHooks{};
  Engine_State& state;
  int L;

  bool Prepare(const PY_Point& pt, Node& line) {
    if (state.run.i_ErrorNumber > 0) return false;
    const double b = state.py.rd_PointDiameter;
    line = Prepare_Elastic_Subgrade_Line(state, pt, b);
    if (In_Print_Mode(state)) {
      Print_Elastic_Subgrade_Block(state, pt, line, b);
      Print_PY_Curve(state, pt, Printed_Deflections(b), [&line](double y) { return Elastic_Subgrade_P(line, y); });
    }
    return true;
  }
  void Evaluate(const PY_Point& pt, const Node& line) {
    state.pile_nodes.rd_SoilModulus[pt.i] = Elastic_Subgrade_Modulus(line, pt, Relative_Deflection(state, pt));
    Apply_Soil_Movement_Load(state, pt);
  }
};

}  // namespace

void Compute_PY_Elastic_Subgrade(Engine_State& state, int L) {
  Run_PY_Pass<Elastic_Subgrade_Law>(state, L);
}

}  // namespace vgo
