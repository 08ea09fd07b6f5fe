// The letter one-time pad: letter sums under both numberings, the cleaning of
// text and key, the length check, the Vigenere cipher as an independent
// reference at A=0, the wrap that keeps the key alignment, and random keys
// from the system's generator.
#include "ciphers/one_time_pad.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "ciphers/cipher_text.h"
#include "ciphers/vigenere.h"
#include "framework/system_random.h"
#include "framework/text_utils.h"

namespace zelkor {
namespace {

TEST(OneTimePad, LetterSumsUnderBothNumberings) {
  struct Case {
    char text, key;
    int64_t n;
    char sum;
  } cases[] = {
      {'C', 'D', 1, 'G'},  // 3 + 4 = 7
      {'C', 'D', 0, 'F'},  // 2 + 3 = 5
      {'Z', 'Z', 0, 'Y'},  // 25 + 25 = 50, less 26
      {'Z', 'Z', 1, 'Z'},  // 26 + 26 = 52, less 26
      {'a', 'a', 1, 'B'},  // lower case counts as capitals; A + A = B with A=1
      {'Y', 'C', 1, 'B'},  // 25 + 3 = 28 wraps to 2
      {'M', 'N', 100, 'V'},
      {'M', 'N', -3, 'W'},  // negative numberings wrap too
      {'!', 'K', 1, '!'},   // a non-letter of the text stays
      {'q', '7', 1, 'Q'},   // a non-letter key leaves the letter, upper-cased
      {'\xE4', 'A', 1, '\xE4'},
      // The ends of the 64-bit range: INT64_MAX - 1 is 6 and INT64_MIN is 18
      // modulo 26, so F + J + 6 = 20 and S + X + 18 = 59 = 7 (modulo 26).
      {'F', 'J', INT64_MAX - 1, 'U'},
      {'S', 'X', INT64_MIN, 'H'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OtpAddChar(c.text, c.key, c.n), c.sum) << c.text << c.key << c.n;
    if (c.text >= 'A' && c.text <= 'Z' && c.key >= 'A') {
      EXPECT_EQ(OtpSubtractChar(c.sum, c.key, c.n), c.text) << c.text << c.key << c.n;
    }
  }
}

TEST(OneTimePad, SubtractingUndoesAddingForEveryNumbering) {
  // The ends of the 64-bit range too: the numbering is reduced before it is
  // added, so no sum overflows (the sanitizers watch this).
  const int64_t numberings[] = {-1000000, -27, -1, 0, 1, 25, 26, 2147483647, INT64_MAX, INT64_MAX - 1,
                                INT64_MIN, INT64_MIN + 1};
  for (int64_t n : numberings) {
    for (char t = 'A'; t <= 'Z'; ++t) {
      for (char k = 'A'; k <= 'Z'; ++k) {
        const char sum = OtpAddChar(t, k, n);
        ASSERT_TRUE(sum >= 'A' && sum <= 'Z') << n;
        ASSERT_EQ(OtpSubtractChar(sum, k, n), t) << t << k << n;
      }
    }
  }
}

TEST(OneTimePad, TextsAreCleanedAndMustFitTheirKey) {
  struct Case {
    const char* text;
    const char* key;
    TOtpStatus status;
    const char* result;
  } cases[] = {
      {"Geo cache!", "XYZ QWERT?", TOtpStatus::Done, "EDO TXHZY!"},
      // A key over two lines fits a one-line text with a blank there; outer
      // blanks and line breaks are trimmed.
      {"  ABC DEF\r\n", "ABC\r\nABC", TOtpStatus::Done, "BDF EGI"},
      // A key character that is no letter leaves the text letter as it is.
      {"abc", "A-A", TOtpStatus::Done, "BBD"},
      {"ABCD", "ABC", TOtpStatus::LengthMismatch, ""},
      {"", "ABC", TOtpStatus::EmptyText, ""},
      {" \r\n ", "", TOtpStatus::EmptyText, ""},
  };
  for (const Case& c : cases) {
    const TOtpResult r = OtpEncrypt(c.text, c.key, 1);
    EXPECT_EQ(r.status, c.status) << c.text;
    EXPECT_EQ(r.text, c.result) << c.text;
  }
  const TOtpResult mismatch = OtpDecrypt("ABCD E", "ABC", 1);
  EXPECT_EQ(mismatch.status, TOtpStatus::LengthMismatch);
  EXPECT_EQ(mismatch.textLength, 6u);
  EXPECT_EQ(mismatch.keyLength, 3u);
}

// With A=0 the pad is the Vigenere cipher on letter-only texts.
TEST(OneTimePad, MatchesVigenereAtZero) {
  std::mt19937 random(20261214);
  for (int round = 0; round < 200; ++round) {
    std::string text, key;
    for (int i = 1 + random() % 40; i > 0; --i) {
      text += static_cast<char>('A' + random() % 26);
      key += static_cast<char>((random() % 2 ? 'a' : 'A') + random() % 26);
    }
    const TVigenereOptions options{false, false, 0};
    EXPECT_EQ(OtpEncrypt(text, key, 0).text, VigenereEncrypt(text, key, options)) << text << " " << key;
    EXPECT_EQ(OtpDecrypt(text, key, 0).text, VigenereDecrypt(text, key, options)) << text << " " << key;
  }
}

// The wrapped result still deciphers: runs of blanks survive the wrap.
TEST(OneTimePad, WrappedResultKeepsTheKeyAlignment) {
  const std::string text = "Zwei  Blanks stehen hier,   drei dort und ein sehr langesWortOhneBlank am Ende";
  TSeededRandom random(7);
  const std::string key = OtpMakeRandomKey(text, random);
  const TOtpResult cipher = OtpEncrypt(text, key, 1);
  ASSERT_EQ(cipher.status, TOtpStatus::Done);
  for (int32_t width : {1, 5, 12, 30, 200}) {
    const std::string wrapped = OtpWrap(cipher.text, width);
    EXPECT_EQ(OtpCleanText(wrapped), cipher.text) << width;
    const TOtpResult plain = OtpDecrypt(wrapped, key, 1);
    EXPECT_EQ(plain.text, AsciiUpperCase(text)) << width;
    // Lines stay within the width wherever a blank allows it.
    size_t start = 0;
    for (size_t end; (end = wrapped.find("\r\n", start)) != std::string::npos; start = end + 2) {
      const std::string line = wrapped.substr(start, end - start);
      EXPECT_TRUE(line.size() <= static_cast<size_t>(width) || line.find(' ') == std::string::npos) << line;
    }
  }
}

// The wrap at its edges: a text of exactly the width stays one line, a line
// ends at the last blank that still fits (one right at the width too), and a
// width below 1 is 1.
TEST(OneTimePad, WrapBreaksAtTheLastBlankThatFits) {
  const struct {
    const char* text;
    int32_t width;
    const char* wrapped;
  } cases[] = {
      {"AB DE", 5, "AB DE"},
      {"AB DEF", 5, "AB\r\nDEF"},
      {"AB DE FG", 5, "AB DE\r\nFG"},
      {"ABCDEF GH", 5, "ABCDEF\r\nGH"},  // no blank within the width: the first one after it
      {"ABCDEFGH", 5, "ABCDEFGH"},
      {"A B", 0, "A\r\nB"},
      {"A B", -7, "A\r\nB"},
      {"", 3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OtpWrap(c.text, c.width), c.wrapped) << c.text << " " << c.width;
}

TEST(OneTimePad, RandomKeyKeepsNonLettersAndFitsTheText) {
  TSeededRandom random(42);
  const std::string text = " Treffpunkt: N 52, 1. Baum rechts!\r\n";
  const std::string key = OtpMakeRandomKey(text, random);
  const std::string clean = OtpCleanText(text);
  ASSERT_EQ(key.size(), clean.size());
  for (size_t i = 0; i < key.size(); ++i) {
    const bool letter = std::isalpha(static_cast<unsigned char>(clean[i])) != 0;
    if (letter) {
      EXPECT_TRUE(key[i] >= 'A' && key[i] <= 'Z') << i;
    } else {
      EXPECT_EQ(key[i], clean[i]) << i;
    }
  }
  EXPECT_EQ(OtpEncrypt(text, key, 1).status, TOtpStatus::Done);
}

// Keys from the system's generator: every letter about equally often (a
// chi-square test with 25 degrees of freedom; 60 is far beyond its 99.99 %
// point of 56) and two keys never alike.
TEST(OneTimePad, SystemKeysAreUniformAndFresh) {
  TSystemRandom system;
  const std::string text(26000, 'A');
  const std::string key = OtpMakeRandomKey(text, system);
  std::array<int, 26> counts{};
  for (char c : key) ++counts[c - 'A'];
  double chi = 0;
  for (int count : counts) chi += (count - 1000.0) * (count - 1000.0) / 1000.0;
  EXPECT_LT(chi, 60.0);
  EXPECT_NE(OtpMakeRandomKey(std::string(40, 'A'), system), OtpMakeRandomKey(std::string(40, 'A'), system));
  EXPECT_NE(OtpMakeRandomKey(std::string(40, 'A'), SecureRandomService()), std::string(40, 'A'));
}

}  // namespace
}  // namespace zelkor
