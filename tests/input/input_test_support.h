// Test support for the readers of the input data file: states whose input is a text held in
// memory or a fixture file, and the expected texts of blocks written line by line.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/engine_state.h"
#include "input/keyword_reader.h"
#include "support/test_state.h"

namespace vgo::testing {

// Lines joined, each ended by LF, as a channel writes them.
inline std::string Joined(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text += '\n';
  }
  return text;
}

inline std::unique_ptr<Engine_State> State_With_Input(std::string text) {
  auto state = Make_State();
  state->files.input.open_text(std::move(text));
  return state;
}

// The keyword reader run over a text that stands after the tag line.
inline std::unique_ptr<Engine_State> Read_Keyword(std::string text) {
  auto state = State_With_Input(std::move(text));
  Read_Input_Keyword_Format(*state);
  return state;
}

// A fixture of tests/fixtures/keyword, positioned after its tag line.
inline std::unique_ptr<Engine_State> State_With_Fixture(const std::string& name) {
  auto state = Make_State();
  state->files.input.open_file(std::string(VGO_FIXTURES_DIR) + "/keyword/" + name);
  std::string tag;
  state->files.input.read_line(tag);
  return state;
}

inline std::string Padded_To(std::string_view text, std::size_t width) {
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

// A report line whose label is followed by "=" at column 56: the label, blanks to column 55,
// then `rest` (which begins with the "=").
inline std::string At56(std::string_view label, std::string_view rest) {
  std::string line(label);
  line.resize(55, ' ');
  return line + std::string(rest);
}

// An "OPTIONS" section of 17 lines, all options off but those asked for. Sections that are
// read with what it gives (the unit system, the soil-movement and printed-curve lines) come
// after it in a keyword file.
struct Options_Asked {
  std::string_view units = "USCS";
  bool soil_movement = false;
  bool printed_curves = false;
};
inline std::string Options_Section(const Options_Asked& asked = {}) {
  auto yes_no = [](bool b) { return std::string_view(b ? "YES" : "NO"); };
  std::string text = "OPTIONS\nUnits " + std::string(asked.units) +
                     "\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement " +
                     std::string(yes_no(asked.soil_movement)) +
                     "\nUsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\nMaxIterations 200\nMaxDeflection 10.0\n"
                     "Tolerance 1.0E-4\nIncrements 100\nPrintSummaryOnly NO\nPrintIncrement 5\nPrintPYCurves " +
                     std::string(yes_no(asked.printed_curves)) + "\nComputeInteraction NO\n";
  return text;
}
inline constexpr int kOptionsSectionLines = 17;

// The stop line that the error stop adds to the report.
inline std::string Stop_Lines(std::string_view name) {
  return Joined({"", "", std::string("Varno ended prematurely due to input error number ") + std::string(name)});
}

}  // namespace vgo::testing
