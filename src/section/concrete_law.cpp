// Concrete law: a parabola to f'c at eps0, a straight line down to 0.85 f'c at the crushing
// strain, a small residual stress beyond it, and a tension parabola up to the modulus of
// rupture. The coefficients are stated in ksi; SI and general strengths pass through ksi and back.
#include "section/concrete_law.h"

#include <cmath>
#include <cstddef>

#include "core/array_index.h"
#include "core/concrete_parameters.h"

namespace vgo {

using concrete_law::kCrushedStress;
using concrete_law::kCrushingStrain;
using concrete_law::Parabola;

void Compute_Concrete_Parameters(Engine_State& state, int model_code) {
  auto& work = state.section;
  auto& c = work.concrete;
  auto& m = work.materials;
  if (model_code == kConcreteLaw) {
    c = Concrete_Parameters_Of(m.rd_Concrete_Strength, m.rd_Steel_Yield, work.i_Section_Units,
                               work.Reinforcement_Curve_Type);
  } else {
    c.rd_Concrete_Modulus = 0.0;
  }
  // SI (and general) strengths and moduli make the round trip through ksi, and keep what it leaves.
  if (work.i_Section_Units != i_USCS) {
    for (double* v : {&m.rd_Concrete_Strength, &m.rd_Steel_Modulus, &m.rd_Steel_Yield}) *v = *v / kConcreteKsiToKpa * kConcreteKsiToKpa;
  }
}

Concrete_Slice_Law Concrete_Law_Of_Point(Engine_State& state, bool& cracked) {
  auto& work = state.section;
  auto& mc = work.mc;
  const auto& c = work.concrete;
  Concrete_Slice_Law law;
  law.fc = work.materials.rd_Concrete_Strength;
  law.eps0 = c.rd_Strain_At_Peak_Stress;
  law.fr = c.rd_Modulus_Of_Rupture;
  // The concrete of a prestressed section starts from its precompression, as its faces do.
  law.prestrain = work.materials.rd_Concrete_Initial_Strain;
  law.descent = concrete_law::kDescent * law.fc;
  law.descent_span = kCrushingStrain - law.eps0;
  law.cracked_by_thrust = work.stresses.b_Cracked_By_Thrust;
  const double curvature = mc.rd_Curvature[At(mc.i_Thrust_Index)][At(mc.ICURVE)];
  const double face = (mc.rd_Neutral_Axis - work.geometry.rd_Depth) * curvature + law.prestrain;
  mc.rd_Tension_Face_Strain = face;
  cracked = face < c.rd_Tensile_Fracture_Strain;
  return law;
}

void Compute_Concrete_Slice_Stresses(Engine_State& state) {
  auto& work = state.section;
  auto& st = work.stresses;
  const int n = work.slices.i_Number_of_Slices;
  if (work.materials.i_Concrete_Model_Code != kConcreteLaw) {
    for (int i = 1; i <= n; ++i) st.rd_Slice_Stress_Concrete[At(i)] = 0.0;
    return;
  }
  bool cracked = false;
  const Concrete_Slice_Law law = Concrete_Law_Of_Point(state, cracked);
  for (int i = 1; i <= n; ++i) st.rd_Slice_Stress_Concrete[At(i)] = Concrete_Slice_Stress(law, st.rd_Slice_Strain[At(i)], cracked);
  // Once a thrust's curve has cracked it stays cracked for the rest of that curve.
  st.b_Concrete_Cracked = st.b_Concrete_Cracked || cracked;
}

void Compute_Inner_Concrete_Slice_Stresses(Engine_State& state) {
  auto& work = state.section;
  auto& st = work.stresses;
  const auto& mc = work.mc;
  if (work.materials.i_Core_Concrete_Model_Code != kConcreteLaw) return;
  const auto& c = work.concrete;
  const double fc = work.materials.rd_Concrete_Strength;
  const double eps0 = c.rd_Strain_At_Peak_Stress;
  const double curvature = mc.rd_Curvature[At(mc.i_Thrust_Index)][At(mc.ICURVE)];
  const double face = (mc.rd_Neutral_Axis - work.geometry.rd_Depth) * curvature + work.materials.rd_Concrete_Initial_Strain;
  if (c.rd_Tensile_Fracture_Strain > face) st.b_Concrete_Cracked = true;
  const double prestrain = work.materials.rd_Concrete_Initial_Strain;
  for (int i = 1; i <= work.slices.i_Number_of_Slices; ++i) {
    const double e = st.rd_Slice_Strain[At(i)] + prestrain;
    double stress = 0.0;
    if (e <= 0.0) {
      if (!st.b_Concrete_Cracked) {
        const double f = -Parabola(fc, std::fabs(e) / eps0);
        if (f < c.rd_Modulus_Of_Rupture) {
          st.b_Concrete_Cracked = true;
        } else {
          stress = f;
        }
      }
    } else if (e <= kCrushingStrain) {
      stress = Parabola(fc, e / eps0);
    } else {
      stress = kCrushedStress;
    }
    st.rd_Slice_Stress_Inner_Concrete[At(i)] = stress;
  }
}

}  // namespace vgo
