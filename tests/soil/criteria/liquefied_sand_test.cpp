// The liquefied sand criterion of Rollins et al. against its power law worked by hand in the
// test, in SI and in US units (the US overburden converted to kPa in the test), and in general
// units, which take the SI curve: the coefficients by overburden, the width factor, the cap,
// the secant modulus (also at zero deflection), the soil-movement load, the saved copy of the
// layer's resistance and the printed curve.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int kLiquefiedSand = 7;
double Single(float v) { return static_cast<double>(v); }

// The curve as Rollins et al. fit it, in kN/m against mm, written out for each unit system.
struct Hand_Curve {
  bool us;
  double A, B, C, Pd, pu;
  double p(double y) const {
    const double raw = us ? Single(5.710147f) * A * Pd * std::pow(Single(25.4f) * B * y, C)
                          : A * Pd * std::pow(1000.0 * B * y, C);
    return std::min(raw, pu);
  }
};

// pci to kN/m3 and inches to metres, from 1 lbf = 4.4482216152605 N and 1 in = 0.0254 m.
constexpr double kKNPerCubicMetrePerPci = 4.4482216152605E-3 / (0.0254 * 0.0254 * 0.0254);

Hand_Curve Hand(bool us, double b, double gamma, double xg) {
  const double zz = xg > 1.0E-7 ? xg : 1.0E-4;
  // The overburden term of the fit, 1 + 0.1 gamma z with gamma z in kPa.
  const double t = us ? 1.0 + Single(0.1f) * (gamma * kKNPerCubicMetrePerPci) * (zz * 0.0254)
                      : 1.0 + Single(0.1f) * gamma * zz;
  Hand_Curve c{us, 3.0E-7 * std::pow(t, Single(6.05f)), Single(2.80f) * std::pow(t, Single(0.11f)),
               Single(2.85f) * std::pow(t, Single(-0.41f)), 0.0, 0.0};
  c.Pd = Single(3.81f) * std::log(us ? Single(0.0254f) * b : b) + Single(5.6f);
  const double limit = c.A * c.Pd * std::pow(150.0 * c.B, c.C);
  c.pu = us ? std::min(Single(85.65221f), Single(5.710147f) * limit) : std::min(15.0, limit);
  return c;
}

// A 0.6 m pile, 10 m in 20 increments (a node every 0.5 m), through liquefied sand of 10
// kN/m3; or the same in inches and pounds per cubic inch.
constexpr double kWidthSI = 0.6;
constexpr double kGammaSI = 10.0;
constexpr double kWidthUS = 0.6 / 0.0254;
constexpr double kGammaUS = kGammaSI / kKNPerCubicMetrePerPci;

PY_Harness Liquefied_Pile(int iunits) {
  const bool us = iunits == 1;
  const double length = us ? 10.0 / 0.0254 : 10.0;
  PY_Harness h(length, 20, iunits);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, us ? kGammaUS : kGammaSI};
  h.layer(kLiquefiedSand, 0.0, length, v, v);
  h.pile_width(us ? kWidthUS : kWidthSI);
  return h;
}

constexpr int kNode2m = 5;

TEST(LiquefiedSand, HandCheckedCurveAtOneDepthInSIAndUSUnits) {
  for (int iunits : {2, 1}) {
    const bool us = iunits == 1;
    SCOPED_TRACE(us ? "US" : "SI");
    const double z = us ? 2.0 / 0.0254 : 2.0;
    const Hand_Curve c = Hand(us, us ? kWidthUS : kWidthSI, us ? kGammaUS : kGammaSI, z);
    const double to_length = us ? 1.0 / 0.0254 : 1.0;
    // At 2 m the cap of 15 kN/m holds from some 7 cm on.
    ASSERT_EQ(c.pu, us ? Single(85.65221f) : 15.0);
    for (double y_m : {0.005, 0.05, 0.1}) {
      const double y = y_m * to_length;
      PY_Harness h = Liquefied_Pile(iunits);
      h.deflection(kNode2m, y);
      h.compute(&Compute_PY_Liquefied_Sand, 1);
      ASSERT_EQ(h.error(), 0);
      const double expected = c.p(y) / y;
      EXPECT_NEAR(h.modulus(kNode2m), expected, 1.0E-6 * expected) << y_m;
      EXPECT_EQ(c.p(y) == c.pu, y_m == 0.1) << y_m;
    }
  }
}

