// The finite-difference solution against closed forms derived here: the long beam on an elastic
// foundation (Hetenyi) under the five pile-head conditions, with and without axial load, its
// second-order convergence, and a short pile with a tip spring against the exact finite beam;
// then DYMAX, the tip curve and the small-pivot stop with its dumps.
#include "control/pile_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "support/test_state.h"
#include "support/whole_run.h"

namespace {

using vgo::Engine_State;
using Complex = std::complex<double>;

// A uniform pile: constant EI and soil modulus at every node, no distributed load.
struct Uniform_Pile {
  double EI = 1.0e10;  // lb-in2
  double Es = 1000.0;  // lb/in2
  double Q = 0.0;      // axial load, compression positive
  double length = 0.0;
  int increments = 0;
};

void Fill_Pile(Engine_State& state, const Uniform_Pile& pile) {
  auto& nodes = state.pile_nodes;
  nodes.i_Number_of_Nodes = pile.increments + 1;
  nodes.rd_IncrementLength = pile.length / pile.increments;
  for (int i = 1; i <= nodes.i_Number_of_Nodes; ++i) {
    nodes.rd_NodeEI[i] = pile.EI;
    nodes.rd_SoilModulus[i] = pile.Es;
    nodes.rd_NodeLoad[i] = 0.0;
  }
  state.head.rd_HeadAxialLoad = pile.Q;
}

void Set_Head(Engine_State& state, int type, double load1, double load2) {
  auto& head = state.head;
  head.i_HeadLoadType = type;
  switch (type) {
    case 1: head.rd_HeadShear = load1; head.rd_HeadMoment = load2; break;
    case 2: head.rd_HeadShear = load1; head.rd_SpecifiedSlope = load2; break;
    case 3: head.rd_HeadShear = load1; head.rd_RotationalStiffness = load2; break;
    case 4: head.rd_SpecifiedDeflection = load1; head.rd_HeadMoment = load2; break;
    default: head.rd_SpecifiedDeflection = load1; head.rd_SpecifiedSlope = load2; break;
  }
}

// Deflection, slope, moment EI y'' and shear EI y''' + Q y' at the head.
struct Head_Response {
  double y = 0.0;
  double slope = 0.0;
  double moment = 0.0;
  double shear = 0.0;
};

// The head response as the difference formulas of the solution read it from the deflections.
Head_Response Difference_Head_Response(const Engine_State& state, double EI, double Q) {
  const auto& n = state.pile_nodes;
  const double h = n.rd_IncrementLength;
  const double y3 = n.rd_Deflection[3], y2 = n.rd_Deflection[2], y1 = n.rd_Deflection[1];
  const double y0 = n.rd_Deflection0, ym1 = n.rd_DeflectionMinus1;
  Head_Response r;
  r.y = y1;
  r.slope = (y2 - y0) / (2.0 * h);
  r.moment = EI * (y2 - 2.0 * y1 + y0) / (h * h);
  r.shear = EI * (y3 - 2.0 * y2 + 2.0 * y0 - ym1) / (2.0 * h * h * h) + Q * r.slope;
  return r;
}

// Roots of EI r^4 + Q r^2 + Es = 0 below buckling (Q^2 < 4 EI Es): +-z and +-conj(z). The real
// solutions are the real and imaginary parts of exp(+-z x), whose n-th derivatives at x are
// those of (+-z)^n exp(+-z x).
Complex Root(const Uniform_Pile& p) {
  const Complex r2 = (-p.Q + Complex(0.0, std::sqrt(4.0 * p.EI * p.Es - p.Q * p.Q))) / (2.0 * p.EI);
  return std::sqrt(r2);  // real part positive
}

// One boundary functional (deflection, slope, moment, shear or shear minus a spring) applied to
// the basis function Re or Im of exp(s x) at x.
enum class Quantity { Deflection, Slope, Moment, Shear };

Complex Derivative(Complex s, int order, double x) { return std::pow(s, order) * std::exp(s * x); }

Complex Functional(const Uniform_Pile& p, Quantity q, Complex s, double x) {
  switch (q) {
    case Quantity::Deflection: return Derivative(s, 0, x);
    case Quantity::Slope: return Derivative(s, 1, x);
    case Quantity::Moment: return p.EI * Derivative(s, 2, x);
    default: return p.EI * Derivative(s, 3, x) + p.Q * Derivative(s, 1, x);
  }
}

// Small dense solve with partial pivoting (the test's own, independent of the engine's).
std::vector<double> Solve_Dense(std::vector<std::vector<double>> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t p = k;
    for (std::size_t i = k + 1; i < n; ++i) {
      if (std::abs(a[i][k]) > std::abs(a[p][k])) p = i;
    }
    std::swap(a[k], a[p]);
    std::swap(b[k], b[p]);
    for (std::size_t i = k + 1; i < n; ++i) {
      const double r = a[i][k] / a[k][k];
      for (std::size_t j = k; j < n; ++j) a[i][j] -= r * a[k][j];
      b[i] -= r * b[k];
    }
  }
  std::vector<double> x(n);
  for (std::size_t i = n; i-- > 0;) {
    double s = b[i];
    for (std::size_t j = i + 1; j < n; ++j) s -= a[i][j] * x[j];
    x[i] = s / a[i][i];
  }
  return x;
}

// A head condition as a row: the functional, its value, and for load type 3 the rotational
// stiffness (moment - K slope = 0).
struct Condition {
  Quantity quantity;
  double value;
  double stiffness = 0.0;
};

