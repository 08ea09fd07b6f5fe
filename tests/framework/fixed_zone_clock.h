// A clock for window tests: a fixed "now" in UTC and a zone a fixed number of
// minutes ahead of UTC (UTC+14, UTC-12), put in place for a test's lifetime.
#pragma once

#include <optional>

#include "framework/local_clock.h"

namespace zelkor::test {

class FixedZoneClock final : public TLocalClock {
 public:
  FixedZoneClock(const TClockTime& nowUtc, int zoneMinutes)
      : now_(ClockTimeFromSeconds(ClockSeconds(nowUtc), nowUtc.Milliseconds)), zoneMinutes_(zoneMinutes) {
    previous_ = SetLocalClock(this);
  }
  ~FixedZoneClock() override { SetLocalClock(previous_); }
  FixedZoneClock(const FixedZoneClock&) = delete;
  FixedZoneClock& operator=(const FixedZoneClock&) = delete;

  TClockTime NowUtc() const override { return now_; }
  std::optional<TClockTime> UtcToLocal(const TClockTime& utc) const override { return Shift(utc, zoneMinutes_); }
  std::optional<TClockTime> LocalToUtc(const TClockTime& local) const override {
    return Shift(local, -zoneMinutes_);
  }

 private:
  static TClockTime Shift(const TClockTime& t, int minutes) {
    return ClockTimeFromSeconds(ClockSeconds(t) + minutes * 60, t.Milliseconds);
  }
  TClockTime now_;
  int zoneMinutes_;
  const TLocalClock* previous_ = nullptr;
};

}  // namespace zelkor::test
