// Moment-stiffness tables of the sections whose bending stiffness is given rather than
// computed: elastic (type 11) and elastic-plastic (type 12) piles. They fill M_EI_Tables in the
// same form as the moment-curvature analysis, so the stiffness update and the summaries treat
// every section alike.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Section s of type 11: 150 points per thrust on the straight line of E x I at the section's
// top, with their plot records and the report remark.
void Compute_Elastic_M_EI_Curves(Engine_State& state, int s);

// Section s of type 12: the plastic moment of every node inside the section, then 150 points
// per thrust (elastic to the plastic moment at the top, then plastic to 11 times the yield
// curvature), with their plot records and the report remark. A stiffness or plastic moment
// that is not positive at the top or the bottom stops the run with Input Data Error 95.
void Compute_Elastic_Plastic_M_EI_Curves(Engine_State& state, int s);

}  // namespace vgo
