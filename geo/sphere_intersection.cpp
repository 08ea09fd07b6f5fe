#include "geo/sphere_intersection.h"

#include <algorithm>
#include <cmath>

#include "geo/geocentric_sphere.h"
#include "geo/geodesic_angles.h"

namespace zelkor {

namespace {

struct Vec {
  double x = 0, y = 0, z = 0;
};

Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(Vec a) { return std::sqrt(Dot(a, a)); }
Vec Scale(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
Vec Add(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

Vec OnSphere(double lat, double lon) {
  Vec v;
  SphereToXYZ(lat, lon, OrthodromeRadius, v.x, v.y, v.z);
  return v;
}

// Below this a cross product or a sum of two sphere vectors, relative to its
// possible size, is rounding: the vectors are (anti)parallel.
constexpr double kParallel = 1e-12;

}  // namespace

bool Orthodrome(double lat1, double lon1, double lat2, double lon2, double lat3, double lon3,
                double lat4, double lon4, double& intersection1Lat, double& intersection1Lon,
                double& intersection2Lat, double& intersection2Lon, std::int32_t& flags) {
  constexpr double R = OrthodromeRadius;
  flags = 0;
  const Vec p1 = OnSphere(lat1, lon1), p2 = OnSphere(lat2, lon2);
  const Vec p3 = OnSphere(lat3, lon3), p4 = OnSphere(lat4, lon4);

  Vec n = Cross(p1, p2);  // normal of circle A
  const double nLength = Norm(n);
  if (!(nLength > kParallel * R * R)) return false;  // circle A not defined

  // A direction in the plane of circle B perpendicular to n. Whether a point
  // lies on circle A is judged against the size of n and of the point: n is
  // not normalised yet (up to R^2), so a bound of 1e-12 on the bare product
  // would never hold for points computed in doubles.
  const double np3 = Dot(n, p3), np4 = Dot(n, p4);
  const double onCircle = 1e-12 * nLength * R;
  Vec q;
  if (std::fabs(np3) > onCircle)
    q = Add(Scale(-np4 / np3, p3), p4);
  else if (std::fabs(np4) <= onCircle)
    q = Add(p3, p4);  // the circles coincide
  else
    q = p3;  // point 3 lies on circle A, so it is a crossing itself
  const double qLength = Norm(q);
  if (!(qLength > kParallel * R) || !std::isfinite(qLength)) return false;  // circle B not defined
  q = Scale(1 / qLength, q);
  // Rounding must not carry Z / R past 1 on the way back to degrees.
  q.z = std::clamp(q.z, -1.0, 1.0);
  const Vec s1 = Scale(R, q), s2 = Scale(-R, q);
  n = Scale(1 / nLength, n);

  // Turn n onto +z: about z into the x-z plane, then about y. Circle A becomes
  // the equator, passed counter-clockwise from point 1 to point 2.
  const double alpha = -std::atan2(n.y, n.x);
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  const auto aboutZ = [&](Vec v) { return Vec{v.x * ca - v.y * sa, v.x * sa + v.y * ca, v.z}; };
  const Vec nz = aboutZ(n);
  const double beta = std::atan2(nz.z, nz.x) - GeoPi / 2;
  const double cb = std::cos(beta), sb = std::sin(beta);
  const auto longitude = [&](Vec v) {
    const Vec w = aboutZ(v);
    const Vec u{w.x * cb + w.z * sb, w.y, -w.x * sb + w.z * cb};
    return std::atan2(u.y, u.x);
  };
  const double l1 = longitude(p1);
  double l2 = longitude(p2), ls1 = longitude(s1), ls2 = longitude(s2);
  if (l1 > l2) l2 += 2 * GeoPi;
  if (l1 > ls1) ls1 += 2 * GeoPi;
  if (l1 > ls2) ls2 += 2 * GeoPi;
  if (l1 <= ls1 && ls1 <= l2) flags |= 1;
  if (l1 <= ls2 && ls2 <= l2) flags |= 2;

  XYZToSphere(s1.x, s1.y, s1.z, R, intersection1Lat, intersection1Lon);
  XYZToSphere(s2.x, s2.y, s2.z, R, intersection2Lat, intersection2Lon);
  return true;
}

}  // namespace zelkor