std::array<Condition, 2> Head_Conditions(int type, double load1, double load2) {
  switch (type) {
    case 1: return {{{Quantity::Shear, load1}, {Quantity::Moment, load2}}};
    case 2: return {{{Quantity::Shear, load1}, {Quantity::Slope, load2}}};
    case 3: return {{{Quantity::Shear, load1}, {Quantity::Moment, 0.0, load2}}};
    case 4: return {{{Quantity::Deflection, load1}, {Quantity::Moment, load2}}};
    default: return {{{Quantity::Deflection, load1}, {Quantity::Slope, load2}}};
  }
}

double Row_Entry(const Uniform_Pile& p, const Condition& c, Complex s, bool imaginary, double x) {
  Complex v = Functional(p, c.quantity, s, x);
  if (c.stiffness != 0.0) v -= c.stiffness * Functional(p, Quantity::Slope, s, x);
  return imaginary ? v.imag() : v.real();
}

Head_Response Response_At(const Uniform_Pile& p, const std::vector<Complex>& roots, const std::vector<double>& c,
                          double x) {
  Head_Response r;
  double* out[4] = {&r.y, &r.slope, &r.moment, &r.shear};
  const Quantity q[4] = {Quantity::Deflection, Quantity::Slope, Quantity::Moment, Quantity::Shear};
  for (int m = 0; m < 4; ++m) {
    for (std::size_t j = 0; j < c.size(); ++j) {
      const Complex v = Functional(p, q[m], roots[j / 2], x);
      *out[m] += c[j] * (j % 2 == 0 ? v.real() : v.imag());
    }
  }
  return r;
}

// Hetenyi's semi-infinite beam: y = a Re(exp(-z x)) + b Im(exp(-z x)), the two head conditions
// fixing a and b.
Head_Response Semi_Infinite_Head(const Uniform_Pile& p, int type, double load1, double load2) {
  const std::vector<Complex> roots{-Root(p)};
  const auto conditions = Head_Conditions(type, load1, load2);
  std::vector<std::vector<double>> a(2, std::vector<double>(2));
  std::vector<double> b(2);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) a[i][j] = Row_Entry(p, conditions[i], roots[0], j == 1, 0.0);
    b[i] = conditions[i].value;
  }
  return Response_At(p, roots, Solve_Dense(a, b), 0.0);
}

// The finite beam of the pile's length: two head conditions, zero moment at the tip and the tip
// shear equal to the spring force, EI y''' + Q y' = Kt y (the spring resists the deflection).
struct Finite_Solution {
  Head_Response head;
  Head_Response tip;
};

Finite_Solution Finite_Beam(const Uniform_Pile& p, int type, double load1, double load2, double Kt) {
  const Complex z = Root(p);
  const std::vector<Complex> roots{z, -z};
  const auto head = Head_Conditions(type, load1, load2);
  std::vector<std::vector<double>> a(4, std::vector<double>(4));
  std::vector<double> b(4, 0.0);
  for (int j = 0; j < 4; ++j) {
    const Complex s = roots[static_cast<std::size_t>(j / 2)];
    const bool im = j % 2 == 1;
    a[0][j] = Row_Entry(p, head[0], s, im, 0.0);
    a[1][j] = Row_Entry(p, head[1], s, im, 0.0);
    a[2][j] = Row_Entry(p, {Quantity::Moment, 0.0}, s, im, p.length);
    const Complex shear = Functional(p, Quantity::Shear, s, p.length) - Kt * Functional(p, Quantity::Deflection, s, p.length);
    a[3][j] = im ? shear.imag() : shear.real();
  }
  b[0] = head[0].value;
  b[1] = head[1].value;
  const auto c = Solve_Dense(a, b);
  return {Response_At(p, roots, c, 0.0), Response_At(p, roots, c, p.length)};
}

double Relative_Error(double computed, double exact) { return std::abs(computed - exact) / std::abs(exact); }

struct Load_Case {
  int type;
  double load1;
  double load2;
};

// Values of the scale of the pile (beta = 0.0126 / in) that leave every head quantity nonzero
// and none a small difference of large parts, whose relative error would say nothing.
const Load_Case kFiveLoadTypes[] = {
    {1, 10000.0, 2.0e5}, {2, 10000.0, 0.001}, {3, 10000.0, 2.0e8}, {4, 0.5, -4.0e5}, {5, 0.5, 0.002}};

double Beta(const Uniform_Pile& p) { return std::pow(p.Es / (4.0 * p.EI), 0.25); }

Uniform_Pile Long_Pile(double beta_h, double Q_fraction_of_buckling) {
  Uniform_Pile p;
  p.Q = Q_fraction_of_buckling * 2.0 * std::sqrt(p.EI * p.Es);
  const double beta = Beta(p);
  p.increments = static_cast<int>(std::lround(16.0 / beta_h));
  p.length = 16.0 / beta;  // beta L = 16: the far end is felt at exp(-16) of the head
  return p;
}

Head_Response Solve_Long(const Uniform_Pile& p, const Load_Case& c) {
  auto state = vgo::testing::Make_State();
  Fill_Pile(*state, p);
  Set_Head(*state, c.type, c.load1, c.load2);
  vgo::Solve_Pile_Deflections(*state);
  EXPECT_EQ(state->run.i_ErrorNumber, 0);
  return Difference_Head_Response(*state, p.EI, p.Q);
}

