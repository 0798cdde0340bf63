// The soil: layers with their soil models, the property profile by depth and the run-time
// values that the p-y criteria keep per layer. Layer arrays are indexed by layer number.
#pragma once

#include <array>

namespace vgo {

struct Engine_State;

constexpr int kMaxLayers = 40;
constexpr int kMaxProfilePoints = 80;
constexpr int kMaxPrintedDepths = 100;
constexpr int kMaxSoilMovementPoints = 100;
constexpr int kMaxPYModifiers = 80;
constexpr int kMaxUserPYCurves = 80;       // two per "User p-y" layer
constexpr int kMaxUserCurvePoints = 30;
// Soil-model codes 1..16 index the soil model table.
constexpr int kNumberOfSoilModels = 16;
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
  // Run-time values of the p-y criteria. They are as long as the layer table (not the 40
  // layers the readers admit), so that no loop over i_Number_of_Layers can run past them.
  std::array<bool, 80 + 1> b_BelowRock{};
  Layer_Array rd_EquivalentDepth{};
  Layer_Array rd_LayerUltimateResistance{};
  // Written only by the liquefied sand criterion after every point of its layer.
  Layer_Array rd_SavedUltimateResistance{};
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

// Effective unit weight against depth; the keyword format stores the points of the profile.
struct Eff_Unit_Weight_Profile {
  using Point_Array = std::array<double, kMaxProfilePoints + 1>;
  int i_Number_of_Unit_Weight_Points = 0;
  Point_Array rd_UnitWeightDepth{};
  Point_Array rd_EffUnitWeight{};  // pcf on US input, kN/m3, F/L3
};

// User-input p-y curves, two per "User p-y" layer L: curve 2L-1 at its top, 2L at its bottom.
// Indexed [curve j][row]; row 0 of rd_UserCurveP holds the depth of the curve.
struct User_PY_Curves {
  using Curve_Rows = std::array<double, kMaxUserCurvePoints + 1>;
  int i_Number_of_User_PY_Curves = 0;  // counted by the echo, not by the reader
  std::array<int, kMaxUserPYCurves + 1> i_UserCurvePoints{};
  std::array<Curve_Rows, kMaxUserPYCurves + 1> rd_UserCurveP{};  // row 0 depth, rows 1..30 p
  std::array<Curve_Rows, kMaxUserPYCurves + 1> rd_UserCurveY{};  // rows 1..30 y
};

// Lateral soil movement against depth; SI movements are read in millimetres, kept in metres.
struct Soil_Movement_Profile {
  int i_Number_of_Soil_Movement_Points = 0;
  std::array<double, kMaxSoilMovementPoints + 1> rd_SoilMovementDepth{};
  std::array<double, kMaxSoilMovementPoints + 1> rd_SoilMovement{};
};

// p- and y-multipliers of group action against depth.
struct PY_Modifier_Table {
  int i_Number_of_PY_Modifiers = 0;
  std::array<double, kMaxPYModifiers + 1> rd_ModifierDepth{};
  std::array<double, kMaxPYModifiers + 1> rd_PMultiplier{};
  std::array<double, kMaxPYModifiers + 1> rd_YMultiplier{};
};

// Depths below the pile head at which p-y curves are printed.
struct Printed_PY_Depths {
  int i_Number_of_PY_Depths = 0;
  std::array<double, kMaxPrintedDepths + 1> rd_PYDepth{};
};

// The run state that the p-y criteria share besides their layer argument (the node range
// ITOP..IBOT is in the node model, the mode switch PrintPYCurves and the loading in the run
// options, the per-layer values in the layer table). The point values are those of the last
// point evaluated; the layering correction reads them within the same criterion call.
struct PY_Context {
  // Rock-like layers met so far in the current computation pass (in print mode 1 or 0 from
  // b_BelowRock of the layer).
  int i_RockLayerCount = 0;
  // The last strength lookup fell on a layer interface: strength-range warnings are skipped.
  bool b_AtInterface = false;

  double rd_PointDiameter = 0.0;
  double rd_PointCohesion = 0.0;
  double rd_PointAvgCohesion = 0.0;
  double rd_PointAvgUnitWeight = 0.0;
  double rd_PointPhi = 0.0;    // radians
  double rd_PointAlpha = 0.0;  // radians
  double rd_PointBeta = 0.0;   // radians
  double rd_PointK0 = 0.0;
  double rd_PointKa = 0.0;
  double rd_PointKp = 0.0;
  double rd_PointDepthBelowGround = 0.0;
};

// The one calling convention of every p-y criterion: the layer number in, everything else in
// the state.
using PY_Criterion = void (*)(Engine_State& state, int L);

// Criteria a run takes in place of the soil model table's own, by model code (null: the
// table's own): one whose p(y) is known exactly, for a test of the passes and of the runs that
// call the criteria. A test hands them in with the run (Run_Steps) or puts them in the state
// it builds; the product hands in none.
struct PY_Criterion_Stand_Ins {
  std::array<PY_Criterion, kNumberOfSoilModels + 1> by_code{};
};

}  // namespace vgo
