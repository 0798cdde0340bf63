// The section driver: kind, group and strand law by section type, the working set in the
// section units, outlines and inserts, bars placed again on their circle, the thrusts, and the
// hand-over of the curves to the pile's tables, which stops the run when an analysis is missing
// from the build.
#include "section/section_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "control/run_steps.h"
#include "core/internal_checks.h"
#include "input/input_test_support.h"
#include "section/section_test_support.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Make_State;

// Gives the state's only section the requested type and units, a 24 diameter and a 24 by 12
// rectangle, so every test starts from the same outline. The returned reference lets the caller
// change the record further before the driver reads it.
Pile_Section_Record& Section_1(Engine_State& s, int type, int iunits = i_USCS) {
  auto& r = testing::Only_Section(s, type, iunits);
  r.rd_Section_Diameter = 24.0;
  r.rd_Rect_Depth = 24.0;
  r.rd_Rect_Width = 12.0;
  return r;
}

// Rows check that the group code is one above the type, except types 9 and 10, which share the
// groups of 7 and 8. A chamfer of 1.5 turns kind 1 into 10 and kind 2 into 11, the same kinds
// types 9 and 10 get without one. Types 11 to 13 keep kind and curve 99.
TEST(SectionDriver, KindGroupAndCurveTypeBySectionType) {
  struct Row {
    int type;
    double chamfer;
    int group, kind, curve;
  };
  // Types 11 to 13 leave the kind (and the curve) of the section before, here 99.
  const Row rows[] = {
      {0, 0.0, 1, 1, 2},  {1, 0.0, 2, 3, 2},    {2, 0.0, 3, 6, 2},    {3, 0.0, 4, 7, 2},    {4, 0.0, 5, 9, 1},
      {5, 0.0, 6, 3, 5},  {6, 0.0, 7, 5, 5},    {7, 0.0, 8, 1, 5},    {7, 1.5, 8, 10, 5},   {8, 0.0, 9, 2, 5},
      {8, 1.5, 9, 11, 5}, {9, 0.0, 8, 10, 5},   {10, 0.0, 9, 11, 5},  {11, 0.0, 12, 99, 99}, {12, 0.0, 13, 99, 99},
      {13, 0.0, 14, 99, 99},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    // A fresh state per row keeps one row's working set from carrying into the next.
    auto state = Make_State();
    auto& s = *state;
    auto& r = Section_1(s, row.type);
    r.rd_Corner_Chamfer = row.chamfer;
    // Grade 1 goes through Strand_Curve_Type to curve 5, the curve every row of types 5 to 10
    // expects. Types 0 to 4 get their fixed curves 2 or 1 whatever the grade.
    r.i_Strand_Grade = 1;
    // Seeding 99 shows which types overwrite the kind and curve and which leave the previous
    // values in place.
    s.section.Section_Kind = 99;
    s.section.Reinforcement_Curve_Type = 99;
    Prepare_Section_Working_Set(s);
    EXPECT_EQ(s.section.Section_Group_Code, row.group);
    EXPECT_EQ(s.section.Section_Kind, row.kind);
    EXPECT_EQ(s.section.Reinforcement_Curve_Type, row.curve);
  }
  // Grades 0 to 5 map in order to curves 4 to 9. A grade past that range, here 6, gives 0.
  const int strand_curves[] = {4, 5, 6, 7, 8, 9};
  for (int grade = 0; grade <= 5; ++grade) EXPECT_EQ(Strand_Curve_Type(grade), strand_curves[grade]);
  EXPECT_EQ(Strand_Curve_Type(6), 0);
}

