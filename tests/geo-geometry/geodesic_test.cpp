#include "geo/geodesic.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "geo/geodesic_angles.h"
#include "tests/geo-geometry/angle_gap.h"

namespace zelkor {
namespace {

using test::AngleGap;

TEST(geo_geometry_angles, NormalizeAngle) {
  const struct {
    double in, out;
  } cases[] = {
      {-30, 330}, {360, 0}, {725, 5}, {0, 0}, {359.5, 359.5}, {-725, 355}, {-1e-20, 0},
      {1e300, std::fmod(1e300, 360.0)},  // huge angles end instead of looping
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NormalizeAngle(c.in), c.out) << c.in;
  EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<double>::quiet_NaN())));
}

TEST(geo_geometry_angles, RadianAdjustersAndMinuteDigits) {
  const double pi = GeoPi;
  const struct {
    double (*adjust)(double);
    double in, out;
  } cases[] = {
      {AdjustLongitudeRad, 1.5 * pi, -0.5 * pi}, {AdjustLongitudeRad, pi, -pi},
      {AdjustLongitudeRad, -pi, -pi},            {AdjustLongitudeRad, 0.25, 0.25},
      {AdjustAzimuthRad, -0.5 * pi, 1.5 * pi},   {AdjustAzimuthRad, 2 * pi, 0},
      {AdjustAzimuthRad, 5 * pi, pi},            {AdjustLatitudeRad, -0.25, -0.25},
      {AdjustLatitudeRad, -pi, pi},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.adjust(c.in), c.out, 1e-15) << c.in;
  EXPECT_DOUBLE_EQ(FloatMod(7, 3), 1);
  EXPECT_DOUBLE_EQ(FloatMod(-7, 3), 2);
  EXPECT_DOUBLE_EQ(FloatMod(1e12, 7), 1e12 - 7 * std::floor(1e12 / 7));  // beyond 32 bits
  EXPECT_DOUBLE_EQ(DegreesFromMinuteDigits(50, 7, 1, 2, 3), 50 + 7.123 / 60);
}

struct InverseCase {
  double lat1, lon1, lat2, lon2;
  double distance, forward, back;  // GeodSolve -i -p 9; back = azi2 + 180
};

// Reference: GeographicLib's GeodSolve -i -p 9 (WGS84).
const InverseCase kInverse[] = {
    {50, 8, 52.5, 13.4, 468310.883342260, 51.49938478655183, 235.71298919918681},
    {0, 0, 0, 1, 111319.490793274, 90, 270},
    {-33.9, 151.2, 51.5, -0.1, 16990083.880121898, -40.78628042421440 + 360,
     -119.53006011877409 + 180},
    {40.7, -74, 35.7, 139.7, 10872922.618555397, -26.99625393210019 + 360,
     -154.91915673971141 + 180},
    {0, 0, 0, 179, 19926188.851995971, 90, 270},  // equatorial, short of the antipode
};

TEST(geo_geometry_geodesic, InverseMatchesGeodSolve) {
  for (const auto& c : kInverse) {
    SCOPED_TRACE(::testing::Message() << c.lat1 << " " << c.lon1 << " " << c.lat2 << " " << c.lon2);
    double s = 0, faz = 0, baz = 0;
    ASSERT_TRUE(EllipsoidInverse(c.lat1, c.lon1, c.lat2, c.lon2, 0, s, faz, baz));
    EXPECT_NEAR(s, c.distance, 1e-4);
    EXPECT_LT(AngleGap(faz, c.forward), 1e-9);
    EXPECT_LT(AngleGap(baz, c.back), 1e-9);
    double bearing = 0;
    ASSERT_TRUE(CalcProjection(c.lat1, c.lon1, c.lat2, c.lon2, 0, s, bearing));
    EXPECT_EQ(bearing, faz);
    EXPECT_EQ(GeodeticDistance(c.lat1, c.lon1, c.lat2, c.lon2), s);
  }
}

TEST(geo_geometry_geodesic, InverseEdgeCases) {
  double s = -1, faz = -1, baz = -1;
  // Identical points: 0/0 inside the iteration; answered as distance 0, azimuths 0.
  for (double lat : {0.0, 50.0, -33.3, 89.999}) {
    EXPECT_TRUE(EllipsoidInverse(lat, 8, lat, 8, 0, s, faz, baz));
    EXPECT_EQ(s, 0);
    EXPECT_EQ(faz, 0);
    EXPECT_EQ(baz, 0);
  }
  // Latitudes beyond the poles and values that are not finite have no answer.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& p : {std::array{100.0, 0.0, 10.0, 10.0}, std::array{10.0, 0.0, -90.5, 10.0},
                        std::array{nan, 0.0, 10.0, 10.0}, std::array{10.0, inf, 10.0, 10.0}}) {
    EXPECT_FALSE(EllipsoidInverse(p[0], p[1], p[2], p[3], 0, s, faz, baz)) << p[0] << " " << p[1];
    EXPECT_EQ(GeodeticDistance(p[0], p[1], p[2], p[3]), 0);
  }
}

