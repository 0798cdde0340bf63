// One thrust's moment-curvature curve of a 24 in drilled shaft with 8 bars, computed to
// exhaustion (150 neutral-axis searches at most, three section evaluations per iteration).
// Goal: under 0.3 ms per thrust; the allocations counter must read 0, as nothing is allocated
// per point.
#include <benchmark/benchmark.h>

#include <memory>

#include "counting_allocator.h"
#include "core/engine_state.h"
#include "section/axial_capacity.h"
#include "section/moment_curvature.h"
#include "section/section_driver.h"
#include "section/station_setup.h"


namespace {

// Builds one drilled-shaft section record by hand, with report and plot going to memory, then
// prepares the working set, axial capacities and EI variables once, outside the timing, for a
// single thrust of zero at index 1.
void BM_Drilled_Shaft_Curve(benchmark::State& bench) {
  auto state = std::make_unique<vgo::Engine_State>();
  auto& s = *state;
  s.files.report.open_memory();
  s.files.plot.open_memory();
  s.options.IUNITS = vgo::i_USCS;
  s.options.ICOM = 3;
  s.sections.i_Number_of_Sections = 1;
  s.run.i_Current_Section = 1;
  auto& r = s.sections.record[1];
  r.Section_Type_Code = vgo::kDrilledShaft;
  r.rd_fc = 4000.0;
  r.rd_Section_Diameter = 24.0;
  r.rd_Rebar_Yield_Stress = 60000.0;
  r.rd_Rebar_Modulus = 29000000.0;
  r.b_Rebar_In_Circle = true;
  r.i_Number_of_Bars = 8;
  r.i_Bars_Per_Bundle = 1;
  r.rd_Circle_Bar_Diameter = 1.0;
  r.rd_Circle_Bar_Area = 0.79;
  r.rd_Rebar_Cover = 3.0;
  vgo::Prepare_Section_Working_Set(s);
  vgo::Compute_Axial_Capacities(s);
  const auto& m = s.section.materials;
  vgo::Initialize_EI_Vars(s, 0.0, 0.0, false, m.i_Concrete_Model_Code, m.i_Core_Concrete_Model_Code);
  auto& mc = s.section.mc;
  mc.rd_Section_Thrust[1] = 0.0;
  mc.i_Number_of_Section_Thrusts = 1;
  mc.i_Thrust_Index = 1;
  // The first curvature step depends on the 24 in diameter and on the unit system.
  const double increment = vgo::First_Curvature_Increment(24.0, vgo::i_USCS);
  long allocations = 0;
  for (auto _ : bench) {
    // The flags and the starting neutral axis at half the depth are reset before each curve, so
    // every timed pass starts from the same state and not from the previous curve's end.
    auto& st = s.section.stresses;
    st.b_Steel_Yielded = st.b_Steel_Above_Sixty_Percent = st.b_Concrete_Cracked = st.b_Cracked_By_Thrust = false;
    mc.rd_Neutral_Axis = s.section.geometry.rd_Depth / 2.0;
    // The counter is read only around the curve, so allocations made during setup and by the
    // benchmark loop itself are not counted.
    const long before = vgo_bench::g_allocations.load(std::memory_order_relaxed);
    vgo::Compute_Thrust_Curve(s, 1, increment);
    allocations += vgo_bench::g_allocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(mc.rd_Nominal_Moment[1]);
  }
  // These counters describe the curve from the final pass.
  bench.counters["points"] = mc.i_Curve_Point_Count[1];
  bench.counters["allocations"] = static_cast<double>(allocations);
  bench.counters["capacity_kip_in"] = mc.rd_Nominal_Moment[1];
  // The error number is checked once, after all passes have run.
  if (s.run.i_ErrorNumber != 0) bench.SkipWithError("the curve stopped with an error");
}

BENCHMARK(BM_Drilled_Shaft_Curve)->Unit(benchmark::kMillisecond);

}  // namespace
