#pragma once
// WGS84 <-> German Gauss-Krueger grid: 3-degree zones on the Bessel ellipsoid,
// scale 1 on the central meridian, reached through the seven-parameter datum
// shift of geo/datum_shift.h. Positions are WGS84 decimal degrees; the right
// value carries the zone: zone * 1000000 + 500000 + metres east of the central
// meridian (3 * zone degrees); the high value is metres from the equator.

#include <cstdint>

namespace zelkor {

// Process-wide zone state. At program start the zone is forced to 4 (central
// meridian 12 degrees). The WGS84 geometry routines force the zone of their
// first point and leave it forced on purpose, so that a following WGS84ToGK
// works in the same plane; the converter tool clears it before converting.
extern bool GKZoneForced;
extern std::int32_t GKForcedZone;

void SetGKZone(std::int32_t zone);
void ClearGKZone();  // the stored zone number stays
// Back to the program-start state (forced, zone 4); for tests and start-up.
void ResetGKZoneState();

// floor((longitude + 1.5) / 3): the zone whose central meridian is nearest.
// Negative west of 1.5 degrees W; not used by WGS84ToGK itself.
std::int32_t GKZoneOf(double longitude);

// Uses the forced zone, or else the automatic choice, which knows zones 2 to 5
// only (everything outside 4.5..13.5 degrees Bessel longitude falls to zone 5).
void WGS84ToGK(double latitude, double longitude, double& right, double& high);
// Takes the zone from the right value, floor(right / 1000000); never reads the
// zone state.
void GKToWGS84(double right, double high, double& latitude, double& longitude);

// The projection alone, on the Bessel ellipsoid: Bessel degrees <-> grid for a
// given central meridian (degrees). Exposed for the tests and the benchmark.
void BesselToGK(double phiDeg, double lambdaDeg, double centralMeridianDeg, double& right,
                double& high);
void GKToBessel(double right, double high, double& phiDeg, double& lambdaDeg);

}  // namespace zelkor
