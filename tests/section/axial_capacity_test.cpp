// Axial capacities of the sections with bars or a steel shell, against values worked by hand
// from the cross-section: Po = 0.85 f'c (Ag - As) + fy As, Tn = -fy As, the cracking load of
// the transformed section at the tension fracture strain of the concrete law, and the lines
// of the section page.
#include "section/axial_capacity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Lines_Of;

constexpr double kPi = 3.141592653589793;
// The expected values use 0.85 rounded to float; at these sizes its gap from a plain 0.85, about
// 2.4E-8 of the value, is far beyond the 1E-9 tolerances below.
const double k085 = static_cast<double>(0.85f);

// A fresh state with one section of the given units, kind, base depth D0 and f'c; the steel pipe
// kind takes the pipe curve type and every other kind the bars curve.
std::unique_ptr<Engine_State> Working_Set(int iunits, int kind, double D0, double fc) {
  auto state = testing::Make_State();
  state->options.IUNITS = iunits;
  auto& w = state->section;
  w.i_Section_Units = iunits;
  w.Section_Kind = kind;
  w.Reinforcement_Curve_Type = kind == kKindSteelPipe ? kCurvePipe : kCurveBars;
  w.geometry.rd_Base_Depth = D0;
  w.materials.rd_Concrete_Strength = fc;
  // Both labels are eight characters, the unit tail that Line_At_56 appends to each value.
  w.labels.force = iunits == i_USCS ? " kips   " : " kN     ";
  return state;
}

// Bar areas are indexed from 1, so k runs 1..n; with n = 0 no area is written and only the steel
// laws are set.
void Give_Bars(Engine_State& s, int n, double area, double fy, double Es) {
  auto& bars = s.section.bars;
  bars.NumBars = n;
  for (int k = 1; k <= n; ++k) bars.rd_Bar_Area[k] = area;
  s.section.materials.rd_Steel_Yield = fy;
  s.section.materials.rd_Steel_Modulus = Es;
}

// Label padded to 55 characters so the "=" falls in column 56, then the value right-aligned in 15
// characters and the unit; the label must not exceed 55 characters nor the value 15.
std::string Line_At_56(const std::string& label, const std::string& value, const std::string& unit) {
  return label + std::string(55 - label.size(), ' ') + "= " + std::string(15 - value.size(), ' ') + value + unit;
}

// As = 8 x 0.79 = 6.32 and Ag = 452.389, so Po = 3.4 x 446.069 + 379.2 = 1895.835 and Tn = -60 x
// 6.32 = -379.2.
TEST(AxialCapacity, DrilledShaftWithEightBars) {
  auto state = Working_Set(i_USCS, kKindCircle, 24.0, 4.0);
  Give_Bars(*state, 8, 0.79, 60.0, 29000.0);
  Compute_Axial_Capacities(*state);
  const auto& cap = state->section.capacities;
  const double as = 8 * 0.79;
  const double ag = kPi * 24.0 * 24.0 / 4.0;
  EXPECT_NEAR(cap.rd_Total_Bar_Area, 6.32, 1.0E-12);
  EXPECT_NEAR(cap.rd_Axial_Compression_Capacity, k085 * 4.0 * (ag - as) + 60.0 * as, 1.0E-9);
  EXPECT_NEAR(cap.rd_Axial_Compression_Capacity, 1895.84, 0.005);
  EXPECT_NEAR(cap.rd_Axial_Tension_Capacity, -379.2, 1.0E-9);
  const auto& c = state->section.concrete;
  // Ec = 57 sqrt(4000) = 3605 ksi, fr = -0.0075 sqrt(4000) = -0.474342, eps0 = 1.7 x 4 / Ec and
  // the fracture strain (sqrt(1 + fr/fc) - 1) eps0; the cracking load is (6.32 x 29000 + 3605 x
  // 446.069) x -0.00011537 = -206.67.
  EXPECT_NEAR(c.rd_Concrete_Modulus, 3605.00, 0.005);
  EXPECT_NEAR(c.rd_Modulus_Of_Rupture, -0.474342, 5.0E-7);
  EXPECT_NEAR(c.rd_Strain_At_Peak_Stress, 0.00188627, 5.0E-9);
  EXPECT_NEAR(c.rd_Tensile_Fracture_Strain, -0.000115370, 5.0E-10);
  EXPECT_NEAR(cap.rd_Cracking_Load, -206.670, 0.0005);
  const std::vector<std::string> lines = Lines_Of(state->files.report.text());
  // One blank line, the title, the underline, an unchecked line, three capacities and two closing
  // blanks.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Axial Structural Capacities:");
  EXPECT_EQ(lines[2], std::string(28, '-'));
  EXPECT_EQ(lines[4], Line_At_56("Nom. Axial Structural Capacity = 0.85 Fc Ac + Fy As", "1895.836", " kips   "));
  EXPECT_EQ(lines[5], Line_At_56("Tensile Load for Cracking of Concrete", "-206.670", " kips   "));
  EXPECT_EQ(lines[6], Line_At_56("Nominal Axial Tensile Capacity  ", "-379.200", " kips   "));
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "");
}

