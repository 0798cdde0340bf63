// Soil properties at a depth: the strength with its rules at layer interfaces, the averages
// from the ground surface, and the point values of the profile that the p-y criteria read.
// All depths are vertical depths below the pile head in internal units.
#pragma once

#include <array>

#include "core/engine_state.h"

namespace vgo {

// c (or qu for rock) at depth z. Sets b_AtInterface. Input Data Errors 5 and 60 and Runtime
// Error 24 give 0.
double C(Engine_State& state, double z);
// The strength a layer holds itself at its top z where it meets the layer above (to within
// rounding): the lower layer's row of the interface, not the interface rule's value. Elsewhere
// C(z). The layering correction places a layer by its own soil.
double Strength_Of_Lower_Layer(Engine_State& state, double z);

// Mean of c from the ground surface to z by trapezoids. Input Data Error 3 below the profile
// (the result is the sum reached).
double Compute_Average_Shear_Strength(Engine_State& state, double z);
// Mean effective unit weight from the ground surface to z. Input Data Error 15 below the
// profile (the result is the sum reached).
double Compute_Avg_Eff_Unit_Weight(Engine_State& state, double z);

// Friction angle in degrees at z; Input Data Error 4 (result 0) below the profile.
double Interpolate_Friction_Angle_At_Depth(Engine_State& state, double z);
// eps50 at z; 0 outside the profile, where the criteria apply their defaults.
double Interpolate_Epsilon50_At_Depth(const Engine_State& state, double z);
// RQD in percent at z; Input Data Error 31 below the profile and 49 outside 0..100 (result 0).
double Interpolate_RQD_At_Depth(Engine_State& state, double z);
// k_rm of weak rock (held in the eps50 column) at z, the lower layer's value at an interface;
// 0 outside the profile.
double Interpolate_Krm_At_Depth(const Engine_State& state, double z);
// Initial rock modulus Eir of layer L at z, linear between the layer's top and bottom values;
// Runtime Error 20 (result 0) for a layer of zero thickness.
double Interpolate_Weak_Rock_Eir(Engine_State& state, int L, double z);

// Intact-rock modulus Er of massive rock layer L at depth d, linear between the layer's top and
// bottom values; Runtime Error 20 (result 0) for a layer of zero thickness.
double Interpolate_Rock_Layer_Property(Engine_State& state, int L, double d);

// Linear interpolation in a ten-point coefficient table Y against X = x/b (X ascending):
// the first segment extended below X(1), the last value beyond X(10).
double Interpolate_Ten_Point_Table(double x, double b, const std::array<double, 10>& Y,
                                   const std::array<double, 10>& X);

}  // namespace vgo
