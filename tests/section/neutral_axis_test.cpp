// The neutral-axis search and the section moment against closed forms: an elastic steel pipe
// balances a thrust at x = D/2 + T / (E phi A) and carries M = E phi I of its ring; a pipe
// without a wall is flat and moves by the fixed nudge; the moment of a concrete curve never
// falls while the pipe's may; the cased shaft counts its casing; the one pass of a shaft with
// bars gives what its material laws give one by one.
#include "section/neutral_axis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "section/concrete_law.h"
#include "section/section_test_support.h"
#include "section/slice_strains.h"
#include "section/steel_laws.h"
#include "section/total_moment.h"
#include "support/test_state.h"

namespace vgo {
namespace {

constexpr double kPi = 3.141592653589793;

// Point p of thrust 1 at curvature phi under thrust T, the search started at mid-depth.
void Point(Engine_State& s, int p, double phi, double T) {
  auto& mc = s.section.mc;
  mc.i_Thrust_Index = 1;
  mc.ICURVE = p;
  mc.rd_Section_Thrust[1] = T;
  mc.rd_Curvature[1][p] = phi;
  if (p == 1) mc.rd_Neutral_Axis = s.section.geometry.rd_Depth / 2.0;
}

TEST(NeutralAxis, ElasticPipeBalancesTheThrustAndCarriesEPhiI) {
  const double D = 24.0, t = 0.5, E = 29000.0;
  const double A = kPi / 4.0 * (D * D - (D - 2 * t) * (D - 2 * t));
  const double I = kPi / 64.0 * (std::pow(D, 4) - std::pow(D - 2 * t, 4));
  for (const double T : {0.0, 100.0, -150.0}) {
    SCOPED_TRACE(T);
    auto state = testing::Make_State();
    auto& s = *state;
    testing::Steel_Pipe_Section(s, D, t);
    testing::Set_Up_Section_At_Station(s);
    const double phi = 1.0E-5;
    Point(s, 1, phi, T);
    Find_Neutral_Axis(s, 1);
    ASSERT_EQ(s.run.i_ErrorNumber, 0);
    const double x = D / 2.0 + T / (E * phi * A);
    const auto& mc = s.section.mc;
    EXPECT_NEAR(mc.rd_Neutral_Axis_Depth[1][1], x, 2.0E-6);
    EXPECT_NEAR(s.section.force_totals.rd_Total_Axial_Force, T, 1.0E-3);
    Compute_Total_Moment(s, 1);
    EXPECT_NEAR(mc.rd_Moment[1][1], E * phi * I, 1.0E-4 * E * phi * I);
    EXPECT_NEAR(mc.rd_Bending_Stiffness[1][1], E * I, 1.0E-4 * E * I);
    EXPECT_NEAR(mc.rd_Max_Comp_Strain[1][1], phi * x, 1.0E-10);
    EXPECT_NEAR(mc.rd_Max_Tens_Strain[1][1], phi * (x - D), 1.0E-10);
    EXPECT_FALSE(s.section.stresses.b_Steel_Yielded);
  }
}

// Fully plastic, the pipe carries Z fy about a centred axis; at a curvature forty times that
// of first yield it is within a fraction of a percent below it.
TEST(NeutralAxis, PlasticPipeApproachesZFy) {
  const double D = 24.0, t = 0.5, fy = 36.0;
  const double Z = (std::pow(D, 3) - std::pow(D - 2 * t, 3)) / 6.0;
  auto state = testing::Make_State();
  auto& s = *state;
  testing::Steel_Pipe_Section(s, D, t);
  testing::Set_Up_Section_At_Station(s);
  const double phi_yield = fy / 29000.0 / (D / 2.0);
  Point(s, 1, 40.0 * phi_yield, 0.0);
  Find_Neutral_Axis(s, 1);
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  EXPECT_NEAR(s.section.mc.rd_Neutral_Axis_Depth[1][1], D / 2.0, 1.0E-5);
  Compute_Total_Moment(s, 1);
  const double M = s.section.mc.rd_Moment[1][1];
  EXPECT_LT(M, Z * fy);
  EXPECT_GT(M, 0.995 * Z * fy);
  EXPECT_TRUE(s.section.stresses.b_Steel_Yielded);
}

// No wall: the force is 0 at every depth, the slope exactly 0, and the axis moves by the nudge
// of 1.0E-8 from mid-depth, which is accepted since no residual is better and the force there
// is the thrust of 0.
TEST(NeutralAxis, FlatSectionMovesByTheNudgeAndCountsNoCasing) {
  auto state = testing::Make_State();
  auto& s = *state;
  testing::Steel_Pipe_Section(s, 24.0, 0.0);
  testing::Set_Up_Section_At_Station(s);
  s.section.force_totals.rd_Casing_Force = 99.0;
  s.section.forces.rd_Slice_Force_Casing[50] = 99.0;
  Point(s, 1, 1.0E-5, 0.0);
  s.section.mc.rd_Neutral_Axis = 30.0;  // beyond the depth: the search restarts at mid-depth
  Find_Neutral_Axis(s, 1);
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  EXPECT_EQ(s.section.mc.rd_Neutral_Axis_Depth[1][1], 12.0 + static_cast<double>(1.0E-8f));
  EXPECT_EQ(s.section.force_totals.rd_Casing_Force, 0.0);
  EXPECT_EQ(s.section.forces.rd_Slice_Force_Casing[50], 0.0);
}

// The same flat section under a thrust it cannot carry: the nudge is no correction, so no
// depth is accepted on it; the bracketed search finds none either, and the search reports no
// depth, stores nothing and leaves the forces it tried (0 at every depth) for the error block.
TEST(NeutralAxis, FlatSectionAcceptsNoDepthWhereTheForceIsNotTheThrust) {
  for (const double T : {5.0, -5.0}) {
    SCOPED_TRACE(T);
    auto state = testing::Make_State();
    auto& s = *state;
    testing::Steel_Pipe_Section(s, 24.0, 0.0);
    testing::Set_Up_Section_At_Station(s);
    Point(s, 1, 1.0E-5, T);
    s.section.mc.rd_Neutral_Axis_Depth[1][1] = -7.0;
    EXPECT_EQ(Find_Neutral_Axis(s, 1), Axis_Search::No_Depth);
    EXPECT_EQ(s.run.i_ErrorNumber, 0);
    const auto& mc = s.section.mc;
    EXPECT_EQ(mc.rd_Neutral_Axis_Depth[1][1], -7.0);
    EXPECT_EQ(mc.i_Bracketed_Point_Count[1], 0);
    EXPECT_EQ(mc.rd_Least_Force_Tried, 0.0);
    EXPECT_EQ(mc.rd_Largest_Force_Tried, 0.0);
  }
}

// A drilled shaft with casing: concrete, casing and bars make up the total, each summed from
// its slices' area times stress.
TEST(NeutralAxis, CasedShaftCountsConcreteCasingAndBars) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& r = testing::Only_Section(s, kCasedShaft, i_USCS);
  r.rd_Section_Diameter = 36.0;
  r.rd_Shell_Thickness = 0.5;
  r.rd_Shell_Yield_Stress = 36000.0;
  r.rd_Shell_Modulus = 29000000.0;
  testing::Eight_Bars_On_A_Circle(r);
  testing::Set_Up_Section_At_Station(s);
  Point(s, 1, 2.0E-4, 500.0);
  Find_Neutral_Axis(s, 1);
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const auto& f = s.section.force_totals;
  EXPECT_NEAR(f.rd_Total_Axial_Force, 500.0, 0.05);
  EXPECT_EQ(f.rd_Total_Axial_Force, f.rd_Concrete_Force + f.rd_Casing_Force + f.rd_Rebar_Force);
  double casing = 0.0;
  for (int i = 1; i <= kNumberOfSlices; ++i) {
    casing += s.section.slices.rd_Slice_Area_Casing[i] * s.section.stresses.rd_Slice_Stress_Casing[i];
  }
  EXPECT_NE(f.rd_Casing_Force, 0.0);
  EXPECT_NEAR(f.rd_Casing_Force, casing, 1.0E-9 * std::fabs(casing));
  EXPECT_GT(f.rd_Concrete_Force, 0.0);
}

// A drilled shaft with bars is evaluated in one pass over its slices; each trial depth must give,
// to the last bit, the strains, stresses, forces, sums and marks of the material laws applied one
// after the other: elastic, cracked, bars yielding, concrete past its peak and crushed.
TEST(NeutralAxis, OnePassOfConcreteAndBarsEqualsTheLawsOneByOne) {
  const auto shaft = [] {
    auto state = testing::Make_State();
    auto& r = testing::Only_Section(*state, kDrilledShaft, i_USCS);
    r.rd_Section_Diameter = 24.0;
    testing::Eight_Bars_On_A_Circle(r);
    testing::Set_Up_Section_At_Station(*state);
    return state;
  };
  struct Trial {
    double phi, x;
  };
  for (const Trial t : {Trial{1.0E-6, 12.0}, Trial{2.0E-5, 9.0}, Trial{2.0E-4, 6.0}, Trial{1.0E-3, 4.0}, Trial{4.0E-3, 2.0},
                        Trial{3.0E-4, 30.0}, Trial{1.0E-4, -5.0}}) {
    SCOPED_TRACE(::testing::Message() << "phi " << t.phi << " x " << t.x);
    auto one = shaft();
    auto laws = shaft();
    for (auto* s : {one.get(), laws.get()}) {
      Point(*s, 1, t.phi, 0.0);
      s->section.mc.rd_Neutral_Axis = t.x;
    }
    Compute_Axial_Thrust_Force(*one, t.x);
    Compute_Slice_Strains(*laws, t.phi, t.x);
    Compute_Concrete_Slice_Stresses(*laws);
    Compute_Rebar_Slice_Stresses(*laws);
    const auto& a = one->section;
    const auto& b = laws->section;
    double concrete = 0.0;
    double bars = 0.0;
    for (int i = 1; i <= kNumberOfSlices; ++i) {
      const double fc = b.slices.rd_Slice_Area_Concrete[i] * b.stresses.rd_Slice_Stress_Concrete[i];
      const double fs = b.slices.rd_Slice_Area_Rebar[i] * b.stresses.rd_Slice_Stress_Rebar[i];
      EXPECT_EQ(a.forces.rd_Slice_Force_Concrete[i], fc) << i;
      EXPECT_EQ(a.forces.rd_Slice_Force_Rebar[i], fs) << i;
      concrete += fc;
      bars += fs;
    }
    EXPECT_EQ(a.stresses.rd_Slice_Strain, b.stresses.rd_Slice_Strain);
    EXPECT_EQ(a.stresses.rd_Slice_Stress_Concrete, b.stresses.rd_Slice_Stress_Concrete);
    EXPECT_EQ(a.stresses.rd_Slice_Stress_Rebar, b.stresses.rd_Slice_Stress_Rebar);
    EXPECT_EQ(a.force_totals.rd_Concrete_Force, concrete);
    EXPECT_EQ(a.force_totals.rd_Rebar_Force, bars);
    EXPECT_EQ(a.force_totals.rd_Total_Axial_Force, concrete + bars);
    EXPECT_EQ(a.mc.rd_Tension_Face_Strain, b.mc.rd_Tension_Face_Strain);
    EXPECT_EQ(a.stresses.b_Concrete_Cracked, b.stresses.b_Concrete_Cracked);
    EXPECT_EQ(a.stresses.b_Steel_Yielded, b.stresses.b_Steel_Yielded);
    EXPECT_EQ(a.stresses.b_Steel_Above_Sixty_Percent, b.stresses.b_Steel_Above_Sixty_Percent);
  }
}

// The moment of a concrete curve never falls: a point below the previous one carries the
// previous moment over the new curvature. The pipe keeps what it computes. The top-fibre strain
// of a concrete section carries the concrete prestrain, the bottom one does not.
TEST(TotalMoment, ConcreteCurveNeverFallsWhileThePipesMay) {
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe);
    auto state = testing::Make_State();
    auto& s = *state;
    if (pipe) {
      testing::Steel_Pipe_Section(s, 24.0, 0.5);
    } else {
      auto& r = testing::Only_Section(s, kRectangularConcrete, i_USCS);
      r.rd_Rect_Depth = 24.0;
      r.rd_Rect_Width = 12.0;
    }
    testing::Set_Up_Section_At_Station(s);
    auto& mc = s.section.mc;
    Point(s, 1, 1.0E-6, 0.0);
    Find_Neutral_Axis(s, 1);
    Compute_Total_Moment(s, 1);
    const double first = mc.rd_Moment[1][1];
    EXPECT_GT(first, 0.0);
    mc.rd_Moment[1][1] = 1.0E6;
    Point(s, 2, 2.0E-6, 0.0);
    Find_Neutral_Axis(s, 1);
    s.section.materials.rd_Concrete_Initial_Strain = 0.001;
    Compute_Total_Moment(s, 1);
    const double c = mc.rd_Neutral_Axis_Depth[1][2];
    if (pipe) {
      EXPECT_NEAR(mc.rd_Moment[1][2], 2.0 * first, 1.0E-6 * first);
      EXPECT_EQ(mc.rd_Max_Comp_Strain[1][2], 2.0E-6 * c);
    } else {
      EXPECT_EQ(mc.rd_Moment[1][2], 1.0E6);
      EXPECT_EQ(mc.rd_Bending_Stiffness[1][2], 1.0E6 / 2.0E-6);
      EXPECT_EQ(mc.rd_Max_Comp_Strain[1][2], 0.001 + 2.0E-6 * c);
    }
    EXPECT_EQ(mc.rd_Max_Tens_Strain[1][2], 2.0E-6 * (c - 24.0));
  }
}

}  // namespace
}  // namespace vgo
