// The readers of the two older input formats: the previous-version records after a "VARNOP5"
// tag line, and the untagged records of the oldest files, read from line 1. Both fill the
// input tables the keyword reader fills, so the rest of the run cannot tell the formats apart.
#pragma once

namespace vgo {

struct Engine_State;

// From the line after the tag; returns after the last record of the computation option, or at
// once after an input error with state.run.i_ErrorNumber positive.
void Read_Previous_Version_Input(Engine_State& state);

// From the first line (the title); returns when the records the data call for are read, or at
// once after an input error.
void Read_Untagged_Input(Engine_State& state);

}  // namespace vgo
