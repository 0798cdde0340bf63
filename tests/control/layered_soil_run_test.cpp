// A whole run on a prepared state with the real criteria: a long pile in soft clay over sand,
// two load cases iterated to convergence, p-y curves printed at two depths after case 1 (the
// sand curve at the equivalent depth the clay above gave it) and the plot records in order,
// the pile's response held to an independent beam on springs of the two soils.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "control/run_steps.h"
#include "core/fortran_format.h"
#include "support/py_harness.h"
#include "support/reference_py_curves.h"
#include "support/run_folder.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Lines_Of;
using testing::Make_State;
using testing::Plotted_PY_Points;
using testing::Run_Folder;

constexpr int kSoftClay = 1, kSand = 5;
// Soft clay of c = 3 psi (432 psf), 50 pcf and eps50 0.02 down to 15 ft; sand of 35 degrees,
// 60 pcf and k = 90 pci below. A 24 in pile, 50 ft long, E I = 1e10 lb-in2, 100 increments.
constexpr double kClayBottom = 180.0, kPileLength = 600.0, kB = 24.0, kC = 3.0;
constexpr double kClayGamma = 50.0 / 1728.0, kSandGamma = 60.0 / 1728.0;

void Prepare_Layered_Pile(Engine_State& s) {
  s.options.ICOM = 1;
  s.options.IUNITS = i_USCS;
  s.options.PrintPYCurves = 1;
  s.solution.i_Number_of_Increments = 100;
  s.solution.i_Max_Iterations = 100;
  s.solution.rd_Tolerance = 1.0E-5;
  s.solution.rd_Max_Deflection = 100.0;
  s.solution.i_Print_Increment = 10;
  s.geometry.rd_PileLength = kPileLength;
  s.sections.i_Number_of_Sections = 1;
  s.sections.record[1].Section_Type_Code = kRectangularConcrete;
  auto& rows = s.section_properties;
  rows.i_Number_of_Property_Points = 2;
  rows.rd_Prop_Depth[1] = 0.0;
  rows.rd_Prop_Depth[2] = kPileLength;
  for (std::size_t r : {1u, 2u}) {
    rows.rd_Prop_Width[r] = kB;
    rows.rd_Prop_Inertia[r] = 2500.0;
    rows.rd_Prop_Modulus[r] = 4.0E6;
    rows.rd_Prop_Area[r] = 400.0;
  }
  auto& layers = s.soil_layers;
  layers.i_Number_of_Layers = 2;
  layers.KSOIL[1] = kSoftClay;
  layers.XLayerBottom[1] = kClayBottom;
  layers.KSOIL[2] = kSand;
  layers.XLayerBottom[2] = kPileLength;
  layers.rd_KpyTop[2] = layers.rd_KpyBottom[2] = 90.0;
  auto& profile = s.soil_profile;
  auto& weights = s.unit_weights;
  profile.i_Number_of_Profile_Points = weights.i_Number_of_Unit_Weight_Points = 4;
  const double depth[5] = {0.0, 0.0, kClayBottom, kClayBottom, kPileLength};
  for (std::size_t k = 1; k <= 4; ++k) {
    const bool clay = k <= 2;
    profile.rd_ProfileDepth[k] = weights.rd_UnitWeightDepth[k] = depth[k];
    profile.rd_Cohesion[k] = clay ? kC : 0.0;
    profile.rd_Epsilon50[k] = clay ? 0.02 : 0.0;
    profile.rd_FrictionAngle[k] = clay ? 0.0 : 35.0;
    weights.rd_EffUnitWeight[k] = clay ? kClayGamma : kSandGamma;
  }
  s.py_depths.i_Number_of_PY_Depths = 2;
  s.py_depths.rd_PYDepth[1] = 60.0;
  s.py_depths.rd_PYDepth[2] = 300.0;
  auto& cases = s.load_cases;
  cases.i_Number_of_Load_Cases = 2;
  for (std::size_t k : {1u, 2u}) {
    cases.i_LoadType[k] = 1;
    cases.rd_Load1[k] = k == 1 ? 20000.0 : 40000.0;
    cases.rd_Load2[k] = 0.0;
    cases.rd_AxialLoad[k] = 0.0;
  }
}

Run_Steps Prepared_Steps() {
  Run_Steps steps = Default_Run_Steps();
  steps.clock = [] { return Clock_Reading{2026, 6, 30, 9, 15, 0}; };
  steps.read_untagged = &Prepare_Layered_Pile;
  steps.read_keyword = nullptr;
  steps.read_previous_version = nullptr;
  steps.echo_input = nullptr;
  steps.convert_uscs = nullptr;
  steps.convert_si = nullptr;
  return steps;
}

// The equivalent depth of the sand's top, worked independently: the clay's integrated
// resistance (its straight pu integrated from the ground to its bottom at 180 in), then
// the depth where the integral of the sand's static A times its wedge reaches it (at the
// sand's top the average unit weight is still the clay's).
double Hand_Sand_Equivalent_Depth() {
  const double h = 6.0;
  auto clay_pu = [](double x) { return testing::Soft_Clay{kB, kC, kClayGamma, 0.02, x}.Ultimate(); };
  double R = 0.0;
  for (double x = h; x <= kClayBottom - h + 1.0E-9; x += h) R += h * (clay_pu(x - h) + clay_pu(x)) / 2.0;
  R += h * (clay_pu(kClayBottom - h) + clay_pu(kClayBottom)) / 2.0;
  return testing::Sand_Equivalent_Depth(R, kB, 35.0, kClayGamma);
}

