// Decimal text of a magnitude. Repeated division by 10^9 costs n^2/2 limb
// steps on a chain of dependent divisions; large values are first split at
// powers 10^(9*2^k) by long division on 64-bit words (four times fewer word
// steps than on 32-bit limbs), so that only small pieces take the slow road.
// The digits are the same either way.
#include <algorithm>
#include <bit>
#include <cstring>

#include "codes/limb_arithmetic.h"

#if !defined(__SIZEOF_INT128__)
#error "the decimal printer needs 128-bit integer products (gcc or clang on a 64-bit target)"
#endif

namespace zelkor::limbs {

namespace {

using Wide = unsigned __int128;

constexpr Limb kGroup = 1000000000;  // 10^9: nine decimal digits per limb
constexpr int kGroupDigits = 9;
// Pieces of at most this many 32-bit limbs print by repeated division.
constexpr std::size_t kSmallLimbs = 40;

void TrimWords(Words& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

int CompareWords(const Words& a, const Words& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace

void DivModWords(const Words& a, const Words& v, Words& q, Words& r) {
  const std::size_t m = a.size(), n = v.size();
  const int s = std::countl_zero(v[n - 1]);
  Words vn(n), un(m + 1);
  for (std::size_t i = n - 1; i > 0; --i) vn[i] = s == 0 ? v[i] : (v[i] << s) | (v[i - 1] >> (64 - s));
  vn[0] = v[0] << s;
  un[m] = s == 0 ? 0 : a[m - 1] >> (64 - s);
  for (std::size_t i = m - 1; i > 0; --i) un[i] = s == 0 ? a[i] : (a[i] << s) | (a[i - 1] >> (64 - s));
  un[0] = a[0] << s;

  q.assign(m - n + 1, 0);
  const Word top = vn[n - 1], next = vn[n - 2];
  for (std::size_t j = m - n + 1; j-- > 0;) {
    const Wide num = (static_cast<Wide>(un[j + n]) << 64) | un[j + n - 1];
    Wide qhat = num / top;
    Wide rhat = num - qhat * top;
    while ((qhat >> 64) != 0 ||
           static_cast<Wide>(static_cast<Word>(qhat)) * next > ((rhat << 64) | un[j + n - 2])) {
      --qhat;
      rhat += top;
      if ((rhat >> 64) != 0) break;
    }
    Word qword = static_cast<Word>(qhat);
    // un[j .. j+n] -= qword * vn
    Word borrow = 0, carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const Wide p = static_cast<Wide>(qword) * vn[i] + carry;
      carry = static_cast<Word>(p >> 64);
      const Word low = static_cast<Word>(p);
      const Word u = un[i + j];
      const Word d = u - low;
      un[i + j] = d - borrow;
      borrow = static_cast<Word>(u < low) | static_cast<Word>(d < borrow);
    }
    const Word u = un[j + n];
    const Word d = u - carry;
    un[j + n] = d - borrow;
    borrow = static_cast<Word>(u < carry) | static_cast<Word>(d < borrow);
    if (borrow != 0) {  // the estimate was one too large: add the divisor back
      --qword;
      Word c = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const Wide t = static_cast<Wide>(un[i + j]) + vn[i] + c;
        un[i + j] = static_cast<Word>(t);
        c = static_cast<Word>(t >> 64);
      }
      un[j + n] += c;
    }
    q[j] = qword;
  }
  TrimWords(q);
  r.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) r[i] = s == 0 ? un[i] : (un[i] >> s) | (un[i + 1] << (64 - s));
  TrimWords(r);
}

namespace {

// Appends the digits of a (destroyed on the way), left-padded with zeros to
// width digits when width > 0; a has at most kSmallLimbs limbs.
void AppendSmallDecimal(Limb* a, std::size_t n, std::size_t width, std::string& out) {
  // A limb holds 9.64 decimal digits: at most 1.08 groups of nine per limb.
  Limb groups[kSmallLimbs * 11 / 10 + 2];
  char buffer[sizeof groups / sizeof groups[0] * kGroupDigits];
  std::size_t groupCount = 0;
  n = TrimmedLength(a, n);
  while (n > 0) {
    // The constant divisor lets the compiler divide by multiplication.
    uint64_t rem = 0;
    for (std::size_t i = n; i-- > 0;) {
      const uint64_t cur = (rem << 32) | a[i];
      a[i] = static_cast<Limb>(cur / kGroup);
      rem = cur % kGroup;
    }
    groups[groupCount++] = static_cast<Limb>(rem);
    n = TrimmedLength(a, n);
  }
  std::size_t len = 0;
  for (std::size_t g = groupCount; g-- > 0;) {
    Limb v = groups[g];
    char digits[kGroupDigits];
    for (int d = kGroupDigits - 1; d >= 0; --d) {
      digits[d] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    int skip = 0;
    if (g == groupCount - 1) {  // the top group is not padded
      while (skip < kGroupDigits - 1 && digits[skip] == '0') ++skip;
    }
    std::memcpy(buffer + len, digits + skip, kGroupDigits - skip);
    len += kGroupDigits - skip;
  }
  if (width > 0) {
    if (len < width) out.append(width - len, '0');
  } else if (len == 0) {
    buffer[len++] = '0';
  }
  out.append(buffer, len);
}

void AppendWordsSmall(const Words& a, std::size_t width, std::string& out) {
  Limb small[kSmallLimbs];
  std::size_t n = 0;
  for (Word w : a) {
    small[n++] = static_cast<Limb>(w);
    small[n++] = static_cast<Limb>(w >> 32);
  }
  AppendSmallDecimal(small, n, width, out);
}

// Appends the digits of a < 10^width, zero-padded (width > 0), or of any a
// unpadded (width 0); powers[k] = 10^(9*2^k).
void AppendWords(Words a, int k, std::size_t width, const std::vector<Words>& powers, std::string& out) {
  TrimWords(a);
  if (2 * a.size() <= kSmallLimbs) {
    AppendWordsSmall(a, width, out);
    return;
  }
  // A top part above every prepared power splits again at the largest one.
  if (k < 0) k = static_cast<int>(powers.size()) - 1;
  const Words& p = powers[static_cast<std::size_t>(k)];
  const std::size_t lowDigits = static_cast<std::size_t>(kGroupDigits) << k;
  if (CompareWords(a, p) < 0) {
    AppendWords(std::move(a), k - 1, width, powers, out);
    return;
  }
  Words q, r;
  if (p.size() == 1) {
    // 10^9 and 10^18 are single words; only reached from the top part.
    q = a;
    Word rem = 0;
    for (std::size_t i = q.size(); i-- > 0;) {
      const Wide cur = (static_cast<Wide>(rem) << 64) | q[i];
      q[i] = static_cast<Word>(cur / p[0]);
      rem = static_cast<Word>(cur % p[0]);
    }
    TrimWords(q);
    if (rem != 0) r.push_back(rem);
  } else {
    DivModWords(a, p, q, r);
  }
  a.clear();
  AppendWords(std::move(q), k - 1, width == 0 ? 0 : width - lowDigits, powers, out);
  AppendWords(std::move(r), k - 1, lowDigits, powers, out);
}

}  // namespace

std::string ToDecimal(const Limb* a, std::size_t n) {
  n = TrimmedLength(a, n);
  std::string out;
  out.reserve(n * 10 + 1);  // about 9.63 digits per limb
  if (n <= kSmallLimbs) {
    Limb small[kSmallLimbs];
    std::copy(a, a + n, small);
    AppendSmallDecimal(small, n, 0, out);
    return out;
  }
  Words value((n + 1) / 2, 0);
  for (std::size_t i = 0; i < n; ++i) value[i / 2] |= static_cast<Word>(a[i]) << (32 * (i % 2));
  // powers[k] = 10^(9*2^k), while its square might still be at most the value.
  std::vector<Words> powers{Words{kGroup}};
  while (2 * powers.back().size() <= value.size()) {
    Words square;
    const Words& power = powers.back();
    MultiplyWords(power.data(), power.size(), power.data(), power.size(), square);
    powers.push_back(std::move(square));
  }
  AppendWords(std::move(value), static_cast<int>(powers.size()) - 1, 0, powers, out);
  return out;
}

}  // namespace zelkor::limbs
