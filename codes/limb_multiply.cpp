// Products of long magnitudes. Both factors are taken as 64-bit words, whose
// 128-bit products need a quarter of the multiply steps of 32-bit limbs; short
// factors multiply by the schoolbook method, long ones by Karatsuba's three
// half-size products, which the factorial's product tree and the decimal
// printer's powers of ten depend on for their speed.
#include <algorithm>
#include <memory>

#include "codes/limb_arithmetic.h"

#if !defined(__SIZEOF_INT128__)
#error "the word product needs 128-bit integer products (gcc or clang on a 64-bit target)"
#endif

namespace zelkor::limbs {

namespace {

using Wide = unsigned __int128;

std::size_t TrimmedWords(const Word* a, std::size_t n) {
  while (n > 0 && a[n - 1] == 0) --n;
  return n;
}

// out[0, na + nb) := a * b.
void Schoolbook(const Word* a, std::size_t na, const Word* b, std::size_t nb, Word* out) {
  std::fill(out, out + na + nb, 0);
  for (std::size_t i = 0; i < na; ++i) {
    const Word ai = a[i];
    if (ai == 0) continue;
    Word carry = 0;
    Word* row = out + i;
    for (std::size_t j = 0; j < nb; ++j) {
      const Wide t = static_cast<Wide>(ai) * b[j] + row[j] + carry;  // < 2^128
      row[j] = static_cast<Word>(t);
      carry = static_cast<Word>(t >> 64);
    }
    row[nb] = carry;
  }
}

// out[0, n) += x[0, nx) for nx <= n; the sum must fit in n words.
void AddInto(Word* out, std::size_t n, const Word* x, std::size_t nx) {
  Word carry = 0;
  std::size_t i = 0;
  for (; i < nx; ++i) {
    const Wide t = static_cast<Wide>(out[i]) + x[i] + carry;
    out[i] = static_cast<Word>(t);
    carry = static_cast<Word>(t >> 64);
  }
  for (; carry != 0 && i < n; ++i) carry = ++out[i] == 0 ? 1 : 0;
}

// a[0, n) -= x[0, nx) for nx <= n and a >= x.
void SubtractFrom(Word* a, std::size_t n, const Word* x, std::size_t nx) {
  Word borrow = 0;
  std::size_t i = 0;
  for (; i < nx; ++i) {
    const Word ai = a[i], d = ai - x[i];
    a[i] = d - borrow;
    borrow = static_cast<Word>(ai < x[i]) | static_cast<Word>(d < borrow);
  }
  for (; borrow != 0 && i < n; ++i) borrow = a[i]-- == 0 ? 1 : 0;
}

// sum[0, m + 1) := low[0, m) + high[0, nh) for nh <= m.
void SumOfHalves(const Word* low, std::size_t m, const Word* high, std::size_t nh, Word* sum) {
  std::copy(low, low + m, sum);
  sum[m] = 0;
  AddInto(sum, m + 1, high, nh);
}

// Scratch words MultiplyInto needs for a longer factor of n words. A
// Karatsuba level takes 4m + 4 words (m = ceil(n / 2)) and hands the rest to
// products of at most m + 1 words: 4m + 4 + 6(m + 1) <= 6n from n = 15 on; a
// short factor (at most m words) takes twice its length for the slice
// product besides its own: 2m + 6m <= 6n. The schoolbook product takes none.
std::size_t ScratchWords(std::size_t n) { return 6 * n; }
static_assert(kKaratsubaWords >= 16, "the scratch bound and the shrinking of the halves need 16 words or more");

// out[0, na + nb) := a * b for na >= nb >= 1, with scratch words from
// `scratch` on (ScratchWords(na)).
void MultiplyInto(const Word* a, std::size_t na, const Word* b, std::size_t nb, Word* out, Word* scratch) {
  if (nb < kKaratsubaWords) {
    Schoolbook(a, na, b, nb, out);
    return;
  }
  const std::size_t m = (na + 1) / 2;
  if (nb <= m) {
    // b is short: it meets a in slices of its own length, each product added
    // at its slice's place.
    std::fill(out, out + na + nb, 0);
    Word* part = scratch;
    for (std::size_t at = 0; at < na; at += nb) {
      const std::size_t slice = std::min(nb, na - at);
      if (slice >= nb) MultiplyInto(a + at, slice, b, nb, part, part + 2 * nb);
      else MultiplyInto(b, nb, a + at, slice, part, part + 2 * nb);
      AddInto(out + at, na + nb - at, part, TrimmedWords(part, slice + nb));
    }
    return;
  }
  // a = a1 B^m + a0, b = b1 B^m + b0:
  // a b = a1 b1 B^2m + ((a0 + a1)(b0 + b1) - a0 b0 - a1 b1) B^m + a0 b0.
  const std::size_t na1 = na - m, nb1 = nb - m;
  Word* sa = scratch;
  Word* sb = sa + m + 1;
  Word* middle = sb + m + 1;
  Word* rest = middle + 2 * m + 2;
  MultiplyInto(a, m, b, m, out, rest);                    // a0 b0 at 0
  MultiplyInto(a + m, na1, b + m, nb1, out + 2 * m, rest);  // a1 b1 at 2m (na1 >= nb1)
  SumOfHalves(a, m, a + m, na1, sa);
  SumOfHalves(b, m, b + m, nb1, sb);
  MultiplyInto(sa, m + 1, sb, m + 1, middle, rest);
  SubtractFrom(middle, 2 * m + 2, out, 2 * m);
  SubtractFrom(middle, 2 * m + 2, out + 2 * m, na1 + nb1);
  AddInto(out + m, na + nb - m, middle, TrimmedWords(middle, 2 * m + 2));
}

}  // namespace

void MultiplyWordInPlace(Words& a, Word m) {
  if (m == 0) {
    a.clear();
    return;
  }
  Word carry = 0;
  for (Word& w : a) {
    const Wide t = static_cast<Wide>(w) * m + carry;
    w = static_cast<Word>(t);
    carry = static_cast<Word>(t >> 64);
  }
  if (carry != 0) a.push_back(carry);
}

void MultiplyWords(const Word* a, std::size_t na, const Word* b, std::size_t nb, Words& out) {
  na = TrimmedWords(a, na);
  nb = TrimmedWords(b, nb);
  if (na == 0 || nb == 0) {
    out.clear();
    return;
  }
  if (na < nb) {
    std::swap(a, b);
    std::swap(na, nb);
  }
  out.resize(na + nb);
  // Uninitialised: every scratch word is written before it is read. The
  // schoolbook product needs none.
  std::unique_ptr<Word[]> scratch;
  if (nb >= kKaratsubaWords) scratch.reset(new Word[ScratchWords(na)]);
  MultiplyInto(a, na, b, nb, out.data(), scratch.get());
  out.resize(TrimmedWords(out.data(), out.size()));
}

void Multiply(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Magnitude& out) {
  const auto toWords = [](const Limb* limbs, std::size_t n) {
    Words words((n + 1) / 2, 0);
    for (std::size_t i = 0; i < n; ++i) words[i / 2] |= static_cast<Word>(limbs[i]) << (32 * (i % 2));
    return words;
  };
  const Words wa = toWords(a, TrimmedLength(a, na)), wb = toWords(b, TrimmedLength(b, nb));
  Words product;
  MultiplyWords(wa.data(), wa.size(), wb.data(), wb.size(), product);
  out.resize(2 * product.size());
  for (std::size_t i = 0; i < product.size(); ++i) {
    out[2 * i] = static_cast<Limb>(product[i]);
    out[2 * i + 1] = static_cast<Limb>(product[i] >> 32);
  }
  Trim(out);
}

}  // namespace zelkor::limbs
