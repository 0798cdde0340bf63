// The section driver: record to working set, the section's pages, and the hand-over to the
// analysis of its type. The record keeps the input's units; the working set holds ksi in US
// runs, so every later routine of the section computation works in kips and inches.
#include "section/section_driver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "core/array_index.h"
#include "core/bar_placement.h"
#include "core/error_catalogue.h"
#include "core/finite_results.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "section/axial_capacity.h"
#include "section/elastic_tables.h"
#include "section/moment_curvature.h"
#include "section/section_pages.h"
#include "section/user_ei_curves.h"

namespace vgo {

namespace {

// Turns the record of the current section into the working set that every later section routine
// reads. It then prints the section's pages and hands the section to the one analysis its type
// takes. Compute_Section_Capacity_And_EI runs these steps in a fixed order:
// Prepare_Section_Working_Set, then the heading, dimension, strand and axial-capacity pages, then
// the bar tables and Copy_Section_Thrusts, then the analysis, and last the check that every result
// is a finite number. The pages read the labels, materials and bars that preparation leaves in
// state.section, so preparation must run first. kUnchanged marks a table entry that leaves the
// existing group code or kind as it is.
constexpr int kUnchanged = -1;

// Group code and section kind for one section type. Either value may be kUnchanged, and then the
// working set keeps what it already holds.
struct Kind_And_Group {
  int group;
  int kind;
};

// By section type 0..14. The square prestressed types become outline kinds when chamfered.
constexpr std::array<Kind_And_Group, kMicropile + 1> kKindByType{{
    {1, kKindRectangle},
    {2, kKindCircle},
    {3, kKindCased},
    {4, kKindCasedWithCore},
    {5, kKindSteelPipe},
    {6, kKindCircle},
    {7, kKindCircleWithInsert},
    {8, kKindRectangle},
    {9, kKindRectangleWithVoid},
    {8, kKindOutline},
    {9, kKindOutlineWithInserts},
    {12, kUnchanged},
    {13, kUnchanged},
    {14, kUnchanged},
    {kUnchanged, kUnchanged},
}};

// The corner cut and the remaining half-side of the regular octagon of unit width.
constexpr double kOctagonCut = static_cast<double>(0.2929f);
// Pascals per psi. Set_Strands uses it with a division by 1000, so a strength given in psi comes
// out in kPa.
constexpr double kPsiToKpa = 6894.75732421875;

// Fills the eight unit labels, each an eight-character text with a leading blank. In USCS runs the
// stiffness label is lb-in^2, which matches the factor of 1000 that the steel pipe page applies to
// E·I. Any unit system other than USCS or SI gets default-constructed labels.
void Set_Labels(Section_Work& work) {
  auto& l = work.labels;
  if (work.i_Section_Units == i_USCS) {
    l = {" in     ", " ksi    ", " kips   ", " rad/in ", " in-kip ", " sq. in.", " in^4   ", " lb-in^2"};
  } else if (work.i_Section_Units == i_SI) {
    l = {" m      ", " kPa    ", " kN     ", " rad/m  ", " kN-m   ", " sq. m  ", " m^4    ", " kN-m^2 "};
  } else {
    l = Section_Unit_Labels{};
  }
}

// Bars of a record copied into the working set. Every reader refuses more bars than the arrays
// hold, so a larger count here is a fault of the engine.
void Copy_Bars(Section_Bars& bars, const Pile_Section_Record& r, bool circle_values) {
  const auto& b = r.Record_Bar_Arrays;
  const int n = Checked_Count(bars.NumBars, kMaxBars, "bar count of the section working set");
  for (int k = 1; k <= n; ++k) {
    // With circle_values, every bar takes the record's single circle diameter and area. The X and
    // Y positions always come from the record arrays, which Set_Shaft_Bars may have just
    // recomputed. Indices run from 1 to n through At.
    bars.rd_Bar_Diameter[At(k)] = circle_values ? r.rd_Circle_Bar_Diameter : b.rd_Diameter[At(k)];
    bars.rd_Bar_Area[At(k)] = circle_values ? r.rd_Circle_Bar_Area : b.rd_Area[At(k)];
    bars.rd_Bar_X[At(k)] = b.rd_X[At(k)];
    bars.rd_Bar_Y[At(k)] = b.rd_Y[At(k)];
  }
}

// Types 0 to 3: bar materials, cover and count; casing cleared unless the type sets it after.
void Set_Bar_Materials(Section_Work& work, const Pile_Section_Record& r, double stress_factor) {
  auto& m = work.materials;
  m.i_Concrete_Model_Code = kConcreteLaw;
  m.i_Core_Concrete_Model_Code = kNoConcrete;
  work.Reinforcement_Curve_Type = kCurveBars;
  m.rd_Max_Aggregate_Size = r.rd_Aggregate_Size;
  // In USCS runs stress_factor is 1/1000, so record stresses in psi become ksi. For example, a
  // yield stress of 60000 becomes 60. In other unit systems the factor is 1.
  m.rd_Steel_Yield = r.rd_Rebar_Yield_Stress * stress_factor;
  m.rd_Steel_Modulus = r.rd_Rebar_Modulus * stress_factor;
  // The casing is cleared so that types 0 and 1 keep no casing values from an earlier section in
  // the same working set. Set_Casing runs after this for the cased types and overwrites these
  // fields.
  m.rd_Casing_Thickness = 0.0;
  m.rd_Casing_Modulus = 0.0;
  m.rd_Casing_Yield_Stress = 0.0;
  work.bars.rd_Bar_Cover = r.rd_Rebar_Cover;
  work.bars.rd_Single_Bar_Area = r.rd_Circle_Bar_Area;
  // NumBars must be set before Copy_Bars runs, because Copy_Bars takes its loop count from it.
  work.bars.NumBars = r.i_Number_of_Bars;
}

void Set_Casing(Section_Work& work, const Pile_Section_Record& r, double stress_factor) {
  auto& m = work.materials;
  m.rd_Casing_Thickness = r.rd_Shell_Thickness;
  m.rd_Casing_Modulus = r.rd_Shell_Modulus * stress_factor;
  m.rd_Casing_Yield_Stress = r.rd_Shell_Yield_Stress * stress_factor;
}

// Drilled shafts place a circular arrangement again on the circle of this section.
void Set_Shaft_Bars(Section_Work& work, Pile_Section_Record& r) {
  auto& bars = work.bars;
  // Bars placed in a circle are re-placed in the record's own arrays on a circle of diameter
  // rd_Base_Depth. The caller must therefore set the base depth first. The number of positions is
  // the bar count divided by the bundle size, using integer division: 12 bars in bundles of 2 give
  // 6 positions, and 13 bars also give 6. A bundle size below 1 keeps the record's coordinates but
  // still applies the single circle diameter and area.
  if (r.b_Rebar_In_Circle) {
    const int m = r.i_Bars_Per_Bundle;
    if (m >= 1) {
      auto& b = r.Record_Bar_Arrays;
      Place_Bars_On_Circle(b.rd_X, b.rd_Y, work.geometry.rd_Base_Depth, r.rd_Rebar_Cover, r.rd_Circle_Bar_Diameter,
                           r.i_Number_of_Bars / m, m);
    }
    Copy_Bars(bars, r, true);
  } else {
    Copy_Bars(bars, r, false);
  }
}

// One insert is centred at the origin and stored in slot 1, because arrays here are indexed from
// 1. A wall of 0 is used for the voids of prestressed piles, and a real thickness for the steel
// core of a cased shaft.
void Set_Single_Insert(Section_Core_Inserts& inserts, double diameter, double wall) {
  inserts.i_Number_of_Inserts = 1;
  inserts.rd_Insert_Diameter[1] = diameter;
  inserts.rd_Insert_X[1] = 0.0;
  inserts.rd_Insert_Y[1] = 0.0;
  inserts.rd_Insert_Wall_Thickness = wall;
}

// The 8-vertex outline of a square of width W with corners cut by c, counterclockwise from
// the bottom face.
void Set_Chamfered_Square(Section_Polygon& polygon, double W, double c) {
  // Example with W = 12 and c = 2: a = 6, the first vertex is (4, −6) and the next is (6, −4). For
  // an octagon, c = 0.2929·12 ≈ 3.515, which leaves a straight face of 12 − 7.03 ≈ 4.97. That
  // equals the cut face 3.515·√2, so all eight sides are equal.
  const double a = W / 2.0;
  const std::array<std::array<double, 2>, 8> v{{{a - c, -a},
                                                 {a, -a + c},
                                                 {a, a - c},
                                                 {a - c, a},
                                                 {-a + c, a},
                                                 {-a, a - c},
                                                 {-a, -a + c},
                                                 {-a + c, -a}}};
  polygon.i_Number_of_Vertices = 8;
  for (int k = 1; k <= 8; ++k) {
    polygon.rd_Vertex.x[At(k)] = v[At(k - 1)][0];
    polygon.rd_Vertex.y[At(k)] = v[At(k - 1)][1];
  }
}

void Set_Prestressed_Geometry(Section_Work& work, const Pile_Section_Record& r) {
  auto& g = work.geometry;
  auto& inserts = work.inserts;
  const double W = r.rd_Section_Diameter;
  const double c = r.rd_Corner_Chamfer;
  const int type = r.Section_Type_Code;
  switch (type) {
    case kCircularSolidPrestressed:
      work.Section_Kind = kKindCircle;
      g.rd_Base_Depth = W;
      inserts.i_Number_of_Inserts = 0;
      break;
    case kCircularHollowPrestressed:
      work.Section_Kind = kKindCircleWithInsert;
      g.rd_Base_Depth = W;
      Set_Single_Insert(inserts, r.rd_Void_Diameter, 0.0);
      break;
    case kSquareSolidPrestressed:
    case kSquareHollowPrestressed: {
      const bool hollow = type == kSquareHollowPrestressed;
      // An unchamfered square stays a rectangle kind with depth and width W. Any non-zero chamfer
      // turns it into the eight-vertex outline kind.
      if (c == 0.0) {
        work.Section_Kind = hollow ? kKindRectangleWithVoid : kKindRectangle;
        g.rd_Base_Depth = W;
        g.rd_Base_Width = W;
      } else {
        work.Section_Kind = hollow ? kKindOutlineWithInserts : kKindOutline;
        Set_Chamfered_Square(work.polygon, W, c);
      }
      if (hollow) {
        Set_Single_Insert(inserts, r.rd_Void_Diameter, 0.0);
      } else {
        inserts.i_Number_of_Inserts = 0;
      }
      break;
    }
    case kOctagonalSolidPrestressed:
    case kOctagonalHollowPrestressed:
      Set_Chamfered_Square(work.polygon, W, kOctagonCut * W);
      if (type == kOctagonalHollowPrestressed) {
        work.Section_Kind = kKindOutlineWithInserts;
        Set_Single_Insert(inserts, r.rd_Void_Diameter, 0.0);
      } else {
        work.Section_Kind = kKindOutline;
        inserts.i_Number_of_Inserts = 0;
      }
      break;
    default:
      break;
  }
}

// The strands of a prestressed record, with fpu turned from psi into the section's stress unit.
void Set_Strands(Section_Work& work, const Pile_Section_Record& r) {
  auto& m = work.materials;
  auto& bars = work.bars;
  bars.rd_Bar_Cover = r.rd_Strand_Cover;
  m.rd_Prestress_Force = r.rd_Prestress_Force;
  m.rd_Prestress_Loss = r.rd_Prestress_Loss;
  m.rd_Steel_Modulus = r.rd_Rebar_Modulus;
  // General units take the strength as SI does.
  if (work.i_Section_Units == i_USCS) {
    // fpu is read as psi. In USCS, 270000 becomes 270 ksi. Otherwise, 270000 × 6894.757 / 1000 ≈
    // 1861584.
    m.rd_Steel_Yield = r.rd_Strand_fpu / 1000.0;
  } else {
    m.rd_Steel_Yield = r.rd_Strand_fpu * kPsiToKpa / 1000.0;
  }
  const int curve = Strand_Curve_Type(r.i_Strand_Grade);
  // A grade outside 0 to 5 gives curve 0, and the working set then keeps the curve type it already
  // holds.
  if (curve != 0) work.Reinforcement_Curve_Type = curve;
  // NumBars is set before Copy_Bars, which reads it as the count of strands to copy.
  bars.NumBars = r.i_Number_of_Strands;
  Copy_Bars(bars, r, false);
}

}  // namespace

// The analyses of the product cover every section type; a table that lacks the one a section
// needs is a fault of whoever built it, never a section left without its curves.
void Require_Section_Analysis(const Engine_State& state, bool has_analysis, std::string_view what) {
  if (has_analysis) return;
  // This is only reached when the analysis is missing. It reads the section's type so that the
  // fault message names both the section number and its type.
  const int s = state.run.i_Current_Section;
  const int type = state.sections.record[At(Checked_In_Range(s, 0, kMaxSections, "section number"))].Section_Type_Code;
  throw Internal_Fault("the section analyses have no " + std::string(what) + " for section " + std::to_string(s) +
                       " (section type " + std::to_string(type) + ")");
}

int Strand_Curve_Type(int grade) {
  constexpr std::array<int, 6> kCurveByGrade{kCurvePCI250,    kCurvePCI270,    kCurveGrade300,
                                             kCurveSmooth145, kCurveSmooth160, kCurveDeformed150};
  // Grade 1, for example, maps to kCurvePCI270. Grades −1 or 6 map to 0.
  return grade >= 0 && grade <= 5 ? kCurveByGrade[At(grade)] : 0;
}

void Prepare_Section_Working_Set(Engine_State& state) {
  auto& work = state.section;
  auto& g = work.geometry;
  auto& m = work.materials;
  auto& inserts = work.inserts;
  const int s = Checked_In_Range(state.run.i_Current_Section, 1, kMaxSections, "current section");
  auto& r = state.sections.record[At(s)];

  work.slices.i_Number_of_Slices = kNumberOfSlices;
  work.slices.rd_Number_of_Slices = 100.0;
  work.mc.i_Max_Curvature_Points = kMaxCurvePoints;
  // The loss-of-prestress block prints once per section, so its flag is reset here for each new
  // section.
  work.b_Prestress_Loss_Printed = false;
  // The count is raised to at least 1 so that the section heading never reports zero sections
  // analyzed.
  if (state.sections.i_Number_of_Sections < 1) state.sections.i_Number_of_Sections = 1;

  const int type = r.Section_Type_Code;
  if (type >= 0 && type <= kMicropile) {
    const Kind_And_Group kg = kKindByType[At(type)];
    if (kg.group != kUnchanged) work.Section_Group_Code = kg.group;
    if (kg.kind != kUnchanged) work.Section_Kind = kg.kind;
  }

  // fc is first copied in record units. Types up to the steel pipe, and the prestressed types,
  // have it rescaled below. All other types keep the record value.
  m.rd_Concrete_Strength = r.rd_fc;
  work.bars.b_Bars_In_Circle = r.b_Rebar_In_Circle;
  if (type == kSteelPipe) {
    const double D = r.rd_Section_Diameter;
    const double di = D - 2.0 * r.rd_Shell_Thickness;
    // The wall area is π/4·(D² − di²), with di = D − 2t. Example: D = 12 and t = 0.5 give di = 11
    // and an area of 0.7854·(144 − 121) ≈ 18.06. The pipe values are copied without stress_factor.
    work.pipe.rd_Pipe_Wall_Area = 0.7853981633974483 * (D * D - di * di);
    work.pipe.rd_Pipe_Radius = D / 2.0;
    work.pipe.rd_Pipe_Yield_Stress = r.rd_Shell_Yield_Stress;
    work.pipe.rd_Pipe_Modulus = r.rd_Shell_Modulus;
  }

  // The section is computed in this run's unit system; general units convert nothing.
  work.i_Section_Units = state.options.IUNITS;
  Set_Labels(work);
  // This factor scales record stresses into ksi in USCS runs only. It multiplies stresses and
  // moduli but never lengths or areas.
  const double stress_factor = work.i_Section_Units == i_USCS ? 1.0 / 1000.0 : 1.0;

  m.i_Concrete_Model_Code = kConcreteLaw;
  work.mc.rd_Load_Direction_Angle[1] = 0.0;
  g.PileStation = 0.0;
  g.b_Tapered = false;

  if (type <= kSteelPipe || Is_Prestressed(type)) {
    m.rd_Concrete_Strength = r.rd_fc * stress_factor;
  }
  if (Is_Prestressed(type)) {
    m.i_Core_Concrete_Model_Code = kNoConcrete;
    m.rd_Max_Aggregate_Size = r.rd_Aggregate_Size;
    Set_Prestressed_Geometry(work, r);
    Set_Strands(work, r);
    // Prestressed types return before the switch, so Set_Bar_Materials never runs for them. Their
    // curve type and steel values come only from Set_Strands.
    return;
  }
  switch (type) {
    case kRectangularConcrete:
      g.rd_Base_Depth = r.rd_Rect_Depth;
      g.rd_Base_Width = r.rd_Rect_Width;
      Set_Bar_Materials(work, r, stress_factor);
      // A rectangular section uses the circle flag only to choose single bar values. Its record
      // coordinates are never re-placed on a circle.
      Copy_Bars(work.bars, r, r.b_Rebar_In_Circle);
      break;
    case kDrilledShaft:
      g.rd_Base_Depth = r.rd_Section_Diameter;
      Set_Bar_Materials(work, r, stress_factor);
      Set_Shaft_Bars(work, r);
      break;
    case kCasedShaft:
      g.rd_Base_Depth = r.rd_Section_Diameter;
      Set_Bar_Materials(work, r, stress_factor);
      Set_Casing(work, r, stress_factor);
      Set_Shaft_Bars(work, r);
      break;
    case kCasedShaftWithCore:
      g.rd_Base_Depth = r.rd_Section_Diameter;
      Set_Bar_Materials(work, r, stress_factor);
      Set_Casing(work, r, stress_factor);
      Set_Shaft_Bars(work, r);
      Set_Single_Insert(inserts, r.rd_Core_Diameter, r.rd_Core_Thickness);
      inserts.rd_Insert_Modulus = r.rd_Core_Modulus * stress_factor;
      inserts.rd_Insert_Yield_Stress = r.rd_Core_Yield_Stress * stress_factor;
      // A void core (input code -3) holds no concrete, as its report and capacity take it.
      m.i_Core_Concrete_Model_Code = r.b_Filled_Core ? kConcreteLaw : kNoConcrete;
      break;
    case kSteelPipe:
      g.rd_Base_Depth = r.rd_Section_Diameter;
      Set_Casing(work, r, stress_factor);
      m.i_Concrete_Model_Code = kNoConcrete;
      m.i_Core_Concrete_Model_Code = kNoConcrete;
      // The pipe has no concrete model at all, and its single steel law is the pipe curve.
      work.Reinforcement_Curve_Type = kCurvePipe;
      break;
    default:
      break;
  }
}

bool Sections_Take_LRFD_Thrusts(const Engine_State& state) {
  return state.options.UseLRFD && state.options.ICOM != kSectionsOnly;
}

void Copy_Section_Thrusts(Engine_State& state) {
  auto& mc = state.section.mc;
  if (Sections_Take_LRFD_Thrusts(state)) {
    const auto& lrfd = state.lrfd_thrusts;
    // The LRFD list is copied entry by entry over all kMaxAxialThrusts slots. The other branch
    // assigns the whole array. In both branches the count is carried separately.
    for (int k = 1; k <= kMaxAxialThrusts; ++k) mc.rd_Section_Thrust[At(k)] = lrfd.rd_LRFD_Thrust[At(k)];
    mc.i_Number_of_Section_Thrusts = lrfd.i_Number_of_LRFD_Thrusts;
  } else {
    const auto& list = state.axial_thrusts;
    mc.rd_Section_Thrust = list.Axial_Thrust;
    mc.i_Number_of_Section_Thrusts = list.i_Number_of_Axial_Thrusts;
  }
}

Section_Analyses Built_Section_Analyses() {
  Section_Analyses analyses;
  // Every entry is filled, so Require_Section_Analysis only fails on a table built by a caller.
  analyses.axial_capacities = &Compute_Axial_Capacities;
  analyses.moment_curvature = &Compute_Moment_Curvature_For_Section;
  analyses.elastic_tables = &Compute_Elastic_M_EI_Curves;
  analyses.elastic_plastic_tables = &Compute_Elastic_Plastic_M_EI_Curves;
  analyses.user_tables = &Compute_User_M_EI_Tables;
  return analyses;
}

void Compute_Section_Capacity_And_EI(Engine_State& state) {
  Compute_Section_Capacity_And_EI(state, Built_Section_Analyses());
}

// The section's capacities and every point of its moment-stiffness tables are numbers: the
// iteration reads the tables and the LRFD table the capacities.
void Require_Finite_Section_Results(Engine_State& state, int s) {
  Checked_In_Range(s, 1, kMaxSections, "section");
  const auto& capacities = state.section.capacities;
  const auto& m_ei = state.m_ei;
  Finite_Check check;
  check.Note("axial compression capacity", capacities.rd_Axial_Compression_Capacity);
  check.Note("axial tension capacity", capacities.rd_Axial_Tension_Capacity);
  check.Note("cracking load", capacities.rd_Cracking_Load);
  for (int k = 1; k <= kMaxAxialThrusts; ++k) {
    // A thrust with zero points has no table and is skipped. Checked_Count refuses a count above
    // kMaxCurvePoints.
    const int points = Checked_Count(m_ei.M_EI_Point_Count[At(s)][At(k)], kMaxCurvePoints, "moment-stiffness points");
    if (points == 0) continue;
    check.Note("nominal moment capacity", m_ei.M_EI_Nominal_Moment_Capacity[At(s)][At(k)], "thrust", k);
    for (int p = 1; p <= points; ++p) {
      check.Note("moment of the moment-stiffness table", m_ei.M_EI_Moment[At(s)][At(k)][At(p)], "thrust", k);
      check.Note("bending stiffness of the moment-stiffness table", m_ei.M_EI_Stiffness[At(s)][At(k)][At(p)], "thrust", k);
      check.Note("curvature of the moment-stiffness table", m_ei.M_EI_Curvature[At(s)][At(k)][At(p)], "thrust", k);
    }
  }
  // All non-finite values are gathered into one check before the run is stopped, so a single
  // report lists them all.
  Stopped_On_Non_Finite_Result(state, check, "section " + fmt::I0(s));
}

void Compute_Section_Capacity_And_EI(Engine_State& state, const Section_Analyses& analyses) {
  Prepare_Section_Working_Set(state);
  const int s = state.run.i_Current_Section;
  const int type = state.sections.record[At(Checked_In_Range(s, 1, kMaxSections, "current section"))].Section_Type_Code;
  Print_Section_Heading(state);
  // The strand details are limited to the prestressed range of types, which lies inside the range
  // that gets a dimension block.
  if (type >= kRectangularConcrete && type <= kOctagonalHollowPrestressed) Print_Dimension_Block(state);
  if (type >= kCircularSolidPrestressed && type <= kOctagonalHollowPrestressed) Print_Strand_Details(state);
  if (type >= kRectangularConcrete && type <= kSteelPipe && analyses.axial_capacities != nullptr) {
    analyses.axial_capacities(state);
    // An error raised by the capacity routine ends the section here: no bar table, thrusts or
    // stiffness tables follow.
    if (state.run.i_ErrorNumber > 0) return;
  }
  // The listed table prints the record's own arrays and bar size indices. Rectangular sections
  // with bars in a circle get no bar table from this driver.
  if (type == kRectangularConcrete && !state.section.bars.b_Bars_In_Circle) Print_Listed_Bar_Table(state);
  if (type >= kDrilledShaft && type <= kCasedShaftWithCore) Print_Rebar_Table(state);
  // Thrusts are copied before the analyses run, because the stiffness table headers read
  // rd_Section_Thrust at the current thrust index.
  Copy_Section_Thrusts(state);

  if ((type >= kRectangularConcrete && type <= kOctagonalHollowPrestressed) || type == kMicropile) {
    Require_Section_Analysis(state, analyses.moment_curvature != nullptr, "moment-curvature analysis");
    // Option 1 is the one for which the bending-stiffness headers are printed.
    analyses.moment_curvature(state, 1);
  } else if (type == kElasticPile) {
    Require_Section_Analysis(state, analyses.elastic_tables != nullptr, "elastic moment-stiffness tables");
    analyses.elastic_tables(state, s);
  } else if (type == kElasticPlasticPile) {
    Require_Section_Analysis(state, analyses.elastic_plastic_tables != nullptr,
                             "elastic-plastic moment-stiffness tables");
    analyses.elastic_plastic_tables(state, s);
  } else if (type == kUserBendingStiffness && analyses.user_tables != nullptr) {
    analyses.user_tables(state, s);
  }
  Require_Finite_Section_Results(state, s);
}

}  // namespace vgo
