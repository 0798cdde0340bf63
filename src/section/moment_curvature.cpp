// Moment-curvature curves of a section. The thrusts are checked against the axial capacities
// first (an EI-only run drops those outside them, a run with load cases stops), then each
// thrust's curve is computed, printed and kept; the tables go to M_EI_Tables and the plot file
// after the last thrust, so a section that fails part-way leaves no half-written records.
#include "section/moment_curvature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/array_index.h"
#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "core/plot_records.h"
#include "section/concrete_law.h"
#include "section/neutral_axis.h"
#include "section/section_pages.h"
#include "section/slice_strains.h"
#include "section/station_setup.h"
#include "section/total_moment.h"

namespace vgo {

namespace {

using concrete_law::kCrushingStrain;
constexpr double kNominalStrain = static_cast<double>(0.003f);
constexpr double kShallowAxis = static_cast<double>(0.1f);
constexpr double kPipeYieldFactor = static_cast<double>(1.7f);
constexpr double kInchInMetres = static_cast<double>(0.0254f);
constexpr double kUSFirstIncrement = 1.25E-6;  // radians per inch for a shaft of up to 36 in

int Thrust_Count(const Moment_Curvature_Work& mc) { return Checked_Count(mc.i_Number_of_Section_Thrusts, kMaxAxialThrusts, "section thrusts"); }

std::string Force_Line(std::string_view text, double value, const Section_Unit_Labels& labels) {
  std::string line(text);
  Put_F_Or_ES(line, value, 15, 3);
  line += labels.force;
  return line;
}

// Runtime errors 24 to 27: thrust k of the ascending list lies outside the section's axial
// capacities.
void Stop_Thrust_Outside_Capacity(Engine_State& state, Run_Error error, int k, double T, double capacity) {
  auto& report = state.files.report;
  const auto& labels = state.section.labels;
  struct Block {
    const char* problem;
    const char* thrust_label;
    const char* capacity_label;
    const char* side;
  };
  static constexpr Block kBlocks[] = {
      {"PROBLEM:  The axial thrust load for load case no. ", "          Axial thrust load                  = ",
       "          Nominal axial compressive capacity = ", " exceeds the axial structural capacity in compression."},
      {"PROBLEM:  The axial thrust load for load case no. ", "          Axial thrust load              = ",
       "          Nominal axial tensile capacity = ", " exceeds the axial structural capacity in tension."},
      {"PROBLEM:  The axial thrust load for LRFD load case no. ", "          Factored axial thrust load     = ",
       "          Nominal axial compressive capacity = ", " exceeds the axial structural capacity in compression."},
      {"PROBLEM:  The axial thrust load for LRFD load case no. ", "          Factored axial thrust load     = ",
       "          Nominal axial tensile capacity = ", " exceeds the axial structural capacity in tension."},
  };
  const Block& b = kBlocks[error.number - 24];
  std::string problem = b.problem;
  fmt::put_I0(problem, k);
  problem += b.side;
  Write_Lines(report, {"", "", Error_Head(error), "", problem, Force_Line(b.thrust_label, T, labels),
                       Force_Line(b.capacity_label, capacity, labels), "",
                       "SOLUTION: Change the properties of the section to increase the axial structural capacity.", ""});
  Stop_With_Error(state, error);
}

// The thrusts of the section against its capacities. False when the run stops.
bool Check_Thrusts(Engine_State& state) {
  auto& report = state.files.report;
  auto& mc = state.section.mc;
  const auto& cap = state.section.capacities;
  const double Pc = cap.rd_Axial_Compression_Capacity;
  const double Pt = cap.rd_Axial_Tension_Capacity;
  const bool first_section = state.run.i_Current_Section == 1;
  const int n = Thrust_Count(mc);
  if (state.options.ICOM == kSectionsOnly) {
    int kept = 0;
    for (int k = 1; k <= n; ++k) {
      const double T = mc.rd_Section_Thrust[At(k)];
      if (Pt < T && T < Pc) mc.rd_Section_Thrust[At(++kept)] = T;
    }
    if (kept < n) {
      report.end_line();
      report.line("The following computations were performed only for the axial thrust values in the valid range.");
    }
    for (int k = kept + 1; k <= kMaxAxialThrusts; ++k) mc.rd_Section_Thrust[At(k)] = 0.0;
    mc.i_Number_of_Section_Thrusts = kept;
    state.axial_thrusts.i_Number_of_Axial_Thrusts = kept;
    report.empty_lines(2);
    report.line("Input Axial Thrust Forces:");
    report.line("--------------------------");
    report.end_line();
    report.line("Number of Axial Thrust Force Values Determined from Input Data = " + fmt::I0(kept));
    report.end_line();
    if (first_section) Write_Plot_Line3(state.files.plot, kept, " for EI-only computations");
    return true;
  }
  const bool lrfd = state.options.UseLRFD;
  for (int k = 1; k <= n; ++k) {
    const double T = mc.rd_Section_Thrust[At(k)];
    if (T > Pc) {
      Stop_Thrust_Outside_Capacity(state, lrfd ? kLRFDThrustOverCompression : kThrustOverCompression, k, T, Pc);
      return false;
    }
    if (T < Pt) {
      Stop_Thrust_Outside_Capacity(state, lrfd ? kLRFDThrustOverTension : kThrustOverTension, k, T, Pt);
      return false;
    }
  }
  report.empty_lines(2);
  report.line("Number of Axial Thrust Force Values Determined from Pile-head Loadings = " + fmt::I0(n));
  report.end_line();
  if (first_section) Write_Plot_Line3(state.files.plot, n, lrfd ? " for LRFD" : "");
  return true;
}

void Print_Thrust_Table(Engine_State& state) {
  auto& report = state.files.report;
  const auto& mc = state.section.mc;
  report.line("   Number     Axial Thrust Force");
  report.line(std::string(20, ' ') + state.section.labels.force);
  report.line("   ------     ------------------");
  for (int k = 1; k <= Thrust_Count(mc); ++k) {
    std::string& line = report.open_line();
    fmt::put_I(line, k, 7);
    fmt::put_X(line, 9);
    Put_F_Or_ES(line, mc.rd_Section_Thrust[At(k)], 12, 3);
    report.end_line();
  }
}

// The rows of thrust k's table, with the columns of the section's kind.
void Print_Thrust_Rows(Engine_State& state, int k) {
  auto& report = state.files.report;
  const auto& work = state.section;
  const auto& mc = work.mc;
  const std::size_t kk = At(k);
  const int kind = work.Section_Kind;
  const int curve = work.Reinforcement_Curve_Type;
  const bool strands = curve >= kCurveRichard;
  const bool concrete_columns = strands || kind == kKindCasedWithCore ||
                                (curve == kCurveBars && (kind == kKindRectangle || kind == kKindCircle || kind == kKindCased));
  const bool casing = !strands && (kind == kKindCased || kind == kKindCasedWithCore || kind == kKindSteelPipe);
  const bool core = !strands && kind == kKindCasedWithCore;
  for (int p = 1; p <= mc.i_Curve_Point_Count[kk]; ++p) {
    const std::size_t pp = At(p);
    for (double v : {mc.rd_Curvature[kk][pp], mc.rd_Moment[kk][pp], mc.rd_Bending_Stiffness[kk][pp],
                     mc.rd_Neutral_Axis_Depth[kk][pp]}) {
      Write_Real_Field(report, v, 14);
    }
    if (concrete_columns) {
      for (double v : {mc.rd_Max_Comp_Strain[kk][pp], mc.rd_Max_Tens_Strain[kk][pp], mc.rd_Max_Concrete_Stress[kk][pp],
                       mc.rd_Max_Steel_Stress[kk][pp]}) {
        Write_Real_Field(report, v, 14);
      }
    }
    if (casing) Write_Real_Field(report, mc.rd_Max_Casing_Stress[kk][pp], 14);
    if (core) Write_Real_Field(report, mc.rd_Max_Core_Stress[kk][pp], 14);
    std::string& line = report.open_line();
    fmt::put_X(line, 2);
    line += mc.c_Crack_Mark[kk][pp];
    line += mc.c_Stress_Mark[kk][pp];
    line += mc.c_Yield_Mark[kk][pp];
    report.end_line();
  }
}

// The curve used all its points: its curvature steps ran out before the concrete crushed. That
// says nothing of the reinforcement (a curve under a large tension thrust or without bars runs
// out as well), so the warning names what happened and what the capacity then is.
void Print_Warning_305(Engine_State& state, int points) {
  auto& report = state.files.report;
  report.end_line();
  report.line("Warning: " + fmt::I0(points) + " values were calculated for moment-curvature.");
  report.line("The curvature steps ended before the compressive strain of the concrete reached 0.0038.");
  report.end_line();
  report.line("The nominal moment capacity of this axial thrust is the largest moment the curve developed.");
  report.end_line();
  Add_Warning(state.warnings, -kWarningCurvatureSteps);
}

// The section's curves into the tables the pile solution reads, the thrusts back into
// the run's list, and the plot records of each thrust.
void Store_Section_Tables(Engine_State& state) {
  auto& work = state.section;
  const auto& mc = work.mc;
  auto& m_ei = state.m_ei;
  auto& plot = state.files.plot;
  const int s = Checked_In_Range(state.run.i_Current_Section, 1, kMaxSections, "current section");
  const std::size_t ss = At(s);
  const double unit = work.i_Section_Units == i_USCS ? 1000.0 : 1.0;
  for (int k = 1; k <= Thrust_Count(mc); ++k) {
    const std::size_t kk = At(k);
    const int count = Checked_Count(mc.i_Curve_Point_Count[kk], kMaxCurvePoints, "curvature points");
    m_ei.M_EI_Point_Count[ss][kk] = count;
    state.axial_thrusts.Axial_Thrust[kk] = mc.rd_Section_Thrust[kk];
    m_ei.M_EI_Nominal_Moment_Capacity[ss][kk] = mc.rd_Nominal_Moment[kk] * unit;
    m_ei.M_EI_Crack_Curvature[ss][kk] = mc.rd_Crack_Curvature[kk];
    m_ei.M_EI_Crack_Moment[ss][kk] = mc.rd_Crack_Moment[kk];
    Write_Plot_Line4(plot, Plot_Curve_Kind::Nonlinear, count, mc.rd_Section_Thrust[kk],
                     m_ei.M_EI_Nominal_Moment_Capacity[ss][kk]);
    for (int p = 1; p <= count; ++p) {
      const std::size_t pp = At(p);
      m_ei.M_EI_Moment[ss][kk][pp] = mc.rd_Moment[kk][pp];
      m_ei.M_EI_Stiffness[ss][kk][pp] = mc.rd_Bending_Stiffness[kk][pp];
      m_ei.M_EI_Curvature[ss][kk][pp] = mc.rd_Curvature[kk][pp];
      Write_Plot_Line5(plot, Plot_Curve_Kind::Nonlinear, mc.rd_Moment[kk][pp], mc.rd_Bending_Stiffness[kk][pp],
                       mc.rd_Curvature[kk][pp], s, k, p);
    }
  }
}

// The nominal moment capacities of the section in its own units.
void Print_Capacity_Summary(Engine_State& state) {
  auto& report = state.files.report;
  const auto& work = state.section;
  const auto& mc = work.mc;
  const bool pipe = work.Section_Kind == kKindSteelPipe;
  report.empty_lines(2);
  report.line(std::string(80, '-'));
  report.line("   Summary of Results for Nominal (Unfactored) Moment Capacity for Section " +
              fmt::I0(state.run.i_Current_Section));
  report.line(std::string(80, '-'));
  report.end_line();
  if (!pipe) {
    report.line("Moment values interpolated at maximum compressive strain = 0.003");
    report.line("or maximum developed moment if pile fails at smaller strains.");
    report.end_line();
  }
  report.line(pipe ? " Load           Axial Thrust        Nominal Mom. Cap."
                   : " Load           Axial Thrust        Nominal Mom. Cap.      Max. Comp.");
  std::string units = "  No.              " + fmt::A(work.labels.force, 7) + "              " + fmt::A(work.labels.moment, 7);
  if (!pipe) units += "              Strain";
  report.line(units);
  report.line(pipe ? " ----         ----------------     ------------------"
                   : " ----         ----------------     ------------------     ------------");
  for (int k = 1; k <= Thrust_Count(mc); ++k) {
    std::string& line = report.open_line();
    fmt::put_I(line, k, 4);
    Put_F_Or_ES(line, mc.rd_Section_Thrust[At(k)], 22, 3);
    if (pipe) {
      Put_F_Or_ES(line, mc.rd_Nominal_Moment[At(k)], 22, 1);
    } else {
      Put_F_Or_ES(line, mc.rd_Nominal_Moment[At(k)], 22, 3);
      Put_F_Or_ES(line, mc.rd_Strain_At_Nominal_Moment[At(k)], 21, 8);
    }
    report.end_line();
  }
  if (pipe) {
    Write_Lines(report, {"", "Note that the values in the above table are not factored by a strength",
                         "reduction factor for LRFD.", "",
                         "The value of the strength reduction factor depends on the provisions of the ",
                         "LRFD code being followed.", "",
                         "The above values should be multiplied by the appropriate strength reduction ",
                         "factor to compute ultimate moment capacity according to the LRFD structural ",
                         "design standard being followed.", "", ""});
  } else {
    Write_Lines(report, {"", "Note note that the values of moment capacity in the table above are not ",
                         "factored by a strength reduction factor (phi-factor).", "",
                         "In ACI 318-08, the value of the strength reduction factor depends on whether ",
                         "the transverse reinforcing steel bars are spirals or tied hoops.", "",
                         "The above values should be multiplied by the appropriate strength reduction ",
                         "factor to compute ultimate moment capacity according to ACI 318-08, Section ",
                         "9.3.2.2 or the value required by the design standard being followed.", "", ""});
  }
}

// Whether the concrete at the accepted neutral axis of the current point is cracked: its
// tension face (prestrain included) beyond the fracture strain, or a thrust that cracked it
// through.
bool Cracked_At_Accepted_Axis(const Section_Work& work) {
  const auto& m = work.materials;
  if (work.stresses.b_Cracked_By_Thrust) return true;
  if (m.i_Concrete_Model_Code != kConcreteLaw && m.i_Core_Concrete_Model_Code != kConcreteLaw) return false;
  const auto& mc = work.mc;
  const double phi = mc.rd_Curvature[At(mc.i_Thrust_Index)][At(mc.ICURVE)];
  const double face = (mc.rd_Neutral_Axis - work.geometry.rd_Depth) * phi + m.rd_Concrete_Initial_Strain;
  return face < work.concrete.rd_Tensile_Fracture_Strain;
}

// Depth below the compression face of zero total strain. The neutral-axis depth of the table is
// where the added strain is zero; a prestressed section starts from its precompression, so its
// concrete turns to tension only below this depth.
double Zero_Strain_Depth(const Section_Work& work, int k, int p) {
  const auto& mc = work.mc;
  const double phi = mc.rd_Curvature[At(k)][At(p)];
  const double c = mc.rd_Neutral_Axis_Depth[At(k)][At(p)];
  return phi > 0.0 ? c + work.materials.rd_Concrete_Initial_Strain / phi : c;
}

// The root of a function f that rises through it between a (f(a) <= 0) and b (f(b) > 0), by
// false position in its Illinois form, until the bracket is no wider than `width`: a section's
// force is smooth over the bracket, so a few evaluations find the root where bisection takes
// one for every binary digit. The bracket is returned, a on the side of f <= 0.
struct Bracket {
  double a = 0.0;
  double fa = 0.0;
  double b = 0.0;
  double fb = 0.0;
};

template <class Function>
Bracket Illinois_Root(Function&& f, Bracket r, double width) {
  constexpr int kSteps = 100;
  int kept = 0;  // the end kept by the last step: -1 a, +1 b
  for (int i = 0; i < kSteps && r.b - r.a > width; ++i) {
    double c = (r.a * r.fb - r.b * r.fa) / (r.fb - r.fa);
    if (!(c > r.a && c < r.b)) c = 0.5 * (r.a + r.b);
    const double fc = f(c);
    if (fc > 0.0) {
      r.b = c;
      r.fb = fc;
      if (kept == -1) r.fa *= 0.5;
      kept = -1;
    } else {
      r.a = c;
      r.fa = fc;
      if (fc == 0.0) {
        r.b = c;
        r.fb = fc;
        break;
      }
      if (kept == 1) r.fb *= 0.5;
      kept = 1;
    }
  }
  return r;
}

// The whole (uncracked) branch of a curve under thrust T: at curvature phi the section is whole
// at every neutral axis x at or below the one that puts its tension face on the fracture strain,
// and its force rises with x there. The neutral-axis search of a point follows the force from
// the previous point's axis and, where the force jumps at the crack, may settle on the cracked
// equilibrium while the whole one still stands; the curve, followed from the uncracked state,
// stays whole up to the curvature at which the whole section carries T with its face just at the
// fracture strain, and that is where its crack opens.
class Whole_Branch {
 public:
  Whole_Branch(Engine_State& state, int k)
      : state_(state), work_(state.section), mc_(state.section.mc), k_(k), kk_(At(k)), pp_(At(state.section.mc.ICURVE)),
        T_(state.section.mc.rd_Section_Thrust[At(k)]) {}

