// Every error that ends a run, named once: its kind and number, with the condition it stands
// for. A number that covers several conditions has one name per condition, all of the same
// value, so that a site says which condition it found; the number is what the host reads.
#pragma once

#include "core/messages.h"

namespace vgo {

// --- input data errors: "INP000nn", end code 100 + n -----------------------------------------

// Soil layers and their p-y criteria.
inline constexpr Run_Error kApiSandZeroFrictionAngle = Input_Error(1);       // API sand with a friction angle of zero
inline constexpr Run_Error kApiSandSlopeOverFriction = Input_Error(2);       // ground slope steeper than the API sand's friction angle
inline constexpr Run_Error kStationBelowCohesionData = Input_Error(3);       // a pile station below the deepest cohesion row
inline constexpr Run_Error kStationBelowFrictionData = Input_Error(4);       // a pile station below the deepest friction angle row
inline constexpr Run_Error kStationBelowStrengthData = Input_Error(5);       // a pile station below the deepest strength row
inline constexpr Run_Error kMultipliersWithUserCurves = Input_Error(6);      // p-y multipliers given with user p-y curves alone
inline constexpr Run_Error kNoSoilProfile = Input_Error(7);                  // neither unit weights nor user p-y curves
inline constexpr Run_Error kReeseSandZeroFrictionAngle = Input_Error(8);     // Reese sand with a friction angle of zero
inline constexpr Run_Error kReeseSandSlopeOverFriction = Input_Error(9);     // ground slope steeper than the Reese sand's friction angle
inline constexpr Run_Error kSiltFrictionAngleNotPositive = Input_Error(10);  // a silt with no positive friction angle
inline constexpr Run_Error kSiltSlopeOverFriction = Input_Error(11);         // ground slope steeper than a cohesionless silt's friction angle
inline constexpr Run_Error kSoftClayZeroCohesion = Input_Error(12);          // a soft clay of no cohesion at a node
inline constexpr Run_Error kStiffClayZeroCohesion = Input_Error(13);         // a stiff clay without free water of no cohesion
inline constexpr Run_Error kStiffClayWithWaterZeroCohesion = Input_Error(14);  // a stiff clay with free water of no cohesion
inline constexpr Run_Error kStationBelowUnitWeightData = Input_Error(15);    // a pile station below the deepest unit weight row
inline constexpr Run_Error kWeakRockStrengthNotPositive = Input_Error(16);   // a weak rock of no positive compressive strength
inline constexpr Run_Error kStationBelowRQDData = Input_Error(31);           // a pile station below the deepest RQD row
inline constexpr Run_Error kLayerTopNotAboveBottom = Input_Error(47);        // a soil layer whose top is not above its bottom
inline constexpr Run_Error kSiltCohesionNotPositive = Input_Error(48);       // a silt with no positive cohesion
inline constexpr Run_Error kRQDOutOfRange = Input_Error(49);                 // an interpolated RQD outside 0 to 100 percent
inline constexpr Run_Error kStrengthRowsOfNoDepthStep = Input_Error(60);     // strength rows of one depth that interpolation meets
inline constexpr Run_Error kTopLayerBottomNotBelowHead = Input_Error(61);    // the top layer's bottom at or above the pile head
inline constexpr Run_Error kWeakRockInputStrengthNotPositive = Input_Error(62);  // a weak rock layer given no positive strength
inline constexpr Run_Error kWeakRockCurveWithoutStiffness = Input_Error(63);  // a weak rock curve without reference deflection or stiffness
inline constexpr Run_Error kLoessCyclesOutOfRange = Input_Error(70);         // a loess layer loaded more than 10 cycles
inline constexpr Run_Error kLiquefiedSandOnThinPile = Input_Error(71);       // liquefied sand beside a pile narrower than 0.3 m

// Profiles and their depths.
inline constexpr Run_Error kPropertyRowsOutOfRange = Input_Error(17);        // pile property rows fewer than 2 or more than 40
inline constexpr Run_Error kNoPileSection = Input_Error(17);                 // a keyword file that gives no pile section
inline constexpr Run_Error kSoilProfileAbovePileTip = Input_Error(18);       // a soil profile that ends above the pile tip
inline constexpr Run_Error kFirstUnitWeightBelowGround = Input_Error(19);    // unit weights beginning below the ground surface
inline constexpr Run_Error kFirstProfileDepthOffGround = Input_Error(20);    // a soil profile not beginning at the ground surface
inline constexpr Run_Error kFirstMultiplierOffGround = Input_Error(21);      // p-multipliers not beginning at the ground surface
inline constexpr Run_Error kPYDepthAboveGround = Input_Error(23);            // a p-y curve asked above the ground (not fatal)
inline constexpr Run_Error kZeroPileWidth = Input_Error(27);                 // a pile property row of zero width
inline constexpr Run_Error kCyclesOutOfRange = Input_Error(28);              // cyclic loading outside 2 to 5,000 cycles
inline constexpr Run_Error kPYPrintAboveGround = Input_Error(29);            // a p-y curve to print above the ground surface
inline constexpr Run_Error kPYPrintBelowTip = Input_Error(30);               // a p-y curve to print below the pile tip
inline constexpr Run_Error kTipShearNotAscending = Input_Error(50);          // tip shear rows whose displacements do not ascend
inline constexpr Run_Error kSoilMovementLinesOutOfRange = Input_Error(53);   // soil movement lines fewer than 2 or beyond the table

// The pile, its sections and the solution control.
inline constexpr Run_Error kEmptyInputFile = Input_Error(25);                // an input file of no bytes
inline constexpr Run_Error kTooManyBarRows = Input_Error(26);                // more bar rows than the older formats hold
inline constexpr Run_Error kUserEICurveFault = Input_Error(51);              // nonlinear bending stiffness rows that cannot be used
inline constexpr Run_Error kTooFewIncrements = Input_Error(55);              // fewer pile increments than the format allows
inline constexpr Run_Error kTooManyIncrements = Input_Error(56);             // more pile increments than the format allows
inline constexpr Run_Error kZeroPileLength = Input_Error(57);                // a pile length of zero
inline constexpr Run_Error kTooManyDiameterRows = Input_Error(59);           // more than 40 pile diameter rows
inline constexpr Run_Error kIterationLimitOutOfRange = Input_Error(64);      // an older format's iteration limit outside 40 to 1000
inline constexpr Run_Error kToleranceTooSmallUS = Input_Error(65);           // a convergence tolerance too small in inches
inline constexpr Run_Error kToleranceTooLargeUS = Input_Error(66);           // a convergence tolerance too large in inches
inline constexpr Run_Error kToleranceTooSmallSI = Input_Error(67);           // a convergence tolerance too small in meters
inline constexpr Run_Error kToleranceTooLargeSI = Input_Error(68);           // a convergence tolerance too large in meters
inline constexpr Run_Error kDeflectionLimitBelowWidth = Input_Error(69);     // an excess deflection limit under a tenth of the width
inline constexpr Run_Error kCoreDiameterNotPositive = Input_Error(70);       // a cased shaft's inner core of no positive diameter

// The records of the input file.
inline constexpr Run_Error kCountOverLimit = Input_Error(92);                // a count of rows beyond its table
inline constexpr Run_Error kCodeOutOfRange = Input_Error(92);                // a code outside the values it may take
inline constexpr Run_Error kUserCurveCountMismatch = Input_Error(92);        // user p-y curves not two per user p-y layer
inline constexpr Run_Error kUnreadableRecord = Input_Error(93);              // a record that cannot be read, or the file ends before it
inline constexpr Run_Error kLRFDCombinationsOutOfRange = Input_Error(94);    // LRFD combinations outside 1 to 100
inline constexpr Run_Error kLRFDDistributedPointsOutOfRange = Input_Error(95);  // LRFD distributed points not 0 or 2 to 100
inline constexpr Run_Error kLRFDDistributedPointOutOfOrder = Input_Error(96);  // an LRFD distributed point out of order
inline constexpr Run_Error kLRFDLoadOutOfOrder = Input_Error(97);            // an LRFD load out of order
inline constexpr Run_Error kLRFDLoadsOutOfRange = Input_Error(98);           // LRFD loads outside 1 to 100
inline constexpr Run_Error kUnrecognizedLine = Input_Error(99);              // a line of the keyword format out of order or unknown

// Input data error 95: a value the input may not carry, each with the cause it names.
inline constexpr Run_Error kValueOutOfRange = Input_Error(95);               // a value of a record outside its allowed range
inline constexpr Run_Error kUnrecognizedPhrase = Input_Error(95);            // a keyword line whose phrase is not one of its kind
inline constexpr Run_Error kKeywordIterationLimitOutOfRange = Input_Error(95);  // an iteration limit outside 30 to 1000
inline constexpr Run_Error kSectionInputFault = Input_Error(95);             // a section record that cannot be used
inline constexpr Run_Error kSectionValueNotInFormat = Input_Error(95);       // a section value the older formats have no record for
inline constexpr Run_Error kLayerModelNotInFormat = Input_Error(95);         // a soil model the older formats have no record for
inline constexpr Run_Error kMassiveRockInKeywordFormat = Input_Error(95);    // a massive rock layer in the keyword format
inline constexpr Run_Error kMassiveRockNotPositive = Input_Error(95);        // a massive rock of no positive strength or modulus
inline constexpr Run_Error kNoEpsilon50InGeneralUnits = Input_Error(95);     // a stiff clay in general units without Epsilon-50
inline constexpr Run_Error kFieldTestModulusInGeneralUnits = Input_Error(95);  // a field-test modulus in general units
inline constexpr Run_Error kStrengthRowOnRockBoundary = Input_Error(95);     // one strength row on a boundary of rock and soil
inline constexpr Run_Error kNoValueInGeneralUnits = Input_Error(95);         // a layer in general units without the eps50 or k it needs
inline constexpr Run_Error kLayerBottomAboveTop = Input_Error(95);           // a keyword soil layer whose bottom lies above its top
inline constexpr Run_Error kLayersOverlap = Input_Error(95);                 // a soil layer beginning above the bottom of the one above
inline constexpr Run_Error kUserCurvePointsOutOfOrder = Input_Error(95);     // user p-y points not in increasing deflection
inline constexpr Run_Error kNoAxialThrusts = Input_Error(95);                // previous-version sections given no axial thrust
inline constexpr Run_Error kNegativeRotationalStiffness = Input_Error(95);   // a pile-head rotational stiffness below 0
inline constexpr Run_Error kNegativePMultiplier = Input_Error(95);           // a p-multiplier below 0
inline constexpr Run_Error kYMultiplierNotPositive = Input_Error(95);        // a y-multiplier of 0 or below
inline constexpr Run_Error kNegativeUserCurveResistance = Input_Error(95);   // a user p-y point of negative resistance
inline constexpr Run_Error kNegativeTipShearForce = Input_Error(95);         // a tip shear point of negative force
inline constexpr Run_Error kDepthRowAboveRowBefore = Input_Error(95);        // a row of a depth table above the row before

// --- runtime errors: "RUN000nn", end code 200 + n ---------------------------------------------

// NAMES.DAT and the files it names.
inline constexpr Run_Error kNamesFileUnreadable = Runtime_Error(2);          // NAMES.DAT that cannot be opened or read
inline constexpr Run_Error kInputFileNameFault = Runtime_Error(3);           // line 1: the input file's name or the file
inline constexpr Run_Error kReportFileNameFault = Runtime_Error(4);          // line 2: the report's name or the file
inline constexpr Run_Error kPlotFileNameFault = Runtime_Error(5);            // line 3: the plot file's name or the file
inline constexpr Run_Error kRuntimeFileNameFault = Runtime_Error(6);         // line 4: the runtime file's name or the file
inline constexpr Run_Error kUserNameMissing = Runtime_Error(7);              // no line 5, the user's name
inline constexpr Run_Error kCompanyNameMissing = Runtime_Error(8);           // no line 6, the company's name
inline constexpr Run_Error kBlankFileName = Runtime_Error(17);               // a file name that is blank
inline constexpr Run_Error kFileNamedTwice = Runtime_Error(18);              // one file named by two lines, or NAMES.DAT itself
inline constexpr Run_Error kFailedWriteError = Runtime_Error(31);            // an output not written, flushed, closed or put in place
inline constexpr Run_Error kFilesInUseError = Runtime_Error(32);             // outputs whose folder another run holds
inline constexpr Run_Error kCallInProgressError = Runtime_Error(33);         // a call of VGO while another runs in the process

// The analysis.
inline constexpr Run_Error kExcessDeflection = Runtime_Error(9);             // a head deflection beyond the input's limit
inline constexpr Run_Error kIterationLimitError = Runtime_Error(10);         // a load case not converged within its iterations
inline constexpr Run_Error kSingularEquationsError = Runtime_Error(12);      // pile equations that have no unique solution
inline constexpr Run_Error kApiSandDefaultKInGeneralUnits = Runtime_Error(13);  // API sand's default k in general units
inline constexpr Run_Error kPrestrainConcreteNotPositive = Runtime_Error(14);  // prestressing without concrete area or modulus
inline constexpr Run_Error kPrestrainSteelNotPositive = Runtime_Error(15);   // prestressing without strand area or modulus
inline constexpr Run_Error kNeutralAxisNotFound = Runtime_Error(16);         // a neutral axis not found within its iterations
inline constexpr Run_Error kRockLayerOfNoThickness = Runtime_Error(20);      // a rock layer whose top and bottom coincide
inline constexpr Run_Error kWeakRockKrmNotPositive = Runtime_Error(22);      // a weak rock whose k_rm is not positive
inline constexpr Run_Error kSiltSlopeOverFrictionRuntime = Runtime_Error(23);  // ground slope steeper than a silt's friction angle
inline constexpr Run_Error kInterfaceOfNoSoilClass = Runtime_Error(24);      // a layer boundary whose model has no soil class
inline constexpr Run_Error kThrustOverCompression = Runtime_Error(24);       // a thrust beyond the section's compressive capacity
inline constexpr Run_Error kThrustOverTension = Runtime_Error(25);           // a pull beyond the section's tensile capacity
inline constexpr Run_Error kLRFDThrustOverCompression = Runtime_Error(26);   // an LRFD thrust beyond the compressive capacity
inline constexpr Run_Error kLRFDThrustOverTension = Runtime_Error(27);       // an LRFD pull beyond the tensile capacity
inline constexpr Run_Error kDeflectionNotANumber = Runtime_Error(28);        // a head deflection or DYMAX that is not a number
inline constexpr Run_Error kReeseSandModulusNotANumber = Runtime_Error(29);  // a Reese sand modulus that is not a number
inline constexpr Run_Error kThrustAtBucklingLoad = Runtime_Error(30);       // a thrust at or past the buckling load of the pile in its soil
inline constexpr Run_Error kInternalFault = Runtime_Error(91);               // memory that ran out, or a fault of the engine
inline constexpr Run_Error kNodeCountOutOfRange = Runtime_Error(92);         // a node count outside the arrays, or no increment
inline constexpr Run_Error kNonFiniteResultError = Runtime_Error(93);        // a result that is not finite

// --- an end of its own code ---------------------------------------------------------------------

// A soil modulus that is not a number, found by the soft clay or the sand criterion (end 99).
inline constexpr Run_Error kModulusNotANumberEnd{Error_Kind::Own_End_Code, 99};

}  // namespace vgo
