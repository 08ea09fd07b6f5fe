// Sun event times against astronomy-engine (npm, run with node) over several
// hundred places and dates from 1950 to 2100, and against PyEphem on the local
// day of every zone of the list; the zone list against the time-zone database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "science/sun_times.h"
#include "science/sun_zones.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

int64_t UnixMs(CalendarDate d, double dayFraction) {
  return std::llround((JulianDay(d) - 2440587.5 + dayFraction) * 86400000.0);
}

// The sun's lowest and highest altitude on the day (degrees), near enough to
// tell events that the sun only grazes.
void AltitudeRange(CalendarDate d, double lat, double& lowest, double& highest) {
  const double dec = SunDeclination(JulianCentury(JulianDay(d) + 0.5));
  highest = 90 - std::fabs(lat - dec);
  lowest = std::fabs(lat + dec) - 90;
}

TEST(SunTimesReference, AgreesWithAstronomyEngine) {
  ZELKOR_REQUIRE_PEER("command -v node");
  const struct {
    SunEvent event;
    const char* altitude;  // "rise": refraction and semi-diameter as in sunrise
    double threshold;      // the sun's altitude at the event
    int direction;
  } events[] = {
      {SunEvent::AstronomicalDawn, "-18", -18, 1}, {SunEvent::NauticalDawn, "-12", -12, 1},
      {SunEvent::CivilDawn, "-6", -6, 1},          {SunEvent::Sunrise, "rise", -50.0 / 60, 1},
      {SunEvent::Sunset, "rise", -50.0 / 60, -1},  {SunEvent::CivilDusk, "-6", -6, -1},
      {SunEvent::NauticalDusk, "-12", -12, -1},    {SunEvent::AstronomicalDusk, "-18", -18, -1},
  };
  struct Case {
    double lat, lon, ours;
    double toleranceS;
  };
  std::vector<Case> cases;
  std::ostringstream input;
  const double lats[] = {-60, -45, -33.9, -12, 0, 8.5, 23.4, 37.8, 48.1, 52.5, 59.9, 64};
  const double lons[] = {-157.8, -74, -3.7, 13.4, 77.2, 151.2};
  int k = 0;
  for (int year = 1950; year <= 2100; year += 5) {
    for (int month = 1; month <= 12; month += 4) {
      for (double lat : lats) {
        const double lon = lons[k++ % 6];
        const CalendarDate d{year, month + (k % 3), 1 + (k * 7) % 28};
        double lowest = 0, highest = 0;
        AltitudeRange(d, lat, lowest, highest);
        for (const auto& e : events) {
          // An event the sun only grazes is ill-conditioned (or absent): skip it.
          if (e.threshold > highest - 1.5 || e.threshold < lowest + 1.5) continue;
          const double ours = SunEventTime(e.event, d, lat, lon);
          const int64_t startMs = UnixMs(d, ours) - 6 * 3600 * 1000;
          input << lat << ' ' << lon << ' ' << startMs << ' ' << e.altitude << ' ' << e.direction << '\n';
          cases.push_back({lat, lon, static_cast<double>(UnixMs(d, ours)), std::fabs(lat) <= 60 ? 30.0 : 120.0});
        }
      }
    }
  }
  ASSERT_GT(cases.size(), 1500u);
  const auto output = test_support::RunPeerText(std::string("node ") + ZELKOR_TEST_SOURCE_DIR + "/sun_reference.js " +
                                               ZELKOR_NPM_MODULES,
                                           input.str());
  ASSERT_TRUE(output) << "node with astronomy-engine failed (tools/setup.sh installs it)";
  const std::vector<std::string> lines = test_support::SplitLines(*output);
  ASSERT_EQ(lines.size(), cases.size());
  double worst = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    ASSERT_NE(lines[i], "none") << cases[i].lat << ' ' << cases[i].lon;
    const double diffS = std::fabs(std::stod(lines[i]) - cases[i].ours) / 1000.0;
    worst = std::max(worst, diffS);
    EXPECT_LT(diffS, cases[i].toleranceS) << "case " << i << " lat " << cases[i].lat << " lon " << cases[i].lon;
  }
  RecordProperty("worst_seconds", std::to_string(worst));
}

