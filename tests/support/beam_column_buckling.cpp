/*
 * Computes buckling loads and the thrust-amplified head deflection of a beam-column on springs by
 * cubic finite elements. Assemble builds the bending-plus-spring stiffness K and the unit-thrust
 * geometric stiffness G, then drops the held degrees of freedom. Buckling_Loads factors K by
 * Cholesky, reduces K phi = P G phi to one symmetric matrix and takes its eigenvalues by Jacobi
 * rotations. Head_Deflection_Under_Thrust factors K - P G and solves it for a head shear. Both
 * need their factored matrix positive definite, or Cholesky throws.
 */
#include "support/beam_column_buckling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace vgo::testing {

namespace {

using Matrix = std::vector<std::vector<double>>;

std::size_t Z(int i) { return static_cast<std::size_t>(i); }

// Degrees of freedom 2 n (deflection) and 2 n + 1 (rotation) of node n; the held ones are
// dropped. K: bending and springs; G: the geometric stiffness of a unit thrust.
struct Assembled {
  Matrix K, G;
  std::vector<int> free_dof;  // index in K, G of each kept degree of freedom, or -1
};

Assembled Assemble(const Beam_Column_On_Springs& b) {
  const int E = b.elements;
  const int n_all = 2 * (E + 1);
  Matrix K(Z(n_all), std::vector<double>(Z(n_all), 0.0));
  Matrix G = K;
  // Element length L = length / elements; for example, a length of 10 in 5 elements gives L = 2,
  // with springs sampled at depths 1, 3, 5, 7, 9.
  const double L = b.length / E;
  const double ke[4][4] = {{12, 6 * L, -12, 6 * L},
                           {6 * L, 4 * L * L, -6 * L, 2 * L * L},
                           {-12, -6 * L, 12, -6 * L},
                           {6 * L, 2 * L * L, -6 * L, 4 * L * L}};
  const double ge[4][4] = {{36, 3 * L, -36, 3 * L},
                           {3 * L, 4 * L * L, -3 * L, -L * L},
                           {-36, -3 * L, 36, -3 * L},
                           {3 * L, -L * L, -3 * L, 4 * L * L}};
  const double se[4][4] = {{156, 22 * L, 54, -13 * L},
                           {22 * L, 4 * L * L, 13 * L, -3 * L * L},
                           {54, 13 * L, 156, -22 * L},
                           {-13 * L, -3 * L * L, -22 * L, 4 * L * L}};
  for (int e = 0; e < E; ++e) {
    // Each element takes the spring at its midpoint; with no k given, K holds bending only.
    const double k = b.k ? b.k((e + 0.5) * L) : 0.0;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        const std::size_t i = Z(2 * e + r);
        const std::size_t j = Z(2 * e + c);
        // The bending matrix is scaled by EI / L^3, the consistent spring matrix by k L / 420 and
        // the geometric one by 1 / (30 L).
        K[i][j] += b.EI / (L * L * L) * ke[r][c] + k * L / 420.0 * se[r][c];
        G[i][j] += ge[r][c] / (30.0 * L);
      }
    }
  }
  std::vector<bool> held(Z(n_all), false);
  // Node 0 is the head (degrees of freedom 0 and 1); the last node is the tip.
  if (b.head_rotation_held) held[1] = true;
  if (b.head_deflection_held) held[0] = true;
  if (b.base_fixed) held[Z(n_all - 2)] = held[Z(n_all - 1)] = true;
  Assembled a;
  std::vector<int> keep;
  for (int i = 0; i < n_all; ++i) {
    // Maps each full index to its reduced one; for example, 2 elements with a fixed base give
    // n_all = 6 and free_dof = 0, 1, 2, 3, -1, -1.
    a.free_dof.push_back(held[Z(i)] ? -1 : static_cast<int>(keep.size()));
    if (!held[Z(i)]) keep.push_back(i);
  }
  const std::size_t m = keep.size();
  a.K.assign(m, std::vector<double>(m, 0.0));
  a.G = a.K;
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      a.K[i][j] = K[Z(keep[i])][Z(keep[j])];
      a.G[i][j] = G[Z(keep[i])][Z(keep[j])];
    }
  }
  return a;
}

// K = L L' in place (lower triangle); throws when K is not positive definite.
void Cholesky(Matrix& A) {
  const std::size_t n = A.size();
  for (std::size_t j = 0; j < n; ++j) {
    double d = A[j][j];
    for (std::size_t k = 0; k < j; ++k) d -= A[j][k] * A[j][k];
    // Written as !(d > 0) so that a NaN pivot throws too.
    if (!(d > 0.0)) throw std::runtime_error("stiffness without thrust is not positive definite");
    A[j][j] = std::sqrt(d);
    for (std::size_t i = j + 1; i < n; ++i) {
      double s = A[i][j];
      for (std::size_t k = 0; k < j; ++k) s -= A[i][k] * A[j][k];
      A[i][j] = s / A[j][j];
    }
  }
}

