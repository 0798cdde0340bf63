// Error stop, message blocks and the warning registry: how every room of the engine reports
// trouble, so that all blocks share one layout and the end code comes from one place.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/channels.h"
#include "core/tables/warnings.h"

namespace vgo {

struct Engine_State;

// Records the error number and, for 1..299, writes the stop line to the report. The name is
// "INP000nn", "RUN000nn" or "RUN00999".
void Stop_With_Error(Engine_State& state, std::string_view name, int number);
// The 8-character stop name of an input error n (end code 100 + n) and a runtime error n.
std::string Input_Error_Name(int n);
std::string Runtime_Error_Name(int n);

void Reset_Warning_Registry(Warning_Registry& registry);
// code is the negated warning code (for example -302); codes outside 1..4000 register nothing.
void Add_Warning(Warning_Registry& registry, int code);
// Writes the summary to the report and recounts the registry (the count of distinct codes
// replaces i_WarningLast).
void Print_Warning_Summary(Engine_State& state);

// Block headers in the house style.
std::string Input_Data_Error_Header(int n);       // "**** Input Data Error No. n ****"
std::string Input_Data_Error_Header_Five(int n);  // "***** Input Data Error No. n *****"
std::string Runtime_Error_Header(int n);          // "**** Runtime Error No. n ****"

// Writes each text as one line (an empty text is an empty line).
void Write_Lines(Text_Channel& channel, std::initializer_list<std::string_view> lines);

}  // namespace vgo