// A zero relative deflection (no load yet, or a deflection equal to the soil movement) has no
// secant; the node takes the secant at the first printed deflection, with the multipliers.
TEST(LiquefiedSand, ZeroRelativeDeflectionTakesTheSecantAtTheFirstPrintedDeflection) {
  for (int iunits : {2, 1}) {
    const bool us = iunits == 1;
    PY_Harness h = Liquefied_Pile(iunits);
    auto& modifiers = h.state().py_modifiers;
    modifiers.i_Number_of_PY_Modifiers = 2;
    modifiers.rd_ModifierDepth[1] = 0.0;
    modifiers.rd_ModifierDepth[2] = h.state().geometry.rd_PileLength;
    for (int k : {1, 2}) {
      modifiers.rd_PMultiplier[k] = 0.5;
      modifiers.rd_YMultiplier[k] = 2.0;
    }
    h.all_deflections(0.0);
    h.compute(&Compute_PY_Liquefied_Sand, 1);
    const double z = us ? 2.0 / 0.0254 : 2.0;
    const Hand_Curve c = Hand(us, us ? kWidthUS : kWidthSI, us ? kGammaUS : kGammaSI, z);
    const double y1 = us ? 0.01 : 0.00025;
    const double expected = 0.5 * c.p(y1) / y1 / 2.0;
    EXPECT_NEAR(h.modulus(kNode2m), expected, 1.0E-6 * expected) << iunits;
    EXPECT_TRUE(std::isfinite(h.modulus(1))) << iunits;
  }
  // General units take the SI curve, at rest as under load: the same numbers give the same
  // moduli, and the US twin the same in lb/in2 (1 lb/in2 is 6.894757 kN/m2).
  for (const double y_m : {0.0, 0.05}) {
    PY_Harness si = Liquefied_Pile(2);
    PY_Harness general = Liquefied_Pile(3);
    PY_Harness us = Liquefied_Pile(1);
    si.all_deflections(y_m);
    general.all_deflections(y_m);
    us.all_deflections(y_m / 0.0254);
    for (PY_Harness* h : {&si, &general, &us}) h->compute(&Compute_PY_Liquefied_Sand, 1);
    for (int i : {1, kNode2m, 21}) {
      EXPECT_EQ(general.modulus(i), si.modulus(i)) << y_m << " node " << i;
      EXPECT_GT(general.modulus(i), 0.0) << y_m << " node " << i;
      if (y_m > 0.0 && i > 1) {
        const double us_in_si = us.modulus(i) * 4.4482216152605E-3 / (0.0254 * 0.0254);
        EXPECT_NEAR(us_in_si, si.modulus(i), 1.0E-6 * si.modulus(i)) << "node " << i;
      }
    }
  }
}

TEST(LiquefiedSand, UltimateResistanceAtTheGroundSurfaceIsTheSameInBothUnitSystems) {
  // A 0.324 m pile at the ground surface, 10 kN/m3: Pd = 1.306, pu = 11.73 kN/m below the cap.
  const Hand_Curve si = Hand(false, 0.324, 10.0, 0.0);
  EXPECT_NEAR(si.Pd, 1.306, 5.0E-4);
  EXPECT_NEAR(si.pu, 11.73, 5.0E-3);
  const Hand_Curve us = Hand(true, 0.324 / 0.0254, 10.0 * 0.0036839, 0.0);
  EXPECT_NEAR(us.pu / Single(5.710147f), si.pu, 1.0E-4 * si.pu);
  // The criterion at 150 mm, where the power law reaches its uncapped limit.
  for (int iunits : {2, 1}) {
    PY_Harness h = Liquefied_Pile(iunits);
    h.pile_width(iunits == 1 ? 0.324 / 0.0254 : 0.324);
    const double y = iunits == 1 ? 0.15 / 0.0254 : 0.15;
    h.deflection(1, y);
    h.compute(&Compute_PY_Liquefied_Sand, 1);
    const double pu = iunits == 1 ? us.pu : si.pu;
    EXPECT_NEAR(h.modulus(1) * y, pu, 1.0E-6 * pu) << iunits;
  }
}

TEST(LiquefiedSand, SoilMovementLoadWithTheMultipliedRelativeDeflection) {
  PY_Harness h = Liquefied_Pile(2);
  auto& nodes = h.state().pile_nodes;
  h.state().soil_movement.i_Number_of_Soil_Movement_Points = 2;
  auto& modifiers = h.state().py_modifiers;
  modifiers.i_Number_of_PY_Modifiers = 2;
  modifiers.rd_ModifierDepth[2] = 10.0;
  modifiers.rd_PMultiplier[1] = modifiers.rd_PMultiplier[2] = 1.0;
  modifiers.rd_YMultiplier[1] = modifiers.rd_YMultiplier[2] = 2.0;
  nodes.rd_NodeSoilMovement[kNode2m] = 0.01;
  h.deflection(kNode2m, 0.05);
  h.compute(&Compute_PY_Liquefied_Sand, 1);
  const Hand_Curve c = Hand(false, kWidthSI, kGammaSI, 2.0);
  const double y = 0.04 / 2.0;
  const double modulus = c.p(y) / y / 2.0;
  EXPECT_NEAR(h.modulus(kNode2m), modulus, 1.0E-6 * modulus);
  EXPECT_NEAR(h.node_load(kNode2m), 0.01 * modulus, 1.0E-6 * 0.01 * modulus);
}

