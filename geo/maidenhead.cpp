#include "geo/maidenhead.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/language_message.h"
#include "geo/geo_math_error.h"

namespace zelkor {

namespace {

// Every cell index is taken from one whole number: the count of the finest
// cells (the fourth group's letter pair) between the world's west or south
// edge and the position, cut towards the edge. The finest cell is
// 1/165888000 degree of longitude and 1/331776000 of latitude; each coarser
// cell is a whole number of them, so no floating remainder can put a
// position into the cell beside its own.
constexpr int64_t kLonStepsPerDegree = 165888000;
constexpr int64_t kLatStepsPerDegree = 331776000;
constexpr int64_t kLonOffset = 180, kLatOffset = 90;

// floor((value + offset) * stepsPerDegree), exact for every finite value: the
// first guess is corrected by the sign of the exact remainder, which fma
// gives with a single rounding (that keeps its sign). The result lies in
// 0 .. 2 * offset * stepsPerDegree - 1: on or beyond the far edge (180 E,
// 90 N) a position lands in the last cell, before the near edge in the first.
int64_t FinestCells(double value, int64_t offset, int64_t stepsPerDegree) {
  const int64_t last = 2 * offset * stepsPerDegree - 1;
  const double per = static_cast<double>(stepsPerDegree);
  const double guess = std::floor((value + static_cast<double>(offset)) * per);
  int64_t k = static_cast<int64_t>(std::clamp(guess, 0.0, static_cast<double>(last)));
  // value * per + (offset * per - k), exactly rounded; offset * per - k is a
  // whole number far below 2^53, so it is exact as a double.
  const auto above = [&](int64_t cell) {
    return std::fma(value, per, static_cast<double>(offset * stepsPerDegree - cell));
  };
  while (k > 0 && above(k) < 0) --k;
  while (k < last && above(k + 1) >= 0) ++k;
  return k;
}

// The west or south edge of the cell `cells` finest cells (of
// `stepsPerDegree` per degree) from the world's edge, in degrees: the least
// double not below the edge, so that the edge, written again, lies in its own
// cell and not one ulp before it. Whole counts are exact; texts longer than
// the 18 characters written here add fractions of the finest cell.
double CellEdge(double cells, int64_t offset, int64_t stepsPerDegree) {
  const double per = static_cast<double>(stepsPerDegree);
  const double fromOrigin = cells - static_cast<double>(offset * stepsPerDegree);
  double edge = fromOrigin / per;
  if (std::fma(edge, per, -fromOrigin) < 0) edge = std::nextafter(edge, INFINITY);
  return edge;
}

// Takes the next cell index from a count of finest cells, cells of `size`
// finest cells each.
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
  int64_t u = FinestCells(longitude, kLonOffset, kLonStepsPerDegree);
  int64_t v = FinestCells(latitude, kLatOffset, kLatStepsPerDegree);

  std::u16string text;
  text.reserve(18);
  int64_t lonCell = 20 * kLonStepsPerDegree, latCell = 10 * kLatStepsPerDegree;
  text += static_cast<char16_t>(u'A' + TakeCell(u, lonCell));
  text += static_cast<char16_t>(u'A' + TakeCell(v, latCell));
  for (int group = 0; group < 4; ++group) {
    lonCell /= 10;
    latCell /= 10;
    text += static_cast<char16_t>(u'0' + TakeCell(u, lonCell));
    text += static_cast<char16_t>(u'0' + TakeCell(v, latCell));
    lonCell /= 24;
    latCell /= 24;
    text += static_cast<char16_t>(u'A' + TakeCell(u, lonCell));
    text += static_cast<char16_t>(u'A' + TakeCell(v, latCell));
  }
  return text;
}

bool LocatorToWGS84(const std::u16string& text, double& latitude, double& longitude) {
  // Finest cells from the world's south-west corner, turned into degrees
  // whenever the outputs change. Cell sizes stay whole numbers down to the
  // finest cell, so the sums are exact there.
  double u = 0, v = 0;
  double lonCell = 20.0 * kLonStepsPerDegree, latCell = 10.0 * kLatStepsPerDegree;
  std::size_t pos = 0;
  auto publish = [&] {
    longitude = CellEdge(u, kLonOffset, kLonStepsPerDegree);
    latitude = CellEdge(v, kLatOffset, kLatStepsPerDegree);
  };
  publish();

  // Reads the next pair when both characters lie in [low, high]; adds its
  // cell corners.
  auto takePair = [&](char low, char high) {
    if (text.size() - pos < 2) return false;
    const char first = UpperAscii(text[pos]);
    const char second = UpperAscii(text[pos + 1]);
    if (!CharInRange(first, low, high) || !CharInRange(second, low, high)) return false;
    u += (first - low) * lonCell;
    v += (second - low) * latCell;
    pos += 2;
    publish();
    return true;
  };

  if (!takePair('A', 'R')) return false;
  for (;;) {
    lonCell /= 10.0;
    latCell /= 10.0;
    if (!takePair('0', '9')) return false;
    lonCell /= 24.0;
    latCell /= 24.0;
    if (!takePair('A', 'X')) return false;
    if (pos == text.size()) return true;
  }
}

}  // namespace zelkor
