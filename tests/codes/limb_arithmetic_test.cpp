// The two long divisions (32-bit limbs for DivMod, 64-bit words for the
// decimal printer): the rare correction of an overestimated quotient word,
// and agreement with each other on random operands.
#include "codes/limb_arithmetic.h"

#include <gtest/gtest.h>

#include <random>

namespace zelkor::limbs {
namespace {

TEST(LimbArithmetic, WordDivisionCorrectsAnOverestimatedQuotientWord) {
  // u = q * v - 1 with v = 2^191 + 2^64 - 1: the estimate from the top words
  // is q, one too large. Expected values from Python's divmod.
  const Words v = {0xffffffffffffffffu, 0x0u, 0x8000000000000000u};
  const struct {
    Words u, quotient, remainder;
  } cases[] = {
      {{0x0u, 0xfffffffffffffffeu, 0x8000000000000000u, 0x7fffffffffffffffu},
       {0xfffffffffffffffeu},
       {0xfffffffffffffffeu, 0x0u, 0x8000000000000000u}},
      {{0xedcba9876543210fu, 0x123456789abcdeefu, 0x0u, 0x91a2b3c4d5e6f78u},
       {0x123456789abcdeefu},
       {0xfffffffffffffffeu, 0x0u, 0x8000000000000000u}},
      {{0xfffffffffffffffcu, 0x2u, 0x8000000000000000u, 0x1u},
       {0x2u},
       {0xfffffffffffffffeu, 0x0u, 0x8000000000000000u}},
  };
  for (const auto& c : cases) {
    Words q, r;
    DivModWords(c.u, v, q, r);
    EXPECT_EQ(q, c.quotient);
    EXPECT_EQ(r, c.remainder);
  }
}

Magnitude ToLimbs(const Words& w) {
  Magnitude m;
  for (Word x : w) {
    m.push_back(static_cast<Limb>(x));
    m.push_back(static_cast<Limb>(x >> 32));
  }
  Trim(m);
  return m;
}

TEST(LimbArithmetic, WordAndLimbDivisionAgree) {
  std::mt19937_64 rng(64);
  const Word special[] = {0, 1, ~Word{0}, Word{1} << 63, (Word{1} << 63) - 1};
  auto randomWords = [&](std::size_t n) {
    Words w(n);
    for (Word& x : w) x = rng() % 2 ? rng() : special[rng() % 5];
    if (w.back() == 0) w.back() = 1 + rng() % 7;
    return w;
  };
  for (int i = 0; i < 2000; ++i) {
    const Words v = randomWords(2 + rng() % 8);
    const Words u = randomWords(v.size() + rng() % 10);
    if (u.size() == v.size() && u.back() < v.back()) continue;  // needs u >= v
    Words q, r;
    DivModWords(u, v, q, r);
    const Magnitude ul = ToLimbs(u), vl = ToLimbs(v);
    Magnitude ql, rl;
    DivMod(ul.data(), ul.size(), vl.data(), vl.size(), ql, rl);
    ASSERT_EQ(ToLimbs(q), ql) << i;
    ASSERT_EQ(ToLimbs(r), rl) << i;
  }
}

}  // namespace
}  // namespace zelkor::limbs
