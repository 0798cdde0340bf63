// The Piedmont residual soil criterion against values computed here from its formulas: the
// straight, softening and constant branches, the modulus at rest, the four field tests and
// their coefficients by unit system, an SI pile against the same pile in US units in every
// branch, the layers that form no modulus, a layer of no thickness and the printed curve.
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

constexpr int kPiedmont = 10;
double Single(float v) { return static_cast<double>(v); }
const double kPlateau = 1.0 - Single(0.23f) * Single(3.624f);

// A 24 in pile, 480 in long in 40 increments (nodes every 12 in), in one Piedmont layer whose
// test values run from `top` at the head to `bottom` at the tip.
PY_Harness Piedmont_Pile(int test, double top, double bottom, int iunits = 1) {
  PY_Harness h(480.0, 40, iunits);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, 0.05};
  h.layer(kPiedmont, 0.0, 480.0, v, v);
  auto& profile = h.state().soil_profile;
  profile.i_FieldTestType[1] = test;
  profile.i_FieldTestType[2] = test;
  for (auto* column : {&profile.rd_N60, &profile.rd_ConeTipResistance, &profile.rd_DilatometerModulus,
                       &profile.rd_PressuremeterModulus}) {
    (*column)[1] = top;
    (*column)[2] = bottom;
  }
  h.pile_width(24.0);
  return h;
}

int Node(double z) { return static_cast<int>(z / 12.0) + 1; }

// p on the curve of initial modulus Ei for the 24 in pile.
double Hand_P(double Ei, double y) {
  const double b = 24.0;
  const double y1 = Single(0.001f) * b;
  const double yu = Single(0.0375f) * b;
  if (y < y1) return Ei * b * y;
  if (y < yu) return Ei * b * y * (1.0 - Single(0.23f) * std::log(1000.0 * y / b));
  return kPlateau * Ei * b * yu;
}

void Expect_Relative(double actual, double expected) {
  EXPECT_NEAR(actual, expected, 1.0E-6 * std::fabs(expected)) << expected;
}

TEST(Piedmont, HandCheckedOnTheStraightSofteningAndConstantBranches) {
  // SPT blow counts 10 and 20: at mid-depth N60 = 15 and Ei = 22 x 15 = 330.
  struct Case {
    double deflection, pm, ym;
  };
  const Case cases[] = {{0.01, 1.0, 1.0}, {0.3, 1.0, 1.0}, {2.0, 1.0, 1.0}, {0.3, 0.5, 2.0}, {2.0, 0.5, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deflection);
    PY_Harness h = Piedmont_Pile(1, 10.0, 20.0);
    h.multipliers(c.pm, c.ym);
    h.deflection(Node(240.0), c.deflection);
    h.compute(&Compute_PY_Piedmont_Residual, 1);
    const double y = c.deflection / c.ym;
    Expect_Relative(h.modulus(Node(240.0)), c.pm * Hand_P(330.0, y) / y / c.ym);
  }
  // At rest the slope of the straight line over ym, without the p-multiplier.
  PY_Harness h = Piedmont_Pile(1, 10.0, 20.0);
  h.multipliers(0.5, 2.0);
  h.compute(&Compute_PY_Piedmont_Residual, 1);
  Expect_Relative(h.modulus(Node(240.0)), 330.0 * 24.0 / 2.0);
}

TEST(Piedmont, FieldTestsAndTheirCoefficientsByUnitSystem) {
  struct Case {
    int test, iunits;
    double Ei;  // at mid-depth, values 10 and 20
  };
  const Case cases[] = {
      {1, 1, 330.0},
      {1, 2, 15.0 * Single(151.68466f)},
      {2, 1, 15.0 * Single(0.118f)},
      {3, 2, 15.0 * Single(0.076f)},
      {4, 1, 15.0 * Single(0.235f)},
      // No modulus is formed: general units, and a test type outside 1..4.
      {1, 3, 0.0},
      {2, 3, 0.0},
      {0, 1, 0.0},
      {5, 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.test) + " " + std::to_string(c.iunits));
    PY_Harness h = Piedmont_Pile(c.test, 10.0, 20.0, c.iunits);
    h.all_deflections(0.3);
    h.deflection(Node(240.0), 0.0);
    h.compute(&Compute_PY_Piedmont_Residual, 1);
    EXPECT_EQ(h.error(), 0);
    // The slope at rest, Ei b per inch of deflection (the pile is 24 length units wide).
    Expect_Relative(h.modulus(Node(240.0)), c.Ei * 24.0 / (c.iunits == 2 ? 0.0254 : 1.0));
    if (c.Ei == 0.0) {
      EXPECT_EQ(h.modulus(Node(120.0)), 0.0);
    }
  }
  EXPECT_NEAR(15.0 * Single(151.68466f), 2275.27, 0.005);
}

