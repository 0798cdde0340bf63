// Whole runs of one pile with soil movement, written in the keyword format and in the
// previous-version format: an elastic 24 in pipe, 60 ft long, in soft clay (c = 400 psf,
// eps50 = 0.02) whose top 20 ft move 1 in at the head and nothing at 20 ft, under a free-head
// shear of 10 kips. The soil reaction printed and plotted is the push of the soil on the pile,
// by the pile's deflection relative to the soil's movement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Finished_Run;
using testing::Lines_Of;

const std::string kKeywordInput =
    "VARNOP6\nTITLE\nElastic pipe in soft clay that moves near the surface\n\n\n\n\n"
    "OPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement YES\n"
    "UsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\nMaxIterations 100\nMaxDeflection 10.0\n"
    "Tolerance 1.0E-5\nIncrements 100\nPrintSummaryOnly NO\nPrintIncrement 5\nPrintPYCurves NO\n"
    "ComputeInteraction NO\n"
    "SECTIONS\n1\n1          elastic pipe\n11\n60\n3\n29000000\n24\n24\n0.5\n0.5\n36.9\n36.9\n2549\n2549\n"
    "SOIL MOVEMENTS\n2\n1 0 1.0\n2 20 0\n"
    "SOIL LAYERS\n1\n1 0 70\n50 400 0.02\n50 400 0.02\n"
    "LOADING\n1\n1 1 10000 0 0 1\n0\nEND\n";

const std::string kPreviousVersionInput =
    "VARNOP5\nElastic pipe in soft clay that moves near the surface\n"
    "1 1 0 0 1\n"
    "100 2 0.0 60.0 0.0\n0 24 2549 36.9 2.9E7\n60 24 2549 36.9 2.9E7\n"
    "1 2 2 0 0\n1 0 70 0 0\n0 50\n70 50\n0 400 0 0.02 0\n70 400 0 0.02 0\n"
    "0 1 0\n1\n1 10000 0 0\n0\n5 1 0\n100 1.0E-5 10.0\n"
    "2\n0 1.0\n20 0\n";

std::vector<std::string> Node_Records(const std::string& plot) {
  std::vector<std::string> records;
  for (const std::string& line : Lines_Of(plot)) {
    if (line.find("Line 10(") != std::string::npos) records.push_back(line);
  }
  return records;
}

double Plot_Field(const std::string& record, std::size_t k) { return std::stod(record.substr(15 * k, 15)); }

// The row of the node table that starts at depth x (the report's F10 form of the depth).
std::string Table_Row(const std::string& report, const std::string& depth) {
  for (const std::string& line : Lines_Of(report)) {
    if (line.size() >= 109 && line.substr(0, 10) == depth) return line;
  }
  ADD_FAILURE() << "no table row at " << depth;
  return std::string(109, ' ');
}

double Table_Field(const std::string& row, std::size_t k) { return std::stod(row.substr(10 + 11 * (k - 1), 11)); }

TEST(SoilMovementRuns, TheSoilReactionIsThatOfTheRelativeDeflectionInEveryFormat) {
  const Finished_Run keyword = testing::Run_Whole_Input(kKeywordInput);
  ASSERT_EQ(keyword.end_code, 0) << keyword.runtime;
  const Finished_Run previous = testing::Run_Whole_Input(kPreviousVersionInput);
  ASSERT_EQ(previous.end_code, 0) << previous.runtime;

  const std::vector<std::string> nodes = Node_Records(keyword.plot);
  ASSERT_EQ(nodes.size(), 101u);
  // Node 1 at the head, where the soil moves 1 in: Matlock's static curve at the ground
  // surface, p = 0.5 pu (y / y50)^(1/3) with pu = 3 c b and y50 = 2.5 eps50 b, at the
  // relative deflection y(1) - 1. The converged iteration reads its moduli from the deflections
  // one solution earlier, within the tolerance: 1E-4 of the value covers that.
  const double y1 = Plot_Field(nodes[0], 1);
  const double c = 400.0 / 144.0;
  const double pu = 3.0 * c * 24.0;
  const double y50 = 2.5 * 0.02 * 24.0;
  const double relative = y1 - 1.0;
  ASSERT_GT(relative, 0.0);
  const double p1 = -0.5 * pu * std::cbrt(relative / y50);
  EXPECT_NEAR(Plot_Field(nodes[0], 4), p1, 1.0E-4 * std::fabs(p1));
  // The report prints what the plot file carries, and the spring of the same node
  // (Es h / 2 at the head, h = 7.2 in) times the relative deflection.
  const std::string head_row = Table_Row(keyword.report, "      0.00");
  EXPECT_NEAR(Table_Field(head_row, 7), p1, 1.0E-4 * std::fabs(p1));
  const double Es1 = 2.0 * Table_Field(head_row, 8) / 7.2;
  EXPECT_NEAR(Table_Field(head_row, 7), -Es1 * relative, 1.0E-4 * std::fabs(p1));
  // 72 in down (node 11) the soil moves 1 - 72 / 240 = 0.7 in; from 20 ft on (node 41 at
  // 288 in) it does not move. The deflections come from the plot file, in full.
  const std::string row_72 = Table_Row(keyword.report, "    72.000");
  const double Es_72 = Table_Field(row_72, 8) / 7.2;
  EXPECT_NEAR(Table_Field(row_72, 7), -Es_72 * (Plot_Field(nodes[10], 1) - 0.7), 0.01);
  EXPECT_NEAR(Plot_Field(nodes[10], 4), Table_Field(row_72, 7), 1.0E-4);
  const std::string row_288 = Table_Row(keyword.report, "   288.000");
  const double Es_288 = Table_Field(row_288, 8) / 7.2;
  EXPECT_NEAR(Table_Field(row_288, 7), -Es_288 * Plot_Field(nodes[40], 1), 0.01);

  // The same pile in the previous-version format: the same node records, character by
  // character, the soil reaction included.
  EXPECT_EQ(Node_Records(previous.plot), nodes);
}

