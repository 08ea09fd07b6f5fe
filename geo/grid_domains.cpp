#include "geo/grid_domains.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "geo/checked_int.h"
#include "geo/gauss_krueger.h"
#include "geo/rd_grid.h"
#include "geo/swiss_grid.h"
#include "geo/tile_keys.h"
#include "geo/utm.h"

namespace zelkor {
namespace {

// Grid values stand for a position when they lead back to it within this:
// well above what the series lose inside their grids (UTM up to a metre
// where the northing is capped just south of the equator; the others a few
// centimetres) and far below what they lose where they no longer hold
// (kilometres).
constexpr double kStandForMetres = 2.0;

// By the straight-line distance on a sphere of the Earth's mean radius: well
// defined at the poles and across the date line, and exact enough to tell
// metres from kilometres.
bool CloseEnough(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = std::numbers::pi / 180, kRadius = 6371000.0;
  const double p1 = lat1 * kRad, p2 = lat2 * kRad, l1 = lon1 * kRad, l2 = lon2 * kRad;
  const double dx = std::cos(p1) * std::cos(l1) - std::cos(p2) * std::cos(l2);
  const double dy = std::cos(p1) * std::sin(l1) - std::cos(p2) * std::sin(l2);
  const double dz = std::sin(p1) - std::sin(p2);
  // NaN fails the comparison.
  return kRadius * std::sqrt(dx * dx + dy * dy + dz * dz) <= kStandForMetres;
}

// Values inside their grid's ranges whose conversion back (toWgs84 filling
// latitude and longitude) lands close enough to the position.
template <class ToWgs84>
bool LeadsBackTo(bool inRanges, ToWgs84 toWgs84, double latitude, double longitude) {
  if (!inRanges) return false;
  double lat = 0, lon = 0;
  toWgs84(lat, lon);
  return CloseEnough(latitude, longitude, lat, lon);
}

}  // namespace

std::optional<char> UTMBandLetter(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 0 || std::strchr(UTMBandLetters, c) == nullptr) return std::nullopt;
  return c;
}

bool UTMValuesStandFor(std::int32_t zone, char band, double easting, double northing, double latitude,
                       double longitude) {
  const bool inRanges = zone >= UTMFirstZone && zone <= UTMLastZone && UTMBandLetter(band) &&
                        UTMEastingRange.Contains(easting) && UTMNorthingRange.Contains(northing);
  return LeadsBackTo(
      inRanges, [&](double& lat, double& lon) { UTMToWGS84(zone, band, easting, northing, lat, lon); }, latitude,
      longitude);
}

bool GKValuesStandFor(double right, double high, double latitude, double longitude) {
  return LeadsBackTo(
      GKRightRange.Contains(right) && GKHighRange.Contains(high),
      [&](double& lat, double& lon) { GKToWGS84(right, high, lat, lon); }, latitude, longitude);
}

bool RDValuesStandFor(double x, double y, double latitude, double longitude) {
  return LeadsBackTo(
      RDXRange.Contains(x) && RDYRange.Contains(y), [&](double& lat, double& lon) { RDToWGS84(x, y, lat, lon); },
      latitude, longitude);
}

bool SwissValuesStandFor(double north, double east, double latitude, double longitude) {
  return LeadsBackTo(
      SwissNorthRange.Contains(north) && SwissEastRange.Contains(east),
      [&](double& lat, double& lon) { CHToWGS84(north, east, lat, lon); }, latitude, longitude);
}

bool GKPositionLeadsBack(double right, double high, double latitude, double longitude) {
  const bool forced = GKZoneForced;
  const std::int32_t zone = GKForcedZone;
  SetGKZone(FloorToInt32(right / 1000000.0));
  double backRight = 0, backHigh = 0;
  WGS84ToGK(latitude, longitude, backRight, backHigh);
  GKForcedZone = zone;
  GKZoneForced = forced;
  // NaN fails the comparison.
  return std::hypot(backRight - right, backHigh - high) <= kStandForMetres;
}

bool QuadKeyCovers(double latitude) { return std::fabs(latitude) <= QuadKeyMaxLatitude; }

}  // namespace zelkor
