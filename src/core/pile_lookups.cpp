// Pile properties and distributed load at a position along the pile.
#include "core/pile_lookups.h"

#include <algorithm>

#include "core/array_index.h"
#include "core/depth_rounding.h"
#include "core/internal_checks.h"

namespace vgo {

void Interpolate_Pile_Properties(Engine_State& state, double x) {
  const auto& rows = state.section_properties;
  auto& at = state.pile_properties;
  const int n = Checked_At_Most(rows.i_Number_of_Property_Points, kMaxPropertyRows, "pile property rows");
  if (n < 1) return;
  auto take_row = [&](int k) {
    at.rd_WidthAtDepth = rows.rd_Prop_Width[k];
    at.rd_BendingDepthAtDepth = rows.rd_Prop_Bending_Depth[k];
    at.rd_InertiaAtDepth = rows.rd_Prop_Inertia[k];
    at.rd_AreaAtDepth = rows.rd_Prop_Area[k];
    at.rd_EIAtDepth = rows.rd_Prop_Modulus[k] * rows.rd_Prop_Inertia[k];
  };
  // A position within rounding of a row's depth lies on the row.
  const Depth_Rounding along = Depths_Of(state);
  // Above the first row the first row's values hold: a slope followed upward from the first
  // two rows could reach a negative width or stiffness at the pile head.
  if (along.above(x, rows.rd_Prop_Depth[1])) {
    take_row(1);
    return;
  }
  int k = 2;
  while (k <= n && along.below(x, rows.rd_Prop_Depth[k])) ++k;
  if (k > n || along.on(x, rows.rd_Prop_Depth[n])) {
    take_row(n);
    return;
  }
  if (along.on(x, rows.rd_Prop_Depth[k])) {
    // Two rows of one depth. Between two sections of the section map (the bottom row of one,
    // the top row of the next) the node is the upper section's, as the map places it, and
    // takes all of that section's values: its stiffness, width and stress data come from one
    // section, never the stiffness of one and the width of the other (an elastic section over
    // a computed one, whose rows hold no stiffness, would leave a hinge). A step within the
    // rows of one section gives the values below it.
    const bool step = k < n && rows.rd_Prop_Depth[k + 1] == rows.rd_Prop_Depth[k];
    const int sections = state.sections.i_Number_of_Sections;
    const bool between_sections = step && sections > 1 && k % 2 == 0 && k / 2 < sections;
    take_row(step && !between_sections ? k + 1 : k);
    return;
  }
  const double span = rows.rd_Prop_Depth[k] - rows.rd_Prop_Depth[k - 1];
  if (span <= 0.0) {
    // Unreachable with ordered rows; rows out of order leave no slope to follow.
    take_row(k);
    return;
  }
  const double t = (x - rows.rd_Prop_Depth[k - 1]) / span;
  auto linear = [&](const Section_Property_Table::Row_Array& v) { return v[k - 1] + t * (v[k] - v[k - 1]); };
  at.rd_WidthAtDepth = linear(rows.rd_Prop_Width);
  at.rd_BendingDepthAtDepth = linear(rows.rd_Prop_Bending_Depth);
  at.rd_InertiaAtDepth = linear(rows.rd_Prop_Inertia);
  at.rd_AreaAtDepth = linear(rows.rd_Prop_Area);
  const double ei_upper = rows.rd_Prop_Modulus[k - 1] * rows.rd_Prop_Inertia[k - 1];
  const double ei_lower = rows.rd_Prop_Modulus[k] * rows.rd_Prop_Inertia[k];
  at.rd_EIAtDepth = ei_upper + t * (ei_lower - ei_upper);
}

Load_Cell Node_Load_Cell(const Engine_State& state, double x) {
  const double h = state.pile_nodes.rd_IncrementLength;
  const double length = state.geometry.rd_PileLength;
  Load_Cell cell{x - h / 2.0, x + h / 2.0, h};
  // The difference equations of the head and the tip stand for the half increment on the
  // pile, its soil spring at full intensity: their loads are the means over that half.
  if (cell.top < 0.0 || cell.bottom > length) {
    cell.top = std::max(cell.top, 0.0);
    cell.bottom = std::min(cell.bottom, length);
    cell.length = cell.bottom - cell.top;
  }
  return cell;
}

double Average_Distributed_Load(const Engine_State& state, double x) {
  const auto& profile = state.dist_loads;
  const Load_Cell cell = Node_Load_Cell(state, x);
  // A pile of no length has no increment to average over.
  if (!(cell.length > 0.0)) return 0.0;
  const int n = Checked_At_Most(profile.i_Number_of_Dist_Load_Points, kMaxDistLoadPoints, "distributed load points");
  const auto depth = [&](int k) { return profile.rd_DistLoadDepth[static_cast<std::size_t>(k)]; };
  const auto load = [&](int k) { return profile.rd_DistLoad[static_cast<std::size_t>(k)]; };
  return Integrate_Load_Profile(n, depth, load, cell.top, cell.bottom, Depths_Of(state)) / cell.length;
}

double Combine_Factored_Distributed_Load(const Engine_State& state, int i, int c) {
  const auto& factors = state.lrfd.rd_LoadFactor;
  const auto& loads = state.lrfd_node_loads.rd_LRFDNodeLoad;
  Checked_In_Range(i, 0, kMaxNodeIndex, "node");
  Checked_In_Range(c, 1, kMaxLRFDCombinations, "load combination");
  double sum = 0.0;
  for (int k = 1; k <= kNumberOfLRFDLoadTypes; ++k) sum += factors[At(k)][At(c)] * loads[At(i)][At(k)];
  return sum;
}

double Node_Distributed_Load(const Engine_State& state, int i, double s) {
  if (state.options.UseLRFD) return Combine_Factored_Distributed_Load(state, i, state.run.i_Load_Case);
  return Average_Distributed_Load(state, s);
}

}  // namespace vgo
