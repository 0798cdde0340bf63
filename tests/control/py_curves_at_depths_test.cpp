// The printed p-y curves at user depths: which criterion prints which depth and in what
// order, the spacing lines, the depth above the ground (error 23), the layers without a
// curve, and the node model rebuilt afterwards.
#include "control/py_curves_at_depths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/fortran_format.h"
#include "soil/py_dispatch.h"
#include "soil/soil_models.h"
#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kSoftClay = 1, kSand = 5, kFrozen = 15, kMassRock = 16;

// Writes one line per depth it is given: layer, depth number, depth, mode and rock count.
void Recording_Criterion(Engine_State& state, int L) {
  const auto& nodes = state.pile_nodes;
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
    state.files.report.line("curve L" + fmt::I0(L) + " k" + fmt::I0(i) + " at " + fmt::I0(std::lround(nodes.rd_NodePosition[i])) +
                            " print " + fmt::I0(state.options.PrintPYCurves) + " rock " +
                            fmt::I0(state.py.i_RockLayerCount));
  }
}

void Failing_Criterion(Engine_State& state, int) { state.run.i_ErrorNumber = 99; }

// The recording criterion in place of the soft clay and sand criteria.
PY_Criterion_Stand_Ins Recording_Stand_Ins() {
  PY_Criterion_Stand_Ins stand_ins;
  Put_Stand_In(stand_ins, "SoftClay", &Recording_Criterion);
  Put_Stand_In(stand_ins, "Sand", &Recording_Criterion);
  return stand_ins;
}

// Three layers 0-10, 10-20, 20-100 of the given models on a 100-long pile in 10 increments.
PY_Harness Three_Layers(int code1 = kSoftClay, int code2 = kSand, int code3 = kSoftClay) {
  PY_Harness h(100.0, 10);
  h.layer(code1, 0.0, 10.0, {}, {});
  h.layer(code2, 10.0, 20.0, {}, {});
  h.layer(code3, 20.0, 100.0, {}, {});
  return h;
}

// With the stand-ins given, or the criteria of the soil model table.
void Print_At(PY_Harness& h, std::initializer_list<double> depths, const PY_Criterion_Stand_Ins* stand_ins = nullptr) {
  auto& state = h.state();
  state.criterion_stand_ins = stand_ins;
  state.options.PrintPYCurves = 1;
  state.py_depths.i_Number_of_PY_Depths = 0;
  for (double d : depths) state.py_depths.rd_PYDepth[++state.py_depths.i_Number_of_PY_Depths] = d;
  Print_PY_Curves_At_Depths(state);
}

const Lines kHeading{std::string(80, '-'), std::string(20, ' ') + "p-y Curves Reported for Specified Depths",
                     std::string(80, '-')};

Lines With_Heading(std::initializer_list<std::string> lines) {
  Lines all = kHeading;
  all.insert(all.end(), lines);
  return all;
}

void Expect_Node_Model_Rebuilt(PY_Harness& h) {
  const auto& nodes = h.state().pile_nodes;
  const auto& layers = h.state().soil_layers;
  EXPECT_EQ(nodes.i_Number_of_Nodes, 11);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(nodes.rd_NodePosition[i], (i - 1) * 10.0) << i;
  EXPECT_EQ(layers.i_TopNodeInLayer[1], 1);
  EXPECT_EQ(layers.i_BottomNodeInLayer[1], 1);
  EXPECT_EQ(layers.i_TopNodeInLayer[2], 2);
  EXPECT_EQ(layers.i_TopNodeInLayer[3], 3);
  EXPECT_EQ(layers.i_BottomNodeInLayer[3], 11);
}

TEST(PrintedPYCurves, ByLayerInDepthOrderWithSpacingLines) {
  const PY_Criterion_Stand_Ins recording = Recording_Stand_Ins();
  PY_Harness h = Three_Layers(kSoftClay, kSoftClay, kSand);
  h.state().soil_layers.XLayerBottom[2] = 40.0;
  h.state().soil_layers.XLayerTop[3] = 40.0;
  // 5 and 8 in layer 1, 30 in layer 2, nothing in layer 3.
  Print_At(h, {5.0, 8.0, 30.0}, &recording);
  EXPECT_EQ(h.error(), 0);
  EXPECT_EQ(h.report(), With_Heading({"curve L1 k1 at 5 print 1 rock 0", "curve L1 k2 at 8 print 1 rock 0", "", "",
                                      "", "curve L2 k3 at 30 print 1 rock 0", "", "", ""}));
}

TEST(PrintedPYCurves, ABoundaryDepthBelongsToTheLowerLayerAndTheGroundDepthPasses) {
  const PY_Criterion_Stand_Ins recording = Recording_Stand_Ins();
  PY_Harness h = Three_Layers();
  h.state().soil_layers.b_BelowRock[2] = true;
  Print_At(h, {0.0, 10.0, 100.0}, &recording);
  EXPECT_EQ(h.error(), 0);
  EXPECT_EQ(h.report(), With_Heading({"curve L1 k1 at 0 print 1 rock 0", "", "", "",
                                      "curve L2 k2 at 10 print 1 rock 1", "", "", "",
                                      "curve L3 k3 at 100 print 1 rock 0", "", "", ""}));
  Expect_Node_Model_Rebuilt(h);
}

