// Whole runs of a steel pipe in soft clay at tight tolerances: with no axial load, the nodes
// near the deflection's zero crossing sit at deflections of about 1e-5 y50, where the modulus
// passes from its value at rest to the curve's secant. Every load converges, in US and SI
// units and with multipliers, to the solution of a much tighter tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <sstream>
#include <string>

#include "support/beam_on_springs.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Finished_Run;

// A 24 in steel pipe, 60 ft long, in soft clay of c psf (eps50 by default: 0.01 for 600 psf),
// 50 pcf, with a free head under `kips` of shear and no axial load, at `tolerance` inches, in
// 100 increments and at most 1,000 iterations; `pm` and `ym` along the whole pile where given.
// In SI the same pile, soil, load and tolerance, converted. The ground stands `ground_ft` below
// the head, the clay going on to 70 ft below the head.
std::string Soft_Clay_Pipe(double c, double kips, double tolerance, bool si = false, double pm = 1.0,
                           double ym = 1.0, double ground_ft = 0.0) {
  constexpr double kInch = 0.0254;
  constexpr double kKN = 4.4482216152605E-3;  // one pound
  const double kpa = kKN / (kInch * kInch);
  const auto dim = [&](double us, double per) { return si ? us * per : us; };
  const bool modifiers = pm != 1.0 || ym != 1.0;
  std::ostringstream in;
  in.precision(17);
  in << "VARNOP6\nTITLE\nSoft clay pipe\n\n\n\n\nOPTIONS\nUnits " << (si ? "SI" : "USCS")
     << "\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers "
     << (modifiers ? "YES" : "NO") << "\nComputeEIOnly NO\nLoading STATIC\nMaxIterations 1000\nMaxDeflection "
     << dim(10.0, kInch) << "\nTolerance " << dim(tolerance, kInch)
     << "\nIncrements 100\nPrintSummaryOnly NO\nPrintIncrement 5\nPrintPYCurves NO\nComputeInteraction NO\n";
  if (modifiers) in << "GROUPEFF\n2\n1 0 " << pm << " " << ym << "\n2 " << dim(100.0, 12.0 * kInch) << " " << pm << " " << ym << "\n";
  in << "SECTIONS\n1\n1          steel pipe\n4\n" << dim(60.0, 12.0 * kInch) << "\n" << dim(24.0, 25.4) << "\n"
     << dim(0.5, 25.4) << "\n" << dim(36000.0, kpa) << "\n" << dim(29.0E6, kpa) << "\nSOIL LAYERS\n1\n1 "
     << dim(ground_ft, 12.0 * kInch) << " " << dim(70.0, 12.0 * kInch) << "\n";
  for (int end = 0; end < 2; ++end) {
    in << dim(50.0, 1000.0 * kKN / std::pow(12.0 * kInch, 3)) << " " << dim(c, kpa / 144.0) << " 0\n";
  }
  in << "LOADING\n1\n1 1 " << dim(1000.0 * kips, kKN) << " 0 0 0\n0\nEND\n";
  return in.str();
}

// The largest difference of the deflections of two runs of the same pile, over every node.
double Largest_Deflection_Difference(const Finished_Run& a, const Finished_Run& b) {
  const auto x = testing::Plotted_Node_Records(a.plot);
  const auto y = testing::Plotted_Node_Records(b.plot);
  EXPECT_EQ(x.size(), 101u);
  EXPECT_EQ(y.size(), x.size());
  double largest = 0.0;
  for (std::size_t n = 0; n < std::min(x.size(), y.size()); ++n) largest = std::max(largest, std::fabs(x[n][1] - y[n][1]));
  return largest;
}

// c = 600 psf, loads of 1 to 40 kips at 1e-6 and 1e-7 in: 16 and 21 of them flipped between two
// moduli until the iterations ran out (end code 210).
TEST(SoftClayRuns, APileWithoutAxialLoadConvergesAtTightTolerancesUnderEveryLoad) {
  for (const double tolerance : {1.0E-6, 1.0E-7}) {
    for (int kips = 1; kips <= 40; ++kips) {
      SCOPED_TRACE(std::to_string(kips) + " kips at " + std::to_string(tolerance));
      const Finished_Run run = testing::Run_Whole_Input(Soft_Clay_Pipe(600.0, kips, tolerance));
      ASSERT_EQ(run.end_code, 0) << run.runtime;
      EXPECT_NE(run.runtime.find("Convergence Criteria Met"), std::string::npos);
    }
  }
}

