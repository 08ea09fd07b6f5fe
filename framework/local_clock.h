// The machine's clock and time zone. Every conversion between UTC and local
// time in the program goes through the one clock in place: the window layer
// puts the system's own in place as it starts (on Windows its time-zone
// functions, each date with the rule of its own year). Until then, and in the
// portable build, the stand-in below keeps local time equal to UTC and reads
// the standard clock, so that nothing depends on the C runtime's reading of TZ.
#pragma once

#include <cstdint>
#include <optional>

namespace zelkor {

// A date and time of day, field for field as the system's calendar functions
// take it (DayOfWeek 0 = Sunday).
struct TClockTime {
  uint16_t Year = 0, Month = 0, DayOfWeek = 0, Day = 0;
  uint16_t Hour = 0, Minute = 0, Second = 0, Milliseconds = 0;
  bool operator==(const TClockTime&) const = default;
};

// Seconds since 1970-01-01 00:00 of a wall-clock reading (proleptic Gregorian,
// milliseconds ignored), and back (DayOfWeek set).
int64_t ClockSeconds(const TClockTime& time);
TClockTime ClockTimeFromSeconds(int64_t seconds, uint16_t milliseconds = 0);

class TLocalClock {
 public:
  virtual ~TLocalClock() = default;
  // The current time in UTC.
  virtual TClockTime NowUtc() const;
  // Nothing when the system cannot convert the time. The stand-in converts
  // every time unchanged.
  virtual std::optional<TClockTime> UtcToLocal(const TClockTime& utc) const;
  virtual std::optional<TClockTime> LocalToUtc(const TClockTime& local) const;
};

// The clock in place.
const TLocalClock& LocalClock();
// Puts a clock in place (nullptr: the stand-in) and returns the previous one;
// the clock must outlive its use.
const TLocalClock* SetLocalClock(const TLocalClock* clock);

// Minutes local time is ahead of UTC at the given UTC time; nothing when the
// clock cannot convert it.
std::optional<int> LocalOffsetMinutes(const TClockTime& utc);

}  // namespace zelkor
