// The celestial navigation positions of all five bodies against two
// independent ephemerides over 1950 to 2050 (astronomy-engine run with node,
// and PyEphem), and the nutation against ERFA's IAU 1980 model. Most of the
// GHA difference is by design: mean sidereal time and UT used as TT.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "science/astro_time.h"
#include "science/celestial_navigation.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

// Our own functions and a peer program get the same inputs: a test writes one line per instant or
// sight to the peer's standard input and pairs the answers with our values by position alone. A
// peer must therefore keep the order and print one line per input, which is why the line counts
// are asserted before indexing. The two sweep tests share SweepEpochs and CompareSweep, while the
// other three compare a single quantity in their own loops. The names are indexed by NavBody and
// also go to the peers as text, so their order and spelling both matter.
const char* const kBodyNames[kNavBodyCount] = {"Sun", "Venus", "Mars", "Jupiter", "Saturn"};

// Filled by position, in day, month, year order as ComputeBody takes them. The last two fields are
// set afterwards from the computation.
struct Epoch {
  int day, month, year, hour, minute, second;
  NavBody body;
  int64_t unixMs;
  BodyFix ours;
};

// About four hundred instants from 1950 to 2050, each body in turn.
std::vector<Epoch> SweepEpochs() {
  // Each year has four months, and the starting month shifts with year % 3: 1950 gives 1, 4, 7, 10
  // and 1951 gives 2, 5, 8, 11. That makes 101 * 4 = 404 epochs without any random source.
  std::vector<Epoch> epochs;
  int k = 0;
  for (int year = 1950; year <= 2050; ++year) {
    for (int month = 1 + (year % 3); month <= 12; month += 3) {
      // The multipliers spread day and clock time while k counts up. The day is 1, 8, 15 or 22, so
      // it exists in February too.
      Epoch e{1 + (k * 7) % 28, month, year, (k * 5) % 24, (k * 13) % 60, (k * 29) % 60,
              static_cast<NavBody>(k % kNavBodyCount), 0, {}};
      e.ours = ComputeBody(e.day, e.month, e.year, e.hour, e.minute, e.second, e.body);
      // MJD 40587 is 1 January 1970, so earlier epochs come out negative. MJD 51544.5 gives
      // 10957.5 days, or 946728000000 ms. Rounding rather than truncating keeps a tiny error in
      // the day fraction from costing a millisecond.
      e.unixMs = std::llround((e.ours.mjd - 40587.0) * 86400000.0);
      epochs.push_back(e);
      ++k;
    }
  }
  return epochs;
}

// Takes the shorter way round the circle: 359.9 and 0.1 degrees differ by 359.8, so the result is
// 0.2 * 60 = 12 arc minutes.
double AngleDiffArcmin(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d) * 60;
}

// Exclusive upper limits for one epoch. The distance limit is relative: at 1 au it allows about
// 30000 km.
struct Tolerance {
  double ghaArcmin = 1.0, decArcmin = 0.5, hpArcmin = 0.01, distanceRelative = 2e-4;
};

// Expects "gha dec distance" on each line, in degrees, degrees and astronomical units. A failed
// ASSERT leaves only this function, so callers should do nothing after it that relies on success.
void CompareSweep(const std::vector<Epoch>& epochs, const std::vector<std::string>& lines, const char* peer) {
  ASSERT_EQ(lines.size(), epochs.size()) << peer;
  const Tolerance tol;
  double worstGha = 0, worstDec = 0;
  for (size_t i = 0; i < epochs.size(); ++i) {
    const Epoch& e = epochs[i];
    std::istringstream in(lines[i]);
    double gha = 0, dec = 0, distance = 0;
    ASSERT_TRUE(in >> gha >> dec >> distance) << peer << ": " << lines[i];
    const std::string where = std::string(peer) + " " + kBodyNames[static_cast<int>(e.body)] + " " +
                              std::to_string(e.year) + "-" + std::to_string(e.month) + "-" + std::to_string(e.day);
    // GHA wraps at 360 and needs the circular difference; declination does not wrap, so a plain
    // one will do.
    const double dGha = AngleDiffArcmin(e.ours.gha, gha), dDec = std::fabs(e.ours.declination - dec) * 60;
    worstGha = std::max(worstGha, dGha);
    worstDec = std::max(worstDec, dDec);
    EXPECT_LT(dGha, tol.ghaArcmin) << where;
    EXPECT_LT(dDec, tol.decArcmin) << where;
    EXPECT_LT(std::fabs(e.ours.distance / distance - 1), tol.distanceRelative) << where;
    // The expected horizontal parallax is worked from the peer's distance, as the arc sine of the
    // Earth's equatorial radius over the distance in km. At 1 au this is about 0.147'.
    const double hp = ArcSinDeg(6378.14 / (distance * 149597870)) * 60;
    EXPECT_LT(std::fabs(e.ours.parallax * 60 - hp), tol.hpArcmin) << where;
  }
  ::testing::Test::RecordProperty(std::string(peer) + "_worst_gha_arcmin", std::to_string(worstGha));
  ::testing::Test::RecordProperty(std::string(peer) + "_worst_dec_arcmin", std::to_string(worstDec));
}

