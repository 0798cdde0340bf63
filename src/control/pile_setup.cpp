// Per-case set-up of the pile model.
#include "control/pile_setup.h"

#include <string>

#include "core/fortran_format.h"
#include "core/messages.h"

namespace vgo {

void Set_Node_Positions(Engine_State& state) {
  auto& nodes = state.pile_nodes;
  const int increments = state.solution.i_Number_of_Increments;
  // The node arrays hold at most 501 nodes; a count outside them, or no increment at all,
  // would overrun the arrays or divide by zero.
  if (increments < 1 || increments + 1 > kMaxNodes) {
    std::string problem = "Problem:  The number of pile increments in the input, ";
    fmt::put_I0(problem, increments);
    problem += ", is outside the limits of 1 to 500.";
    for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
      Write_Lines(*channel, {"", "", Runtime_Error_Header(92), "", problem,
                             "Solution:  Enter a number of increments from 40 to 500."});
    }
    Stop_With_Error(state, Runtime_Error_Name(92), 292);
    return;
  }
  nodes.i_Number_of_Nodes = increments + 1;
  nodes.rd_IncrementLength = state.geometry.rd_PileLength / increments;
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    nodes.rd_NodePosition[static_cast<std::size_t>(i)] = (i - 1) * nodes.rd_IncrementLength;
  }
  nodes.rd_NodePosition[static_cast<std::size_t>(nodes.i_Number_of_Nodes)] = state.geometry.rd_PileLength;
}

}  // namespace vgo
