// One iteration of an analysis of type 3 on a cracked drilled shaft: the 24 in shaft with 8 No. 8
// bars, 40 ft in soft clay, 100 increments (101 nodes), under 12 kips at a free head
// (tests/fixtures/keyword/cracked_shaft.vgo), its curve computed by the run's own section
// steps. The case is run to convergence once; the benchmarks
// then repeat the loop's body (solution, progress line, p-y pass, stiffness update) and its
// parts on the converged state. Goal for the whole iteration: at most 50 k instructions under
// callgrind, e.g.
//   valgrind --tool=callgrind --toggle-collect='*Shaft_Iteration_Body*'
//     build-release/bench/shaft_iteration_bench --benchmark_filter='part:0'
// (one command line): the instructions collected divided by the counter body_calls (every call
// of the process, the benchmark's trial runs included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "control/bending_stiffness.h"
#include "control/iteration.h"
#include "control/pile_solution.h"
#include "control/run_steps.h"
#include "core/engine_state.h"
#include "soil/py_dispatch.h"

namespace {

namespace fs = std::filesystem;
using vgo::Engine_State;

// The shaft's input, which its whole-run tests read too.
const char* const kShaftInput = VGO_FIXTURES_DIR "/keyword/cracked_shaft.vgo";

// The whole run in a scratch folder; the state keeps the converged case afterwards.
std::unique_ptr<Engine_State> Converged_Shaft_State() {
  const fs::path folder = fs::temp_directory_path() / ("vgo_shaft_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::copy_file(kShaftInput, folder / "shaft.inp", fs::copy_options::overwrite_existing);
  std::ofstream(folder / "NAMES.DAT") << "shaft.inp\nshaft.out\nshaft.plt\nshaft.msg\nBench\nBench\n";
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  auto state = std::make_unique<Engine_State>();
  const int end_code = vgo::Run_Analysis(*state, vgo::Default_Run_Steps());
  fs::current_path(previous);
  fs::remove_all(folder);
  if (end_code > 0) return nullptr;
  auto& s = *state;
  s.files.report.open_file("/dev/null", vgo::Flushing::kWhenFull);
  s.files.plot.open_file("/dev/null", vgo::Flushing::kWhenFull);
  s.files.runtime.open_file("/dev/null", vgo::Flushing::kWhenFull);
  s.run.i_Load_Case = 1;
  return state;
}

enum Part { kWholeIteration = 0, kSolution = 1, kPYPass = 2, kStiffnessUpdate = 3 };

long g_body_calls = 0;

// Not inlined, so that callgrind can collect this alone.
[[gnu::noinline]] void Shaft_Iteration_Body(Engine_State& s, int part) {
  ++g_body_calls;
  if (part == kWholeIteration || part == kSolution) vgo::Solve_Pile_Deflections(s);
  if (part == kWholeIteration) vgo::Write_Iteration_Progress_Line(s, 1, 12);
  if (part == kWholeIteration || part == kPYPass) vgo::PY_Criterion_Dispatch(s);
  if (part == kWholeIteration || part == kStiffnessUpdate) {
    double P = vgo::Axial_Load_In_Thrust_Units(s, s.head.rd_HeadAxialLoad);
    int K = vgo::Axial_Thrust_Index(s.axial_thrusts, P);
    vgo::Update_Nodal_Bending_Stiffness(s, K, P);
  }
}

void BM_Shaft_Iteration(benchmark::State& bench) {
  auto state = Converged_Shaft_State();
  if (state == nullptr) {
    bench.SkipWithError("the shaft run ended with an error");
    return;
  }
  const int part = static_cast<int>(bench.range(0));
  for (auto _ : bench) {
    Shaft_Iteration_Body(*state, part);
    benchmark::DoNotOptimize(state->pile_nodes.rd_NodeEI[50]);
  }
  if (state->run.i_ErrorNumber > 0) bench.SkipWithError("an iteration failed");
  bench.counters["nodes"] = state->pile_nodes.i_Number_of_Nodes;
  bench.counters["body_calls"] = static_cast<double>(g_body_calls);
}

BENCHMARK(BM_Shaft_Iteration)
    ->ArgNames({"part"})
    ->Arg(kWholeIteration)
    ->Arg(kSolution)
    ->Arg(kPYPass)
    ->Arg(kStiffnessUpdate)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
