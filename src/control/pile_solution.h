// The finite-difference solution of the pile as a beam-column on linear springs: one linear
// solve per iteration, in time linear in the number of nodes and without allocation.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Deflections of every node (and of the fictitious nodes above the head and below the tip) for
// the current bending stiffness, soil moduli, nodal loads, axial load, tip spring and head
// conditions, with DYMAX against the previous solution. Equations that have no unique solution
// stop the run (Runtime Error 12, 212), or in the stiffness analysis set
// b_SingularStiffnessCase, and leave the deflections and DYMAX as they were.
void Solve_Pile_Deflections(Engine_State& state);

// Gauss elimination of the n x n system (n = 5 or 4) held in Head_System, rows in their order;
// the result goes to YG(1..n). A pivot of magnitude below 1.0E-20 in that order has the system
// solved again with rows exchanged. False when it is singular (the run stopped as above).
bool Solve_Head_Equations(Engine_State& state, int n);

// The tip shear force for a tip deflection: the tip curve at |y| with the sign of y, held flat
// beyond its last point.
double Tip_Shear_Force(const Tip_Shear_Curve& curve, double tip_deflection);

}  // namespace vgo
