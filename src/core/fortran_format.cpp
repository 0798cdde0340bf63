// Fortran edit descriptors (Iw, I0, Iw.m, Fw.d, ESw.d, Aw, nX, Tn) written by hand, because the
// report and plot columns must match what GNU Fortran prints and printf obeys the locale.
// F and ES digits are the binary value rounded to nearest, ties to even. Three ways give them,
// the cheapest that can first: integer arithmetic on the value's bits (the report's
// magnitudes), to_chars's shortest round-trip digits rounded in decimal (where those decide),
// and to_chars's exact expansion.
#include "core/fortran_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace vgo::fmt {

namespace {

// A double has no nonzero decimal digit beyond the 1074th place after the point, and none
// beyond the 767th significant digit: asking to_chars for more only appends zeros, which we
// write ourselves so that the scratch buffer keeps a fixed size.
constexpr int k_max_fixed_decimals = 1074;
constexpr int k_max_scientific_decimals = 770;
// Integer part of the largest double (309 digits) + point + decimals + slack.
constexpr std::size_t k_digit_buffer_size = 309 + 1 + k_max_fixed_decimals + 16;
using Digit_Buffer = std::array<char, k_digit_buffer_size>;

void put_stars(std::string& out, int w) {
    if (w > 0) out.append(static_cast<std::size_t>(w), '*');
}

void put_blanks(std::string& out, int n) {
    if (n > 0) out.append(static_cast<std::size_t>(n), ' ');
}

void put_right(std::string& out, int w, std::string_view text) {
    put_blanks(out, w - static_cast<int>(text.size()));
    out.append(text);
}

// gfortran's rule for non-finite values: "Infinity" needs one column more than its letters
// when a sign must precede it, "Inf" is the fallback, and what still does not fit is stars.
void put_non_finite(std::string& out, double value, int w) {
    if (w < 3) {
        put_stars(out, w);
        return;
    }
    if (std::isnan(value)) {
        put_right(out, w, "NaN");
        return;
    }
    if (std::signbit(value)) {
        if (w < 4)
            put_stars(out, w);
        else if (w >= 9)
            put_right(out, w, "-Infinity");
        else
            put_right(out, w, "-Inf");
        return;
    }
    put_right(out, w, w >= 8 ? "Infinity" : "Inf");
}

// A number right-aligned in w columns, or w stars when it does not fit: the leading parts,
// then `zeros` zeros, then `tail`. No temporary string is built.
void put_number(std::string& out, int w, std::initializer_list<std::string_view> head, int zeros,
                std::string_view tail) {
    int len = static_cast<int>(tail.size()) + std::max(zeros, 0);
    for (const std::string_view part : head) len += static_cast<int>(part.size());
    if (len > w) {
        put_stars(out, w);
        return;
    }
    put_blanks(out, w - len);
    for (const std::string_view part : head) out.append(part);
    if (zeros > 0) out.append(static_cast<std::size_t>(zeros), '0');
    out.append(tail);
}

// Digits of |value| without sign, as unsigned so that the most negative long long survives.
std::string_view integer_digits(std::array<char, 24>& buf, long long value) {
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude);
    return {buf.data(), static_cast<std::size_t>(res.ptr - buf.data())};
}

// Digits of |value| from to_chars in `form` with d decimals, left in `digits`; the zeros
// past what a double can hold are not asked for but counted in `pad_zeros`. When the field
// cannot hold a number (a NaN or an infinity, or fewer than `least` columns) the whole field
// is written instead and the result is false.
bool magnitude_digits(std::string& out, double value, int w, int d, int least, std::chars_format form,
                      Digit_Buffer& buf, std::string_view& digits, int& pad_zeros) {
    if (!std::isfinite(value)) {
        put_non_finite(out, value, w);
        return false;
    }
    if (least > w) {
        put_stars(out, w);
        return false;
    }
    const int precision =
        std::min(d, form == std::chars_format::fixed ? k_max_fixed_decimals : k_max_scientific_decimals);
    pad_zeros = d - precision;
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), form, precision);
    if (res.ec != std::errc{}) {
        put_stars(out, w);
        return false;
    }
    digits = std::string_view(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    return true;
}

}  // namespace

void put_Iwm(std::string& out, long long value, int w, int m) {
    w = std::max(w, 0);
    m = std::max(m, 0);
    // Iw.0 of zero is a field of blanks: the standard asks for no digit at all.
    if (value == 0 && m == 0) {
        put_blanks(out, w);
        return;
    }
    std::array<char, 24> buf{};
    const std::string_view digits = integer_digits(buf, value);
    const int zeros = m - static_cast<int>(digits.size());
    put_number(out, w, {value < 0 ? "-" : ""}, zeros, digits);
}

