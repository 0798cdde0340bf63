// Text channels of a run. The runtime file gets each ended line at once; the report and the
// plot file gather theirs in a buffer, so that a results page costs a few writes instead of
// one per line, and the buffer is written out at every error stop and at the close, so a run
// that stops early still leaves every complete line it wrote.
#include "core/channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace vgo {

namespace {

// Large enough that a results page of 500 increments goes out in a few writes.
constexpr std::size_t kPendingCapacity = 64 * 1024;

}  // namespace

Text_Channel::~Text_Channel() { close(); }

bool Text_Channel::open_file(const std::string& path, Flushing flushing) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  adopt_file(file, path, flushing);
  return file != nullptr;
}

void Text_Channel::adopt_file(std::FILE* file, const std::string& path, Flushing flushing) {
  close();
  file_ = file;
  path_ = path;
  owns_file_ = true;
  flushing_ = flushing;
  memory_ = false;
  line_.clear();
  memory_text_.clear();
  pending_.clear();
  if (flushing_ == Flushing::kWhenFull) pending_.reserve(kPendingCapacity);
}

void Text_Channel::open_memory() {
  close();
  memory_ = true;
  line_.clear();
  memory_text_.clear();
}

void Text_Channel::attach_stream(std::FILE* stream) {
  close();
  file_ = stream;
  owns_file_ = false;
  flushing_ = Flushing::kEveryLine;
}

void Text_Channel::flush() {
  if (file_ == nullptr) return;
  if (!pending_.empty()) {
    std::fwrite(pending_.data(), 1, pending_.size(), file_);
    pending_.clear();
  }
  std::fflush(file_);
}

void Text_Channel::close() {
  if (!line_.empty()) end_line();
  if (file_ != nullptr) {
    flush();
    if (owns_file_) std::fclose(file_);
    file_ = nullptr;
  }
  // A memory channel keeps its text after closing, so that a test can read it.
  memory_ = false;
}

void Text_Channel::end_line() {
  line_.push_back('\n');
  if (file_ != nullptr) {
    if (flushing_ == Flushing::kWhenFull) {
      if (pending_.size() + line_.size() > kPendingCapacity) flush();
      if (line_.size() > kPendingCapacity) {
        std::fwrite(line_.data(), 1, line_.size(), file_);
      } else {
        pending_.append(line_);
      }
    } else {
      std::fwrite(line_.data(), 1, line_.size(), file_);
      std::fflush(file_);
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
  if (file_ != nullptr && owns_file_) {
    // The file itself is emptied, not opened again by its name: the name may lead elsewhere
    // by now, and what is not a regular file (a device, a FIFO) has nothing to take back.
    std::fflush(file_);
    if (ftruncate(fileno(file_), 0) == 0) std::rewind(file_);
  }
}

bool Pending_Output::open(const std::string& path) {
  release();
  constexpr int kWrite = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = ::open(path.c_str(), kWrite);
  std::string created;
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), kWrite | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      created = path;
    } else if (struct stat link {}; errno == EEXIST && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      // A link to a file still to be created: the file is made where the link leads, and
      // that is the file to remove again.
      fd = ::open(path.c_str(), kWrite | O_CREAT, 0666);
      char target[PATH_MAX];
      if (fd >= 0 && realpath(path.c_str(), target) != nullptr) created = target;
    } else if (errno == EEXIST) {
      fd = ::open(path.c_str(), kWrite);
    }
  }
  if (fd < 0) return false;
  // Open without waiting, then write as to any file: a reader of a FIFO gets every line.
  const int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    if (!created.empty()) std::remove(created.c_str());
    return false;
  }
  file_ = file;
  path_ = path;
  created_ = std::move(created);
  return true;
}

bool Pending_Output::hand_to(Text_Channel& channel, Flushing flushing) {
  if (file_ == nullptr) return false;
  struct stat status {};
  const int fd = fileno(file_);
  if (fstat(fd, &status) != 0) return false;
  if (S_ISREG(status.st_mode) && ftruncate(fd, 0) != 0) return false;
  channel.adopt_file(file_, path_, flushing);
  file_ = nullptr;
  created_.clear();
  return true;
}

void Pending_Output::release() {
  if (file_ != nullptr) {
    // Nothing was written through it, so closing writes nothing.
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!created_.empty()) {
    std::remove(created_.c_str());
    created_.clear();
  }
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
