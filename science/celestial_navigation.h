#pragma once
// Sight reduction for celestial navigation: the position of the Sun or a
// planet for a UT instant (Greenwich hour angle, declination, horizontal
// parallax), the computed altitude and azimuth for an assumed position, the
// altitude correction of a sextant sight and the intercept.
#include <cstdint>

#include "science/astro_time.h"

namespace zelkor {

// The bodies in the order the tool offers them.
enum class NavBody : int32_t { Sun, Venus, Mars, Jupiter, Saturn };
inline constexpr int32_t kNavBodyCount = 5;

Planet PlanetOf(NavBody body);

struct BodyFix {
  double mjd = 0;
  double siderealAngle = 0;  // Greenwich apparent sidereal time in degrees
  double rightAscension = 0;  // hours, apparent, true equinox of date
  double declination = 0;     // degrees
  double distance = 0;        // geometric, AU
  double parallax = 0;        // horizontal parallax, degrees
  double gha = 0;             // Greenwich hour angle, degrees, 0..360
};

// The body's apparent place at the given UT; the time parts may exceed their
// usual ranges (they are summed into hours).
BodyFix ComputeBody(int32_t day, int32_t month, int32_t year, double hour, double minute, double second,
                    NavBody body);

// Sidereal angle minus the right ascension, in 0..360.
double GreenwichHourAngle(double siderealAngle, double rightAscensionHours);

struct AltAz {
  double hc = 0;  // computed altitude, degrees
  double zn = 0;  // azimuth from north through east, degrees
};

// Altitude and azimuth for an assumed position (east longitude positive).
// At a pole or with the body at the zenith the azimuth is undefined; it is
// then 180 (0 for an observer south of the equator).
AltAz ComputeAltAz(double latitude, double eastLongitude, double gha, double declination);

// Refraction in arc minutes for a sextant altitude Hs in degrees from -1 (a
// body seen over a dipped horizon) to 90: Bennett's formula
// cot(Hs + 7.31 / (Hs + 4.4)), the almanac's, one curve through the horizon
// (about 34.5' there, 0 at the zenith). A plain 60 / Hs is good only high up
// and runs away near the horizon.
double Refraction(double sextantAltitude);

// Total altitude correction in arc minutes (refraction, semi-diameter and
// dip): 0.4 - R - 1.8 sqrt(height of eye in metres); 0 when the height is
// negative.
double AltitudeCorrection(double sextantAltitude, double heightOfEye);

// 60 x (observed - computed altitude), nautical miles, positive towards the body.
double Intercept(double observedAltitude, double computedAltitude);

}  // namespace zelkor
