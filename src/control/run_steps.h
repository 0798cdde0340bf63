// The run sequence and the steps it calls. The steps that other rooms supply are reached
// through this table, so that the order of a run is fixed in one place and a test can run the
// sequence with steps of its own.
#pragma once

#include "core/engine_state.h"
#include "core/messages.h"

namespace vgo {

class File_System;

struct Clock_Reading {
  int year = 0;
  int month = 0;  // 1..12; anything else prints no date line
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct Run_Steps {
  using Step = void (*)(Engine_State&);
  // A step left null is passed over, except one that the input needs, which is a fault (end 291).
  Step read_keyword = nullptr;           // after the "VARNOP6" line
  Step read_previous_version = nullptr;  // after the "VARNOP5" line
  Step read_untagged = nullptr;          // from line 1
  Step echo_input = nullptr;
  // The physical ranges of the values read, after the echo's own checks.
  Step validate_input = nullptr;
  Step convert_uscs = nullptr;
  Step convert_si = nullptr;
  Step compute_section = nullptr;  // section state.run.i_Current_Section
  Step read_user_ei_curves = nullptr;
  // Per load case: nodes, depths, distributed loads, properties, node maps, soil movement.
  Step set_up_load_case = nullptr;
  // LRFD runs: the factored distributed loads of the combination at the nodes.
  Step combine_lrfd_node_loads = nullptr;
  // Starting soil moduli and the pre-pass of the rock criteria.
  Step initial_soil_moduli = nullptr;
  // Pile-head conditions of the case, then the iteration to convergence.
  Step set_head_conditions = nullptr;
  Step iterate_load_case = nullptr;
  Step print_py_curves = nullptr;
  Step print_load_case_results = nullptr;
  Step length_study = nullptr;
  Step summary_of_pile_responses = nullptr;
  Step pile_head_stiffness = nullptr;
  Clock_Reading (*clock)() = nullptr;
  // What the run's files are resolved, made and put in place on; null: the system's own.
  File_System* file_system = nullptr;
  // Criteria the passes take in place of the soil model table's own; null: none.
  const PY_Criterion_Stand_Ins* criterion_stand_ins = nullptr;
};

// The steps of this build, with the machine's local clock.
Run_Steps Default_Run_Steps();
Clock_Reading Local_Clock();

// What a run starts from that a newly built state does not hold: the version text, the
// warning registry with every text pending, and the not-computed mark of every layer's
// equivalent depth. The zeros and defaults of the rest come from the renewal of the state.
void Initialize_Run(Engine_State& state);
// One complete run from NAMES.DAT in the current directory to the end code, on a state newly
// built or renewed (Renew_Engine_State), as VGO gives it.
int Run_Analysis(Engine_State& state, const Run_Steps& steps);

}  // namespace vgo
