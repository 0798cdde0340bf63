// An independent solution for whole-run tests: a free pile of constant bending stiffness on
// nonlinear springs p(y, x), with a shear and a moment at its head, by central differences on
// a mesh of its own and secant iteration of the springs. Written apart from the engine (its
// own unknowns, boundary rows and band elimination), so that a run can be held to a number.
#pragma once

#include <functional>

namespace vgo::testing {

struct Beam_On_Springs {
  double length = 0.0;
  double EI = 0.0;
  int increments = 400;
  double shear = 0.0;   // at the head, in the direction of positive deflection
  double moment = 0.0;  // at the head, of the sign that deflects the head that way too
  // The soil resistance (force per length) at deflection y >= 0 and depth x below the head.
  std::function<double(double y, double x)> p;
};

struct Beam_Solution {
  double head_deflection = 0.0;
  double largest_moment = 0.0;  // largest |EI y''| over the nodes
  int iterations = 0;
  bool converged = false;
};

Beam_Solution Solve_Beam_On_Springs(const Beam_On_Springs& beam);

}  // namespace vgo::testing
