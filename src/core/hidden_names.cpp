// The hidden names of the outputs' new and kept files: the process's count and the stems.
#include "core/hidden_names.h"

#include <atomic>
#include <cstdint>

namespace vgo {

namespace {

// Shared by every try in the process, so that no two tries, of one call or of calls one after
// the other, give a file the same name.
std::atomic<unsigned long> g_new_file_count{0};

constexpr std::size_t kWholeNameInStem = 183;

}  // namespace

unsigned long Next_Hidden_File_Count() { return ++g_new_file_count; }

std::string Hidden_Stem(std::string_view base) {
  if (base.size() <= kWholeNameInStem) return std::string(base);
  // FNV-1a, 64 bits.
  std::uint64_t digest = 14695981039346656037ULL;
  for (const char c : base) {
    digest ^= static_cast<unsigned char>(c);
    digest *= 1099511628211ULL;
  }
  std::string stem(base.substr(0, kWholeNameInStem));
  stem += '~';
  constexpr char kHex[] = "0123456789abcdef";
  for (int shift = 60; shift >= 0; shift -= 4) stem += kHex[(digest >> shift) & 0xFU];
  return stem;
}

}  // namespace vgo