TEST(SectionDriver, RectangleInTheSectionUnitsOfEachSystem) {
  struct Units {
    int iunits;
    double factor;  // psi to ksi in US runs only
    const char* stress;
    const char* stiffness;
  };
  // Each system carries the divisor for the psi inputs and the exact eight-character labels. The
  // general system divides by 1 and leaves both labels blank.
  for (const Units u : {Units{i_USCS, 1000.0, " ksi    ", " lb-in^2"}, Units{i_SI, 1.0, " kPa    ", " kN-m^2 "},
                        Units{i_GENERAL, 1.0, "        ", "        "}}) {
    SCOPED_TRACE(u.iunits);
    auto state = Make_State();
    auto& s = *state;
    // An earlier US section of the process must not make a general-unit run convert.
    s.section.i_Section_Units = i_USCS;
    // The units come from this record. The check on i_Section_Units below shows that the working
    // set takes them from the record, not from the US value seeded just above.
    auto& r = Section_1(s, kRectangularConcrete, u.iunits);
    r.rd_Rebar_Yield_Stress = 60000.0;
    r.rd_Rebar_Modulus = 29000000.0;
    r.i_Number_of_Bars = 2;
    // Index 0 of every bar array is unused; bars run from 1 up to i_Number_of_Bars.
    r.Record_Bar_Arrays.rd_Diameter = {0.0, 1.0, 1.128};
    r.Record_Bar_Arrays.rd_Area = {0.0, 0.79, 1.0};
    r.Record_Bar_Arrays.rd_X = {0.0, -3.0, 3.0};
    r.Record_Bar_Arrays.rd_Y = {0.0, -9.0, 9.0};
    // A casing thickness left over in the working set shows that preparation clears it, since a
    // rectangle has no casing and the check below expects 0.
    s.section.materials.rd_Casing_Thickness = 5.0;
    Prepare_Section_Working_Set(s);
    const auto& w = s.section;
    EXPECT_EQ(w.i_Section_Units, u.iunits);
    EXPECT_EQ(w.geometry.rd_Base_Depth, 24.0);
    EXPECT_EQ(w.geometry.rd_Base_Width, 12.0);
    // The 4000 is the concrete strength the record holds without this test setting it. It becomes
    // 4000 / 1000 = 4 ksi in US runs and is unchanged in the other systems.
    EXPECT_EQ(w.materials.rd_Concrete_Strength, 4000.0 / u.factor);
    EXPECT_EQ(w.materials.rd_Steel_Yield, 60000.0 / u.factor);
    EXPECT_EQ(w.materials.rd_Steel_Modulus, 29000000.0 / u.factor);
    EXPECT_EQ(w.materials.rd_Casing_Thickness, 0.0);
    // A rectangle gets concrete model 2 and core model 1 in every system.
    EXPECT_EQ(w.materials.i_Concrete_Model_Code, 2);
    EXPECT_EQ(w.materials.i_Core_Concrete_Model_Code, 1);
    EXPECT_EQ(w.bars.NumBars, 2);
    EXPECT_EQ(w.bars.rd_Bar_Area[2], 1.0);
    EXPECT_EQ(w.bars.rd_Bar_Diameter[2], 1.128);
    EXPECT_EQ(w.bars.rd_Bar_Y[1], -9.0);
    EXPECT_EQ(w.labels.stress, u.stress);
    EXPECT_EQ(w.labels.stiffness, u.stiffness);
  }
}

TEST(SectionDriver, AllEightUnitLabels) {
  auto state = Make_State();
  auto& s = *state;
  // The SI call below reuses the same state, so the second set of labels must overwrite every one
  // of the first.
  Section_1(s, kDrilledShaft, i_USCS);
  Prepare_Section_Working_Set(s);
  const auto& us = s.section.labels;
  // Each label is eight characters wide, so the joined string checks both the text and the padding
  // of all eight at once.
  EXPECT_EQ(us.length + us.stress + us.force + us.curvature + us.moment + us.area + us.inertia + us.stiffness,
            " in      ksi     kips    rad/in  in-kip  sq. in. in^4    lb-in^2");
  Section_1(s, kDrilledShaft, i_SI);
  Prepare_Section_Working_Set(s);
  const auto& si = s.section.labels;
  EXPECT_EQ(si.length + si.stress + si.force + si.curvature + si.moment + si.area + si.inertia + si.stiffness,
            " m       kPa     kN      rad/m   kN-m    sq. m   m^4     kN-m^2 ");
}

