// Pile-head deflection against embedded length: one load case solved again on the pile cut
// shorter and shorter, to show the length below which the head deflection starts to grow.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// The study of load case lc after its results: twenty lengths from the input length down to
// a twentieth of it, each set up and iterated like a case, its table and plot records. A
// length that fails to converge ends the study quietly; only an error (i_ErrorNumber
// positive on return) ends the run. rd_PileLength and the node model are left at the last
// length tried.
void Compute_Deflection_Vs_Pile_Length(Engine_State& state, int lc);

// The fraction of the input length of study length k = 0..19: 1 - 0.05 k, every operation
// rounded to single precision as the lengths have always been stepped.
double Length_Study_Fraction(int k);

}  // namespace vgo
