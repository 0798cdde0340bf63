// The soil models that the two older input formats can name but not describe: their layer and
// strength records have no place for the field values these models are built from.
#pragma once

namespace vgo {

struct Engine_State;

// Input Data Error No. 95 for layer L of a model whose values the older formats cannot carry
// (Piedmont residual soil, loess, elastic subgrade): a run on such a layer would treat it as
// soil without resistance and report the result as a normal end. True for every other model.
bool Check_Older_Format_Layer_Model(Engine_State& state, int layer, int code);

}  // namespace vgo
