// The exported entry point of the shared library. The run's state lives for the whole process
// and is renewed at the start of every call: a host that keeps the library loaded gets from
// each call the files the same input gives in a new process.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "control/run_steps.h"
#include "core/call_descriptors.h"
#include "core/error_catalogue.h"
#include "vgo.h"

namespace {

// The engine has one state per process, so one call runs at a time.
std::atomic<bool> g_call_running{false};
// Never destroyed: the host may call VGO during its own shutdown.
vgo::Engine_State* g_state = nullptr;

// A child that the host forks while a call runs holds a copy of the process as the call left
// it, without the thread that ran the call, and with whatever that thread held at the fork (a
// lock of the runtime library, say) taken for ever. Its copies of the call's descriptors are
// closed (a folder's lock, a pipe's end would stay taken while the child lives), and a call in
// the child is refused with a message that says why: a run could wait there for ever on what
// the missing thread held.
std::atomic<bool> g_forked_during_call{false};

void Release_Call_In_Forked_Child() noexcept {
  if (!g_call_running.load(std::memory_order_relaxed)) return;
  vgo::Close_Call_Descriptors();
  g_forked_during_call.store(true, std::memory_order_relaxed);
}

// A call made while another runs returns at once, having touched no file: its message goes to
// standard error in one write. A signal handler of the host may make that call while one runs
// in its own thread, so the refusal does only what such a handler may: a fixed text, one
// write, nothing allocated, and the caller's errno as it was.
constexpr char kCallInProgress[] =
    "\n\n**** Runtime Error No. 33 ****\n\nAnother analysis is running in this program.\n"
    "No analysis performed. Call again when the other analysis has ended.\n";
static_assert(vgo::End_Code(vgo::kCallInProgressError) == 233, "the refusal's text names its error");

constexpr char kForkedDuringCall[] =
    "\n\n**** Runtime Error No. 33 ****\n\nThis process was forked while an analysis ran in it.\n"
    "No analysis performed. Call VGO from a process that was not forked during a call.\n";

int Refuse_Call_In_Progress() noexcept {
  const int saved = errno;
  const bool forked = g_forked_during_call.load(std::memory_order_relaxed);
  const ssize_t written = forked ? write(STDERR_FILENO, kForkedDuringCall, sizeof kForkedDuringCall - 1)
                                 : write(STDERR_FILENO, kCallInProgress, sizeof kCallInProgress - 1);
  static_cast<void>(written);
  errno = saved;
  return vgo::End_Code(vgo::kCallInProgressError);
}

// A write to a pipe whose reader has left fails with EPIPE, which the run reports as a failed
// write; the signal the system sends with it must not end the host. It is blocked in the
// calling thread for the call, and one that the call raised is taken before the host's mask
// comes back. A host that blocks it itself keeps its own mask and what is pending under it.
class Broken_Pipe_Guard {
 public:
  Broken_Pipe_Guard() noexcept {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    blocked_ = pthread_sigmask(SIG_BLOCK, &pipe_, &host_mask_) == 0 && sigismember(&host_mask_, SIGPIPE) == 0;
  }
  ~Broken_Pipe_Guard() {
    if (!blocked_) return;
    const timespec now{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &host_mask_, nullptr);
  }
  Broken_Pipe_Guard(const Broken_Pipe_Guard&) = delete;
  Broken_Pipe_Guard& operator=(const Broken_Pipe_Guard&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t host_mask_{};
  bool blocked_ = false;
};

}  // namespace

extern "C" VGO_API int VGO(void) {
  if (g_call_running.exchange(true, std::memory_order_acquire)) return Refuse_Call_In_Progress();
  // Made by the call that runs, never by one refused (which may be a signal handler's).
  static const bool forks_handled = pthread_atfork(nullptr, nullptr, &Release_Call_In_Forked_Child) == 0;
  static_cast<void>(forks_handled);
  int end_code = vgo::End_Code(vgo::kInternalFault);
  {
    const Broken_Pipe_Guard guard;
    // The run catches what it meets; this catches what making the state meets (memory that
    // runs out), so that nothing ever reaches the host.
    try {
      static const vgo::Run_Steps steps = vgo::Default_Run_Steps();
      vgo::Renew_Engine_State(g_state);
      end_code = vgo::Run_Analysis(*g_state, steps);
    } catch (...) {
      end_code = vgo::End_Code(vgo::kInternalFault);
    }
  }
  g_call_running.store(false, std::memory_order_release);
  return end_code;
}
