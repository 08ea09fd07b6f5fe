#include "geo/maidenhead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geo/geo_math_error.h"

namespace zelkor {
namespace {

TEST(geo_grids_Locator, ReferenceVectors) {
  EXPECT_EQ(WGS84ToLocator(50, 8), u"JO40AA00AA00AA00AA");
  // Cell indices come from whole finest steps: 48.858 N lies in the third
  // group's cell T (not S with floating junk in the fourth group after it).
  EXPECT_EQ(WGS84ToLocator(48.858, 2.294), u"JN18DU55GW70FT00AA");
}

// A cell's own corner, read and written again, names that cell: floating
// remainders used to put corners such as JO31RA's one cell west.
TEST(geo_grids_Locator, CornersWriteBackToTheirOwnCell) {
  for (const char16_t* field : {u"JO", u"AA", u"RR", u"JN", u"RA"}) {
    for (char16_t square = 0; square < 100; ++square) {
      for (char16_t sub = 0; sub < 24 * 24; ++sub) {
        std::u16string text = field;
        text += static_cast<char16_t>(u'0' + square / 10);
        text += static_cast<char16_t>(u'0' + square % 10);
        text += static_cast<char16_t>(u'A' + sub / 24);
        text += static_cast<char16_t>(u'A' + sub % 24);
        double lat = 0, lon = 0;
        ASSERT_TRUE(LocatorToWGS84(text, lat, lon)) << std::string(text.begin(), text.end());
        const std::u16string back = WGS84ToLocator(lat, lon);
        ASSERT_EQ(back.substr(0, 6), text) << std::string(text.begin(), text.end());
        ASSERT_EQ(back.substr(6), u"00AA00AA00AA");
      }
    }
  }
  const std::u16string deep = u"JO31RA47KX09WB";
  double lat = 0, lon = 0;
  ASSERT_TRUE(LocatorToWGS84(deep, lat, lon));
  EXPECT_EQ(WGS84ToLocator(lat, lon).substr(0, 14), deep);
}

TEST(geo_grids_Locator, ReadingLocators) {
  struct Case {
    std::u16string text;
    bool ok;
    double latitude, longitude;
  };
  const Case cases[] = {
      {u"JO62QM", true, 52.5, 13.333333333333334},
      {u"jo62qm", true, 52.5, 13.333333333333334},
      {u"JO62", false, 52, 12},
      {u"JO62QM1", false, 52.5, 13.333333333333334},
      {u"JO62QM12AB", true, 52.5 + 2.0 / 240 + 1.0 / 5760, 13.333333333333334 + 1.0 / 120},
      {u"JS62QM", false, -90, -180},  // a pair adds nothing unless both are valid
      {u"J", false, -90, -180},
      {u"", false, -90, -180},
      {u"JO6:QM", false, 50, 0},
      {u"JO62QY", false, 52, 12},
      {u"J\u014F62QM", false, -90, -180},  // a wide character is not its low byte
  };
  for (const Case& c : cases) {
    double lat = 0, lon = 0;
    EXPECT_EQ(LocatorToWGS84(c.text, lat, lon), c.ok);
    EXPECT_NEAR(lat, c.latitude, 1e-12);
    EXPECT_NEAR(lon, c.longitude, 1e-12);
  }
}

TEST(geo_grids_Locator, CharInRangeUsesUnsignedCodes) {
  EXPECT_TRUE(CharInRange('A', 'A', 'R'));
  EXPECT_TRUE(CharInRange('R', 'A', 'R'));
  EXPECT_FALSE(CharInRange('S', 'A', 'R'));
  EXPECT_FALSE(CharInRange('\xC1', 'A', 'R'));
  EXPECT_TRUE(CharInRange('\xC1', '\xC0', '\xFF'));
}

TEST(geo_grids_Locator, WorldEdgesReadBack) {
  const double points[][2] = {{90, 180}, {-90, -180}, {90, -180}, {-90, 180}, {89.9999999, 179.9999999}};
  for (const auto& p : points) {
    const std::u16string text = WGS84ToLocator(p[0], p[1]);
    double lat, lon;
    EXPECT_TRUE(LocatorToWGS84(text, lat, lon)) << p[0] << " " << p[1];
    EXPECT_NEAR(lat, p[0], 1e-5);
    EXPECT_NEAR(lon, p[1], 1e-5);
  }
  EXPECT_EQ(WGS84ToLocator(90, 180).substr(0, 2), u"RR");
  EXPECT_THROW(WGS84ToLocator(NAN, 0), GeoMathError);
  EXPECT_THROW(WGS84ToLocator(0, INFINITY), GeoMathError);
}

// The inverse gives the south-west corner of the cell that holds the point:
// the point lies within one finest cell north-east of it (the forward rounding
// moves it by at most half a rounding step).
TEST(geo_grids_Locator, RoundTripLandsInTheCell) {
  std::mt19937_64 rng(6);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
  const double lonCell = 20.0 / (240.0 * 240.0 * 240.0 * 240.0) * 10;
  const double latCell = lonCell / 2;
  for (int i = 0; i < 5000; ++i) {
    const double la = lat(rng), lo = lon(rng);
    const std::u16string text = WGS84ToLocator(la, lo);
    ASSERT_EQ(text.size(), 18u);
    double cLat, cLon;
    ASSERT_TRUE(LocatorToWGS84(text, cLat, cLon)) << la << " " << lo;
    // The forward step rounds to 1/691200 degree, so the corner is within one
    // rounding step of the point.
    EXPECT_NEAR(cLon, lo, 1.4467592592592592e-06 + lonCell);
    EXPECT_NEAR(cLat, la, 7.233796296296296e-07 + latCell);
    // Six and ten character prefixes are locators of the enclosing cells.
    for (std::size_t n : {6u, 10u, 14u}) {
      double pLat, pLon;
      ASSERT_TRUE(LocatorToWGS84(text.substr(0, n), pLat, pLon));
      EXPECT_LE(pLon, cLon + 1e-9);
      EXPECT_LE(pLat, cLat + 1e-9);
    }
  }
}

}  // namespace
}  // namespace zelkor
