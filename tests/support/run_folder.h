// Test support: a scratch folder that a test runs an analysis in, made the working directory
// for the test's lifetime, and a capture of standard error.
#pragma once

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