TEST(PileSolution, LongBeamMatchesHetenyiForEveryLoadTypeWithAndWithoutAxialLoad) {
  for (const double q_fraction : {0.0, 0.3}) {
    const Uniform_Pile p = Long_Pile(0.1, q_fraction);
    for (const Load_Case& c : kFiveLoadTypes) {
      SCOPED_TRACE("load type " + std::to_string(c.type) + ", Q/Qcr " + std::to_string(q_fraction));
      const Head_Response fd = Solve_Long(p, c);
      const Head_Response exact = Semi_Infinite_Head(p, c.type, c.load1, c.load2);
      EXPECT_LT(Relative_Error(fd.y, exact.y), 0.01);
      EXPECT_LT(Relative_Error(fd.slope, exact.slope), 0.01);
      EXPECT_LT(Relative_Error(fd.moment, exact.moment), 0.01);
      EXPECT_LT(Relative_Error(fd.shear, exact.shear), 0.01);
    }
  }
}

TEST(PileSolution, ErrorFallsFourfoldWhenTheIncrementsDouble) {
  for (const double q_fraction : {0.0, 0.3}) {
    const Uniform_Pile coarse = Long_Pile(0.1, q_fraction);
    const Uniform_Pile fine = Long_Pile(0.05, q_fraction);
    for (const Load_Case& c : kFiveLoadTypes) {
      SCOPED_TRACE("load type " + std::to_string(c.type) + ", Q/Qcr " + std::to_string(q_fraction));
      const Head_Response exact = Semi_Infinite_Head(coarse, c.type, c.load1, c.load2);
      const Head_Response a = Solve_Long(coarse, c);
      const Head_Response b = Solve_Long(fine, c);
      const double coarse_errors[4] = {a.y - exact.y, a.slope - exact.slope, a.moment - exact.moment,
                                       a.shear - exact.shear};
      const double fine_errors[4] = {b.y - exact.y, b.slope - exact.slope, b.moment - exact.moment,
                                     b.shear - exact.shear};
      const double scale[4] = {exact.y, exact.slope, exact.moment, exact.shear};
      int measured = 0;
      for (int m = 0; m < 4; ++m) {
        // A quantity the head conditions fix is exact at every spacing, and one whose leading
        // error term happens to nearly vanish has no ratio worth measuring.
        if (std::abs(coarse_errors[m]) < 1.0e-4 * std::abs(scale[m])) continue;
        ++measured;
        EXPECT_NEAR(coarse_errors[m] / fine_errors[m], 4.0, 0.25) << "quantity " << m;
      }
      EXPECT_GE(measured, 1);
    }
  }
}

// A short pile (beta L = 1.5) resting on a linear tip spring. The spring force lags one
// solution behind the deflections, so the solution is repeated to its fixed point.
TEST(PileSolution, ShortPileWithTipSpringMatchesTheExactFiniteBeam) {
  Uniform_Pile p;
  p.length = 1.5 / Beta(p);
  // The lag converges while the spring is softer than the pile end on its soil (about a quarter
  // of Es L for a rigid pile); 0.15 Es L still carries a tenth of the head shear.
  const double Kt = 0.15 * p.Es * p.length;
  // A short pile buckles as a rigid body long before the long beam does (Q L against
  // Es L^3 / 12); 3 per cent of the long beam's load is a sixth of that.
  for (const double q_fraction : {0.0, 0.03}) {
    p.Q = q_fraction * 2.0 * std::sqrt(p.EI * p.Es);
    for (const Load_Case& c : {kFiveLoadTypes[0], kFiveLoadTypes[3]}) {
      SCOPED_TRACE("load type " + std::to_string(c.type) + ", Q/Qcr " + std::to_string(q_fraction));
      const Finite_Solution exact = Finite_Beam(p, c.type, c.load1, c.load2, Kt);
      double previous_error = 0.0;
      for (const int increments : {40, 80}) {
        p.increments = increments;
        auto state = vgo::testing::Make_State();
        Fill_Pile(*state, p);
        Set_Head(*state, c.type, c.load1, c.load2);
        // Linear through the origin, far beyond any deflection here.
        state->tip_shear.i_Number_of_Tip_Shear_Points = 2;
        state->tip_shear.rd_TipDisplacement[2] = 100.0;
        state->tip_shear.rd_TipShearForce[2] = 100.0 * Kt;
        int solutions = 0;
        do {
          vgo::Solve_Pile_Deflections(*state);
          ++solutions;
        } while (state->pile_nodes.DYMAX > 1.0e-13 && solutions < 500);
        ASSERT_LT(solutions, 500);
        const auto& nodes = state->pile_nodes;
        const double tip_y = nodes.rd_Deflection[static_cast<std::size_t>(increments + 1)];
        EXPECT_NEAR(nodes.rd_CurrentTipShear, Kt * tip_y, 1.0e-9 * std::abs(Kt * tip_y));
        const Head_Response fd = Difference_Head_Response(*state, p.EI, p.Q);
        EXPECT_LT(Relative_Error(fd.y, exact.head.y), 0.01);
        EXPECT_LT(Relative_Error(fd.slope, exact.head.slope), 0.01);
        EXPECT_LT(Relative_Error(tip_y, exact.tip.y), 0.01);
        const double error = tip_y - exact.tip.y;
        if (increments == 80) {
          EXPECT_NEAR(previous_error / error, 4.0, 0.25);
        }
        previous_error = error;
      }
    }
  }
}


