// Results of the load cases: the response of the node last processed with the running maxima
// of a node sweep, the per-section maxima and summary row of every case, and the pile-head
// values of the stiffness cases. They outlive one case, since the summary and the stiffness
// values are formed after the cases that produced them.
#pragma once

#include <array>

#include "core/tables/loads.h"
#include "core/tables/pile.h"
#include "core/tables/sections.h"

namespace vgo {

// The stiffness analysis reports twenty cases; its K values use the first ten levels.
constexpr int kStiffnessLevels = 10;
// The length study tries twenty lengths; its table has room for more.
constexpr int kLengthStudyLengths = 20;
constexpr int kMaxLengthStudyRows = 100;

struct Section_Case_Maxima {
  // [section 1..10][case 1..100]: signed values of largest magnitude in the section.
  std::array<std::array<double, kMaxLoadCases + 1>, kMaxSections + 1> rd_SectionMaxMoment{};
  std::array<std::array<double, kMaxLoadCases + 1>, kMaxSections + 1> rd_SectionMaxShear{};
  // The node where rd_SectionMaxMoment was found; 0 while no node of the section carried a moment.
  std::array<std::array<int, kMaxLoadCases + 1>, kMaxSections + 1> i_SectionMaxMomentNode{};
};

// The response of the node just processed and of every node of the last sweep, the running
// maxima of the sweep (cleared by the caller before a sweep) and the state of the equilibrium
// check carried from one element to the next (cleared by the results of a case before their
// sweep).
struct Node_Response {
  double rd_MomentAtNode = 0.0;
  double rd_ShearAtNode = 0.0;         // axial term included
  double rd_SlopeAtNode = 0.0;         // radians
  double rd_SoilReactionAtNode = 0.0;  // force per length
  double rd_StressAtNode = 0.0;        // 0 where the section has no area or inertia
  double rd_HeadSlope = 0.0;           // computed slope at node 1
  double rd_MaxMoment = 0.0;
  double rd_DepthOfMaxMoment = 0.0;
  double rd_MaxShear = 0.0;
  double rd_DepthOfMaxShear = 0.0;
  double rd_MaxStress = 0.0;
  using Node_Array = std::array<double, kMaxNodeIndex + 1>;
  Node_Array rd_NodeMoment{};
  Node_Array rd_NodeShear{};
  Node_Array rd_NodeSlope{};
  Node_Array rd_NodeSoilReaction{};
  Node_Array rd_NodeStress{};
  // Sign changes of the deflection line of the case last computed.
  int i_ZeroDeflectionPoints = 0;
  // The case being reported: load type 5 takes its specified head slope from it.
  int i_ReportedLoadCase = 0;
  // Load type 5 forms the head shear from one-sided moments; node 2 reuses two of them.
  double rd_HeadMomentM1 = 0.0;
  double rd_HeadMomentM3 = 0.0;

  // Equilibrium check of the node sweep.
  double rd_MaxMomentImbalance = 0.0;
  double rd_MaxForceImbalance = 0.0;
  int i_MomentImbalanceNode = 0;
  int i_ForceImbalanceNode = 0;
  double rd_CheckMomentTwoBack = 0.0;
  double rd_CheckMomentOneBack = 0.0;
  double rd_CheckBendingShear = 0.0;  // bending part of the shear at the element's first node
  double rd_CheckSlope = 0.0;         // slope at the element's first node
};

// One row per load case, for the summary of pile responses.
struct Load_Case_Summary {
  using Case_Array = std::array<double, kMaxLoadCases + 1>;
  Case_Array rd_SummaryHeadDeflection{};
  Case_Array rd_SummaryHeadSlope{};
  Case_Array rd_SummaryMaxMoment{};
  Case_Array rd_SummaryMaxShear{};
  Case_Array rd_SummaryHeadShear{};
  Case_Array rd_SummaryDepthMaxMoment{};
  Case_Array rd_SummaryDepthMaxShear{};
};

// Pile-head values of every case reported, and the stiffness values formed after the last
// stiffness case.
struct Pile_Head_Stiffness_Table {
  using Case_Array = std::array<double, kMaxLoadCases + 1>;
  using Level_Array = std::array<double, kStiffnessLevels + 1>;
  Case_Array rd_CaseHeadSlope{};
  Case_Array rd_CaseHeadShear{};
  Case_Array rd_CaseHeadMoment{};
  Case_Array rd_CaseHeadDeflection{};
  Level_Array K22{};
  Level_Array K23{};
  Level_Array K32{};
  Level_Array K33{};
};

// Head deflection against embedded length. The rows are shared by the studies of all cases:
// each study writes from row 1 and prints its rows before the next study runs.
struct Length_Study_Row {
  double rd_PileLength = 0.0;
  double rd_HeadDeflection = 0.0;
  double rd_MaxMoment = 0.0;  // signed values of largest magnitude
  double rd_MaxShear = 0.0;
};

struct Length_Study_Table {
  std::array<int, kMaxLoadCases + 1> i_Length_Study_Rows{};
  std::array<Length_Study_Row, kMaxLengthStudyRows + 1> row{};
};

// What the summary judges of every section in every LRFD combination before it prints the
// performance table: the factor applied, the factored moment capacity, the fraction of it the
// largest moment mobilizes and the verdict. An elastic section has no capacity to judge.
enum class LRFD_Verdict : unsigned char { Elastic, Pass, Fail };
struct LRFD_Performance_Table {
  struct Row {
    double rd_FactoredCapacity = 0.0;
    double rd_MomentFraction = 0.0;
    LRFD_Verdict verdict = LRFD_Verdict::Elastic;
  };
  std::array<double, kMaxLRFDCombinations + 1> rd_AppliedResistanceFactor{};
  // [combination 1..100][section 1..10]
  std::array<std::array<Row, kMaxSections + 1>, kMaxLRFDCombinations + 1> row{};
  int i_FailedRows = 0;
};

}  // namespace vgo
