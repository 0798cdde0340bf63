// The common frame of the p-y criteria: every rule here holds for all of them alike, so that
// a criterion's own file holds only its curve, its constants and its report lines.
#include "soil/py_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/depth_rounding.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/pile_lookups.h"
#include "core/messages.h"
#include "core/plot_records.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

// A layer bottom this far above the pile head means the layer ends above the head.
constexpr double kAboveHead = -1.0E-8;
// A ground surface this far above the pile head.
constexpr double kGroundAboveHead = -1.0E-5;

// Every frame rule that depends on a layer's soil model looks it up here; a null result, when the
// layer's code names no model, makes the callers fall back to the depth below the ground or to
// plain plot text.
const Soil_Model* Model_Of_Layer(const Engine_State& state, int L) {
  return Soil_Model_Of_Code(state.soil_layers.KSOIL[Checked_In_Range(L, 1, kMaxLayerSlots, "layer of a p-y point")]);
}

// The length of one increment for the integrated resistance.
double Resistance_Step(const Engine_State& state) {
  // The pile length split evenly, e.g. length 100 over 50 increments gives 2. With no increments
  // the step is 0 instead of a division by zero, so the increment parts of a layer's sum add
  // nothing.
  const int increments = state.solution.i_Number_of_Increments;
  return increments > 0 ? state.geometry.rd_PileLength / increments : 0.0;
}

// Drops trailing blanks only, so a padded label such as "ft  " joins as "ft"; a label of blanks
// alone becomes empty, and leading blanks stay.
std::string Trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string{} : std::string(text.substr(0, end + 1));
}

enum class Multiplier { P, Y };

// Rows 1..n of the modifier table, with depths compared through Depth_Rounding. Example: depths 0,
// 10, 20 with values 1, 0.5, 0.8 and s = 15: the search moves k from 2 to 3 (15 is below 10) and
// the result is 0.5 + 5 * 0.3 / 10 = 0.65.
double Interpolate_Multiplier(const Engine_State& state, double s, Multiplier which) {
  const auto& table = state.py_modifiers;
  const int n = Checked_Count(table.i_Number_of_PY_Modifiers, kMaxPYModifiers, "p-y modifier rows");
  const auto& d = table.rd_ModifierDepth;
  const auto& v = which == Multiplier::P ? table.rd_PMultiplier : table.rd_YMultiplier;
  const Depth_Rounding along = Depths_Of(state);
  // A table of one row has no interval to interpolate in, and a point above the first row or below
  // the last is outside the table.
  if (n <= 1 || along.above(s, d[1]) || along.below(s, d[n])) return 1.0;
  int k = 2;
  while (k < n && along.below(s, d[k])) ++k;
  if (along.on(s, d[n])) return v[k];
  // A row depth given twice: with d[2] = d[3] = 10 and values 0.5 and 0.7, s = 10 takes 0.7.
  if (along.on(s, d[k])) return k < n && d[k + 1] == d[k] ? v[k + 1] : v[k];
  return v[k - 1] + (s - d[k - 1]) * (v[k] - v[k - 1]) / (d[k] - d[k - 1]);
}

}  // namespace

// Any nonzero PrintPYCurves counts as print mode.
bool In_Print_Mode(const Engine_State& state) { return state.options.PrintPYCurves != 0; }

PY_Point Begin_PY_Point(Engine_State& state, int L, int i) {
  const auto& nodes = state.pile_nodes;
  auto& py = state.py;
  PY_Point pt;
  pt.L = L;
  pt.i = i;
  pt.s = nodes.rd_NodePosition[i];
  // A printed depth has no vertical node depth, so its position along the pile stands for it. xg
  // below is negative where the point lies above the ground.
  pt.z = In_Print_Mode(state) ? pt.s : nodes.rd_NodeDepth[i];
  pt.xg = pt.z - state.geometry.rd_GroundSurfaceDepth;
  pt.first = i == nodes.ITOP;
  pt.last = i == nodes.IBOT;
  // The pile properties must be interpolated at s before the width is read from them, and they
  // stay at s for the criterion.
  Interpolate_Pile_Properties(state, pt.s);
  py.rd_PointDiameter = state.pile_properties.rd_WidthAtDepth;
  pt.pm = Interpolate_P_Multiplier(state, pt.s);
  pt.ym = Interpolate_Y_Multiplier(state, pt.s);
  return pt;
}

