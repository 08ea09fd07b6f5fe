#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "codes/big_factorial.h"
#include "codes/limb_arithmetic.h"
#include "framework/language_message.h"
#include "framework/text_utils.h"

namespace zelkor {

namespace {

using limbs::Word;
using limbs::Words;

// Up to this many multipliers a range is multiplied up one word at a time;
// above it the two halves are multiplied with each other.
constexpr std::size_t kSequentialFactors = 16;

// The product of factors[from, to) with halves of equal count: the partial
// products of each level stay of about equal length, so the long products are
// few and balanced (where Karatsuba pays) instead of one growing value passed
// over once per factor.
Words ProductOf(const std::vector<Word>& factors, std::size_t from, std::size_t to) {
  if (to - from <= kSequentialFactors) {
    Words product{1};
    for (std::size_t i = from; i < to; ++i) limbs::MultiplyWordInPlace(product, factors[i]);
    return product;
  }
  const std::size_t middle = from + (to - from) / 2;
  const Words low = ProductOf(factors, from, middle), high = ProductOf(factors, middle, to);
  Words product;
  limbs::MultiplyWords(low.data(), low.size(), high.data(), high.size(), product);
  return product;
}

}  // namespace

TBigInt FactorialProduct(int32_t n) {
  // The odd parts of the factors are multiplied and the twos shifted in at
  // the end, which keeps every partial product shorter. Consecutive odd parts
  // are gathered into one multiplier as long as it fits a word.
  std::vector<Word> multipliers;
  int32_t twos = 0;
  Word multiplier = 1;
  for (int64_t k = 2; k <= n; ++k) {
    const int zeros = std::countr_zero(static_cast<uint64_t>(k));
    twos += zeros;
    const Word odd = static_cast<Word>(k) >> zeros;
    if (multiplier > UINT64_MAX / odd) {
      multipliers.push_back(multiplier);
      multiplier = 1;
    }
    multiplier *= odd;
  }
  multipliers.push_back(multiplier);
  const Words product = ProductOf(multipliers, 0, multipliers.size());
  TBigInt value(0);
  for (std::size_t i = product.size(); i-- > 0;) {
    value.SetLimb(2 * i + 1, static_cast<uint32_t>(product[i] >> 32));
    value.SetLimb(2 * i, static_cast<uint32_t>(product[i]));
  }
  value.Normalize();
  value.ShiftLeft(twos);
  return value;
}

std::string BigFactorial(int32_t n) {
  // The negative whole numbers have no factorial (Gamma has its poles there),
  // as in the calculator.
  if (n < 0) throw FactorialException(LanguageMessageAnsi(1456, "Factorial undefined : %s", {std::to_string(n)}));
  if (n > kMaxFactorialArgument) {
    throw FactorialException(LanguageMessageAnsi(1512, "Factorial of %d is too large (at most %d)",
                                                 {n, static_cast<int64_t>(kMaxFactorialArgument)}));
  }
  return FactorialProduct(n).ToString();
}

}  // namespace zelkor
