// The slice model against closed forms: slice areas of every outline adding up to the gross
// areas, bar and insert shares, the second moment of a thin pipe, the slice lookup, and the
// station set-up that cuts the section.
#include "section/slice_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/internal_checks.h"
#include "section/section_driver.h"
#include "section/section_test_support.h"
#include "section/station_setup.h"
#include "support/test_state.h"

namespace vgo {
namespace {

constexpr double kPi = 3.141592653589793;

std::size_t At(int k) { return static_cast<std::size_t>(k); }

Pile_Section_Record& Section_1(Engine_State& s, int type) {
  auto& r = testing::Only_Section(s, type, i_USCS);
  r.rd_Rebar_Yield_Stress = 60000.0;
  r.rd_Rebar_Modulus = 29000000.0;
  return r;
}

void Set_Up(Engine_State& s) {
  Prepare_Section_Working_Set(s);
  const auto& m = s.section.materials;
  Initialize_EI_Vars(s, 0.0, 0.0, false, m.i_Concrete_Model_Code, m.i_Core_Concrete_Model_Code);
}

double Sum(const Slice_Array& a) {
  double total = 0.0;
  for (int i = 1; i <= kNumberOfSlices; ++i) total += a[At(i)];
  return total;
}

void Expect_Relative(double value, double expected, double tolerance) {
  EXPECT_NEAR(value, expected, tolerance * std::fabs(expected)) << value << " against " << expected;
}

// These prestressed sections hold no strands: they stop at their prestrains with runtime
// error 15, after their slices are cut.
void Set_Up_Prestressed(Engine_State& s) {
  Set_Up(s);
  EXPECT_EQ(s.run.i_ErrorNumber, 215);
  s.run.i_ErrorNumber = 0;
}

TEST(SliceModel, ConcreteSlicesAddUpToTheGrossAreaOfEveryOutline) {
  struct Case {
    const char* name;
    int type;
    double W, chamfer, void_diameter;
    double gross;
  };
  const double W = 24.0;
  const double cut = static_cast<double>(0.2929f) * 20.0;
  const Case cases[] = {
      {"circle", kCircularSolidPrestressed, W, 0.0, 0.0, kPi * W * W / 4.0},
      {"circle with void", kCircularHollowPrestressed, W, 0.0, 10.0, kPi * (W * W - 100.0) / 4.0},
      {"square", kSquareSolidPrestressed, W, 0.0, 0.0, W * W},
      {"square with void", kSquareHollowPrestressed, W, 0.0, 11.0, W * W - kPi * 121.0 / 4.0},
      {"chamfered square", kSquareSolidPrestressed, W, 1.5, 0.0, W * W - 2.0 * 1.5 * 1.5},
      {"chamfered square with void", kSquareHollowPrestressed, W, 1.0, 11.0, W * W - 2.0 - kPi * 121.0 / 4.0},
      {"octagon", kOctagonalSolidPrestressed, 20.0, 0.0, 0.0, 400.0 - 2.0 * cut * cut},
      {"octagon with void", kOctagonalHollowPrestressed, 20.0, 0.0, 8.0, 400.0 - 2.0 * cut * cut - kPi * 16.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = testing::Make_State();
    auto& s = *state;
    auto& r = Section_1(s, c.type);
    r.rd_Section_Diameter = c.W;
    r.rd_Corner_Chamfer = c.chamfer;
    r.rd_Void_Diameter = c.void_diameter;
    r.i_Strand_Grade = 1;
    Set_Up_Prestressed(s);
    const auto& slices = s.section.slices;
    Expect_Relative(Sum(slices.rd_Slice_Area_Concrete), c.gross, 1e-9);
    Expect_Relative(slices.rd_Total_Concrete_Area, c.gross, 1e-9);
    if (c.void_diameter > 0.0) {
      // a void insert carries its own area in the core array and no inner concrete
      Expect_Relative(Sum(slices.rd_Slice_Area_Core), kPi * c.void_diameter * c.void_diameter / 4.0, 1e-12);
      EXPECT_EQ(Sum(slices.rd_Slice_Area_Inner_Concrete), 0.0);
    }
    for (int i = 1; i <= 50; ++i) {
      EXPECT_NEAR(slices.rd_Slice_Area_Concrete[At(i)], slices.rd_Slice_Area_Concrete[At(101 - i)], 1e-9) << i;
    }
  }
}

TEST(SliceModel, RectangleSlicesAndTheirCentroids) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& r = Section_1(s, kRectangularConcrete);
  r.rd_Rect_Depth = 30.0;
  r.rd_Rect_Width = 18.0;
  Set_Up(s);
  const auto& w = s.section;
  EXPECT_EQ(w.geometry.rd_Depth, 30.0);
  EXPECT_EQ(w.geometry.rd_Width, 18.0);
  EXPECT_EQ(w.slices.SliceY[0], 15.0);
  EXPECT_DOUBLE_EQ(w.geometry.rd_Slice_Thickness, 0.3);
  const double corners[4][2] = {{-9, -15}, {9, -15}, {9, 15}, {-9, 15}};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(w.polygon.rd_Rotated_Vertex.x[At(k)], corners[k - 1][0]);
    EXPECT_EQ(w.polygon.rd_Rotated_Vertex.y[At(k)], corners[k - 1][1]);
  }
  for (int i = 1; i <= 100; ++i) EXPECT_DOUBLE_EQ(w.slices.rd_Slice_Area_Concrete[At(i)], 5.4) << i;
  EXPECT_DOUBLE_EQ(w.slices.rd_Slice_Centroid[1], 0.15);
  EXPECT_NEAR(w.slices.rd_Slice_Centroid[100], 29.85, 1e-12);
}

TEST(SliceModel, CircularSectionWithBarsCutAtTheStation) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& r = Section_1(s, kDrilledShaft);
  r.rd_Section_Diameter = 24.0;
  r.i_Number_of_Bars = 3;
  auto& b = r.Record_Bar_Arrays;
  // a bar whose area does not match its nominal diameter, one within a single slice, one at
  // the very top of the section
  b.rd_Diameter = {0.0, 1.0, 0.1, 1.0};
  b.rd_Area = {0.0, 1.56, 0.0078, 0.79};
  b.rd_Y = {0.0, 3.0, 0.12 - 0.06 - 1e-6, 12.0 - 0.5};
  Set_Up(s);
  const auto& w = s.section;
  const auto& slices = w.slices;
  EXPECT_DOUBLE_EQ(w.geometry.rd_Slice_Thickness, 0.24);
  EXPECT_EQ(slices.SliceY[0], 12.0);
  EXPECT_NEAR(slices.SliceY[100], -12.0, 1e-12);
  EXPECT_EQ(w.geometry.rd_Width, 24.0);
  Expect_Relative(Sum(slices.rd_Slice_Area_Rebar), 1.56 + 0.0078 + 0.79, 1e-14);
  Expect_Relative(slices.rd_Total_Steel_Area, 1.56 + 0.0078 + 0.79, 1e-14);
  Expect_Relative(slices.rd_Total_Concrete_Area, kPi * 144.0 - (1.56 + 0.0078 + 0.79), 1e-12);
  // The small bar lies between 0.12 - 1e-6 and 0.02 - 1e-6: all of it in slice 50.
  EXPECT_EQ(fn_FindSliceY(slices, b.rd_Y[2]), 50);
  EXPECT_DOUBLE_EQ(slices.rd_Slice_Area_Rebar[50], 0.0078);
  EXPECT_EQ(slices.rd_Slice_Area_Rebar[49], 0.0);
  EXPECT_EQ(slices.rd_Slice_Area_Rebar[51], 0.0);
  // The bar of centre 3 (top 3.5, bottom 2.5) spreads over slices 36 to 40 alone, its shares
  // adding up to its own area although its nominal diameter would give less.
  double first_bar = 0.0;
  for (int i = 36; i <= 40; ++i) first_bar += slices.rd_Slice_Area_Rebar[At(i)];
  EXPECT_NEAR(first_bar, 1.56, 1e-14);
  EXPECT_EQ(slices.rd_Slice_Area_Rebar[35], 0.0);
  EXPECT_EQ(slices.rd_Slice_Area_Rebar[41], 0.0);
  // The top bar's share starts in slice 1.
  EXPECT_GT(slices.rd_Slice_Area_Rebar[1], 0.0);
  // Concrete of a bare circle, symmetric, smallest at the faces.
  auto bare = testing::Make_State();
  Section_1(*bare, kDrilledShaft).rd_Section_Diameter = 24.0;
  Set_Up(*bare);
  const auto& c = bare->section.slices.rd_Slice_Area_Concrete;
  Expect_Relative(Sum(c), kPi * 144.0, 1e-12);
  EXPECT_NEAR(c[1], c[100], 1e-12);
  EXPECT_NEAR(c[50], c[51], 1e-12);
  for (int i = 2; i <= 50; ++i) EXPECT_GT(c[At(i)], c[At(i - 1)]) << i;
}