// The prepared soil as springs of the reference curves, the sand's at the depth below its
// equivalent top; the node at the interface is the sand's.
double Clay_Over_Sand(double y, double z) {
  if (z < kClayBottom) return testing::Soft_Clay{kB, kC, kClayGamma, 0.02, z}.P(y);
  const double gamma = (kClayGamma * kClayBottom + kSandGamma * (z - kClayBottom)) / z;
  static const double top = Hand_Sand_Equivalent_Depth();
  return testing::Reese_Sand{kB, 35.0, gamma, 90.0, z - kClayBottom + top, z}.P(y);
}

TEST(LayeredSoilRun, SoftClayOverSandTwoCasesWithPrintedCurves) {
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", "prepared pile\n");
  auto state = Make_State();
  const int end_code = Run_Analysis(*state, Prepared_Steps());
  const std::string report = folder.Read("report.out");
  const std::string runtime = folder.Read("run.msg");
  ASSERT_EQ(end_code, 0) << runtime;

  // Both cases converge, the curves computed between case 1 and its results.
  const auto converged1 = runtime.find("Convergence Criteria Met\n");
  const auto curves = runtime.find("Computing p-y curves for output at user-specified depths.\n");
  const auto completed1 = runtime.find("Completed Analysis 1\n");
  ASSERT_NE(converged1, std::string::npos);
  EXPECT_LT(converged1, curves);
  EXPECT_LT(curves, completed1);
  EXPECT_NE(runtime.find("Convergence Criteria Met\n", completed1), std::string::npos);
  EXPECT_NE(runtime.find("Completed Analysis 2\n"), std::string::npos);
  const auto heading = report.find("                    p-y Curves Reported for Specified Depths\n");
  ASSERT_NE(heading, std::string::npos);
  EXPECT_LT(heading, report.find("for Lateral Loading for Load Case Number 1\n"));
  EXPECT_EQ(report.find("p-y Curves Reported", heading + 30), std::string::npos);

  // The clay curve at 60 in on its own depth; the sand curve at 300 in on the depth its top
  // received from the clay above, plus the 120 in into the layer.
  EXPECT_NE(report.find("p-y Curve Computed Using the Soft Clay Criteria for Static Loading Conditions\n\n"
                        "Soil Layer Number           =            1\n"
                        "Depth below pile head       =       60.000 in\n"),
            std::string::npos);
  const std::string label = "Equivalent Depth (see note)";
  const auto at = report.find(label);
  ASSERT_NE(at, std::string::npos);
  const double printed_x = std::strtod(report.substr(at + 57, 12).c_str(), nullptr);
  const double hand_x = 300.0 - kClayBottom + Hand_Sand_Equivalent_Depth();
  EXPECT_NEAR(printed_x, hand_x, 0.001 * hand_x);

  // Plot records: run options, sections, two curves of 17 points, then the two cases.
  const std::vector<std::string> plot = Lines_Of(folder.Read("plot.plt"));
  ASSERT_GT(plot.size(), 40u);
  EXPECT_EQ(plot[2].substr(0, 5), "    2");
  EXPECT_EQ(plot[2].substr(80), "Line 6 : number of output p-y curves");
  EXPECT_EQ(plot[3], "  6.0000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[21], "  3.0000000E+02   17" + std::string(60, ' ') +
                          "Line 7:  p-y curve depth in sand, no. p-y points on curve no. 2");
  EXPECT_EQ(plot[39].substr(80), "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI");
  // The clay curve's point 14 is at 3 y50 = 3.6 in: p = 0.5 pu 3^(1/3) with pu at 60 in.
  const auto clay_points = Plotted_PY_Points(std::vector<std::string>(plot.begin() + 4, plot.begin() + 21));
  ASSERT_EQ(clay_points.size(), 17u);
  const double pu60 = (3.0 + kClayGamma * 60.0 / kC + 0.5 * 60.0 / kB) * kB * kC;
  EXPECT_NEAR(clay_points[13].first, 3.6, 1.0E-6);
  EXPECT_NEAR(clay_points[13].second, 0.5 * pu60 * std::pow(3.0, static_cast<double>(1.0f / 3.0f)), 1.0E-5);

  // The results of case 1 stand on the rebuilt nodes: 101 records, the last at the tip.
  int node_records = 0;
  std::string last_node;
  for (const std::string& line : plot) {
    if (line.find("Line 10(") == std::string::npos) continue;
    ++node_records;
    last_node = line;
  }
  EXPECT_EQ(node_records, 202);
  EXPECT_EQ(last_node.substr(0, 15), "  6.0000000E+02");
  // The soil softens as it deflects: twice the load more than doubles the head deflection.
  const auto& summary = state->case_summary;
  EXPECT_GT(summary.rd_SummaryHeadDeflection[1], 0.0);
  EXPECT_GT(summary.rd_SummaryHeadDeflection[2], 2.0 * summary.rd_SummaryHeadDeflection[1]);
  // Each case's head deflection and largest moment meet the independent beam on springs;
  // the mesh of a quarter of the width errs by up to 0.6% against 400 increments (which are
  // within 0.1% of 800).
  const testing::Finished_Run run{end_code, report, folder.Read("plot.plt"), runtime};
  for (int k : {1, 2}) {
    testing::Expect_Case_Meets_Beam_On_Springs(run, k, {kPileLength, 1.0E10, 100, 20000.0 * k, 0.0, &Clay_Over_Sand}, 0.01);
  }
}

}  // namespace
}  // namespace vgo
