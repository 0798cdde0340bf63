// The "SOIL LAYERS" section: the record of every soil model, the two points of each layer in
// the property and unit-weight profiles, and the layer and point counts.
#include <gtest/gtest.h>

#include <string>

#include "input/input_test_support.h"
#include "input/keyword_reader.h"

namespace vgo {
namespace {

using testing::State_With_Input;

TEST(Soil_Layers, Every_Soil_Model_Reads_Its_Own_Record) {
  auto state = testing::State_With_Fixture("all_soil_models.vgo");
  Read_Input_Keyword_Format(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.report.text();
  const auto& layers = state->soil_layers;
  const auto& p = state->soil_profile;
  const auto& w = state->unit_weights;
  const auto& curves = state->user_py_curves;
  // Every model but massive rock, which this format refuses (below).
  ASSERT_EQ(layers.i_Number_of_Layers, 15);
  EXPECT_EQ(p.i_Number_of_Profile_Points, 30);
  EXPECT_EQ(w.i_Number_of_Unit_Weight_Points, 30);
  for (int L = 1; L <= 15; ++L) {
    const auto l = static_cast<std::size_t>(L);
    EXPECT_EQ(layers.KSOIL[l], L);
    EXPECT_EQ(layers.XLayerTop[l], 2.0 * (L - 1));
    EXPECT_EQ(layers.XLayerBottom[l], 2.0 * L);
    EXPECT_EQ(p.rd_ProfileDepth[2 * l - 1], 2.0 * (L - 1));
    EXPECT_EQ(p.rd_ProfileDepth[2 * l], 2.0 * L);
    EXPECT_EQ(w.rd_UnitWeightDepth[2 * l - 1], 2.0 * (L - 1));
    EXPECT_EQ(w.rd_UnitWeightDepth[2 * l], 2.0 * L);
  }
  // Soft clay: c, eps50 (the remark after the first record and the commas are skipped).
  EXPECT_EQ(w.rd_EffUnitWeight[1], 115.0);
  EXPECT_EQ(p.rd_Cohesion[1], 500.0);
  EXPECT_EQ(p.rd_Epsilon50[1], 0.02);
  EXPECT_EQ(w.rd_EffUnitWeight[2], 116.0);
  EXPECT_EQ(p.rd_Cohesion[2], 800.0);
  EXPECT_EQ(p.rd_Epsilon50[2], 0.01);
  // Stiff clay with free water: c, eps50, k.
  EXPECT_EQ(p.rd_Cohesion[3], 1000.0);
  EXPECT_EQ(p.rd_Epsilon50[4], 0.004);
  EXPECT_EQ(layers.rd_KpyTop[2], 500.0);
  EXPECT_EQ(layers.rd_KpyBottom[2], 600.0);
  // Stiff clay without free water: c, eps50.
  EXPECT_EQ(p.rd_Cohesion[6], 1400.0);
  EXPECT_EQ(p.rd_Epsilon50[6], 0.007);
  EXPECT_EQ(layers.rd_KpyTop[3], 0.0);
  // Stiff clay with k: the bottom record spread over two lines.
  EXPECT_EQ(w.rd_EffUnitWeight[8], 115.0);
  EXPECT_EQ(p.rd_Cohesion[8], 1600.0);
  EXPECT_EQ(p.rd_Epsilon50[8], 0.009);
  EXPECT_EQ(layers.rd_KpyBottom[4], 800.0);
  // Sand and API sand: friction angle, k.
  EXPECT_EQ(p.rd_FrictionAngle[9], 32.0);
  EXPECT_EQ(layers.rd_KpyBottom[5], 95.0);
  EXPECT_EQ(p.rd_FrictionAngle[12], 36.0);
  EXPECT_EQ(layers.rd_KpyTop[6], 100.0);
  // Liquefied sand: the unit weight alone.
  EXPECT_EQ(w.rd_EffUnitWeight[13], 60.0);
  EXPECT_EQ(w.rd_EffUnitWeight[14], 61.0);
  // Weak rock: qu in the cohesion, Eir in the modulus, RQD, krm in the strain.
  EXPECT_EQ(p.rd_Cohesion[15], 1000.0);
  EXPECT_EQ(layers.rd_KpyTop[8], 50000.0);
  EXPECT_EQ(p.rd_RQD[16], 75.0);
  EXPECT_EQ(p.rd_Epsilon50[16], 0.0004);
  // Vuggy limestone: qu.
  EXPECT_EQ(p.rd_Cohesion[18], 2100.0);
  // Piedmont: test type, N60, qc, dilatometer and pressuremeter moduli.
  EXPECT_EQ(p.i_FieldTestType[19], 1);
  EXPECT_EQ(p.rd_N60[19], 10.0);
  EXPECT_EQ(p.i_FieldTestType[20], 2);
  EXPECT_EQ(p.rd_ConeTipResistance[20], 50.0);
  // Cemented silt: c, friction angle, k, eps50.
  EXPECT_EQ(p.rd_Cohesion[21], 300.0);
  EXPECT_EQ(p.rd_FrictionAngle[22], 31.0);
  EXPECT_EQ(layers.rd_KpyBottom[11], 210.0);
  EXPECT_EQ(p.rd_Epsilon50[22], 0.004);
  // Loess: qc. Elastic subgrade: the modulus.
  EXPECT_EQ(p.rd_ConeTipResistance[24], 45.0);
  EXPECT_EQ(p.rd_ElasticSubgrade[25], 5000.0);
  EXPECT_EQ(p.rd_ElasticSubgrade[26], 5500.0);
  // User p-y: 3 points at the top, 4 at the bottom, the depth in row 0.
  EXPECT_EQ(curves.i_UserCurvePoints[27], 3);
  EXPECT_EQ(curves.i_UserCurvePoints[28], 4);
  EXPECT_EQ(curves.rd_UserCurveP[27][0], 26.0);
  EXPECT_EQ(curves.rd_UserCurveP[28][0], 28.0);
  EXPECT_EQ(curves.rd_UserCurveY[27][3], 1.0);
  EXPECT_EQ(curves.rd_UserCurveP[27][3], 150.0);
  EXPECT_EQ(curves.rd_UserCurveY[28][4], 2.0);
  EXPECT_EQ(curves.rd_UserCurveP[28][4], 200.0);
  EXPECT_EQ(w.rd_EffUnitWeight[27], 99.0);
  EXPECT_EQ(w.rd_EffUnitWeight[28], 100.0);
  EXPECT_EQ(curves.i_Number_of_User_PY_Curves, 0);  // counted by the echo
  // Frozen soil reads nothing: its points keep what the tables held.
  EXPECT_EQ(w.rd_EffUnitWeight[29], 0.0);
  EXPECT_EQ(w.rd_EffUnitWeight[30], 0.0);
  EXPECT_EQ(state->geometry.rd_GroundSurfaceDepth, 0.0);
}

TEST(Soil_Layers, Two_Layers_Fill_Four_Points) {
  auto state = State_With_Input(
      "SOIL LAYERS\n2\n1 0 10\n110 500 0.02\n112 800 0.01\n5 10 30\n120 32 0\n125 34 0\nEND\n");
  Read_Input_Keyword_Format(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  const auto& p = state->soil_profile;
  EXPECT_EQ(state->soil_layers.i_Number_of_Layers, 2);
  EXPECT_EQ(p.i_Number_of_Profile_Points, 4);
  EXPECT_EQ(state->unit_weights.i_Number_of_Unit_Weight_Points, 4);
  for (std::size_t k = 1; k <= 4; ++k) EXPECT_EQ(p.rd_ProfileDepth[k], (std::array<double, 5>{0, 0, 10, 10, 30})[k]);
  EXPECT_EQ(p.rd_Cohesion[1], 500.0);
  EXPECT_EQ(p.rd_Cohesion[2], 800.0);
  EXPECT_EQ(p.rd_Cohesion[3], 0.0);
  EXPECT_EQ(p.rd_FrictionAngle[3], 32.0);
  EXPECT_EQ(p.rd_FrictionAngle[4], 34.0);
  EXPECT_EQ(state->geometry.rd_GroundSurfaceDepth, 0.0);
}

// This format has no record for a massive rock layer's strength and modulus: the layer reads
// no record, and at "END" the run is refused, in both files alike, unless it computes the
// sections alone, which never reach the soil. A later section of layers replaces the layers
// of an earlier one, and with them a massive rock layer.
TEST(Soil_Layers, Massive_Rock_Is_Refused_Unless_The_Soil_Is_Not_Used) {
  const std::string layers =
      "SOIL LAYERS\n3\n5 5 10\n120 30 0\n120 30 0\n16 10 20\n9 20 30\n130 1500\n131 1600\n";
  auto state = State_With_Input(layers + "END\n");
  state->options.ICOM = 3;
  Read_Input_Keyword_Format(*state);
  EXPECT_EQ(state->run.i_ErrorNumber, 195);
  const std::string block = testing::Joined(
      {"***** Input Data Error No. 95 *****", "",
       "Problem:  Soil layer 2 (line 6 of the input data file) is of soil model 16 (Hard Rock).",
       "          The keyword input format has no record for the uniaxial compressive",
       "          strength and the rock modulus of a massive rock layer.", "",
       "Solution: Give the soil layers in the previous-version (VARNOP5) or the untagged input",
       "          format: the modulus values of a layer record carry the rock modulus, the",
       "          strength (c) column of the strength rows carries the compressive strength qu.", ""});
  EXPECT_EQ(state->files.runtime.text(), block);
  EXPECT_EQ(state->files.report.text(), block + testing::Stop_Lines("INP00095"));

  auto sections_only = State_With_Input(layers + "END\n");
  sections_only->options.ICOM = 2;
  Read_Input_Keyword_Format(*sections_only);
  ASSERT_EQ(sections_only->run.i_ErrorNumber, 0) << sections_only->files.report.text();
  EXPECT_EQ(sections_only->soil_layers.KSOIL[2], 16);
  EXPECT_EQ(sections_only->soil_layers.KSOIL[3], 9);
  EXPECT_EQ(sections_only->soil_profile.rd_Cohesion[6], 1600.0);

  auto replaced = State_With_Input(layers + "SOIL LAYERS\n1\n5 5 10\n120 30 0\n120 30 0\nEND\n");
  replaced->options.ICOM = 3;
  Read_Input_Keyword_Format(*replaced);
  EXPECT_EQ(replaced->run.i_ErrorNumber, 0) << replaced->files.report.text();
}

TEST(Soil_Layers, A_Count_Of_Zero_Leaves_No_Layers) {
  auto state = State_With_Input("SOIL LAYERS\n0\nEND\n");
  state->soil_layers.i_Number_of_Layers = 3;
  state->soil_profile.i_Number_of_Profile_Points = 6;
  state->soil_layers.XLayerTop[1] = 7.0;
  Read_Input_Keyword_Format(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_EQ(state->soil_layers.i_Number_of_Layers, 0);
  EXPECT_EQ(state->soil_profile.i_Number_of_Profile_Points, 0);
  EXPECT_EQ(state->unit_weights.i_Number_of_Unit_Weight_Points, 0);
  EXPECT_EQ(state->geometry.rd_GroundSurfaceDepth, 7.0);
}

TEST(Soil_Layers, Forty_Layers_Fit) {
  std::string text = "SOIL LAYERS\n40\n";
  for (int L = 1; L <= 40; ++L) text += "7 " + std::to_string(L - 1) + " " + std::to_string(L) + "\n1\n2\n";
  auto state = State_With_Input(text + "END\n");
  Read_Input_Keyword_Format(*state);
  ASSERT_EQ(state->run.i_ErrorNumber, 0);
  EXPECT_EQ(state->soil_profile.i_Number_of_Profile_Points, 80);
  EXPECT_EQ(state->soil_profile.rd_ProfileDepth[80], 40.0);
  EXPECT_EQ(state->unit_weights.rd_EffUnitWeight[80], 2.0);
}

}  // namespace
}  // namespace vgo
