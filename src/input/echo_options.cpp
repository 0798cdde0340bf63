// The first stretch of the input echo: the title, the program options, the solution control
// and output options, the pile structure with its dimension table and the ground slope and
// batter; with the driver that runs every stretch in the order of the report.
#include <string>
#include <tuple>
#include <utility>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/echo_lines.h"
#include "input/input_echo.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

using echo::Labelled;
using echo::Trimmed;

// Stored angles are in radians; multiplying by 180 / kPi gives degrees for the report, so a slope
// of 0.5236 rad prints as about 30.00.
constexpr double kPi = 3.141592653589793;

// The tops as read stay known to the soil echo, which names a gap or an overlap between layers.
void Make_Layer_Tops_Continuous(Engine_State& state) {
  auto& layers = state.soil_layers;
  // The tops are copied before they are overwritten below, because Check_Layer_Boundaries compares
  // these values, not the adjusted ones, with the bottom of the layer above.
  state.run.rd_LayerTopAsRead = layers.XLayerTop;
  // Whatever top was read for layer 1, it is made to start at the ground surface depth; slot 0 of
  // the table is not used.
  layers.XLayerTop[1] = state.geometry.rd_GroundSurfaceDepth;
  const int n = echo::Rows_Within(layers.i_Number_of_Layers, kMaxLayerSlots);
  // Each later layer starts where the one above ends: bottoms of 10 and 25 with a ground surface
  // at 2 give tops of 2, 10 and 25 for three layers.
  for (int L = 2; L <= n; ++L) {
    layers.XLayerTop[static_cast<std::size_t>(L)] = layers.XLayerBottom[static_cast<std::size_t>(L - 1)];
  }
}

void Echo_Title(Engine_State& state) {
  auto& report = state.files.report;
  echo::Heading(report, 2, 32, "Problem Title", 1);
  // Each title line is written as an A field of kInputTextWidth characters, one report line per
  // stored line.
  for (int k = 1; k <= kTitleLines; ++k) {
    std::string line;
    fmt::put_A(line, state.title[static_cast<std::size_t>(k)], static_cast<int>(kInputTextWidth));
    report.line(line);
  }
  report.empty_lines(1);
}

// The unit sentence and the sentence of the analysis type; false when the echo ends there
// (analysis type 2 computes the sections only).
bool Echo_Program_Options(Engine_State& state) {
  auto& report = state.files.report;
  echo::Heading(report, 2, 31, "Program Options", 1);
  // A units code other than the three listed writes no unit sentence and raises no error here.
  switch (state.options.IUNITS) {
    case i_USCS:
      Write_Lines(report, {"Engineering units are US Customary Units: pounds, inches, feet", ""});
      break;
    case i_SI:
      Write_Lines(report, {"Engineering units are SI Units: kilonewtons, meters, millimeters", ""});
      break;
    case i_GENERAL:
      Write_Lines(report, {"Engineering units are Generic Units: force, length", ""});
      break;
    default:
      break;
  }
  Write_Lines(report, {"Basic Program Options:", ""});
  // The analysis type decides both the sentence and whether the echo goes on; an unlisted code
  // writes nothing and the echo continues.
  switch (state.options.ICOM) {
    case kConstantEI:
      Write_Lines(report, {"This analysis computes pile response using user-specified constant EI", ""});
      break;
    case kSectionsOnly:
      Write_Lines(report, {"This analysis computes nominal moment capacity and nonlinear bending stiffness only", ""});
      // Leaving here makes Echo_Input_Data skip every later stretch except the width check.
      return false;
    case kComputedNonlinearEI:
      Write_Lines(report, {"This analysis computes nonlinear bending stiffness and nominal moment ",
                           "capacity with pile response computed using nonlinear EI", ""});
      break;
    case kUserNonlinearEI:
      Write_Lines(report, {"Analysis Type 4: ",
                           "- Computation of Nonlinear Bending Stiffness and Nominal Moment Capacity, ",
                           "  Computation of Pile Response Using User-specified Constant EI", ""});
      break;
    case kNonlinearEIWithoutCurves:
      Write_Lines(report, {"This analysis computes pile response using user-specified nonlinear bending stiffness", ""});
      break;
    default:
      break;
  }
  return true;
}

