// The pile: its overall geometry as read, and the node model of the load case being solved.
// Node arrays are indexed as the node numbers run, 0..504 (node 0 is the position origin).
#pragma once

#include <array>

namespace vgo {

constexpr int kMaxNodeIndex = 504;
constexpr int kMaxNodes = 501;
constexpr int kMaxLayerSlots = 80;
constexpr int kMaxTipShearPoints = 50;

struct Pile_Geometry {
  double rd_PileLength = 0.0;
  double rd_GroundSurfaceDepth = 0.0;
  double rd_GroundSlope = 0.0;    // radians
  double rd_BatterAngle = 0.0;    // radians
  double rd_EffectiveSlope = 0.0; // radians
};

// Shear resistance at the pile tip against tip displacement; no unit conversion applies.
// A count of 0 means the tip has no shear resistance.
struct Tip_Shear_Curve {
  int i_Number_of_Tip_Shear_Points = 0;
  std::array<double, kMaxTipShearPoints + 1> rd_TipDisplacement{};  // in, m or L
  std::array<double, kMaxTipShearPoints + 1> rd_TipShearForce{};    // lb, kN or F
};

struct Pile_Node_Model {
  using Node_Array = std::array<double, kMaxNodeIndex + 1>;
  int i_Number_of_Nodes = 0;
  double rd_IncrementLength = 0.0;
  Node_Array rd_NodePosition{};
  Node_Array rd_NodeDepth{};
  Node_Array rd_NodeEI{};
  Node_Array rd_SoilModulus{};
  Node_Array rd_NodeLoad{};
  Node_Array rd_Deflection{};  // nodes 1..N+1
  Node_Array rd_NodeSoilMovement{};
  double rd_Deflection0 = 0.0;
  double rd_DeflectionMinus1 = 0.0;
  double DYMAX = 0.0;
  std::array<int, kMaxNodeIndex + 2> i_SectionOfNode{};  // nodes 1..505
  int ITOP = 0;
  int IBOT = 0;
};

// The pile's properties at one position along it, as the last interpolation left them.
struct Pile_Properties_At_Depth {
  double rd_WidthAtDepth = 0.0;
  double rd_PoleWidthAtDepth = 0.0;
  double rd_InertiaAtDepth = 0.0;
  double rd_AreaAtDepth = 0.0;
  double rd_EIAtDepth = 0.0;
};

struct Pile_Head_Conditions {
  int i_HeadLoadType = 0;
  double rd_HeadAxialLoad = 0.0;
  double rd_HeadShear = 0.0;
  double rd_HeadMoment = 0.0;
  double rd_SpecifiedSlope = 0.0;
  double rd_RotationalStiffness = 0.0;
  double rd_SpecifiedDeflection = 0.0;
};

}  // namespace vgo
