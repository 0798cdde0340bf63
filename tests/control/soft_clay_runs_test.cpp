// Whole runs of a steel pipe in soft clay at tight tolerances: with no axial load, the nodes
// near the deflection's zero crossing sit at deflections of about 1e-5 y50, where the modulus
// passes from its value at rest to the curve's secant. Every load converges, in US and SI
// units and with multipliers, to the solution of a much tighter tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Finished_Run;

// A 24 in steel pipe, 60 ft long, in soft clay of c psf (eps50 by default: 0.01 for 600 psf),
// 50 pcf, with a free head under `kips` of shear and no axial load, at `tolerance` inches, in
// 100 increments and at most 1,000 iterations; `pm` and `ym` along the whole pile where given.
// In SI the same pile, soil, load and tolerance, converted.
std::string Soft_Clay_Pipe(double c, double kips, double tolerance, bool si = false, double pm = 1.0,
                           double ym = 1.0) {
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
     << dim(0.5, 25.4) << "\n" << dim(36000.0, kpa) << "\n" << dim(29.0E6, kpa) << "\nSOIL LAYERS\n1\n1 0 "
     << dim(70.0, 12.0 * kInch) << "\n";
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

}  // namespace
}  // namespace vgo
