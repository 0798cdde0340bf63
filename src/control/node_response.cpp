// Node response and output verification. The differences are those of the solution itself:
// the fictitious points above the head and the point beyond the tip come from the solver, so
// that the moment and shear printed here are the ones the equations were solved for.
#include "control/node_response.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/array_index.h"
#include "core/internal_checks.h"
#include "core/pile_lookups.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/messages.h"

namespace vgo {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// Larger magnitude wins; a tie keeps the earlier value.
bool Exceeds(double value, double held) { return std::fabs(value) > std::fabs(held); }

// A moment imbalance above this (in-lb, or kN-m: the same 1 in-lb) marks a doubtful solution.
constexpr double kUSCSMomentImbalanceLimit = 1.0;
constexpr double kSIMomentImbalanceLimit = 1.1298E-4;

void Update_Maxima(Engine_State& state, int i, double moment, double shear) {
  auto& response = state.node_response;
  auto& maxima = state.section_maxima;
  const auto& nodes = state.pile_nodes;
  if (Exceeds(moment, response.rd_MaxMoment)) {
    response.rd_MaxMoment = moment;
    response.rd_DepthOfMaxMoment = nodes.rd_NodePosition[At(i)];
  }
  if (Exceeds(shear, response.rd_MaxShear)) {
    response.rd_MaxShear = shear;
    response.rd_DepthOfMaxShear = nodes.rd_NodePosition[At(i)];
  }
  // Outside the table (no section mapped, or a case number past the last row, as after the
  // loop over the cases) there is no row to raise.
  // The stiffness cases reuse the case numbers of the run; their moments belong to no case.
  const int s = nodes.i_SectionOfNode[At(i)];
  const int lc = state.run.i_Load_Case;
  if (s < 1 || s > kMaxSections || lc < 1 || lc > kMaxLoadCases || state.run.b_StiffnessRun) return;
  if (Exceeds(moment, maxima.rd_SectionMaxMoment[At(s)][At(lc)])) {
    maxima.rd_SectionMaxMoment[At(s)][At(lc)] = moment;
    maxima.i_SectionMaxMomentNode[At(s)][At(lc)] = i;
  }
  if (Exceeds(shear, maxima.rd_SectionMaxShear[At(s)][At(lc)])) {
    maxima.rd_SectionMaxShear[At(s)][At(lc)] = shear;
  }
}

// Combined axial and bending stress at the extreme fibre: half the depth that bends, which is
// the width for the p-y curves only where the section bends across that width.
double Stress_At_Node(Engine_State& state, int i, double moment) {
  const auto& props = state.pile_properties;
  Interpolate_Pile_Properties(state, state.pile_nodes.rd_NodePosition[At(i)]);
  if (props.rd_InertiaAtDepth == 0.0 || props.rd_AreaAtDepth == 0.0) return 0.0;
  const double depth = props.rd_BendingDepthAtDepth > 0.0 ? props.rd_BendingDepthAtDepth : props.rd_WidthAtDepth;
  const double c = depth / 2.0;
  return std::fabs(state.head.rd_HeadAxialLoad) / props.rd_AreaAtDepth +
         std::fabs(moment) * c / props.rd_InertiaAtDepth;
}

void Write_Imbalance_Values_To_Report(Engine_State& state, std::string_view moment_unit) {
  auto& report = state.files.report;
  const auto& response = state.node_response;
  report.write("Maximum internal moment imbalance for pile        = ");
  Write_Real_Field(report, response.rd_MaxMomentImbalance, 12);
  report.write(" ");
  report.line(moment_unit);
  report.write("Maximum internal lateral force imbalance for pile = ");
  Write_Real_Field(report, response.rd_MaxForceImbalance, 12);
  report.write(" ");
  report.line(Trimmed(state.units.Unit_Force_Wide));
}

void Write_Imbalance_Text(Text_Channel& channel, std::string_view heading) {
  Write_Lines(channel, {"", "", heading, "", "Force and moment imbalances may be too large for a good solution.", "",
                        "The cause of the imbalance may be due to extreme changes in magnitude",
                        "of nonlinear bending stiffness within three nodal points of the top of the pile",
                        "which may affect the finite difference computation of shear force.", "",
                        "Please examine curves and printed output for deflection, moment, shear force,",
                        "and number of iterations to determine if computed values are reasonable.",
                        "If the shear force shows large changes, increase the number of nodal points",
                        "(pile increments) and repeat the analysis.", ""});
}

void Write_Runtime_Imbalance_Block(Engine_State& state, std::string_view heading, std::string_view moment_unit) {
  auto& runtime = state.files.runtime;
  const auto& response = state.node_response;
  Write_Imbalance_Text(runtime, heading);
  std::string& line = runtime.open_line();
  line += "Maximum internal moment imbalance for pile solution         = ";
  fmt::put_ES(line, response.rd_MaxMomentImbalance, 12, 5);
  line += ' ';
  line += moment_unit;
  line += " at node ";
  fmt::put_I0(line, response.i_MomentImbalanceNode);
  runtime.end_line();
  std::string& next = runtime.open_line();
  next += "Maximum internal lateral force imbalance for pile  solution = ";
  fmt::put_ES(next, response.rd_MaxForceImbalance, 12, 5);
  next += ' ';
  next += Trimmed(state.units.Unit_Force_Wide);
  next += " at node ";
  fmt::put_I0(next, response.i_ForceImbalanceNode);
  runtime.end_line();
}

void Write_Solution_Imbalance_Warning(Engine_State& state) {
  auto& report = state.files.report;
  std::string moment_unit(Trimmed(state.units.Unit_Length));
  moment_unit += state.units.Unit_Dash;
  moment_unit += Trimmed(state.units.Unit_Force);
  if (state.options.IUNITS == i_USCS) {
    Write_Imbalance_Text(report, "**** Warning - POSSIBLE SOLUTION ERROR 5501 ****");
    Write_Runtime_Imbalance_Block(state, "**** Warning - POSSIBLE SOLUTION ERROR 550 ****", moment_unit);
  } else {
    Write_Runtime_Imbalance_Block(state, "**** Warning - Possible Solution Error 550 ****", moment_unit);
    Write_Imbalance_Text(report, "**** Warning - Possible Solution Error 5501 ****");
  }
  Write_Imbalance_Values_To_Report(state, moment_unit);
}

// The moment of node i from the stiffness and the central difference of the deflection line;
// node 1 bends with node 2's stiffness and the tip carries none.
double Moment_At_Node(const Pile_Node_Model& nodes, int i) {
  const auto& Y = nodes.rd_Deflection;
  const auto& EI = nodes.rd_NodeEI;
  const double h2 = nodes.rd_IncrementLength * nodes.rd_IncrementLength;
  if (i == 1) return EI[2] * (Y[2] - 2.0 * Y[1] + nodes.rd_Deflection0) / h2;
  if (i == nodes.i_Number_of_Nodes) return 0.0;
  return EI[At(i)] * (Y[At(i + 1)] - 2.0 * Y[At(i)] + Y[At(i - 1)]) / h2;
}

}  // namespace

