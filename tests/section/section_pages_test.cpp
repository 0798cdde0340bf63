// The section pages of four sections, line by line against the layouts: a US steel pipe, a US
// drilled shaft with its bars on a circle, an SI rectangle with listed bars and a square
// prestressed pile with strands. The dimension values were worked by hand from the section's
// dimensions (noted beside each line); the heading routines of the moment-curvature tables
// against their texts.
#include "section/section_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "core/field_writers.h"
#include "section/section_driver.h"
#include "section/section_test_support.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Lines_Of;

// The driver with an analysis that computes nothing, so that only the pages are written.
std::vector<std::string> Pages_Of(Engine_State& s) {
  // The labels are set from options.IUNITS before the driver runs, since the pages print them.
  Set_Unit_Labels(s.units, s.options.IUNITS);
  Section_Analyses analyses;
  // A moment-curvature routine that writes nothing leaves only the section pages in the report.
  analyses.moment_curvature = [](Engine_State&, int) {};
  Compute_Section_Capacity_And_EI(s, analyses);
  // Each page test also requires that the driver finished without an error number.
  EXPECT_EQ(s.run.i_ErrorNumber, 0);
  return Lines_Of(s.files.report.text());
}

void Expect_Lines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  for (std::size_t k = 0; k < std::max(actual.size(), expected.size()); ++k) {
    const std::string a = k < actual.size() ? actual[k] : "<none>";
    const std::string e = k < expected.size() ? expected[k] : "<none>";
    EXPECT_EQ(a, e) << "line " << k + 1;
  }
}

// These are the lines written before the first section of a one-section run whose thrusts come
// from pile-head loads; every full-page test expects them first.
const std::vector<std::string> kHeading = {
    "",
    "",
    "--------------------------------------------------------------------------------",
    "    Computations of Nominal Moment Capacity and Nonlinear Bending Stiffness",
    "--------------------------------------------------------------------------------",
    "",
    "Axial thrust force values were determined from pile-head loading conditions",
    "",
    "Number of Sections Analyzed = 1",
    "",
    "",
    "Section No. 1:",
    "",
};

// Takes the section's own lines by value and puts the common heading in front of them.
std::vector<std::string> After_Heading(std::vector<std::string> lines) {
  std::vector<std::string> all = kHeading;
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

TEST(SectionPages, UsSteelPipe) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& r = testing::Only_Section(s, kSteelPipe, i_USCS);
  r.rd_Section_Length = 480.0;  // inches after the conversion: 40 ft
  r.rd_Section_Diameter = 24.0;
  r.rd_Shell_Thickness = 0.5;
  r.rd_Shell_Yield_Stress = 36000.0;
  r.rd_Shell_Modulus = 29000000.0;
  // A = pi/4 (24^2 - 23^2) = 36.913713679; I = pi/64 (24^4 - 23^4) = 2549.3603574;
  // EI = 29000 x I x 1000 = 73931450364 lb-in^2; Z = (24^3 - 23^3)/6 = 276.16666667;
  // Mp = 36 Z = 9942 in-kip.
  Expect_Lines(Pages_Of(s), After_Heading({
                                "Dimensions and Properties of Steel Pipe Pile:",
                                "---------------------------------------------",
                                "",
                                "Length of Section                                      =     40.00000000 ft",
                                "Outer Diameter of Pipe                                 =     24.00000000 in     ",
                                "Pipe Wall Thickness                                    =      0.50000000 in     ",
                                "Yield Stress of Pipe                                   =     36.00000000 ksi    ",
                                "Elastic Modulus                                        =          29000. ksi    ",
                                "Cross-sectional Area                                   =     36.91371368 sq. in.",
                                "Moment of Inertia                                      =   2549.35335100 in^4   ",
                                "Elastic Bending Stiffness                              =    73931247179. lb-in^2",
                                "Plastic Modulus, Z                                     =    276.16666667 in^3",
                                "Plastic Moment Capacity = Fy Z                         =   9942.00000000 in-kip",
                            }));
}

