#include "codes/random_source.h"

#include <chrono>
#include <utility>

namespace zelkor {
namespace {

TRandomSourceMaker& InstalledMaker() {
  static TRandomSourceMaker maker;
  return maker;
}

}  // namespace

uint32_t TSeededRandom::Next(uint32_t n) {
  if (n == 0) return 0;
  // Reject the top part of the 64-bit range that is not a whole multiple of
  // n, so that every remainder is equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t word;
  do {
    word = engine_();
  } while (word >= limit);
  return static_cast<uint32_t>(word % n);
}

std::unique_ptr<TRandomSource> MakeRandomSource() {
  if (InstalledMaker()) return InstalledMaker()();
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return std::make_unique<TSeededRandom>(static_cast<uint64_t>(now));
}

TRandomSourceMaker SetRandomSourceMaker(TRandomSourceMaker maker) {
  return std::exchange(InstalledMaker(), std::move(maker));
}

}  // namespace zelkor
