#include "geo/maidenhead.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/language_message.h"
#include "geo/geo_math_error.h"

namespace zelkor {

namespace {

// The position is rounded to whole steps of the third letter group's cells
// (1/691200 degree of longitude, 1/1382400 of latitude) and every cell index is
// taken from that whole number: floating remainders would put a cell's own
// corner an ulp below it, one cell west or south.
constexpr int64_t kLonStepsPerDegree = 691200;
constexpr int64_t kLatStepsPerDegree = 1382400;
constexpr int64_t kLonSteps = 360 * kLonStepsPerDegree;
constexpr int64_t kLatSteps = 180 * kLatStepsPerDegree;

// Takes the next cell index from a count of finest steps, cells of `size`
// steps each.
int TakeCell(int64_t& steps, int64_t size) {
  const int64_t index = steps / size;
  steps -= index * size;
  return static_cast<int>(index);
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
    throw GeoMathError(LanguageMessageAnsi(1507, "WGS84ToLocator: position is not finite"));
  // Nearest whole number of finest steps, halves to even (the default mode).
  // 180 E and 90 N would open a field 'S' that no locator has.
  // Clamped before the conversion, so any finite position has a count.
  auto wholeSteps = [](double value, int64_t stepsPerDegree, int64_t steps) {
    const double rounded = std::nearbyint(value * static_cast<double>(stepsPerDegree));
    return static_cast<int64_t>(std::clamp(rounded, 0.0, static_cast<double>(steps - 1)));
  };
  int64_t u = wholeSteps(longitude + 180.0, kLonStepsPerDegree, kLonSteps);
  int64_t v = wholeSteps(latitude + 90.0, kLatStepsPerDegree, kLatSteps);

  std::u16string text;
  text.reserve(18);
  int64_t lonCell = 20 * kLonStepsPerDegree, latCell = 10 * kLatStepsPerDegree;
  text += static_cast<char16_t>(u'A' + TakeCell(u, lonCell));
  text += static_cast<char16_t>(u'A' + TakeCell(v, latCell));
  for (int group = 0; group < 4; ++group) {
    // The fourth group lies below the finest step: its cells are all 0 and A.
    lonCell = std::max<int64_t>(lonCell / 10, 1);
    latCell = std::max<int64_t>(latCell / 10, 1);
    text += static_cast<char16_t>(u'0' + TakeCell(u, lonCell));
    text += static_cast<char16_t>(u'0' + TakeCell(v, latCell));
    lonCell = std::max<int64_t>(lonCell / 24, 1);
    latCell = std::max<int64_t>(latCell / 24, 1);
    text += static_cast<char16_t>(u'A' + TakeCell(u, lonCell));
    text += static_cast<char16_t>(u'A' + TakeCell(v, latCell));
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