TEST(SectionPages, UsDrilledShaftWithBarsOnACircle) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& r = testing::Only_Section(s, kDrilledShaft, i_USCS);
  // 360 in is printed as 30 ft.
  r.rd_Section_Length = 360.0;
  r.rd_Section_Diameter = 24.0;
  r.rd_Rebar_Yield_Stress = 60000.0;
  r.rd_Rebar_Modulus = 29000000.0;
  r.b_Rebar_In_Circle = true;
  r.i_Number_of_Bars = 4;
  // Four single bars end up at 0, 90, 180 and 270 degrees on the 9.5 circle, matching the listed
  // table.
  r.i_Bars_Per_Bundle = 1;
  r.rd_Circle_Bar_Diameter = 1.0;
  r.rd_Circle_Bar_Area = 0.79;
  r.rd_Rebar_Cover = 2.0;
  // Ag = pi 24^2/4 = 452.38934212; As = 4 x 0.79 = 3.16; ratio 100 As/Ag = 0.6985 (F15.2 0.70);
  // bars on radius (24 - 1)/2 - 2 = 9.5, a coordinate within 1e-5 of zero written as text.
  Expect_Lines(Pages_Of(s), After_Heading({
      "",
      "Dimensions and Properties of Drilled Shaft:",
      "-------------------------------------------",
      "",
      "Length of Section                                      =     30.00000000 ft",
      "Shaft Diameter                                         =     24.00000000 in     ",
      "Concrete Cover Thickness                               =      2.00000000 in     ",
      "Number of Reinforcing Bars                             =               4    bars",
      "Yield Stress of Reinforcing Bars                       =     60.00000000 ksi    ",
      "Modulus of Elasticity of Reinforcing Bars              =          29000. ksi    ",
      "Gross Area of Shaft                                    =    452.38934212 sq. in.",
      "Total Area of Reinforcing Steel                        =      3.16000000 sq. in.",
      "Area Ratio of Steel Reinforcement                      =            0.70 percent",
      "Reinforcing Bar Dimensions and Positions Used in Computations:",
      "",
      "     Bar          Bar Diam.      Bar Area          X              Y     ",
      "    Number         inches         sq. in.        inches         inches  ",
      "  ----------     ----------     ----------     ----------     ----------",
      "      1             1.00000        0.79000        9.50000        0.00000",
      "      2             1.00000        0.79000        0.00000        9.50000",
      "      3             1.00000        0.79000       -9.50000        0.00000",
      "      4             1.00000        0.79000        0.00000       -9.50000",
      "",
      "",
  }));
}

TEST(SectionPages, SiRectangleWithListedBars) {
  auto state = testing::Make_State();
  auto& s = *state;
  // In SI the length and dimensions stay in metres and the stresses stay in kPa: the factor is 1,
  // so 413685 is printed as given.
  auto& r = testing::Only_Section(s, kRectangularConcrete, i_SI);
  r.rd_Section_Length = 12.0;
  r.rd_Rect_Depth = 0.6;
  r.rd_Rect_Width = 0.3;
  // The diameter is set equal to the depth so that the rectangle's fields do not disagree with it.
  r.rd_Section_Diameter = 0.6;
  // A whole-number style field prints 27579.03 as "27579.", dropping the decimals.
  r.rd_fc = 27579.03;
  r.rd_Rebar_Yield_Stress = 413685.0;
  r.rd_Rebar_Modulus = 199947960.0;
  r.i_Number_of_Bars = 2;
  // The size index of each bar appears as its own column in the listed-bar table.
  r.i_Bar_Size_Index = {0, 25, 32};
  r.Record_Bar_Arrays.rd_Diameter = {0.0, 0.0254, 0.0322};
  r.Record_Bar_Arrays.rd_Area = {0.0, 0.00051, 0.000819};
  r.Record_Bar_Arrays.rd_X = {0.0, -0.1, 0.1};
  r.Record_Bar_Arrays.rd_Y = {0.0, -0.22, 0.22};
  // fr = -51.71067877581686 sqrt(1000 x 27579.03 / 6894.75732421875) = -3270.4705 kPa;
  // Ag = 0.6 x 0.3 = 0.18; As = 0.001329; ratio As/(Ag x 0.01f) = 0.73833335.
  Expect_Lines(Pages_Of(s), After_Heading({
      "",
      "Dimensions and Properties of Rectangular Concrete Pile:",
      "-------------------------------------------------------",
      "",
      "Length of Section                                      =     12.00000000 m",
      "Depth of Section                                       =      0.60000000 m      ",
      "Width of Section                                       =      0.30000000 m      ",
      "Number of Reinforcing Bars                             =               2    bars",
      "Yield Stress of Reinforcing Bars                       =         413685. kPa    ",
      "Modulus of Elasticity of Reinforcing Bars              =      199947960. kPa    ",
      "Compressive Strength of Concrete                       =          27579. kPa    ",
      "Modulus of Rupture of Concrete                         =  -3270.47052739 kPa    ",
      "Gross Area of Pile                                     =      0.18000000 sq. m  ",
      "Total Area of Reinforcing Steel                        =      0.00132900 sq. m  ",
      "Area Ratio of Steel Reinforcement                      =      0.73833335 percent",
      "Reinforcing Bar Details:",
      "",
      "   Bar              Bar           Bar Diam.        Bar Area          Bar X            Bar Y",
      "  Number           Index               m                sq. m            m                m      ",
      "----------     ------------     ------------     ------------     ------------     ------------",
      "    1               25              0.025400         0.000510        -0.100000        -0.220000",
      "    2               32              0.032200         0.000819         0.100000         0.220000",
  }));
}

