// Pile sections: the section records with their materials, bars and strands, the property
// rows by depth that the pile solution interpolates, the strand table the readers consult,
// and the moment-curvature tables from which the pile solution takes nonlinear stiffness.
#pragma once

#include <array>

#include "core/tables/paged_array.h"
#include "core/tables/pile.h"

namespace vgo {

constexpr int kMaxSections = 10;
constexpr int kMaxPropertyRows = 40;
constexpr int kMaxAxialThrusts = 100;
constexpr int kMaxBars = 300;
constexpr int kMaxStrands = 150;
constexpr int kMaxUserThrusts = 100;
constexpr int kMaxUserPoints = 150;
constexpr int kMaxConcreteCurvePoints = 100;
constexpr int kMaxCurvePoints = 150;

// The section types of the section record (Section_Type_Code).
enum Section_Type : int {
  kRectangularConcrete = 0,
  kDrilledShaft = 1,
  kCasedShaft = 2,
  kCasedShaftWithCore = 3,
  kSteelPipe = 4,
  kCircularSolidPrestressed = 5,
  kCircularHollowPrestressed = 6,
  kSquareSolidPrestressed = 7,
  kSquareHollowPrestressed = 8,
  kOctagonalSolidPrestressed = 9,
  kOctagonalHollowPrestressed = 10,
  kElasticPile = 11,
  kElasticPlasticPile = 12,
  kUserBendingStiffness = 13,
  kMicropile = 14,
};

// The six prestressed types (5 to 10), which hold strands in place of bars; and the three of
// them with a void.
constexpr bool Is_Prestressed(int type) {
  return type >= kCircularSolidPrestressed && type <= kOctagonalHollowPrestressed;
}
constexpr bool Is_Hollow_Prestressed(int type) {
  return type == kCircularHollowPrestressed || type == kSquareHollowPrestressed || type == kOctagonalHollowPrestressed;
}

// The cross-sectional shapes of an elastic section (Elastic_Shape_Code).
enum Elastic_Shape : int {
  kShapeRectangle = 1,
  kShapeCircle = 2,
  kShapePipe = 3,
  kShapeHStrongAxis = 4,
  kShapeHWeakAxis = 5,
  kShapeEmbeddedPole = 6,
};

// A value at the top of a section and one at its bottom.
struct Top_Bottom {
  double top = 0.0;
  double bottom = 0.0;
};

// Elastic sections (types 11, 12). Values in pound-inch units (USCS) or kN-metre units (SI).
struct Elastic_Shape_Data {
  double rd_Elastic_Modulus = 0.0;
  Top_Bottom rd_Elastic_Width;   // flange width of an H-pile; the pole's own width of shape 6
  Top_Bottom rd_Elastic_Depth;   // depth of a rectangle or H-pile, wall of a pipe
  double rd_Flange_Thickness = 0.0;
  double rd_Web_Thickness = 0.0;
  Top_Bottom rd_Elastic_Area;
  Top_Bottom rd_Elastic_Inertia;
  Top_Bottom rd_Plastic_Moment;  // type 12
};

// Moment-stiffness curves given by the user (type 13), indexed [thrust t] and [point][thrust t].
struct User_M_EI_Data {
  using Thrust_Array = std::array<double, kMaxUserThrusts + 1>;
  int i_Number_of_User_Thrusts = 0;
  Thrust_Array rd_User_Thrust{};
  std::array<int, kMaxUserThrusts + 1> i_User_Point_Count{};
  std::array<Thrust_Array, kMaxUserPoints + 1> rd_User_Moment{};
  std::array<Thrust_Array, kMaxUserPoints + 1> rd_User_EI{};
};

// Diameter, area and position (section axes, origin at the centre) of bar or strand k at entry k.
struct Bar_Arrays {
  using Bar_Array = std::array<double, kMaxBars + 1>;
  Bar_Array rd_Diameter{};
  Bar_Array rd_Area{};
  Bar_Array rd_X{};
  Bar_Array rd_Y{};
};

// One pile section as read. Lengths other than the section length are in inches, metres (SI,
// scaled from millimetres on reading) or L; stresses in psi, kPa or F/L2.
struct Pile_Section_Record {
  int Section_Type_Code = 0;
  bool b_Filled_Core = false;  // type 3: concrete inside the steel core
  int Elastic_Shape_Code = 0;
  double rd_Section_Length = 0.0;  // ft (inches after conversion), m or L
  double rd_Rect_Width = 0.0;
  double rd_Rect_Depth = 0.0;
  double rd_Section_Diameter = 0.0;
  double rd_Corner_Chamfer = 0.0;
  double rd_Void_Diameter = 0.0;
  double rd_Section_Top = 0.0;
  double rd_Section_Bottom = 0.0;
  double rd_Shell_Thickness = 0.0;
  double rd_Shell_Yield_Stress = 0.0;
  double rd_Shell_Modulus = 0.0;
  double rd_Core_Diameter = 0.0;
  double rd_Core_Thickness = 0.0;
  double rd_Core_Yield_Stress = 0.0;
  double rd_Core_Modulus = 0.0;

