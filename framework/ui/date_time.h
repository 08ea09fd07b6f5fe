// The date-time values of the pickers (days since 30 December 1899, the time
// of day as the fraction) to and from the system's time record.
#pragma once

#include <windows.h>

namespace zelkor {

// Rounded to the nearest millisecond (halves to even).
SYSTEMTIME SystemTimeFromDateTime(double value);
double DateTimeFromSystemTime(const SYSTEMTIME& st);
double NowAsDateTime();

}  // namespace zelkor
