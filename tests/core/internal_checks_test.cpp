// The check of a fault: a check that holds changes nothing; one that fails aborts where it
// stands in a build with assertions and otherwise throws the fault that ends a run with 291.
#include "core/internal_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace vgo {
namespace {

TEST(InternalChecks, ACheckThatHoldsPassesTheValueOn) {
  Check_Internal(true, "never seen");
  EXPECT_EQ(Checked_In_Range(2, 2, 501, "node count"), 2);
  EXPECT_EQ(Checked_In_Range(501, 2, 501, "node count"), 501);
}

#ifdef NDEBUG
std::string Fault_Of(void (*check)()) {
  try {
    check();
  } catch (const Internal_Fault& fault) {
    return fault.what();
  }
  return "no fault";
}

TEST(InternalChecks, AFailedCheckThrowsTheFaultNamingWhatFailedAndWhere) {
  // Each check stands on a line of its own outside any macro: inside one, clang gives the line
  // of the macro's end.
  const int line = __LINE__ + 1;
  const auto check = [] { Check_Internal(false, "rows in order"); };
  EXPECT_EQ(Fault_Of(check), "a check failed: rows in order (internal_checks_test.cpp:" + std::to_string(line) + ")");
  const int range_line = __LINE__ + 1;
  const auto range_check = [] { Checked_In_Range(502, 2, 501, "node count"); };
  EXPECT_EQ(Fault_Of(range_check),
            "node count 502 outside 2..501 (internal_checks_test.cpp:" + std::to_string(range_line) + ")");
  EXPECT_EQ(Fault_Of([] { Checked_In_Range(-1, 0, 8, "layer count"); }).substr(0, 27), "layer count -1 outside 0..8");
}
#else
TEST(InternalChecksDeathTest, AFailedCheckAbortsNamingWhatFailedAndWhere) {
  EXPECT_DEATH(Check_Internal(false, "rows in order"),
               "vgo: internal check failed: a check failed: rows in order \\(internal_checks_test.cpp:[0-9]+\\)");
  EXPECT_DEATH(Checked_In_Range(502, 2, 501, "node count"),
               "vgo: internal check failed: node count 502 outside 2..501 \\(internal_checks_test.cpp:[0-9]+\\)");
}
#endif

}  // namespace
}  // namespace vgo
