// Whole runs from files of the two older input formats, piles of constant bending stiffness
// (analysis type 1) under two load cases: in a soil whose model has no p-y criterion, so that
// the soil keeps its starting modulus and the pile is a beam on an elastic foundation known in
// closed form; in soft clay over sand, whose p-y curves soften under the larger load, also
// with p-y curves printed at two depths; in cemented silt over API sand and through liquefied
// sand over sand, with curves printed in both layers; and in user p-y curves over an elastic
// subgrade layer over sand. The layered runs are held to an independent beam on springs of
// their soil, from reference curves written apart from the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "input/input_test_support.h"
#include "support/py_harness.h"
#include "support/reference_py_curves.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Lines_Of;
using testing::Padded_To;
using testing::Plotted_PY_Points;

using testing::Finished_Run;

Finished_Run Run_Fixture(const std::string& name) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
  EXPECT_FALSE(input.empty()) << name;
  return testing::Run_Whole_Input(input);
}

// The number after "=" on the first line that begins with `label` after the output summary
// of load case k.
double Summary_Value(const std::string& report, int k, const std::string& label) {
  const std::string heading = "Output Summary for Load Case No. " + std::to_string(k) + ":";
  const std::size_t at = report.find(heading);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << heading;
    return NAN;
  }
  const std::size_t line = report.find("\n" + label, at);
  if (line == std::string::npos) {
    ADD_FAILURE() << "no " << label << " for case " << k;
    return NAN;
  }
  const std::size_t equals = report.find('=', line);
  return std::stod(report.substr(equals + 1, 30));
}

