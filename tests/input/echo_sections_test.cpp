// The section block of the input echo, "Input Structural Properties:", for section files of
// every type read in each unit system: type lines, the labels with "=" at column 56, the edit of
// each value and the unit part of each shape, written out here by hand.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/field_writers.h"
#include "input/input_echo.h"
#include "input/input_test_support.h"

namespace vgo {
namespace {

using testing::At56;

using testing::Joined;

// Sets every keyword option, so the section fixture read after it differs between tests only in
// the unit line passed in.
std::string Options_Block(const char* units_line) {
  return Joined({"OPTIONS", units_line, "UseLRFD NO", "ComputeKmatrix NO", "UseTipShear NO", "UseSoilMovement NO",
                 "UsePYModifiers NO", "ComputeEIOnly NO", "Loading STATIC", "MaxIterations 100",
                 "MaxDeflection 10.0", "Tolerance 1.0E-5", "Increments 100", "PrintSummaryOnly NO",
                 "PrintIncrement 2", "PrintPYCurves NO", "ComputeInteraction NO"});
}

// The section block of a section fixture read after the options of a unit system.
std::string Section_Block(const std::string& fixture, const char* units_line, int iunits) {
  // Fixtures are read from the keyword folder under `VGO_FIXTURES_DIR`.
  const std::string body = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/keyword/" + fixture);
  // The options and the fixture body are read as one keyword input into a fresh state.
  auto state = testing::Read_Keyword(Options_Block(units_line) + body);
  // The check is non-fatal: after a read error the block is still echoed and returned, and the
  // report is printed to show the reader's messages.
  EXPECT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  // The echo is called on its own here, so the unit labels are set from `iunits`. Callers pass an
  // `iunits` matching `units_line`; otherwise the echoed units and the values read would disagree.
  Set_Unit_Labels(state->units, iunits);
  Echo_Section_Properties(*state);
  // Everything in the report comes back, and the tests search it for whole runs of lines.
  return state->files.report.text();
}


// The lines of section s: "", "Section No. s:", "", then `lines`.
std::string Section_Lines(int s, const std::vector<std::string>& lines) {
  // Each section starts with a blank line, its number and another blank line, so a match cannot
  // begin partway through a section.
  std::string text = "\nSection No. " + std::to_string(s) + ":\n\n";
  // Every expected line gets its newline. Nothing after the last one is checked unless the caller
  // adds the following lines itself, as the concrete test does with "Section No. 2:".
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

void Expect_Section(const std::string& block, int s, const std::vector<std::string>& lines) {
  // The section must appear as one contiguous substring. On failure the whole block is printed to
  // show what was echoed instead.
  EXPECT_NE(block.find(Section_Lines(s, lines)), std::string::npos) << "section " << s << "\n" << block;
}

// Reads the elastic fixture in US customary units and checks the sections whose shapes differ in
// unit spelling and in decimals.
TEST(SectionEcho, ElasticShapesInUSCustomaryUnits) {
  const std::string block = Section_Block("sections_elastic.vgo", "Units USCS", i_USCS);
  // Only the first 60 characters of each side are compared, enough for the block's opening blank
  // lines, heading and dashes.
  EXPECT_EQ(block.substr(0, 60), Joined({"", "", "Input Structural Properties:", "----------------------------", "",
                                          "Section No. 1:"})
                                     .substr(0, 60));
  // These lines are shared by several sections below. Section 3 onward repeats the 5 ft length.
  const std::string length = At56("   Section Length", "=           5.000 ft");
  const std::string elastic = At56("   Section Type", "=    Elastic Pile");
  // This type label ends with a blank, which is part of the expected line.
  const std::string with_capacity = At56("   Section Type", "= Elastic with Specified Moment Capacity ");
  // The type 11 pipe: wall thicknesses in the depth members, areas " sq. ", inertia "**4".
  Expect_Section(block, 3,
                 {elastic, At56("   Cross-sectional Shape", "=   Circular Pipe"), length,
                  At56("   Top Width", "=          24.000 in"), At56("   Bottom Width", "=          20.000 in"),
                  At56("   Wall Thickness at Top", "=           0.500 in"),
                  At56("   Wall Thickness at Bottom", "=           0.375 in"),
                  At56("   Top Area", "=       36.900000 sq. in"), At56("   Bottom Area", "=       23.100000 sq. in"),
                  At56("   Moment of Inertia at Top", "=        2549.000 in**4"),
                  At56("   Moment of Inertia at Bottom", "=        1127.000 in**4"),
                  At56("   Elastic Modulus", "=    29000000.000 lbs/in^2")});
  // The type 11 strong-axis H-pile: four decimals for flange width and thicknesses.
  Expect_Section(block, 4,
                 {elastic, At56("   Cross-sectional Shape", "=   Strong H-Pile"), length,
                  At56("   Flange Width", "=         14.6000 in"), At56("   Section Depth", "=         14.0000 in"),
                  At56("   Flange Thickness", "=          0.8050 in"), At56("   Web Thickness", "=          0.8050 in"),
                  At56("   Section Area", "=       26.100000 sq. in"),
                  At56("   Moment of Inertia at Top", "=         904.000 in**4"),
                  At56("   Elastic Modulus", "=    29000000.000 lbs/in^2")});
  // The embedded pole spells its inertia unit "^4", unlike the "**4" of the type 11 pipe and
  // H-pile above. Its drilled hole diameter comes after the two inertias.
  Expect_Section(block, 6,
                 {elastic, At56("   Cross-sectional Shape", "= Embedded Circular Pole"), length,
                  At56("   Top Width", "=          10.000 in"), At56("   Bottom Width", "=           8.000 in"),
                  At56("   Top Area", "=       78.500000 sq. in"), At56("   Bottom Area", "=       50.300000 sq. in"),
                  At56("   Moment of Inertia at Top", "=         491.000 in^4"),
                  At56("   Moment of Inertia at Bottom", "=         201.000 in^4"),
                  At56("   Drilled Hole Diameter", "=          30.000 in"),
                  At56("   Elastic Modulus", "=     1600000.000 lbs/in^2")});
  // Type 12 rectangle: " sq. " areas, and the two plastic moments in "in-lb".
  Expect_Section(block, 7,
                 {with_capacity, At56("   Cross-sectional Shape", "=     Rectangular"), length,
                  At56("   Top Width", "=          12.000 in"), At56("   Bottom Width", "=          12.000 in"),
                  At56("   Top Section Depth", "=          18.000 in"),
                  At56("   Bottom Section Depth", "=          18.000 in"),
                  At56("   Top Area", "=      216.000000 sq. in"), At56("   Bottom Area", "=      216.000000 sq. in"),
                  At56("   Moment of Inertia at Top", "=        5832.000 in^4"),
                  At56("   Moment of Inertia at Bottom", "=        5832.000 in^4"),
                  At56("   Elastic Modulus", "=     3000000.000 lbs/in^2"),
                  At56("   Top Plastic Moment Capacity", "=     2500000.000 in-lb"),
                  At56("   Bot Plastic Moment Capacity", "=     2000000.000 in-lb")});
  // Type 12 weak-axis H-pile: three decimals but for the section depth.
  Expect_Section(block, 8,
                 {with_capacity, At56("   Cross-sectional Shape", "=     Weak H-Pile"), length,
                  At56("   Flange Width", "=          14.600 in"), At56("   Section Depth", "=         14.0000 in"),
                  At56("   Flange Thickness", "=           0.805 in"), At56("   Web Thickness", "=           0.805 in"),
                  At56("   Area", "=       26.100000 sq. in"), At56("   Moment of Inertia at Top", "=         326.000 in^4"),
                  At56("   Elastic Modulus", "=    29000000.000 lbs/in^2"),
                  At56("   Top Plastic Moment Capacity", "=     3100000.000 in-lb"),
                  At56("   Bot Plastic Moment Capacity", "=     3100000.000 in-lb")});
  // The block closes with four newlines after the last section. The empty-block test shows the
  // same trailing blank lines.
  EXPECT_EQ(block.substr(block.size() - 4), "\n\n\n\n");
}

// Reads the same fixture in SI and then in the general units, where lengths print as "L" and
// forces as "F".
TEST(SectionEcho, ElasticShapesInSIAndGeneralUnits) {
  // SI: dimensions read in millimetres print in metres; the moment unit keeps its blank.
  const std::string si = Section_Block("sections_elastic.vgo", "Units SI", i_SI);
  // SI section 2: widths read in millimetres print as metres, and inertias that small print as
  // 0.000 in this edit.
  Expect_Section(si, 2,
                 {At56("   Section Type", "=    Elastic Pile"), At56("   Cross-sectional Shape", "=        Circular"),
                  At56("   Section Length", "=           5.000 m"), At56("   Top Width", "=           0.024 m"),
                  At56("   Bottom Width", "=           0.022 m"), At56("   Top Area", "=        0.000452 sq. m"),
                  At56("   Bottom Area", "=        0.000380 sq. m"),
                  At56("   Moment of Inertia at Top", "=           0.000 m^4"),
                  At56("   Moment of Inertia at Bottom", "=           0.000 m^4"),
                  At56("   Elastic Modulus", "=     3000000.000 kN/m^2")});
  // The search includes the newline, so the blank after "kN-m" must be the last character of the
  // line.
  EXPECT_NE(si.find(At56("   Top Plastic Moment Capacity", "=     2500000.000 kN-m \n")), std::string::npos);
  // The general unit labels have their own spacing: areas print as "Sq.  L" with two blanks.
  const std::string general = Section_Block("sections_elastic.vgo", "Units GENERAL", i_GENERAL);
  Expect_Section(general, 1,
                 {At56("   Section Type", "=    Elastic Pile"), At56("   Cross-sectional Shape", "=     Rectangular"),
                  At56("   Section Length", "=           5.000 L"), At56("   Top Width", "=          12.000 L"),
                  At56("   Bottom Width", "=          14.000 L"), At56("   Top Section Depth", "=          18.000 L"),
                  At56("   Bottom Section Depth", "=          20.000 L"), At56("   Top Area", "=      216.000000 Sq.  L"),
                  At56("   Bottom Area", "=      280.000000 Sq.  L"),
                  At56("   Moment of Inertia at Top", "=        5832.000 L^4"),
                  At56("   Moment of Inertia at Bottom", "=        9333.000 L^4"),
                  At56("   Elastic Modulus", "=     3000000.000 F/L^2")});
  // The general moment unit "F-L" is followed by two blanks before the newline.
  EXPECT_NE(general.find(At56("   Top Plastic Moment Capacity", "=     2500000.000 F-L  \n")), std::string::npos);
}

// Checks the section with the user's moment-stiffness curves, then the type 12 shapes that share
// the fixture.
TEST(SectionEcho, UserCurvesAndTheTypeTwelveShapes) {
  // The user-curve fixture is read in US customary units only.
  const std::string block = Section_Block("sections_user.vgo", "Units USCS", i_USCS);
  // The pile width's unit has two leading blanks ("  in"). The thrust count is followed by a blank
  // line before the first thrust.
  std::vector<std::string> user = {At56("   Section Type", "= Pile with User-defined Nonlinear EI   "),
                                   At56("   Section Length", "=          10.000 ft"),
                                   At56("   Pile Width", "=          30.000  in"),
                                   At56("   Number of Axial Thrusts", "=               2"), ""};
  // Each thrust prints its load, a blank line, its point count, a blank line, three header lines
  // and one row per point. Only the last thrust is followed by three blank lines.
  const std::vector<std::vector<std::string>> thrusts = {
      {At56("   Axial Thrust", "=           0.000 lbs"), "", At56("   Number of M-EI Points", "=               3"), "",
       "   Point            Moment                  EI", "    No.           lbs-in                lbs-in^2",
       // T41 puts the stiffness unit and its dashes at column 41; rows are I7 F20.3 F20.3.
       "   -----          ----------            ----------",
       "      1         1000000.000     90000000000.000", "      2         2000000.000     70000000000.000",
       "      3         3000000.000     40000000000.000"},
      {At56("   Axial Thrust", "=      500000.000 lbs"), "", At56("   Number of M-EI Points", "=               3"), "",
       "   Point            Moment                  EI", "    No.           lbs-in                lbs-in^2",
       "   -----          ----------            ----------", "      1         1500000.000     95000000000.000",
       "      2         2500000.000     75000000000.000", "      3         3500000.000     45000000000.000", "", "", ""}};
  // The thrusts' lines are appended after the section's own lines, making one contiguous
  // expectation for section 1.
  for (const auto& t : thrusts) user.insert(user.end(), t.begin(), t.end());
  // Section 1 must match the whole list, from its type line through the last thrust's trailing
  // blank lines.
  Expect_Section(block, 1, user);
  // This type label ends with a blank, which is part of the expected line, as in the elastic test.
  const std::string capacity = At56("   Section Type", "= Elastic with Specified Moment Capacity ");
  // Type 12 circle: " Sq. " areas; pipe and strong H-pile " sq. ", the H-pile's inertia "**4".
  EXPECT_NE(block.find(At56("   Top Area", "=      452.000000 Sq. in\n")), std::string::npos);
  // Three consecutive lines are matched together. The bottom area repeats the top, and this type
  // 12 pipe prints its inertia as "^4", where the type 11 pipe prints "**4".
  EXPECT_NE(block.find(At56("   Top Area", "=       36.900000 sq. in\n") +
                       At56("   Bottom Area", "=       36.900000 sq. in\n") +
                       At56("   Moment of Inertia at Top", "=        2549.000 in^4\n")),
            std::string::npos);
  // The type 12 strong H-pile keeps "**4" but gives the flange width and thicknesses three
  // decimals, where type 11 gives four. Its section depth keeps four decimals.
  Expect_Section(block, 4,
                 {capacity, At56("   Cross-sectional Shape", "=   Strong H-Pile"),
                  At56("   Section Length", "=           5.000 ft"), At56("   Flange Width", "=          14.600 in"),
                  At56("   Section Depth", "=         14.0000 in"), At56("   Flange Thickness", "=           0.805 in"),
                  At56("   Web Thickness", "=           0.805 in"), At56("   Area", "=       26.100000 sq. in"),
                  At56("   Moment of Inertia at Top", "=         904.000 in**4"),
                  At56("   Elastic Modulus", "=    29000000.000 lbs/in^2"),
                  At56("   Top Plastic Moment Capacity", "=     8000000.000 in-lb"),
                  At56("   Bot Plastic Moment Capacity", "=     8000000.000 in-lb")});
}

// Checks only the type lines and a few dimensions for the concrete, steel and prestressed section
// types.
TEST(SectionEcho, ConcreteSteelAndPrestressedTypeLines) {
  // The concrete fixture is read in US customary units.
  const std::string concrete = Section_Block("sections_concrete.vgo", "Units USCS", i_USCS);
  // A rectangular section prints its type and length only.
  Expect_Section(concrete, 1,
                 {At56("   Section Type ", "= Rectangular Concrete Pile"),
                  At56("   Section Length", "=          10.000 ft"), "", "Section No. 2:"});
  // A drilled shaft adds its diameter after the length.
  Expect_Section(concrete, 2,
                 {At56("   Section Type ", "= Drilled Shaft (Bored Pile)"),
                  At56("   Section Length", "=           5.000 ft"), At56("   Section Diameter", "=          36.000 in")});
  // These types print "Section Type = " inside one line with trailing blanks instead of the
  // column-56 layout.
  for (const char* type_line :
       {"   Section Type = Drilled Shaft with Permanent Casing  ", "   Section Type = Steel Pipe Pile            "}) {
    // The line is searched with a newline on each side, so it must match the whole report line,
    // trailing blanks included.
    EXPECT_NE(concrete.find(std::string("\n") + type_line + "\n"), std::string::npos) << type_line;
  }
  // Passes if either of the two casing type lines appears whole.
  EXPECT_TRUE(concrete.find("   Section Type = Drilled Shaft with Casing and Void Core   \n") != std::string::npos ||
              concrete.find("   Section Type = Drilled Shaft with Casing and Concrete-filled Core   \n") !=
                  std::string::npos);
  // The prestressed fixture is read in SI, so its millimetre dimensions print as metres.
  const std::string prestressed = Section_Block("sections_prestressed.vgo", "Units SI", i_SI);
  // The void diameter comes before the width of a circular hollow pile; millimetres in metres.
  Expect_Section(prestressed, 2,
                 {"   Section Type = Circular Hollow Prestressed Pile    ",
                  At56("   Section Length", "=          10.000 m"), At56("   Void Diameter", "=           0.004 m"),
                  At56("   Pile Width", "=           0.036 m")});
}

// Builds a state by hand to check an empty section table and type or shape codes the echo does not
// name.
TEST(SectionEcho, NoSectionsAndUnknownCodes) {
  // With no input read, the state holds zero sections.
  auto state = testing::Make_State();
  auto& s = *state;
  // The labels are set before the first echo because the second echo prints units.
  Set_Unit_Labels(s.units, i_USCS);
  // With zero sections, the block is the heading, the dashes and the trailing blank lines only.
  Echo_Section_Properties(s);
  EXPECT_EQ(s.files.report.text(), Joined({"", "", "Input Structural Properties:", "----------------------------", "", "", ""}));
  // The report is restarted so the second echo is compared on its own.
  s.files.report.restart();
  // Sections are numbered from 1, so records 1 to 3 are echoed.
  s.sections.i_Number_of_Sections = 3;
  s.sections.record[1].Section_Type_Code = 15;  // no type: nothing after the number
  // An elastic pile with an unknown shape code.
  s.sections.record[2].Section_Type_Code = kElasticPile;
  s.sections.record[2].Elastic_Shape_Code = 7;  // no shape: the type line only
  // A square hollow prestressed pile whose other fields keep their defaults.
  s.sections.record[3].Section_Type_Code = kSquareHollowPrestressed;
  s.sections.record[3].rd_Section_Length = 1.0E12;  // too wide for F15.3: ES15.8 in its place
  Echo_Section_Properties(s);
  // Section 1 prints nothing after its header. Section 3 prints its width, void diameter and
  // chamfer as zero. The block still ends with its four trailing blank entries.
  EXPECT_EQ(s.files.report.text(),
            Joined({"", "", "Input Structural Properties:", "----------------------------", "", "Section No. 1:", "",
                    "", "Section No. 2:", "", At56("   Section Type", "=    Elastic Pile"), "", "Section No. 3:", "",
                    "   Section Type = Square Hollow Prestressed Pile     ",
                    At56("   Section Length", "=  1.00000000E+12 ft"), At56("   Pile Width", "=           0.000 in"),
                    At56("   Void Diameter", "=           0.000 in"), At56("   Corner Chamfer", "=           0.000 in"),
                    "", "", "", ""}));
}

}  // namespace
}  // namespace vgo
