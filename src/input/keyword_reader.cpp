// The reading frame of the keyword-section format and the small sections it reads itself
// (title, axial thrusts, tip shear, batter and slope, group effect factors, soil movements,
// printed p-y depths), with the axial thrust list built after "END".
#include "input/keyword_reader.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "input/exchange_sort.h"
#include "input/free_format.h"
#include "input/input_errors.h"
#include "input/sections_reader.h"

namespace vgo {

namespace {

bool Failed(const Engine_State& state) { return state.run.i_ErrorNumber > 0; }

struct Section_Keyword {
  std::string_view keyword;
  void (*read)(Engine_State&);
  // For a section read with what "OPTIONS" gives (its unit system or one of its lines): what
  // it takes from there. Such a section must come after "OPTIONS", and no "OPTIONS" after it.
  std::string_view takes_from_options = {};
};

constexpr std::string_view kOptionsKeyword = "OPTIONS";
constexpr std::string_view kLRFDLoadsKeyword = "LRFD LOADS";
constexpr std::string_view kLRFDFactorsKeyword = "LRFD FACTORS AND CASES";

// The keywords in the order they are compared; both group-effect keywords read one table.
constexpr std::array<Section_Keyword, 14> kSectionKeywords{{
    {"TITLE", &Read_Title_Data},
    {kOptionsKeyword, &Read_Options},
    {"SECTIONS", &Read_Sections_Data, "which gives the unit system its values are read in"},
    {"AXIAL THRUST LOADS", &Read_Axial_Thrust_Loads_Data},
    {"SOIL LAYERS", &Read_Soil_Layers_Data},
    {"TIP SHEAR", &Read_Tip_Shear_Data},
    {"PILE BATTER AND SLOPE", &Read_Batter_And_Slope_Data},
    {"GROUPEFF", &Read_Group_Effect_Data, "whose \"UsePYModifiers\" line sets the number of its rows"},
    {kLRFDLoadsKeyword, &Read_LRFD_Loads_Data},
    {kLRFDFactorsKeyword, &Read_LRFD_Factors_Data},
    {"LOADING", &Read_Loading_Data},
    {"SOIL MOVEMENTS", &Read_Soil_Movements_Data,
     "whose \"UseSoilMovement\" line says whether its records follow and whose unit system they are read in"},
    {"GROUP EFFECT FACTORS", &Read_Group_Effect_Data, "whose \"UsePYModifiers\" line sets the number of its rows"},
    {"DEPTHS OF PRINTED P-Y CURVES", &Read_Printed_PY_Depths_Data,
     "whose \"PrintPYCurves\" line says whether its records follow"},
}};

// The first section read so far that takes something from "OPTIONS", and its line.
struct Section_Taking_Options {
  const Section_Keyword* section = nullptr;
  int line = 0;
};

// A section that takes something from "OPTIONS" before any "OPTIONS", or an "OPTIONS" after
// such a section: either would read the section with values that are not the run's. The
// keyword line is refused as out of order, with the order it must keep.
bool Keeps_Order_With_Options(Engine_State& state, const Section_Keyword& section, bool options_read,
                              Section_Taking_Options& earlier) {
  const int line = state.files.input.line_number();
  if (section.keyword == kOptionsKeyword) {
    if (earlier.section == nullptr) return true;
    std::string accepted = "\"OPTIONS\" before \"";
    accepted += earlier.section->keyword;
    accepted += "\" (line ";
    fmt::put_I0(accepted, earlier.line);
    accepted += "), which is read with what \"OPTIONS\" gives";
    Stop_Unrecognized_Line(state, accepted);
    return false;
  }
  if (section.takes_from_options.empty()) return true;
  if (!options_read) {
    std::string accepted = "\"";
    accepted += section.keyword;
    accepted += "\" after \"OPTIONS\", ";
    accepted += section.takes_from_options;
    Stop_Unrecognized_Line(state, accepted);
    return false;
  }
  if (earlier.section == nullptr) earlier = {&section, line};
  return true;
}

// A keyword line holds the keyword in upper case from column 1 and nothing after it but blanks.
bool Is_Keyword_Line(std::string_view line, std::string_view keyword) {
  return line.substr(0, keyword.size()) == keyword &&
         line.find_first_not_of(' ', keyword.size()) == std::string_view::npos;
}

// The thrust list from n source values: pounds become kips in USCS, the values are sorted and
// only the first of equal values is kept (exact equality).
template <std::size_t N>
void Fill_Axial_Thrust_List(Engine_State& state, const std::array<double, N>& source, int n) {
  auto& list = state.axial_thrusts;
  auto& thrust = list.Axial_Thrust;
  // Every reader refuses a larger count than the table holds.
  n = Checked_Count(n, kMaxAxialThrusts, "axial thrust count");
  thrust.fill(0.0);
  for (int k = 1; k <= n; ++k) {
    double value = source[static_cast<std::size_t>(k)];
    if (state.options.IUNITS == i_USCS) value = value / 1000.0;
    thrust[static_cast<std::size_t>(k)] = value;
  }
  Exchange_Sort(thrust, n);
  int m = 0;
  for (int k = 1; k <= n; ++k) {
    const double value = thrust[static_cast<std::size_t>(k)];
    if (m == 0 || value != thrust[static_cast<std::size_t>(m)]) thrust[static_cast<std::size_t>(++m)] = value;
  }
  for (int k = m + 1; k <= kMaxAxialThrusts; ++k) thrust[static_cast<std::size_t>(k)] = 0.0;
  list.i_Number_of_Axial_Thrusts = m;
}


// An LRFD run takes its loads from "LRFD LOADS" and its combinations from "LRFD FACTORS AND
// CASES", and reads no "LOADING": without either section it would analyse nothing, or every
// combination at zero load, and still pass them all. The run is refused at "END" with the
// error of a count of 0 in the missing section (No. 98 for the loads, No. 94 for the
// combinations), naming the section.
bool Has_LRFD_Sections(Engine_State& state, bool loads_read, bool factors_read) {
  if (!state.options.UseLRFD || (loads_read && factors_read)) return true;
  const std::string_view missing = loads_read ? kLRFDFactorsKeyword : kLRFDLoadsKeyword;
  const Run_Error error = loads_read ? kLRFDCombinationsOutOfRange : kLRFDLoadsOutOfRange;
  std::string problem = "Problem:  The input data file has no section \"";
  problem += missing;
  problem += "\".";
  const std::string location = Input_Line_Location(
      state, "\"END\" after the sections \"LRFD LOADS\" and \"LRFD FACTORS AND CASES\", both of which a run "
             "with \"UseLRFD YES\" needs");
  const std::string header = Error_Head(error);
  const std::initializer_list<std::string_view> block = {
      "", header, "", problem,
      "          A run with \"UseLRFD YES\" analyses the load combinations of \"LRFD FACTORS",
      "          AND CASES\" formed from the loads of \"LRFD LOADS\"; it reads no \"LOADING\".",
      location, "",
      "Solution: Add the missing section before \"END\", or give \"UseLRFD NO\" to analyse",
      "          the load cases of \"LOADING\".", ""};
  Stop_With_Block_In_Both_Files(state, block, error);
  return false;
}

}  // namespace

void Read_Input_Keyword_Format(Engine_State& state) {
  auto& options = state.options;
  auto& input = state.files.input;
  // The older formats' length-study and soil-movement options do not exist in this format.
  options.KYL = 0;
  options.i_SoilMovementOption = 0;
  bool options_read = false;
  bool lrfd_loads_read = false;
  bool lrfd_factors_read = false;
  Section_Taking_Options earlier;
  for (;;) {
    const Record_Outcome got = Read_Fixed_Line(input, state.Input_Line, kInputTextWidth);
    if (!got.ok()) {
      Stop_Unreadable_Record(state, got.line, "          The input data file ended before its line \"END\".");
      return;
    }
    const auto section = std::find_if(kSectionKeywords.begin(), kSectionKeywords.end(),
                                      [&](const Section_Keyword& s) { return Is_Keyword_Line(state.Input_Line, s.keyword); });
    if (section != kSectionKeywords.end()) {
      if (!Keeps_Order_With_Options(state, *section, options_read, earlier)) return;
      if (section->keyword == kOptionsKeyword) options_read = true;
      if (section->keyword == kLRFDLoadsKeyword) lrfd_loads_read = true;
      if (section->keyword == kLRFDFactorsKeyword) lrfd_factors_read = true;
      input.set_reading(section->keyword, input.line_number());
      section->read(state);
      if (Failed(state)) return;
      continue;
    }
    if (Is_Keyword_Line(state.Input_Line, "END")) {
      // The sections and the soil layers may come in either order: the pile is known here,
      // and so is whether the run reaches the soil.
      if (!Has_LRFD_Sections(state, lrfd_loads_read, lrfd_factors_read) || !Check_Massive_Rock_Layers(state) ||
          !Check_Liquefied_Sand_Widths(state)) {
        return;
      }
      Build_Axial_Thrust_Lists(state);
      return;
    }
    Stop_Unrecognized_Line(state, "a section keyword in capitals from column 1, or \"END\"");
    return;
  }
}

void Read_Title_Data(Engine_State& state) {
  auto& title = state.title;
  for (int k = 1; k <= kTitleLines; ++k) {
    if (!Read_Text_Line(state, title[static_cast<std::size_t>(k)])) return;
  }
}

// The thrusts go into the axial loads of the load cases, sorted; the other values of the
// cases keep what they held.
void Read_Axial_Thrust_Loads_Data(Engine_State& state) {
  auto& cases = state.load_cases;
  state.axial_thrusts.Axial_Thrust.fill(0.0);
  if (!Read_Count_Record(state, cases.i_Number_of_Load_Cases, kMaxAxialThrusts, "axial thrust loads")) return;
  const int n = cases.i_Number_of_Load_Cases;
  if (n <= 0) {
    cases.i_Number_of_Load_Cases = 1;
    return;
  }
  for (int k = 1; k <= n; ++k) {
    int i = 0;
    if (!Read_Record(state, {Int_Value(i), Real_Value(cases.rd_AxialLoad[static_cast<std::size_t>(k)])})) return;
  }
  Exchange_Sort(cases.rd_AxialLoad, n);
}

void Read_Tip_Shear_Data(Engine_State& state) {
  auto& tip = state.tip_shear;
  if (!Read_Count_Record(state, tip.i_Number_of_Tip_Shear_Points, kMaxTipShearPoints, "tip shear points")) return;
  for (int k = 1; k <= tip.i_Number_of_Tip_Shear_Points; ++k) {
    const auto p = static_cast<std::size_t>(k);
    int i = 0;
    if (!Read_Record(state, {Int_Value(i), Real_Value(tip.rd_TipDisplacement[p]), Real_Value(tip.rd_TipShearForce[p])}) ||
        !Check_Tip_Shear_Force(state, k, tip.rd_TipShearForce[p])) {
      return;
    }
  }
}

// Both angles are given in degrees and kept in radians.
void Read_Batter_And_Slope_Data(Engine_State& state) {
  auto& geometry = state.geometry;
  if (!Read_Record(state, {Real_Value(geometry.rd_GroundSlope)})) return;
  if (!Read_Record(state, {Real_Value(geometry.rd_BatterAngle)})) return;
  constexpr double kPi = 3.141592653589793;
  geometry.rd_GroundSlope = geometry.rd_GroundSlope * kPi / 180.0;
  geometry.rd_BatterAngle = geometry.rd_BatterAngle * kPi / 180.0;
  geometry.rd_EffectiveSlope = geometry.rd_GroundSlope - geometry.rd_BatterAngle;
}

void Read_Group_Effect_Data(Engine_State& state) {
  auto& modifiers = state.py_modifiers;
  if (!Read_Count_Record(state, modifiers.i_Number_of_PY_Modifiers, kMaxPYModifiers, "p-y modifier rows")) return;
  for (int k = 1; k <= modifiers.i_Number_of_PY_Modifiers; ++k) {
    const auto p = static_cast<std::size_t>(k);
    int i = 0;
    if (!Read_Record(state, {Int_Value(i), Real_Value(modifiers.rd_ModifierDepth[p]),
                             Real_Value(modifiers.rd_PMultiplier[p]), Real_Value(modifiers.rd_YMultiplier[p])}) ||
        !Check_Modifier_Row(state, k, modifiers.rd_ModifierDepth[p - 1], modifiers.rd_ModifierDepth[p],
                            modifiers.rd_PMultiplier[p], modifiers.rd_YMultiplier[p])) {
      return;
    }
  }
}

// Read only when soil movements are switched on; otherwise the lines that follow are keyword
// lines. SI movements are given in millimetres.
void Read_Soil_Movements_Data(Engine_State& state) {
  auto& movement = state.soil_movement;
  if (!state.options.UseSoilMovement) return;
  int n = movement.i_Number_of_Soil_Movement_Points;
  if (!Read_Record(state, {Int_Value(n)})) return;
  if (n < 2 || n > kMaxSoilMovementPoints) {
    // A count beyond the table is never stored, so no later run can index past it.
    if (n < 2) movement.i_Number_of_Soil_Movement_Points = n;
    std::string count = "Number of lines specified for soil movement data = ";
    fmt::put_I0(count, n);
    const std::string header = Error_Head(kSoilMovementLinesOutOfRange);
    const std::initializer_list<std::string_view> block = {
        header, "", count,
        "The number of lines of soil movement data cannot be less than 2 or exceed 100.", ""};
    Stop_With_Block_In_Both_Files(state, block, kSoilMovementLinesOutOfRange);
    return;
  }
  movement.i_Number_of_Soil_Movement_Points = n;
  for (int k = 1; k <= n; ++k) {
    const auto p = static_cast<std::size_t>(k);
    int i = 0;
    if (!Read_Record(state, {Int_Value(i), Real_Value(movement.rd_SoilMovementDepth[p]),
                             Real_Value(movement.rd_SoilMovement[p])}) ||
        !Check_Depth_Not_Above(state, "soil movement point " + fmt::I0(k), k, movement.rd_SoilMovementDepth[p - 1],
                               movement.rd_SoilMovementDepth[p])) {
      return;
    }
  }
  if (state.options.IUNITS == i_SI) {
    for (int k = 1; k <= n; ++k) {
      auto& value = movement.rd_SoilMovement[static_cast<std::size_t>(k)];
      value = value / 1000.0;
    }
  }
}

// Read only when p-y curves are printed; otherwise the lines that follow are keyword lines.
void Read_Printed_PY_Depths_Data(Engine_State& state) {
  auto& depths = state.py_depths;
  if (state.options.PrintPYCurves <= 0) return;
  if (!Read_Count_Record(state, depths.i_Number_of_PY_Depths, kMaxPrintedDepths, "depths of printed p-y curves")) return;
  for (int k = 1; k <= depths.i_Number_of_PY_Depths; ++k) {
    int i = 0;
    if (!Read_Record(state, {Int_Value(i), Real_Value(depths.rd_PYDepth[static_cast<std::size_t>(k)])})) return;
  }
}

// With no section the list keeps what it held. The interaction option builds it as a run
// without the option does: its design code selects nothing, and a section computed with no
// thrust would leave the pile with no bending stiffness.
void Build_Axial_Thrust_Lists(Engine_State& state) {
  if (state.sections.i_Number_of_Sections <= 0) return;
  if (state.options.UseLRFD) {
    Build_LRFD_Axial_Thrust_List(state);
  } else {
    Build_Load_Case_Axial_Thrust_List(state);
  }
}

void Build_LRFD_Axial_Thrust_List(Engine_State& state) {
  Fill_Axial_Thrust_List(state, state.lrfd.rd_LRFDAxial, state.lrfd.i_Number_of_LRFD_Loads);
}

void Build_Load_Case_Axial_Thrust_List(Engine_State& state) {
  Fill_Axial_Thrust_List(state, state.load_cases.rd_AxialLoad, state.load_cases.i_Number_of_Load_Cases);
}

}  // namespace vgo
