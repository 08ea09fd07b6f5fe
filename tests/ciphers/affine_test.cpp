// The affine cipher and the affine tool's key test and key walk.
#include "ciphers/affine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "ciphers/cipher_text.h"
#include "tests/ciphers/test_alphabets.h"

namespace zelkor {
namespace {

using test::kAZ;
using test::kAZ09;

TEST(Affine, PublishedExampleAndShifts) {
  EXPECT_EQ(AffineEncrypt("AFFINE CIPHER", 5, 8, kAZ), "IHHWVC SWFRCP");
  EXPECT_EQ(AffineDecrypt("IHHWVC SWFRCP", 5, 8, kAZ), "AFFINE CIPHER");
  EXPECT_EQ(AffineEncrypt("ABZ", 1, 4, kAZ), "EFD");
  // The additive key equal to the alphabet's length acts like 0.
  EXPECT_EQ(AffineEncrypt("AFFINE", 5, 26, kAZ), AffineEncrypt("AFFINE", 5, 0, kAZ));
  // Small letters are not in the alphabet and pass; digits take part.
  EXPECT_EQ(AffineEncrypt("Ab9", 5, 8, kAZ09), "IbD");
}

TEST(Affine, InversesModuloTheAlphabet) {
  const int64_t inverses26[] = {1, 9, 21, 15, 3, 19, 7, 23, 11, 5, 17, 25};
  for (size_t i = 0; i < kAffineMultipliers.size(); ++i) {
    EXPECT_EQ(AffineInverse(kAffineMultipliers[i], 26), inverses26[i]) << kAffineMultipliers[i];
  }
  EXPECT_EQ(AffineInverse(5, 36), 29);
  EXPECT_EQ(AffineInverse(25, 36), 13);
  EXPECT_FALSE(AffineInverse(3, 36).has_value());
  EXPECT_FALSE(AffineInverse(4, 0).has_value());
}

TEST(Affine, KeyTest) {
  struct Case {
    int32_t multiplier, additiveKey, n;
    bool accepted;
  } cases[] = {
      {5, 8, 26, true},   {1, 4, 26, true},   {5, 3, 26, false},  // additive key not above the multiplier
      {3, 6, 26, false},  {3, 9, 26, false},                      // common divisor 3
      {3, 4, 26, true},   {3, 5, 26, true},   {3, 7, 26, true},   {3, 26, 26, true},
      {3, 27, 26, false},                                         // above the alphabet's length
      {3, 4, 36, false},                                          // 3 has no inverse modulo 36
      {5, 6, 36, true},   {1, 1, 26, false},                      // the first-use key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AffineCheckKey(c.multiplier, c.additiveKey, c.n), c.accepted)
        << c.multiplier << "/" << c.additiveKey << " over " << c.n;
  }
}

TEST(Affine, KeyWalk) {
  // Multiplier 3 (index 1) from 5: 7 is next (6 shares 3).
  TAffineStep step = AffineNextKey(1, 3, 5, 26);
  EXPECT_TRUE(step.found);
  EXPECT_EQ(step.index, 1);
  EXPECT_EQ(step.multiplier, 3);
  EXPECT_EQ(step.additiveKey, 7);
  // Past the multiplier's last key the next multiplier starts one above itself.
  step = AffineNextKey(1, 3, 26, 26);
  EXPECT_EQ(step.index, 2);
  EXPECT_EQ(step.multiplier, 5);
  EXPECT_EQ(step.additiveKey, 6);
  // Nothing selected: the walk starts at the first multiplier.
  step = AffineNextKey(-1, 1, 26, 26);
  EXPECT_EQ(step.index, 0);
  EXPECT_EQ(step.additiveKey, 2);
  // Over 36 characters the multipliers without an inverse are skipped.
  step = AffineNextKey(0, 1, 36, 36);
  EXPECT_EQ(step.index, 2);
  EXPECT_EQ(step.additiveKey, 6);
  // The end: nothing found, the last multiplier reached.
  step = AffineNextKey(11, 25, 26, 26);
  EXPECT_FALSE(step.found);
  EXPECT_EQ(step.index, 11);
  // Far-off additive keys end at once.
  EXPECT_TRUE(AffineNextKey(2, 5, INT32_MIN, 26).found);
  EXPECT_FALSE(AffineNextKey(11, 25, INT32_MAX, 26).found);
  // A multiplier without an inverse modulo a long alphabet is left at once:
  // 2147483646 = 2 * 3^2 * 7 * 11 * 31 * 151 * 331 shares 3 and 7 with 21.
  step = AffineNextKey(9, 21, 22, 2147483646);
  EXPECT_TRUE(step.found);
  EXPECT_EQ(step.index, 10);
  EXPECT_EQ(step.multiplier, 23);
  EXPECT_EQ(step.additiveKey, 24);
}

// Starts outside the walk's domain are refused at once instead of walking
// some 2^31 keys: nothing found, the list index as it came.
TEST(Affine, NextKeyRefusesStartsOutsideItsDomain) {
  const struct {
    int32_t index, multiplier, additiveKey, n;
  } cases[] = {
      {-1, INT32_MIN, INT32_MIN, 26},  // a multiplier far below the list's
      {11, 0, 0, INT32_MAX},           // a multiplier not in the list over a huge alphabet
      {3, 13, 14, 26},                 // 13 is not offered
      {-2, 1, 2, 26},                  // index below "nothing selected"
      {12, 25, 26, 26},                // index past the list
      {0, 1, 2, 0},                    // no alphabet
      {0, 1, 2, INT32_MIN},
  };
  for (const auto& c : cases) {
    const TAffineStep step = AffineNextKey(c.index, c.multiplier, c.additiveKey, c.n);
    EXPECT_FALSE(step.found) << c.index << " " << c.multiplier << " " << c.n;
    EXPECT_EQ(step.index, c.index) << c.index << " " << c.multiplier << " " << c.n;
  }
}

// Every key the walk offers deciphers what it enciphers, over both alphabets
// and one a user typed.
TEST(Affine, EveryOfferedKeyRoundTrips) {
  std::mt19937 random(111);
  for (const std::string& alphabet : {kAZ, kAZ09, std::string("QWERTZUIOP|!")}) {
    const int32_t n = static_cast<int32_t>(alphabet.size());
    std::string text;
    for (int i = 0; i < 60; ++i) text += alphabet[random() % alphabet.size()];
    text += " .,-";
    int keys = 0;
    for (TAffineStep step = AffineNextKey(-1, 1, 1, n); step.found;
         step = AffineNextKey(step.index, step.multiplier, step.additiveKey, n)) {
      const int32_t a = step.multiplier;
      ASSERT_TRUE(AffineCheckKey(a, step.additiveKey, n));
      ASSERT_EQ(AffineDecrypt(AffineEncrypt(text, a, step.additiveKey, alphabet), a, step.additiveKey, alphabet), text)
          << alphabet << " " << a << "/" << step.additiveKey;
      ++keys;
    }
    EXPECT_GT(keys, 10) << alphabet;
  }
}

}  // namespace
}  // namespace zelkor
