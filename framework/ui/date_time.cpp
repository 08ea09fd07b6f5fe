#include "framework/ui/date_time.h"

#include <cmath>
#include <cstdint>

#include "framework/ui/system_local_clock.h"

namespace zelkor {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;
// Day number of 1899-12-30 counted from 1970-01-01.
constexpr int64_t kEpochOffset = -25'569;

// Days from 1970-01-01 for a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

}  // namespace

SYSTEMTIME SystemTimeFromDateTime(double value) {
  // Negative values count the days backwards but the time of day forwards
  // (-1.25 is 1899-12-29 06:00), as date-time values do.
  double day = std::trunc(value);
  double fraction = std::fabs(value - day);
  int64_t ms = static_cast<int64_t>(std::nearbyint(fraction * kMsPerDay));
  int64_t days = static_cast<int64_t>(day);
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    days += value < 0 ? -1 : 1;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days + kEpochOffset, y, m, d);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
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
  return days >= 0 ? days + fraction : days - fraction;
}

double NowAsDateTime() { return DateTimeFromSystemTime(LocalSystemTimeNow()); }

}  // namespace zelkor
