// Elastic and elastic-plastic tables: the worked cases to the printed digit of the plot
// records, the plastic moment of the nodes along the section, the thrusts the tables cover and
// the sections that cannot yield a table.
#include "section/elastic_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/input_test_support.h"
#include "section/section_test_support.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Lines_Of;
using testing::Make_State;

// Numbers padded to 80 characters so the label begins in column 81; the numbers must not exceed 80
// characters.
std::string At81(const std::string& numbers, const std::string& label) {
  return numbers + std::string(80 - numbers.size(), ' ') + label;
}

// Section s of `type` with E and I at the top and bottom, current, with `thrusts` thrusts.
Pile_Section_Record& Elastic_Section(Engine_State& s, int type, int iunits, double E, double I_top, double I_bot,
                                     int thrusts) {
  auto& r = testing::Only_Section(s, type, iunits);
  s.section.i_Section_Units = iunits;
  r.elastic.rd_Elastic_Modulus = E;
  r.elastic.rd_Elastic_Inertia = {I_top, I_bot};
  s.axial_thrusts.i_Number_of_Axial_Thrusts = thrusts;
  for (int k = 1; k <= thrusts; ++k) s.axial_thrusts.Axial_Thrust[static_cast<std::size_t>(k)] = 10.0 * k;
  return r;
}

// Curvatures run 10, 20, ... 1500 over 150 points; moments are 2.9E7 times the curvature, while
// the capacity 4.35E13 is 2.9E10 times the last curvature 1500.
TEST(ElasticTables, ElasticSectionInUsUnitsFromTheTopInertiaAlone) {
  auto state = Make_State();
  auto& s = *state;
  // E I_top = 2.9E10 lb-in2; the bottom inertia of the taper is not read.
  Elastic_Section(s, kElasticPile, i_USCS, 29.0E6, 1000.0, 4000.0, 2);
  Compute_Elastic_M_EI_Curves(s, 1);
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const auto& t = s.m_ei;
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(t.M_EI_Point_Count[1][k], 150);
    EXPECT_EQ(t.M_EI_Nominal_Moment_Capacity[1][k], 4.35E13);
    for (int p = 1; p <= 150; ++p) {
      EXPECT_EQ(t.M_EI_Stiffness[1][k][p], 2.9E7);
      EXPECT_EQ(t.M_EI_Curvature[1][k][p], 10.0 * p);
      EXPECT_EQ(t.M_EI_Moment[1][k][p], 2.9E8 * p);
    }
  }
  const auto plot = Lines_Of(s.files.plot.text());
  ASSERT_EQ(plot.size(), 1u + 2u * 151u);
  EXPECT_EQ(plot[0], At81("    2", "Line 3 : Total number of axial thrusts for elastic section"));
  EXPECT_EQ(plot[1], At81("  150            1.0000000E+01  4.3500000E+13",
                          "Line 4 : Num. Elas. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for linear EI"));
  EXPECT_EQ(plot[2], At81("  2.9000000E+08  2.9000000E+07  1.0000000E+01",
                          "Line 5 : Elastic Moment, EI, Curvature for Sect#=1, AxLd#=1, CurvPnt#=1"));
  EXPECT_EQ(plot[151], At81("  4.3500000E+10  2.9000000E+07  1.5000000E+03",
                            "Line 5 : Elastic Moment, EI, Curvature for Sect#=1, AxLd#=1, CurvPnt#=150"));
  EXPECT_EQ(plot[152], At81("  150            2.0000000E+01  4.3500000E+13",
                            "Line 4 : Num. Elas. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for linear EI"));
  // The report holds only the remark and two blank lines.
  EXPECT_EQ(s.files.report.text(),
            testing::Joined({"Moment-Curvature properties derived from elastic section properties", "", ""}));
}

