// The frame every p-y criterion hangs on: the point being evaluated (node or printed depth),
// the p- and y-multipliers, the depth of the curve, the integrated ultimate resistance of the
// layer, the secant modulus with its small-deflection rule, the soil-movement load term, the
// pieces of a printed curve, and the store of what a criterion prepared for the load case.
// A criterion supplies only its curve.
//
// A criterion is a law (soft_clay.cpp is the pattern to copy) that Run_PY_Pass, at the end of
// this file, drives over the layer in two passes:
//
// 1. The preparing pass, at the first iteration of a load case and whenever something the
//    prepared values depend on has changed. It is the whole one-step pass: at each point
//    i = ITOP..IBOT (none when IBOT < ITOP) the driver begins the point (position, depth,
//    width, multipliers) and calls the law's Prepare(pt, node), which does
//      Start_Layer_Resistance(state, pt);                // if it builds the integrated resistance
//      ... its soil lookups, returning false when state.run.i_ErrorNumber > 0 ...
//      ... its warnings (Add_Warning counts each call: note them in its node) ...
//      if (Needs_Equivalent_Depth(state, pt)) Compute_Equivalent_Depth(state, L);
//      const double x = Curve_Depth(state, pt);
//      ... pu at x, resistance.Add(state, pt, pu, pu at a depth) (a Layer_Resistance_Sum) ...
//      print mode: title, value lines, column header, Write_PY_Curve_Depth_Record, Print_PY_Curve.
//    and fills its own plain struct `node` (trivially copyable, at most kMaxPreparedNodeValues
//    bytes: the curve's constants, the warnings to add again, and whatever it depends on that
//    can change within the load case, such as the sign class of the deflection on sloping
//    ground (Sloping_Ground_Class against the tolerances its slope factor compares with) or the
//    node's bending stiffness). In computation mode the driver keeps the point and the node and
//    calls the law's Evaluate(pt, node).
// 2. Every later pass of the load case, while the layer's values hold (the law's
//    Still_Current(node, i), where it has one, says whether node i's still do): for each node
//    the law's Repeat_Warnings(node), the warnings the preparing pass added, and its
//    Evaluate(pt, node): y = Relative_Deflection(state, pt), p(y) from node,
//    Store_Secant_Modulus(...), its not-a-number test, Apply_Soil_Movement_Load(state, pt).
// Evaluate is the one step both passes take, so that the two give the same results to the last
// bit. The frame checks the rest: a computation pass, the same criterion and node range, the
// same load case (Forget_PY_Preparations starts each), and every layer above with the
// integrated resistance it had then (the layering correction reads it). The evaluating pass
// leaves the state as the preparing pass left it (resistance, point values, pile properties).
#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/messages.h"

