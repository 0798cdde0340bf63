// The files of a run: a NAMES.DAT that names one file for two roles, or a file name longer
// than its line, is refused before anything is written, an output behind a link of nearly the
// longest path is written whole, a report or plot file that cannot be put in place leaves
// both earlier files, a UTF-8 byte-order mark before the first line changes nothing, a
// run that stops leaves in its files every line it wrote before the stop, and an exception
// inside a run ends it as an error instead of leaving it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/run_steps.h"
#include "core/messages.h"
#include "core/output_files.h"
#include "support/run_folder.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Run_Folder;
using testing::Stderr_Capture;

Clock_Reading Fixed_Clock() { return {2026, 6, 30, 9, 15, 0}; }

const char kInput[] = "Pile that must survive\n1 2 3\n";

struct Repeated_Case {
  const char* title;
  std::vector<std::string> names;  // the four file names of NAMES.DAT
  int first_line;                  // 1-based lines of the pair reported
  int second_line;
};

const char* const kRoles[] = {"input data file", "output report file", "plot output file", "runtime message file"};

TEST(RunFiles, AListThatNamesOneFileTwiceIsRefusedBeforeAnythingIsWritten) {
  const std::vector<Repeated_Case> cases = {
      {"input as report", {"in.dat", "in.dat", "plot.txt", "run.txt"}, 1, 2},
      {"input as report through ./", {"in.dat", "./in.dat", "plot.txt", "run.txt"}, 1, 2},
      {"input as runtime through a folder and back", {"in.dat", "out.txt", "plot.txt", "data/../in.dat"}, 1, 4},
      {"input as plot through a hard link", {"in.dat", "out.txt", "hard.dat", "run.txt"}, 1, 3},
      {"input as report through a symbolic link", {"in.dat", "soft.dat", "plot.txt", "run.txt"}, 1, 2},
      {"plot as runtime, neither there yet", {"in.dat", "out.txt", "plot.txt", "./plot.txt"}, 3, 4},
      {"report as plot through a linked folder", {"in.dat", "real/out.txt", "linked/out.txt", "run.txt"}, 2, 3},
      {"report as plot through a link to it, neither there yet", {"in.dat", "out.txt", "to_out.link", "run.txt"}, 2, 3},
      {"plot as report through a chain of links, neither there yet", {"in.dat", "chain.1", "plot.txt", "run.txt"}, 2,
       3},
  };
  for (const Repeated_Case& c : cases) {
    SCOPED_TRACE(c.title);
    Run_Folder folder;
    std::string names;
    for (const std::string& name : c.names) names += name + "\n";
    folder.Write("NAMES.DAT", names + "A. User\nB. Company\n");
    folder.Write("in.dat", kInput);
    std::filesystem::create_directory("data");
    std::filesystem::create_directory("real");
    ASSERT_EQ(link("in.dat", "hard.dat"), 0);
    std::filesystem::create_symlink("in.dat", "soft.dat");
    std::filesystem::create_directory_symlink("real", "linked");
    std::filesystem::create_symlink("out.txt", "to_out.link");
    std::filesystem::create_symlink("chain.2", "chain.1");
    std::filesystem::create_symlink("real/../plot.txt", "chain.2");
    auto state = testing::Make_State();
    Run_Steps steps = Default_Run_Steps();
    steps.clock = &Fixed_Clock;
    Stderr_Capture capture;
    EXPECT_EQ(Run_Analysis(*state, steps), 218);
    const int a = c.first_line - 1;
    const int b = c.second_line - 1;
    EXPECT_EQ(capture.Take(),
              "\n\n**** Runtime Error No. 18 ****\n\nTwo lines of NAMES.DAT name the same file:\nLine " +
                  std::to_string(c.first_line) + " (" + kRoles[a] + "): " + c.names[static_cast<std::size_t>(a)] +
                  "\nLine " + std::to_string(c.second_line) + " (" + kRoles[b] + "): " +
                  c.names[static_cast<std::size_t>(b)] +
                  "\nEach of the four files of a run must be a file of its own. No analysis performed.\n"
                  "\n\nVarno ended prematurely due to input error number RUN00018\n"
                  "\nThe analysis ended due to an error. \n");
    EXPECT_EQ(folder.Read("in.dat"), kInput);
    for (const char* output : {"out.txt", "plot.txt", "run.txt", "real/out.txt"}) {
      EXPECT_FALSE(std::filesystem::exists(output)) << output;
    }
  }
}

