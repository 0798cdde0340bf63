// Node response against deflection lines whose differences are exact (polynomials of degree
// three or less), and the equilibrium check with its pass line and imbalance blocks.
#include "control/node_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/load_case_results.h"
#include "control/pile_test_support.h"
#include "input/input_test_support.h"

namespace vgo {
namespace {

using testing::Joined;
using testing::Make_Pile_State;
using testing::Set_Deflection_Line;
using testing::Uniform_Pile;

constexpr double kEI = 3.0E9;  // 3.0E6 x 1000
constexpr double kH = 10.0;

void Expect_Close(double actual, double expected, const char* what, int node) {
  EXPECT_NEAR(actual, expected, 1.0E-9 * (std::fabs(expected) + 1.0)) << what << " at node " << node;
}

// The sweep that computes the results of a case, then the verdict of its equilibrium check.
void Sweep(Engine_State& state) {
  Compute_Load_Case_Results(state, 1);
  Write_Output_Verification(state);
}

TEST(NodeResponse, CubicLineGivesExactMomentShearAndSlopeAtEveryNode) {
  // y = b x^3: M = 6 b EI x, V = 6 b EI + Q (3 b x^2 + b h^2), S = 3 b x^2 + b h^2.
  const double b = 1.0E-9;
  for (double Q : {0.0, 2000.0}) {
    auto state = Make_Pile_State(Uniform_Pile{});
    state->head.rd_HeadAxialLoad = Q;
    state->pile_nodes.rd_CurrentTipShear = -7.5;
    Set_Deflection_Line(*state, [b](double x) { return b * x * x * x; });
    const int N = state->pile_nodes.i_Number_of_Nodes;
    for (int i = 1; i <= N; ++i) {
      Compute_Node_Response(*state, i);
      const auto& r = state->node_response;
      const double x = (i - 1) * kH;
      if (i == N) {
        Expect_Close(r.rd_MomentAtNode, 0.0, "tip moment", i);
        Expect_Close(r.rd_ShearAtNode, -7.5, "tip shear", i);
        Expect_Close(r.rd_SlopeAtNode, b * (100.0 * 100.0 * 100.0 - 90.0 * 90.0 * 90.0) / kH, "tip slope", i);
        continue;
      }
      const double slope = 3.0 * b * x * x + b * kH * kH;
      Expect_Close(r.rd_MomentAtNode, 6.0 * b * kEI * x, "moment", i);
      Expect_Close(state->node_response.rd_NodeMoment[static_cast<std::size_t>(i)], 6.0 * b * kEI * x, "stored", i);
      Expect_Close(r.rd_ShearAtNode, 6.0 * b * kEI + Q * slope, "shear", i);
      Expect_Close(r.rd_SlopeAtNode, slope, "slope", i);
    }
    Expect_Close(state->node_response.rd_HeadSlope, b * kH * kH, "head slope", 1);
  }
}

TEST(NodeResponse, MomentAloneIsTheMomentOfTheFullResponseOnAPileOfVaryingStiffness) {
  // y = a x^2 bends every node (the head through the fictitious point) by 2a: M = 2a EI(i),
  // node 1 with node 2's stiffness, the tip with none.
  const double a = 2.0E-7;
  for (int load_type : {1, 2, 5}) {
    auto state = Make_Pile_State(Uniform_Pile{});
    state->head.i_HeadLoadType = load_type;
    Set_Deflection_Line(*state, [a](double x) { return a * x * x; });
    auto& EI = state->pile_nodes.rd_NodeEI;
    const int N = state->pile_nodes.i_Number_of_Nodes;
    for (int i = 1; i <= N; ++i) EI[static_cast<std::size_t>(i)] = kEI * (1.0 + 0.1 * i);
    for (int i = 1; i <= N; ++i) {
      const double expected = i == N ? 0.0 : 2.0 * a * kEI * (1.0 + 0.1 * (i == 1 ? 2 : i));
      const double alone = Node_Bending_Moment(*state, i);
      Expect_Close(alone, expected, "moment alone", i);
      Compute_Node_Response(*state, i);
      EXPECT_EQ(alone, state->node_response.rd_MomentAtNode) << "node " << i << ", load type " << load_type;
    }
    EXPECT_EQ(EI[1], EI[2]);
  }
}

TEST(NodeResponse, HeadValuesWrittenBackByLoadType) {
  // Type 5 uses one-sided differences that need no fictitious point (M at the head is 0 for
  // y = b x^3 with y(0) = 0 and y(-h) = -b h^3); the slope stored for node 1 is the one given.
  const double b = 1.0E-9;
  const double Q = 500.0;
  struct Case {
    int type;
    double head_shear;
    double head_moment;
  };
  const double shear_1to4 = 6.0 * b * kEI + Q * b * kH * kH;
  const Case cases[] = {
      {1, -1.0, -2.0}, {2, -1.0, 0.0}, {3, -1.0, 0.0}, {4, shear_1to4, -2.0}, {5, 6.0 * b * kEI - 2.0 * Q * b * kH * kH, 0.0},
  };
  for (const Case& c : cases) {
    auto state = Make_Pile_State(Uniform_Pile{});
    state->head.i_HeadLoadType = c.type;
    state->head.rd_HeadAxialLoad = Q;
    state->head.rd_HeadShear = -1.0;
    state->head.rd_HeadMoment = -2.0;
    state->load_cases.rd_Load2[3] = 0.0125;
    state->node_response.i_ReportedLoadCase = 3;
    Set_Deflection_Line(*state, [b](double x) { return b * x * x * x; });
    Compute_Node_Response(*state, 1);
    EXPECT_DOUBLE_EQ(state->head.rd_HeadShear, c.head_shear) << "type " << c.type;
    EXPECT_NEAR(state->head.rd_HeadMoment, c.head_moment, 1.0E-6) << "type " << c.type;
    const double S = c.type == 5 ? -2.0 * b * kH * kH : b * kH * kH;
    EXPECT_NEAR(state->node_response.rd_HeadSlope, S, 1.0E-15) << "type " << c.type;
    EXPECT_NEAR(state->node_response.rd_SlopeAtNode, c.type == 5 ? 0.0125 : S, 1.0E-15) << "type " << c.type;
    Compute_Node_Response(*state, 2);
    // Node 2 of type 5: (M3 - M1) / 2h with M3 = 12 b EI h, plus Q (Y3 - Y1) / 2h.
    const double V2 = c.type == 5 ? 6.0 * b * kEI + 4.0 * Q * b * kH * kH : 6.0 * b * kEI + Q * 4.0 * b * kH * kH;
    EXPECT_NEAR(state->node_response.rd_ShearAtNode, V2, 1.0E-9) << "type " << c.type;
  }
}

TEST(NodeResponse, MaximaKeepTheFirstOfEqualValuesAndEachSectionItsOwn) {
  // A parabola has the same moment 2 a EI at every node but the tip: the head keeps the
  // maximum. With h = 8 and a a power of two every difference is exact, so the moments tie.
  Uniform_Pile short_pile;
  short_pile.length = 80.0;
  auto parabola = Make_Pile_State(short_pile);
  parabola->run.i_Load_Case = 4;
  for (int i = 6; i <= 11; ++i) parabola->pile_nodes.i_SectionOfNode[static_cast<std::size_t>(i)] = 2;
  const double a = -1.0 / 1024.0;
  Set_Deflection_Line(*parabola, [a](double x) { return a * x * x; });
  Sweep(*parabola);
  EXPECT_EQ(parabola->node_response.rd_MaxMoment, 2.0 * a * kEI);
  EXPECT_EQ(parabola->node_response.rd_DepthOfMaxMoment, 0.0);
  EXPECT_EQ(parabola->section_maxima.i_SectionMaxMomentNode[1][4], 1);
  EXPECT_EQ(parabola->section_maxima.i_SectionMaxMomentNode[2][4], 6);
  // A cubic grows with depth: the largest magnitude (signed) is at the last node before the tip.
  auto state = Make_Pile_State(Uniform_Pile{});
  state->run.i_Load_Case = 4;
  for (int i = 6; i <= 11; ++i) state->pile_nodes.i_SectionOfNode[static_cast<std::size_t>(i)] = 2;
  const double b = -1.0E-9;
  Set_Deflection_Line(*state, [b](double x) { return b * x * x * x; });
  Sweep(*state);
  const auto& r = state->node_response;
  EXPECT_NEAR(r.rd_MaxMoment, 6.0 * b * kEI * 90.0, 1.0E-6);
  EXPECT_EQ(r.rd_DepthOfMaxMoment, 90.0);
  EXPECT_NEAR(state->section_maxima.rd_SectionMaxMoment[1][4], 6.0 * b * kEI * 40.0, 1.0E-6);
  EXPECT_EQ(state->section_maxima.i_SectionMaxMomentNode[1][4], 5);
  EXPECT_NEAR(state->section_maxima.rd_SectionMaxMoment[2][4], 6.0 * b * kEI * 90.0, 1.0E-6);
  EXPECT_EQ(state->section_maxima.i_SectionMaxMomentNode[2][4], 10);
  EXPECT_NEAR(state->section_maxima.rd_SectionMaxShear[2][4], 6.0 * b * kEI, 1.0E-9);
  // A case number past the table (as after the loop over the cases) raises no section row.
  state->run.i_Load_Case = kMaxLoadCases + 1;
  Compute_Node_Response(*state, 5);
}

TEST(NodeResponse, SoilReactionAndStress) {
  struct Case {
    bool soil_movement;  // UseSoilMovement, as every input format sets it
    int section_type;
    double bending_depth;  // of the property rows: 0 where the width (12) is the depth that bends
    double area;
    double p;       // at node 6, x = 50, y = 2.0, movement 0.5, Es = 100
    double stress;  // |Q| / A + |M| c / I with M = 6 b EI x = 900
  };
  const Case cases[] = {
      {false, kRectangularConcrete, 0.0, 100.0, -200.0, 10.0 + 900.0 * 6.0 / 1000.0},
      // -100 (2.0 - 0.5): the soil acts by the deflection relative to its movement.
      {true, kRectangularConcrete, 0.0, 100.0, -150.0, 10.0 + 900.0 * 6.0 / 1000.0},
      // An embedded pole bends over its own width (8), not the drilled hole's (12).
      {false, kElasticPile, 8.0, 100.0, -200.0, 10.0 + 900.0 * 4.0 / 1000.0},
      {false, kElasticPlasticPile, 8.0, 100.0, -200.0, 10.0 + 900.0 * 4.0 / 1000.0},
      {false, kElasticPile, 0.0, 100.0, -200.0, 10.0 + 900.0 * 6.0 / 1000.0},
      // A rectangle 12 wide bent across its depth of 20: the extreme fibre lies 10 from the axis.
      {false, kElasticPile, 20.0, 100.0, -200.0, 10.0 + 900.0 * 10.0 / 1000.0},
      {false, kRectangularConcrete, 0.0, 0.0, -200.0, 0.0},
  };
  for (const Case& c : cases) {
    Uniform_Pile pile;
    pile.area = c.area;
    pile.section_type = c.section_type;
    auto state = Make_Pile_State(pile);
    state->section_properties.rd_Prop_Bending_Depth[1] = c.bending_depth;
    state->section_properties.rd_Prop_Bending_Depth[2] = c.bending_depth;
    state->options.UseSoilMovement = c.soil_movement;
    // The older formats' option number: the keyword format leaves it 0 with movement on.
    state->options.i_SoilMovementOption = 0;
    state->head.rd_HeadAxialLoad = -1000.0;
    state->pile_nodes.rd_SoilModulus[6] = 100.0;
    state->pile_nodes.rd_NodeSoilMovement[6] = 0.5;
    const double b = 1.0E-9;
    Set_Deflection_Line(*state, [b](double x) { return b * x * x * x; });
    Compute_Node_Response(*state, 6);
    EXPECT_NEAR(state->node_response.rd_StressAtNode, c.stress, 1.0E-9) << c.section_type << " " << c.area;
    EXPECT_NEAR(state->node_response.rd_MaxStress, c.stress, 1.0E-9);
    // The reaction takes the node's own deflection only.
    state->pile_nodes.rd_Deflection[6] = 2.0;
    Compute_Node_Response(*state, 6);
    EXPECT_DOUBLE_EQ(state->node_response.rd_SoilReactionAtNode, c.p) << c.soil_movement;
  }
}

TEST(NodeResponse, StraightLineIsInEquilibriumAndPassesInUSUnits) {
  auto state = Make_Pile_State(Uniform_Pile{});
  Set_Deflection_Line(*state, [](double x) { return 0.5 - 0.004 * x; });
  Sweep(*state);
  for (int i = 2; i < 11; ++i) {
    Compute_Node_Response(*state, i);
    EXPECT_NEAR(state->node_response.rd_MomentAtNode, 0.0, 1.0E-6);
    EXPECT_NEAR(state->node_response.rd_ShearAtNode, 0.0, 1.0E-6);
  }
  EXPECT_EQ(state->files.report.text(),
            Joined({"", "Output Verification: Computed forces and moments are within specified convergence limits.", ""}));
  EXPECT_EQ(state->files.runtime.text(), "");
}

// A load of 2 x limit per length at node 5 of a pile with no deflection and h = 1 leaves a
// moment imbalance of exactly h^2 q / 2 = limit on the element from node 5 (checked at node 7)
// and a force imbalance of h q / 2 on the elements either side of it (the first, node 6, kept).
std::unique_ptr<Engine_State> Loaded_Pile_State(int iunits, double load) {
  Uniform_Pile pile;
  pile.length = 10.0;
  pile.iunits = iunits;
  auto state = Make_Pile_State(pile);
  state->pile_nodes.rd_NodeLoad[5] = load;
  return state;
}

const std::string kImbalanceText[] = {"",
                                      "Force and moment imbalances may be too large for a good solution.",
                                      "",
                                      "The cause of the imbalance may be due to extreme changes in magnitude",
                                      "of nonlinear bending stiffness within three nodal points of the top of the pile",
                                      "which may affect the finite difference computation of shear force.",
                                      "",
                                      "Please examine curves and printed output for deflection, moment, shear force,",
                                      "and number of iterations to determine if computed values are reasonable.",
                                      "If the shear force shows large changes, increase the number of nodal points",
                                      "(pile increments) and repeat the analysis.",
                                      ""};

std::string Block(const std::string& heading, std::initializer_list<std::string> values) {
  std::string text = "\n\n" + heading + "\n";
  for (const std::string& line : kImbalanceText) text += line + "\n";
  for (const std::string& line : values) text += line + "\n";
  return text;
}

TEST(NodeResponse, MomentImbalanceAtTheLimitPassesAndJustAboveItWarns) {
  const std::string pass =
      Joined({"", "Output Verification: Computed forces and moments are within specified convergence limits.", ""});
  struct Case {
    int iunits;
    double load;
    bool passes;
  };
  const Case cases[] = {{i_USCS, 2.0, true}, {i_SI, 2.0 * 1.1298E-4, true}, {i_GENERAL, 1.0E6, false}};
  for (const Case& c : cases) {
    auto state = Loaded_Pile_State(c.iunits, c.load);
    Sweep(*state);
    EXPECT_EQ(state->files.report.text(), c.passes ? pass : "") << c.iunits;
    EXPECT_EQ(state->node_response.i_MomentImbalanceNode, 7);
    EXPECT_EQ(state->node_response.i_ForceImbalanceNode, 6);
    EXPECT_DOUBLE_EQ(state->node_response.rd_MaxMomentImbalance, c.load / 2.0);
  }

  auto us = Loaded_Pile_State(i_USCS, 2.0000002);
  Sweep(*us);
  EXPECT_EQ(us->files.report.text(),
            Block("**** Warning - POSSIBLE SOLUTION ERROR 5501 ****",
                  {"Maximum internal moment imbalance for pile        =      1.00000 in-lbs",
                   "Maximum internal lateral force imbalance for pile =      1.00000 lbs"}));
  EXPECT_EQ(us->files.runtime.text(),
            Block("**** Warning - POSSIBLE SOLUTION ERROR 550 ****",
                  {"Maximum internal moment imbalance for pile solution         =  1.00000E+00 in-lbs at node 7",
                   "Maximum internal lateral force imbalance for pile  solution =  1.00000E+00 lbs at node 6"}));

  auto si = Loaded_Pile_State(i_SI, -0.5);
  si->options.ComputeKmatrix = true;
  Sweep(*si);
  EXPECT_EQ(si->files.report.text(),
            Block("**** Warning - Possible Solution Error 5501 ****",
                  {"Maximum internal moment imbalance for pile        =     -0.25000 m-kN",
                   "Maximum internal lateral force imbalance for pile =     -0.25000 kN"}));
  EXPECT_EQ(si->files.runtime.text(),
            Block("**** Warning - Possible Solution Error 550 ****",
                  {"Maximum internal moment imbalance for pile solution         = -2.50000E-01 m-kN at node 7",
                   "Maximum internal lateral force imbalance for pile  solution = -2.50000E-01 kN at node 6"}));
}

TEST(NodeResponse, PassLineIsLeftOutUnderSummaryOnlyOrTheStiffnessMatrix) {
  for (int which = 0; which < 2; ++which) {
    auto state = Loaded_Pile_State(i_USCS, 1.0);
    (which == 0 ? state->options.PrintSummaryOnly : state->options.ComputeKmatrix) = true;
    Sweep(*state);
    EXPECT_EQ(state->files.report.text(), "");
  }
}

}  // namespace
}  // namespace vgo
