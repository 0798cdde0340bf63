// Text channels of a run. The runtime file gets each ended line at once; the report and the
// plot file gather theirs in a buffer, so that a results page costs a few writes instead of
// one per line, and the buffer is written out at every error stop and at the close, so a run
// that stops early still leaves every complete line it wrote.
#include "core/channels.h"

#include <string_view>
#include <utility>

namespace vgo {

namespace {

// Large enough that a results page of 500 increments goes out in a few writes.
constexpr std::size_t kPendingCapacity = 64 * 1024;

}  // namespace

Text_Channel::~Text_Channel() { close(); }

bool Text_Channel::open_file(const std::string& path, Flushing flushing) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  path_ = path;
  owns_file_ = true;
  flushing_ = flushing;
  memory_ = false;
  line_.clear();
  memory_text_.clear();
  pending_.clear();
  if (flushing_ == Flushing::kWhenFull) pending_.reserve(kPendingCapacity);
  return file_ != nullptr;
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
    // Opening the same name again for writing truncates it: the header starts the report anew.
    std::fclose(file_);
    file_ = std::fopen(path_.c_str(), "wb");
  }
}

bool Input_Channel::open_file(const std::string& path) {
  close();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::string content;
  char buffer[8192];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return false;
  open_text(std::move(content));
  return true;
}

void Input_Channel::open_text(std::string text) {
  content_ = std::move(text);
  start_ = 0;
  pos_ = 0;
  line_number_ = 0;
  open_ = true;
}

void Input_Channel::close() {
  content_.clear();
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
