// Field writers, unit labels and headings against the report's own layouts.
#include "core/field_writers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "core/fortran_format.h"
#include "support/test_state.h"

namespace vgo {
namespace {

std::string Real_Field(double value, int n) {
  Text_Channel report;
  report.open_memory();
  Write_Real_Field(report, value, n);
  return report.text();
}

TEST(WriteRealField, EdgeCasesOfWidthTwelve) {
  EXPECT_EQ(Real_Field(0.0, 12), "      0.0000");
  EXPECT_EQ(Real_Field(1.0E-13, 12), "      0.0000");
  EXPECT_EQ(Real_Field(12345.678, 12), "      12346.");
  EXPECT_EQ(Real_Field(9999.5, 12), "  9999.50000");
  // 0.001 lies below the single-precision threshold 0.0010000000474974513.
  EXPECT_EQ(Real_Field(0.001, 12), "   0.0010000");
  EXPECT_EQ(Real_Field(1.0E9, 12), " 1000000000.");
  EXPECT_EQ(Real_Field(1.0000001E9, 12), "  1.0000E+09");
  EXPECT_EQ(Real_Field(5.0E-6, 12), "  5.0000E-06");
  EXPECT_EQ(Real_Field(-2.5, 12), "    -2.50000");
}

TEST(WriteRealField, NotANumberIsFourteenCharactersAtAnyWidth) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int n = 10; n <= 16; ++n) EXPECT_EQ(Real_Field(nan, n), "  Not-a-Number") << n;
}

// For each width in use, values on both sides of each threshold take the field that the
// magnitude selects; the expected field is spelled out here from the layout table.
TEST(WriteRealField, FormByMagnitudeForEveryWidth) {
  struct Case {
    double value;
    char form;  // 'Z' zero form F(n-1).(n-8), 'E' ES(n-1).(n-8), '0' F(n-1).0, 'M' F(n-1).(n-7),
                // 'S' F(n-1).(n-5)
  };
  for (int n = 10; n <= 16; ++n) {
    const double upper = static_cast<double>(static_cast<float>(std::pow(10.0, n - 3)) - 1.0f);
    const double l1 = static_cast<double>(static_cast<float>(std::pow(10.0, 9 - n)));
    const double l2 = static_cast<double>(static_cast<float>(std::pow(10.0, 7 - n)));
    const Case cases[] = {
        {0.0, 'Z'},           {upper * 1.5, 'E'},  {upper, '0'},  {10000.5, '0'}, {10000.0, 'M'},
        {1.5, 'M'},           {l1 * 1.0000001, 'M'}, {l1, 'S'},    {l2, 'S'},      {l2 * 0.999, 'E'},
    };
    for (const Case& c : cases) {
      std::string expected = " ";
      switch (c.form) {
        case 'Z': fmt::put_F(expected, c.value, n - 1, n - 8); break;
        case 'E': fmt::put_ES(expected, c.value, n - 1, n - 8); break;
        case '0': fmt::put_F(expected, c.value, n - 1, 0); break;
        case 'M': fmt::put_F(expected, c.value, n - 1, n - 7); break;
        default: fmt::put_F(expected, c.value, n - 1, n - 5); break;
      }
      EXPECT_EQ(Real_Field(c.value, n), expected) << "n=" << n << " value=" << c.value;
      EXPECT_EQ(Real_Field(c.value, n).size(), static_cast<std::size_t>(n));
    }
  }
}

// A fixed form too narrow for a negative value at a threshold would print only asterisks;
// the scientific form is written instead so that no value vanishes.
TEST(WriteRealField, NegativeValueThatOverflowsItsFixedFormTurnsScientific) {
  EXPECT_EQ(Real_Field(-10000.0, 12), " -1.0000E+04");
  EXPECT_EQ(Real_Field(-1.0E9, 12), " -1.0000E+09");
  EXPECT_EQ(Real_Field(-10000.0, 10), " -1.00E+04");
}

TEST(WriteIntegerField, WidthOutsideOneToSixteenBecomesTenAndIsStoredBack) {
  struct Case {
    int width;
    int stored;
    std::string text;
  };
  const Case cases[] = {{0, 10, "        42"}, {17, 10, "        42"}, {-3, 10, "        42"},
                        {1, 1, "*"},           {16, 16, "              42"}, {4, 4, "  42"}};
  for (const Case& c : cases) {
    Text_Channel report;
    report.open_memory();
    int w = c.width;
    Write_Integer_Field(report, 42, w);
    EXPECT_EQ(w, c.stored);
    EXPECT_EQ(report.text(), c.text);
  }
}

TEST(FieldWriters, SpacesTextsAndLineEnds) {
  Text_Channel report;
  report.open_memory();
  Write_Spaces(report, 3);
  Write_Spaces(report, 0);
  Write_Spaces(report, -2);
  Write_Text10_Field(report, "SoftClay");
  Write_Text10_Field(report, "ABCDEFGHIJKL");
  Write_Text8_Line(report, "abc");
  End_Report_Line(report);
  End_Report_Line(report);
  EXPECT_EQ(report.text(), "     SoftClayABCDEFGHIJ     abc\n\n\n");
}

