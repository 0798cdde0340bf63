// Whole runs over the kinds of boundary a depth typed on a node meets: the soil layer pairs of
// the interface rules (clay over clay, clay over rock, rock over clay, sand over clay, layers
// over user p-y curves), section boundaries between every kind of section (elastic,
// elastic-plastic, user moment-stiffness curves, computed pipes and shafts), a step of the
// strength rows inside a layer and a p-y curve printed at a boundary, in US customary, SI and
// general units. For each: the run with the boundary on the node lies between the runs with the
// boundary 1E-6 of the length unit above and below it; boundaries 1 and 5 micrometres and a
// single-precision rounding away from the node give one answer for each side; the same pile
// deflects alike in every unit system; and no node is left without stiffness or a spring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Finished_Run;
using testing::Plotted_Node_Records;
using testing::Run_Whole_Input;

std::string Num(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// How the numbers of one unit system follow from the US customary ones.
struct Units {
  const char* name;
  const char* option;  // the Units line of the keyword format
  int code;            // the unit code of the older formats
  double ft;           // 1 ft of a pile or layer length
  double section_in;   // 1 in of a section dimension in the keyword format
  double row_in;       // 1 in of a property row of the older formats
  double psi;          // a modulus, a steel stress, qu and Eir of rock
  double psf;          // a cohesion
  double pcf;          // a unit weight
  double pci;          // a subgrade modulus
  double lb;           // a force
  double y_in;         // 1 in of deflection (the unit of the pile's length)
  double micrometre;   // 1E-6 m in the length unit of the depths
};

const Units kUS = {"US customary", "USCS", 1, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0E-6 / 0.3048};
const Units kSI = {"SI",
                   "SI",
                   2,
                   0.3048,
                   25.4,
                   0.0254,
                   6.894757293168361,
                   0.04788025898033584,
                   0.15708746,
                   271.4471375263,
                   0.0044482216152605,
                   0.0254,
                   1.0E-6};
// Pound and inch: depths in inches.
const Units kGeneral = {"general, lb and in", "GENERAL", 3, 12.0, 1.0, 1.0, 1.0, 1.0 / 144.0, 1.0 / 1728.0,
                        1.0, 1.0, 1.0, 1.0E-6 / 0.0254};

// ---- keyword inputs ----------------------------------------------------------------------

std::string Options(const Units& u, bool print_curves) {
  return "OPTIONS\nUnits " + std::string(u.option) +
         "\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
         "ComputeEIOnly NO\nLoading STATIC\nMaxIterations 500\nMaxDeflection " +
         Num(100.0 * u.y_in) + "\nTolerance " + Num(1.0E-8 * u.y_in) +
         "\nIncrements 50\nPrintSummaryOnly NO\nPrintIncrement 1\nPrintPYCurves " + (print_curves ? "YES" : "NO") +
         "\nComputeInteraction NO\n";
}

// Section records: each returns the lines after the section's number.
using Section = std::function<std::string(const Units&, double length)>;

std::string Elastic_Pipe(const Units& u, double length) {
  const double a = 36.9 * u.section_in * u.section_in, I = 2549.3 * std::pow(u.section_in, 4);
  return "11\n" + Num(length) + "\n3\n" + Num(29.0E6 * u.psi) + "\n" + Num(24.0 * u.section_in) + "\n" +
         Num(24.0 * u.section_in) + "\n" + Num(0.5 * u.section_in) + "\n" + Num(0.5 * u.section_in) + "\n" + Num(a) +
         "\n" + Num(a) + "\n" + Num(I) + "\n" + Num(I) + "\n";
}

std::string Elastic_Plastic_Pipe(const Units& u, double length) {
  const double a = 36.9 * u.section_in * u.section_in, I = 2549.3 * std::pow(u.section_in, 4);
  const double Mp = 2.4E6 * u.lb * u.y_in;
  return "12\n" + Num(length) + "\n3\n" + Num(29.0E6 * u.psi) + "\n" + Num(Mp) + "\n" + Num(Mp) + "\n" +
         Num(24.0 * u.section_in) + "\n" + Num(24.0 * u.section_in) + "\n" + Num(0.5 * u.section_in) + "\n" +
         Num(0.5 * u.section_in) + "\n" + Num(a) + "\n" + Num(a) + "\n" + Num(I) + "\n" + Num(I) + "\n";
}

std::string Steel_Pipe(const Units& u, double length, double wall_in) {
  return "4\n" + Num(length) + "\n" + Num(24.0 * u.section_in) + "\n" + Num(wall_in * u.section_in) + "\n" +
         Num(36000.0 * u.psi) + "\n" + Num(29.0E6 * u.psi) + "\n";
}

std::string Drilled_Shaft(const Units& u, double length) {
  return "1\n" + Num(length) + "\n" + Num(36.0 * u.section_in) + "\n" + Num(4000.0 * u.psi) + "\n" +
         Num(0.75 * u.section_in) +
         "\nUse default concrete tensile strength\nUse internal stress-strain curve for concrete\n"
         "Rebar Arrangement Not Same As Section Above\nRebar in circle\n" +
         Num(60000.0 * u.psi) + "\n" + Num(29.0E6 * u.psi) + "\n1\n12\n" + Num(1.128 * u.section_in) + "\n" +
         Num(1.0 * u.section_in * u.section_in) + "\n" + Num(3.0 * u.section_in) + "\n0\n";
}

// Moments in the section's force and pile length, stiffnesses in force times length squared.
std::string User_Stiffness(const Units& u, double length) {
  const double M = u.lb * u.y_in, EI = u.lb * u.y_in * u.y_in;
  std::string text = "13\n" + Num(length) + "\n" + Num(24.0 * u.section_in) + "\n1\n0\n5\n";
  for (const auto& [m, ei] : {std::pair{0.0, 5.6E10}, std::pair{1.0E6, 5.6E10}, std::pair{2.0E6, 4.5E10},
                              std::pair{4.0E6, 3.0E10}, std::pair{8.0E6, 1.5E10}}) {
    text += Num(m * M) + "\n" + Num(ei * EI) + "\n";
  }
  return text;
}

// Soil records of one layer (the top record twice, a uniform layer), in US values.
std::string Soil_Record(const Units& u, int model) {
  switch (model) {
    case 1: return Num(50.0 * u.pcf) + " " + Num(400.0 * u.psf) + " 0.02\n";
    case 3: return Num(60.0 * u.pcf) + " " + Num(2000.0 * u.psf) + " 0.005\n";
    case 5: return Num(60.0 * u.pcf) + " 35 " + Num(90.0 * u.pci) + "\n";
    case 8: return Num(60.0 * u.pcf) + " " + Num(500.0 * u.psi) + " " + Num(10000.0 * u.psi) + " 50 0.0002\n";
    case 14: {
      std::string text = Num(60.0 * u.pcf) + " 4\n";
      for (const auto& [y, p] : {std::pair{0.0, 0.0}, std::pair{0.1, 500.0}, std::pair{0.5, 1500.0},
                                 std::pair{2.0, 2000.0}}) {
        text += Num(y * u.y_in) + " " + Num(p * u.lb / u.y_in) + "\n";
      }
      return text;
    }
    default: return "";
  }
}

std::string Two_Layers(const Units& u, int upper, int lower, const std::string& boundary) {
  const std::string a = Soil_Record(u, upper), b = Soil_Record(u, lower);
  return "SOIL LAYERS\n2\n" + std::to_string(upper) + " 0 " + boundary + "\n" + a + a + std::to_string(lower) + " " +
         boundary + " " + Num(40.0 * u.ft) + "\n" + b + b;
}

std::string Loading(const Units& u, double shear_lb, double moment_in_lb) {
  return "LOADING\n1\n1 1 " + Num(shear_lb * u.lb) + " " + Num(moment_in_lb * u.lb * u.y_in) + " 0 1\n0\nEND\n";
}

// A 30 ft pile of 50 increments (h = 0.6 ft) in two layers meeting at `boundary` (in the unit's
// length), a 24 in steel pipe, 20 kips at the head; with a printed curve at `printed`.
std::string Layer_Pair_Pile(const Units& u, int upper, int lower, const std::string& boundary,
                            const std::string& printed = "") {
  std::string text = "VARNOP6\nTITLE\nLayer boundary on a node\n\n\n\n\n" + Options(u, !printed.empty()) +
                     "SECTIONS\n1\n1          pipe\n" + Steel_Pipe(u, 30.0 * u.ft, 0.5) +
                     Two_Layers(u, upper, lower, boundary) + Loading(u, 20000.0, 0.0);
  if (!printed.empty()) text.insert(text.find("END\n"), "DEPTHS OF PRINTED P-Y CURVES\n" + printed + "\n");
  return text;
}

// The same pile of two sections meeting at `boundary`, in soft clay, 20 kips and 500 kip-in.
std::string Section_Pair_Pile(const Units& u, const Section& upper, const Section& lower, double boundary) {
  return "VARNOP6\nTITLE\nSection boundary on a node\n\n\n\n\n" + Options(u, false) + "SECTIONS\n2\n1          upper\n" +
         upper(u, boundary) + "2          lower\n" + lower(u, 30.0 * u.ft - boundary) +
         Two_Layers(u, 1, 1, Num(20.0 * u.ft)) + Loading(u, 20000.0, 500000.0);
}

// ---- older-format input: a step of the strength rows inside one layer ----------------------

// An untagged file: a 60 ft pile of 100 increments (h = 0.6 ft) in one soft clay layer whose
// strength rows step (c from 600 to 800 psf, eps50 from 0.01 to 0.005) at `step`.
std::string Strength_Step_Pile(const Units& u, const std::string& step) {
  const double w = 24.0 * u.row_in, I = 1942.0 * std::pow(u.row_in, 4), A = 27.8 * u.row_in * u.row_in,
               E = 2.9E7 * u.psi;
  const std::string row = Num(w) + " " + Num(I) + " " + Num(A) + " " + Num(E);
  std::ostringstream s;
  s << "Strength rows stepping on a node\n"
    << u.code << " 1 0 0 0\n100 2 0.0 " << Num(60.0 * u.ft) << " 0.0\n0 " << row << "\n"
    << Num(60.0 * u.ft) << " " << row << "\n1 2 4 0 0\n1 0 " << Num(70.0 * u.ft) << " 0\n"
    << "0 " << Num(50.0 * u.pcf) << "\n" << Num(70.0 * u.ft) << " " << Num(50.0 * u.pcf) << "\n"
    << "0 " << Num(400.0 * u.psf) << " 0 0.02\n" << step << " " << Num(600.0 * u.psf) << " 0 0.01\n"
    << step << " " << Num(800.0 * u.psf) << " 0 0.005\n" << Num(70.0 * u.ft) << " " << Num(900.0 * u.psf)
    << " 0 0.005\n0 1 0\n1\n1 " << Num(20000.0 * u.lb) << " 0 0\n0\n1 1 0\n100 " << Num(1.0E-8 * u.y_in) << " "
    << Num(100.0 * u.y_in) << "\n";
  return s.str();
}

// ---- what a run shows ----------------------------------------------------------------------

struct Node_Row {
  double stress = 0.0;
  double stiffness = 0.0;
  double spring = 0.0;
};

// The node table of the first load case in the report (printed at every node): bending
// stress, stiffness and Es*h, the sixth, seventh and ninth of its ten columns.
std::vector<Node_Row> Node_Table(const std::string& report) {
  std::vector<Node_Row> rows;
  const std::size_t at = report.find("for Lateral Loading for Load Case Number 1");
  if (at == std::string::npos) return rows;
  std::istringstream lines(report.substr(at));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<double> v;
    std::string f;
    bool numbers = true;
    while (fields >> f) {
      char* end = nullptr;
      v.push_back(std::strtod(f.c_str(), &end));
      numbers = numbers && *end == '\0';
    }
    if (numbers && v.size() == 10) {
      rows.push_back({v[5], v[6], v[8]});
    } else if (!rows.empty()) {
      break;
    }
  }
  return rows;
}

