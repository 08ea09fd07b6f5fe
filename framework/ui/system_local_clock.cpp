#include "framework/ui/system_local_clock.h"

#include <windows.h>

#include <map>
#include <mutex>

#include "framework/local_clock.h"

namespace zelkor {
namespace {

SYSTEMTIME ToSystemTime(const TClockTime& t) {
  SYSTEMTIME st{};
  st.wYear = t.Year;
  st.wMonth = t.Month;
  st.wDayOfWeek = t.DayOfWeek;
  st.wDay = t.Day;
  st.wHour = t.Hour;
  st.wMinute = t.Minute;
  st.wSecond = t.Second;
  st.wMilliseconds = t.Milliseconds;
  return st;
}

TClockTime FromSystemTime(const SYSTEMTIME& st) {
  return {st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

// The zone's rule for the given year (daylight saving dates and offsets as
// the system keeps them per year); the zone's current rule where the system
// keeps none for that year.
bool AskZoneRuleForYear(uint16_t year, TIME_ZONE_INFORMATION& zone) {
  if (GetTimeZoneInformationForYear(year, nullptr, &zone)) return true;
  return GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID;
}

// The rules asked in the last second are used again: a command that
// converts the times of every visit of a large log (a field-notes export)
// would else ask the system, which reads them from the registry, tens of
// thousands of times. A second is short enough that a zone the user changes
// counts for the next command.
bool ZoneRuleForYear(uint16_t year, TIME_ZONE_INFORMATION& zone) {
  struct TKept {
    ULONGLONG asked = 0;
    bool known = false;
    TIME_ZONE_INFORMATION zone{};
  };
  static std::mutex guard;
  static std::map<uint16_t, TKept> kept;
  const std::lock_guard<std::mutex> lock(guard);
  const ULONGLONG now = GetTickCount64();
  TKept& rule = kept[year];
  if (rule.asked == 0 || now - rule.asked >= 1000) {
    rule.known = AskZoneRuleForYear(year, rule.zone);
    rule.asked = now == 0 ? 1 : now;
  }
  zone = rule.zone;
  return rule.known;
}

class TSystemLocalClock final : public TLocalClock {
 public:
  TClockTime NowUtc() const override {
    SYSTEMTIME st{};
    GetSystemTime(&st);
    return FromSystemTime(st);
  }

  std::optional<TClockTime> UtcToLocal(const TClockTime& utc) const override {
    TIME_ZONE_INFORMATION zone{};
    if (!ZoneRuleForYear(utc.Year, zone)) return std::nullopt;
    const SYSTEMTIME in = ToSystemTime(utc);
    SYSTEMTIME out{};
    if (!SystemTimeToTzSpecificLocalTime(&zone, &in, &out)) return std::nullopt;
    return FromSystemTime(out);
  }

  std::optional<TClockTime> LocalToUtc(const TClockTime& local) const override {
    TIME_ZONE_INFORMATION zone{};
    if (!ZoneRuleForYear(local.Year, zone)) return std::nullopt;
    const SYSTEMTIME in = ToSystemTime(local);
    SYSTEMTIME out{};
    if (!TzSpecificLocalTimeToSystemTime(&zone, &in, &out)) return std::nullopt;
    return FromSystemTime(out);
  }
};

}  // namespace

bool UtcToLocalSystemTime(const SYSTEMTIME& utc, SYSTEMTIME& local) {
  const std::optional<TClockTime> converted = LocalClock().UtcToLocal(FromSystemTime(utc));
  if (!converted) return false;
  local = ToSystemTime(*converted);
  return true;
}

SYSTEMTIME UtcSystemTimeNow() { return ToSystemTime(LocalClock().NowUtc()); }

SYSTEMTIME LocalSystemTimeNow() {
  const TClockTime utc = LocalClock().NowUtc();
  return ToSystemTime(LocalClock().UtcToLocal(utc).value_or(utc));
}

void InstallSystemLocalClock() {
  static const TSystemLocalClock clock;
  SetLocalClock(&clock);
}

}  // namespace zelkor
