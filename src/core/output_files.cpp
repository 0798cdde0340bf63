// The outputs of a run opened before any is emptied, and the report and plot file built as new
// files and put in place together or not at all, so that no run leaves a file half-written.
#include "core/output_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/call_descriptors.h"
#include "core/hidden_names.h"

namespace vgo {

namespace {

// An output whose name led to another file when it was opened than when it was checked.
constexpr char kChangedWhileOpened[] = "another program put another file in its place while the run opened it";

// Why an output cannot be opened, as the message of its error says it.
std::string Refusal(int error, const Resolved_Name& name) {
  // Opening a FIFO for writing without waiting fails when no program reads it.
  if (error == ENXIO && name.exists() && S_ISFIFO(name.status().st_mode)) return "it is a FIFO that no program reads";
  return std::strerror(error != 0 ? error : EIO);
}

// A new file is made without a name where /proc lets it be named when complete.
bool Proc_Names_Open_Files() {
  static const bool named = access("/proc/self/fd", X_OK) == 0;
  return named;
}

// Opened without waiting (a FIFO without a reader is refused at once), then written as any
// file, so that a reader of a FIFO gets every line; no other flag of the file changes.
int Clear_Nonblocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
  return 0;
}


}  // namespace

bool Pending_Output::open(const Resolved_Name& name, int folder, bool replace, File_System& system,
                          const Output_Folders::File_Key* others, int other_count) {
  release();
  system_ = &system;
  refusal_.clear();
  undo_failure_ = 0;
  stranded_name_.clear();
  displaced_ = false;
  left_behind_.clear();
  left_error_ = 0;
  if (name.descriptor() >= 0) {
    // The host's standard input is its to read: writing it would replace what the host reads.
    if (name.descriptor() == STDIN_FILENO) {
      refusal_ = "it is the standard input of the program, which is read, not written";
      return false;
    }
    // The host's own descriptor, with its offset and flags as the host left them: a copy of
    // it shares both, so the run's lines follow what the host wrote before them.
    const int flags = fcntl(name.descriptor(), F_GETFL);
    int error = flags < 0 ? errno : ((flags & O_ACCMODE) == O_RDONLY ? EBADF : 0);
    const int fd = error == 0 ? fcntl(name.descriptor(), F_DUPFD_CLOEXEC, 0) : -1;
    if (error == 0 && fd < 0) error = errno;
    if (error != 0) {
      refusal_ = std::strerror(error);
      return false;
    }
    fd_ = fd;
    at_offset_ = true;
    return checked(name, others, other_count);
  }
  constexpr int kWrite = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
  const bool regular = name.exists() && S_ISREG(name.status().st_mode);
  const std::string& base = name.base();
  int fd = -1;
  if (folder < 0 || (name.exists() && !regular)) {
    // A device or a FIFO, written where it is, or a folder, refused.
    fd = openat(name.folder(), base.c_str(), kWrite);
  } else {
    if (replace) {
      if (!name.exists()) return open_replacement(folder, base, 0666U, false) && checked(name, others, other_count);
      // Writable, so it may be replaced; the new file keeps its permissions.
      if (faccessat(folder, base.c_str(), W_OK, AT_EACCESS) != 0) {
        refusal_ = Refusal(errno, name);
        return false;
      }
      return open_replacement(folder, base, name.status().st_mode & 0777U, true) && checked(name, others, other_count);
    }
    // A file still to be made is made now, never opened: one that another program put there
    // since is not the file that was checked.
    fd = openat(folder, base.c_str(), name.exists() ? kWrite : kWrite | O_CREAT | O_EXCL, 0666);
    created_ = fd >= 0 && !name.exists();
    folder_ = folder;
    base_ = base;
  }
  if (fd < 0) {
    refusal_ = !name.exists() && errno == EEXIST ? kChangedWhileOpened : Refusal(errno, name);
    folder_ = -1;
    return false;
  }
  fd_ = fd;
  if (!checked(name, others, other_count)) return false;
  if (!regular && !created_) {
    if (const int error = Clear_Nonblocking(fd); error != 0) {
      refusal_ = std::strerror(error);
      release();
      return false;
    }
  }
  return true;
}

