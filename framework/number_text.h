// Locale-independent number texts: "." is always the decimal separator and no
// process-wide setting is read or changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelkor {

// printf "%.<decimals>f" of the exact binary value, in the C locale's form
// ("-0.50", "nan", "inf"), on every platform alike.
std::string FormatFixed(double value, int decimals);

// Decimal text of an integer, at least min_digits digits (zero-padded after
// the sign), as printf "%.<min_digits>d".
std::string FormatInteger(int64_t value, int min_digits = 1);

// A whole text that is a 32-bit decimal integer: an optional sign and digits,
// blanks allowed around it. Anything else, or a value out of range, is empty.
std::optional<int32_t> ParseInt32(std::string_view text);

// A whole text that is a decimal real: an optional sign, digits with an
// optional "." and fraction (at least one digit in all), an optional
// exponent ("e" or "E", sign, digits). Blanks, "nan", "inf", hexadecimal
// forms, a decimal comma and values beyond the double range are not numbers.
std::optional<double> ParseReal(std::string_view text);

}  // namespace zelkor
