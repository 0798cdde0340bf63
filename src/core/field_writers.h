// The report's field writers, unit labels and heading style: numbers whose form depends on
// their size, integers in caller-chosen widths, and the house style of report headings.
#pragma once

#include <string>
#include <string_view>

#include "core/channels.h"
#include "core/tables/unit_labels.h"

namespace vgo {

// Sets the six unit-independent pieces always and the others for iunits 1, 2 or 3; any other
// code leaves the unit-dependent labels as they were.
void Set_Unit_Labels(Unit_Labels& labels, int iunits);
// A unit label without its trailing blanks, for a unit that follows a value in running text.
std::string_view Trimmed_Label(std::string_view label);

// Fw.d, or where Fw.d cannot hold the value (it would print w asterisks) ESw.(w-7) in the same
// w columns: an accepted value too large for a fixed column of the report still reads as a
// number, and the columns after it stay in place. For the fields whose values the input
// bounds only far beyond what their fixed form holds. A field of fewer than 7 columns, too
// narrow for any exponent form, prints ES7.0 (" 1.E+20").
void Put_F_Or_ES(std::string& out, double value, int w, int d);
std::string F_Or_ES(double value, int w, int d);

// A blank, then value in n - 1 columns in the form its magnitude selects; a value that is not
// a number prints "  Not-a-Number" (14 characters whatever n). The line is left open.
void Write_Real_Field(Text_Channel& report, double value, int n);
// i right-aligned in w columns; a width outside 1..16 becomes 10, also in the caller's variable.
void Write_Integer_Field(Text_Channel& report, int i, int& w);
void Write_Spaces(Text_Channel& report, int n);
void Write_Text10_Field(Text_Channel& report, std::string_view text);
void Write_Text8_Line(Text_Channel& report, std::string_view text);
// Ends the open line; with nothing open it writes an empty line.
void End_Report_Line(Text_Channel& report);

// `before` empty lines, 80 "-", the title centred, 80 "-", `after` empty lines.
void Report_Heading(Text_Channel& report, int before, std::string_view title, int after);

}  // namespace vgo