// The difference equations of the solution written out as one system in y(-1) .. y(N+1) (the
// head's two conditions, the interior equation at nodes 1 .. N - 1, the tip's shear and zero
// moment) and solved directly with row exchanges: the solution's recursion must give the same
// deflections at every node count, the smallest included.
std::vector<double> Dense_Difference_Solution(const Uniform_Pile& p, int type, double load1, double load2) {
  const int N = p.increments + 1;
  const double h = p.length / p.increments, R = p.EI, T = p.Q * h * h, k = p.Es * h * h * h * h;
  const auto col = [](int i) { return static_cast<std::size_t>(i + 1); };  // y(-1) is column 0
  const std::size_t n = static_cast<std::size_t>(N + 3);
  std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
  std::vector<double> b(n, 0.0);
  std::size_t row = 0;
  const double s2 = 2.0 - T / R;
  auto shear = [&] {
    a[row][col(3)] = 1.0, a[row][col(2)] = -s2, a[row][col(0)] = s2, a[row][col(-1)] = -1.0;
    b[row++] = 2.0 * load1 * h * h * h / R;
  };
  auto moment = [&](double M) {
    a[row][col(2)] = 1.0, a[row][col(1)] = -2.0, a[row][col(0)] = 1.0;
    b[row++] = M * h * h / R;
  };
  auto slope = [&](double S) {
    a[row][col(2)] = 1.0, a[row][col(0)] = -1.0;
    b[row++] = 2.0 * h * S;
  };
  auto deflection = [&](double y) {
    a[row][col(1)] = 1.0;
    b[row++] = y;
  };
  switch (type) {
    case 1: shear(), moment(load2); break;
    case 2: shear(), slope(load2); break;
    case 3: {
      shear();
      const double c = h * load2 / (2.0 * R);
      a[row][col(2)] = 1.0 - c, a[row][col(1)] = -2.0, a[row][col(0)] = 1.0 + c;
      ++row;
      break;
    }
    case 4: deflection(load1), moment(load2); break;
    default: deflection(load1), slope(load2); break;
  }
  for (int i = 1; i <= N - 1; ++i, ++row) {
    a[row][col(i - 2)] += R;
    a[row][col(i - 1)] += T - 4.0 * R;
    a[row][col(i)] += 6.0 * R - 2.0 * T + k;
    a[row][col(i + 1)] += T - 4.0 * R;
    a[row][col(i + 2)] += R;
  }
  a[row][col(N - 2)] += 2.0 * R, a[row][col(N - 1)] += -2.0 * (2.0 * R - T), a[row][col(N)] += 2.0 * R - 2.0 * T + k;
  ++row;
  a[row][col(N + 1)] = 1.0, a[row][col(N)] = -2.0, a[row][col(N - 1)] = 1.0;
  return Solve_Dense(a, b);
}

// Every count from 1 increment up: the recursion and the head system give the deflections of
// the difference equations solved directly, for every head condition (at 1 increment the head
// system loses its second pivot in row order and is solved with rows exchanged), and they close
// on the finite beam of Hetenyi as the increments shrink, each count nearer than the one
// before from 2 on, and at second order by 10 (halving the spacing from 5 to 10 increments
// takes nearly three quarters of the error).
TEST(PileSolution, EverySmallIncrementCountSolvesTheDifferenceEquations) {
  Uniform_Pile p;
  p.length = 2.0 / Beta(p);  // beta L = 2: a short pile, whose tip still moves
  for (const Load_Case& c : kFiveLoadTypes) {
    SCOPED_TRACE("load type " + std::to_string(c.type));
    const Finite_Solution exact = Finite_Beam(p, c.type, c.load1, c.load2, 0.0);
    std::vector<double> head_errors(11), tip_errors(11);
    for (int increments = 1; increments <= 10; ++increments) {
      SCOPED_TRACE(std::to_string(increments) + " increments");
      p.increments = increments;
      auto state = vgo::testing::Make_State();
      Fill_Pile(*state, p);
      Set_Head(*state, c.type, c.load1, c.load2);
      vgo::Solve_Pile_Deflections(*state);
      ASSERT_EQ(state->run.i_ErrorNumber, 0) << state->files.runtime.text();
      const auto& nodes = state->pile_nodes;
      const std::vector<double> dense = Dense_Difference_Solution(p, c.type, c.load1, c.load2);
      double scale = 0.0;
      for (double v : dense) scale = std::max(scale, std::abs(v));
      EXPECT_NEAR(nodes.rd_DeflectionMinus1, dense[0], 1.0e-10 * scale);
      EXPECT_NEAR(nodes.rd_Deflection0, dense[1], 1.0e-10 * scale);
      for (int i = 1; i <= increments + 2; ++i) {
        EXPECT_NEAR(nodes.rd_Deflection[static_cast<std::size_t>(i)], dense[static_cast<std::size_t>(i + 1)],
                    1.0e-10 * scale) << "node " << i;
      }
      const auto at = static_cast<std::size_t>(increments);
      head_errors[at] = Relative_Error(nodes.rd_Deflection[1], exact.head.y);
      tip_errors[at] = Relative_Error(nodes.rd_Deflection[at + 1], exact.tip.y);
    }
    // Load types 4 and 5 give the head deflection: it is exact at every count.
    const bool head_given = c.type >= 4;
    for (int increments = 3; increments <= 10; ++increments) {
      const auto at = static_cast<std::size_t>(increments);
      if (!head_given) {
        EXPECT_LT(head_errors[at], head_errors[at - 1]) << increments << " increments";
      }
      EXPECT_LT(tip_errors[at], tip_errors[at - 1]) << increments << " increments";
    }
    EXPECT_LT(tip_errors[2], tip_errors[1]);
    if (head_given) {
      EXPECT_LT(head_errors[1], 1.0e-14);
    } else {
      EXPECT_LT(head_errors[10], 0.02);
      EXPECT_NEAR(head_errors[5] / head_errors[10], 4.0, 0.5);
    }
    EXPECT_LT(tip_errors[10], 0.07);
    EXPECT_NEAR(tip_errors[5] / tip_errors[10], 4.0, 0.5);
  }
}

