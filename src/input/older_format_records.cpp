// The records both older input formats read in the same way. Counts are tested against their
// tables before any row is read: these formats never tested them, and a count beyond a table
// would otherwise send a row past its end.
#include "input/older_format_records.h"

#include <array>
#include <string>

#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/input_errors.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

// Used only to turn the ground slope from degrees to radians in Read_Pile_Record.
constexpr double kPi = 3.141592653589793;

// One count of the counts record with its table and the words of error 92.
struct Count_Limit {
  // The count the counts record gave, checked against limit before anything is stored.
  int count;
  int limit;
  // The plural noun naming the rows, passed to Stop_Count_Over_Limit for its message.
  std::string_view items;
};

// The older formats ask for the deflection-versus-length study by one flag of the options
// record, for every load case; the keyword format asks per case.
void Request_Length_Studies(Engine_State& state) {
  // Called once the number of load cases is known. Cases are indexed from 1. With KYL of 2 and
  // three cases, rows 1 to 3 of b_LengthStudy all become true. With KYL of 0, they all become
  // false.
  auto& cases = state.load_cases;
  const bool study = state.options.KYL != 0;
  for (int k = 1; k <= cases.i_Number_of_Load_Cases; ++k) cases.b_LengthStudy[static_cast<std::size_t>(k)] = study;
}

}  // namespace

// The same message lines go to the runtime channel and to the report. The record context follows
// them. Stop_With_Error comes last, so the context always follows the message in both outputs.
void Stop_Older_Format_Error(Engine_State& state, Run_Error error, std::initializer_list<std::string_view> lines) {
  Write_Lines(state.files.runtime, lines);
  Write_Lines(state.files.report, lines);
  Write_Record_Context(state);
  Stop_With_Error(state, error);
}

// Reads one free-format record into the listed values. On any failed outcome the run is stopped
// through Stop_Unreadable and false is returned, so callers only propagate the false.
bool Read_Record_Of(Engine_State& state, std::span<const Record_Value> values) {
  const Record_Outcome outcome = Read_Free_Format(state.files.input, values);
  if (outcome.ok()) return true;
  Stop_Unreadable(state, outcome);
  return false;
}

void Reset_Keyword_Only_Data(Engine_State& state) {
  for (int k = 2; k <= kTitleLines; ++k) state.title[static_cast<std::size_t>(k)].assign(kInputTextWidth, ' ');
  auto& options = state.options;
  options.UseLRFD = false;
  options.ComputeKmatrix = false;
  options.ComputeInteraction = false;
  state.load_cases.b_LengthStudy.fill(false);
  state.lrfd.i_Number_of_LRFD_Loads = 0;
  state.lrfd.i_Number_of_LRFD_Combinations = 0;
  state.lrfd_thrusts.i_Number_of_LRFD_Thrusts = 0;
}

bool Read_Title_And_Options(Engine_State& state) {
  state.files.input.set_reading("record 1, the title line");
  auto& options = state.options;
  // Each step returns false as soon as a read or a check has stopped the run, and the caller is
  // expected to go no further.
  if (!Read_Text_Line(state, state.title[1], kInputTextWidth)) return false;
  int unused = 0;
  state.files.input.set_reading("record 2, the options record");
  // The third integer of the options record is read into a local and then discarded. It is read
  // only so that KYL and the soil-movement option come from the right positions.
  if (!Read_Record(state, {Int_Value(options.IUNITS), Int_Value(options.ICOM), Int_Value(unused), Int_Value(options.KYL),
                           Int_Value(options.i_SoilMovementOption)})) {
    return false;
  }
  // A code outside these ranges would run with nothing converted and no unit named, or as
  // another analysis than the one the file asks for.
  if (options.IUNITS < i_USCS || options.IUNITS > i_GENERAL) {
    Stop_Read_Value_Out_Of_Range(state, kCodeOutOfRange, "The units code of the options record", fmt::I0(options.IUNITS),
                                 "1 (US customary units), 2 (SI units) or 3 (general units)");
    return false;
  }
  if (options.ICOM < kConstantEI || options.ICOM > kNonlinearEIWithoutCurves) {
    Stop_Read_Value_Out_Of_Range(state, kCodeOutOfRange, "The analysis type of the options record", fmt::I0(options.ICOM),
                                 "1 to 5");
    return false;
  }
  // Any positive soil-movement option turns soil movement on. Zero or a negative value leaves it
  // off.
  options.UseSoilMovement = options.i_SoilMovementOption > 0;
  return true;
}

