#include "geo/wgs84_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geo/gauss_krueger.h"
#include "geo/geodesic.h"
#include "geo/plane_geometry.h"
#include "geo/triangle_centres.h"
#include "geo/triangle_circles.h"
#include "geo/triangle_feet.h"
#include "geo/wgs84_geometry_triangle.h"

namespace zelkor {
namespace {

constexpr double kKept = 777.25;

// The zone state is process-wide; every case starts from the program-start state.
class geo_geometry_wgs84 : public ::testing::Test {
 protected:
  void SetUp() override { ResetGKZoneState(); }
  void TearDown() override { ResetGKZoneState(); }
};

double Metres(double lat1, double lon1, double lat2, double lon2) {
  double s = 0, faz = 0, baz = 0;
  EXPECT_TRUE(EllipsoidInverse(lat1, lon1, lat2, lon2, 0, s, faz, baz));
  return s;
}

TEST_F(geo_geometry_wgs84, TheFirstPointsZoneStaysForced) {
  double lat = 0, lon = 0;
  KreuzpeilungMeets(50, 13.5, 45, 50.1, 13.6, 300, lat, lon);  // GKZoneOf(13.5) = 5
  EXPECT_TRUE(GKZoneForced);
  EXPECT_EQ(GKForcedZone, 5);
  double right = 0, high = 0, right5 = 0, high5 = 0;
  WGS84ToGK(50, 7, right, high);  // zone 2 on its own, now zone 5
  SetGKZone(5);
  WGS84ToGK(50, 7, right5, high5);
  EXPECT_EQ(right, right5);
  EXPECT_EQ(high, high5);

  // West of Greenwich the zone is negative; the round trip still holds there.
  Schwerpunkt(51.45, -2.6, 51.46, -2.58, 51.44, -2.57, lat, lon);
  EXPECT_EQ(GKForcedZone, GKZoneOf(-2.6));
  EXPECT_NEAR(lat, (51.45 + 51.46 + 51.44) / 3, 1e-4);
  EXPECT_NEAR(lon, (-2.6 - 2.58 - 2.57) / 3, 1e-4);
}

TEST_F(geo_geometry_wgs84, TriangleAcrossAZoneBorderIsSolvedInTheFirstZone) {
  // The border of zones 3 and 4 runs at 10.5 degrees.
  const double p[6] = {50.0, 10.45, 50.01, 10.56, 49.99, 10.58};
  double lat = 0, lon = 0;
  ASSERT_TRUE(Feuerbachpunkt(p[0], p[1], p[2], p[3], p[4], p[5], lat, lon));
  EXPECT_EQ(GKForcedZone, 3);
  // The same by hand in zone 3.
  SetGKZone(3);
  double x[3], y[3];
  for (int k = 0; k < 3; ++k) WGS84ToGK(p[2 * k], p[2 * k + 1], x[k], y[k]);
  double fx = 0, fy = 0, flat = 0, flon = 0;
  ASSERT_TRUE(XYFeuerbachpunkt(x[0], y[0], x[1], y[1], x[2], y[2], fx, fy));
  GKToWGS84(fx, fy, flat, flon);
  EXPECT_EQ(lat, flat);
  EXPECT_EQ(lon, flon);
}

TEST_F(geo_geometry_wgs84, KreuzpeilungBearingsLeadBackToTheTarget) {
  double lat = 0, lon = 0;
  ASSERT_TRUE(KreuzpeilungMeets(50, 8, 45, 50, 8.02, 315, lat, lon));
  double b1 = 0, b2 = 0;
  KreuzpeilungBearings(50, 8, b1, 50, 8.02, b2, lat, lon);
  EXPECT_NEAR(b1, 45, 1e-6);
  EXPECT_NEAR(b2, 315, 1e-6);
}

// The tool's cross bearing, which the script's KREUZPEILUNG shares, takes the
// nearest crossing ahead of both observers and refuses the rest.
TEST_F(geo_geometry_wgs84, CrossingAheadOrRefused) {
  const struct {
    const char* what;
    double lat1, lon1, b1, lat2, lon2, b2;
    bool meets;
    double lat, lon;  // the tool's target (GeodSolve: azimuths b1 and b2 back)
  } cases[] = {
      {"facing each other", 52, 13, 90, 52, 14, 270, true, 51.9989388, 13.5},
      {"meridians meet at the pole", 50, 8, 0, 40, 20, 0, true, 90, 0},
      {"ahead of one, behind the other", 52, 13, 90, 52, 14, 90, false, 0, 0},
      {"behind the first observer", 50, 8, 225, 50, 8.02, 315, false, 0, 0},
      {"apart along two meridians", 50, 8, 180, 50, 8.02, 0, false, 0, 0},
      {"one meridian", 51, 13, 0, 52, 13, 0, false, 0, 0},
      {"one observer, one line", 52, 13, 45, 52, 13, 225, false, 0, 0},
      {"along the equator", 0, 0, 90, 0, 10, 90, false, 0, 0},
      {"the second observer on the first line", 0, 0, 90, 0, 10, 0, true, 0, 10},
      // Opposite bearings along one parallel are two geodesics that cross
      // half-way between the observers (GeodSolve -p 12: 50 8 90 35848.41
      // reaches 8.5 E at 49.99892273; the other half by symmetry).
      {"opposite bearings along a parallel", 50, 8, 90, 50, 9, 270, true, 49.99892273, 8.5},
      {"equal bearings north", 50, 8, 0, 50, 9, 0, true, 90, 0},
      // Geodesics on equal bearings from nearby points converge: GeodSolve -i
      // gives azimuth 30 from both observers to this crossing.
      {"equal bearings", 50, 8, 30, 50.01, 8.01, 30, true, 53.709703172, 11.660675747},
      // An observer exactly on a pole, where every bearing is a meridian: due
      // south from the north pole is the meridian of longitude 0 (GeodSolve
      // -i from 50 10 to 49.566320 0 gives azimuth 270).
      {"observer on the north pole", 90, 0, 180, 50, 10, 270, true, 49.56631969, 0},
      {"observer on the south pole", -90, 0, 0, -50, 10, 270, true, -49.56631969, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double lat = kKept, lon = kKept;
    EXPECT_EQ(KreuzpeilungMeets(c.lat1, c.lon1, c.b1, c.lat2, c.lon2, c.b2, lat, lon), c.meets);
    EXPECT_EQ(GKForcedZone, GKZoneOf(c.lon1));
    if (!c.meets) {
      EXPECT_EQ(lat, c.lat2);
      EXPECT_EQ(lon, c.lon2);
      continue;
    }
    EXPECT_NEAR(lat, c.lat, 1e-7);
    if (c.lat != 90) {
      EXPECT_NEAR(lon, c.lon, 1e-7);
    }
  }
}

TEST_F(geo_geometry_wgs84, KreuzpeilungBearingsEdgeCases) {
  double b1 = kKept, b2 = kKept;
  KreuzpeilungBearings(50, 8, b1, 50.01, 8.01, b2, 50, 8);  // target on observer 1
  EXPECT_EQ(b1, 0);
  EXPECT_EQ(b2, 0);
  KreuzpeilungBearings(50, 8, b1, 50.01, 8, b2, 50.01, 8);  // target on observer 2
  EXPECT_NEAR(b1, 0, 1e-3);  // due north: true bearings, not grid bearings
  EXPECT_EQ(b2, 0);
  KreuzpeilungBearings(50, 8, b1, 50, 8.01, b2, 50.01, 8.005);
  EXPECT_GT(b1, 0);
  EXPECT_LT(b1, 90);
  EXPECT_GT(b2, 270);
  EXPECT_LT(b2, 360);
}

TEST_F(geo_geometry_wgs84, BogenschnittPointsLieAtTheRadii) {
  std::mt19937_64 rng(2109);
  // Germany, and beyond it (west of Greenwich, the far east) where the grid
  // formulas once broke down.
  const struct {
    double lat, lon;
  } places[] = {{50, 8}, {48.1, 11.6}, {51.45, -2.6}, {40.4, -3.7}, {35.7, 139.7}, {-33.9, 151.2}};
  std::uniform_real_distribution<double> near(-0.02, 0.02), radius(800, 3000);
  for (const auto& place : places) {
    for (int i = 0; i < 20; ++i) {
      const double lat1 = place.lat + near(rng), lon1 = place.lon + near(rng);
      const double lat2 = place.lat + near(rng), lon2 = place.lon + near(rng);
      const double r1 = radius(rng), r2 = radius(rng);
      double la = kKept, lo = kKept, lb = kKept, lob = kKept;
      if (!Bogenschnitt(lat1, lon1, lat2, lon2, r1, r2, la, lo, lb, lob)) {
        EXPECT_EQ(la, kKept);
        EXPECT_EQ(lob, kKept);
        continue;
      }
      // Grid distances differ from true ones by the grid's scale: below 1e-4
      // of the distance near the zone's central meridian, where these lie.
      for (const auto& [lat, lon] : {std::pair{la, lo}, std::pair{lb, lob}}) {
        EXPECT_NEAR(Metres(lat1, lon1, lat, lon), r1, 2e-4 * r1) << place.lat << " " << i;
        EXPECT_NEAR(Metres(lat2, lon2, lat, lon), r2, 2e-4 * r2) << place.lat << " " << i;
      }
    }
  }
}

TEST_F(geo_geometry_wgs84, FailuresKeepOrWriteAsDocumented) {
  double o[6] = {kKept, kKept, kKept, kKept, kKept, kKept};
  // Circles 1 km apart with radii 100 m do not meet.
  EXPECT_FALSE(Bogenschnitt(50, 8, 50.009, 8, 100, 100, o[0], o[1], o[2], o[3]));
  EXPECT_FALSE(Kreislinie(50, 8, 50, 8.05, 100, 0, o[0], o[1], o[2], o[3]));
  EXPECT_FALSE(MidpointAngle(50, 8, 50, 8, 90, o[0], o[1]));
  EXPECT_FALSE(Max3Point(50, 8, 50, 8, 50.1, 8, o[0], o[1], o[2], o[3], o[4], o[5]));
  EXPECT_FALSE(Umkreis(50, 8, 50, 8, 50.1, 8, o[0], o[1], o[2]));
  EXPECT_FALSE(Lemoinepunkt(50, 8, 50, 8, 50.1, 8, o[0], o[1]));
  // Parallel segments: nothing written.
  EXPECT_FALSE(Kreuzstrecken(50, 8, 50, 8.01, 50, 8, 50, 8.01, o[0], o[1]));
  // A segment of no length, even one lying on the other segment: nothing written.
  EXPECT_FALSE(Kreuzstrecken(50, 8.01, 50, 8.01, 50, 8, 50, 8.02, o[0], o[1]));
  EXPECT_FALSE(Kreuzstrecken(50, 8, 50, 8.02, 50, 8.01, 50, 8.01, o[0], o[1]));
  for (double v : o) EXPECT_EQ(v, kKept);

  // Segments that miss each other: the plane point (0, 0) of the first
  // point's zone goes back through the grid.
  double lat = kKept, lon = kKept;
  EXPECT_FALSE(Kreuzstrecken(50, 8, 50.01, 8, 50, 8.02, 50.01, 8.03, lat, lon));
  double zlat = 0, zlon = 0;
  GKToWGS84(0, 0, zlat, zlon);
  EXPECT_EQ(lat, zlat);
  EXPECT_EQ(lon, zlon);
}

TEST_F(geo_geometry_wgs84, SolversAgreeWithTheirPlaneForms) {
  // One call each through the grid and back; the plane forms are tested on
  // their own, so this checks the wiring (argument and output order).
  const double p[6] = {50.0, 8.0, 50.01, 8.02, 49.995, 8.03};
  SetGKZone(GKZoneOf(p[1]));
  double x[3], y[3];
  for (int k = 0; k < 3; ++k) WGS84ToGK(p[2 * k], p[2 * k + 1], x[k], y[k]);
  const auto back = [](double gx, double gy, double& lat, double& lon) {
    GKToWGS84(gx, gy, lat, lon);
  };
  double lat, lon, elat, elon, gx, gy, r, er;

  ASSERT_TRUE(Gergonnepunkt(p[0], p[1], p[2], p[3], p[4], p[5], lat, lon));
  ASSERT_TRUE(XYGergonnepunkt(x[0], y[0], x[1], y[1], x[2], y[2], gx, gy));
  back(gx, gy, elat, elon);
  EXPECT_EQ(lat, elat);
  EXPECT_EQ(lon, elon);

  ASSERT_TRUE(Innenkreis(p[0], p[1], p[2], p[3], p[4], p[5], lat, lon, r));
  ASSERT_TRUE(XYInnenkreis(x[0], y[0], x[1], y[1], x[2], y[2], gx, gy, er));
  back(gx, gy, elat, elon);
  EXPECT_EQ(lat, elat);
  EXPECT_EQ(r, er);

  double t[6], e[6];
  ASSERT_TRUE(Symmedianpunkte(p[0], p[1], p[2], p[3], p[4], p[5], t[0], t[1], t[2], t[3], t[4], t[5]));
  ASSERT_TRUE(XYSymmedianpunkte(x[0], y[0], x[1], y[1], x[2], y[2], e[0], e[1], e[2], e[3], e[4], e[5]));
  for (int k = 0; k < 3; ++k) {
    back(e[2 * k], e[2 * k + 1], elat, elon);
    EXPECT_EQ(t[2 * k], elat) << k;
    EXPECT_EQ(t[2 * k + 1], elon) << k;
  }

  double c[9], ec[9];
  ASSERT_TRUE(Ankreise(p[0], p[1], p[2], p[3], p[4], p[5], c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]));
  ASSERT_TRUE(XYAnkreise(x[0], y[0], x[1], y[1], x[2], y[2], ec[0], ec[1], ec[2], ec[3], ec[4], ec[5], ec[6], ec[7], ec[8]));
  for (int k = 0; k < 3; ++k) {
    back(ec[3 * k], ec[3 * k + 1], elat, elon);
    EXPECT_EQ(c[3 * k], elat) << k;
    EXPECT_EQ(c[3 * k + 2], ec[3 * k + 2]) << k;
  }

  double v[6], ev[6];
  ASSERT_TRUE(Max3Point(p[0], p[1], p[2], p[3], p[4], p[5], v[0], v[1], v[2], v[3], v[4], v[5]));
  ASSERT_TRUE(XYMax3Point(x[0], y[0], x[1], y[1], x[2], y[2], ev[0], ev[1], ev[2], ev[3], ev[4], ev[5]));
  back(ev[4], ev[5], elat, elon);
  EXPECT_EQ(v[4], elat);
  EXPECT_EQ(v[5], elon);

  Circumcircle(p[0], p[1], p[2], p[3], p[4], p[5], lat, lon);
  XYCircumcircle(x[0], y[0], x[1], y[1], x[2], y[2], gx, gy);
  back(gx, gy, elat, elon);
  EXPECT_EQ(lat, elat);
  EXPECT_EQ(lon, elon);

  ASSERT_TRUE(Lot(p[0], p[1], p[2], p[3], p[4], p[5], lat, lon));
  ASSERT_TRUE(XYLot(x[0], y[0], x[1], y[1], x[2], y[2], gx, gy));
  back(gx, gy, elat, elon);
  EXPECT_EQ(lon, elon);

  // The circumcentre on the ground: equidistant from the three points up to
  // the grid's scale.
  ASSERT_TRUE(Umkreis(p[0], p[1], p[2], p[3], p[4], p[5], lat, lon, r));
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(Metres(p[2 * k], p[2 * k + 1], lat, lon), r, 2e-4 * r);
}

}  // namespace
}  // namespace zelkor
