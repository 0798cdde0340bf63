// Text channels of a run. The runtime file gets each ended line at once; the report and the
// plot file gather theirs in a buffer, so that a results page costs a few writes instead of
// one per line, and the buffer is written out at every error stop and at the close, so a run
// that stops early still leaves every complete line it wrote. Every write is checked: a run
// is never told that a file holds what the system did not take.
#include "core/channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/call_descriptors.h"

namespace vgo {

namespace {

// Large enough that a results page of 500 increments goes out in a few writes.
constexpr std::size_t kPendingCapacity = 64 * 1024;

// The forms that open an error block: "**** Input Data Error No. 95 ****" (four or five
// asterisks), "**** Runtime Error No. 10 ****", the soil lookup's " ***** Runtime Error No.
// 24 *****", "***** INPUT ERROR *****" and "**** COMPUTATION ERROR 28 ****". Warning blocks,
// whose heads may name an input error as a possibility, do not.
bool Heads_Error_Block(std::string_view line) {
  const std::size_t stars = line.find_first_not_of(' ');
  if (stars > 1 || line.substr(stars, 4) != "****") return false;
  const std::size_t words = line.find_first_not_of('*', stars);
  if (words == std::string_view::npos) return false;
  const std::string_view text = line.substr(words);
  for (std::string_view head : {" Input Data Error No. ", " Runtime Error No. ", " INPUT ERROR ", " COMPUTATION ERROR "}) {
    if (text.substr(0, head.size()) == head) return true;
  }
  return false;
}

}  // namespace

Text_Channel::~Text_Channel() { close(); }

bool Text_Channel::open_file(const std::string& path, Flushing flushing) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  adopt_file(fd, path, flushing);
  return fd >= 0;
}

void Text_Channel::adopt_file(int fd, const std::string& path, Flushing flushing, bool from_first_byte) {
  abandon();
  fd_ = fd;
  path_ = path;
  owns_file_ = true;
  from_first_byte_ = from_first_byte;
  written_ = false;
  flushing_ = flushing;
  memory_ = false;
  line_.clear();
  memory_text_.clear();
  pending_.clear();
  error_head_.clear();
  failure_ = 0;
  if (flushing_ == Flushing::kWhenFull) pending_.reserve(kPendingCapacity);
}

void Text_Channel::open_memory() {
  close();
  memory_ = true;
  line_.clear();
  memory_text_.clear();
  error_head_.clear();
}

void Text_Channel::attach_stream(std::FILE* stream) {
  abandon();
  std::fflush(stream);
  fd_ = fileno(stream);
  owns_file_ = false;
  flushing_ = Flushing::kEveryLine;
  error_head_.clear();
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
    written_ = true;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void Text_Channel::flush() {
  if (fd_ < 0 || pending_.empty()) return;
  put(pending_.data(), pending_.size());
  pending_.clear();
}

int Text_Channel::take_file() {
  if (!line_.empty()) end_line();
  if (fd_ < 0 || !owns_file_) {
    abandon();
    return -1;
  }
  flush();
  const int fd = fd_;
  fd_ = -1;
  if (failure_ == 0) return fd;
  Drop_Call_Descriptor(fd);
  ::close(fd);
  return -1;
}

void Text_Channel::abandon() {
  pending_.clear();
  line_.clear();
  if (fd_ >= 0) {
    if (owns_file_) {
      Drop_Call_Descriptor(fd_);
      ::close(fd_);
    }
    fd_ = -1;
  }
  memory_ = false;
}

bool Text_Channel::close() {
  if (!line_.empty()) end_line();
  flush();
  if (fd_ >= 0 && owns_file_) {
    Drop_Call_Descriptor(fd_);
    if (::close(fd_) != 0 && errno != EINTR) fail(errno);
  }
  fd_ = -1;
  // A memory channel keeps its text after closing, so that a test can read it.
  memory_ = false;
  return failure_ == 0;
}

void Text_Channel::end_line() {
  if (!line_.empty() && (line_[0] == '*' || line_[0] == ' ') && Heads_Error_Block(line_)) error_head_ = line_;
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
  error_head_.clear();
  // What the buffer holds is dropped with the rest.
  pending_.clear();
  if (fd_ < 0 || !owns_file_ || !from_first_byte_ || failure_ != 0) return;
  // Nothing reached the file yet: it holds nothing to take back.
  if (!written_) return;
  // The file itself is emptied, not opened again by its name: the name may lead elsewhere
  // by now, and what is not a regular file (a device, a FIFO) has nothing to take back.
  struct stat status {};
  if (fstat(fd_, &status) != 0) {
    fail(errno);
    return;
  }
  if (!S_ISREG(status.st_mode)) return;
  if (ftruncate(fd_, 0) != 0 || lseek(fd_, 0, SEEK_SET) != 0) fail(errno);
}

namespace {

// Reads a regular file of at most limit bytes from fd into text. The size found at the opening
// sets the buffer; a file that grows past the limit while it is read is refused all the same.
Input_Open Read_Regular_File(int fd, std::size_t limit, std::string& text, struct stat& status) {
  if (fstat(fd, &status) != 0) return Input_Open::kCannotRead;
  if (!S_ISREG(status.st_mode)) return Input_Open::kNotRegularFile;
  if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > limit) return Input_Open::kTooLarge;
  const auto size = static_cast<std::size_t>(status.st_size);
  // One byte of room past the size found at the opening: a read that stops short of that room
  // with the whole size in hand has met the end, and no further read is needed to see it.
  text.resize(size + 1);
  std::size_t filled = 0;
  // Past that room, reads go through a small buffer: most files end within it, and the text
  // grows only for one that has grown since.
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
    if (within && got < room && filled >= size) break;
  }
  text.resize(filled);
  return Input_Open::kOpened;
}

}  // namespace

Input_Open Input_Channel::open_file(const std::string& path, std::size_t limit) {
  close();
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  open_error_ = 0;
  device_ = 0;
  number_ = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    open_error_ = errno;
    return Input_Open::kCannotOpen;
  }
  std::string content;
  struct stat status {};
  const Input_Open result = Read_Regular_File(fd, limit, content, status);
  if (result == Input_Open::kCannotRead) open_error_ = errno;
  device_ = status.st_dev;
  number_ = status.st_ino;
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
  forget_records();
}

void Input_Channel::close() {
  // An input of many megabytes is not kept for the rest of the process.
  std::string().swap(content_);
  start_ = 0;
  pos_ = 0;
  line_number_ = 0;
  open_ = false;
  forget_records();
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
  forget_records();
}

void Input_Channel::skip_byte_order_mark() {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (std::string_view(content_).substr(0, kMark.size()) != kMark) return;
  start_ = kMark.size();
  if (pos_ < start_) pos_ = start_;
}

}  // namespace vgo
