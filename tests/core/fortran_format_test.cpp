// Checks the edit-descriptor formatter against texts GNU Fortran printed (the fixture table),
// and the text and position descriptors the table leaves out.
#include "core/fortran_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <climits>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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
    EXPECT_GT(checked, 37000) << "the table lost rows";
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

// Values whose shortest digits look like a tie or hide digits the field shows, rounding that
// carries into a new decade, subnormals, signed zero, non-finite values and fields too narrow.
// The expected texts are the exact binary values rounded to nearest, ties to even (the value's
// expansion is noted where it decides), worked out by hand from the decimal expansions.
TEST(fortran_format, HardCasesOfRounding) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double smallest_subnormal = std::numeric_limits<double>::denorm_min();
    const double largest_subnormal = std::numeric_limits<double>::min() - smallest_subnormal;
    const Case cases[] = {
        // Exact ties of the binary value go to the even digit.
        {F(0.125, 5, 2), " 0.12"},
        {F(0.375, 5, 2), " 0.38"},
        {F(2.5, 4, 0), "  2."},
        {F(9999.5, 7, 0), " 10000."},
        {F(0.25, 5, 1), "  0.2"},
        {F(-0.25, 4, 1), "-0.2"},
        {ES(1.25, 11, 1), "    1.2E+00"},
        {ES(123456.5, 12, 5), " 1.23456E+05"},
        // Shortest digits ending in 5 at the rounding place: the binary value decides.
        {F(2.675, 6, 2), "  2.67"},   // 2.67499999999999982...
        {F(1.005, 6, 2), "  1.00"},   // 1.00499999999999989...
        {F(0.045, 6, 2), "  0.04"},   // 0.04499999999999999833...
        {F(4.35, 6, 1), "   4.3"},    // 4.34999999999999964...
        {F(4.45, 6, 1), "   4.5"},    // 4.45000000000000017...
        {F(0.05, 5, 1), "  0.1"},     // 0.05000000000000000277...
        {F(0.0015, 6, 3), " 0.002"},  // 0.00150000000000000003...
        {F(0.0025, 6, 3), " 0.003"},  // 0.00250000000000000005...
        {F(0.0005, 6, 3), " 0.001"},  // 0.00050000000000000001..., all digits beyond the field
        {ES(1.35, 11, 1), "    1.4E+00"},           // 1.35000000000000008...
        {ES(2.5E-5, 12, 0), "      3.E-05"},        // 2.50000000000000001...E-05
        {ES(-9.99995E-10, 12, 4), " -9.9999E-10"},  // 9.99994999999999915...E-10
        // 9.9999995 is 9.99999949999999948...: down at seven digits, up a decade at six.
        {F(9.9999995, 12, 6), "    9.999999"},
        {ES(9.9999995, 14, 6), "  9.999999E+00"},
        {ES(9.9999995, 12, 5), " 1.00000E+01"},
        {ES(9.99999951, 14, 6), "  1.000000E+01"},
        {F(9.9999996, 12, 6), "   10.000000"},
        {F(999.9996, 8, 3), "1000.000"},
        {F(0.9996, 5, 3), "1.000"},
        {F(0.0006, 6, 3), " 0.001"},
        {F(0.0004, 6, 3), " 0.000"},
        {ES(9.99996E99, 12, 4), "  1.0000+100"},
        // Digits the shortest form does not have: the binary value's own.
        {F(0.1, 22, 18), "  0.100000000000000006"},
        {F(1.0E23, 26, 0), "  99999999999999991611392."},
        {ES(0.1, 23, 15), "  1.000000000000000E-01"},
        {F(1.0E-20, 12, 3), "       0.000"},
        // Subnormals and the ends of the range.
        {ES(smallest_subnormal, 12, 5), " 4.94066-324"},
        {ES(largest_subnormal, 12, 4), "  2.2251-308"},
        {F(smallest_subnormal, 12, 3), "       0.000"},
        {ES(std::numeric_limits<double>::max(), 12, 4), "  1.7977+308"},
        {ES(1.0E100, 12, 4), "  1.0000+100"},
        {ES(1.0E-100, 12, 4), "  1.0000-100"},
        // Signed zero keeps its sign; zero in ES.
        {F(-0.0, 8, 3), "  -0.000"},
        {F(-0.0, 5, 3), "-.000"},
        {F(-0.0004, 7, 3), " -0.000"},
        {ES(-0.0, 12, 4), " -0.0000E+00"},
        {ES(0.0, 10, 3), " 0.000E+00"},
        // Not numbers.
        {F(nan, 12, 3), "         NaN"},
        {ES(inf, 12, 4), "    Infinity"},
        {ES(-inf, 12, 4), "   -Infinity"},
        {F(-inf, 6, 2), "  -Inf"},
        // Too wide for the field, before or after rounding.
        {F(123456.7, 8, 3), "********"},
        {F(-99.9996, 7, 3), "*******"},
        {F(-99.9996, 8, 3), "-100.000"},
        {F(123456.5, 10, 0), "   123456."},
        {ES(-1.5, 10, 4), "**********"},
        {ES(1.0, 9, 4), "*********"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// put_F and put_ES take the shortest digits where they decide the field and the exact
// expansion elsewhere; both ways must print the same field for every value. The values are
// random bit patterns over the whole range, values one unit in the last place around decimal
// ties and around powers of ten, in every width and decimal count the report uses and more.
TEST(fortran_format, ShortestDigitsPrintWhatTheExactExpansionPrints) {
    std::vector<double> values;
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int k = 0; k < 3000; ++k) {
        double v = std::bit_cast<double>(next());
        if (std::isfinite(v)) values.push_back(v);
        // Magnitudes the report prints: 1e-12 to 1e12.
        const double mantissa = static_cast<double>(next() % 100000000ULL) / 1.0E7;
        values.push_back(mantissa * std::pow(10.0, static_cast<int>(next() % 25) - 12));
    }
    for (int e = -12; e <= 15; ++e) {
        const double p = std::pow(10.0, e);
        for (const double base : {p, 0.5 * p, 1.5 * p, 2.5 * p, 9.5 * p, 9.9999995 * p, 9.99995 * p}) {
            values.push_back(base);
            values.push_back(std::nextafter(base, 0.0));
            values.push_back(std::nextafter(base, 1.0E300));
        }
    }
    values.push_back(0.0);
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(std::numeric_limits<double>::min());
    values.push_back(std::numeric_limits<double>::max());

    int compared = 0;
    for (const double magnitude : values) {
        for (const double v : {magnitude, -magnitude}) {
            for (int w = 1; w <= 24; ++w) {
                for (int d = 0; d <= std::min(w, 17); ++d) {
                    std::string fast, exact;
                    put_F(fast, v, w, d);
                    vgo::fmt::exact::put_F(exact, v, w, d);
                    ASSERT_EQ(fast, exact) << "F" << w << "." << d << " of " << v;
                    fast.clear();
                    exact.clear();
                    put_ES(fast, v, w, d);
                    vgo::fmt::exact::put_ES(exact, v, w, d);
                    ASSERT_EQ(fast, exact) << "ES" << w << "." << d << " of " << v;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 100000);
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
