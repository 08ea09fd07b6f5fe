#include "geo/maidenhead.h"

#include <algorithm>
#include <cmath>

#include "geo/checked_int.h"
#include "geo/geo_math_error.h"

namespace zelkor {

namespace {

// The finest steps written: the third letter group's cells.
constexpr double kLonRoundingStep = 1.4467592592592592e-06;  // 1/691200 degree
constexpr double kLatRoundingStep = 7.233796296296296e-07;   // 1/1382400 degree

// Takes the next cell index of a value and removes its part. Rounding may put
// a value an ulp above its cell; the index stays in its alphabet all the same.
int TakeCell(double& value, double step, int cells) {
  const int index = std::clamp(TruncToInt32(value / step), 0, cells - 1);
  value -= index * step;
  return index;
}

char UpperAscii(char16_t c) {
  if (c > 0x7F) return '\0';  // outside every range a locator uses
  if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return static_cast<char>(c);
}

}  // namespace

bool CharInRange(char character, char low, char high) {
  const auto c = static_cast<unsigned char>(character);
  return static_cast<unsigned char>(low) <= c && c <= static_cast<unsigned char>(high);
}

std::u16string WGS84ToLocator(double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude))
    throw GeoMathError("WGS84ToLocator: position is not finite");
  // Nearest multiple of the finest step, halves to even (the default mode).
  double u = std::nearbyint((longitude + 180.0) / kLonRoundingStep) * kLonRoundingStep;
  double v = std::nearbyint((latitude + 90.0) / kLatRoundingStep) * kLatRoundingStep;
  // 180 E and 90 N would open a field 'S' that no locator has.
  u = std::clamp(u, 0.0, 360.0 - kLonRoundingStep);
  v = std::clamp(v, 0.0, 180.0 - kLatRoundingStep);

  std::u16string text;
  text.reserve(18);
  double lonStep = 20.0, latStep = 10.0;
  text += static_cast<char16_t>(u'A' + TakeCell(u, lonStep, 18));
  text += static_cast<char16_t>(u'A' + TakeCell(v, latStep, 18));
  for (int group = 0; group < 4; ++group) {
    lonStep /= 10.0;
    latStep /= 10.0;
    text += static_cast<char16_t>(u'0' + TakeCell(u, lonStep, 10));
    text += static_cast<char16_t>(u'0' + TakeCell(v, latStep, 10));
    lonStep /= 24.0;
    latStep /= 24.0;
    text += static_cast<char16_t>(u'A' + TakeCell(u, lonStep, 24));
    text += static_cast<char16_t>(u'A' + TakeCell(v, latStep, 24));
  }
  return text;
}

bool LocatorToWGS84(const std::u16string& text, double& latitude, double& longitude) {
  latitude = -90.0;
  longitude = -180.0;
  double lonStep = 20.0, latStep = 10.0;
  std::size_t pos = 0;

  // Reads the next pair when both characters lie in [low, high]; adds its
  // cell corners.
  auto takePair = [&](char low, char high) {
    if (text.size() - pos < 2) return false;
    const char first = UpperAscii(text[pos]);
    const char second = UpperAscii(text[pos + 1]);
    if (!CharInRange(first, low, high) || !CharInRange(second, low, high)) return false;
    longitude += (first - low) * lonStep;
    latitude += (second - low) * latStep;
    pos += 2;
    return true;
  };

  if (!takePair('A', 'R')) return false;
  for (;;) {
    lonStep /= 10.0;
    latStep /= 10.0;
    if (!takePair('0', '9')) return false;
    lonStep /= 24.0;
    latStep /= 24.0;
    if (!takePair('A', 'X')) return false;
    if (pos == text.size()) return true;
  }
}

}  // namespace zelkor
