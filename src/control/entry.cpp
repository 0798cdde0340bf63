// The run sequence: from NAMES.DAT to the end code. Every step that can fail is followed by
// a test of the error number; the first error sends the run to its error end, which still
// reports the warnings and closes the files.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "control/node_response.h"
#include "control/pile_setup.h"
#include "control/report_header.h"
#include "control/run_steps.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "core/plot_records.h"
#include "input/free_format.h"
#include "soil/soil_models.h"

#ifndef VGO_VERSION_TEXT
#define VGO_VERSION_TEXT "0.0.0"
#endif

namespace vgo {

namespace {

// The three outputs of a run with their lines of NAMES.DAT, in the order the run opens them.
struct Run_Output {
  Text_Channel Run_Channels::*channel;
  std::string File_Name_List::*name;
  int error;  // the runtime error of its line
  std::string_view role;
};
constexpr Run_Output kRunOutputs[3] = {
    {&Run_Channels::report, &File_Name_List::Output_File_Name, 4, "output report file"},
    {&Run_Channels::plot, &File_Name_List::Plot_File_Name, 5, "plot output file"},
    {&Run_Channels::runtime, &File_Name_List::Runtime_File_Name, 6, "runtime message file"},
};

// An output that could not be written is not this run's account: the run ends with Runtime
// Error No. 31, whatever it met before, on standard error and on every output still sound.
// Each output is reported once, when its failure is first seen; ending adds the closing line
// of an error end, for a failure found after the run end wrote its own. True when one was new.
bool Report_Failed_Writes(Engine_State& state, bool ending) {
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
        "The " + std::string(output.role) + " could not be written: " + std::strerror(channel.failure());
    const std::string name = "File name: " + state.run.names.*output.name;
    for (Text_Channel* sound : {&files.error, &files.runtime, &files.report}) {
      if (!sound->failed()) Write_Lines(*sound, {"", "", Runtime_Error_Header(31), "", problem, name});
    }
  }
  if (!found) return false;
  if (ending) {
    for (Text_Channel* sound : {&files.error, &files.runtime}) {
      if (!sound->failed()) Write_Lines(*sound, {"", "The analysis ended due to an error. "});
    }
  }
  // An error found before keeps its stop line; the end code is this one.
  if (state.run.i_ErrorNumber > 0) {
    state.run.i_ErrorNumber = kEndCodeFailedWrite;
  } else {
    Stop_With_Error(state, Runtime_Error_Name(31), kEndCodeFailedWrite);
  }
  return true;
}

bool Failed(Engine_State& state) {
  Report_Failed_Writes(state, false);
  return state.run.i_ErrorNumber > 0;
}

void Call(Run_Steps::Step step, Engine_State& state) {
  if (step != nullptr) step(state);
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string Trimmed_Name(std::string_view line) {
  line = line.substr(0, File_Name_List::kWidth);
  const auto end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string{} : std::string(line.substr(0, end + 1));
}

// A runtime error found before the files of the run are open: the block goes where the
// runtime file would have had it (standard error, as the run has no other channel yet).
void Early_Runtime_Error(Engine_State& state, int n, std::initializer_list<std::string_view> text) {
  auto& runtime = state.files.runtime;
  runtime.empty_lines(2);
  runtime.line(Runtime_Error_Header(n));
  runtime.end_line();
  for (std::string_view line : text) runtime.line(line);
  Stop_With_Error(state, Runtime_Error_Name(n), 200 + n);
}

// The largest NAMES.DAT read: six lines of 256 characters need far less, and a list that is
// no regular file or larger than this is not the host's list.
constexpr std::size_t kMaxNamesFileBytes = std::size_t{1024} * 1024;

// NAMES.DAT: six lines, each cut to 256 characters. The end of the file counts as a line that
// cannot be read, so a short list fails on its first missing line.
bool Read_File_Name_List(Engine_State& state) {
  auto& names = state.run.names;
  Input_Channel list;
  switch (list.open_file("NAMES.DAT", kMaxNamesFileBytes)) {
    case Input_Open::kOpened:
      break;
    case Input_Open::kCannotOpen:
      Early_Runtime_Error(state, 2, {"Contents of file NAMES.DAT is corrupted."});
      return false;
    case Input_Open::kNotRegularFile:
      Early_Runtime_Error(state, 2, {"Contents of file NAMES.DAT is corrupted.", "NAMES.DAT is not a regular file."});
      return false;
    case Input_Open::kTooLarge:
      Early_Runtime_Error(state, 2, {"Contents of file NAMES.DAT is corrupted.",
                                     "NAMES.DAT is larger than the limit of 1 MiB (1048576 bytes)."});
      return false;
    case Input_Open::kCannotRead:
      Early_Runtime_Error(state, 2, {"Contents of file NAMES.DAT is corrupted.", "NAMES.DAT could not be read."});
      return false;
  }
  // Some editors begin a text with a byte-order mark; it is no part of the first name.
  list.skip_byte_order_mark();
  struct Field {
    std::string* target;
    int error;
    std::string_view text;
  };
  const Field fields[6] = {
      {&names.Input_File_Name, 3, "The name of the input data file is corrupted."},
      {&names.Output_File_Name, 4, "The name of the output report file is corrupted."},
      {&names.Plot_File_Name, 5, "The name of the plot output file is corrupted."},
      {&names.Runtime_File_Name, 6, "Name of runtime message file is corrupted"},
      {&names.User_Name, 7, "User name is corrupted"},
      {&names.Company_Name, 8, "User company name is corrupted"},
  };
  std::string line;
  for (const Field& field : fields) {
    if (!list.read_line(line)) {
      Early_Runtime_Error(state, field.error, {field.text});
      return false;
    }
    *field.target = Trimmed_Name(line);
    // A NUL would cut the name where the system reads it, so that it named another file than
    // the one compared; no file name holds a control character.
    const auto control = std::find_if(field.target->begin(), field.target->end(), [](char c) {
      const auto code = static_cast<unsigned char>(c);
      return code < 0x20 || code == 0x7F;
    });
    if (field.error <= 6 && control != field.target->end()) {
      std::string where = "Line ";
      fmt::put_I0(where, field.error - 2);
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
      error.line("**** Runtime Error No. 17 ****");
      error.end_line();
      error.line(text);
      Stop_With_Error(state, Runtime_Error_Name(17), 217);
      return false;
    }
  }
  return true;
}

// What a name of NAMES.DAT reaches once every link on it is followed (the links of the name
// itself, to a file that exists or not, and those of the folders above it): an existing file
// by its device and number (another spelling, a hard link or a symbolic link reach the same),
// a file still to be created by the absolute path of its folder without links and its name.
struct File_Reached {
  bool exists = false;
  dev_t device = 0;
  ino_t number = 0;
  std::string path;
  bool operator==(const File_Reached&) const = default;
};

File_Reached Reached_File(const std::string& name) {
  namespace fs = std::filesystem;
  File_Reached out;
  const std::string target = Resolve_Links(name);
  struct stat status {};
  if (stat(target.c_str(), &status) == 0) {
    out.exists = true;
    out.device = status.st_dev;
    out.number = status.st_ino;
    return out;
  }
  const std::string folder = Folder_Of(target);
  const fs::path own = fs::path(target).filename();
  if (!folder.empty()) {
    out.path = (fs::path(folder) / own).string();
  } else {
    std::error_code failed;
    const fs::path absolute = fs::absolute(target, failed);
    out.path = (failed ? fs::path(target) : absolute).lexically_normal().string();
  }
  return out;
}

bool Same_File(const std::string& first, const std::string& second) {
  return Reached_File(first) == Reached_File(second);
}

// Writing a file that the list also names for another role would destroy it: the input before
// it is read, or one output under another. Such a list is refused before any file is opened.
// So is a list that names itself as an output: the host writes it for each run and would be
// left without it.
bool Check_Distinct_File_Names(Engine_State& state) {
  const auto& names = state.run.names;
  struct Named_File {
    const std::string* name;
    std::string_view role;
  };
  const Named_File files[4] = {
      {&names.Input_File_Name, "input data file"},
      {&names.Output_File_Name, "output report file"},
      {&names.Plot_File_Name, "plot output file"},
      {&names.Runtime_File_Name, "runtime message file"},
  };
  const auto describe = [&](int k) {
    std::string line = "Line ";
    fmt::put_I0(line, k + 1);
    line += " (";
    line += files[k].role;
    line += "): ";
    line += *files[k].name;
    return line;
  };
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      if (!Same_File(*files[i].name, *files[j].name)) continue;
      Early_Runtime_Error(state, 18,
                          {"Two lines of NAMES.DAT name the same file:", describe(i), describe(j),
                           "Each of the four files of a run must be a file of its own. No analysis performed."});
      return false;
    }
  }
  for (int k = 1; k < 4; ++k) {
    if (!Same_File("NAMES.DAT", *files[k].name)) continue;
    Early_Runtime_Error(state, 18,
                        {"A line of NAMES.DAT names NAMES.DAT itself as a file to write:", describe(k),
                         "The list of file names cannot be a file of the run. No analysis performed."});
    return false;
  }
  return true;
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

// Opens the four files. A file that cannot be opened stops the run with the error of its
// NAMES.DAT line, naming the file and why, rather than running without it. The input is read
// whole first; the folders of the three outputs are then locked against another run writing
// there, and the outputs are all opened before any of them is emptied, so a run that cannot
// open one of its files changes none (a file it had to create is removed again).
bool Open_Run_Files(Engine_State& state) {
  auto& files = state.files;
  const auto& names = state.run.names;
  const Input_Open input = files.input.open_file(names.Input_File_Name);
  if (input != Input_Open::kOpened) {
    Early_Runtime_Error(state, 3,
                        {"The name of the input data file is corrupted.", Input_Refusal(input, names.Input_File_Name)});
    return false;
  }
  for (const Run_Output& output : kRunOutputs) {
    const std::string& name = names.*output.name;
    if (files.locks.lock_folder_of(name)) continue;
    Early_Runtime_Error(state, kEndCodeFilesInUse - 200,
                        {"Another analysis is using the files of this run.",
                         "It holds the folder of the " + std::string(output.role) + ": " + Folder_Of(name),
                         "No analysis performed. Run it again when the other analysis has ended."});
    return false;
  }
  // The host follows the runtime messages while the run goes on; the report and the plot file
  // are read when it has ended, and are replaced only by a whole file.
  const Flushing flushing[3] = {Flushing::kWhenFull, Flushing::kWhenFull, Flushing::kEveryLine};
  Pending_Output pending[3];
  const auto refuse = [&](int k) {
    const Run_Output& output = kRunOutputs[k];
    Early_Runtime_Error(state, output.error,
                        {"The " + std::string(output.role) + " cannot be opened: " + pending[k].refusal(),
                         "File name: " + names.*output.name});
    return false;
  };
  for (int k = 0; k < 3; ++k) {
    if (!pending[k].open(names.*kRunOutputs[k].name, flushing[k] == Flushing::kWhenFull)) return refuse(k);
  }
  for (int k = 0; k < 3; ++k) {
    if (pending[k].hand_to(files.*kRunOutputs[k].channel, flushing[k])) continue;
    // The channels handed a file so far go back to standard error, which carries the message.
    for (int j = 0; j < k; ++j) (files.*kRunOutputs[j].channel).attach_stream(stderr);
    return refuse(k);
  }
  return true;
}

void Write_Section_Lines(Engine_State& state, const Run_Steps& steps) {
  auto& runtime = state.files.runtime;
  for (int s = 1; s <= state.sections.i_Number_of_Sections; ++s) {
    state.run.i_Current_Section = s;
    std::string line = "Computing nonlinear bending stiffness of section ";
    fmt::put_I0(line, s);
    runtime.line(line);
    Call(steps.compute_section, state);
    if (Failed(state)) return;
    line = "Completed computing nonlinear bending stiffness of section ";
    fmt::put_I0(line, s);
    runtime.line(line);
    runtime.end_line();
  }
}

// The load cases (or LRFD combinations). A case of load type 4 that exhausts its iterations
// keeps its last deflections and is reported; the run then ends at the next test of the error
// number that the remaining steps meet. True when every case has been through its last step,
// false when the run ended inside the loop.
bool Run_Load_Cases(Engine_State& state, const Run_Steps& steps, bool& limit_continuation) {
  auto& run = state.run;
  auto& options = state.options;
  auto& nodes = state.pile_nodes;
  auto& runtime = state.files.runtime;
  auto& plot = state.files.plot;
  // The readers check the count against the load table; the rows of a case are never
  // addressed past it.
  const int cases = std::min(state.load_cases.i_Number_of_Load_Cases, kMaxLoadCases);
  for (run.i_Load_Case = 1; run.i_Load_Case <= cases; ++run.i_Load_Case) {
    const int k = run.i_Load_Case;
    run.i_Iteration = 0;
    state.geometry.rd_PileLength = run.rd_InputPileLength;
    nodes.rd_IncrementLength = state.geometry.rd_PileLength / state.solution.i_Number_of_Increments;
    Call(steps.set_up_load_case, state);
    if (Failed(state) && !limit_continuation) return false;
    std::string line = "Computing lateral response of pile for load number ";
    fmt::put_I0(line, k);
    runtime.line(line);
    for (int i = 1; i <= kMaxNodeIndex; ++i) nodes.rd_Deflection[static_cast<std::size_t>(i)] = 0.0;
    nodes.rd_NodePosition[0] = 0.0;
    if (options.UseLRFD) {
      for (int i = 1; i <= kMaxNodeIndex; ++i) nodes.rd_NodeLoad[static_cast<std::size_t>(i)] = 0.0;
      Call(steps.combine_lrfd_node_loads, state);
    }
    Call(steps.initial_soil_moduli, state);
    if (Failed(state) && !limit_continuation) return false;
    Call(steps.set_head_conditions, state);
    Call(steps.iterate_load_case, state);
    if (Failed(state)) {
      const bool exhausted_type4 = run.i_ErrorNumber == 210 && state.head.i_HeadLoadType == 4 &&
                                   !limit_continuation;
      if (!exhausted_type4) return false;
      limit_continuation = true;
    } else {
      runtime.line("Convergence Criteria Met");
    }
    if (k == 1) {
      options.PrintPYCurves = run.saved_PrintPYCurves;
      if (options.PrintPYCurves == 0) {
        Write_Plot_Line6(plot, 0);
      } else {
        Write_Plot_Line6(plot, state.py_depths.i_Number_of_PY_Depths);
        runtime.line("Computing p-y curves for output at user-specified depths.");
        Call(steps.print_py_curves, state);
        if (Failed(state)) return false;
        options.PrintPYCurves = 0;
      }
    }
    run.b_StiffnessRun = false;
    Reset_Section_Maxima(state, k);
    Call(steps.print_load_case_results, state);
    if (Failed(state) && !limit_continuation) return false;
    if (!options.UseLRFD && state.load_cases.b_LengthStudy[static_cast<std::size_t>(k)]) {
      line = "Computing top deflection vs. pile embedment length for load case ";
      fmt::put_I0(line, k);
      line += ".";
      runtime.line(line);
      Call(steps.length_study, state);
      if (Failed(state)) return false;
    } else {
      Write_Plot_Line11_No_Study(plot, k, options.UseLRFD);
    }
    line = "Completed Analysis ";
    fmt::put_I0(line, k);
    runtime.line(line);
    runtime.end_line();
  }
  return true;
}

void Run_After_Cases(Engine_State& state, const Run_Steps& steps) {
  auto& cases = state.load_cases;
  Call(steps.summary_of_pile_responses, state);
  if (Failed(state) && state.run.i_ErrorNumber != 210) return;
  if (!state.options.ComputeKmatrix) return;
  auto& saved = state.run.saved_load_case_1;
  saved = {cases.i_LoadType[1], cases.rd_Load1[1], cases.rd_Load2[1], cases.rd_AxialLoad[1]};
  state.files.runtime.line("Computing pile-head stiffness matrix components.");
  state.files.runtime.end_line();
  Call(steps.pile_head_stiffness, state);
  cases.i_LoadType[1] = saved.i_LoadType;
  cases.rd_Load1[1] = saved.rd_Load1;
  cases.rd_Load2[1] = saved.rd_Load2;
  cases.rd_AxialLoad[1] = saved.rd_AxialLoad;
}

// A run that needs a step this build does not have ends with an error instead of a result
// computed without it (a pile on its starting moduli, or on the stiffness of the property rows).
bool Require_Step(Engine_State& state, bool has_step, std::string_view what) {
  if (has_step) return true;
  const std::string header = Runtime_Error_Header(90);
  const std::string problem = "Problem:  This build of the engine cannot compute " + std::string(what) + ".";
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {"", header, "", problem, "",
                           "Solution:  Revise the input so that the analysis does not ask for it.", ""});
  }
  Stop_With_Error(state, "RUN00090", 290);
  return false;
}

