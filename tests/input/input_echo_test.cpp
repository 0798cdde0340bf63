// The input echo in the report: blocks of a keyword file checked line by line against the
// layouts (texts, columns, values in the input's units, written out by hand here), the checks
// of the whole input each driven by one small change of a valid file through a whole run, and
// analysis type 2, whose echo ends after its sentence.
#include "input/input_echo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/field_writers.h"
#include "input/input_test_support.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::At56;

using testing::Joined;
using testing::Lines_Of;

// Reads a fixture below VGO_FIXTURES_DIR. An empty result is marked as a failure but still
// returned, so the test goes on and also fails at its own comparisons.
std::string Fixture(const std::string& path) {
  const std::string text = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/" + path);
  EXPECT_FALSE(text.empty()) << path;
  return text;
}

// `text` with its one occurrence of `from` replaced by `to`.
std::string Varied(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  // A missing pattern marks a failure and returns the text unchanged. A second occurrence is a
  // failure too, since the change must land on exactly the spot the case names, such as "CYCLIC
  // 100" in the keyword fixture.
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return text;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

using testing::Finished_Run;

// Runs a whole input through testing::Run_Whole_Input; the result carries the report text, the
// runtime text and end_code.
Finished_Run Run_Input(const std::string& input) { return testing::Run_Whole_Input(input); }

// A fresh state for the echo of an analysis of type 1 in unit system `iunits`.
std::unique_ptr<Engine_State> Echo_State(int iunits) {
  auto state = testing::Make_State();
  state->options.ICOM = 1;
  state->options.IUNITS = iunits;
  // Fills the unit labels for iunits; the echo writes them after values, as "ft" or "L" in the
  // lines checked below.
  Set_Unit_Labels(state->units, iunits);
  return state;
}


// The lines of `report` from the first line equal to `first`, `count` lines.
std::vector<std::string> Block_From(const std::string& report, std::string_view first, std::size_t count) {
  // Only the first line equal to first starts the block. count is cut at the end of the report, so
  // a short report gives a smaller block, and a comparison with the full expected vector then
  // fails. If no line matches, a failure is recorded and the vector is empty.
  const std::vector<std::string> lines = Lines_Of(report);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != first) continue;
    const std::size_t end = std::min(lines.size(), i + count);
    return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(end)};
  }
  ADD_FAILURE() << "no line \"" << first << "\"";
  return {};
}

// The rule of 80 dashes drawn above and below each heading of the echo.
const std::string kDashes(80, '-');

// The keyword file behind every case here: an elastic rectangular pile, 25 ft, in soft clay
// over sand (to 30 ft), US customary units, with every optional block switched on.
class EchoOfKeywordFile : public ::testing::Test {
 protected:
  // Function-local static: the whole run over the fixture happens once, and every TEST_F of this
  // fixture reads the same finished run. It is const, so no test can change what the next one
  // sees.
  static const Finished_Run& Run() {
    static const Finished_Run run = Run_Input(Fixture("keyword/echo_pile.vgo"));
    return run;
  }
};

TEST_F(EchoOfKeywordFile, TitleAndOptionsBlocks) {
  const Finished_Run& run = Run();
  // The echo passes the file on (what the run does after it is no matter here).
  EXPECT_EQ(run.report.find("Input Data Error"), std::string::npos) << run.report;
  // Title lines are padded to 256 characters, and the empty third and fourth title lines print as
  // 256 blanks. Solution control values print in the input's units, with tolerance in E form and
  // maximum deflection in fixed form.
  const std::vector<std::string> expected = {
      kDashes, std::string(32, ' ') + "Problem Title", kDashes, "",
      testing::Padded_To("Small hand-written pile", 256), testing::Padded_To("second title line", 256),
      std::string(256, ' '), std::string(256, ' '), testing::Padded_To("fifth title line", 256), "", "", "", kDashes,
      std::string(31, ' ') + "Program Options", kDashes, "",
      "Engineering units are US Customary Units: pounds, inches, feet", "", "Basic Program Options:", "",
      "This analysis computes nonlinear bending stiffness and nominal moment ",
      "capacity with pile response computed using nonlinear EI", "", "Computation Options:",
      "- Only internally-generated p-y curves used in analysis", "- Analysis uses p-y multiplers for group action",
      "- Analysis uses tip shear resistance for short pile or shaft", "- Analysis for fixed-length pile or shaft only",
      "- Analysis includes computation of foundation stiffness matrix elements",
      "- Output pile response for full length of pile",
      "- Analysis includes effects of soil movement on pile response",
      "- p-y curves computed and output for user-specified depths", "", "Solution Control Parameters:",
      At56("- Number of pile increments", "=          100"),
      At56("- Maximum number of iterations allowed", "=          100"),
      At56("- Deflection tolerance for convergence", "=   1.0000E-05  in"),
      At56("- Maximum allowable deflection", "=      10.0000  in"), "", "Pile Response Output Options:",
      "- Values of pile-head deflection, bending moment, shear force, and ",
      "  soil reaction are printed for full length of pile.",
      At56("- Printing Increment (nodal spacing of output points)", "= 2"), "", ""};
  // The heading of the title follows two empty lines after the report header.
  const std::vector<std::string> lines = Lines_Of(run.report);
  // The heading is found once here so the lines just above it can be checked.
  const auto at = std::find(lines.begin(), lines.end(), std::string(32, ' ') + "Problem Title");
  ASSERT_NE(at, lines.end());
  // The line directly above the heading is the dash rule, so the two empty lines sit at at - 2 and
  // at - 3.
  EXPECT_EQ(*(at - 2), "");
  EXPECT_EQ(*(at - 3), "");
  // expected starts with the dash rule above the heading. A dash rule is not unique in the report
  // and cannot anchor Block_From, so the comparison starts at the heading, drops that first entry
  // and asks for one line fewer.
  EXPECT_EQ(Block_From(run.report, std::string(32, ' ') + "Problem Title", expected.size() - 1),
            std::vector<std::string>(expected.begin() + 1, expected.end()));
}

