// The previous-version format ("VARNOP5"): complete files in US and SI units checked value by
// value before and after the conversion to internal units, the branches by analysis type and
// counts, and every input error with its exact block and end code.
#include <gtest/gtest.h>

#include <cmath>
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

// Used to check the ground slope, which the file gives in degrees and the reader stores in
// radians: 5 degrees is expected as 5·π/180 both before and after the unit conversion.
constexpr double kPi = 3.141592653589793;

// Reads every record of a complete US-unit fixture, checks each stored value as read, then runs
// the conversion and checks the same arrays in internal units. The state is dirtied first so the
// test also shows which fields the reader overwrites.
TEST(Previous_Version, Reads_Every_Record_Of_A_US_File_Before_And_After_Conversion) {
  // Builds an engine state whose input stream is the fixture file full_uscs.dat, so the reader
  // below consumes it line by line.
  auto state = State_With_Older_Fixture("previous", "full_uscs.dat");
  auto& s = *state;
  // A stale title row from an earlier run; the loop over rows 2 to 5 shows the reader blanks every
  // title row it does not fill.
  s.title[3] = "left by an earlier run";
  // Set to true before reading so that the false expected further down proves the reader resets
  // this flag rather than leaving it as found.
  s.options.ComputeKmatrix = true;
  Read_Previous_Version_Input(s);
  // An error number of 0 means every record passed its checks; on failure the report text is
  // streamed out so the written error block is visible in the test log.
  ASSERT_EQ(s.run.i_ErrorNumber, 0) << s.files.report.text();
  // Next_Line yields the first line the reader left unread, which shows the reader stopped right
  // after the last section record and consumed nothing more.
  EXPECT_EQ(Next_Line(s), "records after the last section are never read");

  // Title rows are indexed from 1 and are padded with blanks to 256 characters, so the comparison
  // is against the padded text, not the raw line.
  EXPECT_EQ(s.title[1], Padded_To("Previous-version pile in US units, every record", 256));
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(s.title[static_cast<std::size_t>(k)], std::string(256, ' ')) << k;
  const auto& o = s.options;
  // The options record gives, as the base file and the cases use it, the unit system first (1 US
  // here, 2 SI, 3 general units), the analysis type second (ICOM) and the soil-movement option
  // fifth.
  EXPECT_EQ(o.IUNITS, 1);
  EXPECT_EQ(o.ICOM, 3);
  EXPECT_EQ(o.KYL, 1);
  // An option of 1 here, like the 2 of the type-4 case, sets UseSoilMovement, which is why the
  // movement points are read further down.
  EXPECT_EQ(o.i_SoilMovementOption, 1);
  EXPECT_TRUE(o.UseSoilMovement);
  EXPECT_FALSE(o.ComputeKmatrix);
  EXPECT_TRUE(o.b_Cyclic);
  EXPECT_EQ(o.rd_NumberOfCycles, 100.0);
  EXPECT_FALSE(o.PrintSummaryOnly);
  // A print flag of 1 means p-y curves are printed at the depths read later, two of them in this
  // file.
  EXPECT_EQ(o.PrintPYCurves, 1);
  const auto& sc = s.solution;
  // The increment count comes from the first field of the pile record; the iteration limit,
  // tolerance and deflection limit come from the solution record.
  EXPECT_EQ(sc.i_Number_of_Increments, 100);
  EXPECT_EQ(sc.i_Max_Iterations, 100);
  EXPECT_EQ(sc.rd_Tolerance, 1.0E-5);
  // The deflection limit of 10 inches passes the check that it be at least a tenth of the first
  // property row's width, here 24 / 10 = 2.4.
  EXPECT_EQ(sc.rd_Max_Deflection, 10.0);
  EXPECT_EQ(sc.i_Print_Increment, 2);
  // Geometry is still in feet before the conversion; the pile length of 60 ft becomes 720 inches
  // after it.
  EXPECT_EQ(s.geometry.rd_GroundSurfaceDepth, 2.0);
  EXPECT_EQ(s.geometry.rd_PileLength, 60.0);
  EXPECT_EQ(s.geometry.rd_GroundSlope, 5.0 * kPi / 180.0);

  const auto& p = s.section_properties;
  // Two rows share the depth 30 ft, which gives a step in width from 24 to 18 inches at that depth
  // instead of a taper.
  ASSERT_EQ(p.i_Number_of_Property_Points, 4);
  Expect_Rows(p.rd_Prop_Depth, {0.0, 30.0, 30.0, 60.0}, "property depth");
  Expect_Rows(p.rd_Prop_Width, {24.0, 24.0, 18.0, 18.0}, "width");
  Expect_Rows(p.rd_Prop_Inertia, {1000.0, 1000.0, 500.0, 500.0}, "inertia");
  Expect_Rows(p.rd_Prop_Area, {400.0, 400.0, 250.0, 250.0}, "area");
  Expect_Rows(p.rd_Prop_Modulus, {3.0E6, 3.0E6, 3.0E6, 3.0E6}, "modulus");

  const auto& L = s.soil_layers;
  ASSERT_EQ(L.i_Number_of_Layers, 3);
  // Soil-model codes must lie in 1 to 16; code 14 is the "User p-y" model, so layer 3 needs its
  // own pair of user curves.
  Expect_Rows(L.KSOIL, {1, 5, 14}, "soil model");
  Expect_Rows(L.XLayerTop, {2.0, 20.0, 40.0}, "layer top");
  Expect_Rows(L.XLayerBottom, {20.0, 40.0, 70.0}, "layer bottom");
  Expect_Rows(L.rd_KpyTop, {0.0, 90.0, 0.0}, "k at top");
  // A k at the bottom of 0 takes the k at the top.
  Expect_Rows(L.rd_KpyBottom, {0.0, 90.0, 0.0}, "k at bottom");
  const auto& w = s.unit_weights;
  ASSERT_EQ(w.i_Number_of_Unit_Weight_Points, 4);
  // The repeated depth of 20 ft makes a step in unit weight from 62 to 55 at the boundary between
  // the clay and sand layers.
  Expect_Rows(w.rd_UnitWeightDepth, {2.0, 20.0, 20.0, 70.0}, "unit weight depth");
  Expect_Rows(w.rd_EffUnitWeight, {60.0, 62.0, 55.0, 58.0}, "unit weight");
  const auto& sp = s.soil_profile;
  ASSERT_EQ(sp.i_Number_of_Profile_Points, 4);
  Expect_Rows(sp.rd_ProfileDepth, {2.0, 20.0, 20.0, 70.0}, "strength depth");
  // The second strength record runs over two lines.
  Expect_Rows(sp.rd_Cohesion, {500.0, 800.0, 0.0, 0.0}, "c");
  Expect_Rows(sp.rd_FrictionAngle, {0.0, 0.0, 32.0, 36.0}, "friction angle");
  Expect_Rows(sp.rd_Epsilon50, {0.02, 0.01, 0.0, 0.0}, "eps50");
  const auto& m = s.py_modifiers;
  // Each modifier row pairs a depth with a p-multiplier and a y-multiplier; the depths are lengths
  // and are scaled on conversion, the multipliers are not.
  ASSERT_EQ(m.i_Number_of_PY_Modifiers, 2);
  Expect_Rows(m.rd_ModifierDepth, {2.0, 40.0}, "modifier depth");
  Expect_Rows(m.rd_PMultiplier, {0.8, 0.9}, "p-multiplier");
  Expect_Rows(m.rd_YMultiplier, {1.0, 1.0}, "y-multiplier");
  const auto& c = s.user_py_curves;
  ASSERT_EQ(c.i_Number_of_User_PY_Curves, 2);
  // Element 0 of each curve's p row holds the curve's depth (40 ft, becoming 480 inches after
  // conversion), while the points themselves start at element 1.
  EXPECT_EQ(c.rd_UserCurveP[1][0], 40.0);
  EXPECT_EQ(c.rd_UserCurveP[2][0], 70.0);
  ASSERT_EQ(c.i_UserCurvePoints[1], 2);
  ASSERT_EQ(c.i_UserCurvePoints[2], 3);
  Expect_Rows(c.rd_UserCurveY[1], {0.0, 1.0}, "y of curve 1");
  Expect_Rows(c.rd_UserCurveP[1], {0.0, 500.0}, "p of curve 1");
  Expect_Rows(c.rd_UserCurveY[2], {0.0, 0.5, 2.0}, "y of curve 2");
  Expect_Rows(c.rd_UserCurveP[2], {0.0, 300.0, 900.0}, "p of curve 2");
  // The "User p-y" layer is layer 3: its curves are the ones it reads, 5 (top) and 6 (bottom).
  EXPECT_EQ(c.rd_UserCurveP[5][0], 40.0);
  EXPECT_EQ(c.rd_UserCurveP[6][0], 70.0);
  ASSERT_EQ(c.i_UserCurvePoints[5], 2);
  ASSERT_EQ(c.i_UserCurvePoints[6], 3);
  Expect_Rows(c.rd_UserCurveP[5], {0.0, 500.0}, "p of the layer's top curve");
  Expect_Rows(c.rd_UserCurveY[6], {0.0, 0.5, 2.0}, "y of the layer's bottom curve");

  const auto& d = s.dist_loads;
  ASSERT_EQ(d.i_Number_of_Dist_Load_Points, 2);
  // The distributed-load depths are expected unchanged by the conversion further down, 0 and 20
  // before and after.
  Expect_Rows(d.rd_DistLoadDepth, {0.0, 20.0}, "distributed load depth");
  Expect_Rows(d.rd_DistLoad, {10.0, 0.0}, "distributed load");
  const auto& lc = s.load_cases;
  ASSERT_EQ(lc.i_Number_of_Load_Cases, 2);
  // Load types must lie in 1 to 5; a type of 6 is refused with error 92, as in the error cases.
  Expect_Rows(lc.i_LoadType, {1, 2}, "load type");
  Expect_Rows(lc.rd_Load1, {10000.0, 20000.0}, "load 1");
  Expect_Rows(lc.rd_Load2, {0.0, 0.0}, "load 2");
  Expect_Rows(lc.rd_AxialLoad, {0.0, 50000.0}, "axial load");
  // The file's length-study option is 1: every case asks for the study.
  Expect_Rows(lc.b_LengthStudy, {true, true}, "length study");
  const auto& t = s.tip_shear;
  // The tip-shear curve maps tip displacement to shear force; its count is limited to 50 points.
  ASSERT_EQ(t.i_Number_of_Tip_Shear_Points, 2);
  Expect_Rows(t.rd_TipDisplacement, {0.0, 1.0}, "tip displacement");
  Expect_Rows(t.rd_TipShearForce, {0.0, 100.0}, "tip shear");
  ASSERT_EQ(s.py_depths.i_Number_of_PY_Depths, 2);
  // These are the depths at which p-y curves are printed, read because the print flag is 1 and
  // converted from feet to inches later (10 → 120).
  Expect_Rows(s.py_depths.rd_PYDepth, {10.0, 30.0}, "printed depth");
  const auto& mv = s.soil_movement;
  ASSERT_EQ(mv.i_Number_of_Soil_Movement_Points, 3);
  Expect_Rows(mv.rd_SoilMovementDepth, {0.0, 10.0, 20.0}, "movement depth");
  // Movements are expected unchanged by the conversion (1.5, 0.5, 0.0), while their depths are
  // scaled by 12.
  Expect_Rows(mv.rd_SoilMovement, {1.5, 0.5, 0.0}, "movement");

  // Thrusts 20000, 10000, 10000 lb: 10, 10, 20 kips, the repeated value kept.
  ASSERT_EQ(s.axial_thrusts.i_Number_of_Axial_Thrusts, 3);
  // The thrusts are expected in ascending order; the fourth slot, beyond the count of three, is
  // expected to stay 0.
  Expect_Rows(s.axial_thrusts.Axial_Thrust, {10.0, 10.0, 20.0, 0.0}, "thrust");
  ASSERT_EQ(s.sections.i_Number_of_Sections, 4);
  const auto& r = s.sections.record;
  const auto& old = s.old_sections;
  // Old types 4, 5, 2 and 7 become the codes 3, 4, 1 and 6; in each of these four cases the code
  // is one less than the old type.
  Expect_Rows(old.i_Old_Section_Type, {4, 5, 2, 7}, "old section type");
  EXPECT_EQ(r[1].Section_Type_Code, 3);
  EXPECT_EQ(r[2].Section_Type_Code, 4);
  EXPECT_EQ(r[3].Section_Type_Code, 1);
  EXPECT_EQ(r[4].Section_Type_Code, 6);
  // Section records keep psi; the section data keep ksi.
  EXPECT_EQ(r[1].rd_fc, 4000.0);
  EXPECT_EQ(r[1].rd_Rebar_Yield_Stress, 60000.0);
  EXPECT_EQ(r[1].rd_Shell_Yield_Stress, 36000.0);
  EXPECT_EQ(r[1].rd_Shell_Modulus, 29000000.0);
  Expect_Rows(old.rd_Old_Concrete_Strength, {4.0, 0.0, 4.0, 6.0}, "old f'c");
  Expect_Rows(old.rd_Old_Rebar_Strength, {60.0, 0.0, 60.0, 270.0}, "old bar strength");
  // Only the cased sections 1 and 2 carry a casing yield and modulus; the others keep 0.
  Expect_Rows(old.rd_Old_Casing_Yield, {36.0, 50.0, 0.0, 0.0}, "old casing yield");
  Expect_Rows(old.rd_Old_Casing_Modulus, {29000.0, 29000.0, 0.0, 0.0}, "old casing modulus");
  EXPECT_EQ(r[1].rd_Rect_Width, 0.0);
  // Section 1 keeps its geometry in inches: a 24-inch diameter, a 10-inch core, a 0.5-inch shell
  // and a 0.375-inch core wall, with no rectangular width.
  EXPECT_EQ(r[1].rd_Section_Diameter, 24.0);
  EXPECT_EQ(r[1].rd_Core_Diameter, 10.0);
  EXPECT_EQ(r[1].rd_Shell_Thickness, 0.5);
  EXPECT_EQ(r[1].rd_Core_Thickness, 0.375);
  // Only section 4 has a rectangular width, 14 inches, which is also its old diameter in the row
  // below.
  EXPECT_EQ(r[4].rd_Rect_Width, 14.0);
  Expect_Rows(old.rd_Old_Diameter, {24.0, 24.0, 36.0, 14.0}, "old diameter");
  Expect_Rows(old.rd_Old_Core_Diameter, {10.0, 0.0, 0.0, 6.0}, "old core diameter");
  Expect_Rows(old.rd_Old_Casing_Thickness, {0.5, 0.5, 0.0, 0.0}, "old casing thickness");
  Expect_Rows(old.rd_Old_Core_Thickness, {0.375, 0.0, 0.0, 0.0}, "old core thickness");
  // The pipe (section 2) has no bars record.
  Expect_Rows(old.rd_Old_Bar_Area, {1.0, 0.0, 0.79, 0.153}, "bar area");
  // Only section 1 gives bar rows, two of them, at positions −8 and +8 with 6.0 of bar area each.
  Expect_Rows(old.i_Old_Bar_Count, {12, 0, 16, 16}, "bars");
  Expect_Rows(old.i_Old_Bar_Row_Count, {2, 0, 0, 0}, "bar rows");
  Expect_Rows(old.rd_Old_Row_Position[1], {-8.0, 8.0}, "row position");
  Expect_Rows(old.rd_Old_Row_Bar_Area[1], {6.0, 6.0}, "row bar area");
  // Column 4 belongs to section 4, the old type-7 section; rows 1 to 3 hold its three prestress
  // values as the file gives them.
  EXPECT_EQ(old.rd_Old_Prestress[1][4], 100.0);
  EXPECT_EQ(old.rd_Old_Prestress[2][4], 0.2);
  EXPECT_EQ(old.rd_Old_Prestress[3][4], 0.007);

  // Applies the conversion to internal units the way a run does: lengths from feet to inches
  // (×12), unit weights from pcf to pci (÷1728) and cohesion from psf to psi (÷144).
  testing::Convert_As_The_Run_Does(s);
  // The flag marks the input as converted; the SI test relies on a call clearing and then setting
  // it again.
  EXPECT_TRUE(s.options.b_InputConverted);
  EXPECT_EQ(s.geometry.rd_PileLength, 720.0);
  EXPECT_EQ(s.geometry.rd_GroundSurfaceDepth, 24.0);
  // The free property rows survive; twice the four sections would be eight.
  EXPECT_EQ(p.i_Number_of_Property_Points, 4);
  // Each depth is scaled by 12, 30 ft → 360 in, while the widths were already in inches and stay
  // as read.
  Expect_Rows(p.rd_Prop_Depth, {0.0, 360.0, 360.0, 720.0}, "converted property depth");
  Expect_Rows(p.rd_Prop_Width, {24.0, 24.0, 18.0, 18.0}, "converted width");
  Expect_Rows(L.XLayerTop, {24.0, 240.0, 480.0}, "converted layer top");
  Expect_Rows(L.XLayerBottom, {240.0, 480.0, 840.0}, "converted layer bottom");
  Expect_Rows(L.rd_KpyTop, {0.0, 90.0, 0.0}, "converted k");
  Expect_Rows(w.rd_UnitWeightDepth, {24.0, 240.0, 240.0, 840.0}, "converted unit weight depth");
  // 60 pcf / 1728 ≈ 0.0347 pci: a cubic foot is 1728 cubic inches.
  Expect_Rows(w.rd_EffUnitWeight, {60.0 / 1728.0, 62.0 / 1728.0, 55.0 / 1728.0, 58.0 / 1728.0}, "converted unit weight");
  Expect_Rows(sp.rd_ProfileDepth, {24.0, 240.0, 240.0, 840.0}, "converted strength depth");
  // 500 psf / 144 ≈ 3.47 psi: a square foot is 144 square inches; friction angles are not scaled.
  Expect_Rows(sp.rd_Cohesion, {500.0 / 144.0, 800.0 / 144.0, 0.0, 0.0}, "converted c");
  Expect_Rows(sp.rd_FrictionAngle, {0.0, 0.0, 32.0, 36.0}, "converted friction angle");
  Expect_Rows(m.rd_ModifierDepth, {24.0, 480.0}, "converted modifier depth");
  EXPECT_EQ(c.rd_UserCurveP[1][0], 480.0);
  EXPECT_EQ(c.rd_UserCurveP[2][0], 840.0);
  // Only element 0, the depth, changes from 70 ft to 840 in; the p and y values of the points stay
  // as read.
  Expect_Rows(c.rd_UserCurveP[2], {0.0, 300.0, 900.0}, "converted p of curve 2");
  Expect_Rows(s.py_depths.rd_PYDepth, {120.0, 360.0}, "converted printed depth");
  Expect_Rows(mv.rd_SoilMovementDepth, {0.0, 120.0, 240.0}, "converted movement depth");
  Expect_Rows(mv.rd_SoilMovement, {1.5, 0.5, 0.0}, "converted movement");
  Expect_Rows(d.rd_DistLoadDepth, {0.0, 20.0}, "converted distributed load depth");
  Expect_Rows(lc.rd_Load1, {10000.0, 20000.0}, "converted load 1");
  // The tolerance and the slope are expected unchanged by the conversion.
  EXPECT_EQ(sc.rd_Tolerance, 1.0E-5);
  EXPECT_EQ(s.geometry.rd_GroundSlope, 5.0 * kPi / 180.0);
  // The thrusts are already in kips after reading, so the conversion leaves them at 10, 10 and 20.
  Expect_Rows(s.axial_thrusts.Axial_Thrust, {10.0, 10.0, 20.0}, "converted thrust");
}

