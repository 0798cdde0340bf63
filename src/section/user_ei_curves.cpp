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

#include "core/array_index.h"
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

using Curve = M_EI_Tables::Curve;

// Rebuilds a curve of `count` points in place from a copy of its points: an origin point in
// front when the first moment is not 0, and every segment cut into q equal parts so that the
// curve has close to 150 points. Returns the number of points from one given point to the
// next (q, or 1 where the curve stays as given).
int Refine_Points(Curve& M, Curve& EI, Curve& phi, int& count) {
  const int m = Checked_Count(count, kMaxCurvePoints, "moment-stiffness points");
  if (m < 1) return 1;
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
  if (segments < 1) return 1;  // a single point at zero moment
  const int q = (kMaxCurvePoints - m) / segments;
  if (q <= 0) return 1;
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
  return q;
}

// One user curve of a type-13 record, in the section units, refined as the tables keep it.
struct Refined_Curve {
  Curve M{};
  Curve EI{};
  Curve phi{};
  int n = 0;
  int stride = 1;  // points from one given point to the next
};

void Refine_User_Record_Curve(const User_M_EI_Data& user, int t, double scale, Refined_Curve& curve) {
  const int m = Checked_Count(user.i_User_Point_Count[At(t)], kMaxCurvePoints, "user curve points");
  for (int p = 1; p <= m; ++p) {
    const double moment = user.rd_User_Moment[At(p)][At(t)];
    const double stiffness = user.rd_User_EI[At(p)][At(t)];
    curve.M[At(p)] = moment / scale;
    curve.EI[At(p)] = stiffness / scale;
    curve.phi[At(p)] = moment / stiffness;
  }
  curve.n = m;
  curve.stride = Refine_Points(curve.M, curve.EI, curve.phi, curve.n);
}

bool Curvatures_Rise(const Refined_Curve& curve) {
  for (int p = 1; p < curve.n; ++p) {
    if (!(curve.phi[At(p + 1)] > curve.phi[At(p)])) return false;
  }
  return curve.n >= 1;
}

// The moment of the curve at curvature phi as the stiffness update reads it: the first
// stiffness up to the first point, linear between points, the last moment beyond the last.
double Moment_At(const Refined_Curve& curve, double phi) {
  const int n = curve.n;
  if (phi <= curve.phi[1]) return curve.EI[1] * phi;
  if (phi >= curve.phi[At(n)]) return curve.M[At(n)];
  int below = 1;
  int above = n;
  while (above - below > 1) {
    const int middle = below + (above - below) / 2;
    if (curve.phi[At(middle)] >= phi) {
      above = middle;
    } else {
      below = middle;
    }
  }
  const double span = curve.phi[At(above)] - curve.phi[At(below)];
  return curve.M[At(below)] + (curve.M[At(above)] - curve.M[At(below)]) * (phi - curve.phi[At(below)]) / span;
}

bool Is_Given_Point(const Refined_Curve& curve, int p) { return p == curve.n || (p - 1) % curve.stride == 0; }

// The curvatures at which the mixture of two curves is kept: those of both curves' points,
// each once, in rising order, within the table's points. Where the two have more, the given
// points of both (where the slopes of the curves change) are kept and the points cut between
// them thinned evenly; a table wholly of given points is thinned evenly.
int Mixture_Curvatures(const Refined_Curve& a, const Refined_Curve& b, Curve& phi) {
  std::array<double, 2 * kMaxCurvePoints + 1> all{};
  std::array<bool, 2 * kMaxCurvePoints + 1> given{};
  int u = 0;
  int i = 1;
  int j = 1;
  while (i <= a.n || j <= b.n) {
    const bool take_a = j > b.n || (i <= a.n && a.phi[At(i)] <= b.phi[At(j)]);
    const double value = take_a ? a.phi[At(i)] : b.phi[At(j)];
    const bool mark = take_a ? Is_Given_Point(a, i) : Is_Given_Point(b, j);
    if (take_a) {
      ++i;
    } else {
      ++j;
    }
    if (u >= 1 && all[At(u)] == value) {
      given[At(u)] = given[At(u)] || mark;
      continue;
    }
    ++u;
    all[At(u)] = value;
    given[At(u)] = mark;
  }
  given[1] = true;
  given[At(u)] = true;
  int marked = 0;
  for (int k = 1; k <= u; ++k) marked += given[At(k)] ? 1 : 0;
  int kept = 0;
  if (u <= kMaxCurvePoints) {
    for (int k = 1; k <= u; ++k) phi[At(++kept)] = all[At(k)];
  } else if (marked <= kMaxCurvePoints) {
    // Of the `cut` points between given ones, `room` spread evenly: the i-th is kept where
    // i room / cut passes a whole number.
    const long long room = kMaxCurvePoints - marked;
    const long long cut = u - marked;
    long long interior = 0;
    for (int k = 1; k <= u; ++k) {
      if (given[At(k)]) {
        phi[At(++kept)] = all[At(k)];
      } else {
        ++interior;
        if (interior * room / cut > (interior - 1) * room / cut) phi[At(++kept)] = all[At(k)];
      }
    }
  } else {
    for (int k = 1; k <= kMaxCurvePoints; ++k) {
      phi[At(++kept)] = all[At(1 + (k - 1) * (u - 1) / (kMaxCurvePoints - 1))];
    }
  }
  return kept;
}

