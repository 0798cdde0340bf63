// The finite-difference pile solution. EI y'''' + Q y'' + Es y = w is written at every node
// with central differences; the deflections are eliminated from the tip upwards into a two-term
// recursion, a small system at the head fixes the top deflections, and back-substitution gives
// the rest. Everything lives in fixed arrays of the run state.
#include "control/pile_solution.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "control/run_steps.h"
#include "core/array_index.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"

namespace vgo {

namespace {

// The larger change so far; a change that is not a number stays, so the iteration sees it.
double Larger_Change(double change, double largest) {
  if (std::isnan(largest)) return largest;
  return (change > largest || std::isnan(change)) ? change : largest;
}

// Where the equations were found singular: the whole system at a row of the pile-head
// equations, or the part of the pile from a node down to the tip, eliminated from the tip.
enum class Singular_Part { Head_System, From_Node_To_Tip };

// The equations of a pile that nothing holds in place (no soil resistance anywhere, nor a
// head condition that fixes it) have no unique solution.
void Report_Singular_Equations(Engine_State& state, Singular_Part part, int number) {
  auto& report = state.files.report;
  auto& runtime = state.files.runtime;
  const bool head = part == Singular_Part::Head_System;
  std::string where_line = head ? "          Row of the pile-head equations = " : "          Node number = ";
  fmt::put_I0(where_line, number);
  for (Text_Channel* channel : {&report, &runtime}) {
    Write_Lines(*channel, {Error_Head(kSingularEquationsError), "",
                           head ? "Problem:  The finite-difference equations of the pile are singular: they have"
                                : "Problem:  The finite-difference equations of the pile are singular from a node",
                           head ? "          no unique solution for the deflections."
                                : "          down to the tip: they fix no deflection there.",
                           where_line, "",
                           "Solution: This occurs where the soil no longer resists the pile, as after a",
                           "          lateral bearing capacity failure under too large a load, where an",
                           "          axial load nears the buckling load, or where the pile-head conditions",
                           "          do not hold the pile.  Reduce the load, or check the pile, soil and",
                           "          pile-head data."});
  }
}

// The head system as it was set up, always all five rows and columns; the matrix is written
// column after column.
void Dump_Head_System(Text_Channel& report, const Head_System& sys) {
  Write_Lines(report, {"", "", "F Matrix ", ""});
  for (int j = 1; j <= 5; ++j) {
    std::string line;
    for (int i = 1; i <= 5; ++i) fmt::put_ES(line, sys.F[At(i)][At(j)], 12, 4);
    report.line(line);
  }
  report.end_line();
  const std::pair<const char*, const std::array<double, 6>*> vectors[2] = {{"G Vector ", &sys.G},
                                                                            {"YG Vector", &sys.YG}};
  for (const auto& [title, values] : vectors) {
    Write_Lines(report, {"", "", title, ""});
    for (int i = 1; i <= 5; ++i) report.line(fmt::ES((*values)[At(i)], 12, 4));
    report.end_line();
  }
}

// The block and the error stop; in the stiffness analysis only the note that ends its case.
void Stop_For_Singular_Equations(Engine_State& state, Singular_Part part, int number) {
  if (state.run.b_StiffnessAnalysis) {
    state.run.b_SingularStiffnessCase = true;
    return;
  }
  Report_Singular_Equations(state, part, number);
  if (part == Singular_Part::Head_System) Dump_Head_System(state.files.report, state.head_system);
  Stop_With_Error(state, kSingularEquationsError);
}

// A pivot this small against its row's largest entry is taken for 0: the rows are then
// dependent to within rounding.
constexpr double kSingularPivotRatio = 1.0E-13;

// Gauss elimination with the rows exchanged so that each pivot is the largest entry of its
// column relative to its row's largest entry (scaled partial pivoting). The rows of the head
// system are of one scale, but a row of the tests may not be. False when no row offers a
// pivot: `row` is then the row of the system, as set up, that was left without one.
bool Solve_With_Row_Exchanges(Head_System& sys, int n, int& row) {
  auto& F = sys.F;
  auto& G = sys.G;
  std::array<int, 6> order{0, 1, 2, 3, 4, 5};
  std::array<double, 6> scale{};
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) scale[At(i)] = std::max(scale[At(i)], std::abs(F[At(i)][At(j)]));
  }
  for (int k = 1; k <= n; ++k) {
    int best = k;
    double best_ratio = -1.0;
    for (int i = k; i <= n; ++i) {
      const double s = scale[At(order[At(i)])];
      const double ratio = s > 0.0 ? std::abs(F[At(order[At(i)])][At(k)]) / s : 0.0;
      if (ratio > best_ratio) {
        best_ratio = ratio;
        best = i;
      }
    }
    std::swap(order[At(k)], order[At(best)]);
    const int p = order[At(k)];
    if (!(best_ratio > kSingularPivotRatio)) {
      row = p;
      return false;
    }
    for (int i = k + 1; i <= n; ++i) {
      const int q = order[At(i)];
      if (F[At(q)][At(k)] == 0.0) continue;
      const double r = F[At(q)][At(k)] / F[At(p)][At(k)];
      for (int j = k + 1; j <= n; ++j) F[At(q)][At(j)] -= r * F[At(p)][At(j)];
      F[At(q)][At(k)] = 0.0;
      G[At(q)] -= r * G[At(p)];
    }
  }
  auto& YG = sys.YG;
  for (int i = n; i >= 1; --i) {
    const int p = order[At(i)];
    double sum = G[At(p)];
    for (int j = i + 1; j <= n; ++j) sum -= F[At(p)][At(j)] * YG[At(j)];
    YG[At(i)] = sum / F[At(p)][At(i)];
  }
  return true;
}

}  // namespace

