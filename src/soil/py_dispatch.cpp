// The computation pass of the p-y criteria. Layers run top down, so the layering correction
// of a layer reads the resistances its upper layers received earlier in the same pass, and a
// layer below a rock-like or frozen-soil layer is marked for the printed curves. With soil
// movement every layer's nodes carry the push of the moving soil, frozen soil's too.
#include "soil/py_dispatch.h"

#include "core/internal_checks.h"
#include "soil/py_frame.h"
#include "soil/soil_models.h"

namespace vgo {

PY_Criterion Criterion_Of_Layer(const Engine_State& state, int L) {
  if (L < 1 || L > kMaxLayerSlots) return nullptr;
  const int code = state.soil_layers.KSOIL[L];
  const Soil_Model* model = Soil_Model_Of_Code(code);
  if (model == nullptr) return nullptr;
  if (state.criterion_stand_ins != nullptr) {
    const PY_Criterion stand_in = state.criterion_stand_ins->by_code[static_cast<std::size_t>(code)];
    if (stand_in != nullptr) return stand_in;
  }
  return model->criterion;
}

bool Put_Stand_In(PY_Criterion_Stand_Ins& stand_ins, std::string_view key, PY_Criterion criterion) {
  const Soil_Model* model = Soil_Model_Of_Key(key);
  if (model == nullptr) return false;
  stand_ins.by_code[static_cast<std::size_t>(model->code)] = criterion;
  return true;
}

void PY_Criterion_Dispatch(Engine_State& state) {
  auto& layers = state.soil_layers;
  auto& nodes = state.pile_nodes;
  auto& py = state.py;
  py.i_RockLayerCount = 0;
  const int number_of_layers = Checked_Count(layers.i_Number_of_Layers, kMaxLayerSlots, "layers");
  for (int L = 1; L <= number_of_layers; ++L) {
    if (layers.i_TopNodeInLayer[L] == 0) continue;
    nodes.ITOP = layers.i_TopNodeInLayer[L];
    nodes.IBOT = layers.i_BottomNodeInLayer[L];
    if (const PY_Criterion criterion = Criterion_Of_Layer(state, L)) {
      criterion(state, L);
      if (state.run.i_ErrorNumber > 0) return;
    } else {
      // Frozen soil keeps its modulus, a linear spring; its movement pushes the pile through
      // that spring as any soil's does.
      for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
        PY_Point pt;
        pt.L = L;
        pt.i = i;
        pt.s = nodes.rd_NodePosition[static_cast<std::size_t>(i)];
        Apply_Soil_Movement_Load(state, pt);
      }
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
