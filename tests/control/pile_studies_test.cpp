// The two studies after the load cases, on a prepared run of a long elastic pile in soil of
// constant modulus (a beam on an elastic foundation known in closed form): head deflection
// against pile length, and the pile-head stiffness values; stand-in criteria make single
// lengths or stiffness cases fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "control/head_stiffness.h"
#include "control/length_study.h"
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

constexpr int kSoftClay = 1;     // the model the stand-in criteria stand in for
constexpr int kFrozenSoil = 15;  // no criterion: the soil keeps its starting modulus 50000

// 50 ft (600 in) in 250 increments, E I = 1e10 lb-in2, soil modulus 50000 lb/in2 from the
// head down: beta = (k / 4 E I)^(1/4) = 0.0334 per inch, so the pile is long (beta L = 20)
// and beta h = 0.08 keeps the difference solution within a fraction of a per cent.
constexpr double kEI = 1.0E10;
constexpr double kModulus = 50000.0;
constexpr double kLength = 600.0;

struct Prepared_Run {
  int iunits = i_USCS;
  int soil_model = kFrozenSoil;
  int max_iterations = 30;
  double max_deflection = 100.0;
  int number_of_cases = 1;
  bool length_study = false;
  bool stiffness = false;
  bool summary_only = false;
  int load_type = 1;
  double shear = 10000.0;
  double moment = 0.0;
  double axial = 0.0;
};
Prepared_Run g_run;

// What a reader writes: the tables of the input, the load cases up to their count.
void Prepare_Elastic_Pile(Engine_State& s) {
  s.options.ICOM = 1;
  s.options.IUNITS = g_run.iunits;
  s.options.ComputeKmatrix = g_run.stiffness;
  s.options.PrintSummaryOnly = g_run.summary_only;
  s.options.PrintPYCurves = 0;
  s.solution.i_Number_of_Increments = 250;
  s.solution.i_Max_Iterations = g_run.max_iterations;
  s.solution.rd_Tolerance = 1.0E-5;
  s.solution.rd_Max_Deflection = g_run.max_deflection;
  s.solution.i_Print_Increment = 25;
  s.geometry.rd_PileLength = kLength;
  s.geometry.rd_GroundSurfaceDepth = 0.0;
  s.sections.i_Number_of_Sections = 1;
  auto& rows = s.section_properties;
  rows.i_Number_of_Property_Points = 2;
  rows.rd_Prop_Depth[1] = 0.0;
  rows.rd_Prop_Depth[2] = kLength;
  for (std::size_t r : {1u, 2u}) {
    rows.rd_Prop_Width[r] = 24.0;
    rows.rd_Prop_Inertia[r] = 2500.0;
    rows.rd_Prop_Modulus[r] = 4.0E6;
    rows.rd_Prop_Area[r] = 400.0;
  }
  s.soil_layers.i_Number_of_Layers = 1;
  s.soil_layers.KSOIL[1] = g_run.soil_model;
  s.soil_layers.XLayerBottom[1] = kLength;
  auto& cases = s.load_cases;
  cases.i_Number_of_Load_Cases = g_run.number_of_cases;
  for (int k = 1; k <= g_run.number_of_cases; ++k) {
    const auto c = static_cast<std::size_t>(k);
    cases.i_LoadType[c] = g_run.load_type;
    cases.rd_Load1[c] = g_run.shear * k;
    cases.rd_Load2[c] = g_run.moment;
    cases.rd_AxialLoad[c] = g_run.axial;
    cases.b_LengthStudy[c] = g_run.length_study && k == 1;
  }
}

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
  return steps;
}

struct Run_Result {
  int end_code = 0;
  std::string report;
  std::string plot;
  std::string runtime;
  std::unique_ptr<Engine_State> state;
};

Run_Result Run_Prepared(const Prepared_Run& run, PY_Criterion criterion = nullptr, Run_Steps steps = Prepared_Steps()) {
  g_run = run;
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", "prepared pile\n");
  Run_Result result;
  result.state = Make_State();
  PY_Criterion_Stand_Ins stand_ins;
  Put_Stand_In(stand_ins, "SoftClay", criterion);
  steps.criterion_stand_ins = &stand_ins;
  result.end_code = Run_Analysis(*result.state, steps);
  result.report = folder.Read("report.out");
  result.plot = folder.Read("plot.plt");
  result.runtime = folder.Read("run.msg");
  return result;
}

// Moduli that swing between two values, so that the deflections never settle, whenever
// g_unsettled says so for the pile as it is set up.
bool (*g_unsettled)(const Engine_State&) = nullptr;
// The modulus the swing alternates with; a soft one makes the swinging head move far.
double g_swing_modulus = 20000.0;

void Unsettled_Or_Constant_Criterion(Engine_State& state, int) {
  auto& nodes = state.pile_nodes;
  const bool swing = g_unsettled != nullptr && g_unsettled(state);
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
    auto& Es = nodes.rd_SoilModulus[static_cast<std::size_t>(i)];
    Es = swing && Es == kModulus ? g_swing_modulus : kModulus;
  }
}

