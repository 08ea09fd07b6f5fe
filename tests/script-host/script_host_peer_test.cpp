// WPTSAREA and WPTSCENTER side by side with independent references:
// GeographicLib's Planimeter (area on the ellipsoid; the grid area differs by
// the Gauss-Krueger scale, well under 0.1 % inside a zone), a plain shoelace
// centroid in Python on the same grid values, and for the mean point PROJ's
// geocentric conversion (cs2cs EPSG:4979 -> EPSG:4978) and CartConvert's exact
// inverse (PROJ's inverse takes one closed step, centimetres off at the depth
// of a mean point).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "geo/gauss_krueger.h"
#include "script/host/script_host.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::RunPeerText;
using test_support::RunPython;

std::string Fixed(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.10f", v);
  return b;
}

std::vector<double> OutputNumbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> v;
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

struct Polygon {
  const char* name;
  std::vector<std::pair<double, double>> points;  // latitude, longitude
};

const Polygon kPolygons[] = {
    {"rectangle counter-clockwise", {{50, 8}, {50, 8.01}, {50.01, 8.01}, {50.01, 8}}},
    {"rectangle clockwise", {{50.01, 8}, {50.01, 8.01}, {50, 8.01}, {50, 8}}},
    {"concave field", {{48.1, 11.5}, {48.1, 11.53}, {48.12, 11.53}, {48.105, 11.515}, {48.12, 11.5}}},
    {"long thin strip", {{52.5, 13.38}, {52.5005, 13.45}, {52.501, 13.45}, {52.5005, 13.38}}},
};

TEST(ScriptHostPeer, AreaAgreesWithPlanimeterAndCentroidWithAShoelace) {
  ZELKOR_REQUIRE_PEER("command -v Planimeter");
  for (const Polygon& p : kPolygons) {
    TWaypointList list;
    std::string planimeterInput, grid;
    for (auto [lat, lon] : p.points) {
      AddWaypoint(list, lat, lon);
      planimeterInput += Fixed(lat) + " " + Fixed(lon) + "\n";
    }
    double lat = 0, lon = 0, area = 0;
    WaypointArea(list, lat, lon, area);
    const auto planimeter = RunPeerText("Planimeter -p 3", planimeterInput);
    ASSERT_TRUE(planimeter) << p.name;
    const std::vector<double> v = OutputNumbers(*planimeter);
    ASSERT_EQ(v.size(), 3u) << *planimeter;
    EXPECT_NEAR(area, v[2], std::abs(v[2]) * 1e-3) << p.name;
    EXPECT_GT(area * v[2], 0) << p.name << ": same orientation";

    // The grid values in the zone of the last point, then Python's centroid.
    SetGKZone(GKZoneOf(p.points.back().second));
    for (auto [la, lo] : p.points) {
      double x = 0, y = 0;
      WGS84ToGK(la, lo, x, y);
      grid += Fixed(x) + " " + Fixed(y) + "\n";
    }
    ClearGKZone();
    const auto centroid = RunPython(
        "import sys\n"
        "pts=[tuple(map(float,l.split())) for l in sys.stdin if l.strip()]\n"
        "a=cx=cy=0.0\n"
        "for i in range(len(pts)):\n"
        "  x0,y0=pts[i]; x1,y1=pts[(i+1)%len(pts)]\n"
        "  w=x0*y1-x1*y0; a+=w; cx+=(x0+x1)*w; cy+=(y0+y1)*w\n"
        "print('%.4f %.4f' % (cx/(3*a), cy/(3*a)))\n",
        grid);
    ASSERT_TRUE(centroid) << p.name;
    const std::vector<double> c = OutputNumbers(*centroid);
    ASSERT_EQ(c.size(), 2u);
    double refLat = 0, refLon = 0;
    GKToWGS84(c[0], c[1], refLat, refLon);
    // Ours is rounded to whole metres: within a metre (1e-5 degrees).
    EXPECT_NEAR(lat, refLat, 1e-5) << p.name;
    EXPECT_NEAR(lon, refLon, 1.5e-5) << p.name;
  }
}

TEST(ScriptHostPeer, CenterAgreesWithProjGeocentric) {
  ZELKOR_REQUIRE_PEER("command -v cs2cs");
  ZELKOR_REQUIRE_PEER("command -v CartConvert");
  const std::vector<std::pair<double, double>> sets[] = {
      {{50, 8}, {50.2, 8.3}, {49.9, 8.1}},
      {{10, -170}, {-20, 170}, {45, 179.5}, {0, 0}},
      {{89, 0}, {89, 120}, {89, -120}},
  };
  for (const auto& points : sets) {
    TWaypointList list;
    std::string input;
    for (auto [lat, lon] : points) {
      AddWaypoint(list, lat, lon);
      input += Fixed(lat) + " " + Fixed(lon) + " 0\n";
    }
    double lat = 0, lon = 0, height = 0;
    WaypointCenter(list, lat, lon, height);
    const auto xyz = RunPeerText("cs2cs -f %.6f EPSG:4979 EPSG:4978", input);
    ASSERT_TRUE(xyz);
    const std::vector<double> v = OutputNumbers(*xyz);
    ASSERT_EQ(v.size(), 3 * points.size());
    double mx = 0, my = 0, mz = 0;
    for (size_t k = 0; k < points.size(); ++k) {
      mx += v[3 * k] / points.size();
      my += v[3 * k + 1] / points.size();
      mz += v[3 * k + 2] / points.size();
    }
    const auto back = RunPeerText("CartConvert -r -p 9", Fixed(mx) + " " + Fixed(my) + " " + Fixed(mz) + "\n");
    ASSERT_TRUE(back);
    const std::vector<double> r = OutputNumbers(*back);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(lat, r[0], 1e-8);
    EXPECT_NEAR(lon, r[1], 1e-8);
    EXPECT_NEAR(height, r[2], 1e-3);
    EXPECT_LT(height, 0);
  }
}

}  // namespace
}  // namespace zelkor
