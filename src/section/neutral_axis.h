// The axial force of the cross-section at a trial neutral-axis depth, and the search for the
// depth at which that force carries the thrust of the current curve point.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Strains, stresses and slice forces of every material the section kind has, for the
// curvature of the current thrust and point and the neutral axis x below the compression face;
// the total in rd_Total_Axial_Force (kips or kilonewtons, compression positive).
void Compute_Axial_Thrust_Force(Engine_State& state, double x);

// The casing or pipe wall, the steel core and the concrete inside the core, from the stresses
// of the last evaluation.
void Compute_Casing_Force(Engine_State& state);
void Compute_Core_Force(Engine_State& state);
void Compute_Concrete_Force_Inside_Core(Engine_State& state);

enum class Axis_Search { Found, No_Depth };

// Newton's method with a central-difference slope, from the depth of the previous point; a
// depth is accepted when its correction is within the tolerance and, where the force has no
// slope, only when its force is the thrust. Where it has not settled within 1000 iterations,
// the depth at which the axial force first reaches the thrust, bracketed and bisected (counted
// in i_Bracketed_Point_Count of the thrust). When found, the depth goes to
// rd_Neutral_Axis_Depth(k, ICURVE) and the slice state is that of the last evaluation.
// No_Depth when no depth carries the thrust at the point's curvature: nothing is stored, no
// error is raised, and the marks are those the search's first evaluation left (the caller
// decides what the missing point means).
Axis_Search Find_Neutral_Axis(Engine_State& state, int k);

// Runtime error 16: no depth carries the thrust of the first point of a curve. The block names
// the thrust and the largest force the section carries at that curvature (the least, for a
// tension beyond it), in the section's force unit.
void Stop_Neutral_Axis_Not_Found(Engine_State& state);

}  // namespace vgo
