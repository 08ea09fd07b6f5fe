// The inverse geodesic problem solved through the direct one, for the pairs
// where the longitude iteration of the inverse does not settle (points within
// about half a degree of antipodal, and along the equator beyond (1 - f) 180
// degrees of longitude). Degrees and metres as in geo/geodesic.h.
#pragma once

namespace zelkor {

struct TLongInverse {
  double distance;
  double azimuth1;  // forward azimuth at point 1, 0 <= az < 360
  double azimuth2;  // forward azimuth at point 2 (direction of travel)
};

// a: equatorial radius, f: flattening. False only for input that is not
// finite or a latitude beyond 90 degrees.
bool LongInverse(double lat1, double lon1, double lat2, double lon2, double a, double f, TLongInverse& out);

// Vincenty's distance from the arc on the auxiliary sphere: c2a is the square
// of the cosine of the equator-crossing azimuth, sigma the arc, cos2sm the
// cosine of twice the arc from the equator crossing to the arc's middle.
double DistanceFromArc(double a, double f, double c2a, double sigma, double cos2sm);

}  // namespace zelkor