namespace vgo {

// PrintPYCurves other than 0: the criteria print curves at the output depths.
bool In_Print_Mode(const Engine_State& state);

struct PY_Point {
  int L = 0;
  int i = 0;          // node (computation mode) or output-depth number (print mode)
  double s = 0.0;     // position along the pile from the head
  double z = 0.0;     // vertical depth below the head (s in print mode)
  double xg = 0.0;    // depth below the ground surface
  double pm = 1.0;    // p-multiplier at s
  double ym = 1.0;    // y-multiplier at s
  bool first = false;  // i = ITOP
  bool last = false;   // i = IBOT
};

// Position and depth of point i, the pile width there (into rd_PointDiameter, leaving the
// pile properties at s) and the multipliers. Soil values belong at z, width and multipliers
// at s.
PY_Point Begin_PY_Point(Engine_State& state, int L, int i);

// p- and y-multipliers of the modifier table at position s; 1.0 outside the table and for a
// table of one row. At a depth given twice the second row wins.
double Interpolate_P_Multiplier(const Engine_State& state, double s);
double Interpolate_Y_Multiplier(const Engine_State& state, double s);

// The depth at which the depth-dependent formulas are evaluated. Models without the layering
// correction use the depth below the ground. With it: layer 1 the same; a deeper layer with
// no rock above it the equivalent depth of its top plus the depth into the layer; and when
// layer 1 or 2 ends above the pile head, the depth below the top of layer 1. A printed curve
// of a layer that no computation pass has placed (its equivalent depth still not computed)
// takes the depth below the ground, unless its layering correction was computed for the
// printed curve (Needs_Equivalent_Depth).
double Curve_Depth(const Engine_State& state, const PY_Point& pt);
// The layering correction of the layer must be (re)computed before Curve_Depth: the first
// node of a layer below layer 1, in computation mode, with no rock layer above it, for a
// model that has the correction; and in print mode the first printed depth of such a layer
// that no computation pass has placed (it holds no node). The point values it reads must be
// set by then.
bool Needs_Equivalent_Depth(const Engine_State& state, const PY_Point& pt);

// The deflection whose sign the sloping-ground factors compare with the effective slope: the
// node's own in computation mode. A printed depth has no deflection of its own, so in print
// mode it is the converged deflection of the node nearest the depth along the pile.
double Deflection_For_Slope_Sign(const Engine_State& state, const PY_Point& pt);
// Where deflection Y stands against 0 and against -t and t (t > 0): on which side of each, on
// it, or not a number. A sloping-ground factor that compares the deflection with these values
// only is the same for any two deflections of one class, so a prepared curve holds while its
// node's class does.
int Deflection_Class(double Y, double t);
// A slope or a deflection within this of zero has no sign for the sloping-ground factors.
inline constexpr double kNoSlope = 1.0E-20;
// Whether the effective slope is more than `flat` from zero, for a sloping-ground factor that
// takes smaller slopes as flat ground. The slope is finite: the input checks refuse any other.
inline bool Ground_Slopes(const Engine_State& state, double flat = kNoSlope) {
  return std::fabs(state.geometry.rd_EffectiveSlope) > flat;
}
// The class by which a node's prepared sloping-ground factor holds, for a factor that compares
// the deflection with 0, -t and t only: -1 on flat ground, where the factor is not taken (the
// slope is the run's, so every node keeps it), else Deflection_Class(Y, t).
inline int Sloping_Ground_Class(const Engine_State& state, double Y, double t = kNoSlope, double flat = kNoSlope) {
  return Ground_Slopes(state, flat) ? Deflection_Class(Y, t) : -1;
}

// The integrated ultimate resistance of the layer (force), the resistance it carries to the
// layers below for their equivalent depths. Zeroed at the first node of a computation pass.
void Start_Layer_Resistance(Engine_State& state, const PY_Point& pt);
// The lengths (vertical, as the equivalent depths are) of the layer above its first node and
// below its last: a node-free part of the layer at either end, 0 where there is none (the top of
// layer 1 stops at the ground; the bottom of the layer that holds the pile tip at the tip).
struct Layer_Ends {
  double above = 0.0;
  double below = 0.0;
};
Layer_Ends Layer_Ends_Of(const Engine_State& state, const PY_Point& pt);
// One rule for every criterion: the layer integrates pu from its top to its bottom, by
// Simpson's rule over each increment between its nodes (h cos batter apart) and over each
// node-free end. Within an increment the pu at its middle is the mean of what the soils of its
// two nodes give there, within an end what its node's soil gives. A layer of one node is its
// two ends. The sum so moves continuously with a boundary; it is exact for a uniform soil
// whose pu is straight or quadratic in depth (the cyclic soft clay's residual is), so that an
// identical layer below is placed at its true depth, and of second order in the increment
// where the soil's values vary with depth.
struct Layer_Resistance_Values {
  double step = 0.0;      // the vertical length of an increment (Layer_Resistance_Step)
  double previous = 0.0;  // pu at the node before (not read at the first)
  double middle = 0.0;    // pu halfway to the node before (not read at the first)
  double pu = 0.0;        // pu at the node
  double top = 0.0, top_middle = 0.0;        // at the layer's top and halfway to it
  double bottom = 0.0, bottom_middle = 0.0;  // at the layer's bottom and halfway to it
};
void Add_Layer_Resistance_Parts(Engine_State& state, const PY_Point& pt, const Layer_Ends& ends,
                                const Layer_Resistance_Values& v);
// The vertical length of an increment of the integrated resistance.
double Layer_Resistance_Step(const Engine_State& state);

// A criterion keeps one for the layer it evaluates and calls Add at every point of a
// computation pass, the points in order: pu is this point's, and pu_at(dz) the pu this point's
// soil gives dz deeper (negative: higher) than the point, its curve depth moved alike. Print
// passes leave the sums as the last computation pass left them.
class Layer_Resistance_Sum {
 public:
  template <class Pu_At>
  void Add(Engine_State& state, const PY_Point& pt, double pu, Pu_At&& pu_at) {
    if (In_Print_Mode(state)) return;
    Layer_Ends ends;
    if (pt.first || pt.last) ends = Layer_Ends_Of(state, pt);
    const double step = Layer_Resistance_Step(state);
    Layer_Resistance_Values v;
    v.step = step;
    v.previous = previous_;
    v.pu = pu;
    if (!pt.first) v.middle = (ahead_ + pu_at(-step / 2.0)) / 2.0;
    if (ends.above > 0.0) {
      v.top = pu_at(-ends.above);
      v.top_middle = pu_at(-ends.above / 2.0);
    }
    if (ends.below > 0.0) {
      v.bottom = pu_at(ends.below);
      v.bottom_middle = pu_at(ends.below / 2.0);
    }
    Add_Layer_Resistance_Parts(state, pt, ends, v);
    previous_ = pu;
    ahead_ = pt.last ? 0.0 : pu_at(step / 2.0);
  }

