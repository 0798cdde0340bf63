// Whole runs of an SI keyword file with its "OPTIONS" section moved behind "SECTIONS": the
// section would be read in US units (a 610 mm pipe taken as 610 m), so the run is refused at
// the section's line before anything is echoed; in its own order the file runs as before.
#include <gtest/gtest.h>

#include <string>

#include "input/input_test_support.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

TEST(KeywordOrderRuns, OptionsAfterSectionsIsRefusedAtTheSectionsLine) {
  const std::string file = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/keyword_lrfd_two_sections_si.vgo");
  const std::size_t options = file.find("\nOPTIONS\n") + 1;
  const std::size_t sections = file.find("\nSECTIONS\n") + 1;
  const std::size_t layers = file.find("\nSOIL LAYERS\n") + 1;
  ASSERT_TRUE(options < sections && sections < layers);
  const std::string in_order = file;
  const std::string moved = file.substr(0, options) + file.substr(sections, layers - sections) +
                            file.substr(options, sections - options) + file.substr(layers);
  ASSERT_EQ(moved.size(), file.size());

  const testing::Finished_Run ordered = testing::Run_Whole_Input(in_order);
  EXPECT_EQ(ordered.end_code, -400);  // the LRFD warning of an overloaded combination
  EXPECT_NE(ordered.report.find("   Pile Diameter                                       =           0.610 m\n"),
            std::string::npos);

  const testing::Finished_Run run = testing::Run_Whole_Input(moved);
  EXPECT_EQ(run.end_code, 199);
  // "SECTIONS" now stands where "OPTIONS" stood, on line 8 of the file.
  const std::string block = testing::Joined(
      {"***** INPUT ERROR *****", "", "The following line is unrecognized or is out-of-order", "",
       testing::Padded_To("SECTIONS", 256),
       "Line 8 of the input data file; accepted there: \"SECTIONS\" after \"OPTIONS\", which gives the unit system "
       "its values are read in."});
  EXPECT_NE(run.report.find(block), std::string::npos) << run.report;
  EXPECT_NE(run.runtime.find(block), std::string::npos);
  EXPECT_NE(run.report.find("Varno ended prematurely due to input error number INP00099"), std::string::npos);
  EXPECT_EQ(run.report.find("Pile Diameter"), std::string::npos);
  EXPECT_EQ(run.report.find("Maximum bending moment"), std::string::npos);
}

}  // namespace
}  // namespace vgo