// The same physical pile in US units (inches, psi) and in SI (metres, kPa): 24 in wide, 40 ft
// long, the test value `value` (psi; a blow count is the same number in both).
constexpr double kMetresPerInch = 0.0254;
constexpr double kKilopascalsPerPsi = 4.4482216152605E-3 / (kMetresPerInch * kMetresPerInch);
constexpr double kKNPerMPerLbPerIn = 4.4482216152605E-3 / kMetresPerInch;

PY_Harness Same_Pile(int test, double value, bool si) {
  const double length = si ? kMetresPerInch : 1.0;
  const double stress = si && test != 1 ? kKilopascalsPerPsi : 1.0;
  PY_Harness h(480.0 * length, 40, si ? 2 : 1);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, 0.05};
  h.layer(kPiedmont, 0.0, 480.0 * length, v, v);
  auto& profile = h.state().soil_profile;
  profile.i_FieldTestType[1] = test;
  for (auto* column : {&profile.rd_N60, &profile.rd_ConeTipResistance, &profile.rd_DilatometerModulus,
                       &profile.rd_PressuremeterModulus}) {
    (*column)[1] = value * stress;
    (*column)[2] = value * stress;
  }
  h.pile_width(24.0 * length);
  return h;
}

TEST(Piedmont, AnSIPileGivesTheUSResultForTheSamePileInEveryBranch) {
  struct Test_Value {
    int test;
    double value;     // psi, or the blow count
    double Ei_per_v;  // Ei over the value in US units
  };
  const Test_Value tests[] = {{1, 20.0, 22.0}, {2, 1500.0, Single(0.118f)}, {3, 2500.0, Single(0.076f)},
                              {4, 1200.0, Single(0.235f)}};
  // Deflections in inches: at rest; below the threshold at rest, 1e-14 in; above it but below
  // 1e-14 m; on the straight line, the softening branch and the plateau.
  const double deflections[] = {0.0, 2.0E-15, 5.0E-14, 0.01, 0.3, 0.9, 2.0};
  for (const Test_Value& t : tests) {
    for (const double y_in : deflections) {
      for (const auto& [pm, ym] : {std::pair{1.0, 1.0}, std::pair{0.5, 2.0}}) {
        SCOPED_TRACE(std::to_string(t.test) + " y " + std::to_string(y_in) + " pm " + std::to_string(pm));
        double moduli[2] = {};
        for (const bool si : {false, true}) {
          PY_Harness h = Same_Pile(t.test, t.value, si);
          h.multipliers(pm, ym);
          h.deflection(Node(240.0), y_in * (si ? kMetresPerInch : 1.0));
          h.compute(&Compute_PY_Piedmont_Residual, 1);
          ASSERT_EQ(h.error(), 0);
          moduli[si ? 1 : 0] = h.modulus(Node(240.0));
        }
        // The US modulus by hand, lb/in per in; the SI one is the same modulus in kN/m per m.
        const double Ei = t.Ei_per_v * t.value;
        const double y = y_in / ym;
        const double us = y < Single(1.0E-14f) ? Ei * 24.0 / ym : pm * Hand_P(Ei, y) / y / ym;
        Expect_Relative(moduli[0], us);
        EXPECT_NEAR(moduli[1], us * kKilopascalsPerPsi, 1.0E-7 * us * kKilopascalsPerPsi);
      }
    }
  }
  // A sweep of the SI deflection over every branch and both thresholds, 1E-16 in to 3 in, 20
  // steps to a factor of ten, against the US modulus by hand.
  PY_Harness h = Same_Pile(2, 1500.0, true);
  const double Ei = Single(0.118f) * 1500.0;
  for (int k = 0; k <= 330; ++k) {
    const double y_in = 1.0E-16 * std::pow(10.0, k / 20.0);
    h.deflection(Node(240.0), y_in * kMetresPerInch);
    h.compute(&Compute_PY_Piedmont_Residual, 1);
    const double us = y_in < Single(1.0E-14f) ? Ei * 24.0 : Hand_P(Ei, y_in) / y_in;
    EXPECT_NEAR(h.modulus(Node(240.0)), us * kKilopascalsPerPsi, 1.0E-7 * us * kKilopascalsPerPsi) << y_in;
  }
}

TEST(Piedmont, TheSIPrintedCurveIsTheUSCurveInSIUnits) {
  for (int test = 1; test <= 4; ++test) {
    SCOPED_TRACE(test);
    std::vector<std::pair<double, double>> curves[2];
    for (const bool si : {false, true}) {
      PY_Harness h = Same_Pile(test, 20.0, si);
      h.print(&Compute_PY_Piedmont_Residual, 1, {240.0 * (si ? kMetresPerInch : 1.0)});
      ASSERT_EQ(h.error(), 0);
      curves[si ? 1 : 0] = Plotted_PY_Points(h.plot());
    }
    ASSERT_EQ(curves[0].size(), 17u);
    ASSERT_EQ(curves[1].size(), 17u);
    for (std::size_t j = 0; j < 17; ++j) {
      const auto [y, p] = curves[0][j];
      EXPECT_NEAR(curves[1][j].first, y * kMetresPerInch, 1.0E-7 * y * kMetresPerInch) << j;
      EXPECT_NEAR(curves[1][j].second, p * kKNPerMPerLbPerIn, 1.0E-7 * p * kKNPerMPerLbPerIn) << j;
    }
    // The plateau, pu = 0.16648 Ei b yu, in lb/in.
    const double Ei = (test == 1 ? 22.0 : test == 2 ? Single(0.118f) : test == 3 ? Single(0.076f) : Single(0.235f)) * 20.0;
    Expect_Relative(curves[0][16].second, kPlateau * Ei * 24.0 * Single(0.0375f) * 24.0);
  }
}

