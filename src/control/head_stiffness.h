// The pile-head stiffness analysis: twenty cases on the pile of load case 1, from which the
// lateral, cross and rotational stiffness of the pile head are formed.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// When ComputeKmatrix is set: rows 1..20 of the load table become ten fixed-head shear cases
// and ten moment cases with the head held in place, each iterated like a load case and its
// results computed in stiffness mode; the stiffness values are formed and printed after the
// twentieth. The cases carry their head load and the axial load of case 1 alone. A case that
// fails to converge or passes the deflection limit ends the analysis with warning 410, which
// names the case and the cause, as does a load that case 1 cannot give (general units, where
// neither case 1 nor its solution has a shear, or a moment); the run still ends normally. An
// error leaves i_ErrorNumber positive. The caller saves and restores row 1.
void Compute_Pile_Head_Stiffness(Engine_State& state);

// Level k = 1..10 of the shear and moment cases: 0.1 (single precision) for the first level,
// log10 k for the others.
double Stiffness_Level_Factor(int k);

}  // namespace vgo
