// The loess criterion against values computed here from its formulas: the hyperbolic curve at
// rest, below and far beyond the reference deflection, the reduction near the pile head, the
// degradation by cycles (a count below 1 counts as 1), input error 70, a layer of no
// thickness and the printed curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "soil/criteria/criteria.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::At_Column_56;
using testing::Plotted_PY_Points;
using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kLoess = 12;
double Single(float v) { return static_cast<double>(v); }
const double kYr = Single(0.117f);

// A 24 in pile, 480 in long in 40 increments (nodes every 12 in) unless given, in one loess
// layer whose cone tip resistance runs from 100 psi at the head to 500 psi at the tip unless
// given.
PY_Harness Loess_Pile(double length = 480.0, int increments = 40, double qc_head = 100.0, double qc_tip = 500.0) {
  PY_Harness h(length, increments, 1);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, 0.05};
  h.layer(kLoess, 0.0, length, v, v);
  h.state().soil_profile.rd_ConeTipResistance[1] = qc_head;
  h.state().soil_profile.rd_ConeTipResistance[2] = qc_tip;
  h.pile_width(24.0);
  return h;
}

int Node(double z) { return static_cast<int>(z / 12.0) + 1; }

struct Hand_Curve {
  double qc, pu0, pu, Ei;
};

// qc at depth z (= s) on that pile, reduced above two widths, degraded for `cycles`.
Hand_Curve Hand(double z, double cycles = 1.0) {
  Hand_Curve k{};
  k.qc = 100.0 + z / 480.0 * 400.0;
  if (z < 48.0) k.qc *= z / 96.0 + 0.5;
  k.pu0 = Single(0.409f) * k.qc;
  k.pu = 24.0 * k.pu0 / (1.0 + Single(0.24f) * std::log(cycles));
  k.Ei = k.pu / kYr;
  return k;
}

double Hand_P(const Hand_Curve& k, double y) {
  return k.Ei * y / (1.0 + (1.0 + Single(0.1f) * std::exp(-y / kYr)) * y / kYr);
}

// A value as F12.3 shows it.
std::string Fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%12.3f", v);
  return text;
}

void Expect_Relative(double actual, double expected) {
  EXPECT_NEAR(actual, expected, 1.0E-6 * std::fabs(expected)) << expected;
}

TEST(Loess, HandCheckedAtRestBelowAndFarBeyondTheReferenceDeflection) {
  struct Case {
    double deflection, pm, ym;
  };
  // At rest the analytic limit Ei (times the multipliers); near yr; at 30 yr where the
  // exponential term has vanished.
  const Case cases[] = {{0.0, 1.0, 1.0}, {0.05, 1.0, 1.0}, {3.5, 1.0, 1.0}, {0.0, 0.5, 2.0}, {0.05, 0.5, 2.0}};
  const Hand_Curve k = Hand(240.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deflection);
    PY_Harness h = Loess_Pile();
    h.multipliers(c.pm, c.ym);
    h.deflection(Node(240.0), c.deflection);
    h.compute(&Compute_PY_Loess, 1);
    ASSERT_EQ(h.error(), 0);
    const double y = c.deflection / c.ym;
    const double secant = y == 0.0 ? k.Ei : Hand_P(k, y) / y;
    Expect_Relative(h.modulus(Node(240.0)), c.pm * secant / c.ym);
  }
}

TEST(Loess, ConeResistanceIsReducedWithinTwoWidthsOfThePileHead) {
  PY_Harness h = Loess_Pile();
  h.compute(&Compute_PY_Loess, 1);
  // At rest the modulus is Ei, proportional to the adjusted qc: qc (s / 4b + 0.5) above two
  // widths (half at the head, 0.875 qc at 36 in), the plain qc from two widths on.
  const double per_qc = Single(0.409f) * 24.0 / kYr;
  Expect_Relative(h.modulus(1), per_qc * 100.0 * 0.5);
  Expect_Relative(h.modulus(Node(12.0)), per_qc * 110.0 * 0.625);
  Expect_Relative(h.modulus(Node(36.0)), per_qc * 130.0 * 0.875);
  Expect_Relative(h.modulus(Node(48.0)), per_qc * 140.0);
}

// p_u across two widths in fine steps, on a layer of constant qc, against the hand factor:
// half at the head, rising to the full value at 2b with no step there, never above it, and
// the full value from 2b on.
TEST(Loess, UltimateResistanceRisesWithoutAStepToItsFullValueAtTwoWidths) {
  // A 24 in pile, nodes every 0.15 in down to 3 widths (72 in), qc 400 psi throughout.
  PY_Harness h = Loess_Pile(72.0, 480, 400.0, 400.0);
  h.compute(&Compute_PY_Loess, 1);
  ASSERT_EQ(h.error(), 0);
  // At rest the modulus is Ei = pu / yr = 24 x 0.409 qc f / yr.
  const double full = 24.0 * Single(0.409f) * 400.0 / kYr;
  double previous = 0.0;
  for (int i = 1; i <= 481; ++i) {
    const double s = 0.15 * (i - 1);
    const double f = s < 48.0 ? s / 96.0 + 0.5 : 1.0;
    const double Es = h.modulus(i);
    EXPECT_NEAR(Es, full * f, 1.0E-12 * full) << s;
    EXPECT_LE(Es, full * (1.0 + 1.0E-15)) << s;
    // Non-decreasing, by at most one step of the ramp (0.15 / 96 of the full value).
    EXPECT_GE(Es, previous * (1.0 - 1.0E-15)) << s;
    EXPECT_LE(Es - previous, full * (0.15 / 96.0) * (1.0 + 1.0E-9) + (i == 1 ? full : 0.0)) << s;
    previous = Es;
  }
  EXPECT_NEAR(h.modulus(1), 0.5 * full, 1.0E-12 * full);
  EXPECT_NEAR(h.modulus(321), full, 1.0E-12 * full);  // s = 48 in = 2b
}

