// Whole runs through the load-case loop on a prepared state: a long elastic pile in soil of
// constant modulus against the closed form of a beam on an elastic foundation, the runtime and
// report lines of the iteration, the plot records in their order, and the runtime errors of the
// iteration driven by stand-in criteria.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "control/run_steps.h"
#include "core/fortran_format.h"
#include "soil/py_dispatch.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Lines_Of;
using testing::Make_State;
using testing::Run_Folder;

Clock_Reading Fixed_Clock() { return {2026, 6, 30, 9, 15, 0}; }

constexpr int kSoftClay = 1;
constexpr int kVuggyLimestone = 9;
constexpr int kFrozenSoil = 15;

// The pile of every run here: 50 ft (600 in) in 250 increments, E I = 1e10 lb-in2, soil of
// modulus 50000 lb/in2 from the head down, so beta = (k / 4 E I)^(1/4) = 0.0334 per inch and
// beta h = 0.08: a long pile whose difference solution is within a fraction of a per cent.
struct Prepared_Run {
  int icom = 1;
  int soil_model = kFrozenSoil;
  int max_iterations = 8;
  double max_deflection = 100.0;
  int load_types[2] = {1, 2};
  int number_of_cases = 2;
  int print_increment = 25;
  double axial_load = 0.0;
  double head_deflection = 0.01;  // load types 4 and 5
  double area = 400.0;
};
Prepared_Run g_run;

void Prepare_Elastic_Pile(Engine_State& s) {
  s.options.ICOM = g_run.icom;
  s.options.IUNITS = i_USCS;
  s.solution.i_Number_of_Increments = 250;
  s.solution.i_Max_Iterations = g_run.max_iterations;
  s.solution.rd_Tolerance = 1.0E-5;
  s.solution.rd_Max_Deflection = g_run.max_deflection;
  s.solution.i_Print_Increment = g_run.print_increment;
  s.geometry.rd_PileLength = 600.0;
  s.geometry.rd_GroundSurfaceDepth = 0.0;
  s.sections.i_Number_of_Sections = 1;
  s.sections.record[1].Section_Type_Code = kRectangularConcrete;
  auto& rows = s.section_properties;
  rows.i_Number_of_Property_Points = 2;
  rows.rd_Prop_Depth[1] = 0.0;
  rows.rd_Prop_Depth[2] = 600.0;
  for (std::size_t r : {1u, 2u}) {
    rows.rd_Prop_Width[r] = 24.0;
    rows.rd_Prop_Inertia[r] = 2500.0;
    rows.rd_Prop_Modulus[r] = 4.0E6;
    rows.rd_Prop_Area[r] = g_run.area;
  }
  s.soil_layers.i_Number_of_Layers = 1;
  s.soil_layers.KSOIL[1] = g_run.soil_model;
  s.soil_layers.XLayerBottom[1] = 600.0;
  auto& cases = s.load_cases;
  cases.i_Number_of_Load_Cases = g_run.number_of_cases;
  for (int k = 1; k <= g_run.number_of_cases; ++k) {
    const auto c = static_cast<std::size_t>(k);
    cases.i_LoadType[c] = g_run.load_types[k - 1];
    cases.rd_Load1[c] = cases.i_LoadType[c] >= 4 ? g_run.head_deflection : 10000.0;
    cases.rd_Load2[c] = 0.0;
    cases.rd_AxialLoad[c] = g_run.axial_load;
  }
}

int g_summaries = 0;

Run_Steps Prepared_Steps() {
  Run_Steps steps = Default_Run_Steps();
  steps.clock = &Fixed_Clock;
  steps.read_untagged = &Prepare_Elastic_Pile;
  steps.read_keyword = nullptr;
  steps.read_previous_version = nullptr;
  steps.echo_input = nullptr;
  // The tables are filled in place of the input, so the checks of the input do not run either.
  steps.validate_input = nullptr;
  steps.convert_uscs = nullptr;
  steps.convert_si = nullptr;
  steps.summary_of_pile_responses = [](Engine_State&) { ++g_summaries; };
  return steps;
}

struct Run_Result {
  int end_code = 0;
  std::string report;
  std::string plot;
  std::string runtime;
  std::unique_ptr<Engine_State> state;
};

