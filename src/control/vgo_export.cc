// The exported entry point of the shared library. The run's state lives for the whole process,
// so a second call starts from what the first left, except what every call initialises.
#include "vgo.h"

#include "control/run_steps.h"

extern "C" VGO_API int VGO(void) {
  // The run catches what it meets; this catches what the state's first making meets (memory
  // that runs out), so that nothing ever reaches the host.
  try {
    // Never destroyed: the host may call VGO during its own shutdown.
    static vgo::Engine_State* state = new vgo::Engine_State();
    static const vgo::Run_Steps steps = vgo::Default_Run_Steps();
    return vgo::Run_Analysis(*state, steps);
  } catch (...) {
    return vgo::kEndCodeInternalFault;
  }
}