  // The axis that puts the tension face on the fracture strain at curvature phi, a hair inside
  // the whole range (in parts of that strain, which rounding at the smallest curvatures would
  // not keep as a part of the depth).
  double Fracture_Axis(double phi) const {
    const double face = work_.concrete.rd_Tensile_Fracture_Strain * (1.0 - kFaceMargin);
    return work_.geometry.rd_Depth + (face - work_.materials.rd_Concrete_Initial_Strain) / phi;
  }

  // Force less the thrust at curvature phi and axis x, the slices left in that state.
  double Excess_Force(double phi, double x) {
    mc_.rd_Curvature[kk_][pp_] = phi;
    mc_.rd_Neutral_Axis = x;
    work_.stresses.b_Concrete_Cracked = false;
    Compute_Axial_Thrust_Force(state_, x);
    return work_.force_totals.rd_Total_Axial_Force - T_;
  }

  // Force less the thrust of the whole section at curvature phi with its tension face on the
  // fracture strain: not above 0 where the whole equilibrium stands at phi, above 0 where the
  // section is cracked there.
  double Excess_At_Fracture(double phi) { return Excess_Force(phi, Fracture_Axis(phi)); }

  // The axis of the whole equilibrium at curvature phi; false where the whole section carries
  // more than T even with its face at the fracture strain (it is cracked there).
  bool Whole_Axis(double phi, double& axis) {
    const double D = work_.geometry.rd_Depth;
    Bracket r;
    r.a = Fracture_Axis(phi);
    r.fa = Excess_Force(phi, r.a);
    if (r.fa > 0.0) return false;
    double span = D;
    r.b = r.a + span;
    r.fb = Excess_Force(phi, r.b);
    int widen = 0;
    while (r.fb <= 0.0) {
      if (++widen > kWidenings) return false;
      r.a = r.b;
      r.fa = r.fb;
      span *= 2.0;
      r.b = r.a + span;
      r.fb = Excess_Force(phi, r.b);
    }
    r = Illinois_Root([this, phi](double x) { return Excess_Force(phi, x); }, r, kAxisWidth * D);
    axis = r.fb - r.fa > 0.0 ? (r.a * r.fb - r.b * r.fa) / (r.fb - r.fa) : r.a;
    axis = std::clamp(axis, r.a, r.b);
    return true;
  }

