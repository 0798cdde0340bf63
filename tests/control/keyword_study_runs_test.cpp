// Whole keyword-format runs through the paths that need computed sections: an LRFD run whose
// performance table weighs the moments of an elastic-plastic and a steel pipe section against
// their factored capacities, and a steel pipe in an elastic subgrade with the deflection versus
// length study and the pile-head stiffness matrix, held against the closed forms of a beam on an
// elastic foundation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

// g++ 12 at -O3 takes a short literal prepended to a string for a memcpy that may overlap
// itself (a false -Wrestrict, its bug 105329).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace vgo {
namespace {

using testing::Lines_Of;

constexpr double kPi = 3.14159265358979323846;

std::string Fixture(const std::string& name) {
  return testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
}

std::string Printed(const char* format, double a, double b = 0.0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// The plot records whose label (column 81 on, or column 121 for Line 14) starts with `label`.
std::vector<std::string> Records(const std::string& plot, const std::string& label, std::size_t column = 80) {
  std::vector<std::string> out;
  for (const std::string& line : Lines_Of(plot)) {
    if (line.size() > column && line.compare(column, label.size(), label) == 0) out.push_back(line);
  }
  return out;
}

// The numbers before the label of a record.
std::vector<double> Values(const std::string& record, std::size_t column = 80) {
  std::istringstream in(record.substr(0, column));
  std::vector<double> out;
  for (double v; in >> v;) out.push_back(v);
  return out;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The first line at or after `from` that starts with `prefix`.
std::size_t Find_Line(const std::vector<std::string>& lines, const std::string& prefix, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) == 0) return i;
  }
  return lines.size();
}

double Field(const std::string& line, std::size_t at, std::size_t width) { return std::stod(line.substr(at, width)); }

// ---- LRFD: two combinations, an elastic-plastic pipe over a steel pipe ----

struct Combination {
  double H, M, V, phi;
  std::string name;
};

// An LRFD fixture: a pile of an elastic-plastic pipe section over a steel pipe section in soft
// clay, 100 increments, two combinations, in the units of its run.
struct LRFD_Fixture {
  std::string file;
  Combination combinations[3];
  double section_bottom;     // bottom of section 1 below the head
  double Mp_top, Mp_bottom;  // plastic moments of section 1 at its top and bottom
  double D, t, Fy;           // the steel pipe, in the section units (in, ksi; m, kPa)
  double thrust_to_pile;     // a Line 4 thrust times this is the pile's axial load
  double capacity_to_pile;   // a section moment times this is the pile's moment
  int failing_combination;   // the one row that fails is this combination's section 1
};

constexpr int kNodes = 101;

double Plastic_Moment_At(const LRFD_Fixture& f, double x) {
  return f.Mp_top + (f.Mp_bottom - f.Mp_top) * x / f.section_bottom;
}

// What Write_Real_Field(v, 10) may have rounded away: F9.0 above 10000, at most F9.3 below.
double Printed_Tolerance(double v) { return (std::fabs(v) > 10000.0 ? 0.5 : 5.0E-4) + 1.0E-7 * std::fabs(v); }

