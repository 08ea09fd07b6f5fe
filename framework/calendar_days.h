// The lengths of the months of the Gregorian calendar, for every reader that
// checks a typed or stored date: a year divisible by 100 is a leap year only
// when it is divisible by 400 too (29 February 2000 exists, 1900 and 2100 do
// not).
#pragma once

#include <cstdint>

namespace zelkor {

bool IsLeapYear(int64_t year);
// The days of month 1 to 12 of the year; 0 for any other month.
int DaysInMonth(int64_t year, int month);

}  // namespace zelkor
