// The four files of a run as text channels. A report line is often assembled by several
// writers in turn, so each output channel keeps one open line that the next write continues;
// tests run the same writers against channels held in memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace vgo {

// When the ended lines of a file channel reach the file. A host reads the runtime messages
// while the run goes on, so they go out line by line; the report and the plot file are read
// after the run and gather their lines in a buffer, written out when it fills, at every error
// stop (flush) and when the channel closes.
enum class Flushing { kEveryLine, kWhenFull };

// Where a report or plot file is built: a new file in the folder of the one it replaces, which
// takes the name only when complete, so that a run that fails or dies leaves the earlier file
// whole. While it is written the new file has no name at all where the system allows it (it
// then vanishes with a run that dies); otherwise a name of its own beside the final one.
struct Replacement {
  std::string target;     // the file that gets the new text: the end of the links of its name
  std::string temporary;  // the new file's name until then; empty while it has none
  bool anonymous = false;
};

class Text_Channel {
 public:
  Text_Channel() = default;
  Text_Channel(const Text_Channel&) = delete;
  Text_Channel& operator=(const Text_Channel&) = delete;
  ~Text_Channel();

  // Creates or replaces the file; false when it cannot be opened for writing.
  bool open_file(const std::string& path, Flushing flushing = Flushing::kEveryLine);
  // Writes to a file opened elsewhere (an output of the run, see Pending_Output), which the
  // channel now owns; path is the name it was opened by. With a replacement target, fd is
  // the new file that takes that target's place when the channel closes.
  void adopt_file(int fd, const std::string& path, Flushing flushing, Replacement replacement = {});
  // Keeps every line in memory instead of a file (tests, and runs that must not write).
  void open_memory();
  // Writes to a stream the channel does not own (standard error). A new file that the
  // channel was building is dropped.
  void attach_stream(std::FILE* stream);
  // Writes the open line, if any, and closes the file; a new file takes its target's place.
  // A file that could not be written whole never takes it. False when anything failed.
  bool close();
  // The two halves of close(), so that a run puts its report and plot in place only when both
  // are complete: finish() writes out and closes the file (a replacement stays under its
  // temporary name), put_in_place() gives a finished replacement its target's name.
  bool finish();
  bool put_in_place();
  // Closes the file; a replacement not yet in place is removed and its target left as it was.
  void abandon();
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
  // Drops everything written so far and starts again from the first line.
  void restart();

  // Memory channels: every ended line, followed by the open one.
  std::string text() const { return memory_text_ + line_; }

 private:
  // Writes bytes to the file; a failure is recorded and later writes are dropped.
  void put(const char* data, std::size_t size);
  void fail(int error);

  int fd_ = -1;
  bool owns_file_ = true;
  Flushing flushing_ = Flushing::kEveryLine;
  std::string path_;
  // Ended lines not yet written (Flushing::kWhenFull); its capacity is kept from run to run.
  std::string pending_;
  bool memory_ = false;
  std::string line_;
  std::string memory_text_;
  int failure_ = 0;
  Replacement replacement_;
  // A finished replacement waiting for put_in_place().
  bool finished_ = false;
};

// An output file of a run, opened for writing but not changed yet. An output opened to be
// replaced (the report, the plot file) that is a regular file or does not exist yet gets a
// new file in its folder and is itself left alone; any other output (the runtime file, which
// a host follows as it grows, and what is not a regular file: a device, a FIFO) is opened
// where it is, an existing file keeping its contents and a missing one created empty. A run
// opens all its outputs this way before it empties any, so that a run whose last file cannot
// be opened leaves the folder as it found it: release() (and the destructor) closes the file
// and removes it again when open() created it. Opening never waits: a FIFO without a reader is
// refused at once. A name is followed through all its links: the file at their end is the one
// written or replaced, never a link itself.
class Pending_Output {
 public:
  Pending_Output() = default;
  Pending_Output(const Pending_Output&) = delete;
  Pending_Output& operator=(const Pending_Output&) = delete;
  ~Pending_Output() { release(); }

  // False when the file can be neither opened nor created for writing (a folder, a missing
  // folder on the way, no permission, a FIFO that nobody reads); refusal() then says why.
  bool open(const std::string& path, bool replace = false);
  // Empties the file and hands it to the channel, which writes to it from its first byte.
  // False when a regular file cannot be emptied; the file then stays here, to be released.
  bool hand_to(Text_Channel& channel, Flushing flushing);
  void release();
  const std::string& refusal() const { return refusal_; }

 private:
  bool open_replacement(const std::string& target, unsigned mode, bool keep_mode);

  int fd_ = -1;
  std::string path_;
  // The file to remove on release: the one open() created (the target of a link included).
  std::string created_;
  Replacement replacement_;
  std::string refusal_;
};

// The file that a name reaches when every symbolic link on it is followed, whether that file
// exists or not: the name itself when it is no link. A chain of more than 40 links ends where
// it stands, for the opening to refuse.
std::string Resolve_Links(const std::string& name);

// The folder that holds the file a name reaches (links followed), as an absolute path without
// links; empty when that folder does not exist.
std::string Folder_Of(const std::string& name);

// Exclusive locks on the folders a run writes in, taken before it changes any file there, so
// that two runs writing the same files never run at once: the second finds the lock taken.
// The lock is on the folder because a report or plot file that is replaced is a new file each
// run, and one still to be created has no file to lock; every spelling and link of a name
// reaches the same folder.
class Folder_Locks {
 public:
  Folder_Locks() = default;
  Folder_Locks(const Folder_Locks&) = delete;
  Folder_Locks& operator=(const Folder_Locks&) = delete;
  ~Folder_Locks() { release(); }

  // Locks the folder of the file the name reaches. False only when another run holds that
  // lock; a folder that does not exist, or whose file system keeps no locks, is passed over
  // (the opening reports the one, the other cannot be guarded).
  bool lock_folder_of(const std::string& name);
  void release();

 private:
  static constexpr int kMaxFolders = 3;
  int fds_[kMaxFolders] = {-1, -1, -1};
  int count_ = 0;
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

 private:
  std::string content_;
  std::size_t start_ = 0;
  std::size_t pos_ = 0;
  int line_number_ = 0;
  bool open_ = false;
};

struct Run_Channels {
  Input_Channel input;
  Text_Channel report;   // Output_Report_File
  Text_Channel plot;     // Plot_Output_File
  Text_Channel runtime;  // Runtime_Message_File
  // Standard error: messages of a run whose own files are not open yet.
  Text_Channel error;
  // Held from before the outputs are opened until they are closed.
  Folder_Locks locks;
  // The outputs whose failed write the run has reported (bit 0 report, 1 plot, 2 runtime).
  unsigned reported_failures = 0;
};

}  // namespace vgo
