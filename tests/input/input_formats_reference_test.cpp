// The input-format reference, docs/input-formats.md, shows one complete input per format. Each
// is taken from the markdown as it stands and run whole, so an example that a reader no longer
// takes as the reference describes it fails here.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

const std::string kReference = std::string(VGO_SOURCE_DIR) + "/docs/input-formats.md";

// The fenced block after each marker line "<!-- input: NAME -->", by NAME.
std::map<std::string, std::string> Complete_Inputs(const std::string& markdown) {
  const std::string marker = "<!-- input: ";
  std::map<std::string, std::string> inputs;
  const std::vector<std::string> lines = testing::Lines_Of(markdown);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(marker, 0) != 0) continue;
    const std::string name = lines[i].substr(marker.size(), lines[i].find(" -->") - marker.size());
    EXPECT_TRUE(i + 1 < lines.size() && lines[i + 1] == "```text") << "no fence after the marker of " << name;
    std::string text;
    std::size_t k = i + 2;
    for (; k < lines.size() && lines[k] != "```"; ++k) text += lines[k] + "\n";
    EXPECT_LT(k, lines.size()) << "the block of " << name << " is not closed";
    EXPECT_EQ(inputs.count(name), 0u) << name << " is shown twice";
    inputs[name] = text;
    i = k;
  }
  return inputs;
}

int Count_Of(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(InputFormatReference, EveryCompleteInputRunsToANormalEnd) {
  const std::map<std::string, std::string> inputs = Complete_Inputs(testing::Read_File(kReference));
  // The first line of each decides which reader takes it.
  const std::map<std::string, std::string> first_words = {
      {"keyword", "VARNOP6"}, {"previous-version", "VARNOP5"}, {"untagged", "Steel"}};
  ASSERT_EQ(inputs.size(), first_words.size());
  for (const auto& [name, input] : inputs) {
    SCOPED_TRACE(name);
    ASSERT_EQ(first_words.count(name), 1u);
    EXPECT_EQ(input.substr(0, input.find_first_of(" \n")), first_words.at(name));
    const testing::Finished_Run run = testing::Run_Whole_Input(input);
    EXPECT_EQ(run.end_code, 0) << run.runtime;
    // Both load cases of every example are solved and reported.
    EXPECT_EQ(Count_Of(run.runtime, "Completed Analysis "), 2) << run.runtime;
    EXPECT_NE(run.report.find("The analysis ended normally. "), std::string::npos);
  }
}

TEST(InputFormatReference, TheReadmeOpeningLinksIt) {
  const std::string readme = testing::Read_File(std::string(VGO_SOURCE_DIR) + "/README.md");
  const std::string opening = readme.substr(0, readme.find("\n## "));
  EXPECT_NE(opening.find("(docs/input-formats.md)"), std::string::npos);
}

}  // namespace
}  // namespace vgo
