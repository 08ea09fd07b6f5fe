#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "geo/geocentric_sphere.h"
#include "geo/sphere_geodesic.h"
#include "geo/sphere_intersection.h"
#include "tests/geo-geometry/angle_gap.h"

namespace zelkor {
namespace {

constexpr double kRadius = 6371000.8;

using test::AngleGap;

TEST(geo_geometry_sphere, CalcProjectionMatchesGeodSolve) {
  // Reference: GeodSolve -i -p 9 -e 6371000.8 0 (a sphere). The first pair is
  // 181 m apart, where a bearing from the arccosine of its cosine goes wrong.
  const struct {
    double lat1, lon1, lat2, lon2, distance, bearing, tolerance;
  } cases[] = {
      {50, 8, 50.001, 8.002, 181.103390183, 52.12095802719258, 1e-8},
      {0, 0, 0.0001, 0.0001, 15.725339307, 44.99999999995555, 1e-8},
      {50, 8, 52.5, 13.4, 467269.040687340, 51.42725552790490, 1e-6},
      {-33.9, 151.2, 51.5, -0.1, 16994720.132761575, 360 - 40.90719733315915, 1e-6},
  };
  for (const auto& c : cases) {
    double s = 0, bearing = 0;
    EXPECT_TRUE(SphereCalcProjection(c.lat1, c.lon1, c.lat2, c.lon2, kRadius, s, bearing));
    EXPECT_NEAR(s, c.distance, c.tolerance) << c.distance;
    EXPECT_LT(AngleGap(bearing, c.bearing), 1e-6) << c.distance;
  }
}

TEST(geo_geometry_sphere, CalcProjectionEdgeCases) {
  double s = -1, bearing = -1;
  // Identical points are 0 m apart at every latitude (an arccosine of the
  // rounded cosine sum would give up to 0.13 m, or NaN beyond 1).
  for (double lat = -80; lat <= 80; lat += 0.37) {
    ASSERT_TRUE(SphereCalcProjection(lat, 8, lat, 8, kRadius, s, bearing));
    EXPECT_EQ(s, 0) << lat;
    EXPECT_EQ(bearing, 0) << lat;
  }
  // From a pole the bearing is 180 minus the second longitude, within 0..360.
  const struct {
    double lat1, lon2, bearing;
  } poles[] = {{90, 8, 172}, {-90, 8, 172}, {90, -20, 200}, {90, 270, 270}};
  for (const auto& p : poles) {
    ASSERT_TRUE(SphereCalcProjection(p.lat1, 0, 50, p.lon2, kRadius, s, bearing));
    EXPECT_NEAR(bearing, p.bearing, 1e-12) << p.lat1 << " " << p.lon2;
  }
}

TEST(geo_geometry_sphere, ProjectionMatchesGeodSolve) {
  // Reference: GeodSolve -p 9 -e 6371000.8 0.
  const struct {
    double lat1, lon1, bearing, distance, lat2, lon2;
  } cases[] = {
      {50, 8, 45, 1000, 50.00635874262728, 8.00989441052899},
      {-33.9, 151.2, 270, 5000000, -23.24220163784701, 100.92643847590982},
      {0, 170, 90, 2223901.03, 0, -169.99998005434301},  // across the date line
  };
  for (const auto& c : cases) {
    double lat = 0, lon = 0;
    SphereProjection(c.lat1, c.lon1, c.distance, c.bearing, kRadius, lat, lon);
    EXPECT_NEAR(lat, c.lat2, 1e-6) << c.distance;
    EXPECT_LT(AngleGap(lon, c.lon2), 1e-6) << c.distance;
  }
}

TEST(geo_geometry_sphere, ProjectionFromAPoleFollowsTheBearingAsALongitude) {
  double lat = 0, lon = 0;
  SphereProjection(90, 0, 1000, 90, kRadius, lat, lon);
  EXPECT_NEAR(lon, 90, 1e-12);
  EXPECT_NEAR(lat, 90 - 1000 / kRadius * 180 / 3.141592653589793, 1e-9);
  SphereProjection(90, 0, 1000, 270, kRadius, lat, lon);
  EXPECT_NEAR(lon, -90, 1e-12);
  // A huge bearing still ends.
  SphereProjection(90, 0, 1000, 1e300, kRadius, lat, lon);
  EXPECT_TRUE(std::isfinite(lat));
}

TEST(geo_geometry_sphere, ProjectedWaypointMeasuresBack) {
  std::mt19937_64 rng(2107);
  std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), az(0, 360),
      dist(10, 1.5e7);
  for (int i = 0; i < 500; ++i) {
    const double lat1 = lat(rng), lon1 = lon(rng), bearing = az(rng), distance = dist(rng);
    double lat2 = 0, lon2 = 0, s = 0, b = 0;
    SphereProjection(lat1, lon1, distance, bearing, kRadius, lat2, lon2);
    ASSERT_TRUE(SphereCalcProjection(lat1, lon1, lat2, lon2, kRadius, s, b));
    EXPECT_NEAR(s, distance, 1e-3) << i;
    EXPECT_LT(AngleGap(b, bearing), 1e-6) << i;
  }
}

// --- great-circle intersection ---

struct Arc {
  double lat1, lon1, lat2, lon2;
};

struct OrthoCase {
  const char* what;
  Arc a, b;
  double lat, lon;  // the intersection expected on arc A (flag set), or the one of any
  bool onArc;
};

TEST(geo_geometry_sphere, OrthodromeTable) {
  const OrthoCase cases[] = {
      {"equator arc crossed by the zero meridian", {0, -10, 0, 10}, {-10, 0, 10, 0}, 0, 0, true},
      {"crossing beyond the arc", {0, 10, 0, 20}, {-10, 0, 10, 0}, 0, 0, false},
      {"crossing at point 1", {0, 0, 0, 10}, {-10, 0, 10, 0}, 0, 0, true},
      {"crossing at point 2", {0, -10, 0, 0}, {-10, 0, 10, 0}, 0, 0, true},
      // Points 3 and 4 on one side of circle A, in either order, so that each
      // of the two intersections in turn is the one at the end point.
      {"crossing at point 1, B from the north", {0, 0, 0, 10}, {20, 0, 10, 0}, 0, 0, true},
      {"crossing at point 1, B to the north", {0, 0, 0, 10}, {10, 0, 20, 0}, 0, 0, true},
      {"crossing at point 1, B from the south", {0, 0, 0, 10}, {-20, 0, -10, 0}, 0, 0, true},
      {"crossing at point 2, B from the north", {0, -10, 0, 0}, {20, 0, 10, 0}, 0, 0, true},
      {"crossing at point 2, B to the north", {0, -10, 0, 0}, {10, 0, 20, 0}, 0, 0, true},
      {"crossing at point 2, B from the south", {0, -10, 0, 0}, {-20, 0, -10, 0}, 0, 0, true},
      {"crossing just before point 1", {0, 0, 0, 10}, {10, -0.001, -10, -0.001}, 0, -0.001, false},
      {"crossing just after point 2", {0, -10, 0, 0}, {-10, 0.001, 10, 0.001}, 0, 0.001, false},
      {"point 3 on circle A", {0, -10, 0, 10}, {0, 5, 40, 5}, 0, 5, true},
      {"oblique", {10, 0, 20, 30}, {0, 10, 40, 15}, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double la1 = 0, lo1 = 0, la2 = 0, lo2 = 0;
    std::int32_t flags = -1;
    ASSERT_TRUE(Orthodrome(c.a.lat1, c.a.lon1, c.a.lat2, c.a.lon2, c.b.lat1, c.b.lon1, c.b.lat2,
                           c.b.lon2, la1, lo1, la2, lo2, flags));
    // Antipodal pair.
    EXPECT_NEAR(la1, -la2, 1e-9);
    EXPECT_LT(AngleGap(lo1, lo2 + 180), 1e-9);
    if (!c.onArc) {
      EXPECT_EQ(flags, 0);
    } else {
      ASSERT_TRUE(flags == 1 || flags == 2) << flags;  // never both
      if (std::string(c.what) != "oblique") {
        const double lat = flags == 1 ? la1 : la2, lon = flags == 1 ? lo1 : lo2;
        EXPECT_NEAR(lat, c.lat, 1e-9);
        EXPECT_LT(AngleGap(lon, c.lon), 1e-9);
      }
    }
  }
}

TEST(geo_geometry_sphere, OrthodromeUndefinedCircles) {
  const double kKept = 777.25;
  const struct {
    const char* what;
    Arc a, b;
  } cases[] = {
      {"points 1 and 2 equal", {10, 10, 10, 10}, {0, 0, 10, 20}},
      {"points 1 and 2 antipodal", {0, 0, 0, 180}, {0, 0, 10, 20}},
      {"points 3 and 4 equal", {0, 0, 10, 20}, {5, 5, 5, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double o[4] = {kKept, kKept, kKept, kKept};
    std::int32_t flags = -1;
    EXPECT_FALSE(Orthodrome(c.a.lat1, c.a.lon1, c.a.lat2, c.a.lon2, c.b.lat1, c.b.lon1, c.b.lat2,
                            c.b.lon2, o[0], o[1], o[2], o[3], flags));
    EXPECT_EQ(flags, 0);
    for (double v : o) EXPECT_EQ(v, kKept);
  }
}

TEST(geo_geometry_sphere, OrthodromeCoincidingCircles) {
  double la1 = 0, lo1 = 0, la2 = 0, lo2 = 0;
  std::int32_t flags = 0;
  // Both on the equator: the point halfway between the directions of 3 and 4.
  ASSERT_TRUE(Orthodrome(0, 0, 0, 30, 0, 40, 0, 60, la1, lo1, la2, lo2, flags));
  EXPECT_NEAR(la1, 0, 1e-9);
  EXPECT_NEAR(lo1, 50, 1e-9);
}

// Both intersections lie on both great circles (their normals are
// perpendicular to them), are antipodal, and at most one is flagged.
TEST(geo_geometry_sphere, OrthodromeIntersectionsLieOnBothCircles) {
  std::mt19937_64 rng(2108);
  std::uniform_real_distribution<double> lat(-85, 85), lon(-180, 180);
  const auto unit = [](double la, double lo, double v[3]) {
    SphereToXYZ(la, lo, 1, v[0], v[1], v[2]);
  };
  const auto normal = [&](const double p[2], const double q[2], double n[3]) {
    double a[3], b[3];
    unit(p[0], p[1], a);
    unit(q[0], q[1], b);
    n[0] = a[1] * b[2] - a[2] * b[1];
    n[1] = a[2] * b[0] - a[0] * b[2];
    n[2] = a[0] * b[1] - a[1] * b[0];
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int k = 0; k < 3; ++k) n[k] /= len;
  };
  int flagged = 0;
  for (int i = 0; i < 500; ++i) {
    const double p[4][2] = {{lat(rng), lon(rng)}, {lat(rng), lon(rng)}, {lat(rng), lon(rng)},
                            {lat(rng), lon(rng)}};
    double s[2][2];
    std::int32_t flags = 0;
    ASSERT_TRUE(Orthodrome(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1],
                           s[0][0], s[0][1], s[1][0], s[1][1], flags));
    EXPECT_NE(flags, 3) << i;
    flagged += flags != 0;
    double na[3], nb[3];
    normal(p[0], p[1], na);
    normal(p[2], p[3], nb);
    for (const auto& x : s) {
      double v[3];
      unit(x[0], x[1], v);
      EXPECT_NEAR(v[0] * na[0] + v[1] * na[1] + v[2] * na[2], 0, 1e-9) << i;
      EXPECT_NEAR(v[0] * nb[0] + v[1] * nb[1] + v[2] * nb[2], 0, 1e-9) << i;
    }
    EXPECT_NEAR(s[0][0], -s[1][0], 1e-9);
  }
  // Random arcs catch one of the two crossings now and then, never always.
  EXPECT_GT(flagged, 50);
  EXPECT_LT(flagged, 450);
}

}  // namespace
}  // namespace zelkor
