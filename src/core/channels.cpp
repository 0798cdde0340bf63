// Text channels of a run. The runtime file gets each ended line at once; the report and the
// plot file gather theirs in a buffer, so that a results page costs a few writes instead of
// one per line, and the buffer is written out at every error stop and at the close, so a run
// that stops early still leaves every complete line it wrote. Every write is checked: a run
// is never told that a file holds what the system did not take.
#include "core/channels.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace vgo {

namespace {

// Large enough that a results page of 500 increments goes out in a few writes.
constexpr std::size_t kPendingCapacity = 64 * 1024;

// As many links as the system itself follows in one name.
constexpr int kMaxLinkHops = 40;

std::string Base_Name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives a new file a name of its own beside its target in folder (ending in '/'): hidden,
// after the target's name, with the process and a count that no other run or earlier try in
// this one shares. make(name) creates or links the file and fails when the name is taken.
// The system's error number of the last try, 0 when a name was found.
template <typename Make>
int Name_New_File(const std::string& folder, const std::string& base, std::string& name, Make make) {
  static unsigned long count = 0;
  // Room for the marks within the longest name a folder holds.
  std::string stem = folder;
  stem += '.';
  stem.append(base, 0, 200);
  stem += ".new-";
  stem += std::to_string(getpid());
  const auto stamp = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
  int error = EEXIST;
  for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
    ++count;
    name = stem;
    name += '-';
    name += std::to_string(count);
    name += '-';
    name += std::to_string(stamp % 1000000007UL);
    if (make(name)) return 0;
    error = errno;
  }
  name.clear();
  return error;
}

// Why an output cannot be opened, as the message of its error says it.
std::string Refusal(int error, const std::string& path) {
  struct stat status {};
  // Opening a FIFO for writing without waiting fails when no program reads it.
  if (error == ENXIO && stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
    return "it is a FIFO that no program reads";
  }
  return std::strerror(error != 0 ? error : EIO);
}

}  // namespace

Text_Channel::~Text_Channel() { close(); }

bool Text_Channel::open_file(const std::string& path, Flushing flushing) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  adopt_file(fd, path, flushing);
  return fd >= 0;
}

void Text_Channel::adopt_file(int fd, const std::string& path, Flushing flushing, Replacement replacement) {
  abandon();
  fd_ = fd;
  path_ = path;
  owns_file_ = true;
  flushing_ = flushing;
  memory_ = false;
  line_.clear();
  memory_text_.clear();
  pending_.clear();
  failure_ = 0;
  replacement_ = std::move(replacement);
  finished_ = false;
  if (flushing_ == Flushing::kWhenFull) pending_.reserve(kPendingCapacity);
}

void Text_Channel::open_memory() {
  close();
  memory_ = true;
  line_.clear();
  memory_text_.clear();
}

void Text_Channel::attach_stream(std::FILE* stream) {
  abandon();
  std::fflush(stream);
  fd_ = fileno(stream);
  owns_file_ = false;
  flushing_ = Flushing::kEveryLine;
  failure_ = 0;
}

void Text_Channel::fail(int error) {
  // A write to standard error that fails has nowhere to be reported; the run's own files do.
  if (owns_file_ && failure_ == 0) failure_ = error != 0 ? error : EIO;
  pending_.clear();
}

