#include "geo/tile_keys.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/language_message.h"
#include "geo/geo_math_error.h"
#include "geo/angle_units.h"

namespace zelkor {

namespace {
constexpr char16_t kQuarters[] = u"qrts";
}  // namespace

double MercatorY(double latitude) {
  const double s = std::sin(latitude * kPi / 180.0);
  const double y = 0.5 - std::log((1.0 + s) / (1.0 - s)) / (4.0 * kPi);
  if (!std::isfinite(y)) {
    throw GeoMathError(LanguageMessageAnsi(1509, "MercatorY: no Mercator value for this latitude"));
  }
  return y;
}

double InverseMercatorY(double y) {
  const double e = std::exp(4.0 * kPi * (y - 0.5));
  return -std::asin((e - 1.0) / (e + 1.0)) * 180.0 / kPi;
}

std::u16string WGS84ToQuadKey(double latitude, double longitude) {
  // The tiling ends at the latitude where the map is square; beyond it a
  // position belongs to the edge row (it would otherwise wrap to the far
  // side of the map).
  if (std::fabs(latitude) > 90) {
    throw GeoMathError(LanguageMessageAnsi(1510, "WGS84ToQuadKey: latitude beyond the poles"));
  }
  double x = (longitude + 180.0) / 360.0;
  // The map's y runs from 0 (top) to 1 (bottom) and is clamped into it, so
  // that the loop below, which keeps the fraction, cannot wrap it around.
  double y = std::clamp(MercatorY(latitude), 0.0, std::nextafter(1.0, 0.0));
  if (!std::isfinite(x)) {
    throw GeoMathError(LanguageMessageAnsi(1511, "WGS84ToQuadKey: longitude is not a finite number"));
  }
  std::u16string key = u"t";
  key.reserve(1 + QuadKeyLevels);
  for (int level = 0; level < QuadKeyLevels; ++level) {
    x -= std::floor(x);
    y -= std::floor(y);
    const int quarter = (x >= 0.5 ? 1 : 0) + (y >= 0.5 ? 2 : 0);
    key += kQuarters[quarter];
    x *= 2.0;
    y *= 2.0;
  }
  return key;
}

bool QuadKeyToWGS84(const std::u16string& key, double& latitude, double& longitude) {
  double x = 0.0, y = 0.0, size = 1.0;
  for (std::size_t i = 1; i < key.size(); ++i) {
    char16_t c = key[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    size /= 2.0;
    switch (c) {
      case u'q': break;
      case u'r': x += size; break;
      case u's': x += size; y += size; break;
      case u't': y += size; break;
      default: return false;
    }
  }
  longitude = (x + size / 2.0 - 0.5) * 360.0;
  latitude = InverseMercatorY(y + size / 2.0);
  return true;
}

}  // namespace zelkor
