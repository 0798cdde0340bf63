// The soil model table: keys, report names, the blank-padded comparison and the rock-like
// models.
#include "soil/soil_models.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Make_State;

// Each code from 1 to 16 must give both its ten-character key and its long report name, so a
// mistake in either column shows up under that code's trace.
TEST(SoilModelTable, KeysAndLongNamesByCode) {
  struct Row {
    int code;
    const char* key;
    const char* long_name;
  };
  // Keys are stored padded with blanks to ten characters, so "Sand" is held as "Sand" followed by
  // six blanks.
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
    // A fresh state for each row keeps the report's open line holding only this row's name.
    auto state = Make_State();
    Write_Soil_Model_Name(state->files.report, row.code);
    std::string expected = row.long_name;
    // The report writer pads the long name with blanks to 34 columns: "Soft Clay" has 9 characters
    // and gets 25 blanks.
    expected.resize(34, ' ');
    // Left open for the rest of the echo line.
    EXPECT_EQ(state->files.report.open_line(), expected);
  }
}

// Zero, negative codes and codes past 16 all find no model, give a key of ten blanks, match no
// enumerator and still print 34 blanks.
TEST(SoilModelTable, CodesOutsideTheTableNameNoModelAndPrintBlanks) {
  for (int code : {0, 17, -3}) {
    EXPECT_EQ(Soil_Model_Of_Code(code), nullptr);
    EXPECT_EQ(Soil_Model_Name(code), std::string(10, ' '));
    EXPECT_FALSE(Soil_Model_Is(code, Soil_Model_Code::Soft_Clay));
    auto state = Make_State();
    Write_Soil_Model_Name(state->files.report, code);
    EXPECT_EQ(state->files.report.open_line(), std::string(34, ' '));
  }
}

// The shorter string is padded with blanks before the comparison, so "Sand" matches the stored key
// but "Sand  x " does not. The match is case sensitive, so "softclay" finds nothing.
TEST(SoilModelTable, KeysCompareWithTheShorterPaddedWithBlanks) {
  EXPECT_EQ(Soil_Model_Of_Key("Sand    ")->code, 5);
  EXPECT_EQ(Soil_Model_Of_Key("Sand")->code, 5);
  EXPECT_EQ(Soil_Model_Of_Key("Sand  x "), nullptr);
  EXPECT_EQ(Soil_Model_Of_Key("API Sand")->code, 6);
  EXPECT_EQ(Soil_Model_Of_Key("Liq Sand")->code, 7);
  EXPECT_EQ(Soil_Model_Of_Key("MassRock  ")->code, 16);
  EXPECT_EQ(Soil_Model_Of_Key("softclay"), nullptr);
}

// The enumerator of each model names the row the keyword reader finds by the model's key, and
// that row carries the layering rule, the default k and the older formats' refusal.
TEST(SoilModelTable, EachEnumeratorNamesTheRowOfItsKey) {
  using M = Soil_Model_Code;
  using R = Layering_Rule;
  struct Row {
    M model;
    const char* key;
    R rule;
    // True only for the stiff clay with free water, the stiff clay using k, both sands and
    // cemented silt.
    bool default_k;
    // Stands for a non-empty keyword_only_values list, which only Piedmont, Loess and Elastic
    // Subgrade have.
    bool keyword_only;
  };
  const Row rows[] = {
      {M::Soft_Clay, "SoftClay", R::Soft_Clay, false, false},
      {M::Stiff_Clay_With_Free_Water, "StfClyBW", R::Stiff_Clay_With_Water, true, false},
      {M::Stiff_Clay_Without_Free_Water, "StfClyAW", R::Stiff_Clay_Without_Water, false, false},
      {M::Stiff_Clay_Without_Free_Water_K, "StfClyAK", R::Stiff_Clay_Without_Water, true, false},
      {M::Sand_Reese, "Sand", R::Sand, true, false},
      {M::API_Sand, "API Sand", R::Sand, true, false},
      {M::Liquefied_Sand, "Liq Sand", R::None, false, false},
      {M::Weak_Rock, "WeakRock", R::None, false, false},
      {M::Vuggy_Limestone, "Vuggy LS", R::None, false, false},
      {M::Piedmont_Residual, "Piedmont", R::None, false, true},
      {M::Cemented_Silt, "Cem Silt", R::Cemented_Silt, true, false},
      {M::Loess, "KS Loess", R::None, false, true},
      {M::Elastic_Subgrade, "Elast SG", R::None, false, true},
      {M::User_Input, "User p-y", R::None, false, false},
      {M::Frozen_Soil, "Frz Soil", R::None, false, false},
      {M::Massive_Rock, "MassRock", R::None, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    const Soil_Model* model = Soil_Model_Of_Key(row.key);
    ASSERT_NE(model, nullptr);
    // The key lookup and the enumerator lookup must return the same table entry, compared by
    // address.
    EXPECT_EQ(model, &Soil_Model_Of(row.model));
    EXPECT_TRUE(Soil_Model_Is(model->code, row.model));
    EXPECT_EQ(model->layering_rule, row.rule);
    EXPECT_EQ(model->default_k, row.default_k);
    EXPECT_EQ(!model->keyword_only_values.empty(), row.keyword_only);
    // Only Weak_Rock and Vuggy_Limestone are rock_mass, which is narrower than the rock_like flag
    // checked below.
    EXPECT_EQ(model->rock_mass, row.model == M::Weak_Rock || row.model == M::Vuggy_Limestone);
  }
}

TEST(SoilModelTable, RockLikeModelsAndThoseNotPrintedAtDepths) {
  for (int code = 1; code <= 16; ++code) {
    SCOPED_TRACE(code);
    // This dereference is not checked because every code from 1 to 16 has an entry, as the first
    // test shows.
    const Soil_Model& model = *Soil_Model_Of_Code(code);
    // Piedmont, Loess and Elastic Subgrade count as rock-like here even though they are not
    // rock_mass.
    const bool rock = code == 8 || code == 9 || code == 10 || code == 12 || code == 13 || code == 16;
    EXPECT_EQ(model.rock_like, rock);
    // Frozen soil and massive rock are the only models left out of the printout at depths.
    EXPECT_EQ(model.printed_at_depths, code != 15 && code != 16);
  }
}

}  // namespace
}  // namespace vgo
