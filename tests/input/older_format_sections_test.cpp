// The section records of the two older formats carried into the section table: each old file
// fills the same record as the keyword file that gives the same section (read by the keyword
// reader), member by member; the thrusts of the untagged sections become one list; the values
// the old records lack stop the run with Input Data Error No. 95; the echo shows the carried
// sections.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "core/field_writers.h"
#include "input/input_echo.h"
#include "input/older_format_test_support.h"
#include "input/older_formats.h"

namespace vgo {
namespace {

using testing::Joined;

constexpr double kPi = 3.141592653589793;

// A value written so that reading it back gives the same double.
std::string Exact(double value) {
  std::ostringstream out;
  out << std::setprecision(17) << value;
  return out.str();
}

std::string Options_Block(const char* units) {
  return Joined({"OPTIONS", units, "UseLRFD NO", "ComputeKmatrix NO", "UseTipShear NO", "UseSoilMovement NO",
                 "UsePYModifiers NO", "ComputeEIOnly NO", "Loading STATIC", "MaxIterations 100", "MaxDeflection 10.0",
                 "Tolerance 1.0E-5", "Increments 100", "PrintSummaryOnly NO", "PrintIncrement 2", "PrintPYCurves NO",
                 "ComputeInteraction NO"});
}

std::unique_ptr<Engine_State> Read_Keyword_Sections(const char* units, const std::string& sections) {
  auto state = testing::State_With_Input(Options_Block(units) + "SECTIONS\n" + sections + "END\n");
  state->run.format_tag = "VARNOP6";
  Read_Input_Keyword_Format(*state);
  EXPECT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  return state;
}

// A previous-version file of analysis type 3 in US units (two property rows, 0 to 60 ft) or SI
// (0 to 18 m), ending with the given section records (count, thrusts, sections).
std::string Previous_File(bool si, const std::string& sections) {
  const std::string pile = si ? "100 2 0.0 18.0 0.0\n0 0.9 0.03 0.6 2.5E7\n18 0.9 0.03 0.6 2.5E7"
                              : "100 2 0.0 60.0 0.0\n0 24 1942 27.8 2.9E7\n60 24 1942 27.8 2.9E7";
  const std::string tail = si ? "100 2.54E-7 1.0" : "100 1.0E-5 10.0";
  return Joined({"VARNOP5", "Old pile", si ? "2 3 0 0 0" : "1 3 0 0 0", pile, "1 2 2 0 0", "1 0 70 0 0", "0 50",
                 "70 50", "0 400 0 0.02 0", "70 600 0 0.01 0", "0 1 0", "1", "1 200 0 0", "0", "2 1 0", tail}) +
         sections;
}

// An untagged file of analysis type 3 in US units whose property rows make `sections` sections
// of 60 / `sections` ft each.
std::string Untagged_File(int sections, const std::string& records) {
  std::string rows;
  for (int s = 1; s <= sections; ++s) {
    const std::string top = Exact(60.0 * (s - 1) / sections);
    const std::string bottom = Exact(60.0 * s / sections);
    rows += top + " 24 1942 27.8 2.9E7\n" + bottom + " 24 1942 27.8 2.9E7\n";
  }
  return "Untagged pile\n1 3 0 0 0\n100 " + std::to_string(2 * sections) + " 0.0 60.0 0.0\n" + rows +
         Joined({"1 2 2 0 0", "1 0 70 0", "0 50", "70 50", "0 400 0 0.02", "70 600 0 0.01", "0 1 0", "1",
                 "1 20000 0 0", "0", "2 1 0", "100 1.0E-5 10.0"}) +
         records;
}

std::unique_ptr<Engine_State> Read_Older(const std::string& text) {
  auto state = testing::State_With_Older_Input(text);
  if (state->run.format_tag == "VARNOP5") {
    Read_Previous_Version_Input(*state);
  } else {
    Read_Untagged_Input(*state);
  }
  return state;
}

// Every member of the section record that the section computation or the echo reads.
void Expect_Same_Record(const Pile_Section_Record& a, const Pile_Section_Record& b, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(a.Section_Type_Code, b.Section_Type_Code);
  EXPECT_EQ(a.b_Filled_Core, b.b_Filled_Core);
  EXPECT_EQ(a.rd_Section_Length, b.rd_Section_Length);
  if (a.Section_Type_Code == kRectangularConcrete) {
    EXPECT_EQ(a.rd_Rect_Width, b.rd_Rect_Width);
  }
  EXPECT_EQ(a.rd_Rect_Depth, b.rd_Rect_Depth);
  EXPECT_EQ(a.rd_Section_Diameter, b.rd_Section_Diameter);
  EXPECT_EQ(a.rd_Corner_Chamfer, b.rd_Corner_Chamfer);
  EXPECT_EQ(a.rd_Void_Diameter, b.rd_Void_Diameter);
  EXPECT_EQ(a.rd_Shell_Thickness, b.rd_Shell_Thickness);
  EXPECT_EQ(a.rd_Shell_Yield_Stress, b.rd_Shell_Yield_Stress);
  EXPECT_EQ(a.rd_Shell_Modulus, b.rd_Shell_Modulus);
  EXPECT_EQ(a.rd_Core_Diameter, b.rd_Core_Diameter);
  EXPECT_EQ(a.rd_Core_Thickness, b.rd_Core_Thickness);
  EXPECT_EQ(a.rd_Core_Yield_Stress, b.rd_Core_Yield_Stress);
  EXPECT_EQ(a.rd_Core_Modulus, b.rd_Core_Modulus);
  EXPECT_EQ(a.rd_fc, b.rd_fc);
  EXPECT_EQ(a.rd_Aggregate_Size, b.rd_Aggregate_Size);
  EXPECT_EQ(a.rd_Rebar_Yield_Stress, b.rd_Rebar_Yield_Stress);
  EXPECT_EQ(a.rd_Rebar_Modulus, b.rd_Rebar_Modulus);
  EXPECT_EQ(a.b_Rebar_In_Circle, b.b_Rebar_In_Circle);
  EXPECT_EQ(a.i_Number_of_Bars, b.i_Number_of_Bars);
  EXPECT_EQ(a.i_Bar_Positions, b.i_Bar_Positions);
  EXPECT_EQ(a.i_Bars_Per_Bundle, b.i_Bars_Per_Bundle);
  EXPECT_EQ(a.rd_Circle_Bar_Diameter, b.rd_Circle_Bar_Diameter);
  EXPECT_EQ(a.rd_Circle_Bar_Area, b.rd_Circle_Bar_Area);
  EXPECT_EQ(a.rd_Rebar_Cover, b.rd_Rebar_Cover);
  EXPECT_EQ(a.i_Number_of_Strands, b.i_Number_of_Strands);
  EXPECT_EQ(a.i_Strand_Grade, b.i_Strand_Grade);
  EXPECT_EQ(a.i_Strand_Size, b.i_Strand_Size);
  EXPECT_EQ(a.i_Strand_Pattern, b.i_Strand_Pattern);
  EXPECT_EQ(a.rd_Strand_Cover, b.rd_Strand_Cover);
  EXPECT_EQ(a.rd_Strand_Area, b.rd_Strand_Area);
  EXPECT_EQ(a.rd_Strand_fpu, b.rd_Strand_fpu);
  EXPECT_EQ(a.rd_Prestress_Force, b.rd_Prestress_Force);
  EXPECT_EQ(a.rd_Prestress_Loss, b.rd_Prestress_Loss);
  const int n = std::max(a.i_Number_of_Bars, a.i_Number_of_Strands);
  for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
    const auto& x = a.Record_Bar_Arrays;
    const auto& y = b.Record_Bar_Arrays;
    EXPECT_EQ(x.rd_Diameter[k], y.rd_Diameter[k]) << "bar " << k;
    EXPECT_EQ(x.rd_Area[k], y.rd_Area[k]) << "bar " << k;
    EXPECT_EQ(x.rd_X[k], y.rd_X[k]) << "bar " << k;
    EXPECT_EQ(x.rd_Y[k], y.rd_Y[k]) << "bar " << k;
  }
}

// The keyword records of the sections below: the bar diameter of one bar of area a is that of
// a round bar, sqrt(4a/pi); the cover where the old records give none is 3 in.
const double kBar1 = std::sqrt(4.0 * 1.0 / kPi);
const double kBar079 = std::sqrt(4.0 * 0.79 / kPi);

struct Equal_Case {
  const char* what;
  std::string older;
  std::string keyword;  // the SECTIONS body
};

TEST(OlderFormatSections, FillTheRecordsTheKeywordFormatFillsForTheSameSections) {
  const std::string pipe_keyword = "1\n1\n4\n60\n24\n0.5\n36000\n29000000\n";
  // A drilled shaft of 36 in with 12 bars of 0.79 sq. in. on a circle under a 3 in cover.
  const std::string shaft_keyword = "1\n1\n1\n60\n36\n4000\n0\nUse default concrete tensile strength\n"
                                    "Use internal stress-strain curve for concrete\n"
                                    "Rebar Arrangement Not Same As Section Above\nRebar in circle\n60000\n29000000\n1\n12\n" +
                                    Exact(kBar079) + "\n0.79\n3\n0\n";
  // Bar rows at +-8 in imply a circle of radius 8 through 12 bars: cover (36 - db)/2 - 8.
  const std::string implied_keyword = "1\n1\n1\n60\n36\n4000\n0\nUse default concrete tensile strength\n"
                                      "Use internal stress-strain curve for concrete\n"
                                      "Rebar Arrangement Not Same As Section Above\nRebar in circle\n60000\n29000000\n1\n12\n" +
                                      Exact(kBar079) + "\n0.79\n" + Exact((36.0 - kBar079) / 2.0 - 8.0) + "\n0\n";
  // Two rows of 3 bars of 1 sq. in. at y = -9 and 9 across a 12 in width: x = -4, 0, 4.
  std::string rows;
  int k = 0;
  for (const char* y : {"-9", "9"}) {
    for (const char* x : {"-4", "0", "4"}) rows += std::to_string(++k) + " 0 " + Exact(kBar1) + " 1 " + x + " " + y + "\n";
  }
  const std::string rectangle_keyword = "1\n1\n0\n60\n24\n12\n5000\n0\nUse default concrete tensile strength\n"
                                        "Use internal stress-strain curve for concrete\n"
                                        "Rebar Arrangement Not Same As Section Above\nRebar in noncircular pattern\n"
                                        "60000\n29000000\n6\n" +
                                        rows;
  const std::string cored_keyword = "1\n1\n3\n60\n48\n0.5\n36000\n29000000\n24\n0.75\n36000\n29000000\n4000\n0\n"
                                    "Use default concrete tensile strength\nUse internal stress-strain curve for concrete\n"
                                    "Rebar Arrangement Not Same As Section Above\nRebar in circle\n60000\n29000000\n1\n16\n" +
                                    Exact(kBar1) + "\n1\n3\n0\n";
  // 270 ksi strands of 0.153 sq. in. are grade 1 size 3; circular piles take the circle pattern,
  // square ones pattern 1, under a 3 in cover.
  const std::string hollow_keyword = "1\n1\n6\n60\n24\n10\n6000\n0\nUse default concrete tensile strength\n"
                                     "Use internal stress-strain curve for concrete\nAutoposition strands\n1\n3\n16\n"
                                     "150000\n0.2\n3\n0\n";
  const std::string square_keyword = "1\n1\n7\n60\n14\n0\n6000\n0\nUse default concrete tensile strength\n"
                                     "Use internal stress-strain curve for concrete\nAutoposition strands\n0\n5\n12\n"
                                     "90000\n0.15\n3\n1\n";
  const Equal_Case cases[] = {
      {"previous-version steel pipe", Previous_File(false, "1\n1\n50000\n5\n0 0 36000 29000000\n0 24 0 0.5 0\n"),
       pipe_keyword},
      {"untagged steel pipe", Untagged_File(1, "5 1\n50000\n0 0 36000 29000000\n0 24 0 0.5 0\n"), pipe_keyword},
      {"previous-version drilled shaft, bars on the default cover",
       Previous_File(false, "1\n1\n50000\n2\n4000 60000 0 0\n0 36 0 0 0\n0.79 12 0 0\n"), shaft_keyword},
      {"untagged drilled shaft whose bar rows imply the cover",
       Untagged_File(1, "2 1\n50000\n4000 60000 0 0\n0 36 0 0 0\n0.79 12 2 0\n-8 2.37 8 2.37\n"), implied_keyword},
      {"previous-version rectangle with two bar rows",
       Previous_File(false, "1\n1\n50000\n1\n5000 60000 0 0\n12 24 0 0 0\n1.0 6 2 0\n-9 3.0\n9 3.0\n"), rectangle_keyword},
      {"untagged shaft with casing and core, the core of the casing's steel",
       Untagged_File(1, "4 1\n50000\n4000 60000 36000 29000000\n0 48 24 0.5 0.75\n1.0 16 0 0\n"), cored_keyword},
      {"untagged circular hollow prestressed pile",
       Untagged_File(1, "7 1\n50000\n6000 270000 0 0\n0 24 10 0 0\n0.153 16 0 0\n150000 0.2 0.5\n"), hollow_keyword},
      {"previous-version square solid prestressed pile",
       Previous_File(false, "1\n1\n50000\n8\n6000 250000 0 0\n14 14 0 0 0\n0.144 12 0 0\n90000 0.15 0\n"),
       square_keyword},
  };
  for (const Equal_Case& c : cases) {
    auto older = Read_Older(c.older);
    ASSERT_EQ(older->run.i_ErrorNumber, 0) << c.what << "\n" << older->files.report.text();
    auto keyword = Read_Keyword_Sections("Units USCS", c.keyword);
    ASSERT_EQ(older->sections.i_Number_of_Sections, 1) << c.what;
    Expect_Same_Record(older->sections.record[1], keyword->sections.record[1], c.what);
    // The section computation reads the thrusts in kips; the property rows stay the file's.
    EXPECT_EQ(older->axial_thrusts.i_Number_of_Axial_Thrusts, 1) << c.what;
    EXPECT_EQ(older->axial_thrusts.Axial_Thrust[1], 50.0) << c.what;
    EXPECT_EQ(older->section_properties.rd_Prop_Inertia[1], 1942.0) << c.what;
    EXPECT_EQ(older->section_properties.rd_Prop_Width[2], 24.0) << c.what;
  }
}

TEST(OlderFormatSections, SIDimensionsAreMillimetresAsInTheKeywordFormat) {
  // A 900 mm shaft, 16 bars of 510 mm2 on the default cover of 75 mm, 30 MPa concrete.
  const double db = std::sqrt(4.0 * (510.0 / 1.0E6) / kPi);
  auto older = Read_Older(Previous_File(true, "1\n1\n500\n2\n30000 414000 0 0\n0 900 0 0 0\n510 16 0 0\n"));
  ASSERT_EQ(older->run.i_ErrorNumber, 0) << older->files.report.text();
  auto keyword = Read_Keyword_Sections(
      "Units SI", "1\n1\n1\n18\n900\n30000\n0\nUse default concrete tensile strength\n"
                  "Use internal stress-strain curve for concrete\nRebar Arrangement Not Same As Section Above\n"
                  "Rebar in circle\n414000\n199947760\n1\n16\n" +
                      Exact(db * 1000.0) + "\n510\n75\n0\n");
  const auto& a = older->sections.record[1];
  const auto& b = keyword->sections.record[1];
  EXPECT_EQ(a.rd_Section_Diameter, 0.9);
  EXPECT_EQ(a.rd_Section_Length, 18.0);
  EXPECT_EQ(a.rd_Circle_Bar_Area, b.rd_Circle_Bar_Area);
  EXPECT_EQ(a.rd_Rebar_Cover, b.rd_Rebar_Cover);
  EXPECT_EQ(a.rd_Rebar_Modulus, b.rd_Rebar_Modulus);
  EXPECT_EQ(a.rd_fc, b.rd_fc);
  // The keyword reader divides the millimetres it reads; the last bit of the diameter may differ.
  EXPECT_DOUBLE_EQ(a.rd_Circle_Bar_Diameter, b.rd_Circle_Bar_Diameter);
  for (std::size_t k = 1; k <= 16; ++k) {
    EXPECT_NEAR(a.Record_Bar_Arrays.rd_X[k], b.Record_Bar_Arrays.rd_X[k], 1e-15) << k;
    EXPECT_NEAR(a.Record_Bar_Arrays.rd_Y[k], b.Record_Bar_Arrays.rd_Y[k], 1e-15) << k;
  }
  // Bar 5 of 16 lies on the y axis at the circle's radius (0.9 - db)/2 - 0.075.
  EXPECT_NEAR(a.Record_Bar_Arrays.rd_Y[5], (0.9 - db) / 2.0 - 0.075, 1e-15);
}

TEST(OlderFormatSections, UntaggedSectionThrustsBecomeOneSortedList) {
  // Two shafts: thrusts 20000 and 10000 lb, then 10000 and 5000 lb; each value once, in kips.
  auto state = Read_Older(Untagged_File(2, "2 2\n20000 10000\n4000 60000 0 0\n0 36 0 0 0\n0.79 12 0 0\n"
                                           "2 2\n10000 5000\n4000 60000 0 0\n0 30 0 0 0\n0.79 8 0 0\n"));
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  ASSERT_EQ(state->axial_thrusts.i_Number_of_Axial_Thrusts, 3);
  testing::Expect_Rows(state->axial_thrusts.Axial_Thrust, {5.0, 10.0, 20.0, 0.0}, "thrust");
  EXPECT_EQ(state->sections.record[1].rd_Section_Length, 30.0);
  EXPECT_EQ(state->sections.record[2].rd_Section_Diameter, 30.0);
  EXPECT_EQ(state->sections.record[2].rd_Section_Top, 30.0);
}

TEST(OlderFormatSections, AValueThatNoRuleSuppliesStopsTheRunNamingIt) {
  struct Case {
    const char* what;
    std::string file;
    std::string problem;  // the problem line of the block
  };
  const Case cases[] = {
      {"a cover in general units", Untagged_File(1, "2 1\n50\n4 60 0 29000\n0 36 0 0 0\n0.79 12 0 0\n"),
       "Problem:  The input gives no concrete cover over the reinforcement for section 1,"},
      {"rectangle bars without rows", Previous_File(false, "1\n1\n50000\n1\n5000 60000 0 0\n12 24 0 0 0\n1.0 6 0 0\n"),
       "Problem:  The input gives no positions of the bar rows for section 1,"},
      {"a strand strength that names no grade",
       Untagged_File(1, "6 1\n50000\n6000 260000 0 0\n0 24 0 0 0\n0.153 16 0 0\n150000 0.2 0.5\n"),
       "Problem:  The input gives no strand grade (a strand strength of 250, 270 or 300 ksi names one) for section 1,"},
      {"a hollow pile without its void", Untagged_File(1, "7 1\n50000\n6000 270000 0 0\n0 24 0 0 0\n0.153 16 0 0\n1 0.2 0\n"),
       "Problem:  The input gives no diameter of the void for section 1,"},
      {"a rectangle without its width",
       Previous_File(false, "1\n1\n50000\n1\n5000 60000 0 0\n0 24 0 0 0\n1.0 6 2 0\n-9 3.0\n9 3.0\n"),
       "Problem:  The input gives no width of the section for section 1,"},
      {"a shaft without its diameter", Untagged_File(1, "2 1\n50000\n4000 60000 0 0\n36 0 0 0 0\n0.79 12 0 0\n"),
       "Problem:  The input gives no diameter or width of the section for section 1,"},
      {"shaft bar rows beyond the concrete",
       Untagged_File(1, "2 1\n50000\n4000 60000 0 0\n0 36 0 0 0\n0.79 12 2 0\n-18 2.37 18 2.37\n"),
       "Problem:  The bar rows of section 1 put its bars on a circle that leaves"},
      {"a second section after a pipe", Untagged_File(2, "5 1\n50000\n0 0 36000 29000000\n0 24 0 0.5 0\n"),
       "Problem:  The section records of the input end before section 2,"},
  };
  for (const Case& c : cases) {
    std::string file = c.file;
    // The general-unit case gives its options as units 3.
    if (std::string(c.what) == "a cover in general units") file.replace(file.find("1 3 0 0 0"), 9, "3 3 0 0 0");
    auto state = Read_Older(file);
    EXPECT_EQ(state->run.i_ErrorNumber, 195) << c.what << "\n" << state->files.report.text();
    const std::string block = state->files.runtime.text();
    EXPECT_EQ(block.rfind("**** Input Data Error No. 95 ****\n\n" + c.problem + "\n", 0), 0u) << c.what << "\n" << block;
  }
}

// The older formats place the strands of a prestressed pile themselves, under the 3 in (75 mm)
// cover: in a thin-walled hollow pile that puts a strand into the void. The refusal names the
// strand as for a keyword section, and says that the format placed it and that the keyword
// format lets the user place the strands.
TEST(OlderFormatSections, AStrandTheFormatPlacesInAVoidIsRefusedSayingWhereToPlaceIt) {
  struct Case {
    const char* what;
    std::string file;
    std::string block;
  };
  const Case cases[] = {
      // Square 12 in, void 6 in: strand 2 of the square pattern at y = -(6 - 3 - 0.25) reaches
      // 2.5 in from the centre, inside the void's radius of 3.
      {"untagged 12 in square with a 6 in void",
       Untagged_File(1, "9 1\n50000\n6000 270000 0 0\n0 12 6 0 0\n0.153 8 0 0\n100000 0.2 0\n"),
       "\nINPUT ERROR - Strand 2 of section 1 lies partly inside the void.\n"
       "Its circle of diameter   5.0000E-01 centred at x =  0.0000E+00, y = -2.7500E+00"
       " (this input format places the strands itself)\n"
       "must lie outside the void of diameter   6.0000E+00: give the section in the keyword format (VARNOP6),"
       " which lets you place the strands.\n"
       // Found once the section's last record, its prestress, is read.
       "Line 23 of the input data file was the last line read.\n"},
      // Octagon 350 mm, void 175 mm: strand 1 of the circle at 0.175 - 0.075 - 0.00635 m reaches
      // 0.0873 m from the centre, inside the void's radius of 0.0875.
      {"previous-version 350 mm octagon with a 175 mm void",
       Previous_File(true, "1\n1\n500\n11\n41370 1861584 0 0\n0 350 175 0 0\n98.71 8 0 0\n500 0.2 0\n"),
       "\nINPUT ERROR - Strand 1 of section 1 lies partly inside the void.\n"
       "Its circle of diameter   1.2700E-02 centred at x =  9.3650E-02, y =  0.0000E+00"
       " (this input format places the strands itself)\n"
       "must lie outside the void of diameter   1.7500E-01: give the section in the keyword format (VARNOP6),"
       " which lets you place the strands.\n"
       "Line 26 of the input data file was the last line read.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto state = Read_Older(c.file);
    EXPECT_EQ(state->run.i_ErrorNumber, 195) << state->files.report.text();
    EXPECT_EQ(state->files.report.text().rfind(c.block + "\n\nVarno ended prematurely due to input error number INP00095", 0),
              0u)
        << state->files.report.text();
  }
}

TEST(OlderFormatSections, TheEchoShowsTheCarriedSectionWithItsLengthFromThePropertyRows) {
  auto state = Read_Older(Previous_File(false, "1\n1\n50000\n5\n0 0 36000 29000000\n0 24 0 0.5 0\n"));
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  Set_Unit_Labels(state->units, state->options.IUNITS);
  Echo_Section_Properties(*state);
  EXPECT_EQ(state->files.report.text(),
            Joined({"", "", "Input Structural Properties:", "----------------------------", "", "Section No. 1:", "",
                    "   Section Type = Steel Pipe Pile            ",
                    testing::At56("   Section Length", "=          60.000 ft"),
                    testing::At56("   Pile Diameter", "=          24.000 in"), "", "", ""}));
}

}  // namespace
}  // namespace vgo
