// The shared input error blocks. Errors 92 and 93 guard the tables and the readers against
// files that the input formats never anticipated; their wording follows the house blocks.
#include "input/input_errors.h"

#include <algorithm>
#include <string>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "core/pile_lookups.h"
#include "input/free_format.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

// The block goes to the runtime file first and then to the report, the order most error blocks
// here keep.
void Write_To_Runtime_And_Report(Engine_State& state, std::initializer_list<std::string_view> lines) {
  Write_Lines(state.files.runtime, lines);
  Write_Lines(state.files.report, lines);
}

std::string Lines_Text(Input_Channel::Record_Lines lines) {
  std::string text = "began on line ";
  fmt::put_I0(text, lines.first);
  if (lines.last != lines.first) {
    text += " and ran on to line ";
    fmt::put_I0(text, lines.last);
  }
  return text;
}

// Closes any block that names a record which ran on, since a short record taking values from the
// next lines is the likely cause of a value out of place.
constexpr std::string_view kRunOn =
    "          A free-format record short of values takes them from the lines that follow.";

// "Being read: record 6 of the untagged format, the layer records." The older formats' records
// are numbered as the input format reference numbers them; a keyword section is named by its
// keyword and the line it began on ("the SOIL LAYERS section, which began on line 40").
std::string Reading_Line(const Engine_State& state, std::string_view lead = "          Being read: ") {
  // The lead is passed in so that the after-the-last-line case of Stop_Unreadable can write
  // "Expected:" in place of "Being read:".
  const Input_Channel& input = state.files.input;
  // An empty result tells every caller to skip the line altogether.
  if (input.reading().empty()) return {};
  std::string line(lead);
  const std::string_view what = input.reading();
  const std::size_t comma = what.find(',');
  // A description such as "record 6, the layer records" counts as numbered only when it begins
  // "record " and holds a comma; the format's name is set in before that comma.
  const bool numbered = what.substr(0, 7) == "record " && comma != std::string_view::npos;
  // A positive starting line means a keyword section, and this case wins over a numbered
  // description.
  if (input.reading_line() > 0) {
    line += "the ";
    line += what;
    line += " section, which began on line ";
    fmt::put_I0(line, input.reading_line());
  } else if (numbered) {
    line += what.substr(0, comma);
    // The run's format tag alone chooses between the two older formats' names: "record 6, the
    // layer records" becomes "record 6 of the untagged format, the layer records".
    line += state.run.format_tag == "VARNOP5" ? " of the previous-version format" : " of the untagged format";
    line += what.substr(comma);
  } else {
    line += what;
  }
  return line + ".";
}

// What the error of a value just read adds when a record ran on to further lines, the likely
// cause of a value out of place: what was being read, the last record when it ran on and the
// latest earlier one that did. Nothing when no record ran on.
void Write_Record_Context(Engine_State& state, std::initializer_list<Text_Channel*> channels) {
  // The last record and the latest earlier run-on record are taken from the input channel as they
  // stand when the error is raised.
  const Input_Channel& input = state.files.input;
  const auto last = input.last_record();
  const auto earlier = input.earlier_run_on();
  // No record ran on, so nothing is written, not even what was being read.
  if (!last.ran_on() && !earlier.ran_on()) return;
  const std::string reading = Reading_Line(state);
  const std::string last_line = "          The last record read " + Lines_Text(last) + ".";
  const std::string earlier_line = "          An earlier record " + Lines_Text(earlier) + ".";
  // Each channel gets the same lines in the same order, and kRunOn ends them on each.
  for (Text_Channel* channel : channels) {
    if (!reading.empty()) channel->line(reading);
    if (last.ran_on()) channel->line(last_line);
    if (earlier.ran_on()) channel->line(earlier_line);
    channel->line(kRunOn);
  }
}

}  // namespace

// The public form always writes to the runtime file and then the report.
void Write_Record_Context(Engine_State& state) {
  Write_Record_Context(state, {&state.files.runtime, &state.files.report});
}

// The line named is where the last record began; "in the record that began on line" is used when
// that record ran on.
std::string Value_And_Line(const Engine_State& state, std::string_view value) {
  const auto record = state.files.input.last_record();
  std::string text = "The input value is ";
  text += value;
  text += record.ran_on() ? ", in the record that began on line " : ", on line ";
  // Before any record has been read, first is 0 and the channel's current line number is named
  // instead.
  fmt::put_I0(text, record.first > 0 ? record.first : state.files.input.line_number());
  text += " of the input data file.";
  return text;
}

