// Checks the edit-descriptor formatter against texts GNU Fortran printed (the fixture table),
// and the text and position descriptors the table leaves out.
#include "core/fortran_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#ifndef VGO_FIXTURES_DIR
#define VGO_FIXTURES_DIR "tests/fixtures"
#endif

namespace {

using namespace vgo::fmt;

struct Descriptor {
    std::string letters;  // "F", "ES" or "I"
    int w = 0;
    int d = -1;  // decimals for F/ES, minimum digits for Iw.m; -1 when absent
};

bool parse_int(std::string_view text, int& value) {
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc{} && res.ptr == text.data() + text.size();
}

// "(F12.3)", "(ES15.7)", "(I5)", "(I2.2)", "(I0)".
bool parse_descriptor(std::string_view text, Descriptor& desc) {
    if (text.size() < 3 || text.front() != '(' || text.back() != ')') return false;
    text = text.substr(1, text.size() - 2);
    const std::size_t first_digit = text.find_first_of("0123456789");
    if (first_digit == 0 || first_digit == std::string_view::npos) return false;
    desc.letters = std::string(text.substr(0, first_digit));
    text = text.substr(first_digit);
    const std::size_t point = text.find('.');
    if (!parse_int(text.substr(0, point), desc.w)) return false;
    desc.d = -1;
    return point == std::string_view::npos || parse_int(text.substr(point + 1), desc.d);
}

// Fortran's E form, " 1.00000000000000003E-013", or NaN / Inf / -Inf. A form whose
// three-digit exponent lost its letter ("1.0-300") is read too.
bool parse_real(std::string_view text, double& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    std::string s(text);
    if (s.find_first_of("Ee") == std::string::npos) {
        const std::size_t exp_sign = s.find_last_of("+-");
        if (exp_sign != std::string::npos && exp_sign > 0) s.insert(exp_sign, 1, 'E');
    }
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    return res.ec == std::errc{} && res.ptr == s.data() + s.size();
}

bool parse_integer(std::string_view text, long long& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc{} && res.ptr == text.data() + text.size();
}

TEST(fortran_format, MatchesEveryLineOfTheGfortranTable) {
    const std::string path = std::string(VGO_FIXTURES_DIR) + "/fortran-edit-descriptors.tsv";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot open " << path;

    std::string line;
    int line_no = 0;
    int checked = 0;
    while (std::getline(in, line)) {
        ++line_no;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        const std::size_t bar1 = tab2 == std::string::npos ? tab2 : line.find('|', tab2 + 1);
        const std::size_t bar2 = line.rfind('|');
        Descriptor desc;
        if (bar1 == std::string::npos || bar2 == bar1 ||
            !parse_descriptor(std::string_view(line).substr(0, tab1), desc)) {
            ADD_FAILURE() << "line " << line_no << " is not a fixture row: " << line;
            continue;
        }
        const std::string value_text = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string expected = line.substr(bar1 + 1, bar2 - bar1 - 1);

        std::string actual;
        bool parsed = false;
        if (desc.letters == "F" || desc.letters == "ES") {
            double value = 0.0;
            parsed = parse_real(value_text, value) && desc.d >= 0;
            if (parsed) actual = desc.letters == "F" ? F(value, desc.w, desc.d) : ES(value, desc.w, desc.d);
        } else if (desc.letters == "I") {
            long long value = 0;
            parsed = parse_integer(value_text, value);
            if (desc.w == 0 && desc.d < 0)
                actual = I0(value);
            else if (desc.d >= 0)
                actual = Iwm(value, desc.w, desc.d);
            else
                actual = I(value, desc.w);
        }
        if (!parsed) {
            ADD_FAILURE() << "line " << line_no << " has a descriptor or value the test cannot read: " << line;
            continue;
        }
        ++checked;
        EXPECT_EQ(actual, expected) << "line " << line_no << ": " << line.substr(0, tab1) << " of "
                                    << value_text << "\n  expected |" << expected << "|\n  actual   |"
                                    << actual << "|";
    }
    EXPECT_GT(checked, 9000) << "the table lost rows";
}

// Fields the table does not reach: narrow fields that lose the leading zero or fall to stars,
// decimals beyond the last nonzero digit of a double, the most negative integer, I.0 of zero.
TEST(fortran_format, NarrowFieldsLongDecimalsAndIntegerLimits) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {F(0.5, 4, 3), ".500"},
        {F(-0.5, 5, 3), "-.500"},
        {F(-0.5, 4, 3), "****"},
        {F(-0.0001, 5, 3), "-.000"},
        {F(9.9996, 5, 3), "*****"},  // rounds up to 10.000, one column too many
        {F(2.0, 3, 3), "***"},
        {F(nan, 2, 1), "**"},
        {F(-inf, 3, 1), "***"},
        {F(inf, 3, 1), "Inf"},
        {ES(9.9996, 9, 3), "1.000E+01"},
        {ES(1.0, 6, 0), "1.E+00"},
        {ES(1.0, 5, 0), "*****"},
        // 0.1 is 0.1000000000000000055511151231257827021181583404541015625 in binary.
        {F(0.1, 60, 57), " 0.100000000000000005551115123125782702118158340454101562500"},
        {F(0.5, 1200, 1100), std::string(98, ' ') + "0.5" + std::string(1099, '0')},
        {ES(1.0, 800, 780), std::string(14, ' ') + "1." + std::string(780, '0') + "E+00"},
        {I0(-1234), "-1234"},
        {I0(LLONG_MIN), "-9223372036854775808"},
        {I(LLONG_MIN, 20), "-9223372036854775808"},
        {I(LLONG_MIN, 19), std::string(19, '*')},
        {Iwm(-5, 4, 3), "-005"},
        {Iwm(-5, 3, 3), "***"},
        {Iwm(0, 3, 0), "   "},
        {Iwm(123, 5, 2), "  123"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(fortran_format, TextBlanksAndTabsBuildALine) {
    EXPECT_EQ(A("abc", 5), "  abc");
    EXPECT_EQ(A("abcdef", 3), "abc");
    EXPECT_EQ(A("abc", 3), "abc");
    EXPECT_EQ(A("", 2), "  ");

    // Each put_* appends to what the line already holds.
    std::string line = "ab";
    put_X(line, 3);
    EXPECT_EQ(line, "ab   ");
    put_X(line, 0);
    EXPECT_EQ(line, "ab   ");
    put_I(line, -7, 3);
    EXPECT_EQ(line, "ab    -7");

    // Tn forward pads so that the next field starts at column n.
    line = "abc";
    put_T(line, 6);
    put_A(line, "Z", 1);
    EXPECT_EQ(line, "abc  Z");
    // Tn backward cuts the line so that the next field overwrites from column n.
    line = "abcdef";
    put_T(line, 3);
    EXPECT_EQ(line, "ab");
    put_F(line, 1.5, 4, 1);
    EXPECT_EQ(line, "ab 1.5");
    put_T(line, 1);
    EXPECT_EQ(line, "");
    put_T(line, 4);
    EXPECT_EQ(line, "   ");
}

}  // namespace
