// A fixed-size table too large to clear with every run state: its elements live in memory
// that the system maps, already zero, page by page as a run first touches them. The table
// keeps its fixed limit, but a run pays in time and memory only for the part it uses. Indexed
// and iterated as std::array is, so the tables that hold one read as plain arrays.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace vgo {

// Zero-filled memory of `bytes` bytes, mapped on demand; throws std::bad_alloc, as new would,
// when the system has no room for it.
void* Map_Zero_Pages(std::size_t bytes);
// The memory goes back zeroed where it was touched, and the next table of its size takes it
// with the pages it kept; or, past what is kept, to the system.
void Unmap_Zero_Pages(void* pages, std::size_t bytes);

template <class T, std::size_t N>
class Paged_Array {
  // Zero bytes must be a valid element: plain values (its default, as the element types'
  // test checks) that memcpy may copy.
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  static_assert(std::is_aggregate_v<T> || std::is_trivially_default_constructible_v<T>);

 public:
  using value_type = T;
  using size_type = std::size_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;

  Paged_Array() : data_(static_cast<T*>(Map_Zero_Pages(kBytes))) {}
  Paged_Array(const Paged_Array& other) : Paged_Array() { std::memcpy(data_, other.data_, kBytes); }
  // The moved-from table is left zero, as a new one.
  Paged_Array(Paged_Array&& other) : Paged_Array() { std::swap(data_, other.data_); }
  Paged_Array& operator=(const Paged_Array& other) {
    if (this != &other) std::memcpy(data_, other.data_, kBytes);
    return *this;
  }
  // `table = Type{}` clears a table without touching its pages.
  Paged_Array& operator=(Paged_Array&& other) noexcept {
    std::swap(data_, other.data_);
    return *this;
  }
  ~Paged_Array() { Unmap_Zero_Pages(data_, kBytes); }

  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  static constexpr std::size_t size() { return N; }
  T* begin() { return data_; }
  T* end() { return data_ + N; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + N; }
  void fill(const T& value) {
    for (T& element : *this) element = value;
  }

 private:
  static constexpr std::size_t kBytes = sizeof(T) * N;
  T* data_;
};

}  // namespace vgo
