// A regression check of the program's own output: every example folder and every run fixture
// is run, and its report, plot file and runtime messages must equal, byte for byte except the
// date and time lines, the copies that an earlier build of this program wrote into
// tests/fixtures/golden. These copies prove only that nothing changed; the correctness of the
// values is shown by the other tests. The check is part of every test run: it is the proof that
// a change meant to keep every result (a faster evaluation, a different buffering) kept them.
// A case without its stored copy fails, so that a new fixture is not left unchecked. After a
// change of the output on purpose, set VGO_WRITE_GOLDEN=1 to write the copies anew from the
// build, and read their difference before committing it: that run compares nothing, so it
// reports itself skipped with the count of copies written, and under CI (CI set) it fails
// instead of writing, since a copy written there would prove nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "control/run_steps.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

namespace fs = std::filesystem;
using testing::Run_Folder;
using testing::Without_Date_And_Time;

const std::string kGoldenDir = std::string(VGO_FIXTURES_DIR) + "/golden";

struct Golden_Case {
  std::string name;        // folder under tests/fixtures/golden
  std::string names_dat;   // the run's file-name list
  std::string input_name;  // the input file it names
  std::string input;       // its text
  std::vector<std::string> outputs;  // report, plot and runtime names, as NAMES.DAT gives them
};

std::vector<std::string> First_Lines(const std::string& text, int n) {
  std::vector<std::string> lines = testing::Lines_Of(text);
  lines.resize(static_cast<std::size_t>(n));
  return lines;
}

std::vector<Golden_Case> All_Cases() {
  std::vector<Golden_Case> cases;
  const fs::path source = fs::path(VGO_FIXTURES_DIR).parent_path().parent_path();
  std::vector<fs::path> examples;
  for (const auto& entry : fs::directory_iterator(source / "examples")) examples.push_back(entry.path());
  std::sort(examples.begin(), examples.end());
  for (const fs::path& folder : examples) {
    Golden_Case c;
    c.name = "example-" + folder.filename().string();
    c.names_dat = testing::Read_File((folder / "NAMES.DAT").string());
    const std::vector<std::string> names = First_Lines(c.names_dat, 4);
    c.input_name = names[0];
    c.input = testing::Read_File((folder / names[0]).string());
    c.outputs = {names[1], names[2], names[3]};
    cases.push_back(c);
  }
  std::vector<fs::path> runs;
  for (const auto& entry : fs::directory_iterator(fs::path(VGO_FIXTURES_DIR) / "runs")) runs.push_back(entry.path());
  std::sort(runs.begin(), runs.end());
  for (const fs::path& file : runs) {
    Golden_Case c;
    c.name = "run-" + file.stem().string();
    c.names_dat = "input.dat\nreport.out\nplot.plt\nrun.msg\nGolden User\nGolden Company\n";
    c.input_name = "input.dat";
    c.input = testing::Read_File(file.string());
    c.outputs = {"report.out", "plot.plt", "run.msg"};
    cases.push_back(c);
  }
  return cases;
}

const char* const kKinds[] = {"report", "plot", "runtime"};

TEST(Golden_Runs, EveryExampleAndRunFixtureReproducesItsStoredOutputExceptTheDateAndTime) {
  const bool write = std::getenv("VGO_WRITE_GOLDEN") != nullptr;
  if (write && std::getenv("CI") != nullptr) {
    FAIL() << "VGO_WRITE_GOLDEN is set under CI: the stored copies are written by hand, read and committed, "
              "never rewritten where they are to be compared";
  }
  int copies_written = 0;
  const std::vector<Golden_Case> cases = All_Cases();
  ASSERT_GE(cases.size(), 7u);
  for (const Golden_Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> written;
    int end_code = 0;
    {
      Run_Folder folder;
      folder.Write("NAMES.DAT", c.names_dat);
      folder.Write(c.input_name, c.input);
      auto state = testing::Make_State();
      end_code = Run_Analysis(*state, Default_Run_Steps());
      for (const std::string& name : c.outputs) written.push_back(folder.Read(name));
    }
    const fs::path golden = fs::path(kGoldenDir) / c.name;
    if (!write && !fs::exists(golden)) {
      ADD_FAILURE() << "no stored copy in " << golden << ": write it with VGO_WRITE_GOLDEN=1 and read it";
      continue;
    }
    for (std::size_t k = 0; k < 3; ++k) {
      const fs::path file = golden / kKinds[k];
      if (write) {
        fs::create_directories(golden);
        std::ofstream out(file, std::ios::binary);
        out << written[k];
        std::ofstream code(golden / "end_code", std::ios::binary);
        code << end_code << '\n';
        EXPECT_TRUE(out.flush() && code.flush()) << "could not write " << file;
        ++copies_written;
        continue;
      }
      ASSERT_TRUE(fs::exists(file)) << file;
      const std::string stored = testing::Read_File(file.string());
      EXPECT_EQ(Without_Date_And_Time(written[k]), Without_Date_And_Time(stored))
          << kKinds[k] << ": after a deliberate change of the output, write the copies anew with VGO_WRITE_GOLDEN=1";
    }
    if (!write) {
      EXPECT_EQ(std::to_string(end_code) + "\n", testing::Read_File((golden / "end_code").string()));
    }
  }
  if (write) {
    GTEST_SKIP() << "VGO_WRITE_GOLDEN: wrote " << copies_written << " stored copies of " << cases.size()
                 << " cases anew and compared nothing; read their difference before committing it";
  }
}

}  // namespace
}  // namespace vgo
