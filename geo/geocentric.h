#pragma once
// WGS84 degrees and ellipsoidal height <-> geocentric X, Y, Z (metres) on the
// WGS84 ellipsoid (a = 6378137, b = 6356752.314).

namespace zelkor {

void WGS84ToXYZ(double latitude, double longitude, double height, double& x, double& y, double& z);
// One closed (Bowring) step, quadrant-correct. Raises GeoMathError for the
// centre of the earth, where no latitude exists, for non-finite input and
// for coordinates so large that the height overflows.
// On and near the axis the height is taken in a form that stays exact there.
void XYZToWGS84(double x, double y, double z, double& latitude, double& longitude, double& height);

}  // namespace zelkor
