// The concrete law of the section computation: the parameters a section derives from its
// strength, and the stress of every slice under a trial strain state, tension to cracking
// included. One law serves every section that has concrete.
#pragma once

#include <cmath>

#include "core/engine_state.h"

namespace vgo {

// Ec, fr, eps0, et and 0.6 fy of the working set's concrete and steel; model code 1 (no
// concrete) sets Ec to 0 alone.
void Compute_Concrete_Parameters(Engine_State& state, int model_code);

// The concrete of every slice from rd_Slice_Strain; sets b_Concrete_Cracked and records the
// strain of the tension face of the current point.
void Compute_Concrete_Slice_Stresses(Engine_State& state);
// The law of one trial strain state, slice by slice, for a pass that computes more than the
// concrete (the neutral-axis search evaluates it a thousand times a curve).
struct Concrete_Slice_Law {
  double fc = 0.0;
  double eps0 = 0.0;
  double fr = 0.0;
  double prestrain = 0.0;
  // 0.15 f'c and the strain span of the descending line, as its formula groups them.
  double descent = 0.0;
  double descent_span = 0.0;
  bool cracked_by_thrust = false;
};

namespace concrete_law {
inline constexpr double kCrushingStrain = static_cast<double>(0.0038f);
inline constexpr double kDescent = static_cast<double>(0.15f);
// Crushed concrete keeps this much stress (stress unit of the computation), not zero.
inline constexpr double kCrushedStress = static_cast<double>(0.001f);
inline double Parabola(double fc, double x) { return fc * (2.0 * x - x * x); }
}  // namespace concrete_law

// The law of the current point of a concrete-law section; records the strain of the tension face
// and sets cracked when that face is already past the fracture strain.
Concrete_Slice_Law Concrete_Law_Of_Point(Engine_State& state, bool& cracked);

// The stress of a slice at strain e (prestrain not yet added); tension beyond rupture, or any
// tension once cracked, carries nothing and sets cracked.
inline double Concrete_Slice_Stress(const Concrete_Slice_Law& law, double strain, bool& cracked) {
  using namespace concrete_law;
  const double e = strain + law.prestrain;
  if (e <= 0.0) {
    if (cracked) return 0.0;
    const double x = std::fabs(e) / law.eps0;
    const double f = -Parabola(law.fc, x);
    if (f < law.fr || law.cracked_by_thrust) {
      cracked = true;
      return 0.0;
    }
    return f;
  }
  if (e <= kCrushingStrain) {
    const double x = e / law.eps0;
    return x < 1.0 ? Parabola(law.fc, x) : law.fc - law.descent * (e - law.eps0) / law.descent_span;
  }
  return kCrushedStress;
}

// The concrete inside a steel core (core concrete model code 2): the parabola alone.
void Compute_Inner_Concrete_Slice_Stresses(Engine_State& state);

}  // namespace vgo
