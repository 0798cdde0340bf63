// Cost of one computation pass of each p-y criterion over a 24 in pile of 500 increments in one
// layer of its soil: "prepared" is a later pass of the load case, which evaluates p(y) from the
// values its first pass prepared; "fresh" forgets them before every pass, as the first pass of
// a load case (and the one-step pass) does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/engine_state.h"
#include "core/field_writers.h"
#include "soil/py_dispatch.h"
#include "soil/py_frame.h"

namespace {

using vgo::Engine_State;

constexpr double kLength = 600.0;
constexpr double kGamma = 60.0 / 1728.0;

// Every field defaults to zero except the unit weight, so each case sets only the values its
// criterion reads, and the rock cases replace kGamma with their own weight.
struct Soil {
  double c = 0.0, eps50 = 0.0, phi = 0.0, rqd = 0.0, gamma = kGamma;
  double k = 0.0;  // the layer's subgrade (or rock) modulus, top and bottom
};

struct Criterion_Case {
  const char* name;
  int code;
  Soil soil;
};

// The name becomes part of the benchmark's name, and the code is what the dispatch reads from
// KSOIL of the single layer.
constexpr Criterion_Case kCases[] = {
    {"soft_clay", 1, {.c = 5.0, .eps50 = 0.01}},
    {"stiff_clay_with_free_water", 2, {.c = 10.0, .eps50 = 0.005, .k = 500.0}},
    {"stiff_clay_without_free_water", 3, {.c = 10.0, .eps50 = 0.005}},
    {"stiff_clay_without_free_water_k", 4, {.c = 10.0, .eps50 = 0.005, .k = 500.0}},
    {"reese_sand", 5, {.phi = 35.0, .k = 90.0}},
    {"api_sand", 6, {.phi = 35.0, .k = 90.0}},
    {"liquefied_sand", 7, {}},
    {"weak_rock", 8, {.c = 500.0, .eps50 = 0.0002, .rqd = 50.0, .gamma = 0.04, .k = 10000.0}},
    {"vuggy_limestone", 9, {.c = 2000.0, .gamma = 0.04}},
    {"cemented_silt", 11, {.c = 5.0, .phi = 30.0, .k = 100.0}},
    {"massive_rock", 16, {.c = 3000.0, .gamma = 0.09, .k = 1.0E6}},
};

// Builds the state by hand rather than through the input steps, with arrays indexed from 1 and all
// three text channels sent to /dev/null; for example, 500 increments give 501 nodes spaced 1.2 in
// apart over 600 in.
std::unique_ptr<Engine_State> Pile_In(const Criterion_Case& c, int increments) {
  auto state = std::make_unique<Engine_State>();
  auto& s = *state;
  for (vgo::Text_Channel* channel : {&s.files.report, &s.files.plot, &s.files.runtime}) channel->open_file("/dev/null");
  s.options.IUNITS = vgo::i_USCS;
  vgo::Set_Unit_Labels(s.units, vgo::i_USCS);
  s.geometry.rd_PileLength = kLength;
  s.solution.i_Number_of_Increments = increments;
  s.soil_profile.rd_JParameter = 0.5;
  auto& rows = s.section_properties;
  rows.i_Number_of_Property_Points = 2;
  rows.rd_Prop_Depth[2] = kLength;
  for (std::size_t r : {1u, 2u}) {
    rows.rd_Prop_Width[r] = 24.0;
    rows.rd_Prop_Inertia[r] = 2500.0;
    rows.rd_Prop_Modulus[r] = 4.0E6;
    rows.rd_Prop_Area[r] = 400.0;
  }
  auto& nodes = s.pile_nodes;
  nodes.i_Number_of_Nodes = increments + 1;
  nodes.rd_IncrementLength = kLength / increments;
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The last node is pinned to kLength so that it meets the layer bottom and the last property
    // depth exactly, rather than at the rounded product (increments) * (600 / increments).
    nodes.rd_NodePosition[k] = i == nodes.i_Number_of_Nodes ? kLength : (i - 1) * nodes.rd_IncrementLength;
    nodes.rd_NodeDepth[k] = nodes.rd_NodePosition[k];
    // A deflected shape of a pile under a head load: large at the head, crossing zero below.
    nodes.rd_Deflection[k] = 0.5 * std::exp(-nodes.rd_NodeDepth[k] / 120.0) * std::cos(nodes.rd_NodeDepth[k] / 80.0);
    nodes.rd_NodeEI[k] = 1.0E10;
  }
  auto& layers = s.soil_layers;
  layers.i_Number_of_Layers = 1;
  layers.KSOIL[1] = c.code;
  layers.XLayerTop[1] = 0.0;
  layers.XLayerBottom[1] = kLength;
  // The layer spans every node, from the first to the last.
  layers.i_TopNodeInLayer[1] = 1;
  layers.i_BottomNodeInLayer[1] = nodes.i_Number_of_Nodes;
  // The modulus is the same at the top and the bottom of the layer, so it does not vary with
  // depth.
  layers.rd_KpyTop[1] = layers.rd_KpyBottom[1] = c.soil.k;
  // Every entry of the array is set to this marker, not only the entry for layer 1.
  for (auto& depth : layers.rd_EquivalentDepth) depth = vgo::kEquivalentDepthNotComputed;
  auto& profile = s.soil_profile;
  auto& weights = s.unit_weights;
  // Both profile points and both weight points carry the same values at 0 and kLength, so every
  // soil property is constant along the pile.
  profile.i_Number_of_Profile_Points = 2;
  weights.i_Number_of_Unit_Weight_Points = 2;
  for (std::size_t k : {1u, 2u}) {
    const double depth = k == 1 ? 0.0 : kLength;
    profile.rd_ProfileDepth[k] = depth;
    profile.rd_Cohesion[k] = c.soil.c;
    profile.rd_Epsilon50[k] = c.soil.eps50;
    profile.rd_FrictionAngle[k] = c.soil.phi;
    profile.rd_RQD[k] = c.soil.rqd;
    weights.rd_UnitWeightDepth[k] = depth;
    weights.rd_EffUnitWeight[k] = c.soil.gamma;
  }
  return state;
}

