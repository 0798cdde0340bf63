// Error stop and warning registry: stop lines, the capped counts and the summary's order.
#include "core/messages.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Make_State;

// Runtime error 10 ends the run with code 210, so a runtime error's end code is 200 plus its
// number, and its stop name pads that number to five digits after RUN.
TEST(StopWithError, WritesTheStopLineForOneToTwoNinetyNine) {
  auto state = Make_State();
  Stop_With_Error(*state, Runtime_Error(10));
  EXPECT_EQ(state->run.i_ErrorNumber, 210);
  EXPECT_EQ(state->files.report.text(), "\n\nVarno ended prematurely due to input error number RUN00010\n");
}

// Input error 25 gets end code 125 (100 plus its number), and only this number appends its own
// block after the stop line.
TEST(StopWithError, InputErrorTwentyFiveAddsTheEmptyFileLines) {
  auto state = Make_State();
  Stop_With_Error(*state, Input_Error(25));
  EXPECT_EQ(state->run.i_ErrorNumber, 125);
  EXPECT_EQ(state->files.report.text(),
            "\n\nVarno ended prematurely due to input error number INP00025\n"
            "\n**** Input Data Error No. 25 ****\n\n"
            "Length of input file is 0 bytes.  No analysis can be performed.\n");
}

// The runtime file gets different wording from the report's block, while the report still carries
// the input-error-25 lines that Stop_With_Error writes.
TEST(StopWithError, AnEmptyInputFileHasItsOwnRuntimeBlock) {
  auto state = Make_State();
  Stop_For_Empty_Input_File(*state);
  EXPECT_EQ(state->run.i_ErrorNumber, 125);
  EXPECT_EQ(state->files.runtime.text(),
            "\n\n**** Input Data Error No. 25 ****\n\nSize of input data file is 0 bytes.  No analysis performed.\n\n");
  EXPECT_NE(state->files.report.text().find("Length of input file is 0 bytes.  No analysis can be performed.\n"),
            std::string::npos);
}

// An own end code is used as the end code unchanged, so 999 sets i_ErrorNumber to 999, and nothing
// reaches the report.
TEST(StopWithError, AnEndAboveTwoNinetyNineWritesNoStopLine) {
  auto state = Make_State();
  Stop_With_Error(*state, Run_Error{Error_Kind::Own_End_Code, 999});
  EXPECT_EQ(state->run.i_ErrorNumber, 999);
  EXPECT_EQ(state->files.report.text(), "");
}

// The stop name, end code and block head of each kind, and the head the runtime file gets
// when the error's block went nowhere: none for an end of its own code, whose head would read
// as the runtime error of its number (99 as runtime error 99, end code 299).
TEST(RunError, NameEndCodeAndHeadOfEachKind) {
  // named_by_head says whether Name_Error_In_Runtime_File writes the head; the cases with it false
  // leave the runtime file empty.
  struct Case {
    Run_Error error;
    std::string_view name;
    int end_code;
    std::string_view head;
    std::string_view head_five;
    bool named_by_head;
  };
  // Each case is traced through the name, end code and both head forms, with the five-star head
  // differing only by one extra star on each side.
  const Case cases[] = {
      {Input_Error(7), "INP00007", 107, "**** Input Data Error No. 7 ****", "***** Input Data Error No. 7 *****", true},
      {Input_Error(95), "INP00095", 195, "**** Input Data Error No. 95 ****", "***** Input Data Error No. 95 *****", true},
      {Input_Error(99), "INP00099", 199, "**** Input Data Error No. 99 ****", "***** Input Data Error No. 99 *****", true},
      {Runtime_Error(2), "RUN00002", 202, "**** Runtime Error No. 2 ****", "***** Runtime Error No. 2 *****", true},
      {Runtime_Error(29), "RUN00029", 229, "**** Runtime Error No. 29 ****", "***** Runtime Error No. 29 *****", true},
      {Runtime_Error(91), "RUN00091", 291, "**** Runtime Error No. 91 ****", "***** Runtime Error No. 91 *****", true},
      {kModulusNotANumberEnd, "RUN00099", 99, "**** Runtime Error No. 99 ****", "***** Runtime Error No. 99 *****", false},
      {Run_Error{Error_Kind::Own_End_Code, 999}, "RUN00999", 999, "**** Runtime Error No. 999 ****",
       "***** Runtime Error No. 999 *****", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Stop_Name(c.error), c.name);
    EXPECT_EQ(End_Code(c.error), c.end_code);
    EXPECT_EQ(Error_Head(c.error), c.head);
    EXPECT_EQ(Error_Head_Five(c.error), c.head_five);
    // A fresh state per case keeps the runtime text of one case out of the next.
    auto state = Make_State();
    Name_Error_In_Runtime_File(*state, c.error);
    // When the head is written it is preceded by two blank-line breaks and ended by one newline.
    EXPECT_EQ(state->files.runtime.text(), c.named_by_head ? "\n\n" + std::string(c.head) + "\n" : "");
  }
}

