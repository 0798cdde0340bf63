// The warning registry of a run: counts per code, the occurrence list that yields the end code
// and the print-once flags of the warning texts.
#pragma once

#include <array>

namespace vgo {

constexpr int kMaxWarningCode = 4000;
constexpr int kMaxWarningCount = 4000;
// Rows of the warning text table (see messages.cpp).
constexpr int kWarningTextRows = 27;

struct Warning_Registry {
  std::array<int, kMaxWarningCode + 1> i_WarningCount{};  // index = code, 1..4000
  int i_WarningLast = 0;
  std::array<int, kMaxWarningCount + 1> i_WarningList{};  // index = occurrence, 1..4000
  std::array<bool, kWarningTextRows> b_WarningTextPending{};
};

}  // namespace vgo
