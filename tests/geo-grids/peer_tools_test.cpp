// Side-by-side checks against independent tools from Debian: GeographicLib's
// GeoConvert and CartConvert (geographiclib-tools), PROJ's cs2cs (proj-bin)
// and the Perl module Ham::Locator (libham-locator-perl)
// with pipelines that replicate this program's datums and projections. Seeded
// random points, in and beyond each grid's home area. The tools are Linux
// programs, so these checks run in the native build only.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geo/gauss_krueger.h"
#include "geo/geocentric.h"
#include "geo/maidenhead.h"
#include "geo/rd_grid.h"
#include "geo/swiss_grid.h"
#include "geo/utm.h"
#include "tests/support/grid_zone_fixture.h"
#include "tests/support/peer_numbers.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

struct LatLon {
  double latitude, longitude;
};

// Distance in metres between two nearby positions (local flat approximation,
// more than good enough at the millimetre-to-metre scale compared here).
double SphereMetresBetween(double lat1, double lon1, double lat2, double lon2) {
  const double rad = std::numbers::pi / 180;
  const double dNorth = (lat2 - lat1) * rad * 6371000.0;
  const double dEast = std::remainder(lon2 - lon1, 360.0) * rad * 6371000.0 * std::cos(lat1 * rad);
  return std::hypot(dNorth, dEast);
}

std::vector<LatLon> RandomPoints(std::uint64_t seed, int count, double latLo, double latHi, double lonLo,
                                 double lonHi) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> lat(latLo, latHi), lon(lonLo, lonHi);
  std::vector<LatLon> points;
  for (int i = 0; i < count; ++i) {
    const double la = lat(rng);
    points.push_back({la, lon(rng)});
  }
  return points;
}

// Runs the tool once with all input lines on standard input; one output line
// per input line. The exit status is not checked: the callers check the count.
std::vector<std::string> RunTool(const std::string& command, const std::vector<std::string>& input) {
  std::vector<std::string> lines;
  test_support::RunPeer(command, input, lines);
  return lines;
}

using test_support::Fixed;
using test_support::Reader;

// GK replica: the DHDN datum as a position-vector Helmert transformation,
// transverse Mercator on Bessel, scale 1, the zone in the false easting.
std::string GKPipeline(int zone) {
  return "+proj=tmerc +lat_0=0 +lon_0=" + std::to_string(3 * zone) + " +k=1 +x_0=" +
         std::to_string(zone * 1000000 + 500000) +
         " +y_0=0 +ellps=bessel +towgs84=598.095,73.707,418.197,0.202,0.045,-2.455,6.7 +units=m";
}

const char* kSwissPipeline =
    "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 "
    "+y_0=200000 +ellps=bessel "
    "+towgs84=660.075,13.551,369.34,-0.80514,-0.577692,-0.952236,5.66";

const char* kRDSterea =
    "+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 "
    "+y_0=463000 +ellps=bessel";

class geo_grids_Peer : public GridZoneTest {};

