// Whole moment-curvature curves of prestressed and reinforced sections against the fibre model
// of the prestress test support, written from the material laws alone (concrete parabola to f'c, the line to 0.85 f'c at
// 0.0038, no tension once cracked; the PCI 270 strand law; prestrains P/(Ec Ac) and -P/(Es As)):
// the prestressed piles at zero thrust, a pile run of the square pile without axial load, the
// moment of a symmetric section at zero curvature, the crack mark against the fracture
// strain of the tension face; and general-unit runs against the SI runs of the same numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/bar_placement.h"
#include "core/fortran_format.h"
#include "input/input_test_support.h"
#include "input/strand_properties.h"
#include "section/axial_capacity.h"
#include "section/moment_curvature.h"
#include "section/prestress_test_support.h"
#include "section/section_driver.h"
#include "section/section_test_support.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

double F(float v) { return static_cast<double>(v); }

void Run_Section(Engine_State& s, int icom, std::initializer_list<double> thrusts) {
  testing::Run_Section_Curves(s, icom, thrusts);
}

using testing::Fibre_Capacity;
using testing::Pattern;
using testing::Prestressed_Pile;
using testing::Set_Prestressed_Pile;
using testing::Strand;

const Prestressed_Pile kPiles[] = {
    {"square 14 in", kSquareSolidPrestressed, 14.0, 0.0, 12, Pattern::Square_Y_Faces, 2.0, 170000.0},
    {"chamfered square 14 in", kSquareSolidPrestressed, 14.0, 1.0, 12, Pattern::Square_Y_Faces, 2.0, 170000.0},
    {"octagonal 24 in", kOctagonalSolidPrestressed, 24.0, 0.0, 16, Pattern::Circle, 3.0, 400000.0},
};

// At zero thrust the prestrain compresses the whole section at first: the curve runs on until
// the concrete crushes or the zero-strain depth truly becomes shallow, and its capacity is the
// fibre model's to within 1 percent (the model and the slices differ only in their discretisation).
TEST(SectionCurves, PrestressedPilesAtZeroThrustReachTheirCapacity) {
  for (const Prestressed_Pile& pile : kPiles) {
    SCOPED_TRACE(pile.name);
    auto state = testing::Make_State();
    auto& s = *state;
    const auto& r = Set_Prestressed_Pile(s, pile);
    Run_Section(s, 3, {0.0});
    ASSERT_EQ(s.run.i_ErrorNumber, 0);
    const auto& mc = s.section.mc;
    const int n = mc.i_Curve_Point_Count[1];
    EXPECT_GT(n, 20);
    EXPECT_TRUE(mc.rd_Max_Comp_Strain[1][At(n)] >= F(0.0038f) || mc.c_Yield_Mark[1][At(n)] == 'Z');
    EXPECT_GE(mc.rd_Max_Comp_Strain[1][At(n)], 0.003);
    std::vector<Strand> strands;
    for (int k = 1; k <= pile.strands; ++k) {
      strands.push_back({r.Record_Bar_Arrays.rd_Y[At(k)], r.Record_Bar_Arrays.rd_Area[At(k)]});
    }
    const double expected = Fibre_Capacity(pile, strands, r.rd_Rebar_Modulus, 0.8 * pile.P0 / 1000.0, 0.0);
    EXPECT_NEAR(mc.rd_Nominal_Moment[1], expected, 0.01 * expected);
    EXPECT_EQ(s.m_ei.M_EI_Nominal_Moment_Capacity[1][1], 1000.0 * mc.rd_Nominal_Moment[1]);
  }
}