struct Outcome {
  int end_code = -1;
  double head = 0.0;  // head deflection in inches
  double moment = 0.0;
  std::vector<Node_Row> nodes;
  std::string report;
};

Outcome Run(const std::string& input, const Units& u) {
  const Finished_Run run = Run_Whole_Input(input);
  Outcome o;
  o.end_code = run.end_code;
  o.report = run.report;
  const auto records = Plotted_Node_Records(run.plot);
  if (!records.empty()) o.head = records.front()[1] / u.y_in;
  for (std::size_t i = 0; i < records.size(); ++i) o.moment = std::max(o.moment, std::fabs(records[i][2]));
  o.nodes = Node_Table(run.report);
  return o;
}

// A boundary kind: its input with the boundary typed at a depth of the unit's length, and the
// node it is typed on (in ft).
struct Kind {
  std::string name;
  double node_ft;
  std::function<std::string(const Units&, double boundary)> input;
  std::vector<const Units*> units;
  bool node_table = true;  // a pile of constant stiffness prints none
  bool section_boundary = false;
};

void Expect_Sound(const Outcome& o, bool node_table, const std::string& what) {
  ASSERT_EQ(o.end_code, 0) << what;
  ASSERT_NE(o.head, 0.0) << what;
  if (!node_table) return;
  ASSERT_FALSE(o.nodes.empty()) << what;
  for (std::size_t i = 0; i < o.nodes.size(); ++i) {
    EXPECT_GT(o.nodes[i].stiffness, 0.0) << what << ", node " << i + 1;
    // The head of a pile in sand has no overburden and no spring; every other node has one.
    if (i > 0) {
      EXPECT_GT(o.nodes[i].spring, 0.0) << what << ", node " << i + 1;
    }
  }
}

