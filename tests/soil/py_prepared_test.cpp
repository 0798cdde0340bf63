// The two steps of the criteria: a later pass of the same load case evaluates p(y) from what the
// first pass prepared and gives the moduli, node loads, resistances, warnings and texts of a
// pass made afresh, to the last bit; the prepared values are made again when the deflection
// changes its sign class on sloping ground, when the bending stiffness a criterion reads
// changes, or when a new load case starts, and not otherwise (a soil change within a load case
// is not seen).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "soil/criteria/criteria.h"
#include "soil/py_dispatch.h"
#include "soil/py_frame.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::PY_Harness;
using testing::Soil_Values;

enum Code {
  kSoftClay = 1,
  kStfClyBW = 2,
  kStfClyAW = 3,
  kStfClyAK = 4,
  kSand = 5,
  kAPISand = 6,
  kLiqSand = 7,
  kWeakRock = 8,
  kVuggy = 9,
  kPiedmont = 10,
  kCemSilt = 11,
  kLoess = 12,
  kElastic = 13,
  kUserPY = 14,
  kMassRock = 16,
};

constexpr double kB = 24.0;
constexpr double kLength = 480.0;
constexpr int kIncrements = 20;
constexpr int kNodes = kIncrements + 1;
constexpr double kGamma = 60.0 / 1728.0;
constexpr double kEI = 4.0E10;

// Deflections along the pile (in): both signs, zero, around the sign tolerances of the
// sloping-ground factors, and far beyond the ultimate resistance of every curve.
constexpr std::array<double, kNodes> kDeflections{0.0,  1.0E-5, -1.0E-4, 2.0E-3, -0.01,   0.05,  -0.1,
                                                  0.3,  -0.6,   1.2,     -2.4,   5.0,     0.0,   -1.0E-15,
                                                  1.0E-15, 0.02, -0.02,  0.5,    -1.0E-21, 3.0,  -8.0};

struct Layer {
  int code;
  double top, bottom;
  Soil_Values at_top, at_bottom;
};

// A pile in the layers of one case, with the inputs each model reads beyond the soil values.
struct Criterion_Case {
  const char* name;
  std::vector<Layer> layers;
  bool cyclic = false;
  std::function<void(PY_Harness&)> extra = nullptr;
};

void Subgrade(PY_Harness& h, int L, double top, double bottom) {
  h.state().soil_layers.rd_KpyTop[L] = top;
  h.state().soil_layers.rd_KpyBottom[L] = bottom;
}

const Soil_Values kSoftClayValues{10.0, 0.01, 0.0, 0.0, kGamma};  // 1,440 psf: warned at every pass
const Soil_Values kStiffClayValues{10.0, 0.005, 0.0, 0.0, kGamma};
const Soil_Values kWeakStiffClay{2.0, 0.005, 0.0, 0.0, kGamma};  // below the range: warned
const Soil_Values kSandValues{0.0, 0.0, 50.0, 0.0, kGamma};      // above 48 degrees: warned
const Soil_Values kAPIValues{0.0, 0.0, 35.0, 0.0, kGamma};
const Soil_Values kSiltValues{5.0, 0.0, 30.0, 0.0, kGamma};
const Soil_Values kWeakRockValues{500.0, 0.0002, 0.0, 50.0, 0.04};  // qu, k_rm, RQD
const Soil_Values kVuggyValues{500.0, 0.0, 0.0, 0.0, 0.04};         // below the range: warned
const Soil_Values kMassiveValues{3000.0, 0.0, 0.0, 0.0, 0.09};
const Soil_Values kPlainValues{0.0, 0.0, 0.0, 0.0, 0.05};