// ES12.4 pads the number on the left to twelve characters; erasing up to the first non-blank
// leaves the number alone, e.g. "1.0000E-21".
std::string Trimmed_ES(double value) {
  std::string text = Message_ES(value, 12, 4);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The test uses the pile's width at the layer's top only, not over the whole layer.
bool Check_Liquefied_Sand_Width(Engine_State& state, int layer) {
  const int units = state.options.IUNITS;
  // Only the two unit codes tested here have a threshold, so any other code passes.
  if (units != i_USCS && units != i_SI) return true;
  if (state.section_properties.i_Number_of_Property_Points < 1) return true;
  // Interpolation writes the width at that depth into state.pile_properties, which the next line
  // reads. Callers see that field changed.
  Interpolate_Pile_Properties(state, state.soil_layers.XLayerTop[static_cast<std::size_t>(layer)]);
  // The minimum is in metres for SI and in inches otherwise, each written as a float constant and
  // widened to double.
  const double minimum = units == i_SI ? static_cast<double>(0.2999f) : static_cast<double>(11.807087f);
  // Written as a negated comparison, so any width not below the minimum passes, a NaN among them.
  if (!(state.pile_properties.rd_WidthAtDepth < minimum)) return true;
  Write_To_Runtime_And_Report(state, {Error_Head(kLiquefiedSandOnThinPile), "",
                                      "Problem:  A pile diameter of less than 0.3 meters (11.8 inches) was defined",
                                      "          for a soil layer defined using the liquefied sand criteria. The liquefied",
                                      "          sand criteria is valid only for pile diameters ranging from 0.3 to 2.44",
                                      "          meters (12 to 96 inches) in diameter.", "",
                                      "Solution: Increase the value of pile diameter over the depth range of the",
                                      "          liquefied sand layer.", ""});
  // The run-on context follows the block, so the record read last can be checked before the run
  // stops.
  Write_Record_Context(state);
  Stop_With_Error(state, kLiquefiedSandOnThinPile);
  return false;
}

// Layers are numbered from 1, and the count used is the one Checked_Count gives against
// kMaxLayers.
bool Check_Liquefied_Sand_Widths(Engine_State& state) {
  const auto& layers = state.soil_layers;
  const int n = Checked_Count(layers.i_Number_of_Layers, kMaxLayers, "layers");
  for (int L = 1; L <= n; ++L) {
    // The first thin layer stops the loop and the run, so at most one error 71 is written.
    if (Soil_Model_Is(layers.KSOIL[static_cast<std::size_t>(L)], Soil_Model_Code::Liquefied_Sand) && !Check_Liquefied_Sand_Width(state, L)) {
      return false;
    }
  }
  return true;
}

// The caller gives the line and the detail line ready-made. No run-on context is added here.
void Stop_Unreadable_Record(Engine_State& state, int line, std::string_view detail) {
  std::string problem = "Problem:  The input record at line ";
  fmt::put_I0(problem, line);
  problem += " could not be read.";
  Write_To_Runtime_And_Report(state, {Error_Head(kUnreadableRecord), "", problem, detail,
                                      "Solution: Correct that record of the input data file."});
  Stop_With_Error(state, kUnreadableRecord);
}

// Three problem lines are possible: the file ended before the record began, the file ended inside
// it, or a value on a line could not be read.
void Stop_Unreadable(Engine_State& state, const Record_Outcome& outcome) {
  const Input_Channel& input = state.files.input;
  std::string problem;
  std::string solution = "Solution: Correct that record of the input data file.";
  const bool ended = outcome.fault == Record_Fault::End_Of_File;
  if (ended && outcome.first_line > input.line_number()) {  // no line of the record is left
    problem = "Problem:  The input data file ended after its line ";
    fmt::put_I0(problem, input.line_number());
    problem += ", where a further record was expected.";
    solution = "Solution: Give the records that the input data file lacks.";
  } else if (ended) {
    problem = "Problem:  The input data file ended inside the record that began on line ";
    fmt::put_I0(problem, outcome.first_line);
    problem += ".";
  } else {
    problem = "Problem:  The input record at line ";
    fmt::put_I0(problem, outcome.line);
    problem += " could not be read.";
  }
  std::string began;
  if (!ended && outcome.first_line != 0 && outcome.first_line < outcome.line) {
    began = "          The record began on line ";
    fmt::put_I0(began, outcome.first_line);
    began += ".";
  }
  // The record before this one when it ran on, else the latest earlier one that did.
  const auto previous = input.last_record();
  const auto earlier = input.earlier_run_on();
  std::string run_on_line;
  // The record just before this one is preferred; failing that, the latest earlier record that ran
  // on.
  if (previous.ran_on()) {
    run_on_line = "          The record before it " + Lines_Text(previous) + ".";
  } else if (earlier.ran_on()) {
    run_on_line = "          An earlier record " + Lines_Text(earlier) + ".";
  }
  // After the last line the problem line says it all, and what was expected is the record.
  // What was being read is said where the file ended or a record ran on.
  const bool after_last = ended && outcome.first_line > input.line_number();
  // What was being read is named only where the file ended or some record ran on, since otherwise
  // the line number is enough.
  const bool named = ended || !began.empty() || !run_on_line.empty();
  const std::string reading =
      named ? Reading_Line(state, after_last ? "          Expected: " : "          Being read: ") : std::string();
  const std::string detail = after_last ? std::string() : Describe_Record_Fault(outcome);
  const std::string header = Error_Head(kUnreadableRecord);
  // Both files get the same block, the runtime file first. kRunOn is added only when a start line
  // or a run-on line was written.
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {header, "", problem});
    if (!detail.empty()) channel->line(detail);
    if (!began.empty()) channel->line(began);
    if (!reading.empty()) channel->line(reading);
    if (!run_on_line.empty()) channel->line(run_on_line);
    if (!began.empty() || !run_on_line.empty()) channel->line(kRunOn);
    channel->line(solution);
  }
  Stop_With_Error(state, kUnreadableRecord);
}

