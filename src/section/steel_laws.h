// The steel of a section under a trial strain state: bars or strands by the law their curve
// type selects, the steel core pipe and the casing or pipe wall elastic-perfectly plastic, with
// the yield and sixty-percent marks of the current thrust.
#pragma once

#include <cmath>

#include "core/engine_state.h"

namespace vgo {

void Compute_Rebar_Slice_Stresses(Engine_State& state);

// Bars of the elastic-perfectly plastic law (curve type 2), slice by slice.
struct Bar_Slice_Law {
  double E = 0.0;
  double fy = 0.0;
  double sixty_percent = 0.0;
  // A section without bars has no bar to yield.
  bool has_bars = false;
};
Bar_Slice_Law Bar_Law_Of(const Section_Work& work);

// The stress of a bar at strain e; raises the sixty-percent and yield marks it reaches.
inline double Bar_Slice_Stress(const Bar_Slice_Law& law, double e, bool& above_sixty, bool& yielded) {
  const double stress = law.E * e;
  if (std::fabs(stress) > law.sixty_percent) above_sixty = true;
  if (stress > law.fy) {
    yielded = yielded || law.has_bars;
    return law.fy;
  }
  if (stress < -law.fy) {
    yielded = yielded || law.has_bars;
    return -law.fy;
  }
  return stress;
}

void Compute_Core_Steel_Slice_Stresses(Engine_State& state);
void Compute_Casing_Steel_Stress(Engine_State& state);

// The stress of a strand or high-strength bar (laws 4 to 9) at strain e, prestrain included,
// in ksi; the deformed bars of law 9 yield at fpu_ksi, the strength of the section's bars.
double Strand_Law_Stress_Ksi(int curve_type, double e, double fpu_ksi);

// The strand law of the current section in its stress unit: the curve type, the strength of
// its deformed bars and the factor from ksi.
struct Strand_Law {
  int curve_type = 0;
  double fpu_ksi = 0.0;
  double scale = 1.0;
};
Strand_Law Strand_Law_Of(const Engine_State& state);

// The stress of a strand at strain e, prestrain included, in the section's stress unit (0 for
// a curve type without a strand law).
double Strand_Stress(const Strand_Law& law, double e);

}  // namespace vgo