TEST(SectionDriver, StrandStrengthAndOwnSizes) {
  for (const int iunits : {i_USCS, i_SI}) {
    auto state = Make_State();
    auto& s = *state;
    // Strands are read from the same bar arrays the rebar uses.
    auto& r = Section_1(s, kCircularSolidPrestressed, iunits);
    r.rd_Strand_fpu = 270000.0;
    r.i_Strand_Grade = 1;
    r.rd_Rebar_Modulus = 28000.0;
    r.rd_Strand_Cover = 2.0;
    r.rd_Prestress_Force = 100000.0;
    r.rd_Prestress_Loss = 0.2;
    r.i_Number_of_Strands = 2;
    r.Record_Bar_Arrays.rd_Diameter = {0.0, 0.5, 0.6};
    r.Record_Bar_Arrays.rd_Area = {0.0, 0.153, 0.217};
    r.Record_Bar_Arrays.rd_X = {0.0, 8.0, -8.0};
    Prepare_Section_Working_Set(s);
    const auto& w = s.section;
    // In US runs, 270000 / 1000 = 270 ksi. The SI value is 270000 × 6.89475732421875, so the
    // record's fpu is converted with that single-precision factor in SI runs.
    EXPECT_EQ(w.materials.rd_Steel_Yield, iunits == i_USCS ? 270.0 : 1861584.4775390625);
    EXPECT_EQ(w.materials.rd_Steel_Modulus, 28000.0);  // the strand table's, already in section units
    // Grade 1 gives curve 5, the same value Strand_Curve_Type(1) returns.
    EXPECT_EQ(w.Reinforcement_Curve_Type, 5);
    // The strand cover becomes the bar cover of the working set.
    EXPECT_EQ(w.bars.rd_Bar_Cover, 2.0);
    EXPECT_EQ(w.materials.rd_Prestress_Force, 100000.0);
    EXPECT_EQ(w.materials.rd_Prestress_Loss, 0.2);
    // Each strand keeps its own diameter and area: 0.153 for the first and 0.217 for the second.
    EXPECT_EQ(w.bars.NumBars, 2);
    EXPECT_EQ(w.bars.rd_Bar_Area[1], 0.153);
    EXPECT_EQ(w.bars.rd_Bar_Area[2], 0.217);
    EXPECT_EQ(w.bars.rd_Bar_Diameter[2], 0.6);
    EXPECT_EQ(w.bars.rd_Bar_X[2], -8.0);
    // A solid prestressed section gets no inserts.
    EXPECT_EQ(w.inserts.i_Number_of_Inserts, 0);
  }
}