// The number after "=" on the first report line that begins with `label`.
double Report_Value(const std::string& report, const std::string& label) {
  const std::size_t at = report.find("\n" + label);
  if (at == std::string::npos) return std::nan("");
  return std::stod(report.substr(report.find('=', at) + 1, 30));
}

// Whole untagged runs of 1 to 10 increments of a 24 in pipe (E I = 2.9E7 x 1942.3 lb-in2,
// 60 ft) in a soil of user p-y curves p = 1000 y (lb/in, in): a linear soil, so the run's last
// solution is the difference equations' for Es = 1000 psi, and the head deflection it reports
// (seven decimals) is that of the direct solution. The format accepts these counts; the
// other two formats refuse them, with Input Data Error 55.
TEST(PileSolution, EverySmallIncrementCountOfTheUntaggedFormatRunsToTheDifferenceSolution) {
  Uniform_Pile p;
  p.EI = 2.9e7 * 1942.3;
  p.Es = 1000.0;
  p.length = 720.0;
  for (int increments = 1; increments <= 10; ++increments) {
    SCOPED_TRACE(std::to_string(increments) + " increments");
    const std::string input = "Linear soil\n1 1 0 0 0\n" + std::to_string(increments) +
                              " 2 0.0 60.0 0.0\n0 24 1942.3 27.83 2.9E7\n60 24 1942.3 27.83 2.9E7\n1 0 0 2 0\n"
                              "14 0 60 0\n0 2\n0 0\n100 100000\n60 2\n0 0\n100 100000\n0 1 100\n1\n"
                              "1 20000 0 0\n0\n2 1 0\n100 1.0E-5 10.0\n";
    const vgo::testing::Finished_Run run = vgo::testing::Run_Whole_Input(input);
    ASSERT_EQ(run.end_code, 0) << run.runtime;
    p.increments = increments;
    const double expected = Dense_Difference_Solution(p, 1, 20000.0, 0.0)[2];
    EXPECT_NEAR(Report_Value(run.report, "Pile-head deflection"), expected, 5.1e-8);
  }
  // The same counts in the keyword and previous-version formats.
  const std::string keyword =
      vgo::testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/keyword_elastic_plastic_pipe.vgo");
  const std::string previous = vgo::testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/previous_constant_ei.dat");
  ASSERT_NE(keyword.find("\nIncrements 100\n"), std::string::npos);
  const std::size_t record = previous.find("\n100 ");
  ASSERT_NE(record, std::string::npos);
  for (int increments : {1, 10, 39}) {
    SCOPED_TRACE(std::to_string(increments) + " increments");
    std::string k = keyword;
    k.replace(k.find("\nIncrements 100\n"), 16, "\nIncrements " + std::to_string(increments) + "\n");
    std::string v = previous;
    v.replace(record, 5, "\n" + std::to_string(increments) + " ");
    for (const std::string& input : {k, v}) {
      const vgo::testing::Finished_Run run = vgo::testing::Run_Whole_Input(input);
      EXPECT_EQ(run.end_code, 155);
      EXPECT_NE(run.report.find("Problem:  The number of pile increments is less than 40."), std::string::npos);
    }
  }
}

// The untagged example with 1 increment lost the second pivot of its head system and ended
// with the text of a bearing failure (211): it now has its solution. With 3 increments its
// nodes stand at 0, 20, 40 and 60 ft: the 20 ft of clay hold only the head node, and that
// layer of one node carries its whole thickness to the sand, which is placed below it at its
// equivalent depth and holds the pile within the limit. (While a layer of one node carried
// nothing, the sand's first node resisted nothing and the 40 kip case passed the 10 in limit,
// 209.)
TEST(PileSolution, TheUntaggedExampleEndsNormallyWithOneToFourIncrements) {
  const std::string example = vgo::testing::Read_File(std::string(VGO_SOURCE_DIR) + "/examples/untagged-pile/pile.inp");
  const std::size_t record = example.find("\n100 2 0.0 60.0 0.0\n");
  ASSERT_NE(record, std::string::npos);
  for (const auto& [increments, end_code] : {std::pair{1, 0}, std::pair{3, 0}, std::pair{2, 0}, std::pair{4, 0}}) {
    SCOPED_TRACE(std::to_string(increments) + " increments");
    std::string input = example;
    input.replace(record + 1, 3, std::to_string(increments));
    const vgo::testing::Finished_Run run = vgo::testing::Run_Whole_Input(input);
    EXPECT_EQ(run.end_code, end_code);
    EXPECT_EQ(run.report.find("bearing capacity"), std::string::npos);
    EXPECT_EQ(run.report.find("Runtime Error No. 11"), std::string::npos);
  }
}

