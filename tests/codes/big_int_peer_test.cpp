// TBigInt against Python's int on seeded random operands. The operands go to
// Python as hexadecimal built from the limbs, so the decimal text under test
// is only ever compared, never fed back.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "codes/big_int.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

using test_support::RunPython;
using test_support::SplitLines;

// Limbs drawn from values that stress carries, borrows and the quotient
// estimate of long division (runs of 0 and 0xFFFFFFFF, a lone top bit).
TBigInt RandomValue(std::mt19937_64& rng, std::size_t maxLimbs) {
  static const uint32_t kSpecial[] = {0, 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFEu};
  const std::size_t n = 1 + rng() % maxLimbs;
  const bool structured = rng() % 2 == 0;
  TBigInt v(0);
  for (std::size_t i = 0; i < n; ++i) {
    uint32_t limb = structured ? kSpecial[rng() % 6] : static_cast<uint32_t>(rng());
    v.SetLimb(i, limb);
  }
  v.Normalize();
  if (!v.IsZero() && rng() % 2 == 0) v.MulInt(-1);
  return v;
}

std::string Hex(const TBigInt& v) {
  std::ostringstream out;
  if (v.IsNegative()) out << '-';
  out << "0x" << std::hex;
  for (std::size_t i = v.LimbCount(); i-- > 0;) {
    out.width(8);
    out.fill('0');
    out << v.GetLimb(i);
  }
  return out.str();
}

constexpr const char* kArithmeticPeer = R"(
import sys
sys.set_int_max_str_digits(0)
for line in sys.stdin:
    a, b = (int(x, 16) for x in line.split())
    if b != 0:
        q = abs(a) // abs(b)
        q = -q if (a < 0) != (b < 0) else q
        r = a - q * b
    else:
        q = r = 0
    print(a, a + b, a - b, a * b, q, r)
)";

TEST(BigIntPeer, ArithmeticAndPrintingMatchPython) {
  std::mt19937_64 rng(20261214);
  std::vector<TBigInt> as, bs;
  std::string input;
  for (int i = 0; i < 600; ++i) {
    // Mostly small operands; a few long enough for the splitting printer.
    const std::size_t maxLimbs = i % 10 == 0 ? 400 : 12;
    as.push_back(RandomValue(rng, maxLimbs));
    bs.push_back(RandomValue(rng, i % 3 == 0 ? 3 : maxLimbs));
    input += Hex(as.back()) + " " + Hex(bs.back()) + "\n";
  }
  const auto out = RunPython(kArithmeticPeer, input);
  ASSERT_TRUE(out) << "python3 failed: tools/setup.sh installs it";
  const auto lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), as.size());
  for (std::size_t i = 0; i < as.size(); ++i) {
    const TBigInt& a = as[i];
    const TBigInt& b = bs[i];
    TBigInt sum(a), difference(a), product(a), quotient(a), remainder(0);
    sum.Add(b);
    difference.Subtract(b);
    product.Multiply(b);
    std::string q = "0", r = "0";
    if (!b.IsZero()) {
      quotient.DivMod(b, remainder);
      q = quotient.ToString();
      r = remainder.ToString();
    }
    const std::string ours = a.ToString() + " " + sum.ToString() + " " + difference.ToString() + " " +
                             product.ToString() + " " + q + " " + r;
    ASSERT_EQ(ours, lines[i]) << "a=" << Hex(a) << " b=" << Hex(b);
  }
}

// Products on both sides of the Karatsuba threshold, of balanced and of very
// unequal lengths (the short factor taken against slices of the long one), of
// all-ones limbs (the largest carries into the middle term) and random ones.
TEST(BigIntPeer, LongProductsMatchPython) {
  const struct {
    std::size_t limbsA, limbsB;
  } sizes[] = {{63, 63}, {64, 64}, {65, 66}, {66, 66}, {130, 129}, {200, 67}, {257, 64},
               {1000, 999}, {1001, 130}, {2000, 70}, {4097, 4095}};
  std::mt19937_64 rng(1585);
  std::string input;
  std::vector<std::string> ours;
  for (const auto& size : sizes) {
    for (bool allOnes : {true, false}) {
      TBigInt a(0), b(0);
      for (std::size_t i = 0; i < size.limbsA; ++i) a.SetLimb(i, allOnes ? 0xFFFFFFFFu : static_cast<uint32_t>(rng()));
      for (std::size_t i = 0; i < size.limbsB; ++i) b.SetLimb(i, allOnes ? 0xFFFFFFFFu : static_cast<uint32_t>(rng()));
      a.Normalize();
      b.Normalize();
      input += Hex(a) + " " + Hex(b) + "\n";
      TBigInt product(a);
      product.Multiply(b);
      ours.push_back(Hex(product));
    }
  }
  const auto out = RunPython(
      "import sys\n"
      "for line in sys.stdin:\n"
      "    a, b = (int(x, 16) for x in line.split())\n"
      "    print(format(a * b, 'x'))\n",
      input);
  ASSERT_TRUE(out) << "python3 failed: tools/setup.sh installs it";
  const auto lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), ours.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    // Hex() pads the top limb; Python's digits start at the first non-zero one.
    const std::size_t first = ours[i].find_first_not_of('0', 2);
    EXPECT_EQ(ours[i].substr(first), lines[i]) << sizes[i / 2].limbsA << " x " << sizes[i / 2].limbsB;
  }
}

TEST(BigIntPeer, FactorialMatchesMathFactorial) {
  const int ns[] = {3, 12, 13, 34, 35, 100, 257, 1000, 2047, 3000};
  std::string input;
  for (int n : ns) input += std::to_string(n) + "\n";
  const auto out = RunPython(
      "import sys, math\nsys.set_int_max_str_digits(0)\n"
      "for line in sys.stdin: print(math.factorial(int(line)))\n",
      input);
  ASSERT_TRUE(out) << "python3 failed: tools/setup.sh installs it";
  const auto lines = SplitLines(*out);
  ASSERT_EQ(lines.size(), std::size(ns));
  for (std::size_t i = 0; i < std::size(ns); ++i) {
    TBigInt k(1), p(1);
    const TBigInt one(1);
    for (int j = 2; j <= ns[i]; ++j) {
      k.Add(one);
      p.Multiply(k);
    }
    EXPECT_EQ(p.ToString(), lines[i]) << ns[i] << "!";
  }
}

}  // namespace
}  // namespace zelkor
