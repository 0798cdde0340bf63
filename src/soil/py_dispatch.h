// One computation pass of the p-y criteria over the soil layers, as every iteration makes it,
// and the criterion that a layer's model selects for it and for every other pass.
#pragma once

#include <string_view>

#include "core/engine_state.h"

namespace vgo {

// The criterion a layer's model selects: a stand-in first, then the soil model table's own.
// Null when the layer's model has none (as "Frz Soil") or its code names no model.
PY_Criterion Criterion_Of_Layer(const Engine_State& state, int L);

// A criterion put in place of the soil model table's own for one model, in every pass of the
// process while the object lives: one whose p(y) is known exactly, for a test of the passes
// and of the runs that call the criteria. It is held outside every run's state and the
// product puts none. Stand-ins of one model nest: the latest holds until it goes.
class PY_Criterion_Stand_In {
 public:
  // key: the model's key. A null criterion puts the table's own back while it lives.
  PY_Criterion_Stand_In(std::string_view key, PY_Criterion criterion);
  ~PY_Criterion_Stand_In();
  PY_Criterion_Stand_In(const PY_Criterion_Stand_In&) = delete;
  PY_Criterion_Stand_In& operator=(const PY_Criterion_Stand_In&) = delete;
  // False when no model has the key: nothing was put in place.
  bool placed() const { return code_ != 0; }

 private:
  int code_ = 0;
  PY_Criterion earlier_ = nullptr;
};

// For every layer that holds nodes, in ascending order: ITOP and IBOT from the layer's node
// map, its model's criterion in computation mode, the rock count and b_BelowRock. A layer
// whose model has no criterion keeps its moduli. Returns as soon as a criterion fails.
void PY_Criterion_Dispatch(Engine_State& state);

}  // namespace vgo