bool Near(double a, double b, double relative) { return std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b)); }

// The checks of one kind in one unit system; the on-node head deflection for the unit comparison.
double Check_Kind(const Kind& kind, const Units& u) {
  SCOPED_TRACE(kind.name + ", " + u.name);
  const double b = kind.node_ft * u.ft;
  const Outcome on = Run(kind.input(u, b), u);
  Expect_Sound(on, kind.node_table, "on the node");
  const Outcome above = Run(kind.input(u, b - 1.0E-6), u);
  const Outcome below = Run(kind.input(u, b + 1.0E-6), u);
  Expect_Sound(above, kind.node_table, "1E-6 above");
  Expect_Sound(below, kind.node_table, "1E-6 below");
  // Where the interface rule gives the node a strength of its own (the mean of two clays, of a
  // clay and a rock), the node has a curve neither side has, and a nonlinear pile may move a
  // little past either: within 0.1% of the head deflection, where a node without stiffness or
  // spring moved it by several percent.
  if (kind.section_boundary && kind.node_table) {
    // The node is the upper section's, with that section's stress data: as with the boundary
    // a hair below it.
    const auto i = static_cast<std::size_t>(std::lround(kind.node_ft / 0.6));
    if (i < std::min(on.nodes.size(), below.nodes.size())) {
      EXPECT_TRUE(Near(on.nodes[i].stress, below.nodes[i].stress, 1.0E-3))
          << "stress " << on.nodes[i].stress << " against " << below.nodes[i].stress;
      EXPECT_TRUE(Near(on.nodes[i].stiffness, below.nodes[i].stiffness, 1.0E-3))
          << "stiffness " << on.nodes[i].stiffness << " against " << below.nodes[i].stiffness;
    } else {
      ADD_FAILURE() << "no node " << i + 1 << " in the node table";
    }
  }
  const double low = std::min(above.head, below.head), high = std::max(above.head, below.head);
  const double margin = 1.0E-3 * std::fabs(on.head);
  EXPECT_GE(on.head, low - margin) << "above " << above.head << ", below " << below.head;
  EXPECT_LE(on.head, high + margin) << "above " << above.head << ", below " << below.head;
  // A boundary a few micrometres, or a single-precision rounding, off the node: its side's answer.
  const double single = static_cast<double>(static_cast<float>(b));
  std::vector<double> shifts = {-u.micrometre, -5.0 * u.micrometre, u.micrometre, 5.0 * u.micrometre};
  if (single != b) shifts.push_back(single - b);
  for (const double shift : shifts) {
    const Outcome off = Run(kind.input(u, b + shift), u);
    const Outcome& side = shift < 0.0 ? above : below;
    EXPECT_TRUE(Near(off.head, side.head, 2.0E-5)) << "boundary moved by " << shift << ": " << off.head << " against "
                                                   << side.head;
    EXPECT_TRUE(Near(off.moment, side.moment, 2.0E-5)) << "boundary moved by " << shift;
  }
  return on.head;
}