  // Concrete. The tensile strength and the stress-strain curve are kept as read; the section
  // computation always applies its own concrete law.
  double rd_fc = 0.0;
  double rd_Aggregate_Size = 0.0;
  bool b_Override_Tensile_Strength = false;
  double rd_Tensile_Strength = 0.0;
  int i_Number_of_Concrete_Curve_Points = 0;
  std::array<double, kMaxConcreteCurvePoints + 1> rd_Concrete_Curve_Strain{};
  std::array<double, kMaxConcreteCurvePoints + 1> rd_Concrete_Curve_Stress{};

  // Reinforcing bars.
  double rd_Rebar_Yield_Stress = 0.0;
  double rd_Rebar_Modulus = 0.0;  // for strands: ksi (USCS) or kPa, from the strand table
  bool b_Rebar_In_Circle = false;
  int i_Number_of_Bars = 0;
  int i_Bar_Positions = 0;
  int i_Bars_Per_Bundle = 0;
  double rd_Circle_Bar_Diameter = 0.0;
  double rd_Circle_Bar_Area = 0.0;
  double rd_Rebar_Cover = 0.0;
  std::array<int, kMaxBars + 1> i_Bar_Size_Index{};
  Bar_Arrays Record_Bar_Arrays;

  // Prestressing strands.
  int i_Number_of_Strands = 0;
  int i_Strand_Grade = 0;
  int i_Strand_Size = 0;  // common size index of automatically positioned strands
  std::array<int, kMaxStrands + 1> i_Strand_Size_Of_Strand{};
  int i_Strand_Pattern = 0;  // 0 circle, 1 square with the pair on the y faces, 2 on the x faces
  double rd_Strand_Cover = 0.0;
  double rd_Strand_Area = 0.0;
  double rd_Strand_fpu = 0.0;  // psi in every unit system
  double rd_Prestress_Force = 0.0;
  double rd_Prestress_Loss = 0.0;

