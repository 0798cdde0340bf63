// The computation pass: each layer with nodes reaches the criterion its key selects, in
// ascending order, with the rock count and the below-rock marks; a layer without a criterion
// keeps its moduli, and a failing criterion ends the pass. A stand-in takes the place of a
// model's criterion only in the state it is handed to.
#include "soil/py_dispatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "soil/soil_models.h"
#include "support/py_harness.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::PY_Harness;

constexpr int kSoftClay = 1, kSand = 5, kWeakRock = 8, kFrozen = 15;

struct Call {
  int L, itop, ibot, rock_count;
};
std::vector<Call> calls;

// A stand-in criterion: records how it was called and gives its nodes the modulus 100 L.
void Recording_Criterion(Engine_State& state, int L) {
  auto& nodes = state.pile_nodes;
  calls.push_back({L, nodes.ITOP, nodes.IBOT, state.py.i_RockLayerCount});
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) nodes.rd_SoilModulus[i] = 100.0 * L;
}

void Failing_Criterion(Engine_State& state, int L) {
  Recording_Criterion(state, L);
  state.run.i_ErrorNumber = 112;
}

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
};

TEST_F(Dispatch, AStandInByKeyChangesTheModuliOfItsLayerOnly) {
  PY_Harness h(100.0, 10);
  h.layer(kSoftClay, 0.0, 50.0, {}, {});
  h.layer(kFrozen, 50.0, 100.0, {}, {});
  PY_Criterion_Stand_Ins stand_ins;
  ASSERT_TRUE(Put_Stand_In(stand_ins, "SoftClay", &Recording_Criterion));
  h.state().criterion_stand_ins = &stand_ins;
  PY_Criterion_Dispatch(h.state());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].itop, 1);
  EXPECT_EQ(calls[0].ibot, 5);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(h.modulus(i), 100.0) << i;
  // Frozen soil has no criterion: its nodes (node 6 at 50 belongs to it) keep their moduli.
  for (int i = 6; i <= 11; ++i) EXPECT_EQ(h.modulus(i), 50000.0) << i;
  EXPECT_EQ(h.error(), 0);
}

TEST_F(Dispatch, LayersInOrderWithTheRockCountAndBelowRockMarks) {
  PY_Harness h(100.0, 10);
  h.layer(kSand, 0.0, 25.0, {}, {});
  h.layer(kWeakRock, 25.0, 45.0, {}, {});
  h.layer(kSand, 45.0, 47.0, {}, {});  // holds no node
  h.layer(kSand, 47.0, 100.0, {}, {});
  PY_Criterion_Stand_Ins stand_ins;
  ASSERT_TRUE(Put_Stand_In(stand_ins, "Sand", &Recording_Criterion));
  ASSERT_TRUE(Put_Stand_In(stand_ins, "WeakRock", &Recording_Criterion));
  h.state().criterion_stand_ins = &stand_ins;
  PY_Criterion_Dispatch(h.state());
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].L, 1);
  EXPECT_EQ(calls[0].rock_count, 0);
  EXPECT_EQ(calls[1].L, 2);
  EXPECT_EQ(calls[1].itop, 4);
  EXPECT_EQ(calls[1].ibot, 5);
  EXPECT_EQ(calls[1].rock_count, 0);
  EXPECT_EQ(calls[2].L, 4);
  EXPECT_EQ(calls[2].rock_count, 1);
  const auto& marks = h.state().soil_layers.b_BelowRock;
  EXPECT_FALSE(marks[1]);
  EXPECT_FALSE(marks[2]);
  EXPECT_FALSE(marks[3]);
  EXPECT_TRUE(marks[4]);
  EXPECT_EQ(h.state().py.i_RockLayerCount, 1);
  // A later pass starts its count again; the mark stays.
  h.state().soil_layers.KSOIL[2] = kSand;
  calls.clear();
  PY_Criterion_Dispatch(h.state());
  EXPECT_EQ(calls[2].rock_count, 0);
  EXPECT_TRUE(marks[4]);
}

TEST_F(Dispatch, AFailingCriterionEndsThePass) {
  PY_Harness h(100.0, 10);
  h.layer(kSoftClay, 0.0, 50.0, {}, {});
  h.layer(kSand, 50.0, 100.0, {}, {});
  PY_Criterion_Stand_Ins stand_ins;
  ASSERT_TRUE(Put_Stand_In(stand_ins, "SoftClay", &Failing_Criterion));
  ASSERT_TRUE(Put_Stand_In(stand_ins, "Sand", &Recording_Criterion));
  h.state().criterion_stand_ins = &stand_ins;
  PY_Criterion_Dispatch(h.state());
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(h.error(), 112);
  EXPECT_EQ(h.modulus(8), 50000.0);
}

TEST_F(Dispatch, ACodeOfNoModelMatchesNothing) {
  PY_Harness h(100.0, 10);
  h.layer(kSoftClay, 0.0, 50.0, {}, {});
  h.layer(kSoftClay, 50.0, 100.0, {}, {});
  PY_Criterion_Stand_Ins stand_ins;
  ASSERT_TRUE(Put_Stand_In(stand_ins, "SoftClay", &Recording_Criterion));
  h.state().criterion_stand_ins = &stand_ins;
  h.state().soil_layers.KSOIL[1] = 0;
  h.state().soil_layers.KSOIL[2] = 17;
  PY_Criterion_Dispatch(h.state());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(h.modulus(1), 50000.0);
}

void Stub_Criterion(Engine_State&, int) {}

TEST(CriterionOfLayer, TheStandInsHandedToTheStateHoldAndFrozenSoilHasNoCriterion) {
  auto state = testing::Make_State();
  auto& layers = state->soil_layers;
  layers.i_Number_of_Layers = 2;
  layers.KSOIL[1] = kFrozen;
  layers.KSOIL[2] = kSoftClay;
  const PY_Criterion table_criterion = Soil_Model_Of_Code(kSoftClay)->criterion;
  ASSERT_NE(table_criterion, nullptr);
  EXPECT_EQ(Criterion_Of_Layer(*state, 1), nullptr);
  EXPECT_EQ(Criterion_Of_Layer(*state, 2), table_criterion);
  PY_Criterion_Stand_Ins stand_ins;
  ASSERT_TRUE(Put_Stand_In(stand_ins, "SoftClay", &Stub_Criterion));
  // Stand-ins that no state holds change nothing.
  EXPECT_EQ(Criterion_Of_Layer(*state, 2), table_criterion);
  state->criterion_stand_ins = &stand_ins;
  EXPECT_EQ(Criterion_Of_Layer(*state, 2), &Stub_Criterion);
  EXPECT_EQ(Criterion_Of_Layer(*state, 1), nullptr);
  // Another state of the same process keeps the table's own.
  auto other = testing::Make_State();
  other->soil_layers = state->soil_layers;
  EXPECT_EQ(Criterion_Of_Layer(*other, 2), table_criterion);
  // A null stand-in puts the table's own back; a key of no model puts nothing in place.
  ASSERT_TRUE(Put_Stand_In(stand_ins, "SoftClay", nullptr));
  EXPECT_EQ(Criterion_Of_Layer(*state, 2), table_criterion);
  const PY_Criterion_Stand_Ins before = stand_ins;
  EXPECT_FALSE(Put_Stand_In(stand_ins, "Clay", &Stub_Criterion));
  EXPECT_EQ(stand_ins.by_code, before.by_code);
}

}  // namespace
}  // namespace vgo
