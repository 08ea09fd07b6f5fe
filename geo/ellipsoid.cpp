#include "geo/ellipsoid.h"

#include <cmath>

namespace zelkor {

namespace {

struct EllipsoidEntry {
  double a;
  double inverseFlattening;
};

// Entries 4 and 11 carry the same values and 14/15 differ only in the last
// digits of 1/f; each stays an entry of its own under its own name.
constexpr std::array<EllipsoidEntry, EllipsoidCount> kEllipsoids = {{
    {6378137.0, 298.257223563},     // 0 WGS84
    {6378137.0, 298.257222},        // 1 GRS80
    {6378137.0, 298.257222101},     // 2 GRS80_NAD83
    {6378135.0, 298.26},            // 3 WGS72
    {6378160.0, 298.25},            // 4 SAD69
    {6378160.0, 298.2472},          // 5 GRS67_IAU68
    {6378165.0, 298.25},            // 6 InternatLuzern
    {6378145.0, 298.25},            // 7 WGS66
    {6378155.0, 298.25},            // 8 ModifFischer
    {6378245.0, 298.3},             // 9 Krassowski
    {6378388.0, 297.0},             // 10 InternatHayford
    {6378160.0, 298.25},            // 11 AustralianNat
    {6378200.0, 298.3},             // 12 FriedrichRobertHelmert
    {6378249.15, 293.465},          // 13 Clarke80_IGN
    {6378206.4, 294.9786982138},    // 14 Clarke66_NAD27
    {6378206.4, 294.9786982},       // 15 Clarke
    {6377397.155, 299.1528153513},  // 16 Bessel
    {6377276.345, 300.8017},        // 17 Everest
    {6377340.189, 299.3249514},     // 18 AiryModifiziert
    {6377563.4, 299.3249646},       // 19 GBAiry
    {6376804.37, 302.02},           // 20 Schmidt
    {6376985.0, 308.6465},          // 21 Delambre
}};

}  // namespace

const std::array<const char*, EllipsoidCount> EllipsoidNames = {
    "WGS84",          "GRS80",          "GRS80_NAD83",   "WGS72",
    "SAD69",          "GRS67_IAU68",    "InternatLuzern", "WGS66",
    "ModifFischer",   "Krassowski",     "InternatHayford", "AustralianNat",
    "FriedrichRobertHelmert", "Clarke80_IGN", "Clarke66_NAD27", "Clarke",
    "Bessel",         "Everest",        "AiryModifiziert", "GBAiry",
    "Schmidt",        "Delambre",
};

void GetEllipsoid(std::int32_t number, double& a, double& f) {
  if (number < 0 || number >= EllipsoidCount) number = EllipsoidWGS84;
  a = kEllipsoids[number].a;
  f = 1.0 / kEllipsoids[number].inverseFlattening;
}

void GetEllipsoidAxes(std::int32_t number, double& a, double& b) {
  double f = 0;
  GetEllipsoid(number, a, f);
  b = a * (1.0 - f);
}

double FirstEccentricitySqr(double a, double b) { return (a * a - b * b) / (a * a); }

double SecondEccentricitySqr(double a, double b) { return (a * a - b * b) / (b * b); }

double LatitudeFactorW(double e2, double phi) {
  const double s = std::sin(phi);
  return std::sqrt(1.0 - e2 * s * s);
}

double MeridianRadius(double a, double e2, double phi) {
  const double w = LatitudeFactorW(e2, phi);
  return a * (1.0 - e2) / (w * w * w);
}

double PrimeVerticalRadius(double a, double e2, double phi) {
  const double s = std::sin(phi);
  return a / std::sqrt(1.0 - e2 * s * s);
}

double MeridianArc(double A, double B, double C, double D, double E, double phi) {
  // sin 4φ, 6φ and 8φ from sin and cos of 2φ by the addition theorems: one
  // sine-cosine pair instead of four sines, equal to them within a few ulps
  // (nanometres of arc). The UTM inverse evaluates this seven times a call.
  const double s2 = std::sin(2.0 * phi);
  const double c2 = std::cos(2.0 * phi);
  const double s4 = 2.0 * s2 * c2;
  const double c4 = (c2 - s2) * (c2 + s2);
  const double s6 = s4 * c2 + c4 * s2;
  const double s8 = 2.0 * s4 * c4;
  return A * phi - B * s2 + C * s4 - D * s6 + E * s8;
}

}  // namespace zelkor