 private:
  double previous_ = 0.0;  // pu at the point before
  double ahead_ = 0.0;     // what its soil gives halfway to this point
};
// Ground surface above the pile head, layer 1: the layer's value becomes the mean of the
// resistance at the surface and at this point times the thickness of layer 1.
void Replace_Resistance_Above_Pile_Head(Engine_State& state, const PY_Point& pt, double pu_at_surface, double pu);

// The steps below run at every node of every iteration, so they are inline and test the
// cheapest condition first.

// |deflection - soil movement| / ym at the node.
inline double Relative_Deflection(const Engine_State& state, const PY_Point& pt) {
  const auto& nodes = state.pile_nodes;
  return std::fabs(nodes.rd_Deflection[pt.i] - nodes.rd_NodeSoilMovement[pt.i]) / pt.ym;
}
// The node's secant modulus for p at relative deflection y: pm p / (ym y) from the
// small-deflection threshold on, below it the criterion's limiting modulus unscaled.
inline void Store_Secant_Modulus(Engine_State& state, const PY_Point& pt, double y, double p, double threshold,
                                 double limiting_modulus) {
  state.pile_nodes.rd_SoilModulus[pt.i] = y >= threshold ? pt.pm * p / (pt.ym * y) : limiting_modulus;
}
// The report line of a modulus that is not a number (its text followed by the node number),
// then the error stop with the end 99 ("RUN00099") or runtime error 29 ("RUN00029").
inline constexpr std::string_view kModulusNotANumberText = "The computed value of soil modulus is not-a-number for node ";
void Stop_For_Modulus_Not_A_Number(Engine_State& state, const PY_Point& pt, Run_Error error,
                                   std::string_view text = kModulusNotANumberText);
// For the criteria that test their modulus: when it is not a number, the report line, the
// error stop (99 unless the criterion says otherwise) and true.
inline bool Stop_If_Modulus_Not_A_Number(Engine_State& state, const PY_Point& pt,
                                         Run_Error error = kModulusNotANumberEnd) {
  if (!std::isnan(state.pile_nodes.rd_SoilModulus[pt.i])) return false;
  Stop_For_Modulus_Not_A_Number(state, pt, error);
  return true;
}
// The load term at a node of a run with soil movement (see below).
void Apply_Soil_Movement_Load_Term(Engine_State& state, const PY_Point& pt);
// With soil movement given, in every soil model: the node load becomes the movement times the
// modulus plus the distributed load at s, so that the soil pushes by -Es (y - movement), the
// reaction the results print. Otherwise, and in the stiffness cases, the load is left.
// Most runs have no soil movement: their test is one count.
inline void Apply_Soil_Movement_Load(Engine_State& state, const PY_Point& pt) {
  if (state.soil_movement.i_Number_of_Soil_Movement_Points < 1) return;
  Apply_Soil_Movement_Load_Term(state, pt);
}

// --- printed curves ------------------------------------------------------------------------

// Two empty lines, the title lines, one empty line.
void Write_PY_Title(Text_Channel& report, std::initializer_list<std::string_view> lines);

enum class PY_Value_Form { I12, F12_3, F12_4, F12_5, F12_0, ES12_5 };
// label (with its "= ", as the criterion gives it), the value, and one blank and the unit
// when there is one.
void Write_PY_Value_Line(Text_Channel& report, std::string_view label, double value, PY_Value_Form form,
                         std::string_view unit = {});
void Write_PY_Value_Line(Text_Channel& report, std::string_view label, int value);

// Units built from the unit labels: length, force per length, stress, unit weight.
std::string PY_Length_Unit(const Unit_Labels& units);
std::string PY_Force_Per_Length_Unit(const Unit_Labels& units);
std::string PY_Stress_Unit(const Unit_Labels& units);
std::string PY_Unit_Weight_Unit(const Unit_Labels& units);

// An empty line, "        y, " with the length unit in A2, "            p, " with force per
// length; then, when asked, "----------------    -----------------".
void Write_PY_Column_Header(Engine_State& state, bool with_rule);
// The note of the sand curves on their depth: the equivalent depth, or the true depth below
// rock or frozen soil (the frozen-soil note where frozen soil and no rock lies above).
void Write_PY_Depth_Note(Engine_State& state, int L);

// "Line 7" of the curve at output depth pt.i, with the soil text of the layer's model.
void Write_PY_Curve_Depth_Record(Engine_State& state, const PY_Point& pt);

// The report row of one point: written with the field writers (3 blanks, y in 12, 5 blanks,
// p in 12), or as F15.4 F17.3 where the criterion's curve is printed that way.
enum class PY_Row_Form { Field_Writers, Fixed };
// One point k of the printed curve, y and p as printed (already stretched by ym, scaled by
// pm): the report row and "Line 8" with the soil text, point form and label column of the
// layer's model. A mark (such as "   *" for a point on the initial straight line) follows the
// p field of the report row.
void Write_PY_Curve_Point(Engine_State& state, const PY_Point& pt, int k, double y, double p,
                          PY_Row_Form form = PY_Row_Form::Field_Writers, std::string_view mark = {});

// The seventeen points of a printed curve at the deflections y(k) of the criterion, p by the
// criterion's rule p_of(y): what the computation mode uses, stretched by ym and scaled by pm.
template <class P_Of_Y>
void Print_PY_Curve(Engine_State& state, const PY_Point& pt, const std::array<double, 17>& y, P_Of_Y p_of,
                    PY_Row_Form form = PY_Row_Form::Field_Writers) {
  for (int k = 1; k <= 17; ++k) {
    const double yk = y[static_cast<std::size_t>(k - 1)];
    Write_PY_Curve_Point(state, pt, k, pt.ym * yk, pt.pm * p_of(yk), form);
  }
}

// --- the two steps ------------------------------------------------------------------------

// Every layer prepares again at its next computation pass: the start of a load case.
void Forget_PY_Preparations(Engine_State& state);

inline constexpr std::size_t kPreparedPointBytes = 64;
inline constexpr std::size_t kMaxPreparedNodeValues = kPreparedNodeBytes - kPreparedPointBytes;
static_assert(sizeof(PY_Point) <= kPreparedPointBytes);

template <class Node>
struct Prepared_PY_Values {
  const PY_Point& pt;
  const Node& node;
};

namespace py_frame_detail {
// One address per criterion struct type, to tell whose values a layer holds.
template <class Node>
const void* Tag() {
  static const char tag = 0;
  return &tag;
}
template <class Node>
void Check_Node_Type() {
  static_assert(std::is_trivially_copyable_v<Node> && std::is_trivially_destructible_v<Node>,
                "a prepared node is a plain struct");
  static_assert(sizeof(Node) <= kMaxPreparedNodeValues && alignof(Node) <= 16, "prepared node too large");
}
inline unsigned char* Node_Slot(Engine_State& state, int i) {
  auto& table = state.py_prepared;
  if (i < 0 || i > kMaxNodes || table.nodes.empty()) return nullptr;
  return table.nodes[static_cast<std::size_t>(i)].bytes.data();
}
inline const unsigned char* Node_Slot(const Engine_State& state, int i) {
  return state.py_prepared.nodes[static_cast<std::size_t>(i)].bytes.data();
}
bool Layer_Is_Prepared(const Engine_State& state, int L, const void* tag);
void Begin_Preparation(Engine_State& state, int L);
void End_Preparation(Engine_State& state, int L, const void* tag);
}  // namespace py_frame_detail

// Whether layer L holds values of criterion struct Node prepared in this load case, for a
// criterion (or a run) in which nothing a node's values depend on changes within the load
// case: no node is looked at.
template <class Node>
bool PY_Layer_Is_Prepared(Engine_State& state, int L) {
  py_frame_detail::Check_Node_Type<Node>();
  if (!py_frame_detail::Layer_Is_Prepared(state, L, py_frame_detail::Tag<Node>())) {
    py_frame_detail::Begin_Preparation(state, L);
    return false;
  }
  return true;
}

// Whether layer L holds values of criterion struct Node prepared in this load case that still
// hold: see the top of this file. The cost is one test per node.
template <class Node, class Still_Current>
bool PY_Layer_Is_Prepared(Engine_State& state, int L, Still_Current still_current) {
  if (!PY_Layer_Is_Prepared<Node>(state, L)) return false;
  const auto& nodes = state.pile_nodes;
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
    const unsigned char* slot = py_frame_detail::Node_Slot(state, i);
    if (!still_current(*std::launder(reinterpret_cast<const Node*>(slot + kPreparedPointBytes)), i)) {
      py_frame_detail::Begin_Preparation(state, L);
      return false;
    }
  }
  return true;
}

