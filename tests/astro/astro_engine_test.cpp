// The astronomy helpers, the Sun and planet series and the sight reduction:
// the published worked examples digit for digit, the helpers' edge cases, the
// shape of the generated coefficient table, and the reduction against an
// independent vector formula.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>

#include "framework/number_text.h"
#include "science/astro_series.h"
#include "science/astro_time.h"
#include "science/celestial_navigation.h"

namespace zelkor {
namespace {

// |actual - expected| within half a unit of the last digit shown.
void ExpectDigits(double actual, double expected, int decimals, const std::string& what) {
  EXPECT_NEAR(actual, expected, 0.5 * std::pow(10.0, -decimals) + 1e-12) << what;
}

// The navigation figures were rounded at the end of a longer chain: within
// one unit of the last digit shown.
void ExpectLastDigit(double actual, double expected, int decimals, const std::string& what) {
  EXPECT_NEAR(actual, expected, std::pow(10.0, -decimals) + 1e-12) << what;
}

TEST(AstroTime, EdgeCases) {
  EXPECT_DOUBLE_EQ(MJD(1, 1, 2000, 12), 51544.5);
  EXPECT_DOUBLE_EQ(MJD(17, 11, 1858, 0), 0);
  EXPECT_DOUBLE_EQ(MJD(4, 10, 1582, 0), -100841);
  EXPECT_DOUBLE_EQ(MJD(15, 10, 1582, 0), -100840);
  EXPECT_DOUBLE_EQ(MJD(1, 3, 2024, 6), 60370.25);
  // The Gregorian leap rule at its century edges (days since 17 November 1858
  // by Python's datetime): 1600, 2000 and 2400 have a 29 February, 1700,
  // 1900 and 2100 none.
  const struct {
    int year;
    double feb28, mar1;
  } centuries[] = {{1600, -94495, -94493}, {1700, -57970, -57969}, {1900, 15078, 15079},
                   {2000, 51602, 51604},   {2100, 88127, 88128},   {2400, 197699, 197701}};
  for (const auto& c : centuries) {
    EXPECT_DOUBLE_EQ(MJD(28, 2, c.year, 0), c.feb28) << c.year;
    EXPECT_DOUBLE_EQ(MJD(1, 3, c.year, 0), c.mar1) << c.year;
  }
  EXPECT_NEAR(LocalSiderealTime(51544.5, 0), 18.69737455, 1e-8);
  // Longitude counts west: 15 degrees west is one hour earlier.
  EXPECT_NEAR(LocalSiderealTime(51544.5, 15), 17.69737455, 1e-8);
  EXPECT_DOUBLE_EQ(Frac(-0.25), 0.75);
  EXPECT_DOUBLE_EQ(ArcTan2Deg(0, 0), 0);
  EXPECT_DOUBLE_EQ(ArcTan2Deg(0, -1), 180);
  EXPECT_DOUBLE_EQ(ArcTan2Deg(-1, 0), -90);
  EXPECT_DOUBLE_EQ(ArcSinDeg(1), 90);
  EXPECT_DOUBLE_EQ(ArcCosDeg(-1), 180);
  EXPECT_DOUBLE_EQ(ArcSinDeg(1e-8), 1e-8 / kRad);
  // Rounding just past +-1 (zenith, meridian) gives the limit, never NaN.
  EXPECT_DOUBLE_EQ(ArcSinDeg(1 + 1e-15), 90);
  EXPECT_DOUBLE_EQ(ArcCosDeg(-1 - 1e-15), 180);
  double r = 0, theta = 0, phi = 0;
  Polar(0, -2, 0, r, theta, phi);
  EXPECT_DOUBLE_EQ(phi, 270);
  EXPECT_DOUBLE_EQ(r, 2);
  Polar(0, 0, -3, r, theta, phi);
  EXPECT_DOUBLE_EQ(theta, -90);
}

TEST(AstroTime, DegreeFunctionsAgreeWithTheLibrary) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int k = 0; k < 2000; ++k) {
    const double x = unit(random) * 5, y = unit(random) * 5, s = unit(random);
    EXPECT_NEAR(ArcTan2Deg(y, x), std::atan2(y, x) * 180 / std::numbers::pi, 1e-9);
    EXPECT_NEAR(ArcSinDeg(s), std::asin(s) * 180 / std::numbers::pi, 1e-9);
    EXPECT_NEAR(ArcCosDeg(s), std::acos(s) * 180 / std::numbers::pi, 1e-9);
  }
  // On the axes and the diagonals, and at the ends and the middle of the
  // sine's range.
  const double axes[][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {3, 3}, {-3, 3}, {3, -3}, {-3, -3}, {1e-300, -1}};
  for (const auto& [y, x] : axes) EXPECT_NEAR(ArcTan2Deg(y, x), std::atan2(y, x) * 180 / std::numbers::pi, 1e-9) << y << ' ' << x;
  for (double s : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
    EXPECT_NEAR(ArcSinDeg(s), std::asin(s) * 180 / std::numbers::pi, 1e-9) << s;
    EXPECT_NEAR(ArcCosDeg(s), std::acos(s) * 180 / std::numbers::pi, 1e-9) << s;
  }
}