std::vector<Criterion_Case> Cases() {
  auto one = [](int code, const Soil_Values& v) { return std::vector<Layer>{{code, 0.0, kLength, v, v}}; };
  std::vector<Criterion_Case> cases;
  cases.push_back({"soft clay", one(kSoftClay, kSoftClayValues)});
  cases.push_back({"soft clay cyclic", one(kSoftClay, kSoftClayValues), true});
  cases.push_back({"Reese sand", one(kSand, kSandValues), false, [](PY_Harness& h) { Subgrade(h, 1, 90.0, 90.0); }});
  cases.push_back({"stiff clay with free water", one(kStfClyBW, kStiffClayValues), false,
                   [](PY_Harness& h) { Subgrade(h, 1, 500.0, 0.0); }});
  cases.push_back({"stiff clay with free water cyclic", one(kStfClyBW, kWeakStiffClay), true});
  cases.push_back({"stiff clay without free water", one(kStfClyAW, kStiffClayValues)});
  cases.push_back({"stiff clay without free water cyclic", one(kStfClyAW, kWeakStiffClay), true});
  cases.push_back({"stiff clay without free water with k", one(kStfClyAK, kStiffClayValues), false,
                   [](PY_Harness& h) { Subgrade(h, 1, 500.0, 1000.0); }});
  cases.push_back({"stiff clay without free water with k cyclic", one(kStfClyAK, kWeakStiffClay), true,
                   [](PY_Harness& h) { Subgrade(h, 1, 200.0, 0.0); }});
  cases.push_back({"API sand", one(kAPISand, kAPIValues), false, [](PY_Harness& h) { Subgrade(h, 1, 90.0, 90.0); }});
  cases.push_back({"API sand cyclic, default k", one(kAPISand, kAPIValues), true});
  cases.push_back({"liquefied sand", one(kLiqSand, kPlainValues)});
  cases.push_back({"weak rock", one(kWeakRock, kWeakRockValues), false,
                   [](PY_Harness& h) { Subgrade(h, 1, 10000.0, 10000.0); }});
  cases.push_back({"vuggy limestone", one(kVuggy, kVuggyValues)});
  cases.push_back({"massive rock", one(kMassRock, kMassiveValues), false,
                   [](PY_Harness& h) { Subgrade(h, 1, 1.0E6, 2.0E6); }});
  cases.push_back({"cemented silt", one(kCemSilt, kSiltValues), false, [](PY_Harness& h) { Subgrade(h, 1, 100.0, 100.0); }});
  cases.push_back({"cemented silt cyclic, default k", one(kCemSilt, kSiltValues), true});
  cases.push_back({"loess", one(kLoess, kPlainValues), false, [](PY_Harness& h) {
                     h.state().soil_profile.rd_ConeTipResistance[1] = 100.0;
                     h.state().soil_profile.rd_ConeTipResistance[2] = 500.0;
                     h.state().options.rd_NumberOfCycles = 5.0;
                   }});
  cases.push_back({"Piedmont residual soil", one(kPiedmont, kPlainValues), false, [](PY_Harness& h) {
                     auto& profile = h.state().soil_profile;
                     profile.i_FieldTestType[1] = profile.i_FieldTestType[2] = 1;
                     profile.rd_N60[1] = 10.0;
                     profile.rd_N60[2] = 40.0;
                   }});
  cases.push_back({"elastic subgrade", one(kElastic, kPlainValues), false, [](PY_Harness& h) {
                     h.state().soil_profile.rd_ElasticSubgrade[1] = 100.0;
                     h.state().soil_profile.rd_ElasticSubgrade[2] = 200.0;
                   }});
  cases.push_back({"user p-y curves", one(kUserPY, kPlainValues), false, [](PY_Harness& h) {
                     h.user_curve(1, 0.0, {{0.0, 0.0}, {0.5, 100.0}, {2.0, 150.0}});
                     h.user_curve(2, kLength, {{0.0, 0.0}, {0.5, 400.0}, {0.5, 450.0}, {2.0, 600.0}});
                   }});
  // The layering correction reads the resistances of the layers above, and a liquefied layer
  // lends its copy to a layer whose correction finds its resistance nearly zero.
  cases.push_back({"clays and sands with the layering correction",
                   {{kSoftClay, 0.0, 96.0, kSoftClayValues, kSoftClayValues},
                    {kStfClyBW, 96.0, 192.0, kStiffClayValues, kStiffClayValues},
                    {kAPISand, 192.0, 288.0, kAPIValues, kAPIValues},
                    {kStfClyAW, 288.0, 384.0, kStiffClayValues, kStiffClayValues},
                    {kCemSilt, 384.0, kLength, kSiltValues, kSiltValues}},
                   false,
                   [](PY_Harness& h) {
                     Subgrade(h, 3, 90.0, 90.0);
                     Subgrade(h, 5, 100.0, 100.0);
                   }});
  cases.push_back({"liquefied sand above sand and stiff clay",
                   {{kLiqSand, 0.0, 120.0, kPlainValues, kPlainValues},
                    {kSand, 120.0, 240.0, kAPIValues, kAPIValues},
                    {kStfClyAK, 240.0, kLength, kStiffClayValues, kStiffClayValues}},
                   true,
                   [](PY_Harness& h) {
                     Subgrade(h, 2, 90.0, 90.0);
                     Subgrade(h, 3, 500.0, 500.0);
                   }});
  // A weak rock whose strength starts at 0 on its boundary with the sand above: that node has
  // no curve and writes its line at every pass. Below the rock the layers take no correction.
  cases.push_back({"sand above rock above clay",
                   {{kSand, 0.0, 96.0, kAPIValues, kAPIValues},
                    {kWeakRock, 96.0, 192.0, {0.0, 0.0002, 0.0, 50.0, 0.04}, kWeakRockValues},
                    {kVuggy, 192.0, 288.0, kVuggyValues, kVuggyValues},
                    {kMassRock, 288.0, 384.0, kMassiveValues, kMassiveValues},
                    {kSoftClay, 384.0, kLength, kSoftClayValues, kSoftClayValues}},
                   false,
                   [](PY_Harness& h) {
                     Subgrade(h, 1, 90.0, 90.0);
                     Subgrade(h, 2, 10000.0, 10000.0);
                     Subgrade(h, 4, 1.0E6, 1.0E6);
                   }});
  return cases;
}

