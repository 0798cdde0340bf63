// The files of a run: a NAMES.DAT that names one file for two roles, or a file name longer
// than its line, is refused before anything is written, names are resolved by the system
// (chains of links as long as it follows, loops refused, a folder link switched during the
// run harmless), an output behind a link of nearly the longest path is written whole, a report
// or plot file that cannot be put in place leaves both earlier files or says where they are,
// and the earlier report kept under a hidden name after such a fault stays through later runs,
// a UTF-8 byte-order mark before the first line changes nothing, a
// run that stops leaves in its files every line it wrote before the stop, and an exception
// inside a run ends it as an error instead of leaving it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "control/run_steps.h"
#include "core/messages.h"
#include "core/output_files.h"
#include "support/failing_file_system.h"
#include "support/run_folder.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Failing_File_System;
using testing::File_Step;
using testing::Run_Folder;
using testing::Stderr_Capture;

Clock_Reading Fixed_Clock() { return {2026, 6, 30, 9, 15, 0}; }

const char kInput[] = "Pile that must survive\n1 2 3\n";

struct Repeated_Case {
  const char* title;
  std::vector<std::string> names;  // the four file names of NAMES.DAT
  int first_line;                  // 1-based lines of the pair reported
  int second_line;
};

const char* const kRoles[] = {"input data file", "output report file", "plot output file", "runtime message file"};

TEST(RunFiles, AListThatNamesOneFileTwiceIsRefusedBeforeAnythingIsWritten) {
  const std::vector<Repeated_Case> cases = {
      {"input as report", {"in.dat", "in.dat", "plot.txt", "run.txt"}, 1, 2},
      {"input as report through ./", {"in.dat", "./in.dat", "plot.txt", "run.txt"}, 1, 2},
      {"input as runtime through a folder and back", {"in.dat", "out.txt", "plot.txt", "data/../in.dat"}, 1, 4},
      {"input as plot through a hard link", {"in.dat", "out.txt", "hard.dat", "run.txt"}, 1, 3},
      {"input as report through a symbolic link", {"in.dat", "soft.dat", "plot.txt", "run.txt"}, 1, 2},
      {"plot as runtime, neither there yet", {"in.dat", "out.txt", "plot.txt", "./plot.txt"}, 3, 4},
      {"report as plot through a linked folder", {"in.dat", "real/out.txt", "linked/out.txt", "run.txt"}, 2, 3},
      {"report as plot through a link to it, neither there yet", {"in.dat", "out.txt", "to_out.link", "run.txt"}, 2, 3},
      {"plot as report through a chain of links, neither there yet", {"in.dat", "chain.1", "plot.txt", "run.txt"}, 2,
       3},
  };
  for (const Repeated_Case& c : cases) {
    SCOPED_TRACE(c.title);
    Run_Folder folder;
    std::string names;
    for (const std::string& name : c.names) names += name + "\n";
    folder.Write("NAMES.DAT", names + "A. User\nB. Company\n");
    folder.Write("in.dat", kInput);
    std::filesystem::create_directory("data");
    std::filesystem::create_directory("real");
    ASSERT_EQ(link("in.dat", "hard.dat"), 0);
    std::filesystem::create_symlink("in.dat", "soft.dat");
    std::filesystem::create_directory_symlink("real", "linked");
    std::filesystem::create_symlink("out.txt", "to_out.link");
    std::filesystem::create_symlink("chain.2", "chain.1");
    std::filesystem::create_symlink("real/../plot.txt", "chain.2");
    auto state = testing::Make_State();
    Run_Steps steps = Default_Run_Steps();
    steps.clock = &Fixed_Clock;
    Stderr_Capture capture;
    EXPECT_EQ(Run_Analysis(*state, steps), 218);
    const int a = c.first_line - 1;
    const int b = c.second_line - 1;
    EXPECT_EQ(capture.Take(),
              "\n\n**** Runtime Error No. 18 ****\n\nTwo lines of NAMES.DAT name the same file:\nLine " +
                  std::to_string(c.first_line) + " (" + kRoles[a] + "): " + c.names[static_cast<std::size_t>(a)] +
                  "\nLine " + std::to_string(c.second_line) + " (" + kRoles[b] + "): " +
                  c.names[static_cast<std::size_t>(b)] +
                  "\nEach of the four files of a run must be a file of its own. No analysis performed.\n"
                  "\n\nVarno ended prematurely due to input error number RUN00018\n"
                  "\nThe analysis ended due to an error. \n");
    EXPECT_EQ(folder.Read("in.dat"), kInput);
    for (const char* output : {"out.txt", "plot.txt", "run.txt", "real/out.txt"}) {
      EXPECT_FALSE(std::filesystem::exists(output)) << output;
    }
  }
}

