// A whole run with one case of each pile-head load type: every row of the summary of pile
// responses carries the values that its case's own output summary printed, and one "Line 13"
// follows per case, in order.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "control/run_steps.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Lines_Of;
using testing::Run_Folder;

Clock_Reading Fixed_Clock() { return {2026, 6, 30, 9, 15, 0}; }

// The number after "=" on the line of `label` in the output summary of case k.
double Case_Value(const std::string& report, int k, const std::string& label) {
  const std::size_t at = report.find("Output Summary for Load Case No. " + std::to_string(k) + ":");
  if (at == std::string::npos) return NAN;
  const std::size_t line = report.find("\n" + label, at);
  if (line == std::string::npos) return NAN;
  return std::stod(report.substr(report.find('=', line) + 1, 30));
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(SummaryRun, EachRowCarriesItsCasesOwnOutputSummary) {
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat",
               testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/untagged_five_load_types.dat"));
  Run_Steps steps = Default_Run_Steps();
  steps.clock = &Fixed_Clock;
  auto state = testing::Make_State();
  ASSERT_EQ(Run_Analysis(*state, steps), 0) << folder.Read("run.msg");
  const std::string report = folder.Read("report.out");
  const std::vector<std::string> lines = Lines_Of(report.substr(report.find("Summary of Pile Response(s)")));
  std::size_t row = 0;
  while (row < lines.size() && lines[row].rfind("----  ----", 0) != 0) ++row;
  ASSERT_LT(row + 5, lines.size());
  const char* first_labels[] = {"", "    1   V =", "   2   V =", "    3   V =", "    4   y =", "   5   y ="};
  for (int k = 1; k <= 5; ++k) {
    const std::string& text = lines[row + static_cast<std::size_t>(k)];
    EXPECT_EQ(text.substr(0, 4 + std::string(first_labels[k]).size()), "  " + std::to_string(k) + " " + first_labels[k]);
    const std::vector<std::string> w = Words(text);
    ASSERT_GE(w.size(), 4u);
    const std::size_t n = w.size();
    // Printed with more digits in the row than in the output summary: equal to the latter's.
    auto expect_printed = [&](const std::string& value, const std::string& label) {
      const double expected = Case_Value(report, k, label);
      EXPECT_NEAR(std::stod(value), expected, 1.0E-6 * std::max(1.0, std::fabs(expected))) << label << " case " << k;
    };
    expect_printed(w[n - 4], "Pile-head deflection");
    expect_printed(w[n - 3], "Maximum bending moment");
    expect_printed(w[n - 2], "Maximum shear force");
    expect_printed(w[n - 1], "Computed slope at pile head");
  }
  EXPECT_EQ(lines[row + 6], "");

  int records = 0;
  for (const std::string& record : Lines_Of(folder.Read("plot.plt"))) {
    records += record.find("Line 13: Top V, Top y, Mmax, Vmax") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(records, 5);
}

}  // namespace
}  // namespace vgo
