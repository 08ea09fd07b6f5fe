#pragma once
// WGS84 degrees and ellipsoidal height <-> geocentric X, Y, Z (metres) on the
// WGS84 ellipsoid (a = 6378137, b = 6356752.314).

namespace zelkor {

void WGS84ToXYZ(double latitude, double longitude, double height, double& x, double& y, double& z);
// Exact everywhere a point has a latitude: on and near the axis, on the
// equatorial plane, deep inside the earth (within the evolute, about 43 km
// from the centre, where the normal through a point is not unique) and far
// out. Raises GeoMathError, its text naming the cause, for the centre of the
// earth, where no latitude exists, for non-finite input and for a distance
// beyond the largest double.
void XYZToWGS84(double x, double y, double z, double& latitude, double& longitude, double& height);

}  // namespace zelkor
