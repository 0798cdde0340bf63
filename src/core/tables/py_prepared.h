// The per-node store of the two-step p-y criteria: what each criterion prepared for the nodes
// of its layer once per load case, kept apart from the input tables it was prepared from.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/tables/pile.h"
#include "core/tables/soil.h"

namespace vgo {

// What the p-y criteria prepared once per load case (see soil/py_frame.h). Node slots hold raw
// bytes that the frame lays out as the point and the criterion's own plain struct; they and
// the layer records are allocated once, on the first preparation of the process, and never
// cleared: a layer record is current only while its generation is the table's.
inline constexpr std::size_t kPreparedNodeBytes = 512;
struct PY_Prepared_Node_Slot {
  alignas(16) std::array<unsigned char, kPreparedNodeBytes> bytes;
};
struct PY_Prepared_Layer {
  unsigned long long generation = 0;  // 0: never prepared
  const void* criterion = nullptr;    // the criterion's struct type
  int itop = 0;
  int ibot = 0;
  double resistance = 0.0;                               // rd_LayerUltimateResistance of the layer
  std::array<double, kMaxLayerSlots + 1> upper_resistance{};  // of every layer above, as read then
  PY_Context point_values_after;                         // state.py as the layer's pass left it
  Pile_Properties_At_Depth properties_after;             // the pile properties it left
};
struct PY_Prepared_Table {
  unsigned long long generation = 1;
  std::vector<PY_Prepared_Node_Slot> nodes;   // kMaxNodes + 1, once allocated
  std::vector<PY_Prepared_Layer> layers;      // kMaxLayerSlots + 1, once allocated
};

}  // namespace vgo
