// The fixed-point iteration of a load case. Convergence is accepted only after the fifth
// iteration and, while unconverged, the excess-deflection limit is tested only after the
// tenth, so that the soil and the stiffness have been regenerated a few times before the
// result is judged; a converged head is held against the limit once, after the loop. Nothing
// in the loop allocates: the progress lines are built in the channels' own line buffers.
#include "control/iteration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "control/bending_stiffness.h"
#include "control/node_response.h"
#include "control/pile_setup.h"
#include "control/pile_solution.h"
#include "control/pile_stability.h"
#include "core/array_index.h"
#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "soil/py_dispatch.h"
#include "soil/py_frame.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

// The solutions whose head deflections the warning of a swinging case spans.
constexpr int kRecentSolutions = 10;

bool Failed(const Engine_State& state) { return state.run.i_ErrorNumber > 0; }

// "Y(top) = " and "dYmax = " with the head deflection and the change of the last solution.
void Put_Deflection_Values(std::string& line, const Pile_Node_Model& nodes) {
  line += "Y(top) = ";
  fmt::put_ES(line, nodes.rd_Deflection[1], 12, 4);
  line += ", dYmax = ";
  fmt::put_ES(line, nodes.DYMAX, 12, 4);
}

void Write_Report_Iteration_Line(Engine_State& state, int iteration) {
  auto& report = state.files.report;
  std::string& line = report.open_line();
  line += "Iteration ";
  fmt::put_I0(line, iteration);
  line += ',';
  fmt::put_T(line, 16);
  line += ' ';
  Put_Deflection_Values(line, state.pile_nodes);
  report.end_line();
}

void Stiffness_Update_For_Load(Engine_State& state, double axial_load) {
  double P = Axial_Load_In_Thrust_Units(state, axial_load);
  int K = Axial_Thrust_Index(state.axial_thrusts, P);
  Update_Nodal_Bending_Stiffness(state, K, P);
}

// The head deflection beyond the limit set in the input: the pile is overloaded.
void Report_Excess_Deflection(Engine_State& state) {
  const std::string computed = Computed_Head_Deflection_Line(state);
  const std::string limit = Excess_Deflection_Limit_Line(state);
  const std::string header = Error_Head(kExcessDeflection);
  constexpr std::string_view detected = "An error in the analysis was detected by the program.  ";
  constexpr std::string_view problem =
      "Problem:  The computed deflection is larger than the specified excess deflection limit.";
  constexpr std::string_view cause = "This error may be due to overloading the pile or bad input data.";
  constexpr std::string_view check =
      "Please check input values for pile loading and soil properties for accuracy and/or ";
  constexpr std::string_view enlarge = "increase the size of the pile if necessary.";
  Write_Lines(state.files.report, {"", "", header, "", detected, "", problem, "", computed, "", limit, "", cause, "",
                                   "", "Solution:", "", check, enlarge});
  Write_Lines(state.files.runtime, {"", "", header, "", detected, "", problem, "", computed, limit, "", cause, "",
                                    "Solution:", check, enlarge});
  Stop_With_Error(state, kExcessDeflection);
}

void Report_Limit_Exhausted(Engine_State& state) {
  std::string failed = "The analysis failed to converge within the limit of ";
  fmt::put_I0(failed, state.solution.i_Max_Iterations);
  failed += " iterations.";
  Write_Lines(state.files.report, {"", "", Error_Head(kIterationLimitError), "", failed, "",
                                   Deflection_Change_Line(state), "", Convergence_Tolerance_Line(state), ""});
  Stop_With_Error(state, kIterationLimitError);
}