// A NUL would cut a name where the system reads it, so that the file written is not the one
// the names were compared as; a name holding any control character is refused with the error
// of its line, before any file is made.
TEST(RunFiles, AFileNameHoldingAControlCharacterIsRefusedBeforeAnythingIsWritten) {
  using namespace std::string_literals;
  struct Case {
    const char* title;
    std::string names;  // the four file names of NAMES.DAT
    int error;
    std::string text;  // the first line of the block, the line's own
    int line;
    int code;
  };
  const std::vector<Case> cases = {
      {"a NUL that cuts the plot name to the report's", "in.dat\nplot.txt\nplot.txt\0x\nrun.txt\n"s, 5,
       "The name of the plot output file is corrupted.", 3, 0},
      {"a NUL inside the report name", "in.dat\nrep\0ort.txt\nplot.txt\nrun.txt\n"s, 4,
       "The name of the output report file is corrupted.", 2, 0},
      {"a tab in the runtime name", "in.dat\nout.txt\nplot.txt\nrun\t.txt\n", 6, "Name of runtime message file is corrupted", 4,
       9},
      {"an escape in the input name", "in\x1b.dat\nout.txt\nplot.txt\nrun.txt\n", 3,
       "The name of the input data file is corrupted.", 1, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Run_Folder folder;
    folder.Write("NAMES.DAT", c.names + "A. User\nB. Company\n");
    folder.Write("in.dat", kInput);
    auto state = testing::Make_State();
    Stderr_Capture capture;
    EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), 200 + c.error);
    EXPECT_EQ(capture.Take(), "\n\n**** Runtime Error No. " + std::to_string(c.error) + " ****\n\n" + c.text +
                                  "\nLine " + std::to_string(c.line) + " of NAMES.DAT holds a control character (code " +
                                  std::to_string(c.code) +
                                  ") in the file name.\n\n\nVarno ended prematurely due to input error number RUN0000" +
                                  std::to_string(c.error) + "\n\nThe analysis ended due to an error. \n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"NAMES.DAT", "in.dat"}));
  }
}

// A file name longer than the 256 characters of its line would be cut to another name; it is
// refused with the error of its line, before any file is made. Blanks after the name are no
// part of it, and a name of exactly 256 characters is taken whole.
TEST(RunFiles, AFileNameLongerThanItsLineIsRefusedBeforeAnythingIsWritten) {
  // "./" repeated (and a slash more where the count is odd) before a short name reaches that
  // name whatever its length.
  const auto name_of = [](std::size_t length, const std::string& file) {
    std::string name;
    while (name.size() + 2 + file.size() <= length) name += "./";
    if (name.size() + file.size() < length) name += "/";
    return name + file;
  };
  ASSERT_EQ(name_of(257, "run.txt").size(), 257U);
  struct Case {
    int line;  // of NAMES.DAT, 1-4
    const char* text;
  };
  const Case cases[] = {
      {1, "The name of the input data file is corrupted."},
      {2, "The name of the output report file is corrupted."},
      {3, "The name of the plot output file is corrupted."},
      {4, "Name of runtime message file is corrupted"},
  };
  const std::vector<std::string> files = {"in.dat", "out.txt", "plot.txt", "run.txt"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run_Folder folder;
    folder.Write("in.dat", kInput);
    std::string names;
    for (int k = 1; k <= 4; ++k) {
      const std::string& file = files[static_cast<std::size_t>(k - 1)];
      names += (k == c.line ? name_of(257, file) : file) + "\n";
    }
    folder.Write("NAMES.DAT", names + "A. User\nB. Company\n");
    auto state = testing::Make_State();
    Stderr_Capture capture;
    EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), 202 + c.line);
    EXPECT_EQ(capture.Take(), "\n\n**** Runtime Error No. " + std::to_string(2 + c.line) + " ****\n\n" + c.text +
                                  "\nLine " + std::to_string(c.line) +
                                  " of NAMES.DAT holds a file name of 257 characters, longer than the 256 of its line."
                                  "\n\n\nVarno ended prematurely due to input error number RUN0000" +
                                  std::to_string(2 + c.line) + "\n\nThe analysis ended due to an error. \n");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"NAMES.DAT", "in.dat"}));
  }
  Run_Folder folder;
  folder.Write("in.dat", testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat"));
  folder.Write("NAMES.DAT", "in.dat\n" + name_of(256, "out.txt") + "     \nplot.txt\nrun.txt\nA. User\nB. Company\n");
  auto state = testing::Make_State();
  EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), 0);
  EXPECT_NE(folder.Read("out.txt").find("The analysis ended normally."), std::string::npos);
}

// A chain of n links in the run folder, link1 to linkn, the last leading to target.
void Make_Link_Chain(int n, const std::string& target) {
  std::string to = target;
  for (int k = n; k >= 1; --k) {
    const std::string link = "link" + std::to_string(k);
    std::filesystem::create_symlink(to, link);
    to = link;
  }
}

// The stop line of runtime error n and the closing line of the error end.
std::string Stop_Of(int n) {
  const std::string digits = std::to_string(n);
  return "\n\nVarno ended prematurely due to input error number RUN" + std::string(5 - digits.size(), '0') + digits +
         "\n\nThe analysis ended due to an error. \n";
}

