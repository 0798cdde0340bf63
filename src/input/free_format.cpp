// Free-format records and fixed-column text lines. Numbers are parsed with std::from_chars so
// that no locale can change what a decimal point is; the grammar is checked here first, because
// the input knows forms (a "D" exponent, a leading "+") that from_chars does not.
#include "input/free_format.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "core/engine_state.h"
#include "core/fortran_format.h"
#include "input/input_errors.h"

namespace vgo {

namespace {

constexpr std::size_t kShownTokenLength = 40;

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool Is_Blank(char c) { return c == ' ' || c == '\t'; }
bool Ends_Token(char c) { return Is_Blank(c) || c == ',' || c == '/'; }

enum class Parse_Result { Ok, Bad, Too_Large };

Parse_Result Parse_Integer(std::string_view s, int& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i >= s.size()) return Parse_Result::Bad;
  long long magnitude = 0;
  bool too_large = false;
  for (; i < s.size(); ++i) {
    if (!Is_Digit(s[i])) return Parse_Result::Bad;
    if (!too_large) {
      magnitude = magnitude * 10 + (s[i] - '0');
      if (magnitude > static_cast<long long>(INT_MAX) + 1) too_large = true;
    }
  }
  if (too_large || (!negative && magnitude > INT_MAX)) return Parse_Result::Too_Large;
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return Parse_Result::Ok;
}

// Sign, digits with an optional decimal point, and an optional exponent of E, e, D or d with an
// optional sign. The accepted text is rewritten in the form from_chars reads.
Parse_Result Parse_Real(std::string_view s, double& value) {
  std::size_t i = 0;
  std::string normal;
  normal.reserve(s.size() + 2);
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') normal += '-';
    ++i;
  }
  const std::size_t int_start = i;
  while (i < s.size() && Is_Digit(s[i])) ++i;
  const std::size_t int_digits = i - int_start;
  std::size_t frac_start = i;
  std::size_t frac_digits = 0;
  if (i < s.size() && s[i] == '.') {
    frac_start = ++i;
    while (i < s.size() && Is_Digit(s[i])) ++i;
    frac_digits = i - frac_start;
  }
  if (int_digits + frac_digits == 0) return Parse_Result::Bad;
  normal.append(int_digits == 0 ? std::string_view("0") : s.substr(int_start, int_digits));
  if (frac_digits > 0) {
    normal += '.';
    normal.append(s.substr(frac_start, frac_digits));
  }
  long long exponent = 0;
  if (i < s.size()) {
    const char e = s[i];
    if (e != 'E' && e != 'e' && e != 'D' && e != 'd') return Parse_Result::Bad;
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size()) return Parse_Result::Bad;
    for (; i < s.size(); ++i) {
      if (!Is_Digit(s[i])) return Parse_Result::Bad;
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (negative) exponent = -exponent;
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, exponent);
    normal += 'e';
    normal.append(digits, written.ptr);
  }
  double parsed = 0.0;
  const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double. Which one follows from the decimal exponent of the
    // first significant digit: an underflow reads as zero, an overflow is no number of the input.
    long long lead = exponent;
    std::size_t k = int_start;
    while (k < int_start + int_digits && s[k] == '0') ++k;
    if (k < int_start + int_digits) {
      lead += static_cast<long long>(int_start + int_digits - k);
    } else {
      std::size_t f = frac_start;
      while (f < frac_start + frac_digits && s[f] == '0') ++f;
      if (f == frac_start + frac_digits) {
        value = normal[0] == '-' ? -0.0 : 0.0;
        return Parse_Result::Ok;
      }
      lead -= static_cast<long long>(f - frac_start);
    }
    if (lead > 0) return Parse_Result::Too_Large;
    value = normal[0] == '-' ? -0.0 : 0.0;
    return Parse_Result::Ok;
  }
  if (ec != std::errc() || end != normal.data() + normal.size()) return Parse_Result::Bad;
  if (!std::isfinite(parsed)) return Parse_Result::Too_Large;
  value = parsed;
  return Parse_Result::Ok;
}

// A control byte of the token is shown by its code: copied raw, it could clear or garble the
// terminal that shows the message.
std::string Shown(std::string_view token) { return Visible_Text(token.substr(0, kShownTokenLength)); }

void Assign_Text(std::string& target, std::string_view value, std::size_t width) {
  target.assign(value.substr(0, width));
  target.resize(width, ' ');
}

// The lines of one read, with line ends acting as blanks between values.
class Record_Cursor {
 public:
  explicit Record_Cursor(Input_Channel& input) : input_(input) {}

