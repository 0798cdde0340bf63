// The two steps of the criteria: a later pass of the same load case evaluates p(y) from what the
// first pass prepared and gives the moduli, resistance and warnings of a pass made afresh; the
// prepared values are made again when the deflection changes its sign on sloping ground or a
// new load case starts, and not otherwise (a soil change within a load case is not seen).
#include <gtest/gtest.h>

#include <vector>

#include "soil/criteria/criteria.h"
#include "soil/py_frame.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::PY_Harness;
using testing::Soil_Values;

constexpr int kSoftClay = 1, kSand = 5;

struct Pass {
  std::vector<double> moduli;
  double resistance = 0.0;
  int warnings = 0;
};

Pass Taken(PY_Harness& h) {
  Pass p;
  for (int i = 1; i <= 11; ++i) p.moduli.push_back(h.modulus(i));
  p.resistance = h.resistance(1);
  for (const int count : h.state().warnings.i_WarningCount) p.warnings += count;
  return p;
}

PY_Harness Pile(int code, double slope) {
  PY_Harness h(20.0, 10);
  if (code == kSoftClay) {
    // 2000 psf: above the criterion's range, a warning at every node of every pass.
    h.layer(kSoftClay, 0.0, 20.0, {.c = 13.9, .eps50 = 0.005, .gamma = 0.03},
            {.c = 13.9, .eps50 = 0.005, .gamma = 0.03});
  } else {
    h.layer(kSand, 0.0, 20.0, {.phi = 50.0, .gamma = 0.035}, {.phi = 50.0, .gamma = 0.035});
  }
  h.state().geometry.rd_EffectiveSlope = slope;
  for (int i = 1; i <= 11; ++i) h.deflection(i, 0.02 * (12 - i));
  return h;
}

void Expect_Same(const Pass& a, const Pass& b) {
  ASSERT_EQ(a.moduli.size(), b.moduli.size());
  for (std::size_t k = 0; k < a.moduli.size(); ++k) EXPECT_EQ(a.moduli[k], b.moduli[k]) << k;
  EXPECT_EQ(a.resistance, b.resistance);
  EXPECT_EQ(a.warnings, b.warnings);
}

TEST(Prepared_PY_Pass, ALaterPassEqualsAFreshOneOnFlatAndSlopingGroundWhateverTheSignOfTheDeflection) {
  for (const PY_Criterion criterion : {&Compute_PY_Soft_Clay, &Compute_PY_Sand_Reese}) {
    const int code = criterion == &Compute_PY_Soft_Clay ? kSoftClay : kSand;
    for (const double slope : {0.0, 0.2, -0.2}) {
      SCOPED_TRACE(::testing::Message() << "model " << code << " slope " << slope);
      PY_Harness fresh = Pile(code, slope);
      PY_Harness reused = Pile(code, slope);
      fresh.compute(criterion, 1);
      reused.compute(criterion, 1);  // prepares
      for (const double factor : {0.5, -1.0, 2.0}) {
        for (int i = 1; i <= 11; ++i) {
          fresh.deflection(i, factor * 0.02 * (12 - i));
          reused.deflection(i, factor * 0.02 * (12 - i));
        }
        fresh.state().warnings = {};
        reused.state().warnings = {};
        fresh.compute(criterion, 1);
        criterion(reused.state(), 1);  // the same load case
        Expect_Same(Taken(reused), Taken(fresh));
        EXPECT_EQ(reused.runtime(), fresh.runtime());
      }
    }
  }
}

TEST(Prepared_PY_Pass, WithinALoadCaseTheSoilIsNotReadAgainAndANewLoadCaseReadsIt) {
  PY_Harness h = Pile(kSoftClay, 0.0);
  h.compute(&Compute_PY_Soft_Clay, 1);
  const Pass first = Taken(h);
  h.state().soil_profile.rd_Cohesion.fill(2.0 * 13.9);
  Compute_PY_Soft_Clay(h.state(), 1);
  EXPECT_EQ(Taken(h).moduli, first.moduli);
  Forget_PY_Preparations(h.state());
  Compute_PY_Soft_Clay(h.state(), 1);
  EXPECT_NE(Taken(h).moduli[5], first.moduli[5]);
}

}  // namespace
}  // namespace vgo
