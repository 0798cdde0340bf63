// The steel of a section under a trial strain state: bars or strands by the law their curve
// type selects, the steel core pipe and the casing or pipe wall elastic-perfectly plastic, with
// the yield and sixty-percent marks of the current thrust.
#pragma once

#include "core/engine_state.h"

namespace vgo {

void Compute_Rebar_Slice_Stresses(Engine_State& state);
void Compute_Core_Steel_Slice_Stresses(Engine_State& state);
void Compute_Casing_Steel_Stress(Engine_State& state);

// The stress of a strand or high-strength bar (laws 4 to 9) at strain e, prestrain included,
// in ksi; the deformed bars of law 9 yield at fpu_ksi, the strength of the section's bars.
double Strand_Law_Stress_Ksi(int curve_type, double e, double fpu_ksi);

}  // namespace vgo
