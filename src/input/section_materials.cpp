// Readers of the concrete, rebar and strand records of a section. Bars on a circle and strands
// in a pattern are placed here, as they are read, from the section's own dimensions.
#include "input/section_materials.h"

#include <cstddef>
#include <string>

#include "core/bar_placement.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/free_format.h"
#include "input/input_errors.h"
#include "input/section_records.h"
#include "input/strand_properties.h"

namespace vgo {

namespace {

// Upper limit of bars per bundle; Check_Bar_Circle accepts 1 to this value.
constexpr int kMaxBundle = 3;
// Strand pattern codes, as the pattern message gives them: 0 places strands on a circle, and 1 and
// 2 place them on a square with the pair on the y faces or on the x faces.
constexpr int kCirclePattern = 0;
constexpr int kSquareYFacesPattern = 1;
constexpr int kSquareXFacesPattern = 2;

// The tensile strength and the curve are kept as read; no computation uses them.
bool Read_Concrete_Curve(Engine_State& state, Pile_Section_Record& section) {
  // The count is read into a local seeded with the stored count, and is written back only after
  // Read_Count_Record has accepted it against kMaxConcreteCurvePoints.
  int n = section.i_Number_of_Concrete_Curve_Points;
  if (!Read_Count_Record(state, n, kMaxConcreteCurvePoints, "points of the concrete stress-strain curve")) {
    return false;
  }
  section.i_Number_of_Concrete_Curve_Points = n;
  for (int j = 1; j <= n; ++j) {
    // Each curve record begins with its own line number, which must equal its position j in the
    // curve.
    int i = 0;
    auto& strain = section.rd_Concrete_Curve_Strain[static_cast<std::size_t>(j)];
    auto& stress = section.rd_Concrete_Curve_Stress[static_cast<std::size_t>(j)];
    if (!Read_Record(state, {Int_Value(i), Real_Value(strain), Real_Value(stress)})) return false;
    // The check comes after the record is read, so the strain and stress of a misnumbered line are
    // already stored in slot j. For example, if the third record is numbered 4, the message reads
    // "Expecting line no. 3 but line no. 4 was read".
    if (i != j) {
      std::string expecting = Numbered("Expecting line no. ", j);
      expecting += Numbered(" but line no. ", i, " was read");
      Stop_Section_Input_Error(
          state, {"", "INPUT ERROR - Sequence error encountered when reading concrete stress-strain curve", "",
                  expecting, "", ""});
      return false;
    }
  }
  return true;
}

}  // namespace

// Validates a circular layout before any bar is placed. The checks run in this order: bundle size
// from 1 to kMaxBundle, at least one position, total bars no more than kMaxBars, and a positive
// radius. Each failure reports once and returns false.
bool Check_Bar_Circle(Engine_State& state, int s, const Pile_Section_Record& section) {
  const int m = section.i_Bars_Per_Bundle;
  const int n = section.i_Bar_Positions;
  const std::string where = Numbered(" of section ", s);
  if (m < 1 || m > kMaxBundle) {
    Stop_Code_Out_Of_Range(state, "number of bars per bundle" + where, m, 1, kMaxBundle);
    return false;
  }
  if (n < 1) {
    // The upper bound shown depends on the bundle size. With 2 bars per bundle it is kMaxBars / 2.
    Stop_Code_Out_Of_Range(state, "number of bar positions on the circle" + where, n, 1, kMaxBars / m);
    return false;
  }
  // The product is formed in long long, so a very large position count cannot wrap before it is
  // compared with kMaxBars.
  const long long bars = static_cast<long long>(n) * m;
  if (bars > kMaxBars) {
    Stop_Count_Over_Limit(state, "reinforcing bars" + where, static_cast<int>(bars), kMaxBars);
    return false;
  }
  // By the formula the message gives, a diameter of 24, bar diameter of 1 and cover of 3 give (24
  // - 1)/2 - 3 = 8.5.
  const double radius = Bar_Circle_Radius(section.rd_Section_Diameter, section.rd_Rebar_Cover,
                                          section.rd_Circle_Bar_Diameter);
  // Written as a negated test so that a NaN radius is refused along with zero and negative ones.
  if (!(radius > 0.0)) {
    Stop_Section_Input_Error(
        state, {"", Numbered("INPUT ERROR - The bars of section ", s, " do not fit on a circle in the section."),
                "The radius of the circle through the bar centres, (diameter - bar diameter)/2 - cover,",
                "is " + Message_ES(radius, 12, 4) + ", which is not greater than zero."});
    return false;
  }
  return true;
}

namespace {

// Reads eight values in order: yield stress, modulus, bars per bundle, positions, bar diameter,
// bar area, cover and one further length. That last length is read and discarded.
bool Read_Circular_Bars(Engine_State& state, int s, Pile_Section_Record& section) {
  // The flag is set before any value is read, so it stays true even when a later read fails.
  section.b_Rebar_In_Circle = true;
  double unused_length = 0.0;
  if (!Read_Value(state, section.rd_Rebar_Yield_Stress) || !Read_Value(state, section.rd_Rebar_Modulus) ||
      !Read_Value(state, section.i_Bars_Per_Bundle) || !Read_Value(state, section.i_Bar_Positions) ||
      !Read_Length(state, section.rd_Circle_Bar_Diameter) || !Read_Area(state, section.rd_Circle_Bar_Area) ||
      !Read_Length(state, section.rd_Rebar_Cover) || !Read_Length(state, unused_length)) {
    return false;
  }
  if (!Check_Bar_Circle(state, s, section)) return false;
  // For example, 2 bars per bundle at 8 positions give 16 bars. Check_Bar_Circle has already kept
  // this product within kMaxBars.
  section.i_Number_of_Bars = section.i_Bars_Per_Bundle * section.i_Bar_Positions;
  auto& bars = section.Record_Bar_Arrays;
  Place_Bars_On_Circle(bars.rd_X, bars.rd_Y, section.rd_Section_Diameter, section.rd_Rebar_Cover,
                       section.rd_Circle_Bar_Diameter, section.i_Bar_Positions, section.i_Bars_Per_Bundle);
  // Every bar on the circle gets the same diameter and area. Slots are indexed from 1, matching
  // the placement arrays.
  for (int k = 1; k <= section.i_Number_of_Bars; ++k) {
    bars.rd_Diameter[static_cast<std::size_t>(k)] = section.rd_Circle_Bar_Diameter;
    bars.rd_Area[static_cast<std::size_t>(k)] = section.rd_Circle_Bar_Area;
  }
  return true;
}

// Reads yield stress, modulus and a bar count, then one record per bar. Each bar record holds a
// line number, size index, diameter, area and x and y coordinates.
bool Read_Listed_Bars(Engine_State& state, int s, Pile_Section_Record& section) {
  section.b_Rebar_In_Circle = false;
  if (!Read_Value(state, section.rd_Rebar_Yield_Stress) || !Read_Value(state, section.rd_Rebar_Modulus)) {
    return false;
  }
  int n = section.i_Number_of_Bars;
  if (!Read_Count_Record(state, n, kMaxBars, Numbered("reinforcing bars of section ", s))) return false;
  section.i_Number_of_Bars = n;
  auto& bars = section.Record_Bar_Arrays;
  // A negative count gives an empty loop. Unlike the concrete curve, the leading line number i is
  // read but never compared with k.
  for (std::size_t k = 1; k <= static_cast<std::size_t>(n > 0 ? n : 0); ++k) {
    int i = 0;
    if (!Read_Record(state, {Int_Value(i), Int_Value(section.i_Bar_Size_Index[k]), Real_Value(bars.rd_Diameter[k]),
                             Real_Value(bars.rd_Area[k]), Real_Value(bars.rd_X[k]), Real_Value(bars.rd_Y[k])})) {
      return false;
    }
    // With SI units, lengths are divided by 1000 and areas by 1.0E6. For example, a diameter of 25
    // is stored as 0.025.
    if (state.options.IUNITS == i_SI) {
      bars.rd_Diameter[k] /= 1000.0;
      bars.rd_Area[k] /= 1.0E6;
      bars.rd_X[k] /= 1000.0;
      bars.rd_Y[k] /= 1000.0;
    }
  }
  return true;
}

bool Check_Strand_Grade(Engine_State& state, int s, int grade) {
  // A valid grade is an index into Strand_Property_Table, from 0 to kNumberOfStrandGrades - 1.
  if (grade >= 0 && grade < kNumberOfStrandGrades) return true;
  Stop_Section_Input_Error(state, {"", Numbered("INPUT ERROR - Unrecognized strand grade ", grade,
                                                Numbered(" in section ", s, ". Strand grades are 0 to 5."))});
  return false;
}

}  // namespace

// Works on state.sections.record[s], not on a record passed in. Callers must therefore have stored
// the grade and strand k's size index in that record first.
bool Set_Strand(Engine_State& state, int s, int k) {
  const auto& section = state.sections.record[static_cast<std::size_t>(s)];
  if (!Check_Strand_Grade(state, s, section.i_Strand_Grade)) return false;
  // Any failure from Set_Strand_Properties is reported as a bad size index, since the grade has
  // already passed its check.
  if (Set_Strand_Properties(state, s, k)) return true;
  const int grade = section.i_Strand_Grade;
  // The grade was range-checked above, so this table lookup stays within the table. For a grade
  // with 4 sizes, the message reads "0 to 3".
  const int sizes = Strand_Property_Table[static_cast<std::size_t>(grade)].i_Number_of_Sizes;
  std::string line = Numbered("INPUT ERROR - Unrecognized size index ",
                              section.i_Strand_Size_Of_Strand[static_cast<std::size_t>(k)]);
  line += Numbered(" of strand no. ", k, Numbered(" in section ", s, "."));
  Stop_Section_Input_Error(
      state, {"", line, Numbered("Strands of grade ", grade, Numbered(" have size indices 0 to ", sizes - 1, "."))});
  return false;
}

// Positions all n strands from the section width or diameter, the strand cover and the diameter in
// slot 1. With fewer than one strand it places nothing and succeeds.
bool Place_Strands(Engine_State& state, int s, Pile_Section_Record& section) {
  const int n = section.i_Number_of_Strands;
  const int pattern = section.i_Strand_Pattern;
  if (n < 1) return true;
  auto& bars = section.Record_Bar_Arrays;
  double ds = bars.rd_Diameter[1];
  const double W = section.rd_Section_Diameter;
  const double cover = section.rd_Strand_Cover;
  bool placed = true;
  // A pattern outside 0 to 2 leaves placed true and places nothing. Read_Autopositioned_Strands
  // refuses such patterns before calling here.
  if (pattern == kCirclePattern) {
    placed = Place_Bars_On_Circle(bars.rd_X, bars.rd_Y, W, cover, ds, n, 1);
  } else if (pattern == kSquareYFacesPattern) {
    placed = Autoposition_Strands_Square_Y_Faces(bars.rd_X, bars.rd_Y, W, cover, ds, n);
  } else if (pattern == kSquareXFacesPattern) {
    placed = Autoposition_Strands_Square_X_Faces(bars.rd_X, bars.rd_Y, W, cover, ds, n);
  }
  if (placed) return true;
  // When a square placement fails with 2 or 3 strands, the message blames the count. Every other
  // failure is reported as the strands not fitting.
  if (pattern != kCirclePattern && (n == 2 || n == 3)) {
    Stop_Section_Input_Error(state, {"", Numbered("INPUT ERROR - ", n,
                                                  Numbered(" strands cannot be placed on a square pattern in section ", s,
                                                           ". Give 1 or at least 4 strands."))});
  } else {
    // The span is recomputed only for the message, with the same inputs the placement used.
    const double span = pattern == kCirclePattern ? Bar_Circle_Radius(W, cover, ds)
                                                  : Strand_Square_Half_Side(W, cover, ds);
    Stop_Section_Input_Error(
        state, {"", Numbered("INPUT ERROR - The strands of section ", s, " do not fit in the section."),
                pattern == kCirclePattern
                    ? "The radius of the circle through the strand centres, (diameter - strand diameter)/2 - cover,"
                    : "The half-side of the square through the strand centres, (width - strand diameter)/2 - cover,",
                "is " + Message_ES(span, 12, 4) + ", which is not greater than zero."});
  }
  return false;
}

namespace {

// Values are read in order: grade, common size, strand count, prestress force, loss, cover and
// pattern. The grade and pattern are checked only after all of them have been read.
bool Read_Autopositioned_Strands(Engine_State& state, int s, Pile_Section_Record& section) {
  if (!Read_Value(state, section.i_Strand_Grade) || !Read_Value(state, section.i_Strand_Size)) return false;
  int n = section.i_Number_of_Strands;
  if (!Read_Count_Record(state, n, kMaxStrands, Numbered("prestressing strands of section ", s))) return false;
  section.i_Number_of_Strands = n;
  if (!Read_Value(state, section.rd_Prestress_Force) || !Read_Value(state, section.rd_Prestress_Loss) ||
      !Read_Length(state, section.rd_Strand_Cover) || !Read_Value(state, section.i_Strand_Pattern)) {
    return false;
  }
  if (!Check_Strand_Grade(state, s, section.i_Strand_Grade)) return false;
  // Any other pattern would place no strand, and every strand would act at the centre.
  const int pattern = section.i_Strand_Pattern;
  if (pattern < kCirclePattern || pattern > kSquareXFacesPattern) {
    Stop_Section_Input_Error(
        state, {"", Numbered("INPUT ERROR - Unrecognized strand pattern ", pattern, Numbered(" in section ", s, ".")),
                "Strand patterns are 0 (on a circle), 1 (on a square, the pair on the y faces) and",
                "2 (on a square, the pair on the x faces)."});
    return false;
  }
  // Every strand gets the one common size index, and Set_Strand runs for each strand before
  // Place_Strands, which reads slot 1 of the diameters.
  for (int k = 1; k <= n; ++k) {
    section.i_Strand_Size_Of_Strand[static_cast<std::size_t>(k)] = section.i_Strand_Size;
    if (!Set_Strand(state, s, k)) return false;
  }
  // The section's strand area is taken from slot 1 after the property loop.
  section.rd_Strand_Area = section.Record_Bar_Arrays.rd_Area[1];
  return Place_Strands(state, s, section);
}

// Reads grade, count, force and loss, then one record per strand with its line number, grade, size
// index and x and y coordinates.
bool Read_Listed_Strands(Engine_State& state, int s, Pile_Section_Record& section) {
  if (!Read_Value(state, section.i_Strand_Grade)) return false;
  int n = section.i_Number_of_Strands;
  if (!Read_Count_Record(state, n, kMaxStrands, Numbered("prestressing strands of section ", s))) return false;
  section.i_Number_of_Strands = n;
  if (!Read_Value(state, section.rd_Prestress_Force) || !Read_Value(state, section.rd_Prestress_Loss)) return false;
  if (!Check_Strand_Grade(state, s, section.i_Strand_Grade)) return false;
  auto& bars = section.Record_Bar_Arrays;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(n > 0 ? n : 0); ++k) {
    int i = 0;
    // Each strand record overwrites section.i_Strand_Grade. Set_Strand therefore checks that
    // strand's own grade, and the last record's grade is the one left in the section.
    if (!Read_Record(state, {Int_Value(i), Int_Value(section.i_Strand_Grade), Int_Value(section.i_Strand_Size_Of_Strand[k]),
                             Real_Value(bars.rd_X[k]), Real_Value(bars.rd_Y[k])})) {
      return false;
    }
    // Only the coordinates are scaled for SI input, dividing by 1000.
    if (state.options.IUNITS == i_SI) {
      bars.rd_X[k] /= 1000.0;
      bars.rd_Y[k] /= 1000.0;
    }
    // Properties are set before the order check. A misnumbered line with a bad grade or size is
    // therefore reported for the grade or size, not for its order.
    if (!Set_Strand(state, s, static_cast<int>(k))) return false;
    if (i != static_cast<int>(k)) {
      Stop_Section_Input_Error(state, {"INPUT ERROR - Input out-of-order for strand no. "});
      return false;
    }
  }
  return true;
}

}  // namespace

