// Iteration of one load case to convergence: solution, p-y pass and bending-stiffness update
// repeated until the largest change of deflection is within the tolerance, and with it, on the
// nodes of a tension thrust's held stretch, what their last stiffness change can move. The load
// cases, the length study and the stiffness analysis all iterate through Iterate_Pile_Response
// and differ only in what they make of its outcome.
#pragma once

#include <string>

#include "core/engine_state.h"
#include "core/messages.h"

namespace vgo {

enum class Iteration_Outcome {
  Converged,          // DYMAX within the tolerance after the fifth iteration, the stiffness settled
  // DYMAX within the tolerance, but the last stiffness update still moved the answer more than
  // the tolerance shows, and the iteration limit came first (see Unsettled_Movement)
  Converged_Unsettled,
  // no convergence within i_Max_Iterations, on a pile under tension whose nodes read a held
  // stretch: its solutions swing a little apart (a load case ends with a warning)
  Swinging_Under_Tension,
  Excess_Deflection,  // head deflection at the limit after the tenth iteration
  Limit_Exhausted,    // no convergence within i_Max_Iterations
  Failed,             // i_ErrorNumber is positive (solution, criterion, not-a-number)
  Singular,           // a stiffness case met equations with no unique solution (no error)
  Buckled,            // converged within the deflection limit, at or past a buckling load
};

// Which solution a thrust at the buckling load was found in.
enum class Buckled_Solution { Load_Case, Stiffness_Case, Length_Study };

// The loop of one case on the node model as set up. A converged solution within the deflection
// limit (one beyond it ends as the caller ends such a solution) is held to the stability of
// the pile under its thrust. case_number goes into the progress lines;
// initial_axial_load (the head axial load of the case, in pile units) selects the curves of
// the first stiffness update. `iteration` is the counter the caller reports; after an
// exhausted loop it holds i_Max_Iterations. Writes no error block but that of a deflection
// that is not a number.
Iteration_Outcome Iterate_Pile_Response(Engine_State& state, int case_number, double initial_axial_load,
                                        int& iteration);

// How far the last stiffness update may still move the deflections: its largest relative
// change of a node's stiffness times the largest deflection, which is what the deflections
// move by where every node takes that change. A node creeping along its curve changes its
// stiffness while the deflections hardly change, so DYMAX alone cannot see it.
double Unsettled_Movement(const Engine_State& state);

// (runtime) "Analysis Case n," then "Iteration k," from column 20 and the head deflection and
// DYMAX of the last solution from column 36.
void Write_Iteration_Progress_Line(Engine_State& state, int case_number, int iteration);

// A converged head deflection above the user's limit (|Y(top)| > rd_Max_Deflection): a load
// case ends with Runtime Error 9, the stiffness analysis ends with warning 410, and the length
// study stores no row for the length.
bool Beyond_Deflection_Limit(const Engine_State& state);

// The value lines of Runtime Errors 9 and 10, which the stiffness analysis also gives when one
// of its cases ends it: the head deflection of the last solution and the limit, each ES12.4
// and the length unit in 3 columns; the largest change of the last solution and the
// tolerance, each ES10.3 and the trimmed length unit.
std::string Computed_Head_Deflection_Line(const Engine_State& state);
std::string Excess_Deflection_Limit_Line(const Engine_State& state);
std::string Deflection_Change_Line(const Engine_State& state);
std::string Convergence_Tolerance_Line(const Engine_State& state);

// Runtime Error 30 and the error stop: the thrust of load case, stiffness case or length-study
// case `number` (the study at the pile length it has reached) is at or past the buckling load
// of the pile in its soil. To the report and the runtime file.
void Stop_For_Thrust_At_Buckling_Load(Engine_State& state, Buckled_Solution where, int number);

// The iteration of load case i_Load_Case of the run sequence, with Runtime Errors 9 and 10;
// Error 9 also for a case that converges beyond the deflection limit.
void Iterate_Load_Case(Engine_State& state);

// Before the first solution of a case: the vuggy limestone criterion once for each of its
// layers that holds nodes, so that the first solution uses its moduli at zero deflection.
void Vuggy_Limestone_Prepass(Engine_State& state);

// What a study case carries besides its head load: a point of the length study the loads of
// its load case (the loading profile and the soil's movement), a stiffness case nothing, since
// a stiffness divides a head force by the head movement that force alone causes.
enum class Study_Loads { Of_The_Load_Case, Head_Load_Only };

// The set-up of one case of the length study or the stiffness analysis at the current
// rd_PileLength: running maxima cleared, nodes set up with the loads `loads` names,
// deflections cleared, starting moduli and the vuggy limestone pre-pass, then the head
// conditions of load-table row `row` with the tip shear from zero. False when an error
// stopped it.
bool Set_Up_Study_Case(Engine_State& state, int row, Study_Loads loads);

// The axial load P in the units of the thrust list (kips in USCS) for a load in pile units.
double Axial_Load_In_Thrust_Units(const Engine_State& state, double axial_load);

}  // namespace vgo
