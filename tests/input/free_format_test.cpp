// The free-format record rules, case by case, against values written by hand; and the
// unreadable-record error that every reader shares.
#include "input/free_format.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "input/input_test_support.h"

namespace vgo {
namespace {

using testing::Joined;
using Value = std::variant<int, double, std::string>;

// Targets start from these values so that a value left unchanged shows.
constexpr int kOldInt = 7;
// Each target kind has its own old value, so a case that expects kOldReal at a position shows that
// the reader wrote nothing there, as for the empty value in "1,,abc".
constexpr double kOldReal = 7.5;
// Eight characters long, the same as kTextWidth, so an untouched text target compares equal to the
// kOldText that a case such as slash_ends_record expects.
const std::string kOldText = "old     ";
// Width of every text target: expected texts are padded with blanks to 8 characters and longer
// input is cut, so "ABCDEFGHIJKL" reads as "ABCDEFGH".
constexpr std::size_t kTextWidth = 8;

// One row of the table below. expected holds one value per letter of kinds, in the same order, and
// next_line shows how much of the input the record used up.
struct Read_Case {
  const char* name;
  std::string input;
  std::string kinds;  // I integer, R real, T text of 8 characters
  std::vector<Value> expected;
  std::string next_line;  // what a following line read returns ("" = end of the file)
};

// Builds one target per letter of a kinds string. Each position has an int, a real and a text
// slot, all starting at their old values, but only the slot named by the letter is bound into
// values, so the other two keep their old values.
struct Targets {
  std::vector<int> ints;
  std::vector<double> reals;
  std::vector<std::string> texts;
  // One Record_Value per letter, in order. Results are read back through ints, reals and texts, so
  // those vectors are sized once in the initializer and are not grown after values is built.
  std::vector<Record_Value> values;
  explicit Targets(const std::string& kinds)
      : ints(kinds.size(), kOldInt), reals(kinds.size(), kOldReal), texts(kinds.size(), kOldText) {
    // A letter other than I, R or T adds no value, which would shift every later position; the
    // tables use only these three letters.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] == 'I') values.push_back(Int_Value(ints[i]));
      if (kinds[i] == 'R') values.push_back(Real_Value(reals[i]));
      if (kinds[i] == 'T') values.push_back(Text_Value(texts[i], kTextWidth));
    }
  }
  Value At(const std::string& kinds, std::size_t i) const {
    if (kinds[i] == 'I') return ints[i];
    if (kinds[i] == 'R') return reals[i];
    return texts[i];
  }
};

// Built on the first call and shared by later calls. An old value in expected marks a target that
// the record leaves alone: "2* 9" into three integers gives 7, 7, 9, and after a slash every later
// target keeps what it held.
const std::vector<Read_Case>& Read_Cases() {
  static const std::vector<Read_Case> cases = {
      {"blanks", "1 2.5 abc\nNEXT", "IRT", {1, 2.5, "abc     "}, "NEXT"},
      {"commas", "1,2.5,abc\nNEXT", "IRT", {1, 2.5, "abc     "}, "NEXT"},
      {"commas_with_blanks", "  1 ,  2.5 , abc\nNEXT", "IRT", {1, 2.5, "abc     "}, "NEXT"},
      {"tabs", "1\t2.5\tabc\nNEXT", "IRT", {1, 2.5, "abc     "}, "NEXT"},
      {"spread_over_lines", "1\n2.5\nabc\nNEXT", "IRT", {1, 2.5, "abc     "}, "NEXT"},
      {"blank_lines_inside", "\n   \n1\n\n2\nNEXT", "II", {1, 2}, "NEXT"},
      {"remark_after_last_value", "1 2.5 abc this is a remark\nNEXT", "IRT", {1, 2.5, "abc     "}, "NEXT"},
      {"remark_on_continued_line", "1\n2 remark, with 3 more\nNEXT", "II", {1, 2}, "NEXT"},
      {"empty_value_between_commas", "1,,abc\nNEXT", "IRT", {1, kOldReal, "abc     "}, "NEXT"},
      {"empty_value_with_blanks", "1 , , abc\nNEXT", "IRT", {1, kOldReal, "abc     "}, "NEXT"},
      {"leading_comma_is_empty", ",2.5,abc\nNEXT", "IRT", {kOldInt, 2.5, "abc     "}, "NEXT"},
      {"comma_at_line_end_then_value", "1,\n2.5 abc\nNEXT", "IRT", {1, 2.5, "abc     "}, "NEXT"},
      {"comma_across_lines_empty", "1,\n,abc\nNEXT", "IRT", {1, kOldReal, "abc     "}, "NEXT"},
      {"slash_ends_record", "1 / 9 9\nNEXT", "IRT", {1, kOldReal, kOldText}, "NEXT"},
      {"slash_right_after_value", "1/\nNEXT", "II", {1, kOldInt}, "NEXT"},
      {"slash_at_start", "/\nNEXT", "II", {kOldInt, kOldInt}, "NEXT"},
      {"repeat_count", "3*4 x\nNEXT", "IIIT", {4, 4, 4, "x       "}, "NEXT"},
      {"repeat_reals_and_rest_dropped", "2*1.5\nNEXT", "R", {1.5}, "NEXT"},
      {"repeat_empty", "2* 9\nNEXT", "III", {kOldInt, kOldInt, 9}, "NEXT"},
      {"repeat_empty_before_comma", "2*,9\nNEXT", "III", {kOldInt, kOldInt, 9}, "NEXT"},
      {"repeat_quoted_text", "2*'a b'\nNEXT", "TT", {"a b     ", "a b     "}, "NEXT"},
      {"quoted_texts", "'a b,c' \"d/e\"\nNEXT", "TT", {"a b,c   ", "d/e     "}, "NEXT"},
      {"doubled_quote", "'it''s' \"say \"\"x\"\"\"\nNEXT", "TT", {"it's    ", "say \"x\" "}, "NEXT"},
      {"empty_quoted_text", "'' x\nNEXT", "TT", {"        ", "x       "}, "NEXT"},
      {"text_cut_to_width", "ABCDEFGHIJKL\nNEXT", "T", {"ABCDEFGH"}, "NEXT"},
      {"number_read_as_text", "123 -4.5\nNEXT", "TT", {"123     ", "-4.5    "}, "NEXT"},
      {"text_token_ends_at_slash", "ab/cd\nNEXT", "TT", {"ab      ", kOldText}, "NEXT"},
      {"real_forms", "5. .5 1E-3 1.0D3 -2 +4.5e+2 7 1d-2 -.25", "RRRRRRRRR",
       {5.0, 0.5, 0.001, 1000.0, -2.0, 450.0, 7.0, 0.01, -0.25}, ""},
      {"real_underflow_reads_zero", "1E-400", "R", {0.0}, ""},
      {"integer_forms", "+5 -12 0 2147483647 -2147483648", "IIIII", {5, -12, 0, 2147483647, -2147483647 - 1}, ""},
      {"carriage_return", "1 2\r\nNEXT\r\n", "II", {1, 2}, "NEXT"},
      {"no_targets_consume_a_line", "skip me 1 2 3\nNEXT", "", {}, "NEXT"},
      {"last_value_ends_line", "1 2\n3\n", "II", {1, 2}, "3"},
  };
  return cases;
}

TEST(Free_Format_Record, Reads_Every_Form) {
  // Every case gets a fresh channel and fresh targets, so no case sees values left by another.
  for (const Read_Case& c : Read_Cases()) {
    // Puts the case name into any failure message below, since all cases run inside one test.
    SCOPED_TRACE(c.name);
    Input_Channel input;
    input.open_text(c.input);
    Targets targets(c.kinds);
    const Record_Outcome outcome = Read_Free_Format(input, targets.values);
    // An ASSERT returns from the whole test, so the cases after a failed read do not run; the
    // fault description is printed with the failure.
    ASSERT_TRUE(outcome.ok()) << Describe_Record_Fault(outcome);
    // Positions are printed from 1, matching the "Value n of the record" wording of the reader's
    // own messages.
    for (std::size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(targets.At(c.kinds, i), c.expected[i]) << "value " << i + 1;
    std::string next;
    // The line after the record shows where the reader stopped: the rest of the record's last line
    // is dropped, so "1 2\n3\n" read as two integers leaves "3" next. next starts empty, which is
    // what a case expecting the end of the file compares with.
    input.read_line(next);
    EXPECT_EQ(next, c.next_line);
  }
}

// One input that the reader must refuse, with the fault kind, the line it is reported on and the
// exact text that Describe_Record_Fault gives for it.
struct Fault_Case {
  const char* name;
  std::string input;
  std::string kinds;
  Record_Fault fault;
  int line;
  std::string detail;  // the second problem line of the error block
};

// For a bad value, line is that value's line: 3 for "1\n2\nx". For an end of file inside a record,
// it is the line where the record began: 3 for "\n\n1\n2", where two blank lines come first. The
// detail of "0*5" quotes only "0*", while "2*x" quotes the whole token.
TEST(Free_Format_Record, Refuses_What_Cannot_Be_Read) {
  const std::vector<Fault_Case> cases = {
      {"end_of_file_inside_record", "1\n", "II", Record_Fault::End_Of_File, 1,
       "          The input data file ended where value 2 of the record, an integer, was expected."},
      {"end_of_file_before_record", "", "R", Record_Fault::End_Of_File, 1,
       "          The input data file ended where value 1 of the record, a number, was expected."},
      {"no_targets_at_end_of_file", "", "", Record_Fault::End_Of_File, 1,
       "          The input data file ended where a further line was expected."},
      {"text_for_integer", "1 x", "II", Record_Fault::Wrong_Kind, 1,
       "          Value 2 of the record should be an integer, but reads \"x\"."},
      {"real_for_integer", "5.", "I", Record_Fault::Wrong_Kind, 1,
       "          Value 1 of the record should be an integer, but reads \"5.\"."},
      {"integer_too_large", "2147483648", "I", Record_Fault::Out_Of_Range, 1,
       "          Value 1 of the record, \"2147483648\", is too large for an integer."},
      {"real_too_large", "1E999", "R", Record_Fault::Out_Of_Range, 1,
       "          Value 1 of the record, \"1E999\", is too large for a number."},
      {"nan_is_no_number", "NaN", "R", Record_Fault::Wrong_Kind, 1,
       "          Value 1 of the record should be a number, but reads \"NaN\"."},
      {"inf_is_no_number", "1 -Inf", "RR", Record_Fault::Wrong_Kind, 1,
       "          Value 2 of the record should be a number, but reads \"-Inf\"."},
      {"quoted_text_for_number", "'5'", "R", Record_Fault::Wrong_Kind, 1,
       "          Value 1 of the record should be a number, but reads \"'5'\"."},
      {"unterminated_quote", "'abc", "T", Record_Fault::Unterminated_Quote, 1,
       "          Value 1 of the record opens a quoted text that is not closed on its line."},
      {"text_glued_to_quote", "'ab'cd", "T", Record_Fault::Wrong_Kind, 1,
       "          Value 1 of the record should be a text, but reads \"'ab'cd\"."},
      {"zero_repeat_count", "0*5", "I", Record_Fault::Wrong_Kind, 1,
       "          Value 1 of the record should be an integer, but reads \"0*\"."},
      {"repeated_bad_value", "2*x", "II", Record_Fault::Wrong_Kind, 1,
       "          Value 1 of the record should be an integer, but reads \"2*x\"."},
      {"exponent_without_digits", "1E", "R", Record_Fault::Wrong_Kind, 1,
       "          Value 1 of the record should be a number, but reads \"1E\"."},
      {"sign_alone", "-", "R", Record_Fault::Wrong_Kind, 1,
       "          Value 1 of the record should be a number, but reads \"-\"."},
      {"bad_value_on_third_line", "1\n2\nx", "III", Record_Fault::Wrong_Kind, 3,
       "          Value 3 of the record should be an integer, but reads \"x\"."},
      {"end_of_file_after_spread_record", "\n\n1\n2", "III", Record_Fault::End_Of_File, 3,
       "          The input data file ended where value 3 of the record, an integer, was expected."},
  };
  for (const Fault_Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input_Channel input;
    input.open_text(c.input);
    Targets targets(c.kinds);
    const Record_Outcome outcome = Read_Free_Format(input, targets.values);
    // All three checks use EXPECT, so every case runs even after one of them fails.
    EXPECT_EQ(outcome.fault, c.fault);
    EXPECT_EQ(outcome.line, c.line);
    EXPECT_EQ(Describe_Record_Fault(outcome), c.detail);
  }
}

// "3 x 4" into three integers: the first takes 3, the fault at "x" ends the read, and the third
// keeps 7 although a 4 follows on the same line.
TEST(Free_Format_Record, A_Fault_Leaves_Later_Targets_Unchanged) {
  Input_Channel input;
  input.open_text("3 x 4");
  Targets targets("III");
  EXPECT_EQ(Read_Free_Format(input, targets.values).fault, Record_Fault::Wrong_Kind);
  EXPECT_EQ(targets.ints, (std::vector<int>{3, kOldInt, kOldInt}));
}

TEST(Fixed_Column_Line, Cuts_And_Pads_To_Its_Width) {
  Input_Channel input;
  input.open_text(std::string(300, 'x') + "\nshort\r\n");
  std::string text;
  ASSERT_TRUE(Read_Fixed_Line(input, text, 256).ok());
  EXPECT_EQ(text, std::string(256, 'x'));
  ASSERT_TRUE(Read_Fixed_Line(input, text, 256).ok());
  EXPECT_EQ(text, "short" + std::string(251, ' '));
  const Record_Outcome end = Read_Fixed_Line(input, text, 256);
  EXPECT_EQ(end.fault, Record_Fault::End_Of_File);
  EXPECT_EQ(end.line, 3);
}

// Blanks inside the field are ignored, so " 1 0 0" reads 100 and an all-blank field reads 0. A D
// exponent is accepted: "  1.D1" reads 10. value starts at -1, so a parse that writes nothing
// shows; letters and NaN are refused.
TEST(Fixed_Column_Field, Reads_A_Real_With_Blanks_Ignored) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"   100", 100.0}, {"      ", 0.0}, {" 1 0 0", 100.0}, {"  2.5 ", 2.5}, {"-1E2  ", -100.0}, {"  1.D1", 10.0}};
  for (const auto& [field, expected] : cases) {
    double value = -1.0;
    EXPECT_TRUE(Parse_Fixed_Real(field, value)) << field;
    EXPECT_EQ(value, expected) << field;
  }
  double value = -1.0;
  EXPECT_FALSE(Parse_Fixed_Real("  ab  ", value));
  EXPECT_FALSE(Parse_Fixed_Real("  NaN ", value));
}

