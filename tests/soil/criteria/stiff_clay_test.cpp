// The three stiff clay criteria against values computed here from their published formulas:
// the curves at one depth, static and cyclic, on each of their branches; the defaults of k
// and eps50; the integrated resistance; the input errors and warnings; the printed curves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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

// The layer codes given to h.layer, one for each criterion; Soil_Model_Criterion maps each back to
// its compute function, so one loop over codes drives both the layer setup and the criterion that
// is called.
constexpr int kStfClyBW = 2, kStfClyAW = 3, kStfClyAK = 4;
// 60 / 1728 is about 0.03472, the Average Eff. Unit Weight that the printed US blocks show for
// this layer.
constexpr double kGamma = 60.0 / 1728.0;  // 60 pcf in pci
constexpr double kB = 24.0;
constexpr double kC = 10.0;  // psi
constexpr double kEps50 = 0.005;
// Relative tolerance used by EXPECT_REL: an expected modulus of 12000 must match within 0.012.
constexpr double kRel = 1.0E-6;

// A 24 in pile, 480 in long in 40 increments (nodes every 12 in), in one layer of the model
// with c = 10 psi, 60 pcf, eps50 0.005 and k 500 pci given at the top only. The node of
// interest is node 3, at x = 24 in (x / b = 1).
PY_Harness Clay_Pile(int code, bool cyclic = false, double k_top = 500.0) {
  // 480 in split into 40 increments gives nodes every 12 in from the head, so node n sits at x =
  // 12 (n - 1): node 3 at 24, node 5 at 48, node 21 at 240, node 31 at 360.
  PY_Harness h(480.0, 40);
  // The same values at the top and bottom of the layer, so strength, eps50 and unit weight do not
  // vary with depth and each expected value uses the constants directly.
  const Soil_Values v{kC, kEps50, 0.0, 0.0, kGamma};
  h.layer(code, 0.0, 480.0, v, v);
  h.pile_width(kB);
  // Only the top k of layer 1 is given; the free-water criterion fills the bottom from it, which
  // SubgradeModulusGivenAtTheTopHoldsThroughTheLayer checks.
  h.state().soil_layers.rd_KpyTop[1] = k_top;
  h.state().options.b_Cyclic = cyclic;
  // A static run leaves the count at 0; a cyclic run uses 100, where the criteria without free
  // water stretch their curve by a factor of 2.2.
  h.state().options.rd_NumberOfCycles = cyclic ? 100.0 : 0.0;
  return h;
}

// Any code other than the two named selects the criterion with initial k, so the tests can loop
// over the three layer codes and always call the matching compute function.
PY_Criterion Soil_Model_Criterion(int code) {
  if (code == kStfClyBW) return &Compute_PY_Stiff_Clay_With_Free_Water;
  if (code == kStfClyAW) return &Compute_PY_Stiff_Clay_Without_Free_Water;
  return &Compute_PY_Stiff_Clay_Without_Free_Water_K;
}

// The modulus at node 3 for a deflection there.
double Modulus_At(int code, bool cyclic, double y) {
  PY_Harness h = Clay_Pile(code, cyclic);
  h.deflection(3, y);
  h.compute(Soil_Model_Criterion(code), 1);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
  // returning void, and this one returns the modulus.
  EXPECT_EQ(h.error(), 0);
  return h.modulus(3);
}

// The tolerance scales with the expected value, so an expected value of exactly 0 demands an exact
// match.
#define EXPECT_REL(actual, expected) EXPECT_NEAR(actual, expected, std::fabs(expected) * kRel)

// --- stiff clay with free water ---------------------------------------------------------

// At x = 24: As = As(1), Ac = Ac(1); pct = (gamma b + 2.83 c) x + 2 c b is below 11 c b.
struct Water_Values {
  double As = 0.2345 + 0.2958796 - 0.0786111 + 0.0068981;
  double Ac = 0.2 + 0.153333 - 0.075 + 0.011667;
  double pc = (kGamma * kB + 2.83 * kC) * 24.0 + 2.0 * kC * kB;
  double y50 = kEps50 * kB;
  double kx = 500.0 * 24.0;
};

TEST(StiffClayWithFreeWater, StaticCurveOnEachBranch) {
  const Water_Values v;
  // Guards the choice of branch: if pct were not below 11 c b = 2640, pc would be that cap, and
  // every expected value below would be built on the wrong pc.
  ASSERT_LT(v.pc, 11.0 * kC * kB);
  // As y50 is about 0.4587 x 0.12 = 0.0550 in, where the square-root branch ends; 6 As y50 is
  // about 0.330 in and 18 As y50 about 0.991 in, the ends of the next two branches.
  const double Asy = v.As * v.y50;
  // The initial straight line k x y lies below the square-root branch at small deflection.
  EXPECT_REL(Modulus_At(kStfClyBW, false, 1.0E-4), v.kx);
  const double y1 = 0.04;  // square root, below As y50
  ASSERT_LT(y1, Asy);
  // The modulus is the secant p / y. At 0.04 in, p = 0.5 x 1179.2 x sqrt(0.333), about 340, which
  // is below k x y = 480, so the curve rather than the initial line governs.
  EXPECT_REL(Modulus_At(kStfClyBW, false, y1), 0.5 * v.pc * std::sqrt(y1 / v.y50) / y1);
  const double y2 = 0.2;  // As y50 to 6 As y50
  ASSERT_GT(y2, Asy);
  ASSERT_LT(y2, 6.0 * Asy);
  EXPECT_REL(Modulus_At(kStfClyBW, false, y2),
             v.pc * (0.5 * std::sqrt(y2 / v.y50) - 0.055 * std::pow((y2 - Asy) / Asy, 1.25)) / y2);
  const double y3 = 0.6;  // the falling line to 18 As y50
  ASSERT_GT(y3, 6.0 * Asy);
  ASSERT_LT(y3, 18.0 * Asy);
  EXPECT_REL(Modulus_At(kStfClyBW, false, y3),
             (0.5 * v.pc * std::sqrt(6.0 * v.As) - 0.411 * v.pc - 0.0625 * v.pc * (y3 - 6.0 * Asy) / v.y50) / y3);
  // The residual resistance past 18 As y50. F = 0.8295 - 0.411 - 0.344, about 0.0745, so pu is
  // about 87.8 lb/in. y = 2 in lies well beyond 0.991 in, so the secant there is pu / 2.
  const double pu = v.pc * (0.5 * std::sqrt(6.0 * v.As) - 0.411 - 0.75 * v.As);
  EXPECT_REL(Modulus_At(kStfClyBW, false, 2.0), pu / 2.0);
  // At rest the modulus is k x.
  EXPECT_REL(Modulus_At(kStfClyBW, false, 0.0), v.kx);
}

