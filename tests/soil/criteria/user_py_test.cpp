// User-input p-y curves against values computed here: interpolation along each curve and by
// depth between the layer's two curves, the integrated resistance from the curves' last
// values, a node at rest, the soil-movement load, the curves the points alone do not settle
// (none, one point, a deflection below the first point, two points at one deflection, two
// curves at one depth) and the printed curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "soil/criteria/criteria.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::Plotted_PY_Points;
using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;
using Points = std::initializer_list<std::pair<double, double>>;

constexpr int kUserPY = 14;
double Single(float v) { return static_cast<double>(v); }

void Set_Curve(PY_Harness& h, int j, double depth, Points points) { h.user_curve(j, depth, points); }

// General units: a pile of width 2, 10 long in 10 increments (nodes at every unit of depth),
// in one user p-y layer with curves (0, 0), (1, 100), (2, 150) at depth 0 and (0, 0), (1, 200),
// (2, 300) at depth 10.
PY_Harness User_Pile() {
  PY_Harness h(10.0, 10, 3);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, 0.01};
  h.layer(kUserPY, 0.0, 10.0, v, v);
  Set_Curve(h, 1, 0.0, {{0.0, 0.0}, {1.0, 100.0}, {2.0, 150.0}});
  Set_Curve(h, 2, 10.0, {{0.0, 0.0}, {1.0, 200.0}, {2.0, 300.0}});
  h.pile_width(2.0);
  return h;
}

TEST(UserPY, InterpolatedAlongTheCurvesAndBetweenThemByDepth) {
  struct Case {
    double deflection, pm, ym, p;  // p at depth 5 at the relative deflection
  };
  // At depth 5 the curve is the mean of the two: on the first segment, on the second, beyond
  // the last points (flat).
  const Case cases[] = {{0.5, 1.0, 1.0, 75.0},  {1.5, 1.0, 1.0, 187.5}, {3.0, 1.0, 1.0, 225.0},
                        {1.0, 0.5, 2.0, 75.0},  {6.0, 0.5, 2.0, 225.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deflection);
    PY_Harness h = User_Pile();
    h.multipliers(c.pm, c.ym);
    h.deflection(6, c.deflection);
    h.compute(&Compute_PY_User_Input, 1);
    EXPECT_EQ(h.error(), 0);
    const double y = c.deflection / c.ym;
    EXPECT_NEAR(h.modulus(6), c.pm * c.p / (c.ym * y), 1.0E-9);
  }
}

TEST(UserPY, IntegratedResistanceFromTheLastValuesWithANodeAtRest) {
  PY_Harness h = User_Pile();
  h.state().soil_layers.rd_LayerUltimateResistance[1] = 1.0E6;  // the pass starts afresh
  h.all_deflections(3.0);
  h.deflection(4, 0.0);
  h.state().pile_nodes.rd_NodeLoad[4] = 7.0;
  h.compute(&Compute_PY_User_Input, 1);
  // pu(z) = 150 + 15 z integrated over the layer, 0 to 10, the node at rest (depth 3) too.
  EXPECT_NEAR(h.resistance(1), 150.0 * 10.0 + 7.5 * 100.0, 1.0E-9);
  EXPECT_EQ(h.modulus(4), 50000.0);
  EXPECT_EQ(h.node_load(4), 7.0);
  EXPECT_NEAR(h.modulus(6), 225.0 / 3.0, 1.0E-12);
}

TEST(UserPY, DepthsOutsideTheCurvesResistNothingWhileTheirResistanceIsExtrapolated) {
  PY_Harness h = User_Pile();
  h.state().user_py_curves.rd_UserCurveP[2][0] = 8.0;
  h.all_deflections(3.0);
  h.compute(&Compute_PY_User_Input, 1);
  EXPECT_EQ(h.modulus(10), 0.0);
  EXPECT_EQ(h.modulus(11), 0.0);
  EXPECT_NEAR(h.modulus(9), (150.0 + 150.0 * 8.0 / 8.0) / 3.0, 1.0E-12);
  // pu = 150 + 150 z / 8, extrapolated below the lower curve, integrated from 0 to 10.
  EXPECT_NEAR(h.resistance(1), 150.0 * 10.0 + 150.0 / 16.0 * 100.0, 1.0E-9);
}

TEST(UserPY, SoilMovementLoadOfEveryNodeThatMoves) {
  PY_Harness h = User_Pile();
  auto& nodes = h.state().pile_nodes;
  h.state().soil_movement.i_Number_of_Soil_Movement_Points = 2;
  for (int i = 1; i <= 11; ++i) nodes.rd_NodeSoilMovement[i] = 0.2;
  h.all_deflections(0.7);
  h.deflection(3, 0.2);  // moves with the soil: keeps its load
  nodes.rd_NodeLoad[3] = 7.0;
  h.compute(&Compute_PY_User_Input, 1);
  // Relative deflection 0.5 at depth 5: modulus 150; no distributed load.
  EXPECT_NEAR(h.modulus(6), 150.0, 1.0E-12);
  EXPECT_NEAR(h.node_load(6), 0.2 * 150.0, 1.0E-12);
  EXPECT_EQ(h.node_load(3), 7.0);
}

