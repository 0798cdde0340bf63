// A host keeps the library loaded and calls VGO for one run after another. Each call's report,
// plot and runtime files must then be the files of the same input run alone in a new process:
// the reference is the vgo program, started anew for every input; the calls under test are
// made through the shared library, loaded once into this process.
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_folder.h"
#include "support/test_state.h"

extern char** environ;

namespace vgo {
namespace {

namespace fs = std::filesystem;
using testing::Read_File;
using testing::Run_Folder;
using testing::Stderr_Capture;
using testing::Without_Date_And_Time;

struct Run_Files {
  int end_code = 0;
  std::string report;
  std::string plot;
  std::string runtime;
};

Run_Files Read_Run_Files(const Run_Folder& folder, int end_code) {
  return {end_code, Without_Date_And_Time(folder.Read("report.out")), Without_Date_And_Time(folder.Read("plot.plt")),
          Without_Date_And_Time(folder.Read("run.msg"))};
}

// The vgo program in a process of its own; its last line of standard output names the end code.
Run_Files Run_In_New_Process(const std::string& input) {
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", input);
  const std::string host = VGO_HOST_PROGRAM;
  const std::string out = folder.path() + "/host.out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = {const_cast<char*>(host.c_str()), const_cast<char*>(folder.path().c_str()), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, host.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << host;
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  const std::string printed = folder.Read("host.out");
  const std::string kEnd = "End code: ";
  const auto at = printed.rfind(kEnd);
  EXPECT_NE(at, std::string::npos) << "the vgo program printed no end code";
  const int end_code = at == std::string::npos ? -99999 : std::stoi(printed.substr(at + kEnd.size()));
  return Read_Run_Files(folder, end_code);
}

// Empty when equal, else the first line where the two texts part (a whole report in a failure
// message would bury it).
std::string First_Difference(const std::string& got, const std::string& expected) {
  if (got == expected) return {};
  const std::vector<std::string> a = testing::Lines_Of(got);
  const std::vector<std::string> b = testing::Lines_Of(expected);
  std::size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  const auto at = [](const std::vector<std::string>& lines, std::size_t i) {
    return i < lines.size() ? "\"" + lines[i] + "\"" : std::string("(no line)");
  };
  return "line " + std::to_string(k + 1) + ": " + at(a, k) + " where the run alone wrote " + at(b, k);
}

using Vgo_Fn = int (*)();

Vgo_Fn Load_Vgo() {
  void* library = dlopen(VGO_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library, nullptr) << dlerror();
  return library == nullptr ? nullptr : reinterpret_cast<Vgo_Fn>(dlsym(library, "VGO"));
}

Run_Files Run_In_This_Process(Vgo_Fn vgo, const std::string& input) {
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", input);
  Stderr_Capture quiet;
  const int end_code = vgo();
  quiet.Take();
  return Read_Run_Files(folder, end_code);
}

const fs::path kSource = fs::path(VGO_FIXTURES_DIR).parent_path().parent_path();

std::string Source_File(const std::string& relative) { return Read_File((kSource / relative).string()); }

// The first occurrence of `from` replaced; the test fails when the text has none, so that a
// changed fixture cannot quietly turn a case into a copy of another.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Every input of the sequences below, by a short name: inputs of all three formats, and runs
// that stop with an error in the middle, with some tables filled and others not.
std::map<std::string, std::string> Inputs() {
  std::map<std::string, std::string> inputs;
  for (const auto& entry : fs::directory_iterator(kSource / "tests/fixtures/runs")) {
    inputs[entry.path().stem().string()] = Read_File(entry.path().string());
  }
  inputs["shaft"] = Source_File("examples/drilled-shaft-soft-clay/shaft.inp");
  inputs["untagged_example"] = Source_File("examples/untagged-pile/pile.inp");
  inputs["previous_example"] = Source_File("examples/previous-version-pile/pile.inp");
  inputs["untagged_si"] = Source_File("tests/fixtures/untagged/full_si.dat");
  inputs["untagged_uscs"] = Source_File("tests/fixtures/untagged/full_uscs.dat");
  inputs["previous_si"] = Source_File("tests/fixtures/previous/full_si.dat");
  inputs["previous_uscs"] = Source_File("tests/fixtures/previous/full_uscs.dat");
  const std::string lrfd = inputs.at("keyword_lrfd_two_sections");
  // LRFD with the stiffness matrix, and ordinary load cases beside the combinations that ask
  // for the length study (which an LRFD run does not make, and a later run must not inherit).
  inputs["lrfd_kmatrix"] = Replaced(Replaced(lrfd, "ComputeKmatrix NO", "ComputeKmatrix YES"), "\nEND",
                                    "\nLOADING\n2\n1 1 10000 0 0 0\n2 1 5000 0 0 2\n0\nEND");
  // Its sections are computed, then its first combination deflects past the limit.
  inputs["lrfd_too_deflected"] = Replaced(lrfd, "MaxDeflection 10.0", "MaxDeflection 0.01");
  // The reader stops half-way, in the soil layers, after the sections were read.
  inputs["lrfd_cut_short"] = lrfd.substr(0, lrfd.find("SOIL LAYERS") + 14);
  inputs["shaft_too_deflected"] = Replaced(inputs.at("shaft"), "MaxDeflection 10.0", "MaxDeflection 0.01");
  return inputs;
}

struct Sequence {
  const char* what;
  std::vector<std::string> calls;
};

TEST(RepeatedCalls, EveryCallWritesTheFilesOfTheSameInputRunAloneInANewProcess) {
  const std::map<std::string, std::string> inputs = Inputs();
  std::vector<std::string> every_input;
  for (const auto& [name, text] : inputs) every_input.push_back(name);
  std::vector<std::string> each_twice;
  for (const std::string& name : every_input) each_twice.insert(each_twice.end(), {name, name});
  const std::vector<std::string> backwards(every_input.rbegin(), every_input.rend());
  const Sequence sequences[] = {
      {"LRFD keyword run, then older formats",
       {"keyword_lrfd_two_sections", "previous_constant_ei", "keyword_lrfd_two_sections_si", "untagged_si",
        "lrfd_kmatrix", "previous_si"}},
      {"length study and stiffness matrix, then older formats",
       {"keyword_pipe_subgrade_studies", "untagged_si", "keyword_pipe_subgrade_studies", "untagged_uscs",
        "previous_uscs", "untagged_soft_clay_sand"}},
      {"type-3 runs with several sections between plain runs",
       {"shaft", "untagged_constant_ei", "shaft", "keyword_concrete_sections", "previous_example",
        "keyword_lrfd_two_sections", "untagged_example", "keyword_concrete_sections"}},
      {"error stops in the middle of a run, then whole runs",
       {"lrfd_too_deflected", "keyword_lrfd_two_sections", "lrfd_cut_short", "untagged_user_ei_curves",
        "shaft_too_deflected", "shaft", "lrfd_too_deflected", "previous_soft_clay_sand"}},
      {"every input twice in a row", each_twice},
      {"every input in the reverse order", backwards},
  };

  std::map<std::string, Run_Files> alone;
  for (const auto& [name, text] : inputs) alone[name] = Run_In_New_Process(text);
  // The error inputs must stop where they are meant to, or they test nothing of their own.
  EXPECT_EQ(alone.at("lrfd_too_deflected").end_code, 209);
  EXPECT_EQ(alone.at("shaft_too_deflected").end_code, 209);
  // The file ends where the first layer's record is due: an unreadable record, error 93.
  EXPECT_EQ(alone.at("lrfd_cut_short").end_code, 193);

  const Vgo_Fn vgo = Load_Vgo();
  ASSERT_NE(vgo, nullptr);
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.what);
    std::string before = "(first call of the sequence)";
    for (const std::string& name : sequence.calls) {
      SCOPED_TRACE(name + " after " + before);
      const Run_Files& expected = alone.at(name);
      const Run_Files got = Run_In_This_Process(vgo, inputs.at(name));
      EXPECT_EQ(got.end_code, expected.end_code);
      EXPECT_EQ(First_Difference(got.report, expected.report), "") << "report";
      EXPECT_EQ(First_Difference(got.plot, expected.plot), "") << "plot file";
      EXPECT_EQ(First_Difference(got.runtime, expected.runtime), "") << "runtime file";
      before = name;
    }
  }
}

}  // namespace
}  // namespace vgo
