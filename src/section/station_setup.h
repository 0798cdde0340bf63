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

// The prestrains of a strand or high-strength bar section (rd_Steel_Initial_Strain and
// rd_Concrete_Initial_Strain). Until that computation is in the build, a section that needs
// it stops the run with runtime error 90.
void Calculate_Strains_Due_To_Prestressing(Engine_State& state);

}  // namespace vgo
