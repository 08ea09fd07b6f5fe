#include "geo/geodesic.h"

#include <cmath>

#include "geo/ellipsoid.h"
#include "geo/geodesic_angles.h"
#include "geo/geodesic_long_inverse.h"

namespace zelkor {

namespace {


// 1e-16 is below one unit in the last place of longitudes beyond half a
// radian: the iteration then flips between two neighbouring doubles and never
// settles. 1e-15 settles wherever the method converges at all.
constexpr double kInverseTolerance = 1e-15;
constexpr int kInverseMaxSteps = 100;

constexpr double kDirectTolerance = 1e-14;
// The direct iteration settles in a few steps; the bound only keeps a
// pathological input from turning forever.
constexpr int kDirectMaxSteps = 100;

}  // namespace

// Vincenty's inverse in the arrangement of the National Geodetic Survey's
// program INVERSE; the variable names follow it. Angles in radians inside.
bool EllipsoidInverse(double lat1, double lon1, double lat2, double lon2, std::int32_t ellipsoid,
                      double& distance, double& forwardAzimuth, double& backAzimuth) {
  const bool valid = std::isfinite(lon1) && std::isfinite(lon2) && std::fabs(lat1) <= 90 && std::fabs(lat2) <= 90;
  if (!valid) return false;
  if (lat1 == lat2 && lon1 == lon2) {
    distance = forwardAzimuth = backAzimuth = 0;
    return true;
  }
  double a, f;
  GetEllipsoid(ellipsoid, a, f);
  const double phi1 = lat1 * kDegToRad;
  const double lam1 = lon1 * kDegToRad;
  const double phi2 = lat2 * kDegToRad;
  const double lam2 = lon2 * kDegToRad;

  const double r = 1 - f;
  double tu1 = r * std::tan(phi1);
  double tu2 = r * std::tan(phi2);
  const double cu1 = 1 / std::sqrt(tu1 * tu1 + 1);
  const double su1 = cu1 * tu1;
  const double cu2 = 1 / std::sqrt(tu2 * tu2 + 1);
  double s = cu1 * cu2;
  const double baz0 = s * tu2;
  const double faz0 = baz0 * tu1;
  double x = lam2 - lam1;
  double d = x + 1;

  double sx = 0, cx = 0, sy = 0, cy = 0, y = 0, c2a = 0, cz = 0, e = 0, c = 0;
  int steps = 0;
  while (std::fabs(d - x) > kInverseTolerance && steps < kInverseMaxSteps) {
    sx = std::sin(x);
    cx = std::cos(x);
    tu1 = cu2 * sx;
    tu2 = baz0 - su1 * cu2 * cx;
    sy = std::sqrt(tu1 * tu1 + tu2 * tu2);
    if (sy == 0) {  // the points coincide on the auxiliary sphere
      distance = forwardAzimuth = backAzimuth = 0;
      return true;
    }
    cy = s * cx + faz0;
    y = std::atan2(sy, cy);
    const double sa = s * sx / sy;
    c2a = 1 - sa * sa;
    cz = 2 * faz0;
    if (c2a > 0) cz = cy - cz / c2a;
    e = 2 * cz * cz - 1;
    c = ((-3 * c2a + 4) * f + 4) * c2a * f / 16;
    d = x;
    x = ((e * cy * c + cz) * sy * c + y) * sa;
    x = (1 - c) * x * f + lam2 - lam1;
    ++steps;
  }

  if (steps >= kInverseMaxSteps) {
    // Near the antipode the longitude iteration does not settle; the direct
    // problem solved for the starting azimuth finds the same geodesic there.
    TLongInverse solved{};
    if (!LongInverse(lat1, lon1, lat2, lon2, a, f, solved)) return false;
    distance = solved.distance;
    forwardAzimuth = solved.azimuth1;
    backAzimuth = NormalizeAngle(solved.azimuth2 + 180);
    return true;
  }

  const double faz = AdjustAzimuthRad(std::atan2(tu1, tu2));
  const double baz = AdjustAzimuthRad(std::atan2(cu1 * sx, baz0 * cx - su1 * cu2) + GeoPi);
  distance = DistanceFromArc(a, f, c2a, y, cz);
  forwardAzimuth = faz * kRadToDeg;
  backAzimuth = baz * kRadToDeg;
  return std::isfinite(distance) && std::isfinite(forwardAzimuth) && std::isfinite(backAzimuth);
}

bool CalcProjection(double lat1, double lon1, double lat2, double lon2, std::int32_t ellipsoid,
                    double& distance, double& bearing) {
  double back;
  return EllipsoidInverse(lat1, lon1, lat2, lon2, ellipsoid, distance, bearing, back);
}

double GeodeticDistance(double lat1, double lon1, double lat2, double lon2) {
  double distance = 0, bearing = 0;
  return CalcProjection(lat1, lon1, lat2, lon2, 0, distance, bearing) ? distance : 0;
}

// Vincenty's direct in the arrangement of the National Geodetic Survey's
// program FORWARD; the variable names follow it.
void MakeProjection(double lat1, double lon1, double distance, double bearing,
                    std::int32_t ellipsoid, double& lat2, double& lon2) {
  double azimuth2 = 0;
  MakeProjection(lat1, lon1, distance, bearing, ellipsoid, lat2, lon2, azimuth2);
}

void MakeProjection(double lat1, double lon1, double distance, double bearing,
                    std::int32_t ellipsoid, double& lat2, double& lon2, double& azimuth2) {
  double a, f;
  GetEllipsoid(ellipsoid, a, f);
  const double phi1 = lat1 * kDegToRad;
  const double lam1 = lon1 * kDegToRad;
  const double alpha = bearing * kDegToRad;

  const double r = 1 - f;
  double tu = r * std::tan(phi1);
  const double sf = std::sin(alpha);
  const double cf = std::cos(alpha);
  // baz = 2 atan2(tu, cf) (0 when cf is exactly 0) enters only as cos(baz + y);
  // its sine and cosine follow from tu and cf by the double-angle formulas.
  double sbaz = 0, cbaz = 1;
  if (cf != 0) {
    const double n2 = tu * tu + cf * cf;
    sbaz = 2 * tu * cf / n2;
    cbaz = (cf * cf - tu * tu) / n2;
  }
  const double cu = 1 / std::sqrt(tu * tu + 1);
  const double su = tu * cu;
  const double sa = cu * sf;
  const double c2a = 1 - sa * sa;
  double x = std::sqrt((1 / (r * r) - 1) * c2a + 1) + 1;
  x = (x - 2) / x;
  double c = 1 - x;
  c = (x * x / 4 + 1) / c;
  double d = (0.375 * x * x - 1) * x;
  tu = distance / (r * a * c);
  double y = tu;

  double sy = 0, cy = 0, cz = 0, e = 0;
  double change = 2e-14;
  for (int steps = 0; change > kDirectTolerance && steps < kDirectMaxSteps; ++steps) {
    sy = std::sin(y);
    cy = std::cos(y);
    cz = cbaz * cy - sbaz * sy;  // cos(baz + y)
    e = 2 * cz * cz - 1;
    c = y;
    x = e * cy;
    y = 2 * e - 1;
    y = (((sy * sy * 4 - 3) * y * cz * d / 6 + x) * d / 4 - cz) * sy * d + tu;
    change = std::fabs(y - c);
  }

  const double baz = cu * cy * cf - su * sy;
  azimuth2 = AdjustAzimuthRad(std::atan2(sa, baz)) * kRadToDeg;
  c = r * std::sqrt(sa * sa + baz * baz);
  d = su * cy + cu * sy * cf;
  const double phi2 = AdjustLatitudeRad(std::atan2(d, c));
  c = cu * cy - su * sy * cf;
  x = std::atan2(sy * sf, c);
  c = ((-3 * c2a + 4) * f + 4) * c2a * f / 16;
  d = ((e * cy * c + cz) * sy * c + y) * sa;
  const double lam2 = AdjustLongitudeRad(lam1 + x - (1 - c) * d * f);
  lat2 = phi2 * kRadToDeg;
  lon2 = lam2 * kRadToDeg;
}

}  // namespace zelkor