PY_Harness Pile(const Criterion_Case& c, double slope) {
  PY_Harness h(kLength, kIncrements);
  for (const Layer& layer : c.layers) h.layer(layer.code, layer.top, layer.bottom, layer.at_top, layer.at_bottom);
  h.pile_width(kB);
  auto& s = h.state();
  s.options.b_Cyclic = c.cyclic;
  s.options.rd_NumberOfCycles = c.cyclic ? 100.0 : 0.0;
  if (c.extra) c.extra(h);
  s.geometry.rd_EffectiveSlope = slope;
  // Soil movement along the pile: the node loads come from the moduli.
  s.soil_movement.i_Number_of_Soil_Movement_Points = 2;
  for (int i = 1; i <= kNodes; ++i) {
    s.pile_nodes.rd_NodeSoilMovement[i] = i % 3 == 0 ? 0.01 : 0.0;
    s.pile_nodes.rd_NodeEI[i] = kEI;
  }
  return h;
}

// One computation pass over every layer, as the iteration makes it.
void Pass(PY_Harness& h, bool new_load_case) {
  h.map_nodes_to_layers();
  if (new_load_case) Forget_PY_Preparations(h.state());
  PY_Criterion_Dispatch(h.state());
}

// Everything a pass leaves that the rest of the run reads.
void Expect_Same_State(PY_Harness& reused, PY_Harness& fresh) {
  const Engine_State& a = reused.state();
  const Engine_State& b = fresh.state();
  ASSERT_EQ(a.run.i_ErrorNumber, b.run.i_ErrorNumber);
  for (int i = 1; i <= kNodes; ++i) {
    EXPECT_EQ(a.pile_nodes.rd_SoilModulus[i], b.pile_nodes.rd_SoilModulus[i]) << "node " << i;
    EXPECT_EQ(a.pile_nodes.rd_NodeLoad[i], b.pile_nodes.rd_NodeLoad[i]) << "node " << i;
  }
  for (int L = 1; L <= a.soil_layers.i_Number_of_Layers; ++L) {
    EXPECT_EQ(a.soil_layers.rd_LayerUltimateResistance[L], b.soil_layers.rd_LayerUltimateResistance[L]) << L;
    EXPECT_EQ(a.soil_layers.rd_SavedUltimateResistance[L], b.soil_layers.rd_SavedUltimateResistance[L]) << L;
    EXPECT_EQ(a.soil_layers.rd_EquivalentDepth[L], b.soil_layers.rd_EquivalentDepth[L]) << L;
    EXPECT_EQ(a.soil_layers.rd_KpyBottom[L], b.soil_layers.rd_KpyBottom[L]) << L;
  }
  EXPECT_EQ(a.warnings.i_WarningCount, b.warnings.i_WarningCount);
  const PY_Context& p = a.py;
  const PY_Context& q = b.py;
  EXPECT_EQ(p.i_RockLayerCount, q.i_RockLayerCount);
  EXPECT_EQ(p.b_AtInterface, q.b_AtInterface);
  for (const auto field : {&PY_Context::rd_PointDiameter, &PY_Context::rd_PointCohesion, &PY_Context::rd_PointAvgCohesion,
                           &PY_Context::rd_PointAvgUnitWeight, &PY_Context::rd_PointPhi, &PY_Context::rd_PointAlpha,
                           &PY_Context::rd_PointBeta, &PY_Context::rd_PointK0, &PY_Context::rd_PointKa,
                           &PY_Context::rd_PointKp, &PY_Context::rd_PointDepthBelowGround}) {
    EXPECT_EQ(p.*field, q.*field);
  }
  EXPECT_EQ(a.pile_properties.rd_WidthAtDepth, b.pile_properties.rd_WidthAtDepth);
  EXPECT_EQ(a.pile_properties.rd_EIAtDepth, b.pile_properties.rd_EIAtDepth);
  EXPECT_EQ(a.options.rd_NumberOfCycles, b.options.rd_NumberOfCycles);
  EXPECT_EQ(reused.runtime(), fresh.runtime());
  EXPECT_EQ(reused.report(), fresh.report());
}

