// The outputs of a run on the file system: an output waits unchanged until it is handed to its
// channel; a report and a plot file take their names together or not at all, whichever step of
// the placing fails, and a process killed between the two renames leaves hidden files that the
// next lock of the folder removes; the files go to the folder opened and locked, even when it
// is moved and another put in its place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/channels.h"
#include "core/output_files.h"
#include "support/failing_file_system.h"
#include "support/run_folder.h"

namespace vgo {
namespace {

namespace fs = std::filesystem;
using testing::Failing_File_System;
using testing::File_Step;
using testing::Run_Folder;

std::set<std::string> Names_In(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Opens an output as a run does: its name resolved, its folder opened and locked.
bool Open_Output(Output_Folders& folders, Pending_Output& output, const std::string& name, bool replace,
                 File_System& system = System_File_System()) {
  Resolved_Name resolved;
  if (!resolved.resolve(name, system)) return false;
  int folder = -1;
  if (resolved.descriptor() < 0 && (!resolved.exists() || S_ISREG(resolved.status().st_mode))) {
    folder = folders.open_and_lock(resolved.folder(), replace ? resolved.base() : "").fd;
    if (folder < 0) return false;
  }
  return output.open(resolved, folder, replace, system);
}

// A folder opened by its name and locked.
Output_Folders::Opened Lock_Folder(Output_Folders& folders, const std::string& name, const std::string& output = {}) {
  const int held = open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (held < 0) return {};
  const Output_Folders::Opened opened = folders.open_and_lock(held, output);
  close(held);
  return opened;
}

// Opening an output changes nothing until it is handed to its channel: releasing it instead
// leaves an existing file as it was and removes one that the opening created, through a link
// included.
TEST(OutputFiles, AnOutputIsChangedOnlyWhenItIsHandedToItsChannel) {
  Run_Folder folder;
  folder.Write("earlier.out", "left by an earlier run\n");
  fs::create_directory("out");
  fs::create_symlink("out/made.out", "dangling.link");
  fs::create_directory("folder.out");
  {
    Output_Folders folders;
    Pending_Output earlier;
    Pending_Output missing;
    Pending_Output linked;
    Pending_Output in_a_folder;
    ASSERT_TRUE(Open_Output(folders, earlier, "earlier.out", false));
    ASSERT_TRUE(Open_Output(folders, missing, "missing.out", false));
    ASSERT_TRUE(Open_Output(folders, linked, "dangling.link", false));
    EXPECT_FALSE(Open_Output(folders, in_a_folder, "folder.out", false));
    EXPECT_EQ(in_a_folder.refusal(), "Is a directory");
    EXPECT_FALSE(Open_Output(folders, in_a_folder, "gone/x.out", false));
    EXPECT_EQ(folder.Read("earlier.out"), "left by an earlier run\n");
    EXPECT_TRUE(fs::exists("missing.out"));
    EXPECT_TRUE(fs::exists("out/made.out"));
    linked.release();
    EXPECT_FALSE(fs::exists("out/made.out"));
    EXPECT_TRUE(fs::is_symlink("dangling.link"));
  }
  EXPECT_EQ(folder.Read("earlier.out"), "left by an earlier run\n");
  EXPECT_FALSE(fs::exists("missing.out"));

  Output_Folders folders;
  Pending_Output earlier;
  ASSERT_TRUE(Open_Output(folders, earlier, "earlier.out", false));
  Text_Channel report;
  ASSERT_TRUE(earlier.hand_to(report, Flushing::kWhenFull));
  EXPECT_EQ(folder.Read("earlier.out"), "");
  report.line("new");
  // Once handed on, the file is the channel's: releasing the opening leaves it be.
  earlier.release();
  report.restart();
  report.line("header");
  report.close();
  EXPECT_EQ(folder.Read("earlier.out"), "header\n");
}

// A report or plot file is built beside the file it replaces: the earlier file stays as it was
// until the new one is put in place, and stays for good when the new one is abandoned; no
// other name appears in the folder meanwhile.
TEST(OutputFiles, AReplacementTakesItsTargetsNameOnlyWhenPutInPlace) {
  Run_Folder folder;
  const std::string earlier = "left by an earlier run\n";
  folder.Write("earlier.out", earlier);
  const std::set<std::string> before = Names_In(".");
  for (const bool put : {false, true}) {
    SCOPED_TRACE(put);
    Output_Folders folders;
    Pending_Output output;
    ASSERT_TRUE(Open_Output(folders, output, "earlier.out", true));
    Text_Channel report;
    ASSERT_TRUE(output.hand_to(report, Flushing::kWhenFull));
    report.line("new");
    report.flush();
    EXPECT_EQ(folder.Read("earlier.out"), earlier);
    if (!put) {
      report.abandon();
      output.release();
      EXPECT_EQ(folder.Read("earlier.out"), earlier);
      EXPECT_EQ(Names_In("."), before);
      continue;
    }
    Pending_Output* outputs[1] = {&output};
    Text_Channel* channels[1] = {&report};
    ASSERT_TRUE(Put_In_Place_Together(outputs, channels, 1));
    EXPECT_EQ(folder.Read("earlier.out"), "new\n");
    EXPECT_EQ(Names_In("."), before);
  }
}

// A report and a plot file opened, written and handed to their channels as a run does, on a
// file system that fails the step a test strikes (none until then).
struct Two_Outputs {
  Failing_File_System system;  // outlives the outputs made on it
  Output_Folders folders;
  Pending_Output outputs[2];
  Text_Channel channels[2];
  bool open(const std::string& report, const std::string& plot) {
    const std::string names[2] = {report, plot};
    for (int k = 0; k < 2; ++k) {
      if (!Open_Output(folders, outputs[k], names[k], true, system)) return false;
      if (!outputs[k].hand_to(channels[k], Flushing::kWhenFull)) return false;
      channels[k].line(k == 0 ? "new report" : "new plot");
    }
    return true;
  }
  bool put() {
    Pending_Output* o[2] = {&outputs[0], &outputs[1]};
    Text_Channel* c[2] = {&channels[0], &channels[1]};
    return Put_In_Place_Together(o, c, 2);
  }
};

// A child process that opens `report` and `plot` and is killed as it puts `struck` in place,
// between the two renames; its number and how it ended (a status of -1: no such child).
struct Killed_Child {
  pid_t pid = -1;
  int status = -1;
};

Killed_Child Kill_Between_The_Renames(const std::string& report, const std::string& plot, const std::string& struck) {
  std::fflush(nullptr);
  Killed_Child killed;
  killed.pid = fork();
  if (killed.pid == 0) {
    Two_Outputs two;
    if (!two.open(report, plot)) _exit(1);
    two.system.strike({File_Step::kPutInPlace, struck, 0, true});
    two.put();
    _exit(2);
  }
  if (killed.pid > 0 && waitpid(killed.pid, &killed.status, 0) != killed.pid) killed.status = -1;
  return killed;
}

// Whichever step of the placing fails, for either file, with or without an earlier file of its
// name: both names keep what they held (an earlier file, or nothing), no hidden file stays,
// and the failure is the channel's of the file it struck, with the system's error.
TEST(OutputFiles, AReportAndPlotFileAreInPlaceTogetherOrNotAtAll) {
  const File_Step steps[] = {File_Step::kNameNew, File_Step::kCloseNew, File_Step::kKeepEarlier,
                             File_Step::kPutInPlace};
  const std::string names[2] = {"report.out", "plot.plt"};
  for (const bool earlier_plot : {true, false}) {
    for (const File_Step step : steps) {
      for (int output = 0; output < 2; ++output) {
        SCOPED_TRACE("step " + std::to_string(static_cast<int>(step)) + ", output " + std::to_string(output) +
                     (earlier_plot ? ", an earlier plot file" : ", no earlier plot file"));
        Run_Folder folder;
        folder.Write("report.out", "earlier report\n");
        if (earlier_plot) folder.Write("plot.plt", "earlier plot\n");
        const std::set<std::string> before = Names_In(".");
        Two_Outputs two;
        ASSERT_TRUE(two.open("report.out", "plot.plt"));
        two.system.strike({step, names[output], EIO, false});
        EXPECT_FALSE(two.put());
        EXPECT_EQ(two.channels[output].failure(), EIO);
        EXPECT_FALSE(two.channels[1 - output].failed());
        EXPECT_EQ(folder.Read("report.out"), "earlier report\n");
        if (earlier_plot) {
          EXPECT_EQ(folder.Read("plot.plt"), "earlier plot\n");
        }
        EXPECT_EQ(Names_In("."), before);
      }
    }
  }
  Run_Folder folder;
  folder.Write("report.out", "earlier report\n");
  Two_Outputs two;
  ASSERT_TRUE(two.open("report.out", "plot.plt"));
  EXPECT_TRUE(two.put());
  EXPECT_EQ(folder.Read("report.out"), "new report\n");
  EXPECT_EQ(folder.Read("plot.plt"), "new plot\n");
  EXPECT_EQ(Names_In("."), (std::set<std::string>{"plot.plt", "report.out"}));
}

// A replaced file keeps its permissions, and a new file that cannot be given them is refused
// at the opening, leaving nothing behind.
TEST(OutputFiles, ANewFileThatCannotKeepTheEarlierPermissionsIsRefused) {
  Run_Folder folder;
  folder.Write("report.out", "earlier report\n");
  ASSERT_EQ(chmod("report.out", 0640), 0);
  const std::set<std::string> before = Names_In(".");
  {
    Failing_File_System system{{File_Step::kSetMode, "", EPERM, false}};
    Output_Folders folders;
    Pending_Output output;
    EXPECT_FALSE(Open_Output(folders, output, "report.out", true, system));
    EXPECT_EQ(output.refusal(), std::strerror(EPERM));
  }
  EXPECT_EQ(Names_In("."), before);
  EXPECT_EQ(folder.Read("report.out"), "earlier report\n");
}

// A plot name that became a folder during the run stands in the way of the new plot file: the
// report is not put in place either.
TEST(OutputFiles, APlotNameThatBecameAFolderKeepsTheEarlierReport) {
  Run_Folder folder;
  folder.Write("report.out", "earlier report\n");
  folder.Write("plot.plt", "earlier plot\n");
  Two_Outputs two;
  ASSERT_TRUE(two.open("report.out", "plot.plt"));
  fs::remove("plot.plt");
  fs::create_directory("plot.plt");
  EXPECT_FALSE(two.put());
  EXPECT_EQ(two.channels[1].failure(), EISDIR);
  EXPECT_EQ(folder.Read("report.out"), "earlier report\n");
  EXPECT_TRUE(fs::is_directory("plot.plt"));
  EXPECT_EQ(Names_In("."), (std::set<std::string>{"plot.plt", "report.out"}));
}

// The folder is opened once: moved during the run and replaced by another of its name, it
// still gets the files, and the new one none.
TEST(OutputFiles, AFolderSwappedDuringTheRunStillGetsTheFiles) {
  Run_Folder folder;
  fs::create_directory("out");
  folder.Write("out/report.out", "earlier report\n");
  Two_Outputs two;
  ASSERT_TRUE(two.open("out/report.out", "out/plot.plt"));
  fs::rename("out", "moved");
  fs::create_directory("out");
  EXPECT_TRUE(two.put());
  EXPECT_EQ(folder.Read("moved/report.out"), "new report\n");
  EXPECT_EQ(folder.Read("moved/plot.plt"), "new plot\n");
  EXPECT_TRUE(fs::is_empty("out"));
}

// A process killed between the two renames leaves the new report, the earlier plot file and the
// hidden files of the change (the new plot file, the earlier files' second names); the next
// lock of the folder removes the hidden files, since their process is gone, but for the earlier
// report's second name, its only name by then, and leaves alone those of a process that lives
// and the user's own hidden files.
TEST(OutputFiles, AKillBetweenTheRenamesLeavesHiddenFilesThatTheNextLockRemoves) {
  Run_Folder folder;
  folder.Write("report.out", "earlier report\n");
  folder.Write("plot.plt", "earlier plot\n");
  const Killed_Child killed = Kill_Between_The_Renames("report.out", "plot.plt", "plot.plt");
  ASSERT_GT(killed.pid, 0);
  ASSERT_TRUE(killed.status != -1 && WIFSIGNALED(killed.status));
  EXPECT_EQ(WTERMSIG(killed.status), SIGKILL);
  EXPECT_EQ(folder.Read("report.out"), "new report\n");
  EXPECT_EQ(folder.Read("plot.plt"), "earlier plot\n");
  const std::string pid = std::to_string(killed.pid);
  std::set<std::string> hidden;
  std::string earlier_report;
  for (const std::string& name : Names_In(".")) {
    if (name.front() == '.') hidden.insert(name.substr(0, name.find(pid) + pid.size()));
    if (name.starts_with(".report.out.old-")) earlier_report = name;
  }
  EXPECT_EQ(hidden, (std::set<std::string>{".report.out.old-" + pid, ".plot.plt.new-" + pid,
                                           ".plot.plt.old-" + pid}));
  // Process 1 lives as long as the system. The user's own files stay even when their names
  // are built as a run builds its hidden names, with the number of a process that is gone:
  // only the hidden files of the outputs that this run writes are its to remove.
  const std::set<std::string> users = {".notes.new-draft", ".notes.old-" + pid + "-1-1",
                                       ".thesis.tex.new-" + pid + "-7-42", ".report.out.old-" + pid + "-1",
                                       ".report.out.old-" + pid + "-1-1-1", "report.out.new-" + pid + "-1-1",
                                       ".report.out.bak-" + pid + "-1-1", ".report.out.new-" + pid + "-x-1",
                                       "..report.out.new-" + pid + "-1-1"};
  for (const std::string& name : users) folder.Write(name, "the user's own\n");
  folder.Write(".report.out.new-1-5-6", "a living run's\n");
  Output_Folders folders;
  ASSERT_EQ(Lock_Folder(folders, ".", "report.out").lock, Output_Folders::Lock::kLocked);
  ASSERT_EQ(Lock_Folder(folders, "./", "plot.plt").lock, Output_Folders::Lock::kLocked);
  folders.remove_stale_files(nullptr, 0);
  // The earlier report's second name is its only name now: removing it would lose the file.
  std::set<std::string> left = users;
  left.insert({".report.out.new-1-5-6", "plot.plt", "report.out", earlier_report});
  EXPECT_EQ(Names_In("."), left);
  EXPECT_EQ(folder.Read(earlier_report), "earlier report\n");
}

// Two long names alike in their first 200 characters give hidden names of their own: the
// hidden files that a run killed before its renames left for one of them are not a run of the
// other's to remove, and go at the next lock for the output they were made for.
TEST(OutputFiles, LongNamesAlikeInTheirFirst200CharactersKeepHiddenFilesApart) {
  Run_Folder folder;
  const std::string alike(200, 'L');
  const std::string report_a = alike + "A.txt";
  const std::string report_b = alike + "B.txt";
  folder.Write(report_a, "earlier report A\n");
  folder.Write(report_b, "earlier report B\n");
  folder.Write("plot.plt", "earlier plot\n");
  const Killed_Child killed = Kill_Between_The_Renames(report_b, "plot.plt", report_b);
  ASSERT_GT(killed.pid, 0);
  ASSERT_TRUE(killed.status != -1 && WIFSIGNALED(killed.status));
  std::set<std::string> left_by_b;
  for (const std::string& name : Names_In(".")) {
    if (name.front() == '.') left_by_b.insert(name);
  }
  // The new files and the second names of the earlier ones, of the report and the plot file.
  ASSERT_EQ(left_by_b.size(), 4U);
  const auto hidden_now = [] {
    std::set<std::string> hidden;
    for (const std::string& name : Names_In(".")) {
      if (name.front() == '.') hidden.insert(name);
    }
    return hidden;
  };
  {
    Output_Folders folders;
    ASSERT_EQ(Lock_Folder(folders, ".", report_a).lock, Output_Folders::Lock::kLocked);
    folders.remove_stale_files(nullptr, 0);
    EXPECT_EQ(hidden_now(), left_by_b);
  }
  Output_Folders folders;
  ASSERT_EQ(Lock_Folder(folders, ".", report_b).lock, Output_Folders::Lock::kLocked);
  ASSERT_EQ(Lock_Folder(folders, ".", "plot.plt").lock, Output_Folders::Lock::kLocked);
  folders.remove_stale_files(nullptr, 0);
  EXPECT_TRUE(hidden_now().empty());
  EXPECT_EQ(folder.Read(report_a), "earlier report A\n");
  EXPECT_EQ(folder.Read(report_b), "earlier report B\n");
}

// The lock: a second opening of a folder another holder locked finds it taken, and every
// spelling of one folder is that one folder, locked once.
TEST(OutputFiles, AFolderIsLockedOnceForEverySpellingAndRefusedToAnotherHolder) {
  Run_Folder folder;
  fs::create_directory("out");
  fs::create_directory_symlink("out", "linked");
  Output_Folders first;
  const Output_Folders::Opened opened = Lock_Folder(first, "out");
  ASSERT_EQ(opened.lock, Output_Folders::Lock::kLocked);
  EXPECT_EQ(Lock_Folder(first, "./linked").fd, opened.fd);
  EXPECT_EQ(Lock_Folder(first, "out/../out").fd, opened.fd);
  Output_Folders second;
  EXPECT_EQ(Lock_Folder(second, "linked").lock, Output_Folders::Lock::kTaken);
  first.release();
  EXPECT_EQ(Lock_Folder(second, "linked").lock, Output_Folders::Lock::kLocked);
}

}  // namespace
}  // namespace vgo
