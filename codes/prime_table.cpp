#include "codes/prime_table.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "framework/file_error.h"

namespace zelkor {
namespace {

template <typename Mul>
uint64_t PowMod(uint64_t base, uint64_t exponent, uint64_t m, Mul mul) {
  uint64_t result = 1;
  base %= m;
  while (exponent > 0) {
    if (exponent & 1) result = mul(result, base, m);
    base = mul(base, base, m);
    exponent >>= 1;
  }
  return result;
}

template <typename Mul>
bool StrongProbablePrime(uint64_t n, uint64_t a, Mul mul) {
  a %= n;
  if (a == 0) return true;
  uint64_t d = n - 1;
  int s = 0;
  while ((d & 1) == 0) {
    d >>= 1;
    ++s;
  }
  uint64_t x = PowMod(a, d, n, mul);
  if (x == 1 || x == n - 1) return true;
  for (int r = 1; r < s; ++r) {
    x = mul(x, x, n);
    if (x == n - 1) return true;
  }
  return false;
}

// Miller-Rabin with base sets that decide every number of their range
// exactly, so the answer is a proof, not a guess: {2, 7, 61} below
// 4,759,123,141, the seven bases of Jim Sinclair for every 64-bit number.
bool IsPrime(uint64_t n) {
  if (n < 2) return false;
  for (uint64_t p : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
    if (n % p == 0) return n == p;
  }
  if (n < 37 * 37) return true;
  if (n <= UINT32_MAX) {
    const auto mul = [](uint64_t a, uint64_t b, uint64_t m) { return a * b % m; };
    for (uint64_t a : {2, 7, 61})
      if (!StrongProbablePrime(n, a, mul)) return false;
    return true;
  }
  const auto mul = [](uint64_t a, uint64_t b, uint64_t m) {
    return static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b % m);
  };
  for (uint64_t a : {2ULL, 325ULL, 9375ULL, 28178ULL, 450775ULL, 9780504ULL, 1795265022ULL})
    if (!StrongProbablePrime(n, a, mul)) return false;
  return true;
}

}  // namespace

TPrimzahl::TPrimzahl(const std::filesystem::path& appDir) {
  if (!OpenTable(appDir / kLargePrimeTableName)) OpenTable(appDir / kSmallPrimeTableName);
}

TPrimzahl::~TPrimzahl() = default;

bool TPrimzahl::OpenTable(const std::filesystem::path& fileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return false;
  if (file_.is_open()) file_.close();
  file_.clear();
  file_.open(fileName, std::ios::binary);
  if (!file_) throw FileException("Cannot open " + fileName.string(), fileName, FileAction::Open);
  fileName_ = fileName;
  count_.reset();
  smallDivisors_.clear();
  blockIndex_ = -1;
  blockCount_ = 0;
  return true;
}

int32_t TPrimzahl::Count() {
  if (count_) return *count_;
  int64_t entries = 0;
  if (file_.is_open()) {
    file_.clear();
    file_.seekg(0, std::ios::end);
    const std::streamoff size = file_.tellg();
    entries = size > 0 ? size / 4 : 0;
    // Positions are 32-bit: a table longer than that is read up to there.
    if (entries > INT32_MAX) entries = INT32_MAX;
  }
  count_ = static_cast<int32_t>(entries);
  return *count_;
}

void TPrimzahl::LoadBlock(int32_t block) {
  const int64_t first = static_cast<int64_t>(block) * kBlockEntries;
  const int64_t wanted = std::min<int64_t>(kBlockEntries, Count() - first);
  unsigned char bytes[kBlockEntries * 4];
  file_.clear();
  file_.seekg(first * 4);
  file_.read(reinterpret_cast<char*>(bytes), wanted * 4);
  const int64_t got = file_.gcount() / 4;
  for (int64_t i = 0; i < got; ++i) {
    const unsigned char* b = bytes + 4 * i;
    block_[i] = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                     static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
  blockIndex_ = block;
  blockCount_ = static_cast<int32_t>(got);
}

int32_t TPrimzahl::Prime(int32_t index) {
  if (index < 0 || index >= Count()) return 1;
  const int32_t block = index / kBlockEntries;
  if (block != blockIndex_) LoadBlock(block);
  const int32_t offset = index % kBlockEntries;
  // A file that shrank after it was opened reads as "no prime" there.
  return offset < blockCount_ ? block_[offset] : 1;
}

int32_t TPrimzahl::LargestPrime() { return Count() > 0 ? Prime(Count() - 1) : 0; }

int32_t TPrimzahl::IndexOf(int32_t x) {
  int32_t low = 0, high = Count() - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int32_t p = Prime(middle);
    if (p < x) {
      low = middle + 1;
    } else if (p > x) {
      high = middle - 1;
    } else {
      return middle;
    }
  }
  return -1;
}

