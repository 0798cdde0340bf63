// Pile properties and the mean distributed load at a position along the pile.
#include "core/pile_lookups.h"

#include <gtest/gtest.h>

#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Make_State;

TEST(PileProperties, ProductOfModulusAndInertiaInterpolatedAndTheLowerRowAtABoundary) {
  auto state = Make_State();
  auto& rows = state->section_properties;
  // Section 1 from 0 to 10 (width 2 to 4, E 1, I 100 to 300), section 2 from 10 to 20.
  rows.i_Number_of_Property_Points = 4;
  rows.rd_Prop_Depth = {0.0, 0.0, 10.0, 10.0, 20.0};
  rows.rd_Prop_Width = {0.0, 2.0, 4.0, 6.0, 6.0};
  rows.rd_Prop_Inertia = {0.0, 100.0, 300.0, 50.0, 50.0};
  rows.rd_Prop_Modulus = {0.0, 1.0, 2.0, 10.0, 10.0};
  rows.rd_Prop_Area = {0.0, 1.0, 1.0, 1.0, 1.0};
  const auto& at = state->pile_properties;
  Interpolate_Pile_Properties(*state, 5.0);
  EXPECT_DOUBLE_EQ(at.rd_WidthAtDepth, 3.0);
  EXPECT_DOUBLE_EQ(at.rd_InertiaAtDepth, 200.0);
  EXPECT_DOUBLE_EQ(at.rd_EIAtDepth, (100.0 + 600.0) / 2.0);  // not 1.5 x 200
  Interpolate_Pile_Properties(*state, 10.0);
  EXPECT_DOUBLE_EQ(at.rd_WidthAtDepth, 6.0);
  EXPECT_DOUBLE_EQ(at.rd_EIAtDepth, 500.0);
  Interpolate_Pile_Properties(*state, 25.0);
  EXPECT_DOUBLE_EQ(at.rd_WidthAtDepth, 6.0);
}

TEST(PileProperties, AboveTheFirstRowTheFirstRowHoldsNotAnExtrapolation) {
  auto state = Make_State();
  auto& rows = state->section_properties;
  // Rows from 10 to 20 below the head: followed upward, EI would reach -100 at the head.
  rows.i_Number_of_Property_Points = 2;
  rows.rd_Prop_Depth = {0.0, 10.0, 20.0};
  rows.rd_Prop_Width = {0.0, 2.0, 4.0};
  rows.rd_Prop_Inertia = {0.0, 100.0, 300.0};
  rows.rd_Prop_Modulus = {0.0, 1.0, 1.0};
  rows.rd_Prop_Area = {0.0, 5.0, 7.0};
  const auto& at = state->pile_properties;
  Interpolate_Pile_Properties(*state, 0.0);
  EXPECT_EQ(at.rd_WidthAtDepth, 2.0);
  EXPECT_EQ(at.rd_InertiaAtDepth, 100.0);
  EXPECT_EQ(at.rd_AreaAtDepth, 5.0);
  EXPECT_EQ(at.rd_EIAtDepth, 100.0);
  Interpolate_Pile_Properties(*state, 10.0);
  EXPECT_EQ(at.rd_EIAtDepth, 100.0);
  Interpolate_Pile_Properties(*state, 15.0);
  EXPECT_EQ(at.rd_EIAtDepth, 200.0);
}

TEST(DistributedLoad, MeanOverTheIncrementDividedByTheFullIncrement) {
  auto state = Make_State();
  auto& profile = state->dist_loads;
  state->pile_nodes.rd_IncrementLength = 4.0;
  state->geometry.rd_PileLength = 40.0;
  EXPECT_EQ(Average_Distributed_Load(*state, 12.0), 0.0);  // no profile
  profile.i_Number_of_Dist_Load_Points = 2;
  profile.rd_DistLoadDepth = {0.0, 10.0, 20.0};
  profile.rd_DistLoad = {0.0, 5.0, 5.0};
  EXPECT_DOUBLE_EQ(Average_Distributed_Load(*state, 12.0), 5.0);
  EXPECT_DOUBLE_EQ(Average_Distributed_Load(*state, 9.0), 1.25);
  EXPECT_EQ(Average_Distributed_Load(*state, 5.0), 0.0);
  // A step from 2 to 6 at 10.
  profile.i_Number_of_Dist_Load_Points = 4;
  profile.rd_DistLoadDepth = {0.0, 0.0, 10.0, 10.0, 20.0};
  profile.rd_DistLoad = {0.0, 2.0, 2.0, 6.0, 6.0};
  EXPECT_DOUBLE_EQ(Average_Distributed_Load(*state, 12.0), 6.0);
  EXPECT_DOUBLE_EQ(Average_Distributed_Load(*state, 8.0), 2.0);
  EXPECT_DOUBLE_EQ(Average_Distributed_Load(*state, 10.0), 4.0);
  // The head node stands for the half increment below the head, the tip node for the half
  // above the tip: their loads are the means over those halves, not halved again.
  EXPECT_DOUBLE_EQ(Average_Distributed_Load(*state, 0.0), 2.0);
  state->geometry.rd_PileLength = 20.0;
  EXPECT_DOUBLE_EQ(Average_Distributed_Load(*state, 20.0), 6.0);
  // A profile that goes on below the tip puts nothing of its part there on the tip node.
  state->geometry.rd_PileLength = 16.0;
  EXPECT_DOUBLE_EQ(Average_Distributed_Load(*state, 16.0), 6.0);
  EXPECT_DOUBLE_EQ(Average_Distributed_Load(*state, 12.0), 6.0);
}

}  // namespace
}  // namespace vgo
