// The placement checks of the section records. A bar outside its concrete would take concrete
// area it does not displace (edge slices with negative concrete), so these checks refuse it
// before any section is computed.
#include "input/section_placement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/engine_state.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "core/internal_checks.h"
#include "input/section_records.h"

namespace vgo {

namespace {

constexpr double kSqrtTwo = 1.4142135623730951;
// Bars placed exactly against a face (zero cover) reach it to round-off.
constexpr double kTouching = 1.0E-9;

std::string Value(double v) { return Message_ES(v, 12, 4); }

// The concrete of a section as the bar checks see it: an outer shape and an inner circle that
// bars may not enter (void, core; diameter 0 for none).
struct Concrete_Shape {
  enum Kind { Rectangle, Circle, Chamfered_Square } kind = Circle;
  double width = 0.0;   // rectangle width, circle diameter, square side
  double depth = 0.0;   // rectangle depth
  double chamfer = 0.0;
  double inner = 0.0;   // diameter of the void or core at the centre
  std::string description;
  std::string inner_description;
};

// How far the nominal circle of radius a centred at (x, y) reaches past the outer shape
// (positive: outside), and past the inner circle's edge into it.
double Beyond_Outer(const Concrete_Shape& c, double x, double y, double a) {
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  switch (c.kind) {
    case Concrete_Shape::Rectangle:
      return std::max(ax + a - c.width / 2.0, ay + a - c.depth / 2.0);
    case Concrete_Shape::Circle:
      return std::hypot(x, y) + a - c.width / 2.0;
    case Concrete_Shape::Chamfered_Square: {
      const double faces = std::max(ax, ay) + a - c.width / 2.0;
      // The chamfer's edge is the line |x| + |y| = W - c.
      const double chamfer = (ax + ay - (c.width - c.chamfer)) / kSqrtTwo + a;
      return c.chamfer > 0.0 ? std::max(faces, chamfer) : faces;
    }
  }
  return 0.0;
}

// The largest circle about the centre that the outer shape holds.
double Inscribed_Diameter(const Concrete_Shape& c) {
  switch (c.kind) {
    case Concrete_Shape::Rectangle:
      return std::min(c.width, c.depth);
    case Concrete_Shape::Circle:
      return c.width;
    case Concrete_Shape::Chamfered_Square:
      return c.chamfer > 0.0 ? std::min(c.width, kSqrtTwo * (c.width - c.chamfer)) : c.width;
  }
  return 0.0;
}

bool Shape_Of(const Pile_Section_Record& r, Concrete_Shape& c) {
  const int type = r.Section_Type_Code;
  const double D = r.rd_Section_Diameter;
  switch (type) {
    case kRectangularConcrete:
      c.kind = Concrete_Shape::Rectangle;
      c.width = r.rd_Rect_Width;
      c.depth = r.rd_Rect_Depth;
      c.description = "the rectangle of width " + Value(c.width) + " and depth " + Value(c.depth);
      return true;
    case kDrilledShaft:
      c.width = D;
      c.description = "the circle of diameter " + Value(D);
      return true;
    case kCasedShaft:
    case kCasedShaftWithCore:
      c.width = D - 2.0 * r.rd_Shell_Thickness;
      c.description = "the concrete inside the casing, of diameter " + Value(c.width);
      if (type == kCasedShaftWithCore) {
        c.inner = r.rd_Core_Diameter;
        c.inner_description = "the core of outside diameter " + Value(c.inner);
      }
      return true;
    case kCircularSolidPrestressed:
    case kCircularHollowPrestressed:
      c.width = D;
      c.description = "the circle of diameter " + Value(D);
      break;
    case kSquareSolidPrestressed:
    case kSquareHollowPrestressed:
      c.kind = Concrete_Shape::Chamfered_Square;
      c.width = D;
      c.chamfer = r.rd_Corner_Chamfer;
      c.description = "the square of width " + Value(D) + (c.chamfer > 0.0 ? " and chamfer " + Value(c.chamfer) : "");
      break;
    case kOctagonalSolidPrestressed:
    case kOctagonalHollowPrestressed:
      c.kind = Concrete_Shape::Chamfered_Square;
      c.width = D;
      // The corner cut of the regular octagon, as the section computation forms its outline.
      c.chamfer = static_cast<double>(0.2929f) * D;
      c.description = "the octagon of width " + Value(D);
      break;
    default:
      return false;
  }
  if (Is_Hollow_Prestressed(type)) {
    c.inner = r.rd_Void_Diameter;
    c.inner_description = "the void of diameter " + Value(c.inner);
  }
  return true;
}

bool Inner_Fits(Engine_State& state, int s, const Pile_Section_Record& r, const Concrete_Shape& c) {
  if (!(c.inner > 0.0)) return true;
  const double room = Inscribed_Diameter(c);
  if (c.inner < room) return true;
  const bool core = r.Section_Type_Code == kCasedShaftWithCore;
  Stop_Section_Input_Error(
      state, {"", Numbered("INPUT ERROR - Section ", s, core ? ": the core is larger than its casing." : ": the void is larger than its pile."),
              "The " + std::string(core ? "outside diameter of the core is " : "diameter of the void is ") + Value(c.inner) +
                  ", which must be less than " + Value(room) + (core ? ", the inside diameter of the casing." : ", the largest circle the pile holds.")});
  return false;
}

}  // namespace

bool Section_Placement_Usable(Engine_State& state, int s, const Pile_Section_Record& r, Strand_Placement placement) {
  Concrete_Shape c;
  if (!Shape_Of(r, c)) return true;
  if (!Inner_Fits(state, s, r, c)) return false;
  const bool strands = r.Section_Type_Code >= kCircularSolidPrestressed;
  const int n = strands ? Checked_Count(r.i_Number_of_Strands, kMaxStrands, "strand count")
                        : Checked_Count(r.i_Number_of_Bars, kMaxBars, "bar count");
  const auto& b = r.Record_Bar_Arrays;
  const double size = std::max(c.width, c.depth);
  for (int k = 1; k <= n; ++k) {
    const std::size_t kk = static_cast<std::size_t>(k);
    const double x = b.rd_X[kk];
    const double y = b.rd_Y[kk];
    // The nominal circle; a bar given by its area alone takes the circle of that area.
    const double d = b.rd_Diameter[kk] > 0.0 ? b.rd_Diameter[kk] : std::sqrt(4.0 * std::max(b.rd_Area[kk], 0.0) / kSectionPi);
    const double a = d / 2.0;
    const bool outside = !(Beyond_Outer(c, x, y, a) <= kTouching * size);
    const bool inside = c.inner > 0.0 && !(std::hypot(x, y) - a >= c.inner / 2.0 - kTouching * size);
    if (!outside && !inside) continue;
    const std::string_view what = strands ? "Strand " : "Bar ";
    std::string line = "INPUT ERROR - ";
    line += what;
    line += Numbered("", k, Numbered(" of section ", s, outside ? " lies partly outside the concrete." : " lies partly inside the "));
    if (!outside) line += r.Section_Type_Code == kCasedShaftWithCore ? "core." : "void.";
    std::string where = "Its circle of diameter " + Value(d) + " centred at x =" + Value(x) + ", y =" + Value(y);
    std::string rule = outside ? "must lie within " + c.description : "must lie outside " + c.inner_description;
    if (outside && !strands && r.rd_Rebar_Cover < 0.0 && r.b_Rebar_In_Circle) {
      rule += " (the cover of the bars, " + Value(r.rd_Rebar_Cover) + ", is negative)";
    }
    // A format without strand positions leaves the user no strand to move.
    if (strands && placement == Strand_Placement::By_Format) {
      where += " (this input format places the strands itself)";
      rule += ": give the section in the keyword format (VARNOP6), which lets you place the strands";
    }
    Stop_Section_Input_Error(state, {"", line, where, rule + "."});
    return false;
  }
  return true;
}

}  // namespace vgo
