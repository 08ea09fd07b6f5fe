/*
 * Turns calendar readings into seconds since 1970 and back, and keeps the one clock that
 * LocalClock hands out. LocalOffsetMinutes asks that clock for the local time and compares the two
 * readings as seconds, so a clock set with SetLocalClock changes its results at once.
 */
#include "framework/local_clock.h"

#include <chrono>

#include "framework/civil_days.h"

namespace zelkor {
namespace {

const TLocalClock kStandInClock;
// Never null, so LocalClock can dereference it unchecked.
const TLocalClock* g_clock = &kStandInClock;

}  // namespace

int64_t ClockSeconds(const TClockTime& t) {
  return DaysFromCivil(t.Year, t.Month, t.Day) * 86400 + t.Hour * 3600 + t.Minute * 60 + t.Second;
}

TClockTime ClockTimeFromSeconds(int64_t seconds, uint16_t milliseconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division rounds toward zero, so times before 1970 need a step back: -1 second gives day 0 and
  // rest -1, which become day -1 and 86399, or 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const TCivilDate date = CivilFromDays(days);
  TClockTime t;
  t.Year = static_cast<uint16_t>(date.year);
  t.Month = static_cast<uint16_t>(date.month);
  t.Day = static_cast<uint16_t>(date.day);
  // Adding 7 keeps the remainder positive for days before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3,
  // a Wednesday.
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
  const TLocalClock* previous = g_clock == &kStandInClock ? nullptr : g_clock;
  g_clock = clock ? clock : &kStandInClock;
  return previous;
}

std::optional<int> LocalOffsetMinutes(const TClockTime& utc) {
  const auto local = LocalClock().UtcToLocal(utc);
  if (!local) return std::nullopt;
  // Whole dates are compared, so a local time past midnight works: 00:30 against 23:30 UTC the day
  // before gives 60.
  return static_cast<int>((ClockSeconds(*local) - ClockSeconds(utc)) / 60);
}

}  // namespace zelkor
