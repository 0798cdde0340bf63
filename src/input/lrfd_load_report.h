// The LRFD load report of the input echo: the unfactored loads and their totals by load type,
// the factors of every combination, and the factored pile-head loads that the LRFD run
// analyses, turned for the pile batter, with the distinct factored thrusts for the sections.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Forms rd_FactoredShear, rd_FactoredMoment and rd_FactoredAxial of every combination, the
// LRFD thrust list with each combination's index in it, and the axial thrust list of the
// section computations (kips in US runs); writes the report pages. Values in input units.
void Compute_And_Print_LRFD_Loads(Engine_State& state);

// The structural resistance factor a combination is judged by: the factor given, or 0.75 for
// one not given (0). The stored factor keeps what the file gave; the factors summary prints it.
double Applied_Resistance_Factor(double factor);

}  // namespace vgo
