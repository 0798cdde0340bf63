// What the three stiff clay criteria share: Reese's empirical coefficients A_s (static) and
// A_c (cyclic) of stiff clay below free water against x/b, which the layering correction also
// reads; the default subgrade modulus by strength band; the sloping-ground factor; and the
// stop for a layer in general units without eps50.
#pragma once

#include "core/engine_state.h"

namespace vgo {

double Stiff_Clay_As(double r);
double Stiff_Clay_Ac(double r);

// Initial subgrade modulus k (force / length^3) by undrained strength c, bands at 1,000,
// 2,000 and 4,000 psf, static or cyclic. General units have no default: 0.
double Default_Stiff_Clay_K(int iunits, double c, bool cyclic);

// The factor on the wedge resistance on sloping ground (deflection Y, effective slope S):
// smaller where the pile moves toward falling ground, larger where it pushes into rising
// ground; 1 on flat ground. A value counts as positive above 1e-20 and as negative below
// it, so a zero deflection counts as negative.
double Stiff_Clay_Slope_Factor(double Y, double S);

// The layer's k at depth z. A bottom value not given takes the top value (kept in the layer
// table); a top value not given leaves the default by strength, which is not kept. With
// free water "not given" is 0 or less, without free water exactly 0.
enum class Missing_K { Zero_Or_Less, Exactly_Zero };
double Stiff_Clay_Subgrade_Modulus(Engine_State& state, int L, double z, double c, Missing_K missing);

// eps50 at depth z, the default by strength c where none is given. General units have no
// default: Input Data Error 95 (result 0).
using Epsilon50_Default = double (*)(int iunits, double c);
double Stiff_Clay_Epsilon50(Engine_State& state, int L, double z, double c, Epsilon50_Default default_of);

// General units have no default eps50 and a stiff clay curve without one has no initial
// branch: Input Data Error 95 naming layer L, to the runtime message file and the report.
void Stop_Without_Epsilon50(Engine_State& state, int L);

}  // namespace vgo
