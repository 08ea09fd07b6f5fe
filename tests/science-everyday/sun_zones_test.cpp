// The zone list of the sun times: how an offset is written, which zone of the
// list an offset falls to, and what an index past either end stands for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "science/sun_zones.h"

namespace zelkor {
namespace {

TEST(SunZones, OffsetsAreWrittenAsHoursAndMinutes) {
  const struct {
    int minutes;
    const wchar_t* text;
  } cases[] = {
      {0, L"UTC"},          {60, L"UTC+1"},        {-60, L"UTC-1"},        {-30, L"UTC-0:30"},
      {30, L"UTC+0:30"},    {-150, L"UTC-2:30"},   {345, L"UTC+5:45"},     {765, L"UTC+12:45"},
      {-720, L"UTC-12"},    {840, L"UTC+14"},      {9, L"UTC+0:09"},       {-10, L"UTC-0:10"},
      {61, L"UTC+1:01"},    {599, L"UTC+9:59"},    {600, L"UTC+10"},       {-601, L"UTC-10:01"},
  };
  for (const auto& c : cases) EXPECT_EQ(SunsetZoneText(c.minutes), c.text) << c.minutes;
}

TEST(SunZones, ListRunsWestToEastFromTheDateLine) {
  const int count = SunsetZoneCount();
  ASSERT_GT(count, 1);
  EXPECT_EQ(SunsetZoneMinutes(0), -720);
  EXPECT_EQ(SunsetZoneMinutes(count - 1), 840);
  // An index past either end stands for that end.
  EXPECT_EQ(SunsetZoneMinutes(-1), -720);
  EXPECT_EQ(SunsetZoneMinutes(-1000), -720);
  EXPECT_EQ(SunsetZoneMinutes(count), 840);
  EXPECT_EQ(SunsetZoneMinutes(count + 50), 840);
  for (int i = 1; i < count; ++i) EXPECT_LT(SunsetZoneMinutes(i - 1), SunsetZoneMinutes(i)) << i;
}

TEST(SunZones, EveryOffsetFallsToTheNearestZone) {
  const int count = SunsetZoneCount();
  // A zone of the list is its own nearest, the first and last included.
  for (int i = 0; i < count; ++i) EXPECT_EQ(NearestSunsetZoneIndex(SunsetZoneMinutes(i)), i) << i;
  EXPECT_EQ(NearestSunsetZoneIndex(-2000), 0);
  EXPECT_EQ(NearestSunsetZoneIndex(2000), count - 1);
  EXPECT_EQ(NearestSunsetZoneIndex(-719), 0);
  EXPECT_EQ(NearestSunsetZoneIndex(839), count - 1);
  for (int minutes = -1000; minutes <= 1000; ++minutes) {
    const int found = NearestSunsetZoneIndex(minutes);
    ASSERT_GE(found, 0);
    ASSERT_LT(found, count);
    const int distance = std::abs(SunsetZoneMinutes(found) - minutes);
    for (int i = 0; i < count; ++i) {
      EXPECT_LE(distance, std::abs(SunsetZoneMinutes(i) - minutes)) << minutes << " falls to " << found;
    }
  }
}

}  // namespace
}  // namespace zelkor
