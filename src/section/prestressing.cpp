// Prestressing. The force of the record is in pounds in US runs while the moduli are in ksi,
// hence the factor 1000 there; SI forces are in kilonewtons against kPa and square metres.
// The estimate of the nominal moment is the PCI rule of thumb k D As fpu, whose k depends on
// the shape of the pile.
#include "section/prestressing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "section/steel_laws.h"

namespace vgo {

namespace {

constexpr double F(float v) { return static_cast<double>(v); }

// The moment estimate of a section group, or none (k = 0) for a group that is not prestressed.
struct Moment_Estimate {
  double k;
  std::string_view label;
};

Moment_Estimate Moment_Estimate_Of(int group, int type) {
  switch (group) {
    case 6:
      return {F(0.32f), "Mn = 0.32 D As fpu "};
    case 7:
      return {F(0.34f), "Mn = 0.34 D As fpu"};
    case 8:
      return type == kOctagonalSolidPrestressed ? Moment_Estimate{F(0.32f), "Mn = 0.32 D As fpu"}
                                                : Moment_Estimate{F(0.37f), "Mn = 0.37 D As fpu"};
    case 9:
      return type == kOctagonalHollowPrestressed ? Moment_Estimate{F(0.34f), "Mn = 0.34 D As fpu"}
                                                 : Moment_Estimate{F(0.38f), "Mn = 0.38 D As fpu"};
    default:
      return {0.0, {}};
  }
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// label, "= " at column 56, the value Fw.d in 15 columns and the unit piece.
void Value_Line(Text_Channel& report, std::string_view label, double value, int decimals,
                std::string_view unit = {}) {
  std::string& line = report.open_line();
  line += label;
  fmt::put_T(line, 56);
  line += "= ";
  Put_F_Or_ES(line, value, 15, decimals);
  line += unit;
  report.end_line();
}

void Stop_Prestrain(Engine_State& state, Run_Error error, std::string_view problem, double value) {
  auto& report = state.files.report;
  report.line(Error_Head(error));
  report.end_line();
  report.line("Error in prestrain computations");
  std::string& line = report.open_line();
  line += problem;
  Put_F_Or_ES(line, value, 15, 5);
  report.end_line();
  Stop_With_Error(state, error);
}

struct Prestress_Values {
  double P0, L, P, Ac, As, Ec, Es, ec, es, fc, fpu, Pn, N, Nt, Mn;
};

void Print_Loss_Of_Prestress(Engine_State& state, const Prestress_Values& v, std::string_view estimate_label) {
  auto& report = state.files.report;
  const auto& labels = state.section.labels;
  const bool us = state.section.i_Section_Units == i_USCS;
  const std::string force = labels.force.substr(0, 5);
  const std::string length = labels.length.substr(0, 5);
  const std::string stress = labels.stress.substr(0, 5);
  const double force_scale = us ? 1000.0 : 1.0;
  const int area_decimals = us ? 3 : 6;
  const double fpc = v.Ec * v.ec;
  Write_Lines(report, {"", "Computation of Loss of Prestress:", "---------------------------------", ""});
  Value_Line(report, "Initial Prestressing Force", v.P0 / force_scale, 3, force);
  Value_Line(report, "Fraction of Loss of Prestress", v.L, 3);
  Value_Line(report, "Effective Prestressing Force", v.P / force_scale, 3, force);
  Value_Line(report, "Area of Concrete, Ac      ", v.Ac, area_decimals, " Sq." + length);
  Value_Line(report, "Area of Steel, As         ", v.As, area_decimals, " Sq." + length);
  Value_Line(report, "Stress in Concrete After Losses, f_pc", fpc, 3, stress);
  Value_Line(report, "Stress in Steel After Losses", v.Es * v.es, 3, stress);
  Value_Line(report, "Compressive Strain in Concrete", v.ec, 7);
  Value_Line(report, "Tensile Strain in Steel  ", v.es, 7);
  Write_Lines(report, {"", "Estimated Structural Capacities Computed Using PCI Equations:",
                       "-------------------------------------------------------------", ""});
  Value_Line(report, "Nom. Axial Cap., Pn = (0.85 f'c - 0.60 f_pc) Ag", v.Pn, 3, force);
  Value_Line(report, "Unfac. Axial Load Cap. N  = (0.33 f'c - 0.27 f_pc) Ag", v.N, 3, force);
  Value_Line(report, "Axial Capacity in Tension, Nt = As fpu", v.Nt, 3, labels.force.substr(0, 7));
  Value_Line(report, "Nom. Moment Capacity, " + std::string(Trimmed(estimate_label)), v.Mn, 3,
             labels.moment.substr(0, 7));
  Write_Lines(report, {"",
                       "Note:  The above value of nominal moment capacity is based on equations that",
                       "assume a concrete compressive strength of 6,000 psi (41.4 MPa), a prestressing",
                       "level after losses of 700 psi (4.83 MPa), and an axial thrust loading of zero. ",
                       "When different values for these factors are input, the estimated value of Mn ",
                       "may differ greatly from the capacity computed by Varno and should be considered ",
                       "only as an approximate check.",
                       ""});
}

}  // namespace

void Calculate_Strains_Due_To_Prestressing(Engine_State& state) {
  auto& work = state.section;
  auto& m = work.materials;
  auto& cap = work.capacities;
  const auto& slices = work.slices;
  const auto& concrete = work.concrete;
  const int n = slices.i_Number_of_Slices;

  Prestress_Values v{};
  for (int i = 1; i <= n; ++i) {
    v.Ac += slices.rd_Slice_Area_Concrete[static_cast<std::size_t>(i)];
    v.As += slices.rd_Slice_Area_Rebar[static_cast<std::size_t>(i)];
  }
  v.Ec = concrete.rd_Concrete_Modulus;
  v.Es = m.rd_Steel_Modulus;
  // Nothing may divide by zero below: without concrete or strands, or without a modulus to
  // take the force, the section has no prestrain to start from.
  if (!(v.Ac > 0.0)) return Stop_Prestrain(state, kPrestrainConcreteNotPositive, "Computed area of concrete is less than 0 = ", v.Ac);
  if (!(v.As > 0.0)) return Stop_Prestrain(state, kPrestrainSteelNotPositive, "Computed area of steel is less than 0 = ", v.As);
  if (!(v.Ec > 0.0)) {
    return Stop_Prestrain(state, kPrestrainConcreteNotPositive, "Modulus of elasticity of concrete is not greater than 0 = ", v.Ec);
  }
  if (!(v.Es > 0.0)) {
    return Stop_Prestrain(state, kPrestrainSteelNotPositive, "Modulus of elasticity of steel is not greater than 0 = ", v.Es);
  }

  work.stresses.rd_Slice_Strain.fill(0.0);
  work.mc.ICURVE = 1;

  v.P0 = m.rd_Prestress_Force;
  v.L = m.rd_Prestress_Loss;
  v.P = (1.0 - v.L) * v.P0;
  if (work.i_Section_Units == i_USCS) {
    v.ec = v.P / (1000.0 * v.Ec * v.Ac);
    v.es = v.P / (-1000.0 * v.Es * v.As);
  } else {
    v.ec = v.P / (v.Ec * v.Ac);
    v.es = v.P / (-v.Es * v.As);
  }
  m.rd_Concrete_Initial_Strain = v.ec;
  m.rd_Steel_Initial_Strain = v.es;

  v.fc = m.rd_Concrete_Strength;
  v.fpu = m.rd_Steel_Yield;
  const double Ag = v.Ac + v.As;
  const double fpc = v.Ec * v.ec;
  v.Pn = (F(0.85f) * v.fc - F(0.60f) * fpc) * Ag;
  v.N = (F(0.33f) * v.fc - F(0.27f) * fpc) * Ag;
  v.Nt = -v.As * v.fpu;
  cap.rd_Axial_Compression_Capacity = v.Pn;
  cap.rd_Axial_Tension_Capacity = v.Nt;
  // The strands and the cracking load of this section, for the tension thrusts of the
  // moment-curvature computation. A tension thrust strains the section uniformly from its
  // prestressed state; the concrete cracks through where that strain takes it from its
  // precompression to its fracture strain, carrying the modulus of rupture, while the strands,
  // stretched by their prestrain and that strain, carry the rest.
  cap.rd_Total_Bar_Area = v.As;
  const double added = concrete.rd_Tensile_Fracture_Strain - v.ec;
  cap.rd_Cracking_Load = concrete.rd_Modulus_Of_Rupture * v.Ac + v.As * Strand_Stress(Strand_Law_Of(state), v.es + added);

  const int s = Checked_In_Range(state.run.i_Current_Section, 1, kMaxSections, "current section");
  const int type = state.sections.record[static_cast<std::size_t>(s)].Section_Type_Code;
  const Moment_Estimate estimate = Moment_Estimate_Of(work.Section_Group_Code, type);
  // Another group forms no estimate and keeps the label text it had.
  if (!estimate.label.empty()) work.c_Moment_Estimate_Label = estimate.label;
  v.Mn = estimate.k * work.geometry.rd_Depth * v.As * v.fpu;

  if (work.b_Prestress_Loss_Printed) return;
  work.b_Prestress_Loss_Printed = true;
  Print_Loss_Of_Prestress(state, v, work.c_Moment_Estimate_Label);
}

}  // namespace vgo