// The file open is the one checked, and none of the run's other files, as its descriptor tells:
// a name that another program pointed at another file between the check and the open (a hard
// link of the input, a regular file where a FIFO was) is refused before anything is written.
bool Pending_Output::checked(const Resolved_Name& name, const Output_Folders::File_Key* others, int count) {
  Hold_Call_Descriptor(fd_);
  if (fstat(fd_, &opened_) != 0) {
    refusal_ = std::strerror(errno);
    release();
    return false;
  }
  const bool fresh = replaces_ || created_;
  const bool moved = !fresh && name.exists() &&
                     (opened_.st_dev != name.status().st_dev || opened_.st_ino != name.status().st_ino);
  const auto* last = others + count;
  const bool taken = std::find_if(others, last, [&](const Output_Folders::File_Key& key) {
                       return key.device == opened_.st_dev && key.number == opened_.st_ino;
                     }) != last;
  if (moved || taken) {
    refusal_ = kChangedWhileOpened;
    release();
    return false;
  }
  return true;
}

bool Pending_Output::open_replacement(int folder, const std::string& base, unsigned mode, bool keep_mode) {
  int fd = -1;
  if (Proc_Names_Open_Files()) {
    fd = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    anonymous_ = fd >= 0;
  }
  int error = 0;
  if (fd < 0) {
    error = Name_Hidden_File(base, kNewMark, new_name_, [&](const std::string& name) {
      fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
      return fd >= 0 ? 0 : errno;
    });
  }
  folder_ = folder;
  base_ = base;
  replaces_ = true;
  if (fd < 0) {
    refusal_ = std::strerror(error != 0 ? error : EIO);
    release();
    return false;
  }
  fd_ = fd;
  // The mode given at the creation passes through the process's file mask; an earlier file's
  // permissions are its own.
  if (keep_mode) {
    error = system_->set_mode(fd, static_cast<mode_t>(mode));
    if (error != 0) {
      refusal_ = std::strerror(error);
      release();
      return false;
    }
  }
  return true;
}

bool Pending_Output::hand_to(Text_Channel& channel, Flushing flushing) {
  if (fd_ < 0) return false;
  // A file written where it is starts empty; a new file or a device has nothing to drop.
  const bool existing_regular = !replaces_ && !created_ && !at_offset_ && S_ISREG(opened_.st_mode);
  if (existing_regular && ftruncate(fd_, 0) != 0) {
    refusal_ = std::strerror(errno);
    return false;
  }
  channel.adopt_file(fd_, base_, flushing, !at_offset_);
  fd_ = -1;
  created_ = false;
  handed_ = true;
  return true;
}

void Pending_Output::release() {
  if (fd_ >= 0) {
    // Nothing was written through it, or what was is dropped, so closing writes nothing.
    Drop_Call_Descriptor(fd_);
    system_->close(fd_);
    fd_ = -1;
  }
  if (held_ >= 0) {
    Drop_Call_Descriptor(held_);
    ::close(held_);
    held_ = -1;
  }
  if (folder_ >= 0) {
    // A hidden file that cannot go (its folder made read-only meanwhile) is told, not lost.
    for (const std::string* hidden : {&new_name_, &kept_name_}) {
      if (hidden->empty()) continue;
      const int error = system_->unlink(folder_, hidden->c_str());
      if (error == 0 || error == ENOENT) continue;
      left_behind_.push_back(*hidden);
      left_error_ = error;
    }
    if (created_) system_->unlink(folder_, base_.c_str());
  }
  new_name_.clear();
  kept_name_.clear();
  base_.clear();
  folder_ = -1;
  created_ = false;
  anonymous_ = false;
  replaces_ = false;
  handed_ = false;
  at_offset_ = false;
}

