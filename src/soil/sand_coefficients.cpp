// Sand coefficient tables and the default subgrade modulus. The values are single-precision
// constants of the published curves, widened to double where they are used.
#include "soil/sand_coefficients.h"

#include <cmath>
#include <numbers>

#include "core/error_catalogue.h"
#include "core/messages.h"

namespace vgo {

namespace {

constexpr double Single(float v) { return static_cast<double>(v); }

// Each of the four tables pairs index by index with kSandDepthRatios. Entry k belongs to x/b =
// kSandDepthRatios[k], so the order of the entries must not change.
constexpr std::array<double, 10> kAStatic{Single(2.83f), Single(2.48f), Single(2.11f), Single(1.76f), Single(1.48f),
                                          Single(1.23f), Single(1.06f), Single(0.90f), Single(0.88f), Single(0.88f)};
constexpr std::array<double, 10> kBStatic{Single(2.14f), Single(1.83f), Single(1.54f), Single(1.27f), Single(1.05f),
                                          Single(0.86f), Single(0.71f), Single(0.53f), Single(0.50f), Single(0.50f)};
constexpr std::array<double, 10> kACyclic{Single(0.75f), Single(0.93f), Single(1.07f), Single(1.11f), Single(1.03f),
                                          Single(0.98f), Single(0.94f), Single(0.90f), Single(0.88f), Single(0.88f)};
constexpr std::array<double, 10> kBCyclic{Single(0.53f), Single(0.72f), Single(0.83f), Single(0.86f), Single(0.82f),
                                          Single(0.77f), Single(0.70f), Single(0.55f), Single(0.55f), Single(0.55f)};

// Writes the error text to one channel. Default_K_API_Sand calls it once for the report and once
// for the runtime channel.
void Write_Default_K_In_General_Units(Text_Channel& channel) {
  Write_Lines(channel, {"", "", Error_Head(kApiSandDefaultKInGeneralUnits), "",
                        "Problem:  General units have been selected for use in computations in      ",
                        "combination with default values of k for a layer classified as API sand    ",
                        "criteria. This combination of data cannot be used because Varno cannot     ",
                        "compute default values of subgrade modulus in general units.               ", "",
                        "Solution:  You must select either US customary for SI units for the        ",
                        "units of computation to use a default value for subgrade subgrade modulus  ",
                        "for the API sand criteria or enter an appropriate proper value by entering ",
                        "a non-zero for k."});
}

// K0 enters both the wedge terms and the flow-around resistance.
const double kK0 = Single(0.4f);

// The side and base terms of the wedge, which the slope scales by g.
struct Wedge_Terms {
  // The three tangents are kept beside the two terms because Flat_Sand_Wedge and
  // Sloping_Sand_Wedge reuse them outside the side and base terms.
  double side, base, tb, tbp, ta;
};

// With alpha = phi/2 and beta = 45 degrees + phi/2, phi = 30 degrees gives alpha = 15 and beta =
// 60. That yields tb = 1.732, ta = 0.268 and tbp = tan 30 = 0.577.
Wedge_Terms Wedge_Terms_Of(double x, double phi) {
  const double alpha = phi / 2.0, beta = std::numbers::pi / 4.0 + alpha;
  Wedge_Terms w{};
  w.tb = std::tan(beta);
  w.ta = std::tan(alpha);
  w.tbp = std::tan(beta - phi);
  const double tp = std::tan(phi);
  w.side = kK0 * x * tp * std::sin(beta) / (w.tbp * std::cos(alpha));
  w.base = kK0 * x * w.tb * (tp * std::sin(beta) - w.ta);
  return w;
}

}  // namespace

double Flat_Sand_Wedge(double x, double b, double gamma, double phi, double Ka) {
  const Wedge_Terms w = Wedge_Terms_Of(x, phi);
  // The Ka*b term is subtracted inside the bracket, so the whole bracket is scaled by gamma*x.
  return gamma * x * (w.side + w.tb * (b + x * w.tb * w.ta) / w.tbp + w.base - Ka * b);
}

double Sloping_Sand_Wedge(double x, double b, double gamma, double phi, double Ka, double r0, double f) {
  const Wedge_Terms w = Wedge_Terms_Of(x, phi);
  // The slope factor g is 1 at r = 0 and 0.75 at r = 0.5, since 1 + (2 - 3)(0.25) = 0.75. With r0
  // = 0 and f = 1 the result equals Flat_Sand_Wedge.
  const double r = r0 / f;
  const double g = 1.0 + (4.0 * r - 3.0) * r * r;
  return gamma * x * (g * w.side + w.tb * (b + x * w.ta * w.tb / f) / (f * w.tbp) + g * w.base - Ka * b);
}

double Sand_Flow_Resistance(double x, double b, double gamma, double phi) {
  const double alpha = phi / 2.0;
  const double tb = std::tan(std::numbers::pi / 4.0 + alpha);
  const double Ka0 = std::pow(std::tan(std::numbers::pi / 4.0 - alpha), 2);
  // For phi = 30 degrees, tb^4 = 9, tb^8 = 81 and Ka0 = 1/3. The bracket is then 0.4(0.577)(9) +
  // (80/3), which is about 28.7.
  return b * gamma * x * (kK0 * std::tan(phi) * std::pow(tb, 4) + Ka0 * (std::pow(tb, 8) - 1.0));
}

// The spacing is uneven: steps of 0.5 up to x/b = 3, then steps of 1.
const std::array<double, 10> kSandDepthRatios{0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};

// Returns a reference to a namespace-scope table, so the reference stays valid for the whole run.
const std::array<double, 10>& Sand_A_Table(bool cyclic) { return cyclic ? kACyclic : kAStatic; }
const std::array<double, 10>& Sand_B_Table(bool cyclic) { return cyclic ? kBCyclic : kBStatic; }

double Default_K_API_Sand(Engine_State& state, double phi, double gamma, int iunits) {
  // The fits take degrees, so phi = 0.6109 rad becomes 35 degrees.
  const double degrees = phi * 180.0 / std::numbers::pi;
  // Fits of the API chart of k against the friction angle; beyond 40 degrees the chart's
  // end value. In SI the chart splits by whether the sand lies below the water table.
  switch (iunits) {
    case i_USCS:
      return degrees <= 40.0 ? Single(1.209829e-07f) * std::pow(degrees, Single(5.694468f)) : Single(160.54745f);
    case i_SI:
      if (gamma <= Single(12.225f)) {
        return degrees <= 40.0 ? Single(3.2840464e-05f) * std::pow(degrees, Single(5.694468f)) : Single(43580.15f);
      }
      return degrees <= 40.0 ? Single(4.141749e-06f) * std::pow(degrees, Single(6.416118f)) : Single(78739.01f);
    default:
      // Both channels get the message before the run is stopped. The result 0.0 is returned if
      // control comes back from Stop_With_Error.
      Write_Default_K_In_General_Units(state.files.report);
      Write_Default_K_In_General_Units(state.files.runtime);
      Stop_With_Error(state, kApiSandDefaultKInGeneralUnits);
      return 0.0;
  }
}

}  // namespace vgo
