// Whole EI-only runs of sections whose capacities show in the summary: the strain printed
// beside a capacity is the strain at which that capacity developed; a prestressed pile under
// tension thrusts keeps its prestress through its cracking load, which it reaches near
// -(fpc + |fr|) Ac; a thrust that no depth carries at the first curvature ends the run with
// runtime error 16 naming the largest force the section carries there; and a curve that starts
// past the strain 0.003 has the moment of its first point as capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/fortran_format.h"
#include "input/input_test_support.h"
#include "section/prestress_test_support.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Lines_Of;

constexpr double kPi = 3.141592653589793;

const std::vector<std::string> kRoundPile = testing::Keyword_Record(testing::kRoundPile24);

// A 36 in shaft of f'c 4 ksi with 4 No. 5 bars (0.31 in2, 0.12 percent of the section).
const std::vector<std::string> kLightShaft = {
    "1", "1", "40", "36", "4000", "0.75", "Use default concrete tensile strength",
    "Use internal stress-strain curve for concrete", "Rebar Arrangement Not Same As Section Above",
    "Rebar in circle", "60000", "29000000", "1", "4", "0.625", "0.31", "3", "0"};

using testing::Capacity_Row;
using testing::Capacity_Rows;
using testing::Curve_Row;
using testing::Curve_Rows;
using testing::EI_Only_Input;

// The square pile under -400 kips, 0.81 of its tensile capacity, runs through its 150 points
// with its moment still rising (its compression zone is shallow, its face far below 0.003):
// its capacity is the moment of its last point, and the summary prints that point's
// compressive strain. The light shaft cracks at its largest moment (its four bars yield below
// the cracking moment) and carries it, held from falling, through all 150 points: its capacity
// developed at its first cracked point, which holds the moment where the crack opened within
// its step, and whose strain the summary prints. Neither prints the strain
// 0.003 it never reached. The shaft's warning 305 says the same in the section pages and in
// the warning summary.
TEST(SectionCapacityRuns, StrainBesideACapacityIsTheStrainItDevelopedAt) {
  struct Case {
    const char* name;
    std::vector<std::string> section;
    double thrust;
    bool cracks_at_capacity;
  };
  const Case cases[] = {{"square prestressed pile", testing::Keyword_Record(testing::kSquarePile24), -400.0, false},
                        {"lightly reinforced shaft", kLightShaft, 0.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::Finished_Run run = testing::Run_Whole_Input(EI_Only_Input(c.section, {c.thrust}));
    ASSERT_EQ(run.end_code, -305) << run.runtime;
    const std::vector<Capacity_Row> summary = Capacity_Rows(run.report);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].text.substr(48), fmt::F(summary[0].strain, 21, 8));
    const std::vector<Curve_Row> curve = Curve_Rows(run.report, "Axial Thrust Force =" + fmt::F(c.thrust, 11, 3) + " kips  ");
    ASSERT_EQ(curve.size(), 150u);
    // The first point that reached the capacity, and every point before it below it.
    std::size_t first = 0;
    while (first < curve.size() && std::fabs(curve[first].moment - summary[0].moment) > 5.0E-4) ++first;
    ASSERT_LT(first, curve.size());
    EXPECT_NEAR(summary[0].strain, curve[first].comp_strain, 5.0E-8);
    EXPECT_LT(summary[0].strain, 0.0025);
    if (c.cracks_at_capacity) {
      // The first cracked point, which holds the moment at which the crack opened within its
      // step: uncracked before it, marked "C" from it on.
      EXPECT_EQ(curve[first - 1].marks.find('C'), std::string::npos);
      EXPECT_NE(curve[first].marks.find('C'), std::string::npos);
      EXPECT_GT(curve[first].moment, curve[first - 1].moment);
    } else {
      EXPECT_EQ(first, curve.size() - 1);
      EXPECT_GT(curve[first].moment, curve[first - 1].moment);
    }
    EXPECT_EQ(run.report.find("           0.00300000\n"), std::string::npos);
  }
  const testing::Finished_Run shaft = testing::Run_Whole_Input(EI_Only_Input(kLightShaft, {0.0}));
  EXPECT_NE(shaft.report.find(testing::Joined(
                {"Warning: 150 values were calculated for moment-curvature.",
                 "The curvature steps ended before the compressive strain of the concrete reached 0.0038.", "",
                 "The nominal moment capacity of this axial thrust is the largest moment the curve developed."})),
            std::string::npos);
  EXPECT_NE(shaft.report.find(testing::Joined({"***** Warning *****", "",
                                               "Too many values were calculated for moment-curvature.",
                                               "The curvature steps ended before the compressive strain of the concrete ",
                                               "reached 0.0038.  The nominal moment capacity of that axial thrust is the ",
                                               "largest moment the curve developed."})),
            std::string::npos)
      << shaft.report;
  EXPECT_EQ(shaft.report.find("under-reinforced"), std::string::npos);
  EXPECT_EQ(shaft.report.find("amount of steel reinforcement"), std::string::npos);
}

