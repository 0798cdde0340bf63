// The untagged older format: complete files in US and SI units checked value by value before
// and after the conversion to internal units, the branches by analysis type and counts, the
// strength doubling, the section records that end the reading, and the input errors.
#include <gtest/gtest.h>

#include <string>

#include "input/input_test_support.h"
#include "input/older_format_test_support.h"
#include "input/older_formats.h"

namespace vgo {
namespace {

using testing::Error_Case;
using testing::Expect_Rows;
using testing::Over_Limit_Block;
using testing::Joined;
using testing::Next_Line;
using testing::Padded_To;
using testing::Record_File;
using testing::State_With_Older_Fixture;
using testing::State_With_Older_Input;

// Reference for the ground-slope check: the fifth value of the pile record is given in degrees,
// and a slope of 180 must come out as exactly this many radians.
constexpr double kPi = 3.141592653589793;

// Walks one complete US fixture through the reader and then through the run's unit conversion, so
// each field is checked twice: as read and in internal units.
TEST(Untagged, Reads_Every_Record_Of_A_US_File_Before_And_After_Conversion) {
  auto state = State_With_Older_Fixture("untagged", "full_uscs.dat");
  auto& s = *state;
  // Seeds fields the reader must reset or leave alone: the second title line, RQD, the
  // distributed-load arrays and the cyclic flag all hold values the file does not give, so each
  // later check shows whether the reader cleared or kept them.
  s.title[2] = Padded_To("kept from an earlier run", 256);
  s.soil_profile.rd_RQD.fill(5.0);
  s.dist_loads.rd_DistLoadDepth.fill(7.0);
  s.dist_loads.rd_DistLoad.fill(7.0);
  s.options.b_Cyclic = true;
  Read_Untagged_Input(s);
  // ASSERT, not EXPECT: after a read error the remaining arrays mean nothing, so the test stops
  // here and prints the report text.
  ASSERT_EQ(s.run.i_ErrorNumber, 0) << s.files.report.text();
  // Next_Line gives the first line the reader did not take, which shows exactly where the reading
  // stopped.
  EXPECT_EQ(Next_Line(s), "records after the last section are never read");

  // The first word is neither tag: the whole first line is the title; the format has no other
  // title lines, so what an earlier run left there is blanked.
  EXPECT_EQ(s.title[1], Padded_To("Untagged pile in US units, every record", 256));
  EXPECT_EQ(s.title[2], std::string(256, ' '));
  const auto& o = s.options;
  EXPECT_EQ(o.IUNITS, 1);
  EXPECT_EQ(o.ICOM, 3);
  EXPECT_EQ(o.KYL, 0);
  EXPECT_EQ(o.i_SoilMovementOption, 1);
  EXPECT_TRUE(o.UseSoilMovement);
  // False although it was seeded true: the reader sets the flag from the file rather than keeping
  // an earlier value.
  EXPECT_FALSE(o.b_Cyclic);
  EXPECT_EQ(o.rd_NumberOfCycles, 0.0);
  EXPECT_TRUE(o.PrintSummaryOnly);
  EXPECT_EQ(o.PrintPYCurves, 0);
  const auto& sc = s.solution;
  EXPECT_EQ(sc.i_Number_of_Increments, 100);
  EXPECT_EQ(sc.i_Max_Iterations, 100);
  EXPECT_EQ(sc.rd_Tolerance, 1.0E-5);
  EXPECT_EQ(sc.rd_Max_Deflection, 5.0);
  EXPECT_EQ(sc.i_Print_Increment, 1);
  EXPECT_EQ(s.geometry.rd_GroundSurfaceDepth, 0.0);
  EXPECT_EQ(s.geometry.rd_PileLength, 50.0);
  EXPECT_EQ(s.geometry.rd_GroundSlope, 0.0);

  const auto& p = s.section_properties;
  // Counts are asserted first because the row checks that follow read as many entries as they are
  // given.
  ASSERT_EQ(p.i_Number_of_Property_Points, 4);
  // The repeated depth 25 closes the first section and opens the second; the last row reaches 50,
  // the pile length.
  Expect_Rows(p.rd_Prop_Depth, {0.0, 25.0, 25.0, 50.0}, "property depth");
  Expect_Rows(p.rd_Prop_Width, {30.0, 30.0, 30.0, 30.0}, "width");
  Expect_Rows(p.rd_Prop_Inertia, {2000.0, 2000.0, 2000.0, 2000.0}, "inertia");
  Expect_Rows(p.rd_Prop_Area, {700.0, 700.0, 700.0, 700.0}, "area");
  Expect_Rows(p.rd_Prop_Modulus, {3.6E6, 3.6E6, 3.6E6, 3.6E6}, "modulus");
  const auto& L = s.soil_layers;
  ASSERT_EQ(L.i_Number_of_Layers, 2);
  Expect_Rows(L.KSOIL, {1, 6}, "soil model");
  Expect_Rows(L.XLayerTop, {0.0, 25.0}, "layer top");
  // The last layer runs to 60, below the 50-unit pile, and the reader accepts it as given.
  Expect_Rows(L.XLayerBottom, {25.0, 60.0}, "layer bottom");
  // One modulus per layer, at its top and its bottom.
  Expect_Rows(L.rd_KpyTop, {0.0, 100.0}, "k at top");
  Expect_Rows(L.rd_KpyBottom, {0.0, 100.0}, "k at bottom");
  const auto& w = s.unit_weights;
  ASSERT_EQ(w.i_Number_of_Unit_Weight_Points, 3);
  Expect_Rows(w.rd_UnitWeightDepth, {0.0, 25.0, 60.0}, "unit weight depth");
  Expect_Rows(w.rd_EffUnitWeight, {60.0, 62.0, 64.0}, "unit weight");
  const auto& sp = s.soil_profile;
  ASSERT_EQ(sp.i_Number_of_Profile_Points, 3);
  Expect_Rows(sp.rd_ProfileDepth, {0.0, 25.0, 60.0}, "strength depth");
  // Point 2 lies inside the code-6 layer with point 3: doubled; the last point never is.
  Expect_Rows(sp.rd_Cohesion, {400.0, 1200.0, 800.0}, "c");
  Expect_Rows(sp.rd_FrictionAngle, {0.0, 30.0, 34.0}, "friction angle");
  Expect_Rows(sp.rd_Epsilon50, {0.02, 0.01, 0.005}, "eps50");
  // Only the three strength points are cleared to 0; the fourth entry keeps the seeded 5.0, so the
  // reader writes no further than the point count.
  Expect_Rows(sp.rd_RQD, {0.0, 0.0, 0.0, 5.0}, "RQD");
  ASSERT_EQ(s.py_modifiers.i_Number_of_PY_Modifiers, 1);
  EXPECT_EQ(s.py_modifiers.rd_ModifierDepth[1], 0.0);
  EXPECT_EQ(s.py_modifiers.rd_PMultiplier[1], 0.9);
  EXPECT_EQ(s.py_modifiers.rd_YMultiplier[1], 1.0);
  EXPECT_EQ(s.user_py_curves.i_Number_of_User_PY_Curves, 0);
  // No distributed load: points 1 and 2 cleared, the rest untouched.
  const auto& d = s.dist_loads;
  EXPECT_EQ(d.i_Number_of_Dist_Load_Points, 0);
  // The third entry keeps the seeded 7.0.
  Expect_Rows(d.rd_DistLoadDepth, {0.0, 0.0, 7.0}, "distributed load depth");
  Expect_Rows(d.rd_DistLoad, {0.0, 0.0, 7.0}, "distributed load");
  const auto& lc = s.load_cases;
  ASSERT_EQ(lc.i_Number_of_Load_Cases, 1);
  EXPECT_EQ(lc.i_LoadType[1], 1);
  EXPECT_EQ(lc.rd_Load1[1], 5000.0);
  EXPECT_EQ(lc.rd_Load2[1], 0.0);
  EXPECT_EQ(lc.rd_AxialLoad[1], 10000.0);
  EXPECT_FALSE(lc.b_LengthStudy[1]);
  EXPECT_EQ(s.tip_shear.i_Number_of_Tip_Shear_Points, 0);
  // The two movement points are one read spread over two lines.
  const auto& mv = s.soil_movement;
  ASSERT_EQ(mv.i_Number_of_Soil_Movement_Points, 2);
  Expect_Rows(mv.rd_SoilMovementDepth, {0.0, 30.0}, "movement depth");
  Expect_Rows(mv.rd_SoilMovement, {1.0, 0.0}, "movement");

  // Two property rows to a section.
  ASSERT_EQ(s.sections.i_Number_of_Sections, 2);
  const auto& old = s.old_sections;
  Expect_Rows(old.i_Old_Section_Type, {2, 6}, "section type");
  Expect_Rows(old.i_Old_Thrust_Count, {2, 1}, "thrust count");
  // The thrust arrays are indexed by section first, and each holds only as many values as that
  // section's thrust count.
  Expect_Rows(old.rd_Old_Thrust[1], {10.0, 20.0}, "thrusts of section 1");
  Expect_Rows(old.rd_Old_Thrust[2], {5.0}, "thrusts of section 2");
  Expect_Rows(old.rd_Old_Concrete_Strength, {4.0, 6.0}, "f'c");
  Expect_Rows(old.rd_Old_Rebar_Strength, {60.0, 270.0}, "bar strength");
  Expect_Rows(old.rd_Old_Casing_Yield, {36.0, 0.0}, "casing yield");
  Expect_Rows(old.rd_Old_Casing_Modulus, {29000.0, 0.0}, "casing modulus");
  Expect_Rows(old.rd_Old_Width, {0.0, 0.0}, "width");
  Expect_Rows(old.rd_Old_Diameter, {30.0, 14.0}, "diameter");
  Expect_Rows(old.rd_Old_Casing_Thickness, {0.375, 0.0}, "casing thickness");
  Expect_Rows(old.rd_Old_Bar_Area, {1.0, 0.153}, "bar area");
  Expect_Rows(old.i_Old_Bar_Count, {12, 16}, "bars");
  Expect_Rows(old.i_Old_Bar_Row_Count, {0, 0}, "bar rows");
  EXPECT_EQ(old.rd_Old_Prestress[1][2], 100.0);
  EXPECT_EQ(old.rd_Old_Prestress[2][2], 0.2);
  EXPECT_EQ(old.rd_Old_Prestress[3][2], 0.5);
  // A strand of 270000 psi selects the stress law of the 270 ksi strand.
  EXPECT_EQ(old.Reinforcement_Curve_Type, 5);

  // In US units lengths are multiplied by 12 (50 to 600, 25 to 300, 60 to 720, 30 to 360), unit
  // weights divided by 1728 and cohesion by 144, while k, loads, thrusts, movements and the
  // deflection limit keep their read values.
  testing::Convert_As_The_Run_Does(s);
  EXPECT_TRUE(s.options.b_InputConverted);
  EXPECT_EQ(s.geometry.rd_PileLength, 600.0);
  // The property-row count is unchanged by conversion; only the values change.
  EXPECT_EQ(p.i_Number_of_Property_Points, 4);
  Expect_Rows(p.rd_Prop_Depth, {0.0, 300.0, 300.0, 600.0}, "converted property depth");
  Expect_Rows(L.XLayerTop, {0.0, 300.0}, "converted layer top");
  Expect_Rows(L.XLayerBottom, {300.0, 720.0}, "converted layer bottom");
  Expect_Rows(L.rd_KpyBottom, {0.0, 100.0}, "converted k");
  Expect_Rows(w.rd_UnitWeightDepth, {0.0, 300.0, 720.0}, "converted unit weight depth");
  Expect_Rows(w.rd_EffUnitWeight, {60.0 / 1728.0, 62.0 / 1728.0, 64.0 / 1728.0}, "converted unit weight");
  Expect_Rows(sp.rd_ProfileDepth, {0.0, 300.0, 720.0}, "converted strength depth");
  Expect_Rows(sp.rd_Cohesion, {400.0 / 144.0, 1200.0 / 144.0, 800.0 / 144.0}, "converted c");
  Expect_Rows(mv.rd_SoilMovementDepth, {0.0, 360.0}, "converted movement depth");
  Expect_Rows(mv.rd_SoilMovement, {1.0, 0.0}, "converted movement");
  EXPECT_EQ(lc.rd_AxialLoad[1], 10000.0);
  Expect_Rows(old.rd_Old_Thrust[1], {10.0, 20.0}, "converted thrusts");
  EXPECT_EQ(sc.rd_Max_Deflection, 5.0);
}

// Reads an SI fixture of analysis type 1 with a user p-y layer, then checks that conversion leaves
// SI values as they were, even when it runs twice.
TEST(Untagged, Reads_An_SI_File_With_User_Curves_And_Keeps_It_On_Conversion) {
  auto state = State_With_Older_Fixture("untagged", "full_si.dat");
  auto& s = *state;
  // Seeded 0 so the check below shows that type 1 reads no section records and sets no sections.
  s.sections.i_Number_of_Sections = 0;
  Read_Untagged_Input(s);
  ASSERT_EQ(s.run.i_ErrorNumber, 0) << s.files.report.text();
  // Type 1 ends after the solution record.
  EXPECT_EQ(Next_Line(s), "1 2 3 never read");
  EXPECT_EQ(s.sections.i_Number_of_Sections, 0);

  EXPECT_EQ(s.title[1], Padded_To("Untagged SI pile with user curves", 256));
  // IUNITS 2 is the SI case; the US fixture gave 1.
  EXPECT_EQ(s.options.IUNITS, 2);
  EXPECT_EQ(s.options.ICOM, 1);
  EXPECT_FALSE(s.options.UseSoilMovement);
  EXPECT_TRUE(s.options.b_Cyclic);
  EXPECT_EQ(s.options.rd_NumberOfCycles, 10.0);
  EXPECT_FALSE(s.options.PrintSummaryOnly);
  // A p-y print flag of 7 is kept as 1.
  EXPECT_EQ(s.options.PrintPYCurves, 1);
  ASSERT_EQ(s.py_depths.i_Number_of_PY_Depths, 1);
  EXPECT_EQ(s.py_depths.rd_PYDepth[1], 2.5);
  EXPECT_EQ(s.solution.i_Number_of_Increments, 60);
  EXPECT_EQ(s.solution.i_Max_Iterations, 200);
  EXPECT_EQ(s.solution.rd_Tolerance, 1.0E-7);
  EXPECT_EQ(s.solution.rd_Max_Deflection, 0.1);
  EXPECT_EQ(s.solution.i_Print_Increment, 5);
  EXPECT_EQ(s.geometry.rd_PileLength, 15.0);
  const auto& p = s.section_properties;
  ASSERT_EQ(p.i_Number_of_Property_Points, 2);
  Expect_Rows(p.rd_Prop_Depth, {0.0, 15.0}, "property depth");
  Expect_Rows(p.rd_Prop_Width, {0.6, 0.6}, "width");
  Expect_Rows(p.rd_Prop_Inertia, {0.0064, 0.0064}, "inertia");
  Expect_Rows(p.rd_Prop_Area, {0.28, 0.28}, "area");
  Expect_Rows(p.rd_Prop_Modulus, {2.5E7, 2.5E7}, "modulus");
  ASSERT_EQ(s.soil_layers.i_Number_of_Layers, 1);
  // Code 14 is the "User p-y" layer model; one such layer calls for two user curves, at its top
  // and its bottom, which is the curve count checked below.
  EXPECT_EQ(s.soil_layers.KSOIL[1], 14);
  EXPECT_EQ(s.soil_layers.XLayerBottom[1], 20.0);
  // Without unit weights no strength row is read: the first user curve follows the layers.
  EXPECT_EQ(s.unit_weights.i_Number_of_Unit_Weight_Points, 0);
  // The strength count is the one given in the counts record even though no strength rows were
  // taken; only the first depth is checked.
  EXPECT_EQ(s.soil_profile.i_Number_of_Profile_Points, 3);
  EXPECT_EQ(s.soil_profile.rd_ProfileDepth[1], 0.0);
  const auto& c = s.user_py_curves;
  ASSERT_EQ(c.i_Number_of_User_PY_Curves, 2);
  // Entry 0 of the two curves holds 0 and 20, equal to the top and bottom of the single layer;
  // each curve's points follow from entry 1.
  EXPECT_EQ(c.rd_UserCurveP[1][0], 0.0);
  EXPECT_EQ(c.rd_UserCurveP[2][0], 20.0);
  ASSERT_EQ(c.i_UserCurvePoints[1], 3);
  ASSERT_EQ(c.i_UserCurvePoints[2], 2);
  Expect_Rows(c.rd_UserCurveY[1], {0.0, 0.01, 0.05}, "y of curve 1");
  Expect_Rows(c.rd_UserCurveP[1], {0.0, 20.0, 60.0}, "p of curve 1");
  Expect_Rows(c.rd_UserCurveY[2], {0.0, 0.05}, "y of curve 2");
  Expect_Rows(c.rd_UserCurveP[2], {0.0, 100.0}, "p of curve 2");
  const auto& d = s.dist_loads;
  ASSERT_EQ(d.i_Number_of_Dist_Load_Points, 3);
  Expect_Rows(d.rd_DistLoadDepth, {0.0, 5.0, 10.0}, "distributed load depth");
  Expect_Rows(d.rd_DistLoad, {5.0, 2.0, 0.0}, "distributed load");
  const auto& lc = s.load_cases;
  ASSERT_EQ(lc.i_Number_of_Load_Cases, 2);
  // Load type 5 takes 0.01 as its first value; type 1 takes 100 together with an axial load of
  // 500.
  Expect_Rows(lc.i_LoadType, {1, 5}, "load type");
  Expect_Rows(lc.rd_Load1, {100.0, 0.01}, "load 1");
  Expect_Rows(lc.rd_Load2, {0.0, 0.0}, "load 2");
  Expect_Rows(lc.rd_AxialLoad, {500.0, 0.0}, "axial load");
  ASSERT_EQ(s.tip_shear.i_Number_of_Tip_Shear_Points, 1);
  EXPECT_EQ(s.tip_shear.rd_TipDisplacement[1], 0.0);

  testing::Convert_As_The_Run_Does(s);
  // Clearing the flag makes the second Convert_SI_Input call do its work again instead of
  // returning early, so the checks below prove that converting SI input twice changes nothing.
  s.options.b_InputConverted = false;
  Convert_SI_Input(s);  // even when called unmarked, the free property rows survive
  EXPECT_TRUE(s.options.b_InputConverted);
  EXPECT_EQ(p.i_Number_of_Property_Points, 2);
  // Still 15: SI lengths are already in internal units.
  EXPECT_EQ(s.geometry.rd_PileLength, 15.0);
  Expect_Rows(p.rd_Prop_Depth, {0.0, 15.0}, "converted property depth");
  EXPECT_EQ(c.rd_UserCurveP[2][0], 20.0);
  Expect_Rows(d.rd_DistLoadDepth, {0.0, 5.0, 10.0}, "converted distributed load depth");
}

// A small valid file of analysis type 1 in US units; the tests change the records they are about.
Record_File Base_File() {
  // Records are named so that a test can replace one with Set while the others keep their place in
  // the file. From the tests below: counts gives layers, unit-weight points, strength points, user
  // curves and p-y modifiers; options gives units, analysis type and, last, the soil-movement
  // flag; pile gives increments, property rows, then pile length and slope.
  return Record_File({
      {"title", "Untagged test pile"},
      {"options", "1 1 0 0 0"},
      {"pile", "100 2 0 50 0"},
      {"rows", "0 24 1000 400 3E6\n50 24 1000 400 3E6"},
      {"counts", "1 2 2 0 0"},
      {"layers", "1 0 60 0"},
      {"weights", "0 60\n60 60"},
      {"strengths", "0 500 0 0.01\n60 500 0 0.01"},
      {"modifiers", ""},
      {"curves", ""},
      {"distributed", "0 1 0"},
      {"cases", "1\n1 1000 0 0"},
      {"tip", "0"},
      {"output", "1 1 0"},
      {"solution", "100 1E-5 10"},
      {"movement", ""},
      {"sections", ""},
  });
}

// Returns the state with whatever the reader left in it, error or not; callers check i_ErrorNumber
// themselves.
std::unique_ptr<Engine_State> Read_File_Text(const std::string& text) {
  auto state = State_With_Older_Input(text);
  Read_Untagged_Input(*state);
  return state;
}

// Each analysis type stops at a different record; every case puts a marker line after the last
// expected record and checks that Next_Line lands on it.
TEST(Untagged, Branches_By_Analysis_Type) {
  {
    // Type 2 reads the title and the options only, also with soil movement asked for; with no
    // property rows read there is no section.
    auto state = State_With_Older_Input(Joined({"EI only", "1 2 0 0 1", "next"}));
    // Seeded 3 and expected 0: type 2 resets the section count rather than leaving it.
    state->sections.i_Number_of_Sections = 3;
    Read_Untagged_Input(*state);
    ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
    EXPECT_TRUE(state->options.UseSoilMovement);
    EXPECT_EQ(state->sections.i_Number_of_Sections, 0);
    EXPECT_EQ(Next_Line(*state), "next");
  }
  struct Movement_Case {
    const char* movement;
    int count;
  };
  // Type 4 ends with the soil-movement points, one read on one line or several; a count of 0
  // still takes one line.
  for (const Movement_Case& m : {Movement_Case{"3\n0 1.5 10 0.5 20 0", 3}, Movement_Case{"3\n0\n1.5\n10 0.5\n20\n0", 3},
                                 Movement_Case{"0\n(an empty read)", 0}}) {
    // Type 4 with the soil-movement flag set; the sections record becomes the marker, since
    // reading must stop before it.
    auto state = Read_File_Text(Base_File().Set("options", "1 4 0 0 1").Set("movement", m.movement).Set("sections", "next").Text());
    ASSERT_EQ(state->run.i_ErrorNumber, 0) << m.movement << state->files.report.text();
    ASSERT_EQ(state->soil_movement.i_Number_of_Soil_Movement_Points, m.count);
    if (m.count == 3) {
      Expect_Rows(state->soil_movement.rd_SoilMovementDepth, {0.0, 10.0, 20.0}, "movement depth");
      Expect_Rows(state->soil_movement.rd_SoilMovement, {1.5, 0.5, 0.0}, "movement");
    }
    EXPECT_EQ(Next_Line(*state), "next") << m.movement;
  }
  {
    // Type 4 without soil movement ends with the solution record.
    auto state = Read_File_Text(Base_File().Set("options", "1 4 0 0 0").Set("sections", "next").Text());
    ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
    EXPECT_EQ(Next_Line(*state), "next");
  }
}

// Checks how single values are read: the second value of the distributed record, the second value
// of the output record, the slope in the pile record, and the accepted range of increments.
TEST(Untagged, Loading_Summary_Slope_And_Increment_Values) {
  struct Flag_Case {
    const char* distributed;
    bool cyclic;
  };
  // A second value of 0 selects cyclic loading, here with 20 as the third value; 1, 2 and -1 all
  // leave the loading static.
  for (const Flag_Case& f : {Flag_Case{"0 1 0", false}, Flag_Case{"0 2 0", false}, Flag_Case{"0 -1 0", false},
                             Flag_Case{"0 0 20", true}}) {
    auto state = Read_File_Text(Base_File().Set("distributed", f.distributed).Text());
    ASSERT_EQ(state->run.i_ErrorNumber, 0) << f.distributed;
    EXPECT_EQ(state->options.b_Cyclic, f.cyclic) << f.distributed;
  }
  for (const char* output : {"1 0 0", "1 1 0", "1 -1 0"}) {
    auto state = Read_File_Text(Base_File().Set("output", output).Text());
    // output[2] is the first character of the second value: only "0" there gives summary-only
    // printing, so "1" and "-1" both print in full.
    EXPECT_EQ(state->options.PrintSummaryOnly, output[2] == '0') << output;
  }
  auto state = Read_File_Text(Base_File().Set("pile", "100 2 0 50 180").Text());
  EXPECT_EQ(state->geometry.rd_GroundSlope, kPi);
  // Fewer than 40 increments stay accepted in this format; 500 is the most.
  for (const char* pile : {"1 2 0 50 0", "39 2 0 50 0", "500 2 0 50 0"}) {
    auto accepted = Read_File_Text(Base_File().Set("pile", pile).Text());
    EXPECT_EQ(accepted->run.i_ErrorNumber, 0) << pile << accepted->files.report.text();
  }
}

// Strength points 1..n in c 100, 200, ...; the c after the reading.
std::vector<double> Cohesion_After(const char* layers, const char* depths) {
  // Builds one strength row per depth, "depth c 0 0" with c = 100, 200, ... in order, so each
  // result shows by its multiple which point it was and how often it was doubled.
  std::string strengths;
  int k = 0;
  std::string rest = depths;
  std::size_t start = 0;
  while (start < rest.size()) {
    const std::size_t end = rest.find(' ', start);
    // The last depth has no trailing space, so find returns npos and substr takes the rest of the
    // string.
    const std::string depth = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    ++k;
    strengths += depth + " " + std::to_string(100 * k) + " 0 0\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Drops the newline after the last row so the record ends where the next one begins.
  strengths.pop_back();
  // Two layers, one unit-weight point and k strength points; the single weight point "0 60" is
  // enough for the strength rows to be read.
  const std::string counts = "2 1 " + std::to_string(k) + " 0 0";
  auto state = Read_File_Text(
      Base_File().Set("counts", counts).Set("layers", layers).Set("weights", "0 60").Set("strengths", strengths).Text());
  EXPECT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  std::vector<double> c;
  // Strength points are numbered from 1, so entry 0 is skipped.
  for (int j = 1; j <= k; ++j) c.push_back(state->soil_profile.rd_Cohesion[static_cast<std::size_t>(j)]);
  return c;
}

TEST(Untagged, Doubles_The_Strength_Inside_Layers_Of_Codes_6_And_9) {
  // Trace: layer 1 (code 9) spans 0 to 10; points 1 and 2, at 0 and 10, each have their next point
  // inside it and become 200 and 400; point 3 at 10 is followed by 20, outside the layer, and
  // keeps 300; point 4 is last. In every case here a point is doubled once for each code-6 or
  // code-9 layer holding both it and the next point.
  EXPECT_EQ(Cohesion_After("9 0 10 0\n1 10 20 0", "0 10 10 20"), (std::vector<double>{200.0, 400.0, 300.0, 400.0}));
  // Point 2 is doubled although it is the bottom of layer 1; the last point never is.
  EXPECT_EQ(Cohesion_After("1 0 10 0\n9 10 20 0", "0 10 10 20"), (std::vector<double>{100.0, 400.0, 600.0, 400.0}));
  // A point inside two such layers is doubled twice.
  EXPECT_EQ(Cohesion_After("6 0 20 0\n9 0 20 0", "0 10 20"), (std::vector<double>{400.0, 800.0, 300.0}));
  // Other models keep their strengths.
  EXPECT_EQ(Cohesion_After("5 0 10 0\n8 10 20 0", "0 10 10 20"), (std::vector<double>{100.0, 200.0, 300.0, 400.0}));
}

// Each case varies the first section and shows whether reading goes on to the second.
TEST(Untagged, Section_Records_End_The_Reading_By_Type) {
  // Four property rows: two sections. The second would be "7 0 ...". Analysis type 5 reads the
  // records as type 3 does, without carrying them into the section computation.
  const std::string second = "7 0\n6000 250000 0 0\n0 14 0 0 0\n0.153 16 0 0\n100 0.2 0.5";
  struct Case {
    const char* what;
    std::string first;
    bool second_read;
  };
  const Case cases[] = {
      {"steel pipe ends after its dimensions", "5 0\n0 0 36000 29000000\n0 24 0 0.5 0", false},
      {"rectangular section ends after its bar rows", "1 0\n4000 60000 0 0\n24 24 0 0 0\n1.0 4 2 0\n-9 2.0 9 2.0", false},
      {"rectangular section without bar rows still takes a line", "1 0\n4000 60000 0 0\n24 24 0 0 0\n1.0 4 0 0\n(empty)",
       false},
      {"shaft with bar rows ends after them", "3 0\n4000 60000 0 0\n0 30 0 0 0\n1.0 4 1\n0\n-9 2.0", false},
      {"shaft without bar rows goes on", "3 0\n4000 60000 0 0\n0 30 0 0 0\n1.0 4 0 0", true},
  };
  for (const Case& c : cases) {
    // The four property rows repeat depth 25, giving two sections; the row values other than depth
    // do not matter here.
    auto state = Read_File_Text(Base_File()
                                    .Set("options", "1 5 0 0 0")
                                    .Set("pile", "100 4 0 50 0")
                                    .Set("rows", "0 24 1 1 1\n25 24 1 1 1\n25 24 1 1 1\n50 24 1 1 1")
                                    .Set("sections", c.first + "\n" + second + "\nnext")
                                    .Text());
    ASSERT_EQ(state->run.i_ErrorNumber, 0) << c.what << state->files.report.text();
    // The section count comes from the property rows, so it is 2 whether or not the second record
    // is read.
    EXPECT_EQ(state->sections.i_Number_of_Sections, 2) << c.what;
    if (c.second_read) {
      EXPECT_EQ(state->old_sections.i_Old_Section_Type[2], 7) << c.what;
      EXPECT_EQ(state->old_sections.Reinforcement_Curve_Type, 4) << c.what;
      EXPECT_EQ(Next_Line(*state), "next") << c.what;
    } else {
      // Reading stopped after the first section, leaving the second section's first line as the
      // next one.
      EXPECT_EQ(Next_Line(*state), "7 0") << c.what;
    }
  }
  // A bar-row record may break anywhere: the second row's position and area are split across two
  // lines and still read as the pairs (-9, 2.0) and (9, 3.0).
  auto state = Read_File_Text(Base_File().Set("options", "1 5 0 0 0").Set("sections", "1 0\n4000 60000 0 0\n24 24 0 0 0\n1.0 4 2 0\n-9 2.0 9\n3.0").Text());
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  Expect_Rows(state->old_sections.rd_Old_Row_Position[1], {-9.0, 9.0}, "row position");
  Expect_Rows(state->old_sections.rd_Old_Row_Bar_Area[1], {2.0, 3.0}, "row bar area");
}

// Only in US units does the strand strength pick a stress law: 270000 gives 5, 250000 gives 4 and
// any other value 0; in SI units neither 270000 nor 270 selects one.
TEST(Untagged, Strand_Strength_Selects_Its_Law_In_US_Units_Only) {
  struct Case {
    const char* options;
    const char* rows;
    const char* strength;
    int law;
  };
  const Case cases[] = {
      {"1 5 0 0 0", "0 24 1 1 1\n50 24 1 1 1", "6000 270000 0 0", 5},
      {"1 5 0 0 0", "0 24 1 1 1\n50 24 1 1 1", "6000 250000 0 0", 4},
      {"1 5 0 0 0", "0 24 1 1 1\n50 24 1 1 1", "6000 260000 0 0", 0},
      {"2 5 0 0 0", "0 0.6 1 1 1\n50 0.6 1 1 1", "6000 270000 0 0", 0},
      {"2 5 0 0 0", "0 0.6 1 1 1\n50 0.6 1 1 1", "6000 270 0 0", 0},
  };
  for (const Case& c : cases) {
    auto state = Read_File_Text(Base_File()
                                    .Set("options", c.options)
                                    .Set("rows", c.rows)
                                    .Set("solution", "100 1E-7 10")
                                    .Set("sections", std::string("7 0\n") + c.strength + "\n0 14 0 0 0\n0.153 16 0 0\n100 0.2 0.5")
                                    .Text());
    ASSERT_EQ(state->run.i_ErrorNumber, 0) << c.strength << state->files.report.text();
    EXPECT_EQ(state->old_sections.Reinforcement_Curve_Type, c.law) << c.options << " " << c.strength;
  }
}

// 100 bar rows is the largest count still read; 101 is error 26 below.
TEST(Untagged, Bar_Rows_Up_To_100_Are_Read) {
  std::string pairs;
  // Each pair is a position r and an area 0.5, all on one line, so the last row sits at position
  // 100.
  for (int r = 1; r <= 100; ++r) pairs += std::to_string(r) + " 0.5 ";
  auto state = Read_File_Text(Base_File()
                                  .Set("options", "1 3 0 0 0")
                                  .Set("sections", "1 0\n4000 60000 0 0\n240 240 0 0 0\n1.0 100 100 0\n" + pairs + "\nnext")
                                  .Text());
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  EXPECT_EQ(state->old_sections.i_Old_Bar_Row_Count[1], 100);
  EXPECT_EQ(state->old_sections.rd_Old_Row_Position[1][100], 100.0);
  EXPECT_EQ(Next_Line(*state), "next");
}

// Each case pairs an input file with the error number and the report block it must produce.
TEST(Untagged, Input_Errors_Write_Their_Blocks) {
  std::string rows12;
  // Depth 5*(k/2 + k%2) for k = 0..11 gives 0, 5, 5, 10, 10, ..., 25, 25, 30: twelve rows, each
  // repeated depth closing a section, so six sections on a pile of 30, one more than the limit of
  // 5.
  for (int k = 0; k < 12; ++k) rows12 += std::to_string(5 * (k / 2 + (k % 2))) + " 24 1 1 1\n";
  rows12.pop_back();
  const Error_Case cases[] = {
      {"modifiers without unit weights, user curves given",
       Base_File().Set("counts", "1 0 2 2 1").Set("layers", "14 0 60 0").Text(), 6,
       Joined({"**** Input Data Error No. 6 ****", "",
               "p-y multipliers cannot be specified for use with user-specified p-y curves", "", "Solution:",
               "Consult the technical manual for how to compute p-y multipliers",
               "and adjust the user-specified p-y as needed."})},
      {"no unit weights and no user curves", Base_File().Set("counts", "1 0 2 0 0").Text(), 7,
       Joined({"**** Input Data Error No. 7 ****", "", "Number of points defining effective unit weight vs. depth is zero ",
               "and number of input p-y curves is also zero.", "", "Solution:",
               "Please input data for soil layering vs. depth, effective unit",
               "weight vs. depth, and shear strength vs. depth to use internally", "generated p-y curves."})},
      {"101 bar rows", Base_File().Set("options", "1 3 0 0 0").Set("sections", "1 0\n4000 60000 0 0\n24 24 0 0 0\n1.0 12 101 0").Text(),
       26,
       Joined({"**** Input Data Error No. 26 ****", "", "Number of rebar rows in input = 101",
               "The number of rebar rows cannot exceed 100", ""})},
      // A shaft's bar count is the count of bars on its circle: above the 300 a section holds
      // it is refused before any bar is laid out, with bar rows (which set the circle) or without.
      {"301 bars on a shaft's circle", Base_File().Set("options", "1 3 0 0 0").Set("sections", "2 0\n4000 60000 0 0\n0 24 0 0 0\n1.0 301 0 0").Text(),
       92, Over_Limit_Block("reinforcing bars of section 1", 301, 300)},
      {"301 bars on a circle set by bar rows",
       Base_File().Set("options", "1 3 0 0 0").Set("sections", "2 0\n4000 60000 0 0\n0 24 0 0 0\n1.0 301 2 0\n9 1.0 -9 1.0").Text(),
       92, Over_Limit_Block("reinforcing bars of section 1", 301, 300)},
      // The text names this format's own lower limit of 1 increment.
      {"no increments", Base_File().Set("pile", "0 2 0 50 0").Text(), 55,
       Joined({"**** Input Data Error No. 55 ****", "", "Problem:  The number of pile increments is less than 1.",
               "The input value is 0, on line 3 of the input data file.", "",
               "Solution: Increase the number of pile increments to 1 or more, preferably more than 100 increments."})},
      {"501 increments", Base_File().Set("pile", "501 2 0 50 0").Text(), 56,
       Joined({"**** Input Data Error No. 56 ****", "", "Problem:  The number of pile increments is more than 500.",
               "The input value is 501, on line 3 of the input data file.", "",
               "Solution: Limit the number of pile increments to 500 or less."})},
      {"negative pile length", Base_File().Set("pile", "100 2 0 -50 0").Text(), 57,
       Joined({"**** Input Data Error No. 57 ****", "", "Problem:  The input value for pile length is zero.", "",
               "Solution: Review and correct the data for pile length."})},
      {"41 property rows", Base_File().Set("pile", "100 41 0 50 0").Text(), 92, Over_Limit_Block("rows of pile properties", 41, 40)},
      {"41 layers", Base_File().Set("counts", "41 2 2 0 0").Text(), 92, Over_Limit_Block("soil layers", 41, 40)},
      {"81 strength points without unit weights", Base_File().Set("counts", "1 0 81 2 0").Text(), 92,
       Over_Limit_Block("points of soil strength", 81, 80)},
      {"31 points on a user curve", Base_File().Set("counts", "1 2 2 2 0").Set("layers", "14 0 60 0").Set("curves", "0 31").Text(), 92,
       Over_Limit_Block("points of user p-y curve 1", 31, 30)},
      {"two user curves without a user layer", Base_File().Set("counts", "1 2 2 2 0").Text(), 92,
       Joined({"**** Input Data Error No. 92 ****", "",
               "Problem:  The number of user p-y curves in the input, 2, differs from 0, twice the number of \"User p-y\" soil layers.",
               "Solution: Give two user p-y curves for every \"User p-y\" layer, at its top and at its bottom."})},
      {"101 soil movement points", Base_File().Set("options", "1 1 0 0 1").Set("movement", "101").Text(), 92,
       Over_Limit_Block("points of soil movement", 101, 100)},
      {"six sections", Base_File().Set("options", "1 3 0 0 0").Set("pile", "100 12 0 30 0").Set("rows", rows12).Text(), 92,
       Over_Limit_Block("pile sections", 6, 5)},
      {"101 thrusts", Base_File().Set("options", "1 3 0 0 0").Set("sections", "1 101").Text(), 92,
       Over_Limit_Block("axial thrusts of section 1", 101, 100)},
      // The width check of the previous-version format holds here too: a narrower pile would
      // give liquefied sand a negative resistance.
      {"liquefied sand with a thin pile", Base_File().Set("rows", "0 10 1000 400 3E6\n50 10 1000 400 3E6").Set("layers", "7 0 60 0").Text(), 71,
       Joined({"**** Input Data Error No. 71 ****", "",
               "Problem:  A pile diameter of less than 0.3 meters (11.8 inches) was defined",
               "          for a soil layer defined using the liquefied sand criteria. The liquefied",
               "          sand criteria is valid only for pile diameters ranging from 0.3 to 2.44",
               "          meters (12 to 96 inches) in diameter.", "",
               "Solution: Increase the value of pile diameter over the depth range of the",
               "          liquefied sand layer.", ""})},
      {"soil-model code 0", Base_File().Set("layers", "0 0 60 0").Text(), 92,
       Joined({"**** Input Data Error No. 92 ****", "",
               "Problem:  The soil-model code of layer 1 in the input, 0, is outside the allowed range of 1 to 16.",
               "Solution: Correct the input value to one of 1 to 16."})},
  };
  for (const Error_Case& c : cases) testing::Expect_Error_Block(&Read_Untagged_Input, c);
  // Error 7 comes right after the counts record, before any layer is read.
  auto state = Read_File_Text(Base_File().Set("counts", "1 0 2 0 0").Text());
  // "1 0 60 0" is the layers record of the base file, the first line left unread.
  EXPECT_EQ(Next_Line(*state), "1 0 60 0");
}

}  // namespace
}  // namespace vgo
