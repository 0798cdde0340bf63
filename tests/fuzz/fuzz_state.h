// The state every fuzz target of the input readers starts an input from: fresh tables, the
// output channels in memory, the input text the bytes given. One state is rebuilt in place for
// every input, so no input pays for a megabyte allocation through the sanitizer's allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/engine_state.h"

namespace vgo::fuzzing {

inline Engine_State& Fresh_State(const std::uint8_t* data, std::size_t size) {
  static auto* const storage = new Engine_State();
  std::destroy_at(storage);
  Engine_State* const state = std::construct_at(storage);
  auto& files = state->files;
  files.report.open_memory();
  files.plot.open_memory();
  files.runtime.open_memory();
  files.error.open_memory();
  files.input.open_text(std::string(reinterpret_cast<const char*>(data), size));
  return *state;
}

}  // namespace vgo::fuzzing