// The case ended at the iteration limit with the stiffness still moving: said, counted, and
// with the size of the movement the last update can still cause.
void Warn_Of_Unsettled_Stiffness(Engine_State& state, int case_number, bool swinging) {
  const auto& changes = state.stiffness_changes;
  const std::string_view unit = Trimmed_Label(state.units.Unit_Length);
  std::string which = "in load case ";
  fmt::put_I0(which, case_number);
  which += ", after ";
  fmt::put_I0(which, state.run.i_Iteration);
  which += " iterations (the iteration limit),";
  if (swinging) {
    std::string last = "          and over its last ";
    fmt::put_I0(last, changes.i_Recent_Solutions);
    last += " iterations the pile-head deflection lay between";
    std::string range = "          ";
    fmt::put_ES(range, changes.rd_Recent_Head_Low, 12, 4);
    range += " and ";
    fmt::put_ES(range, changes.rd_Recent_Head_High, 12, 4);
    range += ' ';
    range += unit;
    range += ", the largest change in deflection being ";
    std::string largest = "          ";
    fmt::put_ES(largest, changes.rd_Recent_Largest_Change, 10, 3);
    largest += ' ';
    largest += unit;
    largest += ".  Its results may be off by about that much.";
    for (Text_Channel* channel : {&state.files.report, &state.files.runtime}) {
      Write_Lines(*channel, {"", "", "**** Warning - Bending Stiffness Still Changing ****", "",
                             "Problem:  The deflections did not settle within the convergence tolerance " + which,
                             "          as the cracked sections of this pile under tension swing between",
                             "          solutions a little apart,", last, range, largest, "",
                             Convergence_Tolerance_Line(state), "",
                             "Solution: Increase the iteration limit and repeat the analysis, or take the",
                             "          results with that margin."});
    }
    Add_Warning(state.warnings, -kWarningStiffnessUnsettled);
    return;
  }
  std::string change = "          the last update changed the bending stiffness of a node by ";
  fmt::put_ES(change, 100.0 * state.stiffness_changes.rd_Largest_Relative_Change, 10, 3);
  change += " %,";
  std::string movement = "          which can move the deflections by about ";
  fmt::put_ES(movement, Unsettled_Movement(state), 10, 3);
  movement += ' ';
  movement += unit;
  movement += " an iteration,";
  const std::string tolerance = Convergence_Tolerance_Line(state);
  for (Text_Channel* channel : {&state.files.report, &state.files.runtime}) {
    Write_Lines(*channel, {"", "", "**** Warning - Bending Stiffness Still Changing ****", "",
                           "Problem:  The deflections are within the convergence tolerance " + which,
                           "          but the bending stiffness of the pile has not settled:", change, movement,
                           "          more than the tolerance.  The results of this case may still move",
                           "          by several times that amount.", "", tolerance, "",
                           "Solution: Increase the iteration limit, or tighten the tolerance, and repeat",
                           "          the analysis."});
  }
  Add_Warning(state.warnings, -kWarningStiffnessUnsettled);
}

// A label, value in ESw.d, a blank and the unit.
std::string Value_Line(std::string_view label, double value, int w, int d, std::string_view unit) {
  std::string line(label);
  fmt::put_ES(line, value, w, d);
  line += ' ';
  line += unit;
  return line;
}

}  // namespace

double Unsettled_Movement(const Engine_State& state) {
  const auto& nodes = state.pile_nodes;
  double largest = 0.0;
  const int N = nodes.i_Number_of_Nodes;
  for (int i = 1; i <= N && i <= kMaxNodeIndex; ++i) largest = std::max(largest, std::fabs(nodes.rd_Deflection[At(i)]));
  return state.stiffness_changes.rd_Largest_Relative_Change * largest;
}

// The length label keeps its three columns in the deflection lines, as users have always seen
// them; the change and the tolerance lines end at the unit.
std::string Computed_Head_Deflection_Line(const Engine_State& state) {
  return Value_Line("The computed deflection of the pile head is ", state.pile_nodes.rd_Deflection[1], 12, 4,
                    state.units.Unit_Length);
}

std::string Excess_Deflection_Limit_Line(const Engine_State& state) {
  return Value_Line("The specified excess deflection limit is    ", state.solution.rd_Max_Deflection, 12, 4,
                    state.units.Unit_Length);
}