TEST_F(geo_grids_Peer, UTMForwardAndInverseAgainstGeoConvert) {
  ZELKOR_REQUIRE_PEER("command -v GeoConvert");
  std::vector<LatLon> points = RandomPoints(102, 3000, -80, 80, -180, 180);
  std::vector<std::string> input;
  for (auto& p : points) {
    if (std::fabs(p.latitude) < 1e-4) p.latitude = 1e-4;  // the cap just south of the equator
    // GeoConvert always applies the Norway and Svalbard zone exceptions; this
    // grid has none. Move such points out of those areas.
    if (p.latitude >= 56 && p.longitude >= 0 && p.longitude < 42) p.longitude += 45;
    input.push_back(Fixed(p.latitude) + " " + Fixed(p.longitude));
  }
  const std::vector<std::string> out = RunTool("GeoConvert -u -s -p 4", input);
  ASSERT_EQ(out.size(), points.size());
  double worstNear = 0, worstZone = 0, worstInverse = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const LatLon& p = points[i];
    std::int32_t zone;
    char band;
    double e, n;
    WGS84ToUTM(p.latitude, p.longitude, zone, band, e, n);
    std::istringstream in = Reader(out[i]);
    int peerZone = 0;
    char hemisphere = 0;
    double peerE = 0, peerN = 0;
    in >> peerZone >> hemisphere >> peerE >> peerN;
    ASSERT_EQ(zone, peerZone) << out[i];
    ASSERT_EQ(hemisphere == 's', p.latitude < 0) << out[i];
    const double off = std::hypot(e - peerE, n - peerN);
    const double fromMeridian = std::fabs(p.longitude - (6.0 * zone - 183.0));
    if (fromMeridian <= 1.0) worstNear = std::max(worstNear, off);
    worstZone = std::max(worstZone, off);
    EXPECT_LT(off, 0.001) << p.latitude << " " << p.longitude;

    // Inverse of the peer's grid point.
    double lat, lon;
    UTMToWGS84(peerZone, band, peerE, peerN, lat, lon);
    const double back = SphereMetresBetween(p.latitude, p.longitude, lat, lon);
    worstInverse = std::max(worstInverse, back);
    EXPECT_LT(back, 0.001) << p.latitude << " " << p.longitude;
  }

  // The date line, where zones 1 and 60 meet: 180 and -180 belong to zone 1
  // in both programs, as each zone holds its west edge. Once 180 converted
  // 357 degrees east of zone 1's meridian (easting 244949663.07). The last
  // three lie beyond their zone's edge, as in a forced zone: the way back
  // crosses the date line.
  const struct {
    double latitude, longitude;
    std::int32_t zone;
    bool forced;
  } dateLine[] = {{-16.8, 180, 1, false},    {-16.8, -180, 1, false}, {0.5, -180, 1, false},
                  {45, 180, 1, false},       {83.9, -180, 1, false},  {-79.9, 180, 1, false},
                  {10, 179.5, 1, true},      {-10, -179.5, 60, true}, {-16.8, -180, 60, true}};
  for (const auto& d : dateLine) {
    SCOPED_TRACE(::testing::Message() << d.latitude << " " << d.longitude);
    if (d.forced) SetUTMZone(d.zone);
    std::int32_t zone;
    char band;
    double e, n;
    WGS84ToUTM(d.latitude, d.longitude, zone, band, e, n);
    ClearUTMZone();
    ASSERT_EQ(zone, d.zone);
    const std::vector<std::string> peer = RunTool("GeoConvert -u -p 4 -z " + std::to_string(d.zone),
                                                  {Fixed(d.latitude) + " " + Fixed(d.longitude)});
    ASSERT_EQ(peer.size(), 1u);
    std::istringstream in = Reader(peer[0]);
    int peerZone = 0;
    char hemisphere = 0;
    double peerE = 0, peerN = 0;
    in >> peerZone >> hemisphere >> peerE >> peerN;
    ASSERT_EQ(peerZone, d.zone) << peer[0];
    EXPECT_LT(std::hypot(e - peerE, n - peerN), 0.001) << peer[0];
    double lat, lon;
    UTMToWGS84(peerZone, band, peerE, peerN, lat, lon);
    EXPECT_LE(std::fabs(lon), 180.0);
    EXPECT_LT(SphereMetresBetween(d.latitude, d.longitude, lat, lon), 0.001);
  }
  RecordProperty("worst_near_meridian_m", Fixed(worstNear, 6));
  RecordProperty("worst_in_zone_m", Fixed(worstZone, 6));
  RecordProperty("worst_inverse_m", Fixed(worstInverse, 6));
  std::printf("UTM: near meridian %.6f m, in zone %.6f m, inverse %.6f m\n", worstNear, worstZone,
              worstInverse);
}