void Start_Node_Sweep(Engine_State& state) {
  auto& response = state.node_response;
  response.rd_MaxMoment = 0.0;
  response.rd_MaxShear = 0.0;
  response.rd_MaxStress = 0.0;
  response.rd_DepthOfMaxMoment = state.pile_nodes.rd_NodePosition[1];
  response.rd_DepthOfMaxShear = state.pile_nodes.rd_NodePosition[1];
}

double Node_Bending_Moment(Engine_State& state, int i) {
  auto& nodes = state.pile_nodes;
  nodes.rd_NodeEI[1] = nodes.rd_NodeEI[2];
  return Moment_At_Node(nodes, i);
}

void Compute_Node_Response(Engine_State& state, int i) {
  auto& nodes = state.pile_nodes;
  auto& head = state.head;
  auto& response = state.node_response;
  const auto& Y = nodes.rd_Deflection;
  auto& EI = nodes.rd_NodeEI;
  const int N = nodes.i_Number_of_Nodes;
  const double h = nodes.rd_IncrementLength;
  const double h2 = h * h;
  const double h3 = h2 * h;
  const double Q = head.rd_HeadAxialLoad;
  const double Y0 = nodes.rd_Deflection0;
  const double Ym1 = nodes.rd_DeflectionMinus1;
  // Nodes 1 and 2 share a stiffness, as in the solution.
  EI[1] = EI[2];

  const double M = Moment_At_Node(nodes, i);
  double V = 0.0;
  double S = 0.0;
  double stored_slope = 0.0;
  if (i == 1) {
    if (head.i_HeadLoadType == kHeadDeflectionAndSlope) {
      // The fictitious points carry the specified slope, not the pile's: one-sided forms.
      const double M2 = EI[2] * (Y[3] - 2.0 * Y[2] + Y[1]) / h2;
      const double M3 = EI[2] * (Y[4] - 2.0 * Y[3] + Y[2]) / h2;
      S = (4.0 * Y[2] - 3.0 * Y[1] - Y[3]) / (2.0 * h);
      V = Q * S + (4.0 * M2 - 3.0 * M - M3) / (2.0 * h);
      response.rd_HeadMomentM1 = M;
      response.rd_HeadMomentM3 = M3;
    } else {
      S = (Y[2] - Y0) / (2.0 * h);
      V = EI[2] * (Y[3] - 2.0 * Y[2] + 2.0 * Y0 - Ym1) / (2.0 * h3) + Q * (Y[2] - Y0) / (2.0 * h);
    }
    response.rd_HeadSlope = S;
    switch (head.i_HeadLoadType) {
      case kHeadShearAndSlope:
      case kHeadShearAndRotationalStiffness:
        head.rd_HeadMoment = M;
        break;
      case kHeadDeflectionAndMoment:
        head.rd_HeadShear = V;
        break;
      case kHeadDeflectionAndSlope:
        head.rd_HeadShear = V;
        head.rd_HeadMoment = M;
        break;
      default:
        break;
    }
    stored_slope = S;
    if (head.i_HeadLoadType == kHeadDeflectionAndSlope) {
      const int lc = response.i_ReportedLoadCase;
      if (lc >= 1 && lc <= kMaxLoadCases) stored_slope = state.load_cases.rd_Load2[At(lc)];
    }
  } else if (i == N) {
    V = nodes.rd_CurrentTipShear;
    S = (Y[At(N)] - Y[At(N - 1)]) / h;
    stored_slope = S;
  } else {
    S = (Y[At(i + 1)] - Y[At(i - 1)]) / (2.0 * h);
    const double axial = Q * (Y[At(i + 1)] - Y[At(i - 1)]) / (2.0 * h);
    if (i == 2 && head.i_HeadLoadType == kHeadDeflectionAndSlope) {
      V = (response.rd_HeadMomentM3 - response.rd_HeadMomentM1) / (2.0 * h) + axial;
    } else if (i == 2) {
      V = EI[2] * (Y[4] - 2.0 * Y[3] + 2.0 * Y[1] - Y0) / (2.0 * h3) + axial;
    } else {
      V = (EI[At(i + 1)] * (Y[At(i + 2)] - 2.0 * Y[At(i + 1)] + Y[At(i)]) -
           EI[At(i - 1)] * (Y[At(i)] - 2.0 * Y[At(i - 1)] + Y[At(i - 2)])) /
              (2.0 * h3) +
          axial;
    }
    stored_slope = S;
  }

  response.rd_MomentAtNode = M;
  response.rd_ShearAtNode = V;
  response.rd_SlopeAtNode = stored_slope;
  response.rd_NodeMoment[At(i)] = M;
  response.rd_NodeShear[At(i)] = V;
  response.rd_NodeSlope[At(i)] = stored_slope;
  Update_Maxima(state, i, M, V);

  // The soil pushes on the pile by the deflection relative to its own movement, as the p-y
  // criteria take it. The run's one switch decides in every input format: the older formats'
  // option number has no counterpart in the keyword format, which leaves it 0.
  double relative = Y[At(i)];
  if (state.options.UseSoilMovement) relative -= nodes.rd_NodeSoilMovement[At(i)];
  response.rd_SoilReactionAtNode = -nodes.rd_SoilModulus[At(i)] * relative;
  response.rd_NodeSoilReaction[At(i)] = response.rd_SoilReactionAtNode;

  const double stress = Stress_At_Node(state, i, M);
  response.rd_StressAtNode = stress;
  response.rd_NodeStress[At(i)] = stress;
  if (stress > response.rd_MaxStress) response.rd_MaxStress = stress;
}

