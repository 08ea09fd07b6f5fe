/*
 * Converts between degrees and Cartesian coordinates on a sphere by way of a shifted polar angle;
 * the inverse rejects unusable ratios before taking the arccosine.
 */
#include "geo/geocentric_sphere.h"

#include <cmath>
#include <numbers>

#include "framework/language_message.h"
#include "geo/geo_math_error.h"
#include "geo/angle_units.h"

namespace zelkor {

namespace {
}  // namespace

void SphereToXYZ(double latitude, double longitude, double radius, double& x, double& y, double& z) {
  const double theta = (latitude + 90.0) * kRadPerDeg;
  const double lambda = longitude * kRadPerDeg;
  x = radius * std::sin(theta) * std::cos(lambda);
  y = radius * std::sin(theta) * std::sin(lambda);
  z = radius * std::cos(theta);
}

void XYZToSphere(double x, double y, double z, double radius, double& latitude, double& longitude) {
  if (radius == 0.0) throw GeoMathError(LanguageMessageAnsi(1505, "division by a radius of 0"));
  const double ratio = z / radius;
  // Written as a negated comparison so that a NaN ratio, which compares false, raises too.
  if (!(std::fabs(ratio) <= 1.0))
    throw GeoMathError(LanguageMessageAnsi(1506, "arccosine of a value beyond 1 (Z / radius)"));
  // Z = -radius gives acos(-1) = 180 degrees, hence latitude 90; X and Y affect only the
  // longitude.
  latitude = std::acos(ratio) * kDegPerRad - 90.0;
  longitude = std::atan2(y, x) * kDegPerRad;
}

}  // namespace zelkor