// The eight events with PyEphem's horizon for each and the direction of the
// crossing.
struct EphemEvent {
  SunEvent event;
  const char* horizon;  // the sun's centre at the event
  int direction;
};
constexpr EphemEvent kEphemEvents[] = {
    {SunEvent::AstronomicalDawn, "-18", 1}, {SunEvent::NauticalDawn, "-12", 1},
    {SunEvent::CivilDawn, "-6", 1},         {SunEvent::Sunrise, "-0:50", 1},
    {SunEvent::Sunset, "-0:50", -1},        {SunEvent::CivilDusk, "-6", -1},
    {SunEvent::NauticalDusk, "-12", -1},    {SunEvent::AstronomicalDusk, "-18", -1},
};

struct LocalCase {
  double lat, lon;
  CalendarDate day;
  int zone;
  SunEvent event;
};

struct EphemLocal {
  bool found;     // false where the sun never crosses the event's altitude
  double noon;    // the transit on or after the local midnight, days from it
  double event;   // the event of that transit's day, days from the local midnight
};

// PyEphem's events of the sun's day whose noon (transit) falls on the local
// date: the rising before that transit and the setting after it.
std::vector<EphemLocal> EphemLocalEvents(const std::vector<LocalCase>& cases) {
  std::ostringstream input;
  for (const LocalCase& c : cases) {
    const EphemEvent& e = kEphemEvents[static_cast<int>(c.event)];
    input << c.lat << ' ' << c.lon << ' ' << c.day.year << ' ' << c.day.month << ' ' << c.day.day << ' ' << c.zone
          << ' ' << e.horizon << ' ' << e.direction << '\n';
  }
  const auto output = test_support::RunPython(R"(
import sys, datetime, ephem
sun = ephem.Sun()
for line in sys.stdin:
    lat, lon, y, m, d, zone, horizon, direction = line.split()
    o = ephem.Observer()
    o.lat, o.lon, o.elevation, o.pressure, o.horizon = lat, lon, 0, 0, horizon
    midnight = ephem.Date(datetime.datetime(int(y), int(m), int(d))) - int(zone) / 1440.0
    o.date = midnight
    noon = o.next_transit(sun)
    try:
        o.date = noon
        event = o.previous_rising(sun, use_center=True) if direction == '1' else o.next_setting(sun, use_center=True)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        print('%.9f none' % (noon - midnight))
        continue
    print('%.9f %.9f' % (noon - midnight, event - midnight))
)",
                                         input.str());
  EXPECT_TRUE(output) << "python3 with ephem failed";
  std::vector<EphemLocal> results;
  for (const std::string& line : test_support::SplitLines(output.value_or(""))) {
    std::istringstream in(line);
    std::string noon, event;
    in >> noon >> event;
    results.push_back({event != "none", std::stod(noon), event != "none" ? std::stod(event) : 0.0});
  }
  EXPECT_EQ(results.size(), cases.size());
  return results;
}

std::string Where(const LocalCase& c) {
  return std::to_string(c.lat) + " " + std::to_string(c.lon) + " zone " + std::to_string(c.zone) + " event " +
         std::to_string(static_cast<int>(c.event)) + " " + std::to_string(c.day.year) + "-" +
         std::to_string(c.day.month) + "-" + std::to_string(c.day.day);
}

