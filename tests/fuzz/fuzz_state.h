// The state every fuzz target of the input readers starts an input from: fresh tables, the
// output channels in memory, the input text the bytes given. One state is rebuilt in place for
// every input, so no input pays for a megabyte allocation through the sanitizer's allocator.
// After the reader, the targets take an accepted input on through the steps of a run up to its
// load cases: echo, conversion to internal units and the sections' bending stiffness.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "control/pile_setup.h"
#include "core/engine_state.h"
#include "core/field_writers.h"
#include "core/plot_records.h"
#include "input/input_echo.h"
#include "input/unit_conversion.h"
#include "section/section_driver.h"
#include "section/user_ei_curves.h"

namespace vgo::fuzzing {

inline Engine_State& Fresh_State(const std::uint8_t* data, std::size_t size) {
  static auto* const storage = new Engine_State();
  std::destroy_at(storage);
  Engine_State* const state = std::construct_at(storage);
  auto& files = state->files;
  files.report.open_memory();
  files.plot.open_memory();
  files.runtime.open_memory();
  files.error.open_memory();
  files.input.open_text(std::string(reinterpret_cast<const char*>(data), size));
  return *state;
}

// The run's order after its reader: echo with the final checks, conversion to internal units,
// then what the computation option asks of the sections before the first load case (every
// section's moment-curvature or stiffness tables for options 2 and 3, the user's curves read
// from the rest of the input for option 4). Input errors end the input as they end a run.
inline void Run_Through_Sections(Engine_State& state) {
  auto& options = state.options;
  if (state.run.i_ErrorNumber > 0) return;
  if (options.IUNITS == i_USCS) options.b_InputConverted = false;
  if (options.IUNITS == i_SI) options.b_InputConverted = true;
  Set_Unit_Labels(state.units, options.IUNITS);
  Echo_Input_Data(state);
  if (state.run.i_ErrorNumber > 0) return;
  if (options.IUNITS == i_USCS) {
    Convert_USCS_Input(state);
  } else {
    Convert_SI_Input(state);
  }
  if (state.run.i_ErrorNumber > 0) return;
  const int icom = options.ICOM;
  if (icom != 2 && icom != 3 && icom != 4) return;
  Write_Plot_Line2(state.files.plot, state.sections.i_Number_of_Sections);
  if (icom != 2) {
    auto& layers = state.soil_layers;
    for (int L = 2; L <= layers.i_Number_of_Layers && L <= kMaxLayerSlots; ++L) {
      layers.XLayerTop[static_cast<std::size_t>(L)] = layers.XLayerBottom[static_cast<std::size_t>(L - 1)];
    }
    layers.XLayerTop[1] = state.geometry.rd_GroundSurfaceDepth;
    Set_Node_Positions(state);
    if (state.run.i_ErrorNumber > 0) return;
  }
  if (icom == 4) {
    Read_User_EI_Curves(state);
    return;
  }
  for (int s = 1; s <= state.sections.i_Number_of_Sections; ++s) {
    state.run.i_Current_Section = s;
    Compute_Section_Capacity_And_EI(state);
    if (state.run.i_ErrorNumber > 0) return;
  }
}

}  // namespace vgo::fuzzing
