/*
 * Keeps one ascending table of UTC offsets and converts between a position in it, an offset in
 * minutes and a label; the label is built from the offset alone, in the table or not.
 */
#include "science/sun_zones.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace zelkor {
namespace {

constexpr int kZoneMinutes[] = {-720, -660, -600, -570, -540, -480, -420, -360, -300, -240, -210, -180, -150, -120,
                                -60,  0,    60,   120,  180,  210,  240,  270,  300,  330,  345,  360,  390,  420,
                                480,  525,  540,  570,  600,  630,  660,  720,  765,  780,  825,  840};

}  // namespace

int SunsetZoneCount() { return static_cast<int>(std::size(kZoneMinutes)); }

int SunsetZoneMinutes(int index) { return kZoneMinutes[std::clamp(index, 0, SunsetZoneCount() - 1)]; }

int NearestSunsetZoneIndex(int minutes) {
  int best = 0;
  for (int i = 1; i < SunsetZoneCount(); ++i) {
    // The strict comparison keeps the earlier entry on a tie: 585 lies 15 from both 570 and 600
    // and gives 570.
    if (std::abs(kZoneMinutes[i] - minutes) < std::abs(kZoneMinutes[best] - minutes)) best = i;
  }
  return best;
}

std::wstring SunsetZoneText(int minutes) {
  if (minutes == 0) return L"UTC";
  // Split without its sign, as -150 would otherwise give -2 and -30.
  const int magnitude = std::abs(minutes);
  std::wstring text = std::wstring(L"UTC") + (minutes < 0 ? L"-" : L"+") + std::to_wstring(magnitude / 60);
  if (magnitude % 60 != 0) text += (magnitude % 60 < 10 ? L":0" : L":") + std::to_wstring(magnitude % 60);
  return text;
}

}  // namespace zelkor
