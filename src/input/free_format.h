// The reading unit of every input format: free-format records (a list of values taken in order
// across as many lines as they need) and fixed-column text lines. Kept apart from the readers so
// that the three formats and the late reading of user moment-stiffness curves share one set of
// rules and one error for a record that cannot be read.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/channels.h"

namespace vgo {

struct Engine_State;

enum class Value_Kind { Integer, Real, Text };

// One target of a free-format read. A text target is always left exactly `width` characters
// long: a longer value is cut, a shorter one padded with blanks.
struct Record_Value {
  Value_Kind kind = Value_Kind::Integer;
  int* integer = nullptr;
  double* real = nullptr;
  std::string* text = nullptr;
  std::size_t width = 0;
};

inline Record_Value Int_Value(int& target) { return {Value_Kind::Integer, &target, nullptr, nullptr, 0}; }
inline Record_Value Real_Value(double& target) { return {Value_Kind::Real, nullptr, &target, nullptr, 0}; }
inline Record_Value Text_Value(std::string& target, std::size_t width) {
  return {Value_Kind::Text, nullptr, nullptr, &target, width};
}

enum class Record_Fault {
  None,
  End_Of_File,         // the file ended before every value was read
  Wrong_Kind,          // a value that is no number of the kind asked for
  Out_Of_Range,        // a number too large for its kind
  Unterminated_Quote,  // a quoted text not closed on its line
};

struct Record_Outcome {
  Record_Fault fault = Record_Fault::None;
  // The line of the offending value; for an early end of the file the line on which the
  // record began (the line after the last one when no line was left at all).
  int line = 0;
  // The line on which the record began: its first value's (the line after the last when no
  // value was found).
  int first_line = 0;
  int value = 0;  // 1-based position in the list of the value that could not be read
  Value_Kind expected = Value_Kind::Integer;
  std::string found;  // the offending token, cut to a readable length
  bool ok() const { return fault == Record_Fault::None; }
};

// The free-format rules: values separated by blanks, a comma, or a comma with blanks; lines
// ended before the list is full continue on the next line; the rest of the last line used is
// skipped. An empty value (two commas) and a slash (the rest of the record is empty) leave
// their targets unchanged; r*value stands for r copies and r* for r empty values. Texts are one
// token or a quoted string ('' or "" inside stand for one quote). NaN and infinities are not
// numbers of the input. A read with no targets still consumes one line.
// On a fault the targets read before it keep their new values; the others are unchanged.
Record_Outcome Read_Free_Format(Input_Channel& input, std::span<const Record_Value> values);

// A fixed-column text line: the first `width` characters of the next line, blank-padded.
Record_Outcome Read_Fixed_Line(Input_Channel& input, std::string& text, std::size_t width);

// A real number of a fixed-column numeric field read with no decimals: embedded blanks are
// ignored, a blank field is 0, a field without a decimal point is a whole number.
bool Parse_Fixed_Real(std::string_view field, double& value);

// The second line of the unreadable-record block, saying what was expected and what was found.
std::string Describe_Record_Fault(const Record_Outcome& outcome);

// The same reads on the run's input data file. A fault writes Input Data Error No. 93 and
// stops the run; the result is false then and the caller returns at once.
bool Read_Record(Engine_State& state, std::initializer_list<Record_Value> values);
bool Read_Text_Line(Engine_State& state, std::string& text, std::size_t width = 256);

// A record of one count into `count`, refused with Input Data Error No. 92 when it exceeds the
// table's `limit` (no row is read then, and the count is not stored). An empty value keeps the
// count the table held. `items` names what is counted in the error text.
bool Read_Count_Record(Engine_State& state, int& count, int limit, std::string_view items);

}  // namespace vgo
