// The layer models that the older formats refuse. A separate check from the code range test:
// these codes name real models, and the keyword format takes them; only these formats lack
// the records for their values, so the error says where they can be given.
#include "input/older_format_layer_models.h"

#include <string>
#include <string_view>

#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/older_format_records.h"
#include "soil/soil_models.h"

namespace vgo {

bool Check_Older_Format_Layer_Model(Engine_State& state, int layer, int code) {
  const Soil_Model* row = Soil_Model_Of_Code(code);
  if (row != nullptr && !row->keyword_only_values.empty()) {
    std::string problem = "Problem:  Soil layer ";
    fmt::put_I0(problem, layer);
    problem += " is of soil model ";
    fmt::put_I0(problem, code);
    problem += " (";
    problem += row->long_name;
    problem += "). This input";
    Stop_Older_Format_Error(state, kLayerModelNotInFormat,
                            {Error_Head(kLayerModelNotInFormat), "", problem,
                             "          format has no record for the values of that model:", row->keyword_only_values, "",
                             "Solution: Give the soil layers in the keyword input format (VARNOP6), whose",
                             "          layer records carry these values."});
    return false;
  }
  return true;
}

}  // namespace vgo
