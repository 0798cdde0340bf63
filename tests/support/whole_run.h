// Test support: one whole analysis of an input text with the steps of this build, in a
// scratch folder with the standard NAMES.DAT and a fixed clock, and the three files it wrote.
#pragma once

#include <string>

namespace vgo::testing {

struct Finished_Run {
  int end_code = 0;
  std::string report;
  std::string plot;
  std::string runtime;
};

Finished_Run Run_Whole_Input(const std::string& input);

}  // namespace vgo::testing
