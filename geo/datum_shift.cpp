/*
 * Supplies the geocentric steps that WGS84ToGK and GKToWGS84 chain together: geodetic to
 * geocentric on the source ellipsoid, the datum shift, then back to geodetic on the target
 * ellipsoid. No state is kept, and coordinates come in by value, so an output may be the same
 * variable as an input.
 */
#include "geo/datum_shift.h"

#include <cmath>

#include "geo/ellipsoid.h"

namespace zelkor {

namespace {

// Translation (m), rotations (rad) and scale of the WGS84 -> Bessel direction.
constexpr double kTx = -598.095;
constexpr double kTy = -73.707;
constexpr double kTz = -418.197;
constexpr double kRx = 9.79323636e-07;
constexpr double kRy = 2.18166156e-07;
constexpr double kRz = 1.19021759e-05;
constexpr double kScale = 0.9999933;

}  // namespace

TEllipsoidShape EllipsoidShapeOf(int number) {
  TEllipsoidShape e{};
  GetEllipsoidAxes(number, e.a, e.b);
  e.e2 = (e.a * e.a - e.b * e.b) / (e.a * e.a);
  return e;
}

void GeodeticToGeocentric(const TEllipsoidShape& e, double phi, double lambda, double h, double& x,
                          double& y, double& z) {
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  // The prime vertical radius grows from a at the equator to a²/b at the pole, where z below
  // becomes b + h.
  const double n = e.a / std::sqrt(1.0 - e.e2 * sinPhi * sinPhi);
  x = (n + h) * cosPhi * std::cos(lambda);
  y = (n + h) * cosPhi * std::sin(lambda);
  z = (n * e.b * e.b / (e.a * e.a) + h) * sinPhi;
}

void GeocentricToGeodetic(const TEllipsoidShape& e, double x, double y, double z, double& phi,
                          double& lambda) {
  const double p = std::sqrt(x * x + y * y);
  // The plain arctangents of the quotients wherever the denominators are
  // positive (everywhere off the axis); atan2 on the axis itself.
  const double theta = p > 0 ? std::atan(z * e.a / (p * e.b)) : std::atan2(z * e.a, p * e.b);
  const double sinT = std::sin(theta);
  const double cosT = std::cos(theta);
  const double num = z + e.e2 * e.a * e.a / e.b * sinT * sinT * sinT;
  const double den = p - e.e2 * e.a * cosT * cosT * cosT;
  // On the axis p is 0 and den is not positive, so atan2 gives a latitude of about 90 degrees
  // without a division; the longitude there comes out as 0 for x = y = 0.
  phi = den > 0 ? std::atan(num / den) : std::atan2(num, den);
  lambda = std::atan2(y, x);
}

void ShiftWGS84ToBessel(double x, double y, double z, double& xOut, double& yOut, double& zOut) {
  xOut = kScale * (x - kRz * y - kRy * z) + kTx;
  yOut = kScale * (kRz * x + y + kRx * z) + kTy;
  zOut = kScale * (kRy * x - kRx * y + z) + kTz;
}

// The translation comes off last, although the forward shift also adds it last, so a round trip
// misses by several millimetres: kRz times kTx alone is about 7 mm.
void ShiftBesselToWGS84(double x, double y, double z, double& xOut, double& yOut, double& zOut) {
  xOut = (x + kRz * y + kRy * z) / kScale - kTx;
  yOut = (-kRz * x + y - kRx * z) / kScale - kTy;
  zOut = (-kRy * x + kRx * y + z) / kScale - kTz;
}

}  // namespace zelkor
