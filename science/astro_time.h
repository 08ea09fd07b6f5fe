#pragma once
// Astronomical time, angle and coordinate helpers: the low-precision routines
// under the Sun and planet series and the celestial navigation tool. Angles in
// degrees unless stated, distances in astronomical units, T in Julian
// centuries since J2000 (T = (MJD - 51544.5) / 36525). The constants are the
// published literals of these routines (P2 and RAD are not 2 pi and pi / 180
// to the last bit), so that results reproduce the published figures.
#include <cstdint>

namespace zelkor {

inline constexpr double kP2 = 6.283185307;
inline constexpr double kRad = 0.0174532925199433;

// Modified Julian Date of a calendar date at hour (UT); Julian calendar up to
// 4 October 1582, Gregorian after. The date is not checked.
double MJD(int32_t day, int32_t month, int32_t year, double hour);
// Local mean sidereal time in hours, 0 <= result < 24; lambda is the longitude
// counted positive to the west. Lambda 0 gives Greenwich mean sidereal time.
double LocalSiderealTime(double mjd, double lambda);
// Greenwich apparent sidereal time in hours, 0 <= result < 24: the mean one
// plus the equation of the equinoxes (the nutation in longitude seen along the
// true equator, up to about a second of time). The almanac's hour angles are
// counted from it.
double GreenwichApparentSiderealTime(double mjd);
// Fractional part, 0 <= result < 1 (also for negative x).
double Frac(double x);
// T of an MJD.
double JulianCenturies(double mjd);

double SinDeg(double x);
double CosDeg(double x);
// Arguments beyond +-1 (rounding at the zenith or on the meridian) count as +-1,
// so neither ever returns NaN for a finite argument.
double ArcSinDeg(double x);
double ArcCosDeg(double x);
// -180 < result <= 180; y first; (0, 0) gives 0.
double ArcTan2Deg(double y, double x);

// Rectangular to polar: r, theta (latitude or declination, -90..90) and phi
// (longitude or right ascension, 0 <= phi < 360).
void Polar(double x, double y, double z, double& r, double& theta, double& phi);
// Ecliptic to equatorial rectangular coordinates, mean equinox of date.
void EclipticToEquatorial(double t, double& x, double& y, double& z);
// Mean to true equator and equinox of date (five-term nutation).
void NutationEquatorial(double t, double& x, double& y, double& z);
// The nutation in longitude and obliquity, radians, as NutationEquatorial uses them.
void Nutation(double t, double& dpsi, double& deps);

struct Vector3 {
  double x = 0, y = 0, z = 0;
};

// Polar coordinates and their rates (l, b in 1e-4 rad/day, r in 1e-4 AU/day)
// to rectangular position and velocity (1e-4 AU/day).
void PositionVelocity(double l, double b, double r, double dl, double db, double dr, Vector3& position,
                      Vector3& velocity);

// Planet numbers of GeoCentric.
enum class Planet : int32_t { Sun, Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };
enum class GeoMode : int32_t { Geometric, Astrometric, Apparent };

struct GeoCentricResult {
  Vector3 planet;  // heliocentric, rectangular
  Vector3 sun;     // the Sun, geocentric
  Vector3 body;    // the planet, geocentric (light-time, aberration by mode)
  double delta0 = 0;  // geometric geocentric distance
};

// Geocentric ecliptic rectangular coordinates of a planet from its
// heliocentric (lp, bp, rp) and the Sun's geocentric (ls, bs, rs) ecliptic
// coordinates, both of the mean equinox of date. Planet numbers outside 0..9
// (cast from an integer) leave the planet's rates at 0.
GeoCentricResult GeoCentric(double t, double lp, double bp, double rp, double ls, double bs, double rs,
                            Planet planet, GeoMode mode);

}  // namespace zelkor
