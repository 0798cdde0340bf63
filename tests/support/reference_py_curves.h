// Reference p-y curves for whole-run tests, written from the published forms of the criteria
// (Reese's sand, Reese's stiff clays with and without free water, Reese's weak rock, and user
// curves joined by depth), apart from the engine's laws, so that a run fed to the independent
// beam on springs can be held to a number. Each takes the soil values at the point as the
// caller works them out (strengths, averages, the depth of the curve) and gives p >= 0 at a
// deflection y >= 0; none applies p- or y-multipliers.
#pragma once

#include <utility>
#include <vector>

namespace vgo::testing {

// Matlock's soft clay under static loading: c at the point, gamma the average effective unit
// weight above it, x the depth of the curve; below 1e-5 y50 the slope of the curve there.
struct Soft_Clay {
  double b, c, gamma, eps50, x;
  double J = 0.5;
  double Ultimate() const;
  double P(double y) const;
};

// Reese, Cox and Koop's sand on flat ground: phi in degrees; gamma the average effective unit
// weight above the point; k the subgrade modulus; x the depth of the curve (an equivalent
// depth below the first layer) and xg the true depth below the ground surface.
struct Reese_Sand {
  double b, phi, gamma, k, x, xg;
  bool cyclic = false;
  double Ultimate() const;  // pu = A Ps
  double P(double y) const;
};

// The depth at which a sand of these values (at the first point of its layer) would
// have built up the integrated resistance R of the layers above.
double Sand_Equivalent_Depth(double R, double b, double phi, double gamma, bool cyclic = false);

// The API's sand on flat ground: p = A pu tanh(k x y / (A pu)), pu the smaller of the wedge and
// the flow resistance at the depth of the curve x.
struct API_Sand {
  double b, phi, gamma, k, x;
  double P(double y) const;
};

// Cemented silt on flat ground: Reese's sand resistance scaled by A (the wedge at the curve's
// depth x, the flow at the true depth xg) plus Matlock's cohesive resistance at x, on the
// four segments of the sand curve with its peak at 1.5 times the two unscaled parts.
struct Cemented_Silt {
  double b, c, phi, gamma, k, x, xg;
  double J = 0.5;
  double Ultimate() const;
  double P(double y) const;
};

// Stiff clay below free water: c at the point, ca the mean strength, k the subgrade modulus,
// x the depth of the curve.
struct Stiff_Clay_In_Water {
  double b, c, ca, gamma, k, eps50, x;
  bool cyclic = false;
  double Ultimate() const;
  double P(double y) const;
};

// Stiff clay above free water: p = 0.5 pu (y / y50)^(1/4) to 16 y50, stretched in y by
// 1 + 0.6 log10 N under N cycles, with the straight secant of the curve at 2e-5 b below it.
struct Stiff_Clay_Dry {
  double b, c, gamma, eps50, x;
  double cycles = 0.0;  // 0: static loading
  double Ultimate() const;
  double P(double y) const;
};

// Reese's weak rock: qu, RQD in percent, Eir the initial modulus, krm, xr the depth into the
// rock mass.
struct Weak_Rock {
  double b, qu, rqd, Eir, krm, xr;
  double Ultimate() const;
  double P(double y) const;
};

// Rollins' liquefied sand in SI units (kN, m): b the width, gamma the average effective unit
// weight above the point, xg its depth below the ground surface.
struct Liquefied_Sand {
  double b, gamma, xg;
  double Ultimate() const;
  double P(double y) const;
};

// Piedmont residual soil of initial modulus Ei: the line Ei b y to 0.001 b, then
// Ei b y (1 - 0.23 ln(1000 y / b)) to 0.0375 b and the plateau of 1 - 0.23 x 3.624 times
// Ei b 0.0375 b beyond.
struct Piedmont_Residual {
  double b, Ei;
  double P(double y) const;
};

// A user curve of points (y, p) after the origin: linear between points, flat beyond its last.
using User_Curve = std::vector<std::pair<double, double>>;
double On_User_Curve(const User_Curve& curve, double y);

// Two user curves, at depths top and bottom of their layer, joined linearly by depth z.
double Between_User_Curves(const User_Curve& upper, double top, const User_Curve& lower, double bottom, double z,
                           double y);

}  // namespace vgo::testing
