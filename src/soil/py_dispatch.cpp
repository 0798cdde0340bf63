// The computation pass of the p-y criteria. Layers run top down, so the layering correction
// of a layer reads the resistances its upper layers received earlier in the same pass, and a
// layer below a rock-like or frozen-soil layer is marked for the printed curves.
#include "soil/py_dispatch.h"

#include <algorithm>

#include "soil/soil_models.h"

namespace vgo {

void PY_Criterion_Dispatch(Engine_State& state) {
  auto& layers = state.soil_layers;
  auto& nodes = state.pile_nodes;
  auto& py = state.py;
  py.i_RockLayerCount = 0;
  const int number_of_layers = std::clamp(layers.i_Number_of_Layers, 0, kMaxLayerSlots);
  for (int L = 1; L <= number_of_layers; ++L) {
    if (layers.i_TopNodeInLayer[L] == 0) continue;
    nodes.ITOP = layers.i_TopNodeInLayer[L];
    nodes.IBOT = layers.i_BottomNodeInLayer[L];
    if (const PY_Criterion criterion = Criterion_Of_Layer(state, L)) {
      criterion(state, L);
      if (state.run.i_ErrorNumber > 0) return;
    }
    // Cleared only at the start of a run: a layer once found below rock stays marked.
    if (py.i_RockLayerCount > 0) layers.b_BelowRock[L] = true;
    // A layer without a criterion (frozen soil) builds no ultimate resistance for the layering
    // correction to carry down: below it, as below rock, the curves take the true depth.
    const Soil_Model* model = Soil_Model_Of_Code(layers.KSOIL[L]);
    if (model != nullptr && (model->rock_like || model->criterion == nullptr)) ++py.i_RockLayerCount;
  }
}

}  // namespace vgo
