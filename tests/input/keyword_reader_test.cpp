// The keyword frame: keyword matching, order and repetition of sections, the small sections it
// reads itself, the axial thrust list after "END", and the count and code limits of every
// section of the format.
#include "input/keyword_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input_test_support.h"

namespace vgo {
namespace {

using testing::Joined;
using testing::kOptionsSectionLines;
using testing::Options_Section;
using testing::Padded_To;
using testing::Read_Keyword;
using testing::State_With_Input;
using testing::Stop_Lines;

// The block of error 99 for `line`, the line_number-th of the input, where a keyword belongs.
// The line is shown as read, 256 columns, its control characters by name.
std::string Unrecognized_Block(std::string_view line, int line_number) {
  std::string shown;
  // Padding first makes a short line such as "ENDX" compare as "ENDX" followed by 252 blanks,
  // which is the width the reader echoes.
  for (const char c : Padded_To(line, 256)) {
    // Each tab and escape character is replaced by its name, so "TI\x1bTLE" shows as "TI<code
    // 27>TLE" plus blanks. Every other character is copied unchanged.
    shown += c == '\t' ? std::string("<TAB>") : c == '\x1b' ? std::string("<code 27>") : std::string(1, c);
  }
  // A blank line is said to be blank: 256 blanks would show nothing.
  if (line.find_first_not_of(' ') == std::string_view::npos) shown = "(The line is blank.)";
  // The empty entries on both ends match the blank lines around the block. The runtime file gets
  // this block alone, and the report gets it followed by the stop lines.
  return Joined({"", "", "***** INPUT ERROR *****", "", "The following line is unrecognized or is out-of-order", "",
                 shown,
                 "Line " + std::to_string(line_number) +
                     " of the input data file; accepted there: a section keyword in capitals from column 1, or \"END\".",
                 "", ""});
}

// Reads a whole fixture and checks one value from each section. A section reader that shifts a
// field or changes a unit shows up here even when its own tests are narrower.
TEST(Keyword_Frame, Reads_The_Small_Pile_File) {
  auto state = testing::State_With_Fixture("small_pile.vgo");
  Read_Input_Keyword_Format(*state);
  // ASSERT ends the test on any error, and the report is streamed so that the failing block is
  // printed with the failure.
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  const auto& s = *state;
  // Title lines are indexed from 1 and stored padded to 256 columns. The third line is expected to
  // be all blanks.
  EXPECT_EQ(s.title[1], Padded_To("Small hand-written pile", 256));
  EXPECT_EQ(s.title[3], std::string(256, ' '));
  EXPECT_EQ(s.title[5], Padded_To("fifth title line", 256));
  EXPECT_EQ(s.options.IUNITS, i_USCS);
  EXPECT_TRUE(s.options.ComputeKmatrix);
  EXPECT_TRUE(s.options.b_Cyclic);
  EXPECT_EQ(s.options.rd_NumberOfCycles, 100.0);
  EXPECT_EQ(s.options.ICOM, 3);
  EXPECT_EQ(s.options.PrintPYCurves, 1);
  EXPECT_EQ(s.solution.i_Number_of_Increments, 100);
  EXPECT_EQ(s.solution.rd_Tolerance, 1.0e-5);
  EXPECT_EQ(s.load_cases.i_Number_of_Load_Cases, 3);
  EXPECT_EQ(s.load_cases.rd_AxialLoad[1], 100000.0);
  EXPECT_EQ(s.load_cases.rd_AxialLoad[2], 200000.0);
  EXPECT_EQ(s.load_cases.rd_AxialLoad[3], 300000.0);
  EXPECT_EQ(s.tip_shear.i_Number_of_Tip_Shear_Points, 2);
  EXPECT_EQ(s.tip_shear.rd_TipDisplacement[2], 1.0);
  EXPECT_EQ(s.tip_shear.rd_TipShearForce[2], 5000.0);
  // The expected effective slope is the ground slope minus the batter angle: 0.17453292519943295 −
  // 0.06981317007977318 = 0.10471975511965977.
  EXPECT_EQ(s.geometry.rd_GroundSlope, 0.17453292519943295);
  EXPECT_EQ(s.geometry.rd_BatterAngle, 0.06981317007977318);
  EXPECT_EQ(s.geometry.rd_EffectiveSlope, 0.10471975511965977);
  EXPECT_EQ(s.py_modifiers.i_Number_of_PY_Modifiers, 2);
  EXPECT_EQ(s.py_modifiers.rd_ModifierDepth[2], 20.0);
  EXPECT_EQ(s.py_modifiers.rd_PMultiplier[1], 0.8);
  EXPECT_EQ(s.soil_movement.i_Number_of_Soil_Movement_Points, 2);
  EXPECT_EQ(s.soil_movement.rd_SoilMovement[1], 1.5);  // inches in USCS, not scaled
  EXPECT_EQ(s.py_depths.i_Number_of_PY_Depths, 2);
  EXPECT_EQ(s.py_depths.rd_PYDepth[2], 10.0);
  EXPECT_EQ(s.soil_layers.i_Number_of_Layers, 2);
  EXPECT_EQ(s.soil_profile.rd_Cohesion[2], 800.0);
  EXPECT_EQ(s.soil_profile.rd_FrictionAngle[4], 34.0);
  // Nothing after "END" is read.
  EXPECT_EQ(state->files.input.line_number(), 57);
  // A clean read writes nothing to the report.
  EXPECT_EQ(state->files.report.text(), "");
}

// A keyword is accepted only as exact capitals from column 1, followed by nothing but blanks. The
// trailing blanks in "TITLE     " and "END   " are allowed.
TEST(Keyword_Frame, Matches_Keywords_Only_Exactly) {
  const std::string five_titles = "a\nb\nc\nd\ne\n";
  auto accepted = Read_Keyword("TITLE     \n" + five_titles + "END   \n");
  EXPECT_EQ(accepted->run.i_ErrorNumber, 0);
  EXPECT_EQ(accepted->title[5], Padded_To("e", 256));

  // A control character is shown by name: a tab would look like the blank the keyword allows.
  for (const std::string line : {" TITLE", "Title", "", "TITLE x", "TITLE\t", "TI\x1bTLE", "ENDX", "END.", "end"}) {
    // SCOPED_TRACE labels each failure with the refused line.
    SCOPED_TRACE(line);
    // The five title lines follow the keyword so that a correct keyword would consume them. Here
    // the read stops at the first line instead.
    auto state = Read_Keyword(line + "\n" + five_titles + "END\n");
    EXPECT_EQ(state->run.i_ErrorNumber, 199);
    // Error 99 leaves 199 as the run's error number, which is the same offset of 100 that every
    // error block in these tests shows. The report adds the stop lines coded "INP00099".
    EXPECT_EQ(state->files.report.text(), Unrecognized_Block(line, 1) + Stop_Lines("INP00099"));
    EXPECT_EQ(state->files.runtime.text(), Unrecognized_Block(line, 1));
    EXPECT_EQ(state->files.input.line_number(), 1);
  }
}

// Blank lines are not skipped between sections. After "TIP SHEAR" with a count of 0, the empty
// third line is taken as a keyword and refused with the blank-line wording.
TEST(Keyword_Frame, A_Blank_Line_Between_Sections_Is_Unrecognized) {
  auto state = Read_Keyword("TIP SHEAR\n0\n\nEND\n");
  EXPECT_EQ(state->run.i_ErrorNumber, 199);
  EXPECT_EQ(state->files.runtime.text(), Unrecognized_Block("", 3));
}

TEST(Keyword_Frame, End_Of_File_Before_End_Is_Error_93) {
  auto state = Read_Keyword("TIP SHEAR\n0\n");
  EXPECT_EQ(state->run.i_ErrorNumber, 193);
  const std::string block = Joined({"**** Input Data Error No. 93 ****", "",
                                    "Problem:  The input record at line 3 could not be read.",
                                    "          The input data file ended before its line \"END\".",
                                    "Solution: Correct that record of the input data file."});
  EXPECT_EQ(state->files.runtime.text(), block);
  EXPECT_EQ(state->files.report.text(), block + Stop_Lines("INP00093"));
}

// "GROUPEFF" and "GROUP EFFECT FACTORS" fill the same p-y modifier table. The second section sets
// the count to 1 and rewrites row 1 only.
TEST(Keyword_Frame, A_Section_Read_Again_Overwrites_Its_Rows) {
  // Options_Section comes first because the modifier sections are refused before "OPTIONS".
  auto state = Read_Keyword(Options_Section() +
                            "GROUPEFF\n2\n1 0 0.5 0.6\n2 10 0.7 0.8\n"
                            "GROUP EFFECT FACTORS\n1\n1 3 0.9 1.0\nEND\n");
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  const auto& modifiers = state->py_modifiers;
  EXPECT_EQ(modifiers.i_Number_of_PY_Modifiers, 1);
  // Row 1 now holds the second section's values: depth 3, p-multiplier 0.9 and y-multiplier 1.0.
  EXPECT_EQ(modifiers.rd_ModifierDepth[1], 3.0);
  EXPECT_EQ(modifiers.rd_PMultiplier[1], 0.9);
  EXPECT_EQ(modifiers.rd_YMultiplier[1], 1.0);
  // The row beyond the new count keeps what the first section wrote.
  EXPECT_EQ(modifiers.rd_ModifierDepth[2], 10.0);
}

// With Options_Section's defaults, "SOIL MOVEMENTS" is taken as a keyword but reads no records.
// Its count line "2" is then offered to the frame as a keyword and refused at line
// kOptionsSectionLines + 2.
TEST(Keyword_Frame, Sections_Switched_Off_Leave_Their_Lines_To_The_Frame) {
  auto movements = Read_Keyword(Options_Section() + "SOIL MOVEMENTS\n2\n1 0 1\n2 10 0\nEND\n");
  EXPECT_EQ(movements->run.i_ErrorNumber, 199);
  EXPECT_EQ(movements->files.runtime.text(), Unrecognized_Block("2", kOptionsSectionLines + 2));
  // With printed curves off, the depths section reads nothing, and "END" follows directly without
  // error.
  auto depths = Read_Keyword(Options_Section() + "DEPTHS OF PRINTED P-Y CURVES\nEND\n");
  EXPECT_EQ(depths->run.i_ErrorNumber, 0);
}

// A section read with what "OPTIONS" gives (its unit system, its soil-movement, printed-curve
// and p-y modifier lines) is refused as out of order before "OPTIONS", and so is an "OPTIONS"
// after such a section; the block names the line and the order it must keep.
TEST(Keyword_Frame, Sections_Read_With_The_Options_Come_After_Them) {
  // Both switches that make the dependent sections read their records are on, so every refusal
  // below comes from order alone.
  const std::string options = Options_Section({.soil_movement = true, .printed_curves = true});
  // A one-section "SECTIONS" block. It is used once misplaced and later twice in an accepted
  // order.
  const std::string sections = "SECTIONS\n1\n1\n11\n50\n1\n3000000\n18\n18\n18\n18\n180\n180\n5000\n5000\n";
  struct Case {
    const char* name;
    std::string input;
    int line;
    std::string shown;
    std::string accepted;
  };
  // Spliced between a section name and its reason, so that each accepted text reads "\"X\" after
  // \"OPTIONS\", ...".
  const std::string after = "\" after \"OPTIONS\", ";
  // The second "OPTIONS" follows the first options block, then "GROUPEFF", its count and its one
  // row, which gives the offset of 4.
  const int second_options = kOptionsSectionLines + 4;
  // Each case names the line refused and the keyword echoed there. In every case the refused line
  // is a keyword, so order is checked before the section's records are read.
  const std::vector<Case> cases = {
      {"sections", sections + options, 1, "SECTIONS",
       "\"SECTIONS" + after + "which gives the unit system its values are read in"},
      {"movements", "TIP SHEAR\n0\nSOIL MOVEMENTS\n2\n1 0 1\n2 10 0\n" + options, 3, "SOIL MOVEMENTS",
       "\"SOIL MOVEMENTS" + after +
           "whose \"UseSoilMovement\" line says whether its records follow and whose unit system they are read in"},
      {"depths", "DEPTHS OF PRINTED P-Y CURVES\n1\n1 10\n" + options, 1, "DEPTHS OF PRINTED P-Y CURVES",
       "\"DEPTHS OF PRINTED P-Y CURVES" + after + "whose \"PrintPYCurves\" line says whether its records follow"},
      {"groupeff", "GROUPEFF\n1\n1 0 0.5 1\n" + options, 1, "GROUPEFF",
       "\"GROUPEFF" + after + "whose \"UsePYModifiers\" line sets the number of its rows"},
      {"group_effect_factors", "GROUP EFFECT FACTORS\n1\n1 0 0.5 1\n" + options, 1, "GROUP EFFECT FACTORS",
       "\"GROUP EFFECT FACTORS" + after + "whose \"UsePYModifiers\" line sets the number of its rows"},
      {"options_again", options + "GROUPEFF\n1\n1 0 0.5 1\n" + options, second_options, "OPTIONS",
       "\"OPTIONS\" before \"GROUPEFF\" (line " + std::to_string(kOptionsSectionLines + 1) +
           "), which is read with what \"OPTIONS\" gives"},
  };
  // Each case must stop at its refused keyword, as the input position confirms below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // "END" is appended so the file never ends early, which keeps error 93 out of these cases.
    auto state = Read_Keyword(c.input + "END\n");
    EXPECT_EQ(state->run.i_ErrorNumber, 199);
    const std::string block =
        Joined({"", "", "***** INPUT ERROR *****", "", "The following line is unrecognized or is out-of-order", "",
                Padded_To(c.shown, 256),
                "Line " + std::to_string(c.line) + " of the input data file; accepted there: " + c.accepted + ".", "",
                ""});
    EXPECT_EQ(state->files.report.text(), block + Stop_Lines("INP00099"));
    EXPECT_EQ(state->files.runtime.text(), block);
    // The read stops at the refused line and goes no further.
    EXPECT_EQ(state->files.input.line_number(), c.line);
  }
  // The sections that take nothing from "OPTIONS" may stand before it, and the dependent ones
  // after it, each as often as the file likes.
  auto state = Read_Keyword("TIP SHEAR\n0\nAXIAL THRUST LOADS\n1\n1 5\nPILE BATTER AND SLOPE\n0\n0\n" + options +
                            sections + "GROUPEFF\n1\n1 0 0.5 1\nDEPTHS OF PRINTED P-Y CURVES\n1\n1 10\n" + sections +
                            "END\n");
  EXPECT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  // One modifier row and one section remain, each from its last read.
  EXPECT_EQ(state->py_modifiers.i_Number_of_PY_Modifiers, 1);
  EXPECT_EQ(state->sections.i_Number_of_Sections, 1);
}

// Counts of 1, 101, 0 and -3 are all refused with error 53, and the count is echoed as given.
TEST(Soil_Movements, Count_Outside_2_To_100_Is_Error_53) {
  for (int n : {1, 101, 0, -3}) {
    SCOPED_TRACE(n);
    auto state = Read_Keyword(Options_Section({.soil_movement = true}) + "SOIL MOVEMENTS\n" + std::to_string(n) +
                              "\nEND\n");
    EXPECT_EQ(state->run.i_ErrorNumber, 153);
    const std::string block =
        Joined({"**** Input Data Error No. 53 ****", "", "Number of lines specified for soil movement data = " + std::to_string(n),
                "The number of lines of soil movement data cannot be less than 2 or exceed 100.", ""});
    EXPECT_EQ(state->files.runtime.text(), block);
    EXPECT_EQ(state->files.report.text(), block + Stop_Lines("INP00053"));
    // Only an upper bound is checked: whatever is kept after a refused count never exceeds the
    // table size of 100.
    EXPECT_LE(state->soil_movement.i_Number_of_Soil_Movement_Points, 100);
  }
}

// Both ends of the accepted range are read in each unit system.
TEST(Soil_Movements, Accepts_2_And_100_Points_And_Scales_SI_Millimetres) {
  for (int n : {2, 100}) {
    std::string text = "SOIL MOVEMENTS\n" + std::to_string(n) + "\n";
    // Row k is "k k 25", so the last row's depth equals n and its movement is 25.
    for (int k = 1; k <= n; ++k) text += std::to_string(k) + " " + std::to_string(k) + " 25\n";
    for (int units : {i_USCS, i_SI}) {
      auto state =
          Read_Keyword(Options_Section({.units = units == i_SI ? "SI" : "USCS", .soil_movement = true}) + text + "END\n");
      ASSERT_EQ(state->run.i_ErrorNumber, 0);
      EXPECT_EQ(state->soil_movement.i_Number_of_Soil_Movement_Points, n);
      EXPECT_EQ(state->soil_movement.rd_SoilMovementDepth[static_cast<std::size_t>(n)], n);
      // In SI the movement is scaled from 25 to 0.025, so millimetres become metres. In USCS it is
      // kept as given.
      EXPECT_EQ(state->soil_movement.rd_SoilMovement[static_cast<std::size_t>(n)], units == i_SI ? 0.025 : 25.0);
    }
  }
}

// A zero count still leaves one load case. The value 9.0 planted at row 3 of the thrust list is
// zero after the read.
TEST(Axial_Thrust_Loads, Count_Of_Zero_Gives_One_Case_And_Reads_Nothing) {
  auto state = State_With_Input("AXIAL THRUST LOADS\n0\nEND\n");
  state->axial_thrusts.Axial_Thrust[3] = 9.0;
  Read_Input_Keyword_Format(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_EQ(state->load_cases.i_Number_of_Load_Cases, 1);
  EXPECT_EQ(state->axial_thrusts.Axial_Thrust[3], 0.0);
}

// "LOADING" gives one case and "AXIAL THRUST LOADS" raises the count to 2. Case 1 still holds the
// load type 2 and first load 100 that "LOADING" gave.
TEST(Axial_Thrust_Loads, Leave_The_Other_Load_Case_Values_Alone) {
  auto state = Read_Keyword("LOADING\n1\n1 2 100 0.01 5 1\n0\nAXIAL THRUST LOADS\n2\n1 300\n2 100\nEND\n");
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  const auto& cases = state->load_cases;
  EXPECT_EQ(cases.i_Number_of_Load_Cases, 2);
  EXPECT_EQ(cases.rd_AxialLoad[1], 100.0);
  EXPECT_EQ(cases.rd_AxialLoad[2], 300.0);
  EXPECT_EQ(cases.i_LoadType[1], 2);
  EXPECT_EQ(cases.rd_Load1[1], 100.0);
}

// Describes one thrust-list case: the unit system, whether the values come from the LRFD loads or
// the load cases, the values placed there, and the list expected after "END".
struct Thrust_Case {
  const char* name;
  int units;
  bool lrfd;
  std::vector<double> source;
  std::vector<double> expected;
};

// After "END" the reader builds the axial thrust list from the load cases or LRFD loads. The list
// is sorted ascending, repeats are dropped, and every unused entry up to 100 is zeroed.
TEST(Axial_Thrust_List, Is_Built_Sorted_And_Without_Repeats_After_End) {
  // In USCS, 5000, 0, 5000 and 12000 become 5, 0, 5 and 12, which merge to 0, 5, 12. With units
  // value 3 nothing is scaled, and 2.0000001 stays apart from 2.0, so only exactly equal values
  // merge.
  const std::vector<Thrust_Case> cases = {
      {"uscs_load_cases_in_kips", i_USCS, false, {5000, 0, 5000, 12000}, {0, 5, 12}},
      {"si_lrfd_loads", i_SI, true, {1, 1, 2, 3}, {1, 2, 3}},
      {"exact_equality", 3, false, {2.0000001, 2.0}, {2.0, 2.0000001}},
      {"one_value", i_SI, false, {7}, {7}},
      {"no_value", i_SI, false, {}, {}},
  };
  for (const Thrust_Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An LRFD run reads its thrusts from "LRFD LOADS" and needs its combinations too.
    auto state = State_With_Input(c.lrfd ? "LRFD LOADS\n4\n1 1 0 0 1 0\n2 1 0 0 1 0\n3 1 0 0 2 0\n4 1 0 0 3 0\n"
                                           "LRFD FACTORS AND CASES\n1\n1 1 0 0 0 0 0 0 0 0 0 0 0 0 0.9 0.75\nI\nEND\n"
                                         : "END\n");
    // Units, the LRFD flag and a one-section count are set on the state directly, so the input
    // needs no "OPTIONS" or "SECTIONS" block.
    state->options.IUNITS = c.units;
    state->options.UseLRFD = c.lrfd;
    // At least one section is needed for the list to be rebuilt, as the next test shows.
    state->sections.i_Number_of_Sections = 1;
    // This stray value must be cleared by the rebuild. The loop over unused rows checks for it.
    state->axial_thrusts.Axial_Thrust[50] = 99.0;
    const int n = static_cast<int>(c.source.size());
    for (int k = 1; k <= n; ++k) {
      const double value = c.source[static_cast<std::size_t>(k - 1)];
      if (c.lrfd) {
        state->lrfd.rd_LRFDAxial[static_cast<std::size_t>(k)] = value;
      } else {
        state->load_cases.rd_AxialLoad[static_cast<std::size_t>(k)] = value;
      }
    }
    (c.lrfd ? state->lrfd.i_Number_of_LRFD_Loads : state->load_cases.i_Number_of_Load_Cases) = n;
    Read_Input_Keyword_Format(*state);
    const auto& list = state->axial_thrusts;
    ASSERT_EQ(list.i_Number_of_Axial_Thrusts, static_cast<int>(c.expected.size()));
    for (std::size_t k = 0; k < c.expected.size(); ++k) EXPECT_EQ(list.Axial_Thrust[k + 1], c.expected[k]);
    // Every entry past the expected list, through 100, must be zero. This catches leftovers such
    // as the planted 99.
    for (std::size_t k = c.expected.size() + 1; k <= 100; ++k) EXPECT_EQ(list.Axial_Thrust[k], 0.0) << k;
  }
}

// With one section and the interaction option set, the list is rebuilt from the single case: 5000
// becomes 5. With no sections, the earlier list of two entries, including 8.0 at row 2, survives
// the read.
TEST(Axial_Thrust_List, Is_Kept_Without_Sections_And_Built_With_The_Interaction_Option) {
  for (const bool interaction : {true, false}) {
    SCOPED_TRACE(interaction);
    auto state = State_With_Input("END\n");
    state->options.IUNITS = i_USCS;
    state->options.ComputeInteraction = interaction;
    state->sections.i_Number_of_Sections = interaction ? 1 : 0;
    state->load_cases.i_Number_of_Load_Cases = 1;
    state->load_cases.rd_AxialLoad[1] = 5000.0;
    state->axial_thrusts.i_Number_of_Axial_Thrusts = 2;
    state->axial_thrusts.Axial_Thrust[2] = 8.0;
    Read_Input_Keyword_Format(*state);
    // With a section the list comes from the load cases (in kips), as a run without the
    // option builds it; with none it keeps what it held.
    EXPECT_EQ(state->axial_thrusts.i_Number_of_Axial_Thrusts, interaction ? 1 : 2);
    EXPECT_EQ(state->axial_thrusts.Axial_Thrust[1], interaction ? 5.0 : 0.0);
    EXPECT_EQ(state->axial_thrusts.Axial_Thrust[2], interaction ? 0.0 : 8.0);
  }
}

// Describes one over-limit case: the input after "OPTIONS", and the problem and solution lines of
// its error 92 block.
struct Limit_Case {
  const char* name;
  std::string input;
  std::string problem;
  std::string solution;
};

// Every count beyond its table, and every code outside what it selects, stops the run before a
// row is read, with the count or code named.
TEST(Keyword_Limits, Counts_And_Codes_Beyond_The_Tables_Are_Error_92) {
  // Each count is one above its table, and each code lies just outside its range, so a check that
  // is off by one fails here. The user-curve case names curve 4 of layer 2 in its message.
  const std::vector<Limit_Case> cases = {
      {"tip_shear", "TIP SHEAR\n51\n",
       "Problem:  The number of tip shear points in the input, 51, exceeds the limit of 50.",
       "Solution: Reduce the number of tip shear points to 50 or fewer."},
      {"modifiers", "GROUPEFF\n81\n",
       "Problem:  The number of p-y modifier rows in the input, 81, exceeds the limit of 80.",
       "Solution: Reduce the number of p-y modifier rows to 80 or fewer."},
      {"printed_depths", "DEPTHS OF PRINTED P-Y CURVES\n101\n",
       "Problem:  The number of depths of printed p-y curves in the input, 101, exceeds the limit of 100.",
       "Solution: Reduce the number of depths of printed p-y curves to 100 or fewer."},
      {"thrusts", "AXIAL THRUST LOADS\n101\n",
       "Problem:  The number of axial thrust loads in the input, 101, exceeds the limit of 100.",
       "Solution: Reduce the number of axial thrust loads to 100 or fewer."},
      {"layers", "SOIL LAYERS\n41\n", "Problem:  The number of soil layers in the input, 41, exceeds the limit of 40.",
       "Solution: Reduce the number of soil layers to 40 or fewer."},
      {"user_curve_points", "SOIL LAYERS\n2\n1 0 5\n100 500 0.01\n100 500 0.01\n14 5 10\n100 2\n0 0\n1 100\n100 31\n",
       "Problem:  The number of points of user p-y curve 4 (layer 2) in the input, 31, exceeds the limit of 30.",
       "Solution: Reduce the number of points of user p-y curve 4 (layer 2) to 30 or fewer."},
      {"load_cases", "LOADING\n101\n", "Problem:  The number of load cases in the input, 101, exceeds the limit of 100.",
       "Solution: Reduce the number of load cases to 100 or fewer."},
      {"distributed_points", "LOADING\n0\n51\n",
       "Problem:  The number of distributed load points in the input, 51, exceeds the limit of 50.",
       "Solution: Reduce the number of distributed load points to 50 or fewer."},
      {"lrfd_points", "LRFD LOADS\n1\n1 1 0 0 0 51\n",
       "Problem:  The number of distributed load points of LRFD load 1 in the input, 51, exceeds the limit of 50.",
       "Solution: Reduce the number of distributed load points of LRFD load 1 to 50 or fewer."},
      {"soil_model_above", "SOIL LAYERS\n1\n17 0 10\n",
       "Problem:  The soil-model code of layer 1 in the input, 17, is outside the allowed range of 1 to 16.",
       "Solution: Correct the input value to one of 1 to 16."},
      {"soil_model_zero", "SOIL LAYERS\n2\n15 0 5\n0 5 10\n",
       "Problem:  The soil-model code of layer 2 in the input, 0, is outside the allowed range of 1 to 16.",
       "Solution: Correct the input value to one of 1 to 16."},
      {"load_type", "LOADING\n2\n1 1 0 0 0 1\n2 6 0 0 0 1\n",
       "Problem:  The load type of load case 2 in the input, 6, is outside the allowed range of 1 to 5.",
       "Solution: Correct the input value to one of 1 to 5."},
      {"lrfd_load_type", "LRFD LOADS\n1\n1 14 0 0 0 0\n",
       "Problem:  The load type of LRFD load 1 in the input, 14, is outside the allowed range of 1 to 13.",
       "Solution: Correct the input value to one of 1 to 13."},
  };
  for (const Limit_Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A line that is "not a row" follows each bad value, and the expected error 92 shows the read
    // stopped before it. Printed curves are on so that the depths section reads its count.
    auto state = Read_Keyword(Options_Section({.printed_curves = true}) + c.input + "not a row\nEND\n");
    EXPECT_EQ(state->run.i_ErrorNumber, 192);
    const std::string block = Joined({"**** Input Data Error No. 92 ****", "", c.problem, c.solution});
    EXPECT_EQ(state->files.runtime.text(), block);
    EXPECT_EQ(state->files.report.text(), block + Stop_Lines("INP00092"));
    // No count beyond a table is stored.
    EXPECT_EQ(state->tip_shear.i_Number_of_Tip_Shear_Points, 0);
    EXPECT_EQ(state->py_modifiers.i_Number_of_PY_Modifiers, 0);
    EXPECT_EQ(state->py_depths.i_Number_of_PY_Depths, 0);
    // Layers and load cases may hold up to 2 here, because some cases refuse a row after a valid
    // count of 2.
    EXPECT_LE(state->soil_layers.i_Number_of_Layers, 2);
    EXPECT_LE(state->load_cases.i_Number_of_Load_Cases, 2);
    EXPECT_EQ(state->dist_loads.i_Number_of_Dist_Load_Points, 0);
    EXPECT_EQ(state->lrfd.i_Number_of_LRFD_Dist_Points[1], 0);
    // The user curve's point count and layer 2's soil code are checked only against their limits.
    EXPECT_LE(state->user_py_curves.i_UserCurvePoints[4], 30);
    EXPECT_LE(state->soil_layers.KSOIL[2], 16);
  }
}

// Every count at exactly its table size is read in one file. The last row of each table must hold
// the value given.
TEST(Keyword_Limits, Counts_At_The_Table_Sizes_Are_Read) {
  // rows builds a count line followed by n rows of the form "k <row>".
  auto rows = [](int n, const std::string& row) {
    std::string text = std::to_string(n) + "\n";
    for (int k = 1; k <= n; ++k) text += std::to_string(k) + " " + row + "\n";
    return text;
  };
  auto state = Read_Keyword(Options_Section({.printed_curves = true}) + "TIP SHEAR\n" + rows(50, "0.1 2") +
                            "GROUPEFF\n" + rows(80, "1 0.5 1") + "DEPTHS OF PRINTED P-Y CURVES\n" + rows(100, "3") +
                            "AXIAL THRUST LOADS\n" + rows(100, "4") + "END\n");
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  // Row 50 of "TIP SHEAR" is "50 0.1 2", whose last value 2 becomes the shear force.
  EXPECT_EQ(state->tip_shear.rd_TipShearForce[50], 2.0);
  EXPECT_EQ(state->py_modifiers.rd_PMultiplier[80], 0.5);
  EXPECT_EQ(state->py_depths.rd_PYDepth[100], 3.0);
  EXPECT_EQ(state->load_cases.rd_AxialLoad[100], 4.0);
}

// A pile too narrow for the liquefied sand curve, whose width factor turns negative below
// about 0.23 m, is refused in this format as in the previous-version format, whichever of the
// sections and the soil layers comes first.
TEST(Keyword_Frame, Liquefied_Sand_On_A_Thin_Pile_Is_Error_71) {
  // Each '@' marks a pile width that is replaced per case with the width under test.
  const std::string sections = "SECTIONS\n1\n1\n11\n50\n1\n3000000\n@\n@\n18\n18\n180\n180\n5000\n5000\n";
  const std::string layers = "SOIL LAYERS\n2\n7 0 20\n60\n60\n5 20 60\n60 35 0\n60 35 0\n";
  struct Case {
    const char* width;
    bool sections_first;
    int error;
  };
  // A width of 11.8 inches is refused with error 71 whether the sections or the layers come first,
  // while 11.81 is accepted.
  for (const Case& c : {Case{"11.8", true, 171}, Case{"11.8", false, 171}, Case{"11.81", true, 0}}) {
    std::string s = sections;
    // Each '@' is replaced in turn, and the search starts again after every replacement until none
    // is left.
    for (std::size_t at = s.find('@'); at != std::string::npos; at = s.find('@')) s.replace(at, 1, c.width);
    auto state = Read_Keyword(Options_Section() + (c.sections_first ? s + layers : layers + s) + "END\n");
    EXPECT_EQ(state->run.i_ErrorNumber, c.error) << c.width << " " << c.sections_first << "\n" << state->files.report.text();
    // An accepted width has no error block to compare.
    if (c.error == 0) continue;
    const std::string block = Joined({"**** Input Data Error No. 71 ****", "",
                                      "Problem:  A pile diameter of less than 0.3 meters (11.8 inches) was defined",
                                      "          for a soil layer defined using the liquefied sand criteria. The liquefied",
                                      "          sand criteria is valid only for pile diameters ranging from 0.3 to 2.44",
                                      "          meters (12 to 96 inches) in diameter.", "",
                                      "Solution: Increase the value of pile diameter over the depth range of the",
                                      "          liquefied sand layer.", ""});
    EXPECT_EQ(state->files.runtime.text(), block);
    EXPECT_EQ(state->files.report.text(), block + Stop_Lines("INP00071"));
  }
}

}  // namespace
}  // namespace vgo
