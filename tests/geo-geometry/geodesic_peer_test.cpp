// Side by side with GeographicLib's GeodSolve (Debian geographiclib-tools) on
// seeded random points: the inverse and direct problems on WGS84 and on the
// sphere of the great-circle routines. Native build only.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geo/geodesic.h"
#include "geo/geodesic_angles.h"
#include "geo/gauss_krueger.h"
#include "geo/sphere_geodesic.h"
#include "geo/wgs84_geometry.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

constexpr double kDegToRad = GeoPi / 180;


std::string Line(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    if (!out.empty()) out += ' ';
    out.append(buf, end);
  }
  return out;
}

std::vector<double> Numbers(const std::string& line) {
  std::vector<double> out;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    double v = 0;
    std::from_chars(word.data(), word.data() + word.size(), v);
    out.push_back(v);
  }
  return out;
}

double AngleGap(double a, double b) {
  const double d = std::fabs(std::fmod(a - b, 360.0));
  return std::min(d, 360 - d);
}

// Uniform on the sphere: latitudes by the arcsine of a uniform sine.
struct RandomPoints {
  explicit RandomPoints(unsigned seed) : rng(seed) {}
  double Lat() { return std::asin(sine(rng)) / kDegToRad; }
  double Lon() { return lon(rng); }
  std::mt19937_64 rng;
  std::uniform_real_distribution<double> sine{-1, 1}, lon{-180, 180};
};

// Angular distance from point 2 to the antipode of point 1, in degrees.
double FromAntipode(double lat1, double lon1, double lat2, double lon2) {
  const double c = std::sin(-lat1 * kDegToRad) * std::sin(lat2 * kDegToRad) +
                   std::cos(lat1 * kDegToRad) * std::cos(lat2 * kDegToRad) *
                       std::cos((lon1 + 180 - lon2) * kDegToRad);
  return std::acos(std::clamp(c, -1.0, 1.0)) / kDegToRad;
}

TEST(geo_geometry_peer, InverseAgreesWithGeodSolve) {
  RandomPoints rp(20260107);
  struct Pair {
    double lat1, lon1, lat2, lon2;
  };
  std::vector<Pair> pairs;
  std::vector<std::string> input;
  while (pairs.size() < 3000) {
    Pair p{rp.Lat(), rp.Lon(), rp.Lat(), rp.Lon()};
    // A fifth of the pairs close together, where azimuths are delicate.
    if (pairs.size() % 5 == 0) {
      p.lat2 = std::clamp(p.lat1 + (p.lat2 / 90) * 0.01, -90.0, 90.0);
      p.lon2 = p.lon1 + (p.lon2 / 180) * 0.01;
    }
    // Within half a degree of antipodal the method does not settle (reported
    // by false); GeodSolve is the truth there, so those pairs are left out.
    if (FromAntipode(p.lat1, p.lon1, p.lat2, p.lon2) < 0.5) continue;
    pairs.push_back(p);
    input.push_back(Line({p.lat1, p.lon1, p.lat2, p.lon2}));
  }
  std::vector<std::string> output;
  ASSERT_TRUE(testing::RunPeer("GeodSolve -i -p 9", input, output))
      << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  ASSERT_EQ(output.size(), input.size()) << "GeodSolve (Debian geographiclib-tools) is needed for this check";

  double worstDistance = 0, worstOffset = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    const std::vector<double> peer = Numbers(output[i]);  // azi1 azi2 s12
    ASSERT_EQ(peer.size(), 3u) << output[i];
    double s = 0, faz = 0, baz = 0;
    ASSERT_TRUE(EllipsoidInverse(p.lat1, p.lon1, p.lat2, p.lon2, 0, s, faz, baz))
        << "did not settle: " << input[i];
    EXPECT_NEAR(s, peer[2], 1e-4) << input[i];
    // Azimuths as the sideways offset they make over the line: 0.1 mm; on
    // lines beyond about 10,000 km the method's azimuths are good to a few
    // 1e-9 degrees (up to 1.5 mm sideways near the antipode), so 1e-8 degrees.
    const double gap = std::max(AngleGap(faz, peer[0]), AngleGap(baz, peer[1] + 180));
    const double offset = gap * kDegToRad * peer[2];
    EXPECT_TRUE(offset < 1e-4 || gap < 1e-8) << input[i] << ": " << gap << " degrees";
    worstDistance = std::max(worstDistance, std::fabs(s - peer[2]));
    worstOffset = std::max(worstOffset, offset);
  }
  RecordProperty("worst_distance_m", std::to_string(worstDistance));
  RecordProperty("worst_azimuth_offset_m", std::to_string(worstOffset));
}

