// libFuzzer targets of the two older-format readers: arbitrary bytes as the input data file,
// handed over the way the entry hands it (after a "VARNOP5" tag line, otherwise from line 1),
// read by the reader this target is built for (VGO_FUZZ_PREVIOUS_VERSION selects the
// previous-version reader, otherwise the untagged one), then echoed with its final checks,
// converted to internal units and the sections' bending stiffness computed (or, for analysis
// type 4, the user's curves read) as the run would. Any crash, hang or sanitizer report is a
// fault; input errors are expected.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/engine_state.h"
#include "fuzz_state.h"
#include "input/free_format.h"
#include "input/older_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vgo::Engine_State* const state = &vgo::fuzzing::Fresh_State(data, size);
  auto& files = state->files;
  files.input.skip_byte_order_mark();
  auto& tag = state->run.format_tag;
  tag = "3      ";
  const vgo::Record_Value tag_value[1] = {vgo::Text_Value(tag, 7)};
  vgo::Read_Free_Format(files.input, tag_value);
  if (tag != "VARNOP5") files.input.rewind();
#ifdef VGO_FUZZ_PREVIOUS_VERSION
  vgo::Read_Previous_Version_Input(*state);
#else
  vgo::Read_Untagged_Input(*state);
#endif
  vgo::fuzzing::Run_Through_Sections(*state);
  return 0;
}
