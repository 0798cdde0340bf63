// Whole runs of load cases whose axial thrust lies below, on, between and above the thrusts of
// the pile's bending-stiffness curves: a case outside them is warned of, by name, its thrust
// and the thrusts, and counted in the warning summary; and sections of user curves at several
// thrusts, whose stiffness at a thrust between two curves is read between those two.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vgo
