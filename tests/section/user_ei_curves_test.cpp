// User moment-stiffness curves: the refinement cases worked by hand, the report page of analysis
// type 4 column by column with its marks and the one closing warning, the limits of the curves
// (error 51 at a stiffness range above 100, the counts the tables hold), and the tables that a
// keyword section of type 13 takes from its own record.
#include "section/user_ei_curves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/field_writers.h"
#include "input/input_test_support.h"
#include "section/section_test_support.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Joined;
using testing::Make_State;

struct Point {
  double M, EI;
};

void Store_Curve(M_EI_Tables& t, int s, int k, const std::vector<Point>& points) {
  int p = 0;
  for (const Point& q : points) {
    ++p;
    t.M_EI_Moment[s][k][p] = q.M;
    t.M_EI_Stiffness[s][k][p] = q.EI;
    t.M_EI_Curvature[s][k][p] = q.M / q.EI;
  }
  t.M_EI_Point_Count[s][k] = p;
}

void Expect_Point(const M_EI_Tables& t, int s, int k, int p, double M, double EI) {
  SCOPED_TRACE(p);
  EXPECT_DOUBLE_EQ(t.M_EI_Moment[s][k][p], M);
  EXPECT_DOUBLE_EQ(t.M_EI_Stiffness[s][k][p], EI);
  EXPECT_DOUBLE_EQ(t.M_EI_Curvature[s][k][p], M == 0.0 ? 0.0 : M / EI);
}

TEST(UserEICurves, RefinementCutsEverySegmentIntoEqualParts) {
  auto state = Make_State();
  auto& t = state->m_ei;
  // From zero moment: q = (150 - 4) div 3 = 48 parts per segment, 3 x 48 + 1 = 145 points; the
  // points as read stay at 1, 49, 97 and 145 although the rebuild writes over their rows.
  Store_Curve(t, 1, 1, {{0.0, 1000.0}, {100.0, 800.0}, {200.0, 600.0}, {300.0, 500.0}});
  Refine_User_Curve(t, 1, 1);
  EXPECT_EQ(t.M_EI_Point_Count[1][1], 145);
  Expect_Point(t, 1, 1, 1, 0.0, 1000.0);
  Expect_Point(t, 1, 1, 2, 100.0 / 48.0, 1000.0 - 200.0 / 48.0);
  Expect_Point(t, 1, 1, 48, 47.0 * 100.0 / 48.0, 1000.0 - 47.0 * 200.0 / 48.0);
  Expect_Point(t, 1, 1, 49, 100.0, 800.0);
  Expect_Point(t, 1, 1, 97, 200.0, 600.0);
  Expect_Point(t, 1, 1, 121, 250.0, 550.0);
  Expect_Point(t, 1, 1, 145, 300.0, 500.0);

  // From 1000: an origin point on the first stiffness in front, q = 146 div 4 = 36, 145 points.
  Store_Curve(t, 2, 3, {{1000.0, 1000.0}, {2000.0, 800.0}, {3000.0, 600.0}, {4000.0, 500.0}});
  Refine_User_Curve(t, 2, 3);
  EXPECT_EQ(t.M_EI_Point_Count[2][3], 145);
  Expect_Point(t, 2, 3, 1, 0.0, 1000.0);
  Expect_Point(t, 2, 3, 19, 500.0, 1000.0);
  Expect_Point(t, 2, 3, 37, 1000.0, 1000.0);
  Expect_Point(t, 2, 3, 73, 2000.0, 800.0);
  Expect_Point(t, 2, 3, 145, 4000.0, 500.0);

  // 150 points stay as read (q = 0), and so does one point at zero moment (no segment).
  std::vector<Point> full;
  for (int p = 1; p <= 150; ++p) full.push_back({10.0 * p, 2000.0 - p});
  Store_Curve(t, 3, 1, full);
  t.M_EI_Curvature[3][1][150] = -7.0;
  Refine_User_Curve(t, 3, 1);
  EXPECT_EQ(t.M_EI_Point_Count[3][1], 150);
  EXPECT_EQ(t.M_EI_Moment[3][1][1], 10.0);
  EXPECT_EQ(t.M_EI_Curvature[3][1][150], -7.0);
  Store_Curve(t, 4, 1, {{0.0, 1000.0}});
  Refine_User_Curve(t, 4, 1);
  EXPECT_EQ(t.M_EI_Point_Count[4][1], 1);
}