double Tip_Shear_Force(const Tip_Shear_Curve& curve, double tip_deflection) {
  const auto& d = curve.rd_TipDisplacement;
  const auto& f = curve.rd_TipShearForce;
  const int m = Checked_At_Most(curve.i_Number_of_Tip_Shear_Points, kMaxTipShearPoints, "tip shear points");
  if (m <= 0) return 0.0;
  const double u = std::abs(tip_deflection);
  double force = f[At(m)];  // held flat beyond the last point
  if (m == 1) {
    // One point is the whole curve; a tip that has not moved has no direction to resist.
    if (tip_deflection == 0.0) return 0.0;
    force = f[1];
  } else {
    int k = 2;
    while (k <= m && !(u <= d[At(k)])) ++k;
    if (k <= m) {
      // A segment of no length (two equal displacements) gives the force of its first point.
      force = d[At(k)] == d[At(k - 1)]
                  ? f[At(k - 1)]
                  : f[At(k - 1)] + (u - d[At(k - 1)]) * (f[At(k)] - f[At(k - 1)]) / (d[At(k)] - d[At(k - 1)]);
    }
  }
  return tip_deflection < 0.0 ? -force : force;
}

bool Solve_Head_Equations(Engine_State& state, int n) {
  auto& sys = state.head_system;
  auto& F = sys.F;
  auto& G = sys.G;
  Checked_In_Range(n, 1, 5, "order of the pile-head equations");
  // In the order of the rows first, as the system has always been solved; only a system that
  // loses a pivot in that order is solved again from its set-up with rows exchanged (a pile of
  // one increment loses its second pivot so, its tip's zero-moment row standing where the
  // recursion of node 3 stands for a longer pile).
  const Head_System as_set_up = sys;
  bool in_order = true;
  for (int k = 1; k <= n && in_order; ++k) {
    if (std::abs(F[At(k)][At(k)]) < 1.0E-20) {
      in_order = false;
      break;
    }
    for (int i = k + 1; i <= n; ++i) {
      if (F[At(i)][At(k)] == 0.0) continue;
      const double r = F[At(i)][At(k)] / F[At(k)][At(k)];
      for (int j = k + 1; j <= n; ++j) F[At(i)][At(j)] -= r * F[At(k)][At(j)];
      G[At(i)] -= r * G[At(k)];
    }
  }
  if (!in_order) {
    sys = as_set_up;
    int row = 0;
    if (!Solve_With_Row_Exchanges(sys, n, row)) {
      sys = as_set_up;
      Stop_For_Singular_Equations(state, Singular_Part::Head_System, row);
      return false;
    }
    return true;
  }
  auto& YG = sys.YG;
  YG[At(n)] = G[At(n)] / F[At(n)][At(n)];
  for (int i = n - 1; i >= 1; --i) {
    double sum = G[At(i)];
    for (int j = i + 1; j <= n; ++j) sum -= F[At(i)][At(j)] * YG[At(j)];
    YG[At(i)] = sum / F[At(i)][At(i)];
  }
  return true;
}

