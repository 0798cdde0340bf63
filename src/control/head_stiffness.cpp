// The pile-head stiffness analysis. The shear and the moment of load case 1 set the scale of
// the twenty cases; a zero load would give no head movement to divide by, so it is replaced
// by a small load (10 lbs, 100 in-lbs, the same in SI) in the units that have one, and in
// general units by the largest of its kind in case 1's solution. A case 1 that gives a slope,
// a rotational stiffness or a deflection in the place of a shear or a moment lends the shear
// or the moment at the head that its solution gave, of its own size. The cases carry their
// head load and the axial load alone.
#include "control/head_stiffness.h"

#include <cmath>
#include <string>
#include <string_view>

#include "control/iteration.h"
#include "control/load_case_results.h"
#include "core/array_index.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/messages.h"

namespace vgo {

namespace {

bool Failed(const Engine_State& state) { return state.run.i_ErrorNumber > 0; }

// 1E-7 in single precision.
const double kZeroLoad = static_cast<double>(1.0E-7f);

// The load of the head that load case 1 leaves the stiffness cases without, if any.
enum class Missing_Load { None, Shear, Moment };

// General units have no small load of their own: a zero load of case 1 takes the largest of
// that kind along the pile in case 1's solution (its magnitude, as the defaults are positive),
// so that the levels keep the size of the loads the pile was given. A solution that carried
// none leaves the load missing.
Missing_Load Write_Stiffness_Cases(Engine_State& state) {
  auto& cases = state.load_cases;
  const auto& solved = state.head_stiffness;
  const auto& summary = state.case_summary;
  const int iunits = state.options.IUNITS;
  const int type = cases.i_LoadType[1];
  // An LRFD run keeps the load table's row as it stands.
  const bool by_type = !state.options.UseLRFD;
  const bool shear_given = !by_type || type == kHeadShearAndMoment || type == kHeadShearAndSlope ||
                           type == kHeadShearAndRotationalStiffness;
  const bool moment_given = !by_type || type == kHeadShearAndMoment || type == kHeadDeflectionAndMoment;
  double V0 = shear_given ? cases.rd_Load1[1] : solved.rd_CaseHeadShear[1];
  double M0 = moment_given ? cases.rd_Load2[1] : solved.rd_CaseHeadMoment[1];
  const double A0 = cases.rd_AxialLoad[1];
  if (std::fabs(V0) < kZeroLoad) {
    if (iunits == i_USCS) V0 = 10.0;
    if (iunits == i_SI) V0 = static_cast<double>(0.0444822f);
    if (iunits == i_GENERAL) V0 = std::fabs(summary.rd_SummaryMaxShear[1]);
  }
  if (std::fabs(M0) < kZeroLoad) {
    if (iunits == i_USCS) M0 = 100.0;
    if (iunits == i_SI) M0 = static_cast<double>(0.01129848f);
    if (iunits == i_GENERAL) M0 = std::fabs(summary.rd_SummaryMaxMoment[1]);
  }
  // Not a number fails the test too: a level of it would be no load.
  if (!(std::fabs(V0) >= kZeroLoad)) return Missing_Load::Shear;
  if (!(std::fabs(M0) >= kZeroLoad)) return Missing_Load::Moment;
  for (int k = 1; k <= kStiffnessLevels; ++k) {
    const double f = Stiffness_Level_Factor(k);
    const auto shear = At(k);
    const auto moment = At(kStiffnessLevels + k);
    cases.i_LoadType[shear] = kHeadShearAndSlope;  // shear with a fixed head
    cases.rd_Load1[shear] = V0 * f;
    cases.rd_Load2[shear] = 0.0;
    cases.rd_AxialLoad[shear] = A0;
    cases.i_LoadType[moment] = kHeadDeflectionAndMoment;  // moment with the head held in place
    cases.rd_Load1[moment] = 0.0;
    cases.rd_Load2[moment] = M0 * f;
    cases.rd_AxialLoad[moment] = A0;
  }
  return Missing_Load::None;
}

// Without a load of one kind the matrix has no column for it: said, counted as warning 410,
// and the stiffness analysis ends before its cases, the load cases' results standing.
void Report_Missing_Load(Engine_State& state, Missing_Load missing) {
  const bool shear = missing == Missing_Load::Shear;
  const std::string which = std::string("The pile-head stiffness matrix could not be formed: load case 1 gives no ") +
                            (shear ? "shear" : "moment") + " at the pile head,";
  const std::string_view why = shear ? "and its solution carries no shear along the pile to take in its place."
                                     : "and its solution carries no moment along the pile to take in its place.";
  const std::string_view solution = shear ? "Give load case 1 a pile-head shear to compute the stiffness matrix."
                                          : "Give load case 1 a pile-head moment to compute the stiffness matrix.";
  constexpr std::string_view heading = "**** Warning - Pile-head Stiffness Matrix Not Computed ****";
  constexpr std::string_view outcome = "No pile-head stiffness values are computed for this analysis.";
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {"", "", heading, "", which, why, "", solution, "", outcome, ""});
  }
  Add_Warning(state.warnings, -kWarningStiffnessNotComputed);
}

// Why a stiffness case left the matrix unformed.
enum class Stiffness_Stop { Not_Converged, Beyond_Deflection_Limit, Singular_Equations };