// The system resolves every name: a chain of 40 links, as many as it follows, reaches its end,
// so that one ending at the input is refused as the input itself (218) and one ending at an
// earlier report replaces that report and keeps every link; a longer chain or a loop is refused
// with the error of its line and the system's reason, and leaves every file and link as it was.
TEST(RunFiles, NamesAreResolvedByTheSystemAsFarAsItFollowsLinks) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  const std::string loop = "Too many levels of symbolic links";
  struct Case {
    const char* title;
    int chain;           // links in link1 .. linkN
    const char* target;  // where the last link leads
    std::vector<std::string> names;
    int end_code;
    std::string error;  // standard error, exactly
  };
  const std::string same = "\n\n**** Runtime Error No. 18 ****\n\nTwo lines of NAMES.DAT name the same file:\n";
  const std::string own = "\nEach of the four files of a run must be a file of its own. No analysis performed.\n";
  const std::vector<Case> cases = {
      {"a report through 40 links to the input", 40, "in.dat", {"in.dat", "link1", "plot.txt", "run.txt"}, 218,
       same + "Line 1 (input data file): in.dat\nLine 2 (output report file): link1" + own + Stop_Of(18)},
      {"an input through 40 links, the report the input itself", 40, "in.dat",
       {"link1", "in.dat", "plot.txt", "run.txt"}, 218,
       same + "Line 1 (input data file): link1\nLine 2 (output report file): in.dat" + own + Stop_Of(18)},
      {"a plot file through 40 links to a report still to be made", 40, "new.txt",
       {"in.dat", "new.txt", "link1", "run.txt"}, 218,
       same + "Line 2 (output report file): new.txt\nLine 3 (plot output file): link1" + own + Stop_Of(18)},
      {"a report through 41 links to the input", 41, "in.dat", {"in.dat", "link1", "plot.txt", "run.txt"}, 204,
       "\n\n**** Runtime Error No. 4 ****\n\nThe output report file cannot be opened: " + loop +
           "\nFile name: link1\n" + Stop_Of(4)},
      {"a report through 41 links to a file still to be made", 41, "new.txt",
       {"in.dat", "link1", "plot.txt", "run.txt"}, 204,
       "\n\n**** Runtime Error No. 4 ****\n\nThe output report file cannot be opened: " + loop +
           "\nFile name: link1\n" + Stop_Of(4)},
      {"a report that is a loop of links", 2, "link1", {"in.dat", "link1", "plot.txt", "run.txt"}, 204,
       "\n\n**** Runtime Error No. 4 ****\n\nThe output report file cannot be opened: " + loop +
           "\nFile name: link1\n" + Stop_Of(4)},
      {"a plot file that is a loop of links", 2, "link1", {"in.dat", "out.txt", "link2", "run.txt"}, 205,
       "\n\n**** Runtime Error No. 5 ****\n\nThe plot output file cannot be opened: " + loop +
           "\nFile name: link2\n" + Stop_Of(5)},
      {"a runtime file that is a loop of links", 1, "link1", {"in.dat", "out.txt", "plot.txt", "link1"}, 206,
       "\n\n**** Runtime Error No. 6 ****\n\nThe runtime message file cannot be opened: " + loop +
           "\nFile name: link1\n" + Stop_Of(6)},
      {"an input that is a loop of links", 2, "link1", {"link1", "out.txt", "plot.txt", "run.txt"}, 203,
       "\n\n**** Runtime Error No. 3 ****\n\nThe name of the input data file is corrupted.\n"
       "The input data file could not be opened: link1\nReason: " +
           loop + "\n" + Stop_Of(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Run_Folder folder;
    std::string names;
    for (const std::string& name : c.names) names += name + "\n";
    folder.Write("NAMES.DAT", names + "A. User\nB. Company\n");
    folder.Write("in.dat", input);
    Make_Link_Chain(c.chain, c.target);
    const auto before = testing::Snapshot(folder.path());
    auto state = testing::Make_State();
    Stderr_Capture capture;
    EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), c.end_code);
    EXPECT_EQ(capture.Take(), c.error);
    EXPECT_EQ(testing::Snapshot(folder.path()), before);
  }
  // The 40 links to an earlier report: the report at their end is replaced, the links stay.
  Run_Folder folder;
  folder.Write("NAMES.DAT", "in.dat\nlink1\nplot.txt\nrun.txt\nA. User\nB. Company\n");
  folder.Write("in.dat", input);
  folder.Write("out.txt", "earlier report\n");
  Make_Link_Chain(40, "out.txt");
  auto state = testing::Make_State();
  EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), 0);
  EXPECT_NE(folder.Read("out.txt").find("\nThe analysis ended normally. \n"), std::string::npos);
  EXPECT_EQ(std::filesystem::read_symlink("link40"), "out.txt");
  EXPECT_EQ(std::filesystem::read_symlink("link1"), "link2");
  EXPECT_EQ(folder.Read("in.dat"), input);
}

