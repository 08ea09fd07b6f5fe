#include <algorithm>

#include "codes/limb_arithmetic.h"

namespace zelkor::limbs {
namespace {

// The most digits whose value fits one limb, and base to that power.
struct TChunk {
  std::size_t digits = 1;
  Limb power = 0;
};

TChunk ChunkOf(Limb base) {
  TChunk chunk{1, base};
  while (static_cast<uint64_t>(chunk.power) * base <= UINT32_MAX) {
    chunk.power *= base;
    ++chunk.digits;
  }
  return chunk;
}

}  // namespace

Magnitude FromDigitValues(const std::vector<uint32_t>& digits, Limb base) {
  const TChunk chunk = ChunkOf(base);
  Magnitude a;
  // The first group takes the odd digits so that every later one is whole.
  std::size_t i = 0;
  std::size_t group = digits.size() % chunk.digits;
  if (group == 0) group = chunk.digits;
  while (i < digits.size()) {
    Limb power = 1, value = 0;
    for (std::size_t k = 0; k < group; ++k, ++i) {
      power *= base;
      value = value * base + digits[i];
    }
    MultiplySmallInPlace(a, power);
    AddInPlace(a, &value, 1);
    group = chunk.digits;
  }
  Trim(a);
  return a;
}

std::vector<uint32_t> ToDigitValues(Magnitude a, Limb base) {
  const TChunk chunk = ChunkOf(base);
  std::vector<uint32_t> digits;  // least significant first until the end
  Trim(a);
  while (!a.empty()) {
    Limb rest = DivideSmallInPlace(a.data(), a.size(), chunk.power);
    Trim(a);
    for (std::size_t k = 0; k < chunk.digits; ++k) {
      digits.push_back(rest % base);
      rest /= base;
    }
  }
  while (!digits.empty() && digits.back() == 0) digits.pop_back();
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace zelkor::limbs
