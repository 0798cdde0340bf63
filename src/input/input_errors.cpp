// The shared input error blocks. Errors 92 and 93 guard the tables and the readers against
// files that the input formats never anticipated; their wording follows the house blocks.
#include "input/input_errors.h"

#include <string>

#include "core/engine_state.h"
#include "core/fortran_format.h"
#include "core/messages.h"

namespace vgo {

namespace {

void Write_To_Runtime_And_Report(Engine_State& state, std::initializer_list<std::string_view> lines) {
  Write_Lines(state.files.runtime, lines);
  Write_Lines(state.files.report, lines);
}

}  // namespace

void Stop_Unreadable_Record(Engine_State& state, int line, std::string_view detail) {
  std::string problem = "Problem:  The input record at line ";
  fmt::put_I0(problem, line);
  problem += " could not be read.";
  Write_To_Runtime_And_Report(state, {Input_Data_Error_Header(93), "", problem, detail,
                                      "Solution: Correct that record of the input data file."});
  Stop_With_Error(state, "INP00093", 193);
}

void Stop_Count_Over_Limit(Engine_State& state, std::string_view items, int count, int limit) {
  std::string problem = "Problem:  The number of ";
  problem += items;
  problem += " in the input, ";
  fmt::put_I0(problem, count);
  problem += ", exceeds the limit of ";
  fmt::put_I0(problem, limit);
  problem += ".";
  std::string solution = "Solution: Reduce the number of ";
  solution += items;
  solution += " to ";
  fmt::put_I0(solution, limit);
  solution += " or fewer.";
  Write_To_Runtime_And_Report(state, {Input_Data_Error_Header(92), "", problem, solution});
  Stop_With_Error(state, "INP00092", 192);
}

void Stop_Code_Out_Of_Range(Engine_State& state, std::string_view what, int value, int low, int high) {
  std::string range;
  fmt::put_I0(range, low);
  range += " to ";
  fmt::put_I0(range, high);
  std::string problem = "Problem:  The ";
  problem += what;
  problem += " in the input, ";
  fmt::put_I0(problem, value);
  problem += ", is outside the allowed range of " + range + ".";
  const std::string solution = "Solution: Correct the input value to one of " + range + ".";
  Write_To_Runtime_And_Report(state, {Input_Data_Error_Header(92), "", problem, solution});
  Stop_With_Error(state, "INP00092", 192);
}

void Stop_Unrecognized_Line(Engine_State& state) {
  const std::initializer_list<std::string_view> block = {
      "", "", "***** INPUT ERROR *****", "", "The following line is unrecognized or is out-of-order", "",
      state.Input_Line, "", ""};
  Write_Lines(state.files.report, block);
  Write_Lines(state.files.runtime, block);
  Stop_With_Error(state, "INP00099", 199);
}

}  // namespace vgo
