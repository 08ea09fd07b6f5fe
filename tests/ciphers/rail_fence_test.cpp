// The rail fence as this tool deals it (round-robin, not the zigzag): the
// worked example, a Python model on random texts, and rail counts at and
// beyond their limits.
#include "ciphers/rail_fence.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

TEST(RailFence, WorkedExamplesAndCleaning) {
  EXPECT_EQ(LattenzaunEncode("GEOCACHE", 2), "GOAHECCE");
  EXPECT_EQ(LattenzaunDecode("GOAHECCE", 2), "GEOCACHE");
  EXPECT_EQ(LattenzaunEncode("WEAREDISCOVEREDFLEEATONCE", 3), "WRIORFEOEEESVELANADCEDETC");
  EXPECT_EQ(LattenzaunEncode("ABCDEFG", 3), "ADGBECF");  // rails of 3, 2, 2
  EXPECT_EQ(LattenzaunDecode("ADGBECF", 3), "ABCDEFG");
  for (int rails : {1, 2, 5, 100}) EXPECT_EQ(LattenzaunEncode("a b", rails), "AB");
  EXPECT_EQ(LattenzaunEncode("geo cache\r\n\xE4!", 1), "GEOCACHE\xC4!");
  EXPECT_EQ(LattenzaunEncode("", 3), "");
  EXPECT_EQ(LattenzaunDecode("", 3), "");
}

TEST(RailFence, RailCountsAtTheirLimits) {
  // One rail, and as many rails as characters or more, leave the text.
  for (int rails : {1, 7, 8, 9, 1000000000, 2147483647}) {
    EXPECT_EQ(LattenzaunEncode("ABCDEFG", rails), "ABCDEFG") << rails;
    EXPECT_EQ(LattenzaunDecode("ABCDEFG", rails), "ABCDEFG") << rails;
  }
  // Zero and negative counts act as one rail.
  for (int rails : {0, -1, -2147483647 - 1}) {
    EXPECT_EQ(LattenzaunEncode("ABCDEFG", rails), "ABCDEFG") << rails;
    EXPECT_EQ(LattenzaunDecode("ABCDEFG", rails), "ABCDEFG") << rails;
  }
  // No filler blanks for short rails: 4 rails on 7 characters.
  EXPECT_EQ(LattenzaunDecode(LattenzaunEncode("ABCDEFG", 4), 4), "ABCDEFG");
}

// Native only: under Wine there is no Python to start.
#if !defined(_WIN32)
TEST(RailFence, AgreesWithAPythonModelOnRandomTexts) {
  ZELKOR_REQUIRE_PEER("command -v " + test_support::DebianPython());
  std::mt19937 random(5112);
  std::string input;
  std::vector<std::pair<std::string, int>> cases;
  for (int i = 0; i < 200; ++i) {
    std::string text;
    for (int j = random() % 60; j > 0; --j) text += static_cast<char>('A' + random() % 26);
    const int rails = 1 + random() % 70;
    cases.push_back({text, rails});
    input += text + " " + std::to_string(rails) + "\n";
  }
  const auto out = test_support::RunPython(
      "import sys\n"
      "for line in sys.stdin.read().split('\\n')[:-1]:\n"
      "    t, n = line.rsplit(' ', 1)\n"
      "    n = int(n)\n"
      "    rails = [''] * n\n"
      "    for i, c in enumerate(t):\n"
      "        rails[i % n] += c\n"
      "    print(''.join(rails))\n",
      input);
  ASSERT_TRUE(out.has_value());
  const std::vector<std::string> lines = test_support::SplitLines(*out);
  ASSERT_EQ(lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(LattenzaunEncode(cases[i].first, cases[i].second), lines[i]) << cases[i].first;
    EXPECT_EQ(LattenzaunDecode(lines[i], cases[i].second), cases[i].first) << cases[i].first;
  }
}
#endif

}  // namespace
}  // namespace zelkor
