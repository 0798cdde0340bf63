// The conversion to internal units: every converted quantity of US customary input, the rock
// strengths that stay in psi, the property-row count, and SI and general units left alone.
#include "input/unit_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "input/input_test_support.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Joined;
using testing::Make_State;
using testing::Stop_Lines;

// Distinct values in every entry, so a missed or doubled entry shows.
template <std::size_t N>
void Fill(std::array<double, N>& values, double base) {
  for (std::size_t i = 0; i < N; ++i) values[i] = base + static_cast<double>(i);
}

void Fill_Input(Engine_State& s) {
  s.geometry.rd_PileLength = 40.0;
  s.geometry.rd_GroundSurfaceDepth = 5.0;
  Fill(s.unit_weights.rd_UnitWeightDepth, 100.0);
  Fill(s.unit_weights.rd_EffUnitWeight, 200.0);
  Fill(s.soil_profile.rd_ProfileDepth, 300.0);
  Fill(s.soil_profile.rd_Cohesion, 400.0);
  Fill(s.soil_profile.rd_FrictionAngle, 450.0);
  Fill(s.soil_layers.XLayerTop, 500.0);
  Fill(s.soil_layers.XLayerBottom, 600.0);
  Fill(s.soil_layers.rd_KpyTop, 650.0);
  Fill(s.soil_movement.rd_SoilMovementDepth, 700.0);
  Fill(s.soil_movement.rd_SoilMovement, 750.0);
  Fill(s.section_properties.rd_Prop_Depth, 800.0);
  Fill(s.section_properties.rd_Prop_Width, 850.0);
  Fill(s.py_depths.rd_PYDepth, 900.0);
  Fill(s.py_modifiers.rd_ModifierDepth, 1000.0);
  Fill(s.py_modifiers.rd_PMultiplier, 1050.0);
  for (std::size_t j = 0; j <= kMaxUserPYCurves; ++j) {
    Fill(s.user_py_curves.rd_UserCurveP[j], 2000.0 + 100.0 * static_cast<double>(j));
  }
  for (std::size_t k = 0; k <= kMaxSections; ++k) {
    auto& r = s.sections.record[k];
    r.rd_Section_Length = 10.0 + static_cast<double>(k);
    r.rd_Section_Top = 20.0 + static_cast<double>(k);
    r.rd_Section_Bottom = 30.0 + static_cast<double>(k);
    r.rd_Section_Diameter = 36.0;
  }
  s.tip_shear.rd_TipDisplacement[1] = 0.25;
  s.load_cases.rd_Load1[1] = 5000.0;
  s.solution.rd_Tolerance = 1e-5;
  s.soil_layers.i_Number_of_Layers = 3;
  s.soil_layers.KSOIL = {};
  s.soil_layers.KSOIL[1] = 1;  // SoftClay
  s.soil_layers.KSOIL[2] = 8;  // WeakRock
  s.soil_layers.KSOIL[3] = 9;  // Vuggy LS
  s.soil_layers.KSOIL[4] = 8;  // beyond the layer count
  s.py_depths.i_Number_of_PY_Depths = 3;
  s.sections.i_Number_of_Sections = 2;
  s.section_properties.i_Number_of_Property_Points = 7;
}