// The piles jacked to 0.75 fpu As (20 percent loss leaves 297 kips on the square piles, 397 on
// the octagon; the corner cut is 1.5 in). Their capacities were worked out apart from this
// program by a fibre model of 2800 strips, the strands as equivalent circles on their centres
// displacing their concrete, the compression face at the total strain 0.003. This prestress is
// twice the fixture pile's, so a prestrain, strand law or centring fault shows twice as large;
// at zero thrust the depth of zero added strain of the first points lies outside the section,
// and only the depth of zero total strain lets the curve run on.
TEST(SectionCurves, HeavilyPrestressedPilesMatchAFibreModelAtZeroAndSixteenKips) {
  constexpr double kJacking = 0.75 * 270000.0 * 0.153;  // lb per strand
  struct Case {
    Prestressed_Pile pile;
    double T;
    double Mn;  // kip-in
  };
  const Case cases[] = {
      {{"square 14 in", kSquareSolidPrestressed, 14.0, 0.0, 12, Pattern::Square_Y_Faces, 2.0, 12 * kJacking}, 0.0, 2051.39},
      {{"square 14 in", kSquareSolidPrestressed, 14.0, 0.0, 12, Pattern::Square_Y_Faces, 2.0, 12 * kJacking}, 16.0, 2077.88},
      {{"chamfered square 14 in", kSquareSolidPrestressed, 14.0, 1.5, 12, Pattern::Square_Y_Faces, 2.0, 12 * kJacking}, 0.0, 1989.20},
      {{"chamfered square 14 in", kSquareSolidPrestressed, 14.0, 1.5, 12, Pattern::Square_Y_Faces, 2.0, 12 * kJacking}, 16.0, 2013.62},
      {{"octagonal 24 in", kOctagonalSolidPrestressed, 24.0, 0.0, 16, Pattern::Circle, 3.0, 16 * kJacking}, 0.0, 5176.60},
      {{"octagonal 24 in", kOctagonalSolidPrestressed, 24.0, 0.0, 16, Pattern::Circle, 3.0, 16 * kJacking}, 16.0, 5260.36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pile.name) + " at " + fmt::F(c.T, 8, 1) + " kips");
    auto state = testing::Make_State();
    auto& s = *state;
    Set_Prestressed_Pile(s, c.pile);
    Run_Section(s, 3, {c.T});
    ASSERT_EQ(s.run.i_ErrorNumber, 0);
    const auto& mc = s.section.mc;
    EXPECT_GT(mc.i_Curve_Point_Count[1], 100);
    EXPECT_NEAR(mc.rd_Nominal_Moment[1], c.Mn, 0.001 * c.Mn);
  }
}

// The square pile of the prestressed fixture under its lateral load alone: its curve has more
// than one point and a capacity, so the pile solution has a stiffness to converge with (a
// one-point curve of Mn 0 would leave it none, and it would diverge).
TEST(SectionCurves, PileRunOfASquarePrestressedPileWithoutAxialLoadConverges) {
  std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/keyword_prestressed_square_pile.vgo");
  const std::string load = "1 1 8000 0 50000 1";
  const std::size_t at = input.find(load);
  ASSERT_NE(at, std::string::npos);
  input.replace(at, load.size(), "1 1 8000 0 0 1");
  const testing::Finished_Run run = testing::Run_Whole_Input(input);
  EXPECT_EQ(run.end_code, 0) << run.runtime;
  EXPECT_EQ(run.report.find("Runtime Error"), std::string::npos);
  EXPECT_NE(run.report.find("Axial Thrust Force =      0.000 kips"), std::string::npos);
}

// A doubly symmetric section carries no moment at zero curvature whatever its thrust: its first
// two points lie on a line through the origin (the uncracked curve is straight to 1e-5 there).
TEST(SectionCurves, SymmetricPrestressedSectionHasNoMomentAtZeroCurvature) {
  for (double T : {0.0, 100.0, 300.0}) {
    SCOPED_TRACE(T);
    auto state = testing::Make_State();
    auto& s = *state;
    Set_Prestressed_Pile(s, kPiles[0]);
    Run_Section(s, 3, {T});
    ASSERT_EQ(s.run.i_ErrorNumber, 0);
    const auto& M = s.section.mc.rd_Moment[1];
    ASSERT_GT(M[1], 0.0);
    EXPECT_NEAR(2.0 * M[1] - M[2], 0.0, 1.0E-3 * M[1]);
  }
}

