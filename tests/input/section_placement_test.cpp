// Placement checks of the section records: each bar or strand that reaches outside its concrete
// or into its void or core, a core larger than its casing and a void larger than its pile end
// the input with error 95 naming the section and the bar; bars against a face (no cover) pass.
// The geometry of each case is worked by hand in its comment.
#include "input/section_placement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/bar_placement.h"
#include "core/internal_checks.h"
#include "input/input_test_support.h"
#include "support/test_state.h"

namespace vgo {
namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

void Bar(Pile_Section_Record& r, int k, double d, double x, double y) {
  auto& b = r.Record_Bar_Arrays;
  b.rd_Diameter[At(k)] = d;
  b.rd_Area[At(k)] = 0.785398 * d * d;
  b.rd_X[At(k)] = x;
  b.rd_Y[At(k)] = y;
}

// 12 in wide, 24 in deep, bars of 1 in.
void Rectangle(Pile_Section_Record& r, double x2, double y2) {
  r.Section_Type_Code = kRectangularConcrete;
  r.rd_Rect_Width = 12.0;
  r.rd_Rect_Depth = 24.0;
  r.i_Number_of_Bars = 2;
  Bar(r, 1, 1.0, -5.5, 11.5);  // touching the top face and the left side
  Bar(r, 2, 1.0, x2, y2);
}

// A 24 in shaft of 8 bars of 1 in on their circle under the cover.
void Shaft(Pile_Section_Record& r, int type, double cover) {
  r.Section_Type_Code = type;
  r.rd_Section_Diameter = 24.0;
  r.b_Rebar_In_Circle = true;
  r.i_Number_of_Bars = 8;
  r.rd_Rebar_Cover = cover;
  auto& b = r.Record_Bar_Arrays;
  double d = 1.0;
  Place_Bars_On_Circle(b.rd_X, b.rd_Y, 24.0, cover, d, 8, 1);
  for (int k = 1; k <= 8; ++k) {
    b.rd_Diameter[At(k)] = 1.0;
    b.rd_Area[At(k)] = 0.79;
  }
}

// A 14 in square pile (chamfer c) with its corner strand of 0.5 in at (4.75, 4.75).
void Square_Pile(Pile_Section_Record& r, double chamfer) {
  r.Section_Type_Code = kSquareSolidPrestressed;
  r.rd_Section_Diameter = 14.0;
  r.rd_Corner_Chamfer = chamfer;
  r.i_Number_of_Strands = 1;
  Bar(r, 1, 0.5, 4.75, 4.75);
}

struct Case {
  const char* name;
  std::function<void(Pile_Section_Record&)> set;
  std::string first_line;  // "" for a record that passes
  std::string last_line = {};
};

TEST(SectionPlacement, BarsStrandsCoresAndVoids) {
  const Case cases[] = {
      {"rectangle: bars against the faces", [](auto& r) { Rectangle(r, 5.5, -11.5); }, ""},
      // 11.8 + 0.5 reaches 0.3 below the bottom face at -12.
      {"rectangle: bar below the bottom face", [](auto& r) { Rectangle(r, 0.0, -11.8); },
       "INPUT ERROR - Bar 2 of section 3 lies partly outside the concrete.",
       "must lie within the rectangle of width   1.2000E+01 and depth   2.4000E+01."},
      // 5.8 + 0.5 reaches past the side at 6 (the depth alone would hold it).
      {"rectangle: bar beside the width", [](auto& r) { Rectangle(r, 5.8, 0.0); },
       "INPUT ERROR - Bar 2 of section 3 lies partly outside the concrete."},
      {"shaft: no cover", [](auto& r) { Shaft(r, kDrilledShaft, 0.0); }, ""},
      // The circle of radius (24 - 1)/2 + 1 = 12.5 puts every bar 1 in past the radius 12.
      {"shaft: negative cover", [](auto& r) { Shaft(r, kDrilledShaft, -1.0); },
       "INPUT ERROR - Bar 1 of section 3 lies partly outside the concrete.",
       "must lie within the circle of diameter   2.4000E+01 (the cover of the bars,  -1.0000E+00, is negative)."},
      {"shaft: listed bar beyond the radius",
       [](auto& r) {
         Shaft(r, kDrilledShaft, 3.0);
         r.b_Rebar_In_Circle = false;
         Bar(r, 5, 1.0, 8.0, 8.5);  // at 11.67 from the centre, reaching 12.17
       },
       "INPUT ERROR - Bar 5 of section 3 lies partly outside the concrete.",
       "must lie within the circle of diameter   2.4000E+01."},
      // With a 0.5 in casing the concrete is 23 in across: bars of 1 in need a cover of 0.5.
      {"cased shaft: bar in the casing wall",
       [](auto& r) {
         Shaft(r, kCasedShaft, 0.25);
         r.rd_Shell_Thickness = 0.5;
       },
       "INPUT ERROR - Bar 1 of section 3 lies partly outside the concrete.",
       "must lie within the concrete inside the casing, of diameter   2.3000E+01."},
      // Bars at 8.5 from the centre reach 8 inwards: a core of 17 in is entered.
      {"cased shaft: bar inside the core",
       [](auto& r) {
         Shaft(r, kCasedShaftWithCore, 3.0);
         r.rd_Shell_Thickness = 0.5;
         r.rd_Core_Diameter = 17.0;
       },
       "INPUT ERROR - Bar 1 of section 3 lies partly inside the core.",
       "must lie outside the core of outside diameter   1.7000E+01."},
      {"cased shaft: core larger than its casing",
       [](auto& r) {
         Shaft(r, kCasedShaftWithCore, 3.0);
         r.rd_Shell_Thickness = 0.5;
         r.rd_Core_Diameter = 23.5;
       },
       "INPUT ERROR - Section 3: the core is larger than its casing.",
       "The outside diameter of the core is   2.3500E+01, which must be less than   2.3000E+01, the inside diameter of "
       "the casing."},
      {"hollow circular pile: void larger than the pile",
       [](auto& r) {
         r.Section_Type_Code = kCircularHollowPrestressed;
         r.rd_Section_Diameter = 24.0;
         r.rd_Void_Diameter = 24.0;
       },
       "INPUT ERROR - Section 3: the void is larger than its pile.",
       "The diameter of the void is   2.4000E+01, which must be less than   2.4000E+01, the largest circle the pile holds."},
      // The strand at 9 from the centre reaches 8.75 inwards, into a void of 18.
      {"hollow circular pile: strand inside the void",
       [](auto& r) {
         r.Section_Type_Code = kCircularHollowPrestressed;
         r.rd_Section_Diameter = 24.0;
         r.rd_Void_Diameter = 18.0;
         r.i_Number_of_Strands = 2;
         Bar(r, 1, 0.5, -10.0, 0.0);
         Bar(r, 2, 0.5, 9.0, 0.0);
       },
       "INPUT ERROR - Strand 2 of section 3 lies partly inside the void."},
      // The chamfer's edge |x| + |y| = 14 - c lies (14 - c - 9.5)/sqrt 2 from the strand's centre:
      // 1.06 for c = 3, but 0 for c = 4.5, less than the strand's radius 0.25.
      {"chamfered square: strand clear of the chamfer", [](auto& r) { Square_Pile(r, 3.0); }, ""},
      {"chamfered square: strand cut by the chamfer", [](auto& r) { Square_Pile(r, 4.5); },
       "INPUT ERROR - Strand 1 of section 3 lies partly outside the concrete.",
       "must lie within the square of width   1.4000E+01 and chamfer   4.5000E+00."},
      // The octagon of 14 cuts its corners by 0.2929 x 14 = 4.10: its edge |x| + |y| = 9.90 lies
      // 0.28 from a strand at (4.75, 4.75), which fits, and 0.07 from one at (5, 5), which does not.
      {"octagon: corner strand inside",
       [](auto& r) {
         Square_Pile(r, 0.0);
         r.Section_Type_Code = kOctagonalSolidPrestressed;
       },
       ""},
      {"octagon: corner strand outside",
       [](auto& r) {
         Square_Pile(r, 0.0);
         r.Section_Type_Code = kOctagonalSolidPrestressed;
         Bar(r, 1, 0.5, 5.0, 5.0);
       },
       "INPUT ERROR - Strand 1 of section 3 lies partly outside the concrete.",
       "must lie within the octagon of width   1.4000E+01."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = testing::Make_State();
    auto& s = *state;
    auto& r = s.sections.record[3];
    c.set(r);
    const bool usable = Section_Placement_Usable(s, 3, r);
    const std::string report = s.files.report.text();
    if (c.first_line.empty()) {
      EXPECT_TRUE(usable) << report;
      EXPECT_EQ(s.run.i_ErrorNumber, 0);
      continue;
    }
    EXPECT_FALSE(usable);
    EXPECT_EQ(s.run.i_ErrorNumber, 195);
    EXPECT_EQ(report.rfind("\n" + c.first_line + "\n", 0), 0u) << report;
    if (!c.last_line.empty()) {
      EXPECT_NE(report.find("\n" + c.last_line + "\n"), std::string::npos) << report;
    }
    EXPECT_NE(report.find(testing::Stop_Lines("INP00095")), std::string::npos);
  }
}

// Through the keyword reader: a rectangle whose listed bars stand beside its width stops the
// input at its section, before any later section is read.
TEST(SectionPlacement, KeywordSectionWithABarBesideTheWidthStopsTheInput) {
  std::string body = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/keyword/sections_concrete.vgo");
  const std::string bar = "2 8 1.0 0.79 4.5 -3";
  ASSERT_NE(body.find(bar), std::string::npos);
  body.replace(body.find(bar), bar.size(), "2 8 1.0 0.79 9 -3");
  const std::string options = testing::Joined(
      {"OPTIONS", "Units USCS", "UseLRFD NO", "ComputeKmatrix NO", "UseTipShear NO", "UseSoilMovement NO",
       "UsePYModifiers NO", "ComputeEIOnly NO", "Loading STATIC", "MaxIterations 100", "MaxDeflection 10.0",
       "Tolerance 1.0E-5", "Increments 100", "PrintSummaryOnly NO", "PrintIncrement 2", "PrintPYCurves NO",
       "ComputeInteraction NO"});
  auto state = testing::Read_Keyword(options + body);
  const std::string report = state->files.report.text();
  EXPECT_EQ(state->run.i_ErrorNumber, 195) << report;
  EXPECT_NE(report.find(testing::Joined({"INPUT ERROR - Bar 2 of section 1 lies partly outside the concrete.",
                                         "Its circle of diameter   1.0000E+00 centred at x =  9.0000E+00, y = -3.0000E+00",
                                         "must lie within the rectangle of width   1.2000E+01 and depth   2.4000E+01."})),
            std::string::npos)
      << report;
  EXPECT_EQ(state->sections.record[2].Section_Type_Code, 0);
}


// Every reader stops at 300 bars and 150 strands, so a record that carries more is a fault of
// the engine: the placement check names the count and its limit instead of going through the
// first 300 bars alone.
#ifdef NDEBUG
TEST(SectionPlacement, ACountBeyondWhatTheReadersPassIsAFault) {
  const struct {
    const char* name;
    std::function<void(Pile_Section_Record&)> set;
    std::string fault;
  } cases[] = {
      {"301 bars", [](auto& r) { Shaft(r, kDrilledShaft, 3.0); r.i_Number_of_Bars = 301; },
       "bar count 301 outside 0..300 (section_placement.cpp:"},
      {"151 strands", [](auto& r) { Square_Pile(r, 0.0); r.i_Number_of_Strands = 151; },
       "strand count 151 outside 0..150 (section_placement.cpp:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = testing::Make_State();
    auto& r = state->sections.record[3];
    c.set(r);
    std::string fault = "no fault";
    try {
      Section_Placement_Usable(*state, 3, r);
    } catch (const Internal_Fault& f) {
      fault = f.what();
    }
    EXPECT_EQ(fault.substr(0, c.fault.size()), c.fault);
  }
}
#else
TEST(SectionPlacementDeathTest, ACountBeyondWhatTheReadersPassAbortsWhereItIsChecked) {
  auto state = testing::Make_State();
  auto& r = state->sections.record[3];
  Shaft(r, kDrilledShaft, 3.0);
  r.i_Number_of_Bars = 301;
  EXPECT_DEATH(Section_Placement_Usable(*state, 3, r),
               "vgo: internal check failed: bar count 301 outside 0..300 \\(section_placement.cpp:[0-9]+\\)");
}
#endif

}  // namespace
}  // namespace vgo
