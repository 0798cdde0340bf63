// Placement of bars on a circle and strands on the square patterns, against hand-computed
// positions and the counting rules of each face.
#include "core/bar_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace vgo {
namespace {

// Both arrays start at zero, so an entry that a call leaves alone reads 0.0. Bars are read from
// index 1, and the tests look one entry past the last bar to check that nothing more was written.
struct Positions {
  Position_Array x{};
  Position_Array y{};
};

// The radius of the bar centres is D/2 − cover − db/2 = 12 − 2 − 0.5 = 9.5. Four positions with
// one bar each fall at 0, 90, 180 and 270 degrees, counted from the +x axis.
TEST(PlaceBarsOnCircle, FourSingleBarsLieOnRadiusNineAndAHalf) {
  Positions p;
  double db = 1.0;
  ASSERT_TRUE(Place_Bars_On_Circle(p.x, p.y, 24.0, 2.0, db, 4, 1));
  const double expected[4][2] = {{9.5, 0.0}, {0.0, 9.5}, {-9.5, 0.0}, {0.0, -9.5}};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(p.x[k], expected[k - 1][0], 1e-14) << k;
    EXPECT_NEAR(p.y[k], expected[k - 1][1], 1e-14) << k;
  }
  EXPECT_EQ(p.x[5], 0.0);
}

TEST(PlaceBarsOnCircle, BundlesOfTwoSitSideBySideAlongTheCircle) {
  Positions p;
  double db = 1.0;
  ASSERT_TRUE(Place_Bars_On_Circle(p.x, p.y, 24.0, 2.0, db, 3, 2));
  // delta = (1 / 9.5) / 2 radians either side of 0, 120 and 240 degrees.
  const double delta = 1.0 / 19.0;
  for (int i = 1; i <= 3; ++i) {
    const double theta = (i - 1) * 2.0 * M_PI / 3.0;
    for (int side = 0; side < 2; ++side) {
      const double t = theta + (side == 0 ? -delta : delta);
      const int k = 2 * i - 1 + side;
      EXPECT_NEAR(p.x[k], 9.5 * std::cos(t), 1e-12) << k;
      EXPECT_NEAR(p.y[k], 9.5 * std::sin(t), 1e-12) << k;
    }
  }
  // Bar 1 sits at angle −1/19: 9.5·cos(1/19) ≈ 9.4868 and 9.5·sin(1/19) ≈ 0.4998, so its y is
  // negative.
  EXPECT_NEAR(p.x[1], 9.4868, 5e-5);
  EXPECT_NEAR(p.y[1], -0.4998, 5e-5);
  EXPECT_NEAR(p.y[2], 0.4998, 5e-5);
  EXPECT_EQ(p.x[7], 0.0);
}

// The first two bars of a three-bar bundle stay on radius 9.5. The third sits inward by the height
// of an equilateral triangle of side db: 9.5 − √3/2 ≈ 8.634. With two bundles, at 0 and 180
// degrees, it lies on the x axis.
TEST(PlaceBarsOnCircle, ThirdBarOfABundleLiesOnTheInnerRadius) {
  Positions p;
  double db = 1.0;
  ASSERT_TRUE(Place_Bars_On_Circle(p.x, p.y, 24.0, 2.0, db, 2, 3));
  EXPECT_NEAR(p.x[3], 8.634, 5e-4);
  EXPECT_NEAR(p.y[3], 0.0, 1e-14);
  EXPECT_NEAR(p.x[6], -8.634, 5e-4);
  EXPECT_NEAR(std::hypot(p.x[6], p.y[6]), 9.5 - 0.8660254037844386, 1e-14);
  for (int k : {1, 2, 4, 5}) EXPECT_NEAR(std::hypot(p.x[k], p.y[k]), 9.5, 1e-14) << k;
}

