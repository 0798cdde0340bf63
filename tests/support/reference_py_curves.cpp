#include "support/reference_py_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vgo::testing {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kK0 = 0.4;

// Reese's coefficients against x / b at 0, 0.5, ..., 3, 4, 5, 6: linear between the points,
// the first segment extended above 0 and the last value held beyond 6.
double By_Depth_Ratio(const std::array<double, 10>& values, double r) {
  static constexpr std::array<double, 10> kRatios = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
  if (r >= kRatios[9]) return values[9];
  std::size_t k = 1;
  while (k < 9 && r >= kRatios[k]) ++k;
  return values[k - 1] + (r - kRatios[k - 1]) * (values[k] - values[k - 1]) / (kRatios[k] - kRatios[k - 1]);
}

constexpr std::array<double, 10> kStaticA = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88};
constexpr std::array<double, 10> kStaticB = {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50};
constexpr std::array<double, 10> kCyclicA = {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88};
constexpr std::array<double, 10> kCyclicB = {0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55};

// The wedge near the surface and the flow around the pile at depth, per unit length: the
// first at the curve's depth x, the second at the true depth xg.
struct Sand_Resistance {
  double wedge, flow;
};

Sand_Resistance Sand_Ps(double b, double phi_degrees, double gamma, double x, double xg) {
  const double phi = phi_degrees * kPi / 180.0, alpha = phi / 2.0, beta = kPi / 4.0 + alpha;
  const double Ka = std::pow(std::tan(kPi / 4.0 - alpha), 2), tb = std::tan(beta);
  const double wedge = gamma * x *
                       (kK0 * x * std::tan(phi) * std::sin(beta) / (std::tan(beta - phi) * std::cos(alpha)) +
                        tb / std::tan(beta - phi) * (b + x * tb * std::tan(alpha)) +
                        kK0 * x * tb * (std::tan(phi) * std::sin(beta) - std::tan(alpha)) - Ka * b);
  const double flow = b * gamma * xg * (kK0 * std::tan(phi) * std::pow(tb, 4) + Ka * (std::pow(tb, 8) - 1.0));
  return {wedge, flow};
}

// Reese's four segments for a pile of width b: the initial line kx y to yk, a parabola
// C y^(1/n) on to (b / 60, pm), a straight line to (3 b / 80, pu) and pu beyond, all capped by
// the initial line. `line_below_ym`: the initial line gives way at b / 60 even where yk lies
// beyond (sand); cemented silt keeps it to yk.
double Four_Segments(double pu, double pm, double b, double kx, bool line_below_ym, double y) {
  const double yu = 3.0 * b / 80.0, ym = b / 60.0;
  const double m = (pu - pm) / (yu - ym), n = pm / (m * ym), C = pm / std::pow(ym, 1.0 / n);
  const double yk = std::pow(C / kx, n / (n - 1.0));
  double p = pu;
  if (y <= yk && (y < ym || !line_below_ym)) {
    p = kx * y;
  } else if (y <= ym) {
    p = C * std::pow(y, 1.0 / n);
  } else if (y <= yu) {
    p = pm + m * (y - ym);
  }
  return std::min(p, kx * y);
}

// Stiff clay's empirical coefficients against x / b.
double Stiff_As(double r) {
  return r > 3.3 ? 0.6 : std::min(0.6, 0.2345 + 0.2958796 * r - 0.0786111 * r * r + 0.0068981 * r * r * r);
}
double Stiff_Ac(double r) {
  return r > 1.5 ? 0.3 : std::min(0.3, 0.2 + 0.153333 * r - 0.075 * r * r + 0.011667 * r * r * r);
}

}  // namespace

double Soft_Clay::Ultimate() const { return std::min(3.0 + gamma * x / c + J * x / b, 9.0) * c * b; }

double Soft_Clay::P(double y) const {
  const double pu = Ultimate(), y50 = 2.5 * eps50 * b;
  if (y < 1.0E-5 * y50) return 0.5 * pu * std::cbrt(1.0E-5) / 3.0E-5 * y / y50;
  return y <= 8.0 * y50 ? 0.5 * pu * std::cbrt(y / y50) : pu;
}

