// The weak rock criterion against values computed here from the method's formulas: the three
// branches of the curve near the rock surface and deeper, the depth into the rock mass, the
// integrated resistance, the soil-movement term, the printed curve, the range warnings and the
// input and runtime errors with their blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "soil/criteria/criteria.h"
#include "soil/py_dispatch.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::Plotted_PY_Points;
using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kSoftClay = 1, kSand = 5, kWeakRock = 8, kVuggy = 9;
constexpr double kGamma = 0.04;

void Expect_Relative(double actual, double expected, double tolerance = 1.0E-6) {
  EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << "expected " << expected;
}

// The rock of most tests: qu 500 psi, RQD 50 %, k_rm 0.0002, Eir 10000 psi.
struct Rock {
  double qu = 500.0;
  double rqd = 50.0;
  double krm = 0.0002;
  double Eir = 10000.0;
};

// A 24 in pile, 480 in long in 40 increments (nodes every 12 in), in one weak rock layer.
PY_Harness Rock_Pile(const Rock& r = {}, int iunits = 1) {
  PY_Harness h(480.0, 40, iunits);
  const Soil_Values v{r.qu, r.krm, 0.0, r.rqd, kGamma};
  h.layer(kWeakRock, 0.0, 480.0, v, v);
  h.state().soil_layers.rd_KpyTop[1] = r.Eir;
  h.state().soil_layers.rd_KpyBottom[1] = r.Eir;
  h.pile_width(24.0);
  return h;
}

int Node(double z) { return static_cast<int>(z / 12.0) + 1; }

// The curve of the method, from its formulas.
struct Hand_Curve {
  double pur, Kir, yrm, yA;
  double p(double y) const {
    if (y < yA) return Kir * y;
    return std::min(pur, 0.5 * pur * std::pow(y / yrm, 0.25));
  }
};

Hand_Curve Hand(double xr, const Rock& r = {}, double b = 24.0) {
  const double alpha_r = 1.0 - static_cast<double>(0.0066666668f) * r.rqd;
  Hand_Curve k{};
  if (xr <= 3.0 * b) {
    k.pur = alpha_r * r.qu * b * (1.0 + 1.4 * xr / b);
    k.Kir = r.Eir * (100.0 + 400.0 * xr / (3.0 * b));
  } else {
    k.pur = 5.2 * alpha_r * r.qu * b;
    k.Kir = 500.0 * r.Eir;
  }
  k.yrm = r.krm * b;
  k.yA = std::pow(k.pur / (2.0 * std::pow(k.yrm, 0.25) * k.Kir), 1.333);
  return k;
}

TEST(WeakRock, HandCheckedAtOneDepthOnEachBranch) {
  const Hand_Curve k = Hand(36.0 + 1.0E-8);
  // The three deflections lie on the straight line, the quarter-power curve and the cap.
  const double on_line = 0.5 * k.yA, on_curve = 4.0 * k.yrm, capped = 0.5;
  ASSERT_LT(k.yA, on_curve);
  ASSERT_GT(k.p(on_curve), k.Kir * k.yA);
  ASSERT_LT(0.5 * std::pow(on_curve / k.yrm, 0.25), 1.0);
  ASSERT_GT(capped, 16.0 * k.yrm);
  for (double y : {on_line, on_curve, capped}) {
    PY_Harness h = Rock_Pile();
    h.deflection(Node(36.0), y);
    h.compute(&Compute_PY_Weak_Rock, 1);
    ASSERT_EQ(h.error(), 0);
    Expect_Relative(h.modulus(Node(36.0)), y < k.yA ? k.Kir : k.p(y) / y);
  }
  // Deeper than 3 b the resistance and the modulus no longer grow.
  PY_Harness deep = Rock_Pile();
  deep.deflection(Node(240.0), 0.02);
  deep.compute(&Compute_PY_Weak_Rock, 1);
  const Hand_Curve d = Hand(240.0);
  Expect_Relative(deep.modulus(Node(240.0)), d.p(0.02) / 0.02);
  EXPECT_DOUBLE_EQ(d.Kir, 5.0E6);
}

