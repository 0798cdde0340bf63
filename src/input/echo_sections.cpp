// The input echo's block "Input Structural Properties:": every pile section with the
// dimensions the user entered, in the input's units. Elastic sections list their properties
// by cross-sectional shape; user-defined stiffness sections list their curves.
#include <string>
#include <string_view>

#include "core/engine_state.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/echo_lines.h"
#include "input/input_echo.h"

namespace vgo {

namespace {

using echo::Labelled;
using echo::Trimmed;

// The unit texts of one run: D depth, L length, F force, M moment (its full 5 characters).
struct Section_Units {
  std::string D;
  std::string L;
  std::string F;
  std::string M;
};

// label T56 "= " Fw.d, then the unit part as given.
void Value_Line(Text_Channel& report, std::string_view label, double value, int d, std::string_view unit_part) {
  // The value takes an F15.d layout after the label; unit_part is appended verbatim, so callers
  // give it its own leading blank.
  std::string line = Labelled(label);
  Put_F_Or_ES(line, value, 15, d);
  line += unit_part;
  report.line(line);
}

void Type_Line(Text_Channel& report, std::string_view label, std::string_view text) {
  std::string line(label);
  // Tabbing to column 56 puts the "=" of the type text in the column where Value_Line lines place
  // theirs.
  fmt::put_T(line, 56);
  line += text;
  report.line(line);
}

void Length_Line(Text_Channel& report, const Pile_Section_Record& record, const Section_Units& u) {
  // Section length uses the depth unit, not the cross-section length unit.
  Value_Line(report, "   Section Length", record.rd_Section_Length, 3, " " + u.D);
}

// Section types 0 to 10 and 14: a type line and the dimensions of the cross-section.
void Echo_Concrete_Or_Steel(Text_Channel& report, const Pile_Section_Record& record, const Section_Units& u) {
  // L carries its leading blank so it can be passed straight as a unit part.
  const std::string L = " " + u.L;
  auto diameter = [&](std::string_view label) { Value_Line(report, label, record.rd_Section_Diameter, 3, L); };
  auto void_diameter = [&] { Value_Line(report, "   Void Diameter", record.rd_Void_Diameter, 3, L); };
  auto chamfer = [&] { Value_Line(report, "   Corner Chamfer", record.rd_Corner_Chamfer, 3, L); };
  // A type code not listed here writes nothing, not even the length line, so only the "Section
  // No." heading appears for it.
  switch (record.Section_Type_Code) {
    case kRectangularConcrete:
      Type_Line(report, "   Section Type ", "= Rectangular Concrete Pile");
      Length_Line(report, record, u);
      break;
    case kDrilledShaft:
      Type_Line(report, "   Section Type ", "= Drilled Shaft (Bored Pile)");
      Length_Line(report, record, u);
      diameter("   Section Diameter");
      break;
    case kCasedShaft:
      // These types write their whole type line at once, so their "=" follows the label directly
      // instead of sitting at column 56.
      report.line("   Section Type = Drilled Shaft with Permanent Casing  ");
      Length_Line(report, record, u);
      diameter("   Pile Width");
      break;
    case kCasedShaftWithCore:
      // The filled-core flag only changes the wording of the type line; the dimensions shown are
      // the same.
      report.line(record.b_Filled_Core ? "   Section Type = Drilled Shaft with Casing and Concrete-filled Core   "
                                       : "   Section Type = Drilled Shaft with Casing and Void Core   ");
      Length_Line(report, record, u);
      diameter("   Section Diameter");
      break;
    case kSteelPipe:
      report.line("   Section Type = Steel Pipe Pile            ");
      Length_Line(report, record, u);
      diameter("   Pile Diameter");
      break;
    case kCircularSolidPrestressed:
      report.line("   Section Type = Circular Solid Prestressed Pile    ");
      Length_Line(report, record, u);
      diameter("   Pile Width");
      break;
    case kCircularHollowPrestressed:
      report.line("   Section Type = Circular Hollow Prestressed Pile    ");
      Length_Line(report, record, u);
      // The hollow circular pile lists the void diameter before the width, while the hollow square
      // and octagonal piles list it after.
      void_diameter();
      diameter("   Pile Width");
      break;
    case kSquareSolidPrestressed:
      report.line("   Section Type = Square Solid Prestressed Pile     ");
      Length_Line(report, record, u);
      diameter("   Pile Width");
      chamfer();
      // Only the square piles end with an extra empty line after their chamfer.
      report.empty_lines(1);
      break;
    case kSquareHollowPrestressed:
      report.line("   Section Type = Square Hollow Prestressed Pile     ");
      Length_Line(report, record, u);
      diameter("   Pile Width");
      void_diameter();
      chamfer();
      report.empty_lines(1);
      break;
    case kOctagonalSolidPrestressed:
      report.line("   Section Type = Octagonal Solid Prestressed Pile    ");
      Length_Line(report, record, u);
      diameter("   Pile Width");
      break;
    case kOctagonalHollowPrestressed:
      report.line("   Section Type = Octagonal Hollow Prestressed Pile   ");
      Length_Line(report, record, u);
      diameter("   Pile Width");
      void_diameter();
      break;
    case kMicropile:
      Type_Line(report, "   Section Type", "= Micropile");
      Length_Line(report, record, u);
      diameter("   Pile Width");
      break;
    default:
      break;
  }
}

// The area unit part of an elastic section, as each shape and type has always printed it.
std::string Area_Unit(int type, int shape, const std::string& L) {
  if (type == kElasticPile) {
    // The unit text differs only in capitalisation and spacing by type and shape: a kElasticPile
    // rectangle with L = "in" gives " Sq.  in", a circle " sq. in".
    if (shape == kShapeRectangle) return " Sq.  " + L;
    if (shape == kShapeCircle || shape == kShapePipe) return " sq. " + L;
    return " sq. " + L;
  }
  if (shape == kShapeCircle) return " Sq. " + L;
  return " sq. " + L;
}

// Section types 11 and 12: the shape line and the shape's properties.
void Echo_Elastic(Text_Channel& report, const Pile_Section_Record& record, const Section_Units& u) {
  const int type = record.Section_Type_Code;
  const int shape = record.Elastic_Shape_Code;
  const Elastic_Shape_Data& e = record.elastic;
  Type_Line(report, "   Section Type",
            type == kElasticPile ? "=    Elastic Pile" : "= Elastic with Specified Moment Capacity ");
  // The table is indexed directly by the shape code, with entry 0 left empty.
  constexpr std::string_view kShapeText[] = {"",
                                             "=     Rectangular",
                                             "=        Circular",
                                             "=   Circular Pipe",
                                             "=   Strong H-Pile",
                                             "=     Weak H-Pile",
                                             "= Embedded Circular Pole"};
  // A shape code outside the table leaves only the type line: no length, properties or modulus are
  // written.
  if (shape < kShapeRectangle || shape > kShapeEmbeddedPole) return;
  Type_Line(report, "   Cross-sectional Shape", kShapeText[shape]);

  const std::string L = " " + u.L;
  const std::string area = Area_Unit(type, shape, u.L);
  const bool strong_h = shape == kShapeHStrongAxis;
  // fine_h only affects flange width, flange thickness and web thickness; section depth always
  // gets 4 decimals.
  const bool fine_h = type == kElasticPile && strong_h;  // the type 11 strong H-pile shows 4 decimals
  // The inertia unit is "**4" for a type-11 pipe and for any strong-axis H-pile, "^4" otherwise;
  // with L = "in" a pipe gets " in**4".
  const std::string inertia =
      L + ((type == kElasticPile && shape == kShapePipe) || strong_h ? std::string("**4") : std::string("^4"));
  auto widths = [&] {
    Value_Line(report, "   Top Width", e.rd_Elastic_Width.top, 3, L);
    Value_Line(report, "   Bottom Width", e.rd_Elastic_Width.bottom, 3, L);
  };
  auto areas = [&] {
    Value_Line(report, "   Top Area", e.rd_Elastic_Area.top, 6, area);
    Value_Line(report, "   Bottom Area", e.rd_Elastic_Area.bottom, 6, area);
  };
  auto inertias = [&] {
    Value_Line(report, "   Moment of Inertia at Top", e.rd_Elastic_Inertia.top, 3, inertia);
    Value_Line(report, "   Moment of Inertia at Bottom", e.rd_Elastic_Inertia.bottom, 3, inertia);
  };
  // An H-pile shows one set of values, taken from the top entries; the flange width is read from
  // the width field and the section depth from the depth field.
  auto h_pile = [&](std::string_view area_label) {
    Value_Line(report, "   Flange Width", e.rd_Elastic_Width.top, fine_h ? 4 : 3, L);
    Value_Line(report, "   Section Depth", e.rd_Elastic_Depth.top, 4, L);
    Value_Line(report, "   Flange Thickness", e.rd_Flange_Thickness, fine_h ? 4 : 3, L);
    Value_Line(report, "   Web Thickness", e.rd_Web_Thickness, fine_h ? 4 : 3, L);
    Value_Line(report, area_label, e.rd_Elastic_Area.top, 6, area);
    Value_Line(report, "   Moment of Inertia at Top", e.rd_Elastic_Inertia.top, 3, inertia);
  };

  Length_Line(report, record, u);
  switch (shape) {
    case kShapeRectangle:
      widths();
      Value_Line(report, "   Top Section Depth", e.rd_Elastic_Depth.top, 3, L);
      Value_Line(report, "   Bottom Section Depth", e.rd_Elastic_Depth.bottom, 3, L);
      areas();
      inertias();
      break;
    case kShapeCircle:
      widths();
      areas();
      inertias();
      break;
    case kShapePipe:
      widths();
      // For a pipe the depth fields hold the wall thickness, so they are printed under that label.
      Value_Line(report, "   Wall Thickness at Top", e.rd_Elastic_Depth.top, 3, L);
      Value_Line(report, "   Wall Thickness at Bottom", e.rd_Elastic_Depth.bottom, 3, L);
      areas();
      inertias();
      break;
    case kShapeHStrongAxis:
      // The strong-axis area label depends on the type: "Section Area" for kElasticPile, "Area"
      // for the moment-capacity type.
      h_pile(type == kElasticPile ? "   Section Area" : "   Area");
      break;
    case kShapeHWeakAxis:
      h_pile("   Area");
      break;
    default:  // the embedded pole
      widths();
      areas();
      inertias();
      // The embedded pole also shows the drilled hole diameter, read from the section's general
      // diameter field, not from the elastic data.
      Value_Line(report, "   Drilled Hole Diameter", record.rd_Section_Diameter, 3, L);
      break;
  }
  // Every shape in the table ends with the modulus, in force per length squared, e.g. " lbs/in^2".
  Value_Line(report, "   Elastic Modulus", e.rd_Elastic_Modulus, 3, " " + u.F + "/" + u.L + "^2");
  // Only the section type with a specified moment capacity adds the top and bottom plastic
  // moments, in the untrimmed moment unit.
  if (type == kElasticPlasticPile) {
    Value_Line(report, "   Top Plastic Moment Capacity", e.rd_Plastic_Moment.top, 3, " " + u.M);
    Value_Line(report, "   Bot Plastic Moment Capacity", e.rd_Plastic_Moment.bottom, 3, " " + u.M);
  }
}

// Section type 13: the moment-stiffness curves given for each axial thrust.
void Echo_User_Stiffness(Text_Channel& report, const Pile_Section_Record& record, const Section_Units& u) {
  const User_M_EI_Data& user = record.user_m_ei;
  Type_Line(report, "   Section Type", "= Pile with User-defined Nonlinear EI   ");
  Length_Line(report, record, u);
  std::string line = Labelled("   Pile Width");
  Put_F_Or_ES(line, record.rd_Section_Diameter, 15, 3);
  // The trimmed length unit goes into an A4 field; with the right-aligned A layout a two-letter
  // unit gets two leading blanks, parting it from the value.
  fmt::put_A(line, u.L, 4);
  report.line(line);
  line = Labelled("   Number of Axial Thrusts");
  fmt::put_I(line, user.i_Number_of_User_Thrusts, 15);
  Write_Lines(report, {line, ""});
  // One block is written per axial thrust, each with its own point count and M-EI table.
  const int thrusts = echo::Rows_Within(user.i_Number_of_User_Thrusts, kMaxUserThrusts);
  for (int j = 1; j <= thrusts; ++j) {
    const auto t = static_cast<std::size_t>(j);
    Value_Line(report, "   Axial Thrust", user.rd_User_Thrust[t], 3, " " + u.F);
    report.empty_lines(1);
    line = Labelled("   Number of M-EI Points");
    fmt::put_I(line, user.i_User_Point_Count[t], 15);
    Write_Lines(report, {line, "", "   Point            Moment                  EI"});
    // The second heading row names the moment unit (force-length) under Moment and, from column
    // 41, the EI unit (force-length squared) under EI.
    line = "    No.           " + u.F + "-" + u.L;
    fmt::put_T(line, 41);
    line += u.F + "-" + u.L + "^2";
    report.line(line);
    line = "   -----          ----------";
    fmt::put_T(line, 41);
    line += "----------";
    report.line(line);
    // Each row is an I7 point number and two 20-wide fields for moment and EI; the arrays are
    // indexed [point][thrust].
    const int points = echo::Rows_Within(user.i_User_Point_Count[t], kMaxUserPoints);
    for (int m = 1; m <= points; ++m) {
      const auto p = static_cast<std::size_t>(m);
      line.clear();
      fmt::put_I(line, m, 7);
      Put_F_Or_ES(line, user.rd_User_Moment[p][t], 20, 3);
      Put_F_Or_ES(line, user.rd_User_EI[p][t], 20, 3);
      report.line(line);
    }
  }
  // Three empty lines close a user-stiffness section, in addition to the three written after the
  // whole block.
  report.empty_lines(3);
}

}  // namespace

void Echo_Section_Properties(Engine_State& state) {
  auto& report = state.files.report;
  const auto& units = state.units;
  // Depth, length and force units are trimmed; the moment unit keeps its stored width.
  const Section_Units u{Trimmed(units.Unit_Depth), Trimmed(units.Unit_Length), Trimmed(units.Unit_Force),
                        units.Unit_Moment};
  Write_Lines(report, {"", "", "Input Structural Properties:", "----------------------------"});
  const int n = echo::Rows_Within(state.sections.i_Number_of_Sections, kMaxSections);
  for (int s = 1; s <= n; ++s) {
    const Pile_Section_Record& record = state.sections.record[static_cast<std::size_t>(s)];
    Write_Lines(report, {"", "Section No. " + fmt::I0(s) + ":", ""});
    const int type = record.Section_Type_Code;
    // Types 11 and 12 go to the elastic echo, type 13 to the user curves, and every other code to
    // the concrete-or-steel echo.
    if (type == kElasticPile || type == kElasticPlasticPile) {
      Echo_Elastic(report, record, u);
    } else if (type == kUserBendingStiffness) {
      Echo_User_Stiffness(report, record, u);
    } else {
      Echo_Concrete_Or_Steel(report, record, u);
    }
  }
  report.empty_lines(3);
}

}  // namespace vgo
