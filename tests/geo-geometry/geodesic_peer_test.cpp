// Side by side with GeographicLib's GeodSolve (Debian geographiclib-tools) on
// seeded random points: the inverse and direct problems on WGS84 and on the
// sphere of the great-circle routines. Native build only.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "tests/geo-geometry/angle_gap.h"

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

using test::AngleGap;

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
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -i -p 9", input, output))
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
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -i -p 9", inverseInput, inverseOutput))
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
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -p 9", directInput, directOutput));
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
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -p 9", input, output))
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
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -i -p 9 -e 6371000.8 0", input, output))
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
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -i -p 9", input, output))
      << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  ASSERT_EQ(output.size(), input.size()) << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  for (size_t i = 0; i < input.size(); ++i) {
    const std::vector<double> peer = Numbers(output[i]);
    ASSERT_EQ(peer.size(), 3u) << output[i];
    EXPECT_NEAR(peer[2], expected[i], 2e-4 * expected[i]) << input[i];
  }
}


// Cross bearings over any baseline. Two observers 10 m to 10,000 km apart
// (log-uniform) take GeodSolve's azimuths to a target (also placed by
// GeodSolve) and cross them: GeodSolve then measures, from each observer to
// the crossing found, the azimuth typed, to 1e-6 degrees, and the crossing is
// the target. Every eighth case sits by the date line, every eighth near a
// pole; the named cases first. With one bearing turned round the crossing lies
// behind that observer and the cross bearing is refused. The bearings from
// the observers to the target agree with GeodSolve to 1e-6 degrees.
TEST(geo_geometry_peer, CrossBearingsAgreeWithGeodSolveAtAnyBaseline) {
  struct Case {
    std::string what;
    double lat1, lon1, lat2, lon2;
    double az12, baseline, az1T, distance1T;  // where GeodSolve puts P2 and T from P1
  };
  std::vector<Case> cases = {
      // Observer 1 looks due east from 50 N 8 E; observer 2 due north from
      // 40 N 20 E: the plane of one Gauss-Krueger zone put the target 900 km
      // off, 120 km from observer 1.
      {"long baselines across Europe", 50, 8, 40, 20, 0, 0, 0, 0},
      {"near the north pole", 89.9, 0, 0, 0, 90, 2e4, 45, 1.5e4},
      {"across the pole", 89.99, 30, 0, 0, 10, 5e4, 340, 3e4},
      // Exactly on a pole, where each bearing names the meridian it leaves on.
      {"on the north pole", 90, 0, 0, 0, 180, 5e5, 170, 3e5},
      {"on the south pole", -90, 40, 0, 0, 20, 4e5, 340, 2e5},
      {"across the date line", -16.5, 179.9, 0, 0, 100, 2e5, 80, 1.2e5},
      {"10 m apart", 50, 8, 0, 0, 60, 10, 20, 12},
      {"200 km apart", 50, 8, 0, 0, 100, 2e5, 45, 1.5e5},
  };
  std::mt19937_64 rng(20261215);
  std::uniform_real_distribution<double> u(0, 1), az(0, 360);
  RandomPoints rp(20261216);
  for (int i = 0; i < 240; ++i) {
    Case c{"random " + std::to_string(i), rp.Lat(), rp.Lon(), 0, 0, az(rng), std::pow(10.0, 1 + 6 * u(rng)), az(rng), 0};
    if (i % 8 == 1) c.lon1 = 179.9 + 0.2 * u(rng) - (i % 16 == 1 ? 360 : 0);  // either side of the date line
    if (i % 8 == 2) c.lat1 = (i % 16 == 2 ? 1 : -1) * (89 + u(rng));           // near a pole
    c.distance1T = std::min(c.baseline * std::pow(10.0, u(rng) - 0.5), 9e6);
    cases.push_back(c);
  }
  // Where P2 and T lie (for the named cases with a baseline of 0, P2 and the
  // bearings are given: T is where GeodSolve's geodesics meet, found below).
  std::vector<std::string> input;
  for (const Case& c : cases) {
    input.push_back(Line({c.lat1, c.lon1, c.az12, c.baseline}));
    input.push_back(Line({c.lat1, c.lon1, c.az1T, c.distance1T}));
  }
  std::vector<std::string> output;
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -p 9", input, output))
      << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  ASSERT_EQ(output.size(), input.size());
  struct Sight {
    double lat1, lon1, lat2, lon2, latT, lonT;
  };
  std::vector<Sight> sights;
  std::vector<std::string> bearingInput;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::vector<double> p2 = Numbers(output[2 * i]), t = Numbers(output[2 * i + 1]);
    ASSERT_EQ(p2.size(), 3u);
    ASSERT_EQ(t.size(), 3u);
    Sight s{c.lat1, c.lon1, p2[0], p2[1], t[0], t[1]};
    if (c.baseline == 0) s.lat2 = c.lat2, s.lon2 = c.lon2;
    sights.push_back(s);
    bearingInput.push_back(Line({s.lat1, s.lon1, s.latT, s.lonT}));
    bearingInput.push_back(Line({s.lat2, s.lon2, s.latT, s.lonT}));
  }
  std::vector<std::string> bearingOutput;
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -i -p 9", bearingInput, bearingOutput));
  ASSERT_EQ(bearingOutput.size(), bearingInput.size());

  // The first case has its bearings given: 90 and 0.
  std::vector<std::array<double, 2>> bearings;
  std::vector<double> crossingAngle;
  std::vector<std::string> backInput;
  std::vector<std::array<double, 2>> found;
  std::vector<std::string> turnedInput;
  std::vector<std::array<double, 2>> turnedBearings;
  int targets = 0, refusals = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Sight& s = sights[i];
    const std::vector<double> to1 = Numbers(bearingOutput[2 * i]), to2 = Numbers(bearingOutput[2 * i + 1]);
    ASSERT_EQ(to1.size(), 3u);
    ASSERT_EQ(to2.size(), 3u);
    std::array<double, 2> b = {NormalizeAngle(to1[0]), NormalizeAngle(to2[0])};
    if (i == 0) b = {90, 0};
    bearings.push_back(b);
    crossingAngle.push_back(i == 0 ? 1 : std::fabs(std::sin((to1[1] - to2[1]) * kDegToRad)));

    // The bearings to the known target, as the second button finds them.
    double b1 = 0, b2 = 0;
    KreuzpeilungBearings(s.lat1, s.lon1, b1, s.lat2, s.lon2, b2, s.latT, s.lonT);
    if (i > 0) {
      EXPECT_LT(AngleGap(b1, to1[0]), 1e-6) << cases[i].what << ": " << bearingInput[2 * i];
      EXPECT_LT(AngleGap(b2, to2[0]), 1e-6) << cases[i].what << ": " << bearingInput[2 * i + 1];
    }

    double lat = 0, lon = 0;
    const bool met = KreuzpeilungMeets(s.lat1, s.lon1, b[0], s.lat2, s.lon2, b[1], lat, lon);
    EXPECT_TRUE(met) << cases[i].what;
    found.push_back({lat, lon});
    backInput.push_back(Line({s.lat1, s.lon1, lat, lon}));
    backInput.push_back(Line({s.lat2, s.lon2, lat, lon}));
    backInput.push_back(Line({lat, lon, s.latT, s.lonT}));

    // One bearing turned round: the sightlines meet behind that observer, and
    // the other crossing, about half the globe away, behind the other one;
    // only near both antipodes, where the geodesics gather, may a third
    // crossing lie ahead of both, and then GeodSolve sees it on both bearings.
    if (i > 0 && to1[2] < 9e6 && to2[2] < 9e6 && crossingAngle.back() > 0.05) {
      ++refusals;
      for (int turned = 0; turned < 2; ++turned) {
        const std::array<double, 2> tb = {b[0] + (turned == 0 ? 180 : 0), b[1] + (turned == 1 ? 180 : 0)};
        double kLat = 777, kLon = 777;
        if (!KreuzpeilungMeets(s.lat1, s.lon1, tb[0], s.lat2, s.lon2, tb[1], kLat, kLon)) continue;
        turnedInput.push_back(Line({s.lat1, s.lon1, kLat, kLon}));
        turnedInput.push_back(Line({s.lat2, s.lon2, kLat, kLon}));
        turnedBearings.push_back(tb);
      }
    }
  }
  std::vector<std::string> turnedOutput;
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -i -p 9", turnedInput, turnedOutput));
  ASSERT_EQ(turnedOutput.size(), turnedInput.size());
  for (size_t k = 0; k < turnedBearings.size(); ++k) {
    for (int o = 0; o < 2; ++o) {
      const std::vector<double> sight = Numbers(turnedOutput[2 * k + o]);
      ASSERT_EQ(sight.size(), 3u);
      EXPECT_GT(sight[2], 1.9e7) << turnedInput[2 * k + o];
      EXPECT_LT(AngleGap(sight[0], turnedBearings[k][o]), 1e-6) << turnedInput[2 * k + o];
    }
  }
  std::vector<std::string> backOutput;
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -i -p 9", backInput, backOutput));
  ASSERT_EQ(backOutput.size(), backInput.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::vector<double> from1 = Numbers(backOutput[3 * i]), from2 = Numbers(backOutput[3 * i + 1]);
    const std::vector<double> toTarget = Numbers(backOutput[3 * i + 2]);
    ASSERT_EQ(from1.size(), 3u);
    ASSERT_EQ(from2.size(), 3u);
    ASSERT_EQ(toTarget.size(), 3u);
    // A crossing on an observer has no azimuth to check from there.
    if (from1[2] > 1e-6) {
      EXPECT_LT(AngleGap(from1[0], bearings[i][0]), 1e-6) << cases[i].what << ": " << backInput[3 * i];
    }
    if (from2[2] > 1e-6) {
      EXPECT_LT(AngleGap(from2[0], bearings[i][1]), 1e-6) << cases[i].what << ": " << backInput[3 * i + 1];
    }
    // The target itself, where the sightlines cross at a fair angle.
    if (i > 0 && crossingAngle[i] > 0.05) {
      EXPECT_LT(toTarget[2], 1e-3) << cases[i].what << ": " << backInput[3 * i + 2];
      ++targets;
    }
  }
  EXPECT_GT(targets, 200);
  EXPECT_GT(refusals, 150);
  // Observers on nearby meridians: the true crossing lies 868 km east of observer 1 on
  // the meridian of observer 2 (the plane put it at 49.87 N 9.36 E).
  EXPECT_NEAR(found[0][0], 49.3737315, 1e-6);
  EXPECT_NEAR(found[0][1], 20, 1e-6);
  ResetGKZoneState();
}