// The block runs from the structure heading through the batter angles. Each angle is echoed in
// degrees and then in radians, so 10 degrees also prints as 0.175.
TEST_F(EchoOfKeywordFile, PileStructureSectionAndSlopeBlocks) {
  const std::vector<std::string> expected = {
      std::string(20, ' ') + "Pile Structural Properties and Geometry", kDashes, "",
      At56("Total Number of Sections", "=          1"), "", At56("Total Pile Length", "=      25.00 ft"), "",
      At56("Depth of ground surface below top of pile", "=       0.00 ft"), "",
      At56("Slope angle of ground surface", "=      10.00 deg."), "",
      "Pile dimensions used for p-y curve computations defined using 2 points.",
      "p-y curves are computed using values of pile diameter interpolated over ", "the length of the pile.", "",
      "Point         Depth              Pile   ", "                X              Diameter ",
      "                ft                in", "-----       ---------        -----------",
      // I3, 5X, then the field writer in 13 (0: F12.5; 25: F12.6) and 14 columns (F13.7).
      "  1           0.00000         12.0000000", "  2         25.000000         14.0000000", "", "",
      "Input Structural Properties:", "----------------------------", "", "Section No. 1:", "",
      At56("   Section Type", "=    Elastic Pile"), At56("   Cross-sectional Shape", "=     Rectangular"),
      At56("   Section Length", "=          25.000 ft"), At56("   Top Width", "=          12.000 in"),
      At56("   Bottom Width", "=          14.000 in"), At56("   Top Section Depth", "=          18.000 in"),
      At56("   Bottom Section Depth", "=          20.000 in"), At56("   Top Area", "=      216.000000 Sq.  in"),
      At56("   Bottom Area", "=      280.000000 Sq.  in"),
      At56("   Moment of Inertia at Top", "=        5832.000 in^4"),
      At56("   Moment of Inertia at Bottom", "=        9333.000 in^4"),
      At56("   Elastic Modulus", "=     3000000.000 lbs/in^2"), "", "", "", "", "", kDashes,
      std::string(22, ' ') + "Ground Slope and Pile Batter Angles", kDashes, "",
      At56("Ground Slope Angle", "=       10.000 degrees"), At56("", "=        0.175 radians"), "",
      At56("Pile Batter Angle", "=        4.000 degrees"), At56("", "=        0.070 radians"), "", ""};
  // The block starts at its heading line, so the whole expected vector is compared.
  EXPECT_EQ(Block_From(Run().report, expected[0], expected.size()), expected);
}