TEST(SectionPages, SquarePrestressedPileWithStrands) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& r = testing::Only_Section(s, kSquareSolidPrestressed, i_USCS);
  r.rd_Section_Length = 600.0;
  r.rd_Section_Diameter = 14.0;
  // The 0.75 chamfer is shown in the dimension block with three decimals, like the width.
  r.rd_Corner_Chamfer = 0.75;
  r.rd_fc = 6000.0;
  // Grade 1 prints as PCI 270, together with its lo-lax stress-strain equation.
  r.i_Strand_Grade = 1;
  r.rd_Strand_fpu = 270000.0;
  r.rd_Rebar_Modulus = 28000.0;
  r.rd_Strand_Cover = 2.5;
  // Four strands, the last one larger. The single-strand area line shows the first strand's 0.153,
  // while the geometry table lists each strand's own size.
  r.i_Number_of_Strands = 4;
  r.Record_Bar_Arrays.rd_Diameter = {0.0, 0.5, 0.5, 0.5, 0.6};
  r.Record_Bar_Arrays.rd_Area = {0.0, 0.153, 0.153, 0.153, 0.217};
  r.Record_Bar_Arrays.rd_X = {0.0, -4.25, 4.25, 4.25, -4.25};
  r.Record_Bar_Arrays.rd_Y = {0.0, -4.25, -4.25, 4.25, 4.25};
  // 600 in is 50 ft; fpu 270000 psi is 270 ksi; each strand keeps its own size.
  Expect_Lines(Pages_Of(s), After_Heading({
      "Dimensions of Square Prestressed Pile Section:",
      "----------------------------------------------",
      "",
      "Length of Section                                      =     50.000 ft",
      "Pile Width                                             =     14.000  in",
      "Corner Chamfer                                         =      0.750  in",
      "",
      "",
      "Prestressing Strand Details:",
      "----------------------------",
      "",
      "Strand Type                                            =    PCI 270",
      "Yield Stress, fpu                                      =       270. ksi",
      "Stress-Strain Curve for Reinforcement Defined Using PCI 270 Lo-lax Equation",
      "If eps > 0.008 fpu = 268 - 0.075/(eps-0.0065) < 0.98 fpu (ksi)",
      "Number of Reinforcing Strands                          =          4",
      "Cross-sectional Area of Single Strand                  =      0.153 sq. in.",
      "Concrete Cover Thickness Over Strands                  =      2.500 in",
      "",
      "Prestressing Strand Geometry:",
      "-----------------------------",
      "",
      "Strand     Diameter       Area            X             Y",
      "  No.      in               Sq. in        in            in",
      "------    ---------    ----------    ----------    ----------",
      "   1         0.500         0.153        -4.250        -4.250",
      "   2         0.500         0.153         4.250        -4.250",
      "   3         0.500         0.153         4.250         4.250",
      "   4         0.600         0.217        -4.250         4.250",
  }));
}

