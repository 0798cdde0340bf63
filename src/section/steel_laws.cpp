// Steel laws. The strand laws are stated in ksi and scaled to kPa in SI and general runs; the bar law and
// the casing and core laws use the moduli and yield stresses of the working set, already in the
// section units.
#include "section/steel_laws.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/array_index.h"
#include "core/internal_checks.h"

namespace vgo {

namespace {

constexpr double kKsiToKpa = 6894.75732421875;

double F(float v) { return static_cast<double>(v); }

double Sign(double e) { return e < 0.0 ? -1.0 : 1.0; }

// E e limited to -fy .. fy; true when the limit applies.
bool Elastic_Plastic(double E, double fy, double e, double& stress) {
  // For example, E 29000, fy 36 and e 0.002 give 58, which is cut to 36 and reported as yielded.
  stress = E * e;
  if (stress > fy) {
    stress = fy;
    return true;
  }
  if (stress < -fy) {
    stress = -fy;
    return true;
  }
  return false;
}

}  // namespace

// Each law is elastic up to its threshold strain and then follows its own branch, mirrored for
// negative strain. For PCI250 at e = 0.01 the stress is about 250 - 0.04/0.0036 ≈ 238.9 ksi. F
// widens float literals, so the thresholds and coefficients carry single-precision rounding.
double Strand_Law_Stress_Ksi(int curve_type, double e, double fpu_ksi) {
  const double a = std::fabs(e);
  switch (curve_type) {
    case kCurvePCI250:
      if (e > -F(0.0076f) && e <= F(0.0076f)) return 28500.0 * e;
      return Sign(e) * (250.0 - F(0.04f) / (a - F(0.0064f)));
    case kCurvePCI270:
      if (e >= -F(0.0086f) && e <= F(0.0086f)) return 28500.0 * e;
      return Sign(e) * (270.0 - F(0.04f) / (a - F(0.007f)));
    case kCurveGrade300:
      if (e > -F(0.0088846f) && e <= F(0.0088846f)) return 28500.0 * e;
      return Sign(e) * (300.0 - F(0.0835f) / (a - F(0.0071f)));
    case kCurveSmooth145:
      if (e >= -0.005 && e <= 0.005) return 29000.0 * e;
      return Sign(e) * 145.0;
    case kCurveSmooth160:
      // The elastic limit is the strain at which 29000 e reaches 160 ksi, about 0.00552.
      if (a <= 160.0 / 29000.0) return 29000.0 * e;
      return Sign(e) * 160.0;
    case kCurveDeformed150:
      if (a <= fpu_ksi / 29000.0) return 29000.0 * e;
      return Sign(e) * fpu_ksi;
    // A curve type without a strand law gives zero stress.
    default:
      return 0.0;
  }
}

Bar_Slice_Law Bar_Law_Of(const Section_Work& work) {
  Bar_Slice_Law law;
  law.E = work.materials.rd_Steel_Modulus;
  law.fy = work.materials.rd_Steel_Yield;
  law.sixty_percent = work.concrete.rd_Sixty_Percent_Yield;
  law.has_bars = work.bars.NumBars > 0;
  return law;
}

void Compute_Rebar_Slice_Stresses(Engine_State& state) {
  auto& work = state.section;
  auto& st = work.stresses;
  const auto& m = work.materials;
  const int n = work.slices.i_Number_of_Slices;
  // Clearing first means a curve type handled by neither branch leaves every slice at zero stress.
  st.rd_Slice_Stress_Rebar.fill(0.0);
  const int curve = work.Reinforcement_Curve_Type;
  if (curve == kCurveBars) {
    const Bar_Slice_Law law = Bar_Law_Of(work);
    bool above_sixty = false;
    bool yielded = false;
    for (int i = 1; i <= n; ++i) st.rd_Slice_Stress_Rebar[At(i)] = Bar_Slice_Stress(law, st.rd_Slice_Strain[At(i)], above_sixty, yielded);
    // The marks are only ever raised here, so a yield seen at an earlier slice or call persists
    // until something else clears them.
    st.b_Steel_Above_Sixty_Percent = st.b_Steel_Above_Sixty_Percent || above_sixty;
    st.b_Steel_Yielded = st.b_Steel_Yielded || yielded;
    return;
  }
  if (curve < kCurvePCI250 || curve > kCurveDeformed150) return;
  const Strand_Law law = Strand_Law_Of(state);
  for (int i = 1; i <= n; ++i) {
    // Strands carry their prestrain, so each slice strain is shifted by the initial steel strain
    // before the law is applied.
    const double e = st.rd_Slice_Strain[At(i)] + m.rd_Steel_Initial_Strain;
    st.rd_Slice_Stress_Rebar[At(i)] = Strand_Law_Stress_Ksi(law.curve_type, e, law.fpu_ksi) * law.scale;
  }
}

Strand_Law Strand_Law_Of(const Engine_State& state) {
  const auto& work = state.section;
  Strand_Law law;
  law.curve_type = work.Reinforcement_Curve_Type;
  // The deformed bars yield at the fpu of their own size, as the strand table gives it and the
  // section pages print it (psi in every unit system).
  const auto& r = state.sections.record[At(Checked_In_Range(state.run.i_Current_Section, 1, kMaxSections, "current section"))];
  // The record holds fpu in psi. Dividing by 1000 gives ksi, the unit of the law's formulas.
  law.fpu_ksi = r.rd_Strand_fpu / 1000.0;
  // Any system other than USCS gets stresses in kPa.
  law.scale = work.i_Section_Units != i_USCS ? kKsiToKpa : 1.0;
  return law;
}

double Strand_Stress(const Strand_Law& law, double e) {
  if (law.curve_type < kCurvePCI250 || law.curve_type > kCurveDeformed150) return 0.0;
  return Strand_Law_Stress_Ksi(law.curve_type, e, law.fpu_ksi) * law.scale;
}

void Compute_Core_Steel_Slice_Stresses(Engine_State& state) {
  auto& work = state.section;
  auto& st = work.stresses;
  const auto& inserts = work.inserts;
  // The negated test also skips the core when the thickness is NaN.
  if (!(inserts.rd_Insert_Wall_Thickness > 0.0)) return;
  // Only slices of the insert are written, clamped to 1..N. Slices outside keep their previous
  // values.
  const int first = std::max(work.slices.i_Insert_First_Slice, 1);
  const int last = std::min(work.slices.i_Insert_Last_Slice, work.slices.i_Number_of_Slices);
  for (int i = first; i <= last; ++i) {
    double stress = 0.0;
    if (Elastic_Plastic(inserts.rd_Insert_Modulus, inserts.rd_Insert_Yield_Stress, st.rd_Slice_Strain[At(i)], stress)) {
      st.b_Steel_Yielded = true;
    }
    st.rd_Slice_Stress_Insert[At(i)] = stress;
  }
}

void Compute_Casing_Steel_Stress(Engine_State& state) {
  auto& work = state.section;
  auto& st = work.stresses;
  const auto& m = work.materials;
  for (int i = 1; i <= work.slices.i_Number_of_Slices; ++i) {
    double stress = 0.0;
    // Every slice is evaluated, and any yielded slice raises the shared yield mark.
    if (Elastic_Plastic(m.rd_Casing_Modulus, m.rd_Casing_Yield_Stress, st.rd_Slice_Strain[At(i)], stress)) {
      st.b_Steel_Yielded = true;
    }
    st.rd_Slice_Stress_Casing[At(i)] = stress;
  }
}

}  // namespace vgo
