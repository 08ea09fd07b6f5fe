#include "geo/utm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/coord_text.h"
#include "geo/ellipsoid.h"
#include "geo/utm_extent.h"

namespace zelkor {
namespace {

class geo_grids_UTM : public ::testing::Test {
 protected:
  void SetUp() override { ResetUTMZoneState(); }
  void TearDown() override { ResetUTMZoneState(); }
};

// Each zone holds its west edge, as GeoConvert and receivers count them
// (GeoConvert -u: 0 -> 31n, -6 -> 30n, -72 -> 19n, -180 -> 01n), with both
// neighbours of each edge.
TEST_F(geo_grids_UTM, ZoneRuleGivesEdgesToTheZoneEastOfThem) {
  struct Case {
    double longitude;
    std::int32_t zone;
  };
  const Case cases[] = {{3, 31},          {-3, 30},          {-4, 30},           {0, 31},      {-0.0, 31},
                        {-1e-9, 30},      {1e-9, 31},        {-6, 30},           {-6 - 1e-9, 29}, {6, 32},
                        {6 - 1e-9, 31},   {-72, 19},         {-72 - 1e-9, 18},   {-180, 1},    {180, 1},
                        {179.9, 60},      {-179.9, 1},       {174, 60},          {174 - 1e-9, 59}, {12, 33}};
  for (const Case& c : cases) {
    std::int32_t zone;
    char band;
    double e, n;
    WGS84ToUTM(45, c.longitude, zone, band, e, n);
    EXPECT_EQ(zone, c.zone) << c.longitude;
    EXPECT_EQ(UTMZoneOf(c.longitude), c.zone) << c.longitude;
  }
}

TEST_F(geo_grids_UTM, BandLetters) {
  struct Case {
    double latitude;
    char band;
  };
  const Case cases[] = {{84, '*'},  {83.9, 'X'},  {72, 'X'},  {71.9, 'W'}, {-80, 'C'},
                        {-80.1, '*'}, {0, 'N'},   {-0.1, 'M'}, {50, 'U'},  {NAN, '*'}};
  for (const Case& c : cases) EXPECT_EQ(UTMBandOf(c.latitude), c.band) << c.latitude;
}

TEST_F(geo_grids_UTM, ForcedZoneUntilCleared) {
  std::int32_t zone;
  char band;
  double e, n, e32, n32;
  WGS84ToUTM(50, 8, zone, band, e32, n32);
  SetUTMZone(33);
  WGS84ToUTM(50, 8, zone, band, e, n);
  EXPECT_EQ(zone, 33);
  EXPECT_LT(e, 500000 - 400000);  // 7 degrees west of 15 E
  ClearUTMZone();
  EXPECT_EQ(UTMForcedZone, 33);  // clearing keeps the stored number
  WGS84ToUTM(50, 8, zone, band, e, n);
  EXPECT_EQ(zone, 32);
  EXPECT_EQ(e, e32);
}

TEST_F(geo_grids_UTM, ReferenceVectorAndNorthingCap) {
  std::int32_t zone;
  char band;
  double e, n;
  WGS84ToUTM(50, 8, zone, band, e, n);
  EXPECT_EQ(zone, 32);
  EXPECT_EQ(band, 'U');
  EXPECT_NEAR(e, 428333.55, 0.005);
  EXPECT_NEAR(n, 5539109.82, 0.005);

  WGS84ToUTM(-1e-9, 9, zone, band, e, n);
  EXPECT_EQ(n, 9999999.0);
  EXPECT_EQ(band, 'M');
  // The neighbouring edge: 1.1 m south of the equator is no longer capped
  // (GeoConvert -u -z 32: 32s 500000.0000 9999998.8947).
  WGS84ToUTM(-1e-5, 9, zone, band, e, n);
  EXPECT_NEAR(n, 9999998.8947, 0.0001);
  EXPECT_EQ(band, 'M');
}

// What each band letter names, and how far past its edges typed values may
// lead (about a metre, the rounding of shown values): both neighbours of each
// edge, the outermost bands reaching on to their pole.
TEST_F(geo_grids_UTM, BandLatitudesAndTheirEdges) {
  const struct {
    char band;
    double south, north;
  } bands[] = {{'C', -90, -72}, {'D', -72, -64}, {'M', -8, 0}, {'N', 0, 8}, {'q', 16, 24}, {'W', 64, 72}, {'X', 72, 90}};
  for (const auto& b : bands) {
    SCOPED_TRACE(b.band);
    const TGridRange span = UTMBandLatitudes(b.band);
    EXPECT_EQ(span.low, b.south);
    EXPECT_EQ(span.high, b.north);
    for (const double edge : {b.south, b.north}) {
      EXPECT_EQ(UTMBandRefusal(b.band, edge), "");
      EXPECT_EQ(UTMBandRefusal(b.band, edge + (edge == b.south ? -5e-6 : 5e-6)), "");
      if (std::fabs(edge) == 90) continue;
      EXPECT_NE(UTMBandRefusal(b.band, edge + (edge == b.south ? -2e-5 : 2e-5)), "");
    }
  }
  EXPECT_NE(UTMBandRefusal('X', 60), "");
  const struct {
    char band;
    double low, high;
  } extents[] = {{'M', 900000, 10000000}, {'c', 900000, 10000000}, {'N', 0, 9600000}, {'x', 0, 9600000}};
  for (const auto& x : extents) {
    SCOPED_TRACE(x.band);
    EXPECT_EQ(UTMNorthingExtent(x.band, x.low).low, x.low);
    EXPECT_EQ(UTMNorthingExtent(x.band, x.low).high, x.high);
    EXPECT_EQ(UTMNorthingRefusal(32, x.band, x.low), "");
    EXPECT_EQ(UTMNorthingRefusal(32, x.band, x.high), "");
    EXPECT_NE(UTMNorthingRefusal(32, x.band, x.low - 0.01), "");
    EXPECT_NE(UTMNorthingRefusal(32, x.band, x.high + 0.01), "");
  }
}

// Each refusal names the letter or zone, the range it holds and the value
// typed: the equator without a hemisphere, the other edges with theirs.
TEST_F(geo_grids_UTM, RefusalsNameTheirRange) {
  const struct {
    std::string got, want;
  } cases[] = {
      {UTMBandRefusal('N', -1), "The band letter N covers 0\xB0 to N 8\xB0, but the values lie at " +
                                    FormatLatitude(-1, true) + "."},
      {UTMBandRefusal('m', 1), "The band letter M covers S 8\xB0 to 0\xB0, but the values lie at " +
                                   FormatLatitude(1, true) + "."},
      {UTMBandRefusal('C', 10), "The band letter C covers S 80\xB0 to S 72\xB0, but the values lie at " +
                                    FormatLatitude(10, true) + "."},
      {UTMBandRefusal('X', 60), "The band letter X covers N 72\xB0 to N 84\xB0, but the values lie at " +
                                    FormatLatitude(60, true) + "."},
      {UTMNorthingRefusal(32, 'N', 9600000.005),
       "The northing 9600000.01 lies outside zone 32: north of the equator a UTM zone holds northings from 0 to "
       "9600000 m."},
      {UTMNorthingRefusal(60, 'M', 899999.994),
       "The northing 899999.99 lies outside zone 60: south of the equator a UTM zone holds northings from 900000 "
       "to 10000000 m."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(geo_grids_UTM, BandLetterDecidesHemisphere) {
  struct Case {
    char band;
    bool south;
  };
  const Case cases[] = {{'M', true}, {'c', true}, {'m', true}, {'C', true}, {'N', false},
                        {'n', false}, {'*', false}, {'5', false}, {'\0', false}};
  for (const Case& c : cases) {
    double lat, lon;
    UTMToWGS84(32, c.band, 500000, 9000000, lat, lon);
    EXPECT_EQ(lat < 0, c.south) << int(c.band);
    EXPECT_DOUBLE_EQ(lon, 9.0);
  }
  // Band '*' is written on both sides, beyond 84 N and beyond 80 S: there the
  // northing tells. Other letters keep their hemisphere at any northing.
  const struct {
    char band;
    double northing;
    bool south;
  } polar[] = {{'*', 1000000, true},  {'*', 4999999.99, true}, {'*', 5000000, false},
               {'*', 9400000, false}, {'N', 1000000, false},   {'5', 1000000, false},
               {'M', 9400000, true}};
  for (const auto& c : polar) {
    double lat, lon;
    UTMToWGS84(32, c.band, 500000, c.northing, lat, lon);
    EXPECT_EQ(lat < 0, c.south) << c.band << " " << c.northing;
    EXPECT_EQ(UTMIsSouthern(c.band, c.northing), c.south) << c.band << " " << c.northing;
  }
}

// Beyond the bands (84 N and more, south of 80 S) the band is '*', and the
// values still lead back to the position, in its own hemisphere, in any
// zone: WGS84ToUTM(-81.9, -171) in zone 2 once read back at 8.2 N.
TEST_F(geo_grids_UTM, PolarValuesKeepTheirHemisphere) {
  std::mt19937_64 rng(8481);
  std::uniform_real_distribution<double> south(-90, -80), north(84, 90), lon(-180, 180);
  std::vector<std::pair<double, double>> positions = {{-81.9, -171}, {-80.0000001, 3}, {84, 3}, {89.999, 100},
                                                      {-89.999, -100}};
  for (int i = 0; i < 2000; ++i) positions.emplace_back(i % 2 ? south(rng) : north(rng), lon(rng));
  for (const auto& [la, lo] : positions) {
    SCOPED_TRACE(::testing::Message() << la << " " << lo);
    std::int32_t zone;
    char band;
    double e, n, lat, lon2;
    WGS84ToUTM(la, lo, zone, band, e, n);
    EXPECT_EQ(band, '*');
    UTMToWGS84(zone, band, e, n, lat, lon2);
    EXPECT_NEAR(lat, la, 1e-9);
    // Near the pole a longitude error is no distance.
    EXPECT_NEAR(std::remainder(lon2 - lo, 360.0) * std::cos(la * std::numbers::pi / 180), 0, 1e-9);
  }
}

TEST_F(geo_grids_UTM, ForwardThenInverseOnEveryEllipsoid) {
  struct Case {
    double latitude, longitude, toleranceMetres;
  };
  // To a micrometre across the zone and beyond its edges.
  const Case cases[] = {{50, 8.9, 1e-6},    {-33.9, 20.8, 1e-6},  {0.5, -75.1, 1e-6},    {50, 6.0001, 1e-6},
                        {60, 11.999, 1e-6}, {-45, 168.0001, 1e-6}, {83.9, 0.0001, 1e-6}, {-80, -179.9999, 1e-6}};
  for (std::int32_t number = 0; number < EllipsoidCount; ++number) {
    double a, f;
    GetEllipsoid(number, a, f);
    for (const Case& c : cases) {
      std::int32_t zone;
      char band;
      double e, n, lat, lon;
      EllipsoidToUTM(a, f, c.latitude, c.longitude, zone, band, e, n);
      UTMToEllipsoid(a, f, zone, band, e, n, lat, lon);
      const double metresPerDegree = a * std::numbers::pi / 180;
      const double dNorth = (lat - c.latitude) * metresPerDegree;
      const double dEast = (lon - c.longitude) * metresPerDegree * std::cos(c.latitude * std::numbers::pi / 180);
      EXPECT_LT(std::hypot(dNorth, dEast), c.toleranceMetres)
          << EllipsoidNames[number] << " " << c.latitude << " " << c.longitude;
    }
  }
}

TEST_F(geo_grids_UTM, HostileNumbersStayDefined) {
  std::int32_t zone;
  char band;
  double e, n;
  // Far beyond the integer range and NaN: no undefined conversion.
  WGS84ToUTM(1e300, -1e300, zone, band, e, n);
  EXPECT_EQ(band, '*');
  WGS84ToUTM(NAN, NAN, zone, band, e, n);
  EXPECT_EQ(band, '*');
  SetUTMZone(2147483647);
  WGS84ToUTM(50, 8, zone, band, e, n);
  EXPECT_EQ(zone, 2147483647);
}

}  // namespace
}  // namespace zelkor
