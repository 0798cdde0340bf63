// Analyses of bending stiffness only (type 2) from the older formats. Such a file gives the
// title, the options and (previous version) the sections with their thrusts, and no pile, soil,
// loading or solution record: the start values of those records are none of the user's and
// must not stop the run. The nominal capacities are those the build before the range checks
// computed for the same files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Lines_Of;

// The plot records whose label begins with `label`.
std::vector<std::string> Records(const std::string& plot, const std::string& label) {
  std::vector<std::string> found;
  for (const std::string& line : Lines_Of(plot)) {
    if (line.size() > 80 && line.compare(80, label.size(), label) == 0) found.push_back(line.substr(0, 80));
  }
  return found;
}

struct EI_Only_Case {
  const char* what;
  const char* input;
  const char* capacity_rows;       // the rows of the summary of nominal moment capacities
  const char* curve_records[2];    // "Line 4" of each thrust: points, thrust, capacity
};

TEST(OlderFormatEIOnlyRuns, APreviousVersionShaftComputesItsCurvesAndEndsNormally) {
  const EI_Only_Case cases[] = {
      // 36 in shaft, 12 bars of 1 in2 under the 3 in cover, f'c 4000 psi, fy 60000 psi.
      {"US customary",
       "VARNOP5\n36 in drilled shaft, 12 bars, EI only\n1 2 0 0 0\n1\n2\n0\n100000\n2\n4000 60000 0 0\n"
       "0 36 0 0 0\n1.0 12 0 0\n",
       "   1                 0.000              9791.479           0.00300000\n"
       "   2               100.000             10868.515           0.00300000\n",
       {"  128            0.0000000E+00  9.7914794E+06", "  127            1.0000000E+02  1.0868515E+07"}},
      // 0.9 m shaft, 16 bars of 510 mm2 under the 75 mm cover, f'c 30000 kPa, fy 414000 kPa.
      {"SI",
       "VARNOP5\n0.9 m drilled shaft, 16 bars, EI only\n2 2 0 0 0\n1\n2\n0\n2000\n2\n30000 414000 0 0\n"
       "0 900 0 0 0\n510 16 0 0\n",
       "   1                 0.000              1155.950           0.00300000\n"
       "   2              2000.000              1651.706           0.00300000\n",
       {"  119            0.0000000E+00  1.1559503E+03", "  103            2.0000000E+03  1.6517061E+03"}},
  };
  for (const EI_Only_Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::Finished_Run run = testing::Run_Whole_Input(c.input);
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    EXPECT_EQ(run.report.find("Input Data Error"), std::string::npos) << run.report;
    EXPECT_NE(run.report.find("Number of Sections Analyzed = 1"), std::string::npos);
    EXPECT_NE(run.report.find(c.capacity_rows), std::string::npos) << run.report;
    const std::vector<std::string> curves = Records(run.plot, "Line 4 ");
    ASSERT_EQ(curves.size(), 2u);
    for (int t = 0; t < 2; ++t) EXPECT_EQ(curves[static_cast<std::size_t>(t)].substr(0, 45), c.curve_records[t]);
    EXPECT_NE(run.report.find("The analysis ended normally. "), std::string::npos);
    EXPECT_NE(run.runtime.find("The analysis ended normally. "), std::string::npos);
  }
}

// The untagged format reads no section record for this analysis (its section count is half a
// property-row count it never read): the run has nothing to compute and ends normally.
TEST(OlderFormatEIOnlyRuns, AnUntaggedFileReadsNoSectionAndEndsNormally) {
  const testing::Finished_Run run = testing::Run_Whole_Input("36 in drilled shaft, EI only\n1 2 0 0 0\n");
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  EXPECT_EQ(run.report.find("Input Data Error"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("This analysis computes nominal moment capacity and nonlinear bending stiffness only"),
            std::string::npos);
  const std::vector<std::string> plot = Lines_Of(run.plot);
  ASSERT_EQ(plot.size(), 2u) << run.plot;
  EXPECT_EQ(plot[0].substr(0, 20), "    2    1    0    0");
  EXPECT_EQ(plot[1].substr(0, 5), "    0");
  EXPECT_NE(run.report.find("The analysis ended normally. "), std::string::npos);
}

}  // namespace
}  // namespace vgo