TEST(StiffClayWithFreeWater, CyclicCurveOnEachBranch) {
  const Water_Values v;
  // yp = 4.1 As y50 is about 0.226 in. The peak of the cyclic curve, Ac pc, sits at 0.45 yp (about
  // 0.102 in); the peaked branch ends at 0.6 yp (0.135 in) and the falling line at 1.8 yp (0.406
  // in).
  const double yp = 4.1 * v.As * v.y50;
  const double y1 = 0.05;  // the peaked curve up to 0.6 yp
  // At 0.05 in the term inside the absolute value is about -0.51, so p is about 342 x (1 - 0.184),
  // roughly 279. That is below k x y = 600, so the curve governs.
  EXPECT_REL(Modulus_At(kStfClyBW, true, y1),
             v.Ac * v.pc * (1.0 - std::pow(std::fabs((y1 - 0.45 * yp) / (0.45 * yp)), 2.5)) / y1);
  const double y2 = 0.3;  // the falling line to 1.8 yp
  ASSERT_GT(y2, 0.6 * yp);
  ASSERT_LT(y2, 1.8 * yp);
  EXPECT_REL(Modulus_At(kStfClyBW, true, y2), (0.936 * v.Ac * v.pc - 0.085 * v.pc * (y2 - 0.6 * yp) / v.y50) / y2);
  // The cyclic residual pu. The deflection of 1 in is past 1.8 yp, so the secant there is pu / 1.
  const double pu = v.pc * (0.936 * v.Ac - 0.4182 * v.As);
  EXPECT_REL(Modulus_At(kStfClyBW, true, 1.0), pu / 1.0);
  // The falling line reaches pu at 1.8 yp: 0.085 x 1.2 x 4.1 As = 0.4182 As, so the cyclic curve
  // is continuous where it joins its residual value.
  EXPECT_REL(pu, 0.936 * v.Ac * v.pc - 0.102 * v.pc * yp / v.y50);
  // A deflection of 1e-15 is far below every curve branch, so the initial line governs and the
  // secant equals k x = 12000.
  EXPECT_REL(Modulus_At(kStfClyBW, true, 1.0E-15), v.kx);
}

TEST(StiffClayWithFreeWater, DeepPointsFlowAroundAndMultipliers) {
  // At x = 240 (x / b = 10) As = 0.6, Ac = 0.3 and pc = pcd = 11 c b. A y-multiplier of 2
  // with soil movement: the curve is entered at |Y - Ys| / 2.
  PY_Harness h = Clay_Pile(kStfClyBW, true);
  // Two modifier points, at 0 and 480 in, carry the same p-multiplier 0.5 and y-multiplier 2, so
  // both multipliers apply unchanged at node 21.
  auto& modifiers = h.state().py_modifiers;
  modifiers.i_Number_of_PY_Modifiers = 2;
  modifiers.rd_ModifierDepth = {0.0, 0.0, 480.0};
  modifiers.rd_PMultiplier = {0.0, 0.5, 0.5};
  modifiers.rd_YMultiplier = {0.0, 2.0, 2.0};
  h.state().soil_movement.i_Number_of_Soil_Movement_Points = 2;
  // Soil movement of 0.1 is set at node 21 only, where the pile deflects 0.5. The curve is
  // therefore entered at |0.5 - 0.1| / 2 = 0.2.
  h.state().pile_nodes.rd_NodeSoilMovement[21] = 0.1;
  h.deflection(21, 0.5);
  h.compute(&Compute_PY_Stiff_Clay_With_Free_Water, 1);
  ASSERT_EQ(h.error(), 0);
  // At x = 240, pct would be about 7472, far above 11 c b = 2640, so pc takes the cap. yp = 4.1 x
  // 0.6 x 0.12 = 0.2952, so 0.6 yp is about 0.177 and y = 0.2 falls on the falling line.
  const double pc = 11.0 * kC * kB, y50 = kEps50 * kB, yp = 4.1 * 0.6 * y50, y = 0.4 / 2.0;
  ASSERT_GT(y, 0.6 * yp);
  const double p = 0.936 * 0.3 * pc - 0.085 * pc * (y - 0.6 * yp) / y50;
  // The multiplied p is divided by the relative deflection 2 y = 0.4 = |0.5 - 0.1|, not by the
  // pile deflection 0.5.
  EXPECT_REL(h.modulus(21), 0.5 * p / (2.0 * y));
  // The node load equals the secant times the soil movement of 0.1 at that node.
  EXPECT_REL(h.node_load(21), 0.1 * h.modulus(21));
}

TEST(StiffClayWithFreeWater, SubgradeModulusGivenAtTheTopHoldsThroughTheLayer) {
  PY_Harness h = Clay_Pile(kStfClyBW);
  // 1e-4 in keeps every node on the initial line, so each secant reads k x directly.
  h.all_deflections(1.0E-4);
  h.compute(&Compute_PY_Stiff_Clay_With_Free_Water, 1);
  // The empty bottom slot of layer 1 has been filled with the top value, which makes k constant
  // through the layer.
  EXPECT_EQ(h.state().soil_layers.rd_KpyBottom[1], 500.0);
  // Node 5 is at 48 in, so the secant is 500 x 48 = 24000.
  EXPECT_REL(h.modulus(5), 500.0 * 48.0);
  // Given at both ends: linear between them.
  PY_Harness two = Clay_Pile(kStfClyBW);
  // With k given at both ends, 500 at the top and 1460 at 480 in, k at 48 in is 500 + 960 x 48 /
  // 480 = 596.
  two.state().soil_layers.rd_KpyBottom[1] = 1460.0;
  // A deflection of zero also returns the initial-line secant k x, so the interpolated k can be
  // read off directly.
  two.all_deflections(0.0);
  two.compute(&Compute_PY_Stiff_Clay_With_Free_Water, 1);
  EXPECT_REL(two.modulus(5), (500.0 + 960.0 * 48.0 / 480.0) * 48.0);
}

TEST(StiffClayWithFreeWater, IntegratedResistanceOfTheLayer) {
  // Layer 1 from 0 to 42 in holds the nodes at 0, 12, 24, 36, and pu is carried to 42 in.
  PY_Harness h(480.0, 40);
  const Soil_Values v{kC, kEps50, 0.0, 0.0, kGamma};
  // Layer 1 ends at 42 in, between the nodes at 36 and 48, so its integral ends with a partial
  // increment of 6 in.
  h.layer(kStfClyBW, 0.0, 42.0, v, v);
  h.layer(kStfClyBW, 42.0, 480.0, v, v);
  h.pile_width(kB);
  h.all_deflections(0.1);
  h.compute(&Compute_PY_Stiff_Clay_With_Free_Water, 1);
  // An independent model of the static pu at depth x. As is capped at 0.6 and pc at pcd = 11 c b,
  // the same caps the criterion applies at deep points.
  auto pu = [](double x) {
    const double r = x / kB;
    const double As = std::min(0.6, 0.2345 + 0.2958796 * r - 0.0786111 * r * r + 0.0068981 * r * r * r);
    const double pc = std::min((kGamma * kB + 2.83 * kC) * x + 2.0 * kC * kB, 11.0 * kC * kB);
    return pc * (0.5 * std::sqrt(6.0 * As) - 0.411 - 0.75 * As);
  };
  // Simpson's rule over each increment and over the last 6 in.
  double expected = 6.0 * (pu(36) + 4.0 * pu(39) + pu(42)) / 6.0;
  // The three full 12 in increments, 0 to 12, 12 to 24 and 24 to 36, each integrated by Simpson's
  // rule with its midpoint.
  for (double x : {12.0, 24.0, 36.0}) expected += 12.0 * (pu(x - 12.0) + 4.0 * pu(x - 6.0) + pu(x)) / 6.0;
  EXPECT_REL(h.resistance(1), expected);
  // Ground 12 in above the head: the mean of the pu at the surface (the wedge 2 c b with the
  // factor of x = 0) and at the last node (x = 48), times the thickness of layer 1.
  PY_Harness above(480.0, 40);
  above.layer(kStfClyBW, -12.0, 42.0, v, v);
  above.layer(kStfClyBW, 42.0, 480.0, v, v);
  above.pile_width(kB);
  above.compute(&Compute_PY_Stiff_Clay_With_Free_Water, 1);
  // The layer is 54 in thick, from -12 to 42. At x = 0, pc reduces to 2 c b = 480 with As =
  // 0.2345.
  EXPECT_REL(above.resistance(1), (pu(0.0) + pu(48.0)) / 2.0 * 54.0);
}