  // Moves to the next character that is not a blank, reading further lines as needed;
  // false at the end of the file.
  bool Skip_Blanks() {
    for (;;) {
      while (pos_ < line_.size() && Is_Blank(line_[pos_])) ++pos_;
      if (pos_ < line_.size()) {
        if (start_line_ == 0) start_line_ = input_.line_number();
        return true;
      }
      if (!Next_Line()) return false;
    }
  }
  bool Next_Line() {
    if (!input_.read_line(line_)) return false;
    pos_ = 0;
    return true;
  }
  bool At_Token_End() const { return pos_ >= line_.size() || Ends_Token(line_[pos_]); }
  char Peek() const { return line_[pos_]; }
  void Advance() { ++pos_; }
  int Line() const { return input_.line_number(); }
  // The line of the record's first value; the line after the last when none was found.
  int Start_Line() const { return start_line_ != 0 ? start_line_ : input_.line_number() + 1; }

  // An unquoted token up to the next blank, comma, slash or line end.
  std::string_view Bare_Token() {
    const std::size_t start = pos_;
    while (!At_Token_End()) ++pos_;
    return std::string_view(line_).substr(start, pos_ - start);
  }
  // Leading digits followed by '*' make a repeat count; returns the count (0 when absent,
  // -1 for a count that is zero or too large) and leaves the position after the '*'.
  int Repeat_Count(std::string& shown) {
    std::size_t k = pos_;
    long long r = 0;
    while (k < line_.size() && Is_Digit(line_[k])) {
      if (r <= INT_MAX) r = r * 10 + (line_[k] - '0');
      ++k;
    }
    if (k == pos_ || k >= line_.size() || line_[k] != '*') return 0;
    shown = line_.substr(pos_, k + 1 - pos_);
    pos_ = k + 1;
    return (r < 1 || r > INT_MAX) ? -1 : static_cast<int>(r);
  }
  // A quoted string opened at the position; false when it is not closed on its line.
  bool Quoted_Token(std::string& out) {
    const char quote = line_[pos_++];
    out.clear();
    while (pos_ < line_.size()) {
      const char c = line_[pos_++];
      if (c != quote) {
        out += c;
      } else if (pos_ < line_.size() && line_[pos_] == quote) {
        out += quote;
        ++pos_;
      } else {
        return true;
      }
    }
    return false;
  }

 private:
  Input_Channel& input_;
  std::string line_;
  std::size_t pos_ = 0;
  int start_line_ = 0;
};

struct Token {
  std::string text;
  bool quoted = false;
  bool empty = false;  // an empty value: the target keeps what it held
};

Record_Outcome Fault(Record_Fault fault, int line, int value, Value_Kind kind, std::string_view found) {
  Record_Outcome out;
  out.fault = fault;
  out.line = line;
  out.value = value;
  out.expected = kind;
  out.found = Shown(found);
  return out;
}

// Stores one token into its target; a fault leaves the target unchanged.
Record_Fault Store(const Record_Value& target, const Token& token) {
  if (token.empty) return Record_Fault::None;
  switch (target.kind) {
    case Value_Kind::Text:
      Assign_Text(*target.text, token.text, target.width);
      return Record_Fault::None;
    case Value_Kind::Integer:
    case Value_Kind::Real: {
      if (token.quoted) return Record_Fault::Wrong_Kind;
      const Parse_Result r = target.kind == Value_Kind::Integer ? Parse_Integer(token.text, *target.integer)
                                                                : Parse_Real(token.text, *target.real);
      return r == Parse_Result::Ok ? Record_Fault::None
             : r == Parse_Result::Bad ? Record_Fault::Wrong_Kind
                                      : Record_Fault::Out_Of_Range;
    }
  }
  return Record_Fault::Wrong_Kind;
}

std::string_view Kind_Name(Value_Kind kind) {
  switch (kind) {
    case Value_Kind::Integer:
      return "an integer";
    case Value_Kind::Real:
      return "a number";
    case Value_Kind::Text:
      return "a text";
  }
  return "a value";
}

}  // namespace

