// Whole runs of piles that stand out of the ground under a thrust, swept from none through their
// first and past their second buckling load, in the three formats: below the buckling load a
// run ends as it always has; past it with Runtime Error 30, which names the solution and the
// thrust, in a load case, a stiffness case and a length of the length study alike. The
// buckling loads come from the finite-element eigenvalue solve of the test support.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/beam_column_buckling.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Beam_Column_On_Springs;
using testing::Buckling_Loads;

// A 24 in x 0.5 in steel pipe, 100 ft long, standing 40 ft out of an elastic subgrade of
// Es = 1,200 lb/in2 (50 pci on its 24 in), 2 kips at the head, 120 increments.
const double kInertia = 0.04908738521234052 * (24.0 * 24.0 * 24.0 * 24.0 - 23.0 * 23.0 * 23.0 * 23.0);
const double kArea = 0.7853981633974483 * (24.0 * 24.0 - 23.0 * 23.0);
const double kEI = 2.9E7 * kInertia;
constexpr double kEs = 1200.0;
constexpr double kStickUp = 480.0;

std::string Number(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}

enum class Format { Keyword, Untagged, Previous_Version };
const char* Name(Format f) {
  return f == Format::Keyword ? "keyword" : f == Format::Untagged ? "untagged" : "previous-version";
}

// The pile in a format: the keyword file with its elastic section and subgrade, the older
// formats with their property rows and a linear user p-y curve of the same modulus. Load case 1
// of `type` (1 shear and moment, 2 shear and slope, 5 deflection and slope) with 2 kips (or
// 0.5 in) and a zero second value; the study and, in the keyword format, the stiffness matrix
// as asked.
std::string Pile_Out_Of_The_Ground(Format f, int type, double thrust, bool study, bool kmatrix) {
  const double first = type >= 4 ? 0.5 : 2000.0;
  if (f == Format::Keyword) {
    return "VARNOP6\nTITLE\nElastic pipe standing 40 ft out of an elastic subgrade\n\n\n\n\nOPTIONS\nUnits USCS\n"
           "UseLRFD NO\nComputeKmatrix " + std::string(kmatrix ? "YES" : "NO") +
           "\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC\n"
           "MaxIterations 100\nMaxDeflection 500\nTolerance 1.0E-5\nIncrements 120\nPrintSummaryOnly YES\n"
           "PrintIncrement 10\nPrintPYCurves NO\nComputeInteraction NO\nSECTIONS\n1\n1          elastic pipe\n11\n"
           "100\n3\n2.9E7\n24\n24\n0.5\n0.5\n" + Number(kArea) + "\n" + Number(kArea) + "\n" + Number(kInertia) +
           "\n" + Number(kInertia) + "\nSOIL LAYERS\n1\n13 40 100\n110 50\n110 50\nLOADING\n1\n1 " +
           std::to_string(type) + " " + Number(first) + " 0 " + Number(thrust) + (study ? " 0" : " 1") +
           "\n0\nEND\n";
  }
  const bool previous = f == Format::Previous_Version;
  const std::string row = " 24 " + Number(kInertia) + " " + Number(kArea) + " 2.9E7\n";
  const std::string curve = "2\n0 0\n1000 1200000\n";
  return std::string(previous ? "VARNOP5\n" : "") + "Elastic pipe standing 40 ft out of an elastic subgrade\n1 1 0 " +
         (study ? "1" : "0") + " 0\n120 2 40.0 100.0 0.0\n0" + row + "100" + row + "1 2 0 2 0\n" +
         (previous ? "14 40 100 0 0\n" : "14 40 100 0\n") + "40 60\n100 60\n40 " + curve + "100 " + curve +
         "0 1 0\n1\n" + std::to_string(type) + " " + Number(first) + " 0 " + Number(thrust) +
         "\n0\n10 0 0\n100 1.0E-5 500\n";
}

// The head deflection of load case 1's last iteration line in the runtime file, as printed
// (the stiffness cases after it number their lines from case 1 again).
std::string Load_Case_Head_Deflection(const testing::Finished_Run& run) {
  std::string y;
  bool started = false;
  for (const std::string& line : testing::Lines_With(run.runtime, "Y(top) = ")) {
    if (line.find("Iteration 1,") != std::string::npos) {
      if (started) break;
      started = true;
    }
    y = line.substr(44, 12);
  }
  return y;
}

