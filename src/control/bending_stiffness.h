// The nonlinear bending-stiffness update: the secant stiffness M/phi of every node read from the
// moment-curvature tables of its section at the node's curvature, between the curves of the
// two axial thrusts that bracket the axial load.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Index K of the curve for axial load P (in the units of Axial_Thrust_List): the last thrust
// not above P, 1 below the first thrust; 0 when the list is empty.
int Axial_Thrust_Index(const Axial_Thrust_List& thrusts, double P);

// Load case lc of axial load P (in the units of Axial_Thrust_List) in a run whose stiffness
// follows curves (analysis types 3 and 4): where P lies below the first or above the last
// thrust of the curves it reads, those of the run or those of a section of user curves, a block
// naming the case, its thrust and the thrusts of the curves, to the report and the runtime
// file, and warning 1061 for each.
void Warn_Of_Thrust_Outside_Curves(Engine_State& state, int lc, double P);

// Rewrites rd_NodeEI of every node for thrust index K and axial load P. Elastic sections, and
// nodes with no curve to read, keep their stiffness.
void Update_Nodal_Bending_Stiffness(Engine_State& state, int& K, double& P);

// Forgets every node's reading of a flat stretch: a load case estimates the slopes of its own
// nodes, never from the readings of the case before it.
void Forget_Flat_Stretch_Readings(Engine_State& state);

// Clears the record of the stiffness changes at the start of a case.
void Forget_Stiffness_Changes(Engine_State& state);

// Secant stiffness of node i on the curve of section c and thrust index K, in the pile's
// stiffness unit; the node's present stiffness where the curve has nothing to give.
double Compute_Secant_EI_At_Node(Engine_State& state, int i, int c, int K);

}  // namespace vgo
