// The files of a run under faults, through the shared library as a host calls it: an output
// that cannot be opened leaves every file of the folder as it was, NAMES.DAT is never written,
// an endless, huge or special input ends the call with an error instead of taking the host's
// memory or blocking it, and a byte-order mark before NAMES.DAT's first line is no part of it.
// Each call runs in a child process of its own, so that a call that blocked or ran away with
// memory could neither hang nor starve the test program: an alarm ends a call that does not
// return, and the child's peak memory is read from the system's accounting of it.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/run_folder.h"

namespace vgo {
namespace {

namespace fs = std::filesystem;
using testing::Run_Folder;
using testing::Stderr_Capture;
using testing::Snapshot;

using Vgo_Fn = int (*)();

const std::string kStopLine = "\n\nVarno ended prematurely due to input error number ";
const std::string kErrorEnd = "\nThe analysis ended due to an error. \n";

// A small run of the previous-version format that ends normally.
std::string Valid_Input() {
  std::ifstream in(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a call of VGO in a child process came to.
struct Child_Call {
  bool returned = false;  // VGO returned and the child ended of itself
  int signal = 0;         // the signal that ended the child instead (SIGALRM: the call never ended)
  int end_code = -1;
  long peak_memory_kb = 0;  // the child's peak resident memory
};

long Resident_Memory_Kb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#ifndef __SANITIZE_ADDRESS__
long Address_Space_Bytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}
#endif

Child_Call Call_In_Child(Vgo_Fn vgo) {
  Child_Call call;
  int channel[2];
  if (pipe(channel) != 0) return call;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    // Generous: a sound call ends in milliseconds.
    alarm(20);
#ifndef __SANITIZE_ADDRESS__
    // Should a call read without bound again, it meets this limit instead of the machine's.
    const rlim_t limit = static_cast<rlim_t>(Address_Space_Bytes()) + (rlim_t{1} << 30);
    const rlimit address_space{limit, limit};
    setrlimit(RLIMIT_AS, &address_space);
#endif
    const int code = vgo();
    std::fflush(nullptr);
    const bool sent = write(channel[1], &code, sizeof code) == static_cast<ssize_t>(sizeof code);
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  int code = -1;
  const bool got = read(channel[0], &code, sizeof code) == static_cast<ssize_t>(sizeof code);
  close(channel[0]);
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return call;
  call.returned = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  call.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  call.end_code = code;
  call.peak_memory_kb = usage.ru_maxrss;
  return call;
}

class RunFilesUnderFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = dlopen(VGO_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    vgo_ = reinterpret_cast<Vgo_Fn>(dlsym(library_, "VGO"));
    ASSERT_NE(vgo_, nullptr);
    // One call here makes the library's state, so that the children's memory is the run's own.
    Run_Folder empty;
    Stderr_Capture quiet;
    EXPECT_EQ(vgo_(), 202);
  }

  // Calls VGO in a child and expects it to return within the alarm and a bounded memory.
  Child_Call Call() {
    const long before_kb = Resident_Memory_Kb();
    const Child_Call call = Call_In_Child(vgo_);
    EXPECT_TRUE(call.returned) << "the call did not return; signal " << call.signal;
    // The tables of a run are a few megabytes; an input read without bound is gigabytes.
    EXPECT_LT(call.peak_memory_kb - before_kb, 256L * 1024) << "peak " << call.peak_memory_kb << " kB";
    return call;
  }

  void* library_ = nullptr;
  Vgo_Fn vgo_ = nullptr;
};

std::string Early_Error(int n, const std::vector<std::string>& lines) {
  std::string text = "\n\n**** Runtime Error No. " + std::to_string(n) + " ****\n\n";
  for (const std::string& line : lines) text += line + "\n";
  const std::string number = std::to_string(n);
  return text + kStopLine + "RUN" + std::string(5 - number.size(), '0') + number + "\n" + kErrorEnd;
}

void Write_Names(const Run_Folder& folder, const std::string& input, const std::string& report,
                 const std::string& plot, const std::string& runtime) {
  folder.Write("NAMES.DAT", input + "\n" + report + "\n" + plot + "\n" + runtime + "\nA. User\nB. Company\n");
}

struct Fault_Case {
  const char* title;
  std::function<void(const Run_Folder&)> arrange;  // NAMES.DAT and whatever stands in the way
  int end_code;
  std::vector<std::string> lines;  // of the error block on standard error
};

void Expect_Refused_Leaving_Folder_As_It_Was(const std::vector<Fault_Case>& cases,
                                             const std::function<Child_Call()>& call) {
  for (const Fault_Case& c : cases) {
    SCOPED_TRACE(c.title);
    Run_Folder folder;
    folder.Write("input.dat", Valid_Input());
    c.arrange(folder);
    const auto before = Snapshot(folder.path());
    Stderr_Capture capture;
    const Child_Call result = call();
    EXPECT_EQ(result.end_code, c.end_code);
    EXPECT_EQ(capture.Take(), Early_Error(c.end_code - 200, c.lines));
    EXPECT_EQ(Snapshot(folder.path()), before);
  }
}

const char kEarlier[] = "left by an earlier run\n";

TEST_F(RunFilesUnderFaults, AnOutputThatCannotBeOpenedChangesNoFileOfTheFolder) {
  const std::string report_folder = "The output report file cannot be opened: Is a directory";
  const std::string plot_folder = "The plot output file cannot be opened: Is a directory";
  const std::string runtime_missing = "The runtime message file cannot be opened: No such file or directory";
  const std::vector<Fault_Case> cases = {
      {"the plot path a folder, the other outputs from an earlier run",
       [](const Run_Folder& f) {
         Write_Names(f, "input.dat", "report.out", "plot.plt", "run.msg");
         fs::create_directory("plot.plt");
         f.Write("report.out", kEarlier);
         f.Write("run.msg", kEarlier);
       },
       205, {plot_folder, "File name: plot.plt"}},
      {"the runtime file in a missing folder, the other outputs from an earlier run",
       [](const Run_Folder& f) {
         Write_Names(f, "input.dat", "report.out", "plot.plt", "gone/run.msg");
         f.Write("report.out", kEarlier);
         f.Write("plot.plt", kEarlier);
       },
       206, {runtime_missing, "File name: gone/run.msg"}},
      {"the runtime file in a missing folder, the other outputs not there yet",
       [](const Run_Folder& f) { Write_Names(f, "input.dat", "report.out", "plot.plt", "gone/run.msg"); }, 206,
       {runtime_missing, "File name: gone/run.msg"}},
      {"the report path a folder",
       [](const Run_Folder& f) {
         Write_Names(f, "input.dat", "report.out", "plot.plt", "run.msg");
         fs::create_directory("report.out");
         f.Write("run.msg", kEarlier);
       },
       204, {report_folder, "File name: report.out"}},
      {"the runtime file a FIFO that nobody reads",
       [](const Run_Folder& f) {
         Write_Names(f, "input.dat", "report.out", "plot.plt", "run.fifo");
         ASSERT_EQ(mkfifo("run.fifo", 0600), 0);
         f.Write("report.out", kEarlier);
       },
       206, {"The runtime message file cannot be opened: it is a FIFO that no program reads", "File name: run.fifo"}},
      {"the report through a link to a file not there yet, the plot path a folder",
       [](const Run_Folder& f) {
         Write_Names(f, "input.dat", "report.link", "plot.plt", "run.msg");
         fs::create_directory("out");
         fs::create_symlink("out/report.out", "report.link");
         fs::create_directory("plot.plt");
       },
       205, {plot_folder, "File name: plot.plt"}},
  };
  Expect_Refused_Leaving_Folder_As_It_Was(cases, [this] { return Call(); });
}

TEST_F(RunFilesUnderFaults, NamesDatNamedAsAnOutputIsRefusedAndKeptAsItWas) {
  const auto refused = [](int line, const std::string& role, const std::string& name) {
    return std::vector<std::string>{"A line of NAMES.DAT names NAMES.DAT itself as a file to write:",
                                    "Line " + std::to_string(line) + " (" + role + "): " + name,
                                    "The list of file names cannot be a file of the run. No analysis performed."};
  };
  const std::vector<Fault_Case> cases = {
      {"as the report", [](const Run_Folder& f) { Write_Names(f, "input.dat", "NAMES.DAT", "plot.plt", "run.msg"); },
       218, refused(2, "output report file", "NAMES.DAT")},
      {"as the runtime file through ./",
       [](const Run_Folder& f) { Write_Names(f, "input.dat", "report.out", "plot.plt", "./NAMES.DAT"); }, 218,
       refused(4, "runtime message file", "./NAMES.DAT")},
      {"as the runtime file through a folder and back",
       [](const Run_Folder& f) {
         Write_Names(f, "input.dat", "report.out", "plot.plt", "sub/../NAMES.DAT");
         fs::create_directory("sub");
       },
       218, refused(4, "runtime message file", "sub/../NAMES.DAT")},
      {"as the plot file through a symbolic link",
       [](const Run_Folder& f) {
         Write_Names(f, "input.dat", "report.out", "names.link", "run.msg");
         fs::create_symlink("NAMES.DAT", "names.link");
       },
       218, refused(3, "plot output file", "names.link")},
      {"as the report through a hard link",
       [](const Run_Folder& f) {
         Write_Names(f, "input.dat", "names.hard", "plot.plt", "run.msg");
         ASSERT_EQ(link("NAMES.DAT", "names.hard"), 0);
       },
       218, refused(2, "output report file", "names.hard")},
  };
  Expect_Refused_Leaving_Folder_As_It_Was(cases, [this] { return Call(); });
}

TEST_F(RunFilesUnderFaults, AnEndlessHugeOrSpecialInputEndsTheCallWithAnError) {
  const std::string names_text = "Contents of file NAMES.DAT is corrupted.";
  const std::string input_text = "The name of the input data file is corrupted.";
  const std::string not_regular = "The input data file is not a regular file: ";
  const std::vector<Fault_Case> cases = {
      {"/dev/zero as the input",
       [](const Run_Folder& f) { Write_Names(f, "/dev/zero", "report.out", "plot.plt", "run.msg"); }, 203,
       {input_text, not_regular + "/dev/zero"}},
      {"the input a link to /dev/zero",
       [](const Run_Folder& f) {
         Write_Names(f, "zero.dat", "report.out", "plot.plt", "run.msg");
         fs::create_symlink("/dev/zero", "zero.dat");
       },
       203, {input_text, not_regular + "zero.dat"}},
      {"NAMES.DAT a link to /dev/zero", [](const Run_Folder&) { fs::create_symlink("/dev/zero", "NAMES.DAT"); }, 202,
       {names_text, "NAMES.DAT is not a regular file."}},
      {"a FIFO that nobody writes as the input",
       [](const Run_Folder& f) {
         Write_Names(f, "in.fifo", "report.out", "plot.plt", "run.msg");
         ASSERT_EQ(mkfifo("in.fifo", 0600), 0);
       },
       203, {input_text, not_regular + "in.fifo"}},
      {"NAMES.DAT a FIFO that nobody writes", [](const Run_Folder&) { ASSERT_EQ(mkfifo("NAMES.DAT", 0600), 0); },
       202, {names_text, "NAMES.DAT is not a regular file."}},
      {"a folder as the input",
       [](const Run_Folder& f) {
         Write_Names(f, "data", "report.out", "plot.plt", "run.msg");
         fs::create_directory("data");
       },
       203, {input_text, not_regular + "data"}},
      {"a valid run followed by a gigabyte after its end",
       [](const Run_Folder& f) {
         Write_Names(f, "input.dat", "report.out", "plot.plt", "run.msg");
         // Sparse: the file system holds the gigabyte without writing it.
         fs::resize_file("input.dat", std::uintmax_t{1} << 30);
         f.Write("report.out", kEarlier);
       },
       203,
       {input_text, "The input data file is larger than the limit of 64 MiB (67108864 bytes): input.dat"}},
      {"NAMES.DAT of more than a megabyte",
       [](const Run_Folder& f) {
         Write_Names(f, "input.dat", "report.out", "plot.plt", "run.msg");
         std::ofstream(f.path() + "/NAMES.DAT", std::ios::app) << std::string(1024 * 1024, 'x');
       },
       202, {names_text, "NAMES.DAT is larger than the limit of 1 MiB (1048576 bytes)."}},
  };
  Expect_Refused_Leaving_Folder_As_It_Was(cases, [this] { return Call(); });
}

// A run of its own without the mark gives what the run with it must give; only the clock's
// line of the report may differ between the two.
TEST_F(RunFilesUnderFaults, NamesDatWithAByteOrderMarkRunsNormally) {
  const auto without_clock = [](const std::string& report) {
    std::string out;
    std::size_t at = 0;
    while (at < report.size()) {
      std::size_t end = report.find('\n', at);
      end = end == std::string::npos ? report.size() : end + 1;
      const std::string line = report.substr(at, end - at);
      if (line.find("Date:") == std::string::npos) out += line;
      at = end;
    }
    return out;
  };
  std::map<std::string, std::string> files[2];
  for (int marked = 0; marked < 2; ++marked) {
    SCOPED_TRACE(marked);
    Run_Folder folder;
    folder.Write("input.dat", Valid_Input());
    folder.Write("NAMES.DAT", std::string(marked ? "\xEF\xBB\xBF" : "") +
                                  "input.dat\nreport.out\nplot.plt\nrun.msg\nA. User\nB. Company\n");
    const Child_Call call = Call();
    EXPECT_EQ(call.end_code, 0);
    for (const char* name : {"report.out", "plot.plt", "run.msg"}) files[marked][name] = folder.Read(name);
    const std::string& report = files[marked]["report.out"];
    EXPECT_NE(report.find("\nName of input data file:     input.dat\n"), std::string::npos);
    EXPECT_NE(report.find("\nA. User\nB. Company\n"), std::string::npos);
    EXPECT_NE(files[marked]["run.msg"].find("\nThe analysis ended normally. \n"), std::string::npos);
    files[marked]["report.out"] = without_clock(report);
  }
  EXPECT_EQ(files[1], files[0]);
}

}  // namespace
}  // namespace vgo