void Not_A_Number_When_Shorter(Engine_State& state, int) {
  auto& nodes = state.pile_nodes;
  if (state.geometry.rd_PileLength == kLength) return;
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
    nodes.rd_SoilModulus[static_cast<std::size_t>(i)] = std::numeric_limits<double>::quiet_NaN();
  }
}

std::vector<std::string> Lines_With(const std::string& text, const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& line : Lines_Of(text)) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

// The labels of the plot records, from column 81 (Line 14 has none there).
std::vector<std::string> Plot_Labels(const std::string& plot) {
  std::vector<std::string> labels;
  for (const std::string& line : Lines_Of(plot)) labels.push_back(line.size() > 80 ? line.substr(80) : "");
  return labels;
}

double Field(const std::string& line, std::size_t index, std::size_t width) {
  return std::stod(line.substr(index * width, width));
}

// ---- Deflection versus pile length ----

TEST(LengthStudy, LengthsStepDownByFivePerCentInSinglePrecision) {
  // Exact where the Part says so, and the single-precision values it gives for the others.
  EXPECT_EQ(Length_Study_Fraction(0), 1.0);
  EXPECT_EQ(Length_Study_Fraction(5), 0.75);
  EXPECT_EQ(Length_Study_Fraction(10), 0.5);
  EXPECT_EQ(Length_Study_Fraction(15), 0.25);
  EXPECT_EQ(Length_Study_Fraction(1), 0.949999988079071044921875);
  EXPECT_EQ(Length_Study_Fraction(2), 0.89999997615814208984375);
  EXPECT_EQ(Length_Study_Fraction(3), 0.85000002384185791015625);
  EXPECT_EQ(Length_Study_Fraction(18), 0.099999964237213134765625);
  EXPECT_EQ(Length_Study_Fraction(19), 0.0500000119209289550781250);
  for (int k = 0; k < 20; ++k) {
    volatile float step = 0.05f * static_cast<float>(k);
    volatile float fraction = 1.0f - step;
    EXPECT_EQ(Length_Study_Fraction(k), static_cast<double>(fraction)) << k;
  }
}

TEST(LengthStudy, LongElasticPileGivesTwentyRowsWhoseDeflectionRisesBelowTheCriticalLength) {
  Prepared_Run run;
  run.length_study = true;
  run.number_of_cases = 2;
  Run_Result r = Run_Prepared(run);
  ASSERT_EQ(r.end_code, 0) << r.report;
  const auto& study = r.state->length_study;
  ASSERT_EQ(study.i_Length_Study_Rows[1], 20);
  EXPECT_EQ(study.i_Length_Study_Rows[2], 0);
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(study.row[static_cast<std::size_t>(k + 1)].rd_PileLength, Length_Study_Fraction(k) * kLength) << k;
  }
  EXPECT_EQ(study.row[20].rd_PileLength, 0.050000011920928955 * 600.0);
  // The full length is the case itself.
  EXPECT_EQ(study.row[1].rd_HeadDeflection, r.state->case_summary.rd_SummaryHeadDeflection[1]);
  EXPECT_EQ(study.row[1].rd_MaxMoment, r.state->case_summary.rd_SummaryMaxMoment[1]);

  // Long piles (beta L above 5) deflect as the full length does; below the critical length
  // (beta L about 4) the head deflection rises at every shorter length. The shortest pile
  // (beta L = 1) is nearly rigid: a free rigid pile under a head shear V on soil of modulus k
  // turns about two thirds of its length down and deflects y = 4 V / (k L) at the head.
  const double beta = std::pow(kModulus / (4.0 * kEI), 0.25);
  const double y_full = study.row[1].rd_HeadDeflection;
  for (int r_ = 1; r_ <= 20; ++r_) {
    const auto& row = study.row[static_cast<std::size_t>(r_)];
    if (beta * row.rd_PileLength > 5.0) {
      EXPECT_NEAR(row.rd_HeadDeflection, y_full, 0.005 * y_full) << r_;
    }
    if (r_ > 1 && beta * row.rd_PileLength < 4.0) {
      EXPECT_GT(row.rd_HeadDeflection, study.row[static_cast<std::size_t>(r_ - 1)].rd_HeadDeflection) << r_;
    }
  }
  const double L_short = study.row[20].rd_PileLength;
  EXPECT_NEAR(study.row[20].rd_HeadDeflection, 4.0 * 10000.0 / (kModulus * L_short),
              0.1 * 4.0 * 10000.0 / (kModulus * L_short));

  // The report: heading, head conditions, the table with one row per length.
  const std::vector<std::string> report = Lines_Of(r.report);
  const std::string dashes(80, '-');
  std::size_t at = 0;
  while (at < report.size() && report[at] != "            Pile-head Deflection vs. Pile Length for Load Case 1") ++at;
  ASSERT_LT(at + 35, report.size());
  EXPECT_EQ(std::vector<std::string>(report.begin() + static_cast<long>(at) - 3, report.begin() + static_cast<long>(at) + 14),
            (std::vector<std::string>{"", "", dashes, report[at], dashes, "",
                                      "Boundary Condition Type 1, Shear and Moment", "",
                                      "Shear      =          10000. lbs", "Moment     =              0. in-lbs",
                                      "Axial Load =              0. lbs", "", "",
                                      "   Pile       Pile Head       Maximum      Maximum",
                                      "  Length      Deflection      Moment        Shear ",
                                      "  inches        inches        ln-lbs          lbs ",
                                      "-----------  ------------  ------------  ------------"}));
  for (int row = 0; row < 20; ++row) {
    const std::string& line = report[at + 14 + static_cast<std::size_t>(row)];
    ASSERT_EQ(line.size(), 52u) << line;
    EXPECT_NEAR(std::stod(line.substr(0, 10)), Length_Study_Fraction(row) * kLength, 1.0E-3) << line;
  }

  // The plot: after the records of case 1, the study's Line 11 and twenty Line 12; case 2
  // then has the Line 11 of no study.
  const std::vector<std::string> labels = Plot_Labels(r.plot);
  std::vector<std::string> plot = Lines_Of(r.plot);
  std::size_t line11 = 0;
  while (line11 < labels.size() && labels[line11].rfind("Line 11", 0) != 0) ++line11;
  ASSERT_LT(line11 + 22, labels.size());
  EXPECT_EQ(labels[line11], "Line 11: Num. points on Ytop vs. pile length curve for load case 1");
  EXPECT_EQ(plot[line11].substr(0, 5), "   20");
  EXPECT_EQ(labels[line11 - 1].rfind("Line 10(251)", 0), 0u);
  for (std::size_t j = 1; j <= 20; ++j) {
    EXPECT_EQ(labels[line11 + j], "Line 12: pile length, Ytop, Mmax, Vmax") << j;
    const auto& row = study.row[j];
    EXPECT_EQ(plot[line11 + j].substr(0, 60), fmt::ES(row.rd_PileLength, 15, 7) + fmt::ES(row.rd_HeadDeflection, 15, 7) +
                                                  fmt::ES(row.rd_MaxMoment, 15, 7) + fmt::ES(row.rd_MaxShear, 15, 7));
  }
  // The summary's Line 13 records, one per case, close the file.
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[labels.size() - 3], "Line 11: Num. points on Ytop vs. Length curve for load case 2");
  EXPECT_EQ(labels.back(), "Line 13: Top V, Top y, Mmax, Vmax");

  // The runtime file: the study between the case's results and its closing line, one
  // iteration series of six per length, each with the case's number.
  const std::string announce = "Computing top deflection vs. pile embedment length for load case 1.\n";
  const auto start = r.runtime.find(announce);
  const auto end = r.runtime.find("Completed Analysis 1\n");
  ASSERT_NE(start, std::string::npos);
  ASSERT_LT(start, end);
  const std::string during = r.runtime.substr(start + announce.size(), end - start - announce.size());
  EXPECT_EQ(Lines_With(during, "Analysis Case 1,").size(), 20u * 6u);
  EXPECT_EQ(Lines_With(during, "Iteration 6,").size(), 20u);
  // Case 2 is set up again at the input length.
  EXPECT_NEAR(r.state->case_summary.rd_SummaryHeadDeflection[2], 2.0 * y_full, 1.0E-9 * y_full);
}