std::string Deflection_Change_Line(const Engine_State& state) {
  return Value_Line("Maximum change in deflection    = ", state.pile_nodes.DYMAX, 10, 3,
                    Trimmed_Label(state.units.Unit_Length));
}

std::string Convergence_Tolerance_Line(const Engine_State& state) {
  return Value_Line("Specified convergence tolerance = ", state.solution.rd_Tolerance, 10, 3,
                    Trimmed_Label(state.units.Unit_Length));
}

void Stop_For_Thrust_At_Buckling_Load(Engine_State& state, Buckled_Solution where, int number) {
  const auto& units = state.units;
  std::string which;
  switch (where) {
    case Buckled_Solution::Load_Case:
      which = "          Load case      = ";
      fmt::put_I0(which, number);
      break;
    case Buckled_Solution::Stiffness_Case:
      which = "          Stiffness case = ";
      fmt::put_I0(which, number);
      which += " of ";
      fmt::put_I0(which, 2 * kStiffnessLevels);
      break;
    case Buckled_Solution::Length_Study:
      which = "          Length study of load case ";
      fmt::put_I0(which, number);
      which += ", at a pile length of ";
      fmt::put_ES(which, state.geometry.rd_PileLength, 12, 4);
      which += ' ';
      which += Trimmed_Label(units.Unit_Length);
      break;
  }
  const std::string thrust =
      Value_Line("          Axial thrust   = ", state.head.rd_HeadAxialLoad, 12, 4, Trimmed_Label(units.Unit_Force));
  for (Text_Channel* channel : {&state.files.report, &state.files.runtime}) {
    Write_Lines(*channel, {"", "", Error_Head(kThrustAtBucklingLoad), "",
                           "Problem:  The axial thrust is at or past the buckling load of the pile in its",
                           "          soil: the pile is not stable under it, and the deflections computed",
                           "          for it, which may stand against the lateral load, are no result.",
                           which, thrust, "",
                           "Solution: Reduce the axial thrust, or make the pile stiffer against buckling:",
                           "          a larger section, a longer embedment or a pile head held from",
                           "          rotating.  Then repeat the analysis."});
  }
  Stop_With_Error(state, kThrustAtBucklingLoad);
}

void Write_Iteration_Progress_Line(Engine_State& state, int case_number, int iteration) {
  auto& runtime = state.files.runtime;
  std::string& line = runtime.open_line();
  line += "Analysis Case ";
  fmt::put_I0(line, case_number);
  line += ',';
  fmt::put_T(line, 20);
  line += "Iteration ";
  fmt::put_I0(line, iteration);
  line += ',';
  fmt::put_T(line, 36);
  Put_Deflection_Values(line, state.pile_nodes);
  runtime.end_line();
}

bool Beyond_Deflection_Limit(const Engine_State& state) {
  return std::fabs(state.pile_nodes.rd_Deflection[1]) > state.solution.rd_Max_Deflection;
}

double Axial_Load_In_Thrust_Units(const Engine_State& state, double axial_load) {
  return state.options.IUNITS == i_USCS ? axial_load / 1000.0 : axial_load;
}

void Vuggy_Limestone_Prepass(Engine_State& state) {
  auto& layers = state.soil_layers;
  auto& nodes = state.pile_nodes;
  // A new load case is being set up: nothing prepared for the last one holds here.
  Forget_PY_Preparations(state);
  const int count = Checked_At_Most(layers.i_Number_of_Layers, kMaxLayerSlots, "layer count");
  for (int L = 1; L <= count; ++L) {
    if (layers.i_TopNodeInLayer[At(L)] == 0 || !Soil_Model_Is(layers.KSOIL[At(L)], Soil_Model_Code::Vuggy_Limestone)) continue;
    const PY_Criterion criterion = Criterion_Of_Layer(state, L);
    if (criterion == nullptr) continue;
    nodes.ITOP = layers.i_TopNodeInLayer[At(L)];
    nodes.IBOT = layers.i_BottomNodeInLayer[At(L)];
    criterion(state, L);
    if (Failed(state)) return;
  }
}

