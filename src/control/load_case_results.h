// The results of one load case: the node sweep, the report page of the case, its plot
// records and summary row, and after the last stiffness case the pile-head stiffness values.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// lc is the load case (or LRFD combination, or stiffness case) being reported. The caller has
// cleared the case's rows of the section maxima.
void Print_Load_Case_Results(Engine_State& state, int lc);

}  // namespace vgo
