// The system's own clock and time zone for every conversion between UTC and
// local time (framework/local_clock.h): Windows' time-zone functions, each
// time converted with the rule of its own year.
#pragma once

#include <windows.h>

namespace zelkor {

// Puts the system's clock in place; InitMiniApp does so as the window layer
// starts.
void InstallSystemLocalClock();

// A UTC time as local time through the clock in place; false when it cannot
// be converted.
bool UtcToLocalSystemTime(const SYSTEMTIME& utc, SYSTEMTIME& local);
// The local time now through the clock in place (UTC where it cannot convert).
SYSTEMTIME LocalSystemTimeNow();
// The time now in UTC through the clock in place.
SYSTEMTIME UtcSystemTimeNow();

}  // namespace zelkor
