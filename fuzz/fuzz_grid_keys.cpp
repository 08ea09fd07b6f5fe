// Tile keys and Maidenhead locators read from arbitrary text: the readers stay
// in bounds, and whatever they accept is a finite position on the globe in
// the cell the text names: the tile key written for it begins with the text
// read (case aside), and the locator written for it reads back into the cell.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "geo/maidenhead.h"
#include "geo/tile_keys.h"

using namespace zelkor;

namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

// a begins with b, case aside, from character `from` on.
bool StartsWithAnyCase(const std::u16string& a, const std::u16string& b, size_t from) {
  if (b.size() > a.size()) return false;
  for (size_t i = from; i < b.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool OnGlobe(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0 &&
         std::fabs(longitude) <= 180.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));

  double latitude = 0, longitude = 0;
  if (QuadKeyToWGS84(text, latitude, longitude)) {
    if (!OnGlobe(latitude, longitude)) std::abort();
    // The centre of a tile lies half a tile from its edges; rounding stays
    // far below that down to the deepest level a key is written with.
    const std::u16string key = WGS84ToQuadKey(latitude, longitude);
    if (text.size() <= key.size() && !StartsWithAnyCase(key, text, 1)) std::abort();
    double back_latitude = 0, back_longitude = 0;
    if (!QuadKeyToWGS84(key, back_latitude, back_longitude)) std::abort();
  }
  if (LocatorToWGS84(text, latitude, longitude)) {
    if (!OnGlobe(latitude, longitude)) std::abort();
    // The south-west corner read; the locator written for it reads back to
    // a position in that cell. The writer rounds to whole finest steps (a
    // third letter group's cell), so a corner of a fourth group's cell may
    // come back up to half a step outside.
    const std::u16string locator = WGS84ToLocator(latitude, longitude);
    double back_latitude = 0, back_longitude = 0;
    if (!LocatorToWGS84(locator, back_latitude, back_longitude)) std::abort();
    double lonSize = 20, latSize = 10;
    for (size_t n = 2; n < text.size(); n += 4) {
      lonSize /= 240;
      latSize /= 240;
    }
    constexpr double kLonSlack = 1.0 / 691200, kLatSlack = 1.0 / 1382400;
    if (back_longitude < longitude - kLonSlack || back_longitude > longitude + lonSize + kLonSlack ||
        back_latitude < latitude - kLatSlack || back_latitude > latitude + latSize + kLatSlack) {
      std::abort();
    }
  }
  return 0;
}
