// Values outside their physical range, in each input format, stop the run with Input Data Error
// No. 95 before any computation: the block names the record, the value and the range, and no
// result follows it. A subgrade modulus that the echo announces as replaced by its default is
// replaced in the computation too. A Piedmont residual soil layer in general units, which have
// no modulus for it, is refused under the same number.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

std::string Fixture(const std::string& name) {
  return testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
}

// The text with its first `from` replaced by `to` (which must be there, so that a changed
// fixture cannot leave a case testing nothing).
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string Changed(const char* fixture, const std::string& from, const std::string& to) {
  return Replaced(Fixture(fixture), from, to);
}

struct Range_Case {
  const char* what;
  std::string input;
  std::string problem;  // the two lines that name the record, the value and the range
};

// The run ends with error 95 naming the record, the value and the range, in the runtime file
// and the report, and nothing is computed: no section page, no results, no node record.
void Expect_Refused(const Range_Case& c) {
  SCOPED_TRACE(c.what);
  const testing::Finished_Run run = testing::Run_Whole_Input(c.input);
  EXPECT_EQ(run.end_code, 195);
  const std::string block = std::string("\n**** Input Data Error No. 95 ****\n\n") + c.problem +
                            "\n\nSolution: Correct the value in the input data file.\n\n";
  EXPECT_NE(run.runtime.find(block), std::string::npos) << run.runtime;
  EXPECT_NE(run.report.find(block + "\n\nVarno ended prematurely due to input error number INP00095\n"),
            std::string::npos)
      << run.report;
  EXPECT_EQ(run.report.find("Computations of Nominal Moment Capacity"), std::string::npos);
  EXPECT_EQ(run.report.find("Computed Values of Pile Loading"), std::string::npos);
  EXPECT_EQ(run.plot.find("Line 10"), std::string::npos);
}

