// Whole runs of the pile-head stiffness analysis from keyword files, for a matrix that cannot
// be formed: a long elastic pipe (E I = 29E6 x 2549 lb-in2) in an elastic subgrade of
// k = 100 pci (Es = k b = 2400 lb/in2), a beam on an elastic foundation known in closed form.
// Load case 1 puts a head moment of -V / beta with the shear V = 760 kips, which cancels its
// free-head deflection (2 V beta / Es - 2 M beta^2 / Es = 0); the fixed-head shear cases of the
// analysis then move the head by V f(k) beta / Es, 3.0057 f(k) in, and the limit of 2.44 in lies
// between level 6 (2.339 in) and level 7 (2.540 in).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Finished_Run;

std::string Input(const std::string& layers) {
  return "VARNOP6\nTITLE\nElastic pipe in an elastic subgrade, stiffness cases beyond the deflection limit\n\n\n\n\n"
         "OPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix YES\nUseTipShear NO\nUseSoilMovement NO\n"
         "UsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\nMaxIterations 100\nMaxDeflection 2.44\n"
         "Tolerance 1.0E-5\nIncrements 200\nPrintSummaryOnly NO\nPrintIncrement 20\nPrintPYCurves NO\n"
         "ComputeInteraction NO\n"
         "SECTIONS\n1\n1          elastic pipe\n11\n70\n3\n29000000\n24\n24\n0.5\n0.5\n36.9\n36.9\n2549\n2549\n" +
         layers + "LOADING\n1\n1 1 760000 -8.0069E7 0 1\n0\nEND\n";
}

const std::string kWarning410Text =
    "**** Warning - Pile-head Stiffness Matrix Not Computed ****\n\n"
    "The computation of the pile-head stiffness matrix was requested, but one of its\n"
    "twenty load cases did not converge or exceeded the excess deflection limit, or\n"
    "load case 1 gave no load for them, so no pile-head stiffness values were computed.\n"
    "The cause is given after the summary of pile responses.\n\n";

TEST(HeadStiffnessRuns, ACaseBeyondTheDeflectionLimitIsNamedAndCountedAsWarning410) {
  struct Case {
    const char* name;
    std::string layers;
    int end_code;
  };
  const Case cases[] = {
      {"subgrade alone", "SOIL LAYERS\n1\n13 0 80\n110 100\n110 100\n", -410},
      // A soft clay of 2,000 psf at the tip adds warning 3041 in every pass, and next to
      // nothing to a pile 8 / beta long.
      {"with a strong soft clay at the tip",
       "SOIL LAYERS\n2\n13 0 69\n110 100\n110 100\n1 69 80\n50 2000 0.005\n50 2000 0.005\n", -300},
  };
  const double beta = std::pow(2400.0 / (4.0 * 29.0E6 * 2549.0), 0.25);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished_Run run = testing::Run_Whole_Input(Input(c.layers));
    EXPECT_EQ(run.end_code, c.end_code) << run.runtime;
    const double y7 = 760000.0 * std::log10(7.0) * beta / 2400.0;
    ASSERT_GT(y7, 2.44 * 1.03);
    ASSERT_LT(760000.0 * std::log10(6.0) * beta / 2400.0, 2.44 * 0.97);
    // The head deflection as the block prints it: within 1 per cent of the closed form.
    const std::string computed = "The computed deflection of the pile head is   ";
    const std::size_t at = run.report.find(computed);
    ASSERT_NE(at, std::string::npos) << run.report;
    EXPECT_NEAR(std::stod(run.report.substr(at + computed.size(), 10)), y7, 0.01 * y7);
    const std::string y_text = run.report.substr(at + computed.size() - 2, 12);
    // 760000 log10 7 = 642,274 lbs.
    const std::string block =
        "\n\n**** Warning - Pile-head Stiffness Matrix Not Computed ****\n\n"
        "The pile-head stiffness matrix could not be formed: stiffness case 7 of 20\n"
        "gave a pile-head deflection larger than the specified excess deflection limit.\n\n"
        "Stiffness case 7:  shear at pile head =   6.4227E+05 lbs, zero pile-head rotation\n\n"
        "The computed deflection of the pile head is " + y_text + " in \n"
        "The specified excess deflection limit is      2.4400E+00 in \n\n"
        "No pile-head stiffness values are computed for this analysis.\n\n";
    EXPECT_NE(run.report.find(block), std::string::npos) << run.report;
    EXPECT_NE(run.runtime.find(block), std::string::npos) << run.runtime;
    EXPECT_NE(run.report.find("The following warning was reported 1 times\n\n\n" + kWarning410Text),
              std::string::npos);
    EXPECT_EQ(run.report.find("Computed Pile-head Stiffness Matrix Values"), std::string::npos);
    EXPECT_EQ(run.plot.find("Line 14"), std::string::npos);
    EXPECT_NE(run.runtime.find("Analysis Case 7,"), std::string::npos);
    EXPECT_EQ(run.runtime.find("Analysis Case 8,"), std::string::npos);
  }
}

