// The ADFGX transposition-key search over its whole space: every key of 3 to
// 11 letters (43,954,710 candidates) against a crib that fits none, on the
// cipher text of a random message. After a warm-up over part of the space,
// five whole searches (each with another crib); prints their median against
// the goal of five seconds for the whole space (under 100 ns a candidate),
// and the median processor time of the search's thread beside it, which a
// loaded machine does not stretch:
//   BENCH adfgx-search ours=<s> goal=5.0 ratio=<ours/goal> ns_per_candidate=<ns> cpu=<s>
// With "--once N" it runs one whole search with crib N and prints
// "<seconds> <fingerprint of the texts>", for bench/adfgx_window_bench.sh.
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/adfgx_bench_texts.h"
#include "bench/bench_peer_timing.h"

namespace {

using namespace zelkor;

constexpr double kCandidates = 43954710.0;
constexpr double kGoalSeconds = 5.0;

double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// Searches with crib n until the space is exhausted or `limit` candidates are
// tried; returns the number of keys that passed the crib.
uint64_t Search(int n, uint64_t limit) {
  const bench::TAdfgxBenchTexts texts = bench::AdfgxBenchTexts(n);
  TAdfgxKeySearch search;
  search.Reset();
  search.SetTexts(1, texts.cipher, texts.crib);
  uint64_t found = 0, tried = 0;
  for (TAdfgxKeySearch::TResult r; tried < limit && (r = search.Run(1 << 20)) != TAdfgxKeySearch::TResult::Exhausted;
       tried += 1 << 20) {
    if (r == TAdfgxKeySearch::TResult::Found) ++found;
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
    const int n = std::atoi(argv[2]);
    const double seconds = bench::Seconds([&] { Search(n, UINT64_MAX); });
    std::printf("%.6f %08x\n", seconds, bench::AdfgxBenchFingerprint(bench::AdfgxBenchTexts(n)));
    return 0;
  }
  Search(1, 8 << 20);  // warm-up
  uint64_t found = 0;
  std::vector<double> times, cpu;
  for (int run = 0; run < bench::kMinRounds; ++run) {
    const double cpuStart = ThreadSeconds();
    times.push_back(bench::Seconds([&] { found += Search(run + 1, UINT64_MAX); }));
    cpu.push_back(ThreadSeconds() - cpuStart);
  }
  const double median = bench::Median(times);
  std::printf("BENCH adfgx-search ours=%.3f goal=%.1f ratio=%.3f ns_per_candidate=%.1f cpu=%.3f keys_passing=%llu\n",
              median, kGoalSeconds, median / kGoalSeconds, median / kCandidates * 1e9, bench::Median(cpu),
              static_cast<unsigned long long>(found));
  return 0;
}
