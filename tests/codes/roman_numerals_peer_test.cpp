// Roman numerals against Debian's python3-roman: its toRoman writes the
// canonical numerals, its strict fromRoman accepts only valid ones, so on
// those our lenient reading and four-rule check must agree with it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codes/roman_numerals.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::PythonHasModule;
using test_support::RunPython;
using test_support::SplitLines;

TEST(RomanNumeralsPeer, CanonicalNumeralsMatchPythonRoman) {
  ASSERT_TRUE(PythonHasModule("roman")) << "python3-roman is missing: tools/setup.sh installs it";
  const auto out = RunPython("import roman\nfor n in range(1, 5000): print(roman.toRoman(n))\n", "");
  ASSERT_TRUE(out);
  const auto lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), 4999u);
  for (int n = 1; n <= 4999; ++n) {
    const std::string& canonical = lines[static_cast<std::size_t>(n - 1)];
    ASSERT_EQ(DecToRoman(n), canonical) << n;
    ASSERT_EQ(RomanToDec(canonical), n) << canonical;
    std::string lower = canonical;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    ASSERT_EQ(RomanToDec(lower), n) << lower;
    std::string part;
    // Its numerals from 4000 on begin with MMMM, and pass the check too.
    ASSERT_EQ(CheckRoman(canonical, part), rcOk) << canonical << " " << part;
  }
}

TEST(RomanNumeralsPeer, NumeralsPythonAcceptsPassTheCheckWithItsValue) {
  ASSERT_TRUE(PythonHasModule("roman")) << "python3-roman is missing: tools/setup.sh installs it";
  std::mt19937 rng(3999);
  std::vector<std::string> texts;
  std::string input;
  for (int i = 0; i < 20000; ++i) {
    // Some begin with a run of four M, which python3-roman reads as 4000.
    std::string text = rng() % 4 == 0 ? "MMMM" : "";
    for (int n = 1 + rng() % 9; n > 0; --n) text += "IVXLCDM"[rng() % 7];
    texts.push_back(text);
    input += text + "\n";
  }
  const auto out = RunPython(
      "import sys, roman\n"
      "for line in sys.stdin:\n"
      "    try: print(roman.fromRoman(line.strip()))\n"
      "    except roman.InvalidRomanNumeralError: print(0)\n",
      input);
  ASSERT_TRUE(out);
  const auto lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), texts.size());
  int valid = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int value = std::stoi(lines[i]);
    if (value == 0) continue;
    ++valid;
    std::string part;
    EXPECT_EQ(CheckRoman(texts[i], part), rcOk) << texts[i] << " " << part;
    EXPECT_EQ(RomanToDec(texts[i]), value) << texts[i];
  }
  EXPECT_GT(valid, 100) << "the random texts should hit valid numerals";
}

}  // namespace
}  // namespace zelkor