TEST(PileSolution, HeadConditionsHoldExactlyWhereTheTypeFixesThem) {
  Uniform_Pile p = Long_Pile(0.1, 0.0);
  struct Case {
    int type;
    double load1, load2, movement;
  };
  for (const Case& c : {Case{2, 10000.0, 0.0, 0.0}, Case{5, 0.5, 0.002, 0.0}, Case{5, 0.5, 0.002, 0.1}}) {
    SCOPED_TRACE("load type " + std::to_string(c.type));
    auto state = vgo::testing::Make_State();
    Fill_Pile(*state, p);
    state->pile_nodes.rd_NodeEI[1] = 12345.0;  // every solution gives node 1 the stiffness of node 2
    state->pile_nodes.rd_NodeSoilMovement[1] = c.movement;
    Set_Head(*state, c.type, c.load1, c.load2);
    vgo::Solve_Pile_Deflections(*state);
    const auto& n = state->pile_nodes;
    EXPECT_EQ(n.rd_NodeEI[1], n.rd_NodeEI[2]);
    const double h = n.rd_IncrementLength;
    EXPECT_NEAR(n.rd_Deflection[2] - n.rd_Deflection0, 2.0 * h * c.load2, 1.0e-12 * std::abs(n.rd_Deflection[2]));
    // Type 5 takes the deflection relative to the soil movement at the head.
    if (c.type == 5) {
      EXPECT_EQ(n.rd_Deflection[1], c.load1 + c.movement);
    }
    // The fictitious node below the tip continues the tip's zero curvature.
    const std::size_t N = static_cast<std::size_t>(n.i_Number_of_Nodes);
    EXPECT_EQ(n.rd_Deflection[N + 1], 2.0 * n.rd_Deflection[N] - n.rd_Deflection[N - 1]);
  }
}

TEST(PileSolution, AnUnknownLoadTypeIsSolvedAsShearAndMoment) {
  const Uniform_Pile p = Long_Pile(0.1, 0.3);
  auto type1 = vgo::testing::Make_State();
  auto type7 = vgo::testing::Make_State();
  Fill_Pile(*type1, p);
  Fill_Pile(*type7, p);
  Set_Head(*type1, 1, 10000.0, 2.0e5);
  Set_Head(*type7, 1, 10000.0, 2.0e5);
  type7->head.i_HeadLoadType = 7;
  vgo::Solve_Pile_Deflections(*type1);
  vgo::Solve_Pile_Deflections(*type7);
  EXPECT_EQ(type7->pile_nodes.rd_Deflection, type1->pile_nodes.rd_Deflection);
  EXPECT_EQ(type7->pile_nodes.rd_DeflectionMinus1, type1->pile_nodes.rd_DeflectionMinus1);
}

TEST(PileSolution, DymaxComparesEveryNodeWithThePreviousSolution) {
  const Uniform_Pile p = Long_Pile(0.1, 0.0);
  auto state = vgo::testing::Make_State();
  auto& n = state->pile_nodes;
  Fill_Pile(*state, p);
  Set_Head(*state, 1, 10000.0, 0.0);
  vgo::Solve_Pile_Deflections(*state);
  const double y1_P = n.rd_Deflection[1];
  EXPECT_EQ(n.DYMAX, std::abs(y1_P));  // from the zero deflections of the start of a case
  state->head.rd_HeadShear = 20000.0;
  vgo::Solve_Pile_Deflections(*state);
  // Under a head shear the head moves most, so the largest change is the head's.
  EXPECT_EQ(n.DYMAX, std::abs(n.rd_Deflection[1] - y1_P));
  EXPECT_NEAR(n.rd_Deflection[1], 2.0 * y1_P, 1.0e-12 * std::abs(y1_P));
  // A change deep in the pile counts as much as one at the head.
  const double y7 = n.rd_Deflection[7];
  n.rd_Deflection[7] += 5.0;
  vgo::Solve_Pile_Deflections(*state);
  EXPECT_NEAR(n.DYMAX, 5.0, 1.0e-12);
  EXPECT_EQ(n.rd_Deflection[7], y7);
}

TEST(PileSolution, DymaxIsNotANumberOrInfiniteWhereverSuchAChangeArises) {
  const Uniform_Pile p = Long_Pile(0.1, 0.0);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    int node;         // whose previous deflection is spoiled
    double previous;  // NaN, or infinite (a change of its own that no other exceeds)
  };
  const Case cases[] = {{1, std::nan("")}, {2, std::nan("")}, {3, std::nan("")}, {7, std::nan("")},
                        {20, std::nan("")}, {2, inf}, {7, -inf}, {20, inf}};
  for (const Case& c : cases) {
    auto state = vgo::testing::Make_State();
    auto& n = state->pile_nodes;
    Fill_Pile(*state, p);
    Set_Head(*state, 1, 10000.0, 0.0);
    vgo::Solve_Pile_Deflections(*state);
    ASSERT_LT(c.node, n.i_Number_of_Nodes);
    n.rd_Deflection[c.node] = c.previous;
    vgo::Solve_Pile_Deflections(*state);
    if (std::isnan(c.previous)) {
      EXPECT_TRUE(std::isnan(n.DYMAX)) << "node " << c.node << ": " << n.DYMAX;
    } else {
      EXPECT_EQ(n.DYMAX, inf) << "node " << c.node;
    }
  }
}

