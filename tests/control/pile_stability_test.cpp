// The stability of a pile under its thrust against mechanics alone: the buckling loads of the
// beam-column on its springs from an independent finite-element eigenvalue solve (itself held
// to the closed forms of a cantilever and of a long pile with free ends), and the thrust at
// which the solution's own difference equations turn singular.
#include "control/pile_stability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

#include "control/pile_solution.h"
#include "support/beam_column_buckling.h"
#include "support/test_state.h"

namespace {

using vgo::Engine_State;
using vgo::testing::Beam_Column_On_Springs;
using vgo::testing::Buckling_Loads;

constexpr double kPi = 3.14159265358979323846;
// A 24 in x 0.5 in steel pipe.
const double kEI = 2.9E7 * 0.04908738521234052 * (24.0 * 24.0 * 24.0 * 24.0 - 23.0 * 23.0 * 23.0 * 23.0);
constexpr double kEs = 1200.0;        // lb/in2
constexpr double kLength = 1200.0;    // 100 ft
constexpr double kStickUp = 480.0;    // 40 ft out of the ground
constexpr int kIncrements = 120;

double Soil(double x) { return x >= kStickUp ? kEs : 0.0; }

TEST(BeamColumnBuckling, MeetsTheClosedFormsOfACantileverAndOfALongPileInUniformSprings) {
  // A cantilever on a rigid base: pi^2 EI / (4 L^2).
  Beam_Column_On_Springs cantilever{kStickUp, kEI, 20, nullptr, false, true};
  const std::vector<double> c = Buckling_Loads(cantilever, 2);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_NEAR(c[0] / (kPi * kPi * kEI / (4.0 * kStickUp * kStickUp)), 1.0, 1.0E-6);
  EXPECT_NEAR(c[1] / (9.0 * kPi * kPi * kEI / (4.0 * kStickUp * kStickUp)), 1.0, 1.0E-5);
  // A long pile with free ends in uniform springs buckles at its ends, at sqrt(Es EI), half the
  // infinite beam's 2 sqrt(Es EI); beta L = 16 here.
  Beam_Column_On_Springs long_pile{2000.0, kEI, 60, [](double) { return kEs; }, false, false};
  const std::vector<double> l = Buckling_Loads(long_pile, 1);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_NEAR(l[0] / std::sqrt(kEs * kEI), 1.0, 0.01);
}

// The node model of the pile standing out of the ground, as a case's set-up leaves it.
void Set_Up_Pile(Engine_State& state, const std::function<double(int)>& EI, const std::function<double(double)>& Es) {
  auto& nodes = state.pile_nodes;
  nodes.i_Number_of_Nodes = kIncrements + 1;
  nodes.rd_IncrementLength = kLength / kIncrements;
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    nodes.rd_NodeEI[k] = EI(i);
    nodes.rd_SoilModulus[k] = Es((i - 1) * nodes.rd_IncrementLength);
    nodes.rd_NodeLoad[k] = 0.0;
    nodes.rd_Deflection[k] = 0.0;
  }
  nodes.rd_NodeEI[1] = nodes.rd_NodeEI[2];
}

void Set_Head(Engine_State& state, int type, double Q) {
  auto& head = state.head;
  head.i_HeadLoadType = type;
  head.rd_HeadAxialLoad = Q;
  head.rd_HeadShear = 2000.0;
  head.rd_HeadMoment = 1.0E6;
  head.rd_SpecifiedSlope = 0.0;
  head.rd_RotationalStiffness = 1.0E10;
  head.rd_SpecifiedDeflection = type == 5 ? 1.0 : 0.0;
}