// The lines of the block of Runtime Error 30 in a file, from its head.
std::vector<std::string> Buckling_Block(const std::string& text) {
  const std::vector<std::string> lines = testing::Lines_Of(text);
  std::vector<std::string> block;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "**** Runtime Error No. 30 ****") continue;
    for (std::size_t j = i; j < lines.size() && j < i + 11; ++j) block.push_back(lines[j]);
    break;
  }
  return block;
}

std::vector<std::string> Expected_Block(const std::string& which, const std::string& thrust) {
  return {"**** Runtime Error No. 30 ****",
          "",
          "Problem:  The axial thrust is at or past the buckling load of the pile in its",
          "          soil: the pile is not stable under it, and the deflections computed",
          "          for it, which may stand against the lateral load, are no result.",
          which,
          "          Axial thrust   = " + thrust + " lbs",
          "",
          "Solution: Reduce the axial thrust, or make the pile stiffer against buckling:",
          "          a larger section, a longer embedment or a pile head held from",
          "          rotating.  Then repeat the analysis."};
}

void Expect_Buckling_End(const testing::Finished_Run& run, const std::string& which, const std::string& thrust) {
  EXPECT_EQ(run.end_code, 230) << run.runtime;
  EXPECT_EQ(Buckling_Block(run.runtime), Expected_Block(which, thrust));
  EXPECT_EQ(Buckling_Block(run.report), Expected_Block(which, thrust));
  EXPECT_NE(run.report.find("Varno ended prematurely due to input error number RUN00030"), std::string::npos);
}

std::string ES12_4(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%12.4E", v);
  return text;
}

TEST(BucklingRuns, ThePileOutOfTheGroundSweptInThrustPastItsSecondBucklingLoad) {
  struct Head {
    const char* name;
    int type;
    bool held;
  };
  for (const Head head : {Head{"free head", 1, false}, Head{"head slope held", 2, true}}) {
    SCOPED_TRACE(head.name);
    const std::vector<double> P =
        Buckling_Loads({1200.0, kEI, 40, [](double x) { return x >= kStickUp ? kEs : 0.0; }, head.held, false}, 2);
    ASSERT_EQ(P.size(), 2u);
    struct Row {
      double thrust;
      bool buckled;
      const char* head_deflection;  // as today's runs print it, where known
    };
    std::vector<Row> rows = {{0.0, false, head.held ? "" : "  1.9613E+00"},
                             {0.5 * P[0], false, ""},
                             {0.9 * P[0], false, ""},
                             {0.97 * P[0], false, ""},
                             {1.05 * P[0], true, ""},
                             {1.5 * P[0], true, ""},
                             {0.97 * P[1], true, ""},
                             {1.05 * P[1], true, ""}};  // past the second: the determinant has its sign back
    if (!head.held) {
      rows.push_back({300000.0, false, "  4.7828E+00"});
      rows.push_back({400000.0, false, "  9.3070E+00"});
    }
    for (const Row& row : rows) {
      std::string keyword_deflection;
      for (const Format f : {Format::Keyword, Format::Untagged, Format::Previous_Version}) {
        SCOPED_TRACE(std::string(Name(f)) + " at " + Number(row.thrust));
        // Below the buckling load no study: this pile's shorter lengths, down to none in the
        // soil, have their own ends.
        const testing::Finished_Run run =
            testing::Run_Whole_Input(Pile_Out_Of_The_Ground(f, head.type, row.thrust, row.buckled, true));
        if (row.buckled) {
          Expect_Buckling_End(run, "          Load case      = 1", ES12_4(row.thrust));
          continue;
        }
        EXPECT_EQ(run.end_code, 0) << run.runtime;
        EXPECT_EQ(run.runtime.find("Runtime Error"), std::string::npos);
        const std::string y = Load_Case_Head_Deflection(run);
        if (*row.head_deflection != '\0') {
          EXPECT_EQ(y, row.head_deflection);
        }
        if (f == Format::Keyword) {
          keyword_deflection = y;
          // The stiffness cases at the same thrust, held at the head, stand too.
          EXPECT_NE(run.report.find("K22"), std::string::npos);
        } else {
          EXPECT_EQ(y, keyword_deflection);
        }
      }
    }
  }
}

