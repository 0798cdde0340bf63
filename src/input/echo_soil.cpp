// The soil stretch of the input echo: a paragraph per layer with its criterion and boundary
// values, the depth warning of liquefied sand, the effective unit weights with their range
// warning, and the summary table of soil properties, two rows per layer.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/field_writers.h"
#include "core/fortran_format.h"
#include "core/messages.h"
#include "input/echo_lines.h"
#include "input/input_echo.h"
#include "soil/soil_models.h"

namespace vgo {

namespace {

using echo::Labelled;
using echo::Trimmed;

// Liquefied sand criteria hold to 6 m below the ground surface (19.685 ft).
constexpr double kLiquefiedDepthLimitFeet = 19.685;
// Both limits are compared with the depth of the layer bottom below the ground surface, in the
// run's depth unit.
constexpr double kLiquefiedDepthLimitMetres = 6.0;

struct Soil_Units {
  // D is used in most lines; D2 only on the bottom line of a user p-y layer.
  std::string D;         // depth, trimmed
  std::string D2;        // depth in its full 2 characters
  // per_area and per_cube are built by echo::Per_Square and echo::Per_Cube in Echo_Soil_Layers.
  std::string per_area;  // F/L**2
  std::string per_cube;  // F/L**3
};

void Value_Line(Text_Channel& report, std::string_view label, double value, int d, std::string_view unit_part) {
  std::string line = Labelled(label);
  // Soil values use F12.d fields, narrower than the F15.d of the section echo.
  Put_F_Or_ES(line, value, 12, d);
  line += unit_part;
  report.line(line);
}

void Top_And_Bottom(Text_Channel& report, const Soil_Layer_Table& layers, std::size_t l, const Soil_Units& u,
                    bool full_bottom_unit) {
  Value_Line(report, "Distance from top of pile to top of layer", layers.XLayerTop[l], 3, " " + u.D);
  // Only user p-y layers ask for the untrimmed depth unit on the bottom line.
  Value_Line(report, "Distance from top of pile to bottom of layer", layers.XLayerBottom[l], 3,
             " " + (full_bottom_unit ? u.D2 : u.D));
}

void Subgrade_Lines(Text_Channel& report, const Soil_Layer_Table& layers, std::size_t l, const Soil_Units& u) {
  // The subgrade modulus is force per length cubed, e.g. pci in US customary units.
  Value_Line(report, "p-y subgrade modulus k for top of soil layer", layers.rd_KpyTop[l], 3, " " + u.per_cube);
  Value_Line(report, "p-y subgrade modulus k for bottom of layer", layers.rd_KpyBottom[l], 3, " " + u.per_cube);
  report.empty_lines(1);
}

void Default_Modulus_Note(Text_Channel& report, const Soil_Layer_Table& layers, std::size_t l) {
  // Only the top modulus is tested: a value of zero, negative or at most 1.0e-10 means the
  // defaults will be computed.
  if (layers.rd_KpyTop[l] > 1.0e-10) return;
  Write_Lines(report, {"NOTE:  Internal default values for p-y subgrade modulus will be computed for",
                       "the above soil layer.", ""});
}

// Two value lines "<what> at top of layer" and "... at bottom of layer", F12.1 or F12.3.
void Pair_Lines(Text_Channel& report, std::string_view what, double top, double bottom, int d,
                std::string_view unit_part) {
  Value_Line(report, std::string(what) + " at top of layer", top, d, unit_part);
  Value_Line(report, std::string(what) + " at bottom of layer", bottom, d, unit_part);
}

void Piedmont_Test_Lines(Text_Channel& report, const Soil_Property_Profile& p, std::size_t top, const Soil_Units& u) {
  // The profile keeps two points per layer, top at 2L-1 and bottom at 2L, so the bottom is the
  // next index.
  const std::size_t bottom = top + 1;
  const std::string stress = " " + u.per_area;
  // The test type is read from the top point only; a code outside 1 to 4 writes no test lines.
  switch (p.i_FieldTestType[top]) {
    case 1:
      report.line("The type of field test is the Standard Penetration Test (SPT)");
      // N60 is printed in blows per depth unit, e.g. " blows/ft".
      Pair_Lines(report, "N60", p.rd_N60[top], p.rd_N60[bottom], 1, " blows/" + u.D);
      break;
    case 2:
      report.line("The type of field test is the Cone Penetration Test (CPT)");
      Pair_Lines(report, "Cone tip resistance", p.rd_ConeTipResistance[top], p.rd_ConeTipResistance[bottom], 1, stress);
      break;
    case 3:
      report.line("The type of field test is the Dilatometer Test (DMT)");
      Pair_Lines(report, "Dilatometer modulus", p.rd_DilatometerModulus[top], p.rd_DilatometerModulus[bottom], 1,
                 stress);
      break;
    case 4:
      report.line("The type of field test is the Pressuremeter Test (DMT)");
      Pair_Lines(report, "Pressuremeter modulus", p.rd_PressuremeterModulus[top], p.rd_PressuremeterModulus[bottom], 1,
                 stress);
      break;
    default:
      break;
  }
}

void Liquefied_Sand_Depth_Warning(Engine_State& state, std::size_t l) {
  // Example: bottom at 25 ft with ground surface at 3 ft gives 22 ft below ground, above 19.685,
  // so the warning is written.
  const double below_ground = state.soil_layers.XLayerBottom[l] - state.geometry.rd_GroundSurfaceDepth;
  const int units = state.options.IUNITS;
  // With general units neither branch holds, so no depth warning is ever given.
  const bool deep = (units == i_USCS && below_ground > kLiquefiedDepthLimitFeet) ||
                    (units == i_SI && below_ground > kLiquefiedDepthLimitMetres);
  if (!deep) return;
  Write_Lines(state.files.report,
              {"Warning : The depth of this layer is deeper than the recommended depth limit ",
               "for using the p-y criteria for liquefied sand.",
               "Please consult the Varno Technical Manual for additional background ",
               "information regarding limitations on the use of the liquefied sand criteria.", ""});
  Add_Warning(state.warnings, -kWarningDeepLiquefiedSand);
}

// The paragraph of layer L under "Soil and Rock Layering Information".
void Echo_Layer(Engine_State& state, int L, const Soil_Units& u) {
  auto& report = state.files.report;
  const auto& layers = state.soil_layers;
  const auto& p = state.soil_profile;
  const auto l = static_cast<std::size_t>(L);
  // Layer 3 uses profile points 5 (top) and 6 (bottom).
  const auto top = static_cast<std::size_t>(2 * L - 1);
  const auto bottom = top + 1;
  const int code = layers.KSOIL[l];
  auto sentence = [&](std::string_view text) { Write_Lines(report, {"Layer " + fmt::I0(L) + std::string(text), ""}); };
  auto soil_with_k = [&](std::string_view text) {
    sentence(text);
    Top_And_Bottom(report, layers, l, u, false);
    Subgrade_Lines(report, layers, l, u);
    Default_Modulus_Note(report, layers, l);
  };
  auto soil_plain = [&](std::string_view text) {
    sentence(text);
    Top_And_Bottom(report, layers, l, u, false);
    report.empty_lines(1);
  };
  // A code with no soil model writes nothing for the layer.
  if (Soil_Model_Of_Code(code) == nullptr) return;
  using M = Soil_Model_Code;
  // Each case writes its sentence, the top and bottom depths, and the values that model reads;
  // massive rock writes nothing.
  switch (static_cast<M>(code)) {
    case M::Soft_Clay:
      soil_plain(" is soft clay, p-y criteria by Matlock, 1970");
      break;
    case M::Stiff_Clay_With_Free_Water:
      soil_with_k(" is stiff clay with water-induced erosion");
      break;
    case M::Stiff_Clay_Without_Free_Water:
      soil_plain(" is stiff clay without free water");
      break;
    case M::Stiff_Clay_Without_Free_Water_K:
      soil_with_k(" is stiff clay without free water using initial selected k, 2004");
      break;
    case M::Sand_Reese:
      soil_with_k(" is sand, p-y criteria by Reese et al., 1974");
      break;
    case M::API_Sand:
      soil_with_k(" is sand, p-y criteria by API RP-2A, 1987");
      break;
    case M::Liquefied_Sand:
      soil_plain(" is liquefiable sand, by Rollins et al., 2004");
      Liquefied_Sand_Depth_Warning(state, l);
      break;
    case M::Weak_Rock:
      sentence(" is weak rock, p-y criteria by Reese, 1997");
      Top_And_Bottom(report, layers, l, u, false);
      // For weak rock the kpy fields hold the initial rock modulus, printed in ES12.4 with a
      // force-per-area unit instead of per-cube.
      for (const auto& [label, value] : {std::pair{"Initial modulus of rock at top of layer", layers.rd_KpyTop[l]},
                                         std::pair{"Initial modulus of rock at bottom of layer", layers.rd_KpyBottom[l]}}) {
        std::string line = Labelled(label);
        fmt::put_ES(line, value, 12, 4);
        line += " " + u.per_area;
        report.line(line);
      }
      report.empty_lines(1);
      // The default note for weak rock comes after the empty line, unlike soil_with_k, where it
      // follows the subgrade lines.
      Default_Modulus_Note(report, layers, l);
      break;
    case M::Vuggy_Limestone:
      soil_plain(" is strong rock (vuggy limestone)");
      break;
    case M::Cemented_Silt:
      soil_with_k(" is cemented silt with cohesion and friction");
      break;
    case M::Loess:
      sentence(" is loess silt");
      Top_And_Bottom(report, layers, l, u, false);
      // Loess is driven by cone tip resistance, printed as F12.1 pairs.
      Pair_Lines(report, "Cone tip resistance", p.rd_ConeTipResistance[top], p.rd_ConeTipResistance[bottom], 1,
                 " " + u.per_area);
      break;
    case M::Piedmont_Residual:
      sentence(" is Piedmont residual soil");
      Top_And_Bottom(report, layers, l, u, false);
      Piedmont_Test_Lines(report, p, top, u);
      break;
    case M::Elastic_Subgrade:
      soil_plain(" is modelled using an elastic subgrade modulus");
      // The elastic subgrade pair uses three decimals and the per-cube unit.
      Pair_Lines(report, "Elastic subgrade", p.rd_ElasticSubgrade[top], p.rd_ElasticSubgrade[bottom], 3,
                 " " + u.per_cube);
      break;
    case M::User_Input:
      sentence(" is modelled using user-specified p-y curves");
      // Only user p-y layers get the untrimmed depth unit on the bottom line.
      Top_And_Bottom(report, layers, l, u, true);
      report.empty_lines(1);
      break;
    case M::Frozen_Soil:
      // Frozen soil has no p-y criterion: its nodes keep the starting modulus for the whole run.
      Value_Line(report, "Layer " + fmt::I0(L) + " is frozen soil, constant soil modulus Es", kStartingSoilModulus, 3,
                 " " + u.per_area);
      report.empty_lines(1);
      break;
    case M::Massive_Rock:
      break;
  }
}

// The range of the effective unit weights, with a block that is written only.
void Unit_Weight_Range_Warning(Engine_State& state) {
  const auto& weights = state.unit_weights;
  auto& report = state.files.report;
  auto& runtime = state.files.runtime;
  const int n = echo::Rows_Within(weights.i_Number_of_Unit_Weight_Points, kMaxProfilePoints);
  // The lowest and highest weights start from point 1 and are widened by each later point.
  double low = weights.rd_EffUnitWeight[1];
  double high = low;
  for (int k = 2; k <= n; ++k) {
    const double w = weights.rd_EffUnitWeight[static_cast<std::size_t>(k)];
    if (w < low) low = w;
    if (w > high) high = w;
  }
  constexpr std::string_view kHeader = "**** Warning - POSSIBLE INPUT DATA ERROR ****";
  constexpr std::string_view kOutside = "Values entered for effective unit weights of soil were outside";
  switch (state.options.IUNITS) {
    case i_USCS:
      // The limits are inclusive: a lowest weight of exactly 20.0 or a highest of exactly 140.0
      // also warns.
      if (low <= 20.0 || high >= 140.0) {
        for (Text_Channel* channel : {&runtime, &report}) {
          Write_Lines(*channel, {"", kHeader, "", kOutside, "the limits of 0.011574 pci (20 pcf) or 0.0810019 pci (140 pcf)",
                                 "This data may be erroneous.  Please check your data.", ""});
        }
      }
      break;
    case i_SI:
      if (low <= 3.15 || high >= 22.0) {
        // In SI the runtime and report blocks differ in their last sentence; the US block is the
        // same on both channels.
        Write_Lines(runtime, {"", kHeader, "", kOutside, "the limits of 3.15 kN/m3 or 22 kN/m3.",
                              "The input data may be erroneous. Please check your data.", ""});
        Write_Lines(report, {"", kHeader, "", kOutside, "the limits of 3.15 kN/m3 or 22 kN/m3.",
                             "The input data for effective unit weight may be erroneous. Please check your data.", ""});
      }
      break;
    case i_GENERAL:
      // With general units the notice is written every time, whatever the weights are.
      for (Text_Channel* channel : {&runtime, &report}) {
        Write_Lines(*channel, {"", "**** Warning ****", "", "Values of effective unit weight cannot be checked because ",
                               "general units have been selected.", ""});
      }
      break;
    default:
      break;
  }
}

void Echo_Unit_Weights(Engine_State& state, const Soil_Units& u) {
  const auto& weights = state.unit_weights;
  auto& report = state.files.report;
  // With no points the table is skipped; the range warning is still called afterwards by
  // Echo_Soil_Layers.
  if (weights.i_Number_of_Unit_Weight_Points <= 0) return;
  echo::Heading(report, 1, 20, "Effective Unit Weight of Soil vs. Depth", 1);
  Write_Lines(report, {"Effective unit weight of soil with depth defined using " +
                           fmt::I0(weights.i_Number_of_Unit_Weight_Points) + " points",
                       "", "Point        Depth X    Eff. Unit Weight"});
  std::string line = " No.";
  // The tabs to columns 15 and 30 put the depth unit under "Depth X" and the force-per-volume unit
  // under the weight heading.
  fmt::put_T(line, 15);
  fmt::put_A(line, u.D, 3);
  fmt::put_T(line, 30);
  fmt::put_A(line, Trimmed(state.units.Unit_Force_Per_Volume), 5);
  Write_Lines(report, {line, "-----      ----------   ----------------"});
  const int n = echo::Rows_Within(weights.i_Number_of_Unit_Weight_Points, kMaxProfilePoints);
  for (int k = 1; k <= n; ++k) {
    const auto p = static_cast<std::size_t>(k);
    line.clear();
    // A row is an I3 point number, the depth in 17 columns with 2 decimals and the weight in 15
    // columns with 5 decimals.
    fmt::put_I(line, k, 3);
    Put_F_Or_ES(line, weights.rd_UnitWeightDepth[p], 17, 2);
    Put_F_Or_ES(line, weights.rd_EffUnitWeight[p], 15, 5);
    report.line(line);
  }
}

// A value of a profile at a depth; `given` is false where the profile holds none.
struct Profile_Value {
  double value = 0.0;
  // given defaults to true, so a value built as {x} counts as present.
  bool given = true;
};

// The value of a profile (depths d, values v, points 1..n) at depth z by the interpolation the
// computation makes: linear between the points around z. At a depth the profile gives twice
// (a boundary), `from_below` takes the deeper point's value, as the top of a layer has it, and
// otherwise the shallower one's. Outside the profile's depths there is no value.
Profile_Value Profile_Value_At(const Soil_Property_Profile::Point_Array& d, const Soil_Property_Profile::Point_Array& v,
                               int n, double z, bool from_below) {
  // first and last record the first and last points whose depth equals z exactly, which differ
  // only at a depth listed twice.
  int first = 0;
  int last = 0;
  for (int k = 1; k <= n; ++k) {
    if (d[static_cast<std::size_t>(k)] != z) continue;
    if (first == 0) first = k;
    last = k;
  }
  // Example: depths 0, 5, 5, 10 with values 100, 110, 130, 150; at z = 5 from_below takes point 3
  // (130), otherwise point 2 (110).
  if (first > 0) return {v[static_cast<std::size_t>(from_below ? last : first)], true};
  // Strict comparisons skip a pair of equal depths, so a repeated depth never divides by zero.
  // With the same profile z = 7.5 falls between points 3 and 4: 130 + 2.5 * 20 / 5 = 140.
  for (int k = 1; k < n; ++k) {
    const auto a = static_cast<std::size_t>(k);
    if (d[a] < z && z < d[a + 1]) return {v[a] + (z - d[a]) * (v[a + 1] - v[a]) / (d[a + 1] - d[a]), true};
  }
  // A depth above the first point or below the last, or a profile with no points, gives no value,
  // and the cell prints as "--".
  return {0.0, false};
}

// The profile values of one summary row.
struct Row_Values {
  Profile_Value unit_weight;
  Profile_Value cohesion;
  Profile_Value friction_angle;
  Profile_Value rqd;
  Profile_Value epsilon50;
};

// The keyword format stores a layer's values at its own two points, 2L-1 at its top and 2L at
// its bottom. The older formats give the profiles as free rows by depth, so a row takes the
// values there at the layer's top or bottom depth.
Row_Values Summary_Row_Values(const Engine_State& state, int L, bool top_row) {
  const auto& p = state.soil_profile;
  const auto& weights = state.unit_weights;
  // A run read in the "VARNOP6" format takes its values straight from the layer's own points,
  // without interpolation.
  if (state.run.format_tag == "VARNOP6") {
    const auto k = static_cast<std::size_t>(top_row ? 2 * L - 1 : 2 * L);
    return {{weights.rd_EffUnitWeight[k]}, {p.rd_Cohesion[k]}, {p.rd_FrictionAngle[k]}, {p.rd_RQD[k]},
            {p.rd_Epsilon50[k]}};
  }
  const auto l = static_cast<std::size_t>(L);
  // The top row passes true as from_below, so at a boundary between layers it takes the value of
  // the layer below.
  const double z = top_row ? state.soil_layers.XLayerTop[l] : state.soil_layers.XLayerBottom[l];
  const int n = echo::Rows_Within(p.i_Number_of_Profile_Points, kMaxProfilePoints);
  auto at = [&](const Soil_Property_Profile::Point_Array& v) {
    return Profile_Value_At(p.rd_ProfileDepth, v, n, z, top_row);
  };
  const int weight_points = echo::Rows_Within(weights.i_Number_of_Unit_Weight_Points, kMaxProfilePoints);
  // The unit weights have their own depth list and point count, separate from the strength
  // profile.
  return {Profile_Value_At(weights.rd_UnitWeightDepth, weights.rd_EffUnitWeight, weight_points, z, top_row),
          at(p.rd_Cohesion), at(p.rd_FrictionAngle), at(p.rd_RQD), at(p.rd_Epsilon50)};
}

// One row of the summary: the cells of layer L at its top (row 1) or bottom (row 2).
void Summary_Row(Engine_State& state, int L, bool top_row) {
  auto& report = state.files.report;
  const auto& layers = state.soil_layers;
  const auto& p = state.soil_profile;
  const auto l = static_cast<std::size_t>(L);
  const auto k = static_cast<std::size_t>(top_row ? 2 * L - 1 : 2 * L);
  const int code = layers.KSOIL[l];
  const Soil_Model* model = Soil_Model_Of_Code(code);
  // The soil model's bit set decides which optional columns hold values; a code with no model
  // shows "--" in every optional cell.
  const unsigned columns = model != nullptr ? model->summary_columns : 0u;
  auto shows = [columns](unsigned column) { return (columns & column) != 0; };
  constexpr std::string_view kNone = "    --    ";
  auto cell = [&](bool shown, double value) {
    if (shown) {
      Write_Real_Field(report, value, 10);
    } else {
      Write_Text10_Field(report, kNone);
    }
  };
  // A profile cell shows "--" when its column is off for the model or when the profile gives no
  // value at that depth.
  auto profile_cell = [&](bool shown, const Profile_Value& v) { cell(shown && v.given, v.value); };
  auto modulus_cell = [&](bool shown, double value) {
    // A kpy of exactly zero in a shown column prints as "default", matching the note in the layer
    // paragraph.
    if (shown && value == 0.0) {
      Write_Text10_Field(report, "  default ");
    } else {
      cell(shown, value);
    }
  };
  const Row_Values values = Summary_Row_Values(state, L, top_row);
  const double kpy = top_row ? layers.rd_KpyTop[l] : layers.rd_KpyBottom[l];
  // Only the top row carries the layer number and model name; the bottom row starts with 45 blanks
  // so its cells fall in the same columns.
  if (top_row) {
    int width = 3;
    Write_Integer_Field(report, L, width);
    Write_Spaces(report, 5);
    Write_Soil_Model_Name(report, code);
    Write_Spaces(report, 3);
  } else {
    Write_Spaces(report, 45);
  }
  // Depth and unit weight are shown for every model; the cells after them depend on the column
  // bits.
  cell(true, top_row ? layers.XLayerTop[l] : layers.XLayerBottom[l]);
  Write_Spaces(report, 3);
  profile_cell(true, values.unit_weight);
  Write_Spaces(report, 3);
  profile_cell(shows(kSummaryCohesion), values.cohesion);
  Write_Spaces(report, 3);
  profile_cell(shows(kSummaryFrictionAngle), values.friction_angle);
  Write_Spaces(report, 3);
  // The qu column reads the cohesion values, under the rock strength bit.
  profile_cell(shows(kSummaryRockStrength), values.cohesion);
  Write_Spaces(report, 3);
  profile_cell(shows(kSummaryRQD), values.rqd);
  Write_Spaces(report, 3);
  // The Epsilon 50 cell is governed by the cohesion bit.
  profile_cell(shows(kSummaryCohesion), values.epsilon50);
  Write_Spaces(report, 3);
  modulus_cell(shows(kSummaryKpy), kpy);
  Write_Spaces(report, 3);
  // The same kpy value fills the kpy column or the rock modulus column, whichever the model's bits
  // select.
  modulus_cell(shows(kSummaryRockModulus), kpy);
  Write_Spaces(report, 3);
  // The krm cell reads the epsilon50 values under the krm bit.
  profile_cell(shows(kSummaryKrm), values.epsilon50);
  Write_Spaces(report, 3);
  if (Soil_Model_Is(code, Soil_Model_Code::Piedmont_Residual)) {
    constexpr std::string_view kTest[] = {"", "    SPT      ", "    CPT      ", "    DMT      ", "    PMT      "};
    // The test type and value come from the row's own point, k, so the top and bottom rows can
    // show different values.
    const int test = p.i_FieldTestType[k];
    const double values[] = {0.0, p.rd_N60[k], p.rd_ConeTipResistance[k], p.rd_DilatometerModulus[k],
                             p.rd_PressuremeterModulus[k]};
    if (test >= 1 && test <= 4) {
      report.write(kTest[test]);
      Write_Real_Field(report, values[test], 10);
    }
  } else if (Soil_Model_Is(code, Soil_Model_Code::Loess)) {
    report.write("    CPT      ");
    Write_Real_Field(report, p.rd_ConeTipResistance[k], 10);
  } else {
    // Other models fill both test cells with "--".
    Write_Text10_Field(report, kNone);
    Write_Spaces(report, 3);
    Write_Text10_Field(report, kNone);
  }
  Write_Spaces(report, 3);
  if (shows(kSummaryElasticSubgrade)) {
    // The elastic subgrade cell is 12 wide, while the "--" text fills 10.
    Write_Real_Field(report, p.rd_ElasticSubgrade[k], 12);
  } else {
    Write_Text10_Field(report, kNone);
  }
  End_Report_Line(report);
}

void Summary_Of_Soil_Properties(Engine_State& state) {
  auto& report = state.files.report;
  const int units = state.options.IUNITS;
  // Headings are written only for US customary and SI units; with general units the rows appear
  // without a heading.
  if (units == i_USCS || units == i_SI) {
    echo::Heading(report, 2, 27, "Summary of Soil Properties", 1);
    constexpr std::string_view kDashes = "-----   ----------------------------------   ----------   ----------   ----------   ----------   ----------   ----------   ----------   ----------   ----------   ----------   ----------   ----------   ------------";
    if (units == i_USCS) {
      Write_Lines(report, {"Layer               Soil Type                   Depth     Eff. Unit     Cohesion     Friction        qu           RQD      Epsilon 50      kpy       Rock Emass      krm       Test Type    Test Prop.   Elas. Subgr.", " Num.         (p-y Curve Criteria)               ft       Wt., pcf         psf      Ang., deg.       psi        percent                    pci          psi                                                  pci     ", kDashes});
    } else {
      Write_Lines(report, {"Layer               Soil Type                   Depth     Eff. Unit     Cohesion     Friction        qu           RQD      Epsilon 50       kpy      Rock Emass      krm       Test Type    Test Prop.   Elas. Subgr.", " Num.         (p-y Curve Criteria)                m       Wt., kN/m3       kPa      Ang., deg.       kPa        percent                    kN/m3         kPa                                                         ", kDashes});
    }
  }
  const int n = echo::Rows_Within(state.soil_layers.i_Number_of_Layers, kMaxLayers);
  // Each layer gives two rows, its top and its bottom.
  for (int L = 1; L <= n; ++L) {
    Summary_Row(state, L, true);
    Summary_Row(state, L, false);
  }
}

}  // namespace

bool Check_Layer_Boundaries(Engine_State& state) {
  const auto& layers = state.soil_layers;
  const std::string unit = " " + Trimmed(state.units.Unit_Depth);
  // A depth is formatted in 14 columns with 3 decimals, its leading blanks are stripped and the
  // unit is appended: 12.5 gives "12.500 ft".
  auto depth = [&unit](double d) {
    std::string text = F_Or_ES(d, 14, 3);
    // If the text had no non-blank character, find_first_not_of would return npos; the min keeps
    // the substring start within the text.
    return text.substr(std::min(text.find_first_not_of(' '), text.size())) + unit;
  };
  const bool keyword = state.run.format_tag == "VARNOP6";
  const int n = echo::Rows_Within(layers.i_Number_of_Layers, kMaxLayers);
  // Layer 1 is not checked; its top is taken from the ground surface.
  for (int L = 2; L <= n; ++L) {
    const auto l = static_cast<std::size_t>(L);
    // The tops as read, saved before Make_Layer_Tops_Continuous changed them, are compared with
    // the bottom above; only an exact match passes silently.
    const double top = state.run.rd_LayerTopAsRead[l];
    const double above = layers.XLayerBottom[l - 1];
    if (top == above) continue;
    const std::string layer = fmt::I0(L);
    const std::string upper = fmt::I0(L - 1);
    // The first overlap stops the run and ends the check; later layers are not examined.
    if (top < above) {
      std::string problem = "Problem:  Soil layer " + layer + " begins at a depth of " + depth(top) +
                            ", above the bottom of soil layer " + upper;
      std::string overlap = "          at " + depth(above) + ": the two layers overlap from " + depth(top) + " to " +
                            depth(above) + ".";
      std::string line;
      const int record_line = state.run.i_LayerRecordLine[l];
      // With no recorded input line the string stays empty and the block shows an empty line in
      // its place.
      if (record_line > 0) {
        line = "          Layer " + layer + " is given on line " + fmt::I0(record_line) + " of the input data file.";
      }
      const std::string header = Error_Head(kLayersOverlap);
      const std::initializer_list<std::string_view> block = {
          "", header, "", problem, overlap, line, "",
          "Solution: Give each soil layer a top at the depth of the bottom of the layer above it.", ""};
      Stop_With_Block_In_Both_Files(state, block, kLayersOverlap);
      return false;
    }
    // A gap is only a warning: the layer is treated as starting at the bottom above, and the check
    // moves on to the next layer.
    const std::string gap = "Soil layer " + layer + " begins at a depth of " + depth(top) +
                            ", below the bottom of soil layer " + upper + " at " + depth(above) + ".";
    const std::string moved = "Layer " + layer + " is taken to begin at " + depth(above) +
                              ", so that the layers meet: from " + depth(above) + " to " + depth(top);
    for (Text_Channel* channel : {&state.files.runtime, &state.files.report}) {
      Write_Lines(*channel, {"", "**** Warning - POSSIBLE INPUT DATA ERROR ****", "", gap, moved});
      // The sentence on how the gap is filled depends on whether the run used the keyword format.
      if (keyword) {
        Write_Lines(*channel, {"the soil model of layer " + layer + " is used, with soil properties interpolated",
                               "between those of the bottom of layer " + upper + " and the top of layer " + layer + "."});
      } else {
        Write_Lines(*channel, {"the soil model of layer " + layer + " is used, with the soil properties of the",
                               "soil strength rows at each depth."});
      }
      Write_Lines(*channel, {"Please check your data.", ""});
    }
  }
  return true;
}

void Echo_Soil_Layers(Engine_State& state) {
  auto& report = state.files.report;
  auto& layers = state.soil_layers;
  const auto& units = state.units;
  // D is the trimmed depth unit and D2 the stored one; the area and volume units are built once
  // for every layer.
  const Soil_Units u{Trimmed(units.Unit_Depth), units.Unit_Depth, echo::Per_Square(units), echo::Per_Cube(units)};
  echo::Heading(report, 2, 23, "Soil and Rock Layering Information", 1);
  Write_Lines(report, {"The soil profile is modelled using " + fmt::I0(layers.i_Number_of_Layers) + " layers", ""});
  const int n = echo::Rows_Within(layers.i_Number_of_Layers, kMaxLayers);
  for (int L = 1; L <= n; ++L) {
    // Before layer L is echoed, the top of layer L+1 is set again to L's bottom, so each paragraph
    // and the summary show continuous tops.
    if (L < n) layers.XLayerTop[static_cast<std::size_t>(L + 1)] = layers.XLayerBottom[static_cast<std::size_t>(L)];
    Echo_Layer(state, L, u);
  }
  // With no layer at all the soil ends at the pile head.
  const double lowest = n >= 1 ? layers.XLayerBottom[static_cast<std::size_t>(n)] : 0.0;
  std::string line = "(Depth of lowest layer extends ";
  // Example: a lowest layer bottom of 30 with a pile length of 35 prints -5.00, soil ending above
  // the tip; the field is F7.2.
  Put_F_Or_ES(line, lowest - state.geometry.rd_PileLength, 7, 2);
  line += " " + u.D + " below pile tip)";
  Write_Lines(report, {"", line, ""});
  // The unit weight table comes before its range warning and the summary table, which closes the
  // soil stretch.
  Echo_Unit_Weights(state, u);
  Unit_Weight_Range_Warning(state);
  Summary_Of_Soil_Properties(state);
}

}  // namespace vgo