TEST(InputValidation, AValueOutOfItsRangeEndsTheRunWithError95BeforeAnyResult) {
  const char* const kKeyword = "keyword_concrete_sections.vgo";
  const char* const kLRFD = "keyword_lrfd_two_sections.vgo";
  const char* const kPrevious = "previous_stiff_clays.dat";
  const char* const kUntagged = "untagged_soft_clay_sand.dat";
  const Range_Case cases[] = {
      // Keyword format.
      {"bar area on a circle, EI-only run",
       Replaced(Changed(kKeyword, "1.0        bar area", "-1.0       bar area"), "ComputeEIOnly NO",
                "ComputeEIOnly YES"),
       "Problem:  Section 3: the bar area is -1.000000E+00,\n"
       "          outside its allowed range, from 1.0E-20 to 1.0E+20."},
      {"listed bar area", Changed(kKeyword, "1 8 1.0 0.79 -4.5 -3", "1 8 1.0 -0.79 -4.5 -3"),
       "Problem:  Section 1: the area of bar 1 is -7.900000E-01,\n"
       "          outside its allowed range, from 1.0E-20 to 1.0E+20."},
      {"section diameter", Changed(kKeyword, "\n36\n4500\n", "\n1e300\n4500\n"),
       "Problem:  Section 2: the diameter is 1.000000E+300,\n"
       "          outside its allowed range, from 1.0E-10 to 1.0E+10."},
      {"section length", Changed(kKeyword, "10         length", "0          length"),
       "Problem:  Section 1: the section length is 0.000000E+00,\n"
       "          outside its allowed range, from 1.0E-10 to 1.0E+10."},
      {"elastic-plastic area at the top", Changed("keyword_elastic_plastic_pipe.vgo", "\n36.9\n36.9\n", "\n0\n36.9\n"),
       "Problem:  Section 1: the cross-sectional area at the top is 0.000000E+00,\n"
       "          outside its allowed range, from 1.0E-20 to 1.0E+20."},
      {"strand count", Changed("keyword_prestressed_square_pile.vgo", "12         strands", "-12        strands"),
       "Problem:  Section 1: the number of strands is -12,\n"
       "          outside its allowed range, from 0 to 150."},
      {"section count", Changed(kKeyword, "SECTIONS\n6\n", "SECTIONS\n-2147483648\n"),
       "Problem:  Sections: the number of pile sections is -2147483648,\n"
       "          outside its allowed range, from 0 to 10."},
      {"printing increment", Changed(kKeyword, "PrintIncrement 2", "PrintIncrement 2147483647"),
       "Problem:  Solution control: the printing increment is 2147483647,\n"
       "          outside its allowed range, from 1 to 500."},
      {"friction angle", Changed(kKeyword, "\n120 32 0\n", "\n120 -32 0\n"),
       "Problem:  Soil strength row 3: the friction angle is -3.200000E+01,\n"
       "          outside its allowed range, from 0 to 90 degrees."},
      {"unit weight", Changed(kKeyword, "\n110 500 0.02\n", "\n-110 500 0.02\n"),
       "Problem:  Unit weight row 1: the effective unit weight is -1.100000E+02,\n"
       "          outside its allowed range, 0, or from 1.0E-100 to 1.0E+20."},
      {"pile-head load", Changed(kKeyword, "1 1 10000 0 50000 1", "1 1 1e300 0 50000 1"),
       "Problem:  Load case 1: the first pile-head condition is 1.000000E+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20, and 0 or at least 1.0E-100 in magnitude."},
      {"distributed load", Changed(kKeyword, "\n2 5 20\n", "\n2 5 1e300\n"),
       "Problem:  Distributed load point 2: the load is 1.000000E+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20, and 0 or at least 1.0E-100 in magnitude."},
      {"negative flexure resistance factor", Changed(kLRFD, "0 0.9 0.75", "0 -0.9 0.75"),
       "Problem:  LRFD load combination 1: the resistance factor for moment is -9.000000E-01,\n"
       "          outside its allowed range, from 0.01 to 1 (0 takes the default)."},
      {"shear resistance factor above 1", Changed(kLRFD, "0 0.9 0.75", "0 0.9 1.5"),
       "Problem:  LRFD load combination 1: the resistance factor for shear is 1.500000E+00,\n"
       "          outside its allowed range, from 0.01 to 1 (0 takes the default)."},
      {"load factor", Changed(kLRFD, "1 1.25 1.75", "1 1e300 1.75"),
       "Problem:  LRFD load combination 1: the load factor of load type 1 is 1.000000E+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20, and 0 or at least 1.0E-100 in magnitude."},
      {"LRFD load", Changed(kLRFD, "1 1 10000 100000 100000 0", "1 1 1e300 100000 100000 0"),
       "Problem:  LRFD load 1: the shear is 1.000000E+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20, and 0 or at least 1.0E-100 in magnitude."},
      // Previous-version format.
      {"previous: property row", Changed(kPrevious, "\n0 0.9 0.0322 0.636 2.5E7\n", "\n0 0.9 -0.0322 0.636 2.5E7\n"),
       "Problem:  Pile property row 1: the moment of inertia is -3.220000E-02,\n"
       "          outside its allowed range, from 1.0E-20 to 1.0E+20."},
      {"previous: strength row out of depth order", Changed(kPrevious, "\n6 80 0 0 0\n", "\n16 80 0 0 0\n"),
       "Problem:  Soil strength row 3: the depth is 6.000000E+00,\n"
       "          outside its allowed range, not above the depth of the row before."},
      {"previous: load", Changed(kPrevious, "\n1 300 0 0\n", "\n1 1e300 0 0\n"),
       "Problem:  Load case 1: the first pile-head condition is 1.000000E+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20, and 0 or at least 1.0E-100 in magnitude."},
      {"previous: deflection limit", Changed(kPrevious, "100 2.54E-7 0.5", "100 2.54E-7 1e300"),
       "Problem:  Solution control: the deflection limit is 1.000000E+300,\n"
       "          outside its allowed range, from 1.0E-10 to 1.0E+10."},
      {"previous: unit weight", Changed(kPrevious, "\n0 8.0\n", "\n0 -1\n"),
       "Problem:  Unit weight row 1: the effective unit weight is -1.000000E+00,\n"
       "          outside its allowed range, 0, or from 1.0E-100 to 1.0E+20."},
      // Untagged format.
      {"untagged: property row", Changed(kUntagged, "\n0 24 1942 27.8 2.9E7\n", "\n0 24 1942 27.8 0\n"),
       "Problem:  Pile property row 1: the modulus of elasticity is 0.000000E+00,\n"
       "          outside its allowed range, from 1.0E-20 to 1.0E+20."},
      {"untagged: cohesion", Changed(kUntagged, "\n0 400 0 0.02\n", "\n0 -400 0 0.02\n"),
       "Problem:  Soil strength row 1: the cohesion or rock strength is -4.000000E+02,\n"
       "          outside its allowed range, 0, or from 1.0E-100 to 1.0E+20."},
      {"untagged: unit weight", Changed(kUntagged, "\n0 50\n", "\n0 1e300\n"),
       "Problem:  Unit weight row 1: the effective unit weight is 1.000000E+300,\n"
       "          outside its allowed range, 0, or from 1.0E-100 to 1.0E+20."},
      {"untagged: subgrade modulus", Changed(kUntagged, "\n5 20 70 90\n", "\n5 20 70 1e300\n"),
       "Problem:  Soil layer 2: the subgrade modulus k at the top is 1.000000E+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20, and 0 or at least 1.0E-100 in magnitude."},
      {"untagged: axial load", Changed(kUntagged, "\n1 20000 0 0\n", "\n1 20000 0 -1e300\n"),
       "Problem:  Load case 1: the axial load is -1.000000E+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20, and 0 or at least 1.0E-100 in magnitude."},
      {"untagged: printing increment", Changed(kUntagged, "\n2 1 0\n", "\n0 1 0\n"),
       "Problem:  Solution control: the printing increment is 0,\n"
       "          outside its allowed range, from 1 to 500."},
  };
  for (const Range_Case& c : cases) Expect_Refused(c);
}

