// Test support for the two older input formats: states whose input is handed over as the entry
// hands it (after a "VARNOP5" tag line, otherwise rewound to line 1), files assembled from
// named records so that a test changes only the record it is about, and row checks.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/engine_state.h"
#include "input/free_format.h"
#include "input/input_test_support.h"
#include "input/unit_conversion.h"

namespace vgo::testing {

// The entry's hand-over: the first value of line 1 is the tag; any tag but "VARNOP5" (and
// "VARNOP6") sends the file back to its first line.
inline void Hand_Over_As_The_Entry_Does(Engine_State& state) {
  state.run.format_tag = "3      ";
  const Record_Value tag[1] = {Text_Value(state.run.format_tag, 7)};
  Read_Free_Format(state.files.input, tag);
  if (state.run.format_tag != "VARNOP5" && state.run.format_tag != "VARNOP6") state.files.input.rewind();
}

inline std::unique_ptr<Engine_State> State_With_Older_Input(std::string text) {
  auto state = State_With_Input(std::move(text));
  Hand_Over_As_The_Entry_Does(*state);
  return state;
}

// A fixture of tests/fixtures/<folder>.
inline std::unique_ptr<Engine_State> State_With_Older_Fixture(const std::string& folder, const std::string& name) {
  const std::string text = Read_File(std::string(VGO_FIXTURES_DIR) + "/" + folder + "/" + name);
  EXPECT_FALSE(text.empty()) << folder << "/" << name;
  return State_With_Older_Input(text);
}

// The conversion as the run calls it after the echo.
inline void Convert_As_The_Run_Does(Engine_State& state) {
  auto& options = state.options;
  if (options.IUNITS == i_USCS) options.b_InputConverted = false;
  if (options.IUNITS == i_SI) options.b_InputConverted = true;
  if (options.IUNITS == i_USCS) {
    Convert_USCS_Input(state);
  } else {
    Convert_SI_Input(state);
  }
}

// A file of named records in a fixed order; each test replaces the records it is about. An
// empty record text leaves the record out.
class Record_File {
 public:
  Record_File(std::initializer_list<std::pair<std::string, std::string>> records) : order_(records) {}
  Record_File& Set(const std::string& name, std::string text) {
    for (auto& [key, value] : order_) {
      if (key == name) {
        value = std::move(text);
        return *this;
      }
    }
    ADD_FAILURE() << "no record " << name;
    return *this;
  }
  std::string Text() const {
    std::string text;
    for (const auto& [key, value] : order_) {
      if (value.empty()) continue;
      text += value;
      text += '\n';
    }
    return text;
  }

 private:
  std::vector<std::pair<std::string, std::string>> order_;
};

// Entries 1..n of a 1-based table equal the values given, in order.
template <typename T, std::size_t N>
void Expect_Rows(const std::array<T, N>& table, std::initializer_list<T> values, const char* what) {
  std::size_t k = 1;
  for (const T& value : values) {
    EXPECT_EQ(table[k], value) << what << " row " << k;
    ++k;
  }
}

// The line the next read of the input would take ("" at the end of the file).
inline std::string Next_Line(Engine_State& state) {
  std::string line;
  if (!state.files.input.read_line(line)) return "";
  return line;
}

// The block of Input Data Error No. 92 for a count beyond its table.
inline std::string Over_Limit_Block(const std::string& items, int count, int limit) {
  return Joined({"**** Input Data Error No. 92 ****", "",
                 "Problem:  The number of " + items + " in the input, " + std::to_string(count) +
                     ", exceeds the limit of " + std::to_string(limit) + ".",
                 "Solution: Reduce the number of " + items + " to " + std::to_string(limit) + " or fewer."});
}

// An input error of a reader: the runtime file holds the block, the report the block (or its
// own variant) and the stop lines, and the end code is 100 + n.
struct Error_Case {
  const char* what;
  std::string file;
  int error;  // n of Input Data Error No. n
  std::string block;
  std::string report_block = {};  // when it differs from the runtime block
};

inline void Expect_Error_Block(void (*reader)(Engine_State&), const Error_Case& c) {
  auto state = State_With_Older_Input(c.file);
  reader(*state);
  EXPECT_EQ(state->run.i_ErrorNumber, 100 + c.error) << c.what;
  const std::string name = "INP" + std::string(c.error < 10 ? "0000" : "000") + std::to_string(c.error);
  EXPECT_EQ(state->files.runtime.text(), c.block) << c.what;
  const std::string& report = c.report_block.empty() ? c.block : c.report_block;
  EXPECT_EQ(state->files.report.text(), report + Stop_Lines(name)) << c.what;
}

}  // namespace vgo::testing