// Every computation the input asks for must be one this build has, before any case is solved.
bool Steps_Present_For_Input(Engine_State& state, const Run_Steps& steps) {
  const auto& options = state.options;
  const int icom = options.ICOM;
  if ((icom == 2 || icom == 3) &&
      !Require_Step(state, steps.compute_section != nullptr, "the moment-curvature analysis of the pile sections")) {
    return false;
  }
  if (icom == 4 && !Require_Step(state, steps.read_user_ei_curves != nullptr,
                                 "the user-specified moment-stiffness curves of computation option 4")) {
    return false;
  }
  if (icom == 2) return true;
  const auto& layers = state.soil_layers;
  for (int L = 1; L <= layers.i_Number_of_Layers && L <= kMaxLayerSlots; ++L) {
    const int code = layers.KSOIL[static_cast<std::size_t>(L)];
    // "Frz Soil" has no criterion of its own: its layers keep their starting moduli.
    // A code that names no model is the readers' and the echo's to refuse.
    if (Soil_Model_Of_Code(code) == nullptr || Soil_Model_Is(code, "Frz Soil") ||
        Criterion_Of_Layer(state, L) != nullptr) {
      continue;
    }
    if (!Require_Step(state, false, "p-y curves for the soil model of layer " + fmt::I0(L) + " (" +
                                        std::string(Soil_Model_Name(code)) + ")")) {
      return false;
    }
  }
  if (options.ComputeKmatrix &&
      !Require_Step(state, steps.pile_head_stiffness != nullptr, "the pile-head stiffness matrix")) {
    return false;
  }
  const int cases = std::clamp(state.load_cases.i_Number_of_Load_Cases, 0, kMaxLoadCases);
  for (int k = 1; k <= cases && !options.UseLRFD; ++k) {
    if (state.load_cases.b_LengthStudy[static_cast<std::size_t>(k)] &&
        !Require_Step(state, steps.length_study != nullptr, "the pile-head deflection versus pile length study")) {
      return false;
    }
  }
  return true;
}

