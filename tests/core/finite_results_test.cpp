// The guard of reported results: what it returns tells the caller whether the run was stopped
// here, and a run already stopped by an earlier error keeps that error and its files.
#include "core/finite_results.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/test_state.h"

namespace vgo {
namespace {

TEST(FiniteResults, StopsOnlyARunStillGoingThatNotedANonFiniteValue) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const std::string stop_line = "\n\nVarno ended prematurely due to input error number RUN00093\n";
  struct Case {
    double value;
    double later;       // noted after it: never named once an earlier value was
    int earlier_error;  // the error number the run holds before the check
    bool stopped;
    int error_after;
    std::string problem;  // the problem line of the block, empty when no block is written
  };
  const Case cases[] = {
      {1.5, 2.5, 0, false, 0, ""},
      {kNaN, -kInf, 0, true, 293, "Problem:  The maximum moment at node 7 of load case 2 is not a number."},
      {kInf, kNaN, 0, true, 293, "Problem:  The maximum moment at node 7 of load case 2 is +Infinity."},
      {-kInf, kNaN, 0, true, 293, "Problem:  The maximum moment at node 7 of load case 2 is -Infinity."},
      {kNaN, kNaN, 151, false, 151, ""},
      {1.5, 2.5, 151, false, 151, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " after error " + std::to_string(c.earlier_error));
    auto state = testing::Make_State();
    state->run.i_ErrorNumber = c.earlier_error;
    Finite_Check check;
    check.Note("pile-head deflection", 0.25, "node", 1);
    check.Note("maximum moment", c.value, "node", 7);
    check.Note("maximum shear", c.later, "node", 9);
    EXPECT_EQ(Stopped_On_Non_Finite_Result(*state, check, "load case 2"), c.stopped);
    EXPECT_EQ(state->run.i_ErrorNumber, c.error_after);
    if (c.problem.empty()) {
      EXPECT_EQ(state->files.report.text(), "");
      EXPECT_EQ(state->files.runtime.text(), "");
      continue;
    }
    const std::string block = "\n\n**** Runtime Error No. 93 ****\n\n"
                              "An error in the analysis was detected by the program.  \n\n" +
                              c.problem +
                              "\n\nThis error may be due to input values far beyond those of real piles, sections, "
                              "soils or loads.\n\n"
                              "Solution:  Check the input values of the pile, its sections, the soils and the loading "
                              "for accuracy.\n";
    EXPECT_EQ(state->files.runtime.text(), block);
    EXPECT_EQ(state->files.report.text(), block + stop_line);
  }
}

}  // namespace
}  // namespace vgo
