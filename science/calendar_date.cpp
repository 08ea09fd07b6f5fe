/*
 * Guards the date engines by throwing DateRangeError for years they cannot form dates for.
 */
#include "science/calendar_date.h"

#include <string>

namespace zelkor {

void CheckCalendarYear(int32_t year) {
  if (year < 1 || year > 9999) {
    throw DateRangeError("Year " + std::to_string(year) + " is outside 1 to 9999: no date can be formed.");
  }
}

}  // namespace zelkor