// A value that must be above 0, or that may be 0 but is not, given as the smallest double
// (4.9e-324) or as 1e-300 (which SI section input, given in millimetres, takes down to
// subnormal values as it is read): each record kind of each format refuses it, so that no
// product or quotient of such a value reaches a result as Infinity, NaN, 0 or a subnormal.
TEST(InputValidation, ATinyValueWhereOneAbove0IsNeededEndsTheRunWithError95) {
  const char* const kConcrete = "keyword_concrete_sections.vgo";
  const char* const kElasticPlastic = "keyword_elastic_plastic_pipe.vgo";
  const char* const kPipe = "keyword_pipe_subgrade_studies.vgo";
  const char* const kLRFD = "keyword_lrfd_two_sections.vgo";
  const char* const kLRFDSI = "keyword_lrfd_two_sections_si.vgo";
  const char* const kPrevious = "previous_stiff_clays.dat";
  const char* const kUntagged = "untagged_soft_clay_sand.dat";
  const std::string kAbove0 = "          outside its allowed range, from 1.0E-20 to 1.0E+20.";
  const std::string kAbove0Length = "          outside its allowed range, from 1.0E-10 to 1.0E+10.";
  const std::string kAnyTiny =
      "          outside its allowed range, from -1.0E+20 to 1.0E+20, and 0 or at least 1.0E-100 in magnitude.";
  const Range_Case cases[] = {
      // Keyword format: solution control and every kind of section.
      {"deflection limit", Changed(kConcrete, "MaxDeflection 10.0", "MaxDeflection 4.9e-324"),
       "Problem:  Solution control: the deflection limit is 4.940656E-324,\n" + kAbove0Length},
      {"section length", Changed(kConcrete, "10         length", "4.9e-324   length"),
       "Problem:  Section 1: the section length is 4.940656E-324,\n" + kAbove0Length},
      {"bar modulus", Changed(kConcrete, "29000000   modulus", "4.9e-324   modulus"),
       "Problem:  Section 1: the modulus of elasticity of the bars is 4.940656E-324,\n" + kAbove0},
      {"bar yield stress", Changed(kConcrete, "60000      yield stress", "4.9e-324   yield stress"),
       "Problem:  Section 1: the yield stress of the bars is 4.940656E-324,\n" + kAbove0},
      {"listed bar area", Changed(kConcrete, "1 8 1.0 0.79 -4.5 -3", "1 8 1.0 4.9e-324 -4.5 -3"),
       "Problem:  Section 1: the area of bar 1 is 4.940656E-324,\n" + kAbove0},
      {"shaft diameter", Changed(kConcrete, "\n36\n4500\n", "\n4.9e-324\n4500\n"),
       "Problem:  Section 2: the diameter is 4.940656E-324,\n" + kAbove0Length},
      {"tensile strength", Changed(kConcrete, "\n500\nInput stress", "\n4.9e-324\nInput stress"),
       "Problem:  Section 2: the tensile strength of concrete is 4.940656E-324,\n" + kAbove0},
      {"casing thickness", Changed(kConcrete, "0.5        casing thickness", "4.9e-324   casing thickness"),
       "Problem:  Section 3: the wall thickness is 4.940656E-324,\n" + kAbove0Length},
      {"bar area on a circle", Changed(kConcrete, "1.0        bar area", "4.9e-324   bar area"),
       "Problem:  Section 3: the bar area is 4.940656E-324,\n" + kAbove0},
      {"pipe wall thickness", Changed(kPipe, "\n24\n0.5\n36000\n", "\n24\n4.9e-324\n36000\n"),
       "Problem:  Section 1: the wall thickness is 4.940656E-324,\n" + kAbove0Length},
      {"pipe modulus", Changed(kPipe, "\n36000\n29000000\n", "\n36000\n4.9e-324\n"),
       "Problem:  Section 1: the modulus of the steel is 4.940656E-324,\n" + kAbove0},
      {"elastic-plastic modulus", Changed(kElasticPlastic, "\n29000000\n2400000\n", "\n4.9e-324\n2400000\n"),
       "Problem:  Section 1: the elastic modulus is 4.940656E-324,\n" + kAbove0},
      {"plastic moment", Changed(kElasticPlastic, "\n2400000\n2400000\n", "\n4.9e-324\n2400000\n"),
       "Problem:  Section 1: the plastic moment at the top is 4.940656E-324,\n" + kAbove0},
      {"elastic pipe wall", Changed(kElasticPlastic, "\n0.5\n0.5\n", "\n0.5\n4.9e-324\n"),
       "Problem:  Section 1: the wall thickness at the bottom is 4.940656E-324,\n" + kAbove0Length},
      {"elastic inertia", Changed(kElasticPlastic, "\n2549\n2549\n", "\n4.9e-324\n2549\n"),
       "Problem:  Section 1: the moment of inertia at the top is 4.940656E-324,\n" + kAbove0},
      {"resistance factor", Changed(kLRFD, "0 0.9 0.75", "0 4.9e-324 0.75"),
       "Problem:  LRFD load combination 1: the resistance factor for moment is 4.940656E-324,\n"
       "          outside its allowed range, from 0.01 to 1 (0 takes the default)."},
      // SI: millimetre input scaled as read; 1e-300 mm4 is a subnormal m4.
      {"SI elastic inertia", Changed(kLRFDSI, "\n1.06E9\n1.06E9\n", "\n1e-300\n1.06E9\n"),
       "Problem:  Section 1: the moment of inertia at the top is 1.000000E-312,\n" + kAbove0},
      {"SI pipe wall thickness", Changed(kLRFDSI, "\n610\n12.7\n248000\n", "\n610\n1e-300\n248000\n"),
       "Problem:  Section 2: the wall thickness is 1.000000E-303,\n" + kAbove0Length},
      {"SI pipe yield stress", Changed(kLRFDSI, "\n248000\n", "\n1e-300\n"),
       "Problem:  Section 2: the yield stress of the steel is 1.000000E-300,\n" + kAbove0},
      // Previous-version format (SI): the property rows are the pile's.
      {"previous: property row inertia", Changed(kPrevious, "\n0 0.9 0.0322 0.636 2.5E7\n", "\n0 0.9 1e-300 0.636 2.5E7\n"),
       "Problem:  Pile property row 1: the moment of inertia is 1.000000E-300,\n" + kAbove0},
      {"previous: property row modulus", Changed(kPrevious, "\n18 0.9 0.0322 0.636 2.5E7\n", "\n18 0.9 0.0322 0.636 1e-300\n"),
       "Problem:  Pile property row 2: the modulus of elasticity is 1.000000E-300,\n" + kAbove0},
      // Values that may be 0 or of either sign are 0 or far from it: a result that follows
      // them as given (a deflection under a load, a printed depth) stays a normal number.
      {"pile-head load", Changed(kConcrete, "1 1 10000 0 50000 1", "1 1 4.9e-324 0 50000 1"),
       "Problem:  Load case 1: the first pile-head condition is 4.940656E-324,\n" + kAnyTiny},
      {"load factor", Changed(kLRFD, "1 1.25 1.75", "1 4.9e-324 1.75"),
       "Problem:  LRFD load combination 1: the load factor of load type 1 is 4.940656E-324,\n" + kAnyTiny},
      {"user curve moment", Changed("keyword_user_curves.vgo", "\n4.0E6\n", "\n1e-300\n"),
       "Problem:  Section 1: the moment of curve 2 at point 3 is 1.000000E-300,\n" + kAnyTiny},
      {"previous: printed p-y depth", Changed(kPrevious, "\n2\n3\n10\n", "\n2\n1e-300\n10\n"),
       "Problem:  Printed p-y curve 1: the depth is 1.000000E-300,\n"
       "          outside its allowed range, from -1.0E+10 to 1.0E+10, and 0 or at least 1.0E-100 in magnitude."},
      {"previous: axial thrust of the section curves",
       Replaced(testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/../../examples/previous-version-pile/pile.inp"),
                "\n1\n1\n0\n2\n", "\n1\n1\n4.9e-324\n2\n"),
       "Problem:  Axial thrusts: the thrust 1 is 4.940656E-324,\n" + kAnyTiny},
      // Untagged format (USCS).
      {"untagged: strain factor", Changed(kUntagged, "\n0 400 0 0.02\n", "\n0 400 0 4.9e-324\n"),
       "Problem:  Soil strength row 1: the strain factor is 4.940656E-324,\n"
       "          outside its allowed range, 0, or from 1.0E-100 to 1.0E+20."},
      {"untagged: property row width", Changed(kUntagged, "\n0 24 1942 27.8 2.9E7\n", "\n0 4.9e-324 1942 27.8 2.9E7\n"),
       "Problem:  Pile property row 1: the width is 4.940656E-324,\n" + kAbove0Length},
      {"untagged: property row area", Changed(kUntagged, "\n60 24 1942 27.8 2.9E7\n", "\n60 24 1942 4.9e-324 2.9E7\n"),
       "Problem:  Pile property row 2: the cross-sectional area is 4.940656E-324,\n" + kAbove0},
  };
  for (const Range_Case& c : cases) Expect_Refused(c);
}