TEST(Loess, CyclesDegradeTheResistanceAndACountBelowOneCountsAsOne) {
  struct Case {
    double input, used;
  };
  const Case cases[] = {{1.0, 1.0}, {10.0, 10.0}, {10.05, 10.05}, {-5.0, 5.0}, {0.5, 1.0}, {0.0, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    PY_Harness h = Loess_Pile();
    h.state().options.rd_NumberOfCycles = c.input;
    h.deflection(Node(240.0), 0.2);
    h.compute(&Compute_PY_Loess, 1);
    ASSERT_EQ(h.error(), 0);
    const Hand_Curve k = Hand(240.0, c.used);
    Expect_Relative(h.modulus(Node(240.0)), Hand_P(k, 0.2) / 0.2);
  }
  // Ten cycles take the resistance down by the factor 1 + 0.24 ln 10.
  EXPECT_NEAR(Hand(240.0).pu / Hand(240.0, 10.0).pu, 1.5526, 1.0E-4);
}

TEST(Loess, MoreThanTenCyclesIsInputError70BeforeAnyNode) {
  for (double cycles : {10.2, -11.0}) {
    PY_Harness h = Loess_Pile();
    h.state().options.rd_NumberOfCycles = cycles;
    h.all_deflections(0.1);
    h.compute(&Compute_PY_Loess, 2);  // the layer number is the one named
    EXPECT_EQ(h.error(), 170);
    const std::string value = cycles > 0.0 ? "        10.2" : "       -11.0";
    EXPECT_EQ(h.report(),
              (Lines{"", "", "**** Input Data Error No. 70 ****", "",
                     "PROBLEM: Soil layer 2 is a loess and the input value for the number of cycles of loading = " +
                         value,
                     "This value is greater than 10. The soil model for loess is valid only for 1 to 10 cycles of "
                     "loading. ",
                     "SOLUTION: Revise the input data so that the number of cycles of loading is in the range of 1 to "
                     "10.",
                     "", "", "", "Varno ended prematurely due to input error number INP00070"}));
    // The block is the report's; the runtime file names the error by its head line.
    EXPECT_EQ(h.runtime(), (Lines{"", "", "**** Input Data Error No. 70 ****"}));
  }
  PY_Harness h = Loess_Pile();
  h.state().options.rd_NumberOfCycles = 10.2;
  h.compute(&Compute_PY_Loess, 1);
  EXPECT_EQ(h.modulus(1), 50000.0);
}

TEST(Loess, ALayerOfNoThicknessTakesItsTopValue) {
  PY_Harness h(480.0, 40, 1);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, 0.05};
  h.layer(kLoess, 0.0, 240.0, v, v);
  h.layer(kLoess, 240.0, 240.0, v, v);
  auto& qc = h.state().soil_profile.rd_ConeTipResistance;
  qc[3] = 300.0;
  qc[4] = 900.0;
  h.pile_width(24.0);
  h.deflection(Node(240.0), 0.2);
  h.compute(&Compute_PY_Loess, 2);
  Expect_Relative(h.modulus(Node(240.0)), Hand_P(Hand(240.0), 0.2) / 0.2);
}

TEST(Loess, PrintedCurve) {
  PY_Harness h = Loess_Pile();
  h.state().options.rd_NumberOfCycles = 4.0;
  h.print(&Compute_PY_Loess, 1, {12.0});
  ASSERT_EQ(h.error(), 0);
  const Hand_Curve k = Hand(12.0, 4.0);
  const Lines report = h.report();
  const Lines block{"",
                    "",
                    "p-y Curve for Loess",
                    "",
                    At_Column_56("Soil Layer Number") + "           1",
                    At_Column_56("Depth below pile head") + "      12.000 in",
                    At_Column_56("Depth below Ground Surface") + "      12.000 in",
                    At_Column_56("Shaft Diameter") + "      24.000 in",
                    At_Column_56("Depth Adj. Cone tip resistance") + "      68.750 lbs/in**2",
                    At_Column_56("Initial Modulus, Ei") + Fixed(k.Ei) + " lbs/in**2",
                    At_Column_56("p_u0") + Fixed(k.pu0) + " lbs/in**2",
                    At_Column_56("p_u") + Fixed(k.pu) + " lbs/in",
                    At_Column_56("Number of Cycles of Loading") + "          4. cycles",
                    At_Column_56("p-multiplier") + "     1.00000",
                    At_Column_56("y-multiplier") + "     1.00000",
                    "",
                    "        y, in        p, lbs/in",
                    "---------------   ---------------"};
  ASSERT_EQ(report.size(), block.size() + 17);
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(block.size())), block);
  const Lines plot = h.plot();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  1.2000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in loess, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[7].substr(30), std::string(50, ' ') + "Line 8(7): y, p, for Loess");
  const double ratios[17] = {0, 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8, 12, 16, 23, 30, 40, 50};
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  for (int j = 0; j < 17; ++j) {
    const double y = ratios[j] * kYr;
    EXPECT_NEAR(points[static_cast<std::size_t>(j)].first, y, 1.0E-7 * (1.0 + y)) << j;
    Expect_Relative(points[static_cast<std::size_t>(j)].second, Hand_P(k, y));
  }
  // At the reference deflection p = Ei yr / (2 + 0.1 / e), about 0.4909 pu.
  EXPECT_NEAR(points[4].second / k.pu, 0.4909, 1.0E-4);
}

}  // namespace
}  // namespace vgo