// For items "soil layers", count 120 and limit 100, the block says 120 exceeds the limit of 100
// and asks for 100 or fewer.
void Stop_Count_Over_Limit(Engine_State& state, std::string_view items, int count, int limit) {
  std::string problem = "Problem:  The number of ";
  problem += items;
  problem += " in the input, ";
  fmt::put_I0(problem, count);
  problem += ", exceeds the limit of ";
  fmt::put_I0(problem, limit);
  problem += ".";
  std::string solution = "Solution: Reduce the number of ";
  solution += items;
  solution += " to ";
  fmt::put_I0(solution, limit);
  solution += " or fewer.";
  // The run-on context sits between the problem line and the solution line, as in
  // Stop_Code_Out_Of_Range.
  Write_To_Runtime_And_Report(state, {Error_Head(kCountOverLimit), "", problem});
  Write_Record_Context(state, {&state.files.runtime, &state.files.report});
  Write_To_Runtime_And_Report(state, {solution});
  Stop_With_Error(state, kCountOverLimit);
}

void Stop_Read_Value_Out_Of_Range(Engine_State& state, Run_Error error, std::string_view what, std::string_view value,
                                  std::string_view range, std::initializer_list<std::string_view> lines) {
  const auto record = state.files.input.last_record();
  // Before any record was read, first is 0, so the current line number stands in.
  const int first = record.first > 0 ? record.first : state.files.input.line_number();
  std::string problem = "Problem:  ";
  problem += what;
  problem += " is ";
  problem += value;
  problem += ",";
  std::string allowed = "          outside its range: ";
  allowed += range;
  allowed += ".";
  std::string where = "          It stands in the record on line ";
  fmt::put_I0(where, first);
  if (record.ran_on()) {
    where = "          It stands in the record that " + Lines_Text(record);
  }
  where += " of the input data file.";
  const std::string header = Error_Head(error);
  // Each channel gets the head, the error's own lines, then the problem, the range and the
  // location. The context and solution follow for both channels afterwards.
  for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
    Write_Lines(*channel, {header, ""});
    Write_Lines(*channel, lines);
    Write_Lines(*channel, {problem, allowed, where});
  }
  Write_Record_Context(state);
  Write_To_Runtime_And_Report(state, {"", "Solution: Correct the value in the input data file.", ""});
  Stop_With_Error(state, error);
}

bool Check_User_Curve_Point_Order(Engine_State& state, std::string_view curve_name, int point, double y_before,
                                  double y) {
  // The first point is never refused, and the order must be strictly increasing: a y equal to
  // y_before, say 0.5 after 0.5, is refused.
  if (point < 2 || y > y_before) return true;
  std::string what = "The deflection y of point ";
  fmt::put_I0(what, point);
  what += " of ";
  what += curve_name;
  std::string range = "above ";
  range += Trimmed_ES(y_before);
  range += ", the deflection of point ";
  fmt::put_I0(range, point - 1);
  range += " (the points of a curve are given in increasing deflection)";
  Stop_Read_Value_Out_Of_Range(state, kUserCurvePointsOutOfOrder, what, Trimmed_ES(y), range);
  return false;
}