TEST(Prepared_PY_Pass, EveryCriterionsLaterPassEqualsAFreshOneOnFlatAndSlopingGroundWhateverTheDeflection) {
  struct Later_Pass {
    double factor;     // on the deflections
    double ei_factor;  // on the bending stiffness, as a nonlinear analysis changes it
  };
  static constexpr std::array<Later_Pass, 6> kPasses{
      {{1.0, 1.0}, {0.5, 1.0}, {-1.0, 1.0}, {4.0, 0.5}, {0.0, 0.5}, {-0.25, 2.0}}};
  for (const Criterion_Case& c : Cases()) {
    for (const double slope : {0.0, 0.2, -0.2}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", slope " << slope);
      PY_Harness fresh = Pile(c, slope);
      PY_Harness reused = Pile(c, slope);
      for (int i = 1; i <= kNodes; ++i) {
        fresh.deflection(i, kDeflections[i - 1]);
        reused.deflection(i, kDeflections[i - 1]);
      }
      Pass(fresh, true);
      Pass(reused, true);  // prepares
      ASSERT_EQ(reused.error(), 0);
      for (const Later_Pass& later : kPasses) {
        for (PY_Harness* h : {&fresh, &reused}) {
          auto& nodes = h->state().pile_nodes;
          for (int i = 1; i <= kNodes; ++i) {
            nodes.rd_Deflection[i] = later.factor * kDeflections[i - 1];
            nodes.rd_NodeEI[i] = later.ei_factor * kEI;
          }
        }
        Pass(fresh, true);
        Pass(reused, false);  // the same load case
        Expect_Same_State(reused, fresh);
      }
    }
  }
}

TEST(Prepared_PY_Pass, WithinALoadCaseNoCriterionReadsItsInputAgainAndANewLoadCaseReadsIt) {
  // A wider pile changes every curve but the user's, whose lower curve is moved up instead
  // (the points of the two curves are read where the curve is evaluated).
  for (const Criterion_Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    PY_Harness h = Pile(c, 0.0);
    for (int i = 1; i <= kNodes; ++i) h.deflection(i, kDeflections[i - 1]);
    Pass(h, true);
    std::vector<double> first;
    for (int i = 1; i <= kNodes; ++i) first.push_back(h.modulus(i));
    h.pile_width(2.0 * kB);
    h.state().user_py_curves.rd_UserCurveP[2][0] = kLength / 2.0;
    Pass(h, false);
    std::vector<double> again, anew;
    for (int i = 1; i <= kNodes; ++i) again.push_back(h.modulus(i));
    EXPECT_EQ(again, first);
    Pass(h, true);
    for (int i = 1; i <= kNodes; ++i) anew.push_back(h.modulus(i));
    // The new load case gives the moduli of a pile that had the changed soil from the start.
    PY_Harness changed = Pile(c, 0.0);
    for (int i = 1; i <= kNodes; ++i) changed.deflection(i, kDeflections[i - 1]);
    changed.pile_width(2.0 * kB);
    changed.state().user_py_curves.rd_UserCurveP[2][0] = kLength / 2.0;
    Pass(changed, true);
    std::vector<double> expected;
    for (int i = 1; i <= kNodes; ++i) expected.push_back(changed.modulus(i));
    EXPECT_EQ(anew, expected);
    EXPECT_NE(anew, first);
  }
}

