// Distributed lateral loads at the nodes from the LRFD loads and their factored combinations
// (the mean of the LOADING profile, which the p-y criteria read too, is a core lookup).
#pragma once

#include "core/engine_state.h"

namespace vgo {

// The unfactored nodal loads of the 13 LRFD load types for the current nodes, the names of the
// load types, and the table of the nodal loads in the report.
void Compute_LRFD_Distributed_Loads(Engine_State& state);

// rd_NodeLoad of every node from the combination being solved (i_Load_Case).
void Combine_LRFD_Node_Loads(Engine_State& state);

}  // namespace vgo
