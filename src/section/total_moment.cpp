// Total moment of a curve point. The moment of a concrete section is kept from falling: after
// its peak the curve carries the largest moment developed so far, so the stiffness update of
// the pile never meets a falling branch. The steel pipe keeps the moment it computes.
#include "section/total_moment.h"

#include <algorithm>
#include <cstddef>

#include "core/array_index.h"
#include "core/internal_checks.h"

namespace vgo {

namespace {

// Lever arm of slice i about mid-depth: positive above it.
double Lever_Arm(const Section_Work& work, int i) {
  // For example, depth 24 and centroid 3 give a lever arm of 9. A centroid below mid-depth gives a
  // negative arm.
  return work.geometry.rd_Depth / 2.0 - work.slices.rd_Slice_Centroid[At(i)];
}

// Forces are taken as already computed per slice. Only the insert routine passes a sub-range.
double Force_Moment(const Section_Work& work, const Slice_Array& force, int first, int last) {
  double total = 0.0;
  for (int i = first; i <= last; ++i) total += force[At(i)] * Lever_Arm(work, i);
  return total;
}

// Concrete enters as stress times slice area over all slices, rather than as a stored force.
double Stress_Moment(const Section_Work& work, const Slice_Array& stress, const Slice_Array& area) {
  double total = 0.0;
  for (int i = 1; i <= work.slices.i_Number_of_Slices; ++i) total += stress[At(i)] * area[At(i)] * Lever_Arm(work, i);
  return total;
}

}  // namespace

void Calculate_Concrete_Moment(Engine_State& state) {
  auto& work = state.section;
  work.moment_totals.rd_Concrete_Moment =
      Stress_Moment(work, work.stresses.rd_Slice_Stress_Concrete, work.slices.rd_Slice_Area_Concrete);
}

void Calculate_Rebar_Moment(Engine_State& state) {
  auto& work = state.section;
  work.moment_totals.rd_Rebar_Moment = Force_Moment(work, work.forces.rd_Slice_Force_Rebar, 1, work.slices.i_Number_of_Slices);
}

void Calculate_Shell_Moment(Engine_State& state) {
  auto& work = state.section;
  work.moment_totals.rd_Shell_Moment = Force_Moment(work, work.forces.rd_Slice_Force_Casing, 1, work.slices.i_Number_of_Slices);
}

void Calculate_Core_Moment(Engine_State& state) {
  auto& work = state.section;
  // This uses the same clamped insert range as the core stresses, so slices outside the insert
  // contribute nothing.
  const int first = std::max(work.slices.i_Insert_First_Slice, 1);
  const int last = std::min(work.slices.i_Insert_Last_Slice, work.slices.i_Number_of_Slices);
  work.moment_totals.rd_Core_Moment = Force_Moment(work, work.forces.rd_Slice_Force_Insert, first, last);
}

void Calculate_Concrete_Core_Moment(Engine_State& state) {
  auto& work = state.section;
  work.moment_totals.rd_Inner_Concrete_Moment =
      Stress_Moment(work, work.stresses.rd_Slice_Stress_Inner_Concrete, work.slices.rd_Slice_Area_Inner_Concrete);
}

void Compute_Total_Moment(Engine_State& state, int k) {
  auto& work = state.section;
  auto& mc = work.mc;
  auto& m = work.moment_totals;
  // Resetting the totals leaves every part not computed for this kind at zero. An unlisted kind
  // keeps M at zero.
  m = Section_Moment_Totals{};
  const int kind = work.Section_Kind;
  double M = 0.0;
  switch (kind) {
    case kKindRectangle:
    case kKindCircle:
    case kKindOutline:
    case kKindOutlineWithInserts:
      Calculate_Concrete_Moment(state);
      Calculate_Rebar_Moment(state);
      M = m.rd_Concrete_Moment + m.rd_Rebar_Moment;
      break;
    case kKindRectangleWithVoid:
      Calculate_Concrete_Moment(state);
      Calculate_Rebar_Moment(state);
      Calculate_Core_Moment(state);
      M = m.rd_Concrete_Moment + m.rd_Rebar_Moment + m.rd_Core_Moment;
      break;
    case kKindCircleWithInsert:
      Calculate_Concrete_Moment(state);
      Calculate_Rebar_Moment(state);
      Calculate_Core_Moment(state);
      Calculate_Concrete_Core_Moment(state);
      M = m.rd_Concrete_Moment + m.rd_Rebar_Moment + m.rd_Core_Moment + m.rd_Inner_Concrete_Moment;
      break;
    case kKindCased:
      Calculate_Concrete_Moment(state);
      Calculate_Rebar_Moment(state);
      Calculate_Shell_Moment(state);
      M = m.rd_Concrete_Moment + m.rd_Rebar_Moment + m.rd_Shell_Moment;
      break;
    case kKindCasedWithCore:
      Calculate_Concrete_Moment(state);
      Calculate_Rebar_Moment(state);
      Calculate_Shell_Moment(state);
      Calculate_Core_Moment(state);
      Calculate_Concrete_Core_Moment(state);
      M = m.rd_Concrete_Moment + m.rd_Rebar_Moment + m.rd_Shell_Moment + m.rd_Core_Moment + m.rd_Inner_Concrete_Moment;
      break;
    case kKindSteelPipe:
      Calculate_Shell_Moment(state);
      M = m.rd_Shell_Moment;
      break;
    default:
      break;
  }
  const std::size_t kk = At(Checked_In_Range(k, 1, kMaxAxialThrusts, "thrust index"));
  const int p = Checked_In_Range(mc.ICURVE, 1, kMaxCurvePoints, "curvature point");
  const std::size_t pp = At(p);
  const bool pipe = kind == kKindSteelPipe;
  double& moment = mc.rd_Moment[kk][pp];
  moment = M;
  // The previous point already holds the running maximum, so the stored curve never falls. For
  // example, previous 500 and M 480 store 500, while the raw M is kept in moment_totals.
  if (!pipe && p > 1) moment = std::max(mc.rd_Moment[kk][pp - 1], M);
  const double phi = mc.rd_Curvature[kk][pp];
  const double c = mc.rd_Neutral_Axis_Depth[kk][pp];
  // The stiffness is the secant, taken from the possibly raised moment rather than the raw one.
  mc.rd_Bending_Stiffness[kk][pp] = moment / phi;
  // This is the strain at the bottom fibre, depth below the top. For example, phi 0.0002, c 6 and
  // depth 24 give -0.0036, in tension.
  mc.rd_Max_Tens_Strain[kk][pp] = phi * (c - work.geometry.rd_Depth);
  // Concrete sections add the concrete initial strain (nonzero only after prestressing), while the
  // pipe has no such strain.
  mc.rd_Max_Comp_Strain[kk][pp] = pipe ? phi * c : work.materials.rd_Concrete_Initial_Strain + phi * c;
}

}  // namespace vgo
