// Prestrains against hand values: the US section of P0 = 100 kips, L = 0.2, Ec = 4000 ksi,
// Ac = 200 in2, Es = 28500 ksi, As = 2 in2 and f'c = 6 ksi with its whole report block, an SI
// section, the moment estimate by section group and type, the block printed once per
// section, runtime errors 14 and 15, and a 14 in square pile set up from its record. The
// expected numbers were worked by hand (the single-precision factors noted where they show).
#include "section/prestressing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/bar_placement.h"
#include "input/strand_properties.h"
#include "section/section_driver.h"
#include "section/section_test_support.h"
#include "section/prestress_test_support.h"
#include "section/station_setup.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Lines_Of;
using testing::Row;

std::size_t At(int k) { return static_cast<std::size_t>(k); }

// A section of the given group and type whose slices hold Ac and As (spread over the first
// ten slices), with its materials and concrete modulus set directly.
std::unique_ptr<Engine_State> Prestressed(int units, double Ac, double As, int group = 8,
                                          int type = kSquareSolidPrestressed) {
  auto state = testing::Make_State();
  auto& s = *state;
  testing::Only_Section(s, type, units);
  auto& w = s.section;
  w.i_Section_Units = units;
  w.labels = units == i_USCS ? Section_Unit_Labels{" in     ", " ksi    ", " kips   ", " rad/in ", " in-kip ",
                                                   " sq. in.", " in^4   ", " lb-in^2"}
                             : Section_Unit_Labels{" m      ", " kPa    ", " kN     ", " rad/m  ", " kN-m   ",
                                                   " sq. m  ", " m^4    ", " kN-m^2 "};
  w.Section_Group_Code = group;
  w.Reinforcement_Curve_Type = kCurvePCI270;
  for (int i = 1; i <= 10; ++i) {
    w.slices.rd_Slice_Area_Concrete[At(i)] = Ac / 10.0;
    w.slices.rd_Slice_Area_Rebar[At(i)] = As / 10.0;
  }
  w.stresses.rd_Slice_Strain.fill(0.25);
  w.mc.ICURVE = 37;
  return state;
}

std::unique_ptr<Engine_State> Worked_US_Section(int group = 8, int type = kSquareSolidPrestressed) {
  auto state = Prestressed(i_USCS, 200.0, 2.0, group, type);
  auto& w = state->section;
  w.materials.rd_Prestress_Force = 100000.0;  // pounds
  w.materials.rd_Prestress_Loss = 0.2;
  w.materials.rd_Concrete_Strength = 6.0;
  w.materials.rd_Steel_Modulus = 28500.0;
  w.materials.rd_Steel_Yield = 270.0;
  w.concrete.rd_Concrete_Modulus = 4000.0;
  w.concrete.rd_Tensile_Fracture_Strain = -0.0001;
  w.geometry.rd_Depth = 14.0;
  return state;
}

std::vector<std::string> Note_Lines() {
  return {"Note:  The above value of nominal moment capacity is based on equations that",
          "assume a concrete compressive strength of 6,000 psi (41.4 MPa), a prestressing",
          "level after losses of 700 psi (4.83 MPa), and an axial thrust loading of zero. ",
          "When different values for these factors are input, the estimated value of Mn ",
          "may differ greatly from the capacity computed by Varno and should be considered ",
          "only as an approximate check.",
          ""};
}

void Expect_Lines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  for (std::size_t k = 0; k < std::max(actual.size(), expected.size()); ++k) {
    EXPECT_EQ(k < actual.size() ? actual[k] : "<none>", k < expected.size() ? expected[k] : "<none>")
        << "line " << k + 1;
  }
}

