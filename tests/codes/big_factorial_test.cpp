#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "codes/big_factorial.h"
#include "framework/text_utils.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

TEST(BigFactorial, Table) {
  struct Case {
    int32_t n;
    const char* expected;
  };
  const Case cases[] = {
      {0, "1"}, {1, "1"}, {2, "2"}, {3, "6"},
      {12, "479001600"},
      {13, "6227020800"},  // the first beyond 32 bits
      {20, "2432902008176640000"},
      {21, "51090942171709440000"},  // the first beyond 64 bits
      {25, "15511210043330985984000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(BigFactorial(c.n), c.expected) << c.n;
}

// Above the bound, and below 0, where there is no factorial (as in the
// calculator): the refusal names the argument.
TEST(BigFactorial, RefusesArgumentsAboveTheBoundAndBelowZero) {
  for (int32_t n : {kMaxFactorialArgument + 1, 1000000, INT32_MAX, -1, -5, INT32_MIN}) {
    try {
      BigFactorial(n);
      ADD_FAILURE() << n << " accepted";
    } catch (const FactorialException& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(n)), std::string::npos) << e.what();
    }
  }
}

#ifndef _WIN32
// The lower-case hexadecimal digits of a value, as Python's format(x, "x").
std::string HexDigits(const TBigInt& value) {
  std::string hex;
  char limb[9];
  for (std::size_t i = value.LimbCount(); i-- > 0;) {
    std::snprintf(limb, sizeof limb, "%08x", value.GetLimb(i));
    hex += limb;
  }
  const std::size_t first = hex.find_first_not_of('0');
  return first == std::string::npos ? "0" : hex.substr(first);
}

// Side by side with Python's math.factorial: every n up to 300 (the product
// tree's leaves and first joins) and a few large ones in decimal as the script
// prints them; up to 100,000 the product's hexadecimal digits, which Python
// prints in linear time.
TEST(BigFactorial, MatchesPython) {
  std::vector<int32_t> decimal;
  for (int32_t n = 0; n <= 300; ++n) decimal.push_back(n);
  for (int32_t n : {1000, 4321, 10000}) decimal.push_back(n);
  const int32_t hexadecimal[] = {25000, 50000, 77777, 100000};
  std::string input;
  for (int32_t n : decimal) input += "d " + std::to_string(n) + "\n";
  for (int32_t n : hexadecimal) input += "x " + std::to_string(n) + "\n";
  const std::optional<std::string> peer = ::zelkor::test_support::RunPython(
      "import sys,math\n"
      "sys.set_int_max_str_digits(0)\n"
      "for line in sys.stdin:\n"
      "    form, n = line.split()\n"
      "    print(format(math.factorial(int(n)), form))",
      input);
  ASSERT_TRUE(peer) << "Python (Debian python3) is needed for this check";
  const std::vector<std::string> lines = ::zelkor::test_support::SplitLines(*peer);
  ASSERT_EQ(lines.size(), decimal.size() + std::size(hexadecimal));
  std::size_t line = 0;
  for (int32_t n : decimal) EXPECT_EQ(BigFactorial(n), lines[line++]) << n;
  for (int32_t n : hexadecimal) EXPECT_EQ(HexDigits(FactorialProduct(n)), lines[line++]) << n;
}
#endif

}  // namespace
}  // namespace zelkor
