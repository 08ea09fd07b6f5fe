/*
 * Turns calendar dates into day numbers, day numbers into sidereal time, and orbital coordinates
 * into geocentric vectors. Dates pass through MJD and then JulianCenturies, whose result drives
 * the obliquity, nutation and velocity formulas. GeoCentric joins the planet's and the Sun's
 * vectors and, depending on its mode, shifts the result for light-time. Coordinates are in
 * degrees, while Nutation returns radians, so callers must not mix the two.
 */
#include "science/astro_time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/civil_days.h"

namespace zelkor {

double MJD(int32_t day, int32_t month, int32_t year, double hour) {
  // Packs the date into one sortable number: 15 October 1582 becomes 15821015 and takes the
  // Gregorian branch, while 4 October becomes 15821004 and does not.
  const double a = 10000.0 * year + 100.0 * month + day;
  // Gregorian dates count their days where every calendar day of the program
  // is counted; 1970-01-01 is MJD 40587.
  if (a > 15821004.1) return static_cast<double>(DaysFromCivil(year, month, day) + 40587) + hour / 24.0;
  // Up to 4 October 1582 the Julian calendar.
  double m = month, y = year;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the shifted year.
  if (month <= 2) {
    m += 12;
    y -= 1;
  }
  // Counts Julian leap days, one every fourth year. For 4 October 1582, b is 1574 - 1181 = 393 and
  // the month term is 336, so the result is 577430 - 679004 + 393 + 336 + 4 = -100841, one day
  // before the first Gregorian date.
  const double b = std::trunc((y + 4716) / 4) - 1181;
  return 365.0 * y - 679004.0 + b + std::trunc(30.6001 * (m + 1)) + day + hour / 24.0;
}

double LocalSiderealTime(double mjd, double lambda) {
  const double mjd0 = std::trunc(mjd);
  // Hours since midnight: an mjd of 51544.75 gives 18.
  const double ut = (mjd - mjd0) * 24;
  const double t = (mjd0 - 51544.5) / 36525;
  // In hours. The factor on ut makes the sidereal clock gain about 3 min 57 s a day; the
  // polynomial is in seconds, hence the 3600.
  const double gmst = 6.697374558 + 1.0027379093 * ut + (8640184.812866 + (0.093104 - 6.2e-6 * t) * t) * t / 3600;
  // Fifteen degrees make an hour. Lambda is subtracted, so it counts positive towards the west.
  return 24 * Frac((gmst - lambda / 15) / 24);
}

double GreenwichApparentSiderealTime(double mjd) {
  const double t = JulianCenturies(mjd);
  double dpsi = 0, deps = 0;
  Nutation(t, dpsi, deps);
  // The mean obliquity is converted to radians before adding deps, which already is in radians.
  const double trueObliquity = (23.43929111 - 46.8150 * t / 3600) * kRad + deps;
  const double equinoxesHours = dpsi * std::cos(trueObliquity) * 12 / std::numbers::pi;
  // The correction can push the time past either end of the day, so it is wrapped again.
  return 24 * Frac((LocalSiderealTime(mjd, 0) + equinoxesHours) / 24);
}

double Frac(double x) {
  // Truncation goes towards zero, so -0.25 stays negative here and becomes 0.75 on the next line.
  double f = x - std::trunc(x);
  if (f < 0) f += 1;
  return f >= 1 ? 0 : f;  // a tiny negative part plus 1 can round to 1
}

double JulianCenturies(double mjd) { return (mjd - 51544.5) / 36525; }

double SinDeg(double x) { return std::sin(x * kRad); }
double CosDeg(double x) { return std::cos(x * kRad); }

double ArcSinDeg(double x) {
  // Rounding can leave a cosine or sine just beyond 1, which would put a negative number under the
  // root.
  x = std::clamp(x, -1.0, 1.0);
  // At exactly 1 or -1 the root below is zero and the division would fail.
  if (std::fabs(x) == 1) return 90 * x;
  if (std::fabs(x) > 1e-7) return std::atan(x / std::sqrt((1 - x) * (1 + x))) / kRad;
  return x / kRad;
}

double ArcCosDeg(double x) {
  x = std::clamp(x, -1.0, 1.0);
  if (std::fabs(x) == 1) return 90 - 90 * x;
  if (std::fabs(x) > 1e-7) return 90 - std::atan(x / std::sqrt((1 - x) * (1 + x))) / kRad;
  return 90 - x / kRad;
}

double ArcTan2Deg(double y, double x) {
  if (x == 0 && y == 0) return 0;
  const double ax = std::fabs(x), ay = std::fabs(y);
  // Dividing the smaller by the larger keeps the ratio within 1 and the divisor nonzero. For y =
  // -1 and x = -1 this gives 45, then 135 for the negative x and -135 for the negative y.
  double phi = ax > ay ? std::atan(ay / ax) / kRad : 90 - std::atan(ax / ay) / kRad;
  if (x < 0) phi = 180 - phi;
  if (y < 0) phi = -phi;
  return phi;
}

void Polar(double x, double y, double z, double& r, double& theta, double& phi) {
  const double rho2 = x * x + y * y;
  r = std::sqrt(rho2 + z * z);
  phi = ArcTan2Deg(y, x);
  if (phi < 0) phi += 360;
  // The root is never negative, so theta stays within -90 to 90.
  theta = ArcTan2Deg(z, std::sqrt(rho2));
}

void EclipticToEquatorial(double t, double& x, double& y, double& z) {
  const double eps = 23.43929111 - (46.8150 + (0.00059 - 0.001813 * t) * t) * t / 3600;
  const double c = CosDeg(eps), s = SinDeg(eps);
  // A rotation about the x axis, so x is unchanged; both new values need the old y and z, hence
  // the temporaries.
  const double y1 = c * y - s * z;
  const double z1 = s * y + c * z;
  y = y1;
  z = z1;
}

void Nutation(double t, double& dpsi, double& deps) {
  constexpr double kArcsecPerRad = 206264.8062;
  const double ls = kP2 * Frac(0.993133 + 99.997306 * t);
  const double d = kP2 * Frac(0.827362 + 1236.853087 * t);
  const double f = kP2 * Frac(0.259089 + 1342.227826 * t);
  const double n = kP2 * Frac(0.347346 - 5.372447 * t);
  // The first term dominates; n makes one turn in about 18.6 years.
  dpsi = (-17.200 * std::sin(n) - 1.319 * std::sin(2 * (f - d + n)) - 0.227 * std::sin(2 * (f + n)) +
          0.206 * std::sin(2 * n) + 0.143 * std::sin(ls)) /
         kArcsecPerRad;
  deps = (9.203 * std::cos(n) + 0.574 * std::cos(2 * (f - d + n)) + 0.098 * std::cos(2 * (f + n)) -
          0.090 * std::cos(2 * n)) /
         kArcsecPerRad;
}

void NutationEquatorial(double t, double& x, double& y, double& z) {
  double dpsi = 0, deps = 0;
  Nutation(t, dpsi, deps);
  const double eps = 0.4090928 - 2.2696e-4 * t;
  const double c = dpsi * std::cos(eps), s = dpsi * std::sin(eps);
  // A first-order rotation for small angles. The three changes are computed from the old vector
  // before any is added.
  const double dx = -(c * y + s * z);
  const double dy = c * x - deps * z;
  const double dz = s * x + deps * y;
  x += dx;
  y += dy;
  z += dz;
}

void PositionVelocity(double l, double b, double r, double dl, double db, double dr, Vector3& position,
                      Vector3& velocity) {
  const double cl = CosDeg(l), sl = SinDeg(l), cb = CosDeg(b), sb = SinDeg(b);
  position = {r * cl * cb, r * sl * cb, r * sb};
  // The product rule applied to the position above. Angular rates must be in radians on the same
  // scale as dr, since they are multiplied by r.
  velocity = {dr * cl * cb - dl * r * sl * cb - db * r * cl * sb,  //
              dr * sl * cb + dl * r * cl * cb - db * r * sl * sb,  //
              dr * sb + db * r * cb};
}

namespace {

struct Rates {
  double dl = 0, db = 0, dr = 0;
};

double TimeMeanAnomaly(double a, double b, double t) { return kP2 * Frac(a + b * t); }

// Rates of the heliocentric coordinates (1e-4 rad or AU per day) of planets 1..9
// other than the Earth, from their mean anomaly.
Rates PlanetRates(Planet planet, double t) {
  Rates r;
  double m = 0;
  switch (planet) {
    case Planet::Mercury:
      m = TimeMeanAnomaly(0.4855407, 415.2014314, t);
      // The constant is the mean motion: 0.0714 rad a day over 88 days makes about one full turn.
      r.dl = 714.00 + 292.66 * std::cos(m) + 71.96 * std::cos(2 * m) + 18.16 * std::cos(3 * m) +
             4.61 * std::cos(4 * m) + 3.81 * std::sin(2 * m) + 2.43 * std::sin(3 * m) + 1.08 * std::sin(4 * m);
      r.dr = 55.94 * std::sin(m) + 11.36 * std::sin(2 * m) + 2.60 * std::sin(3 * m);
      r.db = 73.40 * std::cos(m) + 29.82 * std::cos(2 * m) + 10.22 * std::cos(3 * m) + 3.28 * std::cos(4 * m) -
             40.44 * std::sin(m) - 16.55 * std::sin(2 * m) - 5.56 * std::sin(3 * m) - 1.72 * std::sin(4 * m);
      break;
    case Planet::Venus:
      m = TimeMeanAnomaly(0.1400197, 162.5494552, t);
      r.dl = 280.00 + 3.79 * std::cos(m);
      r.dr = 1.37 * std::sin(m);
      r.db = 9.54 * std::cos(m) - 13.57 * std::sin(m);
      break;
    case Planet::Mars:
      m = TimeMeanAnomaly(0.0538553, 53.1662736, t);
      r.dl = 91.50 + 17.07 * std::cos(m) + 2.03 * std::cos(2 * m);
      r.dr = 12.98 * std::sin(m) + 1.21 * std::cos(2 * m);
      r.db = 0.83 * std::cos(m) + 2.80 * std::sin(m);
      break;
    case Planet::Jupiter:
      m = TimeMeanAnomaly(0.0565314, 8.4302963, t);
      r.dl = 14.50 + 1.41 * std::cos(m);
      r.dr = 3.66 * std::sin(m);
      r.db = 0.33 * std::sin(m);
      break;
    case Planet::Saturn:
      m = TimeMeanAnomaly(0.8829867, 3.3947688, t);
      r.dl = 5.84 + 0.65 * std::cos(m);
      r.dr = 3.09 * std::sin(m);
      r.db = 0.24 * std::cos(m);
      break;
    case Planet::Uranus:
      m = TimeMeanAnomaly(0.3967117, 1.1902849, t);
      r.dl = 2.05 + 0.19 * std::cos(m);
      r.dr = 1.86 * std::sin(m);
      r.db = -0.03 * std::sin(m);
      break;
    case Planet::Neptune:
      m = TimeMeanAnomaly(0.7214906, 0.6068526, t);
      r.dl = 1.04 + 0.02 * std::cos(m);
      r.dr = 0.27 * std::sin(m);
      r.db = 0.03 * std::sin(m);
      break;
    case Planet::Pluto:
      m = TimeMeanAnomaly(0.0385795, 0.4026667, t);
      r.dl = 0.69 + 0.34 * std::cos(m) + 0.12 * std::cos(2 * m) + 0.05 * std::cos(3 * m);
      r.dr = 6.66 * std::sin(m) + 1.64 * std::sin(2 * m);
      r.db = -0.08 * std::cos(m) - 0.17 * std::sin(m) - 0.09 * std::sin(2 * m);
      break;
    default:  // the Sun, the Earth (set by the caller) and unknown numbers
      break;
  }
  return r;
}

}  // namespace

GeoCentricResult GeoCentric(double t, double lp, double bp, double rp, double ls, double bs, double rs,
                            Planet planet, GeoMode mode) {
  Rates sun, body;
  // Other modes leave all rates, and so both velocities, at zero.
  if (static_cast<int32_t>(mode) > 0) {
    const double m = TimeMeanAnomaly(0.9931266, 99.9973604, t);
    sun.dl = 172.00 + 5.75 * std::sin(m);
    sun.dr = 2.87 * std::cos(m);
    sun.db = 0;
    // Seen from the Sun, the Earth moves at the Sun's apparent longitude and distance rates, with
    // latitude reversed.
    body = planet == Planet::Earth ? Rates{sun.dl, -sun.db, sun.dr} : PlanetRates(planet, t);
  }
  GeoCentricResult result;
  Vector3 sunVelocity, bodyVelocity;
  PositionVelocity(ls, bs, rs, sun.dl, sun.db, sun.dr, result.sun, sunVelocity);
  PositionVelocity(lp, bp, rp, body.dl, body.db, body.dr, result.planet, bodyVelocity);
  Vector3& g = result.body;
  // Sun-to-planet plus Earth-to-Sun gives Earth-to-planet.
  g = {result.planet.x + result.sun.x, result.planet.y + result.sun.y, result.planet.z + result.sun.z};
  result.delta0 = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
  // Replaces rounding residue with an exact zero, which also makes the light-time zero.
  if (planet == Planet::Earth) {
    g = {};
    result.delta0 = 0;
  }
  const double fac = 0.00578 * result.delta0 * 1e-4;  // light-time in days per AU, velocities in 1e-4 AU/day
  if (mode == GeoMode::Astrometric) {
    // Moves the body back to where it was when the light left; at 1 AU that is 0.00578 days, about
    // 499 seconds.
    g = {g.x - fac * bodyVelocity.x, g.y - fac * bodyVelocity.y, g.z - fac * bodyVelocity.z};
  } else if (mode == GeoMode::Apparent) {
    // Adding the Sun's geocentric velocity brings in the Earth's own motion as well.
    g = {g.x - fac * (bodyVelocity.x + sunVelocity.x), g.y - fac * (bodyVelocity.y + sunVelocity.y),
         g.z - fac * (bodyVelocity.z + sunVelocity.z)};
  }
  return result;
}

}  // namespace zelkor
