// Bending-stiffness update from the moment-curvature tables. The tables are in the section
// units (kips and inches in USCS) while the pile solution works in pounds and inches, hence the
// factors of 1000 on the way in and out. A node for which no curve exists to read (no thrust,
// an empty curve, no section below it) keeps the stiffness it has rather than taking one from
// outside the tables.
#include "control/bending_stiffness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "control/node_response.h"
#include "core/array_index.h"
#include "core/depth_rounding.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "core/pile_lookups.h"

namespace vgo {

namespace {

// The section units of USCS runs are kips: moments and stiffnesses are 1000 times smaller.
double Table_Scale(const Engine_State& state) { return state.options.IUNITS == i_USCS ? 1000.0 : 1.0; }

int Thrust_Count(const Axial_Thrust_List& thrusts) {
  const int n = thrusts.i_Number_of_Axial_Thrusts;
  return n < 0 ? 0 : (n > kMaxAxialThrusts ? kMaxAxialThrusts : n);
}

// Number of points of the curve of section c and thrust index K; 0 when there is none.
int Curve_Points(const Engine_State& state, int c, int K) {
  if (c < 1 || c > kMaxSections || K < 1 || K > Thrust_Count(state.axial_thrusts)) return 0;
  const int n = state.m_ei.M_EI_Point_Count[At(c)][At(K)];
  return n < 0 ? 0 : (n > kMaxCurvePoints ? kMaxCurvePoints : n);
}

// Curvature of the deflection line at node i (0 at the tip, which carries no moment).
double Node_Curvature(const Pile_Node_Model& nodes, int i) {
  const auto& y = nodes.rd_Deflection;
  const int N = nodes.i_Number_of_Nodes;
  const double h2 = nodes.rd_IncrementLength * nodes.rd_IncrementLength;
  if (i >= N) return 0.0;
  const double previous = i == 1 ? nodes.rd_Deflection0 : y[At(i - 1)];
  return std::fabs(y[At(i + 1)] - 2.0 * y[At(i)] + previous) / h2;
}

// The section whose table serves the node: the first whose bottom is not above the node (to
// within rounding, so that a node on a boundary takes the upper section, as the section map has
// it).
int Lookup_Section(const Engine_State& state, int i) {
  const auto& properties = state.section_properties;
  const double x = state.pile_nodes.rd_NodePosition[At(i)];
  const Depth_Rounding along = Depths_Of(state);
  const int sections = Checked_At_Most(state.sections.i_Number_of_Sections, kMaxSections, "section count");
  for (int c = 1; c <= sections && 2 * c <= kMaxPropertyRows; ++c) {
    if (along.not_below(x, properties.rd_Prop_Depth[At(2 * c)])) return c;
  }
  return 0;
}

// The curve of one section and thrust as the nodes read it. `rising`: its curvatures never fall
// (the computed curves always rise; a user's curve may not), so a segment may be found by
// bisection and is the same segment a scan from the first point finds. `hint`: the segment
// found last, where the next node, bent much like its neighbour, is looked for first.
// Where a concrete curve's crack opens between two of its points (or ahead of the first), the
// view reads the curve with the crack as a point of its own: the section is whole up to it, so a
// node below the cracking moment keeps the whole section's stiffness wherever the crack opens,
// and the moment held from there is held from the crack on. The columns then live in the view.
struct Curve_View {
  using Column = std::array<double, kMaxCurvePoints + 2>;
  const double* M = nullptr;
  const double* EI = nullptr;
  const double* curvature = nullptr;
  int n = 0;
  bool rising = false;
  // The curve holds a moment over a stretch of curvatures under a tension thrust (read from the
  // curve as given, before its crack becomes a point of the view).
  bool holds_under_tension = false;
  int hint = 1;
  // Written before they are read, and only where the crack is a point of the view: left
  // unset, so that setting up the views of an update costs nothing for curves that need none.
  Column own_M;
  Column own_EI;
  Column own_curvature;