TEST(SectionDriver, PrestressedOutlinesAndVoids) {
  auto state = Make_State();
  auto& s = *state;
  // With no chamfer the square is kind 1, with a 14 by 14 base taken from its diameter.
  auto& r = Section_1(s, kSquareSolidPrestressed);
  r.rd_Section_Diameter = 14.0;
  r.rd_Corner_Chamfer = 0.0;
  Prepare_Section_Working_Set(s);
  EXPECT_EQ(s.section.Section_Kind, 1);
  EXPECT_EQ(s.section.geometry.rd_Base_Depth, 14.0);
  EXPECT_EQ(s.section.geometry.rd_Base_Width, 14.0);

  // Running the driver again on the same record with a chamfer produces an eight-vertex polygon.
  // The reference p is taken afterwards and is read again after the octagon run below.
  r.rd_Corner_Chamfer = 1.5;
  Prepare_Section_Working_Set(s);
  const auto& p = s.section.polygon;
  ASSERT_EQ(p.i_Number_of_Vertices, 8);
  // Half the 14 width is 7, and 7 less the 1.5 chamfer is 5.5. The vertices go counterclockwise
  // from the right end of the bottom edge, two per cut corner.
  const double square[8][2] = {{5.5, -7}, {7, -5.5}, {7, 5.5}, {5.5, 7}, {-5.5, 7}, {-7, 5.5}, {-7, -5.5}, {-5.5, -7}};
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(p.rd_Vertex.x[static_cast<std::size_t>(k)], square[k - 1][0]) << k;
    EXPECT_EQ(p.rd_Vertex.y[static_cast<std::size_t>(k)], square[k - 1][1]) << k;
  }
  EXPECT_EQ(s.section.inserts.i_Number_of_Inserts, 0);

  // Changing only the type code on the same record shows that the octagon's outline and void are
  // rebuilt from it on the next run.
  r.Section_Type_Code = kOctagonalHollowPrestressed;
  r.rd_Section_Diameter = 20.0;
  r.rd_Void_Diameter = 10.0;
  Prepare_Section_Working_Set(s);
  EXPECT_EQ(s.section.Section_Kind, 11);
  // b = W/2 - 0.2929 W with 0.2929 in single precision.
  EXPECT_DOUBLE_EQ(p.rd_Vertex.x[1], 4.142000079154968);
  // The first vertex lies on the bottom edge at y = -W/2 = -10. The second lies on the right edge
  // at x = 10, mirroring the first about the diagonal.
  EXPECT_EQ(p.rd_Vertex.y[1], -10.0);
  EXPECT_EQ(p.rd_Vertex.x[2], 10.0);
  EXPECT_DOUBLE_EQ(p.rd_Vertex.y[2], -4.142000079154968);
  const auto& ins = s.section.inserts;
  // The void becomes one insert at the centre, with the void's diameter and no wall.
  EXPECT_EQ(ins.i_Number_of_Inserts, 1);
  EXPECT_EQ(ins.rd_Insert_Diameter[1], 10.0);
  EXPECT_EQ(ins.rd_Insert_Wall_Thickness, 0.0);
  EXPECT_EQ(ins.rd_Insert_X[1], 0.0);
  EXPECT_EQ(ins.rd_Insert_Y[1], 0.0);
}

TEST(SectionDriver, CasedShaftWithCoreTellsAVoidCoreFromAFilledOne) {
  for (const bool filled : {true, false}) {
    auto state = Make_State();
    auto& s = *state;
    auto& r = Section_1(s, kCasedShaftWithCore);
    // b_Filled_Core alone selects the core concrete model: 2 when filled, 1 when void.
    r.b_Filled_Core = filled;
    r.rd_Shell_Thickness = 0.5;
    r.rd_Shell_Modulus = 29000000.0;
    r.rd_Shell_Yield_Stress = 36000.0;
    r.rd_Core_Diameter = 10.0;
    r.rd_Core_Thickness = 0.375;
    r.rd_Core_Modulus = 29000000.0;
    r.rd_Core_Yield_Stress = 50000.0;
    Prepare_Section_Working_Set(s);
    const auto& w = s.section;
    EXPECT_EQ(w.materials.i_Core_Concrete_Model_Code, filled ? 2 : 1);
    EXPECT_EQ(w.materials.rd_Casing_Thickness, 0.5);
    // Shell and core stresses and moduli are divided by 1000 into ksi: 29000000 becomes 29000,
    // 36000 becomes 36 and 50000 becomes 50.
    EXPECT_EQ(w.materials.rd_Casing_Modulus, 29000.0);
    EXPECT_EQ(w.materials.rd_Casing_Yield_Stress, 36.0);
    // The core becomes the single insert, with the core's diameter and wall.
    EXPECT_EQ(w.inserts.i_Number_of_Inserts, 1);
    EXPECT_EQ(w.inserts.rd_Insert_Diameter[1], 10.0);
    EXPECT_EQ(w.inserts.rd_Insert_Wall_Thickness, 0.375);
    EXPECT_EQ(w.inserts.rd_Insert_Modulus, 29000.0);
    EXPECT_EQ(w.inserts.rd_Insert_Yield_Stress, 50.0);
  }
}

