// One computation pass of the p-y criteria over the soil layers, as every iteration makes it,
// and the criterion that a layer's model selects for it and for every other pass.
#pragma once

#include <string_view>

#include "core/engine_state.h"

namespace vgo {

// The criterion a layer's model selects: the run's stand-in first, then the soil model table's
// own. Null when the layer's model has none (as "Frz Soil") or its code names no model.
PY_Criterion Criterion_Of_Layer(const Engine_State& state, int L);

// Puts `criterion` in place of the table's own for the model of key `key` (null: the table's
// own again). False when no model has the key: nothing was put in place.
bool Put_Stand_In(PY_Criterion_Stand_Ins& stand_ins, std::string_view key, PY_Criterion criterion);

// For every layer that holds nodes, in ascending order: ITOP and IBOT from the layer's node
// map, its model's criterion in computation mode, the rock count and b_BelowRock. A layer
// whose model has no criterion keeps its moduli. Returns as soon as a criterion fails.
void PY_Criterion_Dispatch(Engine_State& state);

}  // namespace vgo
