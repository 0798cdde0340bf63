// Placement of bars on a circle and of strands on the two square patterns.
#include "core/bar_placement.h"

#include <cmath>
#include <cstddef>

namespace vgo {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Depth of the third bar of a bundle of three inside the circle, in bar diameters: the height
// of the triangle of three touching bars.
constexpr double kTriangleHeight = 0.8660254037844386;

// A bar diameter this large is a slip of the input, not a bar.
double Usable_Bar_Diameter(double db) { return std::fabs(db) > 100.0 ? 0.0 : db; }

void Put(Position_Array& x, Position_Array& y, int k, double xk, double yk) {
  x[static_cast<std::size_t>(k)] = xk;
  y[static_cast<std::size_t>(k)] = yk;
}

// The i-th of `count` equal steps from -a to a (i = 0..count), written as a fraction of a so
// that mirrored strands get values of exactly opposite sign.
double Step_Along(double a, int i, int count) { return a * static_cast<double>(2 * i - count) / count; }

// The faces in numbering order: k strands on the bottom and top faces (corners included), j on
// the right and left faces between the corners; an odd count ends at the centre.
bool Place_Square(Position_Array& x, Position_Array& y, double W, double cover, double ds, int n,
                  bool extra_pair_on_y_faces) {
  if (n < 1 || n > kMaxBars || n == 2 || n == 3) return false;
  if (n == 1) {
    Put(x, y, 1, 0.0, 0.0);
    return true;
  }
  const double a = Strand_Square_Half_Side(W, cover, ds);
  if (!(a > 0.0)) return false;
  const int b = n / 4;
  const int r = n % 4;
  int k = b + 1;
  int j = b - 1;
  if (r >= 2) {
    if (extra_pair_on_y_faces) {
      k = b + 2;
    } else {
      j = b;
    }
  }
  int strand = 0;
  for (int i = 0; i < k; ++i) Put(x, y, ++strand, Step_Along(a, i, k - 1), -a);
  for (int i = 1; i <= j; ++i) Put(x, y, ++strand, a, Step_Along(a, i, j + 1));
  for (int i = 0; i < k; ++i) Put(x, y, ++strand, -Step_Along(a, i, k - 1), a);
  for (int i = 1; i <= j; ++i) Put(x, y, ++strand, -a, -Step_Along(a, i, j + 1));
  if (r % 2 == 1) Put(x, y, ++strand, 0.0, 0.0);
  return true;
}

}  // namespace

double Bar_Circle_Radius(double D, double cover, double db) {
  return (D - Usable_Bar_Diameter(db)) / 2.0 - cover;
}

double Strand_Square_Half_Side(double W, double cover, double ds) { return (W - ds) / 2.0 - cover; }

bool Place_Bars_On_Circle(Position_Array& x, Position_Array& y, double D, double cover, double& db,
                          int n, int m) {
  db = Usable_Bar_Diameter(db);
  const double R = Bar_Circle_Radius(D, cover, db);
  if (n < 1 || m < 1 || n > kMaxBars || !(R > 0.0)) return false;
  if (m <= 3 && n * m > kMaxBars) return false;
  x.fill(0.0);
  y.fill(0.0);
  if (m > 3) return true;
  const double dtheta = kTwoPi / n;
  const double delta = (db / R) / 2.0;
  auto on_circle = [&](int k, double radius, double angle) {
    Put(x, y, k, radius * std::cos(angle), radius * std::sin(angle));
  };
  for (int i = 1; i <= n; ++i) {
    const double theta = (i - 1) * dtheta;
    if (m == 1) {
      if (n == 1) {
        Put(x, y, 1, 0.0, 0.0);
      } else {
        on_circle(i, R, theta);
      }
    } else if (m == 2 && n == 1) {
      Put(x, y, 1, -db / 2.0, 0.0);
      Put(x, y, 2, db / 2.0, 0.0);
    } else {
      on_circle(m * i - m + 1, R, theta - delta);
      on_circle(m * i - m + 2, R, theta + delta);
      if (m == 3) on_circle(3 * i, R - db * kTriangleHeight, theta);
    }
  }
  return true;
}

bool Autoposition_Strands_Square_Y_Faces(Position_Array& x, Position_Array& y, double W, double cover,
                                         double ds, int n) {
  return Place_Square(x, y, W, cover, ds, n, true);
}

bool Autoposition_Strands_Square_X_Faces(Position_Array& x, Position_Array& y, double W, double cover,
                                         double ds, int n) {
  return Place_Square(x, y, W, cover, ds, n, false);
}

}  // namespace vgo