// One layer of `layer` (its keyword record and property records) under a 24 in elastic pipe
// (EI 29E6 x 2549 lb-in2), 40 ft long in 400 increments, the soil moving as `movement` gives,
// a free head under `shear` lbs.
std::string Keyword_Pipe(const std::string& layer, const std::string& movement, double shear) {
  return "VARNOP6\nTITLE\nElastic pipe in moving soil\n\n\n\n\n"
         "OPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement YES\n"
         "UsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\nMaxIterations 200\nMaxDeflection 10.0\n"
         "Tolerance 1.0E-7\nIncrements 400\nPrintSummaryOnly YES\nPrintIncrement 20\nPrintPYCurves NO\n"
         "ComputeInteraction NO\n"
         "SECTIONS\n1\n1          elastic pipe\n11\n40\n3\n29000000\n24\n24\n0.5\n0.5\n36.9\n36.9\n2549\n2549\n"
         "SOIL MOVEMENTS\n" + movement + "SOIL LAYERS\n1\n" + layer +
         "LOADING\n1\n1 1 " + std::to_string(shear) + " 0 0 1\n0\nEND\n";
}

// The keyword format refuses massive rock: a 0.6 m pile (EI 2E8 x 0.0067 kN-m2), 12 m long in
// 400 increments, in massive rock (qu 20,000 kPa, modulus 3E6 kPa), in the untagged format.
std::string Untagged_Pile_In_Massive_Rock(const std::string& movement, double shear) {
  return "Untagged run: a pile in moving massive rock\n2 1 0 0 1\n400 2 0.0 12.0 0.0\n"
         "0 0.6 0.0067 0.0188 2.0E8\n12 0.6 0.0067 0.0188 2.0E8\n1 2 2 0 0\n16 0 20 3.0E6\n0 20\n20 20\n"
         "0 20000 0 0\n20 20000 0 0\n0 1 0\n1\n1 " + std::to_string(shear) + " 0 0\n0\n2 1 0\n200 2.54E-9 0.5\n" +
         movement;
}

struct Moving_Soil {
  const char* model;
  std::string layered;  // movement down to some depth, a head shear
  std::string uniform;  // the same movement everywhere, no load
  double movement;      // of the uniform case
};

std::vector<Moving_Soil> Moving_Soils() {
  const std::string falling = "2\n1 0 0.8\n2 15 0\n";
  const std::string even = "2\n1 0 0.5\n2 40 0.5\n";
  const auto both = [&](const char* model, const std::string& layer) {
    return Moving_Soil{model, Keyword_Pipe(layer, falling, 10000.0), Keyword_Pipe(layer, even, 0.0), 0.5};
  };
  return {
      both("elastic subgrade", "13 0 50\n110 150\n110 150\n"),
      both("vuggy limestone", "9 0 50\n130 1500\n130 1500\n"),
      both("loess", "12 0 50\n110 400\n110 400\n"),
      both("Piedmont residual soil", "10 0 50\n110 1 20 0 0 0\n110 1 20 0 0 0\n"),
      both("frozen soil", "15 0 50\n"),
      {"massive rock", Untagged_Pile_In_Massive_Rock("2\n0 0.02 4.5 0\n", 44.5),
       Untagged_Pile_In_Massive_Rock("2\n0 0.01 12 0.01\n", 0.0), 0.01},
  };
}