// A stand-in criterion keeps the piles shorter than half the input length from settling:
// the study stops quietly at the first of them with the rows it has.
TEST(LengthStudy, FirstLengthThatFailsToConvergeEndsTheStudyQuietly) {
  Prepared_Run run;
  run.soil_model = kSoftClay;
  run.length_study = true;
  g_unsettled = [](const Engine_State& s) { return s.geometry.rd_PileLength < 0.5 * kLength; };
  Run_Result r = Run_Prepared(run, &Unsettled_Or_Constant_Criterion);
  g_unsettled = nullptr;
  ASSERT_EQ(r.end_code, 0) << r.report;
  // f(10) = 0.5 exactly still converges; f(11) fails after its thirty iterations.
  EXPECT_EQ(r.state->length_study.i_Length_Study_Rows[1], 11);
  EXPECT_EQ(Lines_With(r.runtime, "Analysis Case 1,   Iteration 30,").size(), 1u);
  EXPECT_EQ(r.report.find("Runtime Error"), std::string::npos);
  EXPECT_EQ(Lines_With(r.plot, "Line 12:").size(), 11u);
  EXPECT_NE(r.plot.find("   11"), std::string::npos);
  EXPECT_EQ(r.state->geometry.rd_PileLength, Length_Study_Fraction(11) * kLength);
}

TEST(LengthStudy, FullLengthThatFailsGivesTheNoticeAndACountOfZero) {
  Prepared_Run run;
  run.soil_model = kSoftClay;
  run.length_study = true;
  // The case converges; its study, started after the results, never does.
  Run_Steps steps = Prepared_Steps();
  steps.length_study = [](Engine_State& s) {
    g_unsettled = [](const Engine_State&) { return true; };
    Compute_Deflection_Vs_Pile_Length(s, s.run.i_Load_Case);
    g_unsettled = nullptr;
  };
  Run_Result r = Run_Prepared(run, &Unsettled_Or_Constant_Criterion, steps);
  ASSERT_EQ(r.end_code, 0) << r.report;
  EXPECT_EQ(r.state->length_study.i_Length_Study_Rows[1], 0);
  const std::string tail = "Axial Load =              0. lbs\n\n\n"
                           "No computations for top deflection vs. pile length were successful for this load case.\n\n";
  EXPECT_NE(r.report.find(tail), std::string::npos);
  EXPECT_EQ(r.report.find("   Pile       Pile Head"), std::string::npos);
  const std::vector<std::string> plot = Lines_Of(r.plot);
  const std::vector<std::string> labels = Plot_Labels(r.plot);
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels[labels.size() - 2], "Line 11: Num. points on Ytop vs. pile length curve for load case 1");
  EXPECT_EQ(plot[plot.size() - 2].substr(0, 5), "    0");
  EXPECT_TRUE(Lines_With(r.plot, "Line 12:").empty());
}

