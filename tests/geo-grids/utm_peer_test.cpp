// UTM across whole zones side by side with GeographicLib's GeoConvert: every
// easting 0 .. 1,000,000 at every northing a zone holds, and every position
// of a zone and a half beyond, to the centimetre. Seeded random values with
// the far ends and the edges written out. Native build only (a Linux tool).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "geo/utm.h"
#include "geo/utm_extent.h"
#include "tests/support/grid_zone_fixture.h"
#include "tests/support/peer_numbers.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

constexpr double kCentimetre = 0.01;

// Straight-line distance on a sphere of the Earth's mean radius: defined at
// the poles and across the date line alike.
double ChordMetres(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = std::numbers::pi / 180, kRadius = 6371000.0;
  const auto unit = [&](double lat, double lon) {
    return std::array<double, 3>{std::cos(lat * kRad) * std::cos(lon * kRad),
                                 std::cos(lat * kRad) * std::sin(lon * kRad), std::sin(lat * kRad)};
  };
  const auto a = unit(lat1, lon1), b = unit(lat2, lon2);
  return kRadius * std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

using test_support::Fixed;
using test_support::Reader;

struct TGridValue {
  std::int32_t zone;
  bool south;
  double easting, northing;
};

std::string PeerGridText(const TGridValue& g) {
  return std::to_string(g.zone) + (g.south ? "s " : "n ") + Fixed(g.easting) + " " + Fixed(g.northing);
}

// The grid value GeoConvert wrote on `line` ("32n 428333.5520 5539109.8150")
// lies in `zone` and within a centimetre of ours.
void ExpectPeerGridValue(const std::string& line, std::int32_t zone, double easting, double northing) {
  int peerZone = 0;
  char hemisphere = 0;
  double peerE = 0, peerN = 0;
  Reader(line) >> peerZone >> hemisphere >> peerE >> peerN;
  EXPECT_EQ(zone, peerZone);
  EXPECT_LT(std::hypot(easting - peerE, northing - peerN), kCentimetre);
}

class geo_grids_UTMPeer : public GridZoneTest {};

// Grid values to positions; each position then converts back, in the typed
// zone, to the typed values.
TEST_F(geo_grids_UTMPeer, InverseAcrossWholeZones) {
  ZELKOR_REQUIRE_PEER("command -v GeoConvert");
  std::vector<TGridValue> values = {
      {32, false, 800000, 9300000},  // once 1.96 km off
      {21, false, 202236.8939, 9548999.5167},
      {33, false, 999999, 5800000},
      {1, false, 0, 7000000},
      {60, false, 1000000, 9600000},  // the far corners of each hemisphere
      {1, false, 0, 9600000},
      {30, false, 0, 0},
      {30, false, 1000000, 0},
      {17, true, 0, 900000},
      {17, true, 1000000, 900000},
      {44, true, 0, 10000000},
      {44, true, 500000, 900000},
  };
  std::mt19937_64 rng(1830);
  std::uniform_int_distribution<std::int32_t> zone(UTMFirstZone, UTMLastZone);
  std::uniform_real_distribution<double> easting(0, 1000000), unit(0, 1);
  for (int i = 0; i < 4000; ++i) {
    const bool south = i % 2 == 1;
    const TGridRange extent = south ? UTMSouthernNorthings : UTMNorthernNorthings;
    values.push_back({zone(rng), south, easting(rng), extent.low + unit(rng) * (extent.high - extent.low)});
  }
  std::vector<std::string> input;
  for (const TGridValue& g : values) input.push_back(PeerGridText(g));
  std::vector<std::string> out;
  ASSERT_TRUE(test_support::RunPeer("GeoConvert -p 6", input, out));
  ASSERT_EQ(out.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const TGridValue& g = values[i];
    SCOPED_TRACE(input[i] + " -> " + out[i]);
    double peerLat = 0, peerLon = 0;
    Reader(out[i]) >> peerLat >> peerLon;
    double lat = 0, lon = 0;
    UTMToWGS84(g.zone, g.south ? 'M' : 'N', g.easting, g.northing, lat, lon);
    EXPECT_LT(ChordMetres(lat, lon, peerLat, peerLon), kCentimetre);

    SetUTMZone(g.zone);
    std::int32_t backZone = 0;
    char band = 0;
    double e = 0, n = 0;
    WGS84ToUTM(lat, lon, backZone, band, e, n);
    ClearUTMZone();
    // Just south of the equator the northing stops at 9999999; the equator
    // itself is the northern hemisphere's northing 0.
    double northing = std::fmin(g.northing, 9999999.0);
    if (g.south && lat >= 0) {
      n += 10000000;
      northing = g.northing;
    }
    EXPECT_LT(std::hypot(e - g.easting, n - northing), kCentimetre);
  }
}

// Positions to grid values in their own zone and up to a zone and a half
// beyond it on either side (a forced zone), from 80 S to 84 N.
TEST_F(geo_grids_UTMPeer, ForwardAcrossWholeZones) {
  ZELKOR_REQUIRE_PEER("command -v GeoConvert");
  struct TPosition {
    double latitude, longitude;
    std::int32_t zone;
  };
  std::vector<TPosition> positions = {
      {-16.8, 180, 1},  {-16.8, -180, 1}, {-16.8, -180, 60}, {-16.8, 180, 60},  // the date line, both ways
      {84, 3, 31},      {-80, -3, 30},    {83.9, 9 - 3, 32}, {-79.9, 9 + 3, 32}, {0.0001, 177, 60},
      {50, 8 + 12, 32}, {-45, 8 - 12, 32}};
  std::mt19937_64 rng(1831);
  std::uniform_int_distribution<std::int32_t> zone(UTMFirstZone, UTMLastZone);
  std::uniform_real_distribution<double> latitude(-80, 84), offset(-9, 9);
  for (int i = 0; i < 4000; ++i) {
    const std::int32_t z = zone(rng);
    double lat = latitude(rng);
    // The cap just south of the equator is a rule of this grid alone.
    if (std::fabs(lat) < 1e-4) lat = 1e-4;
    const double lon = std::remainder(6.0 * z - 183.0 + offset(rng), 360.0);
    positions.push_back({lat, lon, z});
  }
  std::vector<std::string> input;
  for (const TPosition& p : positions) input.push_back(Fixed(p.latitude) + " " + Fixed(p.longitude));
  // One GeoConvert run per forced zone.
  std::map<std::int32_t, std::vector<std::size_t>> byZone;
  for (std::size_t i = 0; i < positions.size(); ++i) byZone[positions[i].zone].push_back(i);
  for (const auto& [z, indices] : byZone) {
    std::vector<std::string> zoneInput;
    for (std::size_t i : indices) zoneInput.push_back(input[i]);
    // GeoConvert ends with a failure status when a line was out of range;
    // that line is an error message, and the others stand.
    std::vector<std::string> out;
    test_support::RunPeer("GeoConvert -u -p 4 -z " + std::to_string(z), zoneInput, out);
    ASSERT_EQ(out.size(), zoneInput.size());
    SetUTMZone(z);
    for (std::size_t k = 0; k < indices.size(); ++k) {
      const TPosition& p = positions[indices[k]];
      SCOPED_TRACE(zoneInput[k] + " zone " + std::to_string(z) + " -> " + out[k]);
      std::int32_t ownZone = 0;
      char band = 0;
      double e = 0, n = 0;
      WGS84ToUTM(p.latitude, p.longitude, ownZone, band, e, n);
      // Where the peer finds the position beyond the zone, so do the ranges
      // this program reads typed values in.
      const bool inZone = UTMEastingRange.Contains(e) && UTMNorthingExtent(band, n).Contains(n);
      if (out[k].rfind("ERROR", 0) == 0) {
        EXPECT_FALSE(inZone);
        continue;
      }
      EXPECT_TRUE(inZone);
      ExpectPeerGridValue(out[k], ownZone, e, n);
    }
    ClearUTMZone();
  }
}

// Every zone edge from -180 to 180 and a hair either side of it, in the
// automatic zone, as GeoConvert converts them: each zone holds its west edge
// (0 is zone 31, -6 zone 30, -180 zone 1). GeoConvert moves the zones of
// south-west Norway and Svalbard, which this grid does not do; the latitudes
// here pass by those areas.
TEST_F(geo_grids_UTMPeer, ZoneEdgesAsGeoConvert) {
  ZELKOR_REQUIRE_PEER("command -v GeoConvert");
  std::vector<std::pair<double, double>> positions;
  for (int edge = -180; edge <= 180; edge += 6) {
    for (const double latitude : {-79.9, -33.0, 0.5, 51.4779, 70.0, 83.9}) {
      for (const double hair : {-1e-7, 0.0, 1e-7}) {
        const double longitude = edge + hair;
        if (std::fabs(longitude) > 180) continue;
        if (latitude > 72 && longitude >= 0 && longitude < 42) continue;  // Svalbard
        positions.emplace_back(latitude, longitude);
      }
    }
  }
  std::vector<std::string> input;
  for (const auto& [la, lo] : positions) input.push_back(Fixed(la) + " " + Fixed(lo));
  std::vector<std::string> out;
  ASSERT_TRUE(test_support::RunPeer("GeoConvert -u -p 4", input, out));
  ASSERT_EQ(out.size(), positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const auto& [la, lo] = positions[i];
    SCOPED_TRACE(input[i] + " -> " + out[i]);
    std::int32_t zone = 0;
    char band = 0;
    double e = 0, n = 0;
    WGS84ToUTM(la, lo, zone, band, e, n);
    ExpectPeerGridValue(out[i], zone, e, n);
    double lat = 0, lon = 0;
    UTMToWGS84(zone, band, e, n, lat, lon);
    EXPECT_LT(ChordMetres(la, lo, lat, lon), kCentimetre);
  }
}

}  // namespace
}  // namespace zelkor
