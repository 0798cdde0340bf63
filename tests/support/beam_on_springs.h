// An independent solution for whole-run tests: a free pile of constant bending stiffness on
// nonlinear springs p(y, x), with a shear and a moment at its head, by central differences on
// a mesh of its own and secant iteration of the springs. Written apart from the engine (its
// own unknowns, boundary rows and band elimination), so that a run can be held to a number.
#pragma once

#include <functional>

namespace vgo::testing {

// Every member given: a pile of `length` and bending stiffness `EI` in `increments` equal
// steps; at its head a `shear` in the direction of positive deflection and a `moment` of the
// sign that deflects the head that way too; `p`, the soil resistance (force per length) at
// deflection y >= 0 and depth x below the head.
struct Beam_On_Springs {
  double length, EI;
  int increments;
  double shear, moment;
  std::function<double(double y, double x)> p;
};

// The head's deflection, the largest |EI y''| over the nodes, and the secant iterations taken
// (converged: the last changed no deflection by more than 1e-9 of the largest; a secant
// iteration over curves with kinks may circle within some 1e-10 of its answer).
struct Beam_Solution {
  double head_deflection, largest_moment;
  int iterations;
  bool converged;
};

Beam_Solution Solve_Beam_On_Springs(const Beam_On_Springs& beam);

}  // namespace vgo::testing