// An end named by the report's line of its fault: that line, and no head, is what names it in
// the runtime file; a runtime file that names an error already keeps it alone.
TEST(StopWithError, AnEndNamedByItsLineGivesTheRuntimeFileThatLine) {
  const std::string line = "The computed value of soil modulus is not-a-number for node 7";
  // Both an own-code end and a numbered runtime error are checked, so the line replaces the head
  // whatever the kind.
  for (Run_Error error : {kModulusNotANumberEnd, Runtime_Error(29)}) {
    SCOPED_TRACE(Stop_Name(error));
    auto state = Make_State();
    Stop_With_Error_Line(*state, error, line);
    EXPECT_EQ(state->run.i_ErrorNumber, End_Code(error));
    EXPECT_EQ(state->files.runtime.text(), "\n\n" + line + "\n");
    // The report holds the line, its newline, then the usual stop line with its own two leading
    // newlines.
    EXPECT_EQ(state->files.report.text(),
              line + "\n\n\nVarno ended prematurely due to input error number " + Stop_Name(error) + "\n");
  }
  // A runtime file that already holds text gets nothing added, yet the end code is still set.
  auto state = Make_State();
  Write_Lines(state->files.runtime, {"**** Runtime Error No. 2 ****"});
  Stop_With_Error_Line(*state, kModulusNotANumberEnd, line);
  EXPECT_EQ(state->files.runtime.text(), "**** Runtime Error No. 2 ****\n");
  EXPECT_EQ(state->run.i_ErrorNumber, 99);
}

TEST(WarningRegistry, CountStopsAtFourThousandAndTheTextPrintsOnce) {
  auto state = Make_State();
  Reset_Warning_Registry(state->warnings);
  // Code -302 is counted under index 302, and the 4500 additions stop counting at 4000.
  for (int i = 0; i < 4500; ++i) Add_Warning(state->warnings, -302);
  EXPECT_EQ(state->warnings.i_WarningCount[302], 4000);
  // Before the summary i_WarningLast reads 4000 here; after it, it reads the number of codes
  // printed (1 here, 2 in the two-code test).
  EXPECT_EQ(state->warnings.i_WarningLast, 4000);
  Print_Warning_Summary(*state);
  EXPECT_EQ(state->warnings.i_WarningLast, 1);
  const std::string rule(80, '-');
  // The heading centres its title with 26 spaces between two 80-dash rules, and the warning's text
  // appears once beneath its count line.
  EXPECT_EQ(state->files.report.text(),
            "\n\n" + rule + "\n                          Summary of Warning Messages\n" + rule +
                "\n\nThe following warning was reported 4000 times\n\n"
                "\n**** Warning ****\n\n"
                "An unreasonable value was input for friction angle has been specified\n"
                "for a soil layer defined uisng the sand criteria.  The input value is\n"
                "either smaller than 20 degrees or higher than 48 degrees.  The input\n"
                "data should be checked for correctness.\n\n");
}

// The end code follows from the counts alone: none, one code however often and in whatever
// order with others, several codes; a code outside 1..4000 registers nothing.
TEST(WarningRegistry, TheEndCodeFollowsFromTheCountsAlone) {
  struct Case {
    std::vector<int> added;
    int end_code;
  };
  // A single distinct code gives its own negative, however often it was added. Two or more
  // distinct codes give -300. Codes outside 1..4000 (5501, 0) are dropped before counting, so
  // {-5501, -17, 0} counts as -17 alone. {-4000, -1} gives -300, since both ends of the range
  // count.
  const std::vector<Case> cases = {
      {{}, 0},
      {{-302}, -302},
      {{-3041, -3041, -3041}, -3041},
      {std::vector<int>(4500, -400), -400},
      {{-5501, -17, 0}, -17},
      {{-5501, 0}, 0},
      {{-3041, -302}, -300},
      {{-302, -3041, -302}, -300},
      {{-4000, -1}, -300},
  };
  for (const Case& c : cases) {
    // A registry outside any state is enough here, since only the counts decide the end code.
    Warning_Registry registry;
    Reset_Warning_Registry(registry);
    for (int code : c.added) Add_Warning(registry, code);
    EXPECT_EQ(Warning_End_Code(registry), c.end_code) << c.added.size() << " added";
  }
}

TEST(WarningRegistry, TwoCodesPrintInAscendingOrder) {
  auto state = Make_State();
  Reset_Warning_Registry(state->warnings);
  // -3041 is added first and twice, yet the count line for 302 prints before the one for 3041, so
  // the order follows the code, not when it was added.
  Add_Warning(state->warnings, -3041);
  Add_Warning(state->warnings, -302);
  Add_Warning(state->warnings, -3041);
  Print_Warning_Summary(*state);
  EXPECT_EQ(state->warnings.i_WarningLast, 2);
  const std::string text = state->files.report.text();
  const auto first = text.find("The following warning was reported 1 times");
  const auto second = text.find("The following warning was reported 2 times");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  // The search checks that the 3041 text is written, wrapped across two lines as shown.
  EXPECT_NE(text.find("defined using the soft clay criteria.  The input value is greater than 8.68\n"
                      "psi (1,250 psf).  You should check your input data for correctness.\n"),
            std::string::npos);
}

TEST(WarningRegistry, CodeWithoutTextPrintsItsCountAloneAndOutOfRangeCodesAreIgnored) {
  auto state = Make_State();
  Reset_Warning_Registry(state->warnings);
  Add_Warning(state->warnings, -5501);
  Add_Warning(state->warnings, 0);
  // Neither out-of-range code is registered, so i_WarningLast stays 0.
  EXPECT_EQ(state->warnings.i_WarningLast, 0);
  Add_Warning(state->warnings, -17);
  Print_Warning_Summary(*state);
  const std::string rule(80, '-');
  // Code 17 has no text, so its block is the count line and a blank line with no warning body.
  EXPECT_EQ(state->files.report.text(), "\n\n" + rule + "\n                          Summary of Warning Messages\n" +
                                            rule + "\n\nThe following warning was reported 1 times\n\n");
}

TEST(WarningRegistry, EmptySummary) {
  auto state = Make_State();
  Reset_Warning_Registry(state->warnings);
  Print_Warning_Summary(*state);
  // With no warnings the heading and rules are left out and one sentence stands in their place.
  EXPECT_EQ(state->files.report.text(), "\n\nNo error or warning messages were generated by this analysis.\n\n");
}

}  // namespace
}  // namespace vgo
