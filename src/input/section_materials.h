// The concrete, reinforcing-bar and prestressing-strand records that follow the dimensions of
// a concrete pile section. Each reader fills record s of the section table and returns at once
// with state.run.i_ErrorNumber positive after an error.
#pragma once

#include "core/engine_state.h"

namespace vgo {

void Read_Concrete_Data(Engine_State& state, int s);
void Read_Rebar_Data(Engine_State& state, int s);
void Read_Strands_Data(Engine_State& state, int s);

}  // namespace vgo