void Check_Kinds(const std::vector<Kind>& kinds) {
  for (const Kind& kind : kinds) {
    std::vector<double> heads;
    for (const Units* u : kind.units) heads.push_back(Check_Kind(kind, *u));
    // The same pile in every unit system (deflections in inches).
    for (std::size_t k = 1; k < heads.size(); ++k) {
      EXPECT_TRUE(Near(heads[k], heads[0], 1.0E-5))
          << kind.name << ": " << kind.units[k]->name << " " << heads[k] << " against " << heads[0];
    }
  }
}

const std::vector<const Units*> kAllUnits = {&kUS, &kSI, &kGeneral};

TEST(BoundaryKindsRuns, SoilLayerPairs) {
  const auto pair = [](int upper, int lower) {
    return [upper, lower](const Units& u, double b) { return Layer_Pair_Pile(u, upper, lower, Num(b)); };
  };
  Check_Kinds({
      {"soft clay over stiff clay", 8.4, pair(1, 3), kAllUnits},
      {"stiff clay over soft clay", 8.4, pair(3, 1), kAllUnits},
      {"soft clay over weak rock", 8.4, pair(1, 8), {&kUS, &kSI}},
      {"weak rock over soft clay", 8.4, pair(8, 1), {&kUS, &kSI}},
      {"sand over soft clay", 8.4, pair(5, 1), kAllUnits},
      {"sand over user curves", 8.4, pair(5, 14), kAllUnits},
      {"soft clay over user curves", 8.4, pair(1, 14), kAllUnits},
  });
}

