// The outputs of a run on the file system: names resolved by the system once, folders held
// and locked once, new files made and renamed through the folder's descriptor.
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

namespace vgo {

namespace {

// As many links as the system itself follows in one name (Linux: 40).
constexpr int kMaxLinks = 40;

// The marks of the hidden names: a new file until it takes its target's name, and the
// earlier file's second name while the names change.
constexpr std::string_view kNewMark = ".new-";
constexpr std::string_view kKeptMark = ".old-";

// Shared by every try in the process, so that no two tries, of one call or of calls one after
// the other, give a file the same name.
std::atomic<unsigned long> g_new_file_count{0};

// The part of a hidden name that stands for the output's name: the name itself, or, for a name
// too long to leave room for the marks, its first characters and a digest of the whole name,
// so that two long names alike in their first characters still give hidden names of their own.
// A name kept whole is shorter than a digested one, so the two forms never meet.
constexpr std::size_t kWholeNameInStem = 183;
std::string Hidden_Stem(std::string_view base) {
  if (base.size() <= kWholeNameInStem) return std::string(base);
  // FNV-1a, 64 bits.
  std::uint64_t digest = 14695981039346656037ULL;
  for (const char c : base) {
    digest ^= static_cast<unsigned char>(c);
    digest *= 1099511628211ULL;
  }
  std::string stem(base.substr(0, kWholeNameInStem));
  stem += '~';
  constexpr char kHex[] = "0123456789abcdef";
  for (int shift = 60; shift >= 0; shift -= 4) stem += kHex[(digest >> shift) & 0xFU];
  return stem;
}

// Gives a file a hidden name of its own in its folder: after the target's name, with a mark,
// the process and a count, so that no other run and no other try in this one takes it, and a
// later run can tell from the process whether the run that made it is gone. make(name)
// creates or links the file and gives the system's error number, EEXIST when the name is
// taken. The error of the last try, 0 when a name was found.
template <typename Make>
int Name_Hidden_File(const std::string& base, std::string_view mark, std::string& name, Make make,
                     pid_t pid = getpid()) {
  // Room for the marks within the longest name a folder holds.
  std::string stem = ".";
  stem += Hidden_Stem(base);
  stem += mark;
  stem += std::to_string(pid);
  const auto stamp = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
  int error = EEXIST;
  for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
    name = stem;
    name += '-';
    name += std::to_string(++g_new_file_count);
    name += '-';
    name += std::to_string(stamp % 1000000007UL);
    error = make(name);
    if (error == 0) return 0;
  }
  name.clear();
  return error;
}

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

// The parts of a path between its slashes, its empty and "." parts left out.
std::vector<std::string_view> Path_Parts(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// A folder's name with its empty and "." parts cleared away, which the system reads as the same
// folder; ".." stays, as after a link it leads elsewhere than the text shows.
std::string Cleaned_Folder(std::string_view folder) {
  const bool from_root = folder.starts_with('/');
  std::string cleaned;
  for (const std::string_view part : Path_Parts(folder)) {
    if (from_root || !cleaned.empty()) cleaned += '/';
    cleaned += part;
  }
  if (cleaned.empty()) return from_root ? "/" : ".";
  return cleaned;
}

// The digits of a descriptor's number, -1 for anything else.
int Descriptor_Number(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return -1;
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The process's descriptor that a name stands for (/dev/stdin 0, /dev/stdout 1, /dev/stderr 2,
// /dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N and /proc/PID/fd/N of this process N),
// read as the system would read the name were no part of /dev and /proc a link of its own: its
// empty and "." parts dropped, a ".." taking away the part before it. -1 for any other name.
int Descriptor_Of_Name(std::string_view name) {
  if (!name.starts_with('/')) return -1;
  std::vector<std::string_view> parts;
  for (const std::string_view part : Path_Parts(name)) {
    if (part != "..") {
      parts.push_back(part);
    } else if (!parts.empty()) {
      parts.pop_back();
    }
  }
  if (parts.size() == 2 && parts[0] == "dev") {
    if (parts[1] == "stdin") return STDIN_FILENO;
    if (parts[1] == "stdout") return STDOUT_FILENO;
    if (parts[1] == "stderr") return STDERR_FILENO;
    return -1;
  }
  if (parts.size() == 3 && parts[0] == "dev" && parts[1] == "fd") return Descriptor_Number(parts[2]);
  if (parts.empty() || parts[0] != "proc" || (parts.size() != 4 && parts.size() != 6)) return -1;
  if (parts[1] != "self" && parts[1] != "thread-self") {
    const int pid = Descriptor_Number(parts[1]);
    if (pid <= 0 || pid != getpid()) return -1;
  }
  if (parts.size() == 4) return parts[2] == "fd" ? Descriptor_Number(parts[3]) : -1;
  // /proc/self/task/TID/fd/N and /proc/PID/task/TID/fd/N: a thread of this process, whose
  // descriptors are the process's.
  if (parts[1] == "thread-self" || parts[2] != "task" || parts[4] != "fd") return -1;
  const int thread = Descriptor_Number(parts[3]);
  if (thread <= 0 || syscall(SYS_tgkill, getpid(), thread, 0) != 0) return -1;
  return Descriptor_Number(parts[5]);
}

// A path split at its last slash into its folder ("." for a bare name) and the name there.
void Split_Path(const std::string& path, std::string& folder, std::string& base) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    base = path;
    return;
  }
  folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  base = path.substr(slash + 1);
}

}  // namespace