// A link that leads to no file yet is read to find where the file is to be made; when the link
// cannot be read, the output is refused and the link kept, never replaced by a file.
TEST(RunFiles, ALinkToAFileStillToBeMadeThatCannotBeReadIsRefusedAndKept) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  for (const int error : {EIO, 0}) {
    SCOPED_TRACE(error);
    Run_Folder folder;
    folder.Write("NAMES.DAT", "in.dat\nout.link\nplot.txt\nrun.link\nA. User\nB. Company\n");
    folder.Write("in.dat", input);
    std::filesystem::create_directory("made");
    std::filesystem::create_symlink("made/out.txt", "out.link");
    std::filesystem::create_symlink("made/run.txt", "run.link");
    const auto before = testing::Snapshot(folder.path());
    Failing_File_System system{{File_Step::kReadLink, "", error, false}};
    Run_Steps steps = Default_Run_Steps();
    steps.file_system = &system;
    auto state = testing::Make_State();
    Stderr_Capture capture;
    const int end_code = Run_Analysis(*state, steps);
    EXPECT_EQ(std::filesystem::read_symlink("out.link"), "made/out.txt");
    EXPECT_EQ(std::filesystem::read_symlink("run.link"), "made/run.txt");
    if (error != 0) {
      EXPECT_EQ(end_code, 204);
      EXPECT_EQ(capture.Take(),
                "\n\n**** Runtime Error No. 4 ****\n\nThe output report file cannot be opened: Input/output error\n"
                "File name: out.link\n" +
                    Stop_Of(4));
      EXPECT_EQ(testing::Snapshot(folder.path()), before);
      continue;
    }
    EXPECT_EQ(end_code, 0);
    EXPECT_EQ(capture.Take(), "");
    EXPECT_NE(folder.Read("made/out.txt").find("\nThe analysis ended normally. \n"), std::string::npos);
    EXPECT_TRUE(folder.Read("made/run.txt").ends_with("\nThe analysis ended normally. \n\n"));
  }
}

// The report's folder is reached through a link that another program switches between a folder
// of its own and the input's folder (report d/A.inp, input e/A.inp). The name is resolved once:
// a run that found the input's folder refuses the report as the input (218) and writes nothing;
// one that found the other folder writes there, wherever the link leads by then, or stops when
// the link moved while the report's and the plot file's folders were found. The input is never
// replaced. Switched at a fixed step of the run, and then by a thread while runs go on.
Run_Steps::Step g_reader = nullptr;
const char* g_switch_to = "e";
void Switch_Folder_Link(const char* to) {
  std::filesystem::remove("d.next");
  std::filesystem::create_directory_symlink(to, "d.next");
  std::filesystem::rename("d.next", "d");
}
void Switch_Then_Read(Engine_State& state) {
  Switch_Folder_Link(g_switch_to);
  g_reader(state);
}

TEST(RunFiles, AFolderLinkSwitchedDuringTheRunNeverLetsTheReportReplaceTheInput) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  const auto prepare = [&](const Run_Folder& folder, const char* link_to) {
    folder.Write("NAMES.DAT", "e/A.inp\nd/A.inp\nplot.txt\nrun.txt\nA. User\nB. Company\n");
    std::filesystem::create_directory("x");
    std::filesystem::create_directory("e");
    folder.Write("e/A.inp", input);
    std::filesystem::create_directory_symlink(link_to, "d");
  };
  Run_Steps steps = Default_Run_Steps();
  g_reader = steps.read_previous_version;
  steps.read_previous_version = &Switch_Then_Read;
  {
    Run_Folder folder;
    prepare(folder, "x");
    g_switch_to = "e";
    auto state = testing::Make_State();
    EXPECT_EQ(Run_Analysis(*state, steps), 0);
    EXPECT_EQ(folder.Read("e/A.inp"), input);
    EXPECT_NE(folder.Read("x/A.inp").find("\nThe analysis ended normally. \n"), std::string::npos);
  }
  {
    Run_Folder folder;
    prepare(folder, "e");
    g_switch_to = "x";
    auto state = testing::Make_State();
    Stderr_Capture capture;
    EXPECT_EQ(Run_Analysis(*state, steps), 218);
    EXPECT_NE(capture.Take().find("Line 2 (output report file): d/A.inp\n"), std::string::npos);
    EXPECT_EQ(folder.Read("e/A.inp"), input);
    EXPECT_TRUE(std::filesystem::is_empty("x"));
  }
  Run_Folder folder;
  prepare(folder, "x");
  struct stat input_file {};
  ASSERT_EQ(stat("e/A.inp", &input_file), 0);
  std::atomic<bool> running{true};
  std::thread switcher([&] {
    for (bool to_e = true; running; to_e = !to_e) Switch_Folder_Link(to_e ? "e" : "x");
  });
  std::map<int, int> ends;
  for (int run = 0; run < 100; ++run) {
    auto state = testing::Make_State();
    Stderr_Capture capture;
    ++ends[Run_Analysis(*state, Default_Run_Steps())];
    capture.Take();
    struct stat now {};
    ASSERT_EQ(stat("e/A.inp", &now), 0);
    ASSERT_EQ(now.st_ino, input_file.st_ino) << "run " << run;
    ASSERT_EQ(folder.Read("e/A.inp"), input) << "run " << run;
  }
  running = false;
  switcher.join();
  // 204: the report's folder and the plot file's are two, and the report's moved while the run
  // found them, so the run stopped with the earlier pair whole.
  for (const auto& [end_code, count] : ends) EXPECT_TRUE(end_code == 0 || end_code == 218 || end_code == 204) << end_code;
}

