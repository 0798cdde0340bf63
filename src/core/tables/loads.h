// Pile-head load cases, distributed loads and the LRFD tables.
#pragma once

#include <array>

namespace vgo {

constexpr int kMaxLoadCases = 100;

struct Load_Case_Table {
  int i_Number_of_Load_Cases = 0;
  std::array<int, kMaxLoadCases + 1> i_LoadType{};
  std::array<double, kMaxLoadCases + 1> rd_Load1{};
  std::array<double, kMaxLoadCases + 1> rd_Load2{};
  std::array<double, kMaxLoadCases + 1> rd_AxialLoad{};
  std::array<bool, kMaxLoadCases + 1> b_LengthStudy{};
};

struct LRFD_Load_Tables {
  int i_Number_of_LRFD_Combinations = 0;
};

}  // namespace vgo