TEST(SectionDriver, SteelPipeKeepsItsRecordValuesForThePipeData) {
  auto state = Make_State();
  auto& s = *state;
  auto& r = Section_1(s, kSteelPipe);
  r.rd_Shell_Thickness = 0.5;
  r.rd_Shell_Modulus = 29000000.0;
  r.rd_Shell_Yield_Stress = 36000.0;
  Prepare_Section_Working_Set(s);
  const auto& w = s.section;
  // A pipe gets model code 1 for both concrete and core.
  EXPECT_EQ(w.materials.i_Concrete_Model_Code, 1);
  EXPECT_EQ(w.materials.i_Core_Concrete_Model_Code, 1);
  EXPECT_EQ(w.materials.rd_Casing_Modulus, 29000.0);
  // The wall area is π/4 (24² − 23²): the outer diameter 24 less two 0.5 walls gives the inner 23.
  EXPECT_DOUBLE_EQ(w.pipe.rd_Pipe_Wall_Area, 0.7853981633974483 * (576.0 - 529.0));
  // The radius is half the 24 outer diameter. Modulus and yield below keep the record's psi
  // values, while the casing modulus above is in ksi.
  EXPECT_EQ(w.pipe.rd_Pipe_Radius, 12.0);
  EXPECT_EQ(w.pipe.rd_Pipe_Modulus, 29000000.0);
  EXPECT_EQ(w.pipe.rd_Pipe_Yield_Stress, 36000.0);
}

TEST(SectionDriver, BundledBarsArePlacedAgainOnTheShaftCircle) {
  auto state = Make_State();
  auto& s = *state;
  auto& r = Section_1(s, kDrilledShaft);
  // With bars on a circle, the listed coordinates are ignored. Positions are computed from the
  // count, the bundle size, the bar size and the cover.
  r.b_Rebar_In_Circle = true;
  r.i_Number_of_Bars = 24;
  r.i_Bars_Per_Bundle = 3;
  r.rd_Circle_Bar_Diameter = 1.0;
  r.rd_Circle_Bar_Area = 0.79;
  r.rd_Rebar_Cover = 2.0;
  r.Record_Bar_Arrays.rd_X.fill(99.0);  // what the record held is replaced
  Prepare_Section_Working_Set(s);
  const auto& bars = s.section.bars;
  ASSERT_EQ(bars.NumBars, 24);
  // 8 positions 45 degrees apart on radius 9.5; a bundle is two bars side by side at half a
  // bar diameter's angle and a third on the inner radius 9.5 - 0.866.
  const double R = 9.5;
  // The two outer bars of a bundle sit at theta − delta and theta + delta, d/R radians apart,
  // about one bar diameter of arc.
  const double delta = (1.0 / R) / 2.0;
  for (int i = 1; i <= 8; ++i) {
    // Bundle i sits at (i−1)·2π/8, the first on the positive x axis, and holds bars 3i−2, 3i−1 and
    // 3i.
    const double theta = (i - 1) * 6.283185307179586 / 8;
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    EXPECT_NEAR(bars.rd_Bar_X[at(3 * i - 2)], R * std::cos(theta - delta), 1e-12) << i;
    EXPECT_NEAR(bars.rd_Bar_Y[at(3 * i - 1)], R * std::sin(theta + delta), 1e-12) << i;
    // The third bar sits √3/2 ≈ 0.866 bar diameters inward, so the three touching bars form a
    // near-equilateral triangle of side one diameter.
    EXPECT_NEAR(bars.rd_Bar_X[at(3 * i)], (R - 0.8660254037844386) * std::cos(theta), 1e-12) << i;
    EXPECT_EQ(bars.rd_Bar_Area[at(3 * i)], 0.79);
    EXPECT_EQ(bars.rd_Bar_Diameter[at(3 * i)], 1.0);
    // The computed positions are also written back into the record's own arrays.
    EXPECT_EQ(r.Record_Bar_Arrays.rd_X[at(3 * i)], bars.rd_Bar_X[at(3 * i)]);
  }
}

