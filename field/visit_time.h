// Visit times: checks and the conversion between the device's local time
// (stored in the log) and UTC (written in field notes with the marker "Z").
#pragma once

#include <functional>
#include <optional>

#include "field/log_book/visit_log_record.h"

namespace zelkor {

// A date that exists (years 1601..30827, as SYSTEMTIME allows) and a time
// with hour < 24, minute < 60, second < 60.
bool IsValidVisitTime(const TSystemTime& time);
// 0 = Sunday.
uint16_t DayOfWeek(int year, int month, int day);

// The current local date and time (milliseconds 0).
TSystemTime CurrentLocalTime();

// The machine's time zone rules, daylight saving time included, as the clock
// in place tells them (framework/local_clock.h: the system's own once the
// window layer has started). Nothing for a time that is not valid, in or out.
std::optional<TSystemTime> LocalToUtc(const TSystemTime& local);
std::optional<TSystemTime> UtcToLocal(const TSystemTime& utc);

// One direction of the conversion; tests give a fixed offset.
using TTimeConversion = std::function<std::optional<TSystemTime>(const TSystemTime&)>;
// A conversion adding the offset in minutes (for tests and fixed zones).
TTimeConversion ShiftByMinutes(int minutes);

}  // namespace zelkor
