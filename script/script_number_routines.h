// The small number routines of the built-ins: angle units and digit sums.
#pragma once

#include <cstdint>

namespace zelkor {

double DegToRad(double x);
double RadToDeg(double x);
// The digits of n added; a negative n adds only its last digit's (negative)
// remainder, as integer div and mod give it: DigitSum(-123) = -3.
int32_t DigitSum(int32_t n);
// DigitSum repeated until one digit is left.
int32_t IteratedDigitSum(int32_t n);
// Digits of |n| added with alternating signs from the last; a negative sum is
// raised by 11 until it is not.
int32_t AlternatingDigitSum(int32_t n);
// AlternatingDigitSum repeated while the value is above 10 (10 is final).
int32_t IteratedAlternatingDigitSum(int32_t n);
// The digits of the angle written precisely in the current display notation.
int32_t CoordinateDigitSum(double x);

}  // namespace zelkor