TEST(LiquefiedSand, TheLayerKeepsACopyOfItsResistance) {
  PY_Harness h = Liquefied_Pile(2);
  h.state().options.rd_NumberOfCycles = 0.0;
  h.all_deflections(0.01);
  h.compute(&Compute_PY_Liquefied_Sand, 1);
  EXPECT_EQ(h.state().options.rd_NumberOfCycles, 1.0);
  double expected = 0.0;
  for (int i = 2; i <= 21; ++i) {
    expected += 0.5 * (Hand(false, kWidthSI, kGammaSI, 0.5 * (i - 2)).pu + Hand(false, kWidthSI, kGammaSI, 0.5 * (i - 1)).pu) / 2.0;
  }
  EXPECT_NEAR(h.resistance(1), expected, 1.0E-9 * expected);
  EXPECT_EQ(h.state().soil_layers.rd_SavedUltimateResistance[1], h.resistance(1));

  // A layer of one node carries its thickness, pu from its node's soil at its top and bottom,
  // and keeps the copy.
  PY_Harness one(10.0, 20, 2);
  const Soil_Values v{0.0, 0.0, 0.0, 0.0, kGammaSI};
  one.layer(kLiquefiedSand, 0.0, 0.2, v, v);
  one.layer(5, 0.2, 10.0, Soil_Values{0.0, 0.0, 35.0, 0.0, kGammaSI}, Soil_Values{0.0, 0.0, 35.0, 0.0, kGammaSI});
  one.pile_width(kWidthSI);
  one.state().soil_layers.rd_SavedUltimateResistance[1] = 7.0;
  one.compute(&Compute_PY_Liquefied_Sand, 1);
  const double thin = 0.2 * (Hand(false, kWidthSI, kGammaSI, 0.0).pu + Hand(false, kWidthSI, kGammaSI, 0.2).pu) / 2.0;
  EXPECT_GT(thin, 0.0);
  EXPECT_NEAR(one.resistance(1), thin, 1.0E-12 * thin);
  EXPECT_EQ(one.state().soil_layers.rd_SavedUltimateResistance[1], one.resistance(1));
}

std::string Label(const std::string& label, const std::string& rest) {
  return label + std::string(55 - label.size(), ' ') + "= " + rest;
}

TEST(LiquefiedSand, PrintedCurveInSIAndUSUnits) {
  PY_Harness h = Liquefied_Pile(2);
  h.print(&Compute_PY_Liquefied_Sand, 1, {2.0});
  ASSERT_EQ(h.error(), 0);
  const Lines head{"",
                   "",
                   "p-y Curve Computed Using Liquefied Sand Criteria",
                   "",
                   "",
                   Label("Depth below ground surface", "       2.000 m"),
                   Label("Diameter", "       0.600 m"),
                   Label("Gamma Avg", "    10.00000 kN/m**3"),
                   Label("Upper limit Pu", "      15.000 kN/m"),
                   Label("p-multiplier", "     1.00000"),
                   Label("y-multiplier", "     1.00000"),
                   "",
                   "        y, m            p, kN/m",
                   "----------------    -----------------"};
  const Lines report = h.report();
  ASSERT_EQ(report.size(), head.size() + 17u + 2u);
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(head.size())), head);
  EXPECT_EQ(Lines(report.end() - 2, report.end()), (Lines{"", ""}));
  const Lines plot = h.plot();
  EXPECT_EQ(plot[0], "  2.0000000E+00   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in liquefied sand, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[1].substr(30), std::string(20, ' ') + "Line 8( 1): y, p, for liquefied sand");

  const std::vector<double> si{0.00025, 0.0025, 0.005,  0.01,   0.015, 0.02,   0.025, 0.0375, 0.05,
                               0.0625,  0.075,  0.0875, 0.1,    0.1125, 0.125, 0.1375, 0.15};
  // General units print the SI curve at the SI deflections.
  for (int iunits : {2, 1, 3}) {
    const bool us = iunits == 1;
    PY_Harness p = Liquefied_Pile(iunits);
    const double z = us ? 2.0 / 0.0254 : 2.0;
    p.print(&Compute_PY_Liquefied_Sand, 1, {z});
    const Hand_Curve c = Hand(us, us ? kWidthUS : kWidthSI, us ? kGammaUS : kGammaSI, z);
    const auto points = Plotted_PY_Points(p.plot());
    ASSERT_EQ(points.size(), 17u);
    for (std::size_t j = 0; j < 17; ++j) {
      const double y = us ? si[j] * 40.0 : si[j];  // 0.01 in to 6 in
      EXPECT_NEAR(points[j].first, y, 1.0E-7 * y) << iunits << " " << j + 1;
      EXPECT_NEAR(points[j].second, c.p(y), 1.0E-7 * c.p(y)) << iunits << " " << j + 1;
    }
  }
}

}  // namespace
}  // namespace vgo
