// The common Gauss-Krueger plane of the WGS84 geometry routines: every point of
// one call is mapped into the zone of the call's first point, solved in the
// plane and mapped back. Internal to the wgs84_geometry files.
#pragma once

namespace zelkor::wgs84_plane {

// A plane point: x = Gauss-Krueger right value, y = high value (metres).
struct GK {
  double x = 0, y = 0;
};

// Forces the zone nearest to `longitude` (GKZoneOf) for this call and, on
// purpose, for every later conversion in the process until the zone state is
// set or cleared again: scripts rely on working on in that plane.
void ForceZoneOf(double longitude);

GK ToPlane(double latitude, double longitude);

// Grid bearing (degrees, clockwise from the zone's grid north) of true north
// at a point: the meridian convergence. Compass bearings are true bearings;
// a bearing line drawn in the plane must be turned by this angle, which
// reaches about a degree at the edge of a zone in Germany.
double TrueNorthInGrid(double latitude, double longitude);
void ToWGS84(GK p, double& latitude, double& longitude);

}  // namespace zelkor::wgs84_plane