TEST(Free_Format_Record, Unreadable_Record_Stops_The_Run_With_Error_93) {
  auto state = testing::State_With_Input("1\n2 x\n");
  int a = 0;
  int b = 0;
  EXPECT_TRUE(Read_Record(*state, {Int_Value(a)}));
  EXPECT_FALSE(Read_Record(*state, {Int_Value(a), Int_Value(b)}));
  const std::string block = Joined({"**** Input Data Error No. 93 ****", "",
                                    "Problem:  The input record at line 2 could not be read.",
                                    "          Value 2 of the record should be an integer, but reads \"x\".",
                                    "Solution: Correct that record of the input data file."});
  EXPECT_EQ(state->files.runtime.text(), block);
  EXPECT_EQ(state->files.report.text(), block + testing::Stop_Lines("INP00093"));
  EXPECT_EQ(state->run.i_ErrorNumber, 193);
}

TEST(Free_Format_Record, Text_Line_At_End_Of_File_Is_Error_93) {
  auto state = testing::State_With_Input("only line\n");
  std::string text;
  EXPECT_TRUE(Read_Text_Line(*state, text));
  EXPECT_FALSE(Read_Text_Line(*state, text));
  EXPECT_EQ(state->files.runtime.text(),
            Joined({"**** Input Data Error No. 93 ****", "",
                    "Problem:  The input data file ended after its line 1, where a further record was expected.",
                    "Solution: Give the records that the input data file lacks."}));
  EXPECT_EQ(state->run.i_ErrorNumber, 193);
}

