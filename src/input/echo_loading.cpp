// The last stretch of the input echo: user-input p-y curves, p-y modifiers, soil movements,
// the loading type, distributed loads, the pile-head loads, the tip shear curve and the depths
// of printed p-y curves; then the final checks that need the whole input (errors 17-21, 28-30
// and 50). The list of printed depths is reduced here to the depths that can be printed.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/echo_lines.h"
#include "input/input_echo.h"
#include "input/lrfd_load_report.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

using echo::Trimmed;

// Every block of this stretch goes to the runtime message file first, then to the report.
void Stop_With_Block(Engine_State& state, Run_Error error, std::initializer_list<std::string_view> lines) {
  // The same lines reach the runtime message file and then the report before the error is
  // recorded, so both files carry the full explanation whatever Stop_With_Error then does with the
  // run.
  Write_Lines(state.files.runtime, lines);
  Write_Lines(state.files.report, lines);
  Stop_With_Error(state, error);
}

// A real cut toward zero to an integer; outside the integer's range it takes the nearer end,
// and a value that is not a number counts as 0.
int Truncated_Int(double value) {
  // The NaN test must come first: every comparison with NaN is false, so a NaN would otherwise
  // pass both range tests and reach the cast, whose result for it is undefined.
  if (std::isnan(value)) return 0;
  // A cast of a double outside the int range is undefined, so the ends are clamped first; 1e12
  // gives the int maximum, while -3.7 falls through and is cut to -3.
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Prints curve j as a header whose unit row is tabbed to columns 22 and 42, then one row per point
// with y before p. Rows start at 1 because row 0 of rd_UserCurveP holds the curve's depth.
void Curve_Table(Text_Channel& report, const User_PY_Curves& curves, std::size_t j, const Unit_Labels& units) {
  std::string line = " No.";
  fmt::put_T(line, 22);
  line += Trimmed(units.Unit_Length);
  fmt::put_T(line, 42);
  line += Trimmed(units.Unit_Force) + "/" + Trimmed(units.Unit_Length);
  Write_Lines(report, {"Point                y                     p     ", line,
                       "-----          ------------          ------------"});
  // The stored point count is clamped to 0..kMaxUserCurvePoints, so a negative count prints no
  // rows and a count above 30 cannot read past the row arrays.
  const int points = echo::Rows_Within(curves.i_UserCurvePoints[j], kMaxUserCurvePoints);
  for (int m = 1; m <= points; ++m) {
    const auto row = static_cast<std::size_t>(m);
    int width = 3;
    Write_Integer_Field(report, m, width);
    Write_Spaces(report, 12);
    Write_Real_Field(report, curves.rd_UserCurveY[j][row], 12);
    Write_Spaces(report, 10);
    Write_Real_Field(report, curves.rd_UserCurveP[j][row], 12);
    End_Report_Line(report);
  }
}

// Echoes nothing unless at least one counted layer uses the User_Input soil model; otherwise it
// prints each such layer's two curves, the top one and then the bottom one.
void Echo_User_Curves(Engine_State& state) {
  auto& report = state.files.report;
  const auto& layers = state.soil_layers;
  const auto& curves = state.user_py_curves;
  // Only the first kMaxLayers layers are examined, even though KSOIL is longer, which keeps 2L
  // stay within the kMaxUserPYCurves curve slots.
  const int n = echo::Rows_Within(layers.i_Number_of_Layers, kMaxLayers);
  auto is_user = [&](int L) { return Soil_Model_Is(layers.KSOIL[static_cast<std::size_t>(L)], Soil_Model_Code::User_Input); };
  bool any = false;
  for (int L = 1; L <= n; ++L) any = any || is_user(L);
  if (!any) return;
  echo::Heading(report, 3, 30, "User-input p-y Curves", 2);
  Write_Lines(report, {"Number of user-input p-y curves = " + fmt::I0(curves.i_Number_of_User_PY_Curves), ""});
  for (int L = 1; L <= n; ++L) {
    if (!is_user(L)) continue;
    // Layer L owns curves 2L-1 (top) and 2L (bottom); for example, layer 3 prints curves 5 and 6,
    // and layer 40 reaches curve 80, the last slot.
    const auto top = static_cast<std::size_t>(2 * L - 1);
    std::string line = "User-input p-y curve at top of layer " + fmt::I0(L) + ",    Depth = ";
    // The depth of a curve sits in row 0 of its p column.
    Put_F_Or_ES(line, curves.rd_UserCurveP[top][0], 10, 3);
    line += " " + state.units.Unit_Depth;
    Write_Lines(report, {"", "", line, ""});
    Curve_Table(report, curves, top, state.units);
    line = "User-input p-y curve at bottom of layer " + fmt::I0(L) + ", Depth = ";
    Put_F_Or_ES(line, curves.rd_UserCurveP[top + 1][0], 10, 3);
    line += " " + state.units.Unit_Depth;
    Write_Lines(report, {"", line, ""});
    Curve_Table(report, curves, top + 1, state.units);
  }
}

// Prints nothing when the modifier count is zero or negative.
void Echo_PY_Modifiers(Engine_State& state) {
  auto& report = state.files.report;
  const auto& modifiers = state.py_modifiers;
  if (modifiers.i_Number_of_PY_Modifiers <= 0) return;
  echo::Heading(report, 3, 19, "p-y Modification Factors for Group Action", 1);
  Write_Lines(report, {"Distribution of p-y modifiers with depth defined using " +
                           fmt::I0(modifiers.i_Number_of_PY_Modifiers) + " points",
                       "", "Point      Depth X         p-mult         y-mult",
                       " No.          " + Trimmed(state.units.Unit_Depth),
                       "-----     ----------     ----------     ----------"});
  // The heading shows the stored count as it is, while the rows are clamped; a count of 90 is
  // announced as 90 points but prints only 80 rows.
  const int n = echo::Rows_Within(modifiers.i_Number_of_PY_Modifiers, kMaxPYModifiers);
  for (int k = 1; k <= n; ++k) {
    const auto p = static_cast<std::size_t>(k);
    std::string line;
    fmt::put_I(line, k, 3);
    Put_F_Or_ES(line, modifiers.rd_ModifierDepth[p], 17, 3);
    Put_F_Or_ES(line, modifiers.rd_PMultiplier[p], 15, 4);
    Put_F_Or_ES(line, modifiers.rd_YMultiplier[p], 15, 4);
    report.line(line);
  }
}

void Echo_Soil_Movements(Engine_State& state) {
  auto& report = state.files.report;
  const auto& movement = state.soil_movement;
  // A profile with a single point is not echoed, because at least two points are needed to
  // describe movement against depth.
  if (movement.i_Number_of_Soil_Movement_Points <= 1) return;
  echo::Heading(report, 3, 29, "Lateral Soil Movements", 1);
  std::string units = " No.         ";
  fmt::put_A(units, state.units.Unit_Depth, 2);
  fmt::put_X(units, 8);
  // Only the first two characters of the length label head the movement column, matching the
  // two-character field.
  fmt::put_A(units, state.units.Unit_Length.substr(0, 2), 2);
  Write_Lines(report, {"Profile of soil movement with depth defined using " +
                           fmt::I0(movement.i_Number_of_Soil_Movement_Points) + " points",
                       "", "Point       Depth X     Soil Movement", units, "-----     ----------    -------------"});
  const int n = echo::Rows_Within(movement.i_Number_of_Soil_Movement_Points, kMaxSoilMovementPoints);
  for (int k = 1; k <= n; ++k) {
    const auto p = static_cast<std::size_t>(k);
    std::string line;
    fmt::put_I(line, k, 3);
    fmt::put_X(line, 2);
    Put_F_Or_ES(line, movement.rd_SoilMovementDepth[p], 15, 5);
    Put_F_Or_ES(line, movement.rd_SoilMovement[p], 15, 5);
    report.line(line);
  }
}

// The loading type; false after Input Data Error No. 28 (cycles outside 2 to 5000).
bool Echo_Loading_Type(Engine_State& state) {
  auto& report = state.files.report;
  const auto& options = state.options;
  if (!options.b_Cyclic) {
    echo::Heading(report, 3, 33, "Loading Type", 1);
    report.line("Static loading criteria were used when computing p-y curves for all analyses.");
    return true;
  }
  echo::Heading(report, 3, 34, "Loading Type", 1);
  // Truncated_Int keeps the printed count defined for huge or NaN inputs; 100.7 cycles prints as
  // 100, while the range test below uses the untruncated value.
  const std::string cycles = "Number of cycles of loading = " + fmt::I0(Truncated_Int(options.rd_NumberOfCycles));
  Write_Lines(report, {"Cyclic loading criteria were used for computation of p-y curves for all analyses.", "", cycles});
  // A number of cycles that is not a number lies outside the range as well.
  if (options.rd_NumberOfCycles >= 2.0 && options.rd_NumberOfCycles <= 5000.0) return true;
  // The cycles line is repeated at the end of the error block so the offending value appears next
  // to the explanation.
  Stop_With_Block(state, kCyclesOutOfRange,
                  {"", "", Error_Head(kCyclesOutOfRange), "",
                   "Problem:  Cyclic loading type was specified and the number of cycles of loading",
                   "are outside the valid range of 2 to 5,000.", "",
                   "Solution:  Either correct the number of cycles of loading to be within 2 to 5,000",
                   "or specify static loading.", cycles});
  return false;
}

// Prints nothing when no distributed-load point is given; the heading shows the raw count, and the
// rows below are clamped to kMaxDistLoadPoints.
void Echo_Distributed_Load(Engine_State& state) {
  auto& report = state.files.report;
  const auto& dist = state.dist_loads;
  if (dist.i_Number_of_Dist_Load_Points <= 0) return;
  echo::Heading(report, 3, 27, "Distributed Lateral Loading", 1);
  std::string units = " No.";
  fmt::put_T(units, 20);
  units += Trimmed(state.units.Unit_Length);
  fmt::put_T(units, 38);
  units += Trimmed(state.units.Unit_Force) + "/" + Trimmed(state.units.Unit_Length);
  Write_Lines(report, {"Distributed lateral load intensity defined using " + fmt::I0(dist.i_Number_of_Dist_Load_Points) +
                           " points",
                       "", "Point           Depth X            Dist. Load", units,
                       "-----          ----------          ----------"});
  const int n = echo::Rows_Within(dist.i_Number_of_Dist_Load_Points, kMaxDistLoadPoints);
  for (int k = 1; k <= n; ++k) {
    const auto p = static_cast<std::size_t>(k);
    std::string line;
    fmt::put_I(line, k, 3);
    Put_F_Or_ES(line, dist.rd_DistLoadDepth[p], 20, 3);
    Put_F_Or_ES(line, dist.rd_DistLoad[p], 20, 3);
    report.line(line);
  }
}

// The tip shear curve; false after Input Data Error No. 50 (a curve that does not start at
// zero displacement or whose displacements do not increase).
bool Echo_Tip_Shear(Engine_State& state) {
  auto& report = state.files.report;
  const auto& tip = state.tip_shear;
  // With no tip shear curve there is nothing to check, so the run continues.
  if (tip.i_Number_of_Tip_Shear_Points <= 0) return true;
  echo::Heading(report, 3, 22, "Shear Resistance Curve at Pile Tip ", 1);
  std::string units = " No.";
  fmt::put_T(units, 16);
  fmt::put_A(units, Trimmed(state.units.Unit_Length), 2);
  fmt::put_T(units, 36);
  units += Trimmed(state.units.Unit_Force);
  Write_Lines(report, {"Point     Displacement     Tip Shear Force", units, "-----     ------------     ---------------"});
  const int n = echo::Rows_Within(tip.i_Number_of_Tip_Shear_Points, kMaxTipShearPoints);
  for (int k = 1; k <= n; ++k) {
    const auto p = static_cast<std::size_t>(k);
    std::string line;
    fmt::put_I(line, k, 4);
    fmt::put_X(line, 5);
    Put_F_Or_ES(line, tip.rd_TipDisplacement[p], 10, 3);
    fmt::put_X(line, 10);
    Put_F_Or_ES(line, tip.rd_TipShearForce[p], 10, 3);
    report.line(line);
  }
  // failing holds the 1-based number of the first bad point, or 0 when every point passes.
  int failing = 0;
  // A curve must start at zero displacement; any other first value flags point 1.
  if (tip.rd_TipDisplacement[1] != 0.0) {
    failing = 1;
  } else {
    for (int k = 2; k <= n && failing == 0; ++k) {
      const auto p = static_cast<std::size_t>(k);
      // Each displacement must be strictly greater than the one before; for 0, 0.1, 0.1 point 3
      // fails. The negated comparison also flags a NaN displacement.
      if (!(tip.rd_TipDisplacement[p - 1] < tip.rd_TipDisplacement[p])) failing = k;
    }
  }
  if (failing == 0) return true;
  Stop_With_Block(state, kTipShearNotAscending,
                  {Error_Head(kTipShearNotAscending), "",
                   "Problem:   The input data for shear resistance at the pile tip appears to be in error at point " +
                       fmt::I0(failing) + ".",
                   "",
                   "Solution:  Check that the first point is (0,0) and that the x-values sucessively increase in "
                   "deflection and magnitude."});
  return false;
}

// The depths of printed p-y curves, reduced to those between the ground surface and the pile
// tip; false after Input Data Error No. 29 or 30.
bool Echo_Printed_Depths(Engine_State& state) {
  auto& report = state.files.report;
  auto& options = state.options;
  auto& depths = state.py_depths;
  const auto& geometry = state.geometry;
  // Only print mode 1 has a depth list to check; other modes leave the list as it is.
  if (options.PrintPYCurves != 1) return true;
  echo::Heading(report, 3, 19, "Specified Depths for Output of p-y Curves", 2);
  // Printing is switched off here and turned back on only when a depth is kept, so an empty list,
  // or one whose depths are all NaN, ends with PrintPYCurves at 0.
  options.PrintPYCurves = 0;
  const std::string D = Trimmed(state.units.Unit_Depth);
  const int old_count = echo::Rows_Within(depths.i_Number_of_PY_Depths, kMaxPrintedDepths);
  int kept = 0;
  for (int k = 1; k <= old_count; ++k) {
    const double d = depths.rd_PYDepth[static_cast<std::size_t>(k)];
    // Accepted depths are compacted in place: kept never exceeds k, so no entry is overwritten
    // before it has been read. With a ground depth of 2 and a pile length of 30, the depths 5 and
    // 30 are kept.
    if (d >= geometry.rd_GroundSurfaceDepth && d >= 0.0 && d <= geometry.rd_PileLength) {
      depths.rd_PYDepth[static_cast<std::size_t>(++kept)] = d;
      options.PrintPYCurves = 1;
    } else if (d > geometry.rd_PileLength) {
      std::string line = "Input Point " + fmt::I0(k) + " at ";
      Put_F_Or_ES(line, d, 7, 2);
      fmt::put_A(line, D, 3);
      line += " was not printed because it is below the pile tip.";
      Stop_With_Block(state, kPYPrintBelowTip,
                      {Error_Head(kPYPrintBelowTip), "", "Problem:  Printing of a p-y curve was specified below the pile tip.",
                       "", "Solution:  Specify printing depths only for depths above the pile tip.", "", line});
      return false;
    } else if (d < geometry.rd_GroundSurfaceDepth || d < 0.0) {
      Stop_With_Block(state, kPYPrintAboveGround,
                      {Error_Head(kPYPrintAboveGround), "",
                       "Problem:  A depth above the ground surface was specified for the printing", "of a p-y curve.",
                       "", "Solution:  Specify a depth between the ground surface and pile tip.", ""});
      return false;
    }
    // A depth that is not a number is dropped.
  }
  // The stored count becomes the number of kept depths, and the printing loop below uses that
  // number.
  depths.i_Number_of_PY_Depths = kept;
  std::string units = " No.";
  fmt::put_T(units, 22);
  units += D;
  fmt::put_T(units, 49);
  units += D;
  Write_Lines(report, {"Lateral load-transfer (p-y) curves are computed and output at " + fmt::I0(kept) + " depths.",
                       "(Note the depths of these curves may differ from nodal point depths.)",
                       "Depth      Depth Below Pile Head      Depth Below Ground Surface", units,
                       "-----      ---------------------      --------------------------"});
  for (int k = 1; k <= kept; ++k) {
    const double d = depths.rd_PYDepth[static_cast<std::size_t>(k)];
    std::string line;
    fmt::put_I(line, k, 3);
    Put_F_Or_ES(line, d, 22, 3);
    // The depth below ground is the depth below the pile head minus the ground depth; a head depth
    // of 10 with the ground at 2 prints 8.
    Put_F_Or_ES(line, d - geometry.rd_GroundSurfaceDepth, 27, 3);
    report.line(line);
  }
  std::string line = "Depth of ground surface below top of pile = ";
  Put_F_Or_ES(line, geometry.rd_GroundSurfaceDepth, 10, 2);
  line += " " + D;
  Write_Lines(report, {"", line, ""});
  return true;
}

// The keyword format makes two property rows of each section, and its pile length is the sum
// of the sections' lengths: with no row, the cause is a missing section or count, and every
// check that compares a depth with the pile length would name the wrong one.
bool Keyword_Sections_Given(Engine_State& state) {
  // The check applies only to the format tagged VARNOP6; any other format, or a section table with
  // at least two property rows, passes.
  if (state.section_properties.i_Number_of_Property_Points >= 2 || state.run.format_tag != "VARNOP6") return true;
  Stop_With_Block(state, kNoPileSection,
                  {"", "", Error_Head(kNoPileSection), "",
                   "Problem:  No pile section is given: the input data file has no \"SECTIONS\" section,",
                   "          or it gives 0 sections.",
                   "Solution: Give the sections of the pile, 1 to 10 of them, in a \"SECTIONS\" section.", ""});
  return false;
}

// The checks of the whole input, in order; false at the first that fails.
bool Final_Checks(Engine_State& state) {
  // The checks run in a fixed order, and each failure names its own error before returning false,
  // so at most one final-check error is reported.
  const auto& geometry = state.geometry;
  const auto& layers = state.soil_layers;
  const int rows = state.section_properties.i_Number_of_Property_Points;
  // The property row count must lie in 2..kMaxPropertyRows; the value is printed in a 10-wide
  // field after the range text.
  if (rows < 2 || rows > kMaxPropertyRows) {
    std::string line = "is 2 to 40, not the input value of ";
    fmt::put_I(line, rows, 10);
    Stop_With_Block(state, kPropertyRowsOutOfRange,
                    {"", "", Error_Head(kPropertyRowsOutOfRange), "", "The number of points to define the pile properties ",
                     line, ""});
    return false;
  }
  // With no layer at all the soil ends at the pile head.
  const int n = echo::Rows_Within(layers.i_Number_of_Layers, kMaxLayers);
  // The soil ends at the bottom of the last counted layer; with no layers it ends at 0, so any
  // positive pile length fails.
  const double lowest = n >= 1 ? layers.XLayerBottom[static_cast<std::size_t>(n)] : 0.0;
  // A pile length exactly equal to the bottom of the soil passes; only a tip below the soil stops
  // the run.
  if (geometry.rd_PileLength > lowest) {
    std::string bottom = "Problem: The depth at the bottom of the lowermost soil layer is ";
    fmt::put_ES(bottom, lowest, 12, 4);
    std::string tip = "         This depth is higher than the tip of the pile at ";
    fmt::put_ES(tip, geometry.rd_PileLength, 12, 4);
    tip += ".";
    const std::string header = Error_Head(kSoilProfileAbovePileTip);
    const std::initializer_list<std::string_view> block = {
        header, "", bottom, tip,
        "Solution: Increase the depth of the soil profile or shorten the pile length."};
    // With no layer at all the cause is a missing section or count, not a short profile.
    const std::string_view missing =
        state.run.format_tag == "VARNOP6"
            ? "No soil layer is given: the input data file has no \"SOIL LAYERS\" section, or it gives 0 layers."
            : "No soil layer is given: the number of soil layers in the input data file is 0.";
    // This block is written by hand rather than through Stop_With_Block because an extra line is
    // appended when there is no layer at all: the block, then that line, to the runtime file and
    // then the report.
    for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
      Write_Lines(*channel, block);
      if (n < 1) Write_Lines(*channel, {missing});
    }
    Stop_With_Error(state, kSoilProfileAbovePileTip);
    return false;
  }
  // Row 1 of the effective unit weight profile gives the first profile depth that is compared with
  // the ground depth.
  const double first_weight = state.unit_weights.rd_UnitWeightDepth[1];
  const double ground = geometry.rd_GroundSurfaceDepth;
  // With the ground at 2, a first depth of 3 fails here, because the profile would start below the
  // ground.
  if (first_weight > ground) {
    std::string at = "is located at ";
    Put_F_Or_ES(at, first_weight, 12, 4);
    at += " below the top of the pile.";
    std::string surface = "The ground surface is located at ";
    Put_F_Or_ES(surface, ground, 12, 4);
    surface += ".";
    Stop_With_Block(state, kFirstUnitWeightBelowGround,
                    {Error_Head(kFirstUnitWeightBelowGround), "", "The depth of the first point of the data for effective unit", at,
                     surface, "The first point for the effective unit weight should be located",
                     "at the same elevation as the ground surface."});
    return false;
  }
  // Any other mismatch, such as a first depth of 1.5 with the ground at 2, or a NaN, fails here
  // instead.
  if (!(first_weight == ground)) {
    std::string at = "Problem:  The first depth of the soil profile is located at ";
    Put_F_Or_ES(at, first_weight, 12, 4);
    std::string surface = "          The ground surface is elevation is ";
    Put_F_Or_ES(surface, ground, 12, 4);
    surface += ".";
    Stop_With_Block(state, kFirstProfileDepthOffGround,
                    {Error_Head(kFirstProfileDepthOffGround), "", at, "          below the top of the pile.", surface,
                     "Solution: Correct the input data so that the first depth of ",
                     "          the soil profile data is be located at the same elevation as the ground surface."});
    return false;
  }
  const auto& modifiers = state.py_modifiers;
  // Only a first multiplier depth shallower than the ground is an error; with the ground at 2, a
  // first depth of 1 stops the run, while 3 passes.
  if (modifiers.i_Number_of_PY_Modifiers > 0 && ground > modifiers.rd_ModifierDepth[1]) {
    std::string at = "          located at ";
    fmt::put_ES(at, modifiers.rd_ModifierDepth[1], 12, 4);
    at += " below the top of the pile.'          The ground surface is located at ";
    fmt::put_ES(at, ground, 12, 4);
    at += ".";
    Stop_With_Block(state, kFirstMultiplierOffGround,
                    {Error_Head(kFirstMultiplierOffGround), "", "Problem:  The depth for the first data for p-multipliers is ", at,
                     "Solution:  Correct the input data so that the first depth for ",
                     "          the p-multiplier data is the same as the elevation as the ", "          ground surface."});
    return false;
  }
  return true;
}

}  // namespace

