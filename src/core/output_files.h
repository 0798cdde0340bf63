// The outputs of a run on the file system. Each name is resolved by the system once; the
// folder where its links end is held open, locked against other runs, and from then on every
// file of the folder is made, linked and renamed through that descriptor, so a folder moved or
// swapped during the run changes nothing of where the files go. The report and the plot file
// are built as new files there and put in place together, or not at all.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/channels.h"

namespace vgo {

// The operations by which the layer reads the links of a name and sets the mode of, names,
// closes, puts in place and removes its outputs' files; each gives 0 or the system's error
// number. The layer makes them on those files through this interface and no other way, so
// that a run can be made on a file system that fails one of them, as a disk or a host may,
// and what the failure leaves be seen. System_File_System() is the system's own, which every
// run of the product uses; the folders (opened, locked, cleared of stale files) are the
// system's alone.
class File_System {
 public:
  virtual ~File_System() = default;
  // The target of the link `name` of `folder`, its length in `length` (not terminated).
  virtual int read_link(int folder, const char* name, char* target, std::size_t size, std::size_t& length);
  virtual int set_mode(int fd, mode_t mode);
  // Gives the file open as `fd`, made without a name, the name `name` in `folder`.
  virtual int name_file(int fd, int folder, const char* name);
  // The file `from` of `folder` gets the second name `to` there.
  virtual int link(int folder, const char* from, const char* to);
  // The descriptor is closed whatever the result; an interrupted close counts as done.
  virtual int close(int fd);
  virtual int rename(int folder, const char* from, const char* to);
  virtual int unlink(int folder, const char* name);
};
File_System& System_File_System();

class Name_Resolver;

// A name of NAMES.DAT as the system resolves it, once: the folder that holds the file at the
// end of its links, held open, and the file's name within that folder, which is no link. From
// then on the file is reached through the folder's descriptor alone, so a link or a folder
// switched on the way during the run changes nothing of which file it is. A name of one of the
// process's own descriptors (/dev/stdout, /dev/stderr, /dev/stdin, /dev/fd/N, /proc/self/fd/N,
// /proc/thread-self/fd/N, /proc/PID/fd/N of its own PID, in any spelling that reads the same
// once its empty, "." and ".." parts are cleared away) is that descriptor, whatever it leads to.
class Resolved_Name {
 public:
  Resolved_Name();
  Resolved_Name(const Resolved_Name&) = delete;
  Resolved_Name& operator=(const Resolved_Name&) = delete;
  ~Resolved_Name();

  // Resolved alone, through a resolver of its own (see Name_Resolver::resolve).
  bool resolve(const std::string& name, File_System& system = System_File_System());
  void release();

  int error() const { return error_; }
  // The descriptor of the process that the name stands for, -1 for any other name.
  int descriptor() const { return descriptor_; }
  // The folder that holds the file (held by the resolver) and the file's name there.
  int folder() const { return folder_; }
  // The folder's descriptor is open for reading, so that it can be locked as it is.
  bool folder_readable() const { return folder_readable_; }
  // The folder's device and number; false when the system cannot tell them.
  bool folder_identity(dev_t& device, ino_t& number) const;
  const std::string& base() const { return base_; }
  // Whether the file is there, and its status, as the folder held shows it (a descriptor
  // name: the file the descriptor leads to).
  bool exists() const { return exists_; }
  const struct stat& status() const { return status_; }
  // The file's status read again in the folder held, once the run holds that folder's lock:
  // another run may have made or replaced the file between the resolution and the lock, and
  // the opening compares what it opens with this status. False, error() telling why, when the
  // folder no longer shows the name. Nothing changes for a descriptor name.
  bool look_again();
  // The folder's absolute path without links, for a message.
  std::string folder_path() const;