void US_Drilled_Shaft(Engine_State& s) {
  auto& r = testing::Only_Section(s, kDrilledShaft, i_USCS);
  r.rd_Section_Diameter = 24.0;
  testing::Eight_Bars_On_A_Circle(r);
}

// The 24 in shaft of 8 bars of 0.79 in2 under -370 kips, near its tensile capacity of -379.2:
// its steel carries the thrust, the curve runs through all 150 points far below 0.003, and its
// capacity is the largest moment it developed, in the summary (beside the strain at which it
// developed) and in the stored table.
TEST(SectionCurves, CurveEndingBelowTheNominalStrainHasItsLargestMomentAsCapacity) {
  auto state = testing::Make_State();
  auto& s = *state;
  US_Drilled_Shaft(s);
  Run_Section(s, 3, {-370.0});
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const auto& mc = s.section.mc;
  ASSERT_EQ(mc.i_Curve_Point_Count[1], 150);
  double largest = 0.0;
  double strain_of_largest = 0.0;
  for (int p = 1; p <= 150; ++p) {
    EXPECT_LT(mc.rd_Max_Comp_Strain[1][At(p)], 0.003);
    if (mc.rd_Moment[1][At(p)] > largest) {
      largest = mc.rd_Moment[1][At(p)];
      strain_of_largest = mc.rd_Max_Comp_Strain[1][At(p)];
    }
  }
  EXPECT_EQ(mc.rd_Strain_At_Nominal_Moment[1], strain_of_largest);
  EXPECT_GT(largest, 0.0);
  EXPECT_EQ(mc.rd_Nominal_Moment[1], largest);
  EXPECT_EQ(s.m_ei.M_EI_Nominal_Moment_Capacity[1][1], 1000.0 * largest);
  const std::string report = s.files.report.text();
  EXPECT_NE(report.find("   1              -370.000" + fmt::F(largest, 22, 3) + fmt::F(strain_of_largest, 21, 8) + "\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find(testing::Joined(
                {"Warning: 150 values were calculated for moment-curvature.",
                 "The curvature steps ended before the compressive strain of the concrete reached 0.0038.", "",
                 "The nominal moment capacity of this axial thrust is the largest moment the curve developed."})),
            std::string::npos);
  EXPECT_EQ(s.warnings.i_WarningCount[305], 1);
}

// The fracture strain of the concrete law: (sqrt(1 + fr/f'c) - 1) eps0 with fr = -k sqrt(1000 f'c).
double Fracture_Strain(double fc, double k) {
  const double Ec = 57.0 * std::sqrt(1000.0 * fc);
  const double fr = -k * std::sqrt(1000.0 * fc);
  return (std::sqrt(1.0 + fr / fc) - 1.0) * F(1.7f) * fc / Ec;
}

// "C" from the first point whose tension face (prestrain included) passes the fracture strain,
// and on every later point; never before it.
TEST(SectionCurves, CrackMarkFromTheFirstPointWhoseTensionFaceCracks) {
  struct Case {
    const char* name;
    bool prestressed;
    double T;
  };
  for (const Case& c : {Case{"24 in shaft at 300 kips", false, 300.0}, Case{"24 in shaft at 0", false, 0.0},
                        Case{"square prestressed pile at 0", true, 0.0}}) {
    SCOPED_TRACE(c.name);
    auto state = testing::Make_State();
    auto& s = *state;
    double fracture = 0.0;
    if (c.prestressed) {
      Set_Prestressed_Pile(s, kPiles[0]);
      fracture = Fracture_Strain(6.0, F(0.004f));
    } else {
      US_Drilled_Shaft(s);
      fracture = Fracture_Strain(4.0, F(0.0075f));
    }
    Run_Section(s, 3, {c.T});
    ASSERT_EQ(s.run.i_ErrorNumber, 0);
    const auto& mc = s.section.mc;
    const double prestrain = s.section.materials.rd_Concrete_Initial_Strain;
    bool cracked = false;
    int first = 0;
    for (int p = 1; p <= mc.i_Curve_Point_Count[1]; ++p) {
      cracked = cracked || mc.rd_Max_Tens_Strain[1][At(p)] + prestrain < fracture;
      if (cracked && first == 0) first = p;
      EXPECT_EQ(mc.c_Crack_Mark[1][At(p)], cracked ? 'C' : ' ') << "point " << p;
    }
    EXPECT_GT(first, 1);
  }
}