bool Read_Pile_Record(Engine_State& state, int& property_rows) {
  state.files.input.set_reading("record 3, the pile record");
  auto& geometry = state.geometry;
  // Starts from the stored count. The count read is passed back through property_rows, and
  // Read_Property_Rows stores it.
  property_rows = state.section_properties.i_Number_of_Property_Points;
  if (!Read_Record(state, {Int_Value(state.solution.i_Number_of_Increments), Int_Value(property_rows),
                           Real_Value(geometry.rd_GroundSurfaceDepth), Real_Value(geometry.rd_PileLength),
                           Real_Value(geometry.rd_GroundSlope)})) {
    return false;
  }
  // Degrees to radians, for example 30 degrees gives 30 × 3.14159 / 180 ≈ 0.5236.
  geometry.rd_GroundSlope = geometry.rd_GroundSlope * kPi / 180.0;
  // These formats carry no batter: the pile stands vertical and the p-y curves see the ground
  // slope itself, as a keyword file with no batter would give them.
  geometry.rd_BatterAngle = 0.0;
  geometry.rd_EffectiveSlope = geometry.rd_GroundSlope;
  return true;
}

bool Read_Property_Rows(Engine_State& state, int rows) {
  state.files.input.set_reading("record 4, the property rows");
  auto& properties = state.section_properties;
  // The count is stored before the rows are read. Rows run from 1 to rows, so a count of zero or
  // less reads no row.
  properties.i_Number_of_Property_Points = rows;
  for (int k = 1; k <= rows; ++k) {
    const auto r = static_cast<std::size_t>(k);
    if (!Read_Record(state, {Real_Value(properties.rd_Prop_Depth[r]), Real_Value(properties.rd_Prop_Width[r]),
                             Real_Value(properties.rd_Prop_Inertia[r]), Real_Value(properties.rd_Prop_Area[r]),
                             Real_Value(properties.rd_Prop_Modulus[r])})) {
      return false;
    }
  }
  return true;
}

bool Read_Counts_Record(Engine_State& state, Older_Format_Counts& counts) {
  state.files.input.set_reading("record 5, the counts record");
  // Seeded with the stored counts. Nothing in the state changes until Store_Counts has tested all
  // five counts against their tables.
  counts = {state.soil_layers.i_Number_of_Layers, state.unit_weights.i_Number_of_Unit_Weight_Points,
            state.soil_profile.i_Number_of_Profile_Points, state.user_py_curves.i_Number_of_User_PY_Curves,
            state.py_modifiers.i_Number_of_PY_Modifiers};
  return Read_Record(state, {Int_Value(counts.layers), Int_Value(counts.unit_weights), Int_Value(counts.profile_points),
                             Int_Value(counts.user_curves), Int_Value(counts.modifiers)});
}

bool Store_Counts(Engine_State& state, const Older_Format_Counts& counts) {
  // Only upper limits are tested. A zero or negative count passes, and the loops that read by it
  // then read no row.
  const std::array<Count_Limit, 5> limits{{
      {counts.layers, kMaxLayers, "soil layers"},
      {counts.unit_weights, kMaxProfilePoints, "points of effective unit weight"},
      {counts.profile_points, kMaxProfilePoints, "points of soil strength"},
      {counts.user_curves, kMaxUserPYCurves, "user p-y curves"},
      {counts.modifiers, kMaxPYModifiers, "p-y modifier rows"},
  }};
  // The first count over its table stops the run, and nothing is stored. For example, kMaxLayers +
  // 1 layers stops before any count is written, even valid later ones.
  for (const Count_Limit& c : limits) {
    if (c.count > c.limit) {
      Stop_Count_Over_Limit(state, c.items, c.count, c.limit);
      return false;
    }
  }
  state.soil_layers.i_Number_of_Layers = counts.layers;
  state.unit_weights.i_Number_of_Unit_Weight_Points = counts.unit_weights;
  state.soil_profile.i_Number_of_Profile_Points = counts.profile_points;
  state.user_py_curves.i_Number_of_User_PY_Curves = counts.user_curves;
  state.py_modifiers.i_Number_of_PY_Modifiers = counts.modifiers;
  return true;
}

