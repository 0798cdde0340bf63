// The p-y curves printed at the depths the user named, once per run after load case 1 has
// converged. It stands with the run's steps because it borrows the node model for the
// printed depths and rebuilds it for the results that follow.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// The report section "p-y Curves Reported for Specified Depths": each printed depth by the
// criterion of the layer that holds it, in print mode. A depth above the ground surface
// prints no curve at all (non-fatal Input Data Error 23, error number 123). The node model is
// rebuilt afterwards, except when a criterion stops the run.
void Print_PY_Curves_At_Depths(Engine_State& state);

}  // namespace vgo
