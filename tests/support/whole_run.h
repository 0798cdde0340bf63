// Test support: one whole analysis of an input text with the steps of this build, in a
// scratch folder with the standard NAMES.DAT and a fixed clock, and the three files it wrote.
#pragma once

#include <string>
#include <vector>

#include "control/run_steps.h"

namespace vgo::testing {

struct Finished_Run {
  int end_code = 0;
  std::string report;
  std::string plot;
  std::string runtime;
};

// `steps` in place of this build's (their clock is replaced by the fixed one).
Finished_Run Run_Whole_Input(const std::string& input, Run_Steps steps = Default_Run_Steps());

// The depth, deflection, moment, shear and soil reaction of every "Line 10" record of a plot
// file, in order (every node of every load case).
std::vector<std::vector<double>> Plotted_Node_Records(const std::string& plot);

}  // namespace vgo::testing
