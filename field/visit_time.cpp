/*
 * Validates calendar times and converts them between local time and UTC through the clock that
 * LocalClock() gives. Each conversion tests its input, asks the clock and passes the answer
 * through Checked, so a bad time on either side ends as nullopt. No state is kept here between
 * calls.
 */
#include "field/visit_time.h"

#include <cstdint>

#include "framework/calendar.h"
#include "framework/local_clock.h"

namespace zelkor {
namespace {

TClockTime ToClockTime(const TSystemTime& t) {
  return {t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds};
}

TSystemTime FromClockTime(const TClockTime& t) {
  return {t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds};
}

// What the clock gave, when it is a valid visit time; the day of the week
// worked out again, whatever the system filled in.
std::optional<TSystemTime> Checked(const std::optional<TClockTime>& converted) {
  if (!converted) return std::nullopt;
  TSystemTime t = FromClockTime(*converted);
  // The range test comes before the weekday is worked out, so DayOfWeek is given only a date that
  // exists.
  if (!IsValidVisitTime(t)) return std::nullopt;
  t.DayOfWeek = DayOfWeek(t.Year, t.Month, t.Day);
  return t;
}

}  // namespace

bool IsValidVisitTime(const TSystemTime& t) {
  // The month is tested before the day, so DaysInMonth is never asked about a month outside 1..12.
  return t.Year >= 1601 && t.Year <= 30827 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 &&
         t.Day <= DaysInMonth(t.Year, t.Month) && t.Hour < 24 && t.Minute < 60 && t.Second < 60 &&
         t.Milliseconds < 1000;
}

uint16_t DayOfWeek(int year, int month, int day) {
  return ClockTimeFromSeconds(ClockSeconds({static_cast<uint16_t>(year), static_cast<uint16_t>(month), 0,
                                            static_cast<uint16_t>(day)}))
      .DayOfWeek;
}

TSystemTime CurrentLocalTime() {
  const TClockTime now = LocalClock().NowUtc();
  // Where the conversion gives nothing, the UTC time stands in, so the caller still gets a time.
  TSystemTime local = UtcToLocal(FromClockTime(now)).value_or(FromClockTime(now));
  local.Milliseconds = 0;
  return local;
}

std::optional<TSystemTime> LocalToUtc(const TSystemTime& local) {
  if (!IsValidVisitTime(local)) return std::nullopt;
  return Checked(LocalClock().LocalToUtc(ToClockTime(local)));
}

std::optional<TSystemTime> UtcToLocal(const TSystemTime& utc) {
  if (!IsValidVisitTime(utc)) return std::nullopt;
  return Checked(LocalClock().UtcToLocal(ToClockTime(utc)));
}

TTimeConversion ShiftByMinutes(int minutes) {
  return [minutes](const TSystemTime& t) -> std::optional<TSystemTime> {
    if (!IsValidVisitTime(t)) return std::nullopt;
    // Widened to 64 bits before the multiplication, so a large offset cannot overflow int; -90
    // minutes adds -5400 seconds. The milliseconds are handed over separately and stay as they
    // were.
    return FromClockTime(ClockTimeFromSeconds(ClockSeconds(ToClockTime(t)) + int64_t{minutes} * 60, t.Milliseconds));
  };
}

}  // namespace zelkor
