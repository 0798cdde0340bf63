// Test support: one whole analysis of an input text with the steps of this build, in a
// scratch folder with the standard NAMES.DAT and a fixed clock, and the three files it wrote.
#pragma once

#include <string>
#include <vector>

#include "control/run_steps.h"
#include "support/beam_on_springs.h"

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

// Load case `number` (from 1) of a run of nodes 0..`beam.increments` a case against the
// independent beam on springs of the same pile, soil and head loads. On the run's own mesh the
// two solve the same difference equations apart and meet within 1e-3 (the run's tolerance and
// the plot's 8 digits; they are found within about 3e-5). On four times the mesh the reference
// is nearer the pile itself: the run stands within `mesh_error` of it, the error of its mesh
// (each caller states its figure, and that 400 increments are within 0.3% of 800).
void Expect_Case_Meets_Beam_On_Springs(const Finished_Run& run, int number, Beam_On_Springs beam, double mesh_error);

}  // namespace vgo::testing
