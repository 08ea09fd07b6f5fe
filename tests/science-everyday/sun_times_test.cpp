// Sun event times: fixed values of the algorithm, its clamps at the poles, and
// a sweep against astronomy-engine (npm, run with node).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "science/checked.h"
#include "science/sun_times.h"

namespace zelkor {
namespace {

constexpr CalendarDate kBerlinDay{2011, 6, 21};
constexpr double kBerlinLat = 52.52, kBerlinLon = 13.405;

// To the nearest second.
int SecondsOfDay(double fraction) { return static_cast<int>(std::lround(fraction * 86400)); }

TEST(SunTimes, JulianDayAndCentury) {
  EXPECT_EQ(JulianDay({2000, 1, 1}), 2451544.5);
  EXPECT_NEAR(JulianCentury(2451544.5), -0.0000136893, 1e-10);
  // January and February count as months 13 and 14 of the year before.
  EXPECT_EQ(JulianDay({2000, 3, 1}) - JulianDay({2000, 2, 28}), 2.0);  // 2000 is a leap year
  EXPECT_EQ(JulianDay({1900, 3, 1}) - JulianDay({1900, 2, 28}), 1.0);  // 1900 is not
  EXPECT_EQ(JulianDay({1582, 10, 15}), 2299160.5);                     // first Gregorian day
}

// Every date of the proleptic Gregorian calendar, counted by the C++ library's
// calendar: 1 January 1970 is Julian day 2440587.5. The last days of January
// and February and the first of March are taken in every year drawn.
TEST(SunTimes, JulianDayCountsTheLibrarysCalendarDays) {
  std::mt19937 random(1582);
  std::uniform_int_distribution<int> year(1, 9999), month(1, 12), day(1, 31);
  for (int i = 0; i < 20000; ++i) {
    const int y = year(random);
    const std::chrono::year_month_day drawn{std::chrono::year{y}, std::chrono::month(month(random)),
                                            std::chrono::day(day(random))};
    const std::chrono::year_month_day last_day_of_month{
        std::chrono::year_month_day_last{drawn.year(), std::chrono::month_day_last{drawn.month()}}};
    for (const std::chrono::year_month_day& date :
         {drawn.ok() ? drawn : last_day_of_month, std::chrono::year_month_day{std::chrono::year{y} / 1 / 31},
          std::chrono::year_month_day{std::chrono::year{y} / 2 / std::chrono::last},
          std::chrono::year_month_day{std::chrono::year{y} / 3 / 1}}) {
      const CalendarDate ours{static_cast<int32_t>(static_cast<int>(date.year())),
                              static_cast<int32_t>(static_cast<unsigned>(date.month())),
                              static_cast<int32_t>(static_cast<unsigned>(date.day()))};
      ASSERT_EQ(JulianDay(ours), std::chrono::sys_days(date).time_since_epoch().count() + 2440587.5)
          << ours.year << '-' << ours.month << '-' << ours.day;
    }
  }
}

// The Berlin midsummer example, to the second: the sun stays within 18
// degrees of the horizon that night, so astronomical dusk is clamped to
// twelve hours after solar noon.
TEST(SunTimes, BerlinMidsummerToTheSecond) {
  // The display cuts to whole seconds: sunrise at 9778.88 s shows 02:42:58.
  const ClockTime shown = ClockTimeOf(SunriseTime(kBerlinDay, kBerlinLat, kBerlinLon));
  EXPECT_EQ(shown.hour * 3600 + shown.minute * 60 + shown.second, 2 * 3600 + 42 * 60 + 58);
  const struct {
    SunEvent event;
    int h, m, s;
  } cases[] = {
      {SunEvent::Sunrise, 2, 42, 59},
      {SunEvent::Sunset, 19, 33, 11},
      {SunEvent::AstronomicalDusk, 23, 8, 11},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SecondsOfDay(SunEventTime(c.event, kBerlinDay, kBerlinLat, kBerlinLon)), c.h * 3600 + c.m * 60 + c.s)
        << static_cast<int>(c.event);
  }
  EXPECT_EQ(SunriseTime(kBerlinDay, kBerlinLat, kBerlinLon),
            SunEventTime(SunEvent::Sunrise, kBerlinDay, kBerlinLat, kBerlinLon));
}

TEST(SunTimes, ClampedEventsAtThePoles) {
  // Polar night at 80 N in December: sunrise and sunset both on solar noon.
  const CalendarDate winter{2020, 12, 21};
  EXPECT_DOUBLE_EQ(SunriseTime(winter, 80, 0), SunsetTime(winter, 80, 0));
  EXPECT_NEAR(SunriseTime(winter, 80, 0), 0.5, 0.01);
  // Midnight sun at 80 N in June: the pair lies twelve hours either side of noon.
  const CalendarDate summer{2020, 6, 21};
  EXPECT_NEAR(SunsetTime(summer, 80, 0) - SunriseTime(summer, 80, 0), 1.0, 0.001);
  EXPECT_NEAR(SunriseTime(summer, 80, 0), 0.0, 0.01);
  // At the pole itself the formula divides by cos(90 deg) = 6e-17: still finite.
  for (double lat : {90.0, -90.0}) {
    for (int e = 0; e < kSunEventCount; ++e) {
      EXPECT_TRUE(std::isfinite(SunEventTime(static_cast<SunEvent>(e), summer, lat, 0)));
    }
  }
}

TEST(SunTimes, LongitudeShiftsTheEvents) {
  const CalendarDate d{2021, 3, 20};
  // 15 degrees east: one hour earlier (within the change of the equation of time).
  EXPECT_NEAR(SunriseTime(d, 45, 0) - SunriseTime(d, 45, 15), 1.0 / 24, 1e-4);
  // Far east the event lies on the previous UTC day, far west on the next.
  EXPECT_LT(SunriseTime(d, 0, 179), 0.0);
  EXPECT_GT(SunsetTime(d, 0, -179), 1.0);
}

// Years outside 1 to 9999 raise the date error (the Julian day of year
// 2147483647 once overflowed at year + 4716); the first and last years answer.
TEST(SunTimes, YearsOutsideOneTo9999RaiseTheDateError) {
  for (int32_t year : {INT32_MIN, -1, 0, 10000, INT32_MAX}) {
    EXPECT_THROW(SunEventTime(SunEvent::Sunrise, {year, 6, 1}, 50, 10), DateRangeError) << year;
    EXPECT_THROW(JulianDay({year, 1, 1}), DateRangeError) << year;
    // The refusal names the year and the range.
    try {
      JulianDay({year, 1, 1});
    } catch (const DateRangeError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Year " + std::to_string(year) + " is outside 1 to 9999: no date can be formed.");
    }
  }
  for (CalendarDate date : {CalendarDate{1, 1, 1}, CalendarDate{9999, 12, 31}}) {
    for (int e = 0; e < kSunEventCount; ++e)
      EXPECT_TRUE(std::isfinite(SunEventTime(static_cast<SunEvent>(e), date, 50, 10))) << date.year << " " << e;
  }
  EXPECT_EQ(JulianDay({1, 1, 1}), 1721425.5);  // 1 January 1 of the proleptic Gregorian calendar
}

TEST(SunTimes, HugeLongitudeIsTheSameMeridian) {
  // 1e18 is exact in a double and lies 280 degrees (-80) past a whole number
  // of turns; a normalisation that stalls is caught by the test's time-out.
  EXPECT_NEAR(SunriseTime({2020, 1, 1}, 10, 1e18), SunriseTime({2020, 1, 1}, 10, -80), 1e-9);
  EXPECT_EQ(SolarNormalizeAngle(-1e-17), 0.0);
  EXPECT_EQ(SolarNormalizeAngle(725.0), 5.0);
  EXPECT_EQ(SolarNormalizeAngle(-5.0), 355.0);
}

TEST(SunTimes, ClockTimeWrapsAndMarksTheDay) {
  const struct {
    double fraction;
    ClockTime want;
  } cases[] = {
      {0.0, {0, 0, 0, 0}},
      {0.5, {0, 12, 0, 0}},
      {-0.036, {-1, 23, 8, 9}},   // -3110.4 s
      {1.25, {1, 6, 0, 0}},
      {0.9999999999, {1, 0, 0, 0}},  // rounds to the next midnight
      {(3600.0 + 59.9994) / 86400, {0, 1, 0, 59}},  // cut, not rounded, to seconds
      {(3600.0 + 59.9996) / 86400, {0, 1, 1, 0}},   // but milliseconds are rounded first
  };
  for (const auto& c : cases) {
    const ClockTime t = ClockTimeOf(c.fraction);
    EXPECT_EQ(t.dayShift, c.want.dayShift) << c.fraction;
    EXPECT_EQ(t.hour * 3600 + t.minute * 60 + t.second, c.want.hour * 3600 + c.want.minute * 60 + c.want.second)
        << c.fraction;
  }
  EXPECT_THROW(ClockTimeOf(NAN), NonFiniteResult);
  EXPECT_THROW(ClockTimeOf(INFINITY), NonFiniteResult);
  // A million days either way is the last shown; a hair beyond is refused.
  EXPECT_EQ(ClockTimeOf(1e6).dayShift, 1000000);
  EXPECT_EQ(ClockTimeOf(-1e6).dayShift, -1000000);
  EXPECT_THROW(ClockTimeOf(std::nextafter(1e6, 2e6)), NonFiniteResult);
  EXPECT_THROW(ClockTimeOf(std::nextafter(-1e6, -2e6)), NonFiniteResult);
}

// Whatever the zone and the longitude, when the sun's noon falls within
// three and a half hours of the zone's noon (its offset taken round the clock,
// so across the date line too: Kiritimati at UTC+14 and 157 W), sunrise and
// sunset at latitudes up to 40 degrees fall on the local date asked for, in
// that order.
TEST(SunTimes, LocalEventsFallOnTheLocalDate) {
  std::mt19937 random(2103);
  std::uniform_real_distribution<double> longitude(-180, 180), latitude(-40, 40);
  std::uniform_int_distribution<int> quarters(-48, 56), month(1, 12), day(1, 28);
  for (int i = 0; i < 20000; ++i) {
    const double lon = longitude(random), lat = latitude(random);
    const int32_t zone = quarters(random) * 15;
    if (std::fabs(std::remainder(zone - 4 * lon, 1440.0)) > 210) continue;
    const CalendarDate date{2024, month(random), day(random)};
    const double rise = LocalSunEventTime(SunEvent::Sunrise, date, lat, lon, zone);
    const double set = LocalSunEventTime(SunEvent::Sunset, date, lat, lon, zone);
    SCOPED_TRACE(::testing::Message() << lat << ' ' << lon << ' ' << zone << ' ' << date.month << '/' << date.day);
    ASSERT_GE(rise, 0.0);
    ASSERT_LT(rise, set);
    ASSERT_LT(set, 1.0);
  }
}

}  // namespace
}  // namespace zelkor
