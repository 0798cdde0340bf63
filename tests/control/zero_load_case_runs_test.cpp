// A load case without load after a loaded one: its pile stays straight, every moment and shear
// of its nodes is 0, and every node ties for the largest. Its results come from its own nodes
// alone: the depths of the largest moment and shear are its head (ties keep the first node),
// neither the depth where the case before it, nor a length of that case's length study, had
// its largest values.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

std::string Fixture(const std::string& name) {
  return testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
}

// The text with each `from` replaced by its `to` (each must be there).
std::string Replaced(std::string text, std::initializer_list<std::pair<const char*, const char*>> changes) {
  for (const auto& [from, to] : changes) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, std::string(from).size(), to);
  }
  return text;
}

// The output summary of case k, up to the next empty line after it.
std::string Output_Summary(const std::string& report, int k) {
  const std::string heading = "Output Summary for Load Case No. " + std::to_string(k) + ":";
  const std::size_t at = report.find(heading);
  if (at == std::string::npos) return {};
  const std::size_t end = report.find("\n\n", report.find('\n', at) + 2);
  return report.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct Zero_Load_Case {
  const char* what;
  std::string input;
  const char* depth_unit;
  bool study;  // case 1 runs a length study before case 2
};

TEST(ZeroLoadCaseRuns, TheDepthsOfItsLargestMomentAndShearAreItsOwnHead) {
  const char* const kUserEI = "untagged_user_ei_curves.dat";
  const char* const kPrevious = "previous_soft_clay_sand.dat";
  const Zero_Load_Case cases[] = {
      {"untagged, user moment-stiffness curves", Replaced(Fixture(kUserEI), {{"\n1 40000 0 0\n", "\n1 0 0 0\n"}}),
       " inches below pile head", false},
      {"untagged, user moment-stiffness curves, after a length study",
       Replaced(Fixture(kUserEI), {{"\n1 4 0 0 0\n", "\n1 4 0 1 0\n"}, {"\n1 40000 0 0\n", "\n1 0 0 0\n"}}),
       " inches below pile head", true},
      {"previous version, constant stiffness, after a length study",
       Replaced(Fixture(kPrevious), {{"\n2 1 0 0 0\n", "\n2 1 0 1 0\n"}, {"\n1 400 0 0\n", "\n1 0 0 0\n"}}),
       " meters below pile head", true},
      {"keyword, steel pipe, after a length study",
       Replaced(Fixture("keyword_pipe_subgrade_studies.vgo"),
                {{"\n1 1 10000 1000000 0 1\n", "\n1 1 10000 1000000 0 0\n"}, {"\n2 1 10000 0 0 0\n", "\n2 1 0 0 0 0\n"}}),
       " inches below pile head", true},
  };
  for (const Zero_Load_Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::Finished_Run run = testing::Run_Whole_Input(c.input);
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    ASSERT_EQ(run.report.find("Pile-head Deflection vs. Pile Length for Load Case 1") != std::string::npos, c.study);
    // Case 1 is loaded: its largest moment lies below the head, where case 2 must not look.
    const std::string loaded = Output_Summary(run.report, 1);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.find(std::string("Depth of maximum bending moment  =       0.000000") + c.depth_unit),
              std::string::npos)
        << loaded;
    const std::string unloaded = Output_Summary(run.report, 2);
    ASSERT_FALSE(unloaded.empty());
    EXPECT_NE(unloaded.find("Pile-head deflection             =       0.000000"), std::string::npos) << unloaded;
    EXPECT_NE(unloaded.find("Maximum bending moment           =       0.000000"), std::string::npos) << unloaded;
    EXPECT_NE(unloaded.find("Maximum shear force              =       0.000000"), std::string::npos) << unloaded;
    EXPECT_NE(unloaded.find(std::string("Depth of maximum bending moment  =       0.000000") + c.depth_unit),
              std::string::npos)
        << unloaded;
    EXPECT_NE(unloaded.find(std::string("Depth of maximum shear force     =       0.000000") + c.depth_unit),
              std::string::npos)
        << unloaded;
  }
}

}  // namespace
}  // namespace vgo
