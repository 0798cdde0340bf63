// Moment-curvature curves against calculations made here from the material laws alone: the
// ring of a steel pipe integrated under the elastic-perfectly plastic law, the singly
// reinforced rectangle and the drilled shaft with bars on a circle by a Whitney stress block
// and by a fine integration of the concrete law (parabola to f'c, then a line to 0.85 f'c at
// 0.0038, no tension once cracked), the initial tangent of a plain rectangle; then the thrust
// checks against the axial capacities with their exact blocks.
#include "section/moment_curvature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/input_test_support.h"
#include "section/axial_capacity.h"
#include "section/section_test_support.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Joined;
using testing::Lines_Of;

constexpr double kPi = 3.141592653589793;
constexpr double kFc = 4.0, kFy = 60.0, kEs = 29000.0;

// Section 1 through the driver with the capacities and the curves, under option icom.
void Run_Section(Engine_State& s, int icom, std::initializer_list<double> thrusts, bool lrfd = false) {
  s.options.ICOM = icom;
  s.options.UseLRFD = lrfd;
  int n = 0;
  for (double T : thrusts) {
    ++n;
    s.axial_thrusts.Axial_Thrust[n] = T;
    s.lrfd_thrusts.rd_LRFD_Thrust[n] = T;
  }
  s.axial_thrusts.i_Number_of_Axial_Thrusts = n;
  s.lrfd_thrusts.i_Number_of_LRFD_Thrusts = n;
  Section_Analyses analyses;
  analyses.axial_capacities = &Compute_Axial_Capacities;
  analyses.moment_curvature = &Compute_Moment_Curvature_For_Section;
  Compute_Section_Capacity_And_EI(s, analyses);
}

void Bar_Materials(Pile_Section_Record& r) {
  r.rd_Rebar_Yield_Stress = 60000.0;
  r.rd_Rebar_Modulus = 29000000.0;
}

void Drilled_Shaft(Engine_State& s, int bars) {
  auto& r = testing::Only_Section(s, kDrilledShaft, i_USCS);
  Bar_Materials(r);
  r.rd_Section_Diameter = 24.0;
  r.b_Rebar_In_Circle = true;
  r.i_Number_of_Bars = bars;
  r.i_Bars_Per_Bundle = 1;
  r.rd_Circle_Bar_Diameter = 1.0;
  r.rd_Circle_Bar_Area = 0.79;
  r.rd_Rebar_Cover = 3.0;
}

// 12 in wide, 24 in deep; the listed bars lie 21.5 in below the top.
void Rectangle(Engine_State& s, int bars) {
  auto& r = testing::Only_Section(s, kRectangularConcrete, i_USCS);
  Bar_Materials(r);
  r.rd_Rect_Depth = 24.0;
  r.rd_Rect_Width = 12.0;
  r.b_Rebar_In_Circle = false;
  r.i_Number_of_Bars = bars;
  for (int k = 1; k <= bars; ++k) {
    r.Record_Bar_Arrays.rd_Diameter[k] = 1.0;
    r.Record_Bar_Arrays.rd_Area[k] = 0.79;
    r.Record_Bar_Arrays.rd_X[k] = -4.0 + 4.0 * (k - 1);
    r.Record_Bar_Arrays.rd_Y[k] = -9.5;
  }
}