// --- stiff clay without free water ----------------------------------------------------

// At x = 24: pu = pct = (gamma b + 0.5 c) x + 3 b c, below 9 b c; y50 = 2.5 eps50 b.
constexpr double kDryPu = (kGamma * kB + 0.5 * kC) * 24.0 + 3.0 * kB * kC;
constexpr double kDryY50 = 2.5 * kEps50 * kB;

TEST(StiffClayWithoutFreeWater, StaticCurveOnEachBranch) {
  ASSERT_LT(kDryPu, 9.0 * kB * kC);
  // Both criteria without free water share the quarter-power curve above the small-deflection
  // range; SCOPED_TRACE tags any failure with the layer code.
  for (int code : {kStfClyAW, kStfClyAK}) {
    SCOPED_TRACE(code);
    // At y = 1 in, (1 / 0.3)^0.25 is about 1.351, so p is about 581 lb/in, far below k x y =
    // 12000.
    const double y = 1.0;
    EXPECT_REL(Modulus_At(code, false, y), 0.5 * kDryPu * std::pow(y / kDryY50, 0.25) / y);
    // 16 y50 closes the quarter-power curve at pu; beyond it pu.
    EXPECT_REL(Modulus_At(code, false, 16.0 * kDryY50), kDryPu / (16.0 * kDryY50));
    // 6 in lies past 16 y50 = 4.8 in, where 16^0.25 = 2 gives exactly pu. p therefore stays at
    // 860, and the secant falls as 1 / y.
    EXPECT_REL(Modulus_At(code, false, 6.0), kDryPu / 6.0);
  }
  // Small deflections: the published criterion takes the secant at 2e-5 b below it, the
  // criterion with k the initial line k x y.
  const double yt = 2.0E-5 * kB;
  // The secant at yt = 4.8e-4 in, rewritten: (yt / y50)^0.25 / yt equals (y50 / yt)^0.75 / y50.
  // Below yt the criterion returns this constant value, even at zero deflection.
  const double es_i = 0.5 * kDryPu * std::pow(kDryY50 / yt, 0.75) / kDryY50;
  EXPECT_REL(Modulus_At(kStfClyAW, false, 1.0E-5 * kB), es_i);
  EXPECT_REL(Modulus_At(kStfClyAW, false, 0.0), es_i);
  // 7.2e-4 in lies just above yt, so the curve's own secant applies again.
  const double y3 = 3.0E-5 * kB;
  EXPECT_REL(Modulus_At(kStfClyAW, false, y3), 0.5 * kDryPu * std::pow(y3 / kDryY50, 0.25) / y3);
  // At 0.001 in the curve gives about 0.5 x 860 x 0.2403, roughly 103, while k x y = 12. The
  // initial line is lower, so it governs.
  EXPECT_REL(Modulus_At(kStfClyAK, false, 0.001), 500.0 * 24.0);
  EXPECT_REL(Modulus_At(kStfClyAK, false, 0.0), 500.0 * 24.0);
}

TEST(StiffClayWithoutFreeWater, CyclicCurveStretchedByTheNumberOfCycles) {
  // N = 100: the curve is stretched by 1 + 0.6 x 2 = 2.2 and reaches pu at 16 x 2.2 y50.
  for (int code : {kStfClyAW, kStfClyAK}) {
    SCOPED_TRACE(code);
    const double y = 1.0;
    EXPECT_REL(Modulus_At(code, true, y), 0.5 * kDryPu * std::pow(y / (2.2 * kDryY50), 0.25) / y);
    // In the cyclic case pu is reached at 16 x 2.2 x 0.3 = 10.56 in. 12 in lies beyond that, and 5
    // in lies before it.
    EXPECT_REL(Modulus_At(code, true, 12.0), kDryPu / 12.0);
    EXPECT_REL(Modulus_At(code, true, 5.0), 0.5 * kDryPu * std::pow(5.0 / (2.2 * kDryY50), 0.25) / 5.0);
  }
  EXPECT_REL(Modulus_At(kStfClyAK, true, 0.001), 500.0 * 24.0);
}

TEST(StiffClayWithoutFreeWater, InitialLineWithMultipliers) {
  PY_Harness h = Clay_Pile(kStfClyAK);
  auto& modifiers = h.state().py_modifiers;
  modifiers.i_Number_of_PY_Modifiers = 2;
  modifiers.rd_ModifierDepth = {0.0, 0.0, 480.0};
  modifiers.rd_PMultiplier = {0.0, 0.5, 0.5};
  modifiers.rd_YMultiplier = {0.0, 2.0, 2.0};
  h.deflection(3, 0.002);
  h.compute(&Compute_PY_Stiff_Clay_Without_Free_Water_K, 1);
  // The curve is entered at 0.002 / 2 = 0.001, where k x y = 12 is the lower branch. The
  // p-multiplier halves that, and the secant divides by the actual 0.002: 6 / 0.002 = 3000.
  EXPECT_REL(h.modulus(3), 0.5 * 500.0 * 24.0 / 2.0);
}

TEST(StiffClayWithoutFreeWater, NumberOfCyclesRaisedToOne) {
  struct Case {
    int code;
    double given, stored;
  };
  // The criterion without k stores 1 for both 0 and 0.5. The one with k replaces only 0 and keeps
  // 0.5. A count of 10 is stored unchanged.
  const Case cases[] = {{kStfClyAW, 0.0, 1.0}, {kStfClyAW, 0.5, 1.0}, {kStfClyAK, 0.0, 1.0}, {kStfClyAK, 0.5, 0.5},
                        {kStfClyAW, 10.0, 10.0}};
  for (const Case& c : cases) {
    PY_Harness h = Clay_Pile(c.code, true);
    h.state().options.rd_NumberOfCycles = c.given;
    // No deflection is set, because only the count that the criterion writes back into the options
    // is checked.
    h.compute(Soil_Model_Criterion(c.code), 1);
    EXPECT_EQ(h.state().options.rd_NumberOfCycles, c.stored) << c.code << " " << c.given;
  }
}