TEST(WeakRock, MultipliersSoilMovementAndTheNodeLoad) {
  PY_Harness h = Rock_Pile();
  auto& s = h.state();
  h.multipliers(0.5, 2.0);
  s.soil_movement.i_Number_of_Soil_Movement_Points = 2;
  const Hand_Curve k = Hand(36.0 + 1.0E-8);
  // On the curve: entered at |Y - Ys| / 2 and scaled by 0.5.
  const int n = Node(36.0);
  h.deflection(n, 0.05);
  s.pile_nodes.rd_NodeSoilMovement[n] = 0.01;
  // Below yA the modulus is Kir whatever the multipliers.
  const int m = Node(48.0);
  h.deflection(m, 0.5 * Hand(48.0 + 1.0E-8).yA);
  h.compute(&Compute_PY_Weak_Rock, 1);
  ASSERT_EQ(h.error(), 0);
  const double y = 0.04 / 2.0;
  Expect_Relative(h.modulus(n), 0.5 * k.p(y) / (2.0 * y));
  Expect_Relative(h.node_load(n), 0.01 * h.modulus(n));
  Expect_Relative(h.modulus(m), Hand(48.0 + 1.0E-8).Kir);
}

// The Xr a printed curve at z = 22 reports, in a profile of 0-10, 10-20 of `middle` and
// weak rock from 20.
std::string Printed_Xr(int middle) {
  PY_Harness h(40.0, 20);
  const Soil_Values sand{0.0, 0.0, 30.0, 0.0, kGamma};
  const Soil_Values rock{500.0, 0.0002, 0.0, 50.0, kGamma};
  h.layer(kSand, 0.0, 10.0, sand, sand);
  h.layer(middle, 10.0, 20.0, middle == kSand ? sand : rock, middle == kSand ? sand : rock);
  h.layer(kWeakRock, 20.0, 40.0, rock, rock);
  h.state().soil_layers.rd_KpyTop[3] = h.state().soil_layers.rd_KpyBottom[3] = 10000.0;
  h.print(&Compute_PY_Weak_Rock, 3, {22.0});
  for (const std::string& line : h.report()) {
    if (line.rfind("Xr ", 0) == 0) return line.substr(35);
  }
  return "(none)";
}

TEST(WeakRock, DepthIntoTheRockMassCountsRockLayersDirectlyAbove) {
  EXPECT_EQ(Printed_Xr(kVuggy), "      12.000 in ");
  EXPECT_EQ(Printed_Xr(kWeakRock), "      12.000 in ");
  EXPECT_EQ(Printed_Xr(kSand), "       2.000 in ");
}

// The sand moduli of one computation pass over a profile of `upper` from 0 to 48 in and sand
// (35 degrees, default k) below, on the 24 in pile; `upper` 0 is sand all the way.
std::vector<double> Sand_Moduli_Below(int upper) {
  PY_Harness h(480.0, 40);
  const Soil_Values sand{0.0, 0.0, 35.0, 0.0, kGamma};
  if (upper != 0) {
    const Soil_Values v = upper == kWeakRock ? Soil_Values{500.0, 0.0002, 0.0, 50.0, kGamma}
                                             : Soil_Values{5.0, 0.01, 0.0, 0.0, kGamma};
    h.layer(upper, 0.0, 48.0, v, v);
    h.state().soil_layers.rd_KpyTop[1] = h.state().soil_layers.rd_KpyBottom[1] = 10000.0;
  }
  h.layer(kSand, upper != 0 ? 48.0 : 0.0, 480.0, sand, sand);
  h.pile_width(24.0);
  h.all_deflections(0.1);
  PY_Criterion_Dispatch(h.state());
  EXPECT_EQ(h.error(), 0);
  std::vector<double> moduli;
  for (int i = Node(60.0); i <= 41; ++i) moduli.push_back(h.modulus(i));
  return moduli;
}

TEST(WeakRock, ASandLayerBelowWeakRockUsesItsTrueDepth) {
  const std::vector<double> below_rock = Sand_Moduli_Below(kWeakRock);
  const std::vector<double> sand_only = Sand_Moduli_Below(0);
  ASSERT_EQ(below_rock.size(), sand_only.size());
  for (std::size_t j = 0; j < sand_only.size(); ++j) Expect_Relative(below_rock[j], sand_only[j], 1.0E-12);
  // Below clay the same sand takes the equivalent depth, and its moduli differ.
  EXPECT_GT(std::fabs(Sand_Moduli_Below(kSoftClay)[0] / sand_only[0] - 1.0), 1.0E-3);
}

