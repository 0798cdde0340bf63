// The results of one load case: the node sweep that computes them, the report page of the case
// and its plot records printed from them, and the pile-head stiffness values formed and
// printed after the last stiffness case.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// lc is the load case (or LRFD combination, or stiffness case) whose converged deflection line
// is swept. Computes the response of every node (kept per node in Node_Response), the maxima of
// the sweep and of the sections, the equilibrium check of every element, the pile-head values
// of the case, its summary row and its number of zero deflection points. Writes nothing. The
// caller has cleared the case's rows of the section maxima.
void Compute_Load_Case_Results(Engine_State& state, int lc);

// The verdict of the checks of case lc once its results are computed: the output verification
// (the pass line or the imbalance warning) and, when a result is not finite, error 93. True when
// the check stopped the run; a run that had already stopped keeps its error and goes on.
bool Stopped_On_Load_Case_Checks(Engine_State& state, int lc);

// Prints the results of load case lc from what Compute_Load_Case_Results left: the page (unless
// only the summary is printed), the plot records, the verdict of the checks and the output
// summary of the case.
void Print_Load_Case_Results(Engine_State& state, int lc);

// The stiffness values K22, K32 (cases 1..10: head shear against a fixed head) and K23, K33
// (cases 11..20: head moment against a head held in place) from the pile-head values of the
// twenty stiffness cases. A value that is not finite stops the run with error 93.
void Form_Pile_Head_Stiffness_Matrix(Engine_State& state);

// The stiffness values in the report and the plot file.
void Print_Pile_Head_Stiffness_Matrix(Engine_State& state);

}  // namespace vgo
