// Arbitrary-precision signed integers on 32-bit limbs (sign and magnitude).
//
// The letter value tool keeps its sums and products in TBigInt, and the
// script's factorial hands its product over as one to be printed. Values are
// mutable: every arithmetic operation works in place on *this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelkor {

// Thrown by TBigInt::DivMod for a zero divisor.
class EBigIntDivisionByZero : public std::domain_error {
 public:
  EBigIntDivisionByZero() : std::domain_error("Division by zero") {}
};

class TBigInt {
 public:
  // One limb holding |v|; INT32_MIN gives the limb 2147483648.
  explicit TBigInt(int32_t v = 0);
  TBigInt(const TBigInt& other);
  TBigInt& operator=(const TBigInt& other);
  // Overwrites the limbs with zeros before the memory goes back.
  ~TBigInt();

  void Assign(const TBigInt& other);
  // Zero: one limb 0, not negative; the old limbs are overwritten first.
  void Clear();
  // Drops leading zero limbs (keeping one); a lone zero limb is not negative.
  void Normalize();
  // Limb i := word, growing the array with zero limbs; does not normalise.
  void SetLimb(std::size_t i, uint32_t word);
  uint32_t GetLimb(std::size_t i) const;
  std::size_t LimbCount() const { return Limbs.size(); }
  bool IsNegative() const { return Negative; }
  bool IsZero() const;

  // Comparisons read missing limbs as 0, so unnormalised values compare too.
  bool Equals(const TBigInt& other) const;
  bool GreaterThan(const TBigInt& other) const;
  bool GreaterOrEqual(const TBigInt& other) const;

  // The argument keeps its value; passing *this works (x.Add(x) doubles x).
  void Add(const TBigInt& other);
  void AddInt(int32_t v);
  void Subtract(const TBigInt& other);
  void Multiply(const TBigInt& other);
  void MulInt(int32_t v);
  // *this := quotient truncated toward zero, remainder := the rest with the
  // dividend's sign. Throws EBigIntDivisionByZero for a zero divisor.
  void DivMod(const TBigInt& divisor, TBigInt& remainder);
  // Magnitude times 2^n, sign kept; n <= 0 does nothing.
  void ShiftLeft(int32_t n);

  // Decimal text: "0", or an optional "-" and the digits without leading zeros.
  std::string ToString() const;
  // Sum of the decimal digits (a minus sign is not a digit), as decimal text.
  std::string DigitSum() const;
  // The digit sum repeated until the value is at most 9, as decimal text; a
  // value of one digit comes back as it is. A negative value counts by its
  // digits alone (-123 gives "6").
  std::string IteratedDigitSum() const;
  // *this := *this + the digit sum of other.
  void AddDigitsOf(const TBigInt& other);

 private:
  void AddSigned(const TBigInt& other, bool otherNegative);

  std::vector<uint32_t> Limbs;  // magnitude, least significant limb first
  bool Negative = false;
};

// Overwrites a limb block with zero bytes in a way the optimiser keeps.
void ZeroLimbs(uint32_t* block, std::size_t byteCount);

}  // namespace zelkor
