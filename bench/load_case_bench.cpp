// Cost of one whole load case (set-up, iteration to convergence, results page) and of one
// iteration of the loop, against the number of increments; and a count of the allocations
// made inside the iteration loop, which should be none once the line buffers of the files are
// warm. Two soils: a stand-in hyperbolic p-y curve (with moment-curvature tables for icom 3),
// and the real soft clay and sand criteria on the 24-inch pipe of the untagged example, read,
// echoed and converted by the run's own steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <unistd.h>

#include "control/iteration.h"
#include "control/node_response.h"
#include "control/pile_solution.h"
#include "control/load_case_results.h"
#include "control/pile_setup.h"
#include "control/run_steps.h"
#include "core/engine_state.h"
#include "core/field_writers.h"
#include "soil/py_dispatch.h"
#include "counting_allocator.h"
#include "soil/soil_models.h"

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

const vgo::PY_Criterion_Stand_Ins kHyperbolic = [] {
  vgo::PY_Criterion_Stand_Ins stand_ins;
  vgo::Put_Stand_In(stand_ins, "SoftClay", &Hyperbolic_Criterion);
  return stand_ins;
}();

// A 50 ft pile in one layer of soft clay (which the benchmarks give the hyperbolic stand-in),
// one shear load of 5000 lb (whose largest moment lies between the yield moments and the end
// of the curves); with icom 3 two moment-curvature curves of 150 points (elastic to a yield
// moment, then hardening) between which the axial load falls.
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
  vgo::Compute_Load_Case_Results(s, 1);
  vgo::Print_Load_Case_Results(s, 1);
}

void BM_Load_Case(benchmark::State& bench) {
  const int increments = static_cast<int>(bench.range(0));
  auto state = Prepared_State(increments, static_cast<int>(bench.range(1)));
  state->criterion_stand_ins = &kHyperbolic;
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
  state->criterion_stand_ins = &kHyperbolic;
  Solve_Case(*state);
  state->solution.i_Max_Iterations = 1;
  int iteration = 0;
  vgo::Iterate_Pile_Response(*state, 1, 50000.0, iteration);
  const long before = vgo_bench::g_allocations.load();
  for (auto _ : bench) {
    vgo::Iterate_Pile_Response(*state, 1, 50000.0, iteration);
    benchmark::DoNotOptimize(state->pile_nodes.rd_Deflection[1]);
  }
  bench.counters["allocations"] = static_cast<double>(vgo_bench::g_allocations.load() - before);
}

