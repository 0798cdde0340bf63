// The records that the two older input formats (previous-version records after "VARNOP5" and
// the untagged records) share: they read the same pile, soil, loading and output records in
// the same order, and differ in a few records, the checks and the section records. Every
// routine returns false after an input error, with state.run.i_ErrorNumber positive.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "core/engine_state.h"
#include "core/messages.h"
#include "input/free_format.h"

namespace vgo {

// An input error of the older formats: the block to the runtime file and then to the report,
// then the stop with "INP" and the number in five digits, and 100 + n.
void Stop_Older_Format_Error(Engine_State& state, Run_Error error, std::initializer_list<std::string_view> lines);

// One free-format record of as many values as `values` holds (a read of none takes one line).
bool Read_Record_Of(Engine_State& state, std::span<const Record_Value> values);

// What the older formats have no record for, at the value a new run state holds, so that a
// state that served a keyword run before reads as a new one: title lines 2 to 5 blank, no LRFD
// loads, combinations or thrusts, no pile-head stiffness matrix, no length study of any load
// case, no interaction diagram.
void Reset_Keyword_Only_Data(Engine_State& state);

// The title line into line 1 of the title, then the options record (units, computation
// option, a value not used, length-study option, soil-movement option).
bool Read_Title_And_Options(Engine_State& state);

// The pile record (increments, property rows, ground surface depth, pile length, ground slope
// in degrees, kept in radians). The number of property rows is handed back unstored, so that
// each format tests it before it is kept.
bool Read_Pile_Record(Engine_State& state, int& property_rows);
// `rows` rows of (depth, width, moment of inertia, area, modulus); `rows` is stored.
bool Read_Property_Rows(Engine_State& state, int rows);

// The counts record: layers, unit-weight points, strength points, user p-y curves and p-y
// modifier rows.
struct Older_Format_Counts {
  int layers = 0;
  int unit_weights = 0;
  int profile_points = 0;
  int user_curves = 0;
  int modifiers = 0;
};
bool Read_Counts_Record(Engine_State& state, Older_Format_Counts& counts);
// Refuses the first count beyond its table with Input Data Error No. 92; otherwise stores
// all five.
bool Store_Counts(Engine_State& state, const Older_Format_Counts& counts);

// Refuses a soil-model code that names no soil model (error 92); the tables are not written.
bool Check_Soil_Model_Code(Engine_State& state, int layer, int code);
// Every "User p-y" layer takes two curves, one at its top and one at its bottom: a number of
// curves other than twice the number of such layers is refused (error 92).
bool Check_User_Curve_Count(Engine_State& state);

// The rows that follow the soil layers: unit weights (depth, weight), p-y modifiers (depth,
// p-multiplier, y-multiplier), and the user p-y curves: (depth, points), then (y, p) rows.
bool Read_Unit_Weight_Points(Engine_State& state);
bool Read_Modifier_Rows(Engine_State& state);
bool Read_User_Curves(Engine_State& state);

// (points, loading flag, cycles), then (depth, load) rows. A flag of 0 is cyclic loading. With
// no points the depths and loads of points 1..`cleared_points` are set to 0.
bool Read_Distributed_Load(Engine_State& state, int cleared_points);
// (cases), then (type, load 1, load 2, axial load) per case. A length-study option other than 0
// asks for the deflection-versus-length study of every case.
bool Read_Load_Cases(Engine_State& state);
// (points), then (displacement, shear force) per point.
bool Read_Tip_Shear_Points(Engine_State& state);
// (printing increment, summary flag, p-y print flag) and, when curves are printed, (depths)
// and one depth per record.
bool Read_Output_Record(Engine_State& state);
// (iteration limit, convergence tolerance, maximum deflection).
bool Read_Solution_Record(Engine_State& state);
// The iteration limit (40 to 1000) and, in US customary and SI units, the convergence
// tolerance of the solution record just read: errors 64 to 68, each naming the value and its
// line. No limit holds the tolerance in general units.
bool Check_Iterations_And_Tolerance(Engine_State& state);

// The section records of the file, kept in the previous-version section data, carried into the
// section table that the section computation reads. For analysis types 2 and 3 every section in
// full: type, length (from its two property rows), dimensions, casing and core, concrete, bars
// or strands and prestress, in the units of the keyword format's records, checked as that
// format checks them; with `per_section_thrusts` the thrust list becomes the thrusts of all
// sections. For type 5, which computes no section, only the type and dimensions that the echo
// prints. The property rows stay as the file gives them. `sections_read` counts the sections
// whose records the file gave; a section beyond it, or a value that the computation needs and
// that no rule supplies, stops the run with Input Data Error No. 95.
bool Carry_Older_Section_Records(Engine_State& state, int sections_read, bool per_section_thrusts);

// Input Data Error No. 55 below `low` increments and No. 56 above `high`; each list holds the
// lines of its block after the header and the empty line, in the words of the format.
bool Check_Increment_Range(Engine_State& state, int low, int high, std::initializer_list<std::string_view> too_few,
                           std::initializer_list<std::string_view> too_many);
// Input Data Error No. 57 for a pile length of 0 or less.
bool Check_Pile_Length(Engine_State& state);

}  // namespace vgo
