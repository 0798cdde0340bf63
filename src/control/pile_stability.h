// Whether a pile stands under its axial thrust. Past its buckling load the difference
// equations of the pile still have a solution (they are indefinite, not singular), and the
// iteration converges to it: the pile deflects against its lateral load. The solution alone
// cannot tell; the stiffness of the equations can.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// The number of pivots that are not positive in the symmetric factorisation of the pile's
// stiffness under the given head axial load (compression positive, in pile units), with the
// bending stiffness, soil moduli, tip spring and head conditions of the last solution. The
// stiffness is that of the difference equations of the solution in their energy form: the
// rows of the two pile ends halved, the fictitious nodes above the head eliminated by the
// head conditions, and a head deflection the load type prescribes held. By the law of inertia
// the count is the number of its eigenvalues at or below zero, so of the buckling loads of the
// discretised pile that the load reaches (the sign of the determinant alone misses an even
// number of them).
int Non_Positive_Stiffness_Pivots(const Engine_State& state, double axial_load);

// False when the head thrust of the last solution is at or past a buckling load of the pile in
// its soil: its stiffness is positive definite without the thrust and not with it. A pile
// under no thrust or in tension is always stable here.
bool Stable_Under_Head_Thrust(const Engine_State& state);

}  // namespace vgo