// A US state with two sections of property rows (0 to 240 in and 240 to 480 in) whose input
// holds the curve records that follow the older reader's last record.
std::unique_ptr<Engine_State> Older_Run(std::string records, int iunits = i_USCS) {
  auto state = testing::State_With_Input(std::move(records));
  auto& s = *state;
  s.options.IUNITS = iunits;
  s.options.ICOM = 4;
  Set_Unit_Labels(s.units, iunits);
  auto& rows = s.section_properties;
  rows.i_Number_of_Property_Points = 4;
  rows.rd_Prop_Depth = {0.0, 0.0, 240.0, 240.0, 480.0};
  return state;
}

const char* const kColumnHeading[] = {"          Moment                EI              Curvature   ",
                                      "          in-kips             kip-in2          radians/inch ",
                                      "      --------------      --------------      --------------"};

// Two marked rows, one in each section, and the warning once after the last section.
TEST(UserEICurves, ReportPageMarksAndOneClosingWarning) {
  auto state = Older_Run(
      "1\n50 4\n0 1.0E9\n1.0E6 8.0E8\n2.0E6 6.0E8\n2.0E6 5.0E8\n"
      "1\n50 3\n10 5.0E8\n20 4.0E8\n20 3.0E8\n");
  auto& s = *state;
  s.sections.record[2].Section_Type_Code = kElasticPile;  // left by an earlier run
  Read_User_EI_Curves(s);
  ASSERT_EQ(s.run.i_ErrorNumber, 0) << s.files.report.text();
  const std::string warning =
      Joined({"", "", "**** Warning - POSSIBLE INPUT ERROR ****", "",
              "The input data for nonlinear bending appears to be input incorrectly.",
              "The program assumes that only positive values and increasing values of",
              "bending moment are input to the program.  All interpolation for nonlinear",
              "bending stiffness is based on the absolute value of computed bending ",
              "moment.  Thus, negative values of bending moment should not be input to", "the program.  ", "", ""});
  const std::string dashes(80, '-');
  const std::string six(6, ' ');
  EXPECT_EQ(s.files.report.text(),
            Joined({dashes, std::string(19, ' ') + "User-Specified Nonlinear Bending Stiffness", dashes, "", "",
                    "Pile Section = 1 from     0.00 in to   240.00 in",
                    "Number of points on EI vs. M curve = 4 for Load No. 1 of 1", "",
                    "Axial Thrust Load =          50. lbs", "", "", kColumnHeading[0], kColumnHeading[1],
                    kColumnHeading[2],
                    six + "      0.000000" + six + "   1000000000." + six + "      0.000000",
                    six + "      1000000." + six + "    800000000." + six + "     0.0012500",
                    six + "      2000000." + six + "    600000000." + six + "     0.0033333",
                    six + "      2000000." + six + "    500000000." + six + "     0.0040000" +
                        " <-- Possible Input Error",
                    "",
                    "Pile Section = 2 from   240.00 in to   480.00 in",
                    "Number of points on EI vs. M curve = 3 for Load No. 1 of 1", "",
                    "Axial Thrust Load =          50. lbs", "", "", kColumnHeading[0], kColumnHeading[1],
                    kColumnHeading[2],
                    six + "    10.0000000" + six + "    500000000." + six + "  2.000000E-08",
                    six + "    20.0000000" + six + "    400000000." + six + "  5.000000E-08",
                    six + "    20.0000000" + six + "    300000000." + six + "  6.666667E-08" +
                        " <-- Possible Input Error"}) +
                warning);
  EXPECT_EQ(s.files.runtime.text(), warning);

  // Stored in kip units and refined: 145 points from zero moment, 148 with the origin in front.
  const auto& t = s.m_ei;
  EXPECT_EQ(s.axial_thrusts.i_Number_of_Axial_Thrusts, 1);
  EXPECT_EQ(s.axial_thrusts.Axial_Thrust[1], 50.0);
  EXPECT_EQ(t.M_EI_Point_Count[1][1], 145);
  Expect_Point(t, 1, 1, 145, 2000.0, 5.0E5);
  EXPECT_EQ(t.M_EI_Point_Count[2][1], 148);
  Expect_Point(t, 2, 1, 1, 0.0, 5.0E5);
  Expect_Point(t, 2, 1, 148, 0.02, 3.0E5);
  // The curves' sections are the run's sections for the stiffness update.
  EXPECT_EQ(s.sections.i_Number_of_Sections, 2);
  EXPECT_EQ(s.sections.record[2].Section_Type_Code, kUserBendingStiffness);
}