TEST(AstroTime, GeoCentricOfTheEarthAndGeometricMode) {
  const double t = 0.1;
  const EclipticPosition sun = SunPosition(t);
  const GeoCentricResult earth =
      GeoCentric(t, sun.l + 180, -sun.b, sun.r, sun.l, sun.b, sun.r, Planet::Earth, GeoMode::Apparent);
  EXPECT_EQ(earth.delta0, 0);
  EXPECT_EQ(earth.body.x, 0);
  EXPECT_NEAR(earth.sun.x, sun.r * CosDeg(sun.l) * CosDeg(sun.b), 1e-15);
  const EclipticPosition mars = MarsPosition(t);
  const GeoCentricResult geometric =
      GeoCentric(t, mars.l, mars.b, mars.r, sun.l, sun.b, sun.r, Planet::Mars, GeoMode::Geometric);
  EXPECT_DOUBLE_EQ(geometric.body.x, geometric.planet.x + geometric.sun.x);
  EXPECT_DOUBLE_EQ(geometric.body.z, geometric.planet.z + geometric.sun.z);
  // Light-time moves Mars by its motion over some minutes: small, not zero.
  const GeoCentricResult apparent =
      GeoCentric(t, mars.l, mars.b, mars.r, sun.l, sun.b, sun.r, Planet::Mars, GeoMode::Apparent);
  const double shift = std::hypot(apparent.body.x - geometric.body.x, apparent.body.y - geometric.body.y);
  EXPECT_GT(shift, 1e-6);
  EXPECT_LT(shift, 1e-3);
}

// The generated table: the published row counts per group, every multiple
// inside the range its group fills, and every T-dependent row straight after
// the row with the same multiples and the next lower power.
TEST(AstroSeries, TableShape) {
  const struct {
    const char* series;
    std::vector<size_t> rows;
  } expected[] = {{"SUN200", {23, 13, 12, 4}},
                  {"VEN200", {4, 27, 3, 6, 2}},
                  {"MAR200", {12, 53, 29, 12}},
                  {"JUP200", {48, 2}},
                  {"SAT200", {54, 14, 3}}};
  size_t total = 0;
  for (const auto& e : expected) {
    std::vector<size_t> counts;
    for (const SeriesGroup& g : AllSeriesGroups()) {
      if (std::strcmp(g.series, e.series) != 0) continue;
      counts.push_back(g.rows.size());
      for (size_t k = 0; k < g.rows.size(); ++k) {
        const SeriesRow& row = g.rows[k];
        const std::string where = std::string(g.series) + " " + g.perturber + " row " + std::to_string(k + 1);
        EXPECT_GE(row.i1, g.ownLow) << where;
        EXPECT_LE(row.i1, g.ownHigh) << where;
        EXPECT_GE(row.i, g.perturberLow) << where;
        EXPECT_LE(row.i, g.perturberHigh) << where;
        if (row.it > 0) {
          ASSERT_GT(k, 0u) << where;
          const SeriesRow& before = g.rows[k - 1];
          EXPECT_EQ(before.i1, row.i1) << where;
          EXPECT_EQ(before.i, row.i) << where;
          EXPECT_EQ(before.it, row.it - 1) << where;
        }
      }
    }
    EXPECT_EQ(counts, e.rows) << e.series;
    for (size_t c : counts) total += c;
  }
  EXPECT_EQ(total, 321u);
}