bool Check_Soil_Model_Code(Engine_State& state, int layer, int code) {
  // Codes run from 1 to kNumberOfSoilModels inclusive. Check_Older_Format_Layer_Model separately
  // refuses valid codes whose values these formats cannot carry.
  if (code >= 1 && code <= kNumberOfSoilModels) return true;
  Stop_Code_Out_Of_Range(state, "soil-model code of layer " + fmt::I0(layer), code, 1, kNumberOfSoilModels);
  return false;
}

bool Check_User_Curve_Count(Engine_State& state) {
  const auto& layers = state.soil_layers;
  const int curves = state.user_py_curves.i_Number_of_User_PY_Curves;
  int user_layers = 0;
  for (int L = 1; L <= layers.i_Number_of_Layers; ++L) {
    if (Soil_Model_Is(layers.KSOIL[static_cast<std::size_t>(L)], Soil_Model_Code::User_Input)) ++user_layers;
  }
  // Each "User p-y" layer needs a top and a bottom curve, so three such layers expect exactly 6
  // curves.
  const int expected = 2 * user_layers;
  // When no layer is "User p-y", a count of zero or even a negative count is accepted. Otherwise
  // the count must equal twice the user layers.
  if (curves == expected || (curves <= 0 && expected == 0)) return true;
  const std::string problem = "Problem:  The number of user p-y curves in the input, " + fmt::I0(curves) +
                              ", differs from " + fmt::I0(expected) + ", twice the number of \"User p-y\" soil layers.";
  Stop_Older_Format_Error(state, kUserCurveCountMismatch,
                          {Error_Head(kUserCurveCountMismatch), "", problem,
                           "Solution: Give two user p-y curves for every \"User p-y\" layer, at its top and at its bottom."});
  return false;
}

bool Read_Unit_Weight_Points(Engine_State& state) {
  state.files.input.set_reading("record 7, the unit-weight points");
  auto& weights = state.unit_weights;
  for (int k = 1; k <= weights.i_Number_of_Unit_Weight_Points; ++k) {
    const auto p = static_cast<std::size_t>(k);
    if (!Read_Record(state, {Real_Value(weights.rd_UnitWeightDepth[p]), Real_Value(weights.rd_EffUnitWeight[p])})) {
      return false;
    }
  }
  return true;
}

bool Read_Modifier_Rows(Engine_State& state) {
  state.files.input.set_reading("record 9, the p-y modifier rows");
  auto& modifiers = state.py_modifiers;
  for (int k = 1; k <= modifiers.i_Number_of_PY_Modifiers; ++k) {
    const auto p = static_cast<std::size_t>(k);
    if (!Read_Record(state, {Real_Value(modifiers.rd_ModifierDepth[p]), Real_Value(modifiers.rd_PMultiplier[p]),
                             Real_Value(modifiers.rd_YMultiplier[p])}) ||
        !Check_Modifier_Row(state, k, modifiers.rd_ModifierDepth[p - 1], modifiers.rd_ModifierDepth[p],
                            modifiers.rd_PMultiplier[p], modifiers.rd_YMultiplier[p])) {
      return false;
    }
  }
  return true;
}

namespace {

// These formats list the user curves in file order, two for each "User p-y" layer from the top
// down, while a layer L reads its curves as 2L-1 (top) and 2L (bottom). The k-th user layer's
// curves move from 2k-1 and 2k to its own rows; working from the deepest layer up, no curve is
// overwritten before it has moved.
void Place_User_Curves_By_Layer(Engine_State& state) {
  auto& curves = state.user_py_curves;
  const auto& layers = state.soil_layers;
  // Slot k holds the layer number of the k-th user layer. Slot 0 is unused.
  std::array<int, kMaxUserPYCurves / 2 + 1> user_layer{};
  int n = 0;
  // Stops at kMaxUserPYCurves / 2 layers, so every target row 2L-1 and 2L stays inside the curve
  // table.
  for (int L = 1; L <= layers.i_Number_of_Layers && L <= kMaxUserPYCurves / 2; ++L) {
    if (Soil_Model_Is(layers.KSOIL[static_cast<std::size_t>(L)], Soil_Model_Code::User_Input)) user_layer[static_cast<std::size_t>(++n)] = L;
  }
  // Example: layer 1 is sand and layers 2 and 3 are user layers, so n = 2. For k = 2, curves 3 and
  // 4 move to rows 5 and 6. For k = 1, curves 1 and 2 then move to rows 3 and 4, after rows 3 and
  // 4 have already been copied.
  for (int k = n; k >= 1; --k) {
    const int L = user_layer[static_cast<std::size_t>(k)];
    // A user layer whose number equals its rank already has its curves in place.
    if (L == k) continue;
    for (int side = 0; side <= 1; ++side) {
      const auto from = static_cast<std::size_t>(2 * k - 1 + side);
      const auto to = static_cast<std::size_t>(2 * L - 1 + side);
      curves.i_UserCurvePoints[to] = curves.i_UserCurvePoints[from];
      curves.rd_UserCurveP[to] = curves.rd_UserCurveP[from];
      curves.rd_UserCurveY[to] = curves.rd_UserCurveY[from];
    }
  }
}

}  // namespace

