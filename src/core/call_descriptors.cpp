// The descriptors a call holds, in slots of the process that a forked child reads without a
// lock.
#include "core/call_descriptors.h"

#include <unistd.h>

#include <atomic>

namespace vgo {

namespace {

// A call holds at most three folders, three outputs and their copies at once; room to spare.
constexpr int kSlots = 32;
// Each slot holds its descriptor plus one: zero is a free slot, as every slot starts.
std::atomic<int> g_slots[kSlots];

}  // namespace

void Hold_Call_Descriptor(int fd) noexcept {
  if (fd < 0) return;
  for (std::atomic<int>& slot : g_slots) {
    int free = 0;
    if (slot.compare_exchange_strong(free, fd + 1)) return;
  }
}

void Drop_Call_Descriptor(int fd) noexcept {
  if (fd < 0) return;
  for (std::atomic<int>& slot : g_slots) {
    int held = fd + 1;
    if (slot.compare_exchange_strong(held, 0)) return;
  }
}

void Close_Call_Descriptors() noexcept {
  for (std::atomic<int>& slot : g_slots) {
    const int held = slot.exchange(0);
    if (held > 0) ::close(held - 1);
  }
}

}  // namespace vgo
