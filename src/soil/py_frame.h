// The frame every p-y criterion hangs on: the point being evaluated (node or printed depth),
// the p- and y-multipliers, the depth of the curve, the integrated ultimate resistance of the
// layer, the secant modulus with its small-deflection rule, the soil-movement load term and
// the pieces of a printed curve. A criterion supplies only its curve.
//
// A criterion follows this pattern for i = ITOP..IBOT (nothing when IBOT < ITOP):
//   PY_Point pt = Begin_PY_Point(state, L, i);       // position, depth, width, multipliers
//   Start_Layer_Resistance(state, pt);                // if it builds the integrated resistance
//   ... its soil lookups, returning when state.run.i_ErrorNumber > 0 ...
//   if (Needs_Equivalent_Depth(state, pt)) Compute_Equivalent_Depth(state, L);
//   const double x = Curve_Depth(state, pt);
//   ... pu at x, Add_Resistance_Trapezoid / Add_Resistance_End_Term ...
//   computation mode: y = Relative_Deflection(state, pt), Store_Secant_Modulus(...),
//                     Apply_Soil_Movement_Load(state, pt);
//   print mode: title, value lines, column header, Write_PY_Curve_Depth_Record, Print_PY_Curve.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/engine_state.h"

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
// takes the depth below the ground.
double Curve_Depth(const Engine_State& state, const PY_Point& pt);
// The layering correction of the layer must be (re)computed before Curve_Depth: the first
// node of a layer below layer 1, in computation mode, with no rock layer above it, for a
// model that has the correction. The point values it reads must be set by then.
bool Needs_Equivalent_Depth(const Engine_State& state, const PY_Point& pt);

// The deflection whose sign the sloping-ground factors compare with the effective slope: the
// node's own in computation mode. A printed depth has no deflection of its own, so in print
// mode it is the converged deflection of the node nearest the depth along the pile.
double Deflection_For_Slope_Sign(const Engine_State& state, const PY_Point& pt);

// The integrated ultimate resistance of the layer (force). Zeroed at the first node of a
// computation pass; print mode adds to what the last pass left. h = pile length / increments.
void Start_Layer_Resistance(Engine_State& state, const PY_Point& pt);
// At every point after the first: h (previous + current) / 2.
void Add_Resistance_Trapezoid(Engine_State& state, const PY_Point& pt, double previous, double current);
// At the last point when it is not also the first: + term.
void Add_Resistance_End_Term(Engine_State& state, const PY_Point& pt, double term);
// Ground surface above the pile head, layer 1: the layer's value becomes the mean of the
// resistance at the surface and at this point times the thickness of layer 1.
void Replace_Resistance_Above_Pile_Head(Engine_State& state, const PY_Point& pt, double pu_at_surface, double pu);

// |deflection - soil movement| / ym at the node.
double Relative_Deflection(const Engine_State& state, const PY_Point& pt);
// The node's secant modulus for p at relative deflection y: pm p / (ym y) from the
// small-deflection threshold on, below it the criterion's limiting modulus unscaled.
void Store_Secant_Modulus(Engine_State& state, const PY_Point& pt, double y, double p, double threshold,
                          double limiting_modulus);
// For the criteria that test their modulus: when it is not a number, the report line, the
// error number (99 unless the criterion says otherwise, no stop line) and true.
bool Stop_If_Modulus_Not_A_Number(Engine_State& state, const PY_Point& pt, int error_number = 99);
// With soil movement given and a model that has the load term: the node load becomes the
// movement times the modulus plus the distributed load at s. Otherwise the load is left.
void Apply_Soil_Movement_Load(Engine_State& state, const PY_Point& pt);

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

}  // namespace vgo
