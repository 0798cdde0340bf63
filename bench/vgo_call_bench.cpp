// One whole VGO call, as a host makes it: NAMES.DAT and the untagged example's input (its pile
// of 60 ft at 100, 250 or 500 increments) in a scratch folder, the report, plot and runtime
// files written there. BM_VGO_First_Call times the first call of a process, which also
// creates the run state (each in a child forked before this process has called VGO);
// BM_VGO_Call a later call of the same process. The peak memory of a whole run is the host's:
// bench/peak_memory.sh measures it on the vgo program.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "vgo.h"

namespace {

namespace fs = std::filesystem;

// The example's input with the increment count of its pile record (line 3) replaced.
std::string Example_Input(int increments) {
  std::ifstream in(std::string(VGO_EXAMPLES_DIR) + "/untagged-pile/pile.inp", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string input = text.str();
  std::size_t line3 = input.find('\n', input.find('\n') + 1) + 1;
  const std::size_t blank = input.find(' ', line3);
  input.replace(line3, blank - line3, std::to_string(increments));
  return input;
}

bool g_called_here = false;

fs::path Example_Folder(int increments) {
  const fs::path folder = fs::temp_directory_path() / ("vgo_bench_call_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "NAMES.DAT") << "pile.inp\nreport.txt\nplot.txt\nruntime.txt\nBench User\nBench Company\n";
  std::ofstream(folder / "pile.inp", std::ios::binary) << Example_Input(increments);
  return folder;
}

void BM_VGO_First_Call(benchmark::State& bench) {
  if (g_called_here) {
    bench.SkipWithError("this process has called VGO already: run this benchmark first");
    return;
  }
  const fs::path folder = Example_Folder(static_cast<int>(bench.range(0)));
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  bool failed = false;
  for (auto _ : bench) {
    int channel[2];
    if (::pipe(channel) != 0) break;
    const pid_t child = ::fork();
    if (child == 0) {
      const auto start = std::chrono::steady_clock::now();
      const int end_code = VGO();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      const double seconds = end_code == 0 ? took.count() : -1.0;
      const ssize_t written = ::write(channel[1], &seconds, sizeof seconds);
      ::_exit(written == sizeof seconds ? 0 : 1);
    }
    ::close(channel[1]);
    double seconds = -1.0;
    const bool read = ::read(channel[0], &seconds, sizeof seconds) == sizeof seconds;
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    if (!read || seconds < 0.0) {
      failed = true;
      break;
    }
    bench.SetIterationTime(seconds);
  }
  fs::current_path(previous);
  fs::remove_all(folder);
  if (failed) bench.SkipWithError("the run did not end normally");
}

void BM_VGO_Call(benchmark::State& bench) {
  const fs::path folder = Example_Folder(static_cast<int>(bench.range(0)));
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  g_called_here = true;
  int end_code = VGO();
  for (auto _ : bench) {
    end_code = VGO();
    benchmark::DoNotOptimize(end_code);
  }
  fs::current_path(previous);
  if (end_code != 0) bench.SkipWithError("the run did not end normally");
  bench.counters["report_bytes"] = static_cast<double>(fs::file_size(folder / "report.txt"));
  fs::remove_all(folder);
}

BENCHMARK(BM_VGO_First_Call)
    ->ArgNames({"increments"})
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VGO_Call)->ArgNames({"increments"})->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
