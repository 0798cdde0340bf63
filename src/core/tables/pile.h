// The pile: its overall geometry as read, the tip spring, and the node model of the load case
// being solved with its pile-head conditions and the scratch of one finite-difference solution.
// Node arrays are indexed as the node numbers run, 0..504 (node 0 is the position origin).
#pragma once

#include <array>

namespace vgo {

constexpr int kMaxNodeIndex = 504;
constexpr int kMaxNodes = 501;
constexpr int kMaxLayerSlots = 80;
constexpr int kMaxTipShearPoints = 50;
// The recursion of the solution reaches one node past the tip (the zero-moment condition) and
// keeps a margin beyond the last node index.
constexpr int kMaxRecursionIndex = 576;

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

// The secant soil modulus with which every node at or below the ground surface starts a load
// case, the same number in every unit system (force per length squared). The nodes of a layer
// whose soil model has no p-y criterion (frozen soil) keep it as a linear spring.
constexpr double kStartingSoilModulus = 50000.0;

// The first and last node of each soil layer belong to this model too; they are kept once, in
// Soil_Layer_Table (i_TopNodeInLayer, i_BottomNodeInLayer), beside the layers they map.
struct Pile_Node_Model {
  using Node_Array = std::array<double, kMaxNodeIndex + 1>;
  int i_Number_of_Nodes = 0;       // increments + 1
  double rd_IncrementLength = 0.0;  // h
  Node_Array rd_NodePosition{};     // along the pile axis from the head; node 0 holds 0
  Node_Array rd_NodeDepth{};        // vertical depth below the head (batter applied)
  Node_Array rd_NodeEI{};
  Node_Array rd_SoilModulus{};      // secant Es, force per length per length of deflection
  Node_Array rd_NodeLoad{};         // distributed lateral load, force per length
  Node_Array rd_Deflection{};       // nodes 1..N+1; N+1 is the fictitious node below the tip
  Node_Array rd_NodeSoilMovement{};
  double rd_Deflection0 = 0.0;       // fictitious node one increment above the head
  double rd_DeflectionMinus1 = 0.0;  // fictitious node two increments above the head
  double DYMAX = 0.0;                // largest change of deflection of the last solution
  double rd_CurrentTipShear = 0.0;   // tip spring force of the last solution
  std::array<int, kMaxNodeIndex + 2> i_SectionOfNode{};  // nodes 1..505
  int ITOP = 0;  // node range handed to a p-y criterion
  int IBOT = 0;
};

// What the stiffness update keeps of each node from one update to the next within a case: the
// curvature, the moment beyond the flat moment and the flat moment of the node's last reading of
// a flat stretch of its curve, and the number of the update that made it (0: none).
struct Flat_Stretch_Readings {
  using Node_Array = std::array<double, kMaxNodeIndex + 1>;
  int i_Update = 0;  // updates of the case so far
  Node_Array rd_Curvature{};
  Node_Array rd_Excess{};
  Node_Array rd_Flat_Moment{};
  std::array<int, kMaxNodeIndex + 1> i_Read_In_Update{};
};

// How the last stiffness updates of a case changed the nodes: the largest relative change of
// the last update (what the deflections may not yet show), and each node's last change, whose
// sign tells a node that swings from one side of its solution to the other from one that
// creeps towards it.
struct Stiffness_Changes {
  using Node_Array = std::array<double, kMaxNodeIndex + 1>;
  int i_Update = 0;  // updates of the case so far
  double rd_Largest_Relative_Change = 0.0;
  int i_Held_Nodes = 0;  // nodes of the last update read on such a curve (see bending_stiffness.cpp)
  Node_Array rd_Last_Change{};
  // The head deflections and the largest change of deflection of the last solutions of the
  // case, for the warning of a case that ends at the iteration limit unsettled.
  double rd_Recent_Head_Low = 0.0;
  double rd_Recent_Head_High = 0.0;
  double rd_Recent_Largest_Change = 0.0;
  int i_Recent_Solutions = 0;
};

// The load case being solved. A value that the load type does not use keeps its old contents.
struct Pile_Head_Conditions {
  int i_HeadLoadType = 0;  // 1 V,M  2 V,slope  3 V,rotational stiffness  4 y,M  5 y,slope
  double rd_HeadAxialLoad = 0.0;
  double rd_HeadShear = 0.0;
  double rd_HeadMoment = 0.0;
  double rd_SpecifiedSlope = 0.0;       // radians
  double rd_RotationalStiffness = 0.0;  // moment per radian
  double rd_SpecifiedDeflection = 0.0;
};

// What Interpolate_Pile_Properties found at one position along the pile.
struct Pile_Properties_At_Depth {
  double rd_WidthAtDepth = 0.0;
  double rd_BendingDepthAtDepth = 0.0;  // 0 where the width is the depth that bends
  double rd_InertiaAtDepth = 0.0;
  double rd_AreaAtDepth = 0.0;
  double rd_EIAtDepth = 0.0;
};

// y(i) = A(i) y(i-1) - B(i) y(i-2) + C(i) + D(i): C carries the distributed loads, D the tip
// shear. Scratch of one solution.
struct Solver_Recursion_Arrays {
  using Recursion_Array = std::array<double, kMaxRecursionIndex + 1>;
  Recursion_Array rd_CoefA{};
  Recursion_Array rd_CoefB{};
  Recursion_Array rd_CoefC{};
  Recursion_Array rd_CoefD{};
};

// The pile-head system, rows and columns 1..5 (the 4 x 4 system uses the upper-left part).
struct Head_System {
  std::array<std::array<double, 6>, 6> F{};  // F[row][column]
  std::array<double, 6> G{};
  std::array<double, 6> YG{};
};

}  // namespace vgo