TEST(Piedmont, TheSofteningBranchEndsJustBelowThePlateau) {
  const double yu = Single(0.0375f) * 24.0;
  // At yu the softening branch reaches 0.1664016 Ei b yu, the plateau is 0.16647997 Ei b yu.
  EXPECT_NEAR(Hand_P(330.0, yu * (1.0 - 1.0E-12)) / (330.0 * 24.0 * yu), 0.1664016, 1.0E-7);
  PY_Harness h = Piedmont_Pile(1, 15.0, 15.0);
  h.deflection(Node(240.0), yu);
  h.compute(&Compute_PY_Piedmont_Residual, 1);
  Expect_Relative(h.modulus(Node(240.0)) * yu / (330.0 * 24.0 * yu), 0.16647996820926636);
  // At y1 the straight line and the softening branch meet (ln 1 = 0).
  const double y1 = Single(0.001f) * 24.0;
  EXPECT_NEAR(Hand_P(330.0, y1), 330.0 * 24.0 * y1, 1.0E-7 * 330.0 * 24.0 * y1);
  PY_Harness at_y1 = Piedmont_Pile(1, 15.0, 15.0);
  at_y1.deflection(Node(240.0), y1);
  at_y1.compute(&Compute_PY_Piedmont_Residual, 1);
  Expect_Relative(at_y1.modulus(Node(240.0)), 330.0 * 24.0);
}

TEST(Piedmont, ALayerOfNoThicknessTakesItsTopValue) {
  PY_Harness h(480.0, 40, 1);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, 0.05};
  h.layer(kPiedmont, 0.0, 240.0, v, v);
  h.layer(kPiedmont, 240.0, 240.0, v, v);
  auto& profile = h.state().soil_profile;
  profile.i_FieldTestType[3] = 1;
  profile.rd_N60[3] = 15.0;
  profile.rd_N60[4] = 40.0;
  h.pile_width(24.0);
  h.deflection(Node(240.0), 0.3);
  h.compute(&Compute_PY_Piedmont_Residual, 2);
  Expect_Relative(h.modulus(Node(240.0)), Hand_P(330.0, 0.3) / 0.3);
}

TEST(Piedmont, PrintedCurve) {
  PY_Harness h = Piedmont_Pile(1, 10.0, 20.0);
  h.ground_surface(-12.0);
  h.print(&Compute_PY_Piedmont_Residual, 1, {240.0});
  ASSERT_EQ(h.error(), 0);
  const Lines block{"",
                    "",
                    "p-y Curve for Piedmont Residual Soil Criteria",
                    "",
                    At_Column_56("Soil Layer Number") + "           1",
                    At_Column_56("Depth below pile head") + "     240.000 in",
                    At_Column_56("Depth below Ground Surface") + "     252.000 in",
                    At_Column_56("Shaft Diameter") + "      24.000 in",
                    At_Column_56("Initial Modulus from Field Tests") + "     330.000 lbs/in**2",
                    At_Column_56("p-multiplier") + "     1.00000",
                    At_Column_56("y-multiplier") + "     1.00000",
                    "",
                    "        y, in        p, lbs/in",
                    "---------------   ---------------"};
  const Lines report = h.report();
  ASSERT_EQ(report.size(), block.size() + 17);
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(block.size())), block);
  const Lines plot = h.plot();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  2.4000000E+02   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in Piedmont residual soil, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[7].substr(30), std::string(50, ' ') + "Line 8(7): y, p, for Piedmont residual soil");
  const double yu = Single(0.0375f) * 24.0;
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  for (int j = 1; j <= 17; ++j) {
    const double y = j <= 15 ? (j - 1) * yu / 15.0 : j == 16 ? yu : yu + 24.0;
    EXPECT_NEAR(points[static_cast<std::size_t>(j - 1)].first, y, 1.0E-7 * (1.0 + y)) << j;
    EXPECT_NEAR(points[static_cast<std::size_t>(j - 1)].second, Hand_P(330.0, y), 1.0E-6 * (1.0 + Hand_P(330.0, y)))
        << j;
  }
  // Points 16 and 17 on the plateau.
  EXPECT_EQ(points[15].second, points[16].second);
}

}  // namespace
}  // namespace vgo
