// The closing chapter of a run's load cases: one summary row and one plot record per case and,
// in LRFD runs, the comparison of every section's largest moment with its factored capacity.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// In LRFD runs, before the performance table is printed: the table of every combination and
// section (into performance) and warning 400 for each failing row. False, after the
// error stop, when a value of a combination is not a number or infinite.
bool Compute_LRFD_Performance(Engine_State& state, LRFD_Performance_Table& performance);
// After the last load case, before the pile-head stiffness run; nothing during a stiffness run.
void Print_Summary_Of_Pile_Responses(Engine_State& state);

}  // namespace vgo
