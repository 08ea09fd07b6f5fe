#include <gtest/gtest.h>

#include <climits>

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
      {INT32_MIN, "1"}, {-5, "1"}, {0, "1"}, {1, "1"}, {2, "2"}, {3, "6"},
      {12, "479001600"},
      {13, "6227020800"},  // the first beyond 32 bits
      {20, "2432902008176640000"},
      {21, "51090942171709440000"},  // the first beyond 64 bits
      {25, "15511210043330985984000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(BigFactorial(c.n), c.expected) << c.n;
}

TEST(BigFactorial, RefusesArgumentsAboveTheBound) {
  for (int32_t n : {kMaxFactorialArgument + 1, 1000000, INT32_MAX}) {
    try {
      BigFactorial(n);
      ADD_FAILURE() << n << " accepted";
    } catch (const FactorialException& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(n)), std::string::npos) << e.what();
    }
  }
}

#ifndef _WIN32
// Side by side with Python's math.factorial.
TEST(BigFactorial, MatchesPython) {
  const int32_t ns[] = {100, 1000, 4321, 10000};
  std::string input;
  for (int32_t n : ns) input += std::to_string(n) + "\n";
  const std::optional<std::string> peer = ::zelkor::testing::RunPython(
      "import sys,math\n"
      "sys.set_int_max_str_digits(0)\n"
      "for line in sys.stdin: print(math.factorial(int(line)))",
      input);
  ASSERT_TRUE(peer) << "Python (Debian python3) is needed for this check";
  const std::string& output = *peer;
  size_t start = 0;
  for (int32_t n : ns) {
    size_t end = output.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(BigFactorial(n), output.substr(start, end - start)) << n;
    start = end + 1;
  }
}
#endif

}  // namespace
}  // namespace zelkor