// The plotted "Line 14" records, one per level: V, M, K22, K23, K32, K33, ytop, theta.
std::vector<std::vector<double>> Stiffness_Records(const std::string& plot) {
  std::vector<std::vector<double>> records;
  for (const std::string& line : testing::Lines_With(plot, "Line 14:")) {
    std::vector<double> values;
    for (std::size_t k = 0; k < 8; ++k) values.push_back(std::stod(line.substr(15 * k, 15)));
    records.push_back(values);
  }
  return records;
}

// A long elastic pile in a uniform elastic subgrade (Es = k b) is, at its head, the
// semi-infinite beam on springs: with beta = (Es / 4 EI)^(1/4), a shear with the head held
// from rotating gives K22 = 4 EI beta^3 and K32 = 2 EI beta^2, a moment with the head held in
// place K23 = 2 EI beta^2 and K33 = 2 EI beta, at every load, since nothing in it is nonlinear.
void Expect_Closed_Form_Matrix(const Finished_Run& run, double EI, double Es) {
  const double beta = std::pow(Es / (4.0 * EI), 0.25);
  const double expected[4] = {4.0 * EI * beta * beta * beta, 2.0 * EI * beta * beta, 2.0 * EI * beta * beta,
                              2.0 * EI * beta};
  const std::vector<std::vector<double>> records = Stiffness_Records(run.plot);
  ASSERT_EQ(records.size(), 10u) << run.report;
  for (std::size_t level = 0; level < records.size(); ++level) {
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(std::fabs(records[level][2 + k]), expected[k], 0.005 * expected[k])
          << "level " << level + 1 << ", K" << (k == 0 ? "22" : k == 1 ? "23" : k == 2 ? "32" : "33");
    }
  }
}

// A 24 in elastic pipe (EI 29E6 x 2549 lb-in2), 80 ft long (beta L = 9.1), in a subgrade of
// 100 pci; load case 1 of 20 kips and 1E6 in-lb, with or without 50 lb/in over the top 10 ft.
std::string Pipe_In_Subgrade(const std::string& distributed) {
  return "VARNOP6\nTITLE\nElastic pipe in an elastic subgrade, pile-head stiffness\n\n\n\n\n"
         "OPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix YES\nUseTipShear NO\nUseSoilMovement NO\n"
         "UsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\nMaxIterations 100\nMaxDeflection 10.0\n"
         "Tolerance 1.0E-7\nIncrements 400\nPrintSummaryOnly YES\nPrintIncrement 20\nPrintPYCurves NO\n"
         "ComputeInteraction NO\n"
         "SECTIONS\n1\n1          elastic pipe\n11\n80\n3\n29000000\n24\n24\n0.5\n0.5\n36.9\n36.9\n2549\n2549\n"
         "SOIL LAYERS\n1\n13 0 90\n110 100\n110 100\n"
         "LOADING\n1\n1 1 20000 1.0E6 0 1\n" + distributed + "END\n";
}

// A stiffness divides a head force by the head movement it causes: the distributed load of
// load case 1 moves the head too, and that movement is not part of the pile's stiffness.
TEST(HeadStiffnessRuns, TheMatrixOfAnElasticPileIsTheClosedFormWithOrWithoutADistributedLoad) {
  for (const char* distributed : {"0\n", "2\n1 0 50\n2 120 50\n"}) {
    SCOPED_TRACE(distributed);
    const Finished_Run run = testing::Run_Whole_Input(Pipe_In_Subgrade(distributed));
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    Expect_Closed_Form_Matrix(run, 29.0E6 * 2549.0, 100.0 * 24.0);
  }
}

// The same kind of pile in general units (kN and m): a 0.6 m pipe, EI 2E8 x 0.001 kN-m2, 30 m
// long (beta L = 10.4), in a subgrade of 20,000 kN/m3, so Es = 12,000 kN/m2.
std::string General_Units_Pipe(const std::string& options, const std::string& loads) {
  return "VARNOP6\nTITLE\nElastic pipe in general units, pile-head stiffness\n\n\n\n\n"
         "OPTIONS\nUnits GENERAL\n" + options +
         "ComputeKmatrix YES\nUseTipShear NO\nUseSoilMovement NO\n"
         "UsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\nMaxIterations 100\nMaxDeflection 1.0\n"
         "Tolerance 1.0E-9\nIncrements 400\nPrintSummaryOnly YES\nPrintIncrement 20\nPrintPYCurves NO\n"
         "ComputeInteraction NO\n"
         "SECTIONS\n1\n1          elastic pipe\n11\n30\n3\n2.0E8\n0.6\n0.6\n0.0127\n0.0127\n0.0235\n0.0235\n0.001\n0.001\n"
         "SOIL LAYERS\n1\n13 0 35\n18 20000\n18 20000\n" + loads + "END\n";
}

