#pragma once
// Sunrise, sunset and the three twilights for a date and a place, in UTC.
// The low-precision solar series (mean longitude, anomaly, equation of centre,
// obliquity, equation of time) with an hour angle iterated twice. Good to a few
// seconds at mid-latitudes against a full ephemeris. A year outside 1 to 9999
// raises DateRangeError, as the Easter dates do; no other input is rejected.
//
// Conventions: latitude north positive, longitude east positive, both in
// degrees and not limited to a range. An event time is a fraction of a day in
// UTC from 0 h of the given date; it lies below 0 or at/above 1 when the event
// falls on the neighbouring UTC day. When the sun never reaches an event's
// altitude the hour angle is clamped: polar night puts dawn and dusk on solar
// noon, midnight sun puts them twelve hours either side of it.
#include <cstdint>

#include "science/calendar_date.h"

namespace zelkor {

// Julian day of 0 h UT, always with the Gregorian correction; DateRangeError
// for a year outside 1 to 9999.
double JulianDay(CalendarDate date);
// Julian centuries since J2000.0.
double JulianCentury(double julianDay);

// Solar terms of T (Julian centuries); degrees unless stated.
double GeomMeanLongSun(double t);
double GeomMeanAnomalySun(double t);
double EccentricityEarthOrbit(double t);  // no unit
double SunEqOfCenter(double t);
double SunTrueLong(double t);
double SunApparentLong(double t);
double MeanObliquityOfEcliptic(double t);
double ObliquityCorrection(double t);
double SunDeclination(double t);
double EquationOfTime(double t);  // minutes of time

// Brings x into [0, 360). Uses fmod, so a huge longitude cannot stall it.
double SolarNormalizeAngle(double x);

// flag: 0 morning event (before solar noon), 1 evening event.
double HourAngleSunrise(double latitude, double declination, double zenith, int flag);
// First approximation of solar noon, minutes after 0 h UTC; west longitude positive.
double SolarNoonUTC(double julianDay, double westLongitude);
// Minutes after 0 h UTC of the Julian day.
double SunEventUTC(double julianDay, double latitude, double longitude, double zenith, int flag);

// The eight events as fractions of a day, UTC.
double AstronomicalDawn(CalendarDate date, double latitude, double longitude);
double NauticalDawn(CalendarDate date, double latitude, double longitude);
double CivilDawn(CalendarDate date, double latitude, double longitude);
double SunriseTime(CalendarDate date, double latitude, double longitude);
double SunsetTime(CalendarDate date, double latitude, double longitude);
double CivilDusk(CalendarDate date, double latitude, double longitude);
double NauticalDusk(CalendarDate date, double latitude, double longitude);
double AstronomicalDusk(CalendarDate date, double latitude, double longitude);

// The eight events in the order of the list above (dawns, sunrise, sunset, dusks).
enum class SunEvent { AstronomicalDawn, NauticalDawn, CivilDawn, Sunrise, Sunset, CivilDusk, NauticalDusk, AstronomicalDusk };
inline constexpr int kSunEventCount = 8;
double SunEventTime(SunEvent event, CalendarDate date, double latitude, double longitude);

// The event of the local date `date` in a zone zoneMinutes ahead of UTC, as
// a fraction of that local day (the offset added): the event of the sun's day
// whose true noon (the transit) falls on that date. Far from Greenwich that
// is not the UTC day of the same date (at UTC+14 every event of 1 January UTC
// is on 2 January there). The result lies outside 0 to 1 where the event
// falls on the date before or after: a summer dusk far north after midnight,
// or, where the zone lies about twelve hours from the place's solar time, a
// rising on the evening before the noon.
double LocalSunEventTime(SunEvent event, CalendarDate date, double latitude, double longitude, int32_t zoneMinutes);

}  // namespace zelkor

namespace zelkor {

// An event time (fraction of a day, the time-zone offset already added) as a
// time of day on a local day: dayShift -1 for the day before, +1 for the day
// after. Rounded to the millisecond, then cut to whole seconds. A time that is
// not a finite number raises NonFiniteResult.
struct ClockTime {
  int32_t dayShift;
  int32_t hour, minute, second;
};
ClockTime ClockTimeOf(double dayFraction);

}  // namespace zelkor
