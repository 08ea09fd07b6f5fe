/*
 * Checks planar line, circle and triangle routines against tables of small cases and against
 * seeded random input. Many tables preload the out-parameters with kUntouched, so a row states
 * both the result and which outputs a refused call must leave alone. The random tests store no
 * answers; they check properties, such as the distance of a crossing from both lines. Where a
 * routine returns two points, the tables also fix which comes first.
 */
#include "geo/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace zelkor {
namespace {

// Out-parameters a routine does not write must still hold this afterwards.
constexpr double kUntouched = 777.25;

// One row of four points, P1 to P2 for the first line and P3 to P4 for the second, shared by the
// XYLineIntersection and XYKreuzstrecken tables.
struct LineCase {
  const char* what;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  // Passed on to XYLineIntersection to limit the crossing to both segments. The XYKreuzstrecken
  // loop does not read it.
  bool segments;
  bool solvable;
  double x, y;  // kUntouched where the routine must not write
};

TEST(geo_geometry_plane, LineIntersectionTable) {
  const LineCase cases[] = {
      {"axes, lines", -1, 0, 1, 0, 0, -1, 0, 1, false, true, 0, 0},
      {"axes, segments", -1, 0, 1, 0, 0, -1, 0, 1, true, true, 0, 0},
      {"crossing right of the segments, lines", -1, 0, 1, 0, 5, -1, 5, 1, false, true, 5, 0},
      // The x test fails first: x is written, y is not.
      {"crossing right of the segments, segments", -1, 0, 1, 0, 5, -1, 5, 1, true, false, 5,
       kUntouched},
      // The y test fails last: both are written.
      {"crossing above segment 2", 0, 5, 1, 5, 0, -1, 0, 1, true, false, 0, 5},
      {"overlap: P1 inside segment 2", 1, 1, 5, 5, 0, 0, 3, 3, true, true, 1, 1},
      {"overlap: only P2 inside segment 2", -2, -2, 1, 1, 0, 0, 3, 3, false, true, 1, 1},
      {"collinear, apart", 5, 5, 6, 6, 0, 0, 3, 3, false, false, kUntouched, kUntouched},
      // Collinear, meeting only at one end of segment 2, on each side.
      {"collinear, P2 on the right end", 6, 0, 4, 0, 2, 0, 4, 0, false, true, 4, 0},
      {"collinear, P2 on the left end", -2, 0, 0, 0, 0, 0, 2, 0, false, true, 0, 0},
      {"collinear, P2 on the top end", 0, 6, 0, 4, 0, 2, 0, 4, false, true, 0, 4},
      {"collinear, P2 on the bottom end", 0, -2, 0, 0, 0, 0, 0, 2, false, true, 0, 0},
      {"parallel", 0, 0, 1, 0, 0, 1, 1, 1, false, false, kUntouched, kUntouched},
      {"line 1 of two equal points", 1, 1, 1, 1, 0, 0, 3, 3, false, false, kUntouched,
       kUntouched},
      {"line 2 of two equal points", 0, 0, 3, 3, 2, 0, 2, 0, false, false, kUntouched,
       kUntouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh sentinels in every row keep a value written by one case from passing as an untouched
    // output in the next.
    double x = kUntouched, y = kUntouched;
    EXPECT_EQ(XYLineIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y,
                                 c.segments),
              c.solvable);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
  }
}

TEST(geo_geometry_plane, RandomLineCrossingLiesOnBothLines) {
  std::mt19937_64 rng(107);
  std::uniform_real_distribution<double> u(-1000, 1000);
  for (int i = 0; i < 500; ++i) {
    double p[8];
    for (double& v : p) v = u(rng);
    double x = 0, y = 0;
    ASSERT_TRUE(XYLineIntersection(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], x, y, false));
    // Distance of the crossing from each line, relative to the lines' lengths.
    for (int k : {0, 4}) {
      const double dx = p[k + 2] - p[k], dy = p[k + 3] - p[k + 1];
      // The cross product of the line's direction and the offset to the crossing is a
      // parallelogram area; dividing it by the length leaves the perpendicular distance.
      const double off = std::fabs(dx * (y - p[k + 1]) - dy * (x - p[k])) / std::hypot(dx, dy);
      // Nearly parallel lines cross far away, where rounding errors grow, so the limit grows with
      // the crossing's distance from the origin.
      EXPECT_LT(off, 1e-6 * (1 + std::hypot(x, y))) << i;
    }
  }
}