Run_Result Run_Case(const Prepared_Run& run, PY_Criterion criterion = nullptr, Run_Steps steps = Prepared_Steps(),
                    const char* key = "SoftClay") {
  g_run = run;
  g_summaries = 0;
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", "prepared pile\n");
  Run_Result result;
  result.state = Make_State();
  PY_Criterion_Stand_Ins stand_ins;
  Put_Stand_In(stand_ins, key, criterion);
  steps.criterion_stand_ins = &stand_ins;
  result.end_code = Run_Analysis(*result.state, steps);
  result.report = folder.Read("report.out");
  result.plot = folder.Read("plot.plt");
  result.runtime = folder.Read("run.msg");
  return result;
}

std::string Progress_Line(int lc, int iteration, double y_top, double dymax) {
  std::string line = "Analysis Case " + fmt::I0(lc) + ",";
  line.resize(19, ' ');
  line += "Iteration " + fmt::I0(iteration) + ",";
  line.resize(35, ' ');
  return line + "Y(top) = " + fmt::ES(y_top, 12, 4) + ", dYmax = " + fmt::ES(dymax, 12, 4) + "\n";
}

std::string Report_Iteration_Line(int iteration, double y_top, double dymax) {
  std::string line = "Iteration " + fmt::I0(iteration) + ",";
  line.resize(15, ' ');
  return line + " Y(top) = " + fmt::ES(y_top, 12, 4) + ", dYmax = " + fmt::ES(dymax, 12, 4) + "\n";
}

// The labels of the plot records, from column 81 (Line 14 has none there).
std::vector<std::string> Plot_Labels(const std::string& plot) {
  std::vector<std::string> labels;
  for (const std::string& line : Lines_Of(plot)) labels.push_back(line.size() > 80 ? line.substr(80) : "");
  return labels;
}

std::string Line10_Label(int node) {
  std::string label = "Line 10(";
  fmt::put_I(label, node, 3);
  return label + "): nodal depth, y, M, V, p";
}