// The summary rows and the performance table of an LRFD run, against the factored loads, the
// node values of its Line 10 records and the capacities worked from the sections.
void Check_LRFD_Summary_And_Performance(const testing::Finished_Run& run, const LRFD_Fixture& f) {
  const std::vector<std::string> lines = Lines_Of(run.report);
  // Summary rows: type 1 labels with the factored shear, moment and axial load.
  const std::size_t summary = Find_Line(lines, "----  ----", Find_Line(lines, std::string(27, ' ') + "Summary of Pile"));
  ASSERT_LT(summary + 2, lines.size());
  for (int c = 1; c <= 2; ++c) {
    const Combination& k = f.combinations[c];
    const std::vector<std::string> row = Words(lines[summary + static_cast<std::size_t>(c)]);
    ASSERT_GE(row.size(), 9u);
    EXPECT_EQ(row[1] + row[2] + row[3], "1V=");
    EXPECT_NEAR(std::stod(row[4]), k.H, Printed_Tolerance(k.H));
    EXPECT_NEAR(std::stod(row[7]), k.M, Printed_Tolerance(k.M));
    EXPECT_NEAR(std::stod(row[8]), k.V, Printed_Tolerance(k.V));
  }

  // The nominal capacities of the steel pipe by thrust, from its own Line 4 records (section 1
  // writes the first two). Each lies between the moment of first yield under the thrust and the
  // fully plastic moment of a thin ring under it.
  const std::vector<std::string> line4 = Records(run.plot, "Line 4 :");
  ASSERT_EQ(line4.size(), 4u);
  const double d = f.D - 2.0 * f.t;
  const double A = 0.7853981633974483 * (f.D * f.D - d * d);
  const double S = 0.04908738521234052 * (std::pow(f.D, 4) - std::pow(d, 4)) / (f.D / 2.0);
  const double Z = (std::pow(f.D, 3) - std::pow(d, 3)) / 6.0;
  double pipe_capacity[3] = {0, 0, 0};  // by combination, in the pile's moment unit
  for (int k = 2; k < 4; ++k) {
    const std::vector<double> v = Values(line4[static_cast<std::size_t>(k)]);
    ASSERT_EQ(v.size(), 3u);
    const double P = v[1];
    const double first_yield = (f.Fy - P / A) * S * f.capacity_to_pile;
    const double plastic = f.Fy * Z * std::cos(kPi * P / (2.0 * f.Fy * A)) * f.capacity_to_pile;
    EXPECT_GT(v[2], first_yield) << "thrust " << P;
    EXPECT_LT(v[2], plastic) << "thrust " << P;
    for (int c = 1; c <= 2; ++c) {
      if (std::fabs(P * f.thrust_to_pile - f.combinations[c].V) < 1.0E-6 * f.combinations[c].V) {
        pipe_capacity[c] = v[2];
      }
    }
  }

  // Node values of each combination from its Line 10 records: position, y, M, V, p.
  const std::vector<std::string> line10 = Records(run.plot, "Line 10(");
  ASSERT_EQ(line10.size(), 2u * kNodes);
  const std::vector<std::string> line13 = Records(run.plot, "Line 13:");
  ASSERT_EQ(line13.size(), 2u);

  const std::size_t dashes =
      Find_Line(lines, "----   -------   ----------", Find_Line(lines, std::string(19, ' ') + "LRFD Performance"));
  ASSERT_LT(dashes + 6, lines.size());
  int failed = 0;
  for (int c = 1; c <= 2; ++c) {
    const Combination& k = f.combinations[c];
    // Largest moment and shear of each section: node 1 and the nodes down to the bottom of
    // section 1 belong to it; the earlier node keeps a tie.
    double M[3] = {0, 0, 0};
    double V[3] = {0, 0, 0};
    double x_of_M[3] = {0, 0, 0};
    for (int i = 1; i <= kNodes; ++i) {
      const std::vector<double> v = Values(line10[static_cast<std::size_t>((c - 1) * kNodes + i - 1)]);
      const int s = (i == 1 || v[0] <= f.section_bottom) ? 1 : 2;
      if (std::fabs(v[2]) > std::fabs(M[s])) {
        M[s] = v[2];
        x_of_M[s] = v[0];
      }
      if (std::fabs(v[3]) > std::fabs(V[s])) V[s] = v[3];
    }
    const std::vector<double> head = Values(line13[static_cast<std::size_t>(c - 1)]);
    EXPECT_NEAR(head[0], k.H, 1.0E-6 * k.H);
    for (int s = 1; s <= 2; ++s) {
      const std::string& row = lines[dashes + static_cast<std::size_t>(2 * (c - 1) + s)];
      ASSERT_EQ(row.size(), 121u + 256u);
      EXPECT_EQ(row.substr(0, 11), Printed("%3.0f %7.0f", c, s));
      EXPECT_EQ(Field(row, 14, 10), k.phi);
      // The elastic-plastic section yields at the plastic moment of the node of its largest
      // moment, the steel pipe at its nominal capacity under the combination's thrust.
      const double C = k.phi * (s == 1 ? Plastic_Moment_At(f, x_of_M[1]) : pipe_capacity[c]);
      EXPECT_NEAR(Field(row, 30, 10), C, Printed_Tolerance(C)) << c << " " << s;
      EXPECT_NEAR(Field(row, 43, 10), M[s], Printed_Tolerance(M[s])) << c << " " << s;
      const double fraction = M[s] / C;
      EXPECT_NEAR(Field(row, 56, 10), fraction, 6.0E-5) << c << " " << s;
      // The fraction is held against phi, not against 1.
      const bool fails = !(k.phi > fraction);
      EXPECT_EQ(row.substr(69, 13), fails ? "  > FAIL <   " : "    Pass     ") << c << " " << s;
      EXPECT_EQ(fails, c == f.failing_combination && s == 1) << c << " " << s;
      failed += fails ? 1 : 0;
      EXPECT_NEAR(Field(row, 82, 10), V[s], Printed_Tolerance(V[s])) << c << " " << s;
      EXPECT_NEAR(Field(row, 95, 10), head[1], 5.0E-4);
      std::string name = k.name;
      name.resize(256, ' ');
      EXPECT_EQ(row.substr(121), name);
    }
    if (c == f.failing_combination) {
      // The designed failure: the elastic-plastic section carries less than its factored
      // capacity, but more than phi times it.
      EXPECT_LT(M[1], k.phi * Plastic_Moment_At(f, x_of_M[1]));
      EXPECT_GT(M[1] / (k.phi * Plastic_Moment_At(f, x_of_M[1])), k.phi);
    }
  }
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(lines[dashes + 5], "");
  EXPECT_EQ(lines[dashes + 6], "1 LRFD load combinations have failed.");
  EXPECT_NE(run.report.find("**** Warning - Failure for One or More LRFD Load Cases ****"), std::string::npos);
  EXPECT_EQ(run.report.find("The analysis ended normally."), std::string::npos);

  // Every combination writes the LRFD Line 11 with no points, and no study runs.
  EXPECT_EQ(Records(run.plot, "Line 11: Num. points on Ytop vs. Length curve for LRFD load case ").size(), 2u);
  EXPECT_TRUE(Records(run.plot, "Line 12:").empty());
}

