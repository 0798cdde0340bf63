// One finite-difference solution against the number of increments: the time should grow
// linearly (the recursion and the back-substitution) over a fixed head system. The stability
// test of a converged solution beside it, also linear, at a small share of a solution.
#include <benchmark/benchmark.h>

#include <memory>

#include "control/pile_solution.h"
#include "control/pile_stability.h"
#include "core/engine_state.h"

namespace {

std::unique_ptr<vgo::Engine_State> Uniform_Pile(int increments) {
  auto state = std::make_unique<vgo::Engine_State>();
  auto& nodes = state->pile_nodes;
  nodes.i_Number_of_Nodes = increments + 1;
  nodes.rd_IncrementLength = 1000.0 / increments;
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    nodes.rd_NodeEI[static_cast<std::size_t>(i)] = 1.0e10;
    nodes.rd_SoilModulus[static_cast<std::size_t>(i)] = 1000.0;
  }
  state->head.i_HeadLoadType = 1;
  state->head.rd_HeadShear = 10000.0;
  return state;
}

// A thrust below the buckling load: the test factorises the stiffness once and passes.
void BM_Stable_Under_Head_Thrust(benchmark::State& bench) {
  const int increments = static_cast<int>(bench.range(0));
  auto state = Uniform_Pile(increments);
  state->head.rd_HeadAxialLoad = 1.0E5;
  for (auto _ : bench) benchmark::DoNotOptimize(vgo::Stable_Under_Head_Thrust(*state));
  bench.SetComplexityN(increments);
}

void BM_Solve_Pile_Deflections(benchmark::State& bench) {
  const int increments = static_cast<int>(bench.range(0));
  auto state = Uniform_Pile(increments);
  auto& nodes = state->pile_nodes;
  for (auto _ : bench) {
    vgo::Solve_Pile_Deflections(*state);
    benchmark::DoNotOptimize(nodes.rd_Deflection[1]);
  }
  bench.SetComplexityN(increments);
}

BENCHMARK(BM_Solve_Pile_Deflections)->RangeMultiplier(2)->Range(40, 500)->Complexity(benchmark::oN);
BENCHMARK(BM_Stable_Under_Head_Thrust)->RangeMultiplier(2)->Range(40, 500)->Complexity(benchmark::oN);

}  // namespace
