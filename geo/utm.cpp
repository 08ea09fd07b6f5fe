#include "geo/utm.h"

#include <cmath>
#include <numbers>

#include "geo/checked_int.h"
#include "geo/ellipsoid.h"
#include "geo/transverse_mercator.h"
#include "geo/angle_units.h"

namespace zelkor {

bool UTMZoneForced = false;
std::int32_t UTMForcedZone = 32;

namespace {

constexpr double kK0 = 0.9996;
constexpr double kFalseEasting = 500000.0;
constexpr double kFalseNorthingSouth = 10000000.0;
constexpr double kNorthingCap = 9999999.0;

// The WGS84 projection is asked for on every WGS84 call; derive it once.
const TTransverseMercator& WGS84Projection() {
  static const TTransverseMercator projection = [] {
    double a, f;
    GetEllipsoid(EllipsoidWGS84, a, f);
    return TTransverseMercator(a, f, kK0);
  }();
  return projection;
}

double CentralMeridian(std::int32_t zone) { return 6.0 * static_cast<double>(zone) - 183.0; }

void ForwardWith(const TTransverseMercator& tm, double latitude, double longitude, std::int32_t& zone, char& band,
                 double& easting, double& northing) {
  zone = UTMZoneForced ? UTMForcedZone : UTMZoneOf(longitude);
  band = UTMBandOf(latitude);
  // Zones 1 and 60 meet at the date line, where the difference to the central
  // meridian is measured the short way round (180 lies 3 degrees west of
  // zone 1's meridian, not 357 east); nothing changes within 180 degrees.
  double dLongitude = longitude - CentralMeridian(zone);
  if (std::fabs(dLongitude) > 180.0) dLongitude -= 360.0 * std::nearbyint(dLongitude / 360.0);
  double x = 0, y = 0;
  tm.Forward(latitude * kRadPerDeg, dLongitude * kRadPerDeg, x, y);
  northing = (latitude < 0 ? kFalseNorthingSouth : 0.0) + y;
  easting = kFalseEasting + x;
  // Just south of the equator the false northing would round up to 10000000,
  // which reads back as the northern hemisphere.
  if (northing >= kNorthingCap) northing = kNorthingCap;
}

void InverseWith(const TTransverseMercator& tm, std::int32_t zone, char band, double easting, double northing,
                 double& latitude, double& longitude) {
  const double falseNorthing = UTMIsSouthern(band, northing) ? kFalseNorthingSouth : 0.0;
  double phi = 0, dLambda = 0;
  tm.Inverse(easting - kFalseEasting, northing - falseNorthing, phi, dLambda);
  latitude = phi * kDegPerRad;
  // East of zone 60 or west of zone 1 the longitude passes the date line:
  // brought back by one turn (no change within -180..180). A longitude still
  // beyond is none of any place and stays so.
  longitude = CentralMeridian(zone) + dLambda * kDegPerRad;
  if (longitude > 180.0) {
    longitude -= 360.0;
  } else if (longitude < -180.0) {
    longitude += 360.0;
  }
}

}  // namespace

bool UTMIsSouthernBand(char band) { return (band >= 'C' && band <= 'M') || (band >= 'c' && band <= 'm'); }

bool UTMIsSouthern(char band, double northing) {
  if (band == '*') return northing < UTMPolarNorthingDivide;
  return UTMIsSouthernBand(band);
}

void SetUTMZone(std::int32_t zone) {
  UTMZoneForced = true;
  UTMForcedZone = zone;
}

void ClearUTMZone() { UTMZoneForced = false; }

void ResetUTMZoneState() {
  UTMZoneForced = false;
  UTMForcedZone = 32;
}

std::int32_t UTMZoneOf(double longitude) {
  // Each zone holds its west edge: floor((longitude + 180) / 6) + 1, in
  // doubles so that no longitude overflows. 180 is -180, the west edge of
  // zone 1.
  if (longitude == 180) return 1;
  return ClampToInt32(std::floor(longitude / 6.0) + 31.0);
}

char UTMBandOf(double latitude) {
  // NaN fails every comparison: it gets '*' rather than a table index.
  if (!(latitude < 84.0 && latitude >= -80.0)) return '*';
  if (latitude >= 72.0) return 'X';
  return UTMBandLetters[TruncToInt32((latitude + 80.0) / 8.0)];
}

void EllipsoidToUTM(double a, double f, double latitude, double longitude, std::int32_t& zone,
                    char& band, double& easting, double& northing) {
  ForwardWith(TTransverseMercator(a, f, kK0), latitude, longitude, zone, band, easting, northing);
}

void UTMToEllipsoid(double a, double f, std::int32_t zone, char band, double easting, double northing,
                    double& latitude, double& longitude) {
  InverseWith(TTransverseMercator(a, f, kK0), zone, band, easting, northing, latitude, longitude);
}

void WGS84ToUTM(double latitude, double longitude, std::int32_t& zone, char& band, double& easting,
                double& northing) {
  ForwardWith(WGS84Projection(), latitude, longitude, zone, band, easting, northing);
}

void UTMToWGS84(std::int32_t zone, char band, double easting, double northing, double& latitude,
                double& longitude) {
  InverseWith(WGS84Projection(), zone, band, easting, northing, latitude, longitude);
}

}  // namespace zelkor
