// Test support: the file system that fails one step of the file layer.
#include "support/failing_file_system.h"

#include <csignal>

namespace vgo::testing {

int Failing_File_System::struck(File_Step step, const std::string& name) const {
  for (const File_Fault& fault : faults_) {
    const std::string& output = fault.output;
    // A hidden name of the layer starts with a dot and the name of the output it is made for.
    if (step != fault.step ||
        !(output.empty() || name.empty() || name == output || name.starts_with("." + output + "."))) {
      continue;
    }
    if (fault.kill) raise(SIGKILL);
    return fault.error;
  }
  return 0;
}

int Failing_File_System::read_link(int folder, const char* name, char* target, std::size_t size, std::size_t& length) {
  if (const int error = struck(File_Step::kReadLink, name); error != 0) return error;
  return File_System::read_link(folder, name, target, size, length);
}

int Failing_File_System::set_mode(int fd, mode_t mode) {
  // The new file has no name yet: the fault strikes it whatever output it is for.
  if (const int error = struck(File_Step::kSetMode, ""); error != 0) return error;
  return File_System::set_mode(fd, mode);
}

int Failing_File_System::name_file(int fd, int folder, const char* name) {
  if (const int error = struck(File_Step::kNameNew, name); error != 0) return error;
  const int error = File_System::name_file(fd, folder, name);
  if (error == 0) {
    new_files_[fd] = name;
    new_names_.insert(name);
  }
  return error;
}

int Failing_File_System::link(int folder, const char* from, const char* to) {
  if (const int error = struck(File_Step::kKeepEarlier, from); error != 0) return error;
  const int error = File_System::link(folder, from, to);
  if (error == 0) kept_names_.insert(to);
  return error;
}

int Failing_File_System::close(int fd) {
  // The descriptor is closed whatever the step's fault, as the system closes it.
  const int closed = File_System::close(fd);
  const auto named = new_files_.find(fd);
  if (named == new_files_.end()) return closed;
  const std::string name = named->second;
  new_files_.erase(named);
  const int error = struck(File_Step::kCloseNew, name);
  return error != 0 ? error : closed;
}

int Failing_File_System::rename(int folder, const char* from, const char* to) {
  const File_Step step = new_names_.count(from) != 0 ? File_Step::kPutInPlace : File_Step::kGiveBack;
  if (new_names_.count(from) != 0 || kept_names_.count(from) != 0) {
    if (const int error = struck(step, to); error != 0) return error;
  }
  if (step == File_Step::kPutInPlace) {
    for (const auto& [output, act] : interferences_) {
      if (output.empty() || output == to) act(folder, from);
    }
  }
  return File_System::rename(folder, from, to);
}

int Failing_File_System::unlink(int folder, const char* name) {
  // The layer removes its hidden files as it goes; any other name it removes is a target's
  // that had no earlier file, given back as it was.
  if (new_names_.count(name) == 0 && kept_names_.count(name) == 0) {
    if (const int error = struck(File_Step::kGiveBack, name); error != 0) return error;
  } else if (const int error = struck(File_Step::kRemoveHidden, name); error != 0) {
    return error;
  }
  return File_System::unlink(folder, name);
}

}  // namespace vgo::testing