// In the preparing pass of a computation pass: keeps point pt and the criterion's values.
// Nothing is kept in print mode.
template <class Node>
void Keep_Prepared_Node(Engine_State& state, const PY_Point& pt, const Node& node) {
  py_frame_detail::Check_Node_Type<Node>();
  if (In_Print_Mode(state)) return;
  unsigned char* slot = py_frame_detail::Node_Slot(state, pt.i);
  if (slot == nullptr) return;
  ::new (static_cast<void*>(slot)) PY_Point(pt);
  ::new (static_cast<void*>(slot + kPreparedPointBytes)) Node(node);
}

// After the last node of a preparing computation pass that ran to its end.
template <class Node>
void End_PY_Preparation(Engine_State& state, int L) {
  if (In_Print_Mode(state) || state.run.i_ErrorNumber > 0) return;
  py_frame_detail::End_Preparation(state, L, py_frame_detail::Tag<Node>());
}

// Node i's point and values, in an evaluating pass.
template <class Node>
Prepared_PY_Values<Node> Prepared_PY_Node(const Engine_State& state, int i) {
  const unsigned char* slot = py_frame_detail::Node_Slot(state, i);
  return {*std::launder(reinterpret_cast<const PY_Point*>(slot)),
          *std::launder(reinterpret_cast<const Node*>(slot + kPreparedPointBytes))};
}

