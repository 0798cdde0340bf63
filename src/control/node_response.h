// The structural response at the nodes of a solved pile (moment, shear, slope, soil reaction,
// stress) from finite differences of the deflection line, and the element-by-element check
// that those values are in equilibrium. The results of a case, the stiffness update and the
// length study all sweep the nodes through here.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Clears the running maxima before a sweep of the nodes from the head. The depths of the
// largest moment and shear start at the head, the sweep's first node, so that a sweep whose
// moments (or shears) are all 0 reports a node of its own, never the depth left by an earlier
// case or study length: the maxima of a case come from that case alone.
void Start_Node_Sweep(Engine_State& state);

// Computes node i into Node_Response (the node's values and its row of the per-node values)
// and raises the running maxima of the sweep and the section maxima of the case i_Load_Case.
void Compute_Node_Response(Engine_State& state, int i);

// The bending moment of node i alone, the value Compute_Node_Response gives it (node 1 takes
// node 2's stiffness here too); for the stiffness update, which needs nothing else of the node.
double Node_Bending_Moment(Engine_State& state, int i);

// Checks the element ending at node a - 1 (a = 3..N after Compute_Node_Response(a)), and with
// a = N + 1 the last element, whose far end is the tip. Writes nothing: the largest
// imbalances of the sweep and their nodes are kept in Node_Response.
void Check_Output_Equilibrium(Engine_State& state, int a);

// The verdict of a closed equilibrium check: the pass line (on a results page, and not in a
// run that forms the stiffness matrix) or the imbalance warning in the report and the runtime
// file. General units have no limit and print neither.
void Write_Output_Verification(Engine_State& state);

// Clears the section maxima of case lc before its results are swept. The node of the largest
// moment starts at the section's first node, so a section that carries no moment in the case
// points at one of its own nodes (moment 0) rather than at a node of an earlier case.
void Reset_Section_Maxima(Engine_State& state, int lc);

}  // namespace vgo