TEST(UserEICurves, SiHeadingAndGeneralUnitsWithout) {
  for (const int iunits : {i_SI, i_GENERAL}) {
    SCOPED_TRACE(iunits);
    auto state = Older_Run("1\n100 1\n5 2000\n1\n100 1\n5 2000\n", iunits);
    Read_User_EI_Curves(*state);
    const auto lines = testing::Lines_Of(state->files.report.text());
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[5], iunits == i_SI ? "Pile Section = 1 from     0.00  m to   240.00  m"
                                       : "Pile Section = 1 from     0.00  L to   240.00  L");
    EXPECT_EQ(lines[8], std::string("Axial Thrust Load = ") + std::string(8, ' ') + "100. " +
                            (iunits == i_SI ? " kN" : "  F"));
    if (iunits == i_SI) {
      EXPECT_EQ(lines[12], "           kN-m                kN-m2            rad./meter  ");
    } else {
      EXPECT_EQ(lines[11], std::string(11, ' ') + "5.0000000" + std::string(8, ' ') + "2000.0000000" +
                               std::string(11, ' ') + "0.0025000");
    }
    // One point at moment 5 gets the origin in front: q = 149 div 1, 150 points, not scaled.
    EXPECT_EQ(state->m_ei.M_EI_Point_Count[1][1], 150);
    Expect_Point(state->m_ei, 1, 1, 150, 5.0, 2000.0);
  }
}

std::string Error_51(std::string_view problem1, std::string_view problem2, std::string_view problem3) {
  return Joined({"**** Input Data Error No. 51 ****", "", "An error was detected in the input data.", "", problem1,
                 problem2, problem3, "", "Solution:  Please check the data for nonlinear bending stiffness and revise the ",
                 "input data to correct this problem. "});
}

std::string Error_92(std::string_view problem, std::string_view solution) {
  return Joined({"**** Input Data Error No. 92 ****", "", problem, solution});
}

