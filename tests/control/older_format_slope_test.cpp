// Ground slope in the older formats: the pile is vertical and the p-y curves of soft clay and
// sand take the ground slope as their effective slope, so a sloping file no longer computes on
// flat ground.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "control/run_steps.h"
#include "support/run_folder.h"
#include "support/test_state.h"

namespace vgo {
namespace {

using testing::Run_Folder;

Clock_Reading Fixed_Clock() { return {2026, 6, 30, 9, 15, 0}; }

struct Sloped_Run {
  int end_code = 0;
  double effective_slope = 0.0;
  double batter = 1.0;
  double head_deflection = 0.0;
};

// The fixture with the pile record's last value (the ground slope, degrees) replaced.
Sloped_Run Run_With_Slope(const std::string& name, const std::string& pile_record, const std::string& slope) {
  std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
  const std::size_t at = input.find(pile_record);
  EXPECT_NE(at, std::string::npos) << name;
  input.replace(at, pile_record.size(), pile_record.substr(0, pile_record.rfind(' ') + 1) + slope);
  Run_Folder folder;
  folder.Write_Standard_Names();
  folder.Write("input.dat", input);
  Run_Steps steps = Default_Run_Steps();
  steps.clock = &Fixed_Clock;
  auto state = testing::Make_State();
  Sloped_Run run;
  run.end_code = Run_Analysis(*state, steps);
  run.effective_slope = state->geometry.rd_EffectiveSlope;
  run.batter = state->geometry.rd_BatterAngle;
  run.head_deflection = state->case_summary.rd_SummaryHeadDeflection[1];
  return run;
}

TEST(OlderFormatSlope, TheGroundSlopeIsTheEffectiveSlopeOfAVerticalPile) {
  struct Fixture {
    const char* name;
    const char* pile_record;
  };
  for (const Fixture f : {Fixture{"untagged_soft_clay_sand.dat", "100 2 0.0 60.0 0.0"},
                          Fixture{"previous_soft_clay_sand.dat", "100 2 0.0 18.0 0.0"}}) {
    const Sloped_Run flat = Run_With_Slope(f.name, f.pile_record, "0.0");
    const Sloped_Run sloped = Run_With_Slope(f.name, f.pile_record, "10.0");
    ASSERT_EQ(flat.end_code, 0) << f.name;
    ASSERT_EQ(sloped.end_code, 0) << f.name;
    EXPECT_EQ(sloped.batter, 0.0);
    EXPECT_DOUBLE_EQ(sloped.effective_slope, 10.0 * std::numbers::pi / 180.0);
    // A slope of the ground in the direction of the load lowers the resistance near the top.
    EXPECT_GT(sloped.head_deflection, flat.head_deflection) << f.name;
  }
}

}  // namespace
}  // namespace vgo
