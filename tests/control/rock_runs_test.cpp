// Whole runs from older-format files through rock: a pipe pile in soft clay over weak rock
// (untagged, US units) with a rock curve printed after case 1, held to an independent beam on
// springs; a drilled shaft in soft clay over vuggy limestone (previous version, SI) whose rock
// moduli are in place before the first solution of every case; and a pipe in Piedmont
// residual soil whose SI run is its US run in SI units for every field test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "control/iteration.h"
#include "input/input_test_support.h"
#include "support/py_harness.h"
#include "support/reference_py_curves.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Finished_Run;
using testing::Lines_Of;
using testing::Lines_With;
using testing::Plotted_PY_Points;

Finished_Run Run_Fixture(const std::string& name, Run_Steps steps = Default_Run_Steps()) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
  EXPECT_FALSE(input.empty()) << name;
  return testing::Run_Whole_Input(input, steps);
}

// The number after "=" on the line that begins with `label` in the output summary of case k.
double Summary_Value(const std::string& report, int k, const std::string& label) {
  const std::size_t at = report.find("Output Summary for Load Case No. " + std::to_string(k) + ":");
  const std::size_t line = at == std::string::npos ? at : report.find("\n" + label, at);
  if (line == std::string::npos) {
    ADD_FAILURE() << "no " << label << " for case " << k;
    return NAN;
  }
  return std::stod(report.substr(report.find('=', line) + 1, 30));
}

// The fixture's soil as springs of the reference curves: a 24 in pipe, soft clay of 400 to 600
// psf, eps50 0.02 to 0.01 and 50 pcf down to 20 ft, weak rock below (qu 500 psi, RQD 0, Eir
// 10,000 psi, krm 0.0002), the rock's curves at their depth into the rock mass.
double Clay_Over_Weak_Rock(double y, double z) {
  if (z < 240.0) {
    return testing::Soft_Clay{24.0, (400.0 + 200.0 * z / 240.0) / 144.0, 50.0 / 1728.0, 0.02 - 0.01 * z / 240.0, z}.P(y);
  }
  return testing::Weak_Rock{24.0, 500.0, 0.0, 10000.0, 2.0E-4, z - 240.0}.P(y);
}

// The head deflection and largest moment of both cases meet the independent beam on springs
// of that soil (E I = 2.9e7 x 1942 lb in2, 60 ft); the run's mesh of 7.2 in errs by up to 0.6%
// against 400 increments (which are within 0.2% of 800).
TEST(RockRuns, SoftClayOverWeakRockRunsToANormalEndWithTheRockCurvePrinted) {
  const Finished_Run run = Run_Fixture("untagged_soft_clay_weak_rock.dat");
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  EXPECT_EQ(Lines_With(run.runtime, "Convergence Criteria Met").size(), 2u);
  const double y1 = Summary_Value(run.report, 1, "Pile-head deflection");
  const double y2 = Summary_Value(run.report, 2, "Pile-head deflection");
  EXPECT_GT(y1, 0.0);
  EXPECT_GT(y2, 2.0 * y1);  // the rock softens under the larger load
  for (int k : {1, 2}) {
    testing::Expect_Case_Meets_Beam_On_Springs(run, k, {720.0, 2.9E7 * 1942.0, 100, 20000.0 * k, 0.0, &Clay_Over_Weak_Rock}, 0.01);
  }
  EXPECT_NE(run.report.find("The analysis ended normally. "), std::string::npos);
  // The curve at 30 ft is 10 ft into the rock, whose qu stays in psi.
  const auto rock = run.report.find("p-y Curve Computed Using Weak Rock Criteria");
  ASSERT_NE(rock, std::string::npos);
  EXPECT_LT(rock, run.report.find("for Lateral Loading for Load Case Number 1"));
  EXPECT_NE(run.report.find("Depth below ground surface       =      360.000 in \n"), std::string::npos);
  EXPECT_NE(run.report.find("Unconfined Compressive Strength  =      500.000 lbs/in**2\n"), std::string::npos);
  EXPECT_NE(run.report.find("Xr                               =      120.000 in \n"), std::string::npos);
  const std::vector<std::string> curve = Lines_With(run.plot, "Line 7:");
  ASSERT_EQ(curve.size(), 1u);
  EXPECT_EQ(curve[0].substr(80), "Line 7:  p-y curve depth in weak rock, no. p-y points on curve no. 1");
  EXPECT_EQ(Plotted_PY_Points(Lines_With(run.plot, "Line 8(")).size(), 17u);
}

// The soil moduli each case starts its iteration with.
std::vector<std::vector<double>> g_starting_moduli;

void Recording_Iteration(Engine_State& state) {
  const auto& nodes = state.pile_nodes;
  g_starting_moduli.emplace_back(nodes.rd_SoilModulus.begin() + 1,
                                 nodes.rd_SoilModulus.begin() + 1 + nodes.i_Number_of_Nodes);
  Iterate_Load_Case(state);
}

