// Whole runs of keyword files with a layer below frozen soil, which has no criterion and gives
// no unit weight: the layer's curves take the true depth below the ground (as below rock),
// every model with the layering correction runs to numbers, and the curve printed in it says
// which depth it used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Finished_Run;
using testing::Lines_Of;
using testing::Lines_With;

// A 24 in steel pipe, 80 ft long in 100 increments, frozen soil from 0 to 20 ft over a layer
// of model `code` from 20 to 80 ft (its record `values`), 20 kips at the head, the p-y curve
// printed at 30 ft.
std::string Frozen_Over(int code, const std::string& values) {
  return "VARNOP6\nTITLE\nFrozen soil over model " + std::to_string(code) +
         "\n\n\n\n\nOPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\n"
         "UsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\nMaxIterations 200\nMaxDeflection 10.0\n"
         "Tolerance 1.0E-4\nIncrements 100\nPrintSummaryOnly NO\nPrintIncrement 5\nPrintPYCurves YES\n"
         "ComputeInteraction NO\nSECTIONS\n1\n1          elastic pipe\n12\n80\n3\n29000000\n2400000\n2400000\n"
         "24\n24\n0.5\n0.5\n36.9\n36.9\n2549\n2549\nSOIL LAYERS\n2\n15 0 20\n" +
         std::to_string(code) + " 20 80\n" + values + "\n" + values +
         "\nLOADING\n1\n1 1 20000 0 0 0\n0\nDEPTHS OF PRINTED P-Y CURVES\n1\n1 30\nEND\n";
}

// The file of the report: Reese sand below frozen soil ended 99 at node 26, the sand's top.
TEST(FrozenSoilRuns, ReeseSandBelowFrozenSoilRunsToNumbersAtTheTrueDepth) {
  const Finished_Run run = testing::Run_Whole_Input(Frozen_Over(5, "52 34 90"));
  ASSERT_EQ(run.end_code, 0) << run.report.substr(run.report.size() > 2000 ? run.report.size() - 2000 : 0);
  EXPECT_EQ(run.report.find("not-a-number"), std::string::npos);
  EXPECT_EQ(run.report.find("Not-a-Number"), std::string::npos);
  EXPECT_EQ(run.report.find("NaN"), std::string::npos);
  EXPECT_NE(run.report.find("The analysis ended normally. "), std::string::npos);
  // 30 ft is 10 ft into the sand: the curve's depth is the 360 in below the ground, and the
  // average unit weight from the ground down is 52 pcf over the lower 10 of the 30 ft.
  const auto at = [&](const std::string& label) {
    const std::vector<std::string> lines = Lines_With(run.report, label);
    return lines.empty() ? std::string("<no line>") : lines.front();
  };
  EXPECT_EQ(at("Equivalent Depth (see note)").substr(57), "     360.000 in");
  char weight[40];
  std::snprintf(weight, sizeof weight, "%12.5f lbs/in**3", 52.0 * 10.0 / 30.0 / 1728.0);
  EXPECT_EQ(at("Avg. Eff. Unit Weight").substr(57), weight);
  const std::vector<std::string> lines = Lines_Of(run.report);
  bool note = false;
  for (std::size_t k = 0; k + 2 < lines.size(); ++k) {
    if (lines[k] != "This layer is below one or more layers of frozen soil.  In this case, the ") continue;
    note = lines[k + 1] == "layering correction is not used and the true depth below the ground " &&
           lines[k + 2] == "surface is used when computing the p-y curve.  ";
  }
  EXPECT_TRUE(note);
}

// Every model with the layering correction, below frozen soil: a normal end, numbers only,
// and the printed curve 10 ft into the layer at the true depth of 360 in.
TEST(FrozenSoilRuns, EveryModelWithTheLayeringCorrectionBelowFrozenSoilTakesTheTrueDepth) {
  struct Model {
    int code;
    std::string values;
  };
  const std::vector<Model> models = {{1, "52 400 0.02"},   {2, "52 2000 0.005 500"}, {3, "52 2000 0.005"},
                                     {4, "52 2000 0.005 500"}, {5, "52 34 90"},    {6, "52 34 90"},
                                     {11, "52 200 30 200 0.005"}};
  for (const Model& m : models) {
    SCOPED_TRACE(m.code);
    const Finished_Run run = testing::Run_Whole_Input(Frozen_Over(m.code, m.values));
    ASSERT_EQ(run.end_code, 0);
    EXPECT_EQ(run.report.find("not-a-number"), std::string::npos);
    EXPECT_EQ(run.report.find("Not-a-Number"), std::string::npos);
    EXPECT_EQ(run.report.find("NaN"), std::string::npos);
    const std::vector<std::string> depth = Lines_With(run.report, "Equivalent Depth");
    ASSERT_FALSE(depth.empty());
    EXPECT_NE(depth.front().find("     360.000 in"), std::string::npos) << depth.front();
  }
}

}  // namespace
}  // namespace vgo
