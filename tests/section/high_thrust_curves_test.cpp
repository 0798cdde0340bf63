// Moment-curvature curves under thrusts from 0.70 to 0.98 of the axial capacity Pc, where the
// concrete softens and crushes and the neutral axis lies near or below the section: every
// thrust of an EI-only list gets a curve of more than one point, the capacities fall as the
// thrust grows, and each capacity is that of a fibre model written here from the material laws
// alone. Then a curve that ends where no depth carries its thrust at the next curvature (the
// fibre model says none can), a depth Newton's iteration misses and the bracketed search finds,
// and whole EI-only runs of such lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bar_placement.h"
#include "core/fortran_format.h"
#include "input/input_test_support.h"
#include "input/strand_properties.h"
#include "section/neutral_axis.h"
#include "section/section_test_support.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

constexpr double kPi = 3.141592653589793;
const double kFractions[] = {0.70, 0.75, 0.80, 0.85, 0.90, 0.95, 0.98};

// ---- The fibre model: strips of concrete, bars and strands as points that displace their
// concrete, kips, inches and ksi, compression positive.

// The concrete law: a parabola to f'c at eps0 = 1.7 f'c / Ec, a straight line to 0.85 f'c at
// 0.0038, nothing beyond; in tension the parabola down to the modulus of rupture, nothing beyond.
struct Concrete {
  double fc = 0.0;
  double fr = 0.0;  // negative
  double Ec = 0.0;
  double eps0 = 0.0;
  Concrete(double fc_ksi, double rupture_factor)
      : fc(fc_ksi), fr(-rupture_factor * std::sqrt(1000.0 * fc_ksi)), Ec(57.0 * std::sqrt(1000.0 * fc_ksi)),
        eps0(1.7 * fc_ksi / Ec) {}
  double Stress(double e) const {
    if (e > 0.0038) return 0.0;
    const double x = std::fabs(e) / eps0;
    if (e <= 0.0) {
      const double f = -fc * (2.0 * x - x * x);
      return x > 1.0 || f < fr ? 0.0 : f;
    }
    return x < 1.0 ? fc * (2.0 * x - x * x) : fc - 0.15 * fc * (e - eps0) / (0.0038 - eps0);
  }
};

double Bar_Stress(double e) { return std::clamp(29000.0 * e, -60.0, 60.0); }

double PCI_270_Stress(double e) {
  if (std::fabs(e) <= 0.0086) return 28500.0 * e;
  return std::copysign(270.0 - 0.04 / (std::fabs(e) - 0.007), e);
}

struct Steel_Point {
  double y;  // above the centre, in the loading direction
  double area;
};

struct Fibre_Section {
  double D = 0.0;                       // depth in the loading direction
  std::function<double(double)> width;  // concrete width at height y above the centre
  std::vector<Steel_Point> steel;
  bool strands = false;
  double P = 0.0;   // effective prestressing force, kips
  double Es = 0.0;  // modulus of the strands for their prestrain
};

// The strips and steel points of a section with their prestrains.
struct Fibre_Model {
  const Fibre_Section& sec;
  Concrete concrete;
  std::vector<double> y, area;
  double ec = 0.0;  // prestrain of the concrete
  double es = 0.0;  // prestrain of the strands

  explicit Fibre_Model(const Fibre_Section& section)
      : sec(section), concrete(section.strands ? 6.0 : 4.0, section.strands ? 0.004 : 0.0075) {
    const int n = 2000;
    const double dy = sec.D / n;
    double Ag = 0.0;
    for (int i = 0; i < n; ++i) {
      y.push_back(sec.D / 2.0 - (i + 0.5) * dy);
      area.push_back(sec.width(y.back()) * dy);
      Ag += area.back();
    }
    double As = 0.0;
    for (const Steel_Point& s : sec.steel) As += s.area;
    if (sec.strands) {
      ec = sec.P / (concrete.Ec * (Ag - As));
      es = -sec.P / (sec.Es * As);
    }
  }

