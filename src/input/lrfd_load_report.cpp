// LRFD load report: every line here is the report's own, blanks included. The factored loads
// take all thirteen factors of a combination, zero and negative ones too, although only the
// positive ones are printed in its "Factored Load =" line.
#include "input/lrfd_load_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "core/array_index.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"

namespace vgo {

namespace {

// Three texts per load type: the label in the unfactored load table, the label in the totals
// table, and the term that follows a factor in the "Factored Load =" line.
struct Load_Type_Texts {
  std::string_view type;    // 16 characters
  std::string_view totals;  // 17 characters
  std::string_view term;
};

// Entry 0 is empty so that the index equals the load type code, 1 to kNumberOfLRFDLoadTypes; the
// rows follow the factor columns DL, LL, EQ and so on of the factor table.
constexpr std::array<Load_Type_Texts, kNumberOfLRFDLoadTypes + 1> kTypeTexts{{
    {"", "", ""},
    {"Dead Load   (DL)", "Dead Loads   (DL)", "*DL"},
    {"Live Load   (LL)", "Live Loads   (LL)", "*LL"},
    {"Earthquake  (EQ)", "Earthquake   (EQ)", "*EQ"},
    {"Impact Load (IM)", "Impact Load  (IM)", "*IM"},
    {"Wind Load    (W)", "Wind Loads    (W)", "*W "},
    {"Water Load  (HW)", "Water Loads  (HW)", "*HW"},
    {"Ice Load   (Ice)", "Ice Loads   (Ice)", "*Ice"},
    {"Horiz. Soil (Hs)", "Horiz. Soil  (Hs)", "*Hs"},
    {"Live Roof   (Lr)", "Live Roof    (Lr)", "*Lr"},
    {"Rain Load   (Rn)", "Rain Loads   (Rn)", "*Rn"},
    {"Snow Load   (Sn)", "Snow Loads   (Sn)", "*Sn"},
    {"Temperature (Tm)", "Temperature  (Tm)", "*Tm"},
    {"Special     (Sp)", "Special      (Sp)", "*Sp"},
}};

// Sums of the unfactored pile-head loads per load type, indexed by type code with entry 0 unused;
// count is how many loads have that type. Print_Totals_By_Type fills it and Form_Factored_Loads
// multiplies it by the factors.
struct Type_Totals {
  std::array<double, kNumberOfLRFDLoadTypes + 1> horizontal{};
  std::array<double, kNumberOfLRFDLoadTypes + 1> moment{};
  std::array<double, kNumberOfLRFDLoadTypes + 1> vertical{};
  std::array<int, kNumberOfLRFDLoadTypes + 1> count{};
};

// The name is cut or blank-padded to exactly 256 characters, so every row that ends with a name
// has the same width.
std::string Name256(const std::string& name) {
  std::string field = name.substr(0, 256);
  field.resize(256, ' ');
  return field;
}

void Dashes(Text_Channel& report, int n) { report.line(std::string(static_cast<std::size_t>(n), '-')); }

// One row per load, then a point table for each load that has distributed points. A type code
// outside the table leaves the type column out, so the rest of that row starts 31 characters
// further left (15 blanks plus a 16-character label).
void Print_Unfactored_Loads(Engine_State& state, int n) {
  auto& report = state.files.report;
  const auto& lrfd = state.lrfd;
  const bool us = state.options.IUNITS == i_USCS;
  report.empty_lines(3);
  Dashes(report, 79);
  report.line("                  Unfactored Loading Groups for LRFD Analysis");
  Dashes(report, 79);
  report.end_line();
  report.line("Number of Loading Groups = " + fmt::I0(n));
  report.end_line();
  report.line(
      "      Load                    Load                Horiz. Force               Moment                Axial "
      "Force           Number of ");
  report.line(us ? "      Group                   Type                     lbs                  inch-lbs                "
                   "   lbs             Distrib. Lds. "
                 : "      Group                   Type                     kN                     kN-m                "
                   "     kN              Distrib. Lds. ");
  report.line("-----------------      ------------------      ------------------      ------------------      -------------");
  for (int i = 1; i <= n; ++i) {
    std::string line = fmt::I(i, 9);
    const int t = lrfd.i_LRFDLoadType[At(i)];
    if (t >= 1 && t <= kNumberOfLRFDLoadTypes) {
      fmt::put_X(line, 15);
      line += kTypeTexts[At(t)].type;
    }
    Put_F_Or_ES(line, lrfd.rd_LRFDShear[At(i)], 24, 2);
    Put_F_Or_ES(line, lrfd.rd_LRFDMoment[At(i)], 24, 2);
    Put_F_Or_ES(line, lrfd.rd_LRFDAxial[At(i)], 24, 2);
    fmt::put_I(line, lrfd.i_Number_of_LRFD_Dist_Points[At(i)], 14);
    report.line(line);
  }
  for (int i = 1; i <= n; ++i) {
    // The count is limited to the table before points are printed; the heading shows the stored
    // count, and a load with fewer than 1 point prints no table.
    const int points = Checked_Count(lrfd.i_Number_of_LRFD_Dist_Points[At(i)], kMaxLRFDDistPoints, "LRFD load points");
    if (points < 1) continue;
    report.empty_lines(2);
    report.line("Number of Distributed Loading Points Input for Load Group " + fmt::I0(i) + " = " +
                fmt::I0(lrfd.i_Number_of_LRFD_Dist_Points[At(i)]));
    report.end_line();
    report.line("Point           Depth          Distributed Load");
    // The points are distances along the pile in the pile's own length unit, inches in US
    // runs, so the heading says so.
    report.line(us ? "                  in               lb/inch   " : "                  m                kN/m      ");
    report.line("-----     ----------------     ----------------");
    for (int p = 1; p <= points; ++p) {
      report.line(fmt::I(p, 4) + F_Or_ES(lrfd.rd_LRFDDistDepth[At(p)][At(i)], 21, 2) +
                  F_Or_ES(lrfd.rd_LRFDDistLoad[At(p)][At(i)], 21, 2));
    }
  }
}

// Loads with a type outside 1 to kNumberOfLRFDLoadTypes add to no total and no count. All type
// rows are printed, zeros included, and the totals are returned for Form_Factored_Loads.
Type_Totals Print_Totals_By_Type(Engine_State& state, int n) {
  auto& report = state.files.report;
  const auto& lrfd = state.lrfd;
  Type_Totals totals;
  for (int i = 1; i <= n; ++i) {
    const int t = lrfd.i_LRFDLoadType[At(i)];
    if (t < 1 || t > kNumberOfLRFDLoadTypes) continue;
    totals.horizontal[At(t)] += lrfd.rd_LRFDShear[At(i)];
    totals.moment[At(t)] += lrfd.rd_LRFDMoment[At(i)];
    totals.vertical[At(t)] += lrfd.rd_LRFDAxial[At(i)];
    ++totals.count[At(t)];
  }
  report.empty_lines(2);
  report.line("Totals of Unfactored Loads by Load Type for LRFD Analyses:");
  Dashes(report, 58);
  report.end_line();
  report.line("Number of Defined Unfactored Load Cases = " + fmt::I0(n));
  report.end_line();
  report.line("The following table presents the sum of unfactored pile-head loads for each load type.");
  report.end_line();
  report.line(
      "      Load                Horiz. Force               Moment                Axial Force           Number of ");
  report.line(state.options.IUNITS == i_USCS
                  ? "      Type                     lbs                  inch-lbs                   lbs                 "
                    "Loads   "
                  : "      Type                     Kn                     Kn-M                     kN                  "
                    "Loads   ");
  report.line(
      "-----------------      ------------------      ------------------      ------------------      ------------");
  for (int t = 1; t <= kNumberOfLRFDLoadTypes; ++t) {
    report.line(std::string(kTypeTexts[At(t)].totals) + F_Or_ES(totals.horizontal[At(t)], 24, 2) +
                F_Or_ES(totals.moment[At(t)], 24, 2) + F_Or_ES(totals.vertical[At(t)], 24, 2) +
                fmt::I(totals.count[At(t)], 12));
  }
  report.empty_lines(3);
  return totals;
}

// One row per combination; each factor column is 7 characters wide, and a factor of 0 or below
// prints as "    -- " in the same width, so the columns stay aligned.
void Print_Factors(Engine_State& state, int m) {
  auto& report = state.files.report;
  const auto& lrfd = state.lrfd;
  Dashes(report, 77);
  report.line("     Load and Resistance Factors by Load Combinations for LRFD Analyses      ");
  Dashes(report, 77);
  report.end_line();
  report.line("Number of Factored Load Combinations = " + fmt::I0(m));
  report.end_line();
  report.line("Summary of Load and Resistance Factors:");
  report.line("---------------------------------------");
  report.end_line();
  report.line(
      " No.    DL     LL     EQ     IM    Wind   Watr    Ice   Soil   Roof   Rain   Snow   Temp   Spec   M RF   V RF "
      "  Name");
  report.line(
      "----   ----   ----   ----   ----   ----   ----   ----   ----   ----   ----   ----   ----   ----   ----   ---- "
      "  ---------------------");
  for (int c = 1; c <= m; ++c) {
    std::string line = fmt::I(c, 3) + " ";
    for (int t = 1; t <= kNumberOfLRFDLoadTypes; ++t) {
      const double factor = lrfd.rd_LoadFactor[At(t)][At(c)];
      line += factor > 0.0 ? F_Or_ES(factor, 7, 2) : "    -- ";
    }
    // The resistance factors are printed as given, 0 included; the value actually used is printed
    // later through Applied_Resistance_Factor.
    Put_F_Or_ES(line, lrfd.rd_ResistanceFactorMoment[At(c)], 7, 2);
    Put_F_Or_ES(line, lrfd.rd_ResistanceFactorShear[At(c)], 7, 2);
    fmt::put_X(line, 3);
    line += Name256(lrfd.LRFD_Combination_Name[At(c)]);
    report.line(line);
  }
}

// For each combination, each force is the sum over types of factor times the type total. Example:
// DL factor 1.25 and LL factor 1.75, with horizontal totals DL 100 and LL 40, gives H = 125 + 70 =
// 195. H, M and V are stored for Transform_For_Batter and Form_Thrust_List.
void Form_Factored_Loads(Engine_State& state, int m, const Type_Totals& totals) {
  auto& report = state.files.report;
  auto& lrfd = state.lrfd;
  const int iunits = state.options.IUNITS;
  report.empty_lines(3);
  Dashes(report, 78);
  report.line(std::string(18, ' ') + "Computed Factored Loads for LRFD Analyses");
  Dashes(report, 78);
  report.end_line();
  for (int c = 1; c <= m; ++c) {
    report.line("Factored Load Combination No. " + fmt::I0(c));
    report.line("---------------------------------");
    report.end_line();
    report.line("Load Combination Name = " + Name256(lrfd.LRFD_Combination_Name[At(c)]));
    report.end_line();
    report.line("Structural Resistance Factor for Flexure =" +
                F_Or_ES(Applied_Resistance_Factor(lrfd.rd_ResistanceFactorMoment[At(c)]), 6, 3));
    report.line("Structural Resistance Factor for Shear   =" +
                F_Or_ES(Applied_Resistance_Factor(lrfd.rd_ResistanceFactorShear[At(c)]), 6, 3));
    report.end_line();
    std::string line = "Factored Load = ";
    double H = 0.0;
    double M = 0.0;
    double V = 0.0;
    for (int t = 1; t <= kNumberOfLRFDLoadTypes; ++t) {
      const double factor = lrfd.rd_LoadFactor[At(t)][At(c)];
      if (factor > 0.0) {
        if (t > 1) line += " +";
        Put_F_Or_ES(line, factor, 5, 2);
        line += kTypeTexts[At(t)].term;
      }
      // The sums sit outside the factor > 0 test, so every factor counts, whether printed or not.
      H += factor * totals.horizontal[At(t)];
      M += factor * totals.moment[At(t)];
      V += factor * totals.vertical[At(t)];
    }
    line += " ";
    report.line(line);
    report.end_line();
    lrfd.rd_FactoredShear[At(c)] = H;
    lrfd.rd_FactoredMoment[At(c)] = M;
    lrfd.rd_FactoredAxial[At(c)] = V;
    const std::string_view force = iunits == i_USCS ? " lbs" : " kN";
    const std::string_view moment = iunits == i_USCS ? " in-lbs" : " kN-m";
    report.line("Factored Horizontal Force = " + F_Or_ES(H, 24, 2) + std::string(force));
    report.line("Factored Vertical Force   = " + F_Or_ES(V, 24, 2) + std::string(force));
    report.line("Factored Moment           = " + F_Or_ES(M, 24, 2) + std::string(moment));
    report.end_line();
  }
}

constexpr std::string_view kCombinationDashes =
    "----------------   ----------------   ----------------   ----------------   "
    "--------------------------------------------------------------";

void Print_Factored_Totals(Engine_State& state, int m) {
  auto& report = state.files.report;
  const auto& lrfd = state.lrfd;
  report.end_line();
  report.line("Totals of Factored Loads by Load Combination:");
  Dashes(report, 45);
  report.empty_lines(2);
  report.line("      Load             Factored           Factored           Factored      ");
  report.line("   Combination       Horiz. Force          Moment           Vert. Force     Load Combination Name  ");
  // A unit system other than these two prints no unit line.
  if (state.options.IUNITS == i_USCS) {
    report.line("     Number               lbs              in-lbs               lbs        ");
  } else if (state.options.IUNITS == i_SI) {
    report.line("     Number               kN                kN-m                kN         ");
  }
  report.line(kCombinationDashes);
  for (int c = 1; c <= m; ++c) {
    report.line(fmt::I(c, 9) + std::string(7, ' ') + F_Or_ES(lrfd.rd_FactoredShear[At(c)], 19, 2) +
                F_Or_ES(lrfd.rd_FactoredMoment[At(c)], 19, 2) + F_Or_ES(lrfd.rd_FactoredAxial[At(c)], 19, 2) +
                std::string(3, ' ') + Name256(lrfd.LRFD_Combination_Name[At(c)]));
  }
}

// The head loads are given horizontal and vertical; a battered pile takes them as a shear
// across its axis and a thrust along it.
void Transform_For_Batter(Engine_State& state, int m) {
  auto& report = state.files.report;
  auto& lrfd = state.lrfd;
  const double b = state.geometry.rd_BatterAngle;
  // A batter within 1.0E-6 radians prints nothing and leaves the factored loads horizontal and
  // vertical; the negated test also skips a NaN angle.
  if (!(std::fabs(b) > 1.0E-6)) return;
  const double cb = std::cos(b);
  const double sb = std::sin(b);
  report.empty_lines(2);
  report.line("Factored Loads Transformed for Pile Batter by Load Combination:");
  Dashes(report, 63);
  report.end_line();
  report.line("Horizontal and vertical loads are transformed into transverse shear and axial loads");
  report.line("using the following:");
  report.end_line();
  report.line("Pile PileBatter = " + F_Or_ES(b * 180.0 / std::numbers::pi, 7, 3) + " degrees");
  report.end_line();
  report.line("Transformation Matrix and Equations:");
  report.end_line();
  report.line("   T(1,1) =  Cos(PileBatter) = " + F_Or_ES(cb, 8, 4) + "   T(1,2) = Sin(PileBatter) = " + F_Or_ES(sb, 8, 4));
  report.end_line();
  report.line("   T(2,1) = -Sin(PileBatter) = " + F_Or_ES(-sb, 8, 4) + "   T(2,2) = Cos(PileBatter) = " +
              F_Or_ES(cb, 8, 4));
  report.empty_lines(2);
  report.line("   Shear Force = T(1,1) * Horiz. Force + T(1,2) * Vertical Force");
  report.line("   Axial Force = T(2,1) * Horiz. Force + T(2,2) * Vertical Force");
  report.empty_lines(2);
  report.line("      Load             Factored           Factored          Factored");
  report.line("  Combination         Shear Force          Moment          Axial Force      Load Combination Name  ");
  report.line(kCombinationDashes);
  for (int c = 1; c <= m; ++c) {
    const double H = lrfd.rd_FactoredShear[At(c)];
    const double V = lrfd.rd_FactoredAxial[At(c)];
    // Rotation by the batter angle. Example: at 10 degrees, cos 0.9848 and sin 0.1736, H = 100 and
    // V = 1000 give S = 98.5 + 173.6 = 272.1 and A = -17.4 + 984.8 = 967.4. The moment is left as
    // it was.
    const double S = cb * H + sb * V;
    const double A = -sb * H + cb * V;
    lrfd.rd_FactoredShear[At(c)] = S;
    lrfd.rd_FactoredAxial[At(c)] = A;
    report.line(fmt::I(c, 9) + std::string(7, ' ') + F_Or_ES(S, 19, 2) + F_Or_ES(lrfd.rd_FactoredMoment[At(c)], 19, 2) +
                F_Or_ES(A, 19, 2) + Name256(lrfd.LRFD_Combination_Name[At(c)]));
  }
}

// The factored axial loads are copied, sorted ascending by pairwise exchange, and exact duplicates
// are dropped in place: 300, 100, 300 sorts to 100, 300, 300 and keeps 2 values, 100 and 300. Each
// combination then gets the position of its own thrust in that list.
void Form_Thrust_List(Engine_State& state, int m) {
  auto& report = state.files.report;
  auto& lrfd = state.lrfd;
  auto& list = state.lrfd_thrusts;
  auto& thrust = list.rd_LRFD_Thrust;
  for (int c = 1; c <= m; ++c) thrust[At(c)] = lrfd.rd_FactoredAxial[At(c)];
  for (int i = 1; i <= m - 1; ++i) {
    for (int j = i + 1; j <= m; ++j) {
      if (thrust[At(i)] > thrust[At(j)]) std::swap(thrust[At(i)], thrust[At(j)]);
    }
  }
  // With 0 or 1 combinations the count stays m and no duplicates are removed.
  int distinct = m;
  if (m > 1) {
    distinct = 1;
    for (int c = 2; c <= m; ++c) {
      if (thrust[At(c)] != thrust[At(distinct)]) thrust[At(++distinct)] = thrust[At(c)];
    }
  }
  list.i_Number_of_LRFD_Thrusts = distinct;
  report.empty_lines(2);
  report.line("Sorted Values of Axial Thrust Forces Sorted for LRFD Computations:");
  Dashes(report, 66);
  report.end_line();
  report.line("Number of Unique Axial Thrust Values = " + fmt::I0(distinct));
  report.end_line();
  report.line("Number   Factored Axial Thrust");
  report.line("------   ---------------------");
  for (int k = 1; k <= distinct; ++k) report.line(fmt::I(k, 4) + F_Or_ES(thrust[At(k)], 16, 3));
  for (int c = 1; c <= m; ++c) {
    list.i_Combination_Thrust_Index[At(c)] = 0;
    for (int k = 1; k <= distinct; ++k) {
      // The match is exact and is made before any unit change; every factored axial load was
      // copied into the list, so each combination finds its value.
      if (thrust[At(k)] == lrfd.rd_FactoredAxial[At(c)]) {
        list.i_Combination_Thrust_Index[At(c)] = k;
        break;
      }
    }
  }
  // The section computations work in kips in US runs.
  if (state.options.IUNITS == i_USCS) {
    // Only the thrust list is divided; the factored axial loads and the indices above are
    // unchanged.
    for (int k = 1; k <= distinct; ++k) thrust[At(k)] /= 1000.0;
  }
  auto& axial = state.axial_thrusts;
  // The whole table is copied over the axial thrust list, replacing what was there, so the section
  // computations run at the factored thrusts.
  for (int k = 1; k <= kMaxAxialThrusts; ++k) axial.Axial_Thrust[At(k)] = thrust[At(k)];
  axial.i_Number_of_Axial_Thrusts = distinct;
}

}  // namespace

// A factor of 0 or below stands for the default 0.75: 0 gives 0.75, and 0.9 stays 0.9.
double Applied_Resistance_Factor(double factor) { return factor > 0.0 ? factor : 0.75; }

// The factored arrays are cleared first, so entries beyond the combination count hold 0. The order
// is needed: the totals feed the factored loads, and the batter transform must come before the
// thrust list so that the thrusts are the loads along the pile axis.
void Compute_And_Print_LRFD_Loads(Engine_State& state) {
  auto& lrfd = state.lrfd;
  lrfd.rd_FactoredShear.fill(0.0);
  lrfd.rd_FactoredMoment.fill(0.0);
  lrfd.rd_FactoredAxial.fill(0.0);
  const int n = Checked_Count(lrfd.i_Number_of_LRFD_Loads, kMaxLRFDLoads, "LRFD loads");
  const int m = Checked_Count(lrfd.i_Number_of_LRFD_Combinations, kMaxLRFDCombinations, "LRFD combinations");
  Print_Unfactored_Loads(state, n);
  const Type_Totals totals = Print_Totals_By_Type(state, n);
  Print_Factors(state, m);
  Form_Factored_Loads(state, m, totals);
  Print_Factored_Totals(state, m);
  Transform_For_Batter(state, m);
  Form_Thrust_List(state, m);
}

}  // namespace vgo
