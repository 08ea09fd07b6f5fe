// The prime table on the tables the build made (the first 10,000 and the first
// 10,000,000 primes) and on small files written here.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "codes/prime_table.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = ZELKOR_CODE_DATA_DIR;

// A folder holding only the small table: what a program without the large one sees.
class SmallTableFolder {
 public:
  // The name depends only on the run's seed, so two objects alive at once would share a folder and
  // the first destroyed would delete it for both. A folder left by an earlier run is reused and
  // its table overwritten.
  SmallTableFolder() : dir_(fs::temp_directory_path() / ("zelkor_small_primes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
    fs::create_directories(dir_);
    fs::copy_file(kDataDir / kSmallPrimeTableName, dir_ / kSmallPrimeTableName, fs::copy_options::overwrite_existing);
  }
  ~SmallTableFolder() { fs::remove_all(dir_); }
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_;
};

// Writes each prime as four bytes, low byte first, so 5 becomes 05 00 00 00. One to three extra
// bytes leave an incomplete entry at the end; four would count as another entry.
void WriteTable(const fs::path& file, const std::vector<int32_t>& primes, int extraBytes) {
  std::ofstream out(file, std::ios::binary);
  for (int32_t p : primes) {
    const unsigned char b[4] = {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                                static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 24)};
    out.write(reinterpret_cast<const char*>(b), 4);
  }
  for (int i = 0; i < extraBytes; ++i) out.put('\x07');
}

