#include "geo/geodesic_crossing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geo/geodesic.h"
#include "geo/geodesic_angles.h"

namespace zelkor {
namespace {

// Radius of the sphere that gives the first estimate (the mean radius of WGS84).
constexpr double kMeanRadius = 6371008.8;
// Longer than any geodesic that can still be the shortest way to a point.
constexpr double kHalfCircumference = 2.01e7;
constexpr int kMaxSteps = 60;
// Beyond this distance from an observer (95 % of half the meridian) a sphere
// estimate may lie on the wrong side of the antipode.
constexpr double kNearAntipode = 1.9e7;
// Steps below this are rounding noise: the estimate has settled.
constexpr double kSettledStep = 1e-9;
// A crossing that still moves by a millimetre is not found.
constexpr double kFoundStep = 1e-3;

struct TVec {
  double x, y, z;
};
TVec Cross(TVec a, TVec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(TVec a, TVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(TVec a) { return std::sqrt(Dot(a, a)); }
TVec Scaled(TVec a, double k) { return {a.x * k, a.y * k, a.z * k}; }

struct TRay {
  double lat, lon, bearing;
};

// The observer on the unit sphere and the great circle's normal for its bearing.
void SphereRay(const TRay& r, TVec& at, TVec& normal) {
  const double phi = r.lat * kDegToRad, lam = r.lon * kDegToRad, b = r.bearing * kDegToRad;
  at = {std::cos(phi) * std::cos(lam), std::cos(phi) * std::sin(lam), std::sin(phi)};
  const TVec north = {-std::sin(phi) * std::cos(lam), -std::sin(phi) * std::sin(lam), std::cos(phi)};
  const TVec east = {-std::sin(lam), std::cos(lam), 0};
  const TVec heading = {std::cos(b) * north.x + std::sin(b) * east.x,
                        std::cos(b) * north.y + std::sin(b) * east.y,
                        std::cos(b) * north.z + std::sin(b) * east.z};
  normal = Cross(at, heading);
}

// Signed arc (radians) from the observer along its great circle to the point c.
double SphereArc(TVec at, TVec normal, TVec c) { return std::atan2(Dot(Cross(at, c), normal), Dot(at, c)); }

// The point at signed distance s along a ray and the direction the geodesic
// travels there (forwards along the bearing).
struct TRayPoint {
  double lat, lon, azimuth;
};
TRayPoint Along(const TRay& r, double s) {
  TRayPoint p{};
  if (s >= 0) {
    MakeProjection(r.lat, r.lon, s, r.bearing, 0, p.lat, p.lon, p.azimuth);
  } else {
    MakeProjection(r.lat, r.lon, -s, r.bearing + 180, 0, p.lat, p.lon, p.azimuth);
    p.azimuth = NormalizeAngle(p.azimuth + 180);
  }
  return p;
}

// Newton's method on the two distances: at the current points X1 and X2 of
// the two geodesics, both are taken as straight lines in the tangent plane at
// X1 (X2 placed by the geodesic from X1, the direction of geodesic 2 carried
// over along it), and the distances move to where those lines cross. The
// error of the plane shrinks with the square of the gap, so a few steps reach
// the rounding noise of the geodesic routines.
bool Refine(const TRay rays[2], double s[2]) {
  double lastStep = std::numeric_limits<double>::infinity();
  for (int i = 0; i < kMaxSteps; ++i) {
    const TRayPoint x1 = Along(rays[0], s[0]), x2 = Along(rays[1], s[1]);
    double gap = 0, toX2 = 0, back = 0;
    if (!EllipsoidInverse(x1.lat, x1.lon, x2.lat, x2.lon, 0, gap, toX2, back)) return false;
    double step = 0;
    if (gap > 0) {
      // At X2 the geodesic from X1 travels on back + 180; geodesic 2 keeps its
      // angle to it when carried over to X1.
      const double a1 = x1.azimuth * kDegToRad;
      const double a2 = (toX2 + x2.azimuth - (back + 180)) * kDegToRad;
      const double bx = gap * std::sin(toX2 * kDegToRad), by = gap * std::cos(toX2 * kDegToRad);
      const double u1x = std::sin(a1), u1y = std::cos(a1), u2x = std::sin(a2), u2y = std::cos(a2);
      const double det = u2x * u1y - u1x * u2y;  // sin of the crossing angle
      if (!(std::fabs(det) > 1e-12)) return false;
      const double d1 = (u2x * by - bx * u2y) / det;
      const double d2 = (u1x * by - bx * u1y) / det;
      s[0] += d1;
      s[1] += d2;
      step = std::max(std::fabs(d1), std::fabs(d2));
    }
    if (!std::isfinite(step) || std::fabs(s[0]) > kHalfCircumference || std::fabs(s[1]) > kHalfCircumference) {
      return false;
    }
    if (step < kSettledStep) return true;
    // Stuck at the noise level of the geodesic routines: settled too.
    if (step >= lastStep && step < kFoundStep) return true;
    lastStep = step;
  }
  return lastStep < kFoundStep;
}

double AngleGap(double a, double b) {
  const double d = std::fabs(std::remainder(a - b, 360.0));
  return d;
}

// The shortest geodesic from the observer to the point leaves on the bearing,
// and is as long as the way along the ray (within the rounding of both).
bool AheadOf(const TRay& r, double s, double lat, double lon) {
  if (std::fabs(s) < 1e-6) return true;  // the crossing is the observer itself
  if (s < 0) return false;
  double distance = 0, azimuth = 0, back = 0;
  if (!EllipsoidInverse(r.lat, r.lon, lat, lon, 0, distance, azimuth, back)) return false;
  return distance >= s - 1e-3 - 1e-9 * s && AngleGap(azimuth, r.bearing) < 1e-5;
}

bool Valid(const TRay& r) {
  return std::isfinite(r.lat) && std::isfinite(r.lon) && std::isfinite(r.bearing) && std::fabs(r.lat) <= 90;
}

}  // namespace

int GeodesicCrossings(double lat1, double lon1, double bearing1, double lat2, double lon2,
                      double bearing2, TGeodesicCrossing crossings[MaxGeodesicCrossings]) {
  TRay rays[2] = {{lat1, lon1, std::fmod(bearing1, 360.0)}, {lat2, lon2, std::fmod(bearing2, 360.0)}};
  if (!Valid(rays[0]) || !Valid(rays[1])) return 0;
  TVec at[2], normal[2];
  for (int k = 0; k < 2; ++k) SphereRay(rays[k], at[k], normal[k]);
  const TVec line = Cross(normal[0], normal[1]);
  const double length = Length(line);
  if (!(length > 1e-14)) return 0;  // the same great circle: no single crossing

  int found = 0;
  const auto keep = [&](const double s[2]) {
    TGeodesicCrossing x;
    const TRayPoint p = Along(rays[0], s[0]);
    x.lat = p.lat;
    x.lon = p.lon;
    x.distance1 = s[0];
    x.distance2 = s[1];
    x.ahead = AheadOf(rays[0], s[0], x.lat, x.lon) && AheadOf(rays[1], s[1], x.lat, x.lon);
    // Several estimates may settle on the same crossing.
    for (int k = 0; k < found; ++k) {
      if (std::fabs(crossings[k].distance1 - x.distance1) < 1 && std::fabs(crossings[k].distance2 - x.distance2) < 1) {
        return;
      }
    }
    if (found < MaxGeodesicCrossings) crossings[found++] = x;
  };
  for (const double sign : {1.0, -1.0}) {
    const TVec c = Scaled(line, sign / length);
    const double sphere[2] = {SphereArc(at[0], normal[0], c) * kMeanRadius,
                              SphereArc(at[1], normal[1], c) * kMeanRadius};
    // Near an observer's antipode the sphere cannot tell ahead from behind
    // (the geodesics of the ellipsoid gather there unlike great circles):
    // each such distance is tried the other way round the globe too.
    double other[2];
    for (int k = 0; k < 2; ++k) {
      other[k] = std::fabs(sphere[k]) > kNearAntipode ? std::copysign(kNearAntipode, -sphere[k]) : sphere[k];
    }
    for (int variant = 0; variant < 4; ++variant) {
      double s[2] = {variant & 1 ? other[0] : sphere[0], variant & 2 ? other[1] : sphere[1]};
      if (variant > 0 && s[0] == sphere[0] && s[1] == sphere[1]) continue;
      if (Refine(rays, s)) keep(s);
    }
  }
  const auto total = [](const TGeodesicCrossing& x) { return std::fabs(x.distance1) + std::fabs(x.distance2); };
  std::sort(crossings, crossings + found,
            [&](const TGeodesicCrossing& a, const TGeodesicCrossing& b) { return total(a) < total(b); });
  return found;
}

bool GeodesicRaysCross(double lat1, double lon1, double bearing1, double lat2, double lon2,
                       double bearing2, double& lat, double& lon) {
  TGeodesicCrossing crossings[MaxGeodesicCrossings];
  const int found = GeodesicCrossings(lat1, lon1, bearing1, lat2, lon2, bearing2, crossings);
  for (int k = 0; k < found; ++k) {
    if (!crossings[k].ahead) continue;
    lat = crossings[k].lat;
    lon = crossings[k].lon;
    return true;
  }
  return false;
}

}  // namespace zelkor
