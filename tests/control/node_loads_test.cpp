// Distributed loads at the nodes against hand-computed trapezoids: the mean over an increment
// at the ends and steps of a profile, and the LRFD loads by type, their report table and the
// factored combination.
#include "control/node_loads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/pile_setup.h"
#include "core/pile_lookups.h"
#include "core/field_writers.h"
#include "support/test_state.h"

namespace {

using vgo::Engine_State;
using Profile = std::vector<std::pair<double, double>>;

// The ends of a profile and several segments in one increment (the lookup's own tests hold
// the cases of a single segment and of a step).
TEST(NodeLoads, MeanOverTheIncrementAtTheEndsAndAcrossSegments) {
  struct Case {
    const char* name;
    Profile profile;
    double h, x, mean;
  };
  const Profile flat{{10.0, 5.0}, {20.0, 5.0}};
  const Case cases[] = {
      {"across the last point", flat, 4.0, 19.0, 3.0 * 5.0 / 4.0},
      {"beginning at the last point", flat, 4.0, 22.0, 0.0},
      {"across a step", {{0.0, 2.0}, {10.0, 2.0}, {10.0, 6.0}, {20.0, 6.0}}, 4.0, 10.0, (2.0 * 2.0 + 2.0 * 6.0) / 4.0},
      {"peak of a tent", {{0.0, 0.0}, {10.0, 10.0}, {20.0, 0.0}}, 4.0, 10.0, 36.0 / 4.0},
      {"several segments and the end", {{0.0, 0.0}, {1.0, 4.0}, {2.0, 0.0}, {3.0, 4.0}}, 4.0, 2.0, 6.0 / 4.0},
  };
  for (const Case& c : cases) {
    auto state = vgo::testing::Make_State();
    auto& p = state->dist_loads;
    p.i_Number_of_Dist_Load_Points = static_cast<int>(c.profile.size());
    for (std::size_t k = 0; k < c.profile.size(); ++k) {
      p.rd_DistLoadDepth[k + 1] = c.profile[k].first;
      p.rd_DistLoad[k + 1] = c.profile[k].second;
    }
    state->pile_nodes.rd_IncrementLength = c.h;
    state->geometry.rd_PileLength = 40.0;
    EXPECT_DOUBLE_EQ(vgo::Average_Distributed_Load(*state, c.x), c.mean) << c.name;
  }
}

void Add_LRFD_Load(Engine_State& state, int type, const Profile& points) {
  auto& lrfd = state.lrfd;
  const int l = ++lrfd.i_Number_of_LRFD_Loads;
  lrfd.i_LRFDLoadType[static_cast<std::size_t>(l)] = type;
  lrfd.i_Number_of_LRFD_Dist_Points[static_cast<std::size_t>(l)] = static_cast<int>(points.size());
  for (std::size_t p = 0; p < points.size(); ++p) {
    lrfd.rd_LRFDDistDepth[p + 1][static_cast<std::size_t>(l)] = points[p].first;
    lrfd.rd_LRFDDistLoad[p + 1][static_cast<std::size_t>(l)] = points[p].second;
  }
}

// A 400-inch pile in four increments of 100 (nodes at 0, 100, ..., 400), in an LRFD run.
std::unique_ptr<Engine_State> LRFD_Pile() {
  auto state = vgo::testing::Make_State();
  state->options.UseLRFD = true;
  vgo::Set_Unit_Labels(state->units, 1);
  state->solution.i_Number_of_Increments = 4;
  state->geometry.rd_PileLength = 400.0;
  state->sections.i_Number_of_Sections = 1;
  state->section_properties.i_Number_of_Property_Points = 2;
  state->section_properties.rd_Prop_Depth[2] = 400.0;
  // Two dead loads add up; the wind load begins above the head, where nothing is integrated;
  // the live load has no points.
  Add_LRFD_Load(*state, 1, {{0.0, 2.0}, {400.0, 2.0}});
  Add_LRFD_Load(*state, 5, {{-20.0, 4.0}, {100.0, 4.0}});
  Add_LRFD_Load(*state, 2, {});
  Add_LRFD_Load(*state, 1, {{0.0, 1.0}, {200.0, 1.0}});
  state->lrfd.i_Number_of_LRFD_Combinations = 2;
  state->lrfd.rd_LoadFactor[1][1] = 1.25;
  state->lrfd.rd_LoadFactor[5][1] = 1.5;
  state->lrfd.rd_LoadFactor[2][1] = 1.75;
  return state;
}

TEST(NodeLoads, LRFDLoadsByTypeAndTheirCombination) {
  auto state = LRFD_Pile();
  state->pile_nodes.rd_NodeLoad.fill(9.0);
  vgo::Set_Up_Load_Case(*state);
  const auto& loads = state->lrfd_node_loads.rd_LRFDNodeLoad;
  // The head and the tip nodes take the means over the half increments on the pile, [0, 50]
  // and [350, 400].
  const double dead[6] = {0.0, 3.0, 3.0, 2.5, 2.0, 2.0};
  const double wind[6] = {0.0, 4.0, 2.0, 0.0, 0.0, 0.0};
  for (std::size_t i = 1; i <= 5; ++i) {
    EXPECT_DOUBLE_EQ(loads[i][1], dead[i]) << "node " << i;
    EXPECT_DOUBLE_EQ(loads[i][5], wind[i]) << "node " << i;
    EXPECT_EQ(loads[i][2], 0.0);
  }
  // An LRFD set-up leaves the nodal loads to the combination.
  EXPECT_EQ(state->pile_nodes.rd_NodeLoad[3], 9.0);
  EXPECT_EQ(state->lrfd_node_loads.LRFD_Load_Type_Name[8], "Horizontal Soil Pressures     ");

  state->run.i_Load_Case = 1;
  vgo::Combine_LRFD_Node_Loads(*state);
  for (std::size_t i = 1; i <= 5; ++i) {
    EXPECT_DOUBLE_EQ(state->pile_nodes.rd_NodeLoad[i], 1.25 * dead[i] + 1.5 * wind[i]) << "node " << i;
  }
  state->run.i_Load_Case = 2;  // every factor 0
  vgo::Combine_LRFD_Node_Loads(*state);
  for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(state->pile_nodes.rd_NodeLoad[i], 0.0);
}

TEST(NodeLoads, LRFDReportTablePerLoadTypeWithLoads) {
  auto state = LRFD_Pile();
  vgo::Set_Up_Load_Case(*state);
  const std::string units = std::string(4, ' ') + "in" + std::string(12, ' ') + "lbs/in";
  std::vector<std::string> expected;
  const auto table = [&](const std::string& name, const std::vector<std::string>& rows) {
    for (const std::string& line :
         {std::string(), std::string(), std::string("Distributed Lateral Loads for LRFD:"),
          std::string("-----------------------------------"), std::string(), std::string(),
          "Sums of Distributed Lateral Load Per Unit Length due to " + name, std::string(),
          std::string("   Depth     Distributed Load"), units, std::string("----------   ----------------")}) {
      expected.push_back(line);
    }
    for (const std::string& row : rows) expected.push_back(row);
    expected.push_back("");
    expected.push_back("");
  };
  table("Dead Loads                    ", {"      0.00         3.00", "    100.00         3.00",
                                           "    200.00         2.50", "    300.00         2.00",
                                           "    400.00         2.00"});
  table("Wind Loads                    ", {"      0.00         4.00", "    100.00         2.00"});
  EXPECT_EQ(vgo::testing::Lines_Of(state->files.report.text()), expected);
}

}  // namespace
