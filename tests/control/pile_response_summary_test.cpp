// The summary chapter after the last case: headings by unit system, one row per case with the
// labels of its load type, "Line 13" per case, and the LRFD performance table with its verdicts
// and count line. Expected rows are assembled from the field layouts by hand.
#include "control/pile_response_summary.h"
#include "control/node_response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Lines_Of;

std::unique_ptr<Engine_State> Summary_State(int iunits) {
  auto state = testing::Make_State();
  state->options.IUNITS = iunits;
  return state;
}

void Set_Case(Engine_State& s, int lc, int type, double load1, double load2, double axial) {
  s.load_cases.i_LoadType[lc] = type;
  s.load_cases.rd_Load1[lc] = load1;
  s.load_cases.rd_Load2[lc] = load2;
  s.load_cases.rd_AxialLoad[lc] = axial;
  auto& row = s.case_summary;
  row.rd_SummaryHeadDeflection[lc] = 0.25;
  row.rd_SummaryMaxMoment[lc] = 123456.0;
  row.rd_SummaryMaxShear[lc] = 2500.0;
  row.rd_SummaryHeadSlope[lc] = -0.0025;
  row.rd_SummaryHeadShear[lc] = 1000.0 * lc;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PileResponseSummary, RowsOfEveryLoadTypeInUSUnits) {
  auto state = Summary_State(i_USCS);
  state->load_cases.i_Number_of_Load_Cases = 5;
  for (int lc = 1; lc <= 5; ++lc) Set_Case(*state, lc, lc, 1000.0, 0.0, 50000.0);
  Print_Summary_Of_Pile_Responses(*state);
  const std::vector<std::string> lines = Lines_Of(state->files.report.text());
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], std::string(80, '-'));
  EXPECT_EQ(lines[4], std::string(27, ' ') + "Summary of Pile Response(s)");
  EXPECT_EQ(lines[5], std::string(80, '-'));
  EXPECT_EQ(lines[8], "Definitions of Pile-head Loading Conditions:");
  EXPECT_EQ(lines[12], "Load Type 3: Load 1 = Shear, lbs, and Load 2 = Rotational Stiffness, in-lbs/radian");
  EXPECT_EQ(lines[17], "               Pile-head      Pile-head ");
  EXPECT_EQ(lines[20], " No.   No.    y(inches)     or in-lb/rad.        lbs          inches         in-lbs           "
                       "lbs          radians   ");
  EXPECT_EQ(lines[21], "----  ----  --------------  --------------  -------------  -------------  -------------  "
                       "-------------  -------------");
  // Case, one blank, the type's labels around Load 1 and Load 2 (width 11), axial load,
  // deflection and moment (15), four blanks, shear (11), slope F15.8.
  const std::string tail = "         50000." "     0.25000000" "        123456." "    " "  2500.0000" "    -0.00250000";
  EXPECT_EQ(lines[22], "  1     1   V =  1000.0000  M =      0.000" + tail);
  EXPECT_EQ(lines[23], "  2    2   V =  1000.0000  S =      0.000" + tail);
  EXPECT_EQ(lines[24], "  3     3   V =  1000.0000  R =      0.000" + tail);
  EXPECT_EQ(lines[25], "  4     4   y =  1000.0000  M =      0.000" + tail);
  EXPECT_EQ(lines[26], "  5    5   y =  1000.0000  S =      0.000" + tail);

  const std::vector<std::string> plot = Lines_Of(state->files.plot.text());
  ASSERT_EQ(plot.size(), 5u);
  for (const std::string& record : plot) EXPECT_NE(record.find("Line 13: Top V, Top y, Mmax, Vmax"), std::string::npos);
  // Head shear, head deflection, maximum moment and shear in ES15.7, the label from column 81.
  const std::string record = "  2.0000000E+03  2.5000000E-01  1.2345600E+05  2.5000000E+03";
  EXPECT_EQ(plot[1], record + std::string(80 - record.size(), ' ') + "Line 13: Top V, Top y, Mmax, Vmax");
}

