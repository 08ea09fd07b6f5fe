#include "geo/wgs84_geometry_zone.h"

#include <cmath>

#include "geo/gauss_krueger.h"
#include "geo/geodesic_angles.h"

namespace zelkor::wgs84_plane {

void ForceZoneOf(double longitude) { SetGKZone(GKZoneOf(longitude)); }

GK ToPlane(double latitude, double longitude) {
  GK p;
  WGS84ToGK(latitude, longitude, p.x, p.y);
  return p;
}

double TrueNorthInGrid(double latitude, double longitude) {
  // The direction of a step of about 11 m along the meridian (southwards near
  // the north pole, so the step stays on the globe).
  const double step = latitude < 89 ? 1e-4 : -1e-4;
  const GK from = ToPlane(latitude, longitude), to = ToPlane(latitude + step, longitude);
  const double sign = step > 0 ? 1 : -1;
  return std::atan2(sign * (to.x - from.x), sign * (to.y - from.y)) * 180 / GeoPi;
}

void ToWGS84(GK p, double& latitude, double& longitude) {
  GKToWGS84(p.x, p.y, latitude, longitude);
}

}  // namespace zelkor::wgs84_plane
