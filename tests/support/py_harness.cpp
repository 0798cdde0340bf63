// The p-y criterion harness: fills only the tables a criterion reads.
#include "support/py_harness.h"

#include <cstdlib>

#include "core/field_writers.h"
#include "soil/py_frame.h"
#include "support/test_state.h"

namespace vgo::testing {

// Pads with spaces to 55 characters; for example, a 10-character label gets 45 spaces. A label of
// 55 or more characters gets no padding.
std::string At_Column_56(const std::string& label) {
  return label + std::string(label.size() < 55 ? 55 - label.size() : 0, ' ') + "= ";
}

std::vector<std::pair<double, double>> Plotted_PY_Points(const std::vector<std::string>& plot) {
  std::vector<std::pair<double, double>> points;
  for (const std::string& line : plot) {
    if (line.find("Line 8(") == std::string::npos || line.size() < 30) continue;
    points.emplace_back(std::strtod(line.substr(0, 15).c_str(), nullptr),
                        std::strtod(line.substr(15, 15).c_str(), nullptr));
  }
  return points;
}

PY_Harness::PY_Harness(double pile_length, int increments, int iunits) : state_(Make_State()) {
  auto& s = *state_;
  auto& nodes = s.pile_nodes;
  s.options.IUNITS = iunits;
  Set_Unit_Labels(s.units, iunits);
  s.geometry.rd_PileLength = pile_length;
  s.solution.i_Number_of_Increments = increments;
  s.soil_profile.rd_JParameter = 0.5;
  // With length 100 and 10 increments there are 11 nodes, h = 10, and positions 0, 10, ..., 90.
  // The last node is set to the length itself, so rounding in (i - 1) h cannot leave the tip
  // short.
  nodes.i_Number_of_Nodes = increments + 1;
  nodes.rd_IncrementLength = pile_length / increments;
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    nodes.rd_NodePosition[i] = i == nodes.i_Number_of_Nodes ? pile_length : (i - 1) * nodes.rd_IncrementLength;
    nodes.rd_NodeDepth[i] = nodes.rd_NodePosition[i];
    nodes.rd_SoilModulus[i] = 50000.0;
  }
  // Every layer slot is marked as having no equivalent depth yet, whether or not a layer is ever
  // added to it.
  for (int L = 1; L <= kMaxLayerSlots; ++L) s.soil_layers.rd_EquivalentDepth[L] = kEquivalentDepthNotComputed;
  // Called last because it reads rd_PileLength, which is set above.
  pile_width(1.0);
}

PY_Harness& PY_Harness::layer(int code, double top, double bottom, const Soil_Values& at_top,
                              const Soil_Values& at_bottom) {
  auto& layers = state_->soil_layers;
  auto& profile = state_->soil_profile;
  auto& weights = state_->unit_weights;
  // Layers are numbered from 1 in call order. The first layer also moves the ground surface to its
  // top, overriding the head default.
  const int L = ++layers.i_Number_of_Layers;
  layers.KSOIL[L] = code;
  layers.XLayerTop[L] = top;
  layers.XLayerBottom[L] = bottom;
  if (L == 1) state_->geometry.rd_GroundSurfaceDepth = top;
  // Each call appends two points, so a boundary depth appears twice: as the bottom of one layer
  // and the top of the next. The unit-weight count follows the profile count, so both tables stay
  // the same length.
  for (const auto& [depth, v] : {std::pair{top, at_top}, std::pair{bottom, at_bottom}}) {
    const int k = ++profile.i_Number_of_Profile_Points;
    profile.rd_ProfileDepth[k] = depth;
    profile.rd_Cohesion[k] = v.c;
    profile.rd_Epsilon50[k] = v.eps50;
    profile.rd_FrictionAngle[k] = v.phi;
    profile.rd_RQD[k] = v.rqd;
    weights.i_Number_of_Unit_Weight_Points = k;
    weights.rd_UnitWeightDepth[k] = depth;
    weights.rd_EffUnitWeight[k] = v.gamma;
  }
  // Remapped after every layer so that node ranges reflect all the layers added so far.
  map_nodes_to_layers();
  return *this;
}

PY_Harness& PY_Harness::pile_width(double b) {
  auto& rows = state_->section_properties;
  // Two rows, at the head and the tip, with the same width; inertia, modulus and area are set to
  // 1.
  rows.i_Number_of_Property_Points = 2;
  rows.rd_Prop_Depth[1] = 0.0;
  rows.rd_Prop_Depth[2] = state_->geometry.rd_PileLength;
  for (int k = 1; k <= 2; ++k) {
    rows.rd_Prop_Width[k] = b;
    rows.rd_Prop_Inertia[k] = 1.0;
    rows.rd_Prop_Modulus[k] = 1.0;
    rows.rd_Prop_Area[k] = 1.0;
  }
  return *this;
}

PY_Harness& PY_Harness::ground_surface(double depth) {
  state_->geometry.rd_GroundSurfaceDepth = depth;
  return *this;
}