bool Set_Up_Study_Case(Engine_State& state, int row, Study_Loads loads) {
  auto& nodes = state.pile_nodes;
  const bool head_load_only = loads == Study_Loads::Head_Load_Only;
  Start_Node_Sweep(state);
  Set_Up_Pile_Nodes(state, !head_load_only);
  if (Failed(state)) return false;
  // Before the moduli and the pre-pass, which read the soil's movement.
  if (head_load_only) {
    nodes.rd_NodeLoad.fill(0.0);
    nodes.rd_NodeSoilMovement.fill(0.0);
  }
  for (int i = 1; i <= kMaxNodeIndex; ++i) nodes.rd_Deflection[At(i)] = 0.0;
  nodes.rd_NodePosition[0] = 0.0;
  Set_Initial_Soil_Moduli(state);
  Vuggy_Limestone_Prepass(state);
  if (Failed(state)) return false;
  nodes.rd_CurrentTipShear = 0.0;
  Set_Head_Conditions_From_Case(state, row);
  return true;
}

Iteration_Outcome Iterate_Pile_Response(Engine_State& state, int case_number, double initial_axial_load,
                                        int& iteration) {
  auto& nodes = state.pile_nodes;
  auto& report = state.files.report;
  const auto& solution = state.solution;
  const bool nonlinear_stiffness = state.options.ICOM >= kComputedNonlinearEI;
  // The criteria prepare their nodes afresh for every load case, and the stiffness update
  // reads its flat stretches afresh.
  Forget_PY_Preparations(state);
  Forget_Flat_Stretch_Readings(state);
  Forget_Stiffness_Changes(state);
  bool deflections_settled_once = false;
  auto& changes = state.stiffness_changes;
  std::array<double, kRecentSolutions> recent_head{};
  std::array<double, kRecentSolutions> recent_change{};
  if (nonlinear_stiffness) {
    Stiffness_Update_For_Load(state, initial_axial_load);
    if (Failed(state)) return Iteration_Outcome::Failed;
  }
  const int limit = solution.i_Max_Iterations;
  for (iteration = 1; iteration <= limit; ++iteration) {
    Start_Node_Sweep(state);
    Solve_Pile_Deflections(state);
    if (state.run.b_SingularStiffnessCase) return Iteration_Outcome::Singular;
    if (Failed(state)) return Iteration_Outcome::Failed;
    // An infinite deflection is no more a result than NaN is.
    if (!std::isfinite(nodes.rd_Deflection[1]) || !std::isfinite(nodes.DYMAX)) {
      report.line("**** COMPUTATION ERROR 28 ****");
      std::string line = "Either top deflection or DYMAX is not a number after iteration ";
      fmt::put_I0(line, iteration);
      report.line(line);
      Stop_With_Error(state, kDeflectionNotANumber);
      return Iteration_Outcome::Failed;
    }
    Write_Iteration_Progress_Line(state, case_number, iteration);
    recent_head[At(iteration % kRecentSolutions)] = nodes.rd_Deflection[1];
    recent_change[At(iteration % kRecentSolutions)] = nodes.DYMAX;
    if (iteration > limit - kReportedLastIterations) Write_Report_Iteration_Line(state, iteration);
    if (nodes.DYMAX <= solution.rd_Tolerance) {
      if (iteration > kMinIterationsToConverge &&
          (!nonlinear_stiffness || Unsettled_Movement(state) <= solution.rd_Tolerance || iteration == limit)) {
        if (!Beyond_Deflection_Limit(state) && !Stable_Under_Head_Thrust(state)) return Iteration_Outcome::Buckled;
        return nonlinear_stiffness && Unsettled_Movement(state) > solution.rd_Tolerance
                   ? Iteration_Outcome::Converged_Unsettled
                   : Iteration_Outcome::Converged;
      }
      if (iteration > kMinIterationsToConverge) deflections_settled_once = true;
    } else if (iteration > kMinIterationsForExcessDeflection &&
               std::fabs(nodes.rd_Deflection[1]) >= solution.rd_Max_Deflection) {
      return Iteration_Outcome::Excess_Deflection;
    }
    PY_Criterion_Dispatch(state);
    if (Failed(state)) return Iteration_Outcome::Failed;
    if (nonlinear_stiffness) {
      Stiffness_Update_For_Load(state, state.head.rd_HeadAxialLoad);
      if (Failed(state)) return Iteration_Outcome::Failed;
    }
  }
  iteration = limit > 0 ? limit : 0;
  // The deflections settled within the tolerance once while the stiffness still moved: the
  // case ends with the warning that says how far it may still be from its solution, not as one
  // that never converged. So does a pile under tension whose nodes read a held stretch and
  // swing between solutions a little apart for good, with the span of its last solutions.
  const bool swinging_under_tension = changes.i_Held_Nodes > 0 && iteration >= kRecentSolutions;
  if (swinging_under_tension) {
    changes.i_Recent_Solutions = kRecentSolutions;
    changes.rd_Recent_Head_Low = *std::min_element(recent_head.begin(), recent_head.end());
    changes.rd_Recent_Head_High = *std::max_element(recent_head.begin(), recent_head.end());
    changes.rd_Recent_Largest_Change = *std::max_element(recent_change.begin(), recent_change.end());
  }
  if (deflections_settled_once || swinging_under_tension) {
    if (!Beyond_Deflection_Limit(state) && !Stable_Under_Head_Thrust(state)) return Iteration_Outcome::Buckled;
    return deflections_settled_once ? Iteration_Outcome::Converged_Unsettled : Iteration_Outcome::Swinging_Under_Tension;
  }
  return Iteration_Outcome::Limit_Exhausted;
}

