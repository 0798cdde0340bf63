// Pile sections: the section records and the property rows by depth that the pile solution
// interpolates.
#pragma once

#include <array>

namespace vgo {

constexpr int kMaxSections = 10;
constexpr int kMaxPropertyRows = 40;

struct Pile_Section_Table {
  int i_Number_of_Sections = 0;
};

struct Section_Property_Table {
  int i_Number_of_Property_Points = 0;
};

}  // namespace vgo
