// Axial force and neutral-axis search. The force of a trial depth sums only the materials the
// section kind has; a component the kind does not count keeps its last value and stays out of
// the total. The search keeps the best iterate it has seen, so a correction that has become
// small at a worse residual restarts from there instead of being accepted. Newton's iteration
// cannot settle where the force of the section has no depth that equals the thrust, or only a
// sliver between two crushing slices: under a high thrust, at the curvature step that takes
// the compression face towards crushing. A bracketed search then decides.
#include "section/neutral_axis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/array_index.h"
#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "section/concrete_law.h"
#include "section/slice_strains.h"
#include "section/steel_laws.h"

namespace vgo {

namespace {

constexpr int kMaxSearchIterations = 1000;

// Step of the central difference and tolerance on the correction, per unit system: inches in
// US runs, the same lengths in metres otherwise.
constexpr double kStepUS = static_cast<double>(1.0E-7f);
constexpr double kToleranceUS = static_cast<double>(1.0E-6f);
constexpr double kStepSI = static_cast<double>(2.54E-9f);
constexpr double kToleranceSI = static_cast<double>(2.54E-8f);
// Where the force does not change with the depth, the axis is nudged by this much.
constexpr double kFlatCorrection = static_cast<double>(1.0E-8f);

// The bracketed search: a strain far beyond every law's yield and crushing, for the depths far
// above and far below the section, and the number of steps into which it cuts the crushing
// strain (or the strain range across the section, when that is larger) as it looks for the
// first depth at which the force reaches the thrust.
constexpr double kFarStrain = 1.0;
using concrete_law::kCrushingStrain;
constexpr int kBracketSteps = 100;
constexpr int kMaxBisections = 200;

double Sum_Products(const Slice_Array& area, const Slice_Array& stress, Slice_Array& force, int n) {
  double total = 0.0;
  for (int i = 1; i <= n; ++i) {
    force[At(i)] = area[At(i)] * stress[At(i)];
    total += force[At(i)];
  }
  return total;
}

void Concrete_Force(Section_Work& work) {
  work.force_totals.rd_Concrete_Force =
      Sum_Products(work.slices.rd_Slice_Area_Concrete, work.stresses.rd_Slice_Stress_Concrete,
                   work.forces.rd_Slice_Force_Concrete, work.slices.i_Number_of_Slices);
}

void Rebar_Force(Section_Work& work) {
  work.force_totals.rd_Rebar_Force = Sum_Products(work.slices.rd_Slice_Area_Rebar, work.stresses.rd_Slice_Stress_Rebar,
                                                  work.forces.rd_Slice_Force_Rebar, work.slices.i_Number_of_Slices);
}

// Concrete and bars alone, the concrete by its law: one pass makes each slice's strain, both
// stresses and both forces, and both sums in slice order, as the separate passes make them.
bool Concrete_And_Bars_In_One_Pass(const Section_Work& work) {
  switch (work.Section_Kind) {
    case kKindRectangle:
    case kKindCircle:
    case kKindOutline:
    case kKindOutlineWithInserts:
      return work.Reinforcement_Curve_Type == kCurveBars && work.materials.i_Concrete_Model_Code == kConcreteLaw;
    default:
      return false;
  }
}

// The laws of the current point and the marks one pass over the slices raises.
struct Concrete_And_Bar_Pass {
  bool cracked = false;
  bool above_sixty = false;
  bool yielded = false;
  Concrete_Slice_Law concrete;
  Bar_Slice_Law bars;

  explicit Concrete_And_Bar_Pass(Engine_State& state)
      : concrete(Concrete_Law_Of_Point(state, cracked)), bars(Bar_Law_Of(state.section)) {}

