// The previous-version input format ("VARNOP5"): a fixed sequence of records without keywords,
// checked as they are read (errors 7, 26, 47, 53, 55-57, 59, 61 and 64-71). The section records
// that end an analysis of type 2, 3 or 5 go into the previous-version section data, and from
// there into the section table (older_format_sections.cpp).
#include <string>

#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "core/pile_lookups.h"
#include "input/exchange_sort.h"
#include "input/input_errors.h"
#include "input/older_format_layer_models.h"
#include "input/older_format_records.h"
#include "input/older_formats.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

constexpr int kMinIncrements = 40;
constexpr int kMaxIncrements = 300;
constexpr int kMaxSoilMovementLines = 50;
// Section codes of the file (the section type plus one).
constexpr int kCodeCasedShaftWithCore = 4;
constexpr int kCodeSteelPipe = 5;

bool Check_Increments(Engine_State& state) {
  return Check_Increment_Range(state, kMinIncrements, kMaxIncrements,
                               {"Problem:  The number of pile increments is less than 40.", "",
                                "Solution: Increase the number of pile increments to more than 40,",
                                "          preferably 100 or more increments."},
                               {"Problem:  The number of pile increments is more than 300.", "",
                                "Solution: Limit the number of pile increments to 300 or less."});
}

// The pile record, checked, and its property rows.
bool Read_Pile(Engine_State& state) {
  int rows = 0;
  if (!Read_Pile_Record(state, rows)) return false;
  if (!Check_Increments(state) || !Check_Pile_Length(state)) return false;
  if (rows > kMaxPropertyRows) {
    Stop_Older_Format_Error(state, kTooManyDiameterRows,
                            {Error_Head(kTooManyDiameterRows), "", "Problem:  The number of pile diameter values is more than 40.",
                             "", "Solution: Limit the number of input values to 40 or less."});
    return false;
  }
  return Read_Property_Rows(state, rows);
}

// (code, top, bottom, k at top, k at bottom) per layer; then the top layer must reach below
// depth 0.
bool Read_Layers(Engine_State& state) {
  state.files.input.set_reading("record 6, the layer records");
  auto& layers = state.soil_layers;
  for (int L = 1; L <= layers.i_Number_of_Layers; ++L) {
    const auto l = static_cast<std::size_t>(L);
    int code = layers.KSOIL[l];
    if (!Read_Record(state, {Int_Value(code), Real_Value(layers.XLayerTop[l]), Real_Value(layers.XLayerBottom[l]),
                             Real_Value(layers.rd_KpyTop[l]), Real_Value(layers.rd_KpyBottom[l])})) {
      return false;
    }
    state.run.i_LayerRecordLine[l] = state.files.input.last_record().first;
    if (!Check_Soil_Model_Code(state, L, code)) return false;
    if (!Check_Older_Format_Layer_Model(state, L, code)) return false;
    layers.KSOIL[l] = code;
    if (layers.rd_KpyBottom[l] <= 0.0) layers.rd_KpyBottom[l] = layers.rd_KpyTop[l];
    if (layers.XLayerTop[l] >= layers.XLayerBottom[l]) {
      Stop_Older_Format_Error(state, kLayerTopNotAboveBottom,
                              {"", "", Error_Head(kLayerTopNotAboveBottom), "",
                               "Problem:  Depth of top of soil layer is greater than or equal to depth of ",
                               "          bottom of soil layer.", "",
                               "Solution: Correct the data for top and bottom depths of soil layer " + fmt::I0(L), ""});
      return false;
    }
    if (Soil_Model_Is(code, Soil_Model_Code::Liquefied_Sand) && !Check_Liquefied_Sand_Width(state, L)) return false;
  }
  if (layers.XLayerBottom[1] <= 0.0) {
    Stop_Older_Format_Error(
        state, kTopLayerBottomNotBelowHead,
        {Error_Head(kTopLayerBottomNotBelowHead), "", "Problem:  The depth of the bottom of the top soil layer is less than ",
         "          or equal to zero. This will cause the layering correction to ",
         "          p-y curves to generate incorrect p-y curves below the top layer.", "",
         "Solution: The top soil layer must extend from the ground surface to below ", "          the pile head.",
         "          The upper soil layer must be defined so that the vertical effective stress",
         "          at the pile head correctly generated with the correct vertical thickness.",
         "          One way to correct the input",
         "          data is to combine the upper soil layers into a single layer with one effective",
         "          unit weight that results in the correct effective stress at the pile head and ",
         "          to extend the soil layer to just below the top of the pile."});
    return false;
  }
  return true;
}