TEST(SectionPages, CasedShaftWithCoreAndNoBars) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& r = testing::Only_Section(s, kCasedShaftWithCore, i_USCS);
  r.rd_Section_Diameter = 48.0;
  r.rd_Shell_Thickness = 0.5;
  r.rd_Shell_Modulus = 29000000.0;
  r.rd_Shell_Yield_Stress = 36000.0;
  r.rd_Core_Diameter = 24.0;
  // No bars are set, so the bar lines must be missing and the steel area must come from the casing
  // and core alone.
  r.rd_Core_Thickness = 0.5;
  const std::vector<std::string> lines = Pages_Of(s);
  // Returns the first line that starts with the prefix, or an empty string when none does, so an
  // empty result means the line is absent.
  const auto has = [&lines](const std::string& start) {
    for (const std::string& line : lines) {
      if (line.rfind(start, 0) == 0) return line;
    }
    return std::string();
  };
  EXPECT_EQ(has("Area of Single Reinforcing Bar"), "");
  EXPECT_EQ(has("Elastic Modulus of Reinforcing Bars"), "");
  // casing pi/4 (48^2 - 47^2) = 74.61282552, core pi/4 (24^2 - 23^2) = 36.91371368
  EXPECT_EQ(has("Area of Steel (Casing, Core, and Bars)"),
            "Area of Steel (Casing, Core, and Bars)                 =    111.52653920 sq. in.");
  EXPECT_EQ(has("Note that"), "Note that the core is assumed to be void of concrete");
  // A concrete-filled core (input code 3) is not said to be void.
  r.b_Filled_Core = true;
  // Restarting the report drops the first run's pages, so the second list holds only the
  // filled-core run.
  s.files.report.restart();
  const std::vector<std::string> filled = Pages_Of(s);
  EXPECT_NE(std::find(filled.begin(), filled.end(), "Note that the core is assumed to be filled with concrete"),
            filled.end());
  EXPECT_EQ(std::find(filled.begin(), filled.end(), "Note that the core is assumed to be void of concrete"), filled.end());
}

TEST(SectionPages, RebarTableCoordinatesNearZero) {
  auto state = testing::Make_State();
  auto& s = *state;
  // The working set is filled directly and Print_Rebar_Table is called on its own, without the
  // driver.
  s.section.i_Section_Units = i_SI;
  s.section.bars.NumBars = 1;
  s.section.bars.rd_Bar_Diameter[1] = 0.0254;
  s.section.bars.rd_Bar_Area[1] = 0.00051;
  // X at 0.000005 is within 1e-5 of zero and prints as 0.00000. Y at 0.00002 and the 0.00051 area
  // are too small for five decimals and print with seven.
  s.section.bars.rd_Bar_X[1] = 0.000005;
  s.section.bars.rd_Bar_Y[1] = 0.00002;
  Print_Rebar_Table(s);
  Expect_Lines(Lines_Of(s.files.report.text()),
               {"Reinforcing Bar Dimensions and Positions Used in Computations:", "",
                "     Bar          Bar Diam.      Bar Area          X              Y     ",
                "    Number         meters         sq. m.         meters         meters  ",
                "  ----------     ----------     ----------     ----------     ----------",
                "      1             0.02540      0.0005100        0.00000      0.0000200", "", ""});
}