// The round pile's concrete cracks through where a uniform strain from the prestressed state
// takes it from its precompression ec to its fracture strain et: it carries fr Ac then, the
// strands (elastic in the PCI 270 law) As 28500 (es + et - ec), in all about -393.4 kips.
// Beyond it every point of a curve is cracked, while at -300 kips a uniform strain leaves the
// concrete short of its fracture strain and the first point is uncracked. The capacity is
// continuous across the cracking load (its step there is that of the neighbouring thrusts),
// and across the thrusts of -130 to -115 kips the capacity and the first-point stiffness
// change smoothly (no step where a cracking load without the precompression would lie, near
// -123.3 kips); the capacity at -125 kips is within 0.1 percent of an independent fibre
// model's 3,263.9 in-kip, and the thrusts of 0 and above keep their capacities.
TEST(SectionCapacityRuns, PrestressedPileInTensionKeepsItsPrestressThroughCracking) {
  const double As = 12.0 * 0.153;
  const double Ac = kPi * 144.0 - As;
  const double Ec = 57.0 * std::sqrt(6000.0);
  const double fr = -static_cast<double>(0.004f) * std::sqrt(6000.0);
  const double eps0 = static_cast<double>(1.7f) * 6.0 / Ec;
  const double et = (std::sqrt(1.0 + fr / 6.0) - 1.0) * eps0;
  const double ec = 240.0 / (Ec * Ac);
  const double es = -240.0 / (28000.0 * As);
  const double Tcr = fr * Ac + As * 28500.0 * (es + et - ec);
  EXPECT_NEAR(Tcr, -393.36, 0.01);
  const auto in_pounds = [](double T) { return std::round(T * 1000.0) / 1000.0; };
  const std::vector<double> thrusts = {in_pounds(Tcr - 3.0), in_pounds(Tcr - 1.0), in_pounds(Tcr + 1.0),
                                       in_pounds(Tcr + 3.0), -300.0, -130.0, -125.0, -120.0, -115.0, 0.0, 100.0,
                                       400.0};
  const testing::Finished_Run run = testing::Run_Whole_Input(EI_Only_Input(kRoundPile, thrusts));
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  const std::vector<Capacity_Row> summary = Capacity_Rows(run.report);
  ASSERT_EQ(summary.size(), thrusts.size());
  const auto curve_of = [&](double T) {
    std::string heading = "Axial Thrust Force =";
    heading += fmt::F(T, 11, 3) + " kips  ";
    return Curve_Rows(run.report, heading);
  };
  for (std::size_t k = 0; k <= 1; ++k) {
    const std::vector<Curve_Row> cracked = curve_of(thrusts[k]);
    ASSERT_GT(cracked.size(), 1u);
    for (const Curve_Row& row : cracked) EXPECT_NE(row.marks.find('C'), std::string::npos);
  }
  EXPECT_EQ(curve_of(-300.0)[0].marks.find('C'), std::string::npos);
  const double below = summary[1].moment - summary[0].moment;
  const double across = summary[2].moment - summary[1].moment;
  const double above = summary[3].moment - summary[2].moment;
  EXPECT_GT(below, 0.0);
  EXPECT_GT(above, 0.0);
  EXPECT_NEAR(across, 0.5 * (below + above), 0.25 * 0.5 * (below + above));
  // The capacities of the tension thrusts from -130 kips grow by about 1 percent per 5 kips.
  for (std::size_t k = 6; k <= 8; ++k) {
    const double step = summary[k].moment / summary[k - 1].moment - 1.0;
    EXPECT_GT(step, 0.005) << summary[k].text;
    EXPECT_LT(step, 0.015) << summary[k].text;
  }
  EXPECT_NEAR(summary[6].moment, 3263.9, 0.001 * 3263.9);
  std::vector<double> first_stiffness;
  for (std::size_t k = 5; k <= 8; ++k) first_stiffness.push_back(curve_of(thrusts[k])[0].stiffness);
  for (std::size_t k = 1; k < first_stiffness.size(); ++k) {
    EXPECT_NEAR(first_stiffness[k], first_stiffness[k - 1], 0.02 * first_stiffness[k - 1]) << k;
  }
  EXPECT_EQ(summary[9].text, "  10                 0.000              4083.360           0.00300000");
  EXPECT_EQ(summary[10].text, "  11               100.000              4658.725           0.00300000");
  EXPECT_EQ(summary[11].text, "  12               400.000              5875.971           0.00300000");
}

// A 24 in shaft of strength fc (psi) with 8 No. 8 bars (0.79 in2, fy 60 ksi) on a circle
// under 3 in of cover, and its compressive capacity 0.85 f'c (Ag - As) + fy As in kips (f'c in ksi).
std::vector<std::string> Shaft_With_Eight_Bars(const char* fc) {
  return {"1", "1", "40", "24", fc, "0.75", "Use default concrete tensile strength",
          "Use internal stress-strain curve for concrete", "Rebar Arrangement Not Same As Section Above",
          "Rebar in circle", "60000", "29000000", "1", "8", "1.0", "0.79", "3", "0"};
}