TEST(LengthStudy, DeflectionThatIsNotANumberEndsTheRunWithoutTheStudyOutput) {
  Prepared_Run run;
  run.soil_model = kSoftClay;
  run.length_study = true;
  Run_Result r = Run_Prepared(run, &Not_A_Number_When_Shorter);
  EXPECT_EQ(r.end_code, 228);
  EXPECT_NE(r.report.find("**** COMPUTATION ERROR 28 ****\n"
                          "Either top deflection or DYMAX is not a number after iteration 2\n"),
            std::string::npos);
  EXPECT_EQ(r.report.find("Pile-head Deflection vs. Pile Length"), std::string::npos);
  EXPECT_EQ(r.plot.find("Line 11"), std::string::npos);
  EXPECT_EQ(r.runtime.find("Completed Analysis 1"), std::string::npos);
}

// The study needs the node table's option off for itself only: the user's summary-only
// choice holds again for the cases after it.
TEST(LengthStudy, SummaryOnlyOptionHoldsForTheCasesAfterAStudy) {
  Prepared_Run run;
  run.length_study = true;
  run.summary_only = true;
  run.number_of_cases = 2;
  Run_Result r = Run_Prepared(run);
  ASSERT_EQ(r.end_code, 0) << r.report;
  EXPECT_TRUE(r.state->options.PrintSummaryOnly);
  EXPECT_EQ(r.report.find("Output Summary for Load Case No."), std::string::npos);
  EXPECT_NE(r.report.find("Pile-head Deflection vs. Pile Length for Load Case 1"), std::string::npos);
}

// ---- Pile-head stiffness ----

TEST(HeadStiffness, LevelsAndDefaultsOfTheTwentyCases) {
  EXPECT_EQ(Stiffness_Level_Factor(1), 0.10000000149011612);
  EXPECT_EQ(Stiffness_Level_Factor(2), std::log10(2.0));
  EXPECT_EQ(Stiffness_Level_Factor(10), 1.0);
  struct Case {
    int iunits;
    double shear;
    double moment;
    double V0;
    double M0;
  };
  // General units have no default: a zero load takes the magnitude of the largest of its kind
  // in case 1's solution (here a largest shear of -7 and moment of 30); a load given keeps its
  // sign.
  const std::vector<Case> cases = {
      {i_USCS, 0.0, 0.0, 10.0, 100.0},
      {i_USCS, 1.0E-8, -1.0E-8, 10.0, 100.0},
      {i_USCS, -500.0, 2000.0, -500.0, 2000.0},
      {i_SI, 0.0, 0.0, 0.04448220133781433, 0.011298480443656445},
      {i_GENERAL, 0.0, 0.0, 7.0, 30.0},
      {i_GENERAL, 1.0E-8, -40.0, 7.0, -40.0},
      {i_GENERAL, -3.0, 0.0, -3.0, 30.0},
  };
  for (const Case& c : cases) {
    auto state = Make_State();
    auto& s = *state;
    s.options.ComputeKmatrix = true;
    s.options.IUNITS = c.iunits;
    s.solution.i_Number_of_Increments = 0;  // the set-up refuses the pile: only the rows are written
    s.load_cases.i_Number_of_Load_Cases = 3;
    s.load_cases.i_LoadType[1] = 1;
    s.load_cases.rd_Load1[1] = c.shear;
    s.load_cases.rd_Load2[1] = c.moment;
    s.load_cases.rd_AxialLoad[1] = 1234.0;
    s.load_cases.rd_AxialLoad[2] = 99.0;
    s.case_summary.rd_SummaryMaxShear[1] = -7.0;
    s.case_summary.rd_SummaryMaxMoment[1] = 30.0;
    s.files.report.open_memory();
    s.files.runtime.open_memory();
    Compute_Pile_Head_Stiffness(s);
    for (int k = 1; k <= 10; ++k) {
      const auto shear = static_cast<std::size_t>(k);
      const auto moment = static_cast<std::size_t>(10 + k);
      const double f = k == 1 ? 0.10000000149011612 : std::log10(static_cast<double>(k));
      EXPECT_EQ(s.load_cases.i_LoadType[shear], 2);
      EXPECT_EQ(s.load_cases.rd_Load1[shear], c.V0 * f) << k;
      EXPECT_EQ(s.load_cases.rd_Load2[shear], 0.0);
      EXPECT_EQ(s.load_cases.i_LoadType[moment], 4);
      EXPECT_EQ(s.load_cases.rd_Load1[moment], 0.0);
      EXPECT_EQ(s.load_cases.rd_Load2[moment], c.M0 * f) << k;
      EXPECT_EQ(s.load_cases.rd_AxialLoad[shear], 1234.0);
      EXPECT_EQ(s.load_cases.rd_AxialLoad[moment], 1234.0);
    }
    EXPECT_EQ(s.load_cases.i_Number_of_Load_Cases, 3);
    EXPECT_TRUE(s.options.PrintSummaryOnly);
  }
}

