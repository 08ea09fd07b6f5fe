// Distance, bearing and projection on a sphere of a given radius (metres).
// Latitudes, longitudes and bearings in decimal degrees (north, east,
// clockwise from north).
#pragma once

namespace zelkor {

// The point reached from point 1 after `distance` metres on `bearing`
// (note the order: distance, then bearing). From a pole the bearing is read as
// a longitude: from the North Pole, bearing 90 leads down the meridian 90 E.
void SphereProjection(double lat1, double lon1, double distance, double bearing, double radius,
                      double& lat2, double& lon2);

// Great-circle distance and initial bearing (0 <= bearing < 360) from point 1
// to point 2; always true. From a pole the bearing is 180 minus the second
// longitude; identical points give distance 0 and bearing 0.
bool SphereCalcProjection(double lat1, double lon1, double lat2, double lon2, double radius,
                          double& distance, double& bearing);

}  // namespace zelkor
