// Per-case set-up of the pile model. Every count that sizes a loop here is checked against its
// table once, at the start of the set-up, so the lookups below index only what the tables hold.
#include "control/pile_setup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "control/node_loads.h"
#include "core/array_index.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/depth_rounding.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "core/pile_lookups.h"

namespace vgo {

namespace {

void Stop_Count_Error(Engine_State& state, const std::string& problem, const std::string& solution) {
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {"", "", Error_Head(kNodeCountOutOfRange), "", problem, solution});
  }
  Stop_With_Error(state, kNodeCountOutOfRange);
}

// The node arrays hold at most 501 nodes; a count outside them, or no increment at all, would
// overrun the arrays or divide by zero.
bool Increments_Fit(Engine_State& state) {
  const int increments = state.solution.i_Number_of_Increments;
  if (increments >= 1 && increments + 1 <= kMaxNodes) return true;
  std::string problem = "Problem:  The number of pile increments in the input, ";
  fmt::put_I0(problem, increments);
  problem += ", is outside the limits of 1 to 500.";
  Stop_Count_Error(state, problem, "Solution:  Enter a number of increments from 40 to 500.");
  return false;
}

// A count that the readers should have refused; here it would index past its table. The
// wording is that of the readers' own count error.
bool Count_Fits(Engine_State& state, std::string_view items, int n, int limit) {
  if (n <= limit) return true;
  const std::string what(items);
  Stop_Count_Error(state,
                   "Problem:  The number of " + what + " in the input, " + fmt::I0(n) + ", exceeds the limit of " +
                       fmt::I0(limit) + ".",
                   "Solution: Reduce the number of " + what + " to " + fmt::I0(limit) + " or fewer.");
  return false;
}

// Returns false (with the error stop made) at the first count outside its table. The result,
// not the error number, tells the caller: a type-4 case that ran out of iterations leaves its
// error number standing while the next case is still set up.
bool Set_Up_Counts_Fit(Engine_State& state) {
  const bool lrfd = state.options.UseLRFD;
  return Increments_Fit(state) &&
         Count_Fits(state, "pile sections", state.sections.i_Number_of_Sections, kMaxSections) &&
         Count_Fits(state, "pile property points", state.section_properties.i_Number_of_Property_Points,
                    kMaxPropertyRows) &&
         Count_Fits(state, "soil layers", state.soil_layers.i_Number_of_Layers, kMaxLayers) &&
         Count_Fits(state, "tip shear points", state.tip_shear.i_Number_of_Tip_Shear_Points,
                    kMaxTipShearPoints) &&
         Count_Fits(state, "soil movement points", state.soil_movement.i_Number_of_Soil_Movement_Points,
                    kMaxSoilMovementPoints) &&
         Count_Fits(state, "distributed load points", state.dist_loads.i_Number_of_Dist_Load_Points,
                    kMaxDistLoadPoints) &&
         Count_Fits(state, "load cases", state.load_cases.i_Number_of_Load_Cases, kMaxLoadCases) &&
         (!lrfd || Count_Fits(state, "LRFD loads", state.lrfd.i_Number_of_LRFD_Loads, kMaxLRFDLoads)) &&
         (!lrfd || Count_Fits(state, "LRFD load combinations", state.lrfd.i_Number_of_LRFD_Combinations,
                              kMaxLRFDCombinations));
}

// Nodes (or points) to layers by the given depths. A node on the boundary of two layers is the
// first node at or below the lower layer's top, so it belongs to the lower layer; a node within
// rounding of the boundary lies on it. The last node, the tip, on a boundary is the upper
// layer's last node. A printed depth is placed as a node of that depth is: the last of the
// printed depths on a boundary is the lower layer's unless it lies at the tip.
void Assign_To_Layers(Engine_State& state, int n, const Pile_Node_Model::Node_Array& depth, bool last_is_tip) {
  auto& layers = state.soil_layers;
  auto& report = state.files.report;
  const Depth_Rounding depths = Depths_Of(state);
  for (int L = 1; L <= kMaxLayerSlots; ++L) {
    layers.i_TopNodeInLayer[At(L)] = 0;
    layers.i_BottomNodeInLayer[At(L)] = 0;
  }
  n = Checked_Count(n, kMaxNodeIndex, "nodes to place in layers");
  const int layer_count = Checked_At_Most(layers.i_Number_of_Layers, kMaxLayers, "layers");
  if (layer_count <= 0) {
    layers.i_BottomNodeInLayer[1] = n;
    return;
  }
  int last = layer_count + 1;  // the layer that holds the last node
  for (int L = 1; L <= layer_count; ++L) {
    int a = 1;
    while (a <= n && !depths.not_above(depth[At(a)], layers.XLayerTop[At(L)])) ++a;
    if (a > n) continue;
    if (depths.not_below(depth[At(a)], layers.XLayerBottom[At(L)])) {
      layers.i_TopNodeInLayer[At(L)] = a;
      const bool on_bottom_above_next = L < layer_count && depths.on(depth[At(n)], layers.XLayerBottom[At(L)]) &&
                                        depths.on(depth[At(n)], layers.XLayerTop[At(L + 1)]);
      if (depths.not_below(depth[At(n)], layers.XLayerBottom[At(L)]) && (last_is_tip || !on_bottom_above_next)) {
        last = L;
        break;
      }
    }
  }
  layers.i_BottomNodeInLayer[At(last)] = n;
  for (int L = 1; L < last; ++L) {
    if (layers.i_TopNodeInLayer[At(L)] == 0) continue;
    int next = L + 1;
    while (next <= layer_count && layers.i_TopNodeInLayer[At(next)] == 0) ++next;
    if (next <= layer_count) {
      layers.i_BottomNodeInLayer[At(L)] = layers.i_TopNodeInLayer[At(next)] - 1;
      continue;
    }
    // Only layers that end above the last node come here; the layer's criterion then
    // processes no node.
    layers.i_BottomNodeInLayer[At(L)] = -1;
    const std::pair<std::string_view, int> lines[5] = {
        {"Num_Nodes_To_Assign = ", n}, {"ilayer = ", L}, {"klayer = ", next},
        {"jlayer = ", last}, {"i_Number_of_Layers = ", layers.i_Number_of_Layers}};
    report.line("ERROR 2 in computing i_BottomNodeInLayer");
    for (const auto& [label, value] : lines) {
      std::string line(label);
      fmt::put_I0(line, value);
      report.line(line);
    }
  }
}

}  // namespace

