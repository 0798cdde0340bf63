// Prestressed piles under tension thrusts, whole EI-only runs against the fibre model of the
// prestress test support: every curve runs on to the strain 0.003 of its capacity (or through
// its 150 points), whatever the depth of its compression zone, so the capacity follows the
// model and its neighbours across the whole range of tension; the shallow-zone end "Z" falls
// only past the capacity strain; a pile run under such a thrust converges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/fortran_format.h"
#include "section/prestress_test_support.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Capacity_Row;
using testing::Curve_Row;
using testing::Prestressed_Pile;

std::vector<double> Thrusts(double from, double to, double step) {
  std::vector<double> thrusts;
  for (double T = from; T <= to + 1.0E-9; T += step) thrusts.push_back(T);
  return thrusts;
}

std::string Heading(double T) { return "Axial Thrust Force =" + fmt::F(T, 11, 3) + " kips  "; }

// The effective prestress of a pile, kips.
double Effective_Force(const Prestressed_Pile& pile) { return 0.8 * pile.P0 / 1000.0; }

// Sweeps from near the tensile capacity As fpu (-495.7 kips for the 12 strands, -660.96 for 16)
// up to 0. The fine sweeps of the round pile hold the thrusts where the capacity fell to a
// curve of one point (-287 to -279 and -253 kips) or was cut short by 6 to 16 percent (-406
// to -356 kips). Each capacity is the fibre model's moment at the compressive strain the
// summary prints beside it: 0.003 where the curve reached it, else that of its last point,
// where a curve under a deep tension, its compression zone shallow, runs through its 150
// points with the moment still rising (warning 305). Between neighbours the capacity rises
// with the thrust and lies within 1 percent of the line through its two neighbours.
TEST(PrestressedTensionCurves, CapacityFollowsTheFibreModelAndItsNeighboursThroughTension) {
  struct Sweep {
    const char* name;
    const Prestressed_Pile& pile;
    std::vector<double> thrusts;
    int end_code;
    double last_short_of_the_strain;  // the largest thrust whose curve ends below 0.003
  };
  std::vector<double> fine = Thrusts(-410.0, -350.0, 2.0);
  for (double T : Thrusts(-290.0, -250.0, 1.0)) fine.push_back(T);
  fine.insert(fine.begin() + 2, -406.25);
  const Sweep sweeps[] = {
      {"round pile, -440 to 0 kips", testing::kRoundPile24, Thrusts(-440.0, 0.0, 5.0), -305, -1000.0},
      {"round pile, fine steps", testing::kRoundPile24, fine, 0, -1000.0},
      {"square pile, -480 to 0 kips", testing::kSquarePile24, Thrusts(-480.0, 0.0, 10.0), -305, -330.0},
      {"hollow round pile", testing::kHollowPile36, Thrusts(-640.0, 0.0, 40.0), -305, -520.0},
  };
  for (const Sweep& sweep : sweeps) {
    SCOPED_TRACE(sweep.name);
    const testing::Finished_Run run =
        testing::Run_Whole_Input(testing::EI_Only_Input(testing::Keyword_Record(sweep.pile), sweep.thrusts));
    EXPECT_EQ(run.end_code, sweep.end_code) << run.runtime;
    const std::vector<Capacity_Row> rows = testing::Capacity_Rows(run.report);
    ASSERT_EQ(rows.size(), sweep.thrusts.size());
    double Es = 0.0;
    const std::vector<testing::Strand> strands = testing::Placed_Strands(sweep.pile, Es);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const Capacity_Row& row = rows[k];
      SCOPED_TRACE(row.text);
      ASSERT_NEAR(row.thrust, sweep.thrusts[k], 5.0E-4);
      const std::vector<Curve_Row> curve = testing::Curve_Rows(run.report, Heading(row.thrust));
      ASSERT_GT(curve.size(), 100u);
      if (row.thrust <= sweep.last_short_of_the_strain) {
        EXPECT_EQ(curve.size(), 150u);
        EXPECT_LT(row.strain, 0.003);
        EXPECT_NEAR(row.strain, curve.back().comp_strain, 1.0E-4 * row.strain);
      } else {
        EXPECT_EQ(row.text.substr(48), "           0.00300000");
      }
      // "Z" only past the capacity strain.
      if (curve.back().marks.back() == 'Z') {
        EXPECT_GE(curve.back().comp_strain, 0.003);
      }
      for (std::size_t p = 0; p + 1 < curve.size(); ++p) EXPECT_EQ(curve[p].marks.back(), ' ') << p + 1;
      const double model = testing::Fibre_Capacity(sweep.pile, strands, Es, Effective_Force(sweep.pile), row.thrust, row.strain);
      EXPECT_NEAR(row.moment, model, 0.02 * model);
      if (k > 0) {
        EXPECT_GT(row.moment, rows[k - 1].moment);
      }
      if (k > 0 && k + 1 < rows.size()) {
        const Capacity_Row& a = rows[k - 1];
        const Capacity_Row& b = rows[k + 1];
        const double line = a.moment + (b.moment - a.moment) * (row.thrust - a.thrust) / (b.thrust - a.thrust);
        EXPECT_NEAR(row.moment, line, 0.01 * row.moment);
      }
    }
  }
}