TEST(HeadStiffness, LongElasticPileMatchesTheBeamOnAnElasticFoundation) {
  Prepared_Run run;
  run.stiffness = true;
  run.moment = 0.0;  // the moment cases then take the default of 100 in-lbs
  Run_Result r = Run_Prepared(run);
  ASSERT_EQ(r.end_code, 0) << r.report;
  const double beta = std::pow(kModulus / (4.0 * kEI), 0.25);
  const double lateral = 4.0 * std::pow(beta, 3) * kEI;  // K22: shear per deflection, head fixed
  const double cross = 2.0 * beta * beta * kEI;          // K32 and K23
  const double rotational = 2.0 * beta * kEI;            // K33: moment per rotation, head held
  const auto& k = r.state->head_stiffness;
  for (std::size_t j = 1; j <= 10; ++j) {
    EXPECT_NEAR(std::fabs(k.K22[j]), lateral, 0.01 * lateral) << j;
    EXPECT_NEAR(std::fabs(k.K32[j]), cross, 0.01 * cross) << j;
    EXPECT_NEAR(std::fabs(k.K23[j]), cross, 0.01 * cross) << j;
    EXPECT_NEAR(std::fabs(k.K33[j]), rotational, 0.01 * rotational) << j;
    EXPECT_NEAR(std::fabs(k.K23[j]), std::fabs(k.K32[j]), 0.005 * std::fabs(k.K32[j])) << j;
  }
  // Ten Line 14 records after everything else, one per level: V of case k, M of case 10 + k,
  // the four values, the magnitudes of the head deflection and rotation.
  const std::vector<std::string> plot = Lines_Of(r.plot);
  ASSERT_GE(plot.size(), 10u);
  const std::vector<std::string> records(plot.end() - 10, plot.end());
  for (std::size_t j = 1; j <= 10; ++j) {
    const std::string& line = records[j - 1];
    EXPECT_EQ(line.substr(120), "  Line 14: V, M, K22, K23, K32, K33, ytop, theta");
    const double f = Stiffness_Level_Factor(static_cast<int>(j));
    EXPECT_NEAR(Field(line, 0, 15), 10000.0 * f, 1.0E-6 * 10000.0 * f) << j;
    EXPECT_NEAR(std::fabs(Field(line, 1, 15)), 100.0 * f, 1.0E-6 * 100.0 * f) << j;
    EXPECT_NEAR(std::fabs(Field(line, 2, 15)), lateral, 0.01 * lateral) << j;
    EXPECT_NEAR(std::fabs(Field(line, 5, 15)), rotational, 0.01 * rotational) << j;
    EXPECT_NEAR(Field(line, 6, 15), 10000.0 * f / lateral, 0.01 * 10000.0 * f / lateral) << j;
    EXPECT_NEAR(Field(line, 7, 15), 100.0 * f / rotational, 0.01 * 100.0 * f / rotational) << j;
  }
  EXPECT_EQ(Lines_With(r.plot, "Line 14").size(), 10u);
  // The stiffness cases write no result records of their own.
  EXPECT_EQ(Lines_With(r.plot, "Line 10(").size(), 251u);

  // The report: no page per stiffness case, the two tables after the twentieth.
  EXPECT_EQ(Lines_With(r.report, "Output Summary for Load Case No.").size(), 1u);
  EXPECT_EQ(Lines_With(r.report, "Computed Pile-head Stiffness Matrix Values").size(), 1u);
  EXPECT_NE(r.runtime.find("Computing pile-head stiffness matrix components.\n\nAnalysis Case 1,   Iteration 1,"),
            std::string::npos);
  for (int s = 1; s <= 20; ++s) {
    EXPECT_EQ(Lines_With(r.runtime, "Analysis Case " + std::to_string(s) + ",").size(), s == 1 ? 12u : 6u) << s;
  }
  // Load case 1 and the count are given back; the rows after it keep the stiffness cases.
  const auto& cases = r.state->load_cases;
  EXPECT_EQ(cases.i_Number_of_Load_Cases, 1);
  EXPECT_EQ(cases.i_LoadType[1], 1);
  EXPECT_EQ(cases.rd_Load1[1], 10000.0);
  EXPECT_EQ(cases.rd_Load2[1], 0.0);
  EXPECT_EQ(cases.i_LoadType[20], 4);
}

// The block that names the stiffness case that left the matrix unformed, in the report and
// in the runtime file alike.
std::string Matrix_Not_Formed_Block(const std::string& which, const std::string& cause, const std::string& load,
                                    const std::string& value_1, const std::string& value_2) {
  return "\n\n**** Warning - Pile-head Stiffness Matrix Not Computed ****\n\n"
         "The pile-head stiffness matrix could not be formed: stiffness case " + which + " of 20\n" + cause +
         "\n\nStiffness case " + which + ":  " + load + "\n\n" + value_1 + "\n" + value_2 +
         "\n\nNo pile-head stiffness values are computed for this analysis.\n\n";
}

