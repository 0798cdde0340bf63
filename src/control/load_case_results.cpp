// Results of one load case: one sweep of the nodes from head to tip computes the values that
// the report page, the plot records, the summary row and the pile-head values take, so that all
// of them describe the same converged deflection line; the page is then printed from those
// values. The texts are the report's own, blanks included.
#include "control/load_case_results.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "control/node_response.h"
#include "core/array_index.h"
#include "core/field_writers.h"
#include "core/finite_results.h"
#include "core/internal_checks.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "core/plot_records.h"

namespace vgo {

namespace {

void Write_Case_Heading(Engine_State& state, int lc) {
  auto& report = state.files.report;
  const bool lrfd = state.options.UseLRFD;
  report.empty_lines(2);
  report.line(std::string(80, '-'));
  report.line("                 Computed Values of Pile Loading and Deflection");
  std::string line = lrfd ? "                 for Lateral Loading for LRFD Load Case Number "
                          : "                   for Lateral Loading for Load Case Number ";
  fmt::put_I0(line, lc);
  report.line(line);
  report.line(std::string(80, '-'));
  report.end_line();
  if (!lrfd) return;
  report.end_line();
  line = "Load Case No. ";
  fmt::put_I0(line, lc);
  line += ":  ";
  // The title is a 256-character field, trailing blanks included.
  const std::string& name = state.lrfd.LRFD_Combination_Name[At(lc)];
  line.append(name, 0, 256);
  if (name.size() < 256) line.append(256 - name.size(), ' ');
  report.line(line);
  report.empty_lines(2);
}

enum class Value_Form { F3, F6, ES3 };

struct Head_Value_Row {
  std::string_view label;
  Value_Form form;
  std::string_view us_unit;
  std::string_view si_unit;
};

struct Head_Condition_Block {
  std::string_view title;
  bool empty_line_after_title;
  Head_Value_Row rows[3];  // Load 1, Load 2, axial load
};

// The pile-head blocks of load types 1 to 5, units for US customary and SI runs.
constexpr Head_Condition_Block kHeadConditionBlocks[kNumberOfHeadLoadTypes] = {
    {"Pile-head conditions are Shear and Moment (Loading Type 1)",
     true,
     {{"Horizontal shear force at pile head", Value_Form::F3, " lbs", " kN"},
      {"Applied moment at pile head        ", Value_Form::F3, " in-lbs", " kN-m"},
      {"Axial thrust load on pile head     ", Value_Form::F3, " lbs", " kN"}}},
    {"Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)",
     true,
     {{"Shear force at pile head", Value_Form::F3, " lbs", " kN"},
      {"Rotation of pile head   ", Value_Form::ES3, " radians", " radians"},
      {"Axial load at pile head ", Value_Form::F3, " lbs", " kN"}}},
    {"Pile-head conditions are Shear and Rotational Stiffness (Loading Type 3)",
     false,
     {{"Shear force at pile head", Value_Form::F3, " lb", " kN"},
      {"Rotational stiffness    ", Value_Form::F3, " in-lb/rad", " kN-m/rad"},
      {"Axial load at pile head ", Value_Form::F3, " lbs", " kN"}}},
    {"Pile-head conditions are Displacement and Moment (Loading Type 4)",
     false,
     {{"Displacement of pile head", Value_Form::F6, " inches", " meters"},
      {"Moment at pile head      ", Value_Form::F3, " in-lbs", " kN-m"},
      {"Axial load at pile head  ", Value_Form::F3, " lbs", " kN"}}},
    {"Pile-head conditions are Displacement and Pile-head Rotation (Loading Type 5)",
     false,
     {{"Displacement of pile head", Value_Form::F6, " inches", " meters"},
      {"Rotation of pile head    ", Value_Form::ES3, " radians", " radians"},
      {"Axial load on pile head  ", Value_Form::F3, " lbs", " kN"}}},
};

// label, "= " at column 56, the value and its unit text.
void Write_Head_Value(Text_Channel& report, const Head_Value_Row& row, double value, bool us) {
  std::string& line = report.open_line();
  line += row.label;
  fmt::put_T(line, 56);
  line += "= ";
  switch (row.form) {
    case Value_Form::F3:
      Put_F_Or_ES(line, value, 15, 3);
      break;
    case Value_Form::F6:
      Put_F_Or_ES(line, value, 15, 6);
      break;
    case Value_Form::ES3:
      fmt::put_ES(line, value, 15, 3);
      break;
  }
  line += us ? row.us_unit : row.si_unit;
  report.end_line();
}

// The pile-head conditions of the case; general units print only the remark on the head
// rotation of load type 2, and a load type outside 1..5 prints nothing.
void Write_Head_Conditions(Engine_State& state, int type, double load1, double load2, double axial) {
  auto& report = state.files.report;
  const int iunits = state.options.IUNITS;
  if (type < 1 || type > kNumberOfHeadLoadTypes) return;
  if (iunits == i_USCS || iunits == i_SI) {
    const Head_Condition_Block& block = kHeadConditionBlocks[type - 1];
    report.line(block.title);
    if (block.empty_line_after_title) report.end_line();
    const double values[3] = {load1, load2, axial};
    for (int k = 0; k < 3; ++k) Write_Head_Value(report, block.rows[k], values[k], iunits == i_USCS);
    report.end_line();
  }
  if (type == kHeadShearAndSlope) {
    report.line(std::fabs(load2) < 1.0E-10
                    ? "(Zero slope for this load indicates fixed-head conditions)"
                    : "(Non-zero slope for this load does indicates rotated pile-head condition)");
    report.end_line();
  }
}

void Write_Node_Table_Heading(Engine_State& state) {
  auto& report = state.files.report;
  report.line("   Depth    Deflect.    Bending    Shear       Slope      Total    Bending   Soil Res.  Soil Spr.   Distrib. ");
  report.line("     X         y        Moment     Force         S       Stress   Stiffness      p         Es*h    Lat. Load ");
  report.line(state.options.IUNITS == i_USCS
                  ? "   inches    inches     in-lbs      lbs       radians     psi*      lb-in^2    lb/in      lb/inch    lb/inch "
                  : "   meters    meters      kN-m       kN        radians     kPa*      kN-m^2     kN/m        kN/m      kN/m    ");
  std::string dashes;
  for (int k = 0; k < 10; ++k) {
    if (k > 0) dashes += ' ';
    dashes.append(10, '-');
  }
  report.line(dashes);
}

// The soil spring of node i as the node table prints it: the end nodes carry half an
// increment of soil.
double Node_Spring(const Pile_Node_Model& nodes, int i) {
  const double spring = nodes.rd_SoilModulus[At(i)] * nodes.rd_IncrementLength;
  return i == 1 || i == nodes.i_Number_of_Nodes ? spring / 2.0 : spring;
}

// Every value that the node table, the plot records or the summary report of the case, in the
// order the page prints them, so that the first that is not finite is the one named: a value
// that is not a number ends the run with error 93 rather than passing for a result.
bool Stopped_On_Non_Finite_Case_Result(Engine_State& state, int lc) {
  const auto& nodes = state.pile_nodes;
  const auto& response = state.node_response;
  Finite_Check check;
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    check.Note("deflection", nodes.rd_Deflection[At(i)], "node", i);
    check.Note("bending moment", response.rd_NodeMoment[At(i)], "node", i);
    check.Note("shear force", response.rd_NodeShear[At(i)], "node", i);
    check.Note("slope", response.rd_NodeSlope[At(i)], "node", i);
    check.Note("total stress", response.rd_NodeStress[At(i)], "node", i);
    check.Note("bending stiffness", nodes.rd_NodeEI[At(i)], "node", i);
    check.Note("soil reaction", response.rd_NodeSoilReaction[At(i)], "node", i);
    check.Note("soil spring", Node_Spring(nodes, i), "node", i);
    check.Note("distributed lateral load", nodes.rd_NodeLoad[At(i)], "node", i);
  }
  check.Note("pile-head slope", response.rd_HeadSlope);
  check.Note("maximum bending moment", response.rd_MaxMoment);
  check.Note("maximum shear force", response.rd_MaxShear);
  return Stopped_On_Non_Finite_Result(state, check, Case_Name(state, lc));
}

void Write_Node_Row(Engine_State& state, int i, double y, double moment, double shear, double p) {
  auto& report = state.files.report;
  const auto& nodes = state.pile_nodes;
  const auto& response = state.node_response;
  const double spring = Node_Spring(nodes, i);
  Write_Real_Field(report, nodes.rd_NodePosition[At(i)], 10);
  for (double v : {y, moment, shear, response.rd_NodeSlope[At(i)], response.rd_NodeStress[At(i)],
                   nodes.rd_NodeEI[At(i)], p, spring, nodes.rd_NodeLoad[At(i)]}) {
    Write_Real_Field(report, v, 11);
  }
  End_Report_Line(report);
}

void Write_Summary_Value(Text_Channel& report, std::string_view label, double value, std::string_view unit) {
  report.write(label);
  Write_Real_Field(report, value, 14);
  report.line(unit);
}

void Write_Summary_Count(Text_Channel& report, std::string_view label, int value) {
  report.write(label);
  int width = 14;
  Write_Integer_Field(report, value, width);
  report.end_line();
}

void Write_Output_Summary(Engine_State& state, int lc) {
  auto& report = state.files.report;
  const auto& response = state.node_response;
  const int iunits = state.options.IUNITS;
  const bool us = iunits == i_USCS;
  report.end_line();
  std::string line = "Output Summary for Load Case No. ";
  fmt::put_I0(line, lc);
  line += ":";
  report.line(line);
  report.end_line();
  if (iunits != i_USCS && iunits != i_SI) return;
  const std::string_view depth_unit = us ? " inches below pile head" : " meters below pile head";
  Write_Summary_Value(report, "Pile-head deflection             = ", state.pile_nodes.rd_Deflection[1],
                      us ? " inches" : " meters");
  Write_Summary_Value(report, "Computed slope at pile head      = ", response.rd_HeadSlope, " radians");
  Write_Summary_Value(report, "Maximum bending moment           = ", response.rd_MaxMoment, us ? " inch-lbs" : " kN-m");
  Write_Summary_Value(report, "Maximum shear force              = ", response.rd_MaxShear, us ? " lbs" : " kN");
  Write_Summary_Value(report, "Depth of maximum bending moment  = ", response.rd_DepthOfMaxMoment, depth_unit);
  Write_Summary_Value(report, "Depth of maximum shear force     = ", response.rd_DepthOfMaxShear, depth_unit);
  Write_Summary_Count(report, "Number of iterations             = ", state.run.i_Iteration);
  Write_Summary_Count(report, "Number of zero deflection points = ", response.i_ZeroDeflectionPoints);
  report.end_line();
}

// A pile-head value divided by a head movement that is exactly zero (a level with no load in
// general units) has no stiffness: it is not a number, which ends the run with the error of
// a result that is not finite, rather than an infinity or a made-up value.
double Ratio(double numerator, double denominator) {
  return denominator == 0.0 ? std::numeric_limits<double>::quiet_NaN() : numerator / denominator;
}

void Write_Stiffness_Row(Text_Channel& report, double first, double a, double b, double c, double d) {
  Write_Real_Field(report, first, 14);
  for (double v : {a, b, c, d}) Write_Real_Field(report, std::fabs(v), 16);
  End_Report_Line(report);
}

}  // namespace