// A run whose four files are open: the input read by its format, echoed, checked and converted,
// then the sections alone (analysis type 2), or the load cases and what follows them.
void Run_With_Open_Files(Engine_State& state, const Run_Steps& steps) {
  auto& options = state.options;
  auto& files = state.files;
  if (files.input.size_bytes() == 0) {
    Write_Lines(files.runtime, {"", "", "**** Input Data Error No. 25 ****", "",
                                "Size of input data file is 0 bytes.  No analysis performed.", ""});
    Stop_With_Error(state, "INP00025", 125);
    return;
  }
  // The first value of the first record into a 7-character text; a value that cannot be read
  // leaves the tag that selects the untagged reader.
  files.input.skip_byte_order_mark();
  state.run.format_tag = "3      ";
  const Record_Value tag[1] = {Text_Value(state.run.format_tag, 7)};
  Read_Free_Format(files.input, tag);
  if (state.run.format_tag == "VARNOP6") {
    Call(steps.read_keyword, state);
  } else if (state.run.format_tag == "VARNOP5") {
    Call(steps.read_previous_version, state);
  } else {
    files.input.rewind();
    Call(steps.read_untagged, state);
  }
  if (Failed(state)) return;

  if (options.IUNITS == i_USCS) options.b_InputConverted = false;
  if (options.IUNITS == i_SI) options.b_InputConverted = true;
  Set_Unit_Labels(state.units, options.IUNITS);
  const Clock_Reading now = steps.clock != nullptr ? steps.clock() : Clock_Reading{};
  Write_Report_Header(state, now);
  Write_Plot_Line1(files.plot, options.ICOM, options.IUNITS, options.KYL, options.ComputeKmatrix ? 1 : 0);
  Call(steps.echo_input, state);
  if (Failed(state)) return;
  Call(steps.validate_input, state);
  if (Failed(state) || !Steps_Present_For_Input(state, steps)) return;
  Call(options.IUNITS == i_USCS ? steps.convert_uscs : steps.convert_si, state);
  if (Failed(state)) return;

  if (options.ICOM == 2) {
    Write_Plot_Line2(files.plot, state.sections.i_Number_of_Sections);
    Write_Section_Lines(state, steps);
    return;
  }

  auto& layers = state.soil_layers;
  for (int L = 2; L <= layers.i_Number_of_Layers && L <= kMaxLayerSlots; ++L) {
    layers.XLayerTop[static_cast<std::size_t>(L)] = layers.XLayerBottom[static_cast<std::size_t>(L - 1)];
  }
  Write_Plot_Line2(files.plot, state.sections.i_Number_of_Sections);
  layers.XLayerTop[1] = state.geometry.rd_GroundSurfaceDepth;
  Set_Node_Positions(state);
  if (Failed(state)) return;
  if (options.ICOM == 3) {
    Write_Section_Lines(state, steps);
  } else if (options.ICOM == 4) {
    Call(steps.read_user_ei_curves, state);
  }
  if (Failed(state)) return;
  state.run.saved_PrintPYCurves = options.PrintPYCurves;
  options.PrintPYCurves = 0;
  if (options.UseLRFD) state.load_cases.i_Number_of_Load_Cases = state.lrfd.i_Number_of_LRFD_Combinations;
  state.run.rd_InputPileLength = state.geometry.rd_PileLength;

  // After a load type 4 case that exhausted its iterations, the summary and the stiffness
  // analysis still run when that case was the last; a later case ends the run at its first
  // solution.
  bool limit_continuation = false;
  if (!Run_Load_Cases(state, steps, limit_continuation)) return;
  if (Failed(state) && !limit_continuation) return;
  Run_After_Cases(state, steps);
}