void put_I(std::string& out, long long value, int w) { put_Iwm(out, value, w, 1); }

void put_I0(std::string& out, long long value) {
    std::array<char, 24> buf{};
    const std::string_view digits = integer_digits(buf, value);
    if (value < 0) out.push_back('-');
    out.append(digits);
}

namespace exact {

void put_F(std::string& out, double value, int w, int d) {
    w = std::max(w, 0);
    d = std::max(d, 0);
    Digit_Buffer buf;
    std::string_view text;
    int pad_zeros = 0;
    // Even ".ddd" needs d+1 columns.
    if (!magnitude_digits(out, value, w, d, d + 1, std::chars_format::fixed, buf, text, pad_zeros)) return;
    const std::size_t point = text.find('.');
    std::string_view int_part = text.substr(0, point);
    const std::string_view frac_part =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);

    // The sign of a negative value stays even when every printed digit is zero ("-0.000").
    const std::string_view sign = std::signbit(value) ? "-" : "";
    const int len = static_cast<int>(sign.size() + int_part.size()) + 1 + d;
    // gfortran prints the zero before the point only when the field has room for it; with
    // no decimals the zero is the only digit and must stay.
    if (int_part == "0" && len > w && d > 0) int_part = {};
    put_number(out, w, {sign, int_part, ".", frac_part}, pad_zeros, {});
}

void put_ES(std::string& out, double value, int w, int d) {
    w = std::max(w, 0);
    d = std::max(d, 0);
    Digit_Buffer buf;
    std::string_view text;
    int pad_zeros = 0;
    // "d." + d decimals + "E+dd" is the least an ES field takes.
    if (!magnitude_digits(out, value, w, d, d + 6, std::chars_format::scientific, buf, text, pad_zeros))
        return;
    const std::size_t e_pos = text.find('e');
    const std::string_view mantissa = text.substr(0, e_pos);  // "d.ddd" or "d"
    const std::string_view exp_text = text.substr(e_pos + 1);  // "+05", "-324"
    const char exp_sign = exp_text.front();
    const std::string_view exp_digits = exp_text.substr(1);

    // Two exponent digits are padded to "E+dd"; three take the letter's column.
    std::array<char, 8> exp_field{};
    std::size_t n_exp = 0;
    if (exp_digits.size() <= 2) {
        exp_field[n_exp++] = 'E';
        exp_field[n_exp++] = exp_sign;
        if (exp_digits.size() < 2) exp_field[n_exp++] = '0';
    } else {
        exp_field[n_exp++] = exp_sign;
    }
    for (char c : exp_digits) exp_field[n_exp++] = c;
    // Exponents of a double never exceed three digits, so the field is always four columns.
    const std::string_view exponent(exp_field.data(), n_exp);

    const std::string_view sign = std::signbit(value) ? "-" : "";
    const std::string_view point = mantissa.size() == 1 ? "." : "";  // to_chars omits it when d == 0
    put_number(out, w, {sign, mantissa, point}, pad_zeros, exponent);
}

}  // namespace exact

namespace {

// The shortest digits that read back as |value| (to_chars's shortest form: among the
// shortest, the nearest), as value = d[0].d[1]...d[n-1] x 10**e. Rounding these in decimal
// gives the digits of the exact binary value as long as no rounding boundary lies between
// the two: a boundary there would itself be a shorter or nearer round-trip form. The one
// exception is a boundary on the digits themselves (a tail of exactly "5"), where only the
// exact value can say which side it is on.
struct Short_Digits {
    std::array<char, 24> d{};
    int n = 0;  // 0: the value rounded to zero
    int e = 0;
};

// |value| must not be zero.
void shortest_digits(double magnitude, Short_Digits& s) {
    std::array<char, 32> buf;
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific);
    const char* p = buf.data();
    s.d[0] = *p++;
    s.n = 1;
    if (*p == '.') {
        ++p;
        while (*p != 'e') s.d[static_cast<std::size_t>(s.n++)] = *p++;
    }
    ++p;  // 'e'
    const bool negative = *p++ == '-';
    int e = 0;
    while (p != res.ptr) e = e * 10 + (*p++ - '0');
    s.e = negative ? -e : e;
}

// A double carries 15 significant decimal digits at least: zeros past the shortest digits
// are the exact value's digits only within that many (a subnormal has fewer).
constexpr int k_safe_padded_digits = 15;

