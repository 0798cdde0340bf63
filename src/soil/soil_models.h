// The sixteen soil models: their keys, report names, criteria and the properties by which the
// dispatchers, the strength lookup at interfaces and the printed curves treat them. Adding a
// criterion is one file under criteria/ and its name in this table's row.
#pragma once

#include <string>
#include <string_view>

#include "core/channels.h"
#include "core/engine_state.h"

namespace vgo {

// The sixteen models by the code a layer stores (KSOIL); the keyword reader finds them by
// their keys.
enum class Soil_Model_Code : int {
  Soft_Clay = 1,
  Stiff_Clay_With_Free_Water = 2,
  Stiff_Clay_Without_Free_Water = 3,
  Stiff_Clay_Without_Free_Water_K = 4,
  Sand_Reese = 5,
  API_Sand = 6,
  Liquefied_Sand = 7,
  Weak_Rock = 8,
  Vuggy_Limestone = 9,
  Piedmont_Residual = 10,
  Cemented_Silt = 11,
  Loess = 12,
  Elastic_Subgrade = 13,
  User_Input = 14,
  Frozen_Soil = 15,
  Massive_Rock = 16,
};

// The rule by which the layering correction finds the equivalent depth of a layer's top from
// the resistance of the layers above; None: the model has no layering correction.
enum class Layering_Rule { None, Soft_Clay, Stiff_Clay_Without_Water, Stiff_Clay_With_Water, Sand, Cemented_Silt };

// The columns of the summary of soil properties that show a layer's value ("    --    " in
// the others). The unit weight and the depth are shown for every model.
enum Summary_Column : unsigned {
  kSummaryCohesion = 1u << 0,       // cohesion and epsilon 50 of a clay
  kSummaryFrictionAngle = 1u << 1,
  kSummaryRockStrength = 1u << 2,   // qu
  kSummaryRQD = 1u << 3,
  kSummaryKpy = 1u << 4,            // kpy, "  default " for 0
  kSummaryRockModulus = 1u << 5,    // Rock Emass, "  default " for 0
  kSummaryKrm = 1u << 6,
  kSummaryElasticSubgrade = 1u << 7,
};

// The class of a model at a layer interface, for the strength lookup. "Cem Silt" is cohesive
// or cohesionless by its strength at the interface, so its row holds By_Strength.
enum class Interface_Class { None = 0, Cohesive = 1, Cohesionless = 2, Rock = 3, User_Input = 4, By_Strength = -1 };

struct Soil_Model {
  int code;
  std::string_view key;        // Soil_Model_Name, at most 10 characters
  std::string_view long_name;  // Soil_Model_Long_Name, at most 34 characters
  PY_Criterion criterion;      // null: no criterion (yet)
  bool rock_like;
  Layering_Rule layering_rule;
  bool printed_at_depths;
  Interface_Class interface_class;
  // Plot texts of a printed curve: "Line 7" after "in ", "Line 8" after "for " (the cyclic
  // text where it differs), the point number in two columns or the fewest, the label column.
  std::string_view curve_depth_text;
  std::string_view curve_point_text;
  std::string_view curve_point_text_cyclic;
  bool point_number_two_columns;
  int point_label_column;
  // A k of 0 (or at most 1E-10 as given) takes the criterion's default.
  bool default_k;
  // The model is part of the rock mass whose depth the weak rock criterion measures.
  bool rock_mass;
  unsigned summary_columns;
  // The values an older input format has no record for (the last line of the error that
  // refuses the layer there); empty when those formats carry the model.
  std::string_view keyword_only_values;
};

// The row of a soil-model code; null for a code outside 1..16, which names no model.
const Soil_Model* Soil_Model_Of_Code(int code);
// The row whose key equals `key` under blank padding; null when none does.
const Soil_Model* Soil_Model_Of_Key(std::string_view key);

// Soil_Model_Name of a code: 10 characters, blank-padded; all blanks outside 1..16.
std::string Soil_Model_Name(int code);
// Whether a stored code is the code of `model`.
constexpr bool Soil_Model_Is(int code, Soil_Model_Code model) { return code == static_cast<int>(model); }
// The row of a model.
const Soil_Model& Soil_Model_Of(Soil_Model_Code model);

// The long report name of a code as A34, the line left open; blanks for a code outside 1..16.
void Write_Soil_Model_Name(Text_Channel& report, int code);

}  // namespace vgo
