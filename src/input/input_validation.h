// The physical ranges of the input values, checked once every format has filled the tables and
// the echo has made its own checks, before any unit conversion or computation: a value out of
// its range stops the run with Input Data Error No. 95 naming the record, the value and the
// range. One validation per record kind, so that each stays beside the others it resembles.
#pragma once

#include <string_view>

namespace vgo {

struct Engine_State;

// Lengths, depths, dimensions and deflections, in any unit system, are at most this large in
// magnitude; every other value (stresses, moduli, loads, stiffnesses, areas, factors) at most
// kLargestInputMagnitude. Squares and fourth powers of such values stay far inside the range
// of a double.
constexpr double kLargestInputLength = 1.0e10;
constexpr double kLargestInputMagnitude = 1.0e20;
// A value that must be above 0 is at least this large: far below any pile or soil in any unit
// system, and far above where products and quotients of such values (a modulus times an
// inertia, a moment over a section modulus, a dimension to the fourth power) would leave the
// normal range of a double. SI section values are bounded as stored, in metres.
constexpr double kSmallestInputLength = 1.0e-10;
constexpr double kSmallestInputMagnitude = 1.0e-20;
// A value that may be 0 (or of either sign: a load, a depth, a bar position) is 0 or at least
// this large in magnitude. A value written or placed as "practically 0" (5E-16 from a cosine)
// stays far above it; a result that follows such a value as given (a deflection under a load,
// a printed depth) stays in the normal range.
constexpr double kSmallestNonZeroInput = 1.0e-100;

// The Input Data Error No. 95 block of a value out of its range, to the runtime file and the
// report, then the stop. `record` names the record ("Section 2", "Soil layer 1"), `what` the
// value, `range` the allowed range in words.
void Stop_Value_Out_Of_Range(Engine_State& state, std::string_view record, std::string_view what, double value,
                             std::string_view range);
// The same for a count or an integer code outside low..high.
void Stop_Count_Out_Of_Range(Engine_State& state, std::string_view record, std::string_view what, long long value,
                             long long low, long long high);

bool Validate_Solution_Control(Engine_State& state);
bool Validate_Pile_Geometry(Engine_State& state);
bool Validate_Property_Rows(Engine_State& state);
bool Validate_Section_Record(Engine_State& state, int s);
bool Validate_Soil_Layers(Engine_State& state);
bool Validate_Load_Cases(Engine_State& state);
bool Validate_LRFD_Tables(Engine_State& state);

// Every validation above, in the order of the input, of the records that the file gave and
// the run reads (an analysis of bending stiffness alone reads no pile, soil or solution
// values); a k that the echo announced as replaced by its internal default is replaced here,
// so the computation takes what the report says.
void Validate_Input(Engine_State& state);

}  // namespace vgo
