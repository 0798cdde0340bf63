// Whole runs of piles whose layer or section boundaries are typed on a node, against the same
// pile with the boundary moved a hair (1E-10 ft) either way and moved clearly (1E-5 ft): a node
// on a boundary must get the rule of a node on a boundary whatever the binary rounding of its
// position, in US, SI and general units (a problem scaled in general units among them). And a
// distributed load at the pile head, against the closed form of a long beam on a Winkler
// foundation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Finished_Run;
using testing::Plotted_Node_Records;
using testing::Run_Whole_Input;

std::string Num(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

// Head deflection and the largest moment magnitude of the first load case.
struct Response {
  double head_deflection = 0.0;
  double max_moment = 0.0;
};

Response Run_Response(const std::string& input) {
  const Finished_Run run = Run_Whole_Input(input);
  EXPECT_EQ(run.end_code, 0) << run.runtime;
  Response r;
  const auto records = Plotted_Node_Records(run.plot);
  EXPECT_FALSE(records.empty());
  if (records.empty()) return r;
  r.head_deflection = records.front()[1];
  // The first case's nodes run from the head (depth 0) down; a second case starts at 0 again.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0 && records[i][0] == 0.0) break;
    r.max_moment = std::max(r.max_moment, std::fabs(records[i][2]));
  }
  return r;
}

// One unit system of the two-layer pile: how its numbers follow from the US customary ones.
struct Unit_System {
  const char* name;
  const char* option;   // the Units line
  double depth;         // a pile or layer length of 1 ft in the system's length of a section
  double dimension;     // 1 in of a section dimension
  double stress;        // 1 psi of a steel stress
  double strength;      // 1 psf of a cohesion
  double unit_weight;   // 1 pcf
  double subgrade;      // 1 pci
  double force;         // 1 lb
  double deflection;    // 1 in of deflection
};

