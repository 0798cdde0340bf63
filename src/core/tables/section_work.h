// The working set of the section computation: one cross-section at a time, rebuilt for every
// pile section, with its slice model, the slice stresses of the last trial state and the curve
// points of its moment-curvature computation. Lengths, forces and stresses are in the section
// units (inches, kips and ksi in US runs; metres, kilonewtons and kPa in SI runs).
#pragma once

#include <array>
#include <string>

#include "core/tables/sections.h"

namespace vgo {

constexpr int kNumberOfSlices = 100;
constexpr int kMaxVertices = 300;
constexpr int kMaxInserts = 10;
constexpr int kMaxLoadDirections = 10;
// The value of pi that the section computation uses throughout.
constexpr double kSectionPi = 3.141592653589793;

// The forms of the cross-section that every routine of the section computation switches on
// (Section_Kind). Kinds 4 and 8 (H-pile inserts) are never assigned.
enum Section_Kind_Code : int {
  kKindRectangle = 1,
  kKindRectangleWithVoid = 2,
  kKindCircle = 3,
  kKindCircleWithHPile = 4,
  kKindCircleWithInsert = 5,
  kKindCased = 6,
  kKindCasedWithCore = 7,
  kKindCasedWithHPile = 8,
  kKindSteelPipe = 9,
  kKindOutline = 10,
  kKindOutlineWithInserts = 11,
};

// The stress-strain laws of the reinforcement (Reinforcement_Curve_Type).
enum Reinforcement_Curve : int {
  kCurvePipe = 1,
  kCurveBars = 2,
  kCurveRichard = 3,
  kCurvePCI250 = 4,
  kCurvePCI270 = 5,
  kCurveGrade300 = 6,
  kCurveSmooth145 = 7,
  kCurveSmooth160 = 8,
  kCurveDeformed150 = 9,
};

// The concrete laws: no concrete, and the one law of every section that has concrete.
constexpr int kNoConcrete = 1;
constexpr int kConcreteLaw = 2;

// Eight labels of 8 characters, each beginning with a blank; blank in general-unit runs.
struct Section_Unit_Labels {
  std::string length = std::string(8, ' ');
  std::string stress = std::string(8, ' ');
  std::string force = std::string(8, ' ');
  std::string curvature = std::string(8, ' ');
  std::string moment = std::string(8, ' ');
  std::string area = std::string(8, ' ');
  std::string inertia = std::string(8, ' ');
  std::string stiffness = std::string(8, ' ');
};

using Vertex_Array = std::array<double, kMaxVertices + 1>;

// Coordinates of up to 300 points, 1-based: the outline of a section, a clipped piece of it.
struct Polygon_Points {
  Vertex_Array x{};
  Vertex_Array y{};
};

struct Section_Geometry {
  double rd_Base_Depth = 0.0;  // D0: diameter, depth of a rectangle, width of a square pile
  double rd_Base_Width = 0.0;  // W0: width of a rectangle
  // At the current pile station, in the loading direction.
  double rd_Depth = 0.0;
  double rd_Width = 0.0;
  double rd_Slice_Thickness = 0.0;
  double R11 = 1.0, R12 = 0.0, R21 = 0.0, R22 = 1.0;
  double PileStation = 0.0;
  bool b_Tapered = false;
};

// The outline of kinds 10 and 11, counterclockwise about the section centre; kinds 1 and 2
// write their rectangle as the first four vertices at the station set-up.
struct Section_Polygon {
  int i_Number_of_Vertices = 0;
  Polygon_Points rd_Vertex;
  Polygon_Points rd_Rotated_Vertex;
};

using Insert_Array = std::array<double, kMaxInserts + 1>;

struct Section_Core_Inserts {
  int i_Number_of_Inserts = 0;
  Insert_Array rd_Insert_Diameter{};
  Insert_Array rd_Insert_X{};
  Insert_Array rd_Insert_Y{};
  Insert_Array rd_Rotated_Insert_X{};
  Insert_Array rd_Rotated_Insert_Y{};
  double rd_Insert_Wall_Thickness = 0.0;  // wall of a steel core pipe; 0 for a void
  double rd_Insert_Modulus = 0.0;
  double rd_Insert_Yield_Stress = 0.0;
};

// Bars or strands, at most 300, in section axes.
struct Section_Bars {
  using Bar_Array = std::array<double, kMaxBars + 1>;
  int NumBars = 0;
  Bar_Array rd_Bar_X{};
  Bar_Array rd_Bar_Y{};
  Bar_Array rd_Bar_Diameter{};
  Bar_Array rd_Bar_Area{};
  Bar_Array rd_Rotated_Bar_X{};
  Bar_Array rd_Rotated_Bar_Y{};
  double rd_Bar_Cover = 0.0;
  double rd_Single_Bar_Area = 0.0;
  bool b_Bars_In_Circle = false;
};

struct Section_Materials {
  int i_Concrete_Model_Code = kConcreteLaw;
  int i_Core_Concrete_Model_Code = kNoConcrete;
  double rd_Concrete_Strength = 0.0;  // f'c
  double rd_Max_Aggregate_Size = 0.0;
  double rd_Steel_Yield = 0.0;  // fy of bars, fpu of strands
  double rd_Steel_Modulus = 0.0;
  double rd_Casing_Thickness = 0.0;
  double rd_Casing_Modulus = 0.0;
  double rd_Casing_Yield_Stress = 0.0;
  double rd_Prestress_Force = 0.0;  // pounds or kilonewtons, as stored in the record
  double rd_Prestress_Loss = 0.0;
  double rd_Steel_Initial_Strain = 0.0;
  double rd_Concrete_Initial_Strain = 0.0;
};

// The steel pipe pile (type 4), its modulus and yield stress in the record's units.
struct Pipe_Section_Data {
  double rd_Pipe_Wall_Area = 0.0;
  double rd_Pipe_Radius = 0.0;
  double rd_Pipe_Yield_Stress = 0.0;
  double rd_Pipe_Modulus = 0.0;
};

// Axial force range of the cross-section, in the section's force unit.
struct Section_Capacities {
  double rd_Axial_Compression_Capacity = 0.0;
  double rd_Axial_Tension_Capacity = 0.0;  // negative
  double rd_Cracking_Load = 0.0;           // negative; 0 for the steel pipe
  double rd_Total_Bar_Area = 0.0;
};

struct Concrete_Model_Parameters {
  double rd_Concrete_Modulus = 0.0;
  double rd_Modulus_Of_Rupture = 0.0;       // negative
  double rd_Strain_At_Peak_Stress = 0.0;    // eps0
  double rd_Tensile_Fracture_Strain = 0.0;  // et, negative
  double rd_Sixty_Percent_Yield = 0.0;
};

using Slice_Array = std::array<double, kNumberOfSlices + 1>;

// The section at the current station cut into 100 horizontal slices, slice 1 at the top
// (compression face) of the loading direction.
struct Slice_Model {
  int i_Number_of_Slices = kNumberOfSlices;
  double rd_Number_of_Slices = 100.0;
  std::array<double, kNumberOfSlices + 1> SliceY{};  // boundaries 0..100
  Slice_Array rd_Slice_Area_Concrete{};
  Slice_Array rd_Slice_Area_Rebar{};
  Slice_Array rd_Slice_Area_Casing{};
  Slice_Array rd_Slice_Area_Core{};
  Slice_Array rd_Slice_Area_Inner_Concrete{};
  Slice_Array rd_Slice_Area_HPile{};
  Slice_Array rd_Slice_Centroid{};  // depth below the top of the section
  double rd_Total_Concrete_Area = 0.0;
  double rd_Total_Steel_Area = 0.0;
  int i_Insert_First_Slice = 0;
  int i_Insert_Last_Slice = 0;
};

// Strains and stresses of the last trial state, and the marks of the current thrust.
struct Slice_Stresses {
  Slice_Array rd_Slice_Strain{};
  Slice_Array rd_Slice_Stress_Concrete{};
  Slice_Array rd_Slice_Stress_Inner_Concrete{};
  Slice_Array rd_Slice_Stress_Rebar{};
  Slice_Array rd_Slice_Stress_Insert{};
  Slice_Array rd_Slice_Stress_Casing{};
  bool b_Steel_Yielded = false;
  bool b_Steel_Above_Sixty_Percent = false;
  bool b_Concrete_Cracked = false;
  bool b_Cracked_By_Thrust = false;
};

struct Slice_Forces {
  Slice_Array rd_Slice_Force_Concrete{};
  Slice_Array rd_Slice_Force_Rebar{};
  Slice_Array rd_Slice_Force_Casing{};
  Slice_Array rd_Slice_Force_Insert{};
  Slice_Array rd_Slice_Force_Inner_Concrete{};
};

struct Section_Force_Totals {
  double rd_Total_Axial_Force = 0.0;
  double rd_Concrete_Force = 0.0;
  double rd_Rebar_Force = 0.0;
  double rd_Casing_Force = 0.0;
  double rd_Core_Force = 0.0;
  double rd_Inner_Concrete_Force = 0.0;
  double rd_HPile_Force = 0.0;
};

struct Section_Moment_Totals {
  double rd_Concrete_Moment = 0.0;
  double rd_Rebar_Moment = 0.0;
  double rd_Shell_Moment = 0.0;
  double rd_Core_Moment = 0.0;
  double rd_Inner_Concrete_Moment = 0.0;
  double rd_HPile_Moment = 0.0;
};

// The curves of one section, per thrust k and point p ([k][p], 1-based). The ten point tables
// (over a megabyte at their limits) are paged: a run touches only the thrusts and points it
// computes.
struct Moment_Curvature_Work {
  using Thrust_Array = std::array<double, kMaxAxialThrusts + 1>;
  using Point_Table = Paged_Array<std::array<double, kMaxCurvePoints + 1>, kMaxAxialThrusts + 1>;
  using Mark_Table = std::array<std::array<char, kMaxCurvePoints + 1>, kMaxAxialThrusts + 1>;
  Thrust_Array rd_Section_Thrust{};
  int i_Number_of_Section_Thrusts = 0;
  int i_Thrust_Index = 1;
  int ICURVE = 1;
  int i_Max_Curvature_Points = kMaxCurvePoints;
  std::array<double, kMaxLoadDirections + 1> rd_Load_Direction_Angle{};  // degrees
  double rd_Neutral_Axis = 0.0;
  double rd_First_Curvature_Increment = 0.0;
  // Strain of the face opposite the compression face at the last concrete evaluation.
  double rd_Tension_Face_Strain = 0.0;
  Point_Table rd_Curvature;
  Point_Table rd_Moment;
  Point_Table rd_Bending_Stiffness;
  Point_Table rd_Neutral_Axis_Depth;
  Point_Table rd_Max_Comp_Strain;
  Point_Table rd_Max_Tens_Strain;
  Point_Table rd_Max_Concrete_Stress;
  Point_Table rd_Max_Steel_Stress;
  Point_Table rd_Max_Casing_Stress;
  Point_Table rd_Max_Core_Stress;
  Mark_Table c_Crack_Mark{};
  Mark_Table c_Stress_Mark{};
  Mark_Table c_Yield_Mark{};
  std::array<int, kMaxAxialThrusts + 1> i_Curve_Point_Count{};
  Thrust_Array rd_Nominal_Moment{};
  Thrust_Array rd_Strain_At_Nominal_Moment{};
  // Where the crack of each thrust's curve opens, the curvature and the moment of the whole
  // section there; 0 where it never opens on the curve or the thrust alone has cracked it.
  Thrust_Array rd_Crack_Curvature{};
  Thrust_Array rd_Crack_Moment{};
  // Which search placed the points of each thrust's curve: the number of points whose depth the
  // bracketed search found (Newton's iteration placed the others) and the last of them (0: none).
  // A record for the reader; no computation reads it.
  std::array<int, kMaxAxialThrusts + 1> i_Bracketed_Point_Count{};
  std::array<int, kMaxAxialThrusts + 1> i_Last_Bracketed_Point{};
  // The least and the largest axial force of the depths the last failed bracketed search tried,
  // for the error that names the thrust no depth carries.
  double rd_Least_Force_Tried = 0.0;
  double rd_Largest_Force_Tried = 0.0;
};

// Everything the section computation holds about the section it is working on.
struct Section_Work {
  int i_Section_Units = 0;  // 1 US, 2 SI; anything else converts nothing
  Section_Unit_Labels labels;
  int Section_Kind = 0;
  int Section_Group_Code = 0;
  int Reinforcement_Curve_Type = 0;
  // The loss-of-prestress block has been printed for this section.
  bool b_Prestress_Loss_Printed = false;
  // The formula of the last moment estimate of a prestressed section (35 characters).
  std::string c_Moment_Estimate_Label = std::string(35, ' ');
  Section_Geometry geometry;
  Section_Polygon polygon;
  Section_Core_Inserts inserts;
  Section_Bars bars;
  Section_Materials materials;
  Pipe_Section_Data pipe;
  Section_Capacities capacities;
  Concrete_Model_Parameters concrete;
  Slice_Model slices;
  Slice_Stresses stresses;
  Slice_Forces forces;
  Section_Force_Totals force_totals;
  Section_Moment_Totals moment_totals;
  Moment_Curvature_Work mc;
};

}  // namespace vgo