bool Read_User_Curves(Engine_State& state) {
  state.files.input.set_reading("record 10, the user p-y curves");
  auto& curves = state.user_py_curves;
  for (int j = 1; j <= curves.i_Number_of_User_PY_Curves; ++j) {
    const auto c = static_cast<std::size_t>(j);
    // Starts from the stored count. It is written back only after passing the limit check.
    int points = curves.i_UserCurvePoints[c];
    // The curve header record gives a real value, stored in row 0 of the P array, and the point
    // count. The curve's points then fill rows 1 onward.
    if (!Read_Record(state, {Real_Value(curves.rd_UserCurveP[c][0]), Int_Value(points)})) return false;
    // Tested before any point row is read, so the rows of a curve cannot go past
    // kMaxUserCurvePoints.
    if (points > kMaxUserCurvePoints) {
      Stop_Count_Over_Limit(state, "points of user p-y curve " + fmt::I0(j), points, kMaxUserCurvePoints);
      return false;
    }
    curves.i_UserCurvePoints[c] = points;
    for (int n = 1; n <= points; ++n) {
      const auto row = static_cast<std::size_t>(n);
      if (!Read_Record(state, {Real_Value(curves.rd_UserCurveY[c][row]), Real_Value(curves.rd_UserCurveP[c][row])})) {
        return false;
      }
      const std::string name = "user p-y curve " + fmt::I0(j);
      // Point order is compared with the previous point from the second point on. The resistance
      // is checked for every point, including the first.
      if ((n > 1 && !Check_User_Curve_Point_Order(state, name, n, curves.rd_UserCurveY[c][row - 1],
                                                    curves.rd_UserCurveY[c][row])) ||
          !Check_User_Curve_Resistance(state, name, n, curves.rd_UserCurveP[c][row])) {
        return false;
      }
    }
  }
  // Must come after all curves are read, because the curves are read in file order and only then
  // moved to the rows of their layers.
  Place_User_Curves_By_Layer(state);
  return true;
}

bool Read_Distributed_Load(Engine_State& state, int cleared_points) {
  state.files.input.set_reading("record 11, the distributed loads");
  auto& dist = state.dist_loads;
  auto& options = state.options;
  int points = dist.i_Number_of_Dist_Load_Points;
  int flag = 0;
  if (!Read_Record(state, {Int_Value(points), Int_Value(flag), Real_Value(options.rd_NumberOfCycles)})) return false;
  // A flag of 0 marks cyclic loading. Any other value marks static loading.
  options.b_Cyclic = flag == 0;
  if (points > kMaxDistLoadPoints) {
    Stop_Count_Over_Limit(state, "distributed load points", points, kMaxDistLoadPoints);
    return false;
  }
  dist.i_Number_of_Dist_Load_Points = points;
  // With no points, the first cleared_points rows are zeroed, so no depth or load from an earlier
  // read remains in them.
  if (points <= 0) {
    for (int k = 1; k <= cleared_points; ++k) {
      dist.rd_DistLoadDepth[static_cast<std::size_t>(k)] = 0.0;
      dist.rd_DistLoad[static_cast<std::size_t>(k)] = 0.0;
    }
    return true;
  }
  for (int k = 1; k <= points; ++k) {
    const auto p = static_cast<std::size_t>(k);
    // Each depth is compared with the row before it. For the first point that is row 0.
    if (!Read_Record(state, {Real_Value(dist.rd_DistLoadDepth[p]), Real_Value(dist.rd_DistLoad[p])}) ||
        !Check_Depth_Not_Above(state, "distributed load point " + fmt::I0(k), k, dist.rd_DistLoadDepth[p - 1],
                               dist.rd_DistLoadDepth[p])) {
      return false;
    }
  }
  return true;
}