  // The curvature between `before` (whole; 0 ahead of the first point) and `after` (cracked) at
  // which the crack opens, and the moment the whole section carries there, the slices left in
  // that state; a moment of 0 where it opens at no curvature at all.
  struct Opening {
    double curvature = 0.0;
    double moment = 0.0;
  };
  Opening Crack_Opening(double before, double after) {
    Bracket r;
    r.a = before > 0.0 ? before : kNearZero * after;
    r.fa = Excess_At_Fracture(r.a);
    if (r.fa > 0.0) return {};
    r.b = after;
    r.fb = Excess_At_Fracture(r.b);
    if (!(r.fb > 0.0)) return {};
    r = Illinois_Root([this](double phi) { return Excess_At_Fracture(phi); }, r, kCurvatureWidth * after);
    Excess_At_Fracture(r.a);
    Compute_Total_Moment(state_, k_);
    return {r.a, mc_.rd_Moment[kk_][pp_]};
  }

 private:
  static constexpr double kFaceMargin = 1.0E-12;
  // Matched to the ten digits the curve's pages print.
  static constexpr double kAxisWidth = 1.0E-10;
  static constexpr double kCurvatureWidth = 1.0E-9;
  // The smallest curvature tried ahead of the first point, in parts of that point's.
  static constexpr double kNearZero = 1.0E-6;
  static constexpr int kWidenings = 60;
  Engine_State& state_;
  Section_Work& work_;
  Moment_Curvature_Work& mc_;
  int k_;
  std::size_t kk_;
  std::size_t pp_;
  double T_;
};

// What a search along the whole branch overwrites of the current point, to put back.
struct Point_State {
  Slice_Stresses stresses;
  Slice_Forces forces;
  Section_Force_Totals force_totals;
  Section_Moment_Totals moment_totals;
  std::array<double, 12> values{};
  int bracketed = 0;
  int last_bracketed = 0;

