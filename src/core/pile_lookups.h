// Lookups along the pile that the pile set-up, the readers' checks and the p-y criteria all
// make: the pile's properties and the mean distributed load at a position. They read only
// input tables, so they stand on the floor every room may use.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Fills state.pile_properties for a position x along the pile (the measure of the section
// property depths). The bending stiffness is the product E*I interpolated, not its factors.
void Interpolate_Pile_Properties(Engine_State& state, double x);

// The mean of the distributed-load profile over the increment [x - h/2, x + h/2], divided
// by the full increment length h, so that a part outside the profile counts as no load.
double Average_Distributed_Load(const Engine_State& state, double x);

}  // namespace vgo