// The soil criteria on sloping ground scale the resistance by 1 / (1 - tan theta) for the
// ground slope less the batter; the depths along a battered pile shrink by its cosine. Angles
// where those have no value, and a negative convergence tolerance, are refused; the limits hold
// for the angle in degrees, so 1000 degrees is refused although its tangent has a value.
TEST(InputValidation, SlopesAndBattersBeyondTheirFormulasAndANegativeToleranceAreRefused) {
  const char* const kKeyword = "keyword_concrete_sections.vgo";
  auto sloped = [kKeyword](const char* slope, const char* batter) {
    return Changed(kKeyword, "LOADING\n", std::string("PILE BATTER AND SLOPE\n") + slope + "\n" + batter + "\nLOADING\n");
  };
  const std::string kInclination = "          outside its allowed range, above -90 and below 90 degrees.";
  const std::string kEffective = "          outside its allowed range, above -45 and below 45 degrees.";
  const Range_Case cases[] = {
      {"vertical ground", sloped("90", "0"), "Problem:  Pile geometry: the ground slope is 9.000000E+01,\n" + kInclination},
      {"a slope of 1000 degrees", sloped("1000", "0"),
       "Problem:  Pile geometry: the ground slope is 1.000000E+03,\n" + kInclination},
      {"horizontal pile", sloped("0", "-90"),
       "Problem:  Pile geometry: the batter angle is -9.000000E+01,\n" + kInclination},
      {"slope and batter that add up", sloped("30", "-30"),
       "Problem:  Pile geometry: the ground slope less the batter angle is 6.000000E+01,\n" + kEffective},
      {"slope of 45 degrees", sloped("45", "0"),
       "Problem:  Pile geometry: the ground slope less the batter angle is 4.500000E+01,\n" + kEffective},
      {"untagged: slope of -89 degrees", Changed("untagged_sloping_cyclic_warnings.dat", "40 2 0.0 60.0 10.0", "40 2 0.0 60.0 -89"),
       "Problem:  Pile geometry: the ground slope less the batter angle is -8.900000E+01,\n" + kEffective},
      {"previous: vertical ground", Changed("previous_stiff_clays.dat", "100 2 0.0 18.0 0.0", "100 2 0.0 18.0 90"),
       "Problem:  Pile geometry: the ground slope is 9.000000E+01,\n" + kInclination},
      {"untagged general units: negative tolerance",
       Replaced(Changed("untagged_soft_clay_sand.dat", "100 1.0E-5 10.0", "100 -1.0 10.0"), "1 1 0 0 0", "3 1 0 0 0"),
       "Problem:  Solution control: the convergence tolerance is -1.000000E+00,\n"
       "          outside its allowed range, from 0 to 1.0E+20."},
      {"general units: negative tolerance",
       Replaced(Changed(kKeyword, "Units USCS", "Units GENERAL"), "Tolerance 1.0E-5", "Tolerance -1"),
       "Problem:  Solution control: the convergence tolerance is -1.000000E+00,\n"
       "          outside its allowed range, from 0 to 1.0E+20."},
  };
  for (const Range_Case& c : cases) Expect_Refused(c);
  // Within the limits the range check lets the slope through. A ground slope of 30 degrees
  // less a batter of -14 is 44 degrees, steeper than the 32-degree sand of layer 2, which
  // refuses it with its own input error; 20 less -10 the sand carries, and the run ends
  // normally (its shafts end their curves before 0.003, warning 305).
  const testing::Finished_Run steep = testing::Run_Whole_Input(sloped("30", "-14"));
  EXPECT_EQ(steep.end_code, 109) << steep.runtime;
  EXPECT_NE(steep.report.find("the Reese sand criteria for layer 2."), std::string::npos) << steep.report;
  const testing::Finished_Run carried = testing::Run_Whole_Input(sloped("20", "-10"));
  EXPECT_EQ(carried.end_code, -305) << carried.runtime;
}

