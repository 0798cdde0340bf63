// The "SECTIONS" section read from small keyword files in each unit system: the section values,
// bars and strands, property rows and pile length after reading and after the conversion to
// internal units; and the section-level errors.
#include "input/sections_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/input_test_support.h"
#include "input/keyword_reader.h"
#include "input/unit_conversion.h"

namespace vgo {
namespace {

using testing::Joined;
using testing::State_With_Input;
using testing::Stop_Lines;

// One unit system per case: its iunits code, the OPTIONS line that selects it, and the divisors
// that turn a fixture's typed section numbers into stored values. Lengths are divided by length,
// areas by area and fourth powers by inertia, so in SI a typed 24 is stored as 0.024.
struct Units_Case {
  int iunits;
  const char* line;
  // Section dimensions are read in millimetres in SI runs and kept in metres.
  double length, area, inertia;
};

// GENERAL keeps divisors of 1 like USCS, so its section dimensions are stored as typed.
constexpr Units_Case kUnitSystems[] = {
    {i_USCS, "Units USCS", 1.0, 1.0, 1.0},
    {i_SI, "Units SI", 1000.0, 1.0E6, 1.0E12},
    {i_GENERAL, "Units GENERAL", 1.0, 1.0, 1.0},
};

// Every option is fixed, so the units line is the only thing that differs between the runs of a
// test.
std::string Options_Block(const char* units_line) {
  return Joined({"OPTIONS", units_line, "UseLRFD NO", "ComputeKmatrix NO", "UseTipShear NO", "UseSoilMovement NO",
                 "UsePYModifiers NO", "ComputeEIOnly NO", "Loading STATIC", "MaxIterations 100",
                 "MaxDeflection 10.0", "Tolerance 1.0E-5", "Increments 100", "PrintSummaryOnly NO",
                 "PrintIncrement 2", "PrintPYCurves NO", "ComputeInteraction NO"});
}

// A keyword file after its tag: the options of the unit system, then the fixture's sections.
std::unique_ptr<Engine_State> Read_Keyword_File(const std::string& fixture, const Units_Case& u) {
  // An empty body means the fixture could not be read; the expectation reports it, but the read
  // still goes ahead.
  const std::string body = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/keyword/" + fixture);
  EXPECT_FALSE(body.empty()) << fixture;
  auto state = State_With_Input(Options_Block(u.line) + body);
  // The fixture starts after the tag line, so the tag the reader needs is set by hand before
  // reading.
  state->run.format_tag = "VARNOP6";
  Read_Input_Keyword_Format(*state);
  // Each fixture is expected to read without error; on failure the report text is shown.
  EXPECT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  return state;
}

// The conversion as the run calls it after the echo.
void Convert_As_The_Run_Does(Engine_State& s) {
  // For USCS the flag is cleared first, so the conversion itself has to set it; the final check in
  // Check_Stacking expects it true in every unit system.
  if (s.options.IUNITS == i_USCS) s.options.b_InputConverted = false;
  if (s.options.IUNITS == i_SI) s.options.b_InputConverted = true;
  // Only USCS goes through Convert_USCS_Input; SI and GENERAL both go through Convert_SI_Input.
  if (s.options.IUNITS == i_USCS) {
    Convert_USCS_Input(s);
  } else {
    Convert_SI_Input(s);
  }
}

// Sections stacked from the head down: lengths, depths of the property rows, tops and bottoms
// and the pile length, as read and after conversion (feet become inches in USCS only).
void Check_Stacking(Engine_State& s, const std::vector<double>& lengths) {
  // Each section owns two property rows, 1-based: row 2k-1 at its top and row 2k at its bottom.
  const int n = static_cast<int>(lengths.size());
  // Pass 0 checks the values as read and then converts; pass 1 checks them again. With lengths
  // {10, 5} in USCS the depths are 0, 10, 10, 15 and then 0, 120, 120, 180.
  for (int pass = 0; pass < 2; ++pass) {
    const double factor = pass == 1 && s.options.IUNITS == i_USCS ? 12.0 : 1.0;
    SCOPED_TRACE(pass == 0 ? "as read" : "after conversion");
    EXPECT_EQ(s.sections.i_Number_of_Sections, n);
    EXPECT_EQ(s.section_properties.i_Number_of_Property_Points, 2 * n);
    double depth = 0.0;
    for (int k = 1; k <= n; ++k) {
      const auto& r = s.sections.record[static_cast<std::size_t>(k)];
      const double length = lengths[static_cast<std::size_t>(k - 1)];
      // Exact equality holds because a factor of 1 or 12 introduces no rounding for these lengths.
      EXPECT_EQ(r.rd_Section_Length, length * factor) << k;
      EXPECT_EQ(s.section_properties.rd_Prop_Depth[static_cast<std::size_t>(2 * k - 1)], depth * factor) << k;
      EXPECT_EQ(r.rd_Section_Top, depth * factor) << k;
      // The depth is advanced between the top and bottom checks, so each section's bottom is the
      // next section's top.
      depth += length;
      EXPECT_EQ(s.section_properties.rd_Prop_Depth[static_cast<std::size_t>(2 * k)], depth * factor) << k;
      EXPECT_EQ(r.rd_Section_Bottom, depth * factor) << k;
    }
    // The pile length is the sum of all section lengths, scaled the same way as the depths.
    EXPECT_EQ(s.geometry.rd_PileLength, depth * factor);
    if (pass == 0) Convert_As_The_Run_Does(s);
  }
  // Whichever conversion ran must leave the flag set.
  EXPECT_TRUE(s.options.b_InputConverted);
}

// Checks the width in a section's top row (2·section-1) and bottom row (2·section).
void Check_Width_Rows(const Engine_State& s, int section, double top, double bottom) {
  const auto& p = s.section_properties;
  EXPECT_EQ(p.rd_Prop_Width[static_cast<std::size_t>(2 * section - 1)], top) << section;
  EXPECT_EQ(p.rd_Prop_Width[static_cast<std::size_t>(2 * section)], bottom) << section;
}

TEST(ReadSectionsData, ConcreteAndSteelSectionsInEveryUnitSystem) {
  for (const Units_Case& u : kUnitSystems) {
    SCOPED_TRACE(u.line);
    auto state = Read_Keyword_File("sections_concrete.vgo", u);
    auto& s = *state;
    // Dimensions are compared as typed value divided by the unit divisor; stresses and moduli are
    // compared as typed.
    const double mm = u.length, mm2 = u.area;

    const auto& r1 = s.sections.record[1];
    EXPECT_EQ(r1.Section_Type_Code, 0);
    // Section 1 is rectangular: its depth 24 and width 12 are both stored, and the diameter also
    // takes 24.
    EXPECT_EQ(r1.rd_Rect_Depth, 24.0 / mm);
    EXPECT_EQ(r1.rd_Rect_Width, 12.0 / mm);
    EXPECT_EQ(r1.rd_Section_Diameter, 24.0 / mm);
    EXPECT_EQ(r1.rd_fc, 4000.0);
    EXPECT_EQ(r1.rd_Aggregate_Size, 0.75 / mm);
    EXPECT_FALSE(r1.b_Override_Tensile_Strength);
    EXPECT_EQ(r1.rd_Rebar_Yield_Stress, 60000.0);
    EXPECT_EQ(r1.rd_Rebar_Modulus, 29000000.0);
    EXPECT_FALSE(r1.b_Rebar_In_Circle);
    EXPECT_EQ(r1.i_Number_of_Bars, 4);
    EXPECT_EQ(r1.i_Bar_Size_Index[1], 8);
    EXPECT_EQ(r1.i_Bar_Size_Index[4], 9);
    // Bar arrays are 1-based and hold values in section units, so in SI an area of 1.0 becomes
    // 1.0e-6.
    EXPECT_EQ(r1.Record_Bar_Arrays.rd_Diameter[3], 1.128 / mm);
    EXPECT_EQ(r1.Record_Bar_Arrays.rd_Area[3], 1.0 / mm2);
    EXPECT_EQ(r1.Record_Bar_Arrays.rd_Area[1], 0.79 / mm2);
    EXPECT_EQ(r1.Record_Bar_Arrays.rd_X[1], -4.5 / mm);
    EXPECT_EQ(r1.Record_Bar_Arrays.rd_Y[4], 3.0 / mm);
    // The width rows of the rectangle take its width, 12, not its depth.
    Check_Width_Rows(s, 1, 12.0 / mm, 12.0 / mm);

    const auto& r2 = s.sections.record[2];
    EXPECT_EQ(r2.Section_Type_Code, 1);
    EXPECT_EQ(r2.rd_Section_Diameter, 36.0 / mm);
    // Section 2 overrides the tensile strength and supplies its own concrete curve, whose points
    // are indexed from 1.
    EXPECT_TRUE(r2.b_Override_Tensile_Strength);
    EXPECT_EQ(r2.rd_Tensile_Strength, 500.0);
    EXPECT_EQ(r2.i_Number_of_Concrete_Curve_Points, 3);
    EXPECT_EQ(r2.rd_Concrete_Curve_Strain[3], 0.0038);
    EXPECT_EQ(r2.rd_Concrete_Curve_Stress[2], 4000.0);
    EXPECT_EQ(r2.i_Number_of_Bars, 0);
    Check_Width_Rows(s, 2, 36.0 / mm, 36.0 / mm);

    const auto& r3 = s.sections.record[3];
    EXPECT_EQ(r3.Section_Type_Code, 2);
    EXPECT_EQ(r3.rd_Shell_Thickness, 0.5 / mm);
    EXPECT_EQ(r3.rd_Shell_Yield_Stress, 36000.0);
    EXPECT_EQ(r3.rd_Shell_Modulus, 29000000.0);
    EXPECT_TRUE(r3.b_Rebar_In_Circle);
    EXPECT_EQ(r3.i_Bars_Per_Bundle, 2);
    // Six positions of two-bar bundles give the twelve bars checked below.
    EXPECT_EQ(r3.i_Bar_Positions, 6);
    EXPECT_EQ(r3.i_Number_of_Bars, 12);
    EXPECT_EQ(r3.rd_Circle_Bar_Diameter, 1.128 / mm);
    EXPECT_EQ(r3.rd_Circle_Bar_Area, 1.0 / mm2);
    EXPECT_EQ(r3.rd_Rebar_Cover, 3.0 / mm);
    // Bars centred on (48 - 1.128)/2 - 3 = 20.436, side by side about 0, 60, ..., 300 degrees.
    for (int k = 1; k <= 12; ++k) {
      EXPECT_EQ(r3.Record_Bar_Arrays.rd_Diameter[static_cast<std::size_t>(k)], 1.128 / mm) << k;
      EXPECT_EQ(r3.Record_Bar_Arrays.rd_Area[static_cast<std::size_t>(k)], 1.0 / mm2) << k;
      // Every bar centre lies on the radius given above, to within 1e-12 scaled to the unit
      // system.
      EXPECT_NEAR(std::hypot(r3.Record_Bar_Arrays.rd_X[static_cast<std::size_t>(k)],
                             r3.Record_Bar_Arrays.rd_Y[static_cast<std::size_t>(k)]),
                  20.436 / mm, 1e-12 / mm)
          << k;
    }
    // The pair at 0 degrees is split about the x axis. Bar 1 sits below it at an angle of
    // 1.128/(2·20.436) radians, so its y is -20.436 times the sine of that angle.
    EXPECT_NEAR(r3.Record_Bar_Arrays.rd_Y[1], -20.436 / mm * std::sin(1.128 / 20.436 / 2.0), 1e-12 / mm);
    Check_Width_Rows(s, 3, 48.0 / mm, 48.0 / mm);

    const auto& r4 = s.sections.record[4];
    EXPECT_EQ(r4.Section_Type_Code, 3);
    // A filled core section carries bars; the unfilled type-3 section below carries none.
    EXPECT_TRUE(r4.b_Filled_Core);
    EXPECT_EQ(r4.rd_Core_Diameter, 24.0 / mm);
    EXPECT_EQ(r4.rd_Core_Thickness, 0.75 / mm);
    EXPECT_EQ(r4.rd_Core_Yield_Stress, 50000.0);
    EXPECT_EQ(r4.rd_Core_Modulus, 30000000.0);
    EXPECT_EQ(r4.i_Number_of_Bars, 24);
    EXPECT_EQ(r4.Record_Bar_Arrays.rd_Area[24], 0.79 / mm2);
    // The third bar of each bundle lies 0.866 bar diameters inside the circle of radius
    // (48 - 1)/2 - 3 = 20.5.
    EXPECT_NEAR(r4.Record_Bar_Arrays.rd_X[3], (20.5 - 0.8660254037844386) / mm, 1e-12 / mm);

    const auto& r5 = s.sections.record[5];
    EXPECT_EQ(r5.Section_Type_Code, 3);
    EXPECT_FALSE(r5.b_Filled_Core);
    EXPECT_EQ(r5.rd_Section_Diameter, 42.0 / mm);
    EXPECT_EQ(r5.rd_Core_Thickness, 0.625 / mm);
    EXPECT_EQ(r5.i_Number_of_Bars, 0);
    Check_Width_Rows(s, 5, 42.0 / mm, 42.0 / mm);

    const auto& r6 = s.sections.record[6];
    EXPECT_EQ(r6.Section_Type_Code, 4);
    EXPECT_EQ(r6.rd_Section_Diameter, 24.0 / mm);
    EXPECT_EQ(r6.rd_Shell_Thickness, 0.5 / mm);
    const auto& p = s.section_properties;
    Check_Width_Rows(s, 6, 24.0 / mm, 24.0 / mm);
    // Rows 11 and 12 are section 6's top and bottom. Its 0.5 wall on a 24 outside diameter leaves
    // a 23 inside diameter.
    for (std::size_t row : {11u, 12u}) {
      if (u.iunits == i_SI) {
        // In SI the stored dimensions are metres, so the values are built from 0.024 and 0.023,
        // and the comparison allows for rounding.
        EXPECT_DOUBLE_EQ(p.rd_Prop_Inertia[row], 0.04908738521234052 * (std::pow(0.024, 4) - std::pow(0.023, 4)));
        EXPECT_DOUBLE_EQ(p.rd_Prop_Area[row], 0.7853981633974483 * (0.024 * 0.024 - 0.023 * 0.023));
      } else {
        // 331776 and 279841 are 24⁴ and 23⁴, and 576 and 529 are 24² and 23². GENERAL takes this
        // branch too, since its dimensions are kept as typed.
        EXPECT_EQ(p.rd_Prop_Inertia[row], 0.04908738521234052 * (331776.0 - 279841.0));
        EXPECT_EQ(p.rd_Prop_Area[row], 0.7853981633974483 * (576.0 - 529.0));
      }
      EXPECT_EQ(p.rd_Prop_Modulus[row], 29000000.0);
    }
    // Row 10, section 5's bottom, is left at zero, while section 6's rows get the pipe values.
    EXPECT_EQ(p.rd_Prop_Inertia[10], 0.0);

    Check_Stacking(s, {10.0, 5.0, 6.0, 7.0, 3.0, 8.0});
    EXPECT_EQ(r1.rd_Rect_Depth, 24.0 / mm);  // section dimensions are never converted
  }
}

// The expected diameter and area of one strand or bar, given in inches and square inches.
struct Strand_Check {
  double diameter_in, area_in2;
};

// A strand size of the table, in the section's units: metres in SI and general runs.
Strand_Check In_Units(const Strand_Check& c, const Units_Case& u) {
  // USCS values are returned unchanged; otherwise 0.0254 m per inch is applied, squared for the
  // area, so 0.5 becomes 0.0127.
  if (u.iunits == i_USCS) return c;
  return {c.diameter_in * 0.0254, c.area_in2 * (0.0254 * 0.0254)};
}

// Exact comparison, so the reader must produce the same product of the table size and the
// conversion factor.
void Check_Strand(const Pile_Section_Record& r, int k, const Strand_Check& c) {
  EXPECT_EQ(r.Record_Bar_Arrays.rd_Diameter[static_cast<std::size_t>(k)], c.diameter_in) << k;
  EXPECT_EQ(r.Record_Bar_Arrays.rd_Area[static_cast<std::size_t>(k)], c.area_in2) << k;
}

TEST(ReadSectionsData, PrestressedSectionsInEveryUnitSystem) {
  for (const Units_Case& u : kUnitSystems) {
    SCOPED_TRACE(u.line);
    auto state = Read_Keyword_File("sections_prestressed.vgo", u);
    auto& s = *state;
    const double mm = u.length;
    const bool uscs = u.iunits == i_USCS;
    // The reader fills in the moduli per unit system, so the expected values switch on USCS alone;
    // GENERAL expects the same values as SI.
    const double strand_modulus = uscs ? 28000.0 : 193053200.0;
    const double bar_modulus = uscs ? 29000.0 : 199947760.0;

    const auto& r1 = s.sections.record[1];
    EXPECT_EQ(r1.Section_Type_Code, 5);
    EXPECT_EQ(r1.rd_Section_Diameter, 24.0 / mm);
    EXPECT_EQ(r1.rd_fc, 6000.0);
    EXPECT_EQ(r1.i_Strand_Grade, 1);
    EXPECT_EQ(r1.i_Strand_Size, 3);
    EXPECT_EQ(r1.i_Number_of_Strands, 12);
    EXPECT_EQ(r1.rd_Prestress_Force, 100000.0);
    EXPECT_EQ(r1.rd_Prestress_Loss, 0.2);
    EXPECT_EQ(r1.rd_Strand_Cover, 2.0 / mm);
    EXPECT_EQ(r1.i_Strand_Pattern, 0);
    // fpu is not typed in the section; it comes from the strand grade.
    EXPECT_EQ(r1.rd_Strand_fpu, 270000.0);
    EXPECT_EQ(r1.rd_Rebar_Modulus, strand_modulus);
    const Strand_Check half_inch = In_Units({0.5, 0.153}, u);
    for (int k = 1; k <= 12; ++k) Check_Strand(r1, k, half_inch);
    // rd_Strand_Area is the area of a single strand.
    EXPECT_EQ(r1.rd_Strand_Area, half_inch.area_in2);
    // On the circle through the strand centres, (D - ds)/2 - cover, from 0 degrees.
    const double R = (24.0 / mm - half_inch.diameter_in) / 2.0 - 2.0 / mm;
    if (uscs) {
      EXPECT_EQ(R, 9.75);
    }
    // Twelve strands 30 degrees apart start at 0 degrees, so strand 4 lies at 90 degrees and
    // strand 7 at 180. The sine and cosine rounding leaves the off-axis zeros only near.
    EXPECT_EQ(r1.Record_Bar_Arrays.rd_X[1], R);
    EXPECT_EQ(r1.Record_Bar_Arrays.rd_Y[1], 0.0);
    EXPECT_NEAR(r1.Record_Bar_Arrays.rd_Y[4], R, 1e-15);
    EXPECT_NEAR(r1.Record_Bar_Arrays.rd_X[7], -R, 1e-15);
    Check_Width_Rows(s, 1, 24.0 / mm, 24.0 / mm);

    // Listed strands of grades 1, 1, 2: each keeps its own size; the section ends with grade 2.
    const auto& r2 = s.sections.record[2];
    // Listed strands take their positions as typed, ±10 on the axes, instead of an automatic
    // pattern.
    EXPECT_EQ(r2.Section_Type_Code, 6);
    EXPECT_EQ(r2.rd_Void_Diameter, 4.0 / mm);
    EXPECT_EQ(r2.i_Number_of_Strands, 3);
    EXPECT_EQ(r2.i_Strand_Grade, 2);
    EXPECT_EQ(r2.rd_Strand_fpu, 300000.0);
    EXPECT_EQ(r2.rd_Prestress_Force, 90000.0);
    EXPECT_EQ(r2.rd_Prestress_Loss, 0.15);
    Check_Strand(r2, 1, In_Units({0.5, 0.153}, u));
    Check_Strand(r2, 2, In_Units({0.6, 0.215}, u));
    Check_Strand(r2, 3, In_Units({0.6, 0.217}, u));
    // Each listed strand keeps its own size index, while the section-level grade and fpu are those
    // of the last strand listed.
    EXPECT_EQ(r2.i_Strand_Size_Of_Strand[2], 6);
    EXPECT_EQ(r2.Record_Bar_Arrays.rd_X[1], 10.0 / mm);
    EXPECT_EQ(r2.Record_Bar_Arrays.rd_X[2], -10.0 / mm);
    EXPECT_EQ(r2.Record_Bar_Arrays.rd_Y[3], 10.0 / mm);

    // Square, 12 strands: the corners and thirds of the strand square.
    const auto& r3 = s.sections.record[3];
    EXPECT_EQ(r3.Section_Type_Code, 7);
    EXPECT_EQ(r3.rd_Corner_Chamfer, 1.5 / mm);
    EXPECT_EQ(r3.rd_Strand_fpu, 250000.0);
    const Strand_Check grade0_size5 = In_Units({0.5, 0.144}, u);
    Check_Strand(r3, 12, grade0_size5);
    // In USCS a = (24 - 0.5)/2 - 2 = 9.75. The corners are at ±a and the third points at ±a/3 =
    // ±3.25, starting from the bottom-left corner.
    const double a = (24.0 / mm - grade0_size5.diameter_in) / 2.0 - 2.0 / mm;
    EXPECT_EQ(r3.Record_Bar_Arrays.rd_X[1], -a);
    EXPECT_EQ(r3.Record_Bar_Arrays.rd_Y[1], -a);
    EXPECT_EQ(r3.Record_Bar_Arrays.rd_X[2], -a / 3.0);
    EXPECT_EQ(r3.Record_Bar_Arrays.rd_Y[6], a / 3.0);
    EXPECT_EQ(r3.Record_Bar_Arrays.rd_X[12], -a);
    if (uscs) {
      EXPECT_EQ(r3.Record_Bar_Arrays.rd_X[2], -3.25);
    }

    // Square, 10 strands, extra pair on the x faces: 3 on the bottom, then 2 on the right.
    const auto& r4 = s.sections.record[4];
    EXPECT_EQ(r4.Section_Type_Code, 8);
    EXPECT_EQ(r4.rd_Void_Diameter, 11.0 / mm);
    EXPECT_EQ(r4.rd_Corner_Chamfer, 1.0 / mm);
    EXPECT_EQ(r4.i_Strand_Pattern, 2);
    EXPECT_EQ(r4.rd_Strand_fpu, 300000.0);
    // A pile wide enough for its strands to clear the void when the numbers are millimetres.
    const double a4 = (240.0 / mm - grade0_size5.diameter_in) / 2.0 - 2.0 / mm;
    // Strand 2 is the middle of the three on the bottom face; strands 4 and 5 are on the right
    // face at y = ∓a4/3.
    EXPECT_EQ(r4.Record_Bar_Arrays.rd_X[2], 0.0);
    EXPECT_EQ(r4.Record_Bar_Arrays.rd_X[4], a4);
    EXPECT_EQ(r4.Record_Bar_Arrays.rd_Y[4], -a4 / 3.0);
    EXPECT_EQ(r4.Record_Bar_Arrays.rd_Y[5], a4 / 3.0);

    // Deformed bars: the strength follows the size of the last bar.
    const auto& r5 = s.sections.record[5];
    EXPECT_EQ(r5.Section_Type_Code, 9);
    EXPECT_EQ(r5.rd_Section_Diameter, 200.0 / mm);
    Check_Strand(r5, 1, In_Units({0.625, 0.28}, u));
    Check_Strand(r5, 2, In_Units({1.25, 1.25}, u));
    EXPECT_EQ(r5.rd_Strand_fpu, 150000.0);
    // Deformed bars take the bar modulus rather than the strand modulus.
    EXPECT_EQ(r5.rd_Rebar_Modulus, bar_modulus);

    const auto& r6 = s.sections.record[6];
    EXPECT_EQ(r6.Section_Type_Code, 10);
    EXPECT_EQ(r6.rd_Void_Diameter, 12.0 / mm);
    EXPECT_EQ(r6.rd_Strand_fpu, 145000.0);
    const Strand_Check grade3_size1 = In_Units({0.875, 0.601}, u);
    EXPECT_EQ(r6.rd_Strand_Area, grade3_size1.area_in2);
    // Strand 1 lies on the x axis. In USCS it is at (300 - 0.875)/2 - 3 = 146.5625.
    EXPECT_EQ(r6.Record_Bar_Arrays.rd_X[1], (300.0 / mm - grade3_size1.diameter_in) / 2.0 - 3.0 / mm);
    Check_Width_Rows(s, 6, 300.0 / mm, 300.0 / mm);

    // Six sections of 10 give a pile length of 60, which becomes 720 after USCS conversion.
    Check_Stacking(s, {10.0, 10.0, 10.0, 10.0, 10.0, 10.0});
  }
}

// Checks one modulus for both rows of a section, and a separate top and bottom value for inertia
// and area.
void Check_Elastic_Rows(const Engine_State& s, int section, double E, Top_Bottom inertia, Top_Bottom area) {
  const auto& p = s.section_properties;
  const auto top = static_cast<std::size_t>(2 * section - 1), bottom = static_cast<std::size_t>(2 * section);
  EXPECT_EQ(p.rd_Prop_Modulus[top], E) << section;
  EXPECT_EQ(p.rd_Prop_Modulus[bottom], E) << section;
  EXPECT_EQ(p.rd_Prop_Inertia[top], inertia.top) << section;
  EXPECT_EQ(p.rd_Prop_Inertia[bottom], inertia.bottom) << section;
  EXPECT_EQ(p.rd_Prop_Area[top], area.top) << section;
  EXPECT_EQ(p.rd_Prop_Area[bottom], area.bottom) << section;
}

// The bending depth rows use the same 2·section-1 and 2·section indexing as the width rows.
void Check_Bending_Depth_Rows(const Engine_State& s, int section, double top, double bottom) {
  const auto& p = s.section_properties;
  EXPECT_EQ(p.rd_Prop_Bending_Depth[static_cast<std::size_t>(2 * section - 1)], top) << section;
  EXPECT_EQ(p.rd_Prop_Bending_Depth[static_cast<std::size_t>(2 * section)], bottom) << section;
}

TEST(ReadSectionsData, ElasticShapesInEveryUnitSystem) {
  for (const Units_Case& u : kUnitSystems) {
    SCOPED_TRACE(u.line);
    auto state = Read_Keyword_File("sections_elastic.vgo", u);
    auto& s = *state;
    // Inertia divisors are the fourth power of the length divisor, 1e12 in SI.
    const double mm = u.length, mm2 = u.area, mm4 = u.inertia;

    const auto& e1 = s.sections.record[1].elastic;
    EXPECT_EQ(s.sections.record[1].Elastic_Shape_Code, 1);
    EXPECT_EQ(e1.rd_Elastic_Depth.top, 18.0 / mm);
    EXPECT_EQ(e1.rd_Elastic_Depth.bottom, 20.0 / mm);
    EXPECT_EQ(e1.rd_Elastic_Width.bottom, 14.0 / mm);
    Check_Width_Rows(s, 1, 12.0 / mm, 14.0 / mm);
    // The areas match width times depth: 12×18 = 216 at the top and 14×20 = 280 at the bottom.
    Check_Elastic_Rows(s, 1, 3000000.0, {5832.0 / mm4, 9333.0 / mm4}, {216.0 / mm2, 280.0 / mm2});
    // The depth that bends, for the stress at the extreme fibre: a rectangle's depth, and 0 (the
    // width) for a circle and a pipe.
    Check_Bending_Depth_Rows(s, 1, 18.0 / mm, 20.0 / mm);
    Check_Bending_Depth_Rows(s, 2, 0.0, 0.0);
    Check_Bending_Depth_Rows(s, 3, 0.0, 0.0);

    Check_Width_Rows(s, 2, 24.0 / mm, 22.0 / mm);
    Check_Elastic_Rows(s, 2, 3000000.0, {16286.0 / mm4, 11499.0 / mm4}, {452.0 / mm2, 380.0 / mm2});

    const auto& e3 = s.sections.record[3].elastic;
    EXPECT_EQ(e3.rd_Elastic_Depth.top, 0.5 / mm);
    EXPECT_EQ(e3.rd_Elastic_Depth.bottom, 0.375 / mm);
    Check_Width_Rows(s, 3, 24.0 / mm, 20.0 / mm);
    // For the pipe, rd_Elastic_Depth holds the wall thicknesses, 0.5 and 0.375, not a depth.
    Check_Elastic_Rows(s, 3, 29000000.0, {2549.0 / mm4, 1127.0 / mm4}, {36.9 / mm2, 23.1 / mm2});

    // H-piles: one value of each for the whole section; the p-y width is the flange width
    // bent about the strong axis and the section depth about the weak one.
    const auto& e4 = s.sections.record[4].elastic;
    // Sections 4 and 5 share the same H shape and area. Only the axis changes which dimension
    // becomes the width and which the bending depth.
    EXPECT_EQ(e4.rd_Elastic_Width.bottom, 14.6 / mm);
    EXPECT_EQ(e4.rd_Elastic_Depth.bottom, 14.0 / mm);
    EXPECT_EQ(e4.rd_Flange_Thickness, 0.805 / mm);
    EXPECT_EQ(e4.rd_Web_Thickness, 0.805 / mm);
    Check_Width_Rows(s, 4, 14.6 / mm, 14.6 / mm);
    Check_Elastic_Rows(s, 4, 29000000.0, {904.0 / mm4, 904.0 / mm4}, {26.1 / mm2, 26.1 / mm2});
    Check_Width_Rows(s, 5, 14.0 / mm, 14.0 / mm);
    Check_Elastic_Rows(s, 5, 29000000.0, {326.0 / mm4, 326.0 / mm4}, {26.1 / mm2, 26.1 / mm2});
    // The strong axis bends across the section depth, the weak across the flange width.
    Check_Bending_Depth_Rows(s, 4, 14.0 / mm, 14.0 / mm);
    Check_Bending_Depth_Rows(s, 5, 14.6 / mm, 14.6 / mm);

    // Embedded pole: the drilled hole is the p-y width, the pole's own widths stand beside it.
    EXPECT_EQ(s.sections.record[6].rd_Section_Diameter, 30.0 / mm);
    Check_Width_Rows(s, 6, 30.0 / mm, 30.0 / mm);
    EXPECT_EQ(s.section_properties.rd_Prop_Bending_Depth[11], 10.0 / mm);
    EXPECT_EQ(s.section_properties.rd_Prop_Bending_Depth[12], 8.0 / mm);
    Check_Elastic_Rows(s, 6, 1600000.0, {491.0 / mm4, 201.0 / mm4}, {78.5 / mm2, 50.3 / mm2});

    // Plastic moments follow the modulus and are never scaled.
    const auto& e7 = s.sections.record[7].elastic;
    EXPECT_EQ(s.sections.record[7].Section_Type_Code, 12);
    // Plastic moments are compared as typed in every unit system.
    EXPECT_EQ(e7.rd_Plastic_Moment.top, 2500000.0);
    EXPECT_EQ(e7.rd_Plastic_Moment.bottom, 2000000.0);
    Check_Width_Rows(s, 7, 12.0 / mm, 12.0 / mm);
    Check_Elastic_Rows(s, 7, 3000000.0, {5832.0 / mm4, 5832.0 / mm4}, {216.0 / mm2, 216.0 / mm2});
    const auto& e8 = s.sections.record[8].elastic;
    EXPECT_EQ(e8.rd_Plastic_Moment.top, 3100000.0);
    EXPECT_EQ(e8.rd_Plastic_Moment.bottom, 3100000.0);
    Check_Width_Rows(s, 8, 14.0 / mm, 14.0 / mm);

    // Eight sections of 5 give a pile length of 40.
    Check_Stacking(s, {5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0});
  }
}

TEST(ReadSectionsData, UserCurvesAndPlasticShapesInEveryUnitSystem) {
  for (const Units_Case& u : kUnitSystems) {
    SCOPED_TRACE(u.line);
    auto state = Read_Keyword_File("sections_user.vgo", u);
    auto& s = *state;
    const double mm = u.length;

    // Two thrusts of three points: 1 + 2 x (2 + 3 x 2) records after the pile width.
    const auto& r1 = s.sections.record[1];
    EXPECT_EQ(r1.Section_Type_Code, 13);
    EXPECT_EQ(r1.rd_Section_Diameter, 30.0 / mm);
    const auto& user = r1.user_m_ei;
    EXPECT_EQ(user.i_Number_of_User_Thrusts, 2);
    EXPECT_EQ(user.rd_User_Thrust[2], 500000.0);
    EXPECT_EQ(user.i_User_Point_Count[1], 3);
    EXPECT_EQ(user.i_User_Point_Count[2], 3);
    // The user arrays are indexed [point][thrust]: with two thrusts of three points, a first index
    // of 3 can only be a point.
    EXPECT_EQ(user.rd_User_Moment[2][1], 2000000.0);
    EXPECT_EQ(user.rd_User_EI[3][1], 4.0E10);
    EXPECT_EQ(user.rd_User_Moment[1][2], 1500000.0);
    EXPECT_EQ(user.rd_User_EI[3][2], 4.5E10);
    Check_Width_Rows(s, 1, 30.0 / mm, 30.0 / mm);

    const auto& e2 = s.sections.record[2].elastic;
    EXPECT_EQ(e2.rd_Plastic_Moment.top, 1800000.0);
    EXPECT_EQ(e2.rd_Plastic_Moment.bottom, 1700000.0);
    Check_Width_Rows(s, 2, 24.0 / mm, 24.0 / mm);
    const auto& e3 = s.sections.record[3].elastic;
    EXPECT_EQ(e3.rd_Plastic_Moment.bottom, 2700000.0);
    EXPECT_EQ(e3.rd_Elastic_Depth.top, 0.5 / mm);
    const auto& e4 = s.sections.record[4].elastic;
    EXPECT_EQ(e4.rd_Plastic_Moment.top, 8000000.0);
    EXPECT_EQ(e4.rd_Plastic_Moment.bottom, 8000000.0);
    Check_Width_Rows(s, 4, 14.6 / mm, 14.6 / mm);
    const auto& e5 = s.sections.record[5].elastic;
    EXPECT_EQ(e5.rd_Plastic_Moment.top, 900000.0);
    EXPECT_EQ(e5.rd_Plastic_Moment.bottom, 800000.0);
    Check_Width_Rows(s, 5, 30.0 / mm, 30.0 / mm);
    // Row 9 is section 5's top. As with the embedded pole, its bending depth, 10, differs from its
    // width, 30.
    EXPECT_EQ(s.section_properties.rd_Prop_Bending_Depth[9], 10.0 / mm);

    // The user curve section is 10 long and the others 5 each, giving 30.
    Check_Stacking(s, {10.0, 5.0, 5.0, 5.0, 5.0});
  }
}

// The section body of a run in the default units (the reader takes IUNITS as OPTIONS left it).
std::unique_ptr<Engine_State> Read_Sections(std::initializer_list<std::string_view> lines, int iunits = i_USCS) {
  // No OPTIONS block is read here, so IUNITS is set directly before Read_Sections_Data takes the
  // body.
  auto state = State_With_Input(Joined(lines));
  state->options.IUNITS = iunits;
  Read_Sections_Data(*state);
  return state;
}

// Lengths are in feet in USCS; two sections of 10 and 30 stack to 40, and the four depth rows are
// 0, 10, 10, 40.
TEST(ReadSectionsData, TwoSectionsStackIntoFortyFeet) {
  auto state = Read_Sections({"2", "1", "1", "10", "36", "4000", "0.75", "Use default concrete tensile strength",
                              "Use internal stress-strain curve for concrete", "No rebar", "2", "1", "30", "30", "4000",
                              "0.75", "Use default concrete tensile strength",
                              "Use internal stress-strain curve for concrete", "No rebar", "next"});
  auto& s = *state;
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const auto& depth = s.section_properties.rd_Prop_Depth;
  EXPECT_EQ(s.geometry.rd_PileLength, 40.0);
  EXPECT_EQ(depth[1], 0.0);
  EXPECT_EQ(depth[2], 10.0);
  EXPECT_EQ(depth[3], 10.0);
  EXPECT_EQ(depth[4], 40.0);
  EXPECT_EQ(s.section_properties.i_Number_of_Property_Points, 4);
  // The conversion is called directly here, so the tag it runs with is set first.
  s.run.format_tag = "VARNOP6";
  // Conversion multiplies the depth rows and the pile length by 12, giving 120 and 480.
  Convert_USCS_Input(s);
  EXPECT_EQ(depth[2], 120.0);
  EXPECT_EQ(depth[3], 120.0);
  EXPECT_EQ(depth[4], 480.0);
  EXPECT_EQ(s.geometry.rd_PileLength, 480.0);
  // "No rebar" ends the section; the next line was left for the frame.
  std::string next;
  s.files.input.read_line(next);
  EXPECT_EQ(next, "next");
}

// In SI the section dimensions are typed in millimetres but the length in metres. A 900 diameter
// becomes 0.9, a 491 bar area becomes 0.000491, and 12 stays 12.
TEST(ReadSectionsData, SiShaftDiameterInMetresAndLengthAsRead) {
  auto state = Read_Sections({"1", "1", "1", "12", "900", "30000", "20", "Use default concrete tensile strength",
                              "Use internal stress-strain curve for concrete", "Rebar Arrangement Not Same As Section Above",
                              "Rebar in circle", "414000", "200000000", "1", "8", "25", "491", "75", "0"},
                             i_SI);
  const auto& r = state->sections.record[1];
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  EXPECT_EQ(r.rd_Section_Diameter, 0.9);
  EXPECT_EQ(r.rd_Section_Length, 12.0);
  EXPECT_EQ(r.rd_Aggregate_Size, 0.02);
  EXPECT_EQ(r.rd_Circle_Bar_Diameter, 0.025);
  EXPECT_EQ(r.rd_Circle_Bar_Area, 0.000491);
  // The circle holds eight bars, so index 8 is the last bar generated, and it carries the typed
  // area.
  EXPECT_EQ(r.Record_Bar_Arrays.rd_Area[8], 0.000491);
  EXPECT_EQ(r.rd_Rebar_Cover, 0.075);
  EXPECT_EQ(state->geometry.rd_PileLength, 12.0);
}

TEST(ReadSectionsData, SectionErrors) {
  struct Case {
    const char* name;
    std::vector<std::string_view> lines;
    int error;
    std::string report;
  };
  // i_ErrorNumber sits 100 above the number in the stop lines: 195 pairs with INP00095 and 192
  // with INP00092. Out-of-order errors name the line holding the bad value; the others name the
  // last line read.
  const Case cases[] = {
      {"out of order",
       {"2", "1", "4", "10", "24", "0.5", "36000", "29000000", "3", "4"},
       195,
       Joined({"SECTION DATA OUT-OF-ORDER", "", "Expecting section number 2, but section number 3 was found",
               "Line 9 of the input data file holds that value."}) +
           Stop_Lines("INP00095")},
      {"unknown type",
       {"1", "1", "15", "10"},
       195,
       Joined({"", "INPUT ERROR - Unrecognized section type 15 for section 1.", "Line 3 of the input data file was the last line read."}) + Stop_Lines("INP00095")},
      {"negative type other than -3",
       {"1", "1", "-1"},
       195,
       Joined({"", "INPUT ERROR - Unrecognized section type -1 for section 1.", "Line 3 of the input data file was the last line read."}) + Stop_Lines("INP00095")},
      {"micropile",
       {"1", "1", "14", "10"},
       195,
       Joined({"", "INPUT ERROR - Section 1 is a micropile (section type 14).",
               "Micropile sections are not supported by this version.", "Line 3 of the input data file was the last line read."}) +
           Stop_Lines("INP00095")},
      {"unknown elastic shape",
       {"1", "1", "11", "10", "7"},
       195,
       Joined({"", "INPUT ERROR - Unrecognized elastic section shape 7 for section 1. Shapes are 1 to 6.", "Line 5 of the input data file was the last line read."}) +
           Stop_Lines("INP00095")},
      {"eleven sections",
       {"11"},
       192,
       Joined({"**** Input Data Error No. 92 ****", "",
               "Problem:  The number of pile sections in the input, 11, exceeds the limit of 10.",
               "Solution: Reduce the number of pile sections to 10 or fewer."}) +
           Stop_Lines("INP00092")},
      {"101 user thrusts",
       {"1", "1", "13", "10", "30", "101"},
       192,
       Joined({"**** Input Data Error No. 92 ****", "",
               "Problem:  The number of axial thrusts of user curves of section 1 in the input, 101, exceeds the limit of 100.",
               "Solution: Reduce the number of axial thrusts of user curves of section 1 to 100 or fewer."}) +
           Stop_Lines("INP00092")},
      {"151 user points",
       {"1", "1", "13", "10", "30", "1", "0", "151"},
       192,
       Joined({"**** Input Data Error No. 92 ****", "",
               "Problem:  The number of points of the user curve for thrust 1 of section 1 in the input, 151, exceeds "
               "the limit of 150.",
               "Solution: Reduce the number of points of the user curve for thrust 1 of section 1 to 150 or fewer."}) +
           Stop_Lines("INP00092")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case line gets its own trailing newline, the last one included.
    auto state = State_With_Input([&] {
      std::string text;
      for (std::string_view line : c.lines) (text += line) += '\n';
      return text;
    }());
    state->options.IUNITS = i_USCS;
    // Only the sections body is read, starting from the count line, with USCS set as the unit
    // system.
    Read_Sections_Data(*state);
    EXPECT_EQ(state->run.i_ErrorNumber, c.error);
    EXPECT_EQ(state->files.report.text(), c.report);
  }
}

TEST(ReadSectionsData, SectionsBeforeAnErrorStay) {
  // Section 1 is complete before section 2 fails on type 15, so what was read for section 1 is
  // kept.
  auto state = Read_Sections({"2", "1", "4", "10", "24", "0.5", "36000", "29000000", "2", "15"});
  EXPECT_EQ(state->run.i_ErrorNumber, 195);
  // The count of 2 is stored from the first line, even though only section 1 was read.
  EXPECT_EQ(state->sections.i_Number_of_Sections, 2);
  EXPECT_EQ(state->sections.record[1].Section_Type_Code, 4);
  EXPECT_EQ(state->geometry.rd_PileLength, 10.0);
  EXPECT_EQ(state->section_properties.rd_Prop_Width[2], 24.0);
}

TEST(ReadSectionsData, NoSectionsReadsNothingMore) {
  // A count of 0 reads no section, so the following line is left unread for the caller.
  auto state = Read_Sections({"0", "next"});
  EXPECT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_EQ(state->sections.i_Number_of_Sections, 0);
  EXPECT_EQ(state->section_properties.i_Number_of_Property_Points, 0);
  std::string next;
  state->files.input.read_line(next);
  EXPECT_EQ(next, "next");
}

}  // namespace
}  // namespace vgo