 private:
  friend class Name_Resolver;
  int error_ = 0;
  int descriptor_ = -1;
  int folder_ = -1;
  bool folder_readable_ = false;
  Name_Resolver* resolver_ = nullptr;
  std::vector<int> path_;  // the resolver's folders that the name went through, in order
  std::string base_;
  std::string folder_name_;  // the folder as named, for a message where the system cannot tell
  bool exists_ = false;
  struct stat status_ {};
  std::unique_ptr<Name_Resolver> own_;  // for a name resolved alone
};

// Resolves the names of a run together: each distinct folder name (its empty and "." parts
// cleared away) is looked up by the system once and held, so that names in one folder are in
// one folder, whatever a link or folder on the way does while they are resolved. Holds the
// folders' descriptors until released.
class Name_Resolver {
 public:
  explicit Name_Resolver(File_System& system = System_File_System()) : system_(&system) {}
  Name_Resolver(const Name_Resolver&) = delete;
  Name_Resolver& operator=(const Name_Resolver&) = delete;
  ~Name_Resolver() { release(); }

  // The system follows every link of the folder's name, as many as it follows in one name; a
  // link at the end of the name is read and followed from the folder it is in, up to as many
  // again. A loop or a longer chain, a folder on the way that is missing or cannot be
  // searched, leave the name unresolved, error() telling why. A name whose links end at no file
  // (a file still to be created) ends in the folder where the last link points. Links are read
  // through the file system.
  bool resolve(const std::string& name, Resolved_Name& resolved);
  // The file system that links are read through from now on.
  void use(File_System& system) { system_ = &system; }
  // Whether every folder that the name was resolved through is still the folder its name gives:
  // false when one was moved or switched since.
  bool unchanged(const Resolved_Name& resolved);
  bool identity(int folder, dev_t& device, ino_t& number);
  void release();

 private:
  struct Folder {
    int parent = -1;  // the folder its name is read from; -1: the working folder
    std::string text;
    int fd = -1;
    bool readable = false;
    bool known = false;  // device and number read
    dev_t device = 0;
    ino_t number = 0;
  };
  // The folder of that name read from parent, opened once; -1 with the system's error.
  int open_folder(int parent, const std::string& text, int& error);
  bool locate(int folder, std::string base, Resolved_Name& resolved);
  File_System* system_;
  std::vector<Folder> folders_;
};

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
  // Opens for reading the folder that a resolved name holds (once for every spelling of it:
  // the same folder is the same descriptor) and locks it. A folder that cannot be opened for
  // reading cannot be locked (a lock needs a descriptor opened for reading) and is refused; one
  // whose file system keeps no locks is used without one. output: the name in the folder of an
  // output that is replaced through hidden files (empty for one written where it is), whose
  // hidden files a dead run may have left there. readable: the descriptor is open for reading
  // already and is locked as it is; its holder keeps it, and the lock ends when it closes it.
  Opened open_and_lock(int folder, const std::string& output = {}, bool readable = false);
  // A file by its device and number.
  struct File_Key {
    dev_t device = 0;
    ino_t number = 0;
  };
  // Removes, from every folder locked, the hidden files that a run whose process is gone made
  // for the outputs named to open_and_lock; no other file of the folder is touched, and none of
  // the files of this run (keep: its input, say, whose name may look like such a file).
  void remove_stale_files(const File_Key* keep, int count);
  void release();

 private:
  static constexpr int kMaxFolders = 3;
  struct Held {
    int fd = -1;
    int source = -1;     // the descriptor it was asked for by
    bool owned = false;  // opened here, so closed here
    bool known = false;  // device and number read
    dev_t device = 0;
    ino_t number = 0;
    Lock lock = Lock::kLocked;
    std::string outputs[kMaxFolders];
    int output_count = 0;
  };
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

