// Test support for building states and reading what a run wrote.
#include "support/test_state.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace vgo::testing {

std::unique_ptr<Engine_State> Make_State() {
  auto state = std::make_unique<Engine_State>();
  state->files.report.open_memory();
  state->files.plot.open_memory();
  state->files.runtime.open_memory();
  state->files.error.open_memory();
  return state;
}

void Renew_State(std::unique_ptr<Engine_State>& state) {
  // The pointer is released for the renewal call and handed back to the same unique_ptr
  // afterwards, so ownership of the one object is kept throughout.
  Engine_State* renewed = state.release();
  Renew_Engine_State(renewed);
  state.reset(renewed);
  // The four channels are put in memory again after the renewal, in the same order as Make_State.
  state->files.report.open_memory();
  state->files.plot.open_memory();
  state->files.runtime.open_memory();
  state->files.error.open_memory();
}

std::vector<std::string> Lines_Of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final newline adds no empty last line: "a\nb\n" gives {"a","b"}, while "a\n\nb" gives
  // {"a","","b"} and "" gives no lines.
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Lines_With(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines_Of(text)) {
    if (line.find(part) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

std::string Without_Date_And_Time(const std::string& text) {
  std::string kept;
  for (const std::string& line : Lines_Of(text)) {
    // The whole line is replaced when "Date:" or "Time:" appears anywhere in it.
    const bool when = line.find("Date:") != std::string::npos || line.find("Time:") != std::string::npos;
    kept += when ? std::string("<date and time>") : line;
    // Every kept line ends in a newline, so a text without a final one gains one.
    kept += '\n';
  }
  return kept;
}

std::string Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace vgo::testing
