// Distance, bearing and projection on a reference ellipsoid (Vincenty's
// inverse and direct solutions). Latitudes, longitudes and bearings in decimal
// degrees (north, east, clockwise from north), distances in metres; the
// ellipsoid by its number in the table of geo/ellipsoid.h (0 is WGS84).
//
// Accuracy: well under a millimetre against an exact geodesic solver, near
// the antipode too, where the inverse is solved through the direct problem.
#pragma once

#include <cstdint>

namespace zelkor {

// Distance and the forward and back azimuths (degrees, 0 <= az < 360) from
// point 1 to point 2. False only for input that is not finite or a latitude
// beyond 90 degrees. Identical points give 0, 0, 0 and true.
bool EllipsoidInverse(double lat1, double lon1, double lat2, double lon2, std::int32_t ellipsoid,
                      double& distance, double& forwardAzimuth, double& backAzimuth);

// EllipsoidInverse without the back azimuth: the bearing from point 1 to point 2.
bool CalcProjection(double lat1, double lon1, double lat2, double lon2, std::int32_t ellipsoid,
                    double& distance, double& bearing);

// Distance on WGS84; 0 for input that is not finite.
double GeodeticDistance(double lat1, double lon1, double lat2, double lon2);

// The point reached from point 1 after `distance` metres on `bearing`
// (note the order: distance, then bearing).
void MakeProjection(double lat1, double lon1, double distance, double bearing,
                    std::int32_t ellipsoid, double& lat2, double& lon2);
// The same, with the forward azimuth (degrees, 0 <= az < 360) of the geodesic
// at the point reached: the direction it travels on there.
void MakeProjection(double lat1, double lon1, double distance, double bearing,
                    std::int32_t ellipsoid, double& lat2, double& lon2, double& azimuth2);

}  // namespace zelkor