double Bisect(const std::function<double(double)>& f, double lo, double hi) {
  const bool lo_negative = f(lo) < 0.0;
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    if ((f(mid) < 0.0) == lo_negative) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

double Clamp_Steel(double E, double fy, double e) { return std::clamp(E * e, -fy, fy); }

// The concrete law in compression (ksi), written out from its definition.
double Concrete_Stress(double e) {
  const double Ec = 57.0 * std::sqrt(1000.0 * kFc);
  const double eps0 = 1.7 * kFc / Ec;
  if (e <= 0.0) return 0.0;
  if (e > 0.0038) return 0.001;
  if (e < eps0) return kFc * (2.0 * e / eps0 - (e / eps0) * (e / eps0));
  return kFc - 0.15 * kFc * (e - eps0) / (0.0038 - eps0);
}

struct Bar {
  double depth;
  double area;
};

// Force (compression positive) and moment about mid-depth h/2 of a section whose top fibre is
// at 0.003 and whose neutral axis lies c below it; width(z) the concrete width at depth z.
// Bars in the compression zone displace their concrete.
void Exact_Section(const std::function<double(double)>& width, double h, const std::vector<Bar>& bars, double c,
                   double& force, double& moment) {
  const int n = 20000;
  const double dz = c / n;
  force = 0.0;
  moment = 0.0;
  for (int i = 0; i < n; ++i) {
    const double z = (i + 0.5) * dz;
    const double f = Concrete_Stress(0.003 * (c - z) / c) * width(z) * dz;
    force += f;
    moment += f * (h / 2.0 - z);
  }
  for (const Bar& b : bars) {
    const double e = 0.003 * (c - b.depth) / c;
    const double f = b.area * (Clamp_Steel(kEs, kFy, e) - (e > 0.0 ? Concrete_Stress(e) : 0.0));
    force += f;
    moment += f * (h / 2.0 - b.depth);
  }
}

double Exact_Capacity(const std::function<double(double)>& width, double h, const std::vector<Bar>& bars) {
  const double c = Bisect(
      [&](double x) {
        double F = 0.0, M = 0.0;
        Exact_Section(width, h, bars, x, F, M);
        return F;
      },
      0.01, h);
  double F = 0.0, M = 0.0;
  Exact_Section(width, h, bars, c, F, M);
  return M;
}

double Nominal_Moment(const Engine_State& s, int k) { return s.section.mc.rd_Nominal_Moment[k]; }

// The pipe ring under curvature phi with its axis c below the top: force and moment of the
// elastic-perfectly plastic wall, integrated over the ring in polar strips.
void Ring(double D, double t, double phi, double c, double& force, double& moment) {
  const double R = D / 2.0;
  const int nr = 40, nt = 4000;
  force = 0.0;
  moment = 0.0;
  for (int i = 0; i < nr; ++i) {
    const double r = R - t + (i + 0.5) * t / nr;
    for (int j = 0; j < nt; ++j) {
      const double theta = (j + 0.5) * 2.0 * kPi / nt;
      const double above = r * std::cos(theta);
      const double dA = r * (t / nr) * (2.0 * kPi / nt);
      const double f = Clamp_Steel(29000.0, 36.0, phi * (c - (R - above))) * dA;
      force += f;
      moment += f * above;
    }
  }
}

TEST(MomentCurvature, SteelPipeCurveAgainstTheRingUnderItsSteelLaw) {
  const double D = 24.0, t = 0.5;
  const double I = kPi / 64.0 * (std::pow(D, 4) - std::pow(D - t * 2, 4));
  const double Z = (std::pow(D, 3) - std::pow(D - 2 * t, 3)) / 6.0;
  auto state = testing::Make_State();
  auto& s = *state;
  testing::Steel_Pipe_Section(s, D, t);
  Run_Section(s, 3, {0.0, 400.0});
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const auto& mc = s.section.mc;
  EXPECT_NEAR(mc.rd_Bending_Stiffness[1][1], 29000.0 * I, 1.0E-4 * 29000.0 * I);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const double T = mc.rd_Section_Thrust[k];
    const int n = mc.i_Curve_Point_Count[k];
    ASSERT_GT(n, 10);
    const double phi = mc.rd_Curvature[k][n];
    const double c = Bisect(
        [&](double x) {
          double F = 0.0, M = 0.0;
          Ring(D, t, phi, x, F, M);
          return F - T;
        },
        -10.0 * D, 10.0 * D);
    double F = 0.0, M = 0.0;
    Ring(D, t, phi, c, F, M);
    EXPECT_NEAR(Nominal_Moment(s, k), M, 0.01 * M);
    EXPECT_LT(Nominal_Moment(s, k), Z * 36.0);
    EXPECT_EQ(Nominal_Moment(s, k), mc.rd_Moment[k][n]);
    EXPECT_EQ(s.m_ei.M_EI_Nominal_Moment_Capacity[1][k], 1000.0 * Nominal_Moment(s, k));
  }
  EXPECT_LT(Nominal_Moment(s, 2), Nominal_Moment(s, 1));
  EXPECT_EQ(s.warnings.i_WarningCount[305], 0);
}