// Cross bearings whose target lies 19,000 to 19,990 km from observer 1, near
// its antipode, where the geodesics of the ellipsoid gather: GeodSolve places
// the target along bearing 1 and observer 2 near it; wherever GeodSolve finds
// the target ahead of observer 1 (the shortest geodesic to it leaves on
// bearing 1, so it lies before the conjugate point), the cross bearing finds
// it too. The first case once gave "no crossing".
TEST(geo_geometry_peer, CrossBearingsNearTheAntipodeAgreeWithGeodSolve) {
  struct Case {
    double lat1, lon1, bearing1, distance1;  // the target from observer 1
    double azimuthT2, distanceT2;            // observer 2 from the target
  };
  std::vector<Case> cases = {{19.3932401859552, 171.439099597462, 26.4532902761302, 19978576.902035203,
                              NormalizeAngle(-43.13981121483404 + 180), 1360.793678337}};
  std::mt19937_64 rng(20261830);
  std::uniform_real_distribution<double> u(0, 1), az(0, 360);
  RandomPoints rp(20261831);
  for (int i = 0; i < 200; ++i) {
    cases.push_back({rp.Lat(), rp.Lon(), az(rng), 1.9e7 + 9.9e5 * u(rng), az(rng), std::pow(10.0, 3 + 3.5 * u(rng))});
  }
  std::vector<std::string> input;
  for (const Case& c : cases) input.push_back(Line({c.lat1, c.lon1, c.bearing1, c.distance1}));
  std::vector<std::string> targets;
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -p 9", input, targets));
  ASSERT_EQ(targets.size(), cases.size());
  std::vector<std::string> second;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::vector<double> t = Numbers(targets[i]);
    ASSERT_EQ(t.size(), 3u);
    second.push_back(Line({t[0], t[1], cases[i].azimuthT2, cases[i].distanceT2}));
  }
  std::vector<std::string> observers2;
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -p 9", second, observers2));
  ASSERT_EQ(observers2.size(), cases.size());
  // From each observer to the target: is it the shortest way, and on which bearing.
  std::vector<std::string> sights;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::vector<double> t = Numbers(targets[i]), o2 = Numbers(observers2[i]);
    ASSERT_EQ(o2.size(), 3u);
    sights.push_back(Line({cases[i].lat1, cases[i].lon1, t[0], t[1]}));
    sights.push_back(Line({o2[0], o2[1], t[0], t[1]}));
  }
  std::vector<std::string> sightOutput;
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -i -p 9", sights, sightOutput));
  ASSERT_EQ(sightOutput.size(), sights.size());
  std::vector<std::string> foundToTarget;
  std::vector<size_t> checked;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::vector<double> t = Numbers(targets[i]), o2 = Numbers(observers2[i]);
    const std::vector<double> from1 = Numbers(sightOutput[2 * i]), from2 = Numbers(sightOutput[2 * i + 1]);
    ASSERT_EQ(from1.size(), 3u);
    ASSERT_EQ(from2.size(), 3u);
    // Beyond the conjugate point a shorter geodesic leaves on another
    // bearing: no sighting along bearing 1 sees the target there.
    const bool ahead = AngleGap(from1[0], c.bearing1) < 1e-6 && std::fabs(from1[2] - c.distance1) < 1e-3;
    if (i == 0) {
      ASSERT_TRUE(ahead);
    }
    if (!ahead) continue;
    // A grazing crossing cannot place the target along the lines.
    if (std::fabs(std::sin((from1[1] - from2[1]) * kDegToRad)) < 0.05) continue;
    double lat = 777, lon = 777;
    EXPECT_TRUE(KreuzpeilungMeets(c.lat1, c.lon1, c.bearing1, o2[0], o2[1], from2[0], lat, lon)) << sights[2 * i];
    foundToTarget.push_back(Line({lat, lon, t[0], t[1]}));
    checked.push_back(i);
  }
  std::vector<std::string> misses;
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -i -p 9", foundToTarget, misses));
  ASSERT_EQ(misses.size(), foundToTarget.size());
  for (size_t k = 0; k < misses.size(); ++k) {
    const std::vector<double> miss = Numbers(misses[k]);
    ASSERT_EQ(miss.size(), 3u);
    EXPECT_LT(miss[2], 1e-3) << sights[2 * checked[k]] << " / " << sights[2 * checked[k] + 1];
  }
  ResetGKZoneState();
}