// Forward against the replica, then our inverse of the replica's grid values
// and our own round trip. One cs2cs run per zone.
void CompareGK(const std::vector<LatLon>& points, bool ownZone, double tolerance, double inverseTolerance,
               const char* label) {
  struct Ours {
    LatLon p;
    double right, high;
  };
  std::map<int, std::vector<Ours>> byZone;
  for (const LatLon& p : points) {
    if (ownZone) SetGKZone(GKZoneOf(p.longitude));
    Ours o{p, 0, 0};
    WGS84ToGK(p.latitude, p.longitude, o.right, o.high);
    byZone[static_cast<int>(std::floor(o.right / 1e6))].push_back(o);
  }
  double worstForward = 0, worstInverse = 0, worstRoundTrip = 0;
  for (const auto& [zone, group] : byZone) {
    std::vector<std::string> input;
    for (const Ours& o : group) input.push_back(Fixed(o.p.longitude) + " " + Fixed(o.p.latitude));
    const std::vector<std::string> out =
        RunTool("cs2cs -f %.6f +proj=longlat +datum=WGS84 +to " + GKPipeline(zone), input);
    ASSERT_EQ(out.size(), group.size());
    for (std::size_t i = 0; i < group.size(); ++i) {
      const Ours& o = group[i];
      std::istringstream in = Reader(out[i]);
      double peerRight = 0, peerHigh = 0;
      in >> peerRight >> peerHigh;
      const double off = std::hypot(o.right - peerRight, o.high - peerHigh);
      worstForward = std::max(worstForward, off);
      EXPECT_LT(off, tolerance) << label << " " << o.p.latitude << " " << o.p.longitude;

      double lat, lon;
      GKToWGS84(peerRight, peerHigh, lat, lon);
      const double back = SphereMetresBetween(o.p.latitude, o.p.longitude, lat, lon);
      worstInverse = std::max(worstInverse, back);
      EXPECT_LT(back, inverseTolerance) << label << " " << o.p.latitude << " " << o.p.longitude;

      GKToWGS84(o.right, o.high, lat, lon);
      const double roundTrip = SphereMetresBetween(o.p.latitude, o.p.longitude, lat, lon);
      worstRoundTrip = std::max(worstRoundTrip, roundTrip);
      EXPECT_LT(roundTrip, inverseTolerance) << label << " " << o.p.latitude << " " << o.p.longitude;
    }
  }
  std::printf("GK %s: forward %.6f m, inverse %.6f m, round trip %.6f m\n", label, worstForward,
              worstInverse, worstRoundTrip);
}

TEST_F(geo_grids_Peer, GaussKruegerAgainstProjReplica) {
  ZELKOR_REQUIRE_PEER("command -v cs2cs");
  ClearGKZone();
  // Germany, automatic zones 2 to 5: a centimetre both ways.
  CompareGK(RandomPoints(103, 400, 47.3, 55.0, 5.9, 15.0), false, 0.01, 0.01, "Germany");
  // Anywhere else, each point in the zone of its own longitude, as the
  // geometry routines use the grid. The forward step still agrees to a
  // centimetre. The way back assumes the ellipsoidal height 4.21 m on the
  // Bessel side too, where far from Germany the true Bessel height of the
  // point differs by hundreds of metres; the datum's tilt turns that into up
  // to about 11 cm.
  CompareGK(RandomPoints(104, 400, -75, 75, -180, 180), true, 0.01, 0.12, "world");
}

TEST_F(geo_grids_Peer, RDAgainstProj) {
  ZELKOR_REQUIRE_PEER("command -v cs2cs");
  // The projection alone, fed with this program's Bessel position: both
  // compute the same double stereographic projection.
  auto bessel = [](const LatLon& p) {
    const double dPhi = -96.862 - 11.714 * (p.latitude - 52) - 0.125 * (p.longitude - 5);
    const double dLambda = -37.902 + 0.329 * (p.latitude - 52) - 14.667 * (p.longitude - 5);
    return LatLon{p.latitude - dPhi * 1e-5, p.longitude - dLambda * 1e-5};
  };
  for (const auto& [label, points] :
       {std::pair{"Netherlands", RandomPoints(105, 400, 50.75, 53.6, 3.3, 7.25)},
        std::pair{"around", RandomPoints(106, 400, 47, 58, -2, 13)}}) {
    std::vector<std::string> input;
    for (const LatLon& p : points) {
      const LatLon b = bessel(p);
      input.push_back(Fixed(b.longitude, 12) + " " + Fixed(b.latitude, 12));
    }
    const std::vector<std::string> out =
        RunTool(std::string("cs2cs -f %.6f +proj=longlat +ellps=bessel +to ") + kRDSterea, input);
    ASSERT_EQ(out.size(), points.size());
    double worst = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      double x, y, peerX = 0, peerY = 0;
      WGS84ToRD(points[i].latitude, points[i].longitude, x, y);
      std::istringstream in = Reader(out[i]);
      in >> peerX >> peerY;
      worst = std::max(worst, std::hypot(x - peerX, y - peerY));
      EXPECT_LT(std::hypot(x - peerX, y - peerY), 1e-4) << label << " " << out[i];
    }
    std::printf("RD projection %s: %.6f m\n", label, worst);
  }

  // The whole conversion against PROJ's own RD definition: the linear datum
  // correction is good to well under a metre inside the country.
  const std::vector<LatLon> points = RandomPoints(107, 300, 51.0, 53.3, 3.8, 7.0);
  std::vector<std::string> input;
  for (const LatLon& p : points) input.push_back(Fixed(p.latitude) + " " + Fixed(p.longitude));
  const std::vector<std::string> out = RunTool("cs2cs -f %.6f EPSG:4326 EPSG:28992", input);
  ASSERT_EQ(out.size(), points.size());
  double worst = 0, worstRoundTrip = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    double x, y, peerX = 0, peerY = 0, lat, lon;
    WGS84ToRD(points[i].latitude, points[i].longitude, x, y);
    std::istringstream in = Reader(out[i]);
    in >> peerX >> peerY;
    worst = std::max(worst, std::hypot(x - peerX, y - peerY));
    EXPECT_LT(std::hypot(x - peerX, y - peerY), 0.7) << out[i];
    RDToWGS84(x, y, lat, lon);
    const double back = SphereMetresBetween(points[i].latitude, points[i].longitude, lat, lon);
    worstRoundTrip = std::max(worstRoundTrip, back);
    EXPECT_LT(back, 0.02);
  }
  std::printf("RD whole: %.6f m, round trip %.6f m\n", worst, worstRoundTrip);
}

