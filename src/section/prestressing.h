// The prestrains of a strand or high-strength bar section and the capacities that follow from
// its effective prestress (PCI equations), with the loss-of-prestress block of the report.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Sets rd_Concrete_Initial_Strain (compression, positive) and rd_Steel_Initial_Strain
// (tension, negative) from the effective prestressing force and the slice areas, the axial
// capacities, total strand area and cracking load of Section_Capacities, clears the slice
// strains and restarts the curve point index. The report block is written once per section.
// A section without concrete or strand area, or with no stiffness to take the force, stops
// with runtime error 14 (concrete) or 15 (strands).
void Calculate_Strains_Due_To_Prestressing(Engine_State& state);

}  // namespace vgo
