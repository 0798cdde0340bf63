// Section values that the section computation would divide by or take roots of are refused
// when the section is read (Input Data Error No. 95), each with a line that names the section,
// the value and the rule, so no section is ever computed into values that are not numbers.
#include <gtest/gtest.h>

#include <string>

#include "input/input_test_support.h"
#include "input/keyword_reader.h"

// g++ 12 at -O3 takes the short string assignments of the case table for a memcpy that may
// overlap itself (a false -Wrestrict, its bug 105329).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace vgo {
namespace {

using testing::Joined;

std::string Options(const char* units) {
  return Joined({"OPTIONS", units, "UseLRFD NO", "ComputeKmatrix NO", "UseTipShear NO", "UseSoilMovement NO",
                 "UsePYModifiers NO", "ComputeEIOnly NO", "Loading STATIC", "MaxIterations 100", "MaxDeflection 10.0",
                 "Tolerance 1.0E-5", "Increments 100", "PrintSummaryOnly NO", "PrintIncrement 2", "PrintPYCurves NO",
                 "ComputeInteraction NO"});
}

struct Values {
  std::string casing_t = "0.5", casing_fy = "36000", casing_e = "29000000";
  std::string core_d = "24", core_t = "0.75", core_fy = "50000", core_e = "30000000";
  std::string fc = "4000", bar_fy = "60000", bar_e = "29000000";
  std::string pipe_d = "24", pipe_t = "0.5", pipe_fy = "36000", pipe_e = "29000000";
  std::string strand_fc = "6000";
};

// Section 1 a cased shaft with a steel core and bars, section 2 a steel pipe, section 3 a
// circular prestressed pile.
std::string Sections(const Values& v) {
  return Joined({"SECTIONS", "3", "1", "3", "7", "48", v.casing_t, v.casing_fy, v.casing_e, v.core_d, v.core_t, v.core_fy,
                 v.core_e, v.fc, "0.75", "Use default concrete tensile strength",
                 "Use internal stress-strain curve for concrete", "Rebar Arrangement Not Same As Section Above",
                 "Rebar in circle", v.bar_fy, v.bar_e, "3", "8", "1.0", "0.79", "3", "0", "2", "4", "8", v.pipe_d, v.pipe_t,
                 v.pipe_fy, v.pipe_e, "3", "5", "10", "24", v.strand_fc, "0.75", "Use default concrete tensile strength",
                 "Use internal stress-strain curve for concrete", "Autoposition strands", "1", "3", "12", "100000",
                 "0.2", "2", "0", "END"});
}

std::unique_ptr<Engine_State> Read(const Values& v, const char* units = "Units USCS") {
  return testing::Read_Keyword(Options(units) + Sections(v));
}

TEST(SectionValues, SoundSectionsAreRead) {
  for (const char* units : {"Units USCS", "Units SI"}) {
    auto state = Read(Values{}, units);
    EXPECT_EQ(state->run.i_ErrorNumber, 0) << units << state->files.report.text();
  }
}

TEST(SectionValues, EachFaultIsInputError95NamingTheSectionAndTheValue) {
  struct Case {
    const char* name;
    void (*spoil)(Values&);
    const char* line;
    int value_line;  // the line of the input data file that holds the value, counted by hand
  };
  const Case cases[] = {
      {"f'c zero", [](Values& v) { v.fc = "0"; },
       "INPUT ERROR - Section 1: the compressive strength of concrete is  0.000000E+00, which gives the concrete no "
       "tensile strength below its modulus of rupture.", 31},
      // 4 typed where psi belong: 1 + fr/f'c = 1 - 7.5/sqrt(4) < 0
      {"f'c in ksi", [](Values& v) { v.fc = "4"; },
       "INPUT ERROR - Section 1: the compressive strength of concrete is  4.000000E+00, which gives the concrete no "
       "tensile strength below its modulus of rupture.", 31},
      {"strand f'c", [](Values& v) { v.strand_fc = "16"; },
       "INPUT ERROR - Section 3: the compressive strength of concrete is  1.600000E+01, which gives the concrete no "
       "tensile strength below its modulus of rupture.", 56},
      {"bar modulus", [](Values& v) { v.bar_e = "0"; },
       "INPUT ERROR - Section 1: the modulus of elasticity of the reinforcing bars is  0.000000E+00, which must be "
       "greater than zero.", 38},
      {"bar yield", [](Values& v) { v.bar_fy = "-60000"; },
       "INPUT ERROR - Section 1: the yield stress of the reinforcing bars is -6.000000E+04, which must be greater than "
       "zero.", 37},
      {"casing modulus", [](Values& v) { v.casing_e = "0"; },
       "INPUT ERROR - Section 1: the elastic modulus of the casing is  0.000000E+00, which must be greater than zero.", 26},
      {"casing wall", [](Values& v) { v.casing_t = "24"; },
       "INPUT ERROR - Section 1: the casing wall thickness is  2.400000E+01, which must be greater than zero and less "
       "than half the outside diameter,  4.800000E+01.", 24},
      {"core wall", [](Values& v) { v.core_t = "0"; },
       "INPUT ERROR - Section 1: the core wall thickness is  0.000000E+00, which must be greater than zero and less "
       "than half the outside diameter,  2.400000E+01.", 28},
      {"core yield", [](Values& v) { v.core_fy = "0"; },
       "INPUT ERROR - Section 1: the yield stress of the core is  0.000000E+00, which must be greater than zero.", 29},
      {"pipe wall", [](Values& v) { v.pipe_t = "-0.5"; },
       "INPUT ERROR - Section 2: the pipe wall thickness is -5.000000E-01, which must be greater than zero and less "
       "than half the outside diameter,  2.400000E+01.", 49},
      {"pipe yield", [](Values& v) { v.pipe_fy = "0"; },
       "INPUT ERROR - Section 2: the yield stress of the pipe is  0.000000E+00, which must be greater than zero.", 50},
      {"pipe modulus", [](Values& v) { v.pipe_e = "0"; },
       "INPUT ERROR - Section 2: the elastic modulus of the pipe is  0.000000E+00, which must be greater than zero.", 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Values v;
    c.spoil(v);
    auto state = Read(v);
    EXPECT_EQ(state->run.i_ErrorNumber, 195);
    const std::string block = Joined({"", c.line, "Line " + std::to_string(c.value_line) +
                                                      " of the input data file holds that value."});
    EXPECT_EQ(state->files.report.text(), block + testing::Stop_Lines("INP00095"));
    // The runtime file, which the host shows, gets the same lines under the error's head.
    EXPECT_EQ(state->files.runtime.text(), "\n\n**** Input Data Error No. 95 ****\n" + block);
  }
}

TEST(SectionValues, TheTensionLimitOfConcreteFollowsItsLawInEachUnitSystem) {
  // Bars: 1 + fr/f'c > 0 needs f'c above 56.25 psi; strands (fr of -4 sqrt(psi)) above 16.
  Values v;
  v.fc = "57";
  EXPECT_EQ(Read(v)->run.i_ErrorNumber, 0);
  v.fc = "56";
  EXPECT_EQ(Read(v)->run.i_ErrorNumber, 195);
  v = Values{};
  v.strand_fc = "17";
  EXPECT_EQ(Read(v)->run.i_ErrorNumber, 0);
  // The same limits in kPa: 56 psi is 386 kPa, 57 psi 393 kPa.
  v = Values{};
  v.fc = "386";
  v.strand_fc = "30000";
  EXPECT_EQ(Read(v, "Units SI")->run.i_ErrorNumber, 195);
  v.fc = "393";
  EXPECT_EQ(Read(v, "Units SI")->run.i_ErrorNumber, 0);
}

}  // namespace
}  // namespace vgo
