// The ADFGX transposition-key search over its whole space: every key of 3 to
// 11 letters (43,954,710 candidates) against a crib that fits none, on the
// cipher text of a random message. Prints the median of three runs against
// the goal of five seconds for the whole space (under 100 ns a candidate):
//   BENCH adfgx-search ours=<s> goal=5.0 ratio=<ours/goal> ns_per_candidate=<ns>
#include <chrono>
#include <memory>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_peer_timing.h"
#include "ciphers/adfgx.h"
#include "ciphers/cipher_text.h"
#include "framework/random_service.h"
#include "framework/text_utils.h"

namespace {

using namespace zelkor;

constexpr double kCandidates = 43954710.0;
constexpr double kGoalSeconds = 5.0;

std::string RandomText(std::mt19937& random, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += kAlphabetAZ09[random() % 36];
  return text;
}

}  // namespace

int main() {
  std::mt19937 random(5102);
  SetRandomService(std::make_unique<TSeededRandom>(5102));
  std::string square = AdfgxRandomSquare(1);
  const std::string cipher =
      RemoveSpaces(AdfgxEncrypt(AdfgxSetup(1, "", true, square, "GEOCACHING"), RandomText(random, 120)));
  const std::vector<std::string> cribs = {RandomText(random, 20), RandomText(random, 20), RandomText(random, 20)};
  std::vector<double> times;
  uint64_t found = 0;
  for (const std::string& crib : cribs) {
    TAdfgxKeySearch search;
    search.Reset();
    search.SetTexts(1, cipher, crib);
    times.push_back(bench::Seconds([&] {
      for (TAdfgxKeySearch::TResult r; (r = search.Run(1 << 20)) != TAdfgxKeySearch::TResult::Exhausted;) {
        if (r == TAdfgxKeySearch::TResult::Found) ++found;
      }
    }));
  }
  const double median = bench::Median(times);
  std::printf("BENCH adfgx-search ours=%.3f goal=%.1f ratio=%.3f ns_per_candidate=%.1f keys_passing=%llu\n", median,
              kGoalSeconds, median / kGoalSeconds, median / kCandidates * 1e9, static_cast<unsigned long long>(found));
  return 0;
}