void Text_Channel::put(const char* data, std::size_t size) {
  if (fd_ < 0 || failure_ != 0) return;
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of nothing is a full device as well.
      fail(n < 0 ? errno : ENOSPC);
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void Text_Channel::flush() {
  if (fd_ < 0 || pending_.empty()) return;
  put(pending_.data(), pending_.size());
  pending_.clear();
}

bool Text_Channel::finish() {
  if (!line_.empty()) end_line();
  if (fd_ < 0) return failure_ == 0;
  flush();
  if (!owns_file_) {
    fd_ = -1;
    return true;
  }
  if (!replacement_.target.empty() && replacement_.anonymous && failure_ == 0) {
    // The new file gets a name beside its target only now that it is complete.
    const std::string folder = replacement_.target.substr(0, replacement_.target.rfind('/') + 1);
    const std::string link = "/proc/self/fd/" + std::to_string(fd_);
    const int error = Name_New_File(folder, Base_Name(replacement_.target), replacement_.temporary,
                                    [&](const std::string& name) {
                                      return linkat(AT_FDCWD, link.c_str(), AT_FDCWD, name.c_str(),
                                                    AT_SYMLINK_FOLLOW) == 0;
                                    });
    if (error != 0) fail(error);
  }
  if (::close(fd_) != 0 && errno != EINTR) fail(errno);
  fd_ = -1;
  finished_ = !replacement_.target.empty() && failure_ == 0;
  if (failure_ != 0) abandon();
  return failure_ == 0;
}

bool Text_Channel::put_in_place() {
  if (!finished_) return failure_ == 0;
  finished_ = false;
  if (std::rename(replacement_.temporary.c_str(), replacement_.target.c_str()) != 0) {
    fail(errno);
    abandon();
    return false;
  }
  replacement_ = Replacement{};
  return true;
}

void Text_Channel::abandon() {
  pending_.clear();
  line_.clear();
  if (fd_ >= 0) {
    if (owns_file_) ::close(fd_);
    fd_ = -1;
  }
  if (!replacement_.temporary.empty()) ::unlink(replacement_.temporary.c_str());
  replacement_ = Replacement{};
  finished_ = false;
  memory_ = false;
}

bool Text_Channel::close() {
  if (finish() && put_in_place()) {
    // A memory channel keeps its text after closing, so that a test can read it.
    memory_ = false;
    return true;
  }
  abandon();
  return false;
}

void Text_Channel::end_line() {
  line_.push_back('\n');
  if (fd_ >= 0) {
    if (flushing_ == Flushing::kWhenFull) {
      if (pending_.size() + line_.size() > kPendingCapacity) flush();
      if (line_.size() > kPendingCapacity) {
        put(line_.data(), line_.size());
      } else if (failure_ == 0) {
        pending_.append(line_);
      }
    } else {
      put(line_.data(), line_.size());
    }
  } else if (memory_) {
    memory_text_.append(line_);
  }
  line_.clear();
}

void Text_Channel::restart() {
  line_.clear();
  memory_text_.clear();
  // What the buffer holds is dropped with the rest.
  pending_.clear();
  if (fd_ >= 0 && owns_file_ && failure_ == 0) {
    // The file itself is emptied, not opened again by its name: the name may lead elsewhere
    // by now, and what is not a regular file (a device, a FIFO) has nothing to take back.
    if (ftruncate(fd_, 0) == 0) lseek(fd_, 0, SEEK_SET);
  }
}

std::string Resolve_Links(const std::string& name) {
  std::string path = name;
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
    char target[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) break;
    std::string next(target, static_cast<std::size_t>(n));
    // A relative link names a file beside itself.
    const std::size_t slash = path.rfind('/');
    if (next.front() != '/' && slash != std::string::npos) next.insert(0, path, 0, slash + 1);
    path = std::move(next);
  }
  return path;
}

std::string Folder_Of(const std::string& name) {
  const std::string path = Resolve_Links(name);
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  char absolute[PATH_MAX];
  return realpath(folder.c_str(), absolute) != nullptr ? std::string(absolute) : std::string{};
}

bool Pending_Output::open(const std::string& path, bool replace) {
  release();
  refusal_.clear();
  constexpr int kWrite = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  const std::string target = Resolve_Links(path);
  int fd = ::open(target.c_str(), kWrite);
  if (fd >= 0) {
    struct stat status {};
    if (replace && fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
      // Writable, so it may be replaced; the new file keeps its permissions.
      ::close(fd);
      return open_replacement(target, status.st_mode & 0777U, true);
    }
  } else if (errno == ENOENT && replace) {
    return open_replacement(target, 0666U, false);
  } else if (errno == ENOENT) {
    fd = ::open(target.c_str(), kWrite | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) created_ = target;
  }
  if (fd < 0) {
    refusal_ = Refusal(errno, target);
    return false;
  }
  // Open without waiting, then write as to any file: a reader of a FIFO gets every line.
  const int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  path_ = path;
  return true;
}

bool Pending_Output::open_replacement(const std::string& target, unsigned mode, bool keep_mode) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string("./") : target.substr(0, slash + 1);
  Replacement replacement;
  replacement.target = target.find('/') == std::string::npos ? "./" + target : target;
  int fd = -1;
  // The new file is made without a name where /proc lets it be named when complete.
  if (access("/proc/self/fd", X_OK) == 0) {
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    replacement.anonymous = fd >= 0;
  }
  int error = 0;
  if (fd < 0) {
    error = Name_New_File(folder, Base_Name(target), replacement.temporary, [&](const std::string& name) {
      fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
      return fd >= 0;
    });
  }
  if (fd < 0) {
    refusal_ = Refusal(error, folder);
    return false;
  }
  // The mode given at the creation passes through the process's file mask; an earlier file's
  // permissions are its own.
  if (keep_mode) fchmod(fd, static_cast<mode_t>(mode));
  fd_ = fd;
  replacement_ = std::move(replacement);
  return true;
}