// The registered warning's text, once in the summary.
const std::string kWarning410Summary =
    "The following warning was reported 1 times\n\n\n"
    "**** Warning - Pile-head Stiffness Matrix Not Computed ****\n\n"
    "The computation of the pile-head stiffness matrix was requested, but one of its\n"
    "twenty load cases did not converge or exceeded the excess deflection limit, or\n"
    "load case 1 gave no load for them, so no pile-head stiffness values were computed.\n"
    "The cause is given after the summary of pile responses.\n\n";

void Expect_No_Stiffness_Values(const Run_Result& r) {
  EXPECT_EQ(r.end_code, -410) << r.report;
  EXPECT_EQ(r.report.find("Computed Pile-head Stiffness"), std::string::npos);
  EXPECT_EQ(r.report.find("Runtime Error"), std::string::npos);
  EXPECT_TRUE(Lines_With(r.plot, "Line 14").empty());
  EXPECT_EQ(r.state->load_cases.i_Number_of_Load_Cases, 1);
  EXPECT_NE(r.report.find(kWarning410Summary), std::string::npos) << r.report;
  EXPECT_EQ(Lines_With(r.report, "Pile-head Stiffness Matrix Not Computed").size(), 2u);
  EXPECT_NE(r.runtime.find("\nThe analysis ended with one or more warning messages.\n"), std::string::npos);
}

// The warning block of a stiffness case stopped by its head deflection, which it names in
// ES12.4 with the 3-column length unit, as the deflection lines print it, beside the limit.
std::string Head_Deflection_Block(const Run_Result& r, const std::string& which, const std::string& cause,
                                  const std::string& load, const std::string& limit) {
  std::string deflection = "The computed deflection of the pile head is ";
  fmt::put_ES(deflection, r.state->pile_nodes.rd_Deflection[1], 12, 4);
  return Matrix_Not_Formed_Block(which, cause, load, deflection + " in ",
                                 "The specified excess deflection limit is      " + limit + " in ");
}

void Expect_In_Report_And_Runtime(const Run_Result& r, const std::string& block) {
  EXPECT_NE(r.report.find(block), std::string::npos) << r.report;
  EXPECT_NE(r.runtime.find(block), std::string::npos) << r.runtime;
}

// Stiffness case 5 (a fixed-head shear of 10000 log10 5 = 6989.7 lbs) never settles and
// passes the deflection limit after its tenth iteration: no stiffness values, warning 410
// naming the case and the cause, and a run that ends with that warning alone. Load case 1 and
// the stiffness cases before it converge within the limit (0.0134 in for the free head).
TEST(HeadStiffness, ACaseOverItsDeflectionLimitEndsTheAnalysisWithWarning410) {
  Prepared_Run run;
  run.soil_model = kSoftClay;
  run.stiffness = true;
  run.max_deflection = 0.02;
  g_swing_modulus = 50.0;
  g_unsettled = [](const Engine_State& s) { return s.run.b_StiffnessRun && s.head.rd_HeadShear == s.load_cases.rd_Load1[5] && s.head.i_HeadLoadType == 2; };
  Run_Result r = Run_Prepared(run, &Unsettled_Or_Constant_Criterion);
  g_unsettled = nullptr;
  g_swing_modulus = 20000.0;
  Expect_No_Stiffness_Values(r);
  // The soft swing reaches the head beyond the limit in iteration 12.
  EXPECT_EQ(Lines_With(r.runtime, "Analysis Case 5,").size(), 12u);
  EXPECT_TRUE(Lines_With(r.runtime, "Analysis Case 6,").empty());
  EXPECT_GT(std::fabs(r.state->pile_nodes.rd_Deflection[1]), 0.02);
  const std::string block = Head_Deflection_Block(
      r, "5", "gave a pile-head deflection larger than the specified excess deflection limit.",
      "shear at pile head =   6.9897E+03 lbs, zero pile-head rotation", "2.0000E-02");
  EXPECT_NE(r.report.find(block), std::string::npos) << r.report;
  // In the runtime file the block follows the case's last progress line.
  const std::string last = Lines_With(r.runtime, "Analysis Case 5,   Iteration 12,").at(0);
  EXPECT_NE(r.runtime.find(last + "\n" + block), std::string::npos) << r.runtime;
}

// A stiffness case that converges with its head beyond the limit ends the analysis as one
// that passes the limit before converging does. A head moment of -V / beta nearly cancels
// the free-head deflection of load case 1; the fixed-head shear cases then move the head by
// V f(k) beta / k: 0.0020 in at level 2, 0.0032 in at level 3 (10000 log10 3 = 4771.2 lbs),
// against a limit of 0.003 in.
TEST(HeadStiffness, ACaseThatConvergesBeyondTheLimitEndsTheAnalysisWithWarning410) {
  Prepared_Run run;
  run.stiffness = true;
  run.max_deflection = 0.003;
  run.moment = -run.shear / std::pow(kModulus / (4.0 * kEI), 0.25);
  Run_Result r = Run_Prepared(run);
  Expect_No_Stiffness_Values(r);
  EXPECT_LT(std::fabs(r.state->case_summary.rd_SummaryHeadDeflection[1]), run.max_deflection);
  EXPECT_EQ(Lines_With(r.runtime, "Analysis Case 3,").size(), 6u);
  EXPECT_TRUE(Lines_With(r.runtime, "Analysis Case 4,").empty());
  Expect_In_Report_And_Runtime(
      r, Head_Deflection_Block(r, "3", "gave a pile-head deflection larger than the specified excess deflection limit.",
                               "shear at pile head =   4.7712E+03 lbs, zero pile-head rotation", "3.0000E-03"));
}