TEST(UserEICurves, LimitsOfTheCurves) {
  const std::string range_block =
      Error_51("Problem:  The nonlinear bending stiffness input by the user varies by more than ",
               "a factor of 100 for a given axial thrust force.  This indicates that either ",
               "unrealistic or errorneous data was input. ");
  struct Case {
    const char* name;
    std::string records;
    int end_code;
    std::string block;  // in the runtime file, and in the report before the stop lines
  };
  const Case cases[] = {
      {"a range of exactly 100 passes", "1\n0 2\n0 1000\n10 100000\n1\n0 1\n0 1000\n", 0, ""},
      {"a range just above 100 stops", "1\n0 2\n0 1000\n10 100001\n", 151, range_block},
      {"a stiffness of 0", "1\n0 2\n0 1000\n10 0\n", 151,
       Error_51("Problem:  Point 2 of the nonlinear bending stiffness curve for axial thrust 1 of pile section 1",
                "has a bending stiffness of  0.000000E+00; the stiffness must be greater than zero.", "")},
      {"a curve of no points", "1\n0 0\n", 192,
       Error_92("Problem:  The number of points of the user curve for axial thrust 1 of pile section 1 in the input, "
                "0, is outside the allowed range of 1 to 150.",
                "Solution: Correct the input value to one of 1 to 150.")},
      {"a curve of 151 points", "1\n0 151\n", 192,
       Error_92("Problem:  The number of points of the user curve for axial thrust 1 of pile section 1 in the input, "
                "151, is outside the allowed range of 1 to 150.",
                "Solution: Correct the input value to one of 1 to 150.")},
      {"101 thrusts", "101\n", 192,
       Error_92("Problem:  The number of axial thrusts of the user curves of pile section 1 in the input, 101, exceeds "
                "the limit of 100.",
                "Solution: Reduce the number of axial thrusts of the user curves of pile section 1 to 100 or fewer.")},
      {"sections with different thrust counts", "1\n0 1\n0 1000\n2\n", 151,
       Error_51("Problem:  Pile section 2 gives 2 axial thrust loads and pile section 1 gives 1;",
                "every pile section must give the same number of axial thrust loads.", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = Older_Run(c.records);
    Read_User_EI_Curves(*state);
    EXPECT_EQ(state->run.i_ErrorNumber, c.end_code);
    if (c.end_code == 0) {
      EXPECT_EQ(state->m_ei.M_EI_Point_Count[1][1], 149);  // o = 0, q = 148: 1 x 148 + 1
      continue;
    }
    EXPECT_EQ(state->files.runtime.text(), c.block);
    const std::string report = state->files.report.text();
    const std::string name = "INP000" + std::to_string(c.end_code - 100);
    EXPECT_NE(report.find(c.block + testing::Stop_Lines(name)), std::string::npos) << report;
  }
  // A curve read before the error stays stored as read.
  auto state = Older_Run("1\n0 2\n0 1000\n10 2000\n1\n0 2\n0 1000\n10 100001\n");
  Read_User_EI_Curves(*state);
  EXPECT_EQ(state->run.i_ErrorNumber, 151);
  EXPECT_EQ(state->m_ei.M_EI_Point_Count[1][1], 2);
  EXPECT_EQ(state->m_ei.M_EI_Stiffness[1][1][2], 2.0);
}

// The moment at curvature phi of a user curve as given: its points (M, EI) with an origin point
// on the first stiffness in front, the stiffness linear in the moment between points, the last
// moment beyond the last point. Found by bisection on the moment, apart from the tables.
double Given_Curve_Moment(const Point (&curve)[3], double phi) {
  const Point points[4] = {{0.0, curve[0].EI}, curve[0], curve[1], curve[2]};
  auto stiffness = [&points](double M) {
    int a = 0;
    while (a < 2 && M > points[a + 1].M) ++a;
    return points[a].EI + (points[a + 1].EI - points[a].EI) * (M - points[a].M) / (points[a + 1].M - points[a].M);
  };
  if (phi >= points[3].M / points[3].EI) return points[3].M;
  double low = 0.0;
  double high = points[3].M;
  for (int i = 0; i < 200; ++i) {
    const double M = 0.5 * (low + high);
    (M / stiffness(M) < phi ? low : high) = M;
  }
  return 0.5 * (low + high);
}

// A keyword section of type 13 with curves at 0 and 500000 lb: a thrust of the section on one
// of its curves' thrusts, or beyond them, takes that curve (or the nearest end one), refined and
// in kip units; a thrust between them the curve that, at every curvature, carries the moment a
// part of the way from the one to the other, linear in the thrust.
TEST(UserEICurves, KeywordSectionReadsBetweenTheTwoCurvesThatBracketItsThrust) {
  auto state = Make_State();
  auto& s = *state;
  auto& r = testing::Only_Section(s, kUserBendingStiffness, i_USCS);
  s.section.i_Section_Units = i_USCS;
  auto& u = r.user_m_ei;
  u.i_Number_of_User_Thrusts = 2;
  u.rd_User_Thrust[1] = 0.0;
  u.rd_User_Thrust[2] = 500000.0;
  const Point curves[2][3] = {{{1.0E6, 9.0E10}, {2.0E6, 7.0E10}, {3.0E6, 4.0E10}},
                              {{1.5E6, 9.5E10}, {2.5E6, 7.5E10}, {3.5E6, 4.5E10}}};
  for (int t = 1; t <= 2; ++t) {
    u.i_User_Point_Count[t] = 3;
    for (int p = 1; p <= 3; ++p) {
      u.rd_User_Moment[p][t] = curves[t - 1][p - 1].M;
      u.rd_User_EI[p][t] = curves[t - 1][p - 1].EI;
    }
  }
  auto& mc = s.section.mc;
  mc.i_Number_of_Section_Thrusts = 6;
  const double thrusts[] = {0.0, 0.0, 500.0, -100.0, 600.0, 100.0, 250.0};
  for (int k = 1; k <= 6; ++k) mc.rd_Section_Thrust[k] = thrusts[k];
  Compute_User_M_EI_Tables(s, 1);
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  EXPECT_EQ(s.files.report.text(), "");
  const auto& t = s.m_ei;
  const int curve_of_thrust[] = {0, 1, 2, 1, 2};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const auto& c = curves[curve_of_thrust[k] - 1];
    // Origin in front, q = 147 div 3 = 49: 148 points.
    EXPECT_EQ(t.M_EI_Point_Count[1][k], 148);
    Expect_Point(t, 1, k, 1, 0.0, c[0].EI / 1000.0);
    Expect_Point(t, 1, k, 50, c[0].M / 1000.0, c[0].EI / 1000.0);
    Expect_Point(t, 1, k, 148, c[2].M / 1000.0, c[2].EI / 1000.0);
    EXPECT_DOUBLE_EQ(t.M_EI_Nominal_Moment_Capacity[1][k], c[2].M);
  }
  // 100 and 250 kips: a fifth and a half of the way from the first curve to the second.
  for (int k = 5; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const double w = thrusts[k] / 500.0;
    const int n = t.M_EI_Point_Count[1][k];
    EXPECT_EQ(n, 150);
    EXPECT_EQ(t.M_EI_Curvature[1][k][1], 0.0);
    EXPECT_DOUBLE_EQ(t.M_EI_Stiffness[1][k][1], ((1.0 - w) * 9.0E10 + w * 9.5E10) / 1000.0);
    for (int p = 2; p <= n; ++p) {
      const double phi = t.M_EI_Curvature[1][k][p];
      ASSERT_GT(phi, t.M_EI_Curvature[1][k][p - 1]) << p;
      const double M = (1.0 - w) * Given_Curve_Moment(curves[0], phi) + w * Given_Curve_Moment(curves[1], phi);
      EXPECT_NEAR(t.M_EI_Moment[1][k][p] * 1000.0 / M, 1.0, 2.0E-5) << p;
      EXPECT_DOUBLE_EQ(t.M_EI_Stiffness[1][k][p] * phi, t.M_EI_Moment[1][k][p]) << p;
    }
    EXPECT_DOUBLE_EQ(t.M_EI_Nominal_Moment_Capacity[1][k], (1.0 - w) * 3.0E6 + w * 3.5E6);
  }

  // The checks of analysis type 4: a moment that does not rise draws the warning; a range
  // above 100, a stiffness of 0 or a section without curves stop the run.
  u.rd_User_Moment[3][2] = 2.5E6;
  Compute_User_M_EI_Tables(s, 1);
  EXPECT_EQ(s.run.i_ErrorNumber, 0);
  EXPECT_NE(s.files.report.text().find("**** Warning - POSSIBLE INPUT ERROR ****"), std::string::npos);
  EXPECT_EQ(s.files.report.text(), s.files.runtime.text());
  struct Fault {
    void (*apply)(User_M_EI_Data&);
    int end_code;
  };
  const Fault faults[] = {
      {[](User_M_EI_Data& d) { d.rd_User_EI[2][2] = 9.5E12; }, 151},
      {[](User_M_EI_Data& d) { d.rd_User_EI[3][1] = 0.0; }, 151},
      {[](User_M_EI_Data& d) { d.i_User_Point_Count[2] = 0; }, 192},
      {[](User_M_EI_Data& d) { d.i_Number_of_User_Thrusts = 0; }, 192},
  };
  for (const Fault& f : faults) {
    auto faulty = Make_State();
    faulty->sections = s.sections;
    faulty->section = s.section;
    f.apply(faulty->sections.record[1].user_m_ei);
    Compute_User_M_EI_Tables(*faulty, 1);
    EXPECT_EQ(faulty->run.i_ErrorNumber, f.end_code);
    EXPECT_EQ(faulty->m_ei.M_EI_Point_Count[1][1], 0);
  }
}

}  // namespace
}  // namespace vgo
