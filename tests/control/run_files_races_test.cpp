// The files of a run against another process that changes names while runs go on: a link to
// the outputs' folder retargeted, or two folders exchanged, never part the report from the plot
// file (in every folder both are the earlier run's or both are one new run's) and never touch
// the input; a runtime file turned again and again into a hard link of the input is never
// written; a name that leads to another file at its opening than at its check is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "control/run_steps.h"
#include "core/output_files.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

namespace fs = std::filesystem;
using testing::Run_Folder;
using testing::Stderr_Capture;

void Write_File(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

std::string Valid_Input() { return testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat"); }

// A process that does `change` over and over until it is ended.
class Changer {
 public:
  explicit Changer(const std::function<void()>& change) {
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      alarm(120);
      for (;;) change();
    }
  }
  ~Changer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Changer(const Changer&) = delete;
  Changer& operator=(const Changer&) = delete;
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// The file number of a name in a folder held open, 0 when there is none.
ino_t Number_In(int folder, const char* name) {
  struct stat status {};
  return fstatat(folder, name, &status, 0) == 0 ? status.st_ino : 0;
}

// Runs while another process changes where the outputs' names lead. The folders that may get
// the outputs are held open by descriptor (an exchanged folder keeps its descriptor), and after
// every run each holds either its earlier report and plot file or a new pair: a new report
// beside an earlier plot file (or the other way round) is a pair parted.
void Expect_Pairs_Never_Parted(const std::vector<std::string>& folders, const std::function<void()>& change) {
  const std::string input = Valid_Input();
  struct stat input_file {};
  ASSERT_EQ(stat("in.dat", &input_file), 0);
  std::vector<int> held;
  for (const std::string& name : folders) {
    held.push_back(open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_GE(held.back(), 0);
  }
  std::map<int, int> ends;
  int new_pairs = 0;
  {
    Changer changer(change);
    ASSERT_TRUE(changer.started());
    for (int run = 0; run < 120; ++run) {
      std::vector<std::pair<ino_t, ino_t>> before;
      for (const int folder : held) before.emplace_back(Number_In(folder, "report.txt"), Number_In(folder, "plot.txt"));
      auto state = testing::Make_State();
      Stderr_Capture capture;
      ++ends[Run_Analysis(*state, Default_Run_Steps())];
      capture.Take();
      for (std::size_t k = 0; k < held.size(); ++k) {
        const bool report_new = Number_In(held[k], "report.txt") != before[k].first;
        const bool plot_new = Number_In(held[k], "plot.txt") != before[k].second;
        ASSERT_EQ(report_new, plot_new) << "run " << run << ", folder " << folders[k];
        new_pairs += report_new ? 1 : 0;
      }
      struct stat now {};
      ASSERT_EQ(stat("in.dat", &now), 0);
      ASSERT_EQ(now.st_ino, input_file.st_ino) << "run " << run;
      ASSERT_EQ(now.st_mtim.tv_nsec, input_file.st_mtim.tv_nsec) << "run " << run;
    }
  }
  for (const int folder : held) close(folder);
  EXPECT_EQ(testing::Read_File("in.dat"), input);
  EXPECT_GT(new_pairs, 0);
  // A run either put its pair in place or changed nothing.
  for (const auto& [end_code, count] : ends) EXPECT_TRUE(end_code == 0 || end_code == 204 || end_code == 205) << end_code;
}

void Write_Pair(const std::string& folder, const std::string& mark) {
  fs::create_directories(folder);
  Write_File(folder + "/report.txt", "earlier report of " + mark + "\n");
  Write_File(folder + "/plot.txt", "earlier plot of " + mark + "\n");
}

// NAMES.DAT names the three outputs in one folder through a link that another process
// retargets between two folders as fast as it can, in three spellings of that folder's name.
TEST(RunFilesRaces, ALinkRetargetedDuringTheRunsNeverPartsTheReportFromThePlotFile) {
  Run_Folder folder;
  fs::create_directory("A");
  fs::create_directory("B");
  folder.Write("in.dat", Valid_Input());
  Write_Pair("A/sub", "A");
  Write_Pair("B/sub", "B");
  fs::create_directory_symlink("A", "x");
  folder.Write("NAMES.DAT", "in.dat\nx/sub/report.txt\n./x//sub/plot.txt\nx/sub/./rt.txt\nA. User\nB. Company\n");
  Expect_Pairs_Never_Parted({"A/sub", "B/sub"}, [] {
    static bool to_b = true;
    unlink("x.next");
    if (symlink(to_b ? "B" : "A", "x.next") == 0) rename("x.next", "x");
    to_b = !to_b;
  });
}

// The outputs' folder and another exchanged by the system in one step, again and again.
TEST(RunFilesRaces, FoldersExchangedDuringTheRunsNeverPartTheReportFromThePlotFile) {
  Run_Folder folder;
  folder.Write("in.dat", Valid_Input());
  Write_Pair("x", "x");
  Write_Pair("y", "y");
  folder.Write("NAMES.DAT", "in.dat\nx/report.txt\nx/plot.txt\nx/rt.txt\nA. User\nB. Company\n");
  Expect_Pairs_Never_Parted({"x", "y"}, [] { renameat2(AT_FDCWD, "x", AT_FDCWD, "y", RENAME_EXCHANGE); });
}

// Another process makes the runtime file, again and again, a hard link of the input and then
// a file of its own: no run writes the input, whichever it finds.
TEST(RunFilesRaces, ARuntimeFileSwappedForAHardLinkOfTheInputNeverWritesTheInput) {
  Run_Folder folder;
  const std::string input = Valid_Input();
  folder.Write("in.dat", input);
  folder.Write("own.txt", "a file of the other program\n");
  folder.Write("NAMES.DAT", "in.dat\nreport.txt\nplot.txt\nruntime.txt\nA. User\nB. Company\n");
  struct stat input_file {};
  ASSERT_EQ(stat("in.dat", &input_file), 0);
  std::map<int, int> ends;
  {
    Changer changer([] {
      static bool to_input = true;
      unlink("runtime.next");
      if (to_input) {
        if (link("in.dat", "runtime.next") == 0) rename("runtime.next", "runtime.txt");
      } else {
        if (link("own.txt", "runtime.next") == 0) rename("runtime.next", "runtime.txt");
      }
      to_input = !to_input;
    });
    ASSERT_TRUE(changer.started());
    for (int run = 0; run < 200; ++run) {
      auto state = testing::Make_State();
      Stderr_Capture capture;
      ++ends[Run_Analysis(*state, Default_Run_Steps())];
      capture.Take();
      struct stat now {};
      ASSERT_EQ(stat("in.dat", &now), 0);
      ASSERT_EQ(now.st_size, input_file.st_size) << "run " << run;
      ASSERT_EQ(now.st_mtim.tv_sec, input_file.st_mtim.tv_sec) << "run " << run;
      ASSERT_EQ(now.st_mtim.tv_nsec, input_file.st_mtim.tv_nsec) << "run " << run;
    }
  }
  EXPECT_EQ(testing::Read_File("in.dat"), input);
  // 218: found as the input when checked; 206: found as another file when opened.
  for (const auto& [end_code, count] : ends) {
    EXPECT_TRUE(end_code == 0 || end_code == 218 || end_code == 206) << end_code;
  }
}

// Between the check of a name and its opening, another program puts another file in its
// place; the descriptor opened is compared with what was checked and with the run's other
// files, and the output is refused before a byte is written or emptied.
TEST(RunFilesRaces, AnOutputThatLeadsToAnotherFileWhenOpenedThanWhenCheckedIsRefused) {
  struct Case {
    const char* title;
    std::function<void()> before;  // what the name is when it is checked
    std::function<void()> swap;    // what another program makes of it before the opening
  };
  const std::vector<Case> cases = {
      {"a regular file, then a hard link of the input", [] { Write_File("out", "earlier\n"); },
       [] {
         unlink("out");
         link("in.dat", "out");
       }},
      {"a FIFO, then a hard link of the input", [] { mkfifo("out", 0600); },
       [] {
         unlink("out");
         link("in.dat", "out");
       }},
      {"a FIFO, then a regular file of its own", [] { mkfifo("out", 0600); },
       [] {
         unlink("out");
         Write_File("out", "the other program's\n");
       }},
      {"missing, then a hard link of the input", [] {}, [] { link("in.dat", "out"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Run_Folder folder;
    folder.Write("in.dat", "the input\n");
    c.before();
    // A reader keeps a FIFO open, so that it may be opened for writing.
    const int reader = open("out", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    Resolved_Name name;
    ASSERT_TRUE(name.resolve("out"));
    const bool regular = !name.exists() || S_ISREG(name.status().st_mode);
    c.swap();
    struct stat input {};
    ASSERT_EQ(stat("in.dat", &input), 0);
    const auto before = testing::Snapshot(folder.path());
    Pending_Output output;
    const Output_Folders::File_Key others[1] = {{input.st_dev, input.st_ino}};
    EXPECT_FALSE(output.open(name, regular ? name.folder() : -1, false, System_File_System(), others, 1));
    EXPECT_EQ(output.refusal(), "another program put another file in its place while the run opened it");
    output.release();
    EXPECT_EQ(testing::Snapshot(folder.path()), before);
    EXPECT_EQ(folder.Read("in.dat"), "the input\n");
    if (reader >= 0) close(reader);
  }
}

}  // namespace
}  // namespace vgo