// The converged deflections lie within a few tolerances of those at 1e-10 in, at every node.
TEST(SoftClayRuns, TheConvergedPileIsTheSolutionOfAMuchTighterTolerance) {
  struct Case {
    const char* what;
    double c, kips;
    bool si;
    double pm, ym;
  };
  const Case cases[] = {{"600 psf, 1 kip", 600.0, 1.0, false, 1.0, 1.0},
                        {"600 psf, 20 kips", 600.0, 20.0, false, 1.0, 1.0},
                        {"600 psf, 37 kips", 600.0, 37.0, false, 1.0, 1.0},
                        {"300 psf, 8 kips", 300.0, 8.0, false, 1.0, 1.0},
                        {"600 psf, 12 kips, SI", 600.0, 12.0, true, 1.0, 1.0},
                        {"600 psf, 12 kips, pm 0.7", 600.0, 12.0, false, 0.7, 1.0},
                        {"300 psf, 25 kips, pm 1.5 ym 0.8", 300.0, 25.0, false, 1.5, 0.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double inch = c.si ? 0.0254 : 1.0;
    const Finished_Run reference = testing::Run_Whole_Input(Soft_Clay_Pipe(c.c, c.kips, 1.0E-10, c.si, c.pm, c.ym));
    ASSERT_EQ(reference.end_code, 0) << reference.runtime;
    for (const double tolerance : {1.0E-6, 1.0E-7}) {
      const Finished_Run run = testing::Run_Whole_Input(Soft_Clay_Pipe(c.c, c.kips, tolerance, c.si, c.pm, c.ym));
      ASSERT_EQ(run.end_code, 0) << tolerance << "\n" << run.runtime;
      EXPECT_LT(Largest_Deflection_Difference(run, reference), 3.0 * tolerance * inch) << tolerance;
    }
  }
}


// The independent solution holds to Hetenyi's long beam on uniform springs: y0 = 2 H beta / k
// + 2 M beta^2 / k, beta = (k / 4 EI)^(1/4), for a pile of 12 characteristic lengths. Central
// differences err by a part in about (h beta)^2 = 9e-4 at 400 increments.
TEST(SoftClayRuns, TheIndependentSolutionMeetsTheLongBeamOnUniformSprings) {
  const double EI = 29.0E6 * 2549.0, k = 400.0;
  const double beta = std::pow(k / (4.0 * EI), 0.25);
  for (const auto& [H, M] : {std::pair{10000.0, 0.0}, std::pair{0.0, 2.0E6}, std::pair{-5000.0, 3.0E6}}) {
    testing::Beam_On_Springs beam{12.0 / beta, EI, 400, H, M, [k](double y, double) { return k * y; }};
    const testing::Beam_Solution solution = testing::Solve_Beam_On_Springs(beam);
    ASSERT_TRUE(solution.converged);
    const double y0 = 2.0 * H * beta / k + 2.0 * M * beta * beta / k;
    EXPECT_NEAR(solution.head_deflection, y0, 1.0E-3 * std::fabs(y0)) << H << " " << M;
  }
}

// Matlock's static soft clay, written here: y50 = 2.5 eps50 b, pu = min(3 + gamma x / c +
// J x / b, 9) c b, p = 0.5 pu (y / y50)^(1/3) up to 8 y50 and pu beyond, scaled by pm and ym.
// The run's head deflection and largest moment at 100 increments meet the independent
// solution at 400 within 1%: the reference moves by less than 1e-4 from 400 to 800 increments,
// a mesh of 100 differs from it by about 1e-3, and the runs converge to 1e-10 in.
TEST(SoftClayRuns, TheHeadDeflectionAndMomentMeetAnIndependentSolutionOfTheSameClay) {
  struct Case {
    double c, kips, pm, ym;
  };
  const Case cases[] = {{600.0, 1.0, 1.0, 1.0}, {600.0, 20.0, 1.0, 1.0}, {600.0, 37.0, 1.0, 1.0},
                        {300.0, 8.0, 1.0, 1.0}, {600.0, 12.0, 0.7, 1.0}, {300.0, 25.0, 1.5, 0.8}};
  const double b = 24.0, EI = 29.0E6 * std::numbers::pi / 64.0 * (std::pow(24.0, 4) - std::pow(23.0, 4));
  const double gamma = 50.0 / 1728.0, J = 0.5;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.c) + " psf, " + std::to_string(k.kips) + " kips, pm " + std::to_string(k.pm) + " ym " + std::to_string(k.ym));
    const double c = k.c / 144.0;
    // Defaults of eps50 by strength: 0.02 below 500 psf, 0.01 below 1,000 psf.
    const double y50 = 2.5 * (k.c < 500.0 ? 0.02 : 0.01) * b;
    const auto p = [&](double y, double x) {
      const double pu = std::min(3.0 + gamma * x / c + J * x / b, 9.0) * c * b;
      const double r = y / k.ym;
      return k.pm * (r < 8.0 * y50 ? 0.5 * pu * std::cbrt(r / y50) : pu);
    };
    const testing::Beam_Solution reference =
        testing::Solve_Beam_On_Springs({720.0, EI, 400, 1000.0 * k.kips, 0.0, p});
    ASSERT_TRUE(reference.converged);
    const Finished_Run run = testing::Run_Whole_Input(Soft_Clay_Pipe(k.c, k.kips, 1.0E-10, false, k.pm, k.ym));
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    const auto nodes = testing::Plotted_Node_Records(run.plot);
    ASSERT_EQ(nodes.size(), 101u);
    double largest_moment = 0.0;
    for (const auto& node : nodes) largest_moment = std::max(largest_moment, std::fabs(node[2]));
    EXPECT_NEAR(nodes[0][1], reference.head_deflection, 0.01 * reference.head_deflection);
    EXPECT_NEAR(largest_moment, reference.largest_moment, 0.01 * reference.largest_moment);
  }
}

