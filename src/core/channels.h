// The four files of a run as text channels. A report line is often assembled by several
// writers in turn, so each output channel keeps one open line that the next write continues;
// tests run the same writers against channels held in memory.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vgo {

// When the ended lines of a file channel reach the file. A host reads the runtime messages
// while the run goes on, so they go out line by line; the report and the plot file are read
// after the run and gather their lines in a buffer, written out when it fills, at every error
// stop (flush) and when the channel closes.
enum class Flushing { kEveryLine, kWhenFull };

class Text_Channel {
 public:
  Text_Channel() = default;
  Text_Channel(const Text_Channel&) = delete;
  Text_Channel& operator=(const Text_Channel&) = delete;
  ~Text_Channel();

  // Creates or replaces the file; false when it cannot be opened for writing.
  bool open_file(const std::string& path, Flushing flushing = Flushing::kEveryLine);
  // Writes to a file opened elsewhere (an output of the run, see Pending_Output), which the
  // channel now owns; path is the name it was opened by. from_first_byte: the file is the
  // channel's from its first byte, so that restart() may empty it; a copy of a host's
  // descriptor is written from where the host left it and is never emptied.
  void adopt_file(int fd, const std::string& path, Flushing flushing, bool from_first_byte = true);
  // Keeps every line in memory instead of a file (tests, and runs that must not write).
  void open_memory();
  // Writes to a stream the channel does not own (standard error).
  void attach_stream(std::FILE* stream);
  // Writes the open line, if any, and closes the file. False when anything failed.
  bool close();
  // Writes out the open line and every ended one and gives the file back to the caller, who
  // closes it (a report or plot file that is put in place with another): -1 when a write
  // failed, the file then closed here. A channel without a file of its own gives -1 too.
  int take_file();
  // Closes the file without writing what it still holds.
  void abandon();
  // A failure of the channel's file found by its owner (a link, close or rename of it).
  void record_failure(int error) { fail(error); }
  // Every ended line reaches the file now; the open line stays open.
  void flush();
  bool is_open() const { return fd_ >= 0 || memory_; }
  // A write, flush, close or rename of the channel's own file that failed; from then on
  // nothing more is written to it. failure() is the system's error number (0 while sound).
  bool failed() const { return failure_ != 0; }
  int failure() const { return failure_; }

  // Continues the open line.
  void write(std::string_view text) { line_.append(text); }
  // Ends the open line; with no open text this writes an empty line.
  void end_line();
  // A whole line: the open line (if any) continued by text, then ended.
  void line(std::string_view text) {
    write(text);
    end_line();
  }
  void empty_lines(int n) {
    for (int i = 0; i < n; ++i) end_line();
  }
  // The open line itself, for the field writers that append in place.
  std::string& open_line() { return line_; }
  // Drops everything written so far and starts again from the first line. A regular file of
  // the channel's own is emptied, and a failure to empty it is the channel's failure; what
  // has already gone to anything else (a device, a FIFO, a host's descriptor) stays.
  void restart();

  // Memory channels: every ended line, followed by the open one.
  std::string text() const { return memory_text_ + line_; }

  // The last ended line that heads an error block ("**** Runtime Error No. 10 ****" and the
  // other forms of the error blocks), empty when none was written since the channel was
  // opened or restarted: the error stop reads it to tell whether the runtime file names the
  // error that ends the run.
  const std::string& error_head() const { return error_head_; }
  // A stream the channel writes to but does not own (standard error before a run's files
  // are open).
  bool is_borrowed_stream() const { return fd_ >= 0 && !owns_file_; }

 private:
  // Writes bytes to the file; a failure is recorded and later writes are dropped.
  void put(const char* data, std::size_t size);
  void fail(int error);

  int fd_ = -1;
  bool written_ = false;  // a byte of the adopted file reached it
  bool owns_file_ = true;
  bool from_first_byte_ = true;
  Flushing flushing_ = Flushing::kEveryLine;
  std::string path_;
  // Ended lines not yet written (Flushing::kWhenFull); its capacity is kept from run to run.
  std::string pending_;
  bool memory_ = false;
  std::string line_;
  std::string memory_text_;
  std::string error_head_;
  int failure_ = 0;
};

// How opening an input failed.
enum class Input_Open { kOpened, kCannotOpen, kNotRegularFile, kTooLarge, kCannotRead };

// The largest input data file a run reads: far above the largest input the tables can hold
// (ten sections of a hundred user curves of 150 points are some 10 MB), so that a file that
// never ends or a run followed by gigabytes of junk is refused instead of read into memory.
constexpr std::size_t kMaxInputFileBytes = std::size_t{64} * 1024 * 1024;