double Interpolate_P_Multiplier(const Engine_State& state, double s) {
  return Interpolate_Multiplier(state, s, Multiplier::P);
}

double Interpolate_Y_Multiplier(const Engine_State& state, double s) {
  return Interpolate_Multiplier(state, s, Multiplier::Y);
}

// Example: layer 2 with its top at 5, an equivalent depth of 3 and a node at z = 7 gives x = 7 - 5
// + 3 = 5. With any rock or frozen layer counted above, x stays the depth below the ground.
double Curve_Depth(const Engine_State& state, const PY_Point& pt) {
  const auto& layers = state.soil_layers;
  const Soil_Model* model = Model_Of_Layer(state, pt.L);
  if (model == nullptr || model->layering_rule == Layering_Rule::None || pt.L <= 1) return pt.xg;
  double x = pt.xg;
  // A computation pass always counts as placed; a printed curve only once its stored equivalent
  // depth is no longer the not-computed mark.
  const bool placed = !In_Print_Mode(state) || layers.rd_EquivalentDepth[pt.L] != kEquivalentDepthNotComputed;
  if (state.py.i_RockLayerCount == 0 && placed) {
    x = pt.z - layers.XLayerTop[pt.L] + layers.rd_EquivalentDepth[pt.L];
  }
  // When layer 1 or 2 ends above the pile head, this depth overrides the equivalent depth even
  // where one was computed.
  if (layers.XLayerBottom[1] < kAboveHead || layers.XLayerBottom[2] < kAboveHead) x = pt.z - layers.XLayerTop[1];
  return x;
}

// Only the first point of a layer asks for the correction, so the layer's top is placed once per
// pass and later points reuse the stored depth.
bool Needs_Equivalent_Depth(const Engine_State& state, const PY_Point& pt) {
  const Soil_Model* model = Model_Of_Layer(state, pt.L);
  if (model == nullptr || model->layering_rule == Layering_Rule::None || !pt.first || pt.L <= 1 ||
      state.py.i_RockLayerCount != 0) {
    return false;
  }
  // A printed curve of a layer that holds no node (one thinner than an increment) is placed
  // from the resistance of the layers above as the last computation pass left it, as that
  // pass would have placed the layer had it held a node.
  return !In_Print_Mode(state) || state.soil_layers.rd_EquivalentDepth[pt.L] == kEquivalentDepthNotComputed;
}

// Example: s = 7.4 and h = 2 give floor(3.7 + 0.5) + 1 = 5, the node at 8. The index is capped at
// the node count and is 1 for s or h not above 0.
double Deflection_For_Slope_Sign(const Engine_State& state, const PY_Point& pt) {
  const auto& nodes = state.pile_nodes;
  if (!In_Print_Mode(state)) return nodes.rd_Deflection[pt.i];
  // The print pass lends the node positions to the printed depths but leaves the increment
  // length, so the nodes still stand at (k - 1) h.
  const double h = nodes.rd_IncrementLength;
  const int last = std::max(1, Checked_At_Most(nodes.i_Number_of_Nodes, kMaxNodes, "node count"));
  double nearest = 1.0;
  if (h > 0.0 && pt.s > 0.0) nearest = std::min(std::floor(pt.s / h + 0.5) + 1.0, static_cast<double>(last));
  return nodes.rd_Deflection[static_cast<std::size_t>(nearest)];
}

// Exact comparisons, from below -t up to above t, give classes 0 to 6. A deflection that is not a
// number fails every comparison and falls through to 7.
int Deflection_Class(double Y, double t) {
  if (Y < -t) return 0;
  if (Y == -t) return 1;
  if (Y < 0.0) return 2;
  if (Y == 0.0) return 3;
  if (Y < t) return 4;
  if (Y == t) return 5;
  if (Y > t) return 6;
  return 7;
}

// Print passes leave the sum as the last computation pass left it.
void Start_Layer_Resistance(Engine_State& state, const PY_Point& pt) {
  if (!In_Print_Mode(state) && pt.first) state.soil_layers.rd_LayerUltimateResistance[pt.L] = 0.0;
}

