// The checks of faults: how a failed check ends, in a build with assertions and without.
#include "core/internal_checks.h"

#include <cstdio>
#include <cstdlib>

namespace vgo {

namespace {

// The file's own name: the folder it was built in tells nothing about the fault.
std::string_view File_Name(const char* path) {
  const std::string_view text(path);
  const std::size_t slash = text.find_last_of('/');
  return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

[[noreturn]] void Fail(const std::string& what, Check_Site where) {
  std::string message = what;
  message += " (";
  message += File_Name(where.file);
  message += ':';
  message += std::to_string(where.line);
  message += ')';
#ifdef NDEBUG
  throw Internal_Fault(message);
#else
  std::fprintf(stderr, "vgo: internal check failed: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
#endif
}

}  // namespace

void Fail_Internal_Check(std::string_view what, Check_Site where) {
  Fail("a check failed: " + std::string(what), where);
}

void Fail_Range_Check(std::string_view what, long long value, long long low, long long high,
                      Check_Site where) {
  Fail(std::string(what) + " " + std::to_string(value) + " outside " + std::to_string(low) + ".." +
           std::to_string(high),
       where);
}

}  // namespace vgo