// Keeps `keep` significant digits (from the position of d[0]), rounded to nearest; digits
// past n read as zeros. False when the shortest digits cannot decide.
bool round_digits(Short_Digits& s, int keep, bool normal) {
    if (keep >= s.n) return normal && keep <= k_safe_padded_digits;
    if (keep < 0) {
        s.n = 0;  // below half a unit of the last kept place
        return true;
    }
    const char first_dropped = s.d[static_cast<std::size_t>(keep)];
    // The shortest digits never end in a zero, so any digit after the first is nonzero.
    if (first_dropped == '5' && s.n == keep + 1) return false;
    s.n = keep;
    if (first_dropped < '5') return true;
    int i = keep - 1;
    while (i >= 0 && s.d[static_cast<std::size_t>(i)] == '9') s.d[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
        ++s.d[static_cast<std::size_t>(i)];
    } else {
        // All nines (or nothing kept): the next power of ten.
        s.d[0] = '1';
        s.n = std::max(keep, 1);
        ++s.e;
    }
    return true;
}

char digit_at(const Short_Digits& s, int index) {
    return index >= 0 && index < s.n ? s.d[static_cast<std::size_t>(index)] : '0';
}

// --- the digits by integer arithmetic ------------------------------------------------------
// A double is m 2**q exactly. Where |value| / 10**r fits 128-bit integers on the way, its
// rounding to nearest, ties to even, is computed exactly and at a fraction of the cost of any
// string conversion: the fields of the report and the plot file take this way.

__extension__ using U128 = unsigned __int128;

constexpr std::array<U128, 39> k_powers_of_ten = [] {
    std::array<U128, 39> table{};
    U128 p = 1;
    for (U128& v : table) {
        v = p;
        p *= 10;
    }
    return table;
}();

int bit_length(U128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    const auto low = static_cast<std::uint64_t>(v);
    if (high != 0) return 128 - __builtin_clzll(high);
    return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

struct Binary_Parts {
    std::uint64_t m = 0;
    int q = 0;
};

Binary_Parts binary_parts(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    Binary_Parts b;
    b.m = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        b.q = -1074;
    } else {
        b.m |= std::uint64_t{1} << 52;
        b.q = biased - 1075;
    }
    return b;
}

// |value| / 10**r rounded to nearest, ties to even, into D; false where an intermediate would
// not fit 128 bits or D not 64.
bool scaled_round(const Binary_Parts& b, int r, std::uint64_t& D) {
    U128 result = 0, rem = 0, divisor = 1;
    if (r <= 0) {
        const int t = -r;
        if (t > 22) return false;  // m 10**t must stay below 2**127
        const U128 n = static_cast<U128>(b.m) * k_powers_of_ten[static_cast<std::size_t>(t)];
        if (b.q >= 0) {
            if (bit_length(n) + b.q > 64) return false;
            D = static_cast<std::uint64_t>(n << b.q);
            return true;
        }
        const int shift = -b.q;
        if (shift >= 128) {
            D = 0;  // n < 2**127: below one half
            return true;
        }
        divisor = U128{1} << shift;
        result = n >> shift;
        rem = n & (divisor - 1);
    } else {
        if (r > 38) return false;
        const U128 p = k_powers_of_ten[static_cast<std::size_t>(r)];
        U128 n = b.m;
        divisor = p;
        if (b.q >= 0) {
            if (b.q > 74) return false;
            n <<= b.q;
        } else {
            if (bit_length(p) - b.q > 127) return false;
            divisor = p << -b.q;
        }
        if ((n >> 64) == 0 && (divisor >> 64) == 0) {
            const auto n64 = static_cast<std::uint64_t>(n), d64 = static_cast<std::uint64_t>(divisor);
            result = n64 / d64;
            rem = n64 % d64;
        } else {
            result = n / divisor;
            rem = n % divisor;
        }
    }
    // divisor <= 2**127, so twice the remainder still fits.
    const U128 twice = rem << 1;
    if (twice > divisor || (twice == divisor && (result & 1) != 0)) ++result;
    if ((result >> 64) != 0) return false;
    D = static_cast<std::uint64_t>(result);
    return true;
}

constexpr std::array<std::uint64_t, 20> k_powers_of_ten_64 = [] {
    std::array<std::uint64_t, 20> table{};
    std::uint64_t p = 1;
    for (std::uint64_t& v : table) {
        v = p;
        p *= 10;
    }
    return table;
}();

// The number of decimal digits of D (1 for 0).
int digit_count(std::uint64_t D) {
    int n = 1;
    while (n < 20 && D >= k_powers_of_ten_64[static_cast<std::size_t>(n)]) ++n;
    return n;
}

