#pragma once
// Geographic positions <-> Universal Transverse Mercator (zone, latitude band
// letter, easting, northing) on any ellipsoid given by a and f, with WGS84
// entry points. Degrees north/east positive, metres. The projection is
// geo/transverse_mercator.h: exact to the nanometre across every zone, and
// to the centimetre for every easting 0 .. 1,000,000 at any latitude.

#include <cstdint>

namespace zelkor {

// Process-wide zone state: not forced, zone 32 at program start. While forced,
// every forward conversion uses the forced zone whatever the position.
extern bool UTMZoneForced;
extern std::int32_t UTMForcedZone;

void SetUTMZone(std::int32_t zone);
void ClearUTMZone();  // the stored zone number stays
void ResetUTMZoneState();  // back to the program-start state

inline constexpr char UTMBandLetters[] = "CDEFGHJKLMNPQRSTUVWX";

// Zone rule: each zone holds its west edge, so 0 degrees and every multiple
// of 6 degrees belong to the zone to their east (0 to zone 31, -6 to 30, -180
// and 180 to zone 1). Band '*' north of 84 or south of 80 S; the conversion
// goes on there all the same. Northings are capped at 9999999.
// The longitude difference to the zone's central meridian is taken the short
// way round the globe, so that 180 converts in zone 1 as 3 degrees west of
// its meridian.
void EllipsoidToUTM(double a, double f, double latitude, double longitude, std::int32_t& zone,
                    char& band, double& easting, double& northing);
// 'C' to 'M' (either case) mean the southern hemisphere, any other character
// the northern one. Never reads the zone state. A longitude past the date
// line (west of zone 1, east of zone 60) comes back by one turn.
bool UTMIsSouthernBand(char band);
// The hemisphere the inverse reads the values in. Band '*' is written both
// north of 84 N (northings from about 9,330,000 m up) and south of 80 S
// (northings up to about 1,120,000 m, in any zone, forced or not): for it the
// northing tells, so that those values too lead back to their hemisphere.
// Every other band as UTMIsSouthernBand.
inline constexpr double UTMPolarNorthingDivide = 5000000.0;
bool UTMIsSouthern(char band, double northing);
void UTMToEllipsoid(double a, double f, std::int32_t zone, char band, double easting, double northing,
                    double& latitude, double& longitude);

void WGS84ToUTM(double latitude, double longitude, std::int32_t& zone, char& band, double& easting,
                double& northing);
void UTMToWGS84(std::int32_t zone, char band, double easting, double northing, double& latitude,
                double& longitude);

// The automatic zone and band of a position (what WGS84ToUTM uses when no
// zone is forced). Zones are 1 to 60 for -180 .. 180: both -180 and 180 are
// zone 1.
std::int32_t UTMZoneOf(double longitude);
char UTMBandOf(double latitude);

}  // namespace zelkor
