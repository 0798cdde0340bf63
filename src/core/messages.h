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

// An error of the run as one value: its kind and its number. Its 8-character stop name, its
// end code and the head line of its block are formed from it here and nowhere else.
enum class Error_Kind {
  Input,    // Input Data Error No. n: "INP000nn", end code 100 + n
  Runtime,  // Runtime Error No. n: "RUN000nn", end code 200 + n
  // An end whose code is its own number, outside both ranges: "RUN00" and the three digits
  // of the code, headed as a runtime error of that number.
  Own_End_Code,
};

struct Run_Error {
  Error_Kind kind = Error_Kind::Runtime;
  int number = 0;
  friend constexpr bool operator==(Run_Error, Run_Error) = default;
};

constexpr Run_Error Input_Error(int n) { return {Error_Kind::Input, n}; }
constexpr Run_Error Runtime_Error(int n) { return {Error_Kind::Runtime, n}; }

constexpr int kInputErrorEndCodeBase = 100;
constexpr int kRuntimeErrorEndCodeBase = 200;

// The value VGO returns when the run ends with this error.
constexpr int End_Code(Run_Error error) {
  switch (error.kind) {
    case Error_Kind::Input:
      return kInputErrorEndCodeBase + error.number;
    case Error_Kind::Runtime:
      return kRuntimeErrorEndCodeBase + error.number;
    case Error_Kind::Own_End_Code:
      break;
  }
  return error.number;
}

// The errors themselves are named in core/error_catalogue.h.

// "INP000nn", "RUN000nn", or "RUN00" and three digits for an end of its own code.
std::string Stop_Name(Run_Error error);
// "**** Input Data Error No. n ****" or "**** Runtime Error No. n ****".
std::string Error_Head(Run_Error error);
// The five-asterisk form of the keyword readers: "***** Input Data Error No. n *****".
std::string Error_Head_Five(Run_Error error);

// A real value in the text of a message block, as ESw.d writes it, except that an exponent of
// three digits keeps its E ("9.999889E-321", where the Fortran field drops it to make room):
// a message sets the value beside limits such as "1.0E-20", and a reader takes "9.999889-321"
// for a difference. The report's fields keep the Fortran form.
std::string Message_ES(double value, int w, int d);

// Records the end code and, for 1..299, writes the stop line with the stop name to the report.
// A runtime file that has not been given the head line of an error block yet gets it first
// (see Name_Error_In_Runtime_File).
void Stop_With_Error(Engine_State& state, Run_Error error);
// The host shows the runtime file, so an error end names its error there even when its block
// went to the report alone: the head line the report got, or the error's own head, after two
// empty lines. Nothing when the runtime file has an error head already, or is not a file of
// the run yet. A reader that writes lines of its own to the runtime file calls it first, so
// that the head stands above them.
void Name_Error_In_Runtime_File(Engine_State& state, Run_Error error);
// The stop of an error whose report names it by one line of the fault and no block head (a
// modulus that is not a number): that line to the report, the same line after two empty lines
// to a runtime file that does not name an error yet, in the place of a head, then the stop.
void Stop_With_Error_Line(Engine_State& state, Run_Error error, std::string_view line);
// An input file of 0 bytes: its block to the runtime file, then the stop, which adds the
// report's own lines of the same error.
void Stop_For_Empty_Input_File(Engine_State& state);

void Reset_Warning_Registry(Warning_Registry& registry);
// code is the negated warning code (for example -302); codes outside 1..4000 register nothing.
void Add_Warning(Warning_Registry& registry, int code);
// The end code a run without error takes from its warnings: 0 with none, the negated code
// when one code alone was registered (however often), kEndCodeSeveralWarnings otherwise.
int Warning_End_Code(const Warning_Registry& registry);
// Writes the summary to the report and recounts the registry (the count of distinct codes
// replaces i_WarningLast).
void Print_Warning_Summary(Engine_State& state);

// Writes each text as one line (an empty text is an empty line).
void Write_Lines(Text_Channel& channel, std::initializer_list<std::string_view> lines);

// An error whose block the host must see as well as the report: the block to the runtime file,
// then to the report, then the error stop.
void Stop_With_Block_In_Both_Files(Engine_State& state, std::initializer_list<std::string_view> block,
                                   Run_Error error);

}  // namespace vgo
