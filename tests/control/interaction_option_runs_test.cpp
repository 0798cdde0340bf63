// Whole runs of the shipped drilled-shaft example with the interaction option and its
// design-code line: the sections are computed for the run's thrusts as without the option, so
// the pile has its bending stiffness and the run ends normally with the same results.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

std::string Example_Shaft() {
  const auto source = std::filesystem::path(VGO_FIXTURES_DIR).parent_path().parent_path();
  return testing::Read_File((source / "examples/drilled-shaft-soft-clay/shaft.inp").string());
}

// The text with its first `from` replaced by `to`, which must be there.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string With_Interaction(const std::string& input) {
  return Replaced(input, "ComputeInteraction NO\n", "ComputeInteraction YES\nDesignCode ACI318\n");
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(InteractionOptionRuns, TheExampleEndsNormallyWithTheCurvesOfItsThrust) {
  const std::string plain = Example_Shaft();
  const testing::Finished_Run without = testing::Run_Whole_Input(plain);
  const testing::Finished_Run with = testing::Run_Whole_Input(With_Interaction(plain));
  ASSERT_EQ(without.end_code, 0) << without.runtime;
  EXPECT_EQ(with.end_code, 0) << with.runtime;
  // The load case's axial load of 100,000 lb is the one thrust of the section's curve.
  EXPECT_EQ(Count(with.report, "Axial Thrust Force =    100.000 kips"), 1u);
  EXPECT_EQ(with.report.find("NaN"), std::string::npos);
  EXPECT_EQ(with.plot.find("NaN"), std::string::npos);
  // Only the line on the source of the thrusts tells the two runs apart.
  const std::string from_loads = "Axial thrust force values were determined from pile-head loading conditions\n";
  const std::string from_input = "Axial thrust force values were determined from input values\n";
  EXPECT_EQ(Replaced(with.report, from_input, from_loads), without.report);
  EXPECT_EQ(with.plot, without.plot);
}

TEST(InteractionOptionRuns, AnEIOnlyRunTakesTheThrustsOfItsAxialThrustLoads) {
  // The thrust section after "LOADING" is the last word on the axial loads: three curves,
  // in ascending order.
  const std::string input =
      Replaced(Replaced(With_Interaction(Example_Shaft()), "ComputeEIOnly NO", "ComputeEIOnly YES"), "0\nEND\n",
               "0\nAXIAL THRUST LOADS\n3\n1 100000\n2 0\n3 50000\nEND\n");
  const testing::Finished_Run run = testing::Run_Whole_Input(input);
  EXPECT_EQ(run.end_code, 0) << run.runtime;
  const std::size_t zero = run.report.find("Axial Thrust Force =      0.000 kips");
  const std::size_t fifty = run.report.find("Axial Thrust Force =     50.000 kips");
  const std::size_t hundred = run.report.find("Axial Thrust Force =    100.000 kips");
  ASSERT_NE(zero, std::string::npos) << run.report;
  EXPECT_LT(zero, fifty);
  EXPECT_LT(fifty, hundred);
  EXPECT_NE(hundred, std::string::npos);
  EXPECT_EQ(Count(run.plot, "Line 4 : Num. M-EI-Crv Points"), 3u);
  EXPECT_EQ(run.report.find("NaN"), std::string::npos);
}

}  // namespace
}  // namespace vgo
