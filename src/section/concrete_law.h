// The concrete law of the section computation: the parameters a section derives from its
// strength, and the stress of every slice under a trial strain state, tension to cracking
// included. One law serves every section that has concrete.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Ec, fr, eps0, et and 0.6 fy of the working set's concrete and steel; model code 1 (no
// concrete) sets Ec to 0 alone.
void Compute_Concrete_Parameters(Engine_State& state, int model_code);

// The concrete of every slice from rd_Slice_Strain; sets b_Concrete_Cracked and records the
// strain of the tension face of the current point.
void Compute_Concrete_Slice_Stresses(Engine_State& state);
// The concrete inside a steel core (core concrete model code 2): the parabola alone.
void Compute_Inner_Concrete_Slice_Stresses(Engine_State& state);

// The parameters of a strength f'c in the section's stress unit for a section whose bars or
// strands follow curve_type, as Compute_Concrete_Parameters derives them.
Concrete_Model_Parameters Concrete_Parameters_Of(double fc, double steel_yield, int section_units, int curve_type);

// The law has a tension branch only when 1 + fr/f'c > 0, and a compression branch only for
// f'c > 0; the input is refused otherwise, before any section is computed.
bool Concrete_Strength_Usable(double fc, int section_units, int curve_type);

}  // namespace vgo
