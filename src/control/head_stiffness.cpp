// The pile-head stiffness analysis. The shear and the moment of load case 1 set the scale of
// the twenty cases; a zero load would give no head movement to divide by, so it is replaced
// by a small load (10 lbs, 100 in-lbs, the same in SI) in the units that have one.
#include "control/head_stiffness.h"

#include <cmath>

#include "control/iteration.h"
#include "control/load_case_results.h"

namespace vgo {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

bool Failed(const Engine_State& state) { return state.run.i_ErrorNumber > 0; }

// 1E-7 in single precision.
const double kZeroLoad = static_cast<double>(1.0E-7f);

void Write_Stiffness_Cases(Engine_State& state) {
  auto& cases = state.load_cases;
  const int iunits = state.options.IUNITS;
  double V0 = cases.rd_Load1[1];
  double M0 = cases.rd_Load2[1];
  const double A0 = cases.rd_AxialLoad[1];
  if (std::fabs(V0) < kZeroLoad) {
    if (iunits == i_USCS) V0 = 10.0;
    if (iunits == i_SI) V0 = static_cast<double>(0.0444822f);
  }
  if (std::fabs(M0) < kZeroLoad) {
    if (iunits == i_USCS) M0 = 100.0;
    if (iunits == i_SI) M0 = static_cast<double>(0.01129848f);
  }
  for (int k = 1; k <= kStiffnessLevels; ++k) {
    const double f = Stiffness_Level_Factor(k);
    const auto shear = At(k);
    const auto moment = At(kStiffnessLevels + k);
    cases.i_LoadType[shear] = 2;  // shear with a fixed head
    cases.rd_Load1[shear] = V0 * f;
    cases.rd_Load2[shear] = 0.0;
    cases.rd_AxialLoad[shear] = A0;
    cases.i_LoadType[moment] = 4;  // moment with the head held in place
    cases.rd_Load1[moment] = 0.0;
    cases.rd_Load2[moment] = M0 * f;
    cases.rd_AxialLoad[moment] = A0;
  }
}

// The twenty cases; false when an error ended them.
bool Run_Stiffness_Cases(Engine_State& state) {
  const double axial = state.load_cases.rd_AxialLoad[1];
  for (int s = 1; s <= 2 * kStiffnessLevels; ++s) {
    // The nodal distributed loads stay those of the last load case.
    if (!Set_Up_Study_Case(state, s, false)) return false;
    int iteration = 0;
    switch (Iterate_Pile_Response(state, s, axial, iteration)) {
      case Iteration_Outcome::Converged:
        // Beyond the deflection limit the case has no stiffness to give, as when the limit
        // is passed before convergence.
        if (Beyond_Deflection_Limit(state)) return true;
        state.run.b_StiffnessRun = true;
        Print_Load_Case_Results(state, s);
        if (Failed(state)) return false;
        break;
      case Iteration_Outcome::Excess_Deflection:
      case Iteration_Outcome::Limit_Exhausted:
        // No stiffness can be formed without all twenty cases; the run still ends normally.
        return true;
      case Iteration_Outcome::Failed:
        return false;
    }
  }
  return true;
}

}  // namespace

double Stiffness_Level_Factor(int k) { return k == 1 ? static_cast<double>(0.1f) : std::log10(static_cast<double>(k)); }

void Compute_Pile_Head_Stiffness(Engine_State& state) {
  auto& options = state.options;
  auto& cases = state.load_cases;
  if (!options.ComputeKmatrix) return;
  options.PrintSummaryOnly = true;
  options.PrintPYCurves = 0;
  Write_Stiffness_Cases(state);
  const int cases_as_read = cases.i_Number_of_Load_Cases;
  cases.i_Number_of_Load_Cases = 2 * kStiffnessLevels;
  // The pile at its input length, whatever a length study of the last case left.
  state.geometry.rd_PileLength = state.run.rd_InputPileLength;
  state.pile_nodes.rd_IncrementLength = state.geometry.rd_PileLength / state.solution.i_Number_of_Increments;
  Run_Stiffness_Cases(state);
  // The count as read is given back in every ending; after an error nothing reads it, but a
  // later run in the process must not start from the analysis's twenty.
  cases.i_Number_of_Load_Cases = cases_as_read;
}

}  // namespace vgo