TEST(RockRuns, VuggyLimestoneModuliAreInPlaceBeforeTheFirstSolutionOfEachCase) {
  g_starting_moduli.clear();
  Run_Steps steps = Default_Run_Steps();
  steps.iterate_load_case = &Recording_Iteration;
  const Finished_Run run = Run_Fixture("previous_soft_clay_vuggy.dat", steps);
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  EXPECT_EQ(Lines_With(run.runtime, "Convergence Criteria Met").size(), 2u);
  ASSERT_EQ(g_starting_moduli.size(), 2u);
  // Nodes every 0.18 m: 0 to 5.94 m in clay at the starting modulus, 6.12 m and below in the
  // limestone at 2000 su = 1000 qu; the node at 6 m, on the interface, is not one of them.
  for (const std::vector<double>& moduli : g_starting_moduli) {
    ASSERT_EQ(moduli.size(), 101u);
    for (std::size_t i = 0; i < 101; ++i) {
      const double depth = 0.18 * static_cast<double>(i);
      const double expected = depth < 5.95 ? 50000.0 : depth > 6.05 ? 1000.0 * 10000.0 : moduli[i];
      EXPECT_EQ(moduli[i], expected) << i;
    }
  }
}

// A 0.6 m pile, 18 m long, in sand over massive rock (qu 100 kPa, rock modulus 3E6 kPa) whose
// top at 15.3 m lies below the tip, under 100 kN, in SI units; `length` and `kyl` as given.
std::string Sand_Over_Massive_Rock(const std::string& length, int kyl) {
  return "Untagged run: sand over massive rock below the tip\n2 1 0 " + std::to_string(kyl) + " 0\n100 2 0.0 " +
         length +
         " 0.0\n0 0.6 0.0067 0.0188 2.0E8\n18 0.6 0.0067 0.0188 2.0E8\n2 2 4 0 0\n5 0 15.3 20000\n"
         "16 15.3 40 3.0E6\n0 8\n40 9\n0 0 32 0\n15.3 0 32 0\n15.3 100 0 0\n40 100 0 0\n0 1 0\n1\n1 100 0 0\n0\n"
         "2 1 0\n100 2.54E-7 0.5\n";
}

// The four values of a "Line 12" record: length, head deflection, largest moment and shear.
std::vector<double> Record_Values(const std::string& record) {
  std::vector<double> values;
  for (int k = 0; k < 4; ++k) values.push_back(std::stod(record.substr(static_cast<std::size_t>(15 * k), 15)));
  return values;
}

// The fourth study length, 0.85 (in single precision) of 18 m, puts the tip 0.4 micrometres
// into the rock, within the tolerance of its top: the rock's tip node must read the rock's
// strength, not the sand's 0 above it, and the study goes on through every length it can
// carry. Its row is that of the same pile given at that length.
TEST(RockRuns, TheLengthStudyOverMassiveRockBelowTheTipEndsNormallyWithItsRows) {
  const Finished_Run study = testing::Run_Whole_Input(Sand_Over_Massive_Rock("18.0", 1));
  ASSERT_EQ(study.end_code, 0) << study.runtime;
  EXPECT_EQ(study.report.find("Input Data Error"), std::string::npos);
  const std::vector<std::string> count = Lines_With(study.plot, "Line 11:");
  ASSERT_EQ(count.size(), 1u);
  const int rows = std::stoi(count[0].substr(0, 5));
  const std::vector<std::string> records = Lines_With(study.plot, "Line 12:");
  ASSERT_EQ(records.size(), static_cast<std::size_t>(rows));
  ASSERT_GE(rows, 10);
  for (int k = 0; k < rows; ++k) {
    const double fraction = static_cast<double>(1.0f - 0.05f * static_cast<float>(k));
    EXPECT_NEAR(Record_Values(records[static_cast<std::size_t>(k)])[0], fraction * 18.0, 1.0E-6) << "row " << k + 1;
  }

  const double length = static_cast<double>(1.0f - 0.05f * 3.0f) * 18.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", length);
  const Finished_Run plain = testing::Run_Whole_Input(Sand_Over_Massive_Rock(text, 0));
  ASSERT_EQ(plain.end_code, 0) << plain.runtime;
  const std::vector<double> row = Record_Values(records[3]);
  // The head deflection from the head's node record, whose digits the summary rounds away.
  const std::vector<std::string> head = Lines_With(plain.plot, "Line 10(  1)");
  ASSERT_EQ(head.size(), 1u);
  const double expected[3] = {std::stod(head[0].substr(15, 15)),
                              Summary_Value(plain.report, 1, "Maximum bending moment"),
                              Summary_Value(plain.report, 1, "Maximum shear force")};
  for (int v = 0; v < 3; ++v) {
    EXPECT_NEAR(row[static_cast<std::size_t>(v + 1)], expected[v], 1.0E-6 * std::fabs(expected[v])) << "value " << v;
  }
}

