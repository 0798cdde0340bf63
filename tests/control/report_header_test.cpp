// The report header for a fixed clock: every line as the host's users read it.
#include "control/report_header.h"

#include <gtest/gtest.h>

#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Make_State;

// The clock is given as year, month, day, hour, minute and second, which the expected text bears
// out: {2026, 12, 15, 14, 5, 9} prints as "December 15, 2026" and "14:05:09".
TEST(ReportHeader, WholeHeaderForAFixedClock) {
  auto state = Make_State();
  state->run.version_text = "0.1.0   ";
  state->run.names = {"C:\\Jobs\\Pier 4\\pier4.lpi", "pier4.lpo", "D:\\plots\\pier4.lpp", "run.messages",
                      "Jane Engineer", ""};
  // This line is written before the header, and the expected report starts with the row of equals
  // signs, so the header must replace whatever the report already held.
  state->files.report.write("dropped by the header");
  state->files.report.end_line();
  Write_Report_Header(*state, {2026, 12, 15, 14, 5, 9});
  const std::string eq(80, '='), dash(80, '-'), pad(15, ' ');
  // The version loses its trailing blanks. The path line comes from the input name alone. The plot
  // name loses its own directory, and "run.messages" is cut to its first eight characters,
  // "run.mess". The empty sixth name adds nothing.
  EXPECT_EQ(state->files.report.text(),
            eq + "\n\n" + pad + "Varno Engine, Version 0.1.0\n\n" + pad +
                " Analysis of Individual Piles and Drilled Shafts \n" + pad +
                "Subjected to Lateral Loading Using the p-y Method\n\n" + pad +
                "The results of this analysis are for review by a qualified engineer,\n" + pad +
                "who remains responsible for the design that uses them.\n\n" + eq + "\n\n" +
                "This analysis was performed for:\n\nJane Engineer\n\n\n" + dash + "\n" + std::string(28, ' ') +
                "Files Used for Analysis\n" + dash + "\n\n\n" +
                "Path to file locations:      C:\\Jobs\\Pier 4\\\n"
                "Name of input data file:     pier4.lpi\n"
                "Name of output file:         pier4.lpo\n"
                "Name of plot output file:    pier4.lpp\n"
                "Name of runtime file:        run.mess\n\n\n" +
                dash + "\n" + std::string(27, ' ') + "Date and Time of Analysis\n" + dash + "\n\n" + pad +
                "Date:  December 15, 2026     Time:  14:05:09\n");
}

// An input name with no directory still prints the path line, with nothing after its label.
TEST(ReportHeader, BareInputNameHasAnEmptyPath) {
  auto state = Make_State();
  state->run.names.Input_File_Name = "input.dat";
  Write_Report_Header(*state, {2026, 1, 2, 3, 4, 5});
  EXPECT_NE(state->files.report.text().find("\nPath to file locations:      \nName of input data file:     input.dat\n"),
            std::string::npos);
}

// The hour is padded with a blank to two places, so midnight reads " 0:00:00".
TEST(ReportHeader, DateLineAtMidnightAndWithoutAMonth) {
  auto state = Make_State();
  Print_Analysis_Date_Time(*state, {2027, 3, 1, 0, 0, 0});
  EXPECT_NE(state->files.report.text().find(std::string(15, ' ') + "Date:  March 1, 2027     Time:   0:00:00\n"),
            std::string::npos);
  // With an empty clock, only the dashed heading is written and no date line follows.
  auto no_clock = Make_State();
  Print_Analysis_Date_Time(*no_clock, {});
  const std::string dash(80, '-');
  EXPECT_EQ(no_clock->files.report.text(), dash + "\n" + std::string(27, ' ') + "Date and Time of Analysis\n" + dash + "\n\n");
}

TEST(SplitPath, PiecesOfAFileName) {
  struct Case {
    const char* path;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
  };
  // The extension keeps at most a dot and four characters, as ".input" gives ".inpu". A dot inside
  // a directory name is not taken as an extension, and only a "C:" prefix gives a drive.
  const Case cases[] = {
      {"C:\\a\\b.txt", "C:", "\\a\\", "b", ".txt"},
      {"/home/u/run/pile.input", "", "/home/u/run/", "pile", ".inpu"},
      {"plain", "", "", "plain", ""},
      {"dir.d/noext", "", "dir.d/", "noext", ""},
  };
  for (const Case& c : cases) {
    const Path_Pieces p = Split_Path(c.path);
    EXPECT_EQ(p.drive, c.drive) << c.path;
    EXPECT_EQ(p.directory, c.directory) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.extension, c.extension) << c.path;
  }
}

}  // namespace
}  // namespace vgo