// The eigenvalues of a symmetric matrix by cyclic Jacobi rotations.
std::vector<double> Symmetric_Eigenvalues(Matrix A) {
  const std::size_t n = A.size();
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0;
    double all = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) {
        all += A[i][j] * A[i][j];
        if (i != j) off += A[i][j] * A[i][j];
      }
    }
    // Stops once the off-diagonal squares are within 1e-30 of the whole; after 100 sweeps the
    // diagonal is returned as it stands.
    if (off <= 1.0E-30 * all) break;
    for (std::size_t p = 0; p + 1 < n; ++p) {
      for (std::size_t q = p + 1; q < n; ++q) {
        if (A[p][q] == 0.0) continue;
        // t is the smaller root of t^2 + 2 theta t - 1 = 0, so the rotation that zeroes A[p][q]
        // turns by at most 45 degrees.
        const double theta = (A[q][q] - A[p][p]) / (2.0 * A[p][q]);
        const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        // Columns and then rows are rotated, so the matrix stays symmetric and keeps its
        // eigenvalues.
        for (std::size_t k = 0; k < n; ++k) {
          const double akp = A[k][p];
          const double akq = A[k][q];
          A[k][p] = c * akp - s * akq;
          A[k][q] = s * akp + c * akq;
        }
        for (std::size_t k = 0; k < n; ++k) {
          const double apk = A[p][k];
          const double aqk = A[q][k];
          A[p][k] = c * apk - s * aqk;
          A[q][k] = s * apk + c * aqk;
        }
      }
    }
  }
  std::vector<double> values;
  for (std::size_t i = 0; i < n; ++i) values.push_back(A[i][i]);
  return values;
}

}  // namespace

std::vector<double> Buckling_Loads(const Beam_Column_On_Springs& beam, int count) {
  Assembled a = Assemble(beam);
  Matrix L = a.K;
  Cholesky(L);
  const std::size_t n = L.size();
  // C = inv(L) G inv(L)': its eigenvalues mu are 1 / P of K phi = P G phi.
  Matrix X = a.G;  // X = inv(L) G, by columns
  // Forward substitution with L, one column of G at a time.
  for (std::size_t c = 0; c < n; ++c) {
    for (std::size_t i = 0; i < n; ++i) {
      double s = X[i][c];
      for (std::size_t k = 0; k < i; ++k) s -= L[i][k] * X[k][c];
      X[i][c] = s / L[i][i];
    }
  }
  Matrix C(n, std::vector<double>(n, 0.0));  // C = X inv(L)', by rows: L C' = X'
  for (std::size_t r = 0; r < n; ++r) {
    for (std::size_t i = 0; i < n; ++i) {
      double s = X[r][i];
      for (std::size_t k = 0; k < i; ++k) s -= L[i][k] * C[r][k];
      C[r][i] = s / L[i][i];
    }
  }
  std::vector<double> mu = Symmetric_Eigenvalues(C);
  // The largest mu gives the lowest load. Non-positive mu have no compressive buckling load and
  // are skipped, so fewer than count loads may return; for example, mu = {0.5, 0.1, -0.2} gives
  // loads 2 and 10.
  std::sort(mu.begin(), mu.end(), [](double x, double y) { return x > y; });
  std::vector<double> loads;
  for (std::size_t i = 0; i < mu.size() && static_cast<int>(loads.size()) < count; ++i) {
    if (mu[i] > 0.0) loads.push_back(1.0 / mu[i]);
  }
  return loads;
}

double Head_Deflection_Under_Thrust(const Beam_Column_On_Springs& beam, double V, double P) {
  Assembled a = Assemble(beam);
  Matrix A = a.K;
  const std::size_t n = A.size();
  for (std::size_t i = 0; i < n; ++i) {
    // K - P G stops being positive definite at the first buckling load, where Cholesky throws.
    for (std::size_t j = 0; j < n; ++j) A[i][j] -= P * a.G[i][j];
  }
  Cholesky(A);
  std::vector<double> f(n, 0.0);
  // The load vector holds V alone, at the head deflection.
  f[Z(a.free_dof[0])] = V;
  // Solves L y = f and then L' x = y, overwriting f.
  for (std::size_t i = 0; i < n; ++i) {
    double s = f[i];
    for (std::size_t k = 0; k < i; ++k) s -= A[i][k] * f[k];
    f[i] = s / A[i][i];
  }
  for (std::size_t i = n; i-- > 0;) {
    double s = f[i];
    for (std::size_t k = i + 1; k < n; ++k) s -= A[k][i] * f[k];
    f[i] = s / A[i][i];
  }
  return f[Z(a.free_dof[0])];
}

}  // namespace vgo::testing
