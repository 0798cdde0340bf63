// One computation pass of the p-y criteria over the soil layers, as every iteration makes it.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// For every layer that holds nodes, in ascending order: ITOP and IBOT from the layer's node
// map, its model's criterion in computation mode, the rock count and b_BelowRock. A layer
// whose model has no criterion keeps its moduli. Returns as soon as a criterion fails.
void PY_Criterion_Dispatch(Engine_State& state);

}  // namespace vgo