TEST(LoadCaseLoop, ElasticPileInConstantSoilConvergesAtTheSixthIterationOfEachCase) {
  Run_Result r = Run_Case(Prepared_Run{});
  ASSERT_EQ(r.end_code, 0) << r.report;
  const auto& summary = r.state->case_summary;

  // Closed forms (Hetenyi) with k = 50000 lb/in2, E I = 1e10 lb-in2, V = 10000 lb.
  const double k = 50000.0, EI = 1.0E10, V = 10000.0;
  const double beta = std::pow(k / (4.0 * EI), 0.25);
  const double free_head_y = 2.0 * V * beta / k;
  const double free_head_M = V / beta * std::exp(-M_PI / 4.0) * std::sin(M_PI / 4.0);
  const double fixed_head_y = V * beta / k;
  const double fixed_head_M = -V / (2.0 * beta);
  EXPECT_NEAR(summary.rd_SummaryHeadDeflection[1], free_head_y, 0.01 * free_head_y);
  EXPECT_NEAR(summary.rd_SummaryMaxMoment[1], free_head_M, 0.01 * free_head_M);
  EXPECT_NEAR(summary.rd_SummaryHeadDeflection[2], fixed_head_y, 0.01 * fixed_head_y);
  EXPECT_NEAR(summary.rd_SummaryMaxMoment[2], fixed_head_M, 0.01 * std::fabs(fixed_head_M));
  EXPECT_EQ(summary.rd_SummaryDepthMaxMoment[2], 0.0);

  // The moduli never change, so from the second solution on the deflections repeat exactly:
  // DYMAX is 0 but convergence waits for the sixth iteration.
  std::string expected;
  for (int lc = 1; lc <= 2; ++lc) {
    const double y = summary.rd_SummaryHeadDeflection[static_cast<std::size_t>(lc)];
    expected += "Computing lateral response of pile for load number " + fmt::I0(lc) + "\n";
    for (int it = 1; it <= 6; ++it) expected += Progress_Line(lc, it, y, it == 1 ? y : 0.0);
    expected += "Convergence Criteria Met\nCompleted Analysis " + fmt::I0(lc) + "\n\n";
  }
  expected += "\nThe analysis ended normally. \n\n";
  EXPECT_EQ(r.runtime, expected);

  // The report: the last five iterations allowed (4 to 8) as far as they ran, then the page.
  const double y1 = summary.rd_SummaryHeadDeflection[1];
  const std::string iterations = Report_Iteration_Line(4, y1, 0.0) + Report_Iteration_Line(5, y1, 0.0) +
                                 Report_Iteration_Line(6, y1, 0.0);
  const auto first = r.report.find(iterations);
  ASSERT_NE(first, std::string::npos);
  const auto page1 = r.report.find("for Lateral Loading for Load Case Number 1\n");
  const auto page2 = r.report.find("for Lateral Loading for Load Case Number 2\n");
  ASSERT_NE(page1, std::string::npos);
  ASSERT_NE(page2, std::string::npos);
  EXPECT_LT(first, page1);
  EXPECT_LT(page1, page2);
  EXPECT_NE(r.report.find("Pile-head conditions are Shear and Moment (Loading Type 1)\n\n"
                          "Horizontal shear force at pile head                    =       10000.000 lbs\n"),
            std::string::npos);
  EXPECT_NE(r.report.find("(Zero slope for this load indicates fixed-head conditions)\n"), std::string::npos);
  EXPECT_NE(r.report.find("Output Summary for Load Case No. 2:\n\nPile-head deflection             = "),
            std::string::npos);
  EXPECT_NE(r.report.find("Number of iterations             =              6\n"
                          "Number of zero deflection points =              "),
            std::string::npos);
  // Computation option 1 prints no node table.
  EXPECT_EQ(r.report.find("   Depth    Deflect."), std::string::npos);
  EXPECT_NE(r.report.find("\nThe analysis ended normally. \n\n"), std::string::npos);

  std::vector<std::string> labels = {"Line 1 : ICOM, IUNITS, KYL, KXX", "Line 2 : Total number of sections",
                                     "Line 6 : number of output p-y curves",
                                     "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI"};
  for (int lc = 1; lc <= 2; ++lc) {
    for (int i = 1; i <= 251; ++i) labels.push_back(Line10_Label(i));
    labels.push_back("Line 11: Num. points on Ytop vs. Length curve for load case " + fmt::I0(lc));
  }
  EXPECT_EQ(Plot_Labels(r.plot), labels);
  const std::vector<std::string> plot = Lines_Of(r.plot);
  ASSERT_GE(plot.size(), 4u);
  EXPECT_EQ(plot[2].substr(0, 5), "    0");
  EXPECT_EQ(plot[3].substr(0, 15), "    2  251    1");
  EXPECT_EQ(g_summaries, 1);
}

// Moment-curvature curves of section 1 for thrusts 0 and 100 kips, as the section computation
// leaves them in kip units: elastic (1e7 and 1.2e7 kip-in2) up to 60 and 80 kip-in, then
// hardening at 3e6 kip-in2; 150 points of curvature 2e-7 p per inch.
void Inject_Moment_Curvature_Tables(Engine_State& s) {
  s.axial_thrusts.i_Number_of_Axial_Thrusts = 2;
  s.axial_thrusts.Axial_Thrust[1] = 0.0;
  s.axial_thrusts.Axial_Thrust[2] = 100.0;
  const auto c = static_cast<std::size_t>(s.run.i_Current_Section);
  for (std::size_t k : {1u, 2u}) {
    const double EI0 = k == 1 ? 1.0E7 : 1.2E7;
    const double yield = k == 1 ? 60.0 : 80.0;
    s.m_ei.M_EI_Point_Count[c][k] = kMaxCurvePoints;
    for (std::size_t p = 1; p <= kMaxCurvePoints; ++p) {
      const double phi = 2.0E-7 * static_cast<double>(p);
      const double M = EI0 * phi < yield ? EI0 * phi : yield + 3.0E6 * (phi - yield / EI0);
      s.m_ei.M_EI_Curvature[c][k][p] = phi;
      s.m_ei.M_EI_Moment[c][k][p] = M;
      s.m_ei.M_EI_Stiffness[c][k][p] = M / phi;
    }
  }
}