bool Put_In_Place_Together(Pending_Output* outputs[], Text_Channel* channels[], int count) {
  bool whole = true;
  // Asked of the system only when a file is to be named (never for outputs written in place).
  pid_t pid = 0;
  const auto own_pid = [&pid] {
    if (pid == 0) pid = getpid();
    return pid;
  };
  const auto fail = [&](int k, int error) {
    channels[k]->record_failure(error);
    whole = false;
  };
  // Every byte of every output is written out before any name changes.
  for (int k = 0; k < count; ++k) {
    Pending_Output& output = *outputs[k];
    // An output never handed to its channel (the run stopped while opening) has nothing to put.
    if (!output.handed_) output.release();
    if (!output.replaces_) {
      if (!channels[k]->close()) whole = false;
      continue;
    }
    output.fd_ = channels[k]->take_file();
    if (output.fd_ < 0) whole = false;
  }
  for (int k = 0; k < count && whole; ++k) {
    Pending_Output& output = *outputs[k];
    if (!output.replaces_ || !output.anonymous_) continue;
    // The new file gets a hidden name beside its target only now that it is complete.
    const int error = Name_Hidden_File(output.base_, kNewMark, output.new_name_, [&](const std::string& name) {
      return output.system_->name_file(output.fd_, output.folder_, name.c_str());
    }, own_pid());
    if (error != 0) fail(k, error);
  }
  for (int k = 0; k < count; ++k) {
    Pending_Output& output = *outputs[k];
    if (!output.replaces_ || output.fd_ < 0) continue;
    // Held until the names put in place are checked against it.
    output.held_ = fcntl(output.fd_, F_DUPFD_CLOEXEC, 0);
    if (output.held_ >= 0) {
      Hold_Call_Descriptor(output.held_);
    } else if (whole) {
      fail(k, errno);
    }
    Drop_Call_Descriptor(output.fd_);
    const int error = output.system_->close(output.fd_);
    output.fd_ = -1;
    if (error != 0 && whole) fail(k, error);
  }
  // The earlier file keeps a second name, so that its own name can be given back to it.
  for (int k = 0; k < count && whole; ++k) {
    Pending_Output& output = *outputs[k];
    if (!output.replaces_) continue;
    int error = Name_Hidden_File(output.base_, kKeptMark, output.kept_name_, [&](const std::string& name) {
      return output.system_->link(output.folder_, output.base_.c_str(), name.c_str());
    }, own_pid());
    // No earlier file: the name is new.
    if (error == ENOENT) continue;
    struct stat status {};
    // A folder takes no second name; it is what stands in the way.
    if (error == EPERM && fstatat(output.folder_, output.base_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(status.st_mode)) {
      error = EISDIR;
    }
    if (error != 0) fail(k, error);
  }
  // Gives the names already put in place (the first `placed` outputs) back to the earlier
  // files; a name that holds another file than the run's, with no earlier file to take it
  // back, is left to that file.
  const auto undo = [&](int placed_count) {
    for (int j = 0; j < placed_count; ++j) {
      Pending_Output& placed = *outputs[j];
      if (!placed.replaces_) continue;
      int undone = 0;
      if (placed.kept_name_.empty()) {
        if (!placed.displaced_) undone = placed.system_->unlink(placed.folder_, placed.base_.c_str());
      } else {
        undone = placed.system_->rename(placed.folder_, placed.kept_name_.c_str(), placed.base_.c_str());
        // Should even that fail, the earlier file keeps its hidden name rather than none.
        if (undone != 0) placed.stranded_name_ = placed.kept_name_;
        placed.kept_name_.clear();
      }
      placed.undo_failure_ = undone;
    }
  };
  for (int k = 0; k < count && whole; ++k) {
    Pending_Output& output = *outputs[k];
    if (!output.replaces_) continue;
    const int error = output.system_->rename(output.folder_, output.new_name_.c_str(), output.base_.c_str());
    if (error == 0) {
      output.new_name_.clear();
      continue;
    }
    fail(k, error);
    // The outputs already in place give their names back to the earlier files.
    undo(k);
  }
  // A name renamed is the file written only if no other program renamed another file over the
  // hidden name in between: each name put in place must hold the file the run holds open.
  if (whole) {
    for (int k = 0; k < count; ++k) {
      Pending_Output& output = *outputs[k];
      if (!output.replaces_) continue;
      struct stat placed {};
      output.displaced_ = fstatat(output.folder_, output.base_.c_str(), &placed, AT_SYMLINK_NOFOLLOW) != 0 ||
                          placed.st_dev != output.opened_.st_dev || placed.st_ino != output.opened_.st_ino;
      if (output.displaced_) fail(k, EEXIST);
    }
    if (!whole) undo(count);
  }
  // Done or undone: what is left under a hidden name goes (release), the earlier files'
  // second names included, their own names holding them or the new files.
  for (int k = 0; k < count; ++k) {
    if (outputs[k]->replaces_) outputs[k]->release();
  }
  return whole;
}

}  // namespace vgo
