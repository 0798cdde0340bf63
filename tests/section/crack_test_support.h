// Test support for the crack of reinforced and cased concrete sections: a fibre model written
// from the section laws alone (concrete parabola in tension up to the modulus of rupture
// fr = -0.0075 sqrt(1000 f'c) ksi, whose strain is the fracture strain; in compression the
// parabola to f'c at eps0 = 1.7 f'c / Ec and the line to 0.85 f'c at 0.0038; bars and casing
// elastic-perfectly plastic), giving the moment at which the whole section's crack opens under a
// thrust: the curvature at which the whole section carries the thrust with its tension face on
// the fracture strain, found directly, with no curvature steps. Kips, inches and ksi,
// compression positive; the tension face is the bottom, at y = -D/2.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace vgo::testing {

struct Crack_Fibre_Section {
  double D = 0.0;                // outside diameter; the tension face lies at its bottom
  double casing_thickness = 0.0; // a steel casing of that wall inside D, concrete within it
  double casing_E = 29000.0;
  double casing_fy = 36.0;
  double fc = 4.0;
  double bar_E = 29000.0;
  double bar_fy = 60.0;
  struct Bar {
    double y, area;
  };
  std::vector<Bar> bars;  // each displaces its own area of concrete
};

// n bars of area a on a circle of radius r about the centre, the first at the top.
inline std::vector<Crack_Fibre_Section::Bar> Bars_On_Circle(int n, double a, double r) {
  std::vector<Crack_Fibre_Section::Bar> bars;
  for (int i = 0; i < n; ++i) bars.push_back({r * std::cos(2.0 * 3.141592653589793 * i / n), a});
  return bars;
}

// The moment about the centre (kip-in) at which the crack of the section opens under thrust T
// (kips), and its curvature (rad/in); 0 where the thrust alone cracks it.
inline double Crack_Fibre_Moment(const Crack_Fibre_Section& s, double T, double* curvature = nullptr) {
  constexpr int kStrips = 4000;
  const auto widen = [](float v) { return static_cast<double>(v); };
  const double fc = s.fc;
  const double Ec = 57.0 * std::sqrt(1000.0 * fc);
  const double eps0 = widen(1.7f) * fc / Ec;
  const double fr = widen(-0.0075f) * std::sqrt(1000.0 * fc);
  const double et = (std::sqrt(1.0 + fr / fc) - 1.0) * eps0;
  const double crush = widen(0.0038f);
  const auto concrete = [&](double e) {
    if (e <= 0.0) {
      const double x = -e / eps0;
      return -fc * (2.0 * x - x * x);
    }
    if (e > crush) return widen(0.001f);
    const double x = e / eps0;
    return x < 1.0 ? fc * (2.0 * x - x * x) : fc - widen(0.15f) * fc * (e - eps0) / (crush - eps0);
  };
  const auto steel = [](double e, double E, double fy) { return std::clamp(E * e, -fy, fy); };
  const double R = s.D / 2.0;
  const double r = R - s.casing_thickness;
  const auto chord = [](double radius, double y) { return 2.0 * std::sqrt(std::max(0.0, radius * radius - y * y)); };
  const double dy = s.D / kStrips;
  // Strain at height y with the tension face on the fracture strain: et + phi (y + D/2).
  const auto force = [&](double phi, double& M) {
    double N = 0.0;
    M = 0.0;
    for (int i = 0; i < kStrips; ++i) {
      const double y = R - (i + 0.5) * dy;
      const double e = et + phi * (y + R);
      double f = concrete(e) * chord(r, y) * dy;
      if (s.casing_thickness > 0.0) f += steel(e, s.casing_E, s.casing_fy) * (chord(R, y) - chord(r, y)) * dy;
      N += f;
      M += f * y;
    }
    for (const auto& bar : s.bars) {
      const double e = et + phi * (bar.y + R);
      const double f = bar.area * (steel(e, s.bar_E, s.bar_fy) - concrete(e));
      N += f;
      M += f * bar.y;
    }
    return N - T;
  };
  double M = 0.0;
  if (force(0.0, M) > 0.0) return 0.0;
  double lo = 0.0, hi = 1.0E-3;
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (force(mid, M) > 0.0) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  if (curvature != nullptr) *curvature = 0.5 * (lo + hi);
  force(0.5 * (lo + hi), M);
  return M;
}

}  // namespace vgo::testing
