#include "geo/tile_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "geo/geo_math_error.h"

namespace zelkor {
namespace {

TEST(geo_grids_QuadKey, ReferenceVectors) {
  const std::u16string key = WGS84ToQuadKey(50, 8);
  EXPECT_EQ(key.size(), 28u);
  EXPECT_EQ(key.substr(0, 8), u"trtqtqst");
}

// The latitude at normalised Mercator y (0 north, 1 south) by the usual tile
// formula, written apart from the code's own inverse.
double TileLatitude(double y) { return std::atan(std::sinh(std::numbers::pi * (1 - 2 * y))) * 180 / std::numbers::pi; }

TEST(geo_grids_QuadKey, ReadingKeys) {
  struct Case {
    std::u16string key;
    bool ok;
    double latitude, longitude;
  };
  const Case cases[] = {
      {u"t", true, 0, 0},
      {u"", true, 0, 0},
      {u"tq", true, TileLatitude(0.25), -90},
      {u"xq", true, TileLatitude(0.25), -90},  // the first character is not checked
      {u"TS", true, TileLatitude(0.75), 90},
      {u"tqa", false, 0, 0},
      {u"tr\u0100", false, 0, 0},
  };
  for (const Case& c : cases) {
    double lat = 123, lon = 456;
    EXPECT_EQ(QuadKeyToWGS84(c.key, lat, lon), c.ok);
    if (c.ok) {
      EXPECT_NEAR(lat, c.latitude, 1e-12);
      EXPECT_DOUBLE_EQ(lon, c.longitude);
    } else {  // outputs untouched
      EXPECT_EQ(lat, 123);
      EXPECT_EQ(lon, 456);
    }
  }
}

TEST(geo_grids_QuadKey, PolesRaiseInsteadOfWritingNaNLetters) {
  EXPECT_THROW(MercatorY(90), GeoMathError);
  EXPECT_THROW(MercatorY(-90), GeoMathError);
  EXPECT_THROW(WGS84ToQuadKey(90, 0), GeoMathError);
  EXPECT_THROW(WGS84ToQuadKey(NAN, 0), GeoMathError);
  EXPECT_THROW(WGS84ToQuadKey(0, NAN), GeoMathError);
  EXPECT_THROW(WGS84ToQuadKey(100, 0), GeoMathError);
}

// Beyond the latitude where the square map ends, a position lies in the edge
// row of tiles on its own side of the equator (88 once wrapped to -77.8).
TEST(geo_grids_QuadKey, LatitudesBeyondTheMapEdgeStayInTheEdgeRow) {
  for (const double latitude : {88.0, -88.0, 89.999, 85.06}) {
    const std::u16string key = WGS84ToQuadKey(latitude, 10);
    EXPECT_EQ(key, WGS84ToQuadKey(std::copysign(QuadKeyMaxLatitude, latitude), 10)) << latitude;
    double lat = 0, lon = 0;
    ASSERT_TRUE(QuadKeyToWGS84(key, lat, lon));
    EXPECT_NEAR(lat, std::copysign(QuadKeyMaxLatitude, latitude), 1e-5) << latitude;
  }
}

// Standard tile arithmetic: tile column and row at zoom z from the usual
// formulas, digit 0..3 = column bit + 2 x row bit, letters "qrts".
std::u16string StandardQuadKey(double latitude, double longitude, int zoom) {
  const double n = std::ldexp(1.0, zoom);
  const double latRad = latitude * std::numbers::pi / 180;
  const auto col = static_cast<std::uint64_t>(std::floor((longitude + 180.0) / 360.0 * n));
  const auto row = static_cast<std::uint64_t>(
      std::floor((1.0 - std::asinh(std::tan(latRad)) / std::numbers::pi) / 2.0 * n));
  std::u16string key = u"t";
  for (int level = zoom; level > 0; --level) {
    const std::uint64_t mask = std::uint64_t{1} << (level - 1);
    key += u"qrts"[((col & mask) ? 1 : 0) + ((row & mask) ? 2 : 0)];
  }
  return key;
}

TEST(geo_grids_QuadKey, AgreesWithStandardTileArithmetic) {
  std::mt19937_64 rng(20261214);
  std::uniform_real_distribution<double> lat(-85.05, 85.05), lon(-180, 180);
  for (int i = 0; i < 10000; ++i) {
    const double la = lat(rng), lo = lon(rng);
    const std::u16string ours = WGS84ToQuadKey(la, lo);
    // All 27 levels: a tile there is 0.3 mm wide, and the two formulas differ
    // only within a rounding error of a tile edge, which random points miss.
    ASSERT_EQ(ours, StandardQuadKey(la, lo, QuadKeyLevels)) << la << " " << lo;
    // The centre of the key's tile lies in that tile, at every level.
    for (std::size_t levels : {1u, 12u, 20u}) {
      double cLat, cLon;
      const std::u16string prefix = ours.substr(0, 1 + levels);
      ASSERT_TRUE(QuadKeyToWGS84(prefix, cLat, cLon));
      EXPECT_EQ(WGS84ToQuadKey(cLat, cLon).substr(0, 1 + levels), prefix);
    }
  }
}

}  // namespace
}  // namespace zelkor
