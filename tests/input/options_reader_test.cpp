// The "OPTIONS" section: what each line stores, the exact error blocks of its checks, and
// that the run's defaults stay when the section is absent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input_test_support.h"
#include "input/keyword_reader.h"

namespace vgo {
namespace {

using testing::Joined;
using testing::Padded_To;
using testing::State_With_Input;
using testing::Stop_Lines;

// The sixteen lines of a valid section; a test replaces the line it is about (1-based).
std::vector<std::string> Option_Lines() {
  // Index k holds line k+1 of the section. Index 0 is the units line, index 7 is the loading line
  // read by columns, index 10 is the tolerance line and index 15 is the interaction line. Every
  // answer here is a NO, so the section ends after these sixteen lines.
  return {"Units USCS",         "UseLRFD NO",       "ComputeKmatrix NO",  "UseTipShear NO",
          "UseSoilMovement NO", "UsePYModifiers NO", "ComputeEIOnly NO",   "Loading STATIC",
          "Iterations 100",     "MaxDefl 10.0",     "Tolerance 1.0E-5",   "Increments 100",
          "PrintSummaryOnly NO", "PrintInc 1",      "PrintPYCurves NO",   "ComputeInteraction NO"};
}

// Each line gets its own line ending, and a trailing "NEXT" line follows. The line-number checks
// use it to show that the reader stops before it: a clean section leaves the position at 16, or at
// 17 when a design-code line follows.
std::string Text_Of(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text + "NEXT\n";
}

std::unique_ptr<Engine_State> Read_With_Line(int line, const std::string& text, int units = i_USCS) {
  auto lines = Option_Lines();
  lines[static_cast<std::size_t>(line - 1)] = text;
  if (line == 11 && units == i_SI) lines[0] = "Units SI";
  if (line == 11 && units == i_GENERAL) lines[0] = "Units GENERAL";
  auto state = State_With_Input(Text_Of(lines));
  Read_Options(*state);
  return state;
}

// The labels here differ from the default lines ("MaxIter", "Tol", "Incr", "MaxDefl,"), so only
// the answers seem to be judged on these lines. The loading line shows the column layout:
// "LoadType" fills columns 1-8, "CYCLIC" fills 9-14 and "   100" fills 15-20, which gives 100
// cycles. Because ComputeInteraction is YES, a seventeenth line naming the design code is also
// read.
TEST(Options, Every_Line_Stores_Its_Value) {
  auto state = State_With_Input(Joined({"Units SI", "UseLRFD YES", "ComputeKmatrix YES", "UseTipShear YES",
                                        "UseSoilMovement YES", "UsePYModifiers YES", "ComputeEIOnly YES",
                                        "LoadTypeCYCLIC   100", "MaxIter 1000", "MaxDefl, 2.5", "Tol 0.00254",
                                        "Incr 500 increments", "PrintSummaryOnly YES", "PrintInc 3",
                                        "PrintPYCurves YES", "ComputeInteraction YES", "Code ACI318", "NEXT"}));
  Read_Options(*state);
  // The report text is printed on failure, so a wrongly refused line shows its error block.
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  const auto& o = state->options;
  EXPECT_EQ(o.IUNITS, i_SI);
  EXPECT_TRUE(o.UseLRFD);
  EXPECT_TRUE(o.ComputeKmatrix);
  EXPECT_TRUE(o.UseSoilMovement);
  // A YES on the p-y modifiers line sets the modifier count to 1.
  EXPECT_EQ(state->py_modifiers.i_Number_of_PY_Modifiers, 1);
  // ICOM becomes 2 when ComputeEIOnly is YES; the all-NO test below expects 3.
  EXPECT_EQ(o.ICOM, 2);
  EXPECT_TRUE(o.b_Cyclic);
  EXPECT_EQ(o.rd_NumberOfCycles, 100.0);
  EXPECT_TRUE(o.PrintSummaryOnly);
  // PrintPYCurves is stored as an integer: 1 for YES and 0 for NO.
  EXPECT_EQ(o.PrintPYCurves, 1);
  EXPECT_TRUE(o.ComputeInteraction);
  const auto& s = state->solution;
  EXPECT_EQ(s.i_Max_Iterations, 1000);
  EXPECT_EQ(s.rd_Max_Deflection, 2.5);
  EXPECT_EQ(s.rd_Tolerance, 0.00254);
  EXPECT_EQ(s.i_Number_of_Increments, 500);
  EXPECT_EQ(s.i_Print_Increment, 3);
  // The design-code line was the seventeenth; the next line is still unread.
  EXPECT_EQ(state->files.input.line_number(), 17);
}

// The count of 5 set beforehand shows that a NO answer clears the p-y modifier count to 0 rather
// than leaving it. The static loading line leaves the cycle count at 0.
TEST(Options, The_No_Answers_Store_False_And_Sixteen_Lines_End_The_Section) {
  auto state = State_With_Input(Text_Of(Option_Lines()));
  state->py_modifiers.i_Number_of_PY_Modifiers = 5;
  Read_Options(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_EQ(state->options.ICOM, 3);
  EXPECT_EQ(state->options.PrintPYCurves, 0);
  EXPECT_FALSE(state->options.b_Cyclic);
  EXPECT_EQ(state->options.rd_NumberOfCycles, 0.0);
  EXPECT_EQ(state->py_modifiers.i_Number_of_PY_Modifiers, 0);
  EXPECT_EQ(state->files.input.line_number(), 16);
}

// The input has no OPTIONS section. Options and solution control are given values other than the
// defaults and copied before the read. Comparing the whole structs afterwards shows that the
// keyword reader touches none of their fields when the section is absent.
TEST(Options, Not_Given_Keep_What_The_Run_Set) {
  auto state = State_With_Input("TIP SHEAR\n0\nEND\n");
  state->options.IUNITS = i_SI;
  state->options.PrintSummaryOnly = false;
  state->options.ComputeKmatrix = true;
  state->solution.i_Max_Iterations = 77;
  const Run_Options options = state->options;
  const Solution_Control solution = state->solution;
  Read_Input_Keyword_Format(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_EQ(state->options, options);
  EXPECT_EQ(state->solution, solution);
}

// Each variant differs from an accepted phrase in one way only: a doubled blank, a lower-case
// label, a lower-case unit, a leading blank or a trailing word. So the match must be exact. The
// end code is 100 + 99 = 199.
TEST(Options, Unit_Line_Not_Recognized_Is_Error_99_With_The_Line) {
  for (const std::string line : {"Units  USCS", "units USCS", "Units uscs", " Units SI", "Units SI x"}) {
    SCOPED_TRACE(line);
    auto state = Read_With_Line(1, line);
    EXPECT_EQ(state->run.i_ErrorNumber, 199);
    // The refused line is echoed padded to 256 columns. The runtime file gets the block alone, and
    // the report gets it followed by the stop lines for INP00099.
    const std::string block = Joined({"", "", "***** INPUT ERROR *****", "",
                                      "The following line is unrecognized or is out-of-order", "",
                                      Padded_To(line, 256),
                                      "Line 1 of the input data file; accepted there: \"Units USCS\", \"Units SI\" or "
                                      "\"Units GENERAL\".",
                                      "", ""});
    EXPECT_EQ(state->files.report.text(), block + Stop_Lines("INP00099"));
    EXPECT_EQ(state->files.runtime.text(), block);
  }
}

// One refused option line per case. The text replaces the given 1-based line of the valid section,
// and the expected files are built from the written lines, the shown line and the location line.
struct Phrase_Error {
  int line;
  std::string text;
  std::string written;   // the report lines of error 95, before the line that locates it
  std::string accepted;  // what that line names as accepted there
  // The refused line as both files show it, without its trailing blanks; by default the text.
  std::string shown = {};
};

// The line after an option line's error: where it stands and what it may hold.
std::string Located(int line, std::string_view accepted) {
  // Builds the single location line that follows every option-line error in both files.
  return Joined({"Line " + std::to_string(line) + " of the input data file; accepted there: " + std::string(accepted) +
                 "."});
}

// Each case's written lines mirror the layout of that check's own message. Some begin with a blank
// line and some do not, and the soil-movement message ends with one.
TEST(Options, Unrecognized_Phrase_Is_Error_95_Located_In_Both_Files) {
  // The loading type is matched only in columns 9-14, so the accepted text names those columns
  // instead of a whole phrase.
  const std::string loading = "\"CYCLIC\" or \"STATIC\" in columns 9-14";
  const std::vector<Phrase_Error> cases = {
      {2, "UseLRFD yes", Joined({"", "INPUT ERROR - Unrecognized command for LRFD analysis option"}),
       "\"UseLRFD YES\" or \"UseLRFD NO\""},
      {3, "ComputeKmatrix  YES",
       Joined({"", "INPUT ERROR - Unrecognized command for compute pile-head stiffness matrix option"}),
       "\"ComputeKmatrix YES\" or \"ComputeKmatrix NO\""},
      {4, "UseTipShear", Joined({"", "INPUT ERROR - Unrecognized command for tip shear option"}),
       "\"UseTipShear YES\" or \"UseTipShear NO\""},
      {5, "UseSoilMovement NO x", Joined({"", "INPUT ERROR - Unrecognized command for soil movement option", ""}),
       "\"UseSoilMovement YES\" or \"UseSoilMovement NO\""},
      {6, "usePYModifiers NO", Joined({"", "INPUT ERROR - Unrecognized command for use of p-y modifiers option"}),
       "\"UsePYModifiers YES\" or \"UsePYModifiers NO\""},
      {7, "ComputeEIOnly TRUE", Joined({"", "INPUT ERROR - Unrecognized command for compute nonlinear EI only option"}),
       "\"ComputeEIOnly YES\" or \"ComputeEIOnly NO\""},
      {8, "Loading Cyclic   100", Joined({"INPUT ERROR - Unrecognized command for loading type option"}), loading},
      // Shifted one column to the right: the loading type is judged before the cycles field.
      {8, "Loading  CYCLIC   100", Joined({"INPUT ERROR - Unrecognized command for loading type option"}), loading},
      {8, "Loading CYCLI    abc", Joined({"INPUT ERROR - Unrecognized command for loading type option"}), loading},
      {13, "PrintSummaryOnly", Joined({"", "INPUT ERROR - Unrecognized command for print summary only option"}),
       "\"PrintSummaryOnly YES\" or \"PrintSummaryOnly NO\""},
      {15, "PrintPYCurves No", Joined({"", "INPUT ERROR - Unrecognized command for p-y curve output depths option"}),
       "\"PrintPYCurves YES\" or \"PrintPYCurves NO\""},
      {16, " ComputeInteraction NO", Joined({"INPUT ERROR - Unrecognized command for compute interaction option"}),
       "\"ComputeInteraction YES\" or \"ComputeInteraction NO\""},
      // A tab looks like blanks on a screen: the line shows it, so that it does not read as
      // the phrase it is refused as.
      {2, "UseLRFD NO\t", Joined({"", "INPUT ERROR - Unrecognized command for LRFD analysis option"}),
       "\"UseLRFD YES\" or \"UseLRFD NO\"", "UseLRFD NO<TAB>"},
      {13, "PrintSummaryOnly\tNO  ", Joined({"", "INPUT ERROR - Unrecognized command for print summary only option"}),
       "\"PrintSummaryOnly YES\" or \"PrintSummaryOnly NO\"", "PrintSummaryOnly<TAB>NO"},
      {8, "Loading \tCYCLIC  100", Joined({"INPUT ERROR - Unrecognized command for loading type option"}), loading,
       "Loading <TAB>CYCLIC  100"},
      {3, "", Joined({"", "INPUT ERROR - Unrecognized command for compute pile-head stiffness matrix option"}),
       "\"ComputeKmatrix YES\" or \"ComputeKmatrix NO\"", "(The line is blank.)"},
  };
  // Each case reads a fresh state, so one case's error cannot leak into the next.
  for (const Phrase_Error& c : cases) {
    SCOPED_TRACE(c.text);
    auto state = Read_With_Line(c.line, c.text);
    // When no shown form is given, the refused text itself is echoed as one line.
    const std::string shown = Joined({c.shown.empty() ? c.text : c.shown});
    EXPECT_EQ(state->run.i_ErrorNumber, 195);
    EXPECT_EQ(state->files.report.text(), c.written + shown + Located(c.line, c.accepted) + Stop_Lines("INP00095"));
    // The runtime file names the error by its head line above the line and where it stands.
    EXPECT_EQ(state->files.runtime.text(), "\n\n**** Input Data Error No. 95 ****\n\n" + shown + Located(c.line, c.accepted));
    // Nothing after the bad line is read.
    EXPECT_EQ(state->files.input.line_number(), c.line);
  }
}

TEST(Options, Design_Code_Must_Be_One_Of_Three) {
  for (const std::string code : {"AASHTO", "ACI318", "'Eurocode2'"}) {
    auto lines = Option_Lines();
    lines[15] = "ComputeInteraction YES";
    lines.push_back("DesignCode " + code);
    auto state = State_With_Input(Text_Of(lines));
    Read_Options(*state);
    EXPECT_EQ(state->run.i_ErrorNumber, 0) << code;
  }
  auto lines = Option_Lines();
  lines[15] = "ComputeInteraction YES";
  lines.push_back("DesignCode ACI-318");
  auto state = State_With_Input(Text_Of(lines));
  Read_Options(*state);
  EXPECT_EQ(state->run.i_ErrorNumber, 195);
  EXPECT_EQ(state->files.report.text(),
            Joined({"INPUT ERROR - Unrecognized command for interaction code option"}) +
                Located(17, "a label, then \"AASHTO\", \"ACI318\" or \"Eurocode2\"") + Stop_Lines("INP00095"));
}

// Columns 1-8 are a label that is never checked, even "12345678". Columns 9-14 hold the type and
// columns 15-20 hold the cycles. In "        CYCLIC 1 0 0 ignored", columns 15-20 read " 1 0 0",
// which gives 100, so blanks inside the field are skipped. The word after the blank in column 21
// is a remark. A static line still stores a number found in the cycles field, as the 2.5 case
// shows.
TEST(Options, Loading_Type_Line_Is_Read_By_Column) {
  struct Case {
    std::string line;
    bool cyclic;
    double cycles;
  };
  for (const Case& c : std::vector<Case>{{"12345678CYCLIC   100", true, 100.0},
                                         {"Loading STATIC", false, 0.0},
                                         {"Loading STATIC      ", false, 0.0},
                                         {"        CYCLIC 1 0 0 ignored", true, 100.0},
                                         {"Loading STATIC  2.5", false, 2.5}}) {
    SCOPED_TRACE(c.line);
    auto state = Read_With_Line(8, c.line);
    ASSERT_EQ(state->run.i_ErrorNumber, 0);
    EXPECT_EQ(state->options.b_Cyclic, c.cyclic);
    EXPECT_EQ(state->options.rd_NumberOfCycles, c.cycles);
  }
  // The type passes here, so the bad field reaches the cycles read and gives error 93, not 95. The
  // message quotes columns 15-20 exactly as "   abc".
  auto state = Read_With_Line(8, "Loading CYCLIC   abc");
  EXPECT_EQ(state->run.i_ErrorNumber, 193);
  EXPECT_EQ(state->files.runtime.text(),
            Joined({"**** Input Data Error No. 93 ****", "", "Problem:  The input record at line 8 could not be read.",
                    "          Columns 15-20 should hold the number of cycles, but read \"   abc\".",
                    "Solution: Correct that record of the input data file."}));
}

// The cycles field is columns 15-20: a number that fills it to column 20 is read whole, one
// that runs on past it or stands beyond a blank field is refused, never read cut (the layout
// "Loading CYCLIC   1000" puts its last digit in column 21 and would read 100). A remark
// after a blank that follows the field stays a remark.
TEST(Options, A_Number_Of_Cycles_Past_Column_20_Is_Refused) {
  // Each accepted line keeps its number inside columns 15-20. For example, "Loading CYCLIC100000"
  // fills all six columns, and " 1.5E3" reads as 1500 with only blanks after it.
  struct Accepted {
    std::string line;
    double cycles;
  };
  for (const Accepted& c : std::vector<Accepted>{{"Loading CYCLIC  1000", 1000.0},
                                                 {"Loading CYCLIC100000", 100000.0},
                                                 {"Loading CYCLIC   100 cycles", 100.0},
                                                 {"Loading CYCLIC 1.5E3   ", 1500.0}}) {
    SCOPED_TRACE(c.line);
    auto state = Read_With_Line(8, c.line);
    ASSERT_EQ(state->run.i_ErrorNumber, 0);
    EXPECT_EQ(state->options.rd_NumberOfCycles, c.cycles);
  }
  struct Refused {
    std::string line;
    std::string from_column_15;
  };
  // The second field is the line from column 15 to its end, quoted in the message. In "Loading
  // CYCLIC   1000", columns 15-20 read "   100" and the final 0 falls in column 21. In the STATIC
  // case, columns 15-20 are blank and "100" starts at column 21. A tab in column 21 counts as
  // running on and is shown as <TAB>.
  for (const Refused& c : std::vector<Refused>{{"Loading CYCLIC   1000", "   1000"},
                                               {"Loading CYCLIC 1000000", " 1000000"},
                                               {"Loading STATIC      100", "      100"},
                                               {"Loading CYCLIC   100.5", "   100.5"},
                                               {"Loading CYCLIC   100\t", "   100<TAB>"}}) {
    SCOPED_TRACE(c.line);
    auto state = Read_With_Line(8, c.line);
    EXPECT_EQ(state->run.i_ErrorNumber, 193);
    const std::string block = Joined(
        {"**** Input Data Error No. 93 ****", "", "Problem:  The input record at line 8 could not be read.",
         "          Columns 15-20 should hold the number of cycles, but the line from column 15 reads \"" +
             c.from_column_15 + "\", which goes on past column 20.",
         "Solution: Correct that record of the input data file."});
    EXPECT_EQ(state->files.runtime.text(), block);
    // Only the presence of the block in the report is checked, not the report's whole text.
    EXPECT_NE(state->files.report.text().find(block), std::string::npos);
  }
}

// Both ends are inclusive: 30 and 1000 are accepted. 29 and 1001 both give error 95, and only the
// problem line differs between them.
TEST(Options, Iteration_Limit_Is_30_To_1000) {
  const std::string kIterations = "a label, then an iteration limit of 30 to 1000";
  for (int limit : {30, 1000}) EXPECT_EQ(Read_With_Line(9, "It " + std::to_string(limit))->run.i_ErrorNumber, 0);
  auto low = Read_With_Line(9, "It 29");
  EXPECT_EQ(low->run.i_ErrorNumber, 195);
  EXPECT_EQ(low->files.report.text(),
            Joined({"***** Input Data Error No. 95 *****", "",
                    "Problem: Input value for iterations limit = 29 and is less than 30 iteractions",
                    "Solution:  Correct input value to be between 30 and 1000 iterations.", "", ""}) +
                Located(9, kIterations) + Stop_Lines("INP00095"));
  // This block has a head of its own, which the runtime file gets above the location.
  EXPECT_EQ(low->files.runtime.text(), "\n\n***** Input Data Error No. 95 *****\n\n" + Located(9, kIterations));
  // For the high value only the report text is compared; its problem line gives the upper limit as
  // 1,000.
  auto high = Read_With_Line(9, "It 1001");
  EXPECT_EQ(high->files.report.text(),
            Joined({"***** Input Data Error No. 95 *****", "",
                    "Problem: Input value for iterations limit = 1001 and is more than 1,000 iteractions",
                    "Solution:  Correct input value to be between 30 and 1000 iterations.", "", ""}) +
                Located(9, kIterations) + Stop_Lines("INP00095"));
}

// One tolerance line tried under one units setting.
struct Tolerance_Case {
  int units;
  std::string value;
  int error;  // 0 accepted, else the input error number
};

// Under USCS, 1E-20 to 0.1 is accepted; 9E-21, zero and negatives give 65, and 0.2 gives 66. Under
// SI, 2.54E-22 and 0.00254 are accepted; 2.5E-22 and zero give 67, and 0.003 gives 68. Under
// GENERAL, zero, a negative and 1000 are all accepted, so no tolerance limit applies there.
TEST(Options, Tolerance_Limits_Depend_On_The_Units) {
  const std::vector<Tolerance_Case> cases = {
      {i_USCS, "1E-15", 0},       {i_USCS, "1E-20", 0},     {i_USCS, "0.1", 0},       {i_USCS, "0.2", 66},
      {i_USCS, "0", 65},          {i_USCS, "-1E-5", 65},    {i_USCS, "9E-21", 65},    {i_SI, "0.00254", 0},
      {i_SI, "2.54E-22", 0},      {i_SI, "0.003", 68},      {i_SI, "2.5E-22", 67},    {i_SI, "0", 67},
      {i_GENERAL, "0", 0},        {i_GENERAL, "-5", 0},     {i_GENERAL, "1000", 0},
  };
  for (const Tolerance_Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto state = Read_With_Line(11, "Tol " + c.value, c.units);
    // The table holds the bare error number; the end code adds 100.
    EXPECT_EQ(state->run.i_ErrorNumber, c.error == 0 ? 0 : 100 + c.error);
  }
}

// The value is echoed in E format with four decimals: "0.5" appears as 5.0000E-01 and "-1" as
// -1.0000E+00. Only the too-small blocks add a line with the smallest accepted tolerance.
TEST(Options, Tolerance_Errors_Write_Their_Blocks) {
  struct Case {
    int units;
    std::string value;
    std::vector<std::string_view> block;
    std::string stop;
  };
  const std::vector<Case> cases = {
      {i_USCS, "0",
       {"", "**** Input Data Error No. 65 ****", "",
        "Input value for convergence tolerance is too small (less than 1E-10 inches).",
        "The recommended value for convergence tolerance is 0.00001 inches.",
        "The input value is 0.0000E+00, on line 11 of the input data file.",
        "The smallest tolerance accepted is 1E-20 inches.", ""},
       "INP00065"},
      {i_USCS, "0.5",
       {"", "**** Input Data Error No. 66 ****", "",
        "Input value for convergence tolerance is too large (more than 0.1 inches). ",
        "The recommended value for convergence tolerance is 0.00001 inches.",
        "The input value is 5.0000E-01, on line 11 of the input data file.", ""},
       "INP00066"},
      {i_SI, "-1",
       {"", "**** Input Data Error No. 67 ****", "",
        "Input value for convergence tolerance is too small (less than 2.5E-12 meters). ",
        "The recommended value for convergence tolerance is 2.54E-7 meters.",
        "The input value is -1.0000E+00, on line 11 of the input data file.",
        "The smallest tolerance accepted is 2.54E-22 meters.", ""},
       "INP00067"},
      {i_SI, "1",
       {"", "**** Input Data Error No. 68 ****", "",
        "Input value of convergence tolerance too large (more than 2.54E-3 meters). ",
        "The recommended value for convergence tolerance is 2.54E-7 meters.",
        "The input value is 1.0000E+00, on line 11 of the input data file.", ""},
       "INP00068"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    auto state = Read_With_Line(11, "Tol " + c.value, c.units);
    std::string block;
    // Each entry becomes one line, including the leading and trailing blank entries.
    for (std::string_view line : c.block) block += std::string(line) + "\n";
    EXPECT_EQ(state->files.runtime.text(), block);
    EXPECT_EQ(state->files.report.text(), block + Stop_Lines(c.stop));
    // Position 11 shows that the read stops at the tolerance line.
    EXPECT_EQ(state->files.input.line_number(), 11);
  }
}

// Both ends are inclusive: 40 and 500 are accepted. 39 gives error 55 (code 155) and 501 gives
// error 56 (code 156). Each block goes to the runtime file alone and to the report with its stop
// lines.
TEST(Options, Increments_Are_40_To_500) {
  for (int n : {40, 500}) EXPECT_EQ(Read_With_Line(12, "Incr " + std::to_string(n))->run.i_ErrorNumber, 0);
  auto few = Read_With_Line(12, "Incr 39");
  EXPECT_EQ(few->run.i_ErrorNumber, 155);
  const std::string few_block =
      Joined({"**** Input Data Error No. 55 ****", "", "Problem:  The number of pile increments is less than 40.",
              "The input value is 39, on line 12 of the input data file.", "",
              "Solution: Increase the number of pile increments to more than 40, preferably more than 100 increments."});
  EXPECT_EQ(few->files.runtime.text(), few_block);
  EXPECT_EQ(few->files.report.text(), few_block + Stop_Lines("INP00055"));
  auto many = Read_With_Line(12, "Incr 501");
  EXPECT_EQ(many->run.i_ErrorNumber, 156);
  const std::string many_block =
      Joined({"**** Input Data Error No. 56 ****", "", "Problem:  The number of pile increments is more than 500.",
              "The input value is 501, on line 12 of the input data file.", "",
              "Solution: Limit the number of pile increments to 500 or less."});
  EXPECT_EQ(many->files.runtime.text(), many_block);
  EXPECT_EQ(many->files.report.text(), many_block + Stop_Lines("INP00056"));
}

TEST(Options, PY_Modifiers_Preset_Stays_Without_A_Group_Effect_Section) {
  auto lines = Option_Lines();
  lines[5] = "UsePYModifiers YES";
  auto state = State_With_Input("OPTIONS\n" + Text_Of(lines).substr(0, Text_Of(lines).size() - 5) + "END\n");
  Read_Input_Keyword_Format(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  EXPECT_EQ(state->py_modifiers.i_Number_of_PY_Modifiers, 1);
  // Index 1 is the first entry of the modifier table. The count of one stays without a
  // group-effect section, while its multiplier remains 0.0.
  EXPECT_EQ(state->py_modifiers.rd_PMultiplier[1], 0.0);
}

}  // namespace
}  // namespace vgo