TEST(BucklingRuns, AStiffnessCaseAndALengthOfTheStudyPastTheBucklingLoadEndTheRunToo) {
  const auto soil = [](double x) { return x >= kStickUp ? kEs : 0.0; };
  // A head held in place and from rotating (load type 5) buckles far above one only held from
  // rotating, the head of the first ten stiffness cases.
  const double held = Buckling_Loads({1200.0, kEI, 40, soil, true, false}, 1).at(0);
  Beam_Column_On_Springs fixed{1200.0, kEI, 40, soil, true, false};
  fixed.head_deflection_held = true;
  ASSERT_GT(Buckling_Loads(fixed, 1).at(0), 1.5 * held);
  const double Q = 1.2 * held;
  const testing::Finished_Run stiffness =
      testing::Run_Whole_Input(Pile_Out_Of_The_Ground(Format::Keyword, 5, Q, false, true));
  Expect_Buckling_End(stiffness, "          Stiffness case = 1 of 20", ES12_4(Q));
  EXPECT_NE(stiffness.report.find("Summary of Pile Response(s)"), std::string::npos);

  // The free head at 300 kips stands at 100 ft; the study shortens the pile from its tip, and
  // the first length whose buckling load lies below the thrust ends the run.
  const double thrust = 300000.0;
  const testing::Finished_Run study =
      testing::Run_Whole_Input(Pile_Out_Of_The_Ground(Format::Untagged, 1, thrust, true, false));
  const std::vector<std::string> block = Buckling_Block(study.runtime);
  ASSERT_GE(block.size(), 6u) << study.runtime;
  const std::string prefix = "          Length study of load case 1, at a pile length of ";
  ASSERT_EQ(block[5].substr(0, prefix.size()), prefix);
  const double length = std::stod(block[5].substr(prefix.size(), 12));
  Expect_Buckling_End(study, prefix + ES12_4(length) + " in", ES12_4(thrust));
  // That length and the one before it, 5% of the pile longer, against the eigenvalue solve, on
  // elements of 30 in, so that the ground surface is a node of both.
  const auto first_load = [&](double L) {
    return Buckling_Loads({L, kEI, static_cast<int>(std::lround(L / 30.0)), soil, false, false}, 1).at(0);
  };
  EXPECT_LT(first_load(length), thrust);
  EXPECT_GT(first_load(length + 0.05 * 1200.0), thrust);
}

// The computed pipe (24 in, 0.5 in wall, 36 ksi) standing 40 ft out of soft clay of c = 500
// psf, 2 kips at its head.
std::string Pipe_In_Soft_Clay(double thrust) {
  return "VARNOP6\nTITLE\nSteel pipe standing 40 ft out of soft clay\n\n\n\n\nOPTIONS\nUnits USCS\nUseLRFD NO\n"
         "ComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\nComputeEIOnly NO\n"
         "Loading STATIC\nMaxIterations 200\nMaxDeflection 10\nTolerance 1.0E-5\nIncrements 120\n"
         "PrintSummaryOnly YES\nPrintIncrement 10\nPrintPYCurves NO\nComputeInteraction NO\nSECTIONS\n1\n"
         "1          steel pipe\n4\n100\n24\n0.5\n36000\n29000000\nSOIL LAYERS\n1\n1 40 100\n110 500 0.02\n"
         "110 500 0.02\nLOADING\n1\n1 1 2000 0 " + Number(thrust) + " 1\n0\nEND\n";
}

TEST(BucklingRuns, TheComputedPipeInSoftClayPastItsBucklingLoadEndsWithTheError) {
  // Below it the run ends normally; where the head passes the deflection limit first it keeps
  // that end; past the buckling load, below the squash load of 1,330 kips, it ends with error 30.
  EXPECT_EQ(testing::Run_Whole_Input(Pipe_In_Soft_Clay(200000.0)).end_code, 0);
  EXPECT_EQ(testing::Run_Whole_Input(Pipe_In_Soft_Clay(400000.0)).end_code, 209);
  for (const double thrust : {550000.0, 1200000.0}) {
    SCOPED_TRACE(thrust);
    Expect_Buckling_End(testing::Run_Whole_Input(Pipe_In_Soft_Clay(thrust)), "          Load case      = 1",
                        ES12_4(thrust));
  }
}

}  // namespace
}  // namespace vgo