  // Force (kips) and moment about the centre (kip-in, into M) with the compression face at
  // the total strain face and curvature phi.
  double Force(double face, double phi, double& M) const {
    double N = 0.0;
    M = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
      const double f = concrete.Stress(face - phi * (sec.D / 2.0 - y[i])) * area[i];
      N += f;
      M += f * y[i];
    }
    for (const Steel_Point& s : sec.steel) {
      const double e = face - phi * (sec.D / 2.0 - s.y);
      const double steel = sec.strands ? PCI_270_Stress(es + e - ec) : Bar_Stress(e);
      const double f = s.area * (steel - concrete.Stress(e));
      N += f;
      M += f * s.y;
    }
    return N;
  }

  // The largest moment that the section develops under thrust T while its compression face goes
  // up to the total strain 0.003: the capacity of a curve that keeps its moment from falling
  // past its peak. For each face strain the curvature that balances T is bisected (the force
  // falls as the curvature grows with the face strain held).
  double Capacity(double T) const {
    double best = 0.0;
    for (int j = 1; j <= 40; ++j) {
      const double face = 0.003 * j / 40.0;
      double M = 0.0;
      double lo = 1.0E-9, hi = 1.0E-2;
      if (Force(face, lo, M) < T) continue;  // the thrust compresses the section more than this
      for (int i = 0; i < 50; ++i) {
        const double mid = 0.5 * (lo + hi);
        (Force(face, mid, M) >= T ? lo : hi) = mid;
      }
      Force(face, 0.5 * (lo + hi), M);
      best = std::max(best, M);
    }
    return best;
  }

  // The largest force that any depth of the neutral axis gives at curvature phi.
  double Largest_Force(double phi) const {
    double largest = -1.0E30;
    double M = 0.0;
    for (int j = 0; j <= 4000; ++j) largest = std::max(largest, Force(0.006 * j / 4000.0, phi, M));
    return largest;
  }
};

// ---- The sections, US units: f'c 4 ksi with bars of fy 60 ksi, or 6 ksi with 0.5 in PCI 270
// strands of 0.153 in2 jacked to 0.75 fpu and 20 percent loss.

struct High_Thrust_Section {
  const char* name;
  void (*set)(Engine_State&, Fibre_Section&);
};

void Rectangle_With_Eight_Bars(Engine_State& s, Fibre_Section& f) {
  // 24 in deep, 12 in wide; No. 8 bars at 3 in from the sides, at 3, 9, 15 and 21 in depth.
  auto& r = testing::Only_Section(s, kRectangularConcrete, i_USCS);
  r.rd_Rect_Depth = 24.0;
  r.rd_Rect_Width = 12.0;
  r.rd_Rebar_Yield_Stress = 60000.0;
  r.rd_Rebar_Modulus = 29000000.0;
  r.b_Rebar_In_Circle = false;
  r.i_Number_of_Bars = 8;
  auto& b = r.Record_Bar_Arrays;
  const double ys[] = {-9.0, -3.0, 3.0, 9.0};
  for (int k = 1; k <= 8; ++k) {
    b.rd_Diameter[At(k)] = 1.0;
    b.rd_Area[At(k)] = 0.79;
    b.rd_X[At(k)] = k % 2 == 1 ? -3.0 : 3.0;
    b.rd_Y[At(k)] = ys[(k - 1) / 2];
    f.steel.push_back({ys[(k - 1) / 2], 0.79});
  }
  f.D = 24.0;
  f.width = [](double) { return 12.0; };
}

void Drilled_Shaft_With_Eight_Bars(Engine_State& s, Fibre_Section& f) {
  // 24 in; 8 No. 8 bars on the circle of radius 12 - 3 - 0.5 = 8.5 in, the first at 0 degrees.
  auto& r = testing::Only_Section(s, kDrilledShaft, i_USCS);
  r.rd_Section_Diameter = 24.0;
  testing::Eight_Bars_On_A_Circle(r);
  for (int k = 0; k < 8; ++k) f.steel.push_back({8.5 * std::sin(k * kPi / 4.0), 0.79});
  f.D = 24.0;
  f.width = [](double y) { return 2.0 * std::sqrt(std::max(0.0, 144.0 - y * y)); };
}