TEST(StiffClayWithoutFreeWater, DefaultKFromAZeroTopKeepsTheBottom) {
  PY_Harness h = Clay_Pile(kStfClyAK, false, 0.0);
  // A bottom k of 500 is given, but with a top value of 0 the default from the strength is used at
  // every depth, including node 31 at 360 in.
  h.state().soil_layers.rd_KpyBottom[1] = 500.0;
  h.all_deflections(1.0E-15);
  h.compute(&Compute_PY_Stiff_Clay_Without_Free_Water_K, 1);
  // c = 10 psi: 500 pci static, from the top value 0 at every depth.
  EXPECT_REL(h.modulus(3), 500.0 * 24.0);
  EXPECT_REL(h.modulus(31), 500.0 * 360.0);
  // The default enters the computation only; neither stored k value is overwritten.
  EXPECT_EQ(h.state().soil_layers.rd_KpyBottom[1], 500.0);
  EXPECT_EQ(h.state().soil_layers.rd_KpyTop[1], 0.0);
}

TEST(StiffClayWithoutFreeWater, IntegratedResistanceAndAboveThePileHead) {
  PY_Harness h(480.0, 40);
  const Soil_Values v{kC, kEps50, 0.0, 0.0, kGamma};
  h.layer(kStfClyAW, 0.0, 42.0, v, v);
  h.layer(kStfClyAW, 42.0, 480.0, v, v);
  h.pile_width(kB);
  h.all_deflections(0.1);
  h.compute(&Compute_PY_Stiff_Clay_Without_Free_Water, 1);
  // An independent straight pu. It rises from 3 b c = 720 with slope 5.833 per inch and never
  // reaches the cap 2160 within 42 in.
  auto pu = [](double x) { return std::min((kGamma * kB + 0.5 * kC) * x + 3.0 * kB * kC, 9.0 * kB * kC); };
  // To the bottom at 42 in: exactly the integral of the straight pu.
  EXPECT_REL(h.resistance(1), 6.0 * (pu(0) + 2.0 * pu(12) + 2.0 * pu(24) + pu(36)) + 3.0 * (pu(36) + pu(42)));
  // The closed form is 42 x 720 plus 5.833 x 42^2 / 2. Trapezoids are exact for a straight line,
  // so the previous expectation and this one must agree.
  EXPECT_REL(h.resistance(1), 42.0 * pu(0) + (kGamma * kB + 0.5 * kC) * 42.0 * 42.0 / 2.0);
  // Ground 12 in above the head: (3 cs b + pu) / 2 times the thickness of layer 1.
  PY_Harness above(480.0, 40);
  above.layer(kStfClyAW, -12.0, 42.0, v, v);
  above.layer(kStfClyAW, 42.0, 480.0, v, v);
  above.pile_width(kB);
  above.compute(&Compute_PY_Stiff_Clay_Without_Free_Water, 1);
  EXPECT_REL(above.resistance(1), (3.0 * kC * kB + pu(48.0)) / 2.0 * 54.0);
}

// --- defaults by strength band --------------------------------------------------------

// The value after "= " of the printed line that begins with `label`.
std::string Printed_Value(int code, int iunits, bool cyclic, double c, const std::string& label) {
  // eps50 is 0 and k is unset, so the printed values are the defaults for c. In the printed blocks
  // here, units code 1 shows inches and psi and code 2 shows meters and kPa.
  PY_Harness h(20.0, 10, iunits);
  const Soil_Values v{c, 0.0, 0.0, 0.0, 0.01};
  h.layer(code, 0.0, 20.0, v, v);
  h.state().options.b_Cyclic = cyclic;
  h.print(Soil_Model_Criterion(code), 1, {10.0});
  for (const std::string& line : h.report()) {
    // rfind with start position 0 only matches at the beginning of the line, so this is a
    // starts-with test.
    if (line.rfind(label, 0) == 0) return line.substr(line.find("= ") + 2, 12);
  }
  return "(none)";
}