// Closes the files of a run, each whatever the others do, and lets other runs at them.
void Close_Run_Files(Engine_State& state) noexcept {
  auto& files = state.files;
  files.input.close();
  for (Text_Channel* channel : {&files.report, &files.plot, &files.runtime, &files.error}) {
    try {
      channel->close();
    } catch (...) {
      // The open line could not be ended; the file is left as far as it was written.
    }
  }
  files.locks.release();
}

// The report and the plot file take their names only when both are whole; a run that could
// not write one of them leaves both as the earlier run wrote them.
void Put_Report_And_Plot_In_Place(Engine_State& state) {
  auto& report = state.files.report;
  auto& plot = state.files.plot;
  const bool whole = !report.failed() && !plot.failed() && report.finish() && plot.finish() &&
                     report.put_in_place() && plot.put_in_place();
  if (!whole) {
    report.abandon();
    plot.abandon();
  }
  Report_Failed_Writes(state, true);
}

// What no step of the run reports itself: memory that runs out, or a fault of the engine.
// The run ends as at any error, with its files as far as they were written, and the host
// goes on. When even this block cannot be written, the end code still tells.
void Stop_On_Exception(Engine_State& state, bool files_open, const std::string& problem) noexcept {
  state.run.i_ErrorNumber = kEndCodeInternalFault;
  try {
    const std::string header = Runtime_Error_Header(kEndCodeInternalFault - 200);
    const std::initializer_list<std::string_view> block = {"", "", header, "", problem, ""};
    Write_Lines(state.files.runtime, block);
    // Before the files are open, the report is the same standard-error stream.
    if (files_open) Write_Lines(state.files.report, block);
    Stop_With_Error(state, Runtime_Error_Name(kEndCodeInternalFault - 200), kEndCodeInternalFault);
  } catch (...) {
    state.run.i_ErrorNumber = kEndCodeInternalFault;
  }
}

