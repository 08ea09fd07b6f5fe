#pragma once
// Degrees <-> X, Y, Z on a sphere of a given radius. The polar angle is
// latitude + 90 degrees, so the Z axis points to the South Pole:
// Z = -radius sin(latitude). The great-circle routines build on this pair.

namespace zelkor {

void SphereToXYZ(double latitude, double longitude, double radius, double& x, double& y, double& z);
// The radius comes from the argument, not from X, Y and Z. Raises GeoMathError
// for a radius of 0 and when |Z / radius| exceeds 1 (or is not a number).
void XYZToSphere(double x, double y, double z, double radius, double& latitude, double& longitude);

}  // namespace zelkor