TEST(ConvertUscsInput, EveryConvertedQuantityOnce) {
  auto state = Make_State();
  auto& s = *state;
  Fill_Input(s);
  s.options.IUNITS = i_USCS;
  s.options.b_InputConverted = false;
  s.run.format_tag = "VARNOP6";
  Convert_USCS_Input(s);
  EXPECT_TRUE(s.options.b_InputConverted);
  EXPECT_EQ(s.geometry.rd_PileLength, 480.0);
  EXPECT_EQ(s.geometry.rd_GroundSurfaceDepth, 60.0);
  for (std::size_t i = 1; i <= 80; ++i) {
    const double d = static_cast<double>(i);
    EXPECT_EQ(s.unit_weights.rd_UnitWeightDepth[i], (100.0 + d) * 12.0) << i;
    EXPECT_EQ(s.unit_weights.rd_EffUnitWeight[i], (200.0 + d) / 1728.0) << i;
    EXPECT_EQ(s.soil_profile.rd_ProfileDepth[i], (300.0 + d) * 12.0) << i;
    EXPECT_EQ(s.soil_layers.XLayerTop[i], (500.0 + d) * 12.0) << i;
    EXPECT_EQ(s.soil_layers.XLayerBottom[i], (600.0 + d) * 12.0) << i;
    EXPECT_EQ(s.py_modifiers.rd_ModifierDepth[i], (1000.0 + d) * 12.0) << i;
    EXPECT_EQ(s.user_py_curves.rd_UserCurveP[i][0], (2000.0 + 100.0 * d) * 12.0) << i;
    EXPECT_EQ(s.user_py_curves.rd_UserCurveP[i][1], 2000.0 + 100.0 * d + 1.0) << i;
    // Points 3..6 belong to the rock layers 2 and 3 and keep their psi.
    const bool rock = i >= 3 && i <= 6;
    EXPECT_EQ(s.soil_profile.rd_Cohesion[i], rock ? 400.0 + d : (400.0 + d) / 144.0) << i;
    EXPECT_EQ(s.soil_profile.rd_FrictionAngle[i], 450.0 + d) << i;
    EXPECT_EQ(s.soil_layers.rd_KpyTop[i], 650.0 + d) << i;
  }
  for (std::size_t i = 1; i <= 100; ++i) {
    const double d = static_cast<double>(i);
    EXPECT_EQ(s.soil_movement.rd_SoilMovementDepth[i], (700.0 + d) * 12.0) << i;
    EXPECT_EQ(s.soil_movement.rd_SoilMovement[i], 750.0 + d) << i;
    EXPECT_EQ(s.py_depths.rd_PYDepth[i], i <= 3 ? (900.0 + d) * 12.0 : 900.0 + d) << i;
  }
  for (std::size_t k = 1; k <= 40; ++k) {
    EXPECT_EQ(s.section_properties.rd_Prop_Depth[k], (800.0 + static_cast<double>(k)) * 12.0) << k;
    EXPECT_EQ(s.section_properties.rd_Prop_Width[k], 850.0 + static_cast<double>(k)) << k;
  }
  for (std::size_t k = 1; k <= 10; ++k) {
    const auto& r = s.sections.record[k];
    const double d = static_cast<double>(k);
    EXPECT_EQ(r.rd_Section_Length, (10.0 + d) * 12.0) << k;
    EXPECT_EQ(r.rd_Section_Top, (20.0 + d) * 12.0) << k;
    EXPECT_EQ(r.rd_Section_Bottom, (30.0 + d) * 12.0) << k;
    EXPECT_EQ(r.rd_Section_Diameter, 36.0) << k;
  }
  EXPECT_EQ(s.section_properties.i_Number_of_Property_Points, 4);
  EXPECT_EQ(s.tip_shear.rd_TipDisplacement[1], 0.25);
  EXPECT_EQ(s.load_cases.rd_Load1[1], 5000.0);
  EXPECT_EQ(s.solution.rd_Tolerance, 1e-5);

  // Marked converted: a second call changes nothing.
  Convert_USCS_Input(s);
  EXPECT_EQ(s.geometry.rd_PileLength, 480.0);
  EXPECT_EQ(s.section_properties.rd_Prop_Depth[1], 801.0 * 12.0);
}

TEST(ConvertUscsInput, HandCheckedSoilLayer) {
  auto state = Make_State();
  auto& s = *state;
  s.options.IUNITS = i_USCS;
  s.run.format_tag = "VARNOP6";  // each layer has its own two points
  s.geometry.rd_GroundSurfaceDepth = 5.0;
  s.soil_layers.i_Number_of_Layers = 2;
  s.soil_layers.KSOIL[1] = 1;
  s.soil_layers.XLayerTop[1] = 5.0;
  s.soil_layers.XLayerBottom[1] = 25.0;
  s.soil_profile.rd_Cohesion[1] = 500.0;
  s.unit_weights.rd_EffUnitWeight[1] = 110.0;
  s.soil_layers.KSOIL[2] = 8;
  s.soil_profile.rd_Cohesion[3] = 1500.0;
  s.soil_profile.rd_Cohesion[4] = 1500.0;
  Convert_USCS_Input(s);
  EXPECT_EQ(s.geometry.rd_GroundSurfaceDepth, 60.0);
  EXPECT_EQ(s.soil_layers.XLayerTop[1], 60.0);
  EXPECT_EQ(s.soil_layers.XLayerBottom[1], 300.0);
  EXPECT_EQ(s.soil_profile.rd_Cohesion[1], 3.4722222222222223);
  EXPECT_EQ(s.unit_weights.rd_EffUnitWeight[1], 0.06365740740740741);
  EXPECT_EQ(s.soil_profile.rd_Cohesion[3], 1500.0);
  EXPECT_EQ(s.soil_profile.rd_Cohesion[4], 1500.0);
}