bool Stopped_On_Load_Case_Checks(Engine_State& state, int lc) {
  // A sweep of one node has no element to check.
  if (state.pile_nodes.i_Number_of_Nodes >= 2) Write_Output_Verification(state);
  return Stopped_On_Non_Finite_Case_Result(state, lc);
}

void Compute_Load_Case_Results(Engine_State& state, int lc) {
  auto& response = state.node_response;
  auto& summary = state.case_summary;
  auto& stiffness = state.head_stiffness;
  const auto& nodes = state.pile_nodes;
  // Every table below has one row per case; only a fault carries a case number outside them.
  const std::size_t c = At(Checked_In_Range(lc, 1, kMaxLoadCases, "load case of the results"));
  const int N = nodes.i_Number_of_Nodes;

  response.rd_MaxMomentImbalance = 0.0;
  response.rd_MaxForceImbalance = 0.0;
  Start_Node_Sweep(state);
  response.i_MomentImbalanceNode = 0;
  response.i_ForceImbalanceNode = 0;
  response.i_ReportedLoadCase = lc;
  for (int i = 1; i <= N; ++i) {
    Compute_Node_Response(state, i);
    if (i >= 3) {
      Check_Output_Equilibrium(state, i);
    } else {
      response.rd_CheckMomentOneBack = response.rd_MomentAtNode;
    }
  }
  if (N >= 2) Check_Output_Equilibrium(state, N + 1);

  if (N >= 1) {
    stiffness.rd_CaseHeadShear[c] = response.rd_NodeShear[1];
    stiffness.rd_CaseHeadSlope[c] = response.rd_HeadSlope;
    stiffness.rd_CaseHeadMoment[c] = Drop_Tiny(response.rd_NodeMoment[1]);
    stiffness.rd_CaseHeadDeflection[c] = nodes.rd_Deflection[1];
  }
  summary.rd_SummaryHeadDeflection[c] = nodes.rd_Deflection[1];
  summary.rd_SummaryHeadSlope[c] = stiffness.rd_CaseHeadSlope[c];
  summary.rd_SummaryMaxMoment[c] = response.rd_MaxMoment;
  summary.rd_SummaryMaxShear[c] = response.rd_MaxShear;
  summary.rd_SummaryHeadShear[c] = stiffness.rd_CaseHeadShear[c];
  summary.rd_SummaryDepthMaxMoment[c] = response.rd_DepthOfMaxMoment;
  summary.rd_SummaryDepthMaxShear[c] = response.rd_DepthOfMaxShear;

  // Sign changes of the deflection line; the pair at the tip uses the point beyond it.
  int zero_points = 0;
  for (int i = 1; i <= N; ++i) {
    const double a = nodes.rd_Deflection[At(i)];
    const double b = nodes.rd_Deflection[At(i + 1)];
    if ((a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0)) ++zero_points;
  }
  response.i_ZeroDeflectionPoints = zero_points;
}

