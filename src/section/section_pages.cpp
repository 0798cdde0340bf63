// Section pages. The texts are the report's own, blanks included; most value lines put their
// "= " at column 56 and the value in a field whose form depends on its size.
#include "section/section_pages.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/array_index.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"

namespace vgo {

namespace {

// Writes the report pages of one pile section: the run heading, the dimension block for its type,
// strand details, bar tables, concrete properties, and the headers of the bending-stiffness
// tables. Every page reads two things: the current record, reached through a range-checked section
// index, and the working set that Prepare_Section_Working_Set leaves in state.section. Stresses
// are therefore already in ksi in USCS runs, and the unit labels are already filled. Most value
// lines share one shape: the label, "= " at column 56 with the line left open, a value field, and
// then a unit text. Trimmed removes trailing blanks from unit labels before they are joined to
// other text, and returns an empty view for an all-blank label. The two stiffness headers print
// only when called with option 1.
std::string_view Trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The section index is checked to lie within 1 to kMaxSections before the record is read.
const Pile_Section_Record& Current_Record(const Engine_State& state) {
  return state.sections.record[At(Checked_In_Range(state.run.i_Current_Section, 1, kMaxSections, "current section"))];
}

// Bar counts are checked against kMaxBars, so the table loops never read past the arrays.
int Bar_Count(const Section_Bars& bars) { return Checked_Count(bars.NumBars, kMaxBars, "bar count"); }

double Total_Bar_Area(const Section_Bars& bars) {
  double total = 0.0;
  for (int k = 1; k <= Bar_Count(bars); ++k) total += bars.rd_Bar_Area[At(k)];
  return total;
}

// label, "= " at column 56, and the line left open for the value.
void Label_At_56(Text_Channel& report, std::string_view label) {
  report.write(label);
  fmt::put_T(report.open_line(), 56);
  report.write("= ");
}

void Labelled(Text_Channel& report, std::string_view label, double value, std::string_view unit) {
  Label_At_56(report, label);
  Write_Real_Field(report, value, 15);
  Write_Text8_Line(report, unit);
}

// The count goes into a field 15 characters wide and is followed by the unit " bars".
void Count_Line(Text_Channel& report, std::string_view label, int count) {
  Label_At_56(report, label);
  int width = 15;
  Write_Integer_Field(report, count, width);
  Write_Text8_Line(report, " bars");
}

// USCS lengths in inches are printed in feet: 480 in prints as 40 ft. SI lengths are printed as
// entered, in meters. Conventional blocks use a field 15 wide and prestressed blocks one 10 wide.
void Length_Line(const Engine_State& state, Text_Channel& report, int width) {
  const auto& r = Current_Record(state);
  Label_At_56(report, "Length of Section");
  if (state.options.IUNITS == i_USCS) {
    Write_Real_Field(report, r.rd_Section_Length / 12.0, width);
    report.line(" ft");
  } else {
    Write_Real_Field(report, r.rd_Section_Length, width);
    report.line(" m");
  }
}

std::string_view Unit_Length(const Engine_State& state) { return Trimmed(state.units.Unit_Length); }

// The prestressed blocks: F10.3, then the length unit after one blank, or right-aligned in 4.
void Short_Line(const Engine_State& state, Text_Channel& report, std::string_view label, double value,
                bool unit_in_four = false) {
  Label_At_56(report, label);
  Put_F_Or_ES(report.open_line(), value, 10, 3);
  if (unit_in_four) {
    fmt::put_A(report.open_line(), Unit_Length(state), 4);
  } else {
    report.write(" ");
    report.write(Unit_Length(state));
  }
  report.end_line();
}

void Block_Heading(Text_Channel& report, std::string_view title, bool empty_line_first) {
  if (empty_line_first) report.end_line();
  report.line(title);
  // The underline has one dash for each character of the title.
  report.line(std::string(title.size(), '-'));
  report.end_line();
}

void Rectangular_Block(const Engine_State& state, Text_Channel& report) {
  const auto& work = state.section;
  const auto& r = Current_Record(state);
  const auto& l = work.labels;
  const auto& m = work.materials;
  const double fc = m.rd_Concrete_Strength;
  Block_Heading(report, "Dimensions and Properties of Rectangular Concrete Pile:", true);
  Length_Line(state, report, 15);
  Labelled(report, "Depth of Section", r.rd_Rect_Depth, l.length);
  Labelled(report, "Width of Section", r.rd_Rect_Width, l.length);
  Count_Line(report, "Number of Reinforcing Bars", work.bars.NumBars);
  Labelled(report, "Yield Stress of Reinforcing Bars", m.rd_Steel_Yield, l.stress);
  Labelled(report, "Modulus of Elasticity of Reinforcing Bars", m.rd_Steel_Modulus, l.stress);
  Labelled(report, "Compressive Strength of Concrete", fc, l.stress);
  // The rupture value is printed as negative, matching the report's convention that tension is
  // negative. In USCS with fc = 4 ksi: √4000 ≈ 63.25, times 0.0075 gives about −0.474 ksi. The SI
  // branch divides 1000·fc by the same 6894.757 that the driver uses for strand strength, before
  // taking the root.
  const double rupture = state.options.IUNITS == i_USCS
                             ? -static_cast<double>(0.0075f) * std::sqrt(1000.0 * fc)
                             : -51.71067877581686 * std::sqrt(1000.0 * fc / 6894.75732421875);
  Labelled(report, "Modulus of Rupture of Concrete", rupture, l.stress);
  const double gross = work.geometry.rd_Base_Depth * work.geometry.rd_Base_Width;
  const double steel = Total_Bar_Area(work.bars);
  Labelled(report, "Gross Area of Pile", gross, l.area);
  Labelled(report, "Total Area of Reinforcing Steel", steel, l.area);
  // Dividing by 1 percent of the gross area gives a percentage. Example: 4 in² of steel in a 12 ×
  // 12 section gives 4 / 1.44 ≈ 2.78 percent.
  Labelled(report, "Area Ratio of Steel Reinforcement", steel / (gross * static_cast<double>(0.01f)), " percent");
}

void Drilled_Shaft_Block(const Engine_State& state, Text_Channel& report) {
  const auto& work = state.section;
  const auto& r = Current_Record(state);
  const auto& l = work.labels;
  const double D = work.geometry.rd_Base_Depth;
  Block_Heading(report, "Dimensions and Properties of Drilled Shaft:", true);
  Length_Line(state, report, 15);
  Labelled(report, "Shaft Diameter ", D, l.length);
  Labelled(report, "Concrete Cover Thickness", r.rd_Rebar_Cover, l.length);
  Count_Line(report, "Number of Reinforcing Bars", work.bars.NumBars);
  Labelled(report, "Yield Stress of Reinforcing Bars", work.materials.rd_Steel_Yield, l.stress);
  Labelled(report, "Modulus of Elasticity of Reinforcing Bars", work.materials.rd_Steel_Modulus, l.stress);
  // The gross area is π·D²/4. For D = 36 this is about 1017.9, and twelve bars of 1.0 give about
  // 1.18 percent. The ratio line uses an F15.2 field rather than the general real field.
  const double gross = kSectionPi * D * D / 4.0;
  const double steel = Total_Bar_Area(work.bars);
  Labelled(report, "Gross Area of Shaft", gross, l.area);
  Labelled(report, "Total Area of Reinforcing Steel", steel, l.area);
  Label_At_56(report, "Area Ratio of Steel Reinforcement ");
  Put_F_Or_ES(report.open_line(), 100.0 * steel / gross, 15, 2);
  report.line(" percent");
}

void Cased_Shaft_Block(const Engine_State& state, Text_Channel& report) {
  const auto& work = state.section;
  const auto& r = Current_Record(state);
  const auto& l = work.labels;
  const auto& m = work.materials;
  Block_Heading(report, "Dimensions and Properties of Drilled Shaft with Permanent Casing:", true);
  Length_Line(state, report, 15);
  Labelled(report, "Outer Diameter of Casing", work.geometry.rd_Base_Depth, l.length);
  Labelled(report, "Concrete Cover Thickness Inside Casing", r.rd_Rebar_Cover, l.length);
  Labelled(report, "Casing Wall Thickness", m.rd_Casing_Thickness, l.length);
  Labelled(report, "Yield Stress of Casing", m.rd_Casing_Yield_Stress, l.stress);
  Labelled(report, "Elastic Modulus of Casing", m.rd_Casing_Modulus, l.stress);
  Count_Line(report, "Number of Reinforcing Bars", work.bars.NumBars);
  Labelled(report, "Area of Single Reinforcing Bar", work.bars.rd_Single_Bar_Area, l.area);
  Labelled(report, "Yield Stress of Reinforcing Bars", m.rd_Steel_Yield, l.stress);
  Labelled(report, "Elastic Modulus of Reinforcing Bars", m.rd_Steel_Modulus, l.stress);
}

// The annulus area is π/4·(D² − d²), with d = D − 2t. Example: D = 24 and t = 0.5 give d = 23 and
// an area of about 36.9.
double Ring_Area(double D, double t) {
  const double d = D - 2.0 * t;
  return kSectionPi / 4.0 * (D * D - d * d);
}

// π/64·(D⁴ − d⁴), the moment of inertia of a ring about its diameter.
double Ring_Inertia(double D, double t) {
  const double d = D - 2.0 * t;
  return 0.015625 * kSectionPi * (D * D * D * D - d * d * d * d);
}

void Cased_Shaft_With_Core_Block(const Engine_State& state, Text_Channel& report) {
  const auto& work = state.section;
  const auto& r = Current_Record(state);
  const auto& l = work.labels;
  const auto& m = work.materials;
  const double D = r.rd_Section_Diameter;
  const double t = m.rd_Casing_Thickness;
  const double d = r.rd_Core_Diameter;
  const double tc = r.rd_Core_Thickness;
  const double steel = Total_Bar_Area(work.bars);
  const double casing = Ring_Area(D, t);
  const double core = Ring_Area(d, tc);
  // The concrete area is the ring between the casing's outside diameter and the core's outside
  // diameter, less the casing and bar areas. The steel percentage below is taken against this
  // concrete area, not the gross area.
  const double concrete = kSectionPi / 4.0 * (D * D - d * d) - casing - steel;
  const double all_steel = casing + steel + core;
  Block_Heading(report, "Dimensions and Properties of Drilled Shaft with Casing and Core:", true);
  Length_Line(state, report, 15);
  Labelled(report, "Outside Diameter of Casing", D, l.length);
  Labelled(report, "Concrete Cover Thickness Inside Casing", r.rd_Rebar_Cover, l.length);
  Labelled(report, "Casing Wall Thickness", t, l.length);
  Labelled(report, "Moment of Inertia of Steel Casing", Ring_Inertia(D, t), l.inertia);
  Labelled(report, "Outside Diameter of Core", d, l.length);
  Labelled(report, "Core Wall Thickness", tc, l.length);
  Labelled(report, "Moment of Inertia of Steel Core", Ring_Inertia(d, tc), l.inertia);
  Labelled(report, "Yield Stress of Casing and Core", m.rd_Casing_Yield_Stress, l.stress);
  Labelled(report, "Elastic Modulus of Casing and Core", m.rd_Casing_Modulus, l.stress);
  Count_Line(report, "Number of Reinforcing Bars", work.bars.NumBars);
  // The bar area and material lines appear only when the section has bars. The count line always
  // prints.
  if (work.bars.NumBars > 0) {
    Labelled(report, "Area of Single Reinforcing Bar", work.bars.rd_Single_Bar_Area, l.area);
    Labelled(report, "Area of All Reinforcing Bars", steel, l.area);
    Labelled(report, "Yield Stress of Reinforcing Bars", m.rd_Steel_Yield, l.stress);
    Labelled(report, "Elastic Modulus of Reinforcing Bars", m.rd_Steel_Modulus, l.stress);
  }
  Labelled(report, "Area of Concrete", concrete, l.area);
  Labelled(report, "Cross-sectional Area of Steel Casing", casing, l.area);
  Labelled(report, "Cross-sectional Area of Steel Core", core, l.area);
  Labelled(report, "Area of Steel (Casing, Core, and Bars)", all_steel, l.area);
  Labelled(report, "Percentage of Steel", 100.0 * all_steel / concrete, " percent");
  report.end_line();
  // The note follows b_Filled_Core, the same flag that sets the core's concrete model in the
  // driver.
  report.line(Current_Record(state).b_Filled_Core ? "Note that the core is assumed to be filled with concrete"
                                                  : "Note that the core is assumed to be void of concrete");
}

void Steel_Pipe_Block(const Engine_State& state, Text_Channel& report) {
  const auto& work = state.section;
  const auto& r = Current_Record(state);
  const auto& l = work.labels;
  const auto& m = work.materials;
  const double D = r.rd_Section_Diameter;
  const double t = m.rd_Casing_Thickness;
  const double di = D - 2.0 * t;
  const double E = m.rd_Casing_Modulus;
  const double fy = m.rd_Casing_Yield_Stress;
  const double inertia = 0.015625 * kSectionPi * (D * D * D * D - di * di * di * di);
  // Z = (D³ − di³)/6. Example: D = 12 and t = 0.5 give (1728 − 1331)/6 ≈ 66.17. With fy = 36, the
  // plastic moment is about 2382 in the moment unit.
  const double plastic_modulus = D * D * D / 6.0 - di * di * di / 6.0;
  Block_Heading(report, "Dimensions and Properties of Steel Pipe Pile:", false);
  Length_Line(state, report, 15);
  Labelled(report, "Outer Diameter of Pipe", D, l.length);
  Labelled(report, "Pipe Wall Thickness", t, l.length);
  Labelled(report, "Yield Stress of Pipe", fy, l.stress);
  Labelled(report, "Elastic Modulus", E, l.stress);
  Labelled(report, "Cross-sectional Area", kSectionPi / 4.0 * (D * D - di * di), l.area);
  Labelled(report, "Moment of Inertia", inertia, l.inertia);
  // kip-square inches are reported as pound-square inches
  const double stiffness = E * inertia * (work.i_Section_Units == i_USCS ? 1000.0 : 1.0);
  Labelled(report, "Elastic Bending Stiffness", stiffness, l.stiffness);
  Label_At_56(report, "Plastic Modulus, Z");
  Write_Real_Field(report, plastic_modulus, 15);
  // The cube unit is built from the trimmed length label, giving for example "in^3".
  report.write(Trimmed(l.length));
  report.line("^3");
  Label_At_56(report, "Plastic Moment Capacity = Fy Z");
  Write_Real_Field(report, fy * plastic_modulus, 15);
  report.line(Trimmed(l.moment));
}

void Prestressed_Block(const Engine_State& state, Text_Channel& report) {
  const auto& r = Current_Record(state);
  const double W = r.rd_Section_Diameter;
  // rd_Section_Diameter serves as both the diameter of circular piles and the width of square and
  // octagonal piles. An empty line closes most blocks. The hollow square puts its void line after
  // that empty line, and the hollow octagon ends without one.
  switch (r.Section_Type_Code) {
    case kCircularSolidPrestressed:
      Block_Heading(report, "Dimensions and Properties of Circular Prestressed Pile:", false);
      Length_Line(state, report, 10);
      Short_Line(state, report, "Diameter", W);
      report.end_line();
      break;
    case kCircularHollowPrestressed:
      Block_Heading(report, "Dimensions and Properties of Hollow Core Circular Prestressed Pile:", false);
      Length_Line(state, report, 10);
      Short_Line(state, report, "Outside Diameter", W);
      Short_Line(state, report, "Inside Diameter", r.rd_Void_Diameter);
      report.end_line();
      break;
    case kSquareSolidPrestressed:
      Block_Heading(report, "Dimensions of Square Prestressed Pile Section:", false);
      Length_Line(state, report, 10);
      Short_Line(state, report, "Pile Width", W, true);
      Short_Line(state, report, "Corner Chamfer", r.rd_Corner_Chamfer, true);
      report.end_line();
      break;
    case kSquareHollowPrestressed:
      Block_Heading(report, "Dimensions and Properties of Square Prestressed Pile Section with Hollow Core:", false);
      Length_Line(state, report, 10);
      Short_Line(state, report, "Pile Width", W);
      Short_Line(state, report, "Corner Chamfer", r.rd_Corner_Chamfer);
      report.end_line();
      Short_Line(state, report, "Inside Void Diameter", r.rd_Void_Diameter);
      break;
    case kOctagonalSolidPrestressed:
      Block_Heading(report, "Dimensions and Properties of Octagonal Prestressed Pile:", false);
      Length_Line(state, report, 10);
      Short_Line(state, report, "Pile Width", W);
      // the octagon is fixed by its width
      Short_Line(state, report, "Corner Chamfer", 0.0);
      report.end_line();
      break;
    case kOctagonalHollowPrestressed:
      Block_Heading(report, "Dimensions and Properties of Octagonal Prestressed Pile Section with Hollow Core:",
                    false);
      Length_Line(state, report, 10);
      Short_Line(state, report, "Pile Width", W);
      Short_Line(state, report, "Inside Void Diameter", r.rd_Void_Diameter);
      break;
    default:
      break;
  }
}

// The rule under a table heading: one run of 13 dashes per column, then the message column.
std::string Column_Dashes(int columns) {
  std::string d;
  for (int c = 0; c < columns; ++c) d += " -------------";
  d += "  ---";
  return d;
}

void Write_Coordinate(Text_Channel& report, double value) {
  // A coordinate within 9.9999E-6 of zero prints as a fixed 12-character "0.00000". A value such
  // as −3E-7 therefore shows as zero rather than in whatever form Write_Real_Field would choose.
  if (std::fabs(value) <= static_cast<double>(9.9999E-6f)) {
    report.write("     0.00000");
  } else {
    Write_Real_Field(report, value, 12);
  }
}

}  // namespace

void Print_Section_Heading(Engine_State& state) {
  auto& report = state.files.report;
  const auto& options = state.options;
  report.empty_lines(2);
  report.line(std::string(80, '-'));
  report.line("    Computations of Nominal Moment Capacity and Nonlinear Bending Stiffness");
  report.line(std::string(80, '-'));
  report.end_line();
  // Input-defined thrusts take precedence over LRFD in this line. The pile-head text is used only
  // when neither option is set.
  if (options.ComputeInteraction) {
    report.line("Axial thrust force values were determined from input values");
  } else if (options.UseLRFD) {
    report.line("Axial thrust force values were determined from LRFD load combinations");
  } else {
    report.line("Axial thrust force values were determined from pile-head loading conditions");
  }
  report.end_line();
  std::string line = "Number of Sections Analyzed = ";
  fmt::put_I0(line, state.sections.i_Number_of_Sections);
  report.line(line);
  report.empty_lines(2);
  line = "Section No. ";
  fmt::put_I0(line, state.run.i_Current_Section);
  line += ":";
  report.line(line);
  report.end_line();
}

void Print_Dimension_Block(Engine_State& state) {
  auto& report = state.files.report;
  const int type = Current_Record(state).Section_Type_Code;
  // Prestressed types are dispatched before the switch, which covers only the conventional types
  // and the steel pipe.
  if (Is_Prestressed(type)) {
    Prestressed_Block(state, report);
    return;
  }
  switch (type) {
    case kRectangularConcrete:
      Rectangular_Block(state, report);
      break;
    case kDrilledShaft:
      Drilled_Shaft_Block(state, report);
      break;
    case kCasedShaft:
      Cased_Shaft_Block(state, report);
      break;
    case kCasedShaftWithCore:
      Cased_Shaft_With_Core_Block(state, report);
      break;
    case kSteelPipe:
      Steel_Pipe_Block(state, report);
      break;
    default:
      break;
  }
}

void Print_Strand_Details(Engine_State& state) {
  auto& report = state.files.report;
  const auto& work = state.section;
  const auto& r = Current_Record(state);
  const auto& l = work.labels;
  const bool us = state.options.IUNITS == i_USCS;
  report.end_line();
  report.line("Prestressing Strand Details:");
  report.line(std::string(28, '-'));
  report.end_line();
  constexpr std::string_view kStrandType[6] = {"=    PCI 250",          "=    PCI 270",
                                                "=    PCI 300",          "= Smooth 145 ksi bars",
                                                "= Smooth 160 ksi bars", "= Deformed bars (150-160 ksi)"};
  // The strand type line uses the same 0 to 5 grade range as Strand_Curve_Type. Any other grade
  // leaves the line out.
  if (r.i_Strand_Grade >= 0 && r.i_Strand_Grade <= 5) {
    report.write("Strand Type");
    fmt::put_T(report.open_line(), 56);
    report.line(kStrandType[At(r.i_Strand_Grade)]);
  }
  Label_At_56(report, "Yield Stress, fpu");
  Put_F_Or_ES(report.open_line(), work.materials.rd_Steel_Yield, 10, 0);
  report.line(Trimmed(l.stress));
  // Only the PCI 250, PCI 270 and Grade 300 laws print their equations. Bar laws print nothing
  // here.
  switch (work.Reinforcement_Curve_Type) {
    case kCurvePCI250:
      report.line("Stress-Strain Curve for Reinforcement Defined Using PCI 250 Lo-lax Equation");
      report.line("If eps > 0.008, fps = 248 - 0.058/(eps-0.006) < 0.98 fpu (ksi)");
      break;
    case kCurvePCI270:
      report.line("Stress-Strain Curve for Reinforcement Defined Using PCI 270 Lo-lax Equation");
      report.line("If eps > 0.008 fpu = 268 - 0.075/(eps-0.0065) < 0.98 fpu (ksi)");
      break;
    case kCurveGrade300:
      report.line("Stress-Strain Curve for Reinforcement Defined Using Grade 300 Equation");
      report.line("If eps > 0.0088846 fpu = 300.0-(0.0835/(eps-0.0071))) < 300 (ksi)");
      break;
    default:
      break;
  }
  Label_At_56(report, "Number of Reinforcing Strands");
  fmt::put_I(report.open_line(), work.bars.NumBars, 10);
  report.end_line();
  Label_At_56(report, "Cross-sectional Area of Single Strand");
  // The area printed is the record's first bar area. SI runs use 7 decimals because areas in
  // square meters are small, about 0.0000987 for a common strand.
  Put_F_Or_ES(report.open_line(), r.Record_Bar_Arrays.rd_Area[1], 10, us ? 3 : 7);
  report.line(Trimmed(l.area));
  Label_At_56(report, "Concrete Cover Thickness Over Strands");
  Put_F_Or_ES(report.open_line(), r.rd_Strand_Cover, 10, us ? 3 : 5);
  report.line(Trimmed(l.length));

  report.end_line();
  report.line("Prestressing Strand Geometry:");
  report.line(std::string(29, '-'));
  report.end_line();
  report.line("Strand     Diameter       Area            X             Y");
  const std::string_view unit = Unit_Length(state);
  std::string& line = report.open_line();
  line += "  No.";
  // Tab stops at columns 12, 29, 43 and 57 put each unit under its heading column.
  fmt::put_T(line, 12);
  line += unit;
  fmt::put_T(line, 29);
  line += "Sq. ";
  line += unit;
  fmt::put_T(line, 43);
  line += unit;
  fmt::put_T(line, 57);
  line += unit;
  report.end_line();
  report.line("------    ---------    ----------    ----------    ----------");
  const auto& bars = work.bars;
  for (int k = 1; k <= Bar_Count(bars); ++k) {
    std::string& row = report.open_line();
    fmt::put_I(row, k, 4);
    for (const double v : {bars.rd_Bar_Diameter[At(k)], bars.rd_Bar_Area[At(k)], bars.rd_Bar_X[At(k)],
                           bars.rd_Bar_Y[At(k)]}) {
      // Each value uses a field 14 wide, with 3 decimals in USCS and 6 otherwise.
      Put_F_Or_ES(row, v, 14, us ? 3 : 6);
    }
    report.end_line();
  }
}

void Print_Listed_Bar_Table(Engine_State& state) {
  auto& report = state.files.report;
  const auto& r = Current_Record(state);
  const auto& l = state.section.labels;
  report.line("Reinforcing Bar Details:");
  report.end_line();
  report.line("   Bar              Bar           Bar Diam.        Bar Area          Bar X            Bar Y");
  std::string& units = report.open_line();
  units += "  Number           Index";
  fmt::put_X(units, 5);
  // After the index column, each of the four unit labels gets 8 blanks and an A9 field. The order
  // (length, area, length, length) follows the diameter, area, X and Y columns.
  for (const std::string* label : {&l.length, &l.area, &l.length, &l.length}) {
    fmt::put_X(units, 8);
    fmt::put_A(units, *label, 9);
  }
  report.end_line();
  report.line("----------     ------------     ------------     ------------     ------------     ------------");
  const auto& b = r.Record_Bar_Arrays;
  // The rows come from the record's arrays and bar size indices. The count, however, is the
  // working set's NumBars.
  for (int k = 1; k <= Bar_Count(state.section.bars); ++k) {
    std::string& row = report.open_line();
    fmt::put_I(row, k, 5);
    fmt::put_I(row, r.i_Bar_Size_Index[At(k)], 17);
    fmt::put_X(row, 5);
    for (const double v : {b.rd_Diameter[At(k)], b.rd_Area[At(k)], b.rd_X[At(k)], b.rd_Y[At(k)]}) {
      fmt::put_X(row, 5);
      Put_F_Or_ES(row, v, 12, 6);
    }
    report.end_line();
  }
}

void Print_Rebar_Table(Engine_State& state) {
  auto& report = state.files.report;
  const auto& work = state.section;
  const auto& bars = work.bars;
  // Headings print only for USCS and SI. Other unit systems get the rows with no heading above
  // them.
  if (work.i_Section_Units == i_USCS || work.i_Section_Units == i_SI) {
    report.line("Reinforcing Bar Dimensions and Positions Used in Computations:");
    report.end_line();
    report.line("     Bar          Bar Diam.      Bar Area          X              Y     ");
    report.line(work.i_Section_Units == i_USCS
                    ? "    Number         inches         sq. in.        inches         inches  "
                    : "    Number         meters         sq. m.         meters         meters  ");
    report.line("  ----------     ----------     ----------     ----------     ----------");
  }
  for (int k = 1; k <= Bar_Count(bars); ++k) {
    int width = 7;
    Write_Integer_Field(report, k, width);
    Write_Spaces(report, 8);
    Write_Real_Field(report, bars.rd_Bar_Diameter[At(k)], 12);
    Write_Spaces(report, 3);
    Write_Real_Field(report, bars.rd_Bar_Area[At(k)], 12);
    Write_Spaces(report, 3);
    Write_Coordinate(report, bars.rd_Bar_X[At(k)]);
    Write_Spaces(report, 3);
    Write_Coordinate(report, bars.rd_Bar_Y[At(k)]);
    End_Report_Line(report);
  }
  // The table closes with two empty lines, whatever the unit system.
  report.empty_lines(2);
}

void Print_Concrete_Properties(Engine_State& state) {
  auto& report = state.files.report;
  const auto& work = state.section;
  // Steel pipes have no concrete, so nothing is printed for them, not even the heading.
  if (work.Section_Kind == kKindSteelPipe) return;
  const auto& l = work.labels;
  const auto& c = work.concrete;
  report.end_line();
  report.line("Concrete Properties:");
  report.line(std::string(20, '-'));
  report.end_line();
  // The heading always prints, but the values follow only when the concrete uses the concrete law.
  if (work.materials.i_Concrete_Model_Code != kConcreteLaw) return;
  const auto line = [&report](std::string_view label, double value, const std::string* unit) {
    Label_At_56(report, label);
    Write_Real_Field(report, value, 14);
    if (unit != nullptr) {
      Write_Text8_Line(report, *unit);
    } else {
      report.end_line();
    }
  };
  line("Compressive Strength of Concrete", work.materials.rd_Concrete_Strength, &l.stress);
  line("Modulus of Elasticity of Concrete", c.rd_Concrete_Modulus, &l.stress);
  // Sections with bar curves get the plain rupture label. Strand and other curves get the
  // prestressed one.
  line(work.Reinforcement_Curve_Type == kCurveBars ? "Modulus of Rupture of Concrete"
                                                   : "Modulus of Rupture of Prestressed Concrete",
       c.rd_Modulus_Of_Rupture, &l.stress);
  // Strains take no unit, so the lambda ends the line right after the value.
  line("Compression Strain at Peak Stress", c.rd_Strain_At_Peak_Stress, nullptr);
  line("Tensile Strain at Fracture of Concrete", c.rd_Tensile_Fracture_Strain, nullptr);
  line("Maximum Coarse Aggregate Size", work.materials.rd_Max_Aggregate_Size, &l.length);
}

void Print_Bending_Stiffness_Option_Header(Engine_State& state, int option) {
  auto& report = state.files.report;
  if (option != 1) return;
  // A steel pipe only needs the yield message, because it has no concrete to crack.
  if (state.section.Section_Kind == kKindSteelPipe) {
    report.end_line();
    report.line("Definition of Run Messages:");
    report.end_line();
    report.line("   Y = part of pipe section has yielded");
    return;
  }
  report.empty_lines(2);
  report.line("Definitions of Run Messages and Notes:");
  report.line(std::string(38, '-'));
  report.end_line();
  for (std::string_view text : {
           "   C = concrete in section has cracked in tension",
           "   Y = stress in reinforcing steel has reached yield stress",
           "   T = tensile strain in reinforcement exceeds 0.005 when compressive strain ",
           "       in concrete is less than 0.003.",
           "   Z = depth of tensile zone in concrete section is less than 10 percent of section depth",
           "   Bending Stiffness (EI) = Bending Moment / Curvature",
           "   Position of neutral axis is computed from compression side of pile",
           "   Compressive stresses are positive in sign. Tensile stresses are negative in sign.",
       }) {
    report.line(text);
  }
}

void Print_Bending_Stiffness_Table_Header(Engine_State& state, int option) {
  auto& report = state.files.report;
  const auto& work = state.section;
  if (option != 1) return;
  // The thrust index must lie in 1 to kMaxAxialThrusts before the thrust is read for the title
  // line.
  const int k = Checked_In_Range(work.mc.i_Thrust_Index, 1, kMaxAxialThrusts, "thrust index");
  report.empty_lines(2);
  std::string& line = report.open_line();
  line += "Axial Thrust Force = ";
  Put_F_Or_ES(line, work.mc.rd_Section_Thrust[At(k)], 10, 3);
  // Only the first 7 characters of the force label are used, for example " kips  ".
  line += std::string_view(work.labels.force).substr(0, 7);
  report.end_line();
  report.end_line();
  const bool us = work.i_Section_Units == i_USCS;
  // Unit systems other than USCS and SI get the thrust line but no column headings.
  if (!us && work.i_Section_Units != i_SI) return;
  // Kinds 6 and 7 add columns for the casing and the core to the eight of a concrete section.
  int extra = 0;
  std::string_view first;
  switch (work.Section_Kind) {
    case kKindRectangle:
    case kKindRectangleWithVoid:
    case kKindCircle:
    case kKindCircleWithInsert:
    case kKindOutline:
    case kKindOutlineWithInserts:
      first = "Max Steel    Run";
      break;
    case kKindCased:
      first = "Max Steel     Max Casing   Run";
      extra = 1;
      break;
    case kKindCasedWithCore:
      first = "Max Steel     Max Casing    Max Core     Run";
      extra = 2;
      break;
    case kKindSteelPipe:
      report.line("    Bending       Bending       Bending       Depth to     Max Total    Run");
      report.line("   Curvature      Moment       Stiffness       N Axis        Stress     Msg");
      report.line(us ? "    rad/in.       in-kip        kip-in2          in           ksi"
                     : "     rad/m         kN-m          kN-m2           m            kPa");
      report.line(Column_Dashes(5));
      return;
    default:
      // Any other kind prints only the thrust line.
      return;
  }
  std::string line1 = "    Bending       Bending       Bending       Depth to      Max Comp      Max Tens    Max Concrete   ";
  line1 += first;
  report.line(line1);
  std::string line2 = "   Curvature      Moment       Stiffness       N Axis        Strain        Strain        Stress        Stress";
  std::string units = us ? "    rad/in.       in-kip        kip-in2          in          in/in         in/in          ksi           ksi"
                         : "     rad/m         kN-m          kN-m2           m            m/m           m/m           kPa           kPa";
  for (int c = 0; c < extra; ++c) {
    line2 += "        Stress";
    units += us ? "           ksi" : "           kPa";
  }
  line2 += "     Msg";
  report.line(line2);
  report.line(units);
  // The rule has 8 dashed columns, plus one for the casing and one more for the core.
  report.line(Column_Dashes(8 + extra));
}

}  // namespace vgo
