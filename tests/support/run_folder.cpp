// Scratch run folders and standard-error capture for tests that run whole analyses.
#include "support/run_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vgo::testing {

// mkdtemp fills in the XXXXXX of the pattern in place, so the string's own buffer is passed and
// then holds the made folder's name. The previous working directory is kept so the destructor can
// return to it.
Run_Folder::Run_Folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vgo-run-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

// Uses the error_code overloads so that cleanup never throws from a destructor. The working
// directory is changed back before the folder is removed, so the process is not left inside a
// deleted folder.
Run_Folder::~Run_Folder() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void Run_Folder::Write(const std::string& name, const std::string& text) const {
  // Truncates, so a second Write of one name replaces the file rather than adding to it.
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string Run_Folder::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Run_Folder::Write_Standard_Names() const {
  // Six lines in this order: the input, report, plot and message file names, then the user and
  // company.
  Write("NAMES.DAT", "input.dat\nreport.out\nplot.plt\nrun.msg\nA. User\nB. Company\n");
}

std::map<std::string, std::string> Snapshot(const std::string& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> out;
  // Keys are the paths with the root stripped: under root "/tmp/r", the entry "/tmp/r/a/b" becomes
  // "/a/b".
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string path = entry.path().string();
    struct stat status {};
    // lstat does not follow links, so a link is recorded as a link and not as its target; an entry
    // that cannot be stat-ed is skipped.
    if (lstat(path.c_str(), &status) != 0) continue;
    if (S_ISDIR(status.st_mode)) {
      out[path.substr(root.size())] = "folder";
      continue;
    }
    // Seconds and nanoseconds of the last change, so a rewrite that leaves the contents the same
    // still shows.
    std::string facts = std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + " ";
    if (S_ISLNK(status.st_mode)) {
      facts += "link to " + fs::read_symlink(entry.path()).string();
    } else if (S_ISFIFO(status.st_mode)) {
      facts += "fifo";
    } else if (status.st_size > 1024 * 1024) {
      facts += "file of " + std::to_string(status.st_size) + " bytes";
    } else {
      std::ifstream in(path, std::ios::binary);
      facts += "file: " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    out[path.substr(root.size())] = facts;
  }
  return out;
}

Stderr_Capture::Stderr_Capture() {
  // Flushed first, so text already buffered for stderr goes to the real stream and not into the
  // capture.
  std::fflush(stderr);
  std::string pattern = (std::filesystem::temp_directory_path() / "vgo-stderr-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  path_ = pattern;
  // Descriptor 2 is saved, then pointed at the temporary file; the file's own descriptor is closed
  // because 2 now holds it.
  saved_ = dup(2);
  dup2(fd, 2);
  close(fd);
}

std::string Stderr_Capture::Take() {
  // Only the first call restores descriptor 2 and closes the saved copy; later calls just read the
  // file again.
  if (!taken_) {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    taken_ = true;
  }
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

Stderr_Capture::~Stderr_Capture() {
  // Restores stderr if the test never called Take, then deletes the capture file.
  Take();
  std::remove(path_.c_str());
}

}  // namespace vgo::testing