  void Raise_Marks(Slice_Stresses& st) const {
    // Once a thrust's curve has cracked it stays cracked for the rest of that curve.
    st.b_Concrete_Cracked = st.b_Concrete_Cracked || cracked;
    st.b_Steel_Above_Sixty_Percent = st.b_Steel_Above_Sixty_Percent || above_sixty;
    st.b_Steel_Yielded = st.b_Steel_Yielded || yielded;
  }
};

void Concrete_And_Bar_Forces(Engine_State& state, double phi, double c) {
  auto& work = state.section;
  auto& st = work.stresses;
  auto& forces = work.forces;
  const auto& slices = work.slices;
  const int n = slices.i_Number_of_Slices;
  Concrete_And_Bar_Pass pass(state);
  double concrete_total = 0.0;
  double rebar_total = 0.0;
  for (int i = 1; i <= n; ++i) {
    const std::size_t s = At(i);
    const double e = phi * (c - slices.rd_Slice_Centroid[s]);
    st.rd_Slice_Strain[s] = e;
    const double fc = Concrete_Slice_Stress(pass.concrete, e, pass.cracked);
    const double fs = Bar_Slice_Stress(pass.bars, e, pass.above_sixty, pass.yielded);
    st.rd_Slice_Stress_Concrete[s] = fc;
    st.rd_Slice_Stress_Rebar[s] = fs;
    forces.rd_Slice_Force_Concrete[s] = slices.rd_Slice_Area_Concrete[s] * fc;
    forces.rd_Slice_Force_Rebar[s] = slices.rd_Slice_Area_Rebar[s] * fs;
    concrete_total += forces.rd_Slice_Force_Concrete[s];
    rebar_total += forces.rd_Slice_Force_Rebar[s];
  }
  // The bar stresses of slices the pass does not reach read zero, as a full pass leaves them.
  st.rd_Slice_Stress_Rebar[0] = 0.0;
  for (std::size_t s = At(std::max(n, 0)) + 1; s < st.rd_Slice_Stress_Rebar.size(); ++s) st.rd_Slice_Stress_Rebar[s] = 0.0;
  pass.Raise_Marks(st);
  work.force_totals.rd_Concrete_Force = concrete_total;
  work.force_totals.rd_Rebar_Force = rebar_total;
  work.force_totals.rd_Total_Axial_Force = concrete_total + rebar_total;
}

// The marks alone that an evaluation at depth c would raise: the search's first evaluation keeps
// nothing else, as every later one rewrites each slice and total.
void Raise_Concrete_And_Bar_Marks(Engine_State& state, double phi, double c) {
  const auto& slices = state.section.slices;
  Concrete_And_Bar_Pass pass(state);
  for (int i = 1; i <= slices.i_Number_of_Slices; ++i) {
    const double e = phi * (c - slices.rd_Slice_Centroid[At(i)]);
    Bar_Slice_Stress(pass.bars, e, pass.above_sixty, pass.yielded);
    // Only concrete in tension can crack.
    if (!pass.cracked && e + pass.concrete.prestrain <= 0.0) Concrete_Slice_Stress(pass.concrete, e, pass.cracked);
  }
  pass.Raise_Marks(state.section.stresses);
}

// The marks of the thrust as they stood when a search began.
struct Thrust_Marks {
  bool cracked = false;
  bool yielded = false;
  bool above_sixty = false;

  explicit Thrust_Marks(const Slice_Stresses& st)
      : cracked(st.b_Concrete_Cracked), yielded(st.b_Steel_Yielded), above_sixty(st.b_Steel_Above_Sixty_Percent) {}