struct TwoPointCase {
  const char* what;
  // Centre 1, centre 2, radius 1, radius 2.
  double in[6];
  bool solvable;
  double out[4];  // kUntouched where the routine must not write
};

// With centres 10 apart and radii 6 and 8, the crossings lie (36 - 64 + 100) / 20 = 3.6 along the
// centre line and sqrt(36 - 12.96) = 4.8 to either side, the left one first. Touching circles give
// the same point twice. Equal circles share all their points and are refused like circles that
// miss each other.
TEST(geo_geometry_plane, BogenschnittTable) {
  const double U = kUntouched;
  const TwoPointCase cases[] = {
      {"6-8-10 circles", {0, 0, 10, 0, 6, 8}, true, {3.6, 4.8, 3.6, -4.8}},
      {"touching from outside", {0, 0, 10, 0, 4, 6}, true, {4, 0, 4, 0}},
      {"too far apart", {0, 0, 10, 0, 3, 4}, false, {U, U, U, U}},
      {"one inside the other", {0, 0, 1, 0, 10, 2}, false, {U, U, U, U}},
      {"equal centres, equal radii", {3, 3, 3, 3, 5, 5}, false, {U, U, U, U}},
      {"equal centres, other radii", {3, 3, 3, 3, 5, 4}, false, {U, U, U, U}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double o[4] = {U, U, U, U};
    EXPECT_EQ(XYBogenschnitt(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5], o[0], o[1],
                             o[2], o[3]),
              c.solvable);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(o[k], c.out[k], 1e-12) << k;
  }
}

// The bearing runs clockwise from north, so 0 points along +y and 90 along +x. The first result is
// the crossing further along the bearing: going south from (0, 10) the line meets (0, 5) before
// (0, -5), yet (0, -5) comes first.
TEST(geo_geometry_plane, KreislinieTable) {
  const double U = kUntouched;
  // in: centre x, y, line point x, y, radius, bearing
  const struct {
    const char* what;
    double in[6];
    bool solvable;
    double out[4];
  } cases[] = {
      {"north through the centre", {0, 0, 0, -10, 5, 0}, true, {0, 5, 0, -5}},
      {"east through the centre", {0, 0, -10, 0, 5, 90}, true, {5, 0, -5, 0}},
      {"south, the first point further along", {0, 0, 0, 10, 5, 180}, true, {0, -5, 0, 5}},
      {"touching", {0, 0, 5, -10, 5, 0}, true, {5, 0, 5, 0}},
      {"missing", {0, 0, 6, -10, 5, 0}, false, {U, U, U, U}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double o[4] = {U, U, U, U};
    EXPECT_EQ(XYKreislinie(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5], o[0], o[1],
                           o[2], o[3]),
              c.solvable);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(o[k], c.out[k], 1e-13) << k;
  }
}