TEST(AxialCapacity, SteelPipeCarriesItsWallAlone) {
  auto state = Working_Set(i_USCS, kKindSteelPipe, 24.0, 0.0);
  state->section.materials.rd_Casing_Thickness = 0.5;
  state->section.materials.rd_Casing_Yield_Stress = 36.0;
  state->section.bars.NumBars = 3;  // a pipe has no bars, whatever the count left behind
  state->section.bars.rd_Bar_Area[1] = 5.0;
  Compute_Axial_Capacities(*state);
  const auto& cap = state->section.capacities;
  const double wall = kPi / 4.0 * (24.0 * 24.0 - 23.0 * 23.0);
  EXPECT_NEAR(cap.rd_Axial_Compression_Capacity, 36.0 * wall, 1.0E-9);
  EXPECT_NEAR(cap.rd_Axial_Compression_Capacity, 1328.89, 0.005);
  EXPECT_NEAR(cap.rd_Axial_Tension_Capacity, -36.0 * wall, 1.0E-9);
  EXPECT_EQ(cap.rd_Cracking_Load, 0.0);
  EXPECT_EQ(cap.rd_Total_Bar_Area, 0.0);
  const std::vector<std::string> lines = Lines_Of(state->files.report.text());
  // One line fewer than the bar case: the pipe report has no cracking line.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], Line_At_56("Nom. Axial Structural Capacity = Fy As", "1328.894", " kips   "));
  EXPECT_EQ(lines[5], Line_At_56("Nominal Axial Tensile Capacity  ", "-1328.894", " kips   "));
}

// The rectangle's gross area is 20 x 10 = 200 in2, all of it concrete with no bars, and no bars
// leaves no tensile capacity.
TEST(AxialCapacity, RectangleWithoutBarsAndSIModulus) {
  auto rectangle = Working_Set(i_USCS, kKindRectangle, 20.0, 5.0);
  rectangle->section.geometry.rd_Base_Width = 10.0;
  Give_Bars(*rectangle, 0, 0.0, 60.0, 29000.0);
  Compute_Axial_Capacities(*rectangle);
  EXPECT_EQ(rectangle->section.capacities.rd_Total_Bar_Area, 0.0);
  EXPECT_NEAR(rectangle->section.capacities.rd_Axial_Compression_Capacity, k085 * 5.0 * 200.0, 1.0E-9);
  EXPECT_EQ(rectangle->section.capacities.rd_Axial_Tension_Capacity, 0.0);

  // 27579.03 kPa is 4 ksi, and the expected modulus is the 3605 ksi of the first test in kPa.
  auto si = Working_Set(i_SI, kKindCircle, 0.6, 27579.03);
  Give_Bars(*si, 0, 0.0, 413685.0, 2.0E8);
  Compute_Axial_Capacities(*si);
  EXPECT_NEAR(si->section.concrete.rd_Concrete_Modulus, 24855576.0, 1.0);
}

// The core is a 12 in insert with 0.5 in walls, so its steel ring is pi/4 (144 - 121); in
// compression the whole 12 in circle and the 10 in2 of bars come out of the concrete inside the
// casing, while tension counts only steel.
TEST(AxialCapacity, CasedShaftWithCoreLeavesTheCoreOutOfTheConcreteOnlyInCompression) {
  auto state = Working_Set(i_USCS, kKindCasedWithCore, 36.0, 4.0);
  auto& w = state->section;
  w.materials.rd_Casing_Thickness = 0.5;
  w.materials.rd_Casing_Yield_Stress = 36.0;
  w.inserts.i_Number_of_Inserts = 1;
  w.inserts.rd_Insert_Diameter[1] = 12.0;
  w.inserts.rd_Insert_Wall_Thickness = 0.5;
  w.inserts.rd_Insert_Yield_Stress = 50.0;
  Give_Bars(*state, 10, 1.0, 60.0, 29000.0);
  Compute_Axial_Capacities(*state);
  const double ag = kPi * 36.0 * 36.0 / 4.0;
  const double ai = kPi / 4.0 * 35.0 * 35.0;
  const double acas = ag - ai;
  const double acore = kPi / 4.0 * (144.0 - 121.0);
  const double core_circle = kPi * 144.0 / 4.0;
  const auto& cap = w.capacities;
  EXPECT_NEAR(cap.rd_Axial_Compression_Capacity,
              acas * 36.0 + 50.0 * acore + k085 * 4.0 * (ai - core_circle - 10.0) + 60.0 * 10.0, 1.0E-9);
  EXPECT_NEAR(cap.rd_Axial_Tension_Capacity, -(36.0 * acas + 50.0 * acore + 600.0), 1.0E-9);
  const double ec = 57.0 * std::sqrt(4000.0);
  const double concrete = ag - acas - acore - 10.0;  // the concrete inside the core counts
  EXPECT_NEAR(cap.rd_Cracking_Load, ((acas + acore + 10.0) * 29000.0 + ec * concrete) * w.concrete.rd_Tensile_Fracture_Strain,
              1.0E-9);
}

}  // namespace
}  // namespace vgo