void Print_Load_Case_Results(Engine_State& state, int lc) {
  auto& report = state.files.report;
  auto& plot = state.files.plot;
  const auto& nodes = state.pile_nodes;
  const auto& response = state.node_response;
  const auto& options = state.options;
  const auto& cases = state.load_cases;
  const std::size_t c = At(Checked_In_Range(lc, 1, kMaxLoadCases, "load case of the printed results"));
  const bool page = !options.PrintSummaryOnly;
  const bool node_table = page && options.ICOM >= kComputedNonlinearEI;
  const int N = nodes.i_Number_of_Nodes;

  if (page) Write_Case_Heading(state, lc);
  if (lc == 1) Write_Plot_Line9(plot, cases.i_Number_of_Load_Cases, N, options.IUNITS);
  if (page) {
    // The factored loads of an LRFD combination are a shear and a moment.
    if (options.UseLRFD) {
      Write_Head_Conditions(state, kHeadShearAndMoment, state.lrfd.rd_FactoredShear[c], state.lrfd.rd_FactoredMoment[c],
                            state.lrfd.rd_FactoredAxial[c]);
    } else {
      Write_Head_Conditions(state, cases.i_LoadType[c], cases.rd_Load1[c], cases.rd_Load2[c], cases.rd_AxialLoad[c]);
    }
  }

  if (node_table && (options.IUNITS == i_USCS || options.IUNITS == i_SI)) Write_Node_Table_Heading(state);
  int next_printed = 1;
  for (int i = 1; i <= N; ++i) {
    const double y = Drop_Tiny(nodes.rd_Deflection[At(i)]);
    const double moment = Drop_Tiny(response.rd_NodeMoment[At(i)]);
    const double shear = Drop_Tiny(response.rd_NodeShear[At(i)]);
    const double p = Drop_Tiny(response.rd_NodeSoilReaction[At(i)]);
    Write_Plot_Line10(plot, i, nodes.rd_NodePosition[At(i)], y, moment, shear, p);
    if (i == next_printed) {
      if (node_table) Write_Node_Row(state, i, y, moment, shear, p);
      next_printed += state.solution.i_Print_Increment;
    }
  }
  if (page && options.ICOM == kComputedNonlinearEI) {
    Write_Lines(report, {"", "* This analysis makes computations of pile response using nonlinear moment-curvature relationships. ",
                         "  The above values of total stress are computed for combined axial stress and do not equal the ",
                         "  actual stresses in concrete and steel in the range of nonlinear bending. ", ""});
  }
  if (Stopped_On_Load_Case_Checks(state, lc)) return;
  if (page) Write_Output_Summary(state, lc);
}

