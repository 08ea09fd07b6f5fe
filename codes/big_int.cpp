/*
 * Does signed arithmetic on a magnitude and a separate sign flag: the code here picks the
 * operation and the sign, and the limbs functions work on the digits. The arithmetic ends in
 * Normalize, which restores the single form of a number: at least one limb, no leading zero limb,
 * no negative zero. SetLimb leaves that call to its user. The digit sums take the way through the
 * decimal text.
 */
#include "codes/big_int.h"

#include <algorithm>

#include "codes/limb_arithmetic.h"

namespace zelkor {

// The count is in bytes, not limbs, so callers multiply by sizeof(uint32_t).
void ZeroLimbs(uint32_t* block, std::size_t byteCount) {
  // Through a volatile pointer so the stores survive even though the memory
  // is freed right after.
  volatile unsigned char* p = reinterpret_cast<volatile unsigned char*>(block);
  for (std::size_t i = 0; i < byteCount; ++i) p[i] = 0;
}

namespace {

uint32_t MagnitudeOf(int32_t v) {
  // -INT32_MIN does not fit int32_t; unsigned negation gives 2147483648.
  return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

}  // namespace

TBigInt::TBigInt(int32_t v) : Limbs{MagnitudeOf(v)}, Negative(v < 0) {}

// With the copy operations and the destructor declared, the class gets no implicit move: std::move
// on a TBigInt copies, and the source still wipes its own limbs.
TBigInt::TBigInt(const TBigInt& other) : Limbs(other.Limbs), Negative(other.Negative) {}

TBigInt& TBigInt::operator=(const TBigInt& other) {
  Assign(other);
  return *this;
}

TBigInt::~TBigInt() { ZeroLimbs(Limbs.data(), Limbs.size() * sizeof(uint32_t)); }

void TBigInt::Assign(const TBigInt& other) {
  if (&other == this) return;
  // A shorter value would leave the old upper limbs readable in the vector's spare capacity, so
  // they are zeroed while still in range.
  if (other.Limbs.size() < Limbs.size()) {
    ZeroLimbs(Limbs.data() + other.Limbs.size(),
              (Limbs.size() - other.Limbs.size()) * sizeof(uint32_t));
  }
  Limbs = other.Limbs;
  Negative = other.Negative;
}

void TBigInt::Clear() {
  ZeroLimbs(Limbs.data(), Limbs.size() * sizeof(uint32_t));
  Limbs.assign(1, 0);
  Negative = false;
}

void TBigInt::Normalize() {
  limbs::Trim(Limbs);
  // Trimming a zero leaves no limb at all, but Clear and the constructor represent zero as one
  // limb 0.
  if (Limbs.empty()) Limbs.push_back(0);
  if (Limbs.size() == 1 && Limbs[0] == 0) Negative = false;
}

void TBigInt::SetLimb(std::size_t i, uint32_t word) {
  if (Limbs.size() <= i) Limbs.resize(i + 1, 0);
  Limbs[i] = word;
}

uint32_t TBigInt::GetLimb(std::size_t i) const { return i < Limbs.size() ? Limbs[i] : 0; }

bool TBigInt::IsZero() const {
  return std::all_of(Limbs.begin(), Limbs.end(), [](uint32_t l) { return l == 0; });
}

bool TBigInt::Equals(const TBigInt& other) const {
  return Negative == other.Negative &&
         limbs::Compare(Limbs.data(), Limbs.size(), other.Limbs.data(), other.Limbs.size()) == 0;
}

bool TBigInt::GreaterThan(const TBigInt& other) const {
  // Different signs settle it without looking at the limbs: this value is greater exactly when the
  // other is the negative one.
  if (Negative != other.Negative) return other.Negative;
  const int c =
      limbs::Compare(Limbs.data(), Limbs.size(), other.Limbs.data(), other.Limbs.size());
  // Between two negative values the larger magnitude is the smaller value.
  return Negative ? c < 0 : c > 0;
}

bool TBigInt::GreaterOrEqual(const TBigInt& other) const {
  return GreaterThan(other) || Equals(other);
}

// The sign of other comes as its own argument, so Subtract can pass it flipped without copying or
// changing other.
void TBigInt::AddSigned(const TBigInt& other, bool otherNegative) {
  // The steps below change Limbs while still reading b, which would point into the same vector, so
  // a value added to itself is read from a copy.
  if (&other == this) {
    const TBigInt copy(other);
    AddSigned(copy, otherNegative);
    return;
  }
  limbs::Trim(Limbs);
  const uint32_t* b = other.Limbs.data();
  const std::size_t nb = other.Limbs.size();
  if (Negative == otherNegative) {
    limbs::AddInPlace(Limbs, b, nb);
  } else if (limbs::Compare(Limbs.data(), Limbs.size(), b, nb) >= 0) {
    limbs::SubtractInPlace(Limbs, b, nb);
  } else {
    // The larger magnitude gives the sign: for 5 + (-8) the limbs become 8 - 5 = 3 and the result
    // is -3.
    limbs::SubtractFromInPlace(Limbs, b, nb);
    Negative = otherNegative;
  }
  Normalize();
}

void TBigInt::Add(const TBigInt& other) { AddSigned(other, other.Negative); }

void TBigInt::AddInt(int32_t v) { Add(TBigInt(v)); }

void TBigInt::Subtract(const TBigInt& other) { AddSigned(other, !other.Negative); }

void TBigInt::Multiply(const TBigInt& other) {
  const bool negative = Negative != other.Negative;
  const std::size_t na = limbs::TrimmedLength(Limbs.data(), Limbs.size());
  const std::size_t nb = limbs::TrimmedLength(other.Limbs.data(), other.Limbs.size());
  // Squaring takes the other branch even for one limb, because the in-place product would
  // overwrite its own factor.
  if (nb <= 1 && &other != this) {
    // A one-limb factor multiplies in place.
    Limbs.resize(na);
    limbs::MultiplySmallInPlace(Limbs, nb == 0 ? 0 : other.Limbs[0]);
  } else {
    limbs::Magnitude product;
    limbs::Multiply(Limbs.data(), na, other.Limbs.data(), nb, product);
    // The move below releases the old buffer, so it is zeroed while still owned.
    ZeroLimbs(Limbs.data(), Limbs.size() * sizeof(uint32_t));
    Limbs = std::move(product);
  }
  Negative = negative;
  Normalize();
}

void TBigInt::MulInt(int32_t v) { Multiply(TBigInt(v)); }

void TBigInt::DivMod(const TBigInt& divisor, TBigInt& remainder) {
  if (divisor.IsZero()) throw EBigIntDivisionByZero();
  const bool dividendNegative = Negative;
  // Truncation toward zero: -7 by 2 gives the quotient -3 and the remainder -1. Both signs are
  // taken before Negative is overwritten.
  const bool quotientNegative = Negative != divisor.Negative;
  limbs::Magnitude q, r;
  limbs::DivMod(Limbs.data(), Limbs.size(), divisor.Limbs.data(), divisor.Limbs.size(), q, r);
  // Written only now, so that the divisor or the remainder may be *this.
  ZeroLimbs(Limbs.data(), Limbs.size() * sizeof(uint32_t));
  Limbs = std::move(q);
  Negative = quotientNegative;
  Normalize();
  // If the remainder is *this, the object keeps the quotient and the rest is dropped.
  if (&remainder != this) {
    ZeroLimbs(remainder.Limbs.data(), remainder.Limbs.size() * sizeof(uint32_t));
    remainder.Limbs = std::move(r);
    remainder.Negative = dividendNegative;
    remainder.Normalize();
  }
}

// Splits n into whole limbs and leftover bits: 3 shifted by 33 first becomes 6, then gets one zero
// limb below it, which is 6 x 2^32.
void TBigInt::ShiftLeft(int32_t n) {
  if (n <= 0) return;
  const std::size_t whole = static_cast<std::size_t>(n) / 32;
  const int bits = n % 32;
  limbs::Trim(Limbs);
  if (!Limbs.empty()) {
    // Shifting a 32-bit limb by 32 is undefined, so a multiple of 32 skips the bit loop.
    if (bits > 0) {
      uint32_t carry = 0;
      for (uint32_t& limb : Limbs) {
        const uint32_t out = limb >> (32 - bits);
        limb = (limb << bits) | carry;
        carry = out;
      }
      if (carry != 0) Limbs.push_back(carry);
    }
    Limbs.insert(Limbs.begin(), whole, 0);
  }
  Normalize();
}

std::string TBigInt::ToString() const {
  std::string digits = limbs::ToDecimal(Limbs.data(), Limbs.size());
  if (Negative && digits != "0") digits.insert(digits.begin(), '-');
  return digits;
}

namespace {

// Sum of the decimal digits of a digit text, skipping anything else (the sign).
TBigInt SumOfDigits(const std::string& text) {
  // A text of n digits sums to at most 9n, far below 2^32 for any text that
  // fits in memory, so a 64-bit counter cannot overflow.
  uint64_t sum = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') sum += static_cast<uint64_t>(c - '0');
  }
  // The counter is split over two limbs; a small sum such as 45 leaves a zero upper limb, which
  // Normalize removes.
  TBigInt result(0);
  result.SetLimb(0, static_cast<uint32_t>(sum));
  result.SetLimb(1, static_cast<uint32_t>(sum >> 32));
  result.Normalize();
  return result;
}

}  // namespace

std::string TBigInt::DigitSum() const { return SumOfDigits(ToString()).ToString(); }

std::string TBigInt::IteratedDigitSum() const {
  // The loop ends because a number above 9 is larger than its digit sum: 999 gives 27, then 9. A
  // negative value has to be converted first, since it is never greater than nine.
  const TBigInt nine(9);
  TBigInt v(*this);
  // Like DigitSum, a negative value counts by its digits alone.
  if (v.IsNegative()) v = SumOfDigits(v.ToString());
  while (v.GreaterThan(nine)) v = SumOfDigits(v.ToString());
  return v.ToString();
}

// The sum is complete before Add changes anything, so other may be *this: 19 becomes 19 + 10 = 29.
void TBigInt::AddDigitsOf(const TBigInt& other) { Add(SumOfDigits(other.ToString())); }

}  // namespace zelkor
