// The placement checks of the section records: every bar and strand within the concrete of its
// section and clear of its void or core, a core inside its casing, a void inside its pile.
#pragma once

namespace vgo {

struct Engine_State;
struct Pile_Section_Record;

// Input error 95, naming the section and the bar or strand, for the first bar or strand of
// record s whose nominal circle lies partly outside the concrete (beside or below the faces of
// a rectangle, beyond the radius of a shaft or inside its casing, outside the faces or the
// chamfers of a prestressed pile) or inside its void or core; and for a core as large as its
// casing's inside or a void as large as its pile. False after the error. The older formats
// place the strands themselves, and their error says so and where the user can place them.
enum class Strand_Placement { Given, By_Format };
bool Section_Placement_Usable(Engine_State& state, int s, const Pile_Section_Record& r,
                              Strand_Placement strands = Strand_Placement::Given);

}  // namespace vgo