TEST(PileResponseSummary, HeadingsInSIAndGeneralUnits) {
  auto si = Summary_State(i_SI);
  si->load_cases.i_Number_of_Load_Cases = 1;
  Set_Case(*si, 1, 1, 10.0, 5.0, 100.0);
  Print_Summary_Of_Pile_Responses(*si);
  const std::vector<std::string> si_lines = Lines_Of(si->files.report.text());
  EXPECT_TRUE(Has(si_lines, "Load Type 1: Load 1 = Shear, kN, and Load 2 = Moment, kN-m "));
  EXPECT_TRUE(Has(si_lines, "Case  Type    V(kN) or       kN-m, rad.,       Loading      Deflection       Moment      "
                            "    Shear        Rotation   "));

  auto general = Summary_State(i_GENERAL);
  general->load_cases.i_Number_of_Load_Cases = 1;
  Set_Case(*general, 1, 1, 10.0, 5.0, 100.0);
  Print_Summary_Of_Pile_Responses(*general);
  const std::vector<std::string> lines = Lines_Of(general->files.report.text());
  // The definitions title, no definition and no unit line, the two generic lines, the dashes.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[8], "Definitions of Pile-head Loading Conditions:");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], "               Pile-head      Pile-head ");
  EXPECT_EQ(lines[12].substr(0, 4), "----");
}

TEST(PileResponseSummary, NothingDuringAStiffnessRunAndNoRowForAnUnknownType) {
  auto state = Summary_State(i_USCS);
  state->load_cases.i_Number_of_Load_Cases = 2;
  Set_Case(*state, 1, 1, 1.0, 1.0, 1.0);
  Set_Case(*state, 2, 7, 1.0, 1.0, 1.0);
  state->run.b_StiffnessRun = true;
  Print_Summary_Of_Pile_Responses(*state);
  EXPECT_EQ(state->files.report.text(), "");
  EXPECT_EQ(state->files.plot.text(), "");
  state->run.b_StiffnessRun = false;
  Print_Summary_Of_Pile_Responses(*state);
  const std::vector<std::string> lines = Lines_Of(state->files.report.text());
  EXPECT_EQ(lines.back().substr(0, 6), "  1   ");
  // The case without a row still has its plot record.
  EXPECT_EQ(Lines_Of(state->files.plot.text()).size(), 2u);
}

// Two sections: a nonlinear one whose nominal capacity at the combination's thrust is 1000 and
// an elastic one; phi = 0.9, so the factored capacity is 900.
std::unique_ptr<Engine_State> LRFD_State(double moment_combination_1, double moment_combination_2) {
  auto state = Summary_State(i_USCS);
  auto& s = *state;
  s.options.UseLRFD = true;
  s.load_cases.i_Number_of_Load_Cases = 2;
  s.sections.i_Number_of_Sections = 2;
  s.sections.record[1].Section_Type_Code = kRectangularConcrete;
  s.sections.record[2].Section_Type_Code = kElasticPile;
  s.m_ei.M_EI_Nominal_Moment_Capacity[1][2] = 1000.0;
  for (int lc = 1; lc <= 2; ++lc) {
    Set_Case(s, lc, 4, 0.0, 0.0, 0.0);  // an LRFD row is always of type 1
    s.lrfd.rd_ResistanceFactorMoment[lc] = 0.9;
    s.lrfd_thrusts.i_Combination_Thrust_Index[lc] = 2;
    s.lrfd.rd_FactoredShear[lc] = 100.0;
    s.lrfd.rd_FactoredMoment[lc] = 200.0;
    s.lrfd.rd_FactoredAxial[lc] = 300.0;
    s.lrfd.LRFD_Combination_Name[lc] = "Strength I";
    s.section_maxima.rd_SectionMaxMoment[2][lc] = 5.0E6;
  }
  s.section_maxima.rd_SectionMaxMoment[1][1] = moment_combination_1;
  s.section_maxima.rd_SectionMaxMoment[1][2] = moment_combination_2;
  return state;
}