// The table of section s, thrust k: the curve of the user thrust `t` as it is.
void Store_Curve(M_EI_Tables& tables, int s, int k, const Refined_Curve& curve) {
  for (int p = 1; p <= curve.n; ++p) {
    tables.M_EI_Moment[At(s)][At(k)][At(p)] = curve.M[At(p)];
    tables.M_EI_Stiffness[At(s)][At(k)][At(p)] = curve.EI[At(p)];
    tables.M_EI_Curvature[At(s)][At(k)][At(p)] = curve.phi[At(p)];
  }
  tables.M_EI_Point_Count[At(s)][At(k)] = curve.n;
}

// The table of section s, thrust k: at every curvature, the moment a part w of the way from
// curve a to curve b, which gives each node the stiffness that the update between two computed
// curves gives it, linear in the thrust between their thrusts.
void Store_Mixture(M_EI_Tables& tables, int s, int k, const Refined_Curve& a, const Refined_Curve& b, double w) {
  Curve phi{};
  const int n = Mixture_Curvatures(a, b, phi);
  for (int p = 1; p <= n; ++p) {
    const double moment = (1.0 - w) * Moment_At(a, phi[At(p)]) + w * Moment_At(b, phi[At(p)]);
    tables.M_EI_Moment[At(s)][At(k)][At(p)] = moment;
    tables.M_EI_Stiffness[At(s)][At(k)][At(p)] =
        phi[At(p)] > 0.0 ? moment / phi[At(p)] : (1.0 - w) * a.EI[1] + w * b.EI[1];
    tables.M_EI_Curvature[At(s)][At(k)][At(p)] = phi[At(p)];
  }
  tables.M_EI_Point_Count[At(s)][At(k)] = n;
}

// The user thrusts, in the section units, that bracket `thrust`: the highest not above it and
// the lowest not below it (0 where there is none); the first of equal thrusts.
void Bracketing_User_Curves(const User_M_EI_Data& user, int n, double thrust, double scale, int& lower, int& upper) {
  lower = 0;
  upper = 0;
  for (int t = 1; t <= n; ++t) {
    const double value = user.rd_User_Thrust[At(t)] / scale;
    if (value <= thrust && (lower == 0 || value > user.rd_User_Thrust[At(lower)] / scale)) lower = t;
    if (value >= thrust && (upper == 0 || value < user.rd_User_Thrust[At(upper)] / scale)) upper = t;
  }
}

}  // namespace

void Refine_User_Curve(M_EI_Tables& tables, int s, int k) {
  Refine_Points(tables.M_EI_Moment[At(s)][At(k)], tables.M_EI_Stiffness[At(s)][At(k)],
                tables.M_EI_Curvature[At(s)][At(k)], tables.M_EI_Point_Count[At(s)][At(k)]);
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
  const int m = user.i_Number_of_User_Thrusts;
  Refined_Curve lower_curve;
  Refined_Curve upper_curve;
  for (int k = 1; k <= n; ++k) {
    const double thrust = mc.rd_Section_Thrust[At(k)];
    int lower = 0;
    int upper = 0;
    Bracketing_User_Curves(user, m, thrust, scale, lower, upper);
    // Beyond the user's thrusts the nearest end curve holds (the load case is warned of).
    if (lower == 0) lower = upper;
    if (upper == 0) upper = lower;
    Refine_User_Record_Curve(user, lower, scale, lower_curve);
    if (upper == lower) {
      Store_Curve(tables, s, k, lower_curve);
    } else {
      Refine_User_Record_Curve(user, upper, scale, upper_curve);
      const double low = user.rd_User_Thrust[At(lower)] / scale;
      const double w = (thrust - low) / (user.rd_User_Thrust[At(upper)] / scale - low);
      if (Curvatures_Rise(lower_curve) && Curvatures_Rise(upper_curve)) {
        Store_Mixture(tables, s, k, lower_curve, upper_curve, w);
      } else {
        // A curve whose curvatures do not rise has no moment to read at a curvature between
        // the two: the nearer of the two curves serves.
        Store_Curve(tables, s, k, w <= 0.5 ? lower_curve : upper_curve);
      }
    }
    // The moment of the curve's last point stands for the section's capacity, in the pile's unit.
    const int last = tables.M_EI_Point_Count[At(s)][At(k)];
    tables.M_EI_Nominal_Moment_Capacity[At(s)][At(k)] = tables.M_EI_Moment[At(s)][At(k)][At(last)] * scale;
  }
  Write_User_Table_Plot_Records(state, s, n);
}

}  // namespace vgo