TEST(SectionDriver, ThrustsFromTheLrfdListOrTheAxialThrustList) {
  auto state = Make_State();
  auto& s = *state;
  s.axial_thrusts.i_Number_of_Axial_Thrusts = 2;
  s.axial_thrusts.Axial_Thrust[1] = 10.0;
  s.axial_thrusts.Axial_Thrust[2] = 20.0;
  s.lrfd_thrusts.i_Number_of_LRFD_Thrusts = 3;
  s.lrfd_thrusts.rd_LRFD_Thrust[1] = -5.0;
  s.lrfd_thrusts.rd_LRFD_Thrust[3] = 7.0;
  // An entry set well past the count of 3 tests whether the copy stops at the count.
  s.lrfd_thrusts.rd_LRFD_Thrust[100] = 1.0;
  // Without UseLRFD, the axial thrust list and its count are copied.
  Copy_Section_Thrusts(s);
  EXPECT_EQ(s.section.mc.i_Number_of_Section_Thrusts, 2);
  EXPECT_EQ(s.section.mc.rd_Section_Thrust[2], 20.0);
  s.options.UseLRFD = true;
  // With UseLRFD, the LRFD list replaces the earlier copy. The check on entry 100 shows the array
  // is carried over past the counted entries too.
  Copy_Section_Thrusts(s);
  EXPECT_EQ(s.section.mc.i_Number_of_Section_Thrusts, 3);
  EXPECT_EQ(s.section.mc.rd_Section_Thrust[1], -5.0);
  EXPECT_EQ(s.section.mc.rd_Section_Thrust[3], 7.0);
  EXPECT_EQ(s.section.mc.rd_Section_Thrust[100], 1.0);
}

// Records the option each analysis was handed.
int g_moment_curvature_option = 0;
// The lambdas capture nothing, so they report through these globals, which are reset before each
// type.
int g_elastic_section = 0;

TEST(SectionDriver, StepTwelveHandsEachTypeToItsAnalysis) {
  Section_Analyses analyses;
  analyses.moment_curvature = [](Engine_State&, int option) { g_moment_curvature_option = option; };
  analyses.elastic_tables = [](Engine_State&, int section) { g_elastic_section = section; };
  // The offsets 100 and 200 tell which table routine ran; the section number passed to each is 1.
  analyses.elastic_plastic_tables = [](Engine_State&, int section) { g_elastic_section = 100 + section; };
  analyses.user_tables = [](Engine_State&, int section) { g_elastic_section = 200 + section; };
  for (const int type : {kRectangularConcrete, kSteelPipe, kOctagonalHollowPrestressed, kElasticPile,
                         kElasticPlasticPile, kUserBendingStiffness}) {
    SCOPED_TRACE(type);
    auto state = Make_State();
    auto& s = *state;
    Section_1(s, type);
    g_moment_curvature_option = 0;
    g_elastic_section = 0;
    Compute_Section_Capacity_And_EI(s, analyses);
    EXPECT_EQ(s.run.i_ErrorNumber, 0);
    // Types up to the octagonal hollow pile go to moment-curvature with option 1. The elastic,
    // elastic-plastic and user types never call it.
    EXPECT_EQ(g_moment_curvature_option, type <= kOctagonalHollowPrestressed ? 1 : 0);
    const int elastic = type == kElasticPile           ? 1
                        : type == kElasticPlasticPile  ? 101
                        : type == kUserBendingStiffness ? 201
                                                        : 0;
    EXPECT_EQ(g_elastic_section, elastic);
  }
}

