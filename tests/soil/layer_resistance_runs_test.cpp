// The resistance a layer carries to the layers below, in whole runs: a uniform soil typed as
// one layer and as two identical layers must give the same pile, whatever the boundary's
// place against the nodes, for every model with the layering correction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/reference_py_curves.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

// An elastic 24 in pipe, 60 ft long, free head under 5 kips, in soil to 70 ft.
std::string Input(int increments, bool cyclic, const std::string& soil) {
  return "VARNOP6\nTITLE\nSplit layers\n\n\n\n\nOPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\n"
         "UseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\nComputeEIOnly NO\nLoading " +
         std::string(cyclic ? "CYCLIC   100" : "STATIC") + "\nMaxIterations 200\nMaxDeflection 10.0\nTolerance 1.0E-5\n" +
         "Increments " + std::to_string(increments) +
         "\nPrintSummaryOnly YES\nPrintIncrement 5\nPrintPYCurves NO\nComputeInteraction NO\n"
         "SECTIONS\n1\n1          elastic pipe\n12\n60\n3\n29000000\n1.0E12\n1.0E12\n24\n24\n0.5\n0.5\n36.9\n36.9\n"
         "2549\n2549\n" +
         soil + "LOADING\n1\n1 1 5000 0 0 1\n0\nEND\n";
}

struct Model {
  const char* name;
  int code;
  const char* values;  // unit weight (pcf) and the model's values, the same at top and bottom
  double error;        // the largest relative change of a split from one layer (measured, with margin)
  double hair;         // the largest change between a boundary a hair above and below a node
};

// Soft clay as the issue's; stiff clays, sands and cemented silt of usual values. The sum a
// layer carries is exact for these uniform soils where pu is straight or quadratic in depth
// (soft clay static and cyclic, the stiff clays without free water): their splits give the
// one-layer pile to the printed digits. The others are placed by integrating their own pu
// (the API sand's curve at yu) by a rule of the order of the layer's sum, or by the sand's 500
// trapezoids: what they keep is of the order of the two rules' differences where pu bends (A
// by x/b, the wedge meeting the flow-around resistance). A boundary a hair either side of a
// node moves that node between the two layers: its curve then stands at its equivalent depth
// or at its true depth, and the two differ by the same small error.
const Model kModels[] = {
    {"soft clay", 1, "50 200 0.02", 5.0E-4, 1.0E-3},
    {"stiff clay with free water", 2, "50 1500 0.005 0", 3.0E-5, 1.0E-5},
    {"stiff clay without free water", 3, "50 1500 0.005", 5.0E-4, 1.0E-3},
    {"stiff clay with k", 4, "50 1500 0.005 500", 5.0E-4, 1.0E-3},
    {"sand", 5, "50 34 0", 5.0E-4, 1.0E-3},
    {"API sand", 6, "50 34 0", 1.0E-4, 3.0E-5},
    {"cemented silt", 11, "50 100 30 0 0.02", 1.0E-5, 1.0E-6},
};

std::string Layer(const Model& m, double top, double bottom) {
  char line[64];
  std::snprintf(line, sizeof line, "%d %.9g %.9g\n", m.code, top, bottom);
  return line + std::string(m.values) + "\n" + m.values + "\n";
}

std::string One_Layer(const Model& m) { return "SOIL LAYERS\n1\n" + Layer(m, 0.0, 70.0); }
std::string Two_Layers(const Model& m, double boundary) {
  return "SOIL LAYERS\n2\n" + Layer(m, 0.0, boundary) + Layer(m, boundary, 70.0);
}

// Head deflection and largest moment of the run's single case, from its plot records.
struct Response {
  double head = NAN, moment = NAN;
};
Response Pile_Of(const std::string& input) {
  const testing::Finished_Run run = testing::Run_Whole_Input(input);
  EXPECT_EQ(run.end_code, 0) << run.runtime;
  Response r;
  const auto records = testing::Plotted_Node_Records(run.plot);
  if (records.empty()) return r;
  r.head = records[0][1];
  r.moment = 0.0;
  for (const auto& node : records) r.moment = std::max(r.moment, std::fabs(node[2]));
  return r;
}

double Relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// Boundaries at one increment and either side of it, between nodes and on nodes of 100
// increments (h = 0.6 ft: 0.6 and 6.0 lie on nodes; none of them lies on a node of 99).
constexpr double kBoundaries[] = {0.6, 1.3, 6.0, 10.3, 25.0};

TEST(LayerResistanceRuns, TwoIdenticalLayersGiveTheOneLayerPileWhereverTheBoundaryLies) {
  for (const Model& m : kModels) {
    for (bool cyclic : {false, true}) {
      for (int increments : {99, 100}) {
        SCOPED_TRACE(std::string(m.name) + (cyclic ? ", cyclic, " : ", static, ") + std::to_string(increments));
        const Response one = Pile_Of(Input(increments, cyclic, One_Layer(m)));
        ASSERT_GT(one.head, 0.0);
        for (double boundary : kBoundaries) {
          SCOPED_TRACE("boundary " + std::to_string(boundary));
          const Response two = Pile_Of(Input(increments, cyclic, Two_Layers(m, boundary)));
          EXPECT_LE(Relative(two.head, one.head), m.error) << two.head << " against " << one.head;
          EXPECT_LE(Relative(two.moment, one.moment), m.error) << two.moment << " against " << one.moment;
        }
      }
    }
  }
}