TEST(BoundaryKindsRuns, SectionPairs) {
  const Section elastic = Elastic_Pipe, plastic = Elastic_Plastic_Pipe, user = User_Stiffness,
                shaft = Drilled_Shaft;
  const Section thin = [](const Units& u, double L) { return Steel_Pipe(u, L, 0.375); };
  const Section thick = [](const Units& u, double L) { return Steel_Pipe(u, L, 1.0); };
  const auto pair = [](Section upper, Section lower) {
    return [upper, lower](const Units& u, double b) { return Section_Pair_Pile(u, upper, lower, b); };
  };
  const bool table = true, sections = true;
  Check_Kinds({
      {"elastic over drilled shaft", 12.6, pair(elastic, shaft), {&kUS, &kSI}, table, sections},
      {"elastic over drilled shaft at node 2", 0.6, pair(elastic, shaft), {&kUS}, table, sections},
      {"drilled shaft over elastic", 12.6, pair(shaft, elastic), {&kUS, &kSI}, table, sections},
      {"pipe over drilled shaft", 12.6, pair(thin, shaft), {&kUS, &kSI}, table, sections},
      {"elastic over user curves", 12.6, pair(elastic, user), kAllUnits, table, sections},
      {"user curves over elastic", 12.6, pair(user, elastic), kAllUnits, table, sections},
      {"elastic over pipe", 12.6, pair(elastic, thin), kAllUnits, table, sections},
      {"pipe over elastic", 12.6, pair(thin, elastic), kAllUnits, table, sections},
      {"elastic-plastic over pipe", 12.6, pair(plastic, thick), kAllUnits, table, sections},
      {"pipe over elastic-plastic", 12.6, pair(thin, plastic), kAllUnits, table, sections},
      {"pipe over pipe", 12.6, pair(thin, thick), kAllUnits, table, sections},
  });
}

TEST(BoundaryKindsRuns, AStepOfTheStrengthRowsInsideALayer) {
  Check_Kinds({{"strength rows stepping within soft clay", 8.4,
                [](const Units& u, double b) { return Strength_Step_Pile(u, Num(b)); }, kAllUnits, false}});
}

// The layer numbers of the printed p-y curves, in the order printed.
std::vector<int> Printed_Layers(const std::string& report) {
  std::vector<int> layers;
  const std::string label = "Soil Layer Number";
  for (std::size_t at = report.find(label); at != std::string::npos; at = report.find(label, at + 1)) {
    const std::size_t equals = report.find('=', at);
    layers.push_back(std::atoi(report.c_str() + equals + 1));
  }
  return layers;
}

// A curve printed at the depth of a node on a boundary is the curve of the layer the run gives
// that node: the lower layer's (sand over soft clay here), wherever the depth stands in the
// list and whichever side of the node the rounding of the depths falls on.
TEST(BoundaryKindsRuns, ACurvePrintedAtABoundaryOnANodeIsTheLowerLayers) {
  for (const Units* u : kAllUnits) {
    SCOPED_TRACE(u->name);
    const double b = 8.4 * u->ft;
    const std::string on = Num(b), deeper = Num(10.2 * u->ft);
    const auto printed = [&](const std::string& boundary, const std::string& depths) {
      const Finished_Run run = Run_Whole_Input(Layer_Pair_Pile(*u, 5, 1, boundary, depths));
      EXPECT_EQ(run.end_code, 0) << run.runtime;
      return Printed_Layers(run.report);
    };
    EXPECT_EQ(printed(on, "1\n1 " + on), (std::vector<int>{2}));
    EXPECT_EQ(printed(on, "2\n1 " + on + "\n2 " + deeper), (std::vector<int>{2, 2}));
    EXPECT_EQ(printed(on, "2\n1 " + deeper + "\n2 " + on), (std::vector<int>{2, 2}));
    // A boundary a hair below the node leaves it in the sand, a hair above in the clay.
    EXPECT_EQ(printed(Num(b + 1.0E-6), "1\n1 " + on), (std::vector<int>{1}));
    EXPECT_EQ(printed(Num(b - 1.0E-6), "1\n1 " + on), (std::vector<int>{2}));
  }
}

}  // namespace
}  // namespace vgo
