// The sixteen soil models: their keys, report names, criteria and the properties by which the
// dispatchers, the strength lookup at interfaces and the printed curves treat them. Adding a
// criterion is one file under criteria/ and its name in this table's row.
#pragma once

#include <string>
#include <string_view>

#include "core/channels.h"
#include "core/engine_state.h"

namespace vgo {

// The class of a model at a layer interface, for the strength lookup. "Cem Silt" is cohesive
// or cohesionless by its strength at the interface, so its row holds By_Strength.
enum class Interface_Class { None = 0, Cohesive = 1, Cohesionless = 2, Rock = 3, User_Input = 4, By_Strength = -1 };

struct Soil_Model {
  int code;
  std::string_view key;        // Soil_Model_Name, at most 10 characters
  std::string_view long_name;  // Soil_Model_Long_Name, at most 34 characters
  PY_Criterion criterion;      // null: no criterion (yet)
  bool rock_like;
  bool layering_correction;
  bool soil_movement_load;
  bool printed_at_depths;
  Interface_Class interface_class;
  // Plot texts of a printed curve: "Line 7" after "in ", "Line 8" after "for " (the cyclic
  // text where it differs), the point number in two columns or the fewest, the label column.
  std::string_view curve_depth_text;
  std::string_view curve_point_text;
  std::string_view curve_point_text_cyclic;
  bool point_number_two_columns;
  int point_label_column;
};

// The row of a soil-model code; null for a code outside 1..16, which names no model.
const Soil_Model* Soil_Model_Of_Code(int code);
// The row whose key equals `key` under blank padding; null when none does.
const Soil_Model* Soil_Model_Of_Key(std::string_view key);

// Soil_Model_Name of a code: 10 characters, blank-padded; all blanks outside 1..16.
std::string Soil_Model_Name(int code);
// The comparison every selection by model makes: the code's key against a literal, the
// shorter padded with blanks. A code outside 1..16 matches nothing.
bool Soil_Model_Is(int code, std::string_view key);

// The long report name of a code as A34, the line left open; blanks for a code outside 1..16.
void Write_Soil_Model_Name(Text_Channel& report, int code);

}  // namespace vgo
