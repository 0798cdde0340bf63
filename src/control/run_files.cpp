// The files of a run: NAMES.DAT, the identity of the files it names, the locks and the opening
// of the four files, and the policy for an output whose write fails.
#include "control/run_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "control/run_steps.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/messages.h"

namespace vgo {

namespace {

// The lines of NAMES.DAT that name a file give the runtime errors 3 (line 1) to 6 (line 4);
// the user and company names on lines 5 and 6 give 7 and 8.
constexpr Run_Error kFirstNameLineError = kInputFileNameFault;
constexpr Run_Error kLastFileNameLineError = kRuntimeFileNameFault;
constexpr int Names_Line_Of_Error(Run_Error error) { return error.number - kFirstNameLineError.number + 1; }

// The three outputs of a run with their lines of NAMES.DAT, in the order the run opens them.
struct Run_Output {
  Text_Channel Run_Channels::*channel;
  std::string File_Name_List::*name;
  Run_Error error;  // the runtime error of its line
  std::string_view role;
  // The host follows the runtime messages while the run goes on; the report and the plot file
  // are read when it has ended, and are replaced only by a whole file.
  Flushing flushing;
};
constexpr Run_Output kRunOutputs[3] = {
    {&Run_Channels::report, &File_Name_List::Output_File_Name, kReportFileNameFault, "output report file", Flushing::kWhenFull},
    {&Run_Channels::plot, &File_Name_List::Plot_File_Name, kPlotFileNameFault, "plot output file", Flushing::kWhenFull},
    {&Run_Channels::runtime, &File_Name_List::Runtime_File_Name, kRuntimeFileNameFault, "runtime message file", Flushing::kEveryLine},
};
std::string Trimmed_Name(std::string_view line) {
  const auto end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string{} : std::string(line.substr(0, end + 1));
}

// A runtime error found before the files of the run are open: the block goes where the
// runtime file would have had it (standard error, as the run has no other channel yet).
void Early_Runtime_Error(Engine_State& state, Run_Error error, std::initializer_list<std::string_view> text) {
  auto& runtime = state.files.runtime;
  runtime.empty_lines(2);
  runtime.line(Error_Head(error));
  runtime.end_line();
  for (std::string_view line : text) runtime.line(line);
  Stop_With_Error(state, error);
}

// Where the input, each output and NAMES.DAT stand among the files of the list.
constexpr int kInputFile = 0;
constexpr int kFirstOutputFile = 1;
constexpr int kListFile = 4;

// The largest NAMES.DAT read: six lines of 256 characters need far less, and a list that is
// no regular file or larger than this is not the host's list.
constexpr std::size_t kMaxNamesFileBytes = std::size_t{1024} * 1024;

// The file a name of NAMES.DAT stands for: an existing file by its device and number (another
// spelling, a hard link or a symbolic link reach the same), a file still to be created by the
// device and number of the folder held for it and its name there, and one in a folder that is
// missing by its whole path. Any other name that the system could not resolve is no file that
// another name reaches; its own error stops the run later.
struct File_Identity {
  enum class Kind { kUnknown, kExisting, kToBeCreated } kind = Kind::kUnknown;
  dev_t device = 0;
  ino_t number = 0;
  std::string name;
  bool operator==(const File_Identity& other) const {
    return kind != Kind::kUnknown && kind == other.kind && device == other.device && number == other.number &&
           name == other.name;
  }
};

File_Identity Identity_Of(const Resolved_Name& resolved, const std::string& name) {
  namespace fs = std::filesystem;
  File_Identity identity;
  if (resolved.error() == ENOENT) {
    std::error_code failed;
    const fs::path absolute = fs::absolute(name, failed);
    identity.kind = File_Identity::Kind::kToBeCreated;
    identity.name = (failed ? fs::path(name) : absolute).lexically_normal().string();
    return identity;
  }
  if (resolved.error() != 0) return identity;
  if (resolved.exists()) {
    identity.kind = File_Identity::Kind::kExisting;
    identity.device = resolved.status().st_dev;
    identity.number = resolved.status().st_ino;
    return identity;
  }
  if (!resolved.folder_identity(identity.device, identity.number)) return identity;
  identity.kind = File_Identity::Kind::kToBeCreated;
  identity.name = resolved.base();
  return identity;
}

File_Identity Existing(dev_t device, ino_t number) {
  return {File_Identity::Kind::kExisting, device, number, {}};
}

// The second line of the block of an input data file that cannot be read, by why it cannot.
std::string Input_Refusal(Input_Open result, const std::string& name) {
  switch (result) {
    case Input_Open::kNotRegularFile:
      return "The input data file is not a regular file: " + name;
    case Input_Open::kTooLarge:
      return "The input data file is larger than the limit of 64 MiB (67108864 bytes): " + name;
    case Input_Open::kCannotRead:
      return "The input data file could not be read: " + name;
    case Input_Open::kOpened:
    case Input_Open::kCannotOpen:
      break;
  }
  return "The input data file could not be opened: " + name;
}

// The system's reason for a file that could not be opened or read, on a line of its own after
// the lines that name the file.
std::string Reason_Line(int error) { return std::string("Reason: ") + std::strerror(error != 0 ? error : EIO); }

}  // namespace

bool Read_File_Name_List(Engine_State& state, Run_Files& run_files) {
  auto& names = state.run.names;
  Input_Channel list;
  const Input_Open opened = list.open_file("NAMES.DAT", kMaxNamesFileBytes);
  run_files.names_device = list.device();
  run_files.names_number = list.number();
  const std::string_view corrupted = "Contents of file NAMES.DAT is corrupted.";
  switch (opened) {
    case Input_Open::kOpened:
      break;
    case Input_Open::kCannotOpen:
      Early_Runtime_Error(state, kNamesFileUnreadable, {corrupted, Reason_Line(list.open_error())});
      return false;
    case Input_Open::kNotRegularFile:
      Early_Runtime_Error(state, kNamesFileUnreadable, {corrupted, "NAMES.DAT is not a regular file."});
      return false;
    case Input_Open::kTooLarge:
      Early_Runtime_Error(state, kNamesFileUnreadable,
                          {corrupted, "NAMES.DAT is larger than the limit of 1 MiB (1048576 bytes)."});
      return false;
    case Input_Open::kCannotRead:
      Early_Runtime_Error(state, kNamesFileUnreadable, {corrupted, "NAMES.DAT could not be read.", Reason_Line(list.open_error())});
      return false;
  }
  // Some editors begin a text with a byte-order mark; it is no part of the first name.
  list.skip_byte_order_mark();
  struct Field {
    std::string* target;
    Run_Error error;
    std::string_view text;
  };
  const Field fields[6] = {
      {&names.Input_File_Name, kInputFileNameFault, "The name of the input data file is corrupted."},
      {&names.Output_File_Name, kReportFileNameFault, "The name of the output report file is corrupted."},
      {&names.Plot_File_Name, kPlotFileNameFault, "The name of the plot output file is corrupted."},
      {&names.Runtime_File_Name, kRuntimeFileNameFault, "Name of runtime message file is corrupted"},
      {&names.User_Name, kUserNameMissing, "User name is corrupted"},
      {&names.Company_Name, kCompanyNameMissing, "User company name is corrupted"},
  };
  std::string line;
  for (const Field& field : fields) {
    // The list is read whole, so a line that cannot be read is one the list does not hold.
    if (!list.read_line(line)) {
      const int missing = Names_Line_Of_Error(field.error);
      std::string why = "Line ";
      fmt::put_I0(why, missing);
      why += " of NAMES.DAT is missing: ";
      if (missing == 1) {
        why += "the list is empty.";
      } else {
        why += "the list ends after line ";
        fmt::put_I0(why, missing - 1);
        why += '.';
      }
      Early_Runtime_Error(state, field.error, {field.text, why});
      return false;
    }
    const std::string whole = Trimmed_Name(line);
    *field.target = whole.substr(0, std::min(whole.size(), File_Name_List::kWidth));
    if (field.error.number > kLastFileNameLineError.number) continue;
    // A file name cut at the end of its line would name another file than the one meant.
    if (whole.size() > File_Name_List::kWidth) {
      std::string where = "Line ";
      fmt::put_I0(where, Names_Line_Of_Error(field.error));
      where += " of NAMES.DAT holds a file name of ";
      fmt::put_I0(where, static_cast<int>(std::min<std::size_t>(whole.size(), 999999999)));
      where += " characters, longer than the 256 of its line.";
      Early_Runtime_Error(state, field.error, {field.text, where});
      return false;
    }
    // A NUL would cut the name where the system reads it, so that it named another file than
    // the one compared; no file name holds a control character.
    const auto control = std::find_if(field.target->begin(), field.target->end(), [](char c) {
      const auto code = static_cast<unsigned char>(c);
      return code < 0x20 || code == 0x7F;
    });
    if (control != field.target->end()) {
      std::string where = "Line ";
      fmt::put_I0(where, Names_Line_Of_Error(field.error));
      where += " of NAMES.DAT holds a control character (code ";
      fmt::put_I0(where, static_cast<unsigned char>(*control));
      where += ") in the file name.";
      Early_Runtime_Error(state, field.error, {field.text, where});
      return false;
    }
  }
  const std::pair<const std::string*, std::string_view> blank_tests[4] = {
      {&names.Input_File_Name, "Input data filename information corrupted. No analysis performed."},
      {&names.Output_File_Name, "Output filename information is corrupted. No analysis performed."},
      {&names.Plot_File_Name, "Plot output filename information is corrupted. No analysis performed."},
      {&names.Runtime_File_Name, "Run message filename information is corrupted. No analysis performed."},
  };
  for (const auto& [name, text] : blank_tests) {
    if (name->empty()) {
      auto& error = state.files.error;
      error.line(Error_Head(kBlankFileName));
      error.end_line();
      error.line(text);
      Stop_With_Error(state, kBlankFileName);
      return false;
    }
  }
  return true;
}

// So is a list that names itself as an output: the host writes it for each run and would be
// left without it.
bool Check_Distinct_File_Names(Engine_State& state, Run_Files& run_files) {
  const auto& names = state.run.names;
  struct Named_File {
    const std::string* name;
    std::string_view role;
  };
  static const std::string kNamesFile = "NAMES.DAT";
  constexpr int kFiles = 5;
  const Named_File files[kFiles] = {
      {&names.Input_File_Name, "input data file"},   {&names.Output_File_Name, "output report file"},
      {&names.Plot_File_Name, "plot output file"},   {&names.Runtime_File_Name, "runtime message file"},
      {&kNamesFile, "list of file names"},
  };
  File_Identity identities[kFiles];
  // The input is the file read through the descriptor it is opened by; one that cannot be
  // opened is still known by its name, so that a list naming it twice is refused first.
  auto& input = state.files.input;
  run_files.input = input.open_file(names.Input_File_Name);
  if (input.device() != 0 || input.number() != 0) {
    identities[kInputFile] = Existing(input.device(), input.number());
  } else {
    Resolved_Name unread;
    unread.resolve(names.Input_File_Name, *run_files.system);
    identities[kInputFile] = Identity_Of(unread, names.Input_File_Name);
  }
  run_files.resolver.use(*run_files.system);
  for (int k = 0; k < 3; ++k) {
    run_files.resolver.resolve(*files[kFirstOutputFile + k].name, run_files.named[k]);
    identities[kFirstOutputFile + k] = Identity_Of(run_files.named[k], *files[kFirstOutputFile + k].name);
  }
  identities[kListFile] = Existing(run_files.names_device, run_files.names_number);
  const auto describe = [&](int k) {
    std::string line = "Line ";
    fmt::put_I0(line, k + 1);
    line += " (";
    line += files[k].role;
    line += "): ";
    line += *files[k].name;
    return line;
  };
  for (int i = 0; i < kListFile; ++i) {
    for (int j = i + 1; j < kListFile; ++j) {
      if (identities[i] != identities[j]) continue;
      Early_Runtime_Error(state, kFileNamedTwice,
                          {"Two lines of NAMES.DAT name the same file:", describe(i), describe(j),
                           "Each of the four files of a run must be a file of its own. No analysis performed."});
      return false;
    }
  }
  for (int k = kFirstOutputFile; k < kListFile; ++k) {
    if (identities[kListFile] != identities[k]) continue;
    Early_Runtime_Error(state, kFileNamedTwice,
                        {"A line of NAMES.DAT names NAMES.DAT itself as a file to write:", describe(k),
                         "The list of file names cannot be a file of the run. No analysis performed."});
    return false;
  }
  return true;
}

// A file that cannot be opened stops the run with the error of its NAMES.DAT line, naming the
// file and why, rather than running without it. The input is read whole first; the folders of
// the three outputs are then opened and locked against another run writing there, and the
// outputs are all opened before any of them is emptied, so a run that cannot open one of its
// files changes none (a file it had to create is removed again).
bool Open_Run_Files(Engine_State& state, Run_Files& run_files) {
  auto& files = state.files;
  const auto& names = state.run.names;
  const Input_Open input = run_files.input;
  if (input != Input_Open::kOpened) {
    const std::string refusal = Input_Refusal(input, names.Input_File_Name);
    const std::string_view corrupted = "The name of the input data file is corrupted.";
    if (input == Input_Open::kCannotOpen || input == Input_Open::kCannotRead) {
      Early_Runtime_Error(state, kInputFileNameFault, {corrupted, refusal, Reason_Line(files.input.open_error())});
    } else {
      Early_Runtime_Error(state, kInputFileNameFault, {corrupted, refusal});
    }
    return false;
  }
  const auto refuse = [&](int k, const std::string& why, std::string_view folder = {}) {
    const Run_Output& output = kRunOutputs[k];
    const std::string problem = "The " + std::string(output.role) + " cannot be opened: " + why;
    const std::string name = "File name: " + names.*output.name;
    if (folder.empty()) {
      Early_Runtime_Error(state, output.error, {problem, name});
    } else {
      Early_Runtime_Error(state, output.error, {problem, "Folder: " + std::string(folder), name});
    }
    return false;
  };
  int folders[3] = {-1, -1, -1};
  std::string unlocked[3];
  for (int k = 0; k < 3; ++k) {
    const Resolved_Name& named = run_files.named[k];
    // A loop of links, a chain longer than the system follows, a folder on the way that is
    // missing or cannot be searched, a link that cannot be read.
    if (named.error() != 0) return refuse(k, std::strerror(named.error()));
    // What is no regular file (a device, a FIFO, a descriptor of the host) is nobody's
    // output alone.
    if (named.descriptor() >= 0 || (named.exists() && !S_ISREG(named.status().st_mode))) continue;
    const bool replace = kRunOutputs[k].flushing == Flushing::kWhenFull;
    const Output_Folders::Opened opened =
        run_files.folders.open_and_lock(named.folder(), replace ? named.base() : "", named.folder_readable());
    switch (opened.lock) {
      case Output_Folders::Lock::kLocked:
        break;
      case Output_Folders::Lock::kNoLocks:
        unlocked[k] = named.folder_path();
        break;
      case Output_Folders::Lock::kTaken:
        Early_Runtime_Error(state, kFilesInUseError,
                            {"Another analysis is using the files of this run.",
                             "It holds the folder of the " + std::string(kRunOutputs[k].role) + ": " +
                                 named.folder_path(),
                             "No analysis performed. Run it again when the other analysis has ended."});
        return false;
      case Output_Folders::Lock::kCannotOpen:
        // A folder that may be written but not read cannot be locked; another run could write
        // the same files at once, so it is refused.
        if (opened.error == EACCES) {
          return refuse(k,
                        std::string("its folder cannot be read, so no other analysis can be kept out of it: ") +
                            std::strerror(opened.error),
                        named.folder_path());
        }
        return refuse(k, std::strerror(opened.error));
    }
    folders[k] = opened.fd;
  }
  // The report and the plot file go to one folder whenever their names give one. Names that
  // reach two folders do so by the user's choice only if neither folder moved while the names
  // were resolved: otherwise a link switched between them could part the pair, and the run
  // stops with both earlier files as they were.
  if (folders[0] >= 0 && folders[1] >= 0 && folders[0] != folders[1]) {
    for (int k = 0; k < 2; ++k) {
      if (run_files.resolver.unchanged(run_files.named[k])) continue;
      return refuse(k,
                    "its folder was moved or switched while the run found it, so the report and the plot file "
                    "could be parted",
                    run_files.named[k].folder_path());
    }
  }
  // Until the locks were taken another run could finish in these folders, making a file this
  // run found missing or replacing one it found: the outputs are opened against what the
  // folders show now.
  for (int k = 0; k < 3; ++k) {
    if (!run_files.named[k].look_again()) return refuse(k, std::strerror(run_files.named[k].error()));
  }
  // The files of this run stay, whatever their names look like.
  Output_Folders::File_Key own[5] = {{files.input.device(), files.input.number()},
                                     {run_files.names_device, run_files.names_number}};
  int owned = 2;
  int own_output[3] = {-1, -1, -1};
  for (int k = 0; k < 3; ++k) {
    const Resolved_Name& named = run_files.named[k];
    if (!named.exists()) continue;
    own_output[k] = owned;
    own[owned++] = {named.status().st_dev, named.status().st_ino};
  }
  run_files.folders.remove_stale_files(own, owned);
  for (int k = 0; k < 3; ++k) {
    const bool replace = kRunOutputs[k].flushing == Flushing::kWhenFull;
    // What is opened must be none of the run's other files.
    Output_Folders::File_Key others[5];
    int other_count = 0;
    for (int j = 0; j < owned; ++j) {
      if (j != own_output[k]) others[other_count++] = own[j];
    }
    if (!run_files.outputs[k].open(run_files.named[k], folders[k], replace, *run_files.system, others, other_count)) {
      return refuse(k, run_files.outputs[k].refusal());
    }
  }
  for (int k = 0; k < 3; ++k) {
    if (run_files.outputs[k].hand_to(files.*kRunOutputs[k].channel, kRunOutputs[k].flushing)) continue;
    // The channels handed a file so far go back to standard error, which carries the message.
    for (int j = 0; j < k; ++j) (files.*kRunOutputs[j].channel).attach_stream(stderr);
    return refuse(k, run_files.outputs[k].refusal());
  }
  for (int k = 0; k < 3; ++k) {
    if (unlocked[k].empty()) continue;
    files.runtime.line("The folder of the " + std::string(kRunOutputs[k].role) + " keeps no locks: " + unlocked[k]);
    files.runtime.line("Another analysis writing the same files at the same time is not kept out.");
    files.runtime.end_line();
  }
  return true;
}

// An output that could not be written is not this run's account: the run ends with Runtime
// Error No. 31, whatever it met before, on standard error and on every output still sound.
// Each output is reported once, when its failure is first seen.
void Report_Failed_Writes(Engine_State& state, bool ending) {
  auto& files = state.files;
  bool found = false;
  for (int k = 0; k < 3; ++k) {
    const Run_Output& output = kRunOutputs[k];
    const Text_Channel& channel = files.*output.channel;
    const unsigned bit = 1U << k;
    if (!channel.failed() || (files.reported_failures & bit) != 0) continue;
    files.reported_failures |= bit;
    found = true;
    const std::string problem =
        !files.failure_problems[k].empty()
            ? files.failure_problems[k]
            : "The " + std::string(output.role) + " could not be written: " + std::strerror(channel.failure());
    const std::string name = "File name: " + state.run.names.*output.name;
    for (Text_Channel* sound : {&files.error, &files.runtime, &files.report}) {
      if (!sound->failed()) {
        Write_Lines(*sound, {"", "", Error_Head(kFailedWriteError), "", problem, name});
      }
    }
  }
  // Where the files stand when a name could not be given back.
  for (Text_Channel* sound : {&files.error, &files.runtime, &files.report}) {
    if (sound->failed()) continue;
    for (const std::string& line : files.undo_notes) sound->line(line);
  }
  found = found || !files.undo_notes.empty();
  files.undo_notes.clear();
  if (!found) return;
  if (ending) {
    for (Text_Channel* sound : {&files.error, &files.runtime}) {
      if (!sound->failed()) Write_Lines(*sound, {"", "The analysis ended due to an error. "});
    }
  }
  // An error found before keeps its stop line; the end code is this one.
  if (state.run.i_ErrorNumber > 0) {
    state.run.i_ErrorNumber = End_Code(kFailedWriteError);
  } else {
    Stop_With_Error(state, kFailedWriteError);
  }
}

bool Report_Failed_Writes_Then_Stopped(Engine_State& state) {
  Report_Failed_Writes(state, false);
  return state.run.i_ErrorNumber > 0;
}

namespace {

// The hidden files of the report and the plot file that could not be removed: the user must
// know where they are, and the run ends with the failure (a folder made read-only during it).
void Tell_Files_Left_Behind(Engine_State& state, Run_Files& run_files, Text_Channel* channels[]) {
  for (int k = 0; k < 2; ++k) {
    Pending_Output& output = run_files.outputs[k];
    const std::vector<std::string> left = output.take_left_behind();
    if (left.empty()) continue;
    const std::string role(kRunOutputs[k].role);
    // Named after the failure the run met, or as the run's failure when it met none.
    if (!channels[0]->failed() && !channels[1]->failed()) {
      state.files.failure_problems[k] = "A hidden file of the " + role + " could not be removed: " +
                                        std::strerror(output.left_error());
      channels[k]->record_failure(output.left_error());
    }
    for (const std::string& name : left) {
      state.files.undo_notes.push_back("A hidden file of the " + role + " is left in its folder: " +
                                       run_files.named[k].folder_path() + "/" + name);
    }
  }
}

}  // namespace

void Put_Report_And_Plot_In_Place(Engine_State& state, Run_Files& run_files) {
  auto& report = state.files.report;
  auto& plot = state.files.plot;
  Text_Channel* channels[2] = {&report, &plot};
  if (report.failed() || plot.failed()) {
    report.abandon();
    plot.abandon();
    run_files.outputs[0].release();
    run_files.outputs[1].release();
    Tell_Files_Left_Behind(state, run_files, channels);
    return;
  }
  Pending_Output* outputs[2] = {&run_files.outputs[0], &run_files.outputs[1]};
  const bool placed = Put_In_Place_Together(outputs, channels, 2);
  for (int k = 0; k < 2 && !placed; ++k) {
    const Pending_Output& output = run_files.outputs[k];
    if (!output.displaced()) continue;
    state.files.failure_problems[k] = "The " + std::string(kRunOutputs[k].role) +
                                      " could not be put in place: another program put another file in its place "
                                      "while the run put it there";
  }
  // An output put in place before the step that failed, whose name could not be given back to
  // the earlier file: the user must know which file holds what.
  for (int k = 0; k < 2 && !placed; ++k) {
    const Pending_Output& output = run_files.outputs[k];
    if (output.undo_failure() == 0) continue;
    const std::string role(kRunOutputs[k].role);
    auto& notes = state.files.undo_notes;
    notes.push_back("The " + role + " could not be given back as the earlier run left it: " +
                    std::strerror(output.undo_failure()));
    notes.push_back("The new " + role + " holds its name: " + state.run.names.*kRunOutputs[k].name);
    if (!output.earlier_kept_as().empty()) {
      notes.push_back("The earlier " + role + " is kept as: " + run_files.named[k].folder_path() + "/" +
                      output.earlier_kept_as());
    }
  }
  Tell_Files_Left_Behind(state, run_files, channels);
}

void Close_Run_Files(Engine_State& state, Run_Files& run_files) noexcept {
  auto& files = state.files;
  files.input.close();
  try {
    Put_Report_And_Plot_In_Place(state, run_files);
  } catch (...) {
    // The open line could not be ended; the earlier files stay.
  }
  for (Text_Channel* channel : {&files.runtime, &files.error}) {
    try {
      channel->close();
    } catch (...) {
      // The open line could not be ended; the file is left as far as it was written.
    }
  }
  for (Pending_Output& output : run_files.outputs) output.release();
  run_files.folders.release();
  for (Resolved_Name& named : run_files.named) named.release();
  run_files.resolver.release();
}

}  // namespace vgo
