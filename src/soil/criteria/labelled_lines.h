// The printed-curve lines that the loess, Piedmont and elastic subgrade criteria share: value
// lines whose "= " stands at column 56 whatever the label, and the column header whose p
// column starts at column 22.
#pragma once

#include <string>
#include <string_view>

#include "core/engine_state.h"

namespace vgo {

// The label padded to column 55, then "= ": the label argument of Write_PY_Value_Line.
std::string Label_At_Column_56(std::string_view label);

// "        y, " with the length unit, "p, " with force per length from column 22, then
// "---------------   ---------------".
void Write_Tabbed_PY_Column_Header(Engine_State& state);

}  // namespace vgo
