// A host process whose SIGALRM handler forks (a crash reporter, a watchdog): the handler forks
// and reaps a child, then sets the timer again, since a fork may cost more than the time
// between two signals of a periodic timer would leave the interrupted thread.
#pragma once

#include <sys/types.h>

namespace vgo::testing {

// In the host: the forking handler installed and its timer started, every `interval_us`.
void Start_Forking_Alarm(long interval_us);
void Stop_Forking_Alarm();
// The forks the handler has made since it was installed.
int Forks_Made();

// Waits up to `seconds` for the host to end and kills it should it not: true with its wait
// status in `status` when it ended by itself.
bool Host_Ended_In_Time(pid_t host, int seconds, int& status);

}  // namespace vgo::testing
