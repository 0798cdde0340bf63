// The deflection-versus-length study. Each length rebuilds the node model in place and runs
// the same iteration as a load case; the study only judges the outcome differently: a length
// that converges outside the limits adds no row, and the first length that fails to converge
// ends the study without an error, since a pile too short to carry the load is the answer
// the study looks for.
#include "control/length_study.h"

#include <cmath>
#include <string>
#include <string_view>

#include "control/iteration.h"
#include "control/node_response.h"
#include "core/array_index.h"
#include "core/field_writers.h"
#include "core/finite_results.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/plot_records.h"

namespace vgo {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The node responses of the converged deflection line give the row's maxima: the sweep's
// running maxima were cleared at the start of the converged iteration.
void Store_Length_Study_Point(Engine_State& state, int lc, int r) {
  const auto& nodes = state.pile_nodes;
  auto& response = state.node_response;
  const int N = nodes.i_Number_of_Nodes;
  for (int i = 1; i <= N; ++i) {
    response.i_ReportedLoadCase = lc;
    Compute_Node_Response(state, i);
  }
  auto& row = state.length_study.row[At(r)];
  row.rd_PileLength = nodes.rd_NodePosition[At(N)];
  row.rd_HeadDeflection = nodes.rd_Deflection[1];
  row.rd_MaxMoment = response.rd_MaxMoment;
  row.rd_MaxShear = response.rd_MaxShear;
}

// The value lines of the head-condition block: each value's form and unit by what it is.
enum class Head_Value { Force, Moment, Slope, Deflection, Rotational_Restraint };

struct Study_Head_Block {
  std::string_view title;
  std::string_view labels[2];
  Head_Value kinds[2];
};

constexpr Study_Head_Block kStudyHeadBlocks[kNumberOfHeadLoadTypes] = {
    {"Boundary Condition Type 1, Shear and Moment",
     {"Shear      = ", "Moment     = "},
     {Head_Value::Force, Head_Value::Moment}},
    {"Boundary Condition Type 2, Shear and Slope",
     {"Shear      = ", "Slope      = "},
     {Head_Value::Force, Head_Value::Slope}},
    {"Boundary Condition Type 3, Shear and Rotational Restraint",
     {"Shear      = ", "Rot. Rest. = "},
     {Head_Value::Force, Head_Value::Rotational_Restraint}},
    {"Boundary Condition Type 4, Deflection and Moment",
     {"Deflection = ", "Moment     = "},
     {Head_Value::Deflection, Head_Value::Moment}},
    {"Boundary Condition Type 5, Deflection and Slope",
     {"Deflection = ", "Slope      = "},
     {Head_Value::Deflection, Head_Value::Slope}},
};

// "label value unit", the unit after one blank (a slope has none); the units are built from
// the trimmed unit labels, a moment as length, dash and force ("in-lbs").
void Write_Head_Value(Engine_State& state, std::string_view label, double value, Head_Value kind) {
  auto& report = state.files.report;
  const auto& units = state.units;
  const std::string force(Trimmed(units.Unit_Force));
  const std::string moment = std::string(Trimmed(units.Unit_Length)) + std::string(Trimmed(units.Unit_Dash)) + force;
  std::string& line = report.open_line();
  line += label;
  switch (kind) {
    case Head_Value::Force:
      line += F_Or_ES(value, 15, 0) + " " + force;
      break;
    case Head_Value::Moment:
      line += F_Or_ES(value, 15, 0) + " " + moment;
      break;
    case Head_Value::Slope:
      line += F_Or_ES(value, 15, 5);
      break;
    case Head_Value::Deflection:
      line += F_Or_ES(value, 15, 5) + " " + std::string(Trimmed(units.Unit_Length));
      break;
    case Head_Value::Rotational_Restraint:
      line += fmt::ES(value, 15, 7) + " " + moment + "/Radian";
      break;
  }
  report.end_line();
}

// A load type outside 1..5 writes no block.
void Write_Study_Head_Conditions(Engine_State& state, int lc) {
  auto& report = state.files.report;
  const auto& cases = state.load_cases;
  const int type = cases.i_LoadType[At(lc)];
  if (type < 1 || type > kNumberOfHeadLoadTypes) return;
  const Study_Head_Block& block = kStudyHeadBlocks[type - 1];
  report.line(block.title);
  report.end_line();
  Write_Head_Value(state, block.labels[0], cases.rd_Load1[At(lc)], block.kinds[0]);
  Write_Head_Value(state, block.labels[1], cases.rd_Load2[At(lc)], block.kinds[1]);
  Write_Head_Value(state, "Axial Load = ", cases.rd_AxialLoad[At(lc)], Head_Value::Force);
}

void Write_Study_Output(Engine_State& state, int lc) {
  auto& report = state.files.report;
  auto& plot = state.files.plot;
  const auto& study = state.length_study;
  const int rows = study.i_Length_Study_Rows[At(lc)];
  report.empty_lines(2);
  report.line(std::string(80, '-'));
  std::string title = "            Pile-head Deflection vs. Pile Length for Load Case ";
  fmt::put_I0(title, lc);
  report.line(title);
  report.line(std::string(80, '-'));
  report.end_line();
  Write_Study_Head_Conditions(state, lc);
  report.empty_lines(2);
  if (rows > 0) {
    report.line("   Pile       Pile Head       Maximum      Maximum");
    report.line("  Length      Deflection      Moment        Shear ");
    report.line(state.options.IUNITS == i_USCS ? "  inches        inches        ln-lbs          lbs "
                                               : "  meters        meters         kN-m           kN  ");
    report.line("-----------  ------------  ------------  ------------");
    for (int r = 1; r <= rows; ++r) {
      const auto& row = study.row[At(r)];
      Write_Real_Field(report, row.rd_PileLength, 10);
      Write_Real_Field(report, row.rd_HeadDeflection, 14);
      Write_Real_Field(report, row.rd_MaxMoment, 14);
      Write_Real_Field(report, row.rd_MaxShear, 14);
      End_Report_Line(report);
    }
  } else {
    // No row to introduce, so no heading of results follows the notice.
    report.line("No computations for top deflection vs. pile length were successful for this load case.");
    report.end_line();
  }
  Write_Plot_Line11_Study(plot, rows, lc);
  for (int r = 1; r <= rows; ++r) {
    const auto& row = study.row[At(r)];
    Write_Plot_Line12(plot, row.rd_PileLength, row.rd_HeadDeflection, row.rd_MaxMoment, row.rd_MaxShear);
  }
}

// Runs the lengths; false when an error ended the study, which then writes no output.
bool Run_Study_Lengths(Engine_State& state, int lc) {
  auto& nodes = state.pile_nodes;
  auto& geometry = state.geometry;
  auto& study = state.length_study;
  const auto& solution = state.solution;
  for (int k = 0; k < kLengthStudyLengths; ++k) {
    geometry.rd_PileLength = Length_Study_Fraction(k) * state.run.rd_InputPileLength;
    nodes.rd_IncrementLength = geometry.rd_PileLength / solution.i_Number_of_Increments;
    if (!Set_Up_Study_Case(state, lc, Study_Loads::Of_The_Load_Case)) return false;
    int iteration = 0;
    switch (Iterate_Pile_Response(state, lc, state.load_cases.rd_AxialLoad[At(lc)], iteration)) {
      case Iteration_Outcome::Converged:
      case Iteration_Outcome::Converged_Unsettled:
        // Converged with a change exactly at the tolerance, or beyond the deflection limit:
        // no row, but shorter piles are still tried.
        if (!Beyond_Deflection_Limit(state) && nodes.DYMAX < solution.rd_Tolerance) {
          const int r = ++study.i_Length_Study_Rows[At(lc)];
          Store_Length_Study_Point(state, lc, r);
          const auto& row = study.row[At(r)];
          Finite_Check check;
          check.Note("pile-head deflection", row.rd_HeadDeflection, "row", r);
          check.Note("maximum moment", row.rd_MaxMoment, "row", r);
          check.Note("maximum shear", row.rd_MaxShear, "row", r);
          if (Stopped_On_Non_Finite_Result(state, check, "the length study of load case " + fmt::I0(lc))) return false;
        }
        break;
      case Iteration_Outcome::Excess_Deflection:
      case Iteration_Outcome::Limit_Exhausted:
      case Iteration_Outcome::Swinging_Under_Tension:
        return true;
      case Iteration_Outcome::Buckled:
        Stop_For_Thrust_At_Buckling_Load(state, Buckled_Solution::Length_Study, lc);
        return false;
      case Iteration_Outcome::Failed:
      case Iteration_Outcome::Singular:  // only in the stiffness analysis
        return false;
    }
  }
  return true;
}

}  // namespace

double Length_Study_Fraction(int k) {
  // The product of a float and a small integer is exact in double; each cast to float is then
  // the one rounding of its operation, whatever the compiler contracts.
  const float step = static_cast<float>(static_cast<double>(0.05f) * k);
  return static_cast<double>(static_cast<float>(1.0 - static_cast<double>(step)));
}

void Compute_Deflection_Vs_Pile_Length(Engine_State& state, int lc) {
  auto& options = state.options;
  Checked_In_Range(lc, 1, kMaxLoadCases, "load case of the length study");
  state.length_study.i_Length_Study_Rows[At(lc)] = 0;
  // The study's solutions print nothing of their own; the user's summary-only choice is
  // given back for the cases after it.
  const bool print_summary_only = options.PrintSummaryOnly;
  options.PrintSummaryOnly = false;
  // Every length forms the nodal loads anew for its own nodes.
  if (Run_Study_Lengths(state, lc)) Write_Study_Output(state, lc);
  options.PrintSummaryOnly = print_summary_only;
}

}  // namespace vgo
