// The soil model table: keys, report names, the blank-padded comparison and the rock-like
// models.
#include "soil/soil_models.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Make_State;

TEST(SoilModelTable, KeysAndLongNamesByCode) {
  struct Row {
    int code;
    const char* key;
    const char* long_name;
  };
  const Row rows[] = {
      {1, "SoftClay  ", "Soft Clay"},
      {2, "StfClyBW  ", "Stiff Clay with Free Water"},
      {3, "StfClyAW  ", "Stiff Clay w/o Free Water"},
      {4, "StfClyAK  ", "Stiff Clay w/o Free Water, using k"},
      {5, "Sand      ", "Sand (Reese, et al.)"},
      {6, "API Sand  ", "API Sand"},
      {7, "Liq Sand  ", "Liquefied Sand"},
      {8, "WeakRock  ", "Weak Rock"},
      {9, "Vuggy LS  ", "Vuggy Limestone"},
      {10, "Piedmont  ", "Piedmont Residual"},
      {11, "Cem Silt  ", "Cemented Silt"},
      {12, "KS Loess  ", "Loess"},
      {13, "Elast SG  ", "Elastic Subgrade"},
      {14, "User p-y  ", "User Input p-y Curves"},
      {15, "Frz Soil  ", "Frozen Soil"},
      {16, "MassRock  ", "Hard Rock"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(Soil_Model_Name(row.code), row.key);
    auto state = Make_State();
    Write_Soil_Model_Name(state->files.report, row.code);
    std::string expected = row.long_name;
    expected.resize(34, ' ');
    // Left open for the rest of the echo line.
    EXPECT_EQ(state->files.report.open_line(), expected);
  }
}

TEST(SoilModelTable, CodesOutsideTheTableNameNoModelAndPrintBlanks) {
  for (int code : {0, 17, -3}) {
    EXPECT_EQ(Soil_Model_Of_Code(code), nullptr);
    EXPECT_EQ(Soil_Model_Name(code), std::string(10, ' '));
    EXPECT_FALSE(Soil_Model_Is(code, "SoftClay"));
    auto state = Make_State();
    Write_Soil_Model_Name(state->files.report, code);
    EXPECT_EQ(state->files.report.open_line(), std::string(34, ' '));
  }
}

TEST(SoilModelTable, KeysCompareWithTheShorterPaddedWithBlanks) {
  EXPECT_TRUE(Soil_Model_Is(5, "Sand    "));
  EXPECT_TRUE(Soil_Model_Is(5, "Sand"));
  EXPECT_FALSE(Soil_Model_Is(5, "Sand  x "));
  EXPECT_FALSE(Soil_Model_Is(6, "Sand    "));
  EXPECT_TRUE(Soil_Model_Is(6, "API Sand"));
  EXPECT_EQ(Soil_Model_Of_Key("Liq Sand")->code, 7);
  EXPECT_EQ(Soil_Model_Of_Key("MassRock  ")->code, 16);
  EXPECT_EQ(Soil_Model_Of_Key("softclay"), nullptr);
}

TEST(SoilModelTable, RockLikeModelsAndThoseNotPrintedAtDepths) {
  for (int code = 1; code <= 16; ++code) {
    SCOPED_TRACE(code);
    const Soil_Model& model = *Soil_Model_Of_Code(code);
    const bool rock = code == 8 || code == 9 || code == 10 || code == 12 || code == 13 || code == 16;
    EXPECT_EQ(model.rock_like, rock);
    EXPECT_EQ(model.printed_at_depths, code != 15 && code != 16);
  }
}

}  // namespace
}  // namespace vgo
