// libFuzzer target: arbitrary bytes as the input data file of the keyword reader, read the way
// the entry hands a file over (after a "VARNOP6" tag line, or from line 1 without one), then
// echoed with its final checks, converted to internal units and every section's bending
// stiffness computed, as a run does before its load cases. Any crash, hang or sanitizer report
// is a fault of the reader, the echo or the section computation; input errors are expected.
#include <cstddef>
#include <cstdint>

#include "core/engine_state.h"
#include "fuzz_state.h"
#include "input/free_format.h"
#include "input/keyword_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vgo::Engine_State* const state = &vgo::fuzzing::Fresh_State(data, size);
  auto& files = state->files;
  files.input.skip_byte_order_mark();
  auto& tag = state->run.format_tag;
  tag = "3      ";
  const vgo::Record_Value tag_value[1] = {vgo::Text_Value(tag, 7)};
  vgo::Read_Free_Format(files.input, tag_value);
  if (tag != "VARNOP6") files.input.rewind();
  vgo::Read_Input_Keyword_Format(*state);
  vgo::fuzzing::Run_Through_Sections(*state);
  return 0;
}
