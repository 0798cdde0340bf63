// The echo of the two example inputs of the older formats, a few lines of each block checked
// against the layouts by hand: the values print in the input's units (feet and inches, metres).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "input/input_test_support.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::At56;


// Every line of `expected` appears in `report`, in this order.
void Expect_In_Order(const std::string& report, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = testing::Lines_Of(report);
  std::size_t at = 0;
  for (const std::string& line : expected) {
    while (at < lines.size() && lines[at] != line) ++at;
    ASSERT_LT(at, lines.size()) << "missing or out of order: \"" << line << "\"";
    ++at;
  }
}

testing::Finished_Run Run_Example(const std::string& folder) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/../../examples/" + folder + "/pile.inp");
  EXPECT_FALSE(input.empty()) << folder;
  return testing::Run_Whole_Input(input);
}

TEST(EchoOfOlderFormats, UntaggedExampleInUSCustomaryUnits) {
  const testing::Finished_Run run = Run_Example("untagged-pile");
  EXPECT_EQ(run.end_code, 0) << run.runtime;
  Expect_In_Order(
      run.report,
      {"Engineering units are US Customary Units: pounds, inches, feet",
       "This analysis computes nonlinear bending stiffness and nominal moment ",
       "capacity with pile response computed using nonlinear EI",
       At56("- Deflection tolerance for convergence", "=   1.0000E-05  in"),
       At56("Total Pile Length", "=      60.00 ft"),
       // I3, 5X, the field writer in 13 and 14 columns: F12.5 for 0, F12.6 and F13.7 otherwise.
       "  1           0.00000         24.0000000", "  2         60.000000         24.0000000",
       "Layer 2 is sand, p-y criteria by Reese et al., 1974",
       At56("p-y subgrade modulus k for top of soil layer", "=       90.000 lbs/in**3"),
       "(Depth of lowest layer extends   10.00 ft below pile tip)", "  3            70.00       60.00000",
       "Static loading criteria were used when computing p-y curves for all analyses.",
       "   1     1     V =    20000.000 lbs   M =        0.000 in-lbs             0.000",
       "   2     1     V =    40000.000 lbs   M =        0.000 in-lbs             0.000"});
  // The echo comes before the first case's results.
  EXPECT_LT(run.report.find("Summary of Soil Properties"), run.report.find("Computed Values of Pile Loading"));
}

TEST(EchoOfOlderFormats, PreviousVersionExampleInSIUnits) {
  const testing::Finished_Run run = Run_Example("previous-version-pile");
  EXPECT_EQ(run.end_code, 0) << run.runtime;
  Expect_In_Order(run.report,
                  {"Engineering units are SI Units: kilonewtons, meters, millimeters",
                   At56("- Deflection tolerance for convergence", "=   2.5400E-07   m"),
                   At56("- Maximum allowable deflection", "=       0.5000   m"),
                   At56("Total Pile Length", "=      18.00 m "), "                m                 m",
                   "  1           0.00000          0.9000000",
                   At56("Distance from top of pile to bottom of layer", "=        6.000 m"),
                   At56("p-y subgrade modulus k for top of soil layer", "=        0.000 kN/m**3"),
                   "NOTE:  Internal default values for p-y subgrade modulus will be computed for",
                   "(Depth of lowest layer extends    7.00 m below pile tip)", " No.            m            kN/m3",
                   "  2            25.00       10.00000",
                   " Num.         (p-y Curve Criteria)                m       Wt., kN/m3       kPa      Ang., deg. "
                   "      kPa        percent                    kN/m3         kPa                                     "
                   "                    ",
                   " No.   Type                                                       Force, kN ",
                   "   1     1     V =      200.000 kN    M =        0.000 m-kN               0.000"});
}

}  // namespace
}  // namespace vgo
