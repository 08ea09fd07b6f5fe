// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and
// back (H. Hinnant's civil-calendar algorithms): the one place the program
// counts calendar days.
#pragma once

#include <cstdint>

namespace zelkor {

struct TCivilDate {
  int64_t year = 0, month = 0, day = 0;
};

int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);
TCivilDate CivilFromDays(int64_t days);

}  // namespace zelkor
