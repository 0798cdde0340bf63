// Slice strains and the maxima of a curve point. Compression is positive; the steel maxima
// are the signed values of largest magnitude, the first slice winning a tie.
#include "section/slice_strains.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/array_index.h"
#include "core/internal_checks.h"

namespace vgo {

namespace {

// Plain maximum, with no magnitude test: with compression positive it picks the largest
// compressive value and is used for the concrete column. The range must hold at least one slice,
// since a[first] seeds the result.
double Largest(const Slice_Array& a, int first, int last) {
  double best = a[At(first)];
  for (int i = first + 1; i <= last; ++i) best = std::max(best, a[At(i)]);
  return best;
}

// Keeps the signed value of largest magnitude. The strict > lets the first slice win a tie: for -5
// then 5 the result is -5.
double Largest_Magnitude(const Slice_Array& a, int first, int last) {
  double best = a[At(first)];
  for (int i = first + 1; i <= last; ++i) {
    if (std::fabs(a[At(i)]) > std::fabs(best)) best = a[At(i)];
  }
  return best;
}

}  // namespace

void Compute_Slice_Strains(Engine_State& state, double phi, double c) {
  auto& work = state.section;
  for (int i = 1; i <= work.slices.i_Number_of_Slices; ++i) {
    // Centroids are measured down from the top, so a slice above the neutral axis (centroid < c)
    // gets a positive, compressive strain. For example, phi 0.001, c 10 and centroid 2 give 0.008.
    work.stresses.rd_Slice_Strain[At(i)] = phi * (c - work.slices.rd_Slice_Centroid[At(i)]);
  }
}

void Record_Steel_Maxima(Engine_State& state) {
  auto& work = state.section;
  auto& mc = work.mc;
  const auto& st = work.stresses;
  const int n = work.slices.i_Number_of_Slices;
  // Both indices are range-checked before they address the tables of maxima.
  const std::size_t k = At(Checked_In_Range(mc.i_Thrust_Index, 1, kMaxAxialThrusts, "thrust index"));
  const std::size_t p = At(Checked_In_Range(mc.ICURVE, 1, kMaxCurvePoints, "curvature point"));
  const int kind = work.Section_Kind;
  const int curve = work.Reinforcement_Curve_Type;
  // A steel pipe has only its wall, so only the casing column is filled.
  if (kind == kKindSteelPipe) {
    mc.rd_Max_Casing_Stress[k][p] = Largest_Magnitude(st.rd_Slice_Stress_Casing, 1, n);
    return;
  }
  const bool bars = curve == kCurveBars && (kind == kKindRectangle || kind == kKindCircle || kind == kKindCased);
  // Other combinations record nothing: bars on the other kinds, or curve types below kCurveRichard
  // other than the bar curve unless the kind is cased with core.
  if (!bars && curve < kCurveRichard && kind != kKindCasedWithCore) return;
  mc.rd_Max_Concrete_Stress[k][p] = Largest(st.rd_Slice_Stress_Concrete, 1, n);
  mc.rd_Max_Steel_Stress[k][p] = Largest_Magnitude(st.rd_Slice_Stress_Rebar, 1, n);
  // For curve types at or above kCurveRichard, only the concrete and steel columns are written.
  if (curve >= kCurveRichard) return;
  if (kind == kKindCased || kind == kKindCasedWithCore) {
    mc.rd_Max_Casing_Stress[k][p] = Largest_Magnitude(st.rd_Slice_Stress_Casing, 1, n);
  }
  if (kind == kKindCasedWithCore) {
    // The insert slice range is clamped to 1..N. An empty range leaves the core column untouched.
    const int first = std::max(work.slices.i_Insert_First_Slice, 1);
    const int last = std::min(work.slices.i_Insert_Last_Slice, n);
    if (first <= last) mc.rd_Max_Core_Stress[k][p] = Largest_Magnitude(st.rd_Slice_Stress_Insert, first, last);
  }
}

}  // namespace vgo