void Set_Node_Positions(Engine_State& state) {
  auto& nodes = state.pile_nodes;
  if (!Increments_Fit(state)) return;
  const int increments = state.solution.i_Number_of_Increments;
  nodes.i_Number_of_Nodes = increments + 1;
  nodes.rd_IncrementLength = state.geometry.rd_PileLength / increments;
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    nodes.rd_NodePosition[At(i)] = static_cast<double>(i - 1) * nodes.rd_IncrementLength;
  }
  nodes.rd_NodePosition[At(nodes.i_Number_of_Nodes)] = state.geometry.rd_PileLength;
}

void Set_Up_Pile_Nodes(Engine_State& state, bool average_node_loads) {
  auto& nodes = state.pile_nodes;
  const auto& geometry = state.geometry;
  const auto& properties = state.pile_properties;
  if (!Set_Up_Counts_Fit(state)) return;
  const int increments = state.solution.i_Number_of_Increments;
  const int n = increments + 1;
  nodes.i_Number_of_Nodes = n;
  nodes.rd_IncrementLength = geometry.rd_PileLength / increments;
  const double h = nodes.rd_IncrementLength;
  const double cos_batter = std::cos(geometry.rd_BatterAngle);
  // Properties and loads go by the position along the axis; the vertical depth serves the soil.
  for (int i = 1; i <= n; ++i) {
    const double x = static_cast<double>(i - 1) * h;
    nodes.rd_NodePosition[At(i)] = x;
    nodes.rd_NodeDepth[At(i)] = x * cos_batter;
    if (average_node_loads) nodes.rd_NodeLoad[At(i)] = Average_Distributed_Load(state, x);
    Interpolate_Pile_Properties(state, x);
    nodes.rd_NodeEI[At(i)] = properties.rd_EIAtDepth;
  }
  // (n - 1) h need not land on the length; the tip node is put there exactly.
  if (nodes.rd_NodePosition[At(n)] != geometry.rd_PileLength) nodes.rd_NodePosition[At(n)] = geometry.rd_PileLength;
  Assign_Nodes_To_Sections(state, n);
  Assign_Nodes_To_Layers(state, n);
  if (state.options.UseLRFD) Compute_LRFD_Distributed_Loads(state);
  if (state.soil_movement.i_Number_of_Soil_Movement_Points > 1) Interpolate_Soil_Movement_To_Nodes(state, n);
}

void Set_Up_Load_Case(Engine_State& state) { Set_Up_Pile_Nodes(state, !state.options.UseLRFD); }

void Assign_Nodes_To_Sections(Engine_State& state, int n) {
  auto& map = state.pile_nodes.i_SectionOfNode;
  const auto& positions = state.pile_nodes.rd_NodePosition;
  const auto& depth = state.section_properties.rd_Prop_Depth;
  const int sections = Checked_At_Most(state.sections.i_Number_of_Sections, kMaxSections, "sections");
  if (sections <= 1) {
    for (int i = 1; i <= kMaxNodeIndex + 1; ++i) map[At(i)] = 1;
    return;
  }
  Checked_At_Most(n, kMaxNodeIndex, "node count");
  map[1] = 1;
  // A node on a section boundary (to within rounding) belongs to the upper section; a node
  // that no section holds keeps what it had.
  const Depth_Rounding along = Depths_Of(state);
  for (int i = 2; i <= n; ++i) {
    for (int s = 1; s <= sections; ++s) {
      const double x = positions[At(i)];
      if (along.below(x, depth[At(2 * s - 1)]) && along.not_below(x, depth[At(2 * s)])) map[At(i)] = s;
    }
  }
}

