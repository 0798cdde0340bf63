// Whole analyses for tests, run as the host runs them but in a scratch folder.
#include "support/whole_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "control/run_steps.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo::testing {

namespace {

// Always the same reading, so the date and time a run prints are the same in every run.
Clock_Reading Fixed_Clock() { return {2026, 6, 30, 9, 15, 0}; }

}  // namespace

Finished_Run Run_Whole_Input(const std::string& input, Run_Steps steps) {
  // The folder is the working directory while the run lasts, so the names in NAMES.DAT resolve
  // inside it; the three files are read back before it is removed at return.
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", input);
  steps.clock = &Fixed_Clock;
  auto state = Make_State();
  Finished_Run run;
  run.end_code = Run_Analysis(*state, steps);
  run.report = folder.Read("report.out");
  run.plot = folder.Read("plot.plt");
  run.runtime = folder.Read("run.msg");
  return run;
}

std::vector<std::vector<double>> Plotted_Node_Records(const std::string& plot) {
  std::vector<std::vector<double>> records;
  for (const std::string& line : Lines_Of(plot)) {
    // A record is five fields of 15 characters, columns 0 to 74, hence the length of at least 75;
    // a field that does not parse reads as 0.
    if (line.find("Line 10(") == std::string::npos || line.size() < 75) continue;
    std::vector<double> values;
    for (std::size_t k = 0; k < 5; ++k) values.push_back(std::strtod(line.substr(15 * k, 15).c_str(), nullptr));
    records.push_back(values);
  }
  return records;
}

void Expect_Case_Meets_Beam_On_Springs(const Finished_Run& run, int number, Beam_On_Springs beam, double mesh_error) {
  SCOPED_TRACE("load case " + std::to_string(number));
  const auto records = Plotted_Node_Records(run.plot);
  // With 40 increments, a case has 41 nodes, and case 2 takes records 41 through 81.
  const std::size_t nodes = static_cast<std::size_t>(beam.increments) + 1, first = (static_cast<std::size_t>(number) - 1) * nodes;
  ASSERT_GE(records.size(), first + nodes);
  // Head deflection is column 1 of the case's first node; the moment is the largest absolute
  // column 2 over its nodes.
  double head = records[first][1], moment = 0.0;
  for (std::size_t n = first; n < first + nodes; ++n) moment = std::max(moment, std::fabs(records[n][2]));
  const Beam_Solution same = Solve_Beam_On_Springs(beam);
  // `beam` is a copy, so the caller's mesh is left as given.
  beam.increments *= 4;
  const Beam_Solution fine = Solve_Beam_On_Springs(beam);
  ASSERT_TRUE(same.converged && fine.converged);
  EXPECT_NEAR(head, same.head_deflection, 1.0E-3 * std::fabs(same.head_deflection));
  EXPECT_NEAR(moment, same.largest_moment, 1.0E-3 * same.largest_moment);
  EXPECT_NEAR(head, fine.head_deflection, mesh_error * std::fabs(fine.head_deflection));
  EXPECT_NEAR(moment, fine.largest_moment, mesh_error * fine.largest_moment);
}

}  // namespace vgo::testing