// The pile of width W, its void of diameter d (0: solid), n strands placed on a circle or on
// the square pattern with the pair on the y faces, under 3 in of cover (2 in on the 14 in pile).
void Prestressed_Pile(Engine_State& s, Fibre_Section& f, int type, double W, double d, int n, bool circle, double cover) {
  auto& r = testing::Only_Section(s, type, i_USCS);
  r.rd_fc = 6000.0;
  r.rd_Section_Diameter = W;
  r.rd_Void_Diameter = d;
  r.i_Strand_Grade = 1;
  r.i_Number_of_Strands = n;
  r.rd_Strand_Cover = cover;
  r.rd_Prestress_Force = n * 0.75 * 270000.0 * 0.153;
  r.rd_Prestress_Loss = 0.2;
  for (int k = 1; k <= n; ++k) {
    r.i_Strand_Size_Of_Strand[At(k)] = 3;
    ASSERT_TRUE(Set_Strand_Properties(s, 1, k));
  }
  auto& b = r.Record_Bar_Arrays;
  double ds = b.rd_Diameter[1];
  ASSERT_TRUE(circle ? Place_Bars_On_Circle(b.rd_X, b.rd_Y, W, cover, ds, n, 1)
                     : Autoposition_Strands_Square_Y_Faces(b.rd_X, b.rd_Y, W, cover, ds, n));
  for (int k = 1; k <= n; ++k) f.steel.push_back({b.rd_Y[At(k)], b.rd_Area[At(k)]});
  f.D = W;
  f.strands = true;
  f.P = 0.8 * r.rd_Prestress_Force / 1000.0;
  f.Es = r.rd_Rebar_Modulus;
  const bool octagon = type == kOctagonalSolidPrestressed || type == kOctagonalHollowPrestressed;
  const double cut = octagon ? (1.0 - std::sqrt(0.5)) * W : 0.0;
  f.width = [W, d, cut](double y) {
    const double flat = W / 2.0 - cut;
    double w = std::fabs(y) <= flat ? W : W - 2.0 * (std::fabs(y) - flat);
    if (std::fabs(y) < d / 2.0) w -= 2.0 * std::sqrt(d * d / 4.0 - y * y);
    return w;
  };
}

const High_Thrust_Section kSections[] = {
    {"rectangle 24 x 12 in, 8 No. 8 bars", &Rectangle_With_Eight_Bars},
    {"drilled shaft 24 in, 8 No. 8 bars", &Drilled_Shaft_With_Eight_Bars},
    {"square prestressed pile 14 in, 12 strands",
     [](Engine_State& s, Fibre_Section& f) { Prestressed_Pile(s, f, kSquareSolidPrestressed, 14.0, 0.0, 12, false, 2.0); }},
    {"octagonal prestressed pile 24 in, 16 strands",
     [](Engine_State& s, Fibre_Section& f) { Prestressed_Pile(s, f, kOctagonalSolidPrestressed, 24.0, 0.0, 16, true, 3.0); }},
    {"hollow square prestressed pile 24 in, 12 in void, 16 strands",
     [](Engine_State& s, Fibre_Section& f) { Prestressed_Pile(s, f, kSquareHollowPrestressed, 24.0, 12.0, 16, false, 3.0); }},
    {"hollow octagonal prestressed pile 30 in, 18 in void, 20 strands",
     [](Engine_State& s, Fibre_Section& f) { Prestressed_Pile(s, f, kOctagonalHollowPrestressed, 30.0, 18.0, 20, true, 3.0); }},
};

// The section's nominal axial compressive capacity, from a computation at zero thrust.
double Compressive_Capacity(const High_Thrust_Section& section) {
  auto state = testing::Make_State();
  Fibre_Section unused;
  section.set(*state, unused);
  testing::Run_Section_Curves(*state, 2, {0.0});
  EXPECT_EQ(state->run.i_ErrorNumber, 0);
  return state->section.capacities.rd_Axial_Compression_Capacity;
}

