/*
 * Multiplies 2 up to n into a TBigInt and returns the product as text; an n of 1 or less,
 * negatives included, skips the loop and leaves 1.
 */
#include "codes/big_int.h"
#include "framework/number_text.h"
#include "framework/text_utils.h"

namespace zelkor {

std::string BigFactorial(int32_t n) {
  if (n > kMaxFactorialArgument) {
    throw FactorialException("Factorial of " + FormatInteger(n) + " is too large (at most " +
                             FormatInteger(kMaxFactorialArgument) + ")");
  }
  TBigInt counter(1);
  TBigInt product(1);
  const TBigInt one(1);
  for (int32_t step = 2; step <= n; ++step) {
    counter.Add(one);
    product.Multiply(counter);
  }
  return product.ToString();
}

}  // namespace zelkor
