// Input errors that every reader of the input data file shares: a record that cannot be read
// (No. 93), a count or code that the tables cannot take (No. 92), the unrecognised line of
// the keyword format (No. 99) and a pile too narrow for liquefied sand (No. 71). Each writes its block, stops the run and leaves the caller to
// return.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vgo {

struct Engine_State;
struct Record_Outcome;
struct Run_Error;

// Input Data Error No. 93, to the runtime file and the report. `detail` is the second problem
// line (what was expected and what was found), already indented under the first.
void Stop_Unreadable_Record(Engine_State& state, int line, std::string_view detail);

// Input Data Error No. 93 of a read that failed. Besides the line and the value, it says where
// the record began when the fault lies on a later line, whether the record before it ran on
// to further lines, and what the reader was reading; a file that ended before the record
// began is said to have ended after its last line.
void Stop_Unreadable(Engine_State& state, const Record_Outcome& outcome);

// Input Data Error No. 92 for a count larger than its table: `items` names what is counted
// ("soil layers", "points of user p-y curve 3").
void Stop_Count_Over_Limit(Engine_State& state, std::string_view items, int count, int limit);

// Input Data Error No. 92 for a code outside the range it selects from: `what` names the code
// ("soil-model code of layer 2").
void Stop_Code_Out_Of_Range(Engine_State& state, std::string_view what, int value, int low, int high);

// Input Data Error No. 71 for a "Liq Sand" layer whose pile width at the layer's top is below
// 0.3 m (11.8 in): below about 0.23 m the curve's width factor, and with it the resistance,
// turns negative. Every format makes this test once the pile and the layers are read. General
// units have no threshold, and without property rows there is no width to test.
bool Check_Liquefied_Sand_Width(Engine_State& state, int layer);
// The same test for every "Liq Sand" layer of the table.
bool Check_Liquefied_Sand_Widths(Engine_State& state);

// An input error of a value just read that lies outside the range the run accepts, to the
// runtime file and then the report: `what` names the value ("the units code of the options
// record"), `value` is the value as the block shows it, `range` the accepted values in words;
// the block names the line of the input data file that holds the record. `lines` are the
// error's own lines, written between its head line and the problem (none for most errors).
void Stop_Read_Value_Out_Of_Range(Engine_State& state, Run_Error error, std::string_view what, std::string_view value,
                                  std::string_view range, std::initializer_list<std::string_view> lines = {});

// The points of a user p-y curve are given in increasing deflection y: point `point` (2 or
// later) of curve `curve`, just read with deflection y after a point with deflection
// `y_before`, is refused (error 95, naming the curve, the point, both deflections and the
// line) unless y is above y_before. `curve_name` is "user p-y curve 3" or "user p-y curve 3
// (layer 2)".
bool Check_User_Curve_Point_Order(Engine_State& state, std::string_view curve_name, int point, double y_before,
                                  double y);

// Values whose sign or order has no meaning, refused as they are read, in every format, with
// Input Data Error No. 95 naming the value, what it belongs to and the line of its record. Each
// returns true when the value may stand.
//
// The second pile-head value of load type 3, a rotational stiffness: 0 (a free head) or above.
// A negative spring would push the head's rotation on instead of holding it back.
bool Check_Rotational_Stiffness(Engine_State& state, int load_case, int load_type, double stiffness);
// A p-y modifier row: its depth not above the row before, a p-multiplier of 0 (no resistance
// there, as after scour) or above, a y-multiplier above 0 (the deflection is divided by it).
bool Check_Modifier_Row(Engine_State& state, int row, double depth_before, double depth, double p_multiplier,
                        double y_multiplier);
// The resistance p of point `point` of a user p-y curve (`curve_name` as for the point order):
// 0 or above, since the soil resists the deflection.
bool Check_User_Curve_Resistance(Engine_State& state, std::string_view curve_name, int point, double p);
// The force of point `point` of the tip shear curve: 0 or above, since the tip resists.
bool Check_Tip_Shear_Force(Engine_State& state, int point, double force);
// Row `row` (2 or later) of a table by depth that is interpolated on its depths, just read with
// `depth` after a row at `depth_before`: not above that row. `row_name` names the row with its
// table ("distributed load point 3", "soil movement point 2").
bool Check_Depth_Not_Above(Engine_State& state, std::string_view row_name, int row, double depth_before,
                           double depth);

// What an error raised while records are read adds when a record ran on to further lines, the
// likely cause of a value out of place, to the runtime file and then the report: what was being
// read, the last record when it ran on and the latest earlier one that did. Nothing when no
// record ran on.
void Write_Record_Context(Engine_State& state);

// "The input value is 1.0000E-21, on line 12 of the input data file." for the record just read
// (", in the record that began on line 12" when it ran on to further lines).
std::string Value_And_Line(const Engine_State& state, std::string_view value);

// A real value as an error block shows it: ES12.4 without its leading blanks.
std::string Trimmed_ES(double value);

// A line of the input data file as an error shows it: a control character, which no phrase
// or keyword holds and which a terminal shows as blanks or not at all, as "<TAB>" (a tab) or
// "<code n>" (any other), so that the line does not look like the phrase it is refused as.
std::string Visible_Text(std::string_view line);

// The "***** INPUT ERROR *****" block of an unrecognised or out-of-order line, showing
// state.Input_Line (a blank line is said to be blank), to the report and then the runtime
// file; error 99. The line after it locates the line in the input data file and says what
// `accepted` there.
void Stop_Unrecognized_Line(Engine_State& state, std::string_view accepted);

// "Line 14 of the input data file; accepted there: ..." for the line last read, the same
// in the report and the runtime file.
std::string Input_Line_Location(const Engine_State& state, std::string_view accepted);

// Input Data Error No. 95 of a line that holds none of the forms accepted there (an option
// line, a phrase of a section's concrete, rebar or strand records): `lines` to the report, then the line
// that locates it and says what is `accepted` there, to the report and, under the error's
// head line, to the runtime file.
void Stop_Unrecognized_Phrase(Engine_State& state, std::initializer_list<std::string_view> lines,
                              std::string_view accepted);
// The same, with the refused line as read (`shown`, already made visible) after `lines` in the
// report and above the line that locates it in the runtime file.
void Stop_Unrecognized_Phrase(Engine_State& state, std::initializer_list<std::string_view> lines,
                              std::string_view accepted, std::string_view shown);

}  // namespace vgo