// Crossings of geodesic segments (the script's KREUZSTRECKEN) over any length:
// X lies on the segment P1 P2 and on a geodesic through X on another bearing,
// P3 before X and P4 after it, all placed by GeodSolve; the crossing found is
// X. Moving P4 back short of X makes the segments miss.
TEST(geo_geometry_peer, SegmentCrossingsAgreeWithGeodSolve) {
  std::mt19937_64 rng(20261217);
  std::uniform_real_distribution<double> u(0, 1), az(0, 360);
  RandomPoints rp(20261218);
  struct Case {
    double lat1, lon1, az12, length, t, azX, before, after;
  };
  std::vector<Case> cases;
  std::vector<std::string> input;
  for (int i = 0; i < 120; ++i) {
    const double length = std::pow(10.0, 2 + 4.7 * u(rng));  // 100 m to 5,000 km
    Case c{rp.Lat(), rp.Lon(), az(rng), length, 0.1 + 0.8 * u(rng), az(rng), length * (0.2 + u(rng)), length * (0.2 + u(rng))};
    if (i % 8 == 1) c.lon1 = 179.95;
    if (i % 8 == 2) c.lat1 = 89.5;
    cases.push_back(c);
    input.push_back(Line({c.lat1, c.lon1, c.az12, c.length}));
    input.push_back(Line({c.lat1, c.lon1, c.az12, c.t * c.length}));
  }
  std::vector<std::string> output;
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -p 9", input, output))
      << "GeodSolve (Debian geographiclib-tools) is needed for this check";
  ASSERT_EQ(output.size(), input.size());
  std::vector<std::string> ends;
  std::vector<std::array<double, 4>> pointsOn;  // P2 and X
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::vector<double> p2 = Numbers(output[2 * i]), x = Numbers(output[2 * i + 1]);
    ASSERT_EQ(p2.size(), 3u);
    ASSERT_EQ(x.size(), 3u);
    pointsOn.push_back({p2[0], p2[1], x[0], x[1]});
    ends.push_back(Line({x[0], x[1], cases[i].azX + 180, cases[i].before}));
    ends.push_back(Line({x[0], x[1], cases[i].azX, cases[i].after}));
    ends.push_back(Line({x[0], x[1], cases[i].azX + 180, cases[i].before / 2}));  // short of X
  }
  std::vector<std::string> endOutput;
  ASSERT_TRUE(test_support::RunPeer("GeodSolve -p 9", ends, endOutput));
  ASSERT_EQ(endOutput.size(), ends.size());
  int checked = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::vector<double> p3 = Numbers(endOutput[3 * i]), p4 = Numbers(endOutput[3 * i + 1]);
    const std::vector<double> shortOfX = Numbers(endOutput[3 * i + 2]);
    ASSERT_EQ(p3.size(), 3u);
    ASSERT_EQ(p4.size(), 3u);
    ASSERT_EQ(shortOfX.size(), 3u);
    // A sharp crossing angle blurs where along the lines they meet.
    if (std::fabs(std::sin((c.azX - NormalizeAngle(Numbers(output[2 * i + 1])[2])) * kDegToRad)) < 0.1) continue;
    ++checked;
    const auto& on = pointsOn[i];
    double lat = 777, lon = 777;
    EXPECT_TRUE(Kreuzstrecken(c.lat1, c.lon1, on[0], on[1], p3[0], p3[1], p4[0], p4[1], lat, lon)) << i;
    double s = 0, faz = 0, baz = 0;
    ASSERT_TRUE(EllipsoidInverse(lat, lon, on[2], on[3], 0, s, faz, baz));
    EXPECT_LT(s, 1e-3) << i << ": " << input[2 * i] << " / " << ends[3 * i];
    EXPECT_FALSE(Kreuzstrecken(c.lat1, c.lon1, on[0], on[1], p3[0], p3[1], shortOfX[0], shortOfX[1], lat, lon)) << i;
  }
  EXPECT_GT(checked, 80);
  ResetGKZoneState();
}

}  // namespace
}  // namespace zelkor