TEST(SliceModel, CasingAndCoreRings) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& r = Section_1(s, kCasedShaftWithCore);
  r.rd_Section_Diameter = 48.0;
  r.rd_Shell_Thickness = 0.5;
  r.rd_Shell_Modulus = 29000000.0;
  r.rd_Shell_Yield_Stress = 36000.0;
  r.rd_Core_Diameter = 24.0;
  r.rd_Core_Thickness = 0.75;
  r.b_Filled_Core = true;
  Set_Up(s);
  const auto& slices = s.section.slices;
  const double casing = kPi / 4.0 * (48.0 * 48.0 - 47.0 * 47.0);
  const double core_steel = kPi / 4.0 * (24.0 * 24.0 - 22.5 * 22.5);
  const double inner = kPi / 4.0 * 22.5 * 22.5;
  Expect_Relative(Sum(slices.rd_Slice_Area_Casing), casing, 1e-12);
  Expect_Relative(Sum(slices.rd_Slice_Area_Core), core_steel, 1e-12);
  Expect_Relative(Sum(slices.rd_Slice_Area_Inner_Concrete), inner, 1e-12);
  Expect_Relative(slices.rd_Total_Concrete_Area, kPi / 4.0 * 47.0 * 47.0 - kPi / 4.0 * 24.0 * 24.0, 1e-12);
  // the core spans slices 26 to 75 of a 48-inch section cut into slices of 0.48 (the bottom
  // boundary of slice 75 may fall a rounding below the core's bottom)
  EXPECT_EQ(slices.i_Insert_First_Slice, 26);
  EXPECT_GE(slices.i_Insert_Last_Slice, 75);
  EXPECT_LE(slices.i_Insert_Last_Slice, 76);

  // A void core holds no concrete inside.
  r.b_Filled_Core = false;
  Set_Up(s);
  EXPECT_EQ(Sum(slices.rd_Slice_Area_Inner_Concrete), 0.0);
  Expect_Relative(Sum(slices.rd_Slice_Area_Core), core_steel, 1e-12);
  // A casing of no thickness is all casing, leaving no concrete.
  r.Section_Type_Code = kCasedShaft;
  r.rd_Shell_Thickness = 0.0;
  Set_Up(s);
  Expect_Relative(Sum(slices.rd_Slice_Area_Casing), kPi * 24.0 * 24.0, 1e-12);
  for (int i = 1; i <= 100; ++i) EXPECT_NEAR(slices.rd_Slice_Area_Concrete[At(i)], 0.0, 1e-9) << i;
}

