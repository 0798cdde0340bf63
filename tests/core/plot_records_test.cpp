// Plot records laid out column by column as the host reads them.
#include "core/plot_records.h"

#include <gtest/gtest.h>

#include <string>

namespace vgo {
namespace {

// Numbers, blanks up to column 80, then the label at column 81.
std::string At81(const std::string& numbers, const std::string& label) {
  // Pads `numbers` with blanks to 80 columns so the label starts in column 81, then ends the
  // record with a newline. `numbers` must hold at most 80 characters. For example, "    2" is 5
  // characters and gets 75 blanks.
  return numbers + std::string(80 - numbers.size(), ' ') + label + "\n";
}

// Every test gets its own fixture, so `plot.text()` holds only the records that test wrote, in the
// order it wrote them.
class PlotRecords : public ::testing::Test {
 protected:
  // The channel is opened in memory before any writer runs, so the tests read back exactly what
  // was written, with no file involved.
  void SetUp() override { plot.open_memory(); }
  Text_Channel plot;
};

TEST_F(PlotRecords, RunOptionsAndCounts) {
  Write_Plot_Line1(plot, 3, 1, 0, 1);
  Write_Plot_Line2(plot, 2);
  Write_Plot_Line3(plot, 4, " for EI-only computations");
  Write_Plot_Line6(plot, 0);
  Write_Plot_Line9(plot, 2, 101, 2);
  EXPECT_EQ(plot.text(), At81("    3    1    0    1", "Line 1 : ICOM, IUNITS, KYL, KXX") +
                             At81("    2", "Line 2 : Total number of sections") +
                             At81("    4", "Line 3 : Total number of axial thrusts for EI-only computations") +
                             At81("    0", "Line 6 : number of output p-y curves") +
                             At81("    2  101    2", "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI"));
}

TEST_F(PlotRecords, MomentCurvatureRecordsOfEachKind) {
  Write_Plot_Line4(plot, Plot_Curve_Kind::Nonlinear, 52, 100.0, 2.5E6);
  Write_Plot_Line5(plot, Plot_Curve_Kind::Nonlinear, 1.25, -3.0E7, 1.0E-5, 1, 2, 10);
  Write_Plot_Line4(plot, Plot_Curve_Kind::Elastic, 2, 0.0, 0.0);
  Write_Plot_Line5(plot, Plot_Curve_Kind::Elastic, 0.0, 0.0, 0.0, 3, 1, 2);
  Write_Plot_Line4(plot, Plot_Curve_Kind::Elastic_Plastic, 3, -1.0, 1.0);
  Write_Plot_Line5(plot, Plot_Curve_Kind::Elastic_Plastic, 0.0, 0.0, 0.0, 10, 100, 150);
  // The 15-column edit of 0.0, shared by every zero field below.
  const std::string zero = "  0.0000000E+00";
  EXPECT_EQ(plot.text(),
            At81("   52" + std::string(12, ' ') + "1.0000000E+02  2.5000000E+06",
                 "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap.") +
                At81("  1.2500000E+00 -3.0000000E+07  1.0000000E-05",
                     "Line 5 : Moment, EI, Curvature for Sect#=1, AxLd#=2, CurvPnt#=10") +
                At81("    2          " + zero + zero,
                     "Line 4 : Num. Elas. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for linear EI") +
                At81(zero + zero + zero, "Line 5 : Elastic Moment, EI, Curvature for Sect#=3, AxLd#=1, CurvPnt#=2") +
                At81("    3" + std::string(11, ' ') + "-1.0000000E+00  1.0000000E+00",
                     "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load, Nom. Moment Cap. for elastic-plastic EI") +
                At81(zero + zero + zero,
                     "Line 5 : Elas-Plas Moment, EI, Curvature for Sect#=10, AxLd#=100, CurvPnt#=150"));
}

TEST_F(PlotRecords, PrintedCurveRecords) {
  Write_Plot_Line7(plot, 120.0, "soft clay", 2);
  Write_Plot_Line7_Above_Ground(plot, -12.0);
  Write_Plot_Line8(plot, 0.1, 250.0, 7, true, "soft clay", 81);
  Write_Plot_Line8(plot, 0.1, 250.0, 7, false, "Loess", 81);
  Write_Plot_Line8(plot, 0.1, 250.0, 12, true, "liquefied sand", 51);
  const std::string yp = "  1.0000000E-01  2.5000000E+02";
  EXPECT_EQ(plot.text(),
            At81("  1.2000000E+02   17", "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. 2") +
                At81(" -1.2000000E+01    0", "Line 7:  p-y curve depth, no. p-y points") +
                At81(yp, "Line 8( 7): y, p, for soft clay") + At81(yp, "Line 8(7): y, p, for Loess") + yp +
                std::string(20, ' ') + "Line 8(12): y, p, for liquefied sand\n");
}

// Node values whose magnitude is below 1.0E-20 print as zero: -3.2E-25 and 9.99E-21 become
// "0.0000000E+00" with no sign. The first value, the depth, prints as given even at 1.0E-25.
// Exactly 1.0E-20 is kept. The node number fills three columns in the label.
TEST_F(PlotRecords, NodeValuesBelowTenToTheMinusTwentyAreZero) {
  Write_Plot_Line10(plot, 7, 1.0E-25, -3.2E-25, 1.0E-20, -2.0, 9.99E-21);
  EXPECT_EQ(plot.text(), At81("  1.0000000E-25  0.0000000E+00  1.0000000E-20 -2.0000000E+00  0.0000000E+00",
                              "Line 10(  7): nodal depth, y, M, V, p"));
}

TEST_F(PlotRecords, StudyAndSummaryRecords) {
  Write_Plot_Line11_No_Study(plot, 3, false);
  Write_Plot_Line11_No_Study(plot, 12, true);
  Write_Plot_Line11_Study(plot, 9, 1);
  Write_Plot_Line12(plot, 1.0, 2.0, 3.0, 4.0);
  Write_Plot_Line13(plot, 1.0, 2.0, 3.0, 4.0);
  const std::string four = "  1.0000000E+00  2.0000000E+00  3.0000000E+00  4.0000000E+00";
  EXPECT_EQ(plot.text(), At81("    0", "Line 11: Num. points on Ytop vs. Length curve for load case 3") +
                             At81("    0", "Line 11: Num. points on Ytop vs. Length curve for LRFD load case 12") +
                             At81("    9", "Line 11: Num. points on Ytop vs. pile length curve for load case 1") +
                             At81(four, "Line 12: pile length, Ytop, Mmax, Vmax") +
                             At81(four, "Line 13: Top V, Top y, Mmax, Vmax"));
}

// Eight 15-column values fill 120 columns, past column 81. The label therefore follows two blanks
// directly, and `At81` could not build this record.
TEST_F(PlotRecords, StiffnessRecordHasNoTab) {
  const double values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  Write_Plot_Line14(plot, values);
  EXPECT_EQ(plot.text(),
            "  1.0000000E+00  2.0000000E+00  3.0000000E+00  4.0000000E+00  5.0000000E+00  6.0000000E+00"
            "  7.0000000E+00  8.0000000E+00  Line 14: V, M, K22, K23, K32, K33, ytop, theta\n");
}

}  // namespace
}  // namespace vgo
