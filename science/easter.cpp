/*
 * Finds Easter by either of two integer formulas, both counting in days of March, and reaches the
 * other feasts by adding a fixed offset through a serial day number. The list and search texts
 * share one loop over the years that uses the Gauss form; an invalid year or index throws and no
 * partial text is returned.
 */
#include "science/easter.h"

#include <stdexcept>

#include "framework/civil_days.h"

namespace zelkor {
namespace {

CalendarDate MarchDay(int32_t year, int32_t day) {
  // Day 56, the latest Easter, becomes 25 April.
  if (day <= 31) return {year, 3, day};
  return {year, 4, day - 31};
}

int64_t DaysFrom(CalendarDate d) { return DaysFromCivil(d.year, d.month, d.day); }

CalendarDate DateFromDays(int64_t days) {
  const TCivilDate c = CivilFromDays(days);
  return {static_cast<int32_t>(c.year), static_cast<int32_t>(c.month), static_cast<int32_t>(c.day)};
}

// Needs v in 0 to 99; a leading zero is kept, so 4 gives "04".
void Append2(std::string& out, int32_t v) {
  out += static_cast<char>('0' + v / 10);
  out += static_cast<char>('0' + v % 10);
}

template <typename Keep>
std::string CollectDates(int32_t index, int32_t firstYear, int32_t lastYear, Keep keep) {
  std::string out;
  for (int64_t year = firstYear; year <= lastYear; ++year) {
    const std::string text = DateText(FeastDate(static_cast<int32_t>(year), index, true));
    if (keep(text)) {
      out += text;
      out += ' ';
    }
  }
  return out;
}

}  // namespace

CalendarDate AddDays(CalendarDate date, int32_t days) { return DateFromDays(DaysFrom(date) + days); }

CalendarDate EasterSundayGauss(int32_t year) {
  CheckCalendarYear(year);
  // For 2024: a = 10, b = 0, c = 1, m = 24, n = 5, so d = 4, e = 5 and day 31, 31 March.
  const int32_t a = year % 19, b = year % 4, c = year % 7;
  const int32_t k = year / 100;
  const int32_t p = (8 * k + 13) / 25 - 2;
  // This is -2 in the first century; the constants added in m and n keep both remainders from
  // going negative.
  const int32_t q = year / 100 - year / 400 - 2;
  const int32_t m = (15 + q - p) % 30;
  const int32_t n = (q + 6) % 7;
  int32_t d = (19 * a + m) % 30;
  // The two exceptions keep Easter on or before 25 April.
  if (d == 29) {
    // With e = 6, 29 would give day 57, 26 April.
    d = 28;
  } else if (d == 28 && a > 10) {
    // When a > 10 gives 28, the year with a - 11 gives 29, which is moved to 28; using 27 here
    // keeps their full moons on different days.
    d = 27;
  }
  const int32_t e = (2 * b + 4 * c + 6 * d + n) % 7;
  return MarchDay(year, 22 + d + e);
}

CalendarDate EasterSundayAlt(int32_t year) {
  CheckCalendarYear(year);
  const int32_t k = year / 100;
  const int32_t m = 15 + (3 * k + 3) / 4 - (8 * k + 13) / 25;
  const int32_t s = 2 - (3 * k + 3) / 4;
  const int32_t a = year % 19;
  const int32_t d = (19 * a + m) % 30;
  // The same exceptions without branches: r is 1 for d = 29, or for d = 28 with a of 11 or more,
  // else 0.
  const int32_t r = d / 29 + (d / 28 - d / 29) * (a / 11);
  const int32_t og = 21 + d - r;                      // paschal full moon, day of March
  const int32_t sz = 7 - (year + year / 4 + s) % 7;  // first Sunday of March
  // Ranges from 1 to 7, so a full moon on a Sunday puts Easter a week later. For 2024, og = 25 and
  // sz = 3 give 7 - 22 % 7 = 6, day 31.
  const int32_t oe = 7 - (og - sz) % 7;
  return MarchDay(year, og + oe);
}

CalendarDate FeastDate(int32_t year, int32_t index, bool useGauss) {
  if (index < 0 || index >= static_cast<int32_t>(FeastOffsets.size())) {
    throw std::out_of_range("feast index " + std::to_string(index) + " is outside 0 to 9");
  }
  const CalendarDate easter = useGauss ? EasterSundayGauss(year) : EasterSundayAlt(year);
  // The offsets never leave the year: the extremes are 4 February and 24 June.
  return AddDays(easter, FeastOffsets[index]);
}

std::string DateText(CalendarDate date) {
  std::string out;
  out.reserve(8);
  Append2(out, date.day);
  Append2(out, date.month);
  Append2(out, date.year / 100);
  Append2(out, date.year % 100);
  return out;
}

std::string ListFeastDates(int32_t index, int32_t firstYear, int32_t lastYear) {
  return CollectDates(index, firstYear, lastYear, [](const std::string&) { return true; });
}

std::string SearchFeastDates(int32_t index, std::string_view pattern, int32_t firstYear, int32_t lastYear) {
  if (pattern.empty()) return {};
  // The text starts with the day, so "3103" finds the years with the feast on 31 March.
  return CollectDates(index, firstYear, lastYear,
                      [pattern](const std::string& text) { return text.starts_with(pattern); });
}

}  // namespace zelkor