TEST_F(EchoOfKeywordFile, SoilBlocks) {
  // Cell printed for a property the layer does not use; it is 10 columns wide like every value
  // cell.
  const std::string none = "    --    ";
  // Three blanks separate neighbouring cells of a row.
  const std::string gap = "   ";
  // Row cells: depth, unit weight, cohesion, friction, qu, RQD, eps50, kpy, Emass, krm, test
  // type and property, elastic subgrade; each value by the field writer in 10 columns.
  auto row = [&](std::string start, std::initializer_list<std::string> cells) {
    // Appends the cells to start with a gap before each one but the first, so start must already
    // end in the gap that comes before the first cell.
    bool first = true;
    for (const std::string& cell : cells) {
      start += (first ? "" : gap) + cell;
      first = false;
    }
    return start;
  };
  // Prefix of a layer's first row: a layer number field of 8 columns, the criterion name padded to
  // 34 columns, then the gap.
  const std::string clay1 = "  1     " + testing::Padded_To("Soft Clay", 34) + gap;
  const std::string sand1 = "  2     " + testing::Padded_To("Sand (Reese, et al.)", 34) + gap;
  // 45 blanks is 8 + 34 + 3, the width of that prefix, so a layer's second row lines its cells up
  // under the first.
  const std::string under(45, ' ');
  const std::vector<std::string> expected = {
      std::string(23, ' ') + "Soil and Rock Layering Information", kDashes, "",
      "The soil profile is modelled using 2 layers", "", "Layer 1 is soft clay, p-y criteria by Matlock, 1970", "",
      At56("Distance from top of pile to top of layer", "=        0.000 ft"),
      At56("Distance from top of pile to bottom of layer", "=       10.000 ft"), "",
      "Layer 2 is sand, p-y criteria by Reese et al., 1974", "",
      At56("Distance from top of pile to top of layer", "=       10.000 ft"),
      At56("Distance from top of pile to bottom of layer", "=       30.000 ft"),
      At56("p-y subgrade modulus k for top of soil layer", "=        0.000 lbs/in**3"),
      At56("p-y subgrade modulus k for bottom of layer", "=        0.000 lbs/in**3"), "",
      "NOTE:  Internal default values for p-y subgrade modulus will be computed for", "the above soil layer.", "",
      "", "(Depth of lowest layer extends    5.00 ft below pile tip)", "", "", kDashes,
      std::string(20, ' ') + "Effective Unit Weight of Soil vs. Depth", kDashes, "",
      "Effective unit weight of soil with depth defined using 4 points", "",
      "Point        Depth X    Eff. Unit Weight", " No.           ft              pcf",
      "-----      ----------   ----------------", "  1             0.00      110.00000",
      "  2            10.00      110.00000", "  3            10.00      120.00000", "  4            30.00      125.00000",
      "", "", kDashes, std::string(27, ' ') + "Summary of Soil Properties", kDashes, ""};
  // Seven lines past the expected part. The line right after it and the second header line are not
  // checked, the column header is checked in its first 60 characters, and four rows, two per
  // layer, follow.
  const std::vector<std::string> block = Block_From(Run().report, expected[0], expected.size() + 7);
  // The ASSERT stops the test before the indexing below if the report ends early.
  ASSERT_EQ(block.size(), expected.size() + 7);
  EXPECT_EQ(std::vector<std::string>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  EXPECT_EQ(block[expected.size() + 1].substr(0, 60), " Num.         (p-y Curve Criteria)               ft       Wt");
  // Clay rows carry cohesion and eps50. Sand rows carry the friction angle and print kpy as
  // "default", which matches the note in the layering block.
  EXPECT_EQ(block[expected.size() + 3],
            row(clay1, {"      0.00", "   110.000", "   500.000", none, none, none, "   0.02000", none, none, none,
                        none, none, none}));
  EXPECT_EQ(block[expected.size() + 4],
            row(under, {"    10.000", "   110.000", "   800.000", none, none, none, "   0.01000", none, none, none,
                        none, none, none}));
  EXPECT_EQ(block[expected.size() + 5],
            row(sand1, {"    10.000", "   120.000", none, "    32.000", none, none, none, "  default ", none, none,
                        none, none, none}));
  EXPECT_EQ(block[expected.size() + 6],
            row(under, {"    30.000", "   125.000", none, "    34.000", none, none, none, "  default ", none, none,
                        none, none, none}));
}

TEST_F(EchoOfKeywordFile, CurvesLoadingAndDepthBlocks) {
  // Distributed load depths are headed in inches here, while the modifier, soil movement and p-y
  // depth tables use feet.
  const std::vector<std::string> expected = {
      std::string(19, ' ') + "p-y Modification Factors for Group Action", kDashes, "",
      "Distribution of p-y modifiers with depth defined using 2 points", "",
      "Point      Depth X         p-mult         y-mult", " No.          ft",
      "-----     ----------     ----------     ----------", "  1            0.000         0.8000         1.0000",
      "  2           20.000         0.9000         1.0000", "", "", "", kDashes,
      std::string(29, ' ') + "Lateral Soil Movements", kDashes, "",
      "Profile of soil movement with depth defined using 2 points", "", "Point       Depth X     Soil Movement",
      " No.         ft        in", "-----     ----------    -------------", "  1          0.00000        1.50000",
      "  2         10.00000        0.00000", "", "", "", kDashes, std::string(34, ' ') + "Loading Type", kDashes, "",
      "Cyclic loading criteria were used for computation of p-y curves for all analyses.", "",
      "Number of cycles of loading = 100", "", "", "", kDashes, std::string(27, ' ') + "Distributed Lateral Loading",
      kDashes, "", "Distributed lateral load intensity defined using 2 points", "",
      "Point           Depth X            Dist. Load", " No.               in                lbs/in",
      "-----          ----------          ----------", "  1               0.000              10.000",
      "  2               5.000              20.000", "", "", "", kDashes,
      std::string(15, ' ') + "Pile-head Loading and Pile-head Fixity Conditions", kDashes, "",
      "Number of loads specified = 2", "",
      "Load   Load        Condition 1             Condition 2           Axial Thrust  ",
      " No.   Type                                                       Force, lbs",
      "-----   ----   --------------------   -----------------------   ----------------",
      // I4 I6, V = F12.3 lbs, T39 M = F12.3 in-lbs, T65 F15.3.
      "   1     1     V =    10000.000 lbs   M =        0.000 in-lbs         50000.000",
      "   2     4     y =        0.500 in    M =   200000.000 in-lbs         60000.000", "",
      "V = perpendicular shear force applied to pile head", "M = bending moment applied to pile head",
      "y = lateral deflection relative to pile axis", "S = pile slope relative to original pile batter angle",
      "R = rotational stiffness applie to pile head", "Axial thrust is assumed to be acting axially", "", "", "",
      kDashes, std::string(22, ' ') + "Shear Resistance Curve at Pile Tip ", kDashes, "",
      "Point     Displacement     Tip Shear Force", " No.           in                  lbs",
      "-----     ------------     ---------------", "   1          0.000               0.000",
      "   2          1.000            5000.000", "", "", "", kDashes,
      std::string(19, ' ') + "Specified Depths for Output of p-y Curves", kDashes, "", "",
      "Lateral load-transfer (p-y) curves are computed and output at 2 depths.",
      "(Note the depths of these curves may differ from nodal point depths.)",
      "Depth      Depth Below Pile Head      Depth Below Ground Surface",
      " No.                 ft                         ft",
      "-----      ---------------------      --------------------------",
      "  1                 5.000                      5.000", "  2                10.000                     10.000", "",
      "Depth of ground surface below top of pile =       0.00 ft", ""};
  // The block starts at its heading, so the whole expected vector is compared.
  EXPECT_EQ(Block_From(Run().report, expected[0], expected.size()), expected);
}

// Accepted loads too wide for the fixed columns of the load echo print as ES12.5 and ES15.8
// in the same columns, so that what follows stays in place: a rotational restraint of 1E9
// in-lb/rad, a shear and an axial load at the upper bound of 1E20.
TEST(PileHeadLoadsEcho, LoadsTooWideForTheirFixedColumnsPrintInExponentForm) {
  // Loads are indexed from 1. Load 1 is type 3, whose second value prints after "R =".
  auto state = testing::Make_State();
  auto& s = *state;
  Set_Unit_Labels(s.units, i_USCS);
  auto& cases = s.load_cases;
  cases.i_Number_of_Load_Cases = 2;
  cases.i_LoadType[1] = 3;
  cases.rd_Load1[1] = 20000.0;
  // 1E9 needs more than the 12 columns of F12.3, so it prints as 1.00000E+09 in the same 12
  // columns.
  cases.rd_Load2[1] = 1.0E9;
  cases.i_LoadType[2] = 1;
  cases.rd_Load1[2] = -1.0E20;
  // 123456789.000 is 13 characters, one over F12.3's 12, so it also prints in exponent form,
  // rounded to 1.23457E+08.
  cases.rd_Load2[2] = 123456789.0;
  // 1E20 is too wide for F15.3 and prints as 1.00000000E+20. Load 1's axial load, left at 0, keeps
  // the fixed form 0.000.
  cases.rd_AxialLoad[2] = 1.0E20;
  Print_Pile_Head_Loads(s);
  const std::vector<std::string> lines = Lines_Of(s.files.report.text());
  // Indexes 12 and 13 are the two rows after the block's heading and column lines; the ASSERT
  // stops before indexing a report that is too short.
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[12], "   1     3     V =    20000.000 lbs   R =  1.00000E+09 in-lbs             0.000");
  EXPECT_EQ(lines[13], "   2     1     V = -1.00000E+20 lbs   M =  1.23457E+08 in-lbs    1.00000000E+20");
}