PY_Harness& PY_Harness::deflection(int node, double y) {
  state_->pile_nodes.rd_Deflection[node] = y;
  return *this;
}

PY_Harness& PY_Harness::all_deflections(double y) {
  for (int i = 1; i <= state_->pile_nodes.i_Number_of_Nodes; ++i) deflection(i, y);
  return *this;
}

PY_Harness& PY_Harness::multipliers(double pm, double ym) {
  auto& m = state_->py_modifiers;
  // Two rows, at the head and at the tip.
  m.i_Number_of_PY_Modifiers = 2;
  m.rd_ModifierDepth[1] = 0.0;
  m.rd_ModifierDepth[2] = state_->geometry.rd_PileLength;
  for (int k = 1; k <= 2; ++k) {
    m.rd_PMultiplier[k] = pm;
    m.rd_YMultiplier[k] = ym;
  }
  return *this;
}

PY_Harness& PY_Harness::user_curve(int j, double depth, std::initializer_list<std::pair<double, double>> points) {
  auto& curves = state_->user_py_curves;
  const auto c = static_cast<std::size_t>(j);
  // Row 0 of the p table holds the curve's depth; the points fill rows 1 to the count.
  curves.rd_UserCurveP[c][0] = depth;
  curves.i_UserCurvePoints[c] = static_cast<int>(points.size());
  std::size_t k = 0;
  for (const auto& [y, p] : points) {
    ++k;
    curves.rd_UserCurveY[c][k] = y;
    curves.rd_UserCurveP[c][k] = p;
  }
  return *this;
}

void PY_Harness::map_nodes_to_layers() {
  auto& layers = state_->soil_layers;
  const auto& nodes = state_->pile_nodes;
  const bool print = state_->options.PrintPYCurves != 0;
  // In print mode, the entries mapped are the printed depths, which print has just written into
  // rd_NodePosition; otherwise the nodes are mapped by depth.
  const int n = print ? state_->py_depths.i_Number_of_PY_Depths : nodes.i_Number_of_Nodes;
  // Cleared first, so a layer that no node falls in is left with top and bottom 0.
  for (int L = 1; L <= kMaxLayerSlots; ++L) layers.i_TopNodeInLayer[L] = layers.i_BottomNodeInLayer[L] = 0;
  for (int i = 1; i <= n; ++i) {
    const double z = print ? nodes.rd_NodePosition[i] : nodes.rd_NodeDepth[i];
    // The search runs from the last layer upward and stops at the first match, which puts a
    // boundary node in the lower layer.
    for (int L = layers.i_Number_of_Layers; L >= 1; --L) {
      if (layers.XLayerTop[L] <= z && z <= layers.XLayerBottom[L]) {
        if (layers.i_TopNodeInLayer[L] == 0) layers.i_TopNodeInLayer[L] = i;
        layers.i_BottomNodeInLayer[L] = i;
        break;
      }
    }
  }
}

void PY_Harness::compute(PY_Criterion criterion, int L) {
  auto& nodes = state_->pile_nodes;
  // Cleared before mapping, because map_nodes_to_layers reads this flag to choose between nodes
  // and printed depths.
  state_->options.PrintPYCurves = 0;
  map_nodes_to_layers();
  nodes.ITOP = state_->soil_layers.i_TopNodeInLayer[L];
  nodes.IBOT = state_->soil_layers.i_BottomNodeInLayer[L];
  // Each call is a pass of a load case of its own: the test may have changed the soil since.
  Forget_PY_Preparations(*state_);
  criterion(*state_, L);
}

void PY_Harness::print(PY_Criterion criterion, int L, std::initializer_list<double> depths) {
  auto& nodes = state_->pile_nodes;
  auto& printed = state_->py_depths;
  // Set before mapping, so the map uses the printed depths.
  state_->options.PrintPYCurves = 1;
  printed.i_Number_of_PY_Depths = 0;
  for (double depth : depths) {
    const int k = ++printed.i_Number_of_PY_Depths;
    printed.rd_PYDepth[k] = depth;
    // This overwrites the first nodes' positions, and they stay changed after the call. compute
    // maps by rd_NodeDepth, so it is not affected.
    nodes.rd_NodePosition[k] = depth;
  }
  map_nodes_to_layers();
  nodes.ITOP = state_->soil_layers.i_TopNodeInLayer[L];
  nodes.IBOT = state_->soil_layers.i_BottomNodeInLayer[L];
  criterion(*state_, L);
}

// Each accessor splits the whole text written so far into lines.
std::vector<std::string> PY_Harness::report() const { return Lines_Of(state_->files.report.text()); }
std::vector<std::string> PY_Harness::runtime() const { return Lines_Of(state_->files.runtime.text()); }
std::vector<std::string> PY_Harness::plot() const { return Lines_Of(state_->files.plot.text()); }

}  // namespace vgo::testing
