// A whole keyword run of a 14 in square prestressed pile (f'c 6 ksi, 12 PCI 270 strands of
// 0.5 in and 0.153 in2 placed on the y faces under 2 in of cover, P0 = 170 kips, 20 percent
// loss) in soft clay: its prestress block worked by hand, a curve that ends by crushing or by
// the neutral-axis test with its mark, the estimate and the curve's capacity in the report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "section/prestress_test_support.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Lines_Of;

std::size_t Line_Index(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0) {
  for (std::size_t k = from; k < lines.size(); ++k) {
    if (lines[k] == line) return k;
  }
  return lines.size();
}

TEST(PrestressedPileRuns, SquarePileWithTwelveAutopositionedStrands) {
  const std::string input =
      testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/keyword_prestressed_square_pile.vgo");
  ASSERT_FALSE(input.empty());
  const testing::Finished_Run run = testing::Run_Whole_Input(input);
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  const std::vector<std::string> lines = Lines_Of(run.report);

  // Ac = 196 - 12 x 0.153 = 194.164 in2; Ec = 57 sqrt(6000) = 4415.201 ksi; P = 136 kips:
  // ec = 136 / (4415.201 x 194.164) = 0.00015864, f_pc = 0.70044 ksi, es = -136 / (28000 x
  // 1.836) = -0.0026455, Es es = -74.074 ksi; Pn = (5.1 - 0.6 x 0.70044) x 196 = 917.228 kips,
  // N = (1.98 - 0.27 x 0.70044) x 196 = 351.013 kips, Nt = -1.836 x 270 = -495.720 kips and the
  // estimate 0.37 x 14 x 1.836 x 270 = 2567.830 in-kip.
  testing::Prestress_Block_Digits d = testing::US_Block_Units();
  d.P0 = "170.000";
  d.L = "0.200";
  d.P = "136.000";
  d.Ac = "194.164";
  d.As = "1.836";
  d.fpc = "0.700";
  d.fps = "-74.074";
  d.ec = "0.0001586";
  d.es = "-0.0026455";
  d.Pn = "917.228";
  d.N = "351.013";
  d.Nt = "-495.720";
  d.Mn = "2567.830";
  d.estimate = "Mn = 0.37 D As fpu";
  const std::vector<std::string> block = testing::Prestress_Block_Rows(d);
  const std::size_t at = Line_Index(lines, block[0]);
  ASSERT_LT(at + block.size(), lines.size()) << run.report;
  for (std::size_t k = 0; k < block.size(); ++k) EXPECT_EQ(lines[at + k], block[k]) << "block line " << k + 1;
  // Once for the section, before the concrete properties of its station set-up.
  EXPECT_EQ(Line_Index(lines, block[0], at + 1), lines.size());
  EXPECT_LT(at, Line_Index(lines, "Concrete Properties:"));

  // The one thrust's curve: every point below the crushing strain and without the mark, the
  // last one at or beyond it or marked "Z".
  const std::size_t head = Line_Index(lines, "Axial Thrust Force =     50.000 kips  ");
  ASSERT_LT(head + 6, lines.size());
  std::size_t row = head + 6;
  std::vector<std::string> points;
  while (row < lines.size() && !lines[row].empty()) points.push_back(lines[row++]);
  ASSERT_GE(points.size(), 2u);
  ASSERT_LT(points.size(), 150u);
  const auto comp_strain = [](const std::string& p) { return std::strtod(p.substr(56, 14).c_str(), nullptr); };
  const auto yield_mark = [](const std::string& p) { return p.size() > 116 ? p[116] : ' '; };
  for (std::size_t p = 0; p + 1 < points.size(); ++p) {
    EXPECT_LT(comp_strain(points[p]), 0.0038) << points[p];
    EXPECT_NE(yield_mark(points[p]), 'Z') << points[p];
  }
  const std::string& last = points.back();
  EXPECT_TRUE(comp_strain(last) >= 0.0038 || yield_mark(last) == 'Z') << last;

  // The curve's nominal capacity in the summary, beside the estimate above; the plot record
  // carries the same capacity in inch-pounds.
  const std::size_t summary = Line_Index(lines, " ----         ----------------     ------------------     ------------");
  ASSERT_LT(summary + 1, lines.size());
  const std::string& capacity_row = lines[summary + 1];
  ASSERT_EQ(capacity_row.size(), 4u + 22u + 22u + 21u) << capacity_row;
  EXPECT_EQ(capacity_row.substr(0, 26), "   1                50.000");
  EXPECT_EQ(capacity_row.substr(48), "           0.00300000");
  const double capacity = std::strtod(capacity_row.substr(26, 22).c_str(), nullptr);
  EXPECT_GT(capacity, 0.0);
  const std::string line4 = "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap.";
  bool found = false;
  for (const std::string& record : Lines_Of(run.plot)) {
    if (record.size() <= 80 || record.substr(80) != line4) continue;
    found = true;
    EXPECT_EQ(std::atoi(record.substr(0, 5).c_str()), static_cast<int>(points.size()));
    EXPECT_NEAR(std::strtod(record.substr(30, 15).c_str(), nullptr), capacity * 1000.0, 0.5e-7 * capacity * 1000.0 + 0.5);
  }
  EXPECT_TRUE(found) << run.plot;
  EXPECT_NE(run.runtime.find("Completed computing nonlinear bending stiffness of section 1"), std::string::npos);
}

}  // namespace
}  // namespace vgo