int File_System::read_link(int folder, const char* name, char* target, std::size_t size, std::size_t& length) {
  const ssize_t n = readlinkat(folder, name, target, size);
  if (n < 0) return errno;
  length = static_cast<std::size_t>(n);
  return 0;
}

int File_System::set_mode(int fd, mode_t mode) { return fchmod(fd, mode) == 0 ? 0 : errno; }

int File_System::name_file(int fd, int folder, const char* name) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, link.c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int File_System::link(int folder, const char* from, const char* to) {
  return linkat(folder, from, folder, to, 0) == 0 ? 0 : errno;
}

int File_System::close(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

int File_System::rename(int folder, const char* from, const char* to) {
  return renameat(folder, from, folder, to) == 0 ? 0 : errno;
}

int File_System::unlink(int folder, const char* name) { return unlinkat(folder, name, 0) == 0 ? 0 : errno; }

File_System& System_File_System() {
  static File_System system;
  return system;
}

Resolved_Name::Resolved_Name() = default;
Resolved_Name::~Resolved_Name() = default;

bool Resolved_Name::resolve(const std::string& name, File_System& system) {
  release();
  own_.reset();
  own_ = std::make_unique<Name_Resolver>(system);
  return own_->resolve(name, *this);
}

void Resolved_Name::release() {
  error_ = 0;
  descriptor_ = -1;
  folder_ = -1;
  folder_readable_ = false;
  resolver_ = nullptr;
  path_.clear();
  base_.clear();
  folder_name_.clear();
  exists_ = false;
  status_ = {};
}

bool Resolved_Name::folder_identity(dev_t& device, ino_t& number) const {
  return resolver_ != nullptr && !path_.empty() && resolver_->identity(path_.back(), device, number);
}

std::string Resolved_Name::folder_path() const {
  if (folder_ < 0) return {};
  char path[PATH_MAX];
  const std::string held = "/proc/self/fd/" + std::to_string(folder_);
  const ssize_t n = readlink(held.c_str(), path, sizeof path);
  if (n > 0 && static_cast<std::size_t>(n) < sizeof path) return std::string(path, static_cast<std::size_t>(n));
  char absolute[PATH_MAX];
  return realpath(folder_name_.c_str(), absolute) != nullptr ? std::string(absolute) : folder_name_;
}

bool Name_Resolver::resolve(const std::string& name, Resolved_Name& resolved) {
  resolved.release();
  resolved.resolver_ = this;
  resolved.descriptor_ = Descriptor_Of_Name(name);
  if (resolved.descriptor_ >= 0) {
    resolved.exists_ = fstat(resolved.descriptor_, &resolved.status_) == 0;
    if (!resolved.exists_) resolved.error_ = errno;
    return resolved.exists_;
  }
  // A name that ends in a slash names a folder, which is no file of a run.
  if (name.empty() || name.back() == '/') {
    resolved.error_ = name.empty() ? ENOENT : EISDIR;
    return false;
  }
  std::string folder;
  std::string base;
  Split_Path(name, folder, base);
  resolved.folder_name_ = folder;
  int error = 0;
  const int at = open_folder(-1, Cleaned_Folder(folder), error);
  if (at < 0) {
    resolved.error_ = error;
    return false;
  }
  return locate(at, std::move(base), resolved);
}

int Name_Resolver::open_folder(int parent, const std::string& text, int& error) {
  if (text == "." && parent >= 0) return parent;
  // A name from the root is the same whatever folder it is read from.
  if (text.starts_with('/')) parent = -1;
  for (int k = 0; k < static_cast<int>(folders_.size()); ++k) {
    if (folders_[static_cast<std::size_t>(k)].parent == parent && folders_[static_cast<std::size_t>(k)].text == text) {
      return k;
    }
  }
  const int from = parent < 0 ? AT_FDCWD : folders_[static_cast<std::size_t>(parent)].fd;
  Folder held;
  held.parent = parent;
  held.text = text;
  // Opened for reading, so that the lock can be taken on this very descriptor; a folder that
  // may be searched but not read is still found, and refused where it must be locked.
  held.fd = openat(from, text.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  held.readable = held.fd >= 0;
  if (held.fd < 0 && errno == EACCES) held.fd = openat(from, text.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (held.fd < 0) {
    error = errno;
    return -1;
  }
  Hold_Call_Descriptor(held.fd);
  folders_.push_back(std::move(held));
  return static_cast<int>(folders_.size()) - 1;
}

// The name looked up in its folder. A link found there leads to no file (the system found
// none at the end of the whole name; or the folder lies too deep for its whole path): the file
// is where the link points, read from the link through the folder held and resolved from
// there.
bool Name_Resolver::locate(int folder, std::string base, Resolved_Name& resolved) {
  for (int links = 0;; ++links) {
    const Folder& held = folders_[static_cast<std::size_t>(folder)];
    resolved.path_.push_back(folder);
    resolved.folder_ = held.fd;
    resolved.folder_readable_ = held.readable;
    resolved.base_ = base;
    if (fstatat(held.fd, base.c_str(), &resolved.status_, AT_SYMLINK_NOFOLLOW) != 0) {
      resolved.status_ = {};
      if (errno != ENOENT) {
        resolved.error_ = errno;
        return false;
      }
      return true;
    }
    if (!S_ISLNK(resolved.status_.st_mode)) {
      resolved.exists_ = true;
      return true;
    }
    if (links >= kMaxLinks) {
      resolved.error_ = ELOOP;
      return false;
    }
    // A link that cannot be read is refused, never replaced.
    char target[PATH_MAX];
    std::size_t n = 0;
    int error = system_->read_link(held.fd, base.c_str(), target, sizeof target, n);
    if (error == 0 && (n == 0 || n >= sizeof target)) error = ENAMETOOLONG;
    if (error == 0 && target[n - 1] == '/') error = EISDIR;
    if (error != 0) {
      resolved.error_ = error;
      return false;
    }
    const std::string next(target, n);
    // A link to one of the process's own descriptors (/dev/stdout, /proc/self/fd/1) stands for
    // that descriptor, as the name itself would: the host's file is written where the host
    // left it, never replaced.
    std::string spelled = next;
    if (!spelled.starts_with('/')) {
      const std::string in_folder = resolved.folder_path();
      if (in_folder.starts_with('/')) spelled = in_folder + "/" + next;
    }
    if (const int descriptor = Descriptor_Of_Name(spelled); descriptor >= 0) {
      resolved.descriptor_ = descriptor;
      resolved.folder_ = -1;
      resolved.exists_ = fstat(descriptor, &resolved.status_) == 0;
      if (!resolved.exists_) resolved.error_ = errno;
      return resolved.exists_;
    }
    std::string in;
    Split_Path(next, in, base);
    resolved.folder_name_ = in;
    folder = open_folder(folder, Cleaned_Folder(in), error);
    if (folder < 0) {
      resolved.error_ = error;
      return false;
    }
  }
}

bool Resolved_Name::look_again() {
  if (error_ != 0 || descriptor_ >= 0 || folder_ < 0) return error_ == 0;
  struct stat now {};
  if (fstatat(folder_, base_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) {
      error_ = errno;
      return false;
    }
    exists_ = false;
    status_ = {};
    return true;
  }
  exists_ = true;
  status_ = now;
  return true;
}

bool Name_Resolver::identity(int folder, dev_t& device, ino_t& number) {
  if (folder < 0 || folder >= static_cast<int>(folders_.size())) return false;
  Folder& held = folders_[static_cast<std::size_t>(folder)];
  if (!held.known) {
    struct stat status {};
    if (fstat(held.fd, &status) != 0) return false;
    held.known = true;
    held.device = status.st_dev;
    held.number = status.st_ino;
  }
  device = held.device;
  number = held.number;
  return true;
}

bool Name_Resolver::unchanged(const Resolved_Name& resolved) {
  for (const int k : resolved.path_) {
    dev_t device = 0;
    ino_t number = 0;
    if (!identity(k, device, number)) return false;
    const Folder& held = folders_[static_cast<std::size_t>(k)];
    if (held.text == ".") continue;
    const int from = held.parent < 0 ? AT_FDCWD : folders_[static_cast<std::size_t>(held.parent)].fd;
    const int again = openat(from, held.text.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat now {};
    const bool same = again >= 0 && fstat(again, &now) == 0 && now.st_dev == device && now.st_ino == number;
    if (again >= 0) ::close(again);
    if (!same) return false;
  }
  return true;
}

void Name_Resolver::release() {
  for (Folder& held : folders_) {
    if (held.fd < 0) continue;
    Drop_Call_Descriptor(held.fd);
    ::close(held.fd);
  }
  folders_.clear();
}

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
