// The closing chapter of a run's load cases: one summary row and one plot record per case and,
// in LRFD runs, the comparison of every section's largest moment with its factored capacity.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// After the last load case, before the pile-head stiffness run; nothing during a stiffness run.
void Print_Summary_Of_Pile_Responses(Engine_State& state);

}  // namespace vgo
