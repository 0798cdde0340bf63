// Whole runs of a cracked drilled shaft, whose moment-curvature curve holds the cracking moment
// over a range of curvatures: the stiffness update reaches the solution of the plain secant in
// few iterations, at a free head, a fixed head and a head under rotational restraint. The
// reference is the plain secant itself, run to a far tighter tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "control/iteration.h"
#include "control/run_steps.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

// A 24 in drilled shaft with 8 No. 8 bars, 40 ft long, in soft clay of 300 psf, 100 increments
// (the shaft of the iteration benchmark), at `tolerance`; `loading` holds the load-case records.
std::string Shaft_Input(const std::string& tolerance, const std::vector<std::string>& loading) {
  std::string text = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/keyword/cracked_shaft.vgo");
  const std::string kept_tolerance = "Tolerance 1.0E-5\n";
  const std::size_t at = text.find(kept_tolerance);
  EXPECT_NE(at, std::string::npos) << "the shaft's tolerance line";
  if (at != std::string::npos) text.replace(at, kept_tolerance.size(), "Tolerance " + tolerance + "\n");
  const std::size_t cases = text.find("LOADING\n");
  EXPECT_NE(cases, std::string::npos) << "the shaft's load cases";
  text.resize(std::min(cases, text.size()));
  text += "LOADING\n" + std::to_string(loading.size()) + "\n";
  for (const std::string& record : loading) text += record + "\n";
  return text + "0\nEND\n";
}

// The plain secant, with room for as many iterations as it takes.
void Iterate_With_The_Plain_Secant(Engine_State& state) {
  state.solution.stiffness_update = Stiffness_Update::Plain_Secant;
  state.solution.i_Max_Iterations = 20000;
  Iterate_Load_Case(state);
}

struct Case_Result {
  int iterations = 0;
  double head_deflection = 0.0;  // in
  double max_moment = 0.0;       // in-lb
};

// The value after the "=" of every line of the report that starts with `label`.
std::vector<double> Values_After(const std::string& report, const std::string& label) {
  std::vector<double> values;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(label, 0) != 0) continue;
    std::istringstream rest(line.substr(line.find('=') + 1));
    double v = 0.0;
    if (!(rest >> v)) ADD_FAILURE() << "no number after the label: " << line;
    values.push_back(v);
  }
  return values;
}

// Each case's last iteration from the progress lines of the runtime file, and its head
// deflection and largest moment from its results page. A case without all three fails the
// test: a changed wording must not leave zeros that compare equal.
std::vector<Case_Result> Results_Of(const testing::Finished_Run& run, std::size_t cases) {
  std::vector<Case_Result> results(cases);
  std::istringstream lines(run.runtime);
  for (std::string line; std::getline(lines, line);) {
    int c = 0;
    int k = 0;
    if (std::sscanf(line.c_str(), "Analysis Case %d, Iteration %d,", &c, &k) == 2 && c >= 1 &&
        static_cast<std::size_t>(c) <= cases) {
      results[static_cast<std::size_t>(c - 1)].iterations = k;
    }
  }
  const std::vector<double> y = Values_After(run.report, "Pile-head deflection             =");
  const std::vector<double> M = Values_After(run.report, "Maximum bending moment           =");
  EXPECT_EQ(y.size(), cases) << "pile-head deflections in the report";
  EXPECT_EQ(M.size(), cases) << "maximum bending moments in the report";
  for (std::size_t c = 0; c < cases; ++c) {
    EXPECT_GT(results[c].iterations, 0) << "no progress line of case " << c + 1;
    if (c < y.size()) results[c].head_deflection = y[c];
    if (c < M.size()) results[c].max_moment = M[c];
  }
  return results;
}

// The cases of `loading` run at 1E-5 in with this build's update and, as the reference, with
// the plain secant at `reference_tolerance`; both must end normally.
struct Compared_Runs {
  std::vector<Case_Result> fast;
  std::vector<Case_Result> plain;
};

Compared_Runs Run_Both(const std::vector<std::string>& loading, const std::string& reference_tolerance) {
  const testing::Finished_Run run = testing::Run_Whole_Input(Shaft_Input("1.0E-5", loading));
  EXPECT_EQ(run.end_code, 0) << run.runtime;
  Run_Steps plain = Default_Run_Steps();
  plain.iterate_load_case = &Iterate_With_The_Plain_Secant;
  const testing::Finished_Run reference = testing::Run_Whole_Input(Shaft_Input(reference_tolerance, loading), plain);
  EXPECT_EQ(reference.end_code, 0) << reference.runtime;
  return {Results_Of(run, loading.size()), Results_Of(reference, loading.size())};
}

// Within `fraction` of the reference's head deflection and largest moment.
void Expect_Same_Solution(const Case_Result& fast, const Case_Result& plain, double fraction = 0.003) {
  EXPECT_NEAR(fast.head_deflection, plain.head_deflection, fraction * std::fabs(plain.head_deflection));
  EXPECT_NEAR(std::fabs(fast.max_moment), std::fabs(plain.max_moment), fraction * std::fabs(plain.max_moment));
}

TEST(CrackedShaftRuns, FreeHeadAt10And12KipsConvergesFastToThePlainSecantSolution) {
  const std::vector<std::string> loading = {"1 1 10000 0 0 1", "2 1 12000 0 0 1"};
  const Compared_Runs runs = Run_Both(loading, "1.0E-9");
  for (std::size_t c = 0; c < loading.size(); ++c) {
    SCOPED_TRACE(loading[c]);
    // At 10 kips the largest moment sits on the crack itself (706.3 kip-in, the crack opening
    // at 705.0), where the curve turns from the whole section to the moment held after the
    // crack: the update takes 55 iterations there, the plain secant over 2000.
    EXPECT_LE(runs.fast[c].iterations, c == 0 ? 60 : 40);
    // The plain secant crawls: it needs far more iterations for the tighter tolerance.
    EXPECT_GT(runs.plain[c].iterations, 100);
    // At 10 kips the largest moment lies at the cracking moment, and an iteration that
    // changes the deflections by less than 1E-5 in leaves the head within half a percent of
    // the solution (0.3053 in against 0.3057); at 12 kips within 0.3 percent of it.
    Expect_Same_Solution(runs.fast[c], runs.plain[c], c == 0 ? 0.006 : 0.003);
  }
}

TEST(CrackedShaftRuns, FixedHeadAndRotationalRestraintConvergeToo) {
  // Slope 0 under 20 and 30 kips; 5E9 in-lb/rad against 12 and 16 kips. At these heads the
  // plain secant settles into a cycle of its own below 1E-5 (1.4E-6 in at 12 kips and 5E9
  // in-lb/rad): its run to the same tolerance is the reference.
  const std::vector<std::string> loading = {"1 2 20000 0 0 1", "2 2 30000 0 0 1", "3 3 12000 5.0E9 0 1",
                                            "4 3 16000 5.0E9 0 1"};
  const Compared_Runs runs = Run_Both(loading, "1.0E-5");
  for (std::size_t c = 0; c < loading.size(); ++c) {
    SCOPED_TRACE(loading[c]);
    EXPECT_LE(runs.fast[c].iterations, 50);
    EXPECT_LE(runs.fast[c].iterations, runs.plain[c].iterations);
    Expect_Same_Solution(runs.fast[c], runs.plain[c]);
  }
}

}  // namespace
}  // namespace vgo