// The soil pushes the pile by -Es (y - movement) in every soil model, and the reaction printed
// is the one that acted: the printed p integrate to the head shear (the pile has no other
// load), and a pile in soil that moves the same everywhere, with no load, moves with it.
TEST(SoilMovementRuns, EverySoilModelPushesThePileByItsMovementAsPrinted) {
  for (const Moving_Soil& soil : Moving_Soils()) {
    SCOPED_TRACE(soil.model);
    const Finished_Run layered = testing::Run_Whole_Input(soil.layered);
    ASSERT_EQ(layered.end_code, 0) << layered.runtime;
    const std::vector<std::vector<double>> nodes = testing::Plotted_Node_Records(layered.plot);
    ASSERT_EQ(nodes.size(), 401u);
    double resultant = 0.0;
    double magnitude = 0.0;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      const double dx = nodes[i][0] - nodes[i - 1][0];
      resultant += dx * (nodes[i][4] + nodes[i - 1][4]) / 2.0;
      magnitude += dx * (std::fabs(nodes[i][4]) + std::fabs(nodes[i - 1][4])) / 2.0;
    }
    const double head_shear = nodes[0][3];
    EXPECT_GT(magnitude, 2.0 * std::fabs(head_shear)) << "the movement pushes more than the head load";
    EXPECT_NEAR(resultant, -head_shear, 1.0E-3 * magnitude);

    const Finished_Run uniform = testing::Run_Whole_Input(soil.uniform);
    ASSERT_EQ(uniform.end_code, 0) << uniform.runtime;
    const std::vector<std::vector<double>> carried = testing::Plotted_Node_Records(uniform.plot);
    ASSERT_EQ(carried.size(), 401u);
    for (std::size_t i = 0; i < carried.size(); ++i) {
      EXPECT_NEAR(carried[i][1], soil.movement, 1.0E-6 * soil.movement) << "node " << i + 1;
      EXPECT_NEAR(carried[i][4], 0.0, 1.0E-3) << "node " << i + 1;
    }
  }
}

// An LRFD combination with soil movement is the load case of its factored loads: a dead load of
// 10 kips and 5 lb/in over the pile, factored by 1.25, against a load case of 12.5 kips and
// 6.25 lb/in, in soil whose top 15 ft move. The movement's term of the node load is formed at
// every pass, and with it the combination's distributed load, not the LOADING profile's.
TEST(SoilMovementRuns, AnLRFDCombinationIsTheLoadCaseOfItsFactoredLoads) {
  const std::string layer = "1 0 50\n50 400 0.02\n50 400 0.02\n";
  const std::string movement = "2\n1 0 0.8\n2 15 0\n";
  std::string plain = Keyword_Pipe(layer, movement, 12500.0);
  const std::string no_points = "0 0 1\n0\nEND\n";
  ASSERT_NE(plain.find(no_points), std::string::npos);
  plain.replace(plain.find(no_points), no_points.size(), "0 0 1\n2\n1 0 6.25\n2 480 6.25\nEND\n");
  std::string lrfd = Keyword_Pipe(layer, movement, 0.0);
  lrfd.replace(lrfd.find("UseLRFD NO"), 10, "UseLRFD YES");
  lrfd = lrfd.substr(0, lrfd.find("LOADING\n")) +
         "LRFD LOADS\n1\n1 1 10000 0 0 2\n1 0 5\n2 480 5\n"
         "LRFD FACTORS AND CASES\n1\n1 1.25 0 0 0 0 0 0 0 0 0 0 0 0 0.9 0.75\nStrength I\nEND\n";

  const Finished_Run alone = testing::Run_Whole_Input(plain);
  ASSERT_EQ(alone.end_code, 0) << alone.runtime;
  const Finished_Run combined = testing::Run_Whole_Input(lrfd);
  ASSERT_LE(combined.end_code, 0) << combined.runtime;
  const std::vector<std::vector<double>> a = testing::Plotted_Node_Records(alone.plot);
  const std::vector<std::vector<double>> b = testing::Plotted_Node_Records(combined.plot);
  ASSERT_EQ(a.size(), 401u);
  ASSERT_EQ(b.size(), a.size());
  for (std::size_t i = 0; i < a.size(); i += 20) {
    EXPECT_NEAR(b[i][1], a[i][1], 1.0E-6 * std::fabs(a[0][1])) << "deflection at node " << i + 1;
    EXPECT_NEAR(b[i][2], a[i][2], 1.0E-6 * std::fabs(a[20][2]) + 1.0E-3) << "moment at node " << i + 1;
  }
}

}  // namespace
}  // namespace vgo