// Writes the last `count` digits of D backwards, ending just before `end`, two at a time;
// returns what is left of D.
template <class Unsigned>
Unsigned put_digits_backwards_as(char* end, Unsigned D, int count) {
    static constexpr char k_pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    for (; count >= 2; count -= 2) {
        const auto pair = static_cast<std::size_t>(D % 100) * 2;
        D /= 100;
        end -= 2;
        std::memcpy(end, k_pairs + pair, 2);  // one store: two would let the loop be split in two
    }
    if (count == 1) {
        *--end = static_cast<char>('0' + D % 10);
        D /= 10;
    }
    return D;
}

// Most fields have fewer than ten digits: 32-bit division by a constant is the cheaper.
std::uint64_t put_digits_backwards(char* end, std::uint64_t D, int count) {
    if (D <= std::numeric_limits<std::uint32_t>::max())
        return put_digits_backwards_as<std::uint32_t>(end, static_cast<std::uint32_t>(D), count);
    return put_digits_backwards_as<std::uint64_t>(end, D, count);
}

// ES: |value| (nonzero) to d + 1 significant digits, D, with the decimal exponent e10.
bool integer_digits_ES(double magnitude, int d, std::uint64_t& D, int& e10) {
    if (d + 1 > 19) return false;
    const Binary_Parts b = binary_parts(magnitude);
    // |value| lies in [2**e2, 2**(e2+1)); its decimal exponent is floor(e2 log10 2) or one more
    // (78913 / 2**18 is log10 2 closely enough that the estimate is off by one at most).
    const int e2 = b.q + bit_length(b.m) - 1;
    e10 = (e2 * 78913) >> 18;
    const std::uint64_t limit = k_powers_of_ten_64[static_cast<std::size_t>(d + 1)];
    if (!scaled_round(b, e10 - d, D)) return false;
    if (D < k_powers_of_ten_64[static_cast<std::size_t>(d)]) {  // the estimate one too high
        --e10;
        if (!scaled_round(b, e10 - d, D)) return false;
    } else if (D >= limit) {
        ++e10;
        if (!scaled_round(b, e10 - d, D)) return false;
        if (D >= limit) {  // rounded up into the next decade
            D = k_powers_of_ten_64[static_cast<std::size_t>(d)];
            ++e10;
        }
    }
    return true;
}

// --- the fields ---------------------------------------------------------------------------

// The longest number the fast ways write; longer ones take the exact way.
constexpr int k_fast_field = 48;

// Appends w columns, blanks up to the number's len, and returns where the number goes.
char* open_field(std::string& out, int w, int len) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(w), ' ');
    return out.data() + at + (w - len);
}

// The columns of an F field: gfortran drops the zero before the point only when the field is
// otherwise too narrow, and with no decimals the zero is the only digit and must stay.
struct F_Layout {
    int int_len = 0;
    int len = 0;
};

F_Layout layout_F(int sign, bool below_one, int int_digits, int w, int d) {
    F_Layout f;
    f.int_len = below_one ? 1 : int_digits;
    f.len = sign + f.int_len + 1 + d;
    if (below_one && f.len > w && d > 0) {
        f.int_len = 0;
        --f.len;
    }
    return f;
}

// The fields from exact integer digits, else from the shortest digits; false (nothing
// written) where only the exact expansion can decide. Non-finite values and fields below
// their least width go the exact way too.
bool fast_put_F(std::string& out, double value, int w, int d) {
    if (!std::isfinite(value) || d + 1 > w || d + 3 > k_fast_field) return false;
    const double magnitude = std::fabs(value);
    const int sign = std::signbit(value) ? 1 : 0;
    std::uint64_t D = 0;
    if (magnitude == 0.0 || (d <= 19 && scaled_round(binary_parts(magnitude), -d, D))) {
        const std::uint64_t unit = k_powers_of_ten_64[static_cast<std::size_t>(std::min(d, 19))];
        const std::uint64_t int_part = D / unit;
        const F_Layout f = layout_F(sign, int_part == 0, digit_count(int_part), w, d);
        if (f.len > w) {
            put_stars(out, w);
            return true;
        }
        char* p = open_field(out, w, f.len);
        if (sign) *p++ = '-';
        put_digits_backwards(p + f.int_len, int_part, f.int_len);
        p += f.int_len;
        *p++ = '.';
        put_digits_backwards(p + d, D % unit, d);
        return true;
    }
    Short_Digits s;
    shortest_digits(magnitude, s);
    // Rounding to d decimals can only lengthen the exact value's integer part, so an integer
    // part too wide already is too wide. The shortest digits may stand a decade above the exact
    // value, though: "1e23" reads back as 99999999999999991611392, 23 digits. Only a lone "1"
    // can do that (any other digits would leave 10**e itself nearer and shorter), so its
    // integer part counts one digit fewer here.
    const int int_digits_at_least = s.n == 1 && s.d[0] == '1' ? s.e : s.e + 1;
    if (s.e >= 0 && sign + int_digits_at_least + 1 + d > w) {
        put_stars(out, w);
        return true;
    }
    if (!round_digits(s, s.e + 1 + d, magnitude >= std::numeric_limits<double>::min())) return false;
    const bool below_one = s.n == 0 || s.e < 0;
    const F_Layout f = layout_F(sign, below_one, s.e + 1, w, d);
    if (f.len > w) {
        put_stars(out, w);
        return true;
    }
    if (f.len > k_fast_field) return false;
    char* p = open_field(out, w, f.len);
    if (sign) *p++ = '-';
    if (f.int_len > 0) {
        if (below_one) {
            *p++ = '0';
        } else {
            for (int i = 0; i < f.int_len; ++i) *p++ = digit_at(s, i);
        }
    }
    *p++ = '.';
    // The digit at 10**-1 has index e + 1; a value rounded to zero has no digits at all.
    for (int k = 1; k <= d; ++k) *p++ = digit_at(s, s.e + k);
    return true;
}

