// The engine as a host loads it: the shared library's one export, run in a scratch folder.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

#include "support/run_folder.h"

namespace vgo {
namespace {

using testing::Run_Folder;
using testing::Stderr_Capture;

using Vgo_Fn = int (*)();

Vgo_Fn Load_Vgo() {
  // Each test runs in its own process, so the library's state starts fresh.
  void* library = dlopen(VGO_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library, nullptr) << dlerror();
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Vgo_Fn>(dlsym(library, "VGO"));
}

const std::string kStopLine = "\n\nVarno ended prematurely due to input error number ";
const std::string kErrorEnd = "\nThe analysis ended due to an error. \n";

TEST(SharedLibrary, ExportsOnlyVgo) {
  void* library = dlopen(VGO_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  EXPECT_NE(dlsym(library, "VGO"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN3vgo12Run_AnalysisERNS_12Engine_StateERKNS_9Run_StepsE"), nullptr);
}

TEST(SharedLibrary, MissingNamesFileEndsWith202) {
  Vgo_Fn vgo = Load_Vgo();
  ASSERT_NE(vgo, nullptr);
  Run_Folder folder;
  Stderr_Capture capture;
  EXPECT_EQ(vgo(), 202);
  EXPECT_EQ(capture.Take(), "\n\n**** Runtime Error No. 2 ****\n\nContents of file NAMES.DAT is corrupted.\n"
                                "Reason: No such file or directory\n" +
                                kStopLine + "RUN00002\n" + kErrorEnd);
}

TEST(SharedLibrary, ShortNamesFileFailsOnItsFirstMissingLine) {
  const char* texts[] = {"The name of the input data file is corrupted.",
                         "The name of the output report file is corrupted.",
                         "The name of the plot output file is corrupted.",
                         "Name of runtime message file is corrupted", "User name is corrupted",
                         "User company name is corrupted"};
  const char* lines[] = {"in.dat\n", "out.txt\n", "plot.txt\n", "run.txt\n", "user\n"};
  Vgo_Fn vgo = Load_Vgo();
  ASSERT_NE(vgo, nullptr);
  // A second call in the process starts its run afresh, so one process serves every case.
  for (int present = 0; present < 6; ++present) {
    Run_Folder folder;
    std::string names;
    for (int k = 0; k < present; ++k) names += lines[k];
    folder.Write("NAMES.DAT", names);
    Stderr_Capture capture;
    EXPECT_EQ(vgo(), 203 + present);
    EXPECT_EQ(capture.Take(), "\n\n**** Runtime Error No. " + std::to_string(3 + present) + " ****\n\n" +
                                  texts[present] + "\n" + kStopLine + "RUN0000" + std::to_string(3 + present) +
                                  "\n" + kErrorEnd);
  }
}

TEST(SharedLibrary, BlankFileNameEndsWith217) {
  const char* texts[] = {"Input data filename information corrupted. No analysis performed.",
                         "Output filename information is corrupted. No analysis performed.",
                         "Plot output filename information is corrupted. No analysis performed.",
                         "Run message filename information is corrupted. No analysis performed."};
  const char* files[] = {"in.dat", "out.txt", "plot.txt", "run.txt"};
  Vgo_Fn vgo = Load_Vgo();
  ASSERT_NE(vgo, nullptr);
  for (int blank = 0; blank < 4; ++blank) {
    Run_Folder folder;
    std::string names;
    for (int k = 0; k < 4; ++k) names += std::string(k == blank ? "      " : files[k]) + "\n";
    names += "user\ncompany\n";
    folder.Write("NAMES.DAT", names);
    folder.Write("in.dat", "VARNOP6\n");
    Stderr_Capture capture;
    EXPECT_EQ(vgo(), 217);
    EXPECT_EQ(capture.Take(), std::string("**** Runtime Error No. 17 ****\n\n") + texts[blank] + "\n" + kStopLine +
                                  "RUN00017\n" + kErrorEnd);
  }
}

TEST(SharedLibrary, EmptyInputFileEndsWith125AndReplacesEarlierFiles) {
  Vgo_Fn vgo = Load_Vgo();
  ASSERT_NE(vgo, nullptr);
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", "");
  for (const char* old : {"report.out", "plot.plt", "run.msg"}) folder.Write(old, "left by an earlier run\n");
  EXPECT_EQ(vgo(), 125);
  EXPECT_EQ(folder.Read("run.msg"),
            "\n\n**** Input Data Error No. 25 ****\n\nSize of input data file is 0 bytes.  No analysis performed.\n\n" +
                kErrorEnd);
  EXPECT_EQ(folder.Read("report.out"),
            kStopLine + "INP00025\n\n**** Input Data Error No. 25 ****\n\n"
                        "Length of input file is 0 bytes.  No analysis can be performed.\n" +
                kErrorEnd);
  EXPECT_EQ(folder.Read("plot.plt"), "");
}

TEST(SharedLibrary, MissingInputFileIsAnErrorThatNamesIt) {
  Vgo_Fn vgo = Load_Vgo();
  ASSERT_NE(vgo, nullptr);
  Run_Folder folder;
  folder.Write_Standard_Names();
  Stderr_Capture capture;
  EXPECT_EQ(vgo(), 203);
  EXPECT_NE(capture.Take().find("The input data file could not be opened: input.dat\n"
                                "Reason: No such file or directory\n"),
            std::string::npos);
}

}  // namespace
}  // namespace vgo