// Example: layer 2 with its top at 5 and its first node at z = 6 gives above = 1. No length is
// given below the pile's last node, and a negative length is clamped to 0.
Layer_Ends Layer_Ends_Of(const Engine_State& state, const PY_Point& pt) {
  const auto& layers = state.soil_layers;
  const auto l = static_cast<std::size_t>(pt.L);
  Layer_Ends ends;
  if (pt.first) {
    const double top =
        pt.L == 1 ? std::max(layers.XLayerTop[l], state.geometry.rd_GroundSurfaceDepth) : layers.XLayerTop[l];
    ends.above = std::max(pt.z - top, 0.0);
  }
  if (pt.last && pt.i < state.pile_nodes.i_Number_of_Nodes) ends.below = std::max(layers.XLayerBottom[l] - pt.z, 0.0);
  return ends;
}

// Vertical length of an increment, e.g. 2 * cos(0) = 2 for a vertical pile.
double Layer_Resistance_Step(const Engine_State& state) {
  return Resistance_Step(state) * std::cos(state.geometry.rd_BatterAngle);
}

// Simpson's rule over each part. Example: a uniform pu of 10 over a step of 2 adds 2 * (10 + 40 +
// 10) / 6 = 20. The first point has no node before it, so it adds only its ends.
void Add_Layer_Resistance_Parts(Engine_State& state, const PY_Point& pt, const Layer_Ends& ends,
                                const Layer_Resistance_Values& v) {
  double& sum = state.soil_layers.rd_LayerUltimateResistance[pt.L];
  if (!pt.first) sum += v.step * (v.previous + 4.0 * v.middle + v.pu) / 6.0;
  if (ends.above > 0.0) sum += ends.above * (v.top + 4.0 * v.top_middle + v.pu) / 6.0;
  if (ends.below > 0.0) sum += ends.below * (v.pu + 4.0 * v.bottom_middle + v.bottom) / 6.0;
}

// The whole sum of layer 1 is overwritten by a trapezoid. Example: 0 at the surface, 10 at the
// point and a thickness of 4 give 20. This applies only when the ground lies more than 1E-5 above
// the head.
void Replace_Resistance_Above_Pile_Head(Engine_State& state, const PY_Point& pt, double pu_at_surface, double pu) {
  auto& layers = state.soil_layers;
  if (pt.L != 1 || !(state.geometry.rd_GroundSurfaceDepth < kGroundAboveHead)) return;
  layers.rd_LayerUltimateResistance[1] = (pu_at_surface + pu) / 2.0 * (layers.XLayerBottom[1] - layers.XLayerTop[1]);
}

// The node number follows the text with no field width.
void Stop_For_Modulus_Not_A_Number(Engine_State& state, const PY_Point& pt, Run_Error error, std::string_view text) {
  Stop_With_Error_Line(state, error, std::string(text) + fmt::I0(pt.i));
}

// The count is tested again because this is also reached without the inline test. The node load is
// overwritten rather than added to.
void Apply_Soil_Movement_Load_Term(Engine_State& state, const PY_Point& pt) {
  auto& nodes = state.pile_nodes;
  // The stiffness cases carry the head load alone: neither the distributed load nor the soil's
  // movement belongs to the head movement a stiffness divides by.
  if (In_Print_Mode(state) || state.run.b_StiffnessAnalysis) return;
  if (state.soil_movement.i_Number_of_Soil_Movement_Points < 1) return;
  nodes.rd_NodeLoad[pt.i] = nodes.rd_NodeSoilMovement[pt.i] * nodes.rd_SoilModulus[pt.i] +
                            Node_Distributed_Load(state, pt.i, pt.s);
}

void Write_PY_Title(Text_Channel& report, std::initializer_list<std::string_view> lines) {
  report.empty_lines(2);
  for (std::string_view line : lines) report.line(line);
  report.end_line();
}

// I12 truncates the value to an integer before writing it.
void Write_PY_Value_Line(Text_Channel& report, std::string_view label, double value, PY_Value_Form form,
                         std::string_view unit) {
  std::string& line = report.open_line();
  line += label;
  switch (form) {
    case PY_Value_Form::I12:
      fmt::put_I(line, static_cast<long long>(value), 12);
      break;
    case PY_Value_Form::F12_3:
      Put_F_Or_ES(line, value, 12, 3);
      break;
    case PY_Value_Form::F12_4:
      Put_F_Or_ES(line, value, 12, 4);
      break;
    case PY_Value_Form::F12_5:
      Put_F_Or_ES(line, value, 12, 5);
      break;
    case PY_Value_Form::F12_0:
      Put_F_Or_ES(line, value, 12, 0);
      break;
    case PY_Value_Form::ES12_5:
      fmt::put_ES(line, value, 12, 5);
      break;
  }
  if (!unit.empty()) {
    line += ' ';
    line += unit;
  }
  report.end_line();
}

