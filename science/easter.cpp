#include "science/easter.h"

#include <stdexcept>

namespace zelkor {
namespace {

CalendarDate MarchDay(int32_t year, int32_t day) {
  if (day <= 31) return {year, 3, day};
  return {year, 4, day - 31};
}

// Days since 1970-01-01 and back (H. Hinnant's civil-calendar algorithms).
int64_t DaysFromCivil(CalendarDate d) {
  const int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (d.month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int32_t day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  const int32_t month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int32_t>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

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

CalendarDate AddDays(CalendarDate date, int32_t days) { return CivilFromDays(DaysFromCivil(date) + days); }

CalendarDate EasterSundayGauss(int32_t year) {
  CheckCalendarYear(year);
  const int32_t a = year % 19, b = year % 4, c = year % 7;
  const int32_t k = year / 100;
  const int32_t p = (8 * k + 13) / 25 - 2;
  const int32_t q = year / 100 - year / 400 - 2;
  const int32_t m = (15 + q - p) % 30;
  const int32_t n = (q + 6) % 7;
  int32_t d = (19 * a + m) % 30;
  // The two exceptions keep Easter on or before 25 April.
  if (d == 29) {
    d = 28;
  } else if (d == 28 && a > 10) {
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
  const int32_t r = d / 29 + (d / 28 - d / 29) * (a / 11);
  const int32_t og = 21 + d - r;                      // paschal full moon, day of March
  const int32_t sz = 7 - (year + year / 4 + s) % 7;  // first Sunday of March
  const int32_t oe = 7 - (og - sz) % 7;
  return MarchDay(year, og + oe);
}

CalendarDate FeastDate(int32_t year, int32_t index, bool useGauss) {
  if (index < 0 || index >= static_cast<int32_t>(FeastOffsets.size())) {
    throw std::out_of_range("feast index " + std::to_string(index) + " is outside 0 to 9");
  }
  const CalendarDate easter = useGauss ? EasterSundayGauss(year) : EasterSundayAlt(year);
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
  return CollectDates(index, firstYear, lastYear,
                      [pattern](const std::string& text) { return text.starts_with(pattern); });
}

}  // namespace zelkor