// What the file does not give, or the run does not read, is not checked: its start values are
// no value of the user's. An analysis of bending stiffness alone reads only the sections and
// the thrusts; the older formats give no pile, soil, loading or solution record for it, and no
// keyword file's solution control or soil reaches it. An untagged file without unit weights
// reads no strength row, whatever count it gives.
TEST(InputValidation, OnlyWhatTheFileGivesAndTheRunReadsIsChecked) {
  const char* const kKeyword = "keyword_concrete_sections.vgo";
  const std::string ei_only = Changed(kKeyword, "ComputeEIOnly NO", "ComputeEIOnly YES");
  struct Unchecked_Case {
    const char* what;
    std::string input;
    int end_code;
  };
  // The keyword fixture's shafts end their curves before 0.003 (warning 305); the one shaft of
  // each older-format file reaches it, and the untagged file has no section to compute.
  const Unchecked_Case cases[] = {
      {"previous-version shaft, EI only",
       "VARNOP5\n36 in drilled shaft\n1 2 0 0 0\n1\n2\n0\n100000\n2\n4000 60000 0 0\n0 36 0 0 0\n1.0 12 0 0\n", 0},
      {"previous-version shaft, EI only, SI",
       "VARNOP5\n0.9 m drilled shaft\n2 2 0 0 0\n1\n1\n0\n2\n30000 414000 0 0\n0 900 0 0 0\n510 16 0 0\n", 0},
      {"untagged, EI only", "Untagged shaft\n1 2 0 0 0\n", 0},
      {"keyword, EI only, no deflection limit", Replaced(ei_only, "MaxDeflection 10.0", "MaxDeflection 0"), -305},
      {"keyword, EI only, printing increment 0", Replaced(ei_only, "PrintIncrement 2", "PrintIncrement 0"), -305},
      {"keyword, EI only, layer bottom above its top",
       Replaced(ei_only, "SOIL LAYERS\n2\n1 0 10\n", "SOIL LAYERS\n2\n1 0 -5\n"), -305},
      {"keyword, EI only, distributed load", Replaced(ei_only, "\n2 5 20\n", "\n2 5 1e300\n"), -305},
      {"untagged user curves without unit weights, two strength rows counted",
       "Untagged pile in user p-y curves\n1 1 0 0 0\n100 2 0.0 60.0 0.0\n0 24 1942 27.8 2.9E7\n60 24 1942 27.8 2.9E7\n"
       "1 0 2 2 0\n14 0 60 0\n0 4\n0 0\n0.1 500\n0.5 1500\n2.0 2000\n60 4\n0 0\n0.1 2000\n0.5 6000\n2.0 8000\n0 1 0\n"
       "1\n1 60000 0 0\n0\n2 1 0\n100 1.0E-5 10.0\n", 0},
  };
  for (const Unchecked_Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::Finished_Run run = testing::Run_Whole_Input(c.input);
    EXPECT_EQ(run.end_code, c.end_code) << run.runtime;
    EXPECT_EQ(run.report.find("Input Data Error"), std::string::npos) << run.report;
  }
  // The same deflection limit where the run reads it.
  const testing::Finished_Run pile = testing::Run_Whole_Input(Changed(kKeyword, "MaxDeflection 10.0", "MaxDeflection 0"));
  EXPECT_EQ(pile.end_code, 195);
  EXPECT_NE(pile.runtime.find("Problem:  Solution control: the deflection limit is 0.000000E+00,"), std::string::npos);
}