double Reese_Sand::Ultimate() const {
  const Sand_Resistance ps = Sand_Ps(b, phi, gamma, x, xg);
  return By_Depth_Ratio(cyclic ? kCyclicA : kStaticA, x / b) * std::min(ps.wedge, ps.flow);
}

double Reese_Sand::P(double y) const {
  if (x <= 0.0) return 0.0;
  const Sand_Resistance ps = Sand_Ps(b, phi, gamma, x, xg);
  const double Ps = std::min(ps.wedge, ps.flow);
  const double pu = By_Depth_Ratio(cyclic ? kCyclicA : kStaticA, x / b) * Ps;
  const double pm = By_Depth_Ratio(cyclic ? kCyclicB : kStaticB, x / b) * Ps;
  return Four_Segments(pu, pm, b, k * x, true, y);
}

// The integral of A Ps over depth from the surface, in steps of b / 2000 (midpoints): the depth
// where it reaches R, with Ps at the depth itself on both branches.
double Sand_Equivalent_Depth(double R, double b, double phi, double gamma, bool cyclic) {
  if (R <= 0.0) return 0.0;
  const double d = b / 2000.0;
  double S = 0.0;
  for (int k = 0; k < 2000000; ++k) {
    const double x = (k + 0.5) * d;
    const double dS = Reese_Sand{b, phi, gamma, 0.0, x, x, cyclic}.Ultimate() * d;
    if (S + dS >= R) return k * d + d * (R - S) / dS;
    S += dS;
  }
  return NAN;  // deeper than 1000 widths
}

double API_Sand::P(double y) const {
  if (x < 1.0E-10) return 0.0;
  const Sand_Resistance ps = Sand_Ps(b, phi, gamma, x, x);
  const double pu = std::min(ps.wedge, ps.flow), A = std::max(0.9, 3.0 - 0.8 * x / b);
  return A * pu * std::tanh(k * x * y / (A * pu));
}

namespace {

// The cohesionless and the cohesive part of cemented silt's resistance.
struct Silt_Parts {
  double friction, cohesion;
};

Silt_Parts Silt_Resistance(const Cemented_Silt& s) {
  const Sand_Resistance ps = Sand_Ps(s.b, s.phi, s.gamma, s.x, s.xg);
  return {std::min(ps.wedge, ps.flow), std::min(3.0 + s.gamma * s.x / s.c + s.J * s.x / s.b, 9.0) * s.c * s.b};
}

}  // namespace

double Cemented_Silt::Ultimate() const {
  const Silt_Parts parts = Silt_Resistance(*this);
  return By_Depth_Ratio(kStaticA, x / b) * parts.friction + parts.cohesion;
}

double Cemented_Silt::P(double y) const {
  if (x <= 0.0) return 0.0;
  const Silt_Parts parts = Silt_Resistance(*this);
  return Four_Segments(Ultimate(), 1.5 * (parts.friction + parts.cohesion), b, k * x, false, y);
}

double Stiff_Clay_In_Water::Ultimate() const {
  const double As = Stiff_As(x / b), Ac = Stiff_Ac(x / b);
  const double pc = std::min((gamma * b + 2.83 * ca) * x + 2.0 * ca * b, 11.0 * c * b);
  return pc * (cyclic ? 0.936 * Ac - 0.4182 * As : 0.5 * std::sqrt(6.0 * As) - 0.411 - 0.75 * As);
}