TEST(MomentCurvature, SinglyReinforcedRectangleAgainstWhitneyAndTheConcreteLaw) {
  auto state = testing::Make_State();
  auto& s = *state;
  Rectangle(s, 3);
  Run_Section(s, 3, {0.0});
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const double As = 3 * 0.79, b = 12.0, d = 21.5;
  const double a = As * kFy / (0.85 * kFc * b);
  const double whitney = As * kFy * (d - a / 2.0);
  const double exact = Exact_Capacity([&](double) { return b; }, 24.0, {{d, 0.79}, {d, 0.79}, {d, 0.79}});
  const double Mn = Nominal_Moment(s, 1);
  EXPECT_NEAR(Mn, whitney, 0.015 * whitney);
  EXPECT_NEAR(Mn, exact, 0.005 * exact);
  // The curve stops once the top fibre passes 0.0038; 0.003 lies between two of its points.
  const auto& mc = s.section.mc;
  const int n = mc.i_Curve_Point_Count[1];
  EXPECT_GE(mc.rd_Max_Comp_Strain[1][n], static_cast<double>(0.0038f));
  EXPECT_LT(mc.rd_Max_Comp_Strain[1][n - 1], static_cast<double>(0.0038f));
  EXPECT_EQ(mc.c_Crack_Mark[1][n], 'C');
  EXPECT_EQ(mc.c_Yield_Mark[1][n], 'Y');
  const std::string report = s.files.report.text();
  EXPECT_NE(report.find("   1                 0.000" + fmt::F(Mn, 22, 3) + "           0.00300000\n"), std::string::npos);
}

TEST(MomentCurvature, DrilledShaftWithBarsOnACircleAgainstWhitneyAndTheConcreteLaw) {
  auto state = testing::Make_State();
  auto& s = *state;
  Drilled_Shaft(s, 8);
  Run_Section(s, 3, {0.0});
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const double R = 12.0, rb = 12.0 - 3.0 - 0.5;
  std::vector<Bar> bars;
  for (int i = 0; i < 8; ++i) bars.push_back({R - rb * std::sin(2.0 * kPi * i / 8.0), 0.79});
  const auto width = [R](double z) { return 2.0 * std::sqrt(std::max(0.0, R * R - (R - z) * (R - z))); };
  const double exact = Exact_Capacity(width, 24.0, bars);
  // Whitney: a uniform 0.85 f'c over the segment of depth 0.85 c, bars by strain compatibility.
  const auto whitney_at = [&](double c, double& M) {
    const double a = 0.85 * c;
    const int n = 20000;
    double F = 0.0;
    M = 0.0;
    for (int i = 0; i < n; ++i) {
      const double z = (i + 0.5) * a / n;
      const double f = 0.85 * kFc * width(z) * a / n;
      F += f;
      M += f * (R - z);
    }
    for (const Bar& bar : bars) {
      const double e = 0.003 * (c - bar.depth) / c;
      const double f = bar.area * (Clamp_Steel(kEs, kFy, e) - (bar.depth < a ? 0.85 * kFc : 0.0));
      F += f;
      M += f * (R - bar.depth);
    }
    return F;
  };
  double whitney = 0.0;
  const double c = Bisect([&](double x) { return whitney_at(x, whitney); }, 0.01, 24.0);
  whitney_at(c, whitney);
  const double Mn = Nominal_Moment(s, 1);
  EXPECT_NEAR(Mn, whitney, 0.015 * whitney);
  EXPECT_NEAR(Mn, exact, 0.005 * exact);
}