// After the last node of an evaluating pass: the layer's integrated resistance, the point
// values and the pile properties as its preparing pass left them.
void End_Prepared_PY_Pass(Engine_State& state, int L);

// --- the pass ----------------------------------------------------------------------------

// A criterion's law for the pass driver below: its prepared values and its two steps.
//   using Node = ...;                     the plain struct it keeps per node
//   bool Prepare(const PY_Point&, Node&)  the preparing step at a point Begin_PY_Point has
//                                         begun: lookups, warnings, resistance and, in print
//                                         mode, the printed curve; false when the run stops
//   Evaluate(const PY_Point&, const Node&)  the evaluation step both passes take; a bool
//                                         result false stops the pass
//   static constexpr PY_Law_Hooks kHooks  which of the optional hooks below it has
// and the hooks it declares there, with these exact signatures:
//   void Repeat_Warnings(const Node&)     the warnings its preparing step added, again
//   bool Still_Current(const Node&, int i) const  whether node i's values still hold
//   bool Nodes_Can_Change() const         false where no node's values can change in this
//                                         run (then no node is looked at); true without it;
//                                         only with Still_Current, whose look it spares
//   void Begin_Preparing_Pass()           what the preparing pass sets up before its first
//                                         point
//   void End_Evaluating_Pass(int L)       in place of End_Prepared_PY_Pass, for a criterion
//                                         that leaves more of its evaluating pass standing
// The compiler holds a law to its declaration: a declared hook that is missing, misspelt or
// of another signature (a Still_Current that is not const, say) and a hook of one of these
// names that is not declared each stop the build, where a detected-if-present hook would be
// skipped without a word.
struct PY_Law_Hooks {
  bool repeat_warnings = false;
  bool still_current = false;
  bool nodes_can_change = false;
  bool begin_preparing_pass = false;
  bool end_evaluating_pass = false;
};

