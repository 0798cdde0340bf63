// User moment-stiffness curves. The stiffness update interpolates on the curvature column
// (moment over stiffness), so a curve of a few points is cut into many before it is stored; the
// rebuild reads a copy of the points, since it writes over the rows it reads from.
#include "section/user_ei_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "core/plot_records.h"
#include "input/free_format.h"
#include "input/input_errors.h"
#include "input/section_records.h"

namespace vgo {

namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

// The largest stiffness of a curve may be at most this many times its smallest.
constexpr double kMaxStiffnessRatio = 100.0;

// Moments and stiffnesses of US runs are stored in kip units.
double Table_Scale(int units) { return units == i_USCS ? 1000.0 : 1.0; }

// A unit text without its trailing blanks, right-aligned in 3 columns.
std::string Trimmed_A3(std::string_view unit) {
  const std::size_t end = unit.find_last_not_of(' ');
  return fmt::A(end == std::string_view::npos ? std::string_view{} : unit.substr(0, end + 1), 3);
}

void Write_To_Report_And_Runtime(Engine_State& state, std::initializer_list<std::string_view> lines) {
  Write_Lines(state.files.report, lines);
  Write_Lines(state.files.runtime, lines);
}

// Input Data Error No. 51 with its problem lines.
void Stop_User_Curve_Error(Engine_State& state, std::string_view problem1, std::string_view problem2,
                           std::string_view problem3) {
  Write_To_Report_And_Runtime(
      state, {Error_Head(kUserEICurveFault), "", "An error was detected in the input data.", "", problem1, problem2,
              problem3, "", "Solution:  Please check the data for nonlinear bending stiffness and revise the ",
              "input data to correct this problem. "});
  Stop_With_Error(state, kUserEICurveFault);
}

// The stiffness of a point divides its moment: it must be positive.
bool Stiffness_Positive(Engine_State& state, int s, int k, int p, double stiffness) {
  if (stiffness > 0.0) return true;
  std::string problem = Numbered("Problem:  Point ", p, " of the nonlinear bending stiffness curve for axial thrust ");
  problem += Numbered("", k, Numbered(" of pile section ", s));
  std::string value = "has a bending stiffness of";
  fmt::put_ES(value, stiffness, 14, 6);
  value += "; the stiffness must be greater than zero.";
  Stop_User_Curve_Error(state, problem, value, "");
  return false;
}

bool Stiffness_Range_Within_Limit(Engine_State& state, double largest, double smallest) {
  if (!(std::fabs(largest / smallest) > kMaxStiffnessRatio)) return true;
  Stop_User_Curve_Error(state, "Problem:  The nonlinear bending stiffness input by the user varies by more than ",
                        "a factor of 100 for a given axial thrust force.  This indicates that either ",
                        "unrealistic or errorneous data was input. ");
  return false;
}

bool Point_Count_In_Range(Engine_State& state, int s, int k, int m) {
  if (m >= 1 && m <= kMaxCurvePoints) return true;
  Stop_Code_Out_Of_Range(state, Numbered("number of points of the user curve for axial thrust ", k,
                                         Numbered(" of pile section ", s)),
                         m, 1, kMaxCurvePoints);
  return false;
}

bool Thrust_Count_In_Range(Engine_State& state, int s, int n, int low) {
  if (n >= low && n <= kMaxAxialThrusts) return true;
  Stop_Code_Out_Of_Range(state, Numbered("number of axial thrusts of the user curves of pile section ", s), n, low,
                         kMaxAxialThrusts);
  return false;
}

// Written when some curve's moments do not rise from point to point; not a registered warning.
void Write_Possible_Input_Error_Warning(Engine_State& state) {
  Write_To_Report_And_Runtime(state, {"", "", "**** Warning - POSSIBLE INPUT ERROR ****", "",
                                      "The input data for nonlinear bending appears to be input incorrectly.",
                                      "The program assumes that only positive values and increasing values of",
                                      "bending moment are input to the program.  All interpolation for nonlinear",
                                      "bending stiffness is based on the absolute value of computed bending ",
                                      "moment.  Thus, negative values of bending moment should not be input to",
                                      "the program.  ", "", ""});
}

void Write_Curve_Heading(Engine_State& state, int s, int k, int n, int m, double thrust) {
  auto& report = state.files.report;
  const auto& depth = state.section_properties.rd_Prop_Depth;
  const std::string length = Trimmed_A3(state.units.Unit_Length);
  std::string line = Numbered("Pile Section = ", s, " from ");
  Put_F_Or_ES(line, depth[At(2 * s - 1)], 8, 2);
  line += length;
  line += " to ";
  Put_F_Or_ES(line, depth[At(2 * s)], 8, 2);
  line += length;
  report.end_line();
  report.line(line);
  line = Numbered("Number of points on EI vs. M curve = ", m, Numbered(" for Load No. ", k, Numbered(" of ", n)));
  report.line(line);
  report.end_line();
  line = "Axial Thrust Load = ";
  Put_F_Or_ES(line, thrust, 12, 0);
  line += ' ';
  line += Trimmed_A3(state.units.Unit_Force);
  report.line(line);
  report.empty_lines(2);
  const int units = state.options.IUNITS;
  if (units != i_USCS && units != i_SI) return;
  report.line("          Moment                EI              Curvature   ");
  report.line(units == i_USCS ? "          in-kips             kip-in2          radians/inch "
                              : "           kN-m                kN-m2            rad./meter  ");
  report.line("      --------------      --------------      --------------");
}

void Write_Point_Row(Text_Channel& report, double moment, double stiffness, double curvature, bool marked) {
  Write_Spaces(report, 6);
  Write_Real_Field(report, moment, 14);
  Write_Spaces(report, 6);
  Write_Real_Field(report, stiffness, 14);
  Write_Spaces(report, 6);
  Write_Real_Field(report, curvature, 14);
  if (marked) report.write(" <-- Possible Input Error");
  report.end_line();
}

// One curve of analysis type 4 into the table of section s, thrust k; false after an error.
bool Read_Curve(Engine_State& state, int s, int k, int n, bool& flagged) {
  auto& tables = state.m_ei;
  auto& thrusts = state.axial_thrusts;
  double thrust = thrusts.Axial_Thrust[At(k)];
  int m = tables.M_EI_Point_Count[At(s)][At(k)];
  if (!Read_Record(state, {Real_Value(thrust), Int_Value(m)})) return false;
  if (!Point_Count_In_Range(state, s, k, m)) return false;
  thrusts.Axial_Thrust[At(k)] = thrust;
  tables.M_EI_Point_Count[At(s)][At(k)] = m;
  Write_Curve_Heading(state, s, k, n, m, thrust);
  const double scale = Table_Scale(state.options.IUNITS);
  double previous = 0.0;
  double largest = 0.0;
  double smallest = 0.0;
  for (int p = 1; p <= m; ++p) {
    double moment = 0.0;
    double stiffness = 0.0;
    if (!Read_Record(state, {Real_Value(moment), Real_Value(stiffness)})) return false;
    if (!Stiffness_Positive(state, s, k, p, stiffness)) return false;
    const bool marked = p >= 2 && !(moment > previous);
    flagged = flagged || marked;
    const double curvature = moment / stiffness;
    Write_Point_Row(state.files.report, moment, stiffness, curvature, marked);
    tables.M_EI_Moment[At(s)][At(k)][At(p)] = moment / scale;
    tables.M_EI_Stiffness[At(s)][At(k)][At(p)] = stiffness / scale;
    tables.M_EI_Curvature[At(s)][At(k)][At(p)] = curvature;
    previous = moment;
    largest = p == 1 ? stiffness : std::max(largest, stiffness);
    smallest = p == 1 ? stiffness : std::min(smallest, stiffness);
  }
  return Stiffness_Range_Within_Limit(state, largest, smallest);
}

// The user curve of a type-13 section whose thrust lies nearest to `thrust`; the first of two
// equally near.
int Nearest_User_Curve(const User_M_EI_Data& user, int n, double thrust, double scale) {
  int nearest = 1;
  for (int t = 2; t <= n; ++t) {
    if (std::fabs(user.rd_User_Thrust[At(t)] / scale - thrust) <
        std::fabs(user.rd_User_Thrust[At(nearest)] / scale - thrust)) {
      nearest = t;
    }
  }
  return nearest;
}

// The checks of analysis type 4 on the curves of a type-13 record; flagged when some moment
// does not rise.
bool Check_User_Record(Engine_State& state, int s, const User_M_EI_Data& user, bool& flagged) {
  const int n = user.i_Number_of_User_Thrusts;
  if (!Thrust_Count_In_Range(state, s, n, 1)) return false;
  for (int t = 1; t <= n; ++t) {
    const int m = user.i_User_Point_Count[At(t)];
    if (!Point_Count_In_Range(state, s, t, m)) return false;
    double largest = 0.0;
    double smallest = 0.0;
    for (int p = 1; p <= m; ++p) {
      const double stiffness = user.rd_User_EI[At(p)][At(t)];
      if (!Stiffness_Positive(state, s, t, p, stiffness)) return false;
      if (p >= 2 && !(user.rd_User_Moment[At(p)][At(t)] > user.rd_User_Moment[At(p - 1)][At(t)])) flagged = true;
      largest = p == 1 ? stiffness : std::max(largest, stiffness);
      smallest = p == 1 ? stiffness : std::min(smallest, stiffness);
    }
    if (!Stiffness_Range_Within_Limit(state, largest, smallest)) return false;
  }
  return true;
}

// The plot records of the section's tables, as the computed sections of the run write theirs:
// a host reads the curves of every section, this one's included, from the plot file.
void Write_User_Table_Plot_Records(Engine_State& state, int s, int n) {
  const auto& tables = state.m_ei;
  const auto& mc = state.section.mc;
  auto& plot = state.files.plot;
  const std::string_view suffix =
      state.options.ICOM == kSectionsOnly ? " for EI-only computations" : (state.options.UseLRFD ? " for LRFD" : "");
  if (s == 1) Write_Plot_Line3(plot, n, suffix);
  for (int k = 1; k <= n; ++k) {
    const int count = Checked_Count(tables.M_EI_Point_Count[At(s)][At(k)], kMaxCurvePoints, "moment-stiffness points");
    Write_Plot_Line4(plot, Plot_Curve_Kind::Nonlinear, count, mc.rd_Section_Thrust[At(k)],
                     tables.M_EI_Nominal_Moment_Capacity[At(s)][At(k)]);
    for (int p = 1; p <= count; ++p) {
      Write_Plot_Line5(plot, Plot_Curve_Kind::Nonlinear, tables.M_EI_Moment[At(s)][At(k)][At(p)],
                       tables.M_EI_Stiffness[At(s)][At(k)][At(p)], tables.M_EI_Curvature[At(s)][At(k)][At(p)], s, k, p);
    }
  }
}

}  // namespace

