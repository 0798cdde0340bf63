/*
 * Installs a SIGALRM handler that forks a child which exits at once, reaps it, counts the fork and
 * starts a fresh one-shot timer, so no alarm arrives while a fork is under way; Host_Ended_In_Time
 * polls the host every 10 ms and kills it once the time runs out.
 */
#include "support/forking_host.h"

#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vgo::testing {
namespace {

volatile sig_atomic_t g_forks = 0;
volatile long g_interval_us = 0;

void Fork_And_Reap(int) {
  // The handler restores errno so that fork, waitpid and setitimer cannot change what the
  // interrupted code reads.
  const int saved = errno;
  const pid_t child = fork();
  if (child == 0) _exit(0);
  if (child > 0) waitpid(child, nullptr, 0);
  g_forks = g_forks + 1;
  const itimerval again{{0, 0}, {0, g_interval_us}};
  setitimer(ITIMER_REAL, &again, nullptr);
  errno = saved;
}

}  // namespace

void Start_Forking_Alarm(long interval_us) {
  g_forks = 0;
  g_interval_us = interval_us;
  struct sigaction forking {};
  forking.sa_handler = &Fork_And_Reap;
  forking.sa_flags = SA_RESTART;
  sigaction(SIGALRM, &forking, nullptr);
  const itimerval first{{0, 0}, {0, interval_us}};
  setitimer(ITIMER_REAL, &first, nullptr);
}

void Stop_Forking_Alarm() {
  const itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
}

int Forks_Made() { return g_forks; }

bool Host_Ended_In_Time(pid_t host, int seconds, int& status) {
  status = -1;
  bool ended = false;
  for (int waited = 0; waited < seconds * 100 && !ended; ++waited) {
    ended = waitpid(host, &status, WNOHANG) == host;
    if (!ended) usleep(10000);
  }
  if (!ended) {
    kill(host, SIGKILL);
    waitpid(host, &status, 0);
  }
  return ended;
}

}  // namespace vgo::testing