constexpr double kScale = 3.28;  // the general-unit length of the scaled problem is 1/3.28 in
const Unit_System kUS = {"US customary", "USCS", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
const Unit_System kSI = {"SI",
                         "SI",
                         0.3048,
                         25.4,
                         6.894757293168361,
                         0.04788025898033584,
                         0.15708746,
                         271.4471375263,
                         0.0044482216152605,
                         0.0254};
// Pound and inch, and pound and 1/3.28 in.
const Unit_System kGeneral = {"general, lb and in", "GENERAL", 12.0, 1.0, 1.0, 1.0 / 144.0, 1.0 / 1728.0,
                              1.0, 1.0, 1.0};
const Unit_System kGeneralScaled = {"general, lb and in/3.28",
                                    "GENERAL",
                                    12.0 * kScale,
                                    kScale,
                                    1.0 / (kScale * kScale),
                                    1.0 / (144.0 * kScale * kScale),
                                    1.0 / (1728.0 * kScale * kScale * kScale),
                                    1.0 / (kScale * kScale * kScale),
                                    1.0,
                                    kScale};

std::string Options(const Unit_System& u, int increments) {
  return "OPTIONS\nUnits " + std::string(u.option) +
         "\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
         "ComputeEIOnly NO\nLoading STATIC\nMaxIterations 500\nMaxDeflection " +
         Num(10.0 * u.deflection) + "\nTolerance " + Num(1.0E-9 * u.deflection) + "\nIncrements " +
         std::to_string(increments) + "\nPrintSummaryOnly NO\nPrintIncrement 10\nPrintPYCurves NO\n"
         "ComputeInteraction NO\n";
}

std::string Pipe_Section(const Unit_System& u, int number, double length_ft, double thickness_in) {
  return std::to_string(number) + "          steel pipe\n4\n" + Num(length_ft * u.depth) + "\n" +
         Num(24.0 * u.dimension) + "\n" + Num(thickness_in * u.dimension) + "\n" + Num(36000.0 * u.stress) + "\n" +
         Num(29.0E6 * u.stress) + "\n";
}

// Soft clay (50 pcf, c = 400 psf, eps50 0.02) from the head down to `clay_bottom`, sand (60 pcf,
// 35 degrees, k = 90 pci) below, to 40 ft.
std::string Clay_Over_Sand(const Unit_System& u, const std::string& clay_bottom) {
  const std::string clay = Num(50.0 * u.unit_weight) + " " + Num(400.0 * u.strength) + " 0.02\n";
  const std::string sand = Num(60.0 * u.unit_weight) + " 35 " + Num(90.0 * u.subgrade) + "\n";
  return "SOIL LAYERS\n2\n1 0 " + clay_bottom + "\n" + clay + clay + "5 " + clay_bottom + " " + Num(40.0 * u.depth) +
         "\n" + sand + sand;
}

std::string Head_Shear(const Unit_System& u) {
  return "LOADING\n1\n1 1 " + Num(20000.0 * u.force) + " 0 0 1\n0\nEND\n";
}

// The 24 in steel pipe (0.5 in wall) of 30 ft in 50 increments (h = 0.6 ft), 20 kips at the
// head, soft clay over sand with the boundary typed as given.
std::string Two_Layer_Pile(const Unit_System& u, const std::string& clay_bottom) {
  return "VARNOP6\nTITLE\nSteel pipe in soft clay over sand\n\n\n\n\n" + Options(u, 50) + "SECTIONS\n1\n" +
         Pipe_Section(u, 1, 30.0, 0.5) + Clay_Over_Sand(u, clay_bottom) + Head_Shear(u);
}

void Expect_Same(const Response& a, const Response& b, const std::string& what) {
  EXPECT_NEAR(a.head_deflection, b.head_deflection, 1.0E-6 * std::fabs(a.head_deflection)) << what;
  EXPECT_NEAR(a.max_moment, b.max_moment, 1.0E-6 * a.max_moment) << what;
}

TEST(BoundaryOnNodeRuns, ALayerBoundaryTypedOnANodePutsTheNodeInTheLowerLayer) {
  // The premise of the US case: node 15 of 50 on 360 in lies one rounding step above the
  // boundary typed at 8.4 ft, where a plain comparison puts it in the clay.
  ASSERT_LT(14.0 * (360.0 / 50.0), 8.4 * 12.0);
  const double boundary_ft = 8.4;  // node 15
  for (const Unit_System* u : {&kUS, &kSI, &kGeneral, &kGeneralScaled}) {
    SCOPED_TRACE(u->name);
    const auto at = [&](double shift_ft) { return Two_Layer_Pile(*u, Num((boundary_ft + shift_ft) * u->depth)); };
    const Response on = Run_Response(at(0.0));
    Expect_Same(on, Run_Response(at(-1.0E-10)), "boundary a hair above the node");
    Expect_Same(on, Run_Response(at(1.0E-10)), "boundary a hair below the node");
    Expect_Same(on, Run_Response(at(-1.0E-5)), "node clearly in the sand");
    // The rule matters: with the node clearly in the clay the pile deflects several percent more.
    const Response in_clay = Run_Response(at(1.0E-5));
    EXPECT_GT(in_clay.head_deflection, 1.02 * on.head_deflection);
  }
}

TEST(BoundaryOnNodeRuns, AScaledGeneralUnitProblemGivesTheScaledAnswer) {
  const Response inches = Run_Response(Two_Layer_Pile(kGeneral, Num(8.4 * kGeneral.depth)));
  const Response scaled = Run_Response(Two_Layer_Pile(kGeneralScaled, Num(8.4 * kGeneralScaled.depth)));
  // Deflections in the scaled length, moments in force times it.
  EXPECT_NEAR(scaled.head_deflection / kScale, inches.head_deflection, 1.0E-6 * inches.head_deflection);
  EXPECT_NEAR(scaled.max_moment / kScale, inches.max_moment, 1.0E-6 * inches.max_moment);
  // And the general inch problem is the US customary one.
  const Response us = Run_Response(Two_Layer_Pile(kUS, "8.4"));
  EXPECT_NEAR(us.head_deflection, inches.head_deflection, 1.0E-9 * inches.head_deflection);
}

// Two pipe sections, the upper of 0.375 in wall, the lower of 1 in, meeting at `top_ft`, in the
// same soil with the layer boundary at 15 ft.
std::string Two_Section_Pile(double top_ft) {
  return "VARNOP6\nTITLE\nTwo steel pipe sections in soft clay over sand\n\n\n\n\n" + Options(kUS, 50) +
         "SECTIONS\n2\n" + Pipe_Section(kUS, 1, top_ft, 0.375) + Pipe_Section(kUS, 2, 30.0 - top_ft, 1.0) +
         Clay_Over_Sand(kUS, "15") + Head_Shear(kUS);
}

TEST(BoundaryOnNodeRuns, ASectionBoundaryTypedOnANodeGetsTheBoundaryRule) {
  for (const double boundary : {0.6, 3.0, 8.4}) {  // nodes 2, 6 and 15
    SCOPED_TRACE("section boundary at " + Num(boundary) + " ft");
    const Response on = Run_Response(Two_Section_Pile(boundary));
    Expect_Same(on, Run_Response(Two_Section_Pile(boundary - 1.0E-10)), "a hair above");
    Expect_Same(on, Run_Response(Two_Section_Pile(boundary + 1.0E-10)), "a hair below");
  }
}

// An elastic 24 in pipe (E = 29E6 psi, I = 2549.3 in4) of 60 ft in an elastic subgrade of
// 50 pci, no head load, and `load` lb/in from `from` to `to` in below the head.
std::string Loaded_Elastic_Pipe(int increments, double load, double from, double to) {
  return "VARNOP6\nTITLE\nElastic pipe under a distributed load\n\n\n\n\n" + Options(kUS, increments) +
         "SECTIONS\n1\n1          elastic pipe\n11\n60\n3\n29000000\n24\n24\n0.5\n0.5\n36.9\n36.9\n2549.3\n2549.3\n"
         "SOIL LAYERS\n1\n13 0 70\n110 50\n110 50\n"
         "LOADING\n1\n1 1 0 0 0 1\n2\n1 " +
         Num(from) + " " + Num(load) + "\n2 " + Num(to) + " " + Num(load) + "\nEND\n";
}

// The head deflection of a semi-infinite free-headed beam on springs of modulus Es under q
// from a1 to a2 below the head: the head load's deflection line (2 lambda / Es) exp(-lambda
// x) cos(lambda x) is, by reciprocity, the head deflection of a unit load at x; integrated,
// (q / Es) [g(lambda a2) - g(lambda a1)] with g(u) = exp(-u) (sin u - cos u).
double Closed_Form_Head_Deflection(double q, double a1, double a2) {
  const double EI = 29.0E6 * 2549.3;
  const double Es = 50.0 * 24.0;
  const double lambda = std::pow(Es / (4.0 * EI), 0.25);
  const auto g = [](double u) { return std::exp(-u) * (std::sin(u) - std::cos(u)); };
  return q / Es * (g(lambda * a2) - g(lambda * a1));
}

TEST(BoundaryOnNodeRuns, ADistributedLoadAtTheHeadMeetsTheClosedFormOfALongBeam) {
  // The pile is long: lambda L = 5.7, where the free tip no longer moves the head.
  const double exact = Closed_Form_Head_Deflection(100.0, 0.0, 100.0);
  ASSERT_NEAR(exact, 0.084009, 5.0E-7);
  const auto error = [](int increments, double to) {
    const double exact_here = Closed_Form_Head_Deflection(100.0, 0.0, to);
    const double run = Run_Response(Loaded_Elastic_Pipe(increments, 100.0, 0.0, to)).head_deflection;
    return std::fabs(run - exact_here) / exact_here;
  };
  EXPECT_LT(error(100, 100.0), 0.005);
  EXPECT_LT(error(40, 100.0), 0.02);
  // An independent finite-difference solution whose head node takes the mean load over the
  // half increment on the pile gives 0.083882 in at 40 increments and 0.083960 in at 100.
  EXPECT_NEAR(Run_Response(Loaded_Elastic_Pipe(40, 100.0, 0.0, 100.0)).head_deflection, 0.083882, 1.0E-6);
  EXPECT_NEAR(Run_Response(Loaded_Elastic_Pipe(100, 100.0, 0.0, 100.0)).head_deflection, 0.083960, 1.0E-6);
  // With the end of the load on a node (90 in: h = 18, 9, 4.5 in) the error falls as h squared.
  const double e40 = error(40, 90.0), e80 = error(80, 90.0), e160 = error(160, 90.0);
  EXPECT_GT(e40 / e80, 3.0);
  EXPECT_LT(e40 / e80, 6.0);
  EXPECT_GT(e80 / e160, 3.0);
  EXPECT_LT(e80 / e160, 6.0);
}

// A uniform load over the whole length of a free pile on uniform springs moves it bodily by
// q / Es without bending it; so must the difference equations, whose head and tip rows see the
// full load over their half increments.
TEST(BoundaryOnNodeRuns, AUniformLoadFromHeadToTipMovesThePileWithoutBendingIt) {
  for (const int increments : {40, 100}) {
    SCOPED_TRACE(std::to_string(increments) + " increments");
    const Finished_Run run = Run_Whole_Input(Loaded_Elastic_Pipe(increments, 100.0, 0.0, 720.0));
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    const auto records = Plotted_Node_Records(run.plot);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(increments + 1));
    for (const auto& node : records) {
      EXPECT_NEAR(node[1], 100.0 / 1200.0, 1.0E-7) << "at " << node[0];
      EXPECT_NEAR(node[2], 0.0, 1.0) << "at " << node[0];  // in-lb, against 1.6E5 under the head load
    }
  }
}

TEST(BoundaryOnNodeRuns, ADistributedLoadBelowTheHeadMeetsTheClosedFormAsBefore) {
  // No part of the load reaches the head's or the tip's half increment.
  const double exact = Closed_Form_Head_Deflection(100.0, 50.0, 150.0);
  for (const auto& [increments, tolerance] : {std::pair{40, 3.0E-3}, std::pair{100, 2.5E-4}}) {
    const Response below = Run_Response(Loaded_Elastic_Pipe(increments, 100.0, 50.0, 150.0));
    EXPECT_NEAR(below.head_deflection, exact, tolerance * exact) << increments;
  }
}

}  // namespace
}  // namespace vgo