// With one position, one bar goes to the centre and two bars go at x = ±0.5 on the x axis. Three
// bars leave the centre and are placed as a normal bundle at angle 0 on the circle.
TEST(PlaceBarsOnCircle, SinglePositionCases) {
  Positions p;
  double db = 1.0;
  ASSERT_TRUE(Place_Bars_On_Circle(p.x, p.y, 24.0, 2.0, db, 1, 1));
  EXPECT_EQ(p.x[1], 0.0);
  EXPECT_EQ(p.y[1], 0.0);
  ASSERT_TRUE(Place_Bars_On_Circle(p.x, p.y, 24.0, 2.0, db, 1, 2));
  EXPECT_EQ(p.x[1], -0.5);
  EXPECT_EQ(p.x[2], 0.5);
  EXPECT_EQ(p.y[2], 0.0);
  ASSERT_TRUE(Place_Bars_On_Circle(p.x, p.y, 24.0, 2.0, db, 1, 3));
  EXPECT_NEAR(p.y[1], -9.5 * std::sin(1.0 / 19.0), 1e-14);
  EXPECT_NEAR(p.x[3], 9.5 - 0.8660254037844386, 1e-14);
}

// db is an in/out argument. Here −200 comes back as 0.0, and the radius becomes 24/2 − 2 − 0 = 10.
TEST(PlaceBarsOnCircle, HugeBarDiameterIsTakenAsZero) {
  Positions p;
  double db = -200.0;
  ASSERT_TRUE(Place_Bars_On_Circle(p.x, p.y, 24.0, 2.0, db, 4, 1));
  EXPECT_EQ(db, 0.0);
  EXPECT_NEAR(p.x[1], 10.0, 1e-14);
}

// Four bars per position is accepted but places nothing: every entry, index 0 included, is reset
// to 0.0 over the 7.0 fill.
TEST(PlaceBarsOnCircle, BundlesAboveThreeClearTheArrays) {
  Positions p;
  p.x.fill(7.0);
  p.y.fill(7.0);
  double db = 1.0;
  EXPECT_TRUE(Place_Bars_On_Circle(p.x, p.y, 24.0, 2.0, db, 4, 4));
  for (int k = 0; k <= kMaxBars; ++k) EXPECT_EQ(p.x[k] + p.y[k], 0.0) << k;
}

// Every refused call must leave the arrays as they were. The bar total is capped at 300, and the
// radius must be positive: 12 − 12 − 0.5 = −0.5 and 12 − 11.5 − 0.5 = 0 are both refused.
TEST(PlaceBarsOnCircle, RefusesWhatCannotBePlaced) {
  struct Case {
    double D, cover, db;
    int n, m;
  };
  const Case cases[] = {
      {24.0, 2.0, 1.0, 0, 1},     // no positions
      {24.0, 2.0, 1.0, -3, 1},
      {24.0, 2.0, 1.0, 4, 0},     // no bars per position
      {24.0, 2.0, 1.0, 301, 1},   // more positions than the arrays
      {24.0, 2.0, 1.0, 101, 3},   // 303 bars
      {24.0, 12.0, 1.0, 4, 1},    // radius -0.5
      {24.0, 11.5, 1.0, 4, 1},    // radius 0
      {NAN, 2.0, 1.0, 4, 1},
  };
  for (const Case& c : cases) {
    Positions p;
    p.x.fill(7.0);
    double db = c.db;
    EXPECT_FALSE(Place_Bars_On_Circle(p.x, p.y, c.D, c.cover, db, c.n, c.m)) << c.n << " " << c.m;
    EXPECT_EQ(p.x[1], 7.0);
  }
  Positions p;
  double db = 1.0;
  // 100 bundles of 3 fill the 300 entries exactly, so this call is accepted.
  EXPECT_TRUE(Place_Bars_On_Circle(p.x, p.y, 24.0, 2.0, db, 100, 3));
  // The last bar, the inner one of the 100th bundle: at 99 / 100 of the turn, on the radius
  // 9.5 less the height of the bundle's triangle.
  const double inner = 9.5 - std::sqrt(3.0) / 2.0, theta = 99.0 * 2.0 * M_PI / 100.0;
  EXPECT_NEAR(p.x[300], inner * std::cos(theta), 1e-12);
  EXPECT_NEAR(p.y[300], inner * std::sin(theta), 1e-12);
}

