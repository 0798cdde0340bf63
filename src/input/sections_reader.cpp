// The "SECTIONS" reader. Its records (section count, geometry, materials, bars, strands,
// elastic shapes) are read here; until that reading is built the keyword frame reaches this
// routine, which reads nothing, so the frame takes the next line as a keyword line.
#include "input/sections_reader.h"

#include "core/engine_state.h"

namespace vgo {

void Read_Sections_Data(Engine_State& state) { static_cast<void>(state); }

}  // namespace vgo