void Check_Output_Equilibrium(Engine_State& state, int a) {
  auto& response = state.node_response;
  const auto& nodes = state.pile_nodes;
  const auto& Y = nodes.rd_Deflection;
  const auto& Es = nodes.rd_SoilModulus;
  const auto& w = nodes.rd_NodeLoad;
  const int N = nodes.i_Number_of_Nodes;
  const double h = nodes.rd_IncrementLength;
  const double Q = state.head.rd_HeadAxialLoad;
  const int j = a - 2;
  if (j < 1 || a > N + 1) return;
  // The element from the head: its first-node values come from the fictitious points.
  if (j == 1) {
    const auto& EI = nodes.rd_NodeEI;
    response.rd_CheckMomentTwoBack = state.head.rd_HeadMoment;
    response.rd_CheckBendingShear =
        EI[1] * (Y[3] - 2.0 * Y[2] + 2.0 * nodes.rd_Deflection0 - nodes.rd_DeflectionMinus1) / (2.0 * h * h * h);
    response.rd_CheckSlope = (Y[2] - nodes.rd_Deflection0) / (2.0 * h);
  }
  const bool closing = a == N + 1;
  const double Mj = response.rd_CheckMomentTwoBack;
  const double Vbj = response.rd_CheckBendingShear;
  const double Sj = response.rd_CheckSlope;
  double Mj1 = response.rd_CheckMomentOneBack;
  double Ma = 0.0;
  double Vbj1 = 0.0;
  double Sj1 = 0.0;
  if (closing) {
    // At the tip the moment is zero and the shear is taken as zero.
    Sj1 = (Y[At(N)] - Y[At(N - 1)]) / h;
    Vbj1 = -Q * Sj1;
    Mj1 = 0.0;
  } else {
    Ma = response.rd_MomentAtNode;
    Vbj1 = (Ma - Mj) / (2.0 * h);
    Sj1 = (Y[At(a)] - Y[At(j)]) / (2.0 * h);
  }
  const double qj = w[At(j)] - Es[At(j)] * Y[At(j)];
  const double qj1 = w[At(j + 1)] - Es[At(j + 1)] * Y[At(j + 1)];
  const double moment_imbalance =
      Mj - Mj1 + h * (Vbj + Q * Sj) + h * h * qj / 2.0 + Q * (Y[At(j)] - Y[At(j + 1)]);
  double force_imbalance = (Vbj + Q * Sj) - (Vbj1 + Q * Sj1) + h * (qj + qj1) / 2.0;
  if (closing) force_imbalance -= nodes.rd_CurrentTipShear;
  if (Exceeds(moment_imbalance, response.rd_MaxMomentImbalance)) {
    response.rd_MaxMomentImbalance = moment_imbalance;
    response.i_MomentImbalanceNode = a;
  }
  if (Exceeds(force_imbalance, response.rd_MaxForceImbalance)) {
    response.rd_MaxForceImbalance = force_imbalance;
    response.i_ForceImbalanceNode = a;
  }
  response.rd_CheckMomentTwoBack = Mj1;
  response.rd_CheckMomentOneBack = Ma;
  response.rd_CheckBendingShear = Vbj1;
  response.rd_CheckSlope = Sj1;
}