// In general units the Piedmont criterion has no coefficients to form its modulus with: the
// layer is refused, whichever layer it is, and the same file in US units runs.
TEST(InputValidation, APiedmontLayerInGeneralUnitsIsRefusedWithError95NamingTheLayer) {
  const std::string us = Changed("keyword_pipe_subgrade_studies.vgo", "SOIL LAYERS\n1\n13 0 70\n110 100\n110 100\n",
                                 "SOIL LAYERS\n2\n5 0 20\n110 34 90\n110 34 90\n10 20 70\n110 1 20 0 0 0\n"
                                 "110 1 20 0 0 0\n");
  const testing::Finished_Run run = testing::Run_Whole_Input(Replaced(us, "Units USCS", "Units GENERAL"));
  EXPECT_EQ(run.end_code, 195);
  const std::string block =
      "\n**** Input Data Error No. 95 ****\n\n"
      "Problem:  Soil layer 2 is of soil model 10 (Piedmont Residual), whose initial\n"
      "          modulus is formed from its field test with coefficients for US customary\n"
      "          and SI units only. In general units the layer would offer no resistance.\n\n"
      "Solution: Give the input in US customary or SI units, or give this layer another\n"
      "          soil model.\n\n";
  EXPECT_NE(run.runtime.find(block), std::string::npos) << run.runtime;
  EXPECT_NE(run.report.find(block + "\n\nVarno ended prematurely due to input error number INP00095\n"),
            std::string::npos)
      << run.report;
  EXPECT_EQ(run.report.find("Computed Values of Pile Loading"), std::string::npos);
  EXPECT_EQ(run.plot.find("Line 10"), std::string::npos);
  const testing::Finished_Run in_us = testing::Run_Whole_Input(us);
  EXPECT_EQ(in_us.end_code, 0) << in_us.runtime;
}

