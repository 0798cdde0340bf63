// Test support: a file system for the file layer that fails one step of reading a link or of
// making and placing an output's files, as a disk or a host may, and otherwise does what the
// system's own does. A step is told by the operation and the names it is made on.
#pragma once

#include <cerrno>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/output_files.h"

namespace vgo::testing {

enum class File_Step {
  kSetMode,      // a new file given the earlier file's permissions (any output)
  kNameNew,      // a complete new file given its hidden name beside its target
  kCloseNew,     // the new file closed
  kKeepEarlier,  // the earlier file given a hidden second name
  kPutInPlace,   // the new file renamed to its target
  kGiveBack,     // a target's name given back to the earlier file (or removed, when none)
  kReadLink,     // a link of a name read (any name, unless one is given)
  kRemoveHidden, // a hidden file of the layer removed (a new file, an earlier file's second name)
};

// The step struck, for the output of this name in its folder (empty: any), with the system's
// error number that the step then fails with (0: it runs); kill ends the process there
// instead, to show what a run killed at that step leaves.
struct File_Fault {
  File_Step step = File_Step::kPutInPlace;
  std::string output;
  int error = EIO;
  bool kill = false;
};

class Failing_File_System : public File_System {
 public:
  Failing_File_System() = default;
  Failing_File_System(std::initializer_list<File_Fault> faults) : faults_(faults) {}
  // From now on, beside the faults struck before.
  void strike(File_Fault fault) { faults_.push_back(std::move(fault)); }
  // What another program does just before the new file of `output` (empty: any) is renamed to
  // its target: act(folder, hidden name) may rename another file over that hidden name.
  using Interference = std::function<void(int folder, const std::string& hidden)>;
  void before_put_in_place(std::string output, Interference act) {
    interferences_.emplace_back(std::move(output), std::move(act));
  }

  int read_link(int folder, const char* name, char* target, std::size_t size, std::size_t& length) override;
  int set_mode(int fd, mode_t mode) override;
  int name_file(int fd, int folder, const char* name) override;
  int link(int folder, const char* from, const char* to) override;
  int close(int fd) override;
  int rename(int folder, const char* from, const char* to) override;
  int unlink(int folder, const char* name) override;

 private:
  // The error of the step on the file named `name` (an output's own name or a hidden name
  // made after it; empty: the file has no name yet, and any fault of the step strikes it), 0
  // when no fault strikes there.
  int struck(File_Step step, const std::string& name) const;
  std::vector<File_Fault> faults_;
  std::vector<std::pair<std::string, Interference>> interferences_;
  std::map<int, std::string> new_files_;  // descriptor of a named new file: its hidden name
  std::set<std::string> new_names_;       // hidden names of the new files
  std::set<std::string> kept_names_;      // hidden second names of the earlier files
};

}  // namespace vgo::testing
