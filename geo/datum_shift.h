#pragma once
// Geocentric steps of the Gauss-Krueger conversion: geodetic <-> geocentric on
// one ellipsoid, and the seven-parameter similarity transformation between the
// WGS84 datum and the German Bessel datum (DHDN). Angles in radians, metres.

namespace zelkor {

// Both Gauss-Krueger directions go through geocentric coordinates at this
// ellipsoidal height.
inline constexpr double GKDatumHeight = 4.21;

// An ellipsoid as the geocentric steps need it: a, b = a (1 - f), e².
struct TEllipsoidShape {
  double a;
  double b;
  double e2;
};

TEllipsoidShape EllipsoidShapeOf(int number);

// X = (N + h) cos φ cos λ, Y = (N + h) cos φ sin λ, Z = (N b²/a² + h) sin φ.
void GeodeticToGeocentric(const TEllipsoidShape& e, double phi, double lambda, double h, double& x,
                          double& y, double& z);

// One closed (Bowring) step; the height is not computed. The longitude is taken
// with atan2, so every quadrant comes out right (west of Greenwich and beyond
// 90 degrees of longitude too).
void GeocentricToGeodetic(const TEllipsoidShape& e, double x, double y, double z, double& phi,
                          double& lambda);

// WGS84 -> Bessel datum, geocentric metres.
void ShiftWGS84ToBessel(double x, double y, double z, double& xOut, double& yOut, double& zOut);
// Bessel -> WGS84 with every parameter reversed (an approximate inverse, kept
// as it is: grid values written earlier depend on it).
void ShiftBesselToWGS84(double x, double y, double z, double& xOut, double& yOut, double& zOut);

}  // namespace zelkor