  Elastic_Shape_Data elastic;
  User_M_EI_Data user_m_ei;
};

// A record holds the user's moment-stiffness curves at their full limits (a quarter of a
// megabyte), so the records are paged: a run touches only the sections it reads.
struct Pile_Section_Table {
  int i_Number_of_Sections = 0;
  Paged_Array<Pile_Section_Record, kMaxSections + 1> record;
};

// Width and elastic properties at the top (row 2s-1) and bottom (row 2s) of every section s,
// interpolated by depth for the nodes and the p-y criteria.
struct Section_Property_Table {
  using Row_Array = std::array<double, kMaxPropertyRows + 1>;
  int i_Number_of_Property_Points = 0;
  Row_Array rd_Prop_Depth{};       // below the pile head: ft on USCS input, inches after conversion
  Row_Array rd_Prop_Width{};       // width for the p-y curves
  // The section's depth in the direction of bending, twice the distance from its axis to its
  // extreme fibre, where that is not the width (a rectangle's or H-pile's depth, an embedded
  // pole's own width); 0 where the width is that depth.
  Row_Array rd_Prop_Bending_Depth{};
  Row_Array rd_Prop_Inertia{};
  Row_Array rd_Prop_Modulus{};
  Row_Array rd_Prop_Area{};
};

// Prestressing steel by grade 0..5 and size index: fpu in psi, diameters in inches, areas in
// square inches, the modulus in ksi for USCS runs and kPa otherwise.
struct Strand_Grade_Properties {
  static constexpr int kMaxSizes = 8;
  double rd_fpu = 0.0;  // grade 5 takes its strength by size instead
  double rd_Modulus_USCS = 0.0;
  double rd_Modulus_Other = 0.0;
  int i_Number_of_Sizes = 0;  // size indices 0..i_Number_of_Sizes-1
  std::array<double, kMaxSizes> rd_Size_Diameter{};
  std::array<double, kMaxSizes> rd_Size_Area{};
  std::array<double, kMaxSizes> rd_Size_fpu{};  // grade 5 only
};

constexpr int kNumberOfStrandGrades = 6;

inline constexpr std::array<Strand_Grade_Properties, kNumberOfStrandGrades> Strand_Property_Table{{
    // 0: PCI 250 strand
    {250000.0, 28000.0, 193053200.0, 7,
     {0.34, 0.25, 0.3125, 0.375, 0.4375, 0.5, 0.6},
     {0.058, 0.036, 0.058, 0.08, 0.108, 0.144, 0.215}, {}},
    // 1: PCI 270 strand
    {270000.0, 28000.0, 193053200.0, 8,
     {0.34, 0.375, 0.4375, 0.5, 0.5, 0.5625, 0.6, 0.7},
     {0.058, 0.085, 0.115, 0.153, 0.167, 0.192, 0.215, 0.294}, {}},
    // 2: PCI 300 strand
    {300000.0, 28000.0, 193053200.0, 5,
     {0.375, 0.438, 0.5, 0.5, 0.6},
     {0.085, 0.115, 0.153, 0.167, 0.217}, {}},
    // 3: smooth 145 ksi bars
    {145000.0, 29000.0, 199947760.0, 6,
     {0.75, 0.875, 1.0, 1.125, 1.25, 1.375},
     {0.442, 0.601, 0.785, 0.994, 1.227, 1.485}, {}},
    // 4: smooth 160 ksi bars
    {160000.0, 29000.0, 199947760.0, 6,
     {0.75, 0.875, 1.0, 1.125, 1.25, 1.375},
     {0.442, 0.601, 0.785, 0.994, 1.227, 1.485}, {}},
    // 5: deformed bars of 150 to 160 ksi, strength by size
    {0.0, 29000.0, 199947760.0, 6,
     {0.625, 1.0, 1.0, 1.25, 1.25, 1.375},
     {0.28, 0.85, 0.85, 1.25, 1.25, 1.58},
     {157000.0, 150000.0, 160000.0, 150000.0, 160000.0, 150000.0}},
}};

// The section records of the two older input formats, kept apart from Pile_Section_Table:
// per section s = 1..5 (the thrusts for up to 10 sections). Stresses of US customary input are
// kept in ksi (the psi of the file divided by 1000), thrusts in kips.
constexpr int kMaxOldSections = 5;
constexpr int kMaxOldThrustSections = 10;
constexpr int kMaxOldThrusts = 100;
constexpr int kMaxOldBarRows = 100;
constexpr int kOldPrestressValues = 3;

struct Previous_Version_Section_Data {
  using Section_Array = std::array<double, kMaxOldSections + 1>;
  using Row_Array = std::array<double, kMaxOldBarRows + 1>;
  // The file's type code: 1 rectangular, 2 to 4 drilled shafts, 5 steel pipe, 6 to 11
  // prestressed piles (the section types 0 to 10 shifted by one).
  std::array<int, kMaxOldSections + 1> i_Old_Section_Type{};
  std::array<int, kMaxOldSections + 1> i_Old_Thrust_Count{};
  std::array<std::array<double, kMaxOldThrusts + 1>, kMaxOldThrustSections + 1> rd_Old_Thrust{};  // [s][j]
  Section_Array rd_Old_Concrete_Strength{};
  Section_Array rd_Old_Rebar_Strength{};  // bar yield or strand ultimate strength
  Section_Array rd_Old_Casing_Yield{};
  Section_Array rd_Old_Casing_Modulus{};
  Section_Array rd_Old_Width{};
  Section_Array rd_Old_Diameter{};
  Section_Array rd_Old_Core_Diameter{};
  Section_Array rd_Old_Casing_Thickness{};
  Section_Array rd_Old_Core_Thickness{};
  Section_Array rd_Old_Bar_Area{};
  std::array<int, kMaxOldSections + 1> i_Old_Bar_Count{};
  std::array<int, kMaxOldSections + 1> i_Old_Bar_Row_Count{};
  std::array<Row_Array, kMaxOldSections + 1> rd_Old_Row_Position{};  // [s][r]
  std::array<Row_Array, kMaxOldSections + 1> rd_Old_Row_Bar_Area{};  // [s][r]
  // The prestressing record of a section of type 6 or above, [value][s]; value 2 is the
  // fraction of loss of prestress.
  std::array<Section_Array, kOldPrestressValues + 1> rd_Old_Prestress{};
  // The strand law that a strand strength of 250 or 270 ksi in the untagged format selects
  // (4 or 5); 0 until a file sets it.
  int Reinforcement_Curve_Type = 0;
};

// The axial thrusts for which the moment-curvature tables are computed: ascending, no two
// equal, 0 beyond the count; kips in USCS, kN in SI, F in general units.
struct Axial_Thrust_List {
  int i_Number_of_Axial_Thrusts = 0;
  std::array<double, kMaxAxialThrusts + 1> Axial_Thrust{};
};

// Moment-curvature-stiffness curves per section s and axial thrust k, points 1..count. Moments,
// stiffnesses and curvatures are in the section units (kip-in, kip-in2 and 1/in in USCS); the
// nominal capacity is in the pile solution's moment unit (in-lb in USCS). Indexed [s][k][p]
// and [s][k]; thrust k is entry k of Axial_Thrust_List.
// The three curve tables (four megabytes at their limits) are paged: a run touches only the
// curves of its sections and thrusts.
struct M_EI_Tables {
  using Curve = std::array<double, kMaxCurvePoints + 1>;
  using Section_Curves = std::array<Curve, kMaxAxialThrusts + 1>;
  using Curve_Table = Paged_Array<Section_Curves, kMaxSections + 1>;
  Curve_Table M_EI_Moment;
  Curve_Table M_EI_Stiffness;
  Curve_Table M_EI_Curvature;
  std::array<std::array<int, kMaxAxialThrusts + 1>, kMaxSections + 1> M_EI_Point_Count{};
  std::array<std::array<double, kMaxAxialThrusts + 1>, kMaxSections + 1> M_EI_Nominal_Moment_Capacity{};
  // Where a concrete curve's crack opens, its curvature and moment (section units): where that
  // is ahead of the curve's first point, the section is whole below that moment. 0 where a
  // curve has no such crack.
  std::array<std::array<double, kMaxAxialThrusts + 1>, kMaxSections + 1> M_EI_Crack_Curvature{};
  std::array<std::array<double, kMaxAxialThrusts + 1>, kMaxSections + 1> M_EI_Crack_Moment{};
};

// Plastic moment at every node of an elastic-plastic section, in the pile's moment unit.
using Node_Plastic_Moment_Array = std::array<double, kMaxNodeIndex + 1>;

}  // namespace vgo
