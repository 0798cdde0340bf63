// Strand table lookups: strength, modulus, diameter and area by grade and size in each unit
// system, against the values of the strand table.
#include "input/strand_properties.h"

#include <gtest/gtest.h>

#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Make_State;

struct Lookup {
  int iunits, grade, size;
  double fpu, modulus, diameter, area;
};

TEST(SetStrandProperties, TableValuesByGradeSizeAndUnits) {
  const Lookup cases[] = {
      {i_USCS, 1, 3, 270000.0, 28000.0, 0.5, 0.153},
      {i_SI, 1, 3, 270000.0, 193053200.0, 0.0127, 0.153 * (0.0254 * 0.0254)},
      // General units take the table as SI does.
      {i_GENERAL, 1, 3, 270000.0, 193053200.0, 0.0127, 0.153 * (0.0254 * 0.0254)},
      {i_USCS, 0, 0, 250000.0, 28000.0, 0.34, 0.058},
      {i_USCS, 0, 6, 250000.0, 28000.0, 0.6, 0.215},
      {i_USCS, 1, 7, 270000.0, 28000.0, 0.7, 0.294},
      {i_USCS, 2, 1, 300000.0, 28000.0, 0.438, 0.115},
      {i_USCS, 3, 5, 145000.0, 29000.0, 1.375, 1.485},
      {i_SI, 4, 2, 160000.0, 199947760.0, 0.0254, 0.785 * (0.0254 * 0.0254)},
      {i_USCS, 5, 0, 157000.0, 29000.0, 0.625, 0.28},
      {i_USCS, 5, 4, 160000.0, 29000.0, 1.25, 1.25},
      {i_USCS, 5, 5, 150000.0, 29000.0, 1.375, 1.58},
  };
  for (const Lookup& c : cases) {
    auto state = Make_State();
    state->options.IUNITS = c.iunits;
    auto& section = state->sections.record[2];
    section.i_Strand_Grade = c.grade;
    section.i_Strand_Size_Of_Strand[7] = c.size;
    EXPECT_TRUE(Set_Strand_Properties(*state, 2, 7));
    const auto where = ::testing::Message() << "grade " << c.grade << " size " << c.size << " units " << c.iunits;
    EXPECT_EQ(section.rd_Strand_fpu, c.fpu) << where;
    EXPECT_EQ(section.rd_Rebar_Modulus, c.modulus) << where;
    EXPECT_EQ(section.Record_Bar_Arrays.rd_Diameter[7], c.diameter) << where;
    EXPECT_EQ(section.Record_Bar_Arrays.rd_Area[7], c.area) << where;
    EXPECT_EQ(section.Record_Bar_Arrays.rd_Diameter[6], 0.0) << where;
  }
  EXPECT_NEAR(0.153 * (0.0254 * 0.0254), 9.870948e-05, 1e-18);
}

TEST(SetStrandProperties, UnknownGradeOrSizeSetsNoDiameter) {
  auto state = Make_State();
  state->options.IUNITS = i_USCS;
  auto& section = state->sections.record[1];
  section.rd_Strand_fpu = -1.0;
  section.rd_Rebar_Modulus = -1.0;
  for (int grade : {-1, 6}) {
    section.i_Strand_Grade = grade;
    EXPECT_FALSE(Set_Strand_Properties(*state, 1, 1));
    EXPECT_EQ(section.rd_Strand_fpu, -1.0);
    EXPECT_EQ(section.rd_Rebar_Modulus, -1.0);
  }
  // A size beyond grade 2's list: the grade's strength and modulus, no diameter or area.
  section.i_Strand_Grade = 2;
  section.i_Strand_Size_Of_Strand[1] = 5;
  EXPECT_FALSE(Set_Strand_Properties(*state, 1, 1));
  EXPECT_EQ(section.rd_Strand_fpu, 300000.0);
  EXPECT_EQ(section.rd_Rebar_Modulus, 28000.0);
  EXPECT_EQ(section.Record_Bar_Arrays.rd_Diameter[1], 0.0);
  // Deformed bars take their strength by size: an unknown size sets none.
  section.i_Strand_Grade = 5;
  section.i_Strand_Size_Of_Strand[1] = 6;
  EXPECT_FALSE(Set_Strand_Properties(*state, 1, 1));
  EXPECT_EQ(section.rd_Strand_fpu, 300000.0);
  EXPECT_EQ(section.rd_Rebar_Modulus, 29000.0);
}

}  // namespace
}  // namespace vgo
