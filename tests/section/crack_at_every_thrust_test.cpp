// The crack of concrete sections at every thrust: the moment at which the crack opens, of a
// reinforced shaft, a cased shaft and two prestressed piles, against fibre models written from
// the section laws alone, through tension, zero and compression; pile runs a hair of thrust on
// either side of zero; the whole stiffness of a pile below a crack that opens ahead of the
// curve's first point; drilled shafts that deflect less as they grow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "section/crack_test_support.h"
#include "section/prestress_test_support.h"
#include "section/section_test_support.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

const std::vector<double> kThrusts = {-10.0, -1.0, -0.1, 0.0, 0.1, 1.0, 10.0};

// The engine's cracking moments of section 1 of the state at the thrusts above, each checked
// against what its curve shows: the points before the crack carry less, the first cracked point
// at least that moment.
std::vector<double> Engine_Cracking_Moments(Engine_State& s) {
  testing::Run_Section_Curves(s, 3, kThrusts);
  EXPECT_EQ(s.run.i_ErrorNumber, 0);
  const auto& mc = s.section.mc;
  std::vector<double> moments;
  for (int k = 1; k <= static_cast<int>(kThrusts.size()); ++k) {
    const auto kk = At(k);
    SCOPED_TRACE(kThrusts[kk - 1]);
    int p = 1;
    while (p < mc.i_Curve_Point_Count[kk] && mc.c_Crack_Mark[kk][At(p)] != 'C') ++p;
    EXPECT_EQ(mc.c_Crack_Mark[kk][At(p)], 'C');
    const double Mcr = mc.rd_Crack_Moment[kk];
    EXPECT_GE(mc.rd_Moment[kk][At(p)], Mcr);
    if (p > 1) {
      EXPECT_LT(mc.rd_Moment[kk][At(p - 1)], Mcr);
      EXPECT_LT(mc.rd_Curvature[kk][At(p - 1)], mc.rd_Crack_Curvature[kk]);
    }
    EXPECT_LE(mc.rd_Crack_Curvature[kk], mc.rd_Curvature[kk][At(p)]);
    moments.push_back(Mcr);
  }
  return moments;
}

void Expect_Model_And_Rising(const std::vector<double>& engine, const std::vector<double>& model) {
  ASSERT_EQ(engine.size(), model.size());
  for (std::size_t k = 0; k < engine.size(); ++k) {
    SCOPED_TRACE(kThrusts[k]);
    ASSERT_GT(model[k], 0.0);
    EXPECT_NEAR(engine[k], model[k], 0.005 * model[k]) << engine[k] << " against " << model[k];
    if (k > 0) {
      EXPECT_GT(engine[k], engine[k - 1]);
      EXPECT_GT(model[k], model[k - 1]);
    }
  }
}

// A 24 in shaft of 8 No. 8 bars, and the same within a 3/8 in casing of 36 ksi; 4 ksi concrete.
TEST(CrackAtEveryThrust, ShaftsCrackWhereTheirSectionLawsPutTheCrack) {
  for (const double casing : {0.0, 0.375}) {
    SCOPED_TRACE(casing > 0.0 ? "cased shaft" : "drilled shaft");
    auto state = testing::Make_State();
    auto& s = *state;
    auto& r = testing::Only_Section(s, casing > 0.0 ? kCasedShaft : kDrilledShaft, i_USCS);
    r.rd_Section_Diameter = 24.0;
    testing::Eight_Bars_On_A_Circle(r);
    if (casing > 0.0) {
      r.rd_Shell_Thickness = casing;
      r.rd_Shell_Yield_Stress = 36000.0;
      r.rd_Shell_Modulus = 29000000.0;
    }
    const std::vector<double> engine = Engine_Cracking_Moments(s);
    testing::Crack_Fibre_Section model;
    model.D = 24.0;
    model.casing_thickness = casing;
    for (int b = 1; b <= 8; ++b) model.bars.push_back({r.Record_Bar_Arrays.rd_Y[At(b)], 0.79});
    std::vector<double> expected;
    for (double T : kThrusts) expected.push_back(testing::Crack_Fibre_Moment(model, T));
    Expect_Model_And_Rising(engine, expected);
  }
}

