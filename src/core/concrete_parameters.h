// The parameters that a concrete strength gives the concrete law (Ec, the modulus of rupture,
// eps0, the fracture strain) and whether a strength admits the law at all. They stand in core
// because the section readers refuse an unusable strength before the section computation,
// which derives the same parameters, ever sees it.
#pragma once

#include "core/tables/section_work.h"

namespace vgo {

// The formulas of the law are stated in ksi; SI and general strengths pass through ksi and
// back with this single-precision factor.
inline constexpr double kConcreteKsiToKpa = static_cast<double>(6894.7573f);

// The parameters of a strength f'c in the section's stress unit for a section whose bars or
// strands follow curve_type.
Concrete_Model_Parameters Concrete_Parameters_Of(double fc, double steel_yield, int section_units, int curve_type);

// The law has a tension branch only when 1 + fr/f'c > 0, and a compression branch only for
// f'c > 0; the input is refused otherwise, before any section is computed.
bool Concrete_Strength_Usable(double fc, int section_units, int curve_type);

}  // namespace vgo
