// The stream search on generated digit files side by side with grep -ob -F
// (fixed texts) and Python's re with a lookahead (wildcards, overlapping).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "codes/text_search.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using test_support::RunPeerText;
using test_support::RunPython;
using test_support::SplitLines;

class DigitFilePeers : public ::testing::Test {
 protected:
  void SetUp() override {
    file = fs::temp_directory_path() / ("zelkor_search_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".dig");
    std::mt19937 random(31415);
    data = "3.";
    for (int i = 0; i < 2'000'000; ++i) data += static_cast<char>('0' + random() % 10);
    data += "\r\n";
    std::ofstream(file, std::ios::binary) << data;
  }
  void TearDown() override { fs::remove(file); }

  std::vector<int64_t> Ours(const std::string& pattern) {
    std::ifstream stream(file, std::ios::binary);
    TTextSearch search;
    std::vector<int64_t> hits;
    search.Stream = &stream;
    search.Text = pattern;
    search.OnFound = [&](int64_t p, bool&) { hits.push_back(p); };
    search.Search();
    return hits;
  }

  fs::path file;
  std::string data;
};

// True when no proper prefix is also a suffix: such a text cannot overlap
// itself, so every occurrence is a hit of the block search too.
bool CannotOverlap(const std::string& s) {
  for (size_t k = 1; k < s.size(); ++k)
    if (s.compare(0, k, s, s.size() - k, k) == 0) return false;
  return true;
}

TEST_F(DigitFilePeers, FixedTextsEqualGrep) {
  ZELKOR_REQUIRE_PEER("grep --version");
  std::mt19937 random(2718);
  std::vector<std::string> patterns = {"14159", "3.1", "\r\n", "123456", "90"};
  while (patterns.size() < 30) {
    const size_t length = 1 + random() % 8;
    const std::string p = data.substr(2 + random() % 1'999'000, length);
    if (CannotOverlap(p)) patterns.push_back(p);
  }
  for (const std::string& p : patterns) {
    if (p == "\r\n") continue;  // grep reads lines; checked by hand below
    const auto out = RunPeerText("grep -obaF -e '" + p + "' '" + file.string() + "'");
    std::vector<int64_t> expected;
    if (out) {
      for (const std::string& line : SplitLines(*out)) expected.push_back(std::stoll(line.substr(0, line.find(':'))) + 1);
    }
    EXPECT_EQ(Ours(p), expected) << p;
  }
  EXPECT_EQ(Ours("\r\n"), (std::vector<int64_t>{static_cast<int64_t>(data.size()) - 1}));
}

TEST_F(DigitFilePeers, WildcardsEqualPythonLookahead) {
  for (const char* pattern : {"1?1", "9??9", "?5", "12?4?6", "3.?", "?\r?", "0???????0"}) {
    // The pattern goes as hex: a CR in it would not survive a text line.
    std::string hex;
    for (unsigned char c : std::string(pattern)) hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
    const auto out = RunPython(
        "import re, sys\n"
        "name, pattern = sys.stdin.read().split()\n"
        "data = open(name, 'rb').read()\n"
        "rx = b''.join(b'.' if c == ord('?') else re.escape(bytes([c])) for c in bytes.fromhex(pattern))\n"
        "print('\\n'.join(str(m.start() + 1) for m in re.finditer(b'(?=' + rx + b')', data, re.S)))\n",
        file.string() + " " + hex + "\n");
    ASSERT_TRUE(out) << pattern;
    std::vector<int64_t> expected;
    for (const std::string& line : SplitLines(*out))
      if (!line.empty()) expected.push_back(std::stoll(line));
    EXPECT_EQ(Ours(pattern), expected) << pattern;
    EXPECT_FALSE(expected.empty()) << pattern;
  }
}

}  // namespace
}  // namespace zelkor