// Reads the compressive strength and aggregate size, then two phrases: one chooses the tensile
// strength option and the other the stress-strain curve option. Any failed read or unrecognized
// phrase ends the reading at that point.
void Read_Concrete_Data(Engine_State& state, int s) {
  auto& section = state.sections.record[static_cast<std::size_t>(s)];
  std::string phrase;
  if (!Read_Value(state, section.rd_fc) || !Read_Length(state, section.rd_Aggregate_Size)) return;
  if (!Read_Phrase(state, phrase)) return;
  if (Is_Phrase(phrase, "Use default concrete tensile strength")) {
    section.b_Override_Tensile_Strength = false;
  } else if (Is_Phrase(phrase, "Override concrete tensile strength")) {
    section.b_Override_Tensile_Strength = true;
    // A tensile strength value follows only the override phrase. With the default phrase the
    // stored value is left untouched.
    if (!Read_Value(state, section.rd_Tensile_Strength)) return;
  } else {
    Stop_Unrecognized_Phrase(state, {"", "INPUT ERROR - Unrecognized command for concrete tensile strength option"},
                             "\"Use default concrete tensile strength\" or \"Override concrete tensile strength\"");
    return;
  }
  if (!Read_Phrase(state, phrase)) return;
  if (Is_Phrase(phrase, "Use internal stress-strain curve for concrete")) {
    // A count of zero marks the internal curve.
    section.i_Number_of_Concrete_Curve_Points = 0;
  } else if (Is_Phrase(phrase, "Input stress-strain curve for concrete")) {
    // Whatever Read_Concrete_Curve returns is not checked here, because nothing follows it in this
    // reader.
    Read_Concrete_Curve(state, section);
  } else {
    Stop_Unrecognized_Phrase(
        state, {"", "INPUT ERROR - Unrecognized input for concrete stress-strain option"},
        "\"Use internal stress-strain curve for concrete\" or \"Input stress-strain curve for concrete\"");
  }
}