// Each thrust has a neutral axis up to the curvature step that takes its compression face
// towards crushing, where Newton's iteration alone does not settle for some of them (0.90 Pc on
// the rectangle, 0.98 on the shaft, 0.85, 0.90 and 0.98 on the square pile, 0.95 on the
// octagon, 0.70 to 0.85 and 0.95, 0.98 on the hollow square pile, 0.90 and 0.95 on the hollow
// octagon): no thrust stops the section with runtime error 16.
TEST(HighThrustCurves, EveryThrustUpToPcGetsItsCurveAndTheFibreCapacity) {
  for (const High_Thrust_Section& section : kSections) {
    SCOPED_TRACE(section.name);
    const double Pc = Compressive_Capacity(section);
    ASSERT_GT(Pc, 0.0);
    std::vector<double> thrusts;
    for (double f : kFractions) thrusts.push_back(f * Pc);
    auto state = testing::Make_State();
    auto& s = *state;
    Fibre_Section fibres;
    section.set(s, fibres);
    testing::Run_Section_Curves(s, 2, thrusts);
    ASSERT_EQ(s.run.i_ErrorNumber, 0) << s.files.report.text();
    const auto& mc = s.section.mc;
    ASSERT_EQ(mc.i_Number_of_Section_Thrusts, 7);
    const std::string report = s.files.report.text();
    EXPECT_EQ(report.find("Runtime Error"), std::string::npos);
    EXPECT_NE(report.find("Summary of Results for Nominal (Unfactored) Moment Capacity for Section 1"), std::string::npos);
    for (int k = 1; k <= 7; ++k) {
      SCOPED_TRACE(fmt::F(kFractions[k - 1], 5, 2) + " Pc");
      const std::size_t kk = At(k);
      const int n = mc.i_Curve_Point_Count[kk];
      EXPECT_GT(n, 1);
      EXPECT_EQ(s.m_ei.M_EI_Point_Count[1][kk], n);
      // The curve passes 0.003 and ends at or near crushing, at its last point in equilibrium.
      EXPECT_GE(mc.rd_Max_Comp_Strain[kk][At(n)], 0.003);
      for (int p = 1; p < n; ++p) EXPECT_LT(mc.rd_Max_Comp_Strain[kk][At(p)], 0.0038) << p;
      if (k > 1) {
        EXPECT_LT(mc.rd_Nominal_Moment[kk], mc.rd_Nominal_Moment[kk - 1]);
      }
      const double expected = Fibre_Model(fibres).Capacity(thrusts[kk - 1]);
      EXPECT_NEAR(mc.rd_Nominal_Moment[kk], expected, 0.005 * expected);
    }
  }
}

// Under 0.90 Pc the rectangle's curve ends at point 79, its compression face at 0.00368: at
// the next curvature, 8 steps of 1.25E-6 further, the softened and crushed concrete gives no
// depth a force as large as the thrust, while at point 79 some depth still does.
TEST(HighThrustCurves, CurveEndsWhereNoDepthCarriesTheThrustAtTheNextCurvature) {
  const double Pc = Compressive_Capacity(kSections[0]);
  auto state = testing::Make_State();
  auto& s = *state;
  Fibre_Section fibres;
  Rectangle_With_Eight_Bars(s, fibres);
  const double T = 0.90 * Pc;
  testing::Run_Section_Curves(s, 2, {T});
  ASSERT_EQ(s.run.i_ErrorNumber, 0);
  const auto& mc = s.section.mc;
  ASSERT_EQ(mc.i_Curve_Point_Count[1], 79);
  EXPECT_NEAR(mc.rd_Max_Comp_Strain[1][79], 0.00368, 1.0E-5);
  const Fibre_Model model(fibres);
  const double phi = mc.rd_Curvature[1][79];
  EXPECT_GT(model.Largest_Force(phi), T);
  EXPECT_LT(model.Largest_Force(phi + 8.0 * 1.25E-6), T);
}

// A thrust whose depth at point 83 of the hollow square pile lies in a narrow range that
// Newton's iteration does not settle in: the bracketed search finds it (the curve's record of
// its searches says which placed point 83), and at the stored depth the section's force is
// the thrust.
TEST(HighThrustCurves, BracketedSearchFindsTheDepthNewtonMisses) {
  for (const double T : {1356.228333, 1356.758731}) {
    SCOPED_TRACE(T);
    auto state = testing::Make_State();
    auto& s = *state;
    Fibre_Section unused;
    kSections[4].set(s, unused);
    testing::Run_Section_Curves(s, 3, {T});
    ASSERT_EQ(s.run.i_ErrorNumber, 0);
    auto& mc = s.section.mc;
    ASSERT_GE(mc.i_Curve_Point_Count[1], 83);
    EXPECT_EQ(mc.i_Bracketed_Point_Count[1], 1);
    EXPECT_EQ(mc.i_Last_Bracketed_Point[1], 83);
    mc.ICURVE = 83;
    const double x = mc.rd_Neutral_Axis_Depth[1][83];
    mc.rd_Neutral_Axis = x;
    Compute_Axial_Thrust_Force(s, x);
    EXPECT_NEAR(s.section.force_totals.rd_Total_Axial_Force, T, 1.0E-3);
  }
}

