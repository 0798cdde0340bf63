// Cost of one whole load case (set-up, iteration to convergence, results page) and of one
// iteration of the loop, against the number of increments; and a count of the allocations
// made inside the iteration loop, which should be none once the line buffers of the files are
// warm. The soil is a stand-in hyperbolic p-y curve, so that the iteration does real work.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "control/iteration.h"
#include "control/load_case_results.h"
#include "control/pile_setup.h"
#include "core/engine_state.h"
#include "core/field_writers.h"
#include "soil/soil_models.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counting replacements of the global allocation functions; the pair stays malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using vgo::Engine_State;

// p = pu y / (y50 + y) with pu growing with depth: the secant modulus pu / (y50 + y).
void Hyperbolic_Criterion(Engine_State& state, int) {
  auto& nodes = state.pile_nodes;
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double pu = 200.0 + 20.0 * nodes.rd_NodeDepth[k];
    nodes.rd_SoilModulus[k] = pu / (0.05 + std::fabs(nodes.rd_Deflection[k]));
  }
}

// A 50 ft pile in one layer, one shear load of 5000 lb (whose largest moment lies between the
// yield moments and the end of the curves); with icom 3 two moment-curvature curves of 150
// points (elastic to a yield moment, then hardening) between which the axial load falls.
std::unique_ptr<Engine_State> Prepared_State(int increments, int icom) {
  auto state = std::make_unique<Engine_State>();
  auto& s = *state;
  for (vgo::Text_Channel* channel : {&s.files.report, &s.files.plot, &s.files.runtime}) channel->open_file("/dev/null");
  s.options.ICOM = icom;
  s.options.IUNITS = vgo::i_USCS;
  vgo::Set_Unit_Labels(s.units, vgo::i_USCS);
  s.solution.i_Number_of_Increments = increments;
  s.solution.i_Max_Iterations = 100;
  s.solution.rd_Tolerance = 1.0E-5;
  s.solution.rd_Max_Deflection = 100.0;
  s.solution.i_Print_Increment = 10;
  s.geometry.rd_PileLength = 600.0;
  s.sections.i_Number_of_Sections = 1;
  auto& rows = s.section_properties;
  rows.i_Number_of_Property_Points = 2;
  rows.rd_Prop_Depth[2] = 600.0;
  for (std::size_t r : {1u, 2u}) {
    rows.rd_Prop_Width[r] = 24.0;
    rows.rd_Prop_Inertia[r] = 2500.0;
    rows.rd_Prop_Modulus[r] = 4.0E6;
    rows.rd_Prop_Area[r] = 400.0;
  }
  s.axial_thrusts.i_Number_of_Axial_Thrusts = 2;
  s.axial_thrusts.Axial_Thrust[2] = 100.0;
  for (std::size_t k : {1u, 2u}) {
    const double yield = k == 1 ? 60.0 : 80.0;  // kip-in
    s.m_ei.M_EI_Point_Count[1][k] = vgo::kMaxCurvePoints;
    for (std::size_t p = 1; p <= vgo::kMaxCurvePoints; ++p) {
      const double phi = 2.0E-7 * static_cast<double>(p);
      const double elastic = 1.0E7 * phi;
      const double M = elastic < yield ? elastic : yield + 3.0E6 * (phi - yield / 1.0E7);
      s.m_ei.M_EI_Curvature[1][k][p] = phi;
      s.m_ei.M_EI_Moment[1][k][p] = M;
      s.m_ei.M_EI_Stiffness[1][k][p] = M / phi;
    }
  }
  s.soil_layers.i_Number_of_Layers = 1;
  s.soil_layers.KSOIL[1] = 1;
  s.soil_layers.XLayerBottom[1] = 600.0;
  vgo::Register_PY_Criterion(s, "SoftClay", &Hyperbolic_Criterion);
  s.load_cases.i_Number_of_Load_Cases = 1;
  s.load_cases.i_LoadType[1] = 1;
  s.load_cases.rd_Load1[1] = 5000.0;
  s.load_cases.rd_AxialLoad[1] = 50000.0;
  s.run.i_Load_Case = 1;
  vgo::Set_Node_Positions(s);
  return state;
}

// One case as the run sequence makes it, from the set-up to the results page.
void Solve_Case(Engine_State& s) {
  vgo::Set_Up_Load_Case(s);
  for (int i = 1; i <= vgo::kMaxNodeIndex; ++i) s.pile_nodes.rd_Deflection[static_cast<std::size_t>(i)] = 0.0;
  vgo::Set_Initial_Soil_Moduli(s);
  vgo::Vuggy_Limestone_Prepass(s);
  vgo::Set_Pile_Head_Conditions(s);
  vgo::Iterate_Load_Case(s);
  vgo::Print_Load_Case_Results(s, 1);
}

void BM_Load_Case(benchmark::State& bench) {
  const int increments = static_cast<int>(bench.range(0));
  auto state = Prepared_State(increments, static_cast<int>(bench.range(1)));
  for (auto _ : bench) {
    Solve_Case(*state);
    if (state->run.i_ErrorNumber != 0) bench.SkipWithError("the case did not converge");
  }
  bench.counters["iterations"] = state->run.i_Iteration;
}

// One pass of the loop (solution, progress lines, p-y pass, and with icom 3 the stiffness
// update before it and after it) from the converged state of the case.
void BM_Iteration(benchmark::State& bench) {
  const int increments = static_cast<int>(bench.range(0));
  auto state = Prepared_State(increments, static_cast<int>(bench.range(1)));
  Solve_Case(*state);
  state->solution.i_Max_Iterations = 1;
  int iteration = 0;
  vgo::Iterate_Pile_Response(*state, 1, 50000.0, iteration);
  const long before = g_allocations.load();
  for (auto _ : bench) {
    vgo::Iterate_Pile_Response(*state, 1, 50000.0, iteration);
    benchmark::DoNotOptimize(state->pile_nodes.rd_Deflection[1]);
  }
  bench.counters["allocations"] = static_cast<double>(g_allocations.load() - before);
}

BENCHMARK(BM_Load_Case)->ArgsProduct({{100, 250, 500}, {1, 3}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Iteration)->ArgsProduct({{100, 250, 500}, {1, 3}})->Unit(benchmark::kMicrosecond);

}  // namespace