TEST_F(geo_grids_Peer, SwissGridAgainstProjReplica) {
  ZELKOR_REQUIRE_PEER("command -v cs2cs");
  for (const auto& [label, points] :
       {std::pair{"Switzerland", RandomPoints(108, 400, 45.82, 47.8, 5.96, 10.49)},
        std::pair{"around", RandomPoints(109, 400, 43.5, 50, 2, 14)}}) {
    std::vector<std::string> input;
    for (const LatLon& p : points) input.push_back(Fixed(p.longitude) + " " + Fixed(p.latitude));
    const std::vector<std::string> out =
        RunTool(std::string("cs2cs -f %.6f +proj=longlat +datum=WGS84 +to ") + kSwissPipeline, input);
    ASSERT_EQ(out.size(), points.size());
    double worst = 0, worstInverse = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      double north, east, peerEast = 0, peerNorth = 0, lat, lon;
      WGS84ToCH(points[i].latitude, points[i].longitude, north, east);
      std::istringstream in = Reader(out[i]);
      in >> peerEast >> peerNorth;
      const double off = std::hypot(north - peerNorth, east - peerEast);
      worst = std::max(worst, off);
      EXPECT_LT(off, 0.005) << label << " " << out[i];
      CHToWGS84(peerNorth, peerEast, lat, lon);
      const double back = SphereMetresBetween(points[i].latitude, points[i].longitude, lat, lon);
      worstInverse = std::max(worstInverse, back);
      EXPECT_LT(back, 0.005) << label << " " << out[i];
    }
    std::printf("Swiss %s: forward %.6f m, inverse %.6f m\n", label, worst, worstInverse);
  }
}

TEST_F(geo_grids_Peer, GeocentricAgainstCartConvert) {
  ZELKOR_REQUIRE_PEER("command -v CartConvert");
  std::mt19937_64 rng(110);
  std::uniform_real_distribution<double> height(-500, 20000);
  std::vector<LatLon> points = RandomPoints(111, 2000, -90, 90, -180, 180);
  points.insert(points.begin(), {50.1109, 8.6821});  // a cache in Frankfurt, at 300 m below
  std::vector<double> heights;
  std::vector<std::string> input;
  for (const LatLon& p : points) {
    heights.push_back(heights.empty() ? 300 : height(rng));
    input.push_back(Fixed(p.latitude) + " " + Fixed(p.longitude) + " " + Fixed(heights.back(), 4));
  }
  const std::vector<std::string> out = RunTool("CartConvert -p 6", input);
  ASSERT_EQ(out.size(), points.size());
  double worst = 0, worstInverse = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    double x, y, z, px = 0, py = 0, pz = 0, lat, lon, h;
    WGS84ToXYZ(points[i].latitude, points[i].longitude, heights[i], x, y, z);
    std::istringstream in = Reader(out[i]);
    in >> px >> py >> pz;
    const double off = std::hypot(std::hypot(x - px, y - py), z - pz);
    worst = std::max(worst, off);
    EXPECT_LT(off, 0.001) << out[i];
    XYZToWGS84(px, py, pz, lat, lon, h);
    const double back = std::hypot(SphereMetresBetween(points[i].latitude, points[i].longitude, lat, lon),
                                   h - heights[i]);
    worstInverse = std::max(worstInverse, back);
    EXPECT_LT(back, 0.001) << out[i];
  }
  std::printf("Geocentric: forward %.6f m, inverse %.6f m\n", worst, worstInverse);
}