// In SI the moment at point 7 is 20000 x curvature 70, and the capacity 20000 x the last curvature
// 1500, with no factor between them.
TEST(ElasticTables, ElasticSectionInSiUnitsIsNotScaled) {
  auto state = Make_State();
  auto& s = *state;
  // E I = 2.0E8 kPa x 1.0E-4 m4 = 20000 kN-m2, the second section of the pile.
  Elastic_Section(s, kElasticPile, i_SI, 2.0E8, 1.0E-4, 1.0E-4, 1);
  s.sections.i_Number_of_Sections = 2;
  // The second section copies the first so the table is built for index 2 alone.
  s.sections.record[2] = s.sections.record[1];
  Compute_Elastic_M_EI_Curves(s, 2);
  const auto& t = s.m_ei;
  EXPECT_DOUBLE_EQ(t.M_EI_Stiffness[2][1][7], 20000.0);
  EXPECT_DOUBLE_EQ(t.M_EI_Moment[2][1][7], 70.0 * 20000.0);
  EXPECT_DOUBLE_EQ(t.M_EI_Nominal_Moment_Capacity[2][1], 1500.0 * 20000.0);
  // Only the first section opens the tables with "Line 3".
  const auto plot = Lines_Of(s.files.plot.text());
  ASSERT_EQ(plot.size(), 151u);
  EXPECT_EQ(plot[0].substr(0, 45), "  150            1.0000000E+01  3.0000000E+07");
}

// Points 1 to 100 rise in 2E-6 steps to the yield curvature Mp/EI = 2E6/1E10; beyond it curvature
// grows from 1.2 times yield to 11 times (0.0022), the moment held at 2000 and EI falling to 2E6 /
// 0.0022 / 1000 = 909090.9.
TEST(ElasticTables, ElasticPlasticWorkedCase) {
  auto state = Make_State();
  auto& s = *state;
  // E I_top = 1E10 lb-in2 and Mp_top = 2,000,000 in-lb: the yield curvature is 0.0002.
  auto& r = Elastic_Section(s, kElasticPlasticPile, i_USCS, 1.0E7, 1000.0, 1000.0, 1);
  r.elastic.rd_Plastic_Moment = {2.0E6, 2.0E6};
  r.rd_Section_Length = 120.0;
  r.rd_Section_Bottom = 120.0;
  Compute_Elastic_Plastic_M_EI_Curves(s, 1);
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const auto& t = s.m_ei;
  EXPECT_EQ(t.M_EI_Point_Count[1][1], 150);
  EXPECT_DOUBLE_EQ(t.M_EI_Nominal_Moment_Capacity[1][1], 2.0E6);
  EXPECT_DOUBLE_EQ(t.M_EI_Curvature[1][1][100], 0.0002);
  EXPECT_DOUBLE_EQ(t.M_EI_Moment[1][1][100], 2000.0);
  EXPECT_DOUBLE_EQ(t.M_EI_Stiffness[1][1][100], 1.0E7);
  EXPECT_DOUBLE_EQ(t.M_EI_Curvature[1][1][101], 0.0002 * 1.2);
  EXPECT_DOUBLE_EQ(t.M_EI_Curvature[1][1][150], 0.0022);
  EXPECT_DOUBLE_EQ(t.M_EI_Moment[1][1][150], 2000.0);
  EXPECT_DOUBLE_EQ(t.M_EI_Stiffness[1][1][150], 2.0E6 / 0.0022 / 1000.0);
  const auto plot = Lines_Of(s.files.plot.text());
  ASSERT_EQ(plot.size(), 152u);
  EXPECT_EQ(plot[0], At81("    1", "Line 3 : Total number of axial thrusts for elastic-plastic section"));
  EXPECT_EQ(plot[1], At81("  150            1.0000000E+01  2.0000000E+06",
                          "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for elastic-plastic EI"));
  EXPECT_EQ(plot[2], At81("  2.0000000E+01  1.0000000E+07  2.0000000E-06",
                          "Line 5 : Elas-Plas Moment, EI, Curvature for Sect#=1, AxLd#=1, CurvPnt#=1"));
  EXPECT_EQ(plot[101], At81("  2.0000000E+03  1.0000000E+07  2.0000000E-04",
                            "Line 5 : Elas-Plas Moment, EI, Curvature for Sect#=1, AxLd#=1, CurvPnt#=100"));
  EXPECT_EQ(plot[151], At81("  2.0000000E+03  9.0909091E+05  2.2000000E-03",
                            "Line 5 : Elas-Plas Moment, EI, Curvature for Sect#=1, AxLd#=1, CurvPnt#=150"));
  EXPECT_EQ(s.files.report.text(),
            testing::Joined({"Moment-curvature properties were derived from elastic-plastic section properties", "", ""}));
}