TEST(AstroSeries, PublishedValues) {
  const struct {
    const char* name;
    EclipticPosition (*series)(double);
    double t, l, b, r;
  } cases[] = {
      {"Sun", SunPosition, 0, 280.37746, 0.00021, 0.983327},
      {"Venus", VenusPosition, 0, 182.60303, 3.26460, 0.720212},
      {"Mars", MarsPosition, 0, 359.44746, -1.41958, 1.391204},
      {"Jupiter", JupiterPosition, 0, 36.29483, -1.17469, 4.965397},
      {"Saturn", SaturnPosition, 0, 45.72153, -2.30323, 9.183834},
      {"Venus", VenusPosition, 0.25, 51.06263, -1.48155, 0.722541},
      {"Mars", MarsPosition, 0.25, 109.11523, 1.59144, 1.612372},
      {"Jupiter", JupiterPosition, 0.25, 78.33466, -0.49617, 5.082477},
      {"Saturn", SaturnPosition, 0.25, 349.77620, -2.05812, 9.630581},
  };
  for (const auto& c : cases) {
    const EclipticPosition p = c.series(c.t);
    const std::string what = std::string(c.name) + " T=" + std::to_string(c.t);
    ExpectDigits(p.l, c.l, 5, what + " L");
    ExpectDigits(p.b, c.b, 5, what + " B");
    ExpectDigits(p.r, c.r, 6, what + " R");
  }
}

TEST(AstroSeries, LongitudeStaysInRangeForNegativeT) {
  for (double t = -3; t <= 3; t += 0.0137) {
    for (auto* series : {SunPosition, VenusPosition, MarsPosition, JupiterPosition, SaturnPosition}) {
      const EclipticPosition p = series(t);
      EXPECT_GE(p.l, 0) << t;
      EXPECT_LT(p.l, 360) << t;
    }
  }
}

TEST(CelestialNavigation, WorkedExamples) {
  // 1 January 2000, 12:00 UT, the Sun; assumed 50 N 10 E, Hs 20 degrees, eye 2 m.
  const BodyFix sun = ComputeBody(1, 1, 2000, 12, 0, 0, NavBody::Sun);
  ExpectLastDigit(sun.rightAscension, 18.75182, 5, "Sun RA");
  ExpectLastDigit(sun.declination, -23.03253, 5, "Sun Dec");
  ExpectLastDigit(sun.gha, 359.17968, 5, "Sun GHA");
  EXPECT_EQ(FormatFixed(sun.parallax * 60, 2), "0.15");
  const AltAz sunAltAz = ComputeAltAz(50, 10, sun.gha, sun.declination);
  ExpectLastDigit(sunAltAz.hc, 16.51418, 5, "Sun Hc");
  ExpectLastDigit(sunAltAz.zn, 188.80838, 5, "Sun Zn");
  const double correction = AltitudeCorrection(20, 2);
  // Bennett's refraction at 20 degrees is 2.70', not 60 / 20.
  EXPECT_EQ(FormatFixed(correction, 2), "-4.85");
  const double ho = 20 + correction / 60;
  ExpectLastDigit(ho, 19.91918, 5, "Ho");
  EXPECT_EQ(FormatFixed(Intercept(ho, sunAltAz.hc), 1), "204.3");

  // 28 November 2011, 18:30 UT, Jupiter; assumed 50 N 10 E.
  const BodyFix jupiter = ComputeBody(28, 11, 2011, 18, 30, 0, NavBody::Jupiter);
  ExpectLastDigit(jupiter.rightAscension, 1.99654, 5, "Jupiter RA");
  ExpectLastDigit(jupiter.declination, 10.72691, 5, "Jupiter Dec");
  ExpectLastDigit(jupiter.distance, 4.12360, 5, "Jupiter distance");
  EXPECT_EQ(FormatFixed(jupiter.parallax * 60, 2), "0.04");
  const AltAz jupiterAltAz = ComputeAltAz(50, 10, jupiter.gha, jupiter.declination);
  ExpectLastDigit(jupiterAltAz.hc, 41.22821, 5, "Jupiter Hc");
  ExpectLastDigit(jupiterAltAz.zn, 131.24853, 5, "Jupiter Zn");
}

TEST(CelestialNavigation, CorrectionAndInterceptEdges) {
  EXPECT_EQ(AltitudeCorrection(30, -1), 0);
  // 0.4 - Bennett's refraction (the almanac's, worked with python3 as
  // 1/tan(radians(h + 7.31 / (h + 4.4)))), one curve through the horizon:
  // nothing runs away just above it.
  const struct {
    double hs, correction;
  } cases[] = {
      {-1, -49.4157}, {-0.5, -41.2811}, {-0.01, -34.2071}, {0, -34.0775}, {0.01, -33.9486},
      {0.5, -28.3537}, {1, -23.9291},   {20, -2.3034},     {30, -1.3173}, {90, 0.4},
  };
  for (const auto& c : cases) EXPECT_NEAR(AltitudeCorrection(c.hs, 0), c.correction, 1e-4) << c.hs;
  // Hs left at 0: the intercept is 60 (Ho - Hc) with the horizon's refraction.
  EXPECT_NEAR(Intercept(0 + AltitudeCorrection(0, 3) / 60, 12.5), 60 * (-12.5) + (0.4 - 34.4775 - 1.8 * std::sqrt(3.0)), 1e-3);
}

