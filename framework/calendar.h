// The Gregorian calendar's month lengths, the one rule every reader of a
// typed or stored date checks against (29 February only in leap years: every
// fourth year, but of the century years only every fourth, so 2000 and not
// 1900 or 2100).
#pragma once

#include <cstdint>

namespace zelkor {

bool IsLeapYear(int64_t year);
// 28 to 31; 0 for a month outside 1..12.
int DaysInMonth(int64_t year, int month);

}  // namespace zelkor
