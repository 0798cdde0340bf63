// Cubic fits of Reese's chart of A_s and A_c, held at their plateau beyond the chart, and the
// rules the stiff clay criteria apply alike.
#include "soil/stiff_clay_coefficients.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "soil/soil_properties.h"

namespace vgo {

namespace {

constexpr double kNoSlope = 1.0E-20;

}  // namespace

double Stiff_Clay_As(double r) {
  // Past r = 3.3 the coefficient is held at 0.6, and inside the fit std::min caps the cubic at the
  // same plateau, so A_s never exceeds 0.6.
  if (r > 3.3) return 0.6;
  return std::min(0.6, 0.2345 + 0.2958796 * r - 0.0786111 * r * r + 0.0068981 * r * r * r);
}

double Stiff_Clay_Ac(double r) {
  // Past r = 1.5 the coefficient is held at 0.3, and std::min caps the cubic at that value inside
  // the fit as well.
  if (r > 1.5) return 0.3;
  return std::min(0.3, 0.2 + 0.153333 * r - 0.075 * r * r + 0.011667 * r * r * r);
}

double Default_Stiff_Clay_K(int iunits, double c, bool cyclic) {
  struct Band {
    double below;
    double k_static;
    double k_cyclic;
  };
  // The last band has no upper bound.
  static constexpr std::array<Band, 4> kUS{{{6.944445, 250.0, 100.0},
                                            {13.88889, 500.0, 200.0},
                                            {27.77778, 1000.0, 400.0},
                                            {0.0, 2000.0, 800.0}}};
  // These are the US bands converted to SI: each bound and k keeps the same ratio to its US
  // counterpart, for example 47.88026 / 6.944445 for the first bound.
  static constexpr std::array<Band, 4> kSI{{{47.88026, 67861.80, 27144.71},
                                            {95.76052, 135723.6, 54289.40},
                                            {191.5210, 271447.2, 108578.9},
                                            {0.0, 542894.4, 217157.7}}};
  if (iunits != i_USCS && iunits != i_SI) return 0.0;
  const auto& bands = iunits == i_USCS ? kUS : kSI;
  // The scan moves past each band whose bound c has reached and stops at the last band. For
  // example, c = 10 psi passes 6.944445, stops below 13.88889 and gives 500 static. A NaN c falls
  // to the last band.
  std::size_t k = 0;
  while (k + 1 < bands.size() && !(c < bands[k].below)) ++k;
  return cyclic ? bands[k].k_cyclic : bands[k].k_static;
}

double Stiff_Clay_Slope_Factor(double Y, double S) {
  const double theta = std::fabs(S);
  // Because the test is negated, a NaN slope also gives the flat-ground factor 1.
  if (!(theta > kNoSlope)) return 1.0;
  const bool same_sign = (Y > kNoSlope && S > kNoSlope) || (Y < kNoSlope && S < kNoSlope);
  // When deflection and slope share a sign the factor drops below 1. For example, S = 0.1 gives 1
  // / (1 + tan 0.1) ≈ 0.909.
  if (same_sign) return 1.0 / (1.0 + std::tan(theta));
  // When the signs are opposed the factor rises above 1. For example, S = 0.1 gives 0.995 × 0.7071
  // / cos(0.885) ≈ 1.11. The constant is rounded to single precision.
  return std::cos(theta) * static_cast<double>(0.7071068f) / std::cos(theta + std::numbers::pi / 4.0);
}

double Stiff_Clay_Subgrade_Modulus(Engine_State& state, int L, double z, double c, Missing_K missing) {
  auto& layers = state.soil_layers;
  const auto l = static_cast<std::size_t>(L);
  auto& top = layers.rd_KpyTop[l];
  auto& bottom = layers.rd_KpyBottom[l];
  auto not_given = [missing](double k) { return missing == Missing_K::Exactly_Zero ? k == 0.0 : k <= 0.0; };
  // The write goes back into the layer table, so later calls for this layer find the bottom value
  // equal to the top.
  if (not_given(bottom)) bottom = top;
  if (not_given(top)) return Default_Stiff_Clay_K(state.options.IUNITS, c, state.options.b_Cyclic);
  // Equal end values return at once, so a uniform layer is never divided by its thickness.
  if (top == bottom) return top;
  // This is linear in depth across the layer. For example, top 500 and bottom 1000 give 750 at
  // mid-thickness.
  return top + (bottom - top) * (z - layers.XLayerTop[l]) / (layers.XLayerBottom[l] - layers.XLayerTop[l]);
}

double Stiff_Clay_Epsilon50(Engine_State& state, int L, double z, double c, Epsilon50_Default default_of) {
  const double eps50 = Interpolate_Epsilon50_At_Depth(state, z);
  // A value of 0, which means not given or outside the profile, falls through to the default by
  // strength.
  if (eps50 > 0.0) return eps50;
  const int iunits = state.options.IUNITS;
  if (iunits == i_USCS || iunits == i_SI) return default_of(iunits, c);
  Stop_Without_Epsilon50(state, L);
  return 0.0;
}

void Stop_Without_Epsilon50(Engine_State& state, int L) {
  const std::string layer = "          for soil layer number " + fmt::I0(L) + ", a stiff clay layer in general units.";
  // Both channels receive the same lines: the error head, the problem and the solution.
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {Error_Head(kNoEpsilon50InGeneralUnits), "",
                           "Problem:  No value of Epsilon-50 greater than zero was input", layer,
                           "          General units have no default value of Epsilon-50.", "",
                           "Solution:  Please input a value of Epsilon-50 greater than zero for the layer.", ""});
  }
  Stop_With_Error(state, kNoEpsilon50InGeneralUnits);
}

}  // namespace vgo
