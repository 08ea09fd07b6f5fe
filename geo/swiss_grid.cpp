#include "geo/swiss_grid.h"

#include <cmath>
#include <numbers>

#include "framework/language_message.h"
#include "geo/geo_math_error.h"
#include "geo/angle_units.h"

namespace zelkor {

namespace {


struct Side {
  double a;
  double e2;
};
constexpr Side kWGS84{6378137.0, 0.00669438};
constexpr Side kBessel{6377397.155, 0.006674372230614};
constexpr double kBesselE = 0.08169683121525584;
constexpr double kBesselOneMinusE2 = 0.993325627769386;

// Euler-angle similarity transformation between the two datums.
struct Shift {
  double tx, ty, tz, scale, angleA, angleB, angleC;
};
constexpr Shift kToBessel{-660.075, -13.551, -369.34, 0.99999436,
                          -2.8007298506753006e-06, -3.903428872085318e-06, -4.616570404450201e-06};
constexpr Shift kToWGS84{660.075, 13.551, 369.34, 1.00000566,
                         2.8007298506753006e-06, 3.903428872085318e-06, 4.616570404450201e-06};

// Oblique cylinder projection.
constexpr double kAlpha = 1.00072913843038;
constexpr double kK = 0.0030667323772751;
constexpr double kSwissLambda0 = 0.1298452241431;  // 7.439583333 degrees
constexpr double kB0 = 0.81869435858167;
constexpr double kR = 6378815.90365;
constexpr double kIterationStart = 0.8194740686664255;  // 46.952405556 degrees
// The latitude iterations stop when two steps agree; their stop values are
// below one ulp, so they end when a step gives the same double. A few dozen
// steps are far more than they ever need; the bound only guards the loop.
constexpr int kMaxIterations = 50;

void ApplyShift(const Shift& t, double x, double y, double z, double& xOut, double& yOut,
                double& zOut) {
  const double sA = std::sin(t.angleA), cA = std::cos(t.angleA);
  const double sB = std::sin(t.angleB), cB = std::cos(t.angleB);
  const double sC = std::sin(t.angleC), cC = std::cos(t.angleC);
  xOut = t.tx + t.scale * (cA * cC * x + (cB * sC + sB * sA * cC) * y + (sB * sC - cB * sA * cC) * z);
  yOut = t.ty + t.scale * (-cA * sC * x + (cB * cC - sB * sA * sC) * y + (sB * cC + cB * sA * sC) * z);
  zOut = t.tz + t.scale * (sA * x - sB * cA * y + cB * cA * z);
}

double SidePrimeVertical(const Side& side, double phi) {
  const double s = std::sin(phi);
  return side.a / std::sqrt(1.0 - side.e2 * s * s);
}

// Latitude by iteration and longitude with atan2 (the plain arctangent of Y/X
// would put every point west of 90 W or east of 90 E in the wrong half).
void GeocentricToGeodetic(const Side& side, double x, double y, double z, double stop,
                          double& phi, double& lambda) {
  lambda = std::atan2(y, x);
  const double p = std::sqrt(x * x + y * y);
  double current = kIterationStart;
  double next = current;
  for (int i = 0; i < kMaxIterations; ++i) {
    const double n = SidePrimeVertical(side, current);
    next = std::atan((z / p) / (1.0 - side.e2 * n / (n + p / std::cos(current) - n)));
    if (std::fabs(current - next) <= stop) break;
    current = next;
  }
  phi = next;
}

double BesselEccentricityTerm(double phi) {
  const double es = kBesselE * std::sin(phi);
  return kBesselE / 2.0 * std::log((1.0 + es) / (1.0 - es));
}

}  // namespace

void WGS84ToCH(double latitude, double longitude, double& north, double& east) {
  const double phiW = latitude * kRadPerDeg;
  const double lambdaW = longitude * kRadPerDeg;
  const double nW = SidePrimeVertical(kWGS84, phiW);
  const double x = nW * std::cos(phiW) * std::cos(lambdaW);
  const double y = nW * std::cos(phiW) * std::sin(lambdaW);
  const double z = nW * (1.0 - kWGS84.e2) * std::sin(phiW);

  double xb, yb, zb, phi, lambda;
  ApplyShift(kToBessel, x, y, z, xb, yb, zb);
  GeocentricToGeodetic(kBessel, xb, yb, zb, 1e-16, phi, lambda);

  const double s = kAlpha * std::log(std::tan(kPi / 4.0 + phi / 2.0)) -
                   kAlpha * BesselEccentricityTerm(phi) + kK;
  const double b = 2.0 * (std::atan(std::exp(s)) - kPi / 4.0);
  const double l = kAlpha * (lambda - kSwissLambda0);

  const double bBar =
      std::asin(std::cos(kB0) * std::sin(b) - std::sin(kB0) * std::cos(b) * std::cos(l));
  const double lBar =
      std::atan(std::sin(l) / (std::sin(kB0) * std::tan(b) + std::cos(kB0) * std::cos(l)));

  north = 200000.0 + kR / 2.0 * std::log((1.0 + std::sin(bBar)) / (1.0 - std::sin(bBar)));
  east = 600000.0 + kR * lBar;
}

void CHToWGS84(double north, double east, double& latitude, double& longitude) {
  // An infinite value would run through the projection into a plausible
  // position (exp and atan saturate); no grid value means no position.
  if (!std::isfinite(north) || !std::isfinite(east)) {
    throw GeoMathError(LanguageMessageAnsi(1508, "CHToWGS84: grid value is not finite"));
  }
  const double bBar = 2.0 * (std::atan(std::exp((north - 200000.0) / kR)) - kPi / 4.0);
  const double lBar = (east - 600000.0) / kR;

  const double b =
      std::asin(std::cos(kB0) * std::sin(bBar) + std::sin(kB0) * std::cos(bBar) * std::cos(lBar));
  const double l =
      std::atan(std::sin(lBar) / (std::cos(kB0) * std::cos(lBar) - std::sin(kB0) * std::tan(bBar)));
  const double lambda = kSwissLambda0 + l / kAlpha;

  const double s = (std::log(std::tan(kPi / 4.0 + b / 2.0)) - kK) / kAlpha;
  double phi = kB0;
  double next = phi;
  for (int i = 0; i < kMaxIterations; ++i) {
    next = 2.0 * (std::atan(std::exp(s + BesselEccentricityTerm(phi))) - kPi / 4.0);
    if (std::fabs(phi - next) <= 1e-26) break;
    phi = next;
  }
  phi = next;

  const double nB = SidePrimeVertical(kBessel, phi);
  const double x = nB * std::cos(phi) * std::cos(lambda);
  const double y = nB * std::cos(phi) * std::sin(lambda);
  const double z = nB * kBesselOneMinusE2 * std::sin(phi);

  double xw, yw, zw, phiW, lambdaW;
  ApplyShift(kToWGS84, x, y, z, xw, yw, zw);
  GeocentricToGeodetic(kWGS84, xw, yw, zw, 1e-26, phiW, lambdaW);
  latitude = phiW * kDegPerRad;
  longitude = lambdaW * kDegPerRad;
}

}  // namespace zelkor