// The clean-up of a dead run's hidden files spares the files of this run whatever their names:
// an input, or a runtime file, named as a hidden file of the report or the plot file of a
// process that is gone stays, and only the hidden file of this kind that no run uses goes.
TEST(RunFiles, TheCleanUpSparesTheFilesOfTheRunWhateverTheirNames) {
  std::fflush(nullptr);
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string pid = std::to_string(gone);
  const std::string input_name = ".report.out.old-" + pid + "-1-1";
  const std::string runtime_name = ".plot.plt.new-" + pid + "-2-2";
  const std::string stale_name = ".report.out.new-" + pid + "-3-3";
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  Run_Folder folder;
  folder.Write("NAMES.DAT", input_name + "\nreport.out\nplot.plt\n" + runtime_name + "\nA. User\nB. Company\n");
  folder.Write(input_name, input);
  folder.Write(runtime_name, "an earlier runtime file\n");
  folder.Write(stale_name, "left by a run that was killed\n");
  auto state = testing::Make_State();
  EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), 0);
  EXPECT_EQ(folder.Read(input_name), input);
  EXPECT_TRUE(folder.Read(runtime_name).ends_with("\nThe analysis ended normally. \n\n"));
  EXPECT_FALSE(std::filesystem::exists(stale_name));
}

// An output reached through a link whose target is nearly as long as a path may be: its new
// file is made and renamed within the folder, by names of their own length, so the run ends
// whole instead of failing when it puts the file in place.
TEST(RunFiles, AnOutputBehindALinkOfNearlyThePathLimitIsWrittenWhole) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  for (const std::size_t length : {4075U, 4090U, 4095U}) {
    SCOPED_TRACE(length);
    Run_Folder folder;
    folder.Write("in.dat", input);
    folder.Write("out.txt", "earlier report\n");
    std::string target;
    while (target.size() + 2 + 7 <= length) target += "./";
    if (target.size() + 7 < length) target += "/";
    target += "out.txt";
    ASSERT_EQ(target.size(), length);
    std::filesystem::create_symlink(target, "out.link");
    folder.Write("NAMES.DAT", "in.dat\nout.link\nplot.txt\nrun.txt\nA. User\nB. Company\n");
    auto state = testing::Make_State();
    EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), 0);
    EXPECT_TRUE(std::filesystem::is_symlink("out.link"));
    EXPECT_NE(folder.Read("out.txt").find("The analysis ended normally."), std::string::npos);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"NAMES.DAT", "in.dat", "out.link", "out.txt", "plot.txt", "run.txt"}));
  }
}

// A whole run whose report or plot file fails at any step of being put in place ends with
// Runtime Error No. 31 naming that file, and leaves both earlier files as they were and no
// other file beside them; the runtime file tells the error end.
TEST(RunFiles, AReportOrPlotFileThatCannotBePutInPlaceKeepsBothEarlierFiles) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  const char* const roles[2] = {"output report file", "plot output file"};
  const char* const names[2] = {"report.out", "plot.plt"};
  for (const File_Step step : {File_Step::kNameNew, File_Step::kCloseNew, File_Step::kKeepEarlier,
                               File_Step::kPutInPlace}) {
    for (int output = 0; output < 2; ++output) {
      SCOPED_TRACE("step " + std::to_string(static_cast<int>(step)) + " of the " + roles[output]);
      Run_Folder folder;
      folder.Write_Standard_Names();
      folder.Write("input.dat", input);
      folder.Write("report.out", "earlier report\n");
      folder.Write("plot.plt", "earlier plot\n");
      Failing_File_System system{{step, names[output], EIO, false}};
      Run_Steps steps = Default_Run_Steps();
      steps.file_system = &system;
      auto state = testing::Make_State();
      Stderr_Capture capture;
      const int end_code = Run_Analysis(*state, steps);
      const std::string block = std::string("\n\n**** Runtime Error No. 31 ****\n\nThe ") + roles[output] +
                                " could not be written: Input/output error\nFile name: " + names[output] + "\n";
      EXPECT_EQ(end_code, 231);
      EXPECT_EQ(capture.Take(), block + "\nThe analysis ended due to an error. \n");
      EXPECT_EQ(folder.Read("report.out"), "earlier report\n");
      EXPECT_EQ(folder.Read("plot.plt"), "earlier plot\n");
      const std::string runtime = folder.Read("run.msg");
      EXPECT_TRUE(runtime.ends_with(block + "\nThe analysis ended due to an error. \n")) << runtime;
      EXPECT_EQ(runtime.find("The analysis ended normally."), std::string::npos);
      std::vector<std::string> left;
      for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
      std::sort(left.begin(), left.end());
      EXPECT_EQ(left, (std::vector<std::string>{"NAMES.DAT", "input.dat", "plot.plt", "report.out", "run.msg"}));
    }
  }
}

