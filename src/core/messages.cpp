// Error stop, warning registry and warning summary. The warning texts are printed once per
// run in the closing summary, word for word as users have always seen them, typos included;
// that of 305 says what the warning's own text in the section pages says.
#include "core/messages.h"

#include <array>
#include <string_view>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"

namespace vgo {

namespace {

// One warning's printed text: the code that Add_Warning counts it under and up to eight lines. A
// literal "" still has a non-null data pointer, so it prints as a blank line; only a
// default-constructed view ends the row early.
struct Warning_Text {
  int code;
  std::array<std::string_view, 8> lines;
};

// Unused trailing entries of a row are null views, which end the row.
constexpr std::array<Warning_Text, kWarningTextRows> kWarningTextTable{{
    {302,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable value was input for friction angle has been specified",
     "for a soil layer defined uisng the sand criteria.  The input value is",
     "either smaller than 20 degrees or higher than 48 degrees.  The input",
     "data should be checked for correctness.",
     ""}},
    {303,
     {"**** Warning ****",
     "",
     "An unreasonable value was input for friction angle has been specified for a",
     "soil layer defined uisng the API sand criteria.  The input value is either",
     "smaller than 20 degrees or higher than 48 degrees.  The input data should",
     "be checked for correctness.",
     ""}},
    {305,
     {"***** Warning *****",
     "",
     "Too many values were calculated for moment-curvature.",
     "The curvature steps ended before the compressive strain of the concrete ",
     "reached 0.0038.  The nominal moment capacity of that axial thrust is the ",
     "largest moment the curve developed."}},
    {308,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for uniaxial compressive strength has been ",
     "specified for a soil defined using the vuggy limestone criteria.",
     "The input value is outside of the range of 1,000 to 2,500 psi (6,895 to 17,237 kPa).",
     "You should check your input data for correctness.",
     ""}},
    {316,
     {"***** Warning *****",
     "",
     "The input value for k_rm used by the weak rock criteria is smaller than ",
     "0.00005.  This value is outside the recommended range of 0.00005 to 0.0005.",
     "You should check your input data for accuracy.",
     ""}},
    {317,
     {"**** Warning - Possible Input Data Error ****",
     "",
     "The input value for k_rm used by the weak rock criteria is ",
     "greater than 0.0005.  This value is outside the recommended ",
     "range of 0.00005 to 0.005.  You should check your input data",
     "for accuracy.",
     ""}},
    {354,
     {"",
     "**** Warning - Possible Modelling Error ****",
     "",
     "The depth of this liquefied sand layer is deeper than the recommended depth ",
     "limit of 6 meters for using the p-y criteria for liquefied sand.",
     "Please consult the Varno Technical Manual for additional background ",
     "information regarding limitations on the use of the liquefied sand criteria.",
     ""}},
    {400,
     {"",
     "**** Warning - Failure for One or More LRFD Load Cases ****",
     "",
     "This warning message is provided to alert the user that one or more of ",
     "LRFD load cases has overloaded the structural capacity of the pile."}},
    // Raised by the pile-head stiffness analysis, which names the case and the cause, or the
    // load it lacks, where it stops.
    {410,
     {"",
     "**** Warning - Pile-head Stiffness Matrix Not Computed ****",
     "",
     "The computation of the pile-head stiffness matrix was requested, but one of its",
     "twenty load cases did not converge or exceeded the excess deflection limit, or",
     "load case 1 gave no load for them, so no pile-head stiffness values were computed.",
     "The cause is given after the summary of pile responses.",
     ""}},
    // Raised by the iteration of a load case, which names the case and the size of the change.
    {420,
     {"",
     "**** Warning - Bending Stiffness Still Changing ****",
     "",
     "The deflections of one or more load cases settled within the convergence",
     "tolerance, but the bending stiffness of the pile was still changing when the",
     "iteration limit was reached, so their results may still move.  Each such case",
     "is named, with the size of the change, before its results.",
     }},
    // Raised by the bending-stiffness update, which names the case, its thrust and the
    // thrusts of the curves where the case starts.
    {1061,
     {"",
     "**** Warning - Axial Thrust Outside the Thrust List ****",
     "",
     "The axial thrust of one or more load cases lies outside the axial thrusts of the",
     "bending-stiffness curves.  The bending stiffness of such a case is that of the curve",
     "of the nearest thrust, without interpolation.  Listing thrusts near the axial loads",
     "of the load cases keeps the bending stiffness near that of the case's own thrust.",
     ""}},
    {3041,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a soil",
     "defined using the soft clay criteria.  The input value is greater than 8.68",
     "psi (1,250 psf).  You should check your input data for correctness.",
     ""}},
    {3042,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a soil",
     "defined using the soft clay criteria.",
     "The input value is greater than 59.85 kN/m2. You should check your input data for correctness.",
     ""}},
    {3051,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer.",
     "defined using the stiff clay with free water criteria.  The input value is ",
     "less than 3.47 psi (500 psf). You should check your input data for correctness.",
     ""}},
    {3052,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer.",
     "defined using the stiff clay with free water criteria.  The input value is ",
     "greater than 55.55 psi (8,000 psf).  You should check your input data for",
     "correctness.",
     ""}},
    {3053,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer.",
     "defined using the stiff clay with free water criteria.  The input value is ",
     "less than 23.94 kN/m2.  You should check your input data for correctness.",
     ""}},
    {3054,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer. ",
     "defined using the stiff clay with free water criteria.  The input value is ",
     "greater than 383.04 kN/m2.  You should check your input data for correctness.",
     ""}},
    {3061,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer. ",
     "defined using the stiff clay without free water criteria.  The input value is ",
     "less than 3.47 psi (500 psf).  You should check your input data for correctness.",
     ""}},
    {3062,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer.",
     "defined using the stiff clay without free water criteria.  The input value is ",
     "greater than 55.55 psi (8000 psf).  You should check your input data for correctness.",
     ""}},
    {3063,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer.",
     "defined using the stiff clay without free water criteria.  The input value is ",
     "less than 23.94 kN/m2.  You should check your input data for correctness.",
     ""}},
    {3064,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer.",
     "defined using the stiff clay without free water criteria.  The input value is ",
     "greater than 383.04 kN/m2.  You should check your input data for correctness.",
     ""}},
    {3071,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for the compressive strength has been specified",
     "for a soil defined using the weak rock criteria.  The input value is less ",
     "than 100 psi.  You should check your input data for correctness.",
     ""}},
    {3072,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for unconfined compressive strength has been ",
     "specified for a soil defined using the weak rock criteria.  The input value",
     "is greater than 1000 psi.  You should check your input data for correctness.",
     ""}},
    {3073,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for unconfined compressive strength has been ",
     "specified for a soil defined using the weak rock criteria.  The input value",
     "is less than  689.5 kN/m2.  You should check your input data for correctness.",
     ""}},
    {3074,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for unconfined compressive strength has been",
     "specified for a soil defined using the weak rock criteria.  The input value",
     "is greater than 6895 kN/m2.  You should check your input data for correctness.",
     ""}},
    {3261,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer.",
     "defined using the stiff clay without free water criteria using k.",
     "The input value is less than 3.47 psi (500 psf).",
     "   You should check your input data for correctness.",
     ""}},
    {3262,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer.",
     "defined using the stiff clay without free water criteria using k.",
     "The input value is greater than 55.55 psi (8000 psf).",
     "You should check your input data for correctness.",
     ""}},
    {3263,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer.",
     "defined using the stiff clay without free water criteria using k.",
     "The input value is less than 23.94 kN/m2.",
     "You should check your input data for correctness.",
     ""}},
    {3264,
     {"",
     "**** Warning ****",
     "",
     "An unreasonable input value for shear strength has been specified for a layer.",
     "defined using the stiff clay without free water criteria using k.",
     "The input value is greater than 383.04 kN/m2.",
     "You should check your input data for correctness.",
     ""}},
}};