// 45 ft (540 in) in soft clay, h = 5.4 in:
//   section 1, 15 ft: elastic-plastic pipe, Mp 2.4E6 in-lb at the head rising to 3.0E6 at 180 in;
//   section 2, 30 ft: steel pipe 24 in x 0.5 in, Fy 36 ksi, E 29E6 psi;
//   loads: DL (H 10000 lbs, M 100000 in-lbs, V 100000 lbs), LL (8000, 50000, 50000 and a
//   distributed load from 5 lb/in at the head to 0 at 10 in);
//   combination 1 "Strength I": 1.25 DL + 1.75 LL, phi 0.9; combination 2 "  Service
//   combination": 0.9 DL + 1.5 Sp (no special load), phi 1.0.
const LRFD_Fixture kUSFixture{
    "keyword_lrfd_two_sections.vgo",
    {{0, 0, 0, 0, ""},
     {1.25 * 10000 + 1.75 * 8000, 1.25 * 100000 + 1.75 * 50000, 1.25 * 100000 + 1.75 * 50000, 0.9, "Strength I"},
     {0.9 * 10000, 0.9 * 100000, 0.9 * 100000, 1.0, "  Service combination"}},
    180.0,
    2.4E6,
    3.0E6,
    24.0,
    0.5,
    36.0,
    1000.0,
    1000.0,
    1};

