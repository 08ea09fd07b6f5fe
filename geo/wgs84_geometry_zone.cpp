#include "geo/wgs84_geometry_zone.h"

#include "geo/gauss_krueger.h"

namespace zelkor::wgs84_plane {

void ForceZoneOf(double longitude) { SetGKZone(GKZoneOf(longitude)); }

GK ToPlane(double latitude, double longitude) {
  GK p;
  WGS84ToGK(latitude, longitude, p.x, p.y);
  return p;
}

void ToWGS84(GK p, double& latitude, double& longitude) {
  GKToWGS84(p.x, p.y, latitude, longitude);
}

}  // namespace zelkor::wgs84_plane