// Two curves, at the top and at the bottom, for every layer of user-input curves.
void Count_User_PY_Curves(Engine_State& state) {
  const auto& layers = state.soil_layers;
  // Each layer whose model is user-input p-y adds two curves, one at its top and one at its
  // bottom; three layers with two of them user-input give 4. Any count held before is replaced.
  int curves = 0;
  const int n = echo::Rows_Within(layers.i_Number_of_Layers, kMaxLayerSlots);
  for (int L = 1; L <= n; ++L) {
    if (Soil_Model_Is(layers.KSOIL[static_cast<std::size_t>(L)], Soil_Model_Code::User_Input)) curves += 2;
  }
  state.user_py_curves.i_Number_of_User_PY_Curves = curves;
}

void Echo_Computation_Options(Engine_State& state) {
  auto& report = state.files.report;
  const auto& options = state.options;
  report.line("Computation Options:");
  // This reads the count from Count_User_PY_Curves, so that function has to run first.
  report.line(state.user_py_curves.i_Number_of_User_PY_Curves >= 1
                  ? "- User-specified p-y curves used in analysis"
                  : "- Only internally-generated p-y curves used in analysis");
  report.line(state.py_modifiers.i_Number_of_PY_Modifiers >= 1
                  ? "- Analysis uses p-y multiplers for group action"
                  : "- Analysis does not use p-y multipliers (individual pile or shaft action only)");
  report.line(state.tip_shear.i_Number_of_Tip_Shear_Points >= 1
                  ? "- Analysis uses tip shear resistance for short pile or shaft"
                  : "- Analysis assumes no shear resistance at pile tip");
  // Any nonzero KYL selects the embedment-length study sentence; only zero gives the fixed-length
  // one.
  if (options.KYL != 0) {
    Write_Lines(report, {"- Analysis includes automatic computation of pile-top deflection vs.", "  pile embedment length"});
  } else {
    report.line("- Analysis for fixed-length pile or shaft only");
  }
  report.line(options.ComputeKmatrix ? "- Analysis includes computation of foundation stiffness matrix elements"
                                     : "- No computation of foundation stiffness matrix elements");
  if (options.PrintSummaryOnly) {
    Write_Lines(report, {"- Output summary table of values for pile-head deflection, maximum",
                         "  bending moment, and shear force only"});
  } else {
    report.line("- Output pile response for full length of pile");
  }
  report.line(options.UseSoilMovement ? "- Analysis includes effects of soil movement on pile response"
                                      : "- Analysis assumes no soil movements acting on pile");
  report.line(options.PrintPYCurves != 0 ? "- p-y curves computed and output for user-specified depths"
                                         : "- No p-y curves to be computed and output for user-specified depths");
  report.empty_lines(1);
}

void Echo_Solution_Control(Engine_State& state) {
  auto& report = state.files.report;
  const auto& solution = state.solution;
  // A3 of the trimmed label puts the unit right-aligned against the value's blank ("   m").
  const std::string length = Trimmed(state.units.Unit_Length);
  report.line("Solution Control Parameters:");
  std::string line = Labelled("- Number of pile increments");
  // The integer sits in an I12 field after the label, right-aligned like the real values below it.
  fmt::put_I(line, solution.i_Number_of_Increments, 12);
  report.line(line);
  line = Labelled("- Maximum number of iterations allowed");
  fmt::put_I(line, solution.i_Max_Iterations, 12);
  report.line(line);
  line = Labelled("- Deflection tolerance for convergence");
  // The tolerance is always written in ES12.4, so a small value such as 1.0E-05 keeps its
  // significant digits instead of printing as zeros.
  fmt::put_ES(line, solution.rd_Tolerance, 12, 4);
  fmt::put_X(line, 1);
  fmt::put_A(line, length, 3);
  report.line(line);
  line = Labelled("- Maximum allowable deflection");
  Put_F_Or_ES(line, solution.rd_Max_Deflection, 12, 4);
  fmt::put_X(line, 1);
  fmt::put_A(line, length, 3);
  report.line(line);
  report.empty_lines(1);
  // A negative tolerance is printed as read and refused with the ranges of the input: no
  // tolerance is put in its place.
}

