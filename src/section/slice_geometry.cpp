// Slice areas. Each circle (bar, insert, casing) is spread over the slices it crosses by
// differences of cumulative segment areas, so its shares add up to its whole area exactly;
// every steel part and insert is taken out of the concrete slices it lies in.
#include "section/slice_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/array_index.h"
#include "core/internal_checks.h"

namespace vgo {

namespace {

// Single-precision literal widened to double; in Safe_Arccos any argument beyond ±1 that also lies
// beyond this value is clamped to exactly ±1.
constexpr double kNearOne = static_cast<double>(0.99f);
// Compared with a squared distance: two clipped vertices closer than this are merged before the
// area is taken.
constexpr double kSameVertex = static_cast<double>(1.0E-8f);
// Room for the clipped outline, which can gain crossing points beyond the vertices of the outline
// it is cut from.
constexpr int kMaxClippedVertices = 2 * kMaxVertices + 2;

// Shares of a circle of diameter d whose top is at circle_top over the slices from the one
// holding ytop to the one holding ybot: cumulative areas to each lower slice boundary, the whole
// area in the last. Each share is added to target with the given sign. The span and the circle
// differ for a bar: its nominal diameter fixes the span, its equivalent circle (of the bar's own
// area) is centred on the bar's centre; what lies beyond the span goes to its end slices.
struct Circle_Span {
  // First and last slice a spread circle touched, in the 1-based numbering of fn_FindSliceY.
  int first = 0;
  int last = 0;
};

// The shares telescope: with a span of slices 2 to 4, slice 2 gets the segment area down to
// SliceY[2], slice 3 gets the area to SliceY[3] less that, and slice 4 gets whole less the area to
// SliceY[3], so they sum to whole.
Circle_Span Spread_Circle(const Slice_Model& slices, double d, double circle_top, double ytop, double ybot,
                          double whole, Slice_Array& target, double sign) {
  Circle_Span span{fn_FindSliceY(slices, ytop), fn_FindSliceY(slices, ybot)};
  // A circle inside one slice puts its whole area there without any segment computation.
  if (span.first == span.last) {
    target[At(span.first)] += sign * whole;
    return span;
  }
  double below = 0.0;
  for (int s = span.first; s <= span.last; ++s) {
    const double cumulative = s == span.last ? whole : Circle_Segment_Area(d, circle_top - slices.SliceY[At(s)]);
    target[At(s)] += sign * (cumulative - below);
    below = cumulative;
  }
  return span;
}

// Clipped outline in 1-based arrays; append silently drops vertices once kMaxClippedVertices is
// reached.
struct Clip_Work {
  int n = 0;
  std::array<double, kMaxClippedVertices + 1> x{};
  std::array<double, kMaxClippedVertices + 1> y{};
  void append(double xv, double yv) {
    if (n >= kMaxClippedVertices) return;
    ++n;
    x[At(n)] = xv;
    y[At(n)] = yv;
  }
};

// One edge step of clipping against the half-plane y <= y0: an inside start vertex is written only
// for the first vertex of the output, and each later vertex comes from the end of an edge or a
// crossing point.
void Clip_Polygon_Edge(const Polygon_Points& p, const std::array<bool, kMaxVertices + 1>& inside, int a, int b, double y0,
                       Clip_Work& out) {
  const double xa = p.x[At(a)], ya = p.y[At(a)];
  const double xb = p.x[At(b)], yb = p.y[At(b)];
  // A vertical edge crosses at its own x; otherwise the line through a and b is solved for y0.
  const auto crossing_x = [&] { return xa == xb ? xa : xa + (y0 - ya) / ((yb - ya) / (xb - xa)); };
  if (inside[At(a)]) {
    if (out.n == 0) out.append(xa, ya);
    if (inside[At(b)]) {
      out.append(xb, yb);
    } else {
      out.append(crossing_x(), y0);
    }
  } else if (inside[At(b)]) {
    out.append(crossing_x(), y0);
    out.append(xb, yb);
  }
}

// Signed shoelace area over 1-based arrays, positive for a counter-clockwise order; fewer than 3
// or more than 100 vertices give 0.
double Shoelace(int n, const double* x, const double* y) {
  if (n < 3 || n > 100) return 0.0;
  double sum = 0.0;
  for (int k = 1; k <= n; ++k) {
    const int next = k == n ? 1 : k + 1;
    sum += x[k] * y[next] - x[next] * y[k];
  }
  return 0.5 * sum;
}

void Rectangle_Slices(Engine_State& state) {
  auto& work = state.section;
  auto& slices = work.slices;
  const auto& g = work.geometry;
  const int n = slices.i_Number_of_Slices;
  // A rotated rectangle no longer has equal horizontal strips, so its four rotated vertices are
  // clipped slice by slice between boundaries stepped down from the top.
  if (work.mc.rd_Load_Direction_Angle[1] != 0.0) {
    const double top = slices.SliceY[0];
    const double t = g.rd_Slice_Thickness;
    for (int i = 1; i <= n; ++i) {
      slices.rd_Slice_Area_Concrete[At(i)] =
          Polygon_Area_Between(work.polygon.rd_Rotated_Vertex, 4, top - i * t, top - (i - 1) * t);
    }
    return;
  }
  // Unrotated, every slice has the same area, e.g. depth 36 by width 24 over 100 slices gives 8.64
  // each.
  for (int i = 1; i <= n; ++i) slices.rd_Slice_Area_Concrete[At(i)] = g.rd_Depth * g.rd_Width / slices.rd_Number_of_Slices;
}

void Circle_Slices(Engine_State& state) {
  auto& slices = state.section.slices;
  const auto& g = state.section.geometry;
  double below = 0.0;
  for (int i = 1; i <= slices.i_Number_of_Slices; ++i) {
    // The slice depth from the top fixes each cumulative segment, and the difference of successive
    // segments is the slice's area.
    const double cumulative = Circle_Segment_Area(g.rd_Depth, i * g.rd_Slice_Thickness);
    slices.rd_Slice_Area_Concrete[At(i)] = cumulative - below;
    below = cumulative;
  }
}

void Outline_Slices(Engine_State& state) {
  auto& work = state.section;
  auto& slices = work.slices;
  const double top = slices.SliceY[0];
  const double t = work.geometry.rd_Slice_Thickness;
  for (int i = 1; i <= slices.i_Number_of_Slices; ++i) {
    slices.rd_Slice_Area_Concrete[At(i)] = Polygon_Area_Between(work.polygon.rd_Rotated_Vertex,
                                                                work.polygon.i_Number_of_Vertices, top - i * t, top - (i - 1) * t);
  }
}

void Clear(Slice_Array& a) { a.fill(0.0); }

}  // namespace

int fn_FindSliceY(const Slice_Model& slices, double y) {
  const int n = slices.i_Number_of_Slices;
  // A bar that touches the top face by round-off stays in the top slice.
  if (y >= slices.SliceY[0]) return 1;
  for (int i = 1; i <= n; ++i) {
    if (slices.SliceY[At(i - 1)] >= y && y > slices.SliceY[At(i)]) return i;
  }
  return n;
}

// Returns arccos(u) from an arctangent, clamping u in place: u = 0.5 gives atan(1.732) = pi/3, and
// u = -0.5 gives -pi/3 + pi = 2pi/3.
double Safe_Arccos(double& u) {
  if (std::fabs(u) > 1.0) {
    if (u > kNearOne) u = 1.0;
    if (u < -kNearOne) u = -1.0;
  }
  // Near zero the ratio would divide by almost nothing, so the right angle is returned directly.
  if (std::fabs(u) < 1.0E-12) return kSectionPi / 2.0;
  const double r = std::sqrt(std::fabs(1.0 - u * u)) / u;
  return u > 0.0 ? std::atan(r) : std::atan(r) + kSectionPi;
}

// Area of the part of a circle of diameter D within depth h of its top; h = D/2 gives u = 0 and
// theta = pi/2, so D*D/8*pi, half the circle.
double Circle_Segment_Area(double D, double h) {
  if (h <= 0.0) return 0.0;
  if (h >= D) return kSectionPi * D * D / 4.0;
  double u = 1.0 - h / (D / 2.0);
  const double theta = Safe_Arccos(u);
  return D * D * 0.125 * (2.0 * theta - std::sin(2.0 * theta));
}

double Polygon_Area(const Polygon_Points& polygon, int n) { return Shoelace(n, polygon.x.data(), polygon.y.data()); }

// Clips the outline to y <= y0 and takes the area of what remains; the count is checked against
// the vertex arrays first.
double Polygon_Area_Below(const Polygon_Points& polygon, int n, double y0) {
  n = Checked_Count(n, kMaxVertices, "outline vertices");
  if (n < 1) return 0.0;
  std::array<bool, kMaxVertices + 1> inside{};
  for (int k = 1; k <= n; ++k) inside[At(k)] = polygon.y[At(k)] <= y0;
  Clip_Work out;
  for (int k = 1; k < n; ++k) Clip_Polygon_Edge(polygon, inside, k, k + 1, y0, out);
  Clip_Polygon_Edge(polygon, inside, n, 1, y0, out);
  // A closing vertex that repeats the first would add a zero-length edge, so it is dropped.
  if (out.n > 1 && out.x[At(out.n)] == out.x[1] && out.y[At(out.n)] == out.y[1]) --out.n;
  // Near-duplicate vertices are removed by shifting the rest down; j stays put after a removal so
  // the shifted vertex is tested too.
  for (int i = 1; i <= out.n; ++i) {
    int j = i + 1;
    while (j <= out.n) {
      const double dx = out.x[At(j)] - out.x[At(i)];
      const double dy = out.y[At(j)] - out.y[At(i)];
      if (dx * dx + dy * dy < kSameVertex) {
        for (int m = j; m < out.n; ++m) {
          out.x[At(m)] = out.x[At(m + 1)];
          out.y[At(m)] = out.y[At(m + 1)];
        }
        --out.n;
      } else {
        ++j;
      }
    }
  }
  return Shoelace(out.n, out.x.data(), out.y.data());
}

double Polygon_Area_Between(const Polygon_Points& polygon, int n, double ylow, double yhigh) {
  // Both areas carry the same orientation sign, so their difference is the strip between ylow and
  // yhigh.
  return Polygon_Area_Below(polygon, n, yhigh) - Polygon_Area_Below(polygon, n, ylow);
}

void Rotate_Polygon(const Section_Geometry& g, const Polygon_Points& source, Polygon_Points& destination, int n) {
  // Unused entries beyond n are left at zero.
  destination.x.fill(0.0);
  destination.y.fill(0.0);
  const int vertices = Checked_At_Most(n, kMaxVertices, "outline vertices");
  for (int k = 1; k <= vertices; ++k) {
    const double x = source.x[At(k)];
    const double y = source.y[At(k)];
    destination.x[At(k)] = g.R11 * x + g.R12 * y;
    destination.y[At(k)] = g.R21 * x + g.R22 * y;
  }
}

void Polygon_Y_Range(const Polygon_Points& polygon, int n, double& ymin, double& ymax) {
  // Starts from vertex 1, so it expects at least one vertex.
  ymin = polygon.y[1];
  ymax = polygon.y[1];
  const int vertices = Checked_At_Most(n, kMaxVertices, "outline vertices");
  for (int k = 2; k <= vertices; ++k) {
    ymin = std::min(ymin, polygon.y[At(k)]);
    ymax = std::max(ymax, polygon.y[At(k)]);
  }
}

void Calculate_Rebar_Slice_Areas(Engine_State& state) {
  auto& work = state.section;
  auto& slices = work.slices;
  const auto& bars = work.bars;
  Clear(slices.rd_Slice_Area_Rebar);
  // A negative bar count leaves the rebar shares cleared and the concrete untouched.
  if (bars.NumBars < 0) return;
  // The readers refuse more bars than the arrays hold: a larger count is a fault of the engine,
  // never a section to compute with its first 300 bars.
  const int n = Checked_Count(bars.NumBars, kMaxBars, "bar count of the slice model");
  for (int k = 1; k <= n; ++k) {
    const double db = bars.rd_Bar_Diameter[At(k)];
    const double area = bars.rd_Bar_Area[At(k)];
    // Diameter of the circle with the bar's listed area.
    const double deq = std::sqrt(4.0 * area / kSectionPi);
    // The equivalent circle hangs from the bar's centre, not from its nominal top: a bar of
    // less area than its nominal circle would otherwise sit (db - deq)/2 too high and give a
    // symmetric section a moment at zero curvature.
    // The nominal diameter still fixes the slices the bar spans.
    const double y = bars.rd_Rotated_Bar_Y[At(k)];
    Spread_Circle(slices, deq, y + deq / 2.0, y + db / 2.0, y - db / 2.0, area, slices.rd_Slice_Area_Rebar, 1.0);
  }
  for (int i = 1; i <= slices.i_Number_of_Slices; ++i) {
    // Bar area is taken out of the concrete slice by slice, so this has to run after the gross
    // concrete areas are set.
    slices.rd_Slice_Area_Concrete[At(i)] -= slices.rd_Slice_Area_Rebar[At(i)];
  }
}

void Calculate_Casing_Slice_Areas(Engine_State& state) {
  auto& work = state.section;
  auto& slices = work.slices;
  const double D = work.geometry.rd_Depth;
  const double tc = work.materials.rd_Casing_Thickness;
  const int n = slices.i_Number_of_Slices;
  Clear(slices.rd_Slice_Area_Casing);
  double below = 0.0;
  for (int s = 1; s <= n; ++s) {
    // The casing circle is centred on y = 0 with its top at D/2; the last slice takes the whole
    // circle so the shares sum exactly.
    const double cumulative = s == n ? kSectionPi * D * D / 4.0 : Circle_Segment_Area(D, D / 2.0 - slices.SliceY[At(s)]);
    slices.rd_Slice_Area_Casing[At(s)] = cumulative - below;
    below = cumulative;
  }
  // A wall thickness subtracts the inner circle's shares, leaving the steel ring; otherwise the
  // casing shares stay those of the full circle.
  if (tc > 0.0) {
    const double d = D - 2.0 * tc;
    Spread_Circle(slices, d, D / 2.0 - tc, D / 2.0 - tc, -D / 2.0 + tc, kSectionPi * d * d / 4.0,
                  slices.rd_Slice_Area_Casing, -1.0);
  }
  // A steel pipe has no concrete to reduce.
  if (work.Section_Kind == kKindSteelPipe) return;
  for (int i = 1; i <= n; ++i) slices.rd_Slice_Area_Concrete[At(i)] -= slices.rd_Slice_Area_Casing[At(i)];
}

void Calculate_Core_Slice_Areas(Engine_State& state, int p) {
  auto& work = state.section;
  auto& slices = work.slices;
  const auto& inserts = work.inserts;
  Checked_In_Range(p, 1, kMaxInserts, "insert number");
  Clear(slices.rd_Slice_Area_Core);
  Clear(slices.rd_Slice_Area_Inner_Concrete);
  const double d = inserts.rd_Insert_Diameter[At(p)];
  const double centre = inserts.rd_Rotated_Insert_Y[At(p)];
  const double top = centre + d / 2.0;
  const Circle_Span span =
      Spread_Circle(slices, d, top, top, top - d, kSectionPi * d * d / 4.0, slices.rd_Slice_Area_Core, 1.0);
  // Kept so the insert's slice range can be found again after the areas are spread.
  slices.i_Insert_First_Slice = span.first;
  slices.i_Insert_Last_Slice = span.last;
  for (int i = 1; i <= slices.i_Number_of_Slices; ++i) {
    // The whole insert circle, wall and inside, is removed from the concrete before the inner part
    // is split off.
    slices.rd_Slice_Area_Concrete[At(i)] -= slices.rd_Slice_Area_Core[At(i)];
  }
  const double tw = inserts.rd_Insert_Wall_Thickness;
  // Without a wall the insert is solid and its full circle stays in the core shares.
  if (tw <= 0.0) return;
  const double di = d - 2.0 * tw;
  Slice_Array inner{};
  Spread_Circle(slices, di, centre + d / 2.0 - tw, centre + d / 2.0 - tw, centre - d / 2.0 + tw,
                kSectionPi * di * di / 4.0, inner, 1.0);
  // The inner circle counts as concrete only when a core concrete model is set; otherwise it only
  // leaves the core shares.
  const bool concrete_inside = work.materials.i_Core_Concrete_Model_Code != kNoConcrete;
  for (int i = 1; i <= slices.i_Number_of_Slices; ++i) {
    slices.rd_Slice_Area_Core[At(i)] -= inner[At(i)];
    if (concrete_inside) slices.rd_Slice_Area_Inner_Concrete[At(i)] = inner[At(i)];
  }
}

void Calculate_Slice_Areas(Engine_State& state) {
  auto& work = state.section;
  auto& slices = work.slices;
  const int kind = work.Section_Kind;
  Clear(slices.rd_Slice_Area_Concrete);
  // Each case sets the gross concrete first and then subtracts casing, bars and inserts, since
  // every subtraction reads the concrete shares already there.
  switch (kind) {
    case kKindRectangle:
    case kKindRectangleWithVoid:
      Rectangle_Slices(state);
      Calculate_Rebar_Slice_Areas(state);
      if (kind == kKindRectangleWithVoid) Calculate_Core_Slice_Areas(state, 1);
      break;
    case kKindCircle:
    case kKindCircleWithInsert:
      Circle_Slices(state);
      Calculate_Rebar_Slice_Areas(state);
      if (kind == kKindCircleWithInsert) Calculate_Core_Slice_Areas(state, 1);
      break;
    case kKindCased:
    case kKindCasedWithCore:
      Circle_Slices(state);
      Calculate_Casing_Slice_Areas(state);
      Calculate_Rebar_Slice_Areas(state);
      if (kind == kKindCasedWithCore) Calculate_Core_Slice_Areas(state, 1);
      break;
    case kKindSteelPipe:
      Calculate_Casing_Slice_Areas(state);
      // Returns before the totals, leaving them as they were.
      return;
    case kKindOutline:
    case kKindOutlineWithInserts:
      Outline_Slices(state);
      Calculate_Rebar_Slice_Areas(state);
      if (kind == kKindOutlineWithInserts) {
        const int inserts = Checked_At_Most(work.inserts.i_Number_of_Inserts, kMaxInserts, "inserts");
        for (int p = 1; p <= inserts; ++p) Calculate_Core_Slice_Areas(state, p);
      }
      break;
    default:
      // Any other kind leaves the concrete shares cleared and the totals unchanged.
      return;
  }
  slices.rd_Total_Concrete_Area = 0.0;
  slices.rd_Total_Steel_Area = 0.0;
  // The totals count only concrete and bar shares, not casing or core.
  for (int i = 1; i <= slices.i_Number_of_Slices; ++i) {
    slices.rd_Total_Concrete_Area += slices.rd_Slice_Area_Concrete[At(i)];
    slices.rd_Total_Steel_Area += slices.rd_Slice_Area_Rebar[At(i)];
  }
}

void Set_Slice_Centroids(Engine_State& state) {
  auto& work = state.section;
  auto& slices = work.slices;
  if (work.Section_Kind < kKindRectangle || work.Section_Kind > kKindOutlineWithInserts) return;
  const int n = slices.i_Number_of_Slices;
  const double depth = work.geometry.rd_Depth;
  // Centroids are depths from the top at the middle of equal slices: depth 36 over 100 slices
  // gives 0.18, 0.54, 0.90 and so on.
  slices.rd_Slice_Centroid[1] = depth / (2.0 * n);
  for (int i = 2; i <= n; ++i) slices.rd_Slice_Centroid[At(i)] = slices.rd_Slice_Centroid[At(i - 1)] + depth / n;
}

}  // namespace vgo
