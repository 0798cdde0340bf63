// Input errors that every reader of the input data file shares: a record that cannot be read
// (No. 93), a count or code that the tables cannot take (No. 92) and the unrecognised line of
// the keyword format (No. 99). Each writes its block, stops the run and leaves the caller to
// return.
#pragma once

#include <string_view>

namespace vgo {

struct Engine_State;

// Input Data Error No. 93, to the runtime file and the report. `detail` is the second problem
// line (what was expected and what was found), already indented under the first.
void Stop_Unreadable_Record(Engine_State& state, int line, std::string_view detail);

// Input Data Error No. 92 for a count larger than its table: `items` names what is counted
// ("soil layers", "points of user p-y curve 3").
void Stop_Count_Over_Limit(Engine_State& state, std::string_view items, int count, int limit);

// Input Data Error No. 92 for a code outside the range it selects from: `what` names the code
// ("soil-model code of layer 2").
void Stop_Code_Out_Of_Range(Engine_State& state, std::string_view what, int value, int low, int high);

// The "***** INPUT ERROR *****" block of an unrecognised or out-of-order line, showing
// state.Input_Line, to the report and then the runtime file; error 99.
void Stop_Unrecognized_Line(Engine_State& state);

}  // namespace vgo