// Linear search of the table for the row holding this code, or -1 when no row has it.
// Print_Warning_Summary then prints only the count line for that code, with no text under it.
int Warning_Text_Row(int code) {
  for (int row = 0; row < kWarningTextRows; ++row) {
    if (kWarningTextTable[static_cast<std::size_t>(row)].code == code) return row;
  }
  return -1;
}

// Joins stars, kind, number and stars, with the number in I0 form. For example, stars "****", kind
// " Runtime Error No. " and n 91 give "**** Runtime Error No. 91 ****".
std::string Head(std::string_view stars, std::string_view kind, int n) {
  std::string text(stars);
  text += kind;
  fmt::put_I0(text, n);
  text += ' ';
  text += stars;
  return text;
}

// Any kind other than Input, Own_End_Code included, reads as a runtime error in the head.
std::string_view Head_Kind(Run_Error error) {
  return error.kind == Error_Kind::Input ? " Input Data Error No. " : " Runtime Error No. ";
}

}  // namespace

// An eight-character stop name: a prefix padded with zeros, then the number in a fixed width with
// leading zeros. Input 7 gives "INP000" + "07" = "INP00007", and Own_End_Code 291 gives "RUN00" +
// "291". A number too wide for its width appends asterisks instead, as put_Iwm does.
std::string Stop_Name(Run_Error error) {
  std::string name;
  switch (error.kind) {
    case Error_Kind::Input:
      name = "INP000";
      fmt::put_Iwm(name, error.number, 2, 2);
      break;
    case Error_Kind::Runtime:
      name = "RUN000";
      fmt::put_Iwm(name, error.number, 2, 2);
      break;
    case Error_Kind::Own_End_Code:
      name = "RUN00";
      fmt::put_Iwm(name, error.number, 3, 3);
      break;
  }
  return name;
}