// The matrix needs all twenty cases: the first that gives none ends the analysis, and the run
// still ends normally. Said where it happens, in the report and the runtime file, and counted
// as warning 410 so that the end code shows it.
void Report_Matrix_Not_Formed(Engine_State& state, int s, Stiffness_Stop why) {
  const auto& cases = state.load_cases;
  const auto& units = state.units;
  std::string which = "The pile-head stiffness matrix could not be formed: stiffness case ";
  fmt::put_I0(which, s);
  which += " of ";
  fmt::put_I0(which, 2 * kStiffnessLevels);
  std::string cause;
  std::string value_1;
  std::string value_2;
  if (why == Stiffness_Stop::Not_Converged) {
    cause = "failed to converge within the limit of ";
    fmt::put_I0(cause, state.solution.i_Max_Iterations);
    cause += " iterations.";
    value_1 = Deflection_Change_Line(state);
    value_2 = Convergence_Tolerance_Line(state);
  } else if (why == Stiffness_Stop::Beyond_Deflection_Limit) {
    cause = "gave a pile-head deflection larger than the specified excess deflection limit.";
    value_1 = Computed_Head_Deflection_Line(state);
    value_2 = Excess_Deflection_Limit_Line(state);
  } else {
    // The soil no longer holds the pile under this load: its equations have no unique solution.
    cause = "met finite-difference equations of the pile that have no unique solution.";
    value_1 = Computed_Head_Deflection_Line(state);
    value_2 = Excess_Deflection_Limit_Line(state);
  }
  std::string load = "Stiffness case ";
  fmt::put_I0(load, s);
  if (s <= kStiffnessLevels) {
    load += ":  shear at pile head = ";
    fmt::put_ES(load, cases.rd_Load1[At(s)], 12, 4);
    load += ' ';
    load += Trimmed_Label(units.Unit_Force_Wide);
    load += ", zero pile-head rotation";
  } else {
    load += ":  moment at pile head = ";
    fmt::put_ES(load, cases.rd_Load2[At(s)], 12, 4);
    load += ' ';
    load += Trimmed_Label(units.Unit_Moment);
    load += ", zero pile-head deflection";
  }
  constexpr std::string_view heading = "**** Warning - Pile-head Stiffness Matrix Not Computed ****";
  constexpr std::string_view outcome = "No pile-head stiffness values are computed for this analysis.";
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {"", "", heading, "", which, cause, "", load, "", value_1, value_2, "", outcome, ""});
  }
  Add_Warning(state.warnings, -kWarningStiffnessNotComputed);
}

// The twenty cases, then the stiffness values formed from them; false when an error ended
// them. A case computes its results and gives the verdict of their checks, but prints no page.
bool Run_Stiffness_Cases(Engine_State& state) {
  const double axial = state.load_cases.rd_AxialLoad[1];
  for (int s = 1; s <= 2 * kStiffnessLevels; ++s) {
    if (!Set_Up_Study_Case(state, s, Study_Loads::Head_Load_Only)) return false;
    int iteration = 0;
    switch (Iterate_Pile_Response(state, s, axial, iteration)) {
      case Iteration_Outcome::Converged:
      case Iteration_Outcome::Converged_Unsettled:
        // Beyond the deflection limit the case has no stiffness to give, as when the limit
        // is passed before convergence.
        if (Beyond_Deflection_Limit(state)) {
          Report_Matrix_Not_Formed(state, s, Stiffness_Stop::Beyond_Deflection_Limit);
          return true;
        }
        state.run.b_StiffnessRun = true;
        Compute_Load_Case_Results(state, s);
        if (Stopped_On_Load_Case_Checks(state, s) || Failed(state)) return false;
        break;
      case Iteration_Outcome::Excess_Deflection:
        Report_Matrix_Not_Formed(state, s, Stiffness_Stop::Beyond_Deflection_Limit);
        return true;
      case Iteration_Outcome::Limit_Exhausted:
      case Iteration_Outcome::Swinging_Under_Tension:
        Report_Matrix_Not_Formed(state, s, Stiffness_Stop::Not_Converged);
        return true;
      case Iteration_Outcome::Singular:
        Report_Matrix_Not_Formed(state, s, Stiffness_Stop::Singular_Equations);
        return true;
      case Iteration_Outcome::Buckled:
        Stop_For_Thrust_At_Buckling_Load(state, Buckled_Solution::Stiffness_Case, s);
        return false;
      case Iteration_Outcome::Failed:
        return false;
    }
  }
  Form_Pile_Head_Stiffness_Matrix(state);
  if (Failed(state)) return false;
  Print_Pile_Head_Stiffness_Matrix(state);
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
  const Missing_Load missing = Write_Stiffness_Cases(state);
  if (missing != Missing_Load::None) {
    Report_Missing_Load(state, missing);
    return;
  }
  const int cases_as_read = cases.i_Number_of_Load_Cases;
  cases.i_Number_of_Load_Cases = 2 * kStiffnessLevels;
  // The pile at its input length, whatever a length study of the last case left.
  state.geometry.rd_PileLength = state.run.rd_InputPileLength;
  state.pile_nodes.rd_IncrementLength = state.geometry.rd_PileLength / state.solution.i_Number_of_Increments;
  state.run.b_StiffnessAnalysis = true;
  Run_Stiffness_Cases(state);
  state.run.b_StiffnessAnalysis = false;
  state.run.b_SingularStiffnessCase = false;
  // The count as read is given back in every ending; after an error nothing reads it, but a
  // later run in the process must not start from the analysis's twenty.
  cases.i_Number_of_Load_Cases = cases_as_read;
}

}  // namespace vgo
