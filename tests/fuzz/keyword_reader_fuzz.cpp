// libFuzzer target: arbitrary bytes as the input data file of the keyword reader, read the way
// the entry hands a file over (after a "VARNOP6" tag line, or from line 1 without one). Any
// crash, hang or sanitizer report is a fault of the readers; input errors are expected.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/engine_state.h"
#include "input/free_format.h"
#include "input/keyword_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One state rebuilt in place for every input: each input starts from fresh tables, without a
  // megabyte allocation per input through the sanitizer's allocator.
  static auto* const storage = new vgo::Engine_State();
  std::destroy_at(storage);
  vgo::Engine_State* const state = std::construct_at(storage);
  auto& files = state->files;
  files.report.open_memory();
  files.plot.open_memory();
  files.runtime.open_memory();
  files.error.open_memory();
  files.input.open_text(std::string(reinterpret_cast<const char*>(data), size));
  std::string tag = "3      ";
  const vgo::Record_Value tag_value[1] = {vgo::Text_Value(tag, 7)};
  vgo::Read_Free_Format(files.input, tag_value);
  if (tag != "VARNOP6") files.input.rewind();
  vgo::Read_Input_Keyword_Format(*state);
  return 0;
}