TEST(CelestialNavigationReference, AgreesWithAstronomyEngine) {
  ZELKOR_REQUIRE_PEER("command -v node");
  const std::vector<Epoch> epochs = SweepEpochs();
  std::ostringstream input;
  for (const Epoch& e : epochs) input << e.unixMs << ' ' << kBodyNames[static_cast<int>(e.body)] << '\n';
  const auto output = test_support::RunPeerText(
      std::string("node ") + ZELKOR_TEST_SOURCE_DIR + "/body_reference.js " + ZELKOR_NPM_MODULES, input.str());
  ASSERT_TRUE(output) << "node with astronomy-engine failed (tools/setup.sh installs it)";
  CompareSweep(epochs, test_support::SplitLines(*output), "astronomy-engine");
}

TEST(CelestialNavigationReference, AgreesWithPyEphem) {
  ASSERT_TRUE(test_support::PythonHasModule("ephem")) << "python3-ephem missing: tools/setup.sh installs it";
  const std::vector<Epoch> epochs = SweepEpochs();
  std::ostringstream input;
  for (const Epoch& e : epochs) {
    // Gives lines such as "2000/1/1 12:0:0 Sun". The script splits at blanks into exactly three
    // parts and looks the name up as a class in ephem.
    input << e.year << '/' << e.month << '/' << e.day << ' ' << e.hour << ':' << e.minute << ':' << e.second << ' '
          << kBodyNames[static_cast<int>(e.body)] << '\n';
  }
  // Apparent geocentric place; GHA from the apparent sidereal time at Greenwich.
  const char* program = R"(
import sys, math, ephem
obs = ephem.Observer()
obs.lat, obs.lon, obs.elevation, obs.pressure = '0', '0', 0, 0
for line in sys.stdin:
    day, clock, name = line.split()
    obs.date = ephem.Date(day + ' ' + clock)
    body = getattr(ephem, name)()
    body.compute(obs)
    gha = math.degrees(obs.sidereal_time() - body.g_ra) % 360.0
    print('%.9f %.9f %.12f' % (gha, math.degrees(body.g_dec), body.earth_distance))
)";
  const auto output = test_support::RunPython(program, input.str());
  ASSERT_TRUE(output) << "python3 with ephem failed";
  CompareSweep(epochs, test_support::SplitLines(*output), "pyephem");
}

// The five-term nutation against the full IAU 1980 series: within 1 arc second.
TEST(AstroTimeReference, NutationAgreesWithErfa) {
  ASSERT_TRUE(test_support::PythonHasModule("erfa")) << "python3-erfa missing: tools/setup.sh installs it";
  std::ostringstream input;
  std::vector<double> mjds;
  // From 1 January 1950 to 1 January 2050 in MJD. The fractional step also varies the time of day.
  for (double mjd = 33282; mjd < 69807; mjd += 97.3) {
    mjds.push_back(mjd);
    input.precision(17);
    input << mjd << '\n';
  }
  // ERFA takes the Julian date in two parts; 2400000.5 is the offset that turns an MJD into one.
  // Both angles come back in radians.
  const auto output = test_support::RunPython(R"(
import sys, erfa
for line in sys.stdin:
    dpsi, deps = erfa.nut80(2400000.5, float(line))
    print('%.15e %.15e' % (dpsi, deps))
)",
                                         input.str());
  ASSERT_TRUE(output) << "python3 with erfa failed";
  const std::vector<std::string> lines = test_support::SplitLines(*output);
  ASSERT_EQ(lines.size(), mjds.size());
  constexpr double kArcsec = std::numbers::pi / 180 / 3600;
  for (size_t i = 0; i < mjds.size(); ++i) {
    std::istringstream in(lines[i]);
    double dpsi = 0, deps = 0, ourPsi = 0, ourEps = 0;
    ASSERT_TRUE(in >> dpsi >> deps);
    Nutation(JulianCenturies(mjds[i]), ourPsi, ourEps);
    EXPECT_LT(std::fabs(ourPsi - dpsi), kArcsec) << mjds[i];
    EXPECT_LT(std::fabs(ourEps - deps), kArcsec) << mjds[i];
  }
}