// The load type selects the pile-head boundary condition; a type outside 1..5 would leave the
// solution without one, so it is refused as the keyword format refuses it.
bool Read_Load_Cases(Engine_State& state) {
  state.files.input.set_reading("record 12, the load cases");
  auto& cases = state.load_cases;
  // The count is read against kMaxLoadCases before any case row, so rows never go past the
  // load-case table.
  if (!Read_Count_Record(state, cases.i_Number_of_Load_Cases, kMaxLoadCases, "load cases")) return false;
  for (int k = 1; k <= cases.i_Number_of_Load_Cases; ++k) {
    const auto c = static_cast<std::size_t>(k);
    int type = cases.i_LoadType[c];
    if (!Read_Record(state, {Int_Value(type), Real_Value(cases.rd_Load1[c]), Real_Value(cases.rd_Load2[c]),
                             Real_Value(cases.rd_AxialLoad[c])})) {
      return false;
    }
    if (type < 1 || type > kNumberOfHeadLoadTypes) {
      Stop_Code_Out_Of_Range(state, "load type of load case " + fmt::I0(k), type, 1, kNumberOfHeadLoadTypes);
      return false;
    }
    // The type is stored only once it is within 1..kNumberOfHeadLoadTypes.
    // Check_Rotational_Stiffness then judges the second load value against that type.
    cases.i_LoadType[c] = type;
    if (!Check_Rotational_Stiffness(state, k, type, cases.rd_Load2[c])) return false;
  }
  // Runs after the case count is final, so every case read receives the single study flag.
  Request_Length_Studies(state);
  return true;
}

bool Read_Tip_Shear_Points(Engine_State& state) {
  state.files.input.set_reading("record 13, the tip shear points");
  auto& tip = state.tip_shear;
  // Same count-first rule as the load cases, against kMaxTipShearPoints.
  if (!Read_Count_Record(state, tip.i_Number_of_Tip_Shear_Points, kMaxTipShearPoints, "tip shear points")) return false;
  for (int k = 1; k <= tip.i_Number_of_Tip_Shear_Points; ++k) {
    const auto p = static_cast<std::size_t>(k);
    if (!Read_Record(state, {Real_Value(tip.rd_TipDisplacement[p]), Real_Value(tip.rd_TipShearForce[p])}) ||
        !Check_Tip_Shear_Force(state, k, tip.rd_TipShearForce[p])) {
      return false;
    }
  }
  return true;
}

// The p-y print flag is kept as 1 or 0 whatever positive value the file gives, since the
// criteria take it for their print-mode switch.
bool Read_Output_Record(Engine_State& state) {
  state.files.input.set_reading("record 14, the output record and its p-y depths");
  auto& options = state.options;
  auto& depths = state.py_depths;
  int summary_flag = 0;
  int print_flag = options.PrintPYCurves;
  if (!Read_Record(state, {Int_Value(state.solution.i_Print_Increment), Int_Value(summary_flag), Int_Value(print_flag)})) {
    return false;
  }
  // A summary flag of 0 asks for the summary only.
  options.PrintSummaryOnly = summary_flag == 0;
  options.PrintPYCurves = print_flag > 0 ? 1 : 0;
  // The depth list is read only when p-y curves are printed. Otherwise the record ends at the
  // three flags.
  if (options.PrintPYCurves == 0) return true;
  if (!Read_Count_Record(state, depths.i_Number_of_PY_Depths, kMaxPrintedDepths, "depths of printed p-y curves")) {
    return false;
  }
  for (int k = 1; k <= depths.i_Number_of_PY_Depths; ++k) {
    if (!Read_Record(state, {Real_Value(depths.rd_PYDepth[static_cast<std::size_t>(k)])})) return false;
  }
  return true;
}

bool Read_Solution_Record(Engine_State& state) {
  state.files.input.set_reading("record 15, the solution control record");
  auto& solution = state.solution;
  // The values are only read here. Check_Iterations_And_Tolerance judges them.
  return Read_Record(state, {Int_Value(solution.i_Max_Iterations), Real_Value(solution.rd_Tolerance),
                             Real_Value(solution.rd_Max_Deflection)});
}

