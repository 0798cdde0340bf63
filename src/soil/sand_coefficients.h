// The coefficients of the sand curves of Reese, Cox and Koop (1974) and the default subgrade
// modulus of sand. The sand, API sand and cemented silt criteria and the layering correction
// all read these, so the single-precision values live in one place.
#pragma once

#include <array>

#include "core/engine_state.h"

namespace vgo {

// The x/b points of the ten-point coefficient tables.
extern const std::array<double, 10> kSandDepthRatios;

// Coefficient A (ultimate resistance pu = A Ps) and B (pm = B Ps) against x/b, read with
// Interpolate_Ten_Point_Table.
const std::array<double, 10>& Sand_A_Table(bool cyclic);
const std::array<double, 10>& Sand_B_Table(bool cyclic);

// The internal default subgrade modulus k (force/length**3) for a friction angle phi in
// radians; in SI the average effective unit weight gamma chooses the curve. General units
// have no default: Runtime Error No. 13 and the result 0.
double Default_K_API_Sand(Engine_State& state, double phi, double gamma, int iunits);

// The wedge resistance of sand per unit length at depth x (force/length): pile width b,
// average effective unit weight gamma, friction angle phi in radians, active coefficient Ka.
// On flat ground the plain wedge; on sloping ground the wedge of the slope factor
// f = 1 +- tan(theta) tan(beta), with r0 = tan(theta) tan(beta), for f above 1e-20.
double Flat_Sand_Wedge(double x, double b, double gamma, double phi, double Ka);
double Sloping_Sand_Wedge(double x, double b, double gamma, double phi, double Ka, double r0, double f);
// The flow-around resistance at depth x on flat ground: b gamma x [K0 tan phi tan^4 beta +
// Ka0 (tan^8 beta - 1)], Ka0 = tan^2(45 degrees - phi/2).
double Sand_Flow_Resistance(double x, double b, double gamma, double phi);

}  // namespace vgo
