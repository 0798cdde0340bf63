// Printed p-y curves at user depths. The criteria evaluate the printed depths as if they were
// nodes, so the node positions are lent to them for the duration of the call.
#include "control/py_curves_at_depths.h"

#include <algorithm>
#include <array>
#include <string>

#include "control/pile_setup.h"
#include "core/depth_rounding.h"
#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "core/plot_records.h"
#include "soil/py_dispatch.h"
#include "soil/py_frame.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

// Printed depths k = first..last of one layer, printed by one criterion call.
struct Depth_Run {
  int L = 0;
  int first = 0;
  int last = 0;
};

struct Depth_Runs {
  int count = 0;
  std::array<Depth_Run, kMaxPrintedDepths + 1> run{};
};

// g++ 12 at -O3 takes the string concatenations below for a memcpy that may overlap itself
// (a false -Wrestrict, its bug 105329).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void Write_PY_Depth_Above_Ground(Engine_State& state, int k) {
  const auto& geometry = state.geometry;
  const std::string length = " " + PY_Length_Unit(state.units);
  const std::string number = "p-y curves cannot be generated at depth number " + fmt::I0(k);
  const std::string location =
      "This location is " + F_Or_ES(state.py_depths.rd_PYDepth[static_cast<std::size_t>(k)], 9, 3) + length +
      " below the pile head and ";
  const std::string ground =
      "The ground surface is " + F_Or_ES(geometry.rd_GroundSurfaceDepth, 9, 3) + length + " below the top of the pile.";
  for (Text_Channel* channel : {&state.files.report, &state.files.runtime}) {
    Write_Lines(*channel, {"**** Input Data Error No. 23 (NON-FATAL) ****", "", number, location,
                           "is above the ground surface for this problem.", "", ground, ""});
  }
  state.run.i_ErrorNumber = End_Code(kPYDepthAboveGround);
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

bool Ascending(const Printed_PY_Depths& depths, int n) {
  for (int k = 2; k <= n; ++k) {
    if (depths.rd_PYDepth[static_cast<std::size_t>(k)] < depths.rd_PYDepth[static_cast<std::size_t>(k - 1)]) {
      return false;
    }
  }
  return true;
}

// The layer that holds depth d: the last whose top and bottom enclose it, so a depth on a
// boundary (to within rounding) belongs to the lower layer, as the node map places it; at the
// tip, the first, as the tip node is the upper layer's. 0 when none does.
int Layer_Holding(const Engine_State& state, int number_of_layers, double d) {
  const auto& layers = state.soil_layers;
  const Depth_Rounding depths = Depths_Of(state);
  const auto holds = [&](int L) {
    const auto l = static_cast<std::size_t>(L);
    return depths.not_above(d, layers.XLayerTop[l]) && depths.not_below(d, layers.XLayerBottom[l]);
  };
  if (depths.on(d, state.geometry.rd_PileLength)) {
    for (int L = 1; L <= number_of_layers; ++L) {
      if (holds(L)) return L;
    }
    return 0;
  }
  for (int L = number_of_layers; L >= 1; --L) {
    if (holds(L)) return L;
  }
  return 0;
}

// The criterion calls of the print pass. An ascending list goes layer by layer through the
// map of the printed depths onto the layers. In a list out of order the layers of the map
// would not hold the depths they claim, so the list is walked in its own order and every
// run of depths in one layer is printed with that layer.
Depth_Runs Runs_Of_Depths(Engine_State& state, int n, int number_of_layers) {
  const auto& layers = state.soil_layers;
  Depth_Runs runs;
  if (Ascending(state.py_depths, n)) {
    for (int L = 1; L <= number_of_layers; ++L) {
      const int top = layers.i_TopNodeInLayer[static_cast<std::size_t>(L)];
      if (top == 0) continue;
      runs.run[static_cast<std::size_t>(++runs.count)] = {L, top, layers.i_BottomNodeInLayer[static_cast<std::size_t>(L)]};
    }
    return runs;
  }
  for (int k = 1; k <= n; ++k) {
    const int L = Layer_Holding(state, number_of_layers, state.py_depths.rd_PYDepth[static_cast<std::size_t>(k)]);
    if (L == 0) continue;
    Depth_Run& current = runs.run[static_cast<std::size_t>(runs.count)];
    if (runs.count > 0 && current.L == L && current.last == k - 1) {
      current.last = k;
    } else {
      runs.run[static_cast<std::size_t>(++runs.count)] = {L, k, k};
    }
  }
  return runs;
}

// The node model as the set-up of a case leaves it, for the results that follow.
void Rebuild_Node_Model(Engine_State& state) {
  const int error_before = state.run.i_ErrorNumber;
  Set_Node_Positions(state);
  if (state.run.i_ErrorNumber != error_before) return;
  const int n = state.pile_nodes.i_Number_of_Nodes;
  Assign_Nodes_To_Layers(state, n);
  Assign_Nodes_To_Sections(state, n);
}

}  // namespace

void Print_PY_Curves_At_Depths(Engine_State& state) {
  auto& nodes = state.pile_nodes;
  auto& layers = state.soil_layers;
  auto& py = state.py;
  const auto& depths = state.py_depths;
  Report_Heading(state.files.report, 0, "p-y Curves Reported for Specified Depths", 0);
  const int n = Checked_At_Most(depths.i_Number_of_PY_Depths, kMaxPrintedDepths, "printed p-y depths");
  for (int k = 1; k <= n; ++k) {
    const double depth = depths.rd_PYDepth[static_cast<std::size_t>(k)];
    if (Depths_Of(state).above(depth, state.geometry.rd_GroundSurfaceDepth)) {
      Write_PY_Depth_Above_Ground(state, k);
      Write_Plot_Line7_Above_Ground(state.files.plot, depth);
      Rebuild_Node_Model(state);
      return;
    }
    nodes.rd_NodePosition[static_cast<std::size_t>(k)] = depth;
  }
  Assign_Points_To_Layers(state, n);
  const int number_of_layers = Checked_Count(layers.i_Number_of_Layers, kMaxLayers, "layers");
  const Depth_Runs runs = Runs_Of_Depths(state, n, number_of_layers);
  for (int r = 1; r <= runs.count; ++r) {
    const Depth_Run& run = runs.run[static_cast<std::size_t>(r)];
    py.i_RockLayerCount = layers.b_BelowRock[static_cast<std::size_t>(run.L)] ? 1 : 0;
    nodes.ITOP = run.first;
    nodes.IBOT = run.last;
    const Soil_Model* model = Soil_Model_Of_Code(layers.KSOIL[static_cast<std::size_t>(run.L)]);
    // Massive rock and frozen soil have no printed curve; their depths get the spacing only.
    if (model != nullptr && model->printed_at_depths) {
      if (const PY_Criterion criterion = Criterion_Of_Layer(state, run.L)) criterion(state, run.L);
      if (state.run.i_ErrorNumber > 0) return;
    }
    state.files.report.empty_lines(3);
  }
  // The rock count is left as the deepest layer sets it.
  if (number_of_layers > 0) {
    py.i_RockLayerCount = layers.b_BelowRock[static_cast<std::size_t>(number_of_layers)] ? 1 : 0;
  }
  Rebuild_Node_Model(state);
}

}  // namespace vgo