// The times of the chosen local date in the chosen zone, for every zone of the
// list from UTC-12 to UTC+14: places on the zone's own meridian and far to
// either side of it, against PyEphem. Ours is the same event within half a
// minute, unmarked (within 0 to 1 of the local day) wherever it falls on the
// local date.
TEST(SunTimesReference, LocalDayOfEveryZoneAgreesWithPyEphem) {
  ASSERT_TRUE(test_support::PythonHasModule("ephem")) << "python3-ephem missing: tools/setup.sh installs it";
  std::vector<LocalCase> cases;
  // Kiritimati on New Year's Day at UTC+14; Chatham in winter at UTC+12:45.
  for (const auto& e : kEphemEvents) {
    cases.push_back({1.87, -157.4, {2024, 1, 1}, 840, e.event});
    cases.push_back({-43.95, -176.56, {2024, 6, 21}, 765, e.event});
  }
  const double lats[] = {-45, -12, 0.5, 21, 48};
  const CalendarDate days[] = {{2024, 1, 1}, {2023, 3, 20}, {2024, 6, 21}, {2025, 9, 23}, {2024, 12, 31}};
  int k = 0;
  for (int i = 0; i < SunsetZoneCount(); ++i) {
    const int zone = SunsetZoneMinutes(i);
    for (double away : {-25.0, 0.0, 25.0}) {
      const double lon = std::remainder(zone / 4.0 + away, 360.0);
      for (const auto& e : kEphemEvents) cases.push_back({lats[k % 5], lon, days[k % 5], zone, e.event}), ++k;
    }
  }
  const std::vector<EphemLocal> theirs = EphemLocalEvents(cases);
  ASSERT_EQ(theirs.size(), cases.size());
  int compared = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    if (!theirs[i].found) continue;
    const LocalCase& c = cases[i];
    const double ours = LocalSunEventTime(c.event, c.day, c.lat, c.lon, c.zone);
    EXPECT_LT(std::fabs(ours - theirs[i].event) * 86400, 30) << Where(c) << ": " << theirs[i].event;
    // Unmarked wherever the event falls on the local date.
    if (theirs[i].event >= 0 && theirs[i].event < 1) {
      EXPECT_GE(ours, 0) << Where(c);
      EXPECT_LT(ours, 1) << Where(c);
    }
    ++compared;
  }
  EXPECT_GT(compared, static_cast<int>(cases.size()) * 3 / 4);
  // The two places the zones run a day ahead of the sun, as PyEphem gives
  // them for the local date: 06:32:05 and 18:33:13 at Kiritimati, 08:06:21
  // at Chatham.
  const CalendarDate newYear{2024, 1, 1}, winter{2024, 6, 21};
  EXPECT_NEAR(LocalSunEventTime(SunEvent::Sunrise, newYear, 1.87, -157.4, 840) * 86400, 6 * 3600 + 32 * 60 + 5, 30);
  EXPECT_NEAR(LocalSunEventTime(SunEvent::Sunset, newYear, 1.87, -157.4, 840) * 86400, 18 * 3600 + 33 * 60 + 13, 30);
  EXPECT_NEAR(LocalSunEventTime(SunEvent::Sunrise, winter, -43.95, -176.56, 765) * 86400, 8 * 3600 + 6 * 60 + 21, 30);
}

