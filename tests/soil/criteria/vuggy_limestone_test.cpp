// The vuggy limestone criterion against values computed here from its formulas: the initial
// line, the second line and the residual beyond 0.0024 b, the modulus at rest, the range
// warning below the layer top and the printed curve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "soil/criteria/criteria.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::Plotted_PY_Points;
using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kVuggy = 9;
constexpr double kGamma = 0.04;

void Expect_Relative(double actual, double expected, double tolerance = 1.0E-6) {
  EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << "expected " << expected;
}

// A 24 in pile, 480 in long in 40 increments, in vuggy limestone of qu = `qu` psi.
PY_Harness Limestone_Pile(double qu = 2000.0, int iunits = 1) {
  PY_Harness h(480.0, 40, iunits);
  const Soil_Values v{qu, 0.0, 0.0, 0.0, kGamma};
  h.layer(kVuggy, 0.0, 480.0, v, v);
  h.pile_width(24.0);
  return h;
}

int Node(double z) { return static_cast<int>(z / 12.0) + 1; }

struct Hand_Curve {
  double su, Ei, y1, p1, y2, residual;
  double p(double y) const {
    if (y < y1) return Ei * y;
    if (y <= y2) return p1 + 100.0 * su * (y - y1);
    return residual;
  }
};

Hand_Curve Hand(double qu, double b, double xg) {
  const double su = qu / 2.0;
  Hand_Curve k{};
  k.su = su;
  k.Ei = 2000.0 * su;
  k.y1 = static_cast<double>(0.0004f) * b;
  k.p1 = static_cast<double>(0.8f) * b * su;
  k.y2 = k.y1 + (b * su - k.p1) / (100.0 * su);
  k.residual = 0.5 * kGamma * b * xg;
  return k;
}

TEST(VuggyLimestone, HandCheckedAtOneDepthOnEachBranch) {
  const Hand_Curve k = Hand(2000.0, 24.0, 120.0);
  EXPECT_NEAR(k.y2, 0.0024 * 24.0, 1.0E-8);  // 0.8 and 0.0004 in single precision
  for (double y : {0.005, 0.03, 0.1}) {
    PY_Harness h = Limestone_Pile();
    // The curve is read at the deflection relative to the rock's movement, y.
    h.deflection(Node(120.0), -0.5 * y);
    h.state().pile_nodes.rd_NodeSoilMovement[Node(120.0)] = 0.5 * y;
    h.compute(&Compute_PY_Vuggy_Limestone, 1);
    ASSERT_EQ(h.error(), 0);
    Expect_Relative(h.modulus(Node(120.0)), k.p(y) / y);
  }
  // Beyond y2 the resistance drops from b su to the small residual.
  EXPECT_LT(k.p(0.1), k.p(k.y2) / 100.0);
}

TEST(VuggyLimestone, ModulusAtRestAndTheMultipliers) {
  PY_Harness h = Limestone_Pile();
  h.multipliers(0.5, 2.0);
  h.deflection(Node(120.0), 0.06);  // 0.03 on the curve
  h.compute(&Compute_PY_Vuggy_Limestone, 1);
  const Hand_Curve k = Hand(2000.0, 24.0, 120.0);
  // At rest: 2000 su over the y-multiplier, the p-multiplier not applied.
  EXPECT_DOUBLE_EQ(h.modulus(Node(60.0)), 2.0E6 / 2.0);
  Expect_Relative(h.modulus(Node(120.0)), 0.5 * k.p(0.03) / 0.03 / 2.0);
}

TEST(VuggyLimestone, RangeWarningBelowTheLayerTopOnly) {
  struct Case {
    int iunits;
    double qu;
    int count;
  };
  // 41 nodes, the one at the layer top untested.
  const Case cases[] = {{1, 3000.0, 40}, {1, 2000.0, 0}, {1, 900.0, 40}, {2, 6800.0, 40},
                        {2, 17237.5, 0}, {2, 17300.0, 40}, {3, 3000.0, 0}};
  for (const Case& c : cases) {
    PY_Harness h = Limestone_Pile(c.qu, c.iunits);
    h.compute(&Compute_PY_Vuggy_Limestone, 1);
    EXPECT_EQ(h.state().warnings.i_WarningCount[308], c.count) << c.iunits << " " << c.qu;
  }
}

TEST(VuggyLimestone, PrintedCurve) {
  PY_Harness h = Limestone_Pile();
  h.print(&Compute_PY_Vuggy_Limestone, 1, {120.0});
  ASSERT_EQ(h.error(), 0);
  const Lines expected_block{"",
                             "",
                             "p-y Curve for Vuggy Limestone (Strong Rock) Criteria",
                             "",
                             "Soil Layer Number             =            1",
                             "Depth below pile head         =      120.000 in",
                             "Depth below Ground Surface    =      120.000 in",
                             "Shaft Diameter                =       24.000 in",
                             "Uniaxial Compressive Strength =     2000.000 lbs/in**2",
                             "p-multiplier                  =      1.00000",
                             "y-multiplier                  =      1.00000",
                             "        y, in        p, lbs/in",
                             "---------------   ---------------"};
  const Lines report = h.report();
  ASSERT_EQ(report.size(), expected_block.size() + 17);
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(expected_block.size())), expected_block);
  const Lines plot = h.plot();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  1.2000000E+02   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in vuggy limestone, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[17].substr(80), "Line 8(17): y, p, for vuggy limestone rock");
  const Hand_Curve k = Hand(2000.0, 24.0, 120.0);
  const double step = (k.y2 - k.y1) / 15.0;
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  for (int j = 1; j <= 17; ++j) {
    const double y = j == 1 ? 0.0 : j == 2 ? k.y1 : j == 17 ? k.y2 : k.y1 + (j - 2) * step;
    EXPECT_NEAR(points[static_cast<std::size_t>(j - 1)].first, y, 1.0E-7 * y) << j;
    EXPECT_NEAR(points[static_cast<std::size_t>(j - 1)].second, k.p(y), 1.0E-7 * k.p(y)) << j;
  }
  // The last point is the peak b su; the drop is never printed.
  EXPECT_NEAR(points[16].second, 24.0 * 1000.0, 1.0E-3);
}

}  // namespace
}  // namespace vgo
