// Whole runs of keyword files whose sections take the moment-curvature computation: the plot
// file of an EI-only run record by record, and the example drilled shaft in soft clay, whose
// cracked stiffness around the maximum moment makes the pile softer than the same pile with
// the constant uncracked stiffness Ec Ig.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "control/run_steps.h"
#include "input/keyword_reader.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Lines_Of;

const std::string kExample = std::string(VGO_FIXTURES_DIR) + "/../../examples/drilled-shaft-soft-clay/shaft.inp";

// The n-th blank-separated value of a line, 0-based.
double Value_At(const std::string& line, int n) {
  const char* p = line.c_str();
  char* end = nullptr;
  double v = 0.0;
  for (int i = 0; i <= n; ++i) {
    v = std::strtod(p, &end);
    p = end;
  }
  return v;
}

std::string Label_Of(const std::string& record) { return record.size() > 80 ? record.substr(80) : ""; }

// A 24 in drilled shaft with 8 bars over a steel pipe, two load cases (so two thrusts).
std::string Two_Section_Input(bool ei_only) {
  std::string text = testing::Read_File(kExample);
  text.replace(text.find("ComputeEIOnly NO"), 16, ei_only ? "ComputeEIOnly YES" : "ComputeEIOnly NO");
  const std::size_t a = text.find("SECTIONS\n");
  const std::size_t b = text.find("SOIL LAYERS\n");
  text.replace(a, b - a,
               "SECTIONS\n2\n1\n1\n20\n24\n4000\n0.75\nUse default concrete tensile strength\n"
               "Use internal stress-strain curve for concrete\nRebar Arrangement Not Same As Section Above\n"
               "Rebar in circle\n60000\n29000000\n1\n8\n1.0\n0.79\n3\n0\n2\n4\n20\n24\n0.5\n36000\n29000000\n");
  const std::size_t c = text.find("LOADING\n");
  text.replace(c, text.find("END") - c, "LOADING\n2\n1 1 20000 0 50000 1\n2 1 30000 0 100000 1\n0\n");
  return text;
}

TEST(MomentCurvatureRuns, PlotFileOfAnEiOnlyRun) {
  const testing::Finished_Run run = testing::Run_Whole_Input(Two_Section_Input(true));
  EXPECT_EQ(run.end_code, 0) << run.runtime;
  const std::vector<std::string> plot = Lines_Of(run.plot);
  ASSERT_GT(plot.size(), 4u);
  EXPECT_EQ(plot[0].substr(0, 10), "    2    1");
  EXPECT_EQ(Label_Of(plot[0]), "Line 1 : ICOM, IUNITS, KYL, KXX");
  EXPECT_EQ(plot[1], "    2" + std::string(75, ' ') + "Line 2 : Total number of sections");
  EXPECT_EQ(plot[2], "    2" + std::string(75, ' ') + "Line 3 : Total number of axial thrusts for EI-only computations");
  // The summary rows of both sections, in kip-inches, in the order of the Line 4 records.
  std::vector<double> summary;
  for (const std::string& line : Lines_Of(run.report)) {
    if (line.size() > 26 && (line.rfind("   1  ", 0) == 0 || line.rfind("   2  ", 0) == 0) &&
        std::fabs(Value_At(line, 1) - (line[3] == '1' ? 50.0 : 100.0)) < 1e-9) {
      summary.push_back(Value_At(line, 2));
    }
  }
  ASSERT_EQ(summary.size(), 4u);
  std::size_t r = 3;
  int curves = 0;
  for (int s = 1; s <= 2; ++s) {
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE(std::to_string(s) + " " + std::to_string(k));
      ASSERT_LT(r, plot.size());
      EXPECT_EQ(Label_Of(plot[r]), "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap.");
      const int n = std::atoi(plot[r].substr(0, 5).c_str());
      EXPECT_GT(n, 10);
      EXPECT_EQ(Value_At(plot[r], 1), k == 1 ? 50.0 : 100.0);
      // Inch-pounds in the plot record, kip-inches in the summary (to 0.1 for the pipe).
      const double capacity = Value_At(plot[r], 2);
      EXPECT_GT(capacity, 0.0);
      const double printed = s == 2 ? 50.0 : 0.5;
      EXPECT_NEAR(capacity, 1000.0 * summary[static_cast<std::size_t>(curves)], printed + 1.0E-6 * capacity);
      ++r;
      for (int p = 1; p <= n; ++p, ++r) {
        ASSERT_LT(r, plot.size());
        EXPECT_EQ(Label_Of(plot[r]), "Line 5 : Moment, EI, Curvature for Sect#=" + std::to_string(s) +
                                         ", AxLd#=" + std::to_string(k) + ", CurvPnt#=" + std::to_string(p));
      }
      ++curves;
    }
  }
  EXPECT_EQ(r, plot.size());
}

