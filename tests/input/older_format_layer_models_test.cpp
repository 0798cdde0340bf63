// Layers of Piedmont residual soil, loess and elastic subgrade in the two older formats: their
// records have no place for the values these models are built from, so a valid file with one
// layer's code changed to one of them stops at input with Input Data Error No. 95, before the
// report header, the echo or any result.
#include <gtest/gtest.h>

#include <string>

#include "input/input_test_support.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Joined;

std::string Fixture(const std::string& name) {
  const std::string text = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
  EXPECT_FALSE(text.empty()) << name;
  return text;
}

// `text` with its one line `from` replaced by `to`.
std::string With_Line(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find("\n" + from + "\n");
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at + 1, from.size(), to);
  return text;
}

struct Layer_Case {
  const char* fixture;
  const char* layer_line;
  const char* changed_line;
  std::string problem;  // the three lines of the problem
};

TEST(OlderFormatLayerModels, PiedmontLoessAndElasticSubgradeLayersStopAtInputWithError95) {
  const std::string piedmont =
      "          the type of field test (SPT, CPT, DMT or PMT) and its values.";
  const std::string format_line = "          format has no record for the values of that model:";
  const Layer_Case cases[] = {
      {"untagged_soft_clay_sand.dat", "5 20 70 90", "10 20 70 90",
       Joined({"Problem:  Soil layer 2 is of soil model 10 (Piedmont Residual). This input", format_line, piedmont})},
      {"untagged_soft_clay_sand.dat", "1 0 20 0", "12 0 20 0",
       Joined({"Problem:  Soil layer 1 is of soil model 12 (Loess). This input", format_line,
               "          the cone tip resistance."})},
      {"untagged_soft_clay_sand.dat", "5 20 70 90", "13 20 70 90",
       Joined({"Problem:  Soil layer 2 is of soil model 13 (Elastic Subgrade). This input", format_line,
               "          the elastic subgrade modulus."})},
      {"previous_soft_clay_sand.dat", "1 0 6 0 0", "10 0 6 0 0",
       Joined({"Problem:  Soil layer 1 is of soil model 10 (Piedmont Residual). This input", format_line, piedmont})},
      {"previous_soft_clay_sand.dat", "5 6 25 0 0", "12 6 25 0 0",
       Joined({"Problem:  Soil layer 2 is of soil model 12 (Loess). This input", format_line,
               "          the cone tip resistance."})},
      {"previous_soft_clay_sand.dat", "5 6 25 0 0", "13 6 25 1000 0",
       Joined({"Problem:  Soil layer 2 is of soil model 13 (Elastic Subgrade). This input", format_line,
               "          the elastic subgrade modulus."})},
  };
  for (const Layer_Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + ": " + c.changed_line);
    const testing::Finished_Run run = testing::Run_Whole_Input(With_Line(Fixture(c.fixture), c.layer_line, c.changed_line));
    EXPECT_EQ(run.end_code, 195);
    const std::string block = "**** Input Data Error No. 95 ****\n\n" + c.problem +
                              Joined({"", "Solution: Give the soil layers in the keyword input format (VARNOP6), whose",
                                      "          layer records carry these values."});
    const std::string ended = Joined({"", "The analysis ended due to an error. "});
    EXPECT_EQ(run.report, block + testing::Stop_Lines("INP00095") + ended);
    EXPECT_EQ(run.runtime, block + ended);
    EXPECT_EQ(run.plot, "");
  }
}

}  // namespace
}  // namespace vgo
