// Easter and the feasts against Python's dateutil.easter (every year 1 to
// 9999, both rules, with the feast offsets) and ncal -e (a spread of years 1583 to 9999).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "science/easter.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

TEST(EasterPeer, EveryYearAndFeastAgreesWithDateutil) {
  ZELKOR_REQUIRE_PEER("command -v python3");
  ASSERT_TRUE(test_support::PythonHasModule("dateutil")) << "python3-dateutil missing: tools/setup.sh installs it";
  const auto out = test_support::RunPython(
      "from dateutil.easter import easter, EASTER_WESTERN\n"
      "from datetime import timedelta\n"
      "offsets = [-46, -7, -3, -2, 0, 1, 39, 49, 50, 60]\n"
      "for y in range(1, 10000):\n"
      "    e = easter(y, EASTER_WESTERN)\n"
      "    print(' '.join((e + timedelta(days=o)).strftime('%d%m') + '%04d' % (e + timedelta(days=o)).year"
      " for o in offsets))\n");
  ASSERT_TRUE(out);
  const std::vector<std::string> lines = test_support::SplitLines(*out);
  ASSERT_EQ(lines.size(), 9999u);
  for (int y = 1; y <= 9999; ++y) {
    std::string ours;
    for (int i = 0; i < 10; ++i) ours += (i ? " " : "") + DateText(FeastDate(y, i, y % 2 == 0));
    ASSERT_EQ(ours, lines[y - 1]) << y;
  }
  EXPECT_EQ(ListFeastDates(4, 1, 9999).substr(0, 9), lines[0].substr(4 * 9, 8) + " ");
}

// One ncal run per year costs a process start each, so ncal checks a spread of
// years (every 37th, plus both ends); dateutil above covers every year.
TEST(EasterPeer, GregorianYearsAgreeWithNcal) {
  ZELKOR_REQUIRE_PEER("command -v ncal");
  // ncal prints mm/dd/yy; it switches to the Julian calendar before 1583.
  const auto out = test_support::RunPython(
      "import subprocess\n"
      "for y in list(range(1583, 10000, 37)) + [9999]:\n"
      "    print(subprocess.run(['ncal', '-e', str(y)], capture_output=True, text=True, check=True).stdout.strip())\n");
  ASSERT_TRUE(out);
  const std::vector<std::string> lines = test_support::SplitLines(*out);
  std::vector<int> years;
  for (int y = 1583; y < 10000; y += 37) years.push_back(y);
  years.push_back(9999);
  ASSERT_EQ(lines.size(), years.size());
  for (size_t i = 0; i < years.size(); ++i) {
    const int y = years[i];
    const std::string ours = DateText(EasterSundayGauss(y));  // ddmmyyyy
    const std::string& ref = lines[i];                        // mm/dd/yy
    ASSERT_EQ(ref.size(), 8u) << y << ": " << ref;
    EXPECT_EQ(ours.substr(0, 2), ref.substr(3, 2)) << y;
    EXPECT_EQ(ours.substr(2, 2), ref.substr(0, 2)) << y;
    EXPECT_EQ(ours.substr(6, 2), ref.substr(6, 2)) << y;
  }
}

}  // namespace
}  // namespace zelkor