// A record short of a value takes it from the next line, and the error falls on a later one:
// the block says where the failing record began, that the record before it ran on, and what
// the reader was reading; a file that ends before the record says after which line it ended.
TEST(Free_Format_Record, Unreadable_Record_Names_Where_It_Began_And_What_Was_Read) {
  // Each input holds a first record of three integers that reads well and a second one that fails;
  // problem lists the lines between the heading and the solution.
  struct Case {
    const char* name;
    const char* input;
    const char* reading;  // what the reader reads at the second record
    std::vector<std::string> problem;
    std::string solution;
  };
  const std::string correct = "Solution: Correct that record of the input data file.";
  const std::string run_on = "          A free-format record short of values takes them from the lines that follow.";
  const std::vector<Case> cases = {
      // The first record (3 integers) is short of one on line 1 and takes the 4 of line 2;
      // the second begins on line 3 and meets the keyword of line 4.
      {"short record before",
       "1 2\n4 5 6\n7\nLOADING\n",
       "record 12, the load cases",
       {"Problem:  The input record at line 4 could not be read.",
        "          Value 2 of the record should be an integer, but reads \"LOADING\".",
        "          The record began on line 3.",
        "          Being read: record 12 of the untagged format, the load cases.",
        "          The record before it began on line 1 and ran on to line 2.", run_on},
       correct},
      {"file ends inside the record", "1 2 3\n7 8\n", "",
       {"Problem:  The input data file ended inside the record that began on line 2.",
        "          The input data file ended where value 3 of the record, an integer, was expected."},
       correct},
      {"file ends before the record", "1 2 3\n", "record 18, the section records",
       {"Problem:  The input data file ended after its line 1, where a further record was expected.",
        "          Expected: record 18 of the untagged format, the section records."},
       "Solution: Give the records that the input data file lacks."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = testing::State_With_Input(c.input);
    int a = 0;
    int b = 0;
    int d = 0;
    EXPECT_TRUE(Read_Record(*state, {Int_Value(a), Int_Value(b), Int_Value(d)}));
    // Set between the two records, so only the failing record's block names what was being read;
    // an empty string adds no line.
    state->files.input.set_reading(c.reading);
    EXPECT_FALSE(Read_Record(*state, {Int_Value(a), Int_Value(b), Int_Value(d)}));
    // The expected block is built line by line, each line ending in a newline, as the runtime file
    // holds it.
    std::string block = "**** Input Data Error No. 93 ****\n\n";
    for (const std::string& line : c.problem) block += line + "\n";
    block += c.solution + "\n";
    EXPECT_EQ(state->files.runtime.text(), block);
    // The report holds the same block followed by the stop lines for code INP00093.
    EXPECT_EQ(state->files.report.text(), block + testing::Stop_Lines("INP00093"));
    EXPECT_EQ(state->run.i_ErrorNumber, 193);
  }
}

}  // namespace
}  // namespace vgo