TEST(InputValidation, ASubgradeModulusAnnouncedAsDefaultIsTheDefaultInTheComputation) {
  // The untagged sand layer's k: 1E-12 is "at or near 0", for which the echo announces the
  // internal default; the results must be those of a k of 0, which the criterion replaces.
  const std::string tiny = Changed("untagged_soft_clay_sand.dat", "\n5 20 70 90\n", "\n5 20 70 1.0E-12\n");
  const std::string zero = Changed("untagged_soft_clay_sand.dat", "\n5 20 70 90\n", "\n5 20 70 0\n");
  const std::string given = Fixture("untagged_soft_clay_sand.dat");
  const testing::Finished_Run with_tiny = testing::Run_Whole_Input(tiny);
  const testing::Finished_Run with_zero = testing::Run_Whole_Input(zero);
  const testing::Finished_Run with_given = testing::Run_Whole_Input(given);
  ASSERT_EQ(with_tiny.end_code, 0) << with_tiny.runtime;
  const std::string note = "NOTE:  Internal default values for p-y subgrade modulus will be computed for";
  EXPECT_NE(with_tiny.report.find(note), std::string::npos);
  EXPECT_EQ(with_given.report.find(note), std::string::npos);
  auto results = [](const std::string& report) { return report.substr(report.find("Computed Values of Pile Loading")); };
  EXPECT_EQ(results(with_tiny.report), results(with_zero.report));
  EXPECT_EQ(with_tiny.plot, with_zero.plot);
  // The default is not the given k: the comparison above is not one of equal inputs.
  EXPECT_NE(results(with_tiny.report), results(with_given.report));
}

}  // namespace
}  // namespace vgo
