// The script's digit sums: the worked values of the language's help, their
// edges where a number gains a digit, and on seeded random numbers over the
// whole non-negative integer range the digits of the number's decimal text
// and the arithmetic facts the sums keep (the iterated sum is the digital
// root; the alternating sum keeps the remainder by 11).
#include "script/script_number_routines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace zelkor {
namespace {

TEST(ScriptDigitSums, WorkedValuesAndEdges) {
  const struct {
    int32_t n, sum, iterated, alternating, iteratedAlternating;
  } cases[] = {
      {0, 0, 0, 0, 0},          {9, 9, 9, 9, 9},        {10, 1, 1, 10, 10},   {11, 2, 2, 0, 0},
      {19, 10, 1, 8, 8},        {99, 18, 9, 0, 0},      {100, 1, 1, 1, 1},     {121, 4, 4, 0, 0},
      {1234, 10, 1, 2, 2},      {918082, 28, 1, 0, 0},  {2147483647, 46, 1, 12, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DigitSum(c.n), c.sum) << c.n;
    EXPECT_EQ(IteratedDigitSum(c.n), c.iterated) << c.n;
    EXPECT_EQ(AlternatingDigitSum(c.n), c.alternating) << c.n;
    EXPECT_EQ(IteratedAlternatingDigitSum(c.n), c.iteratedAlternating) << c.n;
  }
  // A negative number keeps the negative remainder of its last digit; its
  // alternating sum is that of its digits.
  EXPECT_EQ(DigitSum(-123), -3);
  EXPECT_EQ(AlternatingDigitSum(-121), 0);
  EXPECT_EQ(AlternatingDigitSum(-123), 2);
}

TEST(ScriptDigitSums, AgreeWithTheDecimalTextOnRandomNumbers) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int32_t> any(0, INT32_MAX);
  std::uniform_int_distribution<int32_t> digits(1, 9);
  for (int i = 0; i < 20000; ++i) {
    // Now and then a number of one digit, or a power of ten, where the sums
    // turn.
    int32_t n = any(random);
    if (i % 5 == 1) n = digits(random);
    if (i % 5 == 2) n = static_cast<int32_t>(std::stoll("1" + std::string(static_cast<size_t>(digits(random)), '0')));
    const std::string text = std::to_string(n);
    int32_t sum = 0, alternating = 0, sign = 1;
    for (auto d = text.rbegin(); d != text.rend(); ++d, sign = -sign) {
      sum += *d - '0';
      alternating += sign * (*d - '0');
    }
    SCOPED_TRACE(n);
    ASSERT_EQ(DigitSum(n), sum);
    ASSERT_EQ(IteratedDigitSum(n), n == 0 ? 0 : 1 + (n - 1) % 9);
    // A negative alternating sum is raised by elevens into 0 .. 10.
    ASSERT_EQ(AlternatingDigitSum(n), alternating >= 0 ? alternating : (alternating % 11 + 11) % 11);
    ASSERT_EQ(IteratedAlternatingDigitSum(n), n % 11);
  }
}

}  // namespace
}  // namespace zelkor
