// Concrete and steel laws against hand values: slice stresses along the law with cracking,
// every steel law at its yield and beyond, slice strains with the maxima of a point, and the
// station set-up's prestrain rule.
#include "section/concrete_law.h"

#include <gtest/gtest.h>

#include <cmath>

#include "input/strand_properties.h"
#include "section/slice_strains.h"
#include "section/station_setup.h"
#include "section/steel_laws.h"
#include "support/test_state.h"

namespace vgo {
namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

// A state whose working set holds 4 ksi concrete and slice strains chosen by the test.
std::unique_ptr<Engine_State> Concrete_State() {
  auto state = testing::Make_State();
  auto& w = state->section;
  w.i_Section_Units = i_USCS;
  w.Reinforcement_Curve_Type = kCurveBars;
  w.materials.i_Concrete_Model_Code = kConcreteLaw;
  w.materials.rd_Concrete_Strength = 4.0;
  w.materials.rd_Steel_Yield = 60.0;
  Compute_Concrete_Parameters(*state, kConcreteLaw);
  w.geometry.rd_Depth = 24.0;
  w.mc.rd_Neutral_Axis = 24.0;  // no tension face
  w.mc.rd_Curvature[1][1] = 1e-5;
  return state;
}

TEST(ConcreteLaw, SliceStressesAlongTheLaw) {
  auto state = Concrete_State();
  auto& w = state->section;
  const double fc = 4.0;
  const double eps0 = w.concrete.rd_Strain_At_Peak_Stress;
  const double crush = static_cast<double>(0.0038f);
  const double strains[] = {0.001, eps0, 0.003, crush, 0.00381, 0.0};
  for (int i = 0; i < 6; ++i) w.stresses.rd_Slice_Strain[At(i + 1)] = strains[i];
  for (int i = 7; i <= 100; ++i) w.stresses.rd_Slice_Strain[At(i)] = 0.001;
  Compute_Concrete_Slice_Stresses(*state);
  const auto& f = w.stresses.rd_Slice_Stress_Concrete;
  const double x = 0.001 / eps0;
  EXPECT_NEAR(f[1], fc * (2 * x - x * x), 1e-12);
  EXPECT_NEAR(f[2], fc, 1e-12);
  const double descent = static_cast<double>(0.15f);
  EXPECT_NEAR(f[3], fc - descent * fc * (0.003 - eps0) / (crush - eps0), 1e-12);
  EXPECT_NEAR(f[4], 0.85 * fc, 1e-6);
  EXPECT_NEAR(f[5], 0.001, 1e-9);
  EXPECT_EQ(f[6], 0.0);
  EXPECT_FALSE(w.stresses.b_Concrete_Cracked);
}

TEST(ConcreteLaw, TensionToCrackingThenZero) {
  auto state = Concrete_State();
  auto& w = state->section;
  const double et = w.concrete.rd_Tensile_Fracture_Strain;
  const double eps0 = w.concrete.rd_Strain_At_Peak_Stress;
  // from the top: compression, tension short of cracking, beyond it, and short of it again
  w.stresses.rd_Slice_Strain[1] = 0.0005;
  w.stresses.rd_Slice_Strain[2] = 0.5 * et;
  w.stresses.rd_Slice_Strain[3] = 1.01 * et;
  w.stresses.rd_Slice_Strain[4] = 0.5 * et;
  Compute_Concrete_Slice_Stresses(*state);
  const auto& f = w.stresses.rd_Slice_Stress_Concrete;
  const double x = 0.5 * std::fabs(et) / eps0;
  EXPECT_NEAR(f[2], -4.0 * (2 * x - x * x), 1e-12);
  EXPECT_EQ(f[3], 0.0);
  EXPECT_EQ(f[4], 0.0);  // every later tension slice of the call
  EXPECT_TRUE(w.stresses.b_Concrete_Cracked);
  // The mark stays on for the rest of the thrust, though the next point does not crack.
  w.stresses.rd_Slice_Strain[3] = 0.5 * et;
  Compute_Concrete_Slice_Stresses(*state);
  EXPECT_LT(f[3], 0.0);
  EXPECT_TRUE(w.stresses.b_Concrete_Cracked);
  // A tension face beyond et zeroes every tension slice from the start.
  w.stresses.b_Concrete_Cracked = false;
  w.mc.rd_Neutral_Axis = 0.0;  // face strain -24e-5, beyond et
  Compute_Concrete_Slice_Stresses(*state);
  EXPECT_EQ(f[2], 0.0);
  EXPECT_NEAR(w.mc.rd_Tension_Face_Strain, -24.0e-5, 1e-18);
  EXPECT_TRUE(w.stresses.b_Concrete_Cracked);
  // The prestrain enters the face strain and the strain of every slice: a precompressed slice
  // of zero bending strain carries the stress of the prestrain.
  w.stresses.b_Concrete_Cracked = false;
  w.materials.rd_Concrete_Initial_Strain = 0.001;
  w.stresses.rd_Slice_Strain[5] = 0.0;
  w.stresses.rd_Slice_Strain[2] = -0.001 + 0.5 * et;
  Compute_Concrete_Slice_Stresses(*state);
  const double xp = 0.001 / eps0;
  EXPECT_NEAR(f[5], 4.0 * (2 * xp - xp * xp), 1e-12);
  EXPECT_NEAR(f[2], -4.0 * (2 * x - x * x), 1e-12);
  EXPECT_FALSE(w.stresses.b_Concrete_Cracked);
  // No concrete: every slice carries zero.
  w.materials.i_Concrete_Model_Code = kNoConcrete;
  Compute_Concrete_Slice_Stresses(*state);
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(f[At(i)], 0.0);
}

TEST(ConcreteLaw, ConcreteInsideTheCoreFollowsTheParabolaAlone) {
  auto state = Concrete_State();
  auto& w = state->section;
  w.materials.i_Core_Concrete_Model_Code = kConcreteLaw;
  const double eps0 = w.concrete.rd_Strain_At_Peak_Stress;
  w.stresses.rd_Slice_Strain[1] = 0.003;
  w.stresses.rd_Slice_Strain[2] = 0.004;
  Compute_Inner_Concrete_Slice_Stresses(*state);
  const double x = 0.003 / eps0;
  EXPECT_NEAR(w.stresses.rd_Slice_Stress_Inner_Concrete[1], 4.0 * (2 * x - x * x), 1e-12);
  EXPECT_NEAR(w.stresses.rd_Slice_Stress_Inner_Concrete[2], 0.001, 1e-9);
  // a section without concrete in its core leaves the array as it was
  w.materials.i_Core_Concrete_Model_Code = kNoConcrete;
  w.stresses.rd_Slice_Stress_Inner_Concrete[1] = 7.0;
  Compute_Inner_Concrete_Slice_Stresses(*state);
  EXPECT_EQ(w.stresses.rd_Slice_Stress_Inner_Concrete[1], 7.0);
}

TEST(SteelLaws, StrandAndHighStrengthBarLawsAtYieldAndBeyond) {
  struct Case {
    int curve;
    double strain;
    double fpu;
    double ksi;
    double tolerance;
  };
  const Case cases[] = {
      {4, 0.0076, 0, 216.6, 1e-9},
      {4, 0.01, 0, 238.889, 5e-4},
      {4, -0.01, 0, -238.889, 5e-4},
      {5, 0.0086, 0, 245.1, 1e-9},
      {5, 0.01, 0, 256.667, 5e-4},
      {6, 0.01, 0, 271.207, 5e-4},
      {7, -0.005, 0, -145.0, 1e-12},
      {7, 0.006, 0, 145.0, 0.0},
      {8, 0.005, 0, 145.0, 1e-12},
      {8, 0.006, 0, 160.0, 0.0},
      {9, 0.006, 157.0, 157.0, 0.0},
      {9, 0.006, 160.0, 160.0, 0.0},
      {9, 0.006, 150.0, 150.0, 0.0},
      {9, 0.005, 150.0, 145.0, 1e-12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve);
    SCOPED_TRACE(c.strain);
    EXPECT_NEAR(Strand_Law_Stress_Ksi(c.curve, c.strain, c.fpu), c.ksi, c.tolerance);
  }
}

std::unique_ptr<Engine_State> Steel_State(int curve, int units = i_USCS) {
  auto state = testing::Make_State();
  auto& w = state->section;
  w.i_Section_Units = units;
  w.Reinforcement_Curve_Type = curve;
  w.materials.rd_Steel_Modulus = 29000.0;
  w.materials.rd_Steel_Yield = 60.0;
  w.concrete.rd_Sixty_Percent_Yield = 36.0;
  w.bars.NumBars = 4;
  state->run.i_Current_Section = 1;
  return state;
}

TEST(SteelLaws, ReinforcingBarsYieldAndMarks) {
  auto state = Steel_State(kCurveBars);
  auto& st = state->section.stresses;
  st.rd_Slice_Strain[1] = 0.002;
  Compute_Rebar_Slice_Stresses(*state);
  EXPECT_DOUBLE_EQ(st.rd_Slice_Stress_Rebar[1], 58.0);
  EXPECT_FALSE(st.b_Steel_Yielded);
  EXPECT_TRUE(st.b_Steel_Above_Sixty_Percent);
  st.rd_Slice_Strain[1] = 0.0025;
  st.rd_Slice_Strain[2] = -0.0025;
  Compute_Rebar_Slice_Stresses(*state);
  EXPECT_EQ(st.rd_Slice_Stress_Rebar[1], 60.0);
  EXPECT_EQ(st.rd_Slice_Stress_Rebar[2], -60.0);
  EXPECT_TRUE(st.b_Steel_Yielded);
  // without bars the stresses are limited all the same, but nothing has yielded
  auto bare = Steel_State(kCurveBars);
  bare->section.bars.NumBars = 0;
  bare->section.stresses.rd_Slice_Strain[1] = 0.0025;
  Compute_Rebar_Slice_Stresses(*bare);
  EXPECT_EQ(bare->section.stresses.rd_Slice_Stress_Rebar[1], 60.0);
  EXPECT_FALSE(bare->section.stresses.b_Steel_Yielded);
}

TEST(SteelLaws, StrandsCarryTheirPrestrainAndScaleToKpa) {
  for (const int units : {i_USCS, i_SI}) {
    auto state = Steel_State(kCurvePCI250, units);
    auto& w = state->section;
    w.materials.rd_Steel_Initial_Strain = 0.005;
    w.stresses.rd_Slice_Strain[1] = 0.0;
    w.stresses.rd_Slice_Strain[2] = 0.005;
    Compute_Rebar_Slice_Stresses(*state);
    const double scale = units == i_SI ? 6894.75732421875 : 1.0;
    EXPECT_DOUBLE_EQ(w.stresses.rd_Slice_Stress_Rebar[1], 142.5 * scale);
    EXPECT_NEAR(w.stresses.rd_Slice_Stress_Rebar[2], (250.0 - static_cast<double>(0.04f) / (0.01 - static_cast<double>(0.0064f))) * scale, 1e-9 * scale);
    EXPECT_FALSE(w.stresses.b_Steel_Yielded);
  }
}

// The deformed bars of grade 5 yield at the fpu that the strand table gives their size (size
// index 0 is the table's first row, 157 ksi) and that the section pages print, in both unit
// systems.
TEST(SteelLaws, DeformedBarsYieldAtTheFpuOfTheirOwnSize) {
  struct Case {
    int size;
    double fpu_ksi;
  };
  for (const int units : {i_USCS, i_SI}) {
    for (const Case c : {Case{0, 157.0}, Case{1, 150.0}, Case{2, 160.0}, Case{3, 150.0}, Case{4, 160.0}, Case{5, 150.0}}) {
      SCOPED_TRACE(units);
      SCOPED_TRACE(c.size);
      auto state = Steel_State(kCurveDeformed150, units);
      state->options.IUNITS = units;
      state->run.i_Current_Section = 1;
      auto& r = state->sections.record[1];
      r.i_Strand_Grade = 5;
      r.i_Strand_Size_Of_Strand[1] = c.size;
      ASSERT_TRUE(Set_Strand_Properties(*state, 1, 1));
      auto& st = state->section.stresses;
      st.rd_Slice_Strain[1] = 0.006;
      st.rd_Slice_Strain[2] = -0.006;
      st.rd_Slice_Strain[3] = 0.005;
      Compute_Rebar_Slice_Stresses(*state);
      const double scale = units == i_SI ? 6894.75732421875 : 1.0;
      EXPECT_DOUBLE_EQ(st.rd_Slice_Stress_Rebar[1], c.fpu_ksi * scale);
      EXPECT_DOUBLE_EQ(st.rd_Slice_Stress_Rebar[2], -c.fpu_ksi * scale);
      EXPECT_DOUBLE_EQ(st.rd_Slice_Stress_Rebar[3], 145.0 * scale);
    }
  }
}

TEST(SteelLaws, CasingAndCoreElasticPerfectlyPlastic) {
  auto state = Steel_State(kCurvePipe);
  auto& w = state->section;
  w.materials.rd_Casing_Modulus = 29000.0;
  w.materials.rd_Casing_Yield_Stress = 36.0;
  w.inserts.rd_Insert_Modulus = 29000.0;
  w.inserts.rd_Insert_Yield_Stress = 50.0;
  w.inserts.rd_Insert_Wall_Thickness = 0.5;
  w.slices.i_Insert_First_Slice = 2;
  w.slices.i_Insert_Last_Slice = 3;
  w.stresses.rd_Slice_Strain[1] = 0.001;
  w.stresses.rd_Slice_Strain[2] = -0.001;
  w.stresses.rd_Slice_Strain[3] = 0.002;
  w.stresses.rd_Slice_Stress_Insert[1] = 9.0;
  Compute_Casing_Steel_Stress(*state);
  EXPECT_DOUBLE_EQ(w.stresses.rd_Slice_Stress_Casing[1], 29.0);
  EXPECT_EQ(w.stresses.rd_Slice_Stress_Casing[3], 36.0);
  EXPECT_TRUE(w.stresses.b_Steel_Yielded);
  w.stresses.b_Steel_Yielded = false;
  Compute_Core_Steel_Slice_Stresses(*state);
  EXPECT_EQ(w.stresses.rd_Slice_Stress_Insert[1], 9.0);  // outside the core's slices
  EXPECT_DOUBLE_EQ(w.stresses.rd_Slice_Stress_Insert[2], -29.0);
  EXPECT_EQ(w.stresses.rd_Slice_Stress_Insert[3], 50.0);
  EXPECT_TRUE(w.stresses.b_Steel_Yielded);
  // the pipe law gives the bars nothing
  w.stresses.rd_Slice_Stress_Rebar[1] = 5.0;
  Compute_Rebar_Slice_Stresses(*state);
  EXPECT_EQ(w.stresses.rd_Slice_Stress_Rebar[1], 0.0);
}

TEST(SliceStrains, StrainsAndTheMaximaOfAPoint) {
  auto state = Steel_State(kCurveBars);
  auto& w = state->section;
  w.Section_Kind = kKindCasedWithCore;
  for (int i = 1; i <= 100; ++i) w.slices.rd_Slice_Centroid[At(i)] = 0.12 + 0.24 * (i - 1);
  Compute_Slice_Strains(*state, 1e-4, 6.0);
  EXPECT_DOUBLE_EQ(w.stresses.rd_Slice_Strain[1], 1e-4 * (6.0 - 0.12));
  EXPECT_DOUBLE_EQ(w.stresses.rd_Slice_Strain[100], 1e-4 * (6.0 - 23.88));
  auto& st = w.stresses;
  st.rd_Slice_Stress_Concrete[4] = 3.5;
  st.rd_Slice_Stress_Rebar[10] = 40.0;
  st.rd_Slice_Stress_Rebar[90] = -40.0;  // a tie keeps the first slice
  st.rd_Slice_Stress_Casing[95] = -36.0;
  st.rd_Slice_Stress_Insert[5] = -50.0;  // outside the core's range
  st.rd_Slice_Stress_Insert[30] = 20.0;
  w.slices.i_Insert_First_Slice = 26;
  w.slices.i_Insert_Last_Slice = 75;
  w.mc.i_Thrust_Index = 2;
  w.mc.ICURVE = 7;
  Record_Steel_Maxima(*state);
  EXPECT_EQ(w.mc.rd_Max_Concrete_Stress[2][7], 3.5);
  EXPECT_EQ(w.mc.rd_Max_Steel_Stress[2][7], 40.0);
  EXPECT_EQ(w.mc.rd_Max_Casing_Stress[2][7], -36.0);
  EXPECT_EQ(w.mc.rd_Max_Core_Stress[2][7], 20.0);
  // a steel pipe writes its wall stress alone
  w.Section_Kind = kKindSteelPipe;
  w.mc.ICURVE = 8;
  Record_Steel_Maxima(*state);
  EXPECT_EQ(w.mc.rd_Max_Casing_Stress[2][8], -36.0);
  EXPECT_EQ(w.mc.rd_Max_Steel_Stress[2][8], 0.0);
}

TEST(StationSetUp, BarsAfterAPrestressedSectionStartWithoutConcretePrestrain) {
  auto state = testing::Make_State();
  auto& w = state->section;
  w.Section_Kind = kKindCircle;
  w.Reinforcement_Curve_Type = kCurveBars;
  w.i_Section_Units = i_USCS;
  w.geometry.rd_Base_Depth = 24.0;
  w.materials.rd_Concrete_Strength = 4.0;
  w.materials.rd_Concrete_Initial_Strain = 0.0004;
  Initialize_EI_Vars(*state, 0.0, 0.0, false, kConcreteLaw, kNoConcrete);
  EXPECT_EQ(w.materials.rd_Concrete_Initial_Strain, 0.0);
  EXPECT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_NEAR(w.concrete.rd_Concrete_Modulus, 57.0 * std::sqrt(4000.0), 1e-12);
  // A strand section takes its prestrains at the set-up; without strands it has none.
  w.Reinforcement_Curve_Type = kCurvePCI270;
  Initialize_EI_Vars(*state, 0.0, 0.0, false, kConcreteLaw, kNoConcrete);
  EXPECT_EQ(state->run.i_ErrorNumber, 215);
}

}  // namespace
}  // namespace vgo
