#pragma once
// Easter Sunday of the Gregorian calendar and the nine movable feasts that
// hang on it, plus the two texts of the Easter tool: one feast's dates over a
// range of years, and the years whose date text begins with given digits.
// Dates exist for the years 1 to 9999 only; other years raise DateRangeError.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "science/calendar_date.h"

namespace zelkor {

// Days from Easter Sunday, in the order of the tool's feast list: Ash
// Wednesday, Palm Sunday, Maundy Thursday, Good Friday, Easter Sunday, Easter
// Monday, Ascension Day, Whit Sunday, Whit Monday, Corpus Christi.
inline constexpr std::array<int32_t, 10> FeastOffsets = {-46, -7, -3, -2, 0, 1, 39, 49, 50, 60};
inline constexpr int32_t kEasterSundayIndex = 4;

// Gauss's rule with its two exceptions.
CalendarDate EasterSundayGauss(int32_t year);
// The supplemented Gauss formula (Lichtenberg's form); same dates.
CalendarDate EasterSundayAlt(int32_t year);
CalendarDate FeastDate(int32_t year, int32_t index, bool useGauss);

// "ddmmyyyy".
std::string DateText(CalendarDate date);
// Each year's date text followed by one blank; empty when first > last.
std::string ListFeastDates(int32_t index, int32_t firstYear, int32_t lastYear);
// Only the years whose date text begins with the pattern; an empty pattern matches nothing.
std::string SearchFeastDates(int32_t index, std::string_view pattern, int32_t firstYear, int32_t lastYear);

// Whole-day arithmetic on the proleptic Gregorian calendar.
CalendarDate AddDays(CalendarDate date, int32_t days);

}  // namespace zelkor
