// Pile-head load cases, distributed loads and the LRFD tables, with the distributed loads the
// pile model forms from them at its nodes.
#pragma once

#include <array>
#include <string>

#include "core/tables/paged_array.h"
#include "core/tables/pile.h"

namespace vgo {

constexpr int kMaxLoadCases = 100;
constexpr int kMaxDistLoadPoints = 50;
constexpr int kMaxLRFDLoads = 100;
constexpr int kMaxLRFDCombinations = 100;
constexpr int kMaxLRFDDistPoints = 50;
// DL, LL, EQ, IM, W, HW, Ice, Hs, Lr, Rn, Sn, Tm, Sp.
constexpr int kNumberOfLRFDLoadTypes = 13;

// The pile-head condition of a load case (i_LoadType, i_HeadLoadType): what its two values,
// Load 1 and Load 2, give.
enum Head_Load_Type : int {
  kHeadShearAndMoment = 1,
  kHeadShearAndSlope = 2,
  kHeadShearAndRotationalStiffness = 3,
  kHeadDeflectionAndMoment = 4,
  kHeadDeflectionAndSlope = 5,
};
constexpr int kNumberOfHeadLoadTypes = kHeadDeflectionAndSlope;

struct Load_Case_Table {
  int i_Number_of_Load_Cases = 0;
  std::array<int, kMaxLoadCases + 1> i_LoadType{};
  std::array<double, kMaxLoadCases + 1> rd_Load1{};
  std::array<double, kMaxLoadCases + 1> rd_Load2{};
  std::array<double, kMaxLoadCases + 1> rd_AxialLoad{};
  std::array<bool, kMaxLoadCases + 1> b_LengthStudy{};
};

// Distributed lateral load against depth below the pile head; a count of 0 or less is none.
struct Distributed_Load_Profile {
  int i_Number_of_Dist_Load_Points = 0;
  std::array<double, kMaxDistLoadPoints + 1> rd_DistLoadDepth{};
  std::array<double, kMaxDistLoadPoints + 1> rd_DistLoad{};
};

// Unfactored LRFD loads, the load combinations and the factored pile-head loads formed from
// them. Two-index tables are indexed in the order their names are read:
// rd_LRFDDistDepth[point p][load i], rd_LoadFactor[load type t][combination j].
struct LRFD_Load_Tables {
  using Load_Array = std::array<double, kMaxLRFDLoads + 1>;
  using Combination_Array = std::array<double, kMaxLRFDCombinations + 1>;
  int i_Number_of_LRFD_Loads = 0;
  std::array<int, kMaxLRFDLoads + 1> i_LRFDLoadType{};
  Load_Array rd_LRFDShear{};
  Load_Array rd_LRFDMoment{};
  Load_Array rd_LRFDAxial{};
  std::array<int, kMaxLRFDLoads + 1> i_Number_of_LRFD_Dist_Points{};
  // Paged (80 kB at their limits): only LRFD runs with distributed loads touch them.
  Paged_Array<Load_Array, kMaxLRFDDistPoints + 1> rd_LRFDDistDepth;
  Paged_Array<Load_Array, kMaxLRFDDistPoints + 1> rd_LRFDDistLoad;

  int i_Number_of_LRFD_Combinations = 0;
  std::array<Combination_Array, kNumberOfLRFDLoadTypes + 1> rd_LoadFactor{};
  Combination_Array rd_ResistanceFactorMoment{};
  Combination_Array rd_ResistanceFactorShear{};
  // Titles of the combinations, 256 characters, blank-padded.
  std::array<std::string, kMaxLRFDCombinations + 1> LRFD_Combination_Name{};
  Combination_Array rd_FactoredShear{};
  Combination_Array rd_FactoredMoment{};
  Combination_Array rd_FactoredAxial{};
};

// The distinct factored axial loads of the LRFD combinations, ascending, in the input's units
// until the LRFD load report turns pounds into kips; with, per combination, the position of
// its axial load in the list.
struct LRFD_Thrust_List {
  int i_Number_of_LRFD_Thrusts = 0;
  std::array<double, kMaxLRFDCombinations + 1> rd_LRFD_Thrust{};
  std::array<int, kMaxLRFDCombinations + 1> i_Combination_Thrust_Index{};
};

// The unfactored distributed load of each LRFD load type averaged over every node's increment,
// valid for the node set of the case that formed it.
struct LRFD_Node_Loads {
  // [node 0..504][load type 1..13]; paged, as only LRFD runs touch it.
  Paged_Array<std::array<double, kNumberOfLRFDLoadTypes + 1>, kMaxNodeIndex + 1> rd_LRFDNodeLoad;
  std::array<std::string, kNumberOfLRFDLoadTypes + 1> LRFD_Load_Type_Name{};  // 30 characters each
};

}  // namespace vgo
