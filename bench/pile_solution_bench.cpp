// One finite-difference solution against the number of increments: the time should grow
// linearly (the recursion and the back-substitution) over a fixed head system.
#include <benchmark/benchmark.h>

#include <memory>

#include "control/pile_solution.h"
#include "core/engine_state.h"

namespace {

void BM_Solve_Pile_Deflections(benchmark::State& bench) {
  auto state = std::make_unique<vgo::Engine_State>();
  auto& nodes = state->pile_nodes;
  const int increments = static_cast<int>(bench.range(0));
  nodes.i_Number_of_Nodes = increments + 1;
  nodes.rd_IncrementLength = 1000.0 / increments;
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    nodes.rd_NodeEI[static_cast<std::size_t>(i)] = 1.0e10;
    nodes.rd_SoilModulus[static_cast<std::size_t>(i)] = 1000.0;
  }
  state->head.i_HeadLoadType = 1;
  state->head.rd_HeadShear = 10000.0;
  for (auto _ : bench) {
    vgo::Solve_Pile_Deflections(*state);
    benchmark::DoNotOptimize(nodes.rd_Deflection[1]);
  }
  bench.SetComplexityN(increments);
}

BENCHMARK(BM_Solve_Pile_Deflections)->RangeMultiplier(2)->Range(40, 500)->Complexity(benchmark::oN);

}  // namespace
