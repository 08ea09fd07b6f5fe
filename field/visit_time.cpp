#include "field/visit_time.h"

#include <cstdint>
#include <ctime>

#include "framework/calendar.h"

namespace zelkor {
namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

TSystemTime FromSeconds(int64_t seconds, uint16_t milliseconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  TSystemTime t;
  t.Year = static_cast<uint16_t>(y);
  t.Month = static_cast<uint16_t>(m);
  t.Day = static_cast<uint16_t>(d);
  t.DayOfWeek = DayOfWeek(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
  t.Hour = static_cast<uint16_t>(rest / 3600);
  t.Minute = static_cast<uint16_t>(rest / 60 % 60);
  t.Second = static_cast<uint16_t>(rest % 60);
  t.Milliseconds = milliseconds;
  return t;
}

int64_t ToSeconds(const TSystemTime& t) {
  return DaysFromCivil(t.Year, t.Month, t.Day) * 86400 + t.Hour * 3600 + t.Minute * 60 + t.Second;
}

bool LocalTm(std::time_t t, std::tm& out) {
#ifdef _WIN32
  return localtime_s(&out, &t) == 0;
#else
  return localtime_r(&t, &out) != nullptr;
#endif
}

TSystemTime FromTm(const std::tm& tm, uint16_t milliseconds) {
  TSystemTime t;
  t.Year = static_cast<uint16_t>(tm.tm_year + 1900);
  t.Month = static_cast<uint16_t>(tm.tm_mon + 1);
  t.Day = static_cast<uint16_t>(tm.tm_mday);
  t.DayOfWeek = static_cast<uint16_t>(tm.tm_wday);
  t.Hour = static_cast<uint16_t>(tm.tm_hour);
  t.Minute = static_cast<uint16_t>(tm.tm_min);
  t.Second = static_cast<uint16_t>(tm.tm_sec);
  t.Milliseconds = milliseconds;
  return t;
}

}  // namespace

bool IsValidVisitTime(const TSystemTime& t) {
  return t.Year >= 1601 && t.Year <= 30827 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 &&
         t.Day <= DaysInMonth(t.Year, t.Month) && t.Hour < 24 && t.Minute < 60 && t.Second < 60 &&
         t.Milliseconds < 1000;
}

uint16_t DayOfWeek(int year, int month, int day) {
  const int64_t days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
  return static_cast<uint16_t>(((days % 7) + 7 + 4) % 7);
}

TSystemTime CurrentLocalTime() {
  std::tm tm{};
  LocalTm(std::time(nullptr), tm);
  return FromTm(tm, 0);
}

std::optional<TSystemTime> LocalToUtc(const TSystemTime& local) {
  if (!IsValidVisitTime(local)) return std::nullopt;
  std::tm tm{};
  tm.tm_year = local.Year - 1900;
  tm.tm_mon = local.Month - 1;
  tm.tm_mday = local.Day;
  tm.tm_hour = local.Hour;
  tm.tm_min = local.Minute;
  tm.tm_sec = local.Second;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return FromSeconds(static_cast<int64_t>(t), local.Milliseconds);
}

std::optional<TSystemTime> UtcToLocal(const TSystemTime& utc) {
  if (!IsValidVisitTime(utc)) return std::nullopt;
  std::tm tm{};
  if (!LocalTm(static_cast<std::time_t>(ToSeconds(utc)), tm)) return std::nullopt;
  return FromTm(tm, utc.Milliseconds);
}

TTimeConversion ShiftByMinutes(int minutes) {
  return [minutes](const TSystemTime& t) -> std::optional<TSystemTime> {
    if (!IsValidVisitTime(t)) return std::nullopt;
    return FromSeconds(ToSeconds(t) + int64_t{minutes} * 60, t.Milliseconds);
  };
}

}  // namespace zelkor