TEST(WeakRock, IntegratedResistanceToTheLayersBottom) {
  // Layer 1 from 0 to 48 holds the nodes at 0, 12, 24 and 36; the node at 48 is layer 2's.
  PY_Harness h(480.0, 40);
  const Soil_Values v{500.0, 0.0002, 0.0, 50.0, kGamma};
  h.layer(kWeakRock, 0.0, 48.0, v, v);
  h.layer(kWeakRock, 48.0, 480.0, v, v);
  for (int L : {1, 2}) h.state().soil_layers.rd_KpyTop[L] = h.state().soil_layers.rd_KpyBottom[L] = 10000.0;
  h.pile_width(24.0);
  h.compute(&Compute_PY_Weak_Rock, 1);
  ASSERT_EQ(h.error(), 0);
  double pu[4];
  for (int j = 0; j < 4; ++j) pu[j] = Hand(12.0 * j + 1.0E-8).pur;
  // The last 12 in to the layer's bottom with pu at 48.
  const double expected =
      12.0 * ((pu[0] + pu[1]) + (pu[1] + pu[2]) + (pu[2] + pu[3])) / 2.0 + 12.0 * (pu[3] + Hand(48.0 + 1.0E-8).pur) / 2.0;
  Expect_Relative(h.resistance(1), expected, 1.0E-12);
}

TEST(WeakRock, RangeWarningsAwayFromInterfacesAndKrmWarningsEverywhere) {
  struct Case {
    int iunits;
    double qu;
    double krm;
    int code;
  };
  const Case cases[] = {{1, 50.0, 0.0002, 3071},  {1, 1500.0, 0.0002, 3072}, {2, 500.0, 0.0002, 3073},
                        {2, 7000.0, 0.0002, 3074}, {1, 500.0, 0.00004, 316},  {1, 500.0, 0.001, 317}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Rock r;
    r.qu = c.qu;
    r.krm = c.krm;
    PY_Harness h = Rock_Pile(r, c.iunits);
    h.all_deflections(0.01);
    h.compute(&Compute_PY_Weak_Rock, 1);
    EXPECT_EQ(h.error(), 0);
    const auto& counts = h.state().warnings.i_WarningCount;
    for (int code : {3071, 3072, 3073, 3074, 316, 317}) EXPECT_EQ(counts[code], code == c.code ? 41 : 0) << code;
  }
}

// The report after an error stop: the block, then the stop line.
Lines With_Stop_Line(Lines block, const std::string& name) {
  block.insert(block.end(), {"", "", "Varno ended prematurely due to input error number " + name});
  return block;
}