// The sections of the twin runs, in SI numbers (m, kPa, kN).
void Bars_SI(Pile_Section_Record& r) {
  r.rd_fc = 27580.0;
  r.rd_Rebar_Yield_Stress = 413700.0;
  r.rd_Rebar_Modulus = 2.0E8;
}

void SI_Drilled_Shaft(Pile_Section_Record& r) {
  Bars_SI(r);
  r.rd_Section_Diameter = 0.6;
  r.b_Rebar_In_Circle = true;
  r.i_Number_of_Bars = 8;
  r.i_Bars_Per_Bundle = 1;
  r.rd_Circle_Bar_Diameter = 0.0254;
  r.rd_Circle_Bar_Area = 5.07E-4;
  r.rd_Rebar_Cover = 0.075;
}

void SI_Rectangle(Pile_Section_Record& r) {
  Bars_SI(r);
  r.rd_Rect_Depth = 0.6;
  r.rd_Rect_Width = 0.3;
  r.b_Rebar_In_Circle = false;
  r.i_Number_of_Bars = 4;
  auto& b = r.Record_Bar_Arrays;
  for (int k = 1; k <= 4; ++k) {
    b.rd_Diameter[At(k)] = 0.0254;
    b.rd_Area[At(k)] = 5.07E-4;
    b.rd_X[At(k)] = k % 2 == 0 ? 0.08 : -0.08;
    b.rd_Y[At(k)] = k <= 2 ? -0.23 : 0.23;
  }
}

void SI_Cased_Shaft(Pile_Section_Record& r) {
  SI_Drilled_Shaft(r);
  r.rd_Section_Diameter = 0.9;
  r.rd_Shell_Thickness = 0.0127;
  r.rd_Shell_Yield_Stress = 248000.0;
  r.rd_Shell_Modulus = 2.0E8;
}

// A general-unit run takes every unit-dependent formula and table of the sections as SI does:
// its curves are the SI run's of the same numbers, and not a degenerate one.
TEST(SectionCurves, GeneralUnitRunEqualsTheSIRunOfTheSameNumbers) {
  struct Twin {
    const char* name;
    int type;
    void (*set)(Pile_Section_Record&);
  };
  const Twin twins[] = {{"drilled shaft", kDrilledShaft, &SI_Drilled_Shaft},
                        {"rectangle", kRectangularConcrete, &SI_Rectangle},
                        {"cased shaft", kCasedShaft, &SI_Cased_Shaft},
                        {"prestressed square pile", kSquareSolidPrestressed, nullptr}};
  for (const Twin& twin : twins) {
    SCOPED_TRACE(twin.name);
    std::unique_ptr<Engine_State> runs[2];
    const int units[2] = {i_SI, i_GENERAL};
    for (int u = 0; u < 2; ++u) {
      runs[u] = testing::Make_State();
      auto& s = *runs[u];
      if (twin.set != nullptr) {
        twin.set(testing::Only_Section(s, twin.type, units[u]));
      } else {
        // The square pile of 0.3556 m (14 in) with the table's strands in metres, 750 kN.
        const Prestressed_Pile pile{"", kSquareSolidPrestressed, 0.3556, 0.0, 12, Pattern::Square_Y_Faces, 0.0508,
                                    750.0};
        auto& r = Set_Prestressed_Pile(s, pile, units[u]);
        r.rd_fc = 41370.0;
      }
      Run_Section(s, 3, {0.0, 500.0});
      ASSERT_EQ(s.run.i_ErrorNumber, 0) << s.files.report.text();
    }
    const auto& si = runs[0]->section.mc;
    const auto& general = runs[1]->section.mc;
    const auto same = [](double a, double b) { return std::fabs(a - b) <= 1.0E-9 * std::max(std::fabs(a), std::fabs(b)); };
    for (int k = 1; k <= 2; ++k) {
      const int n = si.i_Curve_Point_Count[At(k)];
      EXPECT_GT(n, 10);
      EXPECT_GT(si.rd_Nominal_Moment[At(k)], 0.0);
      ASSERT_EQ(general.i_Curve_Point_Count[At(k)], n);
      EXPECT_TRUE(same(general.rd_Nominal_Moment[At(k)], si.rd_Nominal_Moment[At(k)]))
          << general.rd_Nominal_Moment[At(k)] << " " << si.rd_Nominal_Moment[At(k)];
      for (int p = 1; p <= n; ++p) {
        EXPECT_TRUE(same(general.rd_Curvature[At(k)][At(p)], si.rd_Curvature[At(k)][At(p)])) << p;
        EXPECT_TRUE(same(general.rd_Moment[At(k)][At(p)], si.rd_Moment[At(k)][At(p)])) << p;
        EXPECT_TRUE(same(general.rd_Bending_Stiffness[At(k)][At(p)], si.rd_Bending_Stiffness[At(k)][At(p)])) << p;
      }
    }
    EXPECT_TRUE(same(runs[1]->section.concrete.rd_Concrete_Modulus, runs[0]->section.concrete.rd_Concrete_Modulus));
  }
}