  static std::array<double*, 12> Entries(Moment_Curvature_Work& mc, std::size_t kk, std::size_t pp) {
    return {&mc.rd_Curvature[kk][pp],      &mc.rd_Moment[kk][pp],          &mc.rd_Bending_Stiffness[kk][pp],
            &mc.rd_Neutral_Axis_Depth[kk][pp], &mc.rd_Max_Comp_Strain[kk][pp], &mc.rd_Max_Tens_Strain[kk][pp],
            &mc.rd_Max_Concrete_Stress[kk][pp], &mc.rd_Max_Steel_Stress[kk][pp], &mc.rd_Neutral_Axis,
            &mc.rd_Tension_Face_Strain,    &mc.rd_Least_Force_Tried,       &mc.rd_Largest_Force_Tried};
  }
  Point_State(const Section_Work& work, std::size_t kk, std::size_t pp)
      : stresses(work.stresses), forces(work.forces), force_totals(work.force_totals), moment_totals(work.moment_totals),
        bracketed(work.mc.i_Bracketed_Point_Count[kk]), last_bracketed(work.mc.i_Last_Bracketed_Point[kk]) {
    auto& mc = const_cast<Moment_Curvature_Work&>(work.mc);
    const auto entries = Entries(mc, kk, pp);
    for (std::size_t i = 0; i < entries.size(); ++i) values[i] = *entries[i];
  }
  void Restore(Section_Work& work, std::size_t kk, std::size_t pp) const {
    work.stresses = stresses;
    work.forces = forces;
    work.force_totals = force_totals;
    work.moment_totals = moment_totals;
    const auto entries = Entries(work.mc, kk, pp);
    for (std::size_t i = 0; i < entries.size(); ++i) *entries[i] = values[i];
    work.mc.i_Bracketed_Point_Count[kk] = bracketed;
    work.mc.i_Last_Bracketed_Point[kk] = last_bracketed;
  }
};

struct Steel_Marks {
  bool yielded = false;
  bool above_sixty = false;
};

// The point p whose accepted axis first shows the crack, its curvature `before` the previous
// point's (0 ahead of the first): true where the whole equilibrium still stands at its
// curvature, which then replaces the cracked one the search found (the steel marks as they were
// before the point, raised by the whole state alone). Otherwise the crack opened within the step,
// and the moment the whole section carried where it opened is held from here on, as the curve
// never falls: the point keeps its cracked state and at least that moment. Where the crack
// opened is recorded with the curve: where that is ahead of the first point, the pile takes the
// whole section's stiffness below its moment from it, as the curve's points cannot give it.
bool Settle_On_Crack(Engine_State& state, int k, double before, Steel_Marks steel_before) {
  auto& work = state.section;
  auto& mc = work.mc;
  const std::size_t kk = At(k);
  const std::size_t pp = At(mc.ICURVE);
  const double phi = mc.rd_Curvature[kk][pp];
  Whole_Branch branch(state, k);
  const Point_State cracked_point(work, kk, pp);
  double axis = 0.0;
  if (branch.Whole_Axis(phi, axis)) {
    cracked_point.Restore(work, kk, pp);
    work.stresses.b_Steel_Yielded = steel_before.yielded;
    work.stresses.b_Steel_Above_Sixty_Percent = steel_before.above_sixty;
    branch.Excess_Force(phi, axis);
    mc.rd_Neutral_Axis_Depth[kk][pp] = axis;
    Record_Steel_Maxima(state);
    Compute_Total_Moment(state, k);
    work.stresses.b_Concrete_Cracked = false;
    return true;
  }
  const Whole_Branch::Opening opening = branch.Crack_Opening(before, phi);
  cracked_point.Restore(work, kk, pp);
  if (opening.moment > mc.rd_Moment[kk][pp]) {
    mc.rd_Moment[kk][pp] = opening.moment;
    mc.rd_Bending_Stiffness[kk][pp] = opening.moment / phi;
  }
  if (opening.moment > 0.0) {
    mc.rd_Crack_Curvature[kk] = opening.curvature;
    mc.rd_Crack_Moment[kk] = opening.moment;
  }
  return false;
}

void Set_Up_Station(Engine_State& state) {
  const auto& work = state.section;
  Initialize_EI_Vars(state, work.geometry.PileStation, work.mc.rd_Load_Direction_Angle[1] * kSectionPi / 180.0,
                     work.geometry.b_Tapered, work.materials.i_Concrete_Model_Code,
                     work.materials.i_Core_Concrete_Model_Code);
}

}  // namespace

double First_Curvature_Increment(double D, int section_units) {
  // A general-unit run takes the step of SI, so that it computes the curve an SI run of the
  // same numbers would.
  const bool us = section_units == i_USCS;
  const double inches = us ? D : D / kInchInMetres;
  const long N = std::max(1L, std::lround(inches / 24.0));
  return (us ? kUSFirstIncrement : kUSFirstIncrement / kInchInMetres) / static_cast<double>(N);
}

Nominal_Capacity Concrete_Nominal_Moment(const Moment_Curvature_Work& mc, int k, int n) {
  const std::size_t kk = At(Checked_In_Range(k, 1, kMaxAxialThrusts, "thrust index"));
  Checked_At_Most(n, kMaxCurvePoints, "curvature points");
  const auto& e = mc.rd_Max_Comp_Strain[kk];
  const auto& M = mc.rd_Moment[kk];
  // A curve that ends before its compression face reaches 0.003 (the section fails at smaller
  // strains, or its curvature steps ran out) has as capacity the largest moment it developed,
  // at the strain of the first point that developed it (the curve carries its peak on).
  bool reaches = false;
  Nominal_Capacity largest;
  for (int p = 1; p <= n; ++p) {
    reaches = reaches || e[At(p)] >= kNominalStrain;
    if (M[At(p)] > largest.moment) largest = {M[At(p)], e[At(p)]};
  }
  if (!reaches || n < 2) return largest;
  // A curve that starts beyond the strain (a thrust near the compressive capacity) has nothing
  // below it to interpolate from: its first point is its capacity, at that point's strain.
  if (e[1] >= kNominalStrain) return {M[1], e[1]};
  int j = n - 1;
  if (e[2] >= kNominalStrain || n == 2) {
    j = 1;
  } else {
    for (int q = 2; q <= n - 1; ++q) {
      if (e[At(q + 1)] >= kNominalStrain) {
        j = q;
        break;
      }
    }
  }
  const std::size_t a = At(j);
  const std::size_t b = At(j + 1);
  if (!(e[b] >= kNominalStrain) || !(M[b] > 0.0)) return largest;
  // A point exactly on the strain is the capacity itself.
  if (e[b] == kNominalStrain || e[b] == e[a]) return {M[b], e[b]};
  return {M[a] + (M[b] - M[a]) * (kNominalStrain - e[a]) / (e[b] - e[a]), kNominalStrain};
}

void Compute_Thrust_Curve(Engine_State& state, int k, double increment) {
  auto& work = state.section;
  auto& mc = work.mc;
  auto& st = work.stresses;
  const std::size_t kk = At(k);
  const int kind = work.Section_Kind;
  const bool pipe = kind == kKindSteelPipe;
  const bool strands = work.Reinforcement_Curve_Type >= kCurveRichard;
  double strain_limit = 0.0;
  if (pipe) {
    const auto& pd = work.pipe;
    const double unit = work.i_Section_Units == i_USCS ? 1000.0 : 1.0;
    const double fp = pd.rd_Pipe_Yield_Stress / unit;
    const double Ep = pd.rd_Pipe_Modulus / unit;
    const double T = mc.rd_Section_Thrust[kk];
    const double axial = T / (pd.rd_Pipe_Wall_Area * Ep);
    increment = (kPipeYieldFactor * fp / Ep - axial) / (pd.rd_Pipe_Radius * 80.0);
    strain_limit = 5.0 * fp / Ep - axial;
  }
  double step = increment;
  bool cracked = st.b_Concrete_Cracked;
  // The zero-strain depth of the previous point, for the shallow-zone end of a section with
  // strands.
  double previous_zone = 0.0;
  mc.i_Bracketed_Point_Count[kk] = 0;
  mc.i_Last_Bracketed_Point[kk] = 0;
  mc.rd_Crack_Curvature[kk] = 0.0;
  mc.rd_Crack_Moment[kk] = 0.0;
  int p = 1;
  for (;; ++p) {
    mc.ICURVE = p;
    const std::size_t pp = At(p);
    if (p == 1) {
      mc.rd_Curvature[kk][1] = step;
    } else {
      if (p == 40) step *= 2.0;
      if (p == 80) step *= 4.0;
      if (p == 120) step *= 6.0;
      mc.rd_Curvature[kk][pp] = mc.rd_Curvature[kk][pp - 1] + step;
    }
    // The search's probes and trial depths may crack the concrete; only an accepted point does.
    st.b_Concrete_Cracked = cracked;
    const Steel_Marks steel_before{st.b_Steel_Yielded, st.b_Steel_Above_Sixty_Percent};
    if (Find_Neutral_Axis(state, k) == Axis_Search::No_Depth) {
      // No depth carries the thrust even at the first curvature: the thrust is beyond the section.
      if (p == 1) {
        Stop_Neutral_Axis_Not_Found(state);
        return;
      }
      // Under a high thrust the softening and crushing concrete can carry it no further at this
      // curvature: the section is exhausted, and its curve ends at the last point in equilibrium.
      st.b_Concrete_Cracked = cracked;
      mc.ICURVE = --p;
      break;
    }
    Record_Steel_Maxima(state);
    Compute_Total_Moment(state, k);
    const bool whole_before = !cracked;
    cracked = cracked || Cracked_At_Accepted_Axis(work);
    // The crack opens where the whole section's tension face reaches the fracture strain, which
    // lies anywhere within a curvature step: the curve is not to depend on where the steps fall,
    // at any thrust.
    if (whole_before && cracked && !pipe && work.materials.i_Concrete_Model_Code == kConcreteLaw) {
      cracked = !Settle_On_Crack(state, k, p == 1 ? 0.0 : mc.rd_Curvature[kk][pp - 1], steel_before);
    }
    st.b_Concrete_Cracked = cracked;
    mc.c_Crack_Mark[kk][pp] = cracked ? 'C' : ' ';
    mc.c_Stress_Mark[kk][pp] = st.b_Steel_Above_Sixty_Percent ? 'S' : ' ';
    mc.c_Yield_Mark[kk][pp] = st.b_Steel_Yielded ? 'Y' : ' ';
    bool done = false;
    if (pipe) {
      done = strain_limit <= std::max(std::fabs(mc.rd_Max_Comp_Strain[kk][pp]), std::fabs(mc.rd_Max_Tens_Strain[kk][pp]));
    } else {
      done = mc.rd_Max_Comp_Strain[kk][pp] >= kCrushingStrain;
      // A section with strands is done where its compression zone closes to within 0.1 D of
      // the face, but only once its face has reached the strain of the capacity. The strands
      // have no rupture strain: a shallow zone says they are stretched far, not that they are
      // spent, and under a tension thrust the zone is shallow (or absent, the whole section in
      // tension) from the first curvatures on while the moment still grows with every step.
      // Ended earlier, such a curve would lose the capacity it still has.
      if (strands) {
        const double zone = Zero_Strain_Depth(work, k, p);
        const bool closing = p == 1 || zone < previous_zone;
        const bool capacity_reached = mc.rd_Max_Comp_Strain[kk][pp] >= kNominalStrain;
        if (zone > 0.0 && zone < kShallowAxis * work.geometry.rd_Depth && closing && capacity_reached) {
          mc.c_Yield_Mark[kk][pp] = 'Z';
          done = true;
        }
        previous_zone = zone;
      }
    }
    if (mc.rd_Moment[kk][pp] <= 0.0) done = true;
    if (done || p == mc.i_Max_Curvature_Points || p == kMaxCurvePoints) break;
  }
  mc.i_Curve_Point_Count[kk] = p;
  const Nominal_Capacity capacity =
      pipe ? Nominal_Capacity{mc.rd_Moment[kk][At(p)], kNominalStrain} : Concrete_Nominal_Moment(mc, k, p);
  mc.rd_Nominal_Moment[kk] = capacity.moment;
  mc.rd_Strain_At_Nominal_Moment[kk] = capacity.strain;
}

void Compute_Moment_Curvature_For_Section(Engine_State& state, int option) {
  auto& work = state.section;
  auto& mc = work.mc;
  auto& st = work.stresses;
  const auto& cap = work.capacities;
  const int s = Checked_In_Range(state.run.i_Current_Section, 1, kMaxSections, "current section");
  const int kind = work.Section_Kind;
  const bool pipe = kind == kKindSteelPipe;

  mc.rd_First_Curvature_Increment = First_Curvature_Increment(state.sections.record[At(s)].rd_Section_Diameter,
                                                              work.i_Section_Units);
  mc.i_Thrust_Index = 1;
  Set_Up_Station(state);
  if (state.run.i_ErrorNumber > 0) return;
  if (!pipe) Print_Concrete_Properties(state);
  if (!Check_Thrusts(state)) return;
  Print_Thrust_Table(state);
  Print_Bending_Stiffness_Option_Header(state, option);
  for (auto& row : mc.rd_Max_Steel_Stress) row.fill(0.0);

  const int n = Thrust_Count(mc);
  for (int k = 1; k <= n; ++k) {
    const std::size_t kk = At(k);
    const double T = mc.rd_Section_Thrust[kk];
    mc.i_Thrust_Index = k;
    if (k > 1 && T != mc.rd_Section_Thrust[kk - 1]) {
      Set_Up_Station(state);
      if (state.run.i_ErrorNumber > 0) return;
    }
    st.b_Steel_Yielded = false;
    st.b_Steel_Above_Sixty_Percent = false;
    if (!pipe && T < 0.0 && T < cap.rd_Cracking_Load) {
      // The steel alone carries a thrust that has cracked the concrete through. The strands of a
      // prestressed section keep their prestrain: the thrust stretches them further by the
      // uniform strain the neutral-axis search finds, as it does below the cracking load.
      st.b_Concrete_Cracked = true;
      st.b_Cracked_By_Thrust = true;
    } else {
      st.b_Concrete_Cracked = false;
      st.b_Cracked_By_Thrust = false;
    }
    mc.rd_Neutral_Axis = work.geometry.rd_Depth / 2.0;
    Print_Bending_Stiffness_Table_Header(state, option);
    Compute_Thrust_Curve(state, k, mc.rd_First_Curvature_Increment);
    if (state.run.i_ErrorNumber > 0) return;
    Print_Thrust_Rows(state, k);
    if (!pipe && mc.ICURVE >= kMaxCurvePoints) Print_Warning_305(state, mc.ICURVE);
  }
  Store_Section_Tables(state);
  Print_Capacity_Summary(state);
}

}  // namespace vgo
