// The section computation driver: one pile section's record becomes the working set of the
// section computation (kind, outline, bars or strands, materials in the section units, thrusts),
// its report pages are written, and the section is handed to the analysis its type takes.
#pragma once

#include <string_view>

#include "core/engine_state.h"

namespace vgo {

// The analyses the driver hands a section to. The product fills every entry; one left null that
// a section needs is a fault, and the run ends with it (end code 291) rather than with no
// bending stiffness to show for the section.
struct Section_Analyses {
  // The axial structural capacities of types 0 to 4, printed between the dimension block and
  // the bar table; skipped when null (they are report lines and the check of the thrusts).
  void (*axial_capacities)(Engine_State&) = nullptr;
  void (*moment_curvature)(Engine_State&, int option) = nullptr;
  void (*elastic_tables)(Engine_State&, int section) = nullptr;
  void (*elastic_plastic_tables)(Engine_State&, int section) = nullptr;
  // The tables of a section of user curves (type 13); without it such a section gets none.
  void (*user_tables)(Engine_State&, int section) = nullptr;
};

// The analyses of this build.
Section_Analyses Built_Section_Analyses();

// Section state.run.i_Current_Section, with the analyses of this build or the caller's.
void Compute_Section_Capacity_And_EI(Engine_State& state);
void Compute_Section_Capacity_And_EI(Engine_State& state, const Section_Analyses& analyses);

// The working set of section state.run.i_Current_Section as the driver leaves it before its
// report pages: constants, kind and group, units and labels, materials in the section units,
// outline, insert, bars (placed again on their circle) or strands. Writes nothing.
void Prepare_Section_Working_Set(Engine_State& state);
// The strand law selected by a strand grade 0..5; 0 (none) for any other grade.
int Strand_Curve_Type(int grade);
// An analysis that the current section needs and the table lacks is a fault (Internal_Fault):
// `what` names it ("moment-curvature analysis").
void Require_Section_Analysis(const Engine_State& state, bool has_analysis, std::string_view what);
// The section's thrusts: the LRFD list in LRFD runs, the axial thrust list otherwise.
void Copy_Section_Thrusts(Engine_State& state);
// Whether the sections take the thrusts of the LRFD combinations. Only the LRFD load report forms
// them, and an EI-only run stops before it: such a run computes its sections for the list the
// reader built from the unfactored LRFD axial loads instead of for an empty list.
bool Sections_Take_LRFD_Thrusts(const Engine_State& state);

}  // namespace vgo