using Pattern = bool (*)(Position_Array&, Position_Array&, double, double, double, int);

// Both patterns agree at 12 strands. The half-side is 12 − 2 − 0.25 = 9.75, and strands are 19.5/3
// = 6.5 apart. They run counterclockwise from the bottom-left corner.
TEST(SquarePatterns, TwelveStrandsMatchTheHandLayout) {
  for (Pattern place : {&Autoposition_Strands_Square_Y_Faces, &Autoposition_Strands_Square_X_Faces}) {
    Positions p;
    ASSERT_TRUE(place(p.x, p.y, 24.0, 2.0, 0.5, 12));
    const double expected[12][2] = {{-9.75, -9.75}, {-3.25, -9.75}, {3.25, -9.75}, {9.75, -9.75},
                                    {9.75, -3.25},  {9.75, 3.25},   {9.75, 9.75},  {3.25, 9.75},
                                    {-3.25, 9.75},  {-9.75, 9.75},  {-9.75, 3.25}, {-9.75, -3.25}};
    for (int k = 1; k <= 12; ++k) {
      EXPECT_EQ(p.x[k], expected[k - 1][0]) << k;
      EXPECT_EQ(p.y[k], expected[k - 1][1]) << k;
    }
    // An odd count adds the extra strand at the centre as the last entry; the ring of 12 keeps its
    // order.
    ASSERT_TRUE(place(p.x, p.y, 24.0, 2.0, 0.5, 13));
    EXPECT_EQ(p.x[12], -9.75);
    EXPECT_EQ(p.x[13], 0.0);
    EXPECT_EQ(p.y[13], 0.0);
  }
}

TEST(SquarePatterns, TenStrandsPutTheExtraPairOnTheChosenFaces) {
  Positions y_faces;
  ASSERT_TRUE(Autoposition_Strands_Square_Y_Faces(y_faces.x, y_faces.y, 24.0, 2.0, 0.5, 10));
  // 4 on the bottom, 1 on the right at y = 0, 4 on the top, 1 on the left.
  const double y_expected[10][2] = {{-9.75, -9.75}, {-3.25, -9.75}, {3.25, -9.75}, {9.75, -9.75},
                                    {9.75, 0.0},    {9.75, 9.75},   {3.25, 9.75},  {-3.25, 9.75},
                                    {-9.75, 9.75},  {-9.75, 0.0}};
  Positions x_faces;
  ASSERT_TRUE(Autoposition_Strands_Square_X_Faces(x_faces.x, x_faces.y, 24.0, 2.0, 0.5, 10));
  // 3 on the bottom, 2 on the right, 3 on the top, 2 on the left.
  const double x_expected[10][2] = {{-9.75, -9.75}, {0.0, -9.75}, {9.75, -9.75}, {9.75, -3.25},
                                    {9.75, 3.25},   {9.75, 9.75}, {0.0, 9.75},   {-9.75, 9.75},
                                    {-9.75, 3.25},  {-9.75, -3.25}};
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(y_faces.x[k], y_expected[k - 1][0]) << k;
    EXPECT_EQ(y_faces.y[k], y_expected[k - 1][1]) << k;
    EXPECT_EQ(x_faces.x[k], x_expected[k - 1][0]) << k;
    EXPECT_EQ(x_faces.y[k], x_expected[k - 1][1]) << k;
  }
}