namespace py_frame_detail {
// Whether a hook of the name is there at all, whatever its signature: a single member whose
// address can be taken, or one that a call of the expected shape reaches.
template <class Law>
concept Has_Repeat_Warnings = requires { &Law::Repeat_Warnings; } ||
                              requires(Law& law, const typename Law::Node& node) { law.Repeat_Warnings(node); };
template <class Law>
concept Has_Still_Current = requires { &Law::Still_Current; } ||
                            requires(Law& law, const typename Law::Node& node, int i) { law.Still_Current(node, i); };
template <class Law>
concept Has_Nodes_Can_Change = requires { &Law::Nodes_Can_Change; } ||
                               requires(Law& law) { law.Nodes_Can_Change(); };
template <class Law>
concept Has_Begin_Preparing_Pass = requires { &Law::Begin_Preparing_Pass; } ||
                                   requires(Law& law) { law.Begin_Preparing_Pass(); };
template <class Law>
concept Has_End_Evaluating_Pass = requires { &Law::End_Evaluating_Pass; } ||
                                  requires(Law& law, int L) { law.End_Evaluating_Pass(L); };

template <class Member, class... Exact>
constexpr bool Is_One_Of() {
  return (std::is_same_v<Member, Exact> || ...);
}
template <class Law>
constexpr bool Repeat_Warnings_Holds() {
  using Node = typename Law::Node;
  if constexpr (Law::kHooks.repeat_warnings) {
    if constexpr (requires { &Law::Repeat_Warnings; }) {
      return Is_One_Of<decltype(&Law::Repeat_Warnings), void (Law::*)(const Node&),
                       void (Law::*)(const Node&) const>();
    }
    return false;
  }
  return !Has_Repeat_Warnings<Law>;
}
template <class Law>
constexpr bool Still_Current_Holds() {
  using Node = typename Law::Node;
  if constexpr (Law::kHooks.still_current) {
    if constexpr (requires { &Law::Still_Current; }) {
      return Is_One_Of<decltype(&Law::Still_Current), bool (Law::*)(const Node&, int) const>();
    }
    return false;
  }
  return !Has_Still_Current<Law>;
}
// Nodes_Can_Change says whether Still_Current need look at the nodes: the driver asks it only
// of a law that has Still_Current, so one declared without it would never be called.
template <class Law>
constexpr bool Nodes_Can_Change_Holds() {
  if constexpr (Law::kHooks.nodes_can_change) {
    if constexpr (!Law::kHooks.still_current) return false;
    if constexpr (requires { &Law::Nodes_Can_Change; }) {
      return Is_One_Of<decltype(&Law::Nodes_Can_Change), bool (Law::*)() const>();
    }
    return false;
  }
  return !Has_Nodes_Can_Change<Law>;
}
template <class Law>
constexpr bool Begin_Preparing_Pass_Holds() {
  if constexpr (Law::kHooks.begin_preparing_pass) {
    if constexpr (requires { &Law::Begin_Preparing_Pass; }) {
      return Is_One_Of<decltype(&Law::Begin_Preparing_Pass), void (Law::*)()>();
    }
    return false;
  }
  return !Has_Begin_Preparing_Pass<Law>;
}
template <class Law>
constexpr bool End_Evaluating_Pass_Holds() {
  if constexpr (Law::kHooks.end_evaluating_pass) {
    if constexpr (requires { &Law::End_Evaluating_Pass; }) {
      return Is_One_Of<decltype(&Law::End_Evaluating_Pass), void (Law::*)(int)>();
    }
    return false;
  }
  return !Has_End_Evaluating_Pass<Law>;
}
template <class Law>
constexpr bool Steps_Hold() {
  return requires(Law& law, const PY_Point& pt, typename Law::Node& node, const typename Law::Node& kept) {
    { law.Prepare(pt, node) } -> std::same_as<bool>;
    law.Evaluate(pt, kept);
    requires std::is_void_v<decltype(law.Evaluate(pt, kept))> ||
                 std::is_same_v<decltype(law.Evaluate(pt, kept)), bool>;
  };
}
}  // namespace py_frame_detail

// Whether Law keeps the contract above, hook by hook; Run_PY_Pass asserts each part with its
// own message.
template <class Law>
concept PY_Law_Declares_Hooks = requires {
  typename Law::Node;
  { Law::kHooks } -> std::convertible_to<PY_Law_Hooks>;
};
template <class Law>
concept PY_Law_Contract_Holds =
    PY_Law_Declares_Hooks<Law> && py_frame_detail::Steps_Hold<Law>() &&
    py_frame_detail::Repeat_Warnings_Holds<Law>() && py_frame_detail::Still_Current_Holds<Law>() &&
    py_frame_detail::Nodes_Can_Change_Holds<Law>() && py_frame_detail::Begin_Preparing_Pass_Holds<Law>() &&
    py_frame_detail::End_Evaluating_Pass_Holds<Law>();

