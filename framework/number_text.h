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

// A whole text that is a decimal whole number of any length (an optional
// sign and digits, blanks allowed around it), set into low..high: a number
// below low gives low and one above high gives high, however many digits it
// has ("-4294967296" is below any range, "99999999999999999999" above it).
// Anything else is empty.
std::optional<int32_t> ParseInt32Within(std::string_view text, int32_t low, int32_t high);

// True when the whole text has the form [+-]digits[.digits][(e|E)[+-]digits]
// with at least one mantissa digit (".5" and "5." count). Blanks, "inf",
// "nan", hexadecimal forms and a decimal comma do not.
bool IsDecimalNumberText(std::string_view text);
// True when the whole text has the form [+-]digits: a whole number of any
// length, no blanks, fraction or exponent.
bool IsWholeNumberText(std::string_view text);

// The value of such a text; empty when the text has another form or its value
// is too large for a double. A value too small for one reads as 0.
std::optional<double> ParseDecimalNumber(std::string_view text);

}  // namespace zelkor