// The inverse wherever a point has a latitude: near the centre (inside the
// evolute, where one closed step or a few iterations run away), on the axis
// and the equatorial plane, inside the earth, on the surface and far out in
// orbit. CartConvert is given this program's ellipsoid (b = 6356752.314, not
// the defining flattening), since the latitude deep inside depends on it:
// (-20000, -30000, 10000) is 49.8099754006 on this ellipsoid (so also a
// 50-digit solution of the foot point) and 49.8099750358 on the one of the
// defining flattening, whose b is 0.245 mm longer. Near the evolute the
// latitude moves a million times faster than e²; the closed form is exact
// on either.
TEST_F(geo_grids_Peer, GeocentricInverseEverywhereAgainstCartConvert) {
  ZELKOR_REQUIRE_PEER("command -v CartConvert");
  struct Xyz {
    double x, y, z;
  };
  std::vector<Xyz> points = {
      {10000, 0, 0},      {1, 1, 1},          {1000, 0, 1000},       {1, 0, 0},         {0, 0, 1},
      {0, 0, -1},         {0, 1e-3, 0},       {0, 0, -1e-3},         {-1e-6, 2e-6, 3e-6}, {42000, 0, 0},
      {42690, 0, 0},      {42720, 0, 0},      {-30000, -20000, -100}, {3000, -4000, 5},  {0, 0, 6356752.314},
      {0, 0, -6356752.314}, {6378137, 0, 0},  {0, -6378137, 0},      {2e4, 0, -1},      {1e-3, 1e-3, -1e-9},
      {4.2e7, 0, 0},      {0, 0, 4.2e7},      {-1e9, 1e9, -1e9},     {1e20, 3e20, -2e20}, {1e29, 1e29, 1e29},
      {1e31, 1e31, 1e31}, {1e100, 0, 1e100},  {1e300, 1e300, 1e300}, {0, 0, 1e300},      {1e-300, 0, 0},
      {0, 0, -1e-300},     {-20000, -30000, 10000}, {35000, 0, 1},  {1e5, 2e5, -3e5},    {2.2e6, -3e5, 1e5},
  };
  std::mt19937_64 rng(2011);
  std::uniform_real_distribution<double> unit(-1, 1), exponent(-3, 9), lat(-90, 90), lon(-180, 180),
      height(-500, 20000);
  for (int i = 0; i < 3000; ++i) {
    // Random directions at radii from a millimetre to a million kilometres.
    double x = unit(rng), y = unit(rng), z = unit(rng);
    const double scale = std::pow(10.0, exponent(rng)) / std::sqrt(x * x + y * y + z * z);
    points.push_back({x * scale, y * scale, z * scale});
  }
  for (int i = 0; i < 500; ++i) {
    const double r = std::pow(10.0, exponent(rng)), angle = lon(rng) * std::numbers::pi / 180;
    points.push_back({r * std::cos(angle), r * std::sin(angle), 0});  // the equatorial plane
    points.push_back({0, 0, unit(rng) * std::pow(10.0, exponent(rng))});  // the axis
    points.push_back({unit(rng) * 6.4e6, unit(rng) * 6.4e6, unit(rng) * 6.4e6});  // inside the earth
    double sx, sy, sz;
    WGS84ToXYZ(lat(rng), lon(rng), height(rng), sx, sy, sz);  // the surface
    points.push_back({sx, sy, sz});
    // Near the poles and near the axis, on the ground and far above or below.
    const double pole = (i % 2 ? 90 : -90) - std::pow(10.0, exponent(rng) - 9) * (i % 2 ? 1 : -1);
    WGS84ToXYZ(pole, lon(rng), height(rng) * std::pow(10.0, exponent(rng) - 3), sx, sy, sz);
    points.push_back({sx, sy, sz});
    points.push_back({unit(rng) * std::pow(10.0, exponent(rng) - 6), unit(rng), unit(rng) * 7e6});
  }
  std::vector<std::string> input;
  char line[128];
  for (const Xyz& p : points) {
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g", p.x, p.y, p.z);
    input.push_back(line);
  }
  std::snprintf(line, sizeof line, "CartConvert -r -p 9 -e 6378137 %.17g", (6378137.0 - 6356752.314) / 6378137.0);
  const std::vector<std::string> out = RunTool(line, input);
  ASSERT_EQ(out.size(), points.size());
  double worstLatitude = 0, worstHeight = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Xyz& p = points[i];
    double lat = 0, lon = 0, h = 0, peerLat = 0, peerLon = 0, peerH = 0;
    XYZToWGS84(p.x, p.y, p.z, lat, lon, h);
    std::istringstream in = Reader(out[i]);
    in >> peerLat >> peerLon >> peerH;
    ASSERT_FALSE(in.fail()) << out[i];
    worstLatitude = std::max(worstLatitude, std::fabs(lat - peerLat));
    if (std::fabs(peerH) < 1e12) worstHeight = std::max(worstHeight, std::fabs(h - peerH));
    EXPECT_LE(lat, 90) << input[i];
    EXPECT_GE(lat, -90) << input[i];
    EXPECT_NEAR(lat, peerLat, 1e-9) << input[i] << " -> " << out[i];
    // A millimetre, or the rounding unit of heights beyond a few million km.
    EXPECT_NEAR(h, peerH, std::max(0.001, 4e-16 * std::fabs(peerH))) << input[i] << " -> " << out[i];
    if (p.x != 0 || p.y != 0) EXPECT_NEAR(std::remainder(lon - peerLon, 360), 0, 1e-9) << input[i];
  }
  std::printf("Geocentric inverse: latitude %.3g degrees, height %.3g m\n", worstLatitude, worstHeight);
}

