// The per-case set-up: node positions and depths, properties by depth, the node maps to
// sections and layers, soil movement at the nodes, starting moduli, head conditions, and the
// counts refused before they could overrun a table.
#include "control/pile_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/pile_lookups.h"
#include "support/test_state.h"

namespace {

using vgo::Engine_State;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

struct Row {
  double depth, width, bending_depth, inertia, modulus, area;
};

void Fill_Property_Rows(Engine_State& state, const std::vector<Row>& rows) {
  auto& t = state.section_properties;
  t.i_Number_of_Property_Points = static_cast<int>(rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    t.rd_Prop_Depth[k + 1] = rows[k].depth;
    t.rd_Prop_Width[k + 1] = rows[k].width;
    t.rd_Prop_Bending_Depth[k + 1] = rows[k].bending_depth;
    t.rd_Prop_Inertia[k + 1] = rows[k].inertia;
    t.rd_Prop_Modulus[k + 1] = rows[k].modulus;
    t.rd_Prop_Area[k + 1] = rows[k].area;
  }
}

// Two sections meeting at 120: EI 1000 to 9000 along the first (E and I both vary, so the
// product and the product of the interpolated factors differ), 20000 along the second.
const std::vector<Row> kTwoSections = {{0.0, 24.0, 30.0, 1000.0, 1.0, 100.0},
                                       {120.0, 24.0, 30.0, 3000.0, 3.0, 100.0},
                                       {120.0, 36.0, 40.0, 5000.0, 4.0, 200.0},
                                       {400.0, 36.0, 50.0, 5000.0, 4.0, 200.0}};

void Fill_Layers(Engine_State& state, const std::vector<std::pair<double, double>>& layers) {
  auto& t = state.soil_layers;
  t.i_Number_of_Layers = static_cast<int>(layers.size());
  for (std::size_t L = 0; L < layers.size(); ++L) {
    t.XLayerTop[L + 1] = layers[L].first;
    t.XLayerBottom[L + 1] = layers[L].second;
  }
}

// A 400-inch pile of two sections in 40 increments of 10, in one soil layer.
std::unique_ptr<Engine_State> Two_Section_Pile() {
  auto state = vgo::testing::Make_State();
  state->solution.i_Number_of_Increments = 40;
  state->geometry.rd_PileLength = 400.0;
  state->sections.i_Number_of_Sections = 2;
  Fill_Property_Rows(*state, kTwoSections);
  Fill_Layers(*state, {{0.0, 500.0}});
  return state;
}

TEST(PileSetup, LastNodeSitsExactlyAtThePileLength) {
  auto state = Two_Section_Pile();
  const double length = 33.3 * 12.0;  // 33.3 ft in inches
  state->geometry.rd_PileLength = length;
  ASSERT_NE(40.0 * (length / 40.0), length);  // the premise: 40 h misses the length
  vgo::Set_Up_Load_Case(*state);
  const auto& n = state->pile_nodes;
  ASSERT_EQ(n.i_Number_of_Nodes, 41);
  EXPECT_EQ(n.rd_IncrementLength, length / 40.0);
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(n.rd_NodePosition[At(i)], (i - 1) * (length / 40.0));
  EXPECT_EQ(n.rd_NodePosition[41], length);
  // The depth of the last node was taken before its position was put at the length.
  EXPECT_EQ(n.rd_NodeDepth[41], 40.0 * (length / 40.0));
}

TEST(PileSetup, BatterShrinksDepthsWhileSectionsAndLoadsGoByPosition) {
  auto state = Two_Section_Pile();
  const double batter = 30.0 * 3.141592653589793 / 180.0;
  state->geometry.rd_BatterAngle = batter;
  // A load equal to the position along the pile: the mean over an increment is the position.
  state->dist_loads.i_Number_of_Dist_Load_Points = 2;
  state->dist_loads.rd_DistLoadDepth[2] = 400.0;
  state->dist_loads.rd_DistLoad[2] = 400.0;
  vgo::Set_Up_Load_Case(*state);
  const auto& n = state->pile_nodes;
  for (int i = 1; i <= 41; ++i) {
    const double x = (i - 1) * 10.0;
    EXPECT_DOUBLE_EQ(n.rd_NodeDepth[At(i)], x * std::cos(batter));
    // The head and the tip nodes stand for the half increments on the pile: their loads are
    // the means over [0, 5] and [395, 400].
    const double load = i == 1 ? 2.5 : i == 41 ? 397.5 : x;
    EXPECT_DOUBLE_EQ(n.rd_NodeLoad[At(i)], load) << "node " << i;
  }
  // Node 13 lies on the section boundary at 120 along the axis (104 vertically): the map puts
  // it in the upper section, and the property lookup gives it that section's bottom row.
  EXPECT_EQ(n.i_SectionOfNode[12], 1);
  EXPECT_EQ(n.i_SectionOfNode[13], 1);
  EXPECT_EQ(n.i_SectionOfNode[14], 2);
  EXPECT_EQ(n.rd_NodeEI[13], 9000.0);
  EXPECT_DOUBLE_EQ(n.rd_NodeEI[7], 5000.0);  // position 60: the product interpolated
  EXPECT_EQ(n.rd_NodeEI[1], 1000.0);
  EXPECT_EQ(n.rd_NodeEI[41], 20000.0);
}

TEST(PileSetup, PropertiesByPosition) {
  struct Case {
    double x;
    double width, bending_depth, inertia, area, EI;
  };
  // Written at every position, on a row too: a value left from an earlier lookup would give the
  // stress of a node on a row another section's fibre distance.
  const double kept = -1.0;
  const Case cases[] = {
      {0.0, 24.0, 30.0, 1000.0, 100.0, 1000.0},
      {60.0, 24.0, 30.0, 2000.0, 100.0, 5000.0},  // not 2 x 2000 = 4000
      {120.0, 24.0, 30.0, 3000.0, 100.0, 9000.0},  // on the boundary: the upper section's bottom
      {260.0, 36.0, 45.0, 5000.0, 200.0, 20000.0},
      {400.0, 36.0, 50.0, 5000.0, 200.0, 20000.0},
      {450.0, 36.0, 50.0, 5000.0, 200.0, 20000.0},  // deeper than the table: the last row
  };
  auto state = Two_Section_Pile();
  const auto& at = state->pile_properties;
  for (const Case& c : cases) {
    state->pile_properties.rd_BendingDepthAtDepth = kept;
    vgo::Interpolate_Pile_Properties(*state, c.x);
    EXPECT_DOUBLE_EQ(at.rd_WidthAtDepth, c.width) << "x = " << c.x;
    EXPECT_DOUBLE_EQ(at.rd_BendingDepthAtDepth, c.bending_depth) << "x = " << c.x;
    EXPECT_DOUBLE_EQ(at.rd_InertiaAtDepth, c.inertia) << "x = " << c.x;
    EXPECT_DOUBLE_EQ(at.rd_AreaAtDepth, c.area) << "x = " << c.x;
    EXPECT_DOUBLE_EQ(at.rd_EIAtDepth, c.EI) << "x = " << c.x;
  }
}

TEST(PileSetup, SectionMapKeepsWhatNoSectionHolds) {
  auto state = Two_Section_Pile();
  auto& n = state->pile_nodes;
  // The table ends at 300 while the nodes go on to 400.
  state->section_properties.rd_Prop_Depth[4] = 300.0;
  n.i_SectionOfNode.fill(9);
  vgo::Set_Up_Load_Case(*state);
  EXPECT_EQ(n.i_SectionOfNode[31], 2);  // position 300, the bottom of section 2
  EXPECT_EQ(n.i_SectionOfNode[32], 9);
  EXPECT_EQ(n.i_SectionOfNode[41], 9);
  EXPECT_EQ(n.i_SectionOfNode[42], 9);
  // One section holds every entry of the map.
  state->sections.i_Number_of_Sections = 1;
  vgo::Set_Up_Load_Case(*state);
  for (int i = 1; i <= 505; ++i) ASSERT_EQ(n.i_SectionOfNode[At(i)], 1) << "entry " << i;
}

TEST(PileSetup, NodesToLayers) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> layers;
    std::vector<int> top, bottom;  // layers 1.. and the slot after the last
  };
  // Nodes at depths 0, 10, ..., 400.
  const Case cases[] = {
      {"boundary node goes to the lower layer", {{15.0, 50.0}, {50.0, 500.0}}, {3, 6, 0}, {5, 41, 0}},
      {"a layer between two nodes holds none", {{15.0, 52.0}, {52.0, 55.0}, {55.0, 500.0}}, {3, 0, 7, 0},
       {6, 0, 41, 0}},
      {"the search stops at the layer of the last node", {{0.0, 400.0}, {400.0, 500.0}}, {1, 0, 0}, {41, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = Two_Section_Pile();
    Fill_Layers(*state, c.layers);
    vgo::Set_Up_Load_Case(*state);
    const auto& t = state->soil_layers;
    for (std::size_t L = 0; L < c.top.size(); ++L) {
      EXPECT_EQ(t.i_TopNodeInLayer[L + 1], c.top[L]) << "layer " << L + 1;
      EXPECT_EQ(t.i_BottomNodeInLayer[L + 1], c.bottom[L]) << "layer " << L + 1;
    }
    EXPECT_EQ(state->files.report.text(), "");
  }
}

// A depth within rounding of a node lies on it, whichever side of the node the binary
// rounding puts it: nodes at 0, 10, ..., 400, and a boundary at 50 (layers), 120 (sections)
// or 10 (the ground) moved by a hair of 1E-12 of the pile length up or down, against the
// same boundary moved by 1E-6 of the length, where the node is no longer on it.
TEST(PileSetup, ADepthWithinRoundingOfANodeLiesOnIt) {
  struct Case {
    double shift;
    bool on;
  };
  for (const Case c : {Case{0.0, true}, Case{-4.0E-10, true}, Case{4.0E-10, true}, Case{4.0E-4, false},
                       Case{-4.0E-4, false}}) {
    SCOPED_TRACE("shift " + std::to_string(c.shift));
    auto state = Two_Section_Pile();
    Fill_Layers(*state, {{10.0 + c.shift, 50.0 + c.shift}, {50.0 + c.shift, 500.0}});
    state->geometry.rd_GroundSurfaceDepth = 10.0 + c.shift;
    for (int r : {2, 3}) state->section_properties.rd_Prop_Depth[At(r)] = 120.0 + c.shift;
    vgo::Set_Up_Load_Case(*state);
    vgo::Set_Initial_Soil_Moduli(*state);
    const auto& n = state->pile_nodes;
    const auto& t = state->soil_layers;
    // On the boundary the node at 50 is the lower layer's first, the node at 10 is in the
    // ground, the node at 120 in the upper section with that section's properties.
    const bool up = c.shift > 0.0;
    EXPECT_EQ(t.i_TopNodeInLayer[2], c.on || !up ? 6 : 7);
    EXPECT_EQ(t.i_BottomNodeInLayer[1], c.on || !up ? 5 : 6);
    EXPECT_EQ(t.i_TopNodeInLayer[1], c.on || !up ? 2 : 3);
    EXPECT_EQ(n.rd_SoilModulus[2], c.on || !up ? 50000.0 : 0.0);
    EXPECT_EQ(n.i_SectionOfNode[13], c.on || up ? 1 : 2);
    EXPECT_EQ(n.i_SectionOfNode[14], 2);
    if (c.on) {
      EXPECT_EQ(n.rd_NodeEI[13], 9000.0);
    }
  }
}

// The fault as a user met it: a 30 ft pile in 50 increments whose clay ends at 8.4 ft, where
// node 15 lies one rounding step above 8.4 x 12 in; the node is the sand's first.
TEST(PileSetup, ALayerBoundaryTypedOnANodeHoldsThatNodeInTheLowerLayer) {
  auto state = Two_Section_Pile();
  state->geometry.rd_PileLength = 360.0;
  state->solution.i_Number_of_Increments = 50;
  state->sections.i_Number_of_Sections = 1;
  Fill_Property_Rows(*state, {{0.0, 24.0, 0.0, 1000.0, 1.0, 100.0}, {360.0, 24.0, 0.0, 1000.0, 1.0, 100.0}});
  const double boundary = 8.4 * 12.0;
  Fill_Layers(*state, {{0.0, boundary}, {boundary, 480.0}});
  vgo::Set_Up_Load_Case(*state);
  ASSERT_LT(state->pile_nodes.rd_NodeDepth[15], boundary);  // the premise
  EXPECT_EQ(state->soil_layers.i_BottomNodeInLayer[1], 14);
  EXPECT_EQ(state->soil_layers.i_TopNodeInLayer[2], 15);
}

TEST(PileSetup, LayersEndingAboveTheLastNodeLeaveAnEmptyRangeAndSaySo) {
  auto state = Two_Section_Pile();
  Fill_Layers(*state, {{0.0, 100.0}, {100.0, 200.0}});
  vgo::Set_Up_Load_Case(*state);
  const auto& t = state->soil_layers;
  EXPECT_EQ(t.i_TopNodeInLayer[1], 1);
  EXPECT_EQ(t.i_BottomNodeInLayer[1], 10);
  EXPECT_EQ(t.i_TopNodeInLayer[2], 11);
  EXPECT_EQ(t.i_BottomNodeInLayer[2], -1);
  EXPECT_EQ(t.i_BottomNodeInLayer[3], 41);
  EXPECT_EQ(state->run.i_ErrorNumber, 0);
  const std::vector<std::string> lines = {"ERROR 2 in computing i_BottomNodeInLayer",
                                          "Num_Nodes_To_Assign = 41",
                                          "ilayer = 2",
                                          "klayer = 3",
                                          "jlayer = 3",
                                          "i_Number_of_Layers = 2"};
  EXPECT_EQ(vgo::testing::Lines_Of(state->files.report.text()), lines);
}

TEST(PileSetup, PointsToLayersGoByPosition) {
  auto state = Two_Section_Pile();
  auto& n = state->pile_nodes;
  Fill_Layers(*state, {{0.0, 50.0}, {50.0, 500.0}});
  // Depths say layer 1 for both points, positions say one in each.
  n.rd_NodeDepth[1] = 10.0;
  n.rd_NodeDepth[2] = 20.0;
  n.rd_NodePosition[1] = 10.0;
  n.rd_NodePosition[2] = 60.0;
  vgo::Assign_Points_To_Layers(*state, 2);
  EXPECT_EQ(state->soil_layers.i_TopNodeInLayer[1], 1);
  EXPECT_EQ(state->soil_layers.i_BottomNodeInLayer[1], 1);
  EXPECT_EQ(state->soil_layers.i_TopNodeInLayer[2], 2);
  EXPECT_EQ(state->soil_layers.i_BottomNodeInLayer[2], 2);
}

TEST(PileSetup, GroundBelowTheHead) {
  auto state = Two_Section_Pile();
  state->geometry.rd_GroundSurfaceDepth = 10.0;
  Fill_Layers(*state, {{10.0, 500.0}});
  vgo::Set_Up_Load_Case(*state);
  vgo::Set_Initial_Soil_Moduli(*state);
  const auto& n = state->pile_nodes;
  EXPECT_EQ(n.rd_SoilModulus[1], 0.0);
  EXPECT_EQ(n.rd_SoilModulus[2], 50000.0);  // exactly at the ground surface
  EXPECT_EQ(n.rd_SoilModulus[41], 50000.0);
  // The node above the ground belongs to no layer.
  EXPECT_EQ(state->soil_layers.i_TopNodeInLayer[1], 2);
}

TEST(PileSetup, SoilMovementAtTheNodes) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> profile;
    std::vector<std::pair<double, double>> nodes;  // position, movement
  };
  const Case cases[] = {
      {"duplicate first depths give their mean",
       {{10.0, 2.0}, {10.0, 4.0}, {20.0, 6.0}, {40.0, 10.0}},
       {{5.0, 0.0}, {10.0, 3.0}, {15.0, 5.0}, {20.0, 6.0}, {30.0, 8.0}, {40.0, 10.0}, {45.0, 0.0}}},
      // Inside the profile the search stops at the first point of the pair, whose segment
      // ends there; just below, the segment after the step.
      {"duplicate depths inside the profile",
       {{0.0, 0.0}, {10.0, 1.0}, {10.0, 3.0}, {20.0, 3.0}},
       {{10.0, 1.0}, {10.5, 3.0}, {20.0, 3.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = vgo::testing::Make_State();
    auto& m = state->soil_movement;
    m.i_Number_of_Soil_Movement_Points = static_cast<int>(c.profile.size());
    for (std::size_t k = 0; k < c.profile.size(); ++k) {
      m.rd_SoilMovementDepth[k + 1] = c.profile[k].first;
      m.rd_SoilMovement[k + 1] = c.profile[k].second;
    }
    auto& n = state->pile_nodes;
    for (std::size_t i = 0; i < c.nodes.size(); ++i) n.rd_NodePosition[i + 1] = c.nodes[i].first;
    vgo::Interpolate_Soil_Movement_To_Nodes(*state, static_cast<int>(c.nodes.size()));
    for (std::size_t i = 0; i < c.nodes.size(); ++i) {
      EXPECT_DOUBLE_EQ(n.rd_NodeSoilMovement[i + 1], c.nodes[i].second) << "x = " << c.nodes[i].first;
    }
  }
  // The set-up leaves the movement alone unless the profile has two points or more.
  auto state = Two_Section_Pile();
  state->pile_nodes.rd_NodeSoilMovement.fill(0.25);
  state->soil_movement.i_Number_of_Soil_Movement_Points = 1;
  vgo::Set_Up_Load_Case(*state);
  EXPECT_EQ(state->pile_nodes.rd_NodeSoilMovement[5], 0.25);
}

TEST(PileSetup, HeadConditionsByLoadType) {
  struct Expected {
    int type;
    double shear, moment, slope, stiffness, deflection;
  };
  const double kept = -7.0;
  const Expected cases[] = {
      {1, 11.0, 22.0, kept, kept, kept}, {2, 11.0, kept, 22.0, kept, kept}, {3, 11.0, kept, kept, 22.0, kept},
      {4, kept, 22.0, kept, kept, 11.0}, {5, kept, kept, 22.0, kept, 11.0}, {9, kept, kept, kept, kept, kept},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE("load type " + std::to_string(e.type));
    auto state = vgo::testing::Make_State();
    auto& head = state->head;
    head = {0, kept, kept, kept, kept, kept, kept};
    state->pile_nodes.rd_CurrentTipShear = 5.0;
    state->run.i_Load_Case = 3;
    state->load_cases.i_LoadType[3] = e.type;
    state->load_cases.rd_Load1[3] = 11.0;
    state->load_cases.rd_Load2[3] = 22.0;
    state->load_cases.rd_AxialLoad[3] = 33.0;
    vgo::Set_Pile_Head_Conditions(*state);
    EXPECT_EQ(head.i_HeadLoadType, e.type);
    EXPECT_EQ(head.rd_HeadAxialLoad, 33.0);
    EXPECT_EQ(head.rd_HeadShear, e.shear);
    EXPECT_EQ(head.rd_HeadMoment, e.moment);
    EXPECT_EQ(head.rd_SpecifiedSlope, e.slope);
    EXPECT_EQ(head.rd_RotationalStiffness, e.stiffness);
    EXPECT_EQ(head.rd_SpecifiedDeflection, e.deflection);
    EXPECT_EQ(state->pile_nodes.rd_CurrentTipShear, 0.0);
  }
  // An LRFD combination is a case of type 1 with its factored head loads.
  auto state = vgo::testing::Make_State();
  state->options.UseLRFD = true;
  state->run.i_Load_Case = 2;
  state->head.rd_SpecifiedSlope = kept;
  state->lrfd.rd_FactoredShear[2] = 1.5;
  state->lrfd.rd_FactoredMoment[2] = 2.5;
  state->lrfd.rd_FactoredAxial[2] = 3.5;
  vgo::Set_Pile_Head_Conditions(*state);
  EXPECT_EQ(state->head.i_HeadLoadType, 1);
  EXPECT_EQ(state->head.rd_HeadShear, 1.5);
  EXPECT_EQ(state->head.rd_HeadMoment, 2.5);
  EXPECT_EQ(state->head.rd_HeadAxialLoad, 3.5);
  EXPECT_EQ(state->head.rd_SpecifiedSlope, kept);
}

TEST(PileSetup, CountsBeyondTheirTablesStopTheSetUp) {
  struct Case {
    void (*spoil)(Engine_State&);
    const char* problem;
  };
  const Case cases[] = {
      {[](Engine_State& s) { s.solution.i_Number_of_Increments = 501; },
       "Problem:  The number of pile increments in the input, 501, is outside the limits of 1 to 500."},
      {[](Engine_State& s) { s.sections.i_Number_of_Sections = 11; },
       "Problem:  The number of pile sections in the input, 11, exceeds the limit of 10."},
      {[](Engine_State& s) { s.section_properties.i_Number_of_Property_Points = 41; },
       "Problem:  The number of pile property points in the input, 41, exceeds the limit of 40."},
      {[](Engine_State& s) { s.soil_layers.i_Number_of_Layers = 41; },
       "Problem:  The number of soil layers in the input, 41, exceeds the limit of 40."},
      {[](Engine_State& s) { s.tip_shear.i_Number_of_Tip_Shear_Points = 51; },
       "Problem:  The number of tip shear points in the input, 51, exceeds the limit of 50."},
      {[](Engine_State& s) { s.soil_movement.i_Number_of_Soil_Movement_Points = 101; },
       "Problem:  The number of soil movement points in the input, 101, exceeds the limit of 100."},
      {[](Engine_State& s) { s.dist_loads.i_Number_of_Dist_Load_Points = 51; },
       "Problem:  The number of distributed load points in the input, 51, exceeds the limit of 50."},
      {[](Engine_State& s) { s.load_cases.i_Number_of_Load_Cases = 101; },
       "Problem:  The number of load cases in the input, 101, exceeds the limit of 100."},
      {[](Engine_State& s) {
         s.options.UseLRFD = true;
         s.lrfd.i_Number_of_LRFD_Loads = 101;
       },
       "Problem:  The number of LRFD loads in the input, 101, exceeds the limit of 100."},
      {[](Engine_State& s) {
         s.options.UseLRFD = true;
         s.lrfd.i_Number_of_LRFD_Combinations = 101;
       },
       "Problem:  The number of LRFD load combinations in the input, 101, exceeds the limit of 100."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    auto state = Two_Section_Pile();
    c.spoil(*state);
    vgo::Set_Up_Load_Case(*state);
    EXPECT_EQ(state->run.i_ErrorNumber, 292);
    EXPECT_EQ(state->pile_nodes.i_Number_of_Nodes, 0);  // nothing was built
    const auto lines = vgo::testing::Lines_Of(state->files.runtime.text());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], "**** Runtime Error No. 92 ****");
    EXPECT_EQ(lines[4], c.problem);
  }
  auto state = Two_Section_Pile();
  state->sections.i_Number_of_Sections = 11;
  vgo::Set_Up_Load_Case(*state);
  EXPECT_EQ(vgo::testing::Lines_Of(state->files.report.text()),
            (std::vector<std::string>{"", "", "**** Runtime Error No. 92 ****", "",
                                      "Problem:  The number of pile sections in the input, 11, exceeds the limit of 10.",
                                      "Solution: Reduce the number of pile sections to 10 or fewer.", "", "",
                                      "Varno ended prematurely due to input error number RUN00092"}));
}

// A case of load type 4 that ran out of iterations leaves error 210 standing while the run
// goes on to set up the next case, which must still be built.
TEST(PileSetup, APendingErrorDoesNotStopTheSetUp) {
  auto state = Two_Section_Pile();
  state->run.i_ErrorNumber = 210;
  vgo::Set_Up_Load_Case(*state);
  EXPECT_EQ(state->pile_nodes.i_Number_of_Nodes, 41);
  EXPECT_EQ(state->pile_nodes.rd_NodePosition[41], 400.0);
  EXPECT_EQ(state->soil_layers.i_BottomNodeInLayer[1], 41);
  EXPECT_EQ(state->run.i_ErrorNumber, 210);
}

}  // namespace