// Two tapered elastic-plastic sections of 120 in over nine nodes 30 in apart: each node takes the
// plastic moment of the line through its section at its position; the boundary node belongs to
// the upper section, and the pile head only to the first.
TEST(ElasticTables, PlasticMomentOfEveryNodeAlongItsSection) {
  // Nodes sit at 0, 30, ... 240; section 1 runs 2E6 to 1E6 and section 2 runs 3E6 to 4E6, so node
  // 6 at 150 in gets 3E6 + 30/120 x 1E6 = 3.25E6 and node 5 at 120 in gets section 1's bottom 1E6.
  auto state = Make_State();
  auto& s = *state;
  s.options.IUNITS = i_USCS;
  s.section.i_Section_Units = i_USCS;
  s.sections.i_Number_of_Sections = 2;
  const double tops[] = {0.0, 120.0};
  const Top_Bottom moments[] = {{2.0E6, 1.0E6}, {3.0E6, 4.0E6}};
  for (int j = 1; j <= 2; ++j) {
    auto& r = s.sections.record[j];
    r.Section_Type_Code = kElasticPlasticPile;
    r.elastic.rd_Elastic_Modulus = 1.0E7;
    r.elastic.rd_Elastic_Inertia = {1000.0, 1000.0};
    r.elastic.rd_Plastic_Moment = moments[j - 1];
    r.rd_Section_Length = 120.0;
    r.rd_Section_Top = tops[j - 1];
    r.rd_Section_Bottom = tops[j - 1] + 120.0;
  }
  auto& nodes = s.pile_nodes;
  nodes.i_Number_of_Nodes = 9;
  for (int i = 1; i <= 9; ++i) nodes.rd_NodePosition[i] = 30.0 * (i - 1);
  // The -1 marks a node that no call has set.
  s.Node_Plastic_Moment.fill(-1.0);
  const double expected[] = {2.0E6, 1.75E6, 1.5E6, 1.25E6, 1.0E6, 3.25E6, 3.5E6, 3.75E6, 4.0E6};

  // Building section 2 first leaves nodes 1 to 5 unset, so each call writes only the nodes of its
  // own section.
  Compute_Elastic_Plastic_M_EI_Curves(s, 2);
  EXPECT_EQ(s.Node_Plastic_Moment[1], -1.0);  // section 2 never sets the pile head
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(s.Node_Plastic_Moment[i], -1.0) << i;
  for (int i = 6; i <= 9; ++i) EXPECT_DOUBLE_EQ(s.Node_Plastic_Moment[i], expected[i - 1]) << i;
  Compute_Elastic_Plastic_M_EI_Curves(s, 1);
  for (int i = 1; i <= 9; ++i) EXPECT_DOUBLE_EQ(s.Node_Plastic_Moment[i], expected[i - 1]) << i;
  // Node 10 lies past the node count and is never written.
  EXPECT_EQ(s.Node_Plastic_Moment[10], -1.0);

  // A section of no length has no node inside it and nothing to divide by.
  auto& r = s.sections.record[2];
  // With top and bottom both at 240, node 9 at 240 is not set and the run records no error.
  r.rd_Section_Length = 0.0;
  r.rd_Section_Top = r.rd_Section_Bottom = 240.0;
  s.Node_Plastic_Moment.fill(-1.0);
  Compute_Elastic_Plastic_M_EI_Curves(s, 2);
  EXPECT_EQ(s.run.i_ErrorNumber, 0);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(s.Node_Plastic_Moment[i], -1.0) << i;
}