bool Pending_Output::hand_to(Text_Channel& channel, Flushing flushing) {
  if (fd_ < 0) return false;
  struct stat status {};
  if (fstat(fd_, &status) != 0) return false;
  if (replacement_.target.empty() && S_ISREG(status.st_mode) && ftruncate(fd_, 0) != 0) return false;
  channel.adopt_file(fd_, path_, flushing, std::move(replacement_));
  fd_ = -1;
  replacement_ = Replacement{};
  created_.clear();
  return true;
}

void Pending_Output::release() {
  if (fd_ >= 0) {
    // Nothing was written through it, so closing writes nothing.
    ::close(fd_);
    fd_ = -1;
  }
  if (!replacement_.temporary.empty()) ::unlink(replacement_.temporary.c_str());
  replacement_ = Replacement{};
  if (!created_.empty()) {
    std::remove(created_.c_str());
    created_.clear();
  }
}

bool Folder_Locks::lock_folder_of(const std::string& name) {
  // What is no regular file (a device, a FIFO) is nobody's output alone.
  struct stat status {};
  if (stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return true;
  const std::string folder = Folder_Of(name);
  if (folder.empty() || count_ >= kMaxFolders) return true;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  struct stat mine {};
  for (int k = 0; k < count_; ++k) {
    struct stat held {};
    if (fstat(fd, &mine) == 0 && fstat(fds_[k], &held) == 0 && mine.st_dev == held.st_dev &&
        mine.st_ino == held.st_ino) {
      ::close(fd);
      return true;
    }
  }
  int locked = 0;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return !taken;
  }
  fds_[count_++] = fd;
  return true;
}

void Folder_Locks::release() {
  for (int k = 0; k < count_; ++k) ::close(fds_[k]);
  count_ = 0;
}

namespace {

// Reads a regular file of at most limit bytes from fd into text. The size found at the opening
// sets the buffer; a file that grows past the limit while it is read is refused all the same.
Input_Open Read_Regular_File(int fd, std::size_t limit, std::string& text) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return Input_Open::kCannotRead;
  if (!S_ISREG(status.st_mode)) return Input_Open::kNotRegularFile;
  if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > limit) return Input_Open::kTooLarge;
  text.resize(static_cast<std::size_t>(status.st_size));
  std::size_t filled = 0;
  // Past the size found at the opening, reads go through a small buffer: most files end
  // there, and the text grows only for one that has grown since.
  char more[8192];
  for (;;) {
    const bool within = filled < text.size();
    char* into = within ? text.data() + filled : more;
    const std::size_t room = within ? text.size() - filled : sizeof more;
    const ssize_t n = ::read(fd, into, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Input_Open::kCannotRead;
    if (n == 0) break;
    const auto got = static_cast<std::size_t>(n);
    if (filled + got > limit) return Input_Open::kTooLarge;
    if (!within) text.append(more, got);
    filled += got;
  }
  text.resize(filled);
  return Input_Open::kOpened;
}

}  // namespace

Input_Open Input_Channel::open_file(const std::string& path, std::size_t limit) {
  close();
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Input_Open::kCannotOpen;
  std::string content;
  const Input_Open result = Read_Regular_File(fd, limit, content);
  ::close(fd);
  if (result == Input_Open::kOpened) open_text(std::move(content));
  return result;
}

void Input_Channel::open_text(std::string text) {
  content_ = std::move(text);
  start_ = 0;
  pos_ = 0;
  line_number_ = 0;
  open_ = true;
}

void Input_Channel::close() {
  // An input of many megabytes is not kept for the rest of the process.
  std::string().swap(content_);
  start_ = 0;
  pos_ = 0;
  line_number_ = 0;
  open_ = false;
}

bool Input_Channel::read_line(std::string& out) {
  out.clear();
  if (!open_ || pos_ >= content_.size()) return false;
  std::size_t end = content_.find('\n', pos_);
  std::size_t next = end;
  if (end == std::string::npos) {
    end = content_.size();
    next = end;
  } else {
    next = end + 1;
  }
  std::size_t stop = end;
  if (stop > pos_ && content_[stop - 1] == '\r') --stop;
  out.assign(content_, pos_, stop - pos_);
  pos_ = next;
  ++line_number_;
  return true;
}

void Input_Channel::rewind() {
  pos_ = start_;
  line_number_ = 0;
}

void Input_Channel::skip_byte_order_mark() {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (std::string_view(content_).substr(0, kMark.size()) != kMark) return;
  start_ = kMark.size();
  if (pos_ < start_) pos_ = start_;
}

}  // namespace vgo