// Near the antipode, where the longitude iteration does not settle and the
// inverse goes through the direct problem: the distance agrees with GeodSolve
// to 0.1 mm, and GeodSolve's own direct solution from point 1 along our
// azimuth and distance lands on point 2 (a wrong azimuth there once ended
// 10 m away). Pairs within 1e-4 to 1 degree of antipodal, a seventh of them
// on the equator, where the routes north and south are equally short.
TEST(geo_geometry_peer, NearAntipodalInverseAgreesWithGeodSolve) {
  std::mt19937_64 rng(20261214);
  std::uniform_real_distribution<double> u(-1, 1);
  struct Pair {
    double lat1, lon1, lat2, lon2;
  };
  std::vector<Pair> pairs;
  std::vector<std::string> inverseInput;
  for (int i = 0; i < 400; ++i) {
    const double offset = std::pow(10.0, -4 + 2 * (u(rng) + 1));
    Pair p{std::asin(u(rng)) / kDegToRad, 180 * u(rng), 0, 0};
    p.lat2 = std::clamp(-p.lat1 + offset * u(rng), -90.0, 90.0);
    p.lon2 = p.lon1 + 180 + offset * u(rng);
    if (i % 7 == 0) p.lat1 = p.lat2 = 0;
    pairs.push_back(p);
    inverseInput.push_back(Line({p.lat1, p.lon1, p.lat2, p.lon2}));
  }
  std::vector<std::string> inverseOutput;
  ASSERT_TRUE(testing::RunPeer("GeodSolve -i -p 9", inverseInput, inverseOutput))
      << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  ASSERT_EQ(inverseOutput.size(), pairs.size());

  std::vector<std::string> directInput;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    const std::vector<double> peer = Numbers(inverseOutput[i]);  // azi1 azi2 s12
    ASSERT_EQ(peer.size(), 3u) << inverseOutput[i];
    double s = 0, faz = 0, baz = 0;
    ASSERT_TRUE(EllipsoidInverse(p.lat1, p.lon1, p.lat2, p.lon2, 0, s, faz, baz)) << inverseInput[i];
    EXPECT_NEAR(s, peer[2], 1e-4) << inverseInput[i];
    directInput.push_back(Line({p.lat1, p.lon1, faz, s}));
  }
  std::vector<std::string> directOutput;
  ASSERT_TRUE(testing::RunPeer("GeodSolve -p 9", directInput, directOutput));
  ASSERT_EQ(directOutput.size(), pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::vector<double> end = Numbers(directOutput[i]);  // lat2 lon2 azi2
    ASSERT_EQ(end.size(), 3u) << directOutput[i];
    const double north = (end[0] - pairs[i].lat2) * 111320;
    const double east = AngleGap(end[1], pairs[i].lon2) * 111320 * std::cos(end[0] * kDegToRad);
    EXPECT_LT(std::hypot(north, east), 2e-4) << inverseInput[i];
  }
}

