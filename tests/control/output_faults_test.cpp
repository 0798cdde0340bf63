// The outputs of a run under the faults that disks and hosts really have, through the shared
// library and through the vgo program, each run in a child process and a folder of its own: a
// write that fails (a full device, a file-size limit, a full file system) ends the run with
// Runtime Error No. 31 and never a normal end, and leaves the earlier report and plot file as
// they were; so does a run killed midway; a replaced report keeps its permissions and its link;
// an output held by another run is refused; two runs at once are each whole or refused; a
// signal handler calling VGO during a call is refused; the host's standard output as the
// report is written where the host left it.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/forking_host.h"
#include "support/run_folder.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

namespace fs = std::filesystem;
using testing::Run_Folder;
using testing::Stderr_Capture;

enum class Host { kLibrary, kProgram };

const char* Host_Name(Host host) { return host == Host::kLibrary ? "the library" : "the vgo program"; }

// VGO of the library, loaded as a host loads it and kept for the process (its run state lives
// as long as the process); null, with the loader's message as a failure, where it cannot be.
int (*Loaded_Vgo())() {
  void* library = dlopen(VGO_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    ADD_FAILURE() << dlerror();
    return nullptr;
  }
  return reinterpret_cast<int (*)()>(dlsym(library, "VGO"));
}

struct Limits {
  rlim_t file_size = RLIM_INFINITY;
  bool ignore_file_size_signal = false;
  // A superuser's child runs as this user, whom permissions hold back; 0 keeps the test's own.
  uid_t user = 0;
  // A descriptor of the test's that the child must not hold (the reader of a FIFO).
  int close_in_child = -1;
};

struct Child_End {
  int end_code = -99999;  // as the host printed it; -99999 when it printed none
  int signal = 0;         // the signal that ended the child, if one did
};

// A run in the current folder by a child process under the limits: VGO of the library loaded
// in the child, or the vgo program. Both print "End code: N" on standard output, which the
// parent reads through a pipe.
struct Child {
  pid_t pid = -1;
  int output = -1;
};