TEST(SliceModel, ThinPipeSecondMomentMatchesTheClosedForm) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& r = Section_1(s, kSteelPipe);
  r.rd_Section_Diameter = 24.0;
  r.rd_Shell_Thickness = 0.25;
  r.rd_Shell_Modulus = 29000000.0;
  r.rd_Shell_Yield_Stress = 36000.0;
  Set_Up(s);
  const auto& slices = s.section.slices;
  double area = 0.0;
  double second_moment = 0.0;
  for (int i = 1; i <= 100; ++i) {
    const double arm = 12.0 - slices.rd_Slice_Centroid[At(i)];
    area += slices.rd_Slice_Area_Casing[At(i)];
    second_moment += slices.rd_Slice_Area_Casing[At(i)] * arm * arm;
  }
  const double D = 24.0, d = 23.5;
  Expect_Relative(area, kPi * (D * D - d * d) / 4.0, 1e-12);
  Expect_Relative(second_moment, kPi * (D * D * D * D - d * d * d * d) / 64.0, 1e-4);
}

TEST(SliceModel, SliceLookupAndCircleSegments) {
  Slice_Model slices;
  for (int k = 0; k <= 100; ++k) slices.SliceY[At(k)] = 12.0 - k * 0.24;
  EXPECT_EQ(fn_FindSliceY(slices, slices.SliceY[0]), 1);
  EXPECT_EQ(fn_FindSliceY(slices, slices.SliceY[37]), 38);
  EXPECT_EQ(fn_FindSliceY(slices, slices.SliceY[37] + 1e-9), 37);
  // at or above the top: slice 1, not the bottom slice
  EXPECT_EQ(fn_FindSliceY(slices, 12.0 + 1e-12), 1);
  EXPECT_EQ(fn_FindSliceY(slices, slices.SliceY[100]), 100);
  EXPECT_EQ(fn_FindSliceY(slices, -50.0), 100);

  EXPECT_DOUBLE_EQ(Circle_Segment_Area(10.0, 5.0), kPi * 100.0 / 8.0);
  EXPECT_EQ(Circle_Segment_Area(10.0, 0.0), 0.0);
  EXPECT_EQ(Circle_Segment_Area(10.0, 12.0), kPi * 25.0);
  // a segment of height h: r^2 acos(1 - h/r) - (r - h) sqrt(2 r h - h^2)
  const double h = 1.3, rr = 5.0;
  EXPECT_NEAR(Circle_Segment_Area(10.0, h), rr * rr * std::acos(1.0 - h / rr) - (rr - h) * std::sqrt(2 * rr * h - h * h),
              1e-12);
  double u = 1.0000000001;
  EXPECT_EQ(Safe_Arccos(u), 0.0);
  EXPECT_EQ(u, 1.0);
  u = -1.0000000001;
  EXPECT_DOUBLE_EQ(Safe_Arccos(u), kPi);
  u = 0.0;
  EXPECT_EQ(Safe_Arccos(u), kPi / 2.0);
}