TEST(UnitLabels, EachSystemAndAnUnknownCode) {
  Unit_Labels labels;
  Set_Unit_Labels(labels, 1);
  EXPECT_EQ(labels.Unit_Length, "in ");
  EXPECT_EQ(labels.Unit_Force_Wide, "lbs ");
  EXPECT_EQ(labels.Unit_Moment, "in-lb");
  EXPECT_EQ(labels.Unit_Force_Per_Volume, "pcf  ");
  EXPECT_EQ(labels.Unit_Depth, "ft");
  EXPECT_EQ(labels.Unit_Cube, "3  ");
  Set_Unit_Labels(labels, 2);
  EXPECT_EQ(labels.Unit_Length, "m  ");
  EXPECT_EQ(labels.Unit_Force, "kN ");
  EXPECT_EQ(labels.Unit_Force_Per_Volume, "kN/m3");
  EXPECT_EQ(labels.Unit_Force_Per_Area, "kPa ");
  EXPECT_EQ(labels.Unit_Small_Length, "mm");
  Set_Unit_Labels(labels, 3);
  EXPECT_EQ(labels.Unit_Moment, "F-L  ");
  EXPECT_EQ(labels.Unit_Force_Per_Area, "F/L2");
  EXPECT_EQ(labels.Unit_Length_2, "L ");
  // An unknown code sets only the unit-independent pieces.
  Unit_Labels fresh;
  Set_Unit_Labels(fresh, 7);
  EXPECT_EQ(fresh.Unit_Slash, "/");
  EXPECT_EQ(fresh.Unit_Power, "**");
  EXPECT_EQ(fresh.Unit_Length, "   ");
  Set_Unit_Labels(labels, 9);
  EXPECT_EQ(labels.Unit_Moment, "F-L  ");
}

// The rows of the descriptor table that gfortran printed: by descriptor ("F12.3", "ES12.5")
// and the value's text, the value and the text of the field. Rows whose value is not a
// finite E form are left out.
std::map<std::pair<std::string, std::string>, std::pair<double, std::string>> Fortran_Table() {
  std::map<std::pair<std::string, std::string>, std::pair<double, std::string>> table;
  std::ifstream in(std::string(VGO_FIXTURES_DIR) + "/fortran-edit-descriptors.tsv");
  std::string row;
  while (std::getline(in, row)) {
    if (row.empty() || row.front() != '(') continue;
    const std::size_t close = row.find(')');
    const std::size_t tab = row.find('\t', close);
    const std::size_t bar = row.find('|', tab);
    if (close == std::string::npos || tab == std::string::npos || bar == std::string::npos) continue;
    std::string value_text = row.substr(tab + 1, bar - tab - 2);
    value_text.erase(0, value_text.find_first_not_of(' '));
    double value = 0.0;
    const auto parsed = std::from_chars(value_text.data(), value_text.data() + value_text.size(), value);
    if (parsed.ec != std::errc{} || parsed.ptr != value_text.data() + value_text.size() || !std::isfinite(value)) {
      continue;
    }
    table[{row.substr(1, close - 1), value_text}] = {value, row.substr(bar + 1, row.rfind('|') - bar - 1)};
  }
  return table;
}

// Every F row of the table whose width has an ES row of w - 7 decimals beside it (F9.x to
// F12.x): where gfortran's Fw.d holds the value the writer prints just that, and where it
// printed asterisks the writer prints gfortran's ESw.(w-7) of the same value.
TEST(FOrES, FixedWhereItFitsAndTheExponentFormOfTheSameWidthWhereItDoesNot) {
  const auto table = Fortran_Table();
  int fixed = 0;
  int exponent = 0;
  for (const auto& [key, row] : table) {
    const std::string& descriptor = key.first;
    const auto& [value, text] = row;
    if (descriptor.front() != 'F') continue;
    const std::size_t point = descriptor.find('.');
    const int w = std::stoi(descriptor.substr(1, point - 1));
    const int d = std::stoi(descriptor.substr(point + 1));
    const auto es = table.find({"ES" + std::to_string(w) + "." + std::to_string(w - 7), key.second});
    if (es == table.end()) continue;
    const bool stars = text.find_first_not_of('*') == std::string::npos;
    EXPECT_EQ(F_Or_ES(value, w, d), stars ? es->second.second : text) << descriptor << " of " << key.second;
    ++(stars ? exponent : fixed);
  }
  EXPECT_GT(fixed, 1000);
  EXPECT_GT(exponent, 100);
  // The rotational restraint of 1E9 in-lb/rad in the load echo's F12.3 field, and the widths
  // the table has no ES row for (hand-checked against the rule ESw.(w-7)).
  EXPECT_EQ(F_Or_ES(1.0E9, 12, 3), " 1.00000E+09");
  EXPECT_EQ(F_Or_ES(-1.0E20, 15, 3), "-1.00000000E+20");
  EXPECT_EQ(F_Or_ES(123456789012.0, 20, 3), "    123456789012.000");
  EXPECT_EQ(F_Or_ES(1.0E10, 7, 2), " 1.E+10");
  EXPECT_EQ(F_Or_ES(-1.0E10, 7, 2), "-1.E+10");
  // The load factor of an LRFD combination's formula line, F5.2: no exponent form fits in 5.
  EXPECT_EQ(F_Or_ES(1.0E20, 5, 2), " 1.E+20");
  EXPECT_EQ(F_Or_ES(99.99, 5, 2), "99.99");
  // A value that is not a number prints as Fortran prints it, never as an exponent form.
  EXPECT_EQ(F_Or_ES(std::numeric_limits<double>::quiet_NaN(), 12, 3), "         NaN");
  std::string out = "R = ";
  Put_F_Or_ES(out, 1.0E9, 12, 3);
  EXPECT_EQ(out, "R =  1.00000E+09");
}

TEST(ReportHeading, TitleCentredBetweenRules) {
  Text_Channel report;
  report.open_memory();
  Report_Heading(report, 2, "Summary of Warning Messages", 1);
  const std::string rule(80, '-');
  EXPECT_EQ(report.text(), "\n\n" + rule + "\n" + std::string(26, ' ') + "Summary of Warning Messages\n" + rule + "\n\n");
}

}  // namespace
}  // namespace vgo