// One change of the valid file and the block the run must end with.
struct Check_Case {
  // Unique for each case; the instantiation below uses it as the test name.
  const char* name;
  const char* fixture;
  const char* from;
  const char* to;
  // 100 plus the error number, for example 127 for error 27.
  int end_code;
  // As written to the report, before the stop lines; the runtime file holds it too, from
  // line `context` on (the lines before are the report's own, shown for position).
  std::vector<std::string> block;
  // 0 means the whole block must also appear in the runtime file.
  std::size_t context = 0;
};

// Last lines of the report after an error block. end_code 127 gives "INP00027": 100 is subtracted
// and the rest is appended to "INP000".
std::string Stop_Tail(int end_code) {
  return Joined({"", "", "Varno ended prematurely due to input error number INP000" + std::to_string(end_code - 100),
                 "", "The analysis ended due to an error. "});
}

// One test run for each Check_Case.
class FinalChecks : public ::testing::TestWithParam<Check_Case> {};

TEST_P(FinalChecks, OneChangeOfAValidFileEndsTheRunWithItsBlock) {
  const Check_Case& c = GetParam();
  // The valid fixture with exactly one change, run as a whole.
  const Finished_Run run = Run_Input(Varied(Fixture(c.fixture), c.from, c.to));
  EXPECT_EQ(run.end_code, c.end_code);
  std::string block;
  for (const std::string& line : c.block) block += line + "\n";
  // Nothing after the block but the stop lines: no results, no conversion, no cases.
  const std::string tail = block + Stop_Tail(c.end_code);
  // The ASSERT keeps the substr below inside the report.
  ASSERT_GE(run.report.size(), tail.size());
  // The report must end with exactly the block and the stop lines. A block that lists only the
  // last lines of an error, as Error28MoreThan5000Cycles does, still pins down the end of the
  // report.
  EXPECT_EQ(run.report.substr(run.report.size() - tail.size()), tail) << run.report.substr(run.report.size() - 2000);
  // No loading results appear in the report, and no "Computing" progress appears in the runtime
  // file.
  EXPECT_EQ(run.report.find("Computed Values of Pile Loading"), std::string::npos);
  EXPECT_EQ(run.runtime.find("Computing"), std::string::npos);
  std::string message;
  // Lines before context are report lines shown for position, such as the last tip shear row
  // before error 50, so they are left out of the runtime search.
  for (std::size_t i = c.context; i < c.block.size(); ++i) message += c.block[i] + "\n";
  EXPECT_NE(run.runtime.find(message), std::string::npos) << run.runtime;
}

