// TBigInt arithmetic on arbitrary operands: division must multiply back,
// sums must subtract back, and the fast decimal printer must equal plain
// repeated division by ten.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "codes/big_int.h"
#include "codes/limb_arithmetic.h"
#include "fuzz/fuzz_check.h"

namespace {

zelkor::TBigInt FromBytes(const uint8_t* data, std::size_t size, bool negative) {
  zelkor::TBigInt v(0);
  for (std::size_t i = 0; i < size; i += 4) {
    // Starts at zero because a last group shorter than four bytes fills only part of it.
    uint32_t limb = 0;
    std::memcpy(&limb, data + i, std::min<std::size_t>(4, size - i));
    v.SetLimb(i / 4, limb);
  }
  v.Normalize();
  if (negative) v.MulInt(-1);
  return v;
}

// Each division's remainder is the next digit from the right, so 120 yields 0, 2, 1 and each goes
// in front. The loop tests at its end so that zero still prints one digit.
std::string SlowDecimal(const zelkor::TBigInt& v) {
  std::vector<uint32_t> limbs;
  for (std::size_t i = 0; i < v.LimbCount(); ++i) limbs.push_back(v.GetLimb(i));
  std::string digits;
  do {
    digits.insert(digits.begin(),
                  static_cast<char>('0' + zelkor::limbs::DivideSmallInPlace(limbs.data(), limbs.size(), 10)));
    zelkor::limbs::Trim(limbs);
  } while (!limbs.empty());
  return (v.IsNegative() ? "-" : "") + digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using zelkor::TBigInt;
  if (size < 2 || size > 4096) return 0;
  // Lies in 1 to size - 1, so both operands get at least one byte and stay inside the input. They
  // share the byte at data[split].
  const std::size_t split = data[0] % (size - 1) + 1;
  const bool signA = data[1] & 1, signB = data[1] & 2;
  const TBigInt a = FromBytes(data + 1, split, signA);
  const TBigInt b = FromBytes(data + split, size - split, signB);

  TBigInt sum(a);
  sum.Add(b);
  sum.Subtract(b);
  Check(sum.Equals(a));

  TBigInt product(a);
  product.Multiply(b);
  if (!b.IsZero()) {
    TBigInt quotient(product), remainder(0);
    quotient.DivMod(b, remainder);
    Check(quotient.Equals(a) && remainder.IsZero());

    TBigInt q(a), r(0);
    q.DivMod(b, r);
    TBigInt back(q);
    back.Multiply(b);
    back.Add(r);
    Check(back.Equals(a));
    // Division truncates toward zero: -7 by 2 must give -3 and -1, though -4 and 1 would also
    // multiply back.
    Check(r.IsZero() || r.IsNegative() == a.IsNegative());
  }
  // The plain printer's time grows with the square of the length, hence the lower limit.
  if (size < 1200) Check(a.ToString() == SlowDecimal(a));
  return 0;
}
