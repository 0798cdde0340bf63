// Comparing a node's depth (or position along the pile) with a depth of the input. A node
// lies at (i - 1) h with h = length / increments, so a boundary typed on a node meets it only
// to within a few units in the last place; which side the binary rounding falls on must not
// decide which layer, section or profile row the node gets. Every map by depth compares
// through this one rule: within a billionth of the pile length, a node lies on the depth.
#pragma once

#include <cmath>

#include "core/engine_state.h"

namespace vgo {

class Depth_Rounding {
 public:
  // Far above the rounding of a node position (a few parts in 1E16 of the length) and far
  // below any distance a user means: 1E-9 of a 100 ft pile is 1.2E-6 in.
  static constexpr double kRelative = 1.0E-9;

  explicit Depth_Rounding(double length)
      : tolerance_(std::isfinite(length) ? kRelative * std::fabs(length) : 0.0) {}

  double tolerance() const { return tolerance_; }

  // Each test keeps the sense of the plain comparison it stands for, a value that is not a
  // number included: on(x, d) for x == d, above(x, d) for x < d, below(x, d) for x > d,
  // not_below(x, d) for x <= d and not_above(x, d) for x >= d.
  bool on(double x, double d) const { return std::fabs(x - d) <= tolerance_; }
  bool above(double x, double d) const { return x < d - tolerance_; }
  bool below(double x, double d) const { return x > d + tolerance_; }
  bool not_below(double x, double d) const { return x <= d + tolerance_; }
  bool not_above(double x, double d) const { return x >= d - tolerance_; }

 private:
  double tolerance_;
};

// The rule for the pile of the run, in the units its tables hold at the time.
inline Depth_Rounding Depths_Of(const Engine_State& state) { return Depth_Rounding(state.geometry.rd_PileLength); }

}  // namespace vgo
