// Ec = 57 sqrt(1000 f'c), fr from the bar or strand coefficient, eps0 = 1.7 f'c / Ec, and the
// fracture strain where the tension parabola reaches fr, all in ksi.
#include "core/concrete_parameters.h"

#include <cmath>

#include "core/tables/run_state.h"

namespace vgo {

namespace {

constexpr double kPeakFactor = static_cast<double>(1.7f);
constexpr double kRuptureBars = static_cast<double>(-0.0075f);
constexpr double kRuptureStrands = static_cast<double>(-0.004f);
constexpr double kSixtyPercent = 0.6;

}  // namespace

Concrete_Model_Parameters Concrete_Parameters_Of(double fc, double steel_yield, int section_units, int curve_type) {
  Concrete_Model_Parameters c;
  // General units take the SI formulas: a general-unit run is the SI run of the same numbers.
  const bool si = section_units != i_USCS;
  if (si) {
    fc /= kConcreteKsiToKpa;
    steel_yield /= kConcreteKsiToKpa;
  }
  const double root = std::sqrt(1000.0 * fc);
  c.rd_Concrete_Modulus = 57.0 * root;
  c.rd_Modulus_Of_Rupture = (curve_type == kCurveBars ? kRuptureBars : kRuptureStrands) * root;
  c.rd_Strain_At_Peak_Stress = kPeakFactor * fc / c.rd_Concrete_Modulus;
  c.rd_Tensile_Fracture_Strain = (std::sqrt(1.0 + c.rd_Modulus_Of_Rupture / fc) - 1.0) * c.rd_Strain_At_Peak_Stress;
  c.rd_Sixty_Percent_Yield = kSixtyPercent * steel_yield;
  if (si) {
    c.rd_Concrete_Modulus *= kConcreteKsiToKpa;
    c.rd_Modulus_Of_Rupture *= kConcreteKsiToKpa;
    c.rd_Sixty_Percent_Yield *= kConcreteKsiToKpa;
  }
  return c;
}

bool Concrete_Strength_Usable(double fc, int section_units, int curve_type) {
  if (!(fc > 0.0)) return false;
  const Concrete_Model_Parameters c = Concrete_Parameters_Of(fc, 0.0, section_units, curve_type);
  const double fc_ksi = section_units != i_USCS ? fc / kConcreteKsiToKpa : fc;
  const double rupture_ksi =
      section_units != i_USCS ? c.rd_Modulus_Of_Rupture / kConcreteKsiToKpa : c.rd_Modulus_Of_Rupture;
  return 1.0 + rupture_ksi / fc_ksi > 0.0;
}

}  // namespace vgo
