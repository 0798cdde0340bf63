// The untagged input format of the oldest files: a title line, then a fixed sequence of
// records whose branches follow the analysis type and some counts. The format checks little
// itself (errors 6, 7 and 26, and the number of increments and the pile length, which the
// solution divides by); the echo checks the rest.
#include <array>
#include <string>

#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/input_errors.h"
#include "input/older_format_layer_models.h"
#include "input/older_format_records.h"
#include "input/older_formats.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

// Increments as the keyword format bounds them from above; fewer than 40 are accepted, as this
// format always accepted them, but a pile must have at least one.
constexpr int kMaxIncrements = 500;
// The soil models whose strength points this format gives at half their value.
bool Strength_Given_At_Half(int code) {
  return Soil_Model_Is(code, Soil_Model_Code::API_Sand) || Soil_Model_Is(code, Soil_Model_Code::Vuggy_Limestone);
}
constexpr int kSectionPipe = 5;
constexpr int kSectionRectangular = 1;
constexpr int kSectionPrestressedFirst = 6;
constexpr int kSectionCasedLast = 4;

bool Check_Increments(Engine_State& state) {
  return Check_Increment_Range(
      state, 1, kMaxIncrements,
      {"Problem:  The number of pile increments is less than 1.", "",
       "Solution: Increase the number of pile increments to 1 or more, preferably more than 100 increments."},
      {"Problem:  The number of pile increments is more than 500.", "",
       "Solution: Limit the number of pile increments to 500 or less."});
}

// The pile record, checked, and its property rows.
bool Read_Pile(Engine_State& state) {
  int rows = 0;
  if (!Read_Pile_Record(state, rows)) return false;
  if (!Check_Increments(state) || !Check_Pile_Length(state)) return false;
  if (rows > kMaxPropertyRows) {
    Stop_Count_Over_Limit(state, "rows of pile properties", rows, kMaxPropertyRows);
    return false;
  }
  return Read_Property_Rows(state, rows);
}

// (code, top, bottom, modulus) per layer; the modulus holds at top and bottom.
bool Read_Layers(Engine_State& state) {
  state.files.input.set_reading("record 6, the layer records");
  auto& layers = state.soil_layers;
  for (int L = 1; L <= layers.i_Number_of_Layers; ++L) {
    const auto l = static_cast<std::size_t>(L);
    int code = layers.KSOIL[l];
    if (!Read_Record(state, {Int_Value(code), Real_Value(layers.XLayerTop[l]), Real_Value(layers.XLayerBottom[l]),
                             Real_Value(layers.rd_KpyTop[l])})) {
      return false;
    }
    state.run.i_LayerRecordLine[l] = state.files.input.last_record().first;
    if (!Check_Soil_Model_Code(state, L, code)) return false;
    if (!Check_Older_Format_Layer_Model(state, L, code)) return false;
    layers.KSOIL[l] = code;
    layers.rd_KpyBottom[l] = layers.rd_KpyTop[l];
    if (Soil_Model_Is(code, Soil_Model_Code::Liquefied_Sand) && !Check_Liquefied_Sand_Width(state, L)) return false;
  }
  return true;
}

// (depth, c, friction angle, eps50) per strength point; this format has no RQD.
bool Read_Strength_Points(Engine_State& state) {
  state.files.input.set_reading("record 8, the strength rows");
  auto& profile = state.soil_profile;
  for (int k = 1; k <= profile.i_Number_of_Profile_Points; ++k) {
    const auto p = static_cast<std::size_t>(k);
    if (!Read_Record(state, {Real_Value(profile.rd_ProfileDepth[p]), Real_Value(profile.rd_Cohesion[p]),
                             Real_Value(profile.rd_FrictionAngle[p]), Real_Value(profile.rd_Epsilon50[p])})) {
      return false;
    }
    profile.rd_RQD[p] = 0.0;
  }
  return true;
}

// The strength of the points within a layer of code 6 or 9 is doubled, point k when
// it and point k+1 lie inside the layer; so the last point never is, and a point inside two
// such layers is doubled twice.
void Double_Strengths(Engine_State& state) {
  const auto& layers = state.soil_layers;
  auto& profile = state.soil_profile;
  for (int L = 1; L <= layers.i_Number_of_Layers; ++L) {
    const auto l = static_cast<std::size_t>(L);
    if (!Strength_Given_At_Half(layers.KSOIL[l])) continue;
    for (int k = 1; k <= profile.i_Number_of_Profile_Points - 1; ++k) {
      const auto p = static_cast<std::size_t>(k);
      if (profile.rd_ProfileDepth[p] >= layers.XLayerTop[l] && profile.rd_ProfileDepth[p + 1] <= layers.XLayerBottom[l]) {
        profile.rd_Cohesion[p] = profile.rd_Cohesion[p] * 2.0;
      }
    }
  }
}

