// Numbers and texts exactly as a Fortran formatted WRITE prints them: the report and the
// plot file are parsed by column, so every field here must match the compiler to the character.
// Nothing in this file depends on the C locale.
#pragma once

#include <string>
#include <string_view>

namespace vgo::fmt {

// Each put_* appends one field to `out`; each plain function returns the field.
// Widths follow the edit descriptor: a value too wide for its field gives w asterisks.

// Iw: integer right-aligned in w columns.
void put_I(std::string& out, long long value, int w);
// I0: integer in the fewest columns.
void put_I0(std::string& out, long long value);
// Iw.m: at least m digits (zeros in front), right-aligned in w columns.
void put_Iwm(std::string& out, long long value, int w, int m);
// Fw.d: fixed point, rounded to nearest (ties to even) from the exact binary value;
// a negative value that rounds to zero keeps its sign; the zero before the point is
// dropped only when the field is otherwise too narrow.
void put_F(std::string& out, double value, int w, int d);
// ESw.d: one nonzero digit before the point, d decimals, exponent "E+dd"; a
// three-digit exponent drops the letter ("4.94-324").
void put_ES(std::string& out, double value, int w, int d);
// Aw: a text cut to its first w characters, or right-aligned with blanks in front.
void put_A(std::string& out, std::string_view text, int w);
// nX: n blanks.
void put_X(std::string& out, int n);
// Tn: the next field begins at column n (1-based); a shorter line is padded with
// blanks, a longer one is cut back so that the next field overwrites from column n.
void put_T(std::string& out, int n);

// The same two fields computed from the exact decimal expansion of the value: what put_F and
// put_ES fall back to where neither the integer digits of the value's bits nor the shortest
// round-trip digits decide the field; tests compare them with put_F and put_ES.
namespace exact {
void put_F(std::string& out, double value, int w, int d);
void put_ES(std::string& out, double value, int w, int d);
}  // namespace exact

std::string I(long long value, int w);
std::string I0(long long value);
std::string Iwm(long long value, int w, int m);
std::string F(double value, int w, int d);
std::string ES(double value, int w, int d);
std::string A(std::string_view text, int w);

}  // namespace vgo::fmt