  // name: resolved; folder: the descriptor of the locked folder that holds it
  // (Output_Folders), or -1 for what is no regular file (a device, a FIFO), which is opened
  // where it is through the folder the name holds. A name of one of the process's descriptors
  // is written through a copy of that descriptor, at its offset, whatever file it leads to:
  // never emptied, never replaced. False when the file can be neither opened nor created for
  // writing; refusal() then says why. The output's files are named, closed, put in place and
  // removed through `system` from here on.
  // The file opened is checked by its descriptor, before anything is written or emptied: it
  // must be the file that the name gave when it was resolved (a file still to be created is
  // made new) and none of `others` (the run's other files); refused otherwise.
  bool open(const Resolved_Name& name, int folder, bool replace, File_System& system = System_File_System(),
            const Output_Folders::File_Key* others = nullptr, int other_count = 0);
  // Empties the file (unless it is a new one, or a descriptor's) and hands it to the channel,
  // which writes to it from there. False when a regular file cannot be emptied; refusal()
  // says why and the file stays here, to be released.
  bool hand_to(Text_Channel& channel, Flushing flushing);
  // Closes and removes what this output made and has not put in place.
  void release();
  const std::string& refusal() const { return refusal_; }
  // A new file that takes the place of the output's name only when complete.
  bool replaces() const { return replaces_; }
  // A step of putting in place failed after this output had its new file put in place, and
  // giving its name back to the earlier file failed too: the system's error (0 otherwise). The
  // new file then holds the output's name, and the earlier one is kept under earlier_kept_as()
  // in the same folder (empty when there was no earlier file, the new one left where it is).
  int undo_failure() const { return undo_failure_; }
  const std::string& earlier_kept_as() const { return stranded_name_; }
  // Another program put another file under the output's name while the run put its new file
  // there (a link renamed over the new file's hidden name): the name put in place was not the
  // file written. The earlier file has its name back where there was one; any other file found
  // there is not the run's and is left as it is.
  bool displaced() const { return displaced_; }
  // The hidden names of this output's files that could not be removed (a folder made
  // read-only during the run), and why: they are left in the folder.
  // Taken once: the list is empty afterwards.
  std::vector<std::string> take_left_behind() { return std::exchange(left_behind_, {}); }
  int left_error() const { return left_error_; }

 private:
  friend bool Put_In_Place_Together(Pending_Output* outputs[], Text_Channel* channels[], int count);
  bool open_replacement(int folder, const std::string& base, unsigned mode, bool keep_mode);
  bool checked(const Resolved_Name& name, const Output_Folders::File_Key* others, int count);

  File_System* system_ = &System_File_System();
  int fd_ = -1;
  struct stat opened_ {};  // the file open, as its descriptor tells
  int folder_ = -1;  // borrowed from Output_Folders
  std::string base_;
  bool at_offset_ = false;  // a copy of the process's descriptor
  bool replaces_ = false;
  bool handed_ = false;      // the file is its channel's
  bool anonymous_ = false;   // a new file without a name until it is complete
  std::string new_name_;     // the hidden name of the new file in the folder
  std::string kept_name_;    // the hidden second name of the earlier file while they change
  bool created_ = false;     // open() created base_ itself (an output written where it is)
  std::string refusal_;
  int undo_failure_ = 0;
  std::string stranded_name_;
  // A second descriptor of the new file, held until the names put in place are checked, so
  // that no other file can take its number meanwhile.
  int held_ = -1;
  bool displaced_ = false;
  std::vector<std::string> left_behind_;
  int left_error_ = 0;
};

// Gives the new files of the replacing outputs their targets' names together. The data of all
// of them is written out and their files closed first; then each earlier file gets a hidden
// second name, and only then are the new files renamed one after the other; each name put in
// place is then checked to hold the file written (its device and number), which the run holds
// open until then. When a step fails, or a name holds another file,
// the names already changed are given back to the earlier files, so that every target is as it
// was; the failure is recorded on the channel of the output it struck, and an output whose name
// cannot be given back says so (undo_failure). Outputs that replace nothing are closed by their
// channel. True when every output is whole and in place.
bool Put_In_Place_Together(Pending_Output* outputs[], Text_Channel* channels[], int count);

}  // namespace vgo