// A NUL would cut a name where the system reads it, so that the file written is not the one
// the names were compared as; a name holding any control character is refused with the error
// of its line, before any file is made.
TEST(RunFiles, AFileNameHoldingAControlCharacterIsRefusedBeforeAnythingIsWritten) {
  using namespace std::string_literals;
  struct Case {
    const char* title;
    std::string names;  // the four file names of NAMES.DAT
    int error;
    std::string text;  // the first line of the block, the line's own
    int line;
    int code;
  };
  const std::vector<Case> cases = {
      {"a NUL that cuts the plot name to the report's", "in.dat\nplot.txt\nplot.txt\0x\nrun.txt\n"s, 5,
       "The name of the plot output file is corrupted.", 3, 0},
      {"a NUL inside the report name", "in.dat\nrep\0ort.txt\nplot.txt\nrun.txt\n"s, 4,
       "The name of the output report file is corrupted.", 2, 0},
      {"a tab in the runtime name", "in.dat\nout.txt\nplot.txt\nrun\t.txt\n", 6, "Name of runtime message file is corrupted", 4,
       9},
      {"an escape in the input name", "in\x1b.dat\nout.txt\nplot.txt\nrun.txt\n", 3,
       "The name of the input data file is corrupted.", 1, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Run_Folder folder;
    folder.Write("NAMES.DAT", c.names + "A. User\nB. Company\n");
    folder.Write("in.dat", kInput);
    auto state = testing::Make_State();
    Stderr_Capture capture;
    EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), 200 + c.error);
    EXPECT_EQ(capture.Take(), "\n\n**** Runtime Error No. " + std::to_string(c.error) + " ****\n\n" + c.text +
                                  "\nLine " + std::to_string(c.line) + " of NAMES.DAT holds a control character (code " +
                                  std::to_string(c.code) +
                                  ") in the file name.\n\n\nVarno ended prematurely due to input error number RUN0000" +
                                  std::to_string(c.error) + "\n\nThe analysis ended due to an error. \n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"NAMES.DAT", "in.dat"}));
  }
}

// A file name longer than the 256 characters of its line would be cut to another name; it is
// refused with the error of its line, before any file is made. Blanks after the name are no
// part of it, and a name of exactly 256 characters is taken whole.
TEST(RunFiles, AFileNameLongerThanItsLineIsRefusedBeforeAnythingIsWritten) {
  // "./" repeated (and a slash more where the count is odd) before a short name reaches that
  // name whatever its length.
  const auto name_of = [](std::size_t length, const std::string& file) {
    std::string name;
    while (name.size() + 2 + file.size() <= length) name += "./";
    if (name.size() + file.size() < length) name += "/";
    return name + file;
  };
  ASSERT_EQ(name_of(257, "run.txt").size(), 257U);
  struct Case {
    int line;  // of NAMES.DAT, 1-4
    const char* text;
  };
  const Case cases[] = {
      {1, "The name of the input data file is corrupted."},
      {2, "The name of the output report file is corrupted."},
      {3, "The name of the plot output file is corrupted."},
      {4, "Name of runtime message file is corrupted"},
  };
  const std::vector<std::string> files = {"in.dat", "out.txt", "plot.txt", "run.txt"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run_Folder folder;
    folder.Write("in.dat", kInput);
    std::string names;
    for (int k = 1; k <= 4; ++k) {
      const std::string& file = files[static_cast<std::size_t>(k - 1)];
      names += (k == c.line ? name_of(257, file) : file) + "\n";
    }
    folder.Write("NAMES.DAT", names + "A. User\nB. Company\n");
    auto state = testing::Make_State();
    Stderr_Capture capture;
    EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), 202 + c.line);
    EXPECT_EQ(capture.Take(), "\n\n**** Runtime Error No. " + std::to_string(2 + c.line) + " ****\n\n" + c.text +
                                  "\nLine " + std::to_string(c.line) +
                                  " of NAMES.DAT holds a file name of 257 characters, longer than the 256 of its line."
                                  "\n\n\nVarno ended prematurely due to input error number RUN0000" +
                                  std::to_string(2 + c.line) + "\n\nThe analysis ended due to an error. \n");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"NAMES.DAT", "in.dat"}));
  }
  Run_Folder folder;
  folder.Write("in.dat", testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat"));
  folder.Write("NAMES.DAT", "in.dat\n" + name_of(256, "out.txt") + "     \nplot.txt\nrun.txt\nA. User\nB. Company\n");
  auto state = testing::Make_State();
  EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), 0);
  EXPECT_NE(folder.Read("out.txt").find("The analysis ended normally."), std::string::npos);
}

