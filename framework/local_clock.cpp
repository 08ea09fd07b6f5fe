#include "framework/local_clock.h"

#include <chrono>

namespace zelkor {
namespace {

// Days since 1970-01-01 of a civil date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

const TLocalClock kStandIn;
const TLocalClock* g_clock = &kStandIn;

}  // namespace

int64_t ClockSeconds(const TClockTime& t) {
  return DaysFromCivil(t.Year, t.Month, t.Day) * 86400 + t.Hour * 3600 + t.Minute * 60 + t.Second;
}

TClockTime ClockTimeFromSeconds(int64_t seconds, uint16_t milliseconds) {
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
  TClockTime t;
  t.Year = static_cast<uint16_t>(y);
  t.Month = static_cast<uint16_t>(m);
  t.Day = static_cast<uint16_t>(d);
  t.DayOfWeek = static_cast<uint16_t>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  t.Hour = static_cast<uint16_t>(rest / 3600);
  t.Minute = static_cast<uint16_t>(rest / 60 % 60);
  t.Second = static_cast<uint16_t>(rest % 60);
  t.Milliseconds = milliseconds;
  return t;
}

TClockTime TLocalClock::NowUtc() const {
  // The standard clock counts UTC since 1970 on every system it runs on.
  const auto since1970 = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  int64_t seconds = since1970 / 1000;
  int64_t milliseconds = since1970 % 1000;
  if (milliseconds < 0) {
    milliseconds += 1000;
    --seconds;
  }
  return ClockTimeFromSeconds(seconds, static_cast<uint16_t>(milliseconds));
}

std::optional<TClockTime> TLocalClock::UtcToLocal(const TClockTime& utc) const { return utc; }

std::optional<TClockTime> TLocalClock::LocalToUtc(const TClockTime& local) const { return local; }

const TLocalClock& LocalClock() { return *g_clock; }

const TLocalClock* SetLocalClock(const TLocalClock* clock) {
  const TLocalClock* previous = g_clock == &kStandIn ? nullptr : g_clock;
  g_clock = clock ? clock : &kStandIn;
  return previous;
}

std::optional<int> LocalOffsetMinutes(const TClockTime& utc) {
  const auto local = LocalClock().UtcToLocal(utc);
  if (!local) return std::nullopt;
  return static_cast<int>((ClockSeconds(*local) - ClockSeconds(utc)) / 60);
}

}  // namespace zelkor