// The expected point sees P1 and P2 under the given angle and lies on the left of the way from P1
// to P2, (d / 2) / tan(angle / 2) from the middle. For d = 2 and 60 degrees that is 1 / tan(30) =
// sqrt(3). Angles 0 and 180 are refused, as are equal points.
TEST(geo_geometry_plane, MidpointAngleTable) {
  const double U = kUntouched;
  const struct {
    const char* what;
    double x1, y1, x2, y2, angle;
    bool solvable;
    double x, y;
  } cases[] = {
      {"right angle", 0, 0, 1, 0, 90, true, 0.5, 0.5},
      {"60 degrees: equilateral apex", 0, 0, 2, 0, 60, true, 1, std::sqrt(3.0)},
      {"120 degrees", 0, 0, 2, 0, 120, true, 1, 1 / std::sqrt(3.0)},
      {"left of the direction", 1, 0, 0, 0, 90, true, 0.5, -0.5},
      {"angle 180: parallel", 0, 0, 1, 0, 180, false, U, U},
      {"angle 0: parallel", 0, 0, 1, 0, 0, false, U, U},
      {"equal points", 2, 2, 2, 2, 90, false, U, U},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double x = U, y = U;
    EXPECT_EQ(XYMidpointAngle(c.x1, c.y1, c.x2, c.y2, c.angle, x, y), c.solvable);
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
}

// The return value counts the crossings, and the one further along the direction comes first. The
// direction need not have length 1, as the (-2, 0) row shows. A count of 0 has two forms: a line
// that misses the circle sets the outputs to zero, while a zero direction leaves them as they
// were.
TEST(geo_geometry_plane, LineCircleTable) {
  const double U = kUntouched;
  // in: line point x, y, direction x, y, centre x, y, radius
  const struct {
    const char* what;
    double in[7];
    int count;
    double out[4];
  } cases[] = {
      {"two crossings", {0, -10, 0, 1, 0, 0, 5}, 2, {0, 5, 0, -5}},
      {"two crossings, direction west", {10, 0, -2, 0, 0, 0, 5}, 2, {-5, 0, 5, 0}},
      {"touching", {5, 0, 0, 1, 0, 0, 5}, 1, {5, 0, 5, 0}},
      {"missing writes zeros", {6, 0, 0, 1, 0, 0, 5}, 0, {0, 0, 0, 0}},
      {"zero direction", {6, 0, 0, 0, 0, 0, 5}, 0, {U, U, U, U}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double o[4] = {U, U, U, U};
    EXPECT_EQ(XYLineCircle(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5], c.in[6], o[0],
                           o[1], o[2], o[3]),
              c.count);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(o[k], c.out[k], 1e-12) << k;
  }
}

TEST(geo_geometry_plane, SignAndFartherPoint) {
  EXPECT_EQ(SignNonZero(-0.5), -1.0);
  EXPECT_EQ(SignNonZero(0.0), 1.0);
  EXPECT_EQ(SignNonZero(2.0), 1.0);
  double x = 0, y = 0;
  XYFartherPoint(0, 0, 3, 0, 1, 1, x, y);
  EXPECT_EQ(x, 3);
  XYFartherPoint(0, 0, 0, 2, 2, 0, x, y);  // a tie takes B
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 0);
}