namespace {

// "The input value is 0.0000E+00, on line 40 of the input data file.": the value a fixed
// block of the older formats refuses, and the line of its record.
}  // namespace

bool Check_Iterations_And_Tolerance(Engine_State& state) {
  const auto& solution = state.solution;
  // Accepts 40 to 1000 inclusive. For example, 39 or 1001 stops the run.
  if (solution.i_Max_Iterations < 40 || solution.i_Max_Iterations > 1000) {
    Stop_Older_Format_Error(state, kIterationLimitOutOfRange,
                            {Error_Head(kIterationLimitOutOfRange), "",
                             "Input value for iteration limit is outside the range of 40 to 1000.",
                             "The number of iterations must be between 40 and 1000.",
                             Value_And_Line(state, fmt::I0(solution.i_Max_Iterations)), ""});
    return false;
  }
  const double tolerance = solution.rd_Tolerance;
  constexpr std::string_view kInches = "The recommended value for convergence tolerance is 0.00001 inches.";
  constexpr std::string_view kMeters = "The recommended value for convergence tolerance is 2.54E-7 meters.";
  Run_Error error{};
  bool refused = false;
  std::string_view problem;
  std::string_view advice;
  if (state.options.IUNITS == i_USCS) {
    advice = kInches;
    // Written as a negated comparison so that a value no comparison holds for, such as NaN, is
    // also refused as too small.
    if (!(tolerance >= 1.0e-10)) {
      error = kToleranceTooSmallUS;
      refused = true;
      problem = "Input value of convergence tolerance is too small (less than 1E-10 inches).";
    } else if (tolerance > 0.001) {
      error = kToleranceTooLargeUS;
      refused = true;
      problem = "Input value of convergence tolerance is too large (more than 0.001 inches). ";
    }
  } else if (state.options.IUNITS == i_SI) {
    advice = kMeters;
    if (!(tolerance >= 2.5e-12)) {
      error = kToleranceTooSmallSI;
      refused = true;
      problem = "Input value of convergence tolerance is too small (less than 2.5E-12 meters). ";
    } else if (tolerance > 2.54e-5) {
      error = kToleranceTooLargeSI;
      refused = true;
      problem = "Input value of convergence tolerance too large (more than 2.54E-5 meters). ";
    }
  }
  if (!refused) return true;
  // Formats the tolerance in E notation with width 12 and 4 digits. The leading blanks are then
  // removed so the value reads flush in the message.
  std::string value = Message_ES(tolerance, 12, 4);
  value.erase(0, value.find_first_not_of(' '));
  Stop_Older_Format_Error(state, error, {Error_Head(error), "", problem, advice, Value_And_Line(state, value), ""});
  return false;
}

bool Check_Increment_Range(Engine_State& state, int low, int high, std::initializer_list<std::string_view> too_few,
                           std::initializer_list<std::string_view> too_many) {
  const int increments = state.solution.i_Number_of_Increments;
  // Both bounds are inclusive. The caller supplies the bounds and the message lines for each side.
  if (increments >= low && increments <= high) return true;
  const bool few = increments < low;
  const Run_Error error = few ? kTooFewIncrements : kTooManyIncrements;
  const std::string header = Error_Head(error);
  const std::string value = Value_And_Line(state, fmt::I0(increments));
  // The value read stands under the problem, the first of the format's lines.
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {header, ""});
    bool first = true;
    // The value and its line are written once, right after the first line of the chosen message,
    // in both channels.
    for (std::string_view line : few ? too_few : too_many) {
      channel->line(line);
      if (first) channel->line(value);
      first = false;
    }
  }
  // As in Stop_Older_Format_Error, the record context follows the message lines and the run stops
  // last.
  Write_Record_Context(state);
  Stop_With_Error(state, error);
  return false;
}

bool Check_Pile_Length(Engine_State& state) {
  // Any length that is not above zero takes the error path, including a negative one.
  if (state.geometry.rd_PileLength > 0.0) return true;
  Stop_Older_Format_Error(state, kZeroPileLength,
                          {Error_Head(kZeroPileLength), "", "Problem:  The input value for pile length is zero.", "",
                           "Solution: Review and correct the data for pile length."});
  return false;
}

}  // namespace vgo
