// The input echo: the whole input repeated in the report, in the input's own units, with the
// checks that need the whole input at once (errors 17-21, 27-30 and 50). It runs after every
// reader and before the input is converted to internal units; each routine returns at once
// with state.run.i_ErrorNumber positive after an error.
#pragma once

namespace vgo {

struct Engine_State;

// The whole echo, in the order of the run: title, options and pile structure, section
// properties, soil, curves and loading, the final checks.
void Echo_Input_Data(Engine_State& state);

// The stretches of the echo, each callable on its own.
void Echo_Section_Properties(Engine_State& state);
// Each layer's top as read against the bottom of the layer above: a top above it (an
// overlap) is refused, Input Data Error No. 95 naming both layers, the line of the lower
// layer's record and both depths; a top below it (a gap) is moved up to it, as every layer
// top is, with a warning naming both layers and the depths. False after the error.
bool Check_Layer_Boundaries(Engine_State& state);
void Echo_Soil_Layers(Engine_State& state);
void Echo_Curves_Loading_And_Checks(Engine_State& state);
void Print_Pile_Head_Loads(Engine_State& state);

}  // namespace vgo