void Form_Pile_Head_Stiffness_Matrix(Engine_State& state) {
  auto& k = state.head_stiffness;
  const auto& cases = state.load_cases;
  for (int j = 1; j <= kStiffnessLevels; ++j) {
    k.K22[At(j)] = Ratio(cases.rd_Load1[At(j)], k.rd_CaseHeadDeflection[At(j)]);
    k.K32[At(j)] = Ratio(-k.rd_CaseHeadMoment[At(j)], k.rd_CaseHeadDeflection[At(j)]);
  }
  for (int j = 1; j <= kStiffnessLevels; ++j) {
    const int m = kStiffnessLevels + j;
    k.K23[At(j)] = Ratio(k.rd_CaseHeadShear[At(m)], k.rd_CaseHeadSlope[At(m)]);
    k.K33[At(j)] = Ratio(-cases.rd_Load2[At(m)], k.rd_CaseHeadSlope[At(m)]);
  }
  // A head that did not move under its load (a zero load in general units, or a soil so stiff
  // that the movement is below the rounding of the solution) has no stiffness to report.
  Finite_Check check;
  for (int j = 1; j <= kStiffnessLevels; ++j) {
    check.Note("pile-head stiffness K22", k.K22[At(j)], "level", j);
    check.Note("pile-head stiffness K32", k.K32[At(j)], "level", j);
    check.Note("pile-head stiffness K23", k.K23[At(j)], "level", j);
    check.Note("pile-head stiffness K33", k.K33[At(j)], "level", j);
  }
  Stopped_On_Non_Finite_Result(state, check, "the pile-head stiffness matrix");
}