// The pass driver, with a law that records its calls: the preparing pass begins once and
// prepares, keeps and evaluates each node in order; a later pass only repeats the warnings and
// evaluates the kept values; a node whose values no longer hold, a stop in the preparing pass
// and a new load case each make the next pass prepare again; print mode prepares (prints) and
// keeps nothing.
struct Recorded {
  std::vector<std::string> calls;
  int stale_node = 0;   // Still_Current is false here
  int stop_at = 0;      // Prepare stops here
  int evaluations_until_stop = -1;
  int preparations = 0;
};
Recorded g_recorded;

struct Recording_Law {
  struct Node {
    double value;
    int warning;
  };
  static constexpr PY_Law_Hooks kHooks{.repeat_warnings = true, .still_current = true, .begin_preparing_pass = true};
  Engine_State& state;
  int L;

  void Begin_Preparing_Pass() { g_recorded.calls.push_back("begin"); }
  bool Still_Current(const Node&, int i) const { return i != g_recorded.stale_node; }
  bool Prepare(const PY_Point& pt, Node& node) {
    g_recorded.calls.push_back("prepare " + std::to_string(pt.i));
    if (pt.i == g_recorded.stop_at) return false;
    node.value = 100.0 * g_recorded.preparations + pt.i;
    node.warning = pt.i == 2 ? -3041 : 0;
    return true;
  }
  void Repeat_Warnings(const Node& node) {
    if (node.warning != 0) g_recorded.calls.push_back("warn");
  }
  bool Evaluate(const PY_Point& pt, const Node& node) {
    g_recorded.calls.push_back("evaluate " + std::to_string(pt.i));
    state.pile_nodes.rd_SoilModulus[pt.i] = node.value;
    return g_recorded.evaluations_until_stop < 0 || g_recorded.evaluations_until_stop-- > 0;
  }
};

void Recording_Criterion(Engine_State& state, int L) {
  Run_PY_Pass<Recording_Law>(state, L);
  ++g_recorded.preparations;
}

// Laws that break the contract of the pass driver in one way each: the driver's build refuses
// every one (Run_PY_Pass asserts the same condition), where a hook found only if present
// would leave the faulty one uncalled.
struct Law_Steps {
  struct Node {
    double value;
  };
  Engine_State& state;
  int L;
  bool Prepare(const PY_Point&, Node&) { return true; }
  void Evaluate(const PY_Point&, const Node&) {}
};
struct Undeclared_Law : Law_Steps {};
struct Non_Const_Still_Current : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{.still_current = true};
  bool Still_Current(const Node&, int) { return true; }
};
struct Misspelt_Still_Current : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{.still_current = true};
  bool Still_Curent(const Node&, int) const { return true; }
};
struct Undeclared_Still_Current : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{};
  bool Still_Current(const Node&, int) const { return true; }
};
struct Still_Current_By_Node_Alone : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{.still_current = true};
  bool Still_Current(const Node&) const { return true; }
};
struct Repeat_Warnings_By_Value : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{.repeat_warnings = true};
  void Repeat_Warnings(Node) {}
};
struct Undeclared_Repeat_Warnings : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{};
  void Repeat_Warnings(const Node&) {}
};
struct Nodes_Can_Change_As_Int : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{.still_current = true, .nodes_can_change = true};
  bool Still_Current(const Node&, int) const { return true; }
  int Nodes_Can_Change() const { return 1; }
};
// Nodes_Can_Change spares Still_Current its look at the nodes: without Still_Current the driver
// would never call it.
struct Nodes_Can_Change_Without_Still_Current : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{.nodes_can_change = true};
  bool Nodes_Can_Change() const { return true; }
};
struct Undeclared_Begin_Preparing_Pass : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{};
  void Begin_Preparing_Pass() {}
};
struct End_Evaluating_Pass_Without_Layer : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{.end_evaluating_pass = true};
  void End_Evaluating_Pass() {}
};
struct Evaluate_Of_A_Copy {
  struct Node {
    double value;
  };
  static constexpr PY_Law_Hooks kHooks{};
  bool Prepare(const PY_Point&, Node&) { return true; }
  void Evaluate(const PY_Point&, Node&) {}
};
struct Every_Hook_Declared : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{.repeat_warnings = true,
                                       .still_current = true,
                                       .nodes_can_change = true,
                                       .begin_preparing_pass = true,
                                       .end_evaluating_pass = true};
  void Repeat_Warnings(const Node&) const {}
  bool Still_Current(const Node&, int) const { return true; }
  bool Nodes_Can_Change() const { return true; }
  void Begin_Preparing_Pass() {}
  void End_Evaluating_Pass(int) {}
};
struct No_Hook_Declared : Law_Steps {
  static constexpr PY_Law_Hooks kHooks{};
};