void Refine_User_Curve(M_EI_Tables& tables, int s, int k) {
  auto& M = tables.M_EI_Moment[At(s)][At(k)];
  auto& EI = tables.M_EI_Stiffness[At(s)][At(k)];
  auto& phi = tables.M_EI_Curvature[At(s)][At(k)];
  int& count = tables.M_EI_Point_Count[At(s)][At(k)];
  const int m = Checked_Count(count, kMaxCurvePoints, "moment-stiffness points");
  if (m < 1) return;
  // The working list: the curve starts from zero moment on its first stiffness.
  std::array<double, kMaxCurvePoints + 2> list_M{};
  std::array<double, kMaxCurvePoints + 2> list_EI{};
  const int o = M[1] != 0.0 ? 1 : 0;
  if (o == 1) {
    list_M[1] = 0.0;
    list_EI[1] = EI[1];
  }
  for (int p = 1; p <= m; ++p) {
    list_M[At(p + o)] = M[At(p)];
    list_EI[At(p + o)] = EI[At(p)];
  }
  const int points = m + o;
  const int segments = points - 1;
  if (segments < 1) return;  // a single point at zero moment
  const int q = (kMaxCurvePoints - m) / segments;
  if (q <= 0) return;
  int out = 0;
  auto put = [&](double moment, double stiffness) {
    ++out;
    M[At(out)] = moment;
    EI[At(out)] = stiffness;
    phi[At(out)] = moment == 0.0 ? 0.0 : moment / stiffness;
  };
  for (int a = 1; a <= segments; ++a) {
    const int b = a + 1;
    put(list_M[At(a)], list_EI[At(a)]);
    for (int i = 1; i <= q - 1; ++i) {
      put(list_M[At(a)] + i * (list_M[At(b)] - list_M[At(a)]) / q,
          list_EI[At(a)] + i * (list_EI[At(b)] - list_EI[At(a)]) / q);
    }
  }
  put(list_M[At(points)], list_EI[At(points)]);
  count = out;
}

