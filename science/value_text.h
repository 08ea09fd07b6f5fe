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

// Scientific form with `decimals` digits after the point and at least two
// exponent digits with their sign: FormatScientific(1234.5, 9) is
// "1.234500000E+03".
std::string FormatScientific(double value, int decimals);

// At most 10 significant digits: plain from 0.00001 up to below 10^10, else
// scientific with three exponent digits and a sign only when negative
// ("1E012", "2.5E-007").
std::string FormatTenDigits(double value);

}  // namespace zelkor
