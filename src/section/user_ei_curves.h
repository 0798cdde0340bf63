// Moment-stiffness curves that the user gives directly: those of analysis type 4 of the older
// formats, read late in the run from the rest of the input file, and those that a keyword
// section of type 13 carries in its record. Both are checked alike and refined to close to 150
// points, so that the stiffness update interpolates on a fine curve.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Analysis type 4: one curve per pile section (a pair of property rows) and axial thrust, read
// from the input file where the older reader stopped, printed, checked and refined into
// M_EI_Tables. The curves' sections become the run's sections. In US runs the moments are read
// in inch-pounds and the stiffnesses in pound-square-inches (stored in kip units), the thrusts
// in kips. Errors stop the run (input errors 51 and 92).
void Read_User_EI_Curves(Engine_State& state);

// A keyword section s of type 13: for each thrust of the section, the user curve of that thrust,
// or between two of the user's thrusts the curve whose moment at every curvature lies linearly
// between those of the two curves that bracket it, or beyond them the curve of the nearest end;
// checked and refined like those of analysis type 4, in the section units.
void Compute_User_M_EI_Tables(Engine_State& state, int s);

// The curve of section s and thrust k, M_EI_Point_Count(s, k) points as stored, rebuilt from a
// copy of its points: an origin point in front when the first moment is not 0, and every
// segment cut into equal parts so that the curve has close to 150 points.
void Refine_User_Curve(M_EI_Tables& tables, int s, int k);

}  // namespace vgo