// The rows of the older formats are free rows by depth: their count stays.
TEST(ConvertUscsInput, PropertyCountOfTheOlderFormatsSurvives) {
  for (const char* tag : {"VARNOP5", "3      ", "2      "}) {
    auto state = Make_State();
    auto& s = *state;
    Fill_Input(s);
    s.options.IUNITS = i_USCS;
    s.run.format_tag = tag;
    Convert_USCS_Input(s);
    EXPECT_EQ(s.section_properties.i_Number_of_Property_Points, 7) << tag;
    EXPECT_EQ(s.section_properties.rd_Prop_Depth[7], 807.0 * 12.0) << tag;
  }
}

// The bytes of the tables a conversion could touch, to show that nothing changed.
std::vector<unsigned char> Snapshot(const Engine_State& s) {
  std::vector<unsigned char> bytes;
  auto add = [&bytes](const auto& table) {
    static_assert(std::is_trivially_copyable_v<std::remove_cvref_t<decltype(table)>>);
    const auto* p = reinterpret_cast<const unsigned char*>(&table);
    bytes.insert(bytes.end(), p, p + sizeof(table));
  };
  add(s.geometry);
  add(s.unit_weights);
  add(s.soil_profile);
  add(s.soil_layers);
  add(s.soil_movement);
  add(s.section_properties);
  add(s.py_depths);
  add(s.py_modifiers);
  add(s.user_py_curves);
  add(s.sections.i_Number_of_Sections);
  for (const Pile_Section_Record& record : s.sections.record) add(record);
  return bytes;
}

TEST(ConvertInput, SiAndGeneralUnitsAreLeftAsRead) {
  struct Case {
    int iunits;
    bool marked;  // as the run marks it after reading
    void (*convert)(Engine_State&);
  };
  const Case cases[] = {
      {i_SI, true, &Convert_SI_Input},       {i_SI, true, &Convert_USCS_Input},
      {i_GENERAL, false, &Convert_SI_Input}, {i_GENERAL, true, &Convert_SI_Input},
      {i_GENERAL, false, &Convert_USCS_Input},
  };
  for (const Case& c : cases) {
    auto state = Make_State();
    auto& s = *state;
    Fill_Input(s);
    s.run.format_tag = "VARNOP6";
    s.options.IUNITS = c.iunits;
    s.options.b_InputConverted = c.marked;
    const auto before = Snapshot(s);
    c.convert(s);
    EXPECT_TRUE(s.options.b_InputConverted);
    EXPECT_TRUE(before == Snapshot(s)) << c.iunits << " " << c.marked;
  }
}

// Only an SI run that nobody marked converted scales its soil movements here.
TEST(ConvertSiInput, UnmarkedSiInputScalesSoilMovements) {
  auto state = Make_State();
  auto& s = *state;
  Fill_Input(s);
  s.run.format_tag = "VARNOP6";
  s.options.IUNITS = i_SI;
  s.options.b_InputConverted = false;
  Convert_SI_Input(s);
  EXPECT_TRUE(s.options.b_InputConverted);
  for (std::size_t i = 1; i <= 100; ++i) {
    EXPECT_EQ(s.soil_movement.rd_SoilMovement[i], (750.0 + static_cast<double>(i)) / 1000.0) << i;
    EXPECT_EQ(s.soil_movement.rd_SoilMovementDepth[i], 700.0 + static_cast<double>(i)) << i;
  }
  EXPECT_EQ(s.section_properties.i_Number_of_Property_Points, 4);
  EXPECT_EQ(s.geometry.rd_PileLength, 40.0);
}