// The same pile in SI units: 13.5 m, h = 0.135 m; section 1 of 4.5 m with Mp 270 to 340 kN-m,
// section 2 a 610 mm x 12.7 mm pipe of Fy 248000 kPa; DL (44 kN, 11 kN-m, 440 kN), LL (36, 5.6,
// 220 and a distributed load from 0.9 kN/m at the head to 0 at 0.25 m); no load case, so the
// stiffness cases take the default head loads.
const LRFD_Fixture kSIFixture{"keyword_lrfd_two_sections_si.vgo",
                              {{0, 0, 0, 0, ""},
                               {1.25 * 44 + 1.75 * 36, 1.25 * 11 + 1.75 * 5.6, 1.25 * 440 + 1.75 * 220, 0.9, "Strength I"},
                               {0.9 * 44, 0.9 * 11, 0.9 * 440, 1.0, "  Service combination"}},
                              4.5,
                              270.0,
                              340.0,
                              0.61,
                              0.0127,
                              248000.0,
                              1.0,
                              1.0,
                              1};

TEST(KeywordStudyRuns, LRFDCombinationsWeighedAgainstTheFactoredCapacities) {
  const testing::Finished_Run run = testing::Run_Whole_Input(Fixture(kUSFixture.file));
  // Warning 400 is the only warning: its code is the end code.
  ASSERT_EQ(run.end_code, -400) << run.runtime;
  const std::vector<std::string> lines = Lines_Of(run.report);

  // The factored pile-head loads, each factor times its type's total.
  for (int c = 1; c <= 2; ++c) {
    const Combination& k = kUSFixture.combinations[c];
    EXPECT_NE(run.report.find("Factored Horizontal Force = " + Printed("%24.2f", k.H) + " lbs\n" +
                              "Factored Vertical Force   = " + Printed("%24.2f", k.V) + " lbs\n" +
                              "Factored Moment           = " + Printed("%24.2f", k.M) + " in-lbs\n"),
              std::string::npos)
        << "combination " << c;
  }
  // Two distinct thrusts, the smaller first.
  EXPECT_NE(run.report.find("------   ---------------------\n" +
                            Printed("%4.0f%16.3f", 1, kUSFixture.combinations[2].V) + "\n" +
                            Printed("%4.0f%16.3f", 2, kUSFixture.combinations[1].V) + "\n"),
            std::string::npos);

  // The LL distributed load averaged over the increments of the three nodes it reaches: the
  // head node takes the mean over its half increment on the pile (0 to 2.7 in).
  const double h = 5.4;
  const double w[3] = {(5.0 * 2.7 - 0.25 * 2.7 * 2.7) / (h / 2.0), (5.0 * 5.4 - 0.25 * (8.1 * 8.1 - 2.7 * 2.7)) / h,
                       (5.0 * 1.9 - 0.25 * (100.0 - 8.1 * 8.1)) / h};
  const std::string table = "----------   ----------------\n" + Printed("%10.2f   %10.2f", 0.0, w[0]) + "\n" +
                            Printed("%10.2f   %10.2f", h, w[1]) + "\n" + Printed("%10.2f   %10.2f", 2 * h, w[2]) +
                            "\n";
  const std::size_t first_table = run.report.find(table);
  ASSERT_NE(first_table, std::string::npos);
  // Once for each combination, before its page.
  EXPECT_NE(run.report.find(table, first_table + 1), std::string::npos);
  // Combination 1 carries 1.75 times it at its nodes (the last column of its node table).
  const std::size_t page1 = Find_Line(lines, "Load Case No. 1:  Strength I");
  const std::size_t rows1 = Find_Line(lines, "---------- ----------", page1) + 1;
  ASSERT_LT(rows1 + 3, lines.size());
  for (int i = 0; i < 3; ++i) {
    const std::string& row = lines[rows1 + static_cast<std::size_t>(i)];
    EXPECT_EQ(row.substr(row.size() - 11), " " + Printed("%10.4f", 1.75 * w[i])) << "node " << i + 1;
  }

  Check_LRFD_Summary_And_Performance(run, kUSFixture);
}

