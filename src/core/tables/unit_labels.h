// Short unit texts of the chosen unit system, blank-padded to their fixed widths, from which
// report lines that serve every unit system build their units.
#pragma once

#include <string>

namespace vgo {

struct Unit_Labels {
  std::string Unit_Length = "   ";            // 3
  std::string Unit_Force_Wide = "    ";       // 4
  std::string Unit_Force = "   ";             // 3
  std::string Unit_Slash = " ";               // 1
  std::string Unit_Dash = " ";                // 1
  std::string Unit_Power = "  ";              // 2
  std::string Unit_Square = " ";              // 1
  std::string Unit_Cube = "   ";              // 3
  std::string Unit_Fourth = " ";              // 1
  std::string Unit_Moment = "     ";          // 5
  std::string Unit_Force_Per_Length = "     ";  // 5
  std::string Unit_Force_Per_Volume = "     ";  // 5
  std::string Unit_Force_Per_Area = "    ";   // 4
  std::string Unit_Depth = "  ";              // 2
  std::string Unit_Small_Length = "  ";       // 2
  std::string Unit_Length_2 = "  ";           // 2
};

}  // namespace vgo
