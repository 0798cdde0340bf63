// The mapping behind Paged_Array: anonymous private pages, which the system hands out zero on
// first touch, so a table that a run never reaches costs it nothing.
#include <sys/mman.h>

#include <new>

#include "core/tables/paged_array.h"

namespace vgo {

void* Map_Zero_Pages(std::size_t bytes) {
  void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return pages;
}

void Unmap_Zero_Pages(void* pages, std::size_t bytes) {
  if (pages != nullptr) ::munmap(pages, bytes);
}

}  // namespace vgo