TEST(PrintedPYCurves, DepthsOutOfOrderArePrintedEachWithItsOwnLayer) {
  const PY_Criterion_Stand_Ins recording = Recording_Stand_Ins();
  PY_Harness h = Three_Layers();
  Print_At(h, {30.0, 5.0, 7.0, 50.0, 15.0}, &recording);
  EXPECT_EQ(h.report(), With_Heading({"curve L3 k1 at 30 print 1 rock 0", "", "", "",
                                      "curve L1 k2 at 5 print 1 rock 0", "curve L1 k3 at 7 print 1 rock 0", "", "",
                                      "", "curve L3 k4 at 50 print 1 rock 0", "", "", "",
                                      "curve L2 k5 at 15 print 1 rock 0", "", "", ""}));
  Expect_Node_Model_Rebuilt(h);
}

TEST(PrintedPYCurves, LayersWithoutACurveGetOnlyTheSpacing) {
  for (int code : {kMassRock, kFrozen}) {
    const PY_Criterion_Stand_Ins recording = Recording_Stand_Ins();
    PY_Harness h = Three_Layers(kSoftClay, code, kSoftClay);
    Print_At(h, {15.0}, &recording);
    EXPECT_EQ(h.report(), With_Heading({"", "", ""})) << code;
    EXPECT_TRUE(h.plot().empty());
  }
}

TEST(PrintedPYCurves, ADepthAboveTheGroundPrintsNoCurveAtAll) {
  const PY_Criterion_Stand_Ins recording = Recording_Stand_Ins();
  PY_Harness h = Three_Layers();
  h.ground_surface(5.0);
  Print_At(h, {10.0, 3.0}, &recording);
  EXPECT_EQ(h.error(), 123);
  const Lines block{"**** Input Data Error No. 23 (NON-FATAL) ****",
                    "",
                    "p-y curves cannot be generated at depth number 2",
                    "This location is     3.000 in below the pile head and ",
                    "is above the ground surface for this problem.",
                    "",
                    "The ground surface is     5.000 in below the top of the pile.",
                    ""};
  Lines report = kHeading;
  report.insert(report.end(), block.begin(), block.end());
  EXPECT_EQ(h.report(), report);
  EXPECT_EQ(h.runtime(), block);
  EXPECT_EQ(h.plot(), Lines{"  3.0000000E+00    0" + std::string(60, ' ') + "Line 7:  p-y curve depth, no. p-y points"});
  Expect_Node_Model_Rebuilt(h);
}

TEST(PrintedPYCurves, ACriterionThatFailsEndsThePassAtOnce) {
  PY_Criterion_Stand_Ins stand_ins = Recording_Stand_Ins();
  PY_Harness h = Three_Layers();
  Put_Stand_In(stand_ins, "Sand", &Failing_Criterion);
  Print_At(h, {5.0, 15.0, 30.0}, &stand_ins);
  EXPECT_EQ(h.error(), 99);
  EXPECT_EQ(h.report(), With_Heading({"curve L1 k1 at 5 print 1 rock 0", "", "", ""}));
  // The node model is left as the print pass had it.
  EXPECT_EQ(h.state().pile_nodes.rd_NodePosition[2], 15.0);
}

// The value part of the sand block's equivalent depth line.
std::string Equivalent_Depth_Line(const Lines& report) {
  for (const std::string& line : report) {
    if (line.rfind("Equivalent Depth (see note)", 0) == 0) return line.substr(55);
  }
  return "(none)";
}

TEST(PrintedPYCurves, SoftClayAndSandCurvesByTheirOwnCriteria) {
  PY_Harness h(480.0, 40);
  const Soil_Values clay{5.0, 0.01, 0.0, 0.0, 60.0 / 1728.0};
  const Soil_Values sand{0.0, 0.0, 35.0, 0.0, 60.0 / 1728.0};
  h.layer(kSoftClay, 0.0, 120.0, clay, clay);
  h.layer(kSand, 120.0, 480.0, sand, sand);
  h.pile_width(24.0);
  h.state().soil_layers.rd_KpyTop[2] = h.state().soil_layers.rd_KpyBottom[2] = 90.0;
  h.state().soil_layers.rd_EquivalentDepth[2] = 100.0;
  Print_At(h, {60.0, 240.0});
  ASSERT_EQ(h.error(), 0);
  const Lines report = h.report();
  EXPECT_EQ(report[5], "p-y Curve Computed Using the Soft Clay Criteria for Static Loading Conditions");
  const Lines plot = h.plot();
  ASSERT_EQ(plot.size(), 36u);
  EXPECT_EQ(plot[0].substr(80), "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[18].substr(80), "Line 7:  p-y curve depth in sand, no. p-y points on curve no. 2");
  // The sand curve stands at the equivalent depth of its layer's top plus the depth into it.
  EXPECT_EQ(Equivalent_Depth_Line(report), "=      220.000 in");
}

// A layer that no computation pass placed (one that holds no node) is placed for its printed
// curve from the resistance the layers above hold: here none, so its top is at an equivalent
// depth of 0 and the curve 120 in below it, not at its 240 in below the ground.
TEST(PrintedPYCurves, ALayerNeverPlacedIsPlacedFromTheResistanceAbove) {
  PY_Harness h(480.0, 40);
  const Soil_Values sand{0.0, 0.0, 35.0, 0.0, 60.0 / 1728.0};
  h.layer(kSand, 0.0, 120.0, sand, sand);
  h.layer(kSand, 120.0, 480.0, sand, sand);
  h.pile_width(24.0);
  for (int L : {1, 2}) h.state().soil_layers.rd_KpyTop[L] = h.state().soil_layers.rd_KpyBottom[L] = 90.0;
  h.state().soil_layers.rd_LayerUltimateResistance[1] = 0.0;
  Print_At(h, {240.0});
  EXPECT_EQ(Equivalent_Depth_Line(h.report()), "=      120.000 in");
  EXPECT_EQ(h.state().soil_layers.rd_EquivalentDepth[2], 0.0);
}

}  // namespace
}  // namespace vgo
