// The total stress the results page prints is the stress at the extreme fibre, P/A + M c/I with
// c half the depth that bends: whole runs of each shape, the stress of the row of the largest
// moment against the same sum formed by hand from the section's own dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/whole_run.h"

namespace vgo {
namespace {

const char* const kOptions =
    "OPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
    "ComputeEIOnly NO\nLoading STATIC\nMaxIterations 500\nMaxDeflection 10.0\nTolerance 1.0E-5\nIncrements 60\n"
    "PrintSummaryOnly NO\nPrintIncrement 1\nPrintPYCurves NO\nComputeInteraction NO\n";

constexpr double kAxialLoad = 100000.0;  // lb, on every pile below

// One 60 ft section in soft clay over sand under a head shear of 10 kips and 100 kips of thrust.
std::string Keyword_File(const std::string& section) {
  return std::string("VARNOP6\nTITLE\nStress run\n\n\n\n\n") + kOptions + "SECTIONS\n1\n1\n" + section +
         "SOIL LAYERS\n2\n1 0 20\n50 400 0.02\n50 600 0.01\n5 20 70\n50 34 90\n60 34 90\n"
         "LOADING\n1\n1 1 10000 0 100000 1\n0\nEND\n";
}

// The same pile in the previous-version format, analysis type 3, with property rows `row`
// (width, inertia, area, modulus) and the given section records.
std::string Previous_File(const std::string& row, const std::string& sections) {
  return "VARNOP5\nStress run\n1 3 0 0 0\n60 2 0.0 60.0 0.0\n0 " + row + "\n60 " + row +
         "\n2 4 4 0 0\n1 0 20 0 0\n5 20 70 90 90\n0 50\n20 50\n20 50\n70 60\n"
         "0 400 0 0.02 0\n20 600 0 0.01 0\n20 0 34 0 0\n70 0 34 0 0\n"
         "0 1 0\n1\n1 10000 0 100000\n0\n1 1 0\n500 1.0E-5 10.0\n" +
         sections;
}

struct Printed_Row {
  double moment = 0.0;
  double stress = 0.0;
};

// The row of the largest moment in the node table of the report's first load case.
Printed_Row Row_Of_Largest_Moment(const std::string& report) {
  Printed_Row largest;
  const std::size_t heading = report.find("   Depth    Deflect.    Bending");
  if (heading == std::string::npos) return largest;
  std::istringstream lines(report.substr(heading));
  std::string line;
  for (int k = 0; k < 4; ++k) std::getline(lines, line);
  while (std::getline(lines, line) && line.size() >= 65) {
    const double moment = std::stod(line.substr(21, 11));
    if (std::fabs(moment) > std::fabs(largest.moment)) largest = {moment, std::stod(line.substr(54, 11))};
  }
  return largest;
}

struct Stress_Case {
  const char* what;
  std::string input;
  double area, inertia, c;  // by hand; c the distance of the extreme fibre in the bending direction
};

std::string Elastic(const std::string& shape_records) { return Keyword_File("11\n60\n" + shape_records); }

TEST(SectionStressRuns, TheLargestMomentsStressIsAtTheExtremeFibreOfEveryShape) {
  // W24x104: d 24.06, bf 12.75, tf 0.75, tw 0.5, A 30.6, Ix 3100, Iy 259. HP14x73: d 13.61,
  // bf 14.59, tf tw 0.505, A 21.4, Ix 729, Iy 261.
  const std::string w24 = "29000000\n12.75\n24.06\n0.75\n0.5\n30.6\n";
  const std::string hp14 = "29000000\n14.59\n13.61\n0.505\n0.505\n21.4\n";
  const double pi = 3.141592653589793;
  const double octagon_area = 2.0 * (std::sqrt(2.0) - 1.0) * 24.0 * 24.0;  // 24 across the flats
  const double octagon_inertia = 0.0547 * std::pow(24.0, 4);
  const auto exact = [](double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
  };
  const Stress_Case cases[] = {
      {"rectangle 12 wide, 24 deep", Elastic("1\n3000000\n12\n12\n24\n24\n288\n288\n13824\n13824\n"), 288.0, 13824.0,
       12.0},
      {"rectangle 24 wide, 12 deep", Elastic("1\n3000000\n24\n24\n12\n12\n288\n288\n3456\n3456\n"), 288.0, 3456.0, 6.0},
      {"W24x104, strong axis", Elastic("4\n" + w24 + "3100\n"), 30.6, 3100.0, 24.06 / 2.0},
      {"W24x104, weak axis", Elastic("5\n" + w24 + "259\n"), 30.6, 259.0, 12.75 / 2.0},
      {"HP14x73, strong axis", Elastic("4\n" + hp14 + "729\n"), 21.4, 729.0, 13.61 / 2.0},
      {"HP14x73, weak axis", Elastic("5\n" + hp14 + "261\n"), 21.4, 261.0, 14.59 / 2.0},
      {"elastic pipe 24 x 0.5", Elastic("3\n29000000\n24\n24\n0.5\n0.5\n36.9\n36.9\n2549\n2549\n"), 36.9, 2549.0, 12.0},
      {"computed steel pipe 24 x 0.5", Keyword_File("4\n60\n24\n0.5\n36000\n29000000\n"),
       pi / 4.0 * (24.0 * 24.0 - 23.0 * 23.0), pi / 64.0 * (std::pow(24.0, 4) - std::pow(23.0, 4)), 12.0},
      {"round 24", Elastic("2\n3000000\n24\n24\n452.4\n452.4\n16286\n16286\n"), 452.4, 16286.0, 12.0},
      // The older formats' rows give the inertia and area of a computed section; its record
      // gives its shape.
      {"previous-version rectangle 12 wide, 24 deep",
       Previous_File("12 13824 288 3600000",
                     "1\n1\n100000\n1\n5000 60000 0 0\n12 24 0 0 0\n1.0 6 2 0\n-9 3.0\n9 3.0\n"),
       288.0, 13824.0, 12.0},
      {"previous-version rectangle 24 wide, 12 deep",
       Previous_File("24 3456 288 3600000", "1\n1\n100000\n1\n5000 60000 0 0\n24 12 0 0 0\n1.0 6 2 0\n-3 3.0\n3 3.0\n"),
       288.0, 3456.0, 6.0},
      {"previous-version octagonal pile 24 across the flats",
       Previous_File("24 " + exact(octagon_inertia) + " " + exact(octagon_area) + " 4000000",
                     "1\n1\n100000\n10\n6000 270000 0 0\n0 24 0 0 0\n0.153 16 0 0\n150000 0.2 0\n"),
       octagon_area, octagon_inertia, 12.0},
  };
  for (const Stress_Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::Finished_Run run = testing::Run_Whole_Input(c.input);
    ASSERT_EQ(run.end_code, 0) << run.runtime << run.report;
    const Printed_Row row = Row_Of_Largest_Moment(run.report);
    ASSERT_GT(std::fabs(row.moment), 1.0E5);
    const double by_hand = kAxialLoad / c.area + std::fabs(row.moment) * c.c / c.inertia;
    EXPECT_NEAR(row.stress / by_hand, 1.0, 0.005) << "printed " << row.stress << " by hand " << by_hand;
  }
}

}  // namespace
}  // namespace vgo
