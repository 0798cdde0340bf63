// The "SOIL LAYERS" section: per layer its soil model and depths, then one property record at
// its top and one at its bottom whose values depend on the soil model. The layer's two points
// go into the property profile and the unit-weight profile at 2L-1 and 2L.
#include <string>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/free_format.h"
#include "input/input_errors.h"
#include "input/keyword_reader.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

// Soil-model codes as the soil model table numbers them.
enum Soil_Model_Code : int {
  kSoftClay = 1,
  kStiffClayFreeWater = 2,
  kStiffClayNoFreeWater = 3,
  kStiffClayWithK = 4,
  kSand = 5,
  kAPISand = 6,
  kLiquefiedSand = 7,
  kWeakRock = 8,
  kVuggyLimestone = 9,
  kPiedmont = 10,
  kCementedSilt = 11,
  kLoess = 12,
  kElasticSubgrade = 13,
  kUserPY = 14,
  kFrozenSoil = 15,
  kMassiveRock = 16,
};

// The points of a user p-y curve after its (unit weight, m) record.
bool Read_User_Curve(Engine_State& state, int layer, int curve, double depth) {
  auto& curves = state.user_py_curves;
  auto& weights = state.unit_weights;
  const auto j = static_cast<std::size_t>(curve);
  curves.rd_UserCurveP[j][0] = depth;
  int m = curves.i_UserCurvePoints[j];
  if (!Read_Record(state, {Real_Value(weights.rd_EffUnitWeight[j]), Int_Value(m)})) return false;
  std::string items = "user p-y curve ";
  fmt::put_I0(items, curve);
  items += " (layer ";
  fmt::put_I0(items, layer);
  items += ")";
  if (m > kMaxUserCurvePoints) {
    Stop_Count_Over_Limit(state, "points of " + items, m, kMaxUserCurvePoints);
    return false;
  }
  curves.i_UserCurvePoints[j] = m;
  for (int i = 1; i <= m; ++i) {
    const auto row = static_cast<std::size_t>(i);
    if (!Read_Record(state, {Real_Value(curves.rd_UserCurveY[j][row]), Real_Value(curves.rd_UserCurveP[j][row])})) {
      return false;
    }
    if ((i > 1 && !Check_User_Curve_Point_Order(state, items, i, curves.rd_UserCurveY[j][row - 1],
                                                  curves.rd_UserCurveY[j][row])) ||
        !Check_User_Curve_Resistance(state, items, i, curves.rd_UserCurveP[j][row])) {
      return false;
    }
  }
  return true;
}

// One property record of layer L at point k (2L-1 at the top, 2L at the bottom); `kpy` is the
// layer's modulus at that end.
bool Read_Property_Record(Engine_State& state, int code, int k, double& kpy) {
  auto& profile = state.soil_profile;
  const auto p = static_cast<std::size_t>(k);
  double& weight = state.unit_weights.rd_EffUnitWeight[p];
  double& c = profile.rd_Cohesion[p];
  double& eps50 = profile.rd_Epsilon50[p];
  double& phi = profile.rd_FrictionAngle[p];
  switch (code) {
    case kSoftClay:
    case kStiffClayNoFreeWater:
      return Read_Record(state, {Real_Value(weight), Real_Value(c), Real_Value(eps50)});
    case kStiffClayFreeWater:
    case kStiffClayWithK:
      return Read_Record(state, {Real_Value(weight), Real_Value(c), Real_Value(eps50), Real_Value(kpy)});
    case kSand:
    case kAPISand:
      return Read_Record(state, {Real_Value(weight), Real_Value(phi), Real_Value(kpy)});
    case kLiquefiedSand:
      return Read_Record(state, {Real_Value(weight)});
    case kWeakRock:
      // qu in the cohesion, Eir in the modulus, krm in the strain.
      return Read_Record(state, {Real_Value(weight), Real_Value(c), Real_Value(kpy), Real_Value(profile.rd_RQD[p]),
                                 Real_Value(eps50)});
    case kVuggyLimestone:
      return Read_Record(state, {Real_Value(weight), Real_Value(c)});
    case kPiedmont:
      return Read_Record(state, {Real_Value(weight), Int_Value(profile.i_FieldTestType[p]), Real_Value(profile.rd_N60[p]),
                                 Real_Value(profile.rd_ConeTipResistance[p]),
                                 Real_Value(profile.rd_DilatometerModulus[p]),
                                 Real_Value(profile.rd_PressuremeterModulus[p])});
    case kCementedSilt:
      return Read_Record(state, {Real_Value(weight), Real_Value(c), Real_Value(phi), Real_Value(kpy), Real_Value(eps50)});
    case kLoess:
      return Read_Record(state, {Real_Value(weight), Real_Value(profile.rd_ConeTipResistance[p])});
    case kElasticSubgrade:
      return Read_Record(state, {Real_Value(weight), Real_Value(profile.rd_ElasticSubgrade[p])});
    default:
      // Frozen soil and massive rock have no property records, not even the unit weight.
      return true;
  }
}

}  // namespace