TEST(geo_geometry_peer, DirectAgreesWithGeodSolve) {
  RandomPoints rp(20260108);
  std::uniform_real_distribution<double> az(0, 360), dist(1, 1.5e7);
  struct Case {
    double lat, lon, bearing, distance;
  };
  std::vector<Case> cases;
  std::vector<std::string> input;
  for (int i = 0; i < 3000; ++i) {
    Case c{rp.Lat(), rp.Lon(), az(rp.rng), dist(rp.rng)};
    if (i % 5 == 0) c.distance /= 1e4;  // short hops too
    cases.push_back(c);
    input.push_back(Line({c.lat, c.lon, c.bearing, c.distance}));
  }
  std::vector<std::string> output;
  ASSERT_TRUE(testing::RunPeer("GeodSolve -p 9", input, output))
      << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  ASSERT_EQ(output.size(), input.size()) << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::vector<double> peer = Numbers(output[i]);  // lat2 lon2 azi2
    ASSERT_EQ(peer.size(), 3u) << output[i];
    double lat = 0, lon = 0;
    MakeProjection(c.lat, c.lon, c.distance, c.bearing, 0, lat, lon);
    // Position difference in metres (a degree of latitude is about 111 km).
    const double north = (lat - peer[0]) * 111320;
    const double east = AngleGap(lon, peer[1]) * 111320 * std::cos(peer[0] * kDegToRad);
    EXPECT_LT(std::hypot(north, east), 1e-4) << input[i];
  }
}

TEST(geo_geometry_peer, SphereAgreesWithGeodSolveOnASphere) {
  RandomPoints rp(20260109);
  constexpr double kRadius = 6371000.8;
  struct Pair {
    double lat1, lon1, lat2, lon2;
  };
  std::vector<Pair> pairs;
  std::vector<std::string> input;
  for (int i = 0; i < 1000; ++i) {
    Pair p{rp.Lat(), rp.Lon(), rp.Lat(), rp.Lon()};
    if (std::fabs(p.lat1) > 89.9) continue;  // the pole rule has its own bearing
    // Half the pairs under 637 m apart, where the old bearing went wrong.
    if (i % 2 == 0) {
      p.lat2 = std::clamp(p.lat1 + (p.lat2 / 90) * 0.004, -90.0, 90.0);
      p.lon2 = p.lon1 + (p.lon2 / 180) * 0.004;
    }
    pairs.push_back(p);
    input.push_back(Line({p.lat1, p.lon1, p.lat2, p.lon2}));
  }
  std::vector<std::string> output;
  ASSERT_TRUE(testing::RunPeer("GeodSolve -i -p 9 -e 6371000.8 0", input, output))
      << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  ASSERT_EQ(output.size(), input.size()) << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  for (size_t i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    const std::vector<double> peer = Numbers(output[i]);  // azi1 azi2 s12
    ASSERT_EQ(peer.size(), 3u) << output[i];
    double s = 0, bearing = 0;
    ASSERT_TRUE(SphereCalcProjection(p.lat1, p.lon1, p.lat2, p.lon2, kRadius, s, bearing));
    EXPECT_NEAR(s, peer[2], 1e-4) << input[i];
    if (peer[2] > 1) {
      EXPECT_LT(AngleGap(bearing, peer[0]) * kDegToRad * peer[2], 1e-3) << input[i];
    }
  }
}