TEST(WeakRock, InputAndRuntimeErrorsWithTheirBlocks) {
  struct Case {
    const char* what;
    Rock rock;
    double width;
    int error;
    const char* name;
    Lines block;
  };
  Rock no_strength;
  no_strength.qu = 0.0;
  Rock tiny_strength;
  tiny_strength.qu = 1.0E-11;  // positive, so only the later points are caught
  Rock no_krm;
  no_krm.krm = 0.0;
  Rock no_modulus;
  no_modulus.Eir = 0.0;
  const Case cases[] = {
      {"qu 0",
       no_strength,
       24.0,
       162,
       "INP00062",
       {"**** Input Data Error No. 62 ****", "",
        "Problem:   The input value for compressive strength is less than or equal to zero.", "",
        "Solution:  Check the input values for layer 1"}},
      {"qu below 1e-10",
       tiny_strength,
       24.0,
       116,
       "INP00016",
       {"**** Input Data Error No. 16 ****", "", "An error was detected when computing the p-y curve for weak rock.",
        "Problem:   The input value for the compressive strength of a weak rock was ",
        "           input as negative or zero (0).", "",
        "Solution:  Check the depth values for soil layering and soil shear strength ",
        "           values and correct the input data.", ""}},
      {"k_rm 0",
       no_krm,
       24.0,
       163,
       "INP00063",
       {"**** Input Data Error No. 63 ****", "",
        "Problem:  The input value for k_rm for weak rock is less than or equal to zero.", "",
        "Solution: Check the input values for layer 1", ""}},
      {"Eir 0",
       no_modulus,
       24.0,
       163,
       "INP00063",
       {"**** Input Data Error No. 63 ****", "",
        "Problem:  The input value for Eir for weak rock is less than or equal to zero.", "",
        "Solution: Check the input values for layer 1", ""}},
      {"no pile width",
       Rock{},
       0.0,
       222,
       "RUN00022",
       {"**** Runtime Error No. 22 ****", "", "An error was detected when computing the p-y curve for weak rock.     ",
        "Problem:  The input value for k_rm is less than or equal to 0. ", "",
        "Solution:  Check the input values for the week rock properties in the soil layer 1", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PY_Harness h = Rock_Pile(c.rock);
    h.pile_width(c.width);
    h.all_deflections(0.01);
    h.compute(&Compute_PY_Weak_Rock, 1);
    EXPECT_EQ(h.error(), c.error);
    EXPECT_EQ(h.runtime(), c.block);
    EXPECT_EQ(h.report(), With_Stop_Line(c.block, c.name));
  }
}

TEST(WeakRock, NoStrengthAtAnInterfaceFirstNodeGivesTheDiagnosticAndNoResistance) {
  // Sand over weak rock whose qu is 0 at its top: the interface node takes the rock's value,
  // which neither strength check sees there.
  PY_Harness h(480.0, 40);
  const Soil_Values sand{0.0, 0.0, 30.0, 0.0, kGamma};
  h.layer(kSand, 0.0, 48.0, sand, sand);
  h.layer(kWeakRock, 48.0, 480.0, {0.0, 0.0002, 0.0, 50.0, kGamma}, {500.0, 0.0002, 0.0, 50.0, kGamma});
  h.state().soil_layers.rd_KpyTop[2] = h.state().soil_layers.rd_KpyBottom[2] = 10000.0;
  h.pile_width(24.0);
  h.all_deflections(0.01);
  h.compute(&Compute_PY_Weak_Rock, 2);
  ASSERT_EQ(h.error(), 0);
  EXPECT_EQ(h.modulus(Node(48.0)), 0.0);
  EXPECT_EQ(h.runtime(), Lines{" ERROR 2 BEFORE EQN 11"});
  // The next node, 12 in into the rock, has the strength of its depth: qu rises linearly from
  // 0 at 48 in to 500 psi at 480 in.
  Rock below;
  below.qu = 500.0 * 12.0 / 432.0;
  const Hand_Curve k = Hand(12.0, below);
  Expect_Relative(h.modulus(Node(60.0)), 0.01 < k.yA ? k.Kir : k.p(0.01) / 0.01);
}

TEST(WeakRock, PrintedCurve) {
  PY_Harness h = Rock_Pile();
  h.state().options.rd_NumberOfCycles = 0.0;
  h.print(&Compute_PY_Weak_Rock, 1, {36.0});
  ASSERT_EQ(h.error(), 0);
  EXPECT_EQ(h.state().options.rd_NumberOfCycles, 1.0);
  const Hand_Curve k = Hand(36.0 + 1.0E-8);
  const Lines expected_block{"",
                             "",
                             "p-y Curve Computed Using Weak Rock Criteria",
                             "",
                             "Soil Layer Number                =            1",
                             "Depth below ground surface       =       36.000 in ",
                             "Diameter                         =       24.000 in ",
                             "Unconfined Compressive Strength  =      500.000 lbs/in**2",
                             "Gamma Avg                        =      0.04000 lbs/in**3",
                             "Xr                               =       36.000 in ",
                             "RQD                              =       50.000 %",
                             "Eir                              =       10000. lbs/in**2",
                             "Pu                               =    24800.000 lbs/in",
                             "k_rm                             =      0.00020",
                             "K_ir                             =  3.00000E+06 lbs/in",
                             "Alpha_r                          =        0.667",
                             "Yu                               =      0.90000 in ",
                             "Yrm                              =      0.00480 in ",
                             "Y_A                              =  3.93781E-03 in ",
                             "p-multiplier                     =      1.00000",
                             "y-multiplier                     =      1.00000",
                             "        y, in            p, lbs/in",
                             "----------------    -----------------"};
  const Lines report = h.report();
  ASSERT_EQ(report.size(), expected_block.size() + 17 + 1);
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(expected_block.size())), expected_block);
  EXPECT_EQ(report.back(), "");
  const Lines plot = h.plot();
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], "  3.6000000E+01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in weak rock, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[1].substr(80), "Line 8( 1): y, p, for weak rock");
  const double f[13] = {0.02, 0.04, 0.06, 0.08, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
  std::vector<double> ys{0.0, k.yA};
  for (double fk : f) ys.push_back(k.yA + fk * (16.0 * k.yrm - k.yA));
  ys.push_back(16.0 * k.yrm);
  ys.push_back(20.0 * k.yrm);
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  for (std::size_t j = 0; j < 17; ++j) {
    EXPECT_NEAR(points[j].first, ys[j], 1.0E-7 * ys[j]) << j;
    EXPECT_NEAR(points[j].second, k.p(ys[j]), 1.0E-7 * k.p(ys[j])) << j;
  }
  EXPECT_NEAR(points[16].second, k.pur, 1.0E-7 * k.pur);
}

}  // namespace
}  // namespace vgo
