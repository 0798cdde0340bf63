// The section pages of the report: the heading of every section, the dimension block of its
// type, strand details, bar tables, and the headings the moment-curvature tables stand under.
// They read the working set as the driver leaves it and the section's record.
#pragma once

#include "core/engine_state.h"

namespace vgo {

void Print_Section_Heading(Engine_State& state);
// Types 0 to 10; nothing for the others.
void Print_Dimension_Block(Engine_State& state);
// Prestressed types 5 to 10, right after their dimension block.
void Print_Strand_Details(Engine_State& state);
// The bars of a rectangular pile listed in the input, as the record holds them.
void Print_Listed_Bar_Table(Engine_State& state);
// The bars of a drilled shaft (types 1 to 3) as the computation uses them.
void Print_Rebar_Table(Engine_State& state);

void Print_Concrete_Properties(Engine_State& state);
void Print_Bending_Stiffness_Option_Header(Engine_State& state, int option);
void Print_Bending_Stiffness_Table_Header(Engine_State& state, int option);

}  // namespace vgo