double Shaft_Compressive_Capacity(double fc_ksi) { return 0.85 * fc_ksi * (kPi * 144.0 - 6.32) + 60.0 * 6.32; }

// A 24 in shaft of f'c 1,000,000 psi with 8 No. 8 bars under half its compressive capacity,
// 0.5 (0.85 x 1000 x (452.389 - 6.32) + 60 x 6.32) = 189,769 kips: its parabola peaks at
// eps0 = 1.7 f'c / Ec = 0.0298, far beyond the crushing strain 0.0038, so its concrete carries
// at most 1000 (2x - x^2) ksi with x = 0.0038 / eps0, 238.6 ksi: with the yielded bars, at most
// about 106,800 kips at any depth. At the first curvature every slice beyond crushing gives a
// flat force, which is not the thrust: no depth is accepted, and the run ends with runtime
// error 16, naming the thrust and the largest force the section carries there.
TEST(SectionCapacityRuns, ThrustBeyondTheSectionAtTheFirstCurvatureEndsWithRuntimeError16) {
  const std::vector<std::string> shaft = Shaft_With_Eight_Bars("1000000");
  const double Pc = Shaft_Compressive_Capacity(1000.0);
  const testing::Finished_Run run = testing::Run_Whole_Input(EI_Only_Input(shaft, {0.5 * Pc}));
  EXPECT_EQ(run.end_code, 216) << run.runtime;
  const std::vector<std::string> lines = Lines_Of(run.report);
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != "**** Runtime Error No. 16 ****") ++at;
  ASSERT_LT(at + 5, lines.size()) << run.report;
  EXPECT_EQ(lines[at + 1], "");
  EXPECT_EQ(lines[at + 2], "Location of neutral axis was not found within 1,000 iterations.");
  const std::string& line = lines[at + 3];
  const std::string head = "No depth carries the thrust of" + fmt::F(std::round(500.0 * Pc) / 1000.0, 15, 3) +
                           " kips   at the first curvature; the largest force there is";
  ASSERT_EQ(line.substr(0, head.size()), head) << line;
  ASSERT_EQ(line.size(), head.size() + 15u + 8u) << line;
  EXPECT_EQ(line.substr(head.size() + 15), " kips   ");
  const double largest = std::strtod(line.substr(head.size(), 15).c_str(), nullptr);
  const double x = 0.0038 / (static_cast<double>(1.7f) * 1000.0 / (57.0 * 1000.0));
  const double uniform = 1000.0 * (2.0 * x - x * x) * (kPi * 144.0 - 6.32) + 60.0 * 6.32;
  EXPECT_LT(largest, uniform);
  EXPECT_GT(largest, 0.99 * uniform);
  EXPECT_EQ(lines[at + 4], "");
  EXPECT_EQ(run.report.find("Summary of Results for Nominal"), std::string::npos);
}

// A 24 in shaft of f'c 50 ksi with 8 No. 8 bars under 0.88 of its compressive capacity
// Pc = 0.85 x 50 x (452.389 - 6.32) + 60 x 6.32 = 19,337.147 kips: the thrust alone strains its
// face beyond 0.003, so its curve starts past the strain of the capacity, with nothing below it
// to interpolate from. The capacity is the moment of the first point, at that point's strain,
// not the line through the first two points taken back to 0.003 (-3,106.252 in-kip).
TEST(SectionCapacityRuns, CurveStartingPastTheCapacityStrainHasItsFirstMomentAsCapacity) {
  const std::vector<std::string> shaft = Shaft_With_Eight_Bars("50000");
  const double Pc = Shaft_Compressive_Capacity(50.0);
  const double T = std::round(0.88 * Pc * 1000.0) / 1000.0;
  const testing::Finished_Run run = testing::Run_Whole_Input(EI_Only_Input(shaft, {T}));
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  const std::vector<Capacity_Row> summary = Capacity_Rows(run.report);
  ASSERT_EQ(summary.size(), 1u);
  const std::vector<Curve_Row> curve = Curve_Rows(run.report, "Axial Thrust Force =" + fmt::F(T, 11, 3) + " kips  ");
  ASSERT_GT(curve.size(), 2u);
  EXPECT_GT(curve[0].comp_strain, 0.003);
  EXPECT_GT(curve[0].moment, 0.0);
  EXPECT_NEAR(summary[0].moment, curve[0].moment, 5.0E-7 * curve[0].moment + 5.0E-4);
  EXPECT_NEAR(summary[0].strain, curve[0].comp_strain, 5.0E-8);
  EXPECT_EQ(summary[0].text.substr(0, 26), "   1             " + fmt::F(T, 9, 3));
}

}  // namespace
}  // namespace vgo
