// The soil: layers with their soil models, the property profile by depth and the run-time
// values that the p-y criteria keep per layer. Layer arrays are indexed by layer number.
#pragma once

#include <array>

namespace vgo {

constexpr int kMaxLayers = 40;
constexpr int kMaxProfilePoints = 80;
constexpr int kMaxPrintedDepths = 100;
// The not-computed mark of the equivalent depth of a layer.
constexpr double kEquivalentDepthNotComputed = -10000.0;

struct Soil_Layer_Table {
  using Layer_Array = std::array<double, 80 + 1>;
  int i_Number_of_Layers = 0;
  std::array<int, 80 + 1> KSOIL{};
  Layer_Array XLayerTop{};
  Layer_Array XLayerBottom{};
  Layer_Array rd_KpyTop{};
  Layer_Array rd_KpyBottom{};
  std::array<int, 80 + 1> i_TopNodeInLayer{};
  std::array<int, 80 + 1> i_BottomNodeInLayer{};
  std::array<bool, kMaxLayers + 1> b_BelowRock{};
  std::array<double, kMaxLayers + 1> rd_EquivalentDepth{};
  std::array<double, kMaxLayers + 1> rd_LayerUltimateResistance{};
};

struct Soil_Property_Profile {
  using Point_Array = std::array<double, kMaxProfilePoints + 1>;
  int i_Number_of_Profile_Points = 0;
  Point_Array rd_ProfileDepth{};
  Point_Array rd_Cohesion{};
  Point_Array rd_Epsilon50{};
  Point_Array rd_FrictionAngle{};
  Point_Array rd_RQD{};
  Point_Array rd_N60{};
  Point_Array rd_ConeTipResistance{};
  Point_Array rd_DilatometerModulus{};
  Point_Array rd_PressuremeterModulus{};
  Point_Array rd_ElasticSubgrade{};
  std::array<int, kMaxProfilePoints + 1> i_FieldTestType{};
  double rd_JParameter = 0.5;
};

struct Printed_PY_Depths {
  int i_Number_of_PY_Depths = 0;
  std::array<double, kMaxPrintedDepths + 1> rd_PYDepth{};
};

}  // namespace vgo
