#pragma once
// Transverse Mercator on an ellipsoid by Krueger's series in the third
// flattening n, carried to n^6 (the form of Karney 2011): within about 4000 km
// of the central meridian it is exact to some nanometres, so a zone's every
// grid value converts the same way as the published references convert it.
// Each direction sums its series over complex numbers by Clenshaw's
// recurrence (one sin, cos, sinh and cosh a point). Angles in radians, distances in metres; no false easting or northing.

namespace zelkor {

class TTransverseMercator {
 public:
  // a: semi-major axis, f: flattening, k0: scale on the central meridian.
  TTransverseMercator(double a, double f, double k0);

  // phi: latitude; dLambda: longitude minus the central meridian, taken in
  // -pi..pi by the caller. x east and y north of where the central meridian
  // crosses the equator.
  void Forward(double phi, double dLambda, double& x, double& y) const;
  // The way back; dLambda in -pi..pi.
  void Inverse(double x, double y, double& phi, double& dLambda) const;

 private:
  static constexpr int kOrder = 6;
  double e_, e2_, k0A_;  // eccentricity, its square, k0 times the rectifying radius
  double alpha_[kOrder + 1];  // forward coefficients, index 1..6
  double beta_[kOrder + 1];   // inverse coefficients, index 1..6

  double ConformalTan(double tau) const;  // tan of the conformal latitude
  double GeographicTan(double tauPrime) const;
};

}  // namespace zelkor
