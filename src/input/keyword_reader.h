// The keyword-section input format: the reading frame that dispatches on section keywords,
// and the readers of its sections. Each reader takes the run's input data file from the line
// after its keyword and returns at once with state.run.i_ErrorNumber positive after an error.
#pragma once

namespace vgo {

struct Engine_State;

// From the line after the "VARNOP6" tag up to and including "END"; then the axial thrust list.
void Read_Input_Keyword_Format(Engine_State& state);

void Read_Title_Data(Engine_State& state);
void Read_Options(Engine_State& state);
void Read_Axial_Thrust_Loads_Data(Engine_State& state);
void Read_Soil_Layers_Data(Engine_State& state);
// At "END": a massive rock layer, which this format gives no values, refuses the run unless it
// computes the sections alone (Input Data Error No. 95). False when the run stops.
bool Check_Massive_Rock_Layers(Engine_State& state);
void Read_Tip_Shear_Data(Engine_State& state);
void Read_Batter_And_Slope_Data(Engine_State& state);
void Read_Group_Effect_Data(Engine_State& state);
void Read_LRFD_Loads_Data(Engine_State& state);
void Read_LRFD_Factors_Data(Engine_State& state);
void Read_Loading_Data(Engine_State& state);
void Read_Soil_Movements_Data(Engine_State& state);
void Read_Printed_PY_Depths_Data(Engine_State& state);

// After "END": the thrusts of the moment-curvature tables from the load cases or LRFD loads.
void Build_Axial_Thrust_Lists(Engine_State& state);
void Build_LRFD_Axial_Thrust_List(Engine_State& state);
void Build_Load_Case_Axial_Thrust_List(Engine_State& state);

}  // namespace vgo