TEST(Prestressing, WorkedUsSectionStrainsCapacitiesAndItsBlock) {
  auto state = Worked_US_Section();
  auto& w = state->section;
  w.concrete.rd_Modulus_Of_Rupture = -0.3;
  Calculate_Strains_Due_To_Prestressing(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  // P = 80000 lb; ec = 80000 / (1000 x 4000 x 200); es = 80000 / (-1000 x 28500 x 2).
  EXPECT_DOUBLE_EQ(w.materials.rd_Concrete_Initial_Strain, 0.0001);
  EXPECT_DOUBLE_EQ(w.materials.rd_Steel_Initial_Strain, -0.0014035087719298245);
  // Pn = (0.85 x 6 - 0.60 x 0.4) x 202 with the single-precision factors; Nt = -2 x 270.
  EXPECT_NEAR(w.capacities.rd_Axial_Compression_Capacity, 981.7200269699097, 1e-9);
  EXPECT_DOUBLE_EQ(w.capacities.rd_Axial_Tension_Capacity, -540.0);
  // The strands and the cracking load are this section's own: the concrete cracks where a
  // uniform strain takes it from ec = 0.0001 to et = -0.0001, carrying fr Ac = -0.3 x 200 =
  // -60 kips, while the strands, at es + (et - ec) = -0.0016035088 on the elastic branch of the
  // PCI 270 law, carry 2 x 28500 x that = -91.4 kips: -151.4 kips in all.
  EXPECT_DOUBLE_EQ(w.capacities.rd_Total_Bar_Area, 2.0);
  EXPECT_NEAR(w.capacities.rd_Cracking_Load, -151.4, 1e-9);
  // Slice strains cleared and the curve restarted.
  for (int i = 1; i <= kNumberOfSlices; ++i) EXPECT_EQ(w.stresses.rd_Slice_Strain[At(i)], 0.0) << i;
  EXPECT_EQ(w.mc.ICURVE, 1);
  EXPECT_TRUE(w.b_Prestress_Loss_Printed);

  testing::Prestress_Block_Digits d = testing::US_Block_Units();
  d.P0 = "100.000";
  d.L = "0.200";
  d.P = "80.000";
  d.Ac = "200.000";
  d.As = "2.000";
  d.fpc = "0.400";
  d.fps = "-40.000";
  d.ec = "0.0001000";
  d.es = "-0.0014035";
  d.Pn = "981.720";
  d.N = "378.144";  // (0.33 x 6 - 0.27 x 0.4) x 202 = 378.144015 with the single-precision factors
  d.Nt = "-540.000";
  d.Mn = "2797.200";  // 0.37 x 14 x 2 x 270 = 2797.20004
  d.estimate = "Mn = 0.37 D As fpu";
  std::vector<std::string> expected = {""};
  for (const std::string& line : testing::Prestress_Block_Rows(d)) expected.push_back(line);
  expected.push_back("");
  for (const std::string& line : Note_Lines()) expected.push_back(line);
  Expect_Lines(Lines_Of(state->files.report.text()), expected);
  EXPECT_EQ(state->files.runtime.text(), "");
}

// P0 = 1000 kN, L = 0.25, Ec = 2.5E7 kPa, Ac = 0.1 m2, Es = 1.93E8 kPa, As = 0.001 m2,
// f'c = 41368.5 kPa, fpu = 1861584.48 kPa, a circular pile of 0.4 m.
TEST(Prestressing, SiSectionKeepsKilonewtonsAndPrintsSixDecimalAreas) {
  auto state = Prestressed(i_SI, 0.1, 0.001, 6, kCircularSolidPrestressed);
  auto& w = state->section;
  w.materials.rd_Prestress_Force = 1000.0;
  w.materials.rd_Prestress_Loss = 0.25;
  w.materials.rd_Concrete_Strength = 41368.5;
  w.materials.rd_Steel_Modulus = 1.93e8;
  w.materials.rd_Steel_Yield = 1861584.48;
  w.concrete.rd_Concrete_Modulus = 2.5e7;
  w.geometry.rd_Depth = 0.4;
  Calculate_Strains_Due_To_Prestressing(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_DOUBLE_EQ(w.materials.rd_Concrete_Initial_Strain, 0.0003);        // 750 / (2.5E7 x 0.1)
  EXPECT_DOUBLE_EQ(w.materials.rd_Steel_Initial_Strain, -0.0038860103626943);  // 750 / (-1.93E8 x 0.001)
  const std::vector<std::string> lines = Lines_Of(state->files.report.text());
  ASSERT_GE(lines.size(), 22u);
  testing::Prestress_Block_Digits d;
  d.force5 = " kN  ";
  d.length5 = " m   ";
  d.stress5 = " kPa ";
  d.force7 = " kN    ";
  d.moment7 = " kN-m  ";
  d.P0 = "1000.000";
  d.L = "0.250";
  d.P = "750.000";
  d.Ac = "0.100000";
  d.As = "0.001000";
  d.fpc = "7500.000";
  d.fps = "-750000.000";
  d.ec = "0.0003000";
  d.es = "-0.0038860";
  d.Pn = "3096.986";  // (0.85 x 41368.5 - 0.60 x 7500) x 0.101 = 3096.98581
  d.N = "1174.287";   // (0.33 x 41368.5 - 0.27 x 7500) x 0.101 = 1174.28715
  d.Nt = "-1861.584";
  d.Mn = "238.283";  // 0.32 x 0.4 x 0.001 x 1861584.48 = 238.282808
  d.estimate = "Mn = 0.32 D As fpu";  // the group's label ends in a blank, trimmed
  const std::vector<std::string> expected = testing::Prestress_Block_Rows(d);
  Expect_Lines(std::vector<std::string>(lines.begin() + 1, lines.begin() + 21), expected);
}

TEST(Prestressing, MomentEstimateBySectionGroupAndType) {
  struct Case {
    int group, type;
    const char* label;
    const char* value;  // k x 14 x 2 x 270 with k single precision
  };
  const Case cases[] = {
      {6, kCircularSolidPrestressed, "Mn = 0.32 D As fpu", "2419.200"},
      {7, kCircularHollowPrestressed, "Mn = 0.34 D As fpu", "2570.400"},
      {8, kSquareSolidPrestressed, "Mn = 0.37 D As fpu", "2797.200"},
      {8, kOctagonalSolidPrestressed, "Mn = 0.32 D As fpu", "2419.200"},
      {9, kSquareHollowPrestressed, "Mn = 0.38 D As fpu", "2872.800"},
      {9, kOctagonalHollowPrestressed, "Mn = 0.34 D As fpu", "2570.400"},
  };
  const auto moment_line = [](const Engine_State& s) {
    const std::vector<std::string> lines = Lines_Of(s.files.report.text());
    return lines.size() > 20 ? lines[20] : std::string("<none>");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto state = Worked_US_Section(c.group, c.type);
    Calculate_Strains_Due_To_Prestressing(*state);
    EXPECT_EQ(moment_line(*state), Row(std::string("Nom. Moment Capacity, ") + c.label, c.value, " in-kip"));
  }
  // Another group forms no estimate (0) and keeps the formula of the section before it.
  auto state = Worked_US_Section(9, kSquareHollowPrestressed);
  Calculate_Strains_Due_To_Prestressing(*state);
  state->files.report.restart();
  state->section.b_Prestress_Loss_Printed = false;
  state->section.Section_Group_Code = 1;
  Calculate_Strains_Due_To_Prestressing(*state);
  EXPECT_EQ(moment_line(*state), Row("Nom. Moment Capacity, Mn = 0.38 D As fpu", "0.000", " in-kip"));
  // In a first section it has none.
  auto first = Worked_US_Section(1, kRectangularConcrete);
  Calculate_Strains_Due_To_Prestressing(*first);
  EXPECT_EQ(moment_line(*first), Row("Nom. Moment Capacity, ", "0.000", " in-kip"));
}

TEST(Prestressing, BlockPrintedOncePerSectionWhileTheStrainsFollowEachCall) {
  auto state = Worked_US_Section();
  auto& w = state->section;
  Calculate_Strains_Due_To_Prestressing(*state);
  const std::string once = state->files.report.text();
  // A later thrust of the section sets the strains again without a second block.
  w.materials.rd_Prestress_Loss = 0.6;
  w.materials.rd_Steel_Initial_Strain = -0.5;
  Calculate_Strains_Due_To_Prestressing(*state);
  EXPECT_EQ(state->files.report.text(), once);
  EXPECT_DOUBLE_EQ(w.materials.rd_Concrete_Initial_Strain, 0.00005);  // 40000 / (1000 x 4000 x 200)
  EXPECT_DOUBLE_EQ(w.materials.rd_Steel_Initial_Strain, 40000.0 / (-1000.0 * 28500.0 * 2.0));
  // The driver clears the flag for the next section, which prints its own block.
  w.b_Prestress_Loss_Printed = false;
  Calculate_Strains_Due_To_Prestressing(*state);
  const std::string twice = state->files.report.text();
  EXPECT_EQ(twice.find("Computation of Loss of Prestress:", once.size() - 1), once.size() + 1);
  EXPECT_NE(twice.find(Row("Fraction of Loss of Prestress", "0.600")), std::string::npos);
}

TEST(Prestressing, NoConcreteNoStrandsOrNoModulusStopsTheRun) {
  struct Case {
    const char* name;
    double Ac, As, Ec, Es;
    int number;
    const char* line;
  };
  const Case cases[] = {
      {"no concrete", 0.0, 2.0, 4000.0, 28500.0, 14, "Computed area of concrete is less than 0 =         0.00000"},
      {"negative concrete", -1.25, 2.0, 4000.0, 28500.0, 14,
       "Computed area of concrete is less than 0 =        -1.25000"},
      {"no strands", 200.0, 0.0, 4000.0, 28500.0, 15, "Computed area of steel is less than 0 =         0.00000"},
      {"no strand modulus", 200.0, 2.0, 4000.0, 0.0, 15,
       "Modulus of elasticity of steel is not greater than 0 =         0.00000"},
      {"no concrete modulus", 200.0, 2.0, 0.0, 28500.0, 14,
       "Modulus of elasticity of concrete is not greater than 0 =         0.00000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = Prestressed(i_USCS, c.Ac, c.As);
    auto& w = state->section;
    w.materials.rd_Prestress_Force = 100000.0;
    w.materials.rd_Steel_Modulus = c.Es;
    w.concrete.rd_Concrete_Modulus = c.Ec;
    w.materials.rd_Concrete_Initial_Strain = 0.125;
    w.materials.rd_Steel_Initial_Strain = -0.125;
    Calculate_Strains_Due_To_Prestressing(*state);
    EXPECT_EQ(state->run.i_ErrorNumber, 200 + c.number);
    const std::string n = std::to_string(c.number);
    const std::vector<std::string> expected = {
        "**** Runtime Error No. " + n + " ****", "", "Error in prestrain computations", c.line, "", "",
        "Varno ended prematurely due to input error number RUN000" + n};
    const std::vector<std::string> lines = Lines_Of(state->files.report.text());
    Expect_Lines(std::vector<std::string>(lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 7)),
                 expected);
    // Nothing further is computed.
    EXPECT_EQ(w.materials.rd_Concrete_Initial_Strain, 0.125);
    EXPECT_EQ(w.materials.rd_Steel_Initial_Strain, -0.125);
    EXPECT_EQ(w.mc.ICURVE, 37);
    EXPECT_FALSE(w.b_Prestress_Loss_Printed);
  }
}

// A 14 in square pile (type 7) of f'c 6 ksi with 12 strands of 0.5 in (grade 1, size 3,
// 0.153 in2) placed on the y faces under 2 in of cover, P0 = 330 kips, L = 0.2, set up at its
// station from the record: Ec = 57 sqrt(6000) = 4415.2 ksi, fr = -0.004 sqrt(6000).
TEST(Prestressing, SquarePileSetUpFromItsRecord) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& r = testing::Only_Section(s, kSquareSolidPrestressed, i_USCS);
  r.rd_fc = 6000.0;
  r.rd_Section_Diameter = 14.0;
  r.rd_Corner_Chamfer = 0.0;
  r.i_Strand_Grade = 1;
  r.i_Number_of_Strands = 12;
  r.rd_Strand_Cover = 2.0;
  r.rd_Prestress_Force = 330000.0;
  r.rd_Prestress_Loss = 0.2;
  for (int k = 1; k <= 12; ++k) {
    r.i_Strand_Size_Of_Strand[At(k)] = 3;
    ASSERT_TRUE(Set_Strand_Properties(s, 1, k));
  }
  ASSERT_TRUE(Autoposition_Strands_Square_Y_Faces(r.Record_Bar_Arrays.rd_X, r.Record_Bar_Arrays.rd_Y, 14.0, 2.0,
                                                  0.5, 12));
  Prepare_Section_Working_Set(s);
  const auto& m = s.section.materials;
  Initialize_EI_Vars(s, 0.0, 0.0, false, m.i_Concrete_Model_Code, m.i_Core_Concrete_Model_Code);
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const auto& w = s.section;
  const double As = 12.0 * 0.153;
  const double Ac = 196.0 - As;
  const double Ec = 57.0 * std::sqrt(6000.0);
  const double P = 0.8 * 330000.0;
  const double ec = P / (1000.0 * Ec * Ac);
  EXPECT_NEAR(m.rd_Concrete_Initial_Strain, ec, 1e-12 * ec);
  EXPECT_NEAR(m.rd_Steel_Initial_Strain, P / (-1000.0 * 28000.0 * As), 1e-15);
  const double fpc = Ec * ec;
  EXPECT_NEAR(w.capacities.rd_Axial_Compression_Capacity,
              (static_cast<double>(0.85f) * 6.0 - static_cast<double>(0.60f) * fpc) * 196.0, 1e-9);
  EXPECT_NEAR(w.capacities.rd_Axial_Tension_Capacity, -As * 270.0, 1e-9);
  EXPECT_NEAR(w.capacities.rd_Total_Bar_Area, As, 1e-12);
  // The cracking load with the concrete of a prestressed section (fr = -0.004 sqrt(1000 f'c)):
  // the uniform strain et - ec from the prestressed state cracks the concrete, which carries fr
  // over its area, while the strands (elastic at 28500 ksi in the PCI 270 law) carry their
  // prestrain and that strain: about -(fpc + |fr|) Ac less the strands' share of the strain.
  const double fr = -static_cast<double>(0.004f) * std::sqrt(6000.0);
  const double eps0 = static_cast<double>(1.7f) * 6.0 / Ec;
  const double et = (std::sqrt(1.0 + fr / 6.0) - 1.0) * eps0;
  const double es = P / (-1000.0 * 28000.0 * As);
  EXPECT_NEAR(w.capacities.rd_Cracking_Load, fr * Ac + As * 28500.0 * (es + et - ec), 1e-9);
  // Mn = 0.37 x 14 x 1.836 x 270 = 2567.83 in-kip, printed once.
  const std::string report = s.files.report.text();
  EXPECT_NE(report.find(Row("Nom. Moment Capacity, Mn = 0.37 D As fpu", "2567.830", " in-kip")), std::string::npos)
      << report;
  EXPECT_NE(report.find(Row("Area of Steel, As         ", "1.836", " Sq. in  ")), std::string::npos);
}

}  // namespace
}  // namespace vgo
