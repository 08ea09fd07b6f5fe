// Numbers typed into a tool's fields, read strictly: the one decimal reader
// (ParseDecimalNumber) over the text without blanks around it, and only
// values inside the field's domain. Nothing unreadable or outside becomes a
// made-up value that a tool would compute with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/field_refusal_cause.h"

namespace zelkor {

// low..high, or above low up to high when the low bound itself is refused
// (a mass or a diameter of 0 has no meaning).
struct TNumberDomain {
  double low, high;
  bool aboveLow = false;
  bool Contains(double v) const { return (aboveLow ? v > low : v >= low) && v <= high; }
};

// The text without the characters of code 32 and below and the no-break
// space (0xA0) at either end: what is typed around a number.
std::string_view TrimControlAndBlank(std::string_view text);

std::optional<double> ReadNumberField(std::string_view text, TNumberDomain domain);
// A whole number of the domain (no fraction, no exponent).
std::optional<int32_t> ReadIntegerField(std::string_view text, int32_t low, int32_t high);
// A field of decimal numbers (ReadNumberField) or of whole numbers
// (ReadIntegerField).
enum class TNumberForm { Decimal, Whole };

// Why the field's reader refuses the text: for a whole-number field the range
// low..high of the domain. A text the reader takes gives TRefusalCause::None.
// Of several unreadable characters the first that can be no part of a number
// is named (the "m" of "20 m/s", not the blank before it).
TFieldRefusal WhyNumberRefused(std::string_view text, TNumberDomain domain, TNumberForm form);

// The shortest text that reads back as the value ("9.81", "1e+06" as "1000000").
std::string ShortNumberText(double value);

}  // namespace zelkor
