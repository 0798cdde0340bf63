// Steel strength, modulus, diameter and area of a prestressing strand from its grade and size,
// as the section readers take them from the strand table.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Sets rd_Strand_fpu and rd_Rebar_Modulus of section s from its i_Strand_Grade, and the
// diameter and area of strand k from the strand's own size index (in metres in SI runs).
// A grade outside the table sets nothing; a size outside the grade's list sets no diameter and
// area (and for the deformed bars of grade 5 no strength). False in either case, so that the
// reader can refuse the strand.
bool Set_Strand_Properties(Engine_State& state, int s, int k);

}  // namespace vgo