// The first forget-and-dispatch runs before the timed loop, so a prepared pass finds the values
// that this warm-up left behind, while a fresh pass repeats the preparation inside every timed
// iteration.
void Pass(benchmark::State& bench, const Criterion_Case& c, bool prepared) {
  auto state = Pile_In(c, static_cast<int>(bench.range(0)));
  vgo::Forget_PY_Preparations(*state);
  vgo::PY_Criterion_Dispatch(*state);
  // Only a positive error number skips the benchmark.
  if (state->run.i_ErrorNumber > 0) bench.SkipWithError("the criterion stopped the run");
  for (auto _ : bench) {
    if (!prepared) vgo::Forget_PY_Preparations(*state);
    vgo::PY_Criterion_Dispatch(*state);
    // Reading the modulus at node 2 keeps the pass's result observed.
    benchmark::DoNotOptimize(state->pile_nodes.rd_SoilModulus[2]);
  }
}

// Runs during static initialisation and registers 22 benchmarks (11 cases, each prepared and
// fresh), all at 500 increments; the lambda holds c by reference, which refers into the static
// kCases array.
const bool kRegistered = [] {
  for (const Criterion_Case& c : kCases) {
    for (const bool prepared : {true, false}) {
      const std::string name = std::string("BM_Pass/") + c.name + (prepared ? "/prepared" : "/fresh");
      benchmark::RegisterBenchmark(name.c_str(), [&c, prepared](benchmark::State& bench) { Pass(bench, c, prepared); })
          ->Arg(500)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  // The value is never read; only the registration matters.
  return true;
}();

}  // namespace
