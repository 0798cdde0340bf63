// The channels on real files: the runtime file gets every line at once, the report and the
// plot file hold theirs in a buffer until it fills, an error stop or the close, a restarted
// report keeps nothing of what it held (or fails, when its file cannot be emptied), and an
// input is read only when it is a regular file within its limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/channels.h"
#include "core/messages.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Run_Folder;

TEST(Channels, LinesReachTheFileAsTheirFlushingSays) {
  Run_Folder folder;
  Text_Channel every_line;
  Text_Channel buffered;
  ASSERT_TRUE(every_line.open_file("run.msg", Flushing::kEveryLine));
  ASSERT_TRUE(buffered.open_file("report.out", Flushing::kWhenFull));
  for (Text_Channel* channel : {&every_line, &buffered}) {
    channel->line("first");
    channel->write("open ");
  }
  EXPECT_EQ(folder.Read("run.msg"), "first\n");
  EXPECT_EQ(folder.Read("report.out"), "");
  // A flush writes the ended lines and leaves the open one open, to be continued.
  buffered.flush();
  EXPECT_EQ(folder.Read("report.out"), "first\n");
  for (Text_Channel* channel : {&every_line, &buffered}) {
    channel->write("line");
    channel->close();
  }
  EXPECT_EQ(folder.Read("run.msg"), "first\nopen line\n");
  EXPECT_EQ(folder.Read("report.out"), "first\nopen line\n");
}

// A results page of many lines goes out in pieces as the buffer fills, in order and whole,
// a line longer than the buffer included.
TEST(Channels, ABufferThatFillsWritesEveryLineInOrder) {
  Run_Folder folder;
  Text_Channel report;
  ASSERT_TRUE(report.open_file("report.out", Flushing::kWhenFull));
  std::string expected;
  for (int k = 0; k < 20000; ++k) {
    const std::string line = "line " + std::to_string(k) + std::string(static_cast<std::size_t>(k % 97), '.');
    report.line(line);
    expected += line + "\n";
  }
  const std::string long_line(200000, 'x');
  report.line(long_line);
  expected += long_line + "\n";
  report.line("after");
  expected += "after\n";
  const std::string so_far = folder.Read("report.out");
  EXPECT_GT(so_far.size(), 1000000u);
  EXPECT_EQ(so_far, expected.substr(0, so_far.size()));
  report.close();
  EXPECT_EQ(folder.Read("report.out"), expected);
}

// The report header starts the report again: lines still in the buffer are dropped with those
// already written, and the file holds only what follows.
TEST(Channels, ARestartedReportKeepsNothingOfWhatItHeld) {
  Run_Folder folder;
  Text_Channel report;
  ASSERT_TRUE(report.open_file("report.out", Flushing::kWhenFull));
  report.line("written out");
  report.flush();
  report.line("still buffered");
  report.write("open");
  report.restart();
  report.line("header");
  report.close();
  EXPECT_EQ(folder.Read("report.out"), "header\n");
}