// Where the zone lies eleven and a half to fourteen hours (and nearly a day)
// from the place's own solar time, noon falls near local midnight, and the
// equation of time, a quarter of an hour either way over the year, decides
// on which date: every event follows the day of the true noon, as PyEphem's
// transit gives it. Each date of the year in turn, from every zone of the
// list; Berlin and Kiritimati beside them. A noon within a minute and a half
// of midnight is left out: there the two ephemerides may differ on the day.
TEST(SunTimesReference, ZonesHalfADayFromTheSunFollowTheTrueNoon) {
  ASSERT_TRUE(test_support::PythonHasModule("ephem")) << "python3-ephem missing: tools/setup.sh installs it";
  std::vector<LocalCase> cases;
  for (const auto& e : kEphemEvents) {
    cases.push_back({40, -163, {2026, 2, 15}, 60, e.event});
    cases.push_back({52.52, 13.405, {2026, 2, 15}, 60, e.event});
    cases.push_back({52.52, 13.405, {2025, 7, 1}, 120, e.event});
    cases.push_back({1.87, -157.4, {2025, 11, 3}, 840, e.event});
  }
  const double lats[] = {-45, -20, 0, 15, 40, 52.5};
  const int aheadOfTheSun[] = {-1380, -840, -780, -750, -720, -690, 690, 720, 750, 780, 840, 1380};
  int k = 0;
  for (int i = 0; i < SunsetZoneCount(); ++i) {
    const int zone = SunsetZoneMinutes(i);
    for (int ahead : aheadOfTheSun) {
      const double lon = std::remainder((zone - ahead) / 4.0, 360.0);
      // Only where the zone lies that far from the sun: a meridian across the
      // date line is a day nearer to it.
      if (std::fabs(zone - 4 * lon - ahead) > 1) continue;
      const CalendarDate day{2026, 1 + k % 12, 1 + (k * 7) % 28};
      for (const auto& e : kEphemEvents) cases.push_back({lats[k % 6], lon, day, zone, e.event});
      ++k;
    }
  }
  ASSERT_GT(cases.size(), 1000u);
  const std::vector<EphemLocal> theirs = EphemLocalEvents(cases);
  ASSERT_EQ(theirs.size(), cases.size());
  int compared = 0, nearMidnight = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const LocalCase& c = cases[i];
    if (std::fabs(theirs[i].noon) * 86400 < 90 || std::fabs(theirs[i].noon - 1) * 86400 < 90) continue;
    if (!theirs[i].found) continue;
    const double ours = LocalSunEventTime(c.event, c.day, c.lat, c.lon, c.zone);
    EXPECT_LT(std::fabs(ours - theirs[i].event) * 86400, 30) << Where(c) << ": " << theirs[i].event;
    ++compared;
    if (std::fabs(theirs[i].noon) * 1440 < 20 || std::fabs(theirs[i].noon - 1) * 1440 < 20) ++nearMidnight;
  }
  EXPECT_GT(compared, static_cast<int>(cases.size()) * 3 / 4);
  // Enough of them are the hard ones, noon within twenty minutes of midnight.
  EXPECT_GT(nearMidnight, 100);
  // 15 February 2026 at 40 N 163 W in UTC+1: noon at 00:06, so the sunrise
  // is the evening before's, 18:45:41 by PyEphem.
  EXPECT_NEAR(LocalSunEventTime(SunEvent::Sunrise, {2026, 2, 15}, 40, -163, 60) * 86400,
              -(5 * 3600 + 14 * 60 + 19.2), 30);
}

// Every offset from UTC that a zone of the time-zone database uses in the
// years around now, summer times included, is in the list.
TEST(SunZones, ListHoldsEveryOffsetInUse) {
  const auto output = test_support::RunPython(R"(
import datetime, zoneinfo
offsets = set()
for name in zoneinfo.available_timezones():
    try:
        zone = zoneinfo.ZoneInfo(name)
    except Exception:
        continue
    day = datetime.datetime(2024, 1, 1, tzinfo=datetime.timezone.utc)
    while day.year < 2028:
        offsets.add(int(day.astimezone(zone).utcoffset().total_seconds()) // 60)
        day += datetime.timedelta(days=7)
for minutes in sorted(offsets):
    print(minutes)
)");
  ASSERT_TRUE(output) << "python3 with zoneinfo failed";
  const std::vector<std::string> lines = test_support::SplitLines(*output);
  ASSERT_GT(lines.size(), 30u);
  std::vector<int> ours;
  for (int i = 0; i < SunsetZoneCount(); ++i) ours.push_back(SunsetZoneMinutes(i));
  for (const std::string& line : lines) {
    const int minutes = std::stoi(line);
    EXPECT_NE(std::find(ours.begin(), ours.end(), minutes), ours.end()) << "UTC offset " << minutes << " minutes";
  }
  EXPECT_TRUE(std::is_sorted(ours.begin(), ours.end()));
  EXPECT_EQ(ours.front(), -720);
  EXPECT_EQ(ours.back(), 840);
}

}  // namespace
}  // namespace zelkor
