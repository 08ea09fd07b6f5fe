// The built prime tables and the prime table's answers side by side with
// primesieve, coreutils factor and Python.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "codes/prime_table.h"
#include "tests/support/peer_process.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;
using test_support::RunPeerText;
using test_support::RunPython;
using test_support::SplitLines;

const fs::path kDataDir = ZELKOR_CODE_DATA_DIR;

// Entries are four bytes, low byte first: 19 99 01 00 (hex) gives 0x19919 = 104729. A last entry
// of fewer than four bytes fails the read and is dropped, and a file that cannot be opened gives
// an empty list, so callers check the size separately.
std::vector<int32_t> ReadTable(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<int32_t> primes;
  unsigned char b[4];
  while (in.read(reinterpret_cast<char*>(b), 4)) {
    // b[3] is widened to unsigned before the shift, since a byte of 128 or more shifted by 24
    // would overflow a signed int.
    primes.push_back(static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24));
  }
  return primes;
}

// primesieve's list of the first 10,000,000 primes, once for all tests.
const std::vector<int32_t>& PeerPrimes() {
  static const std::vector<int32_t> primes = [] {
    std::vector<int32_t> list;
    // The upper bound is itself the 10,000,000th prime, so the list ends exactly where the large
    // table does. A failed run leaves the list empty, which SetUp turns into a failure.
    const auto text = RunPeerText("primesieve 1 179424673 --print");
    if (!text) return list;
    list.reserve(10'000'000);
    const char* p = text->data();
    const char* end = p + text->size();
    // Each pass takes one number and then skips everything up to the next digit. Without that skip
    // the line end after the last prime would start another pass and append a 0.
    while (p < end) {
      int32_t v = 0;
      while (p < end && *p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
      list.push_back(v);
      while (p < end && (*p < '0' || *p > '9')) ++p;
    }
    return list;
  }();
  return primes;
}

class PrimePeers : public ::testing::Test {
 protected:
  void SetUp() override {
    ZELKOR_REQUIRE_PEER("primesieve --version");
    // A fatal failure here keeps the test body from running; with an empty list, its "%
    // peer.size()" would divide by zero.
    ASSERT_EQ(PeerPrimes().size(), 10'000'000u);
  }
};

// One test, so primesieve's list is made once per run.
TEST_F(PrimePeers, TablesAndLookupsEqualPrimesieve) {
  const std::vector<int32_t> large = ReadTable(kDataDir / kLargePrimeTableName);
  // 10,000,000 entries of four bytes. The size is checked on the file because ReadTable would
  // silently drop one to three stray bytes at the end.
  EXPECT_EQ(fs::file_size(kDataDir / kLargePrimeTableName), 40'000'000u);
  EXPECT_TRUE(large == PeerPrimes());
  const std::vector<int32_t> small = ReadTable(kDataDir / kSmallPrimeTableName);
  EXPECT_EQ(fs::file_size(kDataDir / kSmallPrimeTableName), 40'000u);
  // Only as many primes as the small table holds are compared, so a table cut short would pass
  // here; the size check above catches that.
  EXPECT_TRUE(std::equal(small.begin(), small.end(), PeerPrimes().begin()));

  TPrimzahl primes(kDataDir);
  const std::vector<int32_t>& peer = PeerPrimes();
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    const int32_t index = static_cast<int32_t>(random() % peer.size());
    ASSERT_EQ(primes.Prime(index), peer[index]) << index;
    ASSERT_EQ(primes.IndexOf(peer[index]), index) << peer[index];
    // Random 32-bit values, mostly not prime; beyond the table none is found.
    const int32_t x = static_cast<int32_t>(random() % 2147483647u) + 1;
    // lower_bound finds the first prime not below x: for 4 that is 5 at index 2, no match, so -1
    // is expected; for 5 the same place matches and gives 2. Past the last prime it returns end(),
    // which must be tested before it is read.
    const auto at = std::lower_bound(peer.begin(), peer.end(), x);
    const int32_t expected = at != peer.end() && *at == x ? static_cast<int32_t>(at - peer.begin()) : -1;
    ASSERT_EQ(primes.IndexOf(x), expected) << x;
    // Values up to just past the last table prime hit a prime about once in 18, against about once
    // in 215 for x, so found and not found are both well covered.
    const int32_t near = static_cast<int32_t>(random() % 179424680u);
    const auto at2 = std::lower_bound(peer.begin(), peer.end(), near);
    ASSERT_EQ(primes.IndexOf(near), at2 != peer.end() && *at2 == near ? at2 - peer.begin() : -1) << near;
  }
}

// "2^3 * 3^2 * 5" as factor writes it: "2 2 2 3 3 5".
std::string Expanded(const std::string& factorization) {
  // Every factor gets a blank before it, so the result for 360 is " 2 2 2 3 3 5" and can follow
  // "360:" directly. The empty factorization of 1 stays empty, matching the bare "1:" that factor
  // prints.
  std::istringstream in(factorization);
  std::string item, out;
  while (in >> item) {
    if (item == "*") continue;
    const size_t caret = item.find('^');
    // Without a caret the factor counts once, and substr(0, npos) below then takes the whole item.
    const int k = caret == std::string::npos ? 1 : std::stoi(item.substr(caret + 1));
    for (int i = 0; i < k; ++i) out += " " + item.substr(0, caret);
  }
  return out;
}

TEST(PrimeFactorPeers, FactorizationsEqualCoreutilsFactor) {
  ZELKOR_REQUIRE_PEER("factor --version");
  TPrimzahl primes(kDataDir);
  const std::vector<int32_t> peer = ReadTable(kDataDir / kLargePrimeTableName);
  // Must be fatal: the picks below index the first 20,000 entries and the last two without further
  // checks.
  ASSERT_EQ(peer.size(), 10'000'000u);
  std::mt19937_64 random(11);
  // The edges of 31 and 32 bits: 2147483647 and 4294967291 are primes, 4294967296 is 2^32.
  std::vector<int64_t> numbers = {1, 2, 360, 2147483647, 2147483646, 4294967291LL, 4294967296LL};
  for (int i = 0; i < 1500; ++i) numbers.push_back(static_cast<int64_t>(random() % 2147483647u) + 1);
  for (int i = 0; i < 300; ++i) numbers.push_back(static_cast<int64_t>(random() % 4294967296u) + 1);
  // Above 32 bits, as far as the table reaches (179424673 squared).
  for (int i = 0; i < 100; ++i) numbers.push_back(static_cast<int64_t>(random() % 32'193'216'271'021'929ULL) + 1);
  // Products of table primes, some near the table's end.
  for (int i = 0; i < 100; ++i) {
    // Both are 64-bit before they are multiplied, as a small prime times one near 179 million
    // exceeds 32 bits.
    const int64_t p = peer[random() % 20000], q = peer[random() % peer.size()];
    numbers.push_back(p * q);
  }
  // The two largest table primes multiplied: just below the square of the last one, with no small
  // factor to shorten the search.
  numbers.push_back(static_cast<int64_t>(peer.back()) * peer[peer.size() - 2]);
  std::string input;
  for (int64_t n : numbers) input += std::to_string(n) + "\n";
  const auto output = RunPeerText("factor", input);
  ASSERT_TRUE(output);
  const std::vector<std::string> lines = SplitLines(*output);
  ASSERT_EQ(lines.size(), numbers.size());
  for (size_t i = 0; i < numbers.size(); ++i) {
    // factor lists primes in ascending order, so this also checks the order in which Factorize
    // names them.
    EXPECT_EQ(std::to_string(numbers[i]) + ":" + Expanded(primes.Factorize(numbers[i])), lines[i]);
  }
}

TEST(PrimeGcdPeers, GcdAndLcmEqualPython) {
  std::mt19937 random(5);
  std::vector<std::pair<int32_t, int32_t>> pairs = {{0, 0}, {0, 12}, {1, 1}, {INT32_MIN, 6}, {2147483647, 2147483647}};
  for (int i = 0; i < 400; ++i) {
    const int32_t a = static_cast<int32_t>(random()), b = static_cast<int32_t>(random());
    // Two random numbers seldom share a large divisor, so the second pair of each round is given
    // the common factor f. The remainders stay within 299999 and f within 5000, so a product
    // reaches at most 1,499,995,000 and fits 32 bits.
    const int32_t f = static_cast<int32_t>(random() % 5000) + 1;
    pairs.push_back({a, b});
    pairs.push_back({static_cast<int32_t>(a % 300000) * f, static_cast<int32_t>(b % 300000) * f});
  }
  std::string input;
  for (auto [a, b] : pairs) input += std::to_string(a) + " " + std::to_string(b) + "\n";
  // Python's integers have no size limit and its gcd and lcm are never negative, so the signs and
  // the large results for INT32_MIN are checked against exact values.
  const auto output = RunPython(
      "import sys, math\n"
      "for line in sys.stdin:\n"
      "    a, b = map(int, line.split())\n"
      "    print(math.gcd(a, b), math.lcm(a, b))\n",
      input);
  ASSERT_TRUE(output) << "python3 failed";
  const std::vector<std::string> lines = SplitLines(*output);
  ASSERT_EQ(lines.size(), pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto [a, b] = pairs[i];
    EXPECT_EQ(std::to_string(TPrimzahl::Gcd(a, b)) + " " + std::to_string(TPrimzahl::Lcm(a, b)), lines[i])
        << a << " " << b;
  }
}

}  // namespace
}  // namespace zelkor
