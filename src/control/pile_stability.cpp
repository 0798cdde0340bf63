// The energy form of the difference equations of the pile solution. With R(j) the bending
// stiffness, k(i) = Es h^4 the springs and T = Q h^2 the thrust, the equations of nodes 2 to
// N - 1 are the derivatives of
//
//   U = 1/2 sum R(j) (y(j-1) - 2 y(j) + y(j+1))^2      (j = 2 .. N-1)
//     - 1/2 T sum (y(j+1) - y(j))^2                    (j = 1 .. N-1)
//     + 1/2 sum w(i) k(i) y(i)^2                       (w = 1/2 at the head and the tip, else 1)
//     + 1/2 a (y(2) - y(1))^2                          (the head's own curvature, below)
//
// and the head and tip equations are twice its derivatives at nodes 1 and N, once the
// fictitious nodes are put out by the head conditions and the zero moment at the tip. The
// head conditions give a: a free head (shear and moment) has no curvature at node 1, so a = 0;
// a head held from rotating has the curvature 2 (y(2) - y(1)) at node 1, of half weight, so
// a = 2 R(2); a rotational restraint of c = h K / (2 R(2)) gives a = 2 R(2) c / (1 + c), between
// the two. A prescribed head deflection takes node 1 out of the unknowns. The tip equation
// takes the mean of R(N-1) and R(N) for the curvature at N - 1 where the equations of nodes
// N - 2 and N - 1 take R(N-1): U takes R(N-1) there too, the two being equal but for a section
// that changes at the last increment. The tip spring's force, a load of the solution that
// follows the previous tip deflection, acts here as its secant spring.
//
// U is pentadiagonal in the node deflections and is factorised from the head down, two rows
// of factors at a time, in fixed scratch: nothing is allocated, and the pass, made once per
// converged case, costs about half of one solution of the iteration.
#include "control/pile_stability.h"

#include <cstddef>

#include "control/pile_solution.h"
#include "core/array_index.h"
#include "core/internal_checks.h"

namespace vgo {

int Non_Positive_Stiffness_Pivots(const Engine_State& state, double axial_load) {
  const auto& nodes = state.pile_nodes;
  const auto& head = state.head;
  const int N = Checked_In_Range(nodes.i_Number_of_Nodes, 2, kMaxNodes, "node count of the pile stiffness");
  const auto& EI = nodes.rd_NodeEI;
  const double h = nodes.rd_IncrementLength;
  const double h2 = h * h;
  const double h4 = h2 * h2;
  const double T = axial_load * h2;
  // The curvature of node j enters with R(j) for the nodes between the two ends only; at the
  // ends the moment is that of the head conditions or zero.
  const auto bend = [&](int j) { return j >= 2 && j <= N - 1 ? EI[At(j)] : 0.0; };

  const int type = head.i_HeadLoadType;
  const double R = EI[2];
  double a = 0.0;
  if (type == kHeadShearAndSlope || type == kHeadDeflectionAndSlope) {
    a = 2.0 * R;
  } else if (type == kHeadShearAndRotationalStiffness) {
    const double c = h * head.rd_RotationalStiffness / (2.0 * R);
    a = 2.0 * R * c / (1.0 + c);
  }
  const int first = type == kHeadDeflectionAndMoment || type == kHeadDeflectionAndSlope ? 2 : 1;

  double tip_spring = 0.0;
  const double y_tip = nodes.rd_Deflection[At(N)];
  if (y_tip != 0.0) tip_spring = Tip_Shear_Force(state.tip_shear, y_tip) / y_tip * h2 * h;

  // Row i of U: the diagonal, and the entries one and two nodes to the right.
  const auto diagonal = [&](int i) {
    double d = bend(i - 1) + 4.0 * bend(i) + bend(i + 1);
    if (i >= 2) d -= T;
    if (i <= N - 1) d -= T;
    const double weight = i == 1 || i == N ? 0.5 : 1.0;
    d += weight * nodes.rd_SoilModulus[At(i)] * h4;
    if (i == 1 || i == 2) d += a;
    if (i == N) d += tip_spring;
    return d;
  };
  const auto next = [&](int i) { return -2.0 * bend(i) - 2.0 * bend(i + 1) + T - (i == 1 ? a : 0.0); };
  const auto second = [&](int i) { return bend(i + 1); };

  // U = L D L', L of unit diagonal with l1(i) = L(i,i-1) and l2(i) = L(i,i-2).
  int non_positive = 0;
  double d1 = 0.0;   // D of row i - 1
  double d2 = 0.0;   // D of row i - 2
  double l1p = 0.0;  // l1 of row i - 1
  // False when a zero pivot ends the count: the matrix is singular in its leading rows, at a
  // buckling load exactly, and the rows after it have no factorisation in this order.
  const auto take_row = [&](double d, double l1) {
    if (!(d > 0.0)) {
      ++non_positive;
      if (!(d < 0.0)) return false;
    }
    d2 = d1;
    d1 = d;
    l1p = l1;
    return true;
  };
  const auto end_row = [&](int i) {
    double l1 = 0.0;
    double l2 = 0.0;
    if (i - 2 >= first) l2 = second(i - 2) / d2;
    if (i - 1 >= first) l1 = (next(i - 1) - (i - 2 >= first ? second(i - 2) * l1p : 0.0)) / d1;
    double d = diagonal(i);
    if (i - 1 >= first) d -= l1 * l1 * d1;
    if (i - 2 >= first) d -= l2 * l2 * d2;
    return take_row(d, l1);
  };
  int i = first;
  for (; i <= N && i < first + 2; ++i) {
    if (!end_row(i)) return non_positive;
  }
  // The rows between the two ends, in full: the pass spends its time here.
  const double diagonal_thrust = -2.0 * T;
  for (; i <= N - 2; ++i) {
    const double Rm = EI[At(i - 1)];
    const double Ri = EI[At(i)];
    const double l2 = Rm / d2;
    const double l1 = (T - 2.0 * (Rm + Ri) - Rm * l1p) / d1;
    const double d = Rm + 4.0 * Ri + EI[At(i + 1)] + diagonal_thrust + nodes.rd_SoilModulus[At(i)] * h4 -
                     l1 * l1 * d1 - l2 * l2 * d2;
    if (!take_row(d, l1)) return non_positive;
  }
  for (; i <= N; ++i) {
    if (!end_row(i)) return non_positive;
  }
  return non_positive;
}

bool Stable_Under_Head_Thrust(const Engine_State& state) {
  const double Q = state.head.rd_HeadAxialLoad;
  if (!(Q > 0.0)) return true;
  if (Non_Positive_Stiffness_Pivots(state, Q) == 0) return true;
  // A pile that is not stable without its thrust (a spring of negative stiffness) has no
  // buckling load to pass; the thrust is not what it fails by.
  return Non_Positive_Stiffness_Pivots(state, 0.0) > 0;
}

}  // namespace vgo