// Without bars the section is the concrete alone: its first point is uncracked and stiffer
// than Ec Ig by the law's initial tangent 2 f'c / eps0 = Ec / 0.85; cracked, it carries its
// cracking moment to the 150th point without reaching 0.003, so its capacity is the largest
// moment it developed, near fr S, and warning 305 does not blame bars it does not have.
TEST(MomentCurvature, PlainRectangleRunsToItsLastPointWithoutCapacity) {
  auto state = testing::Make_State();
  auto& s = *state;
  Rectangle(s, 0);
  Run_Section(s, 3, {0.0});
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const auto& mc = s.section.mc;
  const double Ec = 57.0 * std::sqrt(4000.0);
  const double Ig = 12.0 * 24.0 * 24.0 * 24.0 / 12.0;
  const double tangent = 2.0 * kFc / (1.7 * kFc / Ec);
  EXPECT_NEAR(tangent / Ec, 1.176, 0.001);
  EXPECT_NEAR(mc.rd_Bending_Stiffness[1][1], tangent * Ig, 0.01 * tangent * Ig);
  EXPECT_EQ(mc.rd_Curvature[1][1], 1.25E-6);
  EXPECT_EQ(mc.i_Curve_Point_Count[1], 150);
  EXPECT_NEAR(mc.rd_Curvature[1][150], 1927.0 * 1.25E-6, 1.0E-15);
  double largest = 0.0;
  double strain_of_largest = 0.0;
  for (int p = 1; p <= 150; ++p) {
    if (mc.rd_Moment[1][p] > largest) {
      largest = mc.rd_Moment[1][p];
      strain_of_largest = mc.rd_Max_Comp_Strain[1][p];
    }
  }
  EXPECT_LT(strain_of_largest, 0.003);
  const double fr_S = 0.0075 * std::sqrt(4000.0) * 12.0 * 24.0 * 24.0 / 6.0;
  EXPECT_EQ(Nominal_Moment(s, 1), largest);
  EXPECT_NEAR(largest, fr_S, 0.1 * fr_S);
  EXPECT_EQ(s.m_ei.M_EI_Nominal_Moment_Capacity[1][1], 1000.0 * largest);
  EXPECT_EQ(s.m_ei.M_EI_Point_Count[1][1], 150);
  EXPECT_EQ(s.warnings.i_WarningCount[305], 1);
  const std::string report = s.files.report.text();
  EXPECT_NE(report.find(Joined({"", "Warning: 150 values were calculated for moment-curvature.",
                                "The curvature steps ended before the compressive strain of the concrete reached 0.0038.",
                                "",
                                "The nominal moment capacity of this axial thrust is the largest moment the curve "
                                "developed.",
                                ""})),
            std::string::npos);
  EXPECT_EQ(report.find("reinforcement should be increased"), std::string::npos);
  EXPECT_NE(report.find("   1                 0.000" + fmt::F(largest, 22, 3) + fmt::F(strain_of_largest, 21, 8) + "\n"),
            std::string::npos);
  EXPECT_EQ(report.find("0.00300000\n"), std::string::npos);
}

// The axial capacities as computed, but with the compressive capacity doubled, so that a thrust
// beyond what the section carries passes the capacity check and reaches the curve.
void Capacities_With_Compression_Doubled(Engine_State& s) {
  Compute_Axial_Capacities(s);
  s.section.capacities.rd_Axial_Compression_Capacity *= 2.0;
}

// 1500 kips on the plain 24 x 12 in rectangle of 4 ksi, above f'c Ag = 1152 kips, the most any
// depth of its neutral axis can give: runtime error 16 at the first point ends the section with no
// rows, tables, plot records or summary of it.
TEST(MomentCurvature, NeutralAxisNotFoundEndsTheSection) {
  auto state = testing::Make_State();
  auto& s = *state;
  Rectangle(s, 0);
  s.options.ICOM = 3;
  s.axial_thrusts.Axial_Thrust[1] = 1500.0;
  s.axial_thrusts.i_Number_of_Axial_Thrusts = 1;
  Section_Analyses analyses;
  analyses.axial_capacities = &Capacities_With_Compression_Doubled;
  analyses.moment_curvature = &Compute_Moment_Curvature_For_Section;
  Compute_Section_Capacity_And_EI(s, analyses);
  EXPECT_EQ(s.run.i_ErrorNumber, 216);
  const std::string report = s.files.report.text();
  // The block names the thrust and the largest force of the section at the first curvature:
  // the concrete at the peak of its law over the whole section, f'c Ag = 1152 kips, all but the
  // sliver the curvature of 1.25E-6 takes off across its 24 in.
  const std::string line = "No depth carries the thrust of       1500.000 kips   at the first curvature; the largest force there is";
  const std::size_t at = report.find(Joined({"**** Runtime Error No. 16 ****", "",
                                             "Location of neutral axis was not found within 1,000 iterations."}) +
                                     line);
  ASSERT_NE(at, std::string::npos) << report;
  const std::size_t value = report.find(line, at) + line.size();
  const double largest = std::strtod(report.substr(value, 15).c_str(), nullptr);
  EXPECT_LT(largest, 1152.0);
  EXPECT_GT(largest, 0.9999 * 1152.0);
  const std::string rest = Joined({" kips   ", "", "", "Varno ended prematurely due to input error number RUN00016"});
  EXPECT_EQ(report.substr(value + 15, rest.size()), rest);
  EXPECT_EQ(report.find("Summary of Results"), std::string::npos);
  EXPECT_EQ(report.find("0.000001250"), std::string::npos);
  EXPECT_EQ(s.m_ei.M_EI_Point_Count[1][1], 0);
  EXPECT_EQ(Lines_Of(s.files.plot.text()).size(), 1u);
}

