// Test support: a scratch folder that a test runs an analysis in, made the working directory
// for the test's lifetime, and a capture of standard error.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vgo::testing {

class Run_Folder {
 public:
  Run_Folder();
  ~Run_Folder();
  Run_Folder(const Run_Folder&) = delete;
  Run_Folder& operator=(const Run_Folder&) = delete;

  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& text) const;
  std::string Read(const std::string& name) const;
  // NAMES.DAT naming input.dat, report.out, plot.plt, run.msg, then user and company.
  void Write_Standard_Names() const;

 private:
  std::string path_;
  std::string previous_;
};

// Everything in the folder root, by path below it: kind, contents (or size, for a large file),
// link target and the time of the last change of each file, so that an opening that emptied or
// touched one shows. A folder's own time is left out: a file made and removed again inside it
// changes that.
std::map<std::string, std::string> Snapshot(const std::string& root);

// Everything written to file descriptor 2 between construction and Take().
class Stderr_Capture {
 public:
  Stderr_Capture();
  ~Stderr_Capture();
  std::string Take();

 private:
  int saved_ = -1;
  std::string path_;
  bool taken_ = false;
};

}  // namespace vgo::testing
