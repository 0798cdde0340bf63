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

// The analysis type (ICOM): how the bending stiffness of the pile is found.
enum Analysis_Type : int {
  kConstantEI = 1,                // pile response with the user's constant EI
  kSectionsOnly = 2,              // moment capacity and nonlinear bending stiffness only, no load case
  kComputedNonlinearEI = 3,       // pile response with the bending stiffness computed of the sections
  kUserNonlinearEI = 4,           // pile response with the user's moment-stiffness curves
  kNonlinearEIWithoutCurves = 5,  // accepted by the older readers; no step fills its curves
};

struct Run_Options {
  int ICOM = 0;    // Analysis_Type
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

// How the bending-stiffness update reads a node whose curvature lies on a flat stretch of its
// moment-curvature curve (a cracked concrete section holding its cracking moment) or on a
// stretch where the curve stiffens as it bends (a prestressed pile under tension regaining its
// compression zone). Both have the same converged solutions; the plain secant crawls across a
// flat stretch, moving the node's curvature by the ratio of its moment to the stretch's at each
// iteration, and swings across a stiffening one.
enum class Stiffness_Update {
  Flat_Stretch_Aware,  // such a node goes to the curvature estimated to give it the stretch's moment,
                       // or, where the curve stiffens, to the curvature at which it carries its moment
  Plain_Secant,        // the secant M(phi)/phi at the node's curvature, everywhere
};

// The iterations a load case runs before its change of deflection may end it as converged,
// and before its head deflection may end it as beyond the deflection limit.
constexpr int kMinIterationsToConverge = 5;
constexpr int kMinIterationsForExcessDeflection = 10;
// The iterations of a case that end within this many of i_Max_Iterations go to the report.
constexpr int kReportedLastIterations = 5;

struct Solution_Control {
  int i_Number_of_Increments = 0;
  int i_Max_Iterations = 0;
  double rd_Tolerance = 0.0;
  double rd_Max_Deflection = 0.0;
  int i_Print_Increment = 0;
  // No input sets it: the plain secant is kept to compare against.
  Stiffness_Update stiffness_update = Stiffness_Update::Flat_Stretch_Aware;
  bool operator==(const Solution_Control&) const = default;
};

}  // namespace vgo
