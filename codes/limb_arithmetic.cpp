/*
 * Works through limb arrays with a carry, borrow or remainder passed from one step to the next,
 * computing in a wider type and storing the low 32 bits. Lengths are trimmed where they decide the
 * result, and subtraction and division trim what they produce because top limbs can become zero.
 * General division settles a smaller dividend and a one-limb divisor first, so its long division
 * can rely on at least two divisor limbs.
 */
#include "codes/limb_arithmetic.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zelkor::limbs {

namespace {

constexpr uint64_t kLimbBase = uint64_t{1} << 32;

}  // namespace

std::size_t TrimmedLength(const Limb* a, std::size_t n) {
  while (n > 0 && a[n - 1] == 0) --n;
  return n;
}

void Trim(Magnitude& a) { a.resize(TrimmedLength(a.data(), a.size())); }

int Compare(const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
  na = TrimmedLength(a, na);
  nb = TrimmedLength(b, nb);
  // With nonzero top limbs, the longer number is the larger one.
  if (na != nb) return na < nb ? -1 : 1;
  for (std::size_t i = na; i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

void AddInPlace(Magnitude& a, const Limb* b, std::size_t nb) {
  nb = TrimmedLength(b, nb);
  if (a.size() < nb) a.resize(nb, 0);
  uint64_t carry = 0;
  std::size_t i = 0;
  for (; i < nb; ++i) {
    uint64_t t = uint64_t{a[i]} + b[i] + carry;
    a[i] = static_cast<Limb>(t);
    carry = t >> 32;
  }
  for (; carry != 0 && i < a.size(); ++i) {
    uint64_t t = uint64_t{a[i]} + carry;
    a[i] = static_cast<Limb>(t);
    carry = t >> 32;
  }
  // The number grows only when the carry leaves the top limb: 0xFFFFFFFF + 1 becomes the limbs 0,
  // 1.
  if (carry != 0) a.push_back(static_cast<Limb>(carry));
}

void SubtractInPlace(Magnitude& a, const Limb* b, std::size_t nb) {
  nb = TrimmedLength(b, nb);
  uint64_t borrow = 0;
  std::size_t i = 0;
  for (; i < nb; ++i) {
    uint64_t t = uint64_t{a[i]} - b[i] - borrow;
    a[i] = static_cast<Limb>(t);
    // A negative difference wraps in 64 bits and sets bit 32: 0 - 1 stores 0xFFFFFFFF and borrows
    // 1.
    borrow = (t >> 32) & 1;
  }
  for (; borrow != 0 && i < a.size(); ++i) {
    uint64_t t = uint64_t{a[i]} - borrow;
    a[i] = static_cast<Limb>(t);
    borrow = (t >> 32) & 1;
  }
  Trim(a);
}

void SubtractFromInPlace(Magnitude& a, const Limb* b, std::size_t nb) {
  nb = TrimmedLength(b, nb);
  a.resize(std::max(a.size(), nb), 0);
  uint64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Each limb of a is read before it is overwritten, so the reversed difference needs no copy.
    uint64_t t = uint64_t{i < nb ? b[i] : 0} - a[i] - borrow;
    a[i] = static_cast<Limb>(t);
    borrow = (t >> 32) & 1;
  }
  Trim(a);
}

void MultiplySmallInPlace(Magnitude& a, Limb m) {
  // Zero is the empty array; the loop below would leave zero limbs behind.
  if (m == 0) {
    a.clear();
    return;
  }
  uint64_t carry = 0;
  std::size_t i = 0;
  const std::size_t n = a.size();
#if defined(__SIZEOF_INT128__)
  // Two limbs per step: halves the length of the carry chain, which is what
  // bounds this loop (the factorial runs it once per factor).
  // On a little-endian machine two adjacent limbs are one 64-bit word.
  if constexpr (std::endian::native == std::endian::little) {
    Limb* p = a.data();
    for (; i + 1 < n; i += 2) {
      uint64_t pair;
      std::memcpy(&pair, p + i, sizeof pair);
      const unsigned __int128 t = static_cast<unsigned __int128>(pair) * m + carry;
      pair = static_cast<uint64_t>(t);
      std::memcpy(p + i, &pair, sizeof pair);
      // The carry stays below 2^32 even for the largest pair, factor and incoming carry, so the
      // loop below and the final push_back can take it as one limb.
      carry = static_cast<uint64_t>(t >> 64);
    }
  }
#endif
  // Handles the odd last limb, or the whole array where the paired loop is not used.
  for (; i < n; ++i) {
    uint64_t t = uint64_t{a[i]} * m + carry;
    a[i] = static_cast<Limb>(t);
    carry = t >> 32;
  }
  if (carry != 0) a.push_back(static_cast<Limb>(carry));
}

Limb DivideSmallInPlace(Limb* a, std::size_t n, Limb d) {
  uint64_t rem = 0;
  for (std::size_t i = n; i-- > 0;) {
    // rem is below d, so the quotient fits one limb. For 2^32 / 10, the top limb 1 leaves 1, then
    // 4294967296 / 10 gives 429496729, remainder 6.
    uint64_t cur = (rem << 32) | a[i];
    a[i] = static_cast<Limb>(cur / d);
    rem = cur % d;
  }
  return static_cast<Limb>(rem);
}

void DivMod(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Magnitude& quotient,
            Magnitude& remainder) {
  na = TrimmedLength(a, na);
  nb = TrimmedLength(b, nb);
  if (Compare(a, na, b, nb) < 0) {
    quotient.clear();
    remainder.assign(a, a + na);
    return;
  }
  if (nb == 1) {
    quotient.assign(a, a + na);
    Limb r = DivideSmallInPlace(quotient.data(), na, b[0]);
    Trim(quotient);
    remainder.clear();
    if (r != 0) remainder.push_back(r);
    return;
  }
  // Shift both so that the divisor's top bit is set; then the two-limb
  // estimate of each quotient limb is at most two too large.
  const int s = std::countl_zero(b[nb - 1]);
  Magnitude vn(nb), un(na + 1);
  for (std::size_t i = nb - 1; i > 0; --i) {
    // A shift by 32 - s would be undefined for s = 0, hence the separate case.
    vn[i] = s == 0 ? b[i] : (b[i] << s) | (b[i - 1] >> (32 - s));
  }
  vn[0] = b[0] << s;
  // The extra limb takes the bits shifted out at the top, so every step has a limb above the
  // divisor's length.
  un[na] = s == 0 ? 0 : a[na - 1] >> (32 - s);
  for (std::size_t i = na - 1; i > 0; --i) {
    un[i] = s == 0 ? a[i] : (a[i] << s) | (a[i - 1] >> (32 - s));
  }
  un[0] = a[0] << s;

  quotient.assign(na - nb + 1, 0);
  const uint64_t top = vn[nb - 1], next = vn[nb - 2];
  for (std::size_t j = na - nb + 1; j-- > 0;) {
    const uint64_t num = (uint64_t{un[j + nb]} << 32) | un[j + nb - 1];
    uint64_t qhat = num / top;
    uint64_t rhat = num % top;
    // The first test guards the second: once qhat is below 2^32, its product with next fits 64
    // bits.
    while (qhat >= kLimbBase || qhat * next > ((rhat << 32) | un[j + nb - 2])) {
      --qhat;
      rhat += top;
      // From here on the second test cannot hold, and shifting rhat would lose its top bits.
      if (rhat >= kLimbBase) break;
    }
    // un[j .. j+nb] -= qhat * vn
    int64_t t = 0;
    int64_t k = 0;
    for (std::size_t i = 0; i < nb; ++i) {
      const uint64_t p = qhat * vn[i];
      t = static_cast<int64_t>(un[i + j]) - k - static_cast<int64_t>(p & 0xFFFFFFFFu);
      un[i + j] = static_cast<Limb>(t);
      // t >> 32 is zero or negative, so subtracting it adds the borrow to the product's high half
      // for the next limb.
      k = static_cast<int64_t>(p >> 32) - (t >> 32);
    }
    t = static_cast<int64_t>(un[j + nb]) - k;
    un[j + nb] = static_cast<Limb>(t);
    if (t < 0) {  // the estimate was one too large: add the divisor back
      --qhat;
      uint64_t carry = 0;
      for (std::size_t i = 0; i < nb; ++i) {
        uint64_t u = uint64_t{un[i + j]} + vn[i] + carry;
        un[i + j] = static_cast<Limb>(u);
        carry = u >> 32;
      }
      // This carry cancels the borrow left by the subtraction; anything above 32 bits is dropped
      // on purpose.
      un[j + nb] = static_cast<Limb>(un[j + nb] + carry);
    }
    quotient[j] = static_cast<Limb>(qhat);
  }
  Trim(quotient);
  remainder.assign(nb, 0);
  for (std::size_t i = 0; i < nb; ++i) {
    // What is left in un is the remainder still shifted by s, so it is shifted back. Index i + 1
    // stays in range because un has na + 1 limbs and nb <= na.
    remainder[i] = s == 0 ? un[i] : (un[i] >> s) | (un[i + 1] << (32 - s));
  }
  Trim(remainder);
}

}  // namespace zelkor::limbs