// At and near the antipode the longitude iteration does not settle; the
// answer is still the shortest geodesic, with the points as given (GeodSolve
// -i -p 9). Azimuths there move fast with the points: 1e-6 degrees.
TEST(geo_geometry_geodesic, InverseNearTheAntipode) {
  const InverseCase cases[] = {
      {89, 0, -89, 180, 20003931.458625, 0, 0},
      {89.5, 10, -89.5, -170, 20003931.458625, 0, 0},
      {52, 13, -52, -167, 20003931.458625, 0, 0},
      {0, 0, 0, 180, 20003931.458625, 0, 0},
      {0, 0, 0, 179.9, 20003008.421509, 9.54567269474, 170.45432730526 + 180},
      {0, 0, 0.5, 179.5, 19936288.578965, 25.67187286829, 154.32708546994 + 180},
      {-80.4322, -126.1244, 80.4020, 53.9229, 20000485.847127, -170.41960251443 + 360, -9.55025953366 + 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat1 << " " << c.lon1 << " " << c.lat2 << " " << c.lon2);
    double s = 0, faz = 0, baz = 0;
    ASSERT_TRUE(EllipsoidInverse(c.lat1, c.lon1, c.lat2, c.lon2, 0, s, faz, baz));
    EXPECT_NEAR(s, c.distance, 1e-4);
    EXPECT_LT(AngleGap(faz, c.forward), 1e-6);
    EXPECT_LT(AngleGap(baz, c.back), 1e-6);
    EXPECT_NEAR(GeodeticDistance(c.lat1, c.lon1, c.lat2, c.lon2), c.distance, 1e-4);
  }
}

TEST(geo_geometry_geodesic, InverseUsesTheChosenEllipsoid) {
  // On the equator the distance is a times the longitude difference.
  const struct {
    std::int32_t ellipsoid;
    double a;
  } cases[] = {{0, 6378137}, {16, 6377397.155}, {10, 6378388}, {22, 6378137}, {-1, 6378137}};
  for (const auto& c : cases) {
    double s = 0, faz = 0, baz = 0;
    ASSERT_TRUE(EllipsoidInverse(0, 10, 0, 12, c.ellipsoid, s, faz, baz));
    EXPECT_NEAR(s, c.a * 2 * GeoPi / 180, 1e-6) << c.ellipsoid;
  }
}

TEST(geo_geometry_geodesic, DirectMatchesGeodSolve) {
  // Reference: GeodSolve -p 9 (lat1 lon1 azi1 s12 -> lat2 lon2).
  const struct {
    double lat1, lon1, bearing, distance, lat2, lon2;
  } cases[] = {
      {50, 8, 45, 1000, 50.00635678965757, 8.00986390403643},
      {-33.9, 151.2, 270, 5000000, -23.22825312231813, 101.01986762543586},
      {0, 0, 90, 10000000, 0, 89.83152841195215},
      {60, -20, 0, 15000000, -14.92003286249531, 160},
  };
  for (const auto& c : cases) {
    double lat = 0, lon = 0;
    MakeProjection(c.lat1, c.lon1, c.distance, c.bearing, 0, lat, lon);
    // 1e-9 degrees is about 0.1 mm.
    EXPECT_NEAR(lat, c.lat2, 1e-9) << c.distance;
    EXPECT_LT(AngleGap(lon, c.lon2), 1e-9) << c.distance;
  }
}

TEST(geo_geometry_geodesic, ProjectedWaypointMeasuresBack) {
  // Forward then inverse on the same ellipsoid returns the distance and bearing
  // that went in.
  const struct {
    double lat, lon, distance, bearing;
    std::int32_t ellipsoid;
  } cases[] = {
      {50, 8, 250, 123.4, 0},    {-12, 130, 8e6, 301, 0}, {47.3, 11.4, 3.5e4, 0.5, 16},
      {0, 0, 1e7, 45, 9},        {70, -150, 5e5, 180, 0}, {-45, -60, 1.2e7, 271, 0},
      {51.5, -0.1, 1, 359.9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat << " " << c.lon << " " << c.distance);
    double lat2 = 0, lon2 = 0, s = 0, bearing = 0;
    MakeProjection(c.lat, c.lon, c.distance, c.bearing, c.ellipsoid, lat2, lon2);
    ASSERT_TRUE(CalcProjection(c.lat, c.lon, lat2, lon2, c.ellipsoid, s, bearing));
    EXPECT_NEAR(s, c.distance, 1e-4);
    // The bearing as the sideways offset it makes at that distance.
    EXPECT_LT(AngleGap(bearing, c.bearing) * GeoPi / 180 * c.distance, 1e-4);
  }
}

}  // namespace
}  // namespace zelkor