// Untagged data file used by the checks of the first effective unit weight point.
const std::string kUntagged = "runs/untagged_soft_clay_sand.dat";

// Error 28 with 1.5 cycles echoes "Number of cycles of loading = 1" in its block. The Error29 case
// has context 4 because its heading, rule and two empty lines come from the echo itself.
INSTANTIATE_TEST_SUITE_P(
    EchoErrors, FinalChecks,
    ::testing::Values(
        Check_Case{"Error27ZeroWidth", "keyword/echo_pile.vgo", "12         width top", "0          width top", 127,
                   {"", "**** Input Data Error No. 27 ****", "",
                    "Problem:  Zero values for one of the following values were ",
                    "entered for one or more values of pile diameter.", "",
                    "Solution:  NONE of these values may be zero.  Correct the ",
                    "pile property data in your input data.", ""}},
        Check_Case{"Error28OneAndAHalfCycles", "keyword/echo_pile.vgo", "CYCLIC   100", "CYCLIC   1.5", 128,
                   {"", "", "**** Input Data Error No. 28 ****", "",
                    "Problem:  Cyclic loading type was specified and the number of cycles of loading",
                    "are outside the valid range of 2 to 5,000.", "",
                    "Solution:  Either correct the number of cycles of loading to be within 2 to 5,000",
                    "or specify static loading.", "Number of cycles of loading = 1"}},
        Check_Case{"Error28MoreThan5000Cycles", "keyword/echo_pile.vgo", "CYCLIC   100", "CYCLIC  5001", 128,
                   {"or specify static loading.", "Number of cycles of loading = 5001"}},
        Check_Case{"Error50FirstPointNotAtZero", "keyword/echo_pile.vgo", "1 0.0 0.0", "1 0.1 0.0", 150,
                   {"   2          1.000            5000.000", "**** Input Data Error No. 50 ****", "",
                    "Problem:   The input data for shear resistance at the pile tip appears to be in error at point 1.",
                    "",
                    "Solution:  Check that the first point is (0,0) and that the x-values sucessively increase in "
                    "deflection and magnitude."},
                   1},
        Check_Case{"Error50DisplacementNotIncreasing", "keyword/echo_pile.vgo", "2 1.0 5000", "2 0.0 5000", 150,
                   {"Problem:   The input data for shear resistance at the pile tip appears to be in error at point 2.",
                    "",
                    "Solution:  Check that the first point is (0,0) and that the x-values sucessively increase in "
                    "deflection and magnitude."}},
        Check_Case{"Error29DepthAboveTheGround", "keyword/echo_pile.vgo", "1 5\n2 10", "1 -1\n2 10", 129,
                   {std::string(19, ' ') + "Specified Depths for Output of p-y Curves", std::string(80, '-'), "", "",
                    "**** Input Data Error No. 29 ****", "",
                    "Problem:  A depth above the ground surface was specified for the printing", "of a p-y curve.", "",
                    "Solution:  Specify a depth between the ground surface and pile tip.", ""},
                   4},
        Check_Case{"Error30DepthBelowTheTip", "keyword/echo_pile.vgo", "1 5\n2 10", "1 5\n2 26", 130,
                   {"**** Input Data Error No. 30 ****", "",
                    "Problem:  Printing of a p-y curve was specified below the pile tip.", "",
                    "Solution:  Specify printing depths only for depths above the pile tip.", "",
                    "Input Point 2 at   26.00 ft was not printed because it is below the pile tip."}},
        Check_Case{"Error18SoilEndsAbovePileTip", "keyword/echo_pile.vgo", "5 10 30", "5 10 24", 118,
                   {"Depth of ground surface below top of pile =       0.00 ft", "",
                    "**** Input Data Error No. 18 ****", "",
                    "Problem: The depth at the bottom of the lowermost soil layer is   2.4000E+01",
                    "         This depth is higher than the tip of the pile at   2.5000E+01.",
                    "Solution: Increase the depth of the soil profile or shorten the pile length."},
                   2},
        Check_Case{"Error21ModifiersStartAboveTheGround", "keyword/echo_pile.vgo", "LAYERS\n2\n1 0 10", "LAYERS\n2\n1 1 10", 121,
                   {"**** Input Data Error No. 21 ****", "",
                    "Problem:  The depth for the first data for p-multipliers is ",
                    "          located at   0.0000E+00 below the top of the pile.'          The ground surface is "
                    "located at   1.0000E+00.",
                    "Solution:  Correct the input data so that the first depth for ",
                    "          the p-multiplier data is the same as the elevation as the ", "          ground surface."}},
        Check_Case{"Error17OnePropertyRow", "runs/previous_constant_ei.dat",
                   "100 2 0.0 20.0 0.0\n0 0.6 0.005 0.28 2.0E8\n20 0.6 0.005 0.28 2.0E8\n",
                   "100 1 0.0 20.0 0.0\n0 0.6 0.005 0.28 2.0E8\n", 117,
                   {"", "", "**** Input Data Error No. 17 ****", "",
                    "The number of points to define the pile properties ",
                    "is 2 to 40, not the input value of          1", ""}},
        Check_Case{"Error19UnitWeightsBelowTheGround", kUntagged.c_str(), "\n0 50\n", "\n1 50\n", 119,
                   {"**** Input Data Error No. 19 ****", "",
                    "The depth of the first point of the data for effective unit",
                    "is located at       1.0000 below the top of the pile.", "The ground surface is located at       0.0000.",
                    "The first point for the effective unit weight should be located",
                    "at the same elevation as the ground surface."}},
        Check_Case{"Error20UnitWeightsAboveTheGround", kUntagged.c_str(), "\n0 50\n", "\n-1 50\n", 120,
                   {"**** Input Data Error No. 20 ****", "",
                    "Problem:  The first depth of the soil profile is located at      -1.0000",
                    "          below the top of the pile.", "          The ground surface is elevation is       0.0000.",
                    "Solution: Correct the input data so that the first depth of ",
                    "          the soil profile data is be located at the same elevation as the ground surface."}}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });

