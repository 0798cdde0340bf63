// The ranges of the input values. The readers and the echo keep their own checks with their
// own numbers; what they leave open (a negative bar area, a zero section length, a value that
// is not a number or so large that its square is not) is refused here, before the input is
// converted, so that no computation ever starts from a value no pile or soil can have.
#include "input/input_validation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "core/array_index.h"
#include "core/engine_state.h"
#include "core/error_catalogue.h"
#include "core/fortran_format.h"
#include "core/internal_checks.h"
#include "core/messages.h"
#include "input/section_records.h"
#include "soil/soil_models.h"
#include "soil/soil_properties.h"

namespace vgo {

namespace {

struct Range {
  double low;
  double high;
  bool low_excluded;
  std::string_view words;
  bool high_excluded = false;
  // A value other than 0 is at least this large in magnitude.
  double smallest = 0.0;
};

constexpr double kLen = kLargestInputLength;
constexpr double kMag = kLargestInputMagnitude;
constexpr double kTiny = kSmallestNonZeroInput;
// Every value is bounded from below too, in magnitude where it may be 0 or of either sign, so
// that no product or quotient of the computation (nor a result that follows a load or a depth
// as given) leaves the normal range of a double.
constexpr Range kAnyLength{-kLen, kLen, false, "from -1.0E+10 to 1.0E+10, and 0 or at least 1.0E-100 in magnitude",
                           false, kTiny};
constexpr Range kPositiveLength{kSmallestInputLength, kLen, false, "from 1.0E-10 to 1.0E+10"};
constexpr Range kNonNegativeLength{0.0, kLen, false, "0, or from 1.0E-100 to 1.0E+10", false, kTiny};
constexpr Range kAnyMagnitude{-kMag, kMag, false, "from -1.0E+20 to 1.0E+20, and 0 or at least 1.0E-100 in magnitude",
                              false, kTiny};
constexpr Range kPositive{kSmallestInputMagnitude, kMag, false, "from 1.0E-20 to 1.0E+20"};
constexpr Range kNonNegative{0.0, kMag, false, "0, or from 1.0E-100 to 1.0E+20", false, kTiny};
// The tolerance is only compared with the changes of deflection, never multiplied into a
// result; the keyword format's own limits reach down to 2.54E-22 m.
constexpr Range kTolerance{0.0, kMag, false, "from 0 to 1.0E+20"};
constexpr Range kLossFraction{0.0, 1.0, false, "from 0 to 1"};
constexpr Range kPercent{0.0, 100.0, false, "from 0 to 100"};
// A pile is cut into at most 500 increments; a printing increment beyond them prints the head alone.
constexpr int kMostIncrements = 500;
constexpr Range kFrictionAngle{0.0, 90.0, false, "from 0 to 90 degrees"};
// The ground is a surface and the pile stands in it: neither may reach the horizontal, where
// the vertical depths along the pile (position times the cosine of the batter) vanish.
constexpr Range kInclination{-90.0, 90.0, true, "above -90 and below 90 degrees", true};
// The clay criteria scale the ultimate resistance by 1 / (1 - tan theta) where the pile moves
// into rising ground; at 45 degrees that factor has no value and beyond it turns negative.
constexpr Range kEffectiveSlope{-45.0, 45.0, true, "above -45 and below 45 degrees", true};

// A NaN fails both comparisons and so every range.
bool Within(double v, const Range& r) {
  return (r.low_excluded ? v > r.low : v >= r.low) && (r.high_excluded ? v < r.high : v <= r.high) &&
         (v == 0.0 || std::fabs(v) >= r.smallest);
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

void Stop_Out_Of_Range(Engine_State& state, std::string_view record, std::string_view what, std::string_view value,
                       std::string_view range) {
  std::string problem = "Problem:  ";
  problem += record;
  problem += ": ";
  problem += what;
  problem += " is ";
  problem += value;
  problem += ",";
  std::string allowed = "          outside its allowed range, ";
  allowed += range;
  allowed += ".";
  const std::string header = Error_Head(kValueOutOfRange);
  const std::initializer_list<std::string_view> block = {
      "", header, "", problem, allowed, "", "Solution: Correct the value in the input data file.", ""};
  Stop_With_Block_In_Both_Files(state, block, kValueOutOfRange);
}

// The checks of one record: each call tests one value and stops the run at the first that is
// out of its range.
class Record_Check {
 public:
  Record_Check(Engine_State& state, std::string record) : state_(state), record_(std::move(record)) {}

  bool operator()(std::string_view what, double value, const Range& range) {
    if (Within(value, range)) return true;
    Stop_Value_Out_Of_Range(state_, record_, what, value, range.words);
    return false;
  }
  bool Count(std::string_view what, long long value, long long low, long long high) {
    if (value >= low && value <= high) return true;
    Stop_Count_Out_Of_Range(state_, record_, what, value, low, high);
    return false;
  }
  // The depth of row k of a list by depth: a length, and not above the depth of the row before.
  template <typename Depths>
  bool Depth_In_Order(const Depths& depths, int k) {
    const auto i = static_cast<std::size_t>(k);
    return (*this)("the depth", depths[i], kAnyLength) &&
           (k == 1 || (*this)("the depth", depths[i], {depths[i - 1], kLargestInputLength, false,
                                                       "not above the depth of the row before"}));
  }
  bool Top_Bottom(std::string_view what, const vgo::Top_Bottom& v, const Range& range) {
    const std::string name(what);
    return (*this)(name + " at the top", v.top, range) && (*this)(name + " at the bottom", v.bottom, range);
  }

 private:
  Engine_State& state_;
  std::string record_;
};

std::string Of(std::string_view what, int k) { return Numbered(what, k); }

// The Piedmont criterion forms its initial modulus from the field test with coefficients for
// pounds and inches or kilonewtons and metres; in general units it has none, and the layer
// would resist nothing, the run ending as a bearing failure of the pile. Input Data Error No.
// 95, as for a layer whose values the older formats cannot carry.
bool Model_Has_Units(Engine_State& state, int L) {
  const int code = state.soil_layers.KSOIL[At(L)];
  const int iunits = state.options.IUNITS;
  if (!Soil_Model_Is(code, Soil_Model_Code::Piedmont_Residual) || iunits == i_USCS || iunits == i_SI) return true;
  std::string problem = "Problem:  Soil layer ";
  fmt::put_I0(problem, L);
  problem += " is of soil model ";
  fmt::put_I0(problem, code);
  problem += " (";
  problem += Soil_Model_Of_Code(code)->long_name;
  problem += "), whose initial";
  const std::string header = Error_Head(kFieldTestModulusInGeneralUnits);
  const std::initializer_list<std::string_view> block = {
      "", header, "", problem,
      "          modulus is formed from its field test with coefficients for US customary",
      "          and SI units only. In general units the layer would offer no resistance.", "",
      "Solution: Give the input in US customary or SI units, or give this layer another",
      "          soil model.", ""};
  Stop_With_Block_In_Both_Files(state, block, kFieldTestModulusInGeneralUnits);
  return false;
}

// The models whose eps50 or k, when not given, the criterion takes from a table by strength
// or friction angle in US customary and SI units. General units have no such table: a soft
// clay would form its curve from an eps50 of 0 (a modulus that is not a number), a stiff clay
// stop in the middle of the run, a sand end with a runtime error and a cemented silt resist
// nothing at small deflection. The value is asked for at input instead.
bool Needs_Epsilon50_In_General_Units(int code) {
  return Soil_Model_Is(code, Soil_Model_Code::Soft_Clay) ||
         Soil_Model_Is(code, Soil_Model_Code::Stiff_Clay_With_Free_Water) ||
         Soil_Model_Is(code, Soil_Model_Code::Stiff_Clay_Without_Free_Water) ||
         Soil_Model_Is(code, Soil_Model_Code::Stiff_Clay_Without_Free_Water_K) ||
         Soil_Model_Is(code, Soil_Model_Code::Cemented_Silt);
}

// eps50 of layer L is above 0 over the whole layer: at the layer's two points in the keyword
// format; in the older formats, whose strength rows run by depth, at every row that serves the
// layer (within it, or on its top or bottom as the row on the layer's side of a step) and where
// its middle falls between rows.
bool Epsilon50_Given(const Engine_State& state, int L) {
  const auto& profile = state.soil_profile;
  const auto& layers = state.soil_layers;
  if (state.run.format_tag == "VARNOP6") {
    return profile.rd_Epsilon50[At(2 * L - 1)] > 0.0 && profile.rd_Epsilon50[At(2 * L)] > 0.0;
  }
  const double top = layers.XLayerTop[At(L)];
  const double bottom = layers.XLayerBottom[At(L)];
  if (!(Interpolate_Epsilon50_At_Depth(state, (top + bottom) / 2.0) > 0.0)) return false;
  const auto& depths = profile.rd_ProfileDepth;
  const int n = Checked_Count(profile.i_Number_of_Profile_Points, kMaxProfilePoints, "soil strength points");
  for (int k = 1; k <= n; ++k) {
    const double depth = depths[At(k)];
    const bool first_at_depth = k == 1 || depths[At(k - 1)] != depth;
    const bool last_at_depth = k == n || depths[At(k + 1)] != depth;
    const bool serves = (depth > top && depth < bottom) || (depth == top && last_at_depth) ||
                        (depth == bottom && first_at_depth);
    if (serves && !(profile.rd_Epsilon50[At(k)] > 0.0)) return false;
  }
  return true;
}

void Stop_Without_Default_In_General_Units(Engine_State& state, int L, std::string_view value) {
  std::string problem = "Problem:  No value of ";
  problem += value;
  problem += " greater than zero was input";
  std::string layer = "          for soil layer number ";
  fmt::put_I0(layer, L);
  layer += ", of soil model ";
  layer += Soil_Model_Of_Code(state.soil_layers.KSOIL[At(L)])->long_name;
  layer += ", in general units.";
  std::string no_default = "          General units have no default value of ";
  no_default += value;
  no_default += ".";
  std::string solution = "Solution:  Please input a value of ";
  solution += value;
  solution += " greater than zero for the layer.";
  const std::string header = Error_Head(kNoValueInGeneralUnits);
  const std::initializer_list<std::string_view> block = {
      "", header, "", problem, layer, no_default, "", solution, ""};
  Stop_With_Block_In_Both_Files(state, block, kNoValueInGeneralUnits);
}

// In general units, every layer whose model takes a default eps50 or k in the other unit
// systems gives its own.
bool Defaults_Not_Needed(Engine_State& state) {
  if (state.options.IUNITS == i_USCS || state.options.IUNITS == i_SI) return true;
  const auto& layers = state.soil_layers;
  const int n = Checked_Count(layers.i_Number_of_Layers, kMaxLayers, "layers");
  for (int L = 1; L <= n; ++L) {
    const int code = layers.KSOIL[At(L)];
    if (Needs_Epsilon50_In_General_Units(code) && !Epsilon50_Given(state, L)) {
      Stop_Without_Default_In_General_Units(state, L, "Epsilon-50");
      return false;
    }
    const Soil_Model* model = Soil_Model_Of_Code(code);
    // A k at or below 1E-10 as given is the request for the default (the echo says so).
    if (model != nullptr && model->default_k && !(layers.rd_KpyTop[At(L)] > 1.0e-10)) {
      Stop_Without_Default_In_General_Units(state, L, "the p-y subgrade modulus k");
      return false;
    }
  }
  return true;
}

bool Concrete_Type(int type) {
  return type <= kCasedShaftWithCore || Is_Prestressed(type);
}

bool Bars_Valid(Record_Check& check, const Pile_Section_Record& r) {
  if (!check.Count("the number of bars", r.i_Number_of_Bars, 0, kMaxBars)) return false;
  if (r.i_Number_of_Bars == 0) return true;
  if (!check("the yield stress of the bars", r.rd_Rebar_Yield_Stress, kPositive) ||
      !check("the modulus of elasticity of the bars", r.rd_Rebar_Modulus, kPositive)) {
    return false;
  }
  if (r.b_Rebar_In_Circle) {
    return check.Count("the number of bars per bundle", r.i_Bars_Per_Bundle, 1, kMaxBars) &&
           check.Count("the number of bar positions", r.i_Bar_Positions, 1, kMaxBars) &&
           check("the bar diameter", r.rd_Circle_Bar_Diameter, kPositiveLength) &&
           check("the bar area", r.rd_Circle_Bar_Area, kPositive) &&
           check("the cover over the bars", r.rd_Rebar_Cover, kAnyLength);
  }
  const auto& bars = r.Record_Bar_Arrays;
  for (int k = 1; k <= r.i_Number_of_Bars; ++k) {
    if (!check(Of("the diameter of bar ", k), bars.rd_Diameter[At(k)], kPositiveLength) ||
        !check(Of("the area of bar ", k), bars.rd_Area[At(k)], kPositive) ||
        !check(Of("the x position of bar ", k), bars.rd_X[At(k)], kAnyLength) ||
        !check(Of("the y position of bar ", k), bars.rd_Y[At(k)], kAnyLength)) {
      return false;
    }
  }
  return true;
}

bool Strands_Valid(Record_Check& check, const Pile_Section_Record& r) {
  if (!check.Count("the number of strands", r.i_Number_of_Strands, 0, kMaxStrands)) return false;
  if (r.i_Number_of_Strands == 0) return true;
  if (!check("the prestressing force", r.rd_Prestress_Force, kNonNegative) ||
      !check("the fraction of prestress loss", r.rd_Prestress_Loss, kLossFraction) ||
      !check("the cover over the strands", r.rd_Strand_Cover, kAnyLength)) {
    return false;
  }
  const auto& strands = r.Record_Bar_Arrays;
  for (int k = 1; k <= r.i_Number_of_Strands; ++k) {
    if (!check(Of("the x position of strand ", k), strands.rd_X[At(k)], kAnyLength) ||
        !check(Of("the y position of strand ", k), strands.rd_Y[At(k)], kAnyLength)) {
      return false;
    }
  }
  return true;
}

bool Elastic_Valid(Record_Check& check, const Pile_Section_Record& r) {
  const auto& e = r.elastic;
  const int shape = r.Elastic_Shape_Code;
  if (!check("the elastic modulus", e.rd_Elastic_Modulus, kPositive) ||
      !check.Top_Bottom("the width", e.rd_Elastic_Width, kPositiveLength) ||
      !check.Top_Bottom("the cross-sectional area", e.rd_Elastic_Area, kPositive) ||
      !check.Top_Bottom("the moment of inertia", e.rd_Elastic_Inertia, kPositive)) {
    return false;
  }
  if (r.Section_Type_Code == kElasticPlasticPile &&
      !check.Top_Bottom("the plastic moment", e.rd_Plastic_Moment, kPositive)) {
    return false;
  }
  const bool h_pile = shape == kShapeHStrongAxis || shape == kShapeHWeakAxis;
  if ((shape == kShapeRectangle || shape == kShapePipe || h_pile) &&
      !check.Top_Bottom(shape == kShapePipe ? "the wall thickness" : "the depth", e.rd_Elastic_Depth, kPositiveLength)) {
    return false;
  }
  if (h_pile && (!check("the flange thickness", e.rd_Flange_Thickness, kPositiveLength) ||
                 !check("the web thickness", e.rd_Web_Thickness, kPositiveLength))) {
    return false;
  }
  return shape != kShapeEmbeddedPole || check("the diameter of the drilled hole", r.rd_Section_Diameter, kPositiveLength);
}

bool User_Curves_Valid(Record_Check& check, const User_M_EI_Data& user) {
  const int thrusts = Checked_Count(user.i_Number_of_User_Thrusts, kMaxUserThrusts, "user curve thrusts");
  for (int t = 1; t <= thrusts; ++t) {
    if (!check(Of("the axial thrust of curve ", t), user.rd_User_Thrust[At(t)], kAnyMagnitude)) return false;
    const int points = Checked_Count(user.i_User_Point_Count[At(t)], kMaxUserPoints, "user curve points");
    for (int p = 1; p <= points; ++p) {
      const std::string point = Of(" of curve ", t) + Of(" at point ", p);
      if (!check("the moment" + point, user.rd_User_Moment[At(p)][At(t)], kAnyMagnitude) ||
          !check("the bending stiffness" + point, user.rd_User_EI[At(p)][At(t)], kAnyMagnitude)) {
        return false;
      }
    }
  }
  return true;
}

bool Any_Finite_List(Record_Check& check, std::string_view what, const double* values, int n, const Range& range) {
  for (int k = 1; k <= n; ++k) {
    if (!check(Of(what, k), values[k], range)) return false;
  }
  return true;
}

// Only what the file gave and the run goes on to read is checked: the start values of what it
// did not give are no value of the user's. An analysis of bending stiffness alone (type 2)
// reads the sections and the thrusts with the loads that give them; the older formats read no
// pile, soil, loading or solution record for it, and no analysis of that type reads the
// solution control, the pile geometry, the soil or the distributed loads of a keyword file.
bool Reads_Pile_And_Soil(const Engine_State& state) { return state.options.ICOM != kSectionsOnly; }

// The untagged format reads its strength rows (with its unit weights and p-y modifiers) only
// where it gives unit weights, whatever count of rows it states.
bool Strength_Rows_Read(const Engine_State& state) {
  if (!Reads_Pile_And_Soil(state)) return false;
  const bool untagged = state.run.format_tag != "VARNOP6" && state.run.format_tag != "VARNOP5";
  return !untagged || state.unit_weights.i_Number_of_Unit_Weight_Points != 0;
}

}  // namespace

void Stop_Value_Out_Of_Range(Engine_State& state, std::string_view record, std::string_view what, double value,
                             std::string_view range) {
  Stop_Out_Of_Range(state, record, what, Trimmed(Message_ES(value, 14, 6)), range);
}

void Stop_Count_Out_Of_Range(Engine_State& state, std::string_view record, std::string_view what, long long value,
                             long long low, long long high) {
  Stop_Out_Of_Range(state, record, what, fmt::I0(value), "from " + fmt::I0(low) + " to " + fmt::I0(high));
}

bool Validate_Solution_Control(Engine_State& state) {
  const auto& solution = state.solution;
  Record_Check check(state, "Solution control");
  return check("the convergence tolerance", solution.rd_Tolerance, kTolerance) &&
         check("the deflection limit", solution.rd_Max_Deflection, kPositiveLength) &&
         check.Count("the printing increment", solution.i_Print_Increment, 1, kMostIncrements);
}

bool Validate_Pile_Geometry(Engine_State& state) {
  const auto& geometry = state.geometry;
  Record_Check check(state, "Pile geometry");
  return check("the pile length", geometry.rd_PileLength, kPositiveLength) &&
         check("the depth of the ground surface", geometry.rd_GroundSurfaceDepth, kAnyLength) &&
         check("the ground slope", Degrees(geometry.rd_GroundSlope), kInclination) &&
         check("the batter angle", Degrees(geometry.rd_BatterAngle), kInclination) &&
         check("the ground slope less the batter angle", Degrees(geometry.rd_EffectiveSlope),
               kEffectiveSlope);
}

bool Validate_Property_Rows(Engine_State& state) {
  const auto& rows = state.section_properties;
  // The keyword format forms the rows from its sections, which are checked as read.
  if (state.run.format_tag == "VARNOP6") return true;
  // The rows' stiffness and area are the pile's only where no section or user curve gives them.
  const int icom = state.options.ICOM;
  const Range& stiffness = icom == kConstantEI || icom == kNonlinearEIWithoutCurves ? kPositive : kNonNegative;
  const int n = Checked_Count(rows.i_Number_of_Property_Points, kMaxPropertyRows, "pile property rows");
  for (int k = 1; k <= n; ++k) {
    const auto i = At(k);
    Record_Check check(state, Of("Pile property row ", k));
    if (!check.Depth_In_Order(rows.rd_Prop_Depth, k) ||
        !check("the width", rows.rd_Prop_Width[i], kPositiveLength) ||
        !check("the moment of inertia", rows.rd_Prop_Inertia[i], stiffness) ||
        !check("the cross-sectional area", rows.rd_Prop_Area[i], stiffness) ||
        !check("the modulus of elasticity", rows.rd_Prop_Modulus[i], stiffness)) {
      return false;
    }
  }
  return true;
}

bool Validate_Section_Record(Engine_State& state, int s) {
  const auto& r = state.sections.record[At(s)];
  const int type = r.Section_Type_Code;
  Record_Check check(state, Of("Section ", s));
  // An older-format section takes its length from property rows, which an analysis of bending
  // stiffness alone does not read.
  const bool length_given = state.run.format_tag == "VARNOP6" || Reads_Pile_And_Soil(state);
  if (length_given && !check("the section length", r.rd_Section_Length, kPositiveLength)) return false;
  if (type == kElasticPile || type == kElasticPlasticPile) return Elastic_Valid(check, r);
  if (type == kUserBendingStiffness) return User_Curves_Valid(check, r.user_m_ei);
  if (type > kOctagonalHollowPrestressed) return true;
  if (type == kRectangularConcrete) {
    if (!check("the width", r.rd_Rect_Width, kPositiveLength) || !check("the depth", r.rd_Rect_Depth, kPositiveLength)) {
      return false;
    }
  } else if (r.rd_Section_Diameter > 0.0 && !check("the diameter", r.rd_Section_Diameter, kPositiveLength)) {
    // A diameter that is not positive is refused with the checks of the section geometry.
    return false;
  }
  if (Is_Hollow_Prestressed(type) && !check("the void diameter", r.rd_Void_Diameter, kAnyLength)) return false;
  if (type == kCasedShaft || type == kCasedShaftWithCore || type == kSteelPipe) {
    if (!check("the wall thickness", r.rd_Shell_Thickness, kPositiveLength) ||
        !check("the yield stress of the steel", r.rd_Shell_Yield_Stress, kPositive) ||
        !check("the modulus of the steel", r.rd_Shell_Modulus, kPositive)) {
      return false;
    }
  }
  if (type == kCasedShaftWithCore &&
      (!check("the core diameter", r.rd_Core_Diameter, kPositiveLength) ||
       !check("the core wall thickness", r.rd_Core_Thickness, kPositiveLength) ||
       !check("the yield stress of the core", r.rd_Core_Yield_Stress, kPositive) ||
       !check("the modulus of the core", r.rd_Core_Modulus, kPositive))) {
    return false;
  }
  if (!Concrete_Type(type)) return true;
  if (!check("the compressive strength of concrete", r.rd_fc, kPositive) ||
      !check("the aggregate size", r.rd_Aggregate_Size, kNonNegativeLength) ||
      (r.b_Override_Tensile_Strength && !check("the tensile strength of concrete", r.rd_Tensile_Strength, kPositive))) {
    return false;
  }
  return type >= kCircularSolidPrestressed ? Strands_Valid(check, r) : Bars_Valid(check, r);
}

bool Validate_Soil_Layers(Engine_State& state) {
  const auto& layers = state.soil_layers;
  const auto& profile = state.soil_profile;
  const auto& weights = state.unit_weights;
  const int n = Checked_Count(layers.i_Number_of_Layers, kMaxLayers, "layers");
  for (int L = 1; L <= n; ++L) {
    const auto l = At(L);
    Record_Check check(state, Of("Soil layer ", L));
    if (!check("the depth of the top", layers.XLayerTop[l], kAnyLength) ||
        !check("the depth of the bottom", layers.XLayerBottom[l],
               {layers.XLayerTop[l], kLen, false, "not above the top of the layer"}) ||
        !check("the subgrade modulus k at the top", layers.rd_KpyTop[l], kAnyMagnitude) ||
        !check("the subgrade modulus k at the bottom", layers.rd_KpyBottom[l], kAnyMagnitude) ||
        !Model_Has_Units(state, L)) {
      return false;
    }
  }
  const int points = Strength_Rows_Read(state) ? Checked_Count(profile.i_Number_of_Profile_Points, kMaxProfilePoints, "soil strength points") : 0;
  for (int k = 1; k <= points; ++k) {
    const auto p = At(k);
    Record_Check check(state, Of("Soil strength row ", k));
    if (!check.Depth_In_Order(profile.rd_ProfileDepth, k) ||
        !check("the cohesion or rock strength", profile.rd_Cohesion[p], kNonNegative) ||
        !check("the strain factor", profile.rd_Epsilon50[p], kNonNegative) ||
        !check("the friction angle", profile.rd_FrictionAngle[p], kFrictionAngle) ||
        !check("the RQD", profile.rd_RQD[p], kPercent) || !check("N60", profile.rd_N60[p], kNonNegative) ||
        !check("the cone tip resistance", profile.rd_ConeTipResistance[p], kNonNegative) ||
        !check("the dilatometer modulus", profile.rd_DilatometerModulus[p], kNonNegative) ||
        !check("the pressuremeter modulus", profile.rd_PressuremeterModulus[p], kNonNegative) ||
        !check("the elastic subgrade modulus", profile.rd_ElasticSubgrade[p], kNonNegative)) {
      return false;
    }
  }
  const int weight_points = Checked_Count(weights.i_Number_of_Unit_Weight_Points, kMaxProfilePoints, "unit weight points");
  for (int k = 1; k <= weight_points; ++k) {
    const auto p = At(k);
    Record_Check check(state, Of("Unit weight row ", k));
    if (!check.Depth_In_Order(weights.rd_UnitWeightDepth, k) ||
        !check("the effective unit weight", weights.rd_EffUnitWeight[p], kNonNegative)) {
      return false;
    }
  }
  // The depths of the printed p-y curves are read only where the curves are printed.
  const auto& printed = state.py_depths;
  const int depths =
      state.options.PrintPYCurves != 0 ? Checked_Count(printed.i_Number_of_PY_Depths, kMaxPrintedDepths, "printed p-y depths") : 0;
  for (int k = 1; k <= depths; ++k) {
    Record_Check check(state, Of("Printed p-y curve ", k));
    if (!check("the depth", printed.rd_PYDepth[At(k)], kAnyLength)) return false;
  }
  if (!Defaults_Not_Needed(state)) return false;
  const auto& curves = state.user_py_curves;
  for (int L = 1; L <= n; ++L) {
    if (!Soil_Model_Is(layers.KSOIL[At(L)], Soil_Model_Code::User_Input)) continue;
    for (int j : {2 * L - 1, 2 * L}) {
      Record_Check check(state, Of("User p-y curve ", j));
      const int m = Checked_Count(curves.i_UserCurvePoints[At(j)], kMaxUserCurvePoints, "user p-y curve points");
      if (!Any_Finite_List(check, "the deflection y of point ", curves.rd_UserCurveY[At(j)].data(), m, kAnyLength) ||
          !Any_Finite_List(check, "the resistance p of point ", curves.rd_UserCurveP[At(j)].data(), m, kAnyMagnitude)) {
        return false;
      }
    }
  }
  return true;
}

bool Validate_Load_Cases(Engine_State& state) {
  const auto& cases = state.load_cases;
  if (!state.options.UseLRFD) {
    const int n = Checked_Count(cases.i_Number_of_Load_Cases, kMaxLoadCases, "load cases");
    for (int k = 1; k <= n; ++k) {
      Record_Check check(state, Of("Load case ", k));
      if (!check("the first pile-head condition", cases.rd_Load1[At(k)], kAnyMagnitude) ||
          !check("the second pile-head condition", cases.rd_Load2[At(k)], kAnyMagnitude) ||
          !check("the axial load", cases.rd_AxialLoad[At(k)], kAnyMagnitude)) {
        return false;
      }
    }
  }
  const auto& dist = state.dist_loads;
  const int m = Reads_Pile_And_Soil(state) ? Checked_Count(dist.i_Number_of_Dist_Load_Points, kMaxDistLoadPoints, "distributed load points") : 0;
  for (int k = 1; k <= m; ++k) {
    Record_Check check(state, Of("Distributed load point ", k));
    if (!check("the depth", dist.rd_DistLoadDepth[At(k)], kAnyLength) ||
        !check("the load", dist.rd_DistLoad[At(k)], kAnyMagnitude)) {
      return false;
    }
  }
  return true;
}

bool Validate_LRFD_Tables(Engine_State& state) {
  const auto& lrfd = state.lrfd;
  if (!state.options.UseLRFD) return true;
  const int loads = Checked_Count(lrfd.i_Number_of_LRFD_Loads, kMaxLRFDLoads, "LRFD loads");
  for (int i = 1; i <= loads; ++i) {
    const auto l = At(i);
    Record_Check check(state, Of("LRFD load ", i));
    if (!check("the shear", lrfd.rd_LRFDShear[l], kAnyMagnitude) ||
        !check("the moment", lrfd.rd_LRFDMoment[l], kAnyMagnitude) ||
        !check("the axial load", lrfd.rd_LRFDAxial[l], kAnyMagnitude)) {
      return false;
    }
    const int points = Checked_Count(lrfd.i_Number_of_LRFD_Dist_Points[l], kMaxLRFDDistPoints, "LRFD load points");
    for (int p = 1; p <= points; ++p) {
      if (!check(Of("the depth of distributed load point ", p), lrfd.rd_LRFDDistDepth[At(p)][l], kAnyLength) ||
          !check(Of("the distributed load of point ", p), lrfd.rd_LRFDDistLoad[At(p)][l], kAnyMagnitude)) {
        return false;
      }
    }
  }
  // A resistance factor of 0 (of either sign) stands for the default that the report prints.
  // Real factors lie near 0.5 to 1; far below them the factored capacity prints as 0.00 and
  // the ratio of moment to capacity outgrows its field.
  constexpr Range kResistance{0.01, 1.0, false, "from 0.01 to 1 (0 takes the default)"};
  const int combinations = Checked_Count(lrfd.i_Number_of_LRFD_Combinations, kMaxLRFDCombinations, "LRFD combinations");
  for (int j = 1; j <= combinations; ++j) {
    const auto c = At(j);
    Record_Check check(state, Of("LRFD load combination ", j));
    for (int t = 1; t <= kNumberOfLRFDLoadTypes; ++t) {
      if (!check(Of("the load factor of load type ", t), lrfd.rd_LoadFactor[At(t)][c], kAnyMagnitude)) return false;
    }
    const double moment = lrfd.rd_ResistanceFactorMoment[c];
    const double shear = lrfd.rd_ResistanceFactorShear[c];
    if ((moment != 0.0 && !check("the resistance factor for moment", moment, kResistance)) ||
        (shear != 0.0 && !check("the resistance factor for shear", shear, kResistance))) {
      return false;
    }
  }
  return true;
}

void Validate_Input(Engine_State& state) {
  auto& layers = state.soil_layers;
  const bool pile_and_soil = Reads_Pile_And_Soil(state);
  if (pile_and_soil &&
      (!Validate_Solution_Control(state) || !Validate_Pile_Geometry(state) || !Validate_Property_Rows(state))) {
    return;
  }
  const int icom = state.options.ICOM;
  // The older formats carry their section records into the table only where a section is
  // computed.
  if (state.run.format_tag == "VARNOP6" || icom == kSectionsOnly || icom == kComputedNonlinearEI) {
    const int n = Checked_Count(state.sections.i_Number_of_Sections, kMaxSections, "sections");
    for (int s = 1; s <= n; ++s) {
      if (!Validate_Section_Record(state, s)) return;
    }
    // The older formats give the thrusts of the sections' curves themselves; the keyword
    // format builds them from the load cases checked below.
    if (state.run.format_tag != "VARNOP6") {
      const auto& list = state.axial_thrusts;
      const int thrusts = Checked_Count(list.i_Number_of_Axial_Thrusts, kMaxAxialThrusts, "axial thrusts");
      Record_Check check(state, "Axial thrusts");
      if (!Any_Finite_List(check, "the thrust ", list.Axial_Thrust.data(), thrusts, kAnyMagnitude)) return;
    }
  }
  if ((pile_and_soil && !Validate_Soil_Layers(state)) || !Validate_Load_Cases(state) || !Validate_LRFD_Tables(state)) {
    return;
  }
  // The echo announces the internal default for a k at or below 1E-10; the criteria take the
  // default for a k of 0.
  const int n = Checked_Count(layers.i_Number_of_Layers, kMaxLayers, "layers");
  for (int L = 1; L <= n; ++L) {
    const auto l = At(L);
    const Soil_Model* model = Soil_Model_Of_Code(layers.KSOIL[l]);
    if (model != nullptr && model->default_k && layers.rd_KpyTop[l] <= 1.0e-10) layers.rd_KpyTop[l] = 0.0;
  }
}

}  // namespace vgo