namespace py_frame_detail {
template <class Law>
bool Evaluate_Node(Law& law, const PY_Point& pt, const typename Law::Node& node) {
  if constexpr (std::is_void_v<decltype(law.Evaluate(pt, node))>) {
    law.Evaluate(pt, node);
    return true;
  } else {
    return law.Evaluate(pt, node);
  }
}
template <class Law>
constexpr bool Check_Law() {
  static_assert(PY_Law_Declares_Hooks<Law>, "a p-y law names its Node and declares its hooks in kHooks");
  if constexpr (PY_Law_Declares_Hooks<Law>) {
    static_assert(Steps_Hold<Law>(),
                  "a p-y law has bool Prepare(const PY_Point&, Node&) and Evaluate(const PY_Point&, const Node&)");
    static_assert(Repeat_Warnings_Holds<Law>(),
                  "Repeat_Warnings: declared in kHooks exactly when the law has void Repeat_Warnings(const Node&)");
    static_assert(Still_Current_Holds<Law>(),
                  "Still_Current: declared in kHooks exactly when the law has bool Still_Current(const Node&, int) const");
    static_assert(Nodes_Can_Change_Holds<Law>(),
                  "Nodes_Can_Change: declared in kHooks exactly when the law has bool Nodes_Can_Change() const, "
                  "and only with Still_Current");
    static_assert(Begin_Preparing_Pass_Holds<Law>(),
                  "Begin_Preparing_Pass: declared in kHooks exactly when the law has void Begin_Preparing_Pass()");
    static_assert(End_Evaluating_Pass_Holds<Law>(),
                  "End_Evaluating_Pass: declared in kHooks exactly when the law has void End_Evaluating_Pass(int)");
  }
  return true;
}
}  // namespace py_frame_detail

// The pass of a criterion over nodes ITOP..IBOT of layer L (or the output depths in print
// mode): the evaluating pass over the values prepared in this load case while they hold, the
// preparing pass otherwise.
template <class Law>
void Run_PY_Pass(Engine_State& state, int L, Law& law) {
  static_assert(py_frame_detail::Check_Law<Law>());
  using Node = typename Law::Node;
  constexpr PY_Law_Hooks hooks = Law::kHooks;
  const auto& nodes = state.pile_nodes;
  bool prepared;
  if constexpr (hooks.still_current) {
    bool check = true;
    if constexpr (hooks.nodes_can_change) check = law.Nodes_Can_Change();
    prepared = check ? PY_Layer_Is_Prepared<Node>(state, L, [&law](const Node& node, int i) {
      return law.Still_Current(node, i);
    })
                     : PY_Layer_Is_Prepared<Node>(state, L);
  } else {
    prepared = PY_Layer_Is_Prepared<Node>(state, L);
  }
  if (prepared) {
    for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
      const auto [pt, node] = Prepared_PY_Node<Node>(state, i);
      if constexpr (hooks.repeat_warnings) law.Repeat_Warnings(node);
      if (!py_frame_detail::Evaluate_Node(law, pt, node)) return;
    }
    if constexpr (hooks.end_evaluating_pass) {
      law.End_Evaluating_Pass(L);
    } else {
      End_Prepared_PY_Pass(state, L);
    }
    return;
  }
  if constexpr (hooks.begin_preparing_pass) law.Begin_Preparing_Pass();
  for (int i = nodes.ITOP; i <= nodes.IBOT; ++i) {
    const PY_Point pt = Begin_PY_Point(state, L, i);
    Node node{};
    if (!law.Prepare(pt, node)) return;
    if (In_Print_Mode(state)) continue;
    Keep_Prepared_Node(state, pt, node);
    if (!py_frame_detail::Evaluate_Node(law, pt, node)) return;
  }
  End_PY_Preparation<Node>(state, L);
}
// The same with a law made of the state and the layer alone.
template <class Law>
void Run_PY_Pass(Engine_State& state, int L) {
  Law law{state, L};
  Run_PY_Pass(state, L, law);
}

}  // namespace vgo