Child Start_Child(Host host, const Limits& limits = {}) {
  Child child;
  int out[2];
  if (pipe(out) != 0) return child;
  std::fflush(nullptr);
  child.pid = fork();
  if (child.pid == 0) {
    close(out[0]);
    // Generous: a sound run ends in milliseconds.
    alarm(60);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    const rlimit file_size{limits.file_size, limits.file_size};
    setrlimit(RLIMIT_FSIZE, &file_size);
    if (limits.ignore_file_size_signal) std::signal(SIGXFSZ, SIG_IGN);
    // A broken pipe must not end the host even with the signal's default action.
    std::signal(SIGPIPE, SIG_DFL);
    if (limits.close_in_child >= 0) close(limits.close_in_child);
    // The library is loaded before the user changes: the build may lie in a folder that only
    // its owner can enter, and what the other user must be refused is the run's files alone.
    void* library = host == Host::kLibrary ? dlopen(VGO_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (limits.user != 0 && geteuid() == 0 && (setgid(limits.user) != 0 || setuid(limits.user) != 0)) _exit(125);
    if (host == Host::kProgram) {
      dup2(out[1], 1);
      execl(VGO_HOST_PROGRAM, "vgo", ".", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (library == nullptr) _exit(126);
    const auto vgo = reinterpret_cast<int (*)()>(dlsym(library, "VGO"));
    const std::string printed = "End code: " + std::to_string(vgo()) + "\n";
    const bool sent = write(out[1], printed.data(), printed.size()) == static_cast<ssize_t>(printed.size());
    _exit(sent ? 0 : 1);
  }
  close(out[1]);
  child.output = out[0];
  return child;
}

Child_End Finish_Child(const Child& child) {
  Child_End end;
  std::string printed;
  char buffer[256];
  for (ssize_t n; child.output >= 0 && (n = read(child.output, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    printed.append(buffer, static_cast<std::size_t>(n));
  }
  if (child.output >= 0) close(child.output);
  int status = 0;
  if (child.pid < 0 || waitpid(child.pid, &status, 0) != child.pid) return end;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  const std::string kEnd = "End code: ";
  const auto at = printed.rfind(kEnd);
  if (at != std::string::npos) end.end_code = std::stoi(printed.substr(at + kEnd.size()));
  return end;
}

Child_End Run_In_Child(Host host, const Limits& limits = {}) { return Finish_Child(Start_Child(host, limits)); }

std::string Valid_Input() { return testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat"); }

void Write_Names(const Run_Folder& folder, const std::string& report, const std::string& plot,
                 const std::string& runtime) {
  folder.Write("NAMES.DAT", "input.dat\n" + report + "\n" + plot + "\n" + runtime + "\nA. User\nB. Company\n");
}

// The names in the folder, so that a file left behind by a run shows.
std::set<std::string> Names_In(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

const char kEarlierReport[] = "report of an earlier run\n";
const char kEarlierPlot[] = "plot of an earlier run\n";
const std::string kNormalEnd = "The analysis ended normally.";
const std::string kErrorEnd = "\nThe analysis ended due to an error. \n";

std::string Write_Error(const std::string& role, const std::string& reason, const std::string& name) {
  return "\n\n**** Runtime Error No. 31 ****\n\nThe " + role + " could not be written: " + reason +
         "\nFile name: " + name + "\n";
}

const Host kHosts[] = {Host::kLibrary, Host::kProgram};

struct Write_Fault {
  const char* title;
  std::string report, plot, runtime;  // the names of NAMES.DAT
  Limits limits;
  std::string role, reason, name;  // the output that failed, why, and its name
  bool earlier_kept;               // the earlier report and plot file stay as they were
};

TEST(OutputFaults, AWriteThatFailsEndsWithRuntimeError31AndNeverNormally) {
  const std::vector<Write_Fault> cases = {
      {"/dev/full as the report", "/dev/full", "plot.plt", "run.msg", {}, "output report file",
       "No space left on device", "/dev/full", true},
      {"/dev/full as the runtime file", "report.out", "plot.plt", "/dev/full", {}, "runtime message file",
       "No space left on device", "/dev/full", false},
      // The report (12,760 bytes) and the plot file (24,827) of the run are above the limit.
      {"a file-size limit of 8 KiB with SIGXFSZ ignored", "report.out", "plot.plt", "run.msg", {8192, true},
       "output report file", "File too large", "report.out", true},
  };
  for (const Write_Fault& c : cases) {
    for (const Host host : kHosts) {
      SCOPED_TRACE(std::string(c.title) + " through " + Host_Name(host));
      Run_Folder folder;
      folder.Write("input.dat", Valid_Input());
      Write_Names(folder, c.report, c.plot, c.runtime);
      folder.Write("report.out", kEarlierReport);
      folder.Write("plot.plt", kEarlierPlot);
      folder.Write("run.msg", "runtime file of an earlier run\n");
      const auto names_before = Names_In(folder.path());
      Stderr_Capture capture;
      const Child_End end = Run_In_Child(host, c.limits);
      const std::string error = capture.Take();
      EXPECT_EQ(end.signal, 0);
      EXPECT_EQ(end.end_code, 231);
      const std::string block = Write_Error(c.role, c.reason, c.name);
      EXPECT_NE(error.find(block), std::string::npos) << error;
      EXPECT_EQ(error.find(kNormalEnd), std::string::npos);
      EXPECT_EQ(Names_In(folder.path()), names_before);
      if (c.runtime == "run.msg") {
        const std::string runtime = folder.Read("run.msg");
        EXPECT_NE(runtime.find(block), std::string::npos) << runtime;
        EXPECT_EQ(runtime.find(kNormalEnd), std::string::npos);
        EXPECT_TRUE(runtime.ends_with(kErrorEnd)) << runtime;
      }
      if (c.earlier_kept) {
        EXPECT_EQ(folder.Read("report.out"), kEarlierReport);
        EXPECT_EQ(folder.Read("plot.plt"), kEarlierPlot);
      } else {
        // The runtime file failed: the report is whole, the account of the run up to its stop.
        const std::string report = folder.Read("report.out");
        EXPECT_NE(report.find(block + "\n\nVarno ended prematurely due to input error number RUN00031\n"),
                  std::string::npos)
            << report;
        EXPECT_TRUE(report.ends_with(kErrorEnd));
        EXPECT_EQ(report.find(kNormalEnd), std::string::npos);
      }
    }
  }
}

// The runtime file cut within its closing line: the run has written everything else, yet it
// does not end normally, and standard error says why.
TEST(OutputFaults, ARuntimeFileCutAtItsLastLineIsNoNormalEnd) {
  for (const Host host : kHosts) {
    SCOPED_TRACE(Host_Name(host));
    Run_Folder folder;
    folder.Write("input.dat", Valid_Input());
    // Devices that take every byte, so that only the runtime file meets the limit.
    Write_Names(folder, "/dev/null", "/dev/zero", "run.msg");
    ASSERT_EQ(Run_In_Child(host).end_code, 0);
    const std::string whole = folder.Read("run.msg");
    ASSERT_TRUE(whole.ends_with("\nThe analysis ended normally. \n\n"));
    Stderr_Capture capture;
    const Child_End end = Run_In_Child(host, {whole.size() - 8, true});
    const std::string error = capture.Take();
    EXPECT_EQ(end.end_code, 231);
    EXPECT_EQ(error, Write_Error("runtime message file", "File too large", "run.msg") + kErrorEnd);
    EXPECT_EQ(folder.Read("run.msg"), whole.substr(0, whole.size() - 8));
  }
}

// A tmpfs of 32 KiB mounted in a scratch folder, where the files of the run (some 39 KB)
// cannot all fit; it is unmounted whatever the test finds.
class Small_File_System {
 public:
  explicit Small_File_System(const std::string& path) : path_(path) {
    fs::create_directory(path_);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=32k") == 0;
    error_ = errno;
  }
  ~Small_File_System() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  int error() const { return error_; }

 private:
  std::string path_;
  bool mounted_ = false;
  int error_ = 0;
};

TEST(OutputFaults, AFullFileSystemEndsWithRuntimeError31AndKeepsTheEarlierFiles) {
  for (const Host host : kHosts) {
    SCOPED_TRACE(Host_Name(host));
    Run_Folder folder;
    const Small_File_System small(folder.path() + "/small");
    if (!small.mounted()) {
      GTEST_SKIP() << "a small tmpfs cannot be mounted here (that needs root and mount): " << std::strerror(small.error());
    }
    folder.Write("small/input.dat", Valid_Input());
    folder.Write("small/NAMES.DAT", "input.dat\nreport.out\nplot.plt\nrun.msg\nA. User\nB. Company\n");
    folder.Write("small/report.out", kEarlierReport);
    folder.Write("small/plot.plt", kEarlierPlot);
    const auto names_before = Names_In(folder.path() + "/small");
    fs::current_path("small");
    Stderr_Capture capture;
    const Child_End end = Run_In_Child(host);
    const std::string error = capture.Take();
    fs::current_path(folder.path());
    EXPECT_EQ(end.end_code, 231);
    EXPECT_NE(error.find("**** Runtime Error No. 31 ****\n\nThe "), std::string::npos) << error;
    EXPECT_NE(error.find(" could not be written: No space left on device\n"), std::string::npos) << error;
    EXPECT_EQ(error.find(kNormalEnd), std::string::npos);
    auto names_after = names_before;
    names_after.insert("run.msg");
    EXPECT_EQ(Names_In(folder.path() + "/small"), names_after);
    EXPECT_EQ(folder.Read("small/report.out"), kEarlierReport);
    EXPECT_EQ(folder.Read("small/plot.plt"), kEarlierPlot);
    EXPECT_EQ(folder.Read("small/run.msg").find(kNormalEnd), std::string::npos);
  }
}

TEST(OutputFaults, ARunKilledMidwayLeavesTheEarlierReportAndPlotFile) {
  for (const Host host : kHosts) {
    SCOPED_TRACE(Host_Name(host));
    Run_Folder folder;
    folder.Write("input.dat", Valid_Input());
    folder.Write_Standard_Names();
    folder.Write("report.out", kEarlierReport);
    folder.Write("plot.plt", kEarlierPlot);
    const auto names_before = Names_In(folder.path());
    // With its default action, SIGXFSZ ends the process at the first write past the limit.
    const Child_End end = Run_In_Child(host, {8192, false});
    EXPECT_EQ(end.signal, SIGXFSZ);
    EXPECT_EQ(folder.Read("report.out"), kEarlierReport);
    EXPECT_EQ(folder.Read("plot.plt"), kEarlierPlot);
    // Nothing of the run that died is left beside them but its runtime file.
    auto names_after = names_before;
    names_after.insert("run.msg");
    EXPECT_EQ(Names_In(folder.path()), names_after);
    EXPECT_EQ(folder.Read("run.msg").find(kNormalEnd), std::string::npos);
  }
}

// The file at the end of a link is replaced, with the permissions it had; a new output gets
// those the process's file mask leaves; an output that is no regular file is written where it
// is: /dev/null, and a FIFO whose reader gets every line of the runtime file.
TEST(OutputFaults, AReplacedOutputKeepsItsPermissionsAndItsLink) {
  const mode_t mask = umask(0022);
  umask(mask);
  Run_Folder folder;
  folder.Write("input.dat", Valid_Input());
  fs::create_directory("out");
  folder.Write("out/report.out", kEarlierReport);
  ASSERT_EQ(chmod("out/report.out", 0640), 0);
  fs::create_symlink("out/report.out", "report.link");
  Write_Names(folder, "report.link", "plot.plt", "run.msg");
  EXPECT_EQ(Run_In_Child(Host::kLibrary).end_code, 0);
  EXPECT_TRUE(fs::is_symlink("report.link"));
  EXPECT_EQ(fs::read_symlink("report.link"), "out/report.out");
  const std::string report = folder.Read("out/report.out");
  EXPECT_NE(report.find("\nThe analysis ended normally. \n"), std::string::npos);
  struct stat status {};
  ASSERT_EQ(stat("out/report.out", &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640U);
  ASSERT_EQ(stat("plot.plt", &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0666U & ~mask);
  EXPECT_EQ(Names_In(folder.path()),
            (std::set<std::string>{"NAMES.DAT", "input.dat", "out", "report.link", "plot.plt", "run.msg"}));
  EXPECT_EQ(Names_In(folder.path() + "/out"), (std::set<std::string>{"report.out"}));

  ASSERT_EQ(mkfifo("run.fifo", 0600), 0);
  Write_Names(folder, "report.out", "/dev/null", "run.fifo");
  std::string followed;
  std::thread reader([&] {
    std::ifstream fifo("run.fifo", std::ios::binary);
    followed.assign(std::istreambuf_iterator<char>(fifo), {});
  });
  // The reader has the FIFO open once a writer can open it without waiting.
  int probe = -1;
  for (int k = 0; k < 2000 && probe < 0; ++k) {
    probe = open("run.fifo", O_WRONLY | O_NONBLOCK);
    if (probe < 0) usleep(1000);
  }
  ASSERT_GE(probe, 0);
  const Child_End end = Run_In_Child(Host::kProgram);
  close(probe);
  reader.join();
  EXPECT_EQ(end.end_code, 0);
  EXPECT_TRUE(followed.ends_with("\nThe analysis ended normally. \n\n")) << followed;
  EXPECT_NE(followed.find("Convergence Criteria Met\n"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo("run.fifo"));
}

// Another run holds the folder: this one changes nothing there and says why.
TEST(OutputFaults, OutputsThatAnotherRunHoldsAreRefusedWithRuntimeError32) {
  for (const Host host : kHosts) {
    SCOPED_TRACE(Host_Name(host));
    Run_Folder folder;
    folder.Write("input.dat", Valid_Input());
    fs::create_directory("out");
    Write_Names(folder, "report.out", "out/plot.plt", "run.msg");
    folder.Write("report.out", kEarlierReport);
    const int held = open("out", O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const auto before = testing::Snapshot(folder.path());
    Stderr_Capture capture;
    const Child_End end = Run_In_Child(host);
    EXPECT_EQ(end.end_code, 232);
    EXPECT_EQ(capture.Take(), "\n\n**** Runtime Error No. 32 ****\n\nAnother analysis is using the files of this run.\n"
                              "It holds the folder of the plot output file: " +
                                  fs::canonical("out").string() +
                                  "\nNo analysis performed. Run it again when the other analysis has ended.\n\n\n"
                                  "Varno ended prematurely due to input error number RUN00032\n" +
                                  kErrorEnd);
    EXPECT_EQ(testing::Snapshot(folder.path()), before);
    close(held);
  }
}

// Runs started together in one folder: each ends whole, with the files a run alone writes,
// or is refused at once; the files left are those of a whole run.
TEST(OutputFaults, RunsStartedTogetherInOneFolderAreEachWholeOrRefused) {
  const std::string input = Valid_Input();
  testing::Finished_Run alone;
  {
    Run_Folder folder;
    folder.Write("input.dat", input);
    folder.Write_Standard_Names();
    ASSERT_EQ(Run_In_Child(Host::kLibrary).end_code, 0);
    alone = {0, folder.Read("report.out"), folder.Read("plot.plt"), folder.Read("run.msg")};
  }
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Run_Folder folder;
    folder.Write("input.dat", input);
    folder.Write_Standard_Names();
    // Started one after the other from this thread, without waiting, so that their runs overlap.
    std::vector<Child> children;
    for (int k = 0; k < 6; ++k) children.push_back(Start_Child(k % 2 == 0 ? Host::kProgram : Host::kLibrary));
    std::vector<Child_End> ends;
    for (const Child& child : children) ends.push_back(Finish_Child(child));
    int whole = 0;
    for (const Child_End& end : ends) {
      EXPECT_TRUE(end.end_code == 0 || end.end_code == 232) << end.end_code;
      whole += end.end_code == 0 ? 1 : 0;
    }
    EXPECT_GE(whole, 1);
    EXPECT_EQ(testing::Without_Date_And_Time(folder.Read("report.out")), testing::Without_Date_And_Time(alone.report));
    EXPECT_EQ(folder.Read("plot.plt"), alone.plot);
    EXPECT_EQ(folder.Read("run.msg"), alone.runtime);
    EXPECT_EQ(Names_In(folder.path()),
              (std::set<std::string>{"NAMES.DAT", "input.dat", "report.out", "plot.plt", "run.msg"}));
  }
}

// A report that may not be written, or whose folder may not be written (where its new file is
// made), is refused with its line's error and why; nothing changes. Run by a superuser, the
// child runs as the user nobody, whom permissions hold back.
TEST(OutputFaults, AnOutputWithoutPermissionToWriteSaysSo) {
  constexpr uid_t kNobody = 65534;
  struct Case {
    const char* title;
    mode_t folder_mode;
    mode_t report_mode;
  };
  for (const Case& c : {Case{"a report that may not be written", 0755, 0444},
                        Case{"a report in a folder that may not be written", 0555, 0666}}) {
    SCOPED_TRACE(c.title);
    Run_Folder folder;
    folder.Write("input.dat", Valid_Input());
    folder.Write_Standard_Names();
    folder.Write("report.out", kEarlierReport);
    ASSERT_EQ(chmod("report.out", c.report_mode), 0);
    const auto before = testing::Snapshot(folder.path());
    ASSERT_EQ(chmod(folder.path().c_str(), c.folder_mode), 0);
    Stderr_Capture capture;
    Limits limits;
    limits.user = kNobody;
    const Child_End end = Run_In_Child(Host::kLibrary, limits);
    const std::string error = capture.Take();
    EXPECT_EQ(end.end_code, 204);
    EXPECT_NE(error.find("\n\nThe output report file cannot be opened: Permission denied\nFile name: report.out\n"),
              std::string::npos)
        << error;
    ASSERT_EQ(chmod(folder.path().c_str(), 0700), 0);
    EXPECT_EQ(testing::Snapshot(folder.path()), before);
  }
}


// Whether the process has the file open for writing (a run that opened its FIFO, say).
bool Writes_To(pid_t pid, const std::string& path) {
  const std::string process = "/proc/" + std::to_string(pid);
  std::error_code failed;
  for (const auto& entry : fs::directory_iterator(process + "/fd", failed)) {
    std::error_code unreadable;
    if (fs::read_symlink(entry.path(), unreadable) != path) continue;
    std::ifstream info(process + "/fdinfo/" + entry.path().filename().string());
    std::string key;
    std::string flags;
    while (info >> key >> flags && key != "flags:") {
    }
    if (key == "flags:" && (std::stoul(flags, nullptr, 8) & O_ACCMODE) == O_WRONLY) return true;
  }
  return false;
}

// A FIFO with a reader, its buffer of one page filled, so that the next write waits until
// the reader takes some or leaves. The reader's descriptor.
int Full_Fifo(const std::string& name) {
  if (mkfifo(name.c_str(), 0600) != 0) return -1;
  const int reader = open(name.c_str(), O_RDONLY | O_NONBLOCK);
  fcntl(reader, F_SETPIPE_SZ, 4096);
  const int writer = open(name.c_str(), O_WRONLY | O_NONBLOCK);
  const std::string page(4096, 'x');
  while (write(writer, page.data(), page.size()) > 0) {
  }
  close(writer);
  return reader;
}

// Everything the descriptor still gives, read until its writers have closed it (waiting for
// them: a FIFO's reader opened without waiting is switched to waiting here).
std::string Read_To_End(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// A runtime file that is a FIFO whose reader leaves after 100 bytes: the run goes on to its
// error end with Runtime Error No. 31 ("Broken pipe"), with SIGPIPE at its default action in
// the host, through the library and through the vgo program; the report and the plot file
// end with the error.
TEST(OutputFaults, ARuntimeFileWhoseReaderLeavesIsRuntimeError31AndNoSignal) {
  for (const Host host : kHosts) {
    SCOPED_TRACE(Host_Name(host));
    Run_Folder folder;
    folder.Write("input.dat", Valid_Input());
    Write_Names(folder, "report.out", "plot.plt", "run.fifo");
    const int reader = Full_Fifo("run.fifo");
    ASSERT_GE(reader, 0);
    Stderr_Capture capture;
    Limits limits;
    limits.close_in_child = reader;
    const Child child = Start_Child(host, limits);
    const std::string fifo = folder.path() + "/run.fifo";
    while (!Writes_To(child.pid, fifo) && waitpid(child.pid, nullptr, WNOHANG) == 0) usleep(1000);
    char taken[100];
    ASSERT_EQ(read(reader, taken, sizeof taken), 100);
    close(reader);
    const Child_End end = Finish_Child(child);
    const std::string error = capture.Take();
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.end_code, 231);
    const std::string block = Write_Error("runtime message file", "Broken pipe", "run.fifo");
    EXPECT_EQ(error, block);
    const std::string report = folder.Read("report.out");
    const std::string stop = "\n\nVarno ended prematurely due to input error number RUN00031\n";
    EXPECT_NE(report.find(block + stop), std::string::npos) << report;
    EXPECT_EQ(report.find(kNormalEnd), std::string::npos);
  }
}

// Two threads of one host call VGO at once: while one call runs, every other returns at once
// with Runtime Error No. 33 (end code 233) on standard error and touches no file; the running
// call ends whole, and a call after it runs as any. The running call is held inside the run by
// a runtime file that is a full FIFO, until the test reads it.
TEST(OutputFaults, ACallWhileAnotherRunsInTheProcessIsRefusedAndTouchesNoFile) {
  const auto vgo = Loaded_Vgo();
  ASSERT_NE(vgo, nullptr);
  Run_Folder folder;
  folder.Write("input.dat", Valid_Input());
  Write_Names(folder, "report.out", "plot.plt", "run.fifo");
  folder.Write("report.out", kEarlierReport);
  folder.Write("plot.plt", kEarlierPlot);
  const int reader = Full_Fifo("run.fifo");
  ASSERT_GE(reader, 0);
  Stderr_Capture capture;
  int running_end = -1;
  std::thread running([&] { running_end = vgo(); });
  const std::string fifo = folder.path() + "/run.fifo";
  while (!Writes_To(getpid(), fifo)) usleep(1000);
  const auto names_before = Names_In(folder.path());
  std::vector<int> refused(4, -1);
  std::vector<std::thread> others;
  for (int k = 0; k < 4; ++k) others.emplace_back([&, k] { refused[static_cast<std::size_t>(k)] = vgo(); });
  for (std::thread& other : others) other.join();
  EXPECT_EQ(refused, std::vector<int>(4, 233));
  EXPECT_EQ(Names_In(folder.path()), names_before);
  EXPECT_EQ(folder.Read("report.out"), kEarlierReport);
  EXPECT_EQ(folder.Read("plot.plt"), kEarlierPlot);
  // Reading the FIFO lets the running call go on to its end.
  const std::string followed = Read_To_End(reader);
  running.join();
  close(reader);
  const std::string error = capture.Take();
  EXPECT_EQ(running_end, 0);
  std::string refusals;
  for (int k = 0; k < 4; ++k) {
    refusals += "\n\n**** Runtime Error No. 33 ****\n\nAnother analysis is running in this program.\n"
                "No analysis performed. Call again when the other analysis has ended.\n";
  }
  EXPECT_EQ(error, refusals);
  EXPECT_TRUE(followed.ends_with("\nThe analysis ended normally. \n\n"));
  EXPECT_NE(folder.Read("report.out").find("\nThe analysis ended normally. \n"), std::string::npos);
  // With the call ended, the next runs.
  Write_Names(folder, "report.out", "plot.plt", "run.msg");
  EXPECT_EQ(vgo(), 0);
  // The library stays loaded, as a host keeps it: its run state lives as long as the process.
}

// A signal handler of the host that calls VGO while a call runs in the thread it interrupts.
int (*g_handler_vgo)() = nullptr;
std::atomic<int> g_handler_refused{0};
std::atomic<int> g_handler_other{0};
void Call_Vgo_From_Handler(int) {
  const int saved = errno;
  if (g_handler_vgo() == 233) {
    ++g_handler_refused;
  } else {
    ++g_handler_other;
  }
  errno = saved;
}

// The descriptors the process holds, each with whether it closes on exec.
std::map<int, bool> Open_Descriptors() {
  std::map<int, bool> open;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0) open[fd] = (flags & FD_CLOEXEC) != 0;
  }
  return open;
}

// A signal handler calls VGO, again and again, in the thread of a call that is running: the
// call is interrupted wherever it is (computing, allocating, writing), and every call from the
// handler is refused with Runtime Error No. 33 in one fixed write, nothing allocated, while the
// running call ends whole. The running call writes its runtime file to a full FIFO, which is
// never read so far that the call could end while signals are sent.
// Meanwhile every descriptor that the call holds closes on exec, so a child the host starts
// inherits none of the run's files.
TEST(OutputFaults, ASignalHandlerThatCallsVgoDuringACallIsRefusedAndTheCallEndsWhole) {
  g_handler_vgo = Loaded_Vgo();
  ASSERT_NE(g_handler_vgo, nullptr);
  Run_Folder folder;
  folder.Write("input.dat", Valid_Input());
  Write_Names(folder, "report.out", "plot.plt", "run.msg");
  const int alone = g_handler_vgo();
  const std::string runtime = folder.Read("run.msg");
  std::string report = testing::Without_Date_And_Time(folder.Read("report.out"));
  ASSERT_GT(runtime.size(), 1000U);
  const std::string named = "Name of runtime file:        ";
  report.replace(report.find(named + "run.msg"), named.size() + 7, named + "run.fifo");
  Write_Names(folder, "report.out", "plot.plt", "run.fifo");
  struct sigaction action {};
  struct sigaction host {};
  action.sa_handler = &Call_Vgo_From_Handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &host), 0);
  const std::string refusal =
      "\n\n**** Runtime Error No. 33 ****\n\nAnother analysis is running in this program.\n"
      "No analysis performed. Call again when the other analysis has ended.\n";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    fs::remove("run.fifo");
    const int reader = Full_Fifo("run.fifo");
    ASSERT_GE(reader, 0);
    g_handler_refused = 0;
    g_handler_other = 0;
    Stderr_Capture capture;
    const std::map<int, bool> before = Open_Descriptors();
    int running_end = -1;
    std::thread running([&] { running_end = g_handler_vgo(); });
    const std::string fifo = folder.path() + "/run.fifo";
    while (!Writes_To(getpid(), fifo)) usleep(1000);
    for (const auto& [fd, closes_on_exec] : Open_Descriptors()) {
      if (before.count(fd) == 0) {
        EXPECT_TRUE(closes_on_exec) << "descriptor " << fd << " of the call";
      }
    }
    // Signals go to the call while the FIFO is read as fast as it fills, up to 400 bytes short
    // of all the call writes: the FIFO holds a page, so the call cannot have written its last
    // lines, and is running, whenever a signal is sent.
    std::string followed;
    const std::size_t safe = runtime.size() - 400;
    char buffer[4096];
    while (followed.size() < safe) {
      pthread_kill(running.native_handle(), SIGUSR1);
      const ssize_t n = read(reader, buffer, std::min(sizeof buffer, safe - followed.size()));
      if (n > 0) followed.append(buffer, static_cast<std::size_t>(n));
      if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    }
    followed += Read_To_End(reader);
    running.join();
    close(reader);
    EXPECT_EQ(running_end, alone);
    EXPECT_GT(g_handler_refused.load(), 0);
    EXPECT_EQ(g_handler_other.load(), 0);
    std::string refusals;
    for (int k = 0; k < g_handler_refused; ++k) refusals += refusal;
    EXPECT_EQ(capture.Take(), refusals);
    EXPECT_EQ(followed, std::string(4096, 'x') + runtime);
    EXPECT_EQ(testing::Without_Date_And_Time(folder.Read("report.out")), report);
  }
  sigaction(SIGUSR1, &host, nullptr);
}

// What the host's standard output can be.
enum class Host_Stdout { kFile, kPipe, kSocket };

const std::string kHostLine = "the host's line before the call\n";

// The report of a run of the valid input alone, without its date and time.
std::string Report_Alone(const Run_Folder& folder) {
  folder.Write("input.dat", Valid_Input());
  Write_Names(folder, "report.out", "plot.plt", "run.msg");
  EXPECT_EQ(Run_In_Child(Host::kProgram).end_code, 0);
  return testing::Without_Date_And_Time(folder.Read("report.out"));
}

// The vgo program as the host, its standard output `where` (a file, host.log, read once the
// host has ended; a pipe or a socket read while it runs), writing its own line first, with
// the report named `name` ("PID" in it: the host's own process number): what came out.
std::string Host_Stdout_Of_Run(const Run_Folder& folder, const std::string& name, Host_Stdout where) {
  fs::remove("report.out");
  int ends[2] = {-1, -1};
  if (where == Host_Stdout::kFile) {
    ends[1] = open("host.log", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ends[0] = open("host.log", O_RDONLY | O_CLOEXEC);
  } else if (where == Host_Stdout::kPipe) {
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
  } else {
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  }
  if (ends[0] < 0 || ends[1] < 0) {
    ADD_FAILURE() << "no standard output for the host";
    return {};
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    std::string named = name;
    for (auto at = named.find("PID"); at != std::string::npos; at = named.find("PID")) {
      named.replace(at, 3, std::to_string(getpid()));
    }
    Write_Names(folder, named, "plot.plt", "run.msg");
    dup2(ends[1], 1);
    if (write(1, kHostLine.data(), kHostLine.size()) != static_cast<ssize_t>(kHostLine.size())) _exit(125);
    execl(VGO_HOST_PROGRAM, "vgo", ".", static_cast<char*>(nullptr));
    _exit(127);
  }
  EXPECT_GT(child, 0);
  close(ends[1]);
  if (where == Host_Stdout::kFile) waitpid(child, nullptr, 0);
  const std::string got = Read_To_End(ends[0]);
  close(ends[0]);
  if (where != Host_Stdout::kFile) waitpid(child, nullptr, 0);
  return testing::Without_Date_And_Time(got);
}

// The host's line, the report alone as it names the file `name` (without its folder), and the
// host's closing line.
std::string Host_Stdout_Expected(std::string alone, const std::string& name) {
  const std::string named = "Name of output file:         ";
  alone.replace(alone.find(named + "report.out"), named.size() + 10, named + fs::path(name).filename().string());
  return kHostLine + alone + "End code: 0\n";
}

// The host's standard output named as an output (/dev/stdout, and /proc/self/fd/1 alike): the
// report goes out through the host's own descriptor where the host left it, whatever that
// descriptor is, a regular file (the host's earlier lines and its closing "End code" line
// kept), a pipe or a socket; the file is neither emptied nor replaced. The vgo program is the
// host, its first line written before the call.
TEST(OutputFaults, AReportNamedAsTheHostsStandardOutputFollowsTheHostsLines) {
  Run_Folder folder;
  const std::string alone = Report_Alone(folder);
  for (const char* name : {"/dev/stdout", "/proc/self/fd/1"}) {
    for (const Host_Stdout where : {Host_Stdout::kFile, Host_Stdout::kPipe, Host_Stdout::kSocket}) {
      SCOPED_TRACE(std::string(name) + (where == Host_Stdout::kFile   ? " a file"
                                        : where == Host_Stdout::kPipe ? " a pipe"
                                                                      : " a socket"));
      EXPECT_EQ(Host_Stdout_Of_Run(folder, name, where), Host_Stdout_Expected(alone, name));
      EXPECT_FALSE(fs::exists("report.out"));
      EXPECT_EQ(Names_In(folder.path()),
                (std::set<std::string>{"NAMES.DAT", "input.dat", "plot.plt", "run.msg", "host.log"}));
    }
    fs::remove("host.log");
  }
}

// Every other spelling of the host's standard output, read as the system reads a name once its
// empty, "." and ".." parts are cleared away, is that descriptor too, into a regular file and a
// pipe alike: the host's earlier line stays, its "End code" line follows, no file is replaced.
// The spelling by the process's own number is written by the host itself, which knows it.
TEST(OutputFaults, EverySpellingOfTheHostsStandardOutputFollowsTheHostsLines) {
  Run_Folder folder;
  const std::string alone = Report_Alone(folder);
  const std::vector<std::string> spellings = {"/dev/./stdout", "//dev/stdout", "/dev//stdout",
                                              "/dev/../dev/stdout", "/dev/fd//1", "/proc/thread-self/fd/1",
                                              "/proc/PID/fd/1", "/proc/./self/../self/fd/./1",
                                              "/proc/PID/task/PID/fd/1", "/proc/self/task/PID/fd/1"};
  for (const std::string& spelling : spellings) {
    for (const Host_Stdout where : {Host_Stdout::kFile, Host_Stdout::kPipe}) {
      SCOPED_TRACE(spelling + (where == Host_Stdout::kFile ? " into a file" : " into a pipe"));
      EXPECT_EQ(Host_Stdout_Of_Run(folder, spelling, where), Host_Stdout_Expected(alone, spelling));
      EXPECT_EQ(Names_In(folder.path()),
                (std::set<std::string>{"NAMES.DAT", "input.dat", "plot.plt", "run.msg", "host.log"}));
    }
  }
  // A symbolic link to one of those names, absolute or relative, stands for the descriptor too.
  std::string to_root;
  for (const auto& part : fs::canonical(folder.path()).relative_path()) {
    static_cast<void>(part);
    to_root += "../";
  }
  for (const std::string& target : {std::string("/dev/stdout"), std::string("/proc/self/fd/1"), to_root + "dev/stdout"}) {
    SCOPED_TRACE("a link to " + target);
    fs::create_symlink(target, "out.link");
    EXPECT_EQ(Host_Stdout_Of_Run(folder, "out.link", Host_Stdout::kFile), Host_Stdout_Expected(alone, "out.link"));
    EXPECT_EQ(fs::read_symlink("out.link"), target);
    EXPECT_EQ(Names_In(folder.path()),
              (std::set<std::string>{"NAMES.DAT", "input.dat", "plot.plt", "run.msg", "host.log", "out.link"}));
    fs::remove("out.link");
  }
}

// The host's standard input, in any spelling, is never an output: the run is refused with the
// error of its line and the file the host reads (a regular file here, opened for reading only,
// as a shell's "<" opens it) keeps every byte; nothing else of the folder changes.
TEST(OutputFaults, TheHostsStandardInputIsRefusedAsAnOutput) {
  Run_Folder folder;
  folder.Write("input.dat", Valid_Input());
  folder.Write("report.out", kEarlierReport);
  folder.Write("plot.plt", kEarlierPlot);
  folder.Write("notes.txt", "the host's own notes\n");
  struct Case {
    std::string report, runtime;
    int end_code;
    std::string role, name;
  };
  const std::vector<Case> cases = {
      {"report.out", "/dev/stdin", 206, "runtime message file", "/dev/stdin"},
      {"report.out", "/dev/fd/0", 206, "runtime message file", "/dev/fd/0"},
      {"report.out", "/proc/self/fd/0", 206, "runtime message file", "/proc/self/fd/0"},
      {"//dev/./stdin", "run.msg", 204, "output report file", "//dev/./stdin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write_Names(folder, c.report, "plot.plt", c.runtime);
    const auto before = testing::Snapshot(folder.path());
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      alarm(60);
      const int notes = open("notes.txt", O_RDONLY);
      const int error = open("error.log", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int out = open("/dev/null", O_WRONLY);
      if (notes < 0 || error < 0 || out < 0) _exit(125);
      dup2(notes, 0);
      dup2(error, 2);
      dup2(out, 1);
      execl(VGO_HOST_PROGRAM, "vgo", ".", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string error = folder.Read("error.log");
    fs::remove("error.log");
    const std::string number = std::to_string(c.end_code - 200);
    EXPECT_EQ(error, "\n\n**** Runtime Error No. " + number + " ****\n\nThe " + c.role +
                         " cannot be opened: it is the standard input of the program, which is read, not written\n"
                         "File name: " + c.name + "\n\n\nVarno ended prematurely due to input error number RUN0000" +
                         number + "\n" + kErrorEnd);
    EXPECT_EQ(testing::Snapshot(folder.path()), before);
    EXPECT_EQ(folder.Read("notes.txt"), "the host's own notes\n");
  }
}

// The program looks for its libraries in its own folder and the system's alone, never in the
// folder it runs in, which holds the user's files: files there named as the C library, the
// maths library and the engine are not taken for them (the loader would stop on the first).
TEST(OutputFaults, TheProgramLoadsNoLibraryFromTheFolderItRunsIn) {
  Run_Folder folder;
  folder.Write("input.dat", Valid_Input());
  Write_Names(folder, "report.out", "plot.plt", "run.msg");
  for (const char* name : {"libc.so.6", "libm.so.6", "libvgo.so.0"}) folder.Write(name, "not a library\n");
  const Child_End end = Run_In_Child(Host::kProgram);
  EXPECT_EQ(end.signal, 0);
  EXPECT_EQ(end.end_code, 0);
  EXPECT_NE(folder.Read("run.msg").find(kNormalEnd), std::string::npos);
}

// A host that forks while a call runs in another of its threads: the child's copies of the
// call's descriptors are let go, so that neither the folder's lock nor the runtime FIFO's
// writing end stays taken while the child lives, and a call in the child is refused (its run
// could wait for ever on what the thread it has no copy of held), touching no file. The
// parent's call ends whole; its next call, and another process, find the folder free while
// the child still lives.
TEST(OutputFaults, AHostThatForksDuringACallLeavesTheChildAndTheFoldersFree) {
  const auto vgo = Loaded_Vgo();
  ASSERT_NE(vgo, nullptr);
  Run_Folder folder;
  folder.Write("input.dat", Valid_Input());
  fs::create_directory("child");
  folder.Write("child/input.dat", Valid_Input());
  // The child runs in its own folder, so its names are that folder's.
  Write_Names(folder, "report.out", "plot.plt", "run.msg");
  fs::rename("NAMES.DAT", "child/NAMES.DAT");
  Write_Names(folder, "report.out", "plot.plt", "run.fifo");
  const int reader = Full_Fifo("run.fifo");
  ASSERT_GE(reader, 0);
  int running_end = -1;
  std::thread running([&] { running_end = vgo(); });
  const std::string fifo = folder.path() + "/run.fifo";
  while (!Writes_To(getpid(), fifo)) usleep(1000);
  int to_child[2];
  int from_child[2];
  ASSERT_EQ(pipe2(to_child, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(from_child, O_CLOEXEC), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    close(to_child[1]);
    int end = -1;
    if (chdir("child") == 0) end = vgo();
    if (write(from_child[1], &end, sizeof end) != sizeof end) _exit(1);
    // Lives on, holding what it inherited, until the test lets it go.
    char c;
    while (read(to_child[0], &c, 1) > 0) {
    }
    _exit(0);
  }
  ASSERT_GT(child, 0);
  close(to_child[0]);
  close(from_child[1]);
  int child_end = -1;
  EXPECT_EQ(read(from_child[0], &child_end, sizeof child_end), static_cast<ssize_t>(sizeof child_end));
  EXPECT_EQ(child_end, 233);
  EXPECT_FALSE(fs::exists("child/run.msg"));
  EXPECT_FALSE(Writes_To(child, fifo));
  // The parent's call reads on to its end; the FIFO then has no writer left in any process.
  std::atomic<bool> done{false};
  std::thread drain([&] {
    char buffer[4096];
    while (!done) {
      if (read(reader, buffer, sizeof buffer) <= 0) usleep(1000);
    }
  });
  running.join();
  done = true;
  drain.join();
  EXPECT_EQ(running_end, 0);
  pollfd end_of_fifo{reader, POLLIN, 0};
  ASSERT_EQ(poll(&end_of_fifo, 1, 5000), 1);
  char rest[4096];
  ssize_t n = 0;
  while ((n = read(reader, rest, sizeof rest)) > 0) {
  }
  EXPECT_EQ(n, 0) << "a writer of the FIFO is left";
  close(reader);
  // While the child lives, the folder is free to another process and to the parent's next call.
  Write_Names(folder, "report.out", "plot.plt", "run.msg");
  EXPECT_EQ(Run_In_Child(Host::kProgram).end_code, 0);
  EXPECT_EQ(vgo(), 0);
  close(to_child[1]);
  close(from_child[0]);
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
}

// A host whose SIGALRM handler forks (a crash reporter, a watchdog) while its calls run, as
// often as every half millisecond: no fork waits for the call it interrupts, and every call
// ends normally. The host runs in a child process that is killed should it not end in time.
TEST(OutputFaults, AHostWhoseSignalHandlerForksDuringItsCallsNeverHangs) {
  Run_Folder folder;
  folder.Write("input.dat", Valid_Input());
  Write_Names(folder, "report.out", "plot.plt", "run.msg");
  std::fflush(nullptr);
  const pid_t host = fork();
  ASSERT_GE(host, 0);
  if (host == 0) {
    void* library = dlopen(VGO_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) _exit(126);
    const auto vgo = reinterpret_cast<int (*)()>(dlsym(library, "VGO"));
    testing::Start_Forking_Alarm(500);
    int failed = 0;
    for (int call = 0; call < 10; ++call) failed += vgo() == 0 ? 0 : 1;
    testing::Stop_Forking_Alarm();
    _exit(failed == 0 && testing::Forks_Made() > 0 ? 0 : 1);
  }
  int status = -1;
  const bool ended = testing::Host_Ended_In_Time(host, 30, status);
  EXPECT_TRUE(ended) << "the host hung in a fork of its signal handler";
  EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_NE(folder.Read("run.msg").find(kNormalEnd), std::string::npos);
}

// A folder that its user may write but not read (mode 0333) cannot be opened to be locked, so
// two runs could write its files at once: an output there is refused with the error of its
// line, naming the folder, and nothing is made in it. Run by a superuser, the child runs as
// the user nobody, whom permissions hold back.
TEST(OutputFaults, AnOutputInAFolderThatCannotBeReadIsRefusedNamingTheFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a superuser, to run the child as another user";
  constexpr uid_t kNobody = 65534;
  Run_Folder folder;
  folder.Write("input.dat", Valid_Input());
  fs::create_directory("drop");
  Write_Names(folder, "drop/report.out", "drop/plot.plt", "drop/run.msg");
  ASSERT_EQ(chmod("drop", 0333), 0);
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  Stderr_Capture capture;
  Limits limits;
  limits.user = kNobody;
  const Child_End end = Run_In_Child(Host::kLibrary, limits);
  const std::string error = capture.Take();
  ASSERT_EQ(chmod(folder.path().c_str(), 0700), 0);
  EXPECT_EQ(end.end_code, 204);
  EXPECT_EQ(error, "\n\n**** Runtime Error No. 4 ****\n\nThe output report file cannot be opened: its folder cannot be "
                   "read, so no other analysis can be kept out of it: Permission denied\nFolder: " +
                       fs::canonical(folder.path()).string() + "/drop\nFile name: drop/report.out\n\n\n"
                       "Varno ended prematurely due to input error number RUN00004\n" +
                       kErrorEnd);
  EXPECT_TRUE(fs::is_empty("drop"));
}

}  // namespace
}  // namespace vgo
