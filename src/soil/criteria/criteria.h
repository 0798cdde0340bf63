// The p-y criteria, one per soil model, all with the one calling convention: the layer number
// in; the node range, the mode and the point values in the state; secant moduli (computation
// mode) or a printed curve (print mode) out. Each is defined in its own file beside this one
// and named in its row of the soil model table.
#pragma once

#include "core/engine_state.h"

namespace vgo {

void Compute_PY_Soft_Clay(Engine_State& state, int L);
void Compute_PY_Stiff_Clay_With_Free_Water(Engine_State& state, int L);
void Compute_PY_Stiff_Clay_Without_Free_Water(Engine_State& state, int L);
void Compute_PY_Stiff_Clay_Without_Free_Water_K(Engine_State& state, int L);
void Compute_PY_Sand_Reese(Engine_State& state, int L);
void Compute_PY_API_Sand(Engine_State& state, int L);
void Compute_PY_Liquefied_Sand(Engine_State& state, int L);
void Compute_PY_Weak_Rock(Engine_State& state, int L);
void Compute_PY_Vuggy_Limestone(Engine_State& state, int L);
void Compute_PY_Piedmont_Residual(Engine_State& state, int L);
void Compute_PY_Cemented_Silt(Engine_State& state, int L);
void Compute_PY_Loess(Engine_State& state, int L);
void Compute_PY_Elastic_Subgrade(Engine_State& state, int L);
void Compute_PY_User_Input(Engine_State& state, int L);
void Compute_PY_Massive_Rock(Engine_State& state, int L);

}  // namespace vgo