// Stiffness case 13, a moment of 1E7 log10 3 = 4.7712E+06 in-lbs with the head held in place,
// swings between two soil moduli for all 30 iterations allowed: the warning gives the last
// change of deflection against the tolerance. In SI and general units the units follow.
TEST(HeadStiffness, ACaseThatNeverConvergesEndsTheAnalysisWithWarning410) {
  struct Case {
    int iunits;
    const char* load;
    const char* length;
  };
  const Case cases[] = {
      {i_USCS, "moment at pile head =   4.7712E+06 in-lb, zero pile-head deflection", "in"},
      {i_SI, "moment at pile head =   4.7712E+06 kN-m, zero pile-head deflection", "m"},
      {i_GENERAL, "moment at pile head =   4.7712E+06 F-L, zero pile-head deflection", "L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iunits);
    Prepared_Run run;
    run.iunits = c.iunits;
    run.soil_model = kSoftClay;
    run.stiffness = true;
    run.moment = 1.0E7;
    g_unsettled = [](const Engine_State& s) {
      return s.run.b_StiffnessRun && s.head.i_HeadLoadType == 4 && s.head.rd_HeadMoment == s.load_cases.rd_Load2[13];
    };
    Run_Result r = Run_Prepared(run, &Unsettled_Or_Constant_Criterion);
    g_unsettled = nullptr;
    Expect_No_Stiffness_Values(r);
    EXPECT_EQ(Lines_With(r.runtime, "Analysis Case 13,").size(), 30u);
    EXPECT_TRUE(Lines_With(r.runtime, "Analysis Case 14,").empty());
    // The report carries the last five iteration lines of the case, then the warning.
    EXPECT_EQ(Lines_With(r.report, "Iteration 30,").size(), 1u);
    std::string change = "Maximum change in deflection    = ";
    fmt::put_ES(change, r.state->pile_nodes.DYMAX, 10, 3);
    EXPECT_GT(r.state->pile_nodes.DYMAX, 1.0E-5);
    const std::string block = Matrix_Not_Formed_Block(
        "13", "failed to converge within the limit of 30 iterations.", c.load, change + " " + c.length,
        std::string("Specified convergence tolerance =  1.000E-05 ") + c.length);
    Expect_In_Report_And_Runtime(r, block);
  }
}

// In general units a zero shear of load case 1 has no small default to take: the shear cases
// take the largest shear of case 1's solution, so that their heads move and the matrix is
// formed, and the run ends normally.
TEST(HeadStiffness, AZeroShearInGeneralUnitsTakesTheLargestShearOfLoadCase1) {
  Prepared_Run run;
  run.iunits = i_GENERAL;
  run.stiffness = true;
  run.shear = 0.0;
  run.moment = 1000.0;
  Run_Result r = Run_Prepared(run);
  EXPECT_EQ(r.end_code, 0) << r.runtime;
  // Case 1's largest shear along the pile, from its node records (the stiffness cases write
  // none).
  double V0 = 0.0;
  for (const std::string& line : Lines_With(r.plot, "Line 10(")) V0 = std::max(V0, std::fabs(Field(line, 3, 15)));
  ASSERT_GT(V0, 0.0);
  const auto& k = r.state->head_stiffness;
  for (std::size_t j = 1; j <= 10; ++j) {
    EXPECT_TRUE(std::isfinite(k.K22[j]) && k.K22[j] > 0.0) << j;
    const double V = V0 * Stiffness_Level_Factor(static_cast<int>(j));
    EXPECT_NEAR(k.rd_CaseHeadShear[j], V, 1.0E-6 * V) << j;
  }
  EXPECT_EQ(r.report.find("Runtime Error"), std::string::npos);
  EXPECT_EQ(Lines_With(r.plot, "Line 14").size(), 10u);
}

// ---- Both studies, twice in one process ----

// The run a host makes twice on the same files: whatever the study and the stiffness
// analysis changed (the pile length, the summary-only option, the load table, the count of
// cases, the node model) must not reach the second run.
TEST(PileStudies, ASecondRunOnTheSameFilesWritesTheSameFiles) {
  Prepared_Run run;
  run.length_study = true;
  run.stiffness = true;
  run.number_of_cases = 2;
  g_run = run;
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", "prepared pile\n");
  auto state = Make_State();
  const Run_Steps steps = Prepared_Steps();
  std::vector<std::string> first;
  for (int call = 1; call <= 2; ++call) {
    if (call == 2) testing::Renew_State(state);
    ASSERT_EQ(Run_Analysis(*state, steps), 0) << call;
    const std::vector<std::string> files = {folder.Read("report.out"), folder.Read("plot.plt"), folder.Read("run.msg")};
    if (call == 1) {
      first = files;
      EXPECT_NE(files[0].find("Computed Pile-head Stiffness Matrix Values"), std::string::npos);
      EXPECT_NE(files[0].find("Pile-head Deflection vs. Pile Length for Load Case 1"), std::string::npos);
    } else {
      EXPECT_EQ(files[0], first[0]);
      EXPECT_EQ(files[1], first[1]);
      EXPECT_EQ(files[2], first[2]);
    }
  }
}

// Stiffness case 2 (a fixed-head shear of 10000 log10 2 = 3010.3 lbs) loses all its soil after
// its first pass: the pile then stands free, and its equations have no unique solution. That
// ends the analysis with warning 410 as a case that does not converge does; load case 1 stands
// and the run ends normally, with no runtime error.
TEST(HeadStiffness, ACaseWhoseEquationsAreSingularEndsTheAnalysisWithWarning410) {
  Prepared_Run run;
  run.soil_model = kSoftClay;
  run.stiffness = true;
  const PY_Criterion no_soil_in_case_2 = [](Engine_State& state, int) {
    auto& nodes = state.pile_nodes;
    const bool gone = state.run.b_StiffnessAnalysis && state.head.i_HeadLoadType == 2 &&
                      state.head.rd_HeadShear == state.load_cases.rd_Load1[2];
    for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) nodes.rd_SoilModulus[static_cast<std::size_t>(i)] = gone ? 0.0 : kModulus;
  };
  Run_Result r = Run_Prepared(run, no_soil_in_case_2);
  Expect_No_Stiffness_Values(r);
  EXPECT_EQ(r.report.find("Varno ended prematurely"), std::string::npos);
  EXPECT_EQ(Lines_With(r.report, "Output Summary for Load Case No.").size(), 1u);
  EXPECT_TRUE(Lines_With(r.runtime, "Analysis Case 3,").empty());
  Expect_In_Report_And_Runtime(
      r, Head_Deflection_Block(r, "2", "met finite-difference equations of the pile that have no unique solution.",
                               "shear at pile head =   3.0103E+03 lbs, zero pile-head rotation", "1.0000E+02"));
  // The flags are the analysis's own: a load case after it would stop with its error again.
  EXPECT_FALSE(r.state->run.b_StiffnessAnalysis);
  EXPECT_FALSE(r.state->run.b_SingularStiffnessCase);
}

