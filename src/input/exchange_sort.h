// The exchange sort of the input readers: the order it leaves equal values in (signed zeros
// among them) is part of what the readers store, so it is kept rather than a library sort.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace vgo {

// Sorts values[1..n] ascending: for k = 1..n-1 and j = k+1..n the pair is swapped whenever
// the earlier value is larger.
template <std::size_t N>
void Exchange_Sort(std::array<double, N>& values, int n) {
  for (int k = 1; k <= n - 1; ++k) {
    for (int j = k + 1; j <= n; ++j) {
      auto& a = values[static_cast<std::size_t>(k)];
      auto& b = values[static_cast<std::size_t>(j)];
      if (a > b) std::swap(a, b);
    }
  }
}

}  // namespace vgo
