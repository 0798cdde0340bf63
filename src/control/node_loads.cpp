// LRFD distributed loads at the nodes. They are integrated by the same trapezoids as the
// LOADING profile, so that both treat steps and the ends of a profile alike.
#include "control/node_loads.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/array_index.h"
#include "core/depth_rounding.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "core/pile_lookups.h"

namespace vgo {

namespace {

// Indexed by load type 1..13; the empty entry at 0 lets a type number index the table directly.
constexpr std::array<std::string_view, kNumberOfLRFDLoadTypes + 1> kLRFDLoadTypeNames{
    "", "Dead Loads", "Live Loads", "Earthquake Loads", "Impact Loads", "Wind Loads", "Water Loads",
    "Ice Loads", "Horizontal Soil Pressures", "Live Roof Loads", "Rain Loads", "Snow Loads",
    "Temperature Loads", "Special Loads"};

// Drops trailing blanks only; text that is empty or all blanks gives an empty string.
std::string Trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string{} : std::string(text.substr(0, end + 1));
}

// Prints the nodal loads of load type k, one row per node with a nonzero load, under a heading and
// a units row.
void Write_LRFD_Node_Load_Table(Engine_State& state, int k) {
  const auto& nodes = state.pile_nodes;
  const auto& loads = state.lrfd_node_loads;
  const auto& units = state.units;
  auto& report = state.files.report;
  Write_Lines(report, {"", "", "Distributed Lateral Loads for LRFD:", "-----------------------------------", ""});
  report.end_line();
  report.line("Sums of Distributed Lateral Load Per Unit Length due to " + loads.LRFD_Load_Type_Name[At(k)]);
  report.end_line();
  report.line("   Depth     Distributed Load");
  std::string line;
  fmt::put_T(line, 5);
  fmt::put_A(line, units.Unit_Length, 3);
  fmt::put_T(line, 19);
  // The load unit is force per length, built from the trimmed unit names with the slash between
  // them, so padded unit fields leave no gaps.
  line += Trimmed(units.Unit_Force) + units.Unit_Slash + Trimmed(units.Unit_Length);
  report.line(line);
  report.line("----------   ----------------");
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    const double load = loads.rd_LRFDNodeLoad[At(i)][At(k)];
    // An exact zero means no load of this type reached the node, so the row is left out.
    if (load == 0.0) continue;
    line.clear();
    Put_F_Or_ES(line, nodes.rd_NodePosition[At(i)], 10, 2);
    fmt::put_X(line, 3);
    Put_F_Or_ES(line, load, 10, 2);
    report.line(line);
  }
  report.empty_lines(2);
}

}  // namespace

// Accumulates, for each load type, the integral of every LRFD load of that type over each node's
// cell, then turns each sum into a mean per unit length. The table for a type is printed only when
// some node carries its load.
void Compute_LRFD_Distributed_Loads(Engine_State& state) {
  const auto& nodes = state.pile_nodes;
  const auto& lrfd = state.lrfd;
  auto& loads = state.lrfd_node_loads;
  for (int k = 1; k <= kNumberOfLRFDLoadTypes; ++k) {
    std::string name(kLRFDLoadTypeNames[At(k)]);
    // Names are padded to 30 characters, so the heading that quotes a name carries its trailing
    // blanks.
    name.resize(30, ' ');
    loads.LRFD_Load_Type_Name[At(k)] = name;
  }
  // Every row is cleared, including rows past the current node count, so no loads remain from an
  // earlier, longer pile.
  for (auto& row : loads.rd_LRFDNodeLoad) row.fill(0.0);
  const double h = nodes.rd_IncrementLength;
  const Depth_Rounding along = Depths_Of(state);
  // A pile of no length has no increments to average over; its loads stay zero.
  const int node_count = h > 0.0 ? Checked_At_Most(nodes.i_Number_of_Nodes, kMaxNodes, "node count") : 0;
  const int load_count = Checked_At_Most(lrfd.i_Number_of_LRFD_Loads, kMaxLRFDLoads, "LRFD loads");
  for (int k = 1; k <= kNumberOfLRFDLoadTypes; ++k) {
    for (int l = 1; l <= load_count; ++l) {
      // The reader refuses a load of more points than the tables hold.
      const int n = Checked_At_Most(lrfd.i_Number_of_LRFD_Dist_Points[At(l)], kMaxLRFDDistPoints, "LRFD load points");
      // The point count is checked before the type test, so every load's count is checked on every
      // pass; a load of another type or with no points adds nothing.
      if (lrfd.i_LRFDLoadType[At(l)] != k || n <= 0) continue;
      const auto depth = [&](int p) { return lrfd.rd_LRFDDistDepth[At(p)][At(l)]; };
      const auto load = [&](int p) { return lrfd.rd_LRFDDistLoad[At(p)][At(l)]; };
      for (int i = 1; i <= node_count; ++i) {
        const Load_Cell cell = Node_Load_Cell(state, nodes.rd_NodePosition[At(i)]);
        loads.rd_LRFDNodeLoad[At(i)][At(k)] += Integrate_Load_Profile(n, depth, load, cell.top, cell.bottom, along);
      }
    }
  }
  // Each node's sum is the mean over the part of its increment on the pile, as for the
  // profile of the load cases.
  for (int i = 1; i <= node_count; ++i) {
    // The mean is the integral divided by the cell length. For example, an integral of 50 over a
    // cell 10 long gives a nodal load of 5.
    const double length = Node_Load_Cell(state, nodes.rd_NodePosition[At(i)]).length;
    for (int k = 1; k <= kNumberOfLRFDLoadTypes; ++k) loads.rd_LRFDNodeLoad[At(i)][At(k)] /= length;
  }
  for (int k = 1; k <= kNumberOfLRFDLoadTypes; ++k) {
    bool any = false;
    // The scan stops at the first nonzero node, since one is enough to print the table.
    for (int i = 1; i <= node_count && !any; ++i) any = loads.rd_LRFDNodeLoad[At(i)][At(k)] != 0.0;
    if (any) Write_LRFD_Node_Load_Table(state, k);
  }
}

void Combine_LRFD_Node_Loads(Engine_State& state) {
  auto& nodes = state.pile_nodes;
  const int c = state.run.i_Load_Case;
  const int node_count = Checked_At_Most(nodes.i_Number_of_Nodes, kMaxNodes, "node count");
  // Overwrites the load of each current node with the factored load of case i_Load_Case; rows past
  // the node count are left as they are.
  for (int i = 1; i <= node_count; ++i) nodes.rd_NodeLoad[At(i)] = Combine_Factored_Distributed_Load(state, i, c);
}

}  // namespace vgo