void Write_PY_Value_Line(Text_Channel& report, std::string_view label, int value) {
  std::string& line = report.open_line();
  line += label;
  fmt::put_I(line, value, 12);
  report.end_line();
}

std::string PY_Length_Unit(const Unit_Labels& units) { return Trimmed(units.Unit_Length); }

// Force and length are trimmed so that labels from fixed-width fields join without gaps; the
// slash, power and square labels are joined as they stand.
std::string PY_Force_Per_Length_Unit(const Unit_Labels& units) {
  return Trimmed(units.Unit_Force) + units.Unit_Slash + Trimmed(units.Unit_Length);
}

std::string PY_Stress_Unit(const Unit_Labels& units) {
  return PY_Force_Per_Length_Unit(units) + units.Unit_Power + units.Unit_Square;
}

std::string PY_Unit_Weight_Unit(const Unit_Labels& units) {
  return PY_Force_Per_Length_Unit(units) + units.Unit_Power + Trimmed(units.Unit_Cube);
}

// The length unit is written in a field two characters wide.
void Write_PY_Column_Header(Engine_State& state, bool with_rule) {
  auto& report = state.files.report;
  const auto& units = state.units;
  report.end_line();
  std::string& line = report.open_line();
  line += "        y, ";
  fmt::put_A(line, PY_Length_Unit(units), 2);
  line += "            p, ";
  line += PY_Force_Per_Length_Unit(units);
  report.end_line();
  if (with_rule) report.line("----------------    -----------------");
}

// With no rock layer counted, the curve used the equivalent depth. Otherwise the layers above L
// are scanned, and the frozen-soil wording appears only when one has no criterion and none is
// rock-like.
void Write_PY_Depth_Note(Engine_State& state, int L) {
  auto& report = state.files.report;
  if (state.py.i_RockLayerCount <= 0) {
    report.line("This p-y curve is computed using the equivalent depth.");
    return;
  }
  bool below_rock = false, below_frozen_soil = false;
  const int layer = Checked_At_Most(L, kMaxLayerSlots, "layer of the curve");
  for (int j = 1; j < layer; ++j) {
    const Soil_Model* model = Model_Of_Layer(state, j);
    if (model == nullptr) continue;
    if (model->rock_like) below_rock = true;
    if (model->criterion == nullptr) below_frozen_soil = true;
  }
  report.line(below_frozen_soil && !below_rock
                  ? "This layer is below one or more layers of frozen soil.  In this case, the "
                  : "This layer is below one or more layers of rock.  In this case, the ");
  Write_Lines(report, {"layering correction is not used and the true depth below the ground ",
                       "surface is used when computing the p-y curve.  "});
}

// The output depth pt.i's printed depth, with empty text when the layer's code names no model.
void Write_PY_Curve_Depth_Record(Engine_State& state, const PY_Point& pt) {
  const Soil_Model* model = Model_Of_Layer(state, pt.L);
  Write_Plot_Line7(state.files.plot, state.py_depths.rd_PYDepth[pt.i], model != nullptr ? model->curve_depth_text : "",
                   pt.i);
}

// The mark comes after the p field in either form.
void Write_PY_Curve_Point(Engine_State& state, const PY_Point& pt, int k, double y, double p, PY_Row_Form form,
                          std::string_view mark) {
  auto& report = state.files.report;
  if (form == PY_Row_Form::Field_Writers) {
    Write_Spaces(report, 3);
    Write_Real_Field(report, y, 12);
    Write_Spaces(report, 5);
    Write_Real_Field(report, p, 12);
    report.write(mark);
    End_Report_Line(report);
  } else {
    report.line(F_Or_ES(y, 15, 4) + F_Or_ES(p, 17, 3) + std::string(mark));
  }
  // Without a model, the plot line takes two number columns, no text and label column 81.
  const Soil_Model* model = Model_Of_Layer(state, pt.L);
  if (model == nullptr) {
    Write_Plot_Line8(state.files.plot, y, p, k, true, "", 81);
    return;
  }
  // The cyclic text is used only in a cyclic run whose model gives one.
  const bool cyclic_text = state.options.b_Cyclic && !model->curve_point_text_cyclic.empty();
  Write_Plot_Line8(state.files.plot, y, p, k, model->point_number_two_columns,
                   cyclic_text ? model->curve_point_text_cyclic : model->curve_point_text, model->point_label_column);
}

