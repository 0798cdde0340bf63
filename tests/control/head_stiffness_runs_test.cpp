// Whole runs of the pile-head stiffness analysis from keyword files, for a matrix that cannot
// be formed: a long elastic pipe (E I = 29E6 x 2549 lb-in2) in an elastic subgrade of
// k = 100 pci (Es = k b = 2400 lb/in2), a beam on an elastic foundation known in closed form.
// Load case 1 puts a head moment of -V / beta with the shear V = 760 kips, which cancels its
// free-head deflection (2 V beta / Es - 2 M beta^2 / Es = 0); the fixed-head shear cases of the
// analysis then move the head by V f(k) beta / Es, 3.0057 f(k) in, and the limit of 2.44 in lies
// between level 6 (2.339 in) and level 7 (2.540 in).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Finished_Run;

std::string Input(const std::string& layers) {
  return "VARNOP6\nTITLE\nElastic pipe in an elastic subgrade, stiffness cases beyond the deflection limit\n\n\n\n\n"
         "OPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix YES\nUseTipShear NO\nUseSoilMovement NO\n"
         "UsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\nMaxIterations 100\nMaxDeflection 2.44\n"
         "Tolerance 1.0E-5\nIncrements 200\nPrintSummaryOnly NO\nPrintIncrement 20\nPrintPYCurves NO\n"
         "ComputeInteraction NO\n"
         "SECTIONS\n1\n1          elastic pipe\n11\n70\n3\n29000000\n24\n24\n0.5\n0.5\n36.9\n36.9\n2549\n2549\n" +
         layers + "LOADING\n1\n1 1 760000 -8.0069E7 0 1\n0\nEND\n";
}

const std::string kWarning410Text =
    "**** Warning - Pile-head Stiffness Matrix Not Computed ****\n\n"
    "The computation of the pile-head stiffness matrix was requested, but one of its\n"
    "twenty load cases did not converge or exceeded the excess deflection limit, so\n"
    "no pile-head stiffness values were computed.  The case and the cause are given\n"
    "after the summary of pile responses.\n\n";

TEST(HeadStiffnessRuns, ACaseBeyondTheDeflectionLimitIsNamedAndCountedAsWarning410) {
  struct Case {
    const char* name;
    std::string layers;
    int end_code;
  };
  const Case cases[] = {
      {"subgrade alone", "SOIL LAYERS\n1\n13 0 80\n110 100\n110 100\n", -410},
      // A soft clay of 2,000 psf at the tip adds warning 3041 in every pass, and next to
      // nothing to a pile 8 / beta long.
      {"with a strong soft clay at the tip",
       "SOIL LAYERS\n2\n13 0 69\n110 100\n110 100\n1 69 80\n50 2000 0.005\n50 2000 0.005\n", -300},
  };
  const double beta = std::pow(2400.0 / (4.0 * 29.0E6 * 2549.0), 0.25);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished_Run run = testing::Run_Whole_Input(Input(c.layers));
    EXPECT_EQ(run.end_code, c.end_code) << run.runtime;
    const double y7 = 760000.0 * std::log10(7.0) * beta / 2400.0;
    ASSERT_GT(y7, 2.44 * 1.03);
    ASSERT_LT(760000.0 * std::log10(6.0) * beta / 2400.0, 2.44 * 0.97);
    // The head deflection as the block prints it: within 1 per cent of the closed form.
    const std::string computed = "The computed deflection of the pile head is   ";
    const std::size_t at = run.report.find(computed);
    ASSERT_NE(at, std::string::npos) << run.report;
    EXPECT_NEAR(std::stod(run.report.substr(at + computed.size(), 10)), y7, 0.01 * y7);
    const std::string y_text = run.report.substr(at + computed.size() - 2, 12);
    // 760000 log10 7 = 642,274 lbs.
    const std::string block =
        "\n\n**** Warning - Pile-head Stiffness Matrix Not Computed ****\n\n"
        "The pile-head stiffness matrix could not be formed: stiffness case 7 of 20\n"
        "gave a pile-head deflection larger than the specified excess deflection limit.\n\n"
        "Stiffness case 7:  shear at pile head =   6.4227E+05 lbs, zero pile-head rotation\n\n"
        "The computed deflection of the pile head is " + y_text + " in \n"
        "The specified excess deflection limit is      2.4400E+00 in \n\n"
        "No pile-head stiffness values are computed for this analysis.\n\n";
    EXPECT_NE(run.report.find(block), std::string::npos) << run.report;
    EXPECT_NE(run.runtime.find(block), std::string::npos) << run.runtime;
    EXPECT_NE(run.report.find("The following warning was reported 1 times\n\n\n" + kWarning410Text),
              std::string::npos);
    EXPECT_EQ(run.report.find("Computed Pile-head Stiffness Matrix Values"), std::string::npos);
    EXPECT_EQ(run.plot.find("Line 14"), std::string::npos);
    EXPECT_NE(run.runtime.find("Analysis Case 7,"), std::string::npos);
    EXPECT_EQ(run.runtime.find("Analysis Case 8,"), std::string::npos);
  }
}

}  // namespace
}  // namespace vgo