// Where load case 1 gives a slope, a rotational stiffness or a deflection in the place of a
// shear or a moment, the stiffness cases take the head shear or moment that its solution gave.
// The long elastic pile (beta L = 20) has the closed forms of a beam on an elastic foundation,
// beta = (k / 4 EI)^(1/4): a free head moves y = 2 beta (V + beta M) / k; a head held from
// rotating moves y = V beta / k under the moment V / (2 beta).
TEST(HeadStiffness, TheStiffnessCasesTakeAShearAndAMomentOfLoadCase1sOwnSize) {
  const double beta = std::pow(kModulus / (4.0 * 4.0E6 * 2500.0), 0.25);
  struct Case {
    const char* name;
    int load_type;
    double load_1;
    double load_2;
    double V0;  // the shear of stiffness case 10 (level factor 1)
    double M0;  // the magnitude of the moment of stiffness case 20
  };
  const double V = 10000.0;
  const double y = 0.05;
  const Case cases[] = {
      {"shear and moment, as given", 1, V, 2.0E5, V, 2.0E5},
      {"shear and zero slope", 2, V, 0.0, V, V / (2.0 * beta)},
      // A rotational stiffness a million times the pile's own 4 EI beta holds the head.
      {"shear and a stiff rotational restraint", 3, V, 1.0E15, V, V / (2.0 * beta)},
      {"deflection and zero moment", 4, y, 0.0, y * kModulus / (2.0 * beta), 100.0},
      {"deflection and zero slope", 5, y, 0.0, y * kModulus / beta, y * kModulus / (2.0 * beta * beta)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepared_Run run;
    run.stiffness = true;
    run.load_type = c.load_type;
    run.shear = c.load_1;
    run.moment = c.load_2;
    Run_Result r = Run_Prepared(run);
    EXPECT_EQ(r.end_code, 0) << r.report;
    const auto& cases_after = r.state->load_cases;
    // A zero moment of case 1 takes the default of 100 in-lbs.
    EXPECT_NEAR(std::fabs(cases_after.rd_Load1[10]), c.V0, 0.01 * c.V0);
    EXPECT_NEAR(std::fabs(cases_after.rd_Load2[20]), c.M0, 0.01 * c.M0);
    EXPECT_NEAR(cases_after.rd_Load1[2], std::log10(2.0) * cases_after.rd_Load1[10],
                1.0E-9 * std::fabs(cases_after.rd_Load1[10]));
    EXPECT_EQ(Lines_With(r.report, "Computed Pile-head Stiffness Matrix Values").size(), 1u);
    // Load case 1 is given back as read.
    EXPECT_EQ(cases_after.i_LoadType[1], c.load_type);
    EXPECT_EQ(cases_after.rd_Load2[1], c.load_2);
  }
}

}  // namespace
}  // namespace vgo
