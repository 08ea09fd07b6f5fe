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

// Zone rule of this program: 0 degrees and every multiple of 6 degrees west of
// it belong to the zone to their west. Band '*' north of 84 or south of 80 S;
// the conversion goes on there all the same. Northings are capped at 9999999.
// The longitude difference to the zone's central meridian is taken the short
// way round the globe, so that 180 converts in zone 1 as 3 degrees west of
// its meridian.
void EllipsoidToUTM(double a, double f, double latitude, double longitude, std::int32_t& zone,
                    char& band, double& easting, double& northing);
// 'C' to 'M' (either case) mean the southern hemisphere, any other character
// the northern one. Never reads the zone state. A longitude past the date
// line (west of zone 1, east of zone 60) comes back by one turn.
bool UTMIsSouthernBand(char band);
void UTMToEllipsoid(double a, double f, std::int32_t zone, char band, double easting, double northing,
                    double& latitude, double& longitude);

void WGS84ToUTM(double latitude, double longitude, std::int32_t& zone, char& band, double& easting,
                double& northing);
void UTMToWGS84(std::int32_t zone, char band, double easting, double northing, double& latitude,
                double& longitude);

// The automatic zone and band of a position (what WGS84ToUTM uses when no
// zone is forced). Zones are 1 to 60: -180 is zone 60, 180 zone 1.
std::int32_t UTMZoneOf(double longitude);
char UTMBandOf(double latitude);

}  // namespace zelkor
