// Checks of what only a fault of the engine can break: a count beyond its table once the
// readers have checked it, a node count the pile set-up refused, an index its own loop bounds.
// A value that input may legitimately carry out of range is not checked here; it is limited
// where it is used, as the behaviour of the program.
//
// A check that fails is a fault, never a state to go on from. In a build with assertions (no
// NDEBUG: the sanitizer build) it names itself on standard error and aborts where it stands,
// so that the fault is seen at its place. Otherwise it throws Internal_Fault, which ends the
// run as every fault of the engine ends it: runtime error 91, end code 291, through the error
// stop, with the files as far as they were written.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vgo {

struct Internal_Fault : std::logic_error {
  using std::logic_error::logic_error;
};

// Where a check stands, its call's file and line. They come from the builtins that g++ and
// clang both know, as default arguments: clang 14 with this standard library has no
// std::source_location.
struct Check_Site {
  const char* file;
  int line;
};

[[noreturn]] void Fail_Internal_Check(std::string_view what, Check_Site where);
[[noreturn]] void Fail_Range_Check(std::string_view what, long long value, long long low, long long high,
                                   Check_Site where);

// `what` says what should have held, for instance "node count within the arrays".
inline void Check_Internal(bool holds, std::string_view what,
                           const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (!holds) [[unlikely]] Fail_Internal_Check(what, {file, line});
}

// The value itself when low <= value <= high, in the place of a clamp that would hide the
// fault. `what` names the value, for instance "layer count".
template <class Int>
Int Checked_In_Range(Int value, Int low, Int high, std::string_view what,
                     const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (value < low || value > high) [[unlikely]] {
    Fail_Range_Check(what, static_cast<long long>(value), static_cast<long long>(low), static_cast<long long>(high),
                     {file, line});
  }
  return value;
}

// The rows of a table to go through for a count: none for a count below one, as input may
// give it; above the table's limit only a fault carries a count, the readers having stopped
// at a larger one.
inline int Checked_Count(int count, int limit, std::string_view what,
                         const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (count > limit) [[unlikely]] Fail_Range_Check(what, count, 0, limit, {file, line});
  return count < 0 ? 0 : count;
}

// The value itself, checked not to pass the limit that only a fault passes; what lies below
// is left as it is.
inline int Checked_At_Most(int value, int limit, std::string_view what,
                           const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (value > limit) [[unlikely]] Fail_Range_Check(what, value, 0, limit, {file, line});
  return value;
}

}  // namespace vgo