TEST(PrimeTable, BuiltTablesHoldTheFirstPrimes) {
  // This folder holds both tables, and the large one is taken; the small one serves only where the
  // large is absent, as in the second half.
  TPrimzahl large(kDataDir);
  EXPECT_EQ(large.TableFile().filename(), kLargePrimeTableName);
  EXPECT_EQ(large.Count(), 10'000'000);
  EXPECT_EQ(large.Prime(0), 2);
  EXPECT_EQ(large.Prime(9'999'999), 179'424'673);  // primesieve -n 10000000
  // Declared before the table that reads from it, so it is destroyed after it and the file is
  // closed before its folder is removed.
  SmallTableFolder folder;
  TPrimzahl small(folder.path());
  EXPECT_EQ(small.TableFile().filename(), kSmallPrimeTableName);
  EXPECT_EQ(small.Count(), 10'000);
  EXPECT_EQ(small.LargestPrime(), 104'729);  // primesieve -n 10000
}

TEST(PrimeTable, FactorizeWithTheSmallTable) {
  SmallTableFolder folder;
  TPrimzahl primes(folder.path());
  // 104743 is the first prime after the table's last (104729).
  const struct {
    int64_t n;
    const char* text;
  } cases[] = {
      {360, "2^3 * 3^2 * 5"},
      {97, "97"},
      {1, ""},
      {2147483647, "2147483647"},
      {2147483646, "2 * 3^2 * 7 * 11 * 31 * 151 * 331"},  // coreutils factor
      {2 * 104743, "2 * 104743"},
      {104729LL * 104729, "104729^2"},
      {104729LL * 104729 + 1, kFactorizeTooBig},
      {104743LL * 104743, kFactorizeTooBig},
  };
  // The limit is the square of the last prime, 104729^2, and applies to the number itself: one
  // more is refused although it is even and its half lies below the limit. Up to the limit, what
  // remains after dividing by the table's primes is 1 or a prime, which is how 104743 is named
  // without being in the table.
  for (const auto& c : cases) EXPECT_EQ(primes.Factorize(c.n), c.text) << c.n;
  EXPECT_EQ(primes.FactorList(360), (std::vector<int64_t>{2, 2, 2, 3, 3, 5}));
  EXPECT_TRUE(primes.FactorList(1).empty());
  // An empty list stands both for 1 and for a number that is too big; only Factorize tells them
  // apart, with "" and kFactorizeTooBig.
  EXPECT_TRUE(primes.FactorList(104743LL * 104743).empty());
}

TEST(PrimeTable, ZeroAndNegativeNumbersHaveNoFactorisation) {
  TPrimzahl primes(kDataDir);
  // 1 has an empty factorization, so zero and negative numbers are reported by an exception and
  // cannot be mistaken for it.
  EXPECT_THROW(primes.Factorize(0), std::domain_error);
  EXPECT_THROW(primes.FactorList(-12), std::domain_error);
}

TEST(PrimeTable, IndexAndPrimeAtTheEdges) {
  TPrimzahl primes(kDataDir);
  const struct {
    int32_t x, index;
  } cases[] = {{2, 0}, {3, 1}, {4, -1}, {1, -1}, {0, -1}, {-7, -1}, {104729, 9999},
               {179'424'673, 9'999'999}, {179'424'674, -1}, {2147483647, -1}};
  for (const auto& c : cases) EXPECT_EQ(primes.IndexOf(c.x), c.index) << c.x;
  // Positions run from 0 to Count() - 1. Outside them the answer is 1, which is no prime and so
  // cannot be confused with an entry.
  EXPECT_EQ(primes.Prime(-1), 1);
  EXPECT_EQ(primes.Prime(primes.Count()), 1);
  // Entries across a block border of the reader.
  EXPECT_EQ(primes.Prime(1023), 8161);
  // At four bytes an entry, 1023 ends with byte 4095 and 1024 starts at byte 4096.
  EXPECT_EQ(primes.Prime(1024), 8167);
}

TEST(PrimeTable, GcdAndLcm) {
  const struct {
    // Arguments are 32-bit but results 64-bit: the gcd of INT32_MIN with itself is 2147483648, one
    // more than an int32_t holds. Signs are dropped, and an lcm with 0 is 0.
    int32_t a, b;
    int64_t gcd, lcm;
  } cases[] = {{12, 18, 6, 36}, {4, 2, 2, 4}, {6, 1, 1, 6}, {4, 6, 2, 12}, {1, 12, 1, 12},
               {0, 12, 12, 0}, {2147483647, 2147483646, 1, 4611686011984936962LL},
               {-12, 18, 6, 36}, {INT32_MIN, INT32_MIN, 2147483648LL, 2147483648LL}};
  for (const auto& c : cases) {
    EXPECT_EQ(TPrimzahl::Gcd(c.a, c.b), c.gcd) << c.a << " " << c.b;
    EXPECT_EQ(TPrimzahl::Lcm(c.a, c.b), c.lcm) << c.a << " " << c.b;
  }
}

TEST(PrimeTable, WithoutATableNothingIsClaimed) {
  const fs::path empty = fs::temp_directory_path() / "zelkor_no_primes_here";
  fs::create_directories(empty);
  TPrimzahl primes(empty);
  EXPECT_FALSE(primes.HasTable());
  EXPECT_EQ(primes.Count(), 0);
  EXPECT_EQ(primes.Prime(0), 1);
  EXPECT_EQ(primes.IndexOf(2), -1);
  // With no primes to divide by, even a small number is refused rather than returned as its own
  // factor.
  EXPECT_EQ(primes.Factorize(360), kFactorizeTooBig);
  EXPECT_TRUE(primes.FactorList(360).empty());
  // gcd and lcm need no table.
  EXPECT_EQ(TPrimzahl::Gcd(12, 18), 6);
  fs::remove_all(empty);
}

TEST(PrimeTable, CountIgnoresATrailingPartialEntry) {
  const fs::path dir = fs::temp_directory_path() / "zelkor_odd_primes";
  fs::create_directories(dir);
  // 19 bytes in all: four whole entries and three bytes over, so position 4 must answer as past
  // the end and not be built from the remainder.
  WriteTable(dir / kSmallPrimeTableName, {2, 3, 5, 7}, 3);
  {
  TPrimzahl primes(dir);
  EXPECT_EQ(primes.Count(), 4);
  EXPECT_EQ(primes.LargestPrime(), 7);
  EXPECT_EQ(primes.Prime(4), 1);
  // 49 is exactly the square of the last prime and still allowed; 53 * 59 = 3127 is well above it.
  EXPECT_EQ(primes.Factorize(49), "7^2");
  EXPECT_EQ(primes.Factorize(2 * 11), "2 * 11");  // 11 lies beyond the table, 22 below 7 x 7
  EXPECT_EQ(primes.Factorize(53 * 59), kFactorizeTooBig);
  }  // closed before its folder goes
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelkor
