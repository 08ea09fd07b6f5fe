#include <climits>

#include "codes/big_factorial.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"

namespace zelkor {

TBigInt FactorialProduct(int32_t n) {
  // Consecutive factors are gathered into one multiplier as long as it fits a
  // limb, so the product is passed over fewer times; the value is the same.
  TBigInt product(1);
  int64_t step = 2;
  while (step <= n) {
    int64_t factor = step++;
    while (step <= n && factor * step <= INT32_MAX) factor *= step++;
    product.Multiply(TBigInt(static_cast<int32_t>(factor)));
  }
  return product;
}

std::string BigFactorial(int32_t n) {
  if (n > kMaxFactorialArgument) {
    throw FactorialException("Factorial of " + FormatInteger(n) + " is too large (at most " +
                             FormatInteger(kMaxFactorialArgument) + ")");
  }
  return FactorialProduct(n).ToString();
}

}  // namespace zelkor
