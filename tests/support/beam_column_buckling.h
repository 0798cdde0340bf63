// An independent buckling solution for stability tests: a beam-column of constant bending
// stiffness on Winkler springs, by cubic (Hermite) finite elements with their consistent
// spring and geometric stiffness, and a full symmetric eigenvalue solve (Jacobi rotations).
// It shares nothing with the engine: no difference equations, no recursion, no pivots.
#pragma once

#include <functional>
#include <vector>

namespace vgo::testing {

// A pile of `length` in `elements` equal elements (a node at every change of the springs),
// springs `k(x)` (force per length per deflection) at depth x below the head, free at the tip;
// at the head free, or with its rotation held (`head_rotation_held`) and its deflection held too
// (`head_deflection_held`); `base_fixed` holds the tip in deflection and rotation (the
// cantilever of the closed form).
struct Beam_Column_On_Springs {
  double length = 0.0;
  double EI = 0.0;
  int elements = 0;
  std::function<double(double x)> k;
  bool head_rotation_held = false;
  bool base_fixed = false;
  bool head_deflection_held = false;
};

// The lowest `count` buckling loads (axial compression at which the stiffness is singular),
// in ascending order.
std::vector<double> Buckling_Loads(const Beam_Column_On_Springs& beam, int count);

// The deflection of the head under a lateral head shear V and an axial thrust P (below the
// first buckling load), the head rotation held or free as in `beam`.
double Head_Deflection_Under_Thrust(const Beam_Column_On_Springs& beam, double V, double P);

}  // namespace vgo::testing
