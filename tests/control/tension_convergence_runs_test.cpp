// Whole runs of prestressed piles under tension, whose cracked sections hold their moment over a
// stretch of curvatures: a run either ends at an answer within ten tolerances of the converged
// one, or says with its warning that the answer may still move. The reference is the same run
// solved to 1E-10 in with room for as many iterations as it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "control/iteration.h"
#include "control/run_steps.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

enum class Shape { Round, Square };
enum class Soil { Soft_Clay, Sand };

// A 24 in prestressed pile of 12 half-inch strands (100 kips of prestress, 20 % losses), 45 ft,
// under a free-head shear and a tension thrust (both in lb), 100 increments.
std::string Tension_Pile_Input(Shape shape, Soil soil, int shear, int thrust, const std::string& tolerance) {
  const std::string section = shape == Shape::Round ? "1          round prestressed pile\n5\n45\n24         diameter\n"
                                                    : "1          square prestressed pile\n7\n45\n24         width\n0\n";
  const std::string strands = shape == Shape::Round ? "0          circle\n" : "1          square\n";
  const std::string layer =
      soil == Soil::Soft_Clay ? "1 0 45\n110 300 0.02\n110 300 0.02\n" : "5 0 45\n115 32 50\n115 32 50\n";
  std::ostringstream text;
  text << "VARNOP6\nTITLE\n24 in prestressed pile under tension\n\n\n\n\nOPTIONS\nUnits USCS\nUseLRFD NO\n"
          "ComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\nComputeEIOnly NO\n"
          "Loading STATIC\nMaxIterations 100\nMaxDeflection 10.0\nTolerance "
       << tolerance
       << "\nIncrements 100\nPrintSummaryOnly YES\nPrintIncrement 5\nPrintPYCurves NO\nComputeInteraction NO\n"
          "SECTIONS\n1\n"
       << section
       << "6000\n0.75\nUse default concrete tensile strength\nUse internal stress-strain curve for concrete\n"
          "Autoposition strands\n1\n3\n12\n100000\n0.2\n2\n"
       << strands << "SOIL LAYERS\n1\n" << layer << "LOADING\n1\n1 1 " << shear << " 0 " << thrust << " 1\n0\nEND\n";
  return text.str();
}

// The reference: iterations without a limit that matters.
void Iterate_Without_Limit(Engine_State& state) {
  state.solution.i_Max_Iterations = 5000;
  Iterate_Load_Case(state);
}

// The pile-head deflection of the one load case, from the summary of pile responses.
double Head_Deflection(const testing::Finished_Run& run) {
  std::istringstream lines(run.report);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  1     1   V =", 0) != 0) continue;
    std::istringstream values(line);
    std::string word;
    for (int k = 0; k < 9 && values >> word; ++k) {
    }
    double y = 0.0;
    if (values >> y) return y;
  }
  ADD_FAILURE() << "no summary row of load case 1";
  return std::nan("");
}

bool Warns_Unsettled(const testing::Finished_Run& run) {
  return run.report.find("**** Warning - Bending Stiffness Still Changing ****") != std::string::npos;
}

struct Tension_Case {
  Shape shape;
  Soil soil;
  int shear;   // lb
  int thrust;  // lb, tension negative
};

// Rows of a sweep of 1,600 (0.5 to 20 kips, -5 to -400 kips by 5): runs that converge as they
// always did, runs that stopped with a node still creeping towards the held moment and now
// iterate on, runs that end at the limit with the warning, and runs that ended with Runtime
// Error 10 and now end with the warning.
const std::vector<Tension_Case> kCases = {
    {Shape::Round, Soil::Soft_Clay, 10000, -75000},   {Shape::Square, Soil::Sand, 2000, -170000},
    {Shape::Round, Soil::Sand, 20000, -325000},       {Shape::Square, Soil::Soft_Clay, 5000, -375000},
    {Shape::Round, Soil::Soft_Clay, 2000, -205000},   {Shape::Round, Soil::Sand, 10000, -85000},
    {Shape::Square, Soil::Soft_Clay, 10000, -220000}, {Shape::Square, Soil::Sand, 10000, -120000},
    {Shape::Square, Soil::Sand, 20000, -50000},       {Shape::Round, Soil::Soft_Clay, 2000, -200000},
    {Shape::Square, Soil::Sand, 5000, -220000},       {Shape::Square, Soil::Soft_Clay, 10000, -105000},
    {Shape::Square, Soil::Soft_Clay, 5000, -210000},
};