// The same curve at the layer's top and bottom, so that p at any depth is the curve's own.
double Curve_P(Points points, double y) {
  PY_Harness h = User_Pile();
  Set_Curve(h, 1, 0.0, points);
  Set_Curve(h, 2, 10.0, points);
  h.deflection(6, y);
  h.compute(&Compute_PY_User_Input, 1);
  return h.modulus(6) * y;
}

TEST(UserPY, CurvesThePointsAloneDoNotSettle) {
  struct Case {
    const char* what;
    Points points;
    double y, p;
  };
  const Case cases[] = {
      {"no point", {}, 0.5, 0.0},
      {"one point, below it", {{2.0, 100.0}}, 0.5, 25.0},
      {"one point, beyond it", {{2.0, 100.0}}, 3.0, 100.0},
      {"below the first point", {{1.0, 100.0}, {2.0, 150.0}}, 0.5, 50.0},
      {"at a deflection given twice", {{0.0, 0.0}, {1.0, 100.0}, {1.0, 180.0}, {2.0, 200.0}}, 1.0, 180.0},
      {"after a deflection given twice", {{0.0, 0.0}, {1.0, 100.0}, {1.0, 180.0}, {2.0, 200.0}}, 1.5, 190.0},
      {"before a deflection given twice", {{0.0, 0.0}, {1.0, 100.0}, {1.0, 180.0}, {2.0, 200.0}}, 0.5, 50.0},
      {"first deflection given twice", {{0.5, 40.0}, {0.5, 60.0}, {2.0, 150.0}}, 0.5, 60.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Curve_P(c.points, c.y), c.p, 1.0E-12) << c.what;
  }
  // No point: no integrated resistance either (row 0 of a curve is its depth, not a p).
  PY_Harness h = User_Pile();
  Set_Curve(h, 1, 0.0, {});
  Set_Curve(h, 2, 10.0, {});
  h.all_deflections(1.0);
  h.compute(&Compute_PY_User_Input, 1);
  EXPECT_EQ(h.resistance(1), 0.0);
}

TEST(UserPY, TwoCurvesAtOneDepthTakeTheFirst) {
  PY_Harness h(10.0, 10, 3);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, 0.01};
  h.layer(kUserPY, 0.0, 5.0, v, v);
  h.layer(kUserPY, 5.0, 5.0, v, v);
  Set_Curve(h, 3, 5.0, {{0.0, 0.0}, {1.0, 100.0}});
  Set_Curve(h, 4, 5.0, {{0.0, 0.0}, {1.0, 900.0}});
  h.pile_width(2.0);
  h.deflection(6, 0.5);
  h.compute(&Compute_PY_User_Input, 2);
  EXPECT_NEAR(h.modulus(6), 100.0, 1.0E-12);
  // A layer of no thickness carries nothing to the layers below.
  EXPECT_EQ(h.resistance(2), 0.0);
}

std::string Row(double y, double p) {
  char text[64];
  std::snprintf(text, sizeof text, "%15.4f%17.3f", y, p);
  return text;
}

TEST(UserPY, PrintedCurve) {
  PY_Harness h = User_Pile();
  h.state().soil_layers.rd_LayerUltimateResistance[1] = 10.0;  // what the last pass left
  h.print(&Compute_PY_User_Input, 1, {5.0});
  ASSERT_EQ(h.error(), 0);
  const Lines block{"",
                    "",
                    "p-y Curve Computed by Interpolation Between User-input Curves",
                    "",
                    "Soil Layer Number           =            1",
                    "Depth below pile head       =        5.000 L  ",
                    "Depth below ground surface  =        5.000 L  ",
                    "Pile diameter               =        2.000 L  ",
                    "p-multiplier                =        1.000",
                    "y-multiplier                =        1.000",
                    "",
                    "        y, L         p, F/L",
                    "----------------    ----------------"};
  const Lines report = h.report();
  ASSERT_EQ(report.size(), block.size() + 17);
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(block.size())), block);
  const double b = 2.0;
  const double factors[12] = {0.00625f, 0.0125f,  0.01875f, 0.025f,   0.03125f, 0.0375f,
                              0.04375f, 0.05f,    0.05625f, 0.0625f,  0.06875f, 0.075f};
  std::vector<double> ys{0.0, Single(0.001f)};
  for (double f : factors) ys.push_back(b * f);
  ys.push_back(b * Single(0.2f));
  ys.push_back(b * Single(0.375f));
  ys.push_back(0.5 * b);
  // At depth 5 on the first segments of both curves: p = 150 y.
  for (std::size_t k = 0; k < 17; ++k) {
    EXPECT_EQ(report[block.size() + k], Row(ys[k], 150.0 * ys[k])) << k;
  }
  const Lines plot = h.plot();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  5.0000000E+00   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in user-input p-y curve, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[7].substr(30), std::string(20, ' ') + "Line 8( 7): y, p, for user-input p-y curve");
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  EXPECT_NEAR(points[16].second, 150.0, 1.0E-9);
  // A print pass leaves what the last computation pass left.
  EXPECT_EQ(h.resistance(1), 10.0);
}

}  // namespace
}  // namespace vgo
