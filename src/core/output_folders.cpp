// The folders of a run's outputs: each held and locked against the other runs that write
// there, and cleared of the hidden files that runs killed inside them left.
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

// The process that made a hidden file of this layer for the output whose hidden names begin
// with stem, from the file's name; 0 for any other name. Only a name built as Name_Hidden_File
// builds it for that output counts: a user's look-alike file of another name is never taken for
// one. kept: the name is an earlier file's second name.
pid_t Maker_Of_Hidden_File(std::string_view name, std::string_view stem, bool& kept) {
  if (name.size() < 1 + stem.size() + kNewMark.size() || name.front() != '.' || name.substr(1, stem.size()) != stem) {
    return 0;
  }
  std::string_view rest = name.substr(1 + stem.size());
  if (!rest.starts_with(kNewMark) && !rest.starts_with(kKeptMark)) return 0;
  kept = rest.starts_with(kKeptMark);
  // PID-COUNT-STAMP, three runs of digits.
  rest.remove_prefix(kNewMark.size());
  unsigned long numbers[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const std::size_t end = k < 2 ? rest.find('-') : rest.size();
    if (end == 0 || end == std::string_view::npos || end > 19) return 0;
    for (char c : rest.substr(0, end)) {
      if (c < '0' || c > '9') return 0;
      numbers[k] = numbers[k] * 10 + static_cast<unsigned long>(c - '0');
    }
    rest = k < 2 ? rest.substr(end + 1) : std::string_view{};
  }
  return numbers[0] > 0 && numbers[0] <= static_cast<unsigned long>(INT_MAX) ? static_cast<pid_t>(numbers[0]) : 0;
}

// Removes from a locked folder the hidden files that runs whose process is gone (killed inside
// the run) made for these outputs. The lock keeps every other run of this engine out of the
// folder, so such a file belongs to no run that goes on, unless its process still lives
// (another program now, or the run of a system without locks): those stay. So does an earlier
// file's second name that is its only name: the earlier file of a run killed between its
// renames, or one that a run whose name could not be given back told the user it kept; removing
// it would lose that file.
void Remove_Stale_Files(int folder, const std::string* outputs, int count, const Output_Folders::File_Key* keep,
                        int kept) {
  alignas(dirent64) char buffer[16384];
  // Asked of the system only once a file of this layer is found, which few runs meet.
  pid_t own = 0;
  std::string stems[3];
  count = std::min(count, 3);
  for (int k = 0; k < count; ++k) stems[k] = Hidden_Stem(outputs[k]);
  for (;;) {
    const ssize_t n = getdents64(folder, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      pid_t maker = 0;
      bool second_name = false;
      for (int k = 0; k < count && maker == 0; ++k) maker = Maker_Of_Hidden_File(entry->d_name, stems[k], second_name);
      if (maker == 0) continue;
      if (own == 0) own = getpid();
      // One call runs at a time in a process, so a file of this process is an earlier one's.
      const bool gone = maker == own || (kill(maker, 0) != 0 && errno == ESRCH);
      if (!gone) continue;
      struct stat status {};
      if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (second_name && status.st_nlink <= 1) continue;
      const auto* last = keep + kept;
      if (std::find_if(keep, last, [&](const Output_Folders::File_Key& key) {
            return key.device == status.st_dev && key.number == status.st_ino;
          }) != last) {
        continue;
      }
      unlinkat(folder, entry->d_name, 0);
    }
  }
}

}  // namespace

Output_Folders::Opened Output_Folders::open_and_lock(int folder, const std::string& output, bool readable) {
  const auto note = [&output](Held& held) {
    if (output.empty() || held.output_count >= kMaxFolders) return;
    if (std::find(held.outputs, held.outputs + held.output_count, output) == held.outputs + held.output_count) {
      held.outputs[held.output_count++] = output;
    }
  };
  // A descriptor that its holder keeps open is one folder.
  for (int k = 0; k < count_; ++k) {
    if (readable && held_[k].source == folder) {
      note(held_[k]);
      return {held_[k].fd, held_[k].lock, 0};
    }
  }
  // Another spelling of a folder already held is that folder: its lock is taken once.
  struct stat status {};
  const bool compared = count_ > 0;
  if (compared) {
    if (fstat(folder, &status) != 0) return {-1, Lock::kCannotOpen, errno};
    for (int k = 0; k < count_; ++k) {
      Held& held = held_[k];
      struct stat other {};
      if (!held.known && fstat(held.fd, &other) == 0) {
        held.known = true;
        held.device = other.st_dev;
        held.number = other.st_ino;
      }
      if (held.known && held.device == status.st_dev && held.number == status.st_ino) {
        note(held);
        return {held.fd, held.lock, 0};
      }
    }
  }
  if (count_ >= kMaxFolders) return {-1, Lock::kCannotOpen, EMFILE};
  // A descriptor opened for reading is locked as it is; any other is the folder held, opened
  // again for reading: nothing on the way can lead elsewhere.
  const int fd = readable ? folder : openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {-1, Lock::kCannotOpen, errno};
  if (!readable) Hold_Call_Descriptor(fd);
  int locked = 0;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  const int error = locked != 0 ? errno : 0;
  if (error == EWOULDBLOCK) {
    if (!readable) {
      Drop_Call_Descriptor(fd);
      ::close(fd);
    }
    return {-1, Lock::kTaken, error};
  }
  Held& held = held_[count_++];
  held = Held{};
  held.fd = fd;
  held.source = readable ? folder : -1;
  held.owned = !readable;
  held.known = compared;
  held.device = status.st_dev;
  held.number = status.st_ino;
  // Any other failure is a file system that keeps no locks (ENOLCK, EOPNOTSUPP): the folder
  // is written without one.
  held.lock = locked == 0 ? Lock::kLocked : Lock::kNoLocks;
  note(held);
  return {fd, held.lock, error};
}

void Output_Folders::remove_stale_files(const File_Key* keep, int count) {
  for (int k = 0; k < count_; ++k) {
    if (held_[k].lock == Lock::kLocked && held_[k].output_count > 0) {
      Remove_Stale_Files(held_[k].fd, held_[k].outputs, held_[k].output_count, keep, count);
    }
  }
}

void Output_Folders::release() {
  for (int k = 0; k < count_; ++k) {
    if (held_[k].owned) {
      Drop_Call_Descriptor(held_[k].fd);
      ::close(held_[k].fd);
    }
    held_[k] = Held{};
  }
  count_ = 0;
}

}  // namespace vgo