// Reads an SI file of analysis type 1 and checks that the conversion, even when run twice, keeps
// SI values and property rows as read.
TEST(Previous_Version, Reads_An_SI_File_Of_Analysis_Type_1_And_Keeps_It_On_Conversion) {
  auto state = State_With_Older_Fixture("previous", "full_si.dat");
  auto& s = *state;
  // Preset values that type 1 must not touch: it stops before the section records, so these
  // survive as set.
  s.sections.i_Number_of_Sections = 0;
  s.axial_thrusts.i_Number_of_Axial_Thrusts = 7;
  Read_Previous_Version_Input(s);
  ASSERT_EQ(s.run.i_ErrorNumber, 0) << s.files.report.text();
  // Type 1 ends after the solution record: the section count below it is not read.
  EXPECT_EQ(Next_Line(s), "1");
  // Left as preset because the section records were never reached.
  EXPECT_EQ(s.sections.i_Number_of_Sections, 0);
  EXPECT_EQ(s.axial_thrusts.i_Number_of_Axial_Thrusts, 7);

  EXPECT_EQ(s.title[1], Padded_To("Previous-version pile in SI units, analysis type 1", 256));
  // Unit system 2 is SI; analysis type 1 reads no sections.
  EXPECT_EQ(s.options.IUNITS, 2);
  EXPECT_EQ(s.options.ICOM, 1);
  EXPECT_FALSE(s.options.UseSoilMovement);
  EXPECT_FALSE(s.options.b_Cyclic);
  EXPECT_EQ(s.options.PrintPYCurves, 0);
  EXPECT_EQ(s.solution.i_Number_of_Increments, 40);
  // 2.54E-5 m is the largest tolerance accepted.
  EXPECT_EQ(s.solution.rd_Tolerance, 2.54E-5);
  EXPECT_EQ(s.solution.i_Max_Iterations, 40);
  // SI lengths are in meters: a ground-surface depth of 0.5 m and a pile length of 12 m.
  EXPECT_EQ(s.geometry.rd_GroundSurfaceDepth, 0.5);
  EXPECT_EQ(s.geometry.rd_PileLength, 12.0);
  const auto& p = s.section_properties;
  ASSERT_EQ(p.i_Number_of_Property_Points, 2);
  Expect_Rows(p.rd_Prop_Depth, {0.0, 12.0}, "property depth");
  Expect_Rows(p.rd_Prop_Width, {0.3, 0.3}, "width");
  Expect_Rows(p.rd_Prop_Inertia, {0.00040, 0.00040}, "inertia");
  Expect_Rows(p.rd_Prop_Area, {0.0707, 0.0707}, "area");
  Expect_Rows(p.rd_Prop_Modulus, {2.0E8, 2.0E8}, "modulus");
  const auto& L = s.soil_layers;
  ASSERT_EQ(L.i_Number_of_Layers, 2);
  // A liquefied sand layer with a 0.3 m pile passes the width test.
  Expect_Rows(L.KSOIL, {7, 3}, "soil model");
  Expect_Rows(L.XLayerTop, {0.5, 5.0}, "layer top");
  Expect_Rows(L.XLayerBottom, {5.0, 15.0}, "layer bottom");
  Expect_Rows(s.unit_weights.rd_EffUnitWeight, {9.0, 10.0}, "unit weight");
  Expect_Rows(s.soil_profile.rd_Cohesion, {40.0, 60.0}, "c");
  Expect_Rows(s.soil_profile.rd_Epsilon50, {0.01, 0.007}, "eps50");
  // A count of 0 distributed-load points leaves the table empty without error.
  EXPECT_EQ(s.dist_loads.i_Number_of_Dist_Load_Points, 0);
  ASSERT_EQ(s.load_cases.i_Number_of_Load_Cases, 1);
  // The single load case keeps its 50 as read; it is not scaled on conversion.
  EXPECT_EQ(s.load_cases.rd_Load1[1], 50.0);
  // No tip-shear points are given in this file, so the count stays 0.
  EXPECT_EQ(s.tip_shear.i_Number_of_Tip_Shear_Points, 0);

  // First pass as a run does it; the flag is then cleared so the direct call below converts once
  // more.
  testing::Convert_As_The_Run_Does(s);
  s.options.b_InputConverted = false;
  Convert_SI_Input(s);  // even when called unmarked, SI input keeps its property rows
  EXPECT_TRUE(s.options.b_InputConverted);
  // The property count stays 2 after both passes, so the rows are not doubled.
  EXPECT_EQ(p.i_Number_of_Property_Points, 2);
  // After both passes the SI values are expected as read: 12 m, depths 0.5 and 5 m, cohesion 40
  // and 60.
  EXPECT_EQ(s.geometry.rd_PileLength, 12.0);
  Expect_Rows(p.rd_Prop_Depth, {0.0, 12.0}, "converted property depth");
  Expect_Rows(L.XLayerTop, {0.5, 5.0}, "converted layer top");
  Expect_Rows(s.soil_profile.rd_Cohesion, {40.0, 60.0}, "converted c");
  Expect_Rows(s.unit_weights.rd_EffUnitWeight, {9.0, 10.0}, "converted unit weight");
}