  void Restore(Slice_Stresses& st) const {
    st.b_Concrete_Cracked = cracked;
    st.b_Steel_Yielded = yielded;
    st.b_Steel_Above_Sixty_Percent = above_sixty;
  }
};

// The largest axial force at curvature phi between the depths lo and hi around the largest of
// the scan's trials, by golden-section search: the force of the failed search's message.
template <class Force>
double Largest_Force_Between(const Force& F, double lo, double hi, double largest) {
  constexpr double kGolden = 0.6180339887498949;
  constexpr int kGoldenSteps = 60;
  double x1 = hi - kGolden * (hi - lo);
  double x2 = lo + kGolden * (hi - lo);
  double f1 = F(x1);
  double f2 = F(x2);
  largest = std::max({largest, f1, f2});
  for (int i = 0; i < kGoldenSteps; ++i) {
    if (f1 >= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kGolden * (hi - lo);
      f1 = F(x1);
      largest = std::max(largest, f1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kGolden * (hi - lo);
      f2 = F(x2);
      largest = std::max(largest, f2);
    }
  }
  return largest;
}

// The depth at which the axial force first reaches the thrust T at curvature phi, from a depth
// far above the section (every fibre in tension beyond yield, the least force the section has).
// Up to the depth at which the compression face reaches the peak of the concrete law the force
// rises with the depth, but for the small drop where the tension face leaves the cracked range
// and its concrete takes tension again; past it the concrete softens and its slices crush one
// by one, so the force may rise and fall. The compression-face strain is stepped through that
// span, finely enough to follow it, to find the first depth that brackets the thrust. Past the
// depth at which every slice has crushed the steel alone raises the force, up to a depth far
// below. Each trial starts from the marks of the search's start and sets the axis the
// concrete's crack test reads, so the force is a function of the depth alone and no rejected
// depth leaves a mark; the accepted depth is evaluated last. False when no depth carries the
// thrust; the least and the largest force of the depths tried are then in rd_Least_Force_Tried
// and rd_Largest_Force_Tried.
bool Bracketed_Depth(Engine_State& state, double T, double phi, double tol, const Thrust_Marks& marks, double& depth_found) {
  auto& work = state.section;
  auto& mc = work.mc;
  const double depth = work.geometry.rd_Depth;
  const auto F = [&](double x) {
    marks.Restore(work.stresses);
    mc.rd_Neutral_Axis = x;
    Compute_Axial_Thrust_Force(state, x);
    return work.force_totals.rd_Total_Axial_Force - T;
  };
  mc.rd_Least_Force_Tried = 0.0;
  mc.rd_Largest_Force_Tried = 0.0;
  if (!(phi > 0.0) || !std::isfinite(phi) || !(depth > 0.0)) return false;
  const double far = kFarStrain / phi;
  double a = -far;
  double Fa = F(a);
  mc.rd_Least_Force_Tried = Fa + T;
  mc.rd_Largest_Force_Tried = Fa + T;
  if (!(Fa < 0.0)) return false;
  double b = 0.0;
  double Fb = F(b);
  if (!(Fb >= 0.0)) {
    // The largest force of the trials, with the trials on either side of it.
    double best = Fb;
    double best_below = a;
    double best_above = depth + far;
    bool above_pending = true;
    const auto Note = [&](double x, double f, double previous) {
      if (above_pending) {
        best_above = x;
        above_pending = false;
      }
      if (f > best) {
        best = f;
        best_below = previous;
        above_pending = true;
      }
    };
    const double step = std::max(kCrushingStrain, phi * depth) / kBracketSteps;
    const double all_crushed = kCrushingStrain - work.materials.rd_Concrete_Initial_Strain + phi * depth;
    bool bracketed = false;
    for (int i = 1; !bracketed; ++i) {
      const double face = i * step;
      if (face > all_crushed + step) break;
      a = b;
      Fa = Fb;
      b = face / phi;
      Fb = F(b);
      Note(b, Fb, a);
      bracketed = Fb >= 0.0;
    }
    if (!bracketed) {
      a = b;
      Fa = Fb;
      b = depth + far;
      Fb = F(b);
      Note(b, Fb, a);
      if (!(Fb >= 0.0)) {
        mc.rd_Largest_Force_Tried = Largest_Force_Between(F, best_below, best_above, best) + T;
        return false;
      }
    }
  }
  for (int i = 0; i < kMaxBisections && b - a > tol; ++i) {
    const double m = 0.5 * (a + b);
    if (!(m > a && m < b)) break;
    const double Fm = F(m);
    if (Fm >= 0.0) {
      b = m;
      Fb = Fm;
    } else {
      a = m;
      Fa = Fm;
    }
  }
  depth_found = std::fabs(Fa) < std::fabs(Fb) ? a : b;
  F(depth_found);
  return true;
}

}  // namespace

void Compute_Casing_Force(Engine_State& state) {
  auto& work = state.section;
  auto& forces = work.forces;
  const int n = work.slices.i_Number_of_Slices;
  if (work.materials.rd_Casing_Thickness > 0.0) {
    work.force_totals.rd_Casing_Force = Sum_Products(work.slices.rd_Slice_Area_Casing, work.stresses.rd_Slice_Stress_Casing,
                                                     forces.rd_Slice_Force_Casing, n);
  } else {
    for (int i = 1; i <= n; ++i) forces.rd_Slice_Force_Casing[At(i)] = 0.0;
    work.force_totals.rd_Casing_Force = 0.0;
  }
}

void Compute_Core_Force(Engine_State& state) {
  auto& work = state.section;
  auto& totals = work.force_totals;
  totals.rd_Core_Force = 0.0;
  if (work.inserts.rd_Insert_Diameter[1] <= 0.0) return;
  const int first = std::max(work.slices.i_Insert_First_Slice, 1);
  const int last = std::min(work.slices.i_Insert_Last_Slice, work.slices.i_Number_of_Slices);
  // A void insert has no steel: its slices carry no force, whatever the insert stresses hold.
  const bool steel = work.inserts.rd_Insert_Wall_Thickness > 0.0;
  for (int i = first; i <= last; ++i) {
    const double f = steel ? work.slices.rd_Slice_Area_Core[At(i)] * work.stresses.rd_Slice_Stress_Insert[At(i)] : 0.0;
    work.forces.rd_Slice_Force_Insert[At(i)] = f;
    totals.rd_Core_Force += f;
  }
}

void Compute_Concrete_Force_Inside_Core(Engine_State& state) {
  auto& work = state.section;
  if (work.materials.i_Core_Concrete_Model_Code == kNoConcrete) {
    work.force_totals.rd_Inner_Concrete_Force = 0.0;
    return;
  }
  work.force_totals.rd_Inner_Concrete_Force =
      Sum_Products(work.slices.rd_Slice_Area_Inner_Concrete, work.stresses.rd_Slice_Stress_Inner_Concrete,
                   work.forces.rd_Slice_Force_Inner_Concrete, work.slices.i_Number_of_Slices);
}

void Compute_Axial_Thrust_Force(Engine_State& state, double x) {
  auto& work = state.section;
  auto& mc = work.mc;
  auto& totals = work.force_totals;
  const std::size_t k = At(Checked_In_Range(mc.i_Thrust_Index, 1, kMaxAxialThrusts, "thrust index"));
  const std::size_t p = At(Checked_In_Range(mc.ICURVE, 1, kMaxCurvePoints, "curvature point"));
  if (Concrete_And_Bars_In_One_Pass(work)) {
    Concrete_And_Bar_Forces(state, mc.rd_Curvature[k][p], x);
    return;
  }
  Compute_Slice_Strains(state, mc.rd_Curvature[k][p], x);
  switch (work.Section_Kind) {
    case kKindRectangle:
    case kKindCircle:
    case kKindOutline:
    case kKindOutlineWithInserts:
      Compute_Concrete_Slice_Stresses(state);
      Compute_Rebar_Slice_Stresses(state);
      Concrete_Force(work);
      Rebar_Force(work);
      totals.rd_Total_Axial_Force = totals.rd_Concrete_Force + totals.rd_Rebar_Force;
      break;
    case kKindRectangleWithVoid:
      Compute_Concrete_Slice_Stresses(state);
      Compute_Rebar_Slice_Stresses(state);
      Compute_Core_Steel_Slice_Stresses(state);
      Concrete_Force(work);
      Rebar_Force(work);
      Compute_Core_Force(state);
      totals.rd_Total_Axial_Force = totals.rd_Concrete_Force + totals.rd_Rebar_Force + totals.rd_Core_Force;
      break;
    case kKindCircleWithInsert:
      Compute_Concrete_Slice_Stresses(state);
      Compute_Rebar_Slice_Stresses(state);
      Compute_Core_Steel_Slice_Stresses(state);
      Compute_Inner_Concrete_Slice_Stresses(state);
      Concrete_Force(work);
      Rebar_Force(work);
      Compute_Core_Force(state);
      Compute_Concrete_Force_Inside_Core(state);
      totals.rd_Total_Axial_Force = totals.rd_Concrete_Force + totals.rd_Rebar_Force + totals.rd_Core_Force +
                                    totals.rd_Inner_Concrete_Force;
      break;
    case kKindCased:
      Compute_Concrete_Slice_Stresses(state);
      Compute_Casing_Steel_Stress(state);
      Compute_Rebar_Slice_Stresses(state);
      Concrete_Force(work);
      Compute_Casing_Force(state);
      Rebar_Force(work);
      totals.rd_Total_Axial_Force = totals.rd_Concrete_Force + totals.rd_Casing_Force + totals.rd_Rebar_Force;
      break;
    case kKindCasedWithCore:
      Compute_Concrete_Slice_Stresses(state);
      Compute_Casing_Steel_Stress(state);
      Compute_Rebar_Slice_Stresses(state);
      Compute_Core_Steel_Slice_Stresses(state);
      Compute_Inner_Concrete_Slice_Stresses(state);
      Concrete_Force(work);
      Compute_Casing_Force(state);
      Rebar_Force(work);
      Compute_Core_Force(state);
      Compute_Concrete_Force_Inside_Core(state);
      totals.rd_Total_Axial_Force = totals.rd_Concrete_Force + totals.rd_Casing_Force + totals.rd_Rebar_Force +
                                    totals.rd_Core_Force + totals.rd_Inner_Concrete_Force;
      break;
    case kKindSteelPipe:
      Compute_Casing_Steel_Stress(state);
      Compute_Casing_Force(state);
      totals.rd_Total_Axial_Force = totals.rd_Casing_Force;
      break;
    default:
      break;
  }
}

Axis_Search Find_Neutral_Axis(Engine_State& state, int k) {
  auto& work = state.section;
  auto& mc = work.mc;
  const std::size_t kk = At(Checked_In_Range(k, 1, kMaxAxialThrusts, "thrust index"));
  const double T = mc.rd_Section_Thrust[kk];
  const double depth = work.geometry.rd_Depth;
  const auto N = [&state](double x) {
    Compute_Axial_Thrust_Force(state, x);
    return state.section.force_totals.rd_Total_Axial_Force;
  };
  const std::size_t pp = At(Checked_In_Range(mc.ICURVE, 1, kMaxCurvePoints, "curvature point"));
  const double phi = mc.rd_Curvature[At(Checked_In_Range(mc.i_Thrust_Index, 1, kMaxAxialThrusts, "thrust index"))][pp];
  // Its value is not used, but like every evaluation it may raise the thrust's marks.
  if (Concrete_And_Bars_In_One_Pass(work)) {
    Raise_Concrete_And_Bar_Marks(state, phi, depth / 2.0);
  } else {
    N(depth / 2.0);
  }
  const Thrust_Marks marks(work.stresses);
  const bool us = work.i_Section_Units == i_USCS;
  const double h = us ? kStepUS : kStepSI;
  const double tol = us ? kToleranceUS : kToleranceSI;
  if (std::fabs(mc.rd_Neutral_Axis) > depth) mc.rd_Neutral_Axis = depth / 2.0;
  double best_x = 0.0;
  double best_residual = 0.0;
  for (int j = 1;; ++j) {
    const double x = mc.rd_Neutral_Axis;
    const double F = N(x) - T;
    const double F_minus = N(x - h) - T;
    const double F_plus = N(x + h) - T;
    if (j == 1 || std::fabs(F) < best_residual) {
      best_x = x;
      best_residual = std::fabs(F);
    }
    const double D = 0.5 * (F_plus - F_minus) / h;
    const double dx = D == 0.0 ? kFlatCorrection : F / (-D);
    mc.rd_Neutral_Axis = x + dx;
    if (j == kMaxSearchIterations) break;
    if (std::fabs(dx) > tol) continue;
    // Where the force has no slope the nudge is no correction and says nothing of the residual:
    // such a depth is taken only when its force is the thrust.
    if (D == 0.0 && F != 0.0) continue;
    if (std::fabs(F) > best_residual) {
      mc.rd_Neutral_Axis = best_x;
      continue;
    }
    mc.rd_Neutral_Axis_Depth[kk][pp] = x + dx;
    return Axis_Search::Found;
  }
  double x = 0.0;
  if (!Bracketed_Depth(state, T, phi, tol, marks, x)) {
    marks.Restore(work.stresses);
    return Axis_Search::No_Depth;
  }
  mc.rd_Neutral_Axis = x;
  mc.rd_Neutral_Axis_Depth[kk][pp] = x;
  ++mc.i_Bracketed_Point_Count[kk];
  mc.i_Last_Bracketed_Point[kk] = static_cast<int>(pp);
  return Axis_Search::Found;
}

void Stop_Neutral_Axis_Not_Found(Engine_State& state) {
  auto& report = state.files.report;
  const auto& work = state.section;
  const auto& mc = work.mc;
  const double T = mc.rd_Section_Thrust[At(Checked_In_Range(mc.i_Thrust_Index, 1, kMaxAxialThrusts, "thrust index"))];
  // A thrust below the least force is a tension beyond what the section carries.
  const bool tension = T < mc.rd_Least_Force_Tried;
  std::string line = "No depth carries the thrust of";
  Put_F_Or_ES(line, T, 15, 3);
  line += work.labels.force;
  line += tension ? "at the first curvature; the least force there is" : "at the first curvature; the largest force there is";
  Put_F_Or_ES(line, tension ? mc.rd_Least_Force_Tried : mc.rd_Largest_Force_Tried, 15, 3);
  line += work.labels.force;
  Write_Lines(report, {Error_Head(kNeutralAxisNotFound), "", "Location of neutral axis was not found within 1,000 iterations.", line});
  Stop_With_Error(state, kNeutralAxisNotFound);
}

}  // namespace vgo