// An output reached through a link whose target is nearly as long as a path may be: its new
// file is made and renamed within the folder, by names of their own length, so the run ends
// whole instead of failing when it puts the file in place.
TEST(RunFiles, AnOutputBehindALinkOfNearlyThePathLimitIsWrittenWhole) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  for (const std::size_t length : {4075U, 4090U, 4095U}) {
    SCOPED_TRACE(length);
    Run_Folder folder;
    folder.Write("in.dat", input);
    folder.Write("out.txt", "earlier report\n");
    std::string target;
    while (target.size() + 2 + 7 <= length) target += "./";
    if (target.size() + 7 < length) target += "/";
    target += "out.txt";
    ASSERT_EQ(target.size(), length);
    std::filesystem::create_symlink(target, "out.link");
    folder.Write("NAMES.DAT", "in.dat\nout.link\nplot.txt\nrun.txt\nA. User\nB. Company\n");
    auto state = testing::Make_State();
    EXPECT_EQ(Run_Analysis(*state, Default_Run_Steps()), 0);
    EXPECT_TRUE(std::filesystem::is_symlink("out.link"));
    EXPECT_NE(folder.Read("out.txt").find("The analysis ended normally."), std::string::npos);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"NAMES.DAT", "in.dat", "out.link", "out.txt", "plot.txt", "run.txt"}));
  }
}

// The fault injected into the placing of the report and the plot file, by step and output.
File_Step g_failing_step = File_Step::kPutInPlace;
int g_failing_output = 1;
int Fail_Placing_Step(File_Step step, int output) {
  return step == g_failing_step && (output == g_failing_output || output < 0) ? EIO : 0;
}