// The older formats give free rows by depth: the rows that lie in a rock layer keep their
// compressive strength in psi, whatever their numbers, and the rows of other layers are
// divided like any strength. A row on the boundary between rock and another model serves
// both layers only when given twice (each copy belongs to the layer on its side); given once
// its unit is ambiguous and the run stops with error 95 before anything is converted.
struct Boundary_Case {
  const char* title;
  int upper_code;
  int lower_code;
  std::vector<double> depths;     // feet; the boundary is at 10 ft
  std::vector<double> strengths;  // psf in the clay layer, psi in the rock layer
  std::vector<double> expected;   // after the conversion; empty for the error
};

TEST(ConvertUscsInput, RockStrengthRowsOfTheOlderFormatsFollowTheirDepths) {
  const std::vector<Boundary_Case> cases = {
      {"clay over rock, boundary row twice", 1, 8, {0, 5, 10, 10, 20, 30},
       {288, 432, 576, 1500, 1600, 1700}, {2, 3, 4, 1500, 1600, 1700}},
      {"rock over clay, boundary row twice", 9, 1, {0, 10, 10, 20, 30},
       {1500, 1600, 576, 720, 864}, {1500, 1600, 4, 5, 6}},
      {"rock over rock, boundary row once", 8, 9, {0, 10, 30}, {1500, 1600, 1700}, {1500, 1600, 1700}},
      {"clay over sand, boundary row once", 1, 5, {0, 10, 30}, {288, 432, 576}, {2, 3, 4}},
      {"clay over rock, boundary row once", 1, 8, {0, 5, 10, 20, 30}, {288, 432, 576, 1600, 1700}, {}},
      {"rock over clay, boundary row once", 9, 1, {0, 10, 20, 30}, {1500, 500, 720, 864}, {}},
  };
  for (const Boundary_Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto state = Make_State();
    auto& s = *state;
    s.options.IUNITS = i_USCS;
    s.options.b_InputConverted = false;
    s.run.format_tag = "Pile   ";
    s.geometry.rd_PileLength = 30.0;
    s.soil_layers.i_Number_of_Layers = 2;
    s.soil_layers.KSOIL[1] = c.upper_code;
    s.soil_layers.KSOIL[2] = c.lower_code;
    s.soil_layers.XLayerTop[1] = 0.0;
    s.soil_layers.XLayerBottom[1] = 10.0;
    s.soil_layers.XLayerTop[2] = 10.0;
    s.soil_layers.XLayerBottom[2] = 30.0;
    s.soil_profile.i_Number_of_Profile_Points = static_cast<int>(c.depths.size());
    for (std::size_t k = 1; k <= c.depths.size(); ++k) {
      s.soil_profile.rd_ProfileDepth[k] = c.depths[k - 1];
      s.soil_profile.rd_Cohesion[k] = c.strengths[k - 1];
    }
    Convert_USCS_Input(s);
    if (!c.expected.empty()) {
      EXPECT_EQ(s.run.i_ErrorNumber, 0);
      for (std::size_t k = 1; k <= c.expected.size(); ++k) {
        EXPECT_EQ(s.soil_profile.rd_Cohesion[k], c.expected[k - 1]) << k;
      }
      continue;
    }
    EXPECT_EQ(s.run.i_ErrorNumber, 195);
    const int rock = c.upper_code == 1 ? 2 : 1;
    const int other = 3 - rock;
    const std::string block =
        Joined({"**** Input Data Error No. 95 ****", "",
                "Problem:  The soil strength row at a depth of 10.000 ft is given once, but it lies on the boundary",
                "          between layer 1 and layer 2: the strength of rock layer " + std::to_string(rock) + " is in psi,",
                "          that of layer " + std::to_string(other) + " in psf.",
                "Solution: Give the row twice at that depth, first with the strength of the upper layer,",
                "          then with the strength of the lower layer."});
    EXPECT_EQ(s.files.runtime.text(), block);
    EXPECT_EQ(s.files.report.text(), block + Stop_Lines("INP00095"));
    // Nothing is converted.
    EXPECT_EQ(s.geometry.rd_PileLength, 30.0);
    for (std::size_t k = 1; k <= c.depths.size(); ++k) EXPECT_EQ(s.soil_profile.rd_Cohesion[k], c.strengths[k - 1]);
  }
}

}  // namespace
}  // namespace vgo