// The sight's altitude correction against the almanac's refraction (Bennett's
// formula worked by python3) on seeded random sextant altitudes from -1 to 90
// degrees, the horizon and both ends included.
TEST(CelestialNavigationReference, CorrectionFollowsTheAlmanacRefraction) {
  std::mt19937 random(1861);
  std::uniform_real_distribution<double> altitude(-1, 90), eye(0, 30);
  // The random range is half open and cannot yield 90, so the limits are listed by hand.
  std::vector<std::pair<double, double>> sights = {{-1, 0}, {0, 0}, {0.01, 2}, {0.5, 0}, {90, 0}};
  for (int k = 0; k < 2000; ++k) sights.emplace_back(altitude(random), eye(random));
  std::ostringstream input;
  input.precision(17);
  for (const auto& [hs, height] : sights) input << hs << ' ' << height << '\n';
  // At 90 degrees the formula's angle is about 90.08, whose cotangent is slightly negative; max()
  // holds the refraction at 0 there, leaving a correction of 0.4'.
  const auto output = test_support::RunPython(R"(
import sys, math
for line in sys.stdin:
    hs, eye = map(float, line.split())
    r = 1 / math.tan(math.radians(hs + 7.31 / (hs + 4.4)))
    print('%.9f' % (0.4 - max(r, 0.0) - 1.8 * math.sqrt(eye)))
)",
                                         input.str());
  ASSERT_TRUE(output) << "python3 failed";
  const std::vector<std::string> lines = test_support::SplitLines(*output);
  ASSERT_EQ(lines.size(), sights.size());
  for (size_t i = 0; i < sights.size(); ++i) {
    EXPECT_NEAR(AltitudeCorrection(sights[i].first, sights[i].second), std::stod(lines[i]), 0.1)
        << sights[i].first << ' ' << sights[i].second;
  }
}

// The hour angle is counted from the apparent sidereal time, as the almanac
// counts it: on seeded random instants from 1900 to 2050, each body in turn,
// GHA plus our right ascension is PyEphem's apparent sidereal time at
// Greenwich within 0.1'. (Mean sidereal time is off by the equation of the
// equinoxes, up to 0.35'.)
TEST(CelestialNavigationReference, HourAngleFromTheApparentSiderealTime) {
  ASSERT_TRUE(test_support::PythonHasModule("ephem")) << "python3-ephem missing: tools/setup.sh installs it";
  std::mt19937 random(5);
  std::uniform_int_distribution<int> year(1900, 2050), month(1, 12), day(1, 28), hour(0, 23), minute(0, 59);
  struct Instant {
    // Year first, unlike Epoch; the initialisers below rely on this order.
    int year, month, day, hour, minute, second;
    BodyFix fix;
  };
  std::vector<Instant> instants = {{2011, 2, 17, 19, 51, 46, {}}};
  for (int k = 0; k < 999; ++k) {
    // Braced values are evaluated left to right, so the draws follow the field order. The second
    // reuses the minute's 0 to 59 range.
    instants.push_back({year(random), month(random), day(random), hour(random), minute(random), minute(random), {}});
  }
  std::ostringstream input;
  for (size_t k = 0; k < instants.size(); ++k) {
    Instant& i = instants[k];
    // The first instant is the fixed Saturn case checked at the end; k % kNavBodyCount would make
    // it the Sun.
    const NavBody body = k == 0 ? NavBody::Saturn : static_cast<NavBody>(k % kNavBodyCount);
    i.fix = ComputeBody(i.day, i.month, i.year, i.hour, i.minute, i.second, body);
    input << i.year << '/' << i.month << '/' << i.day << ' ' << i.hour << ':' << i.minute << ':' << i.second << '\n';
  }
  const auto output = test_support::RunPython(R"(
import sys, math, ephem
obs = ephem.Observer()
obs.lat, obs.lon, obs.elevation, obs.pressure = '0', '0', 0, 0
for line in sys.stdin:
    obs.date = ephem.Date(line.strip())
    print('%.12f' % math.degrees(obs.sidereal_time()))
)",
                                         input.str());
  ASSERT_TRUE(output) << "python3 with ephem failed";
  const std::vector<std::string> lines = test_support::SplitLines(*output);
  ASSERT_EQ(lines.size(), instants.size());
  double worst = 0;
  for (size_t k = 0; k < instants.size(); ++k) {
    const Instant& i = instants[k];
    // Right ascension is in hours, hence the 15. Adding 720 keeps the fmod argument positive:
    // sidereal time 10 degrees and 20 h give 10 - 300 + 720 = 430, so 70.
    const double almanac = std::fmod(std::stod(lines[k]) - i.fix.rightAscension * 15 + 720, 360);
    const double diff = AngleDiffArcmin(i.fix.gha, almanac);
    worst = std::max(worst, diff);
    EXPECT_LT(diff, 0.1) << i.year << '-' << i.month << '-' << i.day << ' ' << i.hour << ':' << i.minute << ':'
                         << i.second << " GHA " << i.fix.gha << ", almanac " << almanac;
  }
  RecordProperty("worst_gha_arcmin", std::to_string(worst));
  // Saturn on 17 February 2011 at 19:51:46 UT: apparent sidereal time minus
  // apparent right ascension is 248.912705847 in PyEphem.
  EXPECT_LT(AngleDiffArcmin(instants[0].fix.gha, 248.912705847), 0.1) << instants[0].fix.gha;
}

}  // namespace
}  // namespace zelkor