TEST(LoadCaseLoop, NonlinearStiffnessFromInjectedTablesInTheNodeTable) {
  Prepared_Run run;
  run.icom = 3;
  run.max_iterations = 100;
  run.number_of_cases = 1;
  run.axial_load = 50000.0;  // half way between the thrusts of the tables
  run.print_increment = 5;
  Run_Steps steps = Prepared_Steps();
  steps.compute_section = &Inject_Moment_Curvature_Tables;
  Run_Result r = Run_Case(run, nullptr, steps);
  ASSERT_EQ(r.end_code, 0) << r.report;
  EXPECT_EQ(r.runtime.rfind("Computing nonlinear bending stiffness of section 1\n"
                            "Completed computing nonlinear bending stiffness of section 1\n\n"
                            "Computing lateral response of pile for load number 1\n",
                            0),
            0u);
  std::vector<double> positions;
  std::vector<std::string> stiffness;
  bool in_table = false;
  for (const std::string& line : Lines_Of(r.report)) {
    if (line.rfind("---------- ----------", 0) == 0) {
      in_table = true;
      continue;
    }
    if (in_table && line.empty()) break;
    if (in_table) {
      positions.push_back(std::stod(line.substr(0, 10)));
      stiffness.push_back(line.substr(65, 11));
    }
  }
  ASSERT_EQ(positions.size(), 51u);
  EXPECT_EQ(positions[2], 24.0);
  EXPECT_EQ(positions.back(), 600.0);
  // Deep in the pile the curvature stays on the first points of both curves: the mean of
  // 1e7 and 1.2e7 kip-in2, in lb-in2.
  for (std::size_t row = 25; row < 51; ++row) EXPECT_EQ(stiffness[row], "  1.100E+10") << positions[row];
  // Near the largest moment (about 2 ft down) both yield moments are passed and the secant
  // stiffness falls; nearer the free head it rises again.
  EXPECT_LT(std::stod(stiffness[2]), 0.9E10);
  EXPECT_LT(std::stod(stiffness[2]), std::stod(stiffness[0]));
  EXPECT_NE(r.report.find("\n* This analysis makes computations of pile response using nonlinear moment-curvature relationships. \n"),
            std::string::npos);
  EXPECT_NE(r.report.find("   lb-in^2    lb/in"), std::string::npos);
}

// The vuggy limestone criterion runs once before the first solution of a case, at zero
// deflection, then in every p-y pass like any other.
struct Criterion_Call {
  int itop;
  int ibot;
  double head_deflection;
};
std::vector<Criterion_Call> g_calls;

void Recording_Vuggy_Criterion(Engine_State& state, int) {
  auto& nodes = state.pile_nodes;
  g_calls.push_back({nodes.ITOP, nodes.IBOT, nodes.rd_Deflection[1]});
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) nodes.rd_SoilModulus[static_cast<std::size_t>(i)] = 40000.0;
}

TEST(LoadCaseLoop, VuggyLimestoneLayersAreEvaluatedBeforeTheFirstSolution) {
  Prepared_Run run;
  run.soil_model = kVuggyLimestone;
  run.number_of_cases = 1;
  g_calls.clear();
  Run_Result r = Run_Case(run, &Recording_Vuggy_Criterion, Prepared_Steps(), "Vuggy LS");
  ASSERT_EQ(r.end_code, 0) << r.report;
  // The pre-pass, then the passes after iterations 1 to 5; the sixth converges.
  ASSERT_EQ(g_calls.size(), 6u);
  EXPECT_EQ(g_calls[0].itop, 1);
  EXPECT_EQ(g_calls[0].ibot, 251);
  EXPECT_EQ(g_calls[0].head_deflection, 0.0);
  EXPECT_NE(g_calls[1].head_deflection, 0.0);
  // The first solution already used the criterion's moduli: it equals the last.
  EXPECT_NE(r.runtime.find(Progress_Line(1, 1, r.state->pile_nodes.rd_Deflection[1], r.state->pile_nodes.rd_Deflection[1])),
            std::string::npos);
}

// Stand-in criteria of the iteration errors.
void Alternating_Criterion(Engine_State& state, int) {
  auto& nodes = state.pile_nodes;
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
    auto& Es = nodes.rd_SoilModulus[static_cast<std::size_t>(i)];
    Es = Es == 50000.0 ? 20000.0 : 50000.0;
  }
}

