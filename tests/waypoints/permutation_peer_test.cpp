// The number of distinct arrangements against Python's itertools, which
// enumerates them by brute force (the multinomial for longer texts). Native build only.
#include <gtest/gtest.h>

#include "field/waypoint_permutation.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

TEST(PermutationPeer, CountsAgreeWithItertools) {
  ZELKOR_REQUIRE_PEER("command -v python3");
  const std::vector<std::string> texts = {"123456", "112233", "120000", "000000", "1234567", "11112222", "9081726354"};
  std::string input;
  for (const auto& t : texts) input += t + "\n";
  const auto out = test_support::RunPython(
      "import sys, itertools, math, collections\n"
      "for line in sys.stdin.read().split():\n"
      "    if len(line) <= 8:\n"
      "        print(len(set(itertools.permutations(line))))\n"
      "    else:\n"
      "        n = math.factorial(len(line))\n"
      "        for k in collections.Counter(line).values(): n //= math.factorial(k)\n"
      "        print(n)\n",
      input);
  ASSERT_TRUE(out.has_value());
  const auto lines = test_support::SplitLines(*out);
  ASSERT_EQ(lines.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(std::to_string(CountArrangements(texts[i], 10000000)), lines[i]) << texts[i];
  }
  // The points added: one per arrangement of the digits padded to six.
  TWaypointList list;
  AddPermutedWaypoints(list, 0, 0, "1234567");
  EXPECT_EQ(std::to_string(list.Count()), lines[4]);
}

}  // namespace
}  // namespace zelkor
