// Summary of pile responses: a row per case from the case summaries that the result pages
// left behind, "Line 13" per case, and the LRFD performance table. The texts are the report's
// own, blanks included; the rows of load types 2 and 5 are one column shorter than the others
// because their labels are.
#include "control/pile_response_summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/array_index.h"
#include "core/field_writers.h"
#include "core/finite_results.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "core/plot_records.h"
#include "input/lrfd_load_report.h"

namespace vgo {

namespace {

void Integer_Field(Text_Channel& report, int value, int width) { Write_Integer_Field(report, value, width); }

void Write_Chapter_Heading(Text_Channel& report) {
  report.empty_lines(3);
  report.line(std::string(80, '-'));
  report.line(std::string(27, ' ') + "Summary of Pile Response(s)");
  report.line(std::string(80, '-'));
  report.empty_lines(2);
}

void Write_Column_Heading(Engine_State& state) {
  auto& report = state.files.report;
  const int iunits = state.options.IUNITS;
  if (!state.options.UseLRFD) {
    report.line("Definitions of Pile-head Loading Conditions:");
    report.end_line();
    if (iunits == i_USCS) {
      Write_Lines(report, {"Load Type 1: Load 1 = Shear, lbs, and Load 2 = Moment, in-lbs",
                           "Load Type 2: Load 1 = Shear, lbs, and Load 2 = Slope, radians",
                           "Load Type 3: Load 1 = Shear, lbs, and Load 2 = Rotational Stiffness, in-lbs/radian",
                           "Load Type 4: Load 1 = Top Deflection, inches, and Load 2 = Moment, in-lbs",
                           "Load Type 5: Load 1 = Top Deflection, inches, and Load 2 = Slope, radians", "", ""});
    } else if (iunits == i_SI) {
      Write_Lines(report, {"Load Type 1: Load 1 = Shear, kN, and Load 2 = Moment, kN-m ",
                           "Load Type 2: Load 1 = Shear, kN, and Load 2 = Slope, radians",
                           "Load Type 3: Load 1 = Shear, kN, and Load 2 = Rotational Stiffness, kN-m/radian",
                           "Load Type 4: Load 1 = Top Deflection, m, and Load 2 = Moment, kN-m",
                           "Load Type 5: Load 1 = Top Deflection, m, and Load 2 = Slope, radians", "", ""});
    }
    report.line("               Pile-head      Pile-head ");
    report.line(
        "Load  Load    Condition 1    Condition 2        Axial        Pile-head       Maximum        Maximum       "
        "Pile-head  ");
    if (iunits == i_USCS) {
      report.line(
          "Case  Type    V(lbs) or     in-lb, rad.,       Loading      Deflection       Moment          Shear        "
          "Rotation   ");
      report.line(
          " No.   No.    y(inches)     or in-lb/rad.        lbs          inches         in-lbs           lbs          "
          "radians   ");
    } else if (iunits == i_SI) {
      report.line(
          "Case  Type    V(kN) or       kN-m, rad.,       Loading      Deflection       Moment          Shear        "
          "Rotation   ");
      report.line(
          " No.   No.    y(meters)      or kN-m/rad.        kN           meters          kN-m            kN           "
          "radians   ");
    }
  } else {
    report.line(
        "Load  Load      Pile-head     Pile-head         Axial        Pile-head       Maximum        Maximum       "
        "Pile-Head  ");
    if (iunits == i_USCS) {
      report.line(
          "Case  Type        Shear         Moment           Load        Deflection       Moment         Shear        "
          "Rotation    ");
      report.line(
          " No.   No.         lbs          in-lbs           lbs          inches          in-lbs          lbs          "
          "radians   ");
    } else if (iunits == i_SI) {
      report.line(
          "Case  Type       Shear          Moment           Load        Deflection       Moment         Shear        "
          "Rotation   ");
      report.line(
          " No.   No.    kilonewtons        kN-m             kN           meters          kN-m           kN           "
          "radians   ");
    }
  }
  report.line(
      "----  ----  --------------  --------------  -------------  -------------  -------------  -------------  "
      "-------------");
}

struct Row_Labels {
  std::string_view first;
  std::string_view second;
};

// By head load type; row 0 is unused.
constexpr std::array<Row_Labels, kNumberOfHeadLoadTypes + 1> kRowLabels{{{"", ""},
                                                                         {"    1   V =", "  M ="},
                                                                         {"   2   V =", "  S ="},
                                                                         {"    3   V =", "  R ="},
                                                                         {"    4   y =", "  M ="},
                                                                         {"   5   y =", "  S ="}}};

void Write_Summary_Row(Engine_State& state, int lc) {
  auto& report = state.files.report;
  const auto& cases = state.load_cases;
  const auto& lrfd = state.lrfd;
  const auto& summary = state.case_summary;
  const bool use_lrfd = state.options.UseLRFD;
  // The factored loads of an LRFD combination are a shear and a moment.
  const int t = use_lrfd ? kHeadShearAndMoment : cases.i_LoadType[At(lc)];
  if (t < 1 || t > kNumberOfHeadLoadTypes) return;
  const double load1 = use_lrfd ? lrfd.rd_FactoredShear[At(lc)] : cases.rd_Load1[At(lc)];
  const double load2 = use_lrfd ? lrfd.rd_FactoredMoment[At(lc)] : cases.rd_Load2[At(lc)];
  const double axial = use_lrfd ? lrfd.rd_FactoredAxial[At(lc)] : cases.rd_AxialLoad[At(lc)];
  Integer_Field(report, lc, 3);
  Write_Spaces(report, 1);
  report.write(kRowLabels[At(t)].first);
  Write_Real_Field(report, load1, 11);
  report.write(kRowLabels[At(t)].second);
  Write_Real_Field(report, load2, 11);
  Write_Real_Field(report, axial, 15);
  Write_Real_Field(report, summary.rd_SummaryHeadDeflection[At(lc)], 15);
  Write_Real_Field(report, summary.rd_SummaryMaxMoment[At(lc)], 15);
  Write_Spaces(report, 4);
  Write_Real_Field(report, summary.rd_SummaryMaxShear[At(lc)], 11);
  // A case that did not converge to numbers still gets a readable row: the slope field names
  // a NaN as the other fields of the row do, in its own 15 columns.
  const double slope = summary.rd_SummaryHeadSlope[At(lc)];
  report.write(std::isnan(slope) ? std::string("   Not-a-Number") : F_Or_ES(slope, 15, 8));
  report.end_line();
}

// The factored moment capacity of section s in combination lc. An elastic-plastic section of
// a solid, pipe or pole shape yields at the plastic moment of the node that carried the
// section's largest moment; H-piles and the nonlinear sections at the nominal capacity of the
// combination's thrust.
double Factored_Capacity(const Engine_State& state, int s, int lc, double phi) {
  const auto& record = state.sections.record[At(s)];
  if (record.Section_Type_Code == kElasticPlasticPile) {
    const int shape = record.Elastic_Shape_Code;
    if (shape == kShapeRectangle || shape == kShapeCircle || shape == kShapePipe || shape == kShapeEmbeddedPole) {
      const int node = Checked_Count(state.section_maxima.i_SectionMaxMomentNode[At(s)][At(lc)], kMaxNodeIndex, "node of the largest moment");
      return phi * state.Node_Plastic_Moment[At(node)];
    }
  }
  const int k = Checked_Count(state.lrfd_thrusts.i_Combination_Thrust_Index[At(lc)], kMaxAxialThrusts, "thrust of a combination");
  return phi * state.m_ei.M_EI_Nominal_Moment_Capacity[At(s)][At(k)];
}

void Write_LRFD_Performance(Engine_State& state, const LRFD_Performance_Table& performance) {
  auto& report = state.files.report;
  const auto& lrfd = state.lrfd;
  const auto& maxima = state.section_maxima;
  const auto& summary = state.case_summary;
  const int cases = Checked_Count(state.load_cases.i_Number_of_Load_Cases, kMaxLRFDCombinations, "load combinations");
  const int sections = Checked_Count(state.sections.i_Number_of_Sections, kMaxSections, "sections");
  Report_Heading(report, 2, "LRFD Performance by Load Case Combination", 2);
  Write_Lines(report,
              {"Load             Resistance    Factored      Maximum      Moment      Pass/Fail     Maximum          "
               "                 ",
               "Case   Section     Factor       Moment        Moment     Fraction     for LRFD    Shear For.    "
               "Pile-Top     Pile-Top ",
               " No.     No.     for Moment    Capacity     Developed    Mobilized     Moment      Developed   "
               "Deflection    Rotation ",
               "                              of Section   in Section   in Section   of Section   in Section    "
               "Developed    Developed   Name of Load Case Combination",
               "----   -------   ----------   ----------   ----------   ----------   ----------   ----------   "
               "----------   ----------   -----------------------------------------"});
  for (int lc = 1; lc <= cases; ++lc) {
    for (int s = 1; s <= sections; ++s) {
      const auto& row = performance.row[At(lc)][At(s)];
      const bool elastic = row.verdict == LRFD_Verdict::Elastic;
      Integer_Field(report, lc, 3);
      Write_Spaces(report, 1);
      Integer_Field(report, s, 7);
      Write_Spaces(report, 3);
      Write_Real_Field(report, performance.rd_AppliedResistanceFactor[At(lc)], 10);
      Write_Spaces(report, 6);
      if (elastic) {
        report.write(" Infinite ");
      } else {
        Write_Real_Field(report, row.rd_FactoredCapacity, 10);
      }
      Write_Spaces(report, 3);
      Write_Real_Field(report, maxima.rd_SectionMaxMoment[At(s)][At(lc)], 10);
      Write_Spaces(report, 3);
      if (elastic) {
        report.write("    N/A   ");
        Write_Spaces(report, 3);
        report.write("    N/A      ");
      } else {
        report.write(F_Or_ES(row.rd_MomentFraction, 10, 4));
        Write_Spaces(report, 3);
        report.write(row.verdict == LRFD_Verdict::Pass ? "    Pass     " : "  > FAIL <   ");
      }
      Write_Real_Field(report, maxima.rd_SectionMaxShear[At(s)][At(lc)], 10);
      Write_Spaces(report, 3);
      Write_Real_Field(report, summary.rd_SummaryHeadDeflection[At(lc)], 10);
      Write_Spaces(report, 3);
      Write_Real_Field(report, summary.rd_SummaryHeadSlope[At(lc)], 10);
      Write_Spaces(report, 3);
      // The title is a 256-character field, trailing blanks included.
      std::string name = lrfd.LRFD_Combination_Name[At(lc)].substr(0, 256);
      name.resize(256, ' ');
      report.write(name);
      report.end_line();
    }
  }
  report.end_line();
  if (performance.i_FailedRows == 0) {
    report.line("All LRFD load combinations have passed for all pile sections.");
  } else {
    report.line(fmt::I0(performance.i_FailedRows) + " LRFD load combinations have failed.");
  }
}

}  // namespace

bool Compute_LRFD_Performance(Engine_State& state, LRFD_Performance_Table& performance) {
  const auto& maxima = state.section_maxima;
  const int cases = Checked_Count(state.load_cases.i_Number_of_Load_Cases, kMaxLRFDCombinations, "load combinations");
  const int sections = Checked_Count(state.sections.i_Number_of_Sections, kMaxSections, "sections");
  performance.i_FailedRows = 0;
  for (int lc = 1; lc <= cases; ++lc) {
    // The factor the combination block of the input echo stated for this combination.
    const double phi = Applied_Resistance_Factor(state.lrfd.rd_ResistanceFactorMoment[At(lc)]);
    performance.rd_AppliedResistanceFactor[At(lc)] = phi;
    // The capacities and mobilized fractions are numbers before a verdict is given: a capacity
    // of zero gives no fraction to judge a section by.
    Finite_Check check;
    for (int s = 1; s <= sections; ++s) {
      auto& row = performance.row[At(lc)][At(s)];
      row = {};
      const double M = maxima.rd_SectionMaxMoment[At(s)][At(lc)];
      check.Note("maximum moment developed", M, "section", s);
      check.Note("maximum shear force developed", maxima.rd_SectionMaxShear[At(s)][At(lc)], "section", s);
      if (state.sections.record[At(s)].Section_Type_Code == kElasticPile) continue;
      row.rd_FactoredCapacity = Factored_Capacity(state, s, lc, phi);
      row.rd_MomentFraction = M / row.rd_FactoredCapacity;
      check.Note("factored moment capacity", row.rd_FactoredCapacity, "section", s);
      check.Note("moment fraction mobilized", row.rd_MomentFraction, "section", s);
      // The fraction is held against the combination's resistance factor, and the moment is
      // signed: a row passes when M < phi C.
      row.verdict = phi > row.rd_MomentFraction ? LRFD_Verdict::Pass : LRFD_Verdict::Fail;
    }
    if (Stopped_On_Non_Finite_Result(state, check, "LRFD load case " + fmt::I0(lc))) return false;
  }
  // Warned once per failing row, and only of a table that is printed.
  for (int lc = 1; lc <= cases; ++lc) {
    for (int s = 1; s <= sections; ++s) {
      if (performance.row[At(lc)][At(s)].verdict != LRFD_Verdict::Fail) continue;
      Add_Warning(state.warnings, -kWarningLRFDOverload);
      ++performance.i_FailedRows;
    }
  }
  return true;
}

void Print_Summary_Of_Pile_Responses(Engine_State& state) {
  if (state.run.b_StiffnessRun) return;
  auto& report = state.files.report;
  const auto& summary = state.case_summary;
  const int cases = Checked_Count(state.load_cases.i_Number_of_Load_Cases, kMaxLoadCases, "load cases");
  Write_Chapter_Heading(report);
  Write_Column_Heading(state);
  for (int lc = 1; lc <= cases; ++lc) Write_Summary_Row(state, lc);
  for (int lc = 1; lc <= cases; ++lc) {
    Write_Plot_Line13(state.files.plot, summary.rd_SummaryHeadShear[At(lc)], summary.rd_SummaryHeadDeflection[At(lc)],
                      summary.rd_SummaryMaxMoment[At(lc)], summary.rd_SummaryMaxShear[At(lc)]);
  }
  if (!state.options.UseLRFD) return;
  // Held here, not in the state: most runs have no LRFD table, and a state member would be
  // cleared at every call of the engine.
  LRFD_Performance_Table performance;
  if (Compute_LRFD_Performance(state, performance)) Write_LRFD_Performance(state, performance);
}

}  // namespace vgo