void End_Run(Engine_State& state, bool files_open) {
  auto& files = state.files;
  auto& registry = state.warnings;
  // A write that failed in the last step.
  if (files_open) Report_Failed_Writes(state, false);
  const bool error_end = state.run.i_ErrorNumber > 0;
  if (error_end) {
    Write_Lines(files.runtime, {"", "The analysis ended due to an error. "});
    // Before the files exist, runtime and report are the same standard-error stream.
    if (files_open) Write_Lines(files.report, {"", "The analysis ended due to an error. "});
  }
  if (registry.i_WarningLast > 0) {
    Write_Lines(files.runtime, {"", "", "The analysis ended with one or more warning messages.", "", ""});
    Print_Warning_Summary(state);
    if (!error_end) {
      state.run.i_ErrorNumber = registry.i_WarningLast == 1 ? registry.i_WarningList[1] : -300;
    }
  }
  if (state.run.i_ErrorNumber == 0) {
    Write_Lines(files.report, {"", "The analysis ended normally. ", ""});
  }
  // The runtime file tells a normal end only once the report and the plot file are in place.
  if (files_open) Put_Report_And_Plot_In_Place(state);
  if (state.run.i_ErrorNumber == 0) Write_Lines(files.runtime, {"", "The analysis ended normally. ", ""});
  Close_Run_Files(state);
  if (files_open) {
    // The runtime file's last line or its close failed: standard error alone can say so.
    files.error.attach_stream(stderr);
    Report_Failed_Writes(state, true);
    files.error.close();
  }
}

}  // namespace

