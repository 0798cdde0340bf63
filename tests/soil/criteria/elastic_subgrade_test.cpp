// The elastic subgrade criterion against values computed here: the modulus k b of the line at
// any deflection, with and without multipliers and below the small-deflection threshold, the
// line of k extended beyond the layer's points, a layer of no thickness and the printed curve.
#include <gtest/gtest.h>

#include <cmath>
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

constexpr int kElasticSubgrade = 13;

// General units: a pile of width 2, 10 long in 10 increments (nodes at every unit of depth),
// in one elastic subgrade layer with k 100 at depth 0 and 200 at depth 10.
PY_Harness Subgrade_Pile() {
  PY_Harness h(10.0, 10, 3);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, 0.01};
  h.layer(kElasticSubgrade, 0.0, 10.0, v, v);
  h.state().soil_profile.rd_ElasticSubgrade[1] = 100.0;
  h.state().soil_profile.rd_ElasticSubgrade[2] = 200.0;
  h.pile_width(2.0);
  return h;
}

TEST(ElasticSubgrade, ModulusOfTheLineAtAnyDeflection) {
  struct Case {
    double deflection, pm, ym, modulus;
  };
  // At depth 5: k = 150, k b = 300. Below 1e-14 the p-multiplier is not applied.
  const Case cases[] = {{0.0, 1.0, 1.0, 300.0},  {0.3, 1.0, 1.0, 300.0}, {50.0, 1.0, 1.0, 300.0},
                        {0.3, 0.5, 2.0, 75.0},   {50.0, 0.5, 2.0, 75.0}, {0.0, 0.5, 2.0, 150.0},
                        {1.0E-14, 0.5, 2.0, 150.0}, {2.0E-14, 0.5, 2.0, 75.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.deflection) + " " + std::to_string(c.pm));
    PY_Harness h = Subgrade_Pile();
    h.multipliers(c.pm, c.ym);
    h.deflection(6, c.deflection);
    h.compute(&Compute_PY_Elastic_Subgrade, 1);
    EXPECT_EQ(h.error(), 0);
    EXPECT_NEAR(h.modulus(6), c.modulus, 1.0E-6 * c.modulus);
  }
}

TEST(ElasticSubgrade, SubgradeModulusFollowsTheLineThroughTheLayersPoints) {
  PY_Harness h = Subgrade_Pile();
  // Points at 0 and 8 while the layer reaches 10: the line is extended below 8.
  h.state().soil_profile.rd_ProfileDepth[2] = 8.0;
  h.all_deflections(0.1);
  h.compute(&Compute_PY_Elastic_Subgrade, 1);
  for (int i = 1; i <= 11; ++i) {
    const double k = 100.0 + (i - 1) * 100.0 / 8.0;
    EXPECT_NEAR(h.modulus(i), 2.0 * k, 1.0E-9 * k) << i;
  }
  EXPECT_EQ(h.resistance(1), 0.0);
  EXPECT_EQ(h.node_load(6), 0.0);
}

TEST(ElasticSubgrade, ALayerOfNoThicknessTakesItsTopValue) {
  PY_Harness h(10.0, 10, 3);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, 0.01};
  h.layer(kElasticSubgrade, 0.0, 5.0, v, v);
  h.layer(kElasticSubgrade, 5.0, 5.0, v, v);
  h.state().soil_profile.rd_ElasticSubgrade[3] = 150.0;
  h.state().soil_profile.rd_ElasticSubgrade[4] = 900.0;
  h.pile_width(2.0);
  h.deflection(6, 0.3);
  h.compute(&Compute_PY_Elastic_Subgrade, 2);
  EXPECT_NEAR(h.modulus(6), 300.0, 1.0E-9);
}

TEST(ElasticSubgrade, PrintedCurve) {
  PY_Harness h = Subgrade_Pile();
  h.multipliers(0.5, 2.0);
  h.print(&Compute_PY_Elastic_Subgrade, 1, {5.0});
  ASSERT_EQ(h.error(), 0);
  const Lines block{"",
                    "",
                    "p-y Curve for Elastic Subgrade",
                    "",
                    At_Column_56("Soil Layer Number") + "           1",
                    At_Column_56("Depth below pile head") + "       5.000 L",
                    At_Column_56("Depth below Ground Surface") + "       5.000 L",
                    At_Column_56("Shaft Diameter") + "       2.000 L",
                    At_Column_56("Elastic Subgrade Modulus") + "     150.000 F/L**3",
                    At_Column_56("p-multiplier") + "     0.50000",
                    At_Column_56("y-multiplier") + "     2.00000",
                    "",
                    "        y, L         p, F/L",
                    "---------------   ---------------"};
  const Lines report = h.report();
  ASSERT_EQ(report.size(), block.size() + 17);
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(block.size())), block);
  const Lines plot = h.plot();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  5.0000000E+00   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in elastic subgrade soil, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[12].substr(30), std::string(50, ' ') + "Line 8(12): y, p, for elastic subgrade");
  // From 0 to 2 b in 16 steps, stretched by ym and scaled by pm: a line through the origin.
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  for (int j = 1; j <= 17; ++j) {
    const double y = (j - 1) * 2.0 / 8.0;
    EXPECT_DOUBLE_EQ(points[static_cast<std::size_t>(j - 1)].first, 2.0 * y) << j;
    EXPECT_DOUBLE_EQ(points[static_cast<std::size_t>(j - 1)].second, 0.5 * 300.0 * y) << j;
  }
}

}  // namespace
}  // namespace vgo
