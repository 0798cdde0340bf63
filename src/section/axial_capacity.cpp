// Axial capacities of section types 0 to 4 (kinds rectangle, drilled shaft, cased shaft, cased
// shaft with core, steel pipe), in the section units. The compressive capacity takes the whole
// core circle out of the concrete, while the cracking load counts the concrete inside the core.
#include "section/axial_capacity.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/array_index.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"

namespace vgo {

namespace {

// Each float literal is widened to double, so the factor carries single-precision rounding rather
// than the exact decimal.
const double kConcreteFactor = static_cast<double>(0.85f);
const double kRuptureFactorUS = static_cast<double>(0.0075f);
const double kPeakStrainFactor = static_cast<double>(1.7f);
// SI strengths in kPa are taken to psi inside the roots, the results back to kPa.
constexpr double kKpaToPsi = 0.14503774046897888;
constexpr double kModulusSI = 393001.16443634033;
constexpr double kRuptureSI = 51.71067953109741;

// Both capacity routines return at once when this is false, leaving the report and the capacities
// untouched. Circles count only when their reinforcement curve type is bars.
bool Has_Capacities(const Section_Work& work) {
  const int kind = work.Section_Kind;
  return kind == kKindRectangle || (kind == kKindCircle && work.Reinforcement_Curve_Type == kCurveBars) ||
         kind == kKindCased || kind == kKindCasedWithCore || kind == kKindSteelPipe;
}

// A steel pipe has no bars, so its bar area is taken as 0.
bool Has_Bars(int kind) {
  return kind == kKindRectangle || kind == kKindCircle || kind == kKindCased || kind == kKindCasedWithCore;
}

// Walks bars 1 to NumBars, capped at kMaxBars. A count of zero or less gives 0.
double Total_Bar_Area(const Section_Bars& bars) {
  double as = 0.0;
  for (int k = 1; k <= std::min(bars.NumBars, kMaxBars); ++k) as += bars.rd_Bar_Area[At(k)];
  return as;
}

// For outer 24 and wall 0.5 the inner diameter is 23, and the area is kSectionPi/4 × (576 − 529) =
// kSectionPi/4 × 47.
double Ring_Area(double outer, double wall) {
  const double inner = outer - 2.0 * wall;
  return kSectionPi / 4.0 * (outer * outer - inner * inner);
}

// Writes the label, tabs to column 56, writes "= " and the value in a 15-wide field with 3
// decimals, then ends with the force unit label.
void Capacity_Line(Engine_State& state, std::string_view label, double value) {
  auto& report = state.files.report;
  std::string& line = report.open_line();
  line += label;
  fmt::put_T(line, 56);
  line += "= ";
  Put_F_Or_ES(line, value, 15, 3);
  line += state.section.labels.force;
  report.end_line();
}

}  // namespace

void Compute_Axial_Structural_Capacity(Engine_State& state) {
  auto& work = state.section;
  if (!Has_Capacities(work)) return;
  auto& report = state.files.report;
  auto& cap = work.capacities;
  const auto& m = work.materials;
  const auto& g = work.geometry;
  const int kind = work.Section_Kind;
  report.end_line();
  report.line("Axial Structural Capacities:");
  report.line(std::string(28, '-'));
  report.end_line();
  // Stored for later readers; the tensile routine recomputes it rather than relying on this call
  // having run.
  cap.rd_Total_Bar_Area = Has_Bars(kind) ? Total_Bar_Area(work.bars) : 0.0;
  const double as = cap.rd_Total_Bar_Area;
  const double fc = m.rd_Concrete_Strength;
  const double fy = m.rd_Steel_Yield;
  const double D0 = g.rd_Base_Depth;
  const double Ag = kSectionPi * D0 * D0 / 4.0;
  const double t = m.rd_Casing_Thickness;
  const double fcas = m.rd_Casing_Yield_Stress;
  // Ai is the circle inside the casing wall. It is the concrete-and-bar area of the cased kinds.
  const double Ai = kSectionPi / 4.0 * (D0 - 2.0 * t) * (D0 - 2.0 * t);
  double pn = 0.0;
  switch (kind) {
    case kKindRectangle:
      // A rectangle takes depth × width as its gross area; Ag is not used here.
      pn = kConcreteFactor * fc * (D0 * g.rd_Base_Width - as) + fy * as;
      break;
    case kKindCircle:
      pn = kConcreteFactor * fc * (Ag - as) + fy * as;
      break;
    case kKindCased:
      pn = (Ag - Ai) * fcas + kConcreteFactor * fc * (Ai - as) + fy * as;
      break;
    case kKindCasedWithCore: {
      const auto& core = work.inserts;
      const double d = core.rd_Insert_Diameter[1];
      pn = (Ag - Ai) * fcas + core.rd_Insert_Yield_Stress * Ring_Area(d, core.rd_Insert_Wall_Thickness) +
           kConcreteFactor * fc * (Ai - kSectionPi * d * d / 4.0 - as) + fy * as;
      break;
    }
    // Only a steel pipe reaches this case, because Has_Capacities has already filtered the kind.
    default:
      pn = fcas * Ring_Area(D0, t);
      break;
  }
  cap.rd_Axial_Compression_Capacity = pn;
  Capacity_Line(state,
                kind == kKindSteelPipe ? "Nom. Axial Structural Capacity = Fy As"
                                       : "Nom. Axial Structural Capacity = 0.85 Fc Ac + Fy As",
                pn);
}

void Compute_Tensile_Capacity(Engine_State& state) {
  auto& work = state.section;
  if (!Has_Capacities(work)) return;
  auto& report = state.files.report;
  auto& cap = work.capacities;
  auto& concrete = work.concrete;
  const auto& m = work.materials;
  const auto& g = work.geometry;
  const int kind = work.Section_Kind;
  const double fc = m.rd_Concrete_Strength;
  // With fc = 4 the root is √4000 ≈ 63.25, so Ec ≈ 3605 and fr ≈ −0.474; tension is negative
  // throughout.
  if (state.options.IUNITS == i_USCS) {
    const double root = std::sqrt(1000.0 * fc);
    concrete.rd_Concrete_Modulus = 57.0 * root;
    concrete.rd_Modulus_Of_Rupture = -kRuptureFactorUS * root;
  } else {
    const double root = std::sqrt(kKpaToPsi * fc);
    concrete.rd_Concrete_Modulus = kModulusSI * root;
    concrete.rd_Modulus_Of_Rupture = -kRuptureSI * root;
  }
  const double Ec = concrete.rd_Concrete_Modulus;
  // With the numbers above, eps0 = 1.7 × 4 / 3605 ≈ 0.001886.
  const double eps0 = kPeakStrainFactor * fc / Ec;
  concrete.rd_Strain_At_Peak_Stress = eps0;
  // This is the tensile strain at which the parabola fc(2x − x²) reaches |fr|, x = 1 − √(1 −
  // |fr|/fc). With the numbers above, et ≈ −0.0612 × 0.001886 ≈ −0.000115. The root needs |fr| no
  // greater than fc.
  concrete.rd_Tensile_Fracture_Strain = -(1.0 - std::sqrt(concrete.rd_Modulus_Of_Rupture / fc + 1.0)) * eps0;
  const double et = concrete.rd_Tensile_Fracture_Strain;

  // A steel pipe keeps this 0, and its cracking line is not printed.
  cap.rd_Cracking_Load = 0.0;
  if (Has_Bars(kind)) cap.rd_Total_Bar_Area = Total_Bar_Area(work.bars);
  const double as = Has_Bars(kind) ? cap.rd_Total_Bar_Area : 0.0;
  const double fy = m.rd_Steel_Yield;
  const double Es = m.rd_Steel_Modulus;
  const double D0 = g.rd_Base_Depth;
  const double Ag = kSectionPi * D0 * D0 / 4.0;
  const double fcas = m.rd_Casing_Yield_Stress;
  const double Acas = Ring_Area(D0, m.rd_Casing_Thickness);
  switch (kind) {
    case kKindRectangle:
    case kKindCircle: {
      const double Ac = (kind == kKindRectangle ? D0 * g.rd_Base_Width : Ag) - as;
      // The transformed area times et gives a negative cracking load, matching the negative
      // tension capacity.
      cap.rd_Cracking_Load = (Es * as + Ec * Ac) * et;
      cap.rd_Axial_Tension_Capacity = -fy * as;
      break;
    }
    case kKindCased: {
      const double Ac = Ag - Acas - as;
      cap.rd_Axial_Tension_Capacity = -(fcas * Acas + fy * as);
      // The casing ring is transformed with the bar modulus Es alongside the bars.
      cap.rd_Cracking_Load = ((Acas + as) * Es + Ec * Ac) * et;
      break;
    }
    case kKindCasedWithCore: {
      const auto& core = work.inserts;
      const double Acore = Ring_Area(core.rd_Insert_Diameter[1], core.rd_Insert_Wall_Thickness);
      const double Ac = Ag - Acas - Acore - as;
      cap.rd_Axial_Tension_Capacity = -(fcas * Acas + core.rd_Insert_Yield_Stress * Acore + fy * as);
      // The core ring joins the casing and the bars at Es, and the concrete inside the core stays
      // in Ac.
      cap.rd_Cracking_Load = ((Acas + Acore + as) * Es + Ec * Ac) * et;
      break;
    }
    default:
      cap.rd_Axial_Tension_Capacity = -fcas * Acas;
      break;
  }
  if (kind != kKindSteelPipe) Capacity_Line(state, "Tensile Load for Cracking of Concrete", cap.rd_Cracking_Load);
  Capacity_Line(state, "Nominal Axial Tensile Capacity  ", cap.rd_Axial_Tension_Capacity);
  report.empty_lines(2);
}

// The compression lines must reach the report before the tension lines and the two closing blank
// lines.
void Compute_Axial_Capacities(Engine_State& state) {
  Compute_Axial_Structural_Capacity(state);
  Compute_Tensile_Capacity(state);
}

}  // namespace vgo
