// The mapping behind Paged_Array: anonymous private pages, which the system hands out zero on
// first touch, so a table that a run never reaches costs it nothing. A table's mapping outlives
// the table: when it goes (the run state is renewed for every call) its touched pages are
// zeroed where they stand and the mapping is kept for the next table of its size. The next run
// then finds the pages it touches already there: a first touch costs the system a page fault,
// which costs more than the zeroing, and a call of the engine would pay dozens of them.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>

#include "core/tables/paged_array.h"

namespace vgo {

namespace {

// Every mapping of the run state, with room for the states that tests build side by side.
constexpr std::size_t kKeptMappings = 64;

struct Kept_Mapping {
  void* pages = nullptr;
  std::size_t bytes = 0;
};

// Only all-zero mappings are kept: nothing of a run passes through here to the next.
std::array<Kept_Mapping, kKeptMappings> g_kept{};

// The list is a store of spare pages, never needed: whoever finds it taken maps or unmaps its
// pages itself rather than wait. So nothing ever waits on it: not a signal handler of the host
// that forks while the interrupted call holds it (a prepare handler taking it there would wait
// for its own thread), and not a child forked while another thread held it, which finds it
// taken for good and does without it.
std::atomic<bool> g_kept_taken{false};

bool Take_Kept_List() noexcept { return !g_kept_taken.exchange(true, std::memory_order_acquire); }
void Free_Kept_List() noexcept { g_kept_taken.store(false, std::memory_order_release); }

bool Page_Is_Zero(const unsigned char* page, std::size_t size) {
  return page[0] == 0 && std::memcmp(page, page + 1, size - 1) == 0;
}

// Zeroes the pages of the mapping that are in memory (a page that was only read maps the
// shared zero page and is left as it is, so that no write copies it) and drops the others,
// which gives back a page the system had moved to swap. False when the system cannot tell.
bool Zero_Touched_Pages(void* pages, std::size_t bytes) {
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (page_size <= 0) return false;
  const auto size = static_cast<std::size_t>(page_size);
  auto* base = static_cast<unsigned char*>(pages);
  const std::size_t count = (bytes + size - 1) / size;
  constexpr std::size_t kChunk = 4096;
  std::array<unsigned char, kChunk> resident{};
  std::size_t absent_from = 0;  // first page of the run of pages not in memory
  for (std::size_t first = 0; first < count; first += kChunk) {
    const std::size_t n = std::min(kChunk, count - first);
    const std::size_t span = std::min(n * size, bytes - first * size);
    if (::mincore(base + first * size, span, resident.data()) != 0) return false;
    for (std::size_t k = 0; k < n; ++k) {
      if ((resident[k] & 1) == 0) continue;
      const std::size_t page = first + k;
      if (page > absent_from && ::madvise(base + absent_from * size, (page - absent_from) * size, MADV_DONTNEED) != 0) {
        return false;
      }
      absent_from = page + 1;
      unsigned char* at = base + page * size;
      const std::size_t length = std::min(size, bytes - page * size);
      if (!Page_Is_Zero(at, length)) std::memset(at, 0, length);
    }
  }
  if (count > absent_from && ::madvise(base + absent_from * size, (count - absent_from) * size, MADV_DONTNEED) != 0) {
    return false;
  }
  return true;
}

}  // namespace

void* Map_Zero_Pages(std::size_t bytes) {
  if (Take_Kept_List()) {
    void* pages = nullptr;
    for (Kept_Mapping& kept : g_kept) {
      if (kept.pages == nullptr || kept.bytes != bytes) continue;
      pages = kept.pages;
      kept = Kept_Mapping{};
      break;
    }
    Free_Kept_List();
    if (pages != nullptr) return pages;
  }
  void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return pages;
}

void Unmap_Zero_Pages(void* pages, std::size_t bytes) {
  if (pages == nullptr) return;
  if (Zero_Touched_Pages(pages, bytes) && Take_Kept_List()) {
    bool kept_here = false;
    for (Kept_Mapping& kept : g_kept) {
      if (kept.pages != nullptr) continue;
      kept = {pages, bytes};
      kept_here = true;
      break;
    }
    Free_Kept_List();
    if (kept_here) return;
  }
  ::munmap(pages, bytes);
}

}  // namespace vgo
