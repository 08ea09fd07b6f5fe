#include "geo/grid_domains.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "geo/gauss_krueger.h"
#include "geo/rd_grid.h"
#include "geo/swiss_grid.h"
#include "geo/tile_keys.h"
#include "geo/utm.h"

namespace zelkor {
namespace {

// Grid values stand for a position when they lead back to it within this:
// well above what the series lose inside their grids (UTM about 0.2 m at a
// zone's edge, and up to a metre where the northing is capped just south of
// the equator; the others a few centimetres) and far below what they lose
// where they no longer hold (kilometres).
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

}  // namespace

std::optional<char> UTMBandLetter(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 0 || std::strchr(UTMBandLetters, c) == nullptr) return std::nullopt;
  return c;
}

bool UTMValuesStandFor(std::int32_t zone, char band, double easting, double northing, double latitude,
                       double longitude) {
  if (zone < UTMFirstZone || zone > UTMLastZone || !UTMBandLetter(band) || !UTMEastingRange.Contains(easting) ||
      !UTMNorthingRange.Contains(northing)) {
    return false;
  }
  double lat = 0, lon = 0;
  UTMToWGS84(zone, band, easting, northing, lat, lon);
  return CloseEnough(latitude, longitude, lat, lon);
}

bool GKValuesStandFor(double right, double high, double latitude, double longitude) {
  if (!GKRightRange.Contains(right) || !GKHighRange.Contains(high)) return false;
  double lat = 0, lon = 0;
  GKToWGS84(right, high, lat, lon);
  return CloseEnough(latitude, longitude, lat, lon);
}

bool RDValuesStandFor(double x, double y, double latitude, double longitude) {
  if (!RDXRange.Contains(x) || !RDYRange.Contains(y)) return false;
  double lat = 0, lon = 0;
  RDToWGS84(x, y, lat, lon);
  return CloseEnough(latitude, longitude, lat, lon);
}

bool SwissValuesStandFor(double north, double east, double latitude, double longitude) {
  if (!SwissNorthRange.Contains(north) || !SwissEastRange.Contains(east)) return false;
  double lat = 0, lon = 0;
  CHToWGS84(north, east, lat, lon);
  return CloseEnough(latitude, longitude, lat, lon);
}

bool QuadKeyCovers(double latitude) { return std::fabs(latitude) <= QuadKeyMaxLatitude; }

}  // namespace zelkor
