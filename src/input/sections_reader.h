// The "SECTIONS" section of the keyword format: the pile section records.
#pragma once

namespace vgo {

struct Engine_State;

// Called by the keyword frame after the "SECTIONS" line; reads the section count and the
// section records, and returns at once with state.run.i_ErrorNumber positive after an error.
void Read_Sections_Data(Engine_State& state);

}  // namespace vgo