void Read_User_EI_Curves(Engine_State& state) {
  auto& thrusts = state.axial_thrusts;
  auto& sections = state.sections;
  const int S = state.section_properties.i_Number_of_Property_Points / 2;
  state.files.input.set_reading("the user moment-stiffness curves that follow the other records");
  Report_Heading(state.files.report, 0, "User-Specified Nonlinear Bending Stiffness", 1);
  if (S > kMaxSections) {
    Stop_Count_Over_Limit(state, "pile sections of the user moment-stiffness curves", S, kMaxSections);
    return;
  }
  bool flagged = false;
  int first_count = 0;
  for (int s = 1; s <= S; ++s) {
    int n = thrusts.i_Number_of_Axial_Thrusts;
    if (!Read_Count_Record(state, n, kMaxAxialThrusts,
                           Numbered("axial thrusts of the user curves of pile section ", s))) {
      return;
    }
    if (!Thrust_Count_In_Range(state, s, n, 0)) return;
    // The thrusts read last serve every section: a section with fewer curves would leave the
    // stiffness update reading curves that this run never gave.
    if (s == 1) first_count = n;
    if (n != first_count) {
      std::string problem = Numbered("Problem:  Pile section ", s, Numbered(" gives ", n, " axial thrust loads"));
      problem += Numbered(" and pile section 1 gives ", first_count, ";");
      Stop_User_Curve_Error(state, problem, "every pile section must give the same number of axial thrust loads.",
                            "");
      return;
    }
    thrusts.i_Number_of_Axial_Thrusts = n;
    for (int k = 1; k <= n; ++k) {
      if (!Read_Curve(state, s, k, n, flagged)) return;
    }
  }
  if (flagged) Write_Possible_Input_Error_Warning(state);
  const int n = std::max(thrusts.i_Number_of_Axial_Thrusts, 0);
  for (int s = 1; s <= S; ++s) {
    for (int k = 1; k <= n; ++k) Refine_User_Curve(state.m_ei, s, k);
  }
  // The stiffness update finds each node's curve among the run's sections: the section table
  // holds one section of user curves for each pair of property rows, and no other.
  if (S >= 1) {
    sections.i_Number_of_Sections = S;
    for (int s = 1; s <= S; ++s) sections.record[At(s)].Section_Type_Code = kUserBendingStiffness;
  }
}

