// The engine as a host loads it: the shared library's one export, run in a scratch folder.
#include <dlfcn.h>
#include <elf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "support/run_folder.h"

namespace vgo {
namespace {

using testing::Run_Folder;
using testing::Stderr_Capture;

using Vgo_Fn = int (*)();

Vgo_Fn Load_Vgo() {
  // Each test runs in its own process, so the library's state starts fresh.
  void* library = dlopen(VGO_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  // EXPECT is used rather than ASSERT because ASSERT can only return from void functions; the
  // explicit nullptr check below does the early return instead, and dlerror() says why the load
  // failed.
  EXPECT_NE(library, nullptr) << dlerror();
  if (library == nullptr) return nullptr;
  // The library handle is never closed here, so the library stays mapped for the rest of the
  // process; callers ASSERT on the result, so a missing VGO symbol stops the test.
  return reinterpret_cast<Vgo_Fn>(dlsym(library, "VGO"));
}

// The stop message a failing run writes; the tests append the run's code after it, e.g. "RUN00002"
// or "INP00025".
const std::string kStopLine = "\n\nVarno ended prematurely due to input error number ";
// Closes each expected error text, its trailing space included.
const std::string kErrorEnd = "\nThe analysis ended due to an error. \n";

// One .dynsym entry as the tests compare it: the name plus the raw ELF type, binding and
// visibility values; the defaulted == compares all four, so EXPECT_EQ on vectors also checks their
// order.
struct Dynamic_Symbol {
  std::string name;
  unsigned char type;
  unsigned char binding;
  unsigned char visibility;
  bool operator==(const Dynamic_Symbol&) const = default;
};

// Prints a symbol in gtest failure messages; int{} keeps the unsigned char fields printing as
// numbers rather than characters.
std::ostream& operator<<(std::ostream& out, const Dynamic_Symbol& s) {
  return out << s.name << " (type " << int{s.type} << ", binding " << int{s.binding} << ", visibility "
             << int{s.visibility} << ")";
}

// Reads a T by memcpy at a byte offset, so misaligned offsets are fine; a read past the end fails
// the test and yields a value-initialized T, so a truncated file gives zeros rather than reading
// beyond the buffer.
template <typename T>
T Read_At(const std::vector<char>& bytes, std::size_t offset) {
  T value{};
  EXPECT_LE(offset + sizeof(T), bytes.size()) << "a read past the end of the library";
  if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// The symbols the library defines in its dynamic symbol table (.dynsym), read from the ELF
// file itself: what a host's loader can bind to. Undefined entries are the library's own
// imports and are left out.
std::vector<Dynamic_Symbol> Defined_Dynamic_Symbols(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // An unopenable path gives an empty vector, which the header checks below then flag.
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<Dynamic_Symbol> symbols;
  // Only the 64-bit layout is parsed; the class check below rejects a 32-bit file.
  const auto header = Read_At<Elf64_Ehdr>(bytes, 0);
  EXPECT_EQ(std::memcmp(header.e_ident, ELFMAG, SELFMAG), 0) << path << " is no ELF file";
  EXPECT_EQ(header.e_ident[EI_CLASS], ELFCLASS64);
  EXPECT_EQ(header.e_shentsize, sizeof(Elf64_Shdr));
  // HasFailure counts every failure in the current test so far, including ones recorded before
  // this call, so any earlier failure also skips the parse.
  if (::testing::Test::HasFailure()) return symbols;
  int tables = 0;
  for (std::size_t k = 0; k < header.e_shnum; ++k) {
    const auto section = Read_At<Elf64_Shdr>(bytes, header.e_shoff + k * sizeof(Elf64_Shdr));
    if (section.sh_type != SHT_DYNSYM) continue;
    ++tables;
    // sh_link of a SHT_DYNSYM section indexes its string table section, where st_name offsets
    // point.
    const auto names = Read_At<Elf64_Shdr>(bytes, header.e_shoff + section.sh_link * sizeof(Elf64_Shdr));
    for (std::size_t j = 0; j < section.sh_size / sizeof(Elf64_Sym); ++j) {
      const auto symbol = Read_At<Elf64_Sym>(bytes, section.sh_offset + j * sizeof(Elf64_Sym));
      // Entry 0 is the reserved null symbol with st_shndx SHN_UNDEF, so this check drops it along
      // with the imports.
      if (symbol.st_shndx == SHN_UNDEF) continue;
      const std::size_t at = names.sh_offset + symbol.st_name;
      EXPECT_LT(at, bytes.size());
      if (at >= bytes.size()) continue;
      // strnlen bounds the name by the end of the file, so an unterminated string at the tail
      // cannot run past the buffer.
      symbols.push_back({std::string(bytes.data() + at, strnlen(bytes.data() + at, bytes.size() - at)),
                         static_cast<unsigned char>(ELF64_ST_TYPE(symbol.st_info)),
                         static_cast<unsigned char>(ELF64_ST_BIND(symbol.st_info)),
                         static_cast<unsigned char>(ELF64_ST_VISIBILITY(symbol.st_other))});
    }
  }
  EXPECT_EQ(tables, 1) << "dynamic symbol tables in " << path;
  return symbols;
}

TEST(SharedLibrary, ExportsOnlyVgo) {
  // The whole dynamic symbol table: one defined symbol, the global function VGO; nothing of
  // the engine's C++ names or of the static runtime it carries.
  const std::vector<Dynamic_Symbol> expected{{"VGO", STT_FUNC, STB_GLOBAL, STV_DEFAULT}};
  // Compared as a whole, so any extra defined symbol, such as an exported C++ or runtime name,
  // fails the equality.
  EXPECT_EQ(Defined_Dynamic_Symbols(VGO_SHARED_LIBRARY), expected);
  // Beyond the file's table, the loader itself must agree: VGO resolves and a C++-mangled engine
  // name does not.
  void* library = dlopen(VGO_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  EXPECT_NE(dlsym(library, "VGO"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN3vgo12Run_AnalysisERNS_12Engine_StateERKNS_9Run_StepsE"), nullptr);
}

// With no NAMES.DAT in the fresh folder, the run returns 202 and reports runtime error 2 on
// stderr; the return is 200 plus the error number, matching the RUN00002 stop code.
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

// texts[k] is the message for a missing line k+1; lines holds five valid lines, so present = 5
// leaves only the sixth line missing.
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
    // The code rises with the first missing line: present = 0 gives 203 and error 3; present = 5
    // gives 208 and error 8.
    EXPECT_EQ(vgo(), 203 + present);
    const std::string missing = present == 0 ? "Line 1 of NAMES.DAT is missing: the list is empty.\n"
                                             : "Line " + std::to_string(present + 1) +
                                                   " of NAMES.DAT is missing: the list ends after line " +
                                                   std::to_string(present) + ".\n";
    EXPECT_EQ(capture.Take(), "\n\n**** Runtime Error No. " + std::to_string(3 + present) + " ****\n\n" +
                                  texts[present] + "\n" + missing + kStopLine + "RUN0000" + std::to_string(3 + present) +
                                  "\n" + kErrorEnd);
  }
}

// Each of the four file-name lines in turn is six spaces while the others stay valid; every case
// returns 217 with error 17, and only the text names which one was blank.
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
    // in.dat exists with a version line, so the blank name is what stops the run.
    folder.Write("in.dat", "VARNOP6\n");
    Stderr_Capture capture;
    EXPECT_EQ(vgo(), 217);
    // Unlike the NAMES.DAT errors, this text starts without the two leading newlines.
    EXPECT_EQ(capture.Take(), std::string("**** Runtime Error No. 17 ****\n\n") + texts[blank] + "\n" + kStopLine +
                                  "RUN00017\n" + kErrorEnd);
  }
}

// With an empty input file the run returns 125, input error 25, and the report, plot and message
// files left by an earlier run are rewritten rather than appended to.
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
  // The plot file ends up empty, which shows its old contents were replaced.
  EXPECT_EQ(folder.Read("plot.plt"), "");
}

// A missing input file returns 203, the same code as a NAMES.DAT with no lines, so the message
// must name the file to tell the two apart.
TEST(SharedLibrary, MissingInputFileIsAnErrorThatNamesIt) {
  Vgo_Fn vgo = Load_Vgo();
  ASSERT_NE(vgo, nullptr);
  Run_Folder folder;
  folder.Write_Standard_Names();
  Stderr_Capture capture;
  EXPECT_EQ(vgo(), 203);
  // find rather than equality: only the line naming the file and its reason are checked.
  EXPECT_NE(capture.Take().find("The input data file could not be opened: input.dat\n"
                                "Reason: No such file or directory\n"),
            std::string::npos);
}

}  // namespace
}  // namespace vgo
