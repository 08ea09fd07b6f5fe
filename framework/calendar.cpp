/*
 * Gives month lengths from a table, with February's 29th day decided by the year.
 */
#include "framework/calendar.h"

namespace zelkor {

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Comes before the lookup, since month 0 would read kDays[-1].
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace zelkor