// 5000 cycles pass while 5001 fail in the table above, so the upper limit of error 28 includes
// 5000.
TEST(FinalChecks, FiveThousandCyclesPass) {
  const Finished_Run run = Run_Input(Varied(Fixture("keyword/echo_pile.vgo"), "CYCLIC   100", "CYCLIC  5000"));
  EXPECT_EQ(run.report.find("Input Data Error"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("\nNumber of cycles of loading = 5000\n"), std::string::npos);
}

// With no soil layer, the bottom of the lowest layer is taken as 0. A pile 10 long then gives
// "-10.00 L below pile tip" in general units and error 18, stored as 118.
TEST(FinalChecks, NoSoilLayerEndsAtAnError18WithABottomOfZero) {
  auto state = Echo_State(i_GENERAL);
  auto& s = *state;
  s.geometry.rd_PileLength = 10.0;
  s.section_properties.i_Number_of_Property_Points = 2;
  // Nonzero widths keep the echo from stopping at zero-width error 27, which AnalysisType2 below
  // gets from widths left at zero.
  s.section_properties.rd_Prop_Width[1] = s.section_properties.rd_Prop_Width[2] = 1.0;
  // Stale values of a layer 1 that does not exist must play no part.
  s.soil_layers.XLayerBottom[1] = 50.0;
  Echo_Input_Data(s);
  EXPECT_EQ(s.run.i_ErrorNumber, 118);
  EXPECT_NE(s.files.report.text().find("(Depth of lowest layer extends  -10.00 L below pile tip)"), std::string::npos);
  EXPECT_NE(s.files.report.text().find(Joined({"**** Input Data Error No. 18 ****", "",
                                               "Problem: The depth at the bottom of the lowermost soil layer is   0.0000E+00",
                                               "         This depth is higher than the tip of the pile at   1.0000E+01."})),
            std::string::npos);
}

// The echo alone over a keyword file (its text after the tag line).
std::unique_ptr<Engine_State> Echo_Of_Keyword_Text(const std::string& text) {
  // Drops the first line, the tag line. With no newline, find gives npos, and npos + 1 wraps to 0,
  // so the whole text is kept.
  auto state = testing::Read_Keyword(text.substr(text.find('\n') + 1));
  // The keyword read must succeed before the echo runs; otherwise the report is printed with the
  // failure.
  EXPECT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  // The labels follow the unit system that the read set.
  Set_Unit_Labels(state->units, state->options.IUNITS);
  Echo_Input_Data(*state);
  return state;
}

// The first number of a layer line is its type. 7 makes layer 2, from 10 to 30 ft, liquefiable
// sand; its depth past the limit counts warning 354 once and sets no error.
TEST(LiquefiedSandWarning, ALayerDeeperThanSixMetresRegistersWarning354) {
  const auto state = Echo_Of_Keyword_Text(Varied(Fixture("keyword/echo_pile.vgo"), "5 10 30", "7 10 30"));
  EXPECT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_EQ(state->warnings.i_WarningCount[354], 1);
  EXPECT_NE(state->files.report.text().find(
                Joined({"Layer 2 is liquefiable sand, by Rollins et al., 2004", "",
                        At56("Distance from top of pile to top of layer", "=       10.000 ft"),
                        At56("Distance from top of pile to bottom of layer", "=       30.000 ft"), "",
                        "Warning : The depth of this layer is deeper than the recommended depth limit ",
                        "for using the p-y criteria for liquefied sand.",
                        "Please consult the Varno Technical Manual for additional background ",
                        "information regarding limitations on the use of the liquefied sand criteria.", "", "",
                        "(Depth of lowest layer extends    5.00 ft below pile tip)"})),
            std::string::npos);
  // A liquefied layer that ends 10 ft below the ground lies within the limit of 19.685 ft.
  const auto shallow = Echo_Of_Keyword_Text(Varied(Fixture("keyword/echo_pile.vgo"), "LAYERS\n2\n1 0 10", "LAYERS\n2\n7 0 10"));
  // The shallow layer is still echoed as liquefiable sand, with neither the warning text nor the
  // count.
  EXPECT_NE(shallow->files.report.text().find("Layer 1 is liquefiable sand"), std::string::npos);
  EXPECT_EQ(shallow->files.report.text().find("Warning : The depth of this layer"), std::string::npos);
  EXPECT_EQ(shallow->warnings.i_WarningCount[354], 0);
}

// Frozen soil has no p-y criterion: its nodes keep the starting modulus of 50,000 force per
// length squared in every unit system, and the layer's paragraph says so in the input's units.
TEST(FrozenSoilEcho, TheLayersLineGivesTheModulusItKeepsInTheInputsUnits) {
  // Each unit system paired with the modulus unit its frozen soil line must show.
  for (const auto& [iunits, unit] : {std::pair{i_USCS, "lbs/in**2"}, std::pair{i_SI, "kN/m**2"},
                                     std::pair{i_GENERAL, "F/L**2"}}) {
    SCOPED_TRACE(unit);
    auto state = Echo_State(iunits);
    auto& s = *state;
    s.geometry.rd_PileLength = 20.0;
    auto& layers = s.soil_layers;
    layers.i_Number_of_Layers = 2;
    layers.KSOIL[1] = 1;
    layers.XLayerTop[1] = 0.0;
    layers.XLayerBottom[1] = 10.0;
    // KSOIL 15 gives the frozen soil paragraph checked below.
    layers.KSOIL[2] = 15;
    layers.XLayerTop[2] = 10.0;
    // A bottom at 25 against a pile of 20 gives the "5.00 ... below pile tip" line.
    layers.XLayerBottom[2] = 25.0;
    Echo_Soil_Layers(s);
    std::string depth = s.units.Unit_Depth;
    // Unit_Depth carries trailing blanks; they are trimmed so the label follows its number after a
    // single space.
    depth.erase(depth.find_last_not_of(' ') + 1);
    EXPECT_NE(s.files.report.text().find(Joined(
                  {At56("Distance from top of pile to bottom of layer", "=       10.000 " + depth), "",
                   At56("Layer 2 is frozen soil, constant soil modulus Es", std::string("=    50000.000 ") + unit), "",
                   "", "(Depth of lowest layer extends    5.00 " + depth + " below pile tip)"})),
              std::string::npos)
        << s.files.report.text();
  }
}

// A value equal to a limit warns: 20.0 and 140.0 in US units and 3.15 in SI, while 20.001 and
// 139.999 do not. General units warn for any input because nothing can be checked.
TEST(UnitWeightWarning, LimitsAreInclusiveAndGeneralUnitsCannotBeChecked) {
  struct Case {
    int iunits;
    double low, high;
    bool warned;
  };
  for (const Case& c : {Case{i_USCS, 20.0, 100.0, true}, Case{i_USCS, 20.001, 139.999, false},
                        Case{i_USCS, 50.0, 140.0, true}, Case{i_SI, 3.15, 10.0, true}, Case{i_SI, 3.2, 21.9, false},
                        Case{i_GENERAL, 50.0, 60.0, true}}) {
    auto state = Echo_State(c.iunits);
    auto& s = *state;
    // Only the two unit weights are set, so the warning depends on them alone.
    s.unit_weights.i_Number_of_Unit_Weight_Points = 2;
    s.unit_weights.rd_EffUnitWeight[1] = c.low;
    s.unit_weights.rd_EffUnitWeight[2] = c.high;
    Echo_Soil_Layers(s);
    const std::string report = s.files.report.text();
    const std::string runtime = s.files.runtime.text();
    SCOPED_TRACE(c.low);
    if (!c.warned) {
      // Without a warning, the runtime file stays empty.
      EXPECT_EQ(runtime, "");
      continue;
    }
    if (c.iunits == i_USCS) {
      // In US units the same block goes to the runtime file and into the report.
      const std::string block = Joined({"", "**** Warning - POSSIBLE INPUT DATA ERROR ****", "",
                                        "Values entered for effective unit weights of soil were outside",
                                        "the limits of 0.011574 pci (20 pcf) or 0.0810019 pci (140 pcf)",
                                        "This data may be erroneous.  Please check your data.", ""});
      EXPECT_EQ(runtime, block);
      EXPECT_NE(report.find(block), std::string::npos);
    } else if (c.iunits == i_SI) {
      // In SI the runtime file and the report differ in the last sentence, so the shared head is
      // checked with each tail separately.
      const std::string head = Joined({"", "**** Warning - POSSIBLE INPUT DATA ERROR ****", "",
                                       "Values entered for effective unit weights of soil were outside",
                                       "the limits of 3.15 kN/m3 or 22 kN/m3."});
      EXPECT_EQ(runtime, head + Joined({"The input data may be erroneous. Please check your data.", ""}));
      EXPECT_NE(report.find(head + Joined({"The input data for effective unit weight may be erroneous. Please check "
                                           "your data.",
                                           ""})),
                std::string::npos);
    } else {
      // In general units the runtime file gets the "cannot be checked" block.
      const std::string block = Joined({"", "**** Warning ****", "", "Values of effective unit weight cannot be checked because ",
                                        "general units have been selected.", ""});
      EXPECT_EQ(runtime, block);
      // General units: the summary rows without heading or header lines.
      EXPECT_EQ(report.find("Summary of Soil Properties"), std::string::npos);
    }
  }
}

TEST(AnalysisType2, TheEchoEndsAfterItsSentence) {
  // "ComputeEIOnly YES" selects analysis type 2, whose echo writes the program options heading and
  // its sentence and then stops.
  const Finished_Run run = Run_Input(Varied(Fixture("keyword/echo_pile.vgo"), "ComputeEIOnly NO", "ComputeEIOnly YES"));
  const std::string tail = Joined({kDashes, std::string(31, ' ') + "Program Options", kDashes, "",
                                   "Engineering units are US Customary Units: pounds, inches, feet", "",
                                   "Basic Program Options:", "",
                                   "This analysis computes nominal moment capacity and nonlinear bending stiffness only",
                                   ""});
  const std::size_t at = run.report.find(tail);
  ASSERT_NE(at, std::string::npos) << run.report;
  EXPECT_NE(run.report.find("Problem Title"), std::string::npos);
  // Whatever follows comes from the run after the echo, never from the echo.
  const std::string after = run.report.substr(at + tail.size());
  // Each text belongs to the full echo or to its checks, so none may follow the type 2 sentence.
  for (const char* text : {"Computation Options:", "Pile Structural Properties", "Input Data Error No. 27"}) {
    EXPECT_EQ(after.find(text), std::string::npos) << text;
  }

  // Only the layer tops change; zero widths are checked as a full run checks them, so that a
  // section of diameter 0 is not computed into values that are not numbers.
  auto state = testing::Make_State();
  auto& s = *state;
  s.options.ICOM = 2;
  s.options.IUNITS = 7;  // no unit sentence
  // With the ground at 3, layer 1's top becomes the ground depth and layer 2's top becomes layer
  // 1's bottom of 8.
  s.geometry.rd_GroundSurfaceDepth = 3.0;
  s.soil_layers.i_Number_of_Layers = 2;
  s.soil_layers.XLayerBottom[1] = 8.0;
  s.section_properties.i_Number_of_Property_Points = 2;
  // The type 2 echo leaves this negative tolerance as it was.
  s.solution.rd_Tolerance = -1.0;
  Echo_Input_Data(s);
  // Widths left at zero end the echo at error 27, stored as 127.
  EXPECT_EQ(s.run.i_ErrorNumber, 127);
  EXPECT_EQ(s.soil_layers.XLayerTop[1], 3.0);
  EXPECT_EQ(s.soil_layers.XLayerTop[2], 8.0);
  EXPECT_EQ(s.solution.rd_Tolerance, -1.0);
  const std::string report = s.files.report.text();
  // The error block follows the type 2 sentence after two empty lines.
  EXPECT_NE(report.find(Joined({kDashes, "", "Basic Program Options:", "",
                                "This analysis computes nominal moment capacity and nonlinear bending stiffness only",
                                "", "", "**** Input Data Error No. 27 ****", "",
                                "Problem:  Zero values for one of the following values were ",
                                "entered for one or more values of pile diameter."})),
            std::string::npos)
      << report;
}

// A negative tolerance is printed as read and left for the ranges of the input to refuse: the
// echo puts no tolerance of its own in its place.
TEST(SolutionControl, ANegativeToleranceIsEchoedAsReadAndKept) {
  struct Case {
    int iunits;
    double tolerance;
    std::vector<std::string> lines;
  };
  // Each tolerance prints in E form with the unit label of its system, including 0 and negative
  // values, and the maximum deflection follows as usual.
  const std::vector<Case> cases = {
      {i_USCS, -1.0E-3,
       {At56("- Deflection tolerance for convergence", "=  -1.0000E-03  in"),
        At56("- Maximum allowable deflection", "=       2.0000  in"), "", "Pile Response Output Options:"}},
      {i_GENERAL, -5.0,
       {At56("- Deflection tolerance for convergence", "=  -5.0000E+00   L"),
        At56("- Maximum allowable deflection", "=       2.0000   L"), "", "Pile Response Output Options:"}},
      {i_SI, 0.0,
       {At56("- Deflection tolerance for convergence", "=   0.0000E+00   m"),
        At56("- Maximum allowable deflection", "=       2.0000   m"), "", "Pile Response Output Options:"}},
  };
  for (const Case& c : cases) {
    auto state = testing::Make_State();
    auto& s = *state;
    s.options.ICOM = 6;  // outside 1..5: no sentence, and the echo goes on
    s.options.IUNITS = c.iunits;
    Set_Unit_Labels(s.units, c.iunits);
    s.solution.rd_Tolerance = c.tolerance;
    s.solution.rd_Max_Deflection = 2.0;
    Echo_Input_Data(s);
    // The tolerance after the echo equals the one set before it.
    EXPECT_EQ(s.solution.rd_Tolerance, c.tolerance);
    EXPECT_EQ(Block_From(s.files.report.text(), c.lines[0], c.lines.size()), c.lines);
    // No line says that a value was reset.
    EXPECT_EQ(s.files.report.text().find("reset by program"), std::string::npos);
  }
}

}  // namespace
}  // namespace vgo