bool Check_Rotational_Stiffness(Engine_State& state, int load_case, int load_type, double stiffness) {
  // Only load type 3 is tested here. A stiffness of 0 stands as a free head.
  if (load_type != kHeadShearAndRotationalStiffness || stiffness >= 0.0) return true;
  std::string what = "The rotational stiffness of load case ";
  fmt::put_I0(what, load_case);
  what += " (load type 3)";
  Stop_Read_Value_Out_Of_Range(state, kNegativeRotationalStiffness, what, Trimmed_ES(stiffness),
                               "0 or above (a pile-head spring holds the rotation back, 0 leaves the head free)");
  return false;
}

// The depth is tested first, then the p-multiplier, then the y-multiplier, and the first value
// refused stops the run.
bool Check_Modifier_Row(Engine_State& state, int row, double depth_before, double depth, double p_multiplier,
                        double y_multiplier) {
  std::string name = "p-y modifier row ";
  fmt::put_I0(name, row);
  if (!Check_Depth_Not_Above(state, name, row, depth_before, depth)) return false;
  if (p_multiplier < 0.0) {
    Stop_Read_Value_Out_Of_Range(state, kNegativePMultiplier, "The p-multiplier of " + name, Trimmed_ES(p_multiplier),
                                 "0 or above (0 takes the soil's resistance away there)");
    return false;
  }
  // Written as a negated comparison, so 0 and a NaN are both refused.
  if (!(y_multiplier > 0.0)) {
    Stop_Read_Value_Out_Of_Range(state, kYMultiplierNotPositive, "The y-multiplier of " + name, Trimmed_ES(y_multiplier),
                                 "above 0 (the pile's deflection is divided by it)");
    return false;
  }
  return true;
}

bool Check_User_Curve_Resistance(Engine_State& state, std::string_view curve_name, int point, double p) {
  // Zero passes; only a negative resistance is refused.
  if (p >= 0.0) return true;
  std::string what = "The resistance p of point ";
  fmt::put_I0(what, point);
  what += " of ";
  what += curve_name;
  Stop_Read_Value_Out_Of_Range(state, kNegativeUserCurveResistance, what, Trimmed_ES(p),
                               "0 or above (the soil resists the deflection, it does not push the pile on)");
  return false;
}

bool Check_Tip_Shear_Force(Engine_State& state, int point, double force) {
  if (force >= 0.0) return true;
  std::string what = "The shear force of point ";
  fmt::put_I0(what, point);
  what += " of the tip shear curve";
  Stop_Read_Value_Out_Of_Range(state, kNegativeTipShearForce, what, Trimmed_ES(force),
                               "0 or above (the tip resists its displacement, it does not push the pile on)");
  return false;
}

bool Check_Depth_Not_Above(Engine_State& state, std::string_view row_name, int row, double depth_before,
                           double depth) {
  // Equal depths pass here, unlike the points of a curve, so two rows may share a depth.
  if (row < 2 || depth >= depth_before) return true;
  std::string what = "The depth of ";
  what += row_name;
  std::string range = "at or below ";
  range += Trimmed_ES(depth_before);
  range += ", the depth of the row before (the rows are given from the top down)";
  Stop_Read_Value_Out_Of_Range(state, kDepthRowAboveRowBefore, what, Trimmed_ES(depth), range);
  return false;
}

// The range is inclusive in the text: low 1 and high 5 give "1 to 5" in both the problem and the
// solution.
void Stop_Code_Out_Of_Range(Engine_State& state, std::string_view what, int value, int low, int high) {
  std::string range;
  fmt::put_I0(range, low);
  range += " to ";
  fmt::put_I0(range, high);
  std::string problem = "Problem:  The ";
  problem += what;
  problem += " in the input, ";
  fmt::put_I0(problem, value);
  problem += ", is outside the allowed range of " + range + ".";
  const std::string solution = "Solution: Correct the input value to one of " + range + ".";
  Write_To_Runtime_And_Report(state, {Error_Head(kCodeOutOfRange), "", problem});
  Write_Record_Context(state, {&state.files.runtime, &state.files.report});
  Write_To_Runtime_And_Report(state, {solution});
  Stop_With_Error(state, kCodeOutOfRange);
}

// The line named is the channel's current line number, the line last read, not the start of a
// record.
std::string Input_Line_Location(const Engine_State& state, std::string_view accepted) {
  std::string location = "Line ";
  fmt::put_I0(location, state.files.input.line_number());
  location += " of the input data file; accepted there: ";
  location += accepted;
  location += ".";
  return location;
}