// The plot file fails to take its name after the report took its own, and the report's name
// cannot be given back either: the run says where each file stands, the earlier report kept
// under its hidden name (or, with no earlier report, the new one left under the name).
TEST(RunFiles, AReportWhoseNameCannotBeGivenBackSaysWhereEachFileIs) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  for (const bool earlier_report : {true, false}) {
    SCOPED_TRACE(earlier_report ? "an earlier report" : "no earlier report");
    Run_Folder folder;
    folder.Write_Standard_Names();
    folder.Write("input.dat", input);
    if (earlier_report) folder.Write("report.out", "earlier report\n");
    folder.Write("plot.plt", "earlier plot\n");
    Failing_File_System system{{File_Step::kPutInPlace, "plot.plt", EIO, false},
                               {File_Step::kGiveBack, "report.out", EACCES, false}};
    Run_Steps steps = Default_Run_Steps();
    steps.file_system = &system;
    auto state = testing::Make_State();
    Stderr_Capture capture;
    const int end_code = Run_Analysis(*state, steps);
    std::vector<std::string> hidden;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      if (entry.path().filename().string().front() == '.') hidden.push_back(entry.path().filename());
    }
    std::string lines =
        "\n\n**** Runtime Error No. 31 ****\n\nThe plot output file could not be written: Input/output error\n"
        "File name: plot.plt\n"
        "The output report file could not be given back as the earlier run left it: Permission denied\n"
        "The new output report file holds its name: report.out\n";
    if (earlier_report) {
      ASSERT_EQ(hidden.size(), 1U);
      EXPECT_TRUE(hidden[0].starts_with(".report.out.old-" + std::to_string(getpid()) + "-")) << hidden[0];
      EXPECT_EQ(folder.Read(hidden[0]), "earlier report\n");
      lines += "The earlier output report file is kept as: " + std::filesystem::canonical(folder.path()).string() +
               "/" + hidden[0] + "\n";
    } else {
      EXPECT_TRUE(hidden.empty());
    }
    EXPECT_EQ(end_code, 231);
    EXPECT_EQ(capture.Take(), lines + "\nThe analysis ended due to an error. \n");
    EXPECT_TRUE(folder.Read("run.msg").ends_with(lines + "\nThe analysis ended due to an error. \n"));
    EXPECT_EQ(folder.Read("plot.plt"), "earlier plot\n");
    EXPECT_TRUE(folder.Read("report.out").starts_with("====="));
    if (!earlier_report) continue;
    // The file the run told of stays through the clean-ups of later ordinary runs, in this
    // process (whose earlier call made it) and in another.
    auto next = testing::Make_State();
    EXPECT_EQ(Run_Analysis(*next, Default_Run_Steps()), 0);
    std::fflush(nullptr);
    const pid_t other = fork();
    if (other == 0) {
      auto state_of_other = testing::Make_State();
      _exit(Run_Analysis(*state_of_other, Default_Run_Steps()) == 0 ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(std::filesystem::exists(hidden[0]));
    EXPECT_EQ(folder.Read(hidden[0]), "earlier report\n");
    EXPECT_NE(folder.Read("report.out").find("\nThe analysis ended normally. \n"), std::string::npos);
  }
}

// The names in the working folder, sorted.
std::vector<std::string> Names_Here() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Another program renames a link of the input over the hidden name of the new report (a hard
// link) or of the new plot file (a symbolic link) just before the run renames it to its
// target: the name put in place is then not the file written. The run ends with Runtime Error
// No. 31 naming the file, never normally; the earlier files get their names back, or, with
// none, the other program's link is left where it put it and the run's new files are gone; the
// input is as it was.
TEST(RunFiles, ALinkOfTheInputRenamedOverAHiddenNewFileIsNoNormalEnd) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  const char* const roles[2] = {"output report file", "plot output file"};
  const char* const names[2] = {"report.out", "plot.plt"};
  for (int output = 0; output < 2; ++output) {
    for (const bool earlier : {true, false}) {
      SCOPED_TRACE(std::string(roles[output]) + (earlier ? ", earlier files" : ", no earlier files"));
      Run_Folder folder;
      folder.Write_Standard_Names();
      folder.Write("input.dat", input);
      if (earlier) {
        folder.Write("report.out", "earlier report\n");
        folder.Write("plot.plt", "earlier plot\n");
      }
      struct stat before {};
      ASSERT_EQ(stat("input.dat", &before), 0);
      Failing_File_System system;
      int renamed = 0;
      system.before_put_in_place(names[output], [&](int at, const std::string& hidden) {
        const int made = output == 0 ? link("input.dat", "intruder") : symlink("input.dat", "intruder");
        if (made == 0 && renameat(AT_FDCWD, "intruder", at, hidden.c_str()) == 0) ++renamed;
      });
      Run_Steps steps = Default_Run_Steps();
      steps.file_system = &system;
      auto state = testing::Make_State();
      Stderr_Capture capture;
      const int end_code = Run_Analysis(*state, steps);
      ASSERT_EQ(renamed, 1);
      const std::string block = std::string("\n\n**** Runtime Error No. 31 ****\n\nThe ") + roles[output] +
                                " could not be put in place: another program put another file in its place while "
                                "the run put it there\nFile name: " + names[output] + "\n";
      EXPECT_EQ(end_code, 231);
      EXPECT_EQ(capture.Take(), block + "\nThe analysis ended due to an error. \n");
      const std::string runtime = folder.Read("run.msg");
      EXPECT_TRUE(runtime.ends_with(block + "\nThe analysis ended due to an error. \n")) << runtime;
      EXPECT_EQ(runtime.find("The analysis ended normally."), std::string::npos);
      struct stat after {};
      ASSERT_EQ(stat("input.dat", &after), 0);
      EXPECT_EQ(folder.Read("input.dat"), input);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
      if (earlier) {
        EXPECT_EQ(folder.Read("report.out"), "earlier report\n");
        EXPECT_EQ(folder.Read("plot.plt"), "earlier plot\n");
        EXPECT_EQ(Names_Here(), (std::vector<std::string>{"NAMES.DAT", "input.dat", "plot.plt", "report.out", "run.msg"}));
      } else {
        // The other program's link, not the run's file.
        struct stat left {};
        ASSERT_EQ(lstat(names[output], &left), 0);
        if (output == 0) {
          EXPECT_EQ(left.st_ino, before.st_ino);
        } else {
          EXPECT_TRUE(S_ISLNK(left.st_mode));
        }
        EXPECT_EQ(Names_Here(), (std::vector<std::string>{"NAMES.DAT", "input.dat", names[output], "run.msg"}));
      }
    }
  }
}