// The sections and thrusts of a whole EI-only run: the example's file with ComputeEIOnly YES,
// its SECTIONS block replaced, and one load case per thrust (kips, written in pounds).
std::string EI_Only_Input(const std::string& fixture, const std::string& sections, double Pc) {
  std::string text = testing::Read_File(fixture);
  const std::string ei = "ComputeEIOnly NO";
  text.replace(text.find(ei), ei.size(), "ComputeEIOnly YES");
  if (!sections.empty()) {
    const std::size_t a = text.find("SECTIONS\n");
    text.replace(a, text.find("SOIL LAYERS\n") - a, sections);
  }
  std::string loading = "LOADING\n7\n";
  for (int k = 1; k <= 7; ++k) {
    loading += std::to_string(k) + " 1 10000 0 " + std::to_string(std::lround(kFractions[k - 1] * Pc * 1000.0)) + " 1\n";
  }
  const std::size_t c = text.find("LOADING\n");
  text.replace(c, text.find("END") - c, loading + "0\n");
  return text;
}

// Whole EI-only runs of the rectangle (Pc = 0.85 x 4 x (288 - 6.32) + 60 x 6.32 = 1336.912 kips)
// and of the 14 in square pile of the prestressed fixture (Pn = 917.228 kips, worked by hand in
// its own test) with the seven thrusts from 0.70 to 0.98 Pc in one list: a normal end, a curve
// of more than one point per thrust in the plot file, and capacities that fall as the thrust grows.
TEST(HighThrustCurves, WholeEiOnlyRunsOfThrustsUpToPcEndNormally) {
  const std::string fixtures = std::string(VGO_FIXTURES_DIR);
  const std::string rectangle = testing::Joined(
      {"SECTIONS", "1", "1", "0", "10", "24", "12", "4000", "0.75", "Use default concrete tensile strength",
       "Use internal stress-strain curve for concrete", "Rebar Arrangement Not Same As Section Above",
       "Rebar in noncircular pattern", "60000", "29000000", "8", "1 8 1.0 0.79 -3 -9", "2 8 1.0 0.79 3 -9",
       "3 8 1.0 0.79 -3 -3", "4 8 1.0 0.79 3 -3", "5 8 1.0 0.79 -3 3", "6 8 1.0 0.79 3 3", "7 8 1.0 0.79 -3 9",
       "8 8 1.0 0.79 3 9"});
  struct Run {
    const char* name;
    std::string input;
  };
  const Run runs[] = {
      {"rectangle", EI_Only_Input(fixtures + "/../../examples/drilled-shaft-soft-clay/shaft.inp", rectangle, 1336.912)},
      {"square prestressed pile", EI_Only_Input(fixtures + "/runs/keyword_prestressed_square_pile.vgo", "", 917.228)},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    const testing::Finished_Run done = testing::Run_Whole_Input(run.input);
    EXPECT_EQ(done.end_code, 0) << done.runtime;
    EXPECT_EQ(done.report.find("Runtime Error"), std::string::npos);
    EXPECT_EQ(done.report.find("performed only for the axial thrust values in the valid range"), std::string::npos);
    int curves = 0;
    for (const std::string& record : testing::Lines_Of(done.plot)) {
      if (record.size() > 80 && record.substr(80, 8) == "Line 4 :") {
        ++curves;
        EXPECT_GT(std::atoi(record.substr(0, 5).c_str()), 1) << record;
      }
    }
    EXPECT_EQ(curves, 7);
    const std::vector<std::string> lines = testing::Lines_Of(done.report);
    const auto head = std::find(lines.begin(), lines.end(),
                                " ----         ----------------     ------------------     ------------");
    ASSERT_LT(head + 7, lines.end());
    double previous = 1.0E30;
    for (int k = 1; k <= 7; ++k) {
      const std::string& row = head[k];
      ASSERT_EQ(row.size(), 69u) << row;
      const double Mn = std::strtod(row.substr(26, 22).c_str(), nullptr);
      EXPECT_GT(Mn, 0.0) << row;
      EXPECT_LT(Mn, previous) << row;
      previous = Mn;
    }
  }
}

}  // namespace
}  // namespace vgo
