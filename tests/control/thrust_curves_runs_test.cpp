// Whole runs of load cases whose axial thrust lies below, on, between and above the thrusts of
// the pile's bending-stiffness curves: a case outside them is warned of, by name, its thrust
// and the thrusts, and counted in the warning summary; and sections of user curves at several
// thrusts, whose stiffness at a thrust between two curves is read between those two.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/whole_run.h"

namespace vgo {
namespace {

int Occurrences(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// A 60 ft steel pipe, 24 in by 0.5 in, in soft clay over sand, analysis type 3 with curves at
// 0 and 500 kips (given in pounds), in the previous-version or the untagged format, under a
// head shear of 10 kips at each of the axial loads (lb).
std::string Older_Pipe_File(bool previous, const std::string& axial_loads) {
  std::string cases;
  int n = 0;
  for (std::size_t start = 0; start < axial_loads.size();) {
    std::size_t end = axial_loads.find(' ', start);
    if (end == std::string::npos) end = axial_loads.size();
    cases += "1 10000 0 " + axial_loads.substr(start, end - start) + "\n";
    ++n;
    start = end + 1;
  }
  const std::string row = "24 2549 36.9 29000000";
  return std::string(previous ? "VARNOP5\n" : "") + "Thrust run\n1 3 0 0 0\n60 2 0.0 60.0 0.0\n0 " + row + "\n60 " +
         row + "\n2 4 4 0 0\n" + (previous ? "1 0 20 0 0\n5 20 70 90 90\n" : "1 0 20 0\n5 20 70 90\n") +
         "0 50\n20 50\n20 50\n70 60\n" +
         (previous ? "0 400 0 0.02 0\n20 600 0 0.01 0\n20 0 34 0 0\n70 0 34 0 0\n"
                   : "0 400 0 0.02\n20 600 0 0.01\n20 0 34 0\n70 0 34 0\n") +
         "0 1 0\n" + std::to_string(n) + "\n" + cases + "0\n1 1 0\n500 1.0E-5 10.0\n" +
         (previous ? "1\n2\n0\n500000\n5\n0 0 36000 29000000\n0 24 0 0.5 0\n"
                   : "5 2\n0 500000\n0 0 36000 29000000\n0 24 0 0.5 0\n");
}

const std::string kHead = "**** Warning - Axial Thrust Outside the Thrust List ****";

std::string Block(int lc, const std::string& thrust, bool below) {
  return "\n" + kHead + "\n\nThe axial thrust of load case " + std::to_string(lc) + "," + thrust + " kips, lies " +
         (below ? "below" : "above") +
         " the axial thrusts of the\nbending-stiffness curves, from  0.0000E+00 to  5.0000E+02 kips.\n"
         "The bending stiffness is that of the curve of the " +
         (below ? "lowest" : "highest") + " thrust, without interpolation.\n\n";
}

const std::string kSummaryText =
    "\n" + kHead +
    "\n\nThe axial thrust of one or more load cases lies outside the axial thrusts of the\n"
    "bending-stiffness curves.  The bending stiffness of such a case is that of the curve\n"
    "of the nearest thrust, without interpolation.  Listing thrusts near the axial loads\n"
    "of the load cases keeps the bending stiffness near that of the case's own thrust.\n\n";

TEST(ThrustCurvesRuns, ACaseBelowOrAboveTheOlderFormatsThrustListIsWarnedOfAndCounted) {
  for (const bool previous : {true, false}) {
    SCOPED_TRACE(previous ? "previous-version" : "untagged");
    // Below, on the first, between, on the last and above the thrusts of 0 and 500 kips.
    const testing::Finished_Run run =
        testing::Run_Whole_Input(Older_Pipe_File(previous, "-100000 0 250000 500000 600000"));
    ASSERT_EQ(run.end_code, -1061) << run.runtime;
    for (const std::string* file : {&run.report, &run.runtime}) {
      EXPECT_NE(file->find(Block(1, " -1.0000E+02", true)), std::string::npos);
      EXPECT_NE(file->find(Block(5, "  6.0000E+02", false)), std::string::npos);
      for (int lc : {2, 3, 4}) EXPECT_EQ(file->find("thrust of load case " + std::to_string(lc) + ","), std::string::npos);
    }
    // Each block stands before its case's results; the summary prints the text once.
    EXPECT_LT(run.report.find(Block(5, "  6.0000E+02", false)),
              run.report.find("for Lateral Loading for Load Case Number 5"));
    EXPECT_GT(run.report.find(Block(5, "  6.0000E+02", false)),
              run.report.find("for Lateral Loading for Load Case Number 4"));
    EXPECT_NE(run.report.find("The following warning was reported 2 times\n\n" + kSummaryText), std::string::npos);
    EXPECT_EQ(Occurrences(run.report, kHead), 3);
    EXPECT_EQ(Occurrences(run.runtime, kHead), 2);
  }
  // Every case within the list: no warning.
  const testing::Finished_Run inside = testing::Run_Whole_Input(Older_Pipe_File(true, "0 250000 500000"));
  EXPECT_EQ(inside.end_code, 0) << inside.runtime;
  EXPECT_EQ(inside.report.find(kHead), std::string::npos);
}


// A 40 ft pile of one type-13 section (24 in wide) in soft clay with user curves at the given
// thrusts (lb) of the curves below, under a head shear of 40 kips at each axial load (lb).
struct User_Curve {
  double thrust;
  std::vector<std::pair<double, double>> points;  // (moment in-lb, EI lb-in2)
};

const User_Curve kCurves[] = {
    {0.0, {{0.0, 5.6E10}, {2.0E6, 5.6E10}, {4.0E6, 4.0E10}, {8.0E6, 1.5E10}}},
    {200000.0, {{0.0, 8.0E10}, {3.0E6, 8.0E10}, {6.0E6, 5.0E10}, {9.0E6, 2.5E10}}},
    {400000.0, {{0.0, 1.1E11}, {4.0E6, 1.1E11}, {7.0E6, 7.0E10}, {10.0E6, 3.5E10}}},
};

// In the keyword format (a section of type 13, thrusts in lb) or the untagged one (analysis
// type 4, thrusts in kips).
std::string User_Curves_File(const std::vector<const User_Curve*>& curves, const std::vector<double>& axial_loads,
                             bool keyword = true) {
  std::ostringstream in;
  in.precision(17);
  if (keyword) {
    in << "VARNOP6\nTITLE\nUser curves at several thrusts\n\n\n\n\nOPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\n"
          "UseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\nMaxIterations 500\n"
          "MaxDeflection 10.0\nTolerance 1.0E-8\nIncrements 100\nPrintSummaryOnly NO\nPrintIncrement 10\n"
          "PrintPYCurves NO\nComputeInteraction NO\nSECTIONS\n1\n1 user curves\n13\n40\n24\n"
       << curves.size() << "\n";
    for (const User_Curve* c : curves) {
      in << c->thrust << "\n" << c->points.size() << "\n";
      for (const auto& [M, EI] : c->points) in << M << "\n" << EI << "\n";
    }
    in << "SOIL LAYERS\n1\n1 0 45\n110 500 0.02\n110 800 0.01\nLOADING\n" << axial_loads.size() << "\n";
    for (std::size_t k = 0; k < axial_loads.size(); ++k) in << k + 1 << " 1 40000 0 " << axial_loads[k] << " 1\n";
    in << "0\nEND\n";
    return in.str();
  }
  in << "User curves at several thrusts\n1 4 0 0 0\n100 2 0.0 40.0 0.0\n0 24 1942 27.8 2.9E7\n40 24 1942 27.8 2.9E7\n"
        "1 2 2 0 0\n1 0 45 0\n0 110\n45 110\n0 500 0 0.02\n45 800 0 0.01\n0 1 0\n"
     << axial_loads.size() << "\n";
  for (double P : axial_loads) in << "1 40000 0 " << P << "\n";
  in << "0\n10 1 0\n500 1.0E-8 10.0\n" << curves.size() << "\n";
  for (const User_Curve* c : curves) {
    in << c->thrust / 1000.0 << " " << c->points.size() << "\n";
    for (const auto& [M, EI] : c->points) in << M << " " << EI << "\n";
  }
  return in.str();
}

// The head deflection of load case lc from its output summary.
double Head_Deflection(const std::string& report, int lc) {
  const std::size_t summary = report.find("Output Summary for Load Case No. " + std::to_string(lc) + ":");
  const std::string label = "Pile-head deflection             =";
  const std::size_t at = report.find(label, summary);
  if (summary == std::string::npos || at == std::string::npos) return -1.0;
  return std::stod(report.substr(at + label.size(), 15));
}

TEST(ThrustCurvesRuns, UserCurvesAtSeveralThrustsAreReadBetweenTheTwoThatBracketACase) {
  constexpr double kHair = 1.0;  // lb
  for (const bool keyword : {true, false}) {
    for (const int count : {2, 3}) {
      SCOPED_TRACE(std::string(keyword ? "keyword section" : "untagged analysis type 4") + ", " + std::to_string(count) +
                   " curves");
      std::vector<const User_Curve*> curves;
      for (int t = 0; t < count; ++t) curves.push_back(&kCurves[t]);
      // Each midpoint a hair either side, and 10 kips either side (the slope that a hair follows).
      std::vector<double> loads;
      for (int t = 0; t + 1 < count; ++t) {
        const double mid = 0.5 * (kCurves[t].thrust + kCurves[t + 1].thrust);
        for (double d : {-kHair, kHair, -10000.0, 10000.0}) loads.push_back(mid + d);
      }
      for (int t = 0; t < count; ++t) loads.push_back(kCurves[t].thrust);
      const testing::Finished_Run run = testing::Run_Whole_Input(User_Curves_File(curves, loads, keyword));
      ASSERT_EQ(run.end_code, 0) << run.runtime;
      for (int t = 0; t + 1 < count; ++t) {
        SCOPED_TRACE("midpoint " + std::to_string(t + 1));
        const double below = Head_Deflection(run.report, 4 * t + 1);
        const double above = Head_Deflection(run.report, 4 * t + 2);
        const double slope = (Head_Deflection(run.report, 4 * t + 4) - Head_Deflection(run.report, 4 * t + 3)) / 20000.0;
        ASSERT_GT(below, 0.5);
        // The curves differ: the deflection moves with the thrust; across the midpoint it moves
        // by the hair's own share of that, within the convergence of the two runs.
        EXPECT_GT(std::fabs(slope) * 20000.0, 0.01);
        EXPECT_NEAR(above - below, slope * 2.0 * kHair, 1.0E-5) << below << " " << above << " slope " << slope;
      }
      // On a thrust of its curves, a case reads that curve itself: as on a pile of that curve alone.
      for (int t = 0; t < count; ++t) {
        SCOPED_TRACE("thrust " + std::to_string(t + 1));
        const testing::Finished_Run alone =
            testing::Run_Whole_Input(User_Curves_File({&kCurves[t]}, {kCurves[t].thrust}, keyword));
        ASSERT_EQ(alone.end_code, 0) << alone.runtime;
        EXPECT_EQ(Head_Deflection(run.report, 4 * (count - 1) + t + 1), Head_Deflection(alone.report, 1));
      }
    }
  }
}

// Above the highest thrust of a section's user curves a case holds the highest curve, and is
// warned of with the section named.
TEST(ThrustCurvesRuns, ACaseBeyondTheThrustsOfAUserSectionHoldsItsEndCurveAndIsWarnedOf) {
  const testing::Finished_Run run =
      testing::Run_Whole_Input(User_Curves_File({&kCurves[0], &kCurves[1], &kCurves[2]}, {450000.0}));
  ASSERT_EQ(run.end_code, -1061) << run.runtime;
  const std::string block = "\n" + kHead +
                            "\n\nThe axial thrust of load case 1,  4.5000E+02 kips, lies above the axial thrusts of the\n"
                            "moment-stiffness curves of pile section 1, from  0.0000E+00 to  4.0000E+02 kips.\n"
                            "The bending stiffness is that of the curve of the highest thrust, without interpolation.\n\n";
  EXPECT_NE(run.report.find(block), std::string::npos);
  EXPECT_NE(run.runtime.find(block), std::string::npos);
  EXPECT_NE(run.report.find("The following warning was reported 1 times\n"), std::string::npos);
  const testing::Finished_Run alone = testing::Run_Whole_Input(User_Curves_File({&kCurves[2]}, {400000.0}));
  const testing::Finished_Run held = testing::Run_Whole_Input(User_Curves_File({&kCurves[2]}, {450000.0}));
  ASSERT_EQ(alone.end_code, 0) << alone.runtime;
  // The curve of 400 kips serves at 450 kips, whose axial load still acts on the deflected pile.
  EXPECT_EQ(Head_Deflection(run.report, 1), Head_Deflection(held.report, 1));
  EXPECT_NE(Head_Deflection(held.report, 1), Head_Deflection(alone.report, 1));
}

}  // namespace
}  // namespace vgo