void Echo_Output_Options(Engine_State& state) {
  auto& report = state.files.report;
  report.line("Pile Response Output Options:");
  // In summary-only mode the printing increment is not echoed, since no full-length response is
  // printed.
  if (state.options.PrintSummaryOnly) {
    Write_Lines(report, {"- Only summary tables of pile-head deflection, maximum bending moment,",
                         "  and maximum shear force are to be written to output report file."});
  } else {
    Write_Lines(report, {"- Values of pile-head deflection, bending moment, shear force, and ",
                         "  soil reaction are printed for full length of pile."});
    std::string line = Labelled("- Printing Increment (nodal spacing of output points)");
    fmt::put_I0(line, state.solution.i_Print_Increment);
    report.line(line);
  }
  // Two empty lines close the option block before the pile structure heading.
  report.empty_lines(2);
}

void Echo_Pile_Structure(Engine_State& state) {
  auto& report = state.files.report;
  const auto& geometry = state.geometry;
  const auto& rows = state.section_properties;
  const auto& units = state.units;
  echo::Heading(report, 0, 20, "Pile Structural Properties and Geometry", 1);
  std::string line = Labelled("Total Number of Sections");
  fmt::put_I(line, state.sections.i_Number_of_Sections, 10);
  Write_Lines(report, {line, ""});
  // Pile length and ground surface depth share one layout: label, value, a blank, the full depth
  // unit, then an empty line.
  for (const auto& [label, value] : {std::pair{"Total Pile Length", geometry.rd_PileLength},
                                     std::pair{"Depth of ground surface below top of pile", geometry.rd_GroundSurfaceDepth}}) {
    line = Labelled(label);
    Put_F_Or_ES(line, value, 10, 2);
    fmt::put_X(line, 1);
    // The depth unit is appended untrimmed here, while the table heading below uses the trimmed
    // text.
    line += units.Unit_Depth;
    Write_Lines(report, {line, ""});
  }
  line = Labelled("Slope angle of ground surface");
  // The slope is stored in radians and shown in degrees; Echo_Slope_And_Batter shows it again in
  // both.
  Put_F_Or_ES(line, geometry.rd_GroundSlope * 180.0 / kPi, 10, 2);
  line += " deg.";
  Write_Lines(report, {line, ""});

  line = "Pile dimensions used for p-y curve computations defined using ";
  fmt::put_I0(line, rows.i_Number_of_Property_Points);
  line += " points.";
  Write_Lines(report, {line, "p-y curves are computed using values of pile diameter interpolated over ",
                       "the length of the pile.", "", "Point         Depth              Pile   ",
                       "                X              Diameter "});
  line.clear();
  // put_T moves to columns 17 and 35 so the two unit texts sit under the Depth and Diameter
  // headings.
  fmt::put_T(line, 17);
  line += Trimmed(units.Unit_Depth);
  fmt::put_T(line, 35);
  line += Trimmed(units.Unit_Length);
  Write_Lines(report, {line, "-----       ---------        -----------"});
  const int n = echo::Rows_Within(rows.i_Number_of_Property_Points, kMaxPropertyRows);
  for (int k = 1; k <= n; ++k) {
    int width = 3;
    // Each row is built piece by piece (I3 point number, 5 blanks, depth in 13 columns, 5 blanks,
    // width in 14), and End_Report_Line closes it.
    Write_Integer_Field(report, k, width);
    Write_Spaces(report, 5);
    Write_Real_Field(report, rows.rd_Prop_Depth[static_cast<std::size_t>(k)], 13);
    Write_Spaces(report, 5);
    Write_Real_Field(report, rows.rd_Prop_Width[static_cast<std::size_t>(k)], 14);
    End_Report_Line(report);
  }
}

