// Calendar days: the dates where a slip shows first (the turn of a century
// that is no leap year, 29 February of the years that are), each with its
// day number from Python's date.toordinal() - date(1970, 1, 1).toordinal(),
// written out here so that the Windows build checks them too (the whole
// range against Python runs side by side in civil_days_peer_test.cpp).
#include <gtest/gtest.h>

#include "framework/civil_days.h"

namespace zelkor {
namespace {

TEST(CivilDays, TheDatesWhereASlipShowsFirstAsPythonCountsThem) {
  const struct {
    int64_t year, month, day, days;
  } cases[] = {
      {1, 1, 1, -719162},      {1, 2, 28, -719104},     {1, 3, 1, -719103},      {4, 2, 29, -718008},
      {100, 2, 28, -682945},   {100, 3, 1, -682944},    {400, 2, 29, -573372},   {1582, 10, 15, -141427},
      {1600, 2, 29, -135081},  {1900, 2, 28, -25509},   {1900, 3, 1, -25508},    {1969, 12, 31, -1},
      {1970, 1, 1, 0},         {2000, 2, 29, 11016},    {2000, 3, 1, 11017},     {2024, 2, 29, 19782},
      {2100, 2, 28, 47540},    {2100, 3, 1, 47541},     {2200, 2, 28, 84064},    {2200, 3, 1, 84065},
      {2300, 2, 28, 120588},   {2300, 3, 1, 120589},    {2400, 2, 29, 157113},   {9999, 12, 31, 2932896},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days);
    const TCivilDate date = CivilFromDays(c.days);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
  }
}

}  // namespace
}  // namespace zelkor