// The 30 in square pile at 0 and 40 kips: its compression zone comes within 0.1 D of the face
// before the face reaches 0.003 (at top strains of 0.00200 and 0.00272, where its curves
// ended before, with 6,440.564 and 7,140.032 in-kip), and its moment still rises there. The
// curve now ends "Z" at the first point past 0.003 whose zone is that shallow and closing:
// the zone of zero total strain (the printed depth, where the added strain is zero, lowered
// by ec / phi) lies within 3 in of the face, and the capacity is the model's at 0.003.
TEST(PrestressedTensionCurves, ShallowZoneEndsACurveOnlyPastTheCapacityStrain) {
  const Prestressed_Pile& pile = testing::kSquarePile30;
  const std::vector<double> thrusts = {0.0, 40.0};
  const testing::Finished_Run run = testing::Run_Whole_Input(testing::EI_Only_Input(testing::Keyword_Record(pile), thrusts));
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  const std::vector<Capacity_Row> rows = testing::Capacity_Rows(run.report);
  ASSERT_EQ(rows.size(), 2u);
  double Es = 0.0;
  const std::vector<testing::Strand> strands = testing::Placed_Strands(pile, Es);
  // ec = P / (Ec Ac): Ac = 900 - 12 x 0.153 in2, Ec = 57 sqrt(6000) ksi.
  const double ec = Effective_Force(pile) / (57.0 * std::sqrt(6000.0) * (900.0 - 12.0 * 0.153));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(rows[k].text);
    const std::vector<Curve_Row> curve = testing::Curve_Rows(run.report, Heading(thrusts[k]));
    ASSERT_GT(curve.size(), 100u);
    const Curve_Row& last = curve.back();
    EXPECT_EQ(last.marks, "C Z");
    EXPECT_GE(last.comp_strain, 0.003);
    EXPECT_LT(last.depth + ec / last.curvature, 3.0);
    EXPECT_LT(curve[curve.size() - 2].comp_strain, 0.0038);
    EXPECT_EQ(rows[k].text.substr(48), "           0.00300000");
    const double model = testing::Fibre_Capacity(pile, strands, Es, Effective_Force(pile), thrusts[k]);
    EXPECT_NEAR(rows[k].moment, model, 0.01 * model);
  }
  EXPECT_GT(rows[0].moment, 6440.564 * 1.03);
  EXPECT_GT(rows[1].moment, 7140.032);
}

// A pile run of the round pile under 10 kips of shear at its head and tension thrusts whose
// curves once ended at their first point (-285 and -253 kips) or were cut short: the pile
// solution has the whole curve to take its stiffness from, and converges.
TEST(PrestressedTensionCurves, PileRunUnderATensionThrustConverges) {
  for (double T : {-285.0, -280.0, -253.0}) {
    SCOPED_TRACE(T);
    std::string input = testing::EI_Only_Input(testing::Keyword_Record(testing::kRoundPile24), {T});
    input.replace(input.find("ComputeEIOnly YES"), 17, "ComputeEIOnly NO");
    ASSERT_NE(input.find("1 1 10000 0 " + std::to_string(std::lround(T * 1000.0)) + " 1\n"), std::string::npos);
    const testing::Finished_Run run = testing::Run_Whole_Input(input);
    EXPECT_EQ(run.end_code, 0) << run.runtime;
    EXPECT_EQ(run.report.find("failed to converge"), std::string::npos);
    const std::vector<Curve_Row> curve = testing::Curve_Rows(run.report, Heading(T));
    EXPECT_GT(curve.size(), 100u);
  }
}

}  // namespace
}  // namespace vgo