// A folder made read-only while the run puts its files in place: the earlier report cannot be
// given its second name, and the new files' hidden names cannot be removed. The block of the
// error names each hidden file left in the folder, so that the user can find and remove it.
TEST(RunFiles, HiddenFilesThatAFolderMadeReadOnlyKeepsAreNamed) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", input);
  folder.Write("report.out", "earlier report\n");
  folder.Write("plot.plt", "earlier plot\n");
  Failing_File_System system{{File_Step::kKeepEarlier, "report.out", EACCES, false},
                             {File_Step::kRemoveHidden, "", EACCES, false}};
  Run_Steps steps = Default_Run_Steps();
  steps.file_system = &system;
  auto state = testing::Make_State();
  Stderr_Capture capture;
  const int end_code = Run_Analysis(*state, steps);
  std::vector<std::string> hidden;
  for (const std::string& name : Names_Here()) {
    if (name.front() == '.') hidden.push_back(name);
  }
  ASSERT_EQ(hidden.size(), 2U);
  EXPECT_TRUE(hidden[0].starts_with(".plot.plt.new-" + std::to_string(getpid()) + "-")) << hidden[0];
  EXPECT_TRUE(hidden[1].starts_with(".report.out.new-" + std::to_string(getpid()) + "-")) << hidden[1];
  const std::string at = std::filesystem::canonical(folder.path()).string() + "/";
  const std::string lines =
      "\n\n**** Runtime Error No. 31 ****\n\nThe output report file could not be written: Permission denied\n"
      "File name: report.out\n"
      "A hidden file of the output report file is left in its folder: " + at + hidden[1] + "\n"
      "A hidden file of the plot output file is left in its folder: " + at + hidden[0] + "\n";
  EXPECT_EQ(end_code, 231);
  EXPECT_EQ(capture.Take(), lines + "\nThe analysis ended due to an error. \n");
  EXPECT_TRUE(folder.Read("run.msg").ends_with(lines + "\nThe analysis ended due to an error. \n"));
  EXPECT_EQ(folder.Read("report.out"), "earlier report\n");
  EXPECT_EQ(folder.Read("plot.plt"), "earlier plot\n");
  // The next run of this process, whose earlier call left them, removes them.
  auto next = testing::Make_State();
  EXPECT_EQ(Run_Analysis(*next, Default_Run_Steps()), 0);
  EXPECT_EQ(Names_Here(), (std::vector<std::string>{"NAMES.DAT", "input.dat", "plot.plt", "report.out", "run.msg"}));
}

// A file of each format (the keyword file stops where this build's keyword runs stop, which
// is as good a comparison), run with and without a byte-order mark before its first line.
TEST(RunFiles, AByteOrderMarkBeforeTheFirstLineChangesNothing) {
  const std::string fixtures = VGO_FIXTURES_DIR;
  for (const std::string& path : {fixtures + "/keyword/small_pile.vgo", fixtures + "/runs/previous_constant_ei.dat",
                                 fixtures + "/runs/untagged_constant_ei.dat"}) {
    SCOPED_TRACE(path);
    const std::string input = testing::Read_File(path);
    ASSERT_FALSE(input.empty());
    const testing::Finished_Run plain = testing::Run_Whole_Input(input);
    const testing::Finished_Run marked = testing::Run_Whole_Input("\xEF\xBB\xBF" + input);
    EXPECT_EQ(marked.end_code, plain.end_code);
    EXPECT_EQ(marked.report, plain.report);
    EXPECT_EQ(marked.plot, plain.plot);
    EXPECT_EQ(marked.runtime, plain.runtime);
    if (path.find("/runs/") != std::string::npos) {
      EXPECT_EQ(plain.end_code, 0);
      EXPECT_NE(plain.runtime.find("Convergence Criteria Met"), std::string::npos);
    }
  }
}

// The echo step of this test writes more than the buffer of a file holds, then stops the run
// and looks at the folder while the run still has its files open.
bool g_report_named_at_stop = false;
bool g_plot_named_at_stop = false;

