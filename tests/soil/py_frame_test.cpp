// The frame shared by the p-y criteria: multipliers, the depth of the curve, the integrated
// resistance, the modulus rules, the soil-movement load term and the printed curve, driven
// through small criteria written on the frame the way every real one is.
#include "soil/py_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/py_harness.h"

namespace vgo {
namespace {

using testing::PY_Harness;
using testing::Soil_Values;
using Lines = std::vector<std::string>;

constexpr int kSoftClay = 1, kSand = 5, kLiqSand = 7, kVuggy = 9, kPiedmont = 10;

void Set_Modifiers(Engine_State& state, std::initializer_list<std::array<double, 3>> rows) {
  auto& table = state.py_modifiers;
  table.i_Number_of_PY_Modifiers = 0;
  for (const auto& row : rows) {
    const int k = ++table.i_Number_of_PY_Modifiers;
    table.rd_ModifierDepth[k] = row[0];
    table.rd_PMultiplier[k] = row[1];
    table.rd_YMultiplier[k] = row[2];
  }
}

TEST(Multipliers, RepeatedDepthFirstAndLastRowsAndOutside) {
  PY_Harness h;
  auto& s = h.state();
  Set_Modifiers(s, {{0.0, 1.0, 1.0}, {10.0, 1.0, 1.0}, {10.0, 0.5, 2.0}, {20.0, 0.5, 2.0}});
  struct Case {
    double s, pm, ym;
  };
  const Case cases[] = {{10.0, 0.5, 2.0}, {5.0, 1.0, 1.0},   {20.0, 0.5, 2.0}, {25.0, 1.0, 1.0},
                        {0.0, 1.0, 1.0},  {15.0, 0.5, 2.0}, {-1.0, 1.0, 1.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Interpolate_P_Multiplier(s, c.s), c.pm) << c.s;
    EXPECT_DOUBLE_EQ(Interpolate_Y_Multiplier(s, c.s), c.ym) << c.s;
  }
  Set_Modifiers(s, {{0.0, 0.8, 1.0}, {10.0, 0.4, 3.0}});
  EXPECT_DOUBLE_EQ(Interpolate_P_Multiplier(s, 2.5), 0.7);
  EXPECT_DOUBLE_EQ(Interpolate_Y_Multiplier(s, 2.5), 1.5);
  EXPECT_DOUBLE_EQ(Interpolate_P_Multiplier(s, 0.0), 0.8);
  EXPECT_DOUBLE_EQ(Interpolate_P_Multiplier(s, 10.0), 0.4);
}

TEST(Multipliers, OneRowOrNoneGiveOneEverywhere) {
  PY_Harness h;
  auto& s = h.state();
  Set_Modifiers(s, {{10.0, 0.5, 2.0}});
  for (double at : {0.0, 10.0, 30.0}) {
    EXPECT_EQ(Interpolate_P_Multiplier(s, at), 1.0);
    EXPECT_EQ(Interpolate_Y_Multiplier(s, at), 1.0);
  }
  Set_Modifiers(s, {});
  EXPECT_EQ(Interpolate_P_Multiplier(s, 10.0), 1.0);
}

TEST(PointOfACall, PositionDepthWidthAndMultipliers) {
  PY_Harness h(100.0, 10);
  auto& s = h.state();
  auto& nodes = s.pile_nodes;
  nodes.rd_NodeDepth[4] = 27.0;  // a battered pile: the depth is less than the position 30
  h.ground_surface(5.0);
  Set_Modifiers(s, {{0.0, 1.0, 1.0}, {40.0, 0.6, 3.0}});
  auto& rows = s.section_properties;
  rows.rd_Prop_Width[2] = 3.0;  // width 1 at the head to 3 at the tip
  nodes.ITOP = 4;
  nodes.IBOT = 6;
  const PY_Point pt = Begin_PY_Point(s, 1, 4);
  EXPECT_EQ(pt.s, 30.0);
  EXPECT_EQ(pt.z, 27.0);
  EXPECT_EQ(pt.xg, 22.0);
  EXPECT_DOUBLE_EQ(s.py.rd_PointDiameter, 1.6);
  EXPECT_DOUBLE_EQ(pt.pm, 0.7);
  EXPECT_DOUBLE_EQ(pt.ym, 2.5);
  EXPECT_TRUE(pt.first);
  EXPECT_FALSE(pt.last);
  // Print mode: the depth is the position.
  s.options.PrintPYCurves = 1;
  EXPECT_EQ(Begin_PY_Point(s, 1, 4).z, 30.0);
}

TEST(CurveDepth, ByLayerRockAndLayersAboveThePileHead) {
  PY_Harness h(100.0, 10);
  auto& s = h.state();
  h.layer(kSand, 0.0, 20.0, {}, {});
  h.layer(kSand, 20.0, 60.0, {}, {});
  h.layer(kLiqSand, 60.0, 100.0, {}, {});
  s.soil_layers.rd_EquivalentDepth[2] = 12.0;
  s.soil_layers.rd_EquivalentDepth[3] = 45.0;
  auto point = [&](int L, int i) {
    s.pile_nodes.ITOP = i;
    return Begin_PY_Point(s, L, i);
  };
  EXPECT_EQ(Curve_Depth(s, point(1, 2)), 10.0);
  EXPECT_EQ(Curve_Depth(s, point(2, 4)), 30.0 - 20.0 + 12.0);
  // A model without the correction uses the depth below the ground.
  EXPECT_EQ(Curve_Depth(s, point(3, 8)), 70.0);
  EXPECT_TRUE(Needs_Equivalent_Depth(s, point(2, 3)));
  EXPECT_FALSE(Needs_Equivalent_Depth(s, point(1, 1)));
  EXPECT_FALSE(Needs_Equivalent_Depth(s, point(3, 7)));
  // Below rock the correction is skipped.
  s.py.i_RockLayerCount = 1;
  EXPECT_EQ(Curve_Depth(s, point(2, 4)), 30.0);
  EXPECT_FALSE(Needs_Equivalent_Depth(s, point(2, 3)));
  // Layer 1 ending above the pile head: the depth below the top of layer 1, rock or not.
  s.soil_layers.XLayerTop[1] = -8.0;
  s.soil_layers.XLayerBottom[1] = -2.0;
  EXPECT_EQ(Curve_Depth(s, point(2, 4)), 38.0);
  s.py.i_RockLayerCount = 0;
  EXPECT_EQ(Curve_Depth(s, point(2, 4)), 38.0);
  EXPECT_EQ(Curve_Depth(s, point(1, 2)), 10.0);
}

// A criterion on the frame: pu = 10 b x (x the curve depth), p = min(k y, pu) with k = 100,
// limiting modulus 7 below y = 1e-3.
void Linear_Criterion(Engine_State& state, int L) {
  const auto& nodes = state.pile_nodes;
  Layer_Resistance_Sum resistance;
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
    const PY_Point pt = Begin_PY_Point(state, L, i);
    Start_Layer_Resistance(state, pt);
    const double x = Curve_Depth(state, pt);
    const double pu = 10.0 * state.py.rd_PointDiameter * x;
    resistance.Add(state, pt, pu, [&](double dz) { return 10.0 * state.py.rd_PointDiameter * (x + dz); });
    Replace_Resistance_Above_Pile_Head(state, pt, 1.0, pu);
    auto p_of = [&](double y) { return std::min(100.0 * y, pu); };
    if (In_Print_Mode(state)) {
      Write_PY_Title(state.files.report, {"p-y Curve of a Linear Test Soil"});
      Write_PY_Value_Line(state.files.report, "Soil Layer Number           = ", L);
      Write_PY_Value_Line(state.files.report, "Depth below pile head       = ", pt.z, PY_Value_Form::F12_3,
                          PY_Length_Unit(state.units));
      Write_PY_Value_Line(state.files.report, "Ultimate resistance         = ", pu, PY_Value_Form::ES12_5,
                          PY_Force_Per_Length_Unit(state.units));
      Write_PY_Column_Header(state, true);
      Write_PY_Curve_Depth_Record(state, pt);
      std::array<double, 17> y{};
      for (int k = 0; k < 17; ++k) y[static_cast<std::size_t>(k)] = 0.25 * k;
      Print_PY_Curve(state, pt, y, p_of);
      continue;
    }
    const double y = Relative_Deflection(state, pt);
    Store_Secant_Modulus(state, pt, y, p_of(y), 1.0E-3, 7.0);
    if (Stop_If_Modulus_Not_A_Number(state, pt)) return;
    Apply_Soil_Movement_Load(state, pt);
  }
}

TEST(FrameComputation, ModuliFromTheRelativeDeflectionWithMultipliersAndTheLimit) {
  PY_Harness h(100.0, 10);
  auto& s = h.state();
  h.layer(kSoftClay, 0.0, 100.0, {}, {});
  Set_Modifiers(s, {{0.0, 0.5, 2.0}, {100.0, 0.5, 2.0}});
  h.all_deflections(0.1);
  h.deflection(3, 0.002);  // exactly at the threshold once divided by ym: the secant
  h.deflection(4, 0.0019);
  s.pile_nodes.rd_NodeSoilMovement[4] = 0.0001;  // relative deflection 0.0018 / 2 below the limit
  h.deflection(6, 40.0);                           // beyond the ultimate resistance
  h.compute(&Linear_Criterion, 1);
  // y = 0.1 / 2: p = 5 on the linear branch, Es = 0.5 x 5 / (2 x 0.05).
  EXPECT_DOUBLE_EQ(h.modulus(2), 25.0);
  EXPECT_DOUBLE_EQ(h.modulus(3), 25.0);
  EXPECT_EQ(h.modulus(4), 7.0);  // the limiting modulus takes no multiplier
  // Node 6 at depth 50: pu = 500 reached, Es = 0.5 x 500 / (2 x 20).
  EXPECT_DOUBLE_EQ(h.modulus(6), 6.25);
  // No soil-movement points: the node loads are left as they were.
  EXPECT_EQ(h.node_load(4), 0.0);
  EXPECT_EQ(h.error(), 0);
}

TEST(FrameComputation, IntegratedResistanceToTheLayersBottom) {
  PY_Harness h(100.0, 10);
  h.layer(kSoftClay, 0.0, 35.0, {}, {});
  h.layer(kSoftClay, 35.0, 100.0, {}, {});
  h.all_deflections(0.1);
  h.state().soil_layers.rd_LayerUltimateResistance[1] = 999.0;
  h.compute(&Linear_Criterion, 1);
  // Nodes at 0..30 (node 5 at 40 is layer 2's): pu = 0, 100, 200, 300; trapezoids
  // 10 x (50 + 150 + 250) and the 5 below node 4 with pu 350 at the bottom: 5 x 35^2, exactly.
  EXPECT_DOUBLE_EQ(h.resistance(1), 4500.0 + 5.0 * (300.0 + 350.0) / 2.0);
  EXPECT_DOUBLE_EQ(h.resistance(1), 5.0 * 35.0 * 35.0);
  // A print pass leaves what the computation pass left.
  h.print(&Linear_Criterion, 1, {10.0, 20.0});
  EXPECT_DOUBLE_EQ(h.resistance(1), 5.0 * 35.0 * 35.0);
}

TEST(FrameComputation, ALayerCarriesItsWholeThicknessWithOneNodeOrAFirstNodeBelowItsTop) {
  PY_Harness h(100.0, 10);
  h.layer(kSoftClay, 0.0, 10.0, {}, {});
  h.layer(kSoftClay, 10.0, 15.0, {}, {});
  h.layer(kSoftClay, 15.0, 100.0, {}, {});
  h.layer(kSoftClay, 100.0, 120.0, {}, {});
  auto& layers = h.state().soil_layers;
  layers.rd_EquivalentDepth[2] = 10.0;
  layers.rd_EquivalentDepth[3] = 15.0;
  layers.rd_LayerUltimateResistance[2] = 55.0;
  h.compute(&Linear_Criterion, 2);
  EXPECT_EQ(h.state().pile_nodes.ITOP, 2);
  EXPECT_EQ(h.state().pile_nodes.IBOT, 2);
  // One node at the top: pu = 10 x from x = 10 to 15.
  EXPECT_DOUBLE_EQ(h.resistance(2), 5.0 * (10.0 * 12.5));
  // Layer 3 from 15 to 100: first node at 20, last at 90 (the tip node at 100 is layer 4's).
  h.compute(&Linear_Criterion, 3);
  EXPECT_DOUBLE_EQ(h.resistance(3), 5.0 * (100.0 * 100.0 - 15.0 * 15.0));
}

// A battered pile: the sum runs in vertical depth, the depth the equivalent depth inverts.
TEST(FrameComputation, ABatteredPileCarriesTheIntegralOverTheVerticalDepth) {
  PY_Harness h(100.0, 10);
  h.layer(kSoftClay, 0.0, 22.0, {}, {});
  h.layer(kSoftClay, 22.0, 100.0, {}, {});
  auto& s = h.state();
  s.geometry.rd_BatterAngle = std::acos(0.5);
  for (int i = 1; i <= 11; ++i) s.pile_nodes.rd_NodeDepth[i] = 0.5 * s.pile_nodes.rd_NodePosition[i];
  h.all_deflections(0.1);
  h.compute(&Linear_Criterion, 1);
  // Nodes at depths 0, 5, .., 20 in layer 1: pu = 10 x integrated from 0 to 22.
  EXPECT_EQ(s.pile_nodes.IBOT, 5);
  EXPECT_NEAR(h.resistance(1), 5.0 * 22.0 * 22.0, 1.0E-9);
}

TEST(FrameComputation, GroundAboveThePileHeadReplacesLayerOnesResistance) {
  PY_Harness h(100.0, 10);
  h.layer(kSoftClay, -4.0, 30.0, {}, {});
  h.layer(kSoftClay, 30.0, 100.0, {}, {});
  h.compute(&Linear_Criterion, 1);
  // Last point of layer 1 is node 3 at 20, depth below ground 24: (1 + 240) / 2 x 34.
  EXPECT_DOUBLE_EQ(h.resistance(1), (1.0 + 240.0) / 2.0 * 34.0);
}

// Every model, rock and soil alike, takes the push of the moving soil; the stiffness cases,
// which carry their head load alone, leave the node loads as they were.
TEST(FrameComputation, SoilMovementLoadTermInEveryModelButNotInTheStiffnessCases) {
  for (int code : {kSoftClay, kVuggy}) {
    SCOPED_TRACE(code);
    PY_Harness h(100.0, 10);
    auto& s = h.state();
    h.layer(code, 0.0, 100.0, {}, {});
    h.all_deflections(0.1);
    s.soil_movement.i_Number_of_Soil_Movement_Points = 2;
    s.pile_nodes.rd_NodeSoilMovement[5] = 0.02;
    s.dist_loads.i_Number_of_Dist_Load_Points = 2;
    s.dist_loads.rd_DistLoadDepth = {0.0, 0.0, 100.0};
    s.dist_loads.rd_DistLoad = {0.0, 3.0, 3.0};
    h.compute(&Linear_Criterion, 1);
    // Node 5: y = 0.08, Es = 100; load = 0.02 x 100 + 3.
    EXPECT_DOUBLE_EQ(h.modulus(5), 100.0);
    EXPECT_DOUBLE_EQ(h.node_load(5), 5.0);
    s.run.b_StiffnessAnalysis = true;
    s.pile_nodes.rd_NodeLoad[5] = 0.0;
    h.compute(&Linear_Criterion, 1);
    EXPECT_DOUBLE_EQ(h.node_load(5), 0.0);
  }
}

TEST(FrameComputation, AModulusThatIsNotANumberStopsWithNinetyNineThroughTheErrorStop) {
  PY_Harness h(100.0, 10);
  h.layer(kSoftClay, 0.0, 100.0, {}, {});
  PY_Point pt;
  pt.L = 1;
  pt.i = 4;
  EXPECT_FALSE(Stop_If_Modulus_Not_A_Number(h.state(), pt));
  EXPECT_TRUE(h.report().empty());
  h.state().pile_nodes.rd_SoilModulus[4] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(Stop_If_Modulus_Not_A_Number(h.state(), pt));
  EXPECT_EQ(h.error(), 99);
  EXPECT_EQ(h.report(), (Lines{"The computed value of soil modulus is not-a-number for node 4", "", "",
                               "Varno ended prematurely due to input error number RUN00099"}));
  // The sand criterion's other branch stops with its own number.
  PY_Harness sand(100.0, 10);
  sand.layer(kSand, 0.0, 100.0, {}, {});
  sand.state().pile_nodes.rd_SoilModulus[4] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(Stop_If_Modulus_Not_A_Number(sand.state(), pt, Runtime_Error(29)));
  EXPECT_EQ(sand.error(), 229);
  EXPECT_EQ(sand.report(), (Lines{"The computed value of soil modulus is not-a-number for node 4", "", "",
                                  "Varno ended prematurely due to input error number RUN00029"}));
  EXPECT_EQ(sand.runtime(), (Lines{"", "", "The computed value of soil modulus is not-a-number for node 4"}));
}

TEST(FramePrint, TitleValuesHeaderRowsAndPlotRecords) {
  PY_Harness h(100.0, 10);
  auto& s = h.state();
  h.layer(kSoftClay, 0.0, 100.0, {}, {});
  Set_Modifiers(s, {{0.0, 0.5, 2.0}, {100.0, 0.5, 2.0}});
  h.print(&Linear_Criterion, 1, {0.5});
  const Lines report = h.report();
  ASSERT_EQ(report.size(), 27u);
  EXPECT_EQ(report[0], "");
  EXPECT_EQ(report[1], "");
  EXPECT_EQ(report[2], "p-y Curve of a Linear Test Soil");
  EXPECT_EQ(report[3], "");
  EXPECT_EQ(report[4], "Soil Layer Number           =            1");
  EXPECT_EQ(report[5], "Depth below pile head       =        0.500 in");
  EXPECT_EQ(report[6], "Ultimate resistance         =  5.00000E+00 lbs/in");
  EXPECT_EQ(report[7], "");
  EXPECT_EQ(report[8], "        y, in            p, lbs/in");
  EXPECT_EQ(report[9], "----------------    -----------------");
  // pu = 5: point 1 at y 0, point 2 at y 0.25 (printed 0.5, p 0.5 x 25 capped at 5 -> 2.5).
  EXPECT_EQ(report[10], "         0.0000           0.0000");
  EXPECT_EQ(report[11], "        0.50000          2.50000");
  EXPECT_EQ(report[26], "        8.00000          2.50000");
  const Lines plot = h.plot();
  ASSERT_EQ(plot.size(), 18u);
  const std::string pad(50, ' ');
  EXPECT_EQ(plot[0], "  5.0000000E-01   17" + std::string(60, ' ') +
                         "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. 1");
  EXPECT_EQ(plot[1], "  0.0000000E+00  0.0000000E+00" + pad + "Line 8( 1): y, p, for soft clay");
  EXPECT_EQ(plot[2], "  5.0000000E-01  2.5000000E+00" + pad + "Line 8( 2): y, p, for soft clay");
  EXPECT_EQ(plot[17], "  8.0000000E+00  2.5000000E+00" + pad + "Line 8(17): y, p, for soft clay");
}

TEST(FramePrint, PlotTextsPointFormsAndLabelColumnsByModel) {
  struct Case {
    int code;
    bool cyclic;
    std::string expected;
  };
  const std::string numbers = "  1.0000000E+00  2.0000000E+00";
  const Case cases[] = {
      {2, false, numbers + std::string(50, ' ') + "Line 8( 7): y, p, for static stiff clay with free water"},
      {2, true, numbers + std::string(50, ' ') + "Line 8( 7): y, p, for cyclic stiff clay w/water"},
      {kPiedmont, false, numbers + std::string(50, ' ') + "Line 8(7): y, p, for Piedmont residual soil"},
      {kLiqSand, false, numbers + std::string(20, ' ') + "Line 8( 7): y, p, for liquefied sand"},
      {14, false, numbers + std::string(20, ' ') + "Line 8( 7): y, p, for user-input p-y curve"},
      {11, false, numbers + std::string(50, ' ') + "Line 8( 7): y, p, for cemented c-phi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    PY_Harness h;
    h.layer(c.code, 0.0, 100.0, {}, {});
    h.state().options.b_Cyclic = c.cyclic;
    PY_Point pt;
    pt.L = 1;
    Write_PY_Curve_Point(h.state(), pt, 7, 1.0, 2.0, PY_Row_Form::Fixed);
    EXPECT_EQ(h.plot(), Lines{c.expected});
    EXPECT_EQ(h.report(), Lines{"         1.0000            2.000"});
  }
}

TEST(FramePrint, UnitsOfTheValueLines) {
  PY_Harness us(100.0, 10, 1);
  EXPECT_EQ(PY_Stress_Unit(us.state().units), "lbs/in**2");
  EXPECT_EQ(PY_Unit_Weight_Unit(us.state().units), "lbs/in**3");
  PY_Harness si(100.0, 10, 2);
  EXPECT_EQ(PY_Length_Unit(si.state().units), "m");
  EXPECT_EQ(PY_Stress_Unit(si.state().units), "kN/m**2");
  Write_PY_Column_Header(si.state(), false);
  EXPECT_EQ(si.report(), (Lines{"", "        y,  m            p, kN/m"}));
}

}  // namespace
}  // namespace vgo
