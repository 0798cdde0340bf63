// Whole runs of piles whose bending stiffness is given rather than computed from a
// cross-section: the elastic-plastic pile whose plastic moment caps the moment it carries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/run_steps.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

// A 40 ft steel pipe (E I = 29E6 x 2549 lb-in2, plastic moment 2.4E6 in-lb) in soft clay under a
// 29 kip head shear: elastic, its largest moment would pass the plastic moment below 12 ft. The
// run converges with the nodes there softened to the plastic moment and the rest elastic.
TEST(ElasticSectionRuns, PlasticMomentLimitsTheStiffnessWhereTheMomentReachesIt) {
  const std::string input =
      testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/keyword_elastic_plastic_pipe.vgo");
  ASSERT_FALSE(input.empty());
  testing::Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", input);
  auto state = testing::Make_State();
  ASSERT_EQ(Run_Analysis(*state, Default_Run_Steps()), 0) << folder.Read("run.msg");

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

}  // namespace
}  // namespace vgo