void Print_Pile_Head_Stiffness_Matrix(Engine_State& state) {
  auto& report = state.files.report;
  auto& plot = state.files.plot;
  const auto& k = state.head_stiffness;
  const bool us = state.options.IUNITS == i_USCS;
  report.empty_lines(2);
  report.line(std::string(80, '-'));
  report.line("                  Computed Pile-head Stiffness Matrix Values");
  report.line("                    K22, K23, K32, K33 for Pile  Head");
  report.line(std::string(80, '-'));
  report.end_line();
  for (int j = 1; j <= kStiffnessLevels; ++j) {
    const int m = kStiffnessLevels + j;
    const double values[8] = {k.rd_CaseHeadShear[At(j)], k.rd_CaseHeadMoment[At(m)], k.K22[At(j)],
                              k.K23[At(j)],              k.K32[At(j)],              k.K33[At(j)],
                              std::fabs(k.rd_CaseHeadDeflection[At(j)]), std::fabs(k.rd_CaseHeadSlope[At(m)])};
    Write_Plot_Line14(plot, values);
  }
  report.line("    Pile-Top       Pile-Top        Pile-Top                                   ");
  report.line("   Deflection   Shear Reaction   Moment React.       K22              K32     ");
  report.line(us ? "     inches          lbs            in-lbs          lb/in.         in-lb/in.  "
                 : "     meters           kN             kN-m            kN/m            kN-m/m   ");
  report.line("  ------------  --------------  --------------  --------------  --------------");
  for (int j = 1; j <= kStiffnessLevels; ++j) {
    Write_Stiffness_Row(report, k.rd_CaseHeadDeflection[At(j)], k.rd_CaseHeadShear[At(j)],
                        k.rd_CaseHeadMoment[At(j)], k.K22[At(j)], k.K32[At(j)]);
  }
  report.end_line();
  // The SI heading lines run one blank longer.
  const std::string_view tail = us ? "" : " ";
  report.write("    Pile-Top       Pile-Top        Pile-Top                                  ");
  report.line(tail);
  report.write("    Rotation     Shear React.    Moment React.       K23              K33    ");
  report.line(tail);
  report.line(us ? "     radians          lbs            in-lbs         lb/rad         in-lb/rad "
                 : "     radians          kN             kN-m           kN/rad          kN-m/rad  ");
  report.line("  ------------  --------------  --------------  --------------  --------------");
  for (int m = kStiffnessLevels + 1; m <= 2 * kStiffnessLevels; ++m) {
    const int j = m - kStiffnessLevels;
    Write_Stiffness_Row(report, std::fabs(k.rd_CaseHeadSlope[At(m)]), k.rd_CaseHeadShear[At(m)],
                        k.rd_CaseHeadMoment[At(m)], k.K23[At(j)], k.K33[At(j)]);
  }
  Write_Lines(report, {"", "  K22 = abs(Shear Reaction/Top y)", "  K23 = abs(Shear Reaction/Top Rotation)",
                       "  K32 = abs(Moment Reaction/Top y)", "  K33 = abs(Moment Reaction/Top Rotation)", "", ""});
}

}  // namespace vgo
