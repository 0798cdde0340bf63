// libFuzzer target: arbitrary bytes as the input data file of the keyword reader, read the way
// the entry hands a file over (after a "VARNOP6" tag line, or from line 1 without one), then
// echoed with its final checks. Any crash, hang or sanitizer report is a fault of the reader or
// the echo; input errors are expected.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/engine_state.h"
#include "core/field_writers.h"
#include "fuzz_state.h"
#include "input/free_format.h"
#include "input/input_echo.h"
#include "input/keyword_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vgo::Engine_State* const state = &vgo::fuzzing::Fresh_State(data, size);
  auto& files = state->files;
  files.input.skip_byte_order_mark();
  std::string tag = "3      ";
  const vgo::Record_Value tag_value[1] = {vgo::Text_Value(tag, 7)};
  vgo::Read_Free_Format(files.input, tag_value);
  if (tag != "VARNOP6") files.input.rewind();
  vgo::Read_Input_Keyword_Format(*state);
  if (state->run.i_ErrorNumber > 0) return 0;
  // The echo and its final checks run on what the reader accepted, as in a run.
  vgo::Set_Unit_Labels(state->units, state->options.IUNITS);
  vgo::Echo_Input_Data(*state);
  return 0;
}