namespace vgo {
namespace {

// The held moment where the crack opens, against the fibre model's moment of the whole pile
// whose tension face has just reached the fracture strain (no curvature steps in it), in fine
// thrust steps through tension: for the round pile, the moment of the first cracked point of
// each curve, and for a lightly prestressed 36 in round pile (6 strands, 150 kips jacking), whose
// thrust alone never cracks it within its tensile capacity (-247.9 kips), the nominal capacity,
// which is this held moment wherever the cracked pile never regains it by the strain 0.003
// (up to -180 kips, as the fibre model shows in each case).
// Each value within 2 percent of the model and in line with its neighbours.
TEST(PrestressedTensionCurves, HeldMomentIsWhereTheCrackOpensAtEveryThrust) {
  const testing::Prestressed_Pile light{"36 in round pile, 6 strands", kCircularSolidPrestressed, 36.0, 0.0, 6,
                                         testing::Pattern::Circle, 3.0, 150000.0};
  struct Sweep {
    const testing::Prestressed_Pile& pile;
    std::vector<double> thrusts;
    bool capacity;  // the summary's capacity, not the first cracked point
  };
  const Sweep sweeps[] = {
      {testing::kRoundPile24, Thrusts(-380.0, -100.0, 3.0), false},
      {light, Thrusts(-245.0, -180.0, 1.25), true},
  };
  for (const Sweep& sweep : sweeps) {
    SCOPED_TRACE(sweep.pile.name);
    const testing::Finished_Run run =
        testing::Run_Whole_Input(testing::EI_Only_Input(testing::Keyword_Record(sweep.pile), sweep.thrusts));
    ASSERT_TRUE(run.end_code == 0 || run.end_code == -305) << run.runtime;
    const std::vector<Capacity_Row> rows = testing::Capacity_Rows(run.report);
    ASSERT_EQ(rows.size(), sweep.thrusts.size());
    double Es = 0.0;
    const std::vector<testing::Strand> strands = testing::Placed_Strands(sweep.pile, Es);
    std::vector<double> held;
    for (const Capacity_Row& row : rows) {
      SCOPED_TRACE(row.text);
      const double model = testing::Fibre_Cracking_Moment(sweep.pile, strands, Es, Effective_Force(sweep.pile), row.thrust);
      ASSERT_GT(model, 0.0);
      double value = row.moment;
      if (!sweep.capacity) {
        const std::vector<Curve_Row> curve = testing::Curve_Rows(run.report, Heading(row.thrust));
        std::size_t p = 0;
        while (p < curve.size() && curve[p].marks[0] != 'C') ++p;
        ASSERT_LT(p, curve.size());
        value = curve[p].moment;
        // The points before the crack are whole: their stiffness is the uncracked pile's.
        if (p > 0) {
          EXPECT_NEAR(curve[p - 1].stiffness, curve[0].stiffness, 0.01 * curve[0].stiffness);
        }
        EXPECT_LE(curve[p].moment, curve[0].stiffness * curve[p].curvature * 1.0001);
      } else {
        const double cracked = testing::Fibre_Capacity(sweep.pile, strands, Es, Effective_Force(sweep.pile), row.thrust);
        ASSERT_LT(cracked, model);
      }
      EXPECT_NEAR(value, model, 0.02 * model) << value << " against " << model;
      held.push_back(value);
    }
    for (std::size_t k = 1; k + 1 < held.size(); ++k) {
      SCOPED_TRACE(rows[k].text);
      const double line = held[k - 1] + (held[k + 1] - held[k - 1]) * (rows[k].thrust - rows[k - 1].thrust) /
                                            (rows[k + 1].thrust - rows[k - 1].thrust);
      EXPECT_NEAR(held[k], line, 0.01 * held[k] + 1.0);
      EXPECT_GT(held[k], held[k - 1]);
    }
  }
}

}  // namespace
}  // namespace vgo

