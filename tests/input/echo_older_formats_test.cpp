// The echo of the two example inputs of the older formats, a few lines of each block checked
// against the layouts by hand: the values print in the input's units (feet and inches, metres).
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// Both older formats give the unit weights and the strengths as free rows by depth, here rows
// that do not fall on the layers' depths (10 and 45 ft lie between rows, 20 ft is given twice).
// The summary shows each value at the layer's top and bottom as the profile gives it there:
// linear between the rows, and at 20 ft the value above for the bottom of layer 2 and the value
// below for the top of layer 3. Unit weight 50 + 14 z / 70; c 400 + 20 z and eps50
// 0.02 - 0.0005 z to 20 ft; friction angle 30 + 0.2 (z - 20) below. The same profiles ending
// at 60 ft, the pile tip, give the same values down to 45 ft and none at 70 ft.
TEST(EchoOfOlderFormats, SoilSummaryTakesTheProfilesAtTheLayerDepths) {
  const std::string rows = "0 24 1942 27.8 2.9E7\n60 24 1942 27.8 2.9E7\n";
  const std::string tail = "0 1 0\n1\n1 20000 0 0\n0\n2 1 0\n100 1.0E-5 10.0\n";
  const std::string previous = "VARNOP5\nPrevious-version summary\n1 1 0 0 0\n100 2 0.0 60.0 0.0\n" + rows +
                               "4 2 4 0 0\n1 0 10 0 0\n3 10 20 0 0\n5 20 45 90 0\n5 45 70 90 0\n0 50\n70 64\n"
                               "0 400 0 0.02 0\n20 800 0 0.01 0\n20 0 30 0 0\n70 0 40 0 0\n" + tail;
  const std::string untagged = "Untagged summary\n1 1 0 0 0\n100 2 0.0 60.0 0.0\n" + rows +
                               "4 2 4 0 0\n1 0 10 0\n3 10 20 0\n5 20 45 90\n5 45 70 90\n0 50\n70 64\n"
                               "0 400 0 0.02\n20 800 0 0.01\n20 0 30 0\n70 0 40 0\n" + tail;
  const std::string short_profiles = [&untagged] {
    std::string text = untagged;
    for (const auto& [from, to] : {std::pair{"70 64\n", "60 62\n"}, std::pair{"70 0 40 0\n", "60 0 38 0\n"}}) {
      text.replace(text.find(from), std::string(from).size(), to);
    }
    return text;
  }();
  const std::string none = "    --    ";
  // Number and name (or 45 blanks), then depth, unit weight, cohesion, friction angle, qu, RQD,
  // eps50, kpy, rock modulus, krm, test type, test value and elastic subgrade, 3 blanks apart.
  auto row = [&](const std::string& start, std::initializer_list<std::string> cells) {
    std::string line = start;
    for (const std::string& cell : cells) line += "   " + cell;
    return line + "   " + none + "   " + none + "   " + none;
  };
  auto clay = [&](const std::string& start, const char* depth, const char* weight, const char* c, const char* eps) {
    return row(start, {depth, weight, c, none, none, none, eps, none, none, none});
  };
  auto sand = [&](const std::string& start, const char* depth, const char* weight, const char* phi) {
    return row(start, {depth, weight, none, phi, none, none, none, "    90.000", none, none});
  };
  const std::string under(42, ' ');
  std::vector<std::string> expected = {
      clay("  1     " + testing::Padded_To("Soft Clay", 34), "      0.00", "    50.000", "   400.000", "   0.02000"),
      clay(under, "    10.000", "    52.000", "   600.000", "   0.01500"),
      clay("  2     " + testing::Padded_To("Stiff Clay w/o Free Water", 34), "    10.000", "    52.000", "   600.000",
           "   0.01500"),
      clay(under, "    20.000", "    54.000", "   800.000", "   0.01000"),
      sand("  3     " + testing::Padded_To("Sand (Reese, et al.)", 34), "    20.000", "    54.000", "    30.000"),
      sand(under, "    45.000", "    59.000", "    35.000"),
      sand("  4     " + testing::Padded_To("Sand (Reese, et al.)", 34), "    45.000", "    59.000", "    35.000"),
      sand(under, "    70.000", "    64.000", "    40.000"),
  };
  for (const std::string* input : {&previous, &untagged, &short_profiles}) {
    SCOPED_TRACE(input->substr(0, 20));
    if (input == &short_profiles) expected.back() = sand(under, "    70.000", none.c_str(), none.c_str());
    const testing::Finished_Run run = testing::Run_Whole_Input(*input);
    EXPECT_EQ(run.end_code, 0) << run.runtime;
    const std::vector<std::string> lines = testing::Lines_Of(run.report);
    std::size_t at = 0;
    while (at < lines.size() && lines[at].find("Summary of Soil Properties") == std::string::npos) ++at;
    ASSERT_LT(at + 6 + expected.size(), lines.size());
    // Title, dashes, an empty line and three header lines, then the rows.
    const std::vector<std::string> summary(lines.begin() + static_cast<std::ptrdiff_t>(at + 6),
                                           lines.begin() + static_cast<std::ptrdiff_t>(at + 6 + expected.size()));
    EXPECT_EQ(summary, expected);
  }
}

}  // namespace
}  // namespace vgo
