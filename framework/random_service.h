// The program's one source of pseudo-random numbers (shuffles, random
// alphabets and squares, filler text). It is seeded once, from the system's
// random source, when it is first used, and never reseeded: reseeding from a
// clock would make the stream guessable and repeat it within one tick. Tests
// install a seeded generator to get repeatable draws.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace zelkor {

// A uniform draw below bound (bound > 0) from 64-bit draws; the uneven tail
// of the range is rejected so that no value is favoured.
template <class Draw64>
uint64_t UniformBelow(Draw64&& draw, uint64_t bound) {
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t value;
  do {
    value = draw();
  } while (value >= limit);
  return value % bound;
}

class TRandomService {
 public:
  virtual ~TRandomService() = default;
  // 64 random bits.
  virtual uint64_t Next() = 0;
  // Uniform in 0 .. bound - 1; 0 when bound is 0.
  uint64_t Below(uint64_t bound);
};

// A 64-bit Mersenne twister from a given seed.
class TSeededRandom final : public TRandomService {
 public:
  explicit TSeededRandom(uint64_t seed) : engine_(seed) {}
  uint64_t Next() override { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

// The service every tool draws from.
TRandomService& RandomService();

// Puts another service in place (none: a freshly seeded default) and returns
// the previous one. For tests.
std::unique_ptr<TRandomService> SetRandomService(std::unique_ptr<TRandomService> service);

}  // namespace zelkor