// Prints one row per load case whose type lies in 1..kNumberOfHeadLoadTypes; cases with other
// types are skipped without any message.
void Print_Pile_Head_Loads(Engine_State& state) {
  auto& report = state.files.report;
  const auto& cases = state.load_cases;
  const auto& units = state.units;
  const std::string F = Trimmed(units.Unit_Force_Wide);
  const std::string L = Trimmed(units.Unit_Length);
  // Moment unit as length-dash-force, and slope as length per length, built from trimmed labels.
  const std::string moment = L + Trimmed(units.Unit_Dash) + Trimmed(units.Unit_Force);
  const std::string slope = L + Trimmed(units.Unit_Slash) + L;
  echo::Heading(report, 3, 15, "Pile-head Loading and Pile-head Fixity Conditions", 1);
  std::string force_header = " No.   Type                                                       Force, ";
  fmt::put_A(force_header, units.Unit_Force, 3);
  Write_Lines(report, {"Number of loads specified = " + fmt::I0(cases.i_Number_of_Load_Cases), "",
                       "Load   Load        Condition 1             Condition 2           Axial Thrust  ", force_header,
                       "-----   ----   --------------------   -----------------------   ----------------"});
  const int n = echo::Rows_Within(cases.i_Number_of_Load_Cases, kMaxLoadCases);
  for (int i = 1; i <= n; ++i) {
    const auto c = static_cast<std::size_t>(i);
    const int type = cases.i_LoadType[c];
    if (type < 1 || type > kNumberOfHeadLoadTypes) continue;
    std::string line;
    fmt::put_I(line, i, 4);
    fmt::put_I(line, type, 6);
    // Types up to kHeadShearAndRotationalStiffness take a shear force V in condition 1; the others
    // take a deflection y in length units.
    const bool shear = type <= kHeadShearAndRotationalStiffness;
    line += shear ? "     V = " : "     y = ";
    Put_F_Or_ES(line, cases.rd_Load1[c], 12, 3);
    line += " " + (shear ? F : L);
    fmt::put_T(line, 39);
    const bool slope_given = type == kHeadShearAndSlope || type == kHeadDeflectionAndSlope;
    // Condition 2 is S for the two slope types, R for the rotational-stiffness type and M for all
    // others; R is printed with the moment unit.
    line += slope_given ? "S = " : (type == kHeadShearAndRotationalStiffness ? "R = " : "M = ");
    Put_F_Or_ES(line, cases.rd_Load2[c], 12, 3);
    if (slope_given) {
      // A slope's unit is tabbed to column 58; other units follow the value after one blank.
      fmt::put_T(line, 58);
      line += slope;
    } else {
      line += " " + moment;
    }
    // The axial thrust always starts at column 65, whatever the length of the condition texts.
    fmt::put_T(line, 65);
    Put_F_Or_ES(line, cases.rd_AxialLoad[c], 15, 3);
    report.line(line);
  }
  Write_Lines(report, {"", "V = perpendicular shear force applied to pile head", "M = bending moment applied to pile head",
                       "y = lateral deflection relative to pile axis",
                       "S = pile slope relative to original pile batter angle",
                       "R = rotational stiffness applie to pile head", "Axial thrust is assumed to be acting axially"});
}

// The curve, modifier and movement echoes always run; from the loading type onward, each step that
// can fail ends the stretch at its first error.
void Echo_Curves_Loading_And_Checks(Engine_State& state) {
  Echo_User_Curves(state);
  Echo_PY_Modifiers(state);
  Echo_Soil_Movements(state);
  if (!Echo_Loading_Type(state)) return;
  Echo_Distributed_Load(state);
  // LRFD runs report their loads, and form the factored combinations, in the LRFD load report.
  if (state.options.UseLRFD) {
    // The LRFD report returns no status, so its failure is read from i_ErrorNumber.
    Compute_And_Print_LRFD_Loads(state);
    if (state.run.i_ErrorNumber > 0) return;
  } else {
    Print_Pile_Head_Loads(state);
  }
  if (!Echo_Tip_Shear(state)) return;
  // The section check runs before the printed depths and the final checks, because both compare
  // depths with the pile length.
  if (!Keyword_Sections_Given(state)) return;
  if (!Echo_Printed_Depths(state)) return;
  Final_Checks(state);
}

}  // namespace vgo