TEST(SectionPages, HeadingsOfTheMomentCurvatureTables) {
  auto state = testing::Make_State();
  auto& s = *state;
  auto& w = s.section;
  w.i_Section_Units = i_USCS;
  w.labels.force = " kips   ";
  w.labels.stress = " ksi    ";
  w.labels.length = " in     ";
  // A cased section with a core and the bar curve gives the widest table, with both casing and
  // core stress columns.
  w.Section_Kind = kKindCasedWithCore;
  w.Reinforcement_Curve_Type = kCurveBars;
  w.materials.i_Concrete_Model_Code = kConcreteLaw;
  w.materials.rd_Concrete_Strength = 4.0;
  w.materials.rd_Max_Aggregate_Size = 0.75;
  // These concrete values are printed as given, with seven decimals and the stress label.
  w.concrete.rd_Concrete_Modulus = 3605.0;
  w.concrete.rd_Modulus_Of_Rupture = -0.5;
  w.concrete.rd_Strain_At_Peak_Stress = 0.002;
  w.concrete.rd_Tensile_Fracture_Strain = -0.0001;
  // The thrust index picks entry 2 of the thrust list, so the heading shows 150.
  w.mc.i_Thrust_Index = 2;
  w.mc.rd_Section_Thrust[2] = 150.0;
  // The three routines are called in this order: the concrete block first, then the legend, then
  // the thrust line and column heads.
  Print_Concrete_Properties(s);
  Print_Bending_Stiffness_Option_Header(s, 1);
  Print_Bending_Stiffness_Table_Header(s, 1);
  Expect_Lines(
      Lines_Of(s.files.report.text()),
      {"", "Concrete Properties:", "--------------------", "",
       "Compressive Strength of Concrete                       =      4.0000000 ksi    ",
       "Modulus of Elasticity of Concrete                      =   3605.0000000 ksi    ",
       "Modulus of Rupture of Concrete                         =     -0.5000000 ksi    ",
       "Compression Strain at Peak Stress                      =      0.0020000",
       "Tensile Strain at Fracture of Concrete                 =     -0.0001000",
       "Maximum Coarse Aggregate Size                          =      0.7500000 in     ", "", "",
       "Definitions of Run Messages and Notes:", "--------------------------------------", "",
       "   C = concrete in section has cracked in tension",
       "   Y = stress in reinforcing steel has reached yield stress",
       "   T = tensile strain in reinforcement exceeds 0.005 when compressive strain ",
       "       in concrete is less than 0.003.",
       "   Z = depth of tensile zone in concrete section is less than 10 percent of section depth",
       "   Bending Stiffness (EI) = Bending Moment / Curvature",
       "   Position of neutral axis is computed from compression side of pile",
       "   Compressive stresses are positive in sign. Tensile stresses are negative in sign.", "", "",
       "Axial Thrust Force =    150.000 kips  ", "",
       "    Bending       Bending       Bending       Depth to      Max Comp      Max Tens    Max Concrete   Max Steel     Max Casing    Max Core     Run",
       "   Curvature      Moment       Stiffness       N Axis        Strain        Strain        Stress        Stress        Stress        Stress     Msg",
       "    rad/in.       in-kip        kip-in2          in          in/in         in/in          ksi           ksi           ksi           ksi",
       " ------------- ------------- ------------- ------------- ------------- ------------- ------------- ------------- ------------- -------------  ---"});

  // The other headings, SI: eight columns, the casing column, the pipe.
  struct Kind_Heading {
    int kind;
    std::vector<std::string> lines;
  };
  const Kind_Heading headings[] = {
      {kKindCircle,
       {"    Bending       Bending       Bending       Depth to      Max Comp      Max Tens    Max Concrete   Max Steel    Run",
        "   Curvature      Moment       Stiffness       N Axis        Strain        Strain        Stress        Stress     Msg",
        "     rad/m         kN-m          kN-m2           m            m/m           m/m           kPa           kPa",
        " ------------- ------------- ------------- ------------- ------------- ------------- ------------- -------------  ---"}},
      {kKindCased,
       {"    Bending       Bending       Bending       Depth to      Max Comp      Max Tens    Max Concrete   Max Steel     Max Casing   Run",
        "   Curvature      Moment       Stiffness       N Axis        Strain        Strain        Stress        Stress        Stress     Msg",
        "     rad/m         kN-m          kN-m2           m            m/m           m/m           kPa           kPa           kPa",
        " ------------- ------------- ------------- ------------- ------------- ------------- ------------- ------------- -------------  ---"}},
      {kKindSteelPipe,
       {"    Bending       Bending       Bending       Depth to     Max Total    Run",
        "   Curvature      Moment       Stiffness       N Axis        Stress     Msg",
        "     rad/m         kN-m          kN-m2           m            kPa",
        " ------------- ------------- ------------- ------------- -------------  ---"}},
  };
  for (const Kind_Heading& h : headings) {
    SCOPED_TRACE(h.kind);
    // Each SI heading starts from a fresh state, so the thrust prints as 0 and only the kind
    // varies. The columns are eight for the circle, nine with a casing and five for the pipe.
    auto si = testing::Make_State();
    si->section.i_Section_Units = i_SI;
    si->section.labels.force = " kN     ";
    si->section.Section_Kind = h.kind;
    Print_Bending_Stiffness_Table_Header(*si, 1);
    // A table header on its own starts with two blank lines, then the thrust line and one blank
    // line.
    std::vector<std::string> expected = {"", "", "Axial Thrust Force =      0.000 kN    ", ""};
    expected.insert(expected.end(), h.lines.begin(), h.lines.end());
    Expect_Lines(Lines_Of(si->files.report.text()), expected);
  }
  // The pipe has no concrete block and its own legend.
  auto pipe = testing::Make_State();
  pipe->section.Section_Kind = kKindSteelPipe;
  // For the pipe, the concrete routine writes nothing, and the option header gives a single yield
  // note in place of the concrete legend.
  Print_Concrete_Properties(*pipe);
  Print_Bending_Stiffness_Option_Header(*pipe, 1);
  Expect_Lines(Lines_Of(pipe->files.report.text()),
               {"", "Definition of Run Messages:", "", "   Y = part of pipe section has yielded"});
}

}  // namespace
}  // namespace vgo