// A boundary on a node, typed a hair above and below it: the node changes layer, the sum of
// the layer above does not jump.
TEST(LayerResistanceRuns, ABoundaryAHairEitherSideOfANodeGivesOneAnswer) {
  for (const Model& m : kModels) {
    for (bool cyclic : {false, true}) {
      SCOPED_TRACE(std::string(m.name) + (cyclic ? ", cyclic" : ", static"));
      for (double boundary : {0.6, 6.0}) {
        SCOPED_TRACE("boundary " + std::to_string(boundary));
        const Response above = Pile_Of(Input(100, cyclic, Two_Layers(m, boundary - 1.0E-6)));
        const Response below = Pile_Of(Input(100, cyclic, Two_Layers(m, boundary + 1.0E-6)));
        EXPECT_LE(Relative(above.head, below.head), m.hair) << above.head << " against " << below.head;
        EXPECT_LE(Relative(above.moment, below.moment), m.hair);
      }
    }
  }
}


// The value printed after `label` in the first curve block of layer 2.
double Printed_In_Layer_Two(const std::string& report, const std::string& label) {
  std::size_t block = report.find("Soil Layer Number");
  while (block != std::string::npos && std::stoi(report.substr(report.find('=', block) + 1, 13)) != 2) {
    block = report.find("Soil Layer Number", block + 1);
  }
  EXPECT_NE(block, std::string::npos);
  if (block == std::string::npos) return NAN;
  const std::size_t at = report.find(label, block);
  EXPECT_NE(at, std::string::npos) << label;
  return at == std::string::npos ? NAN : std::stod(report.substr(report.find('=', at) + 1, 13));
}

// Soft clay (c 200 psf, 50 pcf, b 24 in) to a boundary B between nodes, one node of it at the
// head (B = 0.5 ft) or 18 nodes (B = 10.3 ft), over sand (34 degrees) and over stiff clay without free water
// (1500 psf). The clay carries R = 3 b c B + (gamma b + J c) B^2 / 2, its straight pu integrated
// to its bottom (it reaches 9 b c only at 144 in); the printed curve at 20 ft stands
// 240 - 12 B below the depth where the lower soil alone builds up R.
TEST(LayerResistanceRuns, SoftClayOverSandAndOverStiffClayPlacesTheLowerLayerByTheHandSum) {
  const double b = 24.0, c = 200.0 / 144.0, gamma = 50.0 / 1728.0, J = 0.5;
  const double c2 = 1500.0 / 144.0;
  for (double boundary : {0.5, 10.3}) {
    const double B = 12.0 * boundary;
    const double R = 3.0 * b * c * B + (gamma * b + J * c) * B * B / 2.0;
    // Sand: a fine midpoint sum of Reese's pu, independent of the engine's 500 trapezoids.
    const double sand_top = testing::Sand_Equivalent_Depth(R, b, 34.0, gamma);
    // Stiff clay without free water, its mean strength c2 at its first node: the wedge's
    // integral (3 b c2) X + (0.25 c2 + 0.5 gamma b) X^2, below X1 where it meets 9 b c2.
    const double A = 0.25 * c2 + 0.5 * gamma * b, Bq = 3.0 * b * c2;
    const double clay_top = (std::sqrt(Bq * Bq + 4.0 * A * R) - Bq) / (2.0 * A);
    ASSERT_LT(clay_top, 6.0 * b * c2 / (0.5 * c2 + gamma * b));
    struct Lower {
      const char* layer;
      const char* label;
      double top;
    };
    for (const Lower& lower : {Lower{"5 %.9g 70\n50 34 0\n50 34 0\n", "Equivalent Depth (see note)", sand_top},
                               Lower{"3 %.9g 70\n50 1500 0.005\n50 1500 0.005\n", "Equivalent Depth  ", clay_top}}) {
      SCOPED_TRACE(std::string(lower.layer).substr(0, 1) + " below " + std::to_string(boundary));
      char layer[96];
      std::snprintf(layer, sizeof layer, lower.layer, boundary);
      char upper[64];
      std::snprintf(upper, sizeof upper, "1 0 %.9g\n50 200 0.02\n50 200 0.02\n", boundary);
      std::string input = Input(100, false, "SOIL LAYERS\n2\n" + std::string(upper) + layer);
      input.replace(input.find("PrintPYCurves NO"), 16, "PrintPYCurves YES");
      input.replace(input.find("END\n"), 4, "DEPTHS OF PRINTED P-Y CURVES\n1\n1 20\nEND\n");
      const testing::Finished_Run run = testing::Run_Whole_Input(input);
      ASSERT_EQ(run.end_code, 0) << run.runtime;
      const double expected = 240.0 - B + lower.top;
      // Three decimals printed; the engine's sand rule (trapezoids of Xs / 500) places a top
      // as shallow as this about a part in 1000 above the fine sum.
      EXPECT_NEAR(Printed_In_Layer_Two(run.report, lower.label), expected, 1.0E-3 + 2.0E-3 * lower.top)
          << "hand sum " << expected;
    }
  }
}

}  // namespace
}  // namespace vgo
