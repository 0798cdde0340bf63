// Whole runs of piles whose bending stiffness is given rather than computed from a
// cross-section: an elastic-plastic pile whose plastic moment caps the moment it carries, and a
// pile of analysis type 4 on the user's own moment-stiffness curve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "control/run_steps.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

// The run fixture `name` run whole in `folder`; true when it ended normally with no warning.
::testing::AssertionResult Run_Fixture(testing::Run_Folder& folder, Engine_State& state, const std::string& name) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
  if (input.empty()) return ::testing::AssertionFailure() << "no fixture " << name;
  folder.Write_Standard_Names();
  folder.Write("input.dat", input);
  const int end_code = Run_Analysis(state, Default_Run_Steps());
  if (end_code == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "end code " << end_code << "\n" << folder.Read("run.msg");
}

// A 40 ft steel pipe (E I = 29E6 x 2549 lb-in2, plastic moment 2.4E6 in-lb) in soft clay under a
// 29 kip head shear: elastic, its largest moment would pass the plastic moment below 12 ft. The
// run converges with the nodes there softened to the plastic moment and the rest elastic.
TEST(GivenStiffnessRuns, PlasticMomentLimitsTheStiffnessWhereTheMomentReachesIt) {
  testing::Run_Folder folder;
  auto state = testing::Make_State();
  ASSERT_TRUE(Run_Fixture(folder, *state, "keyword_elastic_plastic_pipe.vgo"));

  const double elastic_EI = 29.0E6 * 2549.0;
  const double Mp = 2.4E6;
  const auto& nodes = state->pile_nodes;
  const auto& moments = state->node_response.rd_NodeMoment;
  int softened = 0;
  for (int i = 2; i < nodes.i_Number_of_Nodes; ++i) {
    const double M = std::fabs(moments[static_cast<std::size_t>(i)]);
    const double EI = nodes.rd_NodeEI[static_cast<std::size_t>(i)];
    if (EI < elastic_EI) {
      ++softened;
      EXPECT_NEAR(M / Mp, 1.0, 0.005) << "node " << i;
    } else {
      EXPECT_EQ(EI, elastic_EI) << "node " << i;
      EXPECT_LT(M, Mp * 1.005) << "node " << i;
    }
  }
  EXPECT_GE(softened, 1);
  EXPECT_NEAR(state->node_response.rd_MaxMoment / Mp, 1.0, 0.005);

  const std::string plot = folder.Read("plot.plt");
  const std::string line4 = "  150            5.0000000E+01  2.4000000E+06";
  EXPECT_NE(plot.find(line4 + std::string(80 - line4.size(), ' ') +
                      "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for elastic-plastic EI\n"),
            std::string::npos);
  EXPECT_NE(folder.Read("report.out")
                .find("\nMoment-curvature properties were derived from elastic-plastic section properties\n\n\n"),
            std::string::npos);
}

// Every node of the last case stiffens as the user curve gives it at the node's moment: 5.6E10
// lb-in2 up to 2E6 in-lb, then falling linearly in the moment to 1.5E10 at 8E6 in-lb; some ten
// nodes and more carry moments on the falling branch.
void Expect_Stiffness_Of_The_Falling_Curve(const Engine_State& s) {
  struct Point {
    double M, EI;
  };
  const Point curve[] = {{0.0, 5.6E10}, {2.0E6, 5.6E10}, {4.0E6, 4.5E10}, {6.0E6, 3.0E10}, {8.0E6, 1.5E10}};
  auto user_EI = [&curve](double M) {
    int a = 0;
    while (a < 3 && M > curve[a + 1].M) ++a;
    return curve[a].EI + (curve[a + 1].EI - curve[a].EI) * (M - curve[a].M) / (curve[a + 1].M - curve[a].M);
  };
  const auto& nodes = s.pile_nodes;
  int on_the_falling_branch = 0;
  for (int i = 2; i < nodes.i_Number_of_Nodes; ++i) {
    const double M = std::fabs(s.node_response.rd_NodeMoment[static_cast<std::size_t>(i)]);
    const double EI = nodes.rd_NodeEI[static_cast<std::size_t>(i)];
    if (M > 2.05E6) ++on_the_falling_branch;
    EXPECT_NEAR(EI / user_EI(M), 1.0, 0.005) << "node " << i << ", moment " << M;
  }
  EXPECT_GE(on_the_falling_branch, 10);
}