// The guard after a section's tables: a stiffness of the third point of the curve of thrust
// 2 that is not a number, or an infinite nominal capacity, ends the run with Runtime Error
// No. 93 naming it; finite tables pass.
TEST(SectionDriver, ATableValueThatIsNotFiniteEndsTheRunWithRuntimeError93) {
  struct Case {
    void (*tables)(Engine_State&, int);
    const char* problem;
  };
  // Each case's routine writes one value into section c's tables. The lambdas are capture-free so
  // they convert to the function-pointer field.
  const Case cases[] = {
      {[](Engine_State& s, int c) {
         // Setting the count to 3 puts point 3 inside the part of the table the guard scans.
         s.m_ei.M_EI_Point_Count[c][2] = 3;
         s.m_ei.M_EI_Stiffness[c][2][3] = std::numeric_limits<double>::quiet_NaN();
       },
       "Problem:  The bending stiffness of the moment-stiffness table at thrust 2 of section 1 is not a number."},
      {[](Engine_State& s, int c) {
         s.m_ei.M_EI_Point_Count[c][1] = 1;
         s.m_ei.M_EI_Nominal_Moment_Capacity[c][1] = std::numeric_limits<double>::infinity();
       },
       "Problem:  The nominal moment capacity at thrust 1 of section 1 is +Infinity."},
      {[](Engine_State& s, int c) {
         // 1.0E300 at the last of 150 points is huge but finite, so the guard must let it pass.
         s.m_ei.M_EI_Point_Count[c][1] = 150;
         s.m_ei.M_EI_Stiffness[c][1][150] = 1.0E300;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem != nullptr ? c.problem : "finite");
    auto state = Make_State();
    auto& s = *state;
    Section_1(s, kElasticPile);
    Section_Analyses analyses;
    analyses.elastic_tables = c.tables;
    Compute_Section_Capacity_And_EI(s, analyses);
    if (c.problem == nullptr) {
      EXPECT_EQ(s.run.i_ErrorNumber, 0);
      continue;
    }
    // The run stores 293, while the runtime block names error 93 and the report names RUN00093.
    EXPECT_EQ(s.run.i_ErrorNumber, 293);
    const std::string block = testing::Joined({"", "", "**** Runtime Error No. 93 ****", "",
                                               "An error in the analysis was detected by the program.  ", "",
                                               c.problem});
    // Only the start of the runtime text is compared, so anything written after the block does not
    // matter.
    EXPECT_EQ(s.files.runtime.text().substr(0, block.size()), block);
    EXPECT_NE(s.files.report.text().find("Varno ended prematurely due to input error number RUN00093\n"),
              std::string::npos);
  }
}

TEST(SectionDriver, AMissingAnalysisIsAFaultNamingTheSection) {
  struct Case {
    int type;
    const char* what;
  };
  // Types 0 and 9 need moment-curvature, 11 needs elastic tables and 12 needs elastic-plastic
  // tables. An empty Section_Analyses makes each throw Internal_Fault naming the routine, the
  // section and its type.
  for (const Case c : {Case{0, "moment-curvature analysis"}, Case{9, "moment-curvature analysis"},
                       Case{11, "elastic moment-stiffness tables"},
                       Case{12, "elastic-plastic moment-stiffness tables"}}) {
    SCOPED_TRACE(c.type);
    auto state = Make_State();
    auto& s = *state;
    Section_1(s, c.type);
    std::string fault = "no fault";
    try {
      Compute_Section_Capacity_And_EI(s, Section_Analyses{});
    } catch (const Internal_Fault& thrown) {
      fault = thrown.what();
    }
    EXPECT_EQ(fault, std::string("the section analyses have no ") + c.what + " for section 1 (section type " +
                         std::to_string(c.type) + ")");
    // The fault is thrown before any point is written to the tables.
    EXPECT_EQ(s.m_ei.M_EI_Point_Count[1][1], 0);
  }
  // A section of user curves needs nothing computed.
  auto state = Make_State();
  Section_1(*state, kUserBendingStiffness);
  // The user type passes with no routines supplied and leaves no error number.
  Compute_Section_Capacity_And_EI(*state, Section_Analyses{});
  EXPECT_EQ(state->run.i_ErrorNumber, 0);
}

// A keyword file of six concrete and steel sections (39 ft, in soil to 45 ft) under two load
// cases, run whole: every section gets its moment-curvature tables; the EI-only run ends
// there (two sections without bars give warning 305), the other goes on to its load cases.
TEST(SectionDriver, KeywordRunsComputeEverySectionThenTheirLoadCases) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/keyword_concrete_sections.vgo");
  ASSERT_FALSE(input.empty());
  for (const bool ei_only : {false, true}) {
    SCOPED_TRACE(ei_only);
    std::string text = input;
    // 16 is the length of "ComputeEIOnly NO", so only that value is swapped to YES.
    if (ei_only) text.replace(text.find("ComputeEIOnly NO"), 16, "ComputeEIOnly YES");
    // The folder supplies the standard file names. The run reads input.dat and writes run.msg and
    // report.out, which are read back below.
    testing::Run_Folder folder;
    folder.Write_Standard_Names();
    folder.Write("input.dat", text);
    auto state = Make_State();
    const int end_code = Run_Analysis(*state, Default_Run_Steps());
    const std::string runtime = folder.Read("run.msg");
    EXPECT_NE(runtime.find("Completed computing nonlinear bending stiffness of section 6\n"), std::string::npos)
        << runtime;
    EXPECT_EQ(runtime.find("Runtime Error No. 90"), std::string::npos);
    // Lateral response is computed only when the run is not EI-only.
    EXPECT_EQ(runtime.find("Computing lateral response") != std::string::npos, !ei_only);
    if (ei_only) {
      // The EI-only run ends at the section step with code -305, the warning for the two sections
      // without bars.
      EXPECT_EQ(end_code, -305);
    }
    const std::string report = folder.Read("report.out");
    EXPECT_NE(report.find("Summary of Results for Nominal (Unfactored) Moment Capacity for Section 6"), std::string::npos);
    for (int s = 1; s <= 6; ++s) {
      // More than 90 points for both thrusts of every section shows the tables were filled, not
      // just headed.
      for (int k = 1; k <= 2; ++k) EXPECT_GT(state->m_ei.M_EI_Point_Count[s][k], 90) << s << " " << k;
    }
  }
}

