// The per-case steps of this build inside the run sequence: what a load case and an LRFD
// combination leave in the node model when the run reaches the iteration, and a set-up error
// ending the run.
#include <gtest/gtest.h>

#include <string>

#include "control/run_steps.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Run_Folder;

Clock_Reading Fixed_Clock() { return {2026, 6, 30, 9, 15, 0}; }

// A 100-long elastic pile of width 1 in general units, 10 increments, ground at 20, one layer.
void Fill_Pile(Engine_State& s) {
  s.options.ICOM = 1;
  s.options.IUNITS = 3;
  s.solution.i_Number_of_Increments = 10;
  s.geometry.rd_PileLength = 100.0;
  s.geometry.rd_GroundSurfaceDepth = 20.0;
  s.sections.i_Number_of_Sections = 1;
  auto& rows = s.section_properties;
  rows.i_Number_of_Property_Points = 2;
  rows.rd_Prop_Depth[2] = 100.0;
  rows.rd_Prop_Inertia[1] = rows.rd_Prop_Inertia[2] = 10.0;
  rows.rd_Prop_Modulus[1] = rows.rd_Prop_Modulus[2] = 3.0;
  rows.rd_Prop_Width[1] = rows.rd_Prop_Width[2] = 1.0;
  // The soil profile starts at the ground surface, as the echo demands.
  s.unit_weights.rd_UnitWeightDepth[1] = 20.0;
  s.soil_layers.i_Number_of_Layers = 1;
  s.soil_layers.XLayerBottom[1] = 200.0;
  s.load_cases.i_Number_of_Load_Cases = 2;
  s.load_cases.i_LoadType[2] = 2;
  s.load_cases.rd_Load1[2] = 7.0;
  s.load_cases.rd_Load2[2] = 0.0;
  s.load_cases.rd_AxialLoad[2] = 9.0;
  s.dist_loads.i_Number_of_Dist_Load_Points = 2;
  s.dist_loads.rd_DistLoadDepth[2] = 100.0;
  s.dist_loads.rd_DistLoad[1] = s.dist_loads.rd_DistLoad[2] = 4.0;
}

struct Ran {
  int end_code;
  std::unique_ptr<Engine_State> state;
  std::string runtime;
  std::string report;
};

Ran Run_With(Run_Steps::Step reader) {
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", "VARNOP6\n");
  Run_Steps steps = Default_Run_Steps();
  steps.clock = &Fixed_Clock;
  steps.read_keyword = reader;
  // What the set-up leaves is read where the iteration would start.
  steps.iterate_load_case = nullptr;
  steps.print_load_case_results = nullptr;
  steps.summary_of_pile_responses = nullptr;  // the LRFD table would fail sections without capacities
  // The reader below leaves the factored loads as the LRFD load report of the echo would form
  // them, so the echo does not run.
  steps.echo_input = nullptr;
  // The tables are filled in place of the input, so the checks of the input do not run either.
  steps.validate_input = nullptr;
  auto state = std::make_unique<Engine_State>();
  const int end_code = Run_Analysis(*state, steps);
  return {end_code, std::move(state), folder.Read("run.msg"), folder.Read("report.out")};
}

TEST(LoadCaseSteps, TheLastCaseIsSetUpWhenTheRunReachesTheIteration) {
  const Ran ran = Run_With([](Engine_State& s) { Fill_Pile(s); });
  ASSERT_EQ(ran.end_code, 0) << ran.runtime;
  const auto& n = ran.state->pile_nodes;
  EXPECT_EQ(n.i_Number_of_Nodes, 11);
  EXPECT_EQ(n.rd_NodeEI[5], 30.0);
  EXPECT_EQ(n.rd_NodeLoad[1], 4.0);  // the mean over the half increment below the head
  EXPECT_EQ(n.rd_NodeLoad[5], 4.0);
  EXPECT_EQ(n.rd_SoilModulus[2], 0.0);  // depth 10, above the ground
  EXPECT_EQ(n.rd_SoilModulus[3], 50000.0);
  EXPECT_EQ(ran.state->soil_layers.i_TopNodeInLayer[1], 3);
  const auto& head = ran.state->head;
  EXPECT_EQ(head.i_HeadLoadType, 2);
  EXPECT_EQ(head.rd_HeadShear, 7.0);
  EXPECT_EQ(head.rd_SpecifiedSlope, 0.0);
  EXPECT_EQ(head.rd_HeadAxialLoad, 9.0);
}

TEST(LoadCaseSteps, AnLRFDCombinationGetsItsFactoredLoads) {
  const Ran ran = Run_With([](Engine_State& s) {
    Fill_Pile(s);
    s.options.UseLRFD = true;
    auto& lrfd = s.lrfd;
    lrfd.i_Number_of_LRFD_Loads = 1;
    lrfd.i_LRFDLoadType[1] = 3;
    lrfd.i_Number_of_LRFD_Dist_Points[1] = 2;
    lrfd.rd_LRFDDistDepth[2][1] = 100.0;
    lrfd.rd_LRFDDistLoad[1][1] = lrfd.rd_LRFDDistLoad[2][1] = 2.0;
    lrfd.i_Number_of_LRFD_Combinations = 2;
    lrfd.rd_LoadFactor[3][1] = 1.0;
    lrfd.rd_LoadFactor[3][2] = 1.5;
    lrfd.rd_FactoredShear[2] = 11.0;
    lrfd.rd_FactoredMoment[2] = 12.0;
    lrfd.rd_FactoredAxial[2] = 13.0;
  });
  ASSERT_EQ(ran.end_code, 0) << ran.runtime;
  const auto& n = ran.state->pile_nodes;
  // The profile of the LOADING section plays no part; combination 2 factors the LRFD load.
  EXPECT_EQ(n.rd_NodeLoad[1], 3.0);
  EXPECT_EQ(n.rd_NodeLoad[5], 3.0);
  EXPECT_EQ(n.rd_NodeLoad[12], 0.0);
  const auto& head = ran.state->head;
  EXPECT_EQ(head.i_HeadLoadType, 1);
  EXPECT_EQ(head.rd_HeadShear, 11.0);
  EXPECT_EQ(head.rd_HeadMoment, 12.0);
  EXPECT_EQ(head.rd_HeadAxialLoad, 13.0);
  // One table of the earthquake load per combination.
  std::size_t tables = 0;
  for (std::size_t at = ran.report.find("due to Earthquake Loads"); at != std::string::npos;
       at = ran.report.find("due to Earthquake Loads", at + 1)) {
    ++tables;
  }
  EXPECT_EQ(tables, 2u);
}

TEST(LoadCaseSteps, ACountBeyondItsTableEndsTheRunAtTheSetUp) {
  const Ran ran = Run_With([](Engine_State& s) {
    Fill_Pile(s);
    // Rows the table holds are a valid curve, so the echo passes the count on.
    s.tip_shear.i_Number_of_Tip_Shear_Points = 60;
    for (int k = 1; k <= kMaxTipShearPoints; ++k) s.tip_shear.rd_TipDisplacement[static_cast<std::size_t>(k)] = k - 1;
  });
  EXPECT_EQ(ran.end_code, 292);
  EXPECT_EQ(ran.runtime.find("Computing lateral response"), std::string::npos);
  EXPECT_NE(ran.runtime.find("Problem:  The number of tip shear points in the input, 60, exceeds the limit of 50."),
            std::string::npos);
}

}  // namespace
}  // namespace vgo