// One row of the performance table: I3, 1X, I7, 3X, phi (10), 6X, capacity (10), 3X, moment
// (10), 3X, fraction (F10.4), 3X, verdict, shear (10), 3X, deflection (10), 3X, slope (10), 3X,
// the 256-character name.
std::string Performance_Row(const std::string& lc_and_section, const std::string& capacity,
                            const std::string& moment, const std::string& fraction, const std::string& verdict,
                            const std::string& phi = "     0.900") {
  const std::string blanks3(3, ' ');
  return lc_and_section + blanks3 + phi + std::string(6, ' ') + capacity + blanks3 + moment + blanks3 +
         fraction + blanks3 + verdict + "      0.00" + blanks3 + "     0.250" + blanks3 + "  -0.00250" + blanks3 +
         "Strength I" + std::string(246, ' ');
}

TEST(PileResponseSummary, LRFDPerformanceVerdictsAndCount) {
  auto state = LRFD_State(850.0, -5000.0);
  Print_Summary_Of_Pile_Responses(*state);
  const std::vector<std::string> lines = Lines_Of(state->files.report.text());
  // LRFD rows carry the type-1 labels and the factored loads.
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("  1     1   V =   100.0000  M =   200.0000", 0) == 0; }),
            lines.end());
  EXPECT_TRUE(Has(lines, std::string(19, ' ') + "LRFD Performance by Load Case Combination"));
  EXPECT_TRUE(Has(lines, Performance_Row("  1       1", "   900.000", "   850.000", "    0.9444", "  > FAIL <   ")));
  EXPECT_TRUE(Has(lines, Performance_Row("  1       2", " Infinite ", "  5000000.", "    N/A   ", "    N/A      ")));
  EXPECT_TRUE(Has(lines, Performance_Row("  2       1", "   900.000", " -5000.000", "   -5.5556", "    Pass     ")));
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "1 LRFD load combinations have failed.");
  EXPECT_EQ(state->warnings.i_WarningCount[400], 1);

  auto passing = LRFD_State(800.0, 0.0);
  Print_Summary_Of_Pile_Responses(*passing);
  const std::vector<std::string> passed = Lines_Of(passing->files.report.text());
  EXPECT_TRUE(Has(passed, Performance_Row("  1       1", "   900.000", "   800.000", "    0.8889", "    Pass     ")));
  EXPECT_EQ(passed.back(), "All LRFD load combinations have passed for all pile sections.");
  EXPECT_EQ(passing->warnings.i_WarningCount[400], 0);
}

