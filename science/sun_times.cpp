#include "science/sun_times.h"

#include <cmath>
#include <numbers>

#include "framework/civil_days.h"
#include "science/checked.h"

namespace zelkor {
namespace {

constexpr double kSunPi = std::numbers::pi;
double Rad(double deg) { return deg * kSunPi / 180.0; }
double Deg(double rad) { return rad * 180.0 / kSunPi; }

// Zenith angle (degrees) and morning/evening flag of each event. Sunrise and
// sunset take 50' below the horizon: refraction plus the sun's semi-diameter.
struct EventDef {
  double zenith;
  int flag;
};
constexpr EventDef kEvents[kSunEventCount] = {
    {108.0, 0}, {102.0, 0}, {96.0, 0}, {90.0 + 50.0 / 60.0, 0},
    {90.0 + 50.0 / 60.0, 1}, {96.0, 1}, {102.0, 1}, {108.0, 1},
};

}  // namespace

double JulianDay(CalendarDate date) {
  CheckCalendarYear(date.year);
  // 1970-01-01 0 h is Julian day 2440587.5.
  return static_cast<double>(DaysFromCivil(date.year, date.month, date.day)) + 2440587.5;
}

double JulianCentury(double julianDay) { return (julianDay - 2451545.0) / 36525.0; }

double SolarNormalizeAngle(double x) {
  x = std::fmod(x, 360.0);
  if (x < 0) x += 360.0;
  if (x >= 360.0) x -= 360.0;  // -1e-17 + 360 rounds to 360
  return x;
}

double GeomMeanLongSun(double t) { return SolarNormalizeAngle(280.46646 + t * (36000.76983 + 0.0003032 * t)); }

double GeomMeanAnomalySun(double t) { return 357.52911 + t * (35999.05029 - 0.0001537 * t); }

double EccentricityEarthOrbit(double t) { return 0.016708634 - t * (0.000042037 + 0.0000001267 * t); }

double SunEqOfCenter(double t) {
  const double m = Rad(GeomMeanAnomalySun(t));
  return std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) + std::sin(2 * m) * (0.019993 - 0.000101 * t) +
         std::sin(3 * m) * 0.000289;
}

double SunTrueLong(double t) { return GeomMeanLongSun(t) + SunEqOfCenter(t); }

double SunApparentLong(double t) {
  return SunTrueLong(t) - 0.00569 - 0.00478 * std::sin(Rad(125.04 - 1934.136 * t));
}

double MeanObliquityOfEcliptic(double t) {
  return 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
}

double ObliquityCorrection(double t) {
  return MeanObliquityOfEcliptic(t) + 0.00256 * std::cos(Rad(125.04 - 1934.136 * t));
}

double SunDeclination(double t) {
  return Deg(std::asin(std::sin(Rad(ObliquityCorrection(t))) * std::sin(Rad(SunApparentLong(t)))));
}

double EquationOfTime(double t) {
  const double eps = ObliquityCorrection(t);
  const double l0 = Rad(GeomMeanLongSun(t));
  const double e = EccentricityEarthOrbit(t);
  const double m = Rad(GeomMeanAnomalySun(t));
  double y = std::tan(Rad(eps) / 2.0);
  y *= y;
  const double eq = y * std::sin(2 * l0) - 2 * e * std::sin(m) + 4 * e * y * std::sin(m) * std::cos(2 * l0) -
                    0.5 * y * y * std::sin(4 * l0) - 1.25 * e * e * std::sin(2 * m);
  return Deg(eq) * 4.0;
}

double HourAngleSunrise(double latitude, double declination, double zenith, int flag) {
  const double lat = Rad(latitude);
  const double dec = Rad(declination);
  double x = std::cos(Rad(zenith)) / (std::cos(lat) * std::cos(dec)) - std::tan(lat) * std::tan(dec);
  // The sun never reaches that altitude (or never leaves it): keep acos defined.
  if (x < -1) x = -1;
  if (x > 1) x = 1;
  const double h = Deg(std::acos(x));
  return flag == 1 ? -h : h;
}

double SolarNoonUTC(double julianDay, double westLongitude) {
  const double t = JulianCentury(julianDay + 0.5 + westLongitude / 360.0);
  return 720.0 + 4.0 * westLongitude - EquationOfTime(t);
}

