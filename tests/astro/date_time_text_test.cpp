// Dates and times read back from the system's short date and long time
// pictures, with ISO texts accepted under any picture.
#include <gtest/gtest.h>

#include <chrono>

#include "framework/calendar.h"
#include "framework/date_time_text.h"

namespace zelkor {
namespace {

TEST(DateTimeText, DatesInTheirPictures) {
  const struct {
    const wchar_t *text, *picture;
    std::optional<DateParts> expected;
  } cases[] = {
      {L"11/28/2011", L"M/d/yyyy", DateParts{2011, 11, 28}},
      {L"28.11.2011", L"dd.MM.yyyy", DateParts{2011, 11, 28}},
      {L"28.11.11", L"dd.MM.yy", DateParts{2011, 11, 28}},
      {L"1.2.45", L"d.M.yy", DateParts{1945, 2, 1}},
      {L"2011/11/28", L"yyyy/MM/dd", DateParts{2011, 11, 28}},
      {L"2011-11-28", L"M/d/yyyy", DateParts{2011, 11, 28}},  // ISO under any picture
      {L"29.02.2024", L"dd.MM.yyyy", DateParts{2024, 2, 29}},
      {L"29.02.2023", L"dd.MM.yyyy", std::nullopt},  // not a leap year
      // Century years: only those divisible by 400 have a 29 February.
      {L"29.02.1900", L"dd.MM.yyyy", std::nullopt},
      {L"29.02.2100", L"dd.MM.yyyy", std::nullopt},
      {L"29.02.2000", L"dd.MM.yyyy", DateParts{2000, 2, 29}},
      {L"2/29/2400", L"M/d/yyyy", DateParts{2400, 2, 29}},
      {L"2100-02-29", L"M/d/yyyy", std::nullopt},
      {L"2000-02-29", L"dd.MM.yyyy", DateParts{2000, 2, 29}},
      {L"28.02.1900", L"dd.MM.yyyy", DateParts{1900, 2, 28}},
      {L"31.04.2011", L"dd.MM.yyyy", std::nullopt},
      {L"28.11.2011", L"M/d/yyyy", std::nullopt},    // month 28: the picture changed
      {L"13/1/2011", L"M/d/yyyy", std::nullopt},
      {L"", L"M/d/yyyy", std::nullopt},
      {L"11/28", L"M/d/yyyy", std::nullopt},
      {L"11/28/99999", L"M/d/yyyy", std::nullopt},
      {L"1/1/1600", L"M/d/yyyy", std::nullopt},
      {L"28 Nov 2011", L"d MMM yyyy", std::nullopt},  // month names are not read
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDateText(c.text, c.picture), c.expected) << c.text << " " << c.picture;
}

// The month lengths every date reader checks against, over every year the
// readers take, beside the standard library's own calendar.
TEST(CalendarDays, EveryMonthOfEveryYearAsTheStandardCalendar) {
  using namespace std::chrono;
  for (int y = 1; y <= 30827; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      const auto last = year_month_day_last{year{y}, month_day_last{month{m}}}.day();
      ASSERT_EQ(DaysInMonth(y, static_cast<int>(m)), static_cast<int>(static_cast<unsigned>(last))) << y << "-" << m;
    }
    ASSERT_EQ(IsLeapYear(y), year{y}.is_leap()) << y;
  }
  EXPECT_EQ(DaysInMonth(2000, 0), 0);
  EXPECT_EQ(DaysInMonth(2000, 13), 0);
}

TEST(DateTimeText, TimesInTheirPictures) {
  const struct {
    const wchar_t *text, *picture;
    std::optional<TimeParts> expected;
  } cases[] = {
      {L"6:30:05 PM", L"h:mm:ss tt", TimeParts{18, 30, 5}},
      {L"12:00:00 AM", L"h:mm:ss tt", TimeParts{0, 0, 0}},
      {L"12:15:00 PM", L"h:mm:ss tt", TimeParts{12, 15, 0}},
      {L"6:30:05 am", L"h:mm:ss tt", TimeParts{6, 30, 5}},
      {L"18:30:05", L"HH:mm:ss", TimeParts{18, 30, 5}},
      {L"18:30", L"HH:mm", TimeParts{18, 30, 0}},
      {L"18:30:05", L"h:mm tt", TimeParts{18, 30, 5}},  // ISO-like under another picture
      {L"24:00:00", L"HH:mm:ss", std::nullopt},
      {L"13:00:00 PM", L"h:mm:ss tt", std::nullopt},
      {L"10:61:00", L"HH:mm:ss", std::nullopt},
      {L"noon", L"HH:mm:ss", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseTimeText(c.text, c.picture, L"AM", L"PM"), c.expected) << c.text << " " << c.picture;
  }
}

// The fixed notation of remembered dates and times: written the same under
// every locale, and read back whatever the locale's pictures are (a 12-hour
// picture would read "18:30:05" as no time at all).
TEST(DateTimeText, IsoNotationRoundTrips) {
  const struct {
    DateParts date;
    TimeParts time;
    const wchar_t *dateText, *timeText;
  } cases[] = {
      {{2011, 11, 28}, {18, 30, 5}, L"2011-11-28", L"18:30:05"},
      {{1601, 1, 1}, {0, 0, 0}, L"1601-01-01", L"00:00:00"},
      {{9999, 12, 31}, {23, 59, 59}, L"9999-12-31", L"23:59:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsoDateText(c.date), c.dateText);
    EXPECT_EQ(IsoTimeText(c.time), c.timeText);
    for (const wchar_t* picture : {L"M/d/yyyy", L"dd.MM.yyyy", L"yyyy/MM/dd"}) {
      EXPECT_EQ(ParseDateText(c.dateText, picture), c.date) << picture;
    }
    EXPECT_EQ(ParseIsoTime(c.timeText), c.time);
  }
  for (const wchar_t* text : {L"6:30:05 PM", L"18:30", L"24:00:00", L"18:60:00", L"1:30:05", L"18:30:05 ", L""}) {
    EXPECT_EQ(ParseIsoTime(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace zelkor
