// Reed-Solomon check words as the symbol's error correction needs them: the
// remainder of the data polynomial (times x^n) divided by the generator with
// the roots 2^1 to 2^n.
#include <vector>

#include "codes/data_matrix.h"

namespace zelkor {

void ReedSolomonBlock(std::uint8_t* words, int dataCount, int checkCount, int fieldSize, int polynomial) {
  if (checkCount <= 0 || fieldSize < 2) return;
  const int order = fieldSize - 1;
  std::vector<int> antilog(fieldSize), log(fieldSize, 0);
  int value = 1;
  for (int i = 0; i < order; ++i) {
    antilog[i] = value;
    log[value] = i;
    value <<= 1;
    if (value >= fieldSize) value ^= polynomial;
  }
  auto multiply = [&](int a, int b) { return a == 0 || b == 0 ? 0 : antilog[(log[a] + log[b]) % order]; };

  // Generator coefficients, lowest power first; the leading 1 is implied.
  std::vector<int> generator(checkCount + 1, 0);
  generator[0] = 1;
  for (int root = 1; root <= checkCount; ++root) {
    const int factor = antilog[root % order];
    for (int j = root; j > 0; --j) generator[j] = generator[j - 1] ^ multiply(generator[j], factor);
    generator[0] = multiply(generator[0], factor);
  }

  // The division, one data word at a time; remainder[0] is the highest power.
  std::vector<int> remainder(checkCount, 0);
  for (int i = 0; i < dataCount; ++i) {
    const int feedback = words[i] ^ remainder[0];
    for (int j = 0; j + 1 < checkCount; ++j)
      remainder[j] = remainder[j + 1] ^ multiply(feedback, generator[checkCount - 1 - j]);
    remainder[checkCount - 1] = multiply(feedback, generator[0]);
  }
  for (int j = 0; j < checkCount; ++j) words[dataCount + j] = static_cast<std::uint8_t>(remainder[j]);
}

}  // namespace zelkor
