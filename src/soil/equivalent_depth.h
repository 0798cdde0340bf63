// The layering correction: a layer below the first takes its p-y curves at an equivalent
// depth, the depth at which its own soil would have built, from the ground surface down, the
// integrated ultimate resistance that the layers above it actually hold.
#pragma once

#include <functional>

#include "core/engine_state.h"

namespace vgo {

// Places the top of layer L (L > 1) by the rule of the layer's soil model and stores the
// depth in rd_EquivalentDepth(L); a model without a rule leaves the stored value as it was.
// Reads the point values the calling criterion has set and the integrated resistances of
// layers 1..L-1, where a value below 0.01 is first replaced by the liquefied-sand copy of
// that layer. A rule that meets a zero divisor or gives a value that is not finite stores the
// true depth of the layer's top below the ground instead, and no stored depth is negative.
void Compute_Equivalent_Depth(Engine_State& state, int L);

// The pu a criterion counts in its layer's integrated resistance, as a function of the depth
// of the curve below the ground surface, for the point values of the layer's first node.
using Resistance_At_Depth = std::function<double(double)>;
// As above, for a criterion whose model's own rule would invert another resistance than the
// one it integrates: the depth is where the integral of own_resistance from the surface, by a
// rule of the order of the layer's sum, reaches the resistance of the layers above.
void Compute_Equivalent_Depth(Engine_State& state, int L, const Resistance_At_Depth& own_resistance);

}  // namespace vgo