TEST(SliceModel, OctagonCutThroughItsVerticalSides) {
  // The octagon of width 20 cut at y = 0: the crossing points lie on the sides x = +-10.
  Polygon_Points p;
  const double b = 10.0 - static_cast<double>(0.2929f) * 20.0;
  const double v[8][2] = {{b, -10}, {10, -b}, {10, b}, {b, 10}, {-b, 10}, {-10, b}, {-10, -b}, {-b, -10}};
  for (int k = 1; k <= 8; ++k) {
    p.x[At(k)] = v[k - 1][0];
    p.y[At(k)] = v[k - 1][1];
  }
  const double whole = Polygon_Area(p, 8);
  EXPECT_NEAR(Polygon_Area_Below(p, 8, 0.0), whole / 2.0, 1e-12);
  EXPECT_NEAR(Polygon_Area_Between(p, 8, -10.0, 10.0), whole, 1e-12);
  EXPECT_EQ(Polygon_Area_Below(p, 8, -11.0), 0.0);
  // below y = -b: a trapezoid of height 10 - b between widths 2b and 20
  EXPECT_NEAR(Polygon_Area_Below(p, 8, -b), (10.0 - b) * (2 * b + 20.0) / 2.0, 1e-12);
}

// Every reader refuses more than 300 bars, so a larger count in the working set is a fault of
// the engine: the slice model and the copy of a record's bars name the count and its limit
// instead of going on with the first 300.
#ifdef NDEBUG
TEST(SliceModel, MoreBarsThanTheArraysHoldAreAFault) {
  auto state = testing::Make_State();
  auto& s = *state;
  s.section.bars.NumBars = 301;
  s.section.slices.SliceY[0] = 12.0;
  std::string fault = "no fault";
  try {
    Calculate_Rebar_Slice_Areas(s);
  } catch (const Internal_Fault& f) {
    fault = f.what();
  }
  const std::string expected = "bar count of the slice model 301 outside 0..300 (slice_geometry.cpp:";
  EXPECT_EQ(fault.substr(0, expected.size()), expected);
  EXPECT_EQ(s.files.report.text(), "");
}
#else
TEST(SliceModelDeathTest, MoreBarsThanTheArraysHoldAbortWhereTheSliceModelChecksThem) {
  auto state = testing::Make_State();
  state->section.bars.NumBars = 301;
  EXPECT_DEATH(Calculate_Rebar_Slice_Areas(*state),
               "vgo: internal check failed: bar count of the slice model 301 outside 0..300 \\(slice_geometry.cpp:[0-9]+\\)");
}
#endif

}  // namespace
}  // namespace vgo
