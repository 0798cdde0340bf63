// Lookups along the pile that the pile set-up, the readers' checks and the p-y criteria all
// make: the pile's properties and the mean distributed load at a position. They read only
// input tables, so they stand on the floor every room may use.
#pragma once

#include "core/depth_rounding.h"
#include "core/engine_state.h"

namespace vgo {

// Fills state.pile_properties for a position x along the pile (the measure of the section
// property depths). The bending stiffness is the product E*I interpolated, not its factors.
// Above the first row and below the last the nearer end row holds; nothing is extrapolated.
// On a boundary between two sections the upper section's bottom row holds, as the section map
// gives the node to that section.
void Interpolate_Pile_Properties(Engine_State& state, double x);

// The part of the increment of the node at position x that lies on the pile: [x - h/2,
// x + h/2] for every node but the head and the tip, whose halves above the head and below the
// tip are cut off.
struct Load_Cell {
  double top = 0.0;
  double bottom = 0.0;
  double length = 0.0;
};
Load_Cell Node_Load_Cell(const Engine_State& state, double x);

// The mean of the distributed-load profile over the node's cell (Node_Load_Cell), divided by
// the cell's whole length, so that a part of the cell outside the profile counts as no load.
double Average_Distributed_Load(const Engine_State& state, double x);

// Sum over the LRFD load types of the load factor of combination c times node i's load.
double Combine_Factored_Distributed_Load(const Engine_State& state, int i, int c);

// The distributed load on node i (at position s along the axis) of the case under way: the
// factored combination of an LRFD run, the mean of the LOADING profile otherwise. What the
// node's load holds besides, as the soil movement's term, is added to this.
double Node_Distributed_Load(const Engine_State& state, int i, double s);

// The trapezoid integral behind Average_Distributed_Load, over any profile that D(k) and W(k)
// read (the LRFD loads keep theirs in a table by point and load): points 1..n, depths
// ascending, two equal depths a step, no load outside the profile. An end within rounding of
// a point lies on it. The ends are located by search only, so every interpolation divides by
// a segment of positive length.
template <class Depth, class Load>
double Integrate_Load_Profile(int n, const Depth& D, const Load& W, double a, double b, const Depth_Rounding& along) {
  for (int k = 1; k <= n; ++k) {
    if (along.on(a, D(k))) a = D(k);
    if (along.on(b, D(k))) b = D(k);
  }
  if (n <= 0 || b <= D(1) || a > D(n)) return 0.0;
  // Lower end: the first point at or below it.
  int i = 1;
  while (i < n && a > D(i)) ++i;
  double wa = W(i);
  if (a < D(i)) {
    if (i > 1) {
      wa = W(i - 1) + (a - D(i - 1)) * (W(i) - W(i - 1)) / (D(i) - D(i - 1));
    } else {
      a = D(1);  // the increment begins above the profile
    }
  }
  if (i < n && a == D(i) && D(i + 1) == D(i)) {
    ++i;  // a step at the lower end: the load below it
    wa = W(i);
  }
  // Upper end: the first point at or below it; at a step the load above it.
  int j = 1;
  while (j <= n && b > D(j)) ++j;
  double wb = 0.0;
  if (j > n) {
    j = n;
    b = D(n);
    wb = W(n);
  } else if (b == D(j)) {
    wb = W(j);
  } else {
    wb = W(j - 1) + (b - D(j - 1)) * (W(j) - W(j - 1)) / (D(j) - D(j - 1));
  }
  if (j < i) return 0.0;
  if (i == j) return (b - a) * (wa + wb) / 2.0;
  if (j == i + 1) return ((D(i) - a) * (wa + W(i)) + (b - D(i)) * (wb + W(i))) / 2.0;
  double sum = (D(i) - a) * (wa + W(i)) / 2.0;
  for (int k = i; k < j; ++k) sum += (D(k + 1) - D(k)) * (W(k) + W(k + 1)) / 2.0;
  return sum + (b - D(j)) * (wb + W(j)) / 2.0;
}

}  // namespace vgo
