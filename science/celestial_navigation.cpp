/*
 * Reduces a sight in steps that share no state. ComputeBody turns a UT instant into a body's
 * apparent place and hour angle; ComputeAltAz takes that gha and declination to an assumed
 * position; Intercept compares the computed altitude with an observed one. Angles are in degrees
 * and right ascension in hours, while refraction and altitude correction are in arc minutes.
 */
#include "science/celestial_navigation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "science/astro_series.h"

namespace zelkor {

Planet PlanetOf(NavBody body) {
  switch (body) {
    case NavBody::Venus: return Planet::Venus;
    case NavBody::Mars: return Planet::Mars;
    case NavBody::Jupiter: return Planet::Jupiter;
    case NavBody::Saturn: return Planet::Saturn;
    default: return Planet::Sun;
  }
}

double GreenwichHourAngle(double siderealAngle, double rightAscensionHours) {
  // One added turn is enough while both inputs lie within one turn: 10 degrees and 2 h give 10 -
  // 30 = -20, so 340.
  double gha = siderealAngle - rightAscensionHours * 360 / 24;
  if (gha < 0) gha += 360;
  return gha;
}

BodyFix ComputeBody(int32_t day, int32_t month, int32_t year, double hour, double minute, double second,
                    NavBody body) {
  BodyFix fix;
  const double ut = hour + minute / 60 + second / 3600;
  fix.mjd = MJD(day, month, year, ut);
  fix.siderealAngle = 15 * GreenwichApparentSiderealTime(fix.mjd);
  const double t = JulianCenturies(fix.mjd);
  const EclipticPosition sun = SunPosition(t);
  EclipticPosition helio;  // stays 0 for the Sun
  switch (body) {
    case NavBody::Venus: helio = VenusPosition(t); break;
    case NavBody::Mars: helio = MarsPosition(t); break;
    case NavBody::Jupiter: helio = JupiterPosition(t); break;
    case NavBody::Saturn: helio = SaturnPosition(t); break;
    default: break;
  }
  GeoCentricResult geo =
      GeoCentric(t, helio.l, helio.b, helio.r, sun.l, sun.b, sun.r, PlanetOf(body), GeoMode::Apparent);
  Vector3& v = geo.body;
  // Both calls rotate v in place. Nutation is applied to equatorial axes, so it must come after
  // the conversion.
  EclipticToEquatorial(t, v.x, v.y, v.z);
  NutationEquatorial(t, v.x, v.y, v.z);
  double r = 0, ra = 0;
  Polar(v.x, v.y, v.z, r, fix.declination, ra);
  fix.rightAscension = ra / 15;
  fix.distance = geo.delta0;
  // Earth's radius over the distance, both in km; at 1 AU this is about 0.0024 degrees.
  fix.parallax = ArcSinDeg(6378.14 / (geo.delta0 * 149597870));
  fix.gha = GreenwichHourAngle(fix.siderealAngle, fix.rightAscension);
  return fix;
}

AltAz ComputeAltAz(double latitude, double eastLongitude, double gha, double declination) {
  // May pass 360 or be negative, since only its sine and cosine are used.
  const double lha = gha + eastLongitude;
  AltAz result;
  result.hc = ArcSinDeg(SinDeg(latitude) * SinDeg(declination) +
                        CosDeg(latitude) * CosDeg(declination) * CosDeg(lha));
  const double denominator = CosDeg(latitude) * CosDeg(result.hc);
  if (std::fabs(denominator) < 1e-7) {  // within a few microdegrees of a pole or the zenith
    result.zn = latitude < 0 ? 0 : 180;
    return result;
  }
  // The arc cosine covers 0 to 180 only; a positive sine of the hour angle puts the body in the
  // west, hence 360 - z.
  const double z = ArcCosDeg((SinDeg(declination) - SinDeg(latitude) * SinDeg(result.hc)) / denominator);
  result.zn = SinDeg(lha) > 0 ? 360 - z : z;
  return result;
}

double Refraction(double sextantAltitude) {
  const double cotangent = 1 / std::tan((sextantAltitude + 7.31 / (sextantAltitude + 4.4)) * std::numbers::pi / 180);
  return std::max(0.0, cotangent);  // the formula dips a hundredth of a minute below 0 at the zenith
}

double AltitudeCorrection(double sextantAltitude, double heightOfEye) {
  // Also keeps a negative number out of the square root.
  if (heightOfEye < 0) return 0;
  // At 45 degrees from 4 m: 0.4 - 0.99 - 3.6, about -4.2 minutes.
  return 0.4 - Refraction(sextantAltitude) - 1.8 * std::sqrt(heightOfEye);
}

double Intercept(double observedAltitude, double computedAltitude) {
  return 60 * (observedAltitude - computedAltitude);
}

}  // namespace zelkor
