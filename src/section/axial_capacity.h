// The axial force range of the reinforced-concrete and steel-pipe sections: the nominal
// compressive and tensile capacities and the tensile load that cracks the concrete, against
// which the moment-curvature computation checks its thrusts.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Pn and the total bar area of the working set, with the compression line of the section page.
void Compute_Axial_Structural_Capacity(Engine_State& state);
// Tcr and Tn of the working set, with the concrete values they use and the tension lines.
void Compute_Tensile_Capacity(Engine_State& state);
// Both in their order, for the section driver.
void Compute_Axial_Capacities(Engine_State& state);

}  // namespace vgo