// The WGS84 circle crossings, solved in a Gauss-Krueger zone, lie at their
// radii from both centres as GeodSolve measures them, up to the grid's scale
// (below 1e-4 of a distance within a zone's width of its central meridian),
// in Germany and beyond it.
TEST(geo_geometry_peer, CircleCrossingsLieAtTheirRadiiByGeodSolve) {
  std::mt19937_64 rng(2109);
  const struct {
    double lat, lon;
  } places[] = {{50, 8}, {53.5, 10}, {51.45, -2.6}, {40.4, -3.7}, {40.7, -74}, {-33.9, 151.2}};
  std::uniform_real_distribution<double> near(-0.03, 0.03), radius(1000, 4000);
  std::vector<std::string> input;
  std::vector<double> expected;
  for (const auto& place : places) {
    for (int i = 0; i < 25; ++i) {
      const double lat1 = place.lat + near(rng), lon1 = place.lon + near(rng);
      const double lat2 = place.lat + near(rng), lon2 = place.lon + near(rng);
      const double r1 = radius(rng), r2 = radius(rng);
      double la = 0, lo = 0, lb = 0, lob = 0;
      if (!Bogenschnitt(lat1, lon1, lat2, lon2, r1, r2, la, lo, lb, lob)) continue;
      for (const auto& [lat, lon] : {std::pair{la, lo}, std::pair{lb, lob}}) {
        input.push_back(Line({lat1, lon1, lat, lon}));
        expected.push_back(r1);
        input.push_back(Line({lat2, lon2, lat, lon}));
        expected.push_back(r2);
      }
    }
  }
  ResetGKZoneState();
  ASSERT_GT(input.size(), 200u);
  std::vector<std::string> output;
  ASSERT_TRUE(testing::RunPeer("GeodSolve -i -p 9", input, output))
      << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  ASSERT_EQ(output.size(), input.size()) << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  for (size_t i = 0; i < input.size(); ++i) {
    const std::vector<double> peer = Numbers(output[i]);
    ASSERT_EQ(peer.size(), 3u) << output[i];
    EXPECT_NEAR(peer[2], expected[i], 2e-4 * expected[i]) << input[i];
  }
}


// Cross bearings work with compass (true) bearings: observers a few kilometres
// apart who take GeodSolve's azimuths to a target find that target, and the
// bearings measured back agree with GeodSolve, in Germany and beyond, at the
// edges of a zone too, where the meridian convergence reaches a degree.
TEST(geo_geometry_peer, CrossBearingsAgreeWithGeodSolve) {
  std::mt19937_64 rng(2111);
  const struct {
    double lat, lon;
  } places[] = {{50, 7.6}, {50, 10.4}, {53.5, 10}, {51.45, -2.6}, {40.7, -74}, {-33.9, 151.2}};
  std::uniform_real_distribution<double> near(-0.03, 0.03);
  struct Case {
    double lat1, lon1, lat2, lon2, latT, lonT;
  };
  std::vector<Case> cases;
  std::vector<std::string> input;
  for (const auto& place : places) {
    for (int i = 0; i < 20; ++i) {
      Case c{place.lat + near(rng), place.lon + near(rng), place.lat + near(rng),
             place.lon + near(rng), place.lat + near(rng), place.lon + near(rng)};
      cases.push_back(c);
      input.push_back(Line({c.lat1, c.lon1, c.latT, c.lonT}));
      input.push_back(Line({c.lat2, c.lon2, c.latT, c.lonT}));
    }
  }
  std::vector<std::string> output;
  ASSERT_TRUE(testing::RunPeer("GeodSolve -i -p 9", input, output))
      << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  ASSERT_EQ(output.size(), input.size()) << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  int checked = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::vector<double> to1 = Numbers(output[2 * i]), to2 = Numbers(output[2 * i + 1]);
    ASSERT_EQ(to1.size(), 3u);
    ASSERT_EQ(to2.size(), 3u);
    // Sightlines crossing at a sharp angle magnify every error; skip those.
    const double crossing = std::fabs(std::sin((to2[0] - to1[0]) * kDegToRad));
    if (crossing < 0.3 || to1[2] < 300 || to2[2] < 300) continue;
    ++checked;
    double lat = 0, lon = 0;
    Kreuzpeilung(c.lat1, c.lon1, to1[0], c.lat2, c.lon2, to2[0], lat, lon);
    EXPECT_LT(GeodeticDistance(lat, lon, c.latT, c.lonT), 0.5) << input[2 * i];

    double b1 = 0, b2 = 0;
    KreuzpeilungBearings(c.lat1, c.lon1, b1, c.lat2, c.lon2, b2, c.latT, c.lonT);
    EXPECT_LT(AngleGap(b1, to1[0]), 0.01) << input[2 * i];
    EXPECT_LT(AngleGap(b2, to2[0]), 0.01) << input[2 * i + 1];
  }
  ResetGKZoneState();
  EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace zelkor