// The 24 in pipe of the untagged fixture (E I = 5.63E10 lb-in2) with, for analysis type 4, one
// user curve at thrust 0: a stiffness of 5.6E10 up to 2E6 in-lb, then falling linearly in the
// moment to 1.5E10 at 8E6 in-lb. Under 40 kips the moments reach 3.8E6 in-lb, and every node's
// stiffness is that of the user's straight line at its moment.
TEST(GivenStiffnessRuns, AnalysisType4RunsOnTheUserCurve) {
  testing::Run_Folder folder;
  auto state = testing::Make_State();
  ASSERT_TRUE(Run_Fixture(folder, *state, "untagged_user_ei_curves.dat"));

  Expect_Stiffness_Of_The_Falling_Curve(*state);
  EXPECT_NEAR(state->node_response.rd_MaxMoment, 3.80E6, 0.01E6);
  const std::string report = folder.Read("report.out");
  EXPECT_NE(report.find("User-Specified Nonlinear Bending Stiffness"), std::string::npos);
  EXPECT_NE(report.find("            8000000.        15000000000.           0.0005333\n"), std::string::npos);
  // No section tables go to the plot file in this analysis.
  EXPECT_EQ(folder.Read("plot.plt").find("Line 3"), std::string::npos);
}

// The moment at curvature phi of a user curve of points (M, EI), its stiffness linear in the
// moment between them and its last moment beyond the last: by bisection on the moment.
double Moment_At_Curvature(const std::vector<std::pair<double, double>>& curve, double phi) {
  auto stiffness = [&curve](double M) {
    std::size_t a = 0;
    while (a + 2 < curve.size() && M > curve[a + 1].first) ++a;
    const auto& [M0, EI0] = curve[a];
    const auto& [M1, EI1] = curve[a + 1];
    return EI0 + (EI1 - EI0) * (M - M0) / (M1 - M0);
  };
  const auto& [last_M, last_EI] = curve.back();
  if (phi >= last_M / last_EI) return last_M;
  double low = 0.0;
  double high = last_M;
  for (int i = 0; i < 200; ++i) {
    const double M = 0.5 * (low + high);
    (M / stiffness(M) < phi ? low : high) = M;
  }
  return 0.5 * (low + high);
}

// A keyword pile of one type-13 section with curves at 0 and 60000 lb, the second the falling
// curve above, the first straight to 2E6 in-lb and holding that moment beyond: the 50 kip axial
// load of the case lies five sixths of the way from the first to the second, and every node
// bends with the moment five sixths of the way from the first curve's to the second's at its
// curvature, as between two computed curves.
TEST(GivenStiffnessRuns, KeywordSectionOfUserCurvesRunsBetweenItsTwoCurves) {
  testing::Run_Folder folder;
  auto state = testing::Make_State();
  ASSERT_TRUE(Run_Fixture(folder, *state, "keyword_user_curves.vgo"));
  const std::vector<std::pair<double, double>> first = {{0.0, 5.6E10}, {2.0E6, 5.6E10}};
  const std::vector<std::pair<double, double>> second = {
      {0.0, 5.6E10}, {2.0E6, 5.6E10}, {4.0E6, 4.5E10}, {6.0E6, 3.0E10}, {8.0E6, 1.5E10}};
  const double w = 50.0 / 60.0;
  const auto& nodes = state->pile_nodes;
  int beyond_the_first = 0;
  for (int i = 2; i < nodes.i_Number_of_Nodes; ++i) {
    const double M = std::fabs(state->node_response.rd_NodeMoment[static_cast<std::size_t>(i)]);
    const double EI = nodes.rd_NodeEI[static_cast<std::size_t>(i)];
    const double phi = M / EI;
    if (M > 2.05E6) ++beyond_the_first;
    const double between = ((1.0 - w) * Moment_At_Curvature(first, phi) + w * Moment_At_Curvature(second, phi)) / phi;
    EXPECT_NEAR(EI / between, 1.0, 0.005) << "node " << i << ", moment " << M;
  }
  EXPECT_GE(beyond_the_first, 10);
}

}  // namespace
}  // namespace vgo