double Stiff_Clay_In_Water::P(double y) const {
  const double As = Stiff_As(x / b), Ac = Stiff_Ac(x / b), y50 = eps50 * b;
  const double pc = std::min((gamma * b + 2.83 * ca) * x + 2.0 * ca * b, 11.0 * c * b);
  double p = 0.0;
  if (!cyclic) {
    const double Asy = As * y50;
    if (y <= Asy) {
      p = 0.5 * pc * std::sqrt(y / y50);
    } else if (y <= 6.0 * Asy) {
      p = pc * (0.5 * std::sqrt(y / y50) - 0.055 * std::pow((y - Asy) / Asy, 1.25));
    } else if (y <= 18.0 * Asy) {
      p = 0.5 * pc * std::sqrt(6.0 * As) - 0.411 * pc - 0.0625 * pc * (y - 6.0 * Asy) / y50;
    } else {
      p = 0.5 * pc * std::sqrt(6.0 * As) - 0.75 * As * pc - 0.411 * pc;
    }
  } else {
    const double yp = 4.1 * As * y50;
    if (y <= 0.6 * yp) {
      p = Ac * pc * (1.0 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
    } else if (y <= 1.8 * yp) {
      p = 0.936 * Ac * pc - 0.085 * pc * (y - 0.6 * yp) / y50;
    } else {
      p = 0.936 * Ac * pc - 0.102 * pc * yp / y50;
    }
  }
  return std::min(p, k * x * y);
}

double Stiff_Clay_Dry::Ultimate() const { return std::min((gamma * b + 0.5 * c) * x + 3.0 * b * c, 9.0 * b * c); }

double Stiff_Clay_Dry::P(double y) const {
  const double pu = Ultimate(), y50 = 2.5 * eps50 * b, yt = 2.0E-5 * b;
  if (y < yt) return 0.5 * pu * std::pow(y50 / yt, 0.75) / y50 * y;
  if (cycles <= 0.0) return y <= 16.0 * y50 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu;
  return std::min(pu, 0.5 * pu * std::pow(y / ((1.0 + 0.6 * std::log10(cycles)) * y50), 0.25));
}

double Weak_Rock::Ultimate() const {
  const double alpha = 1.0 - rqd / 150.0;
  return xr <= 3.0 * b ? alpha * qu * b * (1.0 + 1.4 * xr / b) : 5.2 * alpha * qu * b;
}

double Weak_Rock::P(double y) const {
  const double pur = Ultimate();
  const double Kir = xr <= 3.0 * b ? Eir * (100.0 + 400.0 * xr / (3.0 * b)) : 500.0 * Eir;
  const double yrm = krm * b, yA = std::pow(pur / (2.0 * std::pow(yrm, 0.25) * Kir), 1.333);
  return y < yA ? Kir * y : std::min(pur, 0.5 * pur * std::pow(y / yrm, 0.25));
}

namespace {

// p = A Pd (B y)^C with y in mm, its coefficients growing with the overburden.
struct Power_Law {
  double A, B, C, Pd;
};

Power_Law Liquefied_Law(double b, double gamma, double xg) {
  const double t = 1.0 + 0.1 * gamma * (xg > 1.0E-7 ? xg : 1.0E-4);
  return {3.0E-7 * std::pow(t, 6.05), 2.80 * std::pow(t, 0.11), 2.85 * std::pow(t, -0.41), 3.81 * std::log(b) + 5.6};
}

}  // namespace

double Liquefied_Sand::Ultimate() const {
  const Power_Law law = Liquefied_Law(b, gamma, xg);
  return std::min(15.0, law.A * law.Pd * std::pow(150.0 * law.B, law.C));
}

double Liquefied_Sand::P(double y) const {
  const Power_Law law = Liquefied_Law(b, gamma, xg);
  return std::min(Ultimate(), law.A * law.Pd * std::pow(1000.0 * law.B * y, law.C));
}

double Piedmont_Residual::P(double y) const {
  const double yu = 0.0375 * b;
  if (y < 0.001 * b) return Ei * b * y;
  if (y < yu) return Ei * b * y * (1.0 - 0.23 * std::log(1000.0 * y / b));
  return (1.0 - 0.23 * 3.624) * Ei * b * yu;
}

double On_User_Curve(const User_Curve& curve, double y) {
  if (y <= curve.front().first) return curve.front().second;
  for (std::size_t k = 1; k < curve.size(); ++k) {
    const auto& [y0, p0] = curve[k - 1];
    const auto& [y1, p1] = curve[k];
    if (y <= y1) return p0 + (y - y0) * (p1 - p0) / (y1 - y0);
  }
  return curve.back().second;
}

double Between_User_Curves(const User_Curve& upper, double top, const User_Curve& lower, double bottom, double z,
                           double y) {
  if (z < top || z > bottom) return 0.0;
  const double p1 = On_User_Curve(upper, y), p2 = On_User_Curve(lower, y);
  return p1 + (z - top) * (p2 - p1) / (bottom - top);
}

}  // namespace vgo::testing