std::string Fixture_With(const std::string& name, const std::string& from, const std::string& to) {
  std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
  const std::size_t at = input.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) input.replace(at, from.size(), to);
  return input;
}

// An EI-only run of a type-13 section writes the plot records of its tables as every computed
// section does: "Line 3" once, then per thrust "Line 4" with its point count and that many
// "Line 5" records.
TEST(SectionCurves, EiOnlyRunOfAUserCurveSectionWritesItsPlotRecords) {
  const testing::Finished_Run run =
      testing::Run_Whole_Input(Fixture_With("keyword_user_curves.vgo", "ComputeEIOnly NO", "ComputeEIOnly YES"));
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  const std::vector<std::string> lines = testing::Lines_Of(run.plot);
  int line3 = 0, line4 = 0, line5 = 0, expected5 = 0;
  for (const std::string& line : lines) {
    if (line.find("Line 3 : Total number of axial thrusts for EI-only computations") != std::string::npos) ++line3;
    if (line.find("Line 4 :") != std::string::npos) {
      ++line4;
      expected5 += std::stoi(line.substr(0, 5));
    }
    if (line.find("Line 5 :") != std::string::npos) ++line5;
  }
  EXPECT_EQ(line3, 1);
  EXPECT_GE(line4, 1);
  EXPECT_GT(expected5, 1);
  EXPECT_EQ(line5, expected5);
}

// A drilled shaft of diameter 0 without bars: the EI-only run ends with the width error a run
// with load cases gives, not with a section of "NaN percent" steel.
TEST(SectionCurves, EiOnlyRunOfAShaftOfDiameterZeroIsTheInputError) {
  for (const char* ei_only : {"ComputeEIOnly NO", "ComputeEIOnly YES"}) {
    SCOPED_TRACE(ei_only);
    std::string input = Fixture_With("keyword_concrete_sections.vgo", "ComputeEIOnly NO", ei_only);
    const std::size_t from = input.find("SECTIONS\n");
    const std::size_t to = input.find("SOIL LAYERS\n");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    input.replace(from, to - from,
                  testing::Joined({"SECTIONS", "1", "1", "1", "10", "0", "4000", "0.75",
                                   "Use default concrete tensile strength",
                                   "Use internal stress-strain curve for concrete", "No rebar"}));
    const testing::Finished_Run run = testing::Run_Whole_Input(input);
    EXPECT_EQ(run.end_code, 127) << run.report;
    EXPECT_NE(run.report.find("**** Input Data Error No. 27 ****"), std::string::npos);
    EXPECT_EQ(run.report.find("NaN"), std::string::npos);
  }
}

}  // namespace
}  // namespace vgo
