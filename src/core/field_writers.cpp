// Report field writers and unit labels. The magnitude thresholds of Write_Real_Field are
// single-precision numbers widened to double, as the report has always computed them, so a
// value such as 0.001 falls on the side of the threshold that users are used to.
#include "core/field_writers.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/fortran_format.h"
#include "core/tables/run_state.h"

namespace vgo {

namespace {

// 10**k rounded once to single precision (the double power is exact or nearly so first).
float Single_Power_Of_Ten(int k) { return static_cast<float>(std::pow(10.0, static_cast<double>(k))); }

// The magnitudes at which Write_Real_Field changes form in a field of n columns.
struct Field_Thresholds {
  double upper = 0.0;   // above: scientific
  double lower1 = 0.0;  // above (up to 10000): n - 7 decimals
  double lower2 = 0.0;  // from here: n - 5 decimals; below: scientific
};

Field_Thresholds Compute_Thresholds(int n) {
  Field_Thresholds t;
  // U = 10**(n-3) - 1 in single precision: from n = 11 on the subtraction is lost.
  const float upper_f = Single_Power_Of_Ten(n - 3) - 1.0f;
  t.upper = static_cast<double>(upper_f);
  t.lower1 = static_cast<double>(Single_Power_Of_Ten(9 - n));
  t.lower2 = static_cast<double>(Single_Power_Of_Ten(7 - n));
  return t;
}

// The thresholds depend on the width alone; the report's widths are computed once.
constexpr int kCachedWidths = 32;

Field_Thresholds Thresholds_Of_Width(int n) {
  static const std::array<Field_Thresholds, kCachedWidths> cached = [] {
    std::array<Field_Thresholds, kCachedWidths> table{};
    for (int k = 0; k < kCachedWidths; ++k) table[static_cast<std::size_t>(k)] = Compute_Thresholds(k);
    return table;
  }();
  if (n < 0 || n >= kCachedWidths) return Compute_Thresholds(n);
  return cached[static_cast<std::size_t>(n)];
}

}  // namespace

// g++ 12 at -O3 sees a short literal assigned to a string as a memcpy that may overlap itself
// (a false -Wrestrict, its bug 105329); the assignments here are plain.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string_view Trimmed_Label(std::string_view label) {
  const auto end = label.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : label.substr(0, end + 1);
}

void Set_Unit_Labels(Unit_Labels& labels, int iunits) {
  labels.Unit_Slash = "/";
  labels.Unit_Dash = "-";
  labels.Unit_Power = "**";
  labels.Unit_Square = "2";
  labels.Unit_Cube = "3  ";
  labels.Unit_Fourth = "4";
  switch (iunits) {
    case i_USCS:
      labels.Unit_Length = "in ";
      labels.Unit_Force_Wide = "lbs ";
      labels.Unit_Force = "lbs";
      labels.Unit_Moment = "in-lb";
      labels.Unit_Force_Per_Length = "lb/in";
      labels.Unit_Force_Per_Volume = "pcf  ";
      labels.Unit_Force_Per_Area = "psf ";
      labels.Unit_Depth = "ft";
      labels.Unit_Small_Length = "in";
      labels.Unit_Length_2 = "in";
      break;
    case i_SI:
      labels.Unit_Length = "m  ";
      labels.Unit_Force_Wide = "kN  ";
      labels.Unit_Force = "kN ";
      labels.Unit_Moment = "kN-m ";
      labels.Unit_Force_Per_Length = "kN/m ";
      labels.Unit_Force_Per_Volume = "kN/m3";
      labels.Unit_Force_Per_Area = "kPa ";
      labels.Unit_Depth = "m ";
      labels.Unit_Small_Length = "mm";
      labels.Unit_Length_2 = "m ";
      break;
    case i_GENERAL:
      labels.Unit_Length = "L  ";
      labels.Unit_Force_Wide = "F   ";
      labels.Unit_Force = "F  ";
      labels.Unit_Moment = "F-L  ";
      labels.Unit_Force_Per_Length = "F/L  ";
      labels.Unit_Force_Per_Volume = "F/L3 ";
      labels.Unit_Force_Per_Area = "F/L2";
      labels.Unit_Depth = "L ";
      labels.Unit_Small_Length = "L ";
      labels.Unit_Length_2 = "L ";
      break;
    default:
      break;
  }
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

void Put_F_Or_ES(std::string& out, double value, int w, int d) {
  const std::size_t start = out.size();
  fmt::put_F(out, value, w, d);
  if (w < 1 || out.find_first_not_of('*', start) != std::string::npos) return;
  out.resize(start);
  // One digit before the point, a sign and "E+dd" leave w - 7 columns for decimals. A field
  // narrower than the least such form ("-1.E+20") takes its 7 columns: the value is worth
  // more than the columns after it.
  const int width = w > 7 ? w : 7;
  fmt::put_ES(out, value, width, width - 7);
}

std::string F_Or_ES(double value, int w, int d) {
  std::string out;
  Put_F_Or_ES(out, value, w, d);
  return out;
}

void Write_Real_Field(Text_Channel& report, double value, int n) {
  std::string& line = report.open_line();
  double v = value;
  if (std::fabs(v) < 1.0E-12) v = 0.0;
  const double a = std::fabs(v);
  const Field_Thresholds t = Thresholds_Of_Width(n);
  const int w = n - 1;
  if (std::isnan(v)) {
    line += "  Not-a-Number";
    return;
  }
  line += ' ';
  // A fixed form that would not fit (a negative value at a threshold) would leave only
  // asterisks in the report; the scientific form of the same width keeps the value readable.
  if (v == 0.0) {
    Put_F_Or_ES(line, v, w, n - 8);
  } else if (a > t.upper) {
    fmt::put_ES(line, v, w, n - 8);
  } else if (a > 10000.0) {
    Put_F_Or_ES(line, v, w, 0);
  } else if (a > t.lower1) {
    Put_F_Or_ES(line, v, w, n - 7);
  } else if (a >= t.lower2) {
    Put_F_Or_ES(line, v, w, n - 5);
  } else {
    fmt::put_ES(line, v, w, n - 8);
  }
}

void Write_Integer_Field(Text_Channel& report, int i, int& w) {
  if (w < 1 || w > 16) w = 10;
  fmt::put_I(report.open_line(), i, w);
}

void Write_Spaces(Text_Channel& report, int n) {
  if (n > 0) fmt::put_X(report.open_line(), n);
}

void Write_Text10_Field(Text_Channel& report, std::string_view text) {
  fmt::put_A(report.open_line(), text, 10);
}

void Write_Text8_Line(Text_Channel& report, std::string_view text) {
  fmt::put_A(report.open_line(), text, 8);
  report.end_line();
}

void End_Report_Line(Text_Channel& report) { report.end_line(); }

void Report_Heading(Text_Channel& report, int before, std::string_view title, int after) {
  report.empty_lines(before);
  report.line(std::string(80, '-'));
  const int pad = (80 - static_cast<int>(title.size())) / 2;
  report.write(std::string(static_cast<std::size_t>(pad > 0 ? pad : 0), ' '));
  report.line(title);
  report.line(std::string(80, '-'));
  report.empty_lines(after);
}

}  // namespace vgo
