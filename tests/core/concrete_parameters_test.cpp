// The parameters of f'c = 4 ksi concrete against hand values, in US and SI units, and the
// strengths that admit no concrete law.
#include "core/concrete_parameters.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/tables/run_state.h"

namespace vgo {
namespace {

TEST(ConcreteLaw, ParametersOfFourKsiConcrete) {
  const auto bars = Concrete_Parameters_Of(4.0, 60.0, i_USCS, kCurveBars);
  EXPECT_NEAR(bars.rd_Concrete_Modulus, 57.0 * std::sqrt(4000.0), 1e-12);
  EXPECT_NEAR(bars.rd_Concrete_Modulus, 3605.0, 0.05);
  EXPECT_NEAR(bars.rd_Modulus_Of_Rupture, -0.4743, 5e-5);
  EXPECT_NEAR(bars.rd_Strain_At_Peak_Stress, 0.0018863, 5e-8);
  EXPECT_NEAR(bars.rd_Tensile_Fracture_Strain, -0.0001154, 5e-8);
  EXPECT_DOUBLE_EQ(bars.rd_Sixty_Percent_Yield, 36.0);
  const auto strands = Concrete_Parameters_Of(4.0, 270.0, i_USCS, kCurvePCI270);
  EXPECT_NEAR(strands.rd_Modulus_Of_Rupture, -0.2530, 5e-5);
  // SI: the same concrete in kPa leaves with its stresses in kPa and the same strains.
  const double k = 6894.75732421875;
  const auto si = Concrete_Parameters_Of(4.0 * k, 60.0 * k, i_SI, kCurveBars);
  EXPECT_NEAR(si.rd_Concrete_Modulus, bars.rd_Concrete_Modulus * k, 1e-6);
  EXPECT_NEAR(si.rd_Sixty_Percent_Yield, 36.0 * k, 1e-6);
  EXPECT_NEAR(si.rd_Strain_At_Peak_Stress, bars.rd_Strain_At_Peak_Stress, 1e-15);
  EXPECT_TRUE(Concrete_Strength_Usable(4.0, i_USCS, kCurveBars));
  EXPECT_FALSE(Concrete_Strength_Usable(0.05, i_USCS, kCurveBars));
  EXPECT_FALSE(Concrete_Strength_Usable(0.0, i_USCS, kCurveBars));
}

}  // namespace
}  // namespace vgo
