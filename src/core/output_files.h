// The outputs of a run on the file system. Each name is followed through its links once; the
// folder where the links end is opened once and locked against other runs, and from then on
// every file of the folder is made, linked and renamed through that descriptor, so a folder
// moved or swapped during the run changes nothing of where the files go. The report and the
// plot file are built as new files there and put in place together, or not at all.
#pragma once

#include <sys/stat.h>

#include <string>

#include "core/channels.h"

namespace vgo {

// What a name reaches when every symbolic link on it is followed: the path of the file at the
// end of the links, whether that file exists or not, and its status when it does. A chain of
// more than 40 links ends where it stands, for the opening to refuse.
struct Link_End {
  std::string path;
  bool exists = false;
  struct stat status {};
  // The folder that holds path ("." for a bare name) and the name within it.
  std::string folder() const;
  std::string base() const;
};
Link_End Resolve_Links(const std::string& name);

// The absolute path without links of a folder, for a message; the folder as given when the
// system cannot tell it.
std::string Absolute_Folder(const std::string& folder);

// The folders that hold the outputs of a run, each opened once and locked (flock) so that two
// runs writing the same files never run at once. The lock is on the folder because a report or
// plot file that is replaced is a new file each run, and one still to be created has no file to
// lock; every spelling and link of a name reaches the same folder.
class Output_Folders {
 public:
  Output_Folders() = default;
  Output_Folders(const Output_Folders&) = delete;
  Output_Folders& operator=(const Output_Folders&) = delete;
  ~Output_Folders() { release(); }

  enum class Lock { kLocked, kTaken, kNoLocks, kCannotOpen };
  struct Opened {
    int fd = -1;  // the folder's descriptor, held here; -1 unless locked or without locks
    Lock lock = Lock::kCannotOpen;
    int error = 0;  // why it could not be opened or locked
  };
  // Opens the folder (once for every spelling of it) and locks it. A folder that cannot be
  // opened for reading cannot be locked (a lock needs a descriptor opened for reading) and is
  // refused; one whose file system keeps no locks is used without one. Once locked, the hidden
  // files that runs whose process is gone left there are removed.
  Opened open_and_lock(const std::string& folder);
  void release();

 private:
  struct Held {
    std::string path;
    int fd = -1;
    dev_t device = 0;
    ino_t number = 0;
    Lock lock = Lock::kLocked;
  };
  static constexpr int kMaxFolders = 3;
  Held held_[kMaxFolders];
  int count_ = 0;
};

// An output file of a run, opened for writing but not changed yet. An output opened to be
// replaced (the report, the plot file) that is a regular file or does not exist yet gets a
// new file in its folder and is itself left alone; any other output (the runtime file, which
// a host follows as it grows, and what is not a regular file: a device, a FIFO) is opened
// where it is, an existing file keeping its contents and a missing one created empty. A run
// opens all its outputs this way before it empties any, so that a run whose last file cannot
// be opened leaves the folder as it found it: release() (and the destructor) closes the file
// and removes it again when open() created it. Opening never waits: a FIFO without a reader is
// refused at once.
class Pending_Output {
 public:
  Pending_Output() = default;
  Pending_Output(const Pending_Output&) = delete;
  Pending_Output& operator=(const Pending_Output&) = delete;
  ~Pending_Output() { release(); }

  // end: the name's links followed; folder: the descriptor of the locked folder that holds
  // it (Output_Folders), or -1 for a device or FIFO, which is opened by its path. False when
  // the file can be neither opened nor created for writing; refusal() then says why.
  bool open(const Link_End& end, int folder, bool replace);
  // Empties the file (unless it is a new one) and hands it to the channel, which writes to it
  // from its first byte. False when a regular file cannot be emptied; refusal() says why and
  // the file stays here, to be released.
  bool hand_to(Text_Channel& channel, Flushing flushing);
  // Closes and removes what this output made and has not put in place.
  void release();
  const std::string& refusal() const { return refusal_; }
  // A new file that takes the place of the output's name only when complete.
  bool replaces() const { return replaces_; }

 private:
  friend bool Put_In_Place_Together(Pending_Output* outputs[], Text_Channel* channels[], int count);
  bool open_replacement(int folder, const std::string& base, unsigned mode, bool keep_mode);

  int fd_ = -1;
  int folder_ = -1;  // borrowed from Output_Folders
  std::string base_;
  std::string path_;
  bool replaces_ = false;
  bool handed_ = false;      // the file is its channel's
  bool anonymous_ = false;   // a new file without a name until it is complete
  std::string new_name_;     // the hidden name of the new file in the folder
  std::string kept_name_;    // the hidden second name of the earlier file while they change
  bool created_ = false;     // open() created base_ itself (an output written where it is)
  std::string refusal_;
};

// Gives the new files of the replacing outputs their targets' names together. The data of all
// of them is written out and their files closed first; then each earlier file gets a hidden
// second name, and only then are the new files renamed one after the other. When a step fails,
// the names already changed are given back to the earlier files, so that every target is as it
// was; the failure is recorded on the channel of the output it struck. Outputs that replace
// nothing are closed by their channel. True when every output is whole and in place.
bool Put_In_Place_Together(Pending_Output* outputs[], Text_Channel* channels[], int count);

// The steps of making and placing the new files, for tests that make one of them fail: a fault
// returns the system's error number that the step then fails with (0: the step runs), and may
// end the process there to show what a run killed at that step leaves.
enum class File_Step { kSetMode, kNameNew, kCloseNew, kKeepEarlier, kPutInPlace };
using File_Step_Fault = int (*)(File_Step step, int output);
void Set_File_Step_Fault(File_Step_Fault fault);

}  // namespace vgo
