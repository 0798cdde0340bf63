// The exported entry point of the shared library. The run's state lives for the whole process
// and is renewed at the start of every call: a host that keeps the library loaded gets from
// each call the files the same input gives in a new process.
#include "vgo.h"

#include "control/run_steps.h"

extern "C" VGO_API int VGO(void) {
  // The run catches what it meets; this catches what making the state meets (memory that runs
  // out), so that nothing ever reaches the host.
  try {
    // Never destroyed: the host may call VGO during its own shutdown.
    static vgo::Engine_State* state = nullptr;
    static const vgo::Run_Steps steps = vgo::Default_Run_Steps();
    vgo::Renew_Engine_State(state);
    return vgo::Run_Analysis(*state, steps);
  } catch (...) {
    return vgo::kEndCodeInternalFault;
  }
}
