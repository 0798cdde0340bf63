// Report header. Only the input file's location is printed: the report travels with the input
// file, while the other files of the run are named so the user can find them beside it.
#include "control/report_header.h"

#include <array>
#include <string>

#include "core/fortran_format.h"

namespace vgo {

namespace {

// Both rules are 80 characters wide, the width of every banner and heading line written here.
const std::string kRule80(80, '=');
const std::string kDash80(80, '-');
constexpr std::string_view kIndent = "               ";  // 15 blanks

// Drops trailing blanks only; leading blanks stay, and an all-blank or empty text gives an empty
// view.
std::string_view Trim_Right(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// Joins name and extension without drive or directory, e.g. "C:\runs\pile1.lp12d" gives "pile1" +
// ".lp12" = "pile1.lp12", as the extension is cut to 5 characters.
std::string Name_And_Extension(std::string_view path) {
  const Path_Pieces pieces = Split_Path(path);
  std::string text(Trim_Right(pieces.name));
  text += Trim_Right(pieces.extension);
  return text;
}

}  // namespace

// The pieces are views into the caller's text, so that text must outlive them. The drive is taken
// first, then everything up to the last "/" or "\" (separator kept) as the directory, so a dot in
// a folder name never splits the name.
Path_Pieces Split_Path(std::string_view path) {
  Path_Pieces pieces;
  path = Trim_Right(path);
  if (path.size() >= 2 && path[1] == ':') {
    pieces.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) {
    pieces.directory = path.substr(0, slash + 1);
    path.remove_prefix(slash + 1);
  }
  // With no dot the whole rest is the name and the extension stays empty; a name such as ".dat"
  // gives an empty name and extension ".dat".
  const auto dot = path.find_last_of('.');
  if (dot != std::string_view::npos) {
    pieces.name = path.substr(0, dot);
    pieces.extension = path.substr(dot, 5);
  } else {
    pieces.name = path;
  }
  return pieces;
}

void Print_Analysis_Date_Time(Engine_State& state, const Clock_Reading& now) {
  auto& report = state.files.report;
  static constexpr std::array<std::string_view, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  report.line(kDash80);
  report.line("                           Date and Time of Analysis");
  report.line(kDash80);
  report.end_line();
  // The month indexes the table below, so a month outside 1..12 leaves the heading without a date
  // line.
  if (now.month < 1 || now.month > 12) return;
  std::string line(kIndent);
  line += "Date:  ";
  line += kMonths[static_cast<std::size_t>(now.month - 1)];
  line += ' ';
  fmt::put_I0(line, now.day);
  line += ", ";
  fmt::put_I(line, now.year, 4);
  line += "     Time:  ";
  fmt::put_I(line, now.hour, 2);
  line += ':';
  // Minutes and seconds keep two digits (5 prints as "05"), while the hour is only padded to width
  // 2, e.g. " 9:05:07".
  fmt::put_Iwm(line, now.minute, 2, 2);
  line += ':';
  fmt::put_Iwm(line, now.second, 2, 2);
  report.line(line);
}

void Write_Report_Header(Engine_State& state, const Clock_Reading& now) {
  auto& report = state.files.report;
  const auto& names = state.run.names;
  report.restart();

  report.line(kRule80);
  report.end_line();
  report.write(kIndent);
  report.write("Varno Engine, Version ");
  report.line(Trim_Right(state.run.version_text));
  report.end_line();
  report.write(kIndent);
  report.line(" Analysis of Individual Piles and Drilled Shafts ");
  report.write(kIndent);
  report.line("Subjected to Lateral Loading Using the p-y Method");
  report.end_line();
  report.write(kIndent);
  report.line("The results of this analysis are for review by a qualified engineer,");
  report.write(kIndent);
  report.line("who remains responsible for the design that uses them.");
  report.end_line();
  report.line(kRule80);
  report.end_line();

  report.line("This analysis was performed for:");
  report.end_line();
  report.line(Trim_Right(names.User_Name));
  report.line(Trim_Right(names.Company_Name));
  report.end_line();

  report.line(kDash80);
  report.line("                            Files Used for Analysis");
  report.line(kDash80);
  report.empty_lines(2);
  // Only the input file gets its location printed; the other three are given by name and extension
  // alone.
  const Path_Pieces input = Split_Path(names.Input_File_Name);
  report.write("Path to file locations:      ");
  // Drive and directory join on one line, e.g. "C:" and "\runs\" give "C:\runs\"; a bare file name
  // leaves this line empty.
  report.write(Trim_Right(input.drive));
  report.line(Trim_Right(input.directory));
  report.write("Name of input data file:     ");
  report.line(Name_And_Extension(names.Input_File_Name));
  report.write("Name of output file:         ");
  report.line(Name_And_Extension(names.Output_File_Name));
  report.write("Name of plot output file:    ");
  report.line(Name_And_Extension(names.Plot_File_Name));
  report.write("Name of runtime file:        ");
  report.line(Name_And_Extension(names.Runtime_File_Name));
  report.empty_lines(2);

  Print_Analysis_Date_Time(state, now);
}

}  // namespace vgo
