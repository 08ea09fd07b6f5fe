#include "geo/geodesic_angles.h"

#include <cmath>

namespace zelkor {

double NormalizeAngle(double angle) {
  // The remainder first, so that huge or infinite angles cannot keep the loops
  // below turning; for ordinary angles it changes nothing, since stepping by
  // 360 is exact there.
  angle = std::fmod(angle, 360.0);
  while (angle < 0) angle += 360;
  while (angle >= 360) angle -= 360;
  return angle;
}

double FloatMod(double x, double y) {
  // A double floor: the quotient may be far beyond a 32-bit integer.
  return x - y * std::floor(x / y);
}

double DegreesFromMinuteDigits(double g, double m, double d1, double d2, double d3) {
  return g + m / 60 + d1 / 600 + d2 / 6000 + d3 / 60000;
}

double AdjustLongitudeRad(double a) { return FloatMod(a + GeoPi, 2 * GeoPi) - GeoPi; }

double AdjustAzimuthRad(double a) { return FloatMod(a, 2 * GeoPi); }

double AdjustLatitudeRad(double a) { return FloatMod(a + GeoPi / 2, 2 * GeoPi) - GeoPi / 2; }

}  // namespace zelkor