template <class... Law>
constexpr bool kNoneHolds = (!PY_Law_Contract_Holds<Law> && ...);
static_assert(kNoneHolds<Undeclared_Law, Non_Const_Still_Current, Misspelt_Still_Current, Undeclared_Still_Current,
                         Still_Current_By_Node_Alone, Repeat_Warnings_By_Value, Undeclared_Repeat_Warnings,
                         Nodes_Can_Change_As_Int, Nodes_Can_Change_Without_Still_Current, Undeclared_Begin_Preparing_Pass, End_Evaluating_Pass_Without_Layer,
                         Evaluate_Of_A_Copy>);
static_assert(PY_Law_Contract_Holds<Every_Hook_Declared> && PY_Law_Contract_Holds<No_Hook_Declared> &&
              PY_Law_Contract_Holds<Recording_Law>);

TEST(PY_Pass_Driver, PreparesOnceEvaluatesEveryPassAndPreparesAgainWhenValuesNoLongerHold) {
  using Calls = std::vector<std::string>;
  PY_Harness h(30.0, 2);
  h.layer(kSoftClay, 0.0, 30.0, kSoftClayValues, kSoftClayValues);
  auto& state = h.state();
  g_recorded = {};
  h.compute(&Recording_Criterion, 1);
  EXPECT_EQ(g_recorded.calls, (Calls{"begin", "prepare 1", "evaluate 1", "prepare 2", "evaluate 2", "prepare 3",
                                     "evaluate 3"}));
  EXPECT_EQ(h.modulus(3), 3.0);
  // The later passes of the load case: the kept values, made by the first pass.
  for (int pass = 1; pass <= 2; ++pass) {
    g_recorded.calls.clear();
    Recording_Criterion(state, 1);
    EXPECT_EQ(g_recorded.calls, (Calls{"evaluate 1", "warn", "evaluate 2", "evaluate 3"}));
    EXPECT_EQ(h.modulus(3), 3.0);
  }
  // One node's values no longer hold: the whole layer is prepared again.
  g_recorded.calls.clear();
  g_recorded.stale_node = 2;
  Recording_Criterion(state, 1);
  EXPECT_EQ(g_recorded.calls.front(), "begin");
  EXPECT_EQ(g_recorded.calls.size(), 7u);
  EXPECT_EQ(h.modulus(3), 303.0);
  g_recorded.stale_node = 0;
  // An evaluation that stops the run ends the pass at its node.
  g_recorded.calls.clear();
  g_recorded.evaluations_until_stop = 0;
  Recording_Criterion(state, 1);
  EXPECT_EQ(g_recorded.calls, (Calls{"evaluate 1"}));
  g_recorded.evaluations_until_stop = -1;
  // A stop in the preparing pass ends it there and keeps nothing: the next pass prepares.
  g_recorded.calls.clear();
  Forget_PY_Preparations(state);
  g_recorded.stop_at = 2;
  Recording_Criterion(state, 1);
  EXPECT_EQ(g_recorded.calls, (Calls{"begin", "prepare 1", "evaluate 1", "prepare 2"}));
  g_recorded.stop_at = 0;
  g_recorded.calls.clear();
  Recording_Criterion(state, 1);
  EXPECT_EQ(g_recorded.calls.front(), "begin");
  EXPECT_EQ(g_recorded.calls.size(), 7u);
}

TEST(PY_Pass_Driver, PrintModePreparesEachDepthAndKeepsNothing) {
  using Calls = std::vector<std::string>;
  PY_Harness h(30.0, 2);
  h.layer(kSoftClay, 0.0, 30.0, kSoftClayValues, kSoftClayValues);
  g_recorded = {};
  h.print(&Recording_Criterion, 1, {5.0, 20.0});
  EXPECT_EQ(g_recorded.calls, (Calls{"begin", "prepare 1", "prepare 2"}));
  // Nothing was kept for the computation passes.
  g_recorded.calls.clear();
  h.compute(&Recording_Criterion, 1);
  EXPECT_EQ(g_recorded.calls.front(), "begin");
}

}  // namespace
}  // namespace vgo
