#include "support/beam_on_springs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vgo::testing {

namespace {

// Unknowns y(-2) .. y(n+2), two fictitious nodes beyond each end; rows: the head shear and
// moment, EI y'''' + k y = 0 at nodes 0..n, the tip moment and shear. Every row reaches at most
// four columns either side of its diagonal; each boundary row has its own fictitious node on
// the diagonal (y(-2), y(-1), y(n+1), y(n+2)), so no pivot vanishes for positive springs.
constexpr int kBand = 4;

// Row i holds columns i - kBand .. i + 2 kBand (the upper part grows by kBand as rows are
// eliminated), at index j - i + kBand.
constexpr int kWidth = 3 * kBand + 1;
using Band_Rows = std::vector<std::array<double, kWidth>>;

double& At(Band_Rows& a, int i, int j) { return a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j - i + kBand)]; }

std::vector<double> Solve_Banded(Band_Rows a, std::vector<double> b) {
  const int m = static_cast<int>(b.size());
  for (int k = 0; k < m; ++k) {
    for (int i = k + 1; i <= std::min(m - 1, k + kBand); ++i) {
      const double r = At(a, i, k) / At(a, k, k);
      if (r == 0.0) continue;
      for (int j = k; j <= std::min(m - 1, k + 2 * kBand); ++j) {
        if (j - i <= 2 * kBand) At(a, i, j) -= r * At(a, k, j);
      }
      b[i] -= r * b[k];
    }
  }
  std::vector<double> x(b.size(), 0.0);
  for (int i = m - 1; i >= 0; --i) {
    double sum = b[i];
    for (int j = i + 1; j <= std::min(m - 1, i + 2 * kBand); ++j) sum -= At(a, i, j) * x[j];
    x[i] = sum / At(a, i, i);
  }
  return x;
}

}  // namespace

Beam_Solution Solve_Beam_On_Springs(const Beam_On_Springs& beam) {
  const int n = beam.increments;
  const int m = n + 5;
  const double h = beam.length / n;
  const auto col = [](int node) { return node + 2; };
  std::vector<double> y(static_cast<std::size_t>(m), 0.0);
  std::vector<double> k(static_cast<std::size_t>(n + 1), 0.0);
  Beam_Solution out{0.0, 0.0, 0, false};
  // Start from the springs at a small deflection; then the secant of the last solution.
  const double y_start = 1.0E-3 * beam.length / 1000.0;
  for (int i = 0; i <= n; ++i) k[i] = beam.p(y_start, i * h) / y_start;
  for (out.iterations = 1; out.iterations <= 500; ++out.iterations) {
    Band_Rows a(static_cast<std::size_t>(m), std::array<double, kWidth>{});
    std::vector<double> b(static_cast<std::size_t>(m), 0.0);
    const double s = beam.EI / (2.0 * h * h * h);
    const double c = beam.EI / (h * h);
    // EI y''' = shear and EI y'' = moment at the head; both zero at the tip.
    At(a, 0, col(-2)) = -s; At(a, 0, col(-1)) = 2.0 * s; At(a, 0, col(1)) = -2.0 * s; At(a, 0, col(2)) = s;
    b[0] = beam.shear;
    At(a, 1, col(-1)) = c; At(a, 1, col(0)) = -2.0 * c; At(a, 1, col(1)) = c;
    b[1] = beam.moment;
    const double e = beam.EI / (h * h * h * h);
    for (int i = 0; i <= n; ++i) {
      const int r = i + 2;
      At(a, r, col(i - 2)) = e; At(a, r, col(i - 1)) = -4.0 * e; At(a, r, col(i)) = 6.0 * e + k[i];
      At(a, r, col(i + 1)) = -4.0 * e; At(a, r, col(i + 2)) = e;
    }
    At(a, n + 3, col(n - 1)) = c; At(a, n + 3, col(n)) = -2.0 * c; At(a, n + 3, col(n + 1)) = c;
    At(a, n + 4, col(n - 2)) = -s; At(a, n + 4, col(n - 1)) = 2.0 * s; At(a, n + 4, col(n + 1)) = -2.0 * s; At(a, n + 4, col(n + 2)) = s;
    const std::vector<double> next = Solve_Banded(a, b);
    double change = 0.0, largest = 0.0;
    for (int j = 0; j < m; ++j) {
      change = std::max(change, std::fabs(next[j] - y[j]));
      largest = std::max(largest, std::fabs(next[j]));
    }
    y = next;
    for (int i = 0; i <= n; ++i) {
      const double yi = std::max(std::fabs(y[col(i)]), 1.0E-12 * largest);
      k[i] = beam.p(yi, i * h) / yi;
    }
    if (change <= 1.0E-9 * largest) {
      out.converged = true;
      break;
    }
  }
  out.head_deflection = y[col(0)];
  for (int i = 0; i <= n; ++i) {
    out.largest_moment = std::max(out.largest_moment, std::fabs(beam.EI * (y[col(i - 1)] - 2.0 * y[col(i)] + y[col(i + 1)]) / (h * h)));
  }
  return out;
}

}  // namespace vgo::testing