void Write_Output_Verification(Engine_State& state) {
  const auto& options = state.options;
  const double imbalance = std::fabs(state.node_response.rd_MaxMomentImbalance);
  double limit = 0.0;
  if (options.IUNITS == i_USCS) {
    limit = kUSCSMomentImbalanceLimit;
  } else if (options.IUNITS == i_SI) {
    limit = kSIMomentImbalanceLimit;
  } else {
    return;
  }
  if (imbalance <= limit) {
    if (!options.PrintSummaryOnly && !options.ComputeKmatrix) {
      Write_Lines(state.files.report,
                  {"", "Output Verification: Computed forces and moments are within specified convergence limits.", ""});
    }
  } else if (imbalance > limit) {
    Write_Solution_Imbalance_Warning(state);
  }
}

void Reset_Section_Maxima(Engine_State& state, int lc) {
  auto& maxima = state.section_maxima;
  const auto& nodes = state.pile_nodes;
  Checked_In_Range(lc, 1, kMaxLoadCases, "load case of the section maxima");
  const int n = Checked_Count(nodes.i_Number_of_Nodes, kMaxNodes, "node count");
  for (int s = 1; s <= kMaxSections; ++s) {
    maxima.rd_SectionMaxMoment[At(s)][At(lc)] = 0.0;
    maxima.rd_SectionMaxShear[At(s)][At(lc)] = 0.0;
    int first = 0;
    for (int i = 1; i <= n && first == 0; ++i) {
      if (nodes.i_SectionOfNode[At(i)] == s) first = i;
    }
    maxima.i_SectionMaxMomentNode[At(s)][At(lc)] = first;
  }
}

}  // namespace vgo
