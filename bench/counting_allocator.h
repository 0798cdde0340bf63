// Counting replacements of the global allocation functions for the benchmarks that show that
// a computation allocates nothing: include this header in exactly one file of the benchmark
// program. The pair stays malloc and free.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace vgo_bench {

inline std::atomic<long> g_allocations{0};

}  // namespace vgo_bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  vgo_bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
