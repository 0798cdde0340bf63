// Ground slope in the older formats: the pile is vertical and the p-y curves of soft clay and
// sand take the ground slope as their effective slope, so a sloping file computes on its sloping
// ground, not on flat ground.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "control/run_steps.h"
#include "support/run_folder.h"
#include "support/test_state.h"
#include "support/whole_run.h"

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

// One pile on sloping ground in each format: a 24 in pipe (EI 2.9E7 x 1942), 60 ft, soft clay
// over sand, one load case, p-y curves printed at 10 ft. The keyword format computes the elastic
// stiffness table of its section; the older formats use the property rows.
std::string Keyword_Sloped(const std::string& slope) {
  return "VARNOP6\nTITLE\nSloping ground\n\n\n\n\nOPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\n"
         "UseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\n"
         "MaxIterations 100\nMaxDeflection 10.0\nTolerance 1.0E-5\nIncrements 100\nPrintSummaryOnly NO\n"
         "PrintIncrement 1\nPrintPYCurves YES\nComputeInteraction NO\nPILE BATTER AND SLOPE\n" +
         slope +
         "\n0\nDEPTHS OF PRINTED P-Y CURVES\n1\n1 10\nSECTIONS\n1\n1\n11\n60\n2\n29000000\n24\n24\n27.8\n27.8\n"
         "1942\n1942\nSOIL LAYERS\n2\n1 0 20\n50 400 0.02\n50 600 0.01\n5 20 70\n50 34 90\n60 34 90\n"
         "LOADING\n1\n1 1 20000 0 0 1\n0\nEND\n";
}

// The same pile in an older format: `tag` is "VARNOP5\n" or empty (untagged).
std::string Older_Sloped(const std::string& tag, const std::string& slope) {
  const bool previous = !tag.empty();
  return tag + "Sloping ground\n1 1 0 0 0\n100 2 0.0 60.0 " + slope +
         "\n0 24 1942 27.8 2.9E7\n60 24 1942 27.8 2.9E7\n2 4 4 0 0\n" +
         (previous ? "1 0 20 0 0\n5 20 70 90 90\n" : "1 0 20 0\n5 20 70 90\n") + "0 50\n20 50\n20 50\n70 60\n" +
         (previous ? "0 400 0 0.02 0\n20 600 0 0.01 0\n20 0 34 0 0\n70 0 34 0 0\n"
                   : "0 400 0 0.02\n20 600 0 0.01\n20 0 34 0\n70 0 34 0\n") +
         "0 1 0\n1\n1 20000 0 0\n0\n1 1 1\n1\n10\n100 1.0E-5 10.0\n";
}

// The plot records from the printed p-y curves ("Line 6") on: curves, results and summary.
std::string Results_Of(const testing::Finished_Run& run) {
  const std::size_t at = run.plot.find("Line 6 ");
  return at == std::string::npos ? std::string() : run.plot.substr(run.plot.rfind('\n', at) + 1);
}

// The printed p-y curve records ("Line 8").
std::string Curves_Of(const testing::Finished_Run& run) {
  std::string curves;
  std::size_t at = 0;
  while ((at = run.plot.find("Line 8(", at)) != std::string::npos) {
    const std::size_t start = run.plot.rfind('\n', at) + 1;
    const std::size_t end = run.plot.find('\n', at);
    curves += run.plot.substr(start, end - start + 1);
    at = end;
  }
  return curves;
}