namespace {

// The length of the well-formed UTF-8 sequence that starts at `at` (2 to 4 bytes: no overlong
// form, no surrogate, nothing past U+10FFFF), or 0 when none starts there.
std::size_t UTF8_Sequence_Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // Leads C0 and C1 would only start overlong two-byte forms, and 0x80 to 0xBF are continuation
  // bytes, so none of them starts a sequence.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Bounds that narrow the second byte reject overlong three- and four-byte forms, the
    // surrogates after 0xED, and anything past U+10FFFF after 0xF4.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the line does not count as UTF-8.
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = byte(at + k);
    // Only the second byte has the narrowed bounds. Every later byte must be a plain continuation
    // byte, 0x80 to 0xBF.
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// Appends a byte's code in decimal, e.g. "<code 27>" for ESC.
void Put_Code(std::string& shown, unsigned code) {
  shown += "<code ";
  fmt::put_I0(shown, code);
  shown += '>';
}

}  // namespace

// A control character of either set (C0, DEL, C1) is shown by its code: a terminal acts on it,
// and the 8-bit CSI (155) starts an escape sequence as ESC [ does. A C1 control may come as a
// byte of its own or as UTF-8 (U+0080 to U+009F); any other well-formed UTF-8 is text and is
// kept whole, and a byte from 160 up outside UTF-8 (a Latin-1 letter) is kept as it is.
std::string Visible_Text(std::string_view line) {
  std::string shown;
  shown.reserve(line.size());
  for (std::size_t at = 0; at < line.size();) {
    const auto code = static_cast<unsigned char>(line[at]);
    // A tab is named rather than coded, since it is the control most often found in a line.
    if (code == '\t') {
      shown += "<TAB>";
      ++at;
    } else if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F)) {
      Put_Code(shown, code);
      ++at;
    } else if (const std::size_t length = code >= 0x80 ? UTF8_Sequence_Length(line, at) : 0; length > 0) {
      // A sequence found is at least two bytes long, so the second byte is always inside the line.
      const auto second = static_cast<unsigned char>(line[at + 1]);
      // C2 followed by 80 to 9F encodes U+0080 to U+009F, a C1 control, shown by its own code: C2
      // 9B becomes "<code 155>".
      if (code == 0xC2 && second <= 0x9F) {
        Put_Code(shown, second);
      } else {
        shown.append(line.substr(at, length));
      }
      at += length;
    } else {
      shown += line[at];
      ++at;
    }
  }
  return shown;
}

namespace {

// The report gets the caller's lines, the line as shown, and the location. The runtime file gets
// the error's name, a blank line, the line as shown, and the location.
void Stop_Unrecognized_Phrase_Line(Engine_State& state, std::initializer_list<std::string_view> lines,
                                   std::string_view accepted, const std::string_view* shown) {
  const std::string location = Input_Line_Location(state, accepted);
  Write_Lines(state.files.report, lines);
  if (shown != nullptr) state.files.report.line(*shown);
  Write_Lines(state.files.report, {location});
  Name_Error_In_Runtime_File(state, kUnrecognizedPhrase);
  state.files.runtime.line("");
  if (shown != nullptr) state.files.runtime.line(*shown);
  Write_Lines(state.files.runtime, {location});
  Stop_With_Error(state, kUnrecognizedPhrase);
}

}  // namespace

void Stop_Unrecognized_Phrase(Engine_State& state, std::initializer_list<std::string_view> lines,
                              std::string_view accepted) {
  Stop_Unrecognized_Phrase_Line(state, lines, accepted, nullptr);
}

void Stop_Unrecognized_Phrase(Engine_State& state, std::initializer_list<std::string_view> lines,
                              std::string_view accepted, std::string_view shown) {
  Stop_Unrecognized_Phrase_Line(state, lines, accepted, &shown);
}

void Stop_Unrecognized_Line(Engine_State& state, std::string_view accepted) {
  const std::string location = Input_Line_Location(state, accepted);
  // 256 blanks would show nothing at all.
  const bool blank = state.Input_Line.find_first_not_of(' ') == std::string::npos;
  const std::string shown = blank ? std::string("(The line is blank.)") : Visible_Text(state.Input_Line);
  const std::initializer_list<std::string_view> block = {
      "", "", "***** INPUT ERROR *****", "", "The following line is unrecognized or is out-of-order", "",
      shown, location, "", ""};
  // The report is written first here, then the runtime file, the reverse of the numbered error
  // blocks above.
  Write_Lines(state.files.report, block);
  Write_Lines(state.files.runtime, block);
  Stop_With_Error(state, kUnrecognizedLine);
}

}  // namespace vgo
