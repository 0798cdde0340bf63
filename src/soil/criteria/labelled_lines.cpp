// Lines of the printed curves laid out by column rather than by a fixed label width.
#include "soil/criteria/labelled_lines.h"

#include "core/fortran_format.h"
#include "soil/py_frame.h"

namespace vgo {

std::string Label_At_Column_56(std::string_view label) {
  std::string text(label);
  fmt::put_T(text, 56);
  text += "= ";
  return text;
}

void Write_Tabbed_PY_Column_Header(Engine_State& state) {
  auto& report = state.files.report;
  const auto& units = state.units;
  std::string& line = report.open_line();
  line += "        y, ";
  line += PY_Length_Unit(units);
  fmt::put_T(line, 22);
  line += "p, ";
  line += PY_Force_Per_Length_Unit(units);
  report.end_line();
  report.line("---------------   ---------------");
}

}  // namespace vgo
