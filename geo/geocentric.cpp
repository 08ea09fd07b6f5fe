#include "geo/geocentric.h"

#include <cmath>
#include <numbers>

#include "framework/language_message.h"
#include "geo/geo_math_error.h"

namespace zelkor {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kA = 6378137.0;
constexpr double kB = 6356752.314;
constexpr double kE2 = (kA * kA - kB * kB) / (kA * kA);

double PrimeVertical(double phi) {
  const double s = std::sin(phi);
  return kA / std::sqrt(1.0 - kE2 * s * s);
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
    throw GeoMathError(LanguageMessageAnsi(1502, "XYZToWGS84: coordinates are not finite numbers"));
  if (x == 0.0 && y == 0.0 && z == 0.0)
    throw GeoMathError(LanguageMessageAnsi(1503, "XYZToWGS84: the centre of the earth has no latitude"));

  const double p = std::sqrt(x * x + y * y);
  const double theta = std::atan2(z * kA, p * kB);
  const double sinT = std::sin(theta);
  const double cosT = std::cos(theta);
  const double phi = std::atan2(z + kE2 * kA * kA / kB * sinT * sinT * sinT,
                                p - kE2 * kA * cosT * cosT * cosT);
  const double lambda = std::atan2(y, x);
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);
  // p / cos φ - N loses every digit close to the axis (at X = Y = 0 it gives
  // -N, about -6.4e6 m); the projection onto the normal is the same height
  // and stays exact there.
  if (std::fabs(cosPhi) < 1e-3)
    height = p * cosPhi + z * sinPhi - kA * std::sqrt(1.0 - kE2 * sinPhi * sinPhi);
  else
    height = p / cosPhi - PrimeVertical(phi);
  // Squares of coordinates beyond about 1e154 m overflow.
  if (!std::isfinite(height)) throw GeoMathError(LanguageMessageAnsi(1504, "XYZToWGS84: coordinates too large"));
  latitude = phi * kDegPerRad;
  longitude = lambda * kDegPerRad;
}

}  // namespace zelkor
