#include "geo/geocentric.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/language_message.h"
#include "geo/geo_math_error.h"
#include "geo/angle_units.h"

namespace zelkor {

namespace {

constexpr double kA = 6378137.0;
constexpr double kB = 6356752.314;
constexpr double kE2 = (kA * kA - kB * kB) / (kA * kA);
constexpr double kE2m = (kB * kB) / (kA * kA);  // 1 - e²
constexpr double kE4 = kE2 * kE2;
// Metres from the centre beyond which the earth's shape is lost in rounding.
constexpr double kFarOut = 1e30;

double PrimeVertical(double phi) {
  const double s = std::sin(phi);
  return kA / std::sqrt(1.0 - kE2 * s * s);
}

// Sine and cosine of the latitude (to a common factor) and the height.
struct Geodetic {
  double sinPhi, cosPhi, height;
};

// Vermeille's closed form (J. Geodesy 85, 2011) for an oblate ellipsoid. It
// solves the quartic for k, the ratio that scales the point onto its foot on
// the ellipsoid, through a cubic whose real root is taken by Cardano's
// formula outside the evolute (the astroid of the centres of curvature) and
// by the trigonometric form inside it, so no branch meets a cancellation. On
// the equatorial plane inside the evolute the normal is not unique: the
// two feet of the nearest normals are mirror images; the northern one is
// taken on the plane itself (z = +0 or -0).
Geodetic FromAxisDistance(double R, double z) {
  const double p = (R / kA) * (R / kA);
  const double q = kE2m * (z / kA) * (z / kA);
  const double r = (p + q - kE4) / 6;
  if (q == 0 && r <= 0) {
    // On the equatorial plane within e² a of the axis.
    const double zz = std::sqrt((kE4 - p) / kE2m);
    const double xx = std::sqrt(p);
    const double h = std::hypot(zz, xx);
    return {z < 0 ? -zz : zz, xx, -kA * kE2m * h / kE2};
  }
  const double s = kE4 * p * q / 4;
  const double r2 = r * r;
  const double r3 = r * r2;
  const double disc = s * (2 * r3 + s);
  double u = r;
  if (disc >= 0) {
    double t3 = s + r3;
    // Adding with the sign of t3 keeps the cube from cancelling to zero.
    t3 += t3 < 0 ? -std::sqrt(disc) : std::sqrt(disc);
    const double t = std::cbrt(t3);
    u += t + (t != 0 ? r2 / t : 0);
  } else {
    // Three real roots: the trigonometric form picks the right one.
    const double angle = std::atan2(std::sqrt(-disc), -(s + r3));
    u += 2 * r * std::cos(angle / 3);
  }
  const double v = std::sqrt(u * u + kE4 * q);
  // u + v, written without the cancellation where u < 0.
  const double uv = u < 0 ? kE4 * q / (v - u) : u + v;
  const double w = std::max(0.0, kE2 * (uv - q) / (2 * v));
  const double k = uv / (std::sqrt(uv + w * w) + w);
  const double d = k * R / (k + kE2);
  return {z / k, R / (k + kE2), (1 - kE2m / k) * std::hypot(d, z)};
}

}  // namespace

void WGS84ToXYZ(double latitude, double longitude, double height, double& x, double& y, double& z) {
  const double phi = latitude * kRadPerDeg;
  const double lambda = longitude * kRadPerDeg;
  const double n = PrimeVertical(phi);
  x = (n + height) * std::cos(phi) * std::cos(lambda);
  y = (n + height) * std::cos(phi) * std::sin(lambda);
  z = (n * kB * kB / (kA * kA) + height) * std::sin(phi);
}

void XYZToWGS84(double x, double y, double z, double& latitude, double& longitude, double& height) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    throw GeoMathError(LanguageMessageAnsi(1502, "coordinates are not finite numbers"));
  if (x == 0.0 && y == 0.0 && z == 0.0)
    throw GeoMathError(LanguageMessageAnsi(1503, "the centre of the earth has no latitude"));
  const double axisDistance = std::hypot(x, y);
  const double distance = std::hypot(axisDistance, z);
  // Only a distance beyond the largest double has no height.
  if (!std::isfinite(distance)) throw GeoMathError(LanguageMessageAnsi(1504, "coordinates too large"));
  // Far out the normal through the point passes the centre closer than the
  // distance's rounding unit: the latitude is the geocentric one, the height
  // the distance. The closed form would square coordinates out of range.
  const Geodetic g = distance > kFarOut ? Geodetic{z, axisDistance, distance} : FromAxisDistance(axisDistance, z);
  const double phi = std::atan2(g.sinPhi, g.cosPhi) * kDegPerRad;
  latitude = phi;
  longitude = std::atan2(y, x) * kDegPerRad;
  height = g.height;
}

}  // namespace zelkor