// A pile standing out of the ground, in US units: the ground 9 ft below the head (a node of
// the mesh), no soil above it, and Matlock's clay below it at the depth below the ground. The
// independent solution on the run's own mesh of 100 increments: the head deflection and the
// largest moment agree within 1e-4 (the runs converge to 1e-10 in; the plot file prints eight
// digits; the two differ by 3e-5 at most). The mesh is the same because the spring of the node
// at the ground reaches half an increment above it, a difference of the first order in the
// increment (about 2% at 100 increments against 400). The clay's depth measured from the head
// moves the head deflection by 25% and more; a ground depth in the wrong unit, by far more.
TEST(SoftClayRuns, APileStandingOutOfTheGroundMeetsAnIndependentSolutionInUsUnits) {
  const double b = 24.0, EI = 29.0E6 * std::numbers::pi / 64.0 * (std::pow(24.0, 4) - std::pow(23.0, 4));
  const double gamma = 50.0 / 1728.0, J = 0.5, ground = 108.0;
  for (const double kips : {2.0, 10.0, 20.0}) {
    SCOPED_TRACE(std::to_string(kips) + " kips");
    const double c = 600.0 / 144.0, y50 = 2.5 * 0.01 * b;
    const auto p = [&](double y, double x) {
      if (x < ground) return 0.0;
      const double z = x - ground;
      const double pu = std::min(3.0 + gamma * z / c + J * z / b, 9.0) * c * b;
      return y < 8.0 * y50 ? 0.5 * pu * std::cbrt(y / y50) : pu;
    };
    const testing::Beam_Solution reference = testing::Solve_Beam_On_Springs({720.0, EI, 100, 1000.0 * kips, 0.0, p});
    ASSERT_TRUE(reference.converged);
    const Finished_Run run = testing::Run_Whole_Input(Soft_Clay_Pipe(600.0, kips, 1.0E-10, false, 1.0, 1.0, ground / 12.0));
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    const auto nodes = testing::Plotted_Node_Records(run.plot);
    ASSERT_EQ(nodes.size(), 101u);
    double largest_moment = 0.0;
    for (const auto& node : nodes) largest_moment = std::max(largest_moment, std::fabs(node[2]));
    EXPECT_NEAR(nodes[0][1], reference.head_deflection, 1.0E-4 * reference.head_deflection);
    EXPECT_NEAR(largest_moment, reference.largest_moment, 1.0E-4 * reference.largest_moment);
  }
}

}  // namespace
}  // namespace vgo