// The soil: counts, layers, unit weights, strengths, modifiers, user curves. Without unit-weight
// points no unit weight, strength or modifier row is read, whatever their counts.
bool Read_Soil(Engine_State& state) {
  Older_Format_Counts counts;
  if (!Read_Counts_Record(state, counts)) return false;
  if (counts.unit_weights == 0 && counts.modifiers != 0) {
    Stop_Older_Format_Error(state, kMultipliersWithUserCurves,
                            {Error_Head(kMultipliersWithUserCurves), "",
                             "p-y multipliers cannot be specified for use with user-specified p-y curves", "",
                             "Solution:", "Consult the technical manual for how to compute p-y multipliers",
                             "and adjust the user-specified p-y as needed."});
    return false;
  }
  if (counts.unit_weights == 0 && counts.user_curves == 0) {
    Stop_Older_Format_Error(state, kNoSoilProfile,
                            {Error_Head(kNoSoilProfile), "",
                             "Number of points defining effective unit weight vs. depth is zero ",
                             "and number of input p-y curves is also zero.", "", "Solution:",
                             "Please input data for soil layering vs. depth, effective unit",
                             "weight vs. depth, and shear strength vs. depth to use internally",
                             "generated p-y curves."});
    return false;
  }
  if (!Store_Counts(state, counts) || !Read_Layers(state) || !Check_User_Curve_Count(state)) return false;
  if (counts.unit_weights != 0) {
    if (!Read_Unit_Weight_Points(state) || !Read_Strength_Points(state)) return false;
    Double_Strengths(state);
    if (!Read_Modifier_Rows(state)) return false;
  }
  return Read_User_Curves(state);
}

// (points), then one read of every (depth, movement) pair.
bool Read_Soil_Movements(Engine_State& state) {
  state.files.input.set_reading("record 16, the soil movements");
  auto& movement = state.soil_movement;
  state.options.UseSoilMovement = true;
  if (!Read_Count_Record(state, movement.i_Number_of_Soil_Movement_Points, kMaxSoilMovementPoints,
                         "points of soil movement")) {
    return false;
  }
  std::array<Record_Value, 2 * kMaxSoilMovementPoints> values;
  std::size_t used = 0;
  for (int k = 1; k <= movement.i_Number_of_Soil_Movement_Points; ++k) {
    const auto p = static_cast<std::size_t>(k);
    values[used++] = Real_Value(movement.rd_SoilMovementDepth[p]);
    values[used++] = Real_Value(movement.rd_SoilMovement[p]);
  }
  if (!Read_Record_Of(state, std::span(values.data(), used))) return false;
  // The pairs are one record: a depth out of order is located by the lines of that record.
  for (int k = 2; k <= movement.i_Number_of_Soil_Movement_Points; ++k) {
    const auto p = static_cast<std::size_t>(k);
    if (!Check_Depth_Not_Above(state, "soil movement point " + fmt::I0(k), k, movement.rd_SoilMovementDepth[p - 1],
                               movement.rd_SoilMovementDepth[p])) {
      return false;
    }
  }
  return true;
}

// The bar rows of a section: one read of (position, bar area) pairs.
bool Read_Bar_Rows(Engine_State& state, int s, int rows) {
  auto& old = state.old_sections;
  const auto i = static_cast<std::size_t>(s);
  std::array<Record_Value, 2 * kMaxOldBarRows> values;
  std::size_t used = 0;
  for (int r = 1; r <= rows; ++r) {
    const auto row = static_cast<std::size_t>(r);
    values[used++] = Real_Value(old.rd_Old_Row_Position[i][row]);
    values[used++] = Real_Value(old.rd_Old_Row_Bar_Area[i][row]);
  }
  return Read_Record_Of(state, std::span(values.data(), used));
}