// The 24 in round pile of 12 strands (240 kips effective) and a 30 in octagonal pile with an 18
// in void and 16 strands (320 kips effective), against the prestress support's fibre model.
TEST(CrackAtEveryThrust, PrestressedPilesCrackWhereTheirSectionLawsPutTheCrack) {
  const testing::Prestressed_Pile hollow_octagon{"30 in hollow octagonal pile", kOctagonalHollowPrestressed, 30.0, 0.0, 16,
                                                 testing::Pattern::Circle, 3.0, 400000.0, 18.0};
  for (const testing::Prestressed_Pile* pile : {&testing::kRoundPile24, &hollow_octagon}) {
    SCOPED_TRACE(pile->name);
    auto state = testing::Make_State();
    testing::Set_Prestressed_Pile(*state, *pile);
    const std::vector<double> engine = Engine_Cracking_Moments(*state);
    double Es = 0.0;
    const std::vector<testing::Strand> strands = testing::Placed_Strands(*pile, Es);
    std::vector<double> expected;
    for (double T : kThrusts) {
      expected.push_back(testing::Fibre_Cracking_Moment(*pile, strands, Es, 0.8 * pile->P0 / 1000.0, T));
    }
    Expect_Model_And_Rising(engine, expected);
  }
}

// A 24 in hollow square pile (12 in void, 1 in chamfers) of 16 strands jacked to 400 kips, under
// tensions near its cracking load, whose crack opens within the first curvature step (the
// smaller the nearer): the first point holds the fibre model's cracking moment. At the
// smallest curvatures a face kept inside the fracture strain by a part of the depth was lost to
// rounding, and such a crack was missed.
TEST(CrackAtEveryThrust, CrackWithinTheFirstStepKeepsItsMoment) {
  const testing::Prestressed_Pile pile{"24 in hollow square pile", kSquareHollowPrestressed, 24.0, 1.0, 16,
                                       testing::Pattern::Square_Y_Faces, 3.0, 400000.0, 12.0};
  const std::vector<double> thrusts = {-458.0, -455.0, -449.453};
  auto state = testing::Make_State();
  auto& s = *state;
  testing::Set_Prestressed_Pile(s, pile);
  testing::Run_Section_Curves(s, 3, thrusts);
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  double Es = 0.0;
  const std::vector<testing::Strand> strands = testing::Placed_Strands(pile, Es);
  const auto& mc = s.section.mc;
  for (int k = 1; k <= static_cast<int>(thrusts.size()); ++k) {
    const auto kk = At(k);
    SCOPED_TRACE(thrusts[kk - 1]);
    double phi = 0.0;
    const double model = testing::Fibre_Cracking_Moment(pile, strands, Es, 320.0, thrusts[kk - 1], &phi);
    ASSERT_GT(model, 0.0);
    EXPECT_LT(phi, mc.rd_Curvature[kk][1]);
    EXPECT_EQ(mc.c_Crack_Mark[kk][1], 'C');
    EXPECT_NEAR(mc.rd_Moment[kk][1], model, 0.005 * model);
    EXPECT_NEAR(mc.rd_Crack_Curvature[kk], phi, 0.005 * phi);
  }
}

// ---- Pile runs.

std::vector<double> Head_Deflections(const std::string& report) {
  std::vector<double> values;
  const std::string key = "Pile-head deflection             =";
  for (std::size_t at = report.find(key); at != std::string::npos; at = report.find(key, at + 1)) {
    values.push_back(std::strtod(report.c_str() + at + key.size(), nullptr));
  }
  return values;
}

