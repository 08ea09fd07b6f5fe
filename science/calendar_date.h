#pragma once
// A calendar date of the proleptic Gregorian calendar as the date engines take
// it, and the range of years they form dates for.
#include <cstdint>
#include <stdexcept>

namespace zelkor {

struct CalendarDate {
  int32_t year;
  int32_t month;  // 1..12
  int32_t day;    // 1..31
};

class DateRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises DateRangeError for a year outside 1 to 9999: the date engines form
// dates for those years only (and their day counts cannot overflow there).
void CheckCalendarYear(int32_t year);

}  // namespace zelkor
