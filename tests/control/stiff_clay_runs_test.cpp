// Whole runs from a previous-version file: a drilled shaft in stiff clay with free water over
// stiff clay without free water, and the same file with the two models swapped, under two
// static load cases and again under cyclic loading, with p-y curves printed in both layers.
// The printed equivalent depth of the lower layer is checked against the layering correction
// worked out here from the upper layer's integrated resistance, and the pile's response
// against an independent beam on springs of the two clays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "input/input_test_support.h"
#include "support/reference_py_curves.h"
#include "support/test_state.h"
#include "support/whole_run.h"

namespace vgo {
namespace {

using testing::Finished_Run;
using testing::Lines_Of;

std::string Fixture(const std::string& name) {
  const std::string input = testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/" + name);
  EXPECT_FALSE(input.empty()) << name;
  return input;
}

// The loading-type record "0 1 0" (static) made cyclic with 100 cycles.
std::string Cyclic(std::string input) {
  const auto at = input.find("\n0 1 0\n");
  EXPECT_NE(at, std::string::npos);
  return input.replace(at, 7, "\n0 0 100\n");
}

// The number after "=" on the first line after `from` that begins with `label`.
double Value_After(const std::string& report, std::size_t from, const std::string& label) {
  const std::size_t line = report.find("\n" + label, from);
  if (line == std::string::npos) {
    ADD_FAILURE() << "no " << label;
    return NAN;
  }
  return std::stod(report.substr(report.find('=', line) + 1, 30));
}

double Summary_Value(const std::string& report, int k, const std::string& label) {
  const std::size_t at = report.find("Output Summary for Load Case No. " + std::to_string(k) + ":");
  EXPECT_NE(at, std::string::npos) << k;
  return at == std::string::npos ? NAN : Value_After(report, at, label);
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (const std::string& line : Lines_Of(text)) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

// The soil of the fixtures: b = 0.9 m; c from 60 to 80 kPa over 0..6 m, 100 to 150 over
// 6..25 m; unit weight 8 to 10 kN/m3 over 0..25 m; nodes every 0.18 m, the last of the upper
// layer at 5.94 m, the first of the lower at 6.12 m.
constexpr double kB = 0.9, kH = 0.18, kEI = 2.5E7 * 0.0322;
double Upper_C(double z) { return 60.0 + 20.0 * z / 6.0; }
double Upper_Mean_C(double z) { return 60.0 + 10.0 * z / 6.0; }
double Mean_Gamma(double z) { return 8.0 + z / 25.0; }

double As_Of(double r) {
  return r > 3.3 ? 0.6 : std::min(0.6, 0.2345 + 0.2958796 * r - 0.0786111 * r * r + 0.0068981 * r * r * r);
}
double Ac_Of(double r) {
  return r > 1.5 ? 0.3 : std::min(0.3, 0.2 + 0.153333 * r - 0.075 * r * r + 0.011667 * r * r * r);
}
double Water_F(double x, bool cyclic) {
  const double As = As_Of(x / kB), Ac = Ac_Of(x / kB);
  return cyclic ? 0.936 * Ac - 0.4182 * As : 0.5 * std::sqrt(6.0 * As) - 0.411 - 0.75 * As;
}

// pu of the upper layer's soil at node depth z, at depth x (by default z), by its model.
double Upper_Pu(bool with_water, bool cyclic, double z, double x) {
  const double c = Upper_C(z), gamma = Mean_Gamma(z);
  if (with_water) {
    const double ca = Upper_Mean_C(z);
    return Water_F(x, cyclic) * std::min((gamma * kB + 2.83 * ca) * x + 2.0 * ca * kB, 11.0 * c * kB);
  }
  return std::min((gamma * kB + 0.5 * c) * x + 3.0 * kB * c, 9.0 * kB * c);
}
double Upper_Pu(bool with_water, bool cyclic, double z) { return Upper_Pu(with_water, cyclic, z, z); }

// The upper layer's integrated resistance: Simpson's rule between its 34 nodes and from the
// last node to its bottom at 6 m.
double Upper_Resistance(bool with_water, bool cyclic) {
  double R = 0.0;
  // Simpson's rule, the middle of each increment the mean of its two nodes' soils there.
  for (int i = 2; i <= 34; ++i) {
    const double z = (i - 1) * kH, middle = z - kH / 2.0;
    const double pu_middle = (Upper_Pu(with_water, cyclic, z - kH, middle) + Upper_Pu(with_water, cyclic, z, middle)) / 2.0;
    R += kH * (Upper_Pu(with_water, cyclic, z - kH) + 4.0 * pu_middle + Upper_Pu(with_water, cyclic, z)) / 6.0;
  }
  // The part below the last node, with the last node's soil.
  const double z = 33 * kH;
  return R + (6.0 - z) *
                 (Upper_Pu(with_water, cyclic, z) + 4.0 * Upper_Pu(with_water, cyclic, z, (z + 6.0) / 2.0) +
                  Upper_Pu(with_water, cyclic, z, 6.0)) / 6.0;
}

// The equivalent depth of the lower layer's top, from its first node at 6.12 m.
double Equivalent_Top(bool lower_with_water, bool cyclic, double R) {
  const double z = 34 * kH, c = 100.0 + 50.0 * (z - 6.0) / 19.0, ca = c, gamma = Mean_Gamma(z), b = kB;
  if (!lower_with_water) {
    const double X1 = (9.0 * c - 3.0 * ca) * b / (0.5 * ca + gamma * b);
    const double R1 = X1 * ((0.25 * X1 + 3.0 * b) * ca + 0.5 * gamma * X1 * b);
    if (R > R1) return X1 + (R - R1) / (9.0 * b * c);
    const double A = 0.25 * ca + 0.5 * gamma * b, B = 3.0 * b * ca;
    return (std::sqrt(B * B + 4.0 * A * R) - B) / (2.0 * A);
  }
  const double X1 = (11.0 * c - 2.0 * ca) * b / (gamma * b + 2.83 * ca), D = X1 / 100.0;
  double S = 0.0, F = 0.0;
  for (int k = 1; k <= 100; ++k) {
    const double xk = (k - 0.5) * D;
    F = Water_F(xk, cyclic);
    const double before = S;
    S += D * F * ((gamma * xk + 2.0 * ca) * b + 2.83 * ca * xk);
    if (S > R) return xk - D * (S - R) / (S - before);
  }
  return X1 + (R - S) / (11.0 * c * F * b);
}

// The fixtures' soil as springs of the reference curves, with the other model over the first
// when `water_on_top` is false and the lower layer's top at the equivalent depth X. Defaults
// by strength band: eps50 0.007 (c of 48 to 96 kPa, either model); k of the clay below free
// water 135723.6 kN/m3 (static) and 54289.40 (cyclic) from 48 to 96 kPa, 271447.2 and
// 108578.9 from 96 to 192 kPa. The mean strength of the clay below free water is the mean
// from the ground surface in the top layer, from the layer's first node (6.12 m) below.
std::function<double(double, double)> Clays(bool water_on_top, bool cyclic, double X) {
  const double cycles = cyclic ? 100.0 : 0.0;
  const auto lower_c = [](double z) { return 100.0 + 50.0 * (z - 6.0) / 19.0; };
  return [=](double y, double z) {
    const double gamma = Mean_Gamma(z);
    if (z < 6.0) {
      const double c = Upper_C(z);
      if (water_on_top) {
        return testing::Stiff_Clay_In_Water{kB, c, Upper_Mean_C(z), gamma, cyclic ? 54289.40 : 135723.6, 0.007, z, cyclic}.P(y);
      }
      return testing::Stiff_Clay_Dry{kB, c, gamma, 0.007, z, cycles}.P(y);
    }
    const double c = lower_c(z), x = z - 6.0 + X;
    if (water_on_top) return testing::Stiff_Clay_Dry{kB, c, gamma, 0.005, x, cycles}.P(y);
    return testing::Stiff_Clay_In_Water{kB, c, (lower_c(34 * kH) + c) / 2.0, gamma, cyclic ? 108578.9 : 271447.2, 0.005, x, cyclic}.P(y);
  };
}

// The head deflection and largest moment of both cases meet the independent beam on springs
// of these clays (0.9 m, E I = 2.5e7 x 0.0322 kN m2, 18 m). The run's mesh of 0.18 m, a fifth
// of the width, errs by up to 1.3% against 400 increments (which are within 0.3% of 800).
TEST(Stiff_Clay_Runs, Either_Model_Over_The_Other_Converges_Under_Both_Loadings) {
  const char* kWater = "p-y Curve Computed Using Static Criteria for Stiff Clay with Free Water";
  const char* kDry = "p-y Curve Computed Using Static Criteria for Stiff Clay without Free Water";
  for (bool water_on_top : {true, false}) {
    for (bool cyclic : {false, true}) {
      SCOPED_TRACE(std::string(water_on_top ? "with over without" : "without over with") +
                   (cyclic ? ", cyclic" : ", static"));
      const std::string file = Fixture(water_on_top ? "previous_stiff_clays.dat" : "previous_stiff_clays_swapped.dat");
      const Finished_Run run = testing::Run_Whole_Input(cyclic ? Cyclic(file) : file);
      ASSERT_EQ(run.end_code, 0) << run.runtime;
      EXPECT_EQ(Count(run.runtime, "Convergence Criteria Met"), 2);
      EXPECT_NE(run.report.find("The analysis ended normally. "), std::string::npos);
      const double y1 = Summary_Value(run.report, 1, "Pile-head deflection");
      const double y2 = Summary_Value(run.report, 2, "Pile-head deflection");
      EXPECT_GT(y1, 0.0);
      // The clays soften: twice the load deflects more than twice as much.
      EXPECT_GT(y2, 2.0 * y1);
      const double X = Equivalent_Top(!water_on_top, cyclic, Upper_Resistance(water_on_top, cyclic));
      for (int k : {1, 2}) {
        testing::Expect_Case_Meets_Beam_On_Springs(run, k, {18.0, kEI, 100, 300.0 * k, 0.0, Clays(water_on_top, cyclic, X)}, 0.02);
      }

      // One curve in each layer, the upper model first, before the results of case 1.
      std::string upper = water_on_top ? kWater : kDry, lower = water_on_top ? kDry : kWater;
      if (cyclic) {
        for (std::string* title : {&upper, &lower}) title->replace(title->find("Static"), 6, "Cyclic");
      }
      const auto first = run.report.find(upper);
      const auto second = run.report.find(lower, first);
      const auto results = run.report.find("for Lateral Loading for Load Case Number 1");
      ASSERT_NE(first, std::string::npos);
      ASSERT_NE(second, std::string::npos);
      EXPECT_LT(second, results);
      // The lower curve at 10 m sits 4 m below the equivalent depth of its layer's top.
      EXPECT_GT(X, 0.0);
      EXPECT_NEAR(Value_After(run.report, second, "Equivalent Depth"), 4.0 + X, 5.0E-4);
      EXPECT_NEAR(Value_After(run.report, first, "Equivalent Depth"), 3.0, 5.0E-4);
    }
  }
}

}  // namespace
}  // namespace vgo
