// The "SECTIONS" section of the keyword format: the pile section records, their materials and
// elastic shapes, and from them the pile length and the property rows by depth.
#pragma once

namespace vgo {

struct Engine_State;
struct Pile_Section_Record;

// Called by the keyword frame after the "SECTIONS" line; reads the section count and the
// section records, and returns at once with state.run.i_ErrorNumber positive after an error.
void Read_Sections_Data(Engine_State& state);

// The shape records of an elastic section s (type 11), or of one with a plastic moment capacity
// (type 12), with the section's rows of the property table.
void Read_Elastic_Section_Data(Engine_State& state, int s);
void Read_Elastic_Mcap_Section_Data(Engine_State& state, int s);

// The values of record s that the section computation divides by or takes roots of (concrete
// strength, steel moduli and strengths, walls that fit their tubes), refused with input error
// 95 so that no section is computed into values that are not numbers.
bool Section_Values_Usable(Engine_State& state, int s, const Pile_Section_Record& r);

}  // namespace vgo
