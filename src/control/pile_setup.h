// Per-case set-up of the pile: nodes, depths, properties, the maps from nodes to sections and
// layers, soil movement at the nodes, starting soil moduli and the pile-head conditions. The
// load cases, the length study and the stiffness analysis all rebuild the model through here.
#pragma once

#include "core/engine_state.h"

namespace vgo {

// Node count, increment length and positions along the pile, the last node exactly at the
// pile length (what the section computations read before any case is set up).
void Set_Node_Positions(Engine_State& state);

// The nodes of a case: their positions, depths, stiffnesses, sections and layers. With
// average_node_loads the nodal loads come from the LOADING profile (the stiffness analysis keeps
// those of the last case and passes false); in LRFD runs the unfactored LRFD nodal loads are
// formed whatever the flag.
void Set_Up_Pile_Nodes(Engine_State& state, bool average_node_loads);
// The set-up of a load case of the run sequence: nodal loads from the profile except in LRFD
// runs.
void Set_Up_Load_Case(Engine_State& state);

void Assign_Nodes_To_Sections(Engine_State& state, int n);
// First and last node of every soil layer by the vertical depths of the nodes.
void Assign_Nodes_To_Layers(Engine_State& state, int n);
// The same map by the positions held in rd_NodePosition (the printed p-y depths use it).
void Assign_Points_To_Layers(Engine_State& state, int n);
void Interpolate_Soil_Movement_To_Nodes(Engine_State& state, int n);

// Starting secant moduli: 0 above the ground surface, 50000 at and below it.
void Set_Initial_Soil_Moduli(Engine_State& state);

// Pile-head conditions of the case being solved (i_Load_Case): the row of Load_Case_Table, or
// in LRFD runs the factored head loads of the combination. The tip shear starts from zero.
void Set_Pile_Head_Conditions(Engine_State& state);
void Set_Head_Conditions_From_Case(Engine_State& state, int k);
void Set_Head_Conditions_From_Combination(Engine_State& state, int k);

}  // namespace vgo
