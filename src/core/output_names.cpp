// What each name of a run reaches, resolved by the system once: the links followed, the folders
// held open, so that a link or folder changed during the run changes nothing of which file it is.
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

}  // namespace vgo