// Ham::Locator writes and reads ten characters (down to the second letter
// pair). Its writer adds 1e-7 of a field before cutting, so positions within
// a hair below a cell edge are left out of the written comparison; cell
// corners, where both must agree exactly, are compared by reading.
TEST_F(geo_grids_Peer, MaidenheadAgainstHamLocator) {
  ZELKOR_REQUIRE_PEER("perl -MHam::Locator -e 1");
  std::vector<LatLon> points = RandomPoints(4711, 400, -89.999, 89.999, -179.999, 179.999);
  std::vector<std::string> corners;
  std::mt19937_64 rng(90210);
  for (int i = 0; i < 300; ++i) {
    std::string loc;
    loc += static_cast<char>('A' + rng() % 18);
    loc += static_cast<char>('A' + rng() % 18);
    for (int group = 0; group < 2; ++group) {
      loc += static_cast<char>('0' + rng() % 10);
      loc += static_cast<char>('0' + rng() % 10);
      loc += static_cast<char>('A' + rng() % 24);
      loc += static_cast<char>('A' + rng() % 24);
    }
    corners.push_back(loc);
  }
  std::string input;
  for (const LatLon& p : points) input += "w " + Fixed(p.latitude, 12) + " " + Fixed(p.longitude, 12) + "\n";
  for (const std::string& loc : corners) input += "r " + loc + "\n";
  const auto out = test_support::RunPeerText(
      "perl -MHam::Locator -ne '"
      "my ($k, @a) = split; my $l = Ham::Locator->new; "
      "if ($k eq \"w\") { $l->set_latlng(@a); $l->set_precision(10); print uc($l->latlng2loc), \"\\n\" } "
      "else { $l->set_loc($a[0]); my ($la, $lo) = $l->loc2latlng; printf \"%.12f %.12f\\n\", $la, $lo }'",
      input);
  ASSERT_TRUE(out.has_value());
  const std::vector<std::string> lines = test_support::SplitLines(*out);
  ASSERT_EQ(lines.size(), points.size() + corners.size());

  int compared = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const LatLon& p = points[i];
    const double east = (p.longitude + 180) * 2880, north = (p.latitude + 90) * 5760;
    if (east - std::floor(east) > 0.99 || north - std::floor(north) > 0.99) continue;
    const std::u16string ours = WGS84ToLocator(p.latitude, p.longitude);
    EXPECT_EQ(std::string(ours.begin(), ours.begin() + 10), lines[i]) << p.latitude << " " << p.longitude;
    ++compared;
  }
  EXPECT_GT(compared, 350);
  for (size_t i = 0; i < corners.size(); ++i) {
    double peerLat = 0, peerLon = 0, lat = 0, lon = 0;
    Reader(lines[points.size() + i]) >> peerLat >> peerLon;
    const std::u16string loc(corners[i].begin(), corners[i].end());
    ASSERT_TRUE(LocatorToWGS84(loc, lat, lon)) << corners[i];
    EXPECT_NEAR(lat, peerLat, 1e-9) << corners[i];
    EXPECT_NEAR(lon, peerLon, 1e-9) << corners[i];
    // Written again from its corner, a cell names itself.
    EXPECT_EQ(WGS84ToLocator(lat, lon).substr(0, 10), loc) << corners[i];
  }
}

}  // namespace
}  // namespace zelkor