// A whole run whose report or plot file fails at any step of being put in place ends with
// Runtime Error No. 31 naming that file, and leaves both earlier files as they were and no
// other file beside them; the runtime file tells the error end.
TEST(RunFiles, AReportOrPlotFileThatCannotBePutInPlaceKeepsBothEarlierFiles) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  const char* const roles[2] = {"output report file", "plot output file"};
  const char* const names[2] = {"report.out", "plot.plt"};
  for (const File_Step step : {File_Step::kNameNew, File_Step::kCloseNew, File_Step::kKeepEarlier,
                               File_Step::kPutInPlace}) {
    for (int output = 0; output < 2; ++output) {
      SCOPED_TRACE("step " + std::to_string(static_cast<int>(step)) + " of the " + roles[output]);
      Run_Folder folder;
      folder.Write_Standard_Names();
      folder.Write("input.dat", input);
      folder.Write("report.out", "earlier report\n");
      folder.Write("plot.plt", "earlier plot\n");
      g_failing_step = step;
      g_failing_output = output;
      Set_File_Step_Fault(&Fail_Placing_Step);
      auto state = testing::Make_State();
      Stderr_Capture capture;
      const int end_code = Run_Analysis(*state, Default_Run_Steps());
      Set_File_Step_Fault(nullptr);
      const std::string block = std::string("\n\n**** Runtime Error No. 31 ****\n\nThe ") + roles[output] +
                                " could not be written: Input/output error\nFile name: " + names[output] + "\n";
      EXPECT_EQ(end_code, 231);
      EXPECT_EQ(capture.Take(), block + "\nThe analysis ended due to an error. \n");
      EXPECT_EQ(folder.Read("report.out"), "earlier report\n");
      EXPECT_EQ(folder.Read("plot.plt"), "earlier plot\n");
      const std::string runtime = folder.Read("run.msg");
      EXPECT_TRUE(runtime.ends_with(block + "\nThe analysis ended due to an error. \n")) << runtime;
      EXPECT_EQ(runtime.find("The analysis ended normally."), std::string::npos);
      std::vector<std::string> left;
      for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path().filename());
      std::sort(left.begin(), left.end());
      EXPECT_EQ(left, (std::vector<std::string>{"NAMES.DAT", "input.dat", "plot.plt", "report.out", "run.msg"}));
    }
  }
}

// A file of each format (the keyword file stops where this build's keyword runs stop, which
// is as good a comparison), run with and without a byte-order mark before its first line.
TEST(RunFiles, AByteOrderMarkBeforeTheFirstLineChangesNothing) {
  const std::string fixtures = VGO_FIXTURES_DIR;
  for (const std::string& path : {fixtures + "/keyword/small_pile.vgo", fixtures + "/runs/previous_constant_ei.dat",
                                 fixtures + "/runs/untagged_constant_ei.dat"}) {
    SCOPED_TRACE(path);
    const std::string input = testing::Read_File(path);
    ASSERT_FALSE(input.empty());
    const testing::Finished_Run plain = testing::Run_Whole_Input(input);
    const testing::Finished_Run marked = testing::Run_Whole_Input("\xEF\xBB\xBF" + input);
    EXPECT_EQ(marked.end_code, plain.end_code);
    EXPECT_EQ(marked.report, plain.report);
    EXPECT_EQ(marked.plot, plain.plot);
    EXPECT_EQ(marked.runtime, plain.runtime);
    if (path.find("/runs/") != std::string::npos) {
      EXPECT_EQ(plain.end_code, 0);
      EXPECT_NE(plain.runtime.find("Convergence Criteria Met"), std::string::npos);
    }
  }
}

// The echo step of this test writes more than the buffer of a file holds, then stops the run
// and looks at the folder while the run still has its files open.
bool g_report_named_at_stop = false;
bool g_plot_named_at_stop = false;

void Echo_Then_Stop(Engine_State& state) {
  for (int k = 1; k <= 3000; ++k) {
    const std::string line = "echo line " + std::to_string(k) + " of a long input";
    state.files.report.line(line);
    state.files.plot.line(line);
  }
  state.files.report.write("a line left open ");
  Stop_With_Error(state, "INP00017", 117);
  g_report_named_at_stop = std::filesystem::exists("report.out");
  g_plot_named_at_stop = std::filesystem::exists("plot.plt");
}

