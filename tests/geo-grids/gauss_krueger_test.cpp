#include "geo/gauss_krueger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zelkor {
namespace {

class geo_grids_GaussKrueger : public ::testing::Test {
 protected:
  void SetUp() override { ResetGKZoneState(); }
  void TearDown() override { ResetGKZoneState(); }
};

TEST_F(geo_grids_GaussKrueger, StartsForcedToZone4) {
  EXPECT_TRUE(GKZoneForced);
  EXPECT_EQ(GKForcedZone, 4);
  double r, h;
  WGS84ToGK(50, 8, r, h);
  EXPECT_NEAR(r, 4213363, 1.0);
}

TEST_F(geo_grids_GaussKrueger, AutomaticZoneKnowsZones2To5) {
  struct Case {
    double longitude;
    std::int32_t zone;
  };
  // Far from zone 5 the right value no longer starts with its zone number, so
  // compare with the same point converted in the expected zone.
  const Case cases[] = {{7, 2}, {8, 3}, {13.4, 4}, {13.6, 5}, {2, 5}, {20, 5}, {-3, 5}};
  for (const Case& c : cases) {
    double r, h, rForced, hForced;
    SetGKZone(c.zone);
    WGS84ToGK(50, c.longitude, rForced, hForced);
    ClearGKZone();
    WGS84ToGK(50, c.longitude, r, h);
    EXPECT_EQ(r, rForced) << c.longitude;
    EXPECT_EQ(h, hForced) << c.longitude;
  }
  EXPECT_EQ(GKForcedZone, 5);  // clearing keeps the stored number
}

TEST_F(geo_grids_GaussKrueger, ReferenceVectorAndRoundTrip) {
  ClearGKZone();
  double r, h, lat, lon;
  WGS84ToGK(50, 8, r, h);
  EXPECT_NEAR(r, 3428379.3, 0.05);
  EXPECT_NEAR(h, 5540885.8, 0.05);
  GKToWGS84(r, h, lat, lon);
  // A centimetre is about 9e-8 degrees of latitude.
  EXPECT_NEAR(lat, 50, 9e-8);
  EXPECT_NEAR(lon, 8, 1.4e-7);
}

TEST_F(geo_grids_GaussKrueger, ZoneOfUsesFloor) {
  struct Case {
    double longitude;
    std::int32_t zone;
  };
  const Case cases[] = {{7.5, 3}, {7.4999, 2}, {-1.5, 0}, {-1.5001, -1}, {-2.6, -1},
                        {-74, -25}, {151.2, 50}, {179.9, 60}, {-179.9, -60}, {NAN, 0}};
  for (const Case& c : cases) EXPECT_EQ(GKZoneOf(c.longitude), c.zone) << c.longitude;
}

TEST_F(geo_grids_GaussKrueger, ZoneCentreIsExactMeridian) {
  double phi, lambda;
  GKToBessel(3500000, 5540000, phi, lambda);
  EXPECT_EQ(lambda, 9.0);
  GKToBessel(-2500000, 5540000, phi, lambda);  // zone -3: 9 degrees W
  EXPECT_EQ(lambda, -9.0);
}

// The forced zone of each point's own GKZoneOf, as the geometry routines use
// it. With the integer part instead of floor and atan instead of atan2 these
// came back hundreds to thousands of kilometres off.
TEST_F(geo_grids_GaussKrueger, RoundTripsWorldwideInOwnZone) {
  struct Case {
    const char* place;
    double latitude, longitude;
  };
  const Case cases[] = {
      {"Bristol", 51.45, -2.6},      {"Madrid", 40.4, -3.7},      {"New York", 40.7, -74.0},
      {"Tokyo", 35.7, 139.7},        {"Sydney", -33.87, 151.2},   {"Berlin", 52.52, 13.4},
      {"Santiago", -33.45, -70.66},  {"Anchorage", 61.2, -149.9}, {"Fiji", -17.7, 178.1},
      {"Samoa", -13.8, -171.8},      {"Greenwich", 51.48, 0.0},   {"Equator", 0.0, 45.0},
  };
  for (const Case& c : cases) {
    SetGKZone(GKZoneOf(c.longitude));
    double r, h, lat, lon;
    WGS84ToGK(c.latitude, c.longitude, r, h);
    GKToWGS84(r, h, lat, lon);
    const double dNorth = (lat - c.latitude) * 111320.0;
    const double dEast = (lon - c.longitude) * 111320.0 * std::cos(c.latitude * std::numbers::pi / 180);
    EXPECT_LT(std::hypot(dNorth, dEast), 0.09) << c.place;
  }
}

}  // namespace
}  // namespace zelkor
