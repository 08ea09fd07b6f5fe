// TPrimzahl: prime questions answered from a table file of consecutive primes
// (2, 3, 5, ... each a 32-bit little-endian integer, no header): the i-th
// prime, the position of a prime, factorisations, gcd and lcm. The count comes
// from the file size, the reach from the last entry; nothing about the table's
// length is built in.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace zelkor {

inline constexpr char kLargePrimeTableName[] = "Primzahl10M.bin";
inline constexpr char kSmallPrimeTableName[] = "Primzahl10K.bin";

// The text Factorize gives when the table does not reach the square root.
inline constexpr char kFactorizeTooBig[] = "ToBig";

class TPrimzahl {
 public:
  // No table: Count() is 0.
  TPrimzahl() = default;
  // Opens appDir / kLargePrimeTableName, else appDir / kSmallPrimeTableName.
  // A file that exists but cannot be opened throws std::runtime_error naming
  // it.
  explicit TPrimzahl(const std::filesystem::path& appDir);
  ~TPrimzahl();
  TPrimzahl(const TPrimzahl&) = delete;
  TPrimzahl& operator=(const TPrimzahl&) = delete;

  // True when the file exists and is now the table (it then replaces any
  // table opened before).
  bool OpenTable(const std::filesystem::path& fileName);
  bool HasTable() const { return file_.is_open(); }
  const std::filesystem::path& TableFile() const { return fileName_; }

  // Number of primes in the table (file size div 4).
  int32_t Count();
  // The prime at the 0-based index; 1 outside the table.
  int32_t Prime(int32_t index);
  // The table's largest prime; 0 without a table.
  int32_t LargestPrime();
  // 0-based index of x in the table, -1 when it is not there.
  int32_t IndexOf(int32_t x);

  // True when the table reaches the square root of n.
  bool Covers(int64_t n);
  // "2^3 * 3^2 * 5" for 360, "" for 1, kFactorizeTooBig when the table does not
  // reach the square root of n. Throws std::domain_error for n < 1 (0 has no
  // factorisation and would never finish dividing).
  std::string Factorize(int64_t n);
  // The prime factors with repetition, ascending; empty without coverage and
  // for n = 1. Throws std::domain_error for n < 1.
  std::vector<int64_t> FactorList(int64_t n);

  // Euclid's algorithm: needs no table and is right for every pair. gcd(0, 0)
  // is 0; signs are ignored.
  static int64_t Gcd(int32_t a, int32_t b);
  // |a x b| div gcd(a, b); 0 when either is 0.
  static int64_t Lcm(int32_t a, int32_t b);

 private:
  // The factor walk shared by Factorize and FactorList: calls add(p, k) for
  // each prime power in ascending order; false without coverage.
  template <typename Add>
  bool Walk(int64_t n, Add add);
  void LoadBlock(int32_t block);
  // The table's primes below 2^16 with what divides 32-bit numbers by them
  // fast; made on the first factorisation.
  struct TDivisor {
    uint32_t prime, inverse, limit;
  };
  const std::vector<TDivisor>& SmallDivisors();

  std::ifstream file_;
  std::filesystem::path fileName_;
  std::optional<int32_t> count_;
  // One block of the file read at a time: a binary search or a factor walk
  // then costs a few reads instead of one system call per entry.
  static constexpr int32_t kBlockEntries = 1024;
  std::array<int32_t, kBlockEntries> block_{};
  int32_t blockIndex_ = -1;
  int32_t blockCount_ = 0;
  std::vector<TDivisor> smallDivisors_;
};

}  // namespace zelkor