// A small valid file of analysis type 1 in US units; the tests change the records they are about.
Record_File Base_File() {
  return Record_File({
      {"tag", "VARNOP5"},
      {"title", "Previous-version test pile"},
      {"options", "1 1 0 0 0"},
      {"pile", "100 2 0 50 0"},
      {"rows", "0 24 1000 400 3E6\n50 24 1000 400 3E6"},
      {"counts", "1 2 2 0 0"},
      {"layers", "1 0 60 0 0"},
      {"weights", "0 60\n60 60"},
      {"strengths", "0 500 0 0.01 0\n60 500 0 0.01 0"},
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

// Builds a state from the given text, runs the reader and returns the state even when an error was
// written, so the caller can inspect the error number and report.
std::unique_ptr<Engine_State> Read_File_Text(const std::string& text) {
  auto state = State_With_Older_Input(text);
  Read_Previous_Version_Input(*state);
  return state;
}

// Checks how far each analysis type reads and how special counts and flags change what is read
// next.
TEST(Previous_Version, Branches_By_Analysis_Type_And_Counts) {
  {
    // Type 2 reads the title, the options and then the section records directly.
    auto state = Read_File_Text(Joined({"VARNOP5", "EI only", "1 2 0 0 0", "0", "1", "10000", "2", "4000 60000 0 0",
                                        "0 30 0 0 0", "1.0 8 0 0", "next"}));
    ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
    // A section count of 0 is read as 1.
    EXPECT_EQ(state->sections.i_Number_of_Sections, 1);
    // The record "10000" is one thrust of 10000 lb, stored as 10, the same lb-to-kips factor as
    // the full US file.
    EXPECT_EQ(state->axial_thrusts.i_Number_of_Axial_Thrusts, 1);
    EXPECT_EQ(state->axial_thrusts.Axial_Thrust[1], 10.0);
    // The diameter is the second field of the geometry record "0 30 0 0 0".
    EXPECT_EQ(state->sections.record[1].rd_Section_Diameter, 30.0);
    EXPECT_EQ(Next_Line(*state), "next");
  }
  {
    // Type 4 ends after the soil movements; what follows is read later in the run.
    auto state = Read_File_Text(Base_File()
                                    .Set("options", "1 4 0 0 2")
                                    .Set("movement", "2\n0 1.0\n20 0")
                                    .Set("sections", "curves of the run")
                                    .Text());
    // The fifth options field of 2 turns soil movement on, so the count 2 and its two rows are
    // read from the movement record.
    ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
    EXPECT_TRUE(state->options.UseSoilMovement);
    EXPECT_EQ(state->soil_movement.i_Number_of_Soil_Movement_Points, 2);
    EXPECT_EQ(state->soil_movement.rd_SoilMovementDepth[2], 20.0);
    // The line after the movements is left for later in the run, so the reader must not consume
    // it.
    EXPECT_EQ(Next_Line(*state), "curves of the run");
  }
  {
    // Without distributed-load points all 50 points are cleared; a p-y print flag above 1 is
    // kept as 1 and its depths are read; an output flag of 0 prints the summary only.
    auto state = State_With_Older_Input(
        Base_File().Set("distributed", "-1 3 0").Set("output", "1 0 3\n1\n12").Set("sections", "next").Text());
    // Filled with 5.0 beforehand so the loop below shows that a count of −1 clears all 50 slots.
    state->dist_loads.rd_DistLoadDepth.fill(5.0);
    state->dist_loads.rd_DistLoad.fill(5.0);
    // Preset to true; the reader resets it from this file's options.
    state->options.b_Cyclic = true;
    Read_Previous_Version_Input(*state);
    ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
    // The negative count is kept as given; only the table is cleared.
    EXPECT_EQ(state->dist_loads.i_Number_of_Dist_Load_Points, -1);
    for (int k = 1; k <= 50; ++k) {
      EXPECT_EQ(state->dist_loads.rd_DistLoadDepth[static_cast<std::size_t>(k)], 0.0) << k;
      EXPECT_EQ(state->dist_loads.rd_DistLoad[static_cast<std::size_t>(k)], 0.0) << k;
    }
    EXPECT_FALSE(state->options.b_Cyclic);
    EXPECT_TRUE(state->options.PrintSummaryOnly);
    // A print flag of 3 is stored as 1, and the depth count 1 and the depth 12 after it are read.
    EXPECT_EQ(state->options.PrintPYCurves, 1);
    EXPECT_EQ(state->py_depths.i_Number_of_PY_Depths, 1);
    EXPECT_EQ(state->py_depths.rd_PYDepth[1], 12.0);
    EXPECT_EQ(Next_Line(*state), "next");
  }
  {
    // A negative p-y print flag prints nothing and reads no depth count.
    auto state = Read_File_Text(Base_File().Set("output", "1 1 -2").Set("sections", "next").Text());
    // With the flag at −2 the next line is "next", so no depth count was read.
    ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
    // A negative flag is stored as 0.
    EXPECT_EQ(state->options.PrintPYCurves, 0);
    EXPECT_EQ(Next_Line(*state), "next");
  }
}

// Both ends of the increment range, 40 and 300, are accepted; 39 and 301 give errors 55 and 56
// among the error cases.
TEST(Previous_Version, Increments_Of_40_And_300_Are_Accepted) {
  for (const char* pile : {"40 2 0 50 0", "300 2 0 50 0"}) {
    auto state = Read_File_Text(Base_File().Set("pile", pile).Text());
    EXPECT_EQ(state->run.i_ErrorNumber, 0) << pile << state->files.report.text();
  }
}

// A liquefied-sand layer (soil-model code 7) requires the pile width at its top to reach a
// threshold that depends on the unit system.
TEST(Previous_Version, Liquefied_Sand_Takes_The_Pile_Width_At_The_Layer_Top) {
  struct Case {
    const char* options;
    const char* rows;
    const char* layer;
    int error;
  };
  // Width is interpolated between property rows at the layer top: for 11 and 13 over 50 ft, a top
  // at 5 ft gives 11 + 2·5/50 = 11.2, below the limit, and a top at 25 ft gives 12, above it.
  const Case cases[] = {
      // Widths 11 and 13 inches over 50 ft: 11.2 at 5 ft fails, 12 at 25 ft passes.
      {"1 1 0 0 0", "0 11 1000 400 3E6\n50 13 1000 400 3E6", "7 5 60 0 0", 171},
      {"1 1 0 0 0", "0 11 1000 400 3E6\n50 13 1000 400 3E6", "7 25 60 0 0", 0},
      // The limits are 11.807087 inches and 0.2999 m as single-precision values.
      {"1 1 0 0 0", "0 11.807 1000 400 3E6\n50 11.807 1000 400 3E6", "7 0 60 0 0", 171},
      {"1 1 0 0 0", "0 11.8071 1000 400 3E6\n50 11.8071 1000 400 3E6", "7 0 60 0 0", 0},
      {"2 1 0 0 0", "0 0.2998 1 1 1\n50 0.2998 1 1 1", "7 0 60 0 0", 171},
      {"2 1 0 0 0", "0 0.2999 1 1 1\n50 0.2999 1 1 1", "7 0 60 0 0", 0},
      // General units have no threshold; without property rows there is no width to test.
      {"3 1 0 0 0", "0 0.01 1 1 1\n50 0.01 1 1 1", "7 0 60 0 0", 0},
  };
  // Each case reads the base file with its options, rows and layer, and compares the error number
  // with the expected one.
  for (const Case& c : cases) {
    auto state = Read_File_Text(Base_File()
                                    .Set("options", c.options)
                                    .Set("rows", c.rows)
                                    .Set("layers", c.layer)
                                    .Set("solution", "100 1E-7 10")
                                    .Text());
    // The rows and layer are printed with the report so a failing case can be identified.
    EXPECT_EQ(state->run.i_ErrorNumber, c.error) << c.rows << " / " << c.layer << "\n" << state->files.report.text();
  }
  // Zero diameter points with no property rows: the width test is skipped and the file reads
  // without error.
  auto state = Read_File_Text(Base_File().Set("pile", "100 0 0 50 0").Set("rows", "").Set("layers", "7 0 60 0 0").Text());
  EXPECT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
}

// Shows that 100 bar rows, the table's limit, are read in full.
TEST(Previous_Version, Bar_Rows_Up_To_100_Are_Read) {
  std::string rows;
  // Each row line is its index and an area of 0.5, so row 100 holds a position of 100.
  for (int r = 1; r <= 100; ++r) rows += std::to_string(r) + " 0.5\n";
  // Analysis type 5 reads the records as type 3 does, without carrying them into the section
  // computation (these rows are no shaft's).
  auto state = Read_File_Text(Base_File()
                                  .Set("options", "1 5 0 0 0")
                                  .Set("sections", "1\n1\n0\n2\n4000 60000 0 0\n0 30 0 0 0\n1.0 100 100 0\n" + rows + "next")
                                  .Text());
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  // All 100 rows are stored; the 101-row case among the errors is refused with error 26.
  EXPECT_EQ(state->old_sections.i_Old_Bar_Row_Count[1], 100);
  // The last row's position is read from the line "100 0.5".
  EXPECT_EQ(state->old_sections.rd_Old_Row_Position[1][100], 100.0);
  // The reader stops right after the last bar row.
  EXPECT_EQ(Next_Line(*state), "next");
}

// Builds the expected error-92 block for a value outside 1 to high, with the field name and value
// spelled into the problem line.
std::string Out_Of_Range(const std::string& what, int value, int high) {
  const std::string range = "1 to " + std::to_string(high);
  return Joined({"**** Input Data Error No. 92 ****", "",
                 "Problem:  The " + what + " in the input, " + std::to_string(value) +
                     ", is outside the allowed range of " + range + ".",
                 "Solution: Correct the input value to one of " + range + "."});
}

// Each case reads a changed base file and expects an exact error number and block text; the counts
// beyond their tables are refused before any of their rows is read.
TEST(Previous_Version, Input_Errors_Write_Their_Blocks) {
  std::string rows101;
  // 101 identical rows; the count in the bars record is what triggers the error.
  for (int r = 1; r <= 101; ++r) rows101 += "1 0.5\n";
  // Worked numbers behind some cases: 2.3 is below 24 / 10 = 2.4, the tenth of the first row's
  // width; tops and bottoms of 10 and 10 trip error 47 for layer 2; a movement count of 1 is
  // refused as well as 51; one user curve for one user layer differs from 2 × 1. The 101-bar-rows
  // case lists two expected blocks that differ only in the parenthesis of the problem line.
  const Error_Case cases[] = {
      {"no unit weights and no user curves", Base_File().Set("counts", "1 0 2 0 0").Text(), 7,
       Joined({"**** Input Data Error No. 7 ****", "",
               "Problem:  Number of points defining effective unit weight vs. depth is",
               "          zero and number of input p-y curves is also zero.", "",
               "Solution: Please input data for soil layering vs. depth, effective unit",
               "          weight vs. depth, and shear strength vs. depth to use internally",
               "          generated p-y curves."})},
      {"101 bar rows",
       Base_File().Set("options", "1 3 0 0 0").Set("sections", "1\n1\n0\n2\n4000 60000 0 0\n0 30 0 0 0\n1.0 12 101 0\n" + rows101).Text(),
       26,
       Joined({"**** Input Data Error No. 26 ****", "", "Problem:  Number of rebar bars input is more than 100, = 101)", "",
               "Solution: The number of rebar bars cannot exceed 100 bars.",
               "Reconfigure the bar layout using a smaller number of larger bars with ",
               "an equal area of steel and clear cover. The bending stiffness ",
               "is insensitive to the number of bars if more than 12 bars for an equal amount of steel."}),
       Joined({"**** Input Data Error No. 26 ****", "", "Problem:  Number of rebar bars input is more than 100 (= 101)", "",
               "Solution: The number of rebar bars cannot exceed 100 bars.",
               "Reconfigure the bar layout using a smaller number of larger bars with ",
               "an equal area of steel and clear cover. The bending stiffness ",
               "is insensitive to the number of bars if more than 12 bars for an equal amount of steel."})},
      {"layer top equal to its bottom", Base_File().Set("counts", "2 2 2 0 0").Set("layers", "1 0 10 0 0\n1 10 10 0 0").Text(),
       47,
       Joined({"", "", "**** Input Data Error No. 47 ****", "",
               "Problem:  Depth of top of soil layer is greater than or equal to depth of ", "          bottom of soil layer.",
               "", "Solution: Correct the data for top and bottom depths of soil layer 2", ""})},
      {"one soil movement line", Base_File().Set("options", "1 1 0 0 1").Set("movement", "1\n0 1.0").Text(), 53,
       Joined({"**** Input Data Error No. 53 ****", "", "Number of lines of soil movement data = 1",
               "The number of lines of soil movement data cannot exceed 50", ""})},
      {"51 soil movement lines", Base_File().Set("options", "1 1 0 0 1").Set("movement", "51").Text(), 53,
       Joined({"**** Input Data Error No. 53 ****", "", "Number of lines of soil movement data = 51",
               "The number of lines of soil movement data cannot exceed 50", ""})},
      {"39 increments", Base_File().Set("pile", "39 2 0 50 0").Text(), 55,
       Joined({"**** Input Data Error No. 55 ****", "", "Problem:  The number of pile increments is less than 40.",
               "The input value is 39, on line 4 of the input data file.", "",
               "Solution: Increase the number of pile increments to more than 40,",
               "          preferably 100 or more increments."})},
      {"301 increments", Base_File().Set("pile", "301 2 0 50 0").Text(), 56,
       Joined({"**** Input Data Error No. 56 ****", "", "Problem:  The number of pile increments is more than 300.",
               "The input value is 301, on line 4 of the input data file.", "",
               "Solution: Limit the number of pile increments to 300 or less."})},
      {"zero pile length", Base_File().Set("pile", "100 2 0 0 0").Text(), 57,
       Joined({"**** Input Data Error No. 57 ****", "", "Problem:  The input value for pile length is zero.", "",
               "Solution: Review and correct the data for pile length."})},
      {"41 diameter points", Base_File().Set("pile", "100 41 0 50 0").Text(), 59,
       Joined({"**** Input Data Error No. 59 ****", "", "Problem:  The number of pile diameter values is more than 40.",
               "", "Solution: Limit the number of input values to 40 or less."})},
      {"top layer ending at 0", Base_File().Set("layers", "1 -5 0 0 0").Text(), 61,
       Joined({"**** Input Data Error No. 61 ****", "",
               "Problem:  The depth of the bottom of the top soil layer is less than ",
               "          or equal to zero. This will cause the layering correction to ",
               "          p-y curves to generate incorrect p-y curves below the top layer.", "",
               "Solution: The top soil layer must extend from the ground surface to below ", "          the pile head.",
               "          The upper soil layer must be defined so that the vertical effective stress",
               "          at the pile head correctly generated with the correct vertical thickness.",
               "          One way to correct the input",
               "          data is to combine the upper soil layers into a single layer with one effective",
               "          unit weight that results in the correct effective stress at the pile head and ",
               "          to extend the soil layer to just below the top of the pile."})},
      {"39 iterations", Base_File().Set("solution", "39 1E-5 10").Text(), 64,
       Joined({"**** Input Data Error No. 64 ****", "", "Input value for iteration limit is outside the range of 40 to 1000.",
               "The number of iterations must be between 40 and 1000.", "The input value is 39, on line 18 of the input data file.", ""})},
      {"1001 iterations", Base_File().Set("solution", "1001 1E-5 10").Text(), 64,
       Joined({"**** Input Data Error No. 64 ****", "", "Input value for iteration limit is outside the range of 40 to 1000.",
               "The number of iterations must be between 40 and 1000.", "The input value is 1001, on line 18 of the input data file.", ""})},
      {"US tolerance too small", Base_File().Set("solution", "100 9E-11 10").Text(), 65,
       Joined({"**** Input Data Error No. 65 ****", "",
               "Input value of convergence tolerance is too small (less than 1E-10 inches).",
               "The recommended value for convergence tolerance is 0.00001 inches.", "The input value is 9.0000E-11, on line 18 of the input data file.", ""})},
      {"US tolerance too large", Base_File().Set("solution", "100 0.0011 10").Text(), 66,
       Joined({"**** Input Data Error No. 66 ****", "",
               "Input value of convergence tolerance is too large (more than 0.001 inches). ",
               "The recommended value for convergence tolerance is 0.00001 inches.", "The input value is 1.1000E-03, on line 18 of the input data file.", ""})},
      {"SI tolerance too small", Base_File().Set("options", "2 1 0 0 0").Set("rows", "0 0.6 1 1 1\n50 0.6 1 1 1").Set("solution", "100 2.4E-12 10").Text(), 67,
       Joined({"**** Input Data Error No. 67 ****", "",
               "Input value of convergence tolerance is too small (less than 2.5E-12 meters). ",
               "The recommended value for convergence tolerance is 2.54E-7 meters.", "The input value is 2.4000E-12, on line 18 of the input data file.", ""})},
      {"SI tolerance too large", Base_File().Set("options", "2 1 0 0 0").Set("rows", "0 0.6 1 1 1\n50 0.6 1 1 1").Set("solution", "100 2.6E-5 10").Text(), 68,
       Joined({"**** Input Data Error No. 68 ****", "",
               "Input value of convergence tolerance too large (more than 2.54E-5 meters). ",
               "The recommended value for convergence tolerance is 2.54E-7 meters.", "The input value is 2.6000E-05, on line 18 of the input data file.", ""})},
      {"deflection limit below a tenth of the width", Base_File().Set("solution", "100 1E-5 2.3").Text(), 69,
       Joined({"**** Input Data Error No. 69 ****", "",
               "Input value of excessive deflection limit is less than 10 percent of the pile diameter.",
               "The recommended value for convergence tolerance is 10 times the pile diameter.",
               "The input value is 2.3000E+00, on line 18 of the input data file.",
               "The excessive deflection limit is held to at least a tenth of the width of the first pile property row, "
               "2.4000E+01 / 10.",
               ""})},
      {"casing and core without core",
       Base_File().Set("options", "1 3 0 0 0").Set("sections", "2\n1\n0\n5\n0 0 36000 29000000\n0 24 0 0.5 0\n4\n4000 60000 36000 29000000\n0 24 0 0.5 0.375").Text(),
       70,
       Joined({"**** Input Data Error No. 70 ****", "", "Problem:  Diameter of inner core =   0.0000 for Section 2",
               "Solution: The diameter of the inner core cannot be less than or equal to zero.",
               "          Either change the section type or enter a value for the inner core diameter."})},
      {"liquefied sand with a thin pile", Base_File().Set("rows", "0 10 1000 400 3E6\n50 10 1000 400 3E6").Set("layers", "7 0 60 0 0").Text(), 71,
       Joined({"**** Input Data Error No. 71 ****", "",
               "Problem:  A pile diameter of less than 0.3 meters (11.8 inches) was defined",
               "          for a soil layer defined using the liquefied sand criteria. The liquefied",
               "          sand criteria is valid only for pile diameters ranging from 0.3 to 2.44",
               "          meters (12 to 96 inches) in diameter.", "",
               "Solution: Increase the value of pile diameter over the depth range of the",
               "          liquefied sand layer.", ""})},
      // Counts beyond their tables, refused before any of their rows is read.
      {"41 layers", Base_File().Set("counts", "41 2 2 0 0").Text(), 92, Over_Limit_Block("soil layers", 41, 40)},
      {"81 unit weights", Base_File().Set("counts", "1 81 2 0 0").Text(), 92,
       Over_Limit_Block("points of effective unit weight", 81, 80)},
      {"81 strength points", Base_File().Set("counts", "1 2 81 0 0").Text(), 92, Over_Limit_Block("points of soil strength", 81, 80)},
      {"81 user curves", Base_File().Set("counts", "1 2 2 81 0").Text(), 92, Over_Limit_Block("user p-y curves", 81, 80)},
      {"81 modifier rows", Base_File().Set("counts", "1 2 2 0 81").Text(), 92, Over_Limit_Block("p-y modifier rows", 81, 80)},
      {"31 points on a user curve", Base_File().Set("counts", "1 2 2 2 0").Set("layers", "14 0 60 0 0").Set("curves", "0 31").Text(), 92,
       Over_Limit_Block("points of user p-y curve 1", 31, 30)},
      {"51 distributed load points", Base_File().Set("distributed", "51 1 0").Text(), 92,
       Over_Limit_Block("distributed load points", 51, 50)},
      {"101 load cases", Base_File().Set("cases", "101").Text(), 92, Over_Limit_Block("load cases", 101, 100)},
      {"51 tip shear points", Base_File().Set("tip", "51").Text(), 92, Over_Limit_Block("tip shear points", 51, 50)},
      {"101 printed depths", Base_File().Set("output", "1 1 1\n101").Text(), 92,
       Over_Limit_Block("depths of printed p-y curves", 101, 100)},
      {"6 sections", Base_File().Set("options", "1 3 0 0 0").Set("sections", "6").Text(), 92, Over_Limit_Block("pile sections", 6, 5)},
      {"101 thrusts", Base_File().Set("options", "1 3 0 0 0").Set("sections", "1\n101").Text(), 92,
       Over_Limit_Block("axial thrusts", 101, 100)},
      {"soil-model code 17", Base_File().Set("layers", "17 0 60 0 0").Text(), 92, Out_Of_Range("soil-model code of layer 1", 17, 16)},
      {"load type 6", Base_File().Set("cases", "2\n1 1000 0 0\n6 1000 0 0").Text(), 92, Out_Of_Range("load type of load case 2", 6, 5)},
      {"one user curve for a user layer", Base_File().Set("counts", "1 2 2 1 0").Set("layers", "14 0 60 0 0").Text(), 92,
       Joined({"**** Input Data Error No. 92 ****", "",
               "Problem:  The number of user p-y curves in the input, 1, differs from 2, twice the number of \"User p-y\" soil layers.",
               "Solution: Give two user p-y curves for every \"User p-y\" layer, at its top and at its bottom."})},
  };
  // Each case is passed with the reader to Expect_Error_Block, which does the checks of error
  // number and block text for that case.
  for (const Error_Case& c : cases) testing::Expect_Error_Block(&Read_Previous_Version_Input, c);
}

}  // namespace
}  // namespace vgo
