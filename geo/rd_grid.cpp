/*
 * Converts between WGS84 degrees and RD metres. The forward path subtracts the datum shift to
 * reach the Bessel ellipsoid, carries the position onto the Gauss sphere and projects that onto
 * the plane. The inverse undoes these steps in reverse order and adds the shift last. Both
 * directions share the constants and correction functions, so a change to one of them moves both.
 */
#include "geo/rd_grid.h"
#include "geo/angle_units.h"

#include <cmath>
#include <numbers>

namespace zelkor {

namespace {


constexpr double kE = 0.08169683122;       // Bessel eccentricity
constexpr double kHalfE = 0.04084841561;   // e / 2
constexpr double kN = 1.00047585668;       // exponent of the Gauss sphere
constexpr double kM = 0.003773953832;      // constant of the Gauss sphere
constexpr double kRdLambda0 = 0.09403203752153927;  // 5.387638889 degrees
constexpr double kPsi0 = 0.9096847567472077;  // sphere latitude of the origin, 52.121097249 degrees
// Sine and cosine of kPsi0; the three must change together.
constexpr double kSinPsi0 = 0.789310221256926;
constexpr double kCosPsi0 = 0.6139946047151739;
constexpr double kTwoKR = 12764113.458870022;  // 2 x sphere radius x scale
constexpr double kX0 = 155000.0;
constexpr double kY0 = 463000.0;

// Datum correction in units of 1e-5 degree, linear around 52 N 5 E.
double DeltaPhi(double phiDeg, double lambdaDeg) {
  // An input of 52 N 5 E gives -96.862, so WGS84ToRD raises that latitude by 0.00096862 degree.
  return -96.862 - 11.714 * (phiDeg - 52.0) - 0.125 * (lambdaDeg - 5.0);
}
double DeltaLambda(double phiDeg, double lambdaDeg) {
  return -37.902 + 0.329 * (phiDeg - 52.0) - 14.667 * (lambdaDeg - 5.0);
}

double EccentricityTerm(double phi) {
  const double es = kE * std::sin(phi);
  return kHalfE * std::log((1.0 + es) / (1.0 - es));
}

}  // namespace

void WGS84ToRD(double latitude, double longitude, double& x, double& y) {
  const double phi =
      (latitude - DeltaPhi(latitude, longitude) * 1e-5) * kRadPerDeg;
  const double lambdaDeg = longitude - DeltaLambda(latitude, longitude) * 1e-5;

  const double q = std::log(std::tan(kPi / 4.0 + phi / 2.0)) - EccentricityTerm(phi);
  const double w = kN * q + kM;
  const double psi = 2.0 * std::atan(std::exp(w)) - kPi / 2.0;
  const double delta = kN * (lambdaDeg * kRadPerDeg - kRdLambda0);

  const double sinHalfDPsi = std::sin((psi - kPsi0) / 2.0);
  const double sinHalfDelta = std::sin(delta / 2.0);
  // Haversine form, precise near the origin: s is the squared sine of half the angle to the
  // origin, so r is kTwoKR times the tangent of that half angle and d the sine of the whole angle.
  const double s = sinHalfDPsi * sinHalfDPsi +
                   sinHalfDelta * sinHalfDelta * std::cos(psi) * kCosPsi0;
  const double r = kTwoKR * std::sqrt(s) / std::sqrt(1.0 - s);
  const double d = 2.0 * std::sqrt(s) * std::sqrt(1.0 - s);
  if (s == 0.0) {
    // The origin itself: r and d are both 0 there and the quotients 0/0.
    x = kX0;
    y = kY0;
    return;
  }
  x = kX0 + r * std::sin(delta) * std::cos(psi) / d;
  y = kY0 + r * (std::sin(psi) - kSinPsi0 * (1.0 - 2.0 * s)) / (kCosPsi0 * d);
}

void RDToWGS84(double x, double y, double& latitude, double& longitude) {
  const double dx = x - kX0;
  const double dy = y - kY0;
  const double r = std::sqrt(dx * dx + dy * dy);
  // Both stay 0 at the origin, where the direction would be 0/0; psiS is then practically 0 and
  // sinPsi falls back to kSinPsi0.
  double sinAlpha = 0.0, cosAlpha = 0.0;
  if (r > 1e-6) {
    sinAlpha = dx / r;
    cosAlpha = dy / r;
  }
  const double psiS = 2.0 * std::atan2(r, kTwoKR);
  const double sinPsi = cosAlpha * kCosPsi0 * std::sin(psiS) + kSinPsi0 * std::cos(psiS);
  const double cosPsi = std::sqrt(1.0 - sinPsi * sinPsi);
  const double psi = std::acos(cosPsi);

  const double q = (std::log(std::tan(psi / 2.0 + kPi / 4.0)) - kM) / kN;
  double phi = 2.0 * std::atan(std::exp(q)) - kPi / 2.0;
  // The eccentricity term depends on the latitude sought, so it is fed back; near 52 degrees each
  // pass cuts the error several hundredfold.
  for (int i = 0; i < 5; ++i) phi = 2.0 * std::atan(std::exp(q + EccentricityTerm(phi))) - kPi / 2.0;

  const double delta = std::asin(sinAlpha * std::sin(psiS) / cosPsi);
  const double lambda = delta / kN + kRdLambda0;

  const double phiDeg = phi * kDegPerRad;
  const double lambdaDeg = lambda * kDegPerRad;
  // The correction is evaluated at the Bessel position.
  latitude = phiDeg + DeltaPhi(phiDeg, lambdaDeg) * 1e-5;
  longitude = lambdaDeg + DeltaLambda(phiDeg, lambdaDeg) * 1e-5;
}

}  // namespace zelkor