// Every count a square pattern takes: exactly n distinct strands, entries above n untouched,
// every strand on the square (or at the centre when n is odd), each face mirrored about its
// centre line, the faces holding the counts that the pattern gives them.
TEST(SquarePatterns, EveryCountIsPlacedExactlyAndSymmetrically) {
  // This is the half-side of the square holding strand centres: 24/2 − 2 − 0.5/2.
  const double a = 9.75;
  for (int pattern = 1; pattern <= 2; ++pattern) {
    for (int n = 4; n <= kMaxStrands; ++n) {
      Positions p;
      // The 77.0 fill marks entries the call must not touch; index n+1 must keep it.
      p.x.fill(77.0);
      p.y.fill(77.0);
      const bool placed = pattern == 1 ? Autoposition_Strands_Square_Y_Faces(p.x, p.y, 24.0, 2.0, 0.5, n)
                                       : Autoposition_Strands_Square_X_Faces(p.x, p.y, 24.0, 2.0, 0.5, n);
      ASSERT_TRUE(placed) << n;
      EXPECT_EQ(p.x[n + 1], 77.0) << n;
      std::set<std::pair<double, double>> seen;
      int bottom = 0, top = 0, right = 0, left = 0, centre = 0;
      for (int k = 1; k <= n; ++k) {
        const double x = p.x[k], y = p.y[k];
        seen.insert({x, y});
        if (x == 0.0 && y == 0.0) {
          ++centre;
          continue;
        }
        ASSERT_TRUE(std::fabs(x) == a || std::fabs(y) == a) << n << " " << k;
        ASSERT_LE(std::fabs(x), a);
        ASSERT_LE(std::fabs(y), a);
        // The y tests run first, so corner strands count as bottom or top. The right and left
        // counts therefore exclude corners.
        if (y == -a) ++bottom;
        else if (y == a) ++top;
        else if (x == a) ++right;
        else ++left;
        // The mirror of every strand about the vertical and horizontal centre lines is a strand.
        bool mirrored_x = false, mirrored_y = false;
        for (int j = 1; j <= n; ++j) {
          if (p.x[j] == -x && p.y[j] == y) mirrored_x = true;
          if (p.x[j] == x && p.y[j] == -y) mirrored_y = true;
        }
        EXPECT_TRUE(mirrored_x && mirrored_y) << n << " " << k;
      }
      EXPECT_EQ(static_cast<int>(seen.size()), n) << n;
      // Two worked counts. For n = 10 (b = 2, r = 2), Y-faces gives top/bottom 4 and sides 1;
      // X-faces gives 3 and 2; both total 10. For n = 13 (b = 3, r = 1), both give 4, 4, 2, 2 plus
      // a centre strand, which totals 13.
      const int b = n / 4, r = n % 4;
      const int k_faces = (pattern == 1 && r >= 2) ? b + 2 : b + 1;
      const int j_faces = (pattern == 2 && r >= 2) ? b : b - 1;
      EXPECT_EQ(bottom, k_faces) << n;
      EXPECT_EQ(top, k_faces) << n;
      EXPECT_EQ(right, j_faces) << n;
      EXPECT_EQ(left, j_faces) << n;
      EXPECT_EQ(centre, r % 2) << n;
    }
  }
}

// A single strand sits at the centre, and entry 2 keeps its fill. Counts 2 and 3, non-positive
// counts and counts past the array are all refused, leaving entry 1 untouched.
TEST(SquarePatterns, OneStrandAtTheCentreAndCountsNoSquareTakesAreRefused) {
  for (Pattern place : {&Autoposition_Strands_Square_Y_Faces, &Autoposition_Strands_Square_X_Faces}) {
    Positions p;
    p.x.fill(5.0);
    ASSERT_TRUE(place(p.x, p.y, 24.0, 2.0, 0.5, 1));
    EXPECT_EQ(p.x[1], 0.0);
    EXPECT_EQ(p.x[2], 5.0);
    for (int n : {0, -1, 2, 3, kMaxBars + 1}) {
      Positions q;
      q.x.fill(5.0);
      EXPECT_FALSE(place(q.x, q.y, 24.0, 2.0, 0.5, n)) << n;
      EXPECT_EQ(q.x[1], 5.0);
    }
    Positions q;
    // A cover of 11.75 gives a half-side of 12 − 11.75 − 0.25 = 0, and that is refused.
    EXPECT_FALSE(place(q.x, q.y, 24.0, 11.75, 0.5, 8));  // half-side 0
  }
}

}  // namespace
}  // namespace vgo
