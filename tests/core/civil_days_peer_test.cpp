// Every day of the years 1 to 9999 both ways, against Python's
// date.toordinal() and date.fromordinal() run side by side. It starts
// python3, so it runs in the native build only.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include "framework/civil_days.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

// One Python process writes, as little-endian 32-bit numbers, the ordinal of
// 1 January 1970, then the ordinal (toordinal) of the first day of every
// month from January of the year 1 on, then that of 1 January 10000 (one
// past the last day); then one byte for every ordinal from 1 on: the day of
// the month fromordinal gives it. The month a day falls in is the one whose
// first day is the last at or before it.
TEST(CivilDays, EveryDayOfTheYears1To9999BothWaysAsPythonCountsThem) {
  ZELKOR_REQUIRE_PEER(::zelkor::test_support::DebianPython() + " -c 'import datetime, array'");
  const std::optional<std::string> output = ::zelkor::test_support::RunPython(
      "import sys, datetime, array\n"
      "D = datetime.date\n"
      "firsts = array.array('i', [D(1970, 1, 1).toordinal()])\n"
      "firsts.extend(D(y, m, 1).toordinal() for y in range(1, 10000) for m in range(1, 13))\n"
      "firsts.append(D.max.toordinal() + 1)\n"
      "if sys.byteorder != 'little': firsts.byteswap()\n"
      "sys.stdout.buffer.write(firsts.tobytes())\n"
      "sys.stdout.buffer.write(bytes(D.fromordinal(o).day for o in range(1, D.max.toordinal() + 1)))\n");
  ASSERT_TRUE(output);
  constexpr size_t kMonths = 9999 * 12;
  const size_t numbers = 1 + kMonths + 1;
  ASSERT_GT(output->size(), numbers * 4);
  const auto number = [&](size_t i) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>((*output)[i * 4 + k]);
    return static_cast<int64_t>(static_cast<int32_t>(v));
  };
  const int64_t epoch = number(0);
  const std::string_view day_of_ordinal = std::string_view(*output).substr(numbers * 4);
  ASSERT_EQ(static_cast<int64_t>(day_of_ordinal.size()), number(kMonths + 1) - 1);
  size_t checked = 0, wrong = 0;
  std::ostringstream first_wrong;
  for (size_t i = 0; i < kMonths; ++i) {
    const int64_t year = static_cast<int64_t>(i / 12) + 1, month = static_cast<int64_t>(i % 12) + 1;
    const int64_t first = number(i + 1), next = number(i + 2);
    for (int64_t ordinal = first; ordinal < next; ++ordinal) {
      const int64_t day = static_cast<unsigned char>(day_of_ordinal[static_cast<size_t>(ordinal - 1)]);
      const int64_t days = ordinal - epoch;
      const TCivilDate date = CivilFromDays(days);
      const int64_t counted = DaysFromCivil(year, month, day);
      ++checked;
      if (counted == days && date.year == year && date.month == month && date.day == day) continue;
      if (wrong++ < 5) {
        first_wrong << year << "-" << month << "-" << day << " is day " << days << " (Python): counted " << counted
                    << ", day " << days << " read back as " << date.year << "-" << date.month << "-" << date.day
                    << "\n";
      }
    }
  }
  EXPECT_EQ(checked, 3652059u);
  EXPECT_EQ(wrong, 0u) << first_wrong.str();
}

}  // namespace
}  // namespace zelkor
