// The set-up of the current section at a pile station: its depth and width in the loading
// direction, coordinates turned to that direction, the slice boundaries, then the slice areas,
// the concrete parameters and, for strand sections, the prestrains.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// theta is the loading direction in radians. The station and the taper switch belong to a
// tapered-section capability no section uses: sections are prismatic and neither is read.
void Initialize_EI_Vars(Engine_State& state, double station, double theta, bool tapered, int concrete_model_code,
                        int core_concrete_model_code);

}  // namespace vgo
