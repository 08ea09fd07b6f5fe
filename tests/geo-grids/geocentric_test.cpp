/*
 * Tests conversion between latitude, longitude and coordinates centred on the earth, first on the
 * WGS84 ellipsoid and then on a sphere. Most cases convert forward and back and compare with the
 * start; the rest pin the poles, very distant points and input that has no answer, which must
 * raise GeoMathError. The two models differ in the sign of z: north is positive on the ellipsoid
 * and negative on the sphere.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geo/geo_math_error.h"
#include "geo/geocentric.h"
#include "geo/geocentric_sphere.h"

namespace zelkor {
namespace {

TEST(geo_grids_Geocentric, ReferenceVectors) {
  double x, y, z, lat, lon, h;
  WGS84ToXYZ(0, 0, 0, x, y, z);
  EXPECT_EQ(x, 6378137.0);
  EXPECT_NEAR(y, 0, 1e-9);
  EXPECT_EQ(z, 0.0);
  XYZToWGS84(x, y, z, lat, lon, h);
  EXPECT_EQ(lat, 0.0);
  EXPECT_EQ(lon, 0.0);
  EXPECT_NEAR(h, 0, 1e-9);
}

TEST(geo_grids_Geocentric, RoundTripsInEveryQuadrantAndAtThePoles) {
  struct Case {
    double latitude, longitude, height;
  };
  const Case cases[] = {{50, 8, 100},      {-33.9, 151.2, 30}, {40.7, -74, -20},
                        {-54, -120, 5000}, {89.9999, 10, 0},   {-90, 0, 250},
                        {90, 0, -1000},    {0, 180, 0},        {0, -90, 1e6}};
  for (const Case& c : cases) {
    double x, y, z, lat, lon, h;
    WGS84ToXYZ(c.latitude, c.longitude, c.height, x, y, z);
    XYZToWGS84(x, y, z, lat, lon, h);
    EXPECT_NEAR(lat, c.latitude, 1e-9) << c.latitude << " " << c.longitude;
    // Every longitude names the same point at a pole, so there it is not compared.
    if (std::fabs(c.latitude) < 90) {
      // The remainder folds whole turns away: -180 read back for 180 counts as a difference of 0.
      EXPECT_NEAR(std::remainder(lon - c.longitude, 360), 0, 1e-9);
    }
    EXPECT_NEAR(h, c.height, 1e-3) << c.latitude << " " << c.longitude;
  }
}

TEST(geo_grids_Geocentric, AxisGivesTheRealHeight) {
  double lat, lon, h;
  // On the axis the height is |z| less the polar semi-axis. The 1e-6 tolerance ties that axis to
  // 6356752.314; a value of 6356752.3142 would already fail by 0.0002 m.
  XYZToWGS84(0, 0, 6356752.314 + 100, lat, lon, h);
  EXPECT_EQ(lat, 90.0);
  EXPECT_NEAR(h, 100, 1e-6);
  XYZToWGS84(0, 0, -6356752.314, lat, lon, h);
  EXPECT_EQ(lat, -90.0);
  EXPECT_NEAR(h, 0, 1e-6);
}

TEST(geo_grids_Geocentric, NoLatitudeRaises) {
  double lat, lon, h;
  EXPECT_THROW(XYZToWGS84(0, 0, 0, lat, lon, h), GeoMathError);
  EXPECT_THROW(XYZToWGS84(NAN, 1, 1, lat, lon, h), GeoMathError);
  EXPECT_THROW(XYZToWGS84(1, INFINITY, 1, lat, lon, h), GeoMathError);
  // Each coordinate is finite, but the distance from the axis, about 2.4e308, exceeds the largest
  // double.
  EXPECT_THROW(XYZToWGS84(1.7e308, 1.7e308, 1.7e308, lat, lon, h), GeoMathError);
  // Far out, but within the doubles: the geocentric latitude and the distance.
  XYZToWGS84(1e300, 1e300, 1, lat, lon, h);
  EXPECT_NEAR(lat, 0.0, 1e-290);
  EXPECT_EQ(lon, 45.0);
  // Doubles near 1e300 are spaced far wider than the earth's radius, so subtracting it changes
  // nothing.
  EXPECT_DOUBLE_EQ(h, std::hypot(1e300, 1e300));
}

TEST(geo_grids_Geocentric, RefusalNamesItsCause) {
  const struct {
    double x, y, z;
    const char* message;
  } cases[] = {
      {0, 0, 0, "the centre of the earth has no latitude"},
      {NAN, 1, 1, "coordinates are not finite numbers"},
      {1, INFINITY, 1, "coordinates are not finite numbers"},
      {1, 1, -INFINITY, "coordinates are not finite numbers"},
  };
  for (const auto& c : cases) {
    double lat = 0, lon = 0, h = 0;
    try {
      XYZToWGS84(c.x, c.y, c.z, lat, lon, h);
      // Reached only when the call returns without raising.
      ADD_FAILURE() << c.message;
    } catch (const GeoMathError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Latitude 90 on radius 1 gives z = -1, and z = -1 reads back as 90.
TEST(geo_grids_Sphere, ZAxisPointsSouth) {
  double x, y, z, lat, lon;
  SphereToXYZ(90, 0, 1, x, y, z);
  EXPECT_NEAR(z, -1, 1e-15);
  XYZToSphere(0, 0, -1, 1, lat, lon);
  EXPECT_EQ(lat, 90.0);
  SphereToXYZ(0, 90, 2, x, y, z);
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, 2, 1e-15);
}

TEST(geo_grids_Sphere, RoundTrip) {
  const double points[][2] = {{50, 8}, {-33.9, 151.2}, {40.7, -74}, {0, -179.5}, {-89, 45}};
  for (const auto& p : points) {
    double x, y, z, lat, lon;
    SphereToXYZ(p[0], p[1], 6371000.8, x, y, z);
    XYZToSphere(x, y, z, 6371000.8, lat, lon);
    EXPECT_NEAR(lat, p[0], 1e-9);
    EXPECT_NEAR(lon, p[1], 1e-9);
  }
}

TEST(geo_grids_Sphere, InvalidArgumentsRaise) {
  double lat = 7, lon = 7;
  // A z of 2 on radius 1 would need a latitude whose sine has size 2; radius 0 leaves no ratio at
  // all.
  EXPECT_THROW(XYZToSphere(0, 0, 2, 1, lat, lon), GeoMathError);
  EXPECT_THROW(XYZToSphere(0, 0, 0, 0, lat, lon), GeoMathError);
  EXPECT_THROW(XYZToSphere(0, 0, NAN, 1, lat, lon), GeoMathError);
  EXPECT_EQ(lat, 7);  // nothing written on failure
  EXPECT_EQ(lon, 7);
}

}  // namespace
}  // namespace zelkor