  Curve_View() = default;
  Curve_View(const Curve_View&) = delete;
  Curve_View& operator=(const Curve_View&) = delete;
};

// The curve of a tension thrust holds a moment over a stretch of curvatures: the section of a
// prestressed pile cracked under the tension, whose nodes may creep towards the held moment
// for many iterations while the deflections hardly change.
bool Holds_A_Moment_Under_Tension(const Engine_State& state, const M_EI_Tables::Curve& M, int K, int n) {
  if (!(state.axial_thrusts.Axial_Thrust[At(K)] < 0.0)) return false;
  for (int p = 1; p < n; ++p) {
    if (M[At(p)] > 0.0 && M[At(p + 1)] == M[At(p)]) return true;
  }
  return false;
}

bool Curvatures_Rise(const double* curvature, int n) {
  for (int p = 1; p < n; ++p) {
    if (!(curvature[At(p + 1)] >= curvature[At(p)])) return false;
  }
  return true;
}

// The view of curve K of section c, n points, with its crack as a point where it opens strictly
// between two points of a rising curve whose moment passes through the crack's there.
void View_Of_Curve(const Engine_State& state, int c, int K, int n, Curve_View& view) {
  const auto& m_ei = state.m_ei;
  const auto& M = m_ei.M_EI_Moment[At(c)][At(K)];
  const auto& EI = m_ei.M_EI_Stiffness[At(c)][At(K)];
  const auto& curvature = m_ei.M_EI_Curvature[At(c)][At(K)];
  view.M = M.data();
  view.EI = EI.data();
  view.curvature = curvature.data();
  view.n = n;
  view.hint = 1;
  view.rising = Curvatures_Rise(view.curvature, n);
  view.holds_under_tension = Holds_A_Moment_Under_Tension(state, M, K, n);
  const double phi0 = m_ei.M_EI_Crack_Curvature[At(c)][At(K)];
  const double M0 = m_ei.M_EI_Crack_Moment[At(c)][At(K)];
  if (!view.rising || !(phi0 > 0.0) || !(M0 > 0.0) || n >= kMaxCurvePoints + 1) return;
  int j = 0;  // the crack lies after point j
  while (j < n && curvature[At(j + 1)] <= phi0) ++j;
  if (j == n || (j > 0 && !(curvature[At(j)] < phi0 && M[At(j)] <= M0)) || !(M0 <= M[At(j + 1)])) return;
  for (int p = 1; p <= n; ++p) {
    const std::size_t q = At(p > j ? p + 1 : p);
    view.own_M[q] = M[At(p)];
    view.own_EI[q] = EI[At(p)];
    view.own_curvature[q] = curvature[At(p)];
  }
  view.own_M[At(j + 1)] = M0;
  view.own_EI[At(j + 1)] = M0 / phi0;
  view.own_curvature[At(j + 1)] = phi0;
  view.M = view.own_M.data();
  view.EI = view.own_EI.data();
  view.curvature = view.own_curvature.data();
  view.n = n + 1;
}

// The first p = 1 .. n - 1 with phi(p) < phi <= phi(p + 1); n - 1 when there is none. Called
// with phi(1) < phi and phi < phi(n) unless something is not a number.
int Segment_Of(Curve_View& curve, double phi) {
  const double* curvature = curve.curvature;
  const auto encloses = [&curvature, phi](int p) { return curvature[At(p)] < phi && phi <= curvature[At(p + 1)]; };
  if (curve.rising && !std::isnan(phi)) {
    // On a rising column the enclosing segment is unique: the one hinted, or a neighbour of
    // it, or the one bisection finds.
    for (int p : {curve.hint, curve.hint + 1, curve.hint - 1}) {
      if (p >= 1 && p <= curve.n - 1 && encloses(p)) return curve.hint = p;
    }
    int below = 1;
    int above = curve.n;
    while (above - below > 1) {
      const int middle = below + (above - below) / 2;
      if (curvature[At(middle)] >= phi) {
        above = middle;
      } else {
        below = middle;
      }
    }
    return curve.hint = below;
  }
  for (int q = 1; q <= curve.n - 1; ++q) {
    if (encloses(q)) return q;
  }
  return curve.n - 1;
}

// The node whose flat-stretch readings an update keeps, and the update's number.
struct Node_Readings {
  Flat_Stretch_Readings* readings = nullptr;
  int i = 0;
};

// A node on the flat segment p of its curve, flat moment Mp: the curvature to give it, 0 for
// the plain secant. At a solution such a node bends with Mp exactly; the plain secant moves its
// curvature by the ratio Mi / Mp each iteration and crawls where the node's moment hardly
// depends on its own curvature. From the node's previous reading of the same stretch (in the
// update before) the change of its moment with curvature is estimated, and the curvature that
// gives it Mp is taken, kept within the stretch (its far end for a node that will pass it). A
// solution of the plain secant (Mi = Mp) is one of this rule too: the step is then 0. Where the
// moment does not fall as the curvature grows, as it does on every pile seen, there is no
// estimate to trust and the plain secant stands.
double Curvature_On_Flat(const Curve_View& curve, int p, double Mi, double phi, const Node_Readings& node) {
  const double* M = curve.M;
  const double* curvature = curve.curvature;
  auto& readings = *node.readings;
  const auto k = At(node.i);
  const double Mp = M[At(p)];
  const double excess = Mi - Mp;
  double target = 0.0;
  const int previous = readings.i_Read_In_Update[k];
  if (previous > 0 && previous == readings.i_Update - 1 && readings.rd_Flat_Moment[k] == Mp &&
      phi != readings.rd_Curvature[k]) {
    const double slope = (excess - readings.rd_Excess[k]) / (phi - readings.rd_Curvature[k]);
    if (slope < 0.0) target = phi - excess / slope;
  }
  readings.rd_Curvature[k] = phi;
  readings.rd_Excess[k] = excess;
  readings.rd_Flat_Moment[k] = Mp;
  readings.i_Read_In_Update[k] = readings.i_Update;
  if (!(target > 0.0)) return 0.0;
  int first = p;
  while (first > 1 && M[At(first - 1)] == Mp) --first;
  int last = p + 1;
  while (last < curve.n && M[At(last + 1)] == Mp) ++last;
  return std::clamp(target, curvature[At(first)], curvature[At(last)]);
}

// Segment p rises more than one and a half times as steeply as the secant to its start: the
// section stiffens as it bends, as a prestressed pile under tension does once the cracked
// section gains a compression zone. There the plain secant, read at the node's curvature, sends
// a node whose moment the pile's statics hold nearly fixed to the other side of its solution,
// further off each time the curve's slope nears twice its secant; read at the node's moment,
// the curve gives its curvature at once.
bool Stiffens(const Curve_View& curve, int p) {
  const double* M = curve.M;
  const double* curvature = curve.curvature;
  return M[At(p)] > 0.0 && curvature[At(p)] > 0.0 &&
         (M[At(p + 1)] - M[At(p)]) * curvature[At(p)] > 1.5 * M[At(p)] * (curvature[At(p + 1)] - curvature[At(p)]);
}

// The secant stiffness (table units) of the point of the rising stretch around segment p at
// which the curve carries the moment Mi. A moment beyond either end of the stretch takes that
// end, so that a node does not leap across the flat stretch before it to the initial branch.
double Secant_At_Moment(const Curve_View& curve, int p, double Mi) {
  const double* M = curve.M;
  const double* curvature = curve.curvature;
  int first = p;
  while (first > 1 && M[At(first)] > M[At(first - 1)] && curvature[At(first - 1)] > 0.0) --first;
  int last = p + 1;
  while (last < curve.n && M[At(last + 1)] > M[At(last)]) ++last;
  if (Mi <= M[At(first)]) return M[At(first)] / curvature[At(first)];
  if (Mi >= M[At(last)]) return M[At(last)] / curvature[At(last)];
  int q = p;
  while (M[At(q)] >= Mi) --q;
  while (M[At(q + 1)] < Mi) ++q;
  const double at = curvature[At(q)] + (curvature[At(q + 1)] - curvature[At(q)]) * (Mi - M[At(q)]) / (M[At(q + 1)] - M[At(q)]);
  return Mi / at;
}

// Secant stiffness in the pile's unit of a node of moment Mi (table units), curvature phi and
// present stiffness `current` on one curve; `node` names the readings of the flat-stretch rule,
// none for the plain secant, which also reads a stiffening segment at the node's curvature.
double Secant_EI(Curve_View& curve, double Mi, double phi, double current, double scale,
                 const Node_Readings& node = {}) {
  const double* M = curve.M;
  const double* EI = curve.EI;
  const double* curvature = curve.curvature;
  const int n = curve.n;
  // Still on the initial branch of the curve. Where the curve holds the moment of its first
  // point, as under a tension that cracks the section within the first step, a node bent past
  // that point is on the held stretch even when its moment, computed with its last stiffness,
  // comes out a hair below the held one: only its curvature tells the two apart, and a node
  // on the stretch sent back to the initial stiffness could never settle at the held moment.
  const bool held_from_first = n >= 2 && M[2] == M[1] && phi > curvature[1];
  if (M[1] >= Mi && !held_from_first) return EI[1] * scale;
  if (curvature[1] >= phi) return EI[1] * scale;
  if (phi == 0.0) return current;
  if (phi >= curvature[At(n)]) return M[At(n)] / phi * scale;
  const int p = Segment_Of(curve, phi);
  if (node.readings != nullptr && curve.rising && Stiffens(curve, p)) {
    return Secant_At_Moment(curve, p, Mi) * scale;
  }
  double moment = M[At(p)];
  if (M[At(p)] != M[At(p + 1)]) {
    const double span = curvature[At(p + 1)] - curvature[At(p)];
    // A curvature column that stops rising leaves no interval to interpolate in.
    if (span == 0.0) return current;
    moment = M[At(p)] + (M[At(p + 1)] - M[At(p)]) * (phi - curvature[At(p)]) / span;
  } else if (node.readings != nullptr) {
    const double target = Curvature_On_Flat(curve, p, Mi, phi, node);
    if (target > 0.0) return moment / target * scale;
  }
  return moment / phi * scale;
}

// The curves of one thrust that the nodes of an update read, each set up once per update.
class Curve_Views {
 public:
  Curve_View& Of(const Engine_State& state, int c, int K, int n) {
    Curve_View& view = views_[At(c)];
    if (view.M == nullptr) View_Of_Curve(state, c, K, n, view);
    return view;
  }