// A 24 in steel pipe, 60 ft long, in one layer of Piedmont residual soil whose field test
// `test` gives `value` (a blow count, or a stress in psi) at every depth, under 1 and 20 kips
// at a free head; in US units or the same pile, soil and loads in SI, every value converted
// at full precision (the tolerance too).
std::string Piedmont_Pipe(int test, double value, bool si) {
  constexpr double kInch = 0.0254;
  constexpr double kKip = 4.4482216152605;  // kN
  const double kpa = kKip / 1000.0 / (kInch * kInch);
  std::ostringstream in;
  in.precision(17);
  const auto dim = [&](double us, double per) { return si ? us * per : us; };
  double values[4] = {0.0, 0.0, 0.0, 0.0};
  values[test - 1] = test == 1 ? value : dim(value, kpa);
  in << "VARNOP6\nTITLE\nPiedmont pipe\n\n\n\n\nOPTIONS\nUnits " << (si ? "SI" : "USCS")
     << "\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
        "ComputeEIOnly NO\nLoading STATIC\nMaxIterations 500\nMaxDeflection "
     << dim(10.0, kInch) << "\nTolerance " << dim(1.0E-9, kInch)
     << "\nIncrements 100\nPrintSummaryOnly NO\nPrintIncrement 5\nPrintPYCurves NO\nComputeInteraction NO\n"
        "SECTIONS\n1\n1          steel pipe\n4\n"
     << dim(60.0, 12.0 * kInch) << "\n" << dim(24.0, 25.4) << "\n" << dim(0.5, 25.4) << "\n" << dim(36000.0, kpa)
     << "\n" << dim(29.0E6, kpa) << "\nSOIL LAYERS\n1\n10 0 " << dim(70.0, 12.0 * kInch) << "\n";
  for (int end = 0; end < 2; ++end) {
    in << dim(50.0, kKip / 1000.0 / std::pow(12.0 * kInch, 3)) << " " << test;
    for (const double v : values) in << " " << v;
    in << "\n";
  }
  in << "LOADING\n2\n1 1 " << dim(1000.0, kKip / 1000.0) << " 0 0 0\n2 1 " << dim(20000.0, kKip / 1000.0)
     << " 0 0 0\n0\nEND\n";
  return in.str();
}

// Both cases of each US run meet the independent beam on springs of the same pile on Piedmont
// residual soil, whose initial modulus is the test value times 22 (blow count), 0.118 (cone),
// 0.076 (dilatometer) or 0.235 (pressuremeter); the run's mesh of 7.2 in errs by up to 0.35%
// against 400 increments (which are within 0.03% of 800).
TEST(RockRuns, APiedmontPileInSIGivesItsUSResultsForEveryFieldTest) {
  constexpr double kInch = 0.0254;
  constexpr double kKN = 4.4482216152605E-3;  // one pound
  // What one inch, inch-pound, pound and pound per inch are in metres and kilonewtons.
  const double to_si[5] = {kInch, kInch, kKN * kInch, kKN, kKN / kInch};
  const double EI = 29.0E6 * std::numbers::pi / 64.0 * (std::pow(24.0, 4) - std::pow(23.0, 4));
  struct Test_Value {
    int test;
    double value, coefficient;
  };
  for (const Test_Value t : {Test_Value{1, 20.0, 22.0}, Test_Value{2, 1500.0, 0.118}, Test_Value{3, 2500.0, 0.076},
                             Test_Value{4, 1200.0, 0.235}}) {
    SCOPED_TRACE(t.test);
    const Finished_Run us = testing::Run_Whole_Input(Piedmont_Pipe(t.test, t.value, false));
    const Finished_Run si = testing::Run_Whole_Input(Piedmont_Pipe(t.test, t.value, true));
    ASSERT_EQ(us.end_code, 0) << us.runtime;
    ASSERT_EQ(si.end_code, 0) << si.runtime;
    const auto a = testing::Plotted_Node_Records(us.plot);
    const auto b = testing::Plotted_Node_Records(si.plot);
    ASSERT_EQ(a.size(), 202u);  // 101 nodes in each case
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t k = 0; k < 5; ++k) {
      // Each column within 2E-7 of its largest value (the plot prints 8 digits).
      double largest = 0.0;
      for (const auto& row : a) largest = std::max(largest, std::fabs(row[k] * to_si[k]));
      for (std::size_t n = 0; n < a.size(); ++n) {
        EXPECT_NEAR(b[n][k], a[n][k] * to_si[k], 2.0E-7 * largest) << "node record " << n << " column " << k;
      }
    }
    // The pile head of case 1 moves a few thousandths of an inch, as a soil of Ei b of about
    // 10,000 psi (N60 = 20) lets it.
    EXPECT_GT(a[0][1], 0.001);
    EXPECT_LT(a[0][1], 0.01);
    const testing::Piedmont_Residual soil{24.0, t.coefficient * t.value};
    for (int k : {1, 2}) {
      const double shear = k == 1 ? 1000.0 : 20000.0;
      testing::Expect_Case_Meets_Beam_On_Springs(us, k, {720.0, EI, 100, shear, 0.0, [soil](double y, double) { return soil.P(y); }}, 0.01);
    }
  }
}

}  // namespace
}  // namespace vgo