void Iterate_Load_Case(Engine_State& state) {
  auto& run = state.run;
  const int lc = run.i_Load_Case;
  double axial = 0.0;
  if (lc >= 1 && lc <= kMaxLoadCases) {
    axial = state.options.UseLRFD ? state.lrfd.rd_FactoredAxial[At(lc)] : state.load_cases.rd_AxialLoad[At(lc)];
  }
  Warn_Of_Thrust_Outside_Curves(state, lc, Axial_Load_In_Thrust_Units(state, axial));
  const Iteration_Outcome outcome = Iterate_Pile_Response(state, lc, axial, run.i_Iteration);
  switch (outcome) {
    case Iteration_Outcome::Excess_Deflection:
      Report_Excess_Deflection(state);
      return;
    case Iteration_Outcome::Limit_Exhausted:
      Report_Limit_Exhausted(state);
      return;
    case Iteration_Outcome::Converged_Unsettled:
    case Iteration_Outcome::Swinging_Under_Tension:
      if (Beyond_Deflection_Limit(state)) {
        Report_Excess_Deflection(state);
        return;
      }
      Warn_Of_Unsettled_Stiffness(state, lc, outcome == Iteration_Outcome::Swinging_Under_Tension);
      return;
    case Iteration_Outcome::Converged:
      // Springs that all reached their caps early converge at any deflection; a pile head
      // beyond the limit is the overload the limit is there to report, converged or not.
      if (Beyond_Deflection_Limit(state)) Report_Excess_Deflection(state);
      return;
    case Iteration_Outcome::Buckled:
      Stop_For_Thrust_At_Buckling_Load(state, Buckled_Solution::Load_Case, lc);
      return;
    case Iteration_Outcome::Failed:
    case Iteration_Outcome::Singular:  // only in the stiffness analysis
      return;
  }
}

}  // namespace vgo