void Assign_Nodes_To_Layers(Engine_State& state, int n) {
  Assign_To_Layers(state, n, state.pile_nodes.rd_NodeDepth, true);
}

void Assign_Points_To_Layers(Engine_State& state, int n) {
  const auto& position = state.pile_nodes.rd_NodePosition;
  const bool at_tip = n >= 1 && n <= kMaxNodeIndex && Depths_Of(state).on(position[At(n)], state.geometry.rd_PileLength);
  Assign_To_Layers(state, n, position, at_tip);
}

void Interpolate_Soil_Movement_To_Nodes(Engine_State& state, int n) {
  auto& nodes = state.pile_nodes;
  const auto& profile = state.soil_movement;
  const auto& d = profile.rd_SoilMovementDepth;
  const auto& s = profile.rd_SoilMovement;
  const int m = Checked_At_Most(profile.i_Number_of_Soil_Movement_Points, kMaxSoilMovementPoints, "soil movement points");
  // A profile needs two points to span a depth range.
  if (m < 2) return;
  Checked_At_Most(n, kMaxNodeIndex, "node count");
  const Depth_Rounding along = Depths_Of(state);
  int k = 2;
  for (int i = 1; i <= n; ++i) {
    const double x = nodes.rd_NodePosition[At(i)];
    double movement = 0.0;
    if (along.not_above(x, d[1]) && along.not_below(x, d[At(m)])) {
      while (k < m && along.below(x, d[At(k)])) ++k;
      if (std::abs(d[At(k)] - d[At(k - 1)]) < 1.0E-5) {
        movement = (s[At(k - 1)] + s[At(k)]) / 2.0;
      } else {
        movement = s[At(k - 1)] + (x - d[At(k - 1)]) * (s[At(k)] - s[At(k - 1)]) / (d[At(k)] - d[At(k - 1)]);
      }
    }
    nodes.rd_NodeSoilMovement[At(i)] = movement;
  }
}

void Set_Initial_Soil_Moduli(Engine_State& state) {
  auto& nodes = state.pile_nodes;
  const double ground = state.geometry.rd_GroundSurfaceDepth;
  const Depth_Rounding depths = Depths_Of(state);
  const int n = Checked_At_Most(nodes.i_Number_of_Nodes, kMaxNodeIndex, "node count");
  for (int i = 1; i <= n; ++i) {
    nodes.rd_SoilModulus[At(i)] = depths.above(nodes.rd_NodeDepth[At(i)], ground) ? 0.0 : kStartingSoilModulus;
  }
}

void Set_Head_Conditions_From_Case(Engine_State& state, int k) {
  auto& head = state.head;
  const auto& cases = state.load_cases;
  Checked_In_Range(k, 1, kMaxLoadCases, "load case of the pile-head conditions");
  const double load1 = cases.rd_Load1[At(k)];
  const double load2 = cases.rd_Load2[At(k)];
  head.rd_HeadAxialLoad = cases.rd_AxialLoad[At(k)];
  head.i_HeadLoadType = cases.i_LoadType[At(k)];
  switch (head.i_HeadLoadType) {
    case kHeadShearAndMoment:
      head.rd_HeadShear = load1;
      head.rd_HeadMoment = load2;
      break;
    case kHeadShearAndSlope:
      head.rd_HeadShear = load1;
      head.rd_SpecifiedSlope = load2;
      break;
    case kHeadShearAndRotationalStiffness:
      head.rd_HeadShear = load1;
      head.rd_RotationalStiffness = load2;
      break;
    case kHeadDeflectionAndMoment:
      head.rd_SpecifiedDeflection = load1;
      head.rd_HeadMoment = load2;
      break;
    case kHeadDeflectionAndSlope:
      head.rd_SpecifiedDeflection = load1;
      head.rd_SpecifiedSlope = load2;
      break;
    default:
      break;  // the readers decide which types they accept
  }
}

void Set_Head_Conditions_From_Combination(Engine_State& state, int k) {
  auto& head = state.head;
  const auto& lrfd = state.lrfd;
  Checked_In_Range(k, 1, kMaxLRFDCombinations, "combination of the pile-head conditions");
  head.i_HeadLoadType = kHeadShearAndMoment;
  head.rd_HeadAxialLoad = lrfd.rd_FactoredAxial[At(k)];
  head.rd_HeadShear = lrfd.rd_FactoredShear[At(k)];
  head.rd_HeadMoment = lrfd.rd_FactoredMoment[At(k)];
}

void Set_Pile_Head_Conditions(Engine_State& state) {
  state.pile_nodes.rd_CurrentTipShear = 0.0;
  if (state.options.UseLRFD) {
    Set_Head_Conditions_From_Combination(state, state.run.i_Load_Case);
  } else {
    Set_Head_Conditions_From_Case(state, state.run.i_Load_Case);
  }
}

}  // namespace vgo