int Count_Lines_Containing(const std::string& text, const std::string& part) {
  int n = 0;
  for (const std::string& line : Lines_Of(text)) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

void Expect_Plot_Records(const std::string& plot_text, int iunits) {
  const std::vector<std::string> plot = Lines_Of(plot_text);
  ASSERT_GE(plot.size(), 4u);
  const std::string units = std::to_string(iunits);
  EXPECT_EQ(plot[0], Padded_To("    1    " + units + "    0    0", 80) + "Line 1 : ICOM, IUNITS, KYL, KXX");
  EXPECT_EQ(plot[1], Padded_To("    0", 80) + "Line 2 : Total number of sections");
  EXPECT_EQ(plot[2], Padded_To("    0", 80) + "Line 6 : number of output p-y curves");
  EXPECT_EQ(plot[3], Padded_To("    2  101    " + units, 80) + "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI");
  EXPECT_EQ(Count_Lines_Containing(plot_text, "Line 10("), 2 * 101);
  EXPECT_EQ(Count_Lines_Containing(plot_text, "Line 11"), 2);
}

struct Closed_Form_Case {
  const char* fixture;
  int iunits;
  double ei;      // E x I of the property rows
  double shear1;  // free head, no moment
  double shear2;  // fixed head
};

// A long beam on an elastic foundation of modulus k = 50000 (the starting modulus in every
// unit system): beta = (k / 4EI)^(1/4); a free head under shear H deflects 2 H beta / k and
// its largest moment is (H / beta) exp(-pi/4) sin(pi/4); a fixed head deflects H beta / k
// with the moment H / (2 beta) at the head. The finite differences come within 1 percent.
TEST(Older_Format_Runs, An_Elastic_Pile_Runs_To_A_Normal_End_In_Each_Format) {
  const Closed_Form_Case cases[] = {
      {"previous_constant_ei.dat", i_SI, 2.0E8 * 0.005, 100.0, 100.0},
      {"untagged_constant_ei.dat", i_USCS, 3.0E6 * 20000.0, 10000.0, 20000.0},
  };
  constexpr double k = 50000.0;
  constexpr double kPi = 3.141592653589793;
  for (const Closed_Form_Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const Finished_Run run = Run_Fixture(c.fixture);
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    const double beta = std::pow(k / (4.0 * c.ei), 0.25);

    EXPECT_NE(run.report.find("This analysis was performed for:"), std::string::npos);
    EXPECT_NE(run.report.find("Name of input data file:     input.dat"), std::string::npos);
    for (int lc = 1; lc <= 2; ++lc) {
      EXPECT_NE(run.report.find("for Lateral Loading for Load Case Number " + std::to_string(lc)), std::string::npos);
    }
    EXPECT_NE(run.report.find("Pile-head conditions are Shear and Moment (Loading Type 1)"), std::string::npos);
    EXPECT_NE(run.report.find("Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)"), std::string::npos);
    const double free_head = 2.0 * c.shear1 * beta / k;
    EXPECT_NEAR(Summary_Value(run.report, 1, "Pile-head deflection"), free_head, 0.01 * free_head);
    const double free_moment = c.shear1 / beta * std::exp(-kPi / 4.0) * std::sin(kPi / 4.0);
    EXPECT_NEAR(std::abs(Summary_Value(run.report, 1, "Maximum bending moment")), free_moment, 0.01 * free_moment);
    const double fixed_head = c.shear2 * beta / k;
    EXPECT_NEAR(Summary_Value(run.report, 2, "Pile-head deflection"), fixed_head, 0.01 * fixed_head);
    const double fixed_moment = c.shear2 / (2.0 * beta);
    EXPECT_NEAR(std::abs(Summary_Value(run.report, 2, "Maximum bending moment")), fixed_moment, 0.01 * fixed_moment);
    EXPECT_NE(run.report.find("The analysis ended normally. "), std::string::npos);

    Expect_Plot_Records(run.plot, c.iunits);

    EXPECT_NE(run.runtime.find("Computing lateral response of pile for load number 2"), std::string::npos);
    EXPECT_EQ(Count_Lines_Containing(run.runtime, "Convergence Criteria Met"), 2);
    EXPECT_NE(run.runtime.find("The analysis ended normally. "), std::string::npos);
  }
}

// A layer's integrated resistance on a run's mesh h, from its top to its bottom: Simpson's
// rule over each increment between its nodes first..last and over each end without a node.
// pu(z, x) is the pu of the soil at node depth z at the depth x: the middle of an increment
// takes the mean of its two nodes' soils, an end its node's soil.
double Integrated_Resistance(const std::function<double(double, double)>& pu, double top, int first, int last,
                             double h, double bottom) {
  const auto simpson = [&](double z, double a, double b) {
    return (b - a) * (pu(z, a) + 4.0 * pu(z, (a + b) / 2.0) + pu(z, b)) / 6.0;
  };
  const double z0 = first * h, z1 = last * h;
  double R = simpson(z0, top, z0) + simpson(z1, z1, bottom);
  for (int i = first + 1; i <= last; ++i) {
    const double middle = (pu((i - 1) * h, (i - 0.5) * h) + pu(i * h, (i - 0.5) * h)) / 2.0;
    R += h * (pu((i - 1) * h, (i - 1) * h) + 4.0 * middle + pu(i * h, i * h)) / 6.0;
  }
  return R;
}

// Soft clay over sand as springs of the reference curves: clay of c from c0 at the head to c1 at
// the layer's bottom and eps50 from 0.02 to 0.01, sand of friction angle phi and modulus k below,
// the average effective unit weight from the ground surface by `gamma`. The sand's curves
// stand at the equivalent depth of its top: the depth where sand alone would have built up
// the clay's integrated resistance, its pu by Simpson's rule between its nodes of the run's
// mesh h and from its last node to its bottom.
struct Clay_Over_Sand {
  double b, clay_bottom, c0, c1, phi, k, h;
  std::function<double(double)> gamma;
  testing::Soft_Clay Clay(double z) const {
    return {b, c0 + (c1 - c0) * z / clay_bottom, gamma(z), 0.02 - 0.01 * z / clay_bottom, z};
  }
  std::function<double(double, double)> Springs() const {
    const int last = static_cast<int>(clay_bottom / h);
    const auto pu = [this](double z, double x) {
      testing::Soft_Clay clay = Clay(z);
      clay.x = x;
      return clay.Ultimate();
    };
    const double R = Integrated_Resistance(pu, 0.0, 0, last, h, clay_bottom);
    const double top = testing::Sand_Equivalent_Depth(R, b, phi, gamma((last + 1) * h));
    return [*this, top](double y, double z) {
      if (z < clay_bottom) return Clay(z).P(y);
      return testing::Reese_Sand{b, phi, gamma(z), k, z - clay_bottom + top, z}.P(y);
    };
  }
};

// Both cases are free-head shears, the second twice the first: a soil that softens deflects
// more than twice as much under it, after more iterations than a linear soil needs (which
// converges at the sixth). The head deflection and largest moment of each meet the
// independent beam on springs; the runs' meshes of a fifth and of 0.3 of the width err by up
// to 0.2% against 400 increments (which are within 0.1% of 800).
TEST(Older_Format_Runs, Piles_In_Soft_Clay_Over_Sand_Run_To_A_Normal_End) {
  struct Case {
    const char* fixture;
    int iunits;
    double length, EI, shear;
    Clay_Over_Sand soil;
  };
  // SI: a 0.9 m shaft, sand of the default k for 35 degrees (gamma up to 12.225 kN/m3).
  // US: a 24 in pipe, 50 pcf down to 20 ft, then 50 to 60 pcf down to 70 ft.
  const auto us_gamma = [](double z) {
    if (z <= 240.0) return 50.0 / 1728.0;
    const double g = 50.0 + 10.0 * (z - 240.0) / 600.0;
    return (50.0 * 240.0 + (50.0 + g) / 2.0 * (z - 240.0)) / z / 1728.0;
  };
  const Case cases[] = {
      {"previous_soft_clay_sand.dat", i_SI, 18.0, 2.5E7 * 0.0322, 200.0,
       {0.9, 6.0, 20.0, 30.0, 35.0, 3.2840464E-05 * std::pow(35.0, 5.694468), 0.18, [](double z) { return 8.0 + z / 25.0; }}},
      {"untagged_soft_clay_sand.dat", i_USCS, 720.0, 2.9E7 * 1942.0, 20000.0,
       {24.0, 240.0, 400.0 / 144.0, 600.0 / 144.0, 34.0, 90.0, 7.2, us_gamma}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const Finished_Run run = Run_Fixture(c.fixture);
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    const double y1 = Summary_Value(run.report, 1, "Pile-head deflection");
    const double y2 = Summary_Value(run.report, 2, "Pile-head deflection");
    EXPECT_GT(y1, 0.0);
    EXPECT_GT(y2, 2.0 * y1);
    EXPECT_GT(Summary_Value(run.report, 1, "Number of iterations"), 6.0);
    EXPECT_EQ(Count_Lines_Containing(run.runtime, "Convergence Criteria Met"), 2);
    EXPECT_NE(run.report.find("The analysis ended normally. "), std::string::npos);
    Expect_Plot_Records(run.plot, c.iunits);
    for (int k : {1, 2}) {
      testing::Expect_Case_Meets_Beam_On_Springs(run, k, {c.length, c.EI, 100, c.shear * k, 0.0, c.soil.Springs()}, 0.01);
    }
  }
}

// The report from the first results page on.
std::string Results_Pages(const std::string& report) {
  const auto at = report.find("for Lateral Loading for Load Case Number 1");
  return at == std::string::npos ? std::string{} : report.substr(at);
}

// The same file asking for p-y curves at 10 and 30 ft: the clay and sand curves are printed
// once, after case 1 has converged, and the results are exactly those without the curves.
TEST(Older_Format_Runs, Printed_Curves_At_Two_Depths_Leave_The_Results_As_They_Were) {
  const Finished_Run plain = Run_Fixture("untagged_soft_clay_sand.dat");
  const Finished_Run run = Run_Fixture("untagged_soft_clay_sand_curves.dat");
  ASSERT_EQ(plain.end_code, 0) << plain.runtime;
  ASSERT_EQ(run.end_code, 0) << run.runtime;

  const auto heading = run.report.find("                    p-y Curves Reported for Specified Depths\n");
  const auto clay = run.report.find("p-y Curve Computed Using the Soft Clay Criteria for Static Loading Conditions");
  const auto sand = run.report.find("p-y Curve in Sand Computed Using Reese Criteria for Static Loading Conditions");
  const auto results = run.report.find("for Lateral Loading for Load Case Number 1");
  ASSERT_NE(heading, std::string::npos);
  EXPECT_LT(heading, clay);
  EXPECT_LT(clay, sand);
  EXPECT_LT(sand, results);
  EXPECT_NE(run.report.find("Depth below pile head       =      120.000 in\n"), std::string::npos);
  EXPECT_NE(run.report.find("Depth below pile head                                  =      360.000 in\n"),
            std::string::npos);

  // The printed curves change nothing of the analysis: the result pages are the same.
  EXPECT_EQ(Results_Pages(run.report), Results_Pages(plain.report));
  EXPECT_EQ(testing::Lines_With(run.plot, "Line 10("), testing::Lines_With(plain.plot, "Line 10("));

  const std::vector<std::string> plot = Lines_Of(run.plot);
  ASSERT_GE(plot.size(), 39u);
  EXPECT_EQ(plot[2].substr(0, 5), "    2");
  EXPECT_EQ(plot[3].substr(0, 20), "  1.2000000E+02   17");
  EXPECT_EQ(plot[3].substr(80), "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[21].substr(0, 20), "  3.6000000E+02   17");
  EXPECT_EQ(plot[21].substr(80), "Line 7:  p-y curve depth in sand, no. p-y points on curve no. 2");
  EXPECT_EQ(Plotted_PY_Points(testing::Lines_With(run.plot, "Line 8(")).size(), 34u);
  EXPECT_EQ(plot[39].substr(80, 6), "Line 9");
  const auto computing = run.runtime.find("Computing p-y curves for output at user-specified depths.");
  EXPECT_LT(run.runtime.find("Convergence Criteria Met"), computing);
  EXPECT_LT(computing, run.runtime.find("Completed Analysis 1"));
}

// The liquefied sand fixture's soil as springs of the reference curves: liquefied sand down to
// 5 m over sand of 35 degrees and the default k (gamma up to 12.225 kN/m3), 9 to 10 kN/m3 over
// 0..25 m. The sand's top stands at the equivalent depth of the liquefied layer's integrated
// resistance on the run's mesh: Simpson's rule between its nodes (0 to 4.86 m) and over the
// 0.14 m to its bottom.
std::function<double(double, double)> Liquefied_Over_Sand() {
  const double h = 0.18;
  const auto gamma = [](double z) { return 9.0 + z / 50.0; };
  const auto liquefied = [=](double z) { return testing::Liquefied_Sand{0.9, gamma(z), z}; };
  const double R = Integrated_Resistance(
      [=](double z, double x) { return testing::Liquefied_Sand{0.9, gamma(z), x}.Ultimate(); }, 0.0, 0, 27, h, 5.0);
  const double top = testing::Sand_Equivalent_Depth(R, 0.9, 35.0, gamma(28 * h));
  const double k = 3.2840464E-05 * std::pow(35.0, 5.694468);
  return [=](double y, double z) {
    if (z < 5.0) return liquefied(z).P(y);
    return testing::Reese_Sand{0.9, 35.0, gamma(z), k, z - 5.0 + top, z}.P(y);
  };
}

// The cemented silt fixture's soil likewise: cemented silt of c 20 to 30 kPa and 30 degrees
// down to 6 m, of the default k (67861.8 kN/m3 for c below 48 kPa, static, and 5428.94 for 30
// degrees below the water table), over API sand of 35 degrees and its default k, 9 to 10 kN/m3
// over 0..25 m. The silt's integrated resistance: Simpson's rule between its nodes (0 to 5.94
// m) and over the 0.06 m to its bottom.
std::function<double(double, double)> Cemented_Silt_Over_API_Sand() {
  const double h = 0.18;
  const auto gamma = [](double z) { return 9.0 + z / 50.0; };
  const auto silt = [=](double z) { return testing::Cemented_Silt{0.9, 20.0 + 10.0 * z / 6.0, 30.0, gamma(z), 67861.8 + 5428.94, z, z}; };
  const auto silt_at = [=](double z, double x) {
    testing::Cemented_Silt s = silt(z);
    s.x = s.xg = x;
    return s.Ultimate();
  };
  const double R = Integrated_Resistance(silt_at, 0.0, 0, 33, h, 6.0);
  const double top = testing::Sand_Equivalent_Depth(R, 0.9, 35.0, gamma(34 * h));
  const double k = 3.2840464E-05 * std::pow(35.0, 5.694468);
  return [=](double y, double z) {
    if (z < 6.0) return silt(z).P(y);
    return testing::API_Sand{0.9, 35.0, gamma(z), k, z - 6.0 + top}.P(y);
  };
}

// Previous-version SI files of the other sand criteria, with curves printed in both layers: a
// drilled shaft in cemented silt over API sand, and one through 5 m of liquefied sand over
// sand (Reese). Both soften under the larger load and end normally. Each case meets the
// independent beam on springs (0.9 m, E I = 2.5e7 x 0.0322 kN m2, 18 m); the mesh of 0.18 m
// errs by up to 0.5% (cemented silt) and 1.5% (liquefied sand) against 400 increments, which
// are within 0.02% and 0.3% of 800.
TEST(Older_Format_Runs, Piles_In_Cemented_Silt_And_Through_Liquefied_Sand_Run_To_A_Normal_End) {
  struct Case {
    const char* fixture;
    const char* upper_curve;
    const char* lower_curve;
    double shear;  // of case 1; case 2 twice as much
    std::function<double(double, double)> springs;
    double mesh_error;
  };
  const Case cases[] = {
      {"previous_cemented_silt_api_sand.dat", "p-y Curve Computed Using the Static Criteria for Cemented Silt",
       "p-y Curve Computed Using API Sand Criteria for Static Loading", 200.0, Cemented_Silt_Over_API_Sand(), 0.01},
      {"previous_liquefied_sand_over_sand.dat", "p-y Curve Computed Using Liquefied Sand Criteria",
       "p-y Curve in Sand Computed Using Reese Criteria for Static Loading Conditions", 100.0, Liquefied_Over_Sand(), 0.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const Finished_Run run = Run_Fixture(c.fixture);
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    const double y1 = Summary_Value(run.report, 1, "Pile-head deflection");
    const double y2 = Summary_Value(run.report, 2, "Pile-head deflection");
    EXPECT_GT(y1, 0.0);
    EXPECT_GT(y2, 2.0 * y1);
    EXPECT_GT(Summary_Value(run.report, 2, "Number of iterations"), 6.0);
    EXPECT_EQ(Count_Lines_Containing(run.runtime, "Convergence Criteria Met"), 2);
    const auto upper = run.report.find(c.upper_curve);
    const auto lower = run.report.find(c.lower_curve);
    ASSERT_NE(upper, std::string::npos);
    EXPECT_LT(upper, lower);
    EXPECT_LT(lower, run.report.find("for Lateral Loading for Load Case Number 1"));
    EXPECT_EQ(Plotted_PY_Points(testing::Lines_With(run.plot, "Line 8(")).size(), 34u);
    EXPECT_NE(run.report.find("The analysis ended normally. "), std::string::npos);
    for (int k : {1, 2}) {
      testing::Expect_Case_Meets_Beam_On_Springs(run, k, {18.0, 2.5E7 * 0.0322, 100, c.shear * k, 0.0, c.springs}, c.mesh_error);
    }
  }
}

// The user-curve fixture's soil as springs of the reference curves: the two curves joined by
// depth over 0 to 10 ft, sand of 34 degrees, 60 pcf and k = 90 pci in two layers below. The
// equivalent depth of each sand layer's top makes up the integrated resistance of the layers
// above on the run's mesh of 7.2 in: the user layer's h pu at each of its 17 nodes (pu from
// the curves' last points, by depth), the upper sand's pu by Simpson's rule from its top at
// 120 in over its first node at 122.4 in and its nodes to its bottom at 240 in.
const testing::User_Curve kTopCurve{{0.0, 0.0}, {0.1, 500.0}, {0.5, 1500.0}, {2.0, 2000.0}};
const testing::User_Curve kBottomCurve{{0.0, 0.0}, {0.1, 2000.0}, {0.5, 6000.0}, {2.0, 8000.0}};

std::function<double(double, double)> User_Curves_Over_Sand() {
  const double h = 7.2, gamma = 60.0 / 1728.0;
  double R = 0.0;
  for (int i = 0; i <= 16; ++i) R += h * (2000.0 + i * h / 120.0 * 6000.0);
  const double upper_top = testing::Sand_Equivalent_Depth(R, 24.0, 34.0, gamma);
  const auto upper = [=](double z) { return testing::Reese_Sand{24.0, 34.0, gamma, 90.0, z - 120.0 + upper_top, z}; };
  R += Integrated_Resistance([=](double, double x) { return upper(x).Ultimate(); }, 120.0, 17, 33, h, 240.0);
  const double lower_top = testing::Sand_Equivalent_Depth(R, 24.0, 34.0, gamma);
  return [=](double y, double z) {
    if (z < 120.0) return testing::Between_User_Curves(kTopCurve, 0.0, kBottomCurve, 120.0, z, y);
    if (z < 240.0) return upper(z).P(y);
    return testing::Reese_Sand{24.0, 34.0, gamma, 90.0, z - 240.0 + lower_top, z}.P(y);
  };
}

// An untagged file in US units: user p-y curves from the head to 10 ft (one curve at 0 ft, one
// at 10 ft) and sand below, in two layers. The soil reaction of every node in the user layer is
// the curves' p at its deflection, interpolated by depth; the sand below resists the deflection.
// The head deflection and largest moment of each case meet the independent beam on springs of
// that soil; the run's mesh errs by up to 0.2% against 400 increments (within 0.01% of 800).
TEST(Older_Format_Runs, UserCurvesOverSandRunToANormalEnd) {
  const Finished_Run run = Run_Fixture("untagged_user_curves_sand.dat");
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  EXPECT_EQ(Count_Lines_Containing(run.runtime, "Convergence Criteria Met"), 2);
  EXPECT_NE(run.report.find("The analysis ended normally. "), std::string::npos);
  // Past the first segments of the curves: more iterations than a linear soil needs.
  EXPECT_GT(Summary_Value(run.report, 1, "Number of iterations"), 6.0);
  EXPECT_GT(Summary_Value(run.report, 2, "Pile-head deflection"), 2.0 * Summary_Value(run.report, 1, "Pile-head deflection"));

  for (int k : {1, 2}) {
    testing::Expect_Case_Meets_Beam_On_Springs(run, k, {720.0, 2.9E7 * 1942.0, 100, 60000.0 * k, 0.0, User_Curves_Over_Sand()}, 0.01);
  }

  const std::vector<std::string> nodes = testing::Lines_With(run.plot, "Line 10(");
  ASSERT_EQ(nodes.size(), 202u);
  int in_user_layer = 0;
  int in_upper_sand = 0;
  for (std::size_t k = 0; k < 101; ++k) {  // load case 1
    const double x = std::stod(nodes[k].substr(0, 15));
    const double y = std::stod(nodes[k].substr(15, 15));
    const double p = std::stod(nodes[k].substr(60, 15));
    SCOPED_TRACE(x);
    if (x < 119.0) {
      ++in_user_layer;
      const double expected = testing::Between_User_Curves(kTopCurve, 0.0, kBottomCurve, 120.0, x, std::fabs(y));
      // The moduli come from the deflections one iteration before the last.
      EXPECT_NEAR(std::fabs(p), expected, 1.0E-4 * expected + 1.0E-6);
      EXPECT_LT(p * y, 0.0);
    } else if (x > 121.0 && x < 239.0) {
      ++in_upper_sand;
      if (std::fabs(y) > 1.0E-6) {
        EXPECT_LT(p * y, 0.0);
      }
    }
  }
  EXPECT_EQ(in_user_layer, 17);
  EXPECT_EQ(in_upper_sand, 17);
  EXPECT_GT(std::fabs(std::stod(nodes[0].substr(15, 15))), 0.1);  // the head beyond the first point
}

// The same files with the length-study option set: every load case is followed by its
// deflection-versus-length study, whose first row is the full pile with the case's own head
// deflection and whose rows step the length down by 5 percent in single precision.
TEST(Older_Format_Runs, TheLengthStudyOptionStudiesEveryLoadCase) {
  struct Study_Case {
    const char* fixture;
    const char* options;
    const char* with_study;
    double length;  // internal units: inches, metres
    const char* iunits;
  };
  const Study_Case cases[] = {
      {"previous_soft_clay_sand.dat", "\n2 1 0 0 0\n", "\n2 1 0 1 0\n", 18.0, "2"},
      {"untagged_soft_clay_sand.dat", "\n1 1 0 0 0\n", "\n1 1 0 1 0\n", 720.0, "1"},
  };
  for (const Study_Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    auto study_length = [&c](int step) { return static_cast<double>(1.0f - 0.05f * static_cast<float>(step)) * c.length; };
    std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + c.fixture);
    const std::size_t at = input.find(c.options);
    ASSERT_NE(at, std::string::npos);
    input.replace(at, std::string(c.options).size(), c.with_study);
    const Finished_Run run = testing::Run_Whole_Input(input);
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    const std::vector<std::string> plot = Lines_Of(run.plot);
    ASSERT_FALSE(plot.empty());
    EXPECT_EQ(plot[0].substr(0, 20), std::string("    1    ") + c.iunits + "    1    0");

    // Per case: its node records, then the study's count and rows.
    std::size_t k = 0;
    for (int lc = 1; lc <= 2; ++lc) {
      SCOPED_TRACE(lc);
      while (k < plot.size() && plot[k].find("Line 10(  1)") == std::string::npos) ++k;
      ASSERT_LT(k, plot.size());
      const double head = std::stod(plot[k].substr(15, 15));
      while (k < plot.size() && plot[k].find("Line 11") == std::string::npos) ++k;
      ASSERT_LT(k, plot.size());
      EXPECT_EQ(plot[k].substr(80), "Line 11: Num. points on Ytop vs. pile length curve for load case " +
                                        std::to_string(lc));
      const int rows = std::stoi(plot[k].substr(0, 5));
      EXPECT_GT(rows, 0);
      ASSERT_LE(k + static_cast<std::size_t>(rows), plot.size() - 1);
      int step = 0;
      for (int r = 1; r <= rows; ++r) {
        const std::string& record = plot[k + static_cast<std::size_t>(r)];
        ASSERT_EQ(record.substr(80), "Line 12: pile length, Ytop, Mmax, Vmax") << "row " << r;
        const double length = std::stod(record.substr(0, 15));
        // A length that converges outside the limits adds no row: the next row is shorter.
        while (step < 20 && study_length(step) > length * (1.0 + 1.0E-7)) ++step;
        ASSERT_LT(step, 20) << "row " << r;
        EXPECT_NEAR(length, study_length(step), 1.0E-7 * c.length);
        if (r == 1) {
          EXPECT_EQ(step, 0);
          EXPECT_NEAR(std::stod(record.substr(15, 15)), head, 1.0E-6 * std::fabs(head));
        }
        ++step;
      }
      k += static_cast<std::size_t>(rows) + 1;
      EXPECT_NE(run.report.find("            Pile-head Deflection vs. Pile Length for Load Case " + std::to_string(lc)),
                std::string::npos);
      EXPECT_NE(run.runtime.find("Computing top deflection vs. pile embedment length for load case " +
                                 std::to_string(lc) + "."),
                std::string::npos);
    }
  }
}

// A case without load leaves the liquefied sand at rest, where its secant modulus has no value
// of its own: the layer takes the secant at the first printed deflection, the pile stays put
// and the run goes on to the loaded case.
TEST(Older_Format_Runs, A_Case_Without_Load_Through_Liquefied_Sand_Runs_To_A_Normal_End) {
  const Finished_Run run = Run_Fixture("previous_liquefied_sand_zero_load.dat");
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  EXPECT_EQ(Summary_Value(run.report, 1, "Pile-head deflection"), 0.0);
  EXPECT_GT(Summary_Value(run.report, 2, "Pile-head deflection"), 0.0);
  EXPECT_EQ(Count_Lines_Containing(run.runtime, "Convergence Criteria Met"), 2);
}


// One pile through liquefied sand alone, written in SI (kN, m), in general units with the same
// numbers, and in US customary units converted exactly (1 in = 0.0254 m, 1 lbf =
// 4.4482216152605 N): a 0.9 m shaft, 18 m long, in 100 increments, sand of 9 to 10 kN/m3 down
// to 25 m, 50 kN at the head, a tolerance of 2.54E-10 m (1E-8 in).
std::string Liquefied_Sand_Twin(int iunits) {
  const bool us = iunits == 1;
  const double m = us ? 1.0 / 0.0254 : 1.0;           // metres to the length unit
  const double depth = us ? 1.0 / 0.3048 : 1.0;       // metres to the depth unit
  const double kN = us ? 1.0 / 4.4482216152605E-3 : 1.0;
  const double kPa = kN / (m * m);
  const double weight = us ? 0.3048 * 0.3048 * 0.3048 / 4.4482216152605E-3 : 1.0;  // kN/m3 to pcf
  char text[2048];
  std::snprintf(text, sizeof text,
                "VARNOP5\nLiquefied sand twin\n%d 1 0 0 0\n"
                "100 2 0.0 %.17g 0.0\n"
                "0 %.17g %.17g %.17g %.17g\n%.17g %.17g %.17g %.17g %.17g\n"
                "1 2 2 0 0\n7 0 %.17g 0 0\n0 %.17g\n%.17g %.17g\n0 0 0 0 0\n%.17g 0 0 0 0\n"
                "0 1 0\n1\n1 %.17g 0 0\n0\n2 1 0\n100 %.17g %.17g\n",
                iunits, 18.0 * depth, 0.9 * m, 0.0322 * std::pow(m, 4), 0.636 * m * m, 2.5E7 * kPa, 18.0 * depth,
                0.9 * m, 0.0322 * std::pow(m, 4), 0.636 * m * m, 2.5E7 * kPa, 25.0 * depth, 9.0 * weight,
                25.0 * depth, 10.0 * weight, 25.0 * depth, 50.0 * kN, 2.54E-10 * m, 0.5 * m);
  return text;
}

// The curve was fitted in SI; the same pile must answer the same in every unit system.
TEST(Older_Format_Runs, LiquefiedSandGivesTheSameAnswerInEveryUnitSystem) {
  Finished_Run runs[4];
  double head[4][4] = {};  // Line 13: head shear, head deflection, largest moment, largest shear
  for (int iunits : {1, 2, 3}) {
    SCOPED_TRACE(iunits);
    runs[iunits] = testing::Run_Whole_Input(Liquefied_Sand_Twin(iunits));
    // A normal end; the layer reaches 25 m, below the 6 m the criterion is recommended for,
    // which the echo warns of in US and SI units (warning 354) and not in general units.
    ASSERT_EQ(runs[iunits].end_code, iunits == 3 ? 0 : -354) << runs[iunits].runtime;
    const std::vector<std::string> line13 = testing::Lines_With(runs[iunits].plot, "Line 13:");
    ASSERT_EQ(line13.size(), 1u);
    for (std::size_t k = 0; k < 4; ++k) head[iunits][k] = std::stod(line13[0].substr(15 * k, 15));
  }
  // Some 24 mm at the head: the sand works well beyond its first printed deflection. The SI
  // run meets the independent beam on springs of the liquefied sand; its mesh of 0.18 m errs by
  // about 1e-5 against 400 increments (a layer without interfaces), held within 1e-3.
  EXPECT_GT(head[2][1], 0.01);
  EXPECT_LT(head[2][1], 0.05);
  testing::Expect_Case_Meets_Beam_On_Springs(
      runs[2], 1, {18.0, 2.5E7 * 0.0322, 100, 50.0, 0.0, [](double y, double z) { return testing::Liquefied_Sand{0.9, 9.0 + z / 50.0, z}.P(y); }}, 1.0E-3);
  EXPECT_NEAR(head[1][1] * 0.0254 / head[2][1], 1.0, 1.0E-6);
  EXPECT_NEAR(head[1][2] * 0.0254 * 4.4482216152605E-3 / head[2][2], 1.0, 1.0E-6);
  // General units take the SI curve: the same nodes, deflections and reactions.
  EXPECT_EQ(testing::Lines_With(runs[3].plot, "Line 13:"), testing::Lines_With(runs[2].plot, "Line 13:"));
  EXPECT_EQ(testing::Lines_With(runs[3].plot, "Line 10("), testing::Lines_With(runs[2].plot, "Line 10("));
}

// Soft clay from 0 to 70 ft whose strength rows (depth in ft, c in psf) give a depth twice
// where no two layers meet: the profile steps there. In `format` ("VARNOP5\n" or untagged),
// with p-y curves printed at 0, 30 and 45 ft.
std::string Stepped_Clay(const std::string& format, const std::vector<std::string>& rows) {
  const bool previous = !format.empty();
  std::string input = format + "Soft clay whose strength steps within the layer\n1 1 0 0 0\n100 2 0.0 60.0 0.0\n" +
                      "0 24 1942 27.8 2.9E7\n60 24 1942 27.8 2.9E7\n1 2 " + std::to_string(rows.size()) +
                      " 0 0\n" + (previous ? "1 0 70 0 0\n" : "1 0 70 0\n") + "0 60\n70 60\n";
  for (const std::string& row : rows) input += row + (previous ? " 0 0.02 0\n" : " 0 0.02\n");
  return input + "0 1 0\n2\n1 20000 0 0\n1 40000 0 0\n0\n2 1 1\n3\n0\n30\n45\n100 1.0E-5 10.0\n";
}

// On a step the strength is the rows' of the layer's side: at the layer's top the deeper row,
// within the layer the upper one; beneath it the lower rows. The rows (0, 400), (0, 0), (70, 0)
// leave the soft clay no strength below its top, which is the clay's own input error at its
// second node, not an internal one.
TEST(Older_Format_Runs, AStepOfTheStrengthProfileWithinALayerTakesTheRowsOfEachSide) {
  for (const std::string format : {"VARNOP5\n", ""}) {
    SCOPED_TRACE(format.empty() ? "untagged" : "previous");
    const Finished_Run run = testing::Run_Whole_Input(Stepped_Clay(format, {"0 400", "0 400", "30 600", "30 800", "70 900"}));
    EXPECT_EQ(run.end_code, 0) << run.report;
    // 400, 600 and 800 + (900 - 800) x 15 / 40 = 837.5 psf, in psi.
    std::vector<std::string> printed;
    for (const std::string& line : Lines_Of(run.report)) {
      if (line.rfind("Cohesion, c ", 0) == 0) printed.push_back(line);
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"Cohesion, c                 =        2.778 lbs/in**2",
                                                 "Cohesion, c                 =        4.167 lbs/in**2",
                                                 "Cohesion, c                 =        5.816 lbs/in**2"}));

    const Finished_Run zero = testing::Run_Whole_Input(Stepped_Clay(format, {"0 400", "0 0", "70 0"}));
    EXPECT_EQ(zero.end_code, 112) << zero.report;
    EXPECT_NE(zero.report.find("Layer no. = 1, Node no. = 2,"), std::string::npos) << zero.report;
    EXPECT_EQ(zero.report.find("Internal error"), std::string::npos);
  }
}

}  // namespace
}  // namespace vgo