namespace {

// The terms of the difference equation at a node, every one scaled by h^4 as the equations
// are written: the bending stiffness (that of node 1 standing for the nodes above the head),
// the axial load, the soil spring and the load; for the N nodes of the pile, a count checked
// against the arrays.
struct Difference_Terms {
  const Pile_Node_Model& nodes;
  int N;
  double h;
  double T;
  double h4;

  double R(int i) const { return nodes.rd_NodeEI[At(std::max(i, 1))]; }
  double k(int i) const { return nodes.rd_SoilModulus[At(i)] * h4; }
  double w(int i) const { return nodes.rd_NodeLoad[At(i)] * h4; }
};

// Deflections of the two nodes at the head and of the two fictitious nodes above it.
struct Head_Deflections {
  double y1 = 0.0;
  double y2 = 0.0;
  double y0 = 0.0;
  double ym1 = 0.0;
};

// The equations of every node from the tip up to the head, eliminated from the tip into the
// recursion y(i) = A(i) y(i-1) - B(i) y(i-2) + C(i) + D(i). False when a node's equation has no
// pivot left (the run stopped, or the stiffness case ended).
bool Eliminate_From_Tip(Engine_State& state, const Difference_Terms t, double tip_shear) {
  auto& rec = state.recursion;
  const int N = t.N;
  const double T = t.T;
  const double h3 = t.h * t.h * t.h;
  auto& A = rec.rd_CoefA;
  auto& B = rec.rd_CoefB;
  auto& C = rec.rd_CoefC;
  auto& D = rec.rd_CoefD;

  // Tip: zero moment, y(N+1) = 2 y(N) - y(N-1), and the shear equal to the tip spring force.
  {
    const double sum = t.R(N - 1) + t.R(N);
    const double den = sum - 2.0 * T + t.k(N);
    if (den == 0.0) {
      Stop_For_Singular_Equations(state, Singular_Part::From_Node_To_Tip, N);
      return false;
    }
    A[At(N)] = 2.0 * (sum - T) / den;
    B[At(N)] = sum / den;
    C[At(N)] = t.w(N) / den;
    D[At(N)] = -2.0 * tip_shear * h3 / den;
    A[At(N + 1)] = 2.0;
    B[At(N + 1)] = 1.0;
    C[At(N + 1)] = 0.0;
    D[At(N + 1)] = 0.0;
  }
  for (int i = N - 1; i >= 1; --i) {
    const double Ri = t.R(i);
    const double Rm = t.R(i - 1);
    const double Rp = t.R(i + 1);
    const double A1 = A[At(i + 1)];
    const double B1 = B[At(i + 1)];
    const double A2 = A[At(i + 2)];
    const double B2 = B[At(i + 2)];
    const double den = (2.0 * Ri - T) * (2.0 - A1) + t.k(i) + Rm + Rp * (1.0 - B2 - A1 * (2.0 - A2));
    if (den == 0.0) {
      Stop_For_Singular_Equations(state, Singular_Part::From_Node_To_Tip, i);
      return false;
    }
    const double carry = 2.0 * Ri + (2.0 - A2) * Rp;
    A[At(i)] = (2.0 * (Ri + Rm) - (1.0 - B1) * T - carry * B1) / den;
    B[At(i)] = Rm / den;
    C[At(i)] = (t.w(i) + C[At(i + 1)] * (carry - T) - C[At(i + 2)] * Rp) / den;
    D[At(i)] = (D[At(i + 1)] * (carry - T) - D[At(i + 2)] * Rp) / den;
  }
  return true;
}

// The deflections at the head from the head conditions of the load type and the recursion of
// the top nodes, with R = R(2). False when the head system is singular.
bool Solve_Head_Conditions(Engine_State& state, const Difference_Terms& t, Head_Deflections& out) {
  const auto& nodes = state.pile_nodes;
  const auto& rec = state.recursion;
  const auto& head = state.head;
  auto& sys = state.head_system;
  const auto& A = rec.rd_CoefA;
  const auto& B = rec.rd_CoefB;
  const auto E = [&](int i) { return rec.rd_CoefC[At(i)] + rec.rd_CoefD[At(i)]; };
  const double h = t.h;
  const double h2 = h * h;
  const double h3 = h2 * h;
  const double T = t.T;
  const double Rh = t.R(2);
  const double P = head.rd_HeadShear;
  const double M = head.rd_HeadMoment;
  const double S = head.rd_SpecifiedSlope;
  auto& F = sys.F;
  auto& G = sys.G;
  const auto& YG = sys.YG;
  if (head.i_HeadLoadType == kHeadDeflectionAndSlope) {
    // The specified deflection is taken relative to the soil movement at the head.
    out.y1 = head.rd_SpecifiedDeflection + nodes.rd_NodeSoilMovement[1];
    out.y2 = (A[2] * out.y1 + 2.0 * h * S * B[2] + E(2)) / (1.0 + B[2]);
    out.y0 = out.y2 - 2.0 * h * S;
    out.ym1 = (A[1] * out.y0 - out.y1 + E(1)) / B[1];
  } else if (head.i_HeadLoadType == kHeadDeflectionAndMoment) {
    // Unknowns y(2), y(1), y(0), y(-1); the unused fifth row and column stay zero for the dump.
    for (auto& row : F) row.fill(0.0);
    G.fill(0.0);
    F[1] = {0.0, 1.0, -2.0, 1.0, 0.0, 0.0};
    G[1] = M * h2 / Rh;
    F[2] = {0.0, 0.0, 1.0, 0.0, 0.0, 0.0};
    G[2] = head.rd_SpecifiedDeflection;
    F[3] = {0.0, 1.0, -A[2], B[2], 0.0, 0.0};
    G[3] = E(2);
    F[4] = {0.0, 0.0, 1.0, -A[1], B[1], 0.0};
    G[4] = E(1);
    if (!Solve_Head_Equations(state, 4)) return false;
    out.y2 = YG[1];
    out.y1 = YG[2];
    out.y0 = YG[3];
    out.ym1 = YG[4];
  } else {
    // Unknowns y(3), y(2), y(1), y(0), y(-1). Row 1 is the head shear, row 4 the second
    // condition of the load type (any type other than 2 and 3 takes the moment of type 1).
    const double s2 = 2.0 - T / Rh;
    F[1] = {0.0, 1.0, -s2, 0.0, s2, -1.0};
    G[1] = 2.0 * P * h3 / Rh;
    F[2] = {0.0, 1.0, -A[3], B[3], 0.0, 0.0};
    G[2] = E(3);
    F[3] = {0.0, 0.0, 1.0, -A[2], B[2], 0.0};
    G[3] = E(2);
    if (head.i_HeadLoadType == kHeadShearAndSlope) {
      F[4] = {0.0, 0.0, 1.0, 0.0, -1.0, 0.0};
      G[4] = 2.0 * h * S;
    } else if (head.i_HeadLoadType == kHeadShearAndRotationalStiffness) {
      // Head moment equal to the rotational stiffness times the head slope.
      const double c = h * head.rd_RotationalStiffness / (2.0 * Rh);
      F[4] = {0.0, 0.0, 1.0 - c, -2.0, 1.0 + c, 0.0};
      G[4] = 0.0;
    } else {
      F[4] = {0.0, 0.0, 1.0, -2.0, 1.0, 0.0};
      G[4] = M * h2 / Rh;
    }
    F[5] = {0.0, 0.0, 0.0, 1.0, -A[1], B[1]};
    G[5] = E(1);
    if (!Solve_Head_Equations(state, 5)) return false;
    out.y2 = YG[2];
    out.y1 = YG[3];
    out.y0 = YG[4];
    out.ym1 = YG[5];
  }
  return true;
}

// The head deflections put in place and the rest of the N nodes found down the recursion,
// with DYMAX, the largest change against the deflections they replace.
void Back_Substitute_Deflections(Engine_State& state, int N, const Head_Deflections& head) {
  auto& nodes = state.pile_nodes;
  const auto& rec = state.recursion;
  const auto& A = rec.rd_CoefA;
  const auto& B = rec.rd_CoefB;
  const auto E = [&](int i) { return rec.rd_CoefC[At(i)] + rec.rd_CoefD[At(i)]; };
  auto& y = nodes.rd_Deflection;
  // The old deflections are compared before they are overwritten.
  double dymax = Larger_Change(std::abs(y[2] - head.y2), std::abs(y[1] - head.y1));
  y[1] = head.y1;
  y[2] = head.y2;
  nodes.rd_Deflection0 = head.y0;
  nodes.rd_DeflectionMinus1 = head.ym1;
  // The larger change is kept with a plain maximum, which passes over a change that is not a
  // number; such a change shows in the sum of all changes instead (changes are never negative,
  // so nothing else makes the sum not a number), and the loop needs no test of each change.
  double every_change = dymax;
  for (int i = 3; i <= N; ++i) {
    const double yi = A[At(i)] * y[At(i - 1)] - B[At(i)] * y[At(i - 2)] + E(i);
    const double change = std::abs(y[At(i)] - yi);
    dymax = change > dymax ? change : dymax;
    every_change += change;
    y[At(i)] = yi;
  }
  if (std::isnan(every_change)) dymax = every_change;
  y[At(N + 1)] = 2.0 * y[At(N)] - y[At(N - 1)];
  nodes.DYMAX = dymax;
}

}  // namespace

void Solve_Pile_Deflections(Engine_State& state) {
  auto& nodes = state.pile_nodes;
  const int N = nodes.i_Number_of_Nodes;
  // The set-up refuses node counts outside the arrays: another count is a fault, and a
  // solution left unsolved would leave the previous largest change to converge on.
  Checked_In_Range(N, 2, kMaxNodes, "node count of the finite-difference solution");
  nodes.rd_NodeEI[1] = nodes.rd_NodeEI[2];

  const double h = nodes.rd_IncrementLength;
  const double h2 = h * h;
  const Difference_Terms terms{nodes, N, h, state.head.rd_HeadAxialLoad * h2, h2 * h2};
  // The tip spring acts with the force of the previous solution's tip deflection.
  const double Vt = Tip_Shear_Force(state.tip_shear, nodes.rd_Deflection[At(N)]);
  nodes.rd_CurrentTipShear = Vt;

  if (!Eliminate_From_Tip(state, terms, Vt)) return;
  Head_Deflections head;
  if (!Solve_Head_Conditions(state, terms, head)) return;
  Back_Substitute_Deflections(state, N, head);
}

}  // namespace vgo
