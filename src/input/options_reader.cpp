// The "OPTIONS" section: sixteen lines in a fixed order (seventeen with the interaction
// option), each with one fixed form, setting the run switches and the solution control.
// Each line is checked as soon as it is read, so an error names the first bad line.
#include <array>
#include <string>
#include <string_view>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/free_format.h"
#include "input/input_errors.h"
#include "input/keyword_reader.h"

namespace vgo {

namespace {

constexpr std::size_t kLabelWidth = 16;
constexpr std::size_t kDesignCodeWidth = 11;

// A phrase line holds the phrase exactly, from column 1, with nothing but blanks after it.
bool Is_Phrase(std::string_view line, std::string_view phrase) {
  return line.substr(0, phrase.size()) == phrase &&
         line.find_first_not_of(' ', phrase.size()) == std::string_view::npos;
}

// The line as an error shows it, without its trailing blanks: a tab, which a terminal shows
// as blanks, as "<TAB>", so that the line does not look like the phrase it is refused as.
std::string Shown_Line(std::string_view line) {
  const std::size_t end = line.find_last_not_of(' ');
  if (end == std::string_view::npos) return "(The line is blank.)";
  return Visible_Text(line.substr(0, end + 1));
}

// A YES/NO phrase line: true and the answer when the line is one of the two phrases; otherwise
// the error 95 lines are written and false is returned.
bool Read_Yes_No(Engine_State& state, std::string_view name, bool& answer,
                 std::initializer_list<std::string_view> error_lines) {
  std::string line;
  if (!Read_Text_Line(state, line)) return false;
  const std::string yes = std::string(name) + " YES";
  const std::string no = std::string(name) + " NO";
  if (Is_Phrase(line, yes)) {
    answer = true;
    return true;
  }
  if (Is_Phrase(line, no)) {
    answer = false;
    return true;
  }
  Stop_Unrecognized_Phrase(state, error_lines, "\"" + yes + "\" or \"" + no + "\"", Shown_Line(line));
  return false;
}

// A value line: a label that is not looked at, then the value.
bool Read_Labelled(Engine_State& state, Record_Value value) {
  std::string label;
  return Read_Record(state, {Text_Value(label, kLabelWidth), value});
}

bool Read_Units(Engine_State& state) {
  auto& options = state.options;
  if (!Read_Text_Line(state, state.Input_Line)) return false;
  constexpr std::array<std::pair<std::string_view, int>, 3> kUnits{
      {{"Units USCS", i_USCS}, {"Units SI", i_SI}, {"Units GENERAL", i_GENERAL}}};
  for (const auto& [phrase, code] : kUnits) {
    if (Is_Phrase(state.Input_Line, phrase)) {
      options.IUNITS = code;
      return true;
    }
  }
  Stop_Unrecognized_Line(state, "\"Units USCS\", \"Units SI\" or \"Units GENERAL\"");
  return false;
}

// Line 8: columns 1-8 a label, 9-14 the loading type, 15-20 the number of cycles. A number
// that runs on past column 20, or stands beyond a blank field, would be read cut or not at
// all ("   1000" from column 15 gives 100): it is refused, naming the columns. Text after a
// blank that follows the field is a remark, as on the value lines.
bool Read_Loading_Type(Engine_State& state) {
  auto& options = state.options;
  std::string line;
  if (!Read_Text_Line(state, line)) return false;
  const std::string_view text(line);
  const std::string_view cycles = text.substr(14, 6);
  const bool cycles_read = Parse_Fixed_Real(cycles, options.rd_NumberOfCycles);
  // The loading type is judged first: a line whose columns are shifted is a wrong loading
  // type, not a number of cycles that cannot be read.
  const std::string_view kind = text.substr(8, 6);
  if (kind != "CYCLIC" && kind != "STATIC") {
    Stop_Unrecognized_Phrase(state, {"INPUT ERROR - Unrecognized command for loading type option"},
                             "\"CYCLIC\" or \"STATIC\" in columns 9-14", Shown_Line(line));
    return false;
  }
  const std::string_view beyond = text.substr(20);
  const bool field_blank = cycles.find_first_not_of(' ') == std::string_view::npos;
  const bool runs_on = cycles.back() != ' ' && !beyond.empty() && beyond.front() != ' ';
  const bool stands_beyond = field_blank && beyond.find_first_not_of(' ') != std::string_view::npos;
  if (!cycles_read || runs_on || stands_beyond) {
    const std::string shown = Shown_Line(text.substr(14));
    std::string detail = "          Columns 15-20 should hold the number of cycles, but ";
    detail += cycles_read ? "the line from column 15 reads \"" + shown + "\", which goes on past column 20."
                          : "read \"" + Visible_Text(cycles) + "\".";
    Stop_Unreadable_Record(state, state.files.input.line_number(), detail);
    return false;
  }
  options.b_Cyclic = kind == "CYCLIC";
  return true;
}

bool Check_Iteration_Limit(Engine_State& state) {
  const int limit = state.solution.i_Max_Iterations;
  if (limit >= 30 && limit <= 1000) return true;
  std::string problem = "Problem: Input value for iterations limit = ";
  fmt::put_I0(problem, limit);
  problem += limit < 30 ? " and is less than 30 iteractions" : " and is more than 1,000 iteractions";
  Stop_Unrecognized_Phrase(state, {Error_Head_Five(kKeywordIterationLimitOutOfRange), "", problem,
                                   "Solution:  Correct input value to be between 30 and 1000 iterations.", "", ""},
                           "a label, then an iteration limit of 30 to 1000");
  return false;
}

// The limits are 1E-20 inch and 2.54E-22 m, below what the texts name; general units have none.
// The block keeps the texts and adds the value, its line and the limit the check uses.
bool Check_Tolerance(Engine_State& state) {
  const double tolerance = state.solution.rd_Tolerance;
  const int units = state.options.IUNITS;
  Run_Error error{};
  bool refused = false;
  std::string_view first;
  std::string_view second;
  std::string_view limit;
  if (units == i_USCS) {
    second = "The recommended value for convergence tolerance is 0.00001 inches.";
    if (tolerance < 1.0e-20) {
      error = kToleranceTooSmallUS;
      refused = true;
      first = "Input value for convergence tolerance is too small (less than 1E-10 inches).";
      limit = "The smallest tolerance accepted is 1E-20 inches.";
    } else if (tolerance > 0.1) {
      error = kToleranceTooLargeUS;
      refused = true;
      first = "Input value for convergence tolerance is too large (more than 0.1 inches). ";
    }
  } else if (units == i_SI) {
    second = "The recommended value for convergence tolerance is 2.54E-7 meters.";
    if (tolerance < 2.54e-22) {
      error = kToleranceTooSmallSI;
      refused = true;
      first = "Input value for convergence tolerance is too small (less than 2.5E-12 meters). ";
      limit = "The smallest tolerance accepted is 2.54E-22 meters.";
    } else if (tolerance > 0.00254) {
      error = kToleranceTooLargeSI;
      refused = true;
      first = "Input value of convergence tolerance too large (more than 2.54E-3 meters). ";
    }
  }
  if (!refused) return true;
  const std::string header = Error_Head(error);
  const std::string value = Value_And_Line(state, Trimmed_ES(tolerance));
  if (limit.empty()) {
    Stop_With_Block_In_Both_Files(state, {"", header, "", first, second, value, ""}, error);
  } else {
    Stop_With_Block_In_Both_Files(state, {"", header, "", first, second, value, limit, ""}, error);
  }
  return false;
}

bool Check_Increments(Engine_State& state) {
  const int increments = state.solution.i_Number_of_Increments;
  if (increments >= 40 && increments <= 500) return true;
  const bool few = increments < 40;
  const Run_Error error = few ? kTooFewIncrements : kTooManyIncrements;
  const std::string header = Error_Head(error);
  const std::string_view problem = few ? "Problem:  The number of pile increments is less than 40."
                                       : "Problem:  The number of pile increments is more than 500.";
  const std::string_view solution =
      few ? "Solution: Increase the number of pile increments to more than 40, preferably more than 100 increments."
          : "Solution: Limit the number of pile increments to 500 or less.";
  const std::string value = Value_And_Line(state, fmt::I0(increments));
  Stop_With_Block_In_Both_Files(state, {header, "", problem, value, "", solution}, error);
  return false;
}

bool Read_Design_Code(Engine_State& state) {
  std::string label;
  std::string code;
  if (!Read_Record(state, {Text_Value(label, kDesignCodeWidth), Text_Value(code, kDesignCodeWidth)})) return false;
  for (std::string_view known : {"AASHTO", "ACI318", "Eurocode2"}) {
    if (Is_Phrase(code, known)) return true;
  }
  Stop_Unrecognized_Phrase(state, {"INPUT ERROR - Unrecognized command for interaction code option"},
                           "a label, then \"AASHTO\", \"ACI318\" or \"Eurocode2\"");
  return false;
}

}  // namespace

void Read_Options(Engine_State& state) {
  auto& options = state.options;
  auto& solution = state.solution;
  bool answer = false;
  if (!Read_Units(state)) return;
  if (!Read_Yes_No(state, "UseLRFD", options.UseLRFD,
                   {"", "INPUT ERROR - Unrecognized command for LRFD analysis option"})) {
    return;
  }
  if (!Read_Yes_No(state, "ComputeKmatrix", options.ComputeKmatrix,
                   {"", "INPUT ERROR - Unrecognized command for compute pile-head stiffness matrix option"})) {
    return;
  }
  // Tip shear acts whenever the tip shear curve has points; the answer is not kept.
  if (!Read_Yes_No(state, "UseTipShear", answer, {"", "INPUT ERROR - Unrecognized command for tip shear option"})) return;
  if (!Read_Yes_No(state, "UseSoilMovement", options.UseSoilMovement,
                   {"", "INPUT ERROR - Unrecognized command for soil movement option", ""})) {
    return;
  }
  if (!Read_Yes_No(state, "UsePYModifiers", answer,
                   {"", "INPUT ERROR - Unrecognized command for use of p-y modifiers option"})) {
    return;
  }
  state.py_modifiers.i_Number_of_PY_Modifiers = answer ? 1 : 0;
  if (!Read_Yes_No(state, "ComputeEIOnly", answer,
                   {"", "INPUT ERROR - Unrecognized command for compute nonlinear EI only option"})) {
    return;
  }
  options.ICOM = answer ? 2 : 3;
  if (!Read_Loading_Type(state)) return;
  if (!Read_Labelled(state, Int_Value(solution.i_Max_Iterations)) || !Check_Iteration_Limit(state)) return;
  if (!Read_Labelled(state, Real_Value(solution.rd_Max_Deflection))) return;
  if (!Read_Labelled(state, Real_Value(solution.rd_Tolerance)) || !Check_Tolerance(state)) return;
  if (!Read_Labelled(state, Int_Value(solution.i_Number_of_Increments)) || !Check_Increments(state)) return;
  if (!Read_Yes_No(state, "PrintSummaryOnly", options.PrintSummaryOnly,
                   {"", "INPUT ERROR - Unrecognized command for print summary only option"})) {
    return;
  }
  if (!Read_Labelled(state, Int_Value(solution.i_Print_Increment))) return;
  if (!Read_Yes_No(state, "PrintPYCurves", answer,
                   {"", "INPUT ERROR - Unrecognized command for p-y curve output depths option"})) {
    return;
  }
  options.PrintPYCurves = answer ? 1 : 0;
  if (!Read_Yes_No(state, "ComputeInteraction", options.ComputeInteraction,
                   {"INPUT ERROR - Unrecognized command for compute interaction option"})) {
    return;
  }
  if (options.ComputeInteraction) Read_Design_Code(state);
}

}  // namespace vgo
