// Sun event times against astronomy-engine (npm, run with node) over several
// hundred places and dates from 1950 to 2100.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "science/sun_times.h"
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
  const auto output = testing::RunPeerText(std::string("node ") + ZELKOR_TEST_SOURCE_DIR + "/sun_reference.js " +
                                               ZELKOR_NPM_MODULES,
                                           input.str());
  ASSERT_TRUE(output) << "node with astronomy-engine failed (tools/setup.sh installs it)";
  const std::vector<std::string> lines = testing::SplitLines(*output);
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

}  // namespace
}  // namespace zelkor
