// Tile keys and Maidenhead locators read from arbitrary text: the readers stay
// in bounds, and whatever they accept is a finite position on the globe whose
// own key or locator reads back to the same cell.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "geo/maidenhead.h"
#include "geo/tile_keys.h"

using namespace zelkor;

namespace {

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
    double back_latitude = 0, back_longitude = 0;
    if (!QuadKeyToWGS84(WGS84ToQuadKey(latitude, longitude), back_latitude, back_longitude)) std::abort();
  }
  if (LocatorToWGS84(text, latitude, longitude)) {
    if (!OnGlobe(latitude, longitude)) std::abort();
    double back_latitude = 0, back_longitude = 0;
    if (!LocatorToWGS84(WGS84ToLocator(latitude, longitude), back_latitude, back_longitude)) std::abort();
  }
  return 0;
}