// The head with four stars on each side; Error_Head_Five below is the same with five.
std::string Error_Head(Run_Error error) { return Head("****", Head_Kind(error), error.number); }
std::string Message_ES(double value, int w, int d) {
  std::string text = fmt::ES(value, w, d);
  if (text.find_first_of("E*NI") != std::string::npos) return text;
  // The exponent's sign is the last sign of the field; the mantissa's, if any, comes first.
  const std::size_t sign = text.find_last_of("+-");
  // A sign at the start of the field or after a blank belongs to the mantissa, so no letter goes
  // before it.
  if (sign != std::string::npos && sign > 0 && text[sign - 1] != ' ') text.insert(sign, 1, 'E');
  return text;
}

std::string Error_Head_Five(Run_Error error) { return Head("*****", Head_Kind(error), error.number); }

namespace {

// True only when the runtime channel writes to its own stream rather than a borrowed one, and its
// error_head() is still empty.
bool Runtime_File_Awaits_Error_Name(const Text_Channel& runtime) {
  return !runtime.is_borrowed_stream() && runtime.error_head().empty();
}

// Puts the stop on record in the report and in the run state; the runtime file is handled by the
// callers. Only end codes from 1 to 299 give the "ended prematurely" line, followed by the stop
// name, for example "RUN00091" for runtime error 91.
void Record_Stop(Engine_State& state, Run_Error error) {
  auto& report = state.files.report;
  const int end_code = End_Code(error);
  if (end_code >= 1 && end_code <= 299) {
    report.empty_lines(2);
    report.write("Varno ended prematurely due to input error number ");
    report.line(Stop_Name(error));
  }
  // The empty input file gets its own explanation in the report under the stop line. Its wording
  // differs from the block that Stop_For_Empty_Input_File writes to the runtime file.
  if (error == kEmptyInputFile) {
    Write_Lines(report, {"", Error_Head(error), "", "Length of input file is 0 bytes.  No analysis can be performed."});
  }
  // Stored whatever its range, so an end code of 0 or below is recorded as well, without the
  // report line above.
  state.run.i_ErrorNumber = end_code;
  // All that was written so far goes out at the stop, so that an output that can no longer be
  // written shows at once; the report and the plot file take their names when the run ends.
  state.files.report.flush();
  state.files.plot.flush();
}

}  // namespace

// Writes the error's head into the runtime file once, after two blank lines, and only while that
// file still awaits one. The report's own error head is preferred; a head is formed from the error
// only when the report has none.
void Name_Error_In_Runtime_File(Engine_State& state, Run_Error error) {
  auto& runtime = state.files.runtime;
  if (!Runtime_File_Awaits_Error_Name(runtime)) return;
  std::string head = state.files.report.error_head();
  // An end of its own code has no head of its own: one formed from its number would read as
  // the runtime error of that number. Its stop names it by the report's line of the fault.
  if (head.empty() && error.kind == Error_Kind::Own_End_Code) return;
  if (head.empty()) head = Error_Head(error);
  Write_Lines(runtime, {"", "", head});
}

// Only a positive end code names the error in the runtime file; the stop is recorded in every
// case.
void Stop_With_Error(Engine_State& state, Run_Error error) {
  if (End_Code(error) > 0) Name_Error_In_Runtime_File(state, error);
  Record_Stop(state, error);
}

// The caller's line serves as the error head: the report always gets it, the runtime file only
// while it awaits one. The end code is not checked here, unlike in Stop_With_Error.
void Stop_With_Error_Line(Engine_State& state, Run_Error error, std::string_view line) {
  state.files.report.line(line);
  auto& runtime = state.files.runtime;
  if (Runtime_File_Awaits_Error_Name(runtime)) Write_Lines(runtime, {"", "", std::string(line)});
  Record_Stop(state, error);
}

