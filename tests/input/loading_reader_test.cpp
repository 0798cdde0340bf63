// The loading sections: load cases and distributed loads, LRFD loads and combinations, and
// the exact blocks of the LRFD errors 94 to 98.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"
#include "input/input_test_support.h"
#include "input/keyword_reader.h"

namespace vgo {
namespace {

using testing::Joined;
using testing::Padded_To;
using testing::Read_Keyword;
using testing::State_With_Input;
using testing::Stop_Lines;

// Reads the loading fixture through the full keyword reader and checks the tables by 1-based
// index. A non-zero error number stops the test at once and prints the report.
TEST(Loading, Fills_Load_Cases_Distributed_Loads_And_LRFD_Tables) {
  auto state = testing::State_With_Fixture("loading.vgo");
  Read_Input_Keyword_Format(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  // Case 1 is load type 1, holding Load1 and an axial load. Case 2 is type 4, whose two values
  // land in Load1 and Load2.
  const auto& cases = state->load_cases;
  EXPECT_EQ(cases.i_Number_of_Load_Cases, 2);
  EXPECT_EQ(cases.i_LoadType[1], 1);
  EXPECT_EQ(cases.rd_Load1[1], 10000.0);
  EXPECT_EQ(cases.rd_AxialLoad[1], 50000.0);
  EXPECT_FALSE(cases.b_LengthStudy[1]);  // flag 1: no study
  EXPECT_EQ(cases.i_LoadType[2], 4);
  EXPECT_EQ(cases.rd_Load1[2], 0.5);
  EXPECT_EQ(cases.rd_Load2[2], 200000.0);
  EXPECT_TRUE(cases.b_LengthStudy[2]);  // flag 0: study
  const auto& dist = state->dist_loads;
  EXPECT_EQ(dist.i_Number_of_Dist_Load_Points, 3);
  EXPECT_EQ(dist.rd_DistLoadDepth[2], 5.0);
  EXPECT_EQ(dist.rd_DistLoad[2], 20.0);
  EXPECT_EQ(dist.rd_DistLoadDepth[3], 10.0);
  // The LRFD distributed tables are indexed [point][load]: rd_LRFDDistDepth[2][2] is point 2 of
  // load 2, and load 1 has no points.
  const auto& lrfd = state->lrfd;
  EXPECT_EQ(lrfd.i_Number_of_LRFD_Loads, 2);
  EXPECT_EQ(lrfd.i_LRFDLoadType[2], 2);
  EXPECT_EQ(lrfd.rd_LRFDShear[1], 1000.0);
  EXPECT_EQ(lrfd.rd_LRFDMoment[1], 2000.0);
  EXPECT_EQ(lrfd.rd_LRFDAxial[2], 10000.0);
  EXPECT_EQ(lrfd.i_Number_of_LRFD_Dist_Points[1], 0);
  EXPECT_EQ(lrfd.i_Number_of_LRFD_Dist_Points[2], 2);
  EXPECT_EQ(lrfd.rd_LRFDDistDepth[2][2], 10.0);
  EXPECT_EQ(lrfd.rd_LRFDDistLoad[1][2], 5.0);
  EXPECT_EQ(lrfd.i_Number_of_LRFD_Combinations, 2);
  // rd_LoadFactor is indexed [load type][combination], so 1.25 and 1.75 are types 1 and 2 in
  // combination 1. Each combination carries its own pair of resistance factors.
  EXPECT_EQ(lrfd.rd_LoadFactor[1][1], 1.25);
  EXPECT_EQ(lrfd.rd_LoadFactor[2][1], 1.75);
  EXPECT_EQ(lrfd.rd_ResistanceFactorMoment[1], 0.9);
  EXPECT_EQ(lrfd.rd_ResistanceFactorShear[1], 0.75);
  EXPECT_EQ(lrfd.rd_LoadFactor[1][2], 0.9);
  // Type 7 of combination 2 reads as 0.0, while type 13 comes from the line that the combination's
  // factors continue on.
  EXPECT_EQ(lrfd.rd_LoadFactor[7][2], 0.0);
  EXPECT_EQ(lrfd.rd_LoadFactor[13][2], 1.5);  // Sp, from the continued line
  EXPECT_EQ(lrfd.rd_ResistanceFactorMoment[2], 1.0);
  EXPECT_EQ(lrfd.rd_ResistanceFactorShear[2], 0.9);
  // Names are compared padded to 256 characters, and the second name keeps its leading spaces.
  EXPECT_EQ(lrfd.LRFD_Combination_Name[1], Padded_To("Strength I", 256));
  EXPECT_EQ(lrfd.LRFD_Combination_Name[2], Padded_To("  Service combination", 256));
}

// A LOADING section with 0 load cases and a point count of 0 or -2 keeps the count as read and
// clears points 1 and 2. Seeding 9.0 first shows that the zeros were written by the reader, and
// point 3 still holding 9.0 shows that nothing past point 2 is touched.
TEST(Loading, No_Distributed_Points_Zero_The_First_Two) {
  for (int m : {0, -2}) {
    auto state = State_With_Input("LOADING\n0\n" + std::to_string(m) + "\nEND\n");
    for (std::size_t k : {1u, 2u, 3u}) {
      state->dist_loads.rd_DistLoadDepth[k] = 9.0;
      state->dist_loads.rd_DistLoad[k] = 9.0;
    }
    Read_Input_Keyword_Format(*state);
    ASSERT_EQ(state->run.i_ErrorNumber, 0);
    const auto& dist = state->dist_loads;
    EXPECT_EQ(dist.i_Number_of_Dist_Load_Points, m);
    EXPECT_EQ(dist.rd_DistLoadDepth[1], 0.0);
    EXPECT_EQ(dist.rd_DistLoad[2], 0.0);
    EXPECT_EQ(dist.rd_DistLoadDepth[3], 9.0);
    EXPECT_EQ(state->load_cases.i_Number_of_Load_Cases, 0);
  }
}

// Builds the report text expected for LRFD error n: the "Input Data Error No. n" heading after two
// empty lines, then the message lines and two more empty lines, then the stop lines of code
// INP000n, e.g. INP00098 for n = 98.
std::string LRFD_Block(int n, std::initializer_list<std::string_view> text) {
  std::string block = Joined({"", "", "***** Input Data Error No. " + std::to_string(n) + " *****", ""});
  block += Joined(text);
  return block + Joined({"", ""}) + Stop_Lines("INP000" + std::to_string(n));
}

// One failing input: name labels the trace, input lacks its END, error is the block number, and
// report is the whole expected report text.
struct LRFD_Error_Case {
  const char* name;
  std::string input;
  int error;
  std::string report;
};

TEST(LRFD_Loads, Errors_94_To_98_Write_Their_Blocks_To_The_Report) {
  const std::vector<LRFD_Error_Case> cases = {
      {"no_loads", "LRFD LOADS\n0\n", 98,
       LRFD_Block(98, {"Number of LRFD loads specified is 0", "This is outside of the valid range to 1 to 100"})},
      {"too_many_loads", "LRFD LOADS\n101\n", 98,
       LRFD_Block(98, {"Number of LRFD loads specified is 101", "This is outside of the valid range to 1 to 100"})},
      {"load_out_of_order", "LRFD LOADS\n3\n1 1 0 0 0 0\n3 1 0 0 0 0\n", 97,
       LRFD_Block(97, {"Input appears to be out-of-order for LRFD loading",
                       "Input load number is 3 and the expected load number is 2"})},
      {"one_point", "LRFD LOADS\n2\n1 1 0 0 0 0\n2 1 0 0 0 1\n", 95,
       LRFD_Block(95, {"Number of distributed load points for LRFD load number 2 is outside of the valid range of 0 or 2 to 100.",
                       "", "The input number of distributed load points is 1"})},
      {"negative_points", "LRFD LOADS\n1\n1 1 0 0 0 -1\n", 95,
       LRFD_Block(95, {"Number of distributed load points for LRFD load number 1 is outside of the valid range of 0 or 2 to 100.",
                       "", "The input number of distributed load points is -1"})},
      {"too_many_points", "LRFD LOADS\n1\n1 1 0 0 0 101\n", 95,
       LRFD_Block(95, {"Number of distributed load points for LRFD load number 1 is outside of the valid range of 0 or 2 to 100.",
                       "", "The input number of distributed load points is 101"})},
      {"point_out_of_order", "LRFD LOADS\n1\n1 1 0 0 0 2\n1 0 1\n1 5 1\n", 96,
       LRFD_Block(96, {"Input appears to be out-of-order for LRFD distributed load 1", "",
                       "Input distributed load point is 1", " and the expected point number is 2"})},
      {"no_combinations", "LRFD FACTORS AND CASES\n0\n", 94,
       LRFD_Block(94, {"Number of LRFD load combinations outside of the valid range of 1 to 100.", "",
                       "Number of LRFD load combinations input is 0"})},
      {"too_many_combinations", "LRFD FACTORS AND CASES\n101\n", 94,
       LRFD_Block(94, {"Number of LRFD load combinations outside of the valid range of 1 to 100.", "",
                       "Number of LRFD load combinations input is 101"})},
  };
  // END is appended after each faulty section, so every input is closed as a file would be.
  for (const LRFD_Error_Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = Read_Keyword(c.input + "END\n");
    // The run's error number is 100 plus the block number, e.g. 198 for 101 loads.
    EXPECT_EQ(state->run.i_ErrorNumber, 100 + c.error);
    EXPECT_EQ(state->files.report.text(), c.report);
    // The block is the report's; the runtime file gets its head line.
    EXPECT_EQ(state->files.runtime.text(), "\n\n***** Input Data Error No. " + std::to_string(c.error) + " *****\n");
    // Whatever count was rejected, the stored counts stay within the tables: at most 100 loads and
    // 100 combinations, and at most 50 points for load 1, even after a request for 101.
    EXPECT_LE(state->lrfd.i_Number_of_LRFD_Loads, 100);
    EXPECT_LE(state->lrfd.i_Number_of_LRFD_Combinations, 100);
    EXPECT_LE(state->lrfd.i_Number_of_LRFD_Dist_Points[1], 50);
  }
}

// Both ends of the valid range of 1 to 100 loads are accepted. Each row is load i of type 13 with
// shear 1, moment 2, axial i and no points, so an axial of n in slot n shows that the last row
// landed in its own slot.
TEST(LRFD_Loads, One_And_A_Hundred_Loads_Are_Accepted) {
  for (int n : {1, 100}) {
    std::string text = "LRFD LOADS\n" + std::to_string(n) + "\n";
    for (int i = 1; i <= n; ++i) text += std::to_string(i) + " 13 1 2 " + std::to_string(i) + " 0\n";
    auto state = Read_Keyword(text + "END\n");
    ASSERT_EQ(state->run.i_ErrorNumber, 0);
    EXPECT_EQ(state->lrfd.i_Number_of_LRFD_Loads, n);
    EXPECT_EQ(state->lrfd.rd_LRFDAxial[static_cast<std::size_t>(n)], n);
    EXPECT_EQ(state->lrfd.i_LRFDLoadType[static_cast<std::size_t>(n)], 13);
  }
}

// A load with 50 points reads without error. Point p lies at depth p with load 3, so point 50 of
// load 1 sits at depth 50.
TEST(LRFD_Loads, Fifty_Points_Of_A_Load_Fit_Its_Table) {
  std::string text = "LRFD LOADS\n1\n1 1 0 0 0 50\n";
  for (int p = 1; p <= 50; ++p) text += std::to_string(p) + " " + std::to_string(p) + " 3\n";
  auto state = Read_Keyword(text + "END\n");
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_EQ(state->lrfd.i_Number_of_LRFD_Dist_Points[1], 50);
  EXPECT_EQ(state->lrfd.rd_LRFDDistDepth[50][1], 50.0);
}

}  // namespace
}  // namespace vgo