void Compute_User_M_EI_Tables(Engine_State& state, int s) {
  Checked_In_Range(s, 1, kMaxSections, "section");
  auto& tables = state.m_ei;
  const auto& user = state.sections.record[At(s)].user_m_ei;
  bool flagged = false;
  if (!Check_User_Record(state, s, user, flagged)) return;
  if (flagged) Write_Possible_Input_Error_Warning(state);
  const auto& mc = state.section.mc;
  const double scale = Table_Scale(state.section.i_Section_Units);
  const int n = Checked_Count(mc.i_Number_of_Section_Thrusts, kMaxAxialThrusts, "section thrusts");
  for (int k = 1; k <= n; ++k) {
    const int t = Nearest_User_Curve(user, user.i_Number_of_User_Thrusts, mc.rd_Section_Thrust[At(k)], scale);
    const int m = user.i_User_Point_Count[At(t)];
    for (int p = 1; p <= m; ++p) {
      const double moment = user.rd_User_Moment[At(p)][At(t)];
      const double stiffness = user.rd_User_EI[At(p)][At(t)];
      tables.M_EI_Moment[At(s)][At(k)][At(p)] = moment / scale;
      tables.M_EI_Stiffness[At(s)][At(k)][At(p)] = stiffness / scale;
      tables.M_EI_Curvature[At(s)][At(k)][At(p)] = moment / stiffness;
    }
    tables.M_EI_Point_Count[At(s)][At(k)] = m;
    Refine_User_Curve(tables, s, k);
    // The moment of the curve's last point stands for the section's capacity, in the pile's unit.
    const int last = tables.M_EI_Point_Count[At(s)][At(k)];
    tables.M_EI_Nominal_Moment_Capacity[At(s)][At(k)] = tables.M_EI_Moment[At(s)][At(k)][At(last)] * scale;
  }
  Write_User_Table_Plot_Records(state, s, n);
}

}  // namespace vgo
