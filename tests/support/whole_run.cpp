// Whole analyses for tests, run as the host runs them but in a scratch folder.
#include "support/whole_run.h"

#include <cstdlib>

#include "control/run_steps.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo::testing {

namespace {

Clock_Reading Fixed_Clock() { return {2026, 6, 30, 9, 15, 0}; }

}  // namespace

Finished_Run Run_Whole_Input(const std::string& input, Run_Steps steps) {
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
    if (line.find("Line 10(") == std::string::npos || line.size() < 75) continue;
    std::vector<double> values;
    for (std::size_t k = 0; k < 5; ++k) values.push_back(std::strtod(line.substr(15 * k, 15).c_str(), nullptr));
    records.push_back(values);
  }
  return records;
}

}  // namespace vgo::testing