TEST(ElasticTables, ElasticPlasticSectionWithoutPositiveStiffnessOrMomentIsInputError95) {
  struct Case {
    double I_top, I_bot, Mp_top, Mp_bot;
    const char* what;
    const char* value;
  };
  // The stiffness messages print E x I, so I = -1 at E = 1E7 shows -1.0E7; the moment messages
  // print Mp itself.
  const Case cases[] = {
      {0.0, 1000.0, 2.0E6, 2.0E6, "bending stiffness E x I at the top", "  0.000000E+00"},
      {1000.0, -1.0, 2.0E6, 2.0E6, "bending stiffness E x I at the bottom", " -1.000000E+07"},
      {1000.0, 1000.0, 0.0, 2.0E6, "plastic moment at the top", "  0.000000E+00"},
      {1000.0, 1000.0, 2.0E6, -5.0, "plastic moment at the bottom", " -5.000000E+00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto state = Make_State();
    auto& s = *state;
    auto& r = Elastic_Section(s, kElasticPlasticPile, i_USCS, 1.0E7, c.I_top, c.I_bot, 1);
    r.elastic.rd_Plastic_Moment = {c.Mp_top, c.Mp_bot};
    r.rd_Section_Length = 120.0;
    r.rd_Section_Bottom = 120.0;
    s.pile_nodes.i_Number_of_Nodes = 3;
    s.pile_nodes.rd_NodePosition[2] = 60.0;
    Compute_Elastic_Plastic_M_EI_Curves(s, 1);
    // Error number 195 goes with the stop code INP00095 in the report.
    EXPECT_EQ(s.run.i_ErrorNumber, 195);
    EXPECT_EQ(s.files.report.text(),
              testing::Joined({"", std::string("INPUT ERROR - Section 1: the ") + c.what +
                                       " of the elastic-plastic section is" + c.value +
                                       ", which must be greater than zero."}) +
                  testing::Stop_Lines("INP00095"));
    // After the error nothing reaches the plot, the table stays empty and node 2, inside the 120
    // in section, gets no plastic moment.
    EXPECT_EQ(s.files.plot.text(), "");
    EXPECT_EQ(s.m_ei.M_EI_Point_Count[1][1], 0);
    EXPECT_EQ(s.Node_Plastic_Moment[2], 0.0);
  }
}

// With LRFD on, two LRFD thrusts limit the tables to thrusts 1 and 2 although three thrusts are
// given, so table 3 stays empty.
TEST(ElasticTables, LrfdRunsCoverTheLrfdThrustsAndNoThrustsLeaveOnlyLine3AndTheRemark) {
  auto state = Make_State();
  auto& s = *state;
  Elastic_Section(s, kElasticPile, i_USCS, 29.0E6, 1000.0, 1000.0, 3);
  s.options.UseLRFD = true;
  s.lrfd_thrusts.i_Number_of_LRFD_Thrusts = 2;
  Compute_Elastic_M_EI_Curves(s, 1);
  EXPECT_EQ(s.m_ei.M_EI_Point_Count[1][2], 150);
  EXPECT_EQ(s.m_ei.M_EI_Point_Count[1][3], 0);
  EXPECT_EQ(Lines_Of(s.files.plot.text()).size(), 1u + 2u * 151u);

  auto none = Make_State();
  auto& n = *none;
  auto& r = Elastic_Section(n, kElasticPlasticPile, i_USCS, 1.0E7, 1000.0, 1000.0, 0);
  r.elastic.rd_Plastic_Moment = {2.0E6, 2.0E6};
  Compute_Elastic_Plastic_M_EI_Curves(n, 1);
  EXPECT_EQ(n.files.plot.text(), At81("    0", "Line 3 : Total number of axial thrusts for elastic-plastic section") + "\n");
  EXPECT_EQ(n.files.report.text(),
            testing::Joined({"Moment-curvature properties were derived from elastic-plastic section properties", "", ""}));
}

}  // namespace
}  // namespace vgo