// The capacity of a concrete curve from its points, and the strain printed beside it:
// interpolated between the points around 0.003 (single precision), at 0.003; the moment of a
// point exactly on it; the moment of the first point, at its strain, for a curve that starts
// past it; the largest moment developed (not below 0) for a curve that stays below it or has a
// single point, at the strain of the first point that developed it.
TEST(MomentCurvature, NominalMomentOfAConcreteCurve) {
  const double e3 = static_cast<double>(0.003f);
  struct Case {
    const char* name;
    std::vector<double> strain, moment;
    double expected, expected_strain;
  };
  const std::vector<Case> cases = {
      {"interpolated", {0.001, 0.002, 0.004, 0.005}, {100.0, 200.0, 300.0, 310.0},
       200.0 + 100.0 * (e3 - 0.002) / (0.004 - 0.002), e3},
      {"exactly on 0.003", {0.001, 0.002, e3, 0.004}, {100.0, 200.0, 250.0, 300.0}, 250.0, e3},
      {"second point past it", {0.001, 0.004, 0.005}, {100.0, 200.0, 250.0}, 100.0 + 100.0 * (e3 - 0.001) / 0.003, e3},
      {"two points below it", {0.001, 0.002}, {100.0, 200.0}, 200.0, 0.002},
      {"below 0.003 to the end, the peak carried on", {0.001, 0.002, 0.0025}, {100.0, 250.0, 250.0}, 250.0, 0.002},
      {"below it, last moment not positive", {0.001, 0.002, 0.0025}, {100.0, 150.0, -5.0}, 150.0, 0.002},
      {"never a positive moment", {0.001, 0.002}, {-1.0, -2.0}, 0.0, 0.0},
      {"one point past it", {0.004}, {100.0}, 100.0, 0.004},
      // Not the line through the first two points taken back to 0.003 (-150).
      {"first point past it", {0.0032, 0.0033, 0.0034}, {150.0, 300.0, 450.0}, 150.0, 0.0032},
      {"first point exactly on it", {e3, 0.0033}, {150.0, 300.0}, 150.0, e3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mc = std::make_unique<Moment_Curvature_Work>();
    const int n = static_cast<int>(c.strain.size());
    for (int p = 1; p <= n; ++p) {
      mc->rd_Max_Comp_Strain[3][p] = c.strain[static_cast<std::size_t>(p - 1)];
      mc->rd_Moment[3][p] = c.moment[static_cast<std::size_t>(p - 1)];
    }
    const Nominal_Capacity capacity = Concrete_Nominal_Moment(*mc, 3, n);
    EXPECT_DOUBLE_EQ(capacity.moment, c.expected);
    EXPECT_EQ(capacity.strain, c.expected_strain);
  }
}

TEST(MomentCurvature, FirstCurvatureIncrementBySize) {
  EXPECT_EQ(First_Curvature_Increment(24.0, i_USCS), 1.25E-6);
  EXPECT_EQ(First_Curvature_Increment(48.0, i_USCS), 6.25E-7);
  EXPECT_EQ(First_Curvature_Increment(36.0, i_USCS), 6.25E-7);
  EXPECT_EQ(First_Curvature_Increment(12.0, i_USCS), 1.25E-6);
  const double si = 1.25E-6 / static_cast<double>(0.0254f);
  EXPECT_EQ(si, 4.921259901994065E-5);
  EXPECT_EQ(First_Curvature_Increment(0.6096, i_SI), si);
  EXPECT_EQ(First_Curvature_Increment(1.2192, i_SI), si / 2.0);
  // General units take the step of SI for the same numbers.
  EXPECT_EQ(First_Curvature_Increment(1.2192, 3), si / 2.0);
}

// EI only: a thrust equal to a capacity lies outside the strict range and is dropped, with the
// notice; the list of the run shrinks to what is kept.
TEST(MomentCurvature, EiOnlyRunDropsThrustsOutsideTheCapacities) {
  double Pc = 0.0, Pt = 0.0;
  {
    auto state = testing::Make_State();
    Drilled_Shaft(*state, 8);
    Run_Section(*state, 2, {0.0});
    Pc = state->section.capacities.rd_Axial_Compression_Capacity;
    Pt = state->section.capacities.rd_Axial_Tension_Capacity;
  }
  for (const bool whole : {false, true}) {
    SCOPED_TRACE(whole);
    auto state = testing::Make_State();
    auto& s = *state;
    Drilled_Shaft(s, 8);
    if (whole) {
      Run_Section(s, 2, {0.0, 100.0});
    } else {
      Run_Section(s, 2, {Pt, 0.0, 100.0, Pc});
    }
    ASSERT_EQ(s.run.i_ErrorNumber, 0);
    const std::string report = s.files.report.text();
    const std::string notice = "The following computations were performed only for the axial thrust values in the valid range.";
    EXPECT_EQ(report.find(notice) != std::string::npos, !whole);
    EXPECT_NE(report.find(Joined({"", "", "Input Axial Thrust Forces:", "--------------------------", "",
                                  "Number of Axial Thrust Force Values Determined from Input Data = 2", "",
                                  "   Number     Axial Thrust Force", "                     kips   ",
                                  "   ------     ------------------", "      1                0.000",
                                  "      2              100.000"})),
              std::string::npos)
        << report;
    EXPECT_EQ(s.axial_thrusts.i_Number_of_Axial_Thrusts, 2);
    EXPECT_EQ(s.axial_thrusts.Axial_Thrust[1], 0.0);
    EXPECT_EQ(s.axial_thrusts.Axial_Thrust[2], 100.0);
    EXPECT_EQ(s.section.mc.rd_Section_Thrust[3], 0.0);
    EXPECT_EQ(s.files.plot.text().substr(0, 80), "    2" + std::string(75, ' '));
    EXPECT_EQ(s.files.plot.text().find("Line 3 : Total number of axial thrusts for EI-only computations\n"), 80u);
  }
}

// With load cases a thrust outside the capacities stops the run before any curve, at the first
// thrust of the ascending list that fails; a thrust equal to a capacity passes.
TEST(MomentCurvature, ThrustsOutsideTheCapacitiesStopARunWithLoadCases) {
  struct Case {
    bool lrfd;
    double T;
    int error;
    const char* problem;
    const char* thrust_line;
    const char* capacity_line;
  };
  const Case cases[] = {
      {false, 2000.0, 24,
       "PROBLEM:  The axial thrust load for load case no. 2 exceeds the axial structural capacity in compression.",
       "          Axial thrust load                  =        2000.000 kips   ",
       "          Nominal axial compressive capacity =        1895.836 kips   "},
      {true, 2000.0, 26,
       "PROBLEM:  The axial thrust load for LRFD load case no. 2 exceeds the axial structural capacity in compression.",
       "          Factored axial thrust load     =        2000.000 kips   ",
       "          Nominal axial compressive capacity =        1895.836 kips   "},
      {false, -400.0, 25,
       "PROBLEM:  The axial thrust load for load case no. 1 exceeds the axial structural capacity in tension.",
       "          Axial thrust load              =        -400.000 kips   ",
       "          Nominal axial tensile capacity =        -379.200 kips   "},
      {true, -400.0, 27,
       "PROBLEM:  The axial thrust load for LRFD load case no. 1 exceeds the axial structural capacity in tension.",
       "          Factored axial thrust load     =        -400.000 kips   ",
       "          Nominal axial tensile capacity =        -379.200 kips   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    auto state = testing::Make_State();
    auto& s = *state;
    Drilled_Shaft(s, 8);
    if (c.T > 0.0) {
      Run_Section(s, 3, {100.0, c.T}, c.lrfd);
    } else {
      Run_Section(s, 3, {c.T, 100.0}, c.lrfd);
    }
    EXPECT_EQ(s.run.i_ErrorNumber, 200 + c.error);
    const std::string report = s.files.report.text();
    EXPECT_NE(report.find(Joined({"", "", "**** Runtime Error No. " + std::to_string(c.error) + " ****", "", c.problem, c.thrust_line, c.capacity_line, "",
                                  "SOLUTION: Change the properties of the section to increase the axial structural "
                                  "capacity.",
                                  "", "", "",
                                  "Varno ended prematurely due to input error number RUN000" + std::to_string(c.error)})),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("Axial Thrust Force ="), std::string::npos);
    EXPECT_TRUE(s.files.plot.text().empty());
  }
  // Equal to the compressive capacity: no error with load cases.
  double Pc = 0.0;
  {
    auto state = testing::Make_State();
    Drilled_Shaft(*state, 8);
    Run_Section(*state, 2, {0.0});
    Pc = state->section.capacities.rd_Axial_Compression_Capacity;
  }
  auto state = testing::Make_State();
  Drilled_Shaft(*state, 8);
  Run_Section(*state, 3, {0.0, Pc});
  EXPECT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_EQ(state->axial_thrusts.Axial_Thrust[2], Pc);
}

}  // namespace
}  // namespace vgo