// The report and the plot file of a run that stops take their names when the run has ended,
// complete up to the stop and closed by the error end.
TEST(RunFiles, ARunThatStopsLeavesEveryLineWrittenBeforeTheStop) {
  std::string echo;
  for (int k = 1; k <= 3000; ++k) echo += "echo line " + std::to_string(k) + " of a long input\n";
  Run_Steps steps;
  steps.clock = &Fixed_Clock;
  steps.read_untagged = [](Engine_State& s) {
    s.options.ICOM = 1;
    s.options.IUNITS = 3;
  };
  steps.echo_input = &Echo_Then_Stop;
  auto state = testing::Make_State();
  // Two runs in one process: the second starts its files afresh and loses nothing either.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    Run_Folder folder;
    folder.Write_Standard_Names();
    folder.Write("input.dat", kInput);
    g_report_named_at_stop = true;
    g_plot_named_at_stop = true;
    EXPECT_EQ(Run_Analysis(*state, steps), 117);
    EXPECT_FALSE(g_report_named_at_stop);
    EXPECT_FALSE(g_plot_named_at_stop);
    const std::string report = folder.Read("report.out");
    const std::string stop_line = "\n\nVarno ended prematurely due to input error number INP00017\n";
    const std::size_t echo_at = report.find("echo line 1 of");
    ASSERT_NE(echo_at, std::string::npos);
    // The open line is continued by the stop line's first empty line, so it is complete.
    EXPECT_EQ(report.substr(echo_at),
              echo + "a line left open " + stop_line + "\nThe analysis ended due to an error. \n");
    const std::string plot = folder.Read("plot.plt");
    const std::string plot_head = "Line 1 : ICOM, IUNITS, KYL, KXX\n";
    ASSERT_NE(plot.find(plot_head), std::string::npos);
    EXPECT_EQ(plot.substr(plot.find(plot_head) + plot_head.size()), echo);
    EXPECT_NE(folder.Read("run.msg").find("The analysis ended due to an error. "), std::string::npos);
  }
}

// Echo steps that leave an open line in the report, then fail as no step of the engine should.
void Echo_Then_Run_Out_Of_Memory(Engine_State& state) {
  state.files.report.write("echo ");
  throw std::bad_alloc();
}
void Echo_Then_Throw_A_Fault(Engine_State& state) {
  state.files.report.write("echo ");
  throw std::length_error("basic_string::_M_create");
}
void Echo_Then_Throw_Anything(Engine_State& state) {
  state.files.report.write("echo ");
  throw 7;
}

TEST(RunFiles, AnExceptionInsideARunEndsItWithRuntimeError91) {
  struct Case {
    Run_Steps::Step echo;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {&Echo_Then_Run_Out_Of_Memory, "Problem:  The analysis ran out of memory."},
      {&Echo_Then_Throw_A_Fault, "Problem:  The analysis met an internal fault: basic_string::_M_create"},
      {&Echo_Then_Throw_Anything, "Problem:  The analysis met an internal fault."},
  };
  Run_Steps steps;
  steps.clock = &Fixed_Clock;
  steps.read_untagged = [](Engine_State& s) {
    s.options.ICOM = 1;
    s.options.IUNITS = 3;
  };
  auto state = testing::Make_State();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    Run_Folder folder;
    folder.Write_Standard_Names();
    folder.Write("input.dat", kInput);
    steps.echo_input = c.echo;
    EXPECT_EQ(Run_Analysis(*state, steps), 291);
    const std::string block = "\n\n**** Runtime Error No. 91 ****\n\n" + c.problem + "\n\n";
    EXPECT_EQ(folder.Read("run.msg"), block + "\nThe analysis ended due to an error. \n");
    const std::string report = folder.Read("report.out");
    const std::string report_end = "echo " + block +
                                   "\n\nVarno ended prematurely due to input error number RUN00091\n"
                                   "\nThe analysis ended due to an error. \n";
    ASSERT_GE(report.size(), report_end.size());
    EXPECT_EQ(report.substr(report.size() - report_end.size()), report_end);
    EXPECT_EQ(folder.Read("plot.plt"), "    1    3    0    0                                                            "
                                       "Line 1 : ICOM, IUNITS, KYL, KXX\n");
  }
  // The state the exception left serves the next run.
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat"));
  Run_Steps sound = Default_Run_Steps();
  sound.clock = &Fixed_Clock;
  EXPECT_EQ(Run_Analysis(*state, sound), 0);
  EXPECT_NE(folder.Read("run.msg").find("The analysis ended normally. "), std::string::npos);
}

}  // namespace
}  // namespace vgo