// This block goes to the runtime file unconditionally, borrowed stream or not, before the common
// stop path runs.
void Stop_For_Empty_Input_File(Engine_State& state) {
  Write_Lines(state.files.runtime, {"", "", Error_Head(kEmptyInputFile), "",
                                    "Size of input data file is 0 bytes.  No analysis performed.", ""});
  Stop_With_Error(state, kEmptyInputFile);
}

// Must run before a run's warnings are counted. Clearing the counts and marking every text pending
// lets the next summary print each raised warning's text again.
void Reset_Warning_Registry(Warning_Registry& registry) {
  registry.i_WarningCount.fill(0);
  registry.i_WarningLast = 0;
  registry.b_WarningTextPending.fill(true);
}

// The sign of the code is ignored, so -305 counts as 305. Codes outside 1..kMaxWarningCode are
// dropped without a trace. Each count stops at kMaxWarningCount. i_WarningLast holds this code's
// count after the call, or the cap once it is reached; a third call for 302 leaves 3.
void Add_Warning(Warning_Registry& registry, int code) {
  const int w = code < 0 ? -code : code;
  if (w < 1 || w > kMaxWarningCode) return;
  int k = registry.i_WarningCount[static_cast<std::size_t>(w)];
  if (k < kMaxWarningCount) {
    ++k;
    registry.i_WarningCount[static_cast<std::size_t>(w)] = k;
    registry.i_WarningLast = k;
  } else {
    registry.i_WarningLast = kMaxWarningCount;
  }
}

// Returns 0 when no warning was raised and the negated code when exactly one distinct code was, so
// only 420 gives -420. The scan stops with kEndCodeSeveralWarnings as soon as a second code shows
// up.
int Warning_End_Code(const Warning_Registry& registry) {
  int only = 0;
  for (int w = 1; w <= kMaxWarningCode; ++w) {
    if (registry.i_WarningCount[static_cast<std::size_t>(w)] <= 0) continue;
    if (only != 0) return kEndCodeSeveralWarnings;
    only = w;
  }
  return -only;
}

// i_WarningLast is overwritten with the number of distinct codes raised, so after this call it no
// longer holds a single code's count.
void Print_Warning_Summary(Engine_State& state) {
  auto& registry = state.warnings;
  auto& report = state.files.report;
  int distinct = 0;
  for (int w = 1; w <= kMaxWarningCode; ++w) {
    if (registry.i_WarningCount[static_cast<std::size_t>(w)] > 0) ++distinct;
  }
  registry.i_WarningLast = distinct;
  if (distinct == 0) {
    Write_Lines(report, {"", "", "No error or warning messages were generated by this analysis.", ""});
    return;
  }
  Write_Lines(report, {"", "", std::string(80, '-'), "                          Summary of Warning Messages",
                       std::string(80, '-'), ""});
  // Codes go in ascending order. Each text prints at most once until the registry is reset,
  // because its pending flag is cleared below; a second summary repeats the counts but not the
  // texts.
  for (int w = 1; w <= kMaxWarningCode; ++w) {
    const int count = registry.i_WarningCount[static_cast<std::size_t>(w)];
    if (count <= 0) continue;
    std::string line = "The following warning was reported ";
    fmt::put_I0(line, count);
    line += " times";
    report.line(line);
    report.end_line();
    const int row = Warning_Text_Row(w);
    if (row < 0 || !registry.b_WarningTextPending[static_cast<std::size_t>(row)]) continue;
    for (std::string_view text : kWarningTextTable[static_cast<std::size_t>(row)].lines) {
      // The first default-constructed view ends the row; "" entries before it are printed as blank
      // lines.
      if (text.data() == nullptr) break;
      report.line(text);
    }
    registry.b_WarningTextPending[static_cast<std::size_t>(row)] = false;
  }
}

// Each view becomes one line of the channel, in the order given.
void Write_Lines(Text_Channel& channel, std::initializer_list<std::string_view> lines) {
  for (std::string_view text : lines) channel.line(text);
}

// The same block goes first to the runtime file and then to the report before the stop.
// Stop_With_Error may then add an error head to the runtime file after the block, if that file
// still awaits one.
void Stop_With_Block_In_Both_Files(Engine_State& state, std::initializer_list<std::string_view> block,
                                   Run_Error error) {
  Write_Lines(state.files.runtime, block);
  Write_Lines(state.files.report, block);
  Stop_With_Error(state, error);
}

}  // namespace vgo