bool TPrimzahl::Covers(int64_t n) {
  if (Count() < 1) return false;
  const int64_t p = LargestPrime();
  // Exact in integers: p x p fits 64 bits for every 32-bit p.
  return n <= 0 || p * p >= n;
}

const std::vector<TPrimzahl::TDivisor>& TPrimzahl::SmallDivisors() {
  if (!smallDivisors_.empty() || Count() == 0) return smallDivisors_;
  for (int32_t i = 0; i < Count(); ++i) {
    const uint32_t p = static_cast<uint32_t>(Prime(i));
    if (p > 65535) break;  // p x p no longer fits 32 bits
    uint32_t inverse = p;  // Newton's iteration for p^-1 mod 2^32 (p odd)
    for (int step = 0; step < 5; ++step) inverse *= 2 - p * inverse;
    smallDivisors_.push_back({p, p % 2 ? inverse : 0, UINT32_MAX / p});
  }
  return smallDivisors_;
}

template <typename Add>
bool TPrimzahl::Walk(int64_t n, Add add) {
  if (n < 1) throw std::domain_error("No factorisation of " + std::to_string(n));
  if (!Covers(n)) return false;
  uint64_t rest = static_cast<uint64_t>(n);
  const int32_t count = Count();
  const std::vector<TDivisor>& small = SmallDivisors();
  const int32_t smallCount = static_cast<int32_t>(small.size());
  // Trial division in table order stops at p x p > rest, or as soon as what
  // is left is proven prime: either way that rest is the last factor, so the
  // answer is the same as from walking on, only without reading the table to
  // its end.
  bool done = rest == 1 || IsPrime(rest);
  for (int32_t i = 0; i < count && !done; ++i) {
    uint64_t p;
    int k = 0;
    if (rest <= UINT32_MAX && i < smallCount) {
      // 32-bit rests: divisibility by one multiplication with the inverse
      // (r is a multiple of p exactly when r x p^-1 mod 2^32 <= max / p).
      const TDivisor& d = small[i];
      p = d.prime;
      if (p * p > rest) break;
      uint32_t r = static_cast<uint32_t>(rest);
      if (p == 2) {
        while ((r & 1) == 0) {
          r >>= 1;
          ++k;
        }
      } else {
        for (uint32_t q = r * d.inverse; q <= d.limit; q = r * d.inverse) {
          r = q;
          ++k;
        }
      }
      rest = r;
    } else {
      p = static_cast<uint64_t>(Prime(i));
      if (p * p > rest) break;
      while (rest % p == 0) {
        rest /= p;
        ++k;
      }
    }
    if (k > 0) {
      add(static_cast<int64_t>(p), k);
      done = rest == 1 || IsPrime(rest);
    }
  }
  if (rest > 1) add(static_cast<int64_t>(rest), 1);
  return true;
}

std::string TPrimzahl::Factorize(int64_t n) {
  std::string result;
  const bool covered = Walk(n, [&result](int64_t p, int k) {
    if (!result.empty()) result += " * ";
    result += std::to_string(p);
    if (k > 1) {
      result += '^';
      result += std::to_string(k);
    }
  });
  return covered ? result : kFactorizeTooBig;
}

std::vector<int64_t> TPrimzahl::FactorList(int64_t n) {
  std::vector<int64_t> factors;
  Walk(n, [&factors](int64_t p, int k) { factors.insert(factors.end(), k, p); });
  return factors;
}

int64_t TPrimzahl::Gcd(int32_t a, int32_t b) {
  int64_t x = std::llabs(a), y = std::llabs(b);
  while (y != 0) {
    const int64_t r = x % y;
    x = y;
    y = r;
  }
  return x;
}

int64_t TPrimzahl::Lcm(int32_t a, int32_t b) {
  if (a == 0 || b == 0) return 0;
  return std::llabs(a) / Gcd(a, b) * std::llabs(b);
}

}  // namespace zelkor
