// The moment of the section about its mid-depth once the neutral axis carries the thrust, with
// the bending stiffness and the two extreme fibre strains of the curve point.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Moments of the slice forces of each material about mid-depth (kip-inches or kN-m; a
// compressive force above mid-depth gives a positive moment), from the last evaluation.
void Calculate_Concrete_Moment(Engine_State& state);
void Calculate_Rebar_Moment(Engine_State& state);
void Calculate_Shell_Moment(Engine_State& state);
void Calculate_Core_Moment(Engine_State& state);
void Calculate_Concrete_Core_Moment(Engine_State& state);

// Moment, stiffness and extreme strains of thrust k at point ICURVE.
void Compute_Total_Moment(Engine_State& state, int k);

}  // namespace vgo
