// Engine_State: every table of a run in one object, grouped by topic. The entry owns one for
// the life of the process; tests build their own and fill only what a routine reads.
#pragma once

#include "core/channels.h"
#include "core/tables/loads.h"
#include "core/tables/options.h"
#include "core/tables/pile.h"
#include "core/tables/results.h"
#include "core/tables/run_state.h"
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

  Run_Options options;
  Solution_Control solution;

  Pile_Geometry geometry;
  Pile_Node_Model pile_nodes;
  Pile_Head_Conditions head;

  Soil_Layer_Table soil_layers;
  Soil_Property_Profile soil_profile;
  Printed_PY_Depths py_depths;

  Pile_Section_Table sections;
  Section_Property_Table section_properties;

  Load_Case_Table load_cases;
  LRFD_Load_Tables lrfd;

  Section_Case_Maxima section_maxima;
};

}  // namespace vgo
