#include "geo/maidenhead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <optional>
#include <random>
#include <vector>

#include "geo/geo_math_error.h"

namespace zelkor {
namespace {

// Each locator names the cell that holds the position, every index cut and
// never rounded (the cells worked out with exact fractions). The second
// position lies in the upper half of its cells, where rounding named the next
// cell (RC02MV51RH00DW00AA) and left the fourth group at 00AA; so does the
// third (rounded: JN18DU55GW70FT00AA).
TEST(geo_grids_Locator, ReferenceVectors) {
  EXPECT_EQ(WGS84ToLocator(50, 8), u"JO40AA00AA00AA00AA");
  EXPECT_EQ(WGS84ToLocator(-67.11960221354167, 161.0475730613426), u"RC02MV51RH00CV58AX");
  EXPECT_EQ(WGS84ToLocator(48.858, 2.294), u"JN18DU55GW70ET81AX");
  // A hair west or south of a cell's corner lies in the last cell of the
  // neighbours there.
  EXPECT_EQ(WGS84ToLocator(50, std::nextafter(8.0, 0.0)), u"JO30XA90XA90XA90XA");
  EXPECT_EQ(WGS84ToLocator(std::nextafter(50.0, 0.0), 8), u"JN49AX09AX09AX09AX");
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

// The locator of the cell east (coordinate 0) or north (coordinate 1) of the
// one `text` names, at the same length; nothing at the world's east or north
// edge. Its corner is that cell's edge: read back as the least double not
// below the exact edge, so comparing a position with it is exact.
std::optional<std::u16string> NextCell(std::u16string text, std::size_t coordinate) {
  for (std::size_t pair = text.size() / 2; pair-- > 0;) {
    char16_t& c = text[2 * pair + coordinate];
    const char16_t first = pair == 0 ? u'A' : pair % 2 == 1 ? u'0' : u'A';
    const char16_t last = pair == 0 ? u'R' : pair % 2 == 1 ? u'9' : u'X';
    if (c < last) {
      ++c;
      return text;
    }
    c = first;
  }
  return std::nullopt;
}

// Every character lies in the range of its place: the field 'A'..'R', then
// pairs of digits and pairs of letters 'A'..'X' by turns.
bool WellFormed(const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool ok = i < 2 ? (c >= u'A' && c <= u'R') : ((i - 2) / 2) % 2 == 0 ? (c >= u'0' && c <= u'9')
                                                                                : (c >= u'A' && c <= u'X');
    if (!ok) return false;
  }
  return true;
}

// Invariants on seeded random positions across the whole globe, its edges
// and corners among them: the locator is well formed, and the position lies
// inside the cell it names at every length, west and south edges included,
// east and north ones not (the edge is the next cell's corner). The issue's
// position lies 2e-15 degrees south of its cell's north edge.
TEST(geo_grids_Locator, PositionLiesInTheCellItsLocatorNames) {
  std::mt19937_64 rng(6);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
  std::vector<std::pair<double, double>> positions = {{-90, -180}, {90, 180}, {0, 0}, {-90, 180}, {90, -180},
                                                      {std::nextafter(90.0, 0.0), std::nextafter(180.0, 0.0)},
                                                      {-67.11960221354167, 161.0475730613426}};
  for (int i = 0; i < 20000; ++i) positions.emplace_back(lat(rng), lon(rng));
  for (const auto& [la, lo] : positions) {
    SCOPED_TRACE(::testing::Message() << std::setprecision(17) << la << " " << lo);
    const std::u16string text = WGS84ToLocator(la, lo);
    ASSERT_EQ(text.size(), 18u);
    ASSERT_TRUE(WellFormed(text)) << std::string(text.begin(), text.end());
    for (std::size_t n : {6u, 10u, 14u, 18u}) {
      SCOPED_TRACE(n);
      const std::u16string cell = text.substr(0, n);
      double cLat, cLon;
      ASSERT_TRUE(LocatorToWGS84(cell, cLat, cLon));
      EXPECT_LE(cLon, lo);
      EXPECT_LE(cLat, la);
      // The last cells at the world's east and north edges also hold 180 E
      // and 90 N.
      double eLat, eLon, nLat, nLon;
      if (const auto east = NextCell(cell, 0)) {
        ASSERT_TRUE(LocatorToWGS84(*east, eLat, eLon));
        EXPECT_LT(lo, eLon);
      }
      if (const auto north = NextCell(cell, 1)) {
        ASSERT_TRUE(LocatorToWGS84(*north, nLat, nLon));
        EXPECT_LT(la, nLat);
      }
    }
  }
}

// Locator -> position -> locator is the identity: every 18-character locator,
// and every shorter one followed by the first cell of each finer group.
TEST(geo_grids_Locator, LocatorToPositionToLocatorIsIdentity) {
  std::mt19937_64 rng(7);
  const std::u16string finest = u"00AA00AA00AA00AA";
  for (int i = 0; i < 20000; ++i) {
    std::u16string text;
    text += static_cast<char16_t>(u'A' + rng() % 18);
    text += static_cast<char16_t>(u'A' + rng() % 18);
    for (int group = 0; group < 4; ++group) {
      text += static_cast<char16_t>(u'0' + rng() % 10);
      text += static_cast<char16_t>(u'0' + rng() % 10);
      text += static_cast<char16_t>(u'A' + rng() % 24);
      text += static_cast<char16_t>(u'A' + rng() % 24);
    }
    // The world's first and last cells, and now and then the last cell of a
    // field at every depth.
    if (i == 0) text = u"RR99XX99XX99XX99XX";
    if (i == 1) text = u"AA00AA00AA00AA00AA";
    if (i % 7 == 2) {
      for (std::size_t k = 2; k < text.size(); ++k) text[k] = ((k - 2) / 2) % 2 == 0 ? u'9' : u'X';
    }
    for (std::size_t n : {6u, 10u, 14u, 18u}) {
      const std::u16string prefix = text.substr(0, n);
      double lat, lon;
      ASSERT_TRUE(LocatorToWGS84(prefix, lat, lon));
      EXPECT_EQ(WGS84ToLocator(lat, lon), prefix + finest.substr(n - 2)) << std::string(prefix.begin(), prefix.end());
    }
  }
}

}  // namespace
}  // namespace zelkor
