// The program's source of random choices (shuffles, random puzzles). Every
// tool draws through TRandomSource, so a test can hand in a fixed seed and see
// the same choices every run; the program itself seeds from the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace zelkor {

class TRandomSource {
 public:
  virtual ~TRandomSource() = default;
  // A uniformly distributed integer in 0 .. n - 1; 0 when n is 0.
  virtual uint32_t Next(uint32_t n) = 0;
};

// The 64-bit Mersenne twister (its output is fixed by the C++ standard) with
// an unbiased reduction of our own, so a seed gives the same numbers with
// every standard library (native and Windows); standard distributions differ.
class TSeededRandom final : public TRandomSource {
 public:
  explicit TSeededRandom(uint64_t seed) : engine_(seed) {}
  uint32_t Next(uint32_t n) override;

 private:
  std::mt19937_64 engine_;
};

// How the tools get a fresh source: the installed maker, or by default a
// TSeededRandom seeded from the clock.
using TRandomSourceMaker = std::function<std::unique_ptr<TRandomSource>()>;
std::unique_ptr<TRandomSource> MakeRandomSource();
// Installs a maker (tests: fixed seeds); an empty one restores the clock.
// Returns the previous maker.
TRandomSourceMaker SetRandomSourceMaker(TRandomSourceMaker maker);

}  // namespace zelkor