// The first records of section s: type and thrusts, strengths and dimensions. US customary
// stresses are kept in ksi, and a strand of 250 or 270 ksi selects its own stress law.
bool Read_Section_Values(Engine_State& state, int s) {
  auto& old = state.old_sections;
  const auto i = static_cast<std::size_t>(s);
  const bool uscs = state.options.IUNITS == i_USCS;
  int thrusts = old.i_Old_Thrust_Count[i];
  if (!Read_Record(state, {Int_Value(old.i_Old_Section_Type[i]), Int_Value(thrusts)})) return false;
  if (thrusts > kMaxOldThrusts) {
    Stop_Count_Over_Limit(state, "axial thrusts of section " + fmt::I0(s), thrusts, kMaxOldThrusts);
    return false;
  }
  old.i_Old_Thrust_Count[i] = thrusts;
  if (thrusts >= 1) {
    std::array<Record_Value, kMaxOldThrusts> values;
    for (int j = 1; j <= thrusts; ++j) {
      values[static_cast<std::size_t>(j - 1)] = Real_Value(old.rd_Old_Thrust[i][static_cast<std::size_t>(j)]);
    }
    if (!Read_Record_Of(state, std::span(values.data(), static_cast<std::size_t>(thrusts)))) return false;
    if (uscs) {
      for (int j = 1; j <= thrusts; ++j) {
        auto& thrust = old.rd_Old_Thrust[i][static_cast<std::size_t>(j)];
        thrust = thrust / 1000.0;
      }
    }
  }
  std::array<double*, 4> strengths = {&old.rd_Old_Concrete_Strength[i], &old.rd_Old_Rebar_Strength[i],
                                      &old.rd_Old_Casing_Yield[i], &old.rd_Old_Casing_Modulus[i]};
  if (!Read_Record(state, {Real_Value(*strengths[0]), Real_Value(*strengths[1]), Real_Value(*strengths[2]),
                           Real_Value(*strengths[3])})) {
    return false;
  }
  if (uscs) {
    for (double* value : strengths) *value = *value / 1000.0;
    if (old.rd_Old_Rebar_Strength[i] == 250.0) old.Reinforcement_Curve_Type = 4;
    if (old.rd_Old_Rebar_Strength[i] == 270.0) old.Reinforcement_Curve_Type = 5;
  }
  return Read_Record(state, {Real_Value(old.rd_Old_Width[i]), Real_Value(old.rd_Old_Diameter[i]),
                             Real_Value(old.rd_Old_Core_Diameter[i]), Real_Value(old.rd_Old_Casing_Thickness[i]),
                             Real_Value(old.rd_Old_Core_Thickness[i])});
}

// The section records, two property rows to a section. A steel pipe ends the reading
// after its dimensions, a rectangular section after its bar rows, a shaft after its bar rows
// when it has any; `read` counts the sections whose records were read.
bool Read_Section_Records(Engine_State& state, int& read) {
  state.files.input.set_reading("record 18, the section records");
  auto& old = state.old_sections;
  const int n = state.section_properties.i_Number_of_Property_Points / 2;
  if (n > kMaxOldSections) {
    Stop_Count_Over_Limit(state, "pile sections", n, kMaxOldSections);
    return false;
  }
  state.sections.i_Number_of_Sections = n;
  for (int s = 1; s <= n; ++s) {
    const auto i = static_cast<std::size_t>(s);
    if (!Read_Section_Values(state, s)) return false;
    read = s;
    const int type = old.i_Old_Section_Type[i];
    if (type == kSectionPipe) return true;
    double unused = 0.0;
    int rows = old.i_Old_Bar_Row_Count[i];
    if (!Read_Record(state, {Real_Value(old.rd_Old_Bar_Area[i]), Int_Value(old.i_Old_Bar_Count[i]), Int_Value(rows),
                             Real_Value(unused)})) {
      return false;
    }
    if (rows > kMaxOldBarRows) {
      Stop_Older_Format_Error(state, kTooManyBarRows,
                              {Error_Head(kTooManyBarRows), "", "Number of rebar rows in input = " + fmt::I0(rows),
                               "The number of rebar rows cannot exceed 100", ""});
      return false;
    }
    old.i_Old_Bar_Row_Count[i] = rows;
    if (type == kSectionRectangular) return Read_Bar_Rows(state, s, rows);
    if (type > kSectionRectangular && type <= kSectionCasedLast && rows > 0) return Read_Bar_Rows(state, s, rows);
    if (type >= kSectionPrestressedFirst) {
      if (!Read_Record(state, {Real_Value(old.rd_Old_Prestress[1][i]), Real_Value(old.rd_Old_Prestress[2][i]),
                               Real_Value(old.rd_Old_Prestress[3][i])})) {
        return false;
      }
    }
  }
  return true;
}

bool Read_Sections(Engine_State& state) {
  int read = 0;
  return Read_Section_Records(state, read) && Carry_Older_Section_Records(state, read, true);
}

}  // namespace

void Read_Untagged_Input(Engine_State& state) {
  auto& options = state.options;
  Reset_Keyword_Only_Data(state);
  options.i_SoilMovementOption = 0;
  options.UseSoilMovement = false;
  if (!Read_Title_And_Options(state)) return;
  if (options.ICOM != kSectionsOnly) {
    if (!Read_Pile(state) || !Read_Soil(state) || !Read_Distributed_Load(state, 2) || !Read_Load_Cases(state) ||
        !Read_Tip_Shear_Points(state) || !Read_Output_Record(state) || !Read_Solution_Record(state) ||
        !Check_Iterations_And_Tolerance(state)) {
      return;
    }
    if (options.i_SoilMovementOption > 0 && !Read_Soil_Movements(state)) return;
    if (options.ICOM == kConstantEI || options.ICOM == kUserNonlinearEI) return;
  }
  Read_Sections(state);
}

}  // namespace vgo
