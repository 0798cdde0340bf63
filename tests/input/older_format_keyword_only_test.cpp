// The older formats have no record for the LRFD loads, the stiffness matrix or the interaction
// diagram, and ask for the length study only through KYL: their readers set those to a new
// run's values, whatever a keyword run before them left in the state.
#include <gtest/gtest.h>

#include <string>

#include "input/older_format_test_support.h"
#include "input/older_formats.h"

namespace vgo {
namespace {

using testing::State_With_Older_Fixture;

// What a keyword run with LRFD combinations, the stiffness matrix, length studies, the
// interaction diagram and five title lines leaves behind.
void Leave_A_Keyword_Run(Engine_State& s) {
  for (int k = 2; k <= kTitleLines; ++k) s.title[static_cast<std::size_t>(k)] = "title line of a keyword run";
  s.options.UseLRFD = true;
  s.options.ComputeKmatrix = true;
  s.options.ComputeInteraction = true;
  s.load_cases.b_LengthStudy.fill(true);
  s.lrfd.i_Number_of_LRFD_Loads = 2;
  s.lrfd.i_Number_of_LRFD_Combinations = 4;
  s.lrfd_thrusts.i_Number_of_LRFD_Thrusts = 3;
}

TEST(Older_Formats, Readers_Set_What_Only_The_Keyword_Format_Gives_To_A_New_Runs_Values) {
  struct Case {
    const char* folder;
    const char* file;
    void (*read)(Engine_State&);
  };
  const Case cases[] = {
      {"untagged", "full_uscs.dat", &Read_Untagged_Input},
      {"untagged", "full_si.dat", &Read_Untagged_Input},
      {"previous", "full_uscs.dat", &Read_Previous_Version_Input},
      {"previous", "full_si.dat", &Read_Previous_Version_Input},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + "/" + c.file);
    auto state = State_With_Older_Fixture(c.folder, c.file);
    auto& s = *state;
    Leave_A_Keyword_Run(s);
    c.read(s);
    ASSERT_EQ(s.run.i_ErrorNumber, 0) << s.files.report.text();
    for (int k = 2; k <= kTitleLines; ++k) EXPECT_EQ(s.title[static_cast<std::size_t>(k)], std::string(256, ' ')) << k;
    EXPECT_FALSE(s.options.UseLRFD);
    EXPECT_FALSE(s.options.ComputeKmatrix);
    EXPECT_FALSE(s.options.ComputeInteraction);
    // The length study is the one of these that the older formats ask for, through KYL, and only
    // for the cases they give.
    const auto& cases = s.load_cases;
    for (int k = 1; k <= kMaxLoadCases; ++k) {
      const bool asked = s.options.KYL != 0 && k <= cases.i_Number_of_Load_Cases;
      EXPECT_EQ(cases.b_LengthStudy[static_cast<std::size_t>(k)], asked) << k;
    }
    EXPECT_EQ(s.lrfd.i_Number_of_LRFD_Loads, 0);
    EXPECT_EQ(s.lrfd.i_Number_of_LRFD_Combinations, 0);
    EXPECT_EQ(s.lrfd_thrusts.i_Number_of_LRFD_Thrusts, 0);
  }
}

}  // namespace
}  // namespace vgo