TEST(PileStability, CountsTheBucklingLoadsOfTheFiniteElementPileThatTheThrustPasses) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "head slope held" : "free head");
    Beam_Column_On_Springs fe{kLength, kEI, 40, Soil, held, false};
    const std::vector<double> P = Buckling_Loads(fe, 4);
    ASSERT_EQ(P.size(), 4u);
    // The loads the eigenvalue solve gave: 497 and 4,401 kips free, 1,977 held.
    if (!held) {
      EXPECT_NEAR(P[0], 497.0E3, 1.0E3);
      EXPECT_NEAR(P[1], 4401.0E3, 5.0E3);
    } else {
      EXPECT_NEAR(P[0], 1977.0E3, 2.0E3);
    }
    auto state = vgo::testing::Make_State();
    Set_Up_Pile(*state, [](int) { return kEI; }, Soil);
    // Clear of each buckling load by 3%, the difference of the two meshes.
    std::vector<double> thrusts = {-1.0E6, 0.0, 0.5 * P[0], 0.97 * P[0], 1.03 * P[0], 0.97 * P[1], 1.03 * P[1],
                                   0.97 * P[2], 1.03 * P[2], 0.97 * P[3], 1.03 * P[3]};
    for (const double Q : thrusts) {
      int passed = 0;
      for (const double p : P) passed += Q > p ? 1 : 0;
      Set_Head(*state, held ? 2 : 1, Q);
      EXPECT_EQ(vgo::Non_Positive_Stiffness_Pivots(*state, Q), passed) << "thrust " << Q;
      EXPECT_EQ(vgo::Stable_Under_Head_Thrust(*state), passed == 0) << "thrust " << Q;
    }
  }
}

// The largest deflection of the solution and its node.
struct Response {
  double y;
  int node;
};

Response Solve_At(Engine_State& state, int type, double Q, int node) {
  Set_Head(state, type, Q);
  for (int i = 1; i <= state.pile_nodes.i_Number_of_Nodes + 1; ++i) state.pile_nodes.rd_Deflection[static_cast<std::size_t>(i)] = 0.0;
  vgo::Solve_Pile_Deflections(state);
  Response r{0.0, node};
  if (node == 0) {
    for (int i = 1; i <= state.pile_nodes.i_Number_of_Nodes; ++i) {
      const double y = state.pile_nodes.rd_Deflection[static_cast<std::size_t>(i)];
      if (std::fabs(y) > std::fabs(r.y)) r = {y, i};
    }
  }
  r.y = state.pile_nodes.rd_Deflection[static_cast<std::size_t>(r.node)];
  return r;
}

TEST(PileStability, TheFirstNonPositivePivotComesWhereTheSolutionsOwnEquationsTurnSingular) {
  // A pile whose stiffness and soil change along it (the last two nodes alike, as the tip
  // equation takes their mean), under each of the five head conditions: the energy form and
  // the equations as the solution eliminates them lose their definiteness at one thrust.
  const auto EI = [](int i) { return kEI * (1.0 + 0.5 * std::min(i, kIncrements) / kIncrements); };
  const auto Es = [](double x) { return x >= kStickUp ? kEs * (0.5 + (x - kStickUp) / (kLength - kStickUp)) : 0.0; };
  for (int type = 1; type <= 5; ++type) {
    SCOPED_TRACE(type);
    auto state = vgo::testing::Make_State();
    Set_Up_Pile(*state, EI, Es);
    Set_Head(*state, type, 0.0);
    ASSERT_EQ(vgo::Non_Positive_Stiffness_Pivots(*state, 0.0), 0);
    double lo = 0.0;
    double hi = 1.0E5;
    while (vgo::Non_Positive_Stiffness_Pivots(*state, hi) == 0) hi *= 2.0;
    while (hi - lo > 1.0E-12 * hi) {
      const double mid = 0.5 * (lo + hi);
      (vgo::Non_Positive_Stiffness_Pivots(*state, mid) == 0 ? lo : hi) = mid;
    }
    EXPECT_EQ(vgo::Non_Positive_Stiffness_Pivots(*state, hi), 1);
    const Response far = Solve_At(*state, type, 0.5 * lo, 0);
    const Response below = Solve_At(*state, type, lo * (1.0 - 1.0E-9), 0);
    const Response above = Solve_At(*state, type, hi * (1.0 + 1.0E-9), below.node);
    EXPECT_EQ(state->run.i_ErrorNumber, 0);
    EXPECT_GT(std::fabs(below.y), 1.0E5 * std::fabs(far.y)) << "thrust " << lo;
    EXPECT_GT(std::fabs(above.y), 1.0E5 * std::fabs(far.y)) << "thrust " << hi;
    EXPECT_LT(below.y * above.y, 0.0) << "thrust " << lo;
  }
}

}  // namespace
