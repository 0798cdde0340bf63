// Elastic and elastic-plastic tables. The tables are in the section units (kip-inches and
// kip-square-inches in US runs, the input's pound values divided by 1000) while the nominal
// capacity and the node plastic moments stay in the pile solution's unit (inch-pounds).
// The elastic curvatures 10, 20, ... 1500 are a parameter of the table, not a physical
// curvature: an elastic node never leaves the first point's stiffness.
#include "section/elastic_tables.h"
#include "core/array_index.h"
#include "core/depth_rounding.h"
#include "core/internal_checks.h"
#include "section/section_driver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/fortran_format.h"
#include "core/plot_records.h"
#include "input/section_records.h"

namespace vgo {

namespace {

constexpr int kTablePoints = 150;
constexpr int kElasticPoints = 100;
// Moments smaller than this are written as exact zeros.
constexpr double kTinyMoment = 9.9999E-99;

double Not_Tiny(double moment) { return std::fabs(moment) < kTinyMoment ? 0.0 : moment; }

// The section units of US runs are kips: moments and stiffnesses are 1000 times smaller.
double Section_Scale(const Engine_State& state) { return state.section.i_Section_Units == i_USCS ? 1000.0 : 1.0; }

// The thrusts the tables cover: the LRFD list in LRFD runs.
int Table_Thrust_Count(const Engine_State& state) {
  const int n = Sections_Take_LRFD_Thrusts(state) ? state.lrfd_thrusts.i_Number_of_LRFD_Thrusts
                                      : state.axial_thrusts.i_Number_of_Axial_Thrusts;
  return Checked_Count(n, kMaxAxialThrusts, "axial thrusts");
}

void Set_Point(M_EI_Tables& tables, int s, int k, int p, double moment, double stiffness, double curvature) {
  tables.M_EI_Moment[At(s)][At(k)][At(p)] = moment;
  tables.M_EI_Stiffness[At(s)][At(k)][At(p)] = stiffness;
  tables.M_EI_Curvature[At(s)][At(k)][At(p)] = curvature;
}

// Point count and nominal capacity (the last point's moment in the pile's unit) of every thrust,
// the plot records of the tables and the report remark.
void Finish_Tables(Engine_State& state, int s, int n, Plot_Curve_Kind kind, std::string_view line3_suffix,
                   std::string_view remark) {
  auto& tables = state.m_ei;
  auto& plot = state.files.plot;
  const double scale = Section_Scale(state);
  for (int k = 1; k <= n; ++k) {
    tables.M_EI_Point_Count[At(s)][At(k)] = kTablePoints;
    tables.M_EI_Nominal_Moment_Capacity[At(s)][At(k)] = tables.M_EI_Moment[At(s)][At(k)][kTablePoints] * scale;
  }
  if (s == 1) Write_Plot_Line3(plot, state.axial_thrusts.i_Number_of_Axial_Thrusts, line3_suffix);
  for (int k = 1; k <= n; ++k) {
    Write_Plot_Line4(plot, kind, kTablePoints, state.axial_thrusts.Axial_Thrust[At(k)],
                     tables.M_EI_Nominal_Moment_Capacity[At(s)][At(k)]);
    for (int p = 1; p <= kTablePoints; ++p) {
      Write_Plot_Line5(plot, kind, tables.M_EI_Moment[At(s)][At(k)][At(p)], tables.M_EI_Stiffness[At(s)][At(k)][At(p)],
                       tables.M_EI_Curvature[At(s)][At(k)][At(p)], s, k, p);
    }
  }
  auto& report = state.files.report;
  report.line(remark);
  report.empty_lines(2);
}

// A stiffness or plastic moment that the elastic-plastic table would divide by; `source` is
// the value read whose line the error names.
bool Positive(Engine_State& state, int s, std::string_view what, double value, const void* source) {
  if (value > 0.0) return true;
  std::string line = Numbered("INPUT ERROR - Section ", s, ": the ");
  line += what;
  line += " of the elastic-plastic section is";
  fmt::put_ES(line, value, 14, 6);
  line += ", which must be greater than zero.";
  Stop_Section_Input_Error(state, {"", line}, source);
  return false;
}

}  // namespace

void Compute_Elastic_M_EI_Curves(Engine_State& state, int s) {
  Checked_In_Range(s, 1, kMaxSections, "section");
  auto& tables = state.m_ei;
  const auto& e = state.sections.record[At(s)].elastic;
  const double scale = Section_Scale(state);
  // A tapered section still takes the stiffness of its top over its whole length.
  const double EI = e.rd_Elastic_Modulus * e.rd_Elastic_Inertia.top;
  const int n = Table_Thrust_Count(state);
  for (int k = 1; k <= n; ++k) {
    for (int p = 1; p <= kTablePoints; ++p) {
      const double curvature = 10.0 * p;
      Set_Point(tables, s, k, p, Not_Tiny(curvature * EI) / scale, EI / scale, curvature);
    }
  }
  Finish_Tables(state, s, n, Plot_Curve_Kind::Elastic, " for elastic section",
                "Moment-Curvature properties derived from elastic section properties");
}

void Compute_Elastic_Plastic_M_EI_Curves(Engine_State& state, int s) {
  Checked_In_Range(s, 1, kMaxSections, "section");
  auto& tables = state.m_ei;
  const auto& nodes = state.pile_nodes;
  const auto& r = state.sections.record[At(s)];
  const auto& e = r.elastic;
  const double EI_top = e.rd_Elastic_Modulus * e.rd_Elastic_Inertia.top;
  const double EI_bot = e.rd_Elastic_Modulus * e.rd_Elastic_Inertia.bottom;
  const double Mp_top = e.rd_Plastic_Moment.top;
  const double Mp_bot = e.rd_Plastic_Moment.bottom;
  if (!Positive(state, s, "bending stiffness E x I at the top", EI_top, &e.rd_Elastic_Inertia.top) ||
      !Positive(state, s, "bending stiffness E x I at the bottom", EI_bot, &e.rd_Elastic_Inertia.bottom) ||
      !Positive(state, s, "plastic moment at the top", Mp_top, &e.rd_Plastic_Moment.top) ||
      !Positive(state, s, "plastic moment at the bottom", Mp_bot, &e.rd_Plastic_Moment.bottom)) {
    return;
  }

  // The plastic moment runs linearly from top to bottom; a section of no length has only its
  // top values.
  const double length = r.rd_Section_Length;
  const double slope = length != 0.0 ? (Mp_bot - Mp_top) / length : 0.0;
  const double intercept = length != 0.0 ? Mp_bot - slope * r.rd_Section_Bottom : Mp_top;
  auto& plastic = state.Node_Plastic_Moment;
  if (s == 1) plastic[1] = Mp_top;
  const int N = Checked_At_Most(nodes.i_Number_of_Nodes, kMaxNodeIndex, "node count");
  // The nodes of the section as the section map places them.
  const Depth_Rounding along = Depths_Of(state);
  for (int i = 2; i <= N; ++i) {
    const double x = nodes.rd_NodePosition[At(i)];
    if (along.below(x, r.rd_Section_Top) && along.not_below(x, r.rd_Section_Bottom)) plastic[At(i)] = slope * x + intercept;
  }

  // The table is that of the section's top: elastic up to the plastic moment at the yield
  // curvature, then the plastic moment with a falling secant stiffness up to 11 times it.
  const double scale = Section_Scale(state);
  const double phi_y = Mp_top / EI_top;
  const int n = Table_Thrust_Count(state);
  for (int k = 1; k <= n; ++k) {
    for (int p = 1; p <= kElasticPoints; ++p) {
      const double curvature = p * phi_y / 100.0;
      Set_Point(tables, s, k, p, Not_Tiny(curvature * EI_top) / scale, EI_top / scale, curvature);
    }
    for (int p = kElasticPoints + 1; p <= kTablePoints; ++p) {
      const double curvature = phi_y * (1.0 + (p - kElasticPoints) / 5.0);
      Set_Point(tables, s, k, p, Mp_top / scale, Mp_top / curvature / scale, curvature);
    }
  }
  Finish_Tables(state, s, n, Plot_Curve_Kind::Elastic_Plastic, " for elastic-plastic section",
                "Moment-curvature properties were derived from elastic-plastic section properties");
}

}  // namespace vgo
