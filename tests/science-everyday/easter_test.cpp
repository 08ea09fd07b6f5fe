// Easter Sunday by both rules, the feast offsets, the list and search texts,
// and the year range.
#include <gtest/gtest.h>

#include "science/easter.h"

namespace zelkor {
namespace {

std::string Text(CalendarDate d) { return DateText(d); }

TEST(Easter, KnownYearsAndTheirExceptions) {
  const struct {
    int year;
    const char* date;
  } cases[] = {
      {2011, "24042011"},  // d = 28 with a = 16: second exception
      {1981, "19041981"},  // d = 29: first exception
      {1954, "18041954"},  // d = 28, a = 16
      {1818, "22031818"},  // earliest possible
      {2285, "22032285"},
      {2024, "31032024"},  // last March date
      {1943, "25041943"},  // latest possible
      {1, "01040001"},     // dateutil
      {9999, "28039999"},  // dateutil
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(EasterSundayGauss(c.year)), c.date) << c.year;
    EXPECT_EQ(Text(EasterSundayAlt(c.year)), c.date) << c.year;
  }
}

TEST(Easter, BothRulesAgreeForEveryYear) {
  for (int y = 1; y <= 9999; ++y) {
    ASSERT_EQ(Text(EasterSundayGauss(y)), Text(EasterSundayAlt(y))) << y;
  }
}

TEST(Easter, FeastsHangOnEaster) {
  const char* want2011[] = {"09032011", "17042011", "21042011", "22042011", "24042011",
                            "25042011", "02062011", "12062011", "13062011", "23062011"};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Text(FeastDate(2011, i, true)), want2011[i]) << i;
    EXPECT_EQ(Text(FeastDate(2011, i, false)), want2011[i]) << i;
  }
  // Ash Wednesday across a leap day.
  EXPECT_EQ(Text(FeastDate(2024, 0, true)), "14022024");
  EXPECT_THROW(FeastDate(2011, 10, true), std::out_of_range);
  EXPECT_THROW(FeastDate(2011, -1, true), std::out_of_range);
}

TEST(Easter, ListAndSearchTexts) {
  EXPECT_EQ(ListFeastDates(4, 2024, 2025), "31032024 20042025 ");
  EXPECT_EQ(ListFeastDates(8, 2011, 2011), "13062011 ");
  EXPECT_EQ(ListFeastDates(4, 2025, 2024), "");
  EXPECT_EQ(SearchFeastDates(4, "24", 2000, 2020), "24042011 ");
  EXPECT_EQ(SearchFeastDates(4, "2011", 2000, 2020), "");  // only a prefix counts
  EXPECT_EQ(SearchFeastDates(4, "", 2000, 2020), "");
  EXPECT_EQ(SearchFeastDates(4, "2403", 1900, 2100), "24031940 ");  // dateutil: the only one
  EXPECT_EQ(SearchFeastDates(4, "2203", 1583, 2400), "22031598 22031693 22031761 22031818 22032285 22032353 ");  // dateutil
  const std::string all = ListFeastDates(4, 1583, 8702);
  EXPECT_EQ(all.size(), 64080u);  // 7120 dates of 8 digits and a blank
}

TEST(Easter, YearsOutsideTheCalendarAreRefused) {
  for (int year : {0, -1, 10000, INT32_MIN, INT32_MAX}) {
    EXPECT_THROW(EasterSundayGauss(year), DateRangeError) << year;
    EXPECT_THROW(EasterSundayAlt(year), DateRangeError) << year;
  }
  EXPECT_THROW(ListFeastDates(4, 9998, 10000), DateRangeError);
  EXPECT_THROW(ListFeastDates(4, 0, 5), DateRangeError);
  try {
    ListFeastDates(4, 0, 1);
  } catch (const DateRangeError& e) {
    EXPECT_NE(std::string(e.what()).find("0"), std::string::npos);
  }
}

}  // namespace
}  // namespace zelkor