BENCHMARK(BM_Load_Case)->ArgsProduct({{100, 250, 500}, {1, 3}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Iteration)->ArgsProduct({{100, 250, 500}, {1, 3}})->Unit(benchmark::kMicrosecond);

// The untagged example's pile (24-inch steel pipe, 60 ft, constant EI, 20 000 lb at the head)
// in one soil from 0 to 70 ft: soft clay (cohesion 400 to 1000 psf, eps50 0.02 to 0.01) or
// Reese sand (34 degrees, k 90 pci).
enum Soil { kSoftClay = 0, kSand = 1 };

std::string Real_Soil_Input(int increments, int soil) {
  std::string text = "Benchmark pile in one layer\n1 1 0 0 0\n";
  text += std::to_string(increments) + " 2 0.0 60.0 0.0\n";
  text += "0 24 1942 27.8 2.9E7\n60 24 1942 27.8 2.9E7\n";
  text += "1 3 2 0 0\n";
  text += soil == kSoftClay ? "1 0 70 0\n" : "5 0 70 90\n";
  text += "0 50\n20 50\n70 60\n";
  text += soil == kSoftClay ? "0 400 0 0.02\n70 1000 0 0.01\n" : "0 0 34 0\n70 0 34 0\n";
  text += "0 1 0\n1\n1 20000 0 0\n0\n2 1 0\n100 1.0E-5 10.0\n";
  return text;
}

// The runtime file is a real file, flushed line by line as in a run; report and plot go
// through their buffers to /dev/null.
const std::string& Runtime_Scratch_File() {
  static const std::string path = "/tmp/vgo_bench_runtime_" + std::to_string(::getpid()) + ".txt";
  return path;
}

std::unique_ptr<Engine_State> Real_Soil_State(int increments, int soil) {
  auto state = std::make_unique<Engine_State>();
  auto& s = *state;
  const vgo::Run_Steps steps = vgo::Default_Run_Steps();
  vgo::Initialize_Run(s);
  s.files.report.open_file("/dev/null", vgo::Flushing::kWhenFull);
  s.files.plot.open_file("/dev/null", vgo::Flushing::kWhenFull);
  s.files.runtime.open_file(Runtime_Scratch_File(), vgo::Flushing::kEveryLine);
  s.files.input.open_text(Real_Soil_Input(increments, soil));
  steps.read_untagged(s);
  vgo::Set_Unit_Labels(s.units, s.options.IUNITS);
  steps.echo_input(s);
  steps.convert_uscs(s);
  s.soil_layers.XLayerTop[1] = s.geometry.rd_GroundSurfaceDepth;
  vgo::Set_Node_Positions(s);
  s.run.rd_InputPileLength = s.geometry.rd_PileLength;
  s.run.i_Load_Case = 1;
  return state;
}

// One case of the run sequence, from the set-up to the results page; the allocations made by
// the iteration to convergence (its first, preparing pass included) are added to `allocations`.
void Solve_Real_Case(Engine_State& s, const vgo::Run_Steps& steps, long* allocations = nullptr) {
  s.run.i_Iteration = 0;
  s.geometry.rd_PileLength = s.run.rd_InputPileLength;
  s.pile_nodes.rd_IncrementLength = s.geometry.rd_PileLength / s.solution.i_Number_of_Increments;
  steps.set_up_load_case(s);
  for (int i = 1; i <= vgo::kMaxNodeIndex; ++i) s.pile_nodes.rd_Deflection[static_cast<std::size_t>(i)] = 0.0;
  steps.initial_soil_moduli(s);
  steps.set_head_conditions(s);
  const long before = vgo_bench::g_allocations.load();
  steps.iterate_load_case(s);
  if (allocations != nullptr) *allocations += vgo_bench::g_allocations.load() - before;
  vgo::Reset_Section_Maxima(s, 1);
  steps.print_load_case_results(s);
}

void BM_Real_Load_Case(benchmark::State& bench) {
  auto state = Real_Soil_State(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)));
  const vgo::Run_Steps steps = vgo::Default_Run_Steps();
  // The first case of the process allocates the criteria's store and warms the line buffers.
  Solve_Real_Case(*state, steps);
  long allocations = 0;
  for (auto _ : bench) {
    Solve_Real_Case(*state, steps, &allocations);
    if (state->run.i_ErrorNumber != 0) bench.SkipWithError("the case did not converge");
  }
  bench.counters["iterations"] = state->run.i_Iteration;
  bench.counters["loop_allocations"] = static_cast<double>(allocations);
}

// One iteration of the loop as it runs once the criteria have prepared the case: solution,
// progress line, p-y pass (each in its own benchmark too, to show where the time goes).
enum Part { kWholeIteration = 0, kSolution = 1, kProgressLine = 2, kPYPass = 3 };

void BM_Real_Iteration(benchmark::State& bench) {
  auto state = Real_Soil_State(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)));
  const vgo::Run_Steps steps = vgo::Default_Run_Steps();
  Solve_Real_Case(*state, steps);
  auto& s = *state;
  const int part = static_cast<int>(bench.range(2));
  const long before = vgo_bench::g_allocations.load();
  for (auto _ : bench) {
    if (part == kWholeIteration || part == kSolution) vgo::Solve_Pile_Deflections(s);
    if (part == kWholeIteration || part == kProgressLine) vgo::Write_Iteration_Progress_Line(s, 1, 12);
    if (part == kWholeIteration || part == kPYPass) vgo::PY_Criterion_Dispatch(s);
    benchmark::DoNotOptimize(s.pile_nodes.rd_SoilModulus[2]);
  }
  if (s.run.i_ErrorNumber != 0) bench.SkipWithError("an iteration failed");
  bench.counters["allocations"] = static_cast<double>(vgo_bench::g_allocations.load() - before);
  bench.counters["nodes"] = s.pile_nodes.i_Number_of_Nodes;
}

// The results page of the converged case alone (report and plot records through their buffers).
void BM_Real_Results_Page(benchmark::State& bench) {
  auto state = Real_Soil_State(static_cast<int>(bench.range(0)), kSoftClay);
  const vgo::Run_Steps steps = vgo::Default_Run_Steps();
  Solve_Real_Case(*state, steps);
  for (auto _ : bench) {
    vgo::Reset_Section_Maxima(*state, 1);
    steps.print_load_case_results(*state);
  }
}

BENCHMARK(BM_Real_Load_Case)
    ->ArgNames({"increments", "sand"})
    ->ArgsProduct({{100, 250, 500}, {kSoftClay, kSand}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Real_Iteration)
    ->ArgNames({"increments", "sand", "part"})
    ->ArgsProduct({{100, 250, 500}, {kSoftClay, kSand}, {kWholeIteration, kSolution, kProgressLine, kPYPass}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Real_Results_Page)->ArgNames({"increments"})->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
