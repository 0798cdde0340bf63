// The section records of the two older formats carried into the section table, which is all
// the section computation reads. The old records are leaner than the keyword records: where
// they lack a value, a stated rule or a sound default takes its place, and where neither
// exists the run stops with Input Data Error No. 95 naming the section and the value.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/array_index.h"
#include "core/bar_placement.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "input/exchange_sort.h"
#include "input/input_errors.h"
#include "input/older_format_records.h"
#include "input/section_materials.h"
#include "input/section_placement.h"
#include "input/sections_reader.h"

namespace vgo {

namespace {

constexpr double kPi = 3.141592653589793;
// The concrete cover over bars and strands where the old records give none: the cover of
// concrete cast against the ground, 3 inches or 75 millimetres.
constexpr double kDefaultCoverInches = 3.0;
constexpr double kDefaultCoverMetres = 0.075;
// The modulus of the bars where the record gives no steel modulus: 29000 ksi, in SI the value
// the strand table gives for the same steel.
constexpr double kBarModulusPsi = 29.0e6;
constexpr double kBarModulusKpa = 199947760.0;
// A strand strength of the old records names its grade (fpu in ksi) within this fraction.
constexpr double kGradeTolerance = 0.005;
constexpr double kKsiToKpa = 6894.75732421875;
// Strand patterns of the record: on a circle, or on a square with the odd pair on the y faces.
constexpr int kCirclePattern = 0;
constexpr int kSquarePattern = 1;

// The scales from the old records' units into the section record's: US customary stresses are
// kept in ksi and go back to psi; SI dimensions are given in millimetres and go to metres,
// divided as the keyword reader divides them.
struct Record_Scales {
  double stress = 1.0;  // a factor
  double length = 1.0;  // a divisor
  double area = 1.0;    // a divisor
};

Record_Scales Scales_Of(const Engine_State& state) {
  if (state.options.IUNITS == i_USCS) return {1000.0, 1.0, 1.0};
  if (state.options.IUNITS == i_SI) return {1.0, 1000.0, 1.0E6};
  return {};
}

void Stop_Missing(Engine_State& state, std::string_view problem, std::string_view needed) {
  Stop_Older_Format_Error(state, kSectionValueNotInFormat,
                          {Error_Head(kSectionValueNotInFormat), "", problem, needed, "",
                           "Solution: Give the section in the keyword input format (VARNOP6), whose",
                           "          section records carry the value."});
}

void Stop_Missing_Value(Engine_State& state, int s, std::string_view what) {
  std::string problem = "Problem:  The input gives no ";
  problem += what;
  problem += " for section ";
  fmt::put_I0(problem, s);
  problem += ",";
  Stop_Missing(state, problem, "          which the computation of its bending stiffness needs.");
}

// The default cover of the unit system; general units have none.
bool Default_Cover(Engine_State& state, int s, double& cover) {
  if (state.options.IUNITS == i_USCS) {
    cover = kDefaultCoverInches;
  } else if (state.options.IUNITS == i_SI) {
    cover = kDefaultCoverMetres;
  } else {
    Stop_Missing_Value(state, s, "concrete cover over the reinforcement");
    return false;
  }
  return true;
}

double Diameter_Of_Area(double area) { return std::sqrt(4.0 * area / kPi); }

// Section length and top and bottom depths from the section's two property rows, where the
// file gives them; depths stay in the input's units for the conversion.
void Set_Length_From_Rows(const Engine_State& state, int s, Pile_Section_Record& r) {
  const auto& rows = state.section_properties;
  r.rd_Section_Length = 0.0;
  r.rd_Section_Top = 0.0;
  r.rd_Section_Bottom = 0.0;
  if (2 * s > Checked_At_Most(rows.i_Number_of_Property_Points, kMaxPropertyRows, "pile property rows")) return;
  r.rd_Section_Top = rows.rd_Prop_Depth[At(2 * s - 1)];
  r.rd_Section_Bottom = rows.rd_Prop_Depth[At(2 * s)];
  r.rd_Section_Length = r.rd_Section_Bottom - r.rd_Section_Top;
}

// What the echo prints and the geometry of the cross-section: type, length, dimensions,
// casing and core, in the units of the section record.
void Set_Geometry(const Engine_State& state, int s, Pile_Section_Record& r) {
  const auto& old = state.old_sections;
  const auto i = At(s);
  const Record_Scales k = Scales_Of(state);
  const int type = old.i_Old_Section_Type[i] - 1;
  r.Section_Type_Code = type;
  r.b_Filled_Core = type == kCasedShaftWithCore;
  r.Elastic_Shape_Code = 0;
  Set_Length_From_Rows(state, s, r);
  // The width is the record's for every type, as the previous-version format has always kept
  // it; only a rectangle reads it.
  r.rd_Rect_Width = old.rd_Old_Width[i] / k.length;
  r.rd_Rect_Depth = 0.0;
  r.rd_Section_Diameter = old.rd_Old_Diameter[i] / k.length;
  r.rd_Corner_Chamfer = 0.0;
  r.rd_Void_Diameter = 0.0;
  r.rd_Shell_Thickness = 0.0;
  r.rd_Shell_Yield_Stress = 0.0;
  r.rd_Shell_Modulus = 0.0;
  r.rd_Core_Diameter = 0.0;
  r.rd_Core_Thickness = 0.0;
  r.rd_Core_Yield_Stress = 0.0;
  r.rd_Core_Modulus = 0.0;
  if (type == kRectangularConcrete) r.rd_Rect_Depth = r.rd_Section_Diameter;
  if (type == kCasedShaft || type == kCasedShaftWithCore || type == kSteelPipe) {
    r.rd_Shell_Thickness = old.rd_Old_Casing_Thickness[i] / k.length;
    r.rd_Shell_Yield_Stress = old.rd_Old_Casing_Yield[i] * k.stress;
    r.rd_Shell_Modulus = old.rd_Old_Casing_Modulus[i] * k.stress;
  }
  if (type == kCasedShaftWithCore) {
    // The record has one steel: the core pipe takes the casing's yield stress and modulus.
    r.rd_Core_Diameter = old.rd_Old_Core_Diameter[i] / k.length;
    r.rd_Core_Thickness = old.rd_Old_Core_Thickness[i] / k.length;
    r.rd_Core_Yield_Stress = r.rd_Shell_Yield_Stress;
    r.rd_Core_Modulus = r.rd_Shell_Modulus;
  }
  if (Is_Hollow_Prestressed(type)) {
    r.rd_Void_Diameter = old.rd_Old_Core_Diameter[i] / k.length;
  }
}

// The concrete of types 0 to 3 and 5 to 10: the default tensile strength and the concrete law
// of the computation, as a keyword record that asks for neither; no aggregate size is given.
void Set_Concrete(const Engine_State& state, int s, Pile_Section_Record& r) {
  r.rd_fc = state.old_sections.rd_Old_Concrete_Strength[At(s)] * Scales_Of(state).stress;
  r.rd_Aggregate_Size = 0.0;
  r.b_Override_Tensile_Strength = false;
  r.rd_Tensile_Strength = 0.0;
  r.i_Number_of_Concrete_Curve_Points = 0;
}

void Clear_Reinforcement(Pile_Section_Record& r) {
  r.rd_Rebar_Yield_Stress = 0.0;
  r.rd_Rebar_Modulus = 0.0;
  r.b_Rebar_In_Circle = false;
  r.i_Number_of_Bars = 0;
  r.i_Bar_Positions = 0;
  r.i_Bars_Per_Bundle = 0;
  r.rd_Circle_Bar_Diameter = 0.0;
  r.rd_Circle_Bar_Area = 0.0;
  r.rd_Rebar_Cover = 0.0;
  r.i_Number_of_Strands = 0;
  r.i_Strand_Grade = 0;
  r.i_Strand_Size = 0;
  r.i_Strand_Pattern = 0;
  r.rd_Strand_Cover = 0.0;
  r.rd_Strand_Area = 0.0;
  r.rd_Strand_fpu = 0.0;
  r.rd_Prestress_Force = 0.0;
  r.rd_Prestress_Loss = 0.0;
}

// Yield stress and modulus of the bars: the record's steel modulus (that of its casing) where
// it gives one, else the modulus of reinforcing steel.
bool Set_Bar_Steel(Engine_State& state, int s, Pile_Section_Record& r) {
  const auto& old = state.old_sections;
  const Record_Scales k = Scales_Of(state);
  r.rd_Rebar_Yield_Stress = old.rd_Old_Rebar_Strength[At(s)] * k.stress;
  r.rd_Rebar_Modulus = old.rd_Old_Casing_Modulus[At(s)] * k.stress;
  if (r.rd_Rebar_Modulus > 0.0) return true;
  if (state.options.IUNITS == i_USCS) {
    r.rd_Rebar_Modulus = kBarModulusPsi;
  } else if (state.options.IUNITS == i_SI) {
    r.rd_Rebar_Modulus = kBarModulusKpa;
  } else {
    Stop_Missing_Value(state, s, "elastic modulus of the reinforcing bars");
    return false;
  }
  return true;
}

// The bar rows of a rectangle as listed bars: a row of steel area A at position y (from the
// centre of the section, positive towards its top face) holds round(A / a) bars of the bar
// area a (at least one), which share A equally and stand at the middles of equal parts of the
// width.
bool Set_Rectangle_Bars(Engine_State& state, int s, Pile_Section_Record& r) {
  const auto& old = state.old_sections;
  const auto i = At(s);
  const Record_Scales k = Scales_Of(state);
  const int rows = old.i_Old_Bar_Row_Count[i];
  if (old.i_Old_Bar_Count[i] <= 0 || rows <= 0) {
    if (old.i_Old_Bar_Count[i] > 0) {
      Stop_Missing_Value(state, s, "positions of the bar rows");
      return false;
    }
    return true;
  }
  const double bar_area = old.rd_Old_Bar_Area[i] / k.area;
  auto& bars = r.Record_Bar_Arrays;
  int n = 0;
  for (int row = 1; row <= rows; ++row) {
    const double area = old.rd_Old_Row_Bar_Area[i][At(row)] / k.area;
    if (!(area > 0.0)) {
      Stop_Missing_Value(state, s, "steel area of bar row " + fmt::I0(row));
      return false;
    }
    const double share = bar_area > 0.0 ? std::round(area / bar_area) : 1.0;
    const int count = share >= 1.0 ? static_cast<int>(std::min(share, static_cast<double>(kMaxBars) + 1.0)) : 1;
    if (n + count > kMaxBars) {
      Stop_Count_Over_Limit(state, "reinforcing bars of section " + fmt::I0(s), n + count, kMaxBars);
      return false;
    }
    const double y = old.rd_Old_Row_Position[i][At(row)] / k.length;
    for (int j = 1; j <= count; ++j) {
      const auto b = At(++n);
      bars.rd_Area[b] = area / count;
      bars.rd_Diameter[b] = Diameter_Of_Area(bars.rd_Area[b]);
      bars.rd_X[b] = r.rd_Rect_Width * (2 * j - 1 - count) / (2.0 * count);
      bars.rd_Y[b] = y;
      r.i_Bar_Size_Index[b] = 0;
    }
  }
  r.i_Number_of_Bars = n;
  return true;
}

// The bars of a drilled shaft on a circle, one bar at each of the record's positions, of the
// record's bar area. Bar rows imply the circle: the farthest row is where the circle puts its
// farthest bar from the centre line, the first bar lying on the x axis. Without rows (or with
// too few bars to reach off the x axis) the default cover holds.
bool Set_Shaft_Bars(Engine_State& state, int s, Pile_Section_Record& r) {
  const auto& old = state.old_sections;
  const auto i = At(s);
  const Record_Scales k = Scales_Of(state);
  const int n = old.i_Old_Bar_Count[i];
  if (n <= 0) return true;
  // The readers keep the count as given; one the section cannot hold is refused before any
  // bar is laid out.
  if (n > kMaxBars) {
    Stop_Count_Over_Limit(state, "reinforcing bars of section " + fmt::I0(s), n, kMaxBars);
    return false;
  }
  r.b_Rebar_In_Circle = true;
  r.i_Bars_Per_Bundle = 1;
  r.i_Bar_Positions = n;
  r.rd_Circle_Bar_Area = old.rd_Old_Bar_Area[i] / k.area;
  if (!(r.rd_Circle_Bar_Area > 0.0)) {
    Stop_Missing_Value(state, s, "area of the reinforcing bars");
    return false;
  }
  r.rd_Circle_Bar_Diameter = Diameter_Of_Area(r.rd_Circle_Bar_Area);
  double reach = 0.0;  // largest |sin| of the bar angles
  for (int b = 1; b <= n; ++b) reach = std::max(reach, std::fabs(std::sin(2.0 * kPi * (b - 1) / n)));
  double farthest = 0.0;
  for (int row = 1; row <= old.i_Old_Bar_Row_Count[i]; ++row) {
    farthest = std::max(farthest, std::fabs(old.rd_Old_Row_Position[i][At(row)] / k.length));
  }
  if (farthest > 0.0 && reach > 0.0) {
    r.rd_Rebar_Cover = (r.rd_Section_Diameter - r.rd_Circle_Bar_Diameter) / 2.0 - farthest / reach;
    if (!(r.rd_Rebar_Cover > 0.0)) {
      Stop_Missing(state, "Problem:  The bar rows of section " + fmt::I0(s) + " put its bars on a circle that leaves",
                   "          them no concrete cover (" + Message_ES(r.rd_Rebar_Cover, 11, 4) + ").");
      return false;
    }
  } else if (!Default_Cover(state, s, r.rd_Rebar_Cover)) {
    return false;
  }
  if (!Check_Bar_Circle(state, s, r)) return false;
  r.i_Number_of_Bars = n;
  auto& bars = r.Record_Bar_Arrays;
  Place_Bars_On_Circle(bars.rd_X, bars.rd_Y, r.rd_Section_Diameter, r.rd_Rebar_Cover, r.rd_Circle_Bar_Diameter, n, 1);
  for (int b = 1; b <= n; ++b) {
    bars.rd_Diameter[At(b)] = r.rd_Circle_Bar_Diameter;
    bars.rd_Area[At(b)] = r.rd_Circle_Bar_Area;
  }
  return true;
}

// The strand grade whose fpu (ksi) the record's strand strength names; -1 for none.
int Grade_Of_Strength(const Engine_State& state, double strength) {
  const double ksi = state.options.IUNITS == i_SI ? strength / kKsiToKpa : strength;
  if (state.options.IUNITS != i_USCS && state.options.IUNITS != i_SI) return -1;
  constexpr int kStrandGrades = 3;  // the strand grades 0 to 2; bars have other strand laws
  for (int g = 0; g < kStrandGrades; ++g) {
    const double fpu = Strand_Property_Table[At(g)].rd_fpu / 1000.0;
    if (std::fabs(ksi - fpu) <= kGradeTolerance * fpu) return g;
  }
  return -1;
}

// The size of grade g whose area is the record's strand area (in square inches); -1 for none.
int Size_Of_Area(int grade, double area_in2) {
  const Strand_Grade_Properties& p = Strand_Property_Table[At(grade)];
  for (int z = 0; z < p.i_Number_of_Sizes; ++z) {
    const double a = p.rd_Size_Area[At(z)];
    if (std::fabs(area_in2 - a) <= kGradeTolerance * a) return z;
  }
  return -1;
}

// The strands of a prestressed pile, placed automatically: the grade from the strand strength,
// the size from the strand area, on a circle in circular and octagonal piles and on the square
// pattern in square piles, under the default cover; the first value of the prestressing record
// is the prestressing force and the second the fraction of loss.
bool Set_Strands(Engine_State& state, int s, Pile_Section_Record& r) {
  const auto& old = state.old_sections;
  const auto i = At(s);
  const int n = old.i_Old_Bar_Count[i];
  r.rd_Prestress_Force = old.rd_Old_Prestress[1][i];
  r.rd_Prestress_Loss = old.rd_Old_Prestress[2][i];
  if (n <= 0) return true;
  if (n > kMaxStrands) {
    Stop_Count_Over_Limit(state, "prestressing strands of section " + fmt::I0(s), n, kMaxStrands);
    return false;
  }
  const double strength = old.rd_Old_Rebar_Strength[i];
  const int grade = Grade_Of_Strength(state, strength);
  if (grade < 0) {
    Stop_Missing_Value(state, s, "strand grade (a strand strength of 250, 270 or 300 ksi names one)");
    return false;
  }
  const double area = old.rd_Old_Bar_Area[i];
  const double area_in2 = state.options.IUNITS == i_SI ? area / (25.4 * 25.4) : area;
  const int size = Size_Of_Area(grade, area_in2);
  if (size < 0) {
    Stop_Missing_Value(state, s, "strand size (no strand of its grade has the strand area given)");
    return false;
  }
  r.i_Strand_Grade = grade;
  r.i_Strand_Size = size;
  r.i_Number_of_Strands = n;
  const int type = r.Section_Type_Code;
  r.i_Strand_Pattern = type == kSquareSolidPrestressed || type == kSquareHollowPrestressed ? kSquarePattern
                                                                                           : kCirclePattern;
  if (!Default_Cover(state, s, r.rd_Strand_Cover)) return false;
  for (int k = 1; k <= n; ++k) {
    r.i_Strand_Size_Of_Strand[At(k)] = size;
    if (!Set_Strand(state, s, k)) return false;
  }
  r.rd_Strand_Area = r.Record_Bar_Arrays.rd_Area[1];
  return Place_Strands(state, s, r);
}

bool Fill_Section(Engine_State& state, int s) {
  auto& r = state.sections.record[At(s)];
  const int code = state.old_sections.i_Old_Section_Type[At(s)];
  if (code < 1 || code > kOctagonalHollowPrestressed + 1) {
    Stop_Code_Out_Of_Range(state, "section type code of section " + fmt::I0(s), code, 1,
                           kOctagonalHollowPrestressed + 1);
    return false;
  }
  Set_Geometry(state, s, r);
  Clear_Reinforcement(r);
  const int type = r.Section_Type_Code;
  // The cross-section needs its size: a diameter (the depth of a rectangle, the width of a
  // square or octagonal pile) and, for a rectangle, its width.
  if (!(r.rd_Section_Diameter > 0.0)) {
    Stop_Missing_Value(state, s, type == kRectangularConcrete ? "depth of the section" : "diameter or width of the section");
    return false;
  }
  if (type == kRectangularConcrete && !(r.rd_Rect_Width > 0.0)) {
    Stop_Missing_Value(state, s, "width of the section");
    return false;
  }
  if (type == kSteelPipe) return Section_Values_Usable(state, s, r);
  if (Is_Hollow_Prestressed(type) &&
      !(r.rd_Void_Diameter > 0.0)) {
    Stop_Missing_Value(state, s, "diameter of the void");
    return false;
  }
  Set_Concrete(state, s, r);
  bool filled = true;
  if (type == kRectangularConcrete) {
    filled = Set_Bar_Steel(state, s, r) && Set_Rectangle_Bars(state, s, r);
  } else if (type <= kCasedShaftWithCore) {
    filled = Set_Bar_Steel(state, s, r) && Set_Shaft_Bars(state, s, r);
  } else {
    filled = Set_Strands(state, s, r);
  }
  return filled && Section_Values_Usable(state, s, r) &&
         Section_Placement_Usable(state, s, r, Strand_Placement::By_Format);
}

// One thrust list for every section: the thrusts of all sections, sorted, each value once, as
// the keyword format builds its list.
bool Merge_Section_Thrusts(Engine_State& state, int sections) {
  const auto& old = state.old_sections;
  auto& list = state.axial_thrusts;
  auto& thrust = list.Axial_Thrust;
  thrust.fill(0.0);
  int n = 0;
  for (int s = 1; s <= sections; ++s) {
    for (int j = 1; j <= old.i_Old_Thrust_Count[At(s)]; ++j) {
      const double value = old.rd_Old_Thrust[At(s)][At(j)];
      if (std::find(thrust.begin() + 1, thrust.begin() + 1 + n, value) != thrust.begin() + 1 + n) continue;
      if (n == kMaxAxialThrusts) {
        Stop_Count_Over_Limit(state, "different axial thrusts of the pile sections", n + 1, kMaxAxialThrusts);
        return false;
      }
      thrust[At(++n)] = value;
    }
  }
  Exchange_Sort(thrust, n);
  list.i_Number_of_Axial_Thrusts = n;
  return true;
}

// The property rows of a rectangular section bend across its depth, as the stress at a node
// reads them; the rows of every other section bend across their width.
void Set_Bending_Depth_Of_Rows(Engine_State& state, int s) {
  auto& rows = state.section_properties;
  if (2 * s > Checked_At_Most(rows.i_Number_of_Property_Points, kMaxPropertyRows, "pile property rows")) return;
  const auto& r = state.sections.record[At(s)];
  const double depth = r.Section_Type_Code == kRectangularConcrete ? r.rd_Rect_Depth : 0.0;
  rows.rd_Prop_Bending_Depth[At(2 * s - 1)] = depth;
  rows.rd_Prop_Bending_Depth[At(2 * s)] = depth;
}

}  // namespace

bool Carry_Older_Section_Records(Engine_State& state, int sections_read, bool per_section_thrusts) {
  const int icom = state.options.ICOM;
  const int n = Checked_At_Most(state.sections.i_Number_of_Sections, kMaxOldSections, "sections of an older format");
  if (icom == kNonlinearEIWithoutCurves) {
    // Nothing is computed from the sections; the echo shows what the file gives of them.
    for (int s = 1; s <= std::min(n, sections_read); ++s) {
      const int code = state.old_sections.i_Old_Section_Type[At(s)];
      if (code >= 1 && code <= kOctagonalHollowPrestressed + 1) {
        Set_Geometry(state, s, state.sections.record[At(s)]);
        Set_Bending_Depth_Of_Rows(state, s);
      }
    }
    return true;
  }
  if (icom != kSectionsOnly && icom != kComputedNonlinearEI) return true;
  for (int s = 1; s <= n; ++s) {
    if (s > sections_read) {
      Stop_Missing(state, "Problem:  The section records of the input end before section " + fmt::I0(s) + ",",
                   "          whose bending stiffness the analysis computes.");
      return false;
    }
    if (!Fill_Section(state, s)) return false;
    Set_Bending_Depth_Of_Rows(state, s);
  }
  return !per_section_thrusts || Merge_Section_Thrusts(state, n);
}

}  // namespace vgo
