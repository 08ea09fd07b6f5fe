/*
 * Converts angle units and forms digit sums by repeated remainder and division by 10, or over an
 * angle's formatted text.
 */
#include "script/script_number_routines.h"

#include <cstdlib>
#include <string>

#include "framework/coord_text.h"

namespace zelkor {

namespace {
constexpr double kPi = 3.141592653589793;
}

double DegToRad(double x) { return x / 180.0 * kPi; }
double RadToDeg(double x) { return x * 180.0 / kPi; }

int32_t DigitSum(int32_t n) {
  int32_t r = n % 10;
  while (n >= 10) {
    n /= 10;
    r += n % 10;
  }
  return r;
}

int32_t IteratedDigitSum(int32_t n) {
  int32_t r = DigitSum(n);
  while (r > 9) r = DigitSum(r);
  return r;
}

int32_t AlternatingDigitSum(int32_t n) {
  // Widened first, because the magnitude of the smallest int32_t does not fit 32 bits.
  int64_t m = std::llabs(static_cast<int64_t>(n));
  int64_t sign = 1;
  int64_t sum = 0;
  while (m > 0) {
    // 91 gives 1 - 9 = -8, which the loop below raises to 3.
    sum += sign * (m % 10);
    m /= 10;
    sign = -sign;
  }
  while (sum < 0) sum += 11;
  return static_cast<int32_t>(sum);
}

int32_t IteratedAlternatingDigitSum(int32_t n) {
  while (n > 10) n = AlternatingDigitSum(n);
  return n;
}

int32_t CoordinateDigitSum(double x) {
  int32_t sum = 0;
  for (char ch : FormatDegrees(x, true))
    if (ch >= '0' && ch <= '9') sum += ch - '0';
  return sum;
}

}  // namespace zelkor
