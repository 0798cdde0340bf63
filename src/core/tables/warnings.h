// The warning registry of a run: counts per code, from which the end code follows, and the
// print-once flags of the warning texts.
#pragma once

#include <array>

namespace vgo {

constexpr int kMaxWarningCode = 4000;
constexpr int kMaxWarningCount = 4000;
// Rows of the warning text table (see messages.cpp).
constexpr int kWarningTextRows = 29;

// The codes of the warnings the engine registers, each with its text in the warning text
// table. Add_Warning takes a code negated (-kWarningSandFriction), the form in which a run
// with that warning alone returns it as its end code.
enum Warning_Code : int {
  kWarningSandFriction = 302,       // friction angle of sand outside 20..48 degrees
  kWarningAPISandFriction = 303,    // the same for API sand
  kWarningCurvatureSteps = 305,     // curvature steps ended before the concrete strain limit
  kWarningVuggyStrength = 308,      // vuggy limestone strength outside its range
  kWarningSmallKrm = 316,           // k_rm of weak rock below 0.00005
  kWarningLargeKrm = 317,           // k_rm of weak rock above 0.0005
  kWarningDeepLiquefiedSand = 354,  // liquefied sand deeper than 6 m
  kWarningLRFDOverload = 400,       // an LRFD case overloads the pile
  kWarningStiffnessNotComputed = 410,
  // The axial thrust of a load case outside the thrusts of the bending-stiffness curves.
  kWarningThrustOutsideCurves = 1061,
  kWarningStiffnessUnsettled = 420,  // a load case ended at the iteration limit, its stiffness moving
  // Strengths outside their range: low and high in US customary units, then in SI.
  kWarningSoftClayHighUS = 3041,
  kWarningSoftClayHighSI = 3042,
  kWarningStiffClayWaterLowUS = 3051,
  kWarningStiffClayWaterHighUS = 3052,
  kWarningStiffClayWaterLowSI = 3053,
  kWarningStiffClayWaterHighSI = 3054,
  kWarningStiffClayLowUS = 3061,
  kWarningStiffClayHighUS = 3062,
  kWarningStiffClayLowSI = 3063,
  kWarningStiffClayHighSI = 3064,
  kWarningWeakRockLowUS = 3071,
  kWarningWeakRockHighUS = 3072,
  kWarningWeakRockLowSI = 3073,
  kWarningWeakRockHighSI = 3074,
  kWarningStiffClayKLowUS = 3261,
  kWarningStiffClayKHighUS = 3262,
  kWarningStiffClayKLowSI = 3263,
  kWarningStiffClayKHighSI = 3264,
};

// The end code of a run without error whose warnings are of more than one code.
constexpr int kEndCodeSeveralWarnings = -300;

struct Warning_Registry {
  std::array<int, kMaxWarningCode + 1> i_WarningCount{};  // index = code, 1..4000
  // Above 0 once a warning is registered; the summary makes it the count of distinct codes.
  int i_WarningLast = 0;
  std::array<bool, kWarningTextRows> b_WarningTextPending{};
};

}  // namespace vgo