void Not_A_Number_Criterion(Engine_State& state, int) {
  auto& nodes = state.pile_nodes;
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
    nodes.rd_SoilModulus[static_cast<std::size_t>(i)] = std::numeric_limits<double>::quiet_NaN();
  }
}

std::string Ending_Of(const std::string& text, std::size_t n) { return text.size() <= n ? text : text.substr(text.size() - n); }

// The end of the report after Runtime Error No. 9, for the head deflection and the limit as
// ES12.4 fields.
std::string Error9_Report_Block(const std::string& y, const std::string& limit) {
  return "\n\n**** Runtime Error No. 9 ****\n\n"
         "An error in the analysis was detected by the program.  \n\n"
         "Problem:  The computed deflection is larger than the specified excess deflection limit.\n\n"
         "The computed deflection of the pile head is " + y + " in \n\n"
         "The specified excess deflection limit is    " + limit + " in \n\n"
         "This error may be due to overloading the pile or bad input data.\n\n\n"
         "Solution:\n\n"
         "Please check input values for pile loading and soil properties for accuracy and/or \n"
         "increase the size of the pile if necessary.\n\n\n"
         "Varno ended prematurely due to input error number RUN00009\n"
         "\nThe analysis ended due to an error. \n";
}

TEST(LoadCaseLoop, ExcessDeflectionAfterTheTenthIterationIsRuntimeError9) {
  Prepared_Run run;
  run.soil_model = kSoftClay;
  run.max_iterations = 12;
  run.max_deflection = 0.001;
  Run_Result r = Run_Case(run, &Alternating_Criterion);
  EXPECT_EQ(r.end_code, 209);
  EXPECT_EQ(r.state->run.i_Iteration, 11);
  const std::string y = fmt::ES(r.state->pile_nodes.rd_Deflection[1], 12, 4);
  const std::string report_block = Error9_Report_Block(y, "  1.0000E-03");
  EXPECT_EQ(Ending_Of(r.report, report_block.size()), report_block);
  // Iterations 8 to 11 of the last five allowed reached the report before the error.
  EXPECT_NE(r.report.find("Iteration 8,    Y(top) = "), std::string::npos);
  EXPECT_EQ(r.report.find("Iteration 7,"), std::string::npos);
  const std::string runtime_block =
      "\n\n**** Runtime Error No. 9 ****\n\n"
      "An error in the analysis was detected by the program.  \n\n"
      "Problem:  The computed deflection is larger than the specified excess deflection limit.\n\n"
      "The computed deflection of the pile head is " + y + " in \n"
      "The specified excess deflection limit is      1.0000E-03 in \n\n"
      "This error may be due to overloading the pile or bad input data.\n\n"
      "Solution:\n"
      "Please check input values for pile loading and soil properties for accuracy and/or \n"
      "increase the size of the pile if necessary.\n"
      "\nThe analysis ended due to an error. \n";
  EXPECT_EQ(Ending_Of(r.runtime, runtime_block.size()), runtime_block);
  EXPECT_NE(r.runtime.find("Analysis Case 1,   Iteration 11,   Y(top) = "), std::string::npos);
  EXPECT_EQ(r.runtime.find("Iteration 12,"), std::string::npos);
}