 private:
  std::array<Curve_View, kMaxSections + 1> views_;
};

// The unit of the thrusts of the curves: kips in US customary runs, the pile's force otherwise.
std::string Thrust_Unit(const Engine_State& state) {
  if (state.options.IUNITS == i_USCS) return "kips";
  const std::string& force = state.units.Unit_Force;
  const std::size_t end = force.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : force.substr(0, end + 1);
}

// The block of a case whose thrust P lies outside the thrusts `lowest` to `highest` of the
// curves it reads (those of the run, or those of user section s when s > 0), to the report and
// the runtime file, and its warning.
void Warn_Of_Thrust_Outside(Engine_State& state, int lc, double P, double lowest, double highest, int s) {
  const std::string unit = Thrust_Unit(state);
  const bool below = P < lowest;
  std::string thrust = "The axial thrust of load case ";
  fmt::put_I0(thrust, lc);
  thrust += ",";
  fmt::put_ES(thrust, P, 12, 4);
  thrust += " " + unit + ", lies " + (below ? "below" : "above") + " the axial thrusts of the";
  std::string curves = "bending-stiffness curves";
  if (s > 0) {
    curves = "moment-stiffness curves of pile section ";
    fmt::put_I0(curves, s);
  }
  curves += ", from";
  fmt::put_ES(curves, lowest, 12, 4);
  curves += " to";
  fmt::put_ES(curves, highest, 12, 4);
  curves += " " + unit + ".";
  const std::string held = std::string("The bending stiffness is that of the curve of the ") +
                           (below ? "lowest" : "highest") + " thrust, without interpolation.";
  for (Text_Channel* file : {&state.files.report, &state.files.runtime}) {
    Write_Lines(*file, {"", "**** Warning - Axial Thrust Outside the Thrust List ****", "", thrust, curves, held, ""});
  }
  Add_Warning(state.warnings, -kWarningThrustOutsideCurves);
}

// Past this many updates of a case a node whose stiffness swings back is moved half way only.
constexpr int kUpdatesBeforeHalfSteps = 30;

// The changes of this update against the stiffnesses `before` it. Where a case has not settled
// after many updates, a node whose change reverses its last is a node thrown from one side of
// its solution to the other: it takes half the step, which keeps the update's fixed points (a
// node at its solution takes no step either way) and damps the swing, where the full step can
// wander for good between the cracked and the uncracked readings of a few nodes.
void Record_Stiffness_Changes(Engine_State& state, const Pile_Node_Model::Node_Array& before,
                              const std::array<bool, kMaxNodeIndex + 1>& held) {
  auto& nodes = state.pile_nodes;
  auto& changes = state.stiffness_changes;
  const int N = nodes.i_Number_of_Nodes;
  const bool half_steps = state.solution.stiffness_update == Stiffness_Update::Flat_Stretch_Aware &&
                          changes.i_Update >= kUpdatesBeforeHalfSteps;
  ++changes.i_Update;
  double largest = 0.0;
  changes.i_Held_Nodes = 0;
  for (int i = 1; i <= N; ++i) {
    if (!held[At(i)]) continue;
    ++changes.i_Held_Nodes;
    const double old_EI = before[At(i)];
    double change = nodes.rd_NodeEI[At(i)] - old_EI;
    if (half_steps && change * changes.rd_Last_Change[At(i)] < 0.0) {
      change *= 0.5;
      nodes.rd_NodeEI[At(i)] = old_EI + change;
    }
    changes.rd_Last_Change[At(i)] = change;
    const double size = std::max(std::fabs(old_EI), std::fabs(nodes.rd_NodeEI[At(i)]));
    if (size > 0.0) largest = std::max(largest, std::fabs(change) / size);
  }
  changes.rd_Largest_Relative_Change = largest;
}

}  // namespace

void Warn_Of_Thrust_Outside_Curves(Engine_State& state, int lc, double P) {
  const int icom = state.options.ICOM;
  if (icom != kComputedNonlinearEI && icom != kUserNonlinearEI) return;
  const auto& T = state.axial_thrusts.Axial_Thrust;
  const int n = Thrust_Count(state.axial_thrusts);
  if (n >= 1 && (P < T[1] || P > T[At(n)])) Warn_Of_Thrust_Outside(state, lc, P, T[1], T[At(n)], 0);
  // A section of user curves reads the curves of its own thrusts.
  const double scale = Table_Scale(state);
  const int sections = Checked_At_Most(state.sections.i_Number_of_Sections, kMaxSections, "section count");
  for (int s = 1; s <= sections; ++s) {
    const auto& record = state.sections.record[At(s)];
    if (record.Section_Type_Code != kUserBendingStiffness) continue;
    const auto& user = record.user_m_ei;
    const int m = user.i_Number_of_User_Thrusts;
    if (m < 1 || m > kMaxUserThrusts) continue;
    double lowest = user.rd_User_Thrust[1];
    double highest = lowest;
    for (int t = 2; t <= m; ++t) {
      lowest = std::min(lowest, user.rd_User_Thrust[At(t)]);
      highest = std::max(highest, user.rd_User_Thrust[At(t)]);
    }
    if (P < lowest / scale || P > highest / scale) Warn_Of_Thrust_Outside(state, lc, P, lowest / scale, highest / scale, s);
  }
}

void Forget_Stiffness_Changes(Engine_State& state) {
  auto& changes = state.stiffness_changes;
  changes.i_Update = 0;
  changes.i_Held_Nodes = 0;
  changes.rd_Largest_Relative_Change = 0.0;
  changes.rd_Last_Change.fill(0.0);
  changes.i_Recent_Solutions = 0;
}

int Axial_Thrust_Index(const Axial_Thrust_List& thrusts, double P) {
  const int n = Thrust_Count(thrusts);
  if (n == 0) return 0;
  const auto& T = thrusts.Axial_Thrust;
  if (P >= T[At(n)]) return n;
  for (int k = 1; k <= n - 1; ++k) {
    if (T[At(k)] <= P && P < T[At(k + 1)]) return k;
  }
  return 1;
}

void Forget_Flat_Stretch_Readings(Engine_State& state) {
  state.flat_stretch_readings.i_Update = 0;
  state.flat_stretch_readings.i_Read_In_Update.fill(0);
}

double Compute_Secant_EI_At_Node(Engine_State& state, int i, int c, int K) {
  const double current = state.pile_nodes.rd_NodeEI[At(i)];
  const int n = Curve_Points(state, c, K);
  if (n < 1) return current;
  const double scale = Table_Scale(state);
  const double Mi = std::fabs(state.node_response.rd_NodeMoment[At(i)]) / scale;
  Curve_View curve;
  View_Of_Curve(state, c, K, n, curve);
  return Secant_EI(curve, Mi, Node_Curvature(state.pile_nodes, i), current, scale);
}

void Update_Nodal_Bending_Stiffness(Engine_State& state, int& K, double& P) {
  auto& nodes = state.pile_nodes;
  auto& response = state.node_response;
  const auto& sections = state.sections;
  const auto& m_ei = state.m_ei;
  const auto& T = state.axial_thrusts.Axial_Thrust;
  const int N = nodes.i_Number_of_Nodes;
  const int thrusts = Thrust_Count(state.axial_thrusts);
  const double scale = Table_Scale(state);
  const bool between = K < thrusts && P > T[1];
  // The flat-stretch rule reads one curve: between two thrusts the node's moment is that of
  // neither (a load on a thrust of the list weighs the upper curve by nothing).
  const bool one_curve = !between || (T[At(K + 1)] - P) / (T[At(K + 1)] - T[At(K)]) == 1.0;
  auto& readings = state.flat_stretch_readings;
  const bool flat_rule = one_curve && state.solution.stiffness_update == Stiffness_Update::Flat_Stretch_Aware;
  if (flat_rule) ++readings.i_Update;
  Curve_Views curves_K;
  Curve_Views curves_K1;
  const Pile_Node_Model::Node_Array before = nodes.rd_NodeEI;
  std::array<bool, kMaxNodeIndex + 1> held{};
  int last = 0;
  for (int i = 1; i <= N; ++i) {
    const int s = nodes.i_SectionOfNode[At(i)];
    const int type = s >= 1 && s <= kMaxSections ? sections.record[At(s)].Section_Type_Code : -1;
    if (type == kElasticPile) continue;
    const int c = Lookup_Section(state, i);
    const int n = Curve_Points(state, c, K);
    if (n < 1) continue;
    last = i;
    // Only the moment of the node is wanted; its other responses are the results page's.
    response.rd_NodeMoment[At(i)] = Node_Bending_Moment(state, i);
    const double Mi = std::fabs(response.rd_NodeMoment[At(i)]) / scale;
    const double phi = Node_Curvature(nodes, i);
    if (type == kElasticPlasticPile) {
      const double M1 = m_ei.M_EI_Moment[At(c)][At(K)][1];
      const double Mx = M1 > Mi ? M1 : Mi;
      const double Mp = state.Node_Plastic_Moment[At(i)] / scale;
      if (Mp > Mx) {
        Interpolate_Pile_Properties(state, nodes.rd_NodePosition[At(i)]);
        nodes.rd_NodeEI[At(i)] = state.pile_properties.rd_EIAtDepth;
      } else if (phi != 0.0) {
        nodes.rd_NodeEI[At(i)] = std::fabs(Mp / phi) * scale;
      }
      continue;
    }
    Curve_View& curve_K = curves_K.Of(state, c, K, n);
    held[At(i)] = curve_K.holds_under_tension;
    const double current = nodes.rd_NodeEI[At(i)];
    const Node_Readings node = flat_rule ? Node_Readings{&readings, i} : Node_Readings{};
    const double EIk = Secant_EI(curve_K, Mi, phi, current, scale, node);
    nodes.rd_NodeEI[At(i)] = EIk;
    // A load on a thrust of the list reads that thrust's curve alone, to the bit: the weighing
    // below would leave a rounding of the upper curve in it, and a case would then depend on
    // which other thrusts its run holds.
    if (between && !one_curve) {
      // Linear in the axial load between the curves of the two thrusts around it. Where the
      // upper curve has nothing to give, the node's stiffness is already the lower curve's.
      const int n1 = Curve_Points(state, c, K + 1);
      double EIk1 = EIk;
      if (n1 >= 1) {
        Curve_View& curve_K1 = curves_K1.Of(state, c, K + 1, n1);
        if (curve_K1.holds_under_tension) held[At(i)] = true;
        EIk1 = Secant_EI(curve_K1, Mi, phi, EIk, scale);
      }
      nodes.rd_NodeEI[At(i)] = EIk1 - (EIk1 - EIk) * (T[At(K + 1)] - P) / (T[At(K + 1)] - T[At(K)]);
    }
  }
  // The properties along the pile are left at the last node read, as a sweep of the node
  // responses leaves them.
  if (last > 0) Interpolate_Pile_Properties(state, nodes.rd_NodePosition[At(last)]);
  // Node 1 takes node 2's stiffness in every solution; node 3 follows, so the head shares one.
  if (N >= 3) nodes.rd_NodeEI[3] = nodes.rd_NodeEI[2];
  if (N >= 3) held[3] = held[2];
  Record_Stiffness_Changes(state, before, held);
}

}  // namespace vgo