// A nominal capacity of 0 leaves no fraction to judge the section by: Runtime Error No. 93
// naming the fraction, the section and the combination, and no performance table.
TEST(PileResponseSummary, AFractionThatIsNotFiniteEndsTheRunBeforeThePerformanceTable) {
  auto state = LRFD_State(850.0, -5000.0);
  state->m_ei.M_EI_Nominal_Moment_Capacity[1][2] = 0.0;
  state->files.runtime.open_memory();
  Print_Summary_Of_Pile_Responses(*state);
  EXPECT_EQ(state->run.i_ErrorNumber, 293);
  const std::string report = state->files.report.text();
  EXPECT_NE(report.find("\nProblem:  The moment fraction mobilized at section 1 of LRFD load case 1 is +Infinity.\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("LRFD Performance by Load Case Combination"), std::string::npos);
  EXPECT_NE(state->files.runtime.text().find("**** Runtime Error No. 93 ****"), std::string::npos);
}

// A flexure factor given as 0 (or -0) is the 0.75 that the combination block of the echo
// states, in the table too: capacity 0.75 x 1000, fractions 850 / 750 and -5000 / 750, and the
// verdicts against 0.75.
TEST(PileResponseSummary, AFactorGivenAsZeroIsJudgedAtTheDefault) {
  for (const double given : {0.0, -0.0}) {
    SCOPED_TRACE(std::signbit(given) ? "-0" : "0");
    auto state = LRFD_State(850.0, -5000.0);
    for (int lc = 1; lc <= 2; ++lc) state->lrfd.rd_ResistanceFactorMoment[lc] = given;
    Print_Summary_Of_Pile_Responses(*state);
    const std::vector<std::string> lines = Lines_Of(state->files.report.text());
    EXPECT_TRUE(Has(lines, Performance_Row("  1       1", "   750.000", "   850.000", "    1.1333", "  > FAIL <   ",
                                           "     0.750")));
    EXPECT_TRUE(Has(lines, Performance_Row("  2       1", "   750.000", " -5000.000", "   -6.6667", "    Pass     ",
                                           "     0.750")));
    EXPECT_EQ(lines.back(), "1 LRFD load combinations have failed.");
    EXPECT_EQ(state->warnings.i_WarningCount[400], 1);
    // The stored factor keeps what the file gave.
    EXPECT_EQ(state->lrfd.rd_ResistanceFactorMoment[1], given);
  }
}

TEST(PileResponseSummary, TwoFailingSectionsCountTwoRows) {
  auto state = LRFD_State(850.0, 0.0);
  state->sections.record[2].Section_Type_Code = kRectangularConcrete;
  state->m_ei.M_EI_Nominal_Moment_Capacity[2][2] = 1000.0;
  state->section_maxima.rd_SectionMaxMoment[2][2] = 0.0;
  Print_Summary_Of_Pile_Responses(*state);
  const std::vector<std::string> lines = Lines_Of(state->files.report.text());
  EXPECT_EQ(lines.back(), "2 LRFD load combinations have failed.");
  EXPECT_EQ(state->warnings.i_WarningCount[400], 2);
}

// A section that carries no moment in a case still names one of its own nodes for the plastic
// moment of the performance table, never a node left from an earlier case.
TEST(PileResponseSummary, SectionMaximaStartAtTheSectionsFirstNode) {
  auto state = Summary_State(i_USCS);
  auto& nodes = state->pile_nodes;
  nodes.i_Number_of_Nodes = 11;
  for (int i = 1; i <= 11; ++i) nodes.i_SectionOfNode[i] = i <= 5 ? 1 : 2;
  auto& maxima = state->section_maxima;
  maxima.rd_SectionMaxMoment[2][3] = 77.0;
  maxima.i_SectionMaxMomentNode[2][3] = 9;
  maxima.i_SectionMaxMomentNode[3][3] = 4;
  Reset_Section_Maxima(*state, 3);
  EXPECT_EQ(maxima.i_SectionMaxMomentNode[1][3], 1);
  EXPECT_EQ(maxima.i_SectionMaxMomentNode[2][3], 6);
  EXPECT_EQ(maxima.i_SectionMaxMomentNode[3][3], 0);
  EXPECT_EQ(maxima.rd_SectionMaxMoment[2][3], 0.0);
}


// A case whose results are not numbers (a diverged case printed anyway) gives a readable row:
// "Not-a-Number" in each report field and gfortran's NaN and Infinity in its plot record, never
// asterisks.
TEST(PileResponseSummary, NotANumberAndInfinityPrintReadably) {
  auto state = Summary_State(i_USCS);
  state->load_cases.i_Number_of_Load_Cases = 1;
  Set_Case(*state, 1, 1, 1000.0, 0.0, 50000.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto& row = state->case_summary;
  row.rd_SummaryHeadDeflection[1] = nan;
  row.rd_SummaryMaxMoment[1] = inf;
  row.rd_SummaryMaxShear[1] = nan;
  row.rd_SummaryHeadSlope[1] = nan;
  row.rd_SummaryHeadShear[1] = -inf;
  Print_Summary_Of_Pile_Responses(*state);
  const std::vector<std::string> lines = Lines_Of(state->files.report.text());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "  1     1   V =  1000.0000  M =      0.000         50000.  Not-a-Number"
                          " " "      Infinity" "      Not-a-Number" "   Not-a-Number");
  const std::vector<std::string> plot = Lines_Of(state->files.plot.text());
  ASSERT_EQ(plot.size(), 1u);
  EXPECT_EQ(plot[0].substr(0, 60), "      -Infinity            NaN       Infinity            NaN");
}

}  // namespace
}  // namespace vgo