bool fast_put_ES(std::string& out, double value, int w, int d) {
    if (!std::isfinite(value) || d + 6 > w || d + 7 > k_fast_field) return false;
    const int sign = std::signbit(value) ? 1 : 0;
    const int len = sign + d + 6;
    if (len > w) {  // whatever the digits
        put_stars(out, w);
        return true;
    }
    const double magnitude = std::fabs(value);
    std::uint64_t D = 0;
    int e10 = 0;
    char* p = nullptr;
    if (magnitude == 0.0 || integer_digits_ES(magnitude, d, D, e10)) {
        p = open_field(out, w, len);
        if (sign) *p++ = '-';
        D = put_digits_backwards(p + 2 + d, D, d);
        p[0] = static_cast<char>('0' + D);
        p[1] = '.';
        p += 2 + d;
    } else {
        Short_Digits s;
        shortest_digits(magnitude, s);
        if (!round_digits(s, d + 1, magnitude >= std::numeric_limits<double>::min())) return false;
        e10 = s.e;
        p = open_field(out, w, len);
        if (sign) *p++ = '-';
        *p++ = digit_at(s, 0);
        *p++ = '.';
        for (int k = 1; k <= d; ++k) *p++ = digit_at(s, k);
    }
    // Two exponent digits follow "E+"; three take the letter's column.
    const int e = e10 < 0 ? -e10 : e10;
    if (e < 100) *p++ = 'E';
    *p++ = e10 < 0 ? '-' : '+';
    if (e >= 100) *p++ = static_cast<char>('0' + e / 100);
    *p++ = static_cast<char>('0' + e / 10 % 10);
    *p = static_cast<char>('0' + e % 10);
    return true;
}

}  // namespace

void put_F(std::string& out, double value, int w, int d) {
    w = std::max(w, 0);
    d = std::max(d, 0);
    if (!fast_put_F(out, value, w, d)) exact::put_F(out, value, w, d);
}

void put_ES(std::string& out, double value, int w, int d) {
    w = std::max(w, 0);
    d = std::max(d, 0);
    if (!fast_put_ES(out, value, w, d)) exact::put_ES(out, value, w, d);
}

void put_A(std::string& out, std::string_view text, int w) {
    w = std::max(w, 0);
    const auto width = static_cast<std::size_t>(w);
    if (text.size() >= width) {
        out.append(text.substr(0, width));
        return;
    }
    put_right(out, w, text);
}

void put_X(std::string& out, int n) { put_blanks(out, n); }

void put_T(std::string& out, int n) {
    const auto column = static_cast<std::size_t>(std::max(n - 1, 0));
    out.resize(column, ' ');
}

std::string I(long long value, int w) {
    std::string s;
    put_I(s, value, w);
    return s;
}

std::string I0(long long value) {
    std::string s;
    put_I0(s, value);
    return s;
}

std::string Iwm(long long value, int w, int m) {
    std::string s;
    put_Iwm(s, value, w, m);
    return s;
}

std::string F(double value, int w, int d) {
    std::string s;
    put_F(s, value, w, d);
    return s;
}

std::string ES(double value, int w, int d) {
    std::string s;
    put_ES(s, value, w, d);
    return s;
}

std::string A(std::string_view text, int w) {
    std::string s;
    put_A(s, text, w);
    return s;
}

}  // namespace vgo::fmt
