// Number texts must not follow the process locale: a program that set a German
// locale for any reason still writes and reads "." as the decimal separator.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "framework/coord_text.h"
#include "framework/number_text.h"
#include "framework/safe_format.h"

namespace zelkor {
namespace {

class CommaLocale : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252", "German"}) {
      if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') return;
    }
    std::setlocale(LC_ALL, saved_.c_str());
#ifdef _WIN32
    GTEST_SKIP() << "no locale with a decimal comma on this system";
#else
    FAIL() << "no locale with a decimal comma: tools/setup.sh generates de_DE.UTF-8";
#endif
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};

TEST_F(CommaLocale, NumbersKeepTheDecimalPoint) {
  EXPECT_EQ(FormatFixed(52.5, 3), "52.500");
  EXPECT_EQ(FormatDegrees(52.5, true, cdmDegrees), "52.50000000\xB0");
  EXPECT_EQ(FormatDegrees(8.51, false, cdmMinutesSeconds), "8\xB0 30' 36.0\"");
  EXPECT_EQ(FormatText(u"%.2f", {1.25}), u"1.25");
  double value = 0;
  ASSERT_TRUE(ParseCoordinate("N 52\xB0 12.345", value));
  EXPECT_NEAR(value, 52.20575, 1e-12);
}

}  // namespace
}  // namespace zelkor
