// Whole runs that end with an error: the runtime file, which the host shows, names the error
// by the head line of its block, also where the block itself went to the report alone, and
// never twice; the report keeps its own block.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

std::string Changed_Fixture(const std::string& name, const std::vector<std::pair<std::string, std::string>>& changes) {
  std::string text = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
  for (const auto& [from, to] : changes) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string Ending(const std::string& text, std::size_t size) {
  return text.size() < size ? text : text.substr(text.size() - size);
}

struct Error_End_Case {
  const char* name;
  const char* fixture;
  std::vector<std::pair<std::string, std::string>> changes;
  int end_code;
  std::string head;            // the head line of the error's block
  std::string runtime_ending;  // the runtime file's last lines
};

TEST(ErrorEnds, TheRuntimeFileNamesTheErrorOnce) {
  const std::string ended = "\nThe analysis ended due to an error. \n";
  const std::vector<Error_End_Case> cases = {
      // US values in an SI file: the 24 in pipe becomes a 24 mm one, and an axial load of
      // 100,000 lb one of 100,000 kN, far above the pipe's capacity. The block of Runtime
      // Error 24 is the report's.
      {"SI file with US values",
       "keyword_pipe_subgrade_studies.vgo",
       {{"Units USCS\n", "Units SI\n"}, {"1 1 10000 1000000 0 1\n", "1 1 10000 1000000 100000 1\n"}},
       224,
       "**** Runtime Error No. 24 ****",
       "Computing nonlinear bending stiffness of section 1\n\n\n**** Runtime Error No. 24 ****\n" + ended},
      // An input error whose block goes to both files keeps it as it was.
      {"input error of both files",
       "untagged_soft_clay_sand.dat",
       {{"100 2 0.0 60.0 0.0\n", "0 2 0.0 60.0 0.0\n"}},
       155,
       "**** Input Data Error No. 55 ****",
       "**** Input Data Error No. 55 ****\n\nProblem:  The number of pile increments is less than 1.\n"
       "The input value is 0, on line 3 of the input data file.\n\n"
       "Solution: Increase the number of pile increments to 1 or more, preferably more than 100 increments.\n" +
           ended},
  };
  for (const Error_End_Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::Finished_Run run = testing::Run_Whole_Input(Changed_Fixture(c.fixture, c.changes));
    EXPECT_EQ(run.end_code, c.end_code);
    EXPECT_EQ(Ending(run.runtime, c.runtime_ending.size()), c.runtime_ending);
    EXPECT_EQ(Count(run.runtime, c.head), 1U) << run.runtime;
    EXPECT_EQ(Count(run.report, c.head), 1U);
    EXPECT_EQ(Count(run.report, "Varno ended prematurely due to input error number "), 1U);
  }
}

}  // namespace
}  // namespace vgo
