// The results of a load case computed and printed: its page, plot records and summary row, the
// verdict of its checks, the pile-head blocks of every load type and unit system, and the
// pile-head stiffness values after the stiffness run.
#include "control/load_case_results.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "control/pile_test_support.h"
#include "input/input_test_support.h"

namespace vgo {
namespace {

using testing::Joined;
using testing::Lines_Of;
using testing::Make_Pile_State;
using testing::Set_Deflection_Line;
using testing::Uniform_Pile;

// Pads the numbers to 80 columns so that the label starts at column 81, the layout of every plot
// record checked below. For example, the 15-character "    1    5    1" gets 65 blanks. The
// numbers must not be longer than 80 characters.
std::string At81(const std::string& numbers, const std::string& label) {
  return numbers + std::string(80 - numbers.size(), ' ') + label;
}

// A straight deflection line in binary-exact values (h = 8, slope -1/64) under an axial load
// of 1000 lb, with a distributed load that balances the soil reaction: every value of the page
// has a closed form and the element checks balance exactly.
std::unique_ptr<Engine_State> Straight_Line_State(int icom) {
  Uniform_Pile pile;
  // Four increments over 32 inches give h = 8, with nodes 1 to 5 at depths 0, 8, 16, 24 and 32.
  pile.increments = 4;
  pile.length = 32.0;
  auto state = Make_Pile_State(pile);
  auto& nodes = state->pile_nodes;
  state->options.ICOM = icom;
  // With a print increment of 2, the page lists only the nodes at depths 0, 16 and 32, while the
  // plot records still cover all five nodes.
  state->solution.i_Print_Increment = 2;
  state->run.i_Iteration = 6;
  // The head shear equals Q S = 1000 x -1/64 = -15.625. That is the lean of the axial load on the
  // straight line, so the bending moment stays zero at every node, as the expected page shows.
  state->load_cases.rd_Load1[1] = -15.625;
  state->load_cases.rd_Load2[1] = 0.0;
  state->load_cases.rd_AxialLoad[1] = 1000.0;
  state->head.rd_HeadAxialLoad = 1000.0;
  state->head.rd_HeadMoment = 0.0;
  // At x = 0 the deflection is 0.5 and at x = 32 it is 0, with slope -1/64 = -0.015625 everywhere.
  // All of these are exact in binary, so the expected values can be compared with EXPECT_EQ.
  Set_Deflection_Line(*state, [](double x) { return 0.5 - x / 64.0; });
  // The arrays are 1-based, and nodes 1 to 5 are the whole pile. Each node load is set to Es y,
  // the opposite of the soil reaction p = -Es y. For node 1 that is 64 x 0.5 = 32 against p = -32,
  // so every element balances.
  for (std::size_t i = 1; i <= 5; ++i) {
    nodes.rd_SoilModulus[i] = 64.0;
    nodes.rd_NodeLoad[i] = 64.0 * nodes.rd_Deflection[i];
  }
  return state;
}

// The twentieth stiffness case as the stiffness analysis takes it: its results computed and
// checked, no page printed, then the stiffness values formed and printed.
void Compute_And_Form_Matrix(Engine_State& state) {
  // Case 20 is the last of the twenty stiffness cases. Its head values feed the tenth level of K23
  // and K33.
  Compute_Load_Case_Results(state, 20);
  // When the checks stop the run, the matrix is neither formed nor printed.
  if (Stopped_On_Load_Case_Checks(state, 20)) return;
  Form_Pile_Head_Stiffness_Matrix(state);
  // A positive error number from forming the matrix skips the printed table.
  if (state.run.i_ErrorNumber > 0) return;
  Print_Pile_Head_Stiffness_Matrix(state);
}

// Eighty dashes frame the page headings. This is the same width as the numbers field of a plot
// record.
const char* const kDashes = "--------------------------------------------------------------------------------";

TEST(LoadCaseResults, PageOfANonlinearStiffnessCaseInUSUnits) {
  // Option 3 is the case that prints the node table and the nonlinear-bending footnote (see the
  // table of the next test).
  auto state = Straight_Line_State(3);
  Compute_Load_Case_Results(*state, 1);
  Print_Load_Case_Results(*state, 1);
  // Ten column rules, each 10 wide, separated by single blanks. The parser in
  // PrintingIncrementAndZeroDeflectionPoints tells this rule apart from kDashes by its length of
  // over 100.
  const std::string rule = "---------- ---------- ---------- ---------- ---------- ---------- ---------- ---------- ---------- ----------";
  // The Es*h column shows 64 x 8 = 512 at the interior printed node and half of that, 256, at the
  // head and the tip, which have only half an element each.
  EXPECT_EQ(
      state->files.report.text(),
      Joined({"", "", kDashes, "                 Computed Values of Pile Loading and Deflection",
              "                   for Lateral Loading for Load Case Number 1", kDashes, "",
              "Pile-head conditions are Shear and Moment (Loading Type 1)", "",
              "Horizontal shear force at pile head                    =         -15.625 lbs",
              "Applied moment at pile head                            =           0.000 in-lbs",
              "Axial thrust load on pile head                         =        1000.000 lbs", "",
              "   Depth    Deflect.    Bending    Shear       Slope      Total    Bending   Soil Res.  Soil Spr.   Distrib. ",
              "     X         y        Moment     Force         S       Stress   Stiffness      p         Es*h    Lat. Load ",
              "   inches    inches     in-lbs      lbs       radians     psi*      lb-in^2    lb/in      lb/inch    lb/inch ",
              rule,
              "      0.00     0.5000      0.000   -15.6250    -0.0156    10.0000  3.000E+09   -32.0000   256.0000    32.0000",
              "    16.000     0.2500      0.000   -15.6250    -0.0156    10.0000  3.000E+09   -16.0000   512.0000    16.0000",
              "    32.000      0.000      0.000      0.000    -0.0156    10.0000  3.000E+09      0.000   256.0000      0.000",
              "", "* This analysis makes computations of pile response using nonlinear moment-curvature relationships. ",
              "  The above values of total stress are computed for combined axial stress and do not equal the ",
              "  actual stresses in concrete and steel in the range of nonlinear bending. ", "", "",
              "Output Verification: Computed forces and moments are within specified convergence limits.", "", "",
              "Output Summary for Load Case No. 1:", "",
              "Pile-head deflection             =      0.5000000 inches",
              "Computed slope at pile head      =     -0.0156250 radians",
              "Maximum bending moment           =       0.000000 inch-lbs",
              "Maximum shear force              =    -15.6250000 lbs",
              "Depth of maximum bending moment  =       0.000000 inches below pile head",
              "Depth of maximum shear force     =       0.000000 inches below pile head",
              "Number of iterations             =              6",
              "Number of zero deflection points =              0", ""}));
  EXPECT_EQ(Lines_Of(state->files.plot.text()),
            (std::vector<std::string>{
                At81("    1    5    1", "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI"),
                At81("  0.0000000E+00  5.0000000E-01  0.0000000E+00 -1.5625000E+01 -3.2000000E+01", "Line 10(  1): nodal depth, y, M, V, p"),
                At81("  8.0000000E+00  3.7500000E-01  0.0000000E+00 -1.5625000E+01 -2.4000000E+01", "Line 10(  2): nodal depth, y, M, V, p"),
                At81("  1.6000000E+01  2.5000000E-01  0.0000000E+00 -1.5625000E+01 -1.6000000E+01", "Line 10(  3): nodal depth, y, M, V, p"),
                At81("  2.4000000E+01  1.2500000E-01  0.0000000E+00 -1.5625000E+01 -8.0000000E+00", "Line 10(  4): nodal depth, y, M, V, p"),
                At81("  3.2000000E+01  0.0000000E+00  0.0000000E+00  0.0000000E+00  0.0000000E+00", "Line 10(  5): nodal depth, y, M, V, p"),
            }));
  // The summary row and the pile-head values are both stored at index 1 of the case, even though
  // this is not a stiffness run.
  const auto& summary = state->case_summary;
  EXPECT_EQ(summary.rd_SummaryHeadDeflection[1], 0.5);
  EXPECT_EQ(summary.rd_SummaryHeadSlope[1], -0.015625);
  EXPECT_EQ(summary.rd_SummaryMaxShear[1], -15.625);
  EXPECT_EQ(summary.rd_SummaryHeadShear[1], -15.625);
  EXPECT_EQ(summary.rd_SummaryDepthMaxShear[1], 0.0);
  EXPECT_EQ(state->head_stiffness.rd_CaseHeadDeflection[1], 0.5);
  EXPECT_EQ(state->head_stiffness.rd_CaseHeadMoment[1], 0.0);
}

TEST(LoadCaseResults, NodeTableByComputationOptionAndUnits) {
  struct Case {
    int icom;
    int iunits;
    bool heading;
    bool rows;
    bool footnote;
  };
  // Option 1 prints no node table at all. Option 3 prints it with the footnote, and options 4 and
  // 5 print it without one. In general units the rows appear without the heading, and only the
  // summary heading is written.
  const Case cases[] = {
      {1, i_USCS, false, false, false}, {3, i_SI, true, true, true},   {4, i_USCS, true, true, false},
      {5, i_SI, true, true, false},     {3, i_GENERAL, false, true, true},
  };
  for (const Case& c : cases) {
    auto state = Straight_Line_State(c.icom);
    state->options.IUNITS = c.iunits;
    // Only the unit labels change. The SI page prints the same numbers as the US page, so no
    // values are converted.
    Set_Unit_Labels(state->units, c.iunits);
    Compute_Load_Case_Results(*state, 1);
    Print_Load_Case_Results(*state, 1);
    const std::string text = state->files.report.text();
    EXPECT_EQ(text.find("   Depth    Deflect.") != std::string::npos, c.heading) << c.icom << " " << c.iunits;
    EXPECT_EQ(text.find("    16.000     0.2500") != std::string::npos, c.rows) << c.icom << " " << c.iunits;
    EXPECT_EQ(text.find("* This analysis makes") != std::string::npos, c.footnote) << c.icom << " " << c.iunits;
    // For SI, both the column unit line of the table and the summary lines carry metric labels
    // around unchanged values such as 0.5000000.
    if (c.iunits == i_SI) {
      EXPECT_NE(text.find("\n   meters    meters      kN-m       kN        radians     kPa*      kN-m^2     kN/m        kN/m      kN/m    \n"),
                std::string::npos);
      EXPECT_NE(text.find("\nPile-head deflection             =      0.5000000 meters\n"
                          "Computed slope at pile head      =     -0.0156250 radians\n"
                          "Maximum bending moment           =       0.000000 kN-m\n"
                          "Maximum shear force              =    -15.6250000 kN\n"
                          "Depth of maximum bending moment  =       0.000000 meters below pile head\n"),
                std::string::npos);
    }
    // In general units the verification line and the summary values are both left out, and only
    // the heading "Output Summary" remains.
    if (c.iunits == i_GENERAL) {
      // Only the heading of the output summary.
      EXPECT_NE(text.find("\n\nOutput Summary for Load Case No. 1:\n\n"), std::string::npos);
      EXPECT_EQ(text.find("Pile-head deflection"), std::string::npos);
      EXPECT_EQ(text.find("Output Verification"), std::string::npos);
    }
  }
}

TEST(LoadCaseResults, PileHeadConditionsOfEveryLoadTypeAndUnitSystem) {
  struct Case {
    int type;
    int iunits;
    double load1;
    double load2;
    std::vector<std::string> lines;
  };
  // Each case gives the expected pile-head block. For type 2, a rotation of 0 or 1.0E-11 is
  // reported as a fixed head, and 0.002 as a rotated head. In general units, type 2 keeps only
  // that note and type 1 prints nothing. Type 3 has no blank line after its heading. Type 6 prints
  // no block.
  const Case cases[] = {
      {2, i_USCS, 100.0, 0.0,
       {"Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)", "",
        "Shear force at pile head                               =         100.000 lbs",
        "Rotation of pile head                                  =       0.000E+00 radians",
        "Axial load at pile head                                =         250.000 lbs", "",
        "(Zero slope for this load indicates fixed-head conditions)", ""}},
      {2, i_SI, 100.0, 0.002,
       {"Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)", "",
        "Shear force at pile head                               =         100.000 kN",
        "Rotation of pile head                                  =       2.000E-03 radians",
        "Axial load at pile head                                =         250.000 kN", "",
        "(Non-zero slope for this load does indicates rotated pile-head condition)", ""}},
      {2, i_GENERAL, 100.0, 1.0E-11, {"(Zero slope for this load indicates fixed-head conditions)", ""}},
      {1, i_GENERAL, 100.0, 1.0, {}},
      {3, i_USCS, 100.0, 5.0E7,
       {"Pile-head conditions are Shear and Rotational Stiffness (Loading Type 3)",
        "Shear force at pile head                               =         100.000 lb",
        "Rotational stiffness                                   =    50000000.000 in-lb/rad",
        "Axial load at pile head                                =         250.000 lbs", ""}},
      {3, i_SI, 100.0, 5.0E4,
       {"Pile-head conditions are Shear and Rotational Stiffness (Loading Type 3)",
        "Shear force at pile head                               =         100.000 kN",
        "Rotational stiffness                                   =       50000.000 kN-m/rad",
        "Axial load at pile head                                =         250.000 kN", ""}},
      {4, i_USCS, 0.25, -300.0,
       {"Pile-head conditions are Displacement and Moment (Loading Type 4)",
        "Displacement of pile head                              =        0.250000 inches",
        "Moment at pile head                                    =        -300.000 in-lbs",
        "Axial load at pile head                                =         250.000 lbs", ""}},
      {4, i_SI, 0.01, -3.0,
       {"Pile-head conditions are Displacement and Moment (Loading Type 4)",
        "Displacement of pile head                              =        0.010000 meters",
        "Moment at pile head                                    =          -3.000 kN-m",
        "Axial load at pile head                                =         250.000 kN", ""}},
      {5, i_USCS, 0.25, -0.001,
       {"Pile-head conditions are Displacement and Pile-head Rotation (Loading Type 5)",
        "Displacement of pile head                              =        0.250000 inches",
        "Rotation of pile head                                  =      -1.000E-03 radians",
        "Axial load on pile head                                =         250.000 lbs", ""}},
      {5, i_SI, 0.25, -0.001,
       {"Pile-head conditions are Displacement and Pile-head Rotation (Loading Type 5)",
        "Displacement of pile head                              =        0.250000 meters",
        "Rotation of pile head                                  =      -1.000E-03 radians",
        "Axial load on pile head                                =         250.000 kN", ""}},
      {6, i_USCS, 1.0, 1.0, {}},
  };
  for (const Case& c : cases) {
    // Option 1 prints no node table, so the block is followed directly by the verification line or
    // the summary heading.
    auto state = Straight_Line_State(1);
    state->options.IUNITS = c.iunits;
    Set_Unit_Labels(state->units, c.iunits);
    state->load_cases.i_LoadType[1] = c.type;
    state->load_cases.rd_Load1[1] = c.load1;
    state->load_cases.rd_Load2[1] = c.load2;
    // An axial load of 250, different from the head's 1000, shows that the block prints the load
    // case's own axial load.
    state->load_cases.rd_AxialLoad[1] = 250.0;
    Compute_Load_Case_Results(*state, 1);
    Print_Load_Case_Results(*state, 1);
    const std::vector<std::string> lines = Lines_Of(state->files.report.text());
    // The block stands between the page heading (7 lines) and the output summary, which for
    // option 1 follows after the verification line (or the start of the summary in general units).
    std::size_t end = 7;
    // The scan stops at the first line of the verification or summary. If neither is found, end is
    // the line count.
    while (end < lines.size() && lines[end] != "Output Verification: Computed forces and moments are within specified convergence limits." &&
           lines[end] != "Output Summary for Load Case No. 1:") {
      ++end;
    }
    // The slice runs from index 7 up to end - 1, which drops the blank line just before the
    // marker. An empty expectation therefore needs the marker at index 8 with only a blank line at
    // index 7.
    std::vector<std::string> block(lines.begin() + 7, lines.begin() + static_cast<long>(end) - 1);
    EXPECT_EQ(block, c.lines) << "type " << c.type << " units " << c.iunits;
  }
}

TEST(LoadCaseResults, LRFDCombinationHeadingAndFactoredHeadLoads) {
  auto state = Straight_Line_State(1);
  state->options.UseLRFD = true;
  // The combination name is padded with 239 blanks, and the heading prints it with all of its
  // trailing blanks.
  state->lrfd.LRFD_Combination_Name[1] = "1.25 DL + 1.75 LL" + std::string(239, ' ');
  // The factored shear, moment and axial load replace the case's own loads in the pile-head block.
  // The expected block shows Loading Type 1 even though the case is set to type 4.
  state->lrfd.rd_FactoredShear[1] = 1500.0;
  state->lrfd.rd_FactoredMoment[1] = -2.5E5;
  state->lrfd.rd_FactoredAxial[1] = 40000.0;
  state->load_cases.i_LoadType[1] = 4;
  Compute_Load_Case_Results(*state, 1);
  Print_Load_Case_Results(*state, 1);
  const std::vector<std::string> lines = Lines_Of(state->files.report.text());
  // The assertion guards the 17-line slice taken below.
  ASSERT_GE(lines.size(), 17u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 17),
            (std::vector<std::string>{"", "", kDashes, "                 Computed Values of Pile Loading and Deflection",
                                      "                 for Lateral Loading for LRFD Load Case Number 1", kDashes, "", "",
                                      "Load Case No. 1:  1.25 DL + 1.75 LL" + std::string(239, ' '), "", "",
                                      "Pile-head conditions are Shear and Moment (Loading Type 1)", "",
                                      "Horizontal shear force at pile head                    =        1500.000 lbs",
                                      "Applied moment at pile head                            =     -250000.000 in-lbs",
                                      "Axial thrust load on pile head                         =       40000.000 lbs", ""}));
}

TEST(LoadCaseResults, SummaryOnlyKeepsThePlotRecordsAndTheSummaryRow) {
  auto state = Straight_Line_State(3);
  state->options.PrintSummaryOnly = true;
  Compute_Load_Case_Results(*state, 1);
  Print_Load_Case_Results(*state, 1);
  EXPECT_EQ(state->files.report.text(), "");
  EXPECT_EQ(Lines_Of(state->files.plot.text()).size(), 6u);
  EXPECT_EQ(state->case_summary.rd_SummaryHeadDeflection[1], 0.5);
  // A later case writes no "Line 9".
  state->files.plot.open_memory();
  Compute_Load_Case_Results(*state, 2);
  Print_Load_Case_Results(*state, 2);
  EXPECT_EQ(Lines_Of(state->files.plot.text()).size(), 5u);
  // A deflection below 1e-20 is plotted as 0 (here on an otherwise straight pile).
  auto tiny = Straight_Line_State(3);
  tiny->options.PrintSummaryOnly = true;
  Set_Deflection_Line(*tiny, [](double) { return 0.0; });
  // Node 2 gets a deflection of 1e-21 on a pile that is otherwise undeflected. The plot shows it
  // as 0.
  tiny->pile_nodes.rd_Deflection[2] = 1.0E-21;
  Compute_Load_Case_Results(*tiny, 2);
  Print_Load_Case_Results(*tiny, 2);
  const std::vector<std::string> plot = Lines_Of(tiny->files.plot.text());
  ASSERT_EQ(plot.size(), 5u);
  EXPECT_EQ(plot[1].substr(0, 30), "  8.0000000E+00  0.0000000E+00");
}

TEST(LoadCaseResults, PrintingIncrementAndZeroDeflectionPoints) {
  struct Case {
    int increments;
    int print_increment;
    std::vector<double> printed;
  };
  // With 40 or 42 increments and a print increment of 5, the page lists depths 0 to 40 in steps of
  // 5. For 42 increments the tip at 42 is not added. A print increment of 0 prints only the head
  // row.
  const Case cases[] = {
      {40, 5, {0, 5, 10, 15, 20, 25, 30, 35, 40}},
      {42, 5, {0, 5, 10, 15, 20, 25, 30, 35, 40}},
      {40, 0, {0}},
  };
  for (const Case& c : cases) {
    Uniform_Pile pile;
    pile.increments = c.increments;
    // Setting the length equal to the increment count makes h = 1, so the depth of node i is i -
    // 1.
    pile.length = c.increments;
    auto state = Make_Pile_State(pile);
    state->options.ICOM = 3;
    state->solution.i_Print_Increment = c.print_increment;
    // Two sign changes (the second onto the point beyond the tip); a passage through an exact
    // zero does not count.
    Set_Deflection_Line(*state, [](double x) { return x < 10.5 ? 1.0 : (x < 20.5 ? -1.0 : (x < 30.5 ? 0.0 : 1.0)); });
    // Nodes run from 1 to increments + 1, so index increments + 2 is the point beyond the tip.
    state->pile_nodes.rd_Deflection[static_cast<std::size_t>(c.increments + 2)] = -1.0;
    Compute_Load_Case_Results(*state, 1);
    Print_Load_Case_Results(*state, 1);
    std::vector<double> printed;
    int zero_points = -1;
    bool in_table = false;
    for (const std::string& line : Lines_Of(state->files.report.text())) {
      // Only the table rule is longer than 100 characters. The 80-dash page rules do not open the
      // table.
      if (line.rfind("----------", 0) == 0 && line.size() > 100) {
        in_table = true;
        continue;
      }
      // The blank line after the last row closes the table. Each row's first 10 characters hold
      // its depth.
      if (in_table && line.empty()) in_table = false;
      if (in_table) printed.push_back(std::stod(line.substr(0, 10)));
      // The prefix "Number of zero deflection points = " is 35 characters long, so the count
      // starts there.
      if (line.rfind("Number of zero deflection points = ", 0) == 0) zero_points = std::stoi(line.substr(35));
    }
    EXPECT_EQ(printed, c.printed) << c.increments << " / " << c.print_increment;
    EXPECT_EQ(zero_points, 2) << c.increments;
  }
}

// A node value that is not a number (here the distributed load at node 3, which the
// equilibrium check passes over) ends the run after the page as far as it stands, with no
// output summary; a run already stopped by error 210 (the limit continuation of load type 4)
// keeps its error and prints the summary.
TEST(LoadCaseResults, NonFiniteResultEndsTheRunAfterThePage) {
  // These are the expected last lines of the report when the run stops. The page ends with its
  // footnote and verification line, then the error block, then the closing line. No summary
  // follows.
  const std::vector<std::string> stop = {
      "  actual stresses in concrete and steel in the range of nonlinear bending. ", "", "",
      "Output Verification: Computed forces and moments are within specified convergence limits.", "", "", "",
      "**** Runtime Error No. 93 ****", "", "An error in the analysis was detected by the program.  ", "",
      "Problem:  The distributed lateral load at node 3 of load case 1 is not a number.", "",
      "This error may be due to input values far beyond those of real piles, sections, soils or loads.", "",
      "Solution:  Check the input values of the pile, its sections, the soils and the loading for accuracy.", "", "",
      "Varno ended prematurely due to input error number RUN00093"};
  // Error 0 means the run is clean. Error 210 means the run was already stopped, and that error
  // must survive the not-a-number value.
  for (int error_before : {0, 210}) {
    auto state = Straight_Line_State(3);
    state->run.i_ErrorNumber = error_before;
    state->pile_nodes.rd_NodeLoad[3] = std::numeric_limits<double>::quiet_NaN();
    Compute_Load_Case_Results(*state, 1);
    // Computing writes nothing to the report. Everything on the page comes from the print call.
    EXPECT_EQ(state->files.report.text(), "") << "computing writes nothing";
    Print_Load_Case_Results(*state, 1);
    const std::vector<std::string> report = Lines_Of(state->files.report.text());
    const std::string text = state->files.report.text();
    ASSERT_GT(report.size(), stop.size());
    // The row of node 3, its distributed load in the report's field for a value that is not a number.
    EXPECT_EQ(report[18].substr(0, 10), "    16.000");
    EXPECT_EQ(report[18].substr(report[18].size() - 14), "  Not-a-Number");
    if (error_before == 0) {
      // The run ends with error number 293. The block in the report and in the runtime file names
      // error No. 93 and RUN00093.
      EXPECT_EQ(state->run.i_ErrorNumber, 293);
      EXPECT_EQ(std::vector<std::string>(report.end() - static_cast<long>(stop.size()), report.end()), stop);
      EXPECT_NE(state->files.runtime.text().find("\nProblem:  The distributed lateral load at node 3 of load case 1 is not a number.\n"),
                std::string::npos);
    } else {
      // The earlier error is kept. No runtime error block is written, and the summary is printed
      // as usual.
      EXPECT_EQ(state->run.i_ErrorNumber, 210);
      EXPECT_EQ(text.find("Runtime Error"), std::string::npos);
      EXPECT_NE(text.find("\nOutput Summary for Load Case No. 1:\n"), std::string::npos);
    }
  }
}

// A stiffness case computes its results and gives the verdict of their checks: with a load of
// 1 lb/in more at node 3 than the soil takes, the element from node 3 is out of balance by
// h^2/2 = 32 in-lb in moment; the largest force imbalance stays that of the last element, whose
// tip shear is taken as zero though the axial load leans on it by Q S = 1000 x -1/64 lb. The
// warning is all it writes; it prints no page and no plot record, and its pile-head values and
// summary row are kept.
TEST(LoadCaseResults, StiffnessCaseWritesOnlyTheVerdictOfItsChecks) {
  // A stiffness run with the stiffness matrix on and summary only: the checks still run, and their
  // warning is the only output.
  auto state = Straight_Line_State(3);
  state->run.b_StiffnessRun = true;
  state->options.PrintSummaryOnly = true;
  state->options.ComputeKmatrix = true;
  // The extra 1 lb/in at node 3 upsets the moment balance of the element starting there. Over h =
  // 8 that gives 8^2/2 = 32 in-lb.
  state->pile_nodes.rd_NodeLoad[3] += 1.0;
  Compute_Load_Case_Results(*state, 4);
  // A warning does not stop the run. The checks return false and the error number stays 0.
  EXPECT_FALSE(Stopped_On_Load_Case_Checks(*state, 4));
  EXPECT_EQ(state->run.i_ErrorNumber, 0);
  const std::string report = state->files.report.text();
  // The report begins with the warning block and holds no page heading.
  EXPECT_EQ(report.rfind("\n\n**** Warning - POSSIBLE SOLUTION ERROR 5501 ****\n", 0), 0u) << report;
  EXPECT_NE(report.find("\nMaximum internal moment imbalance for pile        =     32.00000 in-lbs\n"
                        "Maximum internal lateral force imbalance for pile =    -15.62500 lbs\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("Computed Values"), std::string::npos);
  const std::string runtime = state->files.runtime.text();
  // The runtime file gives the same two imbalances in E format with their node numbers: moment at
  // node 5 and force at node 6.
  EXPECT_NE(runtime.find("\nMaximum internal moment imbalance for pile solution         =  3.20000E+01 in-lbs at node 5\n"
                         "Maximum internal lateral force imbalance for pile  solution = -1.56250E+01 lbs at node 6\n"),
            std::string::npos)
      << runtime;
  // A stiffness case writes no plot records. Its head deflection, shear and slope, and its summary
  // row, are still stored at index 4.
  EXPECT_EQ(state->files.plot.text(), "");
  EXPECT_EQ(state->head_stiffness.rd_CaseHeadDeflection[4], 0.5);
  EXPECT_EQ(state->head_stiffness.rd_CaseHeadShear[4], -15.625);
  EXPECT_EQ(state->head_stiffness.rd_CaseHeadSlope[4], -0.015625);
  EXPECT_EQ(state->case_summary.rd_SummaryHeadDeflection[4], 0.5);
}

TEST(LoadCaseResults, PileHeadStiffnessValuesAfterTheTwentiethCase) {
  auto state = Straight_Line_State(1);
  auto& cases = state->load_cases;
  auto& k = state->head_stiffness;
  state->run.b_StiffnessRun = true;
  state->options.PrintSummaryOnly = true;
  cases.i_Number_of_Load_Cases = 20;
  // Cases 1 to 10 carry head shears of 100j and cases 11 to 20 carry head moments of 1000j. For
  // each, the case's head deflection or slope and its reactions are preset.
  for (int j = 1; j <= 10; ++j) {
    const auto s = static_cast<std::size_t>(j);
    const auto m = static_cast<std::size_t>(10 + j);
    cases.rd_Load1[s] = 100.0 * j;
    cases.rd_Load2[m] = 1000.0 * j;
    k.rd_CaseHeadDeflection[s] = 0.5 * j;
    k.rd_CaseHeadMoment[s] = -200.0 * j;
    k.rd_CaseHeadShear[s] = 100.0 * j;
    k.rd_CaseHeadSlope[m] = -0.25 * j;
    k.rd_CaseHeadShear[m] = 50.0 * j;
    k.rd_CaseHeadMoment[m] = 1000.0 * j;
  }
  // The twentieth case itself: its head values come from the sweep (shear -15.625, slope
  // -0.015625, moment 0), so level 10 of K23 and K33 follows from those.
  Compute_And_Form_Matrix(*state);
  // Levels 1 to 9 come from the preset values: K22 = 100j / 0.5j = 200, K32 = 200j / 0.5j = 400,
  // K23 = 50j / -0.25j = -200 and K33 = 1000j / 0.25j = 4000. K23 keeps its sign.
  for (int j = 1; j <= 9; ++j) {
    const auto s = static_cast<std::size_t>(j);
    EXPECT_DOUBLE_EQ(k.K22[s], 200.0) << j;
    EXPECT_DOUBLE_EQ(k.K32[s], 400.0) << j;
    EXPECT_DOUBLE_EQ(k.K23[s], -200.0) << j;
    EXPECT_DOUBLE_EQ(k.K33[s], 4000.0) << j;
  }
  // Level 10 of K23 is -15.625 / -0.015625 = 1000, from case 20's own sweep values.
  EXPECT_DOUBLE_EQ(k.K23[10], 1000.0);
  // K33 at level 10 is 10000 / 0.015625 = 640000. The numerator is case 20's applied moment,
  // rd_Load2[20] = 1000 x 10, while the moment reaction printed for that case is 0.
  EXPECT_DOUBLE_EQ(k.K33[10], 640000.0);
  const std::vector<std::string> report = Lines_Of(state->files.report.text());
  // There are 43 lines: the deflection table with ten rows, the rotation table with ten rows, the
  // four definition lines and the trailing blank lines.
  ASSERT_EQ(report.size(), 43u);
  EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 12),
            (std::vector<std::string>{"", "", kDashes, "                  Computed Pile-head Stiffness Matrix Values",
                                      "                    K22, K23, K32, K33 for Pile  Head", kDashes, "",
                                      "    Pile-Top       Pile-Top        Pile-Top                                   ",
                                      "   Deflection   Shear Reaction   Moment React.       K22              K32     ",
                                      "     inches          lbs            in-lbs          lb/in.         in-lb/in.  ",
                                      "  ------------  --------------  --------------  --------------  --------------",
                                      "     0.5000000   100.000000000   200.000000000   200.000000000   400.000000000"}));
  EXPECT_EQ(std::vector<std::string>(report.begin() + 20, report.begin() + 26),
            (std::vector<std::string>{"     5.0000000  1000.000000000  2000.000000000   200.000000000   400.000000000", "",
                                      "    Pile-Top       Pile-Top        Pile-Top                                  ",
                                      "    Rotation     Shear React.    Moment React.       K23              K33    ",
                                      "     radians          lbs            in-lbs         lb/rad         in-lb/rad ",
                                      "  ------------  --------------  --------------  --------------  --------------"}));
  // The first rotation row prints the rotation and K23 as magnitudes: 0.25 and 200 against the
  // stored -0.25 and -200.
  EXPECT_EQ(report[26], "     0.2500000    50.000000000  1000.000000000   200.000000000  4000.000000000");
  // The last row prints K33 = 640000 in a shorter format than the other columns, followed by the
  // definitions of the four stiffnesses.
  EXPECT_EQ(std::vector<std::string>(report.begin() + 35, report.end()),
            (std::vector<std::string>{"     0.0156250    15.625000000      0.00000000  1000.000000000         640000.", "",
                                      "  K22 = abs(Shear Reaction/Top y)", "  K23 = abs(Shear Reaction/Top Rotation)",
                                      "  K32 = abs(Moment Reaction/Top y)", "  K33 = abs(Moment Reaction/Top Rotation)", "", ""}));
  const std::vector<std::string> plot = Lines_Of(state->files.plot.text());
  ASSERT_EQ(plot.size(), 10u);
  EXPECT_EQ(plot[0],
            "  1.0000000E+02  1.0000000E+03  2.0000000E+02 -2.0000000E+02  4.0000000E+02  4.0000000E+03  5.0000000E-01"
            "  2.5000000E-01  Line 14: V, M, K22, K23, K32, K33, ytop, theta");
}

TEST(LoadCaseResults, StiffnessHeadingsInSIUnitsRunOneBlankLonger) {
  auto state = Straight_Line_State(1);
  state->options.IUNITS = i_SI;
  state->run.b_StiffnessRun = true;
  state->options.PrintSummaryOnly = true;
  state->load_cases.i_Number_of_Load_Cases = 20;
  // The nineteen cases before this one moved the head, so that every stiffness is a number.
  for (std::size_t j = 1; j < 20; ++j) {
    state->head_stiffness.rd_CaseHeadDeflection[j] = 0.01;
    state->head_stiffness.rd_CaseHeadSlope[j] = 0.001;
  }
  Compute_And_Form_Matrix(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  const std::vector<std::string> report = Lines_Of(state->files.report.text());
  ASSERT_GE(report.size(), 27u);
  EXPECT_EQ(report[9], "     meters           kN             kN-m            kN/m            kN-m/m   ");
  EXPECT_EQ(report[22], "    Pile-Top       Pile-Top        Pile-Top                                   ");
  EXPECT_EQ(report[23], "    Rotation     Shear React.    Moment React.       K23              K33     ");
  EXPECT_EQ(report[24], "     radians          kN             kN-m           kN/rad          kN-m/rad  ");
}

}  // namespace
}  // namespace vgo