// --- the two steps ------------------------------------------------------------------------

void Forget_PY_Preparations(Engine_State& state) { ++state.py_prepared.generation; }

namespace py_frame_detail {

namespace {

// Sized one past the maximum so that nodes and layers index from 1. Allocation happens once, and
// later calls keep the contents.
void Allocate_Once(PY_Prepared_Table& table) {
  if (table.nodes.empty()) table.nodes.resize(static_cast<std::size_t>(kMaxNodes) + 1);
  if (table.layers.empty()) table.layers.resize(static_cast<std::size_t>(kMaxLayerSlots) + 1);
}

bool Layer_In_Range(int L) { return L >= 1 && L <= kMaxLayerSlots; }

}  // namespace

// A layer matches only in a computation pass and only in the generation Forget_PY_Preparations
// last set. It must also have the same criterion tag, the same node range, and bitwise the same
// resistances above it.
bool Layer_Is_Prepared(const Engine_State& state, int L, const void* tag) {
  const auto& table = state.py_prepared;
  const auto& nodes = state.pile_nodes;
  if (In_Print_Mode(state) || !Layer_In_Range(L) || table.layers.empty()) return false;
  const PY_Prepared_Layer& layer = table.layers[static_cast<std::size_t>(L)];
  if (layer.generation != table.generation || layer.criterion != tag || layer.itop != nodes.ITOP ||
      layer.ibot != nodes.IBOT) {
    return false;
  }
  const auto& resistance = state.soil_layers.rd_LayerUltimateResistance;
  for (int M = 1; M < L; ++M) {
    // Bitwise: the layering correction must see exactly what it saw.
    const double then = layer.upper_resistance[static_cast<std::size_t>(M)];
    const double now = resistance[static_cast<std::size_t>(M)];
    // memcmp tells -0.0 from 0.0 and matches a stored NaN with itself, which == would not.
    if (std::memcmp(&then, &now, sizeof(double)) != 0) return false;
  }
  return true;
}

void Begin_Preparation(Engine_State& state, int L) {
  auto& table = state.py_prepared;
  if (In_Print_Mode(state) || !Layer_In_Range(L)) return;
  Allocate_Once(table);
  // While the table's generation is not 0, this mark keeps a preparing pass that stops before
  // End_Preparation from leaving the earlier record looking current.
  table.layers[static_cast<std::size_t>(L)].generation = 0;
}

// Print mode is not tested here; End_PY_Preparation tests it. A layer with IBOT < ITOP keeps no
// record.
void End_Preparation(Engine_State& state, int L, const void* tag) {
  auto& table = state.py_prepared;
  const auto& nodes = state.pile_nodes;
  if (!Layer_In_Range(L) || table.layers.empty() || nodes.IBOT < nodes.ITOP) return;
  PY_Prepared_Layer& layer = table.layers[static_cast<std::size_t>(L)];
  const auto& resistance = state.soil_layers.rd_LayerUltimateResistance;
  layer.criterion = tag;
  layer.itop = nodes.ITOP;
  layer.ibot = nodes.IBOT;
  layer.resistance = resistance[static_cast<std::size_t>(L)];
  for (int M = 1; M < L; ++M) layer.upper_resistance[static_cast<std::size_t>(M)] = resistance[static_cast<std::size_t>(M)];
  layer.point_values_after = state.py;
  layer.properties_after = state.pile_properties;
  // The generation is set last, so the record counts as current only after everything else is
  // stored.
  layer.generation = table.generation;
}

}  // namespace py_frame_detail

// L is not range-checked here. Run_PY_Pass calls this only after Layer_Is_Prepared accepted the
// same L.
void End_Prepared_PY_Pass(Engine_State& state, int L) {
  const PY_Prepared_Layer& layer = state.py_prepared.layers[static_cast<std::size_t>(L)];
  state.soil_layers.rd_LayerUltimateResistance[static_cast<std::size_t>(L)] = layer.resistance;
  state.py = layer.point_values_after;
  state.pile_properties = layer.properties_after;
}

}  // namespace vgo