TEST(PileSolution, TipShearFollowsTheCurveWithTheSignOfTheTipDeflection) {
  struct Case {
    const char* curve;
    std::vector<std::array<double, 2>> points;
    double y;
    double force;
  };
  const std::vector<std::array<double, 2>> plain{{0.0, 0.0}, {1.0, 100.0}, {2.0, 150.0}};
  const std::vector<std::array<double, 2>> single{{1.0, 80.0}};
  const std::vector<std::array<double, 2>> stepped{{0.5, 10.0}, {0.5, 60.0}, {1.0, 100.0}};
  const Case cases[] = {
      {"none", {}, 0.7, 0.0},
      {"plain", plain, 0.0, 0.0},
      {"plain", plain, 0.5, 50.0},
      {"plain", plain, -0.5, -50.0},
      {"plain", plain, 1.5, 125.0},
      {"plain", plain, 3.0, 150.0},  // held flat beyond the last point
      {"plain", plain, -3.0, -150.0},
      // One point: its force, the sign applied once; no force before the tip has moved.
      {"single", single, 0.0, 0.0},
      {"single", single, 0.4, 80.0},
      {"single", single, -2.0, -80.0},
      // Two equal displacements: the force of the first of them, never a division by zero.
      {"stepped", stepped, 0.2, 10.0},
      {"stepped", stepped, -0.5, -10.0},
      {"stepped", stepped, 0.75, 80.0},
  };
  for (const Case& c : cases) {
    vgo::Tip_Shear_Curve curve;
    curve.i_Number_of_Tip_Shear_Points = static_cast<int>(c.points.size());
    for (std::size_t k = 0; k < c.points.size(); ++k) {
      curve.rd_TipDisplacement[k + 1] = c.points[k][0];
      curve.rd_TipShearForce[k + 1] = c.points[k][1];
    }
    EXPECT_DOUBLE_EQ(vgo::Tip_Shear_Force(curve, c.y), c.force) << c.curve << " at y = " << c.y;
  }
}

// Without soil the pile has a rigid-body mode: the recursion is exact linear extrapolation
// (A = 2, B = 1), and the head system's moment row repeats the recursion of node 2, whatever
// the order of elimination. The run stops with the error of singular equations, never with
// the text of a bearing failure, and the deflections stay as they were.
TEST(PileSolution, APileWithoutSoilHasSingularEquationsAndKeepsItsDeflections) {
  auto state = vgo::testing::Make_State();
  auto& n = state->pile_nodes;
  n.i_Number_of_Nodes = 11;
  n.rd_IncrementLength = 1.0;
  for (int i = 1; i <= 12; ++i) {
    n.rd_NodeEI[static_cast<std::size_t>(i)] = 1.0;
    n.rd_Deflection[static_cast<std::size_t>(i)] = 0.01 * i;
  }
  n.rd_Deflection0 = 7.0;
  n.rd_DeflectionMinus1 = 8.0;
  n.DYMAX = 0.123;
  const auto before = n.rd_Deflection;
  Set_Head(*state, 1, 0.5, 0.25);
  vgo::Solve_Pile_Deflections(*state);

  EXPECT_EQ(state->run.i_ErrorNumber, 212);
  EXPECT_EQ(n.rd_Deflection, before);
  EXPECT_EQ(n.rd_Deflection0, 7.0);
  EXPECT_EQ(n.rd_DeflectionMinus1, 8.0);
  EXPECT_EQ(n.DYMAX, 0.123);
  const std::vector<std::string> block = {
      "**** Runtime Error No. 12 ****",
      "",
      "Problem:  The finite-difference equations of the pile are singular: they have",
      "          no unique solution for the deflections.",
      "          Row of the pile-head equations = 4",
      "",
      "Solution: This occurs where the soil no longer resists the pile, as after a",
      "          lateral bearing capacity failure under too large a load, where an",
      "          axial load nears the buckling load, or where the pile-head conditions",
      "          do not hold the pile.  Reduce the load, or check the pile, soil and",
      "          pile-head data."};
  EXPECT_EQ(vgo::testing::Lines_Of(state->files.runtime.text()), block);
  // The head system as it was set up (rows 3 and 4 alike), column after column.
  std::vector<std::string> report = block;
  for (const char* line : {"", "", "F Matrix ", "",
                           "  1.0000E+00  1.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00",
                           " -2.0000E+00 -2.0000E+00  1.0000E+00  1.0000E+00  0.0000E+00",
                           "  0.0000E+00  1.0000E+00 -2.0000E+00 -2.0000E+00  1.0000E+00",
                           "  2.0000E+00  0.0000E+00  1.0000E+00  1.0000E+00 -2.0000E+00",
                           " -1.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  1.0000E+00", "",
                           "", "", "G Vector ", "", "  1.0000E+00", "  0.0000E+00", "  0.0000E+00",
                           "  2.5000E-01", "  0.0000E+00", "",
                           "", "", "YG Vector", "", "  0.0000E+00", "  0.0000E+00", "  0.0000E+00",
                           "  0.0000E+00", "  0.0000E+00", "",
                           "", "", "Varno ended prematurely due to input error number RUN00012"}) {
    report.push_back(line);
  }
  EXPECT_EQ(vgo::testing::Lines_Of(state->files.report.text()), report);
}

// The elimination from the tip divides by the diagonal that the tip's equation keeps after its
// neighbours are taken in: R(N-1) + R(N) - 2 T + k(N). An axial load of Q h^2 = EI on a tip
// without soil makes it 0; the run stops with the same error, at that node.
TEST(PileSolution, AZeroDivisorOfTheEliminationFromTheTipIsTheErrorOfSingularEquations) {
  auto state = vgo::testing::Make_State();
  auto& n = state->pile_nodes;
  n.i_Number_of_Nodes = 6;
  n.rd_IncrementLength = 1.0;
  for (int i = 1; i <= 6; ++i) {
    n.rd_NodeEI[static_cast<std::size_t>(i)] = 1.0;
    n.rd_SoilModulus[static_cast<std::size_t>(i)] = i == 6 ? 0.0 : 1.0;
  }
  state->head.rd_HeadAxialLoad = 1.0;
  Set_Head(*state, 1, 0.5, 0.0);
  vgo::Solve_Pile_Deflections(*state);
  EXPECT_EQ(state->run.i_ErrorNumber, 212);
  const auto lines = vgo::testing::Lines_Of(state->files.runtime.text());
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2], "Problem:  The finite-difference equations of the pile are singular from a node");
  EXPECT_EQ(lines[3], "          down to the tip: they fix no deflection there.");
  EXPECT_EQ(lines[4], "          Node number = 6");
  EXPECT_EQ(n.DYMAX, 0.0);
}