// The input data file (or any text read record by record): held whole, read line by line,
// rewindable. A line ending in CR reads as the same line without it.
class Input_Channel {
 public:
  // Reads a regular file of at most limit bytes whole. Anything else (a folder, a FIFO, a
  // device such as /dev/zero) is refused without reading from it or waiting at its opening,
  // and so is a larger file, before its contents are read.
  Input_Open open_file(const std::string& path, std::size_t limit = kMaxInputFileBytes);
  // The system's error number of the last opening that failed to open or read (0 otherwise).
  int open_error() const { return open_error_; }
  // The file that the last opening read, by its device and number, from the descriptor it was
  // read through (0 and 0 when it read none).
  dev_t device() const { return device_; }
  ino_t number() const { return number_; }
  void open_text(std::string text);
  void close();
  bool is_open() const { return open_; }

  // The next line without its end; false at the end of the file.
  bool read_line(std::string& out);
  // Back to the first line (after the byte-order mark, when one was skipped).
  void rewind();
  // A UTF-8 byte-order mark at the very start of the text, as some editors write one, is not
  // part of the first line; from here on, reading and rewinding begin after it.
  void skip_byte_order_mark();
  // 1-based number of the last line read (0 before the first).
  int line_number() const { return line_number_; }
  std::size_t size_bytes() const { return content_.size(); }
  bool at_end() const { return pos_ >= content_.size(); }

  // The lines a record was read from. A free-format record short of a value takes it from
  // the next line, so the error it causes falls on a later record; the last record read and
  // the latest one before it that ran on to further lines let the error show where values
  // were taken from.
  struct Record_Lines {
    int first = 0;
    int last = 0;
    bool ran_on() const { return first != 0 && last != first; }
  };
  void note_record(Record_Lines lines) {
    if (last_record_.ran_on()) earlier_run_on_ = last_record_;
    last_record_ = lines;
  }
  Record_Lines last_record() const { return last_record_; }
  // The latest record before the last one that ran on ({} when none did).
  Record_Lines earlier_run_on() const { return earlier_run_on_; }
  // What the reader reads now, in the words of the input format reference ("record 6, the
  // layer records"; a keyword section by its keyword), and the line its section began on (0
  // when it has none). A static text: the errors of a record name it.
  void set_reading(std::string_view what, int section_line = 0) {
    reading_ = what;
    reading_line_ = section_line;
  }
  std::string_view reading() const { return reading_; }
  int reading_line() const { return reading_line_; }
  // The line of the value that a record filled, kept by the value's address for the latest
  // values noted, so that a check made once a group of records is read (the values of a pile
  // section) names the line of the value it refuses; 0 for a value not among them.
  void note_value_line(const void* value, int line) {
    value_lines_[next_value_line_ % value_lines_.size()] = {value, line};
    ++next_value_line_;
  }
  int value_line(const void* value) const {
    const std::size_t kept = next_value_line_ < value_lines_.size() ? next_value_line_ : value_lines_.size();
    for (std::size_t back = 1; back <= kept && value != nullptr; ++back) {
      const Value_Line& noted = value_lines_[(next_value_line_ - back) % value_lines_.size()];
      if (noted.value == value) return noted.line;
    }
    return 0;
  }

 private:
  void forget_records() {
    last_record_ = {};
    earlier_run_on_ = {};
    reading_ = {};
    reading_line_ = 0;
    value_lines_.fill({});
    next_value_line_ = 0;
  }

  struct Value_Line {
    const void* value = nullptr;
    int line = 0;
  };

  std::string content_;
  std::size_t start_ = 0;
  std::size_t pos_ = 0;
  int line_number_ = 0;
  bool open_ = false;
  int open_error_ = 0;
  dev_t device_ = 0;
  ino_t number_ = 0;
  Record_Lines last_record_;
  Record_Lines earlier_run_on_;
  std::string_view reading_;
  int reading_line_ = 0;
  // The oldest noted value gives way to the newest; a value read again is found at its latest line.
  std::array<Value_Line, 256> value_lines_{};
  std::size_t next_value_line_ = 0;
};

struct Run_Channels {
  Input_Channel input;
  Text_Channel report;   // Output_Report_File
  Text_Channel plot;     // Plot_Output_File
  Text_Channel runtime;  // Runtime_Message_File
  // Standard error: messages of a run whose own files are not open yet.
  Text_Channel error;
  // The outputs whose failed write the run has reported (bit 0 report, 1 plot, 2 runtime).
  unsigned reported_failures = 0;
  // Lines that follow the report of a failed write: where the files stand when putting the
  // report and the plot file in place failed and could not be undone.
  std::vector<std::string> undo_notes;
  // The line that tells why an output failed, where the system's reason alone would not say
  // it (bit order as above); empty: "could not be written" and the system's reason.
  std::string failure_problems[3];
};

}  // namespace vgo
