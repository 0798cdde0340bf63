// One-value records, phrase lines and the error block of the section input.
#include "input/section_records.h"

#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/free_format.h"

namespace vgo {

namespace {

// A one-value record notes the line its value stood on, for the checks made once the
// section is read.
template <typename T>
bool Read_Noted(Engine_State& state, T& value, Record_Value target) {
  if (!Read_Record(state, {target})) return false;
  auto& input = state.files.input;
  input.note_value_line(&value, input.last_record().last);
  return true;
}

bool Read_Scaled(Engine_State& state, double& value, double si_divisor) {
  if (!Read_Value(state, value)) return false;
  if (state.options.IUNITS == i_SI) value /= si_divisor;
  return true;
}

}  // namespace

bool Read_Value(Engine_State& state, double& value) { return Read_Noted(state, value, Real_Value(value)); }

bool Read_Value(Engine_State& state, int& value) { return Read_Noted(state, value, Int_Value(value)); }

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

void Stop_Section_Input_Error(Engine_State& state, std::initializer_list<std::string_view> lines,
                              const void* value) {
  const auto& input = state.files.input;
  const int value_line = input.value_line(value);
  std::string where;
  if (value_line > 0) {
    where = Numbered("Line ", value_line, " of the input data file holds that value.");
  } else if (input.line_number() > 0) {
    where = Numbered("Line ", input.line_number(), " of the input data file was the last line read.");
  }
  // The place follows the last line of text, before the block's closing empty lines.
  std::size_t text_lines = lines.size();
  while (text_lines > 0 && lines.begin()[text_lines - 1].empty()) --text_lines;
  const auto write = [&](Text_Channel& channel) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
      channel.line(lines.begin()[k]);
      if (k + 1 == text_lines && !where.empty()) channel.line(where);
    }
    if (text_lines == 0 && !where.empty()) channel.line(where);
  };
  write(state.files.report);
  // The runtime file, which the host shows, gets the problem too, under the error's head.
  Name_Error_In_Runtime_File(state, kSectionInputFault);
  write(state.files.runtime);
  Stop_With_Error(state, kSectionInputFault);
}

}  // namespace vgo
