// Analyses of type 3 whose sections come from the older formats: the same steel pipe and the
// same drilled shaft, given in the keyword format and in each older format, give the same
// moment-curvature tables ("Line 4" and "Line 5" records, the nominal moment capacity among
// them) and the same pile results; so do a rectangle whose two bar rows are the bars that the
// keyword rectangle lists and a prestressed pile whose strands the old records name.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "support/whole_run.h"

namespace vgo {
namespace {

constexpr double kPi = 3.141592653589793;

std::string Exact(double value) {
  std::ostringstream out;
  out << std::setprecision(17) << value;
  return out.str();
}

// The plot records of one kind ("Line 4 ", "Line 5 "), in order.
std::string Records_Of(const std::string& plot, const std::string& kind) {
  std::string records;
  std::size_t start = 0;
  while (start < plot.size()) {
    std::size_t end = plot.find('\n', start);
    if (end == std::string::npos) end = plot.size();
    const std::string line = plot.substr(start, end - start);
    if (line.size() > 80 && line.compare(80, kind.size(), kind) == 0) records += line + "\n";
    start = end + 1;
  }
  return records;
}

// The plot records from "Line 6" on: results of every case and the summary.
std::string Results_Of(const std::string& plot) {
  const std::size_t at = plot.find("Line 6 ");
  return at == std::string::npos ? std::string() : plot.substr(plot.rfind('\n', at) + 1);
}

const char* const kOptions =
    "OPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
    "ComputeEIOnly NO\nLoading STATIC\nMaxIterations 500\nMaxDeflection 10.0\nTolerance 1.0E-5\nIncrements 100\n"
    "PrintSummaryOnly NO\nPrintIncrement 1\nPrintPYCurves NO\nComputeInteraction NO\n";

// A keyword file of one 60 ft section in soft clay over sand, one load case of 10000 lb with
// an axial load of 100 kips.
std::string Keyword_File(const std::string& section) {
  return std::string("VARNOP6\nTITLE\nSection run\n\n\n\n\n") + kOptions + "SECTIONS\n1\n1\n" + section +
         "SOIL LAYERS\n2\n1 0 20\n50 400 0.02\n50 600 0.01\n5 20 70\n50 34 90\n60 34 90\n"
         "LOADING\n1\n1 1 10000 0 100000 1\n0\nEND\n";
}

// The same pile in an older format, with property rows `row` (width, inertia, area, modulus) at
// 0 and 60 ft and the given section records.
std::string Older_File(bool previous, const std::string& row, const std::string& sections) {
  return std::string(previous ? "VARNOP5\n" : "") + "Section run\n1 3 0 0 0\n100 2 0.0 60.0 0.0\n0 " + row + "\n60 " +
         row + "\n2 4 4 0 0\n" + (previous ? "1 0 20 0 0\n5 20 70 90 90\n" : "1 0 20 0\n5 20 70 90\n") +
         "0 50\n20 50\n20 50\n70 60\n" +
         (previous ? "0 400 0 0.02 0\n20 600 0 0.01 0\n20 0 34 0 0\n70 0 34 0 0\n"
                   : "0 400 0 0.02\n20 600 0 0.01\n20 0 34 0\n70 0 34 0\n") +
         "0 1 0\n1\n1 10000 0 100000\n0\n1 1 0\n500 1.0E-5 10.0\n" + sections;
}

struct Format_Case {
  const char* what;
  std::string keyword_section;
  std::string row;
  std::string previous_sections;  // section count, thrusts, records
  std::string untagged_sections;  // per section: type and thrust count, thrusts, records
};

TEST(OlderFormatSectionRuns, PipeShaftRectangleAndPrestressedPileGiveTheKeywordTablesAndResults) {
  // The keyword pipe's rows: I = pi/64 (D^4 - d^4), A = pi/4 (D^2 - d^2), D 24, wall 0.5.
  const double inertia = 0.04908738521234052 * (24.0 * 24.0 * 24.0 * 24.0 - 23.0 * 23.0 * 23.0 * 23.0);
  const double area = 0.7853981633974483 * (24.0 * 24.0 - 23.0 * 23.0);
  const std::string pipe_row = "24 " + Exact(inertia) + " " + Exact(area) + " 29000000";
  // A 36 in shaft with 12 bars of 0.79 sq. in. on a circle under the 3 in cover; the keyword
  // record gives the bar diameter of a round bar of that area. Its rows carry the width only.
  const std::string db = Exact(std::sqrt(4.0 * 0.79 / kPi));
  // A 24 in deep, 12 in wide rectangle with rows of 3 sq. in. at y = -9 and 9: three bars of
  // 1 sq. in. each, at x = -4, 0 and 4.
  std::string listed;
  int k = 0;
  for (const char* y : {"-9", "9"}) {
    for (const char* x : {"-4", "0", "4"}) {
      listed += std::to_string(++k) + " 0 " + Exact(std::sqrt(4.0 / kPi)) + " 1 " + x + " " + y + "\n";
    }
  }
  const Format_Case cases[] = {
      {"steel pipe", "4\n60\n24\n0.5\n36000\n29000000\n", pipe_row, "1\n1\n100000\n5\n0 0 36000 29000000\n0 24 0 0.5 0\n",
       "5 1\n100000\n0 0 36000 29000000\n0 24 0 0.5 0\n"},
      {"drilled shaft",
       "1\n60\n36\n4000\n0\nUse default concrete tensile strength\nUse internal stress-strain curve for concrete\n"
       "Rebar Arrangement Not Same As Section Above\nRebar in circle\n60000\n29000000\n1\n12\n" +
           db + "\n0.79\n3\n0\n",
       "36 0 0 0", "1\n1\n100000\n2\n4000 60000 0 0\n0 36 0 0 0\n0.79 12 0 0\n",
       "2 1\n100000\n4000 60000 0 0\n0 36 0 0 0\n0.79 12 0 0\n"},
      {"rectangle with two bar rows",
       "0\n60\n24\n12\n5000\n0\nUse default concrete tensile strength\nUse internal stress-strain curve for concrete\n"
       "Rebar Arrangement Not Same As Section Above\nRebar in noncircular pattern\n60000\n29000000\n6\n" +
           listed,
       "12 0 0 0", "1\n1\n100000\n1\n5000 60000 0 0\n12 24 0 0 0\n1.0 6 2 0\n-9 3.0\n9 3.0\n",
       "1 1\n100000\n5000 60000 0 0\n12 24 0 0 0\n1.0 6 2 0\n-9 3.0 9 3.0\n"},
      // 16 strands of 270 ksi and 0.153 sq. in. (grade 1, size 3) on a circle under 3 in.
      {"circular hollow prestressed pile",
       "6\n60\n24\n10\n6000\n0\nUse default concrete tensile strength\nUse internal stress-strain curve for concrete\n"
       "Autoposition strands\n1\n3\n16\n150000\n0.2\n3\n0\n",
       "24 0 0 0", "1\n1\n100000\n7\n6000 270000 0 0\n0 24 10 0 0\n0.153 16 0 0\n150000 0.2 0\n",
       "7 1\n100000\n6000 270000 0 0\n0 24 10 0 0\n0.153 16 0 0\n150000 0.2 0.5\n"},
  };
  for (const Format_Case& c : cases) {
    const testing::Finished_Run keyword = testing::Run_Whole_Input(Keyword_File(c.keyword_section));
    ASSERT_EQ(keyword.end_code, 0) << c.what << "\n" << keyword.runtime;
    const std::string tables = Records_Of(keyword.plot, "Line 4 ") + Records_Of(keyword.plot, "Line 5 ");
    ASSERT_NE(tables.find("Line 5 "), std::string::npos) << c.what;
    ASSERT_NE(Results_Of(keyword.plot).find("Line 13"), std::string::npos) << c.what;
    for (const bool previous : {true, false}) {
      const testing::Finished_Run older =
          testing::Run_Whole_Input(Older_File(previous, c.row, previous ? c.previous_sections : c.untagged_sections));
      const char* format = previous ? "previous-version" : "untagged";
      ASSERT_EQ(older.end_code, 0) << c.what << " " << format << "\n" << older.runtime << older.report;
      EXPECT_EQ(Records_Of(older.plot, "Line 4 ") + Records_Of(older.plot, "Line 5 "), tables) << c.what << " " << format;
      EXPECT_EQ(Results_Of(older.plot), Results_Of(keyword.plot)) << c.what << " " << format;
    }
  }
}

}  // namespace
}  // namespace vgo