// (depth, c, friction angle, eps50, RQD) per strength point.
bool Read_Strength_Points(Engine_State& state) {
  state.files.input.set_reading("record 8, the strength rows");
  auto& profile = state.soil_profile;
  for (int k = 1; k <= profile.i_Number_of_Profile_Points; ++k) {
    const auto p = static_cast<std::size_t>(k);
    if (!Read_Record(state, {Real_Value(profile.rd_ProfileDepth[p]), Real_Value(profile.rd_Cohesion[p]),
                             Real_Value(profile.rd_FrictionAngle[p]), Real_Value(profile.rd_Epsilon50[p]),
                             Real_Value(profile.rd_RQD[p])})) {
      return false;
    }
  }
  return true;
}

// The soil: the counts record, then the layers, unit weights, strengths, modifiers and user curves.
bool Read_Soil(Engine_State& state) {
  Older_Format_Counts counts;
  if (!Read_Counts_Record(state, counts)) return false;
  if (counts.unit_weights == 0 && counts.user_curves == 0) {
    Stop_Older_Format_Error(state, kNoSoilProfile,
                            {Error_Head(kNoSoilProfile), "",
                             "Problem:  Number of points defining effective unit weight vs. depth is",
                             "          zero and number of input p-y curves is also zero.", "",
                             "Solution: Please input data for soil layering vs. depth, effective unit",
                             "          weight vs. depth, and shear strength vs. depth to use internally",
                             "          generated p-y curves."});
    return false;
  }
  return Store_Counts(state, counts) && Read_Layers(state) && Check_User_Curve_Count(state) &&
         Read_Unit_Weight_Points(state) && Read_Strength_Points(state) && Read_Modifier_Rows(state) &&
         Read_User_Curves(state);
}

// The solution record and its checks. The tolerance limits are those of this format.
bool Read_Solution_Control(Engine_State& state) {
  state.files.input.set_reading("record 15, the solution control record");
  auto& solution = state.solution;
  if (!Read_Solution_Record(state)) return false;
  if (!Check_Iterations_And_Tolerance(state)) return false;
  const double width = state.section_properties.rd_Prop_Width[1];
  if (width / 10.0 > solution.rd_Max_Deflection) {
    // The format's second line speaks of the tolerance; the lines after it say which value
    // is meant and what it is held to.
    const std::string limit = "The excessive deflection limit is held to at least a tenth of the width of the first " +
                              std::string("pile property row, ") + Trimmed_ES(width) + " / 10.";
    Stop_Older_Format_Error(state, kDeflectionLimitBelowWidth,
                            {Error_Head(kDeflectionLimitBelowWidth), "",
                             "Input value of excessive deflection limit is less than 10 percent of the pile diameter.",
                             "The recommended value for convergence tolerance is 10 times the pile diameter.",
                             Value_And_Line(state, Trimmed_ES(solution.rd_Max_Deflection)), limit, ""});
    return false;
  }
  return true;
}

// (points), then (depth, movement) per point, kept as given.
bool Read_Soil_Movements(Engine_State& state) {
  state.files.input.set_reading("record 16, the soil movements");
  auto& movement = state.soil_movement;
  int n = movement.i_Number_of_Soil_Movement_Points;
  if (!Read_Record(state, {Int_Value(n)})) return false;
  if (n <= kMaxSoilMovementPoints) movement.i_Number_of_Soil_Movement_Points = n;
  if (n < 2 || n > kMaxSoilMovementLines) {
    Stop_Older_Format_Error(state, kSoilMovementLinesOutOfRange,
                            {Error_Head(kSoilMovementLinesOutOfRange), "", "Number of lines of soil movement data = " + fmt::I0(n),
                             "The number of lines of soil movement data cannot exceed 50", ""});
    return false;
  }
  for (int k = 1; k <= n; ++k) {
    const auto p = static_cast<std::size_t>(k);
    if (!Read_Record(state, {Real_Value(movement.rd_SoilMovementDepth[p]), Real_Value(movement.rd_SoilMovement[p])}) ||
        !Check_Depth_Not_Above(state, "soil movement point " + fmt::I0(k), k, movement.rd_SoilMovementDepth[p - 1],
                               movement.rd_SoilMovementDepth[p])) {
      return false;
    }
  }
  return true;
}