double SunEventUTC(double julianDay, double latitude, double longitude, double zenith, int flag) {
  // Any longitude names one meridian: 1e18 degrees is the same as -80. Taken
  // as it stands, it would move noon by quadrillions of minutes.
  const double west = -std::remainder(longitude, 360.0);
  const double noon = SolarNoonUTC(julianDay, west);
  // Two passes: the second evaluates the sun at the first estimate of the event.
  double minutes = noon;
  for (int pass = 0; pass < 2; ++pass) {
    const double t = JulianCentury(julianDay + minutes / 1440.0);
    const double h = HourAngleSunrise(latitude, SunDeclination(t), zenith, flag);
    minutes = 720.0 + 4.0 * (west - h) - EquationOfTime(t);
  }
  return minutes;
}

double SunEventTime(SunEvent event, CalendarDate date, double latitude, double longitude) {
  const EventDef& def = kEvents[static_cast<int>(event)];
  return SunEventUTC(JulianDay(date), latitude, longitude, def.zenith, def.flag) / 60.0 / 24.0;
}

double LocalSunEventTime(SunEvent event, CalendarDate date, double latitude, double longitude, int32_t zoneMinutes) {
  const EventDef& def = kEvents[static_cast<int>(event)];
  // The sun's day is the one whose true noon (the transit, the equation of
  // time included) falls on the local date. The zone's offset can put it on
  // the UTC day before or after; where the zone lies about twelve hours from
  // the place's own solar time, the quarter of an hour the equation of time
  // moves noon decides which. Where the local date holds two noons or none
  // (a few seconds a year), the one nearest to the local midday is taken.
  const double west = -std::remainder(longitude, 360.0);
  const double day = JulianDay(date);
  int shift = 0;
  double nearest = INFINITY;
  for (int candidate = -1; candidate <= 1; ++candidate) {
    const double localNoon = SolarNoonUTC(day + candidate, west) + 1440.0 * candidate + zoneMinutes;
    if (std::fabs(localNoon - 720.0) < nearest) {
      nearest = std::fabs(localNoon - 720.0);
      shift = candidate;
    }
  }
  return SunEventUTC(day + shift, latitude, longitude, def.zenith, def.flag) / 1440.0 + shift +
         zoneMinutes / 1440.0;
}

double AstronomicalDawn(CalendarDate d, double lat, double lon) { return SunEventTime(SunEvent::AstronomicalDawn, d, lat, lon); }
double NauticalDawn(CalendarDate d, double lat, double lon) { return SunEventTime(SunEvent::NauticalDawn, d, lat, lon); }
double CivilDawn(CalendarDate d, double lat, double lon) { return SunEventTime(SunEvent::CivilDawn, d, lat, lon); }
double SunriseTime(CalendarDate d, double lat, double lon) { return SunEventTime(SunEvent::Sunrise, d, lat, lon); }
double SunsetTime(CalendarDate d, double lat, double lon) { return SunEventTime(SunEvent::Sunset, d, lat, lon); }
double CivilDusk(CalendarDate d, double lat, double lon) { return SunEventTime(SunEvent::CivilDusk, d, lat, lon); }
double NauticalDusk(CalendarDate d, double lat, double lon) { return SunEventTime(SunEvent::NauticalDusk, d, lat, lon); }
double AstronomicalDusk(CalendarDate d, double lat, double lon) { return SunEventTime(SunEvent::AstronomicalDusk, d, lat, lon); }

}  // namespace zelkor

namespace zelkor {

ClockTime ClockTimeOf(double dayFraction) {
  // Beyond a few days from the date the value means nothing; it is refused
  // before it can overflow the integer below.
  if (!std::isfinite(dayFraction) || std::fabs(dayFraction) > 1e6) throw NonFiniteResult();
  constexpr int64_t kMsPerDay = 86400000;
  const auto ms = static_cast<int64_t>(std::llround(dayFraction * kMsPerDay));
  int64_t day = ms / kMsPerDay;
  int64_t rest = ms % kMsPerDay;
  if (rest < 0) {
    rest += kMsPerDay;
    --day;
  }
  const int64_t seconds = rest / 1000;
  return {static_cast<int32_t>(day), static_cast<int32_t>(seconds / 3600), static_cast<int32_t>(seconds / 60 % 60),
          static_cast<int32_t>(seconds % 60)};
}

}  // namespace zelkor