// An EI-only LRFD run stops before the LRFD load report, so no combination thrust is ever
// formed: both sections are computed for the list the reader built from the unfactored LRFD
// axial loads (100000 and 50000 lbs, so 50 and 100 kips), not for an empty list.
TEST(KeywordStudyRuns, EIOnlyLRFDRunComputesItsSectionsForTheUnfactoredAxialLoads) {
  std::string input = Fixture(kUSFixture.file);
  const std::string option = "ComputeEIOnly NO";
  const std::size_t at = input.find(option);
  ASSERT_NE(at, std::string::npos);
  input.replace(at, option.size(), "ComputeEIOnly YES");
  const testing::Finished_Run run = testing::Run_Whole_Input(input);
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  EXPECT_NE(run.report.find("Number of Axial Thrust Force Values Determined from Input Data = 2\n"), std::string::npos);
  const std::vector<std::string> line4 = Records(run.plot, "Line 4");
  ASSERT_EQ(line4.size(), 4u);
  for (std::size_t r = 0; r < line4.size(); ++r) {
    const std::vector<double> v = Values(line4[r]);
    ASSERT_EQ(v.size(), 3u) << line4[r];
    EXPECT_GT(v[0], 1.0) << line4[r];
    EXPECT_EQ(v[1], r % 2 == 0 ? 50.0 : 100.0) << line4[r];
    EXPECT_GT(v[2], 0.0) << line4[r];
  }
}

// In SI units the capacities and moments are kilonewton-metres throughout. The run also asks
// for the stiffness matrix: its twenty cases form the LRFD nodal loads again (so their table is
// printed once per combination and once per stiffness case) and, with no load case in the
// file, take the default head loads of 10 lbs and 100 in-lbs in kN and kN-m.
TEST(KeywordStudyRuns, LRFDInSIUnitsWithTheStiffnessMatrix) {
  const testing::Finished_Run run = testing::Run_Whole_Input(Fixture(kSIFixture.file));
  ASSERT_EQ(run.end_code, -400) << run.runtime;
  Check_LRFD_Summary_And_Performance(run, kSIFixture);

  std::size_t tables = 0;
  for (std::size_t at = run.report.find("Distributed Lateral Loads for LRFD:"); at != std::string::npos;
       at = run.report.find("Distributed Lateral Loads for LRFD:", at + 1)) {
    ++tables;
  }
  EXPECT_EQ(tables, 2u + 20u);
  const std::vector<std::string> line14 =
      Records(run.plot, "  Line 14: V, M, K22, K23, K32, K33, ytop, theta", 120);
  ASSERT_EQ(line14.size(), 10u);
  for (int k = 1; k <= 10; ++k) {
    const std::vector<double> v = Values(line14[static_cast<std::size_t>(k - 1)], 120);
    ASSERT_EQ(v.size(), 8u);
    const double f = k == 1 ? static_cast<double>(0.1f) : std::log10(static_cast<double>(k));
    EXPECT_LT(std::fabs(v[0] / (0.04448220133781433 * f) - 1.0), 1.0E-7) << "level " << k;
    EXPECT_LT(std::fabs(v[1] / (0.011298480443656445 * f) - 1.0), 1.0E-7) << "level " << k;
  }
  // The stiffness cases add no summary record.
  EXPECT_EQ(Records(run.plot, "Line 13:").size(), 2u);
}

// ---- A steel pipe in an elastic subgrade: length study and head stiffness ----

// The fixture: a 60 ft (720 in) steel pipe, 24 in x 0.5 in, in 200 increments, in an elastic
// subgrade of 100 pci over its whole length, so the soil modulus is 100 x 24 = 2400 lb/in2
// everywhere. The loads keep the pipe far below first yield, so it bends on its elastic
// stiffness and the pile is a beam on an elastic foundation: beta = (Es / 4 E I)^(1/4) is about
// 0.0095 per inch, beta L about 6.8, beta h 0.034. Case 1: 10000 lbs and 1E6 in-lbs at the head
// (the scale of the stiffness cases); case 2: 10000 lbs alone, with the length study.
constexpr double kLength = 720.0;
constexpr double kShear = 10000.0;
constexpr double kMoment = 1.0E6;
const double kEI = 29.0E6 * 0.04908738521234052 * (std::pow(24.0, 4) - std::pow(23.0, 4));
constexpr double kEs = 100.0 * 24.0;
const double kBeta = std::pow(kEs / (4.0 * kEI), 0.25);

