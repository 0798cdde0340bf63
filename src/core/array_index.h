// The index of a fixed table of the data model: the tables count from 1 in ints, as their
// records do, and std::array takes a size_t. A header of its own, included by source files
// only, so that no header hands the name to a file that has one of its own.
#pragma once

#include <cstddef>

namespace vgo {

constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace vgo
