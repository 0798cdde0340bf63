// Test support for the prestressed sections: the rows of the loss-of-prestress block as the
// report lays them out, from the printed digits a test worked by hand.
#pragma once

#include <string>
#include <vector>

namespace vgo::testing {

// label, blanks to column 55, "= ", the value right-aligned in 15 columns and the unit.
inline std::string Row(const std::string& label, const std::string& value, const std::string& unit = "") {
  std::string line = label;
  line.resize(55, ' ');
  line += "= ";
  line += std::string(15 - value.size(), ' ') + value + unit;
  return line;
}

// The printed values of the block, in its order, and the units as the block cuts them.
struct Prestress_Block_Digits {
  std::string P0, L, P, Ac, As, fpc, fps, ec, es, Pn, N, Nt, Mn;
  std::string estimate;  // "Mn = 0.37 D As fpu"
  std::string force5, length5, stress5, force7, moment7;
};

// From the title line "Computation of Loss of Prestress:" to the moment estimate.
inline std::vector<std::string> Prestress_Block_Rows(const Prestress_Block_Digits& d) {
  return {
      "Computation of Loss of Prestress:",
      "---------------------------------",
      "",
      Row("Initial Prestressing Force", d.P0, d.force5),
      Row("Fraction of Loss of Prestress", d.L),
      Row("Effective Prestressing Force", d.P, d.force5),
      Row("Area of Concrete, Ac      ", d.Ac, " Sq." + d.length5),
      Row("Area of Steel, As         ", d.As, " Sq." + d.length5),
      Row("Stress in Concrete After Losses, f_pc", d.fpc, d.stress5),
      Row("Stress in Steel After Losses", d.fps, d.stress5),
      Row("Compressive Strain in Concrete", d.ec),
      Row("Tensile Strain in Steel  ", d.es),
      "",
      "Estimated Structural Capacities Computed Using PCI Equations:",
      "-------------------------------------------------------------",
      "",
      Row("Nom. Axial Cap., Pn = (0.85 f'c - 0.60 f_pc) Ag", d.Pn, d.force5),
      Row("Unfac. Axial Load Cap. N  = (0.33 f'c - 0.27 f_pc) Ag", d.N, d.force5),
      Row("Axial Capacity in Tension, Nt = As fpu", d.Nt, d.force7),
      Row("Nom. Moment Capacity, " + d.estimate, d.Mn, d.moment7),
  };
}

inline Prestress_Block_Digits US_Block_Units() {
  Prestress_Block_Digits d;
  d.force5 = " kips";
  d.length5 = " in  ";
  d.stress5 = " ksi ";
  d.force7 = " kips  ";
  d.moment7 = " in-kip";
  return d;
}

}  // namespace vgo::testing