// General units have no small default load: where load case 1 gives no shear or moment, the
// stiffness cases take the largest of that kind in case 1's solution. An LRFD run reads no
// LOADING, so its load table's row gives neither, and its first combination's solution
// lends both.
TEST(HeadStiffnessRuns, GeneralUnitsTakeAMissingLoadFromTheSolutionOfLoadCase1) {
  struct Case {
    const char* name;
    std::string input;
  };
  const Case cases[] = {
      {"free head, no moment", General_Units_Pipe("UseLRFD NO\n", "LOADING\n1\n1 1 100 0 0 1\n0\n")},
      {"head moment, no shear", General_Units_Pipe("UseLRFD NO\n", "LOADING\n1\n1 1 0 50 0 1\n0\n")},
      {"LRFD without LOADING",
       General_Units_Pipe("UseLRFD YES\n", "LRFD LOADS\n1\n1 1 80 0 0 0\nLRFD FACTORS AND CASES\n1\n"
                                           "1 1.25 0 0 0 0 0 0 0 0 0 0 0 0 0.9 0.75\nStrength I\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished_Run run = testing::Run_Whole_Input(c.input);
    EXPECT_GE(run.end_code, -300) << run.runtime;
    EXPECT_LE(run.end_code, 0) << run.runtime;
    EXPECT_EQ(run.report.find("Stiffness Matrix Not Computed"), std::string::npos) << run.report;
    Expect_Closed_Form_Matrix(run, 2.0E8 * 0.001, 20000.0 * 0.6);
    // The top level carries the largest shear and moment of case 1 along the pile.
    std::vector<std::vector<double>> nodes = testing::Plotted_Node_Records(run.plot);
    ASSERT_GE(nodes.size(), 401u);
    double max_moment = 0.0;
    double max_shear = 0.0;
    for (std::size_t i = 0; i < 401; ++i) {
      max_moment = std::max(max_moment, std::fabs(nodes[i][2]));
      max_shear = std::max(max_shear, std::fabs(nodes[i][3]));
    }
    const std::vector<std::vector<double>> records = Stiffness_Records(run.plot);
    ASSERT_EQ(records.size(), 10u);
    EXPECT_NEAR(std::fabs(records[9][0]), max_shear, 1.0E-6 * max_shear);
    EXPECT_NEAR(std::fabs(records[9][1]), max_moment, 1.0E-6 * max_moment);
  }
}

// A pile that nothing loads gives no load to take: the stiffness analysis ends with warning
// 410 naming the missing load, after the load case's results, and the run ends normally.
TEST(HeadStiffnessRuns, GeneralUnitsWithoutAnyLoadEndTheStiffnessAnalysisWithWarning410) {
  const Finished_Run run =
      testing::Run_Whole_Input(General_Units_Pipe("UseLRFD NO\n", "LOADING\n1\n1 1 0 0 0 1\n0\n"));
  EXPECT_EQ(run.end_code, -410) << run.runtime;
  const std::string block =
      "\n\n**** Warning - Pile-head Stiffness Matrix Not Computed ****\n\n"
      "The pile-head stiffness matrix could not be formed: load case 1 gives no shear at the pile head,\n"
      "and its solution carries no shear along the pile to take in its place.\n\n"
      "Give load case 1 a pile-head shear to compute the stiffness matrix.\n\n"
      "No pile-head stiffness values are computed for this analysis.\n\n";
  EXPECT_NE(run.report.find(block), std::string::npos) << run.report;
  EXPECT_NE(run.runtime.find(block), std::string::npos) << run.runtime;
  EXPECT_NE(run.report.find("The following warning was reported 1 times\n\n\n" + kWarning410Text),
            std::string::npos);
  EXPECT_EQ(run.plot.find("Line 14"), std::string::npos);
  // The load case ran; no stiffness case did.
  EXPECT_NE(run.runtime.find("Convergence Criteria Met"), std::string::npos);
  EXPECT_EQ(run.runtime.find("Analysis Case 2,"), std::string::npos);
  EXPECT_NE(run.report.find("Summary of Pile Response(s)"), std::string::npos);
}

}  // namespace
}  // namespace vgo
