// What the readers of the section records share: one-value records with the SI scaling of
// section dimensions read in millimetres, the exact matching of phrase lines, and the "INPUT
// ERROR" block of the section input.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/engine_state.h"

namespace vgo {

// One free-format record of one value; false after an unreadable record (the run is stopped).
bool Read_Value(Engine_State& state, double& value);
bool Read_Value(Engine_State& state, int& value);
// Each notes the line of its value (Input_Channel::note_value_line).
// A record of one section dimension: in SI runs a length read in millimetres is kept in metres,
// an area in square metres, a second moment of area in metres to the fourth.
bool Read_Length(Engine_State& state, double& value);
bool Read_Area(Engine_State& state, double& value);
bool Read_Inertia(Engine_State& state, double& value);

// A 256-character phrase line; false after an unreadable line.
bool Read_Phrase(Engine_State& state, std::string& line);
// The line holds exactly the phrase from column 1, with nothing after it but blanks.
bool Is_Phrase(std::string_view line, std::string_view phrase);
// The line without its trailing blanks, for a message that names it.
std::string_view Without_Trailing_Blanks(std::string_view line);

// text, then the number in the fewest columns, then after: a line of a message.
std::string Numbered(std::string_view text, long long number, std::string_view after = {});

// The lines of an input error of the section records and the line that places it in the
// input data file: that of `value` where a one-value record of the section records filled it,
// else the last line read (none before the first). To the report and, under the error's head,
// to the runtime file; then the stop "INP00095".
void Stop_Section_Input_Error(Engine_State& state, std::initializer_list<std::string_view> lines,
                              const void* value = nullptr);

}  // namespace vgo