// A report that cannot be emptied when it starts again (a file sealed against shrinking) is
// the channel's failure with the system's reason, not a report that silently keeps its
// earlier lines; a copy of a host's descriptor is never emptied: what the host wrote stays.
TEST(Channels, ARestartThatCannotEmptyTheFileIsTheChannelsFailure) {
  const int sealed = memfd_create("report", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  ASSERT_GE(sealed, 0);
  Text_Channel report;
  report.adopt_file(sealed, "report", Flushing::kWhenFull);
  report.line("written out");
  report.flush();
  ASSERT_EQ(fcntl(sealed, F_ADD_SEALS, F_SEAL_SHRINK), 0);
  report.restart();
  EXPECT_EQ(report.failure(), EPERM);

  Run_Folder folder;
  const int host = open("host.log", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(host, 0);
  const std::string line = "the host's line\n";
  ASSERT_EQ(write(host, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  Text_Channel borrowed;
  borrowed.adopt_file(host, "/dev/stdout", Flushing::kWhenFull, false);
  borrowed.line("dropped");
  borrowed.restart();
  borrowed.line("header");
  EXPECT_TRUE(borrowed.close());
  EXPECT_EQ(folder.Read("host.log"), "the host's line\nheader\n");
}

// At an error stop every line written so far is in the report and the plot file, with the
// stop line, while the run still holds its files open.
TEST(Channels, AnErrorStopPutsEverythingWrittenIntoTheFiles) {
  Run_Folder folder;
  auto state = testing::Make_State();
  ASSERT_TRUE(state->files.report.open_file("report.out", Flushing::kWhenFull));
  ASSERT_TRUE(state->files.plot.open_file("plot.plt", Flushing::kWhenFull));
  state->files.report.line("echo line");
  state->files.plot.line("    1    3    0    0 Line 1 : ICOM, IUNITS, KYL, KXX");
  Stop_With_Error(*state, Input_Error(12));
  EXPECT_EQ(folder.Read("report.out"),
            "echo line\n\n\nVarno ended prematurely due to input error number INP00012\n");
  EXPECT_EQ(folder.Read("plot.plt"), "    1    3    0    0 Line 1 : ICOM, IUNITS, KYL, KXX\n");
  // 999 writes no stop line but is a stop all the same.
  state->files.report.line("after");
  Stop_With_Error(*state, Run_Error{Error_Kind::Own_End_Code, 999});
  EXPECT_EQ(folder.Read("report.out"),
            "echo line\n\n\nVarno ended prematurely due to input error number INP00012\nafter\n");
}

// A limit of 64 bytes stands for the run's: the file at the limit is read, one byte more is not.
TEST(Channels, AnInputIsReadOnlyWhenItIsARegularFileWithinItsLimit) {
  Run_Folder folder;
  const std::string at_limit = std::string(30, 'a') + "\n" + std::string(33, 'b');
  folder.Write("at_limit.txt", at_limit);
  folder.Write("over.txt", at_limit + "c");
  folder.Write("empty.txt", "");
  std::filesystem::create_directory("folder");
  ASSERT_EQ(mkfifo("unwritten.fifo", 0600), 0);
  std::filesystem::create_symlink("at_limit.txt", "link.txt");
  struct Case {
    const char* path;
    Input_Open result;
    std::size_t bytes;
  };
  const std::vector<Case> cases = {
      {"at_limit.txt", Input_Open::kOpened, 64},       {"link.txt", Input_Open::kOpened, 64},
      {"empty.txt", Input_Open::kOpened, 0},           {"over.txt", Input_Open::kTooLarge, 0},
      {"missing.txt", Input_Open::kCannotOpen, 0},     {"folder", Input_Open::kNotRegularFile, 0},
      {"unwritten.fifo", Input_Open::kNotRegularFile, 0}, {"/dev/zero", Input_Open::kNotRegularFile, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Input_Channel input;
    EXPECT_EQ(input.open_file(c.path, 64), c.result);
    EXPECT_EQ(input.is_open(), c.result == Input_Open::kOpened);
    EXPECT_EQ(input.size_bytes(), c.bytes);
  }
  // A file whose size the system gives as 0 but that holds more (as one grown since its size
  // was read does): it is read to its end, and the limit holds for what it holds.
  Input_Channel grown;
  EXPECT_EQ(grown.open_file("/proc/self/status", 64), Input_Open::kTooLarge);
  ASSERT_EQ(grown.open_file("/proc/self/status"), Input_Open::kOpened);
  EXPECT_GT(grown.size_bytes(), 64u);
  std::string first;
  ASSERT_TRUE(grown.read_line(first));
  EXPECT_EQ(first.substr(0, 5), "Name:");
  Input_Channel input;
  ASSERT_EQ(input.open_file("at_limit.txt", 64), Input_Open::kOpened);
  std::string line;
  ASSERT_TRUE(input.read_line(line));
  EXPECT_EQ(line, std::string(30, 'a'));
  ASSERT_TRUE(input.read_line(line));
  EXPECT_EQ(line, std::string(33, 'b'));
  EXPECT_FALSE(input.read_line(line));
}

// A write that the system refuses is kept as the channel's failure, and nothing more is
// written to it.
TEST(Channels, AFailedWriteIsTheChannelsFailure) {
  Text_Channel full;
  ASSERT_TRUE(full.open_file("/dev/full", Flushing::kWhenFull));
  full.line("kept in the buffer");
  EXPECT_FALSE(full.failed());
  full.flush();
  EXPECT_TRUE(full.failed());
  EXPECT_EQ(full.failure(), ENOSPC);
  full.line("dropped");
  EXPECT_FALSE(full.close());
  EXPECT_EQ(full.failure(), ENOSPC);
}

}  // namespace
}  // namespace vgo
