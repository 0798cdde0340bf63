// Values outside their physical range, in each input format, stop the run with Input Data Error
// No. 95 before any computation: the block names the record, the value and the range, and no
// result follows it. A subgrade modulus that the echo announces as replaced by its default is
// replaced in the computation too.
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
  const char* problem;  // the two lines that name the record, the value and the range
};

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
       "          outside its allowed range, above 0 and at most 1.0E+20."},
      {"listed bar area", Changed(kKeyword, "1 8 1.0 0.79 -4.5 -3", "1 8 1.0 -0.79 -4.5 -3"),
       "Problem:  Section 1: the area of bar 1 is -7.900000E-01,\n"
       "          outside its allowed range, above 0 and at most 1.0E+20."},
      {"section diameter", Changed(kKeyword, "\n36\n4500\n", "\n1e300\n4500\n"),
       "Problem:  Section 2: the diameter is 1.000000+300,\n"
       "          outside its allowed range, at most 1.0E+10."},
      {"section length", Changed(kKeyword, "10         length", "0          length"),
       "Problem:  Section 1: the section length is 0.000000E+00,\n"
       "          outside its allowed range, above 0 and at most 1.0E+10."},
      {"elastic-plastic area at the top", Changed("keyword_elastic_plastic_pipe.vgo", "\n36.9\n36.9\n", "\n0\n36.9\n"),
       "Problem:  Section 1: the cross-sectional area at the top is 0.000000E+00,\n"
       "          outside its allowed range, above 0 and at most 1.0E+20."},
      {"strand count", Changed("keyword_prestressed_square_pile.vgo", "12         strands", "-12        strands"),
       "Problem:  Section 1: the number of strands is -12,\n"
       "          outside its allowed range, from 0 to 150."},
      {"section count", Changed(kKeyword, "SECTIONS\n6\n", "SECTIONS\n-2147483648\n"),
       "Problem:  Sections: the number of pile sections is -2147483648,\n"
       "          outside its allowed range, from 0 to 10."},
      {"printing increment", Changed(kKeyword, "PrintIncrement 2", "PrintIncrement 2147483647"),
       "Problem:  Solution control: the printing increment is 2147483647,\n"
       "          outside its allowed range, from 1 to 500."},
      {"layer bottom", Changed(kKeyword, "SOIL LAYERS\n2\n1 0 10\n", "SOIL LAYERS\n2\n1 0 -5\n"),
       "Problem:  Soil layer 1: the depth of the bottom is -5.000000E+00,\n"
       "          outside its allowed range, not above the top of the layer."},
      {"friction angle", Changed(kKeyword, "\n120 32 0\n", "\n120 -32 0\n"),
       "Problem:  Soil strength row 3: the friction angle is -3.200000E+01,\n"
       "          outside its allowed range, from 0 to 90 degrees."},
      {"unit weight", Changed(kKeyword, "\n110 500 0.02\n", "\n-110 500 0.02\n"),
       "Problem:  Unit weight row 1: the effective unit weight is -1.100000E+02,\n"
       "          outside its allowed range, from 0 to 1.0E+20."},
      {"pile-head load", Changed(kKeyword, "1 1 10000 0 50000 1", "1 1 1e300 0 50000 1"),
       "Problem:  Load case 1: the first pile-head condition is 1.000000+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20."},
      {"distributed load", Changed(kKeyword, "\n2 5 20\n", "\n2 5 1e300\n"),
       "Problem:  Distributed load point 2: the load is 1.000000+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20."},
      {"negative flexure resistance factor", Changed(kLRFD, "0 0.9 0.75", "0 -0.9 0.75"),
       "Problem:  LRFD load combination 1: the resistance factor for moment is -9.000000E-01,\n"
       "          outside its allowed range, above 0 and at most 1 (0 takes the default)."},
      {"shear resistance factor above 1", Changed(kLRFD, "0 0.9 0.75", "0 0.9 1.5"),
       "Problem:  LRFD load combination 1: the resistance factor for shear is 1.500000E+00,\n"
       "          outside its allowed range, above 0 and at most 1 (0 takes the default)."},
      {"load factor", Changed(kLRFD, "1 1.25 1.75", "1 1e300 1.75"),
       "Problem:  LRFD load combination 1: the load factor of load type 1 is 1.000000+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20."},
      {"LRFD load", Changed(kLRFD, "1 1 10000 100000 100000 0", "1 1 1e300 100000 100000 0"),
       "Problem:  LRFD load 1: the shear is 1.000000+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20."},
      // Previous-version format.
      {"previous: property row", Changed(kPrevious, "\n0 0.9 0.0322 0.636 2.5E7\n", "\n0 0.9 -0.0322 0.636 2.5E7\n"),
       "Problem:  Pile property row 1: the moment of inertia is -3.220000E-02,\n"
       "          outside its allowed range, above 0 and at most 1.0E+20."},
      {"previous: strength row out of depth order", Changed(kPrevious, "\n6 80 0 0 0\n", "\n16 80 0 0 0\n"),
       "Problem:  Soil strength row 3: the depth is 6.000000E+00,\n"
       "          outside its allowed range, not above the depth of the row before."},
      {"previous: load", Changed(kPrevious, "\n1 300 0 0\n", "\n1 1e300 0 0\n"),
       "Problem:  Load case 1: the first pile-head condition is 1.000000+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20."},
      {"previous: deflection limit", Changed(kPrevious, "100 2.54E-7 0.5", "100 2.54E-7 1e300"),
       "Problem:  Solution control: the deflection limit is 1.000000+300,\n"
       "          outside its allowed range, above 0 and at most 1.0E+10."},
      {"previous: unit weight", Changed(kPrevious, "\n0 8.0\n", "\n0 -1\n"),
       "Problem:  Unit weight row 1: the effective unit weight is -1.000000E+00,\n"
       "          outside its allowed range, from 0 to 1.0E+20."},
      // Untagged format.
      {"untagged: property row", Changed(kUntagged, "\n0 24 1942 27.8 2.9E7\n", "\n0 24 1942 27.8 0\n"),
       "Problem:  Pile property row 1: the modulus of elasticity is 0.000000E+00,\n"
       "          outside its allowed range, above 0 and at most 1.0E+20."},
      {"untagged: cohesion", Changed(kUntagged, "\n0 400 0 0.02\n", "\n0 -400 0 0.02\n"),
       "Problem:  Soil strength row 1: the cohesion or rock strength is -4.000000E+02,\n"
       "          outside its allowed range, from 0 to 1.0E+20."},
      {"untagged: unit weight", Changed(kUntagged, "\n0 50\n", "\n0 1e300\n"),
       "Problem:  Unit weight row 1: the effective unit weight is 1.000000+300,\n"
       "          outside its allowed range, from 0 to 1.0E+20."},
      {"untagged: subgrade modulus", Changed(kUntagged, "\n5 20 70 90\n", "\n5 20 70 1e300\n"),
       "Problem:  Soil layer 2: the subgrade modulus k at the top is 1.000000+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20."},
      {"untagged: axial load", Changed(kUntagged, "\n1 20000 0 0\n", "\n1 20000 0 -1e300\n"),
       "Problem:  Load case 1: the axial load is -1.000000+300,\n"
       "          outside its allowed range, from -1.0E+20 to 1.0E+20."},
      {"untagged: printing increment", Changed(kUntagged, "\n2 1 0\n", "\n0 1 0\n"),
       "Problem:  Solution control: the printing increment is 0,\n"
       "          outside its allowed range, from 1 to 500."},
  };
  for (const Range_Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::Finished_Run run = testing::Run_Whole_Input(c.input);
    EXPECT_EQ(run.end_code, 195);
    const std::string block = std::string("\n**** Input Data Error No. 95 ****\n\n") + c.problem +
                              "\n\nSolution: Correct the value in the input data file.\n\n";
    EXPECT_NE(run.runtime.find(block), std::string::npos) << run.runtime;
    EXPECT_NE(run.report.find(block + "\n\nVarno ended prematurely due to input error number INP00095\n"),
              std::string::npos)
        << run.report;
    // Nothing is computed: no section page, no results, no node record.
    EXPECT_EQ(run.report.find("Computations of Nominal Moment Capacity"), std::string::npos);
    EXPECT_EQ(run.report.find("Computed Values of Pile Loading"), std::string::npos);
    EXPECT_EQ(run.plot.find("Line 10"), std::string::npos);
  }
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
  };
  const Unchecked_Case cases[] = {
      {"previous-version shaft, EI only",
       "VARNOP5\n36 in drilled shaft\n1 2 0 0 0\n1\n2\n0\n100000\n2\n4000 60000 0 0\n0 36 0 0 0\n1.0 12 0 0\n"},
      {"previous-version shaft, EI only, SI",
       "VARNOP5\n0.9 m drilled shaft\n2 2 0 0 0\n1\n1\n0\n2\n30000 414000 0 0\n0 900 0 0 0\n510 16 0 0\n"},
      {"untagged, EI only", "Untagged shaft\n1 2 0 0 0\n"},
      {"keyword, EI only, no deflection limit", Replaced(ei_only, "MaxDeflection 10.0", "MaxDeflection 0")},
      {"keyword, EI only, printing increment 0", Replaced(ei_only, "PrintIncrement 2", "PrintIncrement 0")},
      {"keyword, EI only, layer bottom above its top",
       Replaced(ei_only, "SOIL LAYERS\n2\n1 0 10\n", "SOIL LAYERS\n2\n1 0 -5\n")},
      {"keyword, EI only, distributed load", Replaced(ei_only, "\n2 5 20\n", "\n2 5 1e300\n")},
      {"untagged user curves without unit weights, two strength rows counted",
       "Untagged pile in user p-y curves\n1 1 0 0 0\n100 2 0.0 60.0 0.0\n0 24 1942 27.8 2.9E7\n60 24 1942 27.8 2.9E7\n"
       "1 0 2 2 0\n14 0 60 0\n0 4\n0 0\n0.1 500\n0.5 1500\n2.0 2000\n60 4\n0 0\n0.1 2000\n0.5 6000\n2.0 8000\n0 1 0\n"
       "1\n1 60000 0 0\n0\n2 1 0\n100 1.0E-5 10.0\n"},
  };
  for (const Unchecked_Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::Finished_Run run = testing::Run_Whole_Input(c.input);
    // A normal end; the keyword fixture's shafts end their curves before 0.003 (warning 305).
    EXPECT_LE(run.end_code, 0) << run.runtime;
    EXPECT_EQ(run.report.find("Input Data Error"), std::string::npos) << run.report;
  }
  // The same deflection limit where the run reads it.
  const testing::Finished_Run pile = testing::Run_Whole_Input(Changed(kKeyword, "MaxDeflection 10.0", "MaxDeflection 0"));
  EXPECT_EQ(pile.end_code, 195);
  EXPECT_NE(pile.runtime.find("Problem:  Solution control: the deflection limit is 0.000000E+00,"), std::string::npos);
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
  ASSERT_LE(with_tiny.end_code, 0) << with_tiny.runtime;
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