// (thrusts), then one thrust per record, in kips for US customary input, sorted; equal
// thrusts are all kept.
bool Read_Axial_Thrusts(Engine_State& state) {
  state.files.input.set_reading("record 19, the axial thrusts");
  auto& list = state.axial_thrusts;
  if (!Read_Count_Record(state, list.i_Number_of_Axial_Thrusts, kMaxAxialThrusts, "axial thrusts")) return false;
  const int n = list.i_Number_of_Axial_Thrusts;
  // The bending stiffness of the sections is read from their curves at these thrusts: with
  // none the pile would keep the elastic stiffness of its property rows while the report
  // calls it nonlinear.
  if (n < 1) {
    Stop_Read_Value_Out_Of_Range(state, kNoAxialThrusts, "The number of axial thrusts", fmt::I0(n),
                                 "1 to 100 (the sections' bending stiffness is computed at each thrust)");
    return false;
  }
  list.Axial_Thrust.fill(0.0);
  for (int k = 1; k <= n; ++k) {
    double& thrust = list.Axial_Thrust[static_cast<std::size_t>(k)];
    if (!Read_Record(state, {Real_Value(thrust)})) return false;
    if (state.options.IUNITS == i_USCS) thrust = thrust / 1000.0;
  }
  Exchange_Sort(list.Axial_Thrust, n);
  return true;
}

// The number of bars, a count of bar rows above 100: Input Data Error No. 26. The message
// shows the number of bar rows, the count the test refuses.
void Stop_Too_Many_Bar_Rows(Engine_State& state, int rows) {
  const std::string header = Error_Head(kTooManyBarRows);
  const std::initializer_list<std::string_view> advice = {
      "Solution: The number of rebar bars cannot exceed 100 bars.",
      "Reconfigure the bar layout using a smaller number of larger bars with ",
      "an equal area of steel and clear cover. The bending stiffness ",
      "is insensitive to the number of bars if more than 12 bars for an equal amount of steel."};
  auto& runtime = state.files.runtime;
  auto& report = state.files.report;
  Write_Lines(runtime, {header, "", "Problem:  Number of rebar bars input is more than 100, = " + fmt::I0(rows) + ")", ""});
  Write_Lines(runtime, advice);
  Write_Lines(report, {header, "", "Problem:  Number of rebar bars input is more than 100 (= " + fmt::I0(rows) + ")", ""});
  Write_Lines(report, advice);
  Write_Record_Context(state);
  Stop_With_Error(state, kTooManyBarRows);
}

// What follows a section's dimensions: the bars record, its bar rows, and the prestressing
// record of the prestressed piles. Without bars there are no bar rows.
bool Read_Section_Bars(Engine_State& state, int s, int code) {
  auto& old = state.old_sections;
  const auto i = static_cast<std::size_t>(s);
  double unused = 0.0;
  int bars = old.i_Old_Bar_Count[i];
  int rows = old.i_Old_Bar_Row_Count[i];
  if (!Read_Record(state, {Real_Value(old.rd_Old_Bar_Area[i]), Int_Value(bars), Int_Value(rows), Real_Value(unused)})) {
    return false;
  }
  if (bars == 0) rows = 0;
  if (rows > kMaxOldBarRows) {
    Stop_Too_Many_Bar_Rows(state, rows);
    return false;
  }
  old.i_Old_Bar_Count[i] = bars;
  old.i_Old_Bar_Row_Count[i] = rows;
  for (int r = 1; r <= rows; ++r) {
    const auto row = static_cast<std::size_t>(r);
    if (!Read_Record(state, {Real_Value(old.rd_Old_Row_Position[i][row]), Real_Value(old.rd_Old_Row_Bar_Area[i][row])})) {
      return false;
    }
  }
  if (code <= kCodeSteelPipe) return true;
  return Read_Record(state, {Real_Value(old.rd_Old_Prestress[1][i]), Real_Value(old.rd_Old_Prestress[2][i]),
                             Real_Value(old.rd_Old_Prestress[3][i])});
}

