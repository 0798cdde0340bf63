// Conversion of the input to internal units. Whole arrays are converted whatever their counts:
// entries beyond a count take no part in the computation.
#include "input/unit_conversion.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"

namespace vgo {

namespace {

constexpr double kInchesPerFoot = 12.0;
constexpr double kSquareInchesPerSquareFoot = 144.0;
constexpr double kCubicInchesPerCubicFoot = 1728.0;
// Soil models whose strength points hold a rock's compressive strength, given in psi.
constexpr int kWeakRock = 8;
constexpr int kVuggyLimestone = 9;

template <std::size_t N>
void Scale_Entries(std::array<double, N>& values, std::size_t first, std::size_t last, double factor) {
  for (std::size_t i = first; i <= last && i < N; ++i) values[i] *= factor;
}

// The keyword reader builds two property rows per section; the older formats give free rows
// by depth, whose count must survive.
void Reset_Property_Count(Engine_State& state) {
  auto& properties = state.section_properties;
  if (state.run.format_tag == "VARNOP6") {
    properties.i_Number_of_Property_Points = 2 * state.sections.i_Number_of_Sections;
  }
}

// A rock layer's strength points hold its compressive strength in psi, which the division by
// 144 above must not touch. The keyword format gives each layer its own two points, 2L-1 and
// 2L; the older formats give free rows by depth, so there the rows that lie in the rock layer
// are the ones (a row on a boundary given twice belongs to the layer on its side of it; one
// given once on a boundary of rock and another model has been refused before).
void Restore_Rock_Strengths(Engine_State& state) {
  auto& layers = state.soil_layers;
  auto& profile = state.soil_profile;
  const int layer_count = Checked_At_Most(layers.i_Number_of_Layers, kMaxLayers, "layers");
  const bool keyword = state.run.format_tag == "VARNOP6";
  const int points = Checked_Count(profile.i_Number_of_Profile_Points, kMaxProfilePoints, "soil strength points");
  std::array<bool, kMaxProfilePoints + 1> restored{};
  for (int L = 1; L <= layer_count; ++L) {
    const int code = layers.KSOIL[static_cast<std::size_t>(L)];
    if (code != kWeakRock && code != kVuggyLimestone) continue;
    if (keyword) {
      profile.rd_Cohesion[static_cast<std::size_t>(2 * L - 1)] *= kSquareInchesPerSquareFoot;
      profile.rd_Cohesion[static_cast<std::size_t>(2 * L)] *= kSquareInchesPerSquareFoot;
      continue;
    }
    const double top = layers.XLayerTop[static_cast<std::size_t>(L)];
    const double bottom = layers.XLayerBottom[static_cast<std::size_t>(L)];
    for (int k = 1; k <= points; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const double depth = profile.rd_ProfileDepth[i];
      const bool first_at_depth = k == 1 || profile.rd_ProfileDepth[i - 1] != depth;
      const bool last_at_depth = k == points || profile.rd_ProfileDepth[i + 1] != depth;
      const bool inside = (depth > top && depth < bottom) || (depth == top && last_at_depth) ||
                          (depth == bottom && first_at_depth);
      if (!inside || restored[i]) continue;
      profile.rd_Cohesion[i] *= kSquareInchesPerSquareFoot;
      restored[i] = true;
    }
  }
}

bool Is_Rock(int code) { return code == kWeakRock || code == kVuggyLimestone; }

std::string Trimmed_Depth(double feet) {
  std::string text = F_Or_ES(feet, 14, 3);
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// In the older formats a strength row on the boundary between a rock layer (strength in psi)
// and a layer of another model (psf) serves both layers only when it is given twice, once for
// each; given once, its unit is ambiguous and a wrong guess puts the strength off by 144.
// Such a row stops the run before anything is converted. Depths are still in feet here.
bool Check_Rock_Boundary_Rows(Engine_State& state) {
  const auto& layers = state.soil_layers;
  const auto& profile = state.soil_profile;
  const int layer_count = Checked_At_Most(layers.i_Number_of_Layers, kMaxLayers, "layers");
  const int points = Checked_Count(profile.i_Number_of_Profile_Points, kMaxProfilePoints, "soil strength points");
  for (int k = 1; k <= points; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const double depth = profile.rd_ProfileDepth[i];
    const bool given_twice = (k > 1 && profile.rd_ProfileDepth[i - 1] == depth) ||
                             (k < points && profile.rd_ProfileDepth[i + 1] == depth);
    if (given_twice) continue;
    for (int U = 1; U <= layer_count; ++U) {
      if (layers.XLayerBottom[static_cast<std::size_t>(U)] != depth) continue;
      for (int M = 1; M <= layer_count; ++M) {
        if (M == U || layers.XLayerTop[static_cast<std::size_t>(M)] != depth) continue;
        const bool upper_rock = Is_Rock(layers.KSOIL[static_cast<std::size_t>(U)]);
        if (upper_rock == Is_Rock(layers.KSOIL[static_cast<std::size_t>(M)])) continue;
        const int rock = upper_rock ? U : M;
        const int other = upper_rock ? M : U;
        const std::string problem = "Problem:  The soil strength row at a depth of " + Trimmed_Depth(depth) +
                                    " ft is given once, but it lies on the boundary";
        const std::string between = "          between layer " + fmt::I0(U) + " and layer " + fmt::I0(M) +
                                    ": the strength of rock layer " + fmt::I0(rock) + " is in psi,";
        const std::string other_unit = "          that of layer " + fmt::I0(other) + " in psf.";
        const std::string header = Error_Head(kStrengthRowOnRockBoundary);
        const std::initializer_list<std::string_view> block = {
            header, "", problem, between, other_unit,
            "Solution: Give the row twice at that depth, first with the strength of the upper layer,",
            "          then with the strength of the lower layer."};
        Stop_With_Block_In_Both_Files(state, block, kStrengthRowOnRockBoundary);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void Convert_USCS_Input(Engine_State& state) {
  auto& options = state.options;
  auto& geometry = state.geometry;
  auto& unit_weights = state.unit_weights;
  auto& profile = state.soil_profile;
  auto& layers = state.soil_layers;
  auto& movement = state.soil_movement;
  auto& properties = state.section_properties;
  auto& py_depths = state.py_depths;
  auto& modifiers = state.py_modifiers;
  auto& curves = state.user_py_curves;
  auto& sections = state.sections;
  if (options.b_InputConverted) return;
  if (options.IUNITS == i_USCS) {
    if (state.run.format_tag != "VARNOP6" && !Check_Rock_Boundary_Rows(state)) return;
    geometry.rd_PileLength *= kInchesPerFoot;
    geometry.rd_GroundSurfaceDepth *= kInchesPerFoot;
    for (std::size_t i = 1; i <= kMaxProfilePoints; ++i) {
      unit_weights.rd_UnitWeightDepth[i] *= kInchesPerFoot;
      profile.rd_ProfileDepth[i] *= kInchesPerFoot;
      layers.XLayerTop[i] *= kInchesPerFoot;
      layers.XLayerBottom[i] *= kInchesPerFoot;
      profile.rd_Cohesion[i] /= kSquareInchesPerSquareFoot;
      unit_weights.rd_EffUnitWeight[i] /= kCubicInchesPerCubicFoot;
    }
    Restore_Rock_Strengths(state);
    Scale_Entries(movement.rd_SoilMovementDepth, 1, kMaxSoilMovementPoints, kInchesPerFoot);
    Scale_Entries(properties.rd_Prop_Depth, 1, kMaxPropertyRows, kInchesPerFoot);
    if (py_depths.i_Number_of_PY_Depths > 0) {
      Scale_Entries(py_depths.rd_PYDepth, 1, static_cast<std::size_t>(py_depths.i_Number_of_PY_Depths),
                    kInchesPerFoot);
    }
    Reset_Property_Count(state);
    Scale_Entries(modifiers.rd_ModifierDepth, 1, kMaxPYModifiers, kInchesPerFoot);
    for (std::size_t j = 1; j <= kMaxUserPYCurves; ++j) curves.rd_UserCurveP[j][0] *= kInchesPerFoot;
    for (std::size_t s = 1; s <= kMaxSections; ++s) {
      auto& record = sections.record[s];
      record.rd_Section_Length *= kInchesPerFoot;
      record.rd_Section_Top *= kInchesPerFoot;
      record.rd_Section_Bottom *= kInchesPerFoot;
    }
  }
  options.b_InputConverted = true;
}

void Convert_SI_Input(Engine_State& state) {
  auto& options = state.options;
  auto& movement = state.soil_movement;
  if (options.b_InputConverted) return;
  if (options.IUNITS == i_SI) {
    for (std::size_t i = 1; i <= kMaxSoilMovementPoints; ++i) movement.rd_SoilMovement[i] /= 1000.0;
    Reset_Property_Count(state);
  }
  options.b_InputConverted = true;
}

}  // namespace vgo