namespace {

Record_Outcome Read_Values(Record_Cursor& cursor, std::span<const Record_Value> values) {
  if (values.empty()) {
    if (!cursor.Next_Line()) return Fault(Record_Fault::End_Of_File, cursor.Start_Line(), 0, Value_Kind::Text, "");
    return {};
  }
  // A comma at the start of the record, or right after another comma, is an empty value.
  bool after_comma = true;
  Token pending;
  std::string pending_shown;  // the value as written, for messages
  int pending_copies = 0;
  for (std::size_t n = 0; n < values.size(); ++n) {
    const Record_Value& target = values[n];
    const int position = static_cast<int>(n) + 1;
    if (pending_copies == 0) {
      for (;;) {
        if (!cursor.Skip_Blanks()) {
          return Fault(Record_Fault::End_Of_File, cursor.Start_Line(), position, target.kind, "");
        }
        if (cursor.Peek() != ',' || after_comma) break;
        cursor.Advance();  // the comma that closes the previous value
        after_comma = true;
      }
      const char c = cursor.Peek();
      if (c == '/') return {};
      if (c == ',') {
        cursor.Advance();
        continue;  // an empty value; after_comma stays set for the next one
      }
      after_comma = false;
      std::string prefix;  // "r*" of a repeated value, for messages
      const int copies = cursor.Repeat_Count(prefix);
      if (copies < 0) return Fault(Record_Fault::Wrong_Kind, cursor.Line(), position, target.kind, prefix);
      pending = Token{};
      if (copies > 0 && cursor.At_Token_End()) {
        pending.empty = true;
      } else if (cursor.Peek() == '\'' || cursor.Peek() == '"') {
        if (!cursor.Quoted_Token(pending.text)) {
          return Fault(Record_Fault::Unterminated_Quote, cursor.Line(), position, target.kind, pending.text);
        }
        pending.quoted = true;
        pending_shown = prefix + "'" + pending.text + "'";
        if (!cursor.At_Token_End()) {
          pending_shown += cursor.Bare_Token();
          return Fault(Record_Fault::Wrong_Kind, cursor.Line(), position, target.kind, pending_shown);
        }
      } else {
        pending.text = std::string(cursor.Bare_Token());
      }
      if (!pending.quoted) pending_shown = prefix + pending.text;
      pending_copies = copies > 0 ? copies : 1;
    }
    const Record_Fault fault = Store(target, pending);
    --pending_copies;
    if (fault != Record_Fault::None) return Fault(fault, cursor.Line(), position, target.kind, pending_shown);
  }
  return {};
}

}  // namespace

Record_Outcome Read_Free_Format(Input_Channel& input, std::span<const Record_Value> values) {
  Record_Cursor cursor(input);
  Record_Outcome outcome = Read_Values(cursor, values);
  // A read of no values takes one line, whatever it holds.
  outcome.first_line = values.empty() && outcome.ok() ? input.line_number() : cursor.Start_Line();
  if (outcome.ok()) input.note_record({outcome.first_line, input.line_number()});
  return outcome;
}

Record_Outcome Read_Fixed_Line(Input_Channel& input, std::string& text, std::size_t width) {
  std::string line;
  if (!input.read_line(line)) {
    Record_Outcome ended = Fault(Record_Fault::End_Of_File, input.line_number() + 1, 0, Value_Kind::Text, "");
    ended.first_line = ended.line;
    return ended;
  }
  Assign_Text(text, line, width);
  input.note_record({input.line_number(), input.line_number()});
  Record_Outcome read;
  read.first_line = input.line_number();
  return read;
}

bool Parse_Fixed_Real(std::string_view field, double& value) {
  std::string packed;
  for (char c : field) {
    if (c != ' ') packed += c;
  }
  if (packed.empty()) {
    value = 0.0;
    return true;
  }
  return Parse_Real(packed, value) == Parse_Result::Ok;
}

std::string Describe_Record_Fault(const Record_Outcome& outcome) {
  const std::string indent(10, ' ');
  const std::string number = fmt::I0(outcome.value);
  const std::string position = "value " + number;
  const std::string_view kind = Kind_Name(outcome.expected);
  switch (outcome.fault) {
    case Record_Fault::None:
      return indent;
    case Record_Fault::End_Of_File:
      if (outcome.value == 0) return indent + "The input data file ended where a further line was expected.";
      return indent + "The input data file ended where " + position + " of the record, " + std::string(kind) +
             ", was expected.";
    case Record_Fault::Wrong_Kind:
      return indent + "Value " + number + " of the record should be " + std::string(kind) +
             ", but reads \"" + outcome.found + "\".";
    case Record_Fault::Out_Of_Range:
      return indent + "Value " + number + " of the record, \"" + outcome.found +
             "\", is too large for " + std::string(kind) + ".";
    case Record_Fault::Unterminated_Quote:
      return indent + "Value " + number +
             " of the record opens a quoted text that is not closed on its line.";
  }
  return indent;
}

bool Read_Record(Engine_State& state, std::initializer_list<Record_Value> values) {
  const Record_Outcome outcome = Read_Free_Format(state.files.input, std::span(values.begin(), values.size()));
  if (outcome.ok()) return true;
  Stop_Unreadable(state, outcome);
  return false;
}

bool Read_Count_Record(Engine_State& state, int& count, int limit, std::string_view items) {
  int n = count;
  if (!Read_Record(state, {Int_Value(n)})) return false;
  if (n > limit) {
    Stop_Count_Over_Limit(state, items, n, limit);
    return false;
  }
  count = n;
  return true;
}

bool Read_Text_Line(Engine_State& state, std::string& text, std::size_t width) {
  const Record_Outcome outcome = Read_Fixed_Line(state.files.input, text, width);
  if (outcome.ok()) return true;
  Stop_Unreadable(state, outcome);
  return false;
}

}  // namespace vgo
