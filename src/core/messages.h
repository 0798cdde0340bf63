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
// "INP000nn", "RUN000nn" or "RUN00999". A runtime file that has not been given the head line
// of an error block yet gets it first (see Name_Error_In_Runtime_File).
void Stop_With_Error(Engine_State& state, std::string_view name, int number);
// The host shows the runtime file, so an error end names its error there even when its block
// went to the report alone: the head line the report got, or the head of the stop's own name
// ("**** Input Data Error No. nn ****", "**** Runtime Error No. nn ****"), after two empty
// lines. Nothing when the runtime file has an error head already, or is not a file of the run
// yet. A reader that writes lines of its own to the runtime file calls it first, so that the
// head stands above them.
void Name_Error_In_Runtime_File(Engine_State& state, std::string_view name, int number);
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