TEST(StiffClayDefaults, SubgradeModulusByStrengthBand) {
  struct Case {
    int iunits;
    double c;
    const char *k_static, *k_cyclic;
  };
  // Each band doubles the static k: 250, 500, 1000, 2000 in US units and 67861.8 up to 542894.4 in
  // SI. Each cyclic value is 0.4 of the static one, for example 27144.71 / 67861.8.
  const Case cases[] = {
      {1, 6.9, "     250.000", "     100.000"},     {1, 10.0, "     500.000", "     200.000"},
      {1, 20.0, "    1000.000", "     400.000"},    {1, 30.0, "    2000.000", "     800.000"},
      {2, 40.0, "   67861.800", "   27144.710"},    {2, 50.0, "  135723.600", "   54289.400"},
      {2, 100.0, "  271447.200", "  108578.900"},   {2, 200.0, "  542894.400", "  217157.700"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(Printed_Value(kStfClyBW, c.iunits, false, c.c, "k  "), c.k_static);
    EXPECT_EQ(Printed_Value(kStfClyBW, c.iunits, true, c.c, "k  "), c.k_cyclic);
  }
  // The criterion with k prints k with no digits after the point, so the expected strings here
  // differ from those of the free-water criterion.
  EXPECT_EQ(Printed_Value(kStfClyAK, 1, false, 10.0, "k  "), "        500.");
  // 217157.7 rounded to a whole number, in the integer-style field of the criterion with k.
  EXPECT_EQ(Printed_Value(kStfClyAK, 2, true, 200.0, "k  "), "     217158.");
}

TEST(StiffClayDefaults, Epsilon50ByStrengthBand) {
  struct Case {
    int iunits;
    double c;
    const char *with_water, *without_water;
  };
  // The bands of the criteria without free water are rounded: 6.94 psi, not 6.944445.
  const Case cases[] = {
      {1, 6.9, "     0.01100", "     0.01100"},  {1, 6.942, "     0.01100", "     0.00700"},
      {1, 7.0, "     0.00700", "     0.00700"},  {1, 20.0, "     0.00500", "     0.00500"},
      {1, 30.0, "     0.00400", "     0.00400"}, {2, 47.885, "     0.00700", "     0.01100"},
      {2, 50.0, "     0.00700", "     0.00700"}, {2, 100.0, "     0.00500", "     0.00500"},
      {2, 191.55, "     0.00400", "     0.00500"}, {2, 300.0, "     0.00400", "     0.00400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    // The labels differ because each criterion prints its own label: "Epsilon50" for the one with
    // free water and "Epsilon-50" for the others.
    EXPECT_EQ(Printed_Value(kStfClyBW, c.iunits, false, c.c, "Epsilon50 "), c.with_water);
    EXPECT_EQ(Printed_Value(kStfClyAW, c.iunits, false, c.c, "Epsilon-50 "), c.without_water);
    EXPECT_EQ(Printed_Value(kStfClyAK, c.iunits, false, c.c, "Epsilon-50 "), c.without_water);
  }
}

// --- errors and warnings --------------------------------------------------------------

PY_Harness Without_Strength(int code, int iunits = 1) {
  // 100 in split into 10 increments gives nodes every 10 in. c is 0 at both ends, while eps50 and
  // unit weight are nonzero, so only the strength is in error.
  PY_Harness h(100.0, 10, iunits);
  const Soil_Values none{0.0, 0.01, 0.0, 0.0, 0.01};
  h.layer(code, 0.0, 100.0, none, none);
  h.all_deflections(0.1);
  return h;
}

TEST(StiffClayErrors, ZeroStrengthAfterTheFirstPoint) {
  const Lines error14{"**** Input Data Error No. 14 ****",
                      "",
                      "An error was detected in the input data used to compute p-y curves in ",
                      "stiff clay with free water.",
                      "",
                      "Problem:  Zero was input for the cohesion of a stiff clay. ",
                      "",
                      "Solution:  Check and compare the values of shear strength and revise the ",
                      "input so that the strength values are correct for the soil types specified.",
                      ""};
  const Lines error13a{"**** Input Data Error No. 13 ****",
                       "",
                       "An error was detected in the input data.",
                       "Problem:  Zero was input for cohesion of stiff clay without free water.",
                       "",
                       "Solution:  Please check the values of soil shear strength and revise the input data.",
                       ""};
  // error13b differs from error13a only in the Solution line, which is wrapped over two lines. The
  // last two entries, the Solution line and the blank, are dropped and replaced.
  Lines error13b(error13a.begin(), error13a.end() - 2);
  error13b.insert(error13b.end(), {"Solution:  Please check the values of soil shear strength and revise ",
                                   "the input data.", ""});
  struct Case {
    int code;
    const Lines* block;
    int end;
    const char* name;
  };
  // end is the value h.error() returns: 100 plus the input error number, as 95 later gives 195.
  // name is the error id printed in the closing report line.
  const Case cases[] = {{kStfClyBW, &error14, 114, "INP00014"},
                        {kStfClyAW, &error13a, 113, "INP00013"},
                        {kStfClyAK, &error13b, 113, "INP00013"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    PY_Harness h = Without_Strength(c.code);
    h.compute(Soil_Model_Criterion(c.code), 1);
    EXPECT_EQ(h.error(), c.end);
    // The runtime messages hold the bare block; the report adds two blank lines and the line
    // naming the error that ended the run.
    EXPECT_EQ(h.runtime(), *c.block);
    Lines report = *c.block;
    report.insert(report.end(), {"", "", std::string("Varno ended prematurely due to input error number ") + c.name});
    EXPECT_EQ(h.report(), report);
    // The first node was evaluated, the second stopped the criterion. At the ground surface a
    // clay without strength has no ultimate resistance (no depth, no overburden, c = 0) and a
    // straight line k x of slope 0: its p is 0 at any deflection.
    EXPECT_EQ(h.modulus(2), 50000.0);
    EXPECT_EQ(h.modulus(1), 0.0);
  }
}

TEST(StiffClayErrors, GeneralUnitsWithoutEps50NameTheLayer) {
  const Lines block{"**** Input Data Error No. 95 ****",
                    "",
                    "Problem:  No value of Epsilon-50 greater than zero was input",
                    "          for soil layer number 2, a stiff clay layer in general units.",
                    "          General units have no default value of Epsilon-50.",
                    "",
                    "Solution:  Please input a value of Epsilon-50 greater than zero for the layer.",
                    ""};
  for (int code : {kStfClyBW, kStfClyAW, kStfClyAK}) {
    SCOPED_TRACE(code);
    // Units code 3 is general units, which the expected text says have no default eps50.
    PY_Harness h(20.0, 10, 3);
    h.layer(code, 0.0, 10.0, {1.0, 0.01, 0.0, 0.0, 0.01}, {1.0, 0.01, 0.0, 0.0, 0.01});
    // Layer 2 has eps50 of 0. k is given for both layers, so eps50 is the only value without a
    // usable default.
    h.layer(code, 10.0, 20.0, {1.0, 0.0, 0.0, 0.0, 0.01}, {1.0, 0.0, 0.0, 0.0, 0.01});
    h.state().soil_layers.rd_KpyTop[1] = h.state().soil_layers.rd_KpyTop[2] = 100.0;
    h.all_deflections(0.1);
    h.compute(Soil_Model_Criterion(code), 1);
    // Layer 1 must pass on its own, so that the error is raised for layer 2 alone and the text
    // names layer number 2.
    ASSERT_EQ(h.error(), 0);
    h.compute(Soil_Model_Criterion(code), 2);
    EXPECT_EQ(h.error(), 195);
    EXPECT_EQ(h.runtime(), block);
    Lines report = block;
    report.insert(report.end(), {"", "", "Varno ended prematurely due to input error number INP00095"});
    EXPECT_EQ(h.report(), report);
  }
}

TEST(StiffClayWarnings, StrengthOutsideTheRangeAwayFromInterfaces) {
  struct Case {
    int code, iunits;
    double c;
    int warning;
  };
  // Each warning code is tied to one criterion, one unit system and one side of the strength
  // range. 3.4 psi and 23.9 kPa lie below the range; 56 psi and 384 kPa lie above it.
  const Case cases[] = {{kStfClyBW, 1, 3.4, 3051},   {kStfClyBW, 1, 56.0, 3052},  {kStfClyBW, 2, 23.9, 3053},
                        {kStfClyBW, 2, 384.0, 3054}, {kStfClyAW, 1, 3.4, 3061},   {kStfClyAW, 1, 56.0, 3062},
                        {kStfClyAW, 2, 23.9, 3063},  {kStfClyAW, 2, 384.0, 3064}, {kStfClyAK, 1, 3.4, 3261},
                        {kStfClyAK, 1, 56.0, 3262},  {kStfClyAK, 2, 23.9, 3263},  {kStfClyAK, 2, 384.0, 3264}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    PY_Harness h(20.0, 10, c.iunits);
    const Soil_Values v{c.c, 0.01, 0.0, 0.0, 0.01};
    h.layer(c.code, 0.0, 10.0, v, v);
    h.layer(c.code, 10.0, 20.0, v, v);
    h.all_deflections(0.1);
    h.compute(Soil_Model_Criterion(c.code), 1);
    h.compute(Soil_Model_Criterion(c.code), 2);
    ASSERT_EQ(h.error(), 0);
    // Nodes at 0..20 in steps of 2; the one at the interface (10) is skipped.
    EXPECT_EQ(h.state().warnings.i_WarningCount[static_cast<std::size_t>(c.warning)], 10);
    int others = 0;
    // Summing every count from 3051 to 3264 shows that no other warning was raised: the total
    // equals the 10 of the expected code alone.
    for (int code = 3051; code <= 3264; ++code) others += h.state().warnings.i_WarningCount[static_cast<std::size_t>(code)];
    EXPECT_EQ(others, 10);
  }
}

// --- printed curves -------------------------------------------------------------------

// An SI pile 20 m long in 10 increments, 0.6 m wide, in one layer of c = 60 kPa, 9 kN/m3
// and eps50 0.006, k from the defaults; the curve printed at 3 m (x / b = 5).
PY_Harness SI_Pile(int code, bool cyclic) {
  // k is not set, so the criteria use their defaults. The cycle count is 100 for both loadings and
  // only matters in cyclic runs.
  PY_Harness h(20.0, 10, 2);
  const Soil_Values v{60.0, 0.006, 0.0, 0.0, 9.0};
  h.layer(code, 0.0, 20.0, v, v);
  h.pile_width(0.6);
  h.state().options.b_Cyclic = cyclic;
  h.state().options.rd_NumberOfCycles = 100.0;
  return h;
}

std::string Padded(std::string label) {
  // resize pads the label to 55 columns, or cuts anything longer. Then "= " is appended, the
  // layout of the padded printed block.
  label.resize(55, ' ');
  return label + "= ";
}

void Expect_Block(const Lines& report, const Lines& block) {
  // The report must be the header block followed by exactly 17 lines, one row per plotted point.
  // Only the block part is compared here.
  ASSERT_EQ(report.size(), block.size() + 17);
  // The cast gives the iterator offset a signed type; the first block.size() lines must equal the
  // block.
  EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<long>(block.size())), block);
}

void Expect_Depth_Record(const Lines& plot, const std::string& depth, const std::string& soil) {
  // The plot record has 18 lines, the first carrying the depth, the point count 17 and the curve
  // label. Plotted_PY_Points reads the points back from this record.
  ASSERT_EQ(plot.size(), 18u);
  EXPECT_EQ(plot[0], depth + "   17" + std::string(60, ' ') + "Line 7:  p-y curve depth in " + soil +
                         ", no. p-y points on curve no. 1");
}

// The plotted points against the curve p(y) at the deflections y.
template <class P>
void Expect_Points(const Lines& plot, const std::vector<double>& y, P p) {
  const auto points = Plotted_PY_Points(plot);
  ASSERT_EQ(points.size(), 17u);
  for (std::size_t k = 0; k < 17; ++k) {
    // The absolute floor of 1e-12 lets the first point, at zero deflection, pass despite its
    // relative tolerance of zero.
    EXPECT_NEAR(points[k].first, y[k], 1.0E-7 * std::fabs(y[k]) + 1.0E-12) << k;
    EXPECT_NEAR(points[k].second, p(y[k]), 1.0E-7 * std::fabs(p(y[k])) + 1.0E-9) << k;
  }
}

std::string Fixed_Row(double y, double p) {
  char row[64];
  // y is printed 15 columns wide with 4 decimals and p 17 wide with 3. Comparing against these
  // strings checks the rounding of the report table as well as the values.
  std::snprintf(row, sizeof row, "%15.4f%17.3f", y, p);
  return row;
}

TEST(StiffClayPrintedCurves, WithFreeWaterStaticUS) {
  PY_Harness h = Clay_Pile(kStfClyBW);
  h.print(&Compute_PY_Stiff_Clay_With_Free_Water, 1, {24.0});
  ASSERT_EQ(h.error(), 0);
  const Water_Values v;
  const double F = 0.5 * std::sqrt(6.0 * v.As) - 0.411 - 0.75 * v.As;
  // Checks the model's pu against the 87.800 in the printed block before the block is compared
  // line by line.
  ASSERT_NEAR(F * v.pc, 87.800, 5.0E-4);
  Expect_Block(h.report(), {"",
                            "",
                            "p-y Curve Computed Using Static Criteria for Stiff Clay with Free Water",
                            "",
                            "Soil Layer Number           =            1",
                            "Depth below pile head       =       24.000 in",
                            "Depth below ground surface  =       24.000 in",
                            "Equivalent Depth            =       24.000 in",
                            "Diameter                    =       24.000 in",
                            "c (at curve depth)          =       10.000 lbs/in**2",
                            "Avergage c                  =       10.000 lbs/in**2",
                            "Average Eff. Unit Weight    =      0.03472 lbs/in**3",
                            "k                           =      500.000 lbs/in**3",
                            "Epsilon50                   =      0.00500",
                            "y50                         =        0.120 in",
                            "As                          =        0.459",
                            "Ac (not used)               =      0.29000",
                            "pct                         =     1179.200 lb/in",
                            "pcd                         =     2640.000 lb/in",
                            "pc                          =     1179.200 lb/in",
                            "pu                          =       87.800 lb/in",
                            "p-multiplier                =      1.00000",
                            "y-multiplier                =      1.00000",
                            "",
                            "        y, in             p, lbs/in",
                            "----------------    -----------------"});
  const Lines plot = h.plot();
  Expect_Depth_Record(plot, "  2.4000000E+01", "stiff clay with free water");
  EXPECT_NE(plot[1].find("static stiff clay with free water"), std::string::npos);
  const double Asy = v.As * v.y50;
  std::vector<double> y;
  // Thirteen points every half As y50 from 0 to 6 As y50, then 10, 14, 18 and 200 As y50. This
  // samples every branch and the residual pu.
  for (int k = 1; k <= 13; ++k) y.push_back((k - 1) * 0.5 * Asy);
  for (double m : {10.0, 14.0, 18.0, 200.0}) y.push_back(m * Asy);
  Expect_Points(plot, y, [&](double d) {
    double p;
    if (d <= Asy) p = 0.5 * v.pc * std::sqrt(d / v.y50);
    else if (d <= 6.0 * Asy) p = v.pc * (0.5 * std::sqrt(d / v.y50) - 0.055 * std::pow((d - Asy) / Asy, 1.25));
    else if (d <= 18.0 * Asy) p = 0.5 * v.pc * std::sqrt(6.0 * v.As) - 0.411 * v.pc - 0.0625 * v.pc * (d - 6.0 * Asy) / v.y50;
    else p = F * v.pc;
    // Every point is also capped by the initial line k x y, so the plotted p is the smaller of the
    // two.
    return std::min(p, v.kx * d);
  });
}

TEST(StiffClayPrintedCurves, WithFreeWaterCyclicSI) {
  PY_Harness h = SI_Pile(kStfClyBW, true);
  h.print(&Compute_PY_Stiff_Clay_With_Free_Water, 1, {3.0});
  ASSERT_EQ(h.error(), 0);
  // x / b = 5: As = 0.6, Ac = 0.3; pct = (9 x 0.6 + 2.83 x 60) 3 + 2 x 60 x 0.6 is above
  // pcd = 11 x 60 x 0.6; c = 60 kPa gives the cyclic default k 54289.40.
  const double pc = 396.0, y50 = 0.006 * 0.6, yp = 4.1 * 0.6 * y50, kx = 54289.40 * 3.0;
  // 396 x (0.2808 - 0.25092) = 11.832 kN/m, the printed pu. As a check on the block, pct = 525.6 +
  // 72 = 597.6.
  const double pu = pc * (0.936 * 0.3 - 0.4182 * 0.6);
  const Lines report = h.report();
  Expect_Block(report, {"",
                        "",
                        "p-y Curve Computed Using Cyclic Criteria for Stiff Clay with Free Water",
                        "",
                        "Soil Layer Number           =            1",
                        "Depth below pile head       =        3.000 m",
                        "Depth below ground surface  =        3.000 m",
                        "Equivalent Depth            =        3.000 m",
                        "Diameter                    =        0.600 m",
                        "c (at curve depth)          =       60.000 kN/m**2",
                        "Avergage c                  =       60.000 kN/m**2",
                        "Average Eff. Unit Weight    =      9.00000 kN/m**3",
                        "k                           =    54289.400 kN/m**3",
                        "Epsilon50                   =      0.00600",
                        "y50                         =        0.004 m",
                        "As                          =        0.600",
                        "Ac                          =      0.30000",
                        "pct                         =      597.600 kN/m",
                        "pcd                         =      396.000 kN/m",
                        "pc                          =      396.000 kN/m",
                        "pu                          =       11.832 kN/m",
                        "p-multiplier                =      1.00000",
                        "y-multiplier                =      1.00000",
                        "Number of Cycles of Loading =         100.",
                        "",
                        "        y, m             p, kN/m",
                        "----------------    -----------------"});
  const Lines plot = h.plot();
  Expect_Depth_Record(plot, "  3.0000000E+00", "stiff clay with free water");
  EXPECT_NE(plot[1].find("cyclic stiff clay w/water"), std::string::npos);
  std::vector<double> y;
  // Thirteen points in steps of 0.05 yp up to 0.6 yp, then 1, 1.4, 1.8 and 20 yp, which cover the
  // peaked curve, the falling line and pu.
  for (int k = 1; k <= 13; ++k) y.push_back((k - 1) * 0.05 * yp);
  for (double m : {1.0, 1.4, 1.8, 20.0}) y.push_back(m * yp);
  auto p = [&](double d) {
    double q;
    if (d <= 0.6 * yp) q = 0.3 * pc * (1.0 - std::pow(std::fabs((d - 0.45 * yp) / (0.45 * yp)), 2.5));
    else if (d <= 1.8 * yp) q = 0.936 * 0.3 * pc - 0.085 * pc * (d - 0.6 * yp) / y50;
    else q = pu;
    return std::min(q, kx * d);
  };
  Expect_Points(plot, y, p);
  // The 17 report rows after the 27-line block must equal the points as formatted by Fixed_Row.
  for (std::size_t k = 0; k < 17; ++k) EXPECT_EQ(report[27 + k], Fixed_Row(y[k], p(y[k]))) << k;
}

// The seventeen deflections of the criteria without free water.
std::vector<double> Dry_Deflections(double y50, double yl) {
  // Gives 17 deflections: zero, fourteen fractions of yu = 16 y50 ending at yu itself, the
  // midpoint between yu and yl, and finally yl.
  const double yu = 16.0 * y50;
  std::vector<double> y{0.0};
  for (double f : {1.0E-5, 5.0E-5, 1.0E-4, 5.0E-4, 0.001, 0.005, 0.01, 0.025, 0.05, 0.075, 0.1, 0.25, 0.5, 1.0}) {
    y.push_back(f * yu);
  }
  y.push_back((yu + yl) / 2.0);
  y.push_back(yl);
  return y;
}

TEST(StiffClayPrintedCurves, WithoutFreeWaterStaticUSAndCyclicSI) {
  PY_Harness us = Clay_Pile(kStfClyAW);
  us.print(&Compute_PY_Stiff_Clay_Without_Free_Water, 1, {24.0});
  ASSERT_EQ(us.error(), 0);
  Expect_Block(us.report(), {"",
                             "",
                             "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water",
                             "",
                             Padded("Soil Layer Number") + "           1",
                             Padded("Depth below pile head") + "      24.000 in",
                             Padded("Depth below ground surface") + "      24.000 in",
                             Padded("Ground Slope Angle") + "       0.000 degrees",
                             Padded("Pile Batter Angle") + "       0.000 degrees",
                             Padded("Effective Slope") + "       0.000 degrees",
                             Padded("Equivalent Depth") + "      24.000 in",
                             Padded("Diameter") + "      24.000 in",
                             Padded("Undrained cohesion, c") + "    10.00000 lbs/in**2",
                             Padded("Average Eff. Unit Weight") + "     0.03472 lbs/in**3",
                             Padded("Epsilon-50") + "     0.00500",
                             Padded("Pct") + "     860.000 lbs/in",
                             Padded("Pcd") + "    2160.000 lbs/in",
                             Padded("Pu") + "     860.000 lbs/in",
                             Padded("y50") + "       0.300 in ",
                             Padded("p-multiplier") + "     1.00000",
                             Padded("y-multiplier") + "     1.00000",
                             "",
                             "",
                             "        y, in            p, lbs/in",
                             "----------------    -----------------"});
  Expect_Depth_Record(us.plot(), "  2.4000000E+01", "stiff clay w/o free water");
  EXPECT_NE(us.plot()[1].find("stiff clay w/o water"), std::string::npos);
  // In the static case the last point is 20 y50 = 6 in, which lies on the flat pu past 16 y50.
  Expect_Points(us.plot(), Dry_Deflections(kDryY50, 20.0 * kDryY50), [](double d) {
    return d <= 16.0 * kDryY50 ? 0.5 * kDryPu * std::pow(d / kDryY50, 0.25) : kDryPu;
  });

  PY_Harness si = SI_Pile(kStfClyAW, true);
  si.print(&Compute_PY_Stiff_Clay_Without_Free_Water, 1, {3.0});
  ASSERT_EQ(si.error(), 0);
  // pct = (9 x 0.6 + 30) 3 + 3 x 0.6 x 60 = 214.2 below 9 b c = 324; y50 = 2.5 x 0.006 x 0.6.
  const double pu = 214.2, y50 = 0.009;
  Expect_Block(si.report(), {"",
                             "",
                             "p-y Curve Computed Using Cyclic Criteria for Stiff Clay without Free Water",
                             "",
                             Padded("Soil Layer Number") + "           1",
                             Padded("Depth below pile head") + "       3.000 m ",
                             Padded("Depth below ground surface") + "       3.000 m ",
                             Padded("Ground Slope Angle") + "       0.000 degrees",
                             Padded("Pile Batter Angle") + "       0.000 degrees",
                             Padded("Effective Slope") + "       0.000 degrees",
                             Padded("Equivalent Depth") + "       3.000 m ",
                             Padded("Diameter") + "       0.600 m ",
                             Padded("Undrained cohesion, c") + "    60.00000 kN/m**2",
                             Padded("Average Eff. Unit Weight") + "     9.00000 kN/m**3",
                             Padded("Epsilon-50") + "     0.00600",
                             Padded("Pct") + "     214.200 kN/m",
                             Padded("Pcd") + "     324.000 kN/m",
                             Padded("Pu") + "     214.200 kN/m",
                             Padded("y50") + "       0.009 m  ",
                             Padded("p-multiplier") + "     1.00000",
                             Padded("y-multiplier") + "     1.00000",
                             Padded("Number of cycles of loading") + "        100.",
                             "",
                             "",
                             "        y, m             p, kN/m",
                             "----------------    -----------------"});
  // N = 100: the last point at 18.75 x 35.2 y50 / 15 = 44 y50.
  Expect_Points(si.plot(), Dry_Deflections(y50, 44.0 * y50),
                [&](double d) { return std::min(pu, 0.5 * pu * std::pow(d / (2.2 * y50), 0.25)); });
}

TEST(StiffClayPrintedCurves, WithInitialKStaticUSAndCyclicSI) {
  PY_Harness us = Clay_Pile(kStfClyAK);
  us.print(&Compute_PY_Stiff_Clay_Without_Free_Water_K, 1, {24.0});
  ASSERT_EQ(us.error(), 0);
  Expect_Block(us.report(), {"",
                             "",
                             "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water",
                             "With Option of Defining Initial k",
                             "",
                             "Soil Layer Number           =            1",
                             "Depth below pile head       =       24.000 in",
                             "Depth below ground surface  =       24.000 in",
                             "Equivalent Depth            =       24.000 in",
                             "Diameter                    =       24.000 in",
                             "Undrained cohesion, c       =     10.00000 lbs/in**2",
                             "Average Eff. Unit Weight    =      0.03472 lbs/in**3",
                             "k                           =         500. lbs/in**3",
                             "Epsilon-50                  =      0.00500",
                             "Pct                         =      860.000 lbs/in",
                             "Pcd                         =     2160.000 lbs/in",
                             "Pu                          =      860.000 lbs/in",
                             "y50                         =        0.300 in",
                             "p-multiplier                =      1.00000",
                             "y-multiplier                =      1.00000",
                             "        y, in            p, lbs/in",
                             "----------------    -----------------"});
  Expect_Depth_Record(us.plot(), "  2.4000000E+01", "stiff clay w/o free water with k");
  EXPECT_NE(us.plot()[1].find("stiff clay with k"), std::string::npos);
  Expect_Points(us.plot(), Dry_Deflections(kDryY50, 20.0 * kDryY50), [](double d) {
    return d <= 16.0 * kDryY50 ? std::min(0.5 * kDryPu * std::pow(d / kDryY50, 0.25), 500.0 * 24.0 * d) : kDryPu;
  });

  PY_Harness si = SI_Pile(kStfClyAK, true);
  si.print(&Compute_PY_Stiff_Clay_Without_Free_Water_K, 1, {3.0});
  ASSERT_EQ(si.error(), 0);
  // kx is the cyclic default k for 60 kPa times the depth of 3 m.
  const double pu = 214.2, y50 = 0.009, kx = 54289.40 * 3.0;
  Expect_Block(si.report(), {"",
                             "",
                             "p-y Curve Computed Using Cyclic Criteria for Stiff Clay without Free Water",
                             "With Option of Defining Initial k",
                             "",
                             "Soil Layer Number           =            1",
                             "Depth below pile head       =        3.000 m ",
                             "Depth below ground surface  =        3.000 m ",
                             "Equivalent Depth            =        3.000 m ",
                             "Diameter                    =        0.600 m ",
                             "Undrained cohesion, c       =     60.00000 kN /m **2",
                             "Average Eff. Unit Weight    =      9.00000 kN /m **3",
                             "k                           =       54289. kN /m **3",
                             "Epsilon-50                  =      0.00600",
                             "Pct                         =      214.200 kN /m ",
                             "Pcd                         =      324.000 kN /m ",
                             "Pu                          =      214.200 kN /m ",
                             "y50                         =        0.009 m  ",
                             "p-multiplier                =      1.00000",
                             "y-multiplier                =      1.00000",
                             "Number of Cycles of Loading =         100.",
                             "",
                             "        y, m             p, kN /m ",
                             "----------------    -----------------"});
  Expect_Points(si.plot(), Dry_Deflections(y50, 44.0 * y50), [&](double d) {
    const double curve = 0.5 * pu * std::pow(d / (2.2 * y50), 0.25);
    // Once the stretched curve has reached pu, the initial line is no longer consulted.
    return curve < pu ? std::min(curve, kx * d) : pu;
  });
}

// --- layering correction --------------------------------------------------------------

// Two identical layers, the boundary at 240 in on a node: the integrated resistance of the
// upper layer and the inversion of the lower layer's rule describe the same curve, so the
// lower layer's top is placed at its true depth under either loading.
TEST(StiffClayLayering, IdenticalLayersPlaceTheLowerTopAtItsTrueDepth) {
  struct Case {
    int code;
    double tolerance;
  };
  // The upper layer carries its straight pu exactly to its bottom; stiff clay with free water
  // inverts its wedge in 100 midpoint steps, which places the top half a step (X1 / 200) high.
  for (const Case& c : {Case{kStfClyAW, 1.0E-9}, Case{kStfClyAK, 1.0E-9}, Case{kStfClyBW, 0.6}}) {
    for (bool cyclic : {false, true}) {
      SCOPED_TRACE(std::to_string(c.code) + (cyclic ? " cyclic" : " static"));
      // 80 increments of 6 in put the layer boundary at 240 in exactly on node 41.
      PY_Harness h(480.0, 80);
      const Soil_Values v{kC, kEps50, 0.0, 0.0, kGamma};
      h.layer(c.code, 0.0, 240.0, v, v);
      h.layer(c.code, 240.0, 480.0, v, v);
      h.pile_width(kB);
      h.state().options.b_Cyclic = cyclic;
      h.state().options.rd_NumberOfCycles = 100.0;
      h.all_deflections(0.2);
      // Layer 1 must be computed first, because it supplies the integrated resistance from which
      // layer 2's equivalent depth is found.
      h.compute(Soil_Model_Criterion(c.code), 1);
      h.compute(Soil_Model_Criterion(c.code), 2);
      ASSERT_EQ(h.error(), 0);
      EXPECT_NEAR(h.state().soil_layers.rd_EquivalentDepth[2], 240.0, c.tolerance);
    }
  }
}

// On sloping ground the wedge is scaled by 1 / (1 + tan theta) when deflection and slope have
// one sign and by 1 / (1 - tan theta) otherwise; a deflection of zero counts as negative.
TEST(StiffClaySlopingGround, WedgeFactorBySignWithZeroCountedNegative) {
  struct Case {
    double slope, deflection;
    bool same_sign;
  };
  // The cases cover each sign pairing, plus zero deflection under both slope signs. Because zero
  // counts as negative, a negative slope at rest pairs as same sign.
  const Case cases[] = {{0.2, 6.0, true}, {-0.2, -6.0, true}, {0.2, -6.0, false}, {-0.2, 6.0, false},
                        {-0.2, 0.0, true}, {0.2, 0.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slope) + " " + std::to_string(c.deflection));
    PY_Harness h = Clay_Pile(kStfClyAW);
    // The slope is passed to tan, so its unit is radians.
    h.state().geometry.rd_EffectiveSlope = c.slope;
    h.deflection(3, c.deflection);
    h.compute(&Compute_PY_Stiff_Clay_Without_Free_Water, 1);
    // tan(0.2) is about 0.2027, so the factor is 0.8315 for the same sign and 1.2542 otherwise.
    // 860 x 1.2542, about 1079, stays below the cap of 2160.
    const double t = std::tan(0.2);
    const double f = c.same_sign ? 1.0 / (1.0 + t) : 1.0 / (1.0 - t);
    const double pu = std::min(kDryPu * f, 9.0 * kB * kC);
    if (c.deflection == 0.0) {
      // At rest the secant of the curve at 2e-5 b.
      const double yt = 2.0E-5 * kB;
      // The tolerance is absolute, 1e-6 pu / yt, on the order of the secant itself, which is
      // several hundred thousand here.
      EXPECT_NEAR(h.modulus(3), 0.5 * pu * std::pow(kDryY50 / yt, 0.75) / kDryY50, 1.0E-6 * pu / yt);
    } else {
      // 6 in is past 16 y50 = 4.8 in, so p is the scaled pu and the secant is pu / 6.
      EXPECT_REL(h.modulus(3), pu / 6.0);
    }
  }
}

}  // namespace
}  // namespace vgo
