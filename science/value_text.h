// Number texts of the calculator and the unit tool, written by our own code so
// that they are the same on every platform and in every locale: "." is the
// decimal separator, "E" the exponent letter.
#pragma once

#include <string>

namespace zelkor {

// General form with at most `digits` significant digits: plain decimal without
// trailing zeros for magnitudes from 0.00001 up to below 10^digits ("0.5",
// "-3", "1234.5"), else scientific with the mantissa's trailing zeros dropped
// and an exponent without "+" or leading zeros ("1E15", "1.5E-7"). -0 is "0".
std::string FormatGeneral(double value, int digits);

// printf "%.<decimals>f" as a person reads it: a value that rounds to zero is
// "0" ("0.00"), never "-0" ("-0.00").
std::string FormatFixedShown(double value, int decimals);

// Scientific form with `decimals` digits after the point and at least two
// exponent digits with their sign: FormatScientific(1234.5, 9) is
// "1.234500000E+03".
std::string FormatScientific(double value, int decimals);

// At most 10 significant digits (fewer when `digits` says so): plain from
// 0.00001 up to below 10^10, else scientific with three exponent digits and a
// sign only when negative ("1E012", "2.5E-007").
std::string FormatTenDigits(double value, int digits = 10);

// The significant decimal digits a double holds: 17 for 0 and for every
// normal number; in the subnormal range below 2.2E-308, where doubles lie a
// fixed 4.9E-324 apart, only as many as reach down to that spacing (the last
// shown digit's unit is no smaller): 1E-323 holds one digit, 1E-320 four, a
// lone 4.9E-324 none. Writing more would show digits the value does not have.
int DigitsHeld(double value);

}  // namespace zelkor