void Initialize_Run(Engine_State& state) {
  state.section_properties.i_Number_of_Property_Points = 0;
  state.run.i_ErrorNumber = 0;
  state.files.reported_failures = 0;
  state.run.version_text = Padded(VGO_VERSION_TEXT, 8);
  Reset_Warning_Registry(state.warnings);
  state.soil_profile.rd_JParameter = 0.5;
  state.options.PrintSummaryOnly = false;
  state.options.b_Cyclic = false;
  for (int i = 1; i <= kMaxNodeIndex; ++i) state.pile_nodes.rd_Deflection[static_cast<std::size_t>(i)] = 0.0;
  state.pile_nodes.rd_NodePosition[0] = 0.0;
  state.section_maxima = Section_Case_Maxima{};
  for (int L = 1; L <= kMaxLayerSlots; ++L) {
    state.soil_layers.rd_EquivalentDepth[static_cast<std::size_t>(L)] = kEquivalentDepthNotComputed;
    state.soil_layers.b_BelowRock[static_cast<std::size_t>(L)] = false;
  }
}

int Run_Analysis(Engine_State& state, const Run_Steps& steps) {
  auto& files = state.files;
  bool files_open = false;
  try {
    Initialize_Run(state);
    // Until the files of the run are open, its messages can only go to standard error.
    files.error.attach_stream(stderr);
    files.runtime.attach_stream(stderr);
    files.report.attach_stream(stderr);
    files.plot.attach_stream(stderr);
    if (Read_File_Name_List(state) && Check_Distinct_File_Names(state) && Open_Run_Files(state)) {
      files_open = true;
      Run_With_Open_Files(state, steps);
    }
  } catch (const std::bad_alloc&) {
    Stop_On_Exception(state, files_open, "Problem:  The analysis ran out of memory.");
  } catch (const std::exception& fault) {
    Stop_On_Exception(state, files_open, "Problem:  The analysis met an internal fault: " + std::string(fault.what()));
  } catch (...) {
    Stop_On_Exception(state, files_open, "Problem:  The analysis met an internal fault.");
  }
  try {
    End_Run(state, files_open);
  } catch (...) {
    state.run.i_ErrorNumber = kEndCodeInternalFault;
    Close_Run_Files(state);
  }
  return state.run.i_ErrorNumber;
}

}  // namespace vgo
