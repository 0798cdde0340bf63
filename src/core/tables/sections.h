// Pile sections: the section records and the property rows by depth that the pile solution
// interpolates.
#pragma once

#include <array>

namespace vgo {

constexpr int kMaxSections = 10;
constexpr int kMaxPropertyRows = 40;
constexpr int kMaxAxialThrusts = 100;

struct Pile_Section_Table {
  int i_Number_of_Sections = 0;
};

struct Section_Property_Table {
  int i_Number_of_Property_Points = 0;
};

// The axial thrusts for which the moment-curvature tables are computed: ascending, no two
// equal, 0 beyond the count; kips in USCS, kN in SI, F in general units.
struct Axial_Thrust_List {
  int i_Number_of_Axial_Thrusts = 0;
  std::array<double, kMaxAxialThrusts + 1> Axial_Thrust{};
};

}  // namespace vgo
