// Per-case set-up of the pile: nodes, depths, properties and the maps from nodes to sections
// and layers.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Node count, increment length and positions along the pile, the last node exactly at the
// pile length.
void Set_Node_Positions(Engine_State& state);

}  // namespace vgo