TEST(TensionConvergenceRuns, EveryRunEndsNormallyAndOneWithoutTheWarningIsWithinTenTolerances) {
  constexpr double kTolerance = 1.0e-5;  // in
  Run_Steps unlimited = Default_Run_Steps();
  unlimited.iterate_load_case = &Iterate_Without_Limit;
  int warned = 0;
  for (const Tension_Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << (c.shape == Shape::Round ? "round" : "square") << " pile in "
                                    << (c.soil == Soil::Sand ? "sand" : "soft clay") << ", " << c.shear << " lb, "
                                    << c.thrust << " lb");
    const testing::Finished_Run run = testing::Run_Whole_Input(Tension_Pile_Input(c.shape, c.soil, c.shear, c.thrust, "1.0E-5"));
    EXPECT_LE(run.end_code, 0) << run.runtime;
    const testing::Finished_Run reference =
        testing::Run_Whole_Input(Tension_Pile_Input(c.shape, c.soil, c.shear, c.thrust, "1.0E-10"), unlimited);
    ASSERT_LE(reference.end_code, 0) << reference.runtime;
    ASSERT_FALSE(Warns_Unsettled(reference)) << reference.runtime;
    const double y = Head_Deflection(run);
    const double y_reference = Head_Deflection(reference);
    if (Warns_Unsettled(run)) {
      ++warned;
      EXPECT_NE(run.end_code, 0) << "a warning counts in the end code";
    } else {
      EXPECT_NEAR(y, y_reference, 10.0 * kTolerance);
    }
  }
  // The table holds both kinds of end.
  EXPECT_GT(warned, 0);
  EXPECT_LT(warned, static_cast<int>(kCases.size()));
}

// Every pile-head deflection of the summary of pile responses, in the order of the cases.
std::vector<double> Head_Deflections(const std::string& report) {
  std::vector<double> values;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // "n  1  V = shear  M = moment  axial  deflection ..."
    if (w.size() >= 10 && w[1] == "1" && w[2] == "V" && w[5] == "M" && w[6] == "=" && w[4].find('.') != std::string::npos &&
        line.find("lbs") == std::string::npos) {
      values.push_back(std::stod(w[9]));
    }
  }
  return values;
}

TEST(TensionConvergenceRuns, ACaseGivesTheAnswerItGivesAloneWhateverCasesComeBeforeIt) {
  // Four thrusts of the square pile in soft clay under 10 kips, the case of -100 kips between
  // two others of the list: each case as the last of four gives what it gives alone.
  const std::vector<int> thrusts = {-90000, -95000, -100000, -105000};
  std::string input = Tension_Pile_Input(Shape::Square, Soil::Soft_Clay, 10000, thrusts[0], "1.0E-5");
  std::string loading = "LOADING\n" + std::to_string(thrusts.size()) + "\n";
  for (std::size_t k = 0; k < thrusts.size(); ++k) {
    loading += std::to_string(k + 1) + " 1 10000 0 " + std::to_string(thrusts[k]) + " 1\n";
  }
  const std::size_t at = input.find("LOADING\n");
  input.replace(at, input.find("0\nEND") - at, loading);
  const testing::Finished_Run together = testing::Run_Whole_Input(input);
  ASSERT_LE(together.end_code, 0) << together.runtime;
  const std::vector<double> y = Head_Deflections(together.report);
  ASSERT_EQ(y.size(), thrusts.size());
  for (std::size_t k = 0; k < thrusts.size(); ++k) {
    SCOPED_TRACE(thrusts[k]);
    const testing::Finished_Run alone =
        testing::Run_Whole_Input(Tension_Pile_Input(Shape::Square, Soil::Soft_Clay, 10000, thrusts[k], "1.0E-5"));
    ASSERT_LE(alone.end_code, 0) << alone.runtime;
    EXPECT_EQ(y[k], Head_Deflection(alone));
  }
}

}  // namespace
}  // namespace vgo
