// Test support: an Engine_State on the heap (it is several megabytes) whose four output
// channels are held in memory, so a test can call any routine and read what it wrote.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/engine_state.h"

namespace vgo::testing {

std::unique_ptr<Engine_State> Make_State();
// The renewal that VGO makes before each run, on a test's state, whose channels are then held
// in memory again: what a second run in one process starts from.
void Renew_State(std::unique_ptr<Engine_State>& state);

// The lines of a channel's text, without their ends.
std::vector<std::string> Lines_Of(const std::string& text);
// The lines of the text that hold `part`, in order.
std::vector<std::string> Lines_With(const std::string& text, const std::string& part);

// The text with every line that names when the run was made (its date or time) replaced by one
// mark, so that two runs of one input compare equal.
std::string Without_Date_And_Time(const std::string& text);

// Reads a whole file (empty when it cannot be read).
std::string Read_File(const std::string& path);

}  // namespace vgo::testing
