// One-value records, phrase lines and the error block of the section input.
#include "input/section_records.h"

#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/free_format.h"

namespace vgo {

namespace {

bool Read_Scaled(Engine_State& state, double& value, double si_divisor) {
  if (!Read_Value(state, value)) return false;
  if (state.options.IUNITS == i_SI) value /= si_divisor;
  return true;
}

}  // namespace

bool Read_Value(Engine_State& state, double& value) { return Read_Record(state, {Real_Value(value)}); }

bool Read_Value(Engine_State& state, int& value) { return Read_Record(state, {Int_Value(value)}); }

bool Read_Length(Engine_State& state, double& value) { return Read_Scaled(state, value, 1000.0); }

bool Read_Area(Engine_State& state, double& value) { return Read_Scaled(state, value, 1.0E6); }

bool Read_Inertia(Engine_State& state, double& value) { return Read_Scaled(state, value, 1.0E12); }

bool Read_Phrase(Engine_State& state, std::string& line) { return Read_Text_Line(state, line, kInputTextWidth); }

bool Is_Phrase(std::string_view line, std::string_view phrase) {
  return line.substr(0, phrase.size()) == phrase &&
         line.find_first_not_of(' ', phrase.size()) == std::string_view::npos;
}

std::string_view Without_Trailing_Blanks(std::string_view line) {
  const std::size_t end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
}

std::string Numbered(std::string_view text, long long number, std::string_view after) {
  std::string line(text);
  fmt::put_I0(line, number);
  line += after;
  return line;
}

void Stop_Section_Input_Error(Engine_State& state, std::initializer_list<std::string_view> lines) {
  Write_Lines(state.files.report, lines);
  Stop_With_Error(state, kSectionInputFault);
}

}  // namespace vgo
