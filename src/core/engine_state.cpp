// The renewal of the run state between the calls of one process: destroyed and built again in
// the same memory, so that no table can be forgotten and no large table is cleared by hand.
#include "core/engine_state.h"

#include <memory>
#include <new>

namespace vgo {

// The memory of the first state comes from the plain operator new, which gives it back below.
static_assert(alignof(Engine_State) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

void Renew_Engine_State(Engine_State*& state) {
  if (state == nullptr) {
    state = new Engine_State;
    return;
  }
  Engine_State* const place = state;
  state = nullptr;
  std::destroy_at(place);
  try {
    // Default-initialised, as the first: every member of every table has its initialiser, so
    // nothing is left to a zeroing of the whole object first (which would clear it twice).
    ::new (static_cast<void*>(place)) Engine_State;
  } catch (...) {
    ::operator delete(place);
    throw;
  }
  state = place;
}

}  // namespace vgo
