// The one-time conversion of the input to the units the computation works in: US customary
// feet, psf and pcf become inches, psi and pounds per cubic inch; SI and general units stay.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Converts the depths, lengths, strengths and unit weights of US customary input in place;
// does nothing once the input is marked converted, and marks it converted.
void Convert_USCS_Input(Engine_State& state);
// SI input is scaled by the readers; this only finishes the run's marking (and scales soil
// movements for an SI run not yet marked converted).
void Convert_SI_Input(Engine_State& state);

}  // namespace vgo
