// The plot records of one moment-curvature curve (150 points), as the section tables write
// them for every thrust of every section. Goal: the allocations counter reads 0, as nothing is
// allocated per point once the plot file's line and buffer have their size.
#include <benchmark/benchmark.h>

#include "core/channels.h"
#include "core/plot_records.h"
#include "counting_allocator.h"

namespace {

void BM_Curve_Plot_Records(benchmark::State& bench) {
  vgo::Text_Channel plot;
  if (!plot.open_file("/dev/null", vgo::Flushing::kWhenFull)) {
    bench.SkipWithError("/dev/null cannot be opened");
    return;
  }
  constexpr int kPoints = 150;
  const auto write_curve = [&plot] {
    for (int p = 1; p <= kPoints; ++p) {
      vgo::Write_Plot_Line5(plot, vgo::Plot_Curve_Kind::Nonlinear, 1.25 * p, 3.0E7, 1.0E-5 * p, 10, 100, p);
    }
  };
  write_curve();  // the line and the buffer take their size
  long allocations = 0;
  for (auto _ : bench) {
    const long before = vgo_bench::g_allocations.load(std::memory_order_relaxed);
    write_curve();
    allocations += vgo_bench::g_allocations.load(std::memory_order_relaxed) - before;
  }
  bench.counters["allocations"] = static_cast<double>(allocations);
}

BENCHMARK(BM_Curve_Plot_Records)->Unit(benchmark::kMicrosecond);

}  // namespace
