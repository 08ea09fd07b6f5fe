// TBigInt: sign rules, normalisation, printing and digit sums on hand-checked
// values. Random operands against Python's int are in big_int_peer_test.cpp.
#include "codes/big_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zelkor {
namespace {

// Builds 10^n by n small multiplications, so the tests of Multiply and DivMod get operands and
// expected values that do not depend on the long operations. An n of 0 gives 1.
TBigInt PowerOfTen(int n) {
  TBigInt v(1);
  for (int i = 0; i < n; ++i) v.MulInt(10);
  return v;
}

// k := k + one, p := p * k, as the script's factorial does it.
std::string Factorial(int n) {
  // k is raised before it is used, so the first pass multiplies by 2. For n of 0 or 1 the loop
  // does not run and the result is 1.
  TBigInt k(1), p(1);
  const TBigInt one(1);
  for (int i = 2; i <= n; ++i) {
    k.Add(one);
    p.Multiply(k);
  }
  return p.ToString();
}

TEST(BigInt, PrintsSmallValues) {
  // The lowest 32-bit value is written as -2147483647 - 1 because the literal 2147483648 does not
  // fit an int.
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {
      {0, "0"}, {-5, "-5"}, {7, "7"}, {-2147483647 - 1, "-2147483648"}, {2147483647, "2147483647"},
  };
  for (const auto& c : cases) {
    TBigInt v(c.value);
    EXPECT_EQ(v.ToString(), c.text) << c.value;
    EXPECT_EQ(v.LimbCount(), 1u);
    EXPECT_EQ(v.IsNegative(), c.value < 0);
  }
  // Limbs hold the magnitude and the sign is kept apart, so the lowest int32_t must become 2^31
  // without overflowing when negated.
  EXPECT_EQ(TBigInt(-2147483647 - 1).GetLimb(0), 2147483648u);
}

TEST(BigInt, PadsInnerGroupsButNotTheTopOne) {
  EXPECT_EQ(PowerOfTen(9).ToString(), "1000000000");
  TBigInt v = PowerOfTen(18);
  v.AddInt(7);
  EXPECT_EQ(v.ToString(), "1000000000000000007");
  TBigInt w = PowerOfTen(9);
  // If a lower group lost its leading zeros, 10^9 + 5 would print as "15".
  w.AddInt(5);
  EXPECT_EQ(w.ToString(), "1000000005");
  // Long enough to take the splitting path, with zero runs across its seams.
  TBigInt big = PowerOfTen(1000);
  big.AddInt(1);
  EXPECT_EQ(big.ToString(), "1" + std::string(999, '0') + "1");
  TBigInt negative = PowerOfTen(700);
  // On a long value the sign must appear once, in front of the first group only.
  negative.MulInt(-3);
  EXPECT_EQ(negative.ToString(), "-3" + std::string(700, '0'));
}

TEST(BigInt, AddAndSubtractFollowTheSigns) {
  // The rows cover equal and opposite signs, and results on either side of zero. The last two
  // leave the 32-bit range: -2^31 - 2^31 = -2^32 needs a second limb, while 2^32 - 1 just fills
  // one.
  const struct {
    int32_t a, b;
    bool subtract;
    const char* result;
  } cases[] = {
      {5, 5, true, "0"},       {-3, 3, false, "0"},     {7, -10, false, "-3"},
      {-7, 5, true, "-12"},    {-7, -5, true, "-2"},    {-7, -5, false, "-12"},
      {10, -7, false, "3"},    {-10, -7, true, "-3"},   {3, 10, true, "-7"},
      {-2147483647 - 1, -2147483647 - 1, false, "-4294967296"},
      {2147483647, -2147483647 - 1, true, "4294967295"},
  };
  for (const auto& c : cases) {
    TBigInt a(c.a);
    const TBigInt b(c.b);
    if (c.subtract) {
      a.Subtract(b);
    } else {
      a.Add(b);
    }
    EXPECT_EQ(a.ToString(), c.result) << c.a << (c.subtract ? " - " : " + ") << c.b;
    EXPECT_EQ(b.ToString(), std::to_string(c.b)) << "the argument keeps its value";
    // Zero has one form, without a sign, even when it comes from a negative value as in -3 + 3.
    if (a.IsZero()) {
      EXPECT_FALSE(a.IsNegative());
    }
  }
}

TEST(BigInt, CarriesAndBorrowsAcrossLimbs) {
  TBigInt a(0);
  // The limb is full, so adding 1 carries into a new second limb. Taking 1 away borrows it back,
  // and the emptied top limb must go, which the limb count checks.
  a.SetLimb(0, 4294967295u);
  a.AddInt(1);
  EXPECT_EQ(a.ToString(), "4294967296");
  EXPECT_EQ(a.LimbCount(), 2u);
  a.AddInt(-1);
  EXPECT_EQ(a.ToString(), "4294967295");
  EXPECT_EQ(a.LimbCount(), 1u);
  // The argument has the larger magnitude, so the subtraction runs the other way round and the
  // sign flips: 10^20 - 4294967295 = 99999999995705032705.
  a.Subtract(PowerOfTen(20));
  EXPECT_EQ(a.ToString(), "-99999999995705032705");
}

TEST(BigInt, AddingOrSubtractingItselfWorks) {
  TBigInt a = PowerOfTen(30);
  a.AddInt(-1);
  // The argument is the object being changed. An operation that overwrote its own limbs or sign
  // before it had finished reading the argument would fail here.
  a.Add(a);
  EXPECT_EQ(a.ToString(), "1999999999999999999999999999998");
  a.Subtract(a);
  EXPECT_EQ(a.ToString(), "0");
  EXPECT_FALSE(a.IsNegative());
  TBigInt m(-123456789);
  // The sign must also be read before it is written: a negative value times itself is positive.
  m.Multiply(m);
  EXPECT_EQ(m.ToString(), "15241578750190521");
}

TEST(BigInt, MultiplySignsAndZero) {
  // Zero times a negative value must lose the sign. 65536 * 65536 is 2^32, the smallest product
  // that needs a second limb, and the square of -2^31 is 2^62.
  const struct {
    int32_t a, b;
    const char* result;
  } cases[] = {
      {-5, 0, "0"},
      {0, -5, "0"},
      {-6, 7, "-42"},
      {-6, -7, "42"},
      {65536, 65536, "4294967296"},
      {-2147483647 - 1, -2147483647 - 1, "4611686018427387904"},
      {2147483647, 2147483647, "4611686014132420609"},
  };
  for (const auto& c : cases) {
    TBigInt a(c.a);
    a.Multiply(TBigInt(c.b));
    EXPECT_EQ(a.ToString(), c.result) << c.a << " * " << c.b;
    EXPECT_FALSE(a.IsZero() && a.IsNegative());
  }
  TBigInt big = PowerOfTen(40);
  big.Multiply(PowerOfTen(45));
  // The expected power comes from MulInt alone, so this compares two different ways to the same
  // value.
  EXPECT_TRUE(big.Equals(PowerOfTen(85)));
}

TEST(BigInt, DivModTruncatesTowardZero) {
  // Signs as bc prints them for -17/5, -17%5, 17/-5, 17%-5.
  const struct {
    int32_t a, b;
    const char *quotient, *remainder;
  } cases[] = {
      {17, 5, "3", "2"},  {-17, 5, "-3", "-2"}, {17, -5, "-3", "2"}, {-17, -5, "3", "-2"},
      {3, 5, "0", "3"},   {-3, 5, "0", "-3"},   {15, -5, "-3", "0"}, {0, 7, "0", "0"},
      {-2147483647 - 1, -1, "2147483648", "0"},
  };
  for (const auto& c : cases) {
    // The remainder starts at 99 so that a DivMod that failed to write it would show.
    TBigInt a(c.a), r(99);
    const TBigInt b(c.b);
    // The object becomes the quotient and r the remainder, which takes the sign of the dividend:
    // -17 / 5 gives -3 and -2, since -3 * 5 - 2 = -17. The last row gives 2^31, which an int32_t
    // could not hold.
    a.DivMod(b, r);
    EXPECT_EQ(a.ToString(), c.quotient) << c.a << " / " << c.b;
    EXPECT_EQ(r.ToString(), c.remainder) << c.a << " % " << c.b;
    EXPECT_EQ(b.ToString(), std::to_string(c.b)) << "the divisor keeps its sign";
    // Truncation can turn a negative result into zero, as the quotient of -3 / 5, and that zero
    // must carry no sign.
    EXPECT_FALSE(a.IsZero() && a.IsNegative());
    EXPECT_FALSE(r.IsZero() && r.IsNegative());
  }
}

TEST(BigInt, DivModOfMultiLimbValues) {
  // (10^50 + 12345) / (10^20 + 1): quotient 10^30 - 10^10 + 0, checked by
  // multiplying back.
  TBigInt a = PowerOfTen(50);
  a.AddInt(12345);
  TBigInt b = PowerOfTen(20);
  b.AddInt(1);
  // DivMod replaces the dividend, so it works on a copy and a stays available for the check at the
  // end.
  TBigInt q(a), r(0);
  q.DivMod(b, r);
  EXPECT_EQ(q.ToString(), "999999999999999999990000000000");
  // Multiplying the quotient by the divisor gives 10^50 - 10^10, which leaves 10^10 + 12345 as the
  // remainder.
  EXPECT_EQ(r.ToString(), "10000012345");
  TBigInt back(q);
  back.Multiply(b);
  back.Add(r);
  EXPECT_TRUE(back.Equals(a));
}

// Hexadecimal digits (no prefix, no sign) into a value, limb by limb.
TBigInt FromHex(const std::string& hex) {
  TBigInt v(0);
  std::size_t limb = 0;
  // Takes eight digits, one limb, at a time from the right, so only the top group may be shorter:
  // 12 digits give the last eight, then the first four. The test before the subtraction keeps the
  // unsigned end from wrapping below zero.
  for (std::size_t end = hex.size(); end > 0; end = end > 8 ? end - 8 : 0, ++limb) {
    const std::size_t begin = end > 8 ? end - 8 : 0;
    v.SetLimb(limb, static_cast<uint32_t>(std::stoul(hex.substr(begin, end - begin), nullptr, 16)));
  }
  // Leading zeros in the text can leave empty top limbs, which are removed here.
  v.Normalize();
  return v;
}

TEST(BigInt, DivModCorrectsAnOverestimatedQuotientLimb) {
  // u = q * v - 1: the quotient limb estimated from the top limbs is q, one
  // too large, and must be corrected by adding the divisor back. Expected
  // values from Python's divmod.
  const struct {
    const char *u, *v, *quotient, *remainder;
  } cases[] = {
      {"7fffffff80000000fffffffe00000000", "8000000000000000ffffffff", "fffffffe",
       "8000000000000000fffffffe"},
      {"91a2b3c0000000012345677edcba987", "8000000000000000ffffffff", "12345677",
       "8000000000000000fffffffe"},
      {"18000000000000002fffffffc", "8000000000000000ffffffff", "2", "8000000000000000fffffffe"},
  };
  for (const auto& c : cases) {
    TBigInt q = FromHex(c.u), r(0);
    // The remainder is v - 1 in each row. In the last one u is 3v - 1, so the quotient is 2,
    // although the top limbs alone suggest 3.
    q.DivMod(FromHex(c.v), r);
    EXPECT_TRUE(q.Equals(FromHex(c.quotient))) << c.u;
    EXPECT_TRUE(r.Equals(FromHex(c.remainder))) << c.u;
  }
}

TEST(BigInt, DivisionByZeroThrows) {
  TBigInt a(5), r(0);
  EXPECT_THROW(a.DivMod(TBigInt(0), r), EBigIntDivisionByZero);
  // The divisor is checked before anything is changed, so the dividend survives the exception.
  EXPECT_EQ(a.ToString(), "5");
}

TEST(BigInt, ShiftLeft) {
  const struct {
    int32_t value, bits;
    const char* result;
  } cases[] = {
      {1, 0, "1"},           {1, -1, "1"},          {1, 32, "4294967296"},
      {1, 33, "8589934592"}, {-3, 31, "-6442450944"}, {0, 100, "0"},
      {1, 64, "18446744073709551616"},
  };
  for (const auto& c : cases) {
    TBigInt v(c.value);
    // Zero and negative counts leave the value alone. 32 moves by a whole limb, 33 by a limb and
    // one bit, and the sign stays, as -3 shifted by 31 shows.
    v.ShiftLeft(c.bits);
    EXPECT_EQ(v.ToString(), c.result) << c.value << " << " << c.bits;
  }
}

TEST(BigInt, ComparesBySignThenMagnitude) {
  const struct {
    int32_t a, b;
    bool greater, equal;
  } cases[] = {
      {5, 3, true, false},  {3, 5, false, false},   {-5, 3, false, false}, {3, -5, true, false},
      {-5, -3, false, false}, {-3, -5, true, false}, {7, 7, true, true},    {-7, -7, false, true},
  };
  for (const auto& c : cases) {
    const TBigInt a(c.a), b(c.b);
    // The greater column is also true in the row 7, 7, so equal rows are taken out here. Among
    // negative values the larger magnitude is the smaller number: -5 is not greater than -3.
    EXPECT_EQ(a.GreaterThan(b), c.greater && !c.equal) << c.a << " > " << c.b;
    EXPECT_EQ(a.Equals(b), c.equal) << c.a << " == " << c.b;
    EXPECT_EQ(a.GreaterOrEqual(b), c.greater || c.equal) << c.a << " >= " << c.b;
  }
}

TEST(BigInt, LeadingZeroLimbsDoNotChangeTheValue) {
  TBigInt a(5);
  // Setting a limb past the end extends the value to that index, even with a zero, and nothing is
  // trimmed until Normalize.
  a.SetLimb(3, 0);
  EXPECT_EQ(a.LimbCount(), 4u);
  EXPECT_TRUE(a.Equals(TBigInt(5)));
  EXPECT_FALSE(a.GreaterThan(TBigInt(5)));
  // Reading past the last limb gives 0 and does not extend the value.
  EXPECT_EQ(a.GetLimb(10), 0u);
  EXPECT_EQ(a.ToString(), "5");
  a.Normalize();
  EXPECT_EQ(a.LimbCount(), 1u);
  TBigInt z(-4);
  // This empties the magnitude of a negative value directly. The sign is asked for only after
  // Normalize, which must clear it for zero.
  z.SetLimb(0, 0);
  EXPECT_TRUE(z.IsZero());
  z.Normalize();
  EXPECT_FALSE(z.IsNegative());
  z.Assign(PowerOfTen(20));
  z.Clear();
  // Even a cleared value keeps one limb, so limb 0 exists for zero as well.
  EXPECT_EQ(z.LimbCount(), 1u);
  EXPECT_EQ(z.ToString(), "0");
}

TEST(BigInt, DigitSums) {
  EXPECT_EQ(TBigInt(0).IteratedDigitSum(), "0");
  EXPECT_EQ(TBigInt(9).IteratedDigitSum(), "9");
  EXPECT_EQ(TBigInt(10).IteratedDigitSum(), "1");
  EXPECT_EQ(TBigInt(12).IteratedDigitSum(), "3");
  EXPECT_EQ(TBigInt(99999).DigitSum(), "45");
  // The sum is repeated until one digit is left: 99999 gives 45, then 4 + 5 = 9.
  EXPECT_EQ(TBigInt(99999).IteratedDigitSum(), "9");
  EXPECT_EQ(PowerOfTen(20).DigitSum(), "1");
  EXPECT_EQ(TBigInt(-123).DigitSum(), "6") << "the minus sign is not a digit";
  EXPECT_EQ(TBigInt(-123).IteratedDigitSum(), "6");
  EXPECT_EQ(TBigInt(-99999).IteratedDigitSum(), "9");
  TBigInt big = PowerOfTen(400);
  big.AddInt(-1);  // 400 nines: 3600, then 9
  EXPECT_EQ(big.DigitSum(), "3600");
  EXPECT_EQ(big.IteratedDigitSum(), "9");
  TBigInt total(100);
  // Adds to what is already there and does not replace it: the digits 9 down to 1 sum to 45, and
  // 100 + 45 = 145.
  total.AddDigitsOf(TBigInt(987654321));
  EXPECT_EQ(total.ToString(), "145");
}

TEST(BigInt, FactorialLoop) {
  EXPECT_EQ(Factorial(0), "1");
  EXPECT_EQ(Factorial(1), "1");
  EXPECT_EQ(Factorial(2), "2");
  EXPECT_EQ(Factorial(20), "2432902008176640000");
  // 20! still fits 64 bits; 25! does not and takes a third limb.
  EXPECT_EQ(Factorial(25), "15511210043330985984000000");
}

}  // namespace
}  // namespace zelkor