// Section s: code, strengths, dimensions, then the bars unless it is a pipe.
bool Read_Section(Engine_State& state, int s) {
  state.files.input.set_reading("record 20, the section records");
  auto& old = state.old_sections;
  const auto i = static_cast<std::size_t>(s);
  int code = old.i_Old_Section_Type[i];
  if (!Read_Record(state, {Int_Value(code)})) return false;
  old.i_Old_Section_Type[i] = code;
  if (!Read_Record(state, {Real_Value(old.rd_Old_Concrete_Strength[i]), Real_Value(old.rd_Old_Rebar_Strength[i]),
                           Real_Value(old.rd_Old_Casing_Yield[i]), Real_Value(old.rd_Old_Casing_Modulus[i])})) {
    return false;
  }
  if (state.options.IUNITS == i_USCS) {
    for (auto* stress : {&old.rd_Old_Concrete_Strength, &old.rd_Old_Rebar_Strength, &old.rd_Old_Casing_Yield,
                         &old.rd_Old_Casing_Modulus}) {
      (*stress)[i] = (*stress)[i] / 1000.0;
    }
  }
  if (!Read_Record(state, {Real_Value(old.rd_Old_Width[i]), Real_Value(old.rd_Old_Diameter[i]),
                           Real_Value(old.rd_Old_Core_Diameter[i]), Real_Value(old.rd_Old_Casing_Thickness[i]),
                           Real_Value(old.rd_Old_Core_Thickness[i])})) {
    return false;
  }
  if (code == kCodeCasedShaftWithCore && old.rd_Old_Core_Diameter[i] <= 0.0) {
    Stop_Older_Format_Error(state, kCoreDiameterNotPositive,
                            {Error_Head(kCoreDiameterNotPositive), "",
                             "Problem:  Diameter of inner core = " + F_Or_ES(old.rd_Old_Core_Diameter[i], 8, 4) +
                                 " for Section " + fmt::I(s, 1),
                             "Solution: The diameter of the inner core cannot be less than or equal to zero.",
                             "          Either change the section type or enter a value for the inner core diameter."});
    return false;
  }
  if (code == kCodeSteelPipe) return true;
  return Read_Section_Bars(state, s, code);
}

// The section count, the thrusts of the curves, then each section. The section data of this
// format hold five sections.
bool Read_Sections(Engine_State& state) {
  state.files.input.set_reading("record 18, the number of sections");
  auto& sections = state.sections;
  int n = sections.i_Number_of_Sections;
  if (!Read_Record(state, {Int_Value(n)})) return false;
  if (n < 1) n = 1;
  if (n > kMaxOldSections) {
    Stop_Count_Over_Limit(state, "pile sections", n, kMaxOldSections);
    return false;
  }
  sections.i_Number_of_Sections = n;
  if (!Read_Axial_Thrusts(state)) return false;
  for (int s = 1; s <= n; ++s) {
    if (!Read_Section(state, s)) return false;
  }
  return Carry_Older_Section_Records(state, n, false);
}

// The records from the pile to the solution control: pile, soil, loading, output and solution
// control.
bool Read_Pile_Soil_And_Loading(Engine_State& state) {
  return Read_Pile(state) && Read_Soil(state) && Read_Distributed_Load(state, kMaxDistLoadPoints) &&
         Read_Load_Cases(state) && Read_Tip_Shear_Points(state) && Read_Output_Record(state) &&
         Read_Solution_Control(state);
}

}  // namespace

void Read_Previous_Version_Input(Engine_State& state) {
  auto& options = state.options;
  Reset_Keyword_Only_Data(state);
  if (!Read_Title_And_Options(state)) return;
  options.ComputeKmatrix = false;
  if (options.ICOM != kSectionsOnly && !Read_Pile_Soil_And_Loading(state)) return;
  if (options.UseSoilMovement && !Read_Soil_Movements(state)) return;
  // With option 4 the moment-stiffness curves that follow are read later in the run.
  if (options.ICOM == kConstantEI || options.ICOM == kUserNonlinearEI) return;
  Read_Sections(state);
}

}  // namespace vgo