// The readers refuse more than 300 bars, so a record that carries more into the working set is
// a fault of the engine: the copy of its bars names the count instead of taking the first 300.
#ifdef NDEBUG
TEST(SectionDriver, ARecordOfMoreBarsThanTheArraysHoldIsAFault) {
  auto state = Make_State();
  auto& r = Section_1(*state, kRectangularConcrete, i_USCS);
  // 301 is one more than the 300 bars the arrays hold.
  r.i_Number_of_Bars = 301;
  std::string fault = "no fault";
  try {
    Prepare_Section_Working_Set(*state);
  } catch (const Internal_Fault& f) {
    fault = f.what();
  }
  // Only the prefix is compared, because the message ends with a source line number.
  const std::string expected = "bar count of the section working set 301 outside 0..300 (section_driver.cpp:";
  EXPECT_EQ(fault.substr(0, expected.size()), expected);
}
#else
TEST(SectionDriverDeathTest, ARecordOfMoreBarsThanTheArraysHoldAbortsWhereItIsCopied) {
  auto state = Make_State();
  Section_1(*state, kRectangularConcrete, i_USCS).i_Number_of_Bars = 301;
  // In builds without NDEBUG the same check aborts and prints the message. The regex accepts any
  // line number.
  EXPECT_DEATH(Prepare_Section_Working_Set(*state),
               "vgo: internal check failed: bar count of the section working set 301 outside 0..300 "
               "\\(section_driver.cpp:[0-9]+\\)");
}
#endif

}  // namespace
}  // namespace vgo
