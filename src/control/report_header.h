// The first lines of every report: banner, user lines, the files of the run, date and time.
#pragma once

#include <string_view>

#include "control/run_steps.h"

namespace vgo {

struct Path_Pieces {
  std::string_view drive;
  std::string_view directory;
  std::string_view name;
  std::string_view extension;  // period included, at most 5 characters
};

// Splits a file name as the host writes it (drive "C:", "\" or "/" separators).
Path_Pieces Split_Path(std::string_view path);

void Write_Report_Header(Engine_State& state, const Clock_Reading& now);
void Print_Analysis_Date_Time(Engine_State& state, const Clock_Reading& now);

}  // namespace vgo
