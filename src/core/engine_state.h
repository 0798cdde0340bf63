// Engine_State: every table of a run in one object, grouped by topic. The entry owns one for
// the life of the process and renews it for every call; tests build their own and fill only
// what a routine reads. Every member of every table has its own initialiser: the entry's state
// is default-initialised, not zeroed first, so a member without one would start indeterminate.
#pragma once

#include <string>

#include "core/channels.h"
#include "core/tables/loads.h"
#include "core/tables/options.h"
#include "core/tables/pile.h"
#include "core/tables/py_prepared.h"
#include "core/tables/results.h"
#include "core/tables/run_state.h"
#include "core/tables/section_work.h"
#include "core/tables/sections.h"
#include "core/tables/soil.h"
#include "core/tables/unit_labels.h"
#include "core/tables/warnings.h"

namespace vgo {

struct Engine_State {
  Run_State run;
  Run_Channels files;
  Warning_Registry warnings;
  Unit_Labels units;

  Problem_Title title;
  // The 256-character text of the last keyword line read by the keyword reader.
  std::string Input_Line;
  Run_Options options;
  Solution_Control solution;

  Pile_Geometry geometry;
  Tip_Shear_Curve tip_shear;
  Pile_Node_Model pile_nodes;
  Flat_Stretch_Readings flat_stretch_readings;
  Stiffness_Changes stiffness_changes;
  Pile_Properties_At_Depth pile_properties;
  Pile_Head_Conditions head;
  Solver_Recursion_Arrays recursion;
  Head_System head_system;

  Soil_Layer_Table soil_layers;
  Soil_Property_Profile soil_profile;
  Eff_Unit_Weight_Profile unit_weights;
  User_PY_Curves user_py_curves;
  Soil_Movement_Profile soil_movement;
  PY_Modifier_Table py_modifiers;
  Printed_PY_Depths py_depths;
  PY_Context py;
  PY_Prepared_Table py_prepared;

  Pile_Section_Table sections;
  Section_Property_Table section_properties;
  Axial_Thrust_List axial_thrusts;
  M_EI_Tables m_ei;
  Node_Plastic_Moment_Array Node_Plastic_Moment{};
  Previous_Version_Section_Data old_sections;
  Section_Work section;

  Load_Case_Table load_cases;
  Distributed_Load_Profile dist_loads;
  LRFD_Load_Tables lrfd;
  LRFD_Node_Loads lrfd_node_loads;
  LRFD_Thrust_List lrfd_thrusts;

  Section_Case_Maxima section_maxima;
  Node_Response node_response;
  Load_Case_Summary case_summary;
  Pile_Head_Stiffness_Table head_stiffness;
  Length_Study_Table length_study;

  // The stand-in criteria of the run, as its steps hand them in; null: the table's own.
  const PY_Criterion_Stand_Ins* criterion_stand_ins = nullptr;
};

// Every table back to what a newly loaded engine holds, so that a run's files depend on its
// input alone and never on the runs before it in the process. The old state is destroyed
// where it stands (its paged tables zero the pages they touched and keep their mappings for the
// tables of the next state) and a new one is built in its place; a null `state` gets its first
// one. When the new one cannot be built (no memory for it) `state` is left null, for the next
// call to build anew, and std::bad_alloc goes to the caller, as from the first construction.
void Renew_Engine_State(Engine_State*& state);

}  // namespace vgo
