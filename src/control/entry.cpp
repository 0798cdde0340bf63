// The run sequence: from NAMES.DAT to the end code. Every step that can fail is followed by
// a test of the error number; the first error sends the run to its error end, which still
// reports the warnings and closes the files.
#include <algorithm>
#include <cctype>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "control/iteration.h"
#include "control/node_response.h"
#include "control/pile_setup.h"
#include "control/report_header.h"
#include "control/run_files.h"
#include "control/run_steps.h"
#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "core/plot_records.h"
#include "input/free_format.h"
#include "input/input_errors.h"

#ifndef VGO_VERSION_TEXT
#define VGO_VERSION_TEXT "0.0.0"
#endif

namespace vgo {

namespace {

void Call(Run_Steps::Step step, Engine_State& state) {
  if (step != nullptr) step(state);
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

void Write_Section_Lines(Engine_State& state, const Run_Steps& steps) {
  auto& runtime = state.files.runtime;
  for (int s = 1; s <= state.sections.i_Number_of_Sections; ++s) {
    state.run.i_Current_Section = s;
    std::string line = "Computing nonlinear bending stiffness of section ";
    fmt::put_I0(line, s);
    runtime.line(line);
    Call(steps.compute_section, state);
    if (Report_Failed_Writes_Then_Stopped(state)) return;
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
  const int cases = Checked_At_Most(state.load_cases.i_Number_of_Load_Cases, kMaxLoadCases, "load cases");
  for (run.i_Load_Case = 1; run.i_Load_Case <= cases; ++run.i_Load_Case) {
    const int k = run.i_Load_Case;
    run.i_Iteration = 0;
    state.geometry.rd_PileLength = run.rd_InputPileLength;
    nodes.rd_IncrementLength = state.geometry.rd_PileLength / state.solution.i_Number_of_Increments;
    Call(steps.set_up_load_case, state);
    if (Report_Failed_Writes_Then_Stopped(state) && !limit_continuation) return false;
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
    if (Report_Failed_Writes_Then_Stopped(state) && !limit_continuation) return false;
    Call(steps.set_head_conditions, state);
    Call(steps.iterate_load_case, state);
    if (Report_Failed_Writes_Then_Stopped(state)) {
      const bool exhausted_type4 = run.i_ErrorNumber == End_Code(kIterationLimitError) &&
                                   state.head.i_HeadLoadType == kHeadDeflectionAndMoment && !limit_continuation;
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
        if (Report_Failed_Writes_Then_Stopped(state)) return false;
        options.PrintPYCurves = 0;
      }
    }
    run.b_StiffnessRun = false;
    Reset_Section_Maxima(state, k);
    Call(steps.print_load_case_results, state);
    if (Report_Failed_Writes_Then_Stopped(state) && !limit_continuation) return false;
    if (!options.UseLRFD && state.load_cases.b_LengthStudy[static_cast<std::size_t>(k)]) {
      line = "Computing top deflection vs. pile embedment length for load case ";
      fmt::put_I0(line, k);
      line += ".";
      runtime.line(line);
      Call(steps.length_study, state);
      if (Report_Failed_Writes_Then_Stopped(state)) return false;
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
  if (Report_Failed_Writes_Then_Stopped(state) && state.run.i_ErrorNumber != End_Code(kIterationLimitError)) return;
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

// A computation the input asks for is never left out: a result computed without it (a pile on
// its starting moduli, or on the stiffness of the property rows) would be a verdict nobody
// computed. The steps of the product have them all, so a table that lacks one is a fault of
// whoever built it, and the run ends as at any fault of the engine.
void Require_Step(bool has_step, std::string_view what) {
  if (!has_step) throw Internal_Fault("the steps of the run have no step for " + std::string(what));
}

// Every computation the input asks for, before any case is solved.
void Require_Steps_For_Input(const Engine_State& state, const Run_Steps& steps) {
  const auto& options = state.options;
  const int icom = options.ICOM;
  if (icom == kSectionsOnly || icom == kComputedNonlinearEI) {
    Require_Step(steps.compute_section != nullptr, "the moment-curvature analysis of the pile sections");
  }
  if (icom == kUserNonlinearEI) {
    Require_Step(steps.read_user_ei_curves != nullptr, "the user-specified moment-stiffness curves");
  }
  if (icom == kSectionsOnly) return;
  if (options.ComputeKmatrix) Require_Step(steps.pile_head_stiffness != nullptr, "the pile-head stiffness matrix");
  const int cases = Checked_Count(state.load_cases.i_Number_of_Load_Cases, kMaxLoadCases, "load cases");
  for (int k = 1; k <= cases && !options.UseLRFD; ++k) {
    if (state.load_cases.b_LengthStudy[static_cast<std::size_t>(k)]) {
      Require_Step(steps.length_study != nullptr, "the pile-head deflection versus pile length study");
    }
  }
}

// A file whose first value looks like a format tag but is none ("varnop5", "VARNOP 6") is
// read as the untagged format, whose first line is a title, and fails on a later line: an
// input error of such a file says so, lest the user look for the fault where it is reported.
void Note_Mistyped_Format_Tag(Engine_State& state, std::string_view first_line) {
  const int code = state.run.i_ErrorNumber;
  if (code < 100 || code > 199) return;
  std::string tag = state.run.format_tag;
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (tag.rfind("VARNOP", 0) != 0) return;
  constexpr std::size_t kShownLength = 40;
  const std::size_t end = first_line.find_last_not_of(" \t\r");
  const std::string shown = Visible_Text(first_line.substr(0, std::min(end + 1, kShownLength)));
  const std::string note = "Note:     Line 1 of the input data file, \"" + shown +
                           "\", is not a format tag (\"VARNOP6\" or \"VARNOP5\" in capitals);";
  constexpr std::string_view read_as = "          the file was read as the untagged format, whose line 1 is the title.";
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {"", note, read_as});
  }
}

// A run whose four files are open: the input read by its format, echoed, checked and converted,
// then the sections alone (analysis type 2), or the load cases and what follows them.
void Run_With_Open_Files(Engine_State& state, const Run_Steps& steps) {
  auto& options = state.options;
  auto& files = state.files;
  if (files.input.size_bytes() == 0) {
    Stop_For_Empty_Input_File(state);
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
    std::string first_line;
    files.input.read_line(first_line);
    files.input.rewind();
    Call(steps.read_untagged, state);
    Note_Mistyped_Format_Tag(state, first_line);
  }
  if (Report_Failed_Writes_Then_Stopped(state)) return;

  if (options.IUNITS == i_USCS) options.b_InputConverted = false;
  if (options.IUNITS == i_SI) options.b_InputConverted = true;
  Set_Unit_Labels(state.units, options.IUNITS);
  const Clock_Reading now = steps.clock != nullptr ? steps.clock() : Clock_Reading{};
  Write_Report_Header(state, now);
  Write_Plot_Line1(files.plot, options.ICOM, options.IUNITS, options.KYL, options.ComputeKmatrix ? 1 : 0);
  Call(steps.echo_input, state);
  if (Report_Failed_Writes_Then_Stopped(state)) return;
  Call(steps.validate_input, state);
  if (Report_Failed_Writes_Then_Stopped(state)) return;
  Require_Steps_For_Input(state, steps);
  Call(options.IUNITS == i_USCS ? steps.convert_uscs : steps.convert_si, state);
  if (Report_Failed_Writes_Then_Stopped(state)) return;

  if (options.ICOM == kSectionsOnly) {
    Write_Plot_Line2(files.plot, state.sections.i_Number_of_Sections);
    Write_Section_Lines(state, steps);
    return;
  }

  auto& layers = state.soil_layers;
  const int layer_count = Checked_At_Most(layers.i_Number_of_Layers, kMaxLayerSlots, "layer count");
  for (int L = 2; L <= layer_count; ++L) {
    layers.XLayerTop[static_cast<std::size_t>(L)] = layers.XLayerBottom[static_cast<std::size_t>(L - 1)];
  }
  Write_Plot_Line2(files.plot, state.sections.i_Number_of_Sections);
  layers.XLayerTop[1] = state.geometry.rd_GroundSurfaceDepth;
  Set_Node_Positions(state);
  if (Report_Failed_Writes_Then_Stopped(state)) return;
  if (options.ICOM == kComputedNonlinearEI) {
    Write_Section_Lines(state, steps);
  } else if (options.ICOM == kUserNonlinearEI) {
    Call(steps.read_user_ei_curves, state);
  }
  if (Report_Failed_Writes_Then_Stopped(state)) return;
  state.run.saved_PrintPYCurves = options.PrintPYCurves;
  options.PrintPYCurves = 0;
  if (options.UseLRFD) state.load_cases.i_Number_of_Load_Cases = state.lrfd.i_Number_of_LRFD_Combinations;
  state.run.rd_InputPileLength = state.geometry.rd_PileLength;

  // After a load type 4 case that exhausted its iterations, the summary and the stiffness
  // analysis still run when that case was the last; a later case ends the run at its first
  // solution.
  bool limit_continuation = false;
  if (!Run_Load_Cases(state, steps, limit_continuation)) return;
  if (Report_Failed_Writes_Then_Stopped(state) && !limit_continuation) return;
  Run_After_Cases(state, steps);
}

// What no step of the run reports itself: memory that runs out, or a fault of the engine.
// The run ends as at any error, with its files as far as they were written, and the host
// goes on. When even this block cannot be written, the end code still tells.
void Stop_On_Exception(Engine_State& state, bool files_open, const std::string& problem) noexcept {
  state.run.i_ErrorNumber = End_Code(kInternalFault);
  try {
    const std::string header = Error_Head(kInternalFault);
    const std::initializer_list<std::string_view> block = {"", "", header, "", problem, ""};
    Write_Lines(state.files.runtime, block);
    // Before the files are open, the report is the same standard-error stream.
    if (files_open) Write_Lines(state.files.report, block);
    Stop_With_Error(state, kInternalFault);
  } catch (...) {
    state.run.i_ErrorNumber = End_Code(kInternalFault);
  }
}

void End_Run(Engine_State& state, Run_Files& run_files, bool files_open) {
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
      state.run.i_ErrorNumber = Warning_End_Code(registry);
    }
  }
  // The report's closing line is written before it is put in place; should the runtime file
  // then fail at its own closing line, the end code (231) and standard error tell, while the
  // report, already in place, says the analysis ended normally.
  if (state.run.i_ErrorNumber == 0) {
    Write_Lines(files.report, {"", "The analysis ended normally. ", ""});
  }
  // The runtime file tells a normal end only once the report and the plot file are in place.
  if (files_open) {
    Put_Report_And_Plot_In_Place(state, run_files);
    Report_Failed_Writes(state, true);
  }
  if (state.run.i_ErrorNumber == 0) Write_Lines(files.runtime, {"", "The analysis ended normally. ", ""});
  Close_Run_Files(state, run_files);
  if (files_open) {
    // The runtime file's last line or its close failed: standard error alone can say so.
    files.error.attach_stream(stderr);
    Report_Failed_Writes(state, true);
    files.error.close();
  }
}

}  // namespace

void Initialize_Run(Engine_State& state) {
  state.run.version_text = Padded(VGO_VERSION_TEXT, 8);
  Reset_Warning_Registry(state.warnings);
  for (int L = 1; L <= kMaxLayerSlots; ++L) {
    state.soil_layers.rd_EquivalentDepth[static_cast<std::size_t>(L)] = kEquivalentDepthNotComputed;
  }
}

int Run_Analysis(Engine_State& state, const Run_Steps& steps) {
  auto& files = state.files;
  Run_Files run_files;
  if (steps.file_system != nullptr) run_files.system = steps.file_system;
  bool files_open = false;
  try {
    Initialize_Run(state);
    state.criterion_stand_ins = steps.criterion_stand_ins;
    // Until the files of the run are open, its messages can only go to standard error.
    files.error.attach_stream(stderr);
    files.runtime.attach_stream(stderr);
    files.report.attach_stream(stderr);
    files.plot.attach_stream(stderr);
    if (Read_File_Name_List(state, run_files) && Check_Distinct_File_Names(state, run_files) && Open_Run_Files(state, run_files)) {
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
    End_Run(state, run_files, files_open);
  } catch (...) {
    state.run.i_ErrorNumber = End_Code(kInternalFault);
    Close_Run_Files(state, run_files);
  }
  state.criterion_stand_ins = nullptr;
  return state.run.i_ErrorNumber;
}

}  // namespace vgo