// The keyword reader, then the constant stiffness Ec Ig of the uncracked 36 in shaft in its
// property rows, with the analysis that uses them.
void Read_As_Constant_Uncracked_Shaft(Engine_State& s) {
  Read_Input_Keyword_Format(s);
  s.options.ICOM = 1;
  const double Ec = 57000.0 * std::sqrt(4000.0);
  const double Ig = 3.141592653589793 * std::pow(36.0, 4) / 64.0;
  for (int row = 1; row <= 2; ++row) {
    s.section_properties.rd_Prop_Modulus[static_cast<std::size_t>(row)] = Ec;
    s.section_properties.rd_Prop_Inertia[static_cast<std::size_t>(row)] = Ig;
  }
}

struct Node_Row {
  double depth, moment, stiffness;
};

std::vector<Node_Row> Node_Table(const std::string& report) {
  std::vector<Node_Row> rows;
  bool in_table = false;
  for (const std::string& line : Lines_Of(report)) {
    if (line.rfind("----------", 0) == 0 && line.size() > 100) {
      in_table = true;
      continue;
    }
    if (in_table && line.empty()) break;
    if (in_table) rows.push_back({Value_At(line, 0), Value_At(line, 2), Value_At(line, 6)});
  }
  return rows;
}

double Head_Deflection(const std::string& report) {
  const std::string key = "Pile-head deflection             =";
  const std::size_t at = report.find(key);
  return at == std::string::npos ? 0.0 : std::strtod(report.c_str() + at + key.size(), nullptr);
}

TEST(MomentCurvatureRuns, CrackedDrilledShaftInSoftClay) {
  const std::string input = testing::Read_File(kExample);
  ASSERT_FALSE(input.empty());
  const testing::Finished_Run run = testing::Run_Whole_Input(input);
  EXPECT_EQ(run.end_code, 0) << run.runtime;
  EXPECT_NE(run.runtime.find("Convergence Criteria Met"), std::string::npos);
  const std::vector<Node_Row> rows = Node_Table(run.report);
  ASSERT_GT(rows.size(), 10u);
  const Node_Row* peak = &rows[0];
  for (const Node_Row& row : rows) {
    if (std::fabs(row.moment) > std::fabs(peak->moment)) peak = &row;
  }
  // The tip carries no moment and keeps the uncracked stiffness of the curve's first point.
  const double uncracked = rows.back().stiffness;
  const double EcIg = 57000.0 * std::sqrt(4000.0) * 3.141592653589793 * std::pow(36.0, 4) / 64.0;
  EXPECT_GT(uncracked, 1.17 * EcIg);
  EXPECT_GT(peak->depth, 0.0);
  EXPECT_LT(peak->stiffness, 0.5 * uncracked) << peak->depth;

  Run_Steps steps = Default_Run_Steps();
  steps.read_keyword = &Read_As_Constant_Uncracked_Shaft;
  const testing::Finished_Run constant = testing::Run_Whole_Input(input, steps);
  EXPECT_EQ(constant.end_code, 0) << constant.runtime;
  const double y_constant = Head_Deflection(constant.report);
  const double y_cracked = Head_Deflection(run.report);
  EXPECT_GT(y_constant, 0.0);
  EXPECT_GT(y_cracked, 1.2 * y_constant);
}

}  // namespace
}  // namespace vgo
