// The switches of the run and the solution control parameters, filled by every input format,
// with the run's title and the last keyword line of the keyword reader.
#pragma once

#include <array>
#include <string>

namespace vgo {

// Width of every fixed-column text of the input (titles, keyword and option lines, names).
constexpr std::size_t kInputTextWidth = 256;
constexpr int kTitleLines = 5;

// Five 256-character title lines, held blank-padded to 256 characters (1-based).
using Problem_Title = std::array<std::string, kTitleLines + 1>;

struct Run_Options {
  int ICOM = 0;    // computation option 1..5
  int IUNITS = 0;  // 1 USCS, 2 SI, 3 general units
  bool UseLRFD = false;
  bool ComputeKmatrix = false;
  bool UseSoilMovement = false;
  bool b_Cyclic = false;
  double rd_NumberOfCycles = 0.0;
  bool PrintSummaryOnly = false;
  int PrintPYCurves = 0;  // 1 print p-y curves at depths (and print mode of the criteria), 0 none
  bool ComputeInteraction = false;
  int KYL = 0;
  int i_SoilMovementOption = 0;
  bool b_InputConverted = false;
  bool operator==(const Run_Options&) const = default;
};

struct Solution_Control {
  int i_Number_of_Increments = 0;
  int i_Max_Iterations = 0;
  double rd_Tolerance = 0.0;
  double rd_Max_Deflection = 0.0;
  int i_Print_Increment = 0;
  bool operator==(const Solution_Control&) const = default;
};

}  // namespace vgo
