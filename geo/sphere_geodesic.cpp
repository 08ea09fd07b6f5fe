#include "geo/sphere_geodesic.h"

#include <algorithm>
#include <cmath>

#include "geo/geodesic_angles.h"

namespace zelkor {

namespace {


// Rounding can carry a cosine or sine a hair beyond 1; acos and asin would
// then give NaN for what are identical or polar points.
double Unit(double v) { return std::clamp(v, -1.0, 1.0); }

// Brings a huge angle near the range first, so that the step-by-2-pi loops of
// the callers always end; ordinary angles are left alone, so their rounding is
// that of the plain loops.
double Tame(double radians) {
  return std::fabs(radians) > 1e6 ? std::fmod(radians, 2 * GeoPi) : radians;
}

}  // namespace

void SphereProjection(double lat1, double lon1, double distance, double bearing, double radius,
                      double& lat2, double& lon2) {
  const double phi1 = lat1 * kDegToRad;
  const double lam1 = lon1 * kDegToRad;
  const double tc = -bearing * kDegToRad;  // west-positive course
  const double delta = distance / radius;

  const double phi2 =
      std::asin(Unit(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(tc)));
  double lam2;
  if (std::fabs(std::cos(phi1)) < 1e-6) {  // from a pole
    lam2 = Tame(GeoPi + tc);
    while (lam2 <= -GeoPi) lam2 += 2 * GeoPi;
    while (lam2 > GeoPi) lam2 -= 2 * GeoPi;
  } else {
    const double dlam = std::atan2(std::sin(tc) * std::sin(delta) * std::cos(phi1),
                                   std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    lam2 = Tame(lam1 + GeoPi - dlam);
    while (lam2 > 2 * GeoPi) lam2 -= 2 * GeoPi;
    while (lam2 < 0) lam2 += 2 * GeoPi;
    lam2 -= GeoPi;
  }
  lat2 = phi2 * kRadToDeg;
  lon2 = lam2 * kRadToDeg;
}

bool SphereCalcProjection(double lat1, double lon1, double lat2, double lon2, double radius,
                          double& distance, double& bearing) {
  const double phi1 = lat1 * kDegToRad;
  const double lam1 = lon1 * kDegToRad;
  const double phi2 = lat2 * kDegToRad;
  const double lam2 = lon2 * kDegToRad;
  // The central angle in the atan2 form: exact from identical points to the
  // antipode, where an arccosine resolves no better than about 0.1 m.
  const double dlam12 = lam2 - lam1;
  const double cross_east = std::cos(phi2) * std::sin(dlam12);
  const double cross_north =
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dlam12);
  const double delta = std::atan2(std::hypot(cross_east, cross_north),
                                  std::sin(phi1) * std::sin(phi2) +
                                      std::cos(phi1) * std::cos(phi2) * std::cos(dlam12));
  distance = delta * radius;

  const double halfPi = GeoPi / 180 * 90;
  double b;
  if (std::fabs(phi1 + halfPi) < 1e-6 || std::fabs(phi1 - halfPi) < 1e-6) {
    // At a pole every direction is south (north); the bearing is read against
    // the meridian of the second point.
    b = Tame(GeoPi - lam2);
  } else {
    // The atan2 form holds at every distance; an acos of the bearing's cosine
    // loses all precision for points a few hundred metres apart.
    const double dlam = lam2 - lam1;
    b = std::atan2(std::sin(dlam) * std::cos(phi2),
                   std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dlam));
  }
  while (b < 0) b += 2 * GeoPi;
  while (b >= 2 * GeoPi) b -= 2 * GeoPi;
  bearing = b * kRadToDeg;
  return true;
}

}  // namespace zelkor