// A massive rock layer has no property record in this format, so its criterion would find
// neither its compressive strength nor its rock modulus and stop at the first iteration; the
// older formats carry both. A run of the sections alone never reaches the soil.
bool Check_Massive_Rock_Layers(Engine_State& state) {
  const int L = state.run.i_MassiveRockLayer;
  if (L == 0 || state.options.ICOM == kSectionsOnly) return true;
  std::string problem = "Problem:  Soil layer ";
  fmt::put_I0(problem, L);
  problem += " (line ";
  fmt::put_I0(problem, state.run.i_MassiveRockRecordLine);
  problem += " of the input data file) is of soil model 16 (";
  problem += Soil_Model_Of_Code(kMassiveRock)->long_name;
  problem += ").";
  const std::string header = Error_Head_Five(kMassiveRockInKeywordFormat);
  const std::initializer_list<std::string_view> block = {
      header, "", problem,
      "          The keyword input format has no record for the uniaxial compressive",
      "          strength and the rock modulus of a massive rock layer.", "",
      "Solution: Give the soil layers in the previous-version (VARNOP5) or the untagged input",
      "          format: the modulus values of a layer record carry the rock modulus, the",
      "          strength (c) column of the strength rows carries the compressive strength qu.", ""};
  Stop_With_Block_In_Both_Files(state, block, kMassiveRockInKeywordFormat);
  return false;
}

void Read_Soil_Layers_Data(Engine_State& state) {
  auto& layers = state.soil_layers;
  auto& profile = state.soil_profile;
  auto& weights = state.unit_weights;
  // A later section replaces the layers of an earlier one.
  state.run.i_MassiveRockLayer = 0;
  state.run.i_MassiveRockRecordLine = 0;
  if (!Read_Count_Record(state, layers.i_Number_of_Layers, kMaxLayers, "soil layers")) return;
  const int n = layers.i_Number_of_Layers;
  int points = 0;
  for (int L = 1; L <= n; ++L) {
    const auto l = static_cast<std::size_t>(L);
    int code = layers.KSOIL[l];
    if (!Read_Record(state, {Int_Value(code), Real_Value(layers.XLayerTop[l]), Real_Value(layers.XLayerBottom[l])})) {
      return;
    }
    state.run.i_LayerRecordLine[l] = state.files.input.last_record().first;
    if (code < 1 || code > kNumberOfSoilModels) {
      std::string what = "soil-model code of layer ";
      fmt::put_I0(what, L);
      Stop_Code_Out_Of_Range(state, what, code, 1, kNumberOfSoilModels);
      return;
    }
    // Refused here, on its own record: the top of layer 1 becomes the ground surface, so a
    // layer typed upside down would otherwise be reported as whatever first meets that ground.
    // A run of the sections alone uses no layer, and checks none.
    if (state.options.ICOM != kSectionsOnly && layers.XLayerBottom[l] < layers.XLayerTop[l]) {
      std::string what = "The depth of the bottom of soil layer ";
      fmt::put_I0(what, L);
      Stop_Read_Value_Out_Of_Range(state, kLayerBottomAboveTop, what, Trimmed_ES(layers.XLayerBottom[l]),
                                   "at or below the top of the layer, given as " + Trimmed_ES(layers.XLayerTop[l]));
      return;
    }
    if (code == kMassiveRock && state.run.i_MassiveRockLayer == 0) {
      state.run.i_MassiveRockLayer = L;
      state.run.i_MassiveRockRecordLine = state.files.input.line_number();
    }
    layers.KSOIL[l] = code;
    const int top = 2 * L - 1;
    const int bottom = 2 * L;
    if (code == kUserPY) {
      if (!Read_User_Curve(state, L, top, layers.XLayerTop[l])) return;
      if (!Read_User_Curve(state, L, bottom, layers.XLayerBottom[l])) return;
    } else {
      if (!Read_Property_Record(state, code, top, layers.rd_KpyTop[l])) return;
      if (!Read_Property_Record(state, code, bottom, layers.rd_KpyBottom[l])) return;
    }
    for (const auto& [k, depth] : {std::pair{top, layers.XLayerTop[l]}, std::pair{bottom, layers.XLayerBottom[l]}}) {
      profile.rd_ProfileDepth[static_cast<std::size_t>(k)] = depth;
      weights.rd_UnitWeightDepth[static_cast<std::size_t>(k)] = depth;
    }
    points = bottom;
  }
  profile.i_Number_of_Profile_Points = points;
  weights.i_Number_of_Unit_Weight_Points = points;
  layers.i_Number_of_Layers = points / 2;
  state.geometry.rd_GroundSurfaceDepth = layers.XLayerTop[1];
}

}  // namespace vgo
