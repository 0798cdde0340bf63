// The steps of the product: every step a run can need is here.
#include <ctime>

#include "control/head_stiffness.h"
#include "control/iteration.h"
#include "control/length_study.h"
#include "control/load_case_results.h"
#include "control/node_loads.h"
#include "control/pile_response_summary.h"
#include "control/pile_setup.h"
#include "control/py_curves_at_depths.h"
#include "control/run_steps.h"
#include "input/input_echo.h"
#include "input/input_validation.h"
#include "input/keyword_reader.h"
#include "input/older_formats.h"
#include "input/unit_conversion.h"
#include "section/section_driver.h"
#include "section/user_ei_curves.h"

namespace vgo {

// Local time of the run for the report header; tm_year counts from 1900 and tm_mon from 0, hence
// the offsets.
Clock_Reading Local_Clock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Where localtime_r cannot convert the time, a default reading is returned rather than a partial
  // one.
  if (localtime_r(&now, &local) == nullptr) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// Every step field is set here; Require_Steps_For_Input throws an internal fault when a
// computation the input asks for has no step, so a field left null ends such a run.
Run_Steps Default_Run_Steps() {
  Run_Steps steps;
  steps.read_keyword = &Read_Input_Keyword_Format;
  steps.read_previous_version = &Read_Previous_Version_Input;
  steps.read_untagged = &Read_Untagged_Input;
  steps.echo_input = &Echo_Input_Data;
  steps.validate_input = &Validate_Input;
  steps.convert_uscs = &Convert_USCS_Input;
  steps.convert_si = &Convert_SI_Input;
  steps.clock = &Local_Clock;
  steps.compute_section = [](Engine_State& state) { Compute_Section_Capacity_And_EI(state); };
  steps.read_user_ei_curves = &Read_User_EI_Curves;
  steps.set_up_load_case = &Set_Up_Load_Case;
  steps.combine_lrfd_node_loads = &Combine_LRFD_Node_Loads;
  // The starting moduli of the set-up, then the vuggy limestone layers at zero deflection.
  steps.initial_soil_moduli = [](Engine_State& state) {
    Set_Initial_Soil_Moduli(state);
    // A failure of the starting moduli leaves the error number set, so the prepass is skipped and
    // Run_Load_Cases ends the run at its next test.
    if (state.run.i_ErrorNumber > 0) return;
    Vuggy_Limestone_Prepass(state);
  };
  steps.set_head_conditions = &Set_Pile_Head_Conditions;
  steps.iterate_load_case = &Iterate_Load_Case;
  steps.print_py_curves = &Print_PY_Curves_At_Depths;
  // The results are computed first and then printed, both for the case Run_Load_Cases is on
  // (run.i_Load_Case).
  steps.print_load_case_results = [](Engine_State& state) {
    Compute_Load_Case_Results(state, state.run.i_Load_Case);
    Print_Load_Case_Results(state, state.run.i_Load_Case);
  };
  steps.summary_of_pile_responses = &Print_Summary_Of_Pile_Responses;
  // Run_Load_Cases calls this only for non-LRFD cases that are flagged for the length study.
  steps.length_study = [](Engine_State& state) { Compute_Deflection_Vs_Pile_Length(state, state.run.i_Load_Case); };
  steps.pile_head_stiffness = &Compute_Pile_Head_Stiffness;
  return steps;
}

}  // namespace vgo