// Springs that reach their final values early converge at any deflection: a case that
// converges with its head beyond the limit is Runtime Error 9 as well, after its sixth
// iteration; a head exactly at the limit is within it.
TEST(LoadCaseLoop, ConvergedBeyondTheDeflectionLimitIsRuntimeError9) {
  Prepared_Run run;
  run.number_of_cases = 1;
  const Run_Result within = Run_Case(run);
  ASSERT_EQ(within.end_code, 0) << within.report;
  const double head = std::fabs(within.state->pile_nodes.rd_Deflection[1]);
  ASSERT_GT(head, 0.01);  // 2 V beta / k = 0.0134 in for the free head

  run.max_deflection = head;
  EXPECT_EQ(Run_Case(run).end_code, 0);

  run.max_deflection = std::nextafter(head, 0.0);
  const Run_Result r = Run_Case(run);
  EXPECT_EQ(r.end_code, 209);
  EXPECT_EQ(r.state->run.i_Iteration, 6);
  const std::string y = fmt::ES(r.state->pile_nodes.rd_Deflection[1], 12, 4);
  const std::string limit = fmt::ES(run.max_deflection, 12, 4);
  const std::string report_block = "Iteration 6,    Y(top) = " + y + ", dYmax = " +
                                   fmt::ES(r.state->pile_nodes.DYMAX, 12, 4) + "\n" + Error9_Report_Block(y, limit);
  EXPECT_EQ(Ending_Of(r.report, report_block.size()), report_block);
  EXPECT_EQ(r.report.find("Computed Values of Pile Loading"), std::string::npos);
  EXPECT_EQ(r.runtime.find("Convergence Criteria Met"), std::string::npos);
  EXPECT_NE(r.runtime.find("\n**** Runtime Error No. 9 ****\n"), std::string::npos);
  // The plot file keeps its two head records and nothing of the case: no case has ended.
  EXPECT_EQ(Plot_Labels(r.plot),
            (std::vector<std::string>{"Line 1 : ICOM, IUNITS, KYL, KXX", "Line 2 : Total number of sections"}));
  EXPECT_EQ(g_summaries, 0);
}

// The guard before the results of a case: a cross-section area of 4.9e-324 leaves the
// solution as it was (the area enters only the stress) but divides the axial load into an
// infinite total stress. The run ends with Runtime Error No. 93 naming it, node and case,
// before the case's summary, instead of a page of Infinity and a normal end.
TEST(LoadCaseLoop, AnInfiniteNodeResultEndsTheRunWithRuntimeError93) {
  Prepared_Run run;
  run.number_of_cases = 1;
  run.axial_load = 1000.0;
  run.area = 4.9E-324;
  const Run_Result r = Run_Case(run);
  EXPECT_EQ(r.end_code, 293);
  const std::string block = "\n\n**** Runtime Error No. 93 ****\n\n"
                            "An error in the analysis was detected by the program.  \n\n"
                            "Problem:  The total stress at node 1 of load case 1 is +Infinity.\n\n"
                            "This error may be due to input values far beyond those of real piles, sections, soils "
                            "or loads.\n\n"
                            "Solution:  Check the input values of the pile, its sections, the soils and the loading "
                            "for accuracy.\n";
  const std::string report_end = block + "\n\nVarno ended prematurely due to input error number RUN00093\n"
                                         "\nThe analysis ended due to an error. \n";
  EXPECT_EQ(Ending_Of(r.report, report_end.size()), report_end);
  const std::string runtime_end = block + "\nThe analysis ended due to an error. \n";
  EXPECT_EQ(Ending_Of(r.runtime, runtime_end.size()), runtime_end);
  EXPECT_EQ(r.report.find("Output Summary for Load Case No. 1"), std::string::npos);
  EXPECT_EQ(r.runtime.find("Completed Analysis 1"), std::string::npos);
  EXPECT_EQ(g_summaries, 0);
}

TEST(LoadCaseLoop, ExhaustedIterationsAreRuntimeError10) {
  Prepared_Run run;
  run.soil_model = kSoftClay;
  run.max_iterations = 30;
  Run_Result r = Run_Case(run, &Alternating_Criterion);
  EXPECT_EQ(r.end_code, 210);
  EXPECT_EQ(r.state->run.i_Iteration, 30);
  const std::string dymax = fmt::ES(r.state->pile_nodes.DYMAX, 10, 3);
  const std::string block = "\n\n**** Runtime Error No. 10 ****\n\n"
                            "The analysis failed to converge within the limit of 30 iterations.\n\n"
                            "Maximum change in deflection    = " + dymax + " in\n\n"
                            "Specified convergence tolerance =  1.000E-05 in\n\n\n\n"
                            "Varno ended prematurely due to input error number RUN00010\n"
                            "\nThe analysis ended due to an error. \n";
  EXPECT_EQ(Ending_Of(r.report, block.size()), block);
  // The report has the iteration lines of iterations 26 to 30 only, and no page.
  EXPECT_EQ(r.report.find("Iteration 25,"), std::string::npos);
  for (int it = 26; it <= 30; ++it) EXPECT_NE(r.report.find("Iteration " + fmt::I0(it) + ",   Y(top) ="), std::string::npos) << it;
  EXPECT_EQ(r.report.find("Computed Values of Pile Loading"), std::string::npos);
  EXPECT_EQ(r.runtime.find("Convergence Criteria Met"), std::string::npos);
  // The block is the report's; the runtime file names the error by its head line.
  const std::string last = Progress_Line(1, 30, r.state->pile_nodes.rd_Deflection[1], r.state->pile_nodes.DYMAX) +
                           "\n\n**** Runtime Error No. 10 ****\n\nThe analysis ended due to an error. \n";
  EXPECT_EQ(Ending_Of(r.runtime, last.size()), last);
  EXPECT_EQ(g_summaries, 0);
}

