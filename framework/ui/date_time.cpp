/*
 * Converts by splitting a value into a whole day number and a time of day in milliseconds, and by
 * joining the two again. Days pass through the civil-calendar helpers, shifted by kEpochOffset.
 */
#include "framework/ui/date_time.h"

#include <cmath>
#include <cstdint>

#include "framework/civil_days.h"
#include "framework/ui/system_local_clock.h"

namespace zelkor {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;
// Day number of 1899-12-30 counted from 1970-01-01.
constexpr int64_t kEpochOffset = -25'569;

}  // namespace

SYSTEMTIME SystemTimeFromDateTime(double value) {
  // Negative values count the days backwards but the time of day forwards
  // (-1.25 is 1899-12-29 06:00), as date-time values do.
  double day = std::trunc(value);
  // Taken without its sign, so -0.25 and 0.25 both give 06:00 on day 0.
  double fraction = std::fabs(value - day);
  int64_t ms = static_cast<int64_t>(std::nearbyint(fraction * kMsPerDay));
  int64_t days = static_cast<int64_t>(day);
  // Rounding can reach a full day: 1.9999999999 gives 86,400,000 ms, which becomes day 2 at 00:00.
  // Below zero the carry goes down, from day -1 to day -2.
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    days += value < 0 ? -1 : 1;
  }
  const TCivilDate date = CivilFromDays(days + kEpochOffset);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(date.year);
  st.wMonth = static_cast<WORD>(date.month);
  st.wDay = static_cast<WORD>(date.day);
  st.wDayOfWeek = static_cast<WORD>(((days + kEpochOffset) % 7 + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  st.wHour = static_cast<WORD>(ms / 3'600'000);
  st.wMinute = static_cast<WORD>(ms / 60'000 % 60);
  st.wSecond = static_cast<WORD>(ms / 1000 % 60);
  st.wMilliseconds = static_cast<WORD>(ms % 1000);
  return st;
}

double DateTimeFromSystemTime(const SYSTEMTIME& st) {
  int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay) - kEpochOffset;
  double fraction =
      ((st.wHour * 60.0 + st.wMinute) * 60.0 + st.wSecond + st.wMilliseconds / 1000.0) / 86400.0;
  // The time moves away from zero: day -1 at 06:00 gives -1.25.
  return days >= 0 ? days + fraction : days - fraction;
}

double NowAsDateTime() { return DateTimeFromSystemTime(LocalSystemTimeNow()); }

}  // namespace zelkor