// The refraction falls steadily from -1 degree to the zenith and never jumps.
TEST(CelestialNavigation, RefractionIsOneSteadyCurve) {
  std::mt19937 random(1860);
  std::uniform_real_distribution<double> altitude(-1, 90);
  for (int k = 0; k < 20000; ++k) {
    const double h = altitude(random), step = 1e-3;
    const double r = Refraction(h);
    EXPECT_TRUE(r >= 0 && r < 50) << h;
    if (h + step <= 90) {
      EXPECT_LE(Refraction(h + step), r) << h;
      EXPECT_LT(r - Refraction(h + step), 0.02) << h;  // at most about 16' per degree, at -1
    }
  }
  EXPECT_EQ(Refraction(90), 0);
}

// Hc and Zn against the vector form: the body's direction in the observer's
// east-north-up frame.
TEST(CelestialNavigation, AltAzAgreesWithVectorForm) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> lat(-89, 89), dec(-30, 30), gha(0, 360), lon(-180, 180);
  for (int k = 0; k < 5000; ++k) {
    const double phi = lat(random), delta = dec(random), g = gha(random), lambda = lon(random);
    const double h = (g + lambda) * std::numbers::pi / 180, p = phi * std::numbers::pi / 180, d = delta * std::numbers::pi / 180;
    const double east = -std::cos(d) * std::sin(h);
    const double north = std::sin(d) * std::cos(p) - std::cos(d) * std::sin(p) * std::cos(h);
    const double up = std::sin(d) * std::sin(p) + std::cos(d) * std::cos(p) * std::cos(h);
    const double hc = std::atan2(up, std::hypot(east, north)) * 180 / std::numbers::pi;
    double zn = std::atan2(east, north) * 180 / std::numbers::pi;
    if (zn < 0) zn += 360;
    const AltAz ours = ComputeAltAz(phi, lambda, g, delta);
    EXPECT_NEAR(ours.hc, hc, 1e-8) << phi << ' ' << delta << ' ' << g << ' ' << lambda;
    if (hc < 89.9) {
      double diff = std::fabs(ours.zn - zn);
      diff = std::min(diff, 360 - diff);
      EXPECT_LT(diff, 1e-7) << phi << ' ' << delta << ' ' << g << ' ' << lambda;
    }
  }
}

TEST(CelestialNavigation, PolesAndZenithGiveNumbers) {
  const struct {
    double lat, lon, gha, dec, zn;
  } cases[] = {
      {90, 0, 10, 20, 180}, {-90, 0, 10, 20, 0}, {30, 0, 0, 30, 180},  // zenith
      {-45, 15, 345, -45, 0},                                          // zenith south of the equator
      {0, 0, 0, 0, 180},                                               // zenith on the equator
  };
  for (const auto& c : cases) {
    const AltAz a = ComputeAltAz(c.lat, c.lon, c.gha, c.dec);
    EXPECT_TRUE(std::isfinite(a.hc) && std::isfinite(a.zn)) << c.lat << ' ' << c.dec;
    EXPECT_EQ(a.zn, c.zn) << c.lat << ' ' << c.dec;
  }
  // Upper transit: due south; west of the meridian: above 180.
  EXPECT_NEAR(ComputeAltAz(50, 0, 0.001, 10).zn, 180, 0.01);
  EXPECT_GT(ComputeAltAz(50, 0, 20, 10).zn, 180);
  EXPECT_LT(ComputeAltAz(50, 0, 340, 10).zn, 180);
  // On the meridian north of the zenith (LHA exactly 0) the body is due
  // north at 0, not 360; a hair west of the meridian it lies just below 360,
  // a hair east just above 0.
  EXPECT_LT(ComputeAltAz(10, 0, 0, 30).zn, 0.01);
  EXPECT_GT(ComputeAltAz(10, 0, 0.001, 30).zn, 359.99);
  EXPECT_LT(ComputeAltAz(10, 0, -0.001, 30).zn, 0.01);
}

}  // namespace
}  // namespace zelkor