TEST(LoadCaseLoop, LoadType4WithoutConvergenceIsReportedThenEndsTheRun) {
  // As the first of two cases: its results, then the second case stops at its first solution.
  Prepared_Run run;
  run.soil_model = kSoftClay;
  run.max_iterations = 30;
  run.load_types[0] = 4;
  run.load_types[1] = 1;
  Run_Result r = Run_Case(run, &Alternating_Criterion);
  EXPECT_EQ(r.end_code, 210);
  const auto error = r.report.find("**** Runtime Error No. 10 ****");
  const auto page = r.report.find("Pile-head conditions are Displacement and Moment (Loading Type 4)");
  ASSERT_NE(error, std::string::npos);
  ASSERT_NE(page, std::string::npos);
  EXPECT_LT(error, page);
  EXPECT_NE(r.report.find("Number of iterations             =             30\n"), std::string::npos);
  EXPECT_EQ(r.report.find("Load Case Number 2"), std::string::npos);
  EXPECT_EQ(r.runtime.find("Convergence Criteria Met"), std::string::npos);
  const std::string tail = "Completed Analysis 1\n\nComputing lateral response of pile for load number 2\n"
                           "\nThe analysis ended due to an error. \n";
  EXPECT_EQ(Ending_Of(r.runtime, tail.size()), tail);
  const std::vector<std::string> labels = Plot_Labels(r.plot);
  ASSERT_EQ(labels.size(), 4u + 251u + 1u);
  EXPECT_EQ(labels.back(), "Line 11: Num. points on Ytop vs. Length curve for load case 1");
  EXPECT_EQ(g_summaries, 0);

  // As the last case: the summary still runs, and the run ends with the same error.
  run.number_of_cases = 1;
  Run_Result last = Run_Case(run, &Alternating_Criterion);
  EXPECT_EQ(last.end_code, 210);
  EXPECT_EQ(g_summaries, 1);
  EXPECT_NE(last.runtime.find("Completed Analysis 1\n\n\nThe analysis ended due to an error. \n"), std::string::npos);
}

TEST(LoadCaseLoop, DeflectionThatIsNotANumberEndsTheRunWith228) {
  Prepared_Run run;
  run.soil_model = kSoftClay;
  Run_Result r = Run_Case(run, &Not_A_Number_Criterion);
  EXPECT_EQ(r.end_code, 228);
  // The block, then the error stop's line as for every other error.
  const std::string block = "**** COMPUTATION ERROR 28 ****\n"
                            "Either top deflection or DYMAX is not a number after iteration 2\n"
                            "\n\nVarno ended prematurely due to input error number RUN00028\n"
                            "\nThe analysis ended due to an error. \n";
  EXPECT_EQ(Ending_Of(r.report, block.size() + 1), "\n" + block);
  EXPECT_NE(r.runtime.find("Analysis Case 1,   Iteration 1,"), std::string::npos);
  EXPECT_EQ(r.runtime.find("Iteration 2,"), std::string::npos);

  // An infinite head deflection is no number either (load type 5 takes it as given).
  Prepared_Run infinite;
  infinite.load_types[0] = 5;
  infinite.head_deflection = std::numeric_limits<double>::infinity();
  Run_Result inf = Run_Case(infinite);
  EXPECT_EQ(inf.end_code, 228);
  EXPECT_NE(inf.report.find("**** COMPUTATION ERROR 28 ****\n"
                            "Either top deflection or DYMAX is not a number after iteration 1\n"),
            std::string::npos);
  EXPECT_EQ(inf.runtime.find("Analysis Case 1,"), std::string::npos);
}

}  // namespace
}  // namespace vgo