namespace vgo {
namespace {

// The heads' deflections of a run, in the order of its load cases.
std::vector<double> Head_Deflections(const std::string& report) {
  std::vector<double> values;
  const std::string key = "Pile-head deflection             =";
  for (std::size_t at = report.find(key); at != std::string::npos; at = report.find(key, at + 1)) {
    values.push_back(std::strtod(report.c_str() + at + key.size(), nullptr));
  }
  return values;
}

// Pile runs of the round and the square pile, 60 ft long in soft clay and in sand, under 2, 5,
// 10 and 20 kips of shear and tension thrusts from -420 to -100 kips in 10-kip steps (two
// lateral loads a run, so 66 load cases of 33 curves). Every case must end normally and the run
// with the warning of its curves that use all their points (and 420 where a case's stiffness
// had not settled at the iteration limit); the head deflection must follow the
// tension without a jump, falling only by the little that the tension's own stiffening of the
// beam-column takes off where the curves hardly change (under 1.5 percent a step; the largest
// fall measured is 1.0 percent, the round pile in soft clay under 10 kips from -390 to -400
// kips), and the pile must deflect more at -420 kips than at -100.
TEST(PrestressedTensionCurves, PileRunsUnderTensionConvergeAtEveryThrust) {
  struct Pile_Run {
    const Prestressed_Pile& pile;
    const char* soil;
    std::vector<double> loads;  // kips
  };
  const char* clay = "1\n1 0 65\n110 400 0.02\n110 1200 0.01\n";
  const char* sand = "1\n5 0 65\n120 32 90\n120 32 90\n";
  std::vector<Pile_Run> runs;
  for (const Prestressed_Pile* pile : {&testing::kRoundPile24, &testing::kSquarePile24}) {
    for (const char* soil : {clay, sand}) {
      runs.push_back({*pile, soil, {2.0, 5.0}});
      runs.push_back({*pile, soil, {10.0, 20.0}});
    }
  }
  const std::vector<double> thrusts = Thrusts(-420.0, -100.0, 10.0);
  for (const Pile_Run& r : runs) {
    SCOPED_TRACE(std::string(r.pile.name) + (r.soil == clay ? ", soft clay, " : ", sand, ") +
                 std::to_string(std::lround(r.loads[0])) + " and " + std::to_string(std::lround(r.loads[1])) + " kips");
    std::vector<std::string> record = testing::Keyword_Record(r.pile);
    record[2] = "60";
    std::string input = testing::EI_Only_Input(record, thrusts);
    input.replace(input.find("ComputeEIOnly YES"), 17, "ComputeEIOnly NO");
    const std::size_t a = input.find("SOIL LAYERS\n") + 12;
    input.replace(a, input.find("LOADING\n") - a, r.soil);
    std::string loading = "LOADING\n" + std::to_string(2 * thrusts.size()) + "\n";
    int n = 0;
    for (double H : r.loads) {
      for (double T : thrusts) {
        loading += std::to_string(++n) + " 1 " + std::to_string(std::lround(H * 1000.0)) + " 0 " +
                   std::to_string(std::lround(T * 1000.0)) + " 1\n";
      }
    }
    const std::size_t c = input.find("LOADING\n");
    input.replace(c, input.find("END") - c, loading + "0\n");
    const testing::Finished_Run run = testing::Run_Whole_Input(input);
    // A case whose cracked nodes still change their stiffness at the iteration limit says so
    // with warning 420 beside 305 (-300), and ends normally all the same.
    const bool unsettled = run.report.find("**** Warning - Bending Stiffness Still Changing ****") != std::string::npos;
    EXPECT_EQ(run.end_code, unsettled ? -300 : -305)
        << run.runtime.substr(run.runtime.size() > 400 ? run.runtime.size() - 400 : 0);
    EXPECT_EQ(run.report.find("failed to converge"), std::string::npos);
    const std::vector<double> y = Head_Deflections(run.report);
    ASSERT_EQ(y.size(), 2 * thrusts.size());
    for (std::size_t load = 0; load < 2; ++load) {
      for (std::size_t k = 1; k < thrusts.size(); ++k) {
        const double more_tension = y[load * thrusts.size() + k - 1];
        const double less_tension = y[load * thrusts.size() + k];
        EXPECT_GT(more_tension, 0.985 * less_tension) << r.loads[load] << " kips at " << thrusts[k];
      }
      EXPECT_GT(y[load * thrusts.size()], y[load * thrusts.size() + thrusts.size() - 1]);
    }
  }
}

}  // namespace
}  // namespace vgo
