// Runtime Error No. 93: a result that is not a finite number. One block for every producer,
// so that the report names the quantity and its case the same way wherever it was found.
#include "core/finite_results.h"

#include <string>

#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"

namespace vgo {

bool Stopped_On_Non_Finite_Result(Engine_State& state, const Finite_Check& check, std::string_view where) {
  if (!check.Found() || state.run.i_ErrorNumber > 0) return false;
  std::string problem = "Problem:  The ";
  problem += check.Quantity();
  if (!check.Item_Kind().empty()) {
    problem += " at ";
    problem += check.Item_Kind();
    problem += ' ';
    fmt::put_I0(problem, check.Item());
  }
  problem += " of ";
  problem += where;
  problem += std::isnan(check.Value()) ? " is not a number." : (check.Value() > 0.0 ? " is +Infinity." : " is -Infinity.");
  constexpr std::string_view detected = "An error in the analysis was detected by the program.  ";
  constexpr std::string_view cause =
      "This error may be due to input values far beyond those of real piles, sections, soils or loads.";
  constexpr std::string_view solution =
      "Solution:  Check the input values of the pile, its sections, the soils and the loading for accuracy.";
  const std::string header = Error_Head(kNonFiniteResultError);
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {"", "", header, "", detected, "", problem, "", cause, "", solution});
  }
  Stop_With_Error(state, kNonFiniteResultError);
  return true;
}

std::string Case_Name(const Engine_State& state, int lc) {
  std::string name = state.run.b_StiffnessRun ? "stiffness case " : (state.options.UseLRFD ? "LRFD load case " : "load case ");
  fmt::put_I0(name, lc);
  return name;
}

}  // namespace vgo
