#include "geo/utm.h"

#include <cmath>
#include <numbers>

#include "geo/checked_int.h"
#include "geo/ellipsoid.h"

namespace zelkor {

bool UTMZoneForced = false;
std::int32_t UTMForcedZone = 32;

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kK0 = 0.9996;
constexpr double kFalseEasting = 500000.0;
constexpr double kFalseNorthingSouth = 10000000.0;
constexpr double kNorthingCap = 9999999.0;

// What both directions derive from a and f.
struct UTMShape {
  double a, e2, ep2;
  double arcA, arcB, arcC, arcD, arcE;  // meridian-arc coefficients from n

  UTMShape(double a_, double f) : a(a_) {
    const double b = a * (1.0 - f);
    e2 = FirstEccentricitySqr(a, b);
    ep2 = SecondEccentricitySqr(a, b);
    const double n = (a - b) / (a + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
    arcA = a * (1.0 - n + 5.0 / 4.0 * (n2 - n3) + 81.0 / 64.0 * (n4 - n5));
    arcB = 3.0 * a / 2.0 * (n - n2 + 7.0 / 8.0 * (n3 - n4) + 55.0 / 64.0 * n5);
    arcC = 15.0 * a / 16.0 * (n2 - n3 + 3.0 / 4.0 * (n4 - n5));
    arcD = 35.0 * a / 48.0 * (n3 - n4 + 11.0 / 16.0 * n5);
    arcE = 315.0 * a / 512.0 * (n4 - n5);
  }

  double Arc(double phi) const { return MeridianArc(arcA, arcB, arcC, arcD, arcE, phi); }
};

// The WGS84 shape is asked for on every WGS84 call; derive it once.
const UTMShape& WGS84Shape() {
  static const UTMShape shape = [] {
    double a, f;
    GetEllipsoid(EllipsoidWGS84, a, f);
    return UTMShape(a, f);
  }();
  return shape;
}

double CentralMeridian(std::int32_t zone) { return 6.0 * static_cast<double>(zone) - 183.0; }

void ForwardWithShape(const UTMShape& s, double latitude, double longitude, std::int32_t& zone,
                      char& band, double& easting, double& northing) {
  zone = UTMZoneForced ? UTMForcedZone : UTMZoneOf(longitude);
  band = UTMBandOf(latitude);

  const double phi = latitude * kRadPerDeg;
  // Zones 1 and 60 meet at the date line, where the difference to the central
  // meridian is measured the short way round (180 lies 3 degrees west of
  // zone 1's meridian, not 357 east); nothing changes within 180 degrees.
  double dLongitude = longitude - CentralMeridian(zone);
  if (std::fabs(dLongitude) > 180.0) dLongitude -= 360.0 * std::nearbyint(dLongitude / 360.0);
  const double p = dLongitude * kRadPerDeg;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double nu = PrimeVerticalRadius(s.a, s.e2, phi);
  const double t = std::tan(phi);
  const double t2 = t * t;
  const double eta2 = s.ep2 * cosPhi * cosPhi;
  const double cos3 = cosPhi * cosPhi * cosPhi;
  const double p2 = p * p;

  northing = (phi < 0 ? kFalseNorthingSouth : 0.0) + kK0 * s.Arc(phi) +
             kK0 * nu * sinPhi * cosPhi / 2.0 * p2 +
             kK0 * nu * sinPhi * cos3 * (5.0 - t2 + 9.0 * eta2 + 4.0 * eta2 * eta2) / 24.0 * p2 * p2;
  easting = kFalseEasting + kK0 * nu * cosPhi * p + kK0 * nu * cos3 * (1.0 - t2 + eta2) / 6.0 * p2 * p;
  // Just south of the equator the false northing would round up to 10000000,
  // which reads back as the northern hemisphere.
  if (northing >= kNorthingCap) northing = kNorthingCap;
}

bool IsSouthernBand(char band) {
  return (band >= 'C' && band <= 'M') || (band >= 'c' && band <= 'm');
}

void InverseWithShape(const UTMShape& s, std::int32_t zone, char band, double easting,
                      double northing, double& latitude, double& longitude) {
  const double falseNorthing = IsSouthernBand(band) ? kFalseNorthingSouth : 0.0;
  const double m = (northing - falseNorthing) / kK0;

  // Footpoint latitude: a fixed six refinement steps.
  double phi = m / MeridianRadius(s.a, s.e2, 0.0);
  for (int i = 0; i < 6; ++i) phi += (m - s.Arc(phi)) / MeridianRadius(s.a, s.e2, phi);

  const double x = easting - kFalseEasting;
  const double t = std::tan(phi);
  const double t2 = t * t;
  const double cosPhi = std::cos(phi);
  const double rho = MeridianRadius(s.a, s.e2, phi);
  const double nu = PrimeVerticalRadius(s.a, s.e2, phi);
  const double eta2 = s.ep2 * cosPhi * cosPhi;
  const double x2 = x * x;
  const double k2 = kK0 * kK0;

  const double lat = phi - t * x2 / (2.0 * rho * nu * k2) +
                     t * x2 * x2 * (5.0 + 3.0 * t2 + eta2 - 4.0 * eta2 * eta2 - 9.0 * t2 * eta2) /
                         (24.0 * rho * nu * nu * nu * k2 * k2);
  const double dLon = x / (nu * cosPhi * kK0) -
                      x2 * x * (1.0 + 2.0 * t2 + eta2) / (6.0 * nu * nu * nu * cosPhi * k2 * kK0);
  latitude = lat * kDegPerRad;
  // East of zone 60 or west of zone 1 the longitude passes the date line:
  // brought back by one turn (no change within -180..180). A longitude still
  // beyond is none of any place and stays so.
  longitude = CentralMeridian(zone) + dLon * kDegPerRad;
  if (longitude > 180.0) {
    longitude -= 360.0;
  } else if (longitude < -180.0) {
    longitude += 360.0;
  }
}

}  // namespace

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
  // The integer part towards zero; in doubles, so that no longitude overflows.
  const std::int32_t zone = ClampToInt32(std::trunc(longitude / 6.0) + (longitude > 0 ? 31.0 : 30.0));
  // -180 and 180 are the date line, where zones 60 and 1 meet: -180 lies at
  // the east edge of zone 60 and 180 at the west edge of zone 1.
  if (longitude == -180) return 60;
  if (longitude == 180) return 1;
  return zone;
}

char UTMBandOf(double latitude) {
  // NaN fails every comparison: it gets '*' rather than a table index.
  if (!(latitude < 84.0 && latitude >= -80.0)) return '*';
  if (latitude >= 72.0) return 'X';
  return UTMBandLetters[TruncToInt32((latitude + 80.0) / 8.0)];
}

void EllipsoidToUTM(double a, double f, double latitude, double longitude, std::int32_t& zone,
                    char& band, double& easting, double& northing) {
  ForwardWithShape(UTMShape(a, f), latitude, longitude, zone, band, easting, northing);
}

void UTMToEllipsoid(double a, double f, std::int32_t zone, char band, double easting, double northing,
                    double& latitude, double& longitude) {
  InverseWithShape(UTMShape(a, f), zone, band, easting, northing, latitude, longitude);
}

void WGS84ToUTM(double latitude, double longitude, std::int32_t& zone, char& band, double& easting,
                double& northing) {
  ForwardWithShape(WGS84Shape(), latitude, longitude, zone, band, easting, northing);
}

void UTMToWGS84(std::int32_t zone, char band, double easting, double northing, double& latitude,
                double& longitude) {
  InverseWithShape(WGS84Shape(), zone, band, easting, northing, latitude, longitude);
}

}  // namespace zelkor