// A pivot below 1.0E-20 in the order of the rows has the system solved again with rows
// exchanged: a nonsingular system is solved whatever its pivots in order (here upper
// triangular with one row scaled down as a whole, so x = (1, 1, ..., 1) exactly); a system
// with a row that holds nothing is singular, and the error names that row.
TEST(PileSolution, ASmallPivotInOrderIsSolvedWithRowsExchangedUnlessTheSystemIsSingular) {
  struct Case {
    int n;
    int row;       // the row scaled by `pivot`
    double pivot;
    bool singular;
  };
  const Case cases[] = {
      {5, 3, 1.0e-21 / 3.0, false}, {5, 5, -1.0e-21, false}, {4, 4, 0.25e-21, false},
      {5, 2, 0.5e-20, false},  // at the limit, not below it: solved in order
      {5, 3, 0.0, true},       {4, 2, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " of " + std::to_string(c.n) + " times " + std::to_string(c.pivot));
    auto state = vgo::testing::Make_State();
    auto& sys = state->head_system;
    for (int i = 1; i <= c.n; ++i) {
      const std::size_t r = static_cast<std::size_t>(i);
      const double scale = i == c.row ? c.pivot : 1.0;
      sys.F[r][r] = scale * i;
      if (i < c.n) sys.F[r][r + 1] = scale;
      sys.G[r] = sys.F[r][r] + (i < c.n ? scale : 0.0);
    }
    const bool solved = vgo::Solve_Head_Equations(*state, c.n);
    if (!c.singular) {
      ASSERT_TRUE(solved);
      EXPECT_EQ(state->run.i_ErrorNumber, 0);
      for (int i = 1; i <= c.n; ++i) EXPECT_DOUBLE_EQ(sys.YG[static_cast<std::size_t>(i)], 1.0);
      continue;
    }
    EXPECT_FALSE(solved);
    EXPECT_EQ(state->run.i_ErrorNumber, 212);
    const auto lines = vgo::testing::Lines_Of(state->files.runtime.text());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[4], "          Row of the pile-head equations = " + std::to_string(c.row));
    // The dumps show five rows and columns whatever the order of the system.
    const auto report = vgo::testing::Lines_Of(state->files.report.text());
    ASSERT_GE(report.size(), 20u);
    EXPECT_EQ(report[13], "F Matrix ");
    for (int j = 15; j <= 19; ++j) EXPECT_EQ(report[static_cast<std::size_t>(j)].size(), 60u);
  }
}

}  // namespace

namespace {

// A fault that leaves the solution a node count outside its arrays ends the run with the
// internal error: the solution once returned unsolved, and the iteration could converge on
// the largest change of the solution before.
vgo::Run_Steps::Step g_iterate_load_case = nullptr;
void Iterate_With_Node_Count_Lost(Engine_State& state) {
  state.pile_nodes.i_Number_of_Nodes = 1;
  g_iterate_load_case(state);
}

vgo::testing::Finished_Run Run_With_Node_Count_Lost() {
  vgo::Run_Steps steps = vgo::Default_Run_Steps();
  g_iterate_load_case = steps.iterate_load_case;
  steps.iterate_load_case = &Iterate_With_Node_Count_Lost;
  return vgo::testing::Run_Whole_Input(
      vgo::testing::Read_File(std::string(VGO_FIXTURES_DIR) + "/runs/untagged_constant_ei.dat"), steps);
}

#ifdef NDEBUG
TEST(PileSolution, ANodeCountOutsideTheArraysEndsTheRunWithTheInternalError) {
  const vgo::testing::Finished_Run run = Run_With_Node_Count_Lost();
  EXPECT_EQ(run.end_code, 291);
  const std::string problem =
      "Problem:  The analysis met an internal fault: node count of the finite-difference solution 1 outside "
      "2..501 (pile_solution.cpp:";
  const std::string block = "\n\n**** Runtime Error No. 91 ****\n\n" + problem;
  EXPECT_NE(run.runtime.find(block), std::string::npos) << run.runtime;
  EXPECT_NE(run.report.find(block), std::string::npos);
  const std::string report_end =
      ")\n\n\n\nVarno ended prematurely due to input error number RUN00091\n\nThe analysis ended due to an error. \n";
  ASSERT_GE(run.report.size(), report_end.size());
  EXPECT_EQ(run.report.substr(run.report.size() - report_end.size()), report_end);
  EXPECT_EQ(run.report.find("Convergence"), std::string::npos);
}
#else
TEST(PileSolutionDeathTest, ANodeCountOutsideTheArraysAbortsWhereTheSolutionChecksIt) {
  EXPECT_DEATH(Run_With_Node_Count_Lost(),
               "vgo: internal check failed: node count of the finite-difference solution 1 outside 2..501 "
               "\\(pile_solution.cpp:[0-9]+\\)");
}
#endif

}  // namespace
