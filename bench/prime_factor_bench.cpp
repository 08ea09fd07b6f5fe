// BENCH prime-factor: factorising 10,000 random 31-bit numbers through the
// prime table, the results written as coreutils factor writes them, against
// factor on the same list.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "codes/prime_table.h"

using namespace zelkor;

int main() {
  TPrimzahl primes{std::filesystem::path(ZELKOR_CODE_DATA_DIR)};
  if (!primes.HasTable()) {
    std::puts("prime-factor: no prime table in " ZELKOR_CODE_DATA_DIR);
    return 1;
  }
  std::mt19937 random(271828);
  // Both contenders cycle through these five lists by round, so round 7 uses list 7 % 5 = 2.
  std::vector<std::vector<int32_t>> lists(5);
  // The remainder is 0 to 2147483646, so adding 1 gives 1 to 2147483647: zero never occurs and the
  // sum still fits int32_t.
  for (auto& list : lists)
    for (int i = 0; i < 10'000; ++i) list.push_back(static_cast<int32_t>(random() % 2147483647u) + 1);
  std::vector<std::filesystem::path> files;
  for (size_t i = 0; i < lists.size(); ++i) {
    files.push_back(std::filesystem::temp_directory_path() / ("zelkor_factor_bench_" + std::to_string(i) + ".txt"));
    // The stream closes at the end of each pass, so the numbers are flushed before factor reads
    // the file.
    std::ofstream out(files.back());
    for (int32_t n : lists[i]) out << n << '\n';
  }
  size_t round = 0;
  size_t written = 0;
  std::vector<bench::Contender> contenders = {
      {"ours",
       [&] {
         std::string out;
         for (int32_t n : lists[round % lists.size()]) {
           out += std::to_string(n) + ":";
           for (int64_t f : primes.FactorList(n)) out += " " + std::to_string(f);
           out += '\n';
         }
         // Counting the bytes gives the built text a use; the exit status depends on the total.
         written += out.size();
       },
       {}},
      {"factor",
       [&] {
         bench::RunQuietly("factor < " + files[round % files.size()].string());
         // Only this last contender advances the round, so both sides factorise the same list when
         // run in the listed order.
         ++round;
       },
       {}},
  };
  if (!bench::RunQuietly("factor --version")) {
    std::puts("prime-factor: factor missing");
    return 1;
  }
  bench::CompareInRounds("prime-factor", contenders, 15);
  for (const auto& f : files) std::filesystem::remove(f);
  return written > 0 ? 0 : 1;
}
