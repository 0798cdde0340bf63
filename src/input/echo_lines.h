// Small pieces that every stretch of the input echo builds its lines from: the labelled value
// line with its "=" at column 56, the trimmed unit texts and the joined compound units, and
// the echo's heading whose indent each block fixes itself.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/channels.h"
#include "core/fortran_format.h"
#include "core/tables/unit_labels.h"

namespace vgo::echo {

// A unit label without its trailing blanks.
inline std::string Trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// The trimmed labels joined, as the report builds units like "lbs/in**3".
inline std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view piece : pieces) out += Trimmed(piece);
  return out;
}

// F/L**2 and F/L**3 of the unit system.
inline std::string Per_Square(const Unit_Labels& u) {
  return Joined({u.Unit_Force, u.Unit_Slash, u.Unit_Length, u.Unit_Power, u.Unit_Square});
}
inline std::string Per_Cube(const Unit_Labels& u) {
  return Joined({u.Unit_Force, u.Unit_Slash, u.Unit_Length, u.Unit_Power, u.Unit_Cube});
}

// label, then "= " from column 56.
inline std::string Labelled(std::string_view label) {
  std::string line(label);
  fmt::put_T(line, 56);
  line += "= ";
  return line;
}

// `before` empty lines, 80 "-", the title after `indent` blanks, 80 "-", `after` empty lines.
inline void Heading(Text_Channel& report, int before, int indent, std::string_view title, int after) {
  report.empty_lines(before);
  report.line(std::string(80, '-'));
  report.write(std::string(static_cast<std::size_t>(indent), ' '));
  report.line(title);
  report.line(std::string(80, '-'));
  report.empty_lines(after);
}

// A count taken for a loop over a table: never below 0 nor past the table.
inline int Rows_Within(int count, int limit) { return count < 0 ? 0 : (count > limit ? limit : count); }

}  // namespace vgo::echo