// The input with its LOADING block replaced by shear-and-moment cases of lateral loads H and
// thrusts T (kips; the pair k of each list).
std::string With_Loads(std::string input, const std::vector<double>& H, const std::vector<double>& T) {
  std::string loading = "LOADING\n" + std::to_string(H.size()) + "\n";
  for (std::size_t k = 0; k < H.size(); ++k) {
    loading += std::to_string(k + 1) + " 1 " + std::to_string(std::lround(H[k] * 1000.0)) + " 0 " +
               std::to_string(std::lround(T[k] * 1000.0)) + " 1\n";
  }
  const std::size_t c = input.find("LOADING\n");
  input.replace(c, input.find("END") - c, loading + "0\n");
  return input;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

const char* kSoftClay = "SOIL LAYERS\n1\n1 0 45\n110 300 0.02\n110 300 0.02\n";
const char* kSand = "SOIL LAYERS\n1\n5 0 65\n120 32 90\n120 32 90\n";

std::string With_Soil(std::string input, const char* soil) {
  const std::size_t a = input.find("SOIL LAYERS\n");
  input.replace(a, input.find("LOADING\n") - a, soil);
  return input;
}

// The 24 in shaft in soft clay under 10 kips, and the round prestressed pile there under 2 kips,
// a pound of thrust either side of none: the three head deflections within 0.5 percent.
TEST(CrackAtEveryThrust, PileRunsAHairOfThrustEitherSideOfZeroAgree) {
  const std::string shaft = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/keyword/cracked_shaft.vgo");
  std::string prestressed = testing::EI_Only_Input(testing::Keyword_Record(testing::kRoundPile24), {0.0});
  prestressed = With_Soil(Replaced(prestressed, "ComputeEIOnly YES", "ComputeEIOnly NO"), kSoftClay);
  struct Case {
    const char* name;
    std::string input;
    double H;
  };
  const Case cases[] = {{"drilled shaft", shaft, 10.0}, {"round prestressed pile", prestressed, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::Finished_Run run = testing::Run_Whole_Input(With_Loads(c.input, {c.H, c.H, c.H}, {-0.001, 0.0, 0.001}));
    EXPECT_EQ(run.end_code, 0) << run.runtime;
    const std::vector<double> y = Head_Deflections(run.report);
    ASSERT_EQ(y.size(), 3u);
    EXPECT_GT(y[1], 0.0);
    EXPECT_NEAR(y[0], y[1], 0.005 * y[1]);
    EXPECT_NEAR(y[2], y[1], 0.005 * y[1]);
  }
}

// The 24 in round prestressed pile in soft clay under 0.5 kip at tensions from -386 to -365
// kips, where its crack opens ahead of its curves' first point (at 22 to 87 kip-in): its
// moments stay below the crack's, and it deflects as the same pile of the whole section's
// stiffness at the crack (an elastic circle of that EI, from the fibre model) does, within 1
// percent.
TEST(CrackAtEveryThrust, PileBelowACrackAheadOfTheFirstPointKeepsTheWholeStiffness) {
  const testing::Prestressed_Pile& pile = testing::kRoundPile24;
  double Es = 0.0;
  const std::vector<testing::Strand> strands = testing::Placed_Strands(pile, Es);
  for (const double T : {-386.0, -380.0, -372.0, -365.0}) {
    SCOPED_TRACE(T);
    std::vector<std::string> record = testing::Keyword_Record(pile);
    std::string input = testing::EI_Only_Input(record, {T});
    input = With_Soil(Replaced(input, "ComputeEIOnly YES", "ComputeEIOnly NO"), kSoftClay);
    const testing::Finished_Run run = testing::Run_Whole_Input(With_Loads(input, {0.5}, {T}));
    EXPECT_EQ(run.end_code, 0) << run.runtime;
    double phi = 0.0;
    const double Mcr = testing::Fibre_Cracking_Moment(pile, strands, Es, 0.8 * pile.P0 / 1000.0, T, &phi);
    ASSERT_GT(Mcr, 0.0);
    const double EI = Mcr / phi * 1000.0;  // lb-in2
    const double area = 3.141592653589793 * 144.0;
    const double inertia = 3.141592653589793 * std::pow(24.0, 4) / 64.0;
    const std::vector<std::string> elastic = {"1", "11", "40", "2", std::to_string(EI / inertia), "24", "24",
                                              std::to_string(area), std::to_string(area), std::to_string(inertia),
                                              std::to_string(inertia)};
    std::string reference = testing::EI_Only_Input(elastic, {T});
    reference = With_Soil(Replaced(reference, "ComputeEIOnly YES", "ComputeEIOnly NO"), kSoftClay);
    const testing::Finished_Run whole = testing::Run_Whole_Input(With_Loads(reference, {0.5}, {T}));
    EXPECT_EQ(whole.end_code, 0) << whole.runtime;
    const std::vector<double> y = Head_Deflections(run.report);
    const std::vector<double> y_whole = Head_Deflections(whole.report);
    const std::string key = "Maximum bending moment           =";
    ASSERT_NE(run.report.find(key), std::string::npos);
    const double largest = std::fabs(std::strtod(run.report.c_str() + run.report.find(key) + key.size(), nullptr));
    EXPECT_GT(largest, 0.1 * Mcr * 1000.0);
    EXPECT_LT(largest, Mcr * 1000.0);
    ASSERT_EQ(y.size(), 1u);
    ASSERT_EQ(y_whole.size(), 1u);
    EXPECT_GT(y_whole[0], 0.0);
    EXPECT_NEAR(y[0], y_whole[0], 0.01 * y_whole[0]);
  }
}

// Drilled shafts of 8 bars in soft clay, 40 to 43 in across in 0.2 in steps, under 33.9 kips
// with no thrust and with 60 kips; and the 24 in shaft in sand, its bars 0.80 to 0.90 in2 each,
// under 30 kips with no thrust and 20 kips with 100: a larger section never deflects more. (Where
// the crack was taken at the first cracked point of the curvature steps, the held moment fell by
// a step wherever a larger section's crack moved below a step: the shaft under 60 kips deflected
// 1.203 in at 40.6 in against 0.952 in at 40.4, the sand shaft under 100 kips 0.1735 in with
// bars of 0.86 in2 against 0.1531 in with 0.85.)
TEST(CrackAtEveryThrust, LargerShaftsNeverDeflectMore) {
  const std::string shaft = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/keyword/cracked_shaft.vgo");
  struct Sweep {
    const char* name;
    std::vector<std::string> inputs;
  };
  Sweep diameters{"diameter, soft clay", {}};
  for (int i = 0; i <= 15; ++i) {
    const std::string D = std::to_string(40.0 + 0.2 * i);
    const std::string input = Replaced(shaft, "24         diameter, in", D + " diameter, in");
    diameters.inputs.push_back(With_Loads(input, {33.9, 33.9}, {0.0, 60.0}));
  }
  Sweep areas{"bar area, sand", {}};
  for (int i = 0; i <= 10; ++i) {
    const std::string a = std::to_string(0.80 + 0.01 * i);
    const std::string input = With_Soil(Replaced(shaft, "0.79       bar area, sq in", a + " bar area, sq in"), kSand);
    areas.inputs.push_back(With_Loads(input, {30.0, 20.0}, {0.0, 100.0}));
  }
  for (const Sweep* sweep : {&diameters, &areas}) {
    SCOPED_TRACE(sweep->name);
    std::vector<double> previous;
    for (std::size_t i = 0; i < sweep->inputs.size(); ++i) {
      SCOPED_TRACE(i);
      const testing::Finished_Run run = testing::Run_Whole_Input(sweep->inputs[i]);
      EXPECT_EQ(run.end_code, 0) << run.runtime;
      const std::vector<double> y = Head_Deflections(run.report);
      ASSERT_EQ(y.size(), 2u);
      for (std::size_t c = 0; c < y.size() && !previous.empty(); ++c) {
        EXPECT_LE(y[c], previous[c] * (1.0 + 1.0E-4)) << "thrust case " << c;
      }
      previous = y;
    }
  }
}

}  // namespace
}  // namespace vgo
