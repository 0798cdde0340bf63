// The strand table lookup of the section readers.
#include "input/strand_properties.h"

#include <cstddef>

namespace vgo {

bool Set_Strand_Properties(Engine_State& state, int s, int k) {
  auto& section = state.sections.record[static_cast<std::size_t>(s)];
  const int iunits = state.options.IUNITS;
  const int g = section.i_Strand_Grade;
  if (g < 0 || g >= kNumberOfStrandGrades) return false;
  const Strand_Grade_Properties& grade = Strand_Property_Table[static_cast<std::size_t>(g)];
  const int z = section.i_Strand_Size_Of_Strand[static_cast<std::size_t>(k)];
  const bool size_known = z >= 0 && z < grade.i_Number_of_Sizes;
  constexpr int kDeformedBars = 5;
  if (g != kDeformedBars) {
    section.rd_Strand_fpu = grade.rd_fpu;
  } else if (size_known) {
    section.rd_Strand_fpu = grade.rd_Size_fpu[static_cast<std::size_t>(z)];
  }
  section.rd_Rebar_Modulus = iunits == i_USCS ? grade.rd_Modulus_USCS : grade.rd_Modulus_Other;
  if (!size_known) return false;
  auto& bars = section.Record_Bar_Arrays;
  double diameter = grade.rd_Size_Diameter[static_cast<std::size_t>(z)];
  double area = grade.rd_Size_Area[static_cast<std::size_t>(z)];
  if (iunits != i_USCS) {
    // The table is in inches; SI sections are in metres, and general ones are taken as SI.
    diameter *= 0.0254;
    area *= 0.0254 * 0.0254;
  }
  bars.rd_Diameter[static_cast<std::size_t>(k)] = diameter;
  bars.rd_Area[static_cast<std::size_t>(k)] = area;
  return true;
}

}  // namespace vgo