// Input Data Error No. 27: a width of the dimension table that is zero or negative.
bool Check_Pile_Widths(Engine_State& state) {
  const auto& rows = state.section_properties;
  const int n = echo::Rows_Within(rows.i_Number_of_Property_Points, kMaxPropertyRows);
  for (int k = 1; k <= n; ++k) {
    // The test is "greater than zero", so zero, negative and NaN widths all fail it.
    if (rows.rd_Prop_Width[static_cast<std::size_t>(k)] > 0.0) continue;
    const std::string header = Error_Head(kZeroPileWidth);
    // The same error block goes to the report and to the runtime channel before the stop.
    for (Text_Channel* channel : {&state.files.report, &state.files.runtime}) {
      Write_Lines(*channel, {"", header, "", "Problem:  Zero values for one of the following values were ",
                             "entered for one or more values of pile diameter.", "",
                             "Solution:  NONE of these values may be zero.  Correct the ",
                             "pile property data in your input data.", ""});
    }
    Stop_With_Error(state, kZeroPileWidth);
    return false;
  }
  // A table with no rows passes.
  return true;
}

void Echo_Slope_And_Batter(Engine_State& state) {
  auto& report = state.files.report;
  echo::Heading(report, 2, 22, "Ground Slope and Pile Batter Angles", 1);
  // Each tuple holds the label, the angle in radians and the number of empty lines after its pair:
  // one after the slope and two after the batter, closing the block.
  for (const auto& [label, angle, after] : {std::tuple{"Ground Slope Angle", state.geometry.rd_GroundSlope, 1},
                                            std::tuple{"Pile Batter Angle", state.geometry.rd_BatterAngle, 2}}) {
    std::string line = Labelled(label);
    Put_F_Or_ES(line, angle * 180.0 / kPi, 12, 3);
    line += " degrees";
    report.line(line);
    // An empty label keeps the radians value in the same column as the degrees value above it.
    line = Labelled("");
    Put_F_Or_ES(line, angle, 12, 3);
    line += " radians";
    report.line(line);
    report.empty_lines(after);
  }
}

}  // namespace

void Echo_Input_Data(Engine_State& state) {
  // This must run before the echo because Check_Layer_Boundaries reads the tops as read that it
  // saves, and the soil echo relies on continuous tops.
  Make_Layer_Tops_Continuous(state);
  Echo_Title(state);
  // An EI-only run echoes no more, but its widths are checked as a full run checks them: a
  // section of diameter 0 would otherwise be computed into values that are not numbers.
  if (!Echo_Program_Options(state)) {
    Check_Pile_Widths(state);
    return;
  }
  // The user p-y count is needed by the computation options sentence that follows.
  Count_User_PY_Curves(state);
  Echo_Computation_Options(state);
  Echo_Solution_Control(state);
  Echo_Output_Options(state);
  Echo_Pile_Structure(state);
  Echo_Section_Properties(state);
  // The width check runs after the dimension table and the section echo, so the report holds the
  // rows it refers to; a failure ends the echo there.
  if (!Check_Pile_Widths(state)) return;
  Echo_Slope_And_Batter(state);
  // An overlap of layers stops the run and ends the echo; a gap only warns and the echo continues.
  if (!Check_Layer_Boundaries(state)) return;
  Echo_Soil_Layers(state);
  Echo_Curves_Loading_And_Checks(state);
}

}  // namespace vgo
