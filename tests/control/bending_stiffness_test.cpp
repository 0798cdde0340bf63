// The bending-stiffness update on moment-curvature tables written in by the test: the curve of
// an axial load, the secant stiffness at a curvature, interpolation between two thrusts, the
// elastic and elastic-plastic sections, the kip units of the USCS tables, the rule that moves a
// node on a flat stretch of its curve by the slope of its own last two readings, and the reads
// of the curves of a tension thrust (held from the first point, stiffening), the whole stiffness
// below a crack recorded with a curve.
#include "control/bending_stiffness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "control/iteration.h"
#include "control/pile_test_support.h"

namespace vgo {
namespace {

using testing::Make_Pile_State;
using testing::Set_Deflection_Line;
using testing::Uniform_Pile;

TEST(BendingStiffness, AxialThrustIndexOfALoad) {
  Axial_Thrust_List list;
  list.i_Number_of_Axial_Thrusts = 3;
  list.Axial_Thrust[1] = 100.0;
  list.Axial_Thrust[2] = 200.0;
  list.Axial_Thrust[3] = 300.0;
  const std::vector<std::pair<double, int>> cases = {{-50.0, 1}, {100.0, 1}, {150.0, 1}, {200.0, 2},
                                                     {299.0, 2}, {300.0, 3}, {1.0E6, 3}};
  for (const auto& [P, K] : cases) EXPECT_EQ(Axial_Thrust_Index(list, P), K) << P;
  list.i_Number_of_Axial_Thrusts = 1;
  EXPECT_EQ(Axial_Thrust_Index(list, 50.0), 1);
  EXPECT_EQ(Axial_Thrust_Index(list, 500.0), 1);
  list.i_Number_of_Axial_Thrusts = 0;
  EXPECT_EQ(Axial_Thrust_Index(list, 50.0), 0);
}

// Curves in the section units: curvature 1e-5 .. 1.6e-4 per inch, moments in kip-in.
void Put_Curve(Engine_State& state, int c, int K, const std::vector<double>& curvature, const std::vector<double>& moment) {
  auto& m_ei = state.m_ei;
  const auto s = static_cast<std::size_t>(c);
  const auto k = static_cast<std::size_t>(K);
  m_ei.M_EI_Point_Count[s][k] = static_cast<int>(curvature.size());
  for (std::size_t p = 1; p <= curvature.size(); ++p) {
    m_ei.M_EI_Curvature[s][k][p] = curvature[p - 1];
    m_ei.M_EI_Moment[s][k][p] = moment[p - 1];
    m_ei.M_EI_Stiffness[s][k][p] = moment[p - 1] / curvature[p - 1];
  }
}

const std::vector<double> kCurvature = {1.0E-5, 2.0E-5, 4.0E-5, 8.0E-5, 1.6E-4};
const std::vector<double> kMomentAtNoThrust = {30.0, 50.0, 70.0, 80.0, 85.0};
const std::vector<double> kMomentAt100Kips = {40.0, 70.0, 100.0, 120.0, 130.0};

// A pile of E I = 3e9 lb-in2 (3e6 in SI) bent along y = 2e-7 x^3: curvature 1.2e-6 x at every
// node but the tip, moment 3.6 x kip-in (kN-m in SI) at the present stiffness.
std::unique_ptr<Engine_State> Curved_Pile_State(int iunits) {
  Uniform_Pile pile;
  pile.iunits = iunits;
  if (iunits != i_USCS) pile.modulus = 3.0E3;
  auto state = Make_Pile_State(pile);
  state->options.ICOM = 3;
  state->axial_thrusts.i_Number_of_Axial_Thrusts = 2;
  state->axial_thrusts.Axial_Thrust[1] = 0.0;
  state->axial_thrusts.Axial_Thrust[2] = 100.0;
  Put_Curve(*state, 1, 1, kCurvature, kMomentAtNoThrust);
  Put_Curve(*state, 1, 2, kCurvature, kMomentAt100Kips);
  Set_Deflection_Line(*state, [](double x) { return 2.0E-7 * x * x * x; });
  return state;
}

TEST(BendingStiffness, SecantStiffnessAtTheCurvatureOfTheNode) {
  struct Case {
    double moment;  // lb-in at the node
    double curvature;
    double expected;  // lb-in2
  };
  // y = k x^2 / 2 has curvature k at every node; the moment decides only whether the node is
  // still on the first point of the curve.
  const Case cases[] = {
      {25000.0, 3.0E-5, 3.0E9},                                  // moment below the first point
      {50000.0, 5.0E-6, 3.0E9},                                  // curvature below the first point
      {50000.0, 3.0E-5, (50.0 + 20.0 * 0.5) / 3.0E-5 * 1000.0},  // between points 2 and 3
      {50000.0, 4.0E-5, 70.0 / 4.0E-5 * 1000.0},                 // on point 3
      {50000.0, 3.2E-4, 85.0 / 3.2E-4 * 1000.0},                 // beyond the last point: M(n) / phi
  };
  for (const Case& c : cases) {
    auto state = Curved_Pile_State(i_USCS);
    const double k = c.curvature;
    Set_Deflection_Line(*state, [k](double x) { return k * x * x / 2.0; });
    state->node_response.rd_NodeMoment[4] = c.moment;
    EXPECT_NEAR(Compute_Secant_EI_At_Node(*state, 4, 1, 1), c.expected, 1.0E-6 * c.expected) << c.curvature;
  }
  // No curve to read: the node keeps its stiffness.
  auto state = Curved_Pile_State(i_USCS);
  state->node_response.rd_NodeMoment[4] = 50000.0;
  state->pile_nodes.rd_NodeEI[4] = 1.234E9;
  EXPECT_EQ(Compute_Secant_EI_At_Node(*state, 4, 1, 3), 1.234E9);  // thrust index past the list
  EXPECT_EQ(Compute_Secant_EI_At_Node(*state, 4, 2, 1), 1.234E9);  // empty curve
  EXPECT_EQ(Compute_Secant_EI_At_Node(*state, 4, 0, 1), 1.234E9);  // no section
}

// A curve whose crack opens at 2e-6 per inch and 20 kip-in, ahead of its first point (1e-5),
// which holds that moment to the third point; and the same points with the crack within the
// step from 2e-5 to 4e-5 (at 2.5e-5, 60 kip-in, held to 8e-5). Below the crack's moment the node
// has the whole section's stiffness at the crack, past the crack's curvature it is on the held
// stretch, whatever the points of the table say about the step around the crack.
TEST(BendingStiffness, ANodeBelowTheCrackKeepsTheWholeStiffnessWhereverTheCrackOpens) {
  struct Case {
    std::vector<double> moment;   // kip-in at kCurvature
    double crack_curvature, crack_moment;
    double moment_at_node;        // lb-in
    double curvature;
    double expected;              // lb-in2
    const char* what;
  };
  const std::vector<double> ahead = {20.0, 20.0, 20.0, 35.0, 40.0};
  const std::vector<double> within = {30.0, 50.0, 60.0, 60.0, 70.0};
  const Case cases[] = {
      {ahead, 2.0E-6, 20.0, 5000.0, 1.0E-6, 20.0 / 2.0E-6 * 1000.0, "ahead: below the crack"},
      {ahead, 2.0E-6, 20.0, 19000.0, 1.5E-6, 20.0 / 2.0E-6 * 1000.0, "ahead: a hair below, not yet bent past it"},
      {ahead, 2.0E-6, 20.0, 19900.0, 5.0E-6, 20.0 / 5.0E-6 * 1000.0, "ahead: bent past it, on the held stretch"},
      {ahead, 2.0E-6, 20.0, 25000.0, 3.0E-5, 20.0 / 3.0E-5 * 1000.0, "ahead: held to the third point"},
      {ahead, 0.0, 0.0, 5000.0, 1.0E-6, 20.0 / 1.0E-5 * 1000.0, "no crack recorded: the first point's secant"},
      {within, 2.5E-5, 60.0, 55000.0, 2.25E-5, (50.0 + 10.0 * 0.5) / 2.25E-5 * 1000.0, "within: the whole branch to the crack"},
      {within, 2.5E-5, 60.0, 60000.0, 3.0E-5, 60.0 / 3.0E-5 * 1000.0, "within: held from the crack"},
      {within, 2.5E-5, 60.0, 60000.0, 1.2E-4, (60.0 + 10.0 * 0.5) / 1.2E-4 * 1000.0, "within: past the held stretch"},
  };
  for (const Case& c : cases) {
    auto state = Curved_Pile_State(i_USCS);
    Put_Curve(*state, 1, 1, kCurvature, c.moment);
    state->m_ei.M_EI_Crack_Curvature[1][1] = c.crack_curvature;
    state->m_ei.M_EI_Crack_Moment[1][1] = c.crack_moment;
    const double phi = c.curvature;
    Set_Deflection_Line(*state, [phi](double x) { return phi * x * x / 2.0; });
    state->node_response.rd_NodeMoment[4] = c.moment_at_node;
    EXPECT_NEAR(Compute_Secant_EI_At_Node(*state, 4, 1, 1), c.expected, 1.0E-9 * c.expected) << c.what;
  }
}

TEST(BendingStiffness, SecantReadsTheFirstSegmentAroundTheCurvatureWhateverTheColumn) {
  // Moments 10, 20, ... kip-in at the points; the expected moment is interpolated by hand in
  // the first segment (from point 1) whose curvatures enclose the node's.
  struct Case {
    std::vector<double> curvature;
    double phi;
    double moment;  // kip-in, at phi
    const char* what;
  };
  const Case cases[] = {
      {{1.0E-5, 2.0E-5, 3.0E-5, 4.0E-5, 5.0E-5, 6.0E-5, 7.0E-5}, 4.5E-5, 45.0, "rising, mid-segment"},
      {{1.0E-5, 2.0E-5, 3.0E-5, 4.0E-5, 5.0E-5, 6.0E-5, 7.0E-5}, 6.0E-5, 60.0, "rising, on a point"},
      {{1.0E-5, 2.0E-5, 3.0E-5, 4.0E-5, 5.0E-5, 6.0E-5, 7.0E-5}, 1.5E-5, 15.0, "rising, first segment"},
      {{1.0E-5, 2.0E-5, 2.0E-5, 2.0E-5, 5.0E-5, 6.0E-5, 7.0E-5}, 3.5E-5, 45.0, "a curvature repeated"},
      {{1.0E-5, 2.0E-5, 2.0E-5, 2.0E-5, 5.0E-5, 6.0E-5, 7.0E-5}, 2.0E-5, 20.0, "on the repeated curvature"},
      // A user's curve whose curvature falls back: the first enclosing segment is 1-2, where
      // bisection from both ends would find 4-5.
      {{1.0E-5, 5.0E-5, 2.0E-5, 3.0E-5, 6.0E-5, 6.5E-5, 7.0E-5}, 4.0E-5, 17.5, "falling back"},
  };
  for (const Case& c : cases) {
    auto state = Curved_Pile_State(i_USCS);
    std::vector<double> moment;
    for (std::size_t p = 1; p <= c.curvature.size(); ++p) moment.push_back(10.0 * static_cast<double>(p));
    Put_Curve(*state, 1, 1, c.curvature, moment);
    const double phi = c.phi;
    Set_Deflection_Line(*state, [phi](double x) { return phi * x * x / 2.0; });
    state->node_response.rd_NodeMoment[4] = 50000.0;
    const double expected = c.moment / c.phi * 1000.0;
    EXPECT_NEAR(Compute_Secant_EI_At_Node(*state, 4, 1, 1), expected, 1.0E-9 * expected) << c.what;
  }
}

// The secant of a node on the curve of kCurvature and kMomentAtNoThrust, scanned from the first
// point, in lb-in2.
double Scanned_Secant(double Mi, double phi) {
  const std::vector<double>& c = kCurvature;
  const std::vector<double>& M = kMomentAtNoThrust;
  if (M[0] >= Mi || c[0] >= phi) return M[0] / c[0] * 1000.0;
  if (phi >= c.back()) return M.back() / phi * 1000.0;
  for (std::size_t p = 0; p + 1 < c.size(); ++p) {
    if (c[p] < phi && phi <= c[p + 1]) return (M[p] + (M[p + 1] - M[p]) * (phi - c[p]) / (c[p + 1] - c[p])) / phi * 1000.0;
  }
  return 0.0;
}

TEST(BendingStiffness, NodesBentLessThenMoreDownThePileEachReadTheirOwnSegment) {
  // y = b (x - 50)^4: the curvature falls to nothing at mid-length and rises again, so that
  // the nodes cross the curve's segments both ways and beyond both of its ends.
  const double b = 6.67E-9;
  auto state = Curved_Pile_State(i_USCS);
  Set_Deflection_Line(*state, [b](double x) { return b * (x - 50.0) * (x - 50.0) * (x - 50.0) * (x - 50.0); });
  const auto& nodes = state->pile_nodes;
  std::vector<double> expected(12, 0.0);
  for (int i = 2; i <= 10; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double d2 = nodes.rd_Deflection[k + 1] - 2.0 * nodes.rd_Deflection[k] + nodes.rd_Deflection[k - 1];
    const double phi = std::fabs(d2) / 100.0;
    expected[k] = Scanned_Secant(3.0E6 * phi, phi);
  }
  double P = 0.0;
  int K = Axial_Thrust_Index(state->axial_thrusts, P);
  Update_Nodal_Bending_Stiffness(*state, K, P);
  for (int i : {2, 4, 5, 6, 7, 8, 9, 10}) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_NEAR(nodes.rd_NodeEI[k], expected[k], 1.0E-9 * expected[k]) << "node " << i;
  }
  EXPECT_DOUBLE_EQ(nodes.rd_NodeEI[11], 30.0 / 1.0E-5 * 1000.0);  // the tip: no moment, the first point
}

TEST(BendingStiffness, StiffnessAlongThePileBetweenTwoThrustsInKipAndSIUnits) {
  for (int iunits : {i_USCS, i_SI}) {
    auto state = Curved_Pile_State(iunits);
    // Nodes below 50 belong to an elastic section, which keeps its stiffness.
    auto& rows = state->section_properties;
    state->sections.i_Number_of_Sections = 2;
    state->sections.record[2].Section_Type_Code = kElasticPile;
    rows.i_Number_of_Property_Points = 4;
    rows.rd_Prop_Depth[2] = 50.0;
    rows.rd_Prop_Depth[3] = 50.0;
    rows.rd_Prop_Depth[4] = 100.0;
    for (std::size_t r : {3u, 4u}) {
      rows.rd_Prop_Inertia[r] = rows.rd_Prop_Inertia[1];
      rows.rd_Prop_Modulus[r] = rows.rd_Prop_Modulus[1];
      rows.rd_Prop_Area[r] = rows.rd_Prop_Area[1];
      rows.rd_Prop_Width[r] = rows.rd_Prop_Width[1];
    }
    for (int i = 7; i <= 11; ++i) state->pile_nodes.i_SectionOfNode[static_cast<std::size_t>(i)] = 2;
    const double scale = iunits == i_USCS ? 1000.0 : 1.0;
    const double initial = 3.0E6 * scale;
    // Half way between the thrusts: the mean of the two secant stiffnesses.
    double P = 50.0;
    int K = Axial_Thrust_Index(state->axial_thrusts, P);
    ASSERT_EQ(K, 1);
    Update_Nodal_Bending_Stiffness(*state, K, P);
    const auto& EI = state->pile_nodes.rd_NodeEI;
    // Node 2 (x = 10, curvature 1.2e-5, moment 36): past point 1 of the first curve, on the
    // first point of the second.
    const double node2 = ((30.0 + 20.0 * 0.2) / 1.2E-5 + 4.0E6) / 2.0 * scale;
    EXPECT_NEAR(EI[2], node2, 1.0E-9 * node2) << iunits;
    EXPECT_EQ(EI[3], EI[2]);
    // Node 6 (x = 50, curvature 6e-5, moment 180) on the upper section at the boundary.
    const double node6 = ((70.0 + 10.0 * 0.5) / 6.0E-5 + (100.0 + 20.0 * 0.5) / 6.0E-5) / 2.0 * scale;
    EXPECT_NEAR(EI[6], node6, 1.0E-9 * node6) << iunits;
    // Node 4 (x = 30, curvature 3.6e-5, moment 108).
    const double node4 = ((50.0 + 20.0 * 0.8) / 3.6E-5 + (70.0 + 30.0 * 0.8) / 3.6E-5) / 2.0 * scale;
    EXPECT_NEAR(EI[4], node4, 1.0E-9 * node4) << iunits;
    // Every node response sets node 1 to node 2, so the head ends with node 2's stiffness.
    EXPECT_EQ(EI[1], EI[2]);
    for (int i = 7; i <= 11; ++i) EXPECT_EQ(EI[static_cast<std::size_t>(i)], initial) << i;
    EXPECT_GT(EI[4], EI[5]);
    EXPECT_GT(EI[5], EI[6]);
  }
}

// The flat-stretch rule on a curve that holds 50 kip-in from 2e-5 to 8e-5 per inch. Every node
// of the pile bends at 3e-5 per inch under its present stiffness (moment EI phi); node 5 carries
// the reading of an earlier update: curvature phi0, moment beyond the flat moment e0. The rule
// estimates the slope s = (e - e0) / (phi - phi0) of that excess e and, where it is negative,
// gives the node the curvature phi - e / s that brings it to 50, held within the stretch; where
// there is no trustworthy estimate the plain secant 50 / phi stands.
TEST(BendingStiffness, FlatStretchRuleMovesANodeByItsOwnSlopeWithinTheStretch) {
  const std::vector<double> curvature = {1.0E-5, 2.0E-5, 4.0E-5, 8.0E-5, 1.6E-4};
  const std::vector<double> flat = {30.0, 50.0, 50.0, 50.0, 85.0};
  const double phi = 3.0E-5;
  const double plain = 50.0 / phi * 1000.0;
  struct Case {
    const char* what;
    double EI;                // lb-in2 of every node: its moment is EI phi
    int read_in_update;       // the update of node 5's reading; this update is the 4th
    double phi0;              // its curvature
    double e0;                // its moment beyond the flat moment, kip-in
    double flat_moment;       // the flat moment it was read on, kip-in
    double P;                 // axial load, kips
    double expected;          // lb-in2
  };
  const Case cases[] = {
      // Moment 60: slope (10 - 20) / 0.5e-5 = -2e6, curvature 3e-5 + 10 / 2e6 = 3.5e-5.
      {"an estimate inside the stretch", 2.0E9, 3, 2.5E-5, 20.0, 50.0, 0.0, 50.0 / 3.5E-5 * 1000.0},
      // Slope -0.1 / 1e-6 = -1e5 asks for 1.3e-4, past the stretch's far end.
      {"clamped to the far end", 2.0E9, 3, 2.9E-5, 10.1, 50.0, 0.0, 50.0 / 8.0E-5 * 1000.0},
      // Moment 45: slope 1 / -0.5e-5 = -2e5 asks for 0.5e-5, before the stretch's near end.
      {"clamped to the near end", 1.5E9, 3, 3.5E-5, -6.0, 50.0, 0.0, 50.0 / 2.0E-5 * 1000.0},
      {"a slope that rises", 2.0E9, 3, 2.5E-5, 0.0, 50.0, 0.0, plain},
      // e0 NaN: the node's excess now, as the update computes it, so that the slope is 0.
      {"a slope of nothing", 2.0E9, 3, 2.5E-5, std::nan(""), 50.0, 0.0, plain},
      {"the same curvature as before", 2.0E9, 3, 3.0E-5, 20.0, 50.0, 0.0, plain},
      {"a reading two updates old", 2.0E9, 2, 2.5E-5, 20.0, 50.0, 0.0, plain},
      {"no reading yet", 2.0E9, 0, 2.5E-5, 20.0, 50.0, 0.0, plain},
      {"a reading of another flat moment", 2.0E9, 3, 2.5E-5, 20.0, 40.0, 0.0, plain},
      // Half way to 100 kips the node reads the second curve too, at 70 + 30 * 0.5 = 85: the
      // mean of two plain secants, as neither curve's moment is the node's.
      {"a node between two thrust curves", 2.0E9, 3, 2.5E-5, 20.0, 50.0, 50.0, (plain + 85.0 / phi * 1000.0) / 2.0},
  };
  for (const Case& c : cases) {
    auto state = Curved_Pile_State(i_USCS);
    Put_Curve(*state, 1, 1, curvature, flat);
    Set_Deflection_Line(*state, [phi](double x) { return phi * x * x / 2.0; });
    state->pile_nodes.rd_NodeEI.fill(c.EI);
    auto& readings = state->flat_stretch_readings;
    readings.i_Update = 3;
    readings.i_Read_In_Update[5] = c.read_in_update;
    readings.rd_Curvature[5] = c.phi0;
    const auto& y = state->pile_nodes.rd_Deflection;
    const double h2 = state->pile_nodes.rd_IncrementLength * state->pile_nodes.rd_IncrementLength;
    const double excess_now = std::fabs(c.EI * (y[6] - 2.0 * y[5] + y[4]) / h2) / 1000.0 - 50.0;
    readings.rd_Excess[5] = std::isnan(c.e0) ? excess_now : c.e0;
    readings.rd_Flat_Moment[5] = c.flat_moment;
    double P = c.P;
    int K = Axial_Thrust_Index(state->axial_thrusts, P);
    Update_Nodal_Bending_Stiffness(*state, K, P);
    EXPECT_NEAR(state->pile_nodes.rd_NodeEI[5], c.expected, 1.0E-9 * c.expected) << c.what;
    // The other nodes had no reading: the plain secant, and now a reading of their own.
    EXPECT_NEAR(state->pile_nodes.rd_NodeEI[6], c.P == 0.0 ? plain : c.expected, 1.0E-9 * plain) << c.what;
  }
}

// Curves of a prestressed pile under tension, by hand. Every node bends at the curvature phi
// under its present stiffness EI, so that its moment is EI phi.
// - Held from its first point (50 kip-in from 1e-5 to 8e-5 per inch): a node past point 1 whose
//   moment is a hair below 50 is on the held stretch, and takes 50 / phi; only a node within
//   point 1 takes the first point's stiffness. On a curve that rises from its first point the
//   moment below it still decides.
// - Stiffening (held at 40 to point 3, then 100 and 170 kip-in at 4e-5 and 5e-5: slopes 6e6 and
//   7e6 against secants 1.3e6 and 2.5e6): the node is read at its moment, 130 kip-in at
//   4e-5 + 1e-5 * 30 / 70 per inch, where the curvature read would give 70 / 3.5e-5; a moment
//   below the stretch takes its first point, one above it its last. The plain secant and a load
//   between two thrust curves read the curve at the node's curvature.
TEST(BendingStiffness, CurvesOfATensionThrustAreReadWhereTheNodeCanSettle) {
  const std::vector<double> curvature = {1.0E-5, 2.0E-5, 4.0E-5, 8.0E-5, 1.6E-4};
  const std::vector<double> held = {50.0, 50.0, 50.0, 50.0, 85.0};
  const std::vector<double> rising = {30.0, 50.0, 50.0, 50.0, 85.0};
  const std::vector<double> stiffening_curvature = {1.0E-5, 2.0E-5, 3.0E-5, 4.0E-5, 5.0E-5};
  const std::vector<double> stiffening = {20.0, 40.0, 40.0, 100.0, 170.0};
  struct Case {
    const char* what;
    const std::vector<double>& curvature;
    const std::vector<double>& moment;
    double phi;
    double Mi;  // kip-in
    Stiffness_Update rule;
    double P;         // kips
    double expected;  // kip-in2
  };
  const auto plain = Stiffness_Update::Plain_Secant;
  const auto aware = Stiffness_Update::Flat_Stretch_Aware;
  const Case cases[] = {
      {"held: a hair below the held moment", curvature, held, 3.0E-5, 49.9, aware, 0.0, 50.0 / 3.0E-5},
      {"held: the held moment itself", curvature, held, 3.0E-5, 50.0, aware, 0.0, 50.0 / 3.0E-5},
      {"held: the plain secant too", curvature, held, 3.0E-5, 49.9, plain, 0.0, 50.0 / 3.0E-5},
      {"held: within point 1", curvature, held, 0.8E-5, 40.0, aware, 0.0, 50.0 / 1.0E-5},
      {"rising: a moment below point 1", curvature, rising, 3.0E-5, 29.9, aware, 0.0, 30.0 / 1.0E-5},
      {"stiffening: at the node's moment", stiffening_curvature, stiffening, 3.5E-5, 130.0, aware, 0.0,
       130.0 / (4.0E-5 + 1.0E-5 * 30.0 / 70.0)},
      {"stiffening: below the stretch", stiffening_curvature, stiffening, 3.5E-5, 39.0, aware, 0.0, 40.0 / 3.0E-5},
      {"stiffening: above the stretch", stiffening_curvature, stiffening, 4.5E-5, 200.0, aware, 0.0, 170.0 / 5.0E-5},
      {"stiffening: the plain secant", stiffening_curvature, stiffening, 3.5E-5, 130.0, plain, 0.0, 70.0 / 3.5E-5},
      // Half way to 100 kips the second curve of Curved_Pile_State is read as well, at 70 + 30 *
      // 0.75 kip-in: the node is read on neither curve at its moment.
      {"stiffening: between two thrusts", stiffening_curvature, stiffening, 3.5E-5, 130.0, aware, 50.0,
       (70.0 / 3.5E-5 + 92.5 / 3.5E-5) / 2.0},
  };
  for (const Case& c : cases) {
    auto state = Curved_Pile_State(i_USCS);
    Put_Curve(*state, 1, 1, c.curvature, c.moment);
    state->solution.stiffness_update = c.rule;
    const double phi = c.phi;
    Set_Deflection_Line(*state, [phi](double x) { return phi * x * x / 2.0; });
    state->pile_nodes.rd_NodeEI.fill(c.Mi / c.phi * 1000.0);
    double P = c.P;
    int K = Axial_Thrust_Index(state->axial_thrusts, P);
    Update_Nodal_Bending_Stiffness(*state, K, P);
    EXPECT_NEAR(state->pile_nodes.rd_NodeEI[5], c.expected * 1000.0, 1.0E-6 * c.expected * 1000.0) << c.what;
  }
}

// The record of the stiffness changes that the end of the iteration reads, by hand: every node
// bends at 3e-5 per inch on a curve held at 50 kip-in from its first point, so that the update
// gives each 50 / 3e-5 kip-in2. Only the curve of a tension thrust counts; past 30 updates a
// node whose change reverses its last takes half of it.
TEST(BendingStiffness, ChangesOfTheNodesOnTheHeldCurveOfATensionThrustAreRecorded) {
  const std::vector<double> curvature = {1.0E-5, 2.0E-5, 4.0E-5, 8.0E-5, 1.6E-4};
  const std::vector<double> held = {50.0, 50.0, 50.0, 50.0, 85.0};
  const double phi = 3.0E-5;
  const double target = 50.0 / phi * 1000.0;  // lb-in2
  struct Case {
    const char* what;
    double thrust;     // kips, the one thrust of the list and the load
    double start;      // lb-in2, every node's stiffness before the update
    int updates;       // updates of the case before this one
    double last;       // every node's last change
    double expected;   // lb-in2
    double recorded;   // largest relative change
  };
  const double above = 1.25 * target;
  const Case cases[] = {
      {"tension, early: the full step", -100.0, above, 3, 1.0, target, 0.2},
      {"tension, past 30 updates, same sign: the full step", -100.0, above, 30, -1.0, target, 0.2},
      {"tension, past 30 updates, sign reversed: half the step", -100.0, above, 30, 1.0, 1.125 * target,
       0.125 / 1.25},
      {"compression: not recorded, the full step", 100.0, above, 30, 1.0, target, 0.0},
  };
  for (const Case& c : cases) {
    auto state = Curved_Pile_State(i_USCS);
    state->axial_thrusts.i_Number_of_Axial_Thrusts = 1;
    state->axial_thrusts.Axial_Thrust[1] = c.thrust;
    Put_Curve(*state, 1, 1, curvature, held);
    Set_Deflection_Line(*state, [phi](double x) { return phi * x * x / 2.0; });
    state->pile_nodes.rd_NodeEI.fill(c.start);
    // The tip carries no curvature and keeps the first point's stiffness, as it has from the
    // first update of a case on.
    const int N = state->pile_nodes.i_Number_of_Nodes;
    state->pile_nodes.rd_NodeEI[static_cast<std::size_t>(N)] = 50.0 / 1.0E-5 * 1000.0;
    Forget_Stiffness_Changes(*state);
    state->stiffness_changes.i_Update = c.updates;
    state->stiffness_changes.rd_Last_Change.fill(c.last);
    double P = c.thrust;
    int K = Axial_Thrust_Index(state->axial_thrusts, P);
    Update_Nodal_Bending_Stiffness(*state, K, P);
    EXPECT_NEAR(state->pile_nodes.rd_NodeEI[5], c.expected, 1.0E-9 * target) << c.what;
    EXPECT_NEAR(state->stiffness_changes.rd_Largest_Relative_Change, c.recorded, 1.0E-9) << c.what;
    // What the end of the iteration makes of it: that change over the largest deflection.
    double largest = 0.0;
    for (int i = 1; i <= state->pile_nodes.i_Number_of_Nodes; ++i) {
      largest = std::max(largest, std::fabs(state->pile_nodes.rd_Deflection[static_cast<std::size_t>(i)]));
    }
    EXPECT_NEAR(Unsettled_Movement(*state), c.recorded * largest, 1.0E-12) << c.what;
  }
}

TEST(BendingStiffness, ANewLoadCaseTakesNoSlopeFromTheReadingsOfTheCaseBefore) {
  const std::vector<double> curvature = {1.0E-5, 2.0E-5, 4.0E-5, 8.0E-5, 1.6E-4};
  const std::vector<double> flat = {30.0, 50.0, 50.0, 50.0, 85.0};
  const auto update_at = [](Engine_State& state, double phi, double stiffness) {
    Set_Deflection_Line(state, [phi](double x) { return phi * x * x / 2.0; });
    state.pile_nodes.rd_NodeEI.fill(stiffness);
    double P = 0.0;
    int K = 1;
    Update_Nodal_Bending_Stiffness(state, K, P);
    return state.pile_nodes.rd_NodeEI[5];
  };
  // The last update of a case reads node 5 on the stretch at 2.5e-5, 20 kip-in above it. The
  // next case's first update finds the node on the curve's first segment, its second on the
  // stretch again at 3e-5, 10 kip-in above it, where that old reading would give a slope.
  for (const bool forget : {true, false}) {
    auto state = Curved_Pile_State(i_USCS);
    Put_Curve(*state, 1, 1, curvature, flat);
    update_at(*state, 2.5E-5, 2.8E9);
    if (forget) {
      Forget_Flat_Stretch_Readings(*state);
    } else {
      state->flat_stretch_readings.i_Update = 0;  // the count alone: the case is not new to the rule
    }
    update_at(*state, 1.5E-5, 2.0E9);
    const double EI = update_at(*state, 3.0E-5, 2.0E9);
    // Forgotten, the plain secant; else the stale slope -2e6 and curvature 3.5e-5.
    const double expected = (forget ? 50.0 / 3.0E-5 : 50.0 / 3.5E-5) * 1000.0;
    EXPECT_NEAR(EI, expected, 1.0E-9 * expected) << forget;
  }
}

TEST(BendingStiffness, LoadOutsideTheThrustsUsesOneCurveOnly) {
  for (double P : {-20.0, 0.0, 100.0, 250.0}) {
    auto state = Curved_Pile_State(i_USCS);
    int K = Axial_Thrust_Index(state->axial_thrusts, P);
    Update_Nodal_Bending_Stiffness(*state, K, P);
    const double expected = P >= 100.0 ? (100.0 + 20.0 * 0.5) / 6.0E-5 * 1000.0 : (70.0 + 10.0 * 0.5) / 6.0E-5 * 1000.0;
    EXPECT_NEAR(state->pile_nodes.rd_NodeEI[6], expected, 1.0E-9 * expected) << P;
  }
}

TEST(BendingStiffness, ElasticPlasticSectionYieldsAtItsPlasticMoment) {
  auto state = Curved_Pile_State(i_USCS);
  state->sections.record[1].Section_Type_Code = kElasticPlasticPile;
  state->Node_Plastic_Moment.fill(150000.0);  // 150 kip-in
  double P = 0.0;
  int K = 1;
  Update_Nodal_Bending_Stiffness(*state, K, P);
  const auto& EI = state->pile_nodes.rd_NodeEI;
  EXPECT_EQ(EI[2], 3.0E9);  // moment 36 kip-in, still elastic
  EXPECT_EQ(EI[5], 3.0E9);  // moment 144 kip-in
  EXPECT_NEAR(EI[6], 150.0 / 6.0E-5 * 1000.0, 1.0);     // moment 180 kip-in: Mp / phi
  EXPECT_NEAR(EI[10], 150.0 / 1.08E-4 * 1000.0, 1.0);
  EXPECT_EQ(EI[11], 3.0E9);  // the tip
}

TEST(BendingStiffness, NothingToReadLeavesEveryStiffness) {
  auto state = Curved_Pile_State(i_USCS);
  state->axial_thrusts.i_Number_of_Axial_Thrusts = 0;
  double P = 50.0;
  int K = Axial_Thrust_Index(state->axial_thrusts, P);
  Update_Nodal_Bending_Stiffness(*state, K, P);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(state->pile_nodes.rd_NodeEI[static_cast<std::size_t>(i)], 3.0E9) << i;
  // Sections without tables (ICOM 5 runs find none).
  auto empty = Curved_Pile_State(i_USCS);
  empty->m_ei = M_EI_Tables{};
  K = 1;
  Update_Nodal_Bending_Stiffness(*empty, K, P);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(empty->pile_nodes.rd_NodeEI[static_cast<std::size_t>(i)], 3.0E9) << i;
}

}  // namespace
}  // namespace vgo
