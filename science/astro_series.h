#pragma once
// The analytic low-precision series of the Sun and of Venus, Mars, Jupiter and
// Saturn: Keplerian terms of the own orbit plus periodic perturbations by
// other planets, each a sum of terms in integer combinations of two mean
// anomalies. Cosines and sines of the multiples are built by angle addition,
// never one trigonometric call per term. The coefficient rows come from
// astro_series.csv through a table the build generates.
//
// Results are ecliptic coordinates of the mean ecliptic and equinox of date:
// longitude l and latitude b in degrees (0 <= l < 360), distance r in AU.
// The Sun's position is geocentric; the planets' are heliocentric.
#include <cstdint>
#include <span>

namespace zelkor {

struct EclipticPosition {
  double l = 0, b = 0, r = 0;
};

EclipticPosition SunPosition(double t);
EclipticPosition VenusPosition(double t);
EclipticPosition MarsPosition(double t);
EclipticPosition JupiterPosition(double t);
EclipticPosition SaturnPosition(double t);

// cos and sin of a sum from the cos and sin of its parts.
void SunAddThe(double c1, double s1, double c2, double s2, double& c, double& s);

// One coefficient row: the term of argument i1 x (own mean anomaly) + i x
// (perturber's mean anomaly); it > 0 multiplies the previous row's cosine and
// sine by T once more. DL and DB in arc seconds, DR in 1e-6 AU (Sun, Venus,
// Mars) or 1e-5 AU (Jupiter, Saturn).
struct SeriesRow {
  int8_t i1, i, it;
  double dlc, dls, drc, drs, dbc, dbs;
};

// One group of rows with the index ranges its tables are filled over; the
// series routines evaluate exactly these groups.
struct SeriesGroup {
  const char* series;     // "SUN200", "VEN200", ...
  const char* perturber;  // "Venus", "Earth", ...
  int32_t ownLow, ownHigh;              // own multiples filled
  int32_t perturberLow, perturberHigh;  // perturber multiples filled
  std::span<const SeriesRow> rows;
};

std::span<const SeriesGroup> AllSeriesGroups();

}  // namespace zelkor
