// Strains of the slices for a curvature and a neutral-axis depth, and the steel and concrete
// maxima of a converged curve point for the report columns of the moment-curvature tables.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// phi the curvature, c the neutral-axis depth below the compression face.
void Compute_Slice_Strains(Engine_State& state, double phi, double c);
// The maxima of thrust i_Thrust_Index, point ICURVE, from the last evaluation.
void Record_Steel_Maxima(Engine_State& state);

}  // namespace vgo