void Echo_Then_Stop(Engine_State& state) {
  for (int k = 1; k <= 3000; ++k) {
    const std::string line = "echo line " + std::to_string(k) + " of a long input";
    state.files.report.line(line);
    state.files.plot.line(line);
  }
  state.files.report.write("a line left open ");
  Stop_With_Error(state, Input_Error(17));
  g_report_named_at_stop = std::filesystem::exists("report.out");
  g_plot_named_at_stop = std::filesystem::exists("plot.plt");
}

// The report and the plot file of a run that stops take their names when the run has ended,
// complete up to the stop and closed by the error end.
TEST(RunFiles, ARunThatStopsLeavesEveryLineWrittenBeforeTheStop) {
  std::string echo;
  for (int k = 1; k <= 3000; ++k) echo += "echo line " + std::to_string(k) + " of a long input\n";
  Run_Steps steps;
  steps.clock = &Fixed_Clock;
  steps.read_untagged = [](Engine_State& s) {
    s.options.ICOM = 1;
    s.options.IUNITS = 3;
  };
  steps.echo_input = &Echo_Then_Stop;
  auto state = testing::Make_State();
  // Two runs in one process: the second starts its files afresh and loses nothing either.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    if (run == 2) testing::Renew_State(state);
    Run_Folder folder;
    folder.Write_Standard_Names();
    folder.Write("input.dat", kInput);
    g_report_named_at_stop = true;
    g_plot_named_at_stop = true;
    EXPECT_EQ(Run_Analysis(*state, steps), 117);
    EXPECT_FALSE(g_report_named_at_stop);
    EXPECT_FALSE(g_plot_named_at_stop);
    const std::string report = folder.Read("report.out");
    const std::string stop_line = "\n\nVarno ended prematurely due to input error number INP00017\n";
    const std::size_t echo_at = report.find("echo line 1 of");
    ASSERT_NE(echo_at, std::string::npos);
    // The open line is continued by the stop line's first empty line, so it is complete.
    EXPECT_EQ(report.substr(echo_at),
              echo + "a line left open " + stop_line + "\nThe analysis ended due to an error. \n");
    const std::string plot = folder.Read("plot.plt");
    const std::string plot_head = "Line 1 : ICOM, IUNITS, KYL, KXX\n";
    ASSERT_NE(plot.find(plot_head), std::string::npos);
    EXPECT_EQ(plot.substr(plot.find(plot_head) + plot_head.size()), echo);
    EXPECT_NE(folder.Read("run.msg").find("The analysis ended due to an error. "), std::string::npos);
  }
}

// Echo steps that leave an open line in the report, then fail as no step of the engine should.
void Echo_Then_Run_Out_Of_Memory(Engine_State& state) {
  state.files.report.write("echo ");
  throw std::bad_alloc();
}
void Echo_Then_Throw_A_Fault(Engine_State& state) {
  state.files.report.write("echo ");
  throw std::length_error("basic_string::_M_create");
}
void Echo_Then_Throw_Anything(Engine_State& state) {
  state.files.report.write("echo ");
  throw 7;
}

TEST(RunFiles, AnExceptionInsideARunEndsItWithRuntimeError91) {
  struct Case {
    Run_Steps::Step echo;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {&Echo_Then_Run_Out_Of_Memory, "Problem:  The analysis ran out of memory."},
      {&Echo_Then_Throw_A_Fault, "Problem:  The analysis met an internal fault: basic_string::_M_create"},
      {&Echo_Then_Throw_Anything, "Problem:  The analysis met an internal fault."},
  };
  Run_Steps steps;
  steps.clock = &Fixed_Clock;
  steps.read_untagged = [](Engine_State& s) {
    s.options.ICOM = 1;
    s.options.IUNITS = 3;
  };
  auto state = testing::Make_State();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    testing::Renew_State(state);
    Run_Folder folder;
    folder.Write_Standard_Names();
    folder.Write("input.dat", kInput);
    steps.echo_input = c.echo;
    EXPECT_EQ(Run_Analysis(*state, steps), 291);
    const std::string block = "\n\n**** Runtime Error No. 91 ****\n\n" + c.problem + "\n\n";
    EXPECT_EQ(folder.Read("run.msg"), block + "\nThe analysis ended due to an error. \n");
    const std::string report = folder.Read("report.out");
    const std::string report_end = "echo " + block +
                                   "\n\nVarno ended prematurely due to input error number RUN00091\n"
                                   "\nThe analysis ended due to an error. \n";
    ASSERT_GE(report.size(), report_end.size());
    EXPECT_EQ(report.substr(report.size() - report_end.size()), report_end);
    EXPECT_EQ(folder.Read("plot.plt"), "    1    3    0    0                                                            "
                                       "Line 1 : ICOM, IUNITS, KYL, KXX\n");
  }
  // The state the exception left, renewed, serves the next run.
  testing::Renew_State(state);
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat"));
  Run_Steps sound = Default_Run_Steps();
  sound.clock = &Fixed_Clock;
  EXPECT_EQ(Run_Analysis(*state, sound), 0);
  EXPECT_NE(folder.Read("run.msg").find("The analysis ended normally. "), std::string::npos);
}

}  // namespace
}  // namespace vgo
