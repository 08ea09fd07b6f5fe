/*
 * Checks triangle centres, circles and foot points. A table of wrappers gives routines with
 * different numbers of outputs one signature, so that lists of expected values and the sweep over
 * degenerate triangles run through plain loops. ExpectAll looks each wrapper up by name and
 * compares its outputs in order. Further tests call routines directly, among them one that checks
 * properties on random triangles, where no reference values are stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "geo/plane_geometry.h"
#include "geo/triangle_centres.h"
#include "geo/triangle_circles.h"
#include "geo/triangle_feet.h"

namespace zelkor {
namespace {

struct Tri {
  double x1, y1, x2, y2, x3, y3;
};

using Outputs = std::vector<double>;

// Runs one routine on a triangle; false when it reported "not solvable".
using Routine = std::function<bool(const Tri&, Outputs&)>;

struct Named {
  const char* name;
  Routine run;
};

// Each wrapper sizes the vector before the call, since the routine writes through references to
// its elements. A vector that was longer keeps its leading values, which the degenerate test uses
// to detect unwanted writes. Circles are given as centre x, y and radius, foot points as three x,
// y pairs.
const Named kRoutines[] = {
    {"Schwerpunkt",
     [](const Tri& t, Outputs& o) {
       o.resize(2);
       return XYSchwerpunkt(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1]);
     }},
    {"Umkreis",
     [](const Tri& t, Outputs& o) {
       o.resize(3);
       return XYUmkreis(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1], o[2]);
     }},
    {"Feuerbachkreis",
     [](const Tri& t, Outputs& o) {
       o.resize(3);
       return XYFeuerbachkreis(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1], o[2]);
     }},
    {"Innenkreis",
     [](const Tri& t, Outputs& o) {
       o.resize(3);
       return XYInnenkreis(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1], o[2]);
     }},
    {"Ankreise",
     [](const Tri& t, Outputs& o) {
       // Three circles, the one beyond side BC first. For the 3-4-5 triangle, with area 6 and half
       // perimeter 6, the radii are 6 / (6 - 5) = 6, 6 / (6 - 3) = 2 and 6 / (6 - 4) = 3.
       o.resize(9);
       return XYAnkreise(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1], o[2], o[3], o[4], o[5],
                         o[6], o[7], o[8]);
     }},
    {"Halbesteitenpunkte",
     [](const Tri& t, Outputs& o) {
       // The points are ordered by the vertex they lie opposite: first the middle of BC, then of
       // CA, then of AB.
       o.resize(6);
       return XYHalbesteitenpunkte(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1], o[2], o[3],
                                   o[4], o[5]);
     }},
    {"Hoehenpunkte",
     [](const Tri& t, Outputs& o) {
       o.resize(6);
       return XYHoehenpunkte(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1], o[2], o[3], o[4],
                             o[5]);
     }},
    {"Halbewinkelpunkte",
     [](const Tri& t, Outputs& o) {
       o.resize(6);
       return XYHalbewinkelpunkte(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1], o[2], o[3],
                                  o[4], o[5]);
     }},
    {"Symmedianpunkte",
     [](const Tri& t, Outputs& o) {
       o.resize(6);
       return XYSymmedianpunkte(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1], o[2], o[3], o[4],
                                o[5]);
     }},
    {"Hoehenschnittpunkt",
     [](const Tri& t, Outputs& o) {
       o.resize(2);
       return XYHoehenschnittpunkt(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1]);
     }},
    {"Napoleonpunkt",
     [](const Tri& t, Outputs& o) {
       o.resize(2);
       return XYNapoleonpunkt(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1]);
     }},
    {"Gergonnepunkt",
     [](const Tri& t, Outputs& o) {
       o.resize(2);
       return XYGergonnepunkt(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1]);
     }},
    {"Lemoinepunkt",
     [](const Tri& t, Outputs& o) {
       o.resize(2);
       return XYLemoinepunkt(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1]);
     }},
    {"Spiekerpunkt",
     [](const Tri& t, Outputs& o) {
       o.resize(2);
       return XYSpiekerpunkt(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1]);
     }},
    {"Feuerbachpunkt",
     [](const Tri& t, Outputs& o) {
       o.resize(2);
       return XYFeuerbachpunkt(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, o[0], o[1]);
     }},
};

const Routine& RoutineNamed(const std::string& name) {
  for (const auto& r : kRoutines)
    if (name == r.name) return r.run;
  // ADD_FAILURE marks the test as failed but does not stop it, so a valid reference must still be
  // returned; the first entry serves for that.
  ADD_FAILURE() << "no routine " << name;
  return kRoutines[0].run;
}

struct Expected {
  const char* routine;
  Outputs values;
};

// Reference values from the textbook barycentric formulas (centroid 1:1:1,
// incentre a:b:c, orthocentre tan A:tan B:tan C, excentres -a:b:c ..., Spieker
// b+c:c+a:a+b, Feuerbach (b-c)^2(b+c-a):..., first Napoleon point
// a csc(A+30):..., bisector feet 0:b:c ..., symmedian feet 0:b^2:c^2 ...),
// evaluated in Python; the "Lemoine point" is the circumcentre of the
// symmedian feet, the "Gergonne point" the incentre.
const Expected kRightTriangle[] = {
    {"Schwerpunkt", {4.0 / 3, 1}},
    {"Umkreis", {2, 1.5, 2.5}},
    {"Feuerbachkreis", {1, 0.75, 1.25}},
    {"Innenkreis", {1, 1, 1}},
    {"Ankreise", {6, 6, 6, -2, 2, 2, 3, -3, 3}},
    {"Halbesteitenpunkte", {2, 1.5, 0, 1.5, 2, 0}},
    {"Hoehenpunkte", {1.44, 1.92, 0, 0, 0, 0}},
    {"Halbewinkelpunkte", {12.0 / 7, 12.0 / 7, 0, 4.0 / 3, 1.5, 0}},
    {"Symmedianpunkte", {1.44, 1.92, 0, 48.0 / 41, 18.0 / 17, 0}},
    {"Hoehenschnittpunkt", {0, 0}},
    {"Napoleonpunkt", {0.9987961846669036, 0.9251504769166371}},
    {"Gergonnepunkt", {1, 1}},
    {"Lemoinepunkt", {0.9986800573888095, 1.009777618364419}},
    {"Spiekerpunkt", {1.5, 1}},
    {"Feuerbachpunkt", {1, 2}},
};

// For A = (0, 0), B = (7, 1), C = (2, 5). The rows support each other: the centroid is (9 / 3, 6 /
// 3) = (3, 2), and the Feuerbachkreis centre lies halfway between the Umkreis centre and the
// Hoehenschnittpunkt, (3.3485 + 2.3030) / 2 = 2.8258 in x, with half the Umkreis radius.
const Expected kScaleneTriangle[] = {
    {"Schwerpunkt", {3, 2}},
    {"Umkreis", {3.3484848484848486, 1.5606060606060606, 3.6942985879504877}},
    {"Feuerbachkreis", {2.825757575757576, 2.2196969696969693, 1.8471492939752439}},
    {"Innenkreis", {2.7486774691360014, 2.16022763536422, 1.74979455827752}},
    {"Ankreise",
     {8.56391229199364, 6.730509566047831, 5.451744445959581, -2.911848028331014,
      3.705040588313785, 4.0796005517188085, 4.9931976611407665, -6.3533535473015945,
      6.9956439124010785}},
    {"Halbesteitenpunkte", {4.5, 3, 1, 2.5, 3.5, 0.5}},
    {"Hoehenpunkte",
     {3.2195121951219527, 4.024390243902439, 1.3103448275862064, 3.275862068965516,
      2.6600000000000006, 0.38000000000000006}},
    {"Halbewinkelpunkte",
     {4.1616346498379855, 3.270692280129611, 1.0495720687362038, 2.6239301718405095,
      3.1977629244944454, 0.45682327492777786}},
    {"Symmedianpunkte",
     {3.8354430379746836, 3.5316455696202533, 1.098901098901099, 2.7472527472527477,
      2.8999999999999995, 0.41428571428571426}},
    {"Hoehenschnittpunkt", {2.3030303030303036, 2.878787878787878}},
    {"Napoleonpunkt", {2.773677085822215, 2.179512284369433}},
    {"Gergonnepunkt", {2.7486774691360014, 2.16022763536422}},
    {"Lemoinepunkt", {2.748246163119581, 2.1588549636017995}},
    {"Spiekerpunkt", {3.125661265431999, 1.9198861823178899}},
    {"Feuerbachpunkt", {1.3632867107793367, 1.0913621420314212}},
};

void ExpectAll(const Tri& t, const Expected* begin, const Expected* end) {
  for (const Expected* e = begin; e != end; ++e) {
    SCOPED_TRACE(e->routine);
    Outputs o;
    // A fatal assertion leaves only this helper, so the remaining rows are skipped while the
    // calling test goes on.
    ASSERT_TRUE(RoutineNamed(e->routine)(t, o));
    ASSERT_EQ(o.size(), e->values.size());
    for (size_t k = 0; k < o.size(); ++k) EXPECT_NEAR(o[k], e->values[k], 1e-12) << k;
  }
}

TEST(geo_geometry_triangle, RightTriangle) {
  ExpectAll({0, 0, 4, 0, 0, 3}, std::begin(kRightTriangle), std::end(kRightTriangle));
}

TEST(geo_geometry_triangle, RightTriangleGivenClockwiseGivesTheSameOrder) {
  // Swapping the first two points makes it clockwise; orienting swaps them
  // back, so A stays (0, 0) and every triple keeps its order.
  ExpectAll({4, 0, 0, 0, 0, 3}, std::begin(kRightTriangle), std::end(kRightTriangle));
}

// No angle is right here, so the three altitude feet are separate points; in the right triangle
// two of them and the orthocentre fall on A and could hide a mixed-up order.
TEST(geo_geometry_triangle, ScaleneTriangle) {
  ExpectAll({0, 0, 7, 1, 2, 5}, std::begin(kScaleneTriangle), std::end(kScaleneTriangle));
}

// In each row one angle is over 150 degrees, so csc(angle + 30) turns negative for that vertex and
// the weighted mean leaves the triangle. In the first row the tip is at y = 0.5 and the point at y
// = 1.11, on the far side of the tip.
TEST(geo_geometry_triangle, NapoleonPointOfObtuseTrianglesLiesBeyondAVertex) {
  // Reference: first Napoleon point, barycentric a csc(A+30):..., in Python.
  const struct {
    Tri t;
    double x, y;
  } cases[] = {
      {{0, 0, 10, 0, 5, 0.5}, 5, 1.107601318012402},
      {{0, 0, 10, 0, -3, 0.5}, -0.5060342064856126, -0.5558052509916882},
      {{0, 0, 10, 0, 1, 0.3}, 0.8510741606378525, 0.41864740475844464},
  };
  for (const auto& c : cases) {
    double x = 0, y = 0;
    ASSERT_TRUE(XYNapoleonpunkt(c.t.x1, c.t.y1, c.t.x2, c.t.y2, c.t.x3, c.t.y3, x, y));
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
}

// The image is twice the foot minus the point: for (2, 0) and the line y = x the foot is (1, 1)
// and the image (2 - 2, 2 - 0) = (0, 2).
TEST(geo_geometry_triangle, LotAndSpiegel) {
  const struct {
    double line[4], p[2], foot[2], image[2];
  } cases[] = {
      {{0, 0, 2, 0}, {1, 1}, {1, 0}, {1, -1}},
      {{0, 0, 1, 1}, {2, 0}, {1, 1}, {0, 2}},
      {{0, 0, 2, 0}, {5, 0}, {5, 0}, {5, 0}},  // a point on the line is its own foot
  };
  for (const auto& c : cases) {
    double fx = 0, fy = 0, mx = 0, my = 0;
    ASSERT_TRUE(XYLot(c.line[0], c.line[1], c.line[2], c.line[3], c.p[0], c.p[1], fx, fy));
    ASSERT_TRUE(XYSpiegel(c.line[0], c.line[1], c.line[2], c.line[3], c.p[0], c.p[1], mx, my));
    EXPECT_NEAR(fx, c.foot[0], 1e-15);
    EXPECT_NEAR(fy, c.foot[1], 1e-15);
    EXPECT_NEAR(mx, c.image[0], 1e-15);
    EXPECT_NEAR(my, c.image[1], 1e-15);
  }
}

TEST(geo_geometry_triangle, DegenerateTrianglesAreNotSolvable) {
  const Tri degenerate[] = {
      {1, 1, 1, 1, 4, 0},  // two equal points
      {2, 2, 2, 2, 2, 2},  // one point
      {0, 0, 1, 1, 3, 3},  // on one line
  };
  const double kKept = 777.25;
  for (const Tri& t : degenerate) {
    for (const auto& r : kRoutines) {
      const std::string name = r.name;
      // The centroid and the side midpoints exist for any three points.
      if (name == "Schwerpunkt" || name == "Halbesteitenpunkte") continue;
      SCOPED_TRACE(name);
      // Nine is the largest output count in kRoutines, so resize never lengthens the vector. A
      // shorter start would let it append zeros and break the comparison with kKept.
      Outputs o(9, kKept);
      // The routine resizes to its own count; every value it left must be kept.
      EXPECT_FALSE(r.run(t, o));
      for (double v : o) EXPECT_EQ(v, kKept);
    }
  }
  // Two equal points give a line no direction, so both routines refuse; x and y are shared to show
  // that neither writes.
  double x = kKept, y = kKept;
  EXPECT_FALSE(XYLot(1, 1, 1, 1, 0, 0, x, y));
  EXPECT_FALSE(XYSpiegel(1, 1, 1, 1, 0, 0, x, y));
  EXPECT_EQ(x, kKept);
  EXPECT_EQ(y, kKept);
}

// In an equilateral triangle the incircle and the Feuerbachkreis coincide, so there is no single
// touching point, and the barycentric weights (b-c)^2(b+c-a) are all 0. The incentre is expected
// instead, compared exactly. The second triangle has side 100 at large coordinates, where the
// rounded height can leave the sides only almost equal.
TEST(geo_geometry_triangle, EquilateralFeuerbachPointIsTheIncentre) {
  const double h = std::sqrt(3.0);
  const Tri cases[] = {{0, 0, 2, 0, 1, h}, {3500000, 5500000, 3500100, 5500000, 3500050, 5500000 + 50 * h}};
  for (const Tri& t : cases) {
    double fx = 0, fy = 0, ix = 0, iy = 0, r = 0;
    ASSERT_TRUE(XYFeuerbachpunkt(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, fx, fy));
    ASSERT_TRUE(XYInnenkreis(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, ix, iy, r));
    EXPECT_EQ(fx, ix);
    EXPECT_EQ(fy, iy);
  }
}

// Seeded random triangles, also at grid-value size (as the WGS84 wrappers pass
// them): circumcentre equidistant from the vertices, incentre at distance r from
// every side, and the Feuerbach point on both circles, never a spurious "no
// crossing" where rounding made the two touching circles miss each other.
TEST(geo_geometry_triangle, RandomTrianglesKeepTheirProperties) {
  std::mt19937_64 rng(110);
  const struct {
    double east, north, size;
  } places[] = {{0, 0, 100}, {3500000, 5500000, 200}, {4500000, 5900000, 20000}};
  for (const auto& place : places) {
    // The generator carries on from one place to the next, so adding or removing an entry also
    // changes the triangles drawn for those after it.
    std::uniform_real_distribution<double> u(-place.size, place.size);
    for (int i = 0; i < 2000; ++i) {
      // Braces evaluate their items from left to right, so the six draws land in a fixed order;
      // function arguments would not promise that.
      Tri t{place.east + u(rng), place.north + u(rng), place.east + u(rng),
            place.north + u(rng), place.east + u(rng), place.north + u(rng)};
      const double area2 = std::fabs(XYOrientation(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3));
      // The limit scales with the square of the size: for 100 it is 10, for 20000 it is 400000.
      if (area2 < 1e-3 * place.size * place.size) continue;  // too thin to mean much
      double ox, oy, R, ix, iy, r, nx, ny, rho, fx, fy;
      ASSERT_TRUE(XYUmkreis(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, ox, oy, R));
      // Thin triangles have large circles, known to a relative precision.
      const double tol = 1e-7 * std::max(place.size, R);
      ASSERT_TRUE(XYInnenkreis(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, ix, iy, r));
      ASSERT_TRUE(XYFeuerbachkreis(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, nx, ny, rho));
      ASSERT_TRUE(XYFeuerbachpunkt(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, fx, fy)) << i;
      const double v[3][2] = {{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}};
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(std::hypot(v[k][0] - ox, v[k][1] - oy), R, tol);
        const double* p = v[k];
        const double* q = v[(k + 1) % 3];
        double lx, ly;
        // The foot of the perpendicular from the incentre is where the incircle touches the side,
        // so its distance must be r.
        ASSERT_TRUE(XYLot(p[0], p[1], q[0], q[1], ix, iy, lx, ly));
        EXPECT_NEAR(std::hypot(lx - ix, ly - iy), r, tol);
      }
      EXPECT_NEAR(rho, R / 2, tol);
      // The incircle touches the Feuerbachkreis from inside, and the shared point must lie r from
      // one centre and rho from the other.
      EXPECT_NEAR(std::hypot(fx - ix, fy - iy), r, tol) << i;
      EXPECT_NEAR(std::hypot(fx - nx, fy - ny), rho, tol) << i;
    }
  }
}

}  // namespace
}  // namespace zelkor