// The finite-difference solution and the sliced section stay within this of the closed forms.
constexpr double kClosedFormTolerance = 0.002;

double Relative(double value, double expected) { return std::fabs(value - expected) / std::fabs(expected); }

TEST(KeywordStudyRuns, LengthStudyAndHeadStiffnessOfAPipeInAnElasticSubgrade) {
  const testing::Finished_Run run = testing::Run_Whole_Input(Fixture("keyword_pipe_subgrade_studies.vgo"));
  ASSERT_EQ(run.end_code, 0) << run.runtime;
  const std::vector<std::string> lines = Lines_Of(run.report);

  // Case 1, a long free-head pile: y = 2 beta (V + beta M) / Es.
  const std::vector<std::string> line13 = Records(run.plot, "Line 13:");
  ASSERT_EQ(line13.size(), 2u);
  EXPECT_LT(Relative(Values(line13[0])[1], 2.0 * kBeta * (kShear + kBeta * kMoment) / kEs), kClosedFormTolerance);

  // The study of case 2: twenty rows at lengths stepped down in single precision.
  const std::vector<std::string> line11 = Records(run.plot, "Line 11:");
  ASSERT_EQ(line11.size(), 2u);
  EXPECT_EQ(line11[0], "    0" + std::string(75, ' ') + "Line 11: Num. points on Ytop vs. Length curve for load case 1");
  EXPECT_EQ(line11[1],
            "   20" + std::string(75, ' ') + "Line 11: Num. points on Ytop vs. pile length curve for load case 2");
  const std::vector<std::string> line12 = Records(run.plot, "Line 12: pile length, Ytop, Mmax, Vmax");
  ASSERT_EQ(line12.size(), 20u);
  const std::size_t table = Find_Line(lines, "-----------  ------------  ------------  ------------");
  ASSERT_LT(table + 20, lines.size());
  const std::size_t heading = Find_Line(lines, std::string(12, ' ') + "Pile-head Deflection vs. Pile Length");
  ASSERT_LT(heading, table);
  EXPECT_EQ(lines[heading], std::string(12, ' ') + "Pile-head Deflection vs. Pile Length for Load Case 2");
  EXPECT_EQ(lines[heading + 3], "Boundary Condition Type 1, Shear and Moment");
  EXPECT_EQ(lines[table - 1], "  inches        inches        ln-lbs          lbs ");
  // The semi-infinite beam under a head shear: y = 2 V beta / Es, largest moment
  // (V / beta) exp(-pi/4) sin(pi/4); a nearly rigid pile (beta L = 0.34): y = 4 V / (Es L).
  const double long_y = 2.0 * kShear * kBeta / kEs;
  const double long_M = kShear / kBeta * std::exp(-kPi / 4.0) * std::sin(kPi / 4.0);
  for (int k = 0; k < 20; ++k) {
    const float step = 0.05f * static_cast<float>(k);
    const double L = static_cast<double>(1.0f - step) * kLength;
    const std::string& record = line12[static_cast<std::size_t>(k)];
    // Four ES15.7 fields, then the label from column 81.
    EXPECT_EQ(record.size(), 80u + 38u);
    EXPECT_EQ(record.substr(60, 20), std::string(20, ' '));
    const std::vector<double> v = Values(record);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_LT(Relative(v[0], L), 1.0E-7) << "row " << k + 1;
    EXPECT_NEAR(v[3], kShear, 1.0E-3) << "row " << k + 1;
    if (kBeta * L >= 5.0) {
      EXPECT_LT(Relative(v[1], long_y), kClosedFormTolerance) << "row " << k + 1;
      EXPECT_LT(Relative(v[2], long_M), kClosedFormTolerance) << "row " << k + 1;
    }
    // Below the critical length the head deflects more at every shorter pile.
    if (k > 0 && kBeta * L < 3.5) {
      EXPECT_GT(v[1], Values(line12[static_cast<std::size_t>(k - 1)])[1]) << "row " << k + 1;
    }
    // The report's row holds the same values.
    const std::string& row = lines[table + 1 + static_cast<std::size_t>(k)];
    ASSERT_EQ(row.size(), 52u);
    EXPECT_LT(Relative(Field(row, 0, 10), v[0]), 1.0E-6);
    EXPECT_LT(Relative(Field(row, 10, 14), v[1]), 1.0E-6);
  }
  EXPECT_LT(Relative(Values(line12[19])[1], 4.0 * kShear / (kEs * static_cast<double>(1.0f - 0.95f) * kLength)),
            0.005);
  EXPECT_EQ(line12[0].substr(0, 15), "  7.2000000E+02");
  // The full length is the case itself.
  EXPECT_EQ(line12[0].substr(15, 15), line13[1].substr(15, 15));

  // The stiffness cases run on the pile at its input length, though the study of case 2 left it
  // at 36 in. A long beam: K22 = Es / beta, K23 = K32 = Es / (2 beta^2), K33 = Es / (2 beta^3).
  const std::vector<std::string> line14 =
      Records(run.plot, "  Line 14: V, M, K22, K23, K32, K33, ytop, theta", 120);
  ASSERT_EQ(line14.size(), 10u);
  for (int k = 1; k <= 10; ++k) {
    const std::string& record = line14[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(record.size(), 120u + 48u);
    const std::vector<double> v = Values(record, 120);
    ASSERT_EQ(v.size(), 8u);
    const double f = k == 1 ? static_cast<double>(0.1f) : std::log10(static_cast<double>(k));
    EXPECT_LT(Relative(v[0], kShear * f), 1.0E-7) << "level " << k;
    EXPECT_LT(Relative(v[1], kMoment * f), 1.0E-7) << "level " << k;
    EXPECT_LT(Relative(v[2], kEs / kBeta), kClosedFormTolerance) << "level " << k;
    EXPECT_LT(Relative(v[3], kEs / (2.0 * kBeta * kBeta)), kClosedFormTolerance) << "level " << k;
    EXPECT_LT(Relative(v[4], kEs / (2.0 * kBeta * kBeta)), kClosedFormTolerance) << "level " << k;
    EXPECT_LT(Relative(v[5], kEs / (2.0 * std::pow(kBeta, 3))), kClosedFormTolerance) << "level " << k;
    // Head deflection of the fixed-head shear case: V / K22.
    EXPECT_LT(Relative(v[6], v[0] / v[2]), 1.0E-6) << "level " << k;
  }
  // Summary first, then the stiffness tables.
  const std::size_t summary = Find_Line(lines, std::string(27, ' ') + "Summary of Pile Response(s)");
  const std::size_t stiffness = Find_Line(lines, std::string(18, ' ') + "Computed Pile-head Stiffness Matrix Values");
  EXPECT_LT(summary, stiffness);
  ASSERT_LT(stiffness, lines.size());
  EXPECT_EQ(lines[stiffness + 1], std::string(20, ' ') + "K22, K23, K32, K33 for Pile  Head");
  // The stiffness cases print no page of their own.
  EXPECT_EQ(run.report.find("for Lateral Loading for Load Case Number 3"), std::string::npos);
  EXPECT_NE(run.runtime.find("Completed Analysis 2\n\nComputing pile-head stiffness matrix components.\n"),
            std::string::npos);
}


// The stiffness cases carry their head load alone, whatever the last case's distributed load
// and whatever a length study of it left: the pile of the fixture under 50 lb/in from the head
// to 240 in gives the same stiffness records and tables with the study of case 2 as without
// it, and as without the distributed load.
TEST(KeywordStudyRuns, StiffnessMatrixIsThatOfThePileWhateverTheDistributedLoadAndTheLengthStudy) {
  std::string with_study = Fixture("keyword_pipe_subgrade_studies.vgo");
  const std::string loads = "2 1 10000 0 0 0\n0\n";
  const std::size_t at = with_study.find(loads);
  ASSERT_NE(at, std::string::npos);
  with_study.replace(at, loads.size(), "2 1 10000 0 0 0\n2\n1 0 50\n2 240 50\n");
  std::string without_study = with_study;
  without_study.replace(at, 15, "2 1 10000 0 0 1");

  const testing::Finished_Run study = testing::Run_Whole_Input(with_study);
  const testing::Finished_Run plain = testing::Run_Whole_Input(without_study);
  ASSERT_EQ(study.end_code, 0) << study.runtime;
  ASSERT_EQ(plain.end_code, 0) << plain.runtime;
  ASSERT_EQ(Records(study.plot, "Line 12:").size(), 20u);
  ASSERT_TRUE(Records(plain.plot, "Line 12:").empty());

  const std::string label = "  Line 14: V, M, K22, K23, K32, K33, ytop, theta";
  const std::vector<std::string> with_records = Records(study.plot, label, 120);
  ASSERT_EQ(with_records.size(), 10u);
  EXPECT_EQ(with_records, Records(plain.plot, label, 120));
  // The distributed load moves the head of the load case, not the stiffness cases'.
  EXPECT_EQ(with_records, Records(testing::Run_Whole_Input(Fixture("keyword_pipe_subgrade_studies.vgo")).plot, label, 120));

  // The report's stiffness chapter, to its end, is the same text.
  const std::string chapter = std::string(18, ' ') + "Computed Pile-head Stiffness Matrix Values";
  const std::size_t with_at = study.report.find(chapter);
  const std::size_t plain_at = plain.report.find(chapter);
  ASSERT_NE(with_at, std::string::npos);
  ASSERT_NE(plain_at, std::string::npos);
  EXPECT_EQ(study.report.substr(with_at), plain.report.substr(plain_at));
}

// The fixture with one change each, run whole. An elastic subgrade of 1E+20 (the upper
// limit) leaves the fixed-head shear cases with a head movement below the rounding of the
// solution, exactly 0 at level 2: its stiffness is no number, and the run ends with Runtime
// Error No. 93 instead of Not-a-Number in the tables and the Line 14 records. A deflection
// limit of 0.001 in, which the linear subgrade's first case passes when it converges at its
// sixth iteration at 0.154 in, ends the run with Runtime Error No. 9 (the build before
// this rule ended it normally).
TEST(KeywordStudyRuns, ResultsThatAreNoNumbersOrBeyondTheLimitEndTheRunWithAnError) {
  struct Case {
    std::string from;
    std::string to;
    int end_code;
    std::string runtime_text;
  };
  const Case cases[] = {
      {"110 100\n110 100\n", "110 1e20\n110 1e20\n", 293,
       "\nProblem:  The pile-head stiffness K22 at level 2 of the pile-head stiffness matrix is not a number.\n"},
      {"MaxDeflection 10.0\n", "MaxDeflection 0.001\n", 209,
       "\nProblem:  The computed deflection is larger than the specified excess deflection limit.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string input = Fixture("keyword_pipe_subgrade_studies.vgo");
    const std::size_t at = input.find(c.from);
    ASSERT_NE(at, std::string::npos);
    input.replace(at, c.from.size(), c.to);
    const testing::Finished_Run run = testing::Run_Whole_Input(input);
    EXPECT_EQ(run.end_code, c.end_code) << run.runtime;
    EXPECT_NE(run.runtime.find(c.runtime_text), std::string::npos) << run.runtime;
    EXPECT_TRUE(Records(run.plot, "Line 14:").empty());
    EXPECT_EQ(run.report.find("Not-a-Number"), std::string::npos);
    EXPECT_EQ(run.report.find("The analysis ended normally."), std::string::npos);
  }
}

}  // namespace
}  // namespace vgo
