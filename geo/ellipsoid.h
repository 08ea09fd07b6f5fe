#pragma once
// Reference ellipsoids by number (0 to 21) and the quantities derived from them.
// Angles are radians, lengths metres. The table keeps its own constants on
// purpose: several entries differ from other published tables (Bessel's 1/f,
// "ModifFischer", "Clarke80_IGN", "Delambre") and the grids depend on them.

#include <array>
#include <cstdint>

namespace zelkor {

inline constexpr std::int32_t EllipsoidCount = 22;
inline constexpr std::int32_t EllipsoidWGS84 = 0;
inline constexpr std::int32_t EllipsoidBessel = 16;

// Names in table order; the projection tool lists them after its sphere entry.
extern const std::array<const char*, EllipsoidCount> EllipsoidNames;

// Semi-major axis a and flattening f (the reciprocal of the tabled 1/f).
// A number outside 0..21 answers with WGS84.
void GetEllipsoid(std::int32_t number, double& a, double& f);
// Semi-major axis a and semi-minor axis b = a (1 - f).
void GetEllipsoidAxes(std::int32_t number, double& a, double& b);

double FirstEccentricitySqr(double a, double b);   // e²  = (a² - b²) / a²
double SecondEccentricitySqr(double a, double b);  // e'² = (a² - b²) / b²
double LatitudeFactorW(double e2, double phi);     // sqrt(1 - e² sin²φ)
double MeridianRadius(double a, double e2, double phi);       // a (1 - e²) / W³
double PrimeVerticalRadius(double a, double e2, double phi);  // a / W
// A φ - B sin 2φ + C sin 4φ - D sin 6φ + E sin 8φ; the coefficients are passed
// as positive magnitudes, the signs alternate here.
double MeridianArc(double A, double B, double C, double D, double E, double phi);

}  // namespace zelkor
