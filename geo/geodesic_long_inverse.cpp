#include "geo/geodesic_long_inverse.h"

#include <cmath>
#include <utility>

#include "geo/geodesic_angles.h"

namespace zelkor {
namespace {


// Sine and cosine of the reduced latitude of a geodetic latitude.
struct TReduced {
  double s, c;
};

TReduced ReducedLatitude(double lat, double f) {
  double s = (1 - f) * std::sin(lat * kDegToRad);
  double c = std::cos(lat * kDegToRad);
  // The cosine of 90 degrees in radians is 6e-17, not 0: keep it so, which
  // keeps every azimuth defined at the poles.
  const double n = std::hypot(s, c);
  return {s / n, c / n};
}

// The geodesic leaving point 1 (reduced latitude b1, with b1 <= 0 and
// |b1| >= |b2|) at azimuth alpha1 in [0, pi] reaches the reduced latitude b2
// heading north (or along the equator). Everything known about it there.
struct TArc {
  double lambda;  // longitude gained on the ellipsoid
  double sigma;   // arc on the auxiliary sphere
  double cos2sm;  // cos(sigma1 + sigma2)
  double c2a;     // cos^2 of the equator-crossing azimuth
  double alpha2;  // azimuth on arrival
};

TArc FollowGeodesic(TReduced b1, TReduced b2, double alpha1, double f) {
  const double sa1 = std::sin(alpha1), ca1 = std::cos(alpha1);
  const double salp0 = sa1 * b1.c;  // Clairaut's constant
  const double calp0 = std::hypot(ca1, sa1 * b1.s);
  // cos(alpha2) cos(b2) from Clairaut's relation; the square's difference term
  // is written so that it keeps its digits near the poles and the equator.
  const double diff = b1.c < -b1.s ? (b2.c - b1.c) * (b2.c + b1.c) : (b1.s - b2.s) * (b1.s + b2.s);
  const double ca2cb2 = std::sqrt(std::max(0.0, ca1 * ca1 * b1.c * b1.c + diff));
  const double sigma1 = std::atan2(b1.s, ca1 * b1.c);          // in [-pi, 0]
  const double sigma2 = std::atan2(b2.s, ca2cb2);              // in [-pi/2, pi/2]
  const double omega1 = std::atan2(salp0 * b1.s, ca1 * b1.c);  // in [-pi, 0]
  const double omega2 = std::atan2(salp0 * b2.s, ca2cb2);      // in [-pi/2, pi/2]
  TArc arc;
  arc.sigma = sigma2 - sigma1;
  arc.cos2sm = std::cos(sigma1 + sigma2);
  arc.c2a = calp0 * calp0;
  // Vincenty's series for the longitude on the ellipsoid from the one on the
  // auxiliary sphere.
  const double c = ((-3 * arc.c2a + 4) * f + 4) * arc.c2a * f / 16;
  const double e = 2 * arc.cos2sm * arc.cos2sm - 1;
  const double series = arc.sigma + c * std::sin(arc.sigma) * (arc.cos2sm + c * std::cos(arc.sigma) * e);
  arc.lambda = (omega2 - omega1) - (1 - c) * f * salp0 * series;
  arc.alpha2 = std::atan2(salp0, ca2cb2);
  return arc;
}

}  // namespace

double DistanceFromArc(double a, double f, double c2a, double sigma, double cos2sm) {
  const double r = 1 - f;
  double x = std::sqrt((1 / (r * r) - 1) * c2a + 1) + 1;
  x = (x - 2) / x;
  const double c = (x * x / 4 + 1) / (1 - x);
  const double d = (0.375 * x * x - 1) * x;
  const double e = 2 * cos2sm * cos2sm - 1;
  const double sy = std::sin(sigma), cy = std::cos(sigma);
  const double s = 1 - 2 * e;
  return ((((sy * sy * 4 - 3) * s * cos2sm * d / 6 - e * cy) * d / 4 + cos2sm) * sy * d + sigma) * c * a * r;
}

// The pair is first brought into one arrangement by the ellipsoid's
// symmetries: point 1 the one farther from the equator and south of it (or
// on it), point 2 east of it by 0 to 180 degrees. There the longitude the
// geodesic gains before it reaches point 2's latitude grows with the starting
// azimuth from 0 (due north) to 180 degrees (over the south pole), so the
// azimuth is found by bisection: slow, but it cannot fail where the
// longitude iteration does, near the antipode.
bool LongInverse(double lat1, double lon1, double lat2, double lon2, double a, double f, TLongInverse& out) {
  if (!std::isfinite(lat1) || !std::isfinite(lon1) || !std::isfinite(lat2) || !std::isfinite(lon2) ||
      std::fabs(lat1) > 90 || std::fabs(lat2) > 90) {
    return false;
  }
  double lon12 = std::remainder(lon2 - lon1, 360.0);  // in [-180, 180]
  const bool swapped = std::fabs(lat1) < std::fabs(lat2);
  if (swapped) {
    std::swap(lat1, lat2);
    lon12 = -lon12;
  }
  // Both points on the equator (after the swap, lat1 == 0 means that): the
  // routes north and south of it are equally short; the mirror picks north.
  const bool mirroredNS = lat1 > 0 || lat1 == 0;
  if (mirroredNS) {
    lat1 = -std::fabs(lat1);
    lat2 = -lat2;
  }
  const bool mirroredEW = lon12 < 0;
  if (mirroredEW) lon12 = -lon12;

  const TReduced b1 = ReducedLatitude(lat1, f), b2 = ReducedLatitude(lat2, f);
  const double target = lon12 * kDegToRad;
  double lo = 0, hi = GeoPi;
  while (true) {
    const double mid = (lo + hi) / 2;
    if (mid <= lo || mid >= hi) break;
    (FollowGeodesic(b1, b2, mid, f).lambda < target ? lo : hi) = mid;
  }
  const double alpha1 = (lo + hi) / 2;
  const TArc arc = FollowGeodesic(b1, b2, alpha1, f);

  double az1 = alpha1 * kRadToDeg, az2 = arc.alpha2 * kRadToDeg;
  if (mirroredEW) az1 = -az1, az2 = -az2;
  if (mirroredNS) az1 = 180 - az1, az2 = 180 - az2;
  if (swapped) {
    const double back1 = az2 + 180, back2 = az1 + 180;
    az1 = back1;
    az2 = back2;
  }
  out.distance = DistanceFromArc(a, f, arc.c2a, arc.sigma, arc.cos2sm);
  out.azimuth1 = NormalizeAngle(az1);
  out.azimuth2 = NormalizeAngle(az2);
  return std::isfinite(out.distance);
}

}  // namespace zelkor