// Measures to the endless line through a and b, not to the segment between them. The two points
// must differ, or the division is 0 / 0.
double DistanceToLine(double px, double py, double ax, double ay, double bx, double by) {
  return std::fabs((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / std::hypot(bx - ax, by - ay);
}

TEST(geo_geometry_plane, Max3PointIsEquilateralThroughThePoints) {
  std::mt19937_64 rng(108);
  std::uniform_real_distribution<double> u(-500, 500);
  for (int i = 0; i < 300; ++i) {
    double p[6];
    for (double& v : p) v = u(rng);
    if (std::fabs(XYOrientation(p[0], p[1], p[2], p[3], p[4], p[5])) < 1000) continue;
    double v[6];
    ASSERT_TRUE(XYMax3Point(p[0], p[1], p[2], p[3], p[4], p[5], v[0], v[1], v[2], v[3], v[4], v[5]));
    const double s12 = std::hypot(v[2] - v[0], v[3] - v[1]);
    const double s23 = std::hypot(v[4] - v[2], v[5] - v[3]);
    const double s31 = std::hypot(v[0] - v[4], v[1] - v[5]);
    EXPECT_NEAR(s12, s23, 1e-8 * s12) << i;
    EXPECT_NEAR(s23, s31, 1e-8 * s12) << i;
    // Every given point lies on a side line of its own.
    int sides_used = 0;
    // Bit s of sides_used stands for the side line from vertex s to the next, wrapping from 2 to
    // 0. All three lines met by some point give 1 + 2 + 4 = 7.
    for (int k = 0; k < 3; ++k) {
      for (int s = 0; s < 3; ++s) {
        const int a = s, b = (s + 1) % 3;
        if (DistanceToLine(p[2 * k], p[2 * k + 1], v[2 * a], v[2 * a + 1], v[2 * b], v[2 * b + 1]) <
            1e-7 * s12)
          sides_used |= 1 << s;
      }
    }
    EXPECT_EQ(sides_used, 7) << i;
  }
}

TEST(geo_geometry_plane, Max3PointV1LiesOnTheCircleOverP1P2) {
  // Counter-clockwise input is worked on as P1, P3, P2.
  const double p[6] = {0, 0, 4, 0, 1, 3};
  double v[6];
  ASSERT_TRUE(XYMax3Point(p[0], p[1], p[2], p[3], p[4], p[5], v[0], v[1], v[2], v[3], v[4], v[5]));
  double mx = 0, my = 0;
  // A corner of an equilateral triangle sees the chord P1 P3 under 60 degrees, so it lies on the
  // circle where that chord has the central angle 120. The centre falls left of the way from P1 to
  // P3, the side away from P2.
  ASSERT_TRUE(XYMidpointAngle(p[0], p[1], p[4], p[5], 120, mx, my));
  const double r = std::hypot(p[0] - mx, p[1] - my);
  EXPECT_NEAR(std::hypot(v[0] - mx, v[1] - my), r, 1e-12);
  EXPECT_NEAR(std::hypot(p[4] - mx, p[5] - my), r, 1e-12);
}

TEST(geo_geometry_plane, Max3PointDegenerate) {
  double v[6] = {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched};
  EXPECT_FALSE(XYMax3Point(1, 1, 1, 1, 4, 0, v[0], v[1], v[2], v[3], v[4], v[5]));
  EXPECT_FALSE(XYMax3Point(1, 1, 1, 1, 1, 1, v[0], v[1], v[2], v[3], v[4], v[5]));
  for (double c : v) EXPECT_EQ(c, kUntouched);
}

// The first three rows have a right angle, which puts the centre in the middle of the hypotenuse:
// (4, 0) and (0, 3) give (2, 1.5).
TEST(geo_geometry_plane, CircumcircleTable) {
  const struct {
    const char* what;
    double p[6];
    double cx, cy;
  } cases[] = {
      {"right triangle", {0, 0, 2, 0, 0, 2}, 1, 1},
      {"clockwise", {0, 0, 0, 2, 2, 0}, 1, 1},
      {"3-4-5", {0, 0, 4, 0, 0, 3}, 2, 1.5},
      // On one line the centre is m1 + e1: (1, 0) + (0, 2).
      {"collinear", {0, 0, 2, 0, 5, 0}, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double cx = 0, cy = 0;
    XYCircumcircle(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], cx, cy);
    EXPECT_NEAR(cx, c.cx, 1e-12);
    EXPECT_NEAR(cy, c.cy, 1e-12);
  }
}

// Failure has two forms here. Lines that cross outside the segments set the outputs to zero, while
// parallel or collinear input leaves them alone. Overlapping collinear segments count as not
// crossing, unlike in XYLineIntersection, which can return a shared end point.
TEST(geo_geometry_plane, KreuzstreckenTable) {
  const double U = kUntouched;
  const LineCase cases[] = {
      {"crossing", 0, 0, 2, 2, 0, 2, 2, 0, true, true, 1, 1},
      {"touching at an end point", 0, 0, 2, 0, 2, 0, 3, 5, true, true, 2, 0},
      {"lines cross outside the segments", 0, 0, 1, 0, 5, -1, 5, 1, true, false, 0, 0},
      {"parallel", 0, 0, 2, 0, 0, 1, 2, 1, true, false, U, U},
      {"collinear", 0, 0, 2, 0, 1, 0, 3, 0, true, false, U, U},
      {"segment of two equal points", 1, 1, 1, 1, 0, 0, 2, 2, true, false, U, U},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double x = U, y = U;
    EXPECT_EQ(XYKreuzstrecken(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y), c.solvable);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
  }
}

TEST(geo_geometry_plane, OrientTriangle) {
  double p[6] = {4, 0, 0, 0, 0, 3};  // clockwise
  // Points 1 and 2 change places and point 3 stays.
  XYOrientTriangle(p[0], p[1], p[2], p[3], p[4], p[5]);
  const double ccw[6] = {0, 0, 4, 0, 0, 3};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(p[k], ccw[k]);
  XYOrientTriangle(p[0], p[1], p[2], p[3], p[4], p[5]);  // already counter-clockwise
  for (int k = 0; k < 6; ++k) EXPECT_EQ(p[k], ccw[k]);
  double flat[6] = {2, 2, 0, 0, 1, 1};  // zero area stays
  XYOrientTriangle(flat[0], flat[1], flat[2], flat[3], flat[4], flat[5]);
  EXPECT_EQ(flat[0], 2);
  EXPECT_EQ(flat[2], 0);
}

}  // namespace
}  // namespace zelkor
