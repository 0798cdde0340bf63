// The "SECTIONS" reader: the record of each section type, the elastic shapes and the user
// moment-stiffness curves, and the property rows that the pile model interpolates by depth.
#include "input/sections_reader.h"

#include <cstddef>
#include <string>

#include "core/concrete_parameters.h"
#include "core/engine_state.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/free_format.h"
#include "input/input_errors.h"
#include "input/input_validation.h"
#include "input/section_materials.h"
#include "input/section_placement.h"
#include "input/section_records.h"

namespace vgo {

namespace {

// Second moment of area and area of a circular ring: pi/64 and pi/4.
constexpr double kPiOver64 = 0.04908738521234052;
constexpr double kPiOver4 = 0.7853981633974483;
// The input code of a drilled shaft whose steel core is left void.
constexpr int kVoidCoreCode = -3;

bool Failed(const Engine_State& state) { return state.run.i_ErrorNumber > 0; }

std::size_t Row(int k) { return static_cast<std::size_t>(k); }

// The dimension records that follow the length of each type, in the order they are read.
bool Read_Dimensions(Engine_State& state, Pile_Section_Record& r) {
  switch (r.Section_Type_Code) {
    case kRectangularConcrete:
      if (!Read_Length(state, r.rd_Rect_Depth) || !Read_Length(state, r.rd_Rect_Width)) return false;
      r.rd_Section_Diameter = r.rd_Rect_Depth;
      return true;
    case kDrilledShaft:
    case kCircularSolidPrestressed:
    case kOctagonalSolidPrestressed:
      return Read_Length(state, r.rd_Section_Diameter);
    case kCasedShaft:
      return Read_Length(state, r.rd_Section_Diameter) && Read_Length(state, r.rd_Shell_Thickness) &&
             Read_Value(state, r.rd_Shell_Yield_Stress) && Read_Value(state, r.rd_Shell_Modulus);
    case kCasedShaftWithCore:
      return Read_Length(state, r.rd_Section_Diameter) && Read_Length(state, r.rd_Shell_Thickness) &&
             Read_Value(state, r.rd_Shell_Yield_Stress) && Read_Value(state, r.rd_Shell_Modulus) &&
             Read_Length(state, r.rd_Core_Diameter) && Read_Length(state, r.rd_Core_Thickness) &&
             Read_Value(state, r.rd_Core_Yield_Stress) && Read_Value(state, r.rd_Core_Modulus);
    case kSteelPipe:
      return Read_Length(state, r.rd_Section_Diameter) && Read_Length(state, r.rd_Shell_Thickness) &&
             Read_Value(state, r.rd_Shell_Yield_Stress) && Read_Value(state, r.rd_Shell_Modulus);
    case kCircularHollowPrestressed:
    case kOctagonalHollowPrestressed:
      return Read_Length(state, r.rd_Section_Diameter) && Read_Length(state, r.rd_Void_Diameter);
    case kSquareSolidPrestressed:
      return Read_Length(state, r.rd_Section_Diameter) && Read_Length(state, r.rd_Corner_Chamfer);
    case kSquareHollowPrestressed:
      return Read_Length(state, r.rd_Section_Diameter) && Read_Length(state, r.rd_Void_Diameter) &&
             Read_Length(state, r.rd_Corner_Chamfer);
    case kUserBendingStiffness:
      return Read_Length(state, r.rd_Section_Diameter);
    default:
      return true;
  }
}

// Concrete first, then the bars or strands, or the shape records of an elastic section.
void Read_Materials(Engine_State& state, int s, const Pile_Section_Record& r) {
  const int type = r.Section_Type_Code;
  if (type <= kCasedShaftWithCore) {
    Read_Concrete_Data(state, s);
    if (!Failed(state)) Read_Rebar_Data(state, s);
  } else if (Is_Prestressed(type)) {
    Read_Concrete_Data(state, s);
    if (!Failed(state)) Read_Strands_Data(state, s);
  } else if (type == kElasticPile) {
    Read_Elastic_Section_Data(state, s);
  } else if (type == kElasticPlasticPile) {
    Read_Elastic_Mcap_Section_Data(state, s);
  }
}

// The section occupies the next stretch of the pile below the sections before it. Its top is
// the bottom of the section above, the same number, so that a node on the boundary meets both
// rows of the boundary alike.
void Stack_Section(Engine_State& state, int s, Pile_Section_Record& r) {
  auto& geometry = state.geometry;
  auto& properties = state.section_properties;
  const double top = geometry.rd_PileLength;
  geometry.rd_PileLength += r.rd_Section_Length;
  properties.rd_Prop_Depth[Row(2 * s)] = geometry.rd_PileLength;
  properties.rd_Prop_Depth[Row(2 * s - 1)] = top;
  r.rd_Section_Top = properties.rd_Prop_Depth[Row(2 * s - 1)];
  r.rd_Section_Bottom = properties.rd_Prop_Depth[Row(2 * s)];
}

// The p-y width of the concrete and user types; a steel pipe also has its ring properties.
void Fill_Property_Rows(Engine_State& state, int s, const Pile_Section_Record& r) {
  auto& properties = state.section_properties;
  const std::size_t top = Row(2 * s - 1);
  const std::size_t bottom = Row(2 * s);
  const int type = r.Section_Type_Code;
  if (type == kElasticPile || type == kElasticPlasticPile) return;  // rows of the shape reader
  const double width = type == kRectangularConcrete ? r.rd_Rect_Width : r.rd_Section_Diameter;
  properties.rd_Prop_Width[top] = width;
  properties.rd_Prop_Width[bottom] = width;
  // A rectangle bends across its depth; a round, square or octagonal section across its width.
  const double bending_depth = type == kRectangularConcrete ? r.rd_Rect_Depth : 0.0;
  properties.rd_Prop_Bending_Depth[top] = bending_depth;
  properties.rd_Prop_Bending_Depth[bottom] = bending_depth;
  if (type != kSteelPipe) return;
  const double D = r.rd_Section_Diameter;
  const double d = D - 2.0 * r.rd_Shell_Thickness;
  const double inertia = kPiOver64 * ((D * D) * (D * D) - (d * d) * (d * d));
  const double area = kPiOver4 * (D * D - d * d);
  for (const std::size_t k : {top, bottom}) {
    properties.rd_Prop_Inertia[k] = inertia;
    properties.rd_Prop_Modulus[k] = r.rd_Shell_Modulus;
    properties.rd_Prop_Area[k] = area;
  }
}

std::string Value_Text(double value) { return Message_ES(value, 14, 6); }

// The value by reference: the message names the line it was read from.
void Stop_Section_Value(Engine_State& state, int s, std::string_view what, const double& value,
                        std::string_view rule) {
  std::string line = Numbered("INPUT ERROR - Section ", s, ": ");
  line += what;
  line += " is";
  line += Value_Text(value);
  line += ", ";
  line += rule;
  line += ".";
  Stop_Section_Input_Error(state, {"", line}, &value);
}

// A modulus or yield stress that must be positive.
bool Positive(Engine_State& state, int s, std::string_view what, const double& value) {
  if (value > 0.0) return true;
  Stop_Section_Value(state, s, what, value, "which must be greater than zero");
  return false;
}

// A wall of thickness t in a tube of outside diameter D.
bool Wall_Fits(Engine_State& state, int s, std::string_view what, const double& t, double D) {
  if (t > 0.0 && 2.0 * t < D) return true;
  std::string rule = "which must be greater than zero and less than half the outside diameter,";
  rule += Value_Text(D);
  Stop_Section_Value(state, s, what, t, rule);
  return false;
}

}  // namespace

bool Section_Values_Usable(Engine_State& state, int s, const Pile_Section_Record& r) {
  const int type = r.Section_Type_Code;
  const bool concrete = type <= kCasedShaftWithCore || Is_Prestressed(type);
  if (type > kOctagonalHollowPrestressed) return true;
  if (concrete) {
    const int units = state.options.IUNITS;
    const double fc = units == i_USCS ? r.rd_fc / 1000.0 : r.rd_fc;
    const bool strands = type >= kCircularSolidPrestressed;
    if (!Concrete_Strength_Usable(fc, units, strands ? kCurvePCI250 : kCurveBars)) {
      Stop_Section_Value(state, s, "the compressive strength of concrete", r.rd_fc,
                         "which gives the concrete no tensile strength below its modulus of rupture");
      return false;
    }
  }
  if (type <= kCasedShaftWithCore && r.i_Number_of_Bars > 0) {
    if (!Positive(state, s, "the modulus of elasticity of the reinforcing bars", r.rd_Rebar_Modulus) ||
        !Positive(state, s, "the yield stress of the reinforcing bars", r.rd_Rebar_Yield_Stress)) {
      return false;
    }
  }
  if (type >= kCircularSolidPrestressed && r.i_Number_of_Strands > 0) {
    if (!Positive(state, s, "the modulus of elasticity of the strands", r.rd_Rebar_Modulus) ||
        !Positive(state, s, "the strength of the strands", r.rd_Strand_fpu)) {
      return false;
    }
  }
  if (type == kCasedShaft || type == kCasedShaftWithCore || type == kSteelPipe) {
    const std::string_view wall = type == kSteelPipe ? "the pipe wall thickness" : "the casing wall thickness";
    if (!Wall_Fits(state, s, wall, r.rd_Shell_Thickness, r.rd_Section_Diameter) ||
        !Positive(state, s, type == kSteelPipe ? "the elastic modulus of the pipe" : "the elastic modulus of the casing",
                  r.rd_Shell_Modulus) ||
        !Positive(state, s, type == kSteelPipe ? "the yield stress of the pipe" : "the yield stress of the casing",
                  r.rd_Shell_Yield_Stress)) {
      return false;
    }
  }
  if (type == kCasedShaftWithCore) {
    if (!Wall_Fits(state, s, "the core wall thickness", r.rd_Core_Thickness, r.rd_Core_Diameter) ||
        !Positive(state, s, "the elastic modulus of the core", r.rd_Core_Modulus) ||
        !Positive(state, s, "the yield stress of the core", r.rd_Core_Yield_Stress)) {
      return false;
    }
  }
  return true;
}

namespace {

// Curves of moment against bending stiffness, one per axial thrust.
bool Read_User_M_EI_Curves(Engine_State& state, int s, User_M_EI_Data& user) {
  int thrusts = user.i_Number_of_User_Thrusts;
  if (!Read_Count_Record(state, thrusts, kMaxUserThrusts, Numbered("axial thrusts of user curves of section ", s))) {
    return false;
  }
  user.i_Number_of_User_Thrusts = thrusts;
  for (int t = 1; t <= thrusts; ++t) {
    int points = user.i_User_Point_Count[Row(t)];
    if (!Read_Value(state, user.rd_User_Thrust[Row(t)])) return false;
    std::string items = Numbered("points of the user curve for thrust ", t, Numbered(" of section ", s));
    if (!Read_Count_Record(state, points, kMaxUserPoints, items)) return false;
    user.i_User_Point_Count[Row(t)] = points;
    for (int p = 1; p <= points; ++p) {
      if (!Read_Value(state, user.rd_User_Moment[Row(p)][Row(t)]) ||
          !Read_Value(state, user.rd_User_EI[Row(p)][Row(t)])) {
        return false;
      }
    }
  }
  return true;
}

bool Read_Section(Engine_State& state, int s) {
  auto& r = state.sections.record[Row(s)];
  int number = 0;
  if (!Read_Value(state, number)) return false;
  if (number != s) {
    std::string found = Numbered("Expecting section number ", s);
    found += Numbered(", but section number ", number, " was found");
    Stop_Section_Input_Error(state, {"SECTION DATA OUT-OF-ORDER", "", found}, &number);
    return false;
  }
  int code = r.Section_Type_Code;
  if (!Read_Value(state, code)) return false;
  if (code == kCasedShaftWithCore) r.b_Filled_Core = true;
  if (code == kVoidCoreCode) {
    r.b_Filled_Core = false;
    code = kCasedShaftWithCore;
  }
  if (code == kMicropile) {
    Stop_Section_Input_Error(state, {"", Numbered("INPUT ERROR - Section ", s, " is a micropile (section type 14)."),
                                     "Micropile sections are not supported by this version."});
    return false;
  }
  if (code < kRectangularConcrete || code > kMicropile) {
    Stop_Section_Input_Error(state, {"", Numbered("INPUT ERROR - Unrecognized section type ", code,
                                                  Numbered(" for section ", s, "."))});
    return false;
  }
  r.Section_Type_Code = code;
  if (!Read_Value(state, r.rd_Section_Length) || !Read_Dimensions(state, r)) return false;
  if (code == kUserBendingStiffness) {
    Stack_Section(state, s, r);
    if (!Read_User_M_EI_Curves(state, s, r.user_m_ei)) return false;
  } else {
    Read_Materials(state, s, r);
    if (Failed(state) || !Section_Values_Usable(state, s, r) || !Section_Placement_Usable(state, s, r)) return false;
    Stack_Section(state, s, r);
  }
  Fill_Property_Rows(state, s, r);
  return true;
}

// The shape records, with the plastic moments right after the modulus for type 12.
void Read_Elastic_Shape(Engine_State& state, int s, bool with_plastic_moment) {
  auto& r = state.sections.record[Row(s)];
  auto& e = r.elastic;
  auto& properties = state.section_properties;
  int shape = r.Elastic_Shape_Code;
  if (!Read_Value(state, shape)) return;
  if (shape < kShapeRectangle || shape > kShapeEmbeddedPole) {
    Stop_Section_Input_Error(state, {"", Numbered("INPUT ERROR - Unrecognized elastic section shape ", shape,
                                                  Numbered(" for section ", s, ". Shapes are 1 to 6."))});
    return;
  }
  r.Elastic_Shape_Code = shape;
  const bool h_pile = shape == kShapeHStrongAxis || shape == kShapeHWeakAxis;
  if (!Read_Value(state, e.rd_Elastic_Modulus)) return;
  if (with_plastic_moment) {
    if (!Read_Value(state, e.rd_Plastic_Moment.top)) return;
    if (h_pile) {
      e.rd_Plastic_Moment.bottom = e.rd_Plastic_Moment.top;
    } else if (!Read_Value(state, e.rd_Plastic_Moment.bottom)) {
      return;
    }
  }
  auto pair = [&state](Top_Bottom& v, bool (*read)(Engine_State&, double&)) {
    return read(state, v.top) && read(state, v.bottom);
  };
  bool read = false;
  switch (shape) {
    case kShapeRectangle:
      read = pair(e.rd_Elastic_Width, Read_Length) && pair(e.rd_Elastic_Depth, Read_Length) &&
             pair(e.rd_Elastic_Area, Read_Area) && pair(e.rd_Elastic_Inertia, Read_Inertia);
      break;
    case kShapeCircle:
      read = pair(e.rd_Elastic_Width, Read_Length) && pair(e.rd_Elastic_Area, Read_Area) &&
             pair(e.rd_Elastic_Inertia, Read_Inertia);
      break;
    case kShapePipe:
      read = pair(e.rd_Elastic_Width, Read_Length) && pair(e.rd_Elastic_Depth, Read_Length) &&
             pair(e.rd_Elastic_Area, Read_Area) && pair(e.rd_Elastic_Inertia, Read_Inertia);
      break;
    case kShapeEmbeddedPole:
      read = pair(e.rd_Elastic_Width, Read_Length) && pair(e.rd_Elastic_Area, Read_Area) &&
             pair(e.rd_Elastic_Inertia, Read_Inertia) && Read_Length(state, r.rd_Section_Diameter);
      break;
    default:  // an H-pile: one value of each for the whole section
      read = Read_Length(state, e.rd_Elastic_Width.top) && Read_Length(state, e.rd_Elastic_Depth.top) &&
             Read_Length(state, e.rd_Flange_Thickness) && Read_Length(state, e.rd_Web_Thickness) &&
             Read_Area(state, e.rd_Elastic_Area.top) && Read_Inertia(state, e.rd_Elastic_Inertia.top);
      e.rd_Elastic_Width.bottom = e.rd_Elastic_Width.top;
      e.rd_Elastic_Depth.bottom = e.rd_Elastic_Depth.top;
      e.rd_Elastic_Area.bottom = e.rd_Elastic_Area.top;
      e.rd_Elastic_Inertia.bottom = e.rd_Elastic_Inertia.top;
      break;
  }
  if (!read) return;
  const std::size_t top = Row(2 * s - 1);
  const std::size_t bottom = Row(2 * s);
  // The width faces the soil; the depth that bends lies across it. A rectangle bends across its
  // depth, an H-pile across its depth on the strong axis and its flange on the weak, a circle
  // and a pipe across their width; the soil acts on an embedded pole's drilled hole, and the
  // pole bends across its own width.
  Top_Bottom width = e.rd_Elastic_Width;
  Top_Bottom bending_depth;
  switch (shape) {
    case kShapeRectangle:
    case kShapeHStrongAxis:
      bending_depth = e.rd_Elastic_Depth;
      break;
    case kShapeHWeakAxis:
      width = e.rd_Elastic_Depth;
      bending_depth = e.rd_Elastic_Width;
      break;
    case kShapeEmbeddedPole:
      width = {r.rd_Section_Diameter, r.rd_Section_Diameter};
      bending_depth = e.rd_Elastic_Width;
      break;
    default:
      break;
  }
  properties.rd_Prop_Width[top] = width.top;
  properties.rd_Prop_Width[bottom] = width.bottom;
  properties.rd_Prop_Bending_Depth[top] = bending_depth.top;
  properties.rd_Prop_Bending_Depth[bottom] = bending_depth.bottom;
  properties.rd_Prop_Inertia[top] = e.rd_Elastic_Inertia.top;
  properties.rd_Prop_Inertia[bottom] = e.rd_Elastic_Inertia.bottom;
  properties.rd_Prop_Modulus[top] = e.rd_Elastic_Modulus;
  properties.rd_Prop_Modulus[bottom] = e.rd_Elastic_Modulus;
  properties.rd_Prop_Area[top] = e.rd_Elastic_Area.top;
  properties.rd_Prop_Area[bottom] = e.rd_Elastic_Area.bottom;
}

}  // namespace

void Read_Elastic_Section_Data(Engine_State& state, int s) { Read_Elastic_Shape(state, s, false); }

void Read_Elastic_Mcap_Section_Data(Engine_State& state, int s) { Read_Elastic_Shape(state, s, true); }

void Read_Sections_Data(Engine_State& state) {
  auto& sections = state.sections;
  auto& properties = state.section_properties;
  auto& geometry = state.geometry;
  int n = sections.i_Number_of_Sections;
  if (!Read_Count_Record(state, n, kMaxSections, "pile sections")) return;
  // Two property rows per section: a negative count would double past the integers.
  if (n < 0) {
    Stop_Count_Out_Of_Range(state, "Sections", "the number of pile sections", n, 0, kMaxSections);
    return;
  }
  sections.i_Number_of_Sections = n;
  geometry.rd_PileLength = 0.0;
  properties.rd_Prop_Depth[1] = 0.0;
  properties.i_Number_of_Property_Points = 2 * n;
  for (int s = 1; s <= n; ++s) {
    if (!Read_Section(state, s)) return;
  }
}

}  // namespace vgo