void Read_Rebar_Data(Engine_State& state, int s) {
  auto& section = state.sections.record[static_cast<std::size_t>(s)];
  std::string phrase;
  if (!Read_Phrase(state, phrase)) return;
  // With no rebar, the count is set to zero and no arrangement phrase is read.
  if (Is_Phrase(phrase, "No rebar")) {
    section.i_Number_of_Bars = 0;
    return;
  }
  // Both continuation phrases go on to the section's own bars.
  if (!Is_Phrase(phrase, "Rebar Arrangement Same As Section Above") &&
      !Is_Phrase(phrase, "Rebar Arrangement Not Same As Section Above")) {
    Stop_Unrecognized_Phrase(
        state, {"", "INPUT ERROR - Unrecognized command for rebar continuation from section above option"},
        "\"No rebar\", \"Rebar Arrangement Same As Section Above\" or \"Rebar Arrangement Not Same As Section Above\"");
    return;
  }
  // After either continuation phrase, a second phrase chooses between a circular layout and a
  // listed one.
  if (!Read_Phrase(state, phrase)) return;
  if (Is_Phrase(phrase, "Rebar in circle")) {
    Read_Circular_Bars(state, s, section);
  } else if (Is_Phrase(phrase, "Rebar in noncircular pattern")) {
    Read_Listed_Bars(state, s, section);
  } else {
    // The message shows the refused phrase without its trailing blanks, passed through
    // Visible_Text.
    Stop_Unrecognized_Phrase(state,
                             {"", Numbered("INPUT ERROR - Unrecognized rebar arrangement for section ", s, ":"),
                              Visible_Text(Without_Trailing_Blanks(phrase))},
                             "\"Rebar in circle\" or \"Rebar in noncircular pattern\"");
  }
}

void Read_Strands_Data(Engine_State& state, int s) {
  auto& section = state.sections.record[static_cast<std::size_t>(s)];
  std::string phrase;
  if (!Read_Phrase(state, phrase)) return;
  // The first phrase alone chooses the reader. Autopositioned strands share one size and are
  // placed from a pattern, while manual strands each carry their own grade, size and coordinates.
  if (Is_Phrase(phrase, "Autoposition strands")) {
    Read_Autopositioned_Strands(state, s, section);
  } else if (Is_Phrase(phrase, "Manually-positioned strands")) {
    Read_Listed_Strands(state, s, section);
  } else {
    // No strand has been read yet: the message names the first.
    Stop_Unrecognized_Phrase(state,
                             {Numbered("INPUT ERROR - Unrecognized input for strand no. ", 1), "",
                              Numbered("Unrecognized strand input for section ", s, ":"),
                              Visible_Text(Without_Trailing_Blanks(phrase))},
                             "\"Autoposition strands\" or \"Manually-positioned strands\"");
  }
}

}  // namespace vgo