TEST(OlderFormatSlope, ASlopingGroundCaseGivesTheSameResultsInEveryFormat) {
  const testing::Finished_Run keyword = testing::Run_Whole_Input(Keyword_Sloped("10"));
  ASSERT_EQ(keyword.end_code, 0) << keyword.runtime;
  const testing::Finished_Run keyword_flat = testing::Run_Whole_Input(Keyword_Sloped("0"));
  ASSERT_EQ(keyword_flat.end_code, 0) << keyword_flat.runtime;
  ASSERT_FALSE(Curves_Of(keyword).empty());
  ASSERT_NE(Results_Of(keyword).find("Line 13"), std::string::npos);
  EXPECT_NE(Curves_Of(keyword), Curves_Of(keyword_flat));
  for (const char* tag : {"VARNOP5\n", ""}) {
    const testing::Finished_Run older = testing::Run_Whole_Input(Older_Sloped(tag, "10.0"));
    ASSERT_EQ(older.end_code, 0) << tag << older.runtime;
    // Every record of the curves, the results and the summary, to the last printed digit.
    EXPECT_EQ(Results_Of(older), Results_Of(keyword)) << tag;
    const testing::Finished_Run flat = testing::Run_Whole_Input(Older_Sloped(tag, "0.0"));
    ASSERT_EQ(flat.end_code, 0) << tag << flat.runtime;
    EXPECT_EQ(Results_Of(flat), Results_Of(keyword_flat)) << tag;
  }
}

// The sand below the clay has a friction angle of 34 degrees. A steeper effective slope, of
// either sign and from any split of slope and batter the input accepts, leaves the sand no
// active earth pressure: every format stops at its first load case with the sand's input error
// naming layer 2, before any result, where it would end with a modulus that is not a number.
TEST(OlderFormatSlope, ASlopeBeyondTheFrictionAngleOfADeeperSandIsItsInputErrorInEveryFormat) {
  struct Steep_Case {
    const char* what;
    std::string input;
  };
  // The keyword pile with a batter as well as the ground slope.
  auto battered = [](const std::string& slope, const std::string& batter) {
    std::string input = Keyword_Sloped(slope);
    const std::string record = "PILE BATTER AND SLOPE\n" + slope + "\n0\n";
    input.replace(input.find(record), record.size(), "PILE BATTER AND SLOPE\n" + slope + "\n" + batter + "\n");
    return input;
  };
  const Steep_Case cases[] = {
      {"keyword 30 less -14", battered("30", "-14")},
      {"keyword 10 less -30", battered("10", "-30")},
      {"keyword -30 less 14", battered("-30", "14")},
      {"keyword at the friction angle", Keyword_Sloped("34")},
      {"previous 40", Older_Sloped("VARNOP5\n", "40.0")},
      {"untagged -40", Older_Sloped("", "-40.0")},
  };
  // The same soil with the sand taken by the API criteria (model 6).
  auto api = [](std::string input) {
    for (const char* layer : {"\n5 20 70 90 90\n", "\n5 20 70 90\n", "\n5 20 70\n"}) {
      const std::size_t at = input.find(layer);
      if (at != std::string::npos) input[at + 1] = '6';
    }
    return input;
  };
  // The blocks' full texts are the criteria's tests'; here the layer they name and where they stand.
  for (const Steep_Case& c : cases) {
    for (const bool api_sand : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (api_sand ? ", API sand" : ", Reese sand"));
      const testing::Finished_Run run = testing::Run_Whole_Input(api_sand ? api(c.input) : c.input);
      EXPECT_EQ(run.end_code, api_sand ? 102 : 109) << run.runtime;
      const std::string layer = api_sand ? "curve using the API criteria for sand for layer 2.\n"
                                         : "the Reese sand criteria for layer 2.\n";
      const std::string header = api_sand ? "**** Input Data Error No. 2 ****\n" : "**** Input Data Error No. 9 ****\n";
      const std::string stop = api_sand ? "INP00002" : "INP00009";
      EXPECT_NE(run.runtime.find(header), std::string::npos) << run.runtime;
      EXPECT_NE(run.runtime.find(layer), std::string::npos) << run.runtime;
      EXPECT_NE(run.report.find(layer), std::string::npos) << run.report;
      EXPECT_NE(run.report.find("the angle of friction.\n\n\nVarno ended prematurely due to input error number " + stop +
                                "\n"),
                std::string::npos)
          << run.report;
      EXPECT_EQ(run.report.find("not-a-number"), std::string::npos);
      EXPECT_EQ(run.plot.find("Line 13"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vgo
